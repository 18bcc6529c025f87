#include "graphics/planarmap/GMActive2List.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMHotPixel.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMSweepPosition.h"

#include "tests/graphics/planarmap/GMGraphTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace GeoMapper;
using GeoMapperTest::FakeFill;
using GeoMapperTest::PointsOf;
using GeoMapperTest::TVertex;

namespace {

// A result graph, a list writing into it, and one input edge on a chain.
struct TPieceFixture {
    Input::TChainData Chains;
    TGraph Graph;
    TSweepPosition Position;
    TActive2List List;
    std::vector<TGridPoint> Points;
    Input::TChain Chain;
    std::unique_ptr<TEdge> Input;
    int Object = 0;

    TPieceFixture(std::vector<TGridPoint> points, const TExactPoint* end = nullptr,
                  int32_t lastRunPoint = -1)
        : Graph(Chains, FakeFill(0), TGraph::TKind::Result), List(&Position, &Graph),
          Points(std::move(points)) {
        Chain.Init(1, nullptr, uint16_t(Points.size()), Points.data(), true, nullptr, false,
                   nullptr, nullptr);
        Input = std::make_unique<TEdge>(nullptr, nullptr, &Chain, 0, TEdge::kOrdinary);
        const size_t last = lastRunPoint < 0 ? Points.size() - 1 : size_t(lastRunPoint);
        Input->SetEnd(end, &Points[last]);
        Input->Windings.Add({&Object, 2}, 1);
        Input->Sides[0].SideValue = 3;
        Input->Sides[1].SideValue = 7;
    }
};

std::vector<TVertex> V(std::initializer_list<TVertex> v) {
    return v;
}

TEST(GMActive2Pieces, StartPieceBeginsAtTheChainPointOrAtTheGridVertex) {
    struct TCase {
        const char* name;
        int32_t segment;
        TGridPoint pixel;
        std::vector<TVertex> points; // the piece's points, open end at the edge's last grid point
        bool startVertex;
    };
    const TCase cases[] = {
        {"pixel at the segment's start", 2, {2, 1}, V({{2, 1}, {5, 3}, {6, 6}}), false},
        {"pixel at the segment's end", 2, {5, 3}, V({{5, 3}, {6, 6}}), false},
        {"pixel inside the segment", 2, {3, 1}, V({{3, 1}, {5, 3}, {6, 6}}), true},
        {"pixel on the first segment", 1, {1, 0}, V({{1, 0}, {2, 1}, {5, 3}, {6, 6}}), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPieceFixture f({{0, 0}, {2, 1}, {5, 3}, {6, 6}});
        TSegment2 key = TSegment2::Segment(f.Input.get(), c.segment);
        THotPixel pixel(c.pixel);
        TEdge* piece = f.List.StartPiece(&key, pixel);
        EXPECT_EQ(key.Piece, piece);
        EXPECT_EQ(piece->HasStartVertex != 0, c.startVertex);
        EXPECT_FALSE(piece->IsComplete());
        EXPECT_EQ(piece->Chain, &f.Chain);
        std::vector<TVertex> points;
        TPointRef pr;
        for (int32_t k = piece->FirstIndex(); k <= piece->RunLength(); ++k)
            if (piece->PointRefAt(k, pr))
                points.push_back(GeoMapperTest::VertexOf(pr));
        EXPECT_EQ(points, c.points);
        ASSERT_EQ(piece->Windings.Size(), 1u);
        EXPECT_EQ(piece->Windings[0].Delta, 2);
        EXPECT_EQ(piece->Sides[0].SideValue, 3);
        EXPECT_EQ(piece->Sides[1].SideValue, 7);
    }
}

TEST(GMActive2Pieces, PiecesCarryTheInputEdgesClassBits) {
    for (int32_t cls : {TEdge::kOrdinary, TEdge::kBridge}) {
        SCOPED_TRACE(cls);
        TPieceFixture f({{0, 0}, {2, 1}, {5, 3}, {6, 6}});
        f.Input->SetEdgeClass(cls);
        TSegment2 key = TSegment2::Segment(f.Input.get(), 1);
        EXPECT_EQ(f.List.StartPiece(&key, THotPixel({1, 0}))->EdgeClass(), cls);
        // A piece whose stretch runs back along the row keeps the class when it is reversed.
        TPieceFixture g({{6, 2}, {3, 2}, {2, 5}});
        g.Input->SetEdgeClass(cls);
        TSegment2 k2 = TSegment2::Segment(g.Input.get(), 1);
        g.List.StartPiece(&k2, THotPixel({6, 2}));
        bool reversed = false;
        TEdge* r = g.List.CutAtPixel(&k2, THotPixel({3, 2}), reversed);
        EXPECT_EQ(r->EdgeClass(), cls);
    }
}

TEST(GMActive2Pieces, StartPieceOfAnEdgeEndingAtACrossingRunsToTheSupportingPoint) {
    const TExactPoint end(6, 3, 1); // on (4, 2)-(8, 4)
    TPieceFixture f({{0, 0}, {4, 2}, {8, 4}}, &end, 1);
    ASSERT_EQ(f.Input->LastIndex(), 3);
    TSegment2 key = TSegment2::Segment(f.Input.get(), 2);
    THotPixel pixel({5, 2});
    TEdge* piece = f.List.StartPiece(&key, pixel);
    EXPECT_TRUE(piece->HasStartVertex != 0);
    EXPECT_EQ(piece->StartVertex.x, 5);
    EXPECT_EQ(piece->RunLength(), 1);
    EXPECT_EQ(piece->RunPoint(1), &f.Points[2]);
}

TEST(GMActive2Pieces, CutAtPixelClosesThePieceAtTheVertexOrTheChainPoint) {
    struct TCase {
        const char* name;
        TGridPoint cut;
        std::vector<TVertex> points;
        bool endVertex;
    };
    const TCase cases[] = {
        {"inside the next segment", {5, 4}, V({{3, 1}, {5, 3}, {5, 4}}), true},
        {"at the next chain point", {6, 6}, V({{3, 1}, {5, 3}, {6, 6}}), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPieceFixture f({{0, 0}, {2, 1}, {5, 3}, {6, 6}});
        TSegment2 key = TSegment2::Segment(f.Input.get(), 2);
        THotPixel start({3, 1});
        TEdge* piece = f.List.StartPiece(&key, start);
        key.Index = 3;
        THotPixel cut(c.cut);
        bool reversed = true;
        TEdge* q = f.List.CutAtPixel(&key, cut, reversed);
        EXPECT_EQ(q, piece);
        EXPECT_FALSE(reversed);
        EXPECT_EQ(key.Piece, nullptr);
        EXPECT_TRUE(q->IsComplete());
        EXPECT_EQ(q->HasEndVertex != 0, c.endVertex);
        EXPECT_EQ(PointsOf(q), c.points);
    }
}

TEST(GMActive2Pieces, EnteringFromTheRightAlongTheRowMakesAReversedPiece) {
    // The chain climbs to (5, 0) and then runs left along row 0 through the hot pixel (2, 0).
    TPieceFixture f({{4, -3}, {5, 0}, {0, 1}});
    TSegment2 key = TSegment2::Segment(f.Input.get(), 1);
    THotPixel start({4, -3});
    TEdge* q = f.List.StartPiece(&key, start);
    TGraph::TCell* cell = f.Graph.NewCell(q, 1, 1, f.Graph.Outer, nullptr);
    q->Sides[0].Cell = cell;
    q->Sides[1].Cell = cell;
    key.Index = 2;
    THotPixel pixel({2, 0});
    bool reversed = false;
    TEdge* n = f.List.CutAtPixel(&key, pixel, reversed);
    EXPECT_TRUE(reversed);
    EXPECT_NE(n, q);
    EXPECT_EQ(PointsOf(q), V({{4, -3}, {5, 0}}));
    EXPECT_TRUE(q->IsComplete());
    EXPECT_EQ(PointsOf(n), V({{2, 0}, {5, 0}}));
    EXPECT_TRUE(n->NoRun());
    EXPECT_TRUE(n->IsComplete());
    ASSERT_EQ(n->Windings.Size(), 1u);
    EXPECT_EQ(n->Windings[0].Delta, -2);
    EXPECT_EQ(n->Sides[0].SideValue, 7);
    EXPECT_EQ(n->Sides[1].SideValue, 3);
    // Q continues into N's reverse walk and N's forward walk returns along Q.
    EXPECT_EQ(q->Sides[1].Next, n);
    EXPECT_EQ(q->Sides[1].NextSide(), 0);
    EXPECT_EQ(n->Sides[1].Next, q);
    EXPECT_EQ(n->Sides[1].NextSide(), 0);
    EXPECT_EQ(n->Sides[0].Cell, cell);
    EXPECT_EQ(n->Sides[1].Cell, cell);
}

TEST(GMActive2Pieces, AReversedPieceReplacesAPieceWithoutSegments) {
    TPieceFixture f({{4, -3}, {5, 0}, {0, 1}});
    TSegment2 key = TSegment2::Segment(f.Input.get(), 2);
    THotPixel start({5, 0});
    TEdge* q = f.List.StartPiece(&key, start);
    EXPECT_FALSE(q->HasStartVertex != 0);
    // Q alone turns round at its start.
    q->Sides[0].SetNext(q, 1);
    q->Sides[1].SetPrev(q, 0);
    TGraph::TCell* cell = f.Graph.NewCell(q, 0, 1, f.Graph.Outer, nullptr);
    q->Sides[0].Cell = cell;
    q->Sides[1].Cell = cell;
    THotPixel pixel({2, 0});
    bool reversed = false;
    TEdge* n = f.List.CutAtPixel(&key, pixel, reversed);
    EXPECT_TRUE(reversed);
    EXPECT_EQ(PointsOf(n), V({{2, 0}, {5, 0}}));
    EXPECT_EQ(n->Sides[1].Next, n);
    EXPECT_EQ(n->Sides[1].NextSide(), 0);
    EXPECT_EQ(cell->Edge, n);
    size_t edges = 0;
    for (TEdge* e = f.Graph.Edges->FirstEdge; e; e = e->NextInList)
        ++edges;
    EXPECT_EQ(edges, 1u);
}

TEST(GMActive2Pieces, AChainThroughAHotVertexStaysOnePiece) {
    // The chain (0, 0)-(2, 2)-(4, 5) passes through the grid point of the hot pixel (2, 2).
    TPieceFixture f({{0, 0}, {2, 2}, {4, 5}});
    TSegment2 key = TSegment2::Segment(f.Input.get(), 1);
    THotPixel first({0, 0});
    TEdge* q = f.List.StartPiece(&key, first);
    TGraph::TCell* cell = f.Graph.NewCell(q, 1, 1, f.Graph.Outer, nullptr);
    q->Sides[0].Cell = cell;
    q->Sides[1].Cell = cell;

    // The vertex opens the pixel: the segment below enters it and ends there.
    THotPixel pixel({2, 2});
    f.List.EnterFromRight(&key, pixel, 3);
    EXPECT_TRUE(q->IsComplete());
    EXPECT_EQ(PointsOf(q), V({{0, 0}, {2, 2}}));
    EXPECT_EQ(pixel.Placeholder.Sides[1].Prev, q);
    EXPECT_EQ(pixel.Placeholder.Sides[0].Next, q);

    // The next segment leaves through the pixel's top: the pixel closes around it.
    key.Index = 2;
    f.Position.OnGrid = true;
    f.Position.X = 2;
    f.Position.Y = 3;
    f.Position.Kind = TSweepPosition::kPixelClose;
    f.Position.Side = -1;
    f.List.Add(&pixel.LeftSide);
    f.List.Add(&key);
    f.List.Add(&pixel.RightSide);
    ASSERT_EQ(f.List.RightOf(&pixel.LeftSide), &key);
    f.List.ClosePixel(pixel);

    // One piece from (0, 0) on, still open at its end; the placeholder is out of the ring.
    size_t edges = 0;
    for (TEdge* e = f.Graph.Edges->FirstEdge; e; e = e->NextInList)
        ++edges;
    EXPECT_EQ(edges, 1u);
    TEdge* piece = f.Graph.Edges->FirstEdge;
    EXPECT_EQ(key.Piece, piece);
    EXPECT_FALSE(piece->HasStartVertex != 0);
    EXPECT_EQ(piece->First, 0);
    // It took over the first piece's start, which this test never hooked into a fan.
    EXPECT_EQ(piece->Sides[0].Next, nullptr);
    EXPECT_EQ(piece->Sides[1].Prev, nullptr);
    EXPECT_EQ(piece->Sides[1].Cell, cell);
    EXPECT_NE(piece->Sides[0].Cell, nullptr);
    EXPECT_EQ(pixel.Placeholder.Sides[0].Next, nullptr);
    EXPECT_EQ(pixel.Placeholder.Sides[1].Prev, nullptr);
    EXPECT_EQ(cell->Edge, piece);
}

TEST(GMActive2Pieces, APixelNoEdgeTouchesFinishesWithoutLinks) {
    TPieceFixture f({{0, 0}, {1, 1}});
    THotPixel pixel({5, 5});
    f.List.FinishPixel(pixel);
    EXPECT_EQ(pixel.Placeholder.Sides[0].Next, nullptr);
    EXPECT_EQ(pixel.Placeholder.Sides[1].Prev, nullptr);
    EXPECT_EQ(f.Graph.Edges->FirstEdge, nullptr);
}

TEST(GMActive2Pieces, AppendingNeedsAChainContinuationWithNothingElseAtTheVertex) {
    TPieceFixture f({{0, 0}, {2, 2}, {4, 5}});
    TGraphEdgeList& edges = *f.Graph.Edges;
    TEdge* a = edges.NewEdge(nullptr, &f.Chain, 0, TEdge::kOrdinary);
    a->SetEndVertex(nullptr, &f.Points[1]);
    TEdge* b = edges.NewEdge(nullptr, &f.Chain, 1, TEdge::kOrdinary);
    b->Sides[0].SetNext(a, 0);
    b->Sides[1].SetPrev(a, 1);
    EXPECT_TRUE(TActive2List::CanAppend(a, b));
    EXPECT_FALSE(TActive2List::CanAppend(b, a));
    EXPECT_FALSE(TActive2List::CanAppend(a, a));
    // Another edge at the vertex.
    b->Sides[1].SetPrev(b, 0);
    EXPECT_FALSE(TActive2List::CanAppend(a, b));
    b->Sides[1].SetPrev(a, 1);
    // Different class bits: a bridge never continues an ordinary edge.
    b->SetEdgeClass(TEdge::kBridge);
    EXPECT_FALSE(TActive2List::CanAppend(a, b));
    a->SetEdgeClass(TEdge::kBridge);
    EXPECT_TRUE(TActive2List::CanAppend(a, b));
    // A vertex of its own at the join.
    TGridPoint v{2, 2};
    b->SetStartVertex(&v, &f.Points[1]);
    EXPECT_FALSE(TActive2List::CanAppend(a, b));
}

TEST(GMActive2Pieces, EnteringFromTheLeftEndsThePieceAtTheGridVertex) {
    // The chain (0, 0)-(6, 1) crosses the left side of the hot pixel (3, 0) inside its row.
    TPieceFixture f({{0, 0}, {6, 1}});
    TSegment2 key = TSegment2::Segment(f.Input.get(), 1);
    THotPixel first({0, 0});
    TEdge* q = f.List.StartPiece(&key, first);
    TGraph::TCell* cell = f.Graph.NewCell(q, 1, 1, f.Graph.Outer, nullptr);
    q->Sides[0].Cell = cell;
    q->Sides[1].Cell = cell;
    THotPixel pixel({3, 0});
    f.List.EnterFromLeft(&key, pixel, 3);
    EXPECT_EQ(key.Piece, nullptr);
    EXPECT_TRUE(q->IsComplete());
    EXPECT_EQ(PointsOf(q), V({{0, 0}, {3, 0}}));
    // The piece sits on the left end of the pixel's fan.
    EXPECT_EQ(pixel.Placeholder.Sides[0].Next, q);
    EXPECT_EQ(pixel.Placeholder.Sides[0].NextSide(), 0);
    EXPECT_EQ(pixel.Placeholder.Sides[1].Prev, q);
    EXPECT_EQ(pixel.Placeholder.Sides[1].PrevSide(), 1);
    // Leaving through the right side starts the next piece at the grid vertex.
    TEdge* n = f.List.StartPiece(&key, pixel);
    f.List.AttachStartRight(&key, pixel);
    EXPECT_TRUE(n->HasStartVertex != 0);
    EXPECT_EQ(n->StartVertex.x, 3);
    EXPECT_EQ(n->StartVertex.y, 0);
    f.List.FinishPixel(pixel);
    // A vertex that is not a chain point keeps both pieces.
    size_t edges = 0;
    for (TEdge* e = f.Graph.Edges->FirstEdge; e; e = e->NextInList)
        ++edges;
    EXPECT_EQ(edges, 2u);
    EXPECT_EQ(pixel.Placeholder.Sides[0].Next, nullptr);
    EXPECT_EQ(pixel.Placeholder.Sides[1].Prev, nullptr);
}

TEST(GMActive2Pieces, APixelOpeningOnPassingSegmentsCutsEveryOneBetweenItsSides) {
    // (5, -3)-(2, 3) passes the new pixel (3, 0) at x = 3.5 on its bottom line; (9, -3)-(8, 3)
    // passes right of it.
    TPieceFixture f({{5, -3}, {2, 3}});
    std::vector<TGridPoint> farPoints{{9, -3}, {8, 3}};
    Input::TChain farChain;
    farChain.Init(2, nullptr, 2, farPoints.data(), true, nullptr, false, nullptr, nullptr);
    TEdge farEdge(nullptr, nullptr, &farChain, 0, TEdge::kOrdinary);
    farEdge.SetEnd(nullptr, &farPoints[1]);

    TSegment2 key = TSegment2::Segment(f.Input.get(), 1);
    TSegment2 farKey = TSegment2::Segment(&farEdge, 1);
    THotPixel below({5, -3});
    TEdge* q = f.List.StartPiece(&key, below);
    TGraph::TCell* cell = f.Graph.NewCell(q, 1, 1, f.Graph.Outer, nullptr);
    q->Sides[0].Cell = cell;
    q->Sides[1].Cell = cell;
    TEdge* farPiece = f.List.StartPiece(&farKey, below);

    f.Position.OnGrid = true;
    f.Position.X = 3;
    f.Position.Y = 0;
    f.Position.Kind = TSweepPosition::kVertex;
    f.Position.Side = 1;
    THotPixel pixel({3, 0});
    for (TSegment2* k : {&key, &farKey, &pixel.LeftSide, &pixel.RightSide})
        f.List.Add(k);
    ASSERT_EQ(f.List.RightOf(&pixel.LeftSide), &key);
    ASSERT_EQ(f.List.RightOf(&key), &pixel.RightSide);
    f.List.EnterAllBetween(pixel, 3);
    EXPECT_EQ(key.Piece, nullptr);
    EXPECT_EQ(PointsOf(q), V({{5, -3}, {3, 0}}));
    EXPECT_EQ(pixel.Placeholder.Sides[0].Next, q);
    EXPECT_EQ(pixel.Placeholder.Sides[1].Prev, q);
    // The segment outside the pixel keeps its open piece.
    EXPECT_EQ(farKey.Piece, farPiece);
    EXPECT_FALSE(farPiece->IsComplete());
}

// Two input edges reach a hot pixel's vertex along the same last segment, one of them after a
// segment of its own: the shared stretch becomes one edge with both windings, the longer piece
// keeps its own first segment, and the shorter one is gone. Either may come first, from either
// side.
TEST(GMActive2Pieces, APieceAlongTheLastSegmentOfALongerOneMergesIntoIt) {
    struct TCase {
        const char* name;
        bool fromLeft;
        bool shortFirst;
        int64_t shortDelta;
    };
    const TCase cases[] = {
        {"from the left, long first, windings add", true, false, 2},
        {"from the left, long first, windings cancel", true, false, -2},
        {"from the left, short first, windings add", true, true, 2},
        {"from the left, short first, windings cancel", true, true, -2},
        {"from the right, long first, windings add", false, false, 2},
        {"from the right, long first, windings cancel", false, false, -2},
        {"from the right, short first, windings add", false, true, 2},
        {"from the right, short first, windings cancel", false, true, -2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both end at the vertex (4, 2) of the hot pixel; the long one comes from (0, 1) or
        // (8, 1) through (2, 1) or (6, 1), where the short one starts.
        const int32_t side = c.fromLeft ? 1 : -1;
        const TGridPoint far{4 - 4 * side, 1};
        const TGridPoint mid{4 - 2 * side, 1};
        TPieceFixture f({far, mid, {4, 2}});
        std::vector<TGridPoint> shortPoints{mid, {4, 2}};
        Input::TChain shortChain;
        shortChain.Init(2, nullptr, 2, shortPoints.data(), true, nullptr, false, nullptr, nullptr);
        TEdge shortEdge(nullptr, nullptr, &shortChain, 0, TEdge::kOrdinary);
        shortEdge.SetEnd(nullptr, &shortPoints[1]);
        shortEdge.Windings.Add({&f.Object, c.shortDelta}, 1);

        TSegment2 longKey = TSegment2::Segment(f.Input.get(), 1);
        TSegment2 shortKey = TSegment2::Segment(&shortEdge, 1);
        TEdge* longPiece = f.List.StartPiece(&longKey, THotPixel(far));
        TEdge* shortPiece = f.List.StartPiece(&shortKey, THotPixel(mid));
        for (TEdge* q : {longPiece, shortPiece}) {
            TGraph::TCell* cell = f.Graph.NewCell(q, 1, 1, f.Graph.Outer, nullptr);
            q->Sides[0].Cell = cell;
            q->Sides[1].Cell = cell;
        }
        longKey.Index = 2;
        THotPixel pixel({4, 2});
        for (TSegment2* key : c.shortFirst ? std::vector<TSegment2*>{&shortKey, &longKey}
                                           : std::vector<TSegment2*>{&longKey, &shortKey}) {
            if (c.fromLeft)
                f.List.EnterFromLeft(key, pixel, 3);
            else
                f.List.EnterFromRight(key, pixel, 3);
        }

        std::vector<TEdge*> edges;
        for (TEdge* e = f.Graph.Edges->FirstEdge; e; e = e->NextInList)
            edges.push_back(e);
        ASSERT_EQ(edges.size(), 2u);
        TEdge* first = nullptr;
        TEdge* shared = nullptr;
        for (TEdge* e : edges) {
            std::vector<TVertex> points = PointsOf(e);
            std::sort(points.begin(), points.end());
            if (points == V({{std::min(far.x, mid.x), 1}, {std::max(far.x, mid.x), 1}}))
                first = e;
            else if (points == V({{std::min(mid.x, 4), std::min(mid.y, 2)}, {4, 2}}) ||
                     points == V({{4, 2}, {mid.x, 1}}))
                shared = e;
        }
        ASSERT_NE(first, nullptr);
        ASSERT_NE(shared, nullptr);
        ASSERT_EQ(first->Windings.Size(), 1u);
        EXPECT_EQ(first->Windings[0].Delta, 2);
        if (c.shortDelta == -2) {
            EXPECT_EQ(shared->Windings.Size(), 0u);
        } else {
            ASSERT_EQ(shared->Windings.Size(), 1u);
            EXPECT_EQ(shared->Windings[0].Delta, 4);
        }
        // The shared edge alone is hooked in at the vertex, on the end of the fan it came from.
        EXPECT_EQ(pixel.Placeholder.Sides[1].Prev, shared);
        EXPECT_EQ(pixel.Placeholder.Sides[0].Next, shared);
        // And the first segment continues into it at (2, 1) or (6, 1) on both walks.
        const bool sharedForward = shared->Sides[1].Prev == first || shared->Sides[0].Next == first;
        EXPECT_TRUE(sharedForward);
        // Every link is answered from the other side, the placeholder's included.
        std::vector<TEdge*> linked = edges;
        linked.push_back(&pixel.Placeholder);
        for (TEdge* e : linked)
            for (int s = 0; s < 2; ++s) {
                const TEdgeSide& es = e->Sides[s];
                if (es.Next) {
                    EXPECT_EQ(es.Next->Sides[es.NextSide()].Prev, e);
                    EXPECT_EQ(es.Next->Sides[es.NextSide()].PrevSide(), s);
                }
                if (es.Prev) {
                    EXPECT_EQ(es.Prev->Sides[es.PrevSide()].Next, e);
                    EXPECT_EQ(es.Prev->Sides[es.PrevSide()].NextSide(), s);
                }
            }
    }
}

} // namespace

namespace {

// The graph as a reader sees it, with cells named by their place (the region set's order, then
// each region's hole list) rather than their address: edges in list order with the cells of their
// sides, then every region and hole with its record, and the cell pool's bytes in use. A side
// whose cell is in no list reads "?".
std::string DescribeCells(const TGraph& g) {
    std::map<const TGraphCell*, std::string> names;
    int region = 0;
    for (const TGraphCell* r : g.Regions) {
        names[r] = "r" + std::to_string(region);
        int hole = 0;
        for (const TGraphCell* h = r->FirstHole; h; h = h->NextHole)
            names[h] = "r" + std::to_string(region) + "h" + std::to_string(hole++);
        ++region;
    }
    std::map<const TEdge*, std::string> edges{{&g.LeftFrame, "L"}, {&g.RightFrame, "R"}};
    int index = 0;
    for (const TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList)
        edges[e] = "e" + std::to_string(index++);
    const auto name = [&](const auto& table, const auto* p) {
        if (!p)
            return std::string("-");
        auto it = table.find(p);
        return it == table.end() ? std::string("?") : it->second;
    };
    std::string out;
    for (const TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList) {
        out += name(edges, e) + ":";
        for (int s = 0; s < 2; ++s)
            out += " " + name(names, e->Sides[s].Cell) + " next " + name(edges, e->Sides[s].Next) +
                   " prev " + name(edges, e->Sides[s].Prev);
        out += " flags " + std::to_string(e->EdgeFlags) + "\n";
    }
    const auto record = [&](const TGraphCell* c) {
        return name(names, c) + " kind " + std::to_string(c->Kind) + " at " + name(edges, c->Edge) +
               "/" + std::to_string(c->Side) + " flags " + std::to_string(c->CellFlags) + " fill " +
               (c->Fill ? std::to_string(reinterpret_cast<const char*>(c->Fill) -
                                         reinterpret_cast<const char*>(FakeFill(0)))
                        : std::string("none")) +
               (g.Outer == c ? " outer" : "") + " owner " +
               (c->IsHole() ? name(names, c->OwnerRegion())
                            : (c->OwnerGraph() == &g ? std::string("graph") : "?")) +
               "\n";
    };
    for (const TGraphCell* r : g.Regions) {
        out += record(r);
        for (const TGraphCell* h = r->FirstHole; h; h = h->NextHole)
            out += "  " + record(h);
    }
    return out + "pool " + std::to_string(g.CellPool.BytesInUse()) + "\n";
}

} // namespace

// A key passing a fresh pixel alone, where the caller has checked the pixel and the key's run
// point: the pass must keep the piece, refuse, and tell the way along the row exactly as with
// every fact looked at again, in both directions the key leaves in, for keys from below and
// along the row, and for pieces that do not reach the pixel plainly (ending before it, cut
// before it, on another chain with the same points, of another class, without a region on a
// side), which the checks left to the pass must still refuse.
TEST(GMActive2Pieces, APassToldItsChecksAreDoneDecidesAsTheFullChecks) {
    enum class TPiece { Plain, EndsBefore, Closed, OtherChain, OtherClass, NoCell };
    struct TCase {
        const char* name;
        std::vector<TGridPoint> points; // through the pixel (2, 4), the second point
        bool leftward;
        TPiece piece;
        bool kept;
        bool alongRow;
    };
    const TCase cases[] = {
        {"from below, on up", {{2, 0}, {2, 4}, {3, 9}}, false, TPiece::Plain, true, false},
        {"from below, leftward", {{2, 0}, {2, 4}, {0, 6}}, true, TPiece::Plain, true, false},
        {"along the row, on up", {{0, 4}, {2, 4}, {3, 9}}, false, TPiece::Plain, true, true},
        {"along the row, leftward", {{-3, 4}, {2, 4}, {1, 7}}, true, TPiece::Plain, true, true},
        {"piece ending before the pixel",
         {{2, 0}, {2, 4}, {3, 9}},
         false,
         TPiece::EndsBefore,
         false,
         false},
        {"piece closed, leftward", {{2, 0}, {2, 4}, {0, 6}}, true, TPiece::Closed, false, false},
        {"piece on another chain",
         {{2, 0}, {2, 4}, {3, 9}},
         false,
         TPiece::OtherChain,
         false,
         false},
        {"piece on another chain, leftward",
         {{0, 4}, {2, 4}, {1, 7}},
         true,
         TPiece::OtherChain,
         false,
         false},
        {"piece of another class",
         {{2, 0}, {2, 4}, {3, 9}},
         false,
         TPiece::OtherClass,
         false,
         false},
        {"piece without a side-0 region",
         {{2, 0}, {2, 4}, {0, 6}},
         true,
         TPiece::NoCell,
         false,
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool checked : {false, true}) {
            SCOPED_TRACE(checked ? "checked" : "looked at again");
            // The same points on a chain of their own, outliving the graph.
            std::vector<TGridPoint> otherPoints = c.points;
            Input::TChain otherChain;
            otherChain.Init(1, nullptr, uint16_t(otherPoints.size()), otherPoints.data(), true,
                            nullptr, false, nullptr, nullptr);
            TPieceFixture f(c.points);
            TSegment2 key = TSegment2::Segment(f.Input.get(), 1);
            THotPixel below(c.points[0]);
            TEdge* q = f.List.StartPiece(&key, below);
            TGraph& g = f.Graph;
            q->Sides[1].Cell = g.NewCell(q, 1, 1, nullptr, nullptr);
            q->Sides[1].Cell->Fill = FakeFill(1);
            q->Sides[0].Cell = g.NewCell(q, 0, 1, nullptr, nullptr);
            q->Sides[0].Cell->Fill = FakeFill(3);
            if (c.piece == TPiece::EndsBefore)
                q->Last = 0;
            if (c.piece == TPiece::Closed)
                q->HasEndVertex = 1;
            if (c.piece == TPiece::OtherChain)
                q->Chain = &otherChain;
            if (c.piece == TPiece::OtherClass)
                q->SetEdgeClass(q->EdgeClass() + 1);
            if (c.piece == TPiece::NoCell)
                q->Sides[0].Cell = nullptr;
            auto pixel = std::make_unique<THotPixel>(TGridPoint{2, 4});
            bool alongRow = !c.alongRow;
            const bool kept = c.leftward
                                  ? f.List.PassAloneLeftward(&key, *pixel, alongRow, checked)
                                  : f.List.PassAloneFromBelow(&key, *pixel, alongRow, checked);
            EXPECT_EQ(kept, c.kept);
            if (kept)
                EXPECT_EQ(alongRow, c.alongRow);
            EXPECT_EQ(pixel->KeepsPiece, c.kept);
            EXPECT_EQ(pixel->Placeholder.Sides[0].Next == q, c.kept);
            if (kept && c.leftward)
                f.List.CloseAloneLeftward(&key, *pixel);
            else if (kept)
                EXPECT_TRUE(f.List.CloseAloneThroughTop(&key, *pixel));
        }
    }
}

// A key leaving a pixel leftward keeps its piece P; the region cell the new piece's side 0 would
// get is kept in the pixel and folded into P's side-0 cell R at the closing. Every form of R the
// folding knows, set up by hand (some the sweep does not bring about), with regions made and
// given up while the pixel is open, must leave the graph the general steps leave: the same
// records in the same places of the region set and hole lists, on the same sides, and the same
// pool use, also where the kept cell moves into the pool first (MakeLeftwardCell); nothing may
// refer to the pixel once it is gone.
TEST(GMActive2Pieces, ALeftwardClosingLeavesWhatTheGeneralStepsLeave) {
    enum class TRight { Region, RegionWithHoles, Outer, Hole, ClosedHole };
    struct TCase {
        const char* name;
        TRight right;
        bool longStretch;      // R's stretch goes on past P's side 0
        bool regionsWhileOpen; // regions made and one given up while the pixel is open
    };
    const TCase cases[] = {
        {"region alone on its stretch", TRight::Region, false, false},
        {"region alone, set changed while open", TRight::Region, false, true},
        {"region on a longer stretch", TRight::Region, true, false},
        {"region on a longer stretch, set changed while open", TRight::Region, true, true},
        {"region with holes", TRight::RegionWithHoles, false, true},
        {"region with holes on a longer stretch", TRight::RegionWithHoles, true, true},
        {"outer region alone", TRight::Outer, false, true},
        {"outer region on a longer stretch", TRight::Outer, true, false},
        {"hole alone on its stretch", TRight::Hole, false, true},
        {"hole on a longer stretch", TRight::Hole, true, true},
        {"closed hole contour", TRight::ClosedHole, true, false},
    };
    // adopted: the kept cell moves into the pool before the closing, which then takes the general
    // steps. unset: the pixel's record comes with its cell unset, filled with a pattern that no
    // read survives, as the sweep makes it (TMapBuilder::SetLeftwardCellsUnset).
    const auto run = [](const TCase& c, bool deferred, bool adopted, bool unset) {
        TActive2List::SetLeftwardCellsDeferred(deferred);
        // Up to the pixel (2, 4), then on up and to the left.
        TPieceFixture f({{2, 0}, {2, 4}, {0, 6}});
        TGraphCell source;
        source.Kind = 1;
        source.Fill = FakeFill(5);
        f.Input->Sides[0].Cell = &source;
        TSegment2 key = TSegment2::Segment(f.Input.get(), 1);
        THotPixel below({2, 0});
        TEdge* q = f.List.StartPiece(&key, below);
        TGraph& g = f.Graph;
        TGraphCell* before = g.NewCell(nullptr, 0, 1, nullptr, nullptr);
        TGraphCell* left = g.NewCell(q, 1, 1, nullptr, nullptr);
        left->Fill = FakeFill(1);
        TGraphCell* host = g.NewCell(nullptr, 0, 1, nullptr, nullptr);
        host->Fill = FakeFill(2);
        g.NewCell(nullptr, 0, 2, host, nullptr);
        TGraphCell* r = nullptr;
        switch (c.right) {
        case TRight::Region:
        case TRight::RegionWithHoles:
            r = g.NewCell(q, 0, 1, nullptr, nullptr);
            r->Fill = FakeFill(3);
            if (c.right == TRight::RegionWithHoles) {
                g.NewCell(nullptr, 0, 2, r, nullptr);
                g.NewCell(nullptr, 0, 4, r, nullptr);
            }
            break;
        case TRight::Outer:
            r = g.Outer;
            break;
        case TRight::Hole:
        case TRight::ClosedHole:
            r = g.NewCell(q, 0, 2, host, nullptr);
            if (c.right == TRight::ClosedHole)
                r->Kind = 4;
            break;
        }
        g.NewCell(nullptr, 0, 1, nullptr, nullptr);
        q->Sides[0].Cell = r;
        q->Sides[1].Cell = left;
        if (c.longStretch) {
            TEdge* x = g.Edges->NewEdge(nullptr, &f.Chain, 0, TEdge::kOrdinary);
            q->Sides[0].SetNext(x, 0);
            x->Sides[0].SetPrev(q, 0);
            x->Sides[0].Cell = r;
        }
        {
            auto pixel = unset
                             ? std::make_unique<THotPixel>(TGridPoint{2, 4}, THotPixel::kCellUnset)
                             : std::make_unique<THotPixel>(TGridPoint{2, 4});
            if (unset)
                std::memset(static_cast<void*>(&pixel->LeftwardCell), 0xA5,
                            sizeof(pixel->LeftwardCell));
            bool alongRow = false;
            EXPECT_TRUE(f.List.PassAloneLeftward(&key, *pixel, alongRow));
            if (c.regionsWhileOpen) {
                g.NewCell(nullptr, 0, 1, nullptr, nullptr);
                TGraph::DetachCell(before);
                g.FreeCell(before);
                g.NewCell(nullptr, 0, 1, nullptr, nullptr);
            }
            if (adopted)
                f.List.MakeLeftwardCell(&key, *pixel);
            f.List.CloseAloneLeftward(&key, *pixel);
        }
        TActive2List::SetLeftwardCellsDeferred(true);
        return DescribeCells(g);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string general = run(c, false, false, false);
        for (const bool unset : {false, true}) {
            EXPECT_EQ(run(c, true, false, unset), general) << unset;
            EXPECT_EQ(run(c, true, true, unset), general) << unset;
        }
        EXPECT_EQ(general.find('?'), std::string::npos) << general;
    }
}

// A key coming up from below alone in a pixel leaves through the top. Its closing set down
// directly, from the piece cut at the pixel (a pixel opened in full) and from the piece kept
// uncut (a quiet pixel), must leave what the general steps (StartPiece, AttachStartLeft,
// FinishPixel) leave: for every form of the cell R on the piece's side 0, set up by hand, the
// same records in the same places of the region set and hole lists, on the same sides.
TEST(GMActive2Pieces, AClosingThroughTheTopLeavesWhatTheGeneralStepsLeave) {
    enum class TRight { Region, RegionWithHoles, Outer, Hole };
    enum class TClose { General, DirectFromCut, DirectFromKept };
    struct TCase {
        const char* name;
        TRight right;
        bool longStretch; // R's stretch goes on past P's side 0
    };
    const TCase cases[] = {
        {"region alone on its stretch", TRight::Region, false},
        {"region on a longer stretch", TRight::Region, true},
        {"region with holes alone on its stretch", TRight::RegionWithHoles, false},
        {"region with holes on a longer stretch", TRight::RegionWithHoles, true},
        {"outer region alone", TRight::Outer, false},
        {"outer region on a longer stretch", TRight::Outer, true},
        {"hole alone on its stretch", TRight::Hole, false},
        {"hole on a longer stretch", TRight::Hole, true},
    };
    const auto run = [](const TCase& c, TClose close) {
        // Up to the pixel (2, 4), then straight on up.
        TPieceFixture f({{2, 0}, {2, 4}, {2, 9}});
        TGraphCell source;
        source.Kind = 1;
        source.Fill = FakeFill(5);
        f.Input->Sides[0].Cell = &source;
        TSegment2 key = TSegment2::Segment(f.Input.get(), 1);
        THotPixel below({2, 0});
        TEdge* q = f.List.StartPiece(&key, below);
        TGraph& g = f.Graph;
        g.NewCell(nullptr, 0, 1, nullptr, nullptr);
        TGraphCell* left = g.NewCell(q, 1, 1, nullptr, nullptr);
        left->Fill = FakeFill(1);
        TGraphCell* host = g.NewCell(nullptr, 0, 1, nullptr, nullptr);
        host->Fill = FakeFill(2);
        g.NewCell(nullptr, 0, 2, host, nullptr);
        TGraphCell* r = nullptr;
        switch (c.right) {
        case TRight::Region:
        case TRight::RegionWithHoles:
            r = g.NewCell(q, 0, 1, nullptr, nullptr);
            r->Fill = FakeFill(3);
            if (c.right == TRight::RegionWithHoles) {
                g.NewCell(nullptr, 0, 2, r, nullptr);
                g.NewCell(nullptr, 0, 4, r, nullptr);
            }
            break;
        case TRight::Outer:
            r = g.Outer;
            break;
        case TRight::Hole:
            r = g.NewCell(q, 0, 2, host, nullptr);
            break;
        }
        g.NewCell(nullptr, 0, 1, nullptr, nullptr);
        q->Sides[0].Cell = r;
        q->Sides[1].Cell = left;
        if (c.longStretch) {
            TEdge* x = g.Edges->NewEdge(nullptr, &f.Chain, 0, TEdge::kOrdinary);
            q->Sides[0].SetNext(x, 0);
            x->Sides[0].SetPrev(q, 0);
            x->Sides[0].Cell = r;
        }
        {
            auto pixel = std::make_unique<THotPixel>(TGridPoint{2, 4});
            bool alongRow = false;
            if (close == TClose::DirectFromKept)
                EXPECT_TRUE(f.List.PassAloneFromBelow(&key, *pixel, alongRow, false));
            else
                f.List.EnterFromRight(&key, *pixel, 0);
            ++key.Index;
            if (close == TClose::General) {
                f.List.StartPiece(&key, *pixel);
                f.List.AttachStartLeft(&key, *pixel);
                f.List.FinishPixel(*pixel);
            } else {
                EXPECT_TRUE(f.List.CloseAloneThroughTop(&key, *pixel));
            }
        }
        return DescribeCells(g);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string general = run(c, TClose::General);
        EXPECT_EQ(run(c, TClose::DirectFromCut), general);
        EXPECT_EQ(run(c, TClose::DirectFromKept), general);
        EXPECT_EQ(general.find('?'), std::string::npos) << general;
    }
}
