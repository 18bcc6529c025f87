/*
 * Keeps edges consistent while they are opened, completed, split and joined. A change of an end
 * takes the edge out of the box tree, replaces the vertex and the run bound, sets the state and
 * files the edge again, because the filed box is computed from those ends. SplitAt and JoinInto
 * are opposites: both also rewire the side links, where side 1 is walked from start to end and
 * side 0 back. Exact vertices are counted records taken from the holder's pool, or from the heap
 * for an edge without a holder.
 */
#include "graphics/planarmap/GMEdge.h"

#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace GeoMapper {

namespace {

// Gives the integer to the right of a floored coordinate without overflowing: 7 gives 8, while
// INT32_MAX stays as it is.
int32_t SaturatedAdd1(int32_t v) {
    return v == INT32_MAX ? v : v + 1;
}

} // namespace

// Pool blocks come from malloc and records sit at multiples of their size from a block's start.
static_assert(alignof(TEdgeVertex::TRecord) <= alignof(std::max_align_t) &&
                  sizeof(TEdgeVertex::TRecord) % alignof(TEdgeVertex::TRecord) == 0,
              "exact vertices fit the pool's record alignment");

void TEdgeVertex::AssignHeld(const TExactPoint* p, TRecordPool* pool) {
    // Assigning the vertex its own point must not release the record that holds it.
    if (Record_ && p == &Record_->Point)
        return;
    if (!p) {
        reset();
        return;
    }
    // Only a sole user may overwrite in place; with more users the other edges would see their
    // vertex move. The pool must match too, since Release returns the record to the pool
    // remembered here.
    if (Record_ && Pool_ == pool && Record_->Users == 1) {
        Record_->Point = *p;
        return;
    }
    // The old record goes only after the copy: p may be its point.
    TRecord* fresh;
    if (pool) {
        void* memory = pool->New();
        if (!memory)
            throw std::bad_alloc();
        fresh = new (memory) TRecord{*p};
    } else {
        fresh = new TRecord{*p};
    }
    reset();
    Record_ = fresh;
    Pool_ = pool;
}

// Sharing needs both vertices on one non-null pool; heap records are copied instead. An empty
// source also takes the copying path, which clears this vertex.
void TEdgeVertex::Share(const TEdgeVertex& other, TRecordPool* pool) {
    if (other.Record_ == Record_)
        return;
    if (!other.Record_ || other.Pool_ != pool || !pool) {
        Assign(other.get(), pool);
        return;
    }
    ++other.Record_->Users;
    reset();
    Record_ = other.Record_;
    Pool_ = pool;
}

// Expects a held record, which reset() checks. The last user destroys it: pool memory needs the
// explicit destructor call before it goes back, while a heap record is simply deleted.
void TEdgeVertex::Release() {
    if (--Record_->Users == 0) {
        if (Pool_) {
            Record_->~TRecord();
            Pool_->Delete(Record_);
        } else {
            delete Record_;
        }
    }
    Record_ = nullptr;
    Pool_ = nullptr;
}

TRecordPool* TEdge::VertexPool() const {
    return Holder ? &Holder->VertexPool : nullptr;
}

TEdge::TEdge(TGraphEdgeList* holder, const TExactPoint* start, const Input::TChain* chain,
             int32_t first, int32_t edgeClass)
    : Chain(chain), First(int16_t(first)) {
    // The run's end is provisional until the edge is completed: up to the chain's last point.
    Last = chain ? int16_t(chain->Count - 1) : int16_t(0);
    SetState(kOpen);
    SetEdgeClass(edgeClass);
    // Holder is not set yet, so VertexPool() would answer null here and put the vertex on the
    // heap; the pool is taken from the argument instead.
    ExactStart.Assign(start, holder ? &holder->VertexPool : nullptr);
    if (holder) {
        Holder = holder;
        NextInList = holder->FirstEdge;
        if (NextInList)
            NextInList->PrevInList = this;
        holder->FirstEdge = this;
    }
}

// Unfile comes first because it reaches the box tree through Holder. The edge's own list pointers
// are left as they are; the destructor clears them afterwards.
void TEdge::Leave() {
    Unfile();
    if (Holder) {
        if (PrevInList)
            PrevInList->NextInList = NextInList;
        else if (Holder->FirstEdge == this)
            Holder->FirstEdge = NextInList;
        if (NextInList)
            NextInList->PrevInList = PrevInList;
    }
}

// The chain point just ahead of the run, which Compare uses as a lower bound for an exact start:
// with First 4 it is chain point 3. A run starting at chain point 0 has none.
const TGridPoint* TEdge::PointBeforeRun() const {
    if (!Chain || NoRun() || First < 1 || First - 1 >= Chain->Count)
        return nullptr;
    return Chain->Points + (First - 1);
}

const TExactPoint* TEdge::ExactPointAt(int32_t k) const {
    if (IsEmpty())
        return nullptr;
    if (k <= 0)
        return ExactStart.get();
    // An end vertex counts only once the edge is complete. Run points are grid points, so indices
    // 1 to the run length give null.
    if (k > RunLength())
        return IsComplete() ? ExactEnd.get() : nullptr;
    return nullptr;
}

bool TEdge::FirstPointRef(TPointRef& out) const {
    if (IsEmpty())
        return false;
    return PointRefAt(FirstIndex(), out);
}

bool TEdge::LastPointRef(TPointRef& out) const {
    if (!IsComplete())
        return false;
    return PointRefAt(LastIndex(), out);
}

bool TEdge::SecondPointRef(TPointRef& out) const {
    if (IsEmpty())
        return false;
    return PointRefAt(FirstIndex() + 1, out);
}

// Only x is gathered over all points. The y range comes from the first and last point alone, so it
// relies on the edge running in sweep order.
bool TEdge::BoundingBox(ADT::TIntBoxBounds& box) const {
    if (!IsComplete())
        return false;
    bool any = false;
    auto addX = [&](int32_t x) {
        if (!any) {
            box.x0 = box.x1 = x;
            any = true;
        } else {
            box.x0 = std::min(box.x0, x);
            box.x1 = std::max(box.x1, x);
        }
    };
    int32_t firstY = 0;
    int32_t lastY = 0;
    int32_t n = RunLength();
    for (int32_t k = 1; k <= n; ++k)
        addX(RunPoint(k)->x);
    if (n > 0) {
        firstY = RunPoint(1)->y;
        lastY = RunPoint(n)->y;
    }
    if (ExactStart) {
        // An exact start at x 2.5, y 7.5 widens x to 2..3 and gives y0 = 7. The x range takes the
        // next integer even when the coordinate is whole.
        int32_t fx = ToInt32(TRational::Floor(ExactStart->X, ExactStart->W));
        addX(fx);
        addX(SaturatedAdd1(fx));
        firstY = ToInt32(TRational::Floor(ExactStart->Y, ExactStart->W));
    } else if (HasStartVertex) {
        addX(StartVertex.x);
        firstY = StartVertex.y;
    } else if (n == 0) {
        return false;
    }
    if (ExactEnd) {
        int32_t fx = ToInt32(TRational::Floor(ExactEnd->X, ExactEnd->W));
        addX(fx);
        addX(SaturatedAdd1(fx));
        // The end rounds up where the start rounds down, so that the box encloses the edge: an end
        // at y 9.25 gives y1 = 10.
        lastY = ToInt32(TRational::Ceiling(TRational(ExactEnd->Y, ExactEnd->W)));
    } else if (HasEndVertex) {
        addX(EndVertex.x);
        lastY = EndVertex.y;
    } else if (n == 0) {
        return false;
    }
    box.y0 = firstY;
    box.y1 = lastY;
    return any;
}

// --- joining ---------------------------------------------------------------------------------

bool TEdge::CanJoin(const TEdge* e, int a, const TEdge* n, int b) {
    if (!e || !n || !e->Chain || !n->Chain)
        return false;
    const TExactPoint* ev = a == 1 ? e->ExactEnd.get() : e->ExactStart.get();
    const TExactPoint* nv = b == 1 ? n->ExactStart.get() : n->ExactEnd.get();
    if ((ev != nullptr) != (nv != nullptr))
        return false;
    // A no-run edge has no points of its own: it meets its neighbours with its ends exchanged and
    // its run taken one point wider on the side of an exact vertex.
    int ea = e->NoRun() ? 1 - a : a;
    int nb = n->NoRun() ? 1 - b : b;
    if (ea != nb)
        return false;
    auto runFirst = [](const TEdge* x) {
        return int32_t(x->First) - (x->NoRun() && x->ExactStart ? 1 : 0);
    };
    auto runLast = [](const TEdge* x) {
        return int32_t(x->Last) + (x->NoRun() && x->ExactEnd ? 1 : 0);
    };
    bool atEnd = ea == 1;
    if (!ev) {
        // At a grid point on one chain both runs contain the shared point. Across chains, e must
        // reach the limit of its chain and n must begin at the facing limit of the contour
        // neighbour, which is the next or previous chain depending on the chain's direction.
        if (e->Chain != n->Chain) {
            const Input::TChain* c = e->Chain;
            const Input::TChain* neighbour;
            if (atEnd) {
                if (runLast(e) != c->Count - 1)
                    return false;
                neighbour = c->Forward() ? c->NextInContour : c->PrevInContour;
                return n->Chain == neighbour && runFirst(n) == 0;
            }
            if (runFirst(e) != 0)
                return false;
            neighbour = c->Forward() ? c->PrevInContour : c->NextInContour;
            return n->Chain == neighbour && runLast(n) == n->Chain->Count - 1;
        }
        return atEnd ? runLast(e) == runFirst(n) : runFirst(e) == runLast(n);
    }
    if (e->Chain != n->Chain || CompareSweepOrder(*ev, *nv) != 0)
        return false;
    // An exact vertex lies between two chain points, so the runs are adjacent without overlapping:
    // if e stops at chain point 4, n has to start at 5.
    return atEnd ? runFirst(n) == runLast(e) + 1 : runLast(n) == runFirst(e) - 1;
}

// Here n is the part before e, as SplitAt leaves it, so n keeps its start and receives e's end. An
// edge that follows itself has nothing to join. The caller must have made sure that the two fit.
void TEdge::JoinInto(TEdge* e) {
    TEdge* n = e->Sides[0].Next;
    if (!n || n == e)
        return;
    n->Unfile();
    n->ExactEnd.Assign(e->ExactEnd.get(), n->VertexPool());
    n->HasEndVertex = e->HasEndVertex;
    n->EndVertex = e->EndVertex;
    if (!n->NoRun()) {
        // Without a chain on e there is no run bound to take over, so n gets the empty run 1..0.
        if (e->Chain) {
            n->Last = e->Last;
        } else {
            n->First = 1;
            n->Last = 0;
        }
    }
    n->EndValueIndex = e->EndValueIndex;
    n->EndValue = e->EndValue;
    n->SetState(kComplete);
    n->File();
    for (int s = 0; s < 2; ++s)
        n->Sides[s].SideValue = std::max(n->Sides[s].SideValue, e->Sides[s].SideValue);
    for (int s = 0; s < 2; ++s) {
        // A cell that used e as its entry to the ring must not keep pointing at an edge about to
        // be destroyed.
        TGraphCell* c = e->Sides[s].Cell;
        if (c && c->Edge == e)
            c->Edge = n;
    }
    // The links at e's far end (its last point) move to n.
    TEdgeSide& e1 = e->Sides[1];
    TEdgeSide& e0 = e->Sides[0];
    // Side 1 turning back into e itself marks a free end with no other edge there; n then turns
    // back into itself in the same way. Copying the links would leave n pointing at e.
    if (e1.Next == e) {
        n->Sides[1].SetNext(n, 0);
        n->Sides[0].SetPrev(n, 1);
    } else {
        n->Sides[1].SetNext(e1.Next, e1.NextSide());
        if (e1.Next)
            e1.Next->Sides[e1.NextSide()].SetPrev(n, 1);
        n->Sides[0].SetPrev(e0.Prev, e0.PrevSide());
        if (e0.Prev)
            e0.Prev->Sides[e0.PrevSide()].SetNext(n, 0);
    }
    e->Sides[0] = TEdgeSide();
    e->Sides[1] = TEdgeSide();
}

// The walk begins after e and stops on returning to e on side s, so that passage is not counted.
// On the ring of side 0, an edge passed on side 1 adds its windings and one passed on side 0
// subtracts them. A missing link ends the sum early.
void TEdge::SumRingWindings(const TEdge* e, int s, TPathWindings& out) {
    out = TPathWindings();
    const TEdge* x = e->Sides[s].Next;
    int r = e->Sides[s].NextSide();
    while (x && !(x == e && r == s)) {
        out.AddAll(x->Windings, r != s ? 1 : -1);
        const TEdgeSide& side = x->Sides[r];
        x = side.Next;
        r = side.NextSide();
    }
}

int32_t TEdge::Compare(const TEdge* a, const TEdge* b) {
    const TGridPoint* a1 = a->RunPoint(1);
    const TGridPoint* b1 = b->RunPoint(1);
    // Grid vertices of the result graph do not lie on the chain, so the quick test only trusts
    // run points and exact starts.
    if (a1 && b1 && !a->HasStartVertex && !b->HasStartVertex) {
        if (!a->ExactStart && !b->ExactStart) {
            int32_t c = CompareSweepOrder(TPointRef(*a1), TPointRef(*b1));
            if (c != 0)
                return c;
        } else {
            // An exact start lies between the point before the run and the first run point. If a's
            // first run point comes before b's lower bound, a starts first, and no exact
            // coordinates need comparing. Overlapping ranges fall through to the full test.
            const TGridPoint* a0 = a->ExactStart ? a->PointBeforeRun() : a1;
            const TGridPoint* b0 = b->ExactStart ? b->PointBeforeRun() : b1;
            if (a0 && b0) {
                if (CompareSweepOrder(TPointRef(*a1), TPointRef(*b0)) < 0)
                    return -1;
                if (CompareSweepOrder(TPointRef(*b1), TPointRef(*a0)) < 0)
                    return 1;
            }
        }
    }
    TPointRef fa;
    TPointRef fb;
    if (!a->FirstPointRef(fa) || !b->FirstPointRef(fb))
        return 0;
    int32_t c = CompareSweepOrder(fa, fb);
    if (c != 0)
        return c;
    TPointRef f = fa;
    TPointRef a2;
    TPointRef b2;
    bool haveA = a->SecondPointRef(a2);
    bool haveB = b->SecondPointRef(b2);
    // An edge with just one point so far has no direction of its own. The second point of the edge
    // following the other one on side 0 stands in for it; when that is missing too, the result is
    // 0.
    if (!haveB) {
        const TEdge* x = a->Sides[0].Next;
        if (!x || !x->SecondPointRef(b2))
            return 0;
    }
    if (!haveA) {
        const TEdge* x = b->Sides[0].Next;
        if (!x || !x->SecondPointRef(a2) || !x->FirstPointRef(f))
            return 0;
    }
    return Orientation(f, b2, a2);
}

// --- end maintenance ---------------------------------------------------------------------------

void TEdge::Unfile() {
    if (!BoxEntry)
        return;
    if (Holder && Holder->BoxTree) {
        Holder->BoxTree->Remove(BoxEntry);
        ++Holder->ModCount;
    }
    BoxEntry = nullptr;
}

// Does nothing for an edge that is open, already filed, or without a holder or tree, so the end
// setters can call it unconditionally.
void TEdge::File() {
    if (!IsComplete() || !Holder || !Holder->BoxTree || BoxEntry)
        return;
    ADT::TIntBoxBounds box{};
    if (!BoundingBox(box))
        return;
    BoxEntry = Holder->BoxTree->Insert(box, this, 0);
    ++Holder->ModCount;
}

void TEdge::TakeOverStart(const TEdge& source) {
    Unfile();
    ExactStart.Assign(source.ExactStart.get(), VertexPool());
    HasStartVertex = source.HasStartVertex;
    StartVertex = source.StartVertex;
    // A no-run edge keeps First and Last untouched, since they only mark its place on the chain.
    if (!NoRun()) {
        if (source.Chain) {
            First = source.First;
        } else {
            First = 1;
            Last = 0;
        }
    }
    StartValueIndex = source.StartValueIndex;
    StartValue = source.StartValue;
    // Only an empty edge changes state here; a complete one stays complete and is filed again with
    // its new start. TakeOverEnd, by contrast, always completes the edge.
    if (IsEmpty())
        SetState(kOpen);
    File();
}

void TEdge::TakeOverEnd(const TEdge& source) {
    Unfile();
    ExactEnd.Assign(source.ExactEnd.get(), VertexPool());
    HasEndVertex = source.HasEndVertex;
    EndVertex = source.EndVertex;
    if (!NoRun()) {
        if (source.Chain) {
            Last = source.Last;
        } else {
            First = 1;
            Last = 0;
        }
    }
    EndValueIndex = source.EndValueIndex;
    EndValue = source.EndValue;
    SetState(kComplete);
    File();
}

void TEdge::SetRunStart(const TGridPoint* chainPoint) {
    if (NoRun())
        return;
    if (!Chain) {
        First = 1;
        Last = 0;
    } else if (chainPoint) {
        // The index is a pointer difference, so the point must belong to this edge's own chain:
        // Points + 4 gives First = 4. A null point leaves the run as it was.
        First = int16_t(chainPoint - Chain->Points);
    }
}

void TEdge::SetRunEnd(const TGridPoint* chainPoint) {
    if (NoRun())
        return;
    if (!Chain) {
        First = 1;
        Last = 0;
    } else if (chainPoint) {
        Last = int16_t(chainPoint - Chain->Points);
    }
}

// What every way of setting an end shares: the run follows the chain point, the end's value is
// reset, and the edge is filed again in its new state.
void TEdge::FinishStart(const TGridPoint* chainPoint) {
    SetRunStart(chainPoint);
    StartValueIndex = kNoStartValue;
    StartValue = 0;
    if (IsEmpty())
        SetState(kOpen);
    File();
}

void TEdge::FinishEnd(const TGridPoint* chainPoint) {
    SetRunEnd(chainPoint);
    EndValueIndex = kNoEndValue;
    EndValue = 0;
    SetState(kComplete);
    File();
}

void TEdge::SetStart(const TExactPoint* vertex, const TGridPoint* chainPoint) {
    Unfile();
    ExactStart.Assign(vertex, VertexPool());
    HasStartVertex = 0;
    FinishStart(chainPoint);
}

void TEdge::SetEnd(const TExactPoint* vertex, const TGridPoint* chainPoint) {
    Unfile();
    ExactEnd.Assign(vertex, VertexPool());
    HasEndVertex = 0;
    FinishEnd(chainPoint);
}

void TEdge::SetStart(const TEdgeVertex& vertex, const TGridPoint* chainPoint) {
    Unfile();
    ExactStart.Share(vertex, VertexPool());
    HasStartVertex = 0;
    FinishStart(chainPoint);
}

void TEdge::SetEnd(const TEdgeVertex& vertex, const TGridPoint* chainPoint) {
    Unfile();
    ExactEnd.Share(vertex, VertexPool());
    HasEndVertex = 0;
    FinishEnd(chainPoint);
}

void TEdge::SetStartVertex(const TGridPoint* vertex, const TGridPoint* chainPoint) {
    Unfile();
    // Exact and grid vertices exclude each other at an end. PointRefAt looks at the exact one
    // first, so a leftover would hide the grid vertex.
    ExactStart.reset();
    HasStartVertex = vertex ? 1 : 0;
    StartVertex = vertex ? *vertex : TGridPoint();
    FinishStart(chainPoint);
}

void TEdge::SetEndVertex(const TGridPoint* vertex, const TGridPoint* chainPoint) {
    Unfile();
    ExactEnd.reset();
    HasEndVertex = vertex ? 1 : 0;
    EndVertex = vertex ? *vertex : TGridPoint();
    FinishEnd(chainPoint);
}

// The box entry is dropped without a removal, so the record must not be filed when this is called.
// The clone itself is not filed either; that happens once its ends are set.
void TEdge::CloneFrom(TGraphEdgeList* holder, const TEdge& source) {
    Sides[0] = TEdgeSide();
    Sides[1] = TEdgeSide();
    BoxEntry = nullptr;
    Chain = source.Chain;
    First = source.First;
    Last = source.Last;
    StartValueIndex = source.StartValueIndex;
    EndValueIndex = source.EndValueIndex;
    StartValue = source.StartValue;
    EndValue = source.EndValue;
    // The cached representative answer and the runs-on marks belong to the source's place in its
    // rings and are not copied.
    EdgeFlags = source.EdgeFlags & (kStateMask | kClassMask | kNoRun);
    // A fresh record has no Holder until the end of this method, so its vertices take the pool of
    // the holder it is about to join.
    TRecordPool* pool = Holder ? VertexPool() : (holder ? &holder->VertexPool : nullptr);
    ExactStart.Assign(source.ExactStart.get(), pool);
    ExactEnd.Assign(source.ExactEnd.get(), pool);
    HasStartVertex = source.HasStartVertex;
    HasEndVertex = source.HasEndVertex;
    StartVertex = source.StartVertex;
    EndVertex = source.EndVertex;
    Windings = TPathWindings();
    if (holder && !Holder) {
        Holder = holder;
        PrevInList = nullptr;
        NextInList = holder->FirstEdge;
        if (NextInList)
            NextInList->PrevInList = this;
        holder->FirstEdge = this;
    }
}

TEdge* TEdge::CloneForSplit(TGraphEdgeList* holder, const TEdge& source) {
    TEdge* edge = new (holder->AllocateEdge()) TEdge();
    edge->CloneFrom(holder, source);
    return edge;
}

void TEdge::Release(TEdge* edge) {
    if (!edge)
        return;
    TGraphEdgeList* holder = edge->Holder;
    if (holder) {
        holder->DestroyEdge(edge);
        return;
    }
    // Without a holder the record's memory stays with its owner; only the tree entry and the
    // windings are given up.
    edge->Unfile();
    edge->Windings = TPathWindings();
}

// --- splitting -----------------------------------------------------------------------------------

TEdge* TEdge::SplitAt(int32_t i, const TExactPoint* x) {
    TEdge* n = CloneForSplit(Holder, *this);
    n->Windings.Assign(Windings, 1);
    n->TakeOverStart(*this);

    const TGridPoint* gridPoint = nullptr;
    TExactPoint reduced;
    if (!x) {
        gridPoint = RunPoint(i);
    } else {
        const TGridPoint* pi = RunPoint(i);
        const TGridPoint* pj = RunPoint(i + 1);
        // A crossing that falls on a grid point at either end of the segment becomes a plain grid
        // split, so no exact vertex is made for a point the chain already has.
        if (pi && CompareSweepOrder(*x, *pi) == 0)
            gridPoint = pi;
        else if (pj && CompareSweepOrder(*x, *pj) == 0)
            gridPoint = pj;
        else {
            reduced = *x;
            ReduceExactPoint(reduced);
        }
    }
    if (gridPoint) {
        // Both parts keep the shared grid point: one run ends on it and the other starts on it.
        n->SetEnd(nullptr, gridPoint);
        SetStart(nullptr, gridPoint);
    } else {
        // The first part's run ends at grid point i and the second's starts at i + 1; at a
        // vertex slot those are empty runs at the same place of the chain.
        int32_t chainI = First + i - 1;
        n->Unfile();
        n->ExactEnd.Assign(&reduced, n->VertexPool());
        n->HasEndVertex = 0;
        if (!n->NoRun() && n->Chain)
            n->Last = int16_t(chainI);
        else if (!n->NoRun()) {
            n->First = 1;
            n->Last = 0;
        }
        n->EndValueIndex = kNoEndValue;
        n->EndValue = 0;
        n->SetState(kComplete);
        n->File();

        Unfile();
        ExactStart.Assign(&reduced, VertexPool());
        HasStartVertex = 0;
        if (!NoRun() && Chain)
            First = int16_t(chainI + 1);
        else if (!NoRun()) {
            First = 1;
            Last = 0;
        }
        StartValueIndex = kNoStartValue;
        StartValue = 0;
        File();
    }

    // n takes over this edge's links at its start.
    TEdgeSide& e0 = Sides[0];
    TEdgeSide& e1 = Sides[1];
    // A free start, where side 0 turns straight into side 1 of the same edge, passes to n as a
    // link to itself.
    if (e1.Prev == this && e1.PrevSide() == 0) {
        n->Sides[0].SetNext(n, 1);
        n->Sides[1].SetPrev(n, 0);
    } else {
        n->Sides[0].SetNext(e0.Next, e0.NextSide());
        if (e0.Next)
            e0.Next->Sides[e0.NextSide()].SetPrev(n, 0);
        n->Sides[1].SetPrev(e1.Prev, e1.PrevSide());
        if (e1.Prev)
            e1.Prev->Sides[e1.PrevSide()].SetNext(n, 1);
    }
    // Side 1 now runs from n into this edge and side 0 from this edge into n. This comes after the
    // outer links were copied, because it overwrites e0.Next and e1.Prev.
    e0.SetNext(n, 0);
    n->Sides[0].SetPrev(this, 0);
    n->Sides[1].SetNext(this, 1);
    e1.SetPrev(n, 1);

    for (int s = 0; s < 2; ++s) {
        n->Sides[s].Cell = Sides[s].Cell;
        n->Sides[s].SideValue = Sides[s].SideValue;
    }
    TGraphCell* c = Sides[1].Cell;
    // On side 1 the first part is met first, so the cell's entry moves to n; on side 0 this edge
    // still comes first and keeps it.
    if (c && c->Edge == this && c->Side == 1)
        c->Edge = n;
    return n;
}

// The answer is the edge side that arrives at the bridge point. At an existing end point no split
// is needed, and the side comes from this edge or from its ring neighbour. An x equal to an end
// point counts as that end: with points 1 to 4, segment 3 with x on point 4 is the last point.
bool TEdge::PrepareBridgeEnd(bool forward, int32_t i, const TExactPoint* x, TEdge*& edge,
                             int& side) {
    TPointRef first;
    TPointRef last;
    bool atFirst = i == FirstIndex() &&
                   (!x || (FirstPointRef(first) && CompareSweepOrder(TPointRef(*x), first) == 0));
    if (atFirst) {
        if (forward) {
            edge = Sides[1].Prev;
            side = Sides[1].PrevSide();
        } else {
            edge = this;
            side = 0;
        }
        return false;
    }
    bool atLast = i == LastIndex() || (i == LastIndex() - 1 && x && LastPointRef(last) &&
                                       CompareSweepOrder(TPointRef(*x), last) == 0);
    if (atLast) {
        if (forward) {
            edge = this;
            side = 1;
        } else {
            edge = Sides[0].Prev;
            side = Sides[0].PrevSide();
        }
        return false;
    }
    // After the split n ends at the point when walked forward, and this edge arrives there when
    // walked backward.
    TEdge* n = SplitAt(i, x);
    if (forward) {
        edge = n;
        side = 1;
    } else {
        edge = this;
        side = 0;
    }
    return true;
}

bool TEdge::FirstPoint(TPointRef& out) const {
    if (!IsEmpty())
        return FirstPointRef(out);
    const TEdgeSide& s0 = Sides[0];
    // The edge following side 0 leaves from this edge's start, so its near point is its first when
    // walked forward and its last otherwise. An incomplete neighbour has no last point; the edge
    // arriving on side 1 is then tried.
    if (s0.Next) {
        bool ok = s0.NextSide() == 1 ? s0.Next->FirstPointRef(out) : s0.Next->LastPointRef(out);
        if (ok)
            return true;
    }
    const TEdgeSide& s1 = Sides[1];
    if (s1.Prev) {
        bool ok = s1.PrevSide() == 1 ? s1.Prev->LastPointRef(out) : s1.Prev->FirstPointRef(out);
        if (ok)
            return true;
    }
    return false;
}

} // namespace GeoMapper
