// The colour-type check (spot colours of any object, its select walking every paint) and the
// colour-range select (CMYK fill or stroke) over the corpus pages, each file opened afresh, in
// pages per second, beside mutool trace of the same files' pages, one process per file, in the
// same run.
#include "bench/visitors/support/VisitorCorpusRun.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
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

const visitorcorpusrun::Corpus& Corpus() {
    static const visitorcorpusrun::Corpus corpus =
        visitorcorpusrun::FirstFilesThePeerReads(kSelectsBenchMaxFiles, {"mutool", "trace"});
    return corpus;
}

void BM_ColourTypeCheckCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = Corpus();
    GOVCheckColorType check(2, 12, false, true);
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            visitorcorpusrun::RunOverFile(file, check);
    visitorcorpusrun::SetRates(state, corpus);
}

void BM_ColourRangeSelectCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = Corpus();
    GOVSelectColorRange select(0, 0.5, 0, 1, 0, 1, 0, 1, GOVSelectColorRange::kFillOrStroke, false,
                               false);
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            visitorcorpusrun::RunOverFile(file, select);
    visitorcorpusrun::SetRates(state, corpus);
}

void BM_MutoolTraceCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(benchprocess::RunQuietly({"mutool", "trace", file}));
    visitorcorpusrun::SetRates(state, corpus);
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
