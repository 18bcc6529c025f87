// Opens a document from the input bytes and hands its streams to the object factory as XObjects:
// every image resource (JPEG 2000 data included) is asked every question it answers, and every
// object becomes the property list of a mark, which is then cloned. Hostile bytes may only end in
// the object layer's or the model's exceptions: never a crash, a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOMark.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageResource.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace {

constexpr uint32_t kMaxObjects = 64;

GOObjectFactory& Factory() {
    static const bool installed = [] {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
    return *GOObjectFactory::Instance();
}

void Ask(const std::function<void()>& question) {
    try {
        question();
    } catch (const GException&) {
    }
}

void AskImage(GOImageResource& image) {
    Ask([&] { image.GetSize(); });
    Ask([&] {
        const int32_t bits = image.GetBitsPerComponent();
        Check(bits != 0);
    });
    Ask([&] {
        GOColorSpaceResource* space = image.GetColorSpace();
        Check(space != nullptr);
        // The colour space is cached.
        Check(image.GetColorSpace() == space);
    });
    Ask([&] { image.IsJPXGrey17(); });
    Ask([&] { image.HasJPXColorSpace(); });
    Ask([&] { delete image.OpenJPXDecoder(); });
    Ask([&] { image.HasMask(); });
    Ask([&] { image.IsUnmasked(); });
    Ask([&] {
        GTable<int32_t> keys;
        image.GetColorKeyMask(keys);
        Check(image.HasColorKeyValues() == (keys.GetCount() > 0));
    });
    Ask([&] { image.GetStencilMask(); });
    Ask([&] { image.GetSoftMask(); });
    Ask([&] { image.HasSMaskInData(); });
    Ask([&] {
        GTable<double> decode;
        image.GetDecode(decode);
    });
    Ask([&] { image.GetIntent(); });
    Ask([&] { image.GetInterpolate(); });
    Ask([&] { image.GetOPI(); });
    Ask([&] { image.HasAlternates(false); });
    Ask([&] { image.HasAlternates(true); });
    Ask([&] {
        GTable<GAStream> streams;
        image.GetAlternates(true, streams);
    });
    Ask([&] { image.GetMatte(); });
}

void AsMarkProperties(const GAObject& object) {
    Ask([&] {
        GOMark mark(GBuffer("Tag"), 0);
        mark.SetProperties(object);
        Check(mark.HasProperties() == !mark.GetProperties().IsNull());
        GOCloneStrategyShallow shallow;
        const std::unique_ptr<GOObject> copy = mark.Clone(shallow);
        const auto& clone = static_cast<const GOMark&>(*copy);
        Check(clone.HasProperties() == mark.HasProperties());
        Check(clone.GetPropertiesResource() == mark.GetPropertiesResource());
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-images");
    Factory();
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        try {
            for (uint32_t number = 1; number <= kMaxObjects; ++number) {
                const GAObject object = doc.GetObject(number);
                AsMarkProperties(object);
                if (object.GetType() != GAObjectImp::kStream)
                    continue;
                Ask([&] {
                    if (auto* image =
                            dynamic_cast<GOImageResource*>(Factory().GetXObjectResource(object)))
                        AskImage(*image);
                });
            }
        } catch (const GException&) {
        }
        // The document goes; nothing of it may stay in the factory.
        Factory().ForgetDocument(doc);
        Factory().PurgeUnusedResources();
    });
    return 0;
}
