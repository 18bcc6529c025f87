#pragma once

#include "core/memory/GRefCount.h"
#include "model/content/GOContentObject.h"

// The clip of an element: a clip path, a clip text or a group of clips. Counted, since many
// elements share one clip state.
class GOClippingObject : public GOContentObject, public GRefCount {
public:
    ~GOClippingObject() override = default;
};
