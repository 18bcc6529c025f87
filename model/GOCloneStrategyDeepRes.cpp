/*
 * Copies clip states on each request and resources at most once per strategy, unless the
 * always-copy flag is set. The record of earlier copies lives in the object-layer strategy, so it
 * ends with this object.
 */
#include "model/GOCloneStrategyDeepRes.h"

#include "model/GOObjectFactory.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GAObject.h"

GOCloneStrategyDeepRes::GOCloneStrategyDeepRes(const GADoc& targetDoc, bool alwaysCopy)
    : GOCloneStrategy(targetDoc, new GADeepCloneStrategy()), mAlwaysCopy(alwaysCopy) {}

GOCloneStrategyDeepRes::~GOCloneStrategyDeepRes() {
    delete mLowLevelStrategy;
}

GOClippingObject* GOCloneStrategyDeepRes::CloneClipState(GOClippingObject* clipState) {
    return CloneClipStateDeeply(clipState);
}

GOResource* GOCloneStrategyDeepRes::CloneResource(GOResource* resource) {
    if (!resource)
        return nullptr;
    if (mAlwaysCopy) {
        // Forgotten first, or the object layer would hand the earlier copy back.
        mLowLevelStrategy->ForgetCopy(resource->GetPDFObject());
        return resource->CloneResource(*this);
    }
    GAObject copy;
    // A recorded copy counts only if the factory gives a resource for it; otherwise control falls
    // through to a new copy.
    if (mLowLevelStrategy->FindCopy(resource->GetPDFObject(), copy))
        if (GOResource* earlier = GOObjectFactory::Instance()->GetResource(copy))
            return earlier;
    return resource->CloneResource(*this);
}
