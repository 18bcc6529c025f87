// The contour crossing tests against GEOS on the same polygons: a compound crosses itself where
// GEOSisSimple says its ring is not simple, two compounds cross where GEOSIntersects says their
// areas meet (the cases keep apart from mere touching, which GEOS counts and an overlap area
// does not).
#include "visitors/bleed/GOVBleedContours.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOGraphicsState.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace govbleedcontourstest {

using Ring = std::vector<GPointBase<double>>;

// Builds one closed contour from a ring and hands ownership to the caller. The ring must not be
// empty, as its first corner is read straight away, and it need not repeat that corner at the end:
// ClosePath makes the last edge.
GAutoPtr<GpgCompound> CompoundOf(const Ring& ring) {
    GOPathSegments segments;
    segments.MoveTo(ring.front());
    for (size_t i = 1; i < ring.size(); ++i)
        segments.LineTo(ring[i]);
    segments.ClosePath();
    GOGraphicsState state;
    // The nonzero rule fills wherever the winding is not 0. Both lobes of a figure eight are
    // filled, since they wind +1 and -1.
    state.SetFillMode(GOLineState::kNonZero);
    return GpgCompound::CreateFromSegments(segments, state);
}

// Owns one GEOS context for the reentrant API. Copying is off because two owners would finish the
// same handle twice. Line and Area return geometries that belong to the caller, who must destroy
// them through this same context while it still lives.
class Geos {
public:
    Geos() : H(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(H); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    // GEOS wants a closed ring spelled out, so one coordinate more than the corners is written and
    // the remainder wraps the last one back to the start: with 4 corners, i = 4 reads corner 0.
    // The line string takes over the sequence, so only the returned geometry is left to destroy.
    // An empty ring is not allowed here, since the remainder would be by zero.
    GEOSGeometry* Line(const Ring& r) const {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(H, unsigned(r.size() + 1), 2);
        for (size_t i = 0; i <= r.size(); ++i)
            GEOSCoordSeq_setXY_r(H, s, unsigned(i), r[i % r.size()].mX, r[i % r.size()].mY);
        return GEOSGeom_createLineString_r(H, s);
    }
    // Tests the outline as a line rather than as a polygon. A closed line that meets itself only
    // at its common start and end is simple, while the figure eight meets itself at (50, 50) and
    // is not.
    bool IsSimple(const Ring& r) const {
        GEOSGeometry* line = Line(r);
        // GEOS predicates return 1 for true, 0 for false and 2 for an exception, so a bare truth
        // test would take a failure for a yes.
        const bool simple = GEOSisSimple_r(H, line) == 1;
        GEOSGeom_destroy_r(H, line);
        return simple;
    }
    // Makes the ring's area fit for overlay predicates. A figure eight is an invalid polygon, on
    // which GEOSIntersects may fail; MakeValid turns it into its two triangles.
    GEOSGeometry* Area(const Ring& r) const {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(H, unsigned(r.size() + 1), 2);
        for (size_t i = 0; i <= r.size(); ++i)
            GEOSCoordSeq_setXY_r(H, s, unsigned(i), r[i % r.size()].mX, r[i % r.size()].mY);
        // The ring takes over the coordinate sequence and the polygon takes over the ring, so
        // destroying the polygon below releases all three. MakeValid returns a separate geometry,
        // which is why the input can go before the result is used.
        GEOSGeometry* polygon =
            GEOSGeom_createPolygon_r(H, GEOSGeom_createLinearRing_r(H, s), nullptr, 0);
        GEOSGeometry* valid = GEOSMakeValid_r(H, polygon);
        GEOSGeom_destroy_r(H, polygon);
        return valid;
    }
    // Answers true for a shared edge or corner too, so squares that merely touch would be counted
    // here as a pair. Rings that touch without overlapping therefore have no place in the cases
    // checked against this.
    bool Intersects(const Ring& a, const Ring& b) const {
        GEOSGeometry* ga = Area(a);
        GEOSGeometry* gb = Area(b);
        const bool meets = GEOSIntersects_r(H, ga, gb) == 1;
        GEOSGeom_destroy_r(H, ga);
        GEOSGeom_destroy_r(H, gb);
        return meets;
    }

private:
    GEOSContextHandle_t H;
};

// Corners run from (x, y) along x first, then along y, so all squares made here turn the same way.
// The case tables give the reverse order by hand where they need a ring that turns the other way.
Ring Square(double x, double y, double size) {
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

TEST(GOVBleedContoursTest, CrossingsAgreeWithGeos) {
    // Each ring becomes a compound of its own, so a crossing inside a ring counts as a self
    // crossing and one between two rings as a mutual crossing.
    struct Case {
        const char* name;
        std::vector<Ring> rings;
    };
    // The expected counts are not written down but come from GEOS. In the case of three squares,
    // the last spans 8 to 12 and meets only the first, which ends at 10, so one mutual crossing is
    // due. The last case gives one self crossing and one mutual crossing.
    const Case cases[] = {
        {"two disjoint squares", {Square(0, 0, 10), Square(20, 0, 10)}},
        {"overlapping squares", {Square(0, 0, 10), Square(5, 5, 10)}},
        {"nested squares", {Square(0, 0, 30), Square(10, 10, 5)}},
        {"a figure eight", {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}},
        {"a figure eight beside a square",
         {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}, Square(200, 0, 10)}},
        {"three, the last over the first", {Square(0, 0, 10), Square(50, 0, 10), Square(8, 8, 4)}},
        {"one triangle", {{{0, 0}, {10, 0}, {5, 8}}}},
        // The figure eight's two parts and the pair's one part add up to the three contours
        // given: the crossings cancel out in the union's count.
        {"a figure eight beside an overlapping pair",
         {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}, Square(200, 0, 20), Square(210, 10, 20)}},
    };
    const Geos geos;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the compounds alive while the table below holds plain pointers to them. When the
        // vector grows it moves the owners, not the compounds, so pointers already taken stay
        // good.
        std::vector<GAutoPtr<GpgCompound>> owned;
        GTable<GpgCompound*> compounds;
        for (const Ring& ring : c.rings) {
            owned.push_back(CompoundOf(ring));
            compounds.Append(owned.back().Get());
        }
        size_t selfExpected = 0;
        size_t mutualExpected = 0;
        // Starting k after i takes each unordered pair once and never a ring with itself, which
        // matches one box per crossing pair.
        for (size_t i = 0; i < c.rings.size(); ++i) {
            if (!geos.IsSimple(c.rings[i]))
                ++selfExpected;
            for (size_t k = i + 1; k < c.rings.size(); ++k)
                if (geos.Intersects(c.rings[i], c.rings[k]))
                    ++mutualExpected;
        }
        GTable<GRectBase<double>> selfBoxes;
        GTable<GRectBase<double>> mutualBoxes;
        // A box left over from earlier use. The expected count has no room for it, so the check
        // below fails unless FindContourCrossings empties its output tables first.
        selfBoxes.Append(GRectBase<double>(1, 2, 3, 4));
        FindContourCrossings(compounds, selfBoxes, mutualBoxes);
        EXPECT_EQ(size_t(selfBoxes.GetCount()), selfExpected);
        EXPECT_EQ(size_t(mutualBoxes.GetCount()), mutualExpected);
        // The yes or no answer must agree with the counts: true as soon as either kind of crossing
        // is present.
        EXPECT_EQ(ContoursCross(compounds), selfExpected + mutualExpected > 0);
    }
}

// The crossing rule as it reads, over all compounds at once: the union's contour count, then
// every compound and pair.
bool CrossByTheWholeUnion(const GTable<GpgCompound*>& compounds) {
    // Counts the contours that go into the union, leaving out null entries in both the count and
    // the list to unite.
    int32_t before = 0;
    GTable<GpgCompound*> present;
    for (int32_t i = 0; i < compounds.GetCount(); ++i)
        if (compounds[i]) {
            before += compounds[i]->GetSubpathCount();
            present.Append(compounds[i]);
        }
    // With nothing to unite there is no crossing, and the union below is not asked for an empty
    // list.
    if (present.GetCount() == 0)
        return false;
    // A lone compound is united with itself, so that its own crossings are still resolved: one
    // figure eight goes in as 1 contour and comes out as 2.
    const GAutoPtr<GpgCompound> united = present.GetCount() == 1
                                             ? GpgCompound::Unite(*present[0], *present[0])
                                             : GpgCompound::Unite(present);
    // A union that yields no compound counts as 0 contours. Two overlapping squares go in as 2 and
    // come out as 1, and so do two nested ones; squares apart stay 2 and fall through to the next
    // test.
    if ((united.Get() ? united->GetSubpathCount() : 0) != before)
        return true;
    // Equal counts do not prove that nothing crosses, because a split can make up for a merge: a
    // figure eight adds one contour and an overlapping pair loses one. Looking at compounds and
    // pairs one by one catches that.
    GTable<GRectBase<double>> self;
    GTable<GRectBase<double>> mutual;
    FindContourCrossings(compounds, self, mutual);
    return self.GetCount() > 0 || mutual.GetCount() > 0;
}

TEST(GOVBleedContoursTest, GroupsOfMeetingBoxesAnswerAsTheWholeUnion) {
    const Ring eight{{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    struct Case {
        const char* name;
        std::vector<Ring> rings;
    };
    // The cases vary how the boxes group. In the chain, the squares span 0 to 10, 8 to 18 and 16
    // to 26 in x, so the first and third meet only through the second. In the case of overlapping
    // boxes, one triangle keeps to x + y up to 10 and the other starts at x + y = 12, so only
    // their boxes share ground.
    const Case cases[] = {
        {"squares apart", {Square(0, 0, 10), Square(20, 0, 10), Square(40, 40, 10)}},
        {"squares sharing an edge", {Square(0, 0, 10), Square(10, 0, 10)}},
        {"squares sharing a corner", {Square(0, 0, 10), Square(10, 10, 10)}},
        {"a chain of overlaps and one apart",
         {Square(0, 0, 10), Square(8, 0, 10), Square(16, 0, 10), Square(100, 100, 5)}},
        {"nested squares", {Square(0, 0, 30), Square(10, 10, 5)}},
        {"boxes overlapping, areas not",
         {{{0, 0}, {10, 0}, {0, 10}}, {{10, 10}, {10, 2}, {2, 10}}}},
        {"a figure eight apart from squares", {eight, Square(200, 0, 10), Square(220, 0, 10)}},
        {"a figure eight beside an overlapping pair",
         {eight, Square(200, 0, 20), Square(210, 10, 20)}},
        {"a star apart from a ragged ring",
         {{{0, 10},
           {3, 3},
           {10, 3},
           {4, -1},
           {6, -8},
           {0, -4},
           {-6, -8},
           {-4, -1},
           {-10, 3},
           {-3, 3}},
          {{50, 0}, {60, 1}, {58, 9}, {52, 12}, {45, 7}}}},
        {"one square", {Square(0, 0, 10)}},
        {"one figure eight", {eight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GAutoPtr<GpgCompound>> owned;
        GTable<GpgCompound*> compounds;
        for (const Ring& ring : c.rings) {
            owned.push_back(CompoundOf(ring));
            compounds.Append(owned.back().Get());
        }
        // Taken once, before the null goes in, so that both calls below are held to the same
        // answer.
        const bool expected = CrossByTheWholeUnion(compounds);
        EXPECT_EQ(ContoursCross(compounds), expected);
        // A missing compound among them changes nothing.
        compounds.InsertAt(0, nullptr);
        EXPECT_EQ(ContoursCross(compounds), expected);
    }
}

TEST(GOVBleedContoursTest, BoxesAreThoseOfTheCrossings) {
    std::vector<GAutoPtr<GpgCompound>> owned;
    GTable<GpgCompound*> compounds;
    for (const Ring& ring :
         {Ring{{0, 0}, {100, 100}, {100, 0}, {0, 100}}, Square(0, 0, 10), Square(5, 5, 10)}) {
        owned.push_back(CompoundOf(ring));
        compounds.Append(owned.back().Get());
    }
    GTable<GRectBase<double>> selfBoxes;
    GTable<GRectBase<double>> mutualBoxes;
    // The checks below rely on the order of the results: pairs come as (0, 1), (0, 2), (1, 2),
    // which puts the overlap of the two squares at index 2.
    FindContourCrossings(compounds, selfBoxes, mutualBoxes);
    // The figure eight once, with its whole box; its overlaps with both squares (its left
    // triangle reaches into them), then the squares' own overlap.
    ASSERT_EQ(selfBoxes.GetCount(), 1);
    EXPECT_NEAR(selfBoxes[0].mX0, 0, 1e-3);
    EXPECT_NEAR(selfBoxes[0].mY1, 100, 1e-3);
    // An ASSERT rather than an EXPECT, because the lines below index into the table and must not
    // run if it is shorter.
    ASSERT_EQ(mutualBoxes.GetCount(), 3);
    // The squares span 0 to 10 and 5 to 15 on both axes, so their common part runs from 5 to 10.
    // The tolerance leaves room for rounding in the computed box.
    EXPECT_NEAR(mutualBoxes[2].mX0, 5, 1e-3);
    EXPECT_NEAR(mutualBoxes[2].mY0, 5, 1e-3);
    EXPECT_NEAR(mutualBoxes[2].mX1, 10, 1e-3);
    EXPECT_NEAR(mutualBoxes[2].mY1, 10, 1e-3);
}

// Several rings in one compound, filled by the nonzero rule.
GAutoPtr<GpgCompound> CompoundOfRings(const std::vector<Ring>& rings) {
    // One segment list for each ring, so that the rings stay separate contours and no edge joins
    // the end of one to the start of the next.
    GTable<GOPathSegments> table;
    for (const Ring& ring : rings) {
        GOPathSegments segments;
        segments.MoveTo(ring.front());
        for (size_t i = 1; i < ring.size(); ++i)
            segments.LineTo(ring[i]);
        segments.ClosePath();
        table.Append(segments);
    }
    GOGraphicsState state;
    // Winding numbers of the rings add up under this rule. A square inside another that turns the
    // same way has winding 2 and stays filled, and a contour given twice does not cancel itself
    // out.
    state.SetFillMode(GOLineState::kNonZero);
    return GpgCompound::CreateFromSegmentTable(table, state);
}

// The contours that keep clear of one another are settled without a union; the answer stays the
// unions' on every case, clear or not.
TEST(GOVBleedContoursTest, ClearContoursAnswerAsTheUnions) {
    const Ring eight{{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    const Ring star{{0, 10}, {3, 3},   {10, 3},  {4, -1},  {6, -8},
                    {0, -4}, {-6, -8}, {-4, -1}, {-10, 3}, {-3, 3}};
    const Ring ragged{{50, 0}, {60, 1}, {58, 9}, {52, 12}, {45, 7}};
    struct Case {
        const char* name;
        // Each compound's rings.
        std::vector<std::vector<Ring>> compounds;
        // What ContoursClear must answer. False does not mean that the contours cross, only that
        // the quick test does not settle the case.
        bool clear;
        // What ContoursSurelyOverlap must answer. Where this and clear are both false, neither
        // quick test decides; both true would be a contradiction, since one demands that the
        // unions find no crossing and the other that they find one.
        bool overlap;
    };
    // Several cases sit in pairs on either side of a limit: a gap of 0.1 is clear and one of 0.05
    // is not. A corner given twice at exactly the same point is still clear, while an edge 0.00001
    // long is not. The thin spike comes within 0.00001 of the bottom edge without touching it and
    // is left to the unions as well.
    const Case cases[] = {
        {"squares apart",
         {{Square(0, 0, 10)}, {Square(20, 0, 10)}, {Square(40, 40, 10)}},
         true,
         false},
        {"a star apart from a ragged ring", {{star}, {ragged}}, true, false},
        {"one triangle", {{{{0, 0}, {10, 0}, {5, 8}}}}, true, false},
        {"two rings apart in one compound", {{Square(0, 0, 10), Square(20, 0, 10)}}, true, false},
        {"a repeated corner",
         {{{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}},
         true,
         false},
        {"squares a tenth apart", {{Square(0, 0, 10)}, {Square(10.1, 0, 10)}}, true, false},
        {"squares a twentieth apart", {{Square(0, 0, 10)}, {Square(10.05, 0, 10)}}, false, false},
        {"overlapping squares", {{Square(0, 0, 10)}, {Square(5, 5, 10)}}, false, true},
        {"nested squares", {{Square(0, 0, 30)}, {Square(10, 10, 5)}}, false, true},
        {"a hole in one compound", {{Square(0, 0, 30), Square(10, 10, 5)}}, false, false},
        {"a figure eight", {{eight}}, false, false},
        {"a figure eight beside a square", {{eight}, {Square(200, 0, 10)}}, false, false},
        {"a figure eight beside an overlapping pair",
         {{eight}, {Square(200, 0, 20)}, {Square(210, 10, 20)}},
         false,
         true},
        {"three, the last over the first",
         {{Square(0, 0, 10)}, {Square(50, 0, 10)}, {Square(8, 8, 4)}},
         false,
         true},
        {"squares sharing an edge", {{Square(0, 0, 10)}, {Square(10, 0, 10)}}, false, false},
        {"squares touching at a corner", {{Square(0, 0, 10)}, {Square(10, 10, 10)}}, false, false},
        {"a corner touching an edge",
         {{Square(0, 0, 10)}, {{{10, 5}, {20, 0}, {20, 10}}}},
         false,
         false},
        {"collinear overlapping edges", {{Square(0, 0, 10)}, {Square(10, 3, 10)}}, false, false},
        {"boxes overlapping, areas not",
         {{{{0, 0}, {10, 0}, {0, 10}}}, {{{10, 10}, {10, 2}, {2, 10}}}},
         true,
         false},
        {"a duplicated contour", {{Square(0, 0, 10)}, {Square(0, 0, 10)}}, false, false},
        {"a contour twice in one compound", {{Square(0, 0, 10), Square(0, 0, 10)}}, false, false},
        {"a ring touching itself",
         {{{{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}}}},
         false,
         false},
        {"a thin spike", {{{{0, 0}, {10, 0}, {10, 10}, {5, 0.00001}, {0, 10}}}}, false, false},
        {"a flat ring", {{{{0, 0}, {10, 0}, {5, 0}}}}, false, false},
        {"a short edge", {{{{0, 0}, {10, 0}, {10, 10}, {0.00001, 10}, {0, 10}}}}, false, false},
        {"one square", {{Square(0, 0, 10)}}, true, false},
        // Overlaps the unions find but the quick test leaves to them: crossings near corners,
        // and a crossing at a shallow angle.
        {"squares overlapping at their corners",
         {{Square(0, 0, 10)}, {Square(9.5, 9.5, 10)}},
         false,
         false},
        {"thin bars crossing at a shallow angle",
         {{{{0, 0}, {100, 0}, {100, 2}, {0, 2}}}, {{{{0, 4}, {100, -6}, {100, -4}, {0, 6}}}}},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GAutoPtr<GpgCompound>> owned;
        GTable<GpgCompound*> compounds;
        for (const std::vector<Ring>& rings : c.compounds) {
            owned.push_back(CompoundOfRings(rings));
            compounds.Append(owned.back().Get());
        }
        EXPECT_EQ(ContoursClear(compounds), c.clear);
        EXPECT_EQ(ContoursSurelyOverlap(compounds), c.overlap);
        // The unions give the reference answer, so the table needs no column for it.
        const bool expected = ContoursCrossByUnions(compounds);
        EXPECT_EQ(ContoursCross(compounds), expected);
        // Checks the table as well as the code: a case marked clear must also be free of crossings
        // by the unions.
        if (c.clear) {
            EXPECT_FALSE(expected);
        }
        if (c.overlap) {
            EXPECT_TRUE(expected);
        }
        // A null in front shifts the indices of the others by one, so this also shows that the
        // answer does not depend on where a compound stands.
        compounds.InsertAt(0, nullptr);
        EXPECT_EQ(ContoursCross(compounds), expected);
    }
    // With no compounds at all, being clear holds trivially and nothing can overlap or cross.
    const GTable<GpgCompound*> none;
    EXPECT_TRUE(ContoursClear(none));
    EXPECT_FALSE(ContoursSurelyOverlap(none));
    EXPECT_FALSE(ContoursCross(none));
}

TEST(GOVBleedContoursTest, RandomContoursAnswerAsTheUnions) {
    // Corners on a grid of eighths, so that edges often touch, overlap along a line or cross.
    std::mt19937 random(281);
    // One range serves several sizes: divided by 8 it gives positions from 0 to 20, divided by 32
    // it adds up to 5 to a square's side, and divided by 40 up to 4 to a radius. Shapes a few
    // units wide in so small a field meet often.
    std::uniform_int_distribution<int> coordinate(0, 160);
    std::uniform_int_distribution<int> corners(3, 6);
    std::uniform_int_distribution<int> count(1, 4);
    std::uniform_int_distribution<int> shape(0, 2);
    // Count how often each outcome came up, for the checks after the loop.
    int32_t clear = 0, crossing = 0, overlapping = 0;
    for (int trial = 0; trial < 150; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<GAutoPtr<GpgCompound>> owned;
        GTable<GpgCompound*> compounds;
        const int n = count(random);
        for (int i = 0; i < n; ++i) {
            Ring ring;
            const double x = coordinate(random) / 8.0, y = coordinate(random) / 8.0;
            // One ring in three is a square, with a side from 1 to 6.
            if (shape(random) == 0) {
                ring = Square(x, y, 1 + coordinate(random) / 32.0);
            } else {
                // A small star-shaped ring around (x, y), or any polygon.
                const int k = corners(random);
                // Corners at evenly spaced angles with a random radius from 1 to 5, taken in order
                // of angle.
                for (int j = 0; j < k; ++j) {
                    const double a = 2 * 3.141592653589793 * j / k;
                    const double r = 1 + coordinate(random) / 40.0;
                    // Rounding to eighths puts corners and edges of different rings exactly on one
                    // another now and then: 3.3 becomes 26.4, then 26, then 3.25.
                    ring.push_back({std::round((x + r * std::cos(a)) * 8) / 8,
                                    std::round((y + r * std::sin(a)) * 8) / 8});
                }
                // A fresh draw, so a third of these rings lose their order of angle. Joining the
                // corners in random order is what brings in rings that cross themselves.
                if (shape(random) == 0)
                    std::shuffle(ring.begin(), ring.end(), random);
            }
            owned.push_back(CompoundOf(ring));
            compounds.Append(owned.back().Get());
        }
        const bool expected = ContoursCrossByUnions(compounds);
        const bool fast = ContoursClear(compounds);
        const bool overlap = ContoursSurelyOverlap(compounds);
        EXPECT_EQ(ContoursCross(compounds), expected);
        // The quick tests are held to one direction only. They may leave a case undecided, but
        // when they do decide, the unions must agree.
        if (fast) {
            EXPECT_FALSE(expected);
        }
        if (overlap) {
            EXPECT_TRUE(expected);
        }
        clear += fast ? 1 : 0;
        overlapping += overlap ? 1 : 0;
        crossing += expected ? 1 : 0;
    }
    // Both ways are taken.
    EXPECT_GT(clear, 10);
    // The checks inside the loop prove little if a quick test never says yes, so each outcome has
    // to turn up more than 10 times in the 150 trials. Changing the seed, the ranges or the order
    // of the draws changes these counts.
    EXPECT_GT(crossing, 10);
    EXPECT_GT(overlapping, 10);
}

// Compounds whose edges come near one another but surely share area are settled without a union;
// touching alone is left to the unions, and the answer stays the unions' on every case.
TEST(GOVBleedContoursTest, OverlapsAlongNearEdgesAnswerAsTheUnions) {
    const Ring eight{{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    struct Case {
        const char* name;
        std::vector<std::vector<Ring>> compounds;
        // What ContoursSurelyOverlapNearEdges must answer. False covers both contours that share
        // no area and overlaps it cannot be sure of, such as the figure eight over a square.
        bool overlap;
    };
    // Squares overlapping by 0.5 at their corners are settled here, though ContoursSurelyOverlap
    // leaves that same pair open; an overlap 0.1 wide stays undecided. The L shares area with the
    // square, but the middle of their boxes' common part, (7.5, 7.5), lies outside its arms, which
    // are 0.5 wide. Collinear edges share the line x = 10 from y = 3 to 10 and no area.
    const Case cases[] = {
        {"a duplicated contour", {{Square(0, 0, 10)}, {Square(0, 0, 10)}}, true},
        {"a duplicated contour the other way round",
         {{Square(0, 0, 10)}, {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}},
         true},
        {"a duplicated contour from another corner",
         {{Square(0, 0, 10)}, {{{10, 10}, {0, 10}, {0, 0}, {10, 0}}}},
         true},
        {"a contour inside another along three edges",
         {{Square(0, 0, 20)}, {{{15, 0}, {20, 0}, {20, 20}, {15, 20}}}},
         true},
        {"a contour inside another along one edge", {{Square(0, 0, 20)}, {Square(0, 5, 5)}}, true},
        {"squares overlapping at their corners",
         {{Square(0, 0, 10)}, {Square(9.5, 9.5, 10)}},
         true},
        {"a small square over a corner", {{Square(0, 0, 30)}, {Square(-1, 29, 2)}}, true},
        {"a triangle over a square's edge",
         {{Square(0, 0, 10)}, {{{5, 8}, {8, 12}, {2, 12}}}},
         true},
        {"a ring of a compound of two over another",
         {{Square(100, 100, 10), Square(0, 0, 10)}, {Square(0, 0, 10)}},
         true},
        {"squares sharing an edge", {{Square(0, 0, 10)}, {Square(10, 0, 10)}}, false},
        {"squares touching at a corner", {{Square(0, 0, 10)}, {Square(10, 10, 10)}}, false},
        {"collinear overlapping edges", {{Square(0, 0, 10)}, {Square(10, 3, 10)}}, false},
        {"an overlap too thin to tell", {{Square(0, 0, 10)}, {Square(9.9, 0, 10)}}, false},
        {"overlapping boxes, the middle outside both",
         {{{{0, 0}, {10, 0}, {0, 10}}}, {{{10, 10}, {10, 2}, {2, 10}}}},
         false},
        {"an L around a square's corner, the middle outside the L",
         {{Square(0, 0, 10)}, {{{5, 5}, {20, 5}, {20, 5.5}, {5.5, 5.5}, {5.5, 20}, {5, 20}}}},
         false},
        {"a figure eight over a square", {{eight}, {Square(40, 40, 20)}}, false},
        {"cells of a table", {{Square(0, 0, 10)}, {Square(10, 0, 10)}, {Square(0, 10, 10)}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GAutoPtr<GpgCompound>> owned;
        GTable<GpgCompound*> compounds;
        for (const std::vector<Ring>& rings : c.compounds) {
            owned.push_back(CompoundOfRings(rings));
            compounds.Append(owned.back().Get());
        }
        EXPECT_EQ(ContoursSurelyOverlapNearEdges(compounds), c.overlap);
        const bool expected = ContoursCrossByUnions(compounds);
        EXPECT_EQ(ContoursCross(compounds), expected);
        // Only a yes is checked against the unions, since a no here may still go with a real
        // crossing.
        if (c.overlap) {
            EXPECT_TRUE(expected);
        }
        // Whatever the far tests tell, this one tells at least as much.
        if (ContoursSurelyOverlap(compounds)) {
            EXPECT_TRUE(ContoursSurelyOverlapNearEdges(compounds));
        }
    }
}

TEST(GOVBleedContoursTest, RandomNearContoursAnswerAsTheUnions) {
    // Rectangles and triangles on a grid of halves: duplicated, sharing edges, nested along
    // edges, lapping over corners or apart.
    std::mt19937 random(4925);
    // Positions run from 0 to 20 in halves, and widths and heights from 1 to 11 in quarters, so
    // the shapes are large for the field and mostly come near one another.
    std::uniform_int_distribution<int> coordinate(0, 40);
    std::uniform_int_distribution<int> count(2, 5);
    std::uniform_int_distribution<int> shape(0, 3);
    int32_t near = 0, crossing = 0, notCrossing = 0;
    for (int trial = 0; trial < 150; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<GAutoPtr<GpgCompound>> owned;
        // Keeps the rings themselves, so that a later compound can repeat one exactly, corner for
        // corner.
        std::vector<Ring> made;
        GTable<GpgCompound*> compounds;
        const int n = count(random);
        for (int i = 0; i < n; ++i) {
            const double x = coordinate(random) / 2.0, y = coordinate(random) / 2.0;
            const double w = 1 + coordinate(random) / 4.0, h = 1 + coordinate(random) / 4.0;
            Ring ring;
            switch (shape(random)) {
            case 0:
                // A copy of a ring already made. The first compound has none to copy and becomes a
                // square, which also keeps the remainder from being taken by zero.
                ring = made.empty() ? Square(x, y, w) : made[size_t(i) % made.size()];
                break;
            case 1:
                ring = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
                break;
            case 2:
                ring = {{x, y}, {x + w, y}, {x, y + h}};
                break;
            default:
                ring = Square(x, y, w);
            }
            made.push_back(ring);
            owned.push_back(CompoundOf(ring));
            compounds.Append(owned.back().Get());
        }
        const bool expected = ContoursCrossByUnions(compounds);
        const bool overlap = ContoursSurelyOverlapNearEdges(compounds);
        EXPECT_EQ(ContoursCross(compounds), expected);
        if (overlap) {
            EXPECT_TRUE(expected);
        }
        // Counts the trials that only the near-edge test settles, those where
        // ContoursSurelyOverlap stays undecided. Without them this test would show nothing beyond
        // the one for clear contours.
        near += overlap && !ContoursSurelyOverlap(compounds) ? 1 : 0;
        crossing += expected ? 1 : 0;
        notCrossing += expected ? 0 : 1;
    }
    EXPECT_GT(near, 20);
    // A trial counted in near also counts in crossing if the check above held, so crossing cannot
    // be the smaller. Asking for strictly more demands crossings outside that group too.
    EXPECT_GT(crossing, near);
    EXPECT_GT(notCrossing, 10);
}

// Whether two offsets are the same compound: every subpath's points, curve runs and closing.
bool SameGeometry(const GpgCompound* a, const GpgCompound* b) {
    // Two missing compounds are the same, and a missing one differs from any present one. An
    // offset that vanishes must therefore come out the same way on both paths.
    if (a == nullptr || b == nullptr)
        return a == b;
    const YAGL::CompoundPtr p = a->GetCompound(), q = b->GetCompound();
    if (!p || !q)
        return !p && !q;
    // Sizes are compared before the contents, here and for the points below, so that one index is
    // in range for both sides.
    if (p->fillRule != q->fillRule || p->subpaths.size() != q->subpaths.size())
        return false;
    for (size_t i = 0; i < p->subpaths.size(); ++i) {
        const YAGL::Subpath& s = *p->subpaths[i];
        const YAGL::Subpath& t = *q->subpaths[i];
        if (s.closed != t.closed || s.curveRuns != t.curveRuns ||
            s.points.size() != t.points.size())
            return false;
        // Exact comparison with no tolerance: the special path has to give the very same numbers.
        // The order counts too, so the same outline started from another corner is a different
        // geometry here.
        for (size_t k = 0; k < s.points.size(); ++k)
            if (s.points[k].x != t.points[k].x || s.points[k].y != t.points[k].y)
                return false;
    }
    return true;
}

// The offsets the bleed visitors make (bevel, round and miter joins, out by the bleed and its
// extra point, in by the margin and its ring edge) of every compound, by the general offset and
// as OffsetContour makes them after IsClearRing.
void ExpectTheGeneralOffsets(const GpgCompound& compound, bool& clear) {
    // The answer goes back to the caller and also steers OffsetContour below, so it must belong to
    // this very compound. Rings that are not clear run through the same comparison.
    clear = IsClearRing(&compound);
    // 0.0 tests the offset that moves nothing. -40.0 goes further in than any ring used with this
    // reaches, so both paths must agree on a shape that vanishes; the smaller inward steps already
    // do that to a strip 0.1 wide.
    for (double distance : {8.503937, 9.503937, 0.0, -0.1283465, -1.0283465, -40.0})
        for (int32_t join : {0, 1, 2}) {
            const GAutoPtr<GpgCompound> general = compound.Offset(distance, join, 10);
            const GAutoPtr<GpgCompound> made = OffsetContour(compound, clear, distance, join, 10);
            EXPECT_TRUE(SameGeometry(made.Get(), general.Get()))
                << "distance " << distance << ", join " << join;
        }
}

TEST(GOVBleedContoursTest, OffsetsOfClearRingsAreTheGeneralOnes) {
    const Ring eight{{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    const Ring star{{0, 10}, {3, 3},   {10, 3},  {4, -1},  {6, -8},
                    {0, -4}, {-6, -8}, {-4, -1}, {-10, 3}, {-3, 3}};
    struct Case {
        const char* name;
        std::vector<Ring> rings;
        // What IsClearRing must answer. The offsets have to match in either case.
        bool clearRing;
    };
    // Place two squares far from the origin. Both are still expected to be clear rings with the
    // same offsets as the general path.
    const double big = 5.3e5, beyond = 6e5;
    // A strip 200 long is clear at a width of 0.1 and no longer at 0.05. Two squares 10 apart are
    // clear as contours for ContoursClear, yet not a clear ring, since that takes a single
    // contour. Corners in the middle of a straight edge do no harm, and neither does the direction
    // of turning.
    const Case cases[] = {
        {"a square", {Square(0, 0, 10)}, true},
        {"a square turned the other way", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, true},
        {"a star", {star}, true},
        {"a triangle", {{{0, 0}, {10, 0}, {5, 8}}}, true},
        {"a repeated corner", {{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}, true},
        {"collinear edges", {{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}}}, true},
        {"very thin", {{{0, 0}, {200, 0}, {200, 0.1}, {0, 0.1}}}, true},
        {"huge coordinates", {Square(big - 100, -big, 50)}, true},
        {"beyond the coordinate range", {Square(beyond, 0, 50)}, true},
        {"a figure eight", {eight}, false},
        {"a ring touching itself", {{{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}}}, false},
        {"a thin spike", {{{0, 0}, {10, 0}, {10, 10}, {5, 0.00001}, {0, 10}}}, false},
        {"a spike outward",
         {{{0, 0}, {10, 0}, {10, 5}, {30, 5.00001}, {10, 5.00002}, {10, 10}}},
         false},
        {"a flat ring", {{{0, 0}, {10, 0}, {5, 0}}}, false},
        {"a short edge", {{{0, 0}, {10, 0}, {10, 10}, {0.00001, 10}, {0, 10}}}, false},
        {"too thin", {{{0, 0}, {200, 0}, {200, 0.05}, {0, 0.05}}}, false},
        {"two rings apart", {Square(0, 0, 10), Square(20, 0, 10)}, false},
        {"a ring with a hole", {Square(0, 0, 30), Square(10, 10, 5)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GAutoPtr<GpgCompound> compound = CompoundOfRings(c.rings);
        bool clear = false;
        ExpectTheGeneralOffsets(*compound, clear);
        EXPECT_EQ(clear, c.clearRing);
    }
    // A null pointer is a valid question with the answer no.
    EXPECT_FALSE(IsClearRing(nullptr));
}

TEST(GOVBleedContoursTest, RandomRingsOffsetAsTheGeneralOffset) {
    // Rings on a grid of eighths: squares, star-shaped rings and shuffled ones that cross or
    // touch themselves.
    std::mt19937 random(4924);
    std::uniform_int_distribution<int> coordinate(0, 160);
    // Up to 9 corners, so that neighbouring edges meet at more varied angles, inward corners
    // included.
    std::uniform_int_distribution<int> corners(3, 9);
    std::uniform_int_distribution<int> shape(0, 2);
    int32_t clear = 0, general = 0;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        Ring ring;
        const double x = coordinate(random) / 8.0, y = coordinate(random) / 8.0;
        if (shape(random) == 0) {
            ring = Square(x, y, 1 + coordinate(random) / 32.0);
        } else {
            const int k = corners(random);
            for (int j = 0; j < k; ++j) {
                const double a = 2 * 3.141592653589793 * j / k;
                const double r = 1 + coordinate(random) / 40.0;
                ring.push_back({std::round((x + r * std::cos(a)) * 8) / 8,
                                std::round((y + r * std::sin(a)) * 8) / 8});
            }
            if (shape(random) == 0)
                std::shuffle(ring.begin(), ring.end(), random);
        }
        bool isClear = false;
        // The temporary compound lives until the end of this full expression, so the reference
        // stays good for the whole call. One call compares 6 distances with 3 joins, 18 pairs of
        // offsets.
        ExpectTheGeneralOffsets(*CompoundOf(ring), isClear);
        clear += isClear ? 1 : 0;
        general += isClear ? 0 : 1;
    }
    // Both paths of OffsetContour have to be tried, so the 60 rings must hold enough clear ones
    // and enough others.
    EXPECT_GT(clear, 15);
    EXPECT_GT(general, 5);
}

// The clear rings the crossing test tells beside its answer are IsClearRing's, on pages that
// cross (the answer comes early) and on pages that do not, null compounds among them.
TEST(GOVBleedContoursTest, ClearRingsBesideTheCrossingTestAreIsClearRings) {
    std::mt19937 random(4926);
    std::uniform_int_distribution<int> coordinate(0, 40);
    std::uniform_int_distribution<int> count(1, 5);
    // Six shapes with equal chances: square, rectangle, triangle, a ring crossing itself, two
    // squares in one compound, and none at all.
    std::uniform_int_distribution<int> shape(0, 5);
    int32_t clearTold = 0, notClearTold = 0, crossing = 0, notCrossing = 0;
    for (int trial = 0; trial < 150; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<GAutoPtr<GpgCompound>> owned;
        GTable<GpgCompound*> compounds;
        const int n = count(random);
        for (int i = 0; i < n; ++i) {
            const double x = coordinate(random) / 2.0, y = coordinate(random) / 2.0;
            const double w = 1 + coordinate(random) / 4.0, h = 1 + coordinate(random) / 4.0;
            switch (shape(random)) {
            case 0:
                owned.push_back(CompoundOf(Square(x, y, w)));
                break;
            case 1:
                owned.push_back(CompoundOf({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}));
                break;
            case 2:
                owned.push_back(CompoundOf({{x, y}, {x + w, y}, {x, y + h}}));
                break;
            case 3:
                // Goes from corner to opposite corner twice, so the two diagonals cross in the
                // middle and the ring is not clear.
                owned.push_back(CompoundOf({{x, y}, {x + w, y + h}, {x + w, y}, {x, y + h}}));
                break;
            case 4:
                // The second square starts 1 to the right of the first one's end. The two never
                // meet, but a compound of two contours is not a clear ring.
                owned.push_back(CompoundOfRings({Square(x, y, w), Square(x + w + 1, y, w)}));
                break;
            default:
                // An empty owner, whose Get gives the null pointer put into the table, so that
                // entry i still belongs to compound i.
                owned.emplace_back();
            }
            compounds.Append(owned.back().Get());
        }
        // Deliberately the wrong size and all true: at most 5 compounds are made, so the call must
        // resize the vector, and a leftover true would show at compounds that are not clear rings.
        std::vector<bool> clearRings(7, true);
        const bool expected = ContoursCross(compounds);
        // Asking for the clear rings as well must not change the answer.
        EXPECT_EQ(ContoursCross(compounds, clearRings), expected);
        // Stops the test here on a wrong size, before the loop indexes the vector.
        ASSERT_EQ(clearRings.size(), size_t(n));
        for (int i = 0; i < n; ++i) {
            // Must hold for entries after the first crossing pair as well, so an early answer may
            // not leave the rest of the vector unfilled. Null compounds must come out false, as
            // IsClearRing has it.
            EXPECT_EQ(clearRings[size_t(i)], IsClearRing(compounds[i])) << "compound " << i;
            clearTold += clearRings[size_t(i)] ? 1 : 0;
            notClearTold += clearRings[size_t(i)] ? 0 : 1;
        }
        crossing += expected ? 1 : 0;
        notCrossing += expected ? 0 : 1;
    }
    EXPECT_GT(clearTold, 100);
    EXPECT_GT(notClearTold, 50);
    EXPECT_GT(crossing, 10);
    EXPECT_GT(notCrossing, 10);
}

// A serpentine of long edges one unit apart, closed down its left side: clear of itself, but
// with many teeth every edge's box meets every other's and the fast test leaves it to the unions.
TEST(GOVBleedContoursTest, LongEdgesBeyondTheBudgetGoToTheUnions) {
    // One tooth takes 6 corners and 4 units of height: out to x = 100, up 2, back to x = 1, up 1
    // and over to x = 0, from where the next tooth goes on. With the two corners at the end, 20
    // teeth make 122 corners and 600 make 3602.
    auto serpentine = [](int teeth) {
        Ring ring;
        for (int i = 0; i < teeth; ++i) {
            const double y = 4.0 * i;
            ring.push_back({0, y});
            ring.push_back({100, y});
            ring.push_back({100, y + 2});
            ring.push_back({1, y + 2});
            ring.push_back({1, y + 3});
            ring.push_back({0, y + 3});
        }
        // The way back runs down x = -1, one unit clear of the teeth, and closing the path then
        // leads from (-1, 0) to (0, 0).
        ring.push_back({-1, 4.0 * teeth});
        ring.push_back({-1, 0});
        return ring;
    };
    for (const int teeth : {20, 600}) {
        SCOPED_TRACE(teeth);
        const GAutoPtr<GpgCompound> compound = CompoundOf(serpentine(teeth));
        GTable<GpgCompound*> compounds;
        compounds.Append(compound.Get());
        // Both sizes keep equally clear of themselves, so the false at 600 teeth means that the
        // quick test gave up, not that something touches. A change to how much work that test may
        // do can move this result.
        EXPECT_EQ(ContoursClear(compounds), teeth == 20);
        EXPECT_FALSE(ContoursCrossByUnions(compounds));
        // The caller sees no difference: whether the quick test or the unions settle it, nothing
        // crosses.
        EXPECT_FALSE(ContoursCross(compounds));
    }
}

} // namespace govbleedcontourstest
