/*
 * Builds small planar maps from integer outlines, draws their boundaries into a recording engine
 * and compares the recorded calls, areas and winding numbers with results worked out by hand, by a
 * slower path or by Clipper. Usually a TScene takes outlines with a fill rule and optional tags,
 * Compute gives the map, and an output function or a walker then runs over regions picked from its
 * graph. Fill rule 10 is even-odd and 11 is non-zero, which decides whether an inner box becomes a
 * hole. The faster reading paths are chosen by switches that outlast a test, so the helpers that
 * change them set them back to true before returning. Regions, edges and point records are only
 * borrowed from the map and are used while its scene lives.
 */
#include "graphics/planarmap/GMBoundaryOutput.h"

#include "graphics/planarmap/GMBoundaryWalk.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMEdgeChain.h"
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMMapOptions.h"
#include "graphics/planarmap/GMRegionReading.h"
#include "graphics/planarmap/GMRegionSelector.h"
#include "tests/graphics/planarmap/GMGraphTestSupport.h"
#include "tests/graphics/planarmap/GMMapSceneSupport.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace GeoMapper;
using GeoMapperTest::Box;
using GeoMapperTest::TContour;
using GeoMapperTest::TRecordingEngine;
using GeoMapperTest::TScene;
using GeoMapperTest::TTag;
using GeoMapperTest::TVertex;
using TKind = TRecordingEngine::TKind;
using TPolygon = std::vector<TVertex>;

namespace {

// Looks for the region, the outer one aside, whose FillSize equals size, and returns null when
// there is none. A second match fails the running test without stopping it, and the later region
// is the one returned. So a scene must have a single such region: two disjoint squares would
// already have two of size 1.
TGraphCell* CoveredRegion(const TMap& map, int32_t size) {
    TGraphCell* found = nullptr;
    for (TGraphCell* r : map.Graph->Regions) {
        // A region is passed on as the address of a cell pointer, so the loop variable is copied
        // into a slot whose address can be taken.
        TGraphCell* const slot = r;
        if (!r->IsOuter() && FillSize(&slot) == size) {
            EXPECT_EQ(found, nullptr) << "more than one region with that fill";
            found = r;
        }
    }
    return found;
}

// Adds signed areas, so a clockwise contour takes away from a counter-clockwise one: an outline of
// 300 with a hole of 30 gives 600 - 60 = 540. Doubling keeps the areas of grid polygons whole, so
// tests compare them exactly.
__int128 MBoundaryOutputTwiceArea(const std::vector<TPolygon>& contours) {
    __int128 a = 0;
    for (const TPolygon& c : contours)
        a += GeoMapperTest::TwiceArea(c);
    return a;
}

// Every contour ends where it began: the last line comes back to the move.
void ExpectClosed(const std::vector<TPolygon>& contours) {
    for (const TPolygon& c : contours) {
        // A triangle is the smallest contour accepted: three corners and the repeated start make 4
        // points. ASSERT leaves only this helper, so the calling test carries on after a failure
        // here.
        ASSERT_GE(c.size(), 4u);
        EXPECT_EQ(c.front(), c.back());
    }
}

// Contours as drawn, without the repeated closing point.
std::vector<TPolygon> Open(std::vector<TPolygon> contours) {
    // The vector came in by value, so the caller's contours keep their closing points. A contour
    // of a single point is left alone: its front and back are the same element, and removing it
    // would leave the contour empty.
    for (TPolygon& c : contours)
        if (c.size() > 1 && c.front() == c.back())
            c.pop_back();
    return contours;
}

size_t CountCallsIn(const std::vector<TRecordingEngine::TCall>& calls, TKind kind) {
    return size_t(
        std::count_if(calls.begin(), calls.end(),
                      [kind](const TRecordingEngine::TCall& c) { return c.Kind == kind; }));
}

size_t CountCalls(const TRecordingEngine& engine, TKind kind) {
    return CountCallsIn(engine.Calls, kind);
}

// The winding number of the contours around a point given as (x / scale, y / scale); false when
// the point lies on a contour.
bool MBoundaryOutputWindingAt(const std::vector<TPolygon>& contours, int64_t px, int64_t py,
                              int64_t scale, int& winding) {
    winding = 0;
    for (const TPolygon& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
            // The vertices are scaled up rather than the point divided, which keeps the whole test
            // in exact integers. With scale 21 the point (70, 129) stands for (3 1/3, 6 1/7).
            const int64_t ax = c[i].first * scale, ay = c[i].second * scale;
            // The index wraps from the last vertex to the first, so contours are expected without
            // a repeated closing point. If one is there, the extra edge has no length and adds no
            // crossing.
            const int64_t bx = c[(i + 1) % c.size()].first * scale;
            const int64_t by = c[(i + 1) % c.size()].second * scale;
            const int64_t cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
            // A zero cross product only says that the point is in line with the edge; the box
            // around the two ends then tells whether it lies between them. The winding left behind
            // on this return is a partial count and must not be used.
            if (cross == 0 && std::min(ax, bx) <= px && px <= std::max(ax, bx) &&
                std::min(ay, by) <= py && py <= std::max(ay, by))
                return false;
            // An edge includes its lower end but not its upper one, so two rising edges that meet
            // level with the point count once and horizontal edges never count. For the
            // counter-clockwise square from (0, 0) to (10, 10) and the point (5, 5), the right
            // side rises with cross = 50 and adds 1. The left side falls, but its cross is also
            // 50, not negative, so the winding is 1.
            if (ay <= py && by > py && cross > 0)
                ++winding;
            else if (by <= py && ay > py && cross < 0)
                --winding;
        }
    return true;
}

} // namespace

// Draws one square through the simplest output function and checks every call, then checks what
// the outer region and null arguments give.
TEST(BoundaryOutput, CellBoundaryOfASquare) {
    TScene scene;
    scene.Add(11, false, {Box(0, 0, 10, 10)});
    const TMap& map = scene.Compute();
    TGraphCell* const square = CoveredRegion(map, 1);
    ASSERT_NE(square, nullptr);

    TRecordingEngine engine;
    OutputCellBoundary(square, engine);
    // M is the move, each T and L pair is a tag with the line it belongs to, and C is the close.
    // This has to stop the test on failure, because the code below indexes the calls by this exact
    // layout of eleven.
    ASSERT_EQ(engine.Shape(), "FMTLTLTLTLC");
    EXPECT_FALSE(engine.Calls[0].Flag);
    // Counter-clockwise from the corner of the move, back to it.
    const std::vector<TVertex> ring = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Any corner may be the start, so the expected ring is entered at whichever corner the move
    // names.
    const TVertex start{engine.Calls[1].X, engine.Calls[1].Y};
    const auto at = std::find(ring.begin(), ring.end(), start);
    ASSERT_NE(at, ring.end());
    size_t k = size_t(at - ring.begin());
    // Lines are calls 3, 5, 7 and 9, each with its tag one call earlier. The modulo brings the
    // fourth line back to the corner of the move, which also proves that the contour is closed.
    for (size_t call = 3; call < engine.Calls.size(); call += 2) {
        k = (k + 1) % ring.size();
        EXPECT_EQ(TVertex(engine.Calls[call].X, engine.Calls[call].Y), ring[k]);
        // An outline given without tags carries value 0 forwards.
        EXPECT_EQ(engine.Calls[call - 1].Value, 0);
        EXPECT_TRUE(engine.Calls[call - 1].Flag);
    }

    // The outer region has no outline of its own, so nothing but the closing call is recorded for
    // it.
    TRecordingEngine outer;
    OutputCellBoundary(map.Graph->Outer, outer);
    EXPECT_EQ(outer.Shape(), "C");

    TGraphCell* const outerSlot = map.Graph->Outer;
    TGraphCell* const squareSlot = square;
    // The walker factory answers null both for a null reference and for the outer region, and the
    // reading function below accepts a null walker. A caller can therefore loop over the result
    // without testing it first.
    EXPECT_EQ(MakeBoundarySegmentWalker(&outerSlot), nullptr);
    EXPECT_EQ(MakeBoundarySegmentWalker(nullptr), nullptr);
    EXPECT_NE(MakeBoundarySegmentWalker(&squareSlot), nullptr);
    TGridPoint a, b;
    int32_t value = 5;
    bool direction = false;
    EXPECT_FALSE(NextBoundarySegment(nullptr, a, b, value, direction));
}

TEST(BoundaryOutput, SegmentEndsAloneFollowTheWholeSegments) {
    // The region output reads every segment after a contour's first by its end alone: along a
    // boundary, those ends, values and directions are the whole segments', each segment starting
    // where the one before ended (crossings off the grid rounded alike at both), and a null
    // walker has none.
    const struct {
        // In the second case the side from (12, 4) to (-1, 7) meets x = 10 at y = 4 + 6/13, which
        // is no grid point. The reported ends there depend on rounding, so the two ways of reading
        // are compared on rounded points too.
        const char* name;
        std::vector<TContour> first, second;
        std::vector<std::vector<TTag>> tags;
    } cases[] = {
        {"a tagged square alone", {Box(0, 0, 10, 10)}, {}, {{{3, true}, {4, false}, {5, true}}}},
        {"outlines crossing off the grid",
         {Box(0, 0, 10, 10)},
         {{{3, -5}, {12, 4}, {-1, 7}}},
         {{{7, false}, {8, true}}}},
        {"a ring", {Box(0, 0, 30, 20), Box(10, 5, 20, 15)}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TScene scene;
        scene.Add(10, false, c.first, c.tags);
        if (!c.second.empty())
            scene.Add(10, false, c.second);
        const TMap& map = scene.Compute();
        // Counts the regions walked, so that a scene without covered regions fails instead of
        // passing with nothing checked.
        size_t regions = 0;
        for (TGraphCell* r : map.Graph->Regions) {
            TGraphCell* const slot = r;
            if (r->IsOuter())
                continue;
            ++regions;
            // Two independent walkers over the same region move in step: one always reads whole
            // segments, the other reads only ends after its first segment.
            const auto whole = MakeBoundarySegmentWalker(&slot);
            const auto ends = MakeBoundarySegmentWalker(&slot);
            ASSERT_NE(whole, nullptr);
            TGridPoint a, b, previous, end;
            int32_t value = 0, endValue = 0;
            bool direction = false, endDirection = false;
            ASSERT_TRUE(NextBoundarySegment(whole.get(), a, b, value, direction));
            // The first segment must be read whole by both walkers, since only this call gives the
            // start of the contour. Its start lands in previous and is then replaced by its end,
            // which is where the second segment has to begin.
            ASSERT_TRUE(NextBoundarySegment(ends.get(), previous, end, endValue, endDirection));
            previous = end;
            // Starts at one for the segment already read above.
            size_t segments = 1;
            while (NextBoundarySegment(whole.get(), a, b, value, direction)) {
                ++segments;
                ASSERT_TRUE(NextBoundaryEnd(ends.get(), end, endValue, endDirection)) << segments;
                EXPECT_EQ(a.x, previous.x) << segments;
                EXPECT_EQ(a.y, previous.y) << segments;
                EXPECT_EQ(end.x, b.x) << segments;
                EXPECT_EQ(end.y, b.y) << segments;
                EXPECT_EQ(endValue, value) << segments;
                EXPECT_EQ(endDirection, direction) << segments;
                previous = end;
            }
            // Both walkers have to run out together; a segment left over here would mean that the
            // short reading had fallen behind.
            EXPECT_FALSE(NextBoundaryEnd(ends.get(), end, endValue, endDirection));
            EXPECT_GE(segments, 3u);
        }
        EXPECT_GT(regions, 0u);
    }
    TGridPoint end;
    int32_t value = 5;
    bool direction = false;
    EXPECT_FALSE(NextBoundaryEnd(nullptr, end, value, direction));
}

// Under the even-odd rule the two inner boxes are holes, so the map has one covered region with
// three contours.
TEST(BoundaryOutput, RegionContoursAreTheOutlineThenTheHoles) {
    TScene scene;
    scene.Add(10, false, {Box(0, 0, 30, 10), Box(5, 2, 10, 8), Box(20, 2, 25, 8)});
    const TMap& map = scene.Compute();
    TGraphCell* const region = CoveredRegion(map, 1);
    ASSERT_NE(region, nullptr);
    TRecordingEngine engine;
    OutputRegionContours(&region, engine);
    EXPECT_EQ(engine.Shape(), "FMTLTLTLTLC"
                              "FMTLTLTLTLC"
                              "FMTLTLTLTLC");
    const std::vector<TPolygon> contours = engine.Contours();
    ExpectClosed(contours);
    ASSERT_EQ(contours.size(), 3u);
    // The outline counter-clockwise, the holes clockwise: 300 less two holes of 30.
    EXPECT_EQ(GeoMapperTest::TwiceArea(Open(contours)[0]), 2 * 300);
    // The signed sum nets out the holes: 600 - 60 - 60 = 480. A hole drawn the wrong way round
    // would raise the sum, even with three contours of the right shape.
    EXPECT_TRUE(MBoundaryOutputTwiceArea(Open(contours)) == 2 * 240);

    // The outer region has only its hole contour: the element's outline, clockwise.
    TGraphCell* const outer = map.Graph->Outer;
    TRecordingEngine around;
    OutputRegionContours(&outer, around);
    EXPECT_EQ(around.Shape(), "FMTLTLTLTLC");
    EXPECT_TRUE(MBoundaryOutputTwiceArea(Open(around.Contours())) == -2 * 300);
}

TEST(BoundaryOutput, BoundaryRowsGiveTheSingleCalls) {
    // Outlines of many corners, every side tagged with a value of its own, around a hole of as
    // many: handed over in rows, the region's contours are the calls that one segment at a time
    // gives, whether a row is full, one short or one over at a contour's end.
    const auto ring = [](size_t corners, double radius, bool clockwise) {
        TContour c;
        for (size_t i = 0; i < corners; ++i) {
            const double a = 2 * M_PI * double(i) / double(corners) * (clockwise ? -1 : 1);
            c.push_back({int32_t(std::lround(radius * std::cos(a))),
                         int32_t(std::lround(radius * std::sin(a)))});
        }
        return c;
    };
    // The counts go just below, onto and just above 64 and 128, so that rows of such sizes end
    // before, at and after the contour's last segment. The smallest rings give contours of only a
    // few segments.
    for (const size_t corners : {3, 4, 63, 64, 65, 127, 128, 129, 200}) {
        SCOPED_TRACE("corners " + std::to_string(corners));
        std::vector<TTag> outerTags, holeTags;
        for (size_t i = 0; i < corners; ++i) {
            // Outer values run from 2 to at most 201 and hole values start at 1000, so each side
            // has a value no other side shares and a swapped or shifted tag shows up. The flags
            // follow different patterns for the same reason.
            outerTags.push_back({int32_t(2 + i), i % 3 != 0});
            holeTags.push_back({int32_t(1000 + i), i % 2 != 0});
        }
        TScene scene;
        scene.Add(10, false, {ring(corners, 1.0e5, false), ring(corners, 2.0e4, true)},
                  {outerTags, holeTags});
        const TMap& map = scene.Compute();
        TGraphCell* const region = CoveredRegion(map, 1);
        ASSERT_NE(region, nullptr);
        // Draws the region with rows switched on or off. The switch is not part of the engine, so
        // it is turned back on before the calls are returned; otherwise later output would keep
        // the single-call path.
        const auto record = [&](bool rows) {
            SetBoundaryRowsBatched(rows);
            TRecordingEngine engine;
            OutputRegionContours(&region, engine);
            SetBoundaryRowsBatched(true);
            return engine.Calls;
        };
        const std::vector<TRecordingEngine::TCall> single = record(false);
        const std::vector<TRecordingEngine::TCall> rows = record(true);
        // There is one line for each side of the outline and of the hole, so 65 corners give 130
        // lines. This makes sure that no corner was merged away, which would move the row ends off
        // the sizes chosen above.
        ASSERT_EQ(CountCallsIn(single, TKind::Line), 2 * corners);
        // Stops the test on unequal sizes, as the loop below uses one index for both lists.
        ASSERT_EQ(rows.size(), single.size());
        for (size_t i = 0; i < single.size(); ++i) {
            SCOPED_TRACE("call " + std::to_string(i));
            EXPECT_EQ(int(rows[i].Kind), int(single[i].Kind));
            EXPECT_EQ(rows[i].X, single[i].X);
            EXPECT_EQ(rows[i].Y, single[i].Y);
            EXPECT_EQ(rows[i].Value, single[i].Value);
            EXPECT_EQ(rows[i].Flag, single[i].Flag);
        }
    }
}

TEST(BoundaryOutput, InnerRunsCopiedFromTheChainGiveTheWalksRows) {
    // Tagged outlines of many corners walked forwards and backwards (an outline and its hole),
    // cut where another outline crosses them, in rows that fill up inside a run or just at its
    // end: with the runs of chain segments copied at once, every row must hold the segments,
    // tags, flags and ends the walk gives one by one, and the rows must end where they did.
    const auto ring = [](size_t corners, double cx, double radius, bool clockwise) {
        TContour c;
        for (size_t i = 0; i < corners; ++i) {
            const double a = 2 * M_PI * double(i) / double(corners) * (clockwise ? -1 : 1);
            c.push_back({int32_t(std::lround(cx + radius * std::cos(a))),
                         int32_t(std::lround(radius * std::sin(a)))});
        }
        return c;
    };
    const auto tags = [](size_t corners, int32_t first, int32_t flagEvery) {
        // The flag is clear on each flagEvery-th tag, beginning with the first, and set on the
        // others. The callers pass 3, 2 and 5, so the three rings have different flag patterns.
        std::vector<TTag> t;
        for (size_t i = 0; i < corners; ++i)
            t.push_back({first + int32_t(i), int32_t(i) % flagEvery != 0});
        return t;
    };
    // The calls of a recording engine with a mark at each row's start, the row's size its value.
    class TRowRecordingEngine : public TRecordingEngine {
    public:
        // Records the mark first and then lets the base class record the row itself. Comparing the
        // calls thereby compares where the rows are split, and not only the segments in them: the
        // same 130 segments cut at other places would give marks at other positions or with other
        // counts.
        void TaggedLinesTo(const ADT::TTaggedIntPoint* row, size_t count) override {
            Calls.push_back({TKind::End, 0, 0, int32_t(count), true});
            TRecordingEngine::TaggedLinesTo(row, count);
        }
    };
    struct TCase {
        const char* Name;
        size_t Corners;
        bool Crossed;
    };
    const TCase cases[] = {
        {"ring of 3", 3, false},
        {"ring of 62", 62, false},
        {"ring of 65", 65, false},
        {"ring of 130", 130, false},
        {"ring of 400", 400, false},
        {"crossed rings of 64", 64, true},
        {"crossed rings of 200", 200, true},
        {"crossed rings of 333", 333, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScene scene;
        // The three outlines take their values from 2, 100000 and 200000 upwards. With at most 400
        // corners the ranges cannot meet, so a value tells which outline it came from.
        scene.Add(10, false, {ring(c.Corners, 0, 1.0e5, false), ring(c.Corners, 0, 2.0e4, true)},
                  {tags(c.Corners, 2, 3), tags(c.Corners, 100000, 2)});
        // The third ring is centred at x = 150000 with radius 100000, so it crosses the first at
        // about x = 75000. It begins at x = 50000, clear of the hole of radius 20000. Being
        // clockwise, it has its tags read against the input when its own region is walked
        // counter-clockwise.
        if (c.Crossed)
            scene.Add(10, false, {ring(c.Corners, 1.5e5, 1.0e5, true)},
                      {tags(c.Corners, 200000, 5)});
        const TMap& map = scene.Compute();
        // The regions are collected once, so every recording below draws the same regions in the
        // same order and the calls can be compared index by index.
        std::vector<TGraphCell*> regions;
        for (TGraphCell* r : map.Graph->Regions)
            if (!r->IsOuter())
                regions.push_back(r);
        ASSERT_FALSE(regions.empty());
        // With the rows in raw storage (the default) or in an array set to its defaults.
        const auto record = [&](bool runs, bool unset) {
            SetBoundaryInnerRunsCopied(runs);
            SetBoundaryRowsUnset(unset);
            TRowRecordingEngine engine;
            for (TGraphCell* region : regions)
                OutputRegionContours(&region, engine);
            SetBoundaryRowsUnset(true);
            SetBoundaryInnerRunsCopied(true);
            return engine.Calls;
        };
        // The reference is read segment by segment with raw rows. Both storage kinds are later
        // compared with this one recording.
        const std::vector<TRecordingEngine::TCall> walked = record(false, true);
        // An uncrossed ring with its hole gives exactly two lines a corner; a crossing outline
        // brings more, so this is only a lower bound.
        EXPECT_GE(CountCallsIn(walked, TKind::Line), 2 * c.Corners);
        for (const bool unset : {true, false}) {
            SCOPED_TRACE(unset ? "raw rows" : "rows set to their defaults");
            const std::vector<TRecordingEngine::TCall> copied = record(true, unset);
            ASSERT_EQ(copied.size(), walked.size());
            for (size_t i = 0; i < walked.size(); ++i) {
                SCOPED_TRACE("call " + std::to_string(i));
                EXPECT_EQ(int(copied[i].Kind), int(walked[i].Kind));
                EXPECT_EQ(copied[i].X, walked[i].X);
                EXPECT_EQ(copied[i].Y, walked[i].Y);
                EXPECT_EQ(copied[i].Value, walked[i].Value);
                EXPECT_EQ(copied[i].Flag, walked[i].Flag);
            }
        }
    }
}

// Checks that each chain of edges has one edge standing for it, whichever edge of the chain is
// asked first. The overlapping squares have 4 chains because their two crossings cut each outline
// into two.
TEST(BoundaryOutput, EveryChainHasOneRepresentative) {
    struct TCase {
        const char* Name;
        std::vector<std::vector<TContour>> Elements;
        // Chains counted by hand: rings without crossings are one chain each; an outline cut at
        // k vertices where more than two edge ends meet gives k chains.
        size_t Chains;
        // Edges the boundary iterator of the region covered by one element yields.
        size_t SquareRepresentatives;
    };
    const TCase cases[] = {
        {"one square", {{Box(0, 0, 10, 10)}}, 1, 1},
        {"two disjoint squares", {{Box(0, 0, 10, 10)}, {Box(20, 0, 30, 10)}}, 2, 0},
        {"overlapping squares", {{Box(0, 0, 10, 10)}, {Box(5, 5, 15, 15)}}, 4, 0},
        {"square with a hole", {{Box(0, 0, 30, 30), Box(10, 10, 20, 20)}}, 2, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Asked in list order on one computation and in reverse list order on another, the
        // representatives are the same edges.
        std::set<std::vector<TVertex>> chosen[2];
        // Answers are kept in the edges once given, so the reverse order needs a fresh scene. The
        // edges of the two maps are different objects, which is why the chosen ones are compared
        // by their points.
        for (int pass = 0; pass < 2; ++pass) {
            TScene scene;
            for (const auto& element : c.Elements)
                scene.Add(10, false, element);
            const TMap& map = scene.Compute();
            std::vector<TEdge*> edges;
            for (TEdge* e = map.Graph->Edges->FirstEdge; e; e = e->NextInList)
                edges.push_back(e);
            if (pass == 1)
                std::reverse(edges.begin(), edges.end());
            for (TEdge* e : edges)
                if (e->IsRepresentative())
                    chosen[pass].insert(GeoMapperTest::PointsOf(e));
            // The cached answers agree with the first ones.
            size_t again = 0;
            // This second round reads the remembered answers. The count is of edges, while the set
            // holds distinct point lists, so together they show that no two representatives share
            // the same points.
            for (TEdge* e : edges)
                again += e->IsRepresentative() ? 1 : 0;
            EXPECT_EQ(again, c.Chains);
            EXPECT_EQ(chosen[pass].size(), c.Chains);
            // Zero means that the iterator is not tried: those scenes have two regions covered by
            // one element, and CoveredRegion would report the second one as a failure.
            if (c.SquareRepresentatives > 0) {
                TRegionBoundaryIterator it(CoveredRegion(map, 1));
                size_t yielded = 0;
                TEdge* e = nullptr;
                int s = 0;
                // The iterator gives one edge for each chain on the boundary, which makes 2 for
                // the square with a hole: one for the outline and one for the hole.
                while (it.NextEdge(e, s)) {
                    EXPECT_TRUE(e->IsRepresentative());
                    ++yielded;
                }
                EXPECT_EQ(yielded, c.SquareRepresentatives);
            }
        }
        EXPECT_EQ(chosen[0], chosen[1]);
    }
}

// An envelope runs only where selected regions meet unselected ones. Two squares overlapping in a
// 5 by 5 corner give one contour of 100 + 100 - 25 = 175, and a side shared by two squares is not
// drawn at all.
TEST(BoundaryOutput, EnvelopesOfSmallScenes) {
    struct TCase {
        const char* Name;
        std::vector<std::vector<TContour>> Elements;
        size_t Contours;
        int64_t Area;
    };
    const TCase cases[] = {
        {"one square", {{Box(0, 0, 10, 10)}}, 1, 100},
        {"overlapping squares", {{Box(0, 0, 10, 10)}, {Box(5, 5, 15, 15)}}, 1, 175},
        {"disjoint squares", {{Box(0, 0, 10, 10)}, {Box(20, 0, 30, 10)}}, 2, 200},
        {"square inside a square", {{Box(0, 0, 30, 30)}, {Box(10, 10, 20, 20)}}, 1, 900},
        {"square with a hole", {{Box(0, 0, 30, 30), Box(10, 10, 20, 20)}}, 2, 800},
        {"squares sharing a side", {{Box(0, 0, 10, 10)}, {Box(10, 0, 20, 10)}}, 1, 200},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScene scene;
        for (const auto& element : c.Elements)
            scene.Add(10, false, element);
        TMap& map = scene.Compute();
        // Selects every region with a fill. Empty regions, the outside among them, stay
        // unselected, which the check on IsOutsideSelected confirms.
        TNonEmptyFillSelector selector;
        const TSelectionView view{&map, &selector};
        EXPECT_FALSE(IsOutsideSelected(view));
        for (bool withValues : {false, true}) {
            SCOPED_TRACE(withValues);
            TRecordingEngine engine;
            OutputEnvelopes(view, engine, withValues);
            const std::vector<TPolygon> contours = engine.Contours();
            ExpectClosed(contours);
            EXPECT_EQ(contours.size(), c.Contours);
            EXPECT_EQ(CountCalls(engine, TKind::Close), c.Contours);
            // With values, a tag goes with every line; without them, no tag may be recorded. The
            // contours and the area have to be the same either way.
            EXPECT_EQ(CountCalls(engine, TKind::Tag),
                      withValues ? CountCalls(engine, TKind::Line) : 0u);
            EXPECT_TRUE(MBoundaryOutputTwiceArea(Open(contours)) == 2 * c.Area);
        }
    }
}

TEST(BoundaryOutput, UntouchedTaggedSegmentsKeepTheirValues) {
    // A walk that runs along the input direction reports the tag's own flag, a walk against it
    // the inverse. Envelopes and cell boundaries both run counter-clockwise.
    struct TCase {
        const char* Name;
        bool Clockwise;
        bool Flag;
        bool Direction;
        // Another outline cuts the second and third segments; the other three stay whole.
        bool Overlap;
    };
    const TCase cases[] = {
        {"counter-clockwise, flag set", false, true, true, false},
        {"clockwise, flag set", true, true, false, false},
        {"counter-clockwise, flag clear", false, false, false, false},
        {"clockwise, flag clear", true, false, true, false},
        {"overlapped, counter-clockwise", false, true, true, true},
        {"overlapped, clockwise, flag clear", true, false, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A pentagon listed counter-clockwise. The clockwise cases reverse it before the values
        // are given out, so value 101 belongs to the first side of the contour as it is passed in,
        // not to a fixed pair of corners.
        TContour square = {{0, 0}, {40, 0}, {40, 30}, {10, 40}, {0, 20}};
        if (c.Clockwise)
            std::reverse(square.begin(), square.end());
        std::vector<TTag> tags;
        // Maps a side to its value under both orders of its ends, since a walk may run with or
        // against the input. The direction is checked separately through the flag.
        std::map<std::pair<TVertex, TVertex>, int32_t> expected;
        for (size_t i = 0; i < square.size(); ++i) {
            const int32_t value = 101 + int32_t(i);
            tags.push_back({value, c.Flag});
            const TVertex a{square[i].x, square[i].y};
            const TVertex b{square[(i + 1) % square.size()].x, square[(i + 1) % square.size()].y};
            expected[{a, b}] = value;
            expected[{b, a}] = value;
        }
        TScene scene;
        // The non-zero rule covers a clockwise outline as well as a counter-clockwise one, so
        // reversing the input changes the tags' direction but not the covered region.
        scene.Add(11, false, {square}, {tags});
        // An untagged neighbour that touches nothing reads value 0 forwards.
        scene.Add(11, false, {Box(100, 0, 110, 10)});
        // This box cuts the side from (40, 0) to (40, 30) at (40, 20) and the side from (40, 30)
        // to (10, 40) at x = 30, between grid points. The other three sides keep both ends and
        // must still be found whole.
        if (c.Overlap)
            scene.Add(11, false, {Box(30, 20, 50, 50)});
        TMap& map = scene.Compute();
        TNonEmptyFillSelector selector;
        const TSelectionView view{&map, &selector};

        TRecordingEngine envelopes;
        OutputEnvelopes(view, envelopes, true);
        TRecordingEngine cells;
        for (TGraphCell* r : map.Graph->Regions)
            if (!r->IsOuter())
                OutputCellBoundary(r, cells);
        for (const TRecordingEngine* engine : {&envelopes, &cells}) {
            size_t tagged = 0;
            // Holds the point where the next line starts, since a recorded line names only its
            // end. A move sets it and each line carries it on.
            TVertex last{0, 0};
            for (size_t i = 0; i < engine->Calls.size(); ++i) {
                const TRecordingEngine::TCall& call = engine->Calls[i];
                if (call.Kind == TKind::Move)
                    last = {call.X, call.Y};
                if (call.Kind != TKind::Line)
                    continue;
                const TVertex to{call.X, call.Y};
                ASSERT_GT(i, 0u);
                const TRecordingEngine::TCall& tag = engine->Calls[i - 1];
                ASSERT_EQ(tag.Kind, TKind::Tag);
                const auto it = expected.find({last, to});
                if (it != expected.end()) {
                    EXPECT_EQ(tag.Value, it->second);
                    // The flag is the input flag, inverted when the input is clockwise: a set flag
                    // on a clockwise outline is reported clear, and a clear one is reported set.
                    EXPECT_EQ(tag.Flag, c.Direction);
                    ++tagged;
                } else if (c.Overlap) {
                    // Pieces of cut segments name no whole input segment.
                    EXPECT_TRUE(tag.Value == 0 || tag.Value == 1) << tag.Value;
                    EXPECT_TRUE(tag.Flag);
                } else {
                    EXPECT_EQ(tag.Value, 0);
                    EXPECT_TRUE(tag.Flag);
                }
                last = to;
            }
            if (engine == &envelopes || !c.Overlap) {
                // Makes sure that the lookup above really matched: all 5 sides without the
                // overlap, 3 when two of them are cut. Without this count a walk that lost every
                // tagged side could still pass.
                EXPECT_EQ(tagged, c.Overlap ? 3u : square.size());
            }
        }
    }
}

// Compares envelopes of random, often self-crossing outlines with Clipper by total area, and then
// point by point with winding numbers worked out from the input.
TEST(BoundaryOutput, RandomEnvelopesMatchClipperAndWindPositively) {
    // The fixed seed makes the generator give the same sequence in each run. Adding or moving a
    // draw changes all the scenes after it.
    std::mt19937 rng(20261218);
    std::uniform_int_distribution<int32_t> coordinate(0, 60);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        struct TElement {
            int32_t Rule;
            std::vector<TContour> Contours;
        };
        std::vector<TElement> elements(size_t(2 + rng() % 4));
        TScene scene;
        double perimeter = 0;
        ClipperLib::Paths unionInput;
        for (TElement& element : elements) {
            element.Rule = rng() % 2 ? 10 : 11;
            const size_t contours = 1 + rng() % 2;
            for (size_t k = 0; k < contours; ++k) {
                TContour c(size_t(3 + rng() % 5));
                for (ADT::TIntPoint& p : c)
                    p = {coordinate(rng), coordinate(rng)};
                for (size_t i = 0; i < c.size(); ++i) {
                    const ADT::TIntPoint& a = c[i];
                    const ADT::TIntPoint& b = c[(i + 1) % c.size()];
                    // The summed length of all input sides sets the tolerance for the area below,
                    // since an error made by shifting edges slightly grows with their length.
                    perimeter += std::hypot(double(a.x - b.x), double(a.y - b.y));
                }
                element.Contours.push_back(c);
            }
            scene.Add(element.Rule, rng() % 3 == 0, element.Contours);
            // Each element's own cover first, by its own rule; their union afterwards.
            const ClipperLib::PolyFillType rule = GeoMapperTest::ClipperRule(element.Rule);
            ClipperLib::Clipper clipper;
            clipper.AddPaths(GeoMapperTest::ClipperPaths(element.Contours), ClipperLib::ptSubject,
                             true);
            ClipperLib::Paths cover;
            clipper.Execute(ClipperLib::ctUnion, cover, rule, rule);
            unionInput.insert(unionInput.end(), cover.begin(), cover.end());
        }
        ClipperLib::Clipper clipper;
        // Each cover is already resolved by its own element's rule, so the covers are joined by
        // the non-zero rule. Joining the raw contours in one step would mix even-odd and non-zero
        // elements.
        clipper.AddPaths(unionInput, ClipperLib::ptSubject, true);
        ClipperLib::Paths united;
        clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero,
                        ClipperLib::pftNonZero);
        // Clipper gives holes the opposite orientation and a negative area, so the plain sum is
        // the covered area with the holes taken off.
        double reference = 0;
        for (const ClipperLib::Path& p : united)
            reference += ClipperLib::Area(p);

        TMap& map = scene.Compute();
        ASSERT_TRUE(map.Graph);
        TNonEmptyFillSelector selector;
        const TSelectionView view{&map, &selector};
        TRecordingEngine engine;
        // Even rounds draw with values and odd rounds without, so both ways of output meet random
        // scenes.
        OutputEnvelopes(view, engine, (round % 2) == 0);
        const std::vector<TPolygon> drawn = engine.Contours();
        ExpectClosed(drawn);
        const std::vector<TPolygon> contours = Open(drawn);
        const double area = double(MBoundaryOutputTwiceArea(contours)) / 2;
        // Rounding crossings to the grid can shift edges a little, and the area with them. The
        // bound allows a shift of about one grid diagonal along all input sides.
        EXPECT_NEAR(area, reference, perimeter * std::sqrt(2.0));

        // Away from every input segment, the envelopes wind once around covered points and not
        // at all around the others.
        const int64_t scale = 21;
        for (int32_t y = 0; y <= 60; y += 3)
            for (int32_t x = 0; x <= 60; x += 3) {
                const int64_t px = int64_t(x) * scale + 7;
                const int64_t py = int64_t(y) * scale + 3;
                const double fx = double(px) / scale, fy = double(py) / scale;
                bool nearInput = false;
                bool covered = false;
                for (const TElement& element : elements) {
                    std::vector<TPolygon> own;
                    for (const TContour& c : element.Contours) {
                        own.push_back({});
                        for (size_t i = 0; i < c.size(); ++i) {
                            own.back().push_back({c[i].x, c[i].y});
                            const ADT::TIntPoint& a = c[i];
                            const ADT::TIntPoint& b = c[(i + 1) % c.size()];
                            const double dx = b.x - a.x, dy = b.y - a.y;
                            const double len2 = dx * dx + dy * dy;
                            // The nearest point on the side is found by projection and clamped to
                            // its ends. Random corners may repeat, giving a side without length; t
                            // = 0 then measures the distance to that corner instead of dividing by
                            // zero.
                            double t = len2 > 0 ? ((fx - a.x) * dx + (fy - a.y) * dy) / len2 : 0;
                            t = std::max(0.0, std::min(1.0, t));
                            // Points within 2 units of an input side are left out, as a rounded
                            // envelope may pass on the other side of them.
                            if (std::hypot(a.x + t * dx - fx, a.y + t * dy - fy) < 2.0)
                                nearInput = true;
                        }
                    }
                    int w = 0;
                    // All contours of one element are counted together before its rule is applied,
                    // so two nested ones can form a hole: winding 2 is uncovered under rule 10 and
                    // covered under rule 11. One covering element is enough.
                    if (MBoundaryOutputWindingAt(own, px, py, scale, w))
                        covered = covered || (element.Rule == 10 ? (w & 1) != 0 : w != 0);
                }
                if (nearInput)
                    continue;
                int winding = 0;
                // A point this far from all input sides cannot lie on an envelope, so a false
                // result here is a failure and no reason to skip the point.
                ASSERT_TRUE(MBoundaryOutputWindingAt(contours, px, py, scale, winding));
                // Asks for exactly 1 and not just non-zero. A contour drawn twice would give 2 and
                // one turned the wrong way -1, though both still mark the point as covered.
                EXPECT_EQ(winding, covered ? 1 : 0) << "at (" << fx << ", " << fy << ")";
            }
    }
}

namespace {

// One segment as the walker reports it: the records its ends borrow, and the value.
struct TWalkedSegment {
    // Ends are compared by the address of their record and not by coordinates, so two records at
    // the same place count as different. This has meaning only for walks over the same map.
    const void* Start = nullptr;
    const void* End = nullptr;
    int32_t Value = 0;
    bool Direction = false;
    bool operator==(const TWalkedSegment& o) const {
        return Start == o.Start && End == o.End && Value == o.Value && Direction == o.Direction;
    }
};

// Gives the address of whichever record the reference stands for, grid or exact, and null for an
// empty one. The kind must be asked first, as it decides which of the two may be read.
const void* PointRecord(const TPointRef& p) {
    if (p.IsEmpty())
        return nullptr;
    return p.IsGrid() ? static_cast<const void*>(&p.Grid()) : &p.Exact();
}

// Every segment of the boundaries of every region and hole, with the walker's inner segments
// read from the chain or all by the general reading.
std::vector<TWalkedSegment> WalkEveryCell(const TMap& map, bool fromChain) {
    // The setting belongs to the walker class and not to one walker, so it applies to all walkers
    // made until it is changed. It is put back to true before returning.
    TBoundarySegmentWalker::SetInnerSegmentsFromChain(fromChain);
    std::vector<TWalkedSegment> out;
    for (TGraphCell* r : map.Graph->Regions) {
        std::vector<const TGraphCell*> cells;
        // The outer region has no outline to walk, but its holes are still visited, and they hold
        // the outlines of the outermost elements.
        if (!r->IsOuter())
            cells.push_back(r);
        for (const TGraphCell* h = r->FirstHole; h; h = h->NextHole)
            cells.push_back(h);
        for (const TGraphCell* c : cells) {
            TBoundarySegmentWalker walker(c);
            TPointRef a, b;
            TWalkedSegment w;
            while (walker.Next(a, b, w.Value, w.Direction)) {
                // The addresses are taken straight after each step, because the next call to Next
                // overwrites a and b.
                w.Start = PointRecord(a);
                w.End = PointRecord(b);
                out.push_back(w);
            }
        }
    }
    TBoundarySegmentWalker::SetInnerSegmentsFromChain(true);
    return out;
}

} // namespace

TEST(BoundaryOutput, InnerSegmentsFromTheChainMatchTheGeneralReading) {
    // Overlapping tagged and untagged outlines of many points, either way round, computed with
    // and without the small-region removal, some edges given marked end values: every segment,
    // its end records and its value are the same either way.
    std::mt19937 rng(20270102);
    std::uniform_int_distribution<int32_t> centre(40, 160), radius(10, 60);
    size_t segments = 0;
    for (int round = 0; round < 48; ++round) {
        SCOPED_TRACE(round);
        TScene scene;
        const size_t elements = 1 + rng() % 4;
        for (size_t k = 0; k < elements; ++k) {
            std::vector<TContour> contours;
            std::vector<std::vector<TTag>> tags;
            // The limit is drawn again at each check: c = 0 always passes, c = 1 passes on an odd
            // draw and c = 2 never does. An element therefore has one or two contours, and each
            // check uses up a number of the sequence.
            for (size_t c = 0; c < 1 + rng() % 2; ++c) {
                const int32_t cx = centre(rng), cy = centre(rng), r = radius(rng);
                const size_t n = 6 + rng() % 30;
                TContour contour;
                std::vector<TTag> contourTags;
                for (size_t i = 0; i < n; ++i) {
                    const double angle = 6.283185307179586 * double(i) / double(n);
                    // Varies the radius between 0.85 and about 1.15 times r, so r = 60 gives
                    // corners some 51 to 69 units from the centre and the outlines are not
                    // regular.
                    const double wobble = 1 + 0.3 * (double(rng() % 100) / 100.0 - 0.5);
                    contour.push_back({cx + int32_t(std::lround(r * wobble * std::cos(angle))),
                                       cy + int32_t(std::lround(r * wobble * std::sin(angle)))});
                    contourTags.push_back({int32_t(1 + rng() % 1000), rng() % 2 == 0});
                }
                if (rng() % 2)
                    std::reverse(contour.begin(), contour.end());
                contours.push_back(contour);
                // One contour in four gets no tags. An empty list is still added so that the tag
                // lists stay in step with the contours.
                if (rng() % 4 != 0)
                    tags.push_back(contourTags);
                else
                    tags.push_back({});
            }
            scene.Add(rng() % 2 ? 10 : 11, rng() % 3 == 0, contours, tags);
        }
        TMapOptions options;
        if (round % 2) {
            options.Mode = 1;
            options.Distance = 3;
        }
        // Computes the map directly and not through the scene's Compute, because the options have
        // to be passed in.
        ComputeMap(scene.Map, *scene.Stack, &options);
        const TMap& map = scene.Map;
        ASSERT_TRUE(map.Graph);
        // The marks are written into the edges once, before either walk, so both ways of reading
        // see the same marks.
        if (round % 3 == 2) {
            // Marks at random places inside some edges, the values on either side of them.
            for (TEdge* e = map.Graph->Edges->FirstEdge; e; e = e->NextInList) {
                const int32_t first = e->FirstIndex(), last = e->LastIndex();
                if (last - first < 2 || rng() % 2)
                    continue;
                // The start mark lies from first to last - 1 and the end mark from the start mark
                // to last - 1. With first = 4 and last = 9, a start of 6 leaves 6 to 8 for the
                // end. The start stays below last, so the second modulus is never zero.
                e->StartValueIndex = int16_t(first + int32_t(rng() % uint32_t(last - first)));
                e->EndValueIndex = int16_t(e->StartValueIndex +
                                           int32_t(rng() % uint32_t(last - e->StartValueIndex)));
                // Both values lie outside the tags' range of 1 to 1000, so a segment that reads a
                // mark is easily told from one that reads the input.
                e->StartValue = 5000;
                e->EndValue = -5000;
            }
        }
        const std::vector<TWalkedSegment> general = WalkEveryCell(map, false);
        const std::vector<TWalkedSegment> chain = WalkEveryCell(map, true);
        ASSERT_EQ(chain.size(), general.size());
        for (size_t i = 0; i < general.size(); ++i)
            ASSERT_TRUE(chain[i] == general[i])
                << "segment " << i << ": value " << chain[i].Value << " / " << general[i].Value
                << ", direction " << chain[i].Direction << " / " << general[i].Direction;
        segments += general.size();
    }
    // Guards against a run that compares hardly anything: equal but nearly empty lists would pass
    // every check above.
    EXPECT_GT(segments, 2000u);
}

// Walks the four corners with each choice of keeping or dropping the first and last point. On a
// closed ring both are the same corner, so the counts run from 5 with both down to 3 with neither.
TEST(BoundaryOutput, PointWalkOfASquare) {
    TScene scene;
    scene.Add(11, false, {Box(0, 0, 10, 10)});
    const TMap& map = scene.Compute();
    TGraphCell* const square = CoveredRegion(map, 1);
    ASSERT_NE(square, nullptr);
    struct TCase {
        bool IncludeFirst;
        bool KeepLast;
        // Points handed out; on the closed ring the start point comes again at the end.
        size_t Count;
        bool StartsAtStart;
        bool EndsAtStart;
    };
    const TCase cases[] = {
        {true, true, 5, true, true},
        {true, false, 4, true, false},
        {false, true, 4, false, true},
        {false, false, 3, false, false},
    };
    const std::set<TVertex> corners = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    TPointRef first;
    // A cell on side 1 is followed from its edge's first point, one on the other side from the
    // last. This finds the corner where the walk starts without assuming which one it is.
    ASSERT_TRUE(square->Side == 1 ? square->Edge->FirstPointRef(first)
                                  : square->Edge->LastPointRef(first));
    const TVertex start = GeoMapperTest::VertexOf(first);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.IncludeFirst) + std::to_string(c.KeepLast));
        TBoundaryPointWalker walker(square, c.IncludeFirst, c.KeepLast);
        std::vector<TVertex> points;
        TPointRef p;
        while (walker.Next(p))
            points.push_back(GeoMapperTest::VertexOf(p));
        // A finished walker has to keep answering false when it is asked again.
        EXPECT_FALSE(walker.Next(p));
        ASSERT_EQ(points.size(), c.Count);
        EXPECT_EQ(points.front() == start, c.StartsAtStart);
        EXPECT_EQ(points.back() == start, c.EndsAtStart);
        for (const TVertex& v : points)
            EXPECT_EQ(corners.count(v), 1u);
        // Five points hold the start twice and so have 4 distinct corners. Four points also have
        // 4, and only the walk without either end misses the start and has 3.
        EXPECT_EQ(std::set<TVertex>(points.begin(), points.end()).size(), c.Count == 3 ? 3u : 4u);
    }
}

// Sets the start and end marks of an edge by hand and checks which value a segment reads at,
// before and after them.
TEST(BoundaryOutput, MarkedEndValuesOverrideTheInput) {
    TScene scene;
    const std::vector<TTag> tags = {{7, true}, {8, true}, {9, true}, {10, true}, {11, true}};
    scene.Add(11, false, {{{0, 0}, {40, 0}, {40, 30}, {10, 40}, {0, 20}}}, {tags});
    const TMap& map = scene.Compute();
    // The longest edge gives room for marks inside it.
    TEdge* e = nullptr;
    // How the outline is split into edges is not assumed; the edge with the most segments is
    // taken, the earlier one on a tie.
    for (TEdge* x = map.Graph->Edges->FirstEdge; x; x = x->NextInList)
        if (!e || x->LastIndex() - x->FirstIndex() > e->LastIndex() - e->FirstIndex())
            e = x;
    ASSERT_NE(e, nullptr);
    ASSERT_GE(e->LastIndex() - e->FirstIndex(), 2);
    const int32_t a = e->FirstIndex();
    // A segment is named by the lower index of its two points, so the last one begins at
    // LastIndex() - 1. The check above guarantees two segments, so a and b differ.
    const int32_t b = e->LastIndex() - 1;
    struct TCase {
        const char* Name;
        int16_t Start, End;
        int32_t Segment;
        bool Forward;
        int32_t Value;
        bool Direction;
    };
    const TCase cases[] = {
        {"at the end mark, forwards", int16_t(a), int16_t(b), b, true, -5, true},
        {"at the end mark, backwards", int16_t(a), int16_t(b), b, false, -5, false},
        {"at the start mark, forwards", int16_t(a), int16_t(b), a, true, 44, false},
        {"at the start mark, backwards", int16_t(a), int16_t(b), a, false, 44, true},
        {"before the start mark", int16_t(b), TEdge::kNoEndValue, a, true, 1, true},
        {"after the end mark", TEdge::kNoStartValue, int16_t(a), b, false, 1, true},
        {"absorbed edge", TEdge::kNoEndValue, TEdge::kNoStartValue, a, false, 1, true},
    };
    const int16_t savedStart = e->StartValueIndex, savedEnd = e->EndValueIndex;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        e->StartValueIndex = c.Start;
        e->EndValueIndex = c.End;
        e->StartValue = 44;
        e->EndValue = -5;
        const TSegmentValue v = SegmentValue(*e, c.Segment, c.Forward);
        EXPECT_EQ(v.Value, c.Value);
        EXPECT_EQ(v.Direction, c.Direction);
    }
    // The last check reads the same edge without marks, so the saved indices have to be back by
    // then.
    e->StartValueIndex = savedStart;
    e->EndValueIndex = savedEnd;
    // Without marks an inner segment reads the input's tag (one of 7 to 11, forwards).
    const TSegmentValue inner = SegmentValue(*e, a + 1, true);
    EXPECT_GE(inner.Value, 7);
    EXPECT_LE(inner.Value, 11);
}

namespace {

// Selects non-empty fills and names seeds for the envelope scan.
class TSeededSelector : public TNonEmptyFillSelector {
public:
    TGraphCell* Seed = nullptr;
    TRegionSet Seeds;
    bool UseSet = false;
    TGraphCell* SeedRegion(TEdge*, TGraph*) override { return Seed; }
    const TRegionSet* SeedRegions() override { return UseSet ? &Seeds : nullptr; }
};

// Accepts every region including the outer one, and turns down only a null reference or one to a
// null cell.
class TSelectAll : public TRegionSelector {
public:
    bool Select(TCellRef region) override { return region && *region; }
};

} // namespace

// Draws the same map by scan, from a set of seeds and from one seed. The two overlapping squares
// cover 175 and the separate one 100, so a full result has 2 contours and an area of 275.
TEST(BoundaryOutput, EnvelopesFromSeedsMatchTheScan) {
    TScene scene;
    scene.Add(10, false, {Box(0, 0, 10, 10)});
    scene.Add(10, false, {Box(5, 5, 15, 15)});
    scene.Add(10, false, {Box(30, 0, 40, 10)});
    TMap& map = scene.Compute();
    std::vector<TGraphCell*> once;
    TRegionSet covered;
    for (TGraphCell* r : map.Graph->Regions) {
        TGraphCell* const slot = r;
        if (FillSize(&slot) > 0)
            covered.push_back(r);
        if (FillSize(&slot) == 1)
            once.push_back(r);
    }
    // The four covered regions are the two parts covered once, their overlap and the separate
    // square.
    ASSERT_EQ(covered.size(), 4u);
    struct TCase {
        const char* Name;
        TGraphCell* Seed;
        bool UseSet;
        size_t Contours;
        int64_t Area;
    };
    // A single seed reaches only the contours along its own boundary.
    TGraphCell* lone = nullptr;
    // Three regions are covered by one element, so size alone cannot pick the separate square. Its
    // box is the only one of them that starts at x = 30.
    for (TGraphCell* r : once) {
        ADT::TIntBoxBounds box;
        TGraphCell* const slot = r;
        RegionBox(&slot, box);
        if (box.x0 == 30)
            lone = r;
    }
    ASSERT_NE(lone, nullptr);
    const TCase cases[] = {
        {"scan", nullptr, false, 2, 275},
        {"seed set", nullptr, true, 2, 275},
        {"lone square as seed", lone, false, 1, 100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSeededSelector selector;
        selector.Seed = c.Seed;
        selector.Seeds = covered;
        selector.UseSet = c.UseSet;
        const TSelectionView view{&map, &selector};
        TRecordingEngine engine;
        OutputEnvelopes(view, engine, false);
        const std::vector<TPolygon> contours = engine.Contours();
        ExpectClosed(contours);
        EXPECT_EQ(contours.size(), c.Contours);
        EXPECT_TRUE(MBoundaryOutputTwiceArea(Open(contours)) == 2 * c.Area);
    }

    TSelectAll all;
    // Selecting everything takes in the outer region too, the one case here where the outside
    // counts as selected. A missing map answers false.
    EXPECT_TRUE(IsOutsideSelected(TSelectionView{&map, &all}));
    TNonEmptyFillSelector some;
    EXPECT_FALSE(IsOutsideSelected(TSelectionView{&map, &some}));
    EXPECT_FALSE(IsOutsideSelected(TSelectionView{nullptr, &some}));
}

TEST(BoundaryOutput, ChainEndsAndTheirNeighbours) {
    // Two squares crossing at (10, 5) and (5, 10): four chains, each from one crossing to the
    // other; around each crossing the four edges lead to these points.
    TScene scene;
    scene.Add(10, false, {Box(0, 0, 10, 10)});
    scene.Add(10, false, {Box(5, 5, 15, 15)});
    const TMap& map = scene.Compute();
    const std::map<TVertex, std::set<TVertex>> around = {
        {{10, 5}, {{10, 0}, {10, 10}, {15, 5}, {5, 5}}},
        {{5, 10}, {{0, 10}, {10, 10}, {5, 15}, {5, 5}}},
    };
    size_t chains = 0;
    for (TEdge* e = map.Graph->Edges->FirstEdge; e; e = e->NextInList) {
        const TGraphEdgeChain chain = TGraphEdgeChain::Find(e);
        // An edge that leads to no chain is passed over, so the total at the end counts chains and
        // not edges.
        if (chain.IsEmpty())
            continue;
        ++chains;
        TGridPoint start, end;
        ASSERT_TRUE(TerminalPoint(chain, true, start));
        ASSERT_TRUE(TerminalPoint(chain, false, end));
        const TVertex ends[2] = {{start.x, start.y}, {end.x, end.y}};
        // Each chain runs from one crossing to the other. Equal ends would mean a closed ring,
        // which this scene does not have.
        EXPECT_NE(ends[0], ends[1]);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            const auto at = around.find(ends[k]);
            ASSERT_NE(at, around.end());
            // The two functions take their flag in opposite senses: TerminalPoint wants true for
            // the start, NeighbourVertex wants true for the end. Here k = 0 is the start and k = 1
            // the end.
            const TChainPosition n = NeighbourVertex(chain, k == 1);
            ASSERT_NE(n.Edge, nullptr);
            TPointRef p;
            ASSERT_TRUE(n.Edge->PointRefAt(n.Index, p));
            EXPECT_EQ(at->second.count(GeoMapperTest::VertexOf(p)), 1u);
            // The neighbour lies on the boundary of the cell the chain follows.
            const TGraphCell* followed = k == 1 ? chain.Last->Sides[chain.LastSide].Cell
                                                : chain.First->Sides[chain.FirstSide].Cell;
            // An edge walked forwards has the cell on side 1, and one walked backwards has it on
            // side 0.
            EXPECT_EQ(n.Edge->Sides[n.Forward ? 1 : 0].Cell, followed);
        }
    }
    EXPECT_EQ(chains, 4u);
}

// Asks for the boundary of one region inside a box. Sides that face another region must be left
// out, even when they lie in the box.
TEST(BoundaryOutput, BoxQueryYieldsTheSidesFacingTheRegion) {
    TScene scene;
    scene.Add(10, false, {Box(0, 0, 30, 30), Box(10, 10, 20, 20)});
    scene.Add(10, false, {Box(50, 0, 60, 10)});
    TMap& map = scene.Compute();
    TGraphCell* ring = nullptr;
    for (TGraphCell* r : map.Graph->Regions) {
        ADT::TIntBoxBounds box;
        TGraphCell* const slot = r;
        RegionBox(&slot, box);
        // The far square is covered once as well, so the right end of the box, 30 against 60,
        // tells the two apart.
        if (FillSize(&slot) == 1 && box.x1 == 30)
            ring = r;
    }
    ASSERT_NE(ring, nullptr);
    struct TCase {
        const char* Name;
        ADT::TIntBoxBounds Box;
        // Points of the ring's boundary the yielded sides must cover.
        std::set<TVertex> Points;
        bool SeesHole;
    };
    // Bounds are given as x0, x1, y0, y1. The second box, 45 to 65 by -5 to 15, surrounds the far
    // square with 5 units to spare and reaches nothing of the ring.
    const TCase cases[] = {
        {"everything", {-100, 100, -100, 100}, {{0, 0}, {30, 30}, {10, 10}, {20, 20}}, true},
        {"only near the far square", {45, 65, -5, 15}, {}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::set<TVertex> points;
        bool hole = false;
        {
            TRegionBoundaryIterator it(ring, *map.Graph, c.Box);
            TEdge* e = nullptr;
            int s = 0;
            while (it.NextEdge(e, s)) {
                const TGraphCell* cell = e->Sides[s].Cell;
                ASSERT_NE(cell, nullptr);
                // A side on the inner outline belongs to a hole cell and not to the region itself,
                // so its owner is compared instead.
                EXPECT_EQ(cell->IsHole() ? cell->OwnerRegion() : cell, ring);
                hole = hole || cell->IsHole();
                for (const TVertex& v : GeoMapperTest::PointsOf(e))
                    points.insert(v);
            }
        }
        // Only two opposite corners of each outline are listed; further points of the yielded
        // sides are allowed.
        for (const TVertex& v : c.Points)
            EXPECT_EQ(points.count(v), 1u);
        // For the far box nothing at all may be yielded, which an empty list of wanted points
        // alone would not check.
        EXPECT_EQ(points.empty(), c.Points.empty());
        EXPECT_EQ(hole, c.SeesHole);
    }
}
