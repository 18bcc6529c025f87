/*
 * Times loading glyph outlines from a large CJK face through the font layer and through FreeType
 * alone, and separately the lookup of glyphs by Unicode value. Both loading benchmarks walk the
 * same glyph sequence and keep opening and closing the face outside the measured time. On the
 * FreeType side four callbacks collect the outline points in a sink that is passed through the
 * user pointer. The lookup benchmark keeps one face open for all its rounds.
 */
#include "core/files/GPathName.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFFontLayer.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <vector>

namespace {

constexpr const char* kNotoCJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// Glyphs loaded per round: a few pages of CJK text.
constexpr int32_t kGlyphsPerRound = 2000;

struct LayerStart {
    LayerStart() { InitializeFontLayer(); }
} gLayerStart;

// Every round opens a fresh face, so that each glyph is really loaded, not taken from the cache.
void BM_GetGlyph_Ours(benchmark::State& state) {
    // Sums a value from every glyph, so that the compiler cannot drop the loads as unused.
    double checksum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GSharedObject<GFFontImp> font = GFGetFontLoader().OpenFontFromFile(GPathName(kNotoCJK), 0);
        state.ResumeTiming();
        // The step of 17 spreads the loads over the face: glyphs 17, 34, up to 34,000. With more
        // than 34,000 glyphs in the face the remainder never wraps, so no glyph is asked for twice
        // in a round.
        for (int32_t glyph = 1; glyph <= kGlyphsPerRound; ++glyph)
            checksum += font->GetGlyph(glyph * 17 % font->GetGlyphCount())->GetWidth();
        state.PauseTiming();
        // Dropped while the clock is stopped, so that freeing the face and its loaded glyphs is
        // not measured.
        font = GSharedObject<GFFontImp>();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * kGlyphsPerRound);
}
BENCHMARK(BM_GetGlyph_Ours)->Unit(benchmark::kMillisecond);

struct PathSink {
    std::vector<FT_Vector> mPoints;
};

// FreeType goes on with the outline as long as a callback returns 0; another value would end the
// walk early.
int Move(const FT_Vector* to, void* user) {
    static_cast<PathSink*>(user)->mPoints.push_back(*to);
    return 0;
}
int Line(const FT_Vector* to, void* user) {
    static_cast<PathSink*>(user)->mPoints.push_back(*to);
    return 0;
}
// Control points are stored along with the end point, so a conic segment adds two points and a
// cubic one three.
int Conic(const FT_Vector* c, const FT_Vector* to, void* user) {
    static_cast<PathSink*>(user)->mPoints.push_back(*c);
    static_cast<PathSink*>(user)->mPoints.push_back(*to);
    return 0;
}
int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* sink = static_cast<PathSink*>(user);
    sink->mPoints.push_back(*c1);
    sink->mPoints.push_back(*c2);
    sink->mPoints.push_back(*to);
    return 0;
}

// The same loads with FreeType alone: the same pixel size and load flags, the outline walked
// into a plain point list.
void BM_GetGlyph_FreeType(benchmark::State& state) {
    FT_Library library;
    FT_Init_FreeType(&library);
    // The two trailing zeros are the shift and delta that FreeType applies to coordinates; at zero
    // the points arrive unchanged.
    const FT_Outline_Funcs funcs = {&Move, &Line, &Conic, &Cubic, 0, 0};
    long checksum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FT_Face face;
        FT_New_Face(library, kNotoCJK, 0, &face);
        FT_Set_Pixel_Sizes(face, 1000, 1000);
        state.ResumeTiming();
        for (int32_t glyph = 1; glyph <= kGlyphsPerRound; ++glyph) {
            const FT_UInt index = FT_UInt(glyph * 17 % face->num_glyphs);
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_PEDANTIC) != 0)
                continue;
            // A new sink per glyph makes its size the point count of that glyph alone, and puts
            // the growth of the list into the measured time.
            PathSink sink;
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
            checksum += face->glyph->linearHoriAdvance + long(sink.mPoints.size());
        }
        state.PauseTiming();
        FT_Done_Face(face);
        state.ResumeTiming();
    }
    FT_Done_FreeType(library);
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * kGlyphsPerRound);
}
BENCHMARK(BM_GetGlyph_FreeType)->Unit(benchmark::kMillisecond);

void BM_FindGlyphByUnicode(benchmark::State& state) {
    GSharedObject<GFFontImp> font = GFGetFontLoader().OpenFontFromFile(GPathName(kNotoCJK), 0);
    std::vector<GShortString> values;
    for (uint32_t code = 0x4E00; code < 0x4E00 + 4096; ++code)
        values.push_back(GShortString(code, 2));
    // One lookup ahead of the loop, so that anything set up by a first lookup stays out of the
    // timing.
    font->FindGlyphByUnicode(values[0], 0);
    constexpr int32_t kLookups = 1000000;
    int64_t found = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < kLookups; ++i)
            found += font->FindGlyphByUnicode(values[size_t(i) & 4095], 0);
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_FindGlyphByUnicode)->Unit(benchmark::kMillisecond);

} // namespace
