/*
 * Decides orders, sides and turns among integer grid points and points held as big-integer
 * fractions X/W, Y/W over a shared W. Comparisons of coordinates try machine words first, while
 * cross products of fractional points try doubles with an error bound; what these cannot settle is
 * computed again in big integers. W may be negative, so each big-integer sign is corrected by the
 * signs of the denominators it was scaled with. TPointRef lets one function take either kind of
 * point and pick the cheaper path. The last functions subtract, reduce and round such points.
 */
#include "graphics/geometry/GMExactPoint.h"

#include "graphics/geometry/GMPredicateCounts.h"

#include <algorithm>
#include <cmath>

namespace GeoMapper {

namespace {

int32_t Sign64(int64_t v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

int32_t SignBig(const TBigInt& v) {
    return v.sign();
}

int32_t Compare32(int32_t a, int32_t b) {
    return a > b ? 1 : (a < b ? -1 : 0);
}

// sign(num - v * w), corrected for a negative w: the sign of num/w - v. Crossing points keep their
// coordinates within 128 bits, so machine words decide almost every comparison.
int32_t CompareCoordinate(const TBigInt& num, const TBigInt& w, int32_t v) {
    int32_t s;
    // Cheapest test first; the flag given to CountPredicate tells whether the comparison was
    // settled without big integers.
    if (CompareQuotientWithIntInOneWord(num, w, v, s)) {
        CountPredicate(TPredicateCounts::kCoordinate, true);
        return s;
    }
    if (CompareQuotientsInWords(num, w, TBigInt(v), TBigInt(1), s)) {
        CountPredicate(TPredicateCounts::kCoordinate, true);
        return s;
    }
    CountPredicate(TPredicateCounts::kCoordinate, false);
    // For 7/-2 against -3: 7 - (-3)(-2) = 1, and the negative w turns it into -1, as -3.5 lies
    // below -3.
    s = SignBig(num - TBigInt(v) * w);
    return w.sign() < 0 ? -s : s;
}

int32_t CompareCoordinates(const TBigInt& n1, const TBigInt& w1, const TBigInt& n2,
                           const TBigInt& w2) {
    int32_t s;
    if (CompareQuotientsInWords(n1, w1, n2, w2, s)) {
        CountPredicate(TPredicateCounts::kCoordinate, true);
        return s;
    }
    CountPredicate(TPredicateCounts::kCoordinate, false);
    // The difference of the quotients is this value over w1 * w2, so the sign flips when just one
    // denominator is negative. For 1/2 against 1/-3: -3 - 2 = -5, flipped to 1.
    s = SignBig(n1 * w2 - n2 * w1);
    return (w1.sign() < 0) != (w2.sign() < 0) ? -s : s;
}

// A difference of two vertices as a scaled vector with the sign of its scale.
struct TScaledVector {
    TBigInt x;
    TBigInt y;
    // A sign computed from x and y has to be multiplied by this; the size of the scale is dropped,
    // so the vector gives directions and signs but not lengths.
    int32_t factor = 1;
};

// Makes a - b without dividing, by multiplying through with the denominators present. With a = (4,
// 2) over -2, which is (-2, -1), and the grid point b = (1, 1), it gives x = 6, y = 4 and factor
// -1: the true difference (-3, -2), doubled and reversed.
TScaledVector Difference(const TPointRef& a, const TPointRef& b) {
    TScaledVector v;
    if (a.IsGrid() && b.IsGrid()) {
        // Widened before subtracting, so the difference of two 32-bit coordinates cannot overflow.
        v.x = TBigInt(int64_t(a.Grid().x) - b.Grid().x);
        v.y = TBigInt(int64_t(a.Grid().y) - b.Grid().y);
    } else if (a.IsGrid()) {
        const TExactPoint& e = b.Exact();
        v.x = TBigInt(a.Grid().x) * e.W - e.X;
        v.y = TBigInt(a.Grid().y) * e.W - e.Y;
        v.factor = e.W.sign();
    } else if (b.IsGrid()) {
        const TExactPoint& e = a.Exact();
        v.x = e.X - TBigInt(b.Grid().x) * e.W;
        v.y = e.Y - TBigInt(b.Grid().y) * e.W;
        v.factor = e.W.sign();
    } else {
        const TExactPoint& p = a.Exact();
        const TExactPoint& q = b.Exact();
        v.x = p.X * q.W - q.X * p.W;
        v.y = p.Y * q.W - q.Y * p.W;
        // The scale is the product of both denominators, so two negative ones cancel.
        v.factor = p.W.sign() * q.W.sign();
    }
    return v;
}

} // namespace

// Neither fraction needs to be reduced or to have a positive denominator: 1/2 and -2/-4 compare
// equal.
int32_t CompareRationals(const TRational& a, const TRational& b) {
    return CompareCoordinates(a.numerator, a.denominator, b.numerator, b.denominator);
}

int32_t SignOf(const TRational& r) {
    return r.numerator.sign() * r.denominator.sign();
}

void TExactPoint::Set(const TBigInt& x, const TBigInt& y, const TBigInt& w) {
    X = x;
    Y = y;
    W = w;
}

void TExactPoint::SetFromRationals(const TRational& x, const TRational& y) {
    // A shared denominator is kept as it is, which saves three products and keeps the numbers
    // short.
    if (x.denominator == y.denominator) {
        X = x.numerator;
        Y = y.numerator;
        W = x.denominator;
        return;
    }
    // Brings both coordinates over one denominator without reducing: 1/2 and 1/4 become X = 4, Y =
    // 2, W = 8. ReduceExactPoint can shorten the result.
    TBigInt nx = x.numerator * y.denominator;
    TBigInt ny = y.numerator * x.denominator;
    TBigInt w = x.denominator * y.denominator;
    X = std::move(nx);
    Y = std::move(ny);
    W = std::move(w);
}

int32_t CompareX(const TExactPoint& a, int32_t v) {
    return CompareCoordinate(a.X, a.W, v);
}
int32_t CompareX(int32_t v, const TExactPoint& a) {
    return -CompareX(a, v);
}
int32_t CompareX(const TExactPoint& a, const TExactPoint& b) {
    return CompareCoordinates(a.X, a.W, b.X, b.W);
}
int32_t CompareY(const TExactPoint& a, int32_t v) {
    return CompareCoordinate(a.Y, a.W, v);
}
int32_t CompareY(int32_t v, const TExactPoint& a) {
    return -CompareY(a, v);
}
int32_t CompareY(const TExactPoint& a, const TExactPoint& b) {
    return CompareCoordinates(a.Y, a.W, b.Y, b.W);
}

int32_t CompareX(const TPointRef& a, int32_t v) {
    return a.IsGrid() ? Compare32(a.Grid().x, v) : CompareX(a.Exact(), v);
}
int32_t CompareY(const TPointRef& a, int32_t v) {
    return a.IsGrid() ? Compare32(a.Grid().y, v) : CompareY(a.Exact(), v);
}
int32_t CompareX(const TPointRef& a, const TPointRef& b) {
    // Testing b first also covers two grid points, so past this test a grid a is known to face an
    // exact b.
    if (b.IsGrid())
        return CompareX(a, b.Grid().x);
    if (a.IsGrid())
        return CompareX(a.Grid().x, b.Exact());
    return CompareX(a.Exact(), b.Exact());
}
int32_t CompareY(const TPointRef& a, const TPointRef& b) {
    if (b.IsGrid())
        return CompareY(a, b.Grid().y);
    if (a.IsGrid())
        return CompareY(a.Grid().y, b.Exact());
    return CompareY(a.Exact(), b.Exact());
}

// Orders by y and breaks ties by x, so 0 means that the two points coincide, even if one is a grid
// point and the other a fraction with another W. The overloads below wrap their arguments and end
// up here.
int32_t CompareSweepOrder(const TPointRef& a, const TPointRef& b) {
    int32_t c = CompareY(a, b);
    return c != 0 ? c : CompareX(a, b);
}
int32_t CompareSweepOrder(const TExactPoint& a, const TExactPoint& b) {
    return CompareSweepOrder(TPointRef(a), TPointRef(b));
}
int32_t CompareSweepOrder(const TExactPoint& a, const TGridPoint& b) {
    return CompareSweepOrder(TPointRef(a), TPointRef(b));
}
int32_t CompareSweepOrder(const TGridPoint& a, const TExactPoint& b) {
    return CompareSweepOrder(TPointRef(a), TPointRef(b));
}
// The order with the axes exchanged: x decides and y breaks ties. It is not interchangeable with
// CompareSweepOrder: (0, 5) comes before (1, 0) here and after it there.
int32_t CompareXThenY(const TExactPoint& a, const TExactPoint& b) {
    int32_t c = CompareX(a, b);
    return c != 0 ? c : CompareY(a, b);
}

namespace {

TApproximatePoint ExactPointSegmentStart(const TGridSegment& s) {
    return TApproximatePoint{double(s.x0), double(s.y0), true, true};
}

// Both sums are of integers below 2^32: exact in doubles.
TApproximatePoint ExactPointSegmentEnd(const TGridSegment& s) {
    return TApproximatePoint{double(s.x0) + double(s.dx), double(s.y0) + double(s.dy), true, true};
}

int32_t ExactPointSideOfGrid(const TGridSegment& s, const TExactPoint& r) {
    // The cross product (r - s0) x (dx, dy) scaled by r.W once, so a negative W flips it. For the
    // segment from (0, 0) along (2, 0) and r = (1, 1) over -1: 1 * 0 - 1 * 2 = -2, and the flip
    // gives 1, the side of (-1, -1).
    const int32_t sign =
        SignBig((r.X - TBigInt(s.x0) * r.W) * s.dy - (r.Y - TBigInt(s.y0) * r.W) * s.dx);
    return r.W.sign() < 0 ? -sign : sign;
}

int32_t ExactPointSideOfExactGrid(const TExactSegment& s, const TGridPoint& r) {
    const TExactPoint& p = s.start;
    const TExactPoint& q = s.end;
    // The first factor carries the scale p.W and the second p.W * q.W. The square of p.W cannot
    // change the sign, which leaves q.W alone to correct for.
    const TBigInt a = (TBigInt(r.x) * p.W - p.X) * (q.Y * p.W - p.Y * q.W);
    const TBigInt b = (TBigInt(r.y) * p.W - p.Y) * (q.X * p.W - p.X * q.W);
    const int32_t sign = SignBig(a - b);
    return q.W.sign() < 0 ? -sign : sign;
}

int32_t ExactPointSideOfExact(const TExactSegment& s, const TExactPoint& r) {
    const TExactPoint& p = s.start;
    const TExactPoint& q = s.end;
    // The scale is p.W squared times q.W and r.W, hence one flip for each of the last two when
    // negative and none for p.W.
    const TBigInt a = (r.X * p.W - p.X * r.W) * (q.Y * p.W - p.Y * q.W);
    const TBigInt b = (r.Y * p.W - p.Y * r.W) * (q.X * p.W - p.X * q.W);
    int32_t sign = SignBig(a - b);
    if (q.W.sign() < 0)
        sign = -sign;
    if (r.W.sign() < 0)
        sign = -sign;
    return sign;
}

} // namespace

// A grid point converts without error and is marked exact, which keeps it out of the error bound.
// A fraction is valid only if both of its quotients can be approximated. An empty reference is
// returned as default-constructed.
TApproximatePoint Approximate(const TPointRef& p) {
    TApproximatePoint a;
    if (p.IsGrid()) {
        a.x = double(p.Grid().x);
        a.y = double(p.Grid().y);
        a.Valid = a.Exact = true;
    } else if (!p.IsEmpty()) {
        const TExactPoint& e = p.Exact();
        a.Valid = ApproximateQuotient(e.X, e.W, a.x) && ApproximateQuotient(e.Y, e.W, a.y);
    }
    return a;
}

// The error bound. Let u = 2^-53 and e = 3u + 2^-62 the relative error of an approximation (u for
// correctly rounded ones, 0 for exact ones), e' = e / (1 - e), and m the greatest magnitude among
// the inexact operands. A rounded difference D of two approximations is off the exact one by at
// most h + u'|D| with h = 2e'm <= 2^-50 m and u' = u / (1 - u). A rounded product P = fl(D1 D2)
// is then off the exact product by at most h(|D1| + |D2|)(1 + u') + 3.01u|P| + h^2, and the
// rounded difference of two products by the sum of both plus u(|P| + |Q|): in all at most
// 1.001h(|D1| + |D2| + |D3| + |D4|) + 4.02u(|P| + |Q|) + 2h^2, where 2e' <= 6.01u. The bound
// below is twice that (2^-50 > 4.02u), which also covers the few roundings of its own
// evaluation, plus 2^-1000 for products that underflow (each then off by at most 2^-1074).
// Magnitudes up to 2^500 keep every product finite.
namespace {

// d1 d2 - d3 d4 (cross) or d1 d2 + d3 d4 (dot) of the differences of a - b and c - d, with the
// bound derived above; the sum rounds like the difference, so one bound serves both.
bool ExactPointCombine(const TApproximatePoint& a, const TApproximatePoint& b,
                       const TApproximatePoint& c, const TApproximatePoint& d, bool dot,
                       double& value, double& bound) {
    // A failure here or at the magnitude limit leaves value and bound unwritten, so callers must
    // test the result before reading them.
    if (!a.Valid || !b.Valid || !c.Valid || !d.Valid)
        return false;
    const auto magnitude = [](const TApproximatePoint& p) {
        return std::max(std::fabs(p.x), std::fabs(p.y));
    };
    const double ma = magnitude(a), mb = magnitude(b), mc = magnitude(c), md = magnitude(d);
    if (!(std::max({ma, mb, mc, md}) <= 0x1p500))
        return false;
    // Exact operands count as 0. With four grid points m and h vanish, and what remains of the
    // bound covers the rounding of the products: for p = 12 and q = 8 it is about 3.6e-14 against
    // a value of 4.
    const double m =
        std::max({a.Exact ? 0.0 : ma, b.Exact ? 0.0 : mb, c.Exact ? 0.0 : mc, d.Exact ? 0.0 : md});
    const double d1 = a.x - b.x, d3 = a.y - b.y;
    // A cross product pairs x with y, a dot product like with like; d1 and d3 serve both.
    const double d2 = dot ? c.x - d.x : c.y - d.y, d4 = dot ? c.y - d.y : c.x - d.x;
    const double p = d1 * d2, q = d3 * d4;
    value = dot ? p + q : p - q;
    const double h = 0x1p-50 * m;
    bound = 2 * (h * (std::fabs(d1) + std::fabs(d2) + std::fabs(d3) + std::fabs(d4)) +
                 0x1p-50 * (std::fabs(p) + std::fabs(q)) + 2 * h * h) +
            0x1p-1000;
    return true;
}

// Gives a sign only when the value lies beyond the bound, where the error cannot have changed it.
// The bound is at least 2^-1000, so a computed 0 is undecided: that a cross product truly vanishes
// has to come from exact arithmetic.
int32_t ExactPointSignWithin(double value, double bound) {
    if (value > bound)
        return 1;
    if (value < -bound)
        return -1;
    return kFilterUndecided;
}

} // namespace

bool ApproximateCross(const TApproximatePoint& a, const TApproximatePoint& b,
                      const TApproximatePoint& c, const TApproximatePoint& d, double& value,
                      double& bound) {
    return ExactPointCombine(a, b, c, d, false, value, bound);
}

bool ApproximateDot(const TApproximatePoint& a, const TApproximatePoint& b,
                    const TApproximatePoint& c, const TApproximatePoint& d, double& value,
                    double& bound) {
    return ExactPointCombine(a, b, c, d, true, value, bound);
}

// The sign of (a - b) x (c - d), or kFilterUndecided when an operand is unusable or the value too
// close to zero. The latter is no sign: it must be tested for before the result is used as one.
int32_t FilteredCrossSign(const TApproximatePoint& a, const TApproximatePoint& b,
                          const TApproximatePoint& c, const TApproximatePoint& d) {
    double value, bound;
    return ExactPointCombine(a, b, c, d, false, value, bound) ? ExactPointSignWithin(value, bound)
                                                              : kFilterUndecided;
}

int32_t FilteredDotSign(const TApproximatePoint& a, const TApproximatePoint& b,
                        const TApproximatePoint& c, const TApproximatePoint& d) {
    double value, bound;
    return ExactPointCombine(a, b, c, d, true, value, bound) ? ExactPointSignWithin(value, bound)
                                                             : kFilterUndecided;
}

// The sign of (p2 - p4) x (p3 - p1), by one of three routes that agree: 64-bit integers when the
// four are grid points, then the filter, then big integers. The routes must keep the same operand
// order, or the sign would depend on which of them answered.
int32_t CrossSign(const TPointRef& p1, const TPointRef& p2, const TPointRef& p3,
                  const TPointRef& p4) {
    if (p1.IsGrid() && p2.IsGrid() && p3.IsGrid() && p4.IsGrid()) {
        // Grid coordinates stay within +-(2^29 - 2): differences fit 32 bits, products 64 bits.
        const int32_t ux = p3.Grid().x - p1.Grid().x;
        const int32_t uy = p3.Grid().y - p1.Grid().y;
        const int32_t vx = p2.Grid().x - p4.Grid().x;
        const int32_t vy = p2.Grid().y - p4.Grid().y;
        const int64_t j = int64_t(uy) * vx;
        const int64_t k = int64_t(vy) * ux;
        CountPredicate(TPredicateCounts::kOrientation, true);
        return j > k ? 1 : (j < k ? -1 : 0);
    }
    const int32_t filtered =
        FilteredCrossSign(Approximate(p2), Approximate(p4), Approximate(p3), Approximate(p1));
    if (filtered != kFilterUndecided) {
        CountPredicate(TPredicateCounts::kOrientation, true);
        return filtered;
    }
    CountPredicate(TPredicateCounts::kOrientation, false);
    const TScaledVector v = Difference(p2, p4);
    const TScaledVector u = Difference(p3, p1);
    // The two factors restore the signs lost by scaling v and u.
    return SignBig(v.x * u.y - v.y * u.x) * v.factor * u.factor;
}

// Works out to (b - a) x (c - b): 1 for a left turn with y pointing up, -1 for a right turn, 0
// when the points are collinear. For (0, 0), (1, 0), (1, 1) it is 1.
int32_t Orientation(const TPointRef& a, const TPointRef& b, const TPointRef& c) {
    return CrossSign(a, b, b, c);
}

// The sign of (r - s0) x (dx, dy). For a segment from (0, 0) along (0, 4) and r = (3, 1) it is 3 *
// 4 - 1 * 0 = 12, so 1. Zero means on the line through the segment, possibly beyond its ends.
int32_t SideOfSegment(const TGridSegment& s, const TGridPoint& r) {
    const int32_t rx = r.x - s.x0;
    const int32_t ry = r.y - s.y0;
    return Sign64(int64_t(rx) * s.dy - int64_t(ry) * s.dx);
}

int32_t SideOfSegment(const TGridSegment& s, const TExactPoint& r) {
    return SideOfSegment(s, TPointRef(r), Approximate(TPointRef(r)));
}

// Takes the approximation of r from the caller, so that a point tested against several segments is
// approximated once. ar must belong to r, since a decided filter answers from it alone; it is not
// read when r is a grid point.
int32_t SideOfSegment(const TGridSegment& s, const TPointRef& r, const TApproximatePoint& ar) {
    if (r.IsGrid())
        return SideOfSegment(s, r.Grid());
    // sign((r - s0) x (s1 - s0)) is the side.
    const TApproximatePoint s0 = ExactPointSegmentStart(s);
    const int32_t filtered = FilteredCrossSign(ar, s0, ExactPointSegmentEnd(s), s0);
    if (filtered != kFilterUndecided)
        return filtered;
    return ExactPointSideOfGrid(s, r.Exact());
}

// p and q must be the approximations of s.start and s.end, as the filter sees only them while the
// fallback reads s itself.
int32_t SideOfSegment(const TExactSegment& s, const TApproximatePoint& p,
                      const TApproximatePoint& q, const TPointRef& r, const TApproximatePoint& ar) {
    // sign((r - p) x (q - p)) is the side.
    const int32_t filtered = FilteredCrossSign(ar, p, q, p);
    if (filtered != kFilterUndecided)
        return filtered;
    return r.IsGrid() ? ExactPointSideOfExactGrid(s, r.Grid())
                      : ExactPointSideOfExact(s, r.Exact());
}

int32_t SideOfSegment(const TExactSegment& s, const TGridPoint& r) {
    const TPointRef ref(r);
    // Approximates both ends anew on each call; a caller with many points for one segment can keep
    // them and use the overload above.
    return SideOfSegment(s, Approximate(TPointRef(s.start)), Approximate(TPointRef(s.end)), ref,
                         Approximate(ref));
}

int32_t SideOfSegment(const TExactSegment& s, const TExactPoint& r) {
    const TPointRef ref(r);
    return SideOfSegment(s, Approximate(TPointRef(s.start)), Approximate(TPointRef(s.end)), ref,
                         Approximate(ref));
}

// The sign of the cross product of the directions, so vertical segments need no special case: (1,
// 0) against (0, 1) gives 1. Parallel directions give 0, opposite ones included.
int32_t CompareSlopes(const TGridSegment& a, const TGridSegment& b) {
    return Sign64(int64_t(a.dx) * b.dy - int64_t(a.dy) * b.dx);
}

// Tests whether the directions turn one way round, by checking each triple of the first, the
// previous and the current one. Fewer than three have no cyclic order and give false.
bool IsCyclicOrder(int32_t count, const TGridSegment* segments) {
    if (count < 3)
        return false;
    auto s = [](const TGridSegment& a, const TGridSegment& b) { return CompareSlopes(a, b); };
    const TGridSegment& first = segments[0];
    for (int32_t i = 2; i < count; ++i) {
        const TGridSegment& previous = segments[i - 1];
        const TGridSegment& current = segments[i];
        // In order, the three signs add up to 1 or more: (1, 0), (1, 1), (0, 1) give 1 + 1 - 1 =
        // 1, and the reverse order gives -1. Two equal directions in a triple make the sum 0, so
        // repeats fail.
        if (s(first, previous) + s(previous, current) + s(current, first) < 1)
            return false;
    }
    return true;
}

TGridPoint GridDifference(const TGridPoint& a, const TGridPoint& b) {
    return TGridPoint{a.x - b.x, a.y - b.y};
}

TExactPoint ExactDifference(const TExactPoint& p, const TExactPoint& q) {
    // With equal denominators the numerators subtract directly and W does not grow; otherwise W
    // becomes the product, left unreduced.
    if (p.W == q.W)
        return TExactPoint(p.X - q.X, p.Y - q.Y, p.W);
    return TExactPoint(p.X * q.W - q.X * p.W, p.Y * q.W - q.Y * p.W, p.W * q.W);
}

// Divides out the common factor of all three numbers, which leaves the point where it is: (6, 4,
// -2) becomes (3, 2, -1), W keeping its sign.
void ReduceExactPoint(TExactPoint& p) {
    const TBigInt g = boost::multiprecision::gcd(boost::multiprecision::gcd(p.X, p.Y), p.W);
    // The gcd is zero when the three numbers are, and dividing by it would fail.
    if (g == 1 || g.is_zero())
        return;
    p.X /= g;
    p.Y /= g;
    p.W /= g;
}

TGridPoint FloorToGrid(const TExactPoint& p) {
    return TGridPoint{FloorQuotientToInt32(p.X, p.W), FloorQuotientToInt32(p.Y, p.W)};
}

TGridPoint RoundToGrid(const TExactPoint& p) {
    // Over a denominator of 1 the coordinates are integers already and need no rounding.
    if (p.W == 1)
        return TGridPoint{ToInt32(p.X), ToInt32(p.Y)};
    // floor(X/W + 1/2) = floor((2X + W) / 2W)
    const TBigInt w2 = p.W * 2;
    // Halves go up, not away from zero: 5/2 gives floor(12 / 4) = 3, and -3/2 gives floor(-4 / 4)
    // = -1.
    return TGridPoint{ToInt32(FloorQuotient(p.X * 2 + p.W, w2)),
                      ToInt32(FloorQuotient(p.Y * 2 + p.W, w2))};
}

} // namespace GeoMapper
