/*
 * Builds short chains with one edge each, pairs the edge's segment key with a pixel side's key,
 * and checks whether, where and with what kind and key the two cross. Every crossing check goes
 * through RunTest, which puts the pair to TestPixelCrossing and then to TestGridPixelCrossing and
 * requires the same answer wherever the second can give one. The order of the pair matters: the
 * side is the left key for a segment moving left and the right key for one moving right, and the
 * other order must report no crossing. The expected values are worked by hand in tables or
 * computed in GMP rationals. The last two tests check a segment's direction and its form as a pair
 * of grid points.
 */
#include "graphics/planarmap/GMSegment2.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMRecordPool.h"
#include "graphics/planarmap/GMSnapPoints.h"

#include "tests/graphics/geometry/GMExactOracle.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace GeoMapper;
using GeoMapperTest::ToQ;

namespace {

// A two-point chain and one edge on it: the whole run, or a piece of it between exact ends.
struct TPiece {
    // Declared before Chain and Edge because the edge is given pointers to the chain and into
    // these points; members are destroyed in reverse order, so the edge goes first.
    std::vector<TGridPoint> Points;
    Input::TChain Chain;
    std::unique_ptr<TEdge> Edge;
    // Index of the one segment under test: 0 when it leaves an exact start, 1 when it leaves the
    // first run point.
    int32_t Segment = 1;

    TPiece(TGridPoint a, TGridPoint b, const TExactPoint* start = nullptr,
           const TExactPoint* end = nullptr)
        : Points{a, b} {
        Chain.Init(1, nullptr, 2, Points.data(), true, nullptr, false, nullptr, nullptr);
        if (start) {
            // The run starts after the crossing: chain point 1 when the piece ends exactly too.
            Edge = std::make_unique<TEdge>(nullptr, start, &Chain, 1, TEdge::kOrdinary);
            // With both ends exact the run starts at chain point 1 and ends at chain point 0, so
            // it is empty and the piece lies wholly between the two crossings.
            if (end)
                Edge->SetEnd(end, &Points[0]);
            else
                Edge->SetEnd(nullptr, &Points[1]);
            Segment = 0;
        } else {
            // Without an exact start the run begins at chain point 0. An exact end then leaves
            // that point as the whole run, and segment 1 goes from it to the crossing.
            Edge = std::make_unique<TEdge>(nullptr, nullptr, &Chain, 0, TEdge::kOrdinary);
            if (end)
                Edge->SetEnd(end, &Points[0]);
            else
                Edge->SetEnd(nullptr, &Points[1]);
            Segment = 1;
        }
    }
    TSegment2 Key() const { return TSegment2::Segment(Edge.get(), Segment); }
};

struct TResult {
    bool crosses = false;
    int32_t kind = 0;
    int32_t key = 0;
    mpq_class x, y;
    // minus the slope, from the direction record
    mpq_class minusSlope;
};

// Keys go in as left and right, unsorted. All point records come from a pool local to the call, so
// the result is copied into rationals and the records are freed before returning.
TResult RunTest(const TSegment2& left, const TSegment2& right) {
    TRecordPool pool(sizeof(TExactPoint), 512);
    TExactPoint* point = nullptr;
    TExactPoint* direction = nullptr;
    TResult r;
    // Zeros on entry matter: a third entry still 0 afterwards means that no integer form of the
    // crossing was given.
    int64_t grid[3] = {0, 0, 0};
    r.crosses = left.TestPixelCrossing(right, pool, point, direction, r.kind, r.key, grid);
    if (r.crosses) {
        r.x = ToQ(*point).x;
        r.y = ToQ(*point).y;
        // The integers given beside the point are the point.
        if (grid[2] != 0) {
            // The casts to long are needed because mpz_class has no constructor for long long,
            // which int64_t is on some platforms.
            mpq_class x{mpz_class(long(grid[0])), mpz_class(long(grid[2]))};
            mpq_class y{mpz_class(long(grid[1])), mpz_class(long(grid[2]))};
            // GMP compares rationals correctly only in canonical form; a quotient made from two
            // integers may be unreduced or have a negative denominator.
            x.canonicalize();
            y.canonicalize();
            EXPECT_EQ(x, r.x);
            EXPECT_EQ(y, r.y);
        }
        r.minusSlope = ToQ(*direction).y;
    }
    // The same test in integers alone, where the segment runs between grid points: the same
    // answer, and the point and direction made afterwards hold the same values, word for word.
    int32_t kind = 0;
    int32_t key = 0;
    int64_t crossing[4] = {0, 0, 0, 0};
    // Three answers: negative when the pair cannot be tested in integers, 0 for no crossing, 1 for
    // a crossing. The first must go with a zero weight in grid, and a crossing found here with a
    // nonzero one.
    const int32_t onGrid = left.TestGridPixelCrossing(right, kind, key, crossing);
    if (onGrid < 0)
        EXPECT_EQ(grid[2], 0);
    else if (r.crosses)
        EXPECT_NE(grid[2], 0);
    if (onGrid >= 0) {
        EXPECT_EQ(onGrid == 1, r.crosses);
        if (r.crosses) {
            EXPECT_EQ(kind, r.kind);
            EXPECT_EQ(key, r.key);
            TExactPoint* later = nullptr;
            TExactPoint* laterDirection = nullptr;
            // The second argument says which key was the side, since the integers in crossing are
            // handed over without the keys themselves.
            TSegment2::MakePixelCrossingPoints(pool, left.IsSide(), crossing, later,
                                               laterDirection);
            for (const auto& [made, expected] :
                 {std::pair{later, point}, std::pair{laterDirection, direction}}) {
                // Compares the stored integers, not the ratios: (2, 4, 2) and (1, 2, 1) are the
                // same point but would fail here.
                EXPECT_TRUE(made->X == expected->X);
                EXPECT_TRUE(made->Y == expected->Y);
                EXPECT_TRUE(made->W == expected->W);
            }
            FreeExactPoint(pool, later);
            FreeExactPoint(pool, laterDirection);
        }
    }
    if (r.crosses) {
        FreeExactPoint(pool, point);
        FreeExactPoint(pool, direction);
    }
    // Holds without a crossing too: a refused pair must leave no record behind in the pool.
    EXPECT_EQ(pool.BytesInUse(), 0);
    return r;
}

// One row of the crossing table. Where crosses is false the kind, key and height are placeholders
// that CheckCase never reads.
struct TCrossingCase {
    const char* name;
    TGridPoint a, b;                       // supporting points, a before b in sweep order
    std::optional<TExactPoint> start, end; // exact ends of the piece, when it has them
    bool sideIsLeftKey; // the side is the left key (segment moves left), else the right
    bool leftSide;      // the left side of its pixel
    int32_t xs, yp;
    bool crosses;
    // The key is twice the row for a crossing at the pixel's bottom height and one more inside the
    // band. The kind is 5 or 6 for a left move across a left or right side, and 2 or 1 for a right
    // move.
    int32_t kind, key;
    mpq_class y; // crossing height
};

// Worked example for the first row: (3, 0)-(0, 2) meets x = 1 at 2 * (1 - 3) / (0 - 3) = 4/3,
// inside the band from 1 to 2, so the key is 2 * 1 + 1 = 3. The rows around it pin the borders: a
// left move counts when it starts on the line but not when it ends there, a right move the other
// way round, and a slanted right move at the bottom height does not count while a horizontal one
// does.
const TCrossingCase kCrossings[] = {
    // Segment moving left across a side on its right.
    {"left move, inside band",
     {3, 0},
     {0, 2},
     {},
     {},
     true,
     true,
     1,
     1,
     true,
     5,
     3,
     mpq_class(4, 3)},
    {"left move, right side",
     {3, 0},
     {0, 2},
     {},
     {},
     true,
     false,
     1,
     1,
     true,
     6,
     3,
     mpq_class(4, 3)},
    {"left move, at bottom height counts",
     {2, 0},
     {-2, 4},
     {},
     {},
     true,
     true,
     0,
     2,
     true,
     5,
     4,
     2},
    {"left move, at height yp + 1 does not",
     {2, 0},
     {-2, 4},
     {},
     {},
     true,
     true,
     0,
     1,
     false,
     0,
     0,
     0},
    {"left move, below the band", {2, 0}, {-2, 4}, {}, {}, true, true, 0, 3, false, 0, 0, 0},
    {"starts on the line going left", {0, 0}, {-2, 3}, {}, {}, true, true, 0, 0, true, 5, 0, 0},
    {"ends on the line going left", {2, 0}, {0, 3}, {}, {}, true, true, 0, 3, false, 0, 0, 0},
    {"left move, segment going right", {-2, 0}, {2, 2}, {}, {}, true, true, 0, 1, false, 0, 0, 0},
    {"vertical on the line, side left", {0, 0}, {0, 3}, {}, {}, true, true, 0, 1, false, 0, 0, 0},
    {"vertical on the line, side right", {0, 0}, {0, 3}, {}, {}, false, true, 0, 1, false, 0, 0, 0},
    // Segment moving right across a side on its left.
    {"right move, inside band",
     {-2, 0},
     {2, 2},
     {},
     {},
     false,
     true,
     1,
     1,
     true,
     2,
     3,
     mpq_class(3, 2)},
    {"right move, right side",
     {-2, 0},
     {2, 2},
     {},
     {},
     false,
     false,
     1,
     1,
     true,
     1,
     3,
     mpq_class(3, 2)},
    {"right move, at bottom height slanted",
     {-2, 0},
     {2, 4},
     {},
     {},
     false,
     true,
     1,
     3,
     false,
     0,
     0,
     0},
    {"right move, at height yp + 1", {-2, 0}, {2, 4}, {}, {}, false, true, 1, 2, false, 0, 0, 0},
    {"right move, horizontal at bottom", {-2, 1}, {0, 1}, {}, {}, false, true, 0, 1, true, 2, 2, 1},
    {"horizontal ending on a right side",
     {-2, 1},
     {0, 1},
     {},
     {},
     false,
     false,
     0,
     1,
     true,
     1,
     2,
     1},
    {"starts on the line going right", {0, 0}, {2, 3}, {}, {}, false, true, 0, 0, false, 0, 0, 0},
    {"ends on the line from the left at a crossing",
     {-2, 0},
     {2, 3},
     {},
     TExactPoint(0, 3, 2),
     false,
     true,
     0,
     1,
     true,
     2,
     3,
     mpq_class(3, 2)},
    {"piece ends short of the side",
     {-2, 0},
     {2, 3},
     {},
     TExactPoint(-4, 3, 4),
     false,
     true,
     0,
     1,
     false,
     0,
     0,
     0},
    {"piece starts past the side",
     {-2, 0},
     {2, 3},
     TExactPoint(2, 6, 3),
     {},
     false,
     true,
     0,
     1,
     false,
     0,
     0,
     0},
    {"piece starting on the line going right",
     {-2, 0},
     {2, 3},
     TExactPoint(0, 3, 2),
     {},
     false,
     true,
     0,
     1,
     false,
     0,
     0,
     0},
    {"piece starting on the line going left",
     {2, 0},
     {-2, 3},
     TExactPoint(0, 3, 2),
     {},
     true,
     true,
     0,
     1,
     true,
     5,
     3,
     mpq_class(3, 2)},
    {"piece of a left move ending on the line",
     {2, 0},
     {-2, 3},
     {},
     TExactPoint(0, 3, 2),
     true,
     true,
     0,
     1,
     false,
     0,
     0,
     0},
};

void CheckCase(const TCrossingCase& c) {
    const TExactPoint* start = c.start ? &*c.start : nullptr;
    const TExactPoint* end = c.end ? &*c.end : nullptr;
    TPiece piece(c.a, c.b, start, end);
    TSegment2 side = TSegment2::Side(c.leftSide, c.xs, c.yp);
    TSegment2 seg = piece.Key();
    TResult r = c.sideIsLeftKey ? RunTest(side, seg) : RunTest(seg, side);
    // A fatal failure leaves only this helper, so the loop in the calling test still goes on to
    // the other cases.
    ASSERT_EQ(r.crosses, c.crosses);
    // Vertical segments never cross and leave here, before the slope below would get a zero
    // denominator.
    if (!c.crosses)
        return;
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.key, c.key);
    EXPECT_EQ(r.x, mpq_class(c.xs));
    EXPECT_EQ(r.y, c.y);
    // The slope comes from the supporting grid points even when the piece has exact ends, since it
    // lies on their line. For (3, 0)-(0, 2) this is 2 / -3, which canonicalize turns into -2/3, so
    // 2/3 is expected in the record.
    mpq_class slope(c.b.y - c.a.y, c.b.x - c.a.x);
    slope.canonicalize();
    EXPECT_EQ(r.minusSlope, -slope);
}

TEST(GMSegment2, PixelCrossingCases) {
    for (const TCrossingCase& c : kCrossings) {
        SCOPED_TRACE(c.name);
        CheckCase(c);
    }
}

TEST(GMSegment2, ExactPathAnswersAsTheGridPath) {
    // Pieces between two exact crossings on a chain segment, tested through their supporting
    // grid points and again with the run switched off, so that only the exact ends are known.
    const TExactPoint s(-12, 3, 8); // (-1.5, 3/8) on (-2, 0)-(2, 3)
    const TExactPoint e(12, 21, 8); // (1.5, 21/8)
    struct TCase {
        const char* name;
        TGridPoint a, b;
        TExactPoint start, end;
        bool sideIsLeftKey, leftSide;
        int32_t xs, yp;
        bool crosses;
    };
    // In the last row the supporting line does meet x = 3 at height 1/2, within row 0, but the
    // piece only starts at x = 2. An answer taken from the supporting points alone would be wrong
    // there.
    const TCase cases[] = {
        {"right move inside", {-2, 0}, {2, 3}, s, e, false, true, 0, 1, true},
        {"right move, second pixel", {-2, 0}, {2, 3}, s, e, false, false, 1, 2, true},
        {"right move, first pixel", {-2, 0}, {2, 3}, s, e, false, true, -1, 0, true},
        {"right move, side past the end", {-2, 0}, {2, 3}, s, e, false, false, 2, 2, false},
        {"right move, wrong row", {-2, 0}, {2, 3}, s, e, false, true, 0, 0, false},
        {"left move inside",
         {2, 0},
         {-2, 3},
         TExactPoint(4, 3, 4),
         TExactPoint(-4, 9, 4),
         true,
         true,
         0,
         1,
         true},
        {"left move at the bottom",
         {4, 0},
         {-4, 4},
         TExactPoint(4, 2, 2),
         TExactPoint(-4, 6, 2),
         true,
         false,
         0,
         2,
         true},
        {"left move, side before the start",
         {4, 0},
         {-4, 4},
         TExactPoint(4, 2, 2),
         TExactPoint(-4, 6, 2),
         true,
         false,
         3,
         0,
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two separate edges, because switching the run off changes the edge itself.
        TPiece grid(c.a, c.b, &c.start, &c.end);
        TPiece exact(c.a, c.b, &c.start, &c.end);
        // With the run off GridForm gives no pair of points, as the last test checks, so the
        // answer has to come from the exact ends.
        exact.Edge->SetNoRun(true);
        TSegment2 side = TSegment2::Side(c.leftSide, c.xs, c.yp);
        TResult g = c.sideIsLeftKey ? RunTest(side, grid.Key()) : RunTest(grid.Key(), side);
        TResult x = c.sideIsLeftKey ? RunTest(side, exact.Key()) : RunTest(exact.Key(), side);
        EXPECT_EQ(g.crosses, c.crosses);
        EXPECT_EQ(x.crosses, c.crosses);
        // Kind and key have no expected value in this table; it is enough that the two ways agree.
        EXPECT_EQ(g.kind, x.kind);
        EXPECT_EQ(g.key, x.key);
        EXPECT_EQ(g.y, x.y);
        EXPECT_EQ(g.minusSlope, x.minusSlope);
    }
}

TEST(GMSegment2, KeysOfOneKindNeverCross) {
    // The two diagonals do meet, at (2, 2), and the two sides below lie on one line x = 1. Still
    // no crossing may be reported, because only a side against a segment counts.
    TPiece p({0, 0}, {4, 4});
    TPiece q({4, 0}, {0, 4});
    EXPECT_FALSE(RunTest(p.Key(), q.Key()).crosses);
    EXPECT_FALSE(RunTest(TSegment2::Side(false, 1, 0), TSegment2::Side(true, 1, 0)).crosses);
}

// The crossing rule stated geometrically, evaluated in GMP rationals.
TEST(GMSegment2, RandomCrossingsAgreeWithGmp) {
    // A fixed seed repeats the same cases on each run with one standard library; the
    // distribution's mapping may differ between libraries.
    std::mt19937 rng(7625);
    // The small range makes the border cases frequent: ends on the side's line, crossings at exact
    // row heights, level and vertical segments.
    std::uniform_int_distribution<int32_t> c(-6, 6);
    for (int i = 0; i < 4000; ++i) {
        TGridPoint a{c(rng), c(rng)};
        TGridPoint b{c(rng), c(rng)};
        // Puts the ends in sweep order, lower y first and then smaller x, as the edges here
        // expect.
        if (b.y < a.y || (b.y == a.y && b.x < a.x))
            std::swap(a, b);
        if (a.x == b.x && a.y == b.y)
            continue;
        const bool sideLeft = (rng() & 1) != 0;
        // Drawn without regard to the segment's direction, so about half the pairs have the keys
        // in the order that must not cross.
        const bool leftKey = (rng() & 1) != 0;
        const int32_t xs = c(rng);
        const int32_t yp = c(rng);
        TPiece piece(a, b);
        TSegment2 side = TSegment2::Side(sideLeft, xs, yp);
        TResult r = leftKey ? RunTest(side, piece.Key()) : RunTest(piece.Key(), side);

        bool expected = false;
        mpq_class y;
        // Half open in x: the end on the right may lie on the line, the end on the left may not.
        // It also rules out a.x == b.x, so the division below is by a nonzero number.
        const bool across = leftKey ? (a.x >= xs && b.x < xs) : (a.x < xs && b.x >= xs);
        if (across) {
            y = mpq_class(a.y) + mpq_class(b.y - a.y) * (xs - a.x) / mpq_class(b.x - a.x);
            expected = y >= yp && y < yp + 1;
            // A slanted right move at exactly the bottom height is not a crossing of this pixel's
            // side; a level one is.
            if (!leftKey && y == yp && a.y != b.y)
                expected = false;
        }
        ASSERT_EQ(r.crosses, expected) << a.x << "," << a.y << " " << b.x << "," << b.y << " side "
                                       << xs << "," << yp << " leftKey " << leftKey;
        if (!expected)
            continue;
        EXPECT_EQ(r.y, y);
        // For yp = -2 this gives -4 at the bottom height and -3 above it, so keys keep rising with
        // height below zero too.
        EXPECT_EQ(r.key, y == yp ? 2 * yp : 2 * yp + 1);
        EXPECT_EQ(r.kind, leftKey ? (sideLeft ? 5 : 6) : (sideLeft ? 2 : 1));
    }
}

TEST(GMSegment2, LeftwardFollowsTheRunningDirection) {
    struct TCase {
        const char* name;
        TGridPoint a, b;
        bool leftward;
    };
    // The level case cannot be leftward, because sweep order makes its smaller x the start.
    const TCase cases[] = {
        {"up and left", {3, 0}, {1, 5}, true},
        {"up and right", {1, 0}, {3, 5}, false},
        {"vertical", {2, 0}, {2, 5}, false},
        {"horizontal", {-4, 1}, {3, 1}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPiece grid(c.a, c.b);
        EXPECT_EQ(grid.Key().IsLeftward(), c.leftward);
    }
    // Exact-only pieces: the sign of the exact x difference.
    TExactPoint s(5, 1, 2);
    TExactPoint e(3, 5, 2);
    TPiece left({3, 0}, {1, 5}, &s, &e);
    // With the run off only the exact ends are left to decide: x falls from 5/2 to 3/2 here, and
    // rises from 3/2 to 5/2 in the mirrored piece below.
    left.Edge->SetNoRun(true);
    EXPECT_TRUE(left.Key().IsLeftward());
    TExactPoint s2(3, 1, 2);
    TExactPoint e2(5, 5, 2);
    TPiece right({1, 0}, {3, 5}, &s2, &e2);
    right.Edge->SetNoRun(true);
    EXPECT_FALSE(right.Key().IsLeftward());
}

// A segment's grid form is its edge's support points k and k + 1, for every numbering an edge can
// have: a whole run, exact ends on either side or both, no run between two crossings, a run
// switched off; indices outside the edge give no form.
TEST(GMSegment2, GridFormIsThePairOfSupportPoints) {
    std::vector<TGridPoint> points{{0, 0}, {2, 2}, {4, 4}, {6, 6}, {8, 8}};
    Input::TChain chain;
    chain.Init(1, nullptr, uint16_t(points.size()), points.data(), true, nullptr, false, nullptr,
               nullptr);
    const TExactPoint s(5, 5, 2);
    const TExactPoint t(13, 13, 2);
    struct TCase {
        const char* name;
        bool exactStart;
        int32_t first;
        bool exactEnd;
        int32_t last;
        bool noRun;
    };
    // Here first and last are chain points. With an exact start at first 2 and last 4, chain point
    // 1 supports the start, so points 1 to 4 give three segments. With first 2 and last 1 the run
    // is empty and points 1 and 2 give one.
    const TCase cases[] = {
        {"whole run", false, 0, false, 4, false},
        {"exact start", true, 2, false, 4, false},
        {"exact end", false, 0, true, 3, false},
        {"exact ends around a run", true, 2, true, 3, false},
        {"exact ends, no run", true, 2, true, 1, false},
        {"one-point run", false, 2, false, 2, false},
        {"run switched off", true, 2, false, 4, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TEdge e(nullptr, c.exactStart ? &s : nullptr, &chain, c.first, TEdge::kOrdinary);
        e.SetEnd(c.exactEnd ? &t : nullptr, &points[size_t(c.last)]);
        e.SetNoRun(c.noRun);
        int32_t forms = 0;
        // Runs past both ends of every edge here, so indices that must give no form are asked for
        // on either side.
        for (int32_t k = -3; k <= 8; ++k) {
            SCOPED_TRACE(k);
            const TGridPoint* a = e.SupportPoint(k);
            const TGridPoint* b = e.SupportPoint(k + 1);
            TGridPoint start{-1, -1};
            TGridPoint end{-1, -1};
            const bool formed = TSegment2::Segment(&e, k).GridForm(start, end);
            ASSERT_EQ(formed, a != nullptr && b != nullptr);
            if (!formed)
                continue;
            ++forms;
            EXPECT_EQ(start.x, a->x);
            EXPECT_EQ(start.y, a->y);
            EXPECT_EQ(end.x, b->x);
            EXPECT_EQ(end.y, b->y);
        }
        // Keeps the loop from passing emptily: if SupportPoint and GridForm both gave nothing for
        // every index they would agree, but the count would be wrong.
        EXPECT_EQ(forms, c.noRun ? 0 : e.LastIndex() - e.FirstIndex());
    }
    TSegment2 side = TSegment2::Side(true, 3, 4);
    TGridPoint start, end;
    // A pixel side has no edge, so there are no support points to give.
    EXPECT_FALSE(side.GridForm(start, end));
}

} // namespace
