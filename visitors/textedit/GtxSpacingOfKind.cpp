#include "visitors/textedit/GtxSpacingOfKind.h"

#include "core/geometry/GMatrix.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"

void GtxSpacingOfKind::Apply(GtxEditText& text, double amount, int32_t mask, double angle,
                             GPointBase<double>& average) {
    // The quarter turns of the rotation are exact, so the target is too.
    GPointBase<double> target(amount, 0);
    target.Transform(GMatrix(GMatrix::kRotation, angle));
    const GMatrix toLine(GMatrix::kRotation, -angle);
    GPointBase<double> sum;
    int32_t count = 0;
    for (int32_t i = 0; i < text.GetGlyphCount(); ++i) {
        GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
        if ((glyph->GetKind() & mask) == 0)
            continue;
        GPointBase<double> spacing;
        glyph->GetSpacing(spacing);
        GPointBase<double> updated(target.mX - average.mX + spacing.mX,
                                   target.mY - average.mY + spacing.mY);
        // The glyph may advance by nothing at least: its spacing along the baseline never runs
        // back past its own width. (The spacing-to-width ratio is a length ratio; turned onto
        // the baseline component by component it would flip sign at 180 degrees and shrink at
        // oblique angles.)
        GPointBase<double> start;
        GPointBase<double> end;
        glyph->GetPosition(start, end);
        const GPointBase<double> width(end.mX - start.mX, end.mY - start.mY);
        const double widthAlong = width.mX * toLine.mA + width.mY * toLine.mC;
        const double spacingAlong = updated.mX * toLine.mA + updated.mY * toLine.mC;
        if (widthAlong > 0 && spacingAlong < -widthAlong)
            updated = GPointBase<double>(-width.mX, -width.mY);
        glyph->SetSpacing(updated);
        sum.mX += updated.mX;
        sum.mY += updated.mY;
        ++count;
    }
    average = count > 0 ? GPointBase<double>(sum.mX / count, sum.mY / count) : target;
}
