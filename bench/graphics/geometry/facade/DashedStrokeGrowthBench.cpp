// How the map's work grows with the number of small rings that meet one long boundary: the
// outline of a straight line cut into n dashes of 0.15 by 0.02 units (outlines stop at 2^15
// pieces, so this runs to 5000 dashes), which should grow near-linearly, and the
// union of a long bar with n small squares on its edge (a comb), where removing the edge between
// the bar and each tooth must relabel the tooth's short ring and not the bar's long one, which
// should grow near-linearly as well. The complexity fit is printed as BigO.
#include "graphics/geometry/facade/GpgCompound.h"
#include "graphics/geometry/facade/GpgPathSupportImp.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "graphics/geometry/YAGLSubpath.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"
#include "model/elements/GOGraphicsState.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

bool DashedStrokeGrowthStart() {
    static const bool started = GpgPathSupportInitialize();
    if (!started)
        std::abort();
    return started;
}

void RunDashedStroke(benchmark::State& state, double width) {
    DashedStrokeGrowthStart();
    const int64_t n = state.range(0);
    // Dashes of 0.15 and gaps of 0.1 user units: n periods of 0.25.
    GOPathSegments line;
    line.MoveTo(GPointBase<double>(0, 0));
    line.LineTo(GPointBase<double>(0.25 * double(n), 0));
    GOGraphicsState style;
    style.SetMatrix(GMatrix());
    style.SetLineWidth(width);
    style.SetStroked(true);
    style.SetLineCap(0);
    style.SetLineJoin(0);
    GTable<double> pattern;
    pattern.Append(0.15);
    pattern.Append(0.1);
    style.SetDashPattern(pattern, 0);
    const GAutoPtr<GpgCompound> operand = GpgCompound::CreateFromSegments(line, style);
    for (auto _ : state) {
        GAutoPtr<GpgCompound> outline = operand->StrokeOutline(true);
        benchmark::DoNotOptimize(outline);
    }
    state.SetComplexityN(n);
}

void BM_DashedStrokeOutline(benchmark::State& state) {
    RunDashedStroke(state, 0.02);
}
BENCHMARK(BM_DashedStrokeOutline)
    ->RangeMultiplier(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// A rectangle in compound units (thousandths of a user unit).
void AddComb(YAGL::Compound& compound, double x0, double y0, double x1, double y1) {
    YAGL::SubpathBuilder builder;
    builder.MoveTo({x0, y0});
    builder.LineTo({x1, y0});
    builder.LineTo({x1, y1});
    builder.LineTo({x0, y1});
    compound.subpaths.push_back(builder.Close());
}

// A bar 10n units long and n squares of 4 units standing on its top edge, one every 10 units,
// each overlapping the bar by one unit.
void BM_CombUnion(benchmark::State& state) {
    DashedStrokeGrowthStart();
    const int64_t n = state.range(0);
    auto bar = std::make_shared<YAGL::Compound>();
    AddComb(*bar, 0, 0, 10.0 * double(n), 4);
    auto teeth = std::make_shared<YAGL::Compound>();
    for (int64_t i = 0; i < n; ++i)
        AddComb(*teeth, 10.0 * double(i) + 3, 3, 10.0 * double(i) + 7, 7);
    GOGraphicsState style;
    style.SetMatrix(GMatrix());
    const GpgCompound a(bar, style), b(teeth, style);
    for (auto _ : state) {
        GAutoPtr<GpgCompound> united = GpgCompound::Unite(a, b);
        benchmark::DoNotOptimize(united);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CombUnion)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

} // namespace
