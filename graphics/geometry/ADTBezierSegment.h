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
    // 0 the single point P0, 1 line, 2 quadratic, 3 cubic.
    int32_t Degree = 0;
    double Tolerance = 0.01;

    // The point at any real t in Bernstein form; a degree outside 1..3 gives P0.
    TDoublePoint Evaluate(double t) const;
    TPowerBasis PowerBasis() const;
    // The hodograph: degree n - 1, points n (P(i+1) - Pi), a thousandth of the tolerance.
    TBezierSegment Derivative() const;
    // (dx/dt, dy/dt) at any real t; (0, 0) for a degree outside 1..3.
    TDoublePoint Derivative(double t) const;
    // The pieces over [0, t] and [t, 1] by de Casteljau, interpolated from the nearer end; same
    // degree and tolerance, zeros beyond the degree.
    TBezierSegment LeftPart(double t) const;
    TBezierSegment RightPart(double t) const;
    // The piece over [a, b], traversed from a to b (backwards when a > b).
    TBezierSegment SubSegment(double a, double b) const;
    // P0 <-> P(degree), P1 <-> P(degree - 1).
    void Reverse();
    // The direction of travel at t; where the derivative vanishes, the direction just after t
    // (forward) or just before it; (1, 0) when there is none.
    TDoublePoint UnitTangent(double t, bool forward) const;
    // The first of P1 - P0, ..., P(degree) - P0 at least 1e-30 long, normalised; else (1, 0).
    TDoublePoint StartTangent() const;
    // The first of P(degree) - P(degree - 1), ..., P(degree) - P0 likewise.
    TDoublePoint EndTangent() const;
    // cross(B'(t), B''(t)) and |B'(t)|^3: the curvature is their quotient.
    void CurvatureTerms(double t, double& cross, double& speedCubed) const;
};

} // namespace ADT
