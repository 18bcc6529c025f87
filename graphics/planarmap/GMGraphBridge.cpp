/*
 * Edits the cells of a map graph in place and answers geometric questions about them. Refilling a
 * region passes windings along its rings and then removes the edges that now have one fill on both
 * sides, while inserting a bridge settles both end references, splits edges where needed, links
 * the new edge in and sorts out which cells the joined or cut rings belong to. The ring walks rest
 * on one convention: side 1 of an edge runs from its first point, the lowest in sweep order, to
 * its last, and side 0 runs back. Bridge linking asks for the turn at a ring's lowest point to
 * tell a hole contour from a region, and uses the containment test to hand holes to a newly cut
 * region.
 */
#include "graphics/planarmap/GMGraph.h"

#include "graphics/planarmap/GMGraphRings.h"

#include <algorithm>
#include <cmath>

namespace GeoMapper {
using namespace Rings;

namespace {

// Shared by every graph in the process and read by Refill without locking, so it may change only
// while no other thread refills.
bool sRefillWindingsOnlyBetween = true;

struct TSideRef {
    TEdge* Edge;
    int Side;
};

// The sides of the ring through (e, a) in ring order, from the start of a path.
void CollectRing(TEdge* e, int a, std::vector<TSideRef>& out) {
    out.clear();
    // Room for a usual ring at once rather than growing to it one doubling at a time.
    out.reserve(32);
    // Moves e and a themselves to the start of an open path, so the end test below compares with
    // the place where the walk really began.
    RingStart(e, a);
    TEdge* x = e;
    int s = a;
    for (;;) {
        out.push_back({x, s});
        TEdge* nx = x->Sides[s].Next;
        int ns = x->Sides[s].NextSide();
        if (!nx || (nx == e && ns == a))
            return;
        x = nx;
        s = ns;
    }
}

// CollectRing stops at a missing next link or on coming back to its start, so a next link on the
// last collected side means a closed ring. The ring must not be empty; CollectRing stores at least
// one side.
bool RingIsCyclic(const std::vector<TSideRef>& ring) {
    const TSideRef& last = ring.back();
    return last.Edge->Sides[last.Side].Next != nullptr;
}

// Whether the cell on the far side of (x, s) has the given fill.
bool FacesFill(const TSideRef& r, const TFill* fill) {
    // A hole contour answers with the fill of the region that owns it. A far side without a cell
    // or without a region never matches, not even a null fill.
    TGraphCell* other = r.Edge->Sides[1 - r.Side].Cell;
    return other && other->Region() && other->Region()->Fill == fill;
}

} // namespace

void TGraph::SetRefillWindingsOnlyBetween(bool on) {
    sRefillWindingsOnlyBetween = on;
}

// --- re-filling
// -----------------------------------------------------------------------------------

bool TGraph::Refill(TCell* c, TFill* fill, double d, std::vector<TEdge*>* removed) {
    // Has to come before the rings are walked: FacesFill reads the fill through the cell, so an
    // edge with this region on both sides counts as separating equal fills only once the new fill
    // is in place.
    c->Fill = fill;
    bool setValues = d >= 0.0;
    // A distance is rounded up and held to 16 bits: 2.25 gives 3 and 70000 gives 65535. A negative
    // d leaves the side values as they are.
    double up = std::ceil(d);
    uint16_t w = uint16_t(up <= 0.0 ? 0 : (up >= 65535.0 ? 65535 : up));

    // Edges are only gathered while the rings are walked. Removing one at once would relink the
    // ring under the walk and could free a hole contour that the loop over the holes stands on.
    std::vector<TEdge*> collected;
    std::vector<TSideRef> ring;
    auto visitRing = [&](TEdge* start, int startSide) {
        CollectRing(start, startSide, ring);
        bool cyclic = RingIsCyclic(ring);
        size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            TSideRef x = ring[i];
            if (setValues)
                x.Edge->Sides[x.Side].SideValue = w;
            if (!FacesFill(x, fill))
                continue;
            // The next edge along the ring that also separates two equal fills.
            size_t j = i;
            bool found = false;
            // Looks at every other side once at most. With n = 5 and i = 3 a closed ring tries 4,
            // 0, 1, 2, while an open path tries 4 and stops, since nothing follows its end.
            for (size_t step = 1; step < n; ++step) {
                size_t k = i + step;
                if (k >= n) {
                    if (!cyclic)
                        break;
                    k -= n;
                }
                if (FacesFill(ring[k], fill)) {
                    j = k;
                    found = true;
                    break;
                }
            }
            if (!found) {
                // With no second such edge ahead, all the other sides take the windings: negated
                // on the same side number as x, unchanged on the opposite one.
                for (size_t k = 0; k < n; ++k) {
                    if (k != i)
                        ring[k].Edge->Windings.AddAll(x.Edge->Windings,
                                                      ring[k].Side == x.Side ? -1 : 1);
                }
            } else if (!sRefillWindingsOnlyBetween || (i + 1) % n != j) {
                // The windings go to the sides after x up to y; where y follows x at once, there
                // are none to take them.
                const TSideRef& y = ring[j];
                // The signs are first brought to those of side 1 and then turned for each
                // receiver. For x and a receiver both on side 1 the factors are 1 and -1, both on
                // side 0 they are -1 and 1, so x's share arrives negated on equal side numbers,
                // just as in the branch above.
                TPathWindings moved;
                moved.Assign(x.Edge->Windings, x.Side == 1 ? 1 : -1);
                moved.CombineMax(y.Edge->Windings, y.Side == 1 ? 1 : -1);
                for (size_t k = (i + 1) % n; k != j; k = (k + 1) % n)
                    ring[k].Edge->Windings.AddAll(moved, ring[k].Side == 1 ? -1 : 1);
            }
            // An edge with this region on both sides, directly or through one of its hole
            // contours, is left to the visit of its side 1. Only the collecting is skipped; the
            // windings above are passed on at either visit.
            TGraphCell* far = x.Edge->Sides[1].Cell;
            bool ownOnBothSides = far == c || (far && far->IsHole() && far->OwnerRegion() == c);
            if (x.Side == 0 && ownOnBothSides)
                continue;
            if (std::find(collected.begin(), collected.end(), x.Edge) == collected.end())
                collected.push_back(x.Edge);
        }
    };
    // The outer region's own boundary is never visited; only its holes are.
    if (!c->IsOuter() && c->Edge)
        visitRing(c->Edge, c->Side);
    for (TCell* h = c->FirstHole; h; h = h->NextHole)
        if (h->Edge)
            visitRing(h->Edge, h->Side);

    // The callers keep no cell across a refill but through a check that it is still live, so
    // of two merging regions either may give way.
    for (TEdge* e : collected) {
        // The region passed in may itself be the one that gives way and is freed here, so c must
        // not be touched from this point on.
        RemoveEdge(e, *this, nullptr, false, true);
        // With a list given, the unlinked edges pass to the caller, who has to destroy them;
        // otherwise their records go back to the edge list that holds them.
        if (removed)
            removed->push_back(e);
        else if (e->Holder)
            e->Holder->DestroyEdge(e);
    }
    return !collected.empty();
}

// --- bridges
// ----------------------------------------------------------------------------------------

TEdge* TGraph::NewBridgeEdge(const TExactPoint& p, const TExactPoint& q, TEdge* a, int as, TEdge* b,
                             int bs, TEdgeRef& outP, TEdgeRef& outQ) {
    // An edge must start at the lower point in sweep order, whichever of p and q that is; equal
    // points count p as the lower.
    bool pLower = CompareSweepOrder(p, q) <= 0;
    const TExactPoint& lower = pLower ? p : q;
    const TExactPoint& higher = pLower ? q : p;
    TEdge* edge = Edges->NewEdge(&lower, nullptr, 1, TEdge::kBridge);
    edge->ReplaceEnd(&higher, nullptr);
    // JoinBridge expects first the side that arrives at the edge's start and then the one that
    // arrives at its end, so a and b change places when q is the lower point. The references
    // handed back always run away from their own point: outP leads from p to q, outQ from q to p.
    if (pLower) {
        JoinBridge(edge, a, as, b, bs, *this);
        outP = TEdgeRef(edge, 0, true);
        outQ = TEdgeRef(edge, 0, false);
    } else {
        JoinBridge(edge, b, bs, a, as, *this);
        outP = TEdgeRef(edge, 0, false);
        outQ = TEdgeRef(edge, 0, true);
    }
    return edge;
}

namespace {

// A segment carries the index of its lower point. On an edge with points 1 to 4 a forward walk
// begins at segment 1 and a backward walk at segment 3, which is LastIndex() - 1.
bool IsFirstSegmentOfWalk(const TEdgeRef& r) {
    return r.Forward ? r.Index == r.Edge->FirstIndex() : r.Index == r.Edge->LastIndex() - 1;
}

// A bridge end without an exact point is the tail of its reference. At the first segment of the
// walk the reference steps back, so that the end is the head of the previous segment and the bridge
// follows the side that arrives there; the answer tells whether it stepped.
bool SettleOnHead(TEdgeRef& r, const TExactPoint* x) {
    if (!r.Edge || !IsFirstSegmentOfWalk(r))
        return false;
    TPointRef tail;
    // An exact point that differs from the tail lies further along the segment, so the reference
    // already names the right place.
    if (x && !(r.Tail(tail) && CompareSweepOrder(TPointRef(*x), tail) == 0))
        return false;
    TPointRef t;
    TPointRef h;
    TEdgeRef prev;
    if (!r.Prev(t, h, prev))
        return false;
    r = prev;
    return true;
}

bool Prepare(const TEdgeRef& r, const TExactPoint* x, bool atHead, TEdge*& edge, int& side,
             bool& split) {
    // With an exact point the segment index is passed on; without one, the slot of the vertex
    // itself, which is the head after SettleOnHead stepped back and the tail otherwise.
    int32_t i = x ? r.Index : (atHead ? r.HeadSlot() : r.TailSlot());
    edge = nullptr;
    split = r.Edge->PrepareBridgeEnd(r.Forward != 0, i, x, edge, side);
    return edge != nullptr;
}

} // namespace

TEdge* TGraph::InsertBridge(const TExactPoint& p, const TExactPoint& q, TEdgeRef rp,
                            const TExactPoint* ep, TEdgeRef rq, const TExactPoint* eq,
                            TEdgeRef& outP, TEdgeRef& outQ) {
    // Must run before the order is chosen, because stepping back changes the edge and the tail
    // that are compared below.
    const bool pAtHead = SettleOnHead(rp, ep);
    const bool qAtHead = SettleOnHead(rq, eq);
    TEdge* a = nullptr;
    int as = 0;
    TEdge* b = nullptr;
    int bs = 0;
    bool pFirst = true;
    if (rp.Edge && rq.Edge) {
        TPointRef tp;
        TPointRef tq;
        if (rp.Tail(tp) && rq.Tail(tq)) {
            int32_t c = CompareSweepOrder(tp, tq);
            // On one segment the higher point goes first, so that the lower one stays on the
            // piece that the split leaves at the edge's start.
            if (c == 0 && ep && eq && rp.Edge == rq.Edge)
                c = CompareSweepOrder(*ep, *eq);
            pFirst = c >= 0;
        }
    }
    TEdgeRef* first = pFirst ? &rp : &rq;
    TEdgeRef* second = pFirst ? &rq : &rp;
    const TExactPoint* firstX = pFirst ? ep : eq;
    const TExactPoint* secondX = pFirst ? eq : ep;
    const bool firstAtHead = pFirst ? pAtHead : qAtHead;
    const bool secondAtHead = pFirst ? qAtHead : pAtHead;
    TEdge*& firstEdge = pFirst ? a : b;
    int& firstSide = pFirst ? as : bs;
    TEdge*& secondEdge = pFirst ? b : a;
    int& secondSide = pFirst ? bs : as;
    bool split = false;
    if (first->Edge) {
        TEdge* splitEdge = first->Edge;
        if (!Prepare(*first, firstX, firstAtHead, firstEdge, firstSide, split))
            return nullptr;
        // The second end lay on the edge just split. Side 0 runs towards the edge's start, so its
        // next link leads to the piece there, which holds the lower point because the higher one
        // was split off first.
        if (split && second->Edge == splitEdge)
            second->Edge = splitEdge->Sides[0].Next;
    }
    if (second->Edge) {
        bool secondSplit = false;
        if (!Prepare(*second, secondX, secondAtHead, secondEdge, secondSide, secondSplit))
            return nullptr;
    }
    if (!a && !b)
        return nullptr;
    return NewBridgeEdge(p, q, a, as, b, bs, outP, outQ);
}

// Links bridge p so that side 0 follows (b, bs) and side 1 follows (a, as); one of the two may be
// null for a bridge with a loose end. Every check comes before the first Link, so a false answer
// leaves the rings as they were.
bool TGraph::JoinBridge(TEdge* p, TEdge* a, int as, TEdge* b, int bs, TGraph& graph) {
    if (!a && !b)
        return false;
    TEdge* w = nullptr;
    int ws = 0;
    TCell* r = nullptr;
    TEdge* f = nullptr;
    int fs = 0;
    TCell* s = nullptr;
    if (b) {
        // The old successors are read now because Link overwrites them; they become the successors
        // of the bridge's far ends.
        w = b->Sides[bs].Next;
        ws = b->Sides[bs].NextSide();
        r = b->Sides[bs].Cell;
        if (!w || !r)
            return false;
    }
    if (a) {
        f = a->Sides[as].Next;
        fs = a->Sides[as].NextSide();
        s = a->Sides[as].Cell;
        if (!f || !s)
            return false;
    }
    if (a && b && r->Region() != s->Region())
        return false;
    if (b) {
        Link(b, bs, p, 0);
        Link(p, 1, w, ws);
        // With only one end attached the walk goes along the bridge, turns at the loose end and
        // comes back on its other side, so the ring stays whole and both sides take its cell.
        if (!a) {
            Link(p, 0, p, 1);
            p->Sides[0].Cell = r;
            p->Sides[1].Cell = r;
            return true;
        }
    }
    Link(a, as, p, 1);
    Link(p, 0, f, fs);
    if (!b) {
        Link(p, 1, p, 0);
        p->Sides[0].Cell = s;
        p->Sides[1].Cell = s;
        return true;
    }
    // Both ends lay on one ring: it now runs as b, side 0, a's old successor and as a, side 1, b's
    // old successor, which cuts a closed ring in two.
    if (r == s) {
        TCell* skip = nullptr;
        // A closed hole contour must stay the contour seen from the surrounding region, so it is
        // moved to the bridge side whose ring turns clockwise; the other ring becomes a new
        // region. It is also kept out of the hole transfer, as it remains a hole of the old
        // region.
        if (r->Kind == 4) {
            r->Edge = p;
            r->Side = RingTurnsClockwise(p, 1) ? 1 : 0;
            skip = r;
        }
        AssignWholeRing(r->Edge, r->Side, r);
        // An open ring may stay one path; then nothing is cut off.
        if (p->Sides[0].Cell && p->Sides[1].Cell)
            return true;
        // The bridge side still without a cell lies on the ring that was cut off. The new region
        // inherits the old fill and then takes the holes that lie inside it.
        int free = p->Sides[1].Cell ? 0 : 1;
        TCell* region = r->Region();
        TCell* n = graph.NewCell(p, free, 1, r, nullptr);
        n->Fill = region->Fill;
        AssignWholeRing(p, free, n);
        TCell::AdoptHoles(region, n, skip);
        return true;
    }
    // Two boundaries of one region become one: one cell keeps the joined ring.
    auto keepAndDrop = [&](TCell* keep, TCell* drop) {
        AssignWholeRing(keep->Edge, keep->Side, keep);
        DetachCell(drop);
        HandOver(graph, drop, keep->Region());
        graph.FreeCell(drop);
    };
    // keep keeps its ring; the former ring of drop, when the paths stay apart, becomes a region.
    auto keepAndSplitOff = [&](TCell* keep, TCell* drop, TCell* skip) {
        // Where the dropped ring began must be noted before its cell is freed; that place tells
        // afterwards whether its path really joined the kept ring.
        TEdge* formerEdge = drop->Edge;
        int formerSide = drop->Side;
        TCell* region = keep->Region();
        AssignWholeRing(keep->Edge, keep->Side, keep);
        DetachCell(drop);
        HandOver(graph, drop, region);
        graph.FreeCell(drop);
        if (OnRing(keep->Edge, keep->Side, formerEdge, formerSide))
            return;
        TCell* n = graph.NewCell(formerEdge, formerSide, 1, keep, nullptr);
        n->Fill = region->Fill;
        AssignWholeRing(formerEdge, formerSide, n);
        TCell::AdoptHoles(region, n, skip);
    };
    // A closed hole contour is absorbed whole by the boundary it is joined to, so nothing can be
    // left over. Joining an open path may still leave two separate paths, hence the split-off
    // variants below.
    if (r->Kind == 4) {
        keepAndDrop(s, r);
    } else if (s->Kind == 4) {
        keepAndDrop(r, s);
    } else if (s->IsRegion()) {
        if (r->Kind == 3)
            keepAndDrop(s, r);
        else
            keepAndSplitOff(s, r, nullptr);
    } else if (r->IsRegion()) {
        keepAndSplitOff(r, s, nullptr);
    } else {
        // Two open hole contours of one region: the one found clockwise keeps its cell as a
        // contour, and the other, if its path stays apart, becomes a region. The kept contour is
        // skipped when holes move into that region.
        TCell* x;
        TCell* y;
        if (RingTurnsClockwise(s->Edge, s->Side)) {
            x = r;
            y = s;
        } else {
            x = s;
            y = r;
        }
        keepAndSplitOff(y, x, y);
    }
    return true;
}

// --- lowest edge and turn
// -----------------------------------------------------------------------------

namespace {

// The second point of an edge, or of the edge that follows the reverse side of `fallback`.
bool SecondPointOr(const TEdge* e, const TEdge* fallback, TPointRef& out) {
    if (e->SecondPointRef(out))
        return true;
    const TEdge* x = fallback->Sides[0].Next;
    return x && x->SecondPointRef(out);
}

} // namespace

// Finds the side 0 edge that arrives at the ring's lowest point. Only the first pass demands a
// true turn there, an arrival on side 0 followed by a departure on side 1; with fallback a second
// pass also accepts path ends and empty edges. The result is null if neither finds one.
TEdge* TGraph::LowestRingEdge(TEdge* e, int s, bool fallback) {
    TEdge* best = nullptr;
    TPointRef bestStart;
    TEdge* x = e;
    int side = s;
    for (;;) {
        const TEdgeSide& link = x->Sides[side];
        if (side == 0 && link.Next && link.NextSide() == 1 && !x->IsEmpty()) {
            TPointRef start;
            if (x->FirstPointRef(start)) {
                int32_t c = best ? CompareSweepOrder(start, bestStart) : -1;
                bool replace = c < 0;
                // Several edges may start at the same lowest vertex, where the ring touches
                // itself. The direction to their second points decides between them, so that the
                // answer does not depend on where the walk began.
                if (c == 0) {
                    TPointRef c2;
                    TPointRef b2;
                    if (SecondPointOr(x, best, c2) && SecondPointOr(best, best, b2))
                        replace = Orientation(c2, start, b2) < 0;
                }
                if (replace) {
                    best = x;
                    bestStart = start;
                }
            }
        }
        TEdge* nx = link.Next;
        int ns = link.NextSide();
        if (!nx || (nx == e && ns == s))
            break;
        x = nx;
        side = ns;
    }
    if (best || !fallback)
        return best;
    x = e;
    side = s;
    for (;;) {
        const TEdgeSide& link = x->Sides[side];
        if (side == 0 && (!link.Next || link.NextSide() == 1)) {
            TPointRef start;
            if (x->FirstPoint(start) && (!best || CompareSweepOrder(start, bestStart) < 0)) {
                best = x;
                bestStart = start;
            }
        }
        TEdge* nx = link.Next;
        int ns = link.NextSide();
        if (!nx || (nx == e && ns == s))
            break;
        x = nx;
        side = ns;
    }
    return best;
}

// At the lowest vertex the ring cannot be reflex, so the turn of the arriving and the leaving edge
// there gives the direction of the whole ring. A straight turn counts as clockwise; an incomplete
// edge or a missing point gives false.
bool TGraph::RingTurnsClockwise(TEdge* e, int s) {
    TEdge* l = LowestRingEdge(e, s, true);
    if (!l || !l->IsComplete())
        return false;
    TEdge* m = l->Sides[0].Next;
    if (!m || !m->IsComplete())
        return false;
    TPointRef l2;
    TPointRef m1;
    TPointRef m2;
    if (!l->SecondPointRef(l2) || !m->FirstPointRef(m1) || !m->SecondPointRef(m2))
        return false;
    return Orientation(l2, m1, m2) <= 0;
}

// --- cell geometry
// --------------------------------------------------------------------------------------

bool TGraphCell::BoundingBox(ADT::TIntBoxBounds& box) const {
    if (!IsClosed() || !Edge)
        return false;
    bool any = false;
    auto add = [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
        if (!any) {
            box = {x0, x1, y0, y1};
            any = true;
            return;
        }
        box.x0 = std::min(box.x0, x0);
        box.x1 = std::max(box.x1, x1);
        box.y0 = std::min(box.y0, y0);
        box.y1 = std::max(box.y1, y1);
    };
    std::vector<TSideRef> ring;
    CollectRing(Edge, Side, ring);
    for (const TSideRef& r : ring) {
        const TEdge* e = r.Edge;
        for (int32_t k = e->FirstIndex(); k <= e->LastIndex(); ++k) {
            TPointRef p;
            if (!e->PointRefAt(k, p))
                continue;
            if (p.IsGrid()) {
                add(p.Grid().x, p.Grid().x, p.Grid().y, p.Grid().y);
            } else {
                // An exact vertex widens the box to the grid lines around it: X = 7 with W = 2 is
                // 3.5 and adds 3 to 4. The box therefore also holds the rounded form of every
                // point it encloses.
                const TExactPoint& x = p.Exact();
                TRational rx(x.X, x.W);
                TRational ry(x.Y, x.W);
                add(ToInt32(TRational::Floor(rx)), ToInt32(TRational::Ceiling(rx)),
                    ToInt32(TRational::Floor(ry)), ToInt32(TRational::Ceiling(ry)));
            }
        }
    }
    return any;
}

namespace {

// A point counts as a crossing when it lies at or below the ray's row and left of its origin.
bool CountsAsCrossing(const TPointRef& v, const TPointRef& q) {
    return CompareY(v, q) <= 0 && CompareX(v, q) < 0;
}

} // namespace

// Each edge's points rise in sweep order, so at most one of its segments passes q, and the parity
// of the segments passing on the smaller-x side gives the answer. A cell without an edge contains
// nothing.
int32_t TGraphCell::Contains(const TPointRef& q) const {
    if (!Edge)
        return -1;
    // The ring's sides in ring order, from the start of a path, walked as they come.
    TEdge* start = Edge;
    int startSide = Side;
    RingStart(start, startSide);
    int64_t count = 0;
    TEdge* nextEdge = start;
    int nextSide = startSide;
    while (nextEdge) {
        const TSideRef r{nextEdge, nextSide};
        {
            const TEdgeSide& u = r.Edge->Sides[r.Side];
            nextEdge = u.Next;
            nextSide = u.NextSide();
            if (nextEdge == start && nextSide == startSide)
                nextEdge = nullptr;
        }
        const TEdge* e = r.Edge;
        const TEdgeSide& side = e->Sides[r.Side];
        if (e->IsEmpty()) {
            TPointRef v;
            if (e->FirstPoint(v) && CountsAsCrossing(v, q))
                ++count;
            continue;
        }
        TPointRef first;
        if (!e->FirstPointRef(first))
            continue;
        int32_t c = CompareSweepOrder(first, q);
        if (c == 0)
            return 0; // a vertex where the boundary turns upwards
        if (c > 0)
            continue;
        // Side 1 leaves the edge's start and side 0 arrives there, so the link at the start is
        // Prev for the one and Next for the other. A loose end counts as if the boundary went
        // straight up from it: for q = (5, 5) an end at (2, 3) adds a crossing, one at (7, 3) does
        // not.
        bool linkedAtStart = r.Side == 1 ? side.Prev != nullptr : side.Next != nullptr;
        if (!linkedAtStart && CountsAsCrossing(first, q))
            ++count;
        TPointRef last;
        // The whole edge lies before q, so no segment can cross the ray; only a loose upper end
        // can still add to the count.
        if (e->LastPointRef(last) && CompareSweepOrder(last, q) < 0) {
            bool continues = r.Side == 1 ? side.Next != nullptr : side.Prev != nullptr;
            if (!continues && CountsAsCrossing(last, q))
                ++count;
            continue;
        }
        // Brackets q between b, the last point before it, and n, the first at or after it. If q is
        // itself a vertex, n equals q and the orientation test below answers 0.
        TPointRef b = first;
        TPointRef n;
        bool haveN = false;
        for (int32_t k = e->FirstIndex() + 1; k <= e->LastIndex(); ++k) {
            TPointRef p;
            if (!e->PointRefAt(k, p))
                break;
            if (CompareSweepOrder(p, q) < 0) {
                b = p;
            } else {
                n = p;
                haveN = true;
                break;
            }
        }
        if (!haveN)
            continue;
        int32_t bx = CompareX(b, q);
        int32_t nx = CompareX(n, q);
        if (bx < 0 && nx < 0) {
            ++count;
            continue;
        }
        if (bx > 0 && nx > 0)
            continue;
        // The segment has to be compared with q itself when its ends are not both on one side. For
        // q = (0, 0), b = (-3, -1) and n = (1, 1) the orientation is negative: the segment meets
        // q's row at x = -1, left of q, and counts.
        int32_t o = Orientation(q, b, n);
        if (o == 0)
            return 0;
        if (o < 0)
            ++count;
    }
    return (count & 1) ? 1 : -1;
}

void TGraphCell::AdoptHoles(TGraphCell* r, TGraphCell* n, TGraphCell* skip) {
    if (!r || !r->FirstHole)
        return;
    int holes = 0;
    // Counting stops at four, which is enough to decide whether a box is worth making. An open
    // region has no box, and then every hole takes the full test.
    for (TGraphCell* h = r->FirstHole; h && holes <= 3; h = h->NextHole)
        ++holes;
    ADT::TIntBoxBounds box{};
    bool useBox = holes > 3 && n->BoundingBox(box);
    for (TGraphCell* h = r->FirstHole; h;) {
        // Read before the hole is moved, since moving it rewrites its list links.
        TGraphCell* next = h->NextHole;
        if (h != skip && h->Edge) {
            TPointRef p;
            if (h->Edge->FirstPoint(p)) {
                // The box holds the rounded point of every point inside it; the containment test
                // takes the point itself, as its grid neighbour may lie across n's ring.
                TGridPoint g = p.IsGrid() ? p.Grid() : RoundToGrid(p.Exact());
                bool outside =
                    useBox && (g.x < box.x0 || g.x > box.x1 || g.y < box.y0 || g.y > box.y1);
                // One boundary point stands for the whole hole, as contours do not cross the new
                // region's ring. A point on that ring gives 0 and leaves the hole with the old
                // region.
                if (!outside && n->Contains(p) == 1) {
                    TGraph::DetachCell(h);
                    // PrependHoles expects the holes to name their new region already, so the
                    // owner is set first.
                    h->Owner = n;
                    TGraph::PrependHoles(n, h, h);
                }
            }
        }
        h = next;
    }
}

} // namespace GeoMapper
