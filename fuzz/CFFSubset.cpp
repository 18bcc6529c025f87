// Subsets the font of the input with the glyphs the input names. Layout: a flags byte (bit 0: a
// simple encoding on the font's built-in one instead of two-byte glyph codes; bit 1: check the
// Type 2 result), a byte n, n bytes of text for the encoding, then the font program (bare CFF or
// OpenType). Every subset written is opened with FreeType and its glyphs loaded. Nothing may
// crash, hang or leak.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFSubsetterCFF.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFReport.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SubsetFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>

namespace {

// One-byte codes through the font's own encoding.
class BuiltInCodes : public GFEncodingSimple {
public:
    BuiltInCodes() { SetBaseEncodingName(GBuffer("BuiltInEncoding")); }
};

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
        GSharedObject<SubsetFuzzGlyphCodes> encoding(new SubsetFuzzGlyphCodes);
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
    OpenSubsetWithFreeType(bytes);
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
