#pragma once

// The small affine transform with which the offset engines map points and direction vectors.

#include "graphics/geometry/ADTContourEngine.h"

namespace ADT {

struct TLinearTransform {
    double tx = 0.0;
    double ty = 0.0;
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;

    TDoublePoint MapPoint(const TDoublePoint& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    TDoublePoint MapVector(const TDoublePoint& v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y};
    }

    // The transform that applies m first, then n.
    static TLinearTransform Compose(const TLinearTransform& m, const TLinearTransform& n);
    // A copy when the determinant is exactly 0; callers test IsSingular first.
    TLinearTransform Inverted() const;
    bool IsMirroring() const { return a * d - b * c < 0.0; }
    bool IsSingular() const;
};

} // namespace ADT
