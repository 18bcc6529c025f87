// The bleed check over the first page of the corpus files our reader opens, each page given in
// memory a bleed box equal to its crop box and a trim box 9 points inside it, run as a run list
// runs it (everything selected, the check walked over the document and the page) with a bleed
// hook installed that reads every strip whole; against pdftoppm rendering the same strips (the
// same regions of the shown page at the same horizontal and vertical resolutions, in grey, one
// process per strip) in the same run. Counters give strips per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/bleed/GOVCheckBleed.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVComputerVisionCheckBleedSupport.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kBleedDepth = 9;
constexpr size_t kMaxBleedPages = 150;

// Reads each strip whole, as a real hook does, and finds nothing.
class StripReadingHook : public GOVComputerVisionCheckBleedSupport {
public:
    int64_t strips = 0;
    bool IsAvailable() const override { return true; }
    void CheckBleed(GInStream& preview, const GRectBase<int32_t>& pixels, const GRectBase<int32_t>&,
                    int32_t, double, double, GTable<GRectBase<int32_t>>&,
                    GTable<GRectBase<int32_t>>&) override {
        ++strips;
        GBuffer bytes;
        preview.Read(bytes, (pixels.mX1 - pixels.mX0) * (pixels.mY1 - pixels.mY0));
        benchmark::DoNotOptimize(bytes.Length());
    }
};

// One strip as pdftoppm is asked for it.
struct PeerStrip {
    std::string file;
    int32_t page = 0;
    double rx = 0, ry = 0;
    int32_t x = 0, y = 0, w = 0, h = 0;
};

struct BleedCorpus {
    // The files and their first page's boxes to set.
    std::vector<std::string> files;
    std::vector<GRectBase<double>> bleeds;
    std::vector<GRectBase<double>> trims;
    std::vector<PeerStrip> strips;
};

// The boxes a page gets: its crop box as the bleed box and that box 9 points in as the trim box;
// false for a page too small or not finite.
bool BoxesOf(GOPage& page, GRectBase<double>& bleed, GRectBase<double>& trim) {
    bleed = page.GetBox(GOPage::kCropBox, true, 0);
    if (!std::isfinite(bleed.mX0) || !std::isfinite(bleed.mY0) || !std::isfinite(bleed.mX1) ||
        !std::isfinite(bleed.mY1) || bleed.mX1 - bleed.mX0 < 72 || bleed.mY1 - bleed.mY0 < 72 ||
        bleed.mX1 - bleed.mX0 > 5000 || bleed.mY1 - bleed.mY0 > 5000)
        return false;
    trim = GRectBase<double>(bleed.mX0 + kBleedDepth, bleed.mY0 + kBleedDepth,
                             bleed.mX1 - kBleedDepth, bleed.mY1 - kBleedDepth);
    return true;
}

GRectBase<double> Mapped(const GRectBase<double>& r, const GMatrix& m) {
    double xs[4] = {r.mX0, r.mX1, r.mX0, r.mX1};
    double ys[4] = {r.mY0, r.mY0, r.mY1, r.mY1};
    GRectBase<double> out(HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL);
    for (int i = 0; i < 4; ++i) {
        const double x = m.mA * xs[i] + m.mC * ys[i] + m.mE;
        const double y = m.mB * xs[i] + m.mD * ys[i] + m.mF;
        out.mX0 = std::min(out.mX0, x);
        out.mY0 = std::min(out.mY0, y);
        out.mX1 = std::max(out.mX1, x);
        out.mY1 = std::max(out.mY1, y);
    }
    return out;
}

// The strips the check renders on the page (every side, its default margins, corners on), as
// regions of the page pdftoppm shows: its crop box turned by the page matrix, top down.
void PeerStripsOf(const std::string& file, GOPage& page, std::vector<PeerStrip>& out) {
    GMatrix matrix;
    page.GetPageMatrix(matrix);
    const GRectBase<double> bleed = page.GetBox(GOPage::kBleedBox, true, GOPage::kPageMatrixSpace);
    const GRectBase<double> trim = page.GetBox(GOPage::kTrimBox, true, GOPage::kPageMatrixSpace);
    const GRectBase<double> shown = Mapped(page.GetBox(GOPage::kCropBox, true, 0), matrix);
    for (int32_t side : {3, 2, 1, 0}) {
        GOVCheckBleed::Strip strip;
        if (!GOVCheckBleed::StripOf(side, bleed, trim, GOVCheckBleed::kDefaultMargin, true, true,
                                    strip))
            continue;
        const GRectBase<double>& e = strip.mExtent;
        PeerStrip peer;
        peer.file = file;
        peer.page = page.GetPageIndex() + 1;
        peer.rx = 72 * strip.mWidth / (e.mX1 - e.mX0);
        peer.ry = 72 * strip.mHeight / (e.mY1 - e.mY0);
        peer.x = int32_t(std::lround((e.mX0 - shown.mX0) * peer.rx / 72));
        peer.y = int32_t(std::lround((shown.mY1 - e.mY1) * peer.ry / 72));
        peer.w = strip.mWidth;
        peer.h = strip.mHeight;
        out.push_back(peer);
    }
}

const BleedCorpus& BleedPages() {
    static const BleedCorpus corpus = [] {
        // The visitor library starts the renderer's services the strips need.
        if (!GrLibraryInit() || !GOVLibraryStartup())
            std::abort();
        BleedCorpus found;
        for (const std::string& file : documentbench::Candidates()) {
            if (found.files.size() >= kMaxBleedPages)
                break;
            try {
                GODocument document(documentbench::PathOf(file));
                if (document.GetPageCount() <= 0)
                    continue;
                const GSharedObject<GOPage> page = document.GetPage(0);
                GRectBase<double> bleed, trim;
                if (!BoxesOf(*page, bleed, trim))
                    continue;
                page->SetBox(GOPage::kBleedBox, bleed, false);
                page->SetBox(GOPage::kTrimBox, trim, false);
                std::vector<PeerStrip> strips;
                PeerStripsOf(file, *page, strips);
                found.files.push_back(file);
                found.bleeds.push_back(bleed);
                found.trims.push_back(trim);
                found.strips.insert(found.strips.end(), strips.begin(), strips.end());
            } catch (const GException&) {
            }
        }
        return found;
    }();
    return corpus;
}

// The check on the file's first page with its bleed boxes set, as a run list runs it.
void CheckFirstPage(const std::string& file, const GRectBase<double>& bleed,
                    const GRectBase<double>& trim) {
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages{document.GetPage(0)};
    pages[0]->SetBox(GOPage::kBleedBox, bleed, false);
    pages[0]->SetBox(GOPage::kTrimBox, trim, false);
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    GOVCheckBleed check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    for (GOVisitorBase* entry :
         {static_cast<GOVisitorBase*>(&all), static_cast<GOVisitorBase*>(&check)}) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        documentbench::WalkEntry(document, pages, *entry, documentbench::PageFaults::kPassOver);
        entry->FinishRun();
    }
}

void BM_CheckBleed_CorpusStrips(benchmark::State& state) {
    const BleedCorpus& corpus = BleedPages();
    auto* hook = new StripReadingHook;
    GOVComputerVisionCheckBleedSupport::SetInstance(hook);
    // Checks report into the current database, as in a run.
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    for (auto _ : state) {
        for (size_t i = 0; i < corpus.files.size(); ++i) {
            try {
                CheckFirstPage(corpus.files[i], corpus.bleeds[i], corpus.trims[i]);
            } catch (const GException&) {
            }
        }
    }
    state.counters["strips/s"] =
        benchmark::Counter(double(hook->strips), benchmark::Counter::kIsRate);
    state.counters["strips"] = double(hook->strips) / double(state.iterations());
    state.counters["pages"] = double(corpus.files.size());
    scope.End();
    GOVComputerVisionCheckBleedSupport::SetInstance(nullptr);
}

void BM_PdftoppmStrips_CorpusStrips(benchmark::State& state) {
    const BleedCorpus& corpus = BleedPages();
    int64_t rendered = 0;
    int64_t failed = 0;
    for (auto _ : state) {
        for (const PeerStrip& s : corpus.strips) {
            char numbers[256];
            std::snprintf(numbers, sizeof numbers,
                          " -gray -f %d -l %d -rx %.6f -ry %.6f -x %d -y %d -W %d -H %d '", s.page,
                          s.page, s.rx, s.ry, s.x, s.y, s.w, s.h);
            const std::string command =
                "pdftoppm" + std::string(numbers) + s.file + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) == 0)
                ++rendered;
            else
                ++failed;
        }
    }
    state.counters["strips/s"] =
        benchmark::Counter(double(rendered + failed), benchmark::Counter::kIsRate);
    state.counters["strips"] = double(corpus.strips.size());
    state.counters["failed"] = double(failed) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_CheckBleed_CorpusStrips)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PdftoppmStrips_CorpusStrips)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
