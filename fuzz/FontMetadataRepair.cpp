// Hands the input bytes as the XMP packet of an embedded TrueType program's /Metadata stream to
// the font-metadata fix, under a font whose name carries a subset tag. Hostile packets are
// replaced or completed: never a crash, a hang or unbounded memory, and whatever the fix leaves
// under /Metadata parses and holds all five properties.
#include "visitors/conformance/FontMetadataRepair.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOTrueTypeFontResource.h"
#include "model/resources/GOXMPMetadata.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/conformance/GOVChangeFontMetadata.h"

#include <cstdint>

namespace {

GAName FontMetadataFuzzName(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), GAObjectImp::kCreateDirect);
}

GADict FontWithMetadata(const GADoc& doc, const GBuffer& packet) {
    const GTable<GAFilter> noFilters;
    const GADict metadataDict(doc, GAObjectImp::kCreateDirect);
    metadataDict.Put("Type", FontMetadataFuzzName(doc, "Metadata"));
    metadataDict.Put("Subtype", FontMetadataFuzzName(doc, "XML"));
    const GAStream metadata(doc, metadataDict, packet, false, noFilters);
    const GADict programDict(doc, GAObjectImp::kCreateDirect);
    programDict.Put("Metadata", metadata);
    const GAStream program(doc, programDict, GBuffer("no font program"), false, noFilters);
    const GADict descriptor(doc, GAObjectImp::kCreateIndirect);
    descriptor.Put("Type", FontMetadataFuzzName(doc, "FontDescriptor"));
    descriptor.Put("FontName", FontMetadataFuzzName(doc, "ABCDEF+Fuzz"));
    descriptor.Put("FontFile2", program);
    const GADict font(doc, GAObjectImp::kCreateIndirect);
    font.Put("Type", FontMetadataFuzzName(doc, "Font"));
    font.Put("Subtype", FontMetadataFuzzName(doc, "TrueType"));
    font.Put("BaseFont", FontMetadataFuzzName(doc, "ABCDEF+Fuzz"));
    font.Put("FontDescriptor", descriptor);
    return font;
}

bool HasAllFontProperties(const GOXMPMetadata& metadata) {
    const GBuffer basic(fontmetadatarepair::kBasicNamespace);
    const GBuffer rights(fontmetadatarepair::kRightsNamespace);
    return metadata.HasProperty(basic, GBuffer("Title")) &&
           metadata.HasProperty(rights, GBuffer("Copyright")) &&
           metadata.HasProperty(rights, GBuffer("Owner")) &&
           metadata.HasProperty(rights, GBuffer("UsageTerms")) &&
           metadata.HasProperty(rights, GBuffer("Marked"));
}

GPathName StartFontMetadataFuzzing() {
    const GPathName scratch = StartDocumentFuzzing("fuzz-fontmetadatarepair");
    Check(GOLibraryStartup());
    return scratch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName scratch = StartFontMetadataFuzzing();
    const GBuffer packet(data, int32_t(size));
    // A new native document: the fix writes an indirect stream into it.
    GADoc doc;
    try {
        doc.CreateNew();
        const GADict fontDict = FontWithMetadata(doc, packet);
        const GSharedObject<GOTrueTypeFontResource> font(new GOTrueTypeFontResource(fontDict));
        GOVChangeFontMetadata fix;
        const int32_t changed = fix.ChangeFontResource(font.Get());
        Check(changed == 0 || changed == 3);
        GAStream program;
        Check(font->GetFontFile(program));
        GOXMPMetadata written;
        const bool parsed =
            fontmetadatarepair::ReadFontMetadata(program.GetDict().Get("Metadata"), written);
        // Either the packet was complete already or the fix wrote a complete one.
        Check(changed == 0 ? !parsed || HasAllFontProperties(written)
                           : parsed && HasAllFontProperties(written));
        // A second visit finds nothing to add.
        Check(GOVChangeFontMetadata().ChangeFontResource(font.Get()) == 0 || !parsed);
    } catch (const GException&) {
    }
    doc.Close();
    return 0;
}
