#pragma once

#include "model/GOCloneStrategy.h"

// Copies elements together with clip states of their own while the resources stay shared: for
// copies that are clipped anew (imposing, making clips, mirroring into the bleed).
class GOCloneStrategyDeepClipping : public GOCloneStrategy {
public:
    explicit GOCloneStrategyDeepClipping(const GADoc& targetDoc);
    ~GOCloneStrategyDeepClipping() override;

    GOClippingObject* CloneClipState(GOClippingObject* clipState) override;
    GOResource* CloneResource(GOResource* resource) override;
};
