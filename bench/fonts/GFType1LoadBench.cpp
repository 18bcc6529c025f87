/*
 * Times opening a folder of Type 1 fonts together with their AFM metrics, once through the font
 * loader and once through FreeType. Both benchmarks take the same sorted list of path pairs,
 * collected before the clock starts. Each counts the fonts it opened and reports an error if the
 * total falls short of rounds times fonts.
 */
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFParsedStreamImp.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kURWFolder = "/usr/share/fonts/type1/urw-base35";

struct LayerStart {
    LayerStart() { InitializeFontLayer(); }
} gLayerStart;

// The 35 URW base fonts as (program, metrics) paths.
std::vector<std::pair<std::string, std::string>> URWFonts() {
    std::vector<std::pair<std::string, std::string>> fonts;
    // A folder that cannot be opened gives an empty list.
    if (DIR* dir = ::opendir(kURWFolder)) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // The length test comes first because size() - 3 would wrap around for shorter names.
            // A file "X.t1" gives the base "X" and so the pair "X.t1" and "X.afm"; whether the
            // metrics file exists is not checked here.
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".t1") == 0) {
                const std::string base =
                    std::string(kURWFolder) + "/" + name.substr(0, name.size() - 3);
                fonts.emplace_back(base + ".t1", base + ".afm");
            }
        }
        ::closedir(dir);
    }
    // readdir promises no order; sorting gives both benchmarks the same sequence.
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

// Opening every URW font with its AFM file as the font handles do: the face, the RunInt scan
// of the decrypted Private dictionary, the metrics and the Type 1 implementation.
void BM_ParseType1WithMetrics_Ours(benchmark::State& state) {
    const auto fonts = URWFonts();
    // The path lists are prepared up front, program first and metrics second, so that building
    // path names is not timed.
    std::vector<GTable<GPathName>> lists;
    for (const auto& [program, metrics] : fonts) {
        GTable<GPathName> paths;
        paths.Append(GPathName(program.c_str()));
        paths.Append(GPathName(metrics.c_str()));
        lists.push_back(paths);
    }
    GFFontLoader& loader = GFGetFontLoader();
    int64_t opened = 0;
    for (auto _ : state) {
        for (const GTable<GPathName>& paths : lists) {
            // The reference ends with each pass of the inner loop, so letting go of the font is
            // timed, as FT_Done_Face is for the peer.
            GSharedObject<GFParsedStreamImp> imp = loader.ParseFiles(paths);
            opened += imp.IsNull() ? 0 : 1;
        }
    }
    // With 35 fonts and 10 rounds the count must be 350; a single failure in any round makes it
    // differ.
    if (opened != static_cast<int64_t>(state.iterations() * fonts.size()))
        state.SkipWithError("a font did not open");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(fonts.size()));
}
BENCHMARK(BM_ParseType1WithMetrics_Ours)->Unit(benchmark::kMillisecond);

// The peer: FreeType alone opening each font and attaching its AFM file.
void BM_ParseType1WithMetrics_FreeType(benchmark::State& state) {
    const auto fonts = URWFonts();
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        state.SkipWithError("no FreeType");
        return;
    }
    int64_t opened = 0;
    for (auto _ : state) {
        for (const auto& [program, metrics] : fonts) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, program.c_str(), 0, &face) != 0)
                continue;
            // A font counts only if its metrics were attached too. The face is closed in either
            // case.
            if (FT_Attach_File(face, metrics.c_str()) == 0)
                ++opened;
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(library);
    if (opened != static_cast<int64_t>(state.iterations() * fonts.size()))
        state.SkipWithError("a font did not open");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(fonts.size()));
}
BENCHMARK(BM_ParseType1WithMetrics_FreeType)->Unit(benchmark::kMillisecond);

} // namespace
