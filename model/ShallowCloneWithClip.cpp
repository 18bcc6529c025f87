/*
 * Sends clip states to CloneClipStateDeeply and leaves every other cloning decision to
 * GOCloneStrategyShallow.
 */
#include "model/ShallowCloneWithClip.h"

ShallowCloneWithClip::ShallowCloneWithClip(const GADoc& targetDoc)
    : GOCloneStrategyShallow(targetDoc) {}

ShallowCloneWithClip::~ShallowCloneWithClip() = default;

GOClippingObject* ShallowCloneWithClip::CloneClipState(GOClippingObject* clipState) {
    return CloneClipStateDeeply(clipState);
}
