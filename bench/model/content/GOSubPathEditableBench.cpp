// Reading one sub-path of 10^6 segments into an editable sub-path, reversing it and writing the
// segments back, against copying the same bytes. The sub-path is a moveto followed by lines and
// the three curve forms in turn. One run each; "nodes_per_second" reports the node rate of the
// editable sub-path and "segments_per_second" compares both with the copy. The run with 10^5
// and 5 * 10^5 segments shows whether the work grows linearly.

#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "model/content/GOSubPathEditable.h"
#include "model/elements/GOSubPath.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

GOPathSegments EditableBenchSegments(int32_t count) {
    GOPathSegments s;
    using P = GPointBase<double>;
    s.MoveTo(P(0, 0));
    for (int32_t i = 1; i < count; ++i) {
        const double x = i % 1000;
        switch (i % 4) {
        case 0:
            s.LineTo(P(x, 1));
            break;
        case 1:
            s.CurveTo(P(x, 2), P(x + 1, 2), P(x + 1, 3));
            break;
        case 2:
            s.CurveToV(P(x + 2, 3), P(x + 2, 4));
            break;
        default:
            s.CurveToY(P(x + 3, 4), P(x + 3, 5));
            break;
        }
    }
    return s;
}

void BM_SubPathEditableReadReverseWrite(benchmark::State& state) {
    const GOPathSegments segments = EditableBenchSegments(int32_t(state.range(0)));
    const GOSubPath subPath(segments);
    int64_t nodes = 0;
    for (auto _ : state) {
        GOSubPathEditable editable(subPath);
        editable.Reverse();
        nodes += editable.GetNodeCount();
        benchmark::DoNotOptimize(editable.GetSegments().Data());
    }
    state.counters["nodes_per_second"] =
        benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
    state.counters["segments_per_second"] = benchmark::Counter(
        double(segments.CountSegments()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SubPathEditableReadReverseWrite)
    ->Arg(100000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_SubPathSegmentsCopy(benchmark::State& state) {
    const GOPathSegments segments = EditableBenchSegments(int32_t(state.range(0)));
    for (auto _ : state) {
        GOPathSegments copy;
        copy.Append(segments);
        benchmark::DoNotOptimize(copy.Data());
    }
    state.counters["segments_per_second"] = benchmark::Counter(
        double(segments.CountSegments()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SubPathSegmentsCopy)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
