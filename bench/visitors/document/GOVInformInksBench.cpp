// The ink inventory over corpus files (every page rendered at 36 dpi, at most about a million
// pixels, its channels summed), with a report database current, against Ghostscript's inkcov
// device at the same resolution run as a process per file over the same files, in one run. Both
// report pages per second.
#include "bench/visitors/document/InkcovBenchCorpus.h"
#include "visitors/document/GOVInformInks.h"

namespace {

void BM_InformInks_Corpus(benchmark::State& state) {
    inkcovbench::RunInventory<GOVInformInks>(state, [](GOVInformInks& inks) {
        benchmark::DoNotOptimize(inks.GetRecordConfiguration());
    });
}

void BM_GhostscriptInkcov_Corpus(benchmark::State& state) {
    inkcovbench::RunGhostscriptInkcov(state, 36);
}

} // namespace

BENCHMARK(BM_InformInks_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GhostscriptInkcov_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime();
