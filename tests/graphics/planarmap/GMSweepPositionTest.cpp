/*
 * Checks how a sweep position orders two keys, each a pixel side or a segment, and how the active
 * list stores keys in that order. TSegmentFixture builds each segment in a grid form and an exact
 * form, and GridEvent builds events at grid points. Hand-written tables cover ties and the choice
 * between the order below and above a meeting point. Seeded random tests then compare CompareKeys
 * with GMP rationals from XAt, with the exact form of the same segment, or with its own general
 * path. The last two tests insert, drop and replace keys in a TActive2List that works from a
 * pointer to the position.
 */
#include "graphics/planarmap/GMSweepPosition.h"
#include "graphics/planarmap/GMActive2List.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMSegment2.h"

#include "tests/graphics/geometry/GMExactOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace GeoMapper;
using GeoMapperTest::ToMpz;

namespace {

using P = TSweepPosition;

// One segment as a run edge, and the same segment known only by exact ends.
struct TSegmentFixture {
    // The chain and both edges are given addresses inside Points, Start and End, so Points must
    // not be resized after construction. Members are destroyed in reverse order, so the edges go
    // before the data declared above them.
    std::vector<TGridPoint> Points;
    Input::TChain Chain;
    std::unique_ptr<TEdge> Run;
    TExactPoint Start, End;
    std::unique_ptr<TEdge> Exact;

    // The weight 1 ends set in the initialiser list are placeholders that the body overwrites
    // before any edge receives their address.
    TSegmentFixture(TGridPoint a, TGridPoint b)
        : Points{a, b}, Start(a.x, a.y, 1), End(b.x, b.y, 1) {
        Chain.Init(1, nullptr, 2, Points.data(), true, nullptr, false, nullptr, nullptr);
        Run = std::make_unique<TEdge>(nullptr, nullptr, &Chain, 0, TEdge::kOrdinary);
        Run->SetEnd(nullptr, &Points[1]);
        // Scaled weights keep the exact ends from being plain grid triples.
        Start = TExactPoint(int64_t(a.x) * -3, int64_t(a.y) * -3, -3);
        // Each coordinate is widened before scaling because the wide test uses values up to the
        // 32-bit limits, where doubling would overflow. An end at (4, 6) becomes (8, 12, 2), which
        // is the same point.
        End = TExactPoint(int64_t(b.x) * 2, int64_t(b.y) * 2, 2);
        // Run gets index 0 and Points[1], while this edge gets index 1 and Points[0]. The grid
        // arguments are thus swapped, and the segment's true ends come from Start and End.
        Exact = std::make_unique<TEdge>(nullptr, &Start, &Chain, 1, TEdge::kOrdinary);
        Exact->SetEnd(&End, &Points[0]);
        Exact->SetNoRun(true);
    }
    // The key is built from a raw pointer to an edge the fixture owns, so the fixture has to
    // outlive the keys taken from it.
    TSegment2 Key() const { return TSegment2::Segment(Run.get(), 1); }
    TSegment2 ExactKey() const { return TSegment2::Segment(Exact.get(), 0); }
};

// Point and Crossing are not set here, so this helper suits only events that lie on the grid.
P GridEvent(int32_t x, int32_t y, int32_t kind, int32_t side) {
    P p;
    p.OnGrid = true;
    p.X = x;
    p.Y = y;
    p.Kind = kind;
    p.Side = side;
    return p;
}

// Sides compare by x first, and the kind of side matters only when x is equal: a right side then
// precedes a left one. At x = 3 the right side gives -1 against the left side, yet a right side at
// 9 still follows a left side at 3.
TEST(GMSweepPosition, PixelSidesAtOneX) {
    P pos = GridEvent(0, 0, P::kVertex, 1);
    struct TCase {
        const char* name;
        TSegment2 a, b;
        int32_t expected;
    };
    const TCase cases[] = {
        {"right side of the left pixel first", TSegment2::Side(false, 3, 0),
         TSegment2::Side(true, 3, 0), -1},
        {"left side after a right side", TSegment2::Side(true, 3, 0), TSegment2::Side(false, 3, 0),
         1},
        {"two left sides", TSegment2::Side(true, 3, 0), TSegment2::Side(true, 3, 0), 0},
        {"smaller x first", TSegment2::Side(true, 2, 0), TSegment2::Side(false, 3, 0), -1},
        {"larger x last", TSegment2::Side(false, 9, 0), TSegment2::Side(true, 3, 0), 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pos.CompareKeys(c.a, c.b), c.expected);
    }
}

// When two keys meet on the sweep line, the answer depends on whether the event has passed the
// meeting point. Rising and falling meet at (2, 2). Just below, at y = 1, their x values are 1 and
// 3, so rising comes first; just above, at y = 3, they are 3 and 1, so it comes last. Events at x
// = 5 and x = 0 on the same line select the order above and below whatever Side says, and so do
// the crossing kinds in the last two rows.
TEST(GMSweepPosition, KeyOrderCases) {
    TSegmentFixture horizontal({0, 2}, {10, 2});
    TSegmentFixture rising({0, 0}, {4, 4});     // inverse slope 1
    TSegmentFixture falling({4, 0}, {0, 4});    // inverse slope -1
    TSegmentFixture overlap({2, 2}, {6, 6});    // collinear with rising
    TSegmentFixture steep({0, 0}, {4, 6});      // through (2, 3)
    TSegmentFixture shortRight({1, 0}, {3, 4}); // inverse slope 1/2, through (2, 2)
    TSegmentFixture far({5, 0}, {6, 4});
    struct TCase {
        const char* name;
        P pos;
        TSegment2 a, b;
        int32_t expected;
    };
    const TCase cases[] = {
        {"horizontal lies at the event's x: side left of it", GridEvent(5, 2, P::kVertex, 1),
         TSegment2::Side(true, 4, 2), horizontal.Key(), -1},
        {"horizontal lies at the event's x: side right of it", GridEvent(5, 2, P::kVertex, 1),
         TSegment2::Side(false, 6, 2), horizontal.Key(), 1},
        {"crossing at a vertex, below: larger inverse slope first", GridEvent(2, 2, P::kVertex, -1),
         rising.Key(), falling.Key(), -1},
        {"crossing at a vertex, above: smaller inverse slope first", GridEvent(2, 2, P::kVertex, 1),
         rising.Key(), falling.Key(), 1},
        {"common point left of the event: order above", GridEvent(5, 2, P::kVertex, -1),
         rising.Key(), falling.Key(), 1},
        {"common point right of the event: order below", GridEvent(0, 2, P::kVertex, 1),
         rising.Key(), falling.Key(), -1},
        {"horizontal and rightward at a vertex, below", GridEvent(2, 2, P::kVertex, -1),
         horizontal.Key(), rising.Key(), -1},
        {"horizontal and rightward at a vertex, above", GridEvent(2, 2, P::kVertex, 1),
         horizontal.Key(), rising.Key(), 1},
        {"side through a rightward segment at a pixel close", GridEvent(0, 3, P::kPixelClose, -1),
         TSegment2::Side(true, 2, 2), steep.Key(), 1},
        {"collinear overlapping segments", GridEvent(3, 3, P::kVertex, 1), rising.Key(),
         overlap.Key(), 0},
        {"separated by x range", GridEvent(0, 1, P::kVertex, 1), shortRight.Key(), far.Key(), -1},
        {"right-side crossing kinds pass the meeting point", GridEvent(2, 2, P::kExitLeft, -1),
         rising.Key(), shortRight.Key(), 1},
        {"left-side crossing kinds have not passed it", GridEvent(2, 2, P::kEnterLeft, 1),
         rising.Key(), shortRight.Key(), -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pos.CompareKeys(c.a, c.b), c.expected);
        // Swapping the keys must negate the answer, since an ordered list needs a consistent
        // comparison whichever key is passed first. A tie stays 0 both ways.
        EXPECT_EQ(c.pos.CompareKeys(c.b, c.a), -c.expected);
    }
}

// x of a segment's line where it meets the sweep line, in GMP rationals.
mpq_class XAt(TGridPoint a, TGridPoint b, const mpq_class& y) {
    // A horizontal segment has no single x at its y, and the formula below would divide by zero.
    // For (0, 0) to (4, 6) at y = 3 that formula gives 0 + 4 * 3 / 6 = 2. It does not clamp to the
    // ends, so a y outside them gives a point on the extended line.
    if (a.y == b.y)
        return mpq_class(a.x);
    // Differences in 64 bits: grid points may lie 2^31 apart.
    mpq_class x =
        mpq_class(a.x) + mpq_class(long(b.x) - a.x) * (y - a.y) / mpq_class(long(b.y) - a.y);
    x.canonicalize();
    return x;
}

// Reduces the value to exactly -1, 0 or 1 so that it can be compared for equality with what
// CompareKeys returns.
int Sign(const mpq_class& v) {
    return sgn(v) < 0 ? -1 : (sgn(v) > 0 ? 1 : 0);
}

// Where two keys have different x on the sweep line, that x alone must decide, whatever the
// event's kind, side or own x. Ties are skipped here because their answer depends on those fields.
TEST(GMSweepPosition, SeparatedKeysFollowTheirXOnTheSweepLine) {
    std::mt19937 rng(7627);
    std::uniform_int_distribution<int32_t> c(-8, 8);
    std::uniform_int_distribution<int32_t> w(1, 7);
    const int32_t kinds[] = {P::kExitRight, P::kEnterLeft, P::kVertex, P::kExitLeft,
                             P::kEnterRight};
    int checked = 0;
    for (int i = 0; i < 6000; ++i) {
        auto segment = [&]() {
            TGridPoint a{c(rng), c(rng)};
            TGridPoint b{c(rng), c(rng)};
            if (b.y < a.y)
                std::swap(a, b);
            // Raising b by one keeps the segment from being horizontal, so XAt has a proper
            // crossing for it. After the swap above, a is the lower end.
            if (a.y == b.y)
                b.y += 1;
            return std::make_pair(a, b);
        };
        auto [a0, a1] = segment();
        auto [b0, b1] = segment();
        P pos;
        TExactPoint point(c(rng), c(rng), w(rng));
        pos.OnGrid = (rng() & 1) != 0;
        pos.X = c(rng);
        pos.Y = c(rng);
        pos.Point = &point;
        pos.Kind = kinds[rng() % 5];
        pos.Side = (rng() & 1) ? 1 : -1;
        // An exact event's height is the ratio Y / W, so Y = 5 with W = 2 puts the sweep line at
        // 5/2, between grid rows.
        mpq_class y = pos.OnGrid ? mpq_class(pos.Y) : mpq_class(ToMpz(point.Y), ToMpz(point.W));
        y.canonicalize();
        // Keep to the part of both segments the sweep line meets.
        if (y < std::max(a0.y, b0.y) || y > std::min(a1.y, b1.y))
            continue;
        TSegmentFixture a(a0, a1);
        TSegmentFixture b(b0, b1);
        const int expected = Sign(XAt(a0, a1, y) - XAt(b0, b1, y));
        if (expected != 0) {
            ++checked;
            ASSERT_EQ(pos.CompareKeys(a.Key(), b.Key()), expected) << i;
        }
        const int32_t sideX = c(rng);
        TSegment2 side = TSegment2::Side((rng() & 1) != 0, sideX, 0);
        const int sideExpected = Sign(mpq_class(sideX) - XAt(a0, a1, y));
        if (sideExpected != 0) {
            ASSERT_EQ(pos.CompareKeys(side, a.Key()), sideExpected) << i;
        }
    }
    // Many random cases are dropped by the range check or as ties, so this makes sure enough real
    // comparisons remain for the test to mean something.
    EXPECT_GT(checked, 1000);
}

// Exact ends give the same answers as grid forms, ties included.
TEST(GMSweepPosition, ExactFormsAnswerAsGridForms) {
    // The small coordinate range makes shared points, overlaps and horizontal segments frequent,
    // which is where the tie rules come into play. No independent answer is computed; the two
    // forms only have to agree with each other.
    std::mt19937 rng(7628);
    std::uniform_int_distribution<int32_t> c(-3, 3);
    const int32_t kinds[] = {P::kExitRight, P::kEnterLeft,  P::kVertex,
                             P::kExitLeft,  P::kEnterRight, P::kPixelClose};
    for (int i = 0; i < 6000; ++i) {
        TGridPoint a0{c(rng), c(rng)}, a1{c(rng), c(rng)}, b0{c(rng), c(rng)}, b1{c(rng), c(rng)};
        // Orders the ends by y and then by x, so a horizontal segment runs left to right. Equal
        // ends survive the swap and are skipped below as zero-length segments.
        if (a1.y < a0.y || (a1.y == a0.y && a1.x < a0.x))
            std::swap(a0, a1);
        if (b1.y < b0.y || (b1.y == b0.y && b1.x < b0.x))
            std::swap(b0, b1);
        if ((a0.x == a1.x && a0.y == a1.y) || (b0.x == b1.x && b0.y == b1.y))
            continue;
        P pos;
        TExactPoint point(c(rng), c(rng), 1 + int32_t(rng() % 3));
        TExactPoint crossing(0, c(rng), 1 + int32_t(rng() % 3));
        pos.Kind = kinds[rng() % 6];
        // A closing pixel is always made a grid event; the other kinds are on the grid about half
        // the time. Crossing is set only for events off the grid.
        pos.OnGrid = pos.Kind == P::kPixelClose || (rng() & 1) != 0;
        pos.X = c(rng);
        pos.Y = c(rng);
        pos.Point = &point;
        pos.Crossing = (!pos.OnGrid && (rng() & 1)) ? &crossing : nullptr;
        pos.Side = (rng() & 1) ? 1 : -1;
        // A closing pixel never meets a horizontal segment.
        if (pos.Kind == P::kPixelClose && (a0.y == a1.y || b0.y == b1.y))
            continue;
        TSegmentFixture a(a0, a1);
        TSegmentFixture b(b0, b1);
        ASSERT_EQ(pos.CompareKeys(a.Key(), b.Key()), pos.CompareKeys(a.ExactKey(), b.ExactKey()))
            << i;
        TSegment2 side = TSegment2::Side((rng() & 1) != 0, c(rng), 0);
        ASSERT_EQ(pos.CompareKeys(side, a.Key()), pos.CompareKeys(side, a.ExactKey())) << i;
    }
}

// A side against a segment at an exact sweep point, over what the compound operations never
// feed: segments running down as well as up, weights and y of either sign, y and weights filling
// a word and spilling into a second, grid coordinates at and beyond 2^30 up to the 32-bit limits,
// and sides through the
// segment's own x. The answer must be the sign of the side's x against the segment's x there
// (GMP), and whatever it is, the one the rational x gives.
TEST(GMSweepPosition, SidesAgainstSegmentsAtWideExactPointsAsTheRationalGivesThem) {
    // The 64-bit generator is needed because the weights below use up to 33 bits of one draw, or a
    // whole draw as the low word.
    std::mt19937_64 rng(7629);
    const auto pick = [&](uint64_t n) { return rng() % n; };
    constexpr int64_t kReach = int64_t(1) << 30;
    // Mixes five ranges: -8 to 8, the three values just inside 2^30 in magnitude, the three from
    // 2^30 on, the three nearest each 32-bit limit, and the broad range between -2^30 and 2^30.
    const auto coordinate = [&]() -> int32_t {
        switch (pick(5)) {
        case 0:
            return int32_t(int64_t(pick(17)) - 8);
        case 4:
            return pick(2) ? std::numeric_limits<int32_t>::max() - int32_t(pick(3))
                           : std::numeric_limits<int32_t>::min() + int32_t(pick(3));
        case 1:
            return int32_t((pick(2) ? 1 : -1) * (kReach - 1 - int64_t(pick(3))));
        case 2:
            return int32_t((pick(2) ? 1 : -1) * (kReach + int64_t(pick(3))));
        default:
            return int32_t(int64_t(rng() % (2 * kReach)) - kReach);
        }
    };
    const int32_t kinds[] = {P::kExitRight, P::kEnterLeft, P::kVertex, P::kExitLeft,
                             P::kEnterRight};
    int decided = 0, ties = 0, wide = 0;
    for (int i = 0; i < 20000; ++i) {
        SCOPED_TRACE(i);
        TGridPoint a{coordinate(), coordinate()}, b{coordinate(), coordinate()};
        if (pick(3) == 0)
            b = TGridPoint{int32_t(a.x + int64_t(pick(9)) - 4),
                           int32_t(a.y + int64_t(pick(9)) - 4)};
        if (a.x == b.x || a.y == b.y)
            continue;
        // A weight of up to 2^33 (a word-filling y at the far coordinates), or one of two words,
        // and y = Y / W between the segment's ends, at one of them or just beyond.
        TBigInt w = pick(2) ? TBigInt(1 + pick(7)) : TBigInt(1 + (rng() >> 31));
        // About one case in eight gets a weight of at least 2^64, which cannot fit in a single
        // 64-bit word.
        if (pick(8) == 0) {
            w = (TBigInt(1) << 64) + TBigInt(rng());
            ++wide;
        }
        // The span is taken in 64 bits because two 32-bit ends can lie almost 2^32 apart.
        const int64_t low = std::min(a.y, b.y), span = std::abs(int64_t(b.y) - a.y);
        TBigInt y = TBigInt(low) * w;
        // Y starts at low * w, the lower end, and the cases move it to the upper end, to a
        // fraction of the span, or to a fraction shifted by up to one unit of Y. With low = 0,
        // span = 4, w = 3 and a pick of 500, Y is 6000 / 999 = 6, so y = 6 / 3 = 2. A pick of 0
        // shifted by -1 lands just below the segment.
        switch (pick(4)) {
        case 0:
            break;
        case 1:
            y += TBigInt(span) * w;
            break;
        case 2:
            y += (TBigInt(span) * w * TBigInt(pick(1000))) / 999;
            break;
        default:
            y += (TBigInt(span) * w * TBigInt(pick(1000))) / 999 + TBigInt(int64_t(pick(3)) - 1);
        }
        // Negating both parts keeps the ratio, as -6 / -3 is still 2, but makes the comparison
        // cope with a negative weight.
        if (pick(2)) {
            y = -y;
            w = -w;
        }
        TExactPoint point(TBigInt(coordinate()), y, w);
        P pos;
        pos.OnGrid = false;
        pos.Point = &point;
        pos.Kind = kinds[pick(5)];
        pos.Side = pick(2) ? 1 : -1;
        mpq_class sweepY(ToMpz(y), ToMpz(w));
        // GMP expects rationals in lowest terms with a positive denominator before arithmetic, and
        // neither holds for the raw Y and W.
        sweepY.canonicalize();
        const mpq_class x = XAt(a, b, sweepY);
        // Sides at the segment's x (ties when it is whole), beside it and at its ends.
        const int32_t candidates[] = {int32_t(GeoMapperTest::QFloor(x).get_si()),
                                      int32_t(GeoMapperTest::QFloor(x).get_si() + 1),
                                      int32_t(GeoMapperTest::QFloor(x).get_si() - 1), a.x, b.x};
        const int32_t sideX = candidates[pick(5)];
        TSegmentFixture segment(a, b);
        const TSegment2 side = TSegment2::Side(pick(2) != 0, sideX, 0);
        const int32_t fast = pos.CompareKeys(side, segment.Key());
        // This switch is static, so it affects later comparisons too. It is turned back on before
        // the assertion, because a failing ASSERT returns from the test at once and would
        // otherwise leave it off for whatever runs next.
        P::SetWordSideComparisons(false);
        const int32_t general = pos.CompareKeys(side, segment.Key());
        P::SetWordSideComparisons(true);
        ASSERT_EQ(fast, general) << a.x << "," << a.y << " " << b.x << "," << b.y << " at "
                                 << y.str() << "/" << w.str() << " against " << sideX;
        // Just beyond an end, x comes from the extended line, so only agreement between the two
        // paths is required there and not a particular sign.
        const bool within = sweepY >= std::min(a.y, b.y) && sweepY <= std::max(a.y, b.y);
        const int expected = Sign(mpq_class(sideX) - x);
        if (within && expected != 0) {
            ++decided;
            ASSERT_EQ(fast, expected);
        } else if (within) {
            ++ties;
        }
    }
    EXPECT_GT(decided, 5000);
    EXPECT_GT(ties, 500);
    EXPECT_GT(wide, 1000);
}

// At y = 2 the keys stand at x = -4, 0.5, 2 and 3, so the order is a, b, s1, s2. They are added in
// another order to show that the list places them by comparison.
TEST(GMSweepPosition, ActiveListKeepsKeysInSweepOrderWithNeighbours) {
    P pos = GridEvent(0, 2, P::kVertex, 1);
    TActive2List list(&pos);
    TSegmentFixture left({-5, 0}, {-3, 4});
    TSegmentFixture middle({1, 0}, {0, 4});
    TSegment2 a = left.Key();
    TSegment2 b = middle.Key();
    TSegment2 s1 = TSegment2::Side(true, 2, 2);
    TSegment2 s2 = TSegment2::Side(false, 3, 2);
    for (TSegment2* k : {&s2, &b, &s1, &a})
        list.Add(k);
    EXPECT_EQ(list.Size(), 4);
    EXPECT_EQ(list.RightOf(&a), &b);
    EXPECT_EQ(list.RightOf(&b), &s1);
    EXPECT_EQ(list.RightOf(&s1), &s2);
    EXPECT_EQ(list.RightOf(&s2), nullptr);
    EXPECT_EQ(list.LeftOf(&a), nullptr);
    list.Drop(&s1);
    // A null Node marks a key that is no longer in the list; the next checks show its former
    // neighbours linked to each other.
    EXPECT_EQ(s1.Node, nullptr);
    EXPECT_EQ(list.RightOf(&b), &s2);
    EXPECT_EQ(list.LeftOf(&s2), &b);
}

// The bounding nodes stay and only the keys strictly between them are replaced, with null standing
// for an end of the list. Bounds 0 and 3 remove the keys at 1 and 2 and put 10 and 11 in their
// place. The new keys are placed where the range says, even though 10 and 11 would sort after 3.
TEST(GMSweepPosition, ActiveListRangeReplacement) {
    P pos = GridEvent(0, 0, P::kVertex, 1);
    struct TCase {
        const char* name;
        int firstIndex; // -1: from the start of the list
        int lastIndex;  // -1: to the end of the list
        int newKeys;
        std::vector<int32_t> expectedXs; // the list's keys by x afterwards
    };
    // Old keys are left sides at x = 0..5; new keys are right sides at x = 10, 11, ...
    const TCase cases[] = {
        {"same count", 0, 3, 2, {0, 10, 11, 3, 4, 5}},
        {"fewer new keys", 0, 4, 1, {0, 10, 4, 5}},
        {"more new keys", 1, 2, 3, {0, 1, 10, 11, 12, 2, 3, 4, 5}},
        {"to the end", 3, -1, 1, {0, 1, 2, 3, 10}},
        {"from the start", -1, 2, 0, {2, 3, 4, 5}},
        {"nothing between", 2, 3, 2, {0, 1, 2, 10, 11, 3, 4, 5}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TActive2List list(&pos);
        std::vector<TSegment2> old;
        for (int i = 0; i < 6; ++i)
            old.push_back(TSegment2::Side(true, i, 0));
        // Keys are added only once the vector is full, since growing it could move the keys after
        // the list was given their addresses.
        for (TSegment2& k : old)
            list.Add(&k);
        std::vector<TSegment2> fresh;
        for (int i = 0; i < c.newKeys; ++i)
            fresh.push_back(TSegment2::Side(false, 10 + i, 0));
        std::vector<TSegment2*> keys;
        for (TSegment2& k : fresh)
            keys.push_back(&k);
        TActive2List::TNode* first = c.firstIndex < 0 ? nullptr : old[size_t(c.firstIndex)].Node;
        TActive2List::TNode* last = c.lastIndex < 0 ? nullptr : old[size_t(c.lastIndex)].Node;
        list.ReplaceRange(first, last, keys.data(), keys.size());
        std::vector<int32_t> xs;
        // Walking the nodes ends at the list's own nil node, not at a null pointer. Each node's
        // key must also point back to that node.
        for (TActive2List::TNode* n = list.First(); n != list.GetNil(); n = n->Next) {
            xs.push_back(n->Key_->X);
            EXPECT_EQ(n->Key_->Node, n);
        }
        EXPECT_EQ(xs, c.expectedXs);
        EXPECT_EQ(list.Size(), int32_t(c.expectedXs.size()));
        // Counts the keys that still have a node, which shows that replaced keys had theirs
        // cleared. For the same count row this is four old keys plus two new ones, matching the
        // six expected.
        int inList = 0;
        for (TSegment2& k : old)
            inList += k.Node ? 1 : 0;
        for (TSegment2& k : fresh)
            inList += k.Node ? 1 : 0;
        EXPECT_EQ(inList, int(c.expectedXs.size()));
    }
}

} // namespace
