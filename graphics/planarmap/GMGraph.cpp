#include "graphics/planarmap/GMGraph.h"

#include "graphics/planarmap/GMGraphRings.h"
#include "graphics/planarmap/GMInputChainData.h"

#include <cassert>
#include <new>
#include <utility>

namespace GeoMapper {
using namespace Rings;

// --- edge list ----------------------------------------------------------------------------------

TGraphEdgeList::TGraphEdgeList()
    : EdgePool(sizeof(TEdge), kEdgesPerBlock),
      VertexPool(sizeof(TEdgeVertex::TRecord), kVerticesPerBlock) {}

TGraphEdgeList::~TGraphEdgeList() {
    while (FirstEdge)
        DestroyEdge(FirstEdge);
    BoxTree.reset();
}

void* TGraphEdgeList::AllocateEdge() {
    // Callers link the record at once, so a refused block must not come back as null.
    void* p = EdgePool.New();
    if (!p)
        throw std::bad_alloc();
    return p;
}

TEdge* TGraphEdgeList::NewEdge(const TExactPoint* start, const Input::TChain* chain, int32_t first,
                               int32_t edgeClass) {
    return new (AllocateEdge()) TEdge(this, start, chain, first, edgeClass);
}

void TGraphEdgeList::DestroyEdge(TEdge* edge) {
    edge->~TEdge();
    EdgePool.Delete(edge);
}

void TGraphEdgeList::BuildBoxTree() {
    if (BoxTree)
        return;
    BoxTree = std::make_unique<ADT::TBoxTree>();
    for (TEdge* e = FirstEdge; e; e = e->NextInList)
        e->File();
}

// --- construction -------------------------------------------------------------------------------

void TGraph::InitFrameEdge(TEdge& edge, const Input::TChain* chain) {
    edge.Chain = chain;
    edge.First = 0;
    edge.Last = int16_t(chain->Count - 1);
    edge.SetState(TEdge::kComplete);
}

TGraph::TGraph(const Input::TChainData& chains, TFill* outerFill, TKind kind,
               std::unique_ptr<TEdgeList> edges)
    : CellPool(sizeof(TCell), kCellsPerBlock), Regions(8) {
    InitFrameEdge(LeftFrame, chains.FrameChain(0));
    InitFrameEdge(RightFrame, chains.FrameChain(1));
    Edges = edges ? std::move(edges) : std::make_unique<TEdgeList>();
    Outer = NewCell(&LeftFrame, 0, 1, nullptr, this);
    LeftFrame.Sides[0].Cell = Outer;
    TCell* outer = LinkSides(&LeftFrame, 0, &RightFrame, 1, *this, 1, LeftFrame.Sides[1].Cell);
    outer->Fill = outerFill;
    Regions.insert(Outer);
    if (kind == TKind::FirstSweep) {
        SweepPoint = std::make_unique<TSweepPoint>();
        SweepPoint->Point = &chains.FrameChain(1)->Points[1];
        SweepPoint->OnGrid = 1;
        SweepPoint->Side = 1;
    }
}

TGraph::~TGraph() {
    SweepPoint.reset();
    for (TCell* region : Regions) {
        while (TCell* hole = region->FirstHole) {
            DetachCell(hole);
            CellPool.Delete(hole);
        }
        if (!(region->CellFlags & TCell::kOutsidePool))
            CellPool.Delete(region);
    }
    Regions.clear();
    Edges.reset();
}

void TGraph::CloseFrame() {
    if (!RightFrame.Sides[1].Next)
        LinkSides(&RightFrame, 1, &LeftFrame, 0, *this, 1, nullptr);
}

// --- cells
// ----------------------------------------------------------------------------------------

TGraph::TCell* TGraph::NewCell(TEdge* e, int a, int kind, TCell* n, TGraph* owner) {
    void* memory = CellPool.New();
    // Callers store the cell on edge sides at once; a refused block must not come back as null.
    if (!memory)
        throw std::bad_alloc();
    TCell* c = new (memory) TCell();
    c->Edge = e;
    c->Side = uint8_t(a);
    c->CellFlags = owner ? TCell::kOuter : 0;
    bool closed = e && e->Sides[a].Prev != nullptr;
    TCell* region = n ? n->Region() : nullptr;
    if (kind != 1 && !region && !owner)
        region = Outer;
    if (kind != 1 && region) {
        c->Kind = closed ? 4 : 2;
        c->Owner = region;
        PrependHoles(region, c, c);
        return c;
    }
    c->Kind = closed ? 3 : 1;
    TGraph* graph = owner ? owner : (region ? region->OwnerGraph() : nullptr);
    if (!graph)
        graph = this;
    c->Owner = graph;
    graph->Regions.insert(c);
    return c;
}

void TGraph::FreeCell(TCell* c) {
    c->~TCell();
    CellPool.Delete(c);
}

TGraph::TCell* TGraph::AdoptCell(TCell& outside) {
    void* memory = CellPool.New();
    if (!memory)
        throw std::bad_alloc();
    TCell* c = new (memory) TCell(outside);
    c->CellFlags = uint8_t(c->CellFlags & ~TCell::kOutsidePool);
    c->RegionSlot = TGraphRegionSet::kNoSlot;
    if (TGraph* owner = outside.IsRegion() ? outside.OwnerGraph() : nullptr)
        owner->Regions.replace(&outside, c);
    return c;
}

void TGraph::DetachCell(TCell* c) {
    if (c->IsHole()) {
        TCell* region = c->OwnerRegion();
        if (c->PrevHole)
            c->PrevHole->NextHole = c->NextHole;
        else if (region && region->FirstHole == c)
            region->FirstHole = c->NextHole;
        if (c->NextHole)
            c->NextHole->PrevHole = c->PrevHole;
        else if (region && region->LastHole == c)
            region->LastHole = c->PrevHole;
        c->NextHole = nullptr;
        c->PrevHole = nullptr;
        c->Owner = nullptr;
    } else if (c->OwnerGraph()) {
        c->OwnerGraph()->Regions.erase(c);
    }
}

void TGraph::MoveHoles(TCell* r, TCell* s) {
    if (r == s || !s->FirstHole)
        return;
    for (TCell* h = s->FirstHole; h; h = h->NextHole)
        h->Owner = r;
    PrependHoles(r, s->FirstHole, s->LastHole);
    s->FirstHole = nullptr;
    s->LastHole = nullptr;
}

void TGraph::PrependHoles(TCell* r, TCell* first, TCell* last) {
    if (!first)
        return;
    last->NextHole = r->FirstHole;
    if (r->FirstHole)
        r->FirstHole->PrevHole = last;
    else
        r->LastHole = last;
    r->FirstHole = first;
}

void TGraph::AssignRing(TEdge* e, int a, TCell* c, TEdge** lastEdge, int* lastSide) {
    TEdge* x = e;
    int s = a;
    for (;;) {
        x->Sides[s].Cell = c;
        TEdge* nx = x->Sides[s].Next;
        int ns = x->Sides[s].NextSide();
        if (!nx || (nx == e && ns == a))
            break;
        x = nx;
        s = ns;
    }
    if (lastEdge)
        *lastEdge = x;
    if (lastSide)
        *lastSide = s;
}

TGraph::TCell* TGraph::LinkSides(TEdge* e, int a, TEdge* f, int b, TGraph& graph, int kind,
                                 TCell* n) {
    return LinkSidesInline(e, a, f, b, graph, kind, n);
}

TGraph::TCell* TGraph::NewRingCell(TEdge* e, int a, TEdge* f, int b, TGraph& graph, int kind,
                                   TCell* n) {
    // A plain link only joins rings that already have a cell; a new ring says what it is.
    assert(kind != 0);
    TCell* c = graph.NewCell(e, a, kind, n, nullptr);
    e->Sides[a].Cell = c;
    f->Sides[b].Cell = c;
    return c;
}

TGraph::TCell* TGraph::JoinRingCells(TEdge* e, int a, TEdge* f, int b, TGraph& graph, int kind) {
    TCell* r = e->Sides[a].Cell;
    TCell* s = f->Sides[b].Cell;
    // The joined ring takes one cell; relabelling the shorter of the two stretches keeps a long
    // boundary that meets many small ones from being walked again at every meeting, in the first
    // graph and the result graph alike (a thin stroke's boundary takes in one short ring at
    // every grid pixel of the second sweep).
    // Where s's holes go to r, they count with s's stretch, and when s's record stays they keep
    // their owner: they are set aside and come back in front of r's, as MoveHoles puts them.
    const bool sHolesToR = s->IsRegion() && (kind == 1 || r->IsRegion());
    const bool moveR = FirstStretchShorter(e, a, f, b, r, sHolesToR ? s : nullptr);
    TCell* keptFirst = nullptr;
    TCell* keptLast = nullptr;
    if (moveR && sHolesToR) {
        // r may be one of those holes; it leaves the list before the list is set aside.
        if (r->IsHole() && r->OwnerRegion() == s)
            DetachCell(r);
        keptFirst = s->FirstHole;
        keptLast = s->LastHole;
        s->FirstHole = nullptr;
        s->LastHole = nullptr;
    }
    if (!moveR)
        AssignRing(f, b, r);
    if (kind == 1) {
        if (r->IsHole() && s->IsRegion()) {
            DetachCell(r);
            DetachCell(s);
            r->Kind = 1;
            r->Owner = s->Owner;
            r->Fill = s->Fill;
            r->FirstHole = nullptr;
            r->LastHole = nullptr;
            MoveHoles(r, s);
            if (r->OwnerGraph())
                r->OwnerGraph()->Regions.insert(r);
        } else if (r->IsRegion() && s->IsRegion()) {
            r->Kind = 3;
            MoveHoles(r, s);
            DetachCell(s);
        } else {
            DetachCell(s);
        }
    } else {
        MergeHoleCells(r, s);
    }
    HandOver(graph, s, r);
    if (moveR) {
        TakeOverCell(s, r, e, a, graph);
        PrependHoles(s, keptFirst, keptLast);
        graph.FreeCell(r);
        return s;
    }
    graph.FreeCell(s);
    return r;
}

bool TGraph::FirstStretchShorter(TEdge* e, int a, TEdge* f, int b, const TCell* r, const TCell* s) {
    // r's stretch ends at (e, a) and, for a region, its holes change owner as well; s's stretch
    // starts at (f, b), followed by s's holes where s is given. Both walks advance together, so
    // the cost is that of the shorter one.
    TEdge* x = e;
    int xs = a;
    const TCell* hole = r->IsRegion() ? r->FirstHole : nullptr;
    bool onStretch = true;
    // A piece kept uncut through a pixel it has left through the right side has the new piece
    // of that pixel before it on its side-0 ring: one side more.
    bool rRunOn = false;
    TEdge* y = f;
    int ys = b;
    bool sOnStretch = true;
    const TCell* sHole = s ? s->FirstHole : nullptr;
    // A piece kept uncut through a pixel has the piece that the pixel would have started after
    // it on its side-1 ring: one side more.
    bool sRunOn = false;
    for (;;) {
        if (onStretch) {
            TEdge* p = x->Sides[xs].Prev;
            const int ps = x->Sides[xs].PrevSide();
            if (!p && xs == 0 && !rRunOn && x->RunsOnRight())
                rRunOn = true;
            else if (!p || (p == e && ps == a))
                onStretch = false;
            else {
                x = p;
                xs = ps;
            }
        } else if (hole) {
            hole = hole->NextHole;
        } else {
            return true;
        }
        if (sOnStretch) {
            TEdge* n = y->Sides[ys].Next;
            const int ns = y->Sides[ys].NextSide();
            if (!n && ys == 1 && !sRunOn && y->RunsOn()) {
                sRunOn = true;
            } else if (!n || (n == f && ns == b)) {
                sOnStretch = false;
                if (!sHole)
                    return false;
            } else {
                y = n;
                ys = ns;
            }
        } else if (sHole) {
            sHole = sHole->NextHole;
            if (!sHole)
                return false;
        }
    }
}

void TGraph::TakeOverCell(TCell* s, TCell* r, TEdge* e, int a, TGraph& graph) {
    // s becomes r in every respect: its fields, its place in a hole list or the region set, its
    // holes and the sides of its stretch, which runs back from (e, a).
    TakeOverRecord(s, r, graph);
    TEdge* x = e;
    int xs = a;
    for (;;) {
        if (x->Sides[xs].Cell == r)
            x->Sides[xs].Cell = s;
        TEdge* p = x->Sides[xs].Prev;
        const int ps = x->Sides[xs].PrevSide();
        if (!p || (p == e && ps == a))
            break;
        x = p;
        xs = ps;
    }
    r->FirstHole = r->LastHole = r->NextHole = r->PrevHole = nullptr;
    r->Owner = nullptr;
}

void TGraph::TakeOverRecord(TCell* s, TCell* r, TGraph& graph) {
    // The slot is the region set's to keep: s joins it below, in its own right.
    const uint32_t slot = s->RegionSlot;
    *s = *r;
    s->RegionSlot = slot;
    if (s->IsHole()) {
        if (s->PrevHole)
            s->PrevHole->NextHole = s;
        else if (s->OwnerRegion() && s->OwnerRegion()->FirstHole == r)
            s->OwnerRegion()->FirstHole = s;
        if (s->NextHole)
            s->NextHole->PrevHole = s;
        else if (s->OwnerRegion() && s->OwnerRegion()->LastHole == r)
            s->OwnerRegion()->LastHole = s;
    } else {
        for (TCell* h = s->FirstHole; h; h = h->NextHole)
            h->Owner = s;
        if (TGraph* owner = s->OwnerGraph()) {
            if (owner->Regions.erase(r) != 0)
                owner->Regions.insert(s);
        }
    }
    if (graph.Outer == r)
        graph.Outer = s;
}

void TGraph::MergeHoleCells(TCell* r, TCell* s) {
    if (r->IsHole() && s->IsHole()) {
        r->Kind = 4;
        DetachCell(s);
    } else if (r->IsHole()) {
        MoveHoles(r->OwnerRegion(), s);
        DetachCell(s);
    } else if (s->IsRegion()) {
        MoveHoles(r, s);
        DetachCell(s);
    } else {
        TCell* region = s->OwnerRegion();
        MoveHoles(region, r);
        DetachCell(r);
        DetachCell(s);
        r->Kind = 2;
        r->Owner = region;
        r->Fill = nullptr;
        r->PrevHole = nullptr;
        PrependHoles(region, r, r);
    }
}

// --- removal
// --------------------------------------------------------------------------------------

namespace {

// The rings through (a, as) and (b, bs) walked side by side: 1 when a's closes first without
// meeting b, 2 when b's does without meeting a; 0 when they are one ring or either is open. The
// cost is that of the shorter ring.
int ShorterOfTwoRings(TEdge* a, int as, TEdge* b, int bs) {
    TEdge* x = a;
    int xs = as;
    TEdge* y = b;
    int ys = bs;
    for (;;) {
        const TEdgeSide& u = x->Sides[xs];
        TEdge* nx = u.Next;
        const int nxs = u.NextSide();
        if (!nx || (nx == b && nxs == bs))
            return 0;
        if (nx == a && nxs == as)
            return 1;
        x = nx;
        xs = nxs;
        const TEdgeSide& v = y->Sides[ys];
        TEdge* ny = v.Next;
        const int nys = v.NextSide();
        if (!ny || (ny == a && nys == as))
            return 0;
        if (ny == b && nys == bs)
            return 2;
        y = ny;
        ys = nys;
    }
}

// Whether a vertex of the ring through (l, ls) lies inside the closed ring through (s, ss): +1
// inside, -1 outside, 0 when none of the first few vertices tried lies clearly off the ring.
int VertexOfRingInside(TEdge* s, int ss, TEdge* l, int ls) {
    TGraphCell ring;
    ring.Kind = 3;
    ring.Edge = s;
    ring.Side = uint8_t(ss);
    TEdge* x = l;
    int xs = ls;
    for (int tries = 0; tries < 8; ++tries) {
        TPointRef q;
        if (!x->IsEmpty() && x->FirstPointRef(q)) {
            const int32_t inside = ring.Contains(q);
            if (inside != 0)
                return inside;
        }
        const TEdgeSide& u = x->Sides[xs];
        TEdge* n = u.Next;
        const int ns = u.NextSide();
        if (!n || (n == l && ns == ls))
            return 0;
        x = n;
        xs = ns;
    }
    return 0;
}

} // namespace

bool TGraph::SplitClosedRegionRing(TGraph& graph, TCell* c, TEdge* a, int as, TEdge* b, int bs) {
    // Only the shorter ring is walked, with one vertex of the other tested against it: the ring
    // that encloses the other bounds the region from outside, the other becomes a hole. The longer
    // ring is walked again only where it becomes the hole (its sides carry c already).
    const int shorter = ShorterOfTwoRings(a, as, b, bs);
    if (shorter == 0)
        return false;
    TEdge* s = shorter == 1 ? a : b;
    const int ss = shorter == 1 ? as : bs;
    TEdge* l = shorter == 1 ? b : a;
    const int ls = shorter == 1 ? bs : as;
    const int inside = VertexOfRingInside(s, ss, l, ls);
    if (inside == 0)
        return false;
    const bool shorterOuter = inside > 0;
    const bool aOuter = (shorter == 1) == shorterOuter;
#ifndef NDEBUG
    {
        TEdge* outer;
        int outerSide;
        TEdge* inner;
        int innerSide;
        ChooseOuterRing(a, as, b, bs, outer, outerSide, inner, innerSide);
        assert((outer == a && outerSide == as) == aOuter);
    }
#endif
    TEdge* keepEdge = aOuter ? a : b;
    const int keepSide = aOuter ? as : bs;
    TEdge* newEdge = aOuter ? b : a;
    const int newSide = aOuter ? bs : as;
    c->Edge = keepEdge;
    c->Side = uint8_t(keepSide);
    if (shorterOuter)
        AssignWholeRing(keepEdge, keepSide, c);
#ifndef NDEBUG
    else {
        TEdge* x = keepEdge;
        int xs = keepSide;
        do {
            assert(x->Sides[xs].Cell == c);
            const TEdgeSide& u = x->Sides[xs];
            x = u.Next;
            xs = u.NextSide();
        } while (x && (x != keepEdge || xs != keepSide));
    }
#endif
    TCell* hole = graph.NewCell(newEdge, newSide, -1, c, nullptr);
    AssignWholeRing(newEdge, newSide, hole);
    return true;
}

namespace {

// The side that follows (e, s)'s predecessor once e is spliced out.
void MoveOffEdge(TGraphCell* c, TEdge* e) {
    if (c->Edge != e)
        return;
    int s = c->Side;
    const TEdgeSide& other = e->Sides[1 - s];
    const TEdgeSide& own = e->Sides[s];
    if (other.Next && other.Next != e) {
        c->Edge = other.Next;
        c->Side = uint8_t(other.NextSide());
    } else if (own.Prev && own.Prev != e) {
        c->Edge = own.Prev;
        c->Side = uint8_t(own.PrevSide());
    } else if (own.Next && own.Next != e) {
        c->Edge = own.Next;
        c->Side = uint8_t(own.NextSide());
    }
}

} // namespace

bool TGraph::RemoveEdge(TEdge* e, TGraph& graph, TRemovedLinks* links, bool anyRecordStays,
                        bool shorterRegionGivesWay) {
    if (links)
        *links = TRemovedLinks();
    TEdgeSide& s0 = e->Sides[0];
    TEdgeSide& s1 = e->Sides[1];
    if (!s0.Cell && !s1.Cell)
        return true;
    if (!s0.Next && !s1.Prev)
        LinkSides(e, 0, e, 1, graph, -1, nullptr);
    if (!s1.Next && !s0.Prev)
        LinkSides(e, 1, e, 0, graph, -1, nullptr);

    bool wrap0 = s0.Next == e && s0.NextSide() == 1;
    bool wrap1 = s1.Next == e && s1.NextSide() == 0;
    if (links) {
        auto note = [&](int slot, TEdge* x, int side) {
            if (x && x != e) {
                links->Edge[slot] = x;
                links->Side[slot] = side;
            }
        };
        note(0, s0.Next, s0.NextSide());
        note(1, s0.Prev, s0.PrevSide());
        note(2, s1.Next, s1.NextSide());
        note(3, s1.Prev, s1.PrevSide());
    }
    bool free0 = !s0.Next && !s1.Prev;
    bool free1 = !s1.Next && !s0.Prev;
    auto clear = [&]() {
        s0 = TEdgeSide();
        s1 = TEdgeSide();
    };

    if ((wrap0 || free0) && (wrap1 || free1)) {
        TCell* c = s0.Cell ? s0.Cell : s1.Cell;
        if (c) {
            // A vanishing region's holes must not keep pointing at it.
            if (c->IsRegion() && c != graph.Outer && graph.Outer)
                MoveHoles(graph.Outer, c);
            DetachCell(c);
            if (c != graph.Outer)
                graph.FreeCell(c);
        }
        clear();
        return true;
    }

    if (wrap0 || wrap1) {
        // e hangs from one end into a cell; its other end wraps around.
        int w = wrap0 ? 0 : 1;
        TEdgeSide& sw = e->Sides[w];
        TEdgeSide& so = e->Sides[1 - w];
        TCell* c = sw.Cell;
        TEdge* after = so.Next;
        int afterSide = so.NextSide();
        TEdge* before = sw.Prev;
        int beforeSide = sw.PrevSide();
        if (after) {
            if (c && c->Edge == e) {
                c->Edge = after;
                c->Side = uint8_t(afterSide);
            }
            after->Sides[afterSide].SetPrev(before, beforeSide);
            if (!before)
                after->Sides[afterSide].Prev = nullptr;
        }
        if (before) {
            if (!after && c && c->Edge == e) {
                c->Edge = before;
                c->Side = uint8_t(beforeSide);
            }
            before->Sides[beforeSide].SetNext(after, afterSide);
            if (!after)
                before->Sides[beforeSide].Next = nullptr;
        }
        if (c && !after && !before) {
            DetachCell(c);
            graph.FreeCell(c);
        }
        clear();
        return true;
    }

    // Splice e out of both rings.
    TEdge* p0 = s0.Prev;
    int p0s = s0.PrevSide();
    TEdge* n1 = s1.Next;
    int n1s = s1.NextSide();
    TEdge* p1 = s1.Prev;
    int p1s = s1.PrevSide();
    TEdge* n0 = s0.Next;
    int n0s = s0.NextSide();
    TCell* c0 = s0.Cell;
    TCell* c1 = s1.Cell;

    // Cells referring to e move off it before the links change.
    if (c0)
        MoveOffEdge(c0, e);
    if (c1 && c1 != c0)
        MoveOffEdge(c1, e);
    if (c0 && c0 == c1 && c0->Edge == e) {
        // Both of e's sides are the cell's; take any neighbour.
        MoveOffEdge(c0, e);
    }

    if (p0)
        p0->Sides[p0s].SetNext(n1, n1s);
    if (n1)
        n1->Sides[n1s].SetPrev(p0, p0s);
    if (p0 && !n1)
        p0->Sides[p0s].Next = nullptr;
    if (n1 && !p0)
        n1->Sides[n1s].Prev = nullptr;
    if (p1)
        p1->Sides[p1s].SetNext(n0, n0s);
    if (n0)
        n0->Sides[n0s].SetPrev(p1, p1s);
    if (p1 && !n0)
        p1->Sides[p1s].Next = nullptr;
    if (n0 && !p1)
        n0->Sides[n0s].Prev = nullptr;
    clear();

    TSpliceEnds ends{n0, n0s, p0, p0s, n1, n1s, p1, p1s};
    SettleSplicedCells(e, graph, c0, c1, ends, anyRecordStays, shorterRegionGivesWay);
    clear();
    return true;
}

bool TGraph::SplitClosedHoleRing(TGraph& graph, TCell* c, TEdge* a, int as, TEdge* b, int bs) {
    const int shorter = ShorterOfTwoRings(a, as, b, bs);
    if (shorter == 0)
        return false;
#ifndef NDEBUG
    // Both rings were c's one ring: every side carries c already.
    for (TEdge* start : {a, b}) {
        const int startSide = start == a ? as : bs;
        TEdge* x = start;
        int xs = startSide;
        do {
            assert(x->Sides[xs].Cell == c);
            const TEdgeSide& u = x->Sides[xs];
            x = u.Next;
            xs = u.NextSide();
        } while (x && (x != start || xs != startSide));
    }
#endif
    const uint8_t aKind = a->Sides[as].Prev != nullptr ? 4 : 2;
    if (shorter == 1) {
        // (b, bs)'s ring keeps c; the shorter one takes the new hole contour.
        c->Edge = b;
        c->Side = uint8_t(bs);
        TCell* hole = graph.NewCell(a, as, -1, c, nullptr);
        AssignWholeRing(a, as, hole);
        return true;
    }
    // (a, as)'s ring is the longer: it keeps c's record, which moves to the front of the hole
    // list with the new hole contour's meaning, and the new record takes c's place, meaning and
    // the shorter ring.
    TCell* fresh = graph.NewCell(b, bs, -1, c, nullptr);
    TCell* region = fresh->OwnerRegion();
    assert(region && region->FirstHole == fresh && c->OwnerRegion() == region);
    region->FirstHole = fresh->NextHole;
    if (region->FirstHole)
        region->FirstHole->PrevHole = nullptr;
    else
        region->LastHole = nullptr;
    fresh->PrevHole = c->PrevHole;
    fresh->NextHole = c->NextHole;
    if (fresh->PrevHole)
        fresh->PrevHole->NextHole = fresh;
    else
        region->FirstHole = fresh;
    if (fresh->NextHole)
        fresh->NextHole->PrevHole = fresh;
    else
        region->LastHole = fresh;
    c->PrevHole = nullptr;
    c->NextHole = region->FirstHole;
    region->FirstHole->PrevHole = c;
    region->FirstHole = c;
    fresh->Kind = c->Kind;
    std::swap(fresh->CellFlags, c->CellFlags);
    std::swap(fresh->Fill, c->Fill);
    c->Kind = aKind;
    c->Edge = a;
    c->Side = uint8_t(as);
    AssignWholeRing(b, bs, fresh);
    return true;
}

bool TGraph::sShortHoleSplits = true;

void TGraph::SetShortHoleSplits(bool shortSplits) {
    sShortHoleSplits = shortSplits;
}

void TGraph::SettleSplicedCells(TEdge* e, TGraph& graph, TCell* c0, TCell* c1,
                                const TSpliceEnds& ends, bool anyRecordStays,
                                bool shorterRegionGivesWay) {
    // The two parts: A through n1 / p0, B through n0 / p1.
    TEdge* aEdge = ends.N1 ? ends.N1 : ends.P0;
    int aSide = ends.N1 ? ends.N1Side : ends.P0Side;
    TEdge* bEdge = ends.N0 ? ends.N0 : ends.P1;
    int bSide = ends.N0 ? ends.N0Side : ends.P1Side;
    if (c0 && c0 == c1) {
        if (!aEdge || !bEdge)
            return;
        if (c0->Kind == 3 && SplitClosedRegionRing(graph, c0, aEdge, aSide, bEdge, bSide))
            return;
        if (c0->Kind == 4 && (anyRecordStays || shorterRegionGivesWay) && sShortHoleSplits &&
            SplitClosedHoleRing(graph, c0, aEdge, aSide, bEdge, bSide))
            return;
        if (OnRing(aEdge, aSide, bEdge, bSide)) {
            AssignWholeRing(aEdge, aSide, c0);
            return;
        }
        TCell* c = c0;
        TEdge* keepEdge;
        int keepSide;
        TEdge* newEdge;
        int newSide;
        if (c->Kind == 3) {
            ChooseOuterRing(aEdge, aSide, bEdge, bSide, keepEdge, keepSide, newEdge, newSide);
        } else if (c->Kind == 4) {
            keepEdge = bEdge;
            keepSide = bSide;
            newEdge = aEdge;
            newSide = aSide;
        } else if (IsCyclic(aEdge, aSide)) {
            keepEdge = bEdge;
            keepSide = bSide;
            newEdge = aEdge;
            newSide = aSide;
        } else {
            keepEdge = aEdge;
            keepSide = aSide;
            newEdge = bEdge;
            newSide = bSide;
        }
        c->Edge = keepEdge;
        c->Side = uint8_t(keepSide);
        AssignWholeRing(keepEdge, keepSide, c);
        TCell* hole = graph.NewCell(newEdge, newSide, -1, c, nullptr);
        AssignWholeRing(newEdge, newSide, hole);
        return;
    }

    if (!c0 || !c1) {
        // One side had no cell: the cell that exists takes the joined ring.
        TCell* c = c0 ? c0 : c1;
        if (c->Edge == e && aEdge) {
            c->Edge = aEdge;
            c->Side = uint8_t(aSide);
        }
        if (aEdge)
            AssignWholeRing(aEdge, aSide, c);
        if (bEdge)
            AssignWholeRing(bEdge, bSide, c);
        return;
    }

    TCell* x = c0;
    TCell* y = c1;
    bool mergeInto = true;
    // A hole contour meeting its own region merges into the region, which stays.
    if (y->IsHole() && y->OwnerRegion() == x)
        std::swap(x, y);
    if (x->IsHole() && x->OwnerRegion() == y) {
    } else if (x->Kind == 3) {
        // Two closed regions, where the caller lets either give way: the one with the shorter
        // stretch (and fewer holes to hand over) does, so that a long ring taking in many small
        // ones one by one (a large region absorbing the slivers along its boundary) is not
        // relabelled at every removal.
        if (y->Kind == 3 && shorterRegionGivesWay && !anyRecordStays &&
            SecondStretchShorter(ends.N0, ends.N0Side, ends.P0, ends.P0Side, c0, c0, ends.N1,
                                 ends.N1Side, ends.P1, ends.P1Side, c1) == (x == c0))
            std::swap(x, y);
    } else if (y->Kind == 3) {
        std::swap(x, y);
    } else {
        if (x->IsHole())
            std::swap(x, y);
        if ((x->Kind == 1 || x->Kind == 2) && !OnRing(x->Edge, x->Side, y->Edge, y->Side)) {
            mergeInto = false;
            TCell* yRegion = y->Region();
            if (y->IsRegion()) {
                TEdge* outerEdge;
                int outerSide;
                TEdge* innerEdge;
                int innerSide;
                ChooseOuterRing(y->Edge, y->Side, x->Edge, x->Side, outerEdge, outerSide, innerEdge,
                                innerSide);
                y->Edge = outerEdge;
                y->Side = uint8_t(outerSide);
                AssignWholeRing(outerEdge, outerSide, y);
                MoveHoles(y, x);
                TCell* hole = graph.NewCell(innerEdge, innerSide, -1, y, nullptr);
                AssignWholeRing(innerEdge, innerSide, hole);
            } else {
                TEdge* formerEdge = y->Edge;
                int formerSide = y->Side;
                y->Edge = x->Edge;
                y->Side = x->Side;
                AssignWholeRing(y->Edge, y->Side, y);
                if (x->IsRegion())
                    MoveHoles(yRegion, x);
                TCell* hole = graph.NewCell(formerEdge, formerSide, -1, yRegion, nullptr);
                AssignWholeRing(formerEdge, formerSide, hole);
            }
            DetachCell(x);
            HandOver(graph, x, yRegion);
            graph.FreeCell(x);
        }
    }
    if (mergeInto) {
        // Only the former sides of one cell change their cell: they run from the side after the
        // splice on that cell's side of e back round to the side before it. y's meaning stays,
        // and so does y's record unless the caller allows either: then, where y's stretch (with
        // the holes whose owner would change) is the shorter, x's record takes y's place, so a
        // long boundary that takes in many small rings one by one is not walked again at every
        // removal. x's holes then keep their owner: they are set aside and come back in front of
        // y's, as MoveHoles puts them.
        const bool xOnSide0 = x == c0;
        TEdge* xNext = xOnSide0 ? ends.N0 : ends.N1;
        const int xNextSide = xOnSide0 ? ends.N0Side : ends.N1Side;
        TEdge* xPrev = xOnSide0 ? ends.P0 : ends.P1;
        const int xPrevSide = xOnSide0 ? ends.P0Side : ends.P1Side;
        TEdge* yNext = xOnSide0 ? ends.N1 : ends.N0;
        const int yNextSide = xOnSide0 ? ends.N1Side : ends.N0Side;
        TEdge* yPrev = xOnSide0 ? ends.P1 : ends.P0;
        const int yPrevSide = xOnSide0 ? ends.P1Side : ends.P0Side;
        const bool xHolesToY = x->IsRegion() && y->IsRegion();
        if (!anyRecordStays ||
            !SecondStretchShorter(xNext, xNextSide, xPrev, xPrevSide, xHolesToY ? x : nullptr, x,
                                  yNext, yNextSide, yPrev, yPrevSide, y)) {
            if (x->IsRegion())
                MoveHoles(y->Region(), x);
            RelabelStretch(xNext, xNextSide, x, y, true);
            RelabelStretch(xPrev, xPrevSide, x, y, false);
            if (x->Edge && x->Edge != e && x->Edge->Sides[x->Side].Cell == x)
                AssignWholeRing(x->Edge, x->Side, y);
            DetachCell(x);
            HandOver(graph, x, y->Region());
            graph.FreeCell(x);
            return;
        }
        TCell* keptFirst = nullptr;
        TCell* keptLast = nullptr;
        if (xHolesToY) {
            keptFirst = x->FirstHole;
            keptLast = x->LastHole;
            x->FirstHole = nullptr;
            x->LastHole = nullptr;
        } else if (x->IsRegion()) {
            MoveHoles(y->Region(), x);
        }
        DetachCell(x);
        HandOver(graph, x, y->Region());
        TakeOverRecord(x, y, graph);
        PrependHoles(x, keptFirst, keptLast);
        RelabelStretch(yNext, yNextSide, y, x, true);
        RelabelStretch(yPrev, yPrevSide, y, x, false);
        if (x->Edge && x->Edge != e && x->Edge->Sides[x->Side].Cell == y)
            AssignWholeRing(x->Edge, x->Side, x);
        y->FirstHole = y->LastHole = y->NextHole = y->PrevHole = nullptr;
        y->Owner = nullptr;
        graph.FreeCell(y);
    }
}

namespace {

// The sides of one cell on a ring that has just been joined: forward from the side after the
// splice, then back from the side before it, while they carry the cell; then, where asked, the
// cell's holes. Each part stops where it comes back to its start.
class GMGraphStretchWalk {
public:
    GMGraphStretchWalk(TEdge* next, int nextSide, TEdge* prev, int prevSide, const TGraphCell* cell,
                       bool withHoles)
        : Prev_(prev), PrevSide_(prevSide), Cell_(cell),
          Hole_(withHoles && cell->IsRegion() ? cell->FirstHole : nullptr), At_(next),
          AtSide_(nextSide), Stop_(next), StopSide_(nextSide) {}

    // False once every part is walked.
    [[gnu::always_inline]] bool Step() {
        if (At_ && At_->Sides[AtSide_].Cell == Cell_) {
            const TEdgeSide& link = At_->Sides[AtSide_];
            if (Forward_)
                Advance(link.Next, link.NextSide());
            else
                Advance(link.Prev, link.PrevSide());
            return true;
        }
        return StepOn();
    }

private:
    void Advance(TEdge* n, int ns) {
        At_ = (n == Stop_ && ns == StopSide_) ? nullptr : n;
        AtSide_ = ns;
    }

    // The step where the current part is done: the next part's first step.
    bool StepOn() {
        if (Forward_) {
            Forward_ = false;
            At_ = Stop_ = Prev_;
            AtSide_ = StopSide_ = PrevSide_;
            if (At_ && At_->Sides[AtSide_].Cell == Cell_) {
                const TEdgeSide& link = At_->Sides[AtSide_];
                Advance(link.Prev, link.PrevSide());
                return true;
            }
        }
        At_ = nullptr;
        if (!Hole_)
            return false;
        Hole_ = Hole_->NextHole;
        return true;
    }

    TEdge* Prev_;
    int PrevSide_;
    const TGraphCell* Cell_;
    const TGraphCell* Hole_;
    TEdge* At_;
    int AtSide_;
    // Where the current part started: it stops on coming back there.
    TEdge* Stop_;
    int StopSide_;
    bool Forward_ = true;
};

} // namespace

bool TGraph::SecondStretchShorter(TEdge* xNext, int xNextSide, TEdge* xPrev, int xPrevSide,
                                  const TCell* xHoles, const TCell* x, TEdge* yNext, int yNextSide,
                                  TEdge* yPrev, int yPrevSide, const TCell* y) {
    // Both walks advance together, so the cost is that of the shorter one; y's holes count as
    // they change owner when x's record takes y's place, x's where they go to y.
    GMGraphStretchWalk xWalk(xNext, xNextSide, xPrev, xPrevSide, x, xHoles != nullptr);
    GMGraphStretchWalk yWalk(yNext, yNextSide, yPrev, yPrevSide, y, true);
    for (;;) {
        if (!xWalk.Step())
            return false;
        if (!yWalk.Step())
            return true;
    }
}

void TGraph::RelabelStretch(TEdge* e, int s, TCell* from, TCell* to, bool forward) {
    TEdge* x = e;
    int side = s;
    while (x && x->Sides[side].Cell == from) {
        x->Sides[side].Cell = to;
        const TEdgeSide& link = x->Sides[side];
        TEdge* n = forward ? link.Next : link.Prev;
        side = forward ? link.NextSide() : link.PrevSide();
        x = n;
    }
}

// --- order and outer ring -----------------------------------------------------------------------

TEdge* TGraph::LowestTurn(TEdge* e, int a) {
    RingStart(e, a);
    TEdge* best = nullptr;
    TEdge* x = e;
    int s = a;
    for (;;) {
        const TEdgeSide& side = x->Sides[s];
        if (s == 0 && side.Next && side.NextSide() == 1 && !x->IsEmpty()) {
            if (!best || TEdge::Compare(x, best) < 0)
                best = x;
        }
        TEdge* nx = side.Next;
        int ns = side.NextSide();
        if (!nx || (nx == e && ns == a))
            break;
        x = nx;
        s = ns;
    }
    return best;
}

void TGraph::ChooseOuterRing(TEdge* a, int as, TEdge* b, int bs, TEdge*& outer, int& outerSide,
                             TEdge*& inner, int& innerSide) {
    TEdge* l = LowestTurn(b, bs);
    bool aOuter = l == nullptr;
    if (!aOuter) {
        TEdge* x = a;
        int s = as;
        for (;;) {
            const TEdgeSide& side = x->Sides[s];
            if (s == 0 && side.Next && side.NextSide() == 1 && !x->IsEmpty() &&
                TEdge::Compare(x, l) < 0) {
                aOuter = true;
                break;
            }
            TEdge* nx = side.Next;
            int ns = side.NextSide();
            if (!nx || (nx == a && ns == as))
                break;
            x = nx;
            s = ns;
        }
    }
    if (aOuter) {
        outer = a;
        outerSide = as;
        inner = b;
        innerSide = bs;
    } else {
        outer = b;
        outerSide = bs;
        inner = a;
        innerSide = as;
    }
}

} // namespace GeoMapper
