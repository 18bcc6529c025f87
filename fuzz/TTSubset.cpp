// Subsets the TrueType font of the input with the glyphs the input names. Layout: a flags byte
// (bit 0: the glyphs go through a two-byte glyph encoding instead of being added one by one), a
// byte n, n big-endian glyph ids, then the font program. Every subset written is opened with
// FreeType and its first glyphs loaded; its cmap rebuild walks every charmap of the source.
// Nothing may crash, hang or leak.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFSubsetterTT.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFReport.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SubsetFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void Subset(const GFFont& font, uint8_t flags, const GBuffer& glyphs) {
    GFReport report;
    GFSubsetterTT subsetter(font, &report);
    if (report.HasErrors())
        return;
    if (flags & 1) {
        GSharedObject<SubsetFuzzGlyphCodes> encoding(new SubsetFuzzGlyphCodes);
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
