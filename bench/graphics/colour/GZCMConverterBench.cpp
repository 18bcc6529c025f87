// Colours per second through the colour-management converter (RGB and Lab into a CMYK printer
// profile) beside a plain Little CMS transform between the same profiles in the same 16-bit
// pixel formats that the engine uses.
#include "core/files/GPathName.h"
#include "core/platform/GFoundationStart.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/cmm/GZCMConverterFactory.h"
#include "graphics/colour/cmm/ZCMEngineManager.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/cmm/CmmTestProfiles.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Ten million colours per iteration, in batches that stay in the cache.
constexpr int32_t kBatch = 100000;
constexpr int32_t kBatches = 100;
constexpr int64_t kColours = int64_t(kBatch) * kBatches;

const char* const kSRGB = "/usr/share/color/icc/sRGB.icc";

struct Profiles {
    Profiles() {
        cmmtest::WriteCMYKProfile(mFolder.Path("cmyk.icc"));
        cmmtest::WriteLabProfile(mFolder.Path("lab.icc"));
    }
    std::string CMYK() const { return mFolder.Path("cmyk.icc"); }
    std::string Lab() const { return mFolder.Path("lab.icc"); }
    scratch::ScratchFolder mFolder;
};

const Profiles& SharedProfiles() {
    static const Profiles profiles;
    return profiles;
}

GSharedObject<GCICCProfile> Open(const std::string& path) {
    return GSharedObject<GCICCProfile>(new GCICCProfile(GPathName(path.c_str())));
}

// RGB in [0, 1], or Lab with L in [0, 100] and a, b in [-100, 100].
GTable<double> RandomColours(bool lab, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    GTable<double> values;
    values.Reserve(3 * kBatch);
    for (int32_t i = 0; i < 3 * kBatch; ++i) {
        const double u = unit(random);
        values.Append(!lab ? u : i % 3 == 0 ? 100 * u : 200 * u - 100);
    }
    return values;
}

// The words Little CMS reads for the same colours.
std::vector<cmsUInt16Number> Words(const GTable<double>& values, bool lab) {
    std::vector<cmsUInt16Number> words(size_t(values.GetCount()));
    for (int32_t i = 0; i < values.GetCount(); i += 3) {
        if (lab) {
            const cmsCIELab colour = {values[i], values[i + 1], values[i + 2]};
            cmsFloat2LabEncoded(&words[size_t(i)], &colour);
        } else {
            for (int32_t c = 0; c < 3; ++c)
                words[size_t(i + c)] = cmsUInt16Number(values[i + c] * 65535 + 0.5);
        }
    }
    return words;
}

void BM_ZCMConverter(benchmark::State& state, bool lab) {
    // Profiles are read through the foundation's files.
    FoundationStart();
    ZCMModuleInit();
    {
        GZCMConverterFactory factory(3);
        const auto source = Open(lab ? SharedProfiles().Lab() : kSRGB);
        const auto target = Open(SharedProfiles().CMYK());
        std::unique_ptr<GCColorSpace> sourceSpace;
        if (lab)
            sourceSpace = std::make_unique<GCICCBasedLab>(source);
        else
            sourceSpace = std::make_unique<GCICCBasedRGB>(source);
        const GCSourceObjectInfo info(GCObjectInfo::kGeneral, *sourceSpace,
                                      GSharedObject<GCICCProfile>());
        const GCConversionRequest request(info, GCICCBasedCMYK(target),
                                          GSharedObject<GCICCProfile>(), 3);
        GSmartPtr<GCConverter> converter;
        factory.CreateICCConverter(converter, request);
        const GTable<double> input = RandomColours(lab, 7);
        GTable<double> output;
        const GCTransferTable none;
        for (auto _ : state) {
            for (int32_t b = 0; b < kBatches; ++b) {
                converter->Convert(input, none, nullptr, nullptr, output);
                benchmark::DoNotOptimize(output.GetElements());
            }
        }
        state.SetItemsProcessed(state.iterations() * kColours);
    }
    ZCMModuleTerm();
    FoundationEnd();
}

void BM_LittleCMS16(benchmark::State& state, bool lab) {
    cmsHPROFILE source = cmsOpenProfileFromFile(lab ? SharedProfiles().Lab().c_str() : kSRGB, "r");
    cmsHPROFILE target = cmsOpenProfileFromFile(SharedProfiles().CMYK().c_str(), "r");
    cmsHTRANSFORM transform = cmsCreateTransform(source, lab ? TYPE_Lab_16 : TYPE_RGB_16, target,
                                                 TYPE_CMYK_16, INTENT_RELATIVE_COLORIMETRIC, 0);
    const std::vector<cmsUInt16Number> input = Words(RandomColours(lab, 7), lab);
    std::vector<cmsUInt16Number> output(size_t(4) * kBatch);
    for (auto _ : state) {
        for (int32_t b = 0; b < kBatches; ++b) {
            cmsDoTransform(transform, input.data(), output.data(), kBatch);
            benchmark::DoNotOptimize(output.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kColours);
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
}

void BM_RGBToCMYKThroughZCMConverter(benchmark::State& state) {
    BM_ZCMConverter(state, false);
}
void BM_RGBToCMYKLittleCMS16(benchmark::State& state) {
    BM_LittleCMS16(state, false);
}
void BM_LabToCMYKThroughZCMConverter(benchmark::State& state) {
    BM_ZCMConverter(state, true);
}
void BM_LabToCMYKLittleCMS16(benchmark::State& state) {
    BM_LittleCMS16(state, true);
}

} // namespace

BENCHMARK(BM_RGBToCMYKThroughZCMConverter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToCMYKLittleCMS16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabToCMYKThroughZCMConverter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabToCMYKLittleCMS16)->Unit(benchmark::kMillisecond);
