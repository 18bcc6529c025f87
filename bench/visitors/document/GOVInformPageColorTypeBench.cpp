// The page colour type over corpus files (every page rendered at 72 dpi and scanned up to its
// first coloured pixel), with a report database current, against Ghostscript's inkcov device at
// the same resolution run as a process per file over the same files, in one run. Both report
// pages per second.
#include "bench/visitors/document/InkcovBenchCorpus.h"
#include "visitors/document/GOVInformPageColorType.h"

namespace {

void BM_InformPageColorType_Corpus(benchmark::State& state) {
    inkcovbench::RunInventory<GOVInformPageColorType>(state, [](GOVInformPageColorType& inform) {
        benchmark::DoNotOptimize(inform.GetColorType());
    });
}

void BM_GhostscriptInkcov72_Corpus(benchmark::State& state) {
    inkcovbench::RunGhostscriptInkcov(state, 72);
}

} // namespace

BENCHMARK(BM_InformPageColorType_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GhostscriptInkcov72_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime();
