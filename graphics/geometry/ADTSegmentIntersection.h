#pragma once

// Equation solvers and parameter inversion of the curve intersection code. These are the path
// engines' own solvers with their own tolerances, not the core's numeric helpers.

#include "graphics/geometry/ADTBezierSegment.h"

#include <cstdint>

namespace ADT {

// k0 + k1 t + k2 t^2 = 0: the number of real roots written to roots (a double root twice).
// Non-finite coefficients have no roots.
int32_t SolveQuadratic(double k0, double k1, double k2, double roots[2]);
// k0 + k1 t + k2 t^2 + k3 t^3 = 0; the quadratic when k3 vanishes. Non-finite coefficients have
// no roots.
int32_t SolveCubic(double k0, double k1, double k2, double k3, double roots[3]);
// The parameter of the point q on the curve of the power basis a, or -1 when it is not on it
// within the tolerance.
double InvertParameter(const TPowerBasis& a, const TDoublePoint& q, double tolerance);

}  // namespace ADT
