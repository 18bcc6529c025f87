/*
 * Measures object loading through GANativeObjectFactory in three cases: plain objects parsed at
 * their offsets, objects held in object streams, and objects already cached. File() writes one
 * generated file on first use and shares it with all benchmarks until exit. Each BenchDoc opens
 * that file and fills its table from the offsets recorded while writing, since the file itself
 * carries no cross-reference data. The two loading benchmarks build a new BenchDoc per iteration
 * to start with an empty cache, while the lookup benchmark fills one and keeps it.
 */
#include "core/files/GPathName.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GANativePDFFile.h"
#include "pdf/objects/GADocInlineImp.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAXRefOriginal.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs as a static object, so the layer is up before main starts the benchmarks and goes down at
// exit.
struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

constexpr uint32_t kPlainCount = 10000;
constexpr uint32_t kStreamCount = 100;
constexpr uint32_t kPerStream = 100;
// Plain objects are 1 to 10000, compressed ones 10001 to 20000 and the object streams 20001 to
// 20100. The file text and the table in BenchDoc both rely on these ranges.
constexpr uint32_t kFirstCompressed = kPlainCount + 1;
constexpr uint32_t kFirstContainer = kFirstCompressed + kStreamCount * kPerStream;

// One file for the whole run, numbered densely as writers do: plain objects, then the objects
// of 100 object streams of 100 small dictionaries each, then those streams.
struct BenchFile {
    BenchFile() {
        // A writable array and not a pointer to a literal, because mkdtemp replaces the X
        // characters in place.
        char folder[] = "/tmp/qzv-factory-bench-XXXXXX";
        if (!::mkdtemp(folder))
            std::abort();
        mFolder = folder;
        mPath = mFolder + "/bench.pdf";
        std::string text = "%PDF-1.5\n";
        for (uint32_t i = 0; i < kPlainCount; ++i) {
            // Taken before the text grows, so it is the offset of the object's number.
            mPlainOffsets.push_back(static_cast<int64_t>(text.size()));
            text += std::to_string(i + 1) + " 0 obj\n<< /Type /Annot /Rect [0 0 10 " +
                    std::to_string(i) + "] /Contents (note) >>\nendobj\n";
        }
        for (uint32_t s = 0; s < kStreamCount; ++s) {
            std::string table;
            std::string bodies;
            for (uint32_t k = 0; k < kPerStream; ++k) {
                // Each pair is an object number and the offset of its body, counted from the first
                // body. A body with a one-digit K is 31 bytes long, so the first stream begins
                // with "10001 0 10002 31".
                table += std::to_string(kFirstCompressed + s * kPerStream + k) + " " +
                         std::to_string(bodies.size()) + " ";
                bodies += "<< /K " + std::to_string(k) + " /P [1 2 3] /N /Name >> ";
            }
            mContainerOffsets.push_back(static_cast<int64_t>(text.size()));
            const std::string data = table + bodies;
            // First is the length of the pair table, which is where the bodies begin in the data.
            text += std::to_string(kFirstContainer + s) + " 0 obj\n<< /Type /ObjStm /N " +
                    std::to_string(kPerStream) + " /First " + std::to_string(table.size()) +
                    " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
                    "\nendstream\nendobj\n";
        }
        FILE* out = std::fopen(mPath.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    // The file has to go first, as rmdir removes only an empty directory.
    ~BenchFile() {
        ::unlink(mPath.c_str());
        ::rmdir(mFolder.c_str());
    }
    std::string mFolder;
    std::string mPath;
    std::vector<int64_t> mPlainOffsets;
    std::vector<int64_t> mContainerOffsets;
};

// The file is built on the first call, whichever benchmark makes it, and deleted when the static
// object is destroyed at exit.
const BenchFile& File() {
    static const BenchFile file;
    return file;
}

class BenchDoc : public GADocInlineImp {
public:
    // Members are initialized in the order of their declaration, so mFile must stay declared
    // before mXRef, which takes its address.
    BenchDoc() : mFile(GPathName(File().mPath.c_str())), mXRef(&mFile, -1) {
        const BenchFile& file = File();
        for (uint32_t i = 0; i < kPlainCount; ++i)
            mXRef.AddEntry(i + 1, 0, file.mPlainOffsets[i], true, false, false);
        for (uint32_t s = 0; s < kStreamCount; ++s) {
            mXRef.AddEntry(kFirstContainer + s, 0, file.mContainerOffsets[s], true, false, false);
            // For a compressed object the third argument is the number of its object stream and
            // not a file offset. With s = 1 and k = 0, object 10101 is entered under stream 20002.
            for (uint32_t k = 0; k < kPerStream; ++k)
                mXRef.AddEntry(kFirstCompressed + s * kPerStream + k, 0, kFirstContainer + s, true,
                               true, true);
        }
        // Created last, when the table it is given has all its entries.
        mFactory.reset(new GANativeObjectFactory(this, &mXRef));
    }
    // Drops the factory while the file and the table it was built on still exist.
    ~BenchDoc() override { mFactory.reset(); }
    GAObjectFactory* GetObjectFactory() override { return mFactory.get(); }
    GAPDFFile* GetPDFFile() override { return &mFile; }

    GANativePDFFile mFile;
    GAXRefOriginal mXRef;
    std::unique_ptr<GANativeObjectFactory> mFactory;
};

// Every plain object parsed from its offset once, into a fresh cache.
void BM_LoadPlainObjects(benchmark::State& state) {
    for (auto _ : state) {
        // The table is the reader's work, not the loading's.
        state.PauseTiming();
        // The handle takes the new document over. The raw pointer is kept only to reach mFactory
        // and must not be used after the handle is cleared.
        BenchDoc* doc = new BenchDoc;
        GAObject hold = GAObject::Attach(doc);
        state.ResumeTiming();
        for (uint32_t i = 1; i <= kPlainCount; ++i)
            benchmark::DoNotOptimize(doc->mFactory->LoadObject(GAObjectId{i, 0}));
        state.PauseTiming();
        // Letting go of the document while the clock is stopped keeps its teardown out of the
        // result.
        hold = GAObject();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPlainCount);
}
BENCHMARK(BM_LoadPlainObjects)->Unit(benchmark::kMillisecond);

// Every object of the object streams: one parse per stream brings in its hundred objects.
void BM_LoadObjectStreamObjects(benchmark::State& state) {
    constexpr uint32_t kCount = kStreamCount * kPerStream;
    for (auto _ : state) {
        // The table is the reader's work, not the loading's.
        state.PauseTiming();
        BenchDoc* doc = new BenchDoc;
        GAObject hold = GAObject::Attach(doc);
        state.ResumeTiming();
        // Numbers run in sequence, so the hundred objects of one stream are asked for together
        // before the next stream is touched.
        for (uint32_t i = 0; i < kCount; ++i)
            benchmark::DoNotOptimize(
                doc->mFactory->LoadObject(GAObjectId{kFirstCompressed + i, 0}));
        state.PauseTiming();
        hold = GAObject();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_LoadObjectStreamObjects)->Unit(benchmark::kMillisecond);

// Lookups of objects already in the cache: the path every resolved reference takes.
void BM_CachedLookup(benchmark::State& state) {
    BenchDoc* doc = new BenchDoc;
    const GAObject hold = GAObject::Attach(doc);
    // Fills the cache before timing begins, so the loop below finds each object already loaded.
    for (uint32_t i = 1; i <= kPlainCount; ++i)
        doc->mFactory->LoadObject(GAObjectId{i, 0});
    uint32_t next = 0;
    for (auto _ : state) {
        // Cycles through 1 to 10000: next = 9999 gives object 10000, and next = 10000 gives object
        // 1 again.
        benchmark::DoNotOptimize(doc->mFactory->LoadObject(GAObjectId{next % kPlainCount + 1, 0}));
        ++next;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedLookup);

} // namespace
