#pragma once

#include "core/memory/GSmartPtr.h"

class GprRaster;

// The transparency of a composited object: factors on the source's shape and opacity, and the
// soft mask in force with the values that stand for it outside its raster's bounds.
class GprOpacityParameters {
public:
    GprOpacityParameters();
    ~GprOpacityParameters();

    double mShapeFactor;
    double mOpacityFactor;
    GSmartPtr<GprRaster> mSoftMask;
    double mOutsideShape;
    double mOutsideOpacity;
};
