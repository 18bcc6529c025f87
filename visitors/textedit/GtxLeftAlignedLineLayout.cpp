/*
 * Places the content glyphs of a line one after another, starting at mAnchor, and updates the
 * frame once all have moved; ComputeAnchor takes the start of glyph 1 as anchor.
 */
#include "visitors/textedit/GtxLeftAlignedLineLayout.h"

#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxGlyphGeometry.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/RestoreComparisonTolerance.h"

namespace gg = gtxgeometry;

GPointBase<double> GtxLeftAlignedLineLayout::ComputeAnchor(GtxEditText& text) const {
    return gg::StartOf(text.GetGlyph(1));
}

void GtxLeftAlignedLineLayout::Layout(GtxEditText& text, GtxReflowRecord& record) {
    const RestoreComparisonTolerance tolerance;
    constexpr int32_t kContent = GtxEditTextGlyphBase::kContentMask;
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    gg::Point pen = mAnchor;
    for (int32_t i = navigator.FindGlyph(kContent, -1, true); i >= 0;
         i = navigator.FindGlyph(kContent, i, true)) {
        GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
        text.MoveGlyphTo(glyph, record, gg::StartOf(glyph), pen);
        // Read after the move, so that the next glyph follows this one's new end and not its old
        // one.
        pen = gg::Plus(gg::EndOf(glyph), gg::SpacingOf(glyph));
    }
    UpdateFrame(text);
}
