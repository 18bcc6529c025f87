/*
 * Times a deep walk over two graphs of about a million objects, one wide and shallow, one a single
 * long chain. Walk builds the graph once through the given maker and then runs
 * GADeepProcessingStrategy over it with a visitor that only counts.
 */
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAVisitor.h"

#include <benchmark/benchmark.h>

namespace {

class CountingVisitor : public GAVisitor {
public:
    void VisitObject(const GAObject&) override { ++mCount; }
    int64_t mCount = 0;
};

// About a million objects: 1000 arrays of 333 dictionaries, each holding two numbers.
GAArray MakeWideGraph(const GADoc& doc) {
    const GAArray root(doc, 0);
    for (int i = 0; i < 1000; ++i) {
        const GAArray page(doc, 0);
        // With the root this makes 1 + 1000 + 333000 + 666000 = 1000001 objects.
        for (int j = 0; j < 333; ++j) {
            const GADict dict(doc, 0);
            dict.Put("A", GANumber(doc, i, 0));
            dict.Put("B", GANumber(doc, j, 0));
            page.Append(dict);
        }
        root.Append(page);
    }
    return root;
}

// A million dictionaries, each the only child of the one before.
GADict MakeChain(const GADoc& doc) {
    const GADict head(doc, 0);
    GADict tail = head;
    // Starts at 1 because the head is the first of the million.
    for (int i = 1; i < 1000000; ++i) {
        const GADict next(doc, 0);
        tail.Put("Next", next);
        tail = next;
    }
    return head;
}

template <class Make>
void Walk(benchmark::State& state, Make make) {
    GAInitializePDFLayer();
    {
        // The inner block destroys the graph and document handles before the layer is terminated
        // below.
        const GADoc doc(GAMakeInMemoryDocument());
        const GAObject graph = make(doc);
        int64_t visited = 0;
        for (auto _ : state) {
            // A new visitor and strategy per pass, so the count starts at zero and nothing carries
            // over.
            CountingVisitor visitor;
            GADeepProcessingStrategy strategy;
            graph.Process(visitor, strategy);
            visited = visitor.mCount;
        }
        state.counters["objects"] = double(visited);
        // visited holds the count of the last pass, and each pass walks the same graph, so
        // multiplying gives the total.
        state.SetItemsProcessed(state.iterations() * visited);
        doc.Close();
    }
    GATerminatePDFLayer();
}

void BM_WalkWideGraph(benchmark::State& state) {
    Walk(state, MakeWideGraph);
}
void BM_WalkDeepChain(benchmark::State& state) {
    Walk(state, MakeChain);
}

} // namespace

BENCHMARK(BM_WalkWideGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkDeepChain)->Unit(benchmark::kMillisecond);
