/*
 * Turns width differences between two fonts into displacements of a text. One of the two compare
 * functions fills the map with second-font width minus first-font width per code, and
 * ApplyWidthDeltas then looks up the code of each glyph in it. A code missing from the map needs
 * no shift, so only differing widths are stored.
 */
#include "visitors/structure/GOVFontWidthDeltas.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFCMapCIDWalk.h"
#include "fonts/management/GFEncodingComposite.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextIterator.h"
#include "model/elements/GOType0FontResource.h"

#include <cstdint>

namespace {

constexpr int32_t kWidthDeltaSlots = 5;
constexpr int32_t kType3FontType = 2;

double WidthDeltaCodeWidth(GOFontResource& font, const GShortString& code) {
    double a = 0;
    double b = 0;
    font.GetCodeMetrics(code, a, b);
    return a;
}

// The default matrix gives the factor 0.001 * 1000 = 1. A Type 3 matrix starting with 0.01 gives
// 10, so a width of 50 becomes 500 and can be subtracted from a width in thousandths.
double ScaleWidthDeltaWidth(GOFontResource& font, double width) {
    if (font.GetFontType() != kType3FontType)
        return width;
    double matrix[6] = {0.001, 0, 0, 0.001, 0, 0};
    font.GetFontMatrix(matrix);
    return matrix[0] * 1000 * width;
}

struct WidthDeltaAdjustment {
    int32_t segment;
    int32_t offset;
    double amount;
};

} // namespace

void CompareSimpleFontWidths(GOVWidthDeltaMap& map, GOFontResource& first, GOFontResource& second) {
    map = GOVWidthDeltaMap(kWidthDeltaSlots);
    for (int32_t value = 0; value < 256; ++value) {
        const GShortString code(static_cast<unsigned char>(value));
        const double w1 = WidthDeltaCodeWidth(first, code);
        const double w2 = WidthDeltaCodeWidth(second, code);
        // With widths 500 and 520 the entry is 20: positive means the second font is wider.
        if (!GComparisonTolerance::IsNearlyEqual(w1, w2))
            map.Set(code, ScaleWidthDeltaWidth(second, w2) - ScaleWidthDeltaWidth(first, w1));
    }
}

void CompareType0FontWidths(GOVWidthDeltaMap& map, GOType0FontResource& first,
                            GOFontResource& second) {
    map = GOVWidthDeltaMap(kWidthDeltaSlots);
    // Ordinary and notdef mappings alike: every code the CMap knows.
    GFCMapCIDWalk walk(first.GetCompositeEncoding().GetCMap(), 1, false);
    // Vertical writing moves by the vertical advance; the code metrics give the position vector.
    auto* verticalSecond =
        first.IsVertical() ? dynamic_cast<GOType0FontResource*>(&second) : nullptr;
    // When the second font is not composite the cast gives null, and the horizontal widths below
    // are used even if the first font writes vertically.
    if (verticalSecond) {
        while (walk.Next()) {
            const double w1 = first.GetVerticalAdvance(walk.GetCID());
            const double w2 = verticalSecond->GetVerticalAdvance(walk.GetCID());
            if (!GComparisonTolerance::IsNearlyEqual(w1, w2))
                map.Set(walk.GetCode(), w2 - w1);
        }
        return;
    }
    while (walk.Next()) {
        const double w1 = WidthDeltaCodeWidth(first, walk.GetCode());
        const double w2 = WidthDeltaCodeWidth(second, walk.GetCode());
        if (!GComparisonTolerance::IsNearlyEqual(w1, w2))
            map.Set(walk.GetCode(), w2 - w1);
    }
}

void ApplyWidthDeltas(const GOVWidthDeltaMap& map, GOTextBase& text) {
    double pending = 0;
    GTable<WidthDeltaAdjustment> adjustments;
    GOTextIterator glyphs = text.CreateTextIterator();
    while (glyphs.Next()) {
        // The difference found at the previous glyph is placed at this glyph's position. If only A
        // has a delta of 50 in the text ABC, the one adjustment is recorded at B with amount 50.
        if (!GComparisonTolerance::IsNearlyEqual(pending, 0)) {
            adjustments.Append({glyphs.GetSegmentIndex(), glyphs.GetCodeOffset(), pending});
            pending = 0;
        }
        GBuffer code;
        glyphs.GetCode(code);
        const double* delta = map.Find(GShortString(code));
        if (delta != nullptr && !GComparisonTolerance::IsNearlyEqual(*delta, 0))
            pending = *delta;
    }
    // The last glyph has no successor to carry its difference, so it goes to the end advance. This
    // runs before the insertions, which are held back so that the iterator walks an unchanged
    // text.
    if (!GComparisonTolerance::IsNearlyEqual(pending, 0))
        text.AdvanceEnd(pending);
    // Last to first: a cut moves the segments after it, never those before.
    for (int32_t i = adjustments.GetCount() - 1; i >= 0; --i) {
        const WidthDeltaAdjustment& a = adjustments[i];
        text.InsertDisplacement(a.segment, a.offset, a.amount);
    }
}
