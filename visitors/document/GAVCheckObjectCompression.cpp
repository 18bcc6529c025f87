#include "visitors/document/GAVCheckObjectCompression.h"

#include "pdf/objects/GAObject.h"

GAVCheckObjectCompression::GAVCheckObjectCompression() : mCompressed(false), mCandidate(false) {}

GAVCheckObjectCompression::~GAVCheckObjectCompression() = default;

void GAVCheckObjectCompression::VisitObject(const GAObject& object) {
    if (mCompressed || object.IsNull())
        return;
    if (object->IsCompressed()) {
        mCompressed = true;
        mCandidate = true;
        return;
    }
    if (!mCandidate && object->IsInXRefStream())
        mCandidate = true;
}
