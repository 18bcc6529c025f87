#pragma once

#include "core/geometry/GPointBase.h"

#include <cstdint>

class GtxEditText;

// Gives every glyph of the kinds in mask the spacing amount along the baseline (angle in
// degrees) instead of the average: each keeps its difference from the average, but none
// advances backwards past its own start. The average becomes the mean of the new spacings, or
// the requested vector when no glyph has those kinds. The caller lays the text out next.
class GtxSpacingOfKind {
public:
    static void Apply(GtxEditText& text, double amount, int32_t mask, double angle,
                      GPointBase<double>& average);
};
