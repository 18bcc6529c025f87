#include "graphics/planarmap/GMChainExport.h"

#include "GMGraphTestSupport.h"
#include "graphics/planarmap/GMChainSample.h"
#include "graphics/planarmap/GMIntersectionEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using GeoMapper::ExportChains;
using GeoMapper::TChainSample;
using GeoMapper::TGridPoint;
using GeoMapper::TIntersectionEngine;
using GeoMapperTest::PointsOf;
using GeoMapperTest::TGraphBuilder;
using GeoMapperTest::TVertex;

// Records every call; vertex stars are answered with the record's place in the list as its
// partial value, link edges are declined so that nothing is absorbed.
struct MChainExportTRecordingEngine : TIntersectionEngine {
    MChainExportTRecordingEngine() : TIntersectionEngine(0, 0) {}
    struct TCall {
        bool hasPoint;
        TVertex point;
        int records;
    };
    std::vector<TCall> Calls;
    bool ProcessChainAt(TChainSample* list, const TGridPoint* point) override {
        int n = 0;
        for (TChainSample* r = list; r; r = r->Next) {
            r->AnswerIndex = r->CurrentIndex;
            r->AnswerCount = n++;
            r->Keep = 1;
        }
        Calls.push_back({point != nullptr, point ? TVertex{point->x, point->y} : TVertex{}, n});
        return point != nullptr;
    }
};

using TExportSegment = std::pair<TVertex, TVertex>;

// Builds the polygon's edges in the given order (forwards or backwards), so that the edges' places
// in memory differ between the two while the geometry is the same.
void BuildEdges(TGraphBuilder& b, const std::vector<TExportSegment>& segments, bool backwards) {
    const size_t n = segments.size();
    for (size_t i = 0; i < n; ++i) {
        const TExportSegment& s = segments[backwards ? n - 1 - i : i];
        b.AddEdge(s.first, s.second);
    }
    b.Finish();
}

std::vector<TExportSegment> GridSegments(int n, int step) {
    std::vector<TExportSegment> out;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (i + 1 < n)
                out.push_back({{i * step, j * step}, {(i + 1) * step, j * step}});
            if (j + 1 < n)
                out.push_back({{i * step, j * step}, {i * step, (j + 1) * step}});
        }
    }
    return out;
}

std::map<TVertex, int> Degrees(const std::vector<TExportSegment>& segments) {
    std::map<TVertex, int> degree;
    for (const TExportSegment& s : segments) {
        ++degree[s.first];
        ++degree[s.second];
    }
    return degree;
}

TEST(ChainExport, EveryVertexStarOnceWithAllItsEnds) {
    const std::vector<TExportSegment> grid = GridSegments(3, 2);
    const std::map<TVertex, int> degree = Degrees(grid);
    TGraphBuilder b;
    BuildEdges(b, grid, false);
    MChainExportTRecordingEngine engine;
    ExportChains(*b.Graph.Edges, 0.0, engine);

    std::map<TVertex, int> starCalls;
    int linkCalls = 0;
    int linkRecords = 0;
    for (const auto& call : engine.Calls) {
        if (!call.hasPoint) {
            ++linkCalls;
            linkRecords += call.records;
            continue;
        }
        ++starCalls[call.point];
        ASSERT_TRUE(degree.count(call.point));
        EXPECT_EQ(call.records, degree.at(call.point));
    }
    EXPECT_EQ(starCalls.size(), degree.size());
    for (const auto& [v, calls] : starCalls)
        EXPECT_EQ(calls, 1) << v.first << "," << v.second;
    // Every segment is a two-point edge longer than twice the distance with more than two other
    // edges at its ends; each such link hands over the ends around both its vertices.
    int expectedRecords = 0;
    for (const TExportSegment& s : grid)
        expectedRecords += degree.at(s.first) - 1 + degree.at(s.second) - 1;
    EXPECT_EQ(linkCalls, int(grid.size()));
    EXPECT_EQ(linkRecords, expectedRecords);
}

TEST(ChainExport, ShortLinkEdgesGoToTheEngineEvenBetweenTwoEdgeVertices) {
    // A square of side 2: every vertex joins two edges, so the other ends add up to 2.
    const std::vector<TExportSegment> square = {
        {{0, 0}, {2, 0}}, {{2, 0}, {2, 2}}, {{0, 2}, {2, 2}}, {{0, 0}, {0, 2}}};
    struct Case {
        const char* name;
        double distance;
        int linkCalls;
    };
    const Case cases[] = {
        {"no distance", 0.0, 0},
        {"just below half the side", 0.99, 0},
        {"exactly half the side", 1.0, 4},
        {"above", 5.0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGraphBuilder b;
        BuildEdges(b, square, false);
        MChainExportTRecordingEngine engine;
        ExportChains(*b.Graph.Edges, c.distance, engine);
        int links = 0;
        int stars = 0;
        for (const auto& call : engine.Calls) {
            if (call.hasPoint) {
                ++stars;
                EXPECT_EQ(call.records, 2);
            } else {
                ++links;
                EXPECT_EQ(call.records, 2);
            }
        }
        EXPECT_EQ(links, c.linkCalls);
        EXPECT_EQ(stars, 4);
    }
}

// Partial values written by the star exports, per edge by its end points.
std::map<TExportSegment, std::pair<int32_t, int32_t>> AnswersOf(TGraphBuilder& b) {
    std::map<TExportSegment, std::pair<int32_t, int32_t>> out;
    for (GeoMapper::TEdge* e = b.Graph.Edges->FirstEdge; e; e = e->NextInList) {
        std::vector<TVertex> p = PointsOf(e);
        out[{p.front(), p.back()}] = {e->StartValue, e->EndValue};
    }
    return out;
}

TEST(ChainExport, RecordsReachTheEngineInAnOrderIndependentOfMemory) {
    const std::vector<TExportSegment> grid = GridSegments(4, 3);
    TGraphBuilder forwards;
    BuildEdges(forwards, grid, false);
    TGraphBuilder backwards;
    BuildEdges(backwards, grid, true);
    MChainExportTRecordingEngine first, second;
    ExportChains(*forwards.Graph.Edges, 0.0, first);
    ExportChains(*backwards.Graph.Edges, 0.0, second);
    // Each end's place in its vertex's list: the same whichever edge was made first.
    const auto a = AnswersOf(forwards);
    const auto b = AnswersOf(backwards);
    EXPECT_EQ(a, b);
    // And not all the same place, or the comparison would prove nothing.
    std::map<int32_t, int> places;
    for (const auto& [segment, values] : a) {
        ++places[values.first];
        ++places[values.second];
    }
    EXPECT_GE(places.size(), 3u);
}

TEST(ChainExport, BaseAnswerMarksEachExportedEndAtItsOwnSegment) {
    // One input chain (0, 0) .. (0, 10) cut into two edges that meet at (0, 4), where the
    // contour simply runs on: only the two dead ends are vertices to export.
    const ADT::TIntPoint points[] = {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}};
    const int32_t values[] = {1, 2, 3, 4, 5};
    GeoMapper::Input::TChain chain;
    chain.Init(1, nullptr, 6, points, true, values, true, nullptr, nullptr);
    GeoMapper::TGraphEdgeList list;
    GeoMapper::TEdge* upper = list.NewEdge(nullptr, &chain, 2, GeoMapper::TEdge::kOrdinary);
    GeoMapper::TEdge* lower = list.NewEdge(nullptr, &chain, 0, GeoMapper::TEdge::kOrdinary);
    lower->Last = 2;
    upper->Last = 5;
    for (GeoMapper::TEdge* e : {lower, upper})
        e->SetState(GeoMapper::TEdge::kComplete);
    lower->Sides[1].SetNext(upper, 1);
    upper->Sides[1].SetPrev(lower, 1);
    upper->Sides[0].SetNext(lower, 0);
    lower->Sides[0].SetPrev(upper, 0);
    lower->Sides[0].SetNext(lower, 1);
    lower->Sides[1].SetPrev(lower, 0);
    upper->Sides[1].SetNext(upper, 0);
    upper->Sides[0].SetPrev(upper, 1);

    struct TCounting : TIntersectionEngine {
        TCounting() : TIntersectionEngine(0, 0) {}
        int Calls = 0;
        bool ProcessChainAt(TChainSample* l, const TGridPoint* p) override {
            ++Calls;
            return TIntersectionEngine::ProcessChainAt(l, p);
        }
    } engine;
    // Where the edges meet, each continues the other; the dead ends continue nothing.
    EXPECT_TRUE(GeoMapper::HasContinuationAt(lower, 1));
    EXPECT_TRUE(GeoMapper::HasContinuationAt(upper, 0));
    EXPECT_FALSE(GeoMapper::HasContinuationAt(lower, 0));
    EXPECT_FALSE(GeoMapper::HasContinuationAt(upper, 1));

    ExportChains(list, 0.0, engine);
    EXPECT_EQ(engine.Calls, 2);
    // Lower start: its first segment, position 1; upper end: its last, position 3 of 1..4.
    EXPECT_EQ(lower->StartValueIndex, 1);
    EXPECT_EQ(lower->StartValue, 0);
    EXPECT_EQ(lower->EndValueIndex, GeoMapper::TEdge::kNoEndValue);
    EXPECT_EQ(upper->StartValueIndex, GeoMapper::TEdge::kNoStartValue);
    EXPECT_EQ(upper->EndValueIndex, 3);
    EXPECT_EQ(upper->EndValue, 0);
}

} // namespace
