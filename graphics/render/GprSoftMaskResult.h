#pragma once

#include "core/memory/GSmartPtr.h"
#include "graphics/render/GprRaster.h"


// The soft mask of a painted object: the mask raster (none without a mask), counted so that
// every opacity record taking it shares it, and the mask's value outside the raster's bounds.
class GprSoftMaskResult {
public:
    GSmartPtr<GprRaster> mMask;
    double mOutsideShape = 1;
    double mOutsideOpacity = 1;
};
