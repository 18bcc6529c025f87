// Hands the input bytes (after a first byte that picks a simple symbolic TrueType font or a
// Type 0 font with Identity-H, neither embedded) as the font's ToUnicode CMap stream to the
// ToUnicode check under every PDF/A level, through a text of one- or two-byte codes taken from
// the input. Hostile CMaps end in a refusal: never a crash, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/conformance/GOVCheckFontToUnicode.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr size_t kMaxTextBytes = 64;

GAName ToUnicodeFuzzName(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), GAObjectImp::kCreateDirect);
}

GADict ToUnicodeFuzzFont(const GADoc& doc, bool composite, const GBuffer& cmap) {
    const GTable<GAFilter> noFilters;
    const GAStream toUnicode(doc, GADict(doc, GAObjectImp::kCreateDirect), cmap, false, noFilters);
    const GADict font(doc, GAObjectImp::kCreateIndirect);
    font.Put("Type", ToUnicodeFuzzName(doc, "Font"));
    font.Put("BaseFont", ToUnicodeFuzzName(doc, "Fuzz"));
    font.Put("ToUnicode", toUnicode);
    if (composite) {
        const GADict descendant(doc, GAObjectImp::kCreateIndirect);
        descendant.Put("Type", ToUnicodeFuzzName(doc, "Font"));
        descendant.Put("Subtype", ToUnicodeFuzzName(doc, "CIDFontType2"));
        descendant.Put("BaseFont", ToUnicodeFuzzName(doc, "Fuzz"));
        const GAArray descendants(doc, GAObjectImp::kCreateDirect);
        descendants.Append(descendant);
        font.Put("Subtype", ToUnicodeFuzzName(doc, "Type0"));
        font.Put("Encoding", ToUnicodeFuzzName(doc, "Identity-H"));
        font.Put("DescendantFonts", descendants);
    } else {
        const GADict descriptor(doc, GAObjectImp::kCreateIndirect);
        descriptor.Put("Type", ToUnicodeFuzzName(doc, "FontDescriptor"));
        descriptor.Put("FontName", ToUnicodeFuzzName(doc, "Fuzz"));
        descriptor.Put("Flags", GANumber(doc, 4, GAObjectImp::kCreateDirect));
        font.Put("Subtype", ToUnicodeFuzzName(doc, "TrueType"));
        font.Put("FontDescriptor", descriptor);
    }
    return font;
}

GPathName StartToUnicodeCheckFuzzing() {
    const GPathName scratch = StartDocumentFuzzing("fuzz-tounicodecheck");
    Check(GOLibraryStartup());
    if (!GOObjectFactory::Instance())
        GOObjectFactory::SetInstance(new GOObjectFactory);
    return scratch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName scratch = StartToUnicodeCheckFuzzing();
    if (size < 1)
        return 0;
    const bool composite = (data[0] & 1) != 0;
    const GBuffer cmap(data + 1, int32_t(size - 1));
    // The text's codes: the first bytes of the CMap itself, whole codes only.
    size_t textBytes = std::min(size - 1, kMaxTextBytes);
    if (composite)
        textBytes &= ~size_t(1);
    GShortString codes;
    codes.Assign(data + 1, int(textBytes));
    GADoc doc;
    try {
        doc.CreateNew();
        const GADict fontDict = ToUnicodeFuzzFont(doc, composite, cmap);
        auto* font =
            dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(fontDict));
        if (font) {
            const GSharedObject<GOFontResource> held(font);
            GOText text(codes, font);
            for (int32_t version = 0; version <= 4; ++version) {
                GOVCheckFontToUnicode check(version);
                check.CreateSharedState();
                try {
                    check.CheckTextBase(&text);
                    // PDF/A-1b and PDF/A-2b never ask for a map.
                    Check(!(version == 1 || version == 3) || !check.IsViolated());
                } catch (const GException&) {
                }
            }
        }
    } catch (const GException&) {
    }
    GOObjectFactory::Instance()->ForgetDocument(doc);
    GOObjectFactory::Instance()->PurgeUnusedResources();
    doc.Close();
    return 0;
}
