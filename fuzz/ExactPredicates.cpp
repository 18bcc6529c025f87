// The exact predicates on operands from bytes against GMP rationals evaluating each definition
// directly: any disagreement aborts.
#include "graphics/geometry/GMSweepPoint.h"

#include "fuzz/GeometryFuzzSupport.h"

#include <gmpxx.h>

#include <cstdint>

namespace {

// Draws two grid points and two rational points from one byte source, in a fixed order. Each
// predicate's answer is then held against the same formula worked out in GMP fractions, which
// never round. Rounding and segment crossings follow on the same points.
constexpr int32_t kLimit = 536870910;

int32_t Coordinate(GeometryFuzz::TByteSource& in) {
    const int32_t v = in.Int32();
    // The remainder keeps the sign of v, so the range is -kLimit to kLimit; INT32_MIN gives -4.
    return v % (kLimit + 1);
}

GeoMapper::TExactPoint Exact(GeometryFuzz::TByteSource& in) {
    using GeoMapper::TBigInt;
    TBigInt w = TBigInt(in.Int32()) * TBigInt(in.Int32());
    if (w.is_zero())
        w = 1;
    // The point is a grid coordinate plus an offset over w: coordinate 5, w 4 and offset 2 give
    // 22/4, or 5.5.
    const TBigInt x = TBigInt(Coordinate(in)) * w + TBigInt(in.Int32());
    const TBigInt y = TBigInt(Coordinate(in)) * w + TBigInt(in.Int32());
    return GeoMapper::TExactPoint(x, y, w);
}

mpq_class Q(const GeoMapper::TBigInt& n, const GeoMapper::TBigInt& d) {
    mpq_class q{mpz_class(n.str()), mpz_class(d.str())};
    // GMP compares and calculates correctly only on reduced fractions with a positive denominator,
    // and w may be negative.
    q.canonicalize();
    return q;
}

int Cross(const mpq_class& ax, const mpq_class& ay, const mpq_class& bx, const mpq_class& by,
          const mpq_class& cx, const mpq_class& cy) {
    return sgn((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace GeoMapper;
    GeometryFuzz::TByteSource in(data, size);
    const TGridPoint a{Coordinate(in), Coordinate(in)};
    const TGridPoint b{Coordinate(in), Coordinate(in)};
    const TExactPoint e = Exact(in);
    const TExactPoint f = Exact(in);
    const mpq_class ex = Q(e.X, e.W), ey = Q(e.Y, e.W), fx = Q(f.X, f.W), fy = Q(f.Y, f.W);
    GeometryFuzz::Check(Orientation(a, b, e) == Cross(a.x, a.y, b.x, b.y, ex, ey));
    GeometryFuzz::Check(Orientation(e, a, f) == Cross(ex, ey, a.x, a.y, fx, fy));
    GeometryFuzz::Check(CompareSweepOrder(e, f) == (ey != fy ? sgn(ey - fy) : sgn(ex - fx)));
    GeometryFuzz::Check(SideOfSegment(TExactSegment{e, f}, a) == -Cross(ex, ey, fx, fy, a.x, a.y));
    const TGridPoint r = RoundToGrid(e);
    mpz_class floor;
    // Floor of the value plus one half sends ties upward: 2.5 becomes 3 and -2.5 becomes -2.
    const mpq_class half = ex + mpq_class(1, 2);
    mpz_fdiv_q(floor.get_mpz_t(), half.get_num_mpz_t(), half.get_den_mpz_t());
    // Rounding saturates to the 32-bit range.
    if (floor > INT32_MAX)
        floor = INT32_MAX;
    if (floor < INT32_MIN)
        floor = INT32_MIN;
    GeometryFuzz::Check(floor == r.x);
    // Halving first keeps each difference within kLimit.
    const TGridSegment s{a.x / 2, a.y / 2, b.x / 2 - a.x / 2, b.y / 2 - a.y / 2};
    const TGridSegment t{b.x / 2, a.y / 2, a.x / 2 - b.x / 2, b.y / 2 - a.y / 2};
    TExactPoint p;
    if (CrossingPoint(s, t, &p)) {
        GeometryFuzz::Check(IsOnSegment(s, p) && IsOnSegment(t, p));
    }
    TExactPoint q;
    const int32_t meet = IntersectSegments(TExactSegment{e, f}, TExactSegment{f, e}, q);
    // A segment against its own reverse may report 1 only when e and f coincide.
    GeometryFuzz::Check(meet == -1 || (meet == 1 && ex == fx && ey == fy));
    return 0;
}
