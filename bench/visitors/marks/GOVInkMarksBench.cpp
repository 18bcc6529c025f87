// The colour bar and the ink names over the pages of the first corpus files our reader opens,
// each run as an action list runs it (behind a select-all, the run sequence with its font
// embedding included), and the ink gathering alone: the colorant names of a page's objects and
// the spaces that define them, without drawing. No other program draws such marks, so the
// figures (pages per second) are tracked from run to run.
#include "bench/visitors/support/VisitorCorpusRun.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorPlatesCollector.h"
#include "visitors/marks/GOVAddColorBar.h"
#include "visitors/marks/GOVAddSeparationNames.h"
#include "visitors/marks/GOVSeparationNames.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kInkMarkFiles = 24;

const visitorcorpusrun::Corpus& InkMarkCorpus() {
    static const visitorcorpusrun::Corpus corpus = visitorcorpusrun::FirstFilesThePeerReads(
        kInkMarkFiles, [](const std::string&) { return true; });
    return corpus;
}

// The label font from the system's DejaVu folder, for the whole process.
void InstallInkMarkFonts() {
    static std::unique_ptr<GFParsedStreamManagerFiles> manager = [] {
        auto files = std::make_unique<GFFileManager>();
        files->AddFolder(GPathName("/usr/share/fonts/truetype/dejavu"));
        return std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
    }();
    GOObjectFactory::Instance()->SetParsedStreamManager(manager.get());
}

void RunInkMarks(benchmark::State& state, const GOVisitorBase& action) {
    const visitorcorpusrun::Corpus& corpus = InkMarkCorpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            visitorcorpusrun::RunListOverFile(file, {&action});
    state.counters["pages/s"] = benchmark::Counter(
        double(corpus.pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ColorBar(benchmark::State& state) {
    GOVAddColorBar bar;
    bar.mTints.Append(0.5);
    RunInkMarks(state, bar);
}

void BM_SeparationNames(benchmark::State& state) {
    InstallInkMarkFonts();
    GOVAddSeparationNames names;
    names.mFontName = GString("DejaVuSans");
    names.mColorVisualization = {true, true};
    RunInkMarks(state, names);
}

// The names every page's objects ink and the spaces of the page that define them.
void BM_InkGathering(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = InkMarkCorpus();
    int64_t inks = 0;
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            try {
                GODocument document(documentbench::PathOf(file));
                const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
                for (int32_t i = 0; i < document.GetPageCount(); ++i) {
                    try {
                        const GSharedObject<GOPage> page = document.GetPage(i);
                        GOVSeparationNameList names;
                        GOColorPlatesCollector collector(names);
                        page->Process(collector);
                        FilterSeparationNames(names, false);
                        SortSeparationNames(names);
                        GOVSeparationSpaces separations(5), deviceN(5);
                        GatherSeparationSpaces(*page, names, separations, deviceN);
                        for (int32_t k = 0; k < names.GetCount(); ++k)
                            benchmark::DoNotOptimize(
                                GetSeparationColor(names[k], separations, deviceN));
                        inks += names.GetCount();
                    } catch (const GException&) {
                    }
                }
                GOContextStack::Pop(token);
            } catch (const GException&) {
            }
        }
    }
    benchmark::DoNotOptimize(inks);
    state.counters["pages/s"] = benchmark::Counter(
        double(corpus.pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_InkGathering)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColorBar)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SeparationNames)->Unit(benchmark::kMillisecond)->Iterations(1);
