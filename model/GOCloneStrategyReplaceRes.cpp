#include "model/GOCloneStrategyReplaceRes.h"

#include "model/GOObjectFactory.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAPinnedObject.h"
#include "pdf/objects/GAShallowCloneReplaceStrategy.h"

GOCloneStrategyReplaceRes::GOCloneStrategyReplaceRes(GACopyMap* replacements,
                                                     const GADoc& targetDoc)
    : GOCloneStrategy(targetDoc, new GAShallowCloneReplaceStrategy(replacements)),
      mReplacements(replacements) {}

GOCloneStrategyReplaceRes::~GOCloneStrategyReplaceRes() {
    delete mLowLevelStrategy;
}

GOClippingObject* GOCloneStrategyReplaceRes::CloneClipState(GOClippingObject* clipState) {
    return clipState;
}

GOResource* GOCloneStrategyReplaceRes::CloneResource(GOResource* resource) {
    if (!resource)
        return nullptr;
    const GAObject& object = resource->GetPDFObject();
    if (const GAPinnedObject* replacement = mReplacements->Find(GAPinnedObject(object)))
        if (GOResource* replaced =
                GOObjectFactory::Instance()->GetResource(replacement->GetObject()))
            return replaced;
    GOResource* copy = resource->CloneResource(*this);
    // A resource that cannot be copied has no replacement to register.
    if (!copy)
        return nullptr;
    mReplacements->Set(GAPinnedObject(object), GAPinnedObject(copy->GetPDFObject()));
    return copy;
}

GSharedObject<GOSoftMaskDict> GOCloneStrategyReplaceRes::CloneSoftMask(GOSoftMaskDict* softMask) {
    if (!softMask)
        return GSharedObject<GOSoftMaskDict>();
    const GAObject& object = softMask->GetPDFObject();
    if (const GAPinnedObject* replacement = mReplacements->Find(GAPinnedObject(object)))
        return GSharedObject<GOSoftMaskDict>(
            GOObjectFactory::Instance()->GetSoftMaskDict(replacement->GetObject()));
    GSharedObject<GOSoftMaskDict> copy = softMask->Clone(*this);
    mReplacements->Set(GAPinnedObject(object), GAPinnedObject(copy->GetPDFObject()));
    return copy;
}
