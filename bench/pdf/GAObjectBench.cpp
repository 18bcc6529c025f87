/*
 * Measures the basic costs of the in-memory object model: making and dropping objects, building
 * and releasing a large graph, dictionary lookups, typed access and copying a handle. Each
 * benchmark owns a BenchDoc, whose document the new objects are created in. No file is read, so
 * the results show object and handle work alone.
 */
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"

#include <benchmark/benchmark.h>

namespace {

// The layer is process-wide; started once for the whole program.
struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

// Closes the document on leaving scope. Benchmarks declare it first, so handles declared after it
// are destroyed before the close.
struct BenchDoc {
    BenchDoc() : mDoc(GAMakeInMemoryDocument()) {}
    ~BenchDoc() { mDoc.Close(); }
    GADoc mDoc;
};

// Ten million in-memory objects of the leaf and container kinds, each made and dropped.
void BM_CreateDestroy10M(benchmark::State& state) {
    BenchDoc bench;
    const GADoc& doc = bench.mDoc;
    const GBuffer bytes("Subtype");
    constexpr int64_t kCount = 10000000;
    for (auto _ : state) {
        // Steps by five because the body makes five objects: 2000000 rounds give the ten million.
        for (int64_t i = 0; i < kCount; i += 5) {
            // The temporary ends with its statement, so each object is dropped before the next is
            // made and memory use stays flat.
            benchmark::DoNotOptimize(GANumber(doc, double(i), 0).GetImp());
            benchmark::DoNotOptimize(GABool(doc, true, 0).GetImp());
            benchmark::DoNotOptimize(GAString(doc, bytes, 0).GetImp());
            benchmark::DoNotOptimize(GADict(doc, 0).GetImp());
            benchmark::DoNotOptimize(GAArray(doc, 0).GetImp());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
// The count is fixed at three passes instead of being chosen by the library.
BENCHMARK(BM_CreateDestroy10M)->Unit(benchmark::kMillisecond)->Iterations(3);

// A graph of 10M objects built and then dropped at once: arrays of numbers under one dict.
void BM_BuildAndDropGraph10M(benchmark::State& state) {
    BenchDoc bench;
    const GADoc& doc = bench.mDoc;
    constexpr int32_t kArrays = 10000;
    // 999 numbers and the array holding them make 1000 objects, and 10000 such arrays make ten
    // million. The root is not counted.
    constexpr int32_t kPerArray = 999;
    for (auto _ : state) {
        GAArray root(doc, 0);
        for (int32_t a = 0; a < kArrays; ++a) {
            const GAArray array(doc, 0);
            for (int32_t i = 0; i < kPerArray; ++i)
                array.Append(GANumber(doc, i, 0));
            root.Append(array);
        }
        // The local array handles are gone by now, so replacing the root lets go of the whole
        // graph, inside the timed loop.
        root = GAArray();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kArrays) * (kPerArray + 1));
}
BENCHMARK(BM_BuildAndDropGraph10M)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DictLookupByName(benchmark::State& state) {
    BenchDoc bench;
    const GADoc& doc = bench.mDoc;
    const GADict dict(doc, 0);
    // Fifteen names, so the benchmark's argument must not exceed 15.
    const char* const names[] = {"Type",       "Subtype", "Length", "Filter",    "DecodeParms",
                                 "Width",      "Height",  "BBox",   "Resources", "Matrix",
                                 "ColorSpace", "Mask",    "SMask",  "Intent",    "Name"};
    const int32_t count = static_cast<int32_t>(state.range(0));
    for (int32_t i = 0; i < count; ++i)
        dict.Put(GName(names[i]), GANumber(doc, i, 0));
    // "Length" is the third name and so is present even with the argument 3. "Decode" is in no
    // list, only "DecodeParms" is, so HasKey takes the path of a miss.
    const GName present("Length");
    const GName absent("Decode");
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict.Get(present).GetImp());
        benchmark::DoNotOptimize(dict.HasKey(absent));
    }
    // Each iteration makes two lookups, one hit and one miss.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DictLookupByName)->Arg(3)->Arg(15);

void BM_TypedGetter(benchmark::State& state) {
    BenchDoc bench;
    const GADoc& doc = bench.mDoc;
    const GADict dict(doc, 0);
    dict.Put("Length", GANumber(doc, 42, 0));
    // The name is made outside the loop, so only the lookup and the number access are timed.
    const GName key("Length");
    for (auto _ : state)
        benchmark::DoNotOptimize(dict.GetNumber(key).GetInt());
}
BENCHMARK(BM_TypedGetter);

void BM_HandleCopy(benchmark::State& state) {
    BenchDoc bench;
    const GADict dict(bench.mDoc, 0);
    for (auto _ : state) {
        // The copy dies at the end of each iteration, so the time covers both taking and releasing
        // a handle.
        GAObject copy = dict;
        benchmark::DoNotOptimize(copy.GetImp());
    }
}
BENCHMARK(BM_HandleCopy);

} // namespace
