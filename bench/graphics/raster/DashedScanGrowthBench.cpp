// How scan conversion of dashed strokes grows with the number of dashes, from 10^2 to 10^5: a
// horizontal dashed hairline lying in the clip's rows (every dash is a span of the one band the
// region has), a wide dashed stroke across a clip of no rows (strokes keep every row they
// cover), and the intersection, difference and exclusive-or of two staircases of that many bands
// (the union is in RessGrowthBench). Each should grow linearly (the complexity fit is printed
// as BigO); the dashes' own number is the work, bounded by the path's length over the period.
#include "graphics/raster/DevicePath.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/Ress.h"
#include "graphics/raster/RessImpl_MRess.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanRequest.h"
#include "graphics/raster/StrokeStyle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace GraphicsTools;

ScanRequest DashedStroke(float halfWidth, uint8_t strokeAdjust) {
    auto style = std::make_shared<StrokeStyle>();
    style->halfWidth = halfWidth;
    style->strokeAdjust = strokeAdjust;
    style->cap = StrokeStyle::kRoundCap;
    // Dashes of 1.5 pixels in a period of 3.
    style->dashArray = {1.5, 1.5};
    ScanRequest request;
    request.mode = 4;
    request.strokeStyle = style;
    return request;
}

DevicePath HorizontalLine(int64_t dashes) {
    DevicePath path;
    path.MoveTo({0.25, 10.25});
    path.AppendElement(DevicePathElement::kLine, {3.0 * double(dashes) + 0.25, 10.25});
    return path;
}

void BM_DashedHairlineInTheClip(benchmark::State& state) {
    const int64_t n = state.range(0);
    const DevicePath path = HorizontalLine(n);
    const ScanRequest request = DashedStroke(0.1f, 1);
    const PixelRect clip{-1000, 0, 1000, 64};
    for (auto _ : state) {
        Ress region = ScanConverter::Instance().Convert(path, clip, request);
        benchmark::DoNotOptimize(region);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_DashedHairlineInTheClip)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_WideDashedStrokeOverNoRows(benchmark::State& state) {
    const int64_t n = state.range(0);
    const DevicePath path = HorizontalLine(n);
    const ScanRequest request = DashedStroke(4.0f, 0);
    const PixelRect clip{-1000, -126, 1000, -126};
    for (auto _ : state) {
        Ress region = ScanConverter::Instance().Convert(path, clip, request);
        benchmark::DoNotOptimize(region);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_WideDashedStrokeOverNoRows)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// n one-row bands of two spans each, shifted by the row and by shift.
Ress ScanGrowthStaircase(int64_t n, int32_t shift) {
    std::vector<RessBand> bands;
    std::vector<RessSpan> spans;
    for (int64_t i = 0; i < n; ++i) {
        bands.push_back({int32_t(i), uint64_t(spans.size())});
        spans.push_back({int32_t(i) + shift, int32_t(i) + shift + 4});
        spans.push_back({int32_t(i) + shift + 10, int32_t(i) + shift + 12});
    }
    bands.push_back({int32_t(n), uint64_t(spans.size())});
    return Ress(new Private::RessImpl_MRess(std::move(bands), std::move(spans)));
}

void BM_CombineStaircases(benchmark::State& state) {
    const int64_t n = state.range(0);
    const Ress a = ScanGrowthStaircase(n, 0), b = ScanGrowthStaircase(n, 3);
    for (auto _ : state) {
        Ress common = a.Intersect(b);
        Ress rest = a.Subtract(b);
        Ress either = a.Xor(b);
        benchmark::DoNotOptimize(common);
        benchmark::DoNotOptimize(rest);
        benchmark::DoNotOptimize(either);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CombineStaircases)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
