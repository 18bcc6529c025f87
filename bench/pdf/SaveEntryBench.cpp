// Saves through the document's save entry onto the document's own file: the whole file work
// (temporary file beside the target, sync, rename, reload) around the save driver. A file of
// 100,000 small objects with one object changed, saved in full and as an update; an update is
// appended to a copy of the file, so its cost grows with the file, not with the change.
#include "bench/pdf/ItemsFile.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANumber.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

constexpr uint32_t kItems = 100000;
constexpr uint32_t kFirstItem = 5;

int64_t SizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : 0;
}

void RunEntrySave(benchmark::State& state, int32_t flags) {
    char folder[] = "/tmp/qzv-entry-bench-XXXXXX";
    if (!::mkdtemp(folder))
        std::abort();
    const std::string path = std::string(folder) + "/doc.pdf";
    const std::string original = itemsfile::MakeItemsFile(kItems, kFirstItem);
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        itemsfile::WriteBytes(path, original);
        const GADoc doc(new GADocNativeImp(GPathName(path.c_str()), GBuffer(), true, false));
        GADocNativeImp* imp = static_cast<GADocNativeImp*>(doc.GetDocImp());
        imp->Open();
        GADict(doc.GetObject(3)).Put("Rotate", GANumber(doc, 90, GAObjectImp::kCreateDirect));
        state.ResumeTiming();
        imp->Save(GADocSaveParams(flags));
        state.PauseTiming();
        bytes += SizeOf(path);
        imp->Close();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
    ::unlink(path.c_str());
    ::rmdir(folder);
}

void BM_EntryFullSaveOntoItself(benchmark::State& state) {
    RunEntrySave(state, 0);
}
BENCHMARK(BM_EntryFullSaveOntoItself)->Unit(benchmark::kMillisecond);

void BM_EntryUpdateOntoItself(benchmark::State& state) {
    RunEntrySave(state, GADocSaveParams::kIncremental);
}
BENCHMARK(BM_EntryUpdateOntoItself)->Unit(benchmark::kMillisecond);

} // namespace
