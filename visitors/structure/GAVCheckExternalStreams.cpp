#include "visitors/structure/GAVCheckExternalStreams.h"

#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"
#include "visitors/structure/GAVFileSpecHelpers.h"

GAVCheckExternalStreams::GAVCheckExternalStreams() : mCount(0) {}

GAVCheckExternalStreams::~GAVCheckExternalStreams() = default;

void GAVCheckExternalStreams::VisitStream(const GAStream& stream) {
    if (IsExternalStream(stream.GetDict()))
        ++mCount;
}
