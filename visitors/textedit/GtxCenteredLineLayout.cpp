/*
 * Lays out one line around a fixed middle point. Layout first chains the content glyphs behind the
 * first one, which stays put, and then shifts the text glyphs together until the middle of the
 * line is back on mAnchor. Moves are applied to the glyphs at once and also written to the reflow
 * record.
 */
#include "visitors/textedit/GtxCenteredLineLayout.h"

#include "core/geometry/GComparisonTolerance.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxGlyphGeometry.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxTranslateCommand.h"
#include "visitors/textedit/RestoreComparisonTolerance.h"

namespace gg = gtxgeometry;

// Reads glyph 1 and the last but one, so at least one glyph must stand between the start and end
// glyphs; Setup calls it only in that case.
GPointBase<double> GtxCenteredLineLayout::ComputeAnchor(GtxEditText& text) const {
    return gg::Midpoint(gg::StartOf(text.GetGlyph(1)),
                        gg::EndOf(text.GetGlyph(text.GetGlyphCount() - 2)));
}

void GtxCenteredLineLayout::Layout(GtxEditText& text, GtxReflowRecord& record) {
    const RestoreComparisonTolerance tolerance;
    constexpr int32_t kContent = GtxEditTextGlyphBase::kContentMask;
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    const int32_t first = navigator.FindGlyph(kContent, -1, true);
    if (first >= 0) {
        GtxEditTextGlyphBase* firstGlyph = text.GetGlyph(first);
        gg::Point pen = gg::Plus(gg::EndOf(firstGlyph), gg::SpacingOf(firstGlyph));
        GtxEditTextGlyphBase* lastGlyph = firstGlyph;
        for (int32_t i = navigator.FindGlyph(kContent, first, true); i >= 0;
             i = navigator.FindGlyph(kContent, i, true)) {
            GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
            text.MoveGlyphTo(glyph, record, gg::StartOf(glyph), pen);
            // Read after the move, so the next glyph follows this one's new end plus its spacing.
            pen = gg::Plus(gg::EndOf(glyph), gg::SpacingOf(glyph));
            lastGlyph = glyph;
        }
        const gg::Point middle = gg::Midpoint(gg::StartOf(firstGlyph), gg::EndOf(lastGlyph));
        if (!GComparisonTolerance::IsNearlyEqual(middle.mX, mAnchor.mX) ||
            !GComparisonTolerance::IsNearlyEqual(middle.mY, mAnchor.mY)) {
            // If the chained line runs from 10 to 70 and the anchor is at 50, the middle is 40 and
            // the glyphs shift by 10, to 20 and 80.
            const gg::Point shift = gg::Minus(mAnchor, middle);
            constexpr int32_t kShifted = GtxEditTextGlyphBase::kTextMask;
            for (int32_t i = 0; i < text.GetGlyphCount(); ++i) {
                GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
                if ((glyph->GetKind() & kShifted) == 0)
                    continue;
                glyph->Translate(shift.mX, shift.mY);
                GtxEditText::AddCommand(record, glyph, new GtxTranslateCommand(shift.mX, shift.mY));
            }
        }
    }
    UpdateFrame(text);
}
