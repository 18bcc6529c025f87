/*
 * Places the lines of a paragraph against anchors on their right. PositionGlyphs puts the last
 * visible glyph of each line on its anchor, then works outwards to both sides; ComputeOrigin and
 * AnchorOfLine derive the anchor from the end of such a glyph.
 */
#include "visitors/textedit/GtxRightAlignParagraphLayout.h"

#include "visitors/textedit/GtxGlyphGeometry.h"
#include "visitors/textedit/GtxGlyphNavigator.h"

namespace gr = gtxgeometry;

GPointBase<double> GtxRightAlignParagraphLayout::AnchorOfLine(GtxEditText& text, int32_t,
                                                              int32_t lastVisible) const {
    return gr::EndOf(text.GetGlyph(lastVisible));
}

double GtxRightAlignParagraphLayout::EdgePosition() const {
    return mBox.mX1;
}

GPointBase<double> GtxRightAlignParagraphLayout::ComputeOrigin(GtxEditText& text) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    // The origin comes from the line that holds the first content glyph, which need not begin at
    // index 0.
    const GtxGlyphNavigator::Line line = navigator.LineOf(navigator.FirstContentIndex());
    return AnchorOfLine(text, line.first, navigator.LastVisibleInRange(line.first, line.second));
}

void GtxRightAlignParagraphLayout::OnFrameEdgeMoved(int32_t edge, const GMatrix& translation) {
    if (edge != kRightEdge)
        return;
    // Lines and origin move by the same translation, so they keep their places relative to each
    // other; other edges leave both alone.
    TransformLines(translation);
    mOrigin.Transform(translation);
}

void GtxRightAlignParagraphLayout::PositionGlyphs(GtxEditText& text, GtxReflowRecord& record,
                                                  const std::vector<int32_t>& starts,
                                                  const std::vector<int32_t>& ends) {
    constexpr int32_t kContent = GtxEditTextGlyphBase::kContentMask;
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    const int32_t endGlyph = navigator.LastIndex();
    for (size_t line = 0; line < starts.size() && line < ends.size() && line < mAnchors.size();
         ++line) {
        const int32_t f = starts[line];
        const int32_t z = ends[line];
        const int32_t v = navigator.LastVisibleInRange(f, z);
        // A line whose result is the text's last index is left unmoved.
        if (v == endGlyph)
            continue;
        GtxEditTextGlyphBase* last = text.GetGlyph(v);
        text.MoveGlyphTo(last, record, gr::EndOf(last), mAnchors[line]);
        gr::Point pen = gr::StartOf(last);
        for (int32_t i = v - 1; i >= f; --i) {
            GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
            if ((glyph->GetKind() & kContent) == 0)
                continue;
            // A glyph's own spacing lies between its end and the next glyph's start. With the
            // anchor at 500, a last glyph 8 wide starts at 492, and a glyph before it with spacing
            // 2 ends at 490.
            pen = gr::Minus(pen, gr::SpacingOf(glyph));
            text.MoveGlyphTo(glyph, record, gr::EndOf(glyph), pen);
            pen = gr::StartOf(glyph);
        }
        // The glyphs behind the last visible one run on from its new end, so they do not shift the
        // visible text.
        pen = gr::Plus(gr::EndOf(last), gr::SpacingOf(last));
        for (int32_t i = v + 1; i <= z; ++i) {
            GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
            if ((glyph->GetKind() & kContent) == 0)
                continue;
            text.MoveGlyphTo(glyph, record, gr::StartOf(glyph), pen);
            pen = gr::Plus(gr::EndOf(glyph), gr::SpacingOf(glyph));
        }
    }
}
