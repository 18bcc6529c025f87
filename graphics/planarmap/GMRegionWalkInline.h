#pragma once

// The steps of the region walks, inline for the loops that take every step of a region (the
// narrow-passage search's segment list) as well as for the walks' own code. Included by those
// two alone.

#include "graphics/geometry/GMExactPoint.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMRegionMeasures.h"

namespace GeoMapper {

[[gnu::always_inline]] inline bool TEdgeCursor::NextInline(TPointRef& point, int32_t& index) {
    if (!Edge || (Forward ? Current > End : Current < End))
        return false;
    index = Current;
    Current += Forward ? 1 : -1;
    // A run point straight from the chain, by PointRefAt's rule with the run length Init read
    // (Last): the walks ask for every point.
    if (index >= First && index <= Last) {
        const int32_t at = Edge->First + index - 1;
        if (at < 0 || at >= Edge->Chain->Count)
            return false;
        point = TPointRef(Edge->Chain->Points[at]);
        return true;
    }
    return Edge->PointRefAt(index, point);
}

[[gnu::always_inline]] inline bool
TBoundaryPointWalk::RawNextInline(TPointRef& previous, TPointRef& point, TEdgeRef& step) {
    while (!Done_) {
        TPointRef p;
        int32_t index = 0;
        if (!Cursor_.NextInline(p, index)) {
            if (!Advance())
                Done_ = true;
            else if (HavePrevious_) {
                // The next edge starts at the vertex just reached.
                TPointRef skip;
                int32_t skipIndex;
                Cursor_.NextInline(skip, skipIndex);
            }
            continue;
        }
        if (!HavePrevious_) {
            Previous_ = p;
            PreviousIndex_ = index;
            HavePrevious_ = true;
            continue;
        }
        previous = Previous_;
        point = p;
        const bool forward = Side_ == 1;
        step = TEdgeRef(Edge_, forward ? index - 1 : index, forward);
        // Steps that join the last point of one edge to the first of the next are the vertex.
        Previous_ = p;
        PreviousIndex_ = index;
        return true;
    }
    return false;
}

[[gnu::always_inline]] inline bool
TBoundaryPointWalk::NextInline(TPointRef& previous, TPointRef& point, TEdgeRef& step) {
    while (RawNextInline(previous, point, step)) {
        if (!Window_)
            return true;
        if (CompareX(previous, LowX_) < 0 && CompareX(point, LowX_) < 0)
            continue;
        if (CompareX(previous, HighX_) > 0 && CompareX(point, HighX_) > 0)
            continue;
        return true;
    }
    return false;
}

[[gnu::always_inline]] inline bool TRegionPointWalk::NextInline(TPointRef& previous,
                                                                TPointRef& point, TEdgeRef& step) {
    for (;;) {
        if (Walk_.NextInline(previous, point, step))
            return true;
        if (!NextHole_)
            return false;
        Walk_ = TBoundaryPointWalk(NextHole_);
        NextHole_ = NextHole_->NextHole;
        ++Contour_;
    }
}

} // namespace GeoMapper
