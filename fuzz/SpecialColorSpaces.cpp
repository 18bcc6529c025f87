// Opens a document from the input bytes and hands its objects to the object factory; every
// Separation, DeviceN and uncoloured tiling space made is put through each of its operations:
// names, counts, ranges, values, the alternate and tint transform, resolving colours, equality,
// the DeviceN attributes and mixing hints, processing, renaming with maps taken from the input
// bytes, and the edits of NChannel spaces and colorant definitions. Hostile bytes may only end
// in the object layer's or the model's exceptions: never a crash, a hang (alternates and
// underlying spaces that lead back to the space included) or unbounded memory.
#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODefaultExHandler.h"
#include "model/GOObjectFactory.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GODeviceNMixingHints.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOSeparationSpace.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GODeviceNSpace.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace {

constexpr uint32_t kMaxObjects = 48;

GOObjectFactory& Factory() {
    static const bool installed = [] {
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        GOContextStack::Initialise();
        return true;
    }();
    (void)installed;
    return *GOObjectFactory::Instance();
}

class FuzzVisitor : public GOVDefault {
public:
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

void Try(const std::function<void()>& step) {
    try {
        step();
    } catch (const GException&) {
    }
}

// A rename map from the space's own names and names made of input bytes: swaps, renames to
// new names and two names sent to one.
GDict<GBuffer, GBuffer> RenameMap(const GTable<GBuffer>& names, const uint8_t* data, size_t size) {
    GDict<GBuffer, GBuffer> map;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const uint8_t pick = size ? data[(i * 7) % size] : 0;
        switch (pick % 4) {
        case 0:
            map.Set(names[i], names[(i + 1) % names.GetCount()]);
            break;
        case 1:
            map.Set(names[i], GBuffer(data + (pick % size),
                                      int32_t(std::min<size_t>(size - pick % size, 6))));
            break;
        case 2:
            map.Set(names[i], GBuffer("Same"));
            break;
        default:
            break;
        }
    }
    return map;
}

void ExerciseSpecial(GOSpecialColorSpace& space, const uint8_t* data, size_t size) {
    GBuffer family;
    Try([&] { space.GetFamilyName(family); });
    GTable<GBuffer> names;
    Try([&] { space.GetColorantNames(names); });
    Try([&] {
        const int32_t count = space.GetComponentCount();
        GTable<double> ranges;
        Check(space.GetComponentRanges(ranges) == count && ranges.GetCount() == 2 * count);
        std::unique_ptr<GOColorValue> value = space.CreateDefaultValue();
        Check(value != nullptr);
        space.ClampValue(*value);
        const GOColorSpec spec(&space, std::move(value));
        Try([&] { spec.ResolveThroughAlternates(); });
        Try([&] { spec.ToProcessSpace(); });
        GTable<double> half;
        for (int32_t i = 0; i < count; ++i)
            half.Append(size ? data[i % size] / 255.0 : 0.5);
        Try([&] { space.CreateTintValueChecked(GOColorNValue(half)); });
    });
    Try([&] { Check(space.GetAlternateSpace().Get() != &space); });
    Try([&] { space.GetProcessSpace(); });
    Try([&] { space.GetTintTransform(); });
    Try([&] { space.IsEqual(space); });
    Try([&] { space.IsEquivalent(*Factory().GetDeviceCMYKSpace()); });
    for (int32_t i = 0; i < names.GetCount(); ++i)
        Try([&] { space.GetColorantSpace(names[i]); });
    Try([&] {
        FuzzVisitor visitor;
        space.Process(visitor);
    });
    Check(GOContextStack::TopDeviceNSpace() == nullptr);
    space.HasNonStandardProcess();
    IsNChannelColorSpace(space);
    GTable<GBuffer> process;
    space.GetProcessComponentNames(process);
    GADict hints;
    if (space.GetNChannelMixingHints(hints)) {
        GetSolidities(hints);
        GetDotGain(hints);
        GetPrintingOrder(hints);
    }
    Try([&] { space.RenameColorants(RenameMap(names, data, size)); });
    Try([&] { space.GetColorantNames(names); });
    if (auto* deviceN = dynamic_cast<GODeviceNSpace*>(&space)) {
        Try([&] { ConvertNChannelToDeviceN(*deviceN); });
        Try([&] {
            GOColorSpaceResource* separation = nullptr;
            for (int32_t i = 0; i < names.GetCount() && !separation; ++i)
                separation = deviceN->GetColorantSpace(names[i]);
            if (!separation)
                return;
            GDict<GBuffer, GOColorSpaceResource*> replacements;
            replacements.Set(names[0], separation);
            deviceN->ReplaceColorantsBySeparations(replacements);
            deviceN->AddColorant(*separation);
            deviceN->RemoveDeviceNColorant(names[0]);
        });
    }
}

void ExerciseUncolored(GOUncoloredTilingColorSpace& space) {
    Try([&] { space.GetPattern(); });
    Try([&] { space.GetBaseSpace(); });
    Try([&] { space.GetProcessSpace(); });
    Try([&] { space.CreateDefaultValue(); });
    Try([&] { space.IsEquivalent(space); });
    Try([&] {
        FuzzVisitor visitor;
        space.Process(visitor);
    });
    Try([&] {
        GRectBase<double> box;
        space.GetBBox(box);
    });
}

void Exercise(const GAObject& object, const uint8_t* data, size_t size) {
    GOColorSpaceResource* found = nullptr;
    try {
        found = Factory().GetColorSpaceResource(object, false);
    } catch (const GException&) {
        return;
    }
    const GSharedObject<GOColorSpaceResource> held(found);
    if (auto* special = dynamic_cast<GOSpecialColorSpace*>(found))
        ExerciseSpecial(*special, data, size);
    else if (auto* uncolored = dynamic_cast<GOUncoloredTilingColorSpace*>(found))
        ExerciseUncolored(*uncolored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-special-spaces");
    Factory();
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), true);
        try {
            for (uint32_t number = 1; number <= kMaxObjects; ++number)
                Exercise(doc.GetObject(number), data, size);
        } catch (const GException&) {
        }
        Factory().ForgetDocument(doc);
        Factory().PurgeUnusedResources();
    });
    return 0;
}
