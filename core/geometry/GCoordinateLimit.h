#pragma once

#include "core/geometry/GRectBase.h"

#include <cmath>

// The largest coordinate magnitude a box may be written with, so that every reader of the file
// takes it.
constexpr double kGCoordinateLimit = 32767;

// None of the four coordinates exceeds the limit in magnitude (a coordinate that is no number
// does not pass).
inline bool IsWithinCoordinateLimit(const GRectBase<double>& rect) {
    for (double c : {rect.mX0, rect.mY0, rect.mX1, rect.mY1})
        if (!(std::fabs(c) <= kGCoordinateLimit))
            return false;
    return true;
}
