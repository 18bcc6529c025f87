#pragma once

#include "graphics/render/GprPaintAttributes.h"
#include "model/elements/GOColorSpec.h"

// The colour that colour fills and stencil masks paint instead of their own inside the cells
// of an uncoloured tiling pattern, with the attributes to paint it with.
class GprOverridePaint {
public:
    GprOverridePaint(const GOColorSpec& color, const GprPaintAttributes& attributes)
        : mColor(color), mAttributes(attributes) {}

    GOColorSpec mColor;
    GprPaintAttributes mAttributes;
};
