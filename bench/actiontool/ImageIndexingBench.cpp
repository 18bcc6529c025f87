// De-indexing a 50-megapixel 8-bit Indexed RGB image and indexing a 12-megapixel RGB image of
// 200 colours, beside NumPy doing the same table lookup and palette search on the same data
// (image_indexing_data.py makes the data and times NumPy, best of three; the NumPy benchmarks
// report that time).
#include "actiontool/GOImagePaletteIndexing.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorPalette.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "visitors/services/GOImageDeIndexer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int32_t kChunk = 1 << 20;

// The data in a scratch folder of its own, removed at the end of the run.
struct BenchData {
    ~BenchData() {
        if (doc.IsValid())
            doc.Close();
        if (!folder.empty()) {
            for (const char* name : {"/deindex.pdf", "/rgb200.bin"})
                std::remove((folder + name).c_str());
            ::rmdir(folder.c_str());
        }
    }

    bool ready = false;
    std::string folder;
    double numpyDeIndex = 0;
    double numpySearch = 0;
    GBuffer rgb;
    GADoc doc;
};

void MakeBenchData(BenchData& made) {
    if (!GOLibraryStartup())
        return;
    char pattern[] = "/tmp/qzv-index-bench-XXXXXX";
    if (!::mkdtemp(pattern))
        return;
    made.folder = pattern;
    const std::string command = "/usr/bin/python3 " QZV_SOURCE_DIR
                                "/bench/actiontool/image_indexing_data.py " +
                                made.folder;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return;
    const int got = std::fscanf(pipe, "%lf %lf", &made.numpyDeIndex, &made.numpySearch);
    if (::pclose(pipe) != 0 || got != 2)
        return;
    std::ifstream in(made.folder + "/rgb200.bin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    made.rgb.Assign(bytes.data(), int32_t(bytes.size()));
    GPathName path;
    path.SetNativePath(GString::FromStdString(made.folder + "/deindex.pdf", GUtf8EncodingGet()));
    made.doc = GADocFactory::GetDefault()->OpenDocument(path, GBuffer(), true);
    made.ready = made.doc.IsValid() && made.rgb.Length() == 4000 * 3000 * 3;
}

BenchData& Data() {
    static BenchData data;
    static const bool made = [] {
        MakeBenchData(data);
        return true;
    }();
    (void)made;
    return data;
}

void BM_DeIndexIndexedRGB50MP(benchmark::State& state) {
    BenchData& data = Data();
    if (!data.ready) {
        state.SkipWithError("no benchmark data (python3-numpy, python3-pikepdf)");
        return;
    }
    auto* resource = dynamic_cast<GOImageResource*>(
        GOObjectFactory::Instance()->GetXObjectResource(data.doc.GetRoot().Get("Image")));
    if (!resource) {
        state.SkipWithError("no image");
        return;
    }
    GOImage image(resource);
    GOImageDeIndexer deIndexer(image);
    GBuffer part;
    int64_t bytes = 0;
    for (auto _ : state) {
        deIndexer.Rewind();
        bytes = 0;
        int32_t got;
        while ((got = deIndexer.Read(part, kChunk)) > 0)
            bytes += got;
        benchmark::DoNotOptimize(bytes);
    }
    if (bytes != int64_t(10000) * 5000 * 3)
        state.SkipWithError("wrong byte count");
    state.SetItemsProcessed(state.iterations() * 10000 * 5000);
}

void BM_NumPyDeIndexIndexedRGB50MP(benchmark::State& state) {
    BenchData& data = Data();
    if (!data.ready) {
        state.SkipWithError("no benchmark data (python3-numpy, python3-pikepdf)");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(data.numpyDeIndex);
    state.SetItemsProcessed(state.iterations() * 10000 * 5000);
}

void BM_IndexRGB12MP200Colours(benchmark::State& state) {
    BenchData& data = Data();
    if (!data.ready) {
        state.SkipWithError("no benchmark data (python3-numpy, python3-pikepdf)");
        return;
    }
    int32_t colours = 0;
    for (auto _ : state) {
        GOColorPalette palette;
        std::unique_ptr<GInStream> indices = BuildPaletteIndices(
            std::make_unique<GMemoryInStream>(data.rgb), 4000, 3000, 3, 8, palette);
        int32_t bits = 0;
        std::unique_ptr<GInStream> packed =
            PackPaletteIndices(std::move(indices), palette, 4000, bits);
        GBuffer part;
        int64_t total = 0;
        int32_t got;
        while ((got = packed->Read(part, kChunk)) > 0)
            total += got;
        benchmark::DoNotOptimize(total);
        colours = palette.GetCount();
    }
    if (colours != 200)
        state.SkipWithError("wrong palette");
    state.SetItemsProcessed(state.iterations() * 4000 * 3000);
}

void BM_NumPyIndexRGB12MP200Colours(benchmark::State& state) {
    BenchData& data = Data();
    if (!data.ready) {
        state.SkipWithError("no benchmark data (python3-numpy, python3-pikepdf)");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(data.numpySearch);
    state.SetItemsProcessed(state.iterations() * 4000 * 3000);
}

} // namespace

BENCHMARK(BM_DeIndexIndexedRGB50MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NumPyDeIndexIndexedRGB50MP)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK(BM_IndexRGB12MP200Colours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NumPyIndexRGB12MP200Colours)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
