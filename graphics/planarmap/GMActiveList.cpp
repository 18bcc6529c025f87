/*
 * Keeps the sweep's active segments in left-to-right tree order and manages the entry attached to
 * each node. A segment reads its end points from its chain through Index, and its direction and
 * order tests work on the grid differences of those points. Each entry and its node point at each
 * other, and ReplaceRange renews both links together with the key. Winding lists are built in pool
 * memory and belong to the entry until handed over or released.
 */
#include "graphics/planarmap/GMActiveList.h"

#include "graphics/geometry/GMPredicateCounts.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMRecordPool.h"
#include "graphics/planarmap/GMWindings.h"

#include <new>

namespace GeoMapper {

const TGridPoint& ChainPoint(const Input::TChain* chain, int32_t index) {
    return chain->Points[index];
}

void* NewRecord(TRecordPool& pool) {
    void* record = pool.New();
    if (!record)
        throw std::bad_alloc();
    return record;
}

void TSegment::SetIndex(int32_t index) {
    Index = index;
    SetColumns(Chain->Points + index);
}

const TGridPoint& TSegment::Start() const {
    return ChainPoint(Chain, Index);
}

const TGridPoint& TSegment::End() const {
    return ChainPoint(Chain, Index + 1);
}

TGridSegment TSegment::Grid() const {
    const TGridPoint& a = Start();
    const TGridPoint& b = End();
    return TGridSegment{a.x, a.y, b.x - a.x, b.y - a.y};
}

bool TSegment::IsParallel(const TSegment& other) const {
    CountPredicate(TPredicateCounts::kDirection, true);
    return GeoMapper::IsParallel(Grid(), other.Grid());
}

namespace {

int32_t Sign(int64_t v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// a/b against c/d by cross multiplication, reversed when the denominators' signs differ or one of
// them is 0. Grid differences stay within 32 bits, so the products fit 64 bits.
int32_t CompareQuotients(int64_t a, int64_t b, int64_t c, int64_t d) {
    // For 1/-2 against 3/1 this gives Sign(1 + 6) = 1, and the differing signs reverse it to -1,
    // as -0.5 is less than 3.
    const int32_t r = Sign(a * d - c * b);
    return (Sign(b) != Sign(d) || b == 0 || d == 0) ? -r : r;
}

} // namespace

int32_t TSegment::CompareDirection(const TSegment& other) const {
    CountPredicate(TPredicateCounts::kDirection, true);
    const TGridSegment s = Grid();
    const TGridSegment o = other.Grid();
    const int32_t r = CompareQuotients(s.dx, s.dy, o.dx, o.dy);
    if (r == 0)
        return 0;
    // A horizontal segment has no finite dx/dy, so these tests override r. Two horizontal segments
    // never get here, since their cross product is 0.
    if (s.dy == 0 && s.dx != 0)
        return 1;
    if (o.dy == 0 && o.dx != 0)
        return -1;
    return r;
}

// Overwrites Windings without freeing it, so a reused entry needs ReleaseWindings first.
void TActiveInfo::Init(TRecordPool* pool, bool sentinel) {
    Pool = pool;
    Node = nullptr;
    PendingCrossing = nullptr;
    Bundle = nullptr;
    Top = nullptr;
    Edge = nullptr;
    Windings = nullptr;
    Fill = nullptr;
    Flags = sentinel ? kSentinel : 0;
}

void TActiveInfo::ReleaseWindings() {
    if (!Windings)
        return;
    Windings->Clear();
    Windings->~TWindingList();
    Pool->Delete(Windings);
    Windings = nullptr;
}

TWindingList* TActiveInfo::TakeWindings(int32_t& counter) {
    if (!Windings) {
        ++counter;
        return nullptr;
    }
    // A handover leaves the entry without a list and raises the counter; a copy does neither. A
    // sentinel always keeps its own list.
    if (!IsSentinel() && !Windings->IsShortFor(counter)) {
        TWindingList* list = Windings;
        Windings = nullptr;
        ++counter;
        return list;
    }
    auto* copy = new (NewRecord(*Pool)) TWindingList(Windings->CellPool);
    copy->CopyFrom(*Windings);
    return copy;
}

bool TActiveInfo::RemoveFromBundle(TSegment* segment) {
    for (TSegment** link = &Bundle; *link; link = &(*link)->Next) {
        if (*link == segment) {
            *link = segment->Next;
            segment->Next = nullptr;
            return true;
        }
    }
    return false;
}

int32_t TActiveList::Compare(TSegment* a, TSegment* b) {
    if (a == b)
        return 0;
    return SweepPoint->CompareSegments(a->Grid(), b->Grid());
}

// Entries must come in sweep order, as nothing is compared here. With three nodes and two entries,
// two nodes are rewritten and the third erased; with one node and two entries, the second is
// inserted before end.
void TActiveList::ReplaceRange(TNode* l, TNode* r, TActiveInfo* const* entries, size_t count) {
    TNode* end = r ? r : Nil;
    TNode* n = l ? l->Next : Header.Next;
    size_t i = 0;
    while (n != end && i < count) {
        TActiveInfo* e = entries[i++];
        n->Key_ = e->Bundle;
        n->Value_ = e;
        e->Node = n;
        n = n->Next;
    }
    while (n != end) {
        // Read before Erase, which may free n.
        TNode* next = n->Next;
        Erase(n);
        n = next;
    }
    for (; i < count; ++i) {
        TActiveInfo* e = entries[i];
        e->Node = InsertBefore(end, e->Bundle, e);
    }
}

} // namespace GeoMapper
