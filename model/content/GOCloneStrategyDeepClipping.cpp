/*
 * Answers a clip state through the base's CloneClipStateDeeply and a resource with the very object
 * it was given, so a copy made with it keeps sharing its resources.
 */
#include "model/content/GOCloneStrategyDeepClipping.h"

#include "pdf/objects/GAShallowCloneStrategy.h"

GOCloneStrategyDeepClipping::GOCloneStrategyDeepClipping(const GADoc& targetDoc)
    : GOCloneStrategy(targetDoc, new GAShallowCloneStrategy()) {}

GOCloneStrategyDeepClipping::~GOCloneStrategyDeepClipping() {
    delete mLowLevelStrategy;
}

GOClippingObject* GOCloneStrategyDeepClipping::CloneClipState(GOClippingObject* clipState) {
    return CloneClipStateDeeply(clipState);
}

GOResource* GOCloneStrategyDeepClipping::CloneResource(GOResource* resource) {
    return resource;
}
