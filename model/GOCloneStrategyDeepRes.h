#pragma once

#include "model/GOCloneStrategy.h"

// Copies elements deeply into a target document: clip states are copied, resources are copied
// with everything they reference, and a resource copied before with this strategy is reused.
// With the always-copy flag every request makes a fresh copy instead.
class GOCloneStrategyDeepRes : public GOCloneStrategy {
public:
    GOCloneStrategyDeepRes(const GADoc& targetDoc, bool alwaysCopy);
    ~GOCloneStrategyDeepRes() override;

    GOClippingObject* CloneClipState(GOClippingObject* clipState) override;
    GOResource* CloneResource(GOResource* resource) override;

private:
    bool mAlwaysCopy;
};
