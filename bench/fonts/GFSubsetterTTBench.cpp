// Subsetting 1,000 glyphs spread over IPAGothic (a TrueType font of 12,728 glyphs, with
// hinting tables and a large 'cmap') while keeping the glyph ids, against hb-subset and fontTools'
// pyftsubset asked to retain the glyph ids, each run as its own process on the font file. Our
// run includes opening the subsetter (which reads 'glyf') and streaming the whole file out; the
// size of each subset file is printed beside the times. Like ours, hb-subset drops the layout
// tables (with them, its release 6 fails on this font when glyph ids are retained).
#include "bench/pdf/QuietProcess.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GInStream.h"
#include "core/text/GName.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFSubsetterTT.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFReport.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kIPAGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char* kIdentityH = "/usr/share/poppler/cMap/Identity-H";

// 1 + 12k for k below 1,000: spread over the whole font.
std::vector<int32_t> BenchGlyphs() {
    std::vector<int32_t> glyphs;
    for (int32_t k = 0; k < 1000; ++k)
        glyphs.push_back(1 + 12 * k);
    return glyphs;
}

std::string GlyphList() {
    std::string list;
    for (const int32_t g : BenchGlyphs())
        list += (list.empty() ? "" : ",") + std::to_string(g);
    return list;
}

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
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    encoding->SetCMap(GFCMapCID(GFParsedStream(GPathName(kIdentityH))));
    encoding->SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    encoding->SetFont(font);
    GBuffer text;
    for (const int32_t g : BenchGlyphs()) {
        const uint8_t code[2] = {uint8_t(g >> 8), uint8_t(g)};
        text.Append(code, 2);
    }
    int64_t size = 0;
    for (auto _ : state) {
        GFReport report;
        GFSubsetterTT subsetter(font, &report);
        if (report.HasErrors() || !subsetter.AddGlyphs(text, *encoding, &report)) {
            state.SkipWithError("the font did not subset");
            return;
        }
        std::unique_ptr<GInStream> out;
        GName kind;
        subsetter.CreateSubset(out, GBuffer("ABCDEF+IPAGothic"), kind, &report);
        GBuffer bytes;
        out->CopyAllTo(bytes);
        size = bytes.Length();
    }
    state.counters["file_bytes"] = double(size);
}

void RunPeer(benchmark::State& state, const std::vector<std::string>& args,
             const std::string& output) {
    if (!HaveFont()) {
        state.SkipWithError("fonts-ipafont-gothic is missing");
        return;
    }
    for (auto _ : state) {
        if (benchprocess::RunQuietly(args) != 0) {
            state.SkipWithError("the peer failed");
            break;
        }
    }
    struct stat info;
    state.counters["file_bytes"] = stat(output.c_str(), &info) == 0 ? double(info.st_size) : -1;
    std::remove(output.c_str());
}

void BM_TTSubset1000_HbSubset(benchmark::State& state) {
    const std::string output = TempPath("-hb.ttf");
    RunPeer(state,
            {"hb-subset", "--gids=" + GlyphList(), "--retain-gids", "--drop-tables+=GSUB,GDEF",
             "--output-file=" + output, kIPAGothic},
            output);
}

void BM_TTSubset1000_PyFtSubset(benchmark::State& state) {
    const std::string output = TempPath("-ft.ttf");
    RunPeer(state,
            {"/usr/bin/python3", "-m", "fontTools.subset", kIPAGothic, "--gids=" + GlyphList(),
             "--retain-gids", "--layout-features=", "--notdef-outline", "--output-file=" + output},
            output);
}

BENCHMARK(BM_TTSubset1000_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TTSubset1000_HbSubset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TTSubset1000_PyFtSubset)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
