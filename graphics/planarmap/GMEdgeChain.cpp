#include "graphics/planarmap/GMEdgeChain.h"

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMCycleWalker.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMInputChainData.h"

#include <vector>

namespace GeoMapper {

namespace {

// No chain of a planar map has more edges than the map; this only stops a walk on malformed links.
constexpr int64_t kMaxChainSteps = int64_t(1) << 26;

bool SameLink(const TChainLink& a, const TChainLink& b) {
    return a.Edge == b.Edge && a.Side == b.Side;
}

TGridPoint GridOf(const TPointRef& p) {
    if (p.IsEmpty())
        return TGridPoint{0, 0};
    return p.IsGrid() ? p.Grid() : RoundToGrid(p.Exact());
}

// The index of the point where a walk along side s enters the edge, and the one after it.
int32_t TailIndex(const TEdge& e, int s) {
    return s == 1 ? e.FirstIndex() : e.LastIndex();
}
int32_t HeadIndex(const TEdge& e, int s) {
    return s == 1 ? e.LastIndex() : e.FirstIndex();
}

// The walk's chain from its first edge to its last; `closed` when it came back to the start.
std::vector<TChainLink> CollectChain(TEdge* edge, bool& closed) {
    const TChainLink start{edge, 1};
    std::vector<TChainLink> ahead{start};
    closed = false;
    for (TChainLink at = NextInChain(start); at.Edge; at = NextInChain(at)) {
        if (at.Edge == edge) {
            closed = SameLink(at, start);
            break;
        }
        if (int64_t(ahead.size()) >= kMaxChainSteps)
            break;
        ahead.push_back(at);
    }
    if (closed)
        return ahead;
    std::vector<TChainLink> behind;
    for (TChainLink at = PrevInChain(start); at.Edge && at.Edge != edge;
         at = PrevInChain(at)) {
        if (int64_t(behind.size()) >= kMaxChainSteps)
            break;
        behind.push_back(at);
    }
    std::vector<TChainLink> chain(behind.rbegin(), behind.rend());
    chain.insert(chain.end(), ahead.begin(), ahead.end());
    return chain;
}

// Sweep order of two point pairs: the first points, then the second ones; missing points last.
int32_t ComparePointPairs(const TEdge& a, int32_t a0, int32_t a1, const TEdge& b, int32_t b0,
                          int32_t b1) {
    TPointRef pa, pb;
    const bool ha = a.PointRefAt(a0, pa);
    const bool hb = b.PointRefAt(b0, pb);
    if (ha != hb)
        return ha ? -1 : 1;
    if (ha) {
        if (const int32_t c = CompareSweepOrder(pa, pb))
            return c;
    }
    TPointRef qa, qb;
    const bool ka = a.PointRefAt(a1, qa);
    const bool kb = b.PointRefAt(b1, qb);
    if (ka != kb)
        return ka ? -1 : 1;
    return ka ? CompareSweepOrder(qa, qb) : 0;
}

TEdge* ChooseRepresentative(const std::vector<TChainLink>& chain, bool closed) {
    if (closed) {
        // The edge whose own first points come first; on ties the one met first from the asker.
        TEdge* best = chain.front().Edge;
        for (const TChainLink& l : chain) {
            const TEdge& e = *l.Edge;
            if (ComparePointPairs(e, e.FirstIndex(), e.FirstIndex() + 1, *best,
                                  best->FirstIndex(), best->FirstIndex() + 1) < 0)
                best = l.Edge;
        }
        return best;
    }
    const TChainLink& p = chain.front();
    const TChainLink& r = chain.back();
    if (p.Edge == r.Edge)
        return p.Edge;
    // The chain's two outer ends, each with the point next to it inside the chain.
    const int32_t p0 = TailIndex(*p.Edge, p.Side);
    const int32_t p1 = p.Side == 1 ? p0 + 1 : p0 - 1;
    const int32_t r0 = HeadIndex(*r.Edge, r.Side);
    const int32_t r1 = r.Side == 1 ? r0 - 1 : r0 + 1;
    return ComparePointPairs(*p.Edge, p0, p1, *r.Edge, r0, r1) < 0 ? p.Edge : r.Edge;
}

bool MeetAtOnePoint(const TEdge& e, int32_t eIndex, const TEdge& n, int nSide) {
    TPointRef a, b;
    const int32_t nIndex = nSide == 1 ? n.FirstIndex() : n.LastIndex();
    return e.PointRefAt(eIndex, a) && n.PointRefAt(nIndex, b) && CompareSweepOrder(a, b) == 0;
}

// The vertex at e's start (end false) or end joins exactly one other edge, which meets it there.
bool JoinsOneOtherEdge(const TEdge& e, bool atEnd) {
    const TEdgeSide& leaving = e.Sides[atEnd ? 1 : 0];
    const TEdgeSide& entering = e.Sides[atEnd ? 0 : 1];
    const TEdge* n = leaving.Next;
    if (!n || n != entering.Prev || n == &e || leaving.NextSide() == entering.PrevSide())
        return false;
    return MeetAtOnePoint(e, atEnd ? e.LastIndex() : e.FirstIndex(), *n, leaving.NextSide());
}

// The start vertex is not the first run point: the first segment is only part of an input one.
bool StartsOffTheRun(const TEdge& e) {
    if (!e.HasSeparateStart())
        return false;
    const TGridPoint* run = e.RunPoint(1);
    TPointRef start;
    if (!run || !e.PointRefAt(0, start))
        return true;
    return CompareSweepOrder(start, TPointRef(*run)) != 0;
}

} // namespace

TChainLink NextInChain(const TChainLink& at) {
    if (!at.Edge)
        return {};
    const TEdgeSide& walked = at.Edge->Sides[at.Side];
    const TEdgeSide& other = at.Edge->Sides[at.Side ^ 1];
    TEdge* n = walked.Next;
    if (!n || n == at.Edge || n != other.Prev || walked.NextSide() == other.PrevSide())
        return {};
    return {n, walked.NextSide()};
}

TChainLink PrevInChain(const TChainLink& at) {
    if (!at.Edge)
        return {};
    const TEdgeSide& walked = at.Edge->Sides[at.Side];
    const TEdgeSide& other = at.Edge->Sides[at.Side ^ 1];
    TEdge* p = walked.Prev;
    if (!p || p == at.Edge || p != other.Next || walked.PrevSide() == other.NextSide())
        return {};
    return {p, walked.PrevSide()};
}

TSourceValue BoundarySegmentValue(const TEdge& e, int32_t i, int d) {
    const uint8_t walked = d ? 1 : 0;
    if (i == e.EndValueIndex)
        return {e.EndValue, walked};
    if (i == e.StartValueIndex)
        return {e.StartValue, uint8_t(walked ^ 1)};
    if (i < e.StartValueIndex || i > e.EndValueIndex)
        return {1, 1};
    const Input::TChain* chain = e.Chain;
    const int32_t last = e.LastIndex();
    if (!chain || !chain->Values || (i == 0 && !e.HasSeparateStart()) || i >= last ||
        i < e.FirstIndex())
        return {0, 1};
    if (i == e.FirstIndex() && !JoinsOneOtherEdge(e, false))
        return {0, 1};
    if (i + 1 == last && !JoinsOneOtherEdge(e, true))
        return {0, 1};
    if (i == e.FirstIndex() && StartsOffTheRun(e))
        return {1, 1};
    const int32_t index = int32_t(e.First) + i - 1;
    if (index < 0 || index + 1 >= int32_t(chain->Count))
        return {0, 1};
    const bool invert = chain->Forward() != chain->HasValueFlag();
    return {chain->Values[index], uint8_t(invert ? walked ^ 1 : walked)};
}

bool TEdge::IsRepresentative() {
    const uint32_t cached = EdgeFlags & kRepresentativeMask;
    if (cached == kRepresentativeYes)
        return true;
    if (cached == kRepresentativeNo)
        return false;
    bool closed = false;
    const std::vector<TChainLink> chain = CollectChain(this, closed);
    const TEdge* chosen = ChooseRepresentative(chain, closed);
    for (const TChainLink& l : chain)
        l.Edge->EdgeFlags = (l.Edge->EdgeFlags & ~kRepresentativeMask) |
                            (l.Edge == chosen ? kRepresentativeYes : kRepresentativeNo);
    return chosen == this;
}

TGraphEdgeChain TGraphEdgeChain::Find(TEdge* edge) {
    TGraphEdgeChain chain;
    if (!edge || !edge->IsRepresentative())
        return chain;
    const TChainLink start{edge, 1};
    TChainLink at = start;
    for (int64_t steps = 0; steps < kMaxChainSteps; ++steps) {
        const TChainLink next = NextInChain(at);
        if (!next.Edge)
            break;
        if (next.Edge == edge) {
            if (SameLink(next, start)) {
                chain.First = edge;
                chain.FirstSide = 1;
                chain.Last = at.Edge;
                chain.LastSide = uint8_t(at.Side);
                chain.Closed = 1;
                return chain;
            }
            break;
        }
        at = next;
    }
    chain.Last = at.Edge;
    chain.LastSide = uint8_t(at.Side);
    at = start;
    for (int64_t steps = 0; steps < kMaxChainSteps; ++steps) {
        const TChainLink prev = PrevInChain(at);
        if (!prev.Edge || prev.Edge == edge)
            break;
        at = prev;
    }
    chain.First = at.Edge;
    chain.FirstSide = uint8_t(at.Side);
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
    WalkIndex_ = WalkSide_ == 1 ? WalkEdge_->FirstIndex() : WalkEdge_->LastIndex() - 1;
}

bool TGraphEdgeChain::Step(TGridPoint& start, TGridPoint& end, int32_t& value, bool& direction) {
    while (WalkEdge_) {
        TEdge& e = *WalkEdge_;
        if (WalkIndex_ >= e.FirstIndex() && WalkIndex_ < e.LastIndex()) {
            const int32_t i = WalkIndex_;
            TPointRef a, b;
            e.PointRefAt(WalkSide_ == 1 ? i : i + 1, a);
            e.PointRefAt(WalkSide_ == 1 ? i + 1 : i, b);
            start = GridOf(a);
            end = GridOf(b);
            const TSourceValue v = BoundarySegmentValue(e, i, WalkSide_);
            value = v.Value;
            direction = v.Flag != 0;
            WalkIndex_ += WalkSide_ == 1 ? 1 : -1;
            return true;
        }
        const TEdgeSide& link = e.Sides[WalkSide_];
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
        if (at.Edge == to && at.Index == finalIndex && at.Forward == (toSide == 1 ? 1 : 0))
            break;
        walker.Next();
        if (walker.Current == at)
            break;
    }
}

} // namespace GeoMapper
