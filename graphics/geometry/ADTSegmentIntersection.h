#pragma once

// Equation solvers and parameter inversion of the curve intersection code. These are the path
// engines' own solvers with their own tolerances, not the core's numeric helpers.

#include "graphics/geometry/ADTBezierSegment.h"

#include "graphics/geometry/ADTBernsteinPolynomial.h"

#include <cstdint>
#include <vector>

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

// The lists every intersection appends to, in parallel.
struct TIntersections {
    std::vector<double> ParametersA;
    std::vector<double> ParametersB;
    std::vector<TDoublePoint> Points;
};

// The number of intersections appended; -1 when the segments share a stretch (its two ends are
// appended); 0 when they do not meet. Non-finite control points never meet anything.
int32_t IntersectBezierSegments(const TBezierSegment& a, const TBezierSegment& b,
                                TIntersections& out);
int32_t IntersectLines(const TBezierSegment& a, const TBezierSegment& b, TIntersections& out);
int32_t IntersectCurves(const TBezierSegment& a, const TBezierSegment& b, TIntersections& out);
// Off: IntersectCurves evaluates the curves' equation just before the parameter's start once for
// each sign it asks about (the general path its one evaluation is checked against, bit for bit).
void SetValueBeforeStartOnce(bool on);
// Off: IntersectCurves gathers its roots in a list of its own for each pair rather than in one
// the thread keeps, emptied, from pair to pair.
void SetRootListKept(bool on);
// Off: the implicit equation of a cubic with a cubic substituted is made through the polynomial
// operations, each product, scaled copy and raise a polynomial of its own (the general path the
// terms made in place are checked against, bit for bit).
void SetCubicEquationsInOnePass(bool on);
// Off: the cubic equation made in one pass takes its products, differences and the zeroing of
// its cancellation tests one coefficient at a time, rather than two at a time in one register
// (the general path the pairs are checked against, bit for bit).
void SetCubicEquationsInPairs(bool on);
// The implicit equation of the curve of the power basis (reduced in place) with the segment s
// substituted; 0 when the implicit curve degenerates to a point.
int32_t ImplicitEquation(TPowerBasis& basis, double tolerance, const TBezierSegment& s,
                         TBernsteinPolynomial& equation, bool test);
bool AreCollinear(const TDoublePoint& r, const TDoublePoint& p, const TDoublePoint& q,
                  double tolerance);
double ProjectOnLine(const TBezierSegment& line, const TDoublePoint& q, double tolerance);
bool IsInControlBox(const TDoublePoint& p, const TBezierSegment& s, double tolerance);
void SnapToEnds(TDoublePoint& point, double& ta, double& tb, const TBezierSegment& a,
                const TBezierSegment& b, double tolerance);

} // namespace ADT
