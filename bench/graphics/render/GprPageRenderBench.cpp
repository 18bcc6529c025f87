// Whole pages rendered at 150 dpi, every object selected, beside MuPDF (fz_new_pixmap_from_page,
// in process) and poppler's C++ page renderer, in one run: the feature pages of the rendering
// tests (caps, joins, dashes, clips, forms, groups, soft masks, blend modes, tiling patterns,
// fill and stroke alpha) in RGB and CMYK (poppler renders RGB only). The peak memory of each
// page is measured in a child process per renderer (its peak resident set above that of a child
// that renders nothing), and an A0 page read band by band at 300 and 600 dpi shows that the band
// budget keeps the peak flat whatever the resolution.
//
// BM_PageSet runs the whole page set, each page in RGB and, where it is drawn in CMYK, in CMYK:
// vector pages (the feature pages), image pages (make_image_pages.py and a corpus file of
// hugely reduced soft masks), shading pages (the shading-rendering fixtures and the corpus's
// shading files) and text pages of the corpus. Each page gives the median time of ours, MuPDF
// and poppler, the ratios and the peak memory of the three; BM_PageSetSummary, run after them,
// gives the geometric means of the ratios and lists the pages over 1.5 times MuPDF. The corpus
// is QZV_CORPUS_DIR, else ../shared/corpus beside the source tree; its pages are skipped when it
// is missing. Google Benchmark prints a counter of a thousand or more with a k, under a
// thousandth with an m or u: poppler_ms=6.5k is 6,500 ms, ink_ours=812u a share of 0.000812.
//
// The first render of each renderer on a page is checked to have done the page: it gave an image
// (MuPDF threw nothing, poppler loaded the page and gave an image) of the size of another
// render's, whose share of inked pixels (a channel 16 or more away from the paper) is at least
// half the share the renders agree on. A render that fails the check gets no figures (they would
// time work not done): the page's label names it and why, bad_ours, bad_mupdf or bad_poppler is
// 1, and the summary lists it and leaves its ratios out. The shares are the counters ink_ours,
// ink_mupdf and ink_poppler; messages_mupdf and messages_poppler count the errors the peer
// reported on the way (it draws on without what it could not draw). Where the inks lie, over a
// grid on the page, tells a render that draws another picture than the others (another page, or
// the page as the others do not): apart_mupdf and apart_poppler measure how far from ours, and
// differs_ours, differs_mupdf or differs_poppler is 1 for a render apart from all the others; it
// keeps its figures, and the summary lists it.
#include "core/containers/GSignalBase.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GAllocator.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/formats/GFType1Program.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCDeviceConverters.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/cmm/GZCMConverterFactory.h"
#include "graphics/colour/cmm/ZCMLittleCMSLink.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "graphics/raster/SpanGenerators.h"
#include "graphics/render/GprAlikePlane.h"
#include "graphics/render/GprConvertedImageSource.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprDirectImageRows.h"
#include "graphics/render/GprDoubleArray.h"
#include "graphics/render/GprGlyphCoverageCache.h"
#include "graphics/render/GprGlyphCoverageStore.h"
#include "graphics/render/GprImageColumnWeights.h"
#include "graphics/render/GprModule.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageByteStream.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprShadingColorCache.h"
#include "graphics/render/GprTurnedImageRows.h"
#include "graphics/shading/PatchMesh.h"
#include "graphics/shading/ShadingType1Resolver.h"
#include "graphics/shading/TriangleMeshShadingResolver.h"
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
#include "model/content/GOImageSampleDecoder.h"
#include "model/elements/GOColorSpec.h"
#include "model/native/GOFontProgramStore.h"
#include "pdf/filters/GFlateDecode.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeXRefParser.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAScratchDoc.h"
#include "pdf/objects/GAXRef.h"

#include <benchmark/benchmark.h>
extern "C" {
#include <mupdf/fitz.h>
}
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include "core/streams/GException.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

constexpr int32_t kInkDistance = 16;
constexpr int32_t kInkGrid = 16;

// What a checked render drew: the image's size, its pixels at least 16 away from the paper in a
// channel (in all and in each cell of a grid of 16 x 16 over the page), the failure that left it
// without an image (empty when none) and the messages of what the renderer could not draw (it
// draws on without it).
struct PageCheck {
    int64_t width = 0, height = 0, inked = 0;
    std::vector<int64_t> cells;
    std::string failure;
    int32_t messages = 0;
    std::string firstMessage;

    void Message(const char* text) {
        if (messages++ == 0)
            firstMessage = text;
    }
    void Start(int64_t w, int64_t h) {
        width = w;
        height = h;
        cells.assign(kInkGrid * kInkGrid, 0);
    }
    // Row y of the image: its pixels `step` bytes apart, the first `channels` bytes of each its
    // colour; `paper` is the paper's byte in every channel (255 in RGB, 0 in CMYK).
    void AddRow(const uint8_t* row, int64_t y, int32_t step, int32_t channels, int32_t paper) {
        int64_t* cellRow = cells.data() + y * kInkGrid / height * kInkGrid;
        for (int64_t x = 0; x < width; ++x, row += step)
            for (int32_t c = 0; c < channels; ++c)
                if (std::abs(int32_t(row[c]) - paper) >= kInkDistance) {
                    ++inked;
                    ++cellRow[x * kInkGrid / width];
                    break;
                }
    }
    double InkShare() const {
        return width * height > 0 ? double(inked) / double(width * height) : 0;
    }
    double CellShare(int32_t cell) const {
        const int64_t x = cell % kInkGrid, y = cell / kInkGrid;
        const int64_t w = (x + 1) * width / kInkGrid - x * width / kInkGrid;
        const int64_t h = (y + 1) * height / kInkGrid - y * height / kInkGrid;
        return w * h > 0 ? double(cells[cell]) / double(w * h) : 0;
    }
};

// How far apart two renders' inks lie: the mean over the grid's cells of the difference of
// their shares of inked pixels; 0 when they ink alike, 1 when each inks what the other leaves.
double InkApart(const PageCheck& a, const PageCheck& b) {
    if (a.cells.empty() || b.cells.empty())
        return 1;
    double sum = 0;
    for (int32_t cell = 0; cell < kInkGrid * kInkGrid; ++cell)
        sum += std::abs(a.CellShare(cell) - b.CellShare(cell));
    return sum / (kInkGrid * kInkGrid);
}

PageCheck*& CheckedRender() {
    static PageCheck* check = nullptr;
    return check;
}

// The errors MuPDF throws on the way (most of them it catches itself and draws on) and poppler's
// messages go to the render checked, if any.
void KeepMessage(void*, const char* message) {
    if (CheckedRender())
        CheckedRender()->Message(message);
}

void KeepPopplerMessage(const std::string& message, void*) {
    KeepMessage(nullptr, message.c_str());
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
        for (const char* script : {"/tests/graphics/render/make_shading_render_fixtures.py",
                                   "/bench/graphics/render/make_image_pages.py"}) {
            const std::string make =
                std::string("/usr/bin/python3 " QZV_SOURCE_DIR) + script + " " + mFolder;
            if (std::system(make.c_str()) != 0)
                std::abort();
        }
        // A blank Letter page: what a render costs before any content.
        const std::string blank = "/usr/bin/python3 -c \"import pikepdf, sys; d = pikepdf.new(); "
                                  "d.add_blank_page(page_size=(612, 792)); d.save(sys.argv[1])\" " +
                                  mFolder + "/blank.pdf";
        if (std::system(blank.c_str()) != 0)
            std::abort();
        const char* corpus = std::getenv("QZV_CORPUS_DIR");
        mCorpus = corpus && *corpus ? corpus : QZV_SOURCE_DIR "/../shared/corpus";
        setenv("QZV_FOLDER_23", QZV_SOURCE_DIR "/Resources/ICC", 1);
        GOLibraryStartup();
        GprStartup();
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
        // As the colour library's start installs it: shadings over an Indexed space are
        // de-indexed with a refinement in Lab.
        GCColorManipulation::Instance()->SetXYZProfile(GCICCProfileCache::Instance()->GetProfile(
            NativePath(QZV_SOURCE_DIR "/Resources/ICC/Ostrivo XYZ Profile.icc")));
        GprSetSpaceGatherer(&NoSpotSpaces);
        // QZV_BENCH_LARGE_PAGES=0 measures the planes from the pool, as before huge pages.
        if (const char* large = std::getenv("QZV_BENCH_LARGE_PAGES"))
            GprDoubleArray::SetLargePagesUsed(large[0] != '0');
        // QZV_BENCH_GLYPH_RUNS=0 paints cached glyphs as before their rows were kept as runs
        // of bytes: span by span, the rows painted found row by row, the glyphs of a knockout
        // text that keep their pixels from the knockout's copies, glyphs meeting told from
        // their scanlines and knocked out into sets of their own.
        if (const char* runs = std::getenv("QZV_BENCH_GLYPH_RUNS")) {
            const bool on = runs[0] != '0';
            GprSetCoverageDenseRows(on);
            GprSetCoverageRowRangeByEnds(on);
            GprObjectBlender::SetWholeKnockoutGlyphsPlaced(on);
            GprObjectBlender::SetKnockoutMeetingByRuns(on);
            GprScanlines::SetKnockOutInPlace(on);
        }
        // QZV_BENCH_VECTOR_PATHS=0 paints vector pages as before: a dashed stroke's outline
        // through a path of its own (or, =1 with QZV_BENCH_DASH_VERTICES=0, through a segment
        // buffer a subpath at a time), a dashed path copied even where its pattern is unchanged,
        // each span of a row claimed at once preparing the table of its coverage bytes' results
        // again, the spans of a row in one hole composited one by one, a fill and a stroke
        // inside the clip painted from copies of their intersections with it, the runs of pixels
        // alike looked along 16 bytes a step.
        if (const char* paths = std::getenv("QZV_BENCH_VECTOR_PATHS")) {
            const bool on = paths[0] != '0';
            GprObjectBlender::SetDashOutlinesAsSegments(on);
            GprRaster::SetSpanRowTables(on);
            GprRaster::SetSpansIntoOneHole(on);
            GprObjectBlender::SetDashOutlinesIntoVertices(on);
            GprObjectBlender::SetUnchangedDashesUncopied(on);
            GprObjectBlender::SetFillAndStrokeUncut(on);
            GprSetAlikeScansWide(on);
        }
        if (const char* vertices = std::getenv("QZV_BENCH_DASH_VERTICES"))
            GprObjectBlender::SetDashOutlinesIntoVertices(vertices[0] != '0');
        // QZV_BENCH_REPEATED_STORES=0 repeats a pixel over a run (solid spans, runs of one
        // colour or of the initial pixel) by doubling block copies, as before it was stored
        // from registers.
        if (const char* stores = std::getenv("QZV_BENCH_REPEATED_STORES"))
            GprRaster::SetRepeatedPixelStores(stores[0] != '0');
        // QZV_BENCH_SPAN_BYTES=0 reads the opaque spans' values out of the colour plane at the
        // read-out, as before their bytes were written beside the planes.
        if (const char* bytes = std::getenv("QZV_BENCH_SPAN_BYTES"))
            GprRaster::SetOpaqueSpanBytes(bytes[0] != '0');
        // QZV_BENCH_STREAMED_SPAN_BYTES=0 writes the bytes of every opaque span as it takes its
        // columns, as before the spans of colours streamed past the caches left theirs to the
        // read-out.
        if (const char* streamed = std::getenv("QZV_BENCH_STREAMED_SPAN_BYTES"))
            GprRaster::SetStreamedSpanBytesLeft(streamed[0] != '0');
        mMuPDF = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
        fz_register_document_handlers(mMuPDF);
        fz_set_error_callback(mMuPDF, &KeepMessage, nullptr);
        poppler::set_debug_error_function(&KeepPopplerMessage, nullptr);
    }
    // The fixture files are made for this run only.
    ~PageWorld() { std::filesystem::remove_all(mFolder); }
    std::string File(bool cmyk) const {
        return mFolder + (cmyk ? "/features_cmyk.pdf" : "/features_rgb.pdf");
    }
    std::string A0() const { return mFolder + "/a0.pdf"; }
    // A fixture file, or a file of the corpus ("corpus:pdfjs/x.pdf"); empty when it is missing.
    std::string Resolve(const std::string& key) const {
        const std::string prefix = "corpus:";
        const std::string path = key.compare(0, prefix.size(), prefix) == 0
                                     ? mCorpus + "/" + key.substr(prefix.size())
                                     : mFolder + "/" + key;
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? path : std::string();
    }
    fz_context* MuPDF() const { return mMuPDF; }

private:
    std::string mFolder;
    std::string mCorpus;
    fz_context* mMuPDF;
};

PageWorld& World() {
    static PageWorld world;
    return world;
}

// Ours: the page through its byte stream, one row per read, as visitors read it; the rows'
// bytes appended to `bytes` where given.
int64_t RenderOurs(const std::string& file, int32_t page, bool cmyk, double dpi,
                   PageCheck* check = nullptr, std::vector<uint8_t>* bytes = nullptr) {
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
    const int32_t pixel = stream.GetBytesPerPixel();
    if (check)
        check->Start(image.GetWidth(), image.GetHeight());
    for (int32_t n, y = 0; (n = stream.Read(row, image.GetWidth() * pixel)) > 0; ++y) {
        total += n;
        if (check && y < check->height && n == check->width * pixel)
            check->AddRow(reinterpret_cast<const uint8_t*>(row.Data()), y, pixel, pixel,
                          cmyk ? 0 : 255);
        if (bytes)
            bytes->insert(bytes->end(), reinterpret_cast<const uint8_t*>(row.Data()),
                          reinterpret_cast<const uint8_t*>(row.Data()) + n);
    }
    return total;
}

// The bytes RenderOurs reads, row after row.
std::vector<uint8_t> RenderOursBytes(const std::string& file, int32_t page, bool cmyk, double dpi) {
    std::vector<uint8_t> bytes;
    RenderOurs(file, page, cmyk, dpi, nullptr, &bytes);
    return bytes;
}

int64_t RenderMuPDF(const std::string& file, int32_t page, bool cmyk, double dpi,
                    PageCheck* check = nullptr) {
    fz_context* ctx = World().MuPDF();
    int64_t bytes = 0;
    fz_document* doc = nullptr;
    fz_pixmap* pix = nullptr;
    CheckedRender() = check;
    fz_var(doc);
    fz_var(pix);
    fz_try(ctx) {
        doc = fz_open_document(ctx, file.c_str());
        pix = fz_new_pixmap_from_page_number(ctx, doc, page - 1,
                                             fz_scale(float(dpi / 72), float(dpi / 72)),
                                             cmyk ? fz_device_cmyk(ctx) : fz_device_rgb(ctx), 0);
        bytes = int64_t(pix->stride) * pix->h;
        if (check) {
            check->Start(pix->w, pix->h);
            for (int32_t y = 0; y < pix->h; ++y)
                check->AddRow(pix->samples + int64_t(y) * pix->stride, y, pix->n,
                              pix->n - pix->alpha, cmyk ? 0 : 255);
        }
    }
    fz_always(ctx) {
        fz_drop_pixmap(ctx, pix);
        fz_drop_document(ctx, doc);
    }
    fz_catch(ctx) {
        if (check)
            check->failure = fz_caught_message(ctx);
    }
    CheckedRender() = nullptr;
    return bytes;
}

int64_t RenderPoppler(const std::string& file, int32_t page, double dpi,
                      PageCheck* check = nullptr) {
    CheckedRender() = check;
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(file));
    std::unique_ptr<poppler::page> p(doc ? doc->create_page(page - 1) : nullptr);
    if (!p) {
        if (check)
            check->failure = doc ? "no such page" : "document not loaded";
        CheckedRender() = nullptr;
        return 0;
    }
    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing |
                              poppler::page_renderer::text_antialiasing);
    const poppler::image image = renderer.render_page(p.get(), dpi, dpi);
    if (check) {
        if (!image.is_valid() || image.format() != poppler::image::format_argb32) {
            check->failure = "no image";
        } else {
            check->Start(image.width(), image.height());
            // Blue, green and red of each pixel (argb32 in the machine's order), alpha after.
            for (int32_t y = 0; y < image.height(); ++y)
                check->AddRow(reinterpret_cast<const uint8_t*>(image.const_data()) +
                                  int64_t(y) * image.bytes_per_row(),
                              y, 4, 3, 255);
        }
    }
    CheckedRender() = nullptr;
    return int64_t(image.bytes_per_row()) * image.height();
}

void BM_Ours(benchmark::State& state) {
    const int32_t page = int32_t(state.range(0));
    const bool cmyk = state.range(1) != 0;
    const std::string file = World().File(cmyk);
    for (auto _ : state) {
        state.PauseTiming();
        GOFontProgramStore::Shared().Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RenderOurs(file, page, cmyk, 150));
    }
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

// The peak resident set of a child running the step, in MiB. The planes and the pool blocks
// the renders before kept are given back first: the child starts from none, as a process's
// first render does, and its peak is all its own rather than partly reused from its parent.
template <class Step>
double ChildPeakMiB(Step step) {
    GprRaster::ReleaseKeptPlanes();
    GAllocator::Get().ReleaseFree(-1);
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

// The page set: kind, file (a fixture or "corpus:" and a path in the corpus), page, CMYK.
struct SetPage {
    const char* kind;
    const char* file;
    int32_t page;
    bool cmyk;
};

std::vector<SetPage> MakePageSet() {
    std::vector<SetPage> pages;
    for (const bool cmyk : {false, true}) {
        for (int32_t page = 1; page <= 10; ++page)
            pages.push_back(
                {"vector", cmyk ? "features_cmyk.pdf" : "features_rgb.pdf", page, cmyk});
        for (int32_t page = 1; page <= 3; ++page)
            pages.push_back({"image", "image-pages.pdf", page, cmyk});
        // Soft masks of 34,862 x 4,332 samples reduced onto a few thousand pixels each.
        pages.push_back({"image", "corpus:pdfjs/issue16263.pdf", 1, cmyk});
        for (const char* name : {"axialCMYK.pdf", "radialCMYK.pdf"})
            pages.push_back({"shading", name, 1, cmyk});
        for (const char* name :
             {"corpus:pdfjs/issue7847_radial.pdf", "corpus:pdfjs/coons-allflags-withfunction.pdf",
              "corpus:pdfjs/tensor-allflags-withfunction.pdf", "corpus:pdfjs/gradientfill.pdf"})
            pages.push_back({"shading", name, 1, cmyk});
        for (int32_t page = 1; page <= 2; ++page)
            pages.push_back(
                {"shading", "corpus:pdfjs/function_based_shading_cmyk.pdf", page, cmyk});
        for (const char* name :
             {"corpus:pdfjs/tracemonkey.pdf", "corpus:pdfjs/ShowText-ShadingPattern.pdf",
              "corpus:pdfjs/Type3WordSpacing.pdf", "corpus:pdfjs/simpletype3font.pdf"})
            pages.push_back({"text", name, 1, cmyk});
    }
    // The RGB shading fixtures.
    for (const char* name :
         {"axialNoExtend.pdf", "axialExtend.pdf", "radial.pdf", "functionBased.pdf",
          "triangles.pdf", "coons.pdf", "indexedAxial.pdf", "indexedRadial.pdf",
          "patternBackground.pdf", "shBackground.pdf", "patternBBox.pdf"})
        pages.push_back({"shading", name, 1, false});
    for (const bool cmyk : {false, true})
        pages.push_back({"blank", "blank.pdf", 1, cmyk});
    return pages;
}

const std::vector<SetPage>& PageSet() {
    static const std::vector<SetPage> pages = MakePageSet();
    return pages;
}

enum Renderer { kOurs, kMuPDF, kPoppler, kRenderers };

const char* const kRendererNames[kRenderers] = {"ours", "mupdf", "poppler"};

struct SetResult {
    std::string name;
    bool measured = false;
    bool failed = false;
    double ours = 0, mupdf = 0, poppler = 0; // median milliseconds, 0 when not measured
    PageCheck checks[kRenderers];
    std::string shortfalls[kRenderers]; // why a render did not do the page; empty when it did
    bool differs[kRenderers] = {};      // it inked another picture than the others
};

std::vector<SetResult>& SetResults() {
    static std::vector<SetResult> results(PageSet().size());
    return results;
}

// The median time of the render in milliseconds: one run when it takes half a second or more,
// else runs after a first one until half a second has passed (at most 15). Prepare runs before
// each run, untimed. The first run fills the check (its pixels are counted after the render,
// before the image is let go: within a run of half a second or more it is of no weight, and the
// faster first runs are not timed).
template <class Render, class Prepare>
double MedianMilliseconds(Render render, Prepare prepare, PageCheck* check) {
    using Clock = std::chrono::steady_clock;
    auto once = [&](PageCheck* checked) {
        prepare();
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(render(checked));
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    const double first = once(check);
    if (first >= 500)
        return first;
    std::vector<double> times;
    double total = 0;
    while (times.size() < 15 && (times.size() < 3 || total < 500)) {
        times.push_back(once(nullptr));
        total += times.back();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <class Render>
double MedianMilliseconds(Render render, PageCheck* check) {
    return MedianMilliseconds(
        render, [] {}, check);
}

// Why a render did not do the page, or empty when it did: it failed, its image is not the size of
// any other render's (two pixels apart at most, as the renderers round the page's corners
// differently), or it inked under half the median share of pixels of three renders, or under a
// tenth of the other's share of two (where the two disagree, neither can be told right unless
// one left the page all but blank), when that share is not a blank page's. A render that inks
// more than the others is not judged: where the renderers disagree on what a page shows, the
// fewer inked pixels may be the right ones.
std::string Shortfall(const PageCheck& check, const PageCheck* all, int32_t count) {
    if (!check.failure.empty())
        return "failed: " + check.failure;
    std::vector<double> shares;
    bool sized = false;
    const PageCheck* other = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        if (!all[i].failure.empty())
            continue;
        shares.push_back(all[i].InkShare());
        if (&all[i] == &check)
            continue;
        other = &all[i];
        sized = sized || (std::abs(all[i].width - check.width) <= 2 &&
                          std::abs(all[i].height - check.height) <= 2);
    }
    if (other && !sized)
        return "image of " + std::to_string(check.width) + " x " + std::to_string(check.height) +
               " pixels against " + std::to_string(other->width) + " x " +
               std::to_string(other->height);
    std::sort(shares.begin(), shares.end());
    const bool three = shares.size() >= 3;
    const double agreed = three ? shares[shares.size() / 2] : shares.back();
    if (agreed >= 0.001 && check.InkShare() < agreed * (three ? 0.5 : 0.1)) {
        char line[128];
        std::snprintf(line, sizeof line, "inked %.2f%% of the pixels against %.2f%%",
                      100 * check.InkShare(), 100 * agreed);
        return line;
    }
    return std::string();
}

// Of the renders that did the page, those that ink another picture than the others (InkApart
// over 0.1, where two renders of a page lie 0.03 apart at most): of three, the one apart from
// both others; of two apart, both, as neither can be told right. They keep their figures: they
// did draw the page, if not as the others did.
void FindDiffering(const PageCheck* all, const std::string* shortfalls, int32_t count,
                   bool* differs) {
    constexpr double kApart = 0.1;
    for (int32_t r = 0; r < count; ++r) {
        differs[r] = false;
        if (!shortfalls[r].empty())
            continue;
        int32_t others = 0, apart = 0;
        for (int32_t o = 0; o < count; ++o) {
            if (o == r || !shortfalls[o].empty())
                continue;
            ++others;
            apart += InkApart(all[r], all[o]) > kApart ? 1 : 0;
        }
        differs[r] = others > 0 && apart == others;
    }
}

std::string PageName(const SetPage& page) {
    std::string file = page.file;
    const size_t slash = file.find_last_of("/:");
    if (slash != std::string::npos)
        file = file.substr(slash + 1);
    return std::string(page.kind) + "/" + file + "/p" + std::to_string(page.page) +
           (page.cmyk ? "/cmyk" : "/rgb");
}

void BM_PageSet(benchmark::State& state) {
    const size_t index = size_t(state.range(0));
    const SetPage& page = PageSet()[index];
    SetResult& result = SetResults()[index];
    result.name = PageName(page);
    state.SetLabel(result.name);
    const std::string file = World().Resolve(page.file);
    if (file.empty()) {
        state.SkipWithError("file missing (corpus not found?)");
        return;
    }
    for (auto _ : state) {
        try {
            // Each render opens its document anew, as the peers' do: the font programs kept
            // from the document of the render before are let go untimed, so that every render
            // parses its fonts as the peers do.
            result.ours = MedianMilliseconds(
                [&](PageCheck* check) {
                    return RenderOurs(file, page.page, page.cmyk, 150, check);
                },
                [] { GOFontProgramStore::Shared().Clear(); }, &result.checks[kOurs]);
        } catch (const GException& e) {
            result.failed = true;
            state.SkipWithError(("ours failed: " + std::to_string(e.GetErrorId())).c_str());
            return;
        }
        result.mupdf = MedianMilliseconds(
            [&](PageCheck* check) { return RenderMuPDF(file, page.page, page.cmyk, 150, check); },
            &result.checks[kMuPDF]);
        if (!page.cmyk)
            result.poppler = MedianMilliseconds(
                [&](PageCheck* check) { return RenderPoppler(file, page.page, 150, check); },
                &result.checks[kPoppler]);
        state.SetIterationTime(result.ours / 1000);
    }
    result.measured = true;
    const int32_t renderers = page.cmyk ? kPoppler : kRenderers;
    std::string label = result.name;
    for (int32_t r = 0; r < renderers; ++r)
        result.shortfalls[r] = Shortfall(result.checks[r], result.checks, renderers);
    FindDiffering(result.checks, result.shortfalls, renderers, result.differs);
    for (int32_t r = 0; r < renderers; ++r) {
        state.counters[std::string("ink_") + kRendererNames[r]] = result.checks[r].InkShare();
        if (r != kOurs)
            state.counters[std::string("apart_") + kRendererNames[r]] =
                InkApart(result.checks[kOurs], result.checks[r]);
        if (result.checks[r].messages > 0)
            state.counters[std::string("messages_") + kRendererNames[r]] =
                result.checks[r].messages;
        if (!result.shortfalls[r].empty()) {
            state.counters[std::string("bad_") + kRendererNames[r]] = 1;
            label += std::string(" (") + kRendererNames[r] + " " + result.shortfalls[r] + ")";
        } else if (result.differs[r]) {
            state.counters[std::string("differs_") + kRendererNames[r]] = 1;
            label += std::string(" (") + kRendererNames[r] + " inks another picture)";
        }
    }
    state.SetLabel(label);
    // A render that did not do the page gets no figures; ours none against it.
    const bool oursDone = result.shortfalls[kOurs].empty();
    const bool mupdfDone = oursDone && result.shortfalls[kMuPDF].empty();
    const bool popplerDone = oursDone && !page.cmyk && result.shortfalls[kPoppler].empty();
    const double base = ChildPeakMiB([] {});
    if (oursDone) {
        state.counters["ours_ms"] = result.ours;
        state.counters["ours_MiB"] =
            ChildPeakMiB([&] { RenderOurs(file, page.page, page.cmyk, 150); }) - base;
    }
    if (mupdfDone) {
        state.counters["mupdf_ms"] = result.mupdf;
        state.counters["x_mupdf"] = result.ours / result.mupdf;
        state.counters["mupdf_MiB"] =
            ChildPeakMiB([&] { RenderMuPDF(file, page.page, page.cmyk, 150); }) - base;
    }
    if (popplerDone) {
        state.counters["poppler_ms"] = result.poppler;
        state.counters["x_poppler"] = result.ours / result.poppler;
        state.counters["poppler_MiB"] =
            ChildPeakMiB([&] { RenderPoppler(file, page.page, 150); }) - base;
    }
}

// What the object factory and the scratch document hold: the resources cached and the highest
// object number given out in the scratch document (each new indirect object takes the next);
// and the colour engine's links made so far.
struct KeptCounts {
    int64_t resources = 0, scratchObjects = 0, links = 0;

    static KeptCounts Now() {
        KeptCounts counts;
        counts.resources = GOObjectFactory::Instance()->GetResourceCount();
        counts.links = GZCMConverterFactory::GetWorldsMade();
        const GADoc scratch = GetSharedScratchDoc();
        if (auto* native =
                scratch.IsValid() ? dynamic_cast<GADocNativeImp*>(scratch.GetDocImp()) : nullptr)
            if (GAXRef* xref = native->GetXRef())
                counts.scratchObjects = xref->GetMaxObjectNumber();
        return counts;
    }
};

// The minor page faults the process has taken so far: those of a render are pages it touched
// that were not mapped yet (fresh zeroed pages of blocks the heap mapped for it).
int64_t MinorFaultsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return int64_t(usage.ru_minflt);
}

// Ours alone on one page of the set, rendered over and over as BM_PageSet renders it (the font
// programs let go untimed before each render): a loop to profile a page by, without the peers.
// resources_kept and scratch_kept count what the renders after the first left in the object
// factory's cache and in the scratch document: 0 unless something grows with every render.
// links_made counts the colour engine's links the renders after the first made: 0 while the
// links of the page's profiles are kept from one render to the next (a profile of one render
// alone counts the first render's links as its own).
void BM_SetPageOurs(benchmark::State& state) {
    const SetPage& page = PageSet()[size_t(state.range(0))];
    state.SetLabel(PageName(page));
    const std::string file = World().Resolve(page.file);
    if (file.empty()) {
        state.SkipWithError("file missing (corpus not found?)");
        return;
    }
    KeptCounts afterFirst;
    bool first = true;
    // The faults of the renders after the first, per render: the first maps what the process
    // keeps.
    int64_t faults = 0, faultsAfterFirst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GOFontProgramStore::Shared().Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RenderOurs(file, page.page, page.cmyk, 150));
        if (first) {
            afterFirst = KeptCounts::Now();
            faultsAfterFirst = MinorFaultsSoFar();
            first = false;
        }
    }
    faults = MinorFaultsSoFar() - faultsAfterFirst;
    const KeptCounts end = KeptCounts::Now();
    state.counters["resources_kept"] = double(end.resources - afterFirst.resources);
    state.counters["scratch_kept"] = double(end.scratchObjects - afterFirst.scratchObjects);
    // Every run has the counter, so that the aggregates of repetitions take it too.
    state.counters["faults"] =
        double(faults) / double(std::max<int64_t>(1, state.iterations() - 1));
    state.counters["links_made"] = double(end.links - afterFirst.links);
}

// The fill of function-based shadings' cells from their tables by its latest paths (on) or the
// paths before them (off).
void SetDomainFillPaths(bool on) {
    GprShadingColorCache::SetHalvedCellRowTerms(on);
    GprShadingColorCache::SetNotedStretchesSearched(on);
}

// Ours on one page of the set (range(0)), rendered over and over as BM_SetPageOurs renders it,
// the way range(1) names set by `setWay` and labelled labels[range(1)]: the ways in one process,
// beside each other on a busy machine. The way `usual` is set again after.
void RenderSetPageWays(benchmark::State& state, const std::function<void(int64_t)>& setWay,
                       const std::vector<const char*>& labels, int64_t usual) {
    const SetPage& page = PageSet()[size_t(state.range(0))];
    state.SetLabel(PageName(page) + labels.at(size_t(state.range(1))));
    const std::string file = World().Resolve(page.file);
    if (file.empty()) {
        state.SkipWithError("file missing (corpus not found?)");
        return;
    }
    setWay(state.range(1));
    // The faults per render of the renders after the first, as BM_SetPageOurs counts them.
    int64_t faultsAfterFirst = -1;
    for (auto _ : state) {
        state.PauseTiming();
        GOFontProgramStore::Shared().Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RenderOurs(file, page.page, page.cmyk, 150));
        if (faultsAfterFirst < 0)
            faultsAfterFirst = MinorFaultsSoFar();
    }
    state.counters["faults"] =
        double(faultsAfterFirst < 0 ? 0 : MinorFaultsSoFar() - faultsAfterFirst) /
        double(std::max<int64_t>(1, state.iterations() - 1));
    setWay(usual);
}

// Ours on one page of the set (range(0)), rendered over and over as BM_SetPageOurs renders it,
// with the paths `setPaths` switches on (range(1) 1, labelled `onLabel`) or off (0, `offLabel`):
// the two in one process, beside each other on a busy machine. The paths are on again after.
void RenderSetPageBothWays(benchmark::State& state, void (*setPaths)(bool), const char* onLabel,
                           const char* offLabel) {
    RenderSetPageWays(
        state, [setPaths](int64_t way) { setPaths(way != 0); }, {offLabel, onLabel}, 1);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the cells of
// function-based shadings filled by the latest paths (range(1) 1) or the paths before (0): the
// two in one process, beside each other on a busy machine.
void BM_SetPageOursDomainFill(benchmark::State& state) {
    RenderSetPageBothWays(state, SetDomainFillPaths, " latest", " before");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the tables of
// function-based shadings held in pool storage left as it comes (range(1) 1) or in zeroed
// vectors (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursDomainPool(benchmark::State& state) {
    RenderSetPageBothWays(state, GprShadingColorCache::SetDomainTablesInPool, " pool", " vectors");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the pieces of
// rows of sampled function-based shadings along which the second input stays put resolved in one
// pass (range(1) 1) or each on its own (0): the two in one process, beside each other on a busy
// machine.
void BM_SetPageOursRowPieces(benchmark::State& state) {
    RenderSetPageBothWays(state, GraphicsTools::ShadingType1Resolver::SetRowPiecesJoined, " joined",
                          " each");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the rows of
// sampled function-based shadings along which the second input stays put resolved four cells at
// a time (range(1) 1) or two (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursFourCells(benchmark::State& state) {
    RenderSetPageBothWays(state, GraphicsTools::ShadingType1Resolver::SetFourCells, " four cells",
                          " two cells");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the spans of
// mesh shadings' rows shaded by code of the VEX encoding (range(1) 1) or of the base registers
// (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursMeshSpans(benchmark::State& state) {
    RenderSetPageBothWays(state, GraphicsTools::TriangleMeshShadingResolver::SetRowSpansVex,
                          " VEX spans", " base spans");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the cells
// before mesh triangles' crossings of a row found for two planes at once (range(1) 1) or plane by
// plane (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursCrossingsOfTwo(benchmark::State& state) {
    RenderSetPageBothWays(state, GraphicsTools::TriangleMeshShadingResolver::SetCrossingCellsOfTwo,
                          " two at once", " one by one");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the one to
// three pixels after a blended run's last quad read by masked loads (range(1) 1) or copied into
// arrays of zeros (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursMaskedBlendTails(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetMaskedBlendTails, " masked tails", " copied tails");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the spans of
// coverages' rows written into their room member by member (range(1) 1) or made aside and copied
// in (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursCoverageSpansInPlace(benchmark::State& state) {
    RenderSetPageBothWays(state, GprSetCoverageSpansWrittenInPlace, " in place", " copied in");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the low ends
// of the blends into bytes four values a register left to the packing (range(1) 1) or taken to
// 0 first (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursBlendLowEndByPacking(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetBlendLowEndByPacking, " packed", " taken to 0");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the colours
// of opaque image runs left out of the band's plane, their spans keeping their bytes alone
// (range(1) 1), or written into the plane as well (0): the two in one process, beside each other
// on a busy machine.
void BM_SetPageOursSpanColorsLeft(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetSpanColorsLeft, " colours left", " in the plane");
}

// One page of the set (range(0)) read by ours with the paths `setPaths` switches off and then on:
// fails unless the bytes are the same. The paths are on again after.
void RenderSetPageSameBothWays(benchmark::State& state, void (*setPaths)(bool)) {
    const SetPage& page = PageSet()[size_t(state.range(0))];
    state.SetLabel(PageName(page));
    const std::string file = World().Resolve(page.file);
    if (file.empty()) {
        state.SkipWithError("file missing (corpus not found?)");
        return;
    }
    for (auto _ : state) {
        setPaths(false);
        const std::vector<uint8_t> before = RenderOursBytes(file, page.page, page.cmyk, 150);
        setPaths(true);
        const std::vector<uint8_t> after = RenderOursBytes(file, page.page, page.cmyk, 150);
        if (before != after || before.empty())
            state.SkipWithError("the bytes differ");
    }
    setPaths(true);
}

// One page of the set (range(0)) read by ours with the colours of opaque image runs left out of
// the band's plane and with them in it: fails unless the bytes are the same.
void BM_SetPageSpanColorsLeftSame(benchmark::State& state) {
    RenderSetPageSameBothWays(state, GprRaster::SetSpanColorsLeft);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the opaque
// runs of image rows of values composited onto a band's blank pixels (the resampled rows of
// images placed upright) left out of its plane, their spans keeping their bytes alone (range(1) 1),
// or copied into the plane (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursCompositedColorsLeft(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetCompositedSpanColorsLeft, " colours left",
                          " copied in");
}

// One page of the set (range(0)) read by ours with the opaque runs of image rows of values
// composited onto a band's blank pixels left out of its plane and copied into it: fails unless the
// bytes are the same.
void BM_SetPageCompositedColorsLeftSame(benchmark::State& state) {
    RenderSetPageSameBothWays(state, GprRaster::SetCompositedSpanColorsLeft);
}

// The small pages' latest paths (on) or the paths before them (off): mesh planes' crossings two
// at once, blends' last pixels by masked loads, coverages' spans written in place.
void SetSmallPagePaths(bool on) {
    GraphicsTools::TriangleMeshShadingResolver::SetCrossingCellsOfTwo(on);
    GprRaster::SetMaskedBlendTails(on);
    GprSetCoverageSpansWrittenInPlace(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, with the
// small pages' latest paths (range(1) 1) or those before them (0).
void BM_SetPageOursSmallPagePaths(benchmark::State& state) {
    RenderSetPageBothWays(state, SetSmallPagePaths, " latest", " before");
}

// The set-up of mesh shadings' triangles and spans by its latest paths (on) or the paths before
// them (off): planes written in place keeping their edges, keys compared as tuples or ordered
// by a radix sort of their rows, short spans two cells a step.
void SetMeshSetUpPaths(bool on) {
    GraphicsTools::TriangleMeshShadingResolver::SetPlaneEdgesKept(on);
    GraphicsTools::TriangleMeshShadingResolver::SetKeysAsTuples(on);
    GraphicsTools::TriangleMeshShadingResolver::SetKeysByRadix(on);
    GraphicsTools::TriangleMeshShadingResolver::SetShortSpansByPairs(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the two cells
// of a step of a short mesh span in one register of eight lanes (range(1) 1) or in two of four
// (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursMeshPairs(benchmark::State& state) {
    RenderSetPageBothWays(state,
                          GraphicsTools::TriangleMeshShadingResolver::SetShortPairsInOneRegister,
                          " pairs in one register", " pairs in two");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, with the
// mesh set-up's latest paths (range(1) 1) or those before them (0).
void BM_SetPageOursMeshSetUp(benchmark::State& state) {
    RenderSetPageBothWays(state, SetMeshSetUpPaths, " latest set-up", " set-up before");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the scan
// converter's spans and bands written into their arrays in place (range(1) 1) or pushed as values
// made aside (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursRowsInPlace(benchmark::State& state) {
    RenderSetPageBothWays(state, GraphicsTools::Private::SetRowsAppendedInPlace, " in place",
                          " made aside");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the pieces of
// shadings' spans written into their list in place (range(1) 1) or pushed as values made aside
// (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursPiecesInPlace(benchmark::State& state) {
    RenderSetPageBothWays(state, GprObjectBlender::SetShadingPiecesWrittenInPlace, " in place",
                          " made aside");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the mesh
// sweep's triangles written into its list in place (range(1) 1) or made aside (0): the two in one
// process, beside each other on a busy machine.
void BM_SetPageOursSweepInPlace(benchmark::State& state) {
    RenderSetPageBothWays(state, GraphicsTools::TriangleMeshShadingResolver::SetSweepWritesInPlace,
                          " in place", " made aside");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the
// subtraction of coverage rows passing over the pixels under full covers at once (range(1) 1) or
// weighing them one by one (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursSubtractPassingFull(benchmark::State& state) {
    RenderSetPageBothWays(state, GprScanlineAA::SetSubtractPassingFullCovers, " passing full",
                          " pixel by pixel");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the shapes
// and opacities of opaque columns claimed or copied without a span stored four ones a register
// (range(1) 1) or filled plane by plane (0): the two in one process, beside each other on a busy
// machine.
void BM_SetPageOursClaimedOnes(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetClaimedOnesFourLanes, " four a register",
                          " plane by plane");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the rows of
// stamped tiling cells brought from alike rows of the cell sharing their pixels (range(1) 1) or
// each source row counted as itself (0): the two in one process, beside each other on a busy
// machine.
void BM_SetPageOursMovedRows(benchmark::State& state) {
    RenderSetPageBothWays(state, GprSetMovedRowsAlikeBySource, " alike rows shared",
                          " rows as themselves");
}

// The image pages' conversions and resampling by their latest paths (on) or the paths before
// them (off).
void SetImagePagePaths(bool on) {
    GOImageSampleDecoder::SetComputedByteSamples(on);
    GprTurnedImageRows::SetFourLaneQuotients(on);
    GprDirectImageRows::SetFourLaneQuotients(on);
    ZCMLittleCMSLink::SetWideFourDoubles(on);
    GprTurnedImageRows::SetRowByRowStamps(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, by the
// latest image paths (range(1) 1) or the paths before (0): the two in one process, beside each
// other on a busy machine.
void BM_SetPageOursImagePaths(benchmark::State& state) {
    RenderSetPageBothWays(state, SetImagePagePaths, " latest", " before");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the turned
// images' footprints stamped device row by device row (range(1) 1) or sample by sample into the
// device rows held open (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursTurnedRows(benchmark::State& state) {
    RenderSetPageBothWays(state, GprTurnedImageRows::SetRowByRowStamps, " row by row",
                          " rows held open");
}

// The turned images' placing and stamping row by row by their latest paths (on) or the paths
// before them (off).
void SetTurnedRowByRowPaths(bool on) {
    GprTurnedImageRows::SetFourLaneEntries(on);
    GprTurnedImageRows::SetShuffledItems(on);
    GprTurnedImageRows::SetRunsToTheirEnd(on);
    GprTurnedImageRows::SetTwelveQuotients(on);
    GprTurnedImageRows::SetFourLaneReaches(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the turned
// images placed and stamped row by row by their latest paths (range(1) 1) or the paths before
// (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursTurnedRowByRowPaths(benchmark::State& state) {
    RenderSetPageBothWays(state, SetTurnedRowByRowPaths, " latest", " before");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the turned
// images' samples placed row by row with their footprint entries found four a register
// (range(1) 1) or one at a time (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursFourLaneEntries(benchmark::State& state) {
    RenderSetPageBothWays(state, GprTurnedImageRows::SetFourLaneEntries, " four a register",
                          " one at a time");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the runs of
// the turned images' footprint rows stamped row by row made from each row shuffled in a vector
// register (range(1) 1) or field by field (0): the two in one process, beside each other on a
// busy machine.
void BM_SetPageOursShuffledItems(benchmark::State& state) {
    RenderSetPageBothWays(state, GprTurnedImageRows::SetShuffledItems, " shuffled",
                          " field by field");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the runs of
// the turned images' footprint rows stamped row by row walked to their end (range(1) 1) or
// counted (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursRunsToTheirEnd(benchmark::State& state) {
    RenderSetPageBothWays(state, GprTurnedImageRows::SetRunsToTheirEnd, " to their end",
                          " counted");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the sums of
// the turned images' RGB rows divided four pixels in three vector divisions (range(1) 1) or a
// pixel a division (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursTwelveQuotients(benchmark::State& state) {
    RenderSetPageBothWays(state, GprTurnedImageRows::SetTwelveQuotients, " twelve a three",
                          " a pixel a division");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the rows the
// turned images' samples reach found four a register (range(1) 1) or one at a time (0): the two
// in one process, beside each other on a busy machine.
void BM_SetPageOursFourLaneReaches(benchmark::State& state) {
    RenderSetPageBothWays(state, GprTurnedImageRows::SetFourLaneReaches, " four a register",
                          " one at a time");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the runs of
// the turned images' footprint rows added in blocks of four pixels (range(1) 1) or pixel by pixel
// to their end (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursRunsInBlocks(benchmark::State& state) {
    RenderSetPageBothWays(state, GprTurnedImageRows::SetRunsInBlocks, " in blocks", " to the end");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the pixels of
// the turned images' blocks past their runs adding the products of the zeros after the runs
// (range(1) 1) or products masked off (0): the two in one process, beside each other on a busy
// machine.
void BM_SetPageOursUnmaskedBlocks(benchmark::State& state) {
    RenderSetPageBothWays(state, GprTurnedImageRows::SetUnmaskedBlocks, " unmasked", " masked");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the runs of
// the turned images' footprint rows stamped row by row held a 64-bit word each (range(1) 1) or
// four 32-bit words (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursNarrowRuns(benchmark::State& state) {
    RenderSetPageBothWays(state, GprTurnedImageRows::SetNarrowRuns, " narrow", " four words");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the turned
// images' sums of four colours added in blocks of four pixels and divided in one vector division
// (range(1) 1) or pixel by pixel and two at a time (0): the two in one process, beside each other
// on a busy machine.
void BM_SetPageOursFourColourBlocks(benchmark::State& state) {
    RenderSetPageBothWays(state, GprTurnedImageRows::SetFourColourBlocks, " four colour blocks",
                          " pixel by pixel");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the image
// rows whose composite is a copy of their colours converted straight into the raster's colour
// plane (range(1) 1) or into a row copied from (0): the two in one process, beside each other on
// a busy machine.
void BM_SetPageOursRowsIntoPlane(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetConvertedRowsIntoPlane, " into the plane",
                          " copied");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the opaque
// runs of rows without coverage bytes found eight pixels a step (range(1) 1) or four (0): the
// two in one process, beside each other on a busy machine.
void BM_SetPageOursOpaqueRunEightLanes(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetOpaqueRunEightLanes, " eight a step",
                          " four a step");
}

// The image rows' shared shapes attenuated in place and opaque runs found eight pixels a step
// (on), or their shapes copied and runs found four a step (off).
void SetImageRowWays(bool on) {
    GprDirectImageRows::SetSharedShapesInPlace(on);
    GprRaster::SetOpaqueRunEightLanes(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the image
// rows' latest ways (range(1) 1) or those before (0): the two in one process, beside each other
// on a busy machine.
void BM_SetPageOursImageRowWays(benchmark::State& state) {
    RenderSetPageBothWays(state, SetImageRowWays, " latest", " before");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the shapes
// of the rows an upright image's device rows share kept in their pixels alone and attenuated
// there (range(1) 1) or kept in a copy too that each attenuated row copies (0): the two in one
// process, beside each other on a busy machine.
void BM_SetPageOursSharedShapesInPlace(benchmark::State& state) {
    RenderSetPageBothWays(state, GprDirectImageRows::SetSharedShapesInPlace, " in place",
                          " copied");
}

// The image pages' reads of zlib data, checks of their sample decoders and rows shared by
// their latest paths (on) or the paths before them (off).
void SetImageReadAndShareWays(bool on) {
    GFlateDecode::SetReadAhead(on);
    GOImageSampleDecoder::SetOneLanePerComponentChecked(on);
    GprRaster::SetSharersFoundNearFirst(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, by the
// latest ways of reading zlib data, checking sample decoders and unsharing rows (range(1) 1) or
// the ways before (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursReadAndShareWays(benchmark::State& state) {
    RenderSetPageBothWays(state, SetImageReadAndShareWays, " latest", " before");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the sample
// decoders' registers checked with one lane per component (range(1) 1) or all twelve (0): the
// two in one process, beside each other on a busy machine.
void BM_SetPageOursLaneChecks(benchmark::State& state) {
    RenderSetPageBothWays(state, GOImageSampleDecoder::SetOneLanePerComponentChecked,
                          " a lane per component", " every lane");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the small
// reads of zlib data (an image's rows) served from bytes inflated ahead (range(1) 1) or each
// inflated on its own (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursFlateReadAhead(benchmark::State& state) {
    RenderSetPageBothWays(state, GFlateDecode::SetReadAhead, " inflated ahead", " read by read");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the byte
// samples whose values all lie in their ranges worked out without clamps (range(1) 1) or
// clamped (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursUnclampedBytes(benchmark::State& state) {
    RenderSetPageBothWays(state, GOImageSampleDecoder::SetUnclampedInRange, " unclamped",
                          " clamped");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the columns
// of reduced upright image rows reaching their consecutive samples by a step along the row
// (range(1) 1) or through their kept indices (0): the two in one process, beside each other on
// a busy machine.
void BM_SetPageOursConsecutiveTaps(benchmark::State& state) {
    RenderSetPageBothWays(state, GprImageColumnWeights::SetConsecutiveTaps, " stepped",
                          " through indices");
}

// The upright images' byte samples and reduced rows' consecutive samples by their latest ways
// (on) or the ways before them (off).
void SetUprightImageWays(bool on) {
    GOImageSampleDecoder::SetUnclampedInRange(on);
    GprImageColumnWeights::SetConsecutiveTaps(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the upright
// images' latest ways (range(1) 1) or those before (0): the two in one process, beside each
// other on a busy machine.
void BM_SetPageOursUprightImageWays(benchmark::State& state) {
    RenderSetPageBothWays(state, SetUprightImageWays, " latest", " before");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the runs of
// columns of magnified upright image rows of three values stored over a block of columns at once
// (range(1) 1) or column by column (0): the two in one process, beside each other on a busy
// machine.
void BM_SetPageOursBlockRuns(benchmark::State& state) {
    RenderSetPageBothWays(state, GprImageColumnWeights::SetBlockRunsOfThree, " in blocks",
                          " column by column");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the samples
// of images magnified in both directions converted into the page's colour model before they are
// resampled (range(1) 1) or the resampled colours converted (0): the two in one process, beside
// each other on a busy machine.
void BM_SetPageOursConvertedSamples(benchmark::State& state) {
    RenderSetPageBothWays(state, GprObjectBlender::SetConvertedMagnifiedSamples,
                          " samples converted", " resampled converted");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the sums of
// direct image rows' pixels of four colours divided in one vector division (range(1) 1) or two
// at a time (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursFourChannelQuotients(benchmark::State& state) {
    RenderSetPageBothWays(state, GprDirectImageRows::SetFourChannelQuotients, " one division",
                          " two divisions");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the
// converted samples of magnified images written straight into the table of the piece read
// (range(1) 1) or copied into it, emptied and cleared first (0): the two in one process, beside
// each other on a busy machine.
void BM_SetPageOursConvertedIntoPiece(benchmark::State& state) {
    RenderSetPageBothWays(state, GprConvertedImageSource::SetConvertedIntoPiece, " into the piece",
                          " copied");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the rows
// sharing a row written again found walking out from it (range(1) 1) or looking through every
// row from the first (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursSharersNearFirst(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetSharersFoundNearFirst, " walked out",
                          " from the first");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the image
// colours evaluated into four channels taken four doubles a register (range(1) 1) or two at a
// time (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursFourDoubles(benchmark::State& state) {
    RenderSetPageBothWays(state, ZCMLittleCMSLink::SetWideFourDoubles, " four a register",
                          " two at a time");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the image
// colours evaluated into four channels a span's first colours of runs one after another before
// any becomes doubles (range(1) 1) or each becoming doubles as it is evaluated (0): the two in
// one process, beside each other on a busy machine.
void BM_SetPageOursBatchedEvaluations(benchmark::State& state) {
    RenderSetPageBothWays(state, ZCMLittleCMSLink::SetBatchedEvaluations, " batched",
                          " one by one");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the
// tetrahedra of the first colours of a batch's runs found eight colours a register (range(1) 1)
// or colour by colour (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursBatchKeysEightLanes(benchmark::State& state) {
    RenderSetPageBothWays(state, ZCMLittleCMSLink::SetBatchKeysEightLanes, " eight a register",
                          " colour by colour");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the batched
// colours of a call going a batch a span, each span's first run going on from the span before
// (range(1) 1), or in spans of 256 colours whose batches evaluate their first colours afresh (0):
// the two in one process, beside each other on a busy machine.
void BM_SetPageOursRunsCarriedAcrossSpans(benchmark::State& state) {
    RenderSetPageBothWays(state, ZCMLittleCMSLink::SetRunsCarriedAcrossSpans, " carried",
                          " afresh");
}

// The batched evaluations of image colours by their latest paths (on) or the paths before them
// (off).
void SetBatchPaths(bool on) {
    ZCMLittleCMSLink::SetBatchKeysEightLanes(on);
    ZCMLittleCMSLink::SetRunsCarriedAcrossSpans(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the image
// colours evaluated in batches by the latest paths (range(1) 1) or the paths before (0): the two
// in one process, beside each other on a busy machine.
void BM_SetPageOursBatchPaths(benchmark::State& state) {
    RenderSetPageBothWays(state, SetBatchPaths, " latest", " before");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the runs of
// the image colours evaluated in batches found four colours a register (range(1) 1) or colour by
// colour (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursRunsFoundFourLanes(benchmark::State& state) {
    RenderSetPageBothWays(state, ZCMLittleCMSLink::SetRunsFoundFourLanes, " four a register",
                          " colour by colour");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the words of
// the runs of the image colours evaluated in batches made doubles once a run (range(1) 1) or
// once a colour (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursRunDoublesOnce(benchmark::State& state) {
    RenderSetPageBothWays(state, ZCMLittleCMSLink::SetRunDoublesOnce, " once a run",
                          " once a colour");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the image
// colours evaluated in batches through a single table by the table's interpolation itself
// (range(1) 1) or through the pipeline (0): the two in one process, beside each other on a busy
// machine.
void BM_SetPageOursTableInterpolation(benchmark::State& state) {
    RenderSetPageBothWays(state, ZCMLittleCMSLink::SetTableInterpolationCalled,
                          " table's interpolation", " through the pipeline");
}

// The values below 0 of the passes of image colours into words and of the page's values into
// bytes left to the packing (on) or taken to 0 first (off).
void SetLowEndsByPacking(bool on) {
    ZCMLittleCMSLink::SetWordLowEndByPacking(on);
    GprRenderedImageByteStream::SetLowEndByPacking(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the low ends
// of the passes into words and bytes left to the packing (range(1) 1) or taken to 0 first (0):
// the two in one process, beside each other on a busy machine.
void BM_SetPageOursLowEndsByPacking(benchmark::State& state) {
    RenderSetPageBothWays(state, SetLowEndsByPacking, " packed", " taken to 0");
}

// The runs of the image colours evaluated in batches by their latest paths (on) or the paths
// before them (off).
void SetBatchRunPaths(bool on) {
    ZCMLittleCMSLink::SetRunsFoundFourLanes(on);
    ZCMLittleCMSLink::SetRunDoublesOnce(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the runs of
// the image colours evaluated in batches by the latest paths (range(1) 1) or the paths before
// (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursBatchRunPaths(benchmark::State& state) {
    RenderSetPageBothWays(state, SetBatchRunPaths, " latest", " before");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the CMYK of
// grays written four grays a step (range(1) 1) or gray by gray (0): the two in one process,
// beside each other on a busy machine.
void BM_SetPageOursGrayCMYKFourLanes(benchmark::State& state) {
    RenderSetPageBothWays(state, GCGrayToCMYK::SetFourLaneValues, " four a step", " gray by gray");
}

// The CMYK image pages' conversions by their latest paths (on) or the paths before them (off):
// the runs of batched colours and the CMYK of grays.
void SetCmykImagePaths(bool on) {
    SetBatchRunPaths(on);
    GCGrayToCMYK::SetFourLaneValues(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the CMYK
// image pages' conversions by the latest paths (range(1) 1) or the paths before (0): the two in
// one process, beside each other on a busy machine.
void BM_SetPageOursCmykImagePaths(benchmark::State& state) {
    RenderSetPageBothWays(state, SetCmykImagePaths, " latest", " before");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the image
// colours of one channel taking their doubles straight from the link's table of words (range(1)
// 1) or their words looked up and made doubles in a pass of their own (0): the two in one
// process, beside each other on a busy machine.
void BM_SetPageOursWordsIntoDoubles(benchmark::State& state) {
    RenderSetPageBothWays(state, ZCMLittleCMSLink::SetOneChannelWordsIntoDoubles,
                          " words into doubles", " words then doubles");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, a row that
// shared another row's values and takes them back keeping that row's opaque spans as its own
// (range(1) 1) or storing them and copying the planes (0): the two in one process, beside each
// other on a busy machine.
void BM_SetPageOursUnsharedSpansKept(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetUnsharedSpansKept, " spans kept", " spans stored");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the entries
// of the file's cross-reference table laid out as the format writes them read in one step each
// (range(1) 1) or through their tokens (0): the two in one process, beside each other on a busy
// machine.
void BM_SetPageOursLaidOutEntries(benchmark::State& state) {
    RenderSetPageBothWays(state, GANativeXRefParser::SetLaidOutEntriesRead, " laid out",
                          " by tokens");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the Type 1
// programs opened with their RunInt entries read alone (range(1) 1) or among all their facts
// (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursRunIntAlone(benchmark::State& state) {
    RenderSetPageBothWays(state, GFSetType1RunIntReadAlone, " RunInt alone", " all facts");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the groups of
// a joined row's spans and their bytes made in one pass (range(1) 1) or found first and their
// bytes zeroed then written (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursRowGroupsInOnePass(benchmark::State& state) {
    RenderSetPageBothWays(state, GprSetCoverageRowGroupsInOnePass, " one pass", " groups first");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the pixels of
// runs of other lengths than one pixel added four lengths at a time (range(1) 1) or length by
// length (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursRunLengthSums(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetRunLengthSums, " four a step", " one by one");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the channels
// of converting cells of function-based shadings put in their places by stores of three or four
// values a cell (range(1) 1) or copied cell by cell (0): the two in one process, beside each
// other on a busy machine.
void BM_SetPageOursFixedWidthPlaces(benchmark::State& state) {
    RenderSetPageBothWays(state, GprShadingColorCache::SetFixedWidthPlaces, " fixed width",
                          " copied");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the block
// copy of opaque runs onto the initial pixel taking the runs' total from its caller (range(1) 1)
// or adding the lengths again (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursRunTotalsPassedOn(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetRunTotalsPassedOn, " total passed on",
                          " added again");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, a row in the
// other half of a row of table cells keeping the terms noted for the cells of whole table cells
// (range(1) 1) or noting them all again (0): the two in one process, beside each other on a busy
// machine.
void BM_SetPageOursWholeCellTermsKept(benchmark::State& state) {
    RenderSetPageBothWays(state, GprShadingColorCache::SetWholeCellTermsKept, " kept",
                          " noted again");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the pieces of
// a row of a sampled function-based shading keeping the corner terms of the table interval last
// met from piece to piece (range(1) 1) or each finding its own (0): the two in one process,
// beside each other on a busy machine.
void BM_SetPageOursPieceTermsKept(benchmark::State& state) {
    RenderSetPageBothWays(state, GraphicsTools::ShadingType1Resolver::SetPieceTermsKept, " kept",
                          " own");
}

// The render fuzz corpus's page of 3,100 Coons patches whose grids come near the points a mesh
// may be tessellated into, painted by sh and as a pattern fill, rendered as the fuzz target
// renders it (64 x 64 pixels, into RGB and CMYK), the meshes of a band built within the points
// of one mesh at the grid cap (range(0) 1: the pattern fill's is refused) or each within its own
// alone (0): the two in one process, beside each other on a busy machine.
void BM_MeshPointsOfABand(benchmark::State& state) {
    World();
    const std::string file =
        QZV_SOURCE_DIR "/fuzz/corpus/RenderPage/mesh-patches-near-grid-cap.pdf";
    const bool bounded = state.range(0) != 0;
    GprRenderLimits::SetMeshPointLimit(bounded ? int64_t(GraphicsTools::PatchMesh::kMaxGridPoints)
                                               : std::numeric_limits<int64_t>::max());
    state.SetLabel(bounded ? " band's mesh points" : " each mesh's own");
    for (auto _ : state) {
        for (const bool cmyk : {false, true})
            benchmark::DoNotOptimize(RenderOurs(file, 1, cmyk, 72.0));
    }
    GprRenderLimits::SetMeshPointLimit(GprRenderLimits::kMeshPointLimit);
}

// The bytes of opaque spans left to the read-out (range(1) 0), written as the spans take their
// columns (1), or written so but for spans whose values were streamed past the caches, which
// leave theirs to the read-out (2, the default).
void SetSpanBytesWay(int64_t way) {
    GprRaster::SetOpaqueSpanBytes(way != 0);
    GprRaster::SetStreamedSpanBytesLeft(way == 2);
}

// Ours on one page of the set (range(0)), rendered over and over as BM_SetPageOurs renders it,
// its opaque spans' bytes the way range(1) says (SetSpanBytesWay): the three in one process,
// beside each other on a busy machine.
void BM_SetPageOursSpanBytes(benchmark::State& state) {
    RenderSetPageWays(state, SetSpanBytesWay,
                      {" bytes at read-out", " bytes at paint", " streamed bytes left"}, 2);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the rows of
// paper read out by writing the paper's bytes straight into the row (range(1) 1) or by the steps
// of any other read (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursStraightPaper(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRenderedImageColorStream::SetStraightPaperReads, " straight",
                          " by the usual steps");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the texts
// painted from the glyph cache with their lists of glyphs sized once (range(1) 1) or grown glyph
// by glyph beside coverages only the other path fills (0): the two in one process, beside each
// other on a busy machine.
void BM_SetPageOursGlyphListsSizedOnce(benchmark::State& state) {
    RenderSetPageBothWays(state, GprObjectBlender::SetGlyphListsSizedOnce, " sized once",
                          " grown glyph by glyph");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the slots of
// the document's receivers found by looking through their signals' tables (range(1) 1) or
// through maps kept beside them (0): the two in one process, beside each other on a busy
// machine.
void BM_SetPageOursScannedSignals(benchmark::State& state) {
    RenderSetPageBothWays(state, GSignalBase::SetSmallTablesScanned, " tables scanned",
                          " slots mapped");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, a fill and a
// stroke inside the clip painted from their coverages as they are (range(1) 1) or from copies
// of their intersections with the clip (0): the two in one process, beside each other on a busy
// machine.
void BM_SetPageOursFillAndStrokeUncut(benchmark::State& state) {
    RenderSetPageBothWays(state, GprObjectBlender::SetFillAndStrokeUncut, " uncut", " copied");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the runs of
// pixels alike looked along wide registers (range(1) 1) or 16 bytes a step (0): the two in one
// process, beside each other on a busy machine.
void BM_SetPageOursAlikeScansWide(benchmark::State& state) {
    RenderSetPageBothWays(state, GprSetAlikeScansWide, " wide", " 16 bytes a step");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the rows of
// coverage onto unwritten pixels whose colours are copies made two pixels a step (range(1) 1) or
// a pixel a step (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursPixelPairs(benchmark::State& state) {
    RenderSetPageBothWays(state, GprRaster::SetCoverageOntoInitialPairs, " two a step",
                          " one a step");
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, the spans
// under glyphs' runs of bytes put in their rows by one loop over a glyph's runs (range(1) 1) or
// run by run (0): the two in one process, beside each other on a busy machine.
void BM_SetPageOursDenseRowsPut(benchmark::State& state) {
    RenderSetPageBothWays(state, GprSetCoverageDenseRowsPutDirectly, " put directly",
                          " run by run");
}

// The small vector pages' latest paths (on): the document's receivers found by looking through
// their signals' tables, a fill and a stroke inside the clip painted from their coverages as
// they are, the runs of pixels alike looked along wide registers; or the paths before them
// (off).
void SetSmallVectorPagePaths(bool on) {
    GSignalBase::SetSmallTablesScanned(on);
    GprObjectBlender::SetFillAndStrokeUncut(on);
    GprSetAlikeScansWide(on);
}

// Ours on one page of the set, rendered over and over as BM_SetPageOurs renders it, by the small
// vector pages' latest paths (range(1) 1) or the paths before them (0): the two in one process,
// beside each other on a busy machine.
void BM_SetPageOursSmallVectorPaths(benchmark::State& state) {
    RenderSetPageBothWays(state, SetSmallVectorPagePaths, " latest", " before");
}

// The work a band does for objects it does not show kept to the bands that show them (on) or
// done again in every band (off, the path before).
void SetBandKeeping(bool on) {
    GprGlyphCoverageCache::SetReachesKept(on);
    GprRenderedImage::SetFootprintsAcrossBands(on);
}

// Ours on one page of the set in bands of at most range(1) colour values each, the work of the
// bands kept (range(2) 1) or done again in each band (0); the glyph store emptied untimed
// before each render, so that every render finds its glyphs as a first render does.
void BM_SetPageOursInBands(benchmark::State& state) {
    const SetPage& page = PageSet()[size_t(state.range(0))];
    state.SetLabel(PageName(page) + (state.range(2) ? " kept" : " again"));
    const std::string file = World().Resolve(page.file);
    if (file.empty()) {
        state.SkipWithError("file missing (corpus not found?)");
        return;
    }
    GprRenderedImage::SetBandValueBudget(state.range(1));
    SetBandKeeping(state.range(2) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        GOFontProgramStore::Shared().Clear();
        GprGlyphCoverageStore::Shared().Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RenderOurs(file, page.page, page.cmyk, 150));
    }
    GprRenderedImage::SetBandValueBudget(0);
    SetBandKeeping(true);
}

// The A0 page at range(0) dpi in RGB in the bands of the default budget, their work kept
// (range(1) 1) or done again in each band (0).
void BM_A0Bands(benchmark::State& state) {
    SetBandKeeping(state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        GOFontProgramStore::Shared().Clear();
        GprGlyphCoverageStore::Shared().Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RenderOurs(World().A0(), 1, false, double(state.range(0))));
    }
    SetBandKeeping(true);
}

// Geometric means of the ratios over the pages measured (all, RGB, CMYK), the pages over 1.5
// times MuPDF and the renders that did not do their page (left out of the means), printed and as
// counters.
void BM_PageSetSummary(benchmark::State& state) {
    double logMuPDF[3] = {0, 0, 0}, logPoppler = 0;
    int32_t countMuPDF[3] = {0, 0, 0}, countPoppler = 0, over = 0, failed = 0, notDone = 0,
            differing = 0;
    std::string slow, undone, apart;
    for (auto _ : state) {
    }
    const std::vector<SetPage>& pages = PageSet();
    for (size_t i = 0; i < pages.size(); ++i) {
        const SetResult& r = SetResults()[i];
        failed += r.failed ? 1 : 0;
        for (int32_t k = 0; k < kRenderers; ++k) {
            if (r.shortfalls[k].empty() && r.differs[k]) {
                ++differing;
                char line[256];
                std::snprintf(line, sizeof line, "  %s: %s (inked %.2f%% of the pixels)\n",
                              r.name.c_str(), kRendererNames[k], 100 * r.checks[k].InkShare());
                apart += line;
            }
            if (r.shortfalls[k].empty())
                continue;
            ++notDone;
            undone += "  " + r.name + ": " + kRendererNames[k] + " " + r.shortfalls[k];
            if (r.checks[k].messages > 0)
                undone += " (" + std::to_string(r.checks[k].messages) +
                          " messages, the first: " + r.checks[k].firstMessage + ")";
            undone += "\n";
        }
        if (!r.measured || !(r.mupdf > 0) || !r.shortfalls[kOurs].empty() ||
            !r.shortfalls[kMuPDF].empty())
            continue;
        const double x = r.ours / r.mupdf;
        for (const int32_t group : {0, pages[i].cmyk ? 2 : 1}) {
            logMuPDF[group] += std::log(x);
            ++countMuPDF[group];
        }
        if (r.poppler > 0 && r.shortfalls[kPoppler].empty()) {
            logPoppler += std::log(r.ours / r.poppler);
            ++countPoppler;
        }
        if (x > 1.5) {
            ++over;
            char line[256];
            std::snprintf(line, sizeof line, "  %s: %.2f x MuPDF (%.1f ms against %.1f ms)\n",
                          r.name.c_str(), x, r.ours, r.mupdf);
            slow += line;
        }
    }
    auto mean = [](double sum, int32_t n) { return n > 0 ? std::exp(sum / n) : 0.0; };
    state.counters["pages"] = countMuPDF[0];
    state.counters["geomean_x_mupdf"] = mean(logMuPDF[0], countMuPDF[0]);
    state.counters["geomean_x_mupdf_rgb"] = mean(logMuPDF[1], countMuPDF[1]);
    state.counters["geomean_x_mupdf_cmyk"] = mean(logMuPDF[2], countMuPDF[2]);
    state.counters["geomean_x_poppler"] = mean(logPoppler, countPoppler);
    state.counters["over_1.5x_mupdf"] = over;
    state.counters["failed"] = failed;
    state.counters["not_done"] = notDone;
    state.counters["differing"] = differing;
    std::fprintf(stderr, "Pages over 1.5 times MuPDF (%d of %d):\n%s", over, countMuPDF[0],
                 slow.empty() ? "  none\n" : slow.c_str());
    std::fprintf(stderr, "Renders that did not do their page (%d):\n%s", notDone,
                 undone.empty() ? "  none\n" : undone.c_str());
    std::fprintf(stderr, "Renders that ink another picture than the others (%d):\n%s", differing,
                 apart.empty() ? "  none\n" : apart.c_str());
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
BENCHMARK(BM_PageSet)
    ->DenseRange(0, int64_t(PageSet().size()) - 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageSetSummary)->Iterations(1);
BENCHMARK(BM_SetPageOurs)
    ->DenseRange(0, int64_t(PageSet().size()) - 1)
    ->Unit(benchmark::kMillisecond);
// function_based_shading_cmyk p1 and p2, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursDomainFill)
    ->ArgsProduct({{20, 21, 46, 47}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// function_based_shading_cmyk p1 and p2, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursDomainPool)
    ->ArgsProduct({{20, 21, 46, 47}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The shading pages nearest the line, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursRowPieces)
    ->ArgsProduct({{19, 20, 21, 45, 46, 47, 55, 58, 59}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// function_based_shading_cmyk p1 and p2, RGB and CMYK, and the functionBased fixture, both ways.
BENCHMARK(BM_SetPageOursFourCells)
    ->ArgsProduct({{20, 21, 46, 47, 55}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// triangles and coons (RGB), both ways.
BENCHMARK(BM_SetPageOursMeshSpans)->ArgsProduct({{56, 57}, {0, 1}})->Unit(benchmark::kMillisecond);
// triangles, coons and the corpus's Coons and tensor pages, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursMeshPairs)
    ->ArgsProduct({{56, 57, 17, 18, 43, 44}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// triangles, coons and the corpus's Coons and tensor pages, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursCrossingsOfTwo)
    ->ArgsProduct({{56, 57, 17, 18, 43, 44}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// features p3 and p1, triangles and coons (RGB), features p3 (CMYK), both ways.
BENCHMARK(BM_SetPageOursMaskedBlendTails)
    ->ArgsProduct({{2, 0, 56, 57, 28}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// features p3, p1 and p9 (RGB) and features p3 (CMYK), both ways.
BENCHMARK(BM_SetPageOursCoverageSpansInPlace)
    ->ArgsProduct({{2, 0, 8, 28}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// features p3 and p9 (CMYK, RGB), triangles, coons, function_based_shading_cmyk p1 (RGB) and
// the blank page (RGB, CMYK), both ways.
BENCHMARK(BM_SetPageOursBlendLowEndByPacking)
    ->ArgsProduct({{28, 34, 2, 8, 56, 57, 20, 63, 64}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1-p3 (RGB, CMYK) and features p1 (RGB, CMYK), both ways.
BENCHMARK(BM_SetPageOursSpanColorsLeft)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38, 0, 26}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// Every page of the set, the bytes both ways.
BENCHMARK(BM_SetPageSpanColorsLeftSame)
    ->DenseRange(0, 64)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// image-pages p1-p3 (RGB, CMYK), both ways.
BENCHMARK(BM_SetPageOursCompositedColorsLeft)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// Every page of the set, the bytes both ways.
BENCHMARK(BM_SetPageCompositedColorsLeftSame)
    ->DenseRange(0, 64)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// features p3 (RGB, CMYK), triangles, coons and the blank page (RGB, CMYK), both ways.
BENCHMARK(BM_SetPageOursSmallPagePaths)
    ->ArgsProduct({{2, 28, 56, 57, 63, 64}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// triangles, coons and the corpus's Coons and tensor pages (RGB), both ways.
BENCHMARK(BM_SetPageOursMeshSetUp)
    ->ArgsProduct({{56, 57, 17, 18}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// triangles, coons, patternBackground and function_based_shading_cmyk p1 (RGB), both ways.
BENCHMARK(BM_SetPageOursRowsInPlace)
    ->ArgsProduct({{56, 57, 60, 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// triangles, coons, patternBackground and function_based_shading_cmyk p1 (RGB), both ways.
BENCHMARK(BM_SetPageOursPiecesInPlace)
    ->ArgsProduct({{56, 57, 60, 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// triangles, coons and the corpus's Coons and tensor pages (RGB), both ways.
BENCHMARK(BM_SetPageOursSweepInPlace)
    ->ArgsProduct({{56, 57, 17, 18}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// patternBackground, patternBBox, triangles and function_based_shading_cmyk p1 (RGB), both ways.
BENCHMARK(BM_SetPageOursSubtractPassingFull)
    ->ArgsProduct({{60, 62, 56, 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// triangles, coons, patternBackground, patternBBox, axialCMYK (claims) and features p9 (copies of
// tiling cells) in RGB, both ways.
BENCHMARK(BM_SetPageOursClaimedOnes)
    ->ArgsProduct({{56, 57, 60, 62, 14, 8}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// features p9 (tiling), RGB and CMYK, both ways, interleaved.
BENCHMARK(BM_SetPageOursMovedRows)->ArgsProduct({{8, 34}, {0, 1}})->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursImagePaths)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1, p2 and p3 in CMYK, both ways.
BENCHMARK(BM_SetPageOursFourDoubles)
    ->ArgsProduct({{36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1, p2 and p3 in CMYK, both ways.
BENCHMARK(BM_SetPageOursBatchedEvaluations)
    ->ArgsProduct({{36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursBatchKeysEightLanes)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursRunsCarriedAcrossSpans)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursBatchPaths)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursWordsIntoDoubles)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPageOursUnsharedSpansKept)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPageOursRunsFoundFourLanes)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPageOursRunDoublesOnce)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPageOursTableInterpolation)
    ->ArgsProduct({{36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPageOursLowEndsByPacking)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPageOursBatchRunPaths)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPageOursGrayCMYKFourLanes)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPageOursCmykImagePaths)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The blank page (RGB, CMYK) and features p1, p3 and p9 (RGB), both ways.
BENCHMARK(BM_SetPageOursLaidOutEntries)
    ->ArgsProduct({{63, 64, 0, 2, 8}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The text pages, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursRunIntAlone)
    ->ArgsProduct({{22, 48, 23, 49, 24, 50, 25, 51}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The text pages, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursRowGroupsInOnePass)
    ->ArgsProduct({{22, 48, 23, 49, 24, 50, 25, 51}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// indexedAxial, indexedRadial, ShowText-ShadingPattern RGB and CMYK and
// function_based_shading_cmyk p1 and p2 RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursRunLengthSums)
    ->ArgsProduct({{58, 59, 23, 49, 20, 21, 46, 47}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// function_based_shading_cmyk p1 and p2 RGB and CMYK, functionBased, both ways.
BENCHMARK(BM_SetPageOursFixedWidthPlaces)
    ->ArgsProduct({{20, 21, 46, 47, 55}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// indexedAxial, indexedRadial, function_based_shading_cmyk p1 and p2 RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursRunTotalsPassedOn)
    ->ArgsProduct({{58, 59, 20, 21, 46, 47}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// function_based_shading_cmyk p1 and p2 RGB and CMYK, functionBased, both ways.
BENCHMARK(BM_SetPageOursWholeCellTermsKept)
    ->ArgsProduct({{20, 21, 46, 47, 55}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// function_based_shading_cmyk p1 and p2 RGB and CMYK, functionBased, both ways.
BENCHMARK(BM_SetPageOursPieceTermsKept)
    ->ArgsProduct({{20, 21, 46, 47, 55}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p2, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursTurnedRows)->ArgsProduct({{11, 37}, {0, 1}})->Unit(benchmark::kMillisecond);
// image-pages p2, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursTurnedRowByRowPaths)
    ->ArgsProduct({{11, 37}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p2, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursFourLaneEntries)
    ->ArgsProduct({{11, 37}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p2, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursShuffledItems)
    ->ArgsProduct({{11, 37}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p2, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursRunsToTheirEnd)
    ->ArgsProduct({{11, 37}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p2, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursTwelveQuotients)
    ->ArgsProduct({{11, 37}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p2, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursFourLaneReaches)
    ->ArgsProduct({{11, 37}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursRunsInBlocks)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursUnmaskedBlocks)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursNarrowRuns)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursRowsIntoPlane)
    ->ArgsProduct({{10, 36}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursOpaqueRunEightLanes)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursImageRowWays)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursSharedShapesInPlace)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursSharersNearFirst)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursFlateReadAhead)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p2, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursLaneChecks)->ArgsProduct({{11, 37}, {0, 1}})->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursReadAndShareWays)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// function_based_shading_cmyk p1 and p2 and image-pages p1 and p2 (RGB), image-pages p1 (CMYK),
// the three ways.
BENCHMARK(BM_SetPageOursSpanBytes)
    ->ArgsProduct({{21, 20, 10, 11, 36}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
// blank RGB and CMYK, features_rgb p1, p3 and p9, triangles, coons, patternBackground and
// patternBBox (RGB), both ways.
BENCHMARK(BM_SetPageOursStraightPaper)
    ->ArgsProduct({{63, 64, 0, 2, 8, 56, 57, 60, 62}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The text pages, RGB and CMYK, both ways.
BENCHMARK(BM_SetPageOursGlyphListsSizedOnce)
    ->ArgsProduct({{22, 23, 24, 25, 48, 49, 50, 51}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// features_rgb p3 and p9, their CMYK pages, triangles, coons, patternBackground and
// patternBBox (RGB), both ways.
BENCHMARK(BM_SetPageOursScannedSignals)
    ->ArgsProduct({{2, 28, 8, 34, 56, 57, 60, 62}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// features_rgb p3 and p10 and their CMYK pages, both ways.
BENCHMARK(BM_SetPageOursFillAndStrokeUncut)
    ->ArgsProduct({{2, 28, 9, 35}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// features_rgb p3, p9 and p10 and their CMYK pages, both ways.
BENCHMARK(BM_SetPageOursAlikeScansWide)
    ->ArgsProduct({{2, 28, 8, 34, 9, 35}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The text pages, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursPixelPairs)
    ->ArgsProduct({{22, 23, 24, 25, 48, 49, 50, 51}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The text pages, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursDenseRowsPut)
    ->ArgsProduct({{22, 23, 24, 25, 48, 49, 50, 51}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// features_rgb p3, p9 and p10 and their CMYK pages, triangles, coons, patternBackground and
// patternBBox (RGB), both ways.
BENCHMARK(BM_SetPageOursSmallVectorPaths)
    ->ArgsProduct({{2, 28, 8, 34, 9, 35, 56, 57, 60, 62}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursUnclampedBytes)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursConsecutiveTaps)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursUprightImageWays)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursBlockRuns)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3, RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursConvertedSamples)
    ->ArgsProduct({{10, 11, 12, 36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p2 and p3 in CMYK, the two ways.
BENCHMARK(BM_SetPageOursFourChannelQuotients)
    ->ArgsProduct({{37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p2 in RGB and CMYK, the two ways.
BENCHMARK(BM_SetPageOursFourColourBlocks)
    ->ArgsProduct({{11, 37}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// image-pages p1 to p3 in CMYK, the two ways.
BENCHMARK(BM_SetPageOursConvertedIntoPiece)
    ->ArgsProduct({{36, 37, 38}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// Both ways, interleaved.
BENCHMARK(BM_MeshPointsOfABand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// tracemonkey in 10 bands, image-pages p2 in 40 (RGB at 150 dpi).
BENCHMARK(BM_SetPageOursInBands)
    ->Args({22, 631125, 0})
    ->Args({22, 631125, 1})
    ->Args({11, 163680, 0})
    ->Args({11, 163680, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_A0Bands)->Args({300, 0})->Args({300, 1})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_A0Peak)
    ->Args({300, 0})
    ->Args({600, 0})
    ->Args({300, 1})
    ->Args({600, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
