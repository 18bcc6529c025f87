// The layer collection (the distinct memberships the annotations and content objects of every
// page use) and the empty-layer check (which collects them again at the end of the document)
// over the pages of the corpus files that both our reader and mutool open, against mutool
// tracing the same files (one process per file) in the same run. Counters give pages per
// second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/native/GOOCGroupBase.h"
#include "visitors/document/GOVCollectLayers.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/structure/GOVCheckEmptyLayers.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void FillEmptyLayerCheck(GOVTable& table) {
    table.AppendVisitor(new GOVCheckEmptyLayers());
}

void CollectAndCheck(const std::string& file) {
    {
        GODocument document(documentbench::PathOf(file));
        const documentbench::DocumentScope scope(document);
        GTable<GOOCGroupBase*> used;
        GODefaultExHandler handler;
        GOVCollectLayers collect(used, handler);
        RunOnAllPages(collect, document);
        benchmark::DoNotOptimize(used.GetCount());
    }
    documentbench::RunTableChain(file, FillEmptyLayerCheck, documentbench::PageFaults::kPassOver);
}

void BM_LayerCollectionAndEmptyCheck_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::RunOverCorpus(state, corpus, CollectAndCheck);
    documentbench::CountPages(state, corpus);
}

void BM_MutoolTraceLayers_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::TraceCorpus(state, corpus);
}

} // namespace

BENCHMARK(BM_LayerCollectionAndEmptyCheck_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_MutoolTraceLayers_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
