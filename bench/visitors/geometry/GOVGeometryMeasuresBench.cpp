// The node-count page selection, the line-art length check (each sub-path and the document total)
// and the dense-graphics selection over the pages of the corpus files that both our reader and
// mutool open, every object selected first, each walking every page in turn as a run list does,
// against mutool tracing the same files (one process per file) in the same run. Counters give
// pages per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVSelectPageByNumberOfNodes.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/geometry/GOVCheckLengthOfLineArt.h"
#include "visitors/geometry/GOVSelectDenseGraphics.h"
#include "visitors/library/GOVSelectType.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void FillMeasures(GOVTable& table) {
    table.AppendVisitor(new GOVSelectType(GOObjectKindSet(GOObjectKindSet::kPaintingElementsToo)));
    table.AppendVisitor(new GOVSelectPageByNumberOfNodes(6, 10000));
    table.AppendVisitor(new GOVCheckLengthOfLineArt(6, 1, 0));
    table.AppendVisitor(new GOVCheckLengthOfLineArt(1, 1e9, 1));
    table.AppendVisitor(new GOVSelectDenseGraphics);
}

void RunMeasures(const std::string& file) {
    documentbench::RunTableChain(file, FillMeasures, documentbench::PageFaults::kPassOver);
}

void BM_GeometryMeasures_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::RunOverCorpus(state, corpus, RunMeasures);
    documentbench::CountPages(state, corpus);
}

void BM_GeometryMeasuresMutoolTrace_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::TraceCorpus(state, corpus);
}

} // namespace

BENCHMARK(BM_GeometryMeasures_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_GeometryMeasuresMutoolTrace_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
