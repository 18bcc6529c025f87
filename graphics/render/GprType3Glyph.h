#pragma once

#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprRaster.h"

#include <memory>

// One Type 3 glyph rendered into a raster of its own: the raster (none when the glyph paints
// nothing) and the paint mask it is composited with.
struct GprType3Glyph {
    std::unique_ptr<GprRaster> mRaster;
    GprPaintMask mPaintMask;
};
