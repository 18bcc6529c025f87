#pragma once

// The pen of the offset engine: maps path directions into pen space and pen-space normals back
// onto the path, so that an outline can be drawn with an elliptic or a flat pen.

#include "graphics/geometry/ADTContourEngine.h"

#include <cstdint>

namespace Offset {

// A flag byte and a 2x3 matrix (tx, ty, a, b, c, d); the linear part maps (x, y) to
// (a x + c y, b x + d y).
struct TPenMatrixRecord {
    uint8_t Flag = 0;
    double Tx = 0, Ty = 0, A = 1, B = 0, C = 0, D = 1;
};

class TPen {
public:
    // 2 elliptic (or circular) pen, 1 flat pen with a direction, 0 flat pen without one.
    enum { FlatWithoutDirection = 0, FlatWithDirection = 1, Elliptic = 2 };

    void SetDistance(double w) { Distance_ = w; }
    double Distance() const { return Distance_; }

    void SetPenMatrix(const TPenMatrixRecord& record);

    ADT::TDoublePoint MapDirection(const ADT::TDoublePoint& d) const;
    ADT::TDoublePoint MapNormal(const ADT::TDoublePoint& n) const;
    // The pen-space left normal of length w of a direction; false (n untouched) when the mapped
    // direction is shorter than 1e-30 and the direction is ignored.
    bool NormalOf(const ADT::TDoublePoint& d, ADT::TDoublePoint& n) const;

    bool HasMatrix() const { return HasMatrix_; }
    bool HasInverse() const { return HasInverse_; }
    const TPenMatrixRecord& Matrix() const { return Matrix_; }
    const TPenMatrixRecord& Inverse() const { return Inverse_; }
    int32_t PenMode() const { return PenMode_; }
    ADT::TDoublePoint FlatDirection() const { return FlatDirection_; }

private:
    double Distance_ = 1.0;
    bool HasMatrix_ = false;
    TPenMatrixRecord Matrix_;
    bool HasInverse_ = false;
    TPenMatrixRecord Inverse_;
    int32_t PenMode_ = Elliptic;
    ADT::TDoublePoint FlatDirection_{0, 0};
};

} // namespace Offset
