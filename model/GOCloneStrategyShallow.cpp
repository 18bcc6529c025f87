/*
 * Returns clip states and resources unchanged, so copies share them with their source; only the
 * form with a target document creates an object-layer strategy.
 */
#include "model/GOCloneStrategyShallow.h"

#include "pdf/objects/GAShallowCloneStrategy.h"

GOCloneStrategyShallow::GOCloneStrategyShallow() : GOCloneStrategy(GADoc(), nullptr) {}

GOCloneStrategyShallow::GOCloneStrategyShallow(const GADoc& targetDoc)
    : GOCloneStrategy(targetDoc, new GAShallowCloneStrategy()) {}

GOCloneStrategyShallow::~GOCloneStrategyShallow() {
    // Null in the empty form, where the delete does nothing.
    delete mLowLevelStrategy;
}

GOClippingObject* GOCloneStrategyShallow::CloneClipState(GOClippingObject* clipState) {
    return KeepAsIs(clipState);
}

GOResource* GOCloneStrategyShallow::CloneResource(GOResource* resource) {
    return KeepAsIs(resource);
}
