/*
 * Raises a counter for each stream that IsXMLMetadataStream accepts and whose dictionary holds
 * Filter; the key's presence alone decides, and nothing is decoded.
 */
#include "visitors/structure/GAVCheckMetadataFilter.h"

#include "core/text/GName.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"

GAVCheckMetadataFilter::GAVCheckMetadataFilter() : mCount(0) {}

GAVCheckMetadataFilter::~GAVCheckMetadataFilter() = default;

void GAVCheckMetadataFilter::VisitStream(const GAStream& stream) {
    if (IsXMLMetadataStream(stream) && stream.GetDict().HasKey(GName("Filter")))
        ++mCount;
}
