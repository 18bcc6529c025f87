// A row of 4096 CMYK pixels brought into an RGB raster's colour model by the converter made for
// it (colour managed, the working CMYK and RGB profiles), beside one Little CMS transform of the
// same pixels between the same profiles in one call: the engine converts 16-bit words, and so
// does the yardstick. The row is filled anew in every iteration of the row's run.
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

GPathName BenchPath(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

std::vector<double> RandomPixels(int32_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> values(static_cast<size_t>(count));
    for (double& v : values)
        v = unit(random);
    return values;
}

// The model, the profile cache, the ICC space map and colour settings with the benchmark's
// working profiles, over a document on the processing context.
class RowWorld {
public:
    RowWorld() {
        GOLibraryStartup();
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
        GCColorManipulation& settings = *GCColorManipulation::Instance();
        settings.PushLayer();
        for (const bool general : {true, false}) {
            settings.SetCMMMode(GCColorSettingsLayer::kModeOn, general);
            Working(GCICCProfile::kKindCMYK, kCMYKProfile, general);
            Working(GCICCProfile::kKindRGB, kRGBProfile, general);
        }
        mDocument = std::make_unique<GODocument>(true);
        mToken = GOContextStack::SetCurrentDocument(mDocument.get());
    }
    ~RowWorld() {
        GOContextStack::Pop(mToken);
        mDocument.reset();
        GCColorManipulation::SetInstance(nullptr);
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GOLibraryShutdown();
    }
    GOColorSpaceResource* Device(const char* name) const {
        return GOObjectFactory::Instance()->GetColorSpaceResource(
            GAName(mDocument->GetPDFDoc(), GBuffer(name), GAObjectImp::kCreateDirect), true);
    }

private:
    static void Working(int32_t kind, const std::string& path, bool general) {
        GCColorManipulation& settings = *GCColorManipulation::Instance();
        const auto profile = GCICCProfileCache::Instance()->GetProfile(BenchPath(path));
        for (const bool source : {true, false}) {
            settings.SetWorkingProfile(kind, profile, source, general);
            settings.SetWorkingProfileState(kind, source, GCColorSettingsLayer::kProfile, general);
        }
    }

    std::unique_ptr<GODocument> mDocument;
    GOContextStack::Token mToken{};
};

void BM_ConvertRowCMYKToRGB(benchmark::State& state) {
    RowWorld world;
    GSharedObject<GprInkChannelMap> map(new GprInkChannelMap());
    const GprColorContext page(nullptr, false, world.Device("DeviceRGB"), map, nullptr);
    const GprColorContext group(nullptr, false, world.Device("DeviceCMYK"), map, &page);
    GprPaintAttributes attributes;
    attributes.SetColorManaged(true);
    attributes.SetRenderingIntent(3);
    const GSmartPtr<GCConverter> converter =
        GprMakeConverter(group.GetProcessSpace(), attributes, page, false);
    if (!converter.Get()) {
        state.SkipWithError("no converter");
        return;
    }
    const std::vector<double> pixels = RandomPixels(kPixels * 4, 7);
    for (auto _ : state) {
        GprRasterRow row(0, kPixels, group);
        std::memcpy(row.mValues.GetElements(), pixels.data(), pixels.size() * sizeof(double));
        GSmartPtr<GCConverter> handle = converter;
        GprConvertRow(row, attributes, handle, page);
        benchmark::DoNotOptimize(row.mValues.GetElements());
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_ConvertRowCMYKToRGB)->Unit(benchmark::kMicrosecond);

// The engine's converter alone on the same pixels, already in one table: what the row adds to it
// is the split into process and spot values and the interleaving back.
void BM_EngineConverterOfTheRow(benchmark::State& state) {
    RowWorld world;
    GSharedObject<GprInkChannelMap> map(new GprInkChannelMap());
    const GprColorContext page(nullptr, false, world.Device("DeviceRGB"), map, nullptr);
    const GprColorContext group(nullptr, false, world.Device("DeviceCMYK"), map, &page);
    GprPaintAttributes attributes;
    attributes.SetColorManaged(true);
    attributes.SetRenderingIntent(3);
    const GSmartPtr<GCConverter> converter =
        GprMakeConverter(group.GetProcessSpace(), attributes, page, false);
    if (!converter.Get()) {
        state.SkipWithError("no converter");
        return;
    }
    const std::vector<double> pixels = RandomPixels(kPixels * 4, 7);
    const GTable<double> input(pixels.data(), int32_t(pixels.size()));
    GTable<double> output;
    for (auto _ : state) {
        converter->Convert(input, GCTransferTable(), nullptr, nullptr, output);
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
    const std::vector<double> pixels = RandomPixels(kPixels * 4, 7);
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
