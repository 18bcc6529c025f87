#pragma once

// Ring walks shared by the graph's cell bookkeeping, bridge and merge edits.

#include "graphics/planarmap/GMGraph.h"

namespace GeoMapper::Rings {

// The first side of the ring through (e, a): e itself on a cycle, the start of a path otherwise.
inline void RingStart(TEdge*& e, int& a) {
    TEdge* x = e;
    int s = a;
    for (;;) {
        TEdge* p = x->Sides[s].Prev;
        int ps = x->Sides[s].PrevSide();
        if (!p)
            break;
        if (p == e && ps == a)
            return;
        x = p;
        s = ps;
    }
    e = x;
    a = s;
}

// AssignRing over the whole ring, also the part of a path that lies before (e, a).
inline void AssignWholeRing(TEdge* e, int a, TGraphCell* c) {
    RingStart(e, a);
    TGraph::AssignRing(e, a, c);
}

inline bool OnRing(TEdge* e, int a, TEdge* f, int b) {
    RingStart(e, a);
    TEdge* x = e;
    int s = a;
    for (;;) {
        if (x == f && s == b)
            return true;
        TEdge* nx = x->Sides[s].Next;
        int ns = x->Sides[s].NextSide();
        if (!nx || (nx == e && ns == a))
            return false;
        x = nx;
        s = ns;
    }
}

inline bool IsCyclic(TEdge* e, int a) {
    TEdge* x = e;
    int s = a;
    for (;;) {
        TEdge* nx = x->Sides[s].Next;
        int ns = x->Sides[s].NextSide();
        if (!nx)
            return false;
        if (nx == e && ns == a)
            return true;
        x = nx;
        s = ns;
    }
}

inline void Link(TEdge* e, int a, TEdge* f, int b) {
    if (e)
        e->Sides[a].SetNext(f, b);
    if (f)
        f->Sides[b].SetPrev(e, a);
}

// Where a cell loses its last ring, the graph's outer region moves to the cell that took it over.
inline void HandOver(TGraph& graph, TGraphCell* gone, TGraphCell* keep) {
    if (graph.Outer == gone) {
        graph.Outer = keep;
        keep->CellFlags |= TGraphCell::kOuter;
    }
}

} // namespace GeoMapper::Rings

namespace GeoMapper {

[[gnu::always_inline]] inline TGraph::TCell*
TGraph::LinkSidesInline(TEdge* e, int a, TEdge* f, int b, TGraph& graph, int kind, TCell* n) {
    Rings::Link(e, a, f, b);
    TCell* r = e->Sides[a].Cell;
    TCell* s = f->Sides[b].Cell;
    if (!r && !s)
        return NewRingCell(e, a, f, b, graph, kind, n);
    if (!r) {
        e->Sides[a].Cell = s;
        s->Edge = e;
        s->Side = uint8_t(a);
        return s;
    }
    if (!s) {
        f->Sides[b].Cell = r;
        return r;
    }
    if (r == s) {
        // A closing ring keeps the cell's class: a region in the region set never becomes a hole
        // contour here, nor a listed hole contour a region.
        r->Kind = r->IsRegion() ? 3 : 4;
        return r;
    }
    return JoinRingCells(e, a, f, b, graph, kind);
}

} // namespace GeoMapper
