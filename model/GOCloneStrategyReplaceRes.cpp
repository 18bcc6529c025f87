/*
 * Swaps resources and soft masks for their registered replacements, and copies those that have
 * none. The replacement table is shared with the object-layer strategy, so an entry set here also
 * takes effect inside later copies. Around each copy a scope object temporarily exchanges
 * replacements from other documents for copies in the target, and the new copy is registered once
 * that scope has ended.
 */
#include "model/GOCloneStrategyReplaceRes.h"

#include "model/GOObjectFactory.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAPinnedObject.h"
#include "pdf/objects/GAShallowCloneReplaceStrategy.h"

#include <utility>
#include <vector>

class GOCloneStrategyReplaceRes::ForeignReplacementsScope {
public:
    explicit ForeignReplacementsScope(GOCloneStrategyReplaceRes& strategy) : mStrategy(strategy) {
        const GADoc& target = strategy.mTargetDoc;
        // Without a target document there is nothing to compare with, so the table stays
        // untouched.
        if (!target.IsValid())
            return;
        GACopyMap& table = *strategy.mReplacements;
        // Collected first, so that the table is not changed while it is walked by index.
        std::vector<std::pair<GAPinnedObject, GAPinnedObject>> foreign;
        for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1)) {
            const GAObject& replacement = table.ValueAt(i).GetObject();
            if (replacement.IsValid() && replacement.GetDoc().GetImp() != target.GetImp())
                foreign.emplace_back(table.KeyAt(i), table.ValueAt(i));
        }
        for (const auto& [key, replacement] : foreign) {
            // Keyed by the replacement, not the source: two sources that map to one foreign object
            // share a single copy, and later scopes reuse it.
            if (!strategy.mForeignCopies.Find(replacement)) {
                GAObject object = replacement.GetObject();
                GADeepCloneStrategy deep;
                object.Clone(deep, target);
                strategy.mForeignCopies.Set(replacement, GAPinnedObject(object));
            }
            // The old entry is noted before the table is overwritten, as the destructor needs it.
            mRestore.emplace_back(key, replacement);
            table.Set(key, *strategy.mForeignCopies.Find(replacement));
        }
    }
    // Puts back only the exchanged entries; those that nested copies added meanwhile stay in the
    // table.
    ~ForeignReplacementsScope() {
        for (const auto& [key, replacement] : mRestore)
            mStrategy.mReplacements->Set(key, replacement);
    }
    ForeignReplacementsScope(const ForeignReplacementsScope&) = delete;
    ForeignReplacementsScope& operator=(const ForeignReplacementsScope&) = delete;

private:
    GOCloneStrategyReplaceRes& mStrategy;
    std::vector<std::pair<GAPinnedObject, GAPinnedObject>> mRestore;
};

GOCloneStrategyReplaceRes::GOCloneStrategyReplaceRes(GACopyMap* replacements,
                                                     const GADoc& targetDoc)
    : GOCloneStrategy(targetDoc, new GAShallowCloneReplaceStrategy(replacements)),
      mReplacements(replacements), mForeignCopies(5) {}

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
    // A replacement for which the factory gives no resource is passed over, and the resource is
    // copied instead.
    if (const GAPinnedObject* replacement = mReplacements->Find(GAPinnedObject(object)))
        if (GOResource* replaced =
                GOObjectFactory::Instance()->GetResource(replacement->GetObject()))
            return replaced;
    GOResource* copy = nullptr;
    {
        // The inner block ends the scope before the copy is registered. If this resource's own
        // entry was among the exchanged ones, restoring it later would overwrite the new
        // registration.
        const ForeignReplacementsScope foreign(*this);
        copy = resource->CloneResource(*this);
    }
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
    // Unlike in CloneResource, a recorded replacement settles the answer here: whatever the
    // factory returns is handed back, with no fallback to copying.
    if (const GAPinnedObject* replacement = mReplacements->Find(GAPinnedObject(object)))
        return GSharedObject<GOSoftMaskDict>(
            GOObjectFactory::Instance()->GetSoftMaskDict(replacement->GetObject()));
    GSharedObject<GOSoftMaskDict> copy;
    {
        const ForeignReplacementsScope foreign(*this);
        copy = softMask->Clone(*this);
    }
    mReplacements->Set(GAPinnedObject(object), GAPinnedObject(copy->GetPDFObject()));
    return copy;
}
