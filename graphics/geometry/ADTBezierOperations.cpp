/*
 * Turns each question about a Bezier segment into a polynomial on [0, 1] whose roots answer it:
 * the segment's derivatives are combined by cross or dot products, and FindRoots appends the
 * parameters to the caller's vector, which nothing here clears. The nearest-point search builds on
 * the foot search. The cubic fit stands apart and solves a 2 by 2 linear system.
 */
#include "graphics/geometry/ADTBezierOperations.h"

#include "graphics/geometry/ADTBernsteinPolynomial.h"

#include <cmath>

namespace ADT {

namespace {

double SquaredDistance(const TDoublePoint& a, const TDoublePoint& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

double Cross(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x * b.y - a.y * b.x;
}
double Dot(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x * b.x + a.y * b.y;
}
TDoublePoint Minus(const TDoublePoint& a, const TDoublePoint& b) {
    return {a.x - b.x, a.y - b.y};
}

} // namespace

int32_t ExtremaX(const TBezierSegment& segment, std::vector<double>& roots, bool includeEnds) {
    return FindRoots(TBernsteinPolynomial::FromSegmentX(segment).Derivative(), includeEnds, roots);
}

int32_t ExtremaY(const TBezierSegment& segment, std::vector<double>& roots, bool includeEnds) {
    return FindRoots(TBernsteinPolynomial::FromSegmentY(segment).Derivative(), includeEnds, roots);
}

// A line has B'' = 0, so the cross product vanishes identically and the result is -1 rather than a
// count.
int32_t InflectionParameters(const TBezierSegment& segment, std::vector<double>& roots) {
    const TBezierSegment d1 = segment.Derivative();
    const TBezierSegment d2 = d1.Derivative();
    return FindRoots(CrossSegments(d2, d1), false, roots);
}

// |cross| / |B'|^3 = 1 / radius is squared to (radius cross)^2 = (B' . B')^3, so bends to either
// side are found. For a cubic the two sides have degrees 6 and 12, the latter exactly kMaxDegree.
int32_t CurvatureRadiusParameters(const TBezierSegment& segment, double radius,
                                  std::vector<double>& roots) {
    const TBezierSegment d1 = segment.Derivative();
    const TBezierSegment d2 = d1.Derivative();
    TBernsteinPolynomial c = CrossSegments(d2, d1);
    c.ScaleBy(radius);
    const TBernsteinPolynomial s = DotSegments(d1, d1);
    const TBernsteinPolynomial cc = TBernsteinPolynomial::Multiply(c, c);
    const TBernsteinPolynomial sss =
        TBernsteinPolynomial::Multiply(TBernsteinPolynomial::Multiply(s, s), s);
    return FindRoots(TBernsteinPolynomial::Difference(cc, sss, false), false, roots);
}

int32_t FootParameters(const TBezierSegment& segment, const TDoublePoint& p,
                       std::vector<double>& roots) {
    // Bernstein weights sum to 1, so shifting the control points by -p shifts the whole curve and
    // makes p the origin.
    TBezierSegment shifted = segment;
    for (int32_t i = 0; i <= segment.Degree && i < 4; ++i)
        shifted.ControlPoints[i] = Minus(segment.ControlPoints[i], p);
    return FindRoots(DotSegments(shifted, segment.Derivative()), false, roots);
}

void NearestPoint(const TBezierSegment& segment, const TDoublePoint& p, double& t,
                  double& squaredDistance) {
    t = 0.0;
    squaredDistance = SquaredDistance(segment.ControlPoints[0], p);
    if (segment.Degree >= 1 && segment.Degree <= 3) {
        const double end = SquaredDistance(segment.ControlPoints[segment.Degree], p);
        if (end < squaredDistance) {
            t = 1.0;
            squaredDistance = end;
        }
    }
    // The foot search leaves out the ends, so they are measured first. For the line (0, 0) to (4,
    // 0) and p = (1, 1) they give 2 and 10, then the foot at 0.25 wins with 1.
    std::vector<double> feet;
    FootParameters(segment, p, feet);
    for (double foot : feet) {
        const double d = SquaredDistance(segment.Evaluate(foot), p);
        if (d < squaredDistance) {
            t = foot;
            squaredDistance = d;
        }
    }
}

TBezierSegment FitCubicThroughPoint(const TDoublePoint& p0, const TDoublePoint& p3,
                                    const TDoublePoint& t0, const TDoublePoint& t1,
                                    const TDoublePoint& q, double t, double tolerance) {
    TBezierSegment result;
    result.Degree = 3;
    result.Tolerance = tolerance;
    const double u = 1.0 - t;
    const double w1 = 3.0 * u * u * t;
    const double w2 = 3.0 * u * t * t;
    TDoublePoint p1 = p0;
    TDoublePoint p2 = p3;
    // With parallel tangents, or t at 0 or 1, the system has no unique solution; the handles then
    // stay on the end points.
    if (!(std::fabs(Cross(t0, t1)) * w1 * w2 < 1e-30)) {
        // w1 (P0 + alpha T0) + w2 (P3 + beta T1) = Q - u^3 P0 - t^3 P3
        const TDoublePoint r{q.x - u * u * u * p0.x - t * t * t * p3.x - w1 * p0.x - w2 * p3.x,
                             q.y - u * u * u * p0.y - t * t * t * p3.y - w1 * p0.y - w2 * p3.y};
        const TDoublePoint a{w1 * t0.x, w1 * t0.y};
        const TDoublePoint b{w2 * t1.x, w2 * t1.y};
        // Cramer's rule. With P0 = (0, 0), P3 = (3, 0), T0 = (1, 1), T1 = (1, -1), Q = (1.5, 0.75)
        // and t = 0.5, alpha = 1 and beta = -1, so P1 = (1, 1) and P2 = (2, 1).
        const double det = Cross(a, b);
        const double alpha = Cross(r, b) / det;
        const double beta = Cross(a, r) / det;
        p1 = {p0.x + alpha * t0.x, p0.y + alpha * t0.y};
        p2 = {p3.x + beta * t1.x, p3.y + beta * t1.y};
        // A handle pointing against its tangent is collapsed onto its end point; keeping the end
        // directions takes precedence over passing through Q.
        if (Dot(Minus(p1, p0), t0) < 0.0) {
            p1 = p0;
            if (Dot(Minus(p2, p0), t0) < 0.0)
                p2 = p0;
        }
        if (Dot(Minus(p3, p2), t1) < 0.0) {
            p2 = p3;
            if (Dot(Minus(p3, p1), t1) < 0.0)
                p1 = p3;
        }
    }
    result.ControlPoints[0] = p0;
    result.ControlPoints[1] = p1;
    result.ControlPoints[2] = p2;
    result.ControlPoints[3] = p3;
    return result;
}

} // namespace ADT
