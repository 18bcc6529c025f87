/*
 * Merges two neighbouring edges that leave a common vertex V along the same line into one edge
 * over the stretch they share. The search walks both edges away from V, finds how far they
 * coincide and passes the two end positions to the join. The join clones one edge for the stretch,
 * shortens or releases the originals, and then relinks rings and cell references around the clone.
 * The edge and side arguments are in-out: after a merge they can name other sides or be null, so
 * callers must not keep old copies.
 */
#include "graphics/planarmap/GMGraph.h"

#include "graphics/planarmap/GMGraphRings.h"
#include "graphics/planarmap/GMInputChainData.h"

namespace GeoMapper {
using namespace Rings;

namespace {

struct TSide {
    TEdge* Edge = nullptr;
    int Side = 0;
    bool operator==(const TSide& o) const { return Edge == o.Edge && Side == o.Side; }
};

TSide NextOf(const TSide& x) {
    return {x.Edge->Sides[x.Side].Next, x.Edge->Sides[x.Side].NextSide()};
}

TSide PrevOf(const TSide& x) {
    return {x.Edge->Sides[x.Side].Prev, x.Edge->Sides[x.Side].PrevSide()};
}

// Either side may have a null edge; the other is then left with an open end.
void LinkSide(const TSide& from, const TSide& to) {
    Link(from.Edge, from.Side, to.Edge, to.Side);
}

// Moves one end of an edge: onto a vertex inside a segment (with the run ending or starting at
// the given chain point) or onto the chain point itself.
void MoveEndTo(TEdge* e, bool atStart, const TPointRef* vertex, const TGridPoint* chainPoint) {
    if (atStart) {
        if (vertex && vertex->IsGrid())
            e->SetStartVertex(&vertex->Grid(), chainPoint);
        else
            e->SetStart(vertex ? &vertex->Exact() : nullptr, chainPoint);
    } else {
        if (vertex && vertex->IsGrid())
            e->SetEndVertex(&vertex->Grid(), chainPoint);
        else
            e->SetEnd(vertex ? &vertex->Exact() : nullptr, chainPoint);
    }
}

// A cell that names some other side of its ring is still valid and stays as it is.
void ReferTo(TGraphCell* c, const TSide& from, const TSide& to) {
    if (c && c->Edge == from.Edge && c->Side == from.Side && to.Edge) {
        c->Edge = to.Edge;
        c->Side = uint8_t(to.Side);
    }
}

} // namespace

int32_t TGraph::MergeCoincidentEdges(int32_t mode, TEdge*& a, int& as, TEdge*& b, int& bs,
                                     TMergeResults* results, bool keepShared) {
    // A missing side is taken from the ring, where b follows a. When both are given, a's side must
    // run into the vertex that b's side leaves.
    if (a && !b) {
        b = a->Sides[as].Next;
        bs = a->Sides[as].NextSide();
    } else if (!a && b) {
        a = b->Sides[bs].Prev;
        as = b->Sides[bs].PrevSide();
    }
    if (!a || !b)
        return 0;
    if (!a->IsComplete() || !b->IsComplete() || a == b)
        return 0;
    // Other modes report 1 with the edges and results untouched.
    if (mode != 1 && mode != 2)
        return 1;
    auto apart = [&]() {
        if (results) {
            *results = TMergeResults();
            results->Edge[0] = results->Edge[1] = a;
            results->Side[0] = results->Side[1] = 1 - as;
            results->Edge[2] = results->Edge[3] = b;
            results->Side[2] = results->Side[3] = 1 - bs;
        }
        return 0;
    };
    // Side 1 runs from first to last index and side 0 back. So a on side 1 meets V at its last
    // index and is walked downwards, while b on side 1 leaves V at its first and is walked
    // upwards.
    const int dirA = as == 1 ? -1 : 1;
    const int dirB = bs == 1 ? 1 : -1;
    const int startA = as == 1 ? a->LastIndex() : a->FirstIndex();
    const int startB = bs == 1 ? b->FirstIndex() : b->LastIndex();
    TPointRef v;
    TPointRef nextA;
    TPointRef nextB;
    if (!a->PointRefAt(startA, v) || !a->PointRefAt(startA + dirA, nextA) ||
        !b->PointRefAt(startB + dirB, nextB))
        return apart();
    // The collinear test also accepts edges leaving in opposite directions, such as towards (2,0)
    // and (-2,0) from V (0,0). The walk then gets no further than V, and the check after it
    // reports them apart.
    bool overlap =
        mode == 2 ? CompareSweepOrder(nextA, nextB) == 0 : Orientation(v, nextA, nextB) == 0;
    if (!overlap)
        return apart();

    int iA = startA;
    int iB = startB;
    int endA = startA;
    int endB = startB;
    TPointRef vertexA;
    TPointRef vertexB;
    bool hasVertexA = false;
    bool hasVertexB = false;
    // Example in mode 1, counting from V: a is (0,0),(4,0) and b is (0,0),(2,0),(2,3). V matches,
    // then (2,0) lies inside a's segment, so vertexA = (2,0) and endB = 1. (2,3) lies off a and
    // the walk stops. endA stays 0, and both edges are only partly shared.
    for (;;) {
        TPointRef pA;
        TPointRef pB;
        bool okA = a->PointRefAt(iA, pA);
        bool okB = b->PointRefAt(iB, pB);
        if (!okA || !okB)
            break;
        if (CompareSweepOrder(pA, pB) == 0) {
            endA = iA;
            endB = iB;
            hasVertexA = hasVertexB = false;
            iA += dirA;
            iB += dirB;
            continue;
        }
        // Mode 2 accepts only matching points, so it never yields a vertex inside a segment.
        if (mode == 2)
            break;
        TEdgeRef segA(a, std::min(iA - dirA, iA), dirA > 0);
        TEdgeRef segB(b, std::min(iB - dirB, iB), dirB > 0);
        if (segA.SegmentContains(ToExactPoint(pB))) {
            vertexA = pB;
            hasVertexA = true;
            endB = iB;
            iB += dirB;
        } else if (segB.SegmentContains(ToExactPoint(pA))) {
            vertexB = pA;
            hasVertexB = true;
            endA = iA;
            iA += dirA;
        } else {
            break;
        }
    }
    if (endA == startA && endB == startB && !hasVertexA && !hasVertexB)
        return apart();
    const int farA = as == 1 ? a->FirstIndex() : a->LastIndex();
    const int farB = bs == 1 ? b->LastIndex() : b->FirstIndex();
    // An edge is used up only if the walk matched its far end itself; -1 passes this on to the
    // join.
    bool wholeA = !hasVertexA && endA == farA;
    bool wholeB = !hasVertexB && endB == farB;
    return JoinCommonPart(a, as, b, bs, wholeA ? -1 : endA, hasVertexA ? &vertexA : nullptr,
                          wholeB ? -1 : endB, hasVertexB ? &vertexB : nullptr, results,
                          keepShared)
               ? 1
               : 0;
}

bool TGraph::JoinCommonPart(TEdge*& a, int& as, TEdge*& b, int& bs, int32_t endA,
                            const TPointRef* vertexA, int32_t endB, const TPointRef* vertexB,
                            TMergeResults* results, bool keepShared) {
    TEdge* A = a;
    TEdge* B = b;
    const int sa = as;
    const int sb = bs;
    const bool wholeA = endA < 0;
    const bool wholeB = endB < 0;
    // An edge with a chain is preferred to one without; between two chains Precedes decides.
    // Without a chain on B, A is cloned even if it has none either.
    const bool cloneA = !B->Chain || (A->Chain && Input::TChain::Precedes(A->Chain, B->Chain));
    TEdge* src = cloneA ? A : B;
    TEdge* w = TEdge::CloneForSplit(A->Holder ? A->Holder : B->Holder, *src);

    // The clone covers the shared stretch of its source: from V to the remembered end.
    const bool vAtSrcEnd = cloneA ? sa == 1 : sb == 0;
    const int32_t srcEnd = cloneA ? endA : endB;
    const TPointRef* srcVertex = cloneA ? vertexA : vertexB;
    // With a vertex, the clone's run ends next to it at the last shared grid point.
    if (srcEnd >= 0)
        MoveEndTo(w, vAtSrcEnd, srcVertex, src->RunPoint(srcEnd));
    w->Windings.Assign(src->Windings, 1);
    // Equal side numbers mean one edge runs into V and the other out of it, so along the stretch
    // they point opposite ways and the other edge's windings count negatively.
    w->Windings.AddAll((cloneA ? B : A)->Windings, sa == sb ? -1 : 1);

    // The partly shared edges give up the stretch at V.
    if (!wholeA) {
        // With a vertex inside a segment, the remaining run resumes one point beyond the last one
        // passed. In the example above a restarts at vertex (2,0) with index 0 + 1, the point
        // (4,0).
        int32_t k = vertexA ? endA + (sa == 1 ? -1 : 1) : endA;
        MoveEndTo(A, sa == 0, vertexA, A->RunPoint(k));
    }
    if (!wholeB) {
        int32_t k = vertexB ? endB + (sb == 1 ? 1 : -1) : endB;
        MoveEndTo(B, sb == 1, vertexB, B->RunPoint(k));
    }

    // W1 takes the place of A's outer side alpha, which leaves V, and W2 that of B's outer side
    // beta, which runs into V. The inner sides aIn and bOut lose the shared stretch.
    const int w1 = cloneA ? 1 - sa : sb;
    const int w2 = cloneA ? sa : 1 - sb;
    const TSide alpha{A, 1 - sa};
    const TSide beta{B, 1 - sb};
    const TSide aIn{A, sa};
    const TSide bOut{B, sb};
    const TSide W1{w, w1};
    const TSide W2{w, w2};
    // Where a former neighbour is one of the replaced sides, it becomes the clone's side.
    auto source = [&](const TSide& x) {
        if (x == beta)
            return W2;
        if (x == alpha && wholeA)
            return W1;
        return x;
    };
    // As a successor, alpha is met at V, where the clone now lies, so it is replaced even if A
    // survives. Beta is met at its far end and is replaced only if B is used up. For predecessors
    // the roles swap.
    auto target = [&](const TSide& x) {
        if (x == alpha)
            return W1;
        if (x == beta && wholeB)
            return W2;
        return x;
    };
    // All neighbours and cells are read before the first link, because linking overwrites them.
    const TSide alphaPrev = PrevOf(alpha);
    const TSide alphaNext = NextOf(alpha);
    const TSide betaPrev = PrevOf(beta);
    const TSide betaNext = NextOf(beta);
    const TSide aPrev = PrevOf(aIn);
    const TSide bNext = NextOf(bOut);
    TGraphCell* alphaCell = A->Sides[alpha.Side].Cell;
    TGraphCell* betaCell = B->Sides[beta.Side].Cell;
    TGraphCell* aCell = A->Sides[aIn.Side].Cell;
    TGraphCell* bCell = B->Sides[bOut.Side].Cell;

    w->Sides[w1].Cell = alphaCell;
    w->Sides[w1].SideValue = A->Sides[alpha.Side].SideValue;
    w->Sides[w2].Cell = betaCell;
    w->Sides[w2].SideValue = B->Sides[beta.Side].SideValue;
    LinkSide(source(alphaPrev), W1);
    LinkSide(W1, wholeA ? target(alphaNext) : alpha);
    LinkSide(W2, target(betaNext));
    LinkSide(wholeB ? source(betaPrev) : beta, W2);
    if (alphaCell && !alphaCell->IsClosed())
        ReferTo(alphaCell, alpha, W1);

    TSide aRef = aIn;
    TSide bRef = bOut;
    if (wholeA && wholeB) {
        // The inner sides formed a ring of their own, or an open path of just these two. Nothing
        // remains of it, so its cell goes and a and b come back null.
        bool ring = bNext == aIn || (!aPrev.Edge && !bNext.Edge);
        if (ring) {
            if (aCell) {
                DetachCell(aCell);
                HandOver(*this, aCell, alphaCell ? alphaCell->Region() : Outer);
                FreeCell(aCell);
            }
            aRef = bRef = TSide();
        } else {
            TSide from = source(aPrev);
            TSide to = target(bNext);
            // The inner ring goes on past the far end, so the gap is closed there. This also
            // overwrites links set above to an inner side that is going away.
            LinkSide(from, to);
            if (bCell && ((bCell->Edge == A && bCell->Side == sa) ||
                          (bCell->Edge == B && bCell->Side == sb))) {
                TSide ref = to.Edge ? to : from;
                bCell->Edge = ref.Edge;
                bCell->Side = uint8_t(ref.Side);
            }
            aRef = to;
            bRef = from;
        }
    } else if (wholeA) {
        // B's remaining inner side takes over from aIn, and both a and b then name it.
        LinkSide(source(aPrev), bOut);
        ReferTo(aCell, aIn, bOut);
        aRef = bOut;
    } else if (wholeB) {
        LinkSide(aIn, target(bNext));
        ReferTo(bCell, bOut, aIn);
        bRef = aIn;
    }
    if (wholeA)
        ReferTo(alphaCell, alpha, W1);
    if (wholeB)
        ReferTo(betaCell, beta, W2);
    if (wholeA) {
        // Its neighbours are linked past it by now, so the stale links are dropped before the
        // release.
        A->Sides[0] = TEdgeSide();
        A->Sides[1] = TEdgeSide();
        TEdge::Release(A);
    }
    if (wholeB) {
        B->Sides[0] = TEdgeSide();
        B->Sides[1] = TEdgeSide();
        TEdge::Release(B);
    }
    a = aRef.Edge;
    as = aRef.Side;
    b = bRef.Edge;
    bs = bRef.Side;

    TSide out[4] = {wholeA ? W1 : alpha, W1, W2, wholeB ? W2 : beta};
    TGraphCell* c1 = w->Sides[0].Cell;
    TGraphCell* c2 = w->Sides[1].Cell;
    // With equal fill on both sides the clone separates nothing, so it is removed unless the
    // caller wants it kept.
    if (!keepShared && c1 && c2 && c1->Region() && c2->Region() &&
        c1->Region()->Fill == c2->Region()->Fill) {
        TRemovedLinks links;
        RemoveEdge(w, *this, &links);
        // Results that named the clone take a neighbour the removal reports on the same side.
        for (TSide& r : out) {
            if (r.Edge != w)
                continue;
            // Slots 0 and 1 belong to side 0 of the removed edge, 2 and 3 to side 1; the odd slot
            // is tried first.
            int slot = r.Side == 0 ? 1 : 3;
            int other = r.Side == 0 ? 0 : 2;
            if (links.Edge[slot])
                r = {links.Edge[slot], links.Side[slot]};
            else
                r = {links.Edge[other], links.Side[other]};
        }
        // This can happen only when both edges were used up, so out[0] and out[3] also named the
        // clone and have just been replaced. It must precede the release.
        if (a == w)
            a = out[0].Edge, as = out[0].Side;
        if (b == w)
            b = out[3].Edge, bs = out[3].Side;
        TEdge::Release(w);
    }
    if (results) {
        for (int i = 0; i < 4; ++i) {
            results->Edge[i] = out[i].Edge;
            results->Side[i] = out[i].Side;
        }
    }
    return true;
}

} // namespace GeoMapper
