// Subsetting 1,000 glyphs spread over IPAGothic (a TrueType font of 12,728 glyphs, with
// hinting tables and a large 'cmap') while keeping the glyph ids, against hb-subset and fontTools'
// pyftsubset asked to retain the glyph ids, each run as its own process on the font file. Our
// run includes opening the subsetter (which reads 'glyf') and streaming the whole file out; the
// size of each subset file is printed beside the times. Like ours, hb-subset drops the layout
// tables (with them, its release 6 fails on this font when glyph ids are retained).
#include "bench/fonts/SubsetBench.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFSubsetterTT.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kIPAGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// Glyphs 1 + 12k for k below 1,000: spread over the whole font.
constexpr int32_t kStep = 12;

std::string TempPath(const char* what) {
    return "/tmp/qzv-bench-ttsubset-" + std::to_string(long(getpid())) + what;
}

bool HaveFont() {
    struct stat info;
    return stat(kIPAGothic, &info) == 0;
}

void BM_TTSubset1000_Ours(benchmark::State& state) {
    if (!HaveFont()) {
        state.SkipWithError("fonts-ipafont-gothic is missing");
        return;
    }
    const GSharedObject<GFFontImp> face =
        GFGetFontLoader().OpenFontFromFile(GPathName(kIPAGothic), 0);
    const GFFont font(face.Get());
    const int64_t size =
        subsetbench::TimeOurSubsets<GFSubsetterTT>(state, font, kStep, "ABCDEF+IPAGothic");
    if (size >= 0)
        state.counters["file_bytes"] = double(size);
}

void RunPeer(benchmark::State& state, const std::vector<std::string>& args,
             const std::string& output) {
    if (!HaveFont()) {
        state.SkipWithError("fonts-ipafont-gothic is missing");
        return;
    }
    subsetbench::TimePeer(state, args);
    struct stat info;
    state.counters["file_bytes"] = stat(output.c_str(), &info) == 0 ? double(info.st_size) : -1;
    std::remove(output.c_str());
}

void BM_TTSubset1000_HbSubset(benchmark::State& state) {
    const std::string output = TempPath("-hb.ttf");
    RunPeer(state,
            {"hb-subset", "--gids=" + subsetbench::GlyphList(kStep), "--retain-gids",
             "--drop-tables+=GSUB,GDEF", "--output-file=" + output, kIPAGothic},
            output);
}

void BM_TTSubset1000_PyFtSubset(benchmark::State& state) {
    const std::string output = TempPath("-ft.ttf");
    RunPeer(state,
            {"/usr/bin/python3", "-m", "fontTools.subset", kIPAGothic,
             "--gids=" + subsetbench::GlyphList(kStep), "--retain-gids",
             "--layout-features=", "--notdef-outline", "--output-file=" + output},
            output);
}

BENCHMARK(BM_TTSubset1000_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TTSubset1000_HbSubset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TTSubset1000_PyFtSubset)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
