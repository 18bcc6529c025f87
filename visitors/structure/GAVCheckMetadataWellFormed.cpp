#include "visitors/structure/GAVCheckMetadataWellFormed.h"

#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GAStream.h"

GAVCheckMetadataWellFormed::GAVCheckMetadataWellFormed() : mCount(0) {}

GAVCheckMetadataWellFormed::~GAVCheckMetadataWellFormed() = default;

void GAVCheckMetadataWellFormed::VisitStream(const GAStream& stream) {
    if (!IsXMLMetadataStream(stream))
        return;
    // Damaged filter data leaves what could be decoded, which is judged like any packet.
    GBuffer bytes;
    stream.GetData(bytes);
    GMemoryInStream data(bytes);
    if (!IsWellFormedXMPPacket(data))
        ++mCount;
}
