#pragma once

#include <cstdint>

namespace GraphicsTools {
namespace Private {

// A line in 20.12 fixed point: 4096 units per device pixel.
struct FixedLine {
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
};

} // namespace Private
} // namespace GraphicsTools
