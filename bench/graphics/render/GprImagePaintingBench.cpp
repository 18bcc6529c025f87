// Image-heavy pages at 150 dpi (make_image_pages.py: a reduced photograph with two smaller
// images, twelve enlarged and turned thumbnails, one magnified image): our rendered image of
// each page (band rendering, the blender's image painting, read as RGB bytes), and apart from
// it our image rasters of every image of a page composited onto one page raster, against
// MuPDF's and poppler's renders of the same pages in process. One Google Benchmark run gives
// them all per page.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprModule.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprProcessSpace.h"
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
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "tests/model/content/ResourceImageStandIn.h"

#include <benchmark/benchmark.h>
#include <mupdf/fitz.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/SplashOutputDev.h>
#include <poppler/splash/SplashBitmap.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kDpi = 150;
constexpr int kPages = 3;

struct PlacedImage {
    int page;
    uint32_t object;
    GMatrix matrix;
};

// The page file written once per run, the model over it and the colour settings the rasters'
// conversions stand on.
class ImagePages {
public:
    ImagePages() {
        char pattern[] = "/tmp/qzv-image-pages-XXXXXX";
        mFolder = mkdtemp(pattern) ? pattern : "/tmp";
        const std::string command = std::string("/usr/bin/python3 " QZV_SOURCE_DIR
                                                "/bench/graphics/render/make_image_pages.py '") +
                                    mFolder + "'";
        if (std::system(command.c_str()) != 0)
            std::abort();
        mFile = mFolder + "/image-pages.pdf";
        std::ifstream list(mFolder + "/image-pages.txt");
        PlacedImage placed{};
        GMatrix& m = placed.matrix;
        while (list >> placed.page >> placed.object >> m.mA >> m.mB >> m.mC >> m.mD >> m.mE >> m.mF)
            mImages.push_back(placed);
        // The profiles of the source tree, as the page set takes them: the working gray profile
        // comes from there wherever the binary runs. Without it the gray images of the pages
        // fail with a missing profile and are left out, and a render times half the images.
        setenv("QZV_FOLDER_23", QZV_SOURCE_DIR "/Resources/ICC", 1);
        GOLibraryStartup();
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
        GPathName path;
        path.SetNativePath(GString::FromStdString(mFile, GUtf8EncodingGet()));
        mDoc = GADocFactory::GetDefault()->OpenDocument(path, GBuffer(), true);
    }
    ~ImagePages() {
        std::remove(mFile.c_str());
        std::remove((mFolder + "/image-pages.txt").c_str());
        rmdir(mFolder.c_str());
    }
    static ImagePages& Get() {
        static ImagePages pages;
        return pages;
    }

    std::string mFolder;
    std::string mFile;
    std::vector<PlacedImage> mImages;
    GADoc mDoc;
};

// Selects every content object: a page's blender paints the selected ones.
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

// The pages have no spot inks to gather.
void GatherNoSpaces(GOPage*, GOForm*, GTable<GSharedObject<GOColorSpaceResource>>&) {}

// The page rendered band by band and read as RGB bytes, as a visitor reads it.
void BM_OursRenderedImagePage(benchmark::State& state) {
    ImagePages& pages = ImagePages::Get();
    GprSetSpaceGatherer(&GatherNoSpaces);
    GPathName path;
    path.SetNativePath(GString::FromStdString(pages.mFile, GUtf8EncodingGet()));
    GODocument document(path);
    const GSharedObject<GOPage> page = document.GetPage(int32_t(state.range(0)));
    SelectEveryObject select;
    page->Process(select);
    const GOColorSpec white(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                            std::make_unique<GOColorNValue>(GTable<double>({1.0, 1.0, 1.0})));
    const GRectBase<double> box = page->GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
    GBuffer piece;
    for (auto _ : state) {
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(page.Get(), box, GprResolutionSettings(kDpi), white, 1, nullptr,
                               none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
        int64_t total = 0;
        while (stream.Read(piece, 1 << 20) > 0)
            total += piece.Length();
        benchmark::DoNotOptimize(total);
    }
}

const int32_t kPageWidth = int32_t(std::lround(595 * kDpi / 72));
const int32_t kPageHeight = int32_t(std::lround(842 * kDpi / 72));

// Every image of the page resampled by the strategy its scale calls for (averaging, as with
// anti-aliasing) and composited with Normal onto the white page raster.
void BM_OursImageRastersOfPage(benchmark::State& state) {
    ImagePages& pages = ImagePages::Get();
    const int page = int(state.range(0));
    const double s = kDpi / 72;
    const GMatrix device(s, 0, 0, -s, 0, 842 * s);
    const GprRaster::Bounds pageBounds(0, 0, kPageWidth, kPageHeight);
    GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    for (auto _ : state) {
        GprRaster raster(pageBounds, false,
                         GprProcessSpace(GOObjectFactory::Instance()->GetDeviceRGBSpace()), inks,
                         nullptr);
        for (const PlacedImage& placed : pages.mImages) {
            if (placed.page != page)
                continue;
            auto* resource =
                dynamic_cast<GOImageResource*>(GOObjectFactory::Instance()->GetXObjectResource(
                    pages.mDoc.GetObject(placed.object)));
            resourceimagestandin::ResourceImage image(*resource);
            const std::pair<int32_t, int32_t> size = image.GetSize();
            GMatrix toDevice = placed.matrix;
            toDevice.Concat(device);
            GRectBase<double> box(0, 0, 1, 1);
            box.Transform(toDevice);
            const GprRaster::Bounds bounds(std::max(0, int32_t(std::floor(box.mX0))),
                                           std::max(0, int32_t(std::floor(box.mY0))),
                                           std::min(kPageWidth, int32_t(std::ceil(box.mX1))),
                                           std::min(kPageHeight, int32_t(std::ceil(box.mY1))));
            GMatrix samples(1.0 / size.first, 0, 0, -1.0 / size.second, 0, 1);
            samples.Concat(toDevice);
            GprRaster drawn(bounds, samples, image, 1, nullptr, inks, &raster.GetColorContext(),
                            false);
            raster.CompositeRaster(drawn, GprPaintAttributes::ForColorSpace(image.GetColorSpace()),
                                   GprOpacityParameters(), 0, GprPaintMask());
        }
        benchmark::DoNotOptimize(raster.GetColorPlane().GetElements());
    }
}

void BM_MuPDFImagePage(benchmark::State& state) {
    ImagePages& pages = ImagePages::Get();
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_UNLIMITED);
    fz_register_document_handlers(ctx);
    fz_document* doc = fz_open_document(ctx, pages.mFile.c_str());
    const fz_matrix ctm = fz_scale(float(kDpi / 72), float(kDpi / 72));
    for (auto _ : state) {
        fz_pixmap* pixmap = fz_new_pixmap_from_page_number(ctx, doc, int(state.range(0)), ctm,
                                                           fz_device_rgb(ctx), 0);
        benchmark::DoNotOptimize(fz_pixmap_samples(ctx, pixmap));
        fz_drop_pixmap(ctx, pixmap);
        // Decoded images are not kept from one page render to the next.
        fz_empty_store(ctx);
    }
    fz_drop_document(ctx, doc);
    fz_drop_context(ctx);
}

void BM_PopplerImagePage(benchmark::State& state) {
    ImagePages& pages = ImagePages::Get();
    if (!globalParams)
        globalParams = std::make_unique<GlobalParams>();
    PDFDoc doc(std::make_unique<GooString>(pages.mFile.c_str()));
    SplashColor paper = {255, 255, 255};
    SplashOutputDev output(splashModeRGB8, 4, false, paper);
    output.startDoc(&doc);
    for (auto _ : state) {
        doc.displayPage(&output, int(state.range(0)) + 1, kDpi, kDpi, 0, false, false, false);
        benchmark::DoNotOptimize(output.getBitmap()->getDataPtr());
    }
}

} // namespace

BENCHMARK(BM_OursRenderedImagePage)->DenseRange(0, kPages - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursImageRastersOfPage)->DenseRange(0, kPages - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuPDFImagePage)->DenseRange(0, kPages - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopplerImagePage)->DenseRange(0, kPages - 1)->Unit(benchmark::kMillisecond);
