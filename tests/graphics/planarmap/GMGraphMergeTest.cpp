/*
 * Exercises TGraph::MergeCoincidentEdges on small triangle graphs, then pool exhaustion and
 * RingTurnsClockwise. A typical merge case passes a side and the side it runs into at (0, 0), then
 * compares the result (1 merged, 0 refused), the edge and region counts and CheckGraph.
 */
#include "tests/graphics/planarmap/GMGraphTestSupport.h"

#include "graphics/geometry/ADTBlockMemory.h"

#include <gtest/gtest.h>

#include <new>

using namespace GeoMapperTest;

namespace {

// Compares the whole point list in index order, so points must be given as AddEdge stores them,
// lower y first, then smaller x: {4, 0}, {0, 0} finds nothing. Passing the first hit as other
// yields its coincident twin.
TEdge* Find(TGraph& g, const std::vector<TVertex>& points, TEdge* other = nullptr) {
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList)
        if (e != other && PointsOf(e) == points)
            return e;
    return nullptr;
}

size_t EdgeTotal(TGraph& g) {
    return AllEdges(g).size();
}

// The triangle (0,0), (4,0), (2,4) whose bottom is there twice.
struct TDoubledBottom {
    TGraphBuilder b;
    TEdge* first;
    TEdge* second;
    explicit TDoubledBottom(GeoMapper::TFill* fill) {
        b.AddEdge({0, 0}, {4, 0});
        b.AddEdge({0, 0}, {4, 0});
        b.AddEdge({4, 0}, {2, 4});
        b.AddEdge({0, 0}, {2, 4});
        // The bottoms enclose a ring of zero area, which Finish makes a hole contour, not a
        // region. The graph therefore has two regions, the outer one and the triangle.
        b.Finish(fill);
        first = Find(b.Graph, {{0, 0}, {4, 0}});
        second = Find(b.Graph, {{0, 0}, {4, 0}}, first);
        // Name them so that the first's side runs into the second's at (0, 0).
        if (first->Sides[0].Next != second)
            std::swap(first, second);
    }
};

TEST(GMGraphMerge, CoincidentEdgesBecomeOneWithBothWindings) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        TDoubledBottom t(FakeFill(1));
        ASSERT_EQ(t.first->Sides[0].Next, t.second);
        int key = 0;
        t.first->Windings.Add({&key, 2}, 1);
        t.second->Windings.Add({&key, 3}, 1);
        size_t edges = EdgeTotal(t.b.Graph);
        size_t regions = t.b.Graph.Regions.size();
        TEdge* a = t.first;
        // Side 0 runs from an edge's last point to its first, so it arrives at (0, 0) and
        // continues along side 1 of the second bottom.
        int as = 0;
        TEdge* b = t.second;
        int bs = t.first->Sides[0].NextSide();
        TGraph::TMergeResults results;
        EXPECT_EQ(t.b.Graph.MergeCoincidentEdges(mode, a, as, b, bs, &results), 1);
        EXPECT_EQ(EdgeTotal(t.b.Graph), edges - 1);
        TEdge* merged = Find(t.b.Graph, {{0, 0}, {4, 0}});
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(results.Edge[1], merged);
        ASSERT_EQ(merged->Windings.Size(), 1u);
        EXPECT_EQ(merged->Windings[0].Delta, 5); // both run the same way: their changes add up
        EXPECT_EQ(t.b.Graph.Regions.size(), regions);
        EXPECT_EQ(CheckGraph(t.b.Graph), "");
    }
}

TEST(GMGraphMerge, MergedEdgeBetweenEqualFillsIsRemoved) {
    TDoubledBottom t(FakeFill(0)); // the triangle has the outer region's fill
    size_t regions = t.b.Graph.Regions.size();
    TEdge* a = t.first;
    int as = 0;
    // With b null, the call has only a and its side from which to find the twin.
    TEdge* b = nullptr;
    int bs = 0;
    EXPECT_EQ(t.b.Graph.MergeCoincidentEdges(2, a, as, b, bs, nullptr), 1);
    EXPECT_EQ(Find(t.b.Graph, {{0, 0}, {4, 0}}), nullptr);
    // Without a bottom the triangle opens into the outer region, so 2 regions become 1.
    EXPECT_EQ(t.b.Graph.Regions.size(), regions - 1);
    EXPECT_EQ(CheckGraph(t.b.Graph), "");
}

TEST(GMGraphMerge, EdgesInDifferentDirectionsStayApart) {
    for (int mode : {1, 2}) {
        TDoubledBottom t(FakeFill(1));
        TEdge* slope = Find(t.b.Graph, {{0, 0}, {2, 4}});
        // Around (0, 0) the slope's reverse side runs into one of the bottoms.
        TEdge* a = slope;
        int as = 0;
        TEdge* b = nullptr;
        int bs = 0;
        TGraph::TMergeResults results;
        EXPECT_EQ(t.b.Graph.MergeCoincidentEdges(mode, a, as, b, bs, &results), 0);
        EXPECT_EQ(results.Edge[0], slope);
        EXPECT_EQ(results.Side[0], 1);
        EXPECT_EQ(results.Edge[3], b);
        EXPECT_EQ(results.Side[3], 1 - bs);
        EXPECT_EQ(CheckGraph(t.b.Graph), "");
    }
    TDoubledBottom t(FakeFill(1));
    TEdge* a = t.first;
    int as = 0;
    TEdge* b = t.first; // the same edge
    int bs = 1;
    EXPECT_EQ(t.b.Graph.MergeCoincidentEdges(2, a, as, b, bs, nullptr), 0);
    a = t.first;
    b = t.second;
    // This is the side that the first bottom's side 0 runs into, so mode 3 gets a linked
    // coincident pair.
    bs = 1;
    EXPECT_EQ(t.b.Graph.MergeCoincidentEdges(3, a, as, b, bs, nullptr), 1);
}

TEST(GMGraphMerge, CollinearMergeShortensTheLongerEdge) {
    TGraphBuilder tb;
    tb.AddEdge({0, 0}, {4, 0});
    tb.AddEdge({0, 0}, {2, 0});
    tb.AddEdge({4, 0}, {2, 3});
    tb.AddEdge({0, 0}, {2, 3});
    tb.Finish();
    TGraph& g = tb.Graph;
    TEdge* longer = Find(g, {{0, 0}, {4, 0}});
    TEdge* shorter = Find(g, {{0, 0}, {2, 0}});
    // Which edge runs into the other at (0, 0) depends on their addresses, the tie-break in
    // SortCounterClockwise, so the order is read from the links.
    TEdge* a = longer->Sides[0].Next == shorter ? longer : shorter;
    TEdge* b = a == longer ? shorter : longer;
    int as = 0;
    int bs = a->Sides[0].NextSide();
    ASSERT_EQ(a->Sides[0].Next, b);
    EXPECT_EQ(g.MergeCoincidentEdges(2, a, as, b, bs, nullptr), 0); // next points differ
    // Reuses the arguments of the refused call, which must leave the pair still mergeable.
    EXPECT_EQ(g.MergeCoincidentEdges(1, a, as, b, bs, nullptr), 1);
    EXPECT_NE(Find(g, {{0, 0}, {2, 0}}), nullptr);
    EXPECT_EQ(PointsOf(longer), (std::vector<TVertex>{{2, 0}, {4, 0}}));
    // The longer edge is cut back, not removed: 4 edges plus 2 frame edges, as before.
    EXPECT_EQ(EdgeTotal(g), 6u);
    EXPECT_EQ(CheckGraph(g), "");
}

void* Refuse(std::size_t) {
    return nullptr;
}

TEST(GMGraphMerge, PoolsThatCannotGrowThrow) {
    TGraphBuilder b;
    ADT::TBlockSource previous = ADT::SetBlockSource(Refuse);
    EXPECT_THROW(b.Graph.Edges->NewEdge(nullptr, nullptr, 1, 0), std::bad_alloc);
    // The cell pool still has room in its first block; use it up.
    std::vector<TCell*> cells;
    EXPECT_THROW(for (int i = 0; i < 300; ++i)
                     cells.push_back(b.Graph.NewCell(nullptr, 0, -1, b.Graph.Outer, nullptr)),
                 std::bad_alloc);
    // The source outlasts this test, so it must be put back. The checks above use EXPECT because a
    // failing ASSERT would return early and leave Refuse installed.
    ADT::SetBlockSource(previous);
    EXPECT_EQ(cells.size(), 255u); // the outer region holds the first item
}

TEST(GMGraphMerge, RingTurnOfIncompleteEdgesIsFalse) {
    TGraphBuilder b;
    TExactPoint p(0, 0, 1);
    TEdge* open = b.Graph.Edges->NewEdge(&p, nullptr, 1, 0);
    // Side 0 leads to side 1, whose Next stays null, so the ring never closes.
    open->Sides[0].SetNext(open, 1);
    open->Sides[1].SetPrev(open, 0);
    EXPECT_FALSE(TGraph::RingTurnsClockwise(open, 0));
    // A complete clockwise ring answers true, its counter-clockwise side false.
    TGraphBuilder sq;
    sq.BuildGrid(2, 2);
    TEdge* bottom = Find(sq.Graph, {{0, 0}, {2, 0}});
    // Side 1 runs from (0, 0) to (2, 0) with the square on its left, hence counter-clockwise; side
    // 0 belongs to the contour around the outside.
    EXPECT_FALSE(TGraph::RingTurnsClockwise(bottom, 1));
    EXPECT_TRUE(TGraph::RingTurnsClockwise(bottom, 0));
}

} // namespace
