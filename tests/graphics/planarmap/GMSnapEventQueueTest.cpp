#include "graphics/planarmap/GMSnapEventQueue.h"
#include "graphics/geometry/ADTBlockMemory.h"
#include "graphics/planarmap/GMActive2List.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputPathBuilder.h"
#include "graphics/planarmap/GMRecordPool.h"
#include "graphics/planarmap/GMSegment2.h"
#include "graphics/planarmap/GMSnapPoints.h"
#include "graphics/planarmap/GMSweepPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace GeoMapper;

namespace {

using K = TSnapEvent;

// A run edge through the given grid points.
struct TRunEdge {
    std::vector<TGridPoint> Points;
    Input::TChain Chain;
    std::unique_ptr<TEdge> Edge;
    explicit TRunEdge(std::vector<TGridPoint> points) : Points(std::move(points)) {
        Chain.Init(1, nullptr, uint16_t(Points.size()), Points.data(), true, nullptr, false,
                   nullptr, nullptr);
        Edge = std::make_unique<TEdge>(nullptr, nullptr, &Chain, 0, TEdge::kOrdinary);
        Edge->SetEnd(nullptr, &Points.back());
    }
};

// Events made through the queue's own constructors, pushed where the queue puts them.
struct TQueueFixture {
    TSnapEventQueue Queue;
    TQueueFixture() { Queue.Setup(10, nullptr); }

    TSnapHeapEntry* Crossing(int32_t kind, int64_t x, int64_t y, int32_t w, int64_t dirY = 0,
                             int32_t dirW = 1) {
        TRecordPool& pool = Queue.ExactPool();
        TExactPoint* p = FromIntegers(pool, x, y, w);
        TExactPoint* d = FromIntegers(pool, 0, dirY, dirW);
        return Queue.PushCrossing(kind, p, d, TSnapEventQueue::KeyOf(TPointRef(*p)), nullptr);
    }
};

struct TTaken {
    int32_t kind;
    int32_t key;
    TGridPoint point;
};

std::vector<TTaken> Drain(TSnapEventQueue& q) {
    std::vector<TTaken> out;
    while (q.Pop())
        out.push_back({q.Current()->Kind, q.Current()->Key, q.Current()->Point});
    return out;
}

TEST(GMSnapEventQueue, HeapCapacitiesFollowTheEdgeCount) {
    struct TCase {
        int32_t edges;
        int32_t seed, opening;
        uint64_t seedBlock, openingBlock;
    };
    // Values worked out with python3 from the sizing rule.
    const TCase cases[] = {
        {0, 0, 0, 32, 32},
        {10, 21, 31, 32, 32},
        {100, 210, 310, 210, 310},
        {170, 357, 527, 357, 527},
        {171, 359, 594, 359, 594},
        {1000, 2100, 710, 2100, 710},
        {10000, 21000, 1141, 16192, 1141},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.edges);
        EXPECT_EQ(TSnapEventQueue::SeedCapacity(c.edges), c.seed);
        EXPECT_EQ(TSnapEventQueue::OpeningCapacity(c.edges), c.opening);
        TSnapEventQueue q;
        q.Setup(c.edges, nullptr);
        EXPECT_EQ(q.SeedHeap()->SlotCount(), size_t(c.seed) + 2);
        EXPECT_EQ(q.OpeningHeap()->SlotCount(), size_t(c.opening) + 2);
        EXPECT_EQ(q.SeedHeap()->BlockEntries(), c.seedBlock);
        EXPECT_EQ(q.OpeningHeap()->BlockEntries(), c.openingBlock);
        for (TSnapEventHeap* h : {q.EvenHeap(), q.OddHeap(), q.ClosingHeap()}) {
            EXPECT_EQ(h->SlotCount(), 5u);
            EXPECT_EQ(h->BlockEntries(), 32u);
        }
        EXPECT_EQ(q.CurrentRow(), int32_t(0x80000000u));
    }
}

TEST(GMSnapEventQueue, EmptyQueueHasNothingToPop) {
    TSnapEventQueue q;
    EXPECT_FALSE(q.Pop());
    q.Setup(0, nullptr);
    EXPECT_FALSE(q.Pop());
    EXPECT_EQ(q.Current(), nullptr);
}

TEST(GMSnapEventQueue, KeysNameRowsAndBands) {
    struct TCase {
        const char* name;
        TExactPoint p;
        int32_t key;
    };
    const TCase cases[] = {
        {"on row 3", TExactPoint(5, 9, 3), 6},
        {"inside band 3", TExactPoint(5, 10, 3), 7},
        {"negative weight on row -2", TExactPoint(1, 4, -2), -4},
        {"inside band -1", TExactPoint(0, -1, 2), -1},
        {"inside band -2", TExactPoint(0, 3, -2), -3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TSnapEventQueue::KeyOf(TPointRef(c.p)), c.key);
    }
    TGridPoint g{4, -5};
    EXPECT_EQ(TSnapEventQueue::KeyOf(TPointRef(g)), -10);
}

TEST(GMSnapEventQueue, OnARowEventsAtOneXGoByKind) {
    // Row y = 2, x = 3: crossings of every kind, an opening and a vertex; x = 2 comes first.
    TRunEdge edge({{3, 2}, {5, 6}});
    TQueueFixture f;
    TSnapEventQueue& q = f.Queue;
    // Opening the row's first pixel makes the row current; its events then meet the row's
    // other openings.
    q.OpeningHeap()->Insert(q.NewPixelEvent(TGridPoint{-5, 2}), nullptr);
    q.OpeningHeap()->Insert(q.NewPixelEvent(TGridPoint{3, 2}), nullptr);
    ASSERT_TRUE(q.Pop());
    EXPECT_EQ(q.Current()->Kind, K::kPixelOpen);
    EXPECT_EQ(q.CurrentRow(), 4);
    f.Crossing(K::kEnterRight, 6, 4, 2);
    f.Crossing(K::kExitRight, 3, 2, 1);
    f.Crossing(K::kExitLeft, 9, 6, 3);
    f.Crossing(K::kEnterLeft, -3, -2, -1);
    q.EvenHeap()->Insert(q.NewVertexEvent(edge.Edge.get(), 1), nullptr);
    f.Crossing(K::kEnterRight, 2, 2, 1); // x = 2: first of all
    std::vector<int32_t> kinds;
    std::vector<int32_t> xs;
    while (q.Pop()) {
        kinds.push_back(q.Current()->Kind);
        xs.push_back(FloorX(q.Current()->Position()));
        EXPECT_EQ(q.Current()->Key, 4);
    }
    const std::vector<int32_t> expectedKinds = {6, 1, 2, 3, 4, 5, 6};
    const std::vector<int32_t> expectedXs = {2, 3, 3, 3, 3, 3, 3};
    EXPECT_EQ(kinds, expectedKinds);
    EXPECT_EQ(xs, expectedXs);
}

TEST(GMSnapEventQueue, InsideABandCrossingsPrecedeClosingsOrderedByX) {
    TQueueFixture f;
    TSnapEventQueue& q = f.Queue;
    // Band between rows 1 and 2 (key 3).
    q.PushPixelClose(TGridPoint{4, 1}, nullptr);
    q.PushPixelClose(TGridPoint{-2, 1}, nullptr);
    f.Crossing(K::kExitLeft, 5, 7, 4);   // (1.25, 1.75)
    f.Crossing(K::kEnterLeft, 3, 5, 4);  // (0.75, 1.25)
    f.Crossing(K::kExitRight, 9, 5, 4);  // (2.25, 1.25): same y, larger x
    f.Crossing(K::kEnterRight, 3, 5, 4); // same point as the kind-2 one: kind decides
    struct TExpect {
        int32_t kind;
        int32_t x;
    };
    const TExpect expected[] = {{2, 0}, {6, 0}, {1, 2}, {5, 1}, {7, -2}, {7, 4}};
    for (const TExpect& e : expected) {
        ASSERT_TRUE(q.Pop());
        EXPECT_EQ(q.Current()->Key, 3);
        EXPECT_EQ(q.Current()->Kind, e.kind);
        EXPECT_EQ(FloorX(q.Current()->Position()), e.x);
        EXPECT_EQ(q.CurrentRow(), 3);
    }
    EXPECT_FALSE(q.Pop());
}

TEST(GMSnapEventQueue, CrossingsAtOnePointAreOrderedBySlope) {
    TQueueFixture f;
    TSnapEventQueue& q = f.Queue;
    // Three kind-5 crossings at (1, 3/2); the direction's y/w is minus the slope: 1/2, -2, 0.
    f.Crossing(K::kExitLeft, 2, 3, 2, 1, 2);
    f.Crossing(K::kExitLeft, 2, 3, 2, 2, -1);
    f.Crossing(K::kExitLeft, 2, 3, 2, 0, 1);
    std::vector<TRational> order;
    while (q.Pop())
        order.emplace_back(q.Current()->Direction->Y, q.Current()->Direction->W);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_TRUE(TRational::EqualInt(order[0], -2));
    EXPECT_TRUE(TRational::EqualInt(order[1], 0));
    EXPECT_TRUE(TRational::Equal(order[2], TRational(1, 2)));
}

TEST(GMSnapEventQueue, EqualRowCrossingsCompareEqualAndStayAdjacent) {
    TQueueFixture f;
    TSnapEventQueue& q = f.Queue;
    // Two kind-1 crossings at x = 3 on row 2 are one event; slopes do not separate them.
    f.Crossing(K::kExitRight, 3, 2, 1, 1, 1);
    f.Crossing(K::kExitRight, 6, 4, 2, -3, 1);
    f.Crossing(K::kExitRight, 3, 2, 1, 5, 1);
    f.Crossing(K::kExitRight, 4, 2, 1);
    // The on-row heap hands them out one at a time: equal ones stay adjacent.
    std::vector<int32_t> xs;
    while (q.Pop())
        xs.push_back(FloorX(q.Current()->Position()));
    EXPECT_EQ(xs, (std::vector<int32_t>{3, 3, 3, 4}));

    TSnapEvent a;
    a.Kind = K::kExitRight;
    a.Key = 4;
    TSnapEvent b = a;
    TExactPoint pa(3, 2, 1), pb(6, 4, 2), da(0, 1, 1), db(0, -3, 1);
    a.Exact = &pa;
    a.Direction = &da;
    b.Exact = &pb;
    b.Direction = &db;
    EXPECT_EQ(TSnapEventQueue::Compare(a, b), 0);
    a.Kind = b.Kind = K::kExitLeft;
    EXPECT_EQ(TSnapEventQueue::Compare(a, b), 1);
    EXPECT_EQ(TSnapEventQueue::Compare(b, a), -1);
    a.Exact = b.Exact = nullptr;
    a.Direction = b.Direction = nullptr;
}

TEST(GMSnapEventQueue, OpeningsOfOneRowCompareByColumnAsTheGeneralOrderHasThem) {
    // Openings of one row are ordered inline by their columns; against every event of the row,
    // the band above and the next row, in both orders, Compare must answer as CompareWithinKey's
    // steps do.
    TRunEdge edge({{1, -3}, {3, 2}, {5, 6}});
    TQueueFixture f;
    TSnapEventQueue& q = f.Queue;
    std::vector<TSnapEvent*> events;
    for (const TGridPoint p :
         {TGridPoint{-5, 2}, TGridPoint{0, 2}, TGridPoint{3, 2}, TGridPoint{3, 2}, TGridPoint{7, 2},
          TGridPoint{3, 3}, TGridPoint{-2000000000, 2}, TGridPoint{2000000000, 2}})
        events.push_back(q.NewPixelEvent(p));
    // The edge's vertex 2 is its chain point (3, 2).
    events.push_back(q.NewPixelEvent(edge.Edge.get(), 2));
    events.push_back(q.NewVertexEvent(edge.Edge.get(), 2));
    TSnapEvent* close = q.NewPixelEvent(TGridPoint{3, 2});
    close->Kind = K::kPixelClose;
    close->Key = 5;
    events.push_back(close);
    std::vector<TSnapHeapEntry*> crossings = {f.Crossing(K::kEnterRight, 3, 2, 1),
                                              f.Crossing(K::kExitLeft, 0, 2, 1),
                                              f.Crossing(K::kExitRight, 5, 5, 2)};
    for (TSnapHeapEntry* c : crossings)
        events.push_back(c->Event);
    int openingPairs = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        for (size_t j = 0; j < events.size(); ++j) {
            SCOPED_TRACE(testing::Message() << "events " << i << " and " << j);
            const TSnapEvent& a = *events[i];
            const TSnapEvent& b = *events[j];
            TSnapEventQueue::SetOpeningsByColumn(false);
            const int32_t general = TSnapEventQueue::Compare(a, b);
            TSnapEventQueue::SetOpeningsByColumn(true);
            const int32_t inlined = TSnapEventQueue::Compare(a, b);
            EXPECT_EQ(inlined, general);
            if (a.Kind == K::kPixelOpen && b.Kind == K::kPixelOpen && a.Key == b.Key) {
                ++openingPairs;
                EXPECT_EQ(inlined, a.Point.x < b.Point.x ? -1 : (a.Point.x > b.Point.x ? 1 : 0));
            }
        }
    }
    // Eight openings on row 2, one on row 3.
    EXPECT_EQ(openingPairs, 8 * 8 + 1);
    for (TSnapEvent* e : events)
        if (std::none_of(crossings.begin(), crossings.end(),
                         [e](const TSnapHeapEntry* c) { return c->Event == e; }))
            q.FreeEvent(e);
}

TEST(GMSnapEventQueue, OpeningsTakeEveryEqualOpeningAtOnce) {
    TQueueFixture f;
    TSnapEventQueue& q = f.Queue;
    for (int i = 0; i < 5; ++i)
        q.OpeningHeap()->Insert(q.NewPixelEvent(TGridPoint{7, 1}), nullptr);
    q.OpeningHeap()->Insert(q.NewPixelEvent(TGridPoint{8, 1}), nullptr);
    q.OpeningHeap()->Insert(q.NewPixelEvent(TGridPoint{7, 0}), nullptr);
    std::vector<TTaken> taken = Drain(q);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].point.y, 0);
    EXPECT_EQ(taken[1].point.x, 7);
    EXPECT_EQ(taken[1].point.y, 1);
    EXPECT_EQ(taken[2].point.x, 8);
    EXPECT_EQ(q.OpeningHeap()->Count(), 0u);
}

TEST(GMSnapEventQueue, CancelledCrossingsAreNeverHandedOut) {
    TQueueFixture f;
    TSnapEventQueue& q = f.Queue;
    TSnapHeapEntry* a = f.Crossing(K::kExitLeft, 2, 3, 2);
    f.Crossing(K::kEnterLeft, 9, 3, 2);
    TSnapHeapEntry* c = f.Crossing(K::kExitRight, 5, 6, 1);
    EXPECT_TRUE(q.Cancel(a));
    EXPECT_TRUE(q.Cancel(c));
    EXPECT_FALSE(q.Cancel(nullptr));
    std::vector<TTaken> taken = Drain(q);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].kind, K::kEnterLeft);
}

// The heap against a sorted copy: random pushes and removals, then everything popped in order.
TEST(GMSnapEventQueue, HeapPopsInEventOrderAfterRandomRemovals) {
    std::mt19937 rng(7626);
    std::uniform_int_distribution<int32_t> coord(-4, 4);
    std::uniform_int_distribution<int32_t> kindPick(0, 3);
    const int32_t kinds[] = {K::kExitRight, K::kEnterLeft, K::kExitLeft, K::kEnterRight};
    for (int round = 0; round < 40; ++round) {
        std::vector<TExactPoint> points;
        std::vector<TExactPoint> dirs;
        points.reserve(200);
        dirs.reserve(200);
        std::vector<std::unique_ptr<TSnapEvent>> events;
        TSnapEventHeap heap(3, 32);
        std::vector<TSnapHeapEntry*> live;
        for (int i = 0; i < 200; ++i) {
            points.emplace_back(coord(rng), coord(rng), 2);
            dirs.emplace_back(0, coord(rng), 1);
            auto ev = std::make_unique<TSnapEvent>();
            ev->Kind = kinds[kindPick(rng)];
            ev->Exact = &points.back();
            ev->Direction = &dirs.back();
            ev->Key = TSnapEventQueue::KeyOf(TPointRef(points.back()));
            live.push_back(heap.Insert(ev.get(), nullptr));
            events.push_back(std::move(ev));
            if (rng() % 4 == 0) {
                size_t k = rng() % live.size();
                heap.Remove(live[k]);
                live.erase(live.begin() + long(k));
            }
        }
        for (TSnapHeapEntry* e : live)
            ASSERT_EQ(heap.At(e->Slot()), e);
        std::vector<const TSnapEvent*> expected;
        for (TSnapHeapEntry* e : live)
            expected.push_back(e->Event);
        std::stable_sort(expected.begin(), expected.end(),
                         [](const TSnapEvent* a, const TSnapEvent* b) {
                             return TSnapEventQueue::Compare(*a, *b) < 0;
                         });
        std::vector<const TSnapEvent*> popped;
        while (TSnapHeapEntry* top = heap.Top()) {
            popped.push_back(top->Event);
            heap.PopTop();
        }
        ASSERT_EQ(popped.size(), expected.size());
        for (size_t i = 0; i < popped.size(); ++i)
            ASSERT_EQ(TSnapEventQueue::Compare(*popped[i], *expected[i]), 0) << "position " << i;
    }
}

} // namespace

namespace {

// Edges meeting at one vertex V, linked into the rings of the faces between them: the walk that
// arrives along one edge leaves along its clockwise neighbour.
struct TStar {
    TGridPoint V;
    std::vector<std::unique_ptr<TRunEdge>> Edges;
    std::vector<bool> StartsAtV;

    TStar(TGridPoint v, const std::vector<TGridPoint>& others) : V(v) {
        std::vector<TGridPoint> sorted = others;
        // Counter-clockwise by angle around V.
        std::sort(sorted.begin(), sorted.end(), [v](TGridPoint a, TGridPoint b) {
            auto half = [v](TGridPoint p) {
                return (p.y - v.y) > 0 || ((p.y - v.y) == 0 && (p.x - v.x) > 0) ? 0 : 1;
            };
            if (half(a) != half(b))
                return half(a) < half(b);
            return int64_t(a.x - v.x) * (b.y - v.y) - int64_t(a.y - v.y) * (b.x - v.x) > 0;
        });
        for (TGridPoint p : sorted) {
            const bool starts = p.y > v.y || (p.y == v.y && p.x > v.x);
            StartsAtV.push_back(starts);
            Edges.push_back(std::make_unique<TRunEdge>(starts ? std::vector<TGridPoint>{v, p}
                                                              : std::vector<TGridPoint>{p, v}));
        }
        const size_t n = Edges.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            TEdge* in = Edges[j]->Edge.get();
            TEdge* out = Edges[i]->Edge.get();
            const int arrive = StartsAtV[j] ? 0 : 1;
            const int leave = StartsAtV[i] ? 1 : 0;
            in->Sides[arrive].SetNext(out, leave);
            out->Sides[leave].SetPrev(in, arrive);
        }
    }
};

TEST(GMSnapEventQueue, ExactlyOneEdgeSchedulesASharedVertex) {
    struct TCase {
        const char* name;
        std::vector<TGridPoint> others;
    };
    const TCase cases[] = {
        {"all above", {{-3, 2}, {0, 4}, {5, 1}}},
        {"all below", {{-3, -2}, {0, -4}, {5, -1}}},
        {"above and below", {{-3, 2}, {4, 4}, {2, -3}, {-5, -1}}},
        {"with horizontals", {{-3, 0}, {4, 0}, {1, 5}, {1, -5}}},
        {"one in, one out", {{0, -3}, {2, 3}}},
        {"dense fan", {{-4, 1}, {-2, 3}, {0, 5}, {2, 3}, {4, 1}, {3, -2}, {-3, -2}, {0, -6}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TStar star({0, 0}, c.others);
        int leaders = 0;
        for (size_t i = 0; i < star.Edges.size(); ++i)
            if (TSnapEventQueue::LeadsAtEnd(star.Edges[i]->Edge.get(), star.StartsAtV[i] ? 0 : 1))
                ++leaders;
        EXPECT_EQ(leaders, 1);
    }
}

TEST(GMSnapEventQueue, AStartVertexListsEveryEdgeStartingThere) {
    // V = (0, 0) with three edges going up and none from below: V is seeded by one of them.
    TStar star({0, 0}, {{-3, 2}, {0, 4}, {5, 1}});
    TSnapEventQueue q;
    q.Setup(int32_t(star.Edges.size()), nullptr);
    for (auto& e : star.Edges)
        q.SeedEdge(e->Edge.get());
    ASSERT_TRUE(q.Pop());
    EXPECT_EQ(q.Current()->Kind, TSnapEvent::kPixelOpen);
    EXPECT_EQ(q.Current()->Point.x, 0);
    EXPECT_EQ(q.Current()->Point.y, 0);
    ASSERT_EQ(q.ListB().size(), 3u);
    for (TEdge* e : q.ListB()) {
        TPointRef first;
        ASSERT_TRUE(e->FirstPointRef(first));
        EXPECT_EQ(first.Grid().x, 0);
        EXPECT_EQ(first.Grid().y, 0);
    }
    EXPECT_TRUE(q.ListA().empty());
}

} // namespace

namespace {

// A chain and one edge on it from chain point `first` to `last`, with optional exact ends.
struct TChainEdge {
    std::vector<TGridPoint> Points;
    Input::TChain Chain;
    std::unique_ptr<TEdge> Edge;
    TChainEdge(std::vector<TGridPoint> points, int32_t first, int32_t last,
               const TExactPoint* start = nullptr, const TExactPoint* end = nullptr)
        : Points(std::move(points)) {
        Chain.Init(1, nullptr, uint16_t(Points.size()), Points.data(), true, nullptr, false,
                   nullptr, nullptr);
        Edge = std::make_unique<TEdge>(nullptr, start, &Chain, first, TEdge::kOrdinary);
        Edge->SetEnd(end, &Points[size_t(last)]);
    }
};

TEST(GMSnapEventQueue, AnExactVertexOffItsPixelPointIsQueuedAfterTheOpening) {
    // The edge starts at the exact point (3/4, 1/2) on the chain segment (0, 0)-(3, 2).
    const TExactPoint start(3, 2, 4);
    TChainEdge e({{0, 0}, {3, 2}}, 1, 1, &start);
    TSnapEventQueue q;
    q.Setup(1, nullptr);
    q.SeedEdge(e.Edge.get());
    // A second seed of the same pixel is taken together with the first one.
    q.SeedHeap()->Insert(q.NewPixelEvent(TGridPoint{0, 0}), nullptr);
    ASSERT_TRUE(q.Pop());
    EXPECT_EQ(q.Current()->Kind, TSnapEvent::kPixelOpen);
    EXPECT_EQ(q.Current()->Key, 0);
    EXPECT_TRUE(q.ListB().empty());
    EXPECT_EQ(q.OpeningHeap()->Count(), 0u);
    EXPECT_EQ(q.SeedHeap()->Count(), 0u);
    EXPECT_EQ(q.OddHeap()->Count(), 1u);
    ASSERT_TRUE(q.Pop());
    EXPECT_EQ(q.Current()->Kind, TSnapEvent::kVertex);
    EXPECT_EQ(q.Current()->Key, 1);
    EXPECT_EQ(q.Current()->Edge, e.Edge.get());
    EXPECT_EQ(q.Current()->Vertex, 0);
    ASSERT_EQ(q.ListB().size(), 1u);
    EXPECT_EQ(q.ListB()[0], e.Edge.get());
    EXPECT_FALSE(q.Pop());
}

TEST(GMSnapEventQueue, NextVertexScheduling) {
    struct TCounts {
        uint32_t even, odd, opening;
    };
    // Same row, further right: the vertex's pixel opens on the current row.
    {
        TChainEdge e({{0, 0}, {2, 0}, {5, 3}}, 0, 2);
        TSegment2 key = TSegment2::Segment(e.Edge.get(), 1);
        TSnapEventQueue q;
        q.Setup(1, nullptr);
        q.ScheduleNextVertex(&key);
        EXPECT_EQ(q.OpeningHeap()->Count(), 1u);
        TSnapHeapEntry* top = q.OpeningHeap()->Top();
        EXPECT_EQ(top->Data, &key);
        EXPECT_EQ(top->Event->Vertex, 2);
        EXPECT_EQ(top->Event->Point.x, 2);
        EXPECT_EQ(top->Event->Point.y, 0);
    }
    // Next vertex exact, inside the same band: a vertex event on the odd heap.
    {
        const TExactPoint end(3, 1, 2); // (3/2, 1/2) on (0, 0)-(3, 1)
        TChainEdge e({{0, 0}, {3, 1}}, 0, 0, nullptr, &end);
        TSegment2 key = TSegment2::Segment(e.Edge.get(), 1);
        TSnapEventQueue q;
        q.Setup(1, nullptr);
        q.ScheduleNextVertex(&key);
        EXPECT_EQ(q.OddHeap()->Count(), 1u);
        EXPECT_EQ(q.OpeningHeap()->Count(), 0u);
        EXPECT_EQ(q.OddHeap()->Top()->Event->Kind, TSnapEvent::kVertex);
        EXPECT_EQ(q.OddHeap()->Top()->Event->Key, 1);
        EXPECT_EQ(q.OddHeap()->Top()->Data, &key);
    }
    // Climbing two rows to (1, 2), then on to an exact end (5/2, 5/2) in the same row band.
    {
        const TExactPoint end(5, 5, 2);
        TChainEdge e({{0, 0}, {1, 2}, {4, 3}}, 0, 1, nullptr, &end);
        TSegment2 key = TSegment2::Segment(e.Edge.get(), 1);
        TSnapEventQueue q;
        q.Setup(1, nullptr);
        q.ScheduleNextVertex(&key);
        ASSERT_EQ(q.OpeningHeap()->Count(), 2u);
        TSnapHeapEntry* first = q.OpeningHeap()->Top();
        EXPECT_EQ(first->Event->Point.x, 1);
        EXPECT_EQ(first->Event->Point.y, 2);
        EXPECT_EQ(first->Event->Vertex, 2);
        EXPECT_EQ(first->Data, &key);
        TSnapEvent* firstEvent = first->Event;
        q.OpeningHeap()->PopTop();
        TSnapHeapEntry* second = q.OpeningHeap()->Top();
        EXPECT_EQ(second->Event->Point.x, 2);
        EXPECT_EQ(second->Event->Point.y, 2);
        EXPECT_EQ(second->Event->Vertex, -1);
        EXPECT_EQ(second->Data, nullptr);
        q.FreeEvent(firstEvent);
    }
    // An end that another edge schedules is left alone.
    {
        TStar star({0, 0}, {{-3, -2}, {0, -4}, {5, -1}});
        int scheduled = 0;
        for (auto& e : star.Edges) {
            TSegment2 key = TSegment2::Segment(e->Edge.get(), 1);
            TSnapEventQueue q;
            q.Setup(3, nullptr);
            q.ScheduleNextVertex(&key);
            const uint32_t n =
                q.EvenHeap()->Count() + q.OddHeap()->Count() + q.OpeningHeap()->Count();
            EXPECT_LE(n, 1u);
            scheduled += int(n);
        }
        EXPECT_EQ(scheduled, 1);
    }
}

// Every queued event of a queue, heap by heap in the heaps' order, with what it names.
std::string MSnapQueueEvents(TSnapEventQueue& q, const TSegment2* key) {
    std::string out;
    for (TSnapEventHeap* heap : {q.OpeningHeap(), q.EvenHeap(), q.OddHeap()}) {
        out += "|";
        while (TSnapHeapEntry* top = heap->Top()) {
            const TSnapEvent* e = top->Event;
            out += " " + std::to_string(e->Kind) + "@" + std::to_string(e->Key) + ":" +
                   std::to_string(e->Point.x) + "," + std::to_string(e->Point.y) + " v" +
                   std::to_string(e->Vertex) + (e->Edge ? "e" : "") +
                   (top->Data == key ? "k" : (top->Data ? "?" : ""));
            TSnapEvent* gone = top->Event;
            heap->PopTop();
            q.FreeEvent(gone);
        }
    }
    return out;
}

TEST(GMSnapEventQueue, NextVerticesOfRunPointsAreTheGeneralSchedulesEvents) {
    // Keys between two run points schedule from the chain's grid points directly: rising, level
    // to the right and to the left, falling, runs that go on along the next vertex's row (to the
    // right, back left, up and on, a point repeated), runs ending at a grid or exact end vertex, a
    // vertex another edge schedules, and keys whose next point is the separate end or starts at an
    // exact start. Keys rising between two run points are scheduled as after a quiet pixel as
    // well, with an opening as the current event: straight from the run points, where the
    // opening is taken over for the next vertex's, the events must be the general schedule's.
    const TExactPoint exactEnd(9, 5, 2);   // (9/2, 5/2)
    const TExactPoint exactStart(3, 2, 4); // (3/4, 1/2) on (0, 0)-(3, 2)
    struct Case {
        const char* name;
        std::vector<TGridPoint> points;
        int32_t first, last;
        const TExactPoint* start;
        const TExactPoint* end;
    } cases[] = {
        {"rising", {{0, 0}, {1, 3}, {2, 5}, {4, 9}}, 0, 3, nullptr, nullptr},
        {"level rightward", {{0, 0}, {2, 0}, {5, 0}, {5, 3}}, 0, 3, nullptr, nullptr},
        {"level leftward", {{5, 0}, {2, 0}, {0, 0}, {0, 3}}, 0, 3, nullptr, nullptr},
        {"falling", {{0, 9}, {1, 4}, {3, 1}, {4, 0}}, 0, 3, nullptr, nullptr},
        {"along the row after", {{0, 0}, {1, 2}, {4, 2}, {7, 2}, {8, 5}}, 0, 4, nullptr, nullptr},
        {"back along the row", {{5, 0}, {4, 2}, {1, 2}, {6, 2}, {3, 7}}, 0, 4, nullptr, nullptr},
        {"a point repeated on the row",
         {{0, 0}, {1, 2}, {1, 2}, {3, 2}, {2, 6}},
         0,
         4,
         nullptr,
         nullptr},
        {"to a grid end on the row", {{0, 0}, {1, 2}, {3, 2}, {6, 2}}, 0, 2, nullptr, nullptr},
        {"to an exact end", {{0, 0}, {1, 2}, {4, 2}, {5, 3}}, 0, 2, nullptr, &exactEnd},
        {"from an exact start", {{0, 0}, {3, 2}, {4, 6}, {4, 8}}, 1, 3, &exactStart, nullptr},
        {"a run inside the chain",
         {{-3, -5}, {0, 0}, {1, 1}, {1, 4}, {9, 9}},
         1,
         3,
         nullptr,
         nullptr},
    };
    // The events a queue of `edges` edges holds once the vertex after key `i` of the edge is
    // scheduled with the path `set` switches turned `on` (and back on after).
    const auto scheduledEvents = [](auto* edge, int32_t i, int32_t edges, void (*set)(bool),
                                    bool on) {
        TSegment2 key = TSegment2::Segment(edge, i);
        TSnapEventQueue q;
        q.Setup(edges, nullptr);
        set(on);
        q.ScheduleNextVertex(&key);
        set(true);
        return MSnapQueueEvents(q, &key);
    };
    // A key rising from run point i to the next, which the chain holds: one that may pass a quiet
    // pixel at vertex i (TMapBuilder::IsQuietOpening).
    const auto risesBetweenRunPoints = [](const TEdge* edge, int32_t i) {
        const TGridPoint* p = edge->RunPoint(i);
        const TGridPoint* next = i + 1 <= edge->RunLength() ? edge->RunPoint(i + 1) : nullptr;
        return p && next && next->y > p->y;
    };
    // How a quiet pixel's next vertex is scheduled: `direct`ly or not, with the key's step handed
    // on or not, and with the step's own way on or off.
    struct TQuietWay {
        const char* name;
        bool direct, withStep, fromStep;
    };
    const TQuietWay quietWays[] = {
        {"after a quiet pixel, general", false, false, true},
        {"after a quiet pixel, direct", true, false, true},
        {"after a quiet pixel, from the step", true, true, true},
        {"after a quiet pixel, step handed on, its way off", true, true, false},
        {"after a quiet pixel, step handed on, general", false, true, true},
    };
    // The events once the key at vertex i has passed the pixel of i, whose opening is the
    // current event, and the scheduling after a quiet pixel is taken `way`; whether the current
    // event was taken over.
    const auto quietEvents = [](TEdge* edge, int32_t i, int32_t edges, const TQuietWay& way,
                                bool& takenOver) {
        TSegment2 key = TSegment2::Segment(edge, i);
        TSnapEventQueue q;
        q.Setup(edges, nullptr);
        q.SeedHeap()->Insert(q.NewPixelEvent(*edge->RunPoint(i)), nullptr);
        if (!q.Pop() || !q.Current() || q.Current()->Kind != K::kPixelOpen) {
            ADD_FAILURE() << "no opening taken";
            return std::string();
        }
        TSnapEventQueue::SetQuietVerticesDirect(way.direct);
        TSnapEventQueue::SetQuietVerticesFromTheStep(way.fromStep);
        if (way.withStep)
            q.ScheduleNextQuietVertex(&key, edge->RunPoint(i));
        else
            q.ScheduleNextQuietVertex(&key);
        TSnapEventQueue::SetQuietVerticesDirect(true);
        TSnapEventQueue::SetQuietVerticesFromTheStep(true);
        takenOver = q.Current() == nullptr;
        return MSnapQueueEvents(q, &key);
    };
    // Every way against the general schedule's events; the opening is taken over where a direct
    // way schedules one. Keys whose next vertex rises to a run point above it again are those the
    // step's own way takes; the others it hands back.
    int quietKeys = 0;
    int fromTheStep = 0;
    const auto expectQuietEvents = [&](TEdge* edge, int32_t i, int32_t edges,
                                       const std::string& general) {
        if (!risesBetweenRunPoints(edge, i))
            return;
        ++quietKeys;
        fromTheStep += i + 2 <= edge->RunLength() && edge->RunPoint(i + 2) &&
                       edge->RunPoint(i + 2)->y > edge->RunPoint(i + 1)->y;
        const bool schedules = i + 1 < edge->LastIndex() || TSnapEventQueue::LeadsAtEnd(edge, 1);
        for (const TQuietWay& way : quietWays) {
            SCOPED_TRACE(way.name);
            bool takenOver = false;
            EXPECT_EQ(quietEvents(edge, i, edges, way, takenOver), general);
            EXPECT_EQ(takenOver, way.direct && schedules);
        }
    };
    int runKeys = 0;
    for (const Case& c : cases) {
        TChainEdge e(c.points, c.first, c.last, c.start, c.end);
        const int32_t l = e.Edge->LastIndex();
        for (int32_t i = e.Edge->FirstIndex(); i < l; ++i) {
            SCOPED_TRACE(testing::Message() << c.name << ", key at vertex " << i);
            std::string events[2];
            for (const bool runPoints : {false, true})
                events[runPoints] = scheduledEvents(
                    e.Edge.get(), i, 1, &TSnapEventQueue::SetRunPointScheduling, runPoints);
            EXPECT_EQ(events[1], events[0]);
            // The look for more openings of the next vertex's row taken to its end.
            EXPECT_EQ(
                scheduledEvents(e.Edge.get(), i, 1, &TSnapEventQueue::SetRowLookEndedEarly, false),
                events[1])
                << "the row looked at to its end";
            runKeys += i >= 1 && i + 1 <= e.Edge->RunLength();
            expectQuietEvents(e.Edge.get(), i, 1, events[1]);
        }
    }
    // An end that another edge schedules is left alone either way, also after a quiet pixel.
    TStar star({0, 0}, {{-3, -2}, {0, -4}, {5, -1}});
    int endsLeft = 0;
    for (auto& e : star.Edges) {
        std::string events[2];
        for (const bool runPoints : {false, true})
            events[runPoints] = scheduledEvents(e->Edge.get(), 1, 3,
                                                &TSnapEventQueue::SetRunPointScheduling, runPoints);
        EXPECT_EQ(events[1], events[0]);
        expectQuietEvents(e->Edge.get(), 1, 3, events[1]);
        endsLeft += !TSnapEventQueue::LeadsAtEnd(e->Edge.get(), 1);
    }
    EXPECT_GT(runKeys, 15);
    EXPECT_GT(quietKeys, 10);
    EXPECT_GT(fromTheStep, 3);
    EXPECT_LT(fromTheStep, quietKeys);
    EXPECT_EQ(endsLeft, 2);
}

TEST(GMSnapEventQueue, AKeyPassingQuietPixelsInTurnIsScheduledFromItsStepsAsInGeneral) {
    // A key that passes the pixel of each run point it rises from, each opening taken as the
    // current event, is scheduled from its step at each: its run end is worked out at the first
    // pixel and kept for the others. The events taken, their marks and the keys they hand on must
    // be the general schedule's to the edge's end, a grid end or an exact one, through level
    // stretches and vertices on a row. The first opening is a seed's, without an edge.
    struct TRestore {
        ~TRestore() { TSnapEventQueue::SetQuietVerticesFromTheStep(true); }
    } restore;
    const TExactPoint exactEnd(9, 27, 2); // (4.5, 13.5)
    struct Case {
        const char* name;
        std::vector<TGridPoint> points;
        int32_t last;
        const TExactPoint* end;
    } cases[] = {
        {"to its last run point", {{0, 0}, {1, 2}, {1, 4}, {3, 7}, {2, 9}, {4, 12}}, 5, nullptr},
        {"to an exact end",
         {{0, 0}, {1, 2}, {1, 4}, {3, 7}, {2, 9}, {4, 12}, {5, 14}},
         5,
         &exactEnd},
        {"level before its end", {{0, 0}, {1, 2}, {1, 4}, {3, 7}, {2, 9}, {5, 9}}, 5, nullptr},
        {"along a row midway", {{0, 0}, {1, 2}, {3, 2}, {2, 5}, {4, 8}, {4, 9}}, 5, nullptr},
    };
    const auto walk = [](TEdge* edge, bool fromStep, int& quiet, int32_t& runEnd) {
        TSnapEventQueue::SetQuietVerticesFromTheStep(fromStep);
        TSegment2 key = TSegment2::Segment(edge, 1);
        TSnapEventQueue q;
        q.Setup(1, nullptr);
        q.SeedHeap()->Insert(q.NewPixelEvent(*edge->RunPoint(1)), nullptr);
        std::string out;
        bool first = true;
        while (q.Pop()) {
            const TSnapEvent& e = *q.Current();
            out += " " + std::to_string(e.Kind) + ":" + std::to_string(e.Point.x) + "," +
                   std::to_string(e.Point.y) + " v" + std::to_string(e.Vertex) +
                   (e.Edge == edge ? "e" : "") + (e.OnPixel ? "p" : "") + (e.BeforeEnd ? "b" : "") +
                   (e.StepsUp ? "u" : "") + " A";
            for (const TSegment2* k : q.ListA())
                out += k == &key ? "k" : (k ? "?" : "0");
            const bool keys = first || (e.Edge == edge && e.Vertex == key.Index + 1 &&
                                        q.ListA().size() == 1 && q.ListA()[0] == &key);
            if (!keys)
                continue;
            if (!first)
                ++key.Index;
            first = false;
            if (key.Index >= edge->LastIndex())
                continue;
            const TGridPoint* p = edge->RunPoint(key.Index);
            const TGridPoint* next =
                key.Index + 1 <= edge->RunLength() ? edge->RunPoint(key.Index + 1) : nullptr;
            if (e.Kind == K::kPixelOpen && p && next && next->y > p->y && e.Point.x == p->x &&
                e.Point.y == p->y) {
                q.ScheduleNextQuietVertex(&key, p);
                ++quiet;
            } else {
                q.ScheduleNextVertex(&key);
            }
        }
        runEnd = key.RunEnd;
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TChainEdge e(c.points, 0, c.last, nullptr, c.end);
        int quiet[2] = {0, 0};
        int32_t runEnd[2] = {0, 0};
        const std::string general = walk(e.Edge.get(), false, quiet[0], runEnd[0]);
        EXPECT_EQ(walk(e.Edge.get(), true, quiet[1], runEnd[1]), general);
        EXPECT_EQ(quiet[1], quiet[0]);
        EXPECT_GE(quiet[1], 2) << general;
        // Worked out where the step's way is on, and as the edge's run bounds give it.
        EXPECT_EQ(runEnd[0], 0);
        EXPECT_EQ(runEnd[1], std::min(e.Edge->RunLength(), e.Chain.Count - e.Edge->First));
    }
}

TEST(GMSnapEventQueue, NextVerticesOfRunPointsLeaveAnEndOnTheRowToTheEdgeThatSchedulesIt) {
    // A run whose last point lies on the next vertex's row, where that vertex's pixel would open
    // it, at an end shared with edges from below: the end is left to the edge of them that
    // schedules it, in the run points' steps as in the general ones. The last point is the
    // next vertex repeated, or back left of it, and the edges from below come in from either
    // side, so that the run's edge is the one to schedule the end in some cases and not in others.
    struct Case {
        const char* name;
        std::vector<TGridPoint> points;
        std::vector<TGridPoint> below;
    };
    const Case cases[] = {
        {"repeated, from the left", {{0, 0}, {2, 2}, {2, 2}}, {{-3, -1}}},
        {"repeated, from the right", {{0, 0}, {2, 2}, {2, 2}}, {{6, -1}}},
        {"repeated, from both sides", {{0, 0}, {2, 2}, {2, 2}}, {{-3, -1}, {6, -2}}},
        {"back left, from the left", {{0, 0}, {3, 2}, {5, 2}, {2, 2}}, {{-1, -4}}},
        {"back left, from both sides", {{0, 0}, {3, 2}, {5, 2}, {2, 2}}, {{-1, -4}, {4, -1}}},
        {"back left at once", {{1, -1}, {4, 2}, {2, 2}}, {{0, -5}, {3, -3}}},
    };
    int left = 0, scheduled = 0;
    for (const Case& c : cases) {
        TChainEdge e(c.points, 0, int32_t(c.points.size()) - 1);
        const TGridPoint v = c.points.back();
        std::vector<std::unique_ptr<TRunEdge>> below;
        for (const TGridPoint p : c.below)
            below.push_back(std::make_unique<TRunEdge>(std::vector<TGridPoint>{p, v}));
        // The ends at v in a ring, counter-clockwise by the directions they leave v in, as
        // TStar links them; every one of them arrives at v.
        std::vector<std::pair<double, TEdge*>> ring;
        const TGridPoint before = c.points[c.points.size() - 2];
        const TGridPoint away =
            before.x == v.x && before.y == v.y ? c.points[c.points.size() - 3] : before;
        ring.push_back({std::atan2(double(away.y - v.y), double(away.x - v.x)), e.Edge.get()});
        for (size_t k = 0; k < below.size(); ++k)
            ring.push_back({std::atan2(double(c.below[k].y - v.y), double(c.below[k].x - v.x)),
                            below[k]->Edge.get()});
        std::sort(ring.begin(), ring.end());
        for (size_t k = 0; k < ring.size(); ++k) {
            TEdge* in = ring[(k + 1) % ring.size()].second;
            TEdge* out = ring[k].second;
            in->Sides[1].SetNext(out, 0);
            out->Sides[0].SetPrev(in, 1);
        }
        const bool leads = TSnapEventQueue::LeadsAtEnd(e.Edge.get(), 1);
        ++(leads ? scheduled : left);
        const int32_t l = e.Edge->LastIndex();
        for (int32_t i = e.Edge->FirstIndex(); i < l; ++i) {
            SCOPED_TRACE(testing::Message() << c.name << ", key at vertex " << i);
            std::string events[2];
            for (const bool runPoints : {false, true}) {
                TSegment2 key = TSegment2::Segment(e.Edge.get(), i);
                TSnapEventQueue q;
                q.Setup(int32_t(ring.size()), nullptr);
                TSnapEventQueue::SetRunPointScheduling(runPoints);
                q.ScheduleNextVertex(&key);
                TSnapEventQueue::SetRunPointScheduling(true);
                events[runPoints] = MSnapQueueEvents(q, &key);
            }
            EXPECT_EQ(events[1], events[0]);
        }
    }
    // The run's edge leaves the end to another edge in some cases and schedules it in others.
    EXPECT_GT(left, 1);
    EXPECT_GT(scheduled, 1);
}

TEST(GMSnapEventQueue, CrossingsAndClosingsNameTheirActiveKeys) {
    TSweepPosition pos;
    pos.OnGrid = true;
    pos.X = 0;
    pos.Y = 1;
    TActive2List list(&pos);
    TChainEdge e({{3, 0}, {0, 2}}, 0, 1);
    TSegment2 left = TSegment2::Side(true, 1, 1);
    TSegment2 segment = TSegment2::Segment(e.Edge.get(), 1);
    TSegment2 right = TSegment2::Side(false, 2, 1);
    list.Add(&left);
    list.Add(&segment);
    list.Add(&right);
    ASSERT_EQ(list.RightOf(&left), &segment);

    TSnapEventQueue q;
    q.Setup(1, &list);
    TExactPoint* point = nullptr;
    TExactPoint* direction = nullptr;
    int32_t kind = 0;
    int32_t key = 0;
    ASSERT_TRUE(left.TestPixelCrossing(segment, q.ExactPool(), point, direction, kind, key));
    left.PendingCrossing = q.PushCrossing(kind, point, direction, key, &left);
    q.PushPixelClose(TGridPoint{1, 1}, &left);
    ASSERT_TRUE(q.Pop());
    EXPECT_EQ(q.Current()->Kind, TSnapEvent::kExitLeft);
    EXPECT_EQ(q.ListA(), (std::vector<TSegment2*>{&left, &segment}));
    EXPECT_EQ(left.PendingCrossing, nullptr);
    ASSERT_TRUE(q.Pop());
    EXPECT_EQ(q.Current()->Kind, TSnapEvent::kPixelClose);
    EXPECT_EQ(q.ListA(), (std::vector<TSegment2*>{&left}));
    EXPECT_FALSE(q.Pop());
}

} // namespace

// An opening taken alone keeps its heap entry until the next opening is queued, which takes it
// over: the queue must look and pop as if the opening had been removed at once, the next
// opening queued in its place included.
TEST(GMSnapEventQueue, ATakenOpeningIsGoneForEveryReader) {
    // The key's next vertex (5, 4) opens a later row.
    TChainEdge e({{3, 1}, {5, 4}, {6, 9}}, 0, 2);
    TSegment2 key = TSegment2::Segment(e.Edge.get(), 1);
    TSnapEventQueue q;
    q.Setup(4, nullptr);
    for (const TGridPoint p :
         {TGridPoint{7, 1}, TGridPoint{3, 1}, TGridPoint{9, 2}, TGridPoint{1, 3}, TGridPoint{8, 5}})
        q.OpeningHeap()->Insert(q.NewPixelEvent(p), nullptr);
    ASSERT_TRUE(q.Pop());
    EXPECT_EQ(q.Current()->Point.x, 3);
    // The next opening without the taken one, before and after the next vertex takes its entry.
    ASSERT_NE(q.NextOpening(), nullptr);
    EXPECT_EQ(q.NextOpening()->Event->Point.x, 7);
    q.ScheduleNextVertex(&key);
    EXPECT_EQ(q.NextOpening()->Event->Point.x, 7);
    EXPECT_EQ(q.OpeningHeap()->Count(), 5u);
    std::vector<TGridPoint> order;
    for (const TTaken& t : Drain(q))
        order.push_back(t.point);
    const std::vector<TGridPoint> expected = {{7, 1}, {9, 2}, {1, 3}, {5, 4}, {8, 5}};
    ASSERT_EQ(order.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(order[i].x, expected[i].x) << i;
        EXPECT_EQ(order[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(q.OpeningHeap()->Count(), 0u);
    // Taken and left so, the last opening's entry goes once when the queue is cleared.
    q.OpeningHeap()->Insert(q.NewPixelEvent(TGridPoint{0, 0}), nullptr);
    ASSERT_TRUE(q.Pop());
    EXPECT_EQ(q.NextOpening(), nullptr);
    q.Clear();
}

// While the opening taken last still holds the top's entry, the next opening is the smaller of
// its two children, the left one of equals. Read through the entries' packed order or through
// the events, it must be the same entry, and it must be the opening the queue takes next: rows
// and columns of both signs, equal pixels side by side, one row and one column alone, and the
// openings heap comparing its events as well (where the entries hold no order).
TEST(GMSnapEventQueue, TheNextOpeningIsTheOneTakenNextEitherWay) {
    struct TRestore {
        ~TRestore() {
            TSnapEventQueue::SetPixelOrderInEntries(true);
            TSnapEventQueue::SetNextOpeningByEntries(true);
        }
    } restore;
    const std::vector<std::vector<TGridPoint>> cases = {
        {{7, 1}, {3, 1}, {9, 2}, {1, 3}, {8, 5}},
        {{0, 0}, {5, 0}, {5, 0}, {-5, 0}, {-5, 0}, {5, 0}, {0, 1}},
        {{2, -3}, {-2, -3}, {2, 3}, {-2, 3}, {0, -1}, {0, 1}, {-7, 0}, {7, 0}},
        {{4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 3}, {4, 2}, {4, 5}, {4, -1}},
        {{-1, 6}, {0, 6}, {1, 6}, {-1, 6}, {1, 6}, {0, 6}, {2, 6}, {-2, 6}},
        {{1000000, -1000000},
         {-1000000, 1000000},
         {-1000000, -1000000},
         {1000000, 1000000},
         {0, 0},
         {-1000000, -1000000},
         {999999, -1000000},
         {-999999, -1000000}},
    };
    int compared = 0;
    int taken = 0;
    for (size_t c = 0; c < cases.size(); ++c) {
        for (const bool packed : {true, false}) {
            SCOPED_TRACE(testing::Message() << "case " << c << ", packed " << packed);
            TSnapEventQueue::SetPixelOrderInEntries(packed);
            TSnapEventQueue q;
            q.Setup(4, nullptr);
            EXPECT_EQ(q.OpeningHeap()->OrderedByPixel(), packed);
            for (const TGridPoint p : cases[c])
                q.OpeningHeap()->Insert(q.NewPixelEvent(p), nullptr);
            const TSnapHeapEntry* next = nullptr;
            bool known = false;
            TGridPoint nextPixel{0, 0};
            while (q.Pop()) {
                if (known) {
                    // The entry read may since hold another event: its pixel as read tells.
                    EXPECT_EQ(q.Current()->Point.x, nextPixel.x);
                    EXPECT_EQ(q.Current()->Point.y, nextPixel.y);
                    ++taken;
                }
                TSnapEventQueue::SetNextOpeningByEntries(false);
                const TSnapHeapEntry* general = q.NextOpening();
                TSnapEventQueue::SetNextOpeningByEntries(true);
                next = q.NextOpening();
                EXPECT_EQ(next, general);
                ++compared;
                // Read after an opening taken alone, as the quiet pixels' test reads it.
                known = next != nullptr && q.TakenTogether() == 1;
                if (known)
                    nextPixel = next->Event->Point;
            }
            EXPECT_EQ(next, nullptr);
            q.Clear();
        }
    }
    EXPECT_GT(compared, 40);
    EXPECT_GT(taken, 25);
}

// A top replaced by an event of any place: every pixel must still be taken whole, its equal
// openings told by the tie bits as the queue reads them, among removals and plain pops.
TEST(GMSnapEventQueue, ReplacingTheTopAgreesWithAMultiset) {
    struct TLess {
        bool operator()(const TGridPoint& a, const TGridPoint& b) const {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        }
    };
    int64_t replaced = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        TSnapEventQueue q;
        q.Setup(1, nullptr);
        TSnapEventHeap heap(3, 32);
        std::multimap<TGridPoint, TSnapHeapEntry*, TLess> reference;
        const auto make = [&] {
            return q.NewPixelEvent(TGridPoint{int32_t(rng() % 4), int32_t(rng() % 5)});
        };
        for (int step = 0; step < 2000; ++step) {
            const uint32_t r = rng() % 10;
            if (reference.empty() || r < 4) {
                TSnapEvent* ev = make();
                reference.emplace(ev->Point, heap.Insert(ev, nullptr));
            } else if (r < 5) {
                auto it = reference.begin();
                std::advance(it, rng() % reference.size());
                TSnapEvent* ev = it->second->Event;
                heap.Remove(it->second);
                q.FreeEvent(ev);
                reference.erase(it);
            } else {
                // Every opening of the top pixel, the first one's entry often taken over.
                const TGridPoint p = reference.begin()->first;
                const size_t expected = reference.count(p);
                size_t taken = 0;
                // A replacement not after the pixel stands among its openings, or before them.
                bool among = false;
                for (bool first = true;; first = false) {
                    TSnapHeapEntry* top = heap.Top();
                    const bool more = top->HasTie() && heap.TopHasEqualChild();
                    auto range = reference.equal_range(p);
                    auto found = range.first;
                    while (found != range.second && found->second != top)
                        ++found;
                    ASSERT_NE(found, range.second) << "step " << step;
                    reference.erase(found);
                    TSnapEvent* ev = top->Event;
                    if (first && rng() % 2 == 0) {
                        TSnapEvent* later = make();
                        among = !TLess()(p, later->Point);
                        reference.emplace(later->Point, heap.ReplaceTop(later, nullptr));
                        ++replaced;
                    } else {
                        heap.PopTop();
                    }
                    q.FreeEvent(ev);
                    ++taken;
                    // A replacement not after the pixel may come first now: the heap's order is
                    // checked below.
                    if (!more || among)
                        break;
                }
                if (!among) {
                    ASSERT_EQ(taken, expected) << "step " << step;
                    ASSERT_EQ(reference.count(p), 0u) << "step " << step;
                }
            }
            ASSERT_EQ(heap.Count(), reference.size());
            for (uint32_t i = 1; i <= heap.Count(); ++i)
                ASSERT_EQ(heap.At(i)->Slot(), i);
            if (!reference.empty()) {
                const TGridPoint t = heap.Top()->Event->Point;
                ASSERT_EQ(t.x, reference.begin()->first.x);
                ASSERT_EQ(t.y, reference.begin()->first.y);
            }
        }
        while (TSnapHeapEntry* top = heap.Top()) {
            TSnapEvent* ev = top->Event;
            heap.PopTop();
            q.FreeEvent(ev);
        }
    }
    EXPECT_GT(replaced, 2000);
}

// A heap whose entries keep no slots must hold every event in the slot, and with the tie marks,
// that a heap keeping them gives, step by step through insertions (equal pixels among them),
// replacements of the top, pops and removals of any entry (found through the heap), and once its
// slots are kept again, every entry must know its slot.
TEST(GMSnapEventQueue, HeapsWithoutSlotsHoldTheSameEntriesAsHeapsWithThem) {
    int64_t removals = 0;
    int64_t ties = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        TSnapEventQueue q;
        q.Setup(1, nullptr);
        TSnapEventHeap kept(3, 32);
        TSnapEventHeap lean(3, 32);
        lean.SetSlotsTracked(false);
        ASSERT_FALSE(lean.TracksSlots());
        // Both heaps share the events; the pairs name one entry of each.
        std::vector<std::pair<TSnapHeapEntry*, TSnapHeapEntry*>> live;
        const auto make = [&] {
            return q.NewPixelEvent(TGridPoint{int32_t(rng() % 5), int32_t(rng() % 6)});
        };
        const auto forget = [&](TSnapHeapEntry* top) {
            for (auto it = live.begin(); it != live.end(); ++it) {
                if (it->first == top) {
                    live.erase(it);
                    return;
                }
            }
        };
        for (int step = 0; step < 1500; ++step) {
            const uint32_t r = rng() % 10;
            if (live.empty() || r < 4) {
                TSnapEvent* ev = make();
                live.emplace_back(kept.Insert(ev, nullptr), lean.Insert(ev, nullptr));
            } else if (r < 6) {
                TSnapEvent* ev = make();
                TSnapHeapEntry* top = kept.Top();
                TSnapEvent* old = top->Event;
                forget(top);
                live.emplace_back(kept.ReplaceTop(ev, nullptr), lean.ReplaceTop(ev, nullptr));
                q.FreeEvent(old);
            } else if (r < 8) {
                TSnapEvent* old = kept.Top()->Event;
                forget(kept.Top());
                ASSERT_TRUE(kept.PopTop());
                ASSERT_TRUE(lean.PopTop());
                q.FreeEvent(old);
            } else {
                const size_t k = rng() % live.size();
                TSnapEvent* old = live[k].first->Event;
                kept.Remove(live[k].first);
                lean.Remove(live[k].second);
                live.erase(live.begin() + std::ptrdiff_t(k));
                q.FreeEvent(old);
                ++removals;
            }
            ASSERT_EQ(lean.Count(), kept.Count()) << "step " << step;
            for (uint32_t i = 1; i <= kept.Count(); ++i) {
                ASSERT_EQ(lean.At(i)->Event, kept.At(i)->Event) << "step " << step << " slot " << i;
                ASSERT_EQ(lean.At(i)->HasTie(), kept.At(i)->HasTie())
                    << "step " << step << " slot " << i;
                ties += kept.At(i)->HasTie() ? 1 : 0;
            }
        }
        lean.SetSlotsTracked(true);
        for (uint32_t i = 1; i <= lean.Count(); ++i)
            ASSERT_EQ(lean.At(i)->Slot(), i);
        while (TSnapHeapEntry* top = kept.Top()) {
            TSnapEvent* ev = top->Event;
            kept.PopTop();
            lean.PopTop();
            q.FreeEvent(ev);
        }
        EXPECT_TRUE(lean.Empty());
    }
    EXPECT_GT(removals, 1000);
    EXPECT_GT(ties, 1000);
}

// Setup decides which heaps keep their entries' slots: with the switch on only the two crossing
// heaps, whose pending entries are cancelled, keep them; off, every heap does, and a change
// between Setups waits for the next one. Either way cancelled crossings (looked up by their
// slots) and a cancelled closing (looked for through its heap) never come out, and the others
// come out in order.
TEST(GMSnapEventQueue, OnlyTheCrossingHeapsKeepSlotsAndCancellingWorksInEveryHeap) {
    // The switch is on again for the tests after this one, also where this one stops early.
    struct TRestore {
        ~TRestore() { TSnapEventQueue::SetSlotsOnlyWhereCancelled(true); }
    } restore;
    for (const bool lean : {true, false}) {
        SCOPED_TRACE(lean ? "slots only where cancelled" : "slots everywhere");
        TSnapEventQueue::SetSlotsOnlyWhereCancelled(lean);
        TQueueFixture f;
        TSnapEventQueue::SetSlotsOnlyWhereCancelled(!lean);
        TSnapEventQueue& q = f.Queue;
        EXPECT_TRUE(q.EvenHeap()->TracksSlots());
        EXPECT_TRUE(q.OddHeap()->TracksSlots());
        for (TSnapEventHeap* h : {q.SeedHeap(), q.OpeningHeap(), q.ClosingHeap()})
            EXPECT_EQ(h->TracksSlots(), !lean);
        // Crossings on rows (even keys) and inside bands (odd keys), every third one cancelled
        // out of order, and closings, one of them cancelled.
        std::vector<TSnapHeapEntry*> cancelled;
        std::vector<std::pair<int32_t, int32_t>> kept; // kind, key
        for (int32_t i = 0; i < 30; ++i) {
            const int32_t kind = i % 2 ? K::kExitRight : K::kEnterLeft;
            const int32_t w = i % 3 == 1 ? 2 : 1;
            const int64_t x = (i * 7) % 11;
            const int64_t y = i / 4;
            TSnapHeapEntry* e = f.Crossing(kind, x, y * w + (w == 2 ? 1 : 0), w);
            if (i % 3 == 0)
                cancelled.push_back(e);
            else
                kept.emplace_back(kind, e->Event->Key);
        }
        kept.emplace_back(K::kPixelClose, 5);
        kept.emplace_back(K::kPixelClose, 5);
        TSnapHeapEntry* gone = q.PushPixelClose(TGridPoint{4, 2}, nullptr);
        q.PushPixelClose(TGridPoint{1, 2}, nullptr);
        q.PushPixelClose(TGridPoint{6, 2}, nullptr);
        std::shuffle(cancelled.begin(), cancelled.end(), std::mt19937(7));
        for (TSnapHeapEntry* e : cancelled)
            EXPECT_TRUE(q.Cancel(e));
        EXPECT_TRUE(q.Cancel(gone));
        EXPECT_EQ(q.ClosingHeap()->Count(), 2u);
        const std::vector<TTaken> taken = Drain(q);
        std::vector<std::pair<int32_t, int32_t>> got;
        // Each heap gives its events in key order.
        int32_t lastKey[2] = {std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::min()};
        for (const TTaken& t : taken) {
            got.emplace_back(t.kind, t.key);
            if (t.kind == K::kPixelClose) {
                EXPECT_EQ(t.point.y, 2);
                EXPECT_NE(t.point.x, 4);
                continue;
            }
            EXPECT_LE(lastKey[t.key & 1], t.key);
            lastKey[t.key & 1] = t.key;
        }
        std::sort(got.begin(), got.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(got, kept);
    }
}

// Quiet closings held out of the closings must come out as the closings give them: in the band
// after its crossings, by column, each with its own key and marked quiet, through more closings
// than the held slots take, a plain closing queued while some are held, and a closing taken at
// once (TakeCloseNow) while others are held, and closings of later rows held beside those of
// the current one (the row goes before the column).
TEST(GMSnapEventQueue, HeldQuietClosingsComeOutAsTheClosingsGiveThem) {
    // Steps: a quiet closing at column x (kind 0), a plain closing (1), a band crossing (2), a
    // closing taken now at column x when it can be (3), each of a pixel in row y.
    struct TStep {
        int32_t what;
        int32_t x;
        int32_t y = 1;
    };
    struct TCase {
        const char* name;
        std::vector<TStep> steps;
    };
    const TCase cases[] = {
        {"one", {{0, 5}}},
        {"out of column order", {{0, 5}, {0, -3}, {0, 9}, {0, 0}}},
        {"more than the slots", {{0, 5}, {0, -3}, {0, 9}, {0, 0}, {0, 7}, {0, -8}, {0, 2}}},
        {"a plain closing among them", {{0, 5}, {0, -3}, {1, 1}, {0, 9}, {0, -6}}},
        {"after a plain closing", {{1, 4}, {0, 5}, {0, -3}}},
        {"with crossings in the band", {{0, 5}, {2, 3}, {0, -3}, {2, -1}}},
        {"taken now beside held ones", {{0, 5}, {3, -2}, {0, 1}}},
        {"taken now alone", {{3, 6}}},
        {"at one pixel", {{0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 5}}},
        {"rows before columns", {{0, -4, 3}, {0, 5}, {0, -9, 2}, {0, 2, 3}}},
        {"rows through a plain closing", {{0, 7, 2}, {0, -2, 3}, {1, 0, 2}, {0, -5, 2}}},
        {"rows with a slot taken again", {{0, 3, 4}, {0, 8}, {0, -1, 2}, {3, 0}, {0, 6, 1}}},
    };
    struct TOut {
        int32_t kind;
        int32_t key;
        TGridPoint point;
        bool quiet;
        std::vector<TSegment2*> listA;
        bool operator==(const TOut& o) const {
            return kind == o.kind && key == o.key && point.x == o.point.x && point.y == o.point.y &&
                   quiet == o.quiet && listA == o.listA;
        }
    };
    std::vector<TSegment2> keys;
    for (int32_t i = 0; i < 16; ++i)
        keys.push_back(TSegment2::Side(true, i, 1));
    const auto run = [&keys](const TCase& c) {
        TQueueFixture f;
        TSnapEventQueue& q = f.Queue;
        // Row 1 is current; the closings lie in band 3, the next opening in row 2.
        q.OpeningHeap()->Insert(q.NewPixelEvent(TGridPoint{0, 1}), nullptr);
        q.OpeningHeap()->Insert(q.NewPixelEvent(TGridPoint{0, 2}), nullptr);
        EXPECT_TRUE(q.Pop());
        std::vector<TOut> out;
        const auto take = [&out, &q] {
            const TSnapEvent& e = *q.Current();
            out.push_back({e.Kind, q.CurrentRow(), e.Point, e.Quiet, q.ListA().ToVector()});
        };
        size_t k = 0;
        for (const TStep& s : c.steps) {
            TSegment2* key = &keys[k++];
            const TGridPoint pixel{s.x, s.y};
            if (s.what == 0)
                q.PushQuietClose(pixel, key);
            else if (s.what == 1)
                q.PushPixelClose(pixel, key);
            else if (s.what == 2)
                f.Crossing(K::kExitRight, 4 * s.x, 6, 4);
            else if (q.TakeCloseNow(pixel, key))
                take();
            else
                q.PushQuietClose(pixel, key);
        }
        while (q.Pop())
            take();
        return out;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TOut> held = run(c);
        TSnapEventQueue::SetHeldQuietCloses(false);
        const std::vector<TOut> general = run(c);
        TSnapEventQueue::SetHeldQuietCloses(true);
        ASSERT_EQ(held.size(), general.size());
        for (size_t i = 0; i < held.size(); ++i) {
            SCOPED_TRACE("event " + std::to_string(i));
            EXPECT_TRUE(held[i] == general[i]);
        }
    }
}

// A band crossing taken at once (TakeCrossingNow) must be taken exactly where Pop would take it
// next, with the row Pop leaves and every later event in Pop's order, and refused otherwise:
// beside openings of the row and of later rows, a seed of the row or of a later row with no
// opening queued (moved as Pop moves it), another crossing of the band or of the row, held and
// plain closings, and a crossing with a key of a row.
TEST(GMSnapEventQueue, ACrossingTakenAtOnceIsTheOnePopTakesNext) {
    // Queued before the crossing, row 1 current: an opening (kind 0), a seed (1), a crossing
    // (2, at (x / 4, y / 4)), a held quiet closing (3) and a plain closing (4).
    struct TStep {
        int32_t what;
        int32_t x;
        int32_t y = 1;
    };
    struct TCase {
        const char* name;
        std::vector<TStep> steps;
        bool taken;
        // The crossing's point in quarters; on row 1 where y is 4.
        int32_t y = 6;
    };
    const TCase cases[] = {
        {"alone", {}, true},
        {"an opening of a later row", {{0, -3, 2}, {0, 9, 4}}, true},
        {"an opening of the row", {{0, 7}}, false},
        {"an opening of the row left of it", {{0, -5}, {0, 2, 3}}, false},
        {"a seed of the row", {{1, 6}}, false},
        {"a seed of a later row", {{1, -2, 3}, {1, 4, 5}}, true},
        {"a crossing of the band after it", {{2, 40, 6}}, false},
        {"a crossing of the band before it", {{2, -40, 5}}, false},
        {"a crossing of a later band", {{2, 8, 10}}, false},
        {"a crossing on the row", {{2, 24, 4}}, false},
        {"closings", {{3, 5}, {3, -3}, {4, 1}, {3, 2}}, true},
        {"held closings and a later opening", {{3, 5}, {0, 0, 2}, {3, -8}}, true},
        {"its key a row's", {}, false, 4},
    };
    struct TOut {
        int32_t kind;
        int32_t row;
        TGridPoint point;
        std::vector<TSegment2*> listA;
        bool operator==(const TOut& o) const {
            return kind == o.kind && row == o.row && point.x == o.point.x && point.y == o.point.y &&
                   listA == o.listA;
        }
    };
    std::vector<TSegment2> keys;
    for (int32_t i = 0; i < 8; ++i)
        keys.push_back(TSegment2::Side(true, i, 1));
    // The crossing queued and popped (`now` false) or offered to TakeCrossingNow first.
    const auto run = [&keys](const TCase& c, bool now, bool& taken) {
        TQueueFixture f;
        TSnapEventQueue& q = f.Queue;
        q.OpeningHeap()->Insert(q.NewPixelEvent(TGridPoint{-9, 1}), nullptr);
        EXPECT_TRUE(q.Pop());
        const auto crossing = [&q](int32_t x, int32_t y) {
            TRecordPool& pool = q.ExactPool();
            TExactPoint* p = FromIntegers(pool, x, y, 4);
            TExactPoint* d = FromIntegers(pool, 0, 1, 1);
            return q.NewCrossing(K::kExitRight, p, d, TSnapEventQueue::KeyOf(TPointRef(*p)));
        };
        size_t k = 1;
        for (const TStep& s : c.steps) {
            TSegment2* key = &keys[k++];
            const TGridPoint pixel{s.x, s.y};
            if (s.what == 0)
                q.OpeningHeap()->Insert(q.NewPixelEvent(pixel), nullptr);
            else if (s.what == 1)
                q.SeedHeap()->Insert(q.NewPixelEvent(pixel), nullptr);
            else if (s.what == 2)
                key->PendingCrossing = q.QueueCrossing(crossing(s.x, s.y), key);
            else if (s.what == 3)
                q.PushQuietClose(pixel, key);
            else
                q.PushPixelClose(pixel, key);
        }
        std::vector<TOut> out;
        const auto take = [&out, &q] {
            const TSnapEvent& e = *q.Current();
            out.push_back({e.Kind, q.CurrentRow(), e.Point, q.ListA().ToVector()});
        };
        TSnapEvent* ev = crossing(2, c.y);
        taken = now && q.TakeCrossingNow(ev, &keys[0]);
        if (taken)
            take();
        else
            keys[0].PendingCrossing = q.QueueCrossing(ev, &keys[0]);
        while (q.Pop())
            take();
        return out;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool taken = false;
        const std::vector<TOut> general = run(c, false, taken);
        const std::vector<TOut> atOnce = run(c, true, taken);
        EXPECT_EQ(taken, c.taken);
        ASSERT_EQ(atOnce.size(), general.size());
        for (size_t i = 0; i < general.size(); ++i) {
            SCOPED_TRACE("event " + std::to_string(i));
            EXPECT_TRUE(atOnce[i] == general[i]);
        }
    }
}

// A closing offered to TakeCloseNow, row 1 current, is taken or refused, with the queue left and
// every later event given, the same with its checks made once as through every check: beside
// openings of the row and of later rows (the opening taken last still holding the top, or not),
// seeds with the openings empty, held and plain closings, crossings of the band and of the row,
// and a closing of a later row.
TEST(GMSnapEventQueue, AClosingTakenAtOnceWithItsChecksMadeOnceIsTheSame) {
    struct TRestore {
        ~TRestore() { TSnapEventQueue::SetCloseNowChecksOnce(true); }
    } restore;
    // Queued before the closing is offered: an opening (kind 0), a seed (1), a crossing (2, at
    // (x / 4, y / 4)), a held quiet closing (3), a plain closing (4); a pop (5).
    struct TStep {
        int32_t what;
        int32_t x;
        int32_t y = 1;
    };
    struct TCase {
        const char* name;
        std::vector<TStep> steps;
        bool taken;
        // The closing's pixel row.
        int32_t y = 1;
    };
    const TCase cases[] = {
        {"alone", {}, true},
        {"an opening of a later row", {{0, -3, 2}, {0, 9, 4}}, true},
        {"an opening of the row", {{0, 7}}, false},
        {"an opening of the row, none taken last", {{0, 7}, {5, 0}, {0, 9, 3}}, true},
        {"the openings empty, a seed of the row", {{1, 6}}, false},
        {"the openings empty, a seed of a later row", {{1, -2, 3}, {1, 4, 5}}, true},
        {"a seed of a later row beside an opening", {{0, 4, 2}, {1, 4, 5}}, true},
        {"a crossing of the band", {{2, 40, 6}}, false},
        {"a crossing on the row", {{2, 24, 4}}, false},
        {"held closings", {{3, 5}, {3, -3}}, false},
        {"a plain closing", {{4, 1}}, false},
        {"a closing of a later row", {{0, 2, 5}}, false, 3},
    };
    struct TOut {
        int32_t kind;
        int32_t row;
        TGridPoint point;
        std::vector<TSegment2*> listA;
        bool operator==(const TOut& o) const {
            return kind == o.kind && row == o.row && point.x == o.point.x && point.y == o.point.y &&
                   listA == o.listA;
        }
    };
    std::vector<TSegment2> keys;
    for (int32_t i = 0; i < 8; ++i)
        keys.push_back(TSegment2::Side(true, i, 1));
    const auto run = [&keys](const TCase& c, bool once, bool& taken) {
        TSnapEventQueue::SetCloseNowChecksOnce(once);
        TQueueFixture f;
        TSnapEventQueue& q = f.Queue;
        q.OpeningHeap()->Insert(q.NewPixelEvent(TGridPoint{-9, 1}), nullptr);
        EXPECT_TRUE(q.Pop());
        std::vector<TOut> out;
        const auto take = [&out, &q] {
            const TSnapEvent* e = q.Current();
            out.push_back({e ? e->Kind : -1, q.CurrentRow(), e ? e->Point : TGridPoint{0, 0},
                           q.ListA().ToVector()});
        };
        size_t k = 1;
        for (const TStep& s : c.steps) {
            TSegment2* key = &keys[k++];
            const TGridPoint pixel{s.x, s.y};
            if (s.what == 0) {
                q.OpeningHeap()->Insert(q.NewPixelEvent(pixel), nullptr);
            } else if (s.what == 1) {
                q.SeedHeap()->Insert(q.NewPixelEvent(pixel), nullptr);
            } else if (s.what == 2) {
                TRecordPool& pool = q.ExactPool();
                TExactPoint* p = FromIntegers(pool, s.x, s.y, 4);
                TExactPoint* d = FromIntegers(pool, 0, 1, 1);
                key->PendingCrossing = q.QueueCrossing(
                    q.NewCrossing(K::kExitRight, p, d, TSnapEventQueue::KeyOf(TPointRef(*p))), key);
            } else if (s.what == 3) {
                q.PushQuietClose(pixel, key);
            } else if (s.what == 4) {
                q.PushPixelClose(pixel, key);
            } else {
                EXPECT_TRUE(q.Pop());
                take();
            }
        }
        const TGridPoint pixel{2, c.y};
        taken = q.TakeCloseNow(pixel, &keys[0]);
        if (taken)
            take();
        else
            q.PushQuietClose(pixel, &keys[0]);
        while (q.Pop())
            take();
        return out;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool taken = false;
        const std::vector<TOut> general = run(c, false, taken);
        EXPECT_EQ(taken, c.taken);
        const std::vector<TOut> once = run(c, true, taken);
        EXPECT_EQ(taken, c.taken);
        ASSERT_EQ(once.size(), general.size());
        for (size_t i = 0; i < general.size(); ++i) {
            SCOPED_TRACE("event " + std::to_string(i));
            EXPECT_TRUE(once[i] == general[i]);
        }
    }
}

// Crossings of segments between grid points keep their point as integers, and two of one row or
// band are ordered by 128-bit products of those. Over segments spanning the whole range the map's
// paths clamp coordinates to (steep, near-level, rising and falling, moving right and left) and
// along the frame's rows, crossing pixel sides at both ends of the range and near zero, with some
// meeting at one point with other slopes and weights, every pair must compare as their exact points
// compare.
TEST(GMSnapEventQueue, CrossingsInIntegersCompareAsTheirExactPointsAcrossTheRange) {
    constexpr int32_t L = Input::TPathBuilder::kLimit;
    // The frame's level chains run along the rows at its corners.
    constexpr int32_t F = Input::TChainData::kFrame;
    struct TSupport {
        TGridPoint a, b; // a before b in sweep order
    };
    const TSupport supports[] = {
        {{-L, -L}, {L, L}},      {{L, -L}, {-L, L}},         {{-L, L - 1}, {L, L}},
        {{L, L - 1}, {-L, L}},   {{-L, -L}, {L, -L + 1}},    {{-L, 0}, {L, 1}},
        {{-L, 0}, {L, 3}},       {{-1, -L}, {0, L}},         {{L - 1, -L}, {L, L}},
        {{-L + 1, -L}, {-L, L}}, {{-L, -L}, {L - 1, L}},     {{-L, -L + 2}, {L, L - 2}},
        {{3, -3}, {-5, 5}},      {{5, -3}, {-3, 1}},         {{0, 0}, {3, 1}},
        {{-3, -1}, {6, 2}},      {{L, -L}, {-L + 1, L - 1}}, {{-L, L - 2}, {L, L - 1}},
        {{-F, F}, {F, F}},       {{-F, -F}, {F, -F}},        {{-F, -F}, {-F, F}}};
    const int32_t sides[] = {-L + 1, -L / 2 - 1, -7, -1, 0, 1, 2, L / 3, L - 1, L, F};
    struct TMade {
        TSnapEvent grid;
        TSnapEvent exact;
    };
    TRecordPool pool(sizeof(TExactPoint), 512);
    std::vector<TMade> made;
    for (const TSupport& s : supports) {
        TRunEdge edge({s.a, s.b});
        const TSegment2 key = TSegment2::Segment(edge.Edge.get(), 1);
        const bool movingLeft = s.b.x < s.a.x;
        for (const int32_t xs : sides) {
            if (movingLeft ? !(s.a.x >= xs && s.b.x < xs) : !(s.a.x < xs && s.b.x >= xs))
                continue;
            // The row the segment is in at x = xs.
            const int64_t dx = std::abs(int64_t(s.b.x) - s.a.x);
            const int64_t rise = (int64_t(s.b.y) - s.a.y) * std::abs(int64_t(xs) - s.a.x);
            const int32_t yp = int32_t(s.a.y + rise / dx);
            for (const bool leftSide : {false, true}) {
                const TSegment2 side = TSegment2::Side(leftSide, xs, yp);
                TMade m;
                int64_t grid[3] = {0, 0, 0};
                const bool crosses =
                    movingLeft ? side.TestPixelCrossing(key, pool, m.exact.Exact, m.exact.Direction,
                                                        m.exact.Kind, m.exact.Key, grid)
                               : key.TestPixelCrossing(side, pool, m.exact.Exact, m.exact.Direction,
                                                       m.exact.Kind, m.exact.Key, grid);
                if (!crosses)
                    continue;
                EXPECT_NE(grid[2], 0);
                m.grid = m.exact;
                m.grid.GridX = grid[0];
                m.grid.GridY = grid[1];
                m.grid.GridW = grid[2];
                made.push_back(m);
            }
        }
    }
    int64_t sameKey = 0;
    int64_t samePoint = 0;
    for (size_t i = 0; i < made.size(); ++i) {
        for (size_t j = 0; j < made.size(); ++j) {
            const TSnapEvent& a = made[i].exact;
            const TSnapEvent& b = made[j].exact;
            const int32_t exact = TSnapEventQueue::CompareWithinKey(a, b);
            const int32_t grid = TSnapEventQueue::CompareWithinKey(made[i].grid, made[j].grid);
            ASSERT_EQ(grid, exact) << i << " against " << j << ": (" << a.Exact->X << ", "
                                   << a.Exact->Y << ") / " << a.Exact->W << " and (" << b.Exact->X
                                   << ", " << b.Exact->Y << ") / " << b.Exact->W;
            if (i != j && a.Key == b.Key) {
                ++sameKey;
                samePoint += CompareSweepOrder(*a.Exact, *b.Exact) == 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(made.size(), 80u);
    EXPECT_GT(sameKey, 100);
    EXPECT_GT(samePoint, 10);
    for (TMade& m : made) {
        FreeExactPoint(pool, m.exact.Exact);
        FreeExactPoint(pool, m.exact.Direction);
    }
}

namespace {

// A pixel event of the queue's making: an opening, or a closing as PushPixelClose makes one.
TSnapEvent* MPixelEvent(TSnapEventQueue& q, bool closing, TGridPoint p) {
    TSnapEvent* ev = q.NewPixelEvent(p);
    if (closing) {
        ev->Kind = K::kPixelClose;
        ev->Key =
            int32_t(std::clamp<int64_t>(2 * int64_t(p.y) + 1, std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max()));
    }
    return ev;
}

} // namespace

// A heap of pixel events that compares the key and column packed in its entries must hold every
// event in the slot, with the tie marks, that a heap comparing the events gives, step by step
// through insertions, replacements of the top, pops and removals (found through the heap), and
// tell the same equal children of its top. Openings and closings, with columns and rows of
// either sign up to the ends of the range: rows far out share their saturated key, so that only
// the column orders them, and the columns' signs must order as the numbers do.
TEST(GMSnapEventQueue, HeapsOrderedByPixelHoldTheSameEntriesAsHeapsComparingEvents) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const int32_t columns[] = {kMin, kMin + 1, -7, -1, 0, 1, 3, kMax - 1, kMax};
    const int32_t rows[] = {kMin, -(1 << 30) - 3, -2, 0, 1, (1 << 30) + 5, kMax};
    int64_t ties = 0;
    int64_t sharedKeys = 0;
    for (const bool closing : {false, true}) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << (closing ? "closings" : "openings") << ", seed " << seed);
            std::mt19937 rng(seed);
            TSnapEventQueue q;
            q.Setup(1, nullptr);
            TSnapEventHeap events(3, 32);
            TSnapEventHeap packed(3, 32);
            events.SetSlotsTracked(false);
            packed.SetSlotsTracked(false);
            packed.SetOrderedByPixel(true);
            ASSERT_TRUE(packed.OrderedByPixel());
            ASSERT_FALSE(events.OrderedByPixel());
            std::vector<std::pair<TSnapHeapEntry*, TSnapHeapEntry*>> live;
            const auto make = [&] {
                // Few distinct pixels, so that equal ones meet often; four columns in turn of the
                // nine, most of the seeds' with both signs.
                const TGridPoint p{columns[(rng() % 4 + seed) % 9], rows[rng() % 3 + seed % 5]};
                return MPixelEvent(q, closing, p);
            };
            const auto forget = [&](TSnapHeapEntry* top) {
                for (auto it = live.begin(); it != live.end(); ++it) {
                    if (it->first == top) {
                        live.erase(it);
                        return;
                    }
                }
            };
            for (int step = 0; step < 1200; ++step) {
                const uint32_t r = rng() % 10;
                if (live.empty() || r < 4) {
                    TSnapEvent* ev = make();
                    live.emplace_back(events.Insert(ev, nullptr), packed.Insert(ev, nullptr));
                } else if (r < 6) {
                    TSnapEvent* ev = make();
                    TSnapHeapEntry* top = events.Top();
                    TSnapEvent* old = top->Event;
                    forget(top);
                    live.emplace_back(events.ReplaceTop(ev, nullptr),
                                      packed.ReplaceTop(ev, nullptr));
                    q.FreeEvent(old);
                } else if (r < 8) {
                    TSnapEvent* old = events.Top()->Event;
                    forget(events.Top());
                    ASSERT_TRUE(events.PopTop());
                    ASSERT_TRUE(packed.PopTop());
                    q.FreeEvent(old);
                } else {
                    const size_t k = rng() % live.size();
                    TSnapEvent* old = live[k].first->Event;
                    events.Remove(live[k].first);
                    packed.Remove(live[k].second);
                    live.erase(live.begin() + std::ptrdiff_t(k));
                    q.FreeEvent(old);
                }
                ASSERT_EQ(packed.Count(), events.Count()) << "step " << step;
                ASSERT_EQ(packed.TopHasEqualChild(), events.TopHasEqualChild()) << "step " << step;
                for (uint32_t i = 1; i <= events.Count(); ++i) {
                    ASSERT_EQ(packed.At(i)->Event, events.At(i)->Event)
                        << "step " << step << " slot " << i;
                    ASSERT_EQ(packed.At(i)->HasTie(), events.At(i)->HasTie())
                        << "step " << step << " slot " << i;
                    ties += events.At(i)->HasTie() ? 1 : 0;
                    if (i > 1 && events.At(i)->Event->Key == events.At(1)->Event->Key &&
                        events.At(i)->Event->Point.y != events.At(1)->Event->Point.y)
                        ++sharedKeys;
                }
            }
            while (TSnapHeapEntry* top = events.Top()) {
                TSnapEvent* ev = top->Event;
                events.PopTop();
                packed.PopTop();
                q.FreeEvent(ev);
            }
            EXPECT_TRUE(packed.Empty());
        }
    }
    EXPECT_GT(ties, 1000);
    EXPECT_GT(sharedKeys, 100);
}

// An entry into an empty heap and the top of a heap of one or two entries take direct steps; the
// heaps must be left as the general steps leave them. Random insertions, replacements, pops and
// removals on heaps kept small, of each kind of heap (slots kept and events compared, as the
// crossings' heaps; slots not kept; packed order, as the pixel events' heaps), some with no room
// in their slots and pools of one or two entries a block, so that the general steps are also
// taken where the direct ones cannot be: every slot's event, its entry's position with the tie
// mark and its packed order must be the same both ways after every step.
TEST(GMSnapEventQueue, HeapsTakeLoneEntriesDirectlyAsThroughTheGeneralSteps) {
    struct TRestore {
        ~TRestore() { TSnapEventHeap::SetLoneEntriesDirect(true); }
    } restore;
    enum TKind { kTracked, kUntracked, kByPixel };
    struct TCase {
        const char* name;
        TKind kind;
        int32_t capacity;
        uint64_t perBlock;
    };
    const TCase cases[] = {
        {"slots kept", kTracked, 3, 32},
        {"slots not kept", kUntracked, 3, 32},
        {"packed order", kByPixel, 3, 32},
        {"slots kept, no room", kTracked, 0, 32},
        {"packed order, no room", kByPixel, 0, 32},
        {"slots kept, one entry a block", kTracked, 3, 1},
        {"packed order, two entries a block", kByPixel, 3, 2},
    };
    int64_t loneInserts = 0;
    int64_t smallPops = 0;
    int64_t ties = 0;
    for (const TCase& c : cases) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            const auto run = [&](bool direct) {
                TSnapEventHeap::SetLoneEntriesDirect(direct);
                std::mt19937 rng(seed);
                TSnapEventQueue q;
                q.Setup(1, nullptr);
                TSnapEventHeap heap(c.capacity, c.perBlock);
                if (c.kind != kTracked)
                    heap.SetSlotsTracked(false);
                if (c.kind == kByPixel)
                    heap.SetOrderedByPixel(true);
                int32_t made = 0;
                const auto make = [&] {
                    // Few pixels, so that equal events meet often; the vertex names the event.
                    TSnapEvent* ev = MPixelEvent(
                        q, rng() % 3 == 0, TGridPoint{int32_t(rng() % 3), int32_t(rng() % 2)});
                    ev->Vertex = made++;
                    return ev;
                };
                std::vector<TSnapHeapEntry*> live;
                const auto forget = [&](TSnapHeapEntry* entry) {
                    live.erase(std::find(live.begin(), live.end(), entry));
                };
                std::string out;
                for (int step = 0; step < 600; ++step) {
                    const uint32_t r = rng() % 10;
                    // Mostly from and down to the few sizes the direct steps serve.
                    if (heap.Count() < 2 ? r < 6 : (heap.Count() < 5 && r < 3)) {
                        if (direct && heap.Empty())
                            ++loneInserts;
                        live.push_back(heap.Insert(make(), nullptr));
                    } else if (r < 7) {
                        if (heap.Empty())
                            continue;
                        TSnapEvent* old = heap.Top()->Event;
                        forget(heap.Top());
                        live.push_back(heap.ReplaceTop(make(), nullptr));
                        q.FreeEvent(old);
                    } else if (r < 9) {
                        if (direct && heap.Count() >= 1 && heap.Count() <= 2)
                            ++smallPops;
                        TSnapEvent* old = heap.Top() ? heap.Top()->Event : nullptr;
                        if (old)
                            forget(heap.Top());
                        EXPECT_EQ(heap.PopTop(), old != nullptr);
                        q.FreeEvent(old);
                    } else if (!live.empty()) {
                        TSnapHeapEntry* entry = live[rng() % live.size()];
                        TSnapEvent* old = entry->Event;
                        forget(entry);
                        heap.Remove(entry);
                        q.FreeEvent(old);
                    }
                    out += "|";
                    for (uint32_t i = 1; i <= heap.Count(); ++i) {
                        const TSnapHeapEntry& e = *heap.At(i);
                        out += " " + std::to_string(e.Event->Vertex) + "@" +
                               std::to_string(e.Position) + "/" + std::to_string(e.Order);
                        ties += direct && e.HasTie() ? 1 : 0;
                    }
                }
                while (TSnapHeapEntry* top = heap.Top()) {
                    TSnapEvent* ev = top->Event;
                    heap.PopTop();
                    q.FreeEvent(ev);
                }
                return out;
            };
            const std::string direct = run(true);
            EXPECT_EQ(direct, run(false));
        }
    }
    // The direct steps were taken often, and among entries marked as met by equal ones.
    EXPECT_GT(loneInserts, 500);
    EXPECT_GT(smallPops, 1000);
    EXPECT_GT(ties, 1000);
}

// The packed order is taken by the heaps that keep no slots and hold pixel events of one order:
// the seeds and openings where Compare orders openings of a row by their columns, the closings
// always; never by a heap of crossings, and by none when every heap keeps its slots or the
// switch is off. A heap that starts to keep its slots leaves it.
TEST(GMSnapEventQueue, OnlyTheHeapsOfPixelEventsWithoutSlotsComparePackedPixels) {
    struct TRestore {
        ~TRestore() {
            TSnapEventQueue::SetPixelOrderInEntries(true);
            TSnapEventQueue::SetSlotsOnlyWhereCancelled(true);
            TSnapEventQueue::SetOpeningsByColumn(true);
        }
    } restore;
    struct TCase {
        const char* name;
        bool packed, slotsOnlyWhereCancelled, openingsByColumn;
        bool seedsAndOpenings, closings;
    } cases[] = {
        {"on", true, true, true, true, true},
        {"off", false, true, true, false, false},
        {"slots everywhere", true, false, true, false, false},
        {"openings through the general order", true, true, false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSnapEventQueue::SetPixelOrderInEntries(c.packed);
        TSnapEventQueue::SetSlotsOnlyWhereCancelled(c.slotsOnlyWhereCancelled);
        TSnapEventQueue::SetOpeningsByColumn(c.openingsByColumn);
        TSnapEventQueue q;
        q.Setup(10, nullptr);
        TSnapEventQueue::SetPixelOrderInEntries(true);
        TSnapEventQueue::SetSlotsOnlyWhereCancelled(true);
        TSnapEventQueue::SetOpeningsByColumn(true);
        EXPECT_EQ(q.SeedHeap()->OrderedByPixel(), c.seedsAndOpenings);
        EXPECT_EQ(q.OpeningHeap()->OrderedByPixel(), c.seedsAndOpenings);
        EXPECT_EQ(q.ClosingHeap()->OrderedByPixel(), c.closings);
        EXPECT_FALSE(q.EvenHeap()->OrderedByPixel());
        EXPECT_FALSE(q.OddHeap()->OrderedByPixel());
        q.ClosingHeap()->SetSlotsTracked(true);
        EXPECT_FALSE(q.ClosingHeap()->OrderedByPixel());
    }
}

namespace {

// Edges meeting at V, each a run of grid points from its far end to V or from V on (TStar with
// longer runs): the walk that arrives along one edge leaves along its clockwise neighbour.
struct TRunStar {
    std::vector<std::unique_ptr<TRunEdge>> Edges;

    TRunStar(TGridPoint v, const std::vector<std::vector<TGridPoint>>& runs) {
        // Each run as its points from V outwards; an edge starts at V where its next point lies
        // above V (or level to its right), as TStar has it.
        std::vector<std::vector<TGridPoint>> sorted = runs;
        const auto half = [v](TGridPoint p) {
            return (p.y - v.y) > 0 || ((p.y - v.y) == 0 && (p.x - v.x) > 0) ? 0 : 1;
        };
        std::sort(sorted.begin(), sorted.end(), [&](const auto& ra, const auto& rb) {
            const TGridPoint a = ra[0], b = rb[0];
            if (half(a) != half(b))
                return half(a) < half(b);
            return int64_t(a.x - v.x) * (b.y - v.y) - int64_t(a.y - v.y) * (b.x - v.x) > 0;
        });
        std::vector<bool> startsAtV;
        for (const auto& run : sorted) {
            const bool starts = half(run[0]) == 0;
            startsAtV.push_back(starts);
            std::vector<TGridPoint> points{v};
            points.insert(points.end(), run.begin(), run.end());
            if (!starts)
                std::reverse(points.begin(), points.end());
            Edges.push_back(std::make_unique<TRunEdge>(points));
        }
        const size_t n = Edges.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            TEdge* in = Edges[j]->Edge.get();
            TEdge* out = Edges[i]->Edge.get();
            const int arrive = startsAtV[j] ? 0 : 1;
            const int leave = startsAtV[i] ? 1 : 0;
            in->Sides[arrive].SetNext(out, leave);
            out->Sides[leave].SetPrev(in, arrive);
        }
    }
};

} // namespace

// Openings scheduled from run points are marked where their vertex lies before the edge's end,
// and Classify then skips the look at the end: every opening taken must file the keys and
// starting edges the unmarked opening files, through the general scheduling and after a quiet
// pixel, where the edges ending at V list their neighbours round V and the edges starting there.
TEST(GMSnapEventQueue, OpeningsMarkedBeforeTheirEdgesEndAreTakenAsUnmarkedOnes) {
    struct TRestore {
        ~TRestore() { TSnapEventQueue::SetRunOpeningsBeforeEnd(true); }
    } restore;
    const std::vector<std::vector<TGridPoint>> cases[] = {
        // Runs from below ending at V, one starting there.
        {{{-1, -2}, {-2, -4}, {-4, -7}}, {{1, -3}, {3, -5}, {4, -9}}, {{2, 3}, {3, 6}}},
        // Two starting at V, three ending there, one level.
        {{{-3, -1}, {-5, -4}},
         {{0, -2}, {1, -4}, {1, -6}},
         {{4, -1}, {7, -2}},
         {{-2, 0}},
         {{1, 4}, {0, 7}},
         {{3, 2}}},
        // A lone run through V's row from below.
        {{{0, -1}, {2, -3}, {3, -6}, {5, -8}}, {{-1, 2}, {-1, 5}}},
    };
    // What Pop files for the openings and vertices that follow the key's next vertex scheduled
    // from vertex i, with the mark `on`; `quiet`: scheduled as after a quiet pixel of vertex i.
    int marked = 0;
    int ends = 0;
    const auto taken = [&](TEdge* edge, int32_t i, int32_t edges, bool quiet, bool on) {
        TSnapEventQueue::SetRunOpeningsBeforeEnd(on);
        TSegment2 key = TSegment2::Segment(edge, i);
        TSnapEventQueue q;
        q.Setup(edges, nullptr);
        if (quiet) {
            q.SeedHeap()->Insert(q.NewPixelEvent(*edge->RunPoint(i)), nullptr);
            if (!q.Pop() || !q.Current() || q.Current()->Kind != K::kPixelOpen) {
                ADD_FAILURE() << "no opening taken";
                return std::string();
            }
            q.ScheduleNextQuietVertex(&key);
        } else {
            q.ScheduleNextVertex(&key);
        }
        std::string out;
        while (q.Pop()) {
            const TSnapEvent& e = *q.Current();
            if (on && e.BeforeEnd)
                ++marked;
            if (on && e.Vertex == edge->LastIndex() && e.Edge == edge)
                ++ends;
            out += " " + std::to_string(e.Kind) + ":" + std::to_string(e.Point.x) + "," +
                   std::to_string(e.Point.y) + " v" + std::to_string(e.Vertex) + " A";
            for (const TSegment2* s : q.ListA())
                out += s == &key ? "k" : (s ? "?" : "0");
            out += " B";
            for (const TEdge* b : q.ListB())
                out += std::to_string(b->Chain->Points[b->Chain->Count - 1].x) + ",";
        }
        return out;
    };
    for (const auto& runs : cases) {
        TRunStar star({0, 0}, runs);
        const int32_t n = int32_t(star.Edges.size());
        for (int32_t k = 0; k < n; ++k) {
            TEdge* edge = star.Edges[size_t(k)]->Edge.get();
            for (int32_t i = std::max(edge->FirstIndex(), 1); i < edge->LastIndex(); ++i) {
                SCOPED_TRACE(testing::Message() << "edge " << k << ", key at vertex " << i);
                EXPECT_EQ(taken(edge, i, n, false, true), taken(edge, i, n, false, false));
                const TGridPoint* p = edge->RunPoint(i);
                const TGridPoint* next =
                    i + 1 <= edge->RunLength() ? edge->RunPoint(i + 1) : nullptr;
                if (p && next && next->y > p->y)
                    EXPECT_EQ(taken(edge, i, n, true, true), taken(edge, i, n, true, false))
                        << "after a quiet pixel";
            }
        }
    }
    EXPECT_GT(marked, 10);
    EXPECT_GT(ends, 3);
}

// After a quiet pixel the next opening takes over the top's entry only while that entry still
// holds the pixel's opening: where taking the opening moved the next seed into the openings, that
// seed's entry is the top, and the next opening must be queued beside it. Every event, the seed's
// opening among them, must come out as it does where the openings compare their events.
TEST(GMSnapEventQueue, AQuietPixelsNextOpeningLeavesTheSeedMovedInQueued) {
    struct TRestore {
        ~TRestore() { TSnapEventQueue::SetPixelOrderInEntries(true); }
    } restore;
    const std::vector<std::vector<TGridPoint>> cases[] = {
        {{{-1, -2}, {-2, -4}, {-4, -7}}, {{1, -3}, {3, -5}, {4, -9}}, {{2, 3}, {3, 6}}},
        {{{0, -1}, {2, -3}, {3, -6}, {5, -8}}, {{-1, 2}, {-1, 5}}},
    };
    const TGridPoint seed{50, 60};
    int scenes = 0;
    const auto taken = [&](TEdge* edge, int32_t i, int32_t edges, bool packed) {
        TSnapEventQueue::SetPixelOrderInEntries(packed);
        TSegment2 key = TSegment2::Segment(edge, i);
        TSnapEventQueue q;
        q.Setup(edges, nullptr);
        EXPECT_EQ(q.OpeningHeap()->OrderedByPixel(), packed);
        q.SeedHeap()->Insert(q.NewPixelEvent(*edge->RunPoint(i)), nullptr);
        q.SeedHeap()->Insert(q.NewPixelEvent(seed), nullptr);
        if (!q.Pop() || !q.Current() || q.Current()->Kind != K::kPixelOpen) {
            ADD_FAILURE() << "no opening taken";
            return std::string();
        }
        // Taking the pixel's opening has moved the seed in.
        EXPECT_TRUE(q.SeedHeap()->Empty());
        q.ScheduleNextQuietVertex(&key);
        std::string out;
        bool seedTaken = false;
        while (q.Pop()) {
            const TSnapEvent& e = *q.Current();
            seedTaken = seedTaken ||
                        (e.Kind == K::kPixelOpen && e.Point.x == seed.x && e.Point.y == seed.y);
            out += " " + std::to_string(e.Kind) + ":" + std::to_string(e.Point.x) + "," +
                   std::to_string(e.Point.y) + " v" + std::to_string(e.Vertex);
        }
        EXPECT_TRUE(seedTaken) << out;
        return out;
    };
    for (const auto& runs : cases) {
        TRunStar star({0, 0}, runs);
        const int32_t n = int32_t(star.Edges.size());
        for (int32_t k = 0; k < n; ++k) {
            TEdge* edge = star.Edges[size_t(k)]->Edge.get();
            for (int32_t i = std::max(edge->FirstIndex(), 1); i < edge->LastIndex(); ++i) {
                const TGridPoint* p = edge->RunPoint(i);
                const TGridPoint* next =
                    i + 1 <= edge->RunLength() ? edge->RunPoint(i + 1) : nullptr;
                if (!p || !next || next->y <= p->y)
                    continue;
                SCOPED_TRACE(testing::Message() << "edge " << k << ", key at vertex " << i);
                ++scenes;
                EXPECT_EQ(taken(edge, i, n, true), taken(edge, i, n, false));
            }
        }
    }
    EXPECT_GT(scenes, 3);
}

namespace {

// One edge of the lead comparisons: a chain and an edge on it of one of the forms the second
// sweep meets, with its exact ends where it has them.
struct TLeadEdge {
    enum TForm {
        kRun,              // the whole chain, grid ends
        kExactStart,       // from a point inside the first chain segment to the chain's end
        kExactEnd,         // from the chain's start to a point inside the last chain segment
        kExactBoth,        // between points inside the first and last chain segments
        kBetweenCrossings, // two points inside the first chain segment, no run point
        kStartBeforeChain, // an exact start with the run from chain point 0: no point before it
        kNoChain,          // two exact ends and no chain
        kGridStartVertex   // a grid start vertex before the run, as the result graph has them
    };
    std::vector<TGridPoint> Points;
    Input::TChain Chain;
    TExactPoint Start;
    TExactPoint End;
    std::unique_ptr<TEdge> Edge;

    // p + (q - p) k / |m| as a triple of denominator m, which may be negative; never reduced.
    static TExactPoint Between(TGridPoint p, TGridPoint q, int64_t k, int64_t m) {
        const TBigInt w(m);
        const TBigInt t(m < 0 ? -k : k);
        return TExactPoint(TBigInt(p.x) * w + t * (int64_t(q.x) - p.x),
                           TBigInt(p.y) * w + t * (int64_t(q.y) - p.y), w);
    }

    TLeadEdge(TForm form, std::vector<TGridPoint> points, int64_t k1, int64_t k2, int64_t m)
        : Points(std::move(points)) {
        Chain.Init(1, nullptr, uint16_t(Points.size()), Points.data(), true, nullptr, false,
                   nullptr, nullptr);
        const size_t n = Points.size();
        const TGridPoint* last = &Points.back();
        switch (form) {
        case kRun:
            Edge = std::make_unique<TEdge>(nullptr, nullptr, &Chain, 0, TEdge::kOrdinary);
            Edge->SetEnd(nullptr, last);
            break;
        case kExactStart:
            Start = Between(Points[0], Points[1], k1, m);
            Edge = std::make_unique<TEdge>(nullptr, &Start, &Chain, 1, TEdge::kOrdinary);
            Edge->SetEnd(nullptr, last);
            break;
        case kExactEnd:
            End = Between(Points[n - 2], Points[n - 1], k2, m);
            Edge = std::make_unique<TEdge>(nullptr, nullptr, &Chain, 0, TEdge::kOrdinary);
            Edge->SetEnd(&End, &Points[n - 2]);
            break;
        case kExactBoth:
            Start = Between(Points[0], Points[1], k1, m);
            End = Between(Points[n - 2], Points[n - 1], k2, m);
            Edge = std::make_unique<TEdge>(nullptr, &Start, &Chain, 1, TEdge::kOrdinary);
            Edge->SetEnd(&End, &Points[n - 2]);
            break;
        case kBetweenCrossings:
            Start = Between(Points[0], Points[1], std::min(k1, k2), m);
            End = Between(Points[0], Points[1], std::max(k1, k2) + (k1 == k2 ? 1 : 0), m);
            Edge = std::make_unique<TEdge>(nullptr, &Start, &Chain, 1, TEdge::kOrdinary);
            Edge->SetEnd(&End, &Points[0]);
            break;
        case kStartBeforeChain:
            Start = Between(Points[0], Points[1], -k1, m);
            Edge = std::make_unique<TEdge>(nullptr, &Start, &Chain, 0, TEdge::kOrdinary);
            Edge->SetEnd(nullptr, last);
            break;
        case kNoChain:
            Start = Between(Points[0], Points[1], k1, m);
            End = Between(Points[n - 2], Points[n - 1], k2, m);
            Edge = std::make_unique<TEdge>(nullptr, &Start, nullptr, 1, TEdge::kOrdinary);
            Edge->SetEnd(&End, nullptr);
            break;
        case kGridStartVertex:
            Edge = std::make_unique<TEdge>(nullptr, nullptr, &Chain, 1, TEdge::kOrdinary);
            Edge->SetStartVertex(&Points[0], &Points[1]);
            Edge->SetEnd(nullptr, last);
            break;
        }
    }
};

// LeadsAtEnd with the directions read from the chains and through CompareDirection, for every
// pair of the edges linked both ways at both ends; counts the answers of each kind.
void ExpectLeadsTheSameBothWays(std::vector<std::unique_ptr<TLeadEdge>>& edges, int64_t& leads,
                                int64_t& follows) {
    for (auto& a : edges) {
        for (auto& b : edges) {
            for (int end = 0; end < 2; ++end) {
                for (int side = 0; side < 2; ++side) {
                    TEdge* e = a->Edge.get();
                    const TEdgeSide kept = e->Sides[end];
                    e->Sides[end].SetNext(b->Edge.get(), side);
                    TSnapEventQueue::SetLeadsByChainSlopes(false);
                    const bool general = TSnapEventQueue::LeadsAtEnd(e, end);
                    TSnapEventQueue::SetLeadsByChainSlopes(true);
                    const bool direct = TSnapEventQueue::LeadsAtEnd(e, end);
                    e->Sides[end] = kept;
                    EXPECT_EQ(direct, general) << "end " << end << " side " << side;
                    ++(general ? leads : follows);
                }
            }
        }
    }
}

TEST(GMSnapEventQueue, LeadsFromChainSlopesAnswerAsTheDirectionComparison) {
    // Edges of every form on chains of two to four points, at small coordinates and at the grid's
    // bound (differences near 2^30, products near 2^60), collinear, opposite and crossing
    // directions, exact ends of either sign of denominator: the direct reading gives
    // CompareDirection's answer for each pair, and the general path answers where it cannot read.
    const TLeadEdge::TForm forms[] = {
        TLeadEdge::kRun,       TLeadEdge::kExactStart,       TLeadEdge::kExactEnd,
        TLeadEdge::kExactBoth, TLeadEdge::kBetweenCrossings, TLeadEdge::kStartBeforeChain,
        TLeadEdge::kNoChain,   TLeadEdge::kGridStartVertex};
    constexpr int32_t kBound = (1 << 29) - 2;
    struct TChainCase {
        const char* name;
        std::vector<TGridPoint> points;
    };
    const TChainCase fixed[] = {
        {"unit steps", {{0, 0}, {1, 0}, {1, 1}}},
        {"collinear", {{0, 0}, {2, 1}, {4, 2}, {6, 3}}},
        {"back on itself", {{0, 0}, {3, 3}, {0, 0}}},
        {"vertical", {{5, -4}, {5, 7}, {5, 9}}},
        {"horizontal", {{-3, 2}, {8, 2}}},
        {"corner to corner", {{-kBound, -kBound}, {kBound, kBound}, {-kBound, kBound}}},
        {"nearly parallel at the bound",
         {{-kBound, -kBound + 1}, {kBound, kBound}, {kBound, -kBound}}},
        {"across the bound", {{kBound, -kBound}, {-kBound, kBound - 1}, {kBound - 1, kBound}}},
    };
    std::vector<std::unique_ptr<TLeadEdge>> edges;
    for (const TChainCase& c : fixed)
        for (const TLeadEdge::TForm form : forms)
            for (const int64_t m : {int64_t(2), int64_t(-3)})
                edges.push_back(std::make_unique<TLeadEdge>(form, c.points, 1, 1, m));
    int64_t leads = 0;
    int64_t follows = 0;
    ExpectLeadsTheSameBothWays(edges, leads, follows);

    std::mt19937 rng(52);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const int32_t range = round % 3 == 2 ? kBound : (round % 3 == 1 ? 1000 : 6);
        std::uniform_int_distribution<int32_t> coordinate(-range, range);
        std::uniform_int_distribution<int32_t> count(2, 4);
        std::uniform_int_distribution<int64_t> denominator(2, 1 << 20);
        edges.clear();
        for (int i = 0; i < 24; ++i) {
            std::vector<TGridPoint> points(size_t(count(rng)));
            for (TGridPoint& p : points)
                p = {coordinate(rng), coordinate(rng)};
            // Some chains repeat the one before: equal and opposite directions at the same points.
            if (i % 4 == 3 && !edges.empty())
                points = edges.back()->Points;
            const int64_t m = denominator(rng) * (i % 2 == 0 ? 1 : -1);
            const int64_t k1 = std::uniform_int_distribution<int64_t>(1, std::abs(m) - 1)(rng);
            const int64_t k2 = std::uniform_int_distribution<int64_t>(1, std::abs(m) - 1)(rng);
            edges.push_back(std::make_unique<TLeadEdge>(forms[size_t(i) % std::size(forms)], points,
                                                        k1, k2, m));
        }
        ExpectLeadsTheSameBothWays(edges, leads, follows);
    }
    // Both answers come up often: the comparisons are not one-sided.
    EXPECT_GT(leads, 1000);
    EXPECT_GT(follows, 1000);
}

// The openings', seeds' and closings' tops are taken through the steps of their heap's one kind.
// Stars of runs and edges with exact ends, seeded and scheduled from every vertex, with closings
// of their keys beside them: every event taken, the equal ones taken with it and the keys and
// starting edges filed must be what the choice by kind gives.
TEST(GMSnapEventQueue, TopsTakenByTheirHeapsKindAreTakenAsByTheirEvents) {
    struct TRestore {
        ~TRestore() { TSnapEventQueue::SetKindsFixedByHeap(true); }
    } restore;
    const std::vector<std::vector<TGridPoint>> stars[] = {
        {{{-1, -2}, {-2, -4}, {-4, -7}}, {{1, -3}, {3, -5}, {4, -9}}, {{2, 3}, {3, 6}}},
        {{{-3, -1}, {-5, -4}},
         {{0, -2}, {1, -4}, {1, -6}},
         {{4, -1}, {7, -2}},
         {{-2, 0}},
         {{1, 4}, {0, 7}},
         {{3, 2}}},
        {{{0, -1}, {2, -3}, {3, -6}, {5, -8}}, {{-1, 2}, {-1, 5}}},
    };
    const TLeadEdge::TForm forms[] = {
        TLeadEdge::kRun,       TLeadEdge::kExactStart,       TLeadEdge::kExactEnd,
        TLeadEdge::kExactBoth, TLeadEdge::kBetweenCrossings, TLeadEdge::kStartBeforeChain,
        TLeadEdge::kNoChain,   TLeadEdge::kGridStartVertex};
    int together = 0;
    int closings = 0;
    int startingEdges = 0;
    // `seeds`: how often each edge is seeded; a second time queues its seeds' twins.
    const auto taken = [&](const std::vector<TEdge*>& edges, int seeds, bool fixed) {
        TSnapEventQueue::SetKindsFixedByHeap(fixed);
        std::vector<TSegment2> keys;
        for (TEdge* edge : edges)
            for (int32_t i = std::max(edge->FirstIndex(), 1); i < edge->LastIndex(); ++i)
                keys.push_back(TSegment2::Segment(edge, i));
        TSnapEventQueue q;
        q.Setup(int32_t(edges.size()), nullptr);
        for (int n = 0; n < seeds; ++n)
            for (TEdge* edge : edges)
                q.SeedEdge(edge);
        for (size_t k = 0; k < keys.size(); ++k) {
            q.ScheduleNextVertex(&keys[k]);
            // A closing of every other key, some of them at one pixel.
            if (k % 2 == 0)
                q.PushPixelClose(TGridPoint{int32_t(k % 3), int32_t(k % 5) - 3}, &keys[k]);
        }
        const auto name = [&](const TSegment2* s) {
            return s ? std::to_string(s - keys.data()) : std::string("0");
        };
        std::string out;
        while (q.Pop()) {
            const TSnapEvent& e = *q.Current();
            if (fixed) {
                together += q.TakenTogether() > 1 ? 1 : 0;
                closings += e.Kind == K::kPixelClose ? 1 : 0;
                startingEdges += q.ListB().empty() ? 0 : 1;
            }
            out += " " + std::to_string(e.Kind) + ":" + std::to_string(e.Point.x) + "," +
                   std::to_string(e.Point.y) + " v" + std::to_string(e.Vertex) + " t" +
                   std::to_string(q.TakenTogether()) + " A";
            for (const TSegment2* s : q.ListA())
                out += name(s) + ",";
            out += " B";
            for (const TEdge* b : q.ListB())
                for (size_t j = 0; j < edges.size(); ++j)
                    out += edges[j] == b ? std::to_string(j) + "," : std::string();
        }
        return out;
    };
    for (const auto& runs : stars) {
        TRunStar star({0, 0}, runs);
        std::vector<TEdge*> edges;
        for (const auto& e : star.Edges)
            edges.push_back(e->Edge.get());
        EXPECT_EQ(taken(edges, 1, true), taken(edges, 1, false));
    }
    const std::vector<TGridPoint> chains[] = {
        {{0, 0}, {1, 2}, {1, 4}, {3, 5}}, {{2, -3}, {0, 1}, {4, 2}}, {{-2, 1}, {3, 1}, {3, 6}}};
    std::vector<std::unique_ptr<TLeadEdge>> lead;
    for (const TLeadEdge::TForm form : forms)
        for (const auto& points : chains)
            lead.push_back(std::make_unique<TLeadEdge>(form, points, 1, 1, 3));
    for (size_t first = 0; first + 3 <= lead.size(); first += 3) {
        SCOPED_TRACE(testing::Message() << "edges from " << first);
        const std::vector<TEdge*> edges{lead[first]->Edge.get(), lead[first + 1]->Edge.get(),
                                        lead[first + 2]->Edge.get()};
        for (const int seeds : {1, 2})
            EXPECT_EQ(taken(edges, seeds, true), taken(edges, seeds, false)) << seeds << " seeds";
    }
    // Equal openings or seeds, closings and starting edges all came up.
    EXPECT_GT(together, 3);
    EXPECT_GT(closings, 10);
    EXPECT_GT(startingEdges, 3);
}

int gQueueBlocksLeft = 0;
void* QueueLimitedBlock(std::size_t bytes) {
    if (gQueueBlocksLeft <= 0)
        return nullptr;
    --gQueueBlocksLeft;
    return std::malloc(bytes);
}

// Openings whose vertices lie off their pixels queue a vertex event each as they are taken. With
// the system refusing blocks after a few, a heap fails to take one of those events: the pops
// after the failure, and Clear, must free every event once, none left over and none twice.
TEST(GMSnapEventQueue, AFailedPushOfAnOpeningsVertexEventsFreesEachEventOnce) {
    struct TRestore {
        ADT::TBlockSource previous = nullptr;
        ~TRestore() {
            TSnapEventQueue::SetKindsFixedByHeap(true);
            if (previous)
                ADT::SetBlockSource(previous);
        }
    } restore;
    // Exact starts a third of the way along the first segment: (2/3, 4/3), (1/3, 4/3),
    // (2/3, 5/3) in one pixel, (2/3, 0) on a row, (4/3, -1/3) below it.
    const std::vector<TGridPoint> chains[] = {{{0, 0}, {2, 4}, {3, 7}},
                                              {{0, 0}, {1, 4}, {0, 6}},
                                              {{0, 0}, {2, 5}, {4, 6}},
                                              {{0, 0}, {2, 0}, {5, 2}},
                                              {{1, 0}, {2, -1}, {6, -3}}};
    std::vector<std::unique_ptr<TLeadEdge>> lead;
    for (const auto& points : chains)
        lead.push_back(std::make_unique<TLeadEdge>(TLeadEdge::kExactStart, points, 1, 1, 3));
    int failed = 0;
    for (const bool fixed : {true, false}) {
        TSnapEventQueue::SetKindsFixedByHeap(fixed);
        for (const size_t count : {size_t(1), size_t(3), lead.size()}) {
            for (int granted = 0; granted < 6; ++granted) {
                SCOPED_TRACE(testing::Message() << "fixed " << fixed << ", " << count
                                                << " edges, blocks granted " << granted);
                TSnapEventQueue q;
                q.Setup(int32_t(count), nullptr);
                for (size_t i = 0; i < count; ++i)
                    q.SeedEdge(lead[i]->Edge.get());
                gQueueBlocksLeft = granted;
                restore.previous = ADT::SetBlockSource(&QueueLimitedBlock);
                bool threw = false;
                try {
                    while (q.Pop()) {
                    }
                } catch (const std::bad_alloc&) {
                    threw = true;
                }
                ADT::SetBlockSource(restore.previous);
                restore.previous = nullptr;
                failed += threw ? 1 : 0;
                // A record given back twice would be handed out twice.
                void* records[3];
                for (void*& r : records)
                    r = q.EventPool().New();
                EXPECT_NE(records[0], records[1]);
                EXPECT_NE(records[1], records[2]);
                EXPECT_NE(records[0], records[2]);
                for (int r = 2; r >= 0; --r)
                    q.EventPool().Delete(records[r]);
                int vertices = 0;
                while (q.Pop())
                    vertices += q.Current()->Kind == K::kVertex ? 1 : 0;
                // Only the current event is held once every heap is empty.
                const TSnapEvent* current = q.Current();
                EXPECT_EQ(q.EventPool().BytesInUse(),
                          current ? int64_t(q.EventPool().ItemBytes()) : 0)
                    << vertices << " vertex events after the failure";
                q.Clear();
                EXPECT_EQ(q.EventPool().BytesInUse(), 0);
            }
        }
    }
    EXPECT_GT(failed, 10);
}

} // namespace

// Openings scheduled from run points are marked StepsUp where the run point after their vertex
// is in the chain and lies on a higher row, and the quiet pixels' test then takes the vertex's
// step from the chain without looking at the run's bounds: a mark on the edge's last run point,
// on a step along the row or down to its end, or past the chain's points would send that test
// outside the run. Through the general scheduling and after a quiet pixel, each key's opening
// must be marked exactly where that holds, and none with the switch off.
TEST(GMSnapEventQueue, OpeningsMarkedStepUpHaveTheRunPointAfterThemOnAHigherRow) {
    struct TRestore {
        ~TRestore() { TSnapEventQueue::SetRunOpeningsStepUp(true); }
    } restore;
    struct TCase {
        std::vector<TGridPoint> Points;
        // A grid end vertex of its own above the chain's last point, where there is one.
        bool EndVertex;
        TGridPoint End;
        // Run points at the run's end that the chain does not hold.
        uint16_t Unheld = 0;
    };
    const TCase cases[] = {
        // Steps up, a step along the row, up again and straight up to the end.
        {{{0, 0}, {1, 2}, {3, 2}, {4, 5}, {4, 9}}, false, {}},
        // Leftward, with the last step along its row.
        {{{0, 0}, {2, 1}, {-1, 3}, {-2, 4}, {1, 4}}, false, {}},
        // Two points, and three where the inner one starts a run along the row.
        {{{5, 0}, {5, 1}}, false, {}},
        {{{0, 0}, {1, 1}, {2, 1}}, false, {}},
        // A long shallow staircase.
        {{{0, 0}, {3, 1}, {6, 2}, {9, 3}, {12, 4}, {15, 5}, {15, 6}}, false, {}},
        // Runs ending below an end vertex of their own: the run's last point has no run point
        // after it, only the end.
        {{{0, 0}, {1, 2}, {2, 4}}, true, {3, 7}},
        {{{0, 0}, {-1, 1}}, true, {-1, 3}},
        // A chain holding fewer points than the run: the run point after the last one held is
        // not there to step to, whatever lies above it past the chain's points. (The step to the
        // last point held runs along its row, so that the scheduling looks no further.)
        {{{0, 0}, {2, 0}, {3, 4}}, false, {}, 1},
    };
    const auto stepsUp = [](const TEdge* edge, int32_t b) {
        if (b + 1 > edge->RunLength())
            return false;
        const TGridPoint* p = edge->RunPoint(b);
        const TGridPoint* n = edge->RunPoint(b + 1);
        return p && n && n->y > p->y;
    };
    int marked = 0;
    int unmarked = 0;
    for (size_t c = 0; c < std::size(cases); ++c) {
        TRunEdge run(cases[c].Points);
        TEdge* edge = run.Edge.get();
        if (cases[c].EndVertex) {
            edge->SetEndVertex(&cases[c].End, &run.Points.back());
            ASSERT_EQ(edge->LastIndex(), edge->RunLength() + 1);
        }
        run.Chain.Count = uint16_t(run.Chain.Count - cases[c].Unheld);
        for (int32_t i = std::max(edge->FirstIndex(), 1); i < edge->LastIndex(); ++i) {
            // A vertex the chain does not hold has no point to be scheduled at.
            if (i + 1 <= edge->RunLength() && !edge->RunPoint(i + 1))
                continue;
            const TGridPoint* p = edge->RunPoint(i);
            const TGridPoint* next = i + 1 <= edge->RunLength() ? edge->RunPoint(i + 1) : nullptr;
            for (const bool quiet : {false, true}) {
                if (quiet && (!p || !next || next->y <= p->y))
                    continue;
                for (const bool on : {true, false}) {
                    SCOPED_TRACE(testing::Message() << "case " << c << ", key at vertex " << i
                                                    << (quiet ? ", after a quiet pixel" : "")
                                                    << (on ? "" : ", switch off"));
                    TSnapEventQueue::SetRunOpeningsStepUp(on);
                    TSegment2 key = TSegment2::Segment(edge, i);
                    TSnapEventQueue q;
                    q.Setup(1, nullptr);
                    if (quiet) {
                        q.SeedHeap()->Insert(q.NewPixelEvent(*p), nullptr);
                        ASSERT_TRUE(q.Pop());
                        ASSERT_EQ(q.Current()->Kind, K::kPixelOpen);
                        q.ScheduleNextQuietVertex(&key);
                    } else {
                        q.ScheduleNextVertex(&key);
                    }
                    int openings = 0;
                    while (q.Pop()) {
                        const TSnapEvent& e = *q.Current();
                        if (e.Kind != K::kPixelOpen || e.Edge != edge) {
                            EXPECT_FALSE(e.StepsUp);
                            continue;
                        }
                        ++openings;
                        EXPECT_EQ(e.Vertex, i + 1);
                        const bool expected = on && stepsUp(edge, e.Vertex);
                        EXPECT_EQ(e.StepsUp, expected);
                        if (expected)
                            ++marked;
                        else if (on)
                            ++unmarked;
                    }
                    EXPECT_LE(openings, 1);
                    if (next && next->y > p->y && i + 1 < edge->LastIndex()) {
                        EXPECT_EQ(openings, 1);
                    }
                }
            }
        }
    }
    EXPECT_GT(marked, 8);
    EXPECT_GT(unmarked, 4);
}
