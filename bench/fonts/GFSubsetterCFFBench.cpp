// Subsetting 1,000 of the 65,535 glyphs of the first Noto Sans CJK face (CID-keyed, with local
// and global subroutines) to a bare CFF, against hb-subset and fontTools' pyftsubset keeping the
// same glyph ids, each run as its own process on the collection file. The size of the CFF data
// each one writes is printed beside the times (the peers write whole OpenType fonts: their
// 'CFF ' table is measured).
#include "bench/fonts/NotoCJKFace.h"
#include "bench/fonts/SubsetBench.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFSubsetterCFF.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Glyphs 1 + 65k for k below 1,000: spread over the whole face.
constexpr int32_t kStep = 65;

std::string TempPath(const char* what) {
    return "/tmp/qzv-bench-subset-" + std::to_string(long(getpid())) + what;
}

// The length of the 'CFF ' table of an OpenType file, or -1.
int64_t CFFTableLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 12)
        return -1;
    const uint32_t tables = cffbench::BigEndian(file, 4, 2);
    for (uint32_t i = 0; i < tables && 12 + 16 * size_t(i + 1) <= file.size(); ++i) {
        const size_t record = 12 + 16 * size_t(i);
        if (file.compare(record, 4, "CFF ") == 0)
            return int64_t(cffbench::BigEndian(file, record + 12, 4));
    }
    return -1;
}

void BM_CFFSubset1000_Ours(benchmark::State& state) {
    if (cffbench::NotoCJKFileBytes().empty()) {
        state.SkipWithError("fonts-noto-cjk is missing");
        return;
    }
    const GSharedObject<GFFontImp> face =
        GFGetFontLoader().OpenFontFromFile(GPathName(cffbench::kNotoCJK), 0);
    const GFFont font(face.Get());
    const int64_t size =
        subsetbench::TimeOurSubsets<GFSubsetterCFF>(state, font, kStep, "ABCDEF+NotoSansCJK");
    if (size >= 0)
        state.counters["cff_bytes"] = double(size);
}

void RunPeer(benchmark::State& state, const std::vector<std::string>& args,
             const std::string& output) {
    if (cffbench::NotoCJKFileBytes().empty()) {
        state.SkipWithError("fonts-noto-cjk is missing");
        return;
    }
    subsetbench::TimePeer(state, args);
    state.counters["cff_bytes"] = double(CFFTableLength(output));
    std::remove(output.c_str());
}

void BM_CFFSubset1000_HbSubset(benchmark::State& state) {
    const std::string output = TempPath("-hb.otf");
    RunPeer(state,
            {"hb-subset", "--face-index=0", "--gids=" + subsetbench::GlyphList(kStep),
             "--layout-features-=*", "--output-file=" + output, cffbench::kNotoCJK},
            output);
}

void BM_CFFSubset1000_PyFtSubset(benchmark::State& state) {
    const std::string output = TempPath("-ft.otf");
    RunPeer(state,
            {"/usr/bin/python3", "-m", "fontTools.subset", cffbench::kNotoCJK, "--font-number=0",
             "--gids=" + subsetbench::GlyphList(kStep), "--layout-features=", "--notdef-outline",
             "--output-file=" + output},
            output);
}

BENCHMARK(BM_CFFSubset1000_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CFFSubset1000_HbSubset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CFFSubset1000_PyFtSubset)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
