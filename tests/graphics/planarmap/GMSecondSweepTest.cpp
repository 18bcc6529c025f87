#include "graphics/planarmap/GMMapBuilder.h"

#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "tests/graphics/planarmap/GMGraphTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

using namespace GeoMapper;
using namespace GeoMapper::Input;
using GeoMapperTest::Orient;
using GeoMapperTest::PointsOf;
using GeoMapperTest::TVertex;

namespace {

using TContour = std::vector<ADT::TIntPoint>;

struct TInput {
    std::shared_ptr<TChainData> Chains = std::make_shared<TChainData>();
    std::shared_ptr<TObjectData> Objects = std::make_shared<TObjectData>();
    std::vector<std::unique_ptr<TSimpleElementAttribute>> Attributes;
    std::vector<const TObject*> Elements;

    void Add(int32_t rule, bool opaque, const std::vector<TContour>& contours) {
        TPath* path = Objects->NewPath(Chains.get());
        path->FillRule = rule;
        for (const TContour& c : contours) {
            path->MoveTo(c[0]);
            for (size_t i = 1; i < c.size(); ++i)
                path->LineTo(c[i]);
        }
        Attributes.push_back(std::make_unique<TSimpleElementAttribute>(opaque));
        Elements.push_back(Objects->Root()->AddElement(path, Attributes.back().get()));
    }
};

struct TRun {
    std::unique_ptr<TMapBuilder> Builder;
    TGraph* Result = nullptr;
};

TRun RunBothPhases(TInput& input, const TMapOptions* options = nullptr) {
    TRun run;
    run.Builder = std::make_unique<TMapBuilder>(options, input.Chains, input.Objects,
                                                std::make_unique<TMultiFillPoolFactory>());
    run.Builder->RunFirstPhase();
    run.Builder->RunSecondPhase();
    run.Result = run.Builder->Result.get();
    return run;
}

// Twice the signed area of the ring of the cell, walked along next links.
__int128 TwiceRingArea(const TGraphCell* cell) {
    std::vector<GeoMapperTest::TSideRef> ring = GeoMapperTest::RingOf(cell->Edge, cell->Side);
    return GeoMapperTest::TwiceArea(GeoMapperTest::PolygonOf(ring));
}

// Twice the area of each region (its outer ring less its holes) with the region's visible
// elements, topmost first.
struct TRegionArea {
    __int128 TwiceArea;
    std::vector<const TObject*> Visible;
};

std::vector<TRegionArea> RegionAreas(const TGraph& graph) {
    std::vector<TRegionArea> out;
    for (const TGraphCell* r : graph.Regions) {
        TRegionArea a{TwiceRingArea(r), {}};
        for (const TGraphCell* h = r->FirstHole; h; h = h->NextHole)
            a.TwiceArea += TwiceRingArea(h);
        if (r->Fill)
            for (const TFill::TElement* e : r->Fill->Elements)
                a.Visible.push_back(e->Object);
        out.push_back(a);
    }
    return out;
}

std::string CheckResult(TGraph& g) {
    return GeoMapperTest::CheckGridArrangement(g);
}

TContour Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::set<TVertex> ResultVertices(TGraph& g) {
    std::set<TVertex> out;
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList)
        for (const TVertex& v : PointsOf(e))
            out.insert(v);
    return out;
}

} // namespace

TEST(SecondSweep, EmptyStackGivesTheOuterRegionOnly) {
    TInput input;
    TRun run = RunBothPhases(input);
    ASSERT_NE(run.Result, nullptr);
    EXPECT_EQ(run.Result->Edges->FirstEdge, nullptr);
    ASSERT_EQ(run.Result->Regions.size(), 1u);
    EXPECT_EQ(*run.Result->Regions.begin(), run.Result->Outer);
    EXPECT_EQ(run.Result->Outer->Fill, run.Builder->OuterFill);
    EXPECT_EQ(run.Builder->Graph1, nullptr);
    EXPECT_EQ(run.Builder->SnapQueue, nullptr);
    EXPECT_EQ(run.Builder->Active2List, nullptr);
}

TEST(SecondSweep, OverlappingSquaresKeepTheirAreas) {
    struct TCase {
        const char* name;
        bool opaqueB;
        // Areas of the regions other than the outer one, with the number of visible elements.
        std::multiset<std::pair<int64_t, size_t>> regions;
    };
    const TCase cases[] = {
        {"both transparent", false, {{75, 1}, {75, 1}, {25, 2}}},
        {"B opaque", true, {{75, 1}, {100, 1}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInput input;
        input.Add(11, false, {Box(0, 0, 10, 10)});
        input.Add(11, c.opaqueB, {Box(5, 5, 15, 15)});
        TRun run = RunBothPhases(input);
        EXPECT_EQ(CheckResult(*run.Result), "");
        std::multiset<std::pair<int64_t, size_t>> regions;
        for (const TRegionArea& a : RegionAreas(*run.Result))
            if (!a.Visible.empty())
                regions.insert({int64_t(a.TwiceArea / 2), a.Visible.size()});
        EXPECT_EQ(regions, c.regions);
    }
}

TEST(SecondSweep, CrossingsMoveToTheirPixelsGridPoint) {
    TInput input;
    // (0, 0)-(10, 3) crosses (0, 3)-(10, 0) at (5, 1.5); the upper edges cross at (5, 4.5).
    input.Add(11, false, {{{0, 0}, {10, 3}, {0, 6}}});
    input.Add(11, false, {{{0, 3}, {10, 0}, {10, 6}}});
    TRun run = RunBothPhases(input);
    EXPECT_EQ(CheckResult(*run.Result), "");
    const std::set<TVertex> vertices = ResultVertices(*run.Result);
    EXPECT_EQ(vertices.count({5, 1}), 1u);
    EXPECT_EQ(vertices.count({5, 2}), 0u);
    EXPECT_EQ(vertices.count({5, 4}), 1u);
    EXPECT_EQ(vertices.count({5, 5}), 0u);
}

// Snapping makes pieces coincide with input segments or with each other, often with windings that
// cancel; the rings at the hot pixel must stay whole while such pieces merge.
TEST(SecondSweep, CoincidentSnappedPiecesKeepTheRingsWhole) {
    struct TCase {
        const char* name;
        std::vector<std::vector<TContour>> shapes;
    };
    const TCase cases[] = {
        // (5, -4)-(-6, 0) snaps through (-4, -1) onto the input segment (-4, -1)-(5, -4).
        {"snapped piece runs back over an input segment", {{{{2, 0}, {-4, -1}, {5, -4}, {-6, 0}}}}},
        {"two contours of one path share snapped stretches",
         {{{{-1, -5}, {6, -4}, {4, 4}, {3, 6}},
           {{-5, 3}, {0, 5}, {5, 5}, {4, -5}, {4, -6}, {-3, -4}}}}},
        {"each contour of that path alone", {{{{-1, -5}, {6, -4}, {4, 4}, {3, 6}}}}},
        {"the second contour alone", {{{{-5, 3}, {0, 5}, {5, 5}, {4, -5}, {4, -6}, {-3, -4}}}}},
        // The closed two-point contour runs over the triangle's lower edges in both directions.
        {"a two-point contour doubles back over snapped edges",
         {{{{3, -3}, {-3, -5}, {4, -2}}}, {{{3, -6}, {0, 1}}}}},
        {"repeated vertices in two contours",
         {{{{6, -6}, {6, -6}, {6, -5}}, {{-1, -4}, {-1, -4}, {2, -1}}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInput input;
        for (const std::vector<TContour>& shape : c.shapes)
            input.Add(11, false, shape);
        TRun run = RunBothPhases(input);
        EXPECT_EQ(CheckResult(*run.Result), "");
    }
}

// Cancelled pieces removed after the sweep leave pieces that end at pixel vertices; they stay
// separate edges with their vertices.
TEST(SecondSweep, RemovingCancelledPiecesKeepsPixelVertices) {
    TInput input;
    input.Add(10, true, {{{-1, -6}, {5, -6}, {-3, -2}}, {{-3, -5}, {6, -6}, {1, 6}}});
    TRun run = RunBothPhases(input);
    EXPECT_EQ(CheckResult(*run.Result), "");
}

// Random paths with shared and repeated vertices on a small grid (many snapping coincidences) and
// on a wider one. The sizes are small and fixed, so every run's work is bounded.
TEST(SecondSweep, RandomInputsGiveAGridArrangement) {
    struct TRange {
        int32_t x;
        int32_t y;
        uint32_t seeds;
    };
    const TRange ranges[] = {{6, 6, 1000}, {30, 30, 500}, {600, 600, 100}, {3000, 3000, 100}};
    // A sweep that stops advancing must fail the suite, not stall it: the watchdog ends the
    // process naming the case once the whole table has had ample time.
    std::atomic<bool> done{false};
    std::atomic<uint32_t> current{0};
    std::thread watchdog([&]() {
        for (int i = 0; i < 3000 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            std::fprintf(stderr, "random snapping case %u did not finish\n", current.load());
            std::_Exit(1);
        }
    });
    for (const TRange& range : ranges) {
        for (uint32_t seed = 1; seed <= range.seeds; ++seed) {
            SCOPED_TRACE(std::to_string(range.x) + " seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            TInput input;
            for (const GeoMapperTest::TShape& shape :
                 GeoMapperTest::RandomShapes(rng, range.x, range.y))
                input.Add(shape.Rule, shape.Opaque, shape.Contours);
            current = range.x * 100000u + seed;
            TRun run = RunBothPhases(input);
            const std::string problem = CheckResult(*run.Result);
            EXPECT_EQ(problem, "");
            if (!problem.empty())
                break;
        }
    }
    done = true;
    watchdog.join();
}
