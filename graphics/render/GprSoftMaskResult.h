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

class GFunction;
template <typename T>
class GTable;

// Sets the result's value outside the mask group from x (through the transfer function when
// there is one): into the shape with alpha-is-shape, else into the opacity.
void GprSoftMaskOutside(double x, bool alphaIsShape, GFunction* transfer,
                        GprSoftMaskResult& result);
// The luminosity of a backdrop colour: gray as it is, RGB 0.3 r + 0.59 g + 0.11 b, CMYK
// (1 - k) x ((1 - c) 0.3 + (1 - m) 0.59 + (1 - y) 0.11), any other count 0.
double GprBackdropLuminosity(const GTable<double>& components);
