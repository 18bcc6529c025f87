// The colour-conversion image filter pulling a 10-megapixel RGB image into DeviceCMYK (managed:
// sRGB to the press profile, relative colorimetric) in batches of 1048576 pixels, one converter
// call per batch, beside Little CMS converting the same pixels, as doubles, in one cmsDoTransform
// of the whole buffer through one transform between the same profiles (and, as its fastest form,
// as 16-bit words). The filter of full precision, as the image conversions that write samples
// into documents use it (each distinct pixel through the engine once), beside Little CMS
// converting the same 8-bit samples as 16-bit words through one transform of the same flags
// (no precalculated grid): a photograph-like image of smooth fields and noise, and an image of
// random samples, nearly every pixel a new one.
#include "bench/graphics/ColourBenchWorld.h"
#include "bench/graphics/objectcolour/PhotoSamples.h"
#include "core/containers/GTable.h"
#include "core/streams/GMemoryInStream.h"
#include "graphics/objectcolour/GOVColorConversionFilter.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageFilter.h"
#include "pdf/objects/GAFilter.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 2500;
constexpr int64_t kPixels = int64_t(kWidth) * kHeight;
constexpr int32_t kBatch = 1048576;

const std::string kRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kCMYK = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";

const std::vector<double>& ImagePixels() {
    static const std::vector<double> pixels = colourbench::RandomUnits(size_t(kPixels) * 3, 7);
    return pixels;
}

// The head of the pipeline: the image's pixels from memory, as an image's source hands them out.
class MemoryPixels : public GOImageFilter {
public:
    explicit MemoryPixels(GOColorSpaceResource* space,
                          const std::vector<double>* pixels = &ImagePixels())
        : mSpace(space), mPixels(pixels), mCount(int64_t(pixels->size() / 3)) {}
    std::unique_ptr<GOImageFilter> Clone() override {
        return std::make_unique<MemoryPixels>(*this);
    }
    void GetSize(std::pair<int32_t, int32_t>& size) override { size = {kWidth, kHeight}; }
    int32_t GetComponentCount() override { return 3; }
    int32_t GetBitsPerComponent() override { return 8; }
    GOColorSpaceResource* GetColorSpace() override { return mSpace; }
    bool IsStencilMask() override { return false; }
    bool ReadPixels(GTable<double>& values, int32_t count) override {
        values.RemoveAll();
        const int64_t take = std::min<int64_t>(count, mCount - mNext);
        if (take <= 0)
            return false;
        values.AppendArray(mPixels->data() + mNext * 3, int32_t(take * 3));
        mNext += take;
        return true;
    }
    void Rewind() override { mNext = 0; }
    bool LeavesSamplesUnchanged() override { return true; }

private:
    GOColorSpaceResource* mSpace;
    const std::vector<double>* mPixels;
    int64_t mCount;
    int64_t mNext = 0;
};

constexpr int32_t kPhotoWidth = 2000;
constexpr int32_t kPhotoHeight = 1250;
constexpr int64_t kRandomSamplePixels = 1000000;

// 8-bit samples as doubles: smooth fields over the image, each sample with noise of one step
// either way, as a scanned photograph.
const std::vector<double>& PhotoPixels() {
    static const std::vector<double> pixels =
        benchsamples::PhotoSamples(kPhotoWidth, kPhotoHeight, 3, 17);
    return pixels;
}

// Random 8-bit samples as doubles.
const std::vector<double>& RandomSamplePixels() {
    static const std::vector<double> pixels = [] {
        std::mt19937 random(19);
        std::uniform_int_distribution<int32_t> sample(0, 255);
        std::vector<double> out(size_t(kRandomSamplePixels) * 3);
        for (double& v : out)
            v = sample(random) / 255.0;
        return out;
    }();
    return pixels;
}

int64_t DistinctPixels(const std::vector<double>& pixels) {
    std::set<uint32_t> distinct;
    for (size_t p = 0; p + 2 < pixels.size(); p += 3)
        distinct.insert(uint32_t(std::lround(pixels[p] * 255)) << 16 |
                        uint32_t(std::lround(pixels[p + 1] * 255)) << 8 |
                        uint32_t(std::lround(pixels[p + 2] * 255)));
    return int64_t(distinct.size());
}

void FullPrecisionFilter(benchmark::State& state, const std::vector<double>& pixels) {
    colourbench::ColourWorld world({{GCICCProfile::kKindRGB, kRGB, true, false},
                                    {GCICCProfile::kKindCMYK, kCMYK, false, true}});
    const uint8_t sample[3] = {0, 0, 0};
    const GBuffer bytes(sample, 3);
    GMemoryInStream data(bytes);
    GTable<GAFilter> filters;
    GODocument& document = *GOContextStack::CurrentDocument();
    GOImage image(document, {1, 1}, 8, data, world.Device("DeviceRGB"), filters, true);
    GTable<double> out;
    for (auto _ : state) {
        GOVColorConversionFilter filter(nullptr, image, *world.Device("DeviceCMYK"));
        filter.SetFullPrecision(true);
        filter.SetUpstream(std::make_unique<MemoryPixels>(world.Device("DeviceRGB"), &pixels));
        while (filter.ReadPixels(out, kBatch))
            benchmark::DoNotOptimize(out.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(pixels.size() / 3));
    state.counters["distinct"] = double(DistinctPixels(pixels));
}

// The same samples as 16-bit words through one transform without the precalculated grid, the
// flags of the engine's transforms of full precision; Little CMS's cache of the last colour on.
void LittleCMSFullPrecision(benchmark::State& state, const std::vector<double>& pixels) {
    std::vector<cmsUInt16Number> input(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        input[i] = cmsUInt16Number(pixels[i] * 65535 + 0.5);
    const size_t count = pixels.size() / 3;
    std::vector<cmsUInt16Number> output(count * 4);
    cmsHPROFILE source = cmsOpenProfileFromFile(kRGB.c_str(), "r");
    cmsHPROFILE target = cmsOpenProfileFromFile(kCMYK.c_str(), "r");
    cmsHTRANSFORM transform = cmsCreateTransform(source, TYPE_RGB_16, target, TYPE_CMYK_16,
                                                 INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    for (auto _ : state) {
        cmsDoTransform(transform, input.data(), output.data(), cmsUInt32Number(count));
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(count));
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
}

void BM_ConversionFilterFullPrecisionPhotoRGBToCMYK(benchmark::State& state) {
    FullPrecisionFilter(state, PhotoPixels());
}
BENCHMARK(BM_ConversionFilterFullPrecisionPhotoRGBToCMYK)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_LittleCMSFullPrecisionPhotoRGBToCMYK16(benchmark::State& state) {
    LittleCMSFullPrecision(state, PhotoPixels());
}
BENCHMARK(BM_LittleCMSFullPrecisionPhotoRGBToCMYK16)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConversionFilterFullPrecisionRandomRGBToCMYK(benchmark::State& state) {
    FullPrecisionFilter(state, RandomSamplePixels());
}
BENCHMARK(BM_ConversionFilterFullPrecisionRandomRGBToCMYK)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_LittleCMSFullPrecisionRandomRGBToCMYK16(benchmark::State& state) {
    LittleCMSFullPrecision(state, RandomSamplePixels());
}
BENCHMARK(BM_LittleCMSFullPrecisionRandomRGBToCMYK16)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConversionFilterRGBToCMYK(benchmark::State& state) {
    colourbench::ColourWorld world({{GCICCProfile::kKindRGB, kRGB, true, false},
                                    {GCICCProfile::kKindCMYK, kCMYK, false, true}});
    ImagePixels();
    const uint8_t sample[3] = {0, 0, 0};
    const GBuffer bytes(sample, 3);
    GMemoryInStream data(bytes);
    GTable<GAFilter> filters;
    GODocument& document = *GOContextStack::CurrentDocument();
    GOImage image(document, {1, 1}, 8, data, world.Device("DeviceRGB"), filters, true);
    GTable<double> out;
    for (auto _ : state) {
        GOVColorConversionFilter filter(std::make_unique<MemoryPixels>(world.Device("DeviceRGB")),
                                        image, *world.Device("DeviceCMYK"));
        while (filter.ReadPixels(out, kBatch))
            benchmark::DoNotOptimize(out.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_ConversionFilterRGBToCMYK)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LittleCMSOneTransformRGBToCMYK(benchmark::State& state) {
    const std::vector<double>& input = ImagePixels();
    std::vector<double> output(size_t(kPixels) * 4);
    cmsHPROFILE source = cmsOpenProfileFromFile(kRGB.c_str(), "r");
    cmsHPROFILE target = cmsOpenProfileFromFile(kCMYK.c_str(), "r");
    // Doubles in 0..1 for RGB as our pixels; Little CMS answers CMYK in 0..100.
    cmsHTRANSFORM transform = cmsCreateTransform(source, TYPE_RGB_DBL, target, TYPE_CMYK_DBL,
                                                 INTENT_RELATIVE_COLORIMETRIC, 0);
    for (auto _ : state) {
        cmsDoTransform(transform, input.data(), output.data(), cmsUInt32Number(kPixels));
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
}
BENCHMARK(BM_LittleCMSOneTransformRGBToCMYK)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same pixels as 16-bit words through one optimised transform (the words made beforehand):
// what Little CMS does at its fastest, the way the engine's own transforms run.
void BM_LittleCMSOneTransformRGBToCMYK16(benchmark::State& state) {
    const std::vector<double>& pixels = ImagePixels();
    std::vector<cmsUInt16Number> input(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        input[i] = cmsUInt16Number(pixels[i] * 65535 + 0.5);
    std::vector<cmsUInt16Number> output(size_t(kPixels) * 4);
    cmsHPROFILE source = cmsOpenProfileFromFile(kRGB.c_str(), "r");
    cmsHPROFILE target = cmsOpenProfileFromFile(kCMYK.c_str(), "r");
    cmsHTRANSFORM transform = cmsCreateTransform(source, TYPE_RGB_16, target, TYPE_CMYK_16,
                                                 INTENT_RELATIVE_COLORIMETRIC, 0);
    for (auto _ : state) {
        cmsDoTransform(transform, input.data(), output.data(), cmsUInt32Number(kPixels));
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
}
BENCHMARK(BM_LittleCMSOneTransformRGBToCMYK16)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
