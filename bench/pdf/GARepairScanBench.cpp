// The repair scan over a large file that has lost its cross-reference data, against qpdf's
// reconstruction of the same file (qpdf --check), in one run.
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GANativePDFFile.h"
#include "pdf/native/GANativeRepairScanner.h"
#include "pdf/objects/GAXRefOriginal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

constexpr int kObjects = 100000;

// Pages and content streams in turn, with no cross-reference: every reader must rebuild it.
class DamagedFile {
public:
    DamagedFile() {
        char name[] = "/tmp/GARepairScanBench-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            std::abort();
        close(fd);
        mPath = name;
        std::FILE* out = std::fopen(name, "wb");
        std::string bytes = "%PDF-1.4\n1 0 obj\n<</Type/Catalog/Pages 2 0 R>>\nendobj\n"
                            "2 0 obj\n<</Type/Pages/Kids[]/Count 0>>\nendobj\n";
        const std::string content(900, 'x');
        for (int n = 3; n < kObjects; n += 2) {
            bytes += std::to_string(n) +
                     " 0 obj\n<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]"
                     "/Contents " +
                     std::to_string(n + 1) + " 0 R>>\nendobj\n";
            bytes += std::to_string(n + 1) + " 0 obj\n<</Length " + std::to_string(content.size()) +
                     ">>stream\n" + content + "\nendstream\nendobj\n";
        }
        bytes += "trailer\n<</Root 1 0 R/Size " + std::to_string(kObjects + 1) + ">>\n%%EOF\n";
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        mSize = static_cast<int64_t>(bytes.size());
    }
    ~DamagedFile() { std::remove(mPath.c_str()); }

    const std::string& Path() const { return mPath; }
    int64_t Size() const { return mSize; }

private:
    std::string mPath;
    int64_t mSize = 0;
};

const DamagedFile& File() {
    static const DamagedFile file;
    return file;
}

void BM_RepairScan(benchmark::State& state) {
    const GPathName path(GString(File().Path().c_str()));
    for (auto _ : state) {
        GANativePDFFile file(path);
        GANativeRepairScanner scanner(nullptr, &file);
        std::unique_ptr<GAXRefOriginal> table = scanner.BuildXRef();
        benchmark::DoNotOptimize(table.get());
    }
    state.SetBytesProcessed(state.iterations() * File().Size());
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_RepairScan)->Unit(benchmark::kMillisecond);

// qpdf warns about the reconstruction, so its exit status is not looked at.
void RunQpdf(benchmark::State& state, const char* option) {
    const std::string command =
        std::string("qpdf ") + option + " '" + File().Path() + "' >/dev/null 2>&1";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const auto end = std::chrono::steady_clock::now();
        if (status == -1) {
            state.SkipWithError("qpdf could not be run");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetBytesProcessed(state.iterations() * File().Size());
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// Rebuilding the table and printing it: the nearest to what the repair scan does.
void BM_QpdfShowXRef(benchmark::State& state) {
    RunQpdf(state, "--show-xref");
}
BENCHMARK(BM_QpdfShowXRef)->UseManualTime()->Unit(benchmark::kMillisecond);

// Rebuilding the table, then reading every object.
void BM_QpdfCheck(benchmark::State& state) {
    RunQpdf(state, "--check");
}
BENCHMARK(BM_QpdfCheck)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
