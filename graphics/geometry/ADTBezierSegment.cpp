/*
 * Evaluates, differentiates, splits and reverses Bezier segments of degree 1 to 3 held as control
 * points. Splitting is the base of the rest: the left and right parts come from one de Casteljau
 * step, sub-segments from two of them, and the tangent at a point with no derivative from the
 * control points of a piece that starts or ends there. Parameters outside [0, 1] extrapolate the
 * same polynomial, which the tangent search relies on.
 */
#include "graphics/geometry/ADTBezierSegment.h"

#include <cmath>

namespace ADT {

TDoublePoint TBezierSegment::Evaluate(double t) const {
    const TDoublePoint* p = ControlPoints;
    const double s = 1.0 - t;
    switch (Degree) {
    case 1:
        return {s * p[0].x + t * p[1].x, s * p[0].y + t * p[1].y};
    case 2: {
        const double b0 = s * s, b1 = 2.0 * s * t, b2 = t * t;
        return {b0 * p[0].x + b1 * p[1].x + b2 * p[2].x, b0 * p[0].y + b1 * p[1].y + b2 * p[2].y};
    }
    case 3: {
        const double b0 = s * s * s, b1 = 3.0 * s * s * t, b2 = 3.0 * s * t * t, b3 = t * t * t;
        return {b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
                b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y};
    }
    default:
        return p[0];
    }
}

TPowerBasis TBezierSegment::PowerBasis() const {
    const TDoublePoint* p = ControlPoints;
    const int32_t n = Degree;
    TPowerBasis b;
    b.A[0] = p[0];
    if (n >= 1)
        b.A[1] = {n * (p[1].x - p[0].x), n * (p[1].y - p[0].y)};
    if (n >= 2) {
        // The binomial coefficient C(n, 2): 1 for a quadratic, 3 for a cubic.
        const double c = n * (n - 1) / 2.0;
        b.A[2] = {c * (p[0].x - 2.0 * p[1].x + p[2].x), c * (p[0].y - 2.0 * p[1].y + p[2].y)};
    }
    if (n >= 3)
        b.A[3] = {3.0 * p[1].x - p[0].x - 3.0 * p[2].x + p[3].x,
                  3.0 * p[1].y - p[0].y - 3.0 * p[2].y + p[3].y};
    return b;
}

TBezierSegment TBezierSegment::Derivative() const {
    TBezierSegment d;
    // Nothing to differentiate: the result is a segment of degree 0, which Evaluate treats as a
    // single point. A line also yields degree 0, but its P0 holds the constant derivative.
    if (Degree <= 0 || Degree > 3) {
        d.Tolerance = 0.0;
        return d;
    }
    d.Degree = Degree - 1;
    d.Tolerance = 0.001 * Tolerance;
    for (int32_t i = 0; i < Degree; ++i)
        d.ControlPoints[i] = {Degree * (ControlPoints[i + 1].x - ControlPoints[i].x),
                              Degree * (ControlPoints[i + 1].y - ControlPoints[i].y)};
    return d;
}

TDoublePoint TBezierSegment::Derivative(double t) const {
    const TDoublePoint* p = ControlPoints;
    const double u = 1.0 - t;
    switch (Degree) {
    case 1:
        return {p[1].x - p[0].x, p[1].y - p[0].y};
    case 2:
        return {2.0 * ((p[1].x - p[0].x) * u + (p[2].x - p[1].x) * t),
                2.0 * ((p[1].y - p[0].y) * u + (p[2].y - p[1].y) * t)};
    case 3:
        return {3.0 * ((p[1].x - p[0].x) * u * u + (p[2].x - p[1].x) * 2.0 * t * u +
                       (p[3].x - p[2].x) * t * t),
                3.0 * ((p[1].y - p[0].y) * u * u + (p[2].y - p[1].y) * 2.0 * t * u +
                       (p[3].y - p[2].y) * t * t)};
    default:
        return {0.0, 0.0};
    }
}

namespace {

// a + (b - a) t for t <= 0.5, else b + (a - b)(1 - t): the same point, from the nearer end.
TDoublePoint BezierSegmentLerp(const TDoublePoint& a, const TDoublePoint& b, double t) {
    // Both ends come out exactly: t = 1 makes s = 0 and returns b itself. The first form alone
    // could miss it: with a = 1e16 and b = 1, b - a rounds to -1e16 and the sum is 0.
    if (t <= 0.5)
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    const double s = 1.0 - t;
    return {b.x + (a.x - b.x) * s, b.y + (a.y - b.y) * s};
}

// Both de Casteljau halves at t at once.
void BezierSegmentSplit(const TBezierSegment& source, double t, TBezierSegment& left,
                        TBezierSegment& right) {
    // Both outputs are reset before the source is read, so neither may be the source itself.
    left = TBezierSegment();
    right = TBezierSegment();
    left.Degree = right.Degree = source.Degree;
    left.Tolerance = right.Tolerance = source.Tolerance;
    const TDoublePoint* p = source.ControlPoints;
    switch (source.Degree) {
    case 1: {
        const TDoublePoint q0 = BezierSegmentLerp(p[0], p[1], t);
        left.ControlPoints[0] = p[0];
        left.ControlPoints[1] = q0;
        right.ControlPoints[0] = q0;
        right.ControlPoints[1] = p[1];
        break;
    }
    case 2: {
        const TDoublePoint q0 = BezierSegmentLerp(p[0], p[1], t);
        const TDoublePoint q1 = BezierSegmentLerp(p[1], p[2], t);
        const TDoublePoint r0 = BezierSegmentLerp(q0, q1, t);
        left.ControlPoints[0] = p[0];
        left.ControlPoints[1] = q0;
        left.ControlPoints[2] = r0;
        right.ControlPoints[0] = r0;
        right.ControlPoints[1] = q1;
        right.ControlPoints[2] = p[2];
        break;
    }
    case 3: {
        const TDoublePoint q0 = BezierSegmentLerp(p[0], p[1], t);
        const TDoublePoint q1 = BezierSegmentLerp(p[1], p[2], t);
        const TDoublePoint q2 = BezierSegmentLerp(p[2], p[3], t);
        const TDoublePoint r0 = BezierSegmentLerp(q0, q1, t);
        const TDoublePoint r1 = BezierSegmentLerp(q1, q2, t);
        // The split point is stored in both halves, so they join without a gap. For x values 0, 0,
        // 1, 1 and t = 0.5, q is 0, 0.5, 1, r is 0.25, 0.75 and s is 0.5: the left half gets 0, 0,
        // 0.25, 0.5 and the right 0.5, 0.75, 1, 1.
        const TDoublePoint s = BezierSegmentLerp(r0, r1, t);
        left.ControlPoints[0] = p[0];
        left.ControlPoints[1] = q0;
        left.ControlPoints[2] = r0;
        left.ControlPoints[3] = s;
        right.ControlPoints[0] = s;
        right.ControlPoints[1] = r1;
        right.ControlPoints[2] = q2;
        right.ControlPoints[3] = p[3];
        break;
    }
    default:
        left.ControlPoints[0] = p[0];
        right.ControlPoints[0] = p[0];
        break;
    }
}

// Callers must test found, since (1, 0) is also a valid direction. A NaN length fails the
// comparison and counts as not found.
TDoublePoint BezierSegmentUnit(double dx, double dy, bool& found) {
    const double length = std::hypot(dx, dy);
    found = length >= 1e-30;
    if (!found)
        return {1.0, 0.0};
    return {dx / length, dy / length};
}

// Maps a degree outside 0..3 to 0, so loops bounded by the result never index past the four
// control points.
int32_t BezierSegmentLastIndex(int32_t degree) {
    return degree >= 0 && degree <= 3 ? degree : 0;
}

} // namespace

TBezierSegment TBezierSegment::LeftPart(double t) const {
    TBezierSegment left, right;
    BezierSegmentSplit(*this, t, left, right);
    return left;
}

TBezierSegment TBezierSegment::RightPart(double t) const {
    TBezierSegment left, right;
    BezierSegmentSplit(*this, t, left, right);
    return right;
}

TBezierSegment TBezierSegment::SubSegment(double a, double b) const {
    // Reversing replaces t by 1 - t, so 0.75 to 0.25 becomes 0.25 to 0.75 on the reversed copy.
    // The new bounds ascend, so this recurses only once.
    if (a > b) {
        TBezierSegment reversed = *this;
        reversed.Reverse();
        return reversed.SubSegment(1.0 - a, 1.0 - b);
    }
    // Either cut may come first, but the second parameter must be rescaled to the remaining piece,
    // dividing by b or by 1 - a. With a <= b these add up to at least 1, so the larger is at least
    // 0.5 and never zero. For 0.5 to 0.75 the segment is cut at 0.75, then at 0.5 / 0.75 = 2/3.
    if (std::fabs(b) > std::fabs(1.0 - a))
        return LeftPart(b).RightPart(a / b);
    return RightPart(a).LeftPart((b - a) / (1.0 - a));
}

void TBezierSegment::Reverse() {
    const int32_t n = BezierSegmentLastIndex(Degree);
    // A quadratic swaps one pair and keeps its middle point; a cubic swaps two.
    for (int32_t i = 0; i < (n + 1) / 2; ++i) {
        const TDoublePoint keep = ControlPoints[i];
        ControlPoints[i] = ControlPoints[n - i];
        ControlPoints[n - i] = keep;
    }
}

TDoublePoint TBezierSegment::UnitTangent(double t, bool forward) const {
    const TDoublePoint d = Derivative(t);
    const double length = std::hypot(d.x, d.y);
    if (length > 1e-30)
        return {d.x / length, d.y / length};
    const int32_t n = BezierSegmentLastIndex(Degree);
    bool found = false;
    if (forward) {
        // The piece must begin at t and have some length. Near the end it runs on to 2, because
        // the part from t = 1 to 1 would be a single point.
        const TBezierSegment piece = t <= 0.5 ? RightPart(t) : SubSegment(t, 2.0);
        const TDoublePoint& b0 = piece.ControlPoints[0];
        // The piece's P1 - P0 is proportional to the vanished derivative, so the search starts at
        // P2. A cubic with P0 = P1 = (0, 0) and P2 = (1, 1) gives about (0.707, 0.707) at t = 0.
        for (int32_t i = 2; i <= n; ++i) {
            const TDoublePoint& bi = piece.ControlPoints[i];
            const TDoublePoint unit = BezierSegmentUnit(bi.x - b0.x, bi.y - b0.y, found);
            if (found)
                return unit;
        }
    } else {
        // The mirror case: starting from -1 keeps a piece of some length before t even at t = 0.
        const TBezierSegment piece = t <= 0.5 ? SubSegment(-1.0, t) : LeftPart(t);
        const TDoublePoint& bn = piece.ControlPoints[n];
        for (int32_t i = n - 2; i >= 0; --i) {
            const TDoublePoint& bi = piece.ControlPoints[i];
            const TDoublePoint unit = BezierSegmentUnit(bn.x - bi.x, bn.y - bi.y, found);
            if (found)
                return unit;
        }
    }
    return {1.0, 0.0};
}

TDoublePoint TBezierSegment::StartTangent() const {
    const int32_t n = BezierSegmentLastIndex(Degree);
    const TDoublePoint& p0 = ControlPoints[0];
    bool found = false;
    for (int32_t i = 1; i <= n; ++i) {
        const TDoublePoint unit =
            BezierSegmentUnit(ControlPoints[i].x - p0.x, ControlPoints[i].y - p0.y, found);
        if (found)
            return unit;
    }
    return {1.0, 0.0};
}

TDoublePoint TBezierSegment::EndTangent() const {
    const int32_t n = BezierSegmentLastIndex(Degree);
    const TDoublePoint& pn = ControlPoints[n];
    bool found = false;
    // Subtracting the earlier point from the last keeps the direction of travel, so the tangent
    // points out of the segment.
    for (int32_t i = n - 1; i >= 0; --i) {
        const TDoublePoint unit =
            BezierSegmentUnit(pn.x - ControlPoints[i].x, pn.y - ControlPoints[i].y, found);
        if (found)
            return unit;
    }
    return {1.0, 0.0};
}

void TBezierSegment::CurvatureTerms(double t, double& cross, double& speedCubed) const {
    const TDoublePoint* p = ControlPoints;
    const double u = 1.0 - t;
    TDoublePoint d1{0.0, 0.0};
    TDoublePoint d2{0.0, 0.0};
    switch (Degree) {
    case 1:
        d1 = {p[1].x - p[0].x, p[1].y - p[0].y};
        break;
    case 2:
        d1 = {2.0 * ((p[1].x - p[0].x) * u + (p[2].x - p[1].x) * t),
              2.0 * ((p[1].y - p[0].y) * u + (p[2].y - p[1].y) * t)};
        d2 = {2.0 * (p[2].x - 2.0 * p[1].x + p[0].x), 2.0 * (p[2].y - 2.0 * p[1].y + p[0].y)};
        break;
    case 3:
        d1 = {3.0 * ((p[1].x - p[0].x) * u * u + 2.0 * t * u * (p[2].x - p[1].x) +
                     (p[3].x - p[2].x) * t * t),
              3.0 * ((p[1].y - p[0].y) * u * u + 2.0 * t * u * (p[2].y - p[1].y) +
                     (p[3].y - p[2].y) * t * t)};
        d2 = {6.0 * ((p[2].x - 2.0 * p[1].x + p[0].x) * u + (p[3].x - 2.0 * p[2].x + p[1].x) * t),
              6.0 * ((p[2].y - 2.0 * p[1].y + p[0].y) * u + (p[3].y - 2.0 * p[2].y + p[1].y) * t)};
        break;
    default:
        break;
    }
    // The terms stay separate so that a caller can test for zero speed before dividing. The
    // quadratic (0, 0), (1, 0), (1, 1) at t = 0 has B' = (2, 0) and B'' = (-2, 2), so cross = 4,
    // speedCubed = 8 and the curvature is 0.5.
    cross = d1.x * d2.y - d1.y * d2.x;
    const double speed = std::hypot(d1.x, d1.y);
    speedCubed = speed * speed * speed;
}

} // namespace ADT
