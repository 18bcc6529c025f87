// Opens a document from the input bytes and resamples every image XObject onto a raster of
// 64 x 64 device pixels: fitted to the raster, magnified 40 times, reduced 20 times and turned,
// averaging and keeping the dominant sample, with its colour-key mask, its /Mask image applied
// as an explicit mask and its /SMask with Matte as a soft mask, as the painting of an image
// does; then renders the first page, every object selected, into 64 x 64 pixels, so that the
// blender's image painting (clip, outline, stencils, masks, compositing) meets the images and
// inline images of its content. Hostile sizes, depths, decode arrays, colour spaces, masks and data
// may only end in the object layer's, the model's or the rasteriser's exceptions: never a crash, a
// read out of range, a hang or unbounded memory.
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
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprModule.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageResource.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAStream.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

constexpr uint32_t kMaxObjects = 32;
constexpr int32_t kSide = 64;

GOObjectFactory& Factory() {
    return *GOObjectFactory::Instance();
}

// Selects every content object, inside forms too: a page's blender paints the selected ones.
class SelectEveryObject : public GOVDefault {
public:
    SelectEveryObject() { mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7)); }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }
    void VisitContentObject(GOContentObject* object) override {
        if (!object->IsSelected())
            object->PushSelection(true);
        GOVDefault::VisitContentObject(object);
    }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

// Renders without spot channels: the visitor library's gatherer belongs to a later layer.
void GatherNoSpaces(GOPage*, GOForm*, GTable<GSharedObject<GOColorSpaceResource>>&) {}

void RenderFirstPage(const GADoc& file) {
    GODocument document(file, false);
    if (document.GetPageCount() < 1)
        return;
    const GSharedObject<GOPage> page = document.GetPage(0);
    SelectEveryObject select;
    page->Process(select);
    GOColorSpaceResource* rgb = Factory().GetDeviceRGBSpace();
    const GOColorSpec white(rgb, std::make_unique<GOColorNValue>(GTable<double>({1.0, 1.0, 1.0})));
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(),
                           page->GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace),
                           GprResolutionSettings(kSide, kSide), white, 1, nullptr, none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    GBuffer piece;
    int64_t total = 0;
    while (stream.Read(piece, 4096) > 0)
        total += piece.Length();
    Check(total == int64_t(image.GetPixelCount()) * 3);
}

// Every opacity of a finished raster is 0 or 1 (or was a NaN weight), every shape a value.
void CheckFinished(const GprRaster& raster) {
    for (int32_t i = 0; i < raster.GetPixelCount(); ++i) {
        const double opacity = raster.GetOpacityPlane()[i];
        Check(opacity == 0 || opacity == 1 || std::isnan(opacity));
    }
}

std::unique_ptr<GprRaster> DrawResource(GOImageResource* resource, const GMatrix& m, int32_t mode,
                                        bool withKey) {
    FuzzResourceImage image(resource);
    GTable<int32_t> key;
    const bool keyed = withKey && resource->HasColorKeyMask();
    if (keyed)
        resource->GetColorKeyMask(key);
    auto raster = std::make_unique<GprRaster>(
        GprRaster::Bounds(0, 0, kSide, kSide), m, image, mode, keyed ? &key : nullptr,
        GSharedObject<GprInkChannelMap>(new GprInkChannelMap()), nullptr, false);
    CheckFinished(*raster);
    return raster;
}

void PaintImage(GOImageResource* resource, const GMatrix& m, int32_t mode) {
    std::unique_ptr<GprRaster> raster = DrawResource(resource, m, mode, true);
    try {
        if (GOImageResource* stencil = resource->GetStencilMask()) {
            std::unique_ptr<GprRaster> mask = DrawResource(stencil, m, mode, false);
            raster->ApplyExplicitMask(*mask);
        }
    } catch (const GException&) {
    }
    try {
        if (GOImageResource* soft = resource->GetSoftMask()) {
            std::unique_ptr<GprRaster> mask = DrawResource(soft, m, mode, false);
            GTable<double> matte;
            const std::unique_ptr<GOColorValue> value = soft->GetMatte();
            if (value)
                value->GetComponents(matte);
            raster->ApplyImageSoftMask(*mask, false, value ? &matte : nullptr);
        }
    } catch (const GException&) {
    }
}

void PaintEveryWay(GOImageResource* resource) {
    std::pair<int32_t, int32_t> size(0, 0);
    resource->GetSize(size);
    const double w = size.first > 0 ? size.first : 1;
    const double h = size.second > 0 ? size.second : 1;
    const double c = std::cos(0.5);
    const double s = std::sin(0.5);
    const GMatrix matrices[] = {
        GMatrix(kSide / w, 0, 0, kSide / h, 0, 0),   // fitted
        GMatrix(40, 0, 0, 40, -3.3, -7.1),           // magnified, exact footprints
        GMatrix(0.05, 0, 0, 0.05, 1.2, 0.7),         // reduced, point samples
        GMatrix(3 * c, 3 * s, -3 * s, 3 * c, 32, 0), // turned, cached footprints
    };
    for (const GMatrix& m : matrices) {
        for (const int32_t mode : {0, 1}) {
            try {
                PaintImage(resource, m, mode);
            } catch (const GException&) {
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-image-raster");
    static const bool started = GOLibraryStartup();
    Check(started);
    GprSetSpaceGatherer(&GatherNoSpaces);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        try {
            for (uint32_t number = 1; number <= kMaxObjects; ++number) {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() != GAObjectImp::kStream)
                    continue;
                try {
                    auto* resource =
                        dynamic_cast<GOImageResource*>(Factory().GetXObjectResource(object));
                    if (resource)
                        PaintEveryWay(resource);
                } catch (const GException&) {
                }
            }
        } catch (const GException&) {
        }
        try {
            RenderFirstPage(doc);
        } catch (const GException&) {
        }
        Factory().ForgetDocument(doc);
        Factory().PurgeUnusedResources();
    });
    return 0;
}
