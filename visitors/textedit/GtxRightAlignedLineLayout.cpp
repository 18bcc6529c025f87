/*
 * Lays out a single line from right to left: the pen starts at mAnchor, each content glyph is
 * moved to end at the pen, and the frame is updated once all are placed.
 */
#include "visitors/textedit/GtxRightAlignedLineLayout.h"

#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxGlyphGeometry.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/RestoreComparisonTolerance.h"

namespace gg = gtxgeometry;

GPointBase<double> GtxRightAlignedLineLayout::ComputeAnchor(GtxEditText& text) const {
    // Takes the glyph before the final one, so the text must hold at least two.
    return gg::EndOf(text.GetGlyph(text.GetGlyphCount() - 2));
}

void GtxRightAlignedLineLayout::Layout(GtxEditText& text, GtxReflowRecord& record) {
    const RestoreComparisonTolerance tolerance;
    constexpr int32_t kContent = GtxEditTextGlyphBase::kContentMask;
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    gg::Point pen = mAnchor;
    bool last = true;
    for (int32_t i = navigator.FindGlyph(kContent, text.GetGlyphCount(), false); i >= 0;
         i = navigator.FindGlyph(kContent, i, false)) {
        GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
        // The rightmost content glyph ends exactly on the anchor; its spacing is not subtracted.
        if (!last)
            pen = gg::Minus(pen, gg::SpacingOf(glyph));
        last = false;
        text.MoveGlyphTo(glyph, record, gg::EndOf(glyph), pen);
        pen = gg::StartOf(glyph);
    }
    UpdateFrame(text);
}
