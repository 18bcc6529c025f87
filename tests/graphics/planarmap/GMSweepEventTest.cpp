#include "graphics/planarmap/GMSweepEvent.h"

#include "graphics/planarmap/GMActiveList.h"
#include "graphics/planarmap/GMInputChainData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <random>
#include <utility>
#include <vector>

using namespace GeoMapper;

namespace {

// Reference key of a point: its row (floor of y), then y, then x, all exact in doubles for the
// small values the tests use.
struct TKey {
    double row, y, x;
    bool operator<(const TKey& o) const {
        if (row != o.row)
            return row < o.row;
        if (y != o.y)
            return y < o.y;
        return x < o.x;
    }
    bool operator==(const TKey& o) const { return row == o.row && y == o.y && x == o.x; }
    bool operator>(const TKey& o) const { return o < *this; }
};

// A chain over given points, as the input store would file it.
struct TTestChain {
    std::vector<ADT::TIntPoint> points;
    Input::TChain chain;
    explicit TTestChain(std::vector<ADT::TIntPoint> p) : points(std::move(p)) {
        chain.Points = points.data();
        chain.Count = static_cast<uint16_t>(points.size());
        chain.ChainFlags = Input::TChain::kForward;
    }
};

TExactPoint Exact(int64_t x, int64_t y, int64_t w) {
    return TExactPoint(TBigInt(x), TBigInt(y), TBigInt(w));
}

} // namespace

TEST(SweepEventQueue, HeapSizing) {
    struct Case {
        int32_t chains, later, startsPerBlock, laterPerBlock;
    } cases[] = {{0, 0, 32, 32},
                 {1, 2, 32, 32},
                 {100, 200, 100, 200},
                 {255, 510, 255, 510},
                 {256, 544, 256, 544},
                 {10000, 712, 10000, 712},
                 {1000000, 2512, 16192, 2512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chains);
        EXPECT_EQ(TSweepEventQueue::LaterEventsFor(c.chains), c.later);
        TSweepEventQueue queue;
        queue.Setup(nullptr, c.chains);
        EXPECT_EQ(queue.Starts()->Slots(), size_t(std::max(c.chains, 1) + 2));
        EXPECT_EQ(queue.Points()->Slots(), size_t(std::max(c.later, 1) + 2));
        EXPECT_EQ(TSweepEventHeap::CellsPerBlock(c.chains), uint64_t(c.startsPerBlock));
        EXPECT_EQ(TSweepEventHeap::CellsPerBlock(c.later), uint64_t(c.laterPerBlock));
    }
}

TEST(SweepEventQueue, EventOrder) {
    TRecordPool pool(sizeof(TExactPoint), 8);
    TTestChain chain({{5, 3}, {7, 3}, {-2, 4}, {5, 3}});
    const TBigInt huge = TBigInt(1) << 80;
    struct Case {
        const char* name;
        TSweepEvent a, b;
        int32_t expected;
    };
    Case cases[] = {
        {"lower y first", {&pool, &chain.chain, 1}, {&pool, &chain.chain, 2}, -1},
        {"same y, lower x first", {&pool, &chain.chain, 1}, {&pool, &chain.chain, 0}, 1},
        {"same point", {&pool, &chain.chain, 0}, {&pool, &chain.chain, 3}, 0},
        {"grid against equal exact", {&pool, &chain.chain, 0}, {&pool, Exact(-10, -6, -2)}, 0},
        {"row 3 before exact y 3.5", {&pool, Exact(100, 7, 2)}, {&pool, &chain.chain, 2}, -1},
        {"same row: exact order", {&pool, Exact(11, 7, 2)}, {&pool, Exact(1, 13, 4)}, 1},
        {"floor of a negative y", {&pool, Exact(0, -1, 2)}, {&pool, Exact(0, -1, 1)}, 1},
        {"saturated rows compare exactly",
         {&pool, TExactPoint(TBigInt(0), huge, TBigInt(1))},
         {&pool, TExactPoint(TBigInt(0), huge + 1, TBigInt(1))},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Compare(c.b), c.expected);
        EXPECT_EQ(c.b.Compare(c.a), -c.expected);
    }
    EXPECT_EQ(cases[7].a.Row, INT32_MAX);
    EXPECT_EQ(cases[6].a.Row, -1);
}

namespace {

// Random events with many duplicates: grid points of one chain and exact points with
// denominators 1, 2 and -2.
class TEventSource {
public:
    explicit TEventSource(uint32_t seed) : Rng(seed), Pool(sizeof(TExactPoint), 64) {
        std::vector<ADT::TIntPoint> pts;
        for (int32_t y = -3; y <= 3; ++y)
            for (int32_t x = -2; x <= 2; ++x)
                pts.push_back({x, y});
        Chain = std::make_unique<TTestChain>(pts);
    }

    std::pair<TSweepEvent*, TKey> Make(TSweepEventQueue& queue) {
        if (Rng() % 2 == 0) {
            const int32_t i = static_cast<int32_t>(Rng() % Chain->points.size());
            const ADT::TIntPoint& p = Chain->points[size_t(i)];
            return {queue.NewEvent(&Chain->chain, i), TKey{double(p.y), double(p.y), double(p.x)}};
        }
        static const int64_t ws[] = {1, 2, -2};
        const int64_t w = ws[Rng() % 3];
        const int64_t x = int64_t(Rng() % 9) - 4;
        const int64_t y = int64_t(Rng() % 13) - 6;
        const double fy = double(y) / double(w);
        return {queue.NewEvent(Exact(x, y, w)), TKey{std::floor(fy), fy, double(x) / double(w)}};
    }

    std::mt19937 Rng;
    TRecordPool Pool;
    std::unique_ptr<TTestChain> Chain;
};

} // namespace

TEST(SweepEventQueue, HeapAgreesWithPriorityQueue) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        TEventSource source(seed);
        TSweepEventQueue queue;
        queue.Setup(nullptr, 4);
        TSweepEventHeap& heap = *queue.Points();
        std::priority_queue<TKey, std::vector<TKey>, std::greater<TKey>> reference;
        std::map<TSweepEvent*, TKey> keys;
        for (int step = 0; step < 3000; ++step) {
            if (reference.empty() || source.Rng() % 5 < 3) {
                auto [event, key] = source.Make(queue);
                queue.AddLater(event, nullptr);
                keys[event] = key;
                reference.push(key);
            } else {
                TSweepEvent* top = heap.Top()->Event;
                ASSERT_TRUE(keys[top] == reference.top()) << "step " << step;
                reference.pop();
                heap.PopTop();
                queue.DeleteEvent(top);
            }
            ASSERT_EQ(heap.Count(), reference.size());
        }
    }
}

TEST(SweepEventQueue, RemovalAndTieBitsAgreeWithAMultiset) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        TEventSource source(seed * 7919);
        TSweepEventQueue queue;
        queue.Setup(nullptr, 1);
        TSweepEventHeap& heap = *queue.Points();
        std::multimap<TKey, TSweepEventCell*> reference;
        for (int step = 0; step < 2000; ++step) {
            const uint32_t r = source.Rng() % 10;
            if (reference.empty() || r < 5) {
                auto [event, key] = source.Make(queue);
                reference.emplace(key, queue.AddLater(event, nullptr));
            } else if (r < 7) {
                // Remove a random cell, as a cancelled crossing is.
                auto it = reference.begin();
                std::advance(it, source.Rng() % reference.size());
                queue.Cancel(it->second);
                reference.erase(it);
            } else {
                // Take every event of the top point, as the sweep does.
                const TKey key = reference.begin()->first;
                const size_t expected = reference.count(key);
                size_t taken = 0;
                for (;;) {
                    const bool last = heap.IsLastAtPoint();
                    TSweepEventCell* top = heap.Top();
                    auto range = reference.equal_range(key);
                    auto found = range.first;
                    while (found != range.second && found->second != top)
                        ++found;
                    ASSERT_NE(found, range.second) << "step " << step;
                    reference.erase(found);
                    TSweepEvent* event = top->Event;
                    heap.PopTop();
                    queue.DeleteEvent(event);
                    ++taken;
                    if (last)
                        break;
                }
                ASSERT_EQ(taken, expected) << "step " << step;
            }
            ASSERT_EQ(heap.Count(), reference.size());
            for (uint32_t i = 1; i <= heap.Count(); ++i)
                ASSERT_EQ(heap.At(i)->Index(), i);
        }
    }
}

TEST(SweepEventQueue, PopPointTakesStartsAndLaterEventsOfOnePoint) {
    TTestChain a({{0, 0}, {4, 4}});
    TTestChain b({{0, 0}, {-3, 5}});
    TTestChain c({{2, 2}, {2, 6}});
    TTestChain d({{1, 3}, {1, 6}});
    TTestChain e({{9, 9}, {9, 12}});
    TSweepPoint sweep;
    TActiveList list(nullptr, &sweep, nullptr);
    TActiveInfo left, right, other;
    for (TActiveInfo* info : {&left, &right, &other})
        info->Init(nullptr, false);
    TSegment keys[3];
    left.Node = list.InsertBefore(list.GetNil(), &keys[0], &left);
    right.Node = list.InsertBefore(list.GetNil(), &keys[1], &right);
    other.Node = list.InsertBefore(list.GetNil(), &keys[2], &other);

    TSweepEventQueue queue;
    queue.Setup(&list, 5);
    for (TTestChain* t : {&e, &d, &c, &b, &a})
        queue.AddStart(&t->chain);
    // A crossing exactly at c's first point, and the end of `other` there too.
    left.PendingCrossing = queue.AddLater(queue.NewEvent(Exact(4, 4, 2)), &left);
    queue.AddLater(queue.NewEvent(&c.chain, 0), &other);
    queue.AddLater(queue.NewEvent(&a.chain, 1), &other);

    TRecordPool segments(sizeof(TSegment), 16);
    TSweepEvent current(&queue.ExactPool());
    std::vector<TActiveInfo*> touched;
    std::vector<TSegment*> fresh;

    ASSERT_TRUE(queue.PopPoint(current, segments, touched, fresh));
    EXPECT_EQ(touched.size(), 0u);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_NE(fresh[0]->Chain, fresh[1]->Chain);
    for (TSegment* s : fresh) {
        EXPECT_TRUE(s->Chain == &a.chain || s->Chain == &b.chain);
        EXPECT_EQ(s->Index, 0);
    }
    EXPECT_EQ(current.Compare(TSweepEvent(&queue.ExactPool(), &a.chain, 0)), 0);

    touched.clear();
    fresh.clear();
    ASSERT_TRUE(queue.PopPoint(current, segments, touched, fresh));
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]->Chain, &c.chain);
    // The crossing touches its entry and the right neighbour; the end touches `other` once.
    ASSERT_EQ(touched.size(), 3u);
    EXPECT_EQ(std::count(touched.begin(), touched.end(), &left), 1);
    EXPECT_EQ(std::count(touched.begin(), touched.end(), &right), 1);
    EXPECT_EQ(std::count(touched.begin(), touched.end(), &other), 1);
    EXPECT_EQ(left.PendingCrossing, nullptr);
    for (TActiveInfo* t : touched)
        EXPECT_EQ(t->Flags & TActiveInfo::kTouched, 0u);
    EXPECT_EQ(current.Row, 2);

    const int32_t expectedRows[] = {3, 4, 9};
    for (int32_t row : expectedRows) {
        touched.clear();
        fresh.clear();
        ASSERT_TRUE(queue.PopPoint(current, segments, touched, fresh));
        EXPECT_EQ(current.Row, row);
    }
    EXPECT_FALSE(queue.PopPoint(current, segments, touched, fresh));
    EXPECT_EQ(queue.EventPool().BytesInUse(), 0);
}

// The sweep queues a chain's next point in the cell of the point's first event when it comes
// strictly after it: every point must still be taken whole, its last event told by the tie bits,
// with cancelled cells and plain pops among the replacements.
TEST(SweepEventQueue, ReplacingTheTopAgreesWithAMultiset) {
    int64_t replaced = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        TEventSource source(seed * 104729);
        TSweepEventQueue queue;
        queue.Setup(nullptr, 1);
        TSweepEventHeap& heap = *queue.Points();
        std::multimap<TKey, TSweepEventCell*> reference;
        for (int step = 0; step < 2000; ++step) {
            const uint32_t r = source.Rng() % 10;
            if (reference.empty() || r < 4) {
                auto [event, key] = source.Make(queue);
                reference.emplace(key, queue.AddLater(event, nullptr));
            } else if (r < 5) {
                auto it = reference.begin();
                std::advance(it, source.Rng() % reference.size());
                queue.Cancel(it->second);
                reference.erase(it);
            } else {
                const TKey key = reference.begin()->first;
                const size_t expected = reference.count(key);
                size_t taken = 0;
                for (bool first = true;; first = false) {
                    const bool last = heap.IsLastAtPoint();
                    TSweepEventCell* top = heap.Top();
                    auto range = reference.equal_range(key);
                    auto found = range.first;
                    while (found != range.second && found->second != top)
                        ++found;
                    ASSERT_NE(found, range.second) << "step " << step;
                    reference.erase(found);
                    TSweepEvent* event = top->Event;
                    // The first event of the point gives its cell to a later one, often equal
                    // to events already queued.
                    auto [later, laterKey] = source.Make(queue);
                    if (first && laterKey > key) {
                        reference.emplace(laterKey, heap.ReplaceTop(later, nullptr));
                        ++replaced;
                    } else {
                        queue.DeleteEvent(later);
                        heap.PopTop();
                    }
                    queue.DeleteEvent(event);
                    ++taken;
                    if (last)
                        break;
                }
                ASSERT_EQ(taken, expected) << "step " << step;
                ASSERT_TRUE(reference.empty() || key < reference.begin()->first);
            }
            ASSERT_EQ(heap.Count(), reference.size());
            for (uint32_t i = 1; i <= heap.Count(); ++i)
                ASSERT_EQ(heap.At(i)->Index(), i);
            if (!reference.empty()) {
                ASSERT_TRUE(reference.begin()->first ==
                            std::find_if(reference.begin(), reference.end(), [&](const auto& kv) {
                                return kv.second == heap.Top();
                            })->first);
            }
        }
    }
    EXPECT_GT(replaced, 3000);
}
