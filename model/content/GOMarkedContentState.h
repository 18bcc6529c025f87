#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"

#include "model/content/GOMarkedContentProperty.h"

class GOCloneStrategy;

// The levels of marked content an object sits in, outermost first.
using GOMarkedContentLevels = GTable<GSharedObject<GOMarkedContentProperty>>;

// The marked-content nesting shared by all objects read inside it. The thousands of objects of
// one section hold the same state; a holder that changes it while others share it takes a copy
// first (GOMarkable).
class GOMarkedContentState : public GRefCount, public GFastAllocatable {
public:
    GOMarkedContentState() = default;
    explicit GOMarkedContentState(const GOMarkedContentLevels& levels) : mLevels(levels) {}
    ~GOMarkedContentState() override;

    // A state for a copy of an object. Within the target document a level with a property list
    // stays shared when its copy would equal it; a level without a list, or one copied into
    // another document, becomes a record of its own.
    virtual GSharedObject<GOMarkedContentState> Clone(GOCloneStrategy& strategy) const;

    const GOMarkedContentLevels& GetLevels() const { return mLevels; }
    // Replaces the levels; the old ones lose this state's references.
    void SetLevels(const GOMarkedContentLevels& levels) { mLevels = levels; }

private:
    GOMarkedContentLevels mLevels;
};
