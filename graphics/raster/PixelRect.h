#pragma once

#include <cstdint>

namespace GraphicsTools {

class Ress;

// An integer pixel rectangle, half-open.
struct PixelRect {
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
};

// Every pixel a box of device coordinates touches: floor and ceiling in fixed point within
// +-262144 pixels, the nearest integers (halves away from zero) beyond.
PixelRect PixelRectFromBounds(double x0, double y0, double x1, double y1);
// A rectangle region of those pixels, null when there are none.
Ress PixelRectRegion(double x0, double y0, double x1, double y1);

} // namespace GraphicsTools
