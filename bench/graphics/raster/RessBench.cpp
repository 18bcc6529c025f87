// The union of 10^4 random rectangles, one at a time, and the intersection of that union with the
// union of 10^3 others, against pixman's region32 doing the same.
#include "graphics/raster/Ress.h"

#include <benchmark/benchmark.h>

#include <pixman.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Times region union and intersection on identical rectangle lists for Ress and for pixman.
// RandomRects turns a count and a seed into a repeatable list, and the two UniteAll helpers fold
// such a list into a region one rectangle at a time. The union benchmarks time that folding; the
// intersection benchmarks fold their operands before the loop and time the intersection alone.
struct BenchRect {
    int32_t x0, y0, x1, y1;
};

std::vector<BenchRect> RandomRects(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> position(0, 4000), extent(1, 120);
    std::vector<BenchRect> rects(count);
    for (BenchRect& r : rects) {
        r.x0 = position(random);
        r.y0 = position(random);
        // Extents start at 1, so no rectangle is empty; the far edges reach 4120 at most. The four
        // draws share one generator, so changing their order changes the rectangles a seed gives.
        r.x1 = r.x0 + extent(random);
        r.y1 = r.y0 + extent(random);
    }
    return rects;
}

GraphicsTools::Ress UniteAll(const std::vector<BenchRect>& rects) {
    GraphicsTools::Ress region;
    for (const BenchRect& r : rects)
        region = region.Unite(GraphicsTools::MakeRectRegion(r.x0, r.y0, r.x1, r.y1));
    return region;
}

// Initialises the region itself, so the caller passes one that holds no data yet and must call
// pixman_region32_fini on it afterwards. The union is done in place, with the region as both
// source and destination.
void PixmanUniteAll(pixman_region32_t* region, const std::vector<BenchRect>& rects) {
    pixman_region32_init(region);
    for (const BenchRect& r : rects)
        pixman_region32_union_rect(region, region, r.x0, r.y0, uint32_t(r.x1 - r.x0),
                                   uint32_t(r.y1 - r.y0));
}

void BM_RessUnion10k(benchmark::State& state) {
    const auto rects = RandomRects(10000, 1);
    for (auto _ : state) {
        GraphicsTools::Ress region = UniteAll(rects);
        benchmark::DoNotOptimize(region.Area());
    }
}
BENCHMARK(BM_RessUnion10k)->Unit(benchmark::kMillisecond);

void BM_PixmanUnion10k(benchmark::State& state) {
    const auto rects = RandomRects(10000, 1);
    for (auto _ : state) {
        pixman_region32_t region;
        PixmanUniteAll(&region, rects);
        benchmark::DoNotOptimize(pixman_region32_n_rects(&region));
        pixman_region32_fini(&region);
    }
}
BENCHMARK(BM_PixmanUnion10k)->Unit(benchmark::kMillisecond);

void BM_RessIntersect10kWith1k(benchmark::State& state) {
    const GraphicsTools::Ress a = UniteAll(RandomRects(10000, 1));
    const GraphicsTools::Ress b = UniteAll(RandomRects(1000, 2));
    for (auto _ : state) {
        GraphicsTools::Ress c = a.Intersect(b);
        benchmark::DoNotOptimize(c.Get());
    }
}
BENCHMARK(BM_RessIntersect10kWith1k)->Unit(benchmark::kMicrosecond);

void BM_PixmanIntersect10kWith1k(benchmark::State& state) {
    pixman_region32_t a, b;
    PixmanUniteAll(&a, RandomRects(10000, 1));
    PixmanUniteAll(&b, RandomRects(1000, 2));
    for (auto _ : state) {
        pixman_region32_t c;
        // The result is set up and released within the iteration, as the Ress result above is
        // constructed and destroyed in its own loop.
        pixman_region32_init(&c);
        pixman_region32_intersect(&c, &a, &b);
        benchmark::DoNotOptimize(pixman_region32_n_rects(&c));
        pixman_region32_fini(&c);
    }
    pixman_region32_fini(&a);
    pixman_region32_fini(&b);
}
BENCHMARK(BM_PixmanIntersect10kWith1k)->Unit(benchmark::kMicrosecond);

} // namespace
