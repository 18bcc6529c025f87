#pragma once

#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "model/GOContainer.h"

// One soft-mask dictionary of a graphics state, shared by count. Walks reach the content of
// its group form through its container part.
class GOSoftMaskDict : public GRefCount, public GFastAllocatable, public GOContainer {
public:
    ~GOSoftMaskDict() override = default;
};
