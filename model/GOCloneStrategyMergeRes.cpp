#include "model/GOCloneStrategyMergeRes.h"

#include "model/GOObjectFactory.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GAObject.h"

GOCloneStrategyMergeRes::GOCloneStrategyMergeRes(const GADoc& targetDoc)
    : GOCloneStrategy(targetDoc, new GADeepCloneStrategy()), mClipStates(5) {}

GOCloneStrategyMergeRes::~GOCloneStrategyMergeRes() {
    delete mLowLevelStrategy;
    mLowLevelStrategy = nullptr;
    mClipStates.RemoveAll();
}

GOClippingObject* GOCloneStrategyMergeRes::CloneClipState(GOClippingObject* clipState) {
    if (!clipState)
        return nullptr;
    const HeldClipState key{GSharedObject<GOClippingObject>(clipState)};
    if (const GSharedObject<GOClippingObject>* copy = mClipStates.Find(key))
        return copy->Get();
    // Held at once, so that a failing insertion does not leave the new copy behind.
    const GSharedObject<GOClippingObject> copy(CloneClipStateDeeply(clipState));
    mClipStates.Set(key, copy);
    return copy.Get();
}

GOResource* GOCloneStrategyMergeRes::CloneResource(GOResource* resource) {
    if (!resource)
        return nullptr;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    const GAObject& object = resource->GetPDFObject();
    GAObject copy;
    if (mLowLevelStrategy->FindCopy(object, copy))
        if (GOResource* earlier = factory->GetResource(copy))
            return earlier;
    if (GOResource* equal = factory->FindEquivalentResource(resource, mTargetDoc)) {
        // Later copies of objects that refer to this one then refer to the existing object,
        // and a second user of the resource finds it without searching again.
        mLowLevelStrategy->RegisterCopy(object, equal->GetPDFObject());
        return equal;
    }
    return resource->CloneResource(*this);
}
