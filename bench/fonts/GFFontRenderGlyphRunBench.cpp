// A 100-glyph run of DejaVu Sans at 48 px drawn by the font handle, against FreeType driven
// directly: one face set to the size once, then per glyph the pen as translation,
// FT_Load_Glyph(FT_LOAD_RENDER) and a clipped copy of the coverage into the same buffer.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFParsedStream.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int32_t kGlyphs = 100;
constexpr unsigned kPixels = 48;
constexpr int32_t kWidth = 3200;
constexpr int32_t kRows = 80;

// Starts the font layer before main, ahead of the first font handle.
struct LayerStart {
    LayerStart() { InitializeFontLayer(); }
} gLayerStart;

// The glyphs of "Hamburgefonstiv" repeated, as FreeType's cmap gives them.
std::vector<long> RunGlyphs(FT_Face face) {
    const char* text = "Hamburgefonstiv";
    std::vector<long> glyphs;
    // The text has 15 letters, so 100 glyphs are six whole words and the ten letters "Hamburgefo".
    for (int32_t i = 0; i < kGlyphs; ++i)
        glyphs.push_back(static_cast<long>(FT_Get_Char_Index(face, text[i % 15])));
    return glyphs;
}

// Owns the library and the face opened from it. The face must be closed first: FT_Done_FreeType
// also destroys the faces still open, and closing one afterwards would touch freed memory.
struct PeerFace {
    PeerFace() {
        FT_Init_FreeType(&library);
        FT_New_Face(library, kDejaVuSans, 0, &face);
    }
    ~PeerFace() {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// The FreeType face only supplies the glyph ids here, so that both benchmarks draw the same run;
// the drawing is done by the font handle.
void BM_RenderGlyphRun_Ours(benchmark::State& state) {
    PeerFace peer;
    const std::vector<long> glyphs = RunGlyphs(peer.face);
    GTable<long> run;
    for (long g : glyphs)
        run.Append(g);
    const GFFont font{GFParsedStream(GPathName(kDejaVuSans))};
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kRows);
    for (auto _ : state) {
        // Both benchmarks clear the buffer inside the timed loop, so this cost is the same on each
        // side.
        std::fill(pixels.begin(), pixels.end(), 0);
        benchmark::DoNotOptimize(font.RenderGlyphRun(run, kPixels, kPixels, pixels.data(),
                                                     pixels.size() * 4, kWidth * 4, 4, 60));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kGlyphs);
}
BENCHMARK(BM_RenderGlyphRun_Ours)->Unit(benchmark::kMicrosecond);

void BM_RenderGlyphRun_FreeTypeLoop(benchmark::State& state) {
    PeerFace peer;
    const std::vector<long> glyphs = RunGlyphs(peer.face);
    FT_Set_Pixel_Sizes(peer.face, kPixels, kPixels);
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kRows);
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), 0);
        // FreeType counts in 1/64 pixel with y upwards from the bottom edge. The pen starts at x =
        // 4 and y = 80 - 60 = 20 pixels, which puts the baseline 60 rows below the top.
        FT_Vector pen{4 * 64, (kRows - 60) * 64};
        for (long glyph : glyphs) {
            // FreeType copies the translation, so it has to be set again after each move of the
            // pen. It is applied before rendering, so bitmap_left and bitmap_top already include
            // the pen position.
            FT_Set_Transform(peer.face, nullptr, &pen);
            if (FT_Load_Glyph(peer.face, static_cast<FT_UInt>(glyph), FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot slot = peer.face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            for (int32_t r = 0; r < static_cast<int32_t>(bitmap.rows); ++r) {
                // Turns the upward y into a row counted from the top. A glyph reaching 35 pixels
                // above the baseline has bitmap_top 20 + 35 = 55, so its first row is 80 - 55 =
                // 25.
                const int32_t y = kRows - slot->bitmap_top + r;
                if (y < 0 || y >= kRows)
                    continue;
                const unsigned char* source = bitmap.buffer + r * bitmap.pitch;
                for (int32_t c = 0; c < static_cast<int32_t>(bitmap.width); ++c) {
                    const int32_t x = slot->bitmap_left + c;
                    // Zero coverage is skipped, so the empty margin of one glyph does not wipe out
                    // a neighbour it overlaps. Other values replace the first byte of the
                    // four-byte pixel.
                    if (x >= 0 && x < kWidth && source[c] != 0)
                        reinterpret_cast<uint8_t*>(&pixels[y * kWidth + x])[0] = source[c];
                }
            }
            // The advance is in 1/64 pixel like the pen, and the translation is not part of it, so
            // adding it does not count the position twice.
            pen.x += slot->advance.x;
            pen.y += slot->advance.y;
        }
        benchmark::ClobberMemory();
    }
    FT_Set_Transform(peer.face, nullptr, nullptr);
    state.SetItemsProcessed(state.iterations() * kGlyphs);
}
BENCHMARK(BM_RenderGlyphRun_FreeTypeLoop)->Unit(benchmark::kMicrosecond);

} // namespace
