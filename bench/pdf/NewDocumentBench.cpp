#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"

#include <benchmark/benchmark.h>

namespace {

struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

// A document made, given a catalog entry and dropped: what code that makes a new document for
// a short task pays. The file-backed kind writes its template and opens two temporary files.
template <class Make>
void MakeUseDrop(benchmark::State& state, Make make) {
    for (auto _ : state) {
        GADoc doc = make();
        doc.GetRoot().Put("Version", GANumber(doc, 1.7, 0));
        doc.Close();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_NewDocument(benchmark::State& state) {
    MakeUseDrop(state, [] {
        GADoc doc;
        doc.CreateNew();
        return doc;
    });
}
BENCHMARK(BM_NewDocument)->Unit(benchmark::kMicrosecond);

void BM_InMemoryDocument(benchmark::State& state) {
    MakeUseDrop(state, [] { return GADoc(GAMakeInMemoryDocument()); });
}
BENCHMARK(BM_InMemoryDocument)->Unit(benchmark::kMicrosecond);

} // namespace
