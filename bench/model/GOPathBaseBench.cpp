// Splitting 10^6 packed segments into sub-paths (AppendSegments) against copying the same bytes
// into one segment buffer, the least any reader of them does. The segments come as sub-paths of
// a moveto, seven drawing segments (lines and curves) and a closepath. One run each; the
// counter "segments_per_second" compares the two. Target: the split within 3 times the copy.

#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int32_t kPathBaseBenchSegments = 1000000;

class PathBaseBenchGeometry : public GOPathBase {
public:
    GMatrix GetMatrix() const override { return GMatrix(); }
    bool IsSelected() const override { return false; }
    GOContentObject* GetOwnerElement() override { return nullptr; }
    const GOContentObject* GetOwnerElement() const override { return nullptr; }
    int32_t GetFillRule() const override { return 0; }
};

const GOPathSegments& PathBaseBenchSegments() {
    static const GOPathSegments segments = [] {
        GOPathSegments s;
        using P = GPointBase<double>;
        for (int32_t i = 0; i < kPathBaseBenchSegments / 9; ++i) {
            const double x = i % 1000;
            s.MoveTo(P(x, 0));
            s.LineTo(P(x + 1, 0));
            s.CurveTo(P(x + 1, 1), P(x + 2, 1), P(x + 2, 2));
            s.LineTo(P(x + 3, 3));
            s.CurveToV(P(x + 4, 3), P(x + 4, 4));
            s.CurveToY(P(x + 5, 4), P(x + 5, 5));
            s.LineTo(P(x, 5));
            s.LineTo(P(x, 1));
            s.ClosePath();
        }
        return s;
    }();
    return segments;
}

void BM_PathBaseAppendSegments(benchmark::State& state) {
    const GOPathSegments& segments = PathBaseBenchSegments();
    for (auto _ : state) {
        PathBaseBenchGeometry geometry;
        geometry.AppendSegments(segments);
        benchmark::DoNotOptimize(geometry.GetSubPathCount());
    }
    state.counters["segments_per_second"] = benchmark::Counter(
        double(segments.CountSegments()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PathBaseAppendSegments)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PathSegmentsCopy(benchmark::State& state) {
    const GOPathSegments& segments = PathBaseBenchSegments();
    for (auto _ : state) {
        GOPathSegments copy;
        copy.Append(segments);
        benchmark::DoNotOptimize(copy.Data());
    }
    state.counters["segments_per_second"] = benchmark::Counter(
        double(segments.CountSegments()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PathSegmentsCopy)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
