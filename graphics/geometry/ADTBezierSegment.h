#pragma once

// A Bezier segment of degree 1 to 3 with the positional tolerance of its coordinates, as the
// curve-approximation, offset and dash engines pass it around.

#include "graphics/geometry/ADTContourEngine.h"

#include <cstdint>

namespace ADT {

// B(t) = A0 + A1 t + A2 t^2 + A3 t^3; terms above the degree are zero.
struct TPowerBasis {
    TDoublePoint A[4];
};

struct TBezierSegment {
    // Only the first Degree + 1 are meaningful, the rest zero.
    TDoublePoint ControlPoints[4];
    // 1 line, 2 quadratic, 3 cubic; 0 for an empty record.
    int32_t Degree = 0;
    double Tolerance = 0.01;

    // The point at any real t in Bernstein form; a degree outside 1..3 gives P0.
    TDoublePoint Evaluate(double t) const;
    TPowerBasis PowerBasis() const;
    // The hodograph: degree n - 1, points n (P(i+1) - Pi), a thousandth of the tolerance.
    TBezierSegment Derivative() const;
    // cross(B'(t), B''(t)) and |B'(t)|^3: the curvature is their quotient.
    void CurvatureTerms(double t, double& cross, double& speedCubed) const;
};

} // namespace ADT
