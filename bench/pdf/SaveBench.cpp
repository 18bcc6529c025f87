// Full saves of a generated file of 100,000 small objects through the save driver, written to
// memory: objects and bytes per second, once with every object written plainly and once with
// the objects packed into object streams (the input then reads them from object streams too).
#include "core/files/GPathName.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAPDFLayer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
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

void WriteFile(const std::string& path, const std::string& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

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

        std::string text = "%PDF-1.5\n";
        std::string xref =
            "xref\n0 " + std::to_string(kFirstItem + kItems) + "\n0000000000 65535 f \n";
        auto add = [&](uint32_t number, const std::string& body) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", text.size());
            xref += entry;
            text += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
        };
        add(1, "<< /Type /Catalog /Pages 2 0 R /Items 4 0 R >>");
        add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
        add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
        std::string items = "[";
        for (uint32_t i = 0; i < kItems; ++i)
            items += " " + std::to_string(kFirstItem + i) + " 0 R";
        add(4, items + " ]");
        for (uint32_t i = 0; i < kItems; ++i)
            add(kFirstItem + i, "<< /Type /Annot /Rect [0 0 10 " + std::to_string(i) +
                                    "] /Contents (note " + std::to_string(i) + ") >>");
        const size_t start = text.size();
        text += xref + "trailer\n<< /Size " + std::to_string(kFirstItem + kItems) +
                " /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
        WriteFile(mPlain, text);
        mPlainSize = static_cast<int32_t>(text.size());

        const GADoc doc = OpenWritable(mPlain);
        GANativeObjectFactory& factory = FactoryOf(doc);
        for (uint32_t i = 0; i < kItems; ++i)
            factory.GetObject(kFirstItem + i, 0)->SetCompressed(true);
        const GBuffer packed = SaveToMemory(doc, mPlainSize);
        WriteFile(mPacked, GBuffer::ToStdString(packed));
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
