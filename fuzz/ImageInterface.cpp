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
#include "model/GOColorSpec.h"
#include "model/GOImageInterface.h"
#include "model/GOObjectFactory.h"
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

// The interface over an image resource, as the image elements give it, without element.
class FuzzImage : public GOImageInterface {
public:
    explicit FuzzImage(GOImageResource* resource) : mResource(resource) {}

    using GOImageInterface::GetSize;

    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void ProcessResources(GOVisitor&) override {}
    void GetBBox(GRectBase<double>& box, int32_t) override { box = GRectBase<double>(); }
    std::unique_ptr<GInStream> OpenDecodedData(bool) override {
        return std::unique_ptr<GInStream>(mResource->GetStream().OpenData(true));
    }
    std::unique_ptr<GInStream> OpenRawData() override {
        return std::unique_ptr<GInStream>(mResource->GetStream().OpenData(false));
    }
    void SetDataAndColorSpace(GInStream&, GTable<GAFilter>&, const std::pair<int32_t, int32_t>&,
                              int32_t, int32_t, GOColorSpaceResource*, bool, bool) override {}
    void SetData(GInStream&, GTable<GAFilter>&, const std::pair<int32_t, int32_t>&, int32_t,
                 int32_t, bool, bool) override {}
    void GetSize(std::pair<int32_t, int32_t>& size) override { mResource->GetSize(size); }
    int32_t GetBitsPerComponent() override { return mResource->GetBitsPerComponent(); }
    GOColorSpaceResource* GetColorSpace() override {
        return IsImageMask() ? mStencilColor.GetColorSpace() : mResource->GetColorSpace();
    }
    const GOColorSpec& GetStencilColor() override { return mStencilColor; }
    void SetColorSpace(GOColorSpaceResource*) override {}
    void SetStencilColor(const GOColorSpec& color) override { mStencilColor = color; }
    void GetGraphicsState(GOGraphicsState&) override {}
    void SetGraphicsState(const GOGraphicsState&) override {}
    bool Overlaps(const GQuad&) override { return false; }
    bool IsImageMask() override { return mResource->IsImageMask(); }
    void SetImageMask(bool) override {}
    bool HasJPXColorSpace() override { return mResource->HasJPXColorSpace(); }
    bool GetDecode(GTable<double>& values) override {
        mResource->GetDecode(values);
        if (values.GetCount() > 0)
            return true;
        GetDefaultDecode(values);
        return false;
    }
    void SetDecode(const GTable<double>&) override {}
    bool GetInterpolate() override { return mResource->GetInterpolate(); }
    void SetInterpolate(bool) override {}
    void SetMatrix(const GMatrix& matrix) override { mMatrix = matrix; }
    GMatrix GetMatrix() const override { return mMatrix; }
    void GetFilters(GTable<GAFilter>& filters) override {
        mResource->GetStream().GetFilters(filters);
    }
    int64_t GetEncodedLength() override {
        std::unique_ptr<GInStream> raw = OpenRawData();
        return raw ? raw->SkipToEnd() : 0;
    }
    GOElement* GetElement() override { return nullptr; }

private:
    GSharedObject<GOImageResource> mResource;
    GOColorSpec mStencilColor;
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
