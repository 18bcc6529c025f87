// The separation-count check (more than four plates, per document) and the spot-colour select
// (every spot colour) over the corpus pages, each file opened afresh, in pages per second,
// beside mutool info listing the same files' resources and their colour spaces, one process per
// file, in the same run; the goal is at most twice mutool's time.
#include "bench/visitors/support/VisitorCorpusRun.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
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

const visitorcorpusrun::Corpus& SpotCountsFiles() {
    static const visitorcorpusrun::Corpus corpus =
        visitorcorpusrun::FirstFilesThePeerReads(kSpotCountsBenchMaxFiles, {"mutool", "info"});
    return corpus;
}

void BM_SeparationCountCheckCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = SpotCountsFiles();
    GOVCheckNumSeparations check(GOVCheckNumSeparations::kGreater, 4, false, false, false, false,
                                 true, true, false, GTable<GBuffer>(), false);
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            visitorcorpusrun::RunOverFile(file, check);
    visitorcorpusrun::SetRates(state, corpus);
}

void BM_SpotColorSelectCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = SpotCountsFiles();
    GOVSelectSpotColor select;
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            visitorcorpusrun::RunOverFile(file, select);
    visitorcorpusrun::SetRates(state, corpus);
}

void BM_MutoolInfoSpotCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = SpotCountsFiles();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(benchprocess::RunQuietly({"mutool", "info", file}));
    visitorcorpusrun::SetRates(state, corpus);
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
