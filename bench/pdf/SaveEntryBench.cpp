// Saves through the document's save entry onto the document's own file: the whole file work
// (temporary file beside the target, sync, rename, reload) around the save driver. A file of
// 100,000 small objects with one object changed, saved in full and as an update; an update is
// appended to a copy of the file, so its cost grows with the file, not with the change.
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAPDFLayer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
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

std::string MakeFile() {
    std::string text = "%PDF-1.5\n";
    std::string xref = "xref\n0 " + std::to_string(kFirstItem + kItems) + "\n0000000000 65535 f \n";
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
    return text + xref + "trailer\n<< /Size " + std::to_string(kFirstItem + kItems) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

void WriteFile(const std::string& path, const std::string& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

int64_t SizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : 0;
}

void RunEntrySave(benchmark::State& state, int32_t flags) {
    char folder[] = "/tmp/qzv-entry-bench-XXXXXX";
    if (!::mkdtemp(folder))
        std::abort();
    const std::string path = std::string(folder) + "/doc.pdf";
    const std::string original = MakeFile();
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteFile(path, original);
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
