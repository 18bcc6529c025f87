/*
 * Places the lines of a paragraph so that the middle of their visible glyphs falls on the line's
 * anchor. AnchorOfLine and EdgePosition supply the middle of a line and of the frame to the shared
 * line fitting, and PositionGlyphs then chains and shifts the glyphs line by line. Moving a side
 * of the frame carries the anchors and the origin along.
 */
#include "visitors/textedit/GtxCenteredParagraphLayout.h"

#include "core/geometry/GComparisonTolerance.h"
#include "visitors/textedit/GtxGlyphGeometry.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxTranslateCommand.h"

namespace gc = gtxgeometry;

GPointBase<double> GtxCenteredParagraphLayout::AnchorOfLine(GtxEditText& text, int32_t first,
                                                            int32_t lastVisible) const {
    return gc::Midpoint(gc::StartOf(text.GetGlyph(first)), gc::EndOf(text.GetGlyph(lastVisible)));
}

double GtxCenteredParagraphLayout::EdgePosition() const {
    return (mBox.mX0 + mBox.mX1) / 2;
}

GPointBase<double> GtxCenteredParagraphLayout::ComputeOrigin(GtxEditText& text) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    const GtxGlyphNavigator::Line line = navigator.LineOf(navigator.FirstContentIndex());
    return AnchorOfLine(text, line.first, navigator.LastVisibleInRange(line.first, line.second));
}

// Moving one side by 10 moves the frame's middle by 5, so the anchors and origin take half the
// translation. Other edges leave the middle alone.
void GtxCenteredParagraphLayout::OnFrameEdgeMoved(int32_t edge, const GMatrix& translation) {
    if (edge != kLeftEdge && edge != kRightEdge)
        return;
    const GMatrix half(1, 0, 0, 1, translation.mE / 2, translation.mF / 2);
    TransformLines(half);
    mOrigin.Transform(half);
}

// Expects the starts and ends of the list without line breaks, and anchors already fitted to them.
// The loop stops at the shortest of the three lists.
void GtxCenteredParagraphLayout::PositionGlyphs(GtxEditText& text, GtxReflowRecord& record,
                                                const std::vector<int32_t>& starts,
                                                const std::vector<int32_t>& ends) {
    constexpr int32_t kContent = GtxEditTextGlyphBase::kContentMask;
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    for (size_t line = 0; line < starts.size() && line < ends.size() && line < mAnchors.size();
         ++line) {
        const int32_t f = starts[line];
        const int32_t z = ends[line];
        GtxEditTextGlyphBase* first = text.GetGlyph(f);
        // The line's first glyph keeps its place as the start of the chain; the shift further down
        // corrects the position of the whole line.
        gc::Point pen = gc::Plus(gc::EndOf(first), gc::SpacingOf(first));
        for (int32_t i = f + 1; i <= z; ++i) {
            GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
            if ((glyph->GetKind() & kContent) == 0)
                continue;
            text.MoveGlyphTo(glyph, record, gc::StartOf(glyph), pen);
            pen = gc::Plus(gc::EndOf(glyph), gc::SpacingOf(glyph));
        }
        // Measured to the last visible glyph, so trailing spaces do not push the line to the left.
        const gc::Point middle = gc::Midpoint(
            gc::StartOf(first), gc::EndOf(text.GetGlyph(navigator.LastVisibleInRange(f, z))));
        const gc::Point& anchor = mAnchors[line];
        if (GComparisonTolerance::IsNearlyEqual(middle.mX, anchor.mX) &&
            GComparisonTolerance::IsNearlyEqual(middle.mY, anchor.mY))
            continue;
        const gc::Point shift = gc::Minus(anchor, middle);
        for (int32_t i = f; i <= z; ++i) {
            GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
            if ((glyph->GetKind() & GtxEditTextGlyphBase::kTextMask) == 0)
                continue;
            glyph->Translate(shift.mX, shift.mY);
            GtxEditText::AddCommand(record, glyph, new GtxTranslateCommand(shift.mX, shift.mY));
        }
    }
}
