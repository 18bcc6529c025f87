/*
 * Moves a cursor segment by segment round a contour in either direction, crossing between edges
 * through their side links. On arrival at an edge its segment range is taken afresh before the
 * index is set to the near end. The lap changes where the start edge is entered or left on the
 * starting side, so equality tells the same segment on different laps apart.
 */
#include "graphics/planarmap/GMCycleWalker.h"

namespace GeoMapper {

void TCycleWalker::SetBounds() {
    TEdge* e = Current.Edge;
    // Segment i joins points i and i + 1, so the last segment is one below the last point: three
    // run points without vertices give segments 1 to 2. No edge gives the empty range 1 to 0.
    Lowest = e && e->HasSeparateStart() ? 0 : 1;
    Highest = e ? e->LastIndex() - 1 : 0;
}

void TCycleWalker::Start(const TEdgeRef& start, int64_t lap) {
    StartEdge = start.Edge;
    StartForward = start.Forward != 0;
    Current = start;
    SetBounds();
    Lap = lap;
}

void TCycleWalker::StartAt(const TEdgeRef& start, int64_t lap, const TEdgeRef& current,
                           int64_t steps) {
    StartEdge = start.Edge;
    StartForward = start.Forward != 0;
    Current = current;
    SetBounds();
    Lap = lap;
    // A forward walk started at segment 3 reaches segment 1 of that edge only after wrapping
    // round, so it counts as the next lap.
    if (current.Edge == start.Edge &&
        (start.Forward ? current.Index < start.Index : current.Index > start.Index))
        ++Lap;
    for (; steps > 0; --steps)
        Next();
    for (; steps < 0; ++steps)
        Previous();
}

void TCycleWalker::Next() {
    if (!Current.Edge)
        return;
    if (Current.Forward && Current.Index < Highest) {
        ++Current.Index;
        return;
    }
    if (!Current.Forward && Current.Index > Lowest) {
        --Current.Index;
        return;
    }
    const TEdgeSide& link = Current.Edge->Sides[Current.Forward ? 1 : 0];
    if (!link.Next)
        return;
    bool forward = link.NextSide() == 1;
    Current.Edge = link.Next;
    Current.Forward = forward ? 1 : 0;
    SetBounds();
    Current.Index = forward ? Lowest : Highest;
    if (Current.Edge == StartEdge && forward == StartForward)
        ++Lap;
}

void TCycleWalker::Previous() {
    if (!Current.Edge)
        return;
    if (Current.Forward && Current.Index > Lowest) {
        --Current.Index;
        return;
    }
    if (!Current.Forward && Current.Index < Highest) {
        ++Current.Index;
        return;
    }
    const TEdgeSide& link = Current.Edge->Sides[Current.Forward ? 1 : 0];
    if (!link.Prev)
        return;
    // Tested before the move, mirroring Next, which counts after entering the start edge.
    if (Current.Edge == StartEdge && (Current.Forward != 0) == StartForward)
        --Lap;
    bool forward = link.PrevSide() == 1;
    Current.Edge = link.Prev;
    Current.Forward = forward ? 1 : 0;
    SetBounds();
    Current.Index = forward ? Highest : Lowest;
}

bool TCycleWalker::Equals(const TCycleWalker& other) const {
    return Lap == other.Lap && Current.Index == other.Current.Index &&
           Current.Forward == other.Current.Forward && Current.Edge == other.Current.Edge;
}

} // namespace GeoMapper
