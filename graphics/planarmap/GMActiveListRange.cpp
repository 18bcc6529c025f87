/*
 * Updates the active-list entries strictly between l and r when the sweep reaches an event point.
 * CloseEdgesAt ends the edges they carry, UpdateFaces recomputes the windings and fill right of
 * the entries and flags those where the fill changes, OpenEdgesAt starts new edges, and
 * LinkOpenedEdges joins these side to side. Opening reads the flags when boundariesOnly is set, so
 * faces have to be updated first; it also overwrites each entry's Edge, so closing has to come
 * before it.
 */
#include "graphics/planarmap/GMActiveList.h"

#include "graphics/geometry/GMPredicateCounts.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMSweepEvent.h"
#include "graphics/planarmap/GMWindings.h"

namespace GeoMapper {

// An event without a point matches nothing. An exact one is compared by sweep order, and only with
// points of its row; a grid one is compared by coordinates.
bool IsAtPoint(const TGridPoint& q, const TSweepEvent& point) {
    if (!point.HasPoint())
        return false;
    if (point.IsExact()) {
        // An exact point lies in its row: a chain point of another row is not at it.
        if (q.y != point.Row) {
            CountPredicate(TPredicateCounts::kPointAtEvent, true);
            return false;
        }
        return CompareSweepOrder(*point.Exact, q) == 0;
    }
    CountPredicate(TPredicateCounts::kPointAtEvent, true);
    const TGridPoint& p = point.Grid();
    return &p == &q || (p.x == q.x && p.y == q.y);
}

void CrossBundle(TWindingList& list, const TSegment* bundle, int32_t direction) {
    // A bundle leads with the chains of the topmost paths: each object's place is searched on
    // from the one before.
    TWindingList::TPlace place;
    for (const TSegment* s = bundle; s; s = s->Next) {
        const Input::TChain* chain = s->Chain;
        list.AddEdgeChains(&chain, 1, direction, &place);
    }
}

// Returns 0, 1 or 2, where 2 stands for two or more: three closed edges also give 2. first is side
// 1 of the leftmost closed edge and last is side 0 of the rightmost; both stay untouched when
// nothing closes. closed is appended to, not cleared.
int32_t TActiveList::CloseEdgesAt(TNode* l, TNode* r, const TSweepEvent& point, TClosedEdge& first,
                                  TClosedEdge& last, std::vector<TClosedEdge>& closed) {
    int32_t count = 0;
    TEdge* previous = nullptr;
    // Edges ending inside their segments end at one point: they share its first copy.
    const TEdgeVertex* shared = nullptr;
    for (TNode* n = l->Next; n != r; n = n->Next) {
        TActiveInfo* e = n->Value_;
        TEdge* d = e ? e->Edge : nullptr;
        if (!d)
            continue;
        e->Edge = nullptr;
        const TSegment* key = n->Key_;
        // A segment ending at the point supplies its own chain point as the edge's end. Otherwise
        // the edge stops inside the segment, so the segment's start is passed along with the event
        // point as exact end.
        if (IsAtPoint(key->End(), point)) {
            d->SetEnd(nullptr, &key->End());
        } else if (shared) {
            d->SetEnd(*shared, &key->Start());
        } else if (point.IsExact()) {
            d->SetEnd(point.Exact, &key->Start());
            shared = &d->ExactEnd;
        } else {
            const TGridPoint& p = point.Grid();
            const TExactPoint onSegment(TBigInt(p.x), TBigInt(p.y), TBigInt(1));
            d->SetEnd(&onSegment, &key->Start());
            shared = &d->ExactEnd;
        }
        if (previous)
            TGraph::LinkSides(d, 1, previous, 0, *Graph, 1, nullptr);
        else
            first = TClosedEdge{d, 1};
        closed.push_back(TClosedEdge{d, 1});
        previous = d;
        ++count;
    }
    if (count == 0)
        return 0;
    last = TClosedEdge{previous, 0};
    return count == 1 ? 1 : 2;
}

namespace {

TFill* ComputeFill(TWindingList* list, TMultiFillPoolFactory& factory) {
    return list ? factory.ComputeFill(*list) : nullptr;
}

void SetBoundary(TActiveInfo* e, bool on) {
    if (on)
        e->Flags |= TActiveInfo::kBoundary;
    else
        e->Flags &= ~TActiveInfo::kBoundary;
}

} // namespace

// An entry's Fill is the face to its right, so l holds the face left of the first inner entry.
// Returns the number of flagged entries with boundariesOnly, otherwise the number of inner
// entries.
int32_t TActiveList::UpdateFaces(TNode* l, TNode* r, TMultiFillPoolFactory& factory,
                                 bool boundariesOnly) {
    TNode* firstInner = l->Next;
    TNode* lastInner = r->Prev;
    if (firstInner == r)
        return 0;
    if (firstInner == lastInner) {
        TActiveInfo* m = firstInner->Value_;
        const bool differs = m->Fill != l->Value_->Fill;
        SetBoundary(m, differs);
        return (differs || !boundariesOnly) ? 1 : 0;
    }
    // Searches outwards on both sides for the nearest entry holding windings; the left wins a tie.
    // n is the number of bundles to cross from there to the first face to rebuild: if neither l
    // nor lastInner has windings but l->Prev does, n is 2, for l and firstInner.
    int32_t n = 1;
    int32_t steps = 0;
    TNode* a = l;
    TNode* b = lastInner;
    bool fromLeft = false;
    for (;;) {
        if (a != Nil && a->Value_->Windings) {
            fromLeft = true;
            break;
        }
        if (b != Nil && b->Value_->Windings)
            break;
        if (a != Nil)
            a = a->Prev;
        if (b != Nil)
            b = b->Next;
        ++steps;
        n = steps + 1;
        if (a == Nil && b == Nil)
            return 0; // the sentinels always keep a list; nothing to rebuild from otherwise
    }

    int32_t inner = 0;
    int32_t boundaries = 0;
    auto count = [&](TActiveInfo* e, TFill* leftFill) {
        const bool differs = e->Fill != leftFill;
        SetBoundary(e, differs);
        ++inner;
        if (differs)
            ++boundaries;
    };

    if (fromLeft) {
        TWindingList* w = a->Value_->TakeWindings(n);
        if (n == 1) {
            for (TNode* x = a->Next;; x = x->Next) {
                CrossBundle(*w, x->Key_, kLeftToRight);
                if (x == firstInner)
                    break;
            }
        } else {
            // With several bundles to cross, the crossings are gathered apart and merged into w
            // once.
            TWindingList crossings(CellPool);
            for (TNode* x = a->Next;; x = x->Next) {
                CrossBundle(crossings, x->Key_, kLeftToRight);
                if (x == firstInner)
                    break;
            }
            w->Merge(crossings);
            crossings.Clear();
        }
        TFill* leftFill = l->Value_->Fill;
        for (TNode* x = firstInner;; x = x->Next) {
            TActiveInfo* f = x->Value_;
            // The last inner entry keeps the face left of r, which the event does not change.
            if (x != lastInner) {
                // From the second face on, the list comes from the entry just filled, one bundle
                // away, which is why n drops to 1.
                if (x != firstInner) {
                    w = x->Prev->Value_->TakeWindings(n);
                    CrossBundle(*w, x->Key_, kLeftToRight);
                }
                f->Windings = w;
                f->Fill = ComputeFill(w, factory);
                n = 1;
            }
            count(f, leftFill);
            leftFill = f->Fill;
            if (x == lastInner)
                break;
        }
    } else {
        // b's windings describe the face right of b, so b's own bundle is crossed too. Crossing
        // lastInner then gives the face of the entry before it.
        TWindingList* w = b->Value_->TakeWindings(n);
        if (n == 1) {
            for (TNode* x = b;; x = x->Prev) {
                CrossBundle(*w, x->Key_, -kLeftToRight);
                if (x == lastInner)
                    break;
            }
        } else {
            TWindingList crossings(CellPool);
            for (TNode* x = b;; x = x->Prev) {
                CrossBundle(crossings, x->Key_, -kLeftToRight);
                if (x == lastInner)
                    break;
            }
            w->Merge(crossings);
            crossings.Clear();
        }
        for (TNode* h = lastInner;; h = h->Prev) {
            TActiveInfo* left = h->Prev->Value_;
            // l's face lies outside the range: it is compared but not rewritten.
            if (h->Prev != l) {
                if (h != lastInner) {
                    w = h->Value_->TakeWindings(n);
                    CrossBundle(*w, h->Key_, -kLeftToRight);
                }
                left->Windings = w;
                left->Fill = ComputeFill(w, factory);
                n = 1;
            }
            count(h->Value_, left->Fill);
            if (h == firstInner)
                break;
        }
    }
    return boundariesOnly ? boundaries : inner;
}

// Returns the number of edges opened; first and last are null when there are none. Edges starting
// inside their segments use the shared vertex passed in or, if that is null, the copy made by the
// first such edge.
int32_t TActiveList::OpenEdgesAt(TNode* l, TNode* r, const TSweepEvent& point, TEdge*& first,
                                 TEdge*& last, bool boundariesOnly, const TEdgeVertex* shared) {
    int32_t count = 0;
    first = last = nullptr;
    for (TNode* n = l->Next; n != r; n = n->Next) {
        TActiveInfo* e = n->Value_;
        // Clearing Edge makes LinkOpenedEdges pass over this entry.
        if (boundariesOnly && !e->IsBoundary()) {
            e->Edge = nullptr;
            continue;
        }
        const TSegment* key = n->Key_;
        TEdge* d;
        // An edge starting at the segment's start begins its run at Index. One starting inside the
        // segment gets the event point as exact start and begins its run one later, at 5 for Index
        // 4.
        if (IsAtPoint(key->Start(), point)) {
            d = Graph->Edges->NewEdge(nullptr, key->Chain, key->Index, TEdge::kOrdinary);
        } else if (shared) {
            d = Graph->Edges->NewEdge(nullptr, key->Chain, key->Index + 1, TEdge::kOrdinary);
            d->ExactStart.Share(*shared, &Graph->Edges->VertexPool);
        } else if (point.IsExact()) {
            d = Graph->Edges->NewEdge(point.Exact, key->Chain, key->Index + 1, TEdge::kOrdinary);
            shared = &d->ExactStart;
        } else {
            const TGridPoint& p = point.Grid();
            const TExactPoint onSegment(TBigInt(p.x), TBigInt(p.y), TBigInt(1));
            d = Graph->Edges->NewEdge(&onSegment, key->Chain, key->Index + 1, TEdge::kOrdinary);
            shared = &d->ExactStart;
        }
        if (!e->Bundle->Next) {
            // A chain without a path adds no winding.
            if (e->Bundle->Chain->Path)
                d->Windings.Add({e->Bundle->Chain->Path, e->Bundle->Chain->Forward() ? 1 : -1}, 1);
        } else {
            std::vector<TPathWindings::TEntry>& entries = BundleWindings_;
            entries.clear();
            for (const TSegment* s = e->Bundle; s; s = s->Next) {
                if (s->Chain->Path)
                    entries.push_back({s->Chain->Path, s->Chain->Forward() ? 1 : -1});
            }
            d->Windings.AddEach(entries.data(), entries.size());
        }
        e->Edge = d;
        if (!first)
            first = d;
        last = d;
        ++count;
    }
    return count;
}

// Joins side 0 of each opened edge to side 1 of the next, and returns the number of edges, not of
// links.
int32_t TActiveList::LinkOpenedEdges(TNode* l, TNode* r) {
    int32_t count = 0;
    TEdge* previous = nullptr;
    for (TNode* n = l->Next; n != r; n = n->Next) {
        TEdge* d = n->Value_->Edge;
        if (!d)
            continue;
        if (previous) {
            TGraphCell* cell =
                TGraph::LinkSides(previous, 0, d, 1, *Graph, 1, previous->Sides[1].Cell);
            // n->Prev may be an entry skipped as no boundary. Its fill then equals the one on its
            // left, so this is still the face between previous and d.
            if (cell)
                cell->Fill = n->Prev->Value_->Fill;
        }
        previous = d;
        ++count;
    }
    return count;
}

} // namespace GeoMapper
