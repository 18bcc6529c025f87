// The required-colour-set check and the snap-to-colour-set fix over the corpus pages (pages per
// second), beside mutool trace reading the colour of every painting operator of the same files;
// the goal is at most twice mutool's time.
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "bench/visitors/support/VisitorCorpusRun.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "graphics/objectcolour/XASnapColor.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/colour/GOColorSetSettings.h"
#include "visitors/colour/GOVChangeColorSet.h"
#include "visitors/colour/GOVCheckColorSet.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// mutool takes a process per file: the corpus is cut to its first files.
constexpr size_t kColorSetBenchMaxFiles = 40;

std::string ColorSetBenchTrace(const std::string& file) {
    return "mutool trace '" + file + "' >/dev/null 2>&1";
}

// The first files that mutool traces and our reader opens with pages.
const visitorcorpusrun::Corpus& ColorSetCorpus() {
    static const visitorcorpusrun::Corpus corpus = [] {
        return visitorcorpusrun::FirstFilesThePeerReads(
            kColorSetBenchMaxFiles, [](const std::string& file) {
                return std::system(ColorSetBenchTrace(file).c_str()) == 0;
            });
    }();
    return corpus;
}

// The set {100 % cyan, spot "Orange"} with black, images in DeviceGray.
void ColorSetBenchConfigure(GOVisitorBase& visitor) {
    GTable<XASnapColor> set;
    set.Append(XASnapColor(1, 0, 0, 0));
    set.Append(XASnapColor(GString("Orange"), 0, 0.5, 1, 0));
    visitor.SetSetting(GBuffer("AllowBlack"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    visitor.SetSetting(GBuffer("Images"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(-1)));
    visitor.SetSetting(GBuffer("Colors"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GTable<XASnapColor>>(set)));
    visitor.LoadSettings();
}

template <class Visitor>
void ColorSetBenchFile(const std::string& file, bool commit) {
    GODocument document(documentbench::PathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    Visitor visitor;
    ColorSetBenchConfigure(visitor);
    visitor.PrepareRun();
    try {
        document.Process(visitor);
        for (int32_t i = 0; i < document.GetPageCount(); ++i) {
            const GSharedObject<GOPage> page = document.GetPage(i);
            try {
                page->Process(visitor);
                if (commit)
                    page->CommitContent(true);
            } catch (const GException&) {
            }
        }
        visitor.LeaveDocument(&document);
    } catch (const GException&) {
    }
    visitor.FinishRun();
    GOContextStack::Pop(token);
}

void BM_CheckColorSetCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = ColorSetCorpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            ColorSetBenchFile<GOVCheckColorSet>(file, false);
    state.SetItemsProcessed(state.iterations() * corpus.pages);
    state.counters["files"] = double(corpus.files.size());
}

void BM_ChangeColorSetCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = ColorSetCorpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            ColorSetBenchFile<GOVChangeColorSet>(file, true);
    state.SetItemsProcessed(state.iterations() * corpus.pages);
}

void BM_MutoolTraceColorSetCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = ColorSetCorpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(std::system(ColorSetBenchTrace(file).c_str()));
    state.SetItemsProcessed(state.iterations() * corpus.pages);
}

} // namespace

BENCHMARK(BM_CheckColorSetCorpusPages)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeColorSetCorpusPages)->Iterations(1)->Unit(benchmark::kMillisecond);
// mutool works in processes of its own: its time is the wall time.
BENCHMARK(BM_MutoolTraceColorSetCorpusPages)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
