#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GHashTraits.h"
#include "core/memory/GSharedObject.h"
#include "model/GOCloneStrategy.h"
#include "model/elements/GOClippingObject.h"

#include <cstdint>

// Copies elements deeply into a target document while keeping the target free of duplicates: a
// resource equal to one the target already has is replaced by that one, and each distinct clip
// state is copied once, so elements that shared a clip state before the copy share its copy.
class GOCloneStrategyMergeRes : public GOCloneStrategy {
public:
    explicit GOCloneStrategyMergeRes(const GADoc& targetDoc);
    ~GOCloneStrategyMergeRes() override;

    GOClippingObject* CloneClipState(GOClippingObject* clipState) override;
    GOResource* CloneResource(GOResource* resource) override;

private:
    // A held clip state as a key, by identity.
    struct HeldClipState {
        GSharedObject<GOClippingObject> mObject;

        uint32_t Hash() const { return GHashTraits<GOClippingObject*>::Hash(mObject.Get()); }
        bool operator==(const HeldClipState& other) const { return mObject == other.mObject; }
    };

    GDict<HeldClipState, GSharedObject<GOClippingObject>> mClipStates;
};
