#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"

#include "tests/graphics/planarmap/GMGraphTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

using namespace GeoMapper;
using namespace GeoMapperTest;

namespace {

// Edges over runs of several grid points, so that a reference can name any of their segments.
struct TRunEdges {
    std::deque<std::vector<TGridPoint>> Points;
    std::deque<Input::TChain> Chains;

    TEdge* Add(TGraph& graph, std::vector<TGridPoint> points) {
        Points.push_back(std::move(points));
        Chains.emplace_back();
        Chains.back().Init(Chains.size(), nullptr, uint16_t(Points.back().size()),
                           Points.back().data(), true, nullptr, false, nullptr, nullptr);
        TEdge* e = graph.Edges->NewEdge(nullptr, &Chains.back(), 0, 0);
        e->SetEnd(nullptr, &Points.back().back());
        return e;
    }
};

// The ring's polygon turned to start at its smallest vertex, so that rings compare as cycles.
std::vector<TVertex> Cycle(TCell* c) {
    std::vector<TVertex> p = PolygonOf(RingOf(c->Edge, c->Side));
    std::rotate(p.begin(), std::min_element(p.begin(), p.end()), p.end());
    return p;
}

std::vector<std::vector<TVertex>> InnerRegions(TGraph& g) {
    std::vector<std::vector<TVertex>> out;
    for (TCell* r : g.Regions)
        if (r != g.Outer)
            out.push_back(Cycle(r));
    std::sort(out.begin(), out.end());
    return out;
}

TVertex TailOf(const TEdgeRef& r) {
    TPointRef p;
    EXPECT_TRUE(r.Tail(p));
    return VertexOf(p);
}

// A square 0..8 whose bottom and top sides are runs through their midpoints; the bridge cuts it in
// two at x = 4. Each case names the vertical cut's ends by edge references whose tails they are.
TEST(GMGraphBridge, EndsWithoutExactPointsAreTheTailsOfTheirReferences) {
    struct TCase {
        const char* Name;
        bool BottomAtStart; // bottom's reference at the first segment of its walk, else the second
        bool SwapEnds;      // the bridge given from the top end to the bottom end
    };
    const TCase cases[] = {
        {"second segments", false, false},
        {"second segments, ends swapped", false, true},
        {"bottom at a first segment", true, false},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        TGraphBuilder b;
        TRunEdges runs;
        TGraph& g = b.Graph;
        TEdge* bottom = nullptr;
        if (tc.BottomAtStart) {
            // The bottom splits at (4, 0): the cut's end is the tail of the right piece's first
            // segment, which the bridge must reach through the left piece's end.
            runs.Add(g, {{0, 0}, {4, 0}});
            bottom = runs.Add(g, {{4, 0}, {6, 0}, {8, 0}});
        } else {
            bottom = runs.Add(g, {{0, 0}, {4, 0}, {8, 0}});
        }
        TEdge* top = runs.Add(g, {{0, 8}, {4, 8}, {8, 8}});
        b.AddEdge({0, 0}, {0, 8});
        b.AddEdge({8, 0}, {8, 8});
        b.Finish();
        ASSERT_EQ(CheckGraph(g), "");

        // The region walks the bottom forward and the top backward.
        TEdgeRef atBottom(bottom, bottom->FirstIndex() + (tc.BottomAtStart ? 0 : 1), true);
        TEdgeRef atTop(top, top->FirstIndex(), false);
        ASSERT_EQ(TailOf(atBottom), TVertex(4, 0));
        ASSERT_EQ(TailOf(atTop), TVertex(4, 8));

        TExactPoint p(4, 0, 1);
        TExactPoint q(4, 8, 1);
        TEdgeRef outP;
        TEdgeRef outQ;
        TEdge* bridge = tc.SwapEnds
                            ? g.InsertBridge(q, p, atTop, nullptr, atBottom, nullptr, outQ, outP)
                            : g.InsertBridge(p, q, atBottom, nullptr, atTop, nullptr, outP, outQ);
        ASSERT_NE(bridge, nullptr);
        EXPECT_EQ(PointsOf(bridge), (std::vector<TVertex>{{4, 0}, {4, 8}}));
        EXPECT_EQ(CheckGraph(g), "");
        std::vector<TVertex> left{{0, 0}, {4, 0}, {4, 8}, {0, 8}};
        std::vector<TVertex> right =
            tc.BottomAtStart ? std::vector<TVertex>{{4, 0}, {6, 0}, {8, 0}, {8, 8}, {4, 8}}
                             : std::vector<TVertex>{{4, 0}, {8, 0}, {8, 8}, {4, 8}};
        std::vector<std::vector<TVertex>> expected{left, right};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(InnerRegions(g), expected);
        EXPECT_EQ(int64_t(g.Regions.size()), EulerRegions(g));
    }
}

} // namespace
