// Feeding glyph-like contours (10^7 points in all) into a planar-map input path against merely
// appending the same points to a std::vector, the floor any consumer pays; and the fill of a
// region computed and pooled from its winding list.
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMRecordPool.h"
#include "graphics/planarmap/GMWindings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Together with kContours this fixes the work of both point-feeding benchmarks: 100 * 100000 =
// 10^7 points per iteration.
constexpr int kPointsPerContour = 100;
constexpr int kContours = 100000;

// One outline of a glyph-sized blob: a wobbly circle, so runs go up and down like real glyphs.
std::vector<ADT::TIntPoint> Contour() {
    std::vector<ADT::TIntPoint> pts;
    for (int i = 0; i < kPointsPerContour; ++i) {
        double a = 2 * M_PI * i / kPointsPerContour;
        // The radius swings between 850 and 1150, five times around. At i = 5 the angle is pi / 10
        // and the sine is 1, so r = 1150 and the point is (1093, 355), the casts cutting towards
        // zero.
        double r = 1000 + 150 * std::sin(5 * a);
        pts.push_back(
            {static_cast<int32_t>(r * std::cos(a)), static_cast<int32_t>(r * std::sin(a))});
    }
    return pts;
}

// The store and the path are created inside the loop, so growing them from empty and destroying
// them are part of the measured time.
void BM_InputPath(benchmark::State& state) {
    const std::vector<ADT::TIntPoint> pts = Contour();
    for (auto _ : state) {
        GeoMapper::Input::TChainData store;
        GeoMapper::Input::TPath path(&store);
        for (int c = 0; c < kContours; ++c) {
            // Contours stand in 300 columns 2500 units apart, wider than a blob's 2300 at most, so
            // neighbours do not touch. Contour 300 is back at offset 0 and repeats contour 0
            // exactly; the largest offset is 299 * 2500 = 747500.
            int32_t dx = (c % 300) * 2500;
            path.MoveTo(ADT::TIntPoint{pts[0].x + dx, pts[0].y});
            for (int i = 1; i < kPointsPerContour; ++i)
                path.LineTo(ADT::TIntPoint{pts[i].x + dx, pts[i].y});
        }
        path.Finish();
        benchmark::DoNotOptimize(store.ChainCount());
    }
    state.SetItemsProcessed(state.iterations() * kContours * kPointsPerContour);
}
BENCHMARK(BM_InputPath)->Unit(benchmark::kMillisecond);

// The vector receives the same shifted points in the same order as the path in BM_InputPath.
// Nothing is reserved, so the cost of reallocating while it grows belongs to the floor.
void BM_VectorFloor(benchmark::State& state) {
    const std::vector<ADT::TIntPoint> pts = Contour();
    for (auto _ : state) {
        std::vector<ADT::TIntPoint> sink;
        for (int c = 0; c < kContours; ++c) {
            int32_t dx = (c % 300) * 2500;
            for (int i = 0; i < kPointsPerContour; ++i)
                sink.push_back({pts[i].x + dx, pts[i].y});
        }
        benchmark::DoNotOptimize(sink.data());
    }
    state.SetItemsProcessed(state.iterations() * kContours * kPointsPerContour);
}
BENCHMARK(BM_VectorFloor)->Unit(benchmark::kMillisecond);

void BM_ComputeAndPoolFills(benchmark::State& state) {
    GeoMapper::Input::TChainData chains;
    GeoMapper::Input::TObjectData objects;
    GeoMapper::TTransparentElementAttribute transparent;
    GeoMapper::TOpaqueElementAttribute opaque;
    std::vector<GeoMapper::Input::TPath*> paths;
    for (int i = 0; i < 16; ++i) {
        GeoMapper::Input::TPath* p = objects.NewPath(&chains);
        p->FillRule = 11;
        // Paths 0, 5, 10 and 15 are opaque and the other twelve transparent, so the random lists
        // below mix both kinds.
        if (i % 5 == 0)
            objects.Root()->AddElement(p, &opaque);
        else
            objects.Root()->AddElement(p, &transparent);
        paths.push_back(p);
    }
    // Called after the last element has been added and before any winding list refers to the
    // paths.
    objects.PrepareForSweep();
    // The lists keep using this pool through the pointer they are given, so it is declared before
    // them and destroyed after them.
    GeoMapper::TRecordPool cells(sizeof(GeoMapper::TWindingCell), 256);
    std::mt19937 rng(5);
    std::vector<GeoMapper::TWindingList> lists(1000, GeoMapper::TWindingList(&cells));
    for (auto& list : lists)
        for (int k = 0; k < 4; ++k)
            list.AddPath(paths[rng() % paths.size()], 1);
    // An argument of 1000000 over 1000 lists gives 1000 rounds.
    const int64_t rounds = state.range(0) / static_cast<int64_t>(lists.size());
    for (auto _ : state) {
        // A new factory per iteration starts with no fills. The first round presents the fills of
        // the 1000 lists, and the later rounds ask for the same ones again, so most calls meet a
        // fill that has been seen before.
        GeoMapper::TMultiFillPoolFactory factory;
        for (int64_t r = 0; r < rounds; ++r)
            for (const auto& list : lists)
                benchmark::DoNotOptimize(list.ComputeFill(factory));
        benchmark::DoNotOptimize(factory.TakePool());
    }
    // The lists are emptied while the pool their cells come from is still alive.
    for (auto& list : lists)
        list.Clear();
    state.SetItemsProcessed(state.iterations() * rounds * static_cast<int64_t>(lists.size()));
}
BENCHMARK(BM_ComputeAndPoolFills)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
