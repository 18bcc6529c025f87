#pragma once

#include <cmath>

namespace GraphicsTools {

// The tolerance test of stitching bounds and of the raster geometry: |a - b| at most 0.00001,
// and either both values below 0.00001 in magnitude or their difference small relative to them.
inline bool NearlyEqual(double a, double b) {
    const double difference = std::fabs(a - b);
    if (!(difference <= 0.00001))
        return false;
    if (std::fabs(a) < 0.00001 && std::fabs(b) < 0.00001)
        return true;
    return difference / (std::fabs(a) + std::fabs(b)) < 0.00001;
}

} // namespace GraphicsTools
