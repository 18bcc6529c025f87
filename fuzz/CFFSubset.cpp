// Subsets the font of the input with the glyphs the input names. Layout: a flags byte (bit 0: a
// simple encoding on the font's built-in one instead of two-byte glyph codes; bit 1: check the
// Type 2 result), a byte n, n bytes of text for the encoding, then the font program (bare CFF or
// OpenType). Every subset written is opened with FreeType and its glyphs loaded. Nothing may
// crash, hang or leak.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFSubsetterCFF.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFReport.h"
#include "fuzz/FuzzSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>

namespace {

constexpr FT_Long kMaxGlyphsLoaded = 300;

// Two-byte codes that are the glyph indexes (or CIDs), without a CMap file.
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

// One-byte codes through the font's own encoding.
class BuiltInCodes : public GFEncodingSimple {
public:
    BuiltInCodes() { SetBaseEncodingName(GBuffer("BuiltInEncoding")); }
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

void Subset(const GFFont& font, uint8_t flags, const GBuffer& text) {
    GFReport report;
    GFSubsetterCFF subsetter(font, &report);
    if (report.HasErrors())
        return;
    std::set<GBuffer> tags;
    subsetter.SetUsedTags(&tags);
    subsetter.SetCheckType2((flags & 2) != 0);
    if (flags & 1) {
        GSharedObject<BuiltInCodes> encoding(new BuiltInCodes);
        encoding->SetFont(font);
        subsetter.AddGlyphs(text, *encoding, &report);
    } else {
        GSharedObject<GlyphCodes> encoding(new GlyphCodes);
        subsetter.AddGlyphs(text, *encoding, &report);
    }
    for (int32_t glyph = 0; glyph < 4; ++glyph)
        subsetter.IsGlyphIncluded(glyph);
    GBuffer tag;
    subsetter.MakeSubsetTag(tag);
    Check(tag.Length() == 7);
    std::unique_ptr<GInStream> out;
    GName kind;
    subsetter.CreateSubset(out, tag + GBuffer("Fuzz"), kind, &report);
    Check(kind == GFKinds::FontCFF());
    if (!out)
        return;
    GBuffer bytes;
    out->CopyAllTo(bytes);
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
    if (size < 2 || size - 2 < data[1])
        return 0;
    const uint8_t flags = data[0];
    const GBuffer text(data + 2, data[1]);
    const size_t start = 2 + size_t(data[1]);
    GMemoryInStream stream(new GBuffer(data + start, static_cast<int32_t>(size - start)));
    const GSharedObject<GFParsedStreamImp> imp = GFGetFontLoader().ParseStream(stream);
    if (imp.IsNull() || !imp->IsKindOf(GFKinds::FontCFF()))
        return 0;
    try {
        Subset(GFFont(imp.Get()), flags, text);
    } catch (const GException&) {
    }
    return 0;
}
