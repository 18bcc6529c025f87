// Opens a document from the input bytes and makes the implementation of every shading of type
// 1 to 7 among its objects, as the shading resource does; each is asked for colours at a grid
// of points with and without use-nearest, its used components, end colours, bounds, domain and
// background, and moved to DeviceGray and DeviceCMYK. Hostile entries (missing, mistyped, of
// any length) may only end in the object layer's or the model's exceptions: never a crash, a
// hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/functions/GShadingFunctionAdapter.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GOShadingImpType1.h"
#include "model/resources/GOShadingImpType2.h"
#include "model/resources/GOShadingImpType3.h"
#include "model/resources/GOShadingImpType4.h"
#include "model/resources/GOShadingImpType5.h"
#include "model/resources/GOShadingImpType6_7.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace {

constexpr uint32_t kMaxObjects = 48;

GOObjectFactory& Factory() {
    static const bool installed = [] {
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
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

std::unique_ptr<GOShadingImp> MakeImp(const GAObject& object) {
    const int32_t kind = object.GetType();
    if (kind != GAObjectImp::kDict && kind != GAObjectImp::kStream)
        return nullptr;
    const GADict dict = kind == GAObjectImp::kDict ? GADict(object) : GAStream(object).GetDict();
    switch (dict.GetNumber(GName("ShadingType")).GetInt()) {
    case 1:
        return std::make_unique<GOShadingImpType1>(object);
    case 2:
        return std::make_unique<GOShadingImpType2>(object);
    case 3:
        return std::make_unique<GOShadingImpType3>(object);
    case 4:
        return std::make_unique<GOShadingImpType4>(object);
    case 5:
        return std::make_unique<GOShadingImpType5>(object);
    case 6:
    case 7:
        return std::make_unique<GOShadingImpType6_7>(object);
    default:
        return nullptr;
    }
}

void Exercise(GOShadingImp& imp) {
    Try([&] {
        const GRectBase<double>& box = imp.GetBBox();
        const GRectBase<double>& again = imp.GetBBox();
        Check(&box == &again);
        Check(box.mX0 <= box.mX1 && box.mY0 <= box.mY1);
    });
    Try([&] {
        GRectBase<double> natural;
        imp.GetNaturalBounds(natural);
    });
    for (int32_t i = -2; i <= 6; ++i) {
        for (int32_t j = -2; j <= 6; ++j) {
            const double x = i * 37.5 - 50;
            const double y = j * 0.25 + i * 0.125;
            for (const bool nearest : {false, true}) {
                Try([&] {
                    GOColorNValue colour(0);
                    imp.GetColorAt(x, y, colour, nearest);
                });
            }
        }
    }
    for (const bool withBackground : {false, true}) {
        Try([&] {
            GTable<bool> used;
            imp.GetUsedComponents(used, withBackground);
        });
    }
    Try([&] {
        GOColorNValue first(0);
        GOColorNValue second(0);
        imp.GetEndColors(first, second);
    });
    Try([&] {
        GTable<double> domain;
        imp.GetDomain(domain);
    });
    Try([&] { imp.GetBackground(); });
    Try([&] { imp.CreateFunctionAdapter(); });
    if (auto* axial = dynamic_cast<GOShadingImpType2*>(&imp)) {
        Try([&] {
            bool e0 = false;
            bool e1 = false;
            axial->GetExtend(e0, e1);
        });
    } else if (auto* radial = dynamic_cast<GOShadingImpType3*>(&imp)) {
        Try([&] {
            bool e0 = false;
            bool e1 = false;
            radial->GetExtend(e0, e1);
        });
    }
    Try([&] { imp.SetColorSpace(Factory().GetDeviceGraySpace()); });
    Try([&] {
        GOColorNValue colour(0);
        imp.GetColorAt(10, 0.5, colour, true);
    });
    Try([&] { imp.SetColorSpace(Factory().GetDeviceCMYKSpace()); });
    Try([&] {
        GTable<bool> used;
        imp.GetUsedComponents(used, true);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-shadings");
    Factory();
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), true);
        for (uint32_t number = 1; number <= kMaxObjects; ++number) {
            std::unique_ptr<GOShadingImp> imp;
            try {
                imp = MakeImp(doc.GetObject(number));
            } catch (const GException&) {
                continue;
            }
            if (imp)
                Exercise(*imp);
        }
        Factory().ForgetDocument(doc);
        Factory().PurgeUnusedResources();
    });
    return 0;
}
