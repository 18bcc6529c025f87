// A million colours converted one by one through ConvertTintValue (managed CMYK to RGB, and
// DeviceN inks mixed in relative XYZ), beside Little CMS converting the same CMYK colours with a
// transform made for every colour and with one shared transform, one colour per call.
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
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kColours = 1000000;
// A transform made for every colour takes milliseconds: its yardstick runs on fewer colours and
// is compared per colour.
constexpr int32_t kTransformPerColourColours = 2000;

const std::string kCMYKProfile = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";
const std::string kRGBProfile = "/usr/share/color/icc/sRGB.icc";
const std::string kXYZProfile = QZV_SOURCE_DIR "/Resources/ICC/Ostrivo XYZ Profile.icc";

using colourbench::RandomUnits;

// The colour world whose working CMYK and RGB profiles are the benchmark's, with the XYZ
// profile, and the spaces the conversions run between.
class ConversionWorld {
public:
    // Both flags are set for each profile, so one CMYK and one RGB profile serve the source and
    // the target side alike.
    ConversionWorld()
        : mWorld({{GCICCProfile::kKindCMYK, kCMYKProfile, true, true},
                  {GCICCProfile::kKindRGB, kRGBProfile, true, true}},
                 kXYZProfile) {}

    GADoc Pdf() const { return mWorld.Pdf(); }
    GOColorSpaceResource* Device(const char* name) const { return mWorld.Device(name); }
    // DeviceN (SpotA, SpotB) with both described by Lab Separations.
    GOColorSpaceResource* TwoSpots() const {
        // The two Lab Separations are made first because the DeviceN array refers to their PDF
        // objects further down, in its Colorants dictionary.
        const GADoc doc = Pdf();
        GOColorSpaceResource* a =
            GOObjectFactory::CreateLabSeparationSpace(doc, GBuffer("SpotA"), 60, 50, 20);
        GOColorSpaceResource* b =
            GOObjectFactory::CreateLabSeparationSpace(doc, GBuffer("SpotB"), 70, -40, 30);
        const GAArray array(doc, GAObjectImp::kCreateIndirect);
        array.Append(GAName(doc, GBuffer("DeviceN"), GAObjectImp::kCreateDirect));
        const GAArray names(doc, GAObjectImp::kCreateDirect);
        names.Append(GAName(doc, GBuffer("SpotA"), GAObjectImp::kCreateDirect));
        names.Append(GAName(doc, GBuffer("SpotB"), GAObjectImp::kCreateDirect));
        array.Append(names);
        array.Append(GAName(doc, GBuffer("DeviceCMYK"), GAObjectImp::kCreateDirect));
        // The fallback tint transform into DeviceCMYK. It drops the second ink and rolls the first
        // one behind three zeros: inks 0.4 and 0.7 leave 0.4 after the pop, then 0.4 0 0 0, then 0
        // 0 0 0.4, which is 40% black.
        GOFunction* tint = GOObjectFactory::CreateCalculatorFunction(
            doc, 2, 4, GBuffer("{ pop 0 0 0 4 -1 roll }"));
        array.Append(tint->GetPDFObject());
        const GADict attributes(doc, GAObjectImp::kCreateDirect);
        const GADict colorants(doc, GAObjectImp::kCreateDirect);
        // The keys have to be spelt like the entries of the names array, since a DeviceN space
        // finds the description of an ink by its name. An ink without an entry would have only the
        // tint transform above to describe it.
        colorants.Put("SpotA", a->GetPDFObject());
        colorants.Put("SpotB", b->GetPDFObject());
        attributes.Put("Colorants", colorants);
        array.Append(attributes);
        return GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
    }

private:
    colourbench::ColourWorld mWorld;
};

// Times one ConvertTintValue call per colour. The components argument must be the number of inks
// or channels of the source space, 4 for DeviceCMYK and 2 for TwoSpots, because it sets both the
// length of the value table and the stride through the random values.
void RunConversions(benchmark::State& state, GOColorSpaceResource* source,
                    GOColorSpaceResource* target, int32_t components) {
    const std::vector<double> values = RandomUnits(kColours * components, 11);
    const GTable<GFunction*> none;
    GTable<double> table;
    // Gives the table its length once, so that the timed loop can overwrite elements by index
    // without appending.
    for (int32_t c = 0; c < components; ++c)
        table.Append(0);
    for (auto _ : state) {
        for (int32_t i = 0; i < kColours; ++i) {
            // Colours lie one after another in values: with 4 components, colour 2 takes elements
            // 8 to 11. The largest index, just under 4,000,000, fits the 32-bit arithmetic.
            for (int32_t c = 0; c < components; ++c)
                table[c] = values[size_t(i * components + c)];
            // The colour and its value object are made anew for each conversion, so their
            // allocation counts towards the time, as does the release of the result held by out.
            // The Little CMS yardsticks have no such cost, as they read from a prepared array.
            const GOColorSpec colour(source, std::make_unique<GOColorNValue>(table));
            GAutoPtr<GOColorSpec> out;
            ConvertTintValue(out, colour, *target, 1, true, 3, false, none, nullptr, nullptr);
            benchmark::DoNotOptimize(out.Get());
        }
    }
    state.SetItemsProcessed(state.iterations() * kColours);
}

void BM_ConvertTintValueCMYKToRGB(benchmark::State& state) {
    ConversionWorld world;
    RunConversions(state, world.Device("DeviceCMYK"), world.Device("DeviceRGB"), 4);
}

void BM_ConvertTintValueDeviceNMixToRGB(benchmark::State& state) {
    ConversionWorld world;
    RunConversions(state, world.TwoSpots(), world.Device("DeviceRGB"), 2);
}

// Scales values in 0..1 to the full 16-bit range, rounding to nearest: 0.5 gives 32767.5 + 0.5 =
// 32768, and 1.0 gives 65535.5, which the cast cuts to 65535. A value above 1 would not fit the
// word.
std::vector<cmsUInt16Number> Words(const std::vector<double>& values) {
    std::vector<cmsUInt16Number> words(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        words[i] = cmsUInt16Number(values[i] * 65535 + 0.5);
    return words;
}

// The profiles are opened once, outside the loop, so the time covers making, using and deleting a
// transform but not reading the files.
void BM_LittleCMSTransformPerColour(benchmark::State& state) {
    cmsHPROFILE source = cmsOpenProfileFromFile(kCMYKProfile.c_str(), "r");
    cmsHPROFILE target = cmsOpenProfileFromFile(kRGBProfile.c_str(), "r");
    // Four words per colour, made before timing starts, with the seed that RunConversions uses as
    // well.
    const std::vector<cmsUInt16Number> input =
        Words(RandomUnits(kTransformPerColourColours * 4, 11));
    cmsUInt16Number output[3];
    for (auto _ : state) {
        for (int32_t i = 0; i < kTransformPerColourColours; ++i) {
            cmsHTRANSFORM transform = cmsCreateTransform(source, TYPE_CMYK_16, target, TYPE_RGB_16,
                                                         INTENT_RELATIVE_COLORIMETRIC, 0);
            // The last argument counts pixels, not words: one call reads four words of input and
            // writes the three of output.
            cmsDoTransform(transform, &input[size_t(i) * 4], output, 1);
            benchmark::DoNotOptimize(output);
            // Deleted within the loop, or the transforms of 2000 colours would pile up in memory.
            // The deletion is timed along with the creation.
            cmsDeleteTransform(transform);
        }
    }
    // Counts the colours really converted, so the items per second can be set beside those of the
    // million-colour runs, while the plain times cannot.
    state.SetItemsProcessed(state.iterations() * kTransformPerColourColours);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
}

// Asks for the same number of values with the same seed as the CMYK to RGB run of
// ConvertTintValue. The words are made before the call, as its argument.
void BM_LittleCMSSharedTransform(benchmark::State& state) {
    colourbench::RunSharedLittleCMSTransform(state, kCMYKProfile, kRGBProfile, TYPE_CMYK_16,
                                             TYPE_RGB_16, Words(RandomUnits(kColours * 4, 11)), 4,
                                             kColours);
}

} // namespace

// One run each: a million colours, or the per-colour transforms' fewer.
BENCHMARK(BM_ConvertTintValueCMYKToRGB)->Iterations(1)->Unit(benchmark::kMillisecond);
// The iteration count is fixed at one because a single iteration already goes through the whole
// set of colours; otherwise the library would choose the count itself.
BENCHMARK(BM_ConvertTintValueDeviceNMixToRGB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCMSTransformPerColour)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCMSSharedTransform)->Iterations(1)->Unit(benchmark::kMillisecond);
