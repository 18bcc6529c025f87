// Hands the input bytes (after a first byte that picks the font kind: a Type 1, a TrueType or
// a Type 0 font over a CIDFontType0) as an OpenType program embedded under /FontFile3 /OpenType
// to the licence evaluation and to the OpenType strip fix, through two texts in the font.
// Hostile programs end in a refusal: never a crash, a hang or unbounded memory. A font the fix
// rewrote is no longer embedded as OpenType, its font file is /FontFile2 or a bare CFF
// /FontFile3, and the second text gets the same copy.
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
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/conformance/GOVChangeStripOpenType.h"
#include "visitors/services/GOFontLicense.h"

#include <cstdint>

namespace {

GAName StripFuzzName(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), GAObjectImp::kCreateDirect);
}

GADict StripFuzzFont(const GADoc& doc, uint8_t kind, const GBuffer& program) {
    const GTable<GAFilter> noFilters;
    const GADict fileDict(doc, GAObjectImp::kCreateDirect);
    fileDict.Put("Subtype", StripFuzzName(doc, "OpenType"));
    const GAStream file(doc, fileDict, program, false, noFilters);
    const GADict descriptor(doc, GAObjectImp::kCreateIndirect);
    descriptor.Put("Type", StripFuzzName(doc, "FontDescriptor"));
    descriptor.Put("FontName", StripFuzzName(doc, "Fuzz"));
    descriptor.Put("FontFile3", file);
    const GADict font(doc, GAObjectImp::kCreateIndirect);
    font.Put("Type", StripFuzzName(doc, "Font"));
    font.Put("BaseFont", StripFuzzName(doc, "Fuzz"));
    if (kind % 3 == 2) {
        const GADict descendant(doc, GAObjectImp::kCreateIndirect);
        descendant.Put("Type", StripFuzzName(doc, "Font"));
        descendant.Put("Subtype", StripFuzzName(doc, "CIDFontType0"));
        descendant.Put("BaseFont", StripFuzzName(doc, "Fuzz"));
        descendant.Put("FontDescriptor", descriptor);
        const GAArray descendants(doc, GAObjectImp::kCreateDirect);
        descendants.Append(descendant);
        font.Put("Subtype", StripFuzzName(doc, "Type0"));
        font.Put("Encoding", StripFuzzName(doc, "Identity-H"));
        font.Put("DescendantFonts", descendants);
    } else {
        font.Put("Subtype", StripFuzzName(doc, kind % 3 == 0 ? "Type1" : "TrueType"));
        font.Put("FontDescriptor", descriptor);
    }
    return font;
}

// The font file of the rewritten font: /FontFile2, or a /FontFile3 of a bare CFF kind.
bool IsStrippedForm(GOFontResource& font) {
    const GAObject descriptor = font.GetFontDescriptor();
    if (descriptor.GetType() != GAObjectImp::kDict)
        return false;
    const GADict dict(descriptor);
    if (dict.Get("FontFile2").GetType() == GAObjectImp::kStream)
        return true;
    const GAObject file = dict.Get("FontFile3");
    if (file.GetType() != GAObjectImp::kStream)
        return false;
    const GAObject subtype = GAStream(file).GetDict().Get("Subtype");
    return subtype.GetType() == GAObjectImp::kName &&
           (GAName(subtype).EqualsChars("Type1C") || GAName(subtype).EqualsChars("CIDFontType0C"));
}

GPathName StartOpenTypeStripFuzzing() {
    const GPathName scratch = StartDocumentFuzzing("fuzz-opentypestrip");
    Check(GOLibraryStartup());
    if (!GOObjectFactory::Instance())
        GOObjectFactory::SetInstance(new GOObjectFactory);
    return scratch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName scratch = StartOpenTypeStripFuzzing();
    if (size < 1)
        return 0;
    const GBuffer program(data + 1, int32_t(size - 1));
    GADoc doc;
    try {
        doc.CreateNew();
        const GADict fontDict = StripFuzzFont(doc, data[0], program);
        auto* font =
            dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(fontDict));
        if (font) {
            const GSharedObject<GOFontResource> held(font);
            try {
                bool embed = false, subset = false, outline = false, preview = false;
                EvaluateFontLicense(*font, embed, subset, outline, preview);
                // Whatever denies previewing also denies subsetting.
                Check(preview || !subset);
            } catch (const GException&) {
            }
            const GShortString codes(data[0] % 3 == 2 ? GShortString(0x0001u, 2)
                                                      : GShortString(0x41u, 1));
            GOText first(codes, font);
            GOText second(codes, font);
            GOVChangeStripOpenType fix;
            try {
                const int32_t changed = fix.ChangeTextBase(&first);
                Check(changed == 0 || changed == 3);
                if (changed == 3) {
                    GOFontResource* copy = first.GetFontResource();
                    Check(copy != nullptr && copy != font);
                    Check(!copy->IsOpenType() && IsStrippedForm(*copy));
                    Check(fix.ChangeTextBase(&second) == 3);
                    Check(second.GetFontResource() == copy);
                } else {
                    Check(first.GetFontResource() == font);
                    Check(fix.ChangeTextBase(&second) == 0);
                }
            } catch (const GException&) {
            }
            fix.FinishRun();
        }
    } catch (const GException&) {
    }
    GOObjectFactory::Instance()->ForgetDocument(doc);
    GOObjectFactory::Instance()->PurgeUnusedResources();
    doc.Close();
    return 0;
}
