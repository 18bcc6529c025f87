// Converting a path of a million segments into a compound and writing it back through a
// matrix, against the model's own transformation of the same buffer (one pass over the bytes).

#include "graphics/geometry/facade/GpgCompound.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "model/elements/GOGraphicsState.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kSegments = 1000000;

// Built on first use and shared by the benchmarks below. The fixed seed gives them the same
// points, and the static keeps the building of the path to a single time.
const GOPathSegments& MillionSegmentPath() {
    static const GOPathSegments path = [] {
        GOPathSegments s;
        std::mt19937 rng(153);
        std::uniform_real_distribution<double> coord(-1000.0, 1000.0);
        auto point = [&] { return GPointBase<double>(coord(rng), coord(rng)); };
        s.MoveTo(point());
        // The MoveTo counts as the first of the million, so the loop adds 999,999: 500,000 lines
        // for odd i and 499,999 curves for even i. ClosePath comes on top and is not counted in
        // kSegments.
        for (int i = 1; i < kSegments; ++i) {
            if (i % 2)
                s.LineTo(point());
            else
                s.CurveTo(point(), point(), point());
        }
        s.ClosePath();
        return s;
    }();
    return path;
}

const GMatrix kMatrix(2.0, 0.5, -0.5, 2.0, 10.0, 20.0);

void BM_ModelTransform(benchmark::State& state) {
    const GOPathSegments& path = MillionSegmentPath();
    for (auto _ : state) {
        // Transform changes its object in place, so each iteration works on a fresh copy and the
        // shared path stays as it was. The time reported therefore includes the copying.
        GOPathSegments copy(path);
        copy.Transform(kMatrix);
        benchmark::DoNotOptimize(copy.Data());
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_ModelTransform)->Unit(benchmark::kMillisecond);

void BM_CreateFromSegments(benchmark::State& state) {
    const GOPathSegments& path = MillionSegmentPath();
    GOGraphicsState graphics;
    graphics.SetMatrix(kMatrix);
    for (auto _ : state) {
        GAutoPtr<GpgCompound> compound = GpgCompound::CreateFromSegments(path, graphics);
        benchmark::DoNotOptimize(compound.Get());
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_CreateFromSegments)->Unit(benchmark::kMillisecond);

void BM_WriteToSegments(benchmark::State& state) {
    GOGraphicsState graphics;
    graphics.SetMatrix(kMatrix);
    // Built before the loop, so that only the writing back is timed.
    GAutoPtr<GpgCompound> compound =
        GpgCompound::CreateFromSegments(MillionSegmentPath(), graphics);
    for (auto _ : state) {
        // A new table for each iteration keeps the output of earlier ones from piling up; its
        // allocation and release are part of the time.
        GTable<GOPathSegments> table;
        compound->WriteToSegments(table);
        benchmark::DoNotOptimize(table[0].Data());
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_WriteToSegments)->Unit(benchmark::kMillisecond);

} // namespace
