/*
 * Implements a position on a map edge: one segment, given by its index, and the direction it is
 * walked in. Slots number the points of an edge, with 0 for its start, 1 to RunLength for the run
 * and RunLength + 1 for its end. Next and Prev step along the edge and cross to neighbours through
 * the side links. The geometric queries work on integer grid segments where they can and turn to
 * exact points where an end is not on the grid or has no grid point to stand for it.
 */
#include "graphics/planarmap/GMEdge.h"

#include "graphics/geometry/GMSweepPoint.h"

namespace GeoMapper {

namespace {

// The vertex of a slot: the edge's own start or end vertex at those slots, else the run or
// supporting grid point.
bool SlotPoint(const TEdge& e, int32_t slot, TPointRef& out) {
    // An exact vertex takes precedence over the grid one. With a run of 3 points the start is slot
    // 0 and the end slot 4; an end without a vertex of its own falls through to the support point.
    if (slot == 0 && e.HasSeparateStart()) {
        if (e.ExactStart)
            out = TPointRef(*e.ExactStart);
        else
            out = TPointRef(e.StartVertex);
        return true;
    }
    if (slot == e.RunLength() + 1 && e.HasSeparateEnd()) {
        if (e.ExactEnd)
            out = TPointRef(*e.ExactEnd);
        else
            out = TPointRef(e.EndVertex);
        return true;
    }
    const TGridPoint* p = e.SupportPoint(slot);
    if (!p)
        return false;
    out = TPointRef(*p);
    return true;
}

bool IsExactSlot(const TEdge& e, int32_t slot) {
    return (slot == 0 && e.ExactStart) || (slot == e.RunLength() + 1 && e.ExactEnd);
}

// The grid point standing for a slot on the segment's line: a grid vertex itself, else the run or
// supporting chain point.
const TGridPoint* LinePoint(const TEdge& e, int32_t slot) {
    // Exact vertices are passed over on purpose: the support point keeps the segment on its line
    // in integers, though it may then reach beyond the edge's real end.
    if (slot == 0 && e.HasStartVertex)
        return &e.StartVertex;
    if (slot == e.RunLength() + 1 && e.HasEndVertex)
        return &e.EndVertex;
    return e.SupportPoint(slot);
}

TGridSegment MakeSegment(const TGridPoint& a, const TGridPoint& b) {
    return TGridSegment{a.x, a.y, b.x - a.x, b.y - a.y};
}

TEdgeRef EnterAt(TEdge* n, int side) {
    if (side == 1)
        return TEdgeRef(n, n->FirstIndex(), true);
    return TEdgeRef(n, n->LastIndex() - 1, false);
}

// Mirror of EnterAt: going back, the neighbour is entered at the segment its own walk would reach
// last.
TEdgeRef EnterBackAt(TEdge* p, int side) {
    if (side == 1)
        return TEdgeRef(p, p->LastIndex() - 1, true);
    return TEdgeRef(p, p->FirstIndex(), false);
}

} // namespace

bool TEdgeRef::IsValid() const {
    // A segment needs both its slots, so indexes 0 to 3 allow segments 0, 1 and 2.
    return Edge && Index >= Edge->FirstIndex() && Index + 1 <= Edge->LastIndex();
}

bool TEdgeRef::Tail(TPointRef& out) const {
    return IsValid() && SlotPoint(*Edge, TailSlot(), out);
}

bool TEdgeRef::Head(TPointRef& out) const {
    return IsValid() && SlotPoint(*Edge, HeadSlot(), out);
}

bool TEdgeRef::Ends(TPointRef& tail, TPointRef& head) const {
    return Tail(tail) && Head(head);
}

// Inside the edge only the index moves; past its last segment the link of the side being walked
// gives the next edge and direction. On failure next keeps its value, but tail may already be
// overwritten. The result is built in a local, so next may be the very reference the call is made
// on.
bool TEdgeRef::Next(TPointRef& tail, TPointRef& head, TEdgeRef& next) const {
    if (!Edge)
        return false;
    TEdgeRef r;
    if (Forward) {
        int32_t j = Index + 1;
        if (j < Edge->LastIndex()) {
            r = TEdgeRef(Edge, j, true);
        } else {
            const TEdgeSide& s = Edge->Sides[1];
            if (!s.Next)
                return false;
            r = EnterAt(s.Next, s.NextSide());
        }
    } else {
        int32_t j = Index - 1;
        if (j >= Edge->FirstIndex()) {
            r = TEdgeRef(Edge, j, false);
        } else {
            const TEdgeSide& s = Edge->Sides[0];
            if (!s.Next)
                return false;
            r = EnterAt(s.Next, s.NextSide());
        }
    }
    // A link can lead back to this same segment in the same direction; reporting that as a step
    // would keep a caller's loop running without progress.
    if (r == *this || !r.Ends(tail, head))
        return false;
    next = r;
    return true;
}

bool TEdgeRef::Prev(TPointRef& tail, TPointRef& head, TEdgeRef& prev) const {
    if (!Edge)
        return false;
    TEdgeRef r;
    if (Forward) {
        int32_t j = Index - 1;
        if (j >= Edge->FirstIndex()) {
            r = TEdgeRef(Edge, j, true);
        } else {
            const TEdgeSide& s = Edge->Sides[1];
            if (!s.Prev)
                return false;
            r = EnterBackAt(s.Prev, s.PrevSide());
        }
    } else {
        int32_t j = Index + 1;
        if (j < Edge->LastIndex()) {
            r = TEdgeRef(Edge, j, false);
        } else {
            const TEdgeSide& s = Edge->Sides[0];
            if (!s.Prev)
                return false;
            r = EnterBackAt(s.Prev, s.PrevSide());
        }
    }
    if (r == *this || !r.Ends(tail, head))
        return false;
    prev = r;
    return true;
}

// Requires a non-null Edge, unlike the methods that go through IsValid.
bool TEdgeRef::BothEndsOnRun() const {
    int32_t n = Edge->RunLength();
    int32_t t = TailSlot();
    int32_t h = HeadSlot();
    return t >= 1 && t <= n && h >= 1 && h <= n;
}

bool TEdgeRef::GridForm(TGridSegment& s) const {
    if (!IsValid())
        return false;
    const TGridPoint* t = LinePoint(*Edge, TailSlot());
    const TGridPoint* h = LinePoint(*Edge, HeadSlot());
    if (!t || !h)
        return false;
    s = MakeSegment(*t, *h);
    return true;
}

// The segment gives the line, and a non-null exact pointer says that the real end on that side is
// the exact point instead of the segment's own. The pointers refer to points owned by the edge and
// last only as long as it keeps them.
bool TEdgeRef::Geometry(TGridSegment& segment, const TExactPoint*& exactTail,
                        const TExactPoint*& exactHead) const {
    exactTail = nullptr;
    exactHead = nullptr;
    if (!GridForm(segment))
        return false;
    if (IsExactSlot(*Edge, TailSlot()))
        exactTail = TailSlot() == 0 ? Edge->ExactStart.get() : Edge->ExactEnd.get();
    if (IsExactSlot(*Edge, HeadSlot()))
        exactHead = HeadSlot() == 0 ? Edge->ExactStart.get() : Edge->ExactEnd.get();
    return true;
}

bool TEdgeRef::ExactSegment(TExactSegment& out) const {
    TPointRef t;
    TPointRef h;
    if (!Ends(t, h))
        return false;
    out.start = ToExactPoint(t);
    out.end = ToExactPoint(h);
    return true;
}

TExactPoint TEdgeRef::PointAt(const TRational& t) const {
    TGridSegment s;
    const TExactPoint* et = nullptr;
    const TExactPoint* eh = nullptr;
    if (Geometry(s, et, eh)) {
        // Without exact ends the segment is the whole piece, and t applies to it unchanged.
        if (!et && !eh)
            return PointAtParameter(s, t);
        TRational ts = et ? ProjectionParameter(s, *et) : TRational(0, 1);
        TRational te = eh ? ProjectionParameter(s, *eh) : TRational(1, 1);
        // Maps t from the real piece to the longer line segment: with ts = 1/4, te = 1 and t =
        // 1/2, u is 1/4 + 1/2 * 3/4 = 5/8.
        TRational u = TRational::Sum(ts, TRational::Product(t, TRational::Difference(te, ts)));
        return PointAtParameter(s, u);
    }
    TExactSegment e;
    if (ExactSegment(e))
        return PointAtParameter(e, t);
    // With neither form available the result is the origin, which carries no sign of failure.
    return TExactPoint(0, 0, 1);
}

bool TEdgeRef::SegmentEnds(TPointRef& start, TPointRef& end) const {
    return Ends(start, end);
}

bool TEdgeRef::ContainsPoint(const TExactPoint& p) const {
    TPointRef t;
    TPointRef h;
    if (!Ends(t, h))
        return false;
    // Tests against the real ends, not GridForm, whose segment may extend past an exact vertex and
    // accept points outside the edge.
    if (t.IsGrid() && h.IsGrid())
        return IsOnSegment(MakeSegment(t.Grid(), h.Grid()), p);
    return IsOnSegment(TExactSegment{ToExactPoint(t), ToExactPoint(h)}, p);
}

bool TEdgeRef::SegmentContains(const TExactPoint& p) const {
    return ContainsPoint(p);
}

int32_t TEdgeRef::CompareDirection(const TEdgeRef& a, const TEdgeRef& b) {
    TGridSegment ga;
    TGridSegment gb;
    // Direction depends only on the line, so the grid form serves even where an end is exact. The
    // 0 returned below for missing ends is also what parallel exact segments give.
    if (a.GridForm(ga) && b.GridForm(gb))
        return CompareSlopes(ga, gb);
    TExactSegment ea;
    TExactSegment eb;
    if (!a.ExactSegment(ea) || !b.ExactSegment(eb))
        return 0;
    return VectorCrossSign(ExactDifference(ea.end, ea.start), ExactDifference(eb.end, eb.start));
}

bool TEdgeRef::Direction(TBigInt& dx, TBigInt& dy) const {
    TGridSegment g;
    if (GridForm(g)) {
        dx = g.dx;
        dy = g.dy;
        return true;
    }
    TExactSegment e;
    if (!ExactSegment(e))
        return false;
    const TExactPoint& p = e.start;
    const TExactPoint& q = e.end;
    // The difference of two homogeneous points over the common denominator p.W * q.W, which is
    // dropped since only the direction matters. For p = (1, 0, 2) and q = (3, 2, 2) this gives (4,
    // 4), reduced below to (1, 1).
    dx = q.X * p.W - p.X * q.W;
    dy = q.Y * p.W - p.Y * q.W;
    // Dropping a negative denominator would reverse the vector, so the sign is put back.
    if (p.W.sign() * q.W.sign() < 0) {
        dx = -dx;
        dy = -dy;
    }
    TBigInt g2 = boost::multiprecision::gcd(dx, dy);
    // The divisor is zero when both ends coincide; the vector then stays (0, 0).
    if (!g2.is_zero() && g2 != 1) {
        dx /= g2;
        dy /= g2;
    }
    return true;
}

// Uses the real ends, so that a crossing is looked for on the edge's own piece of the line.
// Returns 0 and leaves t alone when an end has no point.
int32_t TEdgeRef::IntersectRay(const TGridSegment& ray, TRational& t) const {
    TPointRef tp;
    TPointRef hp;
    if (!Ends(tp, hp))
        return 0;
    if (tp.IsGrid() && hp.IsGrid())
        return RayCrossingParameter(MakeSegment(tp.Grid(), hp.Grid()), ray, t);
    return RayCrossingParameter(TExactSegment{ToExactPoint(tp), ToExactPoint(hp)}, ray, t);
}

int32_t TEdgeRef::IntersectExactRay(const TExactSegment& ray, TRational& t) const {
    TExactSegment e;
    if (!ExactSegment(e))
        return 0;
    return RayCrossingParameter(e, ray, t);
}

} // namespace GeoMapper
