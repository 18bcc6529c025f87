// The snap-rounding sweep's event heap against std::priority_queue ordering the same events with
// the same comparison, and the active-key order of grid segments against Boost's cpp_rational
// evaluating both segments' x on the sweep line.

#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMSegment2.h"
#include "graphics/planarmap/GMSnapEventQueue.h"
#include "graphics/planarmap/GMSweepPosition.h"

#include <benchmark/benchmark.h>
#include <boost/multiprecision/cpp_int.hpp>

#include <memory>
#include <queue>
#include <random>
#include <vector>

namespace {

using namespace GeoMapper;
using boost::multiprecision::cpp_rational;

constexpr size_t kEvents = 4096;

// Crossings inside a few row bands, as a busy sweep sees them.
struct TEvents {
    // Events hold pointers into Points and Directions, so these two vectors must not reallocate
    // once the first event has been filled in.
    std::vector<TExactPoint> Points;
    std::vector<TExactPoint> Directions;
    std::vector<TSnapEvent> Events;
    TEvents() {
        std::mt19937 random(11);
        std::uniform_int_distribution<int64_t> x(-1000000, 1000000);
        std::uniform_int_distribution<int64_t> y(0, 7);
        std::uniform_int_distribution<int32_t> w(1, 1000);
        // Reserving the full count up front keeps the stored addresses valid; otherwise a growing
        // emplace_back would leave earlier events with dangling pointers.
        Points.reserve(kEvents);
        Directions.reserve(kEvents);
        Events.resize(kEvents);
        for (size_t i = 0; i < kEvents; ++i) {
            const int32_t wi = w(random);
            // The remainder is less than wi, so y divided by wi stays inside the chosen row: row
            // 3, wi = 10 and remainder 4 give 34 / 10 = 3.4. With rows 0 to 7, the 4096 points
            // fall into eight bands.
            Points.emplace_back(x(random), y(random) * wi + random() % uint32_t(wi), wi);
            Directions.emplace_back(0, int64_t(random() % 200) - 100, 7);
            TSnapEvent& e = Events[i];
            e.Kind = TSnapEvent::kExitLeft;
            e.Exact = &Points.back();
            e.Direction = &Directions.back();
            // The key is computed from the stored point, the same one that Exact refers to.
            e.Key = TSnapEventQueue::KeyOf(TPointRef(Points.back()));
        }
    }
};

// Each iteration fills a new heap with the same events and then drains it; PopTop returning null
// ends the loop. An item is therefore one insertion plus one removal.
void BM_SnapEventHeap(benchmark::State& state) {
    TEvents events;
    for (auto _ : state) {
        TSnapEventHeap heap(3, 32);
        for (TSnapEvent& e : events.Events)
            heap.Insert(&e, nullptr);
        while (heap.PopTop())
            ;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kEvents));
}
BENCHMARK(BM_SnapEventHeap);

void BM_StdPriorityQueue(benchmark::State& state) {
    TEvents events;
    // std::priority_queue keeps the largest element on top, so the comparison is turned round: an
    // event that compares later counts as smaller, and the earliest event comes out first.
    auto later = [](const TSnapEvent* a, const TSnapEvent* b) {
        return TSnapEventQueue::Compare(*a, *b) > 0;
    };
    for (auto _ : state) {
        // Only pointers are queued, as in the heap benchmark, so neither side pays for moving
        // whole events.
        std::priority_queue<TSnapEvent*, std::vector<TSnapEvent*>, decltype(later)> queue(later);
        for (TSnapEvent& e : events.Events)
            queue.push(&e);
        while (!queue.empty())
            queue.pop();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kEvents));
}
BENCHMARK(BM_StdPriorityQueue);

constexpr size_t kSegments = 1024;

// Each vector refers to the one before it: chains to the points, edges to the chains, keys to the
// edges. They have to stay alive together and their elements must not move.
struct TSegments {
    std::vector<std::vector<TGridPoint>> Points;
    std::vector<Input::TChain> Chains;
    std::vector<std::unique_ptr<TEdge>> Edges;
    std::vector<TSegment2> Keys;
    TSegments() {
        std::mt19937 random(12);
        std::uniform_int_distribution<int32_t> c(-536870910, 536870910);
        // Points and Chains get their final size before any address is taken. Edges may grow as it
        // goes, because it holds owning pointers and the edges themselves stay where they are.
        Points.resize(kSegments);
        Chains.resize(kSegments);
        for (size_t i = 0; i < kSegments; ++i) {
            // Every segment spans the sweep line y = 0, most of them overlapping in x.
            Points[i] = {{c(random) / 64, -1 - int32_t(random() % 1000000)},
                         {c(random) / 64, 1 + int32_t(random() % 1000000)}};
            Chains[i].Init(i + 1, nullptr, 2, Points[i].data(), true, nullptr, false, nullptr,
                           nullptr);
            Edges.push_back(
                std::make_unique<TEdge>(nullptr, nullptr, &Chains[i], 0, TEdge::kOrdinary));
            // The edge ends at the second of the chain's two points, the one above the sweep line.
            Edges.back()->SetEnd(nullptr, &Points[i][1]);
            Keys.push_back(TSegment2::Segment(Edges.back().get(), 1));
        }
    }
};

void BM_CompareKeys(benchmark::State& state) {
    TSegments s;
    TSweepPosition position;
    // The sweep stands on the grid point (0, 0). TSegments puts one end of each segment below y =
    // 0 and the other above it, so any two keys can be compared here.
    position.OnGrid = true;
    position.X = 0;
    position.Y = 0;
    size_t i = 0;
    for (auto _ : state) {
        // Neighbouring keys are compared, wrapping at the end so that key 1023 meets key 0.
        // BM_CppRationalXOnSweepLine walks through the same pairs.
        benchmark::DoNotOptimize(
            position.CompareKeys(s.Keys[i % kSegments], s.Keys[(i + 1) % kSegments]));
        ++i;
    }
}
BENCHMARK(BM_CompareKeys);

void BM_CppRationalXOnSweepLine(benchmark::State& state) {
    TSegments s;
    // Exact x where the segment meets y = 0: x0 + (x1 - x0) * (-y0) / (y1 - y0). From (10,-2) to
    // (20,3) that is 10 + 10 * 2 / 5 = 14. The divisor is at least 2, since y0 <= -1 and y1 >= 1.
    auto xAt = [](const std::vector<TGridPoint>& p) {
        return cpp_rational(p[0].x) + cpp_rational(int64_t(p[1].x) - p[0].x) *
                                          cpp_rational(-int64_t(p[0].y)) /
                                          cpp_rational(int64_t(p[1].y) - p[0].y);
    };
    size_t i = 0;
    for (auto _ : state) {
        // Both positions are worked out anew for each comparison, so the time covers two
        // evaluations and one exact comparison.
        const cpp_rational a = xAt(s.Points[i % kSegments]);
        const cpp_rational b = xAt(s.Points[(i + 1) % kSegments]);
        benchmark::DoNotOptimize(a < b);
        ++i;
    }
}
BENCHMARK(BM_CppRationalXOnSweepLine);

} // namespace
