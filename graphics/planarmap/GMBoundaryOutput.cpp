#include "graphics/planarmap/GMBoundaryOutput.h"

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMEdgeChain.h"
#include "graphics/planarmap/GMGraph.h"

#include <unordered_set>

namespace GeoMapper {

namespace {

constexpr int64_t kWalkLimit = int64_t(1) << 40;

TPointRef PointOf(const TEdge& e, int32_t k) {
    TPointRef p;
    if (!e.PointRefAt(k, p))
        return TPointRef();
    return p;
}

// Where the chain begins when walked forwards (from its first edge) or backwards.
TGridPoint TerminalPoint(const TGraphEdgeChain& chain, bool forward) {
    const TEdge& e = forward ? *chain.First : *chain.Last;
    const bool atFirstIndex = forward ? chain.FirstSide == 1 : chain.LastSide == 0;
    return GridOf(PointOf(e, atFirstIndex ? e.FirstIndex() : e.LastIndex()));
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
            // The chain is found along side 1 of its representative: the envelope runs with it
            // when it lies on that side.
            TGraphEdgeChain chain = TGraphEdgeChain::Find(e);
            if (chain.IsEmpty())
                continue;
            const bool forward = s == 1;
            if (first) {
                engine.MoveTo(TerminalPoint(chain, forward));
                first = false;
            }
            chain.Emit(engine, forward, false, false, withValues);
        }
        engine.CloseContour();
    }
}

} // namespace GeoMapper
