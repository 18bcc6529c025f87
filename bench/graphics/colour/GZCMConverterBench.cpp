// Colours per second through the colour-management converter (RGB, Lab, Gray and CMYK into a
// CMYK printer profile and into sRGB, with and without black-point compensation) beside a plain
// Little CMS transform between the same profiles in the same 16-bit pixel formats that the
// engine's pipeline runs on, made with the flags that change what the engine's transform
// computes (black-point compensation; no precalculated grid for Lab input, so that white lands
// exactly) and Little CMS's defaults otherwise. Links of 8 bits take packed bytes: they run
// beside an 8-bit transform.
#include "core/files/GPathName.h"
#include "core/platform/GFoundationStart.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/cmm/GZCMConverterFactory.h"
#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMEngineManager.h"
#include "graphics/colour/cmm/ZCMLinkRef.h"
#include "graphics/colour/cmm/ZCMProfileRef.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/cmm/CmmTestProfiles.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Ten million colours per iteration (a million through the Lab pipelines, which evaluate every
// stage for every colour), in batches of the raster's row width whose doubles stay in the
// core's own cache.
constexpr int32_t kBatch = 4096;
constexpr int32_t kBatches = 2441;
constexpr int32_t kLabBatches = 244;

const char* const kSRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kGray = QZV_SOURCE_DIR "/Resources/ICC/Generic Ostrivo Gray.icm";
const std::string kAdobeRGB = QZV_SOURCE_DIR "/Resources/ICC/AdobeRGB1998.icc";

// Adobe RGB is the source of the RGB to RGB conversions: sRGB into itself converts nothing.
enum class Kind { kRGB, kAdobeRGB, kLab, kGray, kCMYK };

struct Profiles {
    Profiles() {
        cmmtest::WriteCMYKProfile(mFolder.Path("cmyk.icc"));
        cmmtest::WriteLabProfile(mFolder.Path("lab.icc"));
    }
    std::string Path(Kind kind) const {
        switch (kind) {
        case Kind::kRGB:
            return kSRGB;
        case Kind::kAdobeRGB:
            return kAdobeRGB;
        case Kind::kLab:
            return mFolder.Path("lab.icc");
        case Kind::kGray:
            return kGray;
        case Kind::kCMYK:
            return mFolder.Path("cmyk.icc");
        }
        return std::string();
    }
    scratch::ScratchFolder mFolder;
};

const Profiles& SharedProfiles() {
    static const Profiles profiles;
    return profiles;
}

int32_t Channels(Kind kind) {
    return kind == Kind::kGray ? 1 : kind == Kind::kCMYK ? 4 : 3;
}

int32_t Batches(Kind source) {
    return source == Kind::kLab ? kLabBatches : kBatches;
}

cmsUInt32Number Format(Kind kind, bool eight) {
    switch (kind) {
    case Kind::kRGB:
    case Kind::kAdobeRGB:
        return eight ? TYPE_RGB_8 : TYPE_RGB_16;
    case Kind::kLab:
        return eight ? TYPE_Lab_8 : TYPE_Lab_16;
    case Kind::kGray:
        return eight ? TYPE_GRAY_8 : TYPE_GRAY_16;
    case Kind::kCMYK:
        return eight ? TYPE_CMYK_8 : TYPE_CMYK_16;
    }
    return 0;
}

std::unique_ptr<GCColorSpace> Space(Kind kind, const GSharedObject<GCICCProfile>& profile) {
    switch (kind) {
    case Kind::kRGB:
    case Kind::kAdobeRGB:
        return std::make_unique<GCICCBasedRGB>(profile);
    case Kind::kLab:
        return std::make_unique<GCICCBasedLab>(profile);
    case Kind::kGray:
        return std::make_unique<GCICCBasedGray>(profile);
    case Kind::kCMYK:
        return std::make_unique<GCICCBasedCMYK>(profile);
    }
    return nullptr;
}

// Device values in [0, 1], or Lab with L in [0, 100] and a, b in [-100, 100].
GTable<double> RandomColours(Kind kind, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    GTable<double> values;
    const int32_t count = Channels(kind) * kBatch;
    values.Reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        const double u = unit(random);
        values.Append(kind != Kind::kLab ? u : i % 3 == 0 ? 100 * u : 200 * u - 100);
    }
    return values;
}

// The words Little CMS reads for the same colours.
std::vector<cmsUInt16Number> Words(const GTable<double>& values, Kind kind) {
    std::vector<cmsUInt16Number> words(size_t(values.GetCount()));
    for (int32_t i = 0; i < values.GetCount(); ++i) {
        if (kind == Kind::kLab && i % 3 == 0) {
            const cmsCIELab colour = {values[i], values[i + 1], values[i + 2]};
            cmsFloat2LabEncoded(&words[size_t(i)], &colour);
            i += 2;
        } else if (kind != Kind::kLab) {
            words[size_t(i)] = cmsUInt16Number(values[i] * 65535 + 0.5);
        }
    }
    return words;
}

struct Case {
    const char* name;
    Kind source;
    Kind target;
    bool blackPoint;
};

// How RunZCMConverter hands the colours to the converter: Convert, ConvertColors or
// ConvertColorsInBatches.
enum class Way { kConvert, kColors, kInBatches };

void RunZCMConverter(benchmark::State& state, const Case& c, Way way) {
    // Profiles are read through the foundation's files.
    FoundationStart();
    ZCMModuleInit();
    {
        GZCMConverterFactory factory(3);
        const GSharedObject<GCICCProfile> source(
            new GCICCProfile(GPathName(SharedProfiles().Path(c.source).c_str())));
        const GSharedObject<GCICCProfile> target(
            new GCICCProfile(GPathName(SharedProfiles().Path(c.target).c_str())));
        const std::unique_ptr<GCColorSpace> sourceSpace = Space(c.source, source);
        const std::unique_ptr<GCColorSpace> targetSpace = Space(c.target, target);
        const GCSourceObjectInfo info(GCObjectInfo::kGeneral, *sourceSpace,
                                      GSharedObject<GCICCProfile>());
        GCConversionRequest request(info, *targetSpace, GSharedObject<GCICCProfile>(), 3);
        request.SetBlackPointCompensation(c.blackPoint);
        GSmartPtr<GCConverter> converter;
        factory.CreateICCConverter(converter, request);
        const GTable<double> input = RandomColours(c.source, 7);
        GTable<double> output;
        const GCTransferTable none;
        const int32_t batches = Batches(c.source);
        const int32_t in = Channels(c.source);
        const int32_t out = Channels(c.target);
        if (way != Way::kConvert)
            GCSizeValues(output, kBatch * out);
        for (auto _ : state) {
            for (int32_t b = 0; b < batches; ++b) {
                if (way == Way::kConvert)
                    converter->Convert(input, none, nullptr, nullptr, output);
                else if (way == Way::kColors)
                    converter->ConvertColors(input.GetElements(), in, kBatch, none,
                                             output.GetElements(), out);
                else
                    converter->ConvertColorsInBatches(input.GetElements(), in, kBatch, none,
                                                      output.GetElements(), out);
                benchmark::DoNotOptimize(output.GetElements());
            }
        }
        state.SetItemsProcessed(state.iterations() * int64_t(kBatch) * batches);
    }
    ZCMModuleTerm();
    FoundationEnd();
}

void BM_ZCMConverter(benchmark::State& state, Case c) {
    RunZCMConverter(state, c, Way::kConvert);
}

// BM_ZCMConverter through the entry that evaluates the colours into four channels a batch at a
// time (ConvertColorsInBatches, range(0) 1) or through ConvertColors, one by one as they come
// (0): the two in one process, beside each other on a busy machine.
// The same 4,096 colours come round 2,441 times an iteration, so the processor learns the
// branches the interpolation takes for them one by one, as it cannot for the colours of a page:
// this weighs the cost of the batches' passes, the page benches (BM_SetPageOursBatchedEvaluations)
// what they save.
void BM_ZCMConverterBatched(benchmark::State& state, Case c) {
    state.SetLabel(state.range(0) != 0 ? "batched" : "one by one");
    RunZCMConverter(state, c, state.range(0) != 0 ? Way::kInBatches : Way::kColors);
}

cmsUInt32Number YardstickFlags(const Case& c) {
    cmsUInt32Number flags = c.blackPoint ? cmsUInt32Number(cmsFLAGS_BLACKPOINTCOMPENSATION) : 0;
    if (c.source == Kind::kLab)
        flags |= cmsFLAGS_NOOPTIMIZE;
    return flags;
}

void BM_LittleCMS16(benchmark::State& state, Case c) {
    cmsHPROFILE source = cmsOpenProfileFromFile(SharedProfiles().Path(c.source).c_str(), "r");
    cmsHPROFILE target = cmsOpenProfileFromFile(SharedProfiles().Path(c.target).c_str(), "r");
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, Format(c.source, false), target, Format(c.target, false),
                           INTENT_RELATIVE_COLORIMETRIC, YardstickFlags(c));
    const std::vector<cmsUInt16Number> input = Words(RandomColours(c.source, 7), c.source);
    std::vector<cmsUInt16Number> output(size_t(Channels(c.target)) * kBatch);
    const int32_t batches = Batches(c.source);
    for (auto _ : state) {
        for (int32_t b = 0; b < batches; ++b) {
            cmsDoTransform(transform, input.data(), output.data(), kBatch);
            benchmark::DoNotOptimize(output.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kBatch) * batches);
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
}

std::vector<uint8_t> Bytes(Kind kind) {
    std::mt19937 random(9);
    std::vector<uint8_t> bytes(size_t(Channels(kind)) * kBatch);
    for (uint8_t& byte : bytes)
        byte = uint8_t(random() & 0xFF);
    return bytes;
}

void OpenEngineProfile(ZCMProfileRef& out, Kind kind) {
    std::ifstream file(SharedProfiles().Path(kind), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    ZCMEngineManager::Instance().OpenProfile(out, bytes.data(), uint32_t(bytes.size()));
}

// Packed bytes through an engine link of 8 bits.
void BM_ZCMLink8(benchmark::State& state, Case c) {
    ZCMModuleInit();
    {
        ZCMProfileRef source;
        ZCMProfileRef target;
        OpenEngineProfile(source, c.source);
        OpenEngineProfile(target, c.target);
        ZCMLinkRef link;
        ZCMEngineManager::Instance().CreateLink(link, source, target,
                                                kZCMIntentRelativeColorimetric, 8, c.blackPoint);
        const std::vector<uint8_t> input = Bytes(c.source);
        std::vector<uint8_t> output(size_t(Channels(c.target)) * kBatch);
        for (auto _ : state) {
            for (int32_t b = 0; b < kBatches; ++b) {
                link.Transform(kBatch, input.data(), output.data());
                benchmark::DoNotOptimize(output.data());
            }
        }
        state.SetItemsProcessed(state.iterations() * int64_t(kBatch) * kBatches);
    }
    ZCMModuleTerm();
}

void BM_LittleCMS8(benchmark::State& state, Case c) {
    cmsHPROFILE source = cmsOpenProfileFromFile(SharedProfiles().Path(c.source).c_str(), "r");
    cmsHPROFILE target = cmsOpenProfileFromFile(SharedProfiles().Path(c.target).c_str(), "r");
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, Format(c.source, true), target, Format(c.target, true),
                           INTENT_RELATIVE_COLORIMETRIC, YardstickFlags(c));
    const std::vector<uint8_t> input = Bytes(c.source);
    std::vector<uint8_t> output(size_t(Channels(c.target)) * kBatch);
    for (auto _ : state) {
        for (int32_t b = 0; b < kBatches; ++b) {
            cmsDoTransform(transform, input.data(), output.data(), kBatch);
            benchmark::DoNotOptimize(output.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kBatch) * kBatches);
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
}

const Case kCases[] = {
    {"RGBToCMYK", Kind::kRGB, Kind::kCMYK, false},
    {"RGBToCMYKBlackPoint", Kind::kRGB, Kind::kCMYK, true},
    {"LabToCMYK", Kind::kLab, Kind::kCMYK, false},
    {"LabToCMYKBlackPoint", Kind::kLab, Kind::kCMYK, true},
    {"GrayToCMYK", Kind::kGray, Kind::kCMYK, false},
    {"GrayToCMYKBlackPoint", Kind::kGray, Kind::kCMYK, true},
    {"CMYKToCMYK", Kind::kCMYK, Kind::kCMYK, false},
    {"CMYKToCMYKBlackPoint", Kind::kCMYK, Kind::kCMYK, true},
    {"RGBToRGB", Kind::kAdobeRGB, Kind::kRGB, false},
    {"RGBToRGBBlackPoint", Kind::kAdobeRGB, Kind::kRGB, true},
    {"LabToRGB", Kind::kLab, Kind::kRGB, false},
    {"LabToRGBBlackPoint", Kind::kLab, Kind::kRGB, true},
    {"GrayToRGB", Kind::kGray, Kind::kRGB, false},
    {"GrayToRGBBlackPoint", Kind::kGray, Kind::kRGB, true},
    {"CMYKToRGB", Kind::kCMYK, Kind::kRGB, false},
    {"CMYKToRGBBlackPoint", Kind::kCMYK, Kind::kRGB, true},
};

// Lab has no 8-bit link in the engine's use; the device kinds do.
const Case kEightBitCases[] = {
    {"RGBToCMYK", Kind::kRGB, Kind::kCMYK, false},
    {"RGBToCMYKBlackPoint", Kind::kRGB, Kind::kCMYK, true},
    {"GrayToCMYK", Kind::kGray, Kind::kCMYK, false},
    {"CMYKToRGB", Kind::kCMYK, Kind::kRGB, false},
    {"CMYKToRGBBlackPoint", Kind::kCMYK, Kind::kRGB, true},
};

// Each conversion beside its yardstick.
const bool gZCMConverterBenchRegistered = [] {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("BM_") + c.name + "ThroughZCMConverter").c_str(),
                                     BM_ZCMConverter, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_") + c.name + "LittleCMS16").c_str(),
                                     BM_LittleCMS16, c)
            ->Unit(benchmark::kMillisecond);
    }
    // The conversions into four channels, batched and one by one.
    for (const Case& c : kCases) {
        if (c.target != Kind::kCMYK || c.source == Kind::kGray || c.source == Kind::kLab)
            continue;
        benchmark::RegisterBenchmark(
            (std::string("BM_") + c.name + "ThroughZCMConverterBatched").c_str(),
            BM_ZCMConverterBatched, c)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Case& c : kEightBitCases) {
        benchmark::RegisterBenchmark((std::string("BM_") + c.name + "ThroughZCMLink8").c_str(),
                                     BM_ZCMLink8, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_") + c.name + "LittleCMS8").c_str(),
                                     BM_LittleCMS8, c)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
