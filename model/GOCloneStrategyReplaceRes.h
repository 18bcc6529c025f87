#pragma once

#include "core/memory/GSharedObject.h"
#include "model/GOCloneStrategy.h"
#include "pdf/objects/GACloneStrategy.h"

class GOSoftMaskDict;

// Applies the replacements a processing run registered: a resource with a replacement gives way
// to it; any other resource is copied with the replaced objects put in, and the copy becomes its
// replacement, so asking again gives the same copy. Clip states stay shared.
class GOCloneStrategyReplaceRes : public GOCloneStrategy {
public:
    // The table maps source objects to the objects that replace them; it belongs to the caller
    // and outlives the strategy.
    GOCloneStrategyReplaceRes(GACopyMap* replacements, const GADoc& targetDoc);
    ~GOCloneStrategyReplaceRes() override;

    GOClippingObject* CloneClipState(GOClippingObject* clipState) override;
    GOResource* CloneResource(GOResource* resource) override;
    // The same for a soft mask: the object factory's soft mask of the recorded replacement,
    // else a copy of the soft mask whose dictionary becomes the replacement.
    virtual GSharedObject<GOSoftMaskDict> CloneSoftMask(GOSoftMaskDict* softMask);

private:
    // While a copy is made: a replacement that lives in another document than the target is
    // put in as its copy in the target (made once, kept in mForeignCopies), so that the copy
    // refers to objects of its own document only. The table is restored afterwards.
    class ForeignReplacementsScope;

    GACopyMap* mReplacements;
    GACopyMap mForeignCopies;
};
