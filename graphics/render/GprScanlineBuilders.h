#pragma once

#include "core/geometry/GRectBase.h"

class GMatrix;
class GprScanlines;

namespace GraphicsTools {
namespace Private {
class RessImpl;
} // namespace Private
} // namespace GraphicsTools

// Coverage of the pixel rectangle r clipped to c, on four shared scanline objects whatever its
// height. The bounds are the outline's pixel extent.
void GprRectToScanlines(const GRectBase<int32_t>& r, const GRectBase<int32_t>& clip,
                        GprScanlines& out);
// The same coverage with every row swept (GprRectToScanlines sweeps three rows of a taller
// rectangle); kept to test the other against.
void GprSweepRectToScanlines(const GRectBase<int32_t>& r, const GRectBase<int32_t>& clip,
                             GprScanlines& out);
// Coverage of r mapped through m, clipped to c: shared rows when the mapped outline is
// axis-parallel (three of its rows swept when it is taller, as GprRectToScanlines does), else
// one scanline object per row. A turned rectangle with a corner beyond the sub-pixel range is
// filled as a path (GprFillCoverage), whose far edges keep their lines inside the clip.
void GprTransformedRectToScanlines(const GRectBase<double>& r, const GMatrix& m,
                                   const GRectBase<int32_t>& clip, GprScanlines& out);
// Whether GprTransformedRectToScanlines sweeps three rows of a taller axis-parallel outline
// (the default) or every row; the sweep of every row is kept to test the other against.
void GprSetTransformedRectRowsSpread(bool spread);
// The columns [from, to) of row y left out of a region's rows (none when from >= to); context
// is what GprRegionToScanlines was given.
using GprRegionRowGap = void (*)(void* context, int32_t y, int32_t& from, int32_t& to);
// Full-coverage rows of the region's runs clipped to c, less each row's gap where one is given;
// null gives an empty set.
void GprRegionToScanlines(const GraphicsTools::Private::RessImpl* region,
                          const GRectBase<int32_t>& clip, GprScanlines& out,
                          GprRegionRowGap gap = nullptr, void* context = nullptr);
