// Reading, writing and re-reading the 'CFF ' table of the first Noto Sans CJK face (CID-keyed,
// 65,535 glyphs, about 15 MB) against fontTools' cffLib decompiling and compiling the same bytes
// in one python3 process (its start-up is a small part of it).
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
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr const char* kNotoCJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

constexpr const char* kFontToolsScript = "import io, sys\n"
                                         "from fontTools.cffLib import CFFFontSet\n"
                                         "data = open(sys.argv[1], 'rb').read()\n"
                                         "cff = CFFFontSet()\n"
                                         "cff.decompile(io.BytesIO(data), None)\n"
                                         "font = type('Font', (), {'recalcBBoxes': False})()\n"
                                         "cff.compile(io.BytesIO(), font)\n";

uint32_t BigEndian(const std::string& bytes, size_t at, int n) {
    uint32_t value = 0;
    for (int i = 0; i < n; ++i)
        value = (value << 8) | uint8_t(bytes.at(at + size_t(i)));
    return value;
}

// The 'CFF ' table of the collection's first face, empty when the file is not there.
std::string CFFTable() {
    std::ifstream in(kNotoCJK, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 16 || file.compare(0, 4, "ttcf") != 0)
        return std::string();
    const size_t face = BigEndian(file, 12, 4);
    const uint32_t tables = BigEndian(file, face + 4, 2);
    for (uint32_t i = 0; i < tables; ++i) {
        const size_t record = face + 12 + 16 * size_t(i);
        if (file.compare(record, 4, "CFF ") == 0)
            return file.substr(BigEndian(file, record + 8, 4), BigEndian(file, record + 12, 4));
    }
    return std::string();
}

const std::string& Table() {
    static const std::string table = CFFTable();
    return table;
}

void BM_CFFReadWriteReread_Ours(benchmark::State& state) {
    const std::string& table = Table();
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
    const std::string& table = Table();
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
