// The floating-point filters in front of the exact predicates: a filter that decides must give
// the exact sign, checked against GMP rationals on near-degenerate and random operands.

#include "graphics/geometry/GMSweepPoint.h"

#include "tests/graphics/geometry/GMExactOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace GeoMapper;
using GeoMapperTest::QCross;
using GeoMapperTest::ToMpz;
using GeoMapperTest::ToQ;
using GeoMapperTest::TQPoint;

namespace {

constexpr int32_t kPredicateFilterLimit = 536870910; // 2^29 - 2

// The crossing point of the grid segments a0-a1 and b0-b1 (their lines must not be parallel),
// unreduced, as the first sweep makes them: W = the cross product of the directions.
TExactPoint PredicateFilterCrossing(const TGridPoint& a0, const TGridPoint& a1,
                                    const TGridPoint& b0, const TGridPoint& b1) {
    const TBigInt adx = int64_t(a1.x) - a0.x, ady = int64_t(a1.y) - a0.y;
    const TBigInt bdx = int64_t(b1.x) - b0.x, bdy = int64_t(b1.y) - b0.y;
    const TBigInt g = adx * bdy - ady * bdx;
    const TBigInt wx = int64_t(b0.x) - a0.x, wy = int64_t(b0.y) - a0.y;
    const TBigInt l = wx * bdy - wy * bdx;
    return TExactPoint(TBigInt(a0.x) * g + adx * l, TBigInt(a0.y) * g + ady * l, g);
}

// p moved by (dx, dy) / (|W| * 2^k): far below the doubles' resolution at 2^29.
TExactPoint PredicateFilterNudge(const TExactPoint& p, int dx, int dy, unsigned k) {
    const TBigInt s = TBigInt(1) << k;
    const int w = p.W.sign();
    return TExactPoint(p.X * s + dx * w, p.Y * s + dy * w, p.W * s);
}

// p moved along (dx, dy) by t / |W|.
TExactPoint PredicateFilterAlong(const TExactPoint& p, int64_t dx, int64_t dy, int t) {
    const int w = p.W.sign() * t;
    return TExactPoint(p.X + TBigInt(dx) * w, p.Y + TBigInt(dy) * w, p.W);
}

TApproximatePoint PredicateFilterApprox(const TExactPoint& p) {
    return Approximate(TPointRef(p));
}

int QOrient(const TQPoint& a, const TQPoint& b, const TQPoint& c, const TQPoint& d) {
    return sgn((a.x - b.x) * (c.y - d.y) - (a.y - b.y) * (c.x - d.x));
}

int QDot(const TQPoint& a, const TQPoint& b, const TQPoint& c, const TQPoint& d) {
    return sgn((a.x - b.x) * (c.x - d.x) + (a.y - b.y) * (c.y - d.y));
}

struct TFilterCase {
    const char* name;
    TExactPoint a, b, c, d; // sign((a - b) x (c - d))
};

std::vector<TFilterCase> PredicateFilterCases() {
    const int32_t L = kPredicateFilterLimit;
    const TGridPoint g0{-L, -L}, g1{L, L - 1}, g2{-L, L}, g3{L, -L + 3};
    const TExactPoint x = PredicateFilterCrossing(g0, g1, g2, g3);
    const TExactPoint y = PredicateFilterCrossing(g0, g1, TGridPoint{-L + 7, L}, TGridPoint{L, -L});
    auto grid = [](int64_t px, int64_t py) { return TExactPoint(px, py, 1); };
    std::vector<TFilterCase> cases = {
        // Exactly collinear grid points at the ends of the range.
        {"collinear grid", grid(-L, -L), grid(0, 0), grid(L, L), grid(0, 0)},
        // Off the line by one unit over a length of 2^30.
        {"one unit off at 2^29", grid(-L, -L), grid(L, L), grid(L, L - 1), grid(-L, -L)},
        {"one unit off, other side", grid(-L, -L), grid(L, L), grid(L - 1, L), grid(-L, -L)},
        // A crossing point lies exactly on both its segments.
        {"crossing on its segment", x, grid(g0.x, g0.y), grid(g1.x, g1.y), grid(g0.x, g0.y)},
        {"crossing on the other", x, grid(g2.x, g2.y), grid(g3.x, g3.y), grid(g2.x, g2.y)},
        // Two crossing points on one segment and a third point on it: collinear rationals.
        {"two crossings collinear", x, y, grid(g1.x, g1.y), grid(g0.x, g0.y)},
        // Crossing points nudged off their line by far less than a double resolves.
        {"nudged crossing +", PredicateFilterNudge(x, 1, 0, 70), grid(g0.x, g0.y), grid(g1.x, g1.y),
         grid(g0.x, g0.y)},
        {"nudged crossing -", PredicateFilterNudge(x, -1, 1, 90), grid(g0.x, g0.y),
         grid(g1.x, g1.y), grid(g0.x, g0.y)},
        // Short differences far from the origin: the filter must not use the coordinates'
        // magnitude as if it were the differences'.
        {"tiny triangle at 2^29", grid(L, L), grid(L - 1, L), grid(L, L - 1), grid(L, L)},
        {"tiny rational triangle", x, PredicateFilterNudge(x, 1, 0, 0),
         PredicateFilterNudge(x, 0, 1, 0), x},
        {"crossing vs nudged copy", x, PredicateFilterNudge(x, 3, 3, 40),
         PredicateFilterNudge(x, 1, 0, 40), x},
        // Wider than 128 bits.
        {"wide points", PredicateFilterNudge(x, 1, 0, 200), grid(g0.x, g0.y), grid(g1.x, g1.y),
         PredicateFilterNudge(x, 0, 0, 150)},
    };
    return cases;
}

TEST(TPredicateFilterTest, ApproximationsStayWithinTheirErrorBound) {
    GeoMapperTest::TOperandSource source(91);
    const mpq_class limit =
        mpq_class(3, 1) / (mpz_class(1) << 53) + mpq_class(1) / (mpz_class(1) << 62);
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        TExactPoint e = source.Exact();
        if (i % 3 == 1)
            e = PredicateFilterNudge(e, 5, -7, 100 + i % 200);
        const TApproximatePoint a = PredicateFilterApprox(e);
        ASSERT_TRUE(a.Valid);
        EXPECT_FALSE(a.Exact);
        const TQPoint q = ToQ(e);
        const mpq_class ex(a.x), ey(a.y);
        EXPECT_LE(abs(ex - q.x), limit * abs(q.x));
        EXPECT_LE(abs(ey - q.y), limit * abs(q.y));
    }
    const TGridPoint g{-kPredicateFilterLimit, 17};
    const TApproximatePoint a = Approximate(TPointRef(g));
    EXPECT_TRUE(a.Valid && a.Exact);
    EXPECT_EQ(a.x, -536870910.0);
    EXPECT_FALSE(Approximate(TPointRef()).Valid);
}

// Every case through the filter and through each predicate form, against the oracle.
TEST(TPredicateFilterTest, NearDegenerateCasesKeepTheExactSign) {
    int decided = 0;
    for (const TFilterCase& c : PredicateFilterCases()) {
        SCOPED_TRACE(c.name);
        const TQPoint qa = ToQ(c.a), qb = ToQ(c.b), qc = ToQ(c.c), qd = ToQ(c.d);
        const int expected = QOrient(qa, qb, qc, qd);
        const int32_t f = FilteredCrossSign(PredicateFilterApprox(c.a), PredicateFilterApprox(c.b),
                                            PredicateFilterApprox(c.c), PredicateFilterApprox(c.d));
        if (f != kFilterUndecided) {
            ++decided;
            EXPECT_EQ(f, expected);
        }
        if (expected == 0) {
            EXPECT_EQ(f, kFilterUndecided);
        }
        // CrossSign(p1, p2, p3, p4) = sign((p2 - p4) x (p3 - p1)).
        EXPECT_EQ(CrossSign(c.d, c.a, c.c, c.b), expected);
        // The dot product of the same differences, and of a - b with c - d turned by a quarter
        // (-(c - d).y, (c - d).x): a perpendicular pair where the cross product vanishes.
        const int dot = QDot(qa, qb, qc, qd);
        const int32_t fd = FilteredDotSign(PredicateFilterApprox(c.a), PredicateFilterApprox(c.b),
                                           PredicateFilterApprox(c.c), PredicateFilterApprox(c.d));
        EXPECT_TRUE(fd == kFilterUndecided || fd == dot);
        if (dot == 0) {
            EXPECT_EQ(fd, kFilterUndecided);
        }
        const TExactPoint turned(c.d.X * c.c.W - (c.c.Y * c.d.W - c.d.Y * c.c.W),
                                 c.d.Y * c.c.W + (c.c.X * c.d.W - c.d.X * c.c.W), c.d.W * c.c.W);
        const TQPoint qt = ToQ(turned);
        const int perpendicular = QDot(qa, qb, qt, qd);
        const int32_t fp = FilteredDotSign(PredicateFilterApprox(c.a), PredicateFilterApprox(c.b),
                                           PredicateFilterApprox(turned), PredicateFilterApprox(c.d));
        EXPECT_TRUE(fp == kFilterUndecided || fp == perpendicular);
        if (perpendicular == 0) {
            EXPECT_EQ(fp, kFilterUndecided);
        }
        // SideOfSegment(s, r) = sign((r - s.start) x (s.end - s.start)).
        if (ToMpz(c.b.X) * ToMpz(c.d.W) == ToMpz(c.d.X) * ToMpz(c.b.W) &&
            ToMpz(c.b.Y) * ToMpz(c.d.W) == ToMpz(c.d.Y) * ToMpz(c.b.W)) {
            const TExactSegment s{c.b, c.c};
            EXPECT_EQ(SideOfSegment(s, c.a), expected);
            EXPECT_EQ(Orientation(c.b, c.c, c.a), -expected);
        }
    }
    // The plainly decided cases stay decided.
    EXPECT_GE(decided, 3);
}

TEST(TPredicateFilterTest, SideOfSegmentFormsAgreeNearTheLine) {
    const int32_t L = kPredicateFilterLimit;
    const TGridPoint a0{-L, -L + 5}, a1{L - 3, L}, b0{-L, L - 2}, b1{L, -L};
    const TExactPoint x = PredicateFilterCrossing(a0, a1, b0, b1);
    const TGridSegment gs{a0.x, a0.y, a1.x - a0.x, a1.y - a0.y};
    const TExactSegment es{TExactPoint(a0.x, a0.y, 1), TExactPoint(a1.x, a1.y, 1)};
    const TExactSegment xs{x, TExactPoint(a1.x, a1.y, 1)};
    const TQPoint s0 = ToQ(a0), s1 = ToQ(a1);
    const std::vector<TExactPoint> points = {
        x,
        PredicateFilterNudge(x, 1, 0, 0),
        PredicateFilterNudge(x, 0, -1, 0),
        PredicateFilterNudge(x, 1, 0, 64),
        PredicateFilterNudge(x, -1, 0, 64),
        PredicateFilterNudge(x, 1, 1, 120),
        PredicateFilterNudge(x, -1, 2, 190),
        TExactPoint(TBigInt(a0.x) * 3 + TBigInt(a1.x) * 4, TBigInt(a0.y) * 3 + TBigInt(a1.y) * 4,
                    -7),
    };
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const TExactPoint& r = points[i];
        const TQPoint qr = ToQ(r);
        const int expected = -QCross(s0, s1, qr);
        EXPECT_EQ(SideOfSegment(gs, r), expected);
        EXPECT_EQ(SideOfSegment(es, r), expected);
        EXPECT_EQ(SideOfSegment(xs, r), expected);
        EXPECT_EQ(SideOfSegment(gs, TPointRef(r), PredicateFilterApprox(r)), expected);
        EXPECT_EQ(SideOfSegment(xs, PredicateFilterApprox(xs.start), PredicateFilterApprox(xs.end),
                                TPointRef(r), PredicateFilterApprox(r)),
                  expected);
    }
    // A grid point against an exact segment on the same line.
    const TGridPoint mid{0, 0};
    const int expected = -QCross(s0, s1, ToQ(mid));
    EXPECT_EQ(SideOfSegment(xs, mid), expected);
    EXPECT_EQ(SideOfSegment(es, mid), expected);
}

// Segments that touch, nearly touch or cross at rational points: the separation filter must
// never report apart segments that meet.
TEST(TPredicateFilterTest, IntersectSegmentsNearTouching) {
    const int32_t L = kPredicateFilterLimit;
    const TGridPoint a0{-L, -L}, a1{L, L - 1}, b0{-L, L}, b1{L, -L + 3};
    const TExactPoint x = PredicateFilterCrossing(a0, a1, b0, b1);
    const TExactPoint ga0(a0.x, a0.y, 1), ga1(a1.x, a1.y, 1), gb0(b0.x, b0.y, 1);
    struct TCase {
        const char* name;
        TExactSegment s, t;
        int expected;
    };
    const std::vector<TCase> cases = {
        {"ends at the crossing", {ga0, x}, {gb0, x}, 1},
        {"one ends at the crossing", {ga0, ga1}, {gb0, x}, 1},
        {"stops just short", {ga0, ga1}, {gb0, PredicateFilterNudge(x, -1, 1, 80)}, 0},
        {"reaches just over", {ga0, ga1}, {gb0, PredicateFilterNudge(x, 1, -1, 80)}, 1},
        {"collinear overlap",
         {ga0, x},
         {PredicateFilterAlong(x, int64_t(a1.x) - a0.x, int64_t(a1.y) - a0.y, -1), ga1},
         -1},
        {"collinear just apart",
         {ga0, x},
         {PredicateFilterAlong(x, int64_t(a1.x) - a0.x, int64_t(a1.y) - a0.y, 1), ga1},
         0},
        {"collinear end to end", {ga0, x}, {x, ga1}, 1},
        {"boxes apart by a sliver", {ga0, x}, {PredicateFilterNudge(x, 1, 3, 90), ga1}, 0},
        {"far apart", {ga0, TExactPoint(-L + 10, -L, 1)}, {TExactPoint(L, L, 1), ga1}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TExactPoint p;
        EXPECT_EQ(IntersectSegments(c.s, c.t, p), c.expected);
        if (c.expected == 1) {
            EXPECT_TRUE(IsOnSegment(c.s, p));
            EXPECT_TRUE(IsOnSegment(c.t, p));
        }
    }
}

// Random operands near the grid's ends and crossing points, against the oracle.
TEST(TPredicateFilterTest, RandomCasesAgreeWithTheOracle) {
    GeoMapperTest::TOperandSource source(20261230);
    int decided = 0;
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        const TGridPoint a = source.Grid(), b = source.Grid(), c = source.Grid();
        TExactPoint e = source.Exact(), f = source.Exact();
        if (i % 4 == 0)
            e = PredicateFilterNudge(source.OnLine(a, b), int(source.Pick(3)) - 1,
                                     int(source.Pick(3)) - 1, source.Pick(120));
        if (i % 5 == 0)
            f = PredicateFilterNudge(e, int(source.Pick(5)) - 2, int(source.Pick(5)) - 2,
                                     source.Pick(40));
        const TQPoint qa = ToQ(a), qb = ToQ(b), qc = ToQ(c), qe = ToQ(e), qf = ToQ(f);
        const int32_t fl = FilteredCrossSign(PredicateFilterApprox(e), Approximate(TPointRef(a)),
                                             Approximate(TPointRef(b)), PredicateFilterApprox(f));
        if (fl != kFilterUndecided) {
            ++decided;
            EXPECT_EQ(fl, QOrient(qe, qa, qb, qf));
        }
        const int32_t fd = FilteredDotSign(PredicateFilterApprox(e), Approximate(TPointRef(a)),
                                           Approximate(TPointRef(b)), PredicateFilterApprox(f));
        EXPECT_TRUE(fd == kFilterUndecided || fd == QDot(qe, qa, qb, qf));
        EXPECT_EQ(Orientation(a, b, e), QCross(qa, qb, qe));
        EXPECT_EQ(Orientation(e, f, c), QCross(qe, qf, qc));
        EXPECT_EQ(CrossSign(e, a, f, b), QOrient(qa, qb, qf, qe));
        const TGridSegment gs{a.x / 2, a.y / 2, b.x / 2 - a.x / 2, b.y / 2 - a.y / 2};
        const TQPoint s0{mpq_class(gs.x0), mpq_class(gs.y0)};
        const TQPoint s1{mpq_class(gs.x0 + gs.dx), mpq_class(gs.y0 + gs.dy)};
        EXPECT_EQ(SideOfSegment(gs, e), -QCross(s0, s1, qe));
        EXPECT_EQ(SideOfSegment(TExactSegment{e, f}, c), -QCross(qe, qf, qc));
        EXPECT_EQ(SideOfSegment(TExactSegment{e, f}, TExactPoint(a.x, a.y, 1)),
                  -QCross(qe, qf, qa));

        // IntersectSegments against the oracle's segment test.
        const TExactSegment s{e, f}, t{TExactPoint(a.x, a.y, 1), TExactPoint(c.x, c.y, 1)};
        const int o1 = QCross(qe, qf, qa), o2 = QCross(qe, qf, qc);
        const int o3 = QCross(qa, qc, qe), o4 = QCross(qa, qc, qf);
        TExactPoint p;
        const int got = IntersectSegments(s, t, p);
        if (o1 * o2 > 0 || o3 * o4 > 0) {
            EXPECT_EQ(got, 0);
        } else if (o1 != 0 || o2 != 0 || o3 != 0 || o4 != 0) {
            EXPECT_EQ(got, 1);
        }
    }
    EXPECT_GT(decided, 1500);
}

} // namespace
