// The page ink-coverage check over corpus files (every page rendered at 72 dpi and scanned for
// total coverage over 300 %, findings reported with their highlighting view), with a report
// database current, against Ghostscript's inkcov device at the same resolution run as a process
// per file over the same files, in one run. Both report pages per second; Ghostscript's side
// also reports the processor time of its processes, which the benchmark's own CPU time leaves
// out.
#include "bench/visitors/document/InkcovBenchCorpus.h"
#include "visitors/colour/GOVCheckInkCoverage.h"

#include <sys/resource.h>

namespace {

double ChildProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec) +
           (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1e6;
}

void BM_CheckInkCoverage_Corpus(benchmark::State& state) {
    const inkcovbench::Setup& corpus = inkcovbench::Corpus();
    if (corpus.Files().empty()) {
        state.SkipWithError("no corpus files");
        return;
    }
    for (auto _ : state) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        for (const inkcovbench::File& file : corpus.Files()) {
            try {
                GODocument document(documentbench::PathOf(file.mPath));
                GOVCheckInkCoverage check;
                check.SetSeverity(GrDefaultLogging::kWarning);
                inkcovbench::MeasureDocument(document, check);
                benchmark::DoNotOptimize(check.GetAreas().GetCount());
            } catch (const GException&) {
            }
        }
        scope.End();
    }
    state.counters["pages/s"] = benchmark::Counter(double(corpus.PageCount()) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

void BM_GhostscriptInkcov72_Corpus(benchmark::State& state) {
    const double before = ChildProcessorSeconds();
    inkcovbench::RunGhostscriptInkcov(state, 72);
    state.counters["gs_cpu_s"] = ChildProcessorSeconds() - before;
}

} // namespace

BENCHMARK(BM_CheckInkCoverage_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GhostscriptInkcov72_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime();
