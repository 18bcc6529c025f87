#pragma once

// The grid form of a second-sweep key, inline for the crossing tests of segments and pixel sides.

#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMSegment2.h"

namespace GeoMapper {

// TSegment2::GridForm, always taken inline where a crossing with a pixel side is tested: every
// test starts with it.
[[gnu::always_inline]] inline bool GMSegment2GridForm(const TSegment2& seg, TGridPoint& start,
                                                      TGridPoint& end) {
    if (seg.IsSide() || !seg.Edge)
        return false;
    // Support points k and k + 1 exist for FirstIndex() <= k < LastIndex(), and both sit in the
    // chain at First + k - 1 and the point after it (the support point accessor's rule, taken
    // once for the pair: the sweeps ask for a segment's two ends at every comparison).
    const TEdge& e = *seg.Edge;
    if (!e.Chain || e.NoRun())
        return false;
    const int32_t k = seg.Index;
    if (k < e.FirstIndex() || k >= e.LastIndex())
        return false;
    const int32_t index = e.First + k - 1;
    if (index < 0 || index + 1 >= e.Chain->Count)
        return false;
    start = e.Chain->Points[index];
    end = e.Chain->Points[index + 1];
    return true;
}

// The integer steps of the crossing test of a segment between the grid points p0 and p1 and a
// pixel side at column xs with its pixel on row yp: false where they find no crossing; else dx,
// the segment's run (positive), and diff, the crossing's height above row yp times dx. Case A
// (movingLeft): the segment lies right of the side and moves left across it; case B mirrors it.
[[gnu::always_inline]] inline bool GMSegment2GridSteps(bool movingLeft, int32_t xs, int32_t yp,
                                                       const TGridPoint& p0, const TGridPoint& p1,
                                                       int64_t& dx, int64_t& diff) {
    const int64_t x0 = p0.x;
    const int64_t y0 = p0.y;
    const int64_t x1 = p1.x;
    const int64_t y1 = p1.y;
    if (movingLeft) {
        if (!(x0 >= xs && x1 < xs))
            return false;
        dx = x0 - x1;
        diff = (y1 - y0) * (x0 - xs) - (x1 - x0) * (y0 - yp);
        return !(diff < 0 || diff >= dx);
    }
    if (!(x0 < xs && x1 >= xs))
        return false;
    dx = x1 - x0;
    diff = (y1 - y0) * (xs - x0) - dx * (yp - y0);
    if (diff < 0 || diff >= dx)
        return false;
    // Moving right, a crossing on the bottom line belongs to the pixel below unless the segment
    // runs along that line.
    return !(diff == 0 && y1 != y0);
}

} // namespace GeoMapper
