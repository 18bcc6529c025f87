// Tracking every glyph of the first Noto Sans CJK face (CID-keyed, 65,535 glyphs, with local and
// global subroutines) against FreeType loading every glyph unscaled from the same file bytes.
#include "bench/fonts/NotoCJKFace.h"
#include "fonts/formats/GFCFFCharStringTracker.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFObjectReader.h"
#include "fonts/management/GFReport.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace {

void BM_TrackEveryGlyph_Ours(benchmark::State& state) {
    const std::string& table = cffbench::NotoCJKCFFTable();
    if (table.empty()) {
        state.SkipWithError("fonts-noto-cjk is missing");
        return;
    }
    const auto* start = reinterpret_cast<const uint8_t*>(table.data());
    GFReport readReport;
    GFCFFObjectReader reader(start, start + table.size(), false, -1);
    std::unique_ptr<GFCFFFontSet> set;
    if (!reader.ReadFontSet(set, &readReport)) {
        state.SkipWithError("the table did not read");
        return;
    }
    int32_t glyphs = 0;
    for (auto _ : state) {
        GFCFFCharStringTracker tracker(set.get());
        GFReport report;
        const GFCFFIndex* charStrings = tracker.GetCharStrings();
        glyphs = charStrings ? charStrings->GetCount() : 0;
        for (int32_t glyph = 0; glyph < glyphs; ++glyph) {
            if (!tracker.TrackGlyph(glyph, &report)) {
                state.SkipWithError("a glyph did not interpret");
                return;
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * glyphs);
}

void BM_TrackEveryGlyph_FreeTypeNoScale(benchmark::State& state) {
    const std::string& file = cffbench::NotoCJKFileBytes();
    if (file.empty()) {
        state.SkipWithError("fonts-noto-cjk is missing");
        return;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(file.data()),
                           FT_Long(file.size()), 0, &face) != 0) {
        state.SkipWithError("FreeType did not open the face");
        if (library)
            FT_Done_FreeType(library);
        return;
    }
    for (auto _ : state) {
        for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph)
            benchmark::DoNotOptimize(FT_Load_Glyph(face, FT_UInt(glyph), FT_LOAD_NO_SCALE));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(face->num_glyphs));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

BENCHMARK(BM_TrackEveryGlyph_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackEveryGlyph_FreeTypeNoScale)->Unit(benchmark::kMillisecond);

} // namespace
