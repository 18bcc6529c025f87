// Hands the input bytes to the glyph-set check as the /CharSet string of a subset Type 1 font or
// as the /CIDSet stream of a subset composite font (first byte: 0 CharSet, 1 raw CIDSet, 2 a
// CIDSet that claims Flate compression). Hostile lists end as findings, never as a crash, a
// hang or unbounded memory: names never hold "/", CIDs stay inside the bits the data has and
// inside 0-65535, and each list gives one finding at most.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "visitors/conformance/GOVCheckGlyphSet.h"

#include <cstdint>

namespace {

GAName GlyphSetFuzzName(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), GAObjectImp::kCreateDirect);
}

GADict GlyphSetFuzzDescriptor(const GADoc& doc) {
    const GADict descriptor(doc, GAObjectImp::kCreateIndirect);
    descriptor.Put("Type", GlyphSetFuzzName(doc, "FontDescriptor"));
    descriptor.Put("FontName", GlyphSetFuzzName(doc, "ABCDEF+Fuzz"));
    return descriptor;
}

void FuzzCharSet(const GADoc& doc, const GBuffer& list) {
    const GADict descriptor = GlyphSetFuzzDescriptor(doc);
    descriptor.Put("CharSet", GAString(doc, list, GAObjectImp::kCreateDirect));
    const GADict font(doc, GAObjectImp::kCreateIndirect);
    font.Put("Type", GlyphSetFuzzName(doc, "Font"));
    font.Put("Subtype", GlyphSetFuzzName(doc, "Type1"));
    font.Put("BaseFont", GlyphSetFuzzName(doc, "ABCDEF+Fuzz"));
    font.Put("FontDescriptor", descriptor);
    const GSharedObject<GOType1FontResource> resource(new GOType1FontResource(font));
    const auto names = resource->GetCharSet();
    Check(names != nullptr);
    Check(int64_t(names->size()) <= int64_t(list.Length()));
    for (const GBuffer& name : *names)
        Check(name.Length() > 0 && name.FindByte(uint8_t(0x2F)) < 0);
    GOVCheckGlyphSet check;
    check.TestCharSet(*resource);
}

void FuzzCIDSet(const GADoc& doc, const GBuffer& bits, bool flate) {
    GTable<GAFilter> filters;
    const GADict streamDict(doc, GAObjectImp::kCreateDirect);
    if (flate)
        streamDict.Put("Filter", GlyphSetFuzzName(doc, "FlateDecode"));
    const GAStream cidSet(doc, streamDict, bits, flate, filters);
    const GADict descriptor = GlyphSetFuzzDescriptor(doc);
    descriptor.Put("CIDSet", cidSet);
    const GADict info(doc, GAObjectImp::kCreateDirect);
    info.Put("Registry", GAString(doc, GBuffer("Adobe"), GAObjectImp::kCreateDirect));
    info.Put("Ordering", GAString(doc, GBuffer("Identity"), GAObjectImp::kCreateDirect));
    const GADict descendant(doc, GAObjectImp::kCreateIndirect);
    descendant.Put("Type", GlyphSetFuzzName(doc, "Font"));
    descendant.Put("Subtype", GlyphSetFuzzName(doc, "CIDFontType2"));
    descendant.Put("BaseFont", GlyphSetFuzzName(doc, "ABCDEF+Fuzz"));
    descendant.Put("CIDSystemInfo", info);
    descendant.Put("FontDescriptor", descriptor);
    const GAArray descendants(doc, GAObjectImp::kCreateDirect);
    descendants.Append(descendant);
    const GADict font(doc, GAObjectImp::kCreateIndirect);
    font.Put("Type", GlyphSetFuzzName(doc, "Font"));
    font.Put("Subtype", GlyphSetFuzzName(doc, "Type0"));
    font.Put("BaseFont", GlyphSetFuzzName(doc, "ABCDEF+Fuzz"));
    font.Put("Encoding", GlyphSetFuzzName(doc, "Identity-H"));
    font.Put("DescendantFonts", descendants);
    const GSharedObject<GOType0FontResource> resource(new GOType0FontResource(font));
    const auto cids = resource->GetCIDSet();
    Check(cids != nullptr);
    Check(cids->size() <= size_t(GOType0FontResource::kLastCID + 1));
    for (const int32_t cid : *cids) {
        Check(cid >= 0 && cid <= GOType0FontResource::kLastCID);
        Check(flate || cid / 8 < bits.Length());
    }
    GOVCheckGlyphSet check;
    check.TestCIDSet(*resource);
}

GPathName StartGlyphSetFuzzing() {
    const GPathName scratch = StartDocumentFuzzing("fuzz-glyphsetlists");
    Check(GOLibraryStartup());
    return scratch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName scratch = StartGlyphSetFuzzing();
    if (size < 1)
        return 0;
    const GBuffer payload(data + 1, int32_t(size - 1));
    GADoc doc;
    try {
        doc.CreateNew();
        switch (data[0] % 3) {
        case 0:
            FuzzCharSet(doc, payload);
            break;
        case 1:
            FuzzCIDSet(doc, payload, false);
            break;
        default:
            FuzzCIDSet(doc, payload, true);
            break;
        }
    } catch (const GException&) {
    }
    // As a closing document does: the factory's list of recently used fonts holds the fonts
    // the check loaded, and must not keep them past their document.
    if (GOObjectFactory* factory = GOObjectFactory::Instance())
        factory->ForgetDocument(doc);
    doc.Close();
    return 0;
}
