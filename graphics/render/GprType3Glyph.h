#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprDenseCoverage.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprScanlines.h"

#include <memory>

// One Type 3 glyph rendered into a raster of its own: the raster (none when the glyph paints
// nothing) and the paint mask it is composited with; or, for a glyph that paints only as a
// stencil, its shape, painted in the text's colour instead.
struct GprType3Glyph {
    std::unique_ptr<GprRaster> mRaster;
    // Read only: the shape may be the glyph cache's, moved by mShapeOffset as it is painted.
    GSharedObject<GprScanlines> mShape;
    // The glyph cache's shape's rows as runs of bytes, which mShapeOffset borrows (null when
    // the shape has none).
    GSharedObject<GprDenseCoverage> mShapeRuns;
    GprCoverageOffset mShapeOffset;
    // The shape stands for its cut by a full clip: its solid spans' covers are painted as
    // GprScanlines::SolidCoverUnderFullClip takes them.
    bool mSolidsUnderFullClip = false;
    GprPaintMask mPaintMask;
};
