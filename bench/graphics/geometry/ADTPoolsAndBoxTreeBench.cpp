// Pool allocation against malloc/free and boost::pool (the same churn of 64-byte records), and
// box-tree queries over a million boxes against Boost.Geometry's R-tree answering the same
// queries.
#include "graphics/geometry/ADTBoxTree.h"
#include "graphics/geometry/ADTFixedSizeAllocator.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/pool/pool.hpp>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Runs two independent comparisons. Churn puts one allocation pattern through three allocators
// passed in as callables, so only the allocate and release calls differ. The query benches search
// the same boxes with the same queries, both taken from TheBoxes, and build their trees before the
// timed loop. Throughput is counted in allocations for the first group and in queries for the
// second.
constexpr int kLive = 4096;
constexpr int kRounds = 64;
constexpr std::size_t kRecord = 64;

// Allocate kLive records, free every other one, allocate them again, free all: the pattern of
// a sweep's lists.
template <class Alloc, class Free>
void Churn(benchmark::State& state, Alloc alloc, Free release) {
    std::vector<void*> items(kLive);
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (auto& p : items)
                p = alloc();
            // The even slots now hold stale pointers until the next loop refills them. That refill
            // has to cover exactly the same slots, or the final loop would release a record twice.
            for (int i = 0; i < kLive; i += 2)
                release(items[static_cast<std::size_t>(i)]);
            for (int i = 0; i < kLive; i += 2)
                items[static_cast<std::size_t>(i)] = alloc();
            for (auto p : items)
                release(p);
        }
        benchmark::DoNotOptimize(items.data());
    }
    // Counts allocations only: a round makes 4,096 and then 2,048 more, which is kLive * 3 / 2 =
    // 6,144. This is exact as long as kLive is even.
    state.SetItemsProcessed(state.iterations() * kRounds * kLive * 3 / 2);
}

void BM_FixedSizeAllocator(benchmark::State& state) {
    // The pool outlives the timed loop, so its construction and destruction are not measured.
    ADT::TFixedSizeAllocator pool(kRecord, 256);
    Churn(
        state, [&] { return pool.Allocate(kRecord); }, [&](void* p) { pool.Free(p, kRecord); });
}
BENCHMARK(BM_FixedSizeAllocator);

void BM_Malloc(benchmark::State& state) {
    Churn(
        state, [] { return std::malloc(kRecord); }, [](void* p) { std::free(p); });
}
BENCHMARK(BM_Malloc);

void BM_BoostPool(benchmark::State& state) {
    // 256 is the number of records in the first block the pool requests; later blocks grow. Memory
    // freed to the pool stays with it until it is destroyed, so later rounds reuse it.
    boost::pool<> pool(kRecord, 256);
    Churn(
        state, [&] { return pool.malloc(); }, [&](void* p) { pool.free(p); });
}
BENCHMARK(BM_BoostPool);

// A million boxes of up to 20 units in a 100 000 square; queries of up to 200 units.
constexpr int kBoxes = 1000000;
constexpr int kQueries = 1000;

struct Boxes {
    std::vector<ADT::TIntBoxBounds> boxes;
    std::vector<ADT::TIntBoxBounds> queries;
    Boxes() {
        std::mt19937 random(18);
        // The bounds are listed as x0, x1, y0, y1. The remainder makes a side 0 to size - 1 long,
        // so box(20) gives sides of 0 to 19 and some boxes have no width or height.
        auto box = [&](int size) {
            const int32_t x = static_cast<int32_t>(random() % 100000);
            const int32_t y = static_cast<int32_t>(random() % 100000);
            return ADT::TIntBoxBounds{x, x + static_cast<int32_t>(random() % size), y,
                                      y + static_cast<int32_t>(random() % size)};
        };
        for (int i = 0; i < kBoxes; ++i)
            boxes.push_back(box(20));
        for (int i = 0; i < kQueries; ++i)
            queries.push_back(box(200));
    }
};

const Boxes& TheBoxes() {
    // Built on the first call, outside any timed loop, and then shared. Both trees therefore hold
    // the same million boxes.
    static const Boxes boxes;
    return boxes;
}

void BM_BoxTreeQuery(benchmark::State& state) {
    const Boxes& data = TheBoxes();
    ADT::TBoxTree tree;
    for (const auto& b : data.boxes)
        tree.Insert(b, nullptr);
    // Comes after the last Insert and before the first query, so the cost of building the tree
    // stays out of the timing.
    tree.Rebuild();
    int64_t found = 0;
    for (auto _ : state) {
        // A query finds few boxes: with average sides of 99.5 and 9.5 units and one box per 10,000
        // square units, about 109 * 109 / 10,000 = 1.2. The time is mostly search, not the
        // reporting of hits.
        for (const auto& q : data.queries) {
            auto handle = tree.BeginQuery(q);
            while (tree.Next(handle))
                ++found;
            tree.EndQuery(handle);
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_BoxTreeQuery)->Unit(benchmark::kMicrosecond);

void BM_RTreeQuery(benchmark::State& state) {
    namespace bg = boost::geometry;
    namespace bgi = boost::geometry::index;
    using Point = bg::model::point<int32_t, 2, bg::cs::cartesian>;
    using Box = bg::model::box<Point>;
    const Boxes& data = TheBoxes();
    std::vector<std::pair<Box, int>> values;
    values.reserve(data.boxes.size());
    for (const auto& b : data.boxes)
        values.push_back({Box(Point(b.x0, b.y0), Point(b.x1, b.y1)), 0});
    // Building from a range packs the tree in bulk instead of inserting box by box. A node holds
    // at most 16 entries.
    bgi::rtree<std::pair<Box, int>, bgi::quadratic<16>> rtree(values.begin(), values.end());
    int64_t found = 0;
    for (auto _ : state) {
        for (const auto& q : data.queries) {
            Box query(Point(q.x0, q.y0), Point(q.x1, q.y1));
            // intersects also accepts boxes that only touch the query's edge.
            for (auto it = rtree.qbegin(bgi::intersects(query)); it != rtree.qend(); ++it)
                ++found;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_RTreeQuery)->Unit(benchmark::kMicrosecond);

} // namespace
