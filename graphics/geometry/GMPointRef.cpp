/*
 * Turns a borrowed vertex, grid or exact, into rational coordinates and answers distance, sector
 * and direction questions from them. Distances stay in 64-bit differences when both ends are grid
 * points and otherwise go through XValue and YValue. The sector and direction tests need only
 * signs, so nothing is divided or reduced.
 */
#include "graphics/geometry/GMExactPoint.h"

namespace GeoMapper {

TRational TPointRef::XValue(const TPointRef& p) {
    // Must come first: an empty reference also fails IsGrid, and Exact() would then dereference
    // null.
    if (p.IsEmpty())
        return TRational(0, 1);
    if (p.IsGrid())
        return TRational(p.Grid().x, 1);
    return TRational(p.Exact().X, p.Exact().W);
}

TRational TPointRef::YValue(const TPointRef& p) {
    if (p.IsEmpty())
        return TRational(0, 1);
    if (p.IsGrid())
        return TRational(p.Grid().y, 1);
    return TRational(p.Exact().Y, p.Exact().W);
}

namespace {

TRational SquaredDistanceOf(const TRational& x1, const TRational& y1, const TRational& x2,
                            const TRational& y2) {
    TRational dy = TRational::Difference(y1, y2);
    dy.Square();
    TRational dx = TRational::Difference(x1, x2);
    dx.Square();
    // Both differences carry the same denominator, so Add only sums numerators: (1, 3, 2) to the
    // origin gives 9/4 + 1/4 = 10/4, left unreduced.
    dy.Add(dx);
    return dy;
}

} // namespace

TRational TPointRef::SquaredDistance(const TPointRef& p, const TPointRef& q) {
    if (p.IsGrid() && q.IsGrid()) {
        // Coordinates lie within the input clamp, so both squares and their sum fit in 64 bits.
        int64_t dx = int64_t(q.Grid().x) - p.Grid().x;
        int64_t dy = int64_t(q.Grid().y) - p.Grid().y;
        return TRational(TBigInt(dx) * dx + TBigInt(dy) * dy, 1);
    }
    return SquaredDistanceOf(XValue(p), YValue(p), XValue(q), YValue(q));
}

TRational TPointRef::SquaredDistanceToExact(const TPointRef& p, const TExactPoint& e) {
    return SquaredDistanceOf(XValue(p), YValue(p), TRational(e.X, e.W), TRational(e.Y, e.W));
}

bool TPointRef::InSector(const TPointRef& c, const TPointRef& p, const TPointRef& q,
                         const TPointRef& r) {
    int positive = 0;
    if (Orientation(c, p, q) > 0)
        ++positive;
    if (Orientation(c, q, r) > 0)
        ++positive;
    if (Orientation(c, r, p) > 0)
        ++positive;
    // Two left turns suffice, which also covers sectors wider than a half turn. With p, q, r at
    // (1,0), (1,1), (0,1) around the origin the signs are +, +, -: inside. A q along c->p scores 0
    // there, hence outside.
    return positive >= 2;
}

int32_t VectorCrossSign(const TExactPoint& a, const TExactPoint& b) {
    int32_t s = TBigInt(a.X * b.Y - a.Y * b.X).sign();
    return s * a.W.sign() * b.W.sign();
}

bool SameDirection(const TExactSegment& a, const TExactSegment& b) {
    TExactPoint da = ExactDifference(a.end, a.start);
    TExactPoint db = ExactDifference(b.end, b.start);
    if (VectorCrossSign(da, db) != 0)
        return false;
    int32_t ax = da.X.sign() * da.W.sign();
    int32_t bx = db.X.sign() * db.W.sign();
    // Parallel vectors agree in direction when their x signs match; a vertical pair falls through
    // to y.
    if (ax != 0)
        return ax == bx;
    int32_t ay = da.Y.sign() * da.W.sign();
    int32_t by = db.Y.sign() * db.W.sign();
    if (ay != 0)
        return ay == by;
    return false;
}

TExactPoint ToExactPoint(const TPointRef& p) {
    if (p.IsEmpty())
        return TExactPoint(0, 0, 1);
    if (p.IsGrid())
        return TExactPoint(p.Grid().x, p.Grid().y, 1);
    return p.Exact();
}

} // namespace GeoMapper
