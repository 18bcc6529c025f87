#include "graphics/planarmap/GMMap.h"

#include "graphics/geometry/ADTBlockMemory.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMProgress.h"
#include "tests/graphics/planarmap/GMGraphTestSupport.h"
#include "tests/graphics/planarmap/GMMapSceneSupport.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace GeoMapper;
using GeoMapperTest::TVertex;

namespace {

using MMapTContour = std::vector<ADT::TIntPoint>;

MMapTContour MMapBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

using TInput = GeoMapperTest::TStackInput;

std::vector<TVertex> Polygon(const TGraphCell* cell) {
    return GeoMapperTest::PolygonOf(GeoMapperTest::RingOf(cell->Edge, cell->Side));
}

// Twice the area of the region: its outer ring less its holes (which run clockwise).
__int128 TwiceRegionArea(const TGraphCell* region) {
    __int128 a = GeoMapperTest::TwiceArea(Polygon(region));
    for (const TGraphCell* h = region->FirstHole; h; h = h->NextHole)
        a += GeoMapperTest::TwiceArea(Polygon(h));
    return a;
}

std::vector<const Input::TObject*> MMapVisible(const TFill* fill) {
    std::vector<const Input::TObject*> out;
    if (fill)
        for (const TFill::TElement* e : fill->Elements)
            out.push_back(e->Object);
    return out;
}

// The regions other than the outer one as (area, visible elements topmost first).
std::multiset<std::pair<int64_t, std::vector<const Input::TObject*>>> Regions(const TMap& map) {
    std::multiset<std::pair<int64_t, std::vector<const Input::TObject*>>> out;
    for (const TGraphCell* r : map.Graph->Regions)
        if (!r->IsOuter())
            out.insert({int64_t(TwiceRegionArea(r) / 2), MMapVisible(r->Fill)});
    return out;
}

std::set<TVertex> MMapVertices(const TMap& map) {
    std::set<TVertex> out;
    for (TEdge* e = map.Graph->Edges->FirstEdge; e; e = e->NextInList)
        for (const TVertex& v : GeoMapperTest::PointsOf(e))
            out.insert(v);
    return out;
}

bool IsEmpty(const TMap& map) {
    return !map.Graph && !map.FillPool && !map.ChainData && !map.ObjectData && map.VertexCount == 0;
}

// Listener, inspector and progress meter writing into one log.
struct TLog : TMapListener, TMapInspector, TProgress {
    std::vector<std::string> Calls;
    int32_t Ticks = 0;
    int32_t ThrowAtTick = -1;
    const TMap* Map = nullptr;

    void BeginSweep() override { Calls.push_back("begin sweep"); }
    void BeginVertex(int32_t n) override { Calls.push_back("vertex " + std::to_string(n)); }
    void ExactVertex(const TExactPoint* p) override { Calls.push_back(p ? "exact" : "none"); }
    void GridVertex(const ADT::TIntPoint* p) override { Calls.push_back(p ? "grid" : "none"); }
    void EndSweep() override { Calls.push_back("end sweep"); }

    void Inspect(const TInspectionView* view) override {
        Calls.push_back("inspect");
        EXPECT_NE(view->Graph, nullptr);
        EXPECT_NE(view->FillPool, nullptr);
        EXPECT_EQ(view->Map, Map);
    }

    void Begin(int32_t ticks, double share) override {
        Calls.push_back("progress " + std::to_string(ticks) + " " + std::to_string(share));
    }
    void Tick() override {
        if (Ticks == ThrowAtTick)
            throw std::runtime_error("cancelled");
        ++Ticks;
    }
    void End() override { Calls.push_back("progress end"); }
};

TInput InputOf(const std::vector<GeoMapperTest::TShape>& shapes) {
    TInput input;
    for (const GeoMapperTest::TShape& shape : shapes)
        input.Add(shape.Rule, shape.Opaque, shape.Contours);
    return input;
}

// The area a shape covers under its own rule, as Clipper resolves it.
ClipperLib::Paths ClipperResolve(const GeoMapperTest::TShape& shape) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(GeoMapperTest::ClipperPaths(shape.Contours), ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    const ClipperLib::PolyFillType rule = GeoMapperTest::ClipperRule(shape.Rule);
    clipper.Execute(ClipperLib::ctUnion, out, rule, rule);
    return out;
}

double MMapClipperArea(const ClipperLib::Paths& paths) {
    double a = 0;
    for (const ClipperLib::Path& p : paths)
        a += ClipperLib::Area(p);
    return a;
}

ClipperLib::Paths ClipperCombine(const std::vector<GeoMapperTest::TShape>& shapes,
                                 ClipperLib::ClipType type) {
    ClipperLib::Paths acc = ClipperResolve(shapes[0]);
    for (size_t i = 1; i < shapes.size(); ++i) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(acc, ClipperLib::ptSubject, true);
        clipper.AddPaths(ClipperResolve(shapes[i]), ClipperLib::ptClip, true);
        ClipperLib::Paths out;
        clipper.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        acc = out;
    }
    return acc;
}

double Perimeter(const std::vector<GeoMapperTest::TShape>& shapes) {
    double length = 0;
    for (const GeoMapperTest::TShape& s : shapes)
        for (const MMapTContour& c : s.Contours)
            for (size_t i = 0; i < c.size(); ++i) {
                const ADT::TIntPoint& a = c[i];
                const ADT::TIntPoint& b = c[(i + 1) % c.size()];
                length += std::hypot(double(b.x) - a.x, double(b.y) - a.y);
            }
    return length;
}

// A block source that grants a fixed number of blocks and then refuses.
int gBlocksLeft = 0;
int gBlocksGranted = 0;
void* LimitedBlock(std::size_t bytes) {
    if (gBlocksLeft <= 0)
        return nullptr;
    --gBlocksLeft;
    ++gBlocksGranted;
    return std::malloc(bytes);
}

} // namespace

// Two squares A (0, 0)-(10, 10) and B (5, 5)-(15, 15) under rule 11; B painted over A.
TEST(ComputeMap, OverlappingSquares) {
    for (bool opaqueB : {false, true}) {
        SCOPED_TRACE(opaqueB ? "B opaque" : "both transparent");
        TInput input;
        const Input::TObject* a = input.Add(11, false, {MMapBox(0, 0, 10, 10)});
        const Input::TObject* b = input.Add(11, opaqueB, {MMapBox(5, 5, 15, 15)});
        TMap map;
        ComputeMap(map, *input.Stack, nullptr);
        ASSERT_NE(map.Graph, nullptr);
        EXPECT_EQ(GeoMapperTest::CheckGraph(*map.Graph), "");
        std::multiset<std::pair<int64_t, std::vector<const Input::TObject*>>> expected;
        if (opaqueB)
            expected = {{75, {a}}, {100, {b}}};
        else
            expected = {{75, {a}}, {75, {b}}, {25, {b, a}}};
        EXPECT_EQ(Regions(map), expected);
        ASSERT_NE(map.Graph->Outer, nullptr);
        EXPECT_TRUE(MMapVisible(map.Graph->Outer->Fill).empty());
        // Two corners where the outlines cross; every other point joins two segments.
        EXPECT_EQ(map.VertexCount, 2);
        ReleaseMap(map);
        EXPECT_TRUE(IsEmpty(map));
        ReleaseMap(map);
    }
}

// (0, 0)-(10, 3) and (0, 3)-(10, 0) cross at (5, 1.5), which lies in the pixel of (5, 1).
TEST(ComputeMap, CrossingTrianglesMeetAtTheirPixelsGridPoint) {
    TInput input;
    input.Add(11, false, {{{0, 0}, {10, 3}, {0, 6}}});
    input.Add(11, false, {{{0, 3}, {10, 0}, {10, 6}}});
    TMap map;
    ComputeMap(map, *input.Stack, nullptr);
    EXPECT_EQ(GeoMapperTest::CheckGraph(*map.Graph), "");
    const std::set<TVertex> vertices = MMapVertices(map);
    EXPECT_EQ(vertices.count({5, 1}), 1u);
    EXPECT_EQ(vertices.count({5, 2}), 0u);
    // The two crossings, and the corners (10, 3) and (0, 3) that lie on the other outline.
    EXPECT_EQ(map.VertexCount, 4);
}

TEST(ComputeMap, EmptyStackGivesTheOuterRegionOnly) {
    TInput input;
    TMap map;
    ComputeMap(map, *input.Stack, nullptr);
    ASSERT_NE(map.Graph, nullptr);
    EXPECT_EQ(map.Graph->Edges->FirstEdge, nullptr);
    ASSERT_EQ(map.Graph->Regions.size(), 1u);
    EXPECT_EQ(*map.Graph->Regions.begin(), map.Graph->Outer);
    EXPECT_EQ(map.VertexCount, 0);
    ASSERT_NE(map.FillPool, nullptr);
    EXPECT_EQ(map.ChainData, input.Stack->ChainData);
    EXPECT_EQ(map.ObjectData, input.Stack->ObjectData);
    const std::vector<TGraphCell*> ordered = OrderedRegions(map);
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(ordered[0], map.Graph->Outer);
}

// The options that only switch the region removal on or off must all give the plain map here:
// no region of the squares is small or narrow at a width bound of 0.
TEST(ComputeMap, OptionsThatLeaveTheMapPlain) {
    TLog log;
    struct TCase {
        const char* name;
        bool null;
        TMapOptions options;
    };
    TMapOptions modeOne;
    modeOne.Mode = 1;
    TMapOptions cleared;
    cleared.Progress = &log;
    cleared.Listener = &log;
    cleared.Mode = 1;
    cleared.Distance = 3;
    cleared.Clear();
    const TCase cases[] = {{"null options", true, {}},
                           {"Mode 1, Distance 0", false, modeOne},
                           {"cleared", false, cleared}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInput input;
        const Input::TObject* a = input.Add(11, false, {MMapBox(0, 0, 10, 10)});
        const Input::TObject* b = input.Add(11, false, {MMapBox(5, 5, 15, 15)});
        TMap map;
        map.Options.Distance = 7; // stale contents are overwritten
        ComputeMap(map, *input.Stack, c.null ? nullptr : &c.options);
        EXPECT_EQ(map.Options.Mode, c.null ? 0 : c.options.Mode);
        EXPECT_EQ(map.Options.Distance, 0);
        EXPECT_EQ(map.Options.Progress, nullptr);
        EXPECT_EQ(map.Options.Listener, nullptr);
        std::multiset<std::pair<int64_t, std::vector<const Input::TObject*>>> expected{
            {75, {a}}, {75, {b}}, {25, {b, a}}};
        EXPECT_EQ(Regions(map), expected);
    }
    EXPECT_TRUE(log.Calls.empty());
}

// Slot 1 and 6 around each sweep, a vertex report per counted point, the inspector between the
// sweeps, the meter started before the first sweep and finished after the second with exactly
// its 1000 ticks.
TEST(ComputeMap, ObserversSeeTheComputationInOrder) {
    TInput input;
    input.Add(11, false, {MMapBox(0, 0, 10, 10)});
    input.Add(11, false, {MMapBox(5, 5, 15, 15)});
    TLog log;
    TMapOptions options;
    options.Listener = &log;
    options.Progress = &log;
    TMap map;
    log.Map = &map;
    ComputeMap(map, *input.Stack, &options, &log);
    // The square outlines cross at exact points (10, 5) and (5, 10).
    const std::vector<std::string> expected{"progress 1000 0.500000",
                                            "begin sweep",
                                            "vertex 1",
                                            "exact",
                                            "vertex 1",
                                            "exact",
                                            "end sweep",
                                            "inspect",
                                            "begin sweep",
                                            "end sweep",
                                            "progress end"};
    EXPECT_EQ(log.Calls, expected);
    EXPECT_EQ(log.Ticks, TProgress::kTotalTicks);
    EXPECT_EQ(map.VertexCount, 2);
}

// The stores live as long as the last of the stack and the maps made from it.
TEST(ComputeMap, StackAndMapReleaseInEitherOrder) {
    for (bool stackFirst : {true, false}) {
        SCOPED_TRACE(stackFirst ? "stack first" : "map first");
        TInput input;
        input.Add(10, false, {MMapBox(0, 0, 10, 10), MMapBox(2, 2, 4, 4)});
        input.Add(11, true, {{{3, 3}, {20, 5}, {7, 9}}});
        TMap first;
        TMap second;
        ComputeMap(first, *input.Stack, nullptr);
        ComputeMap(second, *input.Stack, nullptr);
        std::weak_ptr<Input::TChainData> chains = input.Stack->ChainData;
        std::weak_ptr<Input::TObjectData> objects = input.Stack->ObjectData;
        if (stackFirst) {
            input.Stack.reset();
            EXPECT_FALSE(chains.expired());
            // The fills still name the elements of the destroyed stack.
            EXPECT_EQ(Regions(first), Regions(second));
            ReleaseMap(first);
            EXPECT_FALSE(objects.expired());
            ReleaseMap(second);
        } else {
            ReleaseMap(first);
            ReleaseMap(second);
            EXPECT_FALSE(chains.expired());
            input.Stack.reset();
        }
        EXPECT_TRUE(chains.expired());
        EXPECT_TRUE(objects.expired());
    }
}

// A meter whose tick throws cancels the computation: the exception comes out unchanged, nothing
// leaks, the record is empty and the stack can be computed again.
TEST(ComputeMap, ThrowingProgressLeavesTheRecordEmpty) {
    for (int32_t at : {0, 400, 700, 999}) {
        SCOPED_TRACE("throw at tick " + std::to_string(at));
        TInput input;
        for (int32_t i = 0; i < 20; ++i)
            input.Add(11, false, {MMapBox(i, i, 20 + 3 * i, 10 + i)});
        TLog log;
        log.ThrowAtTick = at;
        TMapOptions options;
        options.Progress = &log;
        TMap map;
        EXPECT_THROW(ComputeMap(map, *input.Stack, &options), std::runtime_error);
        EXPECT_TRUE(IsEmpty(map));
        ReleaseMap(map);
        EXPECT_EQ(input.Stack->ChainData.use_count(), 1);
        EXPECT_EQ(input.Stack->ObjectData.use_count(), 1);

        log.ThrowAtTick = -1;
        log.Ticks = 0;
        ComputeMap(map, *input.Stack, &options);
        EXPECT_EQ(log.Ticks, TProgress::kTotalTicks);
        EXPECT_EQ(GeoMapperTest::CheckGraph(*map.Graph), "");
    }
}

// The outer region first, the others by the first two points of their boundary (y, then x); two
// computations of one input list the same regions in the same order.
TEST(ComputeMap, OrderedRegionsAreDeterministic) {
    auto describe = [](const TMap& map) {
        std::vector<std::pair<int64_t, std::vector<TVertex>>> out;
        for (const TGraphCell* r : OrderedRegions(map))
            out.push_back({int64_t(TwiceRegionArea(r)), Polygon(r)});
        return out;
    };
    auto fill = [](TInput& input) {
        // Regions that share their lowest-leftmost vertex (0, 0) and differ by the next point.
        input.Add(11, false, {{{0, 0}, {10, 0}, {10, 10}}});
        input.Add(11, false, {{{0, 0}, {10, 10}, {0, 10}}});
        input.Add(10, false, {MMapBox(20, -5, 30, 5), MMapBox(22, -3, 24, -1)});
        input.Add(11, true, {MMapBox(-5, 20, 5, 30)});
    };
    TInput one;
    TInput two;
    fill(one);
    fill(two);
    TMap a;
    TMap b;
    ComputeMap(a, *one.Stack, nullptr);
    ComputeMap(b, *two.Stack, nullptr);
    const auto da = describe(a);
    EXPECT_EQ(da, describe(b));
    const std::vector<TGraphCell*> ordered = OrderedRegions(a);
    ASSERT_EQ(ordered.size(), a.Graph->Regions.size());
    EXPECT_EQ(ordered.front(), a.Graph->Outer);
    // The rest by their boundary's first point and the point after it; one directed segment
    // bounds one region only, so no two keys are equal.
    auto key = [](const std::vector<TVertex>& p) {
        return std::make_tuple(p[0].second, p[0].first, p[1].second, p[1].first);
    };
    for (size_t i = 2; i < da.size(); ++i)
        EXPECT_LT(key(da[i - 1].second), key(da[i].second)) << "region " << i;
    EXPECT_EQ(da.size(), 6u);
}

// Random shapes with shared and repeated vertices, from a grid of a few units (where nearly every
// vertex is snapped onto another) to a wide one: the result has grid vertices only, no two result
// segments meet except at shared vertices (exact integer brute force), the rings tile the frame,
// and a point at least 2 units from every input segment (beyond the reach of snapping) lies in a
// region whose fill is the brute-force list of visible shapes there.
TEST(ComputeMap, RandomInputsGiveTheirArrangementOnTheGrid) {
    struct TRange {
        int32_t size;
        uint32_t seeds;
    };
    const TRange ranges[] = {{6, 300}, {30, 300}, {600, 60}, {3000, 60}};
    for (const TRange& range : ranges) {
        for (uint32_t seed = 1; seed <= range.seeds; ++seed) {
            SCOPED_TRACE(std::to_string(range.size) + " seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            const std::vector<GeoMapperTest::TShape> shapes =
                GeoMapperTest::RandomShapes(rng, range.size, range.size);
            TInput input = InputOf(shapes);
            TMap map;
            ComputeMap(map, *input.Stack, nullptr);
            const std::string problem = GeoMapperTest::CheckGridArrangement(*map.Graph);
            ASSERT_EQ(problem, "");
            std::uniform_int_distribution<int32_t> coord(-range.size - 4, range.size + 4);
            for (int i = 0; i < 40; ++i) {
                const TVertex q{coord(rng), coord(rng)};
                if (!GeoMapperTest::FarFromShapes(shapes, q, 2))
                    continue;
                const TGraphCell* region = GeoMapperTest::RegionHolding(*map.Graph, q);
                ASSERT_NE(region, nullptr) << q.first << ", " << q.second;
                std::vector<size_t> visible;
                for (const Input::TObject* o : MMapVisible(region->Fill))
                    visible.push_back(
                        size_t(std::find(input.Elements.begin(), input.Elements.end(), o) -
                               input.Elements.begin()));
                EXPECT_EQ(visible, GeoMapperTest::VisibleShapes(shapes, q))
                    << q.first << ", " << q.second;
            }
        }
    }
}

// The covered area (union) and the area every shape covers (intersection) against Clipper on the
// input outlines: snapping moves no boundary point by more than a pixel's diagonal.
TEST(ComputeMap, UnionAndIntersectionAreasAgreeWithClipper) {
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::vector<GeoMapperTest::TShape> shapes = GeoMapperTest::RandomShapes(rng, 400, 400);
        // Opaque shapes hide what lies below, so the fills would not tell the intersection.
        for (GeoMapperTest::TShape& s : shapes)
            s.Opaque = false;
        TInput input = InputOf(shapes);
        TMap map;
        ComputeMap(map, *input.Stack, nullptr);
        double covered = 0;
        double common = 0;
        for (const TGraphCell* r : map.Graph->Regions) {
            const size_t n = MMapVisible(r->Fill).size();
            const double area = double(TwiceRegionArea(r)) / 2;
            if (n > 0)
                covered += area;
            if (n == shapes.size())
                common += area;
        }
        const double tolerance = Perimeter(shapes) * std::sqrt(2.0);
        EXPECT_NEAR(covered, MMapClipperArea(ClipperCombine(shapes, ClipperLib::ctUnion)),
                    tolerance);
        EXPECT_NEAR(common, MMapClipperArea(ClipperCombine(shapes, ClipperLib::ctIntersection)),
                    tolerance);
    }
}

// Pools that cannot get a block end the computation with the standard out-of-memory exception,
// wherever it happens, and leave the record empty and the stack as it was.
TEST(ComputeMap, RefusedBlocksRaiseOutOfMemoryAndLeaveTheRecordEmpty) {
    auto fill = [](TInput& input) {
        for (int32_t i = 0; i < 30; ++i)
            input.Add(i % 2 ? 10 : 11, i % 3 == 0,
                      {MMapBox(3 * i, i, 40 + 3 * i, 17 + 2 * i),
                       {{i, 0}, {50, 3 * i + 1}, {2 * i, 60}}});
    };
    // The blocks a whole computation takes.
    int32_t needed = 0;
    {
        TInput input;
        fill(input);
        gBlocksLeft = 1 << 30;
        gBlocksGranted = 0;
        const ADT::TBlockSource previous = ADT::SetBlockSource(&LimitedBlock);
        TMap map;
        ComputeMap(map, *input.Stack, nullptr);
        ADT::SetBlockSource(previous);
        needed = gBlocksGranted;
    }
    ASSERT_GT(needed, 4);
    for (int32_t granted : {0, 1, needed / 4, needed / 2, needed - 1}) {
        SCOPED_TRACE("blocks granted: " + std::to_string(granted));
        TInput input;
        fill(input);
        gBlocksLeft = granted;
        const ADT::TBlockSource previous = ADT::SetBlockSource(&LimitedBlock);
        TMap map;
        EXPECT_THROW(ComputeMap(map, *input.Stack, nullptr), std::bad_alloc);
        ADT::SetBlockSource(previous);
        EXPECT_TRUE(IsEmpty(map));
        EXPECT_EQ(input.Stack->ChainData.use_count(), 1);
        ComputeMap(map, *input.Stack, nullptr);
        EXPECT_EQ(GeoMapperTest::CheckGraph(*map.Graph), "");
    }
}

namespace {

struct TFirstGraphCheck : TMapInspector {
    std::string Problem = "not inspected";
    void Inspect(const TInspectionView* view) override {
        Problem = GeoMapperTest::CheckExactArrangement(*view->Graph);
    }
};

// Computes the map of the shapes and answers what is wrong with its exact arrangement (seen
// between the sweeps) or with its snapped graph; empty when both are sound.
std::string PlaneMapProblem(const std::vector<GeoMapperTest::TShape>& shapes, int32_t mode,
                            double distance) {
    TInput input = InputOf(shapes);
    TMapOptions options;
    options.Mode = mode;
    options.Distance = distance;
    TFirstGraphCheck check;
    TMap map;
    ComputeMap(map, *input.Stack, &options, &check);
    if (!check.Problem.empty())
        return "first graph: " + check.Problem;
    if (!map.Graph)
        return "no result graph";
    return GeoMapperTest::CheckGridArrangement(*map.Graph);
}

} // namespace

// Narrow strips are cut by bridges between their two sides. A strip along a hole contour must not
// be cut by a bridge that runs through another hole of the same region: the first sweep's graph
// stays a plane arrangement and the snapped map a consistent one.
TEST(ComputeMap, StripBridgesClearEveryContourOfTheirRegion) {
    struct TCase {
        const char* name;
        std::vector<GeoMapperTest::TShape> shapes;
        double distance;
    };
    auto fan = [](ADT::TIntPoint centre,
                  const std::vector<std::pair<ADT::TIntPoint, ADT::TIntPoint>>& blades) {
        std::vector<MMapTContour> out;
        for (const auto& b : blades)
            out.push_back({centre, b.first, b.second});
        return out;
    };
    const TCase cases[] = {
        {"quadrilateral under a fan of seven blades",
         {{11, false, {{{-15, -16}, {13, -16}, {8, 15}, {10, 9}}}},
          {11, true,
           fan({11, 0}, {{{-12, 11}, {-11, 12}},
                         {{0, 3}, {-1, 4}},
                         {{-10, 10}, {-9, 10}},
                         {{-4, 0}, {-5, 1}},
                         {{-14, -8}, {-13, -7}},
                         {{-16, -16}, {-17, -16}},
                         {{-16, -16}, {-17, -15}}})}},
         1},
        {"triangle under three blades",
         {{11, false, {{{-6, -5}, {8, -4}, {6, 6}}}},
          {11, true, fan({8, 0}, {{{-1, 2}, {0, 4}}, {{0, 0}, {0, 1}}, {{-4, -2}, {0, -1}}})}},
         1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaneMapProblem(c.shapes, 0, c.distance), "");
    }
}

// Two crossing fans of thin blades leave many small regions whose narrow places mostly cannot be
// cut. Each region closes along several edges and pieces of it come back to the elimination; the
// cuts that failed once must not be tried again each time, or this small scene takes tens of
// seconds. The cuts that do happen keep both graphs plane.
TEST(ComputeMap, CrossingFansWithRegionRemovalFinishQuickly) {
    auto fan = [](ADT::TIntPoint centre, const std::vector<ADT::TIntPoint>& tips) {
        std::vector<MMapTContour> out;
        for (size_t b = 0; b < tips.size(); ++b) {
            const ADT::TIntPoint tip = tips[b];
            out.push_back({centre, tip, {tip.x + (b % 2 ? 1 : -1), tip.y + (b % 3 ? 1 : 0)}});
        }
        return out;
    };
    const std::vector<GeoMapperTest::TShape> shapes = {
        {101, false,
         fan({6, -12}, {{6, 6}, {6, -4}, {8, -5}, {-11, -4}, {-14, 15}, {-3, -3}, {-14, -1},
                        {4, 2}, {-12, -10}, {-7, -7}, {8, 2}})},
        {11, true,
         fan({-4, -13}, {{-5, 15}, {-5, 6}, {6, 0}, {6, 6}, {6, 6}, {-16, -15}, {-13, -10},
                         {6, 0}, {0, 11}, {10, 6}, {0, -16}, {-16, -16}, {-16, -16},
                         {-16, -16}, {-16, -16}, {-16, -16}, {-16, -16}, {-16, -16},
                         {-16, -16}, {-16, -16}, {-16, -16}})},
    };
    EXPECT_EQ(PlaneMapProblem(shapes, 0, 1), "");
}

// A bridge whose strips cut nothing is taken out again, and the two regions it had split merge
// into one record, which need not be the one the passage search holds. The search goes on with
// the region its ring belongs to afterwards: on the record given way it would read a freed cell,
// miss the holes handed over and bridge through one of them. Two fans, one of many blades that
// share a tip.
TEST(ComputeMap, FailedCutsGoOnWithTheRegionThatKeepsTheRing) {
    auto fan = [](ADT::TIntPoint centre, const std::vector<ADT::TIntPoint>& tips) {
        std::vector<MMapTContour> out;
        for (size_t b = 0; b < tips.size(); ++b) {
            const ADT::TIntPoint tip = tips[b];
            out.push_back({centre, tip, {tip.x + (b % 2 ? 1 : -1), tip.y + (b % 3 ? 1 : 0)}});
        }
        return out;
    };
    std::vector<ADT::TIntPoint> tips = {{-5, 15}, {-5, 6}, {6, 0}, {6, 1}};
    tips.resize(21, {-16, -16});
    const std::vector<GeoMapperTest::TShape> shapes = {
        {101, false,
         fan({6, -12}, {{6, 6}, {-4, 6}, {8, -5}, {-11, -4}, {-14, 15}, {-3, -3}, {-14, -1},
                        {3, 2}, {-12, -10}, {-15, -7}, {8, 2}})},
        {11, true, fan({-4, -13}, tips)},
    };
    EXPECT_EQ(PlaneMapProblem(shapes, 0, 1), "");
}

// Random shapes with the removal of small and narrow regions switched on: every cut it makes keeps
// the exact arrangement plane, and the snapped map is a consistent arrangement on the grid.
TEST(ComputeMap, RandomInputsWithRegionRemovalStayPlane) {
    struct TRange {
        int32_t size;
        int32_t mode;
        double distance;
        uint32_t seeds;
    };
    const TRange ranges[] = {
        {8, 0, 1, 150}, {8, 1, 1, 150}, {20, 0, 3, 150}, {20, 1, 3, 150}, {200, 0, 3, 40}};
    for (const TRange& range : ranges) {
        for (uint32_t seed = 1; seed <= range.seeds; ++seed) {
            SCOPED_TRACE("size " + std::to_string(range.size) + " mode " +
                         std::to_string(range.mode) + " distance " +
                         std::to_string(range.distance) + " seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            const std::vector<GeoMapperTest::TShape> shapes =
                GeoMapperTest::RandomShapes(rng, range.size, range.size);
            ASSERT_EQ(PlaneMapProblem(shapes, range.mode, range.distance), "");
        }
    }
}

namespace {

using TRationalNumber = boost::multiprecision::cpp_rational;

TRationalNumber Ratio(const TBigInt& n, const TBigInt& d) {
    return TRationalNumber(boost::multiprecision::cpp_int(n), boost::multiprecision::cpp_int(d));
}

// The ring's vertices as exact rationals, in ring order.
std::vector<std::pair<TRationalNumber, TRationalNumber>> ExactPolygon(TEdge* e, int s) {
    std::vector<std::pair<TRationalNumber, TRationalNumber>> out;
    for (const GeoMapperTest::TSideRef& r : GeoMapperTest::RingOf(e, s)) {
        std::vector<std::pair<TRationalNumber, TRationalNumber>> points;
        for (int32_t k = r.Edge->FirstIndex(); k <= r.Edge->LastIndex(); ++k) {
            TPointRef p;
            if (!r.Edge->PointRefAt(k, p))
                continue;
            if (p.IsGrid())
                points.emplace_back(TRationalNumber(p.Grid().x), TRationalNumber(p.Grid().y));
            else
                points.emplace_back(Ratio(p.Exact().X, p.Exact().W),
                                    Ratio(p.Exact().Y, p.Exact().W));
        }
        if (r.Side == 0)
            std::reverse(points.begin(), points.end());
        if (!points.empty())
            out.insert(out.end(), points.begin(), points.end() - 1);
    }
    return out;
}

// Crossing parity of the ray from q towards smaller x, in exact arithmetic.
bool ExactlyInside(const std::vector<std::pair<TRationalNumber, TRationalNumber>>& poly,
                   const std::pair<TRationalNumber, TRationalNumber>& q) {
    bool inside = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const auto& a = poly[i];
        const auto& b = poly[(i + 1) % poly.size()];
        if ((a.second > q.second) == (b.second > q.second))
            continue;
        const TRationalNumber x =
            a.first + (q.second - a.second) * (b.first - a.first) / (b.second - a.second);
        if (x < q.first)
            inside = !inside;
    }
    return inside;
}

// Between the sweeps: a plane arrangement, and every hole of a region inside the region's ring.
struct THoleOwnerCheck : TMapInspector {
    std::string Problem = "not inspected";
    void Inspect(const TInspectionView* view) override {
        Problem = GeoMapperTest::CheckExactArrangement(*view->Graph);
        for (TGraphCell* r : view->Graph->Regions) {
            if (r == view->Graph->Outer || !r->Edge || !Problem.empty())
                continue;
            const auto outer = ExactPolygon(r->Edge, r->Side);
            for (TGraphCell* h = r->FirstHole; h && Problem.empty(); h = h->NextHole)
                if (h->Edge && !ExactlyInside(outer, ExactPolygon(h->Edge, h->Side).front()))
                    Problem = "hole outside its region";
        }
    }
};

} // namespace

// A cut that splits a region hands each of its holes to the part that encloses it. The holes'
// vertices between the sweeps are exact points: tested at their grid neighbours they can land on
// the wrong side of the new ring, and a hole left with a region that does not enclose it is later
// bridged to that region from outside. Two fans whose narrow passages are cut again and again.
TEST(ComputeMap, CutsHandEveryHoleToTheRegionThatEnclosesIt) {
    const std::vector<GeoMapperTest::TShape> shapes = {
        {10,
         true,
         {{{6, -12}, {6, 13}, {5, 13}},
          {{6, -12}, {0, -5}, {-1, -4}},
          {{6, -12}, {-11, -4}, {-10, -4}},
          {{6, -12}, {-14, 15}, {-15, 16}},
          {{6, -12}, {-3, -3}, {-2, -2}},
          {{6, -12}, {-14, -1}, {-15, -1}},
          {{6, -12}, {4, 2}, {5, 3}},
          {{6, -12}, {-12, -10}, {-13, -9}},
          {{6, -12}, {-7, -7}, {-6, -7}}}},
        {10,
         true,
         {{{-4, -13}, {-5, 15}, {-6, 15}},
          {{-4, -13}, {-5, -7}, {-4, -6}},
          {{-4, -13}, {6, 0}, {7, 1}},
          {{-4, -13}, {0, 15}, {-1, 16}},
          {{-4, -13}, {15, 6}, {16, 6}}}},
    };
    TInput input = InputOf(shapes);
    TMapOptions options;
    options.Distance = 1;
    THoleOwnerCheck check;
    TMap map;
    ComputeMap(map, *input.Stack, &options, &check);
    EXPECT_EQ(check.Problem, "");
    ASSERT_NE(map.Graph, nullptr);
    EXPECT_EQ(GeoMapperTest::CheckGraph(*map.Graph), "");
    EXPECT_EQ(GeoMapperTest::CheckGridArrangement(*map.Graph), "");
    ReleaseMap(map);
}
