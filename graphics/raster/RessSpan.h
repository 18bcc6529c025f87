#pragma once

#include <cstdint>

namespace GraphicsTools {

// One run of pixels of a row: x0 up to x1 - 1.
struct RessSpan {
    int32_t x0;
    int32_t x1;
};

inline bool operator==(const RessSpan& a, const RessSpan& b) {
    return a.x0 == b.x0 && a.x1 == b.x1;
}

} // namespace GraphicsTools
