#pragma once

// What the colour benchmarks of the object-colour and render engines share: the model and colour
// settings they run in, their random inputs and Little CMS timed through one shared transform.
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
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOPath.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace colourbench {

inline GPathName NativePath(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// Values in 0..1, the same for the same seed.
inline std::vector<double> RandomUnits(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> values(count);
    for (double& v : values)
        v = unit(random);
    return values;
}

// A working profile of the settings: its kind, its file, and whether it serves the source side,
// the target side or both.
struct WorkingProfile {
    int32_t mKind;
    std::string mPath;
    bool mSource;
    bool mTarget;
};

// The model, the profile cache, the ICC space map and colour settings managing general and image
// objects with the given working profiles (and the XYZ profile, when a path is given), over a
// document on the processing context.
class ColourWorld {
public:
    explicit ColourWorld(std::initializer_list<WorkingProfile> working,
                         const std::string& xyzProfile = std::string()) {
        // The program's ICC resource folder, where the settings' base layer finds its default
        // profiles (Lab among them), as the tests and the page benchmark point it.
        ::setenv("QZV_FOLDER_23", QZV_SOURCE_DIR "/Resources/ICC", 1);
        GOLibraryStartup();
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
        GCColorManipulation& settings = *GCColorManipulation::Instance();
        settings.PushLayer();
        for (const bool general : {true, false}) {
            settings.SetCMMMode(GCColorSettingsLayer::kModeOn, general);
            for (const WorkingProfile& w : working)
                Working(w, general);
        }
        if (!xyzProfile.empty())
            settings.SetXYZProfile(
                GCICCProfileCache::Instance()->GetProfile(NativePath(xyzProfile)));
        mDocument = std::make_unique<GODocument>(true);
        mToken = GOContextStack::SetCurrentDocument(mDocument.get());
    }
    ~ColourWorld() {
        GOContextStack::Pop(mToken);
        mDocument.reset();
        GCColorManipulation::SetInstance(nullptr);
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GOLibraryShutdown();
    }
    ColourWorld(const ColourWorld&) = delete;
    ColourWorld& operator=(const ColourWorld&) = delete;

    GADoc Pdf() const { return mDocument->GetPDFDoc(); }
    GOColorSpaceResource* Device(const char* name) const {
        return GOObjectFactory::Instance()->GetColorSpaceResource(
            GAName(Pdf(), GBuffer(name), GAObjectImp::kCreateDirect), true);
    }

private:
    static void Working(const WorkingProfile& working, bool general) {
        GCColorManipulation& settings = *GCColorManipulation::Instance();
        const auto profile = GCICCProfileCache::Instance()->GetProfile(NativePath(working.mPath));
        for (const bool source : {true, false}) {
            if (source ? !working.mSource : !working.mTarget)
                continue;
            settings.SetWorkingProfile(working.mKind, profile, source, general);
            settings.SetWorkingProfileState(working.mKind, source, GCColorSettingsLayer::kProfile,
                                            general);
        }
    }

    std::unique_ptr<GODocument> mDocument;
    GOContextStack::Token mToken{};
};

// Little CMS converting colours of 16-bit words one per call through one transform between the
// two profiles, relative colorimetric: the yardstick of a conversion of the same colours.
inline void RunSharedLittleCMSTransform(benchmark::State& state, const std::string& sourceProfile,
                                        const std::string& targetProfile, cmsUInt32Number inType,
                                        cmsUInt32Number outType,
                                        const std::vector<cmsUInt16Number>& input,
                                        size_t inChannels, size_t colours,
                                        cmsUInt32Number flags = 0) {
    cmsHPROFILE source = cmsOpenProfileFromFile(sourceProfile.c_str(), "r");
    cmsHPROFILE target = cmsOpenProfileFromFile(targetProfile.c_str(), "r");
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, inType, target, outType, INTENT_RELATIVE_COLORIMETRIC, flags);
    cmsUInt16Number output[cmsMAXCHANNELS];
    for (auto _ : state) {
        for (size_t i = 0; i < colours; ++i) {
            cmsDoTransform(transform, &input[i * inChannels], output, 1);
            benchmark::DoNotOptimize(output);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(colours));
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
}

// Paths filled with the RGB colours of the values (three a colour), each converted by convert,
// timed as a run converts the colours its elements already hold: the colours are set a batch of
// paths at a time outside the timed part, so the time is that of the conversions alone.
template <typename Convert>
void RunPaintedRGBColours(benchmark::State& state, GOColorSpaceResource* rgb,
                          const std::vector<double>& values, int32_t colours, Convert convert) {
    constexpr int32_t kBatch = 1000;
    std::vector<GOPath> paths(static_cast<size_t>(kBatch));
    for (GOPath& path : paths) {
        path.SetPaintFill(1);
        path.SetPaintStroke(false);
    }
    for (auto _ : state) {
        for (int32_t first = 0; first < colours; first += kBatch) {
            const int32_t count = std::min(kBatch, colours - first);
            state.PauseTiming();
            for (int32_t i = 0; i < count; ++i) {
                const double* v = &values[size_t(first + i) * 3];
                paths[size_t(i)].TakeFillColor(rgb, std::make_unique<GORGBValue>(v[0], v[1], v[2]));
            }
            state.ResumeTiming();
            for (int32_t i = 0; i < count; ++i)
                benchmark::DoNotOptimize(convert(paths[size_t(i)]));
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(colours));
}

} // namespace colourbench
