/*
 * Stores and fetches a document's metadata as raw bytes in a stream under the catalog's Metadata
 * key. The bytes are not parsed in either direction, so their XML is the caller's concern.
 */
#include "model/native/GOXMPMetadataImp.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

void GONativeXMPMetadataImp::WriteMetadata(const GADoc& doc, const GBuffer& bytes) {
    GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("Type", GAName(doc, GBuffer("Metadata"), GAObjectImp::kCreateDirect));
    dict.Put("Subtype", GAName(doc, GBuffer("XML"), GAObjectImp::kCreateDirect));
    const GTable<GAFilter> noFilters;
    const GAStream stream(doc, dict, bytes, false, noFilters);
    doc.GetRoot().Put("Metadata", stream);
}

bool GONativeXMPMetadataImp::ReadMetadata(const GADoc& doc, GBuffer& bytes) {
    const GAObject metadata = doc.GetRoot().Get("Metadata");
    // Any entry that is not a stream counts as no metadata. The buffer is emptied so that contents
    // left from an earlier use cannot be taken for this document's.
    if (metadata.GetType() != GAObjectImp::kStream) {
        bytes.SetLength(0);
        return false;
    }
    GAStream(metadata).GetData(bytes);
    return true;
}
