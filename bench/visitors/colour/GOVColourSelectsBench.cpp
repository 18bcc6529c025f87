// The colour-type check (spot colours of any object, its select walking every paint) and the
// colour-range select (CMYK fill or stroke) over the corpus pages, each file opened afresh, in
// pages per second, beside mutool trace of the same files' pages, one process per file, in the
// same run.
#include "bench/pdf/QuietProcess.h"
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVSelectColorRange.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// mutool takes a process per file: the corpus is cut to its first files.
constexpr size_t kSelectsBenchMaxFiles = 80;

struct SelectsCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

// The first files that mutool traces and our reader opens with pages.
const SelectsCorpus& Corpus() {
    static const SelectsCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        SelectsCorpus found;
        for (const std::string& file : documentbench::Candidates()) {
            if (found.files.size() == kSelectsBenchMaxFiles)
                break;
            if (benchprocess::RunQuietly({"mutool", "trace", file}) != 0)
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

void SelectsRunFile(const std::string& file, GOVisitorBase& prototype) {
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

void SelectsRates(benchmark::State& state, const SelectsCorpus& corpus) {
    state.counters["pages/s"] =
        benchmark::Counter(double(corpus.pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["files"] = double(corpus.files.size());
}

void BM_ColourTypeCheckCorpusPages(benchmark::State& state) {
    const SelectsCorpus& corpus = Corpus();
    GOVCheckColorType check(2, 12, false, true);
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            SelectsRunFile(file, check);
    SelectsRates(state, corpus);
}

void BM_ColourRangeSelectCorpusPages(benchmark::State& state) {
    const SelectsCorpus& corpus = Corpus();
    GOVSelectColorRange select(0, 0.5, 0, 1, 0, 1, 0, 1, GOVSelectColorRange::kFillOrStroke, false,
                               false);
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            SelectsRunFile(file, select);
    SelectsRates(state, corpus);
}

void BM_MutoolTraceCorpusPages(benchmark::State& state) {
    const SelectsCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(benchprocess::RunQuietly({"mutool", "trace", file}));
    SelectsRates(state, corpus);
}

} // namespace

BENCHMARK(BM_ColourTypeCheckCorpusPages)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourRangeSelectCorpusPages)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// mutool works in processes of its own: its time is the wall time.
BENCHMARK(BM_MutoolTraceCorpusPages)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
