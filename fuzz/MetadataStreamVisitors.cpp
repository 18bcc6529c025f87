// Hands the input bytes as an XML metadata stream packet, hanging under /Metadata of a page-like
// dictionary and as an element of an array, to the metadata-stream walkers: the well-formedness
// count, the header-attribute scan, the PDF/A schema count and repair, the rewrite of unreadable
// packets with and without removal, the removal of metadata streams and the PDF/X-4 prefix
// rewrite. Hostile packets may only be counted, repaired or removed: never a crash, a hang or
// unbounded memory, and whatever a fix leaves is well formed or untouched.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/output/GOVCheckPDFX4XMPPrefixes.h"
#include "visitors/services/PDFAExtensionSchemas.h"
#include "visitors/structure/GAVChangePDFAXMPSchemas.h"
#include "visitors/structure/GAVCheckDeprecatedXMPAttr.h"
#include "visitors/structure/GAVCheckMetadataFilter.h"
#include "visitors/structure/GAVCheckMetadataWellFormed.h"
#include "visitors/structure/GAVCheckPDFAXMPSchemas.h"
#include "visitors/structure/GAVRemoveMetadataStreams.h"
#include "visitors/structure/GAVRemoveNonWellFormedMetadata.h"

#include <cstdint>

namespace {

GAStream MetadataStreamOf(const GADoc& doc, const GBuffer& packet) {
    const GADict streamDict(doc, GAObjectImp::kCreateDirect);
    streamDict.Put("Type", GAName(doc, GBuffer("Metadata"), GAObjectImp::kCreateDirect));
    streamDict.Put("Subtype", GAName(doc, GBuffer("XML"), GAObjectImp::kCreateDirect));
    return GAStream(doc, streamDict, packet, false, GTable<GAFilter>());
}

// A page-like dictionary holding the packet under /Metadata and, in /Extras, an array holding
// a second stream of it.
GADict HolderOf(const GADoc& doc, const GBuffer& packet) {
    const GADict holder(doc, GAObjectImp::kCreateIndirect);
    holder.Put("Type", GAName(doc, GBuffer("Page"), GAObjectImp::kCreateDirect));
    holder.Put("Metadata", MetadataStreamOf(doc, packet));
    const GAArray extras(doc, GAObjectImp::kCreateDirect);
    extras.Append(MetadataStreamOf(doc, packet));
    holder.Put("Extras", extras);
    return holder;
}

GPathName StartMetadataStreamFuzzing() {
    const GPathName scratch = StartDocumentFuzzing("fuzz-metadatastreamvisitors");
    Check(GOLibraryStartup());
    PDFAExtensionSchemas::StartExtensionSchemas();
    return scratch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName scratch = StartMetadataStreamFuzzing();
    const GBuffer packet(data, int32_t(size));

    GMemoryInStream in(packet);
    const bool wellFormed = IsWellFormedXMPPacket(in);
    GAVCheckDeprecatedXMPAttr::HasDeprecatedHeaderAttribute(packet);
    for (const int32_t part : {6, 7})
        Check(GAVCheckPDFAXMPSchemas::CountViolations(packet, part) >= 0);

    GADoc doc(GAMakeInMemoryDocument());
    try {
        const GADict holder = HolderOf(doc, packet);
        GAVCheckMetadataWellFormed check;
        RunDeepWalk(check, holder);
        // Both streams hold the same packet.
        Check(check.GetCount() == (wellFormed ? 0 : 2));
        GAVCheckMetadataFilter filter;
        RunDeepWalk(filter, holder);
        Check(filter.GetCount() == 0);
        GAVCheckDeprecatedXMPAttr deprecated;
        RunDeepWalk(deprecated, holder);
        GAVCheckPDFAXMPSchemas schemas(7);
        RunDeepWalk(schemas, holder);

        GAVChangePDFAXMPSchemas repair(7);
        RunDeepWalk(repair, holder);
        Check(repair.GetChangedCount() >= 0 && repair.GetChangedCount() <= 2);

        GAVRemoveNonWellFormedMetadata rewrite(false);
        RunDeepWalk(rewrite, holder);
        GAVRemoveNonWellFormedMetadata remove(true);
        RunDeepWalk(remove, holder);
        // What the removal walk left under /Metadata is well formed.
        Check(!holder.HasKey("Metadata") || IsWellFormedMetadata(holder));

        GAVRemoveMetadataStreams removeAll;
        RunDeepWalk(removeAll, holder);
        Check(!holder.HasKey("Metadata"));
    } catch (const GException&) {
    }
    doc.Close();

    // The prefix rewrite of the fix, on the parsed packet.
    try {
        GOXMPMetadata metadata(packet);
        if (metadata.IsParsed()) {
            metadata.ReparseWithNamespaces(GOVCheckPDFX4XMPPrefixes::GetRequiredPrefixes());
            GBuffer written;
            metadata.Serialize(written);
            GMemoryInStream rewritten(written);
            GTable<GOXMPNamespacePair> declarations;
            CollectDescriptionNamespaces(rewritten, declarations);
        }
    } catch (const GException&) {
    }
    return 0;
}
