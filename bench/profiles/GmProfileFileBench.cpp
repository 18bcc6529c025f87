// Opening a profile file of 1,000 item records (spread over the seventeen categories), changing
// its name and saving it, which writes the whole file with equal objects merged and reads it
// back; against qpdf's library reading the same file and writing it whole in place of itself.
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"

#include <benchmark/benchmark.h>
// Nothing here uses qpdf's old pointer holder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int32_t kRecords = 1000;
constexpr int32_t kFirstCategory = 100;
constexpr int32_t kCategories = 17;

struct ModelStart {
    ModelStart() { GmLibraryStartup(3, 0); }
    ~ModelStart() { GmLibraryShutdown(); }
} gModelStart;

// Made on first use and removed with what it holds when the process ends.
class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/qzv-profilebench-XXXXXX";
        const char* made = mkdtemp(pattern);
        mPath = made ? made : "";
    }
    ~Scratch() {
        if (!mPath.empty())
            std::system(("rm -rf '" + mPath + "'").c_str());
    }
    std::string Path(const char* name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

const Scratch& ScratchFolder() {
    static const Scratch scratch;
    return scratch;
}

GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString(native.c_str()));
    return path;
}

// A profile whose records look like those of the checks: the header tags, eight numeric settings
// and a text.
std::string MakeProfileFile(const char* name) {
    const std::string native = ScratchFolder().Path(name);
    GmProfileFile file(PathOf(native), true);
    GmProfile& profile = *file.GetProfile();
    profile.SetName(GString("Benchmark"));
    for (int32_t i = 0; i < kRecords; ++i) {
        const GAArray items(profile.GetCategoryItems(kFirstCategory + i % kCategories, true));
        const GADoc doc = items.GetDoc();
        const GADict record(doc, GAObjectImp::kCreateDirect);
        const auto put = [&](const char* key, double value) {
            record.Put(GName(key), GANumber(doc, value, GAObjectImp::kCreateDirect));
        };
        put("100000", 1 + i % 147);
        put("100005", -1);
        put("100004", i % 3);
        put("100008", 0);
        for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8"})
            put(key, i * 0.25);
        record.Put(GName("9"), GAString(doc, GString("Label"), GAObjectImp::kCreateDirect));
        items.Append(record);
    }
    if (!file.Save())
        std::abort();
    return native;
}

void BM_ProfileOpenSave(benchmark::State& state) {
    const GPathName path = PathOf(MakeProfileFile("ours.vpp"));
    int32_t round = 0;
    for (auto _ : state) {
        GmProfileFile file(path, false);
        file.GetProfile()->SetName(GString(++round % 2 ? "Odd" : "Even"));
        if (!file.Save())
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ProfileOpenSave)->Unit(benchmark::kMillisecond);

// The peer reads lazily from its input, so it writes beside it and renames over it.
void BM_QpdfRewrite(benchmark::State& state) {
    const std::string path = MakeProfileFile("qpdf.vpp");
    const std::string written = path + ".new";
    for (auto _ : state) {
        {
            QPDF pdf;
            pdf.processFile(path.c_str());
            QPDFWriter writer(pdf, written.c_str());
            writer.write();
        }
        std::rename(written.c_str(), path.c_str());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_QpdfRewrite)->Unit(benchmark::kMillisecond);

} // namespace
