#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GRefCount.h"
#include "model/content/GOContentObject.h"

#include <cstdint>

// The clip of an element: a clip path, a clip text or a group of clips. Counted, since many
// elements share one clip state.
class GOClippingObject : public GOContentObject, public GRefCount {
public:
    ~GOClippingObject() override = default;

    // The clipped area in the spaces of GOElement::GetBBox.
    virtual void GetBBox(GRectBase<double>& box, int32_t space) = 0;
};
