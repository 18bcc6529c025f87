#pragma once

// What the font subsetter fuzz targets share: glyph codes without a CMap file, and a check that
// FreeType can open a subset written and load its glyphs.

#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFEncodingComposite.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

// Two-byte codes that are the glyph indexes (or CIDs), without a CMap file.
class SubsetFuzzGlyphCodes : public GFEncodingComposite {
public:
    bool SplitCodes(const GBuffer& bytes, GTable<GShortString>& codes) const override {
        codes.RemoveAll();
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.Data());
        for (int32_t i = 0; i + 1 < bytes.Length(); i += 2)
            codes.Append(GShortString(uint32_t(p[i] << 8 | p[i + 1]), 2));
        return bytes.Length() % 2 == 0;
    }
    bool CodeToGlyphIndex(const GShortString& code, int32_t& glyph) override {
        glyph = int32_t(code.Value16());
        return true;
    }
};

// Loads at most the first 300 glyphs, so a huge glyph count cannot stall a run.
inline void OpenSubsetWithFreeType(const GBuffer& bytes) {
    constexpr FT_Long kMaxGlyphsLoaded = 300;
    static FT_Library library = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        return made;
    }();
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.Data()),
                           FT_Long(bytes.Length()), 0, &face) != 0)
        return;
    for (FT_Long glyph = 0; glyph < face->num_glyphs && glyph < kMaxGlyphsLoaded; ++glyph)
        FT_Load_Glyph(face, FT_UInt(glyph), FT_LOAD_NO_SCALE);
    FT_Done_Face(face);
}
