// How the region work grows with the input, from 10^2 to 10^5 bands or segments: a dashed
// hairline whose dashes run far beyond the clip (the dashes, not the clip, grow), a zigzag
// hairline of that many segments through the clip, and the union of two staircases of that many
// bands. Each should grow linearly (the complexity fit is printed as BigO).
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

ScanRequest ThinStroke(std::vector<double> dashes) {
    auto style = std::make_shared<StrokeStyle>();
    style->halfWidth = 0.1f;
    style->strokeAdjust = 1;
    style->dashArray = std::move(dashes);
    ScanRequest request;
    request.mode = 4;
    request.strokeStyle = style;
    return request;
}

// A diagonal line of n dashes (period 2 device pixels) of which only the first rows meet the
// clip.
void BM_DashedHairlineBeyondTheClip(benchmark::State& state) {
    const int64_t n = state.range(0);
    DevicePath path;
    path.MoveTo({0.5, 0.5});
    path.AppendElement(DevicePathElement::kLine, {double(n) * 1.414, double(n) * 1.414});
    const ScanRequest request = ThinStroke({1.0, 1.0});
    const PixelRect clip{-1000, 0, 1000, 64};
    for (auto _ : state) {
        Ress region = ScanConverter::Instance().Convert(path, clip, request);
        benchmark::DoNotOptimize(region);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_DashedHairlineBeyondTheClip)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// A zigzag of n segments across the 64 rows of the clip.
void BM_ZigzagHairlineThroughTheClip(benchmark::State& state) {
    const int64_t n = state.range(0);
    DevicePath path;
    path.MoveTo({0.5, 0.5});
    for (int64_t i = 1; i <= n; ++i)
        path.AppendElement(DevicePathElement::kLine, {double(i) * 0.7, i % 2 ? 63.5 : 0.5});
    const ScanRequest request = ThinStroke({});
    const PixelRect clip{-1000, 0, int32_t(n) + 1000, 64};
    for (auto _ : state) {
        Ress region = ScanConverter::Instance().Convert(path, clip, request);
        benchmark::DoNotOptimize(region);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ZigzagHairlineThroughTheClip)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Two staircases of n one-row bands, shifted against each other, united.
Ress Staircase(int64_t n, int32_t shift) {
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

void BM_UniteStaircases(benchmark::State& state) {
    const int64_t n = state.range(0);
    const Ress a = Staircase(n, 0), b = Staircase(n, 3);
    for (auto _ : state) {
        Ress united = a.Unite(b);
        benchmark::DoNotOptimize(united);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_UniteStaircases)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
