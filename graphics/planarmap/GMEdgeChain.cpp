/*
 * Gathers the run of edges joined through two-edge vertices around a representative edge and
 * writes it to a contour engine as one piece. Find walks the links both ways and records the first
 * and last edge, each with the side the walk runs along. Emit then covers that range in either
 * direction: with values it drives StartWalk and Step, without them EmitVertices moves a cycle
 * walker. StartWalk has to come before Step, because the two share the walk fields.
 */
#include "graphics/planarmap/GMEdgeChain.h"

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMBoundaryWalk.h"
#include "graphics/planarmap/GMCycleWalker.h"
#include "graphics/planarmap/GMEdge.h"

namespace GeoMapper {

namespace {

// No chain of a planar map has more edges than the map; this only stops a walk on malformed links.
constexpr int64_t kMaxChainSteps = int64_t(1) << 26;

} // namespace

// The forward walk finds either a ring or the last edge; only an open chain needs the second walk,
// backwards from the same edge, to find its first.
TGraphEdgeChain TGraphEdgeChain::Find(TEdge* edge) {
    TGraphEdgeChain chain;
    if (!edge || !edge->IsRepresentative())
        return chain;
    TEdge* x = edge;
    int sx = 1;
    for (int64_t steps = 0; steps < kMaxChainSteps; ++steps) {
        int ns = 1;
        TEdge* n = TwoEdgeSuccessor(*x, sx, ns);
        if (!n)
            break;
        // Coming back on side 1 closes a ring, and x is still the edge before the representative,
        // hence Last. Coming back on side 0 enters the edge from its other end, so the chain is
        // kept as open and ends at x.
        if (n == edge) {
            if (ns == 1) {
                chain.First = edge;
                chain.FirstSide = 1;
                chain.Last = x;
                chain.LastSide = uint8_t(sx);
                chain.Closed = 1;
                return chain;
            }
            break;
        }
        x = n;
        sx = ns;
    }
    chain.Last = x;
    chain.LastSide = uint8_t(sx);
    x = edge;
    sx = 1;
    for (int64_t steps = 0; steps < kMaxChainSteps; ++steps) {
        int ps = 1;
        TEdge* p = TwoEdgePredecessor(*x, sx, ps);
        if (!p || p == edge)
            break;
        x = p;
        sx = ps;
    }
    chain.First = x;
    chain.FirstSide = uint8_t(sx);
    chain.Closed = 0;
    return chain;
}

void TGraphEdgeChain::StartWalk(bool forward) {
    WalkBudget_ = kMaxChainSteps;
    if (IsEmpty()) {
        WalkEdge_ = nullptr;
        return;
    }
    // Backwards the walk runs along the other sides, from the last edge to the first.
    WalkEdge_ = forward ? First : Last;
    WalkSide_ = forward ? FirstSide : (LastSide ^ 1);
    WalkEnd_ = forward ? Last : First;
    // Segment i joins points i and i + 1, so on an edge with indexes 0 to 3 side 1 starts at
    // segment 0 and side 0 at segment 2.
    WalkIndex_ = WalkSide_ == 1 ? WalkEdge_->FirstIndex() : WalkEdge_->LastIndex() - 1;
}

bool TGraphEdgeChain::Step(TGridPoint& start, TGridPoint& end, int32_t& value, bool& direction) {
    while (WalkEdge_) {
        TEdge& e = *WalkEdge_;
        // An index outside the range means the edge is used up; an edge without segments fails
        // here at once and the loop passes over it.
        if (WalkIndex_ >= e.FirstIndex() && WalkIndex_ < e.LastIndex()) {
            const int32_t i = WalkIndex_;
            TPointRef a, b;
            e.PointRefAt(WalkSide_ == 1 ? i : i + 1, a);
            e.PointRefAt(WalkSide_ == 1 ? i + 1 : i, b);
            start = GridOf(a);
            end = GridOf(b);
            const TSegmentValue v = SegmentValue(e, i, WalkSide_ == 1);
            value = v.Value;
            direction = v.Direction;
            WalkIndex_ += WalkSide_ == 1 ? 1 : -1;
            return true;
        }
        const TEdgeSide& link = e.Sides[WalkSide_];
        // The end test has to precede the link: a ring's last edge links back to its first, and
        // the walk would start another lap. The budget counts edges entered, not segments.
        if (WalkEdge_ == WalkEnd_ || !link.Next || --WalkBudget_ <= 0) {
            WalkEdge_ = nullptr;
            break;
        }
        WalkEdge_ = link.Next;
        WalkSide_ = link.NextSide();
        WalkIndex_ = WalkSide_ == 1 ? WalkEdge_->FirstIndex() : WalkEdge_->LastIndex() - 1;
    }
    return false;
}

void TGraphEdgeChain::Emit(ADT::TVectorContourEngine& engine, bool forward, bool begin, bool end,
                           bool withValues) {
    if (IsEmpty())
        return;
    if (withValues) {
        StartWalk(forward);
        TGridPoint a, b;
        int32_t value = 0;
        bool direction = true;
        bool first = true;
        while (Step(a, b, value, direction)) {
            // The start point is known only once Step has delivered a segment, so the move waits
            // for the first one.
            if (first && begin) {
                engine.SetContourFlag(Closed == 0);
                engine.MoveTo(a);
            }
            first = false;
            engine.SetSegmentTag(value, direction);
            engine.LineTo(b);
        }
    } else {
        EmitVertices(engine, forward, begin);
    }
    if (!end)
        return;
    if (Closed)
        engine.CloseContour();
    else
        engine.EndContour();
}

void TGraphEdgeChain::EmitVertices(ADT::TVectorContourEngine& engine, bool forward, bool begin) {
    TEdge* from = forward ? First : Last;
    const int fromSide = forward ? FirstSide : (LastSide ^ 1);
    TEdge* to = forward ? Last : First;
    const int toSide = forward ? LastSide : (FirstSide ^ 1);
    if (from->LastIndex() <= from->FirstIndex())
        return;
    const TEdgeRef start(from, fromSide == 1 ? from->FirstIndex() : from->LastIndex() - 1,
                         fromSide == 1);
    const int32_t finalIndex = toSide == 1 ? to->LastIndex() - 1 : to->FirstIndex();
    if (begin) {
        TPointRef p;
        from->PointRefAt(start.TailSlot(), p);
        engine.SetContourFlag(Closed == 0);
        engine.MoveTo(GridOf(p));
    }
    TCycleWalker walker;
    walker.Start(start, 0);
    for (int64_t steps = 0; steps < kMaxChainSteps; ++steps) {
        const TEdgeRef at = walker.Current;
        TPointRef p;
        at.Edge->PointRefAt(at.HeadSlot(), p);
        engine.LineTo(GridOf(p));
        // Tested after the line is written, so the final segment is included; on a ring that line
        // already returns to the start point. Edge, index and direction must all match.
        if (at.Edge == to && at.Index == finalIndex && at.Forward == (toSide == 1 ? 1 : 0))
            break;
        walker.Next();
        if (walker.Current == at)
            break;
    }
}

} // namespace GeoMapper
