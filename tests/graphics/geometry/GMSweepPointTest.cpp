#include "graphics/geometry/GMSweepPoint.h"

#include "tests/graphics/geometry/GMExactOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace GeoMapper;
using GeoMapperTest::QCross;
using GeoMapperTest::ToMpz;
using GeoMapperTest::ToQ;

namespace {

TExactPoint MSweepPointE(int64_t x, int64_t y, int64_t w) {
    return TExactPoint(x, y, w);
}

TBigInt ToBig(const mpq_class& q) {
    return TBigInt(q.get_num().get_str());
}

mpq_class MSweepPointQ(const TRational& r) {
    mpq_class q(ToMpz(r.numerator), ToMpz(r.denominator));
    q.canonicalize();
    return q;
}

TEST(TSweepPointTest, OrderOnTheSweepLine) {
    const TGridPoint event{10, 0};
    // Both meet the sweep line at x = 0, left of the event point: the greater inverse slope is +1.
    const TGridSegment steep{0, 0, 1, 10};
    const TGridSegment flat{0, 0, 5, 10};
    EXPECT_EQ(CompareSegmentsAt(flat, steep, event, 0), 1);
    EXPECT_EQ(CompareSegmentsAt(steep, flat, event, 0), -1);
    // The same pair meeting right of the event point orders the other way.
    const TGridPoint leftEvent{-10, 0};
    EXPECT_EQ(CompareSegmentsAt(flat, steep, leftEvent, 0), -1);
    // Through the event point: side 0 leaves them equal, -1 orders as right of it, +1 as left.
    const TGridPoint at{0, 0};
    EXPECT_EQ(CompareSegmentsAt(flat, steep, at, 0), 0);
    EXPECT_EQ(CompareSegmentsAt(flat, steep, at, -1), -1);
    EXPECT_EQ(CompareSegmentsAt(flat, steep, at, 1), 1);
    // A horizontal segment through the event point against a non-horizontal one.
    const TGridSegment horizontal{-5, 0, 10, 0};
    EXPECT_EQ(CompareSegmentsAt(horizontal, steep, at, 1), 1);
    EXPECT_EQ(CompareSegmentsAt(horizontal, steep, at, -1), -1);
    EXPECT_EQ(CompareSegmentsAt(steep, horizontal, at, 1), -1);
    EXPECT_EQ(CompareSegmentsAt(horizontal, TGridSegment{-3, 0, 4, 0}, at, 1), 0);
    // Extent test decides before anything else; the same result for an exact event point.
    EXPECT_EQ(CompareSegmentsAt(TGridSegment{20, -5, 1, 10}, steep, event, 0), 1);
    EXPECT_EQ(CompareSegmentsAt(flat, steep, MSweepPointE(-20, 0, 2), 0), -1);
    EXPECT_EQ(CompareSegmentsAt(flat, steep, MSweepPointE(0, 0, -7), -1), -1);

    TSweepPoint sweep;
    EXPECT_EQ(sweep.CompareSegments(flat, steep), 0); // no point: (0, 0) with side 0
    sweep.Side = -1;
    EXPECT_EQ(sweep.CompareSegments(flat, steep), -1);
    const TExactPoint exactEvent = MSweepPointE(20, 0, 2);
    sweep.Point = &exactEvent;
    sweep.Side = 0;
    EXPECT_EQ(sweep.CompareSegments(flat, steep), 1);
    sweep.Point = &leftEvent;
    sweep.OnGrid = 1;
    EXPECT_EQ(sweep.CompareSegments(flat, steep), -1);
}

// At a grid event the order of two segments follows where their lines meet the event's row,
// whatever the coordinates' size; the same event given as an exact point (scaled by any
// factor) orders them the same way on every side.
TEST(TSweepPointTest, OrderAtGridEventsAgainstRationalOracle) {
    GeoMapperTest::TOperandSource source(5);
    auto segment = [&]() {
        const TGridPoint a = source.Grid();
        const TGridPoint b =
            source.Pick(3) == 0 ? TGridPoint{source.Coordinate(), a.y} : source.Grid();
        return TGridSegment{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    auto lineX = [](const TGridSegment& s, const TGridPoint& p) -> mpq_class {
        if (s.dy == 0)
            return mpq_class(p.x);
        mpq_class x(mpz_class(s.dx) * (mpz_class(p.y) - s.y0), mpz_class(s.dy));
        x.canonicalize();
        return x + s.x0;
    };
    int decided = 0;
    for (int i = 0; i < 20000; ++i) {
        TGridSegment a = segment();
        TGridSegment b = segment();
        if (source.Pick(4) == 0)
            b = TGridSegment{a.x0, a.y0, b.dx, b.dy}; // through a's start
        TGridPoint p = source.Grid();
        if (source.Pick(3) == 0)
            p = TGridPoint{a.x0 + int32_t(source.Pick(2)) * (a.dx / 2),
                           a.y0 + int32_t(source.Pick(2)) * (a.dy / 2)};
        if (std::max(a.x0, a.x0 + a.dx) < std::min(b.x0, b.x0 + b.dx) ||
            std::max(b.x0, b.x0 + b.dx) < std::min(a.x0, a.x0 + a.dx))
            continue; // the extents decide before the lines do
        SCOPED_TRACE(i);
        const int64_t k = int64_t(source.Pick(1000)) - 500;
        const TExactPoint scaled(TBigInt(p.x) * (k == 0 ? 1 : k), TBigInt(p.y) * (k == 0 ? 1 : k),
                                 TBigInt(k == 0 ? 1 : k));
        for (int side = -1; side <= 1; ++side) {
            const int32_t grid = CompareSegmentsAt(a, b, p, side);
            EXPECT_EQ(grid, CompareSegmentsAt(a, b, scaled, side));
            const mpq_class xa = lineX(a, p);
            const mpq_class xb = lineX(b, p);
            if (a.dy != 0 && b.dy != 0 && xa != xb) {
                EXPECT_EQ(grid, sgn(xa - xb));
                ++decided;
            }
        }
    }
    EXPECT_GT(decided, 10000);
}

TEST(TSweepPointTest, SweepXCases) {
    struct Case {
        TGridSegment s;
        TGridPoint p;
        mpq_class x;
    };
    const Case cases[] = {
        {{100, 7, 50, 0}, {3, -40}, 3}, // horizontal: the event's own x, wherever it lies
        {{4, 0, 0, 9}, {-3, 5}, 4},     // vertical
        {{1, 2, 6, 4}, {0, 2}, 1},      // on the start row
        {{1, 2, 6, 4}, {0, 6}, 7},      // on the end row
        {{1, 2, 6, 4}, {0, 3}, mpq_class(5, 2)},
        {{1, 2, -6, 4}, {0, 5}, mpq_class(-7, 2)},
        {{0, 0, 3, -4}, {0, -1}, mpq_class(3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x.get_str());
        EXPECT_EQ(MSweepPointQ(SweepX(c.s, c.p)), c.x);
        // The same place as an exact point with a negative W.
        EXPECT_EQ(
            MSweepPointQ(SweepX(c.s, MSweepPointE(int64_t(c.p.x) * -3, int64_t(c.p.y) * -3, -3))),
            c.x);
    }
}

TEST(TSweepPointTest, ParallelOnSegmentAndParameters) {
    EXPECT_TRUE(IsParallel({0, 0, 1, 1}, {3, 3, -2, -2}));
    EXPECT_TRUE(IsParallel({0, 0, 0, 0}, {3, 3, 5, -2}));
    EXPECT_TRUE(IsParallel({0, 0, 5, -2}, {3, 3, 0, 0}));
    EXPECT_FALSE(IsParallel({0, 0, 1, 0}, {0, 0, 0, 1}));

    const TGridSegment g{0, 0, 4, 2};
    EXPECT_TRUE(IsOnSegment(g, MSweepPointE(0, 0, 5)));
    EXPECT_TRUE(IsOnSegment(g, MSweepPointE(-8, -4, -2)));
    EXPECT_TRUE(IsOnSegment(g, MSweepPointE(2, 1, 1)));
    EXPECT_FALSE(IsOnSegment(g, MSweepPointE(6, 3, 1))); // on the line beyond the end
    EXPECT_FALSE(IsOnSegment(g, MSweepPointE(-2, -1, 1)));
    EXPECT_FALSE(IsOnSegment(g, MSweepPointE(2, 2, 1)));
    EXPECT_TRUE(IsOnSegment(TGridSegment{3, 3, 0, 0}, MSweepPointE(6, 6, 2)));
    EXPECT_FALSE(IsOnSegment(TGridSegment{3, 3, 0, 0}, MSweepPointE(6, 7, 2)));
    const TExactSegment e{MSweepPointE(0, 0, -1), MSweepPointE(8, 4, 2)};
    EXPECT_TRUE(IsOnSegment(e, MSweepPointE(4, 2, 1)));
    EXPECT_FALSE(IsOnSegment(e, MSweepPointE(3, 3, 3)));
    EXPECT_TRUE(IsOnSegment(e, MSweepPointE(-2, -1, -1)));
    EXPECT_FALSE(IsOnSegment(e, MSweepPointE(5, 5, 1)));
    EXPECT_FALSE(IsOnSegment(e, MSweepPointE(10, 5, 2)));
    EXPECT_TRUE(IsOnSegment(TExactSegment{MSweepPointE(2, 2, 2), MSweepPointE(-1, -1, -1)},
                            MSweepPointE(3, 3, 3)));

    // t = 0/5 is the start; 5/5 and -5/-5 the end, as copies.
    const TExactPoint start0 = PointAtParameter(e, TRational(0, 5));
    EXPECT_EQ(start0.W, -1);
    const TExactPoint end1 = PointAtParameter(e, TRational(5, 5));
    const TExactPoint end2 = PointAtParameter(e, TRational(-5, -5));
    EXPECT_EQ(end1.X, 8);
    EXPECT_EQ(end2.W, 2);
    EXPECT_EQ(ToQ(PointAtParameter(e, TRational(1, -4))).x, mpq_class(-1));
    const TExactPoint gp = PointAtParameter(g, TRational(3, 4));
    EXPECT_EQ(gp.X, 12);
    EXPECT_EQ(gp.Y, 6);
    EXPECT_EQ(gp.W, 4);

    EXPECT_EQ(MSweepPointQ(ProjectionParameter(g, TGridPoint{8, 4})), 2); // beyond the end: above 1
    EXPECT_EQ(MSweepPointQ(ProjectionParameter(g, TGridPoint{-1, 2})), 0);
    EXPECT_EQ(MSweepPointQ(ProjectionParameter(TGridSegment{5, 5, 0, 0}, TGridPoint{8, 4})), 0);
    EXPECT_EQ(MSweepPointQ(ProjectionParameter(TGridSegment{5, 5, 0, -2}, TGridPoint{8, 4})),
              mpq_class(1, 2));
    EXPECT_EQ(MSweepPointQ(ProjectionParameter(TGridSegment{5, 5, 4, 0}, MSweepPointE(-14, 0, -2))),
              mpq_class(1, 2));
    EXPECT_EQ(MSweepPointQ(ProjectionParameter(e, MSweepPointE(-3, -1, -1))), mpq_class(7, 10));
    EXPECT_EQ(
        MSweepPointQ(ProjectionParameter(
            TExactSegment{MSweepPointE(1, 1, 1), MSweepPointE(2, 2, 2)}, MSweepPointE(5, 0, 1))),
        0);
}

TEST(TSweepPointTest, RayCrossings) {
    const TGridSegment a{0, 0, 10, 0};
    TRational t;
    EXPECT_EQ(RayCrossingParameter(a, TGridSegment{4, -3, 0, 1}, t), 1);
    EXPECT_EQ(MSweepPointQ(t), mpq_class(2, 5));
    EXPECT_EQ(RayCrossingParameter(a, TGridSegment{4, 0, 0, 1}, t), 0);    // starts on A
    EXPECT_EQ(RayCrossingParameter(a, TGridSegment{4, -3, 0, -1}, t), 0);  // points away
    EXPECT_EQ(RayCrossingParameter(a, TGridSegment{20, 0, -1, 0}, t), -1); // line contains A
    EXPECT_EQ(RayCrossingParameter(a, TGridSegment{20, 1, -1, 0}, t), 0);  // parallel
    EXPECT_EQ(RayCrossingParameter(a, TGridSegment{10, 5, 0, -1}, t), 1);  // through A's end
    EXPECT_EQ(MSweepPointQ(t), 1);
    const TExactSegment ea{MSweepPointE(0, 0, -2), MSweepPointE(-20, 0, -2)};
    EXPECT_EQ(RayCrossingParameter(ea, TGridSegment{4, 3, 0, -1}, t), 1);
    EXPECT_EQ(MSweepPointQ(t), mpq_class(2, 5));
    EXPECT_EQ(
        RayCrossingParameter(ea, TExactSegment{MSweepPointE(4, -3, 1), MSweepPointE(8, 0, 2)}, t),
        1);
    EXPECT_EQ(MSweepPointQ(t), mpq_class(2, 5));
    EXPECT_EQ(
        RayCrossingParameter(ea, TExactSegment{MSweepPointE(4, 0, 1), MSweepPointE(4, 1, 1)}, t),
        0);
    EXPECT_EQ(
        RayCrossingParameter(ea, TExactSegment{MSweepPointE(-4, 0, -1), MSweepPointE(3, 0, 1)}, t),
        -1);
}

TEST(TSweepPointTest, CrossingPointOfConvergingSegments) {
    // A runs up and to the right, B up and to the left: A x B > 0.
    const TGridSegment a{0, 0, 4, 4};
    const TGridSegment b{4, 0, -4, 4};
    TExactPoint p;
    ASSERT_TRUE(CrossingPoint(a, b, &p));
    EXPECT_EQ(ToQ(p).x, 2);
    EXPECT_EQ(ToQ(p).y, 2);
    EXPECT_EQ(p.W, 32);
    EXPECT_FALSE(CrossingPoint(b, a, &p)); // same crossing, not converging in this order
    // Touching at their ends counts.
    ASSERT_TRUE(CrossingPoint(TGridSegment{0, 0, 2, 2}, TGridSegment{4, 0, -2, 2}, &p));
    EXPECT_EQ(ToQ(p).x, 2);
    EXPECT_EQ(ToQ(p).y, 2);
    EXPECT_FALSE(CrossingPoint(TGridSegment{0, 0, 1, 1}, TGridSegment{4, 0, -1, 1}, &p));
    EXPECT_FALSE(CrossingPoint(TGridSegment{0, 0, 1, 1}, TGridSegment{5, 0, -1, 10}, nullptr));
    EXPECT_TRUE(CrossingPoint(a, b));
}

TEST(TSweepPointTest, IntersectExactSegments) {
    TExactPoint p;
    EXPECT_EQ(IntersectSegments({MSweepPointE(0, 0, 1), MSweepPointE(4, 4, 1)},
                                {MSweepPointE(0, 8, 2), MSweepPointE(-8, 0, -2)}, p),
              1);
    EXPECT_EQ(ToQ(p).x, 2);
    EXPECT_EQ(ToQ(p).y, 2);
    // Collinear, end to end.
    EXPECT_EQ(IntersectSegments({MSweepPointE(0, 0, 1), MSweepPointE(2, 0, 1)},
                                {MSweepPointE(6, 0, 3), MSweepPointE(3, 0, 1)}, p),
              1);
    EXPECT_EQ(ToQ(p).x, 2);
    EXPECT_EQ(ToQ(p).y, 0);
    EXPECT_EQ(IntersectSegments({MSweepPointE(3, 3, 1), MSweepPointE(2, 2, 1)},
                                {MSweepPointE(0, 0, 1), MSweepPointE(-2, -2, -1)}, p),
              1);
    EXPECT_EQ(ToQ(p).x, 2);
    EXPECT_EQ(ToQ(p).y, 2);
    EXPECT_EQ(IntersectSegments({MSweepPointE(0, 4, 1), MSweepPointE(2, 2, 1)},
                                {MSweepPointE(2, 2, 1), MSweepPointE(4, 0, 1)}, p),
              1);
    EXPECT_EQ(ToQ(p).x, 2);
    EXPECT_EQ(ToQ(p).y, 2);
    // Collinear and overlapping; parallel on different lines; apart.
    EXPECT_EQ(IntersectSegments({MSweepPointE(0, 0, 1), MSweepPointE(3, 0, 1)},
                                {MSweepPointE(1, 0, 1), MSweepPointE(5, 0, 1)}, p),
              -1);
    EXPECT_EQ(IntersectSegments({MSweepPointE(0, 0, 1), MSweepPointE(3, 3, 1)},
                                {MSweepPointE(0, 1, 1), MSweepPointE(3, 4, 1)}, p),
              0);
    EXPECT_EQ(IntersectSegments({MSweepPointE(0, 0, 1), MSweepPointE(1, 1, 1)},
                                {MSweepPointE(0, 4, 1), MSweepPointE(4, 0, 1)}, p),
              0);
}

// Random crossings against the rational oracle.
TEST(TSweepPointTest, ConstructionsAgreeWithRationalOracle) {
    GeoMapperTest::TOperandSource source(72);
    int crossings = 0;
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        const TGridPoint a0 = source.Grid(), a1 = source.Grid(), b0 = source.Grid();
        // Half of the pairs use small coordinates, where crossings are frequent.
        const bool small = (i % 2) == 0;
        auto shrink = [&](TGridPoint p) { return small ? TGridPoint{p.x % 50, p.y % 50} : p; };
        const TGridPoint pa = shrink(a0), qa = shrink(a1), pb = shrink(b0),
                         qb = shrink(source.Grid());
        const TGridSegment ga{pa.x / 2, pa.y / 2, qa.x / 2 - pa.x / 2, qa.y / 2 - pa.y / 2};
        const TGridSegment gb{pb.x / 2, pb.y / 2, qb.x / 2 - pb.x / 2, qb.y / 2 - pb.y / 2};
        const GeoMapperTest::TQPoint A0{ga.x0, ga.y0}, A1{ga.x0 + ga.dx, ga.y0 + ga.dy};
        const GeoMapperTest::TQPoint B0{gb.x0, gb.y0}, B1{gb.x0 + gb.dx, gb.y0 + gb.dy};
        const mpq_class adx = A1.x - A0.x, ady = A1.y - A0.y, bdx = B1.x - B0.x, bdy = B1.y - B0.y;
        const mpq_class m = adx * bdy - ady * bdx;
        const mpq_class wx = B0.x - A0.x, wy = B0.y - A0.y;
        const mpq_class l = wx * bdy - wy * bdx, h = wx * ady - wy * adx;

        TExactPoint p;
        const bool converging = m > 0 && l >= 0 && l <= m && h >= 0 && h <= m;
        EXPECT_EQ(CrossingPoint(ga, gb, &p), converging);
        if (converging) {
            ++crossings;
            const auto qp = ToQ(p);
            EXPECT_EQ(qp.x, A0.x + adx * (l / m));
            EXPECT_EQ(qp.y, A0.y + ady * (l / m));
            TExactPoint q;
            CrossingPointOf(ga, gb, q);
            EXPECT_EQ(q.X, p.X);
            EXPECT_EQ(q.Y, p.Y);
            EXPECT_EQ(q.W, p.W);
        }
        TRational t;
        const int ray = RayCrossingParameter(ga, gb, t);
        const int expectedRay =
            m == 0 ? (l == 0 ? -1 : 0) : ((l / m >= 0 && l / m <= 1 && h / m > 0) ? 1 : 0);
        EXPECT_EQ(ray, expectedRay);
        if (ray == 1) {
            EXPECT_EQ(MSweepPointQ(t), l / m);
        }

        // The same segments as exact segments with scaled, sign-flipped triples.
        auto scaled = [](const GeoMapperTest::TQPoint& q, int64_t k) {
            return TExactPoint(ToBig(q.x) * k, ToBig(q.y) * k, TBigInt(k));
        };
        const TExactSegment ea{scaled(A0, -3), scaled(A1, 7)};
        const TExactSegment eb{scaled(B0, 5), scaled(B1, -2)};
        const int got = IntersectSegments(ea, eb, p);
        if (m != 0) {
            const bool meets = l / m >= 0 && l / m <= 1 && h / m >= 0 && h / m <= 1;
            EXPECT_EQ(got, meets ? 1 : 0);
            if (meets) {
                EXPECT_EQ(ToQ(p).x, A0.x + adx * (l / m));
                EXPECT_EQ(ToQ(p).y, A0.y + ady * (l / m));
                EXPECT_TRUE(IsOnSegment(ea, p));
                EXPECT_TRUE(IsOnSegment(eb, p));
                EXPECT_TRUE(IsOnSegment(ga, p));
            }
        }
        const int exactRay = RayCrossingParameter(ea, eb, t);
        EXPECT_EQ(exactRay, expectedRay);
        if (exactRay == 1) {
            EXPECT_EQ(MSweepPointQ(t), l / m);
        }

        // SweepX at an exact event point against the line's x at that y.
        const TExactPoint ev = source.Exact();
        if (ga.dy != 0 && ga.dx != 0) {
            const auto qe = ToQ(ev);
            EXPECT_EQ(MSweepPointQ(SweepX(ga, ev)), A0.x + adx * (qe.y - A0.y) / ady);
            EXPECT_EQ(MSweepPointQ(SweepX(ga, b0)), A0.x + adx * (mpq_class(b0.y) - A0.y) / ady);
        }
        // Projection parameters of grid and exact points.
        if (ga.dx != 0 || ga.dy != 0) {
            const auto qe = ToQ(ev);
            const mpq_class len = adx * adx + ady * ady;
            EXPECT_EQ(MSweepPointQ(ProjectionParameter(ga, ev)),
                      (adx * (qe.x - A0.x) + ady * (qe.y - A0.y)) / len);
            EXPECT_EQ(MSweepPointQ(ProjectionParameter(ea, ev)),
                      (adx * (qe.x - A0.x) + ady * (qe.y - A0.y)) / len);
        }
    }
    EXPECT_GT(crossings, 50);
}

TEST(TSweepPointTest, SegmentProjectionsGiveProjectionParametersTerms) {
    // Slanted, upright, level and zero-length exact segments of unequal and equal denominators,
    // each with points of their own denominators: a projection made once for the segment gives
    // ProjectionParameter's own numerator and denominator for every point, unreduced.
    GeoMapperTest::TOperandSource source(73);
    const auto same = [](const TRational& a, const TRational& b) {
        return a.numerator == b.numerator && a.denominator == b.denominator;
    };
    int kinds[4] = {};
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        const int kind = i % 4;
        TExactPoint start = source.Exact(), end = source.Exact();
        if (kind == 1)
            end = TExactPoint(start.X * end.W, end.Y * start.W, start.W * end.W); // upright
        else if (kind == 2)
            end = TExactPoint(end.X * start.W, start.Y * end.W, start.W * end.W); // level
        else if (kind == 3)
            end = start;
        if (i % 8 >= 4) {
            // Both over one denominator, the differences' own shortcut.
            const TBigInt w = start.W * end.W;
            const TExactPoint a(start.X * end.W, start.Y * end.W, w);
            end = TExactPoint(end.X * start.W, end.Y * start.W, w);
            start = a;
        }
        const TExactSegment s{start, end};
        const TSegmentProjection projection(s);
        for (int k = 0; k < 5; ++k) {
            const TExactPoint r = k == 0 ? start : k == 1 ? end : source.Exact();
            EXPECT_TRUE(same(projection.Of(r), ProjectionParameter(s, r)));
        }
        ++kinds[kind];
    }
    for (const int count : kinds)
        EXPECT_EQ(count, 100);
}

} // namespace

TEST(TSweepPointTest, IntegerStepProjectionsGiveTheGeneralTerms) {
    // Steps between points of denominator 1, slanted, upright, level and of no length, with
    // coordinates up to the integer path's bound of 2^30 and past it (where the general path
    // takes over), projected from grid points inside and outside the bound, exact points of
    // either sign of W and points of denominator 1 written with big coordinates: the integers
    // give the general arithmetic's numerator and denominator for every point, unreduced, and
    // the points at parameters of 0, 1, the projections and other rationals (negative
    // denominators included) the same X, Y and W.
    GeoMapperTest::TOperandSource source(74);
    std::mt19937 rng(20270104);
    const auto same = [](const TRational& a, const TRational& b) {
        return a.numerator == b.numerator && a.denominator == b.denominator;
    };
    const auto samePoint = [](const TExactPoint& a, const TExactPoint& b) {
        return a.X == b.X && a.Y == b.Y && a.W == b.W;
    };
    const int64_t bound = int64_t(1) << 30;
    // Coordinates on both sides of the bound: the largest inside it, the first outside.
    const int64_t edges[] = {bound - 1, -(bound - 1), bound, -bound, bound + 5};
    const auto coordinate = [&]() -> int64_t {
        switch (rng() % 4) {
        case 0:
            return edges[rng() % 5];
        case 1:
            return int64_t(rng() % 9) - 4;
        default:
            return int64_t(source.Coordinate());
        }
    };
    const auto integerPoint = [&]() {
        return TExactPoint(TBigInt(coordinate()), TBigInt(coordinate()), TBigInt(1));
    };
    int kinds[4] = {};
    int integerSteps = 0, integerPoints = 0;
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        const int kind = i % 4;
        const TExactPoint start = integerPoint();
        TExactPoint end = integerPoint();
        if (kind == 1)
            end.X = start.X; // upright
        else if (kind == 2)
            end.Y = start.Y; // level
        else if (kind == 3)
            end = start;
        const TExactSegment s{start, end};
        const auto inside = [bound](const TBigInt& v) { return v < bound && v > -bound; };
        const bool integerStep =
            inside(start.X) && inside(start.Y) && inside(end.X) && inside(end.Y);
        integerSteps += integerStep;
        TSegmentProjection::SetIntegerSteps(false);
        const TSegmentProjection general(s);
        TSegmentProjection::SetIntegerSteps(true);
        const TSegmentProjection integer(s);
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(k);
            TExactPoint r;
            if (k == 0)
                r = start;
            else if (k == 1)
                r = end;
            else if (k < 5)
                r = integerPoint();
            else if (k < 7)
                r = source.Exact();
            else
                r = source.OnLine(source.Grid(), source.Grid());
            integerPoints += r.W == 1 && inside(r.X) && inside(r.Y);
            const TRational t = integer.Of(r);
            ASSERT_TRUE(same(t, general.Of(r)));
            EXPECT_TRUE(same(t, ProjectionParameter(s, r)));
            if (kind == 3)
                continue;
            const TRational ts[] = {
                t,
                TRational(0, 1),
                TRational(0, -3),
                TRational(1, 1),
                TRational(-7, -7),
                TRational(int64_t(rng() % 2001) - 1000, -int64_t(rng() % 999) - 1),
                TRational(r.X, r.W)};
            for (const TRational& u : ts) {
                const TExactPoint p = integer.PointAt(s, u);
                EXPECT_TRUE(samePoint(p, general.PointAt(s, u)));
                EXPECT_TRUE(samePoint(p, PointAtParameter(s, u)));
            }
        }
        ++kinds[kind];
    }
    for (const int count : kinds)
        EXPECT_EQ(count, 100);
    // Both paths were taken, for the steps and for the points.
    EXPECT_GT(integerSteps, 50);
    EXPECT_LT(integerSteps, 350);
    EXPECT_GT(integerPoints, 300);
}

TEST(TSweepPointTest, IntegerStepProjectionsAtTheBoundsGiveTheGeneralTerms) {
    // Steps whose ends sit on the integer path's bound of 2^30 or one inside it, corner to
    // corner (differences of 2^31 - 2, the largest squared lengths and products that path
    // makes), projected from points of denominator 1 far past the bound (2^31 and more, past 64
    // bits too, where a 64-bit reading of the coordinates would wrap or saturate), from grid
    // points written with W = -1 and 2, and from the extremes themselves; the points at
    // parameters of big numerators and denominators come out as the general arithmetic makes
    // them.
    const auto same = [](const TRational& a, const TRational& b) {
        return a.numerator == b.numerator && a.denominator == b.denominator;
    };
    const auto samePoint = [](const TExactPoint& a, const TExactPoint& b) {
        return a.X == b.X && a.Y == b.Y && a.W == b.W;
    };
    const TBigInt in = (TBigInt(1) << 30) - 1, at = TBigInt(1) << 30;
    const TBigInt ends[] = {in, -in, at, -at, TBigInt(0), TBigInt(1)};
    const TBigInt far[] = {TBigInt(1) << 31,
                           -(TBigInt(1) << 31),
                           (TBigInt(1) << 32) + 1,
                           -(TBigInt(1) << 62),
                           TBigInt(1) << 63,
                           (TBigInt(1) << 64) + 3,
                           -((TBigInt(1) << 64) + 7),
                           -(TBigInt(1) << 70),
                           in,
                           -in};
    std::vector<TExactPoint> points;
    for (const TBigInt& x : far)
        for (const TBigInt& y : far)
            points.emplace_back(x, y, TBigInt(1));
    for (const TBigInt& x : ends)
        for (const TBigInt& y : ends) {
            points.emplace_back(x, y, TBigInt(1));
            points.emplace_back(-x, -y, TBigInt(-1));
            points.emplace_back(2 * x + 1, 2 * y - 1, TBigInt(2));
        }
    const TRational ts[] = {TRational(3, 7), TRational(-5, 2),
                            TRational((TBigInt(1) << 70) + 1, TBigInt(1) << 71),
                            TRational(-(TBigInt(1) << 65), TBigInt(-3))};
    int integerSteps = 0;
    for (const TBigInt& x0 : ends)
        for (const TBigInt& y0 : ends)
            for (const TBigInt& x1 : ends)
                for (const TBigInt& y1 : ends) {
                    const TExactSegment s{TExactPoint(x0, y0, 1), TExactPoint(x1, y1, 1)};
                    SCOPED_TRACE(testing::Message()
                                 << "step " << x0 << " " << y0 << " -> " << x1 << " " << y1);
                    const auto inside = [&](const TBigInt& v) { return v < at && v > -at; };
                    integerSteps += inside(x0) && inside(y0) && inside(x1) && inside(y1);
                    TSegmentProjection::SetIntegerSteps(false);
                    const TSegmentProjection general(s);
                    TSegmentProjection::SetIntegerSteps(true);
                    const TSegmentProjection integer(s);
                    for (const TExactPoint& r : points) {
                        const TRational t = integer.Of(r);
                        ASSERT_TRUE(same(t, general.Of(r)))
                            << "point " << r.X << " " << r.Y << " " << r.W;
                        ASSERT_TRUE(same(t, ProjectionParameter(s, r)))
                            << "point " << r.X << " " << r.Y << " " << r.W;
                    }
                    for (const TRational& u : ts) {
                        const TExactPoint p = integer.PointAt(s, u);
                        ASSERT_TRUE(samePoint(p, general.PointAt(s, u)))
                            << "parameter " << u.numerator << " / " << u.denominator;
                        ASSERT_TRUE(samePoint(p, PointAtParameter(s, u)))
                            << "parameter " << u.numerator << " / " << u.denominator;
                    }
                }
    // The steps within the bound: four of the six end coordinates each.
    EXPECT_EQ(integerSteps, 4 * 4 * 4 * 4);
}
