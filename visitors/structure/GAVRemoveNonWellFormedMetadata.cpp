#include "visitors/structure/GAVRemoveNonWellFormedMetadata.h"

#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GADict.h"

GAVRemoveNonWellFormedMetadata::GAVRemoveNonWellFormedMetadata(bool remove)
    : mRemove(remove), mRemovedCount(0), mRewrittenCount(0) {}

GAVRemoveNonWellFormedMetadata::~GAVRemoveNonWellFormedMetadata() = default;

void GAVRemoveNonWellFormedMetadata::VisitDict(const GADict& dict) {
    const bool rewritten = RewriteUnparsableMetadata(dict);
    const bool removed = mRemove && RemoveMalformedMetadata(dict);
    if (removed)
        ++mRemovedCount;
    else if (rewritten)
        ++mRewrittenCount;
}
