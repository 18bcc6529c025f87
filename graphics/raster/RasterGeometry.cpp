/*
 * Evaluates, splits and intersects cubics, segments and circles with stateless functions that keep
 * nothing between calls. Line crossings of a cubic are found by halving it, rejecting halves by
 * their boxes and running Newton's method on the rest, with the tangent segment and the line
 * intersection supplying each step. The circle functions work with angles in radians, which
 * PointOnCircle and ArcAsCubic turn back into points and curves.
 */
#include "graphics/raster/RasterGeometry.h"

#include "graphics/functions/NearlyEqual.h"

#include <algorithm>
#include <cmath>

namespace GraphicsTools {
namespace Private {

namespace {

RasterPoint LerpRasterPoints(RasterPoint a, RasterPoint b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Newton's search for a crossing of the cubic with the segment's line, from parameter t.
double NewtonCrossing(const RasterCubic& cubic, const RasterSegment& segment, double t) {
    for (int evaluation = 0; evaluation < 11; ++evaluation) {
        const RasterSegment tangent = CubicPointAndTangent(cubic, t);
        // The tangent segment spans a third of the derivative, so a position a along it stands for
        // a parameter change of a / 3.
        double a = LineIntersectionParam(tangent, segment);
        if (std::fabs(a) < 0.00001)
            return t;
        // Limits a step to a third of the parameter range. A tangent parallel to the segment
        // answers kNoResult, which is clamped to 1 here and moves t on by 1/3 instead of ending
        // the search.
        a = a < -1 ? -1 : std::min(1.0, a);
        t += a / 3;
        // The search gives up once t leaves the curve; the negated test also catches NaN.
        if (!(t >= 0 && t <= 1))
            return kNoResult;
    }
    return kNoResult;
}

// Starts one search at 1/3 and one at 2/3, so at most two crossings come out per half, in the
// half's own 0 to 1 range. When both searches reach nearly the same parameter, it is kept once.
int32_t SearchCubicHalf(const RasterCubic& half, const RasterSegment& segment, double out[2]) {
    if (!CubicBoxMeetsSegmentBox(half, segment))
        return 0;
    int32_t count = 0;
    const double first = NewtonCrossing(half, segment, 1.0 / 3);
    const double second = NewtonCrossing(half, segment, 2.0 / 3);
    if (first != kNoResult)
        out[count++] = first;
    if (second != kNoResult && !(first != kNoResult && NearlyEqual(first, second)))
        out[count++] = second;
    return count;
}

} // namespace

// The Bernstein weights, which sum to 1; t = 0.5 gives 0.125, 0.375, 0.375 and 0.125.
void CubicWeights(double t, double weights[4]) {
    const double u = 1 - t;
    weights[0] = u * u * u;
    weights[1] = 3 * t * u * u;
    weights[2] = 3 * t * t * u;
    weights[3] = t * t * t;
}

RasterPoint CubicPoint(const RasterCubic& cubic, double t) {
    double w[4];
    CubicWeights(t, w);
    RasterPoint p{0, 0};
    for (int i = 0; i < 4; ++i) {
        p.x += w[i] * cubic.p[i].x;
        p.y += w[i] * cubic.p[i].y;
    }
    return p;
}

RasterSegment CubicPointAndTangent(const RasterCubic& cubic, double t) {
    const RasterPoint b = CubicPoint(cubic, t);
    const double u = 1 - t;
    // B'(t) / 3.
    const double w0 = -u * u, w1 = u * u - 2 * t * u, w2 = 2 * t * u - t * t, w3 = t * t;
    // At t = 0 this is p[1] - p[0] and at t = 1 it is p[3] - p[2], so the segment at the start of
    // the curve ends on its second control point.
    const double dx = w0 * cubic.p[0].x + w1 * cubic.p[1].x + w2 * cubic.p[2].x + w3 * cubic.p[3].x;
    const double dy = w0 * cubic.p[0].y + w1 * cubic.p[1].y + w2 * cubic.p[2].y + w3 * cubic.p[3].y;
    return {b.x, b.y, b.x + dx, b.y + dy};
}

RasterPoint CubicMidpoint(const RasterCubic& cubic) {
    return {(cubic.p[0].x + cubic.p[3].x) / 8 + 3 * (cubic.p[1].x + cubic.p[2].x) / 8,
            (cubic.p[0].y + cubic.p[3].y) / 8 + 3 * (cubic.p[1].y + cubic.p[2].y) / 8};
}

RasterPoint CubicBlossom(const RasterCubic& cubic, double u, double v, double w) {
    const RasterPoint a = LerpRasterPoints(cubic.p[0], cubic.p[1], u);
    const RasterPoint b = LerpRasterPoints(cubic.p[1], cubic.p[2], u);
    const RasterPoint c = LerpRasterPoints(cubic.p[2], cubic.p[3], u);
    const RasterPoint d = LerpRasterPoints(a, b, v);
    const RasterPoint e = LerpRasterPoints(b, c, v);
    return LerpRasterPoints(d, e, w);
}

// The ends are curve points and the inner control points are blossoms with mixed arguments. For a
// = 0 and b = 0.5 the second point is the middle of p[0] and p[1], as in SplitCubicHalf.
RasterCubic SubCubic(const RasterCubic& cubic, double a, double b) {
    return {{CubicPoint(cubic, a), CubicBlossom(cubic, a, a, b), CubicBlossom(cubic, a, b, b),
             CubicPoint(cubic, b)}};
}

void SplitCubicHalf(const RasterCubic& cubic, RasterCubic& first, RasterCubic& second) {
    const RasterPoint a = LerpRasterPoints(cubic.p[0], cubic.p[1], 0.5);
    const RasterPoint b = LerpRasterPoints(cubic.p[1], cubic.p[2], 0.5);
    const RasterPoint c = LerpRasterPoints(cubic.p[2], cubic.p[3], 0.5);
    const RasterPoint d = LerpRasterPoints(a, b, 0.5);
    const RasterPoint e = LerpRasterPoints(b, c, 0.5);
    const RasterPoint m = LerpRasterPoints(d, e, 0.5);
    first = {{cubic.p[0], a, d, m}};
    // The cubic is read again after first has been written, so first must not be the same object
    // as cubic. Both halves hold the same m and therefore join without a gap.
    second = {{m, e, c, cubic.p[3]}};
}

// Bounds the control points, not the curve itself: the curve lies inside, but the box can be
// larger than it needs to be.
RasterBox CubicControlBox(const RasterCubic& cubic) {
    RasterBox box{cubic.p[0].x, cubic.p[0].y, cubic.p[0].x, cubic.p[0].y};
    for (int i = 1; i < 4; ++i) {
        box.xMin = std::min(box.xMin, cubic.p[i].x);
        box.yMin = std::min(box.yMin, cubic.p[i].y);
        box.xMax = std::max(box.xMax, cubic.p[i].x);
        box.yMax = std::max(box.yMax, cubic.p[i].y);
    }
    return box;
}

bool CubicBoxMeetsSegmentBox(const RasterCubic& cubic, const RasterSegment& segment) {
    const RasterBox box = CubicControlBox(cubic);
    // Boxes that merely touch count as apart, unlike in SegmentIntersection.
    if (box.xMin >= std::max(segment.x0, segment.x1) ||
        std::min(segment.x0, segment.x1) >= box.xMax)
        return false;
    if (box.yMin >= std::max(segment.y0, segment.y1) ||
        std::min(segment.y0, segment.y1) >= box.yMax)
        return false;
    return true;
}

int32_t CubicLineCrossings(const RasterCubic& cubic, const RasterSegment& segment, double out[4]) {
    if (!CubicBoxMeetsSegmentBox(cubic, segment))
        return 0;
    RasterCubic first, second;
    SplitCubicHalf(cubic, first, second);
    double found[2];
    int32_t count = 0;
    const int32_t inFirst = SearchCubicHalf(first, segment, found);
    for (int32_t i = 0; i < inFirst; ++i)
        out[count++] = found[i] * 0.5;
    const int32_t inSecond = SearchCubicHalf(second, segment, found);
    // Maps the half's parameter back to the whole cubic: 0.4 in the second half becomes 0.7. The
    // halves are not compared with each other, and the values are not sorted.
    for (int32_t i = 0; i < inSecond; ++i)
        out[count++] = found[i] * 0.5 + 0.5;
    return count;
}

RasterCubic MakeCubic(RasterPoint p0, RasterPoint p1, RasterPoint p2, RasterPoint p3) {
    return {{p0, p1, p2, p3}};
}

RasterCubic CopyCubic(const RasterCubic& cubic) {
    return cubic;
}

int32_t SegmentIntersection(const RasterSegment& s, const RasterSegment& o, double& t) {
    if (std::max(o.x0, o.x1) < std::min(s.x0, s.x1) ||
        std::min(o.x0, o.x1) > std::max(s.x0, s.x1) ||
        std::max(o.y0, o.y1) < std::min(s.y0, s.y1) || std::min(o.y0, o.y1) > std::max(s.y0, s.y1))
        return 0;
    const double den = (o.x0 - o.x1) * (s.y1 - s.y0) - (o.y0 - o.y1) * (s.x1 - s.x0);
    // Parallel segments get here only if their boxes meet; those with separate boxes have already
    // answered 0. t is written only when the answer is 1.
    if (den == 0)
        return 2;
    const double na = (s.x0 - o.x0) * (o.y0 - o.y1) - (s.y0 - o.y0) * (o.x0 - o.x1);
    const double nb = (s.y0 - o.y0) * (s.x1 - s.x0) - (s.x0 - o.x0) * (s.y1 - s.y0);
    // Checks that both parameters lie in 0 to 1, ends included, before dividing; den may be
    // negative. For (0,0)-(4,4) and (0,4)-(4,0), den is -32 and na and nb are -16, so t is 0.5.
    const double low = std::min(0.0, den), high = std::max(0.0, den);
    if (!(na >= low && na <= high && nb >= low && nb <= high))
        return 0;
    t = na / den;
    return 1;
}

bool SegmentsCross(const RasterSegment& s, const RasterSegment& o) {
    double t = 0;
    return SegmentIntersection(s, o, t) == 1;
}

double LineIntersectionParam(const RasterSegment& s, const RasterSegment& o) {
    const double dx = o.x0 - o.x1, dy = o.y0 - o.y1;
    const double den = (s.y1 - s.y0) * dx - (s.x1 - s.x0) * dy;
    if (den == 0)
        return kNoResult;
    // Both lines are unbounded, so the result may lie outside 0 to 1.
    return ((s.x0 - o.x0) * dy - (s.y0 - o.y0) * dx) / den;
}

// This form gives both end points exactly at t = 0 and t = 1.
RasterPoint SegmentPointAt(const RasterSegment& s, double t) {
    return {(1 - t) * s.x0 + t * s.x1, (1 - t) * s.y0 + t * s.y1};
}

// The foot of the perpendicular from q, as an unclamped parameter along s. The two ends of s must
// differ, since its length is the divisor.
double ProjectionParam(const RasterSegment& s, RasterPoint q) {
    if (s.x0 == s.x1)
        return (q.y - s.y0) / (s.y1 - s.y0);
    if (s.y0 == s.y1)
        return (q.x - s.x0) / (s.x1 - s.x0);
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    return ((q.x - s.x0) * dx + (q.y - s.y0) * dy) / (dx * dx + dy * dy);
}

// Starts at q and runs along b - a turned by a quarter, with the same length: (3, 1) becomes (-1,
// 3).
RasterSegment NormalLineThrough(RasterPoint a, RasterPoint b, RasterPoint q) {
    return {q.x, q.y, q.x + (a.y - b.y), q.y + (b.x - a.x)};
}

double FastHypot(double dx, double dy) {
    // Exact for a zero leg, and keeps 0 / 0 out of the steps below when both are zero.
    if (dx == 0 || dy == 0)
        return std::fabs(dx) + std::fabs(dy);
    const double c = dx * dx + dy * dy;
    const double m = std::max(std::fabs(dx), std::fabs(dy));
    // Legs 3 and 4 start from 4 and go through 5.125 and about 5.0015 to nearly 5.
    const double x1 = (m + c / m) / 2;
    const double x2 = (x1 + c / x1) / 2;
    return (x2 + c / x2) / 2;
}

int32_t FloorToInt(double v) {
    // NaN and out-of-range values must be gone before the cast, which is undefined for them.
    if (v != v)
        return 0;
    if (v < -2147483648.0)
        return INT32_MIN;
    if (v > 2147483647.0)
        return INT32_MAX;
    return int32_t(std::floor(v));
}

double DirectionAngle(const RasterCircle& c1, const RasterCircle& c2) {
    const double d = std::hypot(c2.x - c1.x, c2.y - c1.y);
    if (d == 0)
        return 0;
    const double alpha = std::asin(std::max(-1.0, std::min(1.0, (c2.y - c1.y) / d)));
    // asin covers only the right half plane, so a centre to the left is mirrored; c2 straight left
    // of c1 gives pi. The clamp above absorbs a ratio rounded past 1.
    return c1.x > c2.x ? M_PI - alpha : alpha;
}

RasterPoint PointOnCircle(const RasterCircle& c, double angle) {
    return {c.x + c.r * std::cos(angle), c.y + c.r * std::sin(angle)};
}

// True also when one circle lies inside the other; circles that only touch do not overlap.
bool CirclesOverlap(const RasterCircle& c1, const RasterCircle& c2) {
    return std::hypot(c2.x - c1.x, c2.y - c1.y) < c1.r + c2.r;
}

bool CirclesCross(const RasterCircle& c1, const RasterCircle& c2) {
    const double d = std::hypot(c2.x - c1.x, c2.y - c1.y);
    // The second test excludes a circle lying inside the other or touching it from within.
    return d < c1.r + c2.r && d > std::fabs(c1.r - c2.r);
}

RasterAnglePair OuterTangentAngles(const RasterCircle& c1, const RasterCircle& c2) {
    const double d = std::hypot(c2.x - c1.x, c2.y - c1.y);
    if (d == 0)
        return {0, 0};
    const double theta = DirectionAngle(c1, c2);
    // Each angle gives the tangent's contact point on both circles. Equal radii make beta pi / 2,
    // square to the line of centres. The distance must be at least the difference of the radii for
    // asin to have a result.
    const double beta = std::asin((c2.r - c1.r) / d) + M_PI / 2;
    return {theta + beta, theta - beta};
}

RasterAnglePair IntersectionAngles(const RasterCircle& c1, const RasterCircle& c2) {
    const double d = std::hypot(c2.x - c1.x, c2.y - c1.y);
    if (d > c1.r + c2.r)
        return {0, 0};
    const double theta = DirectionAngle(c1, c2);
    // The angles are seen from c1 and need circles whose outlines meet. With both radii 5 and
    // centres 6 apart, the chord lies 3 from c1, so beta is the angle whose cosine is 0.6 and the
    // points are 3 along and 4 to either side.
    const double beta = M_PI / 2 - std::asin((c1.r * c1.r - c2.r * c2.r + d * d) / (2 * d) / c1.r);
    return {theta - beta, theta + beta};
}

RasterCubic ArcAsCubic(const RasterCircle& c, double a1, double a2) {
    const RasterPoint p0 = PointOnCircle(c, a1);
    const RasterPoint p3 = PointOnCircle(c, a2);
    double m = 0;
    if (p0.x != p3.x || p0.y != p3.y) {
        const double mu = (a1 + a2) / 2;
        const double k = 4 * c.r / 3;
        // m is the handle length that puts the cubic's midpoint on the middle of the arc. Dividing
        // by the larger coordinate difference avoids a divisor near zero. A unit quarter circle
        // gives about 0.5523, and the sign turns with the direction of the arc. Coinciding ends
        // leave m at 0.
        if (std::fabs(p0.y - p3.y) > std::fabs(p0.x - p3.x))
            m = k * (2 * (c.x + c.r * std::cos(mu)) - p0.x - p3.x) / (p3.y - p0.y);
        else
            m = k * (2 * (c.y + c.r * std::sin(mu)) - p0.y - p3.y) / (p0.x - p3.x);
    }
    return {{p0,
             {p0.x - m * std::sin(a1), p0.y + m * std::cos(a1)},
             {p3.x + m * std::sin(a2), p3.y - m * std::cos(a2)},
             p3}};
}

} // namespace Private
} // namespace GraphicsTools
