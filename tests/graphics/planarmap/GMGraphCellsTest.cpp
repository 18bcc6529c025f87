#include "tests/graphics/planarmap/GMGraphTestSupport.h"

#include <gtest/gtest.h>

using namespace GeoMapperTest;
using GeoMapper::TEdgeRef;
using GeoMapper::TExactPoint;

namespace {

constexpr int32_t M = 536870911;

TEdge* Loose(TGraph& g, TVertex a, TVertex b) {
    if (a.second > b.second || (a.second == b.second && a.first > b.first))
        std::swap(a, b);
    TExactPoint p = ExactOf(a);
    TExactPoint q = ExactOf(b);
    TEdge* e = g.Edges->NewEdge(&p, nullptr, 1, TEdge::kOrdinary);
    e->SetEnd(&q, nullptr);
    return e;
}

TEST(GMGraphCells, FreshGraphHasTheOpenOuterRegion) {
    GeoMapper::Input::TChainData chains;
    TGraph g(chains, FakeFill(0), TGraph::TKind::FirstSweep);
    ASSERT_EQ(g.Regions.size(), 1u);
    TCell* outer = g.Outer;
    EXPECT_TRUE(outer->IsOuter());
    EXPECT_EQ(outer->Kind, 1);
    EXPECT_EQ(outer->Fill, FakeFill(0));
    EXPECT_EQ(g.LeftFrame.Sides[0].Cell, outer);
    EXPECT_EQ(g.RightFrame.Sides[1].Cell, outer);
    EXPECT_EQ(g.LeftFrame.Sides[0].Next, &g.RightFrame);
    EXPECT_EQ(g.LeftFrame.Sides[0].NextSide(), 1);
    EXPECT_EQ(g.RightFrame.Sides[1].Next, nullptr); // open at the top
    EXPECT_EQ(PointsOf(&g.LeftFrame), (std::vector<TVertex>{{-M, -M}, {-M, M}, {M, M}}));
    EXPECT_EQ(PointsOf(&g.RightFrame), (std::vector<TVertex>{{-M, -M}, {M, -M}, {M, M}}));
    EXPECT_EQ(g.LeftFrameSegment, 1);
    EXPECT_EQ(g.RightFrameSegment, 2);
    ASSERT_NE(g.SweepPoint, nullptr);
    const auto* p = static_cast<const GeoMapper::TGridPoint*>(g.SweepPoint->Point);
    EXPECT_EQ(p->x, M);
    EXPECT_EQ(p->y, -M);
    EXPECT_EQ(g.SweepPoint->Side, 1);
    EXPECT_EQ(g.CellPool.Capacity(), 256u);
    EXPECT_GE(g.Regions.bucket_count(), 8u);
    EXPECT_EQ(g.Regions.max_load_factor(), 1.0f);
    EXPECT_EQ(g.Edges->EdgePool.Capacity(), 0u);
    g.Edges->DestroyEdge(Loose(g, {0, 0}, {1, 1}));
    EXPECT_EQ(g.Edges->EdgePool.Capacity(), 512u);
    g.CloseFrame();
    EXPECT_EQ(outer->Kind, 3);
    EXPECT_EQ(g.RightFrame.Sides[1].Next, &g.LeftFrame);
    EXPECT_EQ(CheckGraph(g, false), "");

    TGraph result(chains, FakeFill(0), TGraph::TKind::Result);
    EXPECT_EQ(result.SweepPoint, nullptr);
}

TEST(GMGraphCells, LinkSidesMakesClosesAndMergesCells) {
    TGraphBuilder b;
    TGraph& g = b.Graph;
    // A lone segment: its first link makes a hole contour of the outer region, the second closes
    // it.
    TEdge* e = Loose(g, {0, 0}, {2, 0});
    TCell* h = TGraph::LinkSides(e, 0, e, 1, g, -1, g.Outer);
    EXPECT_EQ(h->Kind, 2);
    EXPECT_EQ(h->Owner, g.Outer);
    TCell before = *h;
    EXPECT_EQ(TGraph::LinkSides(e, 1, e, 0, g, -1, nullptr), h);
    EXPECT_EQ(h->Kind, 4);
    EXPECT_EQ(h->Edge, before.Edge); // the closing link moves no reference
    EXPECT_EQ(CheckGraph(g), "");

    // A triangle linked side by side with region requests closes as a region.
    TEdge* a = Loose(g, {10, 0}, {14, 0});
    TEdge* c = Loose(g, {14, 0}, {12, 3});
    TEdge* d = Loose(g, {10, 0}, {12, 3});
    TCell* r = TGraph::LinkSides(a, 1, c, 1, g, 1, g.Outer);
    EXPECT_EQ(r->Kind, 1);
    EXPECT_EQ(r->Owner, &g);
    EXPECT_EQ(TGraph::LinkSides(c, 1, d, 0, g, 1, nullptr), r);
    EXPECT_EQ(TGraph::LinkSides(d, 0, a, 1, g, 1, nullptr), r);
    EXPECT_EQ(r->Kind, 3);
    EXPECT_TRUE(g.Regions.count(r));
}

// An open region path and an open hole path, then a link from the region's path to the hole's.
struct TTwoPaths {
    TGraphBuilder b;
    TCell* region;
    TCell* hole;
    TEdge* r1;
    TEdge* h1;
    TTwoPaths() {
        TGraph& g = b.Graph;
        r1 = Loose(g, {0, 0}, {4, 0});
        TEdge* r2 = Loose(g, {4, 0}, {4, 4});
        region = TGraph::LinkSides(r1, 1, r2, 1, g, 1, g.Outer);
        h1 = Loose(g, {1, 1}, {2, 1});
        TEdge* h2 = Loose(g, {2, 1}, {2, 2});
        hole = TGraph::LinkSides(h1, 1, h2, 1, g, -1, g.Outer);
    }
};

TEST(GMGraphCells, RegionMeetsHoleContour) {
    {
        TTwoPaths t;
        size_t regions = t.b.Graph.Regions.size();
        // Region request: the region stays, the hole contour goes.
        TEdge* r2 = t.r1->Sides[1].Next;
        EXPECT_EQ(TGraph::LinkSides(r2, 1, t.h1, 1, t.b.Graph, 1, nullptr), t.region);
        EXPECT_EQ(t.b.Graph.Regions.size(), regions);
        EXPECT_EQ(t.h1->Sides[1].Cell, t.region);
        EXPECT_EQ(t.b.Graph.Outer->FirstHole, nullptr);
        EXPECT_EQ(CheckGraph(t.b.Graph, false), "");
    }
    {
        TTwoPaths t;
        size_t regions = t.b.Graph.Regions.size();
        // Hole request: the region becomes a hole contour of the other contour's region.
        TEdge* r2 = t.r1->Sides[1].Next;
        EXPECT_EQ(TGraph::LinkSides(r2, 1, t.h1, 1, t.b.Graph, -1, nullptr), t.region);
        EXPECT_EQ(t.b.Graph.Regions.size(), regions - 1);
        EXPECT_EQ(t.region->Kind, 2);
        EXPECT_EQ(t.region->Owner, t.b.Graph.Outer);
        EXPECT_EQ(t.b.Graph.Outer->FirstHole, t.region);
        EXPECT_EQ(CheckGraph(t.b.Graph, false), "");
    }
}

// An open path of `length` loose edges in row y, linked side 1 to side 1 into one new cell of the
// given kind (1 region, -1 hole contour of `around`).
struct TOpenPath {
    TEdge* First = nullptr;
    TEdge* Last = nullptr;
    TCell* Cell = nullptr;
};

TOpenPath OpenPath(TGraph& g, int length, int kind, TCell* around, int32_t y) {
    TOpenPath p;
    TEdge* previous = nullptr;
    for (int i = 0; i < length; ++i) {
        TEdge* e = Loose(g, {4 * i, y}, {4 * i + 3, y});
        if (previous) {
            TCell* c = TGraph::LinkSides(previous, 1, e, 1, g, kind,
                                         previous == p.First ? around : nullptr);
            if (!p.Cell)
                p.Cell = c;
        } else {
            p.First = e;
        }
        previous = e;
    }
    p.Last = previous;
    return p;
}

size_t HoleCount(const TCell* region) {
    size_t n = 0;
    for (const TCell* h = region->FirstHole; h; h = h->NextHole)
        ++n;
    return n;
}

// Joining two open paths gives one cell whose meaning does not depend on which path is longer:
// the first path's cell survives as far as anyone can see (its reference side, its fill where it
// is a region, its place among the outer region's holes), whichever stretch gets relabelled.
TEST(GMGraphCells, JoiningPathsOfEitherLengthKeepsTheCellsMeaning) {
    enum TRole { kRegion, kHole, kOuter };
    struct TCase {
        const char* Name;
        TRole First;
        TRole Second;
        int Kind;
        bool ResultIsRegion;
        int ResultFill; // FakeFill index; -1 for a hole contour
        int RegionDelta;
        int OuterHoleDelta;
        bool FirstHolesStay;
        bool SecondHolesStay;
    };
    const TCase cases[] = {
        {"hole meets region", kHole, kRegion, 1, true, 2, 0, -1, false, true},
        {"region meets region", kRegion, kRegion, 1, true, 1, -1, 0, true, true},
        {"region meets hole", kRegion, kHole, 1, true, 1, 0, -1, true, false},
        {"hole meets hole", kHole, kHole, -1, false, -1, 0, -1, false, false},
        {"outer region meets region", kOuter, kRegion, 1, true, 0, -1, 0, true, true},
    };
    for (const TCase& c : cases) {
        for (const auto& [firstLength, secondLength] :
             std::vector<std::pair<int, int>>{{2, 9}, {9, 2}}) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(firstLength) + "/" +
                         std::to_string(secondLength));
            GeoMapper::Input::TChainData chains;
            TGraph g(chains, FakeFill(0), TGraph::TKind::FirstSweep);
            // Another hole of the outer region keeps its hole list from being trivial.
            OpenPath(g, 2, -1, g.Outer, 100);
            auto make = [&](TRole role, int length, int y, int fill) {
                TOpenPath p;
                if (role == kOuter) {
                    p.First = &g.LeftFrame;
                    p.Last = &g.RightFrame;
                    p.Cell = g.Outer;
                } else {
                    p = OpenPath(g, length, role == kRegion ? 1 : -1, g.Outer, y);
                    if (role == kRegion)
                        p.Cell->Fill = FakeFill(fill);
                }
                // Regions carry a hole of their own, which must end up in the joined region.
                TCell* hole = nullptr;
                if (role != kHole)
                    hole = OpenPath(g, 2, -1, p.Cell, y + 50).Cell;
                return std::make_pair(p, hole);
            };
            auto [first, firstHole] = make(c.First, firstLength, 0, 1);
            auto [second, secondHole] = make(c.Second, secondLength, 10, 2);
            TEdge* firstRefEdge = first.Cell->Edge;
            const int firstRefSide = first.Cell->Side;
            const size_t regions = g.Regions.size();
            const size_t outerHoles = HoleCount(g.Outer);

            TCell* joined = TGraph::LinkSides(first.Last, 1, second.First, 1, g, c.Kind, nullptr);

            ASSERT_NE(joined, nullptr);
            EXPECT_EQ(joined->IsRegion(), c.ResultIsRegion);
            if (c.ResultIsRegion) {
                EXPECT_EQ(joined->Fill, FakeFill(c.ResultFill));
                EXPECT_EQ(joined->Owner, &g);
                EXPECT_TRUE(g.Regions.count(joined));
            } else {
                EXPECT_EQ(joined->Owner, g.Outer);
            }
            EXPECT_EQ(joined->Edge, firstRefEdge);
            EXPECT_EQ(joined->Side, firstRefSide);
            EXPECT_EQ(int(g.Regions.size()) - int(regions), c.RegionDelta);
            if (c.First == kOuter) {
                EXPECT_EQ(g.Outer, joined);
                EXPECT_TRUE(joined->IsOuter());
            } else {
                EXPECT_EQ(int(HoleCount(g.Outer)) - int(outerHoles), c.OuterHoleDelta);
            }
            if (firstHole && c.FirstHolesStay) {
                EXPECT_EQ(firstHole->Owner, joined);
            }
            if (secondHole && c.SecondHolesStay) {
                EXPECT_EQ(secondHole->Owner, joined);
            }
            // Every side from the first path's start to the second path's end carries the cell.
            size_t carried = 0;
            for (const TSideRef& r : RingOf(first.First, c.First == kOuter ? 0 : 1)) {
                EXPECT_EQ(r.Edge->Sides[r.Side].Cell, joined);
                ++carried;
            }
            const size_t expected =
                (c.First == kOuter ? 2 : size_t(firstLength)) + size_t(secondLength);
            EXPECT_EQ(carried, expected);
            EXPECT_EQ(CheckGraph(g, false), "");
        }
    }
}

// A hanging edge added inside the square's region, linked the way the sweeps link sides.
TEdge* Hang(TGraphBuilder& b, TVertex u, TVertex v) {
    TVertex d{v.first - u.first, v.second - u.second};
    TSideRef a = b.ArrivingBefore(u, d);
    TEdge* f = a.Edge->Sides[a.Side].Next;
    int fs = a.Edge->Sides[a.Side].NextSide();
    TEdge* e = b.AddEdge(u, v);
    int t = PointsOf(e).front() == u ? 1 : 0;
    TGraph::LinkSides(a.Edge, a.Side, e, t, b.Graph, 1, nullptr);
    TGraph::LinkSides(e, 1 - t, f, fs, b.Graph, 1, nullptr);
    TGraph::LinkSides(e, t, e, 1 - t, b.Graph, 1, nullptr);
    return e;
}

TEST(GMGraphCells, RemovingHangingAndLoneEdges) {
    TGraphBuilder b;
    b.BuildGrid(2, 4);
    TEdge* e = Hang(b, {0, 0}, {2, 1});
    ASSERT_EQ(CheckGraph(b.Graph), "");
    TCell* square = e->Sides[0].Cell;
    square->Edge = e;
    square->Side = 1;
    TGraph::TRemovedLinks links;
    TGraph::RemoveEdge(e, b.Graph, &links);
    b.Graph.Edges->DestroyEdge(e);
    EXPECT_EQ(CheckGraph(b.Graph), "");
    EXPECT_NE(square->Edge, e);
    EXPECT_EQ(RingOf(square->Edge, square->Side).size(), 4u);
    EXPECT_EQ(b.Graph.Regions.size(), 2u);

    TGraphBuilder lone;
    TEdge* only = lone.AddEdge({0, 0}, {3, 1});
    lone.Finish();
    int64_t bytes = lone.Graph.CellPool.BytesInUse();
    ASSERT_NE(lone.Graph.Outer->FirstHole, nullptr);
    TGraph::RemoveEdge(only, lone.Graph);
    EXPECT_EQ(lone.Graph.Outer->FirstHole, nullptr);
    EXPECT_LT(lone.Graph.CellPool.BytesInUse(), bytes);
    EXPECT_EQ(only->Sides[0].Cell, nullptr);
    EXPECT_EQ(only->Sides[1].Next, nullptr);
    lone.Graph.Edges->DestroyEdge(only);
    EXPECT_EQ(CheckGraph(lone.Graph), "");
}

// A square frame (0,0)-(8,8) with a square (2,2)-(6,6) inside, joined by the edge (0,0)-(2,2).
void Annulus(TGraphBuilder& b, bool withJoint) {
    for (auto [a, c] : std::vector<std::pair<TVertex, TVertex>>{{{0, 0}, {8, 0}},
                                                                {{8, 0}, {8, 8}},
                                                                {{0, 8}, {8, 8}},
                                                                {{0, 0}, {0, 8}},
                                                                {{2, 2}, {6, 2}},
                                                                {{6, 2}, {6, 6}},
                                                                {{2, 6}, {6, 6}},
                                                                {{2, 2}, {2, 6}}})
        b.AddEdge(a, c);
    if (withJoint)
        b.AddEdge({0, 0}, {2, 2});
    b.Finish();
}

TEST(GMGraphCells, RemovingABridgeMakesAHole) {
    TGraphBuilder b;
    Annulus(b, true);
    ASSERT_EQ(CheckGraph(b.Graph), "");
    TEdge* joint = b.Graph.Edges->FirstEdge; // the newest edge
    TCell* ring = joint->Sides[0].Cell;
    ASSERT_EQ(ring, joint->Sides[1].Cell);
    EXPECT_EQ(ring->FirstHole, nullptr);
    TGraph::RemoveEdge(joint, b.Graph);
    b.Graph.Edges->DestroyEdge(joint);
    EXPECT_EQ(CheckGraph(b.Graph), "");
    ASSERT_NE(ring->FirstHole, nullptr);
    EXPECT_EQ(ring->FirstHole->Kind, 4);
    std::vector<TVertex> outer = PolygonOf(RingOf(ring->Edge, ring->Side));
    EXPECT_EQ(TwiceArea(outer), 2 * 64);
}

// The frame and the inner square of Annulus with each side cut into pieces: whichever ring is
// the shorter, removing the joint keeps the frame as the region's ring and makes the inner square
// its hole.
TEST(GMGraphCells, RemovingABridgeMakesAHoleWhicheverRingIsShorter) {
    const auto square = [](TGraphBuilder& b, int32_t lo, int32_t hi, int32_t pieces) {
        const int32_t step = (hi - lo) / pieces;
        for (int32_t i = 0; i < pieces; ++i) {
            const int32_t u = lo + i * step, v = u + step;
            b.AddEdge({u, lo}, {v, lo});
            b.AddEdge({u, hi}, {v, hi});
            b.AddEdge({lo, u}, {lo, v});
            b.AddEdge({hi, u}, {hi, v});
        }
    };
    const struct { int32_t framePieces, innerPieces; } cases[] = {{1, 4}, {4, 1}, {8, 2}, {2, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.framePieces) + " frame pieces, " +
                     std::to_string(c.innerPieces) + " inner pieces");
        TGraphBuilder b;
        square(b, 0, 8, c.framePieces);
        square(b, 2, 6, c.innerPieces);
        b.AddEdge({0, 0}, {2, 2});
        b.Finish();
        ASSERT_EQ(CheckGraph(b.Graph), "");
        TEdge* joint = b.Graph.Edges->FirstEdge; // the newest edge
        TCell* region = joint->Sides[0].Cell;
        ASSERT_EQ(region, joint->Sides[1].Cell);
        TGraph::RemoveEdge(joint, b.Graph);
        b.Graph.Edges->DestroyEdge(joint);
        EXPECT_EQ(CheckGraph(b.Graph), "");
        EXPECT_EQ(region->Kind, 3);
        const std::vector<TSideRef> outer = RingOf(region->Edge, region->Side);
        EXPECT_EQ(outer.size(), size_t(4 * c.framePieces));
        EXPECT_EQ(TwiceArea(PolygonOf(outer)), 2 * 64);
        for (const TSideRef& side : outer)
            EXPECT_EQ(side.Edge->Sides[side.Side].Cell, region);
        TCell* hole = region->FirstHole;
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->NextHole, nullptr);
        EXPECT_EQ(hole->Kind, 4);
        EXPECT_EQ(hole->OwnerRegion(), region);
        const std::vector<TSideRef> inner = RingOf(hole->Edge, hole->Side);
        EXPECT_EQ(inner.size(), size_t(4 * c.innerPieces));
        EXPECT_EQ(TwiceArea(PolygonOf(inner)), -2 * 16);
        for (const TSideRef& side : inner)
            EXPECT_EQ(side.Edge->Sides[side.Side].Cell, hole);
    }
}

// Two squares outside every region, each side cut into pieces, joined by a bridge, and a third
// square apart: the outer region's hole contours are the joined squares' outside ring and the
// third's. Removing the bridge where any record may stay, or where the shorter region gives way,
// cuts the joined ring in two at the cost of the shorter ring, and leaves the same holes in the
// same order, each ring on the same side, as walking both rings whole, wherever on the joined
// ring its cell's reference lies (on the bridge itself included).
TEST(GMGraphCells, CuttingAHoleRingAtTheShorterRingLeavesTheSameHoles) {
    const auto square = [](TGraphBuilder& b, int32_t x, int32_t y, int32_t size, int32_t pieces) {
        const int32_t step = size / pieces;
        for (int32_t i = 0; i < pieces; ++i) {
            const int32_t u = i * step, v = u + step;
            b.AddEdge({x + u, y}, {x + v, y});
            b.AddEdge({x + u, y + size}, {x + v, y + size});
            b.AddEdge({x, y + u}, {x, y + v});
            b.AddEdge({x + size, y + u}, {x + size, y + v});
        }
    };
    // The holes in list order: kind, and the ring's polygon from the cell's own side.
    using THoles = std::vector<std::pair<int, std::vector<TVertex>>>;
    // start: the place on the joined ring, from the bridge's side 0, of its cell's reference.
    const auto cut = [&](int32_t leftPieces, int32_t rightPieces, bool shortSplits,
                         bool anyRecordStays, size_t start) {
        TGraphBuilder b;
        square(b, 40, 40, 8, 1);
        square(b, 0, 0, 8, leftPieces);
        square(b, 16, 0, 8, rightPieces);
        b.AddEdge({8, 0}, {16, 0});
        b.Finish();
        TEdge* bridge = b.Graph.Edges->FirstEdge; // the newest edge
        TCell* ring = bridge->Sides[0].Cell;
        EXPECT_EQ(ring, bridge->Sides[1].Cell);
        EXPECT_EQ(ring->Kind, 4);
        const std::vector<TSideRef> joined = RingOf(bridge, 0);
        EXPECT_EQ(joined.size(), size_t(4 * (leftPieces + rightPieces) + 2));
        ring->Edge = joined[start % joined.size()].Edge;
        ring->Side = uint8_t(joined[start % joined.size()].Side);
        TGraph::SetShortHoleSplits(shortSplits);
        TGraph::RemoveEdge(bridge, b.Graph, nullptr, anyRecordStays, !anyRecordStays);
        TGraph::SetShortHoleSplits(true);
        b.Graph.Edges->DestroyEdge(bridge);
        EXPECT_EQ(CheckGraph(b.Graph), "");
        THoles holes;
        for (TCell* h = b.Graph.Outer->FirstHole; h; h = h->NextHole) {
            const std::vector<TSideRef> sides = RingOf(h->Edge, h->Side);
            for (const TSideRef& side : sides)
                EXPECT_EQ(side.Edge->Sides[side.Side].Cell, h);
            holes.emplace_back(h->Kind, PolygonOf(sides));
        }
        return holes;
    };
    const struct { int32_t left, right; } cases[] = {{1, 4}, {4, 1}, {2, 2}, {1, 8}, {8, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " left pieces, " + std::to_string(c.right) +
                     " right pieces");
        for (const bool anyRecordStays : {true, false}) {
            SCOPED_TRACE(anyRecordStays ? "any record stays" : "the shorter region gives way");
            for (size_t start = 0; start < size_t(4 * (c.left + c.right) + 2); ++start) {
                SCOPED_TRACE("reference at side " + std::to_string(start));
                const THoles whole = cut(c.left, c.right, false, anyRecordStays, start);
                ASSERT_EQ(whole.size(), 3u);
                EXPECT_EQ(cut(c.left, c.right, true, anyRecordStays, start), whole);
            }
        }
    }
}

TEST(GMGraphCells, RefillWithTheNeighboursFillLeavesOneRegion) {
    TGraphBuilder b;
    for (int i = 0; i < 3; ++i) {
        b.AddEdge({2 * i, 0}, {2 * i + 2, 0});
        b.AddEdge({2 * i, 2}, {2 * i + 2, 2});
    }
    for (int i = 0; i <= 3; ++i)
        b.AddEdge({2 * i, 0}, {2 * i, 2});
    b.Finish(FakeFill(1));
    ASSERT_EQ(b.Graph.Regions.size(), 4u);
    TCell* middle = nullptr;
    for (TCell* r : b.Graph.Regions) {
        std::vector<TVertex> p = PolygonOf(RingOf(r->Edge, r->Side));
        if (std::find(p.begin(), p.end(), TVertex{3, 0}) == p.end() &&
            std::find(p.begin(), p.end(), TVertex{2, 0}) != p.end() &&
            std::find(p.begin(), p.end(), TVertex{4, 2}) != p.end() && r != b.Graph.Outer)
            middle = r;
    }
    ASSERT_NE(middle, nullptr);
    middle->Fill = FakeFill(2);
    std::vector<TEdge*> removed;
    EXPECT_TRUE(b.Graph.Refill(middle, FakeFill(1), 2.5, &removed));
    EXPECT_EQ(removed.size(), 2u);
    for (TEdge* e : removed)
        b.Graph.Edges->DestroyEdge(e);
    EXPECT_EQ(b.Graph.Regions.size(), 2u);
    EXPECT_EQ(CheckGraph(b.Graph), "");
    // The merged region's boundary was visited: its side values carry ceil(2.5).
    int visited = 0;
    for (TEdge* e = b.Graph.Edges->FirstEdge; e; e = e->NextInList)
        for (int s = 0; s < 2; ++s)
            if (e->Sides[s].SideValue == 3)
                ++visited;
    EXPECT_EQ(visited, 2);
    EXPECT_FALSE(b.Graph.Refill(b.Graph.Outer, FakeFill(0), -1.0, nullptr));
}

TEST(GMGraphCells, RefillMovesTheRemovedEdgesWindingsOntoTheRing) {
    TGraphBuilder b;
    for (auto [p, q] : std::vector<std::pair<TVertex, TVertex>>{{{0, 0}, {2, 0}},
                                                                {{2, 0}, {4, 0}},
                                                                {{0, 2}, {2, 2}},
                                                                {{2, 2}, {4, 2}},
                                                                {{0, 0}, {0, 2}},
                                                                {{2, 0}, {2, 2}},
                                                                {{4, 0}, {4, 2}}})
        b.AddEdge(p, q);
    b.Finish(FakeFill(1));
    auto edge = [&](TVertex p, TVertex q) {
        for (TEdge* e = b.Graph.Edges->FirstEdge; e; e = e->NextInList)
            if (PointsOf(e) == std::vector<TVertex>{p, q})
                return e;
        return static_cast<TEdge*>(nullptr);
    };
    TEdge* shared = edge({2, 0}, {2, 2});
    TCell* right = shared->Sides[0].Cell; // east of the upward edge
    right->Fill = FakeFill(2);
    int key = 0;
    shared->Windings.Add({&key, 3}, 1);
    ASSERT_TRUE(b.Graph.Refill(right, FakeFill(1), -1.0, nullptr));
    // The right square's ring passed the removed edge on side 0: the bottom and the right edge
    // (passed on side 1) take +3, the top (passed on side 0) takes -3.
    struct Case {
        TVertex p, q;
        int64_t delta;
    } cases[] = {
        {{2, 0}, {4, 0}, 3}, {{4, 0}, {4, 2}, 3}, {{2, 2}, {4, 2}, -3}, {{0, 0}, {2, 0}, 0}};
    for (const Case& c : cases) {
        TEdge* e = edge(c.p, c.q);
        ASSERT_NE(e, nullptr);
        int64_t delta = e->Windings.Size() ? e->Windings[0].Delta : 0;
        EXPECT_EQ(delta, c.delta) << c.p.first << "," << c.p.second;
        EXPECT_EQ(e->Sides[0].SideValue + e->Sides[1].SideValue, 0); // d < 0 leaves them
    }
    EXPECT_EQ(edge({2, 0}, {2, 2}), nullptr);
    EXPECT_EQ(CheckGraph(b.Graph), "");
}

TEST(GMGraphCells, RefillWindingsOnlyBetweenGiveTheGeneralRefill) {
    // A grid of 4 x 4 squares whose sides are one edge or two, with random fills and random
    // windings on every edge: refilling any square, with its own fill or a neighbour's, takes
    // out the same edges in the same order and leaves the same windings and side values on every
    // edge with the windings passed on only where some side lies between two removed edges as
    // when they are made for every removed edge. The squares' neighbours of one fill give
    // removed edges that follow each other at once and ones with sides between them.
    constexpr int kCells = 4;
    static int keys[6];
    struct TOutcome {
        bool Changed = false;
        std::vector<std::vector<TVertex>> Removed;
        std::map<std::vector<TVertex>, std::vector<std::pair<int, int64_t>>> Windings;
        std::map<std::vector<TVertex>, std::pair<uint16_t, uint16_t>> Values;
        size_t Regions = 0;
        std::string Check;
        // Kept edges whose windings the refill changed.
        int Moved = 0;
    };
    const auto windingsOf = [](const TEdge* e) {
        std::vector<std::pair<int, int64_t>> w;
        for (uint32_t k = 0; k < e->Windings.Size(); ++k)
            w.emplace_back(int(static_cast<const int*>(e->Windings[k].Key) - keys),
                           e->Windings[k].Delta);
        return w;
    };
    const auto run = [&](uint32_t seed, int cell, double d, bool onlyBetween) {
        std::mt19937 rng(seed);
        TGraphBuilder b;
        // Each side of a square one edge or two.
        for (int line = 0; line <= kCells; ++line)
            for (int i = 0; i < 2 * kCells; i += 2)
                for (const bool across : {false, true}) {
                    const auto at = [&](int along) {
                        return across ? TVertex{2 * line, along} : TVertex{along, 2 * line};
                    };
                    if (rng() % 2) {
                        b.AddEdge(at(i), at(i + 2));
                    } else {
                        b.AddEdge(at(i), at(i + 1));
                        b.AddEdge(at(i + 1), at(i + 2));
                    }
                }
        b.Finish(FakeFill(1));
        for (TEdge* e = b.Graph.Edges->FirstEdge; e; e = e->NextInList)
            for (uint32_t k = rng() % 3; k > 0; --k)
                e->Windings.Add({&keys[rng() % 6], int64_t(rng() % 7) - 3}, 1);
        TCell* target = nullptr;
        for (TCell* r : b.Graph.Regions) {
            if (r == b.Graph.Outer)
                continue;
            const std::vector<TVertex> poly = PolygonOf(RingOf(r->Edge, r->Side));
            const TVertex low = *std::min_element(poly.begin(), poly.end());
            const int index = (low.second / 2) * kCells + low.first / 2;
            r->Fill = FakeFill(1 + int(rng() % 3));
            if (index == cell)
                target = r;
        }
        EXPECT_NE(target, nullptr);
        TOutcome out;
        if (!target)
            return out;
        std::map<std::vector<TVertex>, std::vector<std::pair<int, int64_t>>> before;
        for (TEdge* e = b.Graph.Edges->FirstEdge; e; e = e->NextInList)
            before[PointsOf(e)] = windingsOf(e);
        GeoMapper::TFill* fill = FakeFill(int(rng() % 4));
        TGraph::SetRefillWindingsOnlyBetween(onlyBetween);
        std::vector<TEdge*> removed;
        out.Changed = b.Graph.Refill(target, fill, d, &removed);
        TGraph::SetRefillWindingsOnlyBetween(true);
        for (TEdge* e : removed) {
            out.Removed.push_back(PointsOf(e));
            b.Graph.Edges->DestroyEdge(e);
        }
        for (TEdge* e = b.Graph.Edges->FirstEdge; e; e = e->NextInList) {
            const std::vector<TVertex> points = PointsOf(e);
            out.Windings[points] = windingsOf(e);
            out.Values[points] = {e->Sides[0].SideValue, e->Sides[1].SideValue};
            if (before[points] != out.Windings[points])
                ++out.Moved;
        }
        out.Regions = b.Graph.Regions.size();
        out.Check = CheckGraph(b.Graph);
        return out;
    };
    int moved = 0, changed = 0;
    for (uint32_t seed = 0; seed < 12; ++seed)
        for (int cell = 0; cell < kCells * kCells; ++cell)
            for (const double d : {-1.0, 0.0, 2.5}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", square " + std::to_string(cell) +
                             ", d " + std::to_string(d));
                const TOutcome general = run(seed, cell, d, false);
                const TOutcome between = run(seed, cell, d, true);
                ASSERT_EQ(general.Check, "");
                EXPECT_EQ(between.Check, "");
                EXPECT_EQ(between.Changed, general.Changed);
                EXPECT_EQ(between.Removed, general.Removed);
                EXPECT_EQ(between.Windings, general.Windings);
                EXPECT_EQ(between.Values, general.Values);
                EXPECT_EQ(between.Regions, general.Regions);
                moved += general.Moved > 0;
                changed += general.Changed;
            }
    // Both kinds of refill were met: windings passed on to kept sides, and edges removed.
    EXPECT_GT(moved, 20);
    EXPECT_GT(changed, 100);
}

TEST(GMGraphCells, BridgeFromAHoleToTheOuterBoundaryRemovesTheHole) {
    TGraphBuilder b;
    Annulus(b, false);
    TCell* region = nullptr;
    for (TCell* r : b.Graph.Regions)
        if (r->FirstHole)
            region = r == b.Graph.Outer ? region : r;
    ASSERT_NE(region, nullptr);
    TSideRef a = b.ArrivingBefore({0, 0}, {2, 2});
    TSideRef c = b.ArrivingBefore({2, 2}, {-2, -2});
    TEdgeRef rp, rq;
    TEdge* bridge = b.Graph.NewBridgeEdge(ExactOf({0, 0}), ExactOf({2, 2}), a.Edge, a.Side, c.Edge,
                                          c.Side, rp, rq);
    EXPECT_EQ(bridge->EdgeClass(), TEdge::kBridge);
    EXPECT_EQ(rp, TEdgeRef(bridge, 0, true));
    EXPECT_EQ(region->FirstHole, nullptr);
    EXPECT_EQ(bridge->Sides[0].Cell, region);
    EXPECT_EQ(bridge->Sides[1].Cell, region);
    EXPECT_EQ(CheckGraph(b.Graph), "");
}

TEST(GMGraphCells, BridgeAcrossARegionSplitsItAndItsHoles) {
    for (int holes : {2, 5}) {
        SCOPED_TRACE(holes);
        TGraphBuilder b;
        for (auto [a, c] : std::vector<std::pair<TVertex, TVertex>>{
                 {{0, 0}, {40, 0}}, {{40, 0}, {40, 40}}, {{0, 40}, {40, 40}}, {{0, 0}, {0, 40}}})
            b.AddEdge(a, c);
        // Small squares on both sides of the diagonal: above it at (2k+1, 30), below at (30, 2k+1).
        for (int k = 0; k < holes; ++k) {
            int x = 4 * k + 2;
            for (TVertex o : {TVertex{x, 30}, TVertex{30, x}}) {
                b.AddEdge(o, {o.first + 1, o.second});
                b.AddEdge({o.first + 1, o.second}, {o.first + 1, o.second + 1});
                b.AddEdge({o.first, o.second + 1}, {o.first + 1, o.second + 1});
                b.AddEdge(o, {o.first, o.second + 1});
            }
        }
        b.Finish(FakeFill(1));
        TCell* region = nullptr;
        for (TCell* r : b.Graph.Regions)
            if (r != b.Graph.Outer && r->FirstHole)
                region = r;
        ASSERT_NE(region, nullptr);
        size_t before = b.Graph.Regions.size();
        TSideRef a = b.ArrivingBefore({0, 0}, {40, 40});
        TSideRef c = b.ArrivingBefore({40, 40}, {-40, -40});
        TEdgeRef rp, rq;
        TEdge* bridge = b.Graph.NewBridgeEdge(ExactOf({0, 0}), ExactOf({40, 40}), a.Edge, a.Side,
                                              c.Edge, c.Side, rp, rq);
        EXPECT_EQ(b.Graph.Regions.size(), before + 1);
        TCell* other =
            bridge->Sides[0].Cell == region ? bridge->Sides[1].Cell : bridge->Sides[0].Cell;
        ASSERT_NE(other, region);
        EXPECT_EQ(other->Fill, FakeFill(1));
        int kept = 0, moved = 0;
        for (TCell* h = region->FirstHole; h; h = h->NextHole)
            ++kept;
        for (TCell* h = other->FirstHole; h; h = h->NextHole)
            ++moved;
        EXPECT_EQ(kept, holes);
        EXPECT_EQ(moved, holes);
        EXPECT_EQ(CheckGraph(b.Graph), "");
    }
}

TEST(GMGraphCells, BridgeWithOneEndHangs) {
    TGraphBuilder b;
    b.BuildGrid(2, 8);
    TSideRef a = b.ArrivingBefore({0, 0}, {3, 2});
    TCell* square = a.Edge->Sides[a.Side].Cell;
    TEdgeRef rp, rq;
    TEdge* bridge =
        b.Graph.NewBridgeEdge(ExactOf({0, 0}), ExactOf({3, 2}), a.Edge, a.Side, nullptr, 0, rp, rq);
    EXPECT_EQ(bridge->Sides[1].Next, bridge);
    EXPECT_EQ(bridge->Sides[1].NextSide(), 0);
    EXPECT_EQ(bridge->Sides[0].Cell, square);
    EXPECT_EQ(bridge->Sides[1].Cell, square);
    EXPECT_EQ(CheckGraph(b.Graph), "");
}

TEST(GMGraphCells, InsertBridgeBetweenTwoPointsOfOneEdge) {
    TGraphBuilder b;
    b.BuildGrid(2, 8);
    TEdge* bottom = nullptr;
    for (TEdge* e = b.Graph.Edges->FirstEdge; e; e = e->NextInList)
        if (PointsOf(e) == std::vector<TVertex>{{0, 0}, {8, 0}})
            bottom = e;
    ASSERT_NE(bottom, nullptr);
    size_t edges = AllEdges(b.Graph).size();
    TExactPoint p(2, 0, 1), q(12, 0, 2);
    TEdgeRef rp, rq;
    TEdge* bridge = b.Graph.InsertBridge(p, q, TEdgeRef(bottom, 0, true), &p,
                                         TEdgeRef(bottom, 0, true), &q, rp, rq);
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(AllEdges(b.Graph).size(), edges + 3);
    EXPECT_EQ(PointsOf(bridge), (std::vector<TVertex>{{2, 0}, {6, 0}}));
    EXPECT_EQ(CheckGraph(b.Graph, false), "");
    std::set<TVertex> ends;
    for (TEdge* e = b.Graph.Edges->FirstEdge; e; e = e->NextInList)
        if (e != bridge && PointsOf(e).front().second == 0 && PointsOf(e).back().second == 0)
            ends.insert({PointsOf(e).front().first, PointsOf(e).back().first});
    EXPECT_EQ(ends, (std::set<TVertex>{{0, 2}, {2, 6}, {6, 8}}));
}

TEST(GMGraphCells, ContainsAgainstCrossingCount) {
    TGraphBuilder b;
    // An L-shaped region with a notch, its vertices on even coordinates.
    std::vector<TVertex> poly{{0, 0}, {8, 0}, {8, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 8}, {0, 8}};
    for (size_t i = 0; i < poly.size(); ++i)
        b.AddEdge(poly[i], poly[(i + 1) % poly.size()]);
    b.Finish();
    TCell* region = nullptr;
    for (TCell* r : b.Graph.Regions)
        if (r != b.Graph.Outer)
            region = r;
    ASSERT_NE(region, nullptr);
    std::vector<TVertex> doubled;
    for (const TVertex& v : poly)
        doubled.push_back({2 * v.first, 2 * v.second});
    for (int y = -2; y <= 18; ++y) {
        for (int x = -2; x <= 18; ++x) {
            // Half-integer points as exact points; whole ones also as grid points.
            TExactPoint e(x, y, 2);
            EXPECT_EQ(region->Contains(e), BruteContains(doubled, {x, y}))
                << x << "/2 " << y << "/2";
            if (x % 2 == 0 && y % 2 == 0) {
                GeoMapper::TGridPoint g{x / 2, y / 2};
                EXPECT_EQ(region->Contains(g), BruteContains(poly, {x / 2, y / 2}));
            }
        }
    }
    ADT::TIntBoxBounds box{};
    ASSERT_TRUE(region->BoundingBox(box));
    EXPECT_EQ(box.x0, 0);
    EXPECT_EQ(box.x1, 8);
    EXPECT_EQ(box.y0, 0);
    EXPECT_EQ(box.y1, 8);
}

} // namespace
