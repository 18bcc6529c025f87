// Text to outlines over the corpus pages (pages per second), beside Ghostscript's pdfwrite
// converting the same files with -dNoOutputFonts (text drawn as paths), in one run.
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "bench/visitors/support/VisitorCorpusRun.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/fontsimages/GOVChangeTextToOutlines.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ghostscript takes a process per file: the corpus is cut to its first files.
constexpr size_t kMaxOutlineFiles = 60;

std::string OutlineGhostscriptCommand(const std::string& file) {
    return "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -dNoOutputFonts "
           "-sOutputFile=/dev/null '" + file + "' >/dev/null 2>&1";
}

// The first files that Ghostscript converts and our reader opens with pages.
const visitorcorpusrun::Corpus& OutlineFiles() {
    static const visitorcorpusrun::Corpus corpus = [] {
        if (!GrLibraryInit() || !GOVLibraryStartup())
            std::abort();
        return visitorcorpusrun::FirstFilesThePeerReads(
            kMaxOutlineFiles, [](const std::string& file) {
                return std::system(OutlineGhostscriptCommand(file).c_str()) == 0;
            });
    }();
    return corpus;
}

// The run entries (select all, clear the last-added mark, drop that selection, the fix) over
// every page, the converted contents written.
void ConvertToOutlines(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    GOVChangeTextToOutlines().ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    std::vector<GSharedObject<GOPage>> pages;
    try {
        for (int32_t i = 0; i < document.GetPageCount(); ++i)
            pages.push_back(document.GetPage(i));
    } catch (const GException&) {
    }
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        try {
            document.Process(*entry);
            for (const GSharedObject<GOPage>& page : pages) {
                try {
                    page->Process(*entry);
                } catch (const GException&) {
                }
            }
            entry->LeaveDocument(&document);
        } catch (const GException&) {
        }
        entry->FinishRun();
    }
    for (const GSharedObject<GOPage>& page : pages) {
        try {
            page->CommitContent(true);
        } catch (const GException&) {
        }
    }
    GOContextStack::Pop(token);
}

void BM_TextToOutlinesCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = OutlineFiles();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            ConvertToOutlines(file);
    state.SetItemsProcessed(state.iterations() * corpus.pages);
    state.counters["files"] = double(corpus.files.size());
}

void BM_GhostscriptNoOutputFontsCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = OutlineFiles();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(std::system(OutlineGhostscriptCommand(file).c_str()));
    state.SetItemsProcessed(state.iterations() * corpus.pages);
}

} // namespace

BENCHMARK(BM_TextToOutlinesCorpusPages)->Iterations(1)->Unit(benchmark::kMillisecond);
// Ghostscript works in processes of its own: its time is the wall time.
BENCHMARK(BM_GhostscriptNoOutputFontsCorpusPages)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
