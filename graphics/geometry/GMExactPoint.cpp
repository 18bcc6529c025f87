#include "graphics/geometry/GMExactPoint.h"

#include "graphics/geometry/GMPredicateCounts.h"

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
    if (CompareQuotientsInWords(num, w, TBigInt(v), TBigInt(1), s)) {
        CountPredicate(TPredicateCounts::kCoordinate, true);
        return s;
    }
    CountPredicate(TPredicateCounts::kCoordinate, false);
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
    s = SignBig(n1 * w2 - n2 * w1);
    return (w1.sign() < 0) != (w2.sign() < 0) ? -s : s;
}

// A difference of two vertices as a scaled vector with the sign of its scale.
struct TScaledVector {
    TBigInt x;
    TBigInt y;
    int32_t factor = 1;
};

TScaledVector Difference(const TPointRef& a, const TPointRef& b) {
    TScaledVector v;
    if (a.IsGrid() && b.IsGrid()) {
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
        v.factor = p.W.sign() * q.W.sign();
    }
    return v;
}

} // namespace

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
    if (x.denominator == y.denominator) {
        X = x.numerator;
        Y = y.numerator;
        W = x.denominator;
        return;
    }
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
int32_t CompareXThenY(const TExactPoint& a, const TExactPoint& b) {
    int32_t c = CompareX(a, b);
    return c != 0 ? c : CompareY(a, b);
}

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
    CountPredicate(TPredicateCounts::kOrientation, false);
    const TScaledVector v = Difference(p2, p4);
    const TScaledVector u = Difference(p3, p1);
    return SignBig(v.x * u.y - v.y * u.x) * v.factor * u.factor;
}

int32_t Orientation(const TPointRef& a, const TPointRef& b, const TPointRef& c) {
    return CrossSign(a, b, b, c);
}

int32_t SideOfSegment(const TGridSegment& s, const TGridPoint& r) {
    const int32_t rx = r.x - s.x0;
    const int32_t ry = r.y - s.y0;
    return Sign64(int64_t(rx) * s.dy - int64_t(ry) * s.dx);
}

int32_t SideOfSegment(const TGridSegment& s, const TExactPoint& r) {
    const int32_t sign =
        SignBig((r.X - TBigInt(s.x0) * r.W) * s.dy - (r.Y - TBigInt(s.y0) * r.W) * s.dx);
    return r.W.sign() < 0 ? -sign : sign;
}

int32_t SideOfSegment(const TExactSegment& s, const TGridPoint& r) {
    const TExactPoint& p = s.start;
    const TExactPoint& q = s.end;
    const TBigInt a = (TBigInt(r.x) * p.W - p.X) * (q.Y * p.W - p.Y * q.W);
    const TBigInt b = (TBigInt(r.y) * p.W - p.Y) * (q.X * p.W - p.X * q.W);
    const int32_t sign = SignBig(a - b);
    return q.W.sign() < 0 ? -sign : sign;
}

int32_t SideOfSegment(const TExactSegment& s, const TExactPoint& r) {
    const TExactPoint& p = s.start;
    const TExactPoint& q = s.end;
    const TBigInt a = (r.X * p.W - p.X * r.W) * (q.Y * p.W - p.Y * q.W);
    const TBigInt b = (r.Y * p.W - p.Y * r.W) * (q.X * p.W - p.X * q.W);
    int32_t sign = SignBig(a - b);
    if (q.W.sign() < 0)
        sign = -sign;
    if (r.W.sign() < 0)
        sign = -sign;
    return sign;
}

int32_t CompareSlopes(const TGridSegment& a, const TGridSegment& b) {
    return Sign64(int64_t(a.dx) * b.dy - int64_t(a.dy) * b.dx);
}

bool IsCyclicOrder(int32_t count, const TGridSegment* segments) {
    if (count < 3)
        return false;
    auto s = [](const TGridSegment& a, const TGridSegment& b) { return CompareSlopes(a, b); };
    const TGridSegment& first = segments[0];
    for (int32_t i = 2; i < count; ++i) {
        const TGridSegment& previous = segments[i - 1];
        const TGridSegment& current = segments[i];
        if (s(first, previous) + s(previous, current) + s(current, first) < 1)
            return false;
    }
    return true;
}

TGridPoint GridDifference(const TGridPoint& a, const TGridPoint& b) {
    return TGridPoint{a.x - b.x, a.y - b.y};
}

TExactPoint ExactDifference(const TExactPoint& p, const TExactPoint& q) {
    if (p.W == q.W)
        return TExactPoint(p.X - q.X, p.Y - q.Y, p.W);
    return TExactPoint(p.X * q.W - q.X * p.W, p.Y * q.W - q.Y * p.W, p.W * q.W);
}

void ReduceExactPoint(TExactPoint& p) {
    const TBigInt g = boost::multiprecision::gcd(boost::multiprecision::gcd(p.X, p.Y), p.W);
    if (g == 1 || g.is_zero())
        return;
    p.X /= g;
    p.Y /= g;
    p.W /= g;
}

TGridPoint FloorToGrid(const TExactPoint& p) {
    return TGridPoint{ToInt32(FloorQuotient(p.X, p.W)), ToInt32(FloorQuotient(p.Y, p.W))};
}

TGridPoint RoundToGrid(const TExactPoint& p) {
    if (p.W == 1)
        return TGridPoint{ToInt32(p.X), ToInt32(p.Y)};
    // floor(X/W + 1/2) = floor((2X + W) / 2W)
    const TBigInt w2 = p.W * 2;
    return TGridPoint{ToInt32(FloorQuotient(p.X * 2 + p.W, w2)),
                      ToInt32(FloorQuotient(p.Y * 2 + p.W, w2))};
}

} // namespace GeoMapper
