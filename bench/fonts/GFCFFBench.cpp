// Reading, writing and re-reading the 'CFF ' table of the first Noto Sans CJK face (CID-keyed,
// 65,535 glyphs, about 15 MB) against fontTools' cffLib decompiling and compiling the same bytes
// in one python3 process (its start-up is a small part of it).
#include "bench/fonts/NotoCJKFace.h"
#include "bench/pdf/QuietProcess.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFObjectReader.h"
#include "fonts/formats/GFCFFToCFF.h"
#include "fonts/management/GFReport.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr const char* kFontToolsScript = "import io, sys\n"
                                         "from fontTools.cffLib import CFFFontSet\n"
                                         "data = open(sys.argv[1], 'rb').read()\n"
                                         "cff = CFFFontSet()\n"
                                         "cff.decompile(io.BytesIO(data), None)\n"
                                         "font = type('Font', (), {'recalcBBoxes': False})()\n"
                                         "cff.compile(io.BytesIO(), font)\n";

void BM_CFFReadWriteReread_Ours(benchmark::State& state) {
    const std::string& table = cffbench::NotoCJKCFFTable();
    if (table.empty()) {
        state.SkipWithError("fonts-noto-cjk is missing");
        return;
    }
    const uint8_t* start = reinterpret_cast<const uint8_t*>(table.data());
    for (auto _ : state) {
        GFReport report;
        GFCFFObjectReader reader(start, start + table.size(), false, -1);
        std::unique_ptr<GFCFFFontSet> set;
        if (!reader.ReadFontSet(set, &report)) {
            state.SkipWithError("the table did not read");
            return;
        }
        GFCFFToCFF writer(*set);
        std::unique_ptr<GBuffer> written;
        if (!writer.WriteFontSet(written, &report)) {
            state.SkipWithError("the font set did not write");
            return;
        }
        const uint8_t* again = reinterpret_cast<const uint8_t*>(written->Data());
        GFCFFObjectReader rereader(again, again + written->Length(), false, -1);
        std::unique_ptr<GFCFFFontSet> back;
        benchmark::DoNotOptimize(rereader.ReadFontSet(back, &report).get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(table.size()));
}

void BM_CFFReadWriteReread_FontTools(benchmark::State& state) {
    const std::string& table = cffbench::NotoCJKCFFTable();
    if (table.empty()) {
        state.SkipWithError("fonts-noto-cjk is missing");
        return;
    }
    const std::string path = "/tmp/qzv-bench-cff-" + std::to_string(long(getpid())) + ".cff";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(table.data(), std::streamsize(table.size()));
    }
    for (auto _ : state) {
        if (benchprocess::RunQuietly({"/usr/bin/python3", "-c", kFontToolsScript, path}) != 0) {
            state.SkipWithError("python3 with fontTools failed");
            break;
        }
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(table.size()));
}

BENCHMARK(BM_CFFReadWriteReread_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CFFReadWriteReread_FontTools)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
