#pragma once

// The coverage rasteriser of the drivers and builders (AGG's scanline rasteriser without gamma,
// with the saturating integer clipper) and the sweeps of its cells into coverage sets. Included
// by the implementation files only: it brings in AGG.

#include "core/geometry/GRectBase.h"

#include <agg_rasterizer_scanline_aa_nogamma.h>
#include <agg_rasterizer_sl_clip.h>

#include <cstdint>

class GprScanlines;

using GprRasterizer = agg::rasterizer_scanline_aa_nogamma<agg::rasterizer_sl_clip_int_sat>;

// A device coordinate in sub-pixel units: times 256, rounded half away from zero, saturated to
// plus or minus (2^30 - 1); NaN gives 0.
int32_t GprToSubpixel(double v);
// The device coordinates GprToSubpixel takes without saturating, and a pixel less.
constexpr double kGprNearCoordinate = double((1 << 30) - 1) / 256.0 - 1.0;
// Resets the rasteriser for the clip rectangle (pixels) and the fill rule (0 non-zero, 1
// even-odd), auto-close on.
void GprResetRasterizer(GprRasterizer& rasterizer, const GRectBase<int32_t>& clip,
                        int32_t fillRule);
// The general sweep: one scanline object per non-empty row; an outline without cells empties
// the set. The bounds are the outline's pixel extent.
void GprSweepInto(GprRasterizer& rasterizer, GprScanlines& out);
// The sweep of an axis-parallel rectangle into four shared scanline objects.
void GprSweepSharedRows(GprRasterizer& rasterizer, GprScanlines& out);
