/*
 * Places each line's glyphs from its anchor on the frame's left edge, keeping the spacings they
 * already have.
 */
#include "visitors/textedit/GtxLeftAlignParagraphLayout.h"

#include "visitors/textedit/GtxGlyphGeometry.h"
#include "visitors/textedit/GtxGlyphNavigator.h"

namespace gl = gtxgeometry;

GPointBase<double> GtxLeftAlignParagraphLayout::AnchorOfLine(GtxEditText& text, int32_t first,
                                                             int32_t) const {
    return gl::StartOf(text.GetGlyph(first));
}

double GtxLeftAlignParagraphLayout::EdgePosition() const {
    return mBox.mX0;
}

GPointBase<double> GtxLeftAlignParagraphLayout::ComputeOrigin(GtxEditText& text) {
    return gl::StartOf(text.GetGlyph(1));
}

// The anchors lie on the left edge, so other edges do not shift the lines. The origin is moved
// separately here, along with them.
void GtxLeftAlignParagraphLayout::OnFrameEdgeMoved(int32_t edge, const GMatrix& translation) {
    if (edge != kLeftEdge)
        return;
    TransformLines(translation);
    mOrigin.Transform(translation);
}

// A line runs up to the next line's start, and the last one to the end of the text, so the ends
// are not needed. From a pen at 0, a glyph of width 10 with spacing 2 puts the next at 12.
void GtxLeftAlignParagraphLayout::PositionGlyphs(GtxEditText& text, GtxReflowRecord& record,
                                                 const std::vector<int32_t>& starts,
                                                 const std::vector<int32_t>&) {
    constexpr int32_t kContent = GtxEditTextGlyphBase::kContentMask;
    for (size_t line = 0; line < starts.size() && line < mAnchors.size(); ++line) {
        const int32_t next = line + 1 < starts.size() ? starts[line + 1] : text.GetGlyphCount();
        gl::Point pen = mAnchors[line];
        for (int32_t i = starts[line]; i < next; ++i) {
            GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
            // Skipped glyphs neither move nor advance the pen.
            if ((glyph->GetKind() & kContent) == 0)
                continue;
            text.MoveGlyphTo(glyph, record, gl::StartOf(glyph), pen);
            pen = gl::Plus(gl::EndOf(glyph), gl::SpacingOf(glyph));
        }
    }
}
