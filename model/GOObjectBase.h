#pragma once

#include "core/memory/GAllocator.h"

class GOObjectKindSet;

// The allocation root of the model: every model object lives in the small-block pool.
class GOObjectBase : public GFastAllocatable {
public:
    virtual ~GOObjectBase() = default;
    virtual const GOObjectKindSet& GetKindSet() const = 0;
};
