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

// The points of a cell's boundary ring, in the order and by the rules of TBoundaryPointWalk
// without a window: each edge's points as its cursor gives them, the first one of every edge
// after a point was given left out (the vertex just reached), an edge ended at a point it cannot
// give, and a ring that does not come back ended after a lap. The run points that follow one
// another in their chain go to `run` together (the first, how many, and the step between them in
// the chain), every other point to `point`; each with its edge, the walk's direction along it and
// its cursor index (of the run's first point).
template <class TPoint, class TRun>
[[gnu::always_inline]] inline void VisitRingPoints(const TGraphCell* cell, TPoint&& point,
                                                   TRun&& run) {
    if (!cell || !cell->Edge)
        return;
    TEdge* const startEdge = cell->Edge;
    const int startSide = cell->Side;
    TEdge* edge = startEdge;
    int side = startSide;
    TEdge* slowEdge = startEdge;
    int slowSide = startSide;
    uint64_t hops = 0;
    bool given = false;
    for (bool first = true;; first = false) {
        TEdgeCursor cursor;
        cursor.Init(edge, side == 1, true, true);
        // The walk passes over the first point of every edge after the first once it has given
        // one; a point the cursor cannot give is passed over all the same.
        bool skip = !first && given;
        const int32_t step = cursor.Forward ? 1 : -1;
        int32_t index = cursor.Current;
        while (cursor.Edge && (cursor.Forward ? index <= cursor.End : index >= cursor.End)) {
            if (index >= cursor.First && index <= cursor.Last) {
                const int32_t at = edge->First + index - 1;
                if (at < 0 || at >= edge->Chain->Count) {
                    index += step;
                    if (skip) {
                        skip = false;
                        continue;
                    }
                    break;
                }
                // The run points up to the cursor's end or the run's, as far as the chain holds.
                const int32_t lastIndex = cursor.Forward ? std::min(cursor.End, cursor.Last)
                                                         : std::max(cursor.End, cursor.First);
                int32_t count = cursor.Forward ? lastIndex - index + 1 : index - lastIndex + 1;
                count = cursor.Forward ? std::min(count, edge->Chain->Count - at)
                                       : std::min(count, at + 1);
                const TGridPoint* from = edge->Chain->Points + at;
                index += step * count;
                if (skip) {
                    skip = false;
                    from += step;
                    --count;
                }
                if (count > 0) {
                    run(from, count, step, edge, side == 1, index - step * count);
                    given = true;
                }
                continue;
            }
            TPointRef p;
            const bool got = edge->PointRefAt(index, p);
            index += step;
            if (skip) {
                skip = false;
                continue;
            }
            if (!got)
                break;
            point(p, edge, side == 1, index - step);
            given = true;
        }
        // TBoundaryPointWalk::Advance.
        TEdge* next = edge->Sides[side].Next;
        const int nextSide = edge->Sides[side].NextSide();
        if (!next)
            return;
        edge = next;
        side = nextSide;
        if (edge == startEdge && side == startSide)
            return;
        if (++hops % 2 == 0) {
            TEdge* slow = slowEdge->Sides[slowSide].Next;
            slowSide = slowEdge->Sides[slowSide].NextSide();
            slowEdge = slow;
            if (slowEdge == edge && slowSide == side)
                return;
        }
    }
}

} // namespace GeoMapper
