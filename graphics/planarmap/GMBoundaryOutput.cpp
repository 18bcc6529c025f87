#include "graphics/planarmap/GMBoundaryOutput.h"

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMEdgeChain.h"
#include "graphics/planarmap/GMGraph.h"

#include <new>
#include <unordered_set>

namespace GeoMapper {

namespace {

// Contours never hold more edges than a graph can have; the bound only stops a walk over a
// malformed graph.
constexpr int64_t kWalkLimit = int64_t(1) << 40;

// The segments a boundary walk hands over in one call.
constexpr size_t kBoundaryRow = 64;

bool sBoundaryRowsBatched = true;
bool sBoundaryInnerRunsCopied = true;
bool sBoundaryRowsUnset = true;

} // namespace

void SetBoundaryRowsBatched(bool on) {
    sBoundaryRowsBatched = on;
}

void SetBoundaryInnerRunsCopied(bool on) {
    sBoundaryInnerRunsCopied = on;
}

void SetBoundaryRowsUnset(bool on) {
    sBoundaryRowsUnset = on;
}

bool TerminalPoint(const TGraphEdgeChain& chain, bool atStart, TGridPoint& out) {
    if (chain.IsEmpty())
        return false;
    const TEdge& e = atStart ? *chain.First : *chain.Last;
    const int side = atStart ? chain.FirstSide : chain.LastSide;
    const bool atFirstIndex = atStart == (side == 1);
    TPointRef p;
    if (!e.PointRefAt(atFirstIndex ? e.FirstIndex() : e.LastIndex(), p))
        return false;
    out = GridOf(p);
    return true;
}

TChainPosition NeighbourVertex(const TGraphEdgeChain& chain, bool atEnd) {
    TChainPosition out;
    if (chain.IsEmpty())
        return out;
    if (atEnd) {
        const TEdgeSide& s = chain.Last->Sides[chain.LastSide];
        if (!s.Next)
            return out;
        const bool forward = s.NextSide() == 1;
        out.Edge = s.Next;
        out.Index = forward ? s.Next->FirstIndex() + 1 : s.Next->LastIndex() - 1;
        out.Forward = forward;
    } else {
        const TEdgeSide& s = chain.First->Sides[chain.FirstSide];
        if (!s.Prev)
            return out;
        const bool forward = s.PrevSide() == 1;
        out.Edge = s.Prev;
        out.Index = forward ? s.Prev->LastIndex() - 1 : s.Prev->FirstIndex() + 1;
        out.Forward = forward;
    }
    return out;
}

// Flattened: the walker's steps to every segment end run inline.
__attribute__((flatten)) void OutputCellBoundary(const TGraphCell* cell,
                                                 ADT::TVectorContourEngine& engine) {
    if (cell && !(cell->IsRegion() && cell->IsOuter())) {
        TBoundarySegmentWalker walker(cell);
        TGridPoint start, end;
        int32_t value = 0;
        bool direction = true;
        // Only the first segment's start is drawn (the move): the others' are not asked for.
        if (NextBoundarySegment(&walker, start, end, value, direction)) {
            engine.SetContourFlag(false);
            engine.MoveTo(start);
            if (sBoundaryRowsBatched) {
                // Each slot of the row is made where it is written and read only below count.
                const auto rows = [&](ADT::TTaggedIntPoint* row) {
                    size_t count = 0;
                    do {
                        if (count == kBoundaryRow) {
                            engine.TaggedLinesTo(row, count);
                            count = 0;
                        }
                        new (row + count++) ADT::TTaggedIntPoint{value, direction, end};
                        // The segments that follow inside the edge's chain, as far as the row
                        // has room.
                        if (sBoundaryInnerRunsCopied)
                            count += walker.TakeInnerRun(row + count, kBoundaryRow - count);
                    } while (NextBoundaryEnd(&walker, end, value, direction));
                    engine.TaggedLinesTo(row, count);
                };
                if (sBoundaryRowsUnset) {
                    // Raw storage: an array of edges would be set to its defaults for every
                    // contour.
                    alignas(ADT::TTaggedIntPoint) unsigned char
                        storage[kBoundaryRow * sizeof(ADT::TTaggedIntPoint)];
                    rows(reinterpret_cast<ADT::TTaggedIntPoint*>(storage));
                } else {
                    ADT::TTaggedIntPoint row[kBoundaryRow];
                    rows(row);
                }
            } else {
                do {
                    engine.TaggedLineTo(value, direction, end);
                } while (NextBoundaryEnd(&walker, end, value, direction));
            }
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
                // Backwards the walk begins where the chain ends.
                TGridPoint p{0, 0};
                TerminalPoint(chain, forward, p);
                engine.MoveTo(p);
                first = false;
            }
            chain.Emit(engine, forward, false, false, withValues);
        }
        engine.CloseContour();
    }
}

} // namespace GeoMapper
