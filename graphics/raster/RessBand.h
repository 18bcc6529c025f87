#pragma once

#include <cstdint>

namespace GraphicsTools {

// A band entry: the band covers rows y up to the next entry's y and owns the spans from
// firstSpan up to the next entry's firstSpan. The last entry of a region is its terminator.
struct RessBand {
    int32_t y;
    uint64_t firstSpan;
};

inline bool operator==(const RessBand& a, const RessBand& b) {
    return a.y == b.y && a.firstSpan == b.firstSpan;
}

} // namespace GraphicsTools
