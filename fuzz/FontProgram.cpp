// Opens the input as a font program through the loader and asks every face what the document
// model and the embedding code ask: names, style, stems, permissions, every glyph (up to a cap),
// Unicode lookups both ways, the built-in encoding, vertical forms, and the program's bytes as
// they would be embedded (a Type 1 program as it is, a CID-keyed or multiple master one
// converted to CFF). A multiple master font is asked for its default instance. Refusals are
// exceptions of the font layer; nothing may crash, hang or leak.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFontCFFImp.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFFontOTFCFFImp.h"
#include "fonts/formats/GFFontTrueTypeImp.h"
#include "fonts/formats/GFFontType1Imp.h"
#include "fonts/management/GFFontCollectionImp.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFFontMMType1Imp.h"
#include "fonts/management/GFKinds.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr int32_t kMaxFaces = 4;
constexpr int32_t kMaxGlyphs = 300;
// Embedding streams are read up to this much; a rebuilt member may be as large as its file.
constexpr int32_t kMaxProgramBytes = 1 << 22;

void ReadSome(GInStream* stream) {
    std::unique_ptr<GInStream> owned(stream);
    GBuffer chunk;
    int64_t total = 0;
    while (total < kMaxProgramBytes) {
        const int32_t got = owned->Read(chunk, 65536);
        if (got <= 0)
            break;
        Check(got == chunk.Length());
        total += got;
    }
}

void Exercise(GFFontImp& font) {
    GTable<GString> names;
    font.GetNames(names);
    GString text;
    font.GetNotice(text);
    font.GetVendorName(text);
    font.GetDesigner(text);
    font.GetManufacturer(text);
    font.GetItalicAngle();
    font.IsSerif();
    font.IsScript();
    font.IsSmallCap();
    font.GetStemH();
    font.GetStemV();
    font.IsForceBold();
    font.IsUseAllowed(3);
    GTable<int32_t> encoding;
    if (font.GetBuiltInEncoding(encoding))
        Check(encoding.GetCount() == 256);

    const int32_t count = font.GetGlyphCount() < kMaxGlyphs ? font.GetGlyphCount() : kMaxGlyphs;
    for (int32_t glyph = 0; glyph < count; ++glyph) {
        const GSharedObject<GFGlyphImp> imp = font.GetGlyph(glyph);
        Check(!imp.IsNull());
        GBuffer name;
        font.GetGlyphName(glyph, 0, name);
        GShortString unicode;
        if (font.ResolveGlyphUnicode(glyph, 2, unicode))
            font.FindGlyph(unicode, 2);
    }
    for (uint32_t code : {0x20u, 0x41u, 0xE9u, 0x3A9u, 0x4E00u, 0xF020u, 0x1F600u})
        font.FindGlyph(GShortString(code, code < 0x10000 ? 2 : 4), 0);
    font.FindGlyphByName(GBuffer("A"), 2);

    if (font.IsKindOf(GFKinds::FontTrueType())) {
        auto& trueType = static_cast<GFFontTrueTypeImp&>(font);
        trueType.GetCharMapCount();
        if (trueType.HasSubstitutions(1))
            trueType.SubstituteGlyph(1, 1);
    }
    if (font.IsKindOf(GFKinds::FontType1())) {
        auto& type1 = static_cast<GFFontType1Imp&>(font);
        GBuffer registry, ordering;
        int32_t supplement, bits;
        type1.GetCIDSystemInfo(registry, ordering, supplement);
        type1.IsMultipleMaster();
        type1.GetFSType(bits);
    }
    if (font.IsKindOf(GFKinds::FontCFF())) {
        GBuffer registry, ordering;
        int32_t supplement;
        static_cast<GFFontCFFImp&>(font).GetCIDSystemInfo(registry, ordering, supplement);
    }
    try {
        if (font.IsKindOf(GFKinds::FontOTFCFF()))
            ReadSome(static_cast<GFFontOTFCFFImp&>(font).OpenCFFTable());
        GName kind;
        ReadSome(font.OpenFontData(kind));
    } catch (const GException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(InitializeFontLayer());
        return true;
    }();
    (void)started;

    GMemoryInStream stream(new GBuffer(data, static_cast<int32_t>(size)));
    GFFontLoader& loader = GFGetFontLoader();
    const GSharedObject<GFParsedStreamImp> imp = loader.ParseStream(stream);
    if (imp.IsNull())
        return 0;
    try {
        if (imp->IsKindOf(GFKinds::FontCollection())) {
            auto& collection = static_cast<GFFontCollectionImp&>(*imp);
            for (int32_t face = 0; face < collection.GetFontCount() && face < kMaxFaces; ++face) {
                try {
                    const GFFont font = collection.GetFont(face);
                    Exercise(*font.GetImp());
                } catch (const GException&) {
                }
            }
        } else if (imp->IsKindOf(GFKinds::FontMMType1())) {
            auto& master = static_cast<GFFontMMType1Imp&>(*imp);
            GBuffer name;
            master.GetPostScriptName(name);
            const GFFont instance = master.GetInstance(GFDesignVector());
            Exercise(*instance.GetImp());
        } else {
            Check(imp->IsKindOf(GFKinds::Font()));
            Exercise(static_cast<GFFontImp&>(*imp));
        }
    } catch (const GException&) {
    }
    return 0;
}
