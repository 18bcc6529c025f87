#pragma once

#include <cstdint>

namespace GraphicsTools {
namespace Private {

// An edge of the edge table. Centre edges hold in x0 the x at the current row's centre plus
// 2047; coverage edges hold the x range (kind 0, wide) or the row's sample (kinds 1 steep first
// row, 2 steep, 3 vertical). Positions and steps are kept in 64 bits so that a line across the
// whole safe range cannot overflow.
struct ScanEdge {
    enum Kind : uint8_t { kWide = 0, kSteepFirstRow = 1, kSteep = 2, kVertical = 3 };

    int64_t rows;
    int64_t x0;
    int64_t x1;
    int64_t slope;
    int64_t partialStep;
    int8_t direction;
    uint8_t kind;
    // The bucket (index from the table's base row) the edge is filed in; -1 while unfiled.
    int32_t bucket;
};

} // namespace Private
} // namespace GraphicsTools
