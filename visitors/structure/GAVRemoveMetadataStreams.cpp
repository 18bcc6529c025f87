#include "visitors/structure/GAVRemoveMetadataStreams.h"

#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

GAVRemoveMetadataStreams::GAVRemoveMetadataStreams() = default;

GAVRemoveMetadataStreams::~GAVRemoveMetadataStreams() = default;

void GAVRemoveMetadataStreams::VisitDict(const GADict& dict) {
    const GAObject metadata = dict.Get("Metadata");
    if (metadata.GetType() == GAObjectImp::kStream && IsXMLMetadataStream(GAStream(metadata)))
        dict.Remove("Metadata");
}
