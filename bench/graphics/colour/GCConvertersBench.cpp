// Colours per second through the device converters and through the Lab -> XYZ -> CalRGB chain
// that the converter factory builds, beside Little CMS converting the same Lab colours into an
// RGB profile made from the same white, primaries and gamma.
#include "graphics/colour/GCCIEConverters.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/GCDeviceConverters.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

// Ten million colours per iteration, in batches that stay in the cache.
constexpr int32_t kBatch = 100000;
// The same batch is converted again on each pass, so buffers are sized by kBatch alone and only
// the item count uses kColours.
constexpr int32_t kBatches = 100;
constexpr int64_t kColours = int64_t(kBatch) * kBatches;

// A fixed seed repeats the same values from run to run, which keeps the timings comparable.
GTable<double> RandomValues(int32_t count, double low, double high, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> pick(low, high);
    GTable<double> values;
    values.Reserve(count);
    for (int32_t i = 0; i < count; ++i)
        values.Append(pick(random));
    return values;
}

// Lays the colours out as L, a, b triples: colour 3 takes l[3], ab[6] and ab[7] and fills places 9
// to 11. The two seeds differ so that L is not tied to a and b by the same random sequence. Both
// Lab benchmarks call this with the same count and so convert identical colours.
GTable<double> RandomLab(int32_t colours) {
    GTable<double> values;
    const GTable<double> l = RandomValues(colours, 0, 100, 1);
    const GTable<double> ab = RandomValues(2 * colours, -100, 100, 2);
    values.Reserve(3 * colours);
    for (int32_t i = 0; i < colours; ++i) {
        values.Append(l[i]);
        values.Append(ab[2 * i]);
        values.Append(ab[2 * i + 1]);
    }
    return values;
}

// The input must hold exactly kBatch colours, because the rate is worked out from kColours and not
// from the table's size. One output table serves all passes.
void RunConverter(benchmark::State& state, GCConverter& converter, const GTable<double>& input) {
    GTable<double> output;
    const GCTransferTable none;
    for (auto _ : state) {
        for (int32_t b = 0; b < kBatches; ++b) {
            converter.Convert(input, none, nullptr, nullptr, output);
            benchmark::DoNotOptimize(output.GetElements());
        }
    }
    state.SetItemsProcessed(state.iterations() * kColours);
}

// components must be the number of input channels T reads for each colour: 4 for CMYK makes
// 400,000 values, between 0 and 1.
template <typename T>
void BM_Device(benchmark::State& state, int32_t components) {
    T converter;
    RunConverter(state, converter, RandomValues(components * kBatch, 0, 1, 3));
}

// This and the wrappers below fix the converter and its channel count, giving BENCHMARK a plain
// function that takes only the state.
void BM_CMYKToRGB(benchmark::State& state) {
    BM_Device<GCCMYKToRGB>(state, 4);
}
void BM_RGBToCMYK(benchmark::State& state) {
    BM_Device<GCRGBToCMYK>(state, 3);
}
void BM_RGBToGray(benchmark::State& state) {
    BM_Device<GCRGBToGray>(state, 3);
}
void BM_CMYKToGray(benchmark::State& state) {
    BM_Device<GCCMYKToGray>(state, 4);
}
void BM_GrayToCMYK(benchmark::State& state) {
    BM_Device<GCGrayToCMYK>(state, 1);
}

// The limit pairs match the ranges RandomLab draws from, 0 to 100 and twice -100 to 100, so no
// input lies outside the space.
const GCLab& LabD50() {
    static const GCLab lab(kGCWhiteD50, GCXYZValue{0, 0, 0},
                           GTable<double>{0, 100, -100, 100, -100, 100});
    return lab;
}

void BM_LabToCalRGBChain(benchmark::State& state) {
    GCDefaultConverterFactory factory;
    const GCSourceObjectInfo source(GCObjectInfo::kGeneral, LabD50(),
                                    GSharedObject<GCICCProfile>());
    const GCConversionRequest request(source, GCCalRGB(GetBuiltInCalRGBD65()),
                                      GSharedObject<GCICCProfile>(), 0);
    GSmartPtr<GCConverter> chain;
    // The chain is built once before the timed loop, so the result leaves out the factory's work.
    factory.CreateConverter(chain, request);
    RunConverter(state, *chain, RandomLab(kBatch));
}

// The built-in D65 RGB space as an ICC profile: its white, the primaries of its matrix columns
// and the gamma 20/9 on each channel.
cmsHPROFILE MakeRGBProfile() {
    const GCCalRGB& space = GetBuiltInCalRGBD65();
    const GTable<double>& m = space.GetMatrix();
    cmsCIExyYTRIPLE primaries;
    cmsCIExyY* targets[3] = {&primaries.Red, &primaries.Green, &primaries.Blue};
    for (int32_t c = 0; c < 3; ++c) {
        // The flat matrix holds each primary's X, Y and Z in a row, so green (c = 1) is m[3], m[4]
        // and m[5]. Little CMS wants primaries as chromaticities, hence the conversion to xyY.
        const cmsCIEXYZ xyz = {m[3 * c], m[3 * c + 1], m[3 * c + 2]};
        cmsXYZ2xyY(targets[c], &xyz);
    }
    const GCXYZValue w = space.GetWhitePoint();
    const cmsCIEXYZ whiteXYZ = {w.mX, w.mY, w.mZ};
    cmsCIExyY white;
    cmsXYZ2xyY(&white, &whiteXYZ);
    // Only the first channel's gamma is read and one curve stands for all three, which holds as
    // long as the space has equal gammas.
    cmsToneCurve* curve = cmsBuildGamma(nullptr, space.GetGamma()[0]);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // The three array entries are one pointer, so it is freed once; the profile keeps its own copy
    // of the curve.
    cmsFreeToneCurve(curve);
    return profile;
}

void BM_LabToRGBLittleCMS(benchmark::State& state) {
    // A null white point means D50 to Little CMS, the same white as LabD50.
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE rgb = MakeRGBProfile();
    // Lab input goes through Little CMS unoptimised, as the colour engine's Lab transforms do.
    cmsHTRANSFORM transform = cmsCreateTransform(lab, TYPE_Lab_DBL, rgb, TYPE_RGB_DBL,
                                                 INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    const GTable<double> input = RandomLab(kBatch);
    std::vector<double> output(size_t(3) * kBatch);
    for (auto _ : state) {
        for (int32_t b = 0; b < kBatches; ++b) {
            // The last argument counts colours, not doubles: 100,000 colours read 300,000 values
            // and write as many. Passing the batch in one call spreads the call's cost over all of
            // it.
            cmsDoTransform(transform, input.GetElements(), output.data(), kBatch);
            benchmark::DoNotOptimize(output.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kColours);
    cmsDeleteTransform(transform);
    cmsCloseProfile(rgb);
    cmsCloseProfile(lab);
}

} // namespace

// Times are for ten million colours, so 50 ms would mean 5 ns a colour.
BENCHMARK(BM_CMYKToRGB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToCMYK)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToGray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CMYKToGray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrayToCMYK)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabToCalRGBChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabToRGBLittleCMS)->Unit(benchmark::kMillisecond);
