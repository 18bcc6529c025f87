#include "graphics/geometry/GMSweepPoint.h"

#include "graphics/geometry/GMPredicateCounts.h"

#include <algorithm>
#include <cmath>

namespace GeoMapper {

namespace {

int32_t GMSweepPointSign64(int64_t v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Unreduced rational arithmetic: enough for the constructions here, and exact.
TRational Sum(const TRational& a, const TRational& b) {
    if (a.denominator == b.denominator)
        return TRational(a.numerator + b.numerator, a.denominator);
    return TRational(a.numerator * b.denominator + b.numerator * a.denominator,
                     a.denominator * b.denominator);
}
TRational GMSweepPointDifference(const TRational& a, const TRational& b) {
    if (a.denominator == b.denominator)
        return TRational(a.numerator - b.numerator, a.denominator);
    return TRational(a.numerator * b.denominator - b.numerator * a.denominator,
                     a.denominator * b.denominator);
}
TRational Product(const TRational& a, const TRational& b) {
    return TRational(a.numerator * b.numerator, a.denominator * b.denominator);
}
// a / b for a non-zero b.
TRational Quotient(const TRational& a, const TRational& b) {
    return TRational(a.numerator * b.denominator, a.denominator * b.numerator);
}
TRational Cross(const TRational& ax, const TRational& ay, const TRational& bx,
                const TRational& by) {
    return GMSweepPointDifference(Product(ax, by), Product(ay, bx));
}
bool IsZero(const TRational& r) {
    return r.numerator.is_zero();
}
bool InUnitInterval(const TRational& r) {
    return SignOf(r) >= 0 && CompareRationals(r, TRational(1, 1)) <= 0;
}

TRational XOf(const TExactPoint& p) {
    return TRational(p.X, p.W);
}
TRational YOf(const TExactPoint& p) {
    return TRational(p.Y, p.W);
}

// The x extent of a grid segment.
int64_t LeastX(const TGridSegment& s) {
    return int64_t(s.x0) + std::min(s.dx, 0);
}
int64_t GreatestX(const TGridSegment& s) {
    return int64_t(s.x0) + std::max(s.dx, 0);
}

// Inverse slopes dx/dy compared; 0 for parallel, both horizontal or a zero-length direction.
int32_t CompareInverseSlopes(const TGridSegment& a, const TGridSegment& b) {
    const bool aPoint = a.dx == 0 && a.dy == 0;
    const bool bPoint = b.dx == 0 && b.dy == 0;
    if (aPoint || bPoint || (a.dy == 0 && b.dy == 0))
        return 0;
    const int64_t cross = int64_t(a.dx) * b.dy - int64_t(a.dy) * b.dx;
    if (cross == 0)
        return 0;
    if (a.dy == 0 || b.dy == 0)
        return 1; // only the horizontal rule decides such a pair
    const int32_t s = GMSweepPointSign64(cross);
    return (a.dy < 0) != (b.dy < 0) ? -s : s;
}

// A quotient with a positive denominator in 128-bit integers: where a segment of 32-bit
// differences meets the horizontal line through a grid point, numerator below 2^95 / 2^31.
using TWide = __int128;
struct TWideQuotient {
    TWide Numerator;
    TWide Denominator;
};

int32_t CompareWide(const TWideQuotient& a, const TWideQuotient& b) {
    const TWide l = a.Numerator * b.Denominator;
    const TWide r = b.Numerator * a.Denominator;
    return l > r ? 1 : (l < r ? -1 : 0);
}

// SweepX for a grid point, with the same cases.
TWideQuotient WideSweepX(const TGridSegment& s, const TGridPoint& p) {
    if (s.dy == 0)
        return {p.x, 1};
    if (s.dx == 0 || p.y == s.y0)
        return {s.x0, 1};
    const TWide n = TWide(s.x0) * s.dy + TWide(s.dx) * (TWide(p.y) - s.y0);
    return s.dy > 0 ? TWideQuotient{n, s.dy} : TWideQuotient{-n, -TWide(s.dy)};
}

TRational Min(const TRational& a, const TRational& b) {
    return CompareRationals(a, b) <= 0 ? a : b;
}
TRational Max(const TRational& a, const TRational& b) {
    return CompareRationals(a, b) >= 0 ? a : b;
}

int32_t RayCrossingRational(const TRational& ax0, const TRational& ay0, const TRational& adx,
                            const TRational& ady, const TRational& bx0, const TRational& by0,
                            const TRational& bdx, const TRational& bdy, TRational& t) {
    const TRational m = Cross(adx, ady, bdx, bdy);
    const TRational wx = GMSweepPointDifference(bx0, ax0);
    const TRational wy = GMSweepPointDifference(by0, ay0);
    const TRational l = Cross(wx, wy, bdx, bdy);
    if (IsZero(m))
        return IsZero(l) ? -1 : 0;
    const TRational h = Cross(wx, wy, adx, ady);
    const TRational along = Quotient(l, m);
    if (!InUnitInterval(along) || SignOf(h) * SignOf(m) <= 0)
        return 0;
    t = along;
    return 1;
}

} // namespace

int32_t TSweepPoint::CompareSegments(const TGridSegment& a, const TGridSegment& b) const {
    if (Point == nullptr)
        return CompareSegmentsAt(a, b, TGridPoint{}, Side);
    if (OnGrid)
        return CompareSegmentsAt(a, b, *static_cast<const TGridPoint*>(Point), Side);
    return CompareSegmentsAt(a, b, *static_cast<const TExactPoint*>(Point), Side);
}

int32_t CompareSegmentsAt(const TGridSegment& a, const TGridSegment& b, const TPointRef& event,
                          int32_t side) {
    if (LeastX(a) > GreatestX(b)) {
        CountPredicate(TPredicateCounts::kSegmentOrder, true);
        return 1;
    }
    if (GreatestX(a) < LeastX(b)) {
        CountPredicate(TPredicateCounts::kSegmentOrder, true);
        return -1;
    }
    int32_t order;
    int32_t e;
    if (event.IsGrid()) {
        CountPredicate(TPredicateCounts::kSegmentOrder, true);
        const TWideQuotient xa = WideSweepX(a, event.Grid());
        const TWideQuotient xb = WideSweepX(b, event.Grid());
        order = CompareWide(xa, xb);
        if (order != 0)
            return order;
        e = CompareWide(xa, TWideQuotient{event.Grid().x, 1});
    } else {
        CountPredicate(TPredicateCounts::kSegmentOrder, false);
        const TRational xa = SweepX(a, event);
        const TRational xb = SweepX(b, event);
        order = CompareRationals(xa, xb);
        if (order != 0)
            return order;
        e = CompareRationals(xa, TRational(event.Exact().X, event.Exact().W));
    }
    if (e == 0 && side == 0)
        return 0;
    const int32_t s = CompareInverseSlopes(a, b);
    if (s == 0)
        return 0;
    if (e < 0 || (e == 0 && side > 0)) {
        if (a.dy == 0)
            return 1;
        if (b.dy == 0)
            return -1;
        return s;
    }
    if (a.dy == 0)
        return -1;
    if (b.dy == 0)
        return 1;
    return -s;
}

TRational SweepX(const TGridSegment& s, const TPointRef& event) {
    if (s.dy == 0)
        return event.IsGrid() ? TRational(event.Grid().x, 1)
                              : TRational(event.Exact().X, event.Exact().W);
    if (s.dx == 0)
        return TRational(s.x0, 1);
    if (event.IsGrid()) {
        const int32_t py = event.Grid().y;
        if (py == s.y0)
            return TRational(s.x0, 1);
        if (int64_t(py) == int64_t(s.y0) + s.dy)
            return TRational(int64_t(s.x0) + s.dx, 1);
        return TRational(int64_t(s.x0) * s.dy + int64_t(s.dx) * (int64_t(py) - s.y0), s.dy);
    }
    const TExactPoint& p = event.Exact();
    const TBigInt y0w = TBigInt(s.y0) * p.W;
    if (p.Y == y0w)
        return TRational(s.x0, 1);
    return TRational(TBigInt(s.x0) * p.W * s.dy + TBigInt(s.dx) * (p.Y - y0w), p.W * s.dy);
}

bool IsParallel(const TGridSegment& a, const TGridSegment& b) {
    return int64_t(a.dx) * b.dy - int64_t(a.dy) * b.dx == 0;
}

bool IsOnSegment(const TGridSegment& s, const TExactPoint& r) {
    if (SideOfSegment(s, r) != 0)
        return false;
    const TBigInt rx = r.X - TBigInt(s.x0) * r.W;
    const TBigInt ry = r.Y - TBigInt(s.y0) * r.W;
    if (s.dx == 0 && s.dy == 0)
        return rx.is_zero() && ry.is_zero();
    const TRational t = s.dy != 0 ? TRational(ry, r.W * s.dy) : TRational(rx, r.W * s.dx);
    return InUnitInterval(t);
}

bool IsOnSegment(const TExactSegment& s, const TExactPoint& r) {
    if (SideOfSegment(s, r) != 0)
        return false;
    const TRational dx = GMSweepPointDifference(XOf(s.end), XOf(s.start));
    const TRational dy = GMSweepPointDifference(YOf(s.end), YOf(s.start));
    if (IsZero(dx) && IsZero(dy))
        return CompareXThenY(r, s.start) == 0;
    const TRational t = !IsZero(dy) ? Quotient(GMSweepPointDifference(YOf(r), YOf(s.start)), dy)
                                    : Quotient(GMSweepPointDifference(XOf(r), XOf(s.start)), dx);
    return InUnitInterval(t);
}

TExactPoint PointAtParameter(const TGridSegment& s, const TRational& t) {
    const TBigInt& n = t.numerator;
    const TBigInt& d = t.denominator;
    return TExactPoint(d * s.x0 + n * s.dx, d * s.y0 + n * s.dy, d);
}

TExactPoint PointAtParameter(const TExactSegment& s, const TRational& t) {
    if (t.numerator.is_zero())
        return s.start;
    if (t.numerator == t.denominator)
        return s.end;
    const TRational x0 = XOf(s.start);
    const TRational y0 = YOf(s.start);
    TExactPoint p;
    p.SetFromRationals(Sum(x0, Product(t, GMSweepPointDifference(XOf(s.end), x0))),
                       Sum(y0, Product(t, GMSweepPointDifference(YOf(s.end), y0))));
    return p;
}

TRational ProjectionParameter(const TGridSegment& s, const TGridPoint& r) {
    const int64_t rx = int64_t(r.x) - s.x0;
    const int64_t ry = int64_t(r.y) - s.y0;
    if (s.dx != 0 && s.dy != 0)
        return TRational(TBigInt(s.dx * rx) + TBigInt(s.dy * ry),
                         TBigInt(int64_t(s.dx) * s.dx) + TBigInt(int64_t(s.dy) * s.dy));
    if (s.dx != 0)
        return TRational(rx, s.dx);
    if (s.dy != 0)
        return TRational(ry, s.dy);
    return TRational(0, 1);
}

TRational ProjectionParameter(const TGridSegment& s, const TExactPoint& r) {
    const TBigInt rx = r.X - TBigInt(s.x0) * r.W;
    const TBigInt ry = r.Y - TBigInt(s.y0) * r.W;
    if (s.dx != 0 && s.dy != 0)
        return TRational(rx * s.dx + ry * s.dy,
                         r.W * (TBigInt(int64_t(s.dx) * s.dx) + TBigInt(int64_t(s.dy) * s.dy)));
    if (s.dx != 0)
        return TRational(rx, r.W * s.dx);
    if (s.dy != 0)
        return TRational(ry, r.W * s.dy);
    return TRational(0, 1);
}

TRational ProjectionParameter(const TExactSegment& s, const TExactPoint& r) {
    const TRational dx = GMSweepPointDifference(XOf(s.end), XOf(s.start));
    const TRational dy = GMSweepPointDifference(YOf(s.end), YOf(s.start));
    const TRational rx = GMSweepPointDifference(XOf(r), XOf(s.start));
    const TRational ry = GMSweepPointDifference(YOf(r), YOf(s.start));
    if (!IsZero(dx) && !IsZero(dy))
        return Quotient(Sum(Product(dx, rx), Product(dy, ry)),
                        Sum(Product(dx, dx), Product(dy, dy)));
    if (!IsZero(dx))
        return Quotient(rx, dx);
    if (!IsZero(dy))
        return Quotient(ry, dy);
    return TRational(0, 1);
}

namespace {

bool sIntegerSteps = true;

// v as a 64-bit integer where |v| < 2^30.
bool GMSweepPointSmallInteger(const TBigInt& v, int64_t& out) {
    static const TBigInt kBelow(-(int64_t(1) << 30)), kAbove(int64_t(1) << 30);
    if (!(v > kBelow && v < kAbove))
        return false;
    out = v.convert_to<int64_t>();
    return true;
}

// The coordinates of p where its denominator is 1 and both lie within the bounds above.
bool GMSweepPointSmallGrid(const TExactPoint& p, int64_t& x, int64_t& y) {
    return p.W == 1 && GMSweepPointSmallInteger(p.X, x) && GMSweepPointSmallInteger(p.Y, y);
}

} // namespace

void TSegmentProjection::SetIntegerSteps(bool on) {
    sIntegerSteps = on;
}

TSegmentProjection::TSegmentProjection(const TExactSegment& s) {
    int64_t x1 = 0, y1 = 0;
    if (sIntegerSteps && GMSweepPointSmallGrid(s.start, IntX0_, IntY0_) &&
        GMSweepPointSmallGrid(s.end, x1, y1)) {
        // Differences below 2^31 in magnitude, squares below 2^62 each.
        Integer_ = true;
        IntDx_ = x1 - IntX0_;
        IntDy_ = y1 - IntY0_;
        IntLength2_ = IntDx_ * IntDx_ + IntDy_ * IntDy_;
        return;
    }
    X0_ = XOf(s.start);
    Y0_ = YOf(s.start);
    Dx_ = GMSweepPointDifference(XOf(s.end), X0_);
    Dy_ = GMSweepPointDifference(YOf(s.end), Y0_);
    if (!IsZero(Dx_) && !IsZero(Dy_))
        Length2_ = Sum(Product(Dx_, Dx_), Product(Dy_, Dy_));
}

TRational TSegmentProjection::Of(const TExactPoint& r) const {
    if (Integer_)
        return OfIntegerStep(r);
    const TRational rx = GMSweepPointDifference(XOf(r), X0_);
    const TRational ry = GMSweepPointDifference(YOf(r), Y0_);
    if (!IsZero(Dx_) && !IsZero(Dy_))
        return Quotient(Sum(Product(Dx_, rx), Product(Dy_, ry)), Length2_);
    if (!IsZero(Dx_))
        return Quotient(rx, Dx_);
    if (!IsZero(Dy_))
        return Quotient(ry, Dy_);
    return TRational(0, 1);
}

TRational TSegmentProjection::OfIntegerStep(const TExactPoint& r) const {
    // The general arithmetic over a start and differences of denominator 1: the point's
    // differences are (X - x0 W) / W and (Y - y0 W) / W (for W = 1 the shortcut of equal
    // denominators, of the same values), their products with the differences keep W, their sum
    // keeps it as one denominator, and the quotient by the squared length (over 1) is
    // (sum * 1) / (W * length^2); the quotients by one difference likewise.
    if (IntDx_ == 0 && IntDy_ == 0)
        return TRational(0, 1);
    int64_t x = 0, y = 0;
    if (GMSweepPointSmallGrid(r, x, y)) {
        // Differences below 2^31, products below 2^62, their sum below 2^63.
        const int64_t rx = x - IntX0_, ry = y - IntY0_;
        if (IntDx_ != 0 && IntDy_ != 0)
            return TRational(TBigInt(IntDx_ * rx + IntDy_ * ry), TBigInt(IntLength2_));
        if (IntDx_ != 0)
            return TRational(TBigInt(rx), TBigInt(IntDx_));
        return TRational(TBigInt(ry), TBigInt(IntDy_));
    }
    if (IntDx_ != 0 && IntDy_ != 0)
        return TRational((r.X - r.W * IntX0_) * IntDx_ + (r.Y - r.W * IntY0_) * IntDy_,
                         r.W * IntLength2_);
    if (IntDx_ != 0)
        return TRational(r.X - r.W * IntX0_, r.W * IntDx_);
    return TRational(r.Y - r.W * IntY0_, r.W * IntDy_);
}

TExactPoint TSegmentProjection::PointAt(const TExactSegment& s, const TRational& t) const {
    // The general arithmetic over a start and differences of denominator 1: x0 + t dx is
    // (x0 d + n dx) / d (for d = 1 the shortcut of equal denominators, of the same value), and
    // the two coordinates share d, which the point takes as its own.
    if (!Integer_ || t.numerator.is_zero() || t.numerator == t.denominator)
        return PointAtParameter(s, t);
    const TBigInt& n = t.numerator;
    const TBigInt& d = t.denominator;
    return TExactPoint(d * IntX0_ + n * IntDx_, d * IntY0_ + n * IntDy_, d);
}

int32_t RayCrossingParameter(const TGridSegment& a, const TGridSegment& b, TRational& t) {
    const int64_t m = int64_t(a.dx) * b.dy - int64_t(a.dy) * b.dx;
    const int64_t wx = int64_t(b.x0) - a.x0;
    const int64_t wy = int64_t(b.y0) - a.y0;
    const int64_t l = wx * b.dy - wy * b.dx;
    if (m == 0)
        return l == 0 ? -1 : 0;
    const int64_t h = wx * a.dy - wy * a.dx;
    const bool crosses = m > 0 ? (l >= 0 && l <= m && h > 0) : (l <= 0 && l >= m && h < 0);
    if (!crosses)
        return 0;
    t = TRational(l, m);
    return 1;
}

int32_t RayCrossingParameter(const TExactSegment& a, const TGridSegment& b, TRational& t) {
    const TRational ax0 = XOf(a.start);
    const TRational ay0 = YOf(a.start);
    return RayCrossingRational(ax0, ay0, GMSweepPointDifference(XOf(a.end), ax0),
                               GMSweepPointDifference(YOf(a.end), ay0), TRational(b.x0, 1),
                               TRational(b.y0, 1), TRational(b.dx, 1), TRational(b.dy, 1), t);
}

int32_t RayCrossingParameter(const TExactSegment& a, const TExactSegment& b, TRational& t) {
    const TRational ax0 = XOf(a.start);
    const TRational ay0 = YOf(a.start);
    const TRational bx0 = XOf(b.start);
    const TRational by0 = YOf(b.start);
    return RayCrossingRational(ax0, ay0, GMSweepPointDifference(XOf(a.end), ax0),
                               GMSweepPointDifference(YOf(a.end), ay0), bx0, by0,
                               GMSweepPointDifference(XOf(b.end), bx0),
                               GMSweepPointDifference(YOf(b.end), by0), t);
}

namespace {

// The point at l / g along a.
void SetCrossing(const TGridSegment& a, int64_t g, int64_t l, TExactPoint& point) {
    point.Set(TBigInt(a.x0) * g + TBigInt(a.dx) * l, TBigInt(a.y0) * g + TBigInt(a.dy) * l,
              TBigInt(g));
}

} // namespace

bool CrossingPoint(const TGridSegment& a, const TGridSegment& b, TExactPoint* point) {
    CountPredicate(TPredicateCounts::kCrossing, true);
    if (GreatestX(a) < LeastX(b))
        return false;
    const int64_t g = int64_t(a.dx) * b.dy - int64_t(a.dy) * b.dx;
    if (g <= 0)
        return false;
    const int64_t wx = int64_t(b.x0) - a.x0;
    const int64_t wy = int64_t(b.y0) - a.y0;
    const int64_t l = wx * b.dy - wy * b.dx;
    const int64_t k = wx * a.dy - wy * a.dx;
    if (l < 0 || l > g || k < 0 || k > g)
        return false;
    if (point != nullptr)
        SetCrossing(a, g, l, *point);
    return true;
}

void CrossingPointOf(const TGridSegment& a, const TGridSegment& b, TExactPoint& point) {
    const int64_t g = int64_t(a.dx) * b.dy - int64_t(a.dy) * b.dx;
    const int64_t wx = int64_t(b.x0) - a.x0;
    const int64_t wy = int64_t(b.y0) - a.y0;
    SetCrossing(a, g, wx * b.dy - wy * b.dx, point);
}

namespace {

// Whether x < y for certain, from approximations within a relative error e = 3u + 2^-62 of the
// exact values (u = 2^-53): the exact difference is at least the rounded one divided by 1 + u,
// less e(|x| + |y|)(1 + 2e); a rounded difference beyond 2^-50 (|x| + |y|) = 8u(|x| + |y|) (the
// sum itself rounded by at most 1 + u) therefore leaves it positive. Applied to the greatest and
// least approximations of two ranges it stays sound: an end whose approximation lies further out
// is off by a multiple of e of its magnitude, less than its distance from the range's edge.
bool SurelyBelow(double x, double y) {
    return y - x > std::ldexp(std::fabs(x) + std::fabs(y), -50);
}

// Whether the segments are plainly apart: one's x or y range ends before the other's begins,
// or both ends of one lie strictly on one side of the other's line, by more than the doubles'
// rounding can account for. False when that cannot be told.
bool SurelyApart(const TExactSegment& a, const TExactSegment& b) {
    const TApproximatePoint p = Approximate(TPointRef(a.start)), q = Approximate(TPointRef(a.end));
    const TApproximatePoint r = Approximate(TPointRef(b.start)), t = Approximate(TPointRef(b.end));
    if (!p.Valid || !q.Valid || !r.Valid || !t.Valid)
        return false;
    if (SurelyBelow(std::max(p.x, q.x), std::min(r.x, t.x)) ||
        SurelyBelow(std::max(r.x, t.x), std::min(p.x, q.x)) ||
        SurelyBelow(std::max(p.y, q.y), std::min(r.y, t.y)) ||
        SurelyBelow(std::max(r.y, t.y), std::min(p.y, q.y)))
        return true;
    const auto sameSide = [](int32_t s1, int32_t s2) {
        return s1 != kFilterUndecided && s1 != 0 && s1 == s2;
    };
    if (sameSide(FilteredCrossSign(p, r, t, r), FilteredCrossSign(q, r, t, r)))
        return true;
    // A b of zero length within a's box is answered as collinear by the exact evaluation, wherever
    // it lies: only a b of two distinct ends may be told apart by the sides of a's line.
    const auto distinct = [](double u, double v) {
        return std::fabs(u - v) > std::ldexp(std::fabs(u) + std::fabs(v), -50);
    };
    if (!distinct(r.x, t.x) && !distinct(r.y, t.y) && CompareXThenY(b.start, b.end) == 0)
        return false;
    return sameSide(FilteredCrossSign(r, p, q, p), FilteredCrossSign(t, p, q, p));
}

} // namespace

int32_t IntersectSegments(const TExactSegment& a, const TExactSegment& b, TExactPoint& point) {
    // Segments without a common point meet nowhere: most pairs are told apart by doubles.
    if (SurelyApart(a, b))
        return 0;
    const TRational pax = XOf(a.start), pay = YOf(a.start), qax = XOf(a.end), qay = YOf(a.end);
    const TRational pbx = XOf(b.start), pby = YOf(b.start), qbx = XOf(b.end), qby = YOf(b.end);
    const TRational aMinX = Min(pax, qax), aMaxX = Max(pax, qax);
    const TRational aMinY = Min(pay, qay), aMaxY = Max(pay, qay);
    const TRational bMinX = Min(pbx, qbx), bMaxX = Max(pbx, qbx);
    const TRational bMinY = Min(pby, qby), bMaxY = Max(pby, qby);
    if (CompareRationals(aMaxX, bMinX) < 0 || CompareRationals(bMaxX, aMinX) < 0 ||
        CompareRationals(aMaxY, bMinY) < 0 || CompareRationals(bMaxY, aMinY) < 0)
        return 0;
    const TRational adx = GMSweepPointDifference(qax, pax), ady = GMSweepPointDifference(qay, pay);
    const TRational bdx = GMSweepPointDifference(qbx, pbx), bdy = GMSweepPointDifference(qby, pby);
    const TRational wx = GMSweepPointDifference(pbx, pax), wy = GMSweepPointDifference(pby, pay);
    const TRational d = Cross(adx, ady, bdx, bdy);
    const TRational e = Cross(wx, wy, bdx, bdy);
    if (!IsZero(d)) {
        const TRational u = Cross(wx, wy, adx, ady);
        const TRational ta = Quotient(e, d);
        if (!InUnitInterval(ta) || !InUnitInterval(Quotient(u, d)))
            return 0;
        point.SetFromRationals(Sum(pax, Product(ta, adx)), Sum(pay, Product(ta, ady)));
        return 1;
    }
    if (!IsZero(e))
        return 0;
    const bool aThenBx = CompareRationals(aMaxX, bMinX) == 0;
    const bool bThenAx = CompareRationals(bMaxX, aMinX) == 0;
    const bool aThenBy = CompareRationals(aMaxY, bMinY) == 0;
    const bool bThenAy = CompareRationals(bMaxY, aMinY) == 0;
    if (aThenBx && aThenBy)
        point.SetFromRationals(aMaxX, aMaxY);
    else if (aThenBx && bThenAy)
        point.SetFromRationals(aMaxX, bMaxY);
    else if (bThenAx && aThenBy)
        point.SetFromRationals(bMaxX, aMaxY);
    else if (bThenAx && bThenAy)
        point.SetFromRationals(bMaxX, bMaxY);
    else
        return -1;
    return 1;
}

} // namespace GeoMapper
