#include "bench/pdf/QuietProcess.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "fonts/platform/posix/PFSystemFontIteratorDS.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// A whole scan of the installed fonts: every file below fontconfig's font folders opened and
// described, against fc-scan describing the same folders (as a process, output discarded).
// The font layer is started by the glyph benchmarks of this binary.

namespace {

void BM_ScanSystemFonts_Ours(benchmark::State& state) {
    int64_t records = 0;
    for (auto _ : state) {
        GFFileManager manager;
        manager.AddIterator(new GFSystemFontIteratorDS());
        manager.FinishAll();
        records = 0;
        const GFFileManager::FileIndex& files = manager.GetFileIndex();
        for (int32_t f = files.Next(0); f >= 0; f = files.Next(f + 1))
            records += files.ValueAt(f).GetCount();
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ScanSystemFonts_Ours)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ScanSystemFonts_FcScan(benchmark::State& state) {
    std::vector<std::string> args = {"fc-scan", "--format", "%{file}\n"};
    const GTable<GPathName> folders = PFSystemFontIteratorDS::GetFontFolders();
    for (int32_t i = 0; i < folders.GetCount(); ++i)
        args.push_back(GString::ToStdString(folders[i].GetPathString(), GUtf8EncodingGet()));
    for (auto _ : state) {
        if (benchprocess::RunQuietly(args) != 0) {
            state.SkipWithError("fc-scan failed");
            break;
        }
    }
}
BENCHMARK(BM_ScanSystemFonts_FcScan)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
