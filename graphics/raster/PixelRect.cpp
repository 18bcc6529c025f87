/*
 * Converts a box of doubles to whole pixels one axis at a time, then wraps a non-empty result as a
 * region handle.
 */
#include "graphics/raster/PixelRect.h"

#include "graphics/raster/PathWalking.h"
#include "graphics/raster/Ress.h"

#include <cmath>

namespace GraphicsTools {

namespace {

int32_t NearestPixelEdge(double v) {
    const double r = std::round(v);
    // Negated, so that NaN also ends here, as INT32_MIN.
    if (!(r > -2147483648.0))
        return INT32_MIN;
    if (!(r < 2147483647.0))
        return INT32_MAX;
    return int32_t(r);
}

void PixelRangeOf(double low, double high, int32_t& first, int32_t& end) {
    if (low > -262144 && high < 262144) {
        // The low edge is floored and the high one raised: 1.25 to 2.5 is 5120 to 10240 in fixed
        // point, giving first 1 and end 3.
        first = Private::ToFixedPoint(low) >> 12;
        end = int32_t((int64_t(Private::ToFixedPoint(high)) + 4095) >> 12);
    } else {
        first = NearestPixelEdge(low);
        end = NearestPixelEdge(high);
    }
}

} // namespace

PixelRect PixelRectFromBounds(double x0, double y0, double x1, double y1) {
    PixelRect r{0, 0, 0, 0};
    PixelRangeOf(x0, x1, r.x0, r.x1);
    PixelRangeOf(y0, y1, r.y0, r.y1);
    return r;
}

Ress PixelRectRegion(double x0, double y0, double x1, double y1) {
    const PixelRect r = PixelRectFromBounds(x0, y0, x1, y1);
    if (r.x0 >= r.x1 || r.y0 >= r.y1)
        return Ress();
    return MakeRectRegion(r.x0, r.y0, r.x1, r.y1);
}

} // namespace GraphicsTools
