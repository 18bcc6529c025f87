// The separation-count check (more than four plates, per document) and the spot-colour select
// (every spot colour) over the corpus pages, each file opened afresh, in pages per second,
// beside mutool info listing the same files' resources and their colour spaces, one process per
// file, in the same run; the goal is at most twice mutool's time.
#include "bench/pdf/QuietProcess.h"
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/colour/GOVCheckNumSeparations.h"
#include "visitors/colour/GOVSelectSpotColor.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// mutool takes a process per file: the corpus is cut to its first files.
constexpr size_t kSpotCountsBenchMaxFiles = 80;

struct SpotCountsCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

// The first files that mutool reads and our reader opens with pages.
const SpotCountsCorpus& SpotCountsFiles() {
    static const SpotCountsCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        SpotCountsCorpus found;
        for (const std::string& file : documentbench::Candidates()) {
            if (found.files.size() == kSpotCountsBenchMaxFiles)
                break;
            if (benchprocess::RunQuietly({"mutool", "info", file}) != 0)
                continue;
            try {
                GODocument document(documentbench::PathOf(file));
                if (document.GetPageCount() <= 0)
                    continue;
                found.files.push_back(file);
                found.pages += document.GetPageCount();
            } catch (const GException&) {
            }
        }
        return found;
    }();
    return corpus;
}

void SpotCountsRunFile(const std::string& file, GOVisitorBase& prototype) {
    GODocument document(documentbench::PathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    GOVisitorBase* visitor = prototype.Clone();
    visitor->SetSeverity(GrDefaultLogging::kWarning);
    visitor->PrepareRun();
    visitor->PrepareRecordConfiguration();
    try {
        document.Process(*visitor);
        for (int32_t i = 0; i < document.GetPageCount(); ++i) {
            try {
                const GSharedObject<GOPage> page = document.GetPage(i);
                visitor->BeginPage(page.Get());
                page->Process(*visitor);
                visitor->FinishPage(page.Get());
            } catch (const GException&) {
            }
        }
        visitor->LeaveDocument(&document);
    } catch (const GException&) {
    }
    visitor->FinishRun();
    delete visitor;
    GOContextStack::Pop(token);
}

void SpotCountsRates(benchmark::State& state, const SpotCountsCorpus& corpus) {
    state.counters["pages/s"] =
        benchmark::Counter(double(corpus.pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["files"] = double(corpus.files.size());
}

void BM_SeparationCountCheckCorpusPages(benchmark::State& state) {
    const SpotCountsCorpus& corpus = SpotCountsFiles();
    GOVCheckNumSeparations check(GOVCheckNumSeparations::kGreater, 4, false, false, false, false,
                                 true, true, false, GTable<GBuffer>(), false);
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            SpotCountsRunFile(file, check);
    SpotCountsRates(state, corpus);
}

void BM_SpotColorSelectCorpusPages(benchmark::State& state) {
    const SpotCountsCorpus& corpus = SpotCountsFiles();
    GOVSelectSpotColor select;
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            SpotCountsRunFile(file, select);
    SpotCountsRates(state, corpus);
}

void BM_MutoolInfoSpotCorpusPages(benchmark::State& state) {
    const SpotCountsCorpus& corpus = SpotCountsFiles();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(benchprocess::RunQuietly({"mutool", "info", file}));
    SpotCountsRates(state, corpus);
}

} // namespace

BENCHMARK(BM_SeparationCountCheckCorpusPages)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpotColorSelectCorpusPages)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// mutool works in processes of its own: its time is the wall time.
BENCHMARK(BM_MutoolInfoSpotCorpusPages)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
