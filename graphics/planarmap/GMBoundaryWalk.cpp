/*
 * Walks the boundaries of a planar map's cells, and of the union of selected regions, by following
 * the Next and Prev links on the two sides of each edge. The point and segment walkers go round
 * the ring of one cell. The ring and envelope iterators stop at representative edges, one for each
 * chain of edges joined at two-edge vertices, which TEdge::IsRepresentative finds and caches. Side
 * 1 passes an edge's points in rising index order, side 0 in falling order. Step limits bound the
 * link walks.
 */
#include "graphics/planarmap/GMBoundaryWalk.h"

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMEdgeSource.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMRegionMeasures.h"

#include <algorithm>
#include <new>
#include <vector>

namespace GeoMapper {

namespace {

// Rings and chains never hold more sides than a graph can have edges; the bound only stops a walk
// over a malformed graph.
constexpr int64_t kGMBoundaryWalkWalkLimit = int64_t(1) << 40;

// Two empty references count as the same point, an empty and a real one do not. They are sorted
// out first so that only real points reach the comparison.
bool GMBoundaryWalkSamePoint(const TPointRef& a, const TPointRef& b) {
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() && b.IsEmpty();
    return CompareSweepOrder(a, b) == 0;
}

// Point k of e, or the empty reference.
TPointRef PointOf(const TEdge& e, int32_t k) {
    TPointRef p;
    if (!e.PointRefAt(k, p))
        return TPointRef();
    return p;
}

// Whether the vertex at e's start (atEnd false) or end joins e to exactly one other edge, and
// both edge ends lie on the same point there.
bool JoinsOneOther(const TEdge& e, bool atEnd) {
    // Side 1 leaves e at its end and side 0 at its start, while the other side enters there. At a
    // vertex of two edges the same f follows one side and precedes the other, on opposite sides of
    // f.
    const TEdgeSide& out = e.Sides[atEnd ? 1 : 0];
    const TEdgeSide& in = e.Sides[atEnd ? 0 : 1];
    const TEdge* f = out.Next;
    if (!f || f != in.Prev || f == &e || out.NextSide() == in.PrevSide())
        return false;
    // Walking on into f along side 1 leaves f's start; along side 0 its end.
    const bool fromStart = out.NextSide() == 1;
    const TPointRef here = PointOf(e, atEnd ? e.LastIndex() : e.FirstIndex());
    const TPointRef there = PointOf(*f, fromStart ? f->FirstIndex() : f->LastIndex());
    return !here.IsEmpty() && GMBoundaryWalkSamePoint(here, there);
}

// The edge after side `side` of e along its ring, entered on nextSide; null once the ring is back
// at its start side or the walk has run too long.
TEdge* NextOnRing(const TEdge& e, int side, const TEdge* startEdge, int startSide, int64_t& guard,
                  int& nextSide) {
    // An edge can have both sides on one ring, so the ring is closed only when edge and side both
    // match the start. guard belongs to the caller and adds up over its calls.
    const TEdgeSide& s = e.Sides[side];
    TEdge* next = s.Next;
    nextSide = s.NextSide();
    if (!next || (next == startEdge && nextSide == startSide) || ++guard > kGMBoundaryWalkWalkLimit)
        return nullptr;
    return next;
}

// Whether the vertex where side `leaving` of e leaves it joins e to exactly one other edge.
bool JoinsOneEdge(const TEdge& e, int leaving) {
    // Judges by the links alone; unlike JoinsOneOther it does not compare the points at the
    // vertex.
    const TEdgeSide& out = e.Sides[leaving];
    const TEdgeSide& in = e.Sides[1 - leaving];
    return out.Next && out.Next == in.Prev && out.Next != &e && out.NextSide() != in.PrevSide();
}

struct TStep {
    TEdge* Edge;
    int Side;
};

// Follows step from side 1 of start through vertices of two edges until none is left or the walk
// is back at start, collecting the steps; returns whether it came back.
bool WalkTwoEdgeVertices(TEdge* start, TEdge* (*step)(const TEdge&, int, int&),
                         std::vector<TStep>& steps) {
    // start itself is not collected. Meeting it on either side counts as coming back; reaching the
    // step limit does not.
    TEdge* x = start;
    int sx = 1;
    for (int64_t guard = 0; guard < kGMBoundaryWalkWalkLimit; ++guard) {
        int ns = 0;
        TEdge* n = step(*x, sx, ns);
        if (!n)
            return false;
        if (n == start)
            return true;
        steps.push_back({n, ns});
        x = n;
        sx = ns;
    }
    return false;
}

TGraphCell* RegionOfCell(TGraphCell* cell) {
    return cell ? cell->Region() : nullptr;
}

// A cell without a region, or a view without a selector, counts as unselected.
bool IsSelected(const TSelectionView& view, TGraphCell* cell) {
    TGraphCell* region = RegionOfCell(cell);
    if (!region || !view.Selector)
        return false;
    return view.Selector->Select(&region);
}

} // namespace

TGraph* TSelectionView::Graph() const {
    return Map ? Map->Graph.get() : nullptr;
}

// An empty reference gives (0, 0), which a caller cannot tell from a real point there.
TGridPoint GridOf(const TPointRef& p) {
    if (p.IsEmpty())
        return TGridPoint{0, 0};
    return p.IsGrid() ? p.Grid() : RoundToGrid(p.Exact());
}

TEdge* TwoEdgeSuccessor(const TEdge& e, int s, int& nextSide) {
    if (!JoinsOneEdge(e, s))
        return nullptr;
    nextSide = e.Sides[s].NextSide();
    return e.Sides[s].Next;
}

// Side s enters e at the vertex where the other side leaves it, hence the test on 1 - s. prevSide
// is set only when an edge is returned.
TEdge* TwoEdgePredecessor(const TEdge& e, int s, int& prevSide) {
    if (!JoinsOneEdge(e, 1 - s))
        return nullptr;
    prevSide = e.Sides[s].PrevSide();
    return e.Sides[s].Prev;
}

// Segment i joins points i and i + 1. With start index 2 and end index 6, segment 2 gives the
// start value with the walk's direction reversed, 6 gives the end value, 1 and 7 give {1, true},
// and 3 to 5 go on to the input chain. If both indices are equal, the end value wins because it is
// tested first.
TSegmentValue SegmentValue(const TEdge& e, int32_t i, bool forward) {
    const int32_t s = e.StartValueIndex;
    const int32_t t = e.EndValueIndex;
    if (i == t)
        return {e.EndValue, forward};
    if (i == s)
        return {e.StartValue, !forward};
    if (i < s || i > t)
        return {1, true};
    if (!e.Chain || !e.Chain->Values || (i == 0 && !e.HasSeparateStart()) || i >= e.LastIndex())
        return {0, true};
    const int32_t first = e.FirstIndex();
    const bool isFirst = i == first;
    const bool isLast = i + 1 == e.LastIndex();
    // The edge's first and last segments take a chain value only where the vertex there joins e to
    // a single other edge at the same point.
    if ((isFirst && !JoinsOneOther(e, false)) || (isLast && !JoinsOneOther(e, true)))
        return {0, true};
    // A start vertex off the input point means the segment is only a piece of the input segment
    // there: no single curve value describes it.
    if (isFirst && e.HasSeparateStart()) {
        const TGridPoint* input = InputPoint(e, 0);
        if (!input || !GMBoundaryWalkSamePoint(PointOf(e, 0), TPointRef(*input)))
            return {1, true};
    }
    const TSourceValue v = InputValue(e, i, forward);
    return {v.Value, v.Flag != 0};
}

// ---------------------------------------------------------------------------------------------

bool TEdge::IsRepresentative() {
    // The answer is worked out for the whole chain of two-edge vertices at once and stored in each
    // member's flags, so the members agree on one edge and later calls just read the flag.
    const uint32_t cached = EdgeFlags & kRepresentativeMask;
    if (cached == kRepresentativeYes)
        return true;
    if (cached == kRepresentativeNo)
        return false;

    std::vector<TStep> ahead;
    const bool closed = WalkTwoEdgeVertices(this, TwoEdgeSuccessor, ahead);

    std::vector<TStep> chain;
    TEdge* representative = this;
    if (closed) {
        chain.push_back({this, 1});
        chain.insert(chain.end(), ahead.begin(), ahead.end());
        // On a closed ring the edge with the smallest first point in sweep order wins, then the
        // one with the smallest second point. On a full tie the edge met earlier stays.
        TPointRef bestFirst, bestSecond;
        FirstPointRef(bestFirst);
        SecondPointRef(bestSecond);
        for (size_t k = 1; k < chain.size(); ++k) {
            TPointRef first, second;
            chain[k].Edge->FirstPointRef(first);
            chain[k].Edge->SecondPointRef(second);
            int32_t c = CompareSweepOrder(first, bestFirst);
            if (c == 0)
                c = CompareSweepOrder(second, bestSecond);
            if (c < 0) {
                representative = chain[k].Edge;
                bestFirst = first;
                bestSecond = second;
            }
        }
    } else {
        std::vector<TStep> behind;
        WalkTwoEdgeVertices(this, TwoEdgePredecessor, behind);
        // The backward steps are reversed to bring the chain into walk order: behind {B1, B2} and
        // ahead {A1} give B2, B1, this, A1.
        chain.assign(behind.rbegin(), behind.rend());
        chain.push_back({this, 1});
        chain.insert(chain.end(), ahead.begin(), ahead.end());
        const TStep& p = chain.front();
        const TStep& r = chain.back();
        // Only the two end edges of an open chain compete, first by their outermost points, then
        // by the points next to those. A full tie goes to the back edge. A chain of one edge is
        // its own representative.
        if (p.Edge != r.Edge) {
            // The chain's outer ends: where the walk enters p and where it leaves r.
            const TEdge& pe = *p.Edge;
            const TEdge& re = *r.Edge;
            const int32_t pOuter = p.Side == 1 ? pe.FirstIndex() : pe.LastIndex();
            const int32_t pInner = p.Side == 1 ? pe.FirstIndex() + 1 : pe.LastIndex() - 1;
            const int32_t rOuter = r.Side == 1 ? re.LastIndex() : re.FirstIndex();
            const int32_t rInner = r.Side == 1 ? re.LastIndex() - 1 : re.FirstIndex() + 1;
            int32_t c = CompareSweepOrder(PointOf(pe, pOuter), PointOf(re, rOuter));
            if (c == 0)
                c = CompareSweepOrder(PointOf(pe, pInner), PointOf(re, rInner));
            representative = c < 0 ? p.Edge : r.Edge;
        }
    }
    for (const TStep& step : chain)
        step.Edge->EdgeFlags =
            (step.Edge->EdgeFlags & ~kRepresentativeMask) |
            (step.Edge == representative ? kRepresentativeYes : kRepresentativeNo);
    return representative == this;
}

// ---------------------------------------------------------------------------------------------

TBoundaryPointWalker::TBoundaryPointWalker(const TGraphCell* cell, bool includeFirst, bool keepLast)
    : KeepLast_(keepLast) {
    if (!cell || !cell->Edge)
        return;
    StartEdge_ = cell->Edge;
    StartSide_ = cell->Side;
    Closed_ = cell->IsClosed();
    Edge_ = StartEdge_;
    Side_ = StartSide_;
    // An edge with indices 0 to 4 has 5 points. Without the first, 4 remain, and the walk starts
    // at index 1 on side 1 or at index 3 on side 0.
    const int32_t count = Edge_->LastIndex() - Edge_->FirstIndex() + 1;
    Remaining_ = includeFirst ? count : count - 1;
    const int32_t first = Side_ == 1 ? Edge_->FirstIndex() : Edge_->LastIndex();
    Index_ = includeFirst ? first : (Side_ == 1 ? first + 1 : first - 1);
    // One point is held ahead so that Next can recognise the last one and drop it unless KeepLast_
    // is set.
    HasAhead_ = Fetch(Ahead_);
}

bool TBoundaryPointWalker::Fetch(TPointRef& out) {
    while (Edge_) {
        if (Remaining_ > 0) {
            --Remaining_;
            const int32_t k = Index_;
            Index_ += Side_ == 1 ? 1 : -1;
            out = PointOf(*Edge_, k);
            return true;
        }
        int nextSide = 0;
        TEdge* next = NextOnRing(*Edge_, Side_, StartEdge_, StartSide_, Guard_, nextSide);
        if (!next) {
            Edge_ = nullptr;
            break;
        }
        Edge_ = next;
        Side_ = nextSide;
        // The first point of a later edge is the vertex just passed, so the walk goes on from the
        // edge's second point.
        Remaining_ = Edge_->LastIndex() - Edge_->FirstIndex();
        Index_ = Side_ == 1 ? Edge_->FirstIndex() + 1 : Edge_->LastIndex() - 1;
    }
    return false;
}

bool TBoundaryPointWalker::Next(TPointRef& out) {
    if (!HasAhead_)
        return false;
    TPointRef following;
    const bool more = Fetch(following);
    if (!more && !KeepLast_) {
        HasAhead_ = false;
        return false;
    }
    out = Ahead_;
    Ahead_ = following;
    HasAhead_ = more;
    return true;
}

// ---------------------------------------------------------------------------------------------

TBoundarySegmentWalker::TBoundarySegmentWalker(const TGraphCell* cell) {
    if (!cell || !cell->Edge)
        return;
    StartEdge_ = cell->Edge;
    StartSide_ = cell->Side;
    Enter(StartEdge_, StartSide_);
}

namespace {
// Shared by all segment walkers and read when an edge is entered, so a change takes effect from
// the next edge on.
bool sInnerSegmentsFromChain = true;
} // namespace

void TBoundarySegmentWalker::SetInnerSegmentsFromChain(bool on) {
    sInnerSegmentsFromChain = on;
}

// Segment_ is the lower index of the segment's two points, so side 0 starts at last - 1. Left_
// counts the segments still to come on this edge.
bool TBoundarySegmentWalker::Enter(TEdge* e, int side) {
    Edge_ = e;
    Side_ = side;
    const int32_t first = e->FirstIndex(), last = e->LastIndex();
    Left_ = last - first;
    Segment_ = side == 1 ? first : last - 1;
    // Low above high means an empty range: each segment of the edge then goes through
    // SegmentValue.
    InnerLow_ = 1;
    InnerHigh_ = 0;
    const Input::TChain* chain = e->Chain;
    if (!sInnerSegmentsFromChain || !chain || !chain->Values || e->NoRun())
        return true;
    // SegmentValue's rule for a segment strictly between the marked end values, neither the
    // edge's first nor its last, both ends run points: InputValue's entry on the edge's own
    // chain, where the segment lies (the chain's point index First + i - 1 and the one after).
    const int32_t runFirst = e->First;
    // The last bound in each list keeps the chain points within 0 to Count - 1. With first 0, last
    // 10, First 5, start index 2, end index 7, RunLength 10 and Count 100, low is max(1, 1, 3, -4)
    // = 3 and high is min(9, 8, 6, 94) = 6, so segments 3 to 6 read chain values 7 to 10.
    InnerLow_ = std::max({1, first + 1, int32_t(e->StartValueIndex) + 1, 1 - runFirst});
    InnerHigh_ = std::min({e->RunLength() - 1, last - 2, int32_t(e->EndValueIndex) - 1,
                           int32_t(chain->Count) - 1 - runFirst});
    ChainBase_ = runFirst - 1;
    // The direction handed out is true when the walk's forward differs from this. On side 1 of a
    // forward chain without the value flag this is true, so the direction is false; with the flag
    // the direction is true.
    InnerFlip_ = chain->Forward() != chain->HasValueFlag();
    return true;
}

// Inlined into NextBoundarySegment, which the region output takes for every segment.
[[gnu::always_inline]] bool TBoundarySegmentWalker::Next(TPointRef& start, TPointRef& end,
                                                         int32_t& value, bool& direction) {
    // This is a loop because the edge entered next may have no segments either.
    while (Edge_ && Left_ <= 0) {
        int nextSide = 0;
        TEdge* next = NextOnRing(*Edge_, Side_, StartEdge_, StartSide_, Guard_, nextSide);
        if (!next) {
            Edge_ = nullptr;
            break;
        }
        Enter(next, nextSide);
    }
    if (!Edge_)
        return false;
    const int32_t i = Segment_;
    const bool forward = Side_ == 1;
    // Inside the inner range, points and value come straight from the chain. With ChainBase_ 4,
    // segment 4 reads value 8 and runs from chain point 8 to 9 on side 1, or from 9 to 8 on side
    // 0.
    if (i >= InnerLow_ && i <= InnerHigh_) {
        const Input::TChain& chain = *Edge_->Chain;
        const int32_t at = ChainBase_ + i;
        start = TPointRef(chain.Points[forward ? at : at + 1]);
        end = TPointRef(chain.Points[forward ? at + 1 : at]);
        value = chain.Values[at];
        direction = forward != InnerFlip_;
        Segment_ += forward ? 1 : -1;
        --Left_;
        return true;
    }
    start = PointOf(*Edge_, forward ? i : i + 1);
    end = PointOf(*Edge_, forward ? i + 1 : i);
    const TSegmentValue v = SegmentValue(*Edge_, i, forward);
    value = v.Value;
    direction = v.Direction;
    Segment_ += forward ? 1 : -1;
    --Left_;
    return true;
}

// Constructs up to room segments in the caller's slots and returns how many. It stays on the
// current edge and gives 0 outside the inner range, so Next has to take the segment that follows a
// run.
size_t TBoundarySegmentWalker::TakeInnerRun(ADT::TTaggedIntPoint* row, size_t room) {
    const int32_t i = Segment_;
    if (!Edge_ || Left_ <= 0 || i < InnerLow_ || i > InnerHigh_ || room == 0)
        return 0;
    // Next's inner branch for each segment of the run: segment i's value is the chain's entry
    // at ChainBase_ + i and its end the chain point after it along the walk.
    const bool forward = Side_ == 1;
    // With an inner range of 3 to 6, segment 3 has 4 segments ahead of it going forward, itself
    // included, but only 1 going backwards. The run is then cut to the segments left and to the
    // room.
    const int64_t inRange = forward ? int64_t(InnerHigh_) - i + 1 : int64_t(i) - InnerLow_ + 1;
    const size_t n = size_t(std::min<int64_t>({inRange, int64_t(Left_), int64_t(room)}));
    const Input::TChain& chain = *Edge_->Chain;
    const bool direction = forward != InnerFlip_;
    const int32_t at = ChainBase_ + i;
    if (forward) {
        for (size_t k = 0; k < n; ++k)
            new (row + k) ADT::TTaggedIntPoint{chain.Values[at + int32_t(k)], direction,
                                               chain.Points[at + int32_t(k) + 1]};
        Segment_ += int32_t(n);
    } else {
        for (size_t k = 0; k < n; ++k)
            new (row + k) ADT::TTaggedIntPoint{chain.Values[at - int32_t(k)], direction,
                                               chain.Points[at - int32_t(k)]};
        Segment_ -= int32_t(n);
    }
    Left_ -= int32_t(n);
    return n;
}

// Gives null both for a missing region and for the outer region.
std::unique_ptr<TBoundarySegmentWalker> MakeBoundarySegmentWalker(TCellRef region) {
    if (!region || !*region || (*region)->IsOuter())
        return nullptr;
    return std::make_unique<TBoundarySegmentWalker>(*region);
}

bool NextBoundarySegment(TBoundarySegmentWalker* walker, TGridPoint& start, TGridPoint& end,
                         int32_t& value, bool& direction) {
    if (!walker)
        return false;
    TPointRef a, b;
    if (!walker->Next(a, b, value, direction))
        return false;
    start = GridOf(a);
    end = GridOf(b);
    return true;
}

// Advances like NextBoundarySegment but leaves the start point unconverted, which saves rounding
// an exact point.
bool NextBoundaryEnd(TBoundarySegmentWalker* walker, TGridPoint& end, int32_t& value,
                     bool& direction) {
    if (!walker)
        return false;
    TPointRef a, b;
    if (!walker->Next(a, b, value, direction))
        return false;
    end = GridOf(b);
    return true;
}

// ---------------------------------------------------------------------------------------------

TBoundaryIteratorBase::~TBoundaryIteratorBase() = default;

// Steps to the next representative edge on the ring. When from is the only one, the walk comes
// round and returns from itself on the same side. A missing link ends it with false.
bool TBoundaryIteratorBase::NextAlong(TEdge* from, int fromSide, TEdge*& edge, int& side) {
    if (!from)
        return false;
    TEdge* x = from;
    int sx = fromSide;
    for (int64_t guard = 0; guard < kGMBoundaryWalkWalkLimit; ++guard) {
        const TEdgeSide& s = x->Sides[sx];
        if (!s.Next)
            return false;
        sx = s.NextSide();
        x = s.Next;
        if (x->IsRepresentative()) {
            edge = x;
            side = sx;
            return true;
        }
        if (x == from && sx == fromSide)
            return false;
    }
    return false;
}

bool TBoundaryIteratorBase::Next() {
    return false;
}

bool TBoundaryIteratorBase::NextEdge(TEdge*& edge, int& side) {
    if (!Next())
        return false;
    edge = CurrentEdge;
    side = CurrentSide;
    return true;
}

// For the outer region only the holes are walked, as it has no ring of its own. A cell that is not
// a region is walked without holes.
TRegionBoundaryIterator::TRegionBoundaryIterator(TGraphCell* region) : Region_(region) {
    if (!region)
        return;
    NextHole_ = region->IsRegion() ? region->FirstHole : nullptr;
    if (!region->IsOuter())
        StartRing(region);
}

// With a box, the edges come from a tree query instead of the rings and are not narrowed to
// representatives. The query stays open until the destructor ends it.
TRegionBoundaryIterator::TRegionBoundaryIterator(TGraphCell* region, TGraph& graph,
                                                 const ADT::TIntBoxBounds& box)
    : Region_(region) {
    if (!region || !graph.Edges)
        return;
    Tree_ = &BoxTreeForQuery(graph);
    Query_ = Tree_->BeginQuery(box);
}

TRegionBoundaryIterator::~TRegionBoundaryIterator() {
    if (Tree_ && Query_)
        Tree_->EndQuery(Query_);
}

// Tests side 0 of an edge first and keeps the edge in Pending_ for side 1, so an edge with the
// region on both sides is yielded twice.
bool TRegionBoundaryIterator::NextOfQuery() {
    for (;;) {
        if (Pending_) {
            TEdge* e = Pending_;
            Pending_ = nullptr;
            if (RegionOfCell(e->Sides[1].Cell) == Region_) {
                CurrentEdge = e;
                CurrentSide = 1;
                return true;
            }
        }
        ADT::TBoxTree::TNode* node = Tree_->Next(Query_);
        if (!node)
            return false;
        TEdge* e = static_cast<TEdge*>(node->Payload);
        if (!e)
            continue;
        Pending_ = e;
        if (RegionOfCell(e->Sides[0].Cell) == Region_) {
            CurrentEdge = e;
            CurrentSide = 0;
            return true;
        }
    }
}

// Started_ is false so that Next offers the ring's first edge before stepping. A cell without an
// edge leaves Edge_ null, and Next moves on to the following hole.
bool TRegionBoundaryIterator::StartRing(TGraphCell* cell) {
    Ring_ = cell;
    RingStart_ = cell ? cell->Edge : nullptr;
    RingStartSide_ = cell ? cell->Side : 1;
    Edge_ = RingStart_;
    Side_ = RingStartSide_;
    Started_ = false;
    return RingStart_ != nullptr;
}

bool TRegionBoundaryIterator::Next() {
    if (Tree_)
        return Query_ && NextOfQuery();
    for (;;) {
        if (Edge_) {
            if (Started_) {
                int nextSide = 0;
                TEdge* next =
                    NextOnRing(*Edge_, Side_, RingStart_, RingStartSide_, Guard_, nextSide);
                if (!next) {
                    Edge_ = nullptr;
                    continue;
                }
                Edge_ = next;
                Side_ = nextSide;
            }
            Started_ = true;
            if (Edge_->IsRepresentative()) {
                CurrentEdge = Edge_;
                CurrentSide = Side_;
                return true;
            }
            continue;
        }
        if (!NextHole_)
            return false;
        TGraphCell* hole = NextHole_;
        NextHole_ = hole->NextHole;
        StartRing(hole);
    }
}

// ---------------------------------------------------------------------------------------------

bool IsEnvelopeSide(const TSelectionView& view, const TEdge* e, int s) {
    if (!e)
        return false;
    // The side has to be selected and the opposite one not, so at most one side of an edge
    // qualifies.
    return IsSelected(view, e->Sides[s].Cell) && !IsSelected(view, e->Sides[1 - s].Cell);
}

// Returns false when a representative is met before a branching vertex; starting from a chain's
// own representative, this means the contour is one closed ring. Returns true after turning at a
// branching vertex, or with from itself when no link leads on.
bool NextEnvelopeEdge(const TSelectionView& view, TEdge* from, int fromSide, TEdge*& edge,
                      int& side) {
    TEdge* x = from;
    int sx = fromSide;
    for (int64_t guard = 0; guard < kGMBoundaryWalkWalkLimit; ++guard) {
        int ns = 0;
        TEdge* n = TwoEdgeSuccessor(*x, sx, ns);
        if (!n)
            break;
        x = n;
        sx = ns;
        if (x->IsRepresentative()) {
            edge = x;
            side = sx;
            return false;
        }
    }
    // A vertex where three or more edges meet: turn round it, inside the selection, to the first
    // edge with an unselected region beyond it.
    const TEdgeSide& out = x->Sides[sx];
    TEdge* y = out.Next;
    int sy = out.NextSide();
    if (!y) {
        edge = from;
        side = fromSide;
        return true;
    }
    // With regions A and B selected and C not, a walk on A's side first meets the edge between A
    // and B. Its far side is selected, so the walk crosses over and follows B's side to the edge
    // between B and C, where it stops.
    for (int64_t guard = 0;
         guard < kGMBoundaryWalkWalkLimit && IsSelected(view, y->Sides[1 - sy].Cell); ++guard) {
        const TEdgeSide& far = y->Sides[1 - sy];
        if (!far.Next)
            break;
        const int next = far.NextSide();
        y = far.Next;
        sy = next;
    }
    for (int64_t guard = 0; guard < kGMBoundaryWalkWalkLimit && !y->IsRepresentative(); ++guard) {
        int ns = 0;
        TEdge* n = TwoEdgeSuccessor(*y, sy, ns);
        if (!n)
            break;
        y = n;
        sy = ns;
    }
    edge = y;
    side = sy;
    return true;
}

bool IsOutsideSelected(const TSelectionView& view) {
    TGraph* graph = view.Graph();
    if (!graph || !view.Selector)
        return false;
    TGraphCell* outer = graph->Outer;
    return view.Selector->Select(&outer);
}

// Asks the selector for a single seed region, then for a set of seeds, and otherwise scans the
// graph's whole edge list. The set is held by pointer, so it has to stay valid while the iterator
// is in use.
TEnvelopeBoundaryIterator::TEnvelopeBoundaryIterator(const TSelectionView& view) : View_(view) {
    TGraph* graph = view.Graph();
    if (!graph)
        return;
    TEdge* first = graph->Edges ? graph->Edges->FirstEdge : nullptr;
    if (view.Selector) {
        if (TGraphCell* seed = view.Selector->SeedRegion(first, graph)) {
            ScanMode_ = false;
            Region_ = std::make_unique<TRegionBoundaryIterator>(seed);
            return;
        }
        if (const TRegionSet* seeds = view.Selector->SeedRegions()) {
            ScanMode_ = false;
            Seeds_ = seeds;
            return;
        }
    }
    Scan_ = first;
}

bool TEnvelopeBoundaryIterator::NextAlong(TEdge* from, int fromSide, TEdge*& edge, int& side) {
    NextEnvelopeEdge(View_, from, fromSide, edge, side);
    return edge != nullptr;
}

// A seed region's boundary can include edges shared with other selected regions; IsEnvelopeSide
// filters these out.
bool TEnvelopeBoundaryIterator::NextOfRegions() {
    for (;;) {
        if (Region_) {
            TEdge* e = nullptr;
            int s = 1;
            while (Region_->NextEdge(e, s)) {
                if (IsEnvelopeSide(View_, e, s)) {
                    CurrentEdge = e;
                    CurrentSide = s;
                    return true;
                }
            }
            Region_.reset();
        }
        if (!Seeds_ || SeedIndex_ >= Seeds_->size())
            return false;
        Region_ = std::make_unique<TRegionBoundaryIterator>((*Seeds_)[SeedIndex_++]);
    }
}

bool TEnvelopeBoundaryIterator::Next() {
    if (!ScanMode_)
        return NextOfRegions();
    while (Scan_) {
        TEdge* e = Scan_;
        // Moved on before the tests, so that the next call resumes after this edge.
        Scan_ = e->NextInList;
        if (!e->IsRepresentative())
            continue;
        if (IsEnvelopeSide(View_, e, 1)) {
            CurrentEdge = e;
            CurrentSide = 1;
            return true;
        }
        if (IsEnvelopeSide(View_, e, 0)) {
            CurrentEdge = e;
            CurrentSide = 0;
            return true;
        }
    }
    return false;
}

TEnvelopeContourBoundaryIterator::TEnvelopeContourBoundaryIterator(const TSelectionView& view,
                                                                   TEdge* start, int startSide)
    : View_(view), Start_(start), StartSide_(startSide) {}

bool TEnvelopeContourBoundaryIterator::NextAlong(TEdge* from, int fromSide, TEdge*& edge,
                                                 int& side) {
    NextEnvelopeEdge(View_, from, fromSide, edge, side);
    return edge != nullptr;
}

// The first call yields the start edge. Later ones go from representative to representative until
// the start comes round on the same side, and stop at once when NextEnvelopeEdge reports a single
// closed ring.
bool TEnvelopeContourBoundaryIterator::Next() {
    if (Done_ || !Start_)
        return false;
    if (!Begun_) {
        Begun_ = true;
        CurrentEdge = Start_;
        CurrentSide = StartSide_;
        return true;
    }
    TEdge* e = nullptr;
    int s = 1;
    const bool turned = NextEnvelopeEdge(View_, CurrentEdge, CurrentSide, e, s);
    if (!turned || !e || (e == Start_ && s == StartSide_)) {
        Done_ = true;
        return false;
    }
    CurrentEdge = e;
    CurrentSide = s;
    return true;
}

} // namespace GeoMapper
