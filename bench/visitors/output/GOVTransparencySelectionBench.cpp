// The transparency selection (transparent objects) and the transparent-pages selection over the
// pages of the corpus files that both our reader and mutool open, each behind a select-all and
// walking the document and every page as a run list does, against Ghostscript's inkcov device at
// 72 dpi over the same files (one process per file), in the same run. Counters give pages per
// second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVSelectTransparency.h"
#include "visitors/output/GOVSelectTransparentPages.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pages the last run left selected, so that the counters show the page selection did its work.
int64_t gTransparentPages = 0;

// The selection behind a select-all; the pages with anything selected are counted.
void RunSelection(const std::string& file, const GOVisitorBase& select) {
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = documentbench::PagesOf(document);
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    select.ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        documentbench::WalkEntry(document, pages, *entry, documentbench::PageFaults::kPassOver);
        entry->FinishRun();
    }
    if (dynamic_cast<GOVSelectTransparentPages*>(entries.back().get()))
        for (const GSharedObject<GOPage>& page : pages)
            gTransparentPages += page->IsSelected() ? 1 : 0;
}

void RunOverCorpusWith(benchmark::State& state, const GOVisitorBase& select) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    gTransparentPages = 0;
    documentbench::RunOverCorpus(
        state, corpus, [&select](const std::string& file) { RunSelection(file, select); });
    scope.End();
    documentbench::CountPages(state, corpus);
    state.counters["selected pages"] = double(gTransparentPages);
}

void BM_SelectTransparency_Corpus(benchmark::State& state) {
    RunOverCorpusWith(state, GOVSelectTransparency(false, false, false));
}

void BM_SelectTransparentPages_Corpus(benchmark::State& state) {
    RunOverCorpusWith(state, GOVSelectTransparentPages());
}

void BM_GhostscriptInkcov72_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -r72 -sDEVICE=inkcov "
                                        "-o /dev/null '" +
                                        file + "' >/dev/null 2>&1";
            benchmark::DoNotOptimize(std::system(command.c_str()));
        }
    }
    documentbench::CountPages(state, corpus);
}

} // namespace

BENCHMARK(BM_SelectTransparency_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_SelectTransparentPages_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_GhostscriptInkcov72_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
