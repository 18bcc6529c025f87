#pragma once

#include "model/GOCloneStrategyShallow.h"

// A shallow copy toward a document that still gives the copy a clip state of its own, so that
// clipping the copy later leaves the source's clip alone.
class ShallowCloneWithClip : public GOCloneStrategyShallow {
public:
    explicit ShallowCloneWithClip(const GADoc& targetDoc);
    ~ShallowCloneWithClip() override;

    GOClippingObject* CloneClipState(GOClippingObject* clipState) override;
};
