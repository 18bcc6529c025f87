// A million evaluations of a colour convertor function from a DeviceN space over DeviceCMYK to
// DeviceCMYK (managed: the press profile as the source's CMYK, another CMYK profile as the
// target's), beside Little CMS converting the same resolved CMYK colours one per call through
// one transform between the same profiles. The DeviceN's tint transform is a sampled function
// (2 x 2 samples of 8 bits, exact for the linear mapping below); a PostScript calculator
// function and the resolving alone show the share of the tint transform.
#include "bench/graphics/ColourBenchWorld.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSettingsLayer.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "graphics/objectcolour/GOColorConvertorFunction.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kEvaluations = 1000000;

const std::string kSourceCMYK = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";
const std::string kTargetCMYK = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
const std::string kXYZ = QZV_SOURCE_DIR "/Resources/ICC/Ostrivo XYZ Profile.icc";

// Two inks per colour, in 0..1.
std::vector<double> RandomInks(uint32_t seed) {
    return colourbench::RandomUnits(size_t(kEvaluations) * 2, seed);
}

// The tint transforms below: (a, b) to (a, 0.6 b, 0.2 a, 0.2 b).
void ResolveInks(double a, double b, double out[4]) {
    out[0] = a;
    out[1] = 0.6 * b;
    out[2] = 0.2 * a;
    out[3] = 0.2 * b;
}

// The colour world with the press profile as the source's working CMYK profile and another
// CMYK profile as the target's, with the XYZ profile.
class ConvertorWorld {
public:
    ConvertorWorld()
        : mWorld({{GCICCProfile::kKindCMYK, kSourceCMYK, true, false},
                  {GCICCProfile::kKindCMYK, kTargetCMYK, false, true}},
                 kXYZ) {}

    GOColorSpaceResource* DeviceCMYK() const {
        return GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    }
    // [/DeviceN [/SpotA /SpotB] /DeviceCMYK tint] with the sampled or the calculator tint.
    GOColorSpaceResource* TwoInks(bool sampled) const {
        const GADoc doc = mWorld.Pdf();
        const GAArray array(doc, GAObjectImp::kCreateIndirect);
        array.Append(GAName(doc, GBuffer("DeviceN"), GAObjectImp::kCreateDirect));
        const GAArray names(doc, GAObjectImp::kCreateDirect);
        names.Append(GAName(doc, GBuffer("SpotA"), GAObjectImp::kCreateDirect));
        names.Append(GAName(doc, GBuffer("SpotB"), GAObjectImp::kCreateDirect));
        array.Append(names);
        array.Append(GAName(doc, GBuffer("DeviceCMYK"), GAObjectImp::kCreateDirect));
        GOFunction* tint =
            sampled
                ? SampledTint(doc)
                : GOObjectFactory::CreateCalculatorFunction(
                      doc, 2, 4,
                      GBuffer("{ 2 copy 0.2 mul exch 0.2 mul exch 4 2 roll 0.6 mul 4 2 roll }"));
        array.Append(tint->GetPDFObject());
        return GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
    }

private:
    static GANumber Number(const GADoc& doc, double value) {
        return GANumber(doc, value, GAObjectImp::kCreateDirect);
    }
    static GAArray Numbers(const GADoc& doc, std::initializer_list<double> values) {
        const GAArray array(doc, GAObjectImp::kCreateDirect);
        for (const double v : values)
            array.Append(Number(doc, v));
        return array;
    }
    // << /FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] /Size [2 2]
    //    /BitsPerSample 8 >> with the samples of the mapping at the four corners.
    static GOFunction* SampledTint(const GADoc& doc) {
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        dict.Put("FunctionType", Number(doc, 0));
        dict.Put("Domain", Numbers(doc, {0, 1, 0, 1}));
        dict.Put("Range", Numbers(doc, {0, 1, 0, 1, 0, 1, 0, 1}));
        dict.Put("Size", Numbers(doc, {2, 2}));
        dict.Put("BitsPerSample", Number(doc, 8));
        // The first input varies fastest: (0, 0), (1, 0), (0, 1), (1, 1).
        static const uint8_t kSamples[16] = {0, 0,   0, 0,  255, 0,   51, 0,
                                             0, 153, 0, 51, 255, 153, 51, 51};
        const GAStream stream(doc, dict, GBuffer(kSamples, 16), false, GTable<GAFilter>());
        return GOObjectFactory::Instance()->GetFunction(stream);
    }

    colourbench::ColourWorld mWorld;
};

void RunConvertor(benchmark::State& state, bool sampled, bool managed) {
    ConvertorWorld world;
    GOColorConvertorFunction function(*world.TwoInks(sampled), *world.DeviceCMYK(), managed, 3,
                                      false, GTable<GSharedObject<GOFunction>>(), nullptr, nullptr,
                                      1);
    if (function.HasConverter() != managed) {
        state.SkipWithError("the conversion is not the one asked for");
        return;
    }
    const std::vector<double> inks = RandomInks(17);
    GTable<double> input{0, 0};
    GTable<double> output;
    for (auto _ : state) {
        for (int32_t i = 0; i < kEvaluations; ++i) {
            input[0] = inks[size_t(i) * 2];
            input[1] = inks[size_t(i) * 2 + 1];
            function.Evaluate(input, output);
            benchmark::DoNotOptimize(output.GetElements());
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

void BM_ConvertorFunctionDeviceNToCMYK(benchmark::State& state) {
    RunConvertor(state, true, true);
}

// The same without colour management: the colours resolved and passed on, the share of the
// tint transform and the function itself.
void BM_ConvertorFunctionDeviceNToCMYKResolveOnly(benchmark::State& state) {
    RunConvertor(state, true, false);
}

void BM_ConvertorFunctionCalculatorDeviceNToCMYK(benchmark::State& state) {
    RunConvertor(state, false, true);
}

void BM_ConvertorFunctionCalculatorDeviceNToCMYKResolveOnly(benchmark::State& state) {
    RunConvertor(state, false, false);
}

void BM_LittleCMSResolvedColours(benchmark::State& state) {
    const std::vector<double> inks = RandomInks(17);
    std::vector<cmsUInt16Number> words(size_t(kEvaluations) * 4);
    for (size_t i = 0; i < size_t(kEvaluations); ++i) {
        double cmyk[4];
        ResolveInks(inks[i * 2], inks[i * 2 + 1], cmyk);
        for (size_t k = 0; k < 4; ++k)
            words[i * 4 + k] = cmsUInt16Number(cmyk[k] * 65535 + 0.5);
    }
    colourbench::RunSharedLittleCMSTransform(state, kSourceCMYK, kTargetCMYK, TYPE_CMYK_16,
                                             TYPE_CMYK_16, words, 4, size_t(kEvaluations));
}

} // namespace

// One run each: a million colours.
BENCHMARK(BM_ConvertorFunctionDeviceNToCMYK)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertorFunctionDeviceNToCMYKResolveOnly)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertorFunctionCalculatorDeviceNToCMYK)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertorFunctionCalculatorDeviceNToCMYKResolveOnly)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCMSResolvedColours)->Iterations(1)->Unit(benchmark::kMillisecond);
