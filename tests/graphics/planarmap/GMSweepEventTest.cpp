#include "graphics/planarmap/GMSweepEvent.h"

#include "graphics/planarmap/GMActiveList.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMSweepEventInline.h"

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

namespace {

// Events at the ends of the coordinates and at equal points: chain points of one chain over every
// pair of a few values from INT32_MIN to INT32_MAX (vertical and horizontal runs of one column and
// one row among them), exact points equal to them with denominators 1, -1 and 2, half a step right
// of them, and far above or below every row (their rows saturated to those of the chain's ends).
class TExtremeEventSource {
public:
    explicit TExtremeEventSource(uint32_t seed) : Rng(seed) {
        static const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -2,       -1, 0, 1,
                                         2,         INT32_MAX - 1, INT32_MAX};
        std::vector<ADT::TIntPoint> pts;
        for (int32_t y : values)
            for (int32_t x : values)
                pts.push_back({x, y});
        Chain = std::make_unique<TTestChain>(pts);
    }

    TSweepEvent* Make(TSweepEventQueue& queue) {
        const int32_t i = static_cast<int32_t>(Rng() % Chain->points.size());
        const ADT::TIntPoint& p = Chain->points[size_t(i)];
        const int64_t x = p.x;
        const int64_t y = p.y;
        switch (Rng() % 6) {
        case 0:
            return queue.NewEvent(Exact(x, y, 1));
        case 1:
            return queue.NewEvent(Exact(-x, -y, -1));
        case 2:
            return queue.NewEvent(Exact(2 * x + 1, 2 * y, 2));
        case 3: {
            const TBigInt far = (TBigInt(1) << 40) * TBigInt(y < 0 ? -1 : 1);
            return queue.NewEvent(TExactPoint(TBigInt(x), far, TBigInt(1)));
        }
        default:
            return queue.NewEvent(&Chain->chain, i);
        }
    }

    std::mt19937 Rng;
    std::unique_ptr<TTestChain> Chain;
};

} // namespace

// The heap orders chain points of one row by their columns without TSweepEvent::Compare: every
// parent must still come no later than its children as Compare sees them, each point be taken
// whole (the last event of it told by the tie bits) and every event left come after it, over the
// coordinates' ends, equal grid and exact points and points replacing the top.
TEST(SweepEventQueue, HeapOrdersExtremePointsAsTheEventsCompare) {
    int64_t points = 0;
    int64_t sharedPoints = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        TExtremeEventSource source(seed * 2654435761u);
        TSweepEventQueue queue;
        queue.Setup(nullptr, 1);
        TSweepEventHeap& heap = *queue.Points();
        for (int step = 0; step < 1500; ++step) {
            if (heap.Empty() || source.Rng() % 10 < 6) {
                queue.AddLater(source.Make(queue), nullptr);
            } else {
                // The whole top point; its first event's cell goes to an event after it when one
                // is at hand.
                TSweepEvent point(&queue.ExactPool());
                point.CopyFrom(*heap.Top()->Event);
                int32_t taken = 0;
                for (bool first = true;; first = false) {
                    const bool last = heap.IsLastAtPoint();
                    TSweepEvent* event = heap.Top()->Event;
                    ASSERT_EQ(event->Compare(point), 0) << "step " << step;
                    TSweepEvent* later = source.Make(queue);
                    if (first && later->Compare(point) > 0) {
                        heap.ReplaceTop(later, nullptr);
                    } else {
                        queue.DeleteEvent(later);
                        heap.PopTop();
                    }
                    queue.DeleteEvent(event);
                    ++taken;
                    if (last || heap.Empty())
                        break;
                }
                for (uint32_t i = 1; i <= heap.Count(); ++i)
                    ASSERT_GT(heap.At(i)->Event->Compare(point), 0) << "step " << step;
                ++points;
                sharedPoints += taken > 1;
            }
            for (uint32_t i = 2; i <= heap.Count(); ++i)
                ASSERT_LE(heap.At(i / 2)->Event->Compare(*heap.At(i)->Event), 0)
                    << "step " << step << ", cell " << i;
        }
    }
    EXPECT_GT(points, 2000);
    EXPECT_GT(sharedPoints, 500);
}

namespace {

// One of two queues driven alike: its entries, and what its last pop gave.
struct TLoneTopSide {
    static constexpr size_t kEntries = 6;

    TSweepEventQueue Queue;
    TActiveInfo Entries[kEntries];
    TRecordPool Segments{sizeof(TSegment), 64};
    TSweepEvent Current{&Queue.ExactPool()};
    std::vector<TActiveInfo*> Touched;
    std::vector<TSegment*> Fresh;
    bool Popped = false;

    TLoneTopSide() {
        Queue.Setup(nullptr, 4);
        for (TActiveInfo& e : Entries)
            e.Init(nullptr, false);
    }

    TActiveInfo* Entry(uint32_t i) { return i < kEntries ? &Entries[i] : nullptr; }
    int32_t NumberOf(const TActiveInfo* e) const {
        return e ? static_cast<int32_t>(e - Entries) : -1;
    }

    // The sweep's step with the chain's point held for the entry (TMapBuilder::NextPoint): taken
    // from the chain, queued in the cell of the next point's first event, or queued and popped,
    // with the lone top's record taken over first when `lone`. True when the lone top was.
    bool PopHeld(const Input::TChain* chain, int32_t index, TActiveInfo* e, bool lone) {
        Touched.clear();
        Fresh.clear();
        if (lone && Queue.PopLoneTopInPlace(Current, Touched, chain, index, e)) {
            Popped = true;
            return true;
        }
        const TSweepEventQueue::TPlace place = Queue.PlaceOf(chain, index);
        if (place == TSweepEventQueue::TPlace::kFirst) {
            Current.SetChainPoint(chain, index);
            Touched.push_back(e);
            Popped = true;
            return false;
        }
        TSweepEvent* held = Queue.NewEvent(chain, index);
        if (place == TSweepEventQueue::TPlace::kAfterTop) {
            Popped = Queue.PopPoint(Current, Segments, Touched, Fresh, held, e);
            return false;
        }
        Queue.AddLater(held, e);
        Popped = Queue.PopPoint(Current, Segments, Touched, Fresh);
        return false;
    }

    void Pop() {
        Touched.clear();
        Fresh.clear();
        Popped = Queue.PopPoint(Current, Segments, Touched, Fresh);
    }

    void Cancel(uint32_t position) {
        TSweepEventCell* cell = Queue.Points()->At(position);
        if (cell->Data && cell->Data->PendingCrossing == cell)
            cell->Data->PendingCrossing = nullptr;
        Queue.Cancel(cell);
    }
};

// The same event: the same chain's point, or an equal exact point.
::testing::AssertionResult SameEvent(const TSweepEvent& a, const TSweepEvent& b) {
    if (a.IsExact() != b.IsExact() || a.HasPoint() != b.HasPoint() || a.Row != b.Row)
        return ::testing::AssertionFailure() << "kind or row";
    if (!a.HasPoint())
        return ::testing::AssertionSuccess();
    if (a.IsExact() ? a.Compare(b) != 0 : a.Chain != b.Chain || a.Index != b.Index)
        return ::testing::AssertionFailure() << "point";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameHeaps(const TLoneTopSide& a, const TLoneTopSide& b,
                                     const TSweepEventHeap& ha, const TSweepEventHeap& hb) {
    if (ha.Count() != hb.Count())
        return ::testing::AssertionFailure() << "count " << ha.Count() << " " << hb.Count();
    for (uint32_t i = 1; i <= ha.Count(); ++i) {
        const TSweepEventCell& ca = *ha.At(i);
        const TSweepEventCell& cb = *hb.At(i);
        if (!SameEvent(*ca.Event, *cb.Event) || ca.Row != cb.Row || ca.Index() != i ||
            cb.Index() != i || ca.HasTie() != cb.HasTie() ||
            a.NumberOf(ca.Data) != b.NumberOf(cb.Data))
            return ::testing::AssertionFailure() << "cell " << i;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameSides(TLoneTopSide& a, TLoneTopSide& b) {
    if (a.Popped != b.Popped || !SameEvent(a.Current, b.Current))
        return ::testing::AssertionFailure() << "current point";
    if (a.Touched.size() != b.Touched.size())
        return ::testing::AssertionFailure() << "touched count";
    for (size_t i = 0; i < a.Touched.size(); ++i)
        if (a.NumberOf(a.Touched[i]) != b.NumberOf(b.Touched[i]))
            return ::testing::AssertionFailure() << "touched " << i;
    if (a.Fresh.size() != b.Fresh.size())
        return ::testing::AssertionFailure() << "new segments";
    for (size_t i = 0; i < a.Fresh.size(); ++i)
        if (a.Fresh[i]->Chain != b.Fresh[i]->Chain || a.Fresh[i]->Index != b.Fresh[i]->Index)
            return ::testing::AssertionFailure() << "new segment " << i;
    for (size_t i = 0; i < TLoneTopSide::kEntries; ++i) {
        const TSweepEventCell* pa = a.Entries[i].PendingCrossing;
        const TSweepEventCell* pb = b.Entries[i].PendingCrossing;
        if (a.Entries[i].Flags != b.Entries[i].Flags || (pa == nullptr) != (pb == nullptr) ||
            (pa && pa->Index() != pb->Index()))
            return ::testing::AssertionFailure() << "entry " << i;
    }
    if (a.Queue.EventPool().BytesInUse() != b.Queue.EventPool().BytesInUse() ||
        a.Queue.ExactPool().BytesInUse() != b.Queue.ExactPool().BytesInUse())
        return ::testing::AssertionFailure() << "records in use";
    if (auto r = SameHeaps(a, b, *a.Queue.Points(), *b.Queue.Points()); !r)
        return r << " of the later events";
    if (auto r = SameHeaps(a, b, *a.Queue.Starts(), *b.Queue.Starts()); !r)
        return r << " of the starts";
    return ::testing::AssertionSuccess();
}

} // namespace

// A chain point held for its entry takes over the record of the later events' top where that top
// is a chain point alone at its point, strictly before the held point and every start: the point
// popped, the entries touched, the heaps cell by cell (events, entries, tie bits) and the records
// in use must be those the general step gives, with equal chain and exact points, chain starts at
// the top's point, vertical runs, crossings pending for their entries, entries already marked
// touched and cancelled cells among them.
TEST(SweepEventQueue, LoneTopsTakenInPlaceGiveWhatThePopGives) {
    int64_t lone = 0;
    int64_t held = 0;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed * 40503u);
        // Chains over a small grid, so that points, starts and columns coincide often.
        std::vector<std::unique_ptr<TTestChain>> chains;
        for (int32_t c = 0; c < 8; ++c) {
            std::vector<ADT::TIntPoint> pts;
            const int32_t column = int32_t(rng() % 3) - 1;
            for (int32_t k = 0; k < 5; ++k) {
                // Every other chain runs up one column.
                const int32_t x = c % 2 ? column : int32_t(rng() % 4) - 2;
                pts.push_back({x, int32_t(rng() % 5) - 2});
            }
            chains.push_back(std::make_unique<TTestChain>(pts));
        }
        TLoneTopSide a;
        TLoneTopSide b;
        for (int step = 0; step < 1500; ++step) {
            const uint32_t r = rng() % 16;
            const Input::TChain* chain = &chains[rng() % chains.size()]->chain;
            const int32_t index = int32_t(rng() % 5);
            const uint32_t entry = rng() % (TLoneTopSide::kEntries + 1);
            if (r < 5) {
                a.Queue.AddLater(a.Queue.NewEvent(chain, index), a.Entry(entry));
                b.Queue.AddLater(b.Queue.NewEvent(chain, index), b.Entry(entry));
            } else if (r < 6) {
                // A crossing at a grid point or half a step beside one, pending for its entry.
                const ADT::TIntPoint& p = chain->Points[index];
                const int64_t w = 1 + rng() % 2;
                const TExactPoint x = Exact(w * p.x + (w - 1), w * p.y, w);
                for (TLoneTopSide* side : {&a, &b}) {
                    TActiveInfo* e = side->Entry(entry % TLoneTopSide::kEntries);
                    TSweepEventCell* cell = side->Queue.AddLater(side->Queue.NewEvent(x), e);
                    if (!e->PendingCrossing)
                        e->PendingCrossing = cell;
                }
            } else if (r < 8) {
                a.Queue.AddStart(chain);
                b.Queue.AddStart(chain);
            } else if (r < 9) {
                if (a.Queue.Points()->Empty())
                    continue;
                const uint32_t position = 1 + rng() % a.Queue.Points()->Count();
                a.Cancel(position);
                b.Cancel(position);
            } else if (r < 14) {
                // An entry the caller has marked touched is not touched again.
                const bool marked = rng() % 5 == 0;
                const uint32_t other = rng() % TLoneTopSide::kEntries;
                if (marked) {
                    a.Entries[other].Flags |= TActiveInfo::kTouched;
                    b.Entries[other].Flags |= TActiveInfo::kTouched;
                }
                TActiveInfo* ea = a.Entry(entry % TLoneTopSide::kEntries);
                TActiveInfo* eb = b.Entry(entry % TLoneTopSide::kEntries);
                lone += a.PopHeld(chain, index, ea, true);
                ASSERT_FALSE(b.PopHeld(chain, index, eb, false));
                ++held;
                ASSERT_TRUE(SameSides(a, b)) << "step " << step << ", a held point";
                if (marked) {
                    a.Entries[other].Flags &= ~TActiveInfo::kTouched;
                    b.Entries[other].Flags &= ~TActiveInfo::kTouched;
                }
            } else {
                a.Pop();
                b.Pop();
            }
            ASSERT_TRUE(SameSides(a, b)) << "step " << step;
        }
    }
    EXPECT_GT(lone, held / 10);
    EXPECT_LT(lone, held / 2);
}

// A run of lone tops reads the later events' heap and the first start once: while its pops take
// lone tops, with chain points and crossings queued and cells cancelled between them, each pop
// must give what the pop that reads the queue afresh gives (the point, the entry touched, the
// heaps cell by cell); where one declines or a general pop comes between (which may take starts),
// the run ends and a new one begins.
TEST(SweepEventQueue, LoneTopRunsGiveWhatEachPopGives) {
    int64_t inRunTaken = 0;
    int64_t runs = 0;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed * 7919u);
        std::vector<std::unique_ptr<TTestChain>> chains;
        for (int32_t c = 0; c < 8; ++c) {
            std::vector<ADT::TIntPoint> pts;
            for (int32_t k = 0; k < 5; ++k)
                pts.push_back({int32_t(rng() % 4) - 2, int32_t(rng() % 5) - 2});
            chains.push_back(std::make_unique<TTestChain>(pts));
        }
        TLoneTopSide a;
        TLoneTopSide b;
        TSweepEventQueue::TLoneTopRun run;
        bool inRun = false;
        for (int step = 0; step < 1500; ++step) {
            const uint32_t r = rng() % 16;
            const Input::TChain* chain = &chains[rng() % chains.size()]->chain;
            const int32_t index = int32_t(rng() % 5);
            const uint32_t entry = rng() % TLoneTopSide::kEntries;
            if (r < 2 && !inRun) {
                a.Queue.AddStart(chain);
                b.Queue.AddStart(chain);
            } else if (r < 6) {
                a.Queue.AddLater(a.Queue.NewEvent(chain, index), a.Entry(entry));
                b.Queue.AddLater(b.Queue.NewEvent(chain, index), b.Entry(entry));
            } else if (r < 7) {
                const ADT::TIntPoint& p = chain->Points[index];
                const TExactPoint x = Exact(2 * p.x + 1, 2 * p.y, 2);
                for (TLoneTopSide* side : {&a, &b}) {
                    TActiveInfo* e = side->Entry(entry);
                    TSweepEventCell* cell = side->Queue.AddLater(side->Queue.NewEvent(x), e);
                    if (!e->PendingCrossing)
                        e->PendingCrossing = cell;
                }
            } else if (r < 8) {
                if (a.Queue.Points()->Empty())
                    continue;
                const uint32_t position = 1 + rng() % a.Queue.Points()->Count();
                a.Cancel(position);
                b.Cancel(position);
            } else if (r < 14) {
                if (!inRun) {
                    run = a.Queue.BeginLoneTopRun();
                    inRun = true;
                    ++runs;
                }
                TActiveInfo* ea = a.Entry(entry);
                TActiveInfo* eb = b.Entry(entry);
                const TSweepEventQueue::TLoneTop ta =
                    a.Queue.PopLoneTopInPlace(run, a.Current, chain, index, ea);
                const TSweepEventQueue::TLoneTop tb =
                    b.Queue.PopLoneTopInPlace(b.Current, chain, index, eb);
                ASSERT_EQ(ta.Taken, tb.Taken) << "step " << step;
                ASSERT_EQ(a.NumberOf(ta.Touched), b.NumberOf(tb.Touched)) << "step " << step;
                a.Touched.clear();
                b.Touched.clear();
                a.Fresh.clear();
                b.Fresh.clear();
                if (ta.Taken) {
                    ++inRunTaken;
                    a.Popped = b.Popped = true;
                    if (ta.Touched) {
                        a.Touched.push_back(ta.Touched);
                        b.Touched.push_back(tb.Touched);
                    }
                } else {
                    // The run ends; the general step takes the held point on both sides.
                    inRun = false;
                    a.PopHeld(chain, index, ea, false);
                    b.PopHeld(chain, index, eb, false);
                }
            } else {
                a.Pop();
                b.Pop();
                inRun = false;
            }
            ASSERT_TRUE(SameSides(a, b)) << "step " << step;
        }
    }
    EXPECT_GT(runs, 500);
    EXPECT_GT(inRunTaken, runs / 4);
}
