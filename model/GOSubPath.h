#pragma once

#include "core/geometry/GRectBase.h"
#include "model/content/GOContentObject.h"

#include <cstdint>

// One sub-path of a path.
class GOSubPath : public GOContentObject {
public:
    ~GOSubPath() override = default;

    // The sub-path's extent in the spaces of GOElement::GetBBox.
    virtual void GetBBox(GRectBase<double>& box, int32_t space) = 0;
};
