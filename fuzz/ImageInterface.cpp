// Opens a document from the input bytes and asks every image XObject, through the image
// interface, what the interface answers by itself: decoded size, component count, kind, default
// decode, compression ratio and effective resolution (the image matrix taken from the numbers
// of its Decode array, so that hostile values reach the geometry too); then its own filter list
// is fitted to its size, depth and colour space, and to sizes taken to the limits. Hostile bytes
// may only end in the object layer's or the model's exceptions: never a crash, a hang or
// unbounded memory.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/ImageFuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageResource.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAStream.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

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

// The resource's image with a matrix of its own, a stencil mask's colour space taken from its
// stencil colour, an empty box and the raw data's length.
class FuzzImage : public FuzzResourceImage {
public:
    using FuzzResourceImage::FuzzResourceImage;

    void GetBBox(GRectBase<double>& box, int32_t) override { box = GRectBase<double>(); }
    GOColorSpaceResource* GetColorSpace() override {
        return IsImageMask() ? GetStencilColor().GetColorSpace()
                             : FuzzResourceImage::GetColorSpace();
    }
    void SetMatrix(const GMatrix& matrix) override { mMatrix = matrix; }
    GMatrix GetMatrix() const override { return mMatrix; }
    int64_t GetEncodedLength() override {
        std::unique_ptr<GInStream> raw = OpenRawData();
        return raw ? raw->SkipToEnd() : 0;
    }

private:
    GMatrix mMatrix;
};

void AskDefaults(FuzzImage& image) {
    Ask([&] { Check(image.GetDecodedSize() >= 1); });
    Ask([&] { Check(image.GetComponentCount() >= 0); });
    Ask([&] {
        const int32_t kind = image.GetImageKind();
        Check(kind >= 1 && kind <= 4);
    });
    Ask([&] {
        GTable<double> decode;
        image.GetDefaultDecode(decode);
        Check(decode.GetCount() % 2 == 0);
        GTable<double> own;
        image.GetDecode(own);
    });
    Ask([&] { image.GetCompressionRatio(); });
    Ask([&] {
        GTable<double> numbers;
        image.GetDecode(numbers);
        if (numbers.GetCount() >= 6)
            image.SetMatrix(
                GMatrix(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]));
        double horizontal = -1;
        double vertical = -1;
        image.GetEffectiveResolution(horizontal, vertical);
        Check(!(horizontal < 0) && !(vertical < 0));
    });
}

void AskFitting(FuzzImage& image) {
    GTable<GAFilter> own;
    Ask([&] { image.GetFilters(own); });
    if (own.GetCount() == 0)
        return;
    GOColorSpaceResource* space = nullptr;
    Ask([&] { space = image.IsImageMask() ? nullptr : image.GetColorSpace(); });
    Ask([&] {
        GTable<GAFilter> filters = own;
        GOImageInterface::FitFiltersToImageData(filters, image.GetSize(), image.GetComponentCount(),
                                                image.GetBitsPerComponent(), space);
        Check(filters.GetCount() == own.GetCount());
    });
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    for (const auto& size :
         {std::make_pair(0, 0), std::make_pair(kMost, kMost), std::make_pair(-1, 1000)}) {
        for (const auto& depth : {std::make_pair(1, 1), std::make_pair(4, 8),
                                  std::make_pair(0, kMost), std::make_pair(-3, -8)}) {
            Ask([&] {
                GTable<GAFilter> filters = own;
                GOImageInterface::FitFiltersToImageData(filters, size, depth.first, depth.second,
                                                        space);
                Check(filters.GetCount() == own.GetCount());
            });
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-image-interface");
    Factory();
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        try {
            for (uint32_t number = 1; number <= kMaxObjects; ++number) {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() != GAObjectImp::kStream)
                    continue;
                Ask([&] {
                    auto* resource =
                        dynamic_cast<GOImageResource*>(Factory().GetXObjectResource(object));
                    if (!resource)
                        return;
                    FuzzImage image(resource);
                    AskDefaults(image);
                    AskFitting(image);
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
