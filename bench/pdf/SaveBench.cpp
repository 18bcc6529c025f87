// Full saves of a generated file of 100,000 small objects through the save driver, written to
// memory: objects and bytes per second, once with every object written plainly and once with
// the objects packed into object streams (the input then reads them from object streams too).
#include "bench/pdf/ItemsFile.h"
#include "core/files/GPathName.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

constexpr uint32_t kItems = 100000;
// Catalog, page tree, page and the array of items come first.
constexpr uint32_t kFirstItem = 5;

GADoc OpenWritable(const std::string& path) {
    GADoc doc(new GADocNativeImp(GPathName(path.c_str()), GBuffer(), true, false));
    static_cast<GADocNativeImp*>(doc.GetDocImp())->Open();
    return doc;
}

GANativeObjectFactory& FactoryOf(const GADoc& doc) {
    return *static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory();
}

GBuffer SaveToMemory(const GADoc& doc, int32_t reserve) {
    GBuffer bytes;
    bytes.Reserve(reserve);
    GMemoryOutStream out(&bytes);
    FactoryOf(doc).Save(out, 0, GADocSaveParams(0));
    return bytes;
}

// The plain input with a classic table, and the same objects saved once with object streams.
struct BenchFiles {
    BenchFiles() {
        char folder[] = "/tmp/qzv-save-bench-XXXXXX";
        if (!::mkdtemp(folder))
            std::abort();
        mFolder = folder;
        mPlain = mFolder + "/plain.pdf";
        mPacked = mFolder + "/packed.pdf";

        const std::string text = itemsfile::MakeItemsFile(kItems, kFirstItem);
        itemsfile::WriteBytes(mPlain, text);
        mPlainSize = static_cast<int32_t>(text.size());

        const GADoc doc = OpenWritable(mPlain);
        GANativeObjectFactory& factory = FactoryOf(doc);
        for (uint32_t i = 0; i < kItems; ++i)
            factory.GetObject(kFirstItem + i, 0)->SetCompressed(true);
        const GBuffer packed = SaveToMemory(doc, mPlainSize);
        itemsfile::WriteBytes(mPacked, GBuffer::ToStdString(packed));
        static_cast<GADocNativeImp*>(doc.GetDocImp())->Close();
    }
    ~BenchFiles() {
        ::unlink(mPlain.c_str());
        ::unlink(mPacked.c_str());
        ::rmdir(mFolder.c_str());
    }
    std::string mFolder;
    std::string mPlain;
    std::string mPacked;
    int32_t mPlainSize = 0;
};

const BenchFiles& Files() {
    static const BenchFiles files;
    return files;
}

void RunFullSave(benchmark::State& state, const std::string& path) {
    int64_t written = 0;
    for (auto _ : state) {
        const GADoc doc = OpenWritable(path);
        const GBuffer bytes = SaveToMemory(doc, Files().mPlainSize);
        written += bytes.Length();
        static_cast<GADocNativeImp*>(doc.GetDocImp())->Close();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * (kItems + kFirstItem - 1));
    state.SetBytesProcessed(written);
}

void BM_FullSavePlainObjects(benchmark::State& state) {
    RunFullSave(state, Files().mPlain);
}
BENCHMARK(BM_FullSavePlainObjects)->Unit(benchmark::kMillisecond);

void BM_FullSaveIntoObjectStreams(benchmark::State& state) {
    RunFullSave(state, Files().mPacked);
}
BENCHMARK(BM_FullSaveIntoObjectStreams)->Unit(benchmark::kMillisecond);

} // namespace
