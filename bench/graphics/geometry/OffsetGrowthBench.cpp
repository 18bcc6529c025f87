// How the offset engine's work grows with the input, from 10^2 to 10^5 segments: a polyline of
// nearly degenerate segments (each a few thousandths long, turning back and forth) offset with
// round joins, and a dashed polyline of that many segments whose pattern starts a dash or a gap
// at every other segment, with round caps.
// Each should grow linearly (the complexity fit is printed as BigO).
#include "graphics/geometry/OffsetEngine.h"
#include "graphics/geometry/YAGLCompoundEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using ADT::TDoublePoint;

void OffsetGrowth(benchmark::State& state, bool dashed) {
    const int64_t n = state.range(0);
    std::vector<TDoublePoint> points;
    if (dashed) {
        // Segments 1.5 long under a pattern of period 6: a dash boundary every other segment.
        for (int64_t i = 0; i <= n; ++i)
            points.push_back({double(i) * 1.5, (i % 2) * 0.01});
    } else {
        for (int64_t i = 0; i <= n; ++i)
            points.push_back({double(i) * 0.004, (i % 2) * 0.003 + std::sin(double(i)) * 1e-4});
    }
    for (auto _ : state) {
        YAGL::CompoundEngine compound;
        Offset::TEngine engine(compound, true);
        engine.AllowCurves(1);
        engine.SetDistance(0.5);
        engine.SetTolerance(0.01);
        engine.SetCap(1);
        engine.SetJoin(1, 4);
        if (dashed)
            engine.SetDashArray({2.0, 4.0});
        engine.MoveTo(points[0]);
        for (size_t i = 1; i < points.size(); ++i)
            engine.LineTo(points[i]);
        engine.EndContour();
        benchmark::DoNotOptimize(compound);
    }
    state.SetComplexityN(n);
}

void BM_OffsetNearlyDegenerateSegments(benchmark::State& state) {
    OffsetGrowth(state, false);
}
BENCHMARK(BM_OffsetNearlyDegenerateSegments)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_OffsetDashes(benchmark::State& state) {
    OffsetGrowth(state, true);
}
BENCHMARK(BM_OffsetDashes)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
