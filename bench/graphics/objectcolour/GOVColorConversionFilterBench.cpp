// The colour-conversion image filter pulling a 10-megapixel RGB image into DeviceCMYK (managed:
// sRGB to the press profile, relative colorimetric) in batches of 1048576 pixels, one converter
// call per batch, beside Little CMS converting the same pixels, as doubles, in one cmsDoTransform
// of the whole buffer through one transform between the same profiles (and, as its fastest form,
// as 16-bit words).
#include "bench/graphics/ColourBenchWorld.h"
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
#include <cstdint>
#include <memory>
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
    explicit MemoryPixels(GOColorSpaceResource* space) : mSpace(space) {}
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
        const int64_t take = std::min<int64_t>(count, kPixels - mNext);
        if (take <= 0)
            return false;
        values.AppendArray(ImagePixels().data() + mNext * 3, int32_t(take * 3));
        mNext += take;
        return true;
    }
    void Rewind() override { mNext = 0; }
    bool LeavesSamplesUnchanged() override { return true; }

private:
    GOColorSpaceResource* mSpace;
    int64_t mNext = 0;
};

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
