// Opens a document from the input bytes and hands its objects to the object factory: each
// object as a colour space, and each dictionary as a resource dictionary whose ColorSpace and
// Pattern entries become colour spaces (the other families are refused with the model's
// exception). Every space made is asked for its family, base, components, default value and
// samples, and the questions of checks and reports (gray-only, additive, colour of no colorant,
// descriptions, CMYK), Indexed palettes over all indices. Hostile bytes may only end in the object
// layer's or the model's exceptions: never a crash, a hang (loops of base spaces included) or
// unbounded memory.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODefaultExHandler.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOSampleEncoder.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

namespace {

constexpr uint32_t kMaxObjects = 64;
constexpr int32_t kMaxEntries = 64;
constexpr int32_t kMaxPaletteIndex = 4096;

GOObjectFactory& Factory() {
    static const bool installed = [] {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
    return *GOObjectFactory::Instance();
}

// A walk's visitor with the default strategy and handler: each base space is visited once.
class FuzzVisitor : public GOVDefault {
public:
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

// The parameters of CIE-based spaces, and the profile and alternate of ICC-based ones: an
// alternate is never the space itself, however its "Alternate" entries circle.
void AskCIEParameters(GOColorSpaceResource& space) {
    const int32_t type = space.GetType();
    if (type == GOColorSpaceResource::kICCBased) {
        try {
            GOColorSpaceResource* alternate = space.GetICCAlternate();
            Check(alternate != nullptr && alternate != &space);
            Check(space.GetICCAlternate() == alternate);
        } catch (const GException&) {
        }
        try {
            delete space.OpenICCProfileStream();
        } catch (const GException&) {
        }
        return;
    }
    if ((type & 0x400) == 0)
        return;
    double x, y, z;
    GTable<double> matrix;
    const std::function<void()> readers[] = {
        [&] { space.GetWhitePoint(x, y, z); },  [&] { space.GetBlackPoint(x, y, z); },
        [&] { space.GetCalGrayGamma(); },       [&] { space.GetCalRGBGamma(x, y, z); },
        [&] { space.GetCalRGBMatrix(matrix); }, [&] { space.SetBlackPoint(0, 0, 0); },
    };
    for (const auto& read : readers) {
        try {
            read();
        } catch (const GException&) {
        }
    }
}

// The questions of checks and reports, and the palette of Indexed spaces over all its indices:
// nested spaces that lead back to themselves end in an answer or an exception.
void AskColorantQuestions(GOColorSpaceResource& space) {
    const std::function<void()> questions[] = {
        [&] { GOColorSpaceResource::IsGrayOnly(&space); },
        [&] { space.IsAdditive(); },
        [&] { GOColorSpaceResource::ResolveBaseSpace(&space); },
        [&] { GOColorSpaceResource::CreateDefaultValue(space); },
        [&] {
            GString text;
            space.GetDeviceNDescription(text);
            space.GetSeparationDescription(text, true);
        },
        [&] { space.GetColorantKinds(); },
        [&] {
            std::unique_ptr<GOColorValue> value = space.CreateDefaultValue();
            if (!value)
                return;
            const GOColorSpec spec(&space, std::move(value));
            std::unique_ptr<GOColorSpec> cmyk;
            GOColorSpec::ToDeviceCMYK(cmyk, spec);
            spec.ResolveThroughAlternates();
            spec.ToProcessSpace();
        },
        [&] {
            auto* indexed = dynamic_cast<GOIndexedSpace*>(&space);
            if (!indexed)
                return;
            const int32_t last = std::min(indexed->GetHival(), kMaxPaletteIndex);
            for (int32_t i = -1; i <= last + 1; ++i)
                indexed->LookupColor(i);
        },
    };
    for (const auto& ask : questions) {
        try {
            ask();
        } catch (const GException&) {
        }
    }
}

// Every question a caller may put to a space; each may be refused with an exception.
void Exercise(GOColorSpaceResource* space) {
    Check(space != nullptr);
    const GSharedObject<GOColorSpaceResource> held(space);
    GBuffer family;
    space->GetFamilyName(family);
    Check(!family.IsEmpty());
    Check(space->IsEqual(*space) && space->IsEquivalent(*space));
    space->IsEquivalent(*Factory().GetDeviceRGBSpace());
    try {
        Check(space->GetBaseSpace() != nullptr);
    } catch (const GException&) {
    }
    try {
        FuzzVisitor visitor;
        space->Process(visitor);
    } catch (const GException&) {
    }
    try {
        std::unique_ptr<GOColorValue> value = space->CreateDefaultValue();
        if (value) {
            space->ClampValue(*value);
            Check(space->AdoptValue(std::move(value)) != nullptr);
        }
    } catch (const GException&) {
    }
    AskCIEParameters(*space);
    AskColorantQuestions(*space);
    try {
        auto* uniform = dynamic_cast<GOUniformColorSpace*>(space);
        if (!uniform)
            return;
        const int32_t count = uniform->GetComponentCount();
        GTable<double> ranges;
        Check(uniform->GetComponentRanges(ranges) == count && ranges.GetCount() == 2 * count);
        GTable<double> components;
        for (int32_t i = 0; i < count; ++i)
            components.Append(0.5 * i);
        space->AdoptValue(std::make_unique<GOColorNValue>(components));
        GOSampleEncoder encoder(*space, 8);
        Check(encoder.Encode(components).Length() == count);
    } catch (const GException&) {
    }
}

void AsColorSpace(const GAObject& object, bool share) {
    try {
        Exercise(Factory().GetColorSpaceResource(object, share));
    } catch (const GException&) {
    }
}

void AsResourceDictionary(const GADict& dict) {
    for (const char* key : {"ColorSpace", "Pattern"}) {
        try {
            GADictIterator it(dict.GetDict(key));
            GName name;
            GAObject value;
            for (int32_t n = 0; n < kMaxEntries && it.Next(name, value); ++n)
                AsColorSpace(value, false);
        } catch (const GException&) {
        }
    }
    using Getter = GOResource* (GOObjectFactory::*)(const GAObject&);
    const struct {
        const char* key;
        Getter get;
    } families[] = {{"Font", &GOObjectFactory::GetFontResource},
                    {"XObject", &GOObjectFactory::GetXObjectResource},
                    {"Properties", &GOObjectFactory::GetPropertiesResource},
                    {"Shading", &GOObjectFactory::GetShadingResource}};
    for (const auto& family : families) {
        try {
            GADictIterator it(dict.GetDict(family.key));
            GName name;
            GAObject value;
            // Every family builds its resources now: a lookup either answers one
            // or ends in the model's exception.
            if (it.Next(name, value))
                Check((Factory().*family.get)(value) != nullptr);
        } catch (const GException&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-colorspaces");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        try {
            for (uint32_t number = 1; number <= kMaxObjects; ++number) {
                const GAObject object = doc.GetObject(number);
                AsColorSpace(object, number % 2 == 0);
                if (object.GetType() == GAObjectImp::kDict)
                    AsResourceDictionary(GADict(object));
                else if (object.GetType() == GAObjectImp::kStream)
                    AsResourceDictionary(GAStream(object).GetDict());
            }
        } catch (const GException&) {
        }
        // The document goes; nothing of it may stay in the factory.
        Factory().ForgetDocument(doc);
        Factory().PurgeUnusedResources();
    });
    return 0;
}
