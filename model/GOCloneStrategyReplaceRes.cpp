#include "model/GOCloneStrategyReplaceRes.h"

#include "model/GOCloneStrategyDeepRes.h"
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

namespace {

// Whether the object belongs to another document than the copies go into.
bool LivesElsewhere(const GAObject& object, const GADoc& target) {
    return target.IsValid() && object.GetDoc().GetImp() != target.GetImp();
}

} // namespace

GOResource* GOCloneStrategyReplaceRes::CloneResource(GOResource* resource) {
    if (!resource)
        return nullptr;
    const GAObject& object = resource->GetPDFObject();
    if (const GAPinnedObject* replacement = mReplacements->Find(GAPinnedObject(object)))
        if (GOResource* replaced =
                GOObjectFactory::Instance()->GetResource(replacement->GetObject())) {
            if (!LivesElsewhere(replaced->GetPDFObject(), mTargetDoc))
                return replaced;
            // A replacement of another document (a shared device space of the scratch
            // document, say) is copied into the target once, whole, and that copy replaces the
            // resource from then on.
            GOCloneStrategyDeepRes deep(mTargetDoc, false);
            GOResource* copy = replaced->CloneResource(deep);
            if (!copy)
                return nullptr;
            mReplacements->Set(GAPinnedObject(object), GAPinnedObject(copy->GetPDFObject()));
            return copy;
        }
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
    if (const GAPinnedObject* replacement = mReplacements->Find(GAPinnedObject(object))) {
        GSharedObject<GOSoftMaskDict> replaced(
            GOObjectFactory::Instance()->GetSoftMaskDict(replacement->GetObject()));
        if (replaced.IsNull() || !LivesElsewhere(replaced->GetPDFObject(), mTargetDoc))
            return replaced;
        GOCloneStrategyDeepRes deep(mTargetDoc, false);
        GSharedObject<GOSoftMaskDict> copy = replaced->Clone(deep);
        mReplacements->Set(GAPinnedObject(object), GAPinnedObject(copy->GetPDFObject()));
        return copy;
    }
    GSharedObject<GOSoftMaskDict> copy = softMask->Clone(*this);
    mReplacements->Set(GAPinnedObject(object), GAPinnedObject(copy->GetPDFObject()));
    return copy;
}
