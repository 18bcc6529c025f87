// A row of 4096 CMYK pixels brought into an RGB raster's colour model by the converter made for
// it (colour managed, the working CMYK and RGB profiles), beside one Little CMS transform of the
// same pixels between the same profiles in one call: the engine converts 16-bit words, and so
// does the yardstick. The row is filled anew in every iteration of the row's run.
#include "bench/graphics/ColourBenchWorld.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSettingsLayer.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprRasterRow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kPixels = 4096;

const std::string kCMYKProfile = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";
const std::string kRGBProfile = "/usr/share/color/icc/sRGB.icc";

using colourbench::RandomUnits;

// The colour world with the benchmark's working CMYK and RGB profiles.
class RowWorld : public colourbench::ColourWorld {
public:
    RowWorld()
        : ColourWorld({{GCICCProfile::kKindCMYK, kCMYKProfile, true, true},
                       {GCICCProfile::kKindRGB, kRGBProfile, true, true}}) {}
};

// A CMYK group on an RGB page, managed with relative colorimetric intent, and the converter
// between their process spaces.
struct RowConversion {
    explicit RowConversion(const RowWorld& world)
        : map(new GprInkChannelMap()),
          page(nullptr, false, world.Device("DeviceRGB"), map, nullptr),
          group(nullptr, false, world.Device("DeviceCMYK"), map, &page) {
        attributes.SetColorManaged(true);
        attributes.SetRenderingIntent(3);
        converter = GprMakeConverter(group.GetProcessSpace(), attributes, page, false);
    }
    GSharedObject<GprInkChannelMap> map;
    const GprColorContext page;
    const GprColorContext group;
    GprPaintAttributes attributes;
    GSmartPtr<GCConverter> converter;
};

void BM_ConvertRowCMYKToRGB(benchmark::State& state) {
    RowWorld world;
    const RowConversion conversion(world);
    if (!conversion.converter.Get()) {
        state.SkipWithError("no converter");
        return;
    }
    const std::vector<double> pixels = RandomUnits(kPixels * 4, 7);
    for (auto _ : state) {
        GprRasterRow row(0, kPixels, conversion.group);
        std::memcpy(row.mValues.GetElements(), pixels.data(), pixels.size() * sizeof(double));
        GSmartPtr<GCConverter> handle = conversion.converter;
        GprConvertRow(row, conversion.attributes, handle, conversion.page);
        benchmark::DoNotOptimize(row.mValues.GetElements());
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_ConvertRowCMYKToRGB)->Unit(benchmark::kMicrosecond);

// The engine's converter alone on the same pixels, already in one table: what the row adds to it
// is the split into process and spot values and the interleaving back.
void BM_EngineConverterOfTheRow(benchmark::State& state) {
    RowWorld world;
    const RowConversion conversion(world);
    if (!conversion.converter.Get()) {
        state.SkipWithError("no converter");
        return;
    }
    const std::vector<double> pixels = RandomUnits(kPixels * 4, 7);
    const GTable<double> input(pixels.data(), int32_t(pixels.size()));
    GTable<double> output;
    for (auto _ : state) {
        conversion.converter->Convert(input, GCTransferTable(), nullptr, nullptr, output);
        benchmark::DoNotOptimize(output.GetElements());
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_EngineConverterOfTheRow)->Unit(benchmark::kMicrosecond);

void BM_LittleCMSTransformOfTheRow(benchmark::State& state) {
    cmsHPROFILE source = cmsOpenProfileFromFile(kCMYKProfile.c_str(), "r");
    cmsHPROFILE target = cmsOpenProfileFromFile(kRGBProfile.c_str(), "r");
    cmsHTRANSFORM transform = cmsCreateTransform(source, TYPE_CMYK_16, target, TYPE_RGB_16,
                                                 INTENT_RELATIVE_COLORIMETRIC, 0);
    const std::vector<double> pixels = RandomUnits(kPixels * 4, 7);
    std::vector<cmsUInt16Number> input(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        input[i] = cmsUInt16Number(pixels[i] * 65535 + 0.5);
    std::vector<cmsUInt16Number> output(size_t(kPixels) * 3);
    for (auto _ : state) {
        cmsDoTransform(transform, input.data(), output.data(), kPixels);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
}
BENCHMARK(BM_LittleCMSTransformOfTheRow)->Unit(benchmark::kMicrosecond);

} // namespace
