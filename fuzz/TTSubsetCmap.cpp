// Rebuilds the 'cmap' table of the font of the input for a glyph set the input chooses. Layout:
// a byte k (glyph g stays when (g * 37 + k) % 3 is not 0, or every glyph when k is 255), then a
// font program FreeType opens. The rebuilt table must hold the subtables its records point at.
// Nothing may crash, hang or leak.
#include "core/text/GBuffer.h"
#include "fonts/formats/GFTTSubsetCmap.h"
#include "fonts/formats/GFTTSubsetInfo.h"
#include "fuzz/FuzzSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>

namespace {

class Chosen : public GFTTSubsetInfo {
public:
    explicit Chosen(uint8_t key) : mKey(key) {}
    bool IsGlyphIncluded(int32_t glyph) const override {
        return mKey == 255 || (int64_t(glyph) * 37 + mKey) % 3 != 0;
    }

private:
    uint8_t mKey;
};

uint32_t Read(const GBuffer& bytes, int32_t at, int32_t n) {
    uint32_t value = 0;
    for (int32_t k = 0; k < n; ++k)
        value = value << 8 | uint8_t(bytes.Data()[at + k]);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        return made;
    }();
    if (size < 1)
        return 0;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, data + 1, FT_Long(size - 1), 0, &face) != 0)
        return 0;
    GBuffer table;
    BuildSubsetCmap(face, Chosen(data[0]), table);
    if (table.Length() > 0) {
        Check(table.Length() >= 4);
        const uint32_t count = Read(table, 2, 2);
        Check(table.Length() >= int32_t(4 + 8 * count));
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t offset = Read(table, int32_t(8 + 8 * k), 4);
            Check(offset + 2 <= uint32_t(table.Length()));
        }
    }
    FT_Done_Face(face);
    return 0;
}
