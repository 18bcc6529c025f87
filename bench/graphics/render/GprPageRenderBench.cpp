// Whole pages rendered at 150 dpi, every object selected, beside MuPDF (fz_new_pixmap_from_page,
// in process) and poppler's C++ page renderer, in one run: the feature pages of the rendering
// tests (caps, joins, dashes, clips, forms, groups, soft masks, blend modes, tiling patterns,
// fill and stroke alpha) in RGB and CMYK (poppler renders RGB only). The peak memory of each
// page is measured in a child process per renderer (its peak resident set above that of a child
// that renders nothing), and an A0 page read band by band at 300 and 600 dpi shows that the band
// budget keeps the peak flat whatever the resolution.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "graphics/render/GprModule.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "model/GOColorSpec.h"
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

#include <benchmark/benchmark.h>
extern "C" {
#include <mupdf/fitz.h>
}
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SelectAllVisitor : public GOVDefault {
public:
    SelectAllVisitor() { mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7)); }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }
    void VisitContentObject(GOContentObject* object) override {
        if (!object->IsSelected())
            object->PushSelection(true);
    }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

void NoSpotSpaces(GOPage*, GOForm*, GTable<GSharedObject<GOColorSpaceResource>>&) {}

GPathName NativePath(const std::string& path) {
    GPathName name;
    name.SetNativePath(GString::FromStdString(path, GUtf8EncodingGet()));
    return name;
}

// The model, the colour settings with the program's default profiles, the rendering module and
// the fixture files.
class PageWorld {
public:
    PageWorld() {
        char folder[] = "/tmp/qzv-page-bench-XXXXXX";
        mFolder = mkdtemp(folder);
        const std::string command = std::string("/usr/bin/python3 " QZV_SOURCE_DIR
                                                "/tests/graphics/render/make_render_fixtures.py ") +
                                    mFolder + " --a0";
        if (std::system(command.c_str()) != 0)
            std::abort();
        setenv("QZV_FOLDER_23", QZV_SOURCE_DIR "/Resources/ICC", 1);
        GOLibraryStartup();
        GprStartup();
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
        GprSetSpaceGatherer(&NoSpotSpaces);
        mMuPDF = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
        fz_register_document_handlers(mMuPDF);
    }
    std::string File(bool cmyk) const {
        return mFolder + (cmyk ? "/features_cmyk.pdf" : "/features_rgb.pdf");
    }
    std::string A0() const { return mFolder + "/a0.pdf"; }
    fz_context* MuPDF() const { return mMuPDF; }

private:
    std::string mFolder;
    fz_context* mMuPDF;
};

PageWorld& World() {
    static PageWorld world;
    return world;
}

// Ours: the page through its byte stream, one row per read, as visitors read it.
int64_t RenderOurs(const std::string& file, int32_t page, bool cmyk, double dpi) {
    GODocument doc(NativePath(file));
    const GSharedObject<GOPage> p = doc.GetPage(page - 1);
    SelectAllVisitor select;
    p->Process(select);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    const GOColorSpec background =
        cmyk ? GOColorSpec(factory->GetDeviceCMYKSpace(), std::make_unique<GOColorNValue>(4))
             : GOColorSpec(factory->GetDeviceRGBSpace(),
                           std::make_unique<GOColorNValue>(GTable<double>({1.0, 1.0, 1.0})));
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(p.Get(), p->GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace),
                           GprResolutionSettings(dpi), background, 1, nullptr, none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels, -1);
    GBuffer row;
    int64_t total = 0;
    for (int32_t n; (n = stream.Read(row, image.GetWidth() * stream.GetBytesPerPixel())) > 0;)
        total += n;
    return total;
}

int64_t RenderMuPDF(const std::string& file, int32_t page, bool cmyk, double dpi) {
    fz_context* ctx = World().MuPDF();
    int64_t bytes = 0;
    fz_document* doc = fz_open_document(ctx, file.c_str());
    fz_pixmap* pix = fz_new_pixmap_from_page_number(
        ctx, doc, page - 1, fz_scale(float(dpi / 72), float(dpi / 72)),
        cmyk ? fz_device_cmyk(ctx) : fz_device_rgb(ctx), 0);
    bytes = int64_t(pix->stride) * pix->h;
    fz_drop_pixmap(ctx, pix);
    fz_drop_document(ctx, doc);
    return bytes;
}

int64_t RenderPoppler(const std::string& file, int32_t page, double dpi) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(file));
    std::unique_ptr<poppler::page> p(doc->create_page(page - 1));
    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing |
                              poppler::page_renderer::text_antialiasing);
    const poppler::image image = renderer.render_page(p.get(), dpi, dpi);
    return int64_t(image.bytes_per_row()) * image.height();
}

void BM_Ours(benchmark::State& state) {
    const int32_t page = int32_t(state.range(0));
    const bool cmyk = state.range(1) != 0;
    const std::string file = World().File(cmyk);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderOurs(file, page, cmyk, 150));
}

void BM_MuPDF(benchmark::State& state) {
    const int32_t page = int32_t(state.range(0));
    const bool cmyk = state.range(1) != 0;
    const std::string file = World().File(cmyk);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderMuPDF(file, page, cmyk, 150));
}

void BM_Poppler(benchmark::State& state) {
    const int32_t page = int32_t(state.range(0));
    const std::string file = World().File(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderPoppler(file, page, 150));
}

// The peak resident set of a child running the step, in MiB.
template <class Step>
double ChildPeakMiB(Step step) {
    const pid_t child = fork();
    if (child == 0) {
        step();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_PeakMemory(benchmark::State& state) {
    const int32_t page = int32_t(state.range(0));
    const bool cmyk = state.range(1) != 0;
    const std::string file = World().File(cmyk);
    double base = 0, ours = 0, mupdf = 0, poppler = 0;
    for (auto _ : state) {
        base = ChildPeakMiB([] {});
        ours = ChildPeakMiB([&] { RenderOurs(file, page, cmyk, 150); });
        mupdf = ChildPeakMiB([&] { RenderMuPDF(file, page, cmyk, 150); });
        if (!cmyk)
            poppler = ChildPeakMiB([&] { RenderPoppler(file, page, 150); });
    }
    state.counters["ours_MiB"] = ours - base;
    state.counters["mupdf_MiB"] = mupdf - base;
    if (!cmyk)
        state.counters["poppler_MiB"] = poppler - base;
}

void BM_A0Peak(benchmark::State& state) {
    const double dpi = double(state.range(0));
    const bool cmyk = state.range(1) != 0;
    double base = 0, peak = 0;
    for (auto _ : state) {
        base = ChildPeakMiB([] {});
        peak = ChildPeakMiB([&] { RenderOurs(World().A0(), 1, cmyk, dpi); });
    }
    state.counters["ours_MiB"] = peak - base;
}

void PageArguments(benchmark::internal::Benchmark* b, bool withCMYK) {
    for (int64_t cmyk = 0; cmyk <= (withCMYK ? 1 : 0); ++cmyk)
        for (int64_t page = 1; page <= 10; ++page)
            b->Args({page, cmyk});
}

BENCHMARK(BM_Ours)->Apply([](auto* b) { PageArguments(b, true); }) -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuPDF)->Apply([](auto* b) { PageArguments(b, true); })
    -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_Poppler)
    ->Apply([](auto* b) { PageArguments(b, false); }) -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->Apply([](auto* b) {
                            PageArguments(b, true);
                        }) -> Iterations(1) -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_A0Peak)
    ->Args({300, 0})
    ->Args({600, 0})
    ->Args({300, 1})
    ->Args({600, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
