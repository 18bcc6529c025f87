// Subsets the TrueType font of the input with the glyphs the input names. Layout: a flags byte
// (bit 0: the glyphs go through a two-byte glyph encoding instead of being added one by one), a
// byte n, n big-endian glyph ids, then the font program. Every subset written is opened with
// FreeType and its first glyphs loaded; its cmap rebuild walks every charmap of the source.
// Nothing may crash, hang or leak.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFSubsetterTT.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFReport.h"
#include "fuzz/FuzzSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr FT_Long kMaxGlyphsLoaded = 300;

// Two-byte codes that are the glyph indexes, without a CMap file.
class GlyphCodes : public GFEncodingComposite {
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

void OpenWithFreeType(const GBuffer& bytes) {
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

void Subset(const GFFont& font, uint8_t flags, const GBuffer& glyphs) {
    GFReport report;
    GFSubsetterTT subsetter(font, &report);
    if (report.HasErrors())
        return;
    if (flags & 1) {
        GSharedObject<GlyphCodes> encoding(new GlyphCodes);
        subsetter.AddGlyphs(glyphs, *encoding, &report);
    } else {
        const auto* p = reinterpret_cast<const uint8_t*>(glyphs.Data());
        for (int32_t i = 0; i + 1 < glyphs.Length(); i += 2)
            subsetter.AddGlyph(int32_t(p[i] << 8 | p[i + 1]), report);
    }
    std::unique_ptr<GInStream> out;
    GName kind;
    subsetter.CreateSubset(out, GBuffer("ABCDEF+Fuzz"), kind, &report);
    Check(kind == GFKinds::FontTrueType());
    Check(out != nullptr);
    GBuffer bytes;
    out->CopyAllTo(bytes);
    Check(bytes.Length() % 4 == 0);
    OpenWithFreeType(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(InitializeFontLayer());
        return true;
    }();
    (void)started;
    if (size < 2 || size - 2 < 2 * size_t(data[1]))
        return 0;
    const uint8_t flags = data[0];
    const GBuffer glyphs(data + 2, 2 * data[1]);
    const size_t start = 2 + 2 * size_t(data[1]);
    GMemoryInStream stream(new GBuffer(data + start, static_cast<int32_t>(size - start)));
    const GSharedObject<GFParsedStreamImp> imp = GFGetFontLoader().ParseStream(stream);
    if (imp.IsNull() || !imp->IsKindOf(GFKinds::FontTrueType()))
        return 0;
    try {
        Subset(GFFont(imp.Get()), flags, glyphs);
    } catch (const GException&) {
    }
    return 0;
}
