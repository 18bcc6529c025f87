#include "graphics/planarmap/GMBoundaryOutput.h"

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMGraph.h"

#include <unordered_set>

namespace GeoMapper {

namespace {

constexpr int64_t kWalkLimit = int64_t(1) << 40;

// The first edge of the chain through (e, s) in the direction of side s: reached back through
// vertices where only two edge ends meet; e itself on a ring.
void ChainStart(TEdge* e, int s, TEdge*& first, int& firstSide) {
    first = e;
    firstSide = s;
    for (int64_t guard = 0; guard < kWalkLimit; ++guard) {
        int ps = 0;
        TEdge* p = TwoEdgePredecessor(*first, firstSide, ps);
        if (!p || (p == e && ps == s))
            return;
        first = p;
        firstSide = ps;
    }
}

TPointRef PointOf(const TEdge& e, int32_t k) {
    TPointRef p;
    if (!e.PointRefAt(k, p))
        return TPointRef();
    return p;
}

// The segments of the chain through (e, s), from its first edge to its last in the direction of
// side s, each as a tag (when asked) and a line to its end point.
void EmitChain(TEdge* e, int s, ADT::TVectorContourEngine& engine, bool withValues) {
    TEdge* first = nullptr;
    int firstSide = s;
    ChainStart(e, s, first, firstSide);
    TEdge* x = first;
    int sx = firstSide;
    for (int64_t guard = 0; guard < kWalkLimit; ++guard) {
        const bool forward = sx == 1;
        const int32_t count = x->LastIndex() - x->FirstIndex();
        for (int32_t k = 0; k < count; ++k) {
            const int32_t i = forward ? x->FirstIndex() + k : x->LastIndex() - 1 - k;
            if (withValues) {
                const TSegmentValue v = SegmentValue(*x, i, forward);
                engine.SetSegmentTag(v.Value, v.Direction);
            }
            const TGridPoint p = GridOf(PointOf(*x, forward ? i + 1 : i));
            engine.LineTo(p);
        }
        int ns = 0;
        TEdge* n = TwoEdgeSuccessor(*x, sx, ns);
        if (!n || (n == first && ns == firstSide))
            return;
        x = n;
        sx = ns;
    }
}

// Where the chain through (e, s) begins in the direction of side s.
TGridPoint ChainStartPoint(TEdge* e, int s) {
    TEdge* first = nullptr;
    int firstSide = s;
    ChainStart(e, s, first, firstSide);
    return GridOf(PointOf(*first, firstSide == 1 ? first->FirstIndex() : first->LastIndex()));
}

} // namespace

void OutputCellBoundary(const TGraphCell* cell, ADT::TVectorContourEngine& engine) {
    if (cell && !(cell->IsRegion() && cell->IsOuter())) {
        TBoundarySegmentWalker walker(cell);
        TGridPoint start, end;
        int32_t value = 0;
        bool direction = true;
        bool first = true;
        while (NextBoundarySegment(&walker, start, end, value, direction)) {
            if (first) {
                engine.SetContourFlag(false);
                engine.MoveTo(start);
                first = false;
            }
            engine.SetSegmentTag(value, direction);
            engine.LineTo(end);
        }
    }
    engine.CloseContour();
}

void OutputRegionContours(TCellRef region, ADT::TVectorContourEngine& engine) {
    if (!region || !*region)
        return;
    const TGraphCell* cell = *region;
    if (!(cell->IsRegion() && cell->IsOuter()))
        OutputCellBoundary(cell, engine);
    if (!cell->IsRegion())
        return;
    for (const TGraphCell* hole = cell->FirstHole; hole; hole = hole->NextHole)
        OutputCellBoundary(hole, engine);
}

void OutputEnvelopes(const TSelectionView& view, ADT::TVectorContourEngine& engine,
                     bool withValues) {
    std::unordered_set<const TEdge*> visited;
    TEnvelopeBoundaryIterator edges(view);
    TEdge* start = nullptr;
    int startSide = 1;
    while (edges.NextEdge(start, startSide)) {
        if (visited.count(start))
            continue;
        // The whole contour is marked first, so that none of its edges starts it again.
        TEdge* e = start;
        int s = startSide;
        for (int64_t guard = 0; guard < kWalkLimit; ++guard) {
            visited.insert(e);
            TEdge* n = nullptr;
            int ns = 1;
            NextEnvelopeEdge(view, e, s, n, ns);
            if (!n || (n == start && ns == startSide))
                break;
            e = n;
            s = ns;
        }
        TEnvelopeContourBoundaryIterator contour(view, start, startSide);
        bool first = true;
        while (contour.NextEdge(e, s)) {
            if (first) {
                engine.MoveTo(ChainStartPoint(e, s));
                first = false;
            }
            EmitChain(e, s, engine, withValues);
        }
        engine.CloseContour();
    }
}

} // namespace GeoMapper
