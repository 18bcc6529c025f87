// Opens a document from the input bytes and asks the object factory for the shading resource of
// every object; each resource is asked its type, box, colours at a grid of points, colour space
// and end colours, and moved to DeviceGray, DeviceRGB and DeviceCMYK through shading elements
// that share it, under several matrices, without a clip and under clipping groups, whose boxes
// are asked in every space. Hostile entries (any type, a missing or mistyped ShadingType or
// ColorSpace, streams for dictionaries) may only end in the object layer's or the model's
// exceptions: never a crash, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOCalculatorOperators.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace {

constexpr uint32_t kMaxObjects = 48;

GOObjectFactory& Factory() {
    static const bool installed = [] {
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        GOContextStack::Initialise();
        GOGraphicsState::CreateDefault();
        return true;
    }();
    (void)installed;
    return *GOObjectFactory::Instance();
}

void Try(const std::function<void()>& step) {
    try {
        step();
    } catch (const GException&) {
    }
}

bool IsOrdered(const GRectBase<double>& box) {
    return !(box.mX0 > box.mX1) && !(box.mY0 > box.mY1);
}

void ExerciseResource(GOShadingResource& shading) {
    const int32_t type = shading.GetShadingType();
    Check(type >= 0 && type <= 7);
    Try([&] {
        GRectBase<double> box;
        Check(&shading.GetBBox(box) == &box);
        Check(IsOrdered(box));
    });
    for (int32_t i = -2; i <= 5; ++i)
        for (int32_t j = -2; j <= 5; ++j)
            for (const bool nearest : {false, true})
                Try([&] {
                    GOColorNValue colour(0);
                    shading.GetColorAt(i * 31.0 - 20, j * 0.3 + i, colour, nearest);
                });
    Try([&] { shading.GetColorSpace(); });
    Try([&] {
        GOColorNValue first(0);
        GOColorNValue second(0);
        shading.GetEndColors(first, second);
    });
}

void ExerciseElements(GOShadingResource& shading) {
    const GMatrix matrices[] = {GMatrix(), GMatrix(2, 0, 0, 3, 10, -5), GMatrix(0, 1, -1, 0, 5, 5),
                                GMatrix(0, 0, 0, 0, 1, 1), GMatrix(1e300, 0, 0, -1e300, 0, 0)};
    GSharedObject<GOClippingGroup> empty(new GOClippingGroup);
    GSharedObject<GOClippingGroup> nested(new GOClippingGroup);
    nested->AddMember(new GOClippingGroup, false);
    nested->AddMember(empty.Get(), false);
    GOClippingObject* clips[] = {nullptr, empty.Get(), nested.Get()};
    GOShading first(&shading);
    GOShading second(&shading);
    GOShading third(&shading);
    for (const GMatrix& matrix : matrices) {
        for (GOClippingObject* clip : clips) {
            Try([&] {
                first.SetMatrix(matrix);
                first.SetClipState(clip);
                for (int32_t space = 0; space <= 2; ++space) {
                    GRectBase<double> box;
                    first.GetBBox(box, space);
                    Check(IsOrdered(box));
                    // A clip bounds what an unbounded shading paints.
                    if (clip)
                        Check(!std::isinf(box.mX0) && !std::isinf(box.mX1) &&
                              !std::isinf(box.mY0) && !std::isinf(box.mY1));
                }
            });
            Try([&] {
                GOColorNValue colour(0);
                first.GetColorAt(GPointBase<double>(12.5, 7.25), colour, true);
            });
        }
    }
    Try([&] { first.SetColorSpace(Factory().GetDeviceRGBSpace()); });
    Try([&] { second.SetColorSpace(Factory().GetDeviceCMYKSpace()); });
    Try([&] { third.SetColorSpace(Factory().GetDeviceGraySpace()); });
    Try([&] {
        GRectBase<double> box;
        second.GetBBox(box, 0);
        Check(IsOrdered(box));
        GOColorNValue colour(0);
        second.GetColorAt(GPointBase<double>(3, 4), colour, false);
    });
    // Every element still holds a shading: a copy at most, never nothing.
    Check(first.GetShadingResource() && second.GetShadingResource() && third.GetShadingResource());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-shading-elements");
    Factory();
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), true);
        for (uint32_t number = 1; number <= kMaxObjects; ++number) {
            GOShadingResource* shading = nullptr;
            try {
                shading = dynamic_cast<GOShadingResource*>(
                    Factory().GetShadingResource(doc.GetObject(number)));
            } catch (const GException&) {
                continue;
            }
            Check(shading != nullptr);
            const GSharedObject<GOShadingResource> held(shading);
            ExerciseResource(*shading);
            ExerciseElements(*shading);
        }
        Factory().ForgetDocument(doc);
        Factory().PurgeUnusedResources();
    });
    return 0;
}
