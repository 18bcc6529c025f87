#include "graphics/planarmap/GMActive2List.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMHotPixel.h"
#include "graphics/planarmap/GMInputChainData.h"

#include <cassert>

namespace GeoMapper {

namespace {

bool SamePoint(const TGridPoint* a, const TGridPoint& b) {
    return a && a->x == b.x && a->y == b.y;
}

// The chain index of the last grid point an edge's pieces can reach: the run's last point, or
// the supporting point after it when the edge ends at an exact crossing.
int32_t LastGridIndex(const TEdge& e) {
    return e.First + e.RunLength() - 1 + (e.HasSeparateEnd() ? 1 : 0);
}

// Takes one link at e's start out of its ring: the reverse side's next link (s = 0) or the link
// into the forward side (s = 1), keeping the cells consistent.
void UnlinkStart(TEdge* e, int s, TGraph& graph) {
    if (s == 0) {
        TEdgeSide& side = e->Sides[0];
        TGraphCell* cell = side.Cell;
        TEdge* f = side.Next;
        side.Cell = nullptr;
        if (f) {
            const int fs = side.NextSide();
            side.Next = nullptr;
            f->Sides[fs].Prev = nullptr;
            if (cell) {
                cell->Edge = f;
                cell->Side = uint8_t(fs);
            }
        } else if (cell) {
            TGraph::DetachCell(cell);
            graph.FreeCell(cell);
        }
        return;
    }
    TEdgeSide& side = e->Sides[1];
    TGraphCell* cell = side.Cell;
    TEdge* p = side.Prev;
    if (p) {
        const int ps = side.PrevSide();
        p->Sides[ps].Next = nullptr;
        side.Prev = nullptr;
        if (p == e && ps == 1) {
            side.Cell = nullptr;
            if (cell) {
                cell->Edge = e;
                cell->Side = 1;
            }
        } else {
            side.Cell = nullptr;
        }
    } else {
        side.Cell = nullptr;
        if (cell) {
            TGraph::DetachCell(cell);
            graph.FreeCell(cell);
        }
    }
}

} // namespace

TEdge* TActive2List::StartPiece(TSegment2* key, const THotPixel& pixel) {
    TEdge* e = key->Edge;
    const int32_t g = key->Index;
    const TGridPoint& p = pixel.Point;
    TGraphEdgeList& edges = *Graph_->Edges;
    TEdge* piece;
    if (!e->Chain || e->NoRun()) {
        // An edge without grid points of its own: the piece is known by its vertices only.
        piece = edges.NewEdge(nullptr, nullptr, 1, TEdge::kOrdinary);
        piece->SetNoRun(true);
        piece->SetStartVertex(&p, nullptr);
    } else {
        int32_t a = g;
        bool vertex = false;
        // A piece through the pixel's own grid point starts at that chain point, without an
        // extra vertex.
        if (!SamePoint(e->RunPoint(g), p)) {
            a = g + 1;
            vertex = !SamePoint(e->RunPoint(g + 1), p);
        }
        const int32_t first = e->First + a - 1;
        piece = edges.NewEdge(nullptr, e->Chain, first, TEdge::kOrdinary);
        if (vertex)
            piece->SetStartVertex(&p, e->Chain->Points + first);
        piece->Last = int16_t(LastGridIndex(*e));
    }
    piece->Windings.Assign(e->Windings, 1);
    piece->Sides[0].SideValue = e->Sides[0].SideValue;
    piece->Sides[1].SideValue = e->Sides[1].SideValue;
    key->Piece = piece;
    return piece;
}

TEdge* TActive2List::CutAtPixel(TSegment2* key, const THotPixel& pixel, bool& reversed) {
    TEdge* q = key->Piece;
    key->Piece = nullptr;
    reversed = false;
    TEdge* e = key->Edge;
    const int32_t g = key->Index;
    const TGridPoint& p = pixel.Point;

    // The point of the piece that stands for the edge's point g.
    const bool chained = q->Chain && !q->NoRun() && e->Chain && !e->NoRun();
    const int32_t c = e->First + g - 1;
    TGridPoint r;
    bool rIsFirst;
    if (!chained || c < q->First) {
        r = q->StartVertex;
        rIsFirst = true;
    } else if (c > q->Last) {
        r = q->EndVertex;
        rIsFirst = false;
    } else {
        r = q->Chain->Points[c];
        rIsFirst = !q->HasStartVertex && c == q->First;
    }

    if (r.y < p.y || (r.y == p.y && r.x <= p.x)) {
        const TGridPoint* next = chained ? e->RunPoint(g + 1) : nullptr;
        if (SamePoint(next, p))
            q->SetEndVertex(nullptr, next);
        else
            q->SetEndVertex(&p, chained ? e->Chain->Points + c : nullptr);
        return q;
    }

    // The edge reaches the pixel moving left along its row from a point right of it: the stretch
    // from the pixel back to that point is drawn against the edge's direction.
    TGraph& graph = *Graph_;
    TEdge* n = graph.Edges->NewEdge(nullptr, nullptr, 1, TEdge::kOrdinary);
    n->SetNoRun(true);
    n->SetStartVertex(&p, nullptr);
    n->SetEndVertex(&r, nullptr);
    n->Windings.Assign(q->Windings, -1);
    n->Sides[0].SideValue = q->Sides[1].SideValue;
    n->Sides[1].SideValue = q->Sides[0].SideValue;
    reversed = true;

    if (rIsFirst) {
        if (q->Sides[0].Next == q) {
            // Q turns round at its start alone: N takes over the turn inside the same cell.
            TGraphCell* neighbour = q->Sides[0].Cell;
            q->Sides[0].Next = nullptr;
            q->Sides[1].Prev = nullptr;
            q->Sides[0].Cell = nullptr;
            q->Sides[1].Cell = nullptr;
            if (neighbour && neighbour->Edge == q) {
                neighbour->Edge = n;
                neighbour->Side = 1;
                n->Sides[1].Cell = neighbour;
                n->Sides[0].Cell = neighbour;
                n->Sides[1].SetNext(n, 0);
                n->Sides[0].SetPrev(n, 1);
            } else {
                TGraph::LinkSides(n, 1, n, 0, graph, -1, neighbour);
            }
        } else {
            TEdge* before = q->Sides[1].Prev;
            const int beforeSide = q->Sides[1].PrevSide();
            TEdge* after = q->Sides[0].Next;
            const int afterSide = q->Sides[0].NextSide();
            UnlinkStart(q, 0, graph);
            UnlinkStart(q, 1, graph);
            if (before)
                TGraph::LinkSides(before, beforeSide, n, 0, graph, 0, nullptr);
            if (after)
                TGraph::LinkSides(n, 1, after, afterSide, graph, 0, nullptr);
        }
        graph.Edges->DestroyEdge(q);
        return n;
    }
    q->SetEndVertex(nullptr, q->Chain->Points + c);
    TGraph::LinkSides(q, 1, n, 0, graph, 0, nullptr);
    TGraph::LinkSides(n, 1, q, 0, graph, 0, nullptr);
    return n;
}

} // namespace GeoMapper
