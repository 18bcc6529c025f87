// The first phase of a map (exact arrangement with the fill of every region) against GEOS's
// floating-point noder on the same random segments. A build configured with
// -DQZV_PREDICATE_COUNTS=ON also reports how many predicate calls stayed off big integers.

#include "graphics/geometry/GMPredicateCounts.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMapBuilder.h"
#include "graphics/planarmap/GMMapOptions.h"
#include "graphics/planarmap/GMNarrowPassage.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using TSegmentList = std::vector<std::array<int32_t, 4>>;

// Short segments spread so that each crosses a few others: the crossings grow with n, not n^2.
TSegmentList RandomSegments(int64_t n) {
    // The generator has a fixed seed, so a given n yields the same segments on each call;
    // FirstSweep, FirstSweepWithRemoval and GeosNode rely on this to work on one input.
    std::mt19937 rng(11);
    // The side grows with the square root of n, which keeps the area per segment near 64 square
    // units and so the number of crossings per segment roughly constant. For n = 1000 it is
    // int(252.98) + 64 = 316.
    const int32_t side = int32_t(8 * std::sqrt(double(n))) + 64;
    std::uniform_int_distribution<int32_t> at(0, side);
    std::uniform_int_distribution<int32_t> step(-24, 24);
    TSegmentList out(static_cast<size_t>(n));
    for (auto& s : out) {
        s[0] = at(rng);
        s[1] = at(rng);
        // The second end is an offset from the first, so a segment spans at most 24 units on each
        // axis, however large the square is. Ends may fall outside 0..side and may be negative.
        s[2] = s[0] + step(rng);
        s[3] = s[1] + step(rng);
    }
    return out;
}

// Closed polygons of 40 vertices around random centres, their radii jittered so that each is
// star-shaped but not convex; neighbours overlap, so their edges cross at exact points.
std::vector<std::vector<ADT::TIntPoint>> RandomPolygons(int64_t segmentCount) {
    constexpr int kCorners = 40;
    // The argument counts edges, not polygons: 1000 gives 1000 / 40 = 25 polygons. Fewer than 40
    // would divide to zero, hence the lower limit of one.
    const int64_t count = std::max<int64_t>(1, segmentCount / kCorners);
    std::mt19937 rng(17);
    // As in RandomSegments, the side follows the square root of the count to hold the density
    // steady: 25 polygons get 40 * 5 + 200 = 400 units.
    const int32_t side = int32_t(40 * std::sqrt(double(count))) + 200;
    std::uniform_int_distribution<int32_t> at(0, side);
    std::uniform_int_distribution<int32_t> radius(20, 60);
    std::vector<std::vector<ADT::TIntPoint>> out(static_cast<size_t>(count));
    for (auto& polygon : out) {
        const int32_t cx = at(rng);
        const int32_t cy = at(rng);
        for (int k = 0; k < kCorners; ++k) {
            // Angles rise in equal steps while the radius stays at 20 or more, and that is what
            // makes the outline star-shaped about its centre. The first corner is not repeated at
            // the end, so the fortieth edge is the one that closes the contour.
            const double angle = 2 * 3.14159265358979 * k / kCorners;
            const int32_t r = radius(rng);
            polygon.push_back(ADT::TIntPoint{cx + int32_t(std::lround(r * std::cos(angle))),
                                             cy + int32_t(std::lround(r * std::sin(angle)))});
        }
    }
    return out;
}

// The share of predicate calls decided without big integers, as benchmark counters; only in a
// build that counts them.
void ReportPredicateCounts(benchmark::State& state) {
    if (!GeoMapper::kCountPredicates)
        return;
    const GeoMapper::TPredicateCounts& counts = GeoMapper::PredicateCounts();
    const double fast = double(counts.FastTotal());
    const double all = fast + double(counts.ExactTotal());
    // The counts add up over the whole timing loop, so they are divided by the iterations to give
    // calls per map. Pausing the clock does not pause the counting.
    state.counters["predicates"] = all / double(state.iterations());
    state.counters["fast_share"] = all > 0 ? fast / all : 0.0;
    state.counters["exact_path"] = double(counts.ExactTotal()) / double(state.iterations());
    for (int k = 0; k < GeoMapper::TPredicateCounts::kKindCount; ++k) {
        // A kind of predicate that was never called gets no counter, which also keeps the division
        // below from dividing by zero.
        const double n = double(counts.Fast[k] + counts.Exact[k]);
        if (n > 0)
            state.counters[std::string("fast_") + GeoMapper::TPredicateCounts::Name(k)] =
                double(counts.Fast[k]) / n;
    }
}

// 10^6 segments take minutes and gigabytes: only with QZV_BENCH_LARGE set.
int64_t LargestCount() {
    // Only the presence of the variable counts, so setting it to 0 also selects the large run. The
    // BENCHMARK registrations call this during static initialisation, before main, so it has to be
    // set before the program starts.
    return std::getenv("QZV_BENCH_LARGE") ? 1000000 : 100000;
}

// ru_maxrss is in kilobytes on Linux and is a high-water mark for the whole process. It never
// falls, so a benchmark reports at least the peak of those run before it in the same process; run
// one alone to get its own figure.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The path made by Objects is given a raw pointer to Chains, so the two stores are handed around
// together. Shared ownership lets a map builder hold them as well.
struct TStores {
    std::shared_ptr<GeoMapper::Input::TChainData> Chains;
    std::shared_ptr<GeoMapper::Input::TObjectData> Objects;
};

// Each segment is a thin contour of its own, so every one of them bounds a fill.
TStores SegmentStores(const TSegmentList& segments, const GeoMapper::TElementAttribute& attribute) {
    TStores stores{std::make_shared<GeoMapper::Input::TChainData>(),
                   std::make_shared<GeoMapper::Input::TObjectData>()};
    GeoMapper::Input::TPath* path = stores.Objects->NewPath(stores.Chains.get());
    path->FillRule = 10;
    for (const auto& s : segments) {
        // The third point lies one unit right of the second, which turns the segment into a
        // sliver: {5, 5, 10, 20} becomes (5,5), (10,20), (11,20). With the closing edge that is
        // three edges per input segment, hence the factor 3 in the item counts of the benchmarks.
        path->MoveTo(ADT::TIntPoint{s[0], s[1]});
        path->LineTo(ADT::TIntPoint{s[2], s[3]});
        path->LineTo(ADT::TIntPoint{s[2] + 1, s[3]});
    }
    // The attribute is passed by address; the callers declare it outside their timing loop so that
    // it outlives the stores built here.
    stores.Objects->Root()->AddElement(path, &attribute);
    return stores;
}

// Each iteration builds its input with the clock stopped, then times the builder's construction,
// its first phase and the walk over the resulting edges. The builder and the stores are destroyed
// at the end of the loop body with the clock running, so their teardown is part of the time.
void FirstSweep(benchmark::State& state) {
    const TSegmentList segments = RandomSegments(state.range(0));
    GeoMapper::TTransparentElementAttribute attribute;
    int64_t edges = 0;
    int64_t vertices = 0;
    // Google Benchmark may call this function several times while it looks for a suitable
    // iteration count. Clearing the global counts here keeps them in step with the iterations of
    // the current call, by which ReportPredicateCounts divides.
    GeoMapper::PredicateCounts() = GeoMapper::TPredicateCounts();
    for (auto _ : state) {
        state.PauseTiming();
        // Fresh stores for each round mean that no builder starts from stores an earlier one has
        // already worked on.
        const TStores stores = SegmentStores(segments, attribute);
        state.ResumeTiming();
        GeoMapper::TMapBuilder builder(nullptr, stores.Chains, stores.Objects,
                                       std::make_unique<GeoMapper::TMultiFillPoolFactory>());
        builder.RunFirstPhase();
        vertices = builder.VertexCount;
        // Starting again from zero makes the counter describe one map rather than the sum over the
        // iterations.
        edges = 0;
        for (auto* e = builder.Graph1->Edges->FirstEdge; e; e = e->NextInList)
            ++edges;
        benchmark::DoNotOptimize(edges);
    }
    // Three edges per contour, as SegmentStores makes them: a range of 1000 counts as 3000 items
    // per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    state.counters["edges"] = double(edges);
    state.counters["vertices"] = double(vertices);
    state.counters["peak_MB"] = PeakMegabytes();
    ReportPredicateCounts(state);
}
// The sizes go up by tens: 1000, 10000 and 100000, with 1000000 added when LargestCount allows it.
BENCHMARK(FirstSweep)
    ->RangeMultiplier(10)
    ->Range(1000, LargestCount())
    ->Unit(benchmark::kMillisecond);

// Overlapping polygons, all in one path under the non-zero rule: long chains instead of single
// segments, so most events continue a chain.
void FirstSweepPolygons(benchmark::State& state) {
    // The range is a number of edges, which RandomPolygons turns into polygons. The polygons are
    // made once, and only the path is rebuilt for each iteration.
    const auto polygons = RandomPolygons(state.range(0));
    GeoMapper::TTransparentElementAttribute attribute;
    int64_t vertices = 0;
    GeoMapper::PredicateCounts() = GeoMapper::TPredicateCounts();
    for (auto _ : state) {
        state.PauseTiming();
        auto chains = std::make_shared<GeoMapper::Input::TChainData>();
        auto objects = std::make_shared<GeoMapper::Input::TObjectData>();
        GeoMapper::Input::TPath* path = objects->NewPath(chains.get());
        path->FillRule = 10;
        for (const auto& polygon : polygons) {
            // The first point opens the contour, so the loop below starts at 1. RandomPolygons
            // gives each polygon 40 points, so front() always has one to return.
            path->MoveTo(polygon.front());
            for (size_t k = 1; k < polygon.size(); ++k)
                path->LineTo(polygon[k]);
        }
        objects->Root()->AddElement(path, &attribute);
        state.ResumeTiming();
        GeoMapper::TMapBuilder builder(nullptr, chains, objects,
                                       std::make_unique<GeoMapper::TMultiFillPoolFactory>());
        builder.RunFirstPhase();
        vertices = builder.VertexCount;
        benchmark::DoNotOptimize(builder.Graph1->Edges->FirstEdge);
    }
    // No factor of 3 here, since the range already counts polygon edges. The registered sizes are
    // multiples of 40, so 1000 stands for exactly 25 * 40 edges, closing edges included.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["vertices"] = double(vertices);
    state.counters["peak_MB"] = PeakMegabytes();
    ReportPredicateCounts(state);
}
BENCHMARK(FirstSweepPolygons)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

// The same sweep removing regions narrower than 2 units; reports how many side tests of the
// narrow-passage search stayed in 64 bits.
void FirstSweepWithRemoval(benchmark::State& state) {
    // These are the segments FirstSweep uses at the same size, so the difference between the two
    // times at 1000 and 10000 shows what the removal costs.
    const TSegmentList segments = RandomSegments(state.range(0));
    GeoMapper::TTransparentElementAttribute attribute;
    GeoMapper::TMapOptions options;
    options.Distance = 2;
    // The ray counters are global like the predicate counters, and are cleared for the same
    // reason: the averages below must cover this call alone.
    GeoMapper::RaySideCounts() = GeoMapper::TRaySideCounts();
    for (auto _ : state) {
        state.PauseTiming();
        const TStores stores = SegmentStores(segments, attribute);
        state.ResumeTiming();
        // Passing the options instead of nullptr is what sets this run apart from FirstSweep. They
        // are declared outside the loop and so outlive each builder that gets their address.
        GeoMapper::TMapBuilder builder(&options, stores.Chains, stores.Objects,
                                       std::make_unique<GeoMapper::TMultiFillPoolFactory>());
        builder.RunFirstPhase();
        benchmark::DoNotOptimize(builder.Graph1->Edges->FirstEdge);
    }
    const GeoMapper::TRaySideCounts& counts = GeoMapper::RaySideCounts();
    const double total = double(counts.Fast + counts.Exact);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    state.counters["ray_sides"] = total / double(state.iterations());
    state.counters["fast_share"] = total > 0 ? double(counts.Fast) / total : 0.0;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(FirstSweepWithRemoval)
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->Unit(benchmark::kMillisecond);

// GEOS gets the same slivers as SegmentStores makes, as closed line strings. Only the noding call
// is timed; building the input, counting the parts and freeing both geometries happen with the
// clock stopped.
void GeosNode(benchmark::State& state) {
    const TSegmentList segments = RandomSegments(state.range(0));
    // The reentrant API needs this handle in each call, and it may be finished only after the last
    // geometry made with it has been destroyed.
    GEOSContextHandle_t context = GEOS_init_r();
    int64_t parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GEOSGeometry*> lines;
        lines.reserve(segments.size());
        for (const auto& s : segments) {
            GEOSCoordSequence* seq = GEOSCoordSeq_create_r(context, 4, 2);
            // A line string is not closed implicitly, so the first point is repeated as the
            // fourth: {5, 5, 10, 20} becomes (5,5), (10,20), (11,20), (5,5).
            const double xs[] = {double(s[0]), double(s[2]), double(s[2] + 1), double(s[0])};
            const double ys[] = {double(s[1]), double(s[3]), double(s[3]), double(s[1])};
            for (unsigned i = 0; i < 4; ++i) {
                GEOSCoordSeq_setX_r(context, seq, i, xs[i]);
                GEOSCoordSeq_setY_r(context, seq, i, ys[i]);
            }
            // The line string takes over the coordinate sequence, so the sequence is not destroyed
            // separately.
            lines.push_back(GEOSGeom_createLineString_r(context, seq));
        }
        // The collection takes over the lines but not the array that lists them. Destroying it
        // later frees each line, and the vector frees only its own storage.
        GEOSGeometry* all = GEOSGeom_createCollection_r(context, GEOS_MULTILINESTRING, lines.data(),
                                                        unsigned(lines.size()));
        state.ResumeTiming();
        GEOSGeometry* noded = GEOSNode_r(context, all);
        state.PauseTiming();
        // GEOS returns null when the operation fails; the counter then shows -1 instead of a
        // number of parts.
        parts = noded ? GEOSGetNumGeometries_r(context, noded) : -1;
        if (noded)
            GEOSGeom_destroy_r(context, noded);
        GEOSGeom_destroy_r(context, all);
        // The clock must be running again when the loop body ends, because the next iteration
        // begins by pausing it.
        state.ResumeTiming();
    }
    GEOS_finish_r(context);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    state.counters["parts"] = double(parts);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(GeosNode)
    ->RangeMultiplier(10)
    ->Range(1000, LargestCount())
    ->Unit(benchmark::kMillisecond);

} // namespace
