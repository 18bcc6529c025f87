#pragma once

#include "pdf/objects/GADoc.h"

class GACloneStrategy;
class GOClippingObject;
class GOResource;

// How model objects copy what they hold: the document copies go into and the object-layer
// strategy their PDF objects are copied with. Subclasses make and delete that strategy; without
// one, copies share their PDF objects.
class GOCloneStrategy {
public:
    GOCloneStrategy(const GOCloneStrategy&) = delete;
    GOCloneStrategy& operator=(const GOCloneStrategy&) = delete;
    virtual ~GOCloneStrategy() = default;

    // The clip state a copy shall carry in place of the given one (null for null): the same
    // one, an earlier copy or a new copy, as the strategy decides. A new copy belongs to nobody
    // yet, so the caller places the answer in its own handle at once.
    virtual GOClippingObject* CloneClipState(GOClippingObject* clipState) = 0;

    // The resource a copy shall refer to in place of the given one (null for null): the same
    // one, an earlier copy or a new copy, as the strategy decides. Borrowed from the object
    // factory; the copy takes its own reference.
    virtual GOResource* CloneResource(GOResource* resource) = 0;

    const GADoc& GetTargetDoc() const { return mTargetDoc; }
    GACloneStrategy* GetLowLevelStrategy() const { return mLowLevelStrategy; }

protected:
    GOCloneStrategy(const GADoc& targetDoc, GACloneStrategy* lowLevelStrategy)
        : mTargetDoc(targetDoc), mLowLevelStrategy(lowLevelStrategy) {}

    // The clip state's own copy made with this strategy; null for null.
    GOClippingObject* CloneClipStateDeeply(GOClippingObject* clipState);

    GADoc mTargetDoc;
    GACloneStrategy* mLowLevelStrategy;
};
