// Page content to bitmap at 150 ppi in RGB over the first pages of corpus files (the run list
// of the fix over each page: the page rendered and its image made, uncompressed, so that the
// time is the rendering's), and rasterise selection over every object of the same pages at
// 150 ppi, against MuPDF (fz_new_pixmap_from_page_number, in process) and
// poppler's C++ page renderer rendering the same pages in RGB at 150 dpi, in one run. Pages one
// of the three cannot open are left out of all three. Items per second count pages.
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/fontsimages/GOVChangeRasteriseSelection.h"
#include "visitors/fontsimages/GOVChangeRenderPage.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <benchmark/benchmark.h>
extern "C" {
#include <mupdf/fitz.h>
}
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kRenderPageBenchPPI = 150;
constexpr size_t kRenderPageBenchFiles = 24;

fz_context* RenderPageBenchMuPDF() {
    static fz_context* context = [] {
        fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
        fz_register_document_handlers(ctx);
        return ctx;
    }();
    return context;
}

void SetBenchSetting(GOVisitorBase& fix, const char* key, GValueImp* value) {
    fix.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
}

// The fix's run list over the file's first page; false when the file does not open.
bool RunFixOnFirstPage(const std::string& file, const GOVisitorBase& fix) {
    try {
        GODocument document{documentbench::PathOf(file)};
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        GTable<GOVisitorBase*> list;
        list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        fix.ExpandInto(list);
        const GSharedObject<GOPage> page = document.GetPage(0);
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            list[i]->PrepareRun();
            list[i]->PrepareRecordConfiguration();
            document.Process(*list[i]);
            list[i]->BeginPage(page.Get());
            page->Process(*list[i]);
            list[i]->FinishPage(page.Get());
            list[i]->LeaveDocument(&document);
            list[i]->FinishRun();
        }
        for (int32_t i = 0; i < list.GetCount(); ++i)
            delete list[i];
        return true;
    } catch (const GException&) {
        return false;
    }
}

bool RenderOurs(const std::string& file) {
    GOVChangeRenderPage fix;
    SetBenchSetting(fix, "RenderPPI", new GConcreteValueImp<int32_t>(int32_t(kRenderPageBenchPPI)));
    SetBenchSetting(fix, "OutputSpace", new GConcreteValueImp<int32_t>(3));
    SetBenchSetting(fix, "CompressionType",
                    new GConcreteValueImp<GOVImageCompressionType>(kGOVImageCompressionNone));
    fix.LoadSettings();
    return RunFixOnFirstPage(file, fix);
}

// Every object of the page selected and rasterised in groups at the same resolution, the
// images uncompressed and not indexed, so that the time is the grouping's and the rendering's.
bool RasteriseOurs(const std::string& file) {
    GOVChangeRasteriseSelection fix;
    SetBenchSetting(fix, "Resolution",
                    new GConcreteValueImp<int32_t>(int32_t(kRenderPageBenchPPI)));
    SetBenchSetting(fix, "CompressionType",
                    new GConcreteValueImp<GOVImageCompressionType>(kGOVImageCompressionNone));
    SetBenchSetting(fix, "IndexImages", new GConcreteValueImp<bool>(false));
    fix.LoadSettings();
    return RunFixOnFirstPage(file, fix);
}

bool RenderMuPDF(const std::string& file) {
    fz_context* ctx = RenderPageBenchMuPDF();
    bool ok = true;
    fz_document* doc = nullptr;
    fz_var(doc);
    fz_try(ctx) {
        doc = fz_open_document(ctx, file.c_str());
        fz_pixmap* pix = fz_new_pixmap_from_page_number(
            ctx, doc, 0, fz_scale(float(kRenderPageBenchPPI / 72), float(kRenderPageBenchPPI / 72)),
            fz_device_rgb(ctx), 0);
        benchmark::DoNotOptimize(pix->samples);
        fz_drop_pixmap(ctx, pix);
    }
    fz_always(ctx) {
        fz_drop_document(ctx, doc);
    }
    fz_catch(ctx) {
        ok = false;
    }
    return ok;
}

bool RenderPoppler(const std::string& file) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(file));
    if (!doc || doc->pages() < 1)
        return false;
    std::unique_ptr<poppler::page> page(doc->create_page(0));
    if (!page)
        return false;
    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing |
                              poppler::page_renderer::text_antialiasing);
    const poppler::image image =
        renderer.render_page(page.get(), kRenderPageBenchPPI, kRenderPageBenchPPI);
    benchmark::DoNotOptimize(image.const_data());
    return image.is_valid();
}

// The first files of the corpus, in name order, that all three render.
const std::vector<std::string>& RenderPageBenchFiles() {
    static const std::vector<std::string> files = [] {
        if (!GrLibraryInit())
            std::abort();
        const std::vector<std::string> found = documentbench::Candidates();
        std::vector<std::string> usable;
        for (const std::string& file : found) {
            if (usable.size() == kRenderPageBenchFiles)
                break;
            if (RenderOurs(file) && RenderMuPDF(file) && RenderPoppler(file))
                usable.push_back(file);
        }
        return usable;
    }();
    return files;
}

template <bool (*Render)(const std::string&)>
void RenderPageBenchSet(benchmark::State& state) {
    const std::vector<std::string>& files = RenderPageBenchFiles();
    for (auto _ : state)
        for (const std::string& file : files)
            benchmark::DoNotOptimize(Render(file));
    state.SetItemsProcessed(state.iterations() * int64_t(files.size()));
    state.counters["pages"] = double(files.size());
}

void BM_RenderPageFixCorpus(benchmark::State& state) {
    RenderPageBenchSet<RenderOurs>(state);
}
void BM_RasteriseSelectionFixCorpus(benchmark::State& state) {
    RenderPageBenchSet<RasteriseOurs>(state);
}
void BM_RenderPageMuPDFCorpus(benchmark::State& state) {
    RenderPageBenchSet<RenderMuPDF>(state);
}
void BM_RenderPagePopplerCorpus(benchmark::State& state) {
    RenderPageBenchSet<RenderPoppler>(state);
}

} // namespace

BENCHMARK(BM_RenderPageFixCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasteriseSelectionFixCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPageMuPDFCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPagePopplerCorpus)->Unit(benchmark::kMillisecond);
