#include "graphics/planarmap/GMActive2List.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMGraphRings.h"
#include "graphics/planarmap/GMHotPixel.h"
#include "graphics/planarmap/GMInputChainData.h"

#include <algorithm>
#include <cassert>

namespace GeoMapper {

namespace {

bool sLinksInline = true;

// TGraph::LinkSides, its steps taken inline where the pieces of a pixel's fan are linked
// (TActive2List::SetLinksInline).
[[gnu::always_inline]] inline TGraphCell* LinkFanSides(TEdge* e, int a, TEdge* f, int b,
                                                       TGraph& graph, int kind, TGraphCell* n) {
    if (sLinksInline)
        return TGraph::LinkSidesInline(e, a, f, b, graph, kind, n);
    return TGraph::LinkSides(e, a, f, b, graph, kind, n);
}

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
        piece = edges.NewEdge(nullptr, nullptr, 1, e->EdgeClass());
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
        piece = edges.NewEdge(nullptr, e->Chain, first, e->EdgeClass());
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
    TEdge* n = graph.Edges->NewEdge(nullptr, nullptr, 1, q->EdgeClass());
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

namespace GeoMapper {

namespace {

// Only closed result pieces merge: the pixel's placeholder and the frame edges belong to no edge
// list and have no points to share, and an open piece is still some key's current piece, which a
// merge could split or free under it; it merges when its own key is cut. A merged piece with one
// fill on both sides stays until the sweep ends: removing it now would unhook the placeholder's
// open ring at the pixel.
void MergeIfPieces(TGraph& graph, TEdge*& a, int& as, TEdge*& b, int& bs,
                   TGraph::TMergeResults& results) {
    if (a->Holder && b->Holder && a->IsComplete() && b->IsComplete())
        graph.MergeCoincidentEdges(2, a, as, b, bs, &results, true);
}

// Takes `from`'s place at its start vertex in both rings: `to` continues `from` and keeps its own
// far end.
void MoveStartLinks(TEdge* from, TEdge* to) {
    TEdgeSide& r0 = from->Sides[0];
    TEdgeSide& r1 = from->Sides[1];
    TEdge* next = r0.Next;
    const int nextSide = r0.NextSide();
    TEdge* prev = r1.Prev;
    const int prevSide = r1.PrevSide();
    r0.Next = nullptr;
    r1.Prev = nullptr;
    if (next == from && nextSide == 1) {
        to->Sides[0].SetNext(to, 1);
        to->Sides[1].SetPrev(to, 0);
    } else {
        if (next) {
            to->Sides[0].SetNext(next, nextSide);
            next->Sides[nextSide].SetPrev(to, 0);
        } else {
            to->Sides[0].Next = nullptr;
        }
        if (prev) {
            to->Sides[1].SetPrev(prev, prevSide);
            prev->Sides[prevSide].SetNext(to, 1);
        } else {
            to->Sides[1].Prev = nullptr;
        }
    }
    for (int s = 0; s < 2; ++s) {
        TGraphCell* c = from->Sides[s].Cell;
        if (c && c->Edge == from)
            c->Edge = to;
    }
}

// Where `later` merely continues `earlier` through their shared vertex, it takes over
// earlier's start and earlier goes.
void JoinContinuation(TGraph& graph, TEdge* earlier, TEdge* later) {
    if (!TActive2List::CanAppend(earlier, later))
        return;
    later->TakeOverStart(*earlier);
    MoveStartLinks(earlier, later);
    for (int s = 0; s < 2; ++s)
        later->Sides[s].SideValue =
            std::max(later->Sides[s].SideValue, earlier->Sides[s].SideValue);
    earlier->Sides[0] = TEdgeSide();
    earlier->Sides[1] = TEdgeSide();
    graph.Edges->DestroyEdge(earlier);
}

} // namespace

bool TActive2List::CanAppend(const TEdge* a, const TEdge* b) {
    if (!a || !b || a == b)
        return false;
    if (b->Sides[0].Next != a || b->Sides[0].NextSide() != 0)
        return false;
    if (b->Sides[1].Prev != a || b->Sides[1].PrevSide() != 1)
        return false;
    if (!a->IsComplete() || b->IsEmpty())
        return false;
    if (!a->Chain || a->Chain != b->Chain || a->NoRun() || b->NoRun())
        return false;
    // Pieces carry their input edge's class bits; two of different classes stay separate edges.
    if (a->EdgeClass() != b->EdgeClass())
        return false;
    if (a->RunLength() == 0 || b->RunLength() == 0 || a->HasSeparateEnd() || b->HasSeparateStart())
        return false;
    return b->First == a->Last;
}

void TActive2List::MergeAround(TEdge*& r, int& side, const TEdge* kept) {
    // The merge reports which edge now stands where R stood, and with which far side; R's side
    // at the vertex is the other one.
    TGraph& graph = *Graph_;
    // The edge the caller still holds at the pixel is left alone here: when it runs along R it is
    // merged at the pixel's vertex once both are hooked in, and merging it here would free it
    // under the caller.
    if (TEdge* next = r->Sides[side].Next; next && next != kept) {
        TEdge* a = r;
        int as = side;
        TEdge* b = next;
        int bs = r->Sides[side].NextSide();
        TGraph::TMergeResults results;
        MergeIfPieces(graph, a, as, b, bs, results);
        if (results.Edge[0]) {
            r = results.Edge[0];
            side = 1 - results.Side[0];
        }
    }
    if (TEdge* prev = r->Sides[1 - side].Prev; prev && prev != kept) {
        TEdge* a = prev;
        int as = r->Sides[1 - side].PrevSide();
        TEdge* b = r;
        int bs = 1 - side;
        TGraph::TMergeResults results;
        MergeIfPieces(graph, a, as, b, bs, results);
        if (results.Edge[3]) {
            r = results.Edge[3];
            side = results.Side[3];
        }
    }
}

void TActive2List::EnterFromLeft(TSegment2* key, THotPixel& pixel, int32_t level) {
    TGraph& graph = *Graph_;
    TEdge* ph = &pixel.Placeholder;
    bool rev = false;
    TEdge* r = CutAtPixel(key, pixel, rev);
    int rs = rev ? 1 : 0;
    TEdge* x = ph->Sides[1].Prev;
    int xs = ph->Sides[1].PrevSide();
    if (x)
        UnlinkStart(ph, 1, graph);
    if (level >= 3 && r->LastIndex() - r->FirstIndex() == 1)
        MergeAround(r, rs, x);
    if (x) {
        if (level >= 3) {
            TEdge* a = x;
            int as = xs;
            TEdge* b = r;
            int bs = rs;
            TGraph::TMergeResults results;
            MergeIfPieces(graph, a, as, b, bs, results);
            // At the pixel's vertex stands the merged stretch, also where X or R was consumed
            // only in part: what is left of that edge ends at the far end of the stretch.
            if (results.Edge[1]) {
                x = results.Edge[1];
                xs = 1 - results.Side[1];
            }
            if (results.Edge[2]) {
                r = results.Edge[2];
                rs = 1 - results.Side[2];
            }
        }
        // Where the whole of X and R merged into one edge, the wedge between them is gone and
        // that edge already follows X's ring at the pixel.
        if (x != r)
            TGraph::LinkSides(x, xs, r, rs, graph, 1, nullptr);
    } else {
        TGraph::LinkSides(ph, 0, r, rs, graph, 0, nullptr);
    }
    TGraph::LinkSides(r, 1 - rs, ph, 1, graph, 0, nullptr);
}

void TActive2List::EnterFromRight(TSegment2* key, THotPixel& pixel, int32_t level) {
    TGraph& graph = *Graph_;
    TEdge* ph = &pixel.Placeholder;
    bool rev = false;
    TEdge* r = CutAtPixel(key, pixel, rev);
    int rs = rev ? 1 : 0;
    TEdge* y = ph->Sides[0].Next;
    const int ys = ph->Sides[0].NextSide();
    if (y)
        UnlinkStart(ph, 0, graph);
    if (level >= 3 && r->LastIndex() - r->FirstIndex() == 1)
        MergeAround(r, rs, y);
    if (y) {
        LinkFanSides(r, 1 - rs, y, ys, graph, 1, nullptr);
        if (level >= 3) {
            TEdge* a = r;
            int as = 1 - rs;
            TEdge* b = y;
            int bs = ys;
            TGraph::TMergeResults results;
            MergeIfPieces(graph, a, as, b, bs, results);
            // As from the left: the merged stretch, not what is left of a partly consumed R.
            if (results.Edge[1]) {
                r = results.Edge[1];
                rs = results.Side[1];
            }
        }
    } else {
        LinkFanSides(r, 1 - rs, ph, 1, graph, 0, nullptr);
    }
    LinkFanSides(ph, 0, r, rs, graph, 0, nullptr);
}

void TActive2List::EnterAllBetween(THotPixel& pixel, int32_t level) {
    if (!pixel.LeftSide.Node || !pixel.RightSide.Node)
        return;
    for (TNode* n = pixel.LeftSide.Node->Next; n != pixel.RightSide.Node && n != GetNil();) {
        TNode* next = n->Next;
        EnterFromRight(n->Key_, pixel, level);
        n = next;
    }
}

TGraphCell* TActive2List::EnclosingCell(TNode* from) const {
    for (TNode* n = from; n && n != GetNil();) {
        TSegment2* k = n->Key_;
        if (!k->IsSide()) {
            // A key passing a pixel whose sides stay out of the list stands for them. Where the
            // sides would stand right of the key or around it, the walk from the right meets the
            // right side first, which answers with the placeholder's cell or else goes on left of
            // the left side: left of the key when it is inside, at the key when the sides stand
            // right of it. Where they would stand left of it, the key answers first.
            const THotPixel* quiet = k->QuietPixel;
            if (quiet && k->QuietSides != TSegment2::kSidesLeft) {
                if (TGraphCell* c = quiet->Placeholder.Sides[0].Cell)
                    return c;
                if (k->QuietSides == TSegment2::kSidesAround) {
                    n = n->Prev;
                    continue;
                }
            }
            if (k->Piece && k->Piece->Sides[0].Cell)
                return k->Piece->Sides[0].Cell;
            if (quiet && k->QuietSides == TSegment2::kSidesLeft)
                if (TGraphCell* c = quiet->Placeholder.Sides[0].Cell)
                    return c;
            n = n->Prev;
            continue;
        }
        if (!k->IsLeftSide && k->Pixel) {
            if (TGraphCell* c = k->Pixel->Placeholder.Sides[0].Cell)
                return c;
            if (k->Pixel->LeftSide.Node) {
                n = k->Pixel->LeftSide.Node->Prev;
                continue;
            }
        }
        n = n->Prev;
    }
    return nullptr;
}

void TActive2List::AttachStartLeft(TSegment2* key, THotPixel& pixel) {
    TGraph& graph = *Graph_;
    TEdge* ph = &pixel.Placeholder;
    TEdge* n = key->Piece;
    if (TEdge* x = ph->Sides[1].Prev) {
        const int xs = ph->Sides[1].PrevSide();
        UnlinkStart(ph, 1, graph);
        LinkFanSides(x, xs, n, 1, graph, 0, nullptr);
    } else {
        TGraphCell* c = EnclosingCell(key->Node);
        LinkFanSides(ph, 0, n, 1, graph, -1, c);
    }
    TGraphCell* cell = LinkFanSides(n, 0, ph, 1, graph, 1, n->Sides[1].Cell);
    TGraphCell* source = key->Edge ? key->Edge->Sides[0].Cell : nullptr;
    if (cell && source && cell->Region())
        cell->Region()->Fill = source->RegionFill();
}

void TActive2List::AttachStartRight(TSegment2* key, THotPixel& pixel) {
    TGraph& graph = *Graph_;
    TEdge* ph = &pixel.Placeholder;
    TEdge* n = key->Piece;
    if (TEdge* y = ph->Sides[0].Next) {
        const int ys = ph->Sides[0].NextSide();
        UnlinkStart(ph, 0, graph);
        LinkFanSides(n, 0, y, ys, graph, 0, nullptr);
    } else {
        TGraphCell* c = EnclosingCell(pixel.LeftSide.Node);
        LinkFanSides(n, 0, ph, 1, graph, -1, c);
    }
    TGraphCell* cell = LinkFanSides(ph, 0, n, 1, graph, 1, ph->Sides[1].Cell);
    TGraphCell* source = key->Edge ? key->Edge->Sides[1].Cell : nullptr;
    if (cell && source && cell->Region())
        cell->Region()->Fill = source->RegionFill();
}

void TActive2List::ClosePixel(THotPixel& pixel) {
    if (pixel.LeftSide.Node && pixel.RightSide.Node) {
        for (TNode* n = pixel.LeftSide.Node->Next; n != pixel.RightSide.Node && n != GetNil();
             n = n->Next) {
            StartPiece(n->Key_, pixel);
            AttachStartLeft(n->Key_, pixel);
        }
    }
    FinishPixel(pixel);
}

void TActive2List::FinishPixel(THotPixel& pixel) {
    TGraph& graph = *Graph_;
    TEdge* ph = &pixel.Placeholder;
    TEdge* x = ph->Sides[1].Prev;
    if (!x)
        return;
    const int xs = ph->Sides[1].PrevSide();
    TEdge* y = ph->Sides[0].Next;
    const int ys = ph->Sides[0].NextSide();
    UnlinkStart(ph, 0, graph);
    UnlinkStart(ph, 1, graph);
    if (x == ph)
        return;
    if (y)
        LinkFanSides(x, xs, y, ys, graph, -1, nullptr);
    if (!y || xs != ys)
        return;
    JoinContinuation(graph, xs == 1 ? x : y, xs == 1 ? y : x);
}

namespace {

// Off: the general path the deferred leftward cells are checked against.
bool sLeftwardCellsDeferred = true;
// Off: a right exit's region cell comes from the graph's pool.
bool sRightCellsDeferred = true;

// Whether EnterFromRight would cut the key's piece plainly at the fresh pixel: at the run point
// after the key's segment, the piece coming from below or from the left on the row (CutAtPixel's
// first branch), both sides with a cell, the piece's end and the placeholder not linked yet.
// `alongRow` tells whether the piece comes along the pixel's row.
[[gnu::always_inline]] inline bool CutsPlainly(const TSegment2* key, const THotPixel& pixel,
                                               bool& alongRow, bool checked) {
    const TEdge* q = key->Piece;
    const TEdge* e = key->Edge;
    const TEdge* ph = &pixel.Placeholder;
    if (!q || !e || q->Chain != e->Chain || q->NoRun() || q->EdgeClass() != e->EdgeClass() ||
        q->HasEndVertex || q->Sides[0].Prev || q->Sides[1].Next || !q->Sides[0].Cell ||
        !q->Sides[1].Cell)
        return false;
    // What a caller that has checked them knows (TActive2List::PassAloneFromBelow).
    if (!checked && (!e->Chain || e->NoRun() || ph->Sides[0].Next || ph->Sides[1].Prev ||
                     ph->Sides[0].Cell || ph->Sides[1].Cell))
        return false;
    const int32_t g = key->Index;
    const TGridPoint& p = pixel.Point;
    const int32_t c = e->First + g - 1;
    // The run point g + 1 (RunPoint's rule, with the chain and its bounds checked above).
    if (c < 0 || c + 1 > q->Last)
        return false;
    if (!checked && (c + 1 >= e->Chain->Count || g < 0 || g + 1 > e->RunLength() ||
                     !SamePoint(e->Chain->Points + c + 1, p)))
        return false;
    const TGridPoint r = c < q->First ? q->StartVertex : q->Chain->Points[c];
    alongRow = r.y == p.y && r.x <= p.x;
    return r.y < p.y || alongRow;
}

// The placeholder's side 0 goes on into the piece's side 0, as EnterFromRight links them.
void LinkPlaceholderRight(TEdge* q, THotPixel& pixel) {
    TEdge* ph = &pixel.Placeholder;
    ph->Sides[0].SetNext(q, 0);
    q->Sides[0].SetPrev(ph, 0);
    TGraphCell* right = q->Sides[0].Cell;
    ph->Sides[0].Cell = right;
    right->Edge = ph;
    right->Side = 0;
}

// A kept piece that runs on as the new piece would: its end open again as that piece's, with the
// link bits that piece's own links left, and that piece's side values.
void OpenAsContinuation(TEdge* q, const TEdge* e) {
    q->Sides[1].SetNext(nullptr, 0);
    q->Sides[0].SetPrev(nullptr, 0);
    if (!q->Sides[0].Next)
        q->Sides[0].SetNext(nullptr, 0);
    if (!q->Sides[1].Prev)
        q->Sides[1].SetPrev(nullptr, 1);
    for (int s = 0; s < 2; ++s)
        q->Sides[s].SideValue = std::max(q->Sides[s].SideValue, e->Sides[s].SideValue);
}

// The piece takes the place at the head of the edge list that a new edge would.
void MoveToHead(TGraphEdgeList& edges, TEdge* q) {
    if (edges.FirstEdge == q)
        return;
    if (q->PrevInList)
        q->PrevInList->NextInList = q->NextInList;
    if (q->NextInList)
        q->NextInList->PrevInList = q->PrevInList;
    q->PrevInList = nullptr;
    q->NextInList = edges.FirstEdge;
    if (edges.FirstEdge)
        edges.FirstEdge->PrevInList = q;
    edges.FirstEdge = q;
}

// The cell NewCell makes for an open region on the edge's side 0, kept in the pixel instead of
// the pool: in the region set of the graph that owns the region of left (the graph itself when
// there is none), so that every change of the set while the pixel is open goes as with a pool
// cell, and with the fill of source.
TGraphCell& KeepCellInPixel(TGraph& graph, THotPixel& pixel, TEdge* edge, TGraphCell* left,
                            TGraphCell* source) {
    TGraphCell* leftRegion = left ? left->Region() : nullptr;
    TGraph* owner = leftRegion ? leftRegion->OwnerGraph() : nullptr;
    if (!owner)
        owner = &graph;
    TGraphCell& c = pixel.LeftwardCell;
    c = TGraphCell();
    c.Kind = 1;
    c.Edge = edge;
    c.Side = 0;
    c.CellFlags = TGraphCell::kOutsidePool;
    c.Owner = owner;
    owner->Regions.insert(&c);
    if (source)
        c.Fill = source->RegionFill();
    return c;
}

} // namespace

bool TActive2List::PassAloneFromBelow(TSegment2* key, THotPixel& pixel, bool& alongRow,
                                      bool checked) {
    // EnterFromRight would cut the piece Q at the pixel's grid point (the run point after the
    // key's segment: CutAtPixel's plain branch, Q not reversed), try to merge a one-segment Q
    // with its neighbours at its start, and link Q's end to the fresh placeholder on both rings.
    // The merge finds nothing: a neighbour runs along Q only where its next point is the pixel's
    // grid point, that is where another segment meets the pixel, which its caller has ruled out.
    // The cut itself only matters at the close, where CloseAloneThroughTop lets Q run on as the
    // piece N that StartPiece would start there and that would take over Q's start at once
    // (CanAppend holds: same chain and class, Q ending and N starting at the chain point). While
    // the pixel is open, Q is no key's current piece to anything that reads one: the key passes
    // the pixel (EnclosingCell answers for it from the placeholder), and merges take complete
    // pieces only, of which Q would meet none (the same argument as above).
    if (!CutsPlainly(key, pixel, alongRow, checked))
        return false;
    TEdge* q = key->Piece;
    TEdge* ph = &pixel.Placeholder;
    q->Sides[1].SetNext(ph, 1);
    ph->Sides[1].SetPrev(q, 1);
    ph->Sides[1].Cell = q->Sides[1].Cell;
    LinkPlaceholderRight(q, pixel);
    pixel.KeepsPiece = true;
    return true;
}

bool TActive2List::PassAloneLeftward(TSegment2* key, THotPixel& pixel, bool& alongRow,
                                     bool checked) {
    // In the general steps the key's piece P is cut at the pixel (as in PassAloneFromBelow), the
    // new piece N starts there, at the head of the edge list, and follows P on the side-1 ring,
    // and N's side 0 with the placeholder's side 1 is a ring of its own, the new region cell c
    // (in the region set, with the fill of the region on the edge's side 0). N leaves the pixel
    // leftward at once and, keeping right of every pixel opened earlier in the row while the
    // pixel is open (the caller's condition), is not cut before the pixel closes; no other key
    // meets the pixel, so nothing links into c's ring, no walk reaches it, and no new hole
    // contour finds c (EnclosingCell answers with the placeholder's side-0 cell). So P runs on
    // uncut as N will: at N's place in the edge list, with c made as NewCell makes it, standing
    // on no ring, and the placeholder's side 0 linked as EnterFromRight links it. The one trace
    // of N while the pixel is open, one side more after P on the side-1 ring, is counted by the
    // walk that compares stretch lengths (RunsOn). CloseAloneLeftward does FinishPixel's part.
    if (!CutsPlainly(key, pixel, alongRow, checked))
        return false;
    TGraph& graph = *Graph_;
    TEdge* q = key->Piece;
    LinkPlaceholderRight(q, pixel);
    MoveToHead(*graph.Edges, q);
    if (sLeftwardCellsDeferred) {
        // The cell as NewCell makes it, kept in the pixel: in its graph's region set at the end.
        pixel.Placeholder.Sides[1].Cell =
            &KeepCellInPixel(graph, pixel, q, q->Sides[1].Cell, key->Edge->Sides[0].Cell);
        pixel.LeftwardCellDeferred = true;
    } else {
        MakeLeftwardCell(key, pixel);
    }
    q->SetRunsOn(true);
    pixel.KeepsPiece = true;
    return true;
}

void TActive2List::MakeLeftwardCell(TSegment2* key, THotPixel& pixel) {
    TGraph& graph = *Graph_;
    if (pixel.LeftwardCellDeferred) {
        pixel.LeftwardCellDeferred = false;
        pixel.Placeholder.Sides[1].Cell = graph.AdoptCell(pixel.LeftwardCell);
        return;
    }
    TEdge* q = key->Piece;
    TGraphCell* c = graph.NewCell(nullptr, 0, 1, q->Sides[1].Cell, nullptr);
    c->Edge = q;
    c->Side = 0;
    pixel.Placeholder.Sides[1].Cell = c;
    TGraphCell* source = key->Edge->Sides[0].Cell;
    if (source && c->Region())
        c->Region()->Fill = source->RegionFill();
}

void TActive2List::SetLinksInline(bool on) {
    sLinksInline = on;
}

void TActive2List::SetLeftwardCellsDeferred(bool on) {
    sLeftwardCellsDeferred = on;
}

bool TActive2List::LeftwardCellsDeferred() {
    return sLeftwardCellsDeferred;
}

namespace {

// What LinkSides(placeholder, 1, piece, 0) leaves behind in CloseAloneLeftward, where the
// placeholder's side 1 holds the new piece's region cell c (kind 1, no holes, nothing linked
// before it, kept in the pixel) and the piece's side 0 holds R, set down on R with c's record;
// c leaves every set. c's stretch is the placeholder's side alone and ends at once: R's record
// takes c's over, unless R's stretch (the piece's side 0 on) ends at once as well and R brings
// no holes, where c's record stays, relabels that stretch and R goes; then R stands in for c.
// - R a region: where R's record takes over, its holes are set aside, it leaves its region set,
//   takes c's record, c leaves c's graph's set and R joins it at its end, and its holes come
//   back. Where c's record stays, R leaves its set and takes c's slot in c's.
// - R a hole contour: c leaves its set, and R (or c in its stead) comes to the head of R's
//   region's hole list with a hole's record, without fill; R's slot stays where its record
//   takes over, c's (none, once out of the set) where c's stays.
// The outer mark goes with the record (HandOver, and back where R's record takes over).
bool CloseLeftwardInEffect(TGraph& graph, TEdge* q, TGraphCell* c) {
    TGraphCell* r = q->Sides[0].Cell;
    TGraph* owner = c->OwnerGraph();
    if (!r || r == c || !owner)
        return false;
    const TEdge* next = q->Sides[0].Next;
    const bool stretchOfOne = !next || (next == q && q->Sides[0].NextSide() == 0);
    const uint8_t flags = graph.Outer == r ? TGraphCell::kOuter : 0;
    if (r->IsRegion()) {
        // R keeps its holes: the region sets' changes below leave hole lists alone.
        const bool recordStays = stretchOfOne && !r->FirstHole;
        if (TGraph* from = r->OwnerGraph())
            from->Regions.erase(r);
        if (recordStays) {
            owner->Regions.replace(c, r);
        } else {
            owner->Regions.erase(c);
            owner->Regions.insert(r);
        }
        r->Kind = c->Kind;
        r->Edge = q;
        r->Side = 0;
        r->CellFlags = flags;
        r->Owner = owner;
        r->NextHole = nullptr;
        r->PrevHole = nullptr;
        r->Fill = c->Fill;
        return true;
    }
    TGraphCell* region = r->IsHole() ? r->OwnerRegion() : nullptr;
    if (!region)
        return false;
    owner->Regions.erase(c);
    const uint32_t slot = stretchOfOne ? TGraphRegionSet::kNoSlot : r->RegionSlot;
    TGraph::DetachCell(r);
    r->Kind = 2;
    r->Edge = q;
    r->Side = 0;
    r->CellFlags = flags;
    r->RegionSlot = slot;
    r->Owner = region;
    r->FirstHole = nullptr;
    r->LastHole = nullptr;
    r->Fill = nullptr;
    r->PrevHole = nullptr;
    TGraph::PrependHoles(region, r, r);
    return true;
}

} // namespace

void TActive2List::CloseAloneLeftward(TSegment2* key, THotPixel& pixel) {
    // FinishPixel takes the placeholder out and joins N's side 0 (cell c, nothing linked before
    // it) to P's side 0 (cell R), c first, and N takes over P. The placeholder's side 1, holding
    // c with no link before it, stands in for N's side 0 in that LinkSides: the same stretches
    // are compared, the same records stay, holes move and region slots change; then P, which is
    // N already, opens its end again.
    // Where c is the pixel's own, LinkSides' outcome is set down directly (CloseLeftwardInEffect);
    // where that has no direct form, c moves into the graph's pool and the general steps run.
    TGraph& graph = *Graph_;
    TEdge* ph = &pixel.Placeholder;
    TEdge* q = key->Piece;
    const bool deferred = pixel.LeftwardCellDeferred;
    if (deferred && CloseLeftwardInEffect(graph, q, &pixel.LeftwardCell)) {
        pixel.LeftwardCellDeferred = false;
        pixel.KeepsPiece = false;
        q->SetRunsOn(false);
        ph->Sides[0].Next = nullptr;
        ph->Sides[0].Cell = nullptr;
        q->Sides[0].Prev = nullptr;
        ph->Sides[1] = TEdgeSide();
        OpenAsContinuation(q, key->Edge);
        return;
    }
    if (deferred)
        MakeLeftwardCell(key, pixel);
    pixel.KeepsPiece = false;
    q->SetRunsOn(false);
    TGraphCell* right = ph->Sides[0].Cell;
    ph->Sides[0].Next = nullptr;
    ph->Sides[0].Cell = nullptr;
    q->Sides[0].Prev = nullptr;
    if (right) {
        right->Edge = q;
        right->Side = 0;
    }
    TGraph::LinkSides(ph, 1, q, 0, graph, -1, nullptr);
    ph->Sides[1] = TEdgeSide();
    OpenAsContinuation(q, key->Edge);
}

bool TActive2List::ExitAloneRight(TSegment2* key, THotPixel& pixel) {
    // StartPiece and AttachStartRight would start N, take the placeholder out of the side-0 ring
    // and put N's side 0 before P's there (cell R, whose representative becomes N's side 0), and
    // make the region cell c of the placeholder's side 0 and N's side 1 (NewCell on the
    // placeholder, in the region set, with the fill of the region on the edge's side 1). N keeps
    // left of the pixel's right neighbour and is not cut before the pixel closes (closings of a
    // row come before the next row's openings), so c's ring takes no link and no walk; c gets no
    // holes (EnclosingCell answers with the piece's side-0 cell). P runs on as N: it takes N's
    // place in the edge list and R's representative, c is made as NewCell makes it, and the one
    // trace of N, one side more before P on the side-0 ring, is counted by the walk that compares
    // stretch lengths (RunsOnRight). CloseAloneRight does FinishPixel's part.
    if (!pixel.KeepsPiece)
        return false;
    TGraph& graph = *Graph_;
    TEdge* ph = &pixel.Placeholder;
    TEdge* q = key->Piece;
    TGraphCell* right = ph->Sides[0].Cell;
    TGraphCell* left = ph->Sides[1].Cell;
    const bool plain = q && ph->Sides[0].Next == q && ph->Sides[0].NextSide() == 0 &&
                       q->Sides[0].Prev == ph && ph->Sides[1].Prev == q &&
                       ph->Sides[1].PrevSide() == 1 && right && left && !ph->Sides[0].Prev &&
                       q->Sides[0].Cell == right && q->Sides[1].Cell == left;
    if (!plain) {
        CutKeptPiece(key, pixel);
        return false;
    }
    ph->Sides[0].Next = nullptr;
    ph->Sides[0].Cell = nullptr;
    q->Sides[0].Prev = nullptr;
    right->Edge = q;
    right->Side = 0;
    MoveToHead(*graph.Edges, q);
    TGraphCell* source = key->Edge->Sides[1].Cell;
    if (sRightCellsDeferred) {
        // The cell as NewCell(ph, 0, 1, left) makes it (the placeholder's side 0 has no link
        // before it: an open region), kept in the pixel, in its graph's region set at the end.
        ph->Sides[0].Cell = &KeepCellInPixel(graph, pixel, ph, left, source);
        pixel.RightCellDeferred = true;
    } else {
        TGraphCell* c = graph.NewCell(ph, 0, 1, left, nullptr);
        ph->Sides[0].Cell = c;
        if (source && c->Region())
            c->Region()->Fill = source->RegionFill();
    }
    q->SetRunsOnRight(true);
    return true;
}

void TActive2List::SetRightCellsDeferred(bool on) {
    sRightCellsDeferred = on;
}

void TActive2List::CloseAloneRight(TSegment2* key, THotPixel& pixel) {
    // FinishPixel joins P's side 1 (cell L) to N's side 1 (cell c, nothing linked after it), L
    // first: c's stretch ends at once and it has no holes, so L's record stays on N's side 1
    // (P's here already), c leaves its list or the region set (MergeHoleCells) and goes; then
    // N takes over P, which is N already and opens its end again.
    TGraph& graph = *Graph_;
    TEdge* ph = &pixel.Placeholder;
    TEdge* q = key->Piece;
    pixel.KeepsPiece = false;
    q->SetRunsOnRight(false);
    TGraphCell* c = ph->Sides[0].Cell;
    TGraphCell* left = ph->Sides[1].Cell;
    if (pixel.RightCellDeferred) {
        // The pixel's own c, still an open region of its graph's set without holes and not the
        // outer one: of MergeHoleCells and HandOver only c's leaving the set does anything.
        assert(c == &pixel.LeftwardCell && left && c->IsRegion() && !c->FirstHole &&
               graph.Outer != c && c->OwnerGraph());
        pixel.RightCellDeferred = false;
        c->OwnerGraph()->Regions.erase(c);
    } else if (c && left && c != left) {
        TGraph::MergeHoleCells(left, c);
        Rings::HandOver(graph, c, left);
        graph.FreeCell(c);
    }
    ph->Sides[0] = TEdgeSide();
    ph->Sides[1] = TEdgeSide();
    OpenAsContinuation(q, key->Edge);
}

void TActive2List::CutKeptPiece(TSegment2* key, THotPixel& pixel) {
    if (!pixel.KeepsPiece)
        return;
    pixel.KeepsPiece = false;
    TEdge* q = key->Piece;
    key->Piece = nullptr;
    // The key has passed the pixel's grid point: it is the run point of the key's index.
    q->SetEndVertex(nullptr, key->Edge->RunPoint(key->Index));
}

bool TActive2List::CloseAloneThroughTop(TSegment2* key, THotPixel& pixel) {
    // The key entered the pixel from below and is alone in it; it leaves through the top. The
    // general steps, StartPiece, AttachStartLeft and FinishPixel, hook the new piece N in after
    // the cut piece P, make a region cell c for N's side 0 (a ring of N and the placeholder) and
    // at once join that ring to the ring of P's side 0 (cell R), c first: R ends up with c's
    // meaning. Here N takes its links directly and R is given that meaning, branch by branch of
    // LinkSides(N, 0, P, 0) with c fresh (no holes, a stretch of N's side 0 alone):
    // - FirstStretchShorter: c's stretch ends at once, so R's record stays unless R's own stretch,
    //   from P's side 0 on, is that side alone and R brings no holes along;
    // - a region R (its holes set aside and put back in front): R's record is c's, at the end of
    //   the region set (erase and insert: c, added last, leaves no trace), or, where c's record
    //   stays, c in R's slot; the outer mark follows (HandOver);
    // - a hole R: c becomes a hole of R's region at the head of its list, with no fill, and is
    //   taken over by R or stays, in that place either way.
    // Everything else is as FinishPixel leaves it: the placeholder out of both rings, and N
    // taking over P where it merely continues it. A piece kept uncut (PassAloneFromBelow) is
    // that N already: it only takes N's place, open end and list position. Where the fan is not
    // that of a key entering from below (ring or cell otherwise), the general steps run and false
    // comes back.
    TGraph& graph = *Graph_;
    TEdge* ph = &pixel.Placeholder;
    TEdge* p = ph->Sides[1].Prev;
    TGraphCell* r = ph->Sides[0].Cell;
    TGraphCell* l = ph->Sides[1].Cell;
    const bool kept = pixel.KeepsPiece;
    const bool plain = p && p != ph && (!kept || p == key->Piece) && ph->Sides[1].PrevSide() == 1 &&
                       ph->Sides[0].Next == p && ph->Sides[0].NextSide() == 0 && r && l &&
                       p->Sides[0].Cell == r && p->Sides[1].Cell == l &&
                       (r->IsRegion() || (r->IsHole() && r->OwnerRegion()));
    if (!plain) {
        CutKeptPiece(key, pixel);
        StartPiece(key, pixel);
        AttachStartLeft(key, pixel);
        FinishPixel(pixel);
        return false;
    }
    TEdge* n = p;
    if (kept) {
        // P runs on: its end opens again as N's, N's side values, and N's place at the head of
        // the edge list.
        pixel.KeepsPiece = false;
        OpenAsContinuation(p, key->Edge);
        MoveToHead(*graph.Edges, p);
    } else {
        n = StartPiece(key, pixel);
        p->Sides[1].SetNext(n, 1);
        n->Sides[1].SetPrev(p, 1);
        n->Sides[1].Cell = l;
        n->Sides[0].SetNext(p, 0);
        p->Sides[0].SetPrev(n, 0);
        n->Sides[0].Cell = r;
    }
    ph->Sides[0].Next = nullptr;
    ph->Sides[0].Cell = nullptr;
    ph->Sides[1].Prev = nullptr;
    ph->Sides[1].Cell = nullptr;

    // c as NewCell and AttachStartLeft make it.
    TGraphCell* source = key->Edge ? key->Edge->Sides[0].Cell : nullptr;
    TGraphCell* lRegion = l->Region();
    TGraph* owner = lRegion ? lRegion->OwnerGraph() : nullptr;
    if (!owner)
        owner = &graph;
    TGraphCell c;
    c.Kind = 1;
    c.Edge = n;
    c.Side = 0;
    c.Owner = owner;
    c.Fill = source ? source->RegionFill() : nullptr;

    const TEdge* next = p->Sides[0].Next;
    const bool stretchOfOne = !next || (next == p && p->Sides[0].NextSide() == 0);
    if (r->IsRegion()) {
        const bool recordStays = !stretchOfOne || r->FirstHole;
        TGraph* from = r->OwnerGraph();
        const bool inPlace = !recordStays && from == owner && owner->Regions.count(r);
        if (!inPlace && from)
            from->Regions.erase(r);
        const bool outer = graph.Outer == r;
        TGraphCell* firstHole = r->FirstHole;
        TGraphCell* lastHole = r->LastHole;
        const uint32_t slot = r->RegionSlot;
        *r = c;
        r->RegionSlot = slot;
        r->FirstHole = firstHole;
        r->LastHole = lastHole;
        if (outer)
            r->CellFlags |= TGraphCell::kOuter;
        if (!inPlace)
            owner->Regions.insert(r);
    } else {
        TGraphCell* region = r->OwnerRegion();
        const bool recordStays = !stretchOfOne;
        const uint32_t slot = recordStays ? r->RegionSlot : TGraphRegionSet::kNoSlot;
        TGraph::DetachCell(r);
        *r = c;
        r->RegionSlot = slot;
        r->Kind = 2;
        r->Owner = region;
        r->Fill = nullptr;
        TGraph::PrependHoles(region, r, r);
    }
    if (!kept)
        JoinContinuation(graph, p, n);
    return true;
}

} // namespace GeoMapper
