#pragma once

#include "pdf/objects/GADoc.h"

class GACloneStrategy;
class GOResource;

// How model objects copy what they hold: the document copies go into and the object-layer
// strategy their PDF objects are copied with. Subclasses make and delete that strategy; without
// one, copies share their PDF objects.
class GOCloneStrategy {
public:
    GOCloneStrategy(const GOCloneStrategy&) = delete;
    GOCloneStrategy& operator=(const GOCloneStrategy&) = delete;
    virtual ~GOCloneStrategy() = default;

    // The resource a copy shall refer to in place of the given one (null for null): the same
    // one, an earlier copy or a new copy, as the strategy decides. Borrowed from the object
    // factory; the copy takes its own reference.
    virtual GOResource* CloneResource(GOResource* resource) = 0;

    const GADoc& GetTargetDoc() const { return mTargetDoc; }
    GACloneStrategy* GetLowLevelStrategy() const { return mLowLevelStrategy; }

protected:
    GOCloneStrategy(const GADoc& targetDoc, GACloneStrategy* lowLevelStrategy)
        : mTargetDoc(targetDoc), mLowLevelStrategy(lowLevelStrategy) {}

    GADoc mTargetDoc;
    GACloneStrategy* mLowLevelStrategy;
};
