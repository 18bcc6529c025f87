// Opens the input bytes as a model document and runs the object colour conversion over what it
// holds: the catalog's and the first pages' output intents through the lookup, the check (with
// and without the registration and profile tests) and the colour kinds for every version code;
// every colour space of the first pages' resources (ICC streams, CIE parameters, Separation and
// DeviceN spaces with attributes, Indexed, patterns) through the engine-space and colour-kind
// look-ups, the device-space lookup, colour conversions of a value taken from the input's last
// bytes into device spaces and a Separation, the combined tint function, the colorant-space
// builders and the DeviceN rebuild; and the output spaces of the pages. Hostile data may only
// end in an answer, an empty one or an exception that is handled; converted colours have finite
// components and status codes stay within their ranges.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/ColourServicesFuzzSupport.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GCombinedTintFunction.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOColorantRef.h"
#include "graphics/objectcolour/GOColorantSpaces.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "graphics/objectcolour/GODeviceNRebuild.h"
#include "graphics/objectcolour/GODeviceSpaceLookups.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOOutputIntentLookup.h"
#include "graphics/objectcolour/GOOutputSpaces.h"
#include "graphics/objectcolour/GOTintCreatorFunction.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOOutputIntentCheck.h"
#include "visitors/services/GOPDFXOutputIntents.h"
#include "visitors/services/GOPDFXSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Document-wide checks walk every page; they run on documents this small.
constexpr int32_t kMaxCheckedPages = 4;
constexpr int32_t kMaxSpacePages = 2;
constexpr int32_t kMaxSpacesPerPage = 12;
constexpr int32_t kMaxComponents = 32;

struct ConversionFuzzScope {
    GOContextStack::Token mToken;
    ~ConversionFuzzScope() { GOContextStack::Pop(mToken); }
};

template <class Step>
void TryConversionStep(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

using SpaceHandle = GSharedObject<GOColorSpaceResource>;

void CheckFinite(const GAutoPtr<GOColorSpec>& color) {
    if (color.Get() == nullptr || color->GetValue() == nullptr)
        return;
    GTable<double> components;
    color->GetValue()->GetComponents(components);
    for (int32_t i = 0; i < components.GetCount(); ++i)
        Check(std::isfinite(components[i]));
}

void CheckStatus(int32_t status) {
    Check(status == 0 || status == 1 || status == 2 || status == 18);
}

// The lookup, the check in four request forms and the colour kind for every version code.
template <class Holder, class Checker, class Kind, class Forwarder>
void RunIntentQuestions(Holder& holder, Checker check, Kind kind, Forwarder find) {
    GOPDFXSupport::ICCProfileInfo required;
    required.valid = true;
    required.colorKind = 4;
    required.profileID = GBuffer("0123456789abcdef");
    const GOPDFXSupport::ICCProfileInfo none;
    for (int32_t version = -1; version <= 11; ++version) {
        TryConversionStep([&] {
            int32_t status = -1;
            GOOutputIntent* intent = FindOutputIntent(holder, version, status);
            CheckStatus(status);
            Check((status == 0) == (intent != nullptr));
            int32_t forwarded = -1;
            Check(find(holder, version, forwarded) == intent && forwarded == status);
        });
        for (int32_t form = 0; form < 4; ++form) {
            TryConversionStep([&] {
                GString description;
                const int32_t code =
                    check(holder, version, (form & 1) != 0, form == 1 ? 56 : 300,
                          GString("FOGRA39"), GString("http://www.color.org"), (form & 2) != 0,
                          form == 3 ? required : none, &description);
                Check(code >= 0 && code <= 20);
            });
        }
        TryConversionStep([&] {
            const int32_t code = kind(holder, version);
            Check(code >= GOPDFXSupport::kIntentKindUnknown &&
                  code <= GOPDFXSupport::kIntentKindRGB);
        });
    }
}

class SpaceExercise {
public:
    SpaceExercise(GODocument& doc, const std::vector<double>& values) : mDoc(doc), mValues(values) {
        TryConversionStep([&] {
            mSeparation = GOObjectFactory::CreateSeparationSpace(mDoc.GetPDFDoc(), GBuffer("Fuzz"),
                                                                 0.1, 0.7, 0.2, 0.05);
        });
    }

    void Run(GOColorSpaceResource& space) {
        TryConversionStep([&] { MakeEngineColorSpace(&space); });
        TryConversionStep([&] { GetColorKindOfSpace(&space); });
        if (space.GetType() == GOColorSpaceResource::kICCBased) {
            TryConversionStep([&] {
                SpaceHandle equivalent;
                GetDeviceSpaceEquivalent(equivalent, space);
            });
        }
        Convert(space);
        if (auto* special = dynamic_cast<GOSpecialColorSpace*>(&space))
            Colorants(*special);
    }

private:
    void Convert(GOColorSpaceResource& space) {
        auto* uniform = dynamic_cast<GOUniformColorSpace*>(&space);
        if (uniform == nullptr)
            return;
        int32_t count = 0;
        TryConversionStep([&] { count = uniform->GetComponentCount(); });
        if (count <= 0 || count > kMaxComponents)
            return;
        GTable<double> components;
        for (int32_t i = 0; i < count; ++i)
            components.Append(mValues[static_cast<size_t>(i) % mValues.size()]);
        GOColorSpec source(&space, std::make_unique<GOColorNValue>(components));
        GOObjectFactory* factory = GOObjectFactory::Instance();
        GOColorSpaceResource* targets[] = {factory->GetDeviceRGBSpace(),
                                           factory->GetDeviceCMYKSpace(),
                                           factory->GetDeviceGraySpace(), mSeparation.Get()};
        const GTable<GFunction*> transfer;
        for (GOColorSpaceResource* target : targets) {
            if (target == nullptr)
                continue;
            for (const bool managed : {false, true}) {
                TryConversionStep([&] {
                    GAutoPtr<GOColorSpec> out;
                    ConvertTintValue(out, source, *target, kGOConvertPath, managed, 3, false,
                                     transfer, nullptr, nullptr);
                    CheckFinite(out);
                });
            }
        }
    }

    void Colorants(GOSpecialColorSpace& space) {
        GTable<GBuffer> names;
        TryConversionStep([&] { space.GetColorantNames(names); });
        if (names.GetCount() == 0)
            return;
        const SpaceHandle cmyk(GOObjectFactory::Instance()->GetDeviceCMYKSpace());
        GOColorantList one;
        GOColorantRef first;
        first.mSpace = &space;
        first.mIndex = 0;
        first.mName = names[0];
        one.Append(first);
        TryConversionStep([&] {
            SpaceHandle made;
            MakeColorantSpace(made, mDoc.GetPDFDoc(), one, cmyk, false);
        });
        if (space.GetType() == GOColorSpaceResource::kDeviceN) {
            TryConversionStep([&] {
                SpaceHandle made;
                MakeDeviceNSpaceWithAttributes(made, mDoc.GetPDFDoc(), space, one);
            });
        }
        // Every colorant of the space (up to three) in one combined function, evaluated at a
        // few points rather than sampled.
        GOColorantList several;
        for (int32_t i = 0; i < std::min<int32_t>(names.GetCount(), 3); ++i) {
            GOColorantRef ref = first;
            ref.mIndex = i;
            ref.mName = names[i];
            several.Append(ref);
        }
        TryConversionStep([&] {
            GCombinedTintFunction combined(several, *cmyk);
            GTable<double> input;
            GTable<double> output;
            for (int32_t point = 0; point < 3; ++point) {
                input.RemoveAll();
                for (int32_t i = 0; i < several.GetCount(); ++i)
                    input.Append(point == 0
                                     ? 0.0
                                     : mValues[static_cast<size_t>(i + point) % mValues.size()]);
                combined.Evaluate(input, output);
                Check(output.GetCount() == combined.GetOutputCount());
            }
        });
    }

    GODocument& mDoc;
    const std::vector<double>& mValues;
    SpaceHandle mSeparation;
};

void RunPage(GODocument& doc, GOPage& page, const std::vector<double>& values) {
    RunIntentQuestions(
        page,
        [](GOPage& p, int32_t version, bool registration, int32_t index, const GString& id,
           const GString& registry, bool profile, const GOPDFXSupport::ICCProfileInfo& required,
           GString* description) {
            return GOPDFXSupport::CheckPageOutputIntent(p, version, registration, index, id,
                                                        registry, profile, required, description);
        },
        [](GOPage& p, int32_t version) {
            return GOPDFXSupport::PageOutputIntentColorKind(p, version);
        },
        [](GOPage& p, int32_t version, int32_t& status) {
            return GOPDFXSupport::FindPageOutputIntent(p, version, status);
        });
    for (int32_t kind : {2, 3, 4, 8}) {
        TryConversionStep([&] {
            SpaceHandle out;
            GetOutputSpaceForPage(out, kind, page);
        });
    }
    for (int32_t index = -1; index <= 5; ++index) {
        TryConversionStep([&] {
            SpaceHandle out;
            MakeProcessSeparationSpace(out, doc.GetPDFDoc(), index, SpaceHandle());
        });
    }
    SpaceExercise exercise(doc, values);
    std::vector<GAObject> spaces;
    TryConversionStep([&] {
        const GADict resources = page.GetPageDict().GetDict("Resources");
        const GADict dict = resources.GetDict("ColorSpace");
        GADictIterator entries(dict);
        GName key;
        GAObject value;
        while (static_cast<int32_t>(spaces.size()) < kMaxSpacesPerPage && entries.Next(key, value))
            spaces.push_back(value);
    });
    for (const GAObject& object : spaces) {
        TryConversionStep([&] {
            GOColorSpaceResource* space =
                GOObjectFactory::Instance()->GetColorSpaceResource(object, false);
            if (space != nullptr)
                exercise.Run(*space);
        });
    }
}

void RunTintCreators(const std::vector<double>& values) {
    GOTintCreatorFunction gray(0);
    GOTintCreatorFunction lab(1, values[0] * 100);
    GTable<double> output;
    gray.Evaluate(GTable<double>{values[1]}, output);
    Check(output.GetCount() == 1);
    lab.Evaluate(GTable<double>{values[2] * 100, 0, 0}, output);
    Check(output.GetCount() == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-objectcolourconversion");
    static const bool started = StartColourServices(true);
    Check(started);
    // The colour value: the input's last bytes, as fractions.
    std::vector<double> values;
    for (size_t i = 0; i < 8; ++i)
        values.push_back(size > i ? data[size - 1 - i] / 255.0 : 0.5);
    RunTintCreators(values);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        GADoc file = documents.OpenDocument(path, GBuffer(), true);
        {
            GODocument doc(file, false);
            const ConversionFuzzScope docScope{GOContextStack::SetCurrentDocument(&doc)};
            int32_t pages = 0;
            TryConversionStep([&] { pages = doc.GetPageCount(); });
            if (pages >= 0 && pages <= kMaxCheckedPages) {
                RunIntentQuestions(
                    doc,
                    [](GODocument& d, int32_t version, bool registration, int32_t index,
                       const GString& id, const GString& registry, bool profile,
                       const GOPDFXSupport::ICCProfileInfo& required, GString* description) {
                        return GOPDFXSupport::CheckDocumentOutputIntent(
                            d, version, registration, index, id, registry, profile, required,
                            description);
                    },
                    [](GODocument& d, int32_t version) {
                        return GOPDFXSupport::DocumentOutputIntentColorKind(d, version);
                    },
                    [](GODocument& d, int32_t version, int32_t& status) {
                        return GOPDFXSupport::FindDocumentOutputIntent(d, version, status);
                    });
            }
            for (int32_t i = 0; i < std::min(pages, kMaxSpacePages); ++i) {
                TryConversionStep([&] {
                    const GSharedObject<GOPage> page = doc.GetPage(i);
                    const ConversionFuzzScope pageScope{GOContextStack::PushPage(page.Get())};
                    RunPage(doc, *page, values);
                });
            }
        }
        // Closing tells the profile caches, which then let the document's streams go.
        file.Close();
    });
    Check(GOPDFXSupport::GetICCProfileInfoCache()->GetCount() == 0);
    return 0;
}
