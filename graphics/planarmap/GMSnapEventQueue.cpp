#include "graphics/planarmap/GMSnapEventQueue.h"
#include "graphics/planarmap/GMSnapEventQueueInline.h"

#include "graphics/planarmap/GMActive2List.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMSegment2.h"
#include "graphics/planarmap/GMSnapPoints.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <new>

namespace GeoMapper {

namespace {

constexpr uint64_t kSmallHeapBlock = 32;

int32_t SlopeOrder(const TSnapEvent& a, const TSnapEvent& b) {
    if (!a.Direction || !b.Direction)
        return 0;
    return CompareY(*a.Direction, *b.Direction);
}

int32_t Saturate32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

TPointRef GMSnapEventQueuePointOf(const TEdge* edge, int32_t index) {
    TPointRef p;
    if (edge)
        edge->PointRefAt(index, p);
    return p;
}

} // namespace

TPointRef TSnapEvent::Position() const {
    if (Kind == kPixelOpen || Kind == kPixelClose)
        return TPointRef(Point);
    if (Vertex >= 0 && Edge)
        return GMSnapEventQueuePointOf(Edge, Vertex);
    if (Exact)
        return TPointRef(*Exact);
    return TPointRef(Point);
}

// ---------------------------------------------------------------------------------------------

uint64_t TSnapEventHeap::EntriesPerBlock(int32_t capacity) {
    return uint64_t(std::clamp(capacity, 32, 16192));
}

TSnapEventHeap::TSnapEventHeap(int32_t capacity)
    : TSnapEventHeap(capacity, EntriesPerBlock(capacity)) {}

TSnapEventHeap::TSnapEventHeap(int32_t capacity, uint64_t entriesPerBlock)
    : Slots_(size_t(std::max(capacity, 0)) + 2, nullptr), BlockEntries_(entriesPerBlock),
      Entries_(sizeof(TSnapHeapEntry), entriesPerBlock) {}

TSnapEventHeap::~TSnapEventHeap() = default;

[[gnu::always_inline]] inline TSnapHeapEntry*
TSnapEventHeap::InsertWith(TSnapEvent* event, TSegment2* data, bool track, bool byPixel) {
    if (size_t(Count_) + 2 >= Slots_.size())
        Slots_.resize(size_t(Count_) * 2 + 2, nullptr);
    void* storage = Entries_.New();
    if (!storage)
        throw std::bad_alloc();
    ++Count_;
    auto* entry = new (storage) TSnapHeapEntry{event, data, Count_};
    if (byPixel)
        entry->Order = OrderOf(*event);

    // The slots from the root down to the new leaf are sorted: find the place by bisection. The
    // slot at depth k of that path is leaf >> (depth - 1 - k).
    const uint32_t leaf = Count_;
    const int32_t depth = 32 - __builtin_clz(leaf); // leaf >= 1
    const auto path = [leaf, depth](int32_t k) { return leaf >> (depth - 1 - k); };
    int32_t lo = 0;
    int32_t hi = depth - 1; // the leaf is still empty
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        TSnapHeapEntry* other = Slots_[path(mid)];
        const int32_t c = CompareWith(*entry, *other, byPixel);
        if (c > 0) {
            lo = mid + 1;
        } else if (c < 0) {
            hi = mid;
        } else {
            other->Position |= TSnapHeapEntry::kTie;
            entry->Position |= TSnapHeapEntry::kTie;
            lo = mid + 1;
            break;
        }
    }
    for (int32_t k = depth - 1; k > lo; --k)
        Put(Slots_[path(k - 1)], path(k), track);
    Put(entry, path(lo), track);
    return entry;
}

bool TSnapEventHeap::LoneEntriesDirect_ = true;

void TSnapEventHeap::SetLoneEntriesDirect(bool on) {
    LoneEntriesDirect_ = on;
}

TSnapHeapEntry* TSnapEventHeap::Insert(TSnapEvent* event, TSegment2* data) {
    // InsertWith's steps where the heap is empty, its slots need not grow and a record is at
    // hand: the entry takes slot 1, which its position names, compared with nothing (no tie).
    // The other cases go on to the general steps, called last so that this path saves no
    // registers.
    if (LoneEntriesDirect_ && Count_ == 0 && Slots_.size() > 2) {
        if (void* storage = Entries_.NewAtHand()) {
            Count_ = 1;
            auto* entry = new (storage) TSnapHeapEntry{event, data, 1};
            if (ByPixel_)
                entry->Order = OrderOf(*event);
            Slots_[1] = entry;
            return entry;
        }
    }
    return InsertAnywhere(event, data);
}

[[gnu::noinline]] TSnapHeapEntry* TSnapEventHeap::InsertAnywhere(TSnapEvent* event,
                                                                 TSegment2* data) {
    if (TracksSlots_)
        return InsertWith(event, data, true, false);
    return ByPixel_ ? InsertWith(event, data, false, true) : InsertWith(event, data, false, false);
}

TSnapHeapEntry* TSnapEventHeap::ReplaceTop(TSnapEvent* event, TSegment2* data) {
    if (TracksSlots_)
        return ReplaceTopWith(event, data, true, false);
    return ByPixel_ ? ReplaceTopWith(event, data, false, true)
                    : ReplaceTopWith(event, data, false, false);
}

[[gnu::always_inline]] inline void TSnapEventHeap::RemoveAt(TSnapHeapEntry* entry, uint32_t hole,
                                                            bool track, bool byPixel) {
    TSnapHeapEntry* last = Slots_[Count_];
    Slots_[Count_] = nullptr;
    --Count_;
    if (entry != last) {
        // Bottom-up: the hole sinks along the smaller children without looking at the moved
        // entry, which then rises from the leaf; it rarely has far to go.
        while (2 * hole <= Count_) {
            uint32_t child = 2 * hole;
            child = SmallerChild(child, byPixel);
            Put(Slots_[child], hole, track);
            hole = child;
        }
        while (hole > 1) {
            TSnapHeapEntry* parent = Slots_[hole / 2];
            const int32_t c = CompareWith(*parent, *last, byPixel);
            if (c < 0)
                break;
            if (c == 0) {
                parent->Position |= TSnapHeapEntry::kTie;
                last->Position |= TSnapHeapEntry::kTie;
                break;
            }
            Put(parent, hole, track);
            hole /= 2;
        }
        Put(last, hole, track);
    }
    entry->~TSnapHeapEntry();
    Entries_.Delete(entry);
}

void TSnapEventHeap::Remove(TSnapHeapEntry* entry) {
    if (!entry || Count_ == 0)
        return;
    if (TracksSlots_) {
        RemoveAt(entry, entry->Slot(), true, false);
        return;
    }
    // The entries do not know their slots: the heap is looked through (its users remove the top
    // alone, which PopTop finds without this).
    for (uint32_t slot = 1; slot <= Count_; ++slot) {
        if (Slots_[slot] == entry) {
            if (ByPixel_)
                RemoveAt(entry, slot, false, true);
            else
                RemoveAt(entry, slot, false, false);
            return;
        }
    }
}

bool TSnapEventHeap::PopTop() {
    if (LoneEntriesDirect_ && Count_ - 1 < 2) {
        // RemoveAt's steps for a heap of one or two entries: the second, if any, takes the root
        // with nothing to compare, its tie mark kept. An empty heap's count wraps past the test
        // and goes to the general steps, which refuse the pop.
        TSnapHeapEntry* entry = Slots_[1];
        TSnapHeapEntry* last = Slots_[Count_];
        Slots_[Count_] = nullptr;
        if (--Count_ == 1)
            Put(last, 1, TracksSlots_);
        entry->~TSnapHeapEntry();
        Entries_.Delete(entry);
        return true;
    }
    return PopTopAnywhere();
}

[[gnu::noinline]] bool TSnapEventHeap::PopTopAnywhere() {
    if (Count_ == 0)
        return false;
    if (TracksSlots_)
        RemoveAt(Slots_[1], 1, true, false);
    else if (ByPixel_)
        RemoveAt(Slots_[1], 1, false, true);
    else
        RemoveAt(Slots_[1], 1, false, false);
    return true;
}

void TSnapEventHeap::SetSlotsTracked(bool on) {
    if (on)
        ByPixel_ = false;
    if (on && !TracksSlots_)
        for (uint32_t slot = 1; slot <= Count_; ++slot)
            Put(Slots_[slot], slot, true);
    TracksSlots_ = on;
}

bool TSnapEventHeap::TopHasEqualChild() const {
    if (Count_ == 0)
        return false;
    const TSnapHeapEntry& top = *Slots_[1];
    for (uint32_t child = 2; child <= 3 && child <= Count_; ++child)
        if (CompareEntries(top, *Slots_[child]) == 0)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------

TSnapEventQueue::TSnapEventQueue()
    : ExactPool_(sizeof(TExactPoint), kExactValuesPerBlock),
      EventPool_(sizeof(TSnapEvent), kEventsPerBlock) {}

TSnapEventQueue::~TSnapEventQueue() {
    Clear();
}

int32_t TSnapEventQueue::SeedCapacity(int32_t edges) {
    return int32_t(std::min<int64_t>(int64_t(edges) / 10 + 2 * int64_t(edges),
                                     std::numeric_limits<int32_t>::max() - 2));
}

int32_t TSnapEventQueue::OpeningCapacity(int32_t edges) {
    const int64_t n = edges;
    if (3 * n < 512)
        return int32_t(3 * n + n / 10);
    return int32_t(6.0 * std::sqrt(double(n + n / 10))) + 512;
}

int32_t TSnapEventQueue::KeyOf(const TPointRef& p) {
    if (p.IsEmpty())
        return 0;
    if (p.IsGrid())
        return Saturate32(2 * int64_t(p.Grid().y));
    const int64_t row = FloorY(p);
    const bool between = !IsMultiple(p.Exact().Y, p.Exact().W, 0);
    return Saturate32(2 * row + (between ? 1 : 0));
}

bool TSnapEventQueue::OpeningsByColumn_ = true;
bool TSnapEventQueue::SlotsOnlyWhereCancelled_ = true;
bool TSnapEventQueue::PixelOrderInEntries_ = true;

void TSnapEventQueue::SetPixelOrderInEntries(bool on) {
    PixelOrderInEntries_ = on;
}

void TSnapEventQueue::SetSlotsOnlyWhereCancelled(bool on) {
    SlotsOnlyWhereCancelled_ = on;
}

void TSnapEventQueue::SetOpeningsByColumn(bool on) {
    OpeningsByColumn_ = on;
}

bool TSnapEventQueue::CrossingsInIntegers_ = true;

void TSnapEventQueue::SetCrossingsInIntegers(bool on) {
    CrossingsInIntegers_ = on;
}

namespace {

// The sign of u / wu - v / wv, for wu and wv not 0: CompareX or CompareY of two exact points
// holding these values.
int32_t GMSnapEventQueueCompareQuotients(int64_t u, int64_t wu, int64_t v, int64_t wv) {
    __int128 d = __int128(u) * wv - __int128(v) * wu;
    if ((wu < 0) != (wv < 0))
        d = -d;
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// CompareSweepOrder (odd keys) or CompareX (even keys) of the positions of two crossings known in
// integers.
int32_t GMSnapEventQueueCompareGrid(const TSnapEvent& a, const TSnapEvent& b) {
    if ((a.Key & 1) != 0) {
        const int32_t c = GMSnapEventQueueCompareQuotients(a.GridY, a.GridW, b.GridY, b.GridW);
        if (c != 0)
            return c;
    }
    return GMSnapEventQueueCompareQuotients(a.GridX, a.GridW, b.GridX, b.GridW);
}

// The direction of e's segment at its end `end` (0 start, 1 last point), walked into that end
// (`into`) or out of it, as TEdgeRef::GridForm gives it to LeadsAtEnd's edge references, for a
// complete edge with a segment whose line points are its chain's: with a run and without grid
// vertices of its own, the point of slot k is chain point First + k - 1 (the run's points, the
// one before it at an exact start and the one after it at an exact end). False where e is not
// such an edge or a point lies outside the chain: LeadsAtEnd's general steps answer for it.
[[gnu::always_inline]] inline bool GMSnapEventQueueChainEnd(const TEdge& e, int end, bool into,
                                                            int32_t& dx, int32_t& dy) {
    if (!e.IsComplete() || !e.Chain || e.NoRun() || e.HasStartVertex || e.HasEndVertex)
        return false;
    const int32_t first = e.ExactStart ? 0 : 1;
    const int32_t last = std::max(0, int32_t(e.Last) - int32_t(e.First) + 1) + (e.ExactEnd ? 1 : 0);
    if (last <= first)
        return false;
    // The chain points of the end's slot and of the segment's other slot.
    const int32_t at = int32_t(e.First) + (end != 0 ? last : first) - 1;
    const int32_t other = end != 0 ? at - 1 : at + 1;
    if (std::min(at, other) < 0 || std::max(at, other) >= int32_t(e.Chain->Count))
        return false;
    const TGridPoint& p = e.Chain->Points[at];
    const TGridPoint& q = e.Chain->Points[other];
    dx = into ? p.x - q.x : q.x - p.x;
    dy = into ? p.y - q.y : q.y - p.y;
    return true;
}

} // namespace

bool TSnapEventQueue::LeadsByChainSlopes_ = true;

void TSnapEventQueue::SetLeadsByChainSlopes(bool on) {
    LeadsByChainSlopes_ = on;
}

int32_t TSnapEventQueue::CompareWithinKey(const TSnapEvent& a, const TSnapEvent& b) {
    if (a.GridW != 0 && b.GridW != 0) {
        // Crossings both: their Position is their exact point.
        const int32_t c = GMSnapEventQueueCompareGrid(a, b);
        if (c != 0)
            return c;
    } else if ((a.Key & 1) != 0) {
        const bool ca = a.Kind == TSnapEvent::kPixelClose;
        const bool cb = b.Kind == TSnapEvent::kPixelClose;
        if (ca || cb) {
            if (ca != cb)
                return ca ? 1 : -1;
            return a.Point.x < b.Point.x ? -1 : (a.Point.x > b.Point.x ? 1 : 0);
        }
        const int32_t c = CompareSweepOrder(a.Position(), b.Position());
        if (c != 0)
            return c;
    } else {
        const int32_t c = CompareX(a.Position(), b.Position());
        if (c != 0)
            return c;
    }
    if (a.Kind != b.Kind)
        return a.Kind < b.Kind ? -1 : 1;
    const bool slopes =
        (a.Key & 1) != 0 ? a.IsCrossing()
                         : (a.Kind == TSnapEvent::kExitLeft || a.Kind == TSnapEvent::kEnterRight);
    return slopes ? SlopeOrder(a, b) : 0;
}

bool TSnapEventQueue::LeadsAtEnd(const TEdge* edge, int end) {
    // The side that arrives at the vertex: the reverse side at the start, the forward side at the
    // last point; its next link leaves the vertex.
    const TEdgeSide& side = edge->Sides[end == 0 ? 0 : 1];
    const TEdge* n = side.Next;
    const int s = side.NextSide();
    if (!n)
        return true;
    if (end == 0 && s == 0)
        return false;
    if (end != 0 && s == 1)
        return true;
    if (LeadsByChainSlopes_) {
        // CompareDirection's grid branch with both segments read from their chains, as GridForm
        // reads them for such edges, and CompareSlopes' product difference tested inline.
        int32_t ax = 0;
        int32_t ay = 0;
        int32_t bx = 0;
        int32_t by = 0;
        if (GMSnapEventQueueChainEnd(*edge, end, true, ax, ay) &&
            GMSnapEventQueueChainEnd(*n, 1 - s, false, bx, by))
            return int64_t(ax) * by - int64_t(ay) * bx <= 0;
    }
    auto usable = [](const TEdge* e) {
        return e && e->IsComplete() && e->LastIndex() > e->FirstIndex();
    };
    TEdgeRef towards;
    if (usable(edge))
        towards = end == 0 ? TEdgeRef(const_cast<TEdge*>(edge), edge->FirstIndex(), false)
                           : TEdgeRef(const_cast<TEdge*>(edge), edge->LastIndex() - 1, true);
    TEdgeRef away;
    if (usable(n))
        away = s == 1 ? TEdgeRef(const_cast<TEdge*>(n), n->FirstIndex(), true)
                      : TEdgeRef(const_cast<TEdge*>(n), n->LastIndex() - 1, false);
    if (!towards.Edge || !away.Edge)
        return true;
    return TEdgeRef::CompareDirection(towards, away) <= 0;
}

void TSnapEventQueue::Setup(int32_t edgeCount, TActive2List* list) {
    if (Seeds_)
        Clear();
    const int32_t n = std::max(edgeCount, 0);
    Seeds_ = std::make_unique<TSnapEventHeap>(SeedCapacity(n));
    Openings_ = std::make_unique<TSnapEventHeap>(OpeningCapacity(n));
    Even_ = std::make_unique<TSnapEventHeap>(kSmallHeapCapacity, kSmallHeapBlock);
    Odd_ = std::make_unique<TSnapEventHeap>(kSmallHeapCapacity, kSmallHeapBlock);
    Closings_ = std::make_unique<TSnapEventHeap>(kSmallHeapCapacity, kSmallHeapBlock);
    // Only crossings are cancelled (a key's pending crossing): the other heaps give up their top
    // alone, and their entries need not follow their slots.
    if (SlotsOnlyWhereCancelled_)
        for (TSnapEventHeap* heap : {Seeds_.get(), Openings_.get(), Closings_.get()})
            heap->SetSlotsTracked(false);
    // Two closings of one key compare by their columns, whichever branch CompareWithinKey
    // takes for the key; two openings of one key only where Compare takes that step inline.
    if (PixelOrderInEntries_ && SlotsOnlyWhereCancelled_) {
        Closings_->SetOrderedByPixel(true);
        Seeds_->SetOrderedByPixel(OpeningsByColumn_);
        Openings_->SetOrderedByPixel(OpeningsByColumn_);
    }
    List_ = list;
    HeldCount_ = 0;
    HeldClose_ = TSnapEvent();
    HeldClose_.Owner = &ExactPool_;
    HeldClose_.Kind = TSnapEvent::kPixelClose;
    HeldClose_.Quiet = true;
}

TSnapEvent* TSnapEventQueue::NewPixelEvent(TEdge* edge, int32_t vertex) {
    return NewPixelEvent(edge, vertex, GMSnapEventQueuePointOf(edge, vertex));
}

TSnapEvent* TSnapEventQueue::NewPixelEvent(TEdge* edge, int32_t vertex, const TPointRef& p) {
    TSnapEvent* ev = NewPixelEvent(
        p.IsGrid() ? p.Grid() : (p.IsEmpty() ? TGridPoint{0, 0} : FloorToGrid(p.Exact())));
    ev->Edge = edge;
    ev->Vertex = vertex;
    return ev;
}

TSnapEvent* TSnapEventQueue::NewPixelEvent(const TGridPoint& pixel) {
    void* storage = EventPool_.New();
    if (!storage)
        throw std::bad_alloc();
    auto* ev = new (storage) TSnapEvent();
    ev->Owner = &ExactPool_;
    ev->Kind = TSnapEvent::kPixelOpen;
    ev->Point = pixel;
    ev->Key = Saturate32(2 * int64_t(pixel.y));
    return ev;
}

TSnapEvent* TSnapEventQueue::NewVertexEvent(TEdge* edge, int32_t vertex) {
    void* storage = EventPool_.New();
    if (!storage)
        throw std::bad_alloc();
    auto* ev = new (storage) TSnapEvent();
    ev->Owner = &ExactPool_;
    ev->Kind = TSnapEvent::kVertex;
    ev->Edge = edge;
    ev->Vertex = vertex;
    ev->Key = KeyOf(GMSnapEventQueuePointOf(edge, vertex));
    return ev;
}

// FreeEvent's steps, inline where the event taken before is freed for nearly every pop.
[[gnu::always_inline]] inline void TSnapEventQueue::FreeEventInline(TSnapEvent* event) {
    if (!event || event == &HeldClose_)
        return;
    FreeExactPoint(*event->Owner, event->Exact);
    FreeExactPoint(*event->Owner, event->Direction);
    event->~TSnapEvent();
    EventPool_.Delete(event);
}

void TSnapEventQueue::FreeEvent(TSnapEvent* event) {
    FreeEventInline(event);
}

TSnapEventHeap* TSnapEventQueue::HeapFor(const TSnapEvent& event) const {
    if (event.Kind == TSnapEvent::kPixelOpen)
        return Openings_.get();
    if (event.Kind == TSnapEvent::kPixelClose)
        return Closings_.get();
    return (event.Key & 1) != 0 ? Odd_.get() : Even_.get();
}

TSnapHeapEntry* TSnapEventQueue::InsertOpening(TSnapEvent* event, TSegment2* data) {
    if (OpeningTaken_) {
        OpeningTaken_ = false;
        return Openings_->ReplaceTop(event, data);
    }
    return Openings_->Insert(event, data);
}

[[gnu::always_inline]] inline TSnapHeapEntry* TSnapEventQueue::Push(TSnapEvent* event,
                                                                    TSegment2* data) {
    try {
        TSnapEventHeap* heap = HeapFor(*event);
        if (heap == Openings_.get())
            return InsertOpening(event, data);
        return heap->Insert(event, data);
    } catch (...) {
        FreeEvent(event);
        throw;
    }
}

TSnapEvent* TSnapEventQueue::NewCrossing(int32_t kind, TExactPoint* point, TExactPoint* direction,
                                         int32_t key, const int64_t* grid) {
    void* storage = EventPool_.New();
    if (!storage) {
        FreeExactPoint(ExactPool_, point);
        FreeExactPoint(ExactPool_, direction);
        throw std::bad_alloc();
    }
    auto* ev = new (storage) TSnapEvent();
    ev->Owner = &ExactPool_;
    ev->Kind = kind;
    ev->Exact = point;
    ev->Direction = direction;
    ev->Key = key;
    if (grid && CrossingsInIntegers_ && grid[2] != 0) {
        ev->GridX = grid[0];
        ev->GridY = grid[1];
        ev->GridW = grid[2];
    }
    return ev;
}

TSnapHeapEntry* TSnapEventQueue::QueueCrossing(TSnapEvent* event, TSegment2* data) {
    return Push(event, data);
}

TSnapHeapEntry* TSnapEventQueue::PushCrossing(int32_t kind, TExactPoint* point,
                                              TExactPoint* direction, int32_t key, TSegment2* data,
                                              const int64_t* grid) {
    return Push(NewCrossing(kind, point, direction, key, grid), data);
}

TSnapHeapEntry* TSnapEventQueue::PushPixelClose(const TGridPoint& pixel, TSegment2* leftSide) {
    if (HeldCount_ > 0)
        QueueHeldCloses();
    TSnapEvent* ev = NewPixelEvent(pixel);
    ev->Kind = TSnapEvent::kPixelClose;
    ev->Key = Saturate32(2 * int64_t(pixel.y) + 1);
    return Push(ev, leftSide);
}

void TSnapEventQueue::SetHeldQuietCloses(bool on) {
    HeldQuietCloses_ = on;
}

void TSnapEventQueue::PushQuietClose(const TGridPoint& pixel, TSegment2* key) {
    if (!HeldQuietCloses_ || !Closings_->Empty() || HeldCount_ == kHeldCloses) {
        PushPixelClose(pixel, key)->Event->Quiet = true;
        return;
    }
    HeldCloses_[HeldCount_++] = {pixel, key};
}

void TSnapEventQueue::QueueHeldCloses() {
    const int32_t n = HeldCount_;
    HeldCount_ = 0;
    for (int32_t i = 0; i < n; ++i) {
        TSnapEvent* ev = NewPixelEvent(HeldCloses_[i].Point);
        ev->Kind = TSnapEvent::kPixelClose;
        ev->Key = Saturate32(2 * int64_t(HeldCloses_[i].Point.y) + 1);
        ev->Quiet = true;
        Push(ev, HeldCloses_[i].Key);
    }
}

[[gnu::always_inline]] inline void TSnapEventQueue::TakeHeldClose() {
    // The first in the closings' order: by row, then by column.
    int32_t first = 0;
    for (int32_t i = 1; i < HeldCount_; ++i) {
        const TGridPoint& p = HeldCloses_[i].Point;
        const TGridPoint& f = HeldCloses_[first].Point;
        if (p.y < f.y || (p.y == f.y && p.x < f.x))
            first = i;
    }
    const THeldClose taken = HeldCloses_[first];
    HeldCloses_[first] = HeldCloses_[--HeldCount_];
    ListA_.reset(taken.Key);
    MakeCurrent(&HeldClose_);
    // Its other fields stay as Setup made them: nothing changes the current event.
    HeldClose_.Point = taken.Point;
    HeldClose_.Key = Saturate32(2 * int64_t(taken.Point.y) + 1);
    CurrentRow_ = HeldClose_.Key;
}

bool TSnapEventQueue::ClosingsRefusedFirst_ = true;
bool TSnapEventQueue::RowLookEndedEarly_ = true;

void TSnapEventQueue::SetRowLookEndedEarly(bool on) {
    RowLookEndedEarly_ = on;
    UpdateQuietStepsFromTheStep();
}

void TSnapEventQueue::SetClosingsRefusedFirst(bool on) {
    ClosingsRefusedFirst_ = on;
}

bool TSnapEventQueue::CloseNowChecksOnce_ = true;

void TSnapEventQueue::SetCloseNowChecksOnce(bool on) {
    CloseNowChecksOnce_ = on;
}

bool TSnapEventQueue::TakeCloseNowFromSeeds(const TGridPoint& pixel, TSegment2* leftSide) {
    return TakeCloseNowFromSeedsInline(pixel, leftSide);
}

[[gnu::noinline]] bool TSnapEventQueue::TakeCloseNowAnyQueue(const TGridPoint& pixel,
                                                             TSegment2* leftSide) {
    // Pop's choice with the closing queued: the seed it would move first, then no event on the
    // row, no opening of the row, no event in the band and no other closing ahead of it.
    if (OpeningsEmpty() && !Seeds_->Empty())
        MoveNextSeed();
    if (!Even_->Empty() || !Odd_->Empty() || !ClosingsEmpty())
        return false;
    return TakeCloseNowOnRow(pixel, leftSide);
}

bool TSnapEventQueue::TakeCrossingNow(TSnapEvent* event, TSegment2* data) {
    // Pop's choice with the crossing queued in the odd heap, alone there: no event on the row to
    // come first, then no opening of the current row; the held closings and the closings come
    // after any band event.
    if ((event->Key & 1) == 0 || !Even_->Empty() || !Odd_->Empty())
        return false;
    SettleOpening();
    if (Openings_->Empty() && !Seeds_->Empty())
        MoveNextSeed();
    const TSnapHeapEntry* opening = Openings_->Top();
    if (opening && opening->Event->Key == CurrentRow_)
        return false;
    ListA_.clear();
    ListB_.clear();
    ListC_.clear();
    Classify(event, data);
    MakeCurrent(event);
    CurrentRow_ = event->Key;
    return true;
}

bool TSnapEventQueue::Cancel(TSnapHeapEntry* entry) {
    if (!entry)
        return false;
    TSnapEvent* ev = entry->Event;
    TSnapEventHeap* heap = HeapFor(*ev);
    if (heap == Openings_.get())
        SettleOpening();
    heap->Remove(entry);
    FreeEvent(ev);
    return true;
}

void TSnapEventQueue::SeedEdge(TEdge* edge) {
    const int32_t f = edge->FirstIndex();
    const int32_t l = edge->LastIndex();
    if (LeadsAtEnd(edge, 0)) {
        TSnapEvent* ev = NewPixelEvent(edge, f);
        try {
            Seeds_->Insert(ev, nullptr);
        } catch (...) {
            FreeEvent(ev);
            throw;
        }
    }
    const TPointRef first = GMSnapEventQueuePointOf(edge, f);
    const int32_t r = FloorY(first);
    const int32_t fx = FloorX(first);
    for (int32_t i = f + 1; i <= l; ++i) {
        const TPointRef p = GMSnapEventQueuePointOf(edge, i);
        if (FloorY(p) > r)
            break;
        if (i == l && !LeadsAtEnd(edge, 1))
            break;
        if (CompareY(p, r) != 0 || fx >= FloorX(p)) {
            TSnapEvent* ev = NewPixelEvent(p.IsGrid() ? p.Grid() : FloorToGrid(p.Exact()));
            try {
                Seeds_->Insert(ev, nullptr);
            } catch (...) {
                FreeEvent(ev);
                throw;
            }
        }
    }
}

void TSnapEventQueue::ScheduleNextVertex(TSegment2* key) {
    TEdge* edge = key->Edge;
    const int32_t i = key->Index;
    const int32_t b = i + 1;
    const int32_t l = edge->LastIndex();
    if (b == l && !LeadsAtEnd(edge, 1))
        return;
    if (RunPointScheduling_ && edge->Chain && i >= 1) {
        // The run points the chain holds, a prefix of 1..RunLength (PointRefAt's rule).
        const int32_t runEnd = std::min(edge->RunLength(), edge->Chain->Count - edge->First);
        if (b <= runEnd && edge->First + i - 1 >= 0) {
            ScheduleNextRunVertex(key, edge->Chain->Points + edge->First + i - 1, runEnd, l);
            return;
        }
    }
    const TPointRef pi = GMSnapEventQueuePointOf(edge, i);
    const TPointRef pb = GMSnapEventQueuePointOf(edge, b);
    const int32_t c = FloorY(pi);
    const int32_t d = FloorY(pb);
    if (c >= d && (CompareY(pb, c) != 0 || FloorX(pi) >= FloorX(pb))) {
        Push(NewVertexEvent(edge, b), key);
        return;
    }
    Push(NewPixelEvent(edge, b, pb), key);
    if (c >= d)
        return;
    const int32_t bx = FloorX(pb);
    for (int32_t j = i + 2; j <= l; ++j) {
        const TPointRef pj = GMSnapEventQueuePointOf(edge, j);
        if (FloorY(pj) > d)
            break;
        if (j == l && !LeadsAtEnd(edge, 1))
            break;
        if (CompareY(pj, d) != 0 || bx >= FloorX(pj))
            Push(NewPixelEvent(pj.IsGrid() ? pj.Grid() : FloorToGrid(pj.Exact())), nullptr);
    }
}

bool TSnapEventQueue::QuietVerticesDirect_ = true;
bool TSnapEventQueue::QuietVerticesFromTheStep_ = true;
bool TSnapEventQueue::QuietStepsFromTheStep_ = true;

void TSnapEventQueue::UpdateQuietStepsFromTheStep() {
    QuietStepsFromTheStep_ = QuietVerticesFromTheStep_ && QuietVerticesDirect_ &&
                             RunPointScheduling_ && RowLookEndedEarly_;
}

void TSnapEventQueue::SetQuietVerticesDirect(bool on) {
    QuietVerticesDirect_ = on;
    UpdateQuietStepsFromTheStep();
}

void TSnapEventQueue::SetQuietVerticesFromTheStep(bool on) {
    QuietVerticesFromTheStep_ = on;
    UpdateQuietStepsFromTheStep();
}

void TSnapEventQueue::ScheduleNextQuietVertex(TSegment2* key, const TGridPoint* step) {
    ScheduleNextQuietVertexInline(key, step);
}

void TSnapEventQueue::PushEvent(TSnapEvent* event, TSegment2* data) {
    Push(event, data);
}

void TSnapEventQueue::ScheduleNextQuietVertex(TSegment2* key) {
    if (!QuietVerticesDirect_ || !RunPointScheduling_ || !Current_ ||
        Current_->Kind != TSnapEvent::kPixelOpen) {
        ScheduleNextVertex(key);
        return;
    }
    // ScheduleNextVertex's steps where the edge has a chain and a run, 1 <= i, i + 1 <= its run
    // length and the chain holds the run point i + 1: the run points go to
    // ScheduleNextRunVertex as they do there.
    TEdge* edge = key->Edge;
    const int32_t i = key->Index;
    const int32_t runLength = int32_t(edge->Last) - int32_t(edge->First) + 1;
    const int32_t l = runLength + (edge->HasSeparateEnd() ? 1 : 0);
    if (i + 1 == l && !LeadsAtEnd(edge, 1))
        return;
    const int32_t runEnd = std::min(runLength, edge->Chain->Count - edge->First);
    ScheduleNextRunVertex(key, edge->Chain->Points + edge->First + i - 1, runEnd, l, true);
}

[[gnu::always_inline]] inline void TSnapEventQueue::ScheduleNextRunVertex(TSegment2* key,
                                                                          const TGridPoint* at,
                                                                          int32_t runEnd, int32_t l,
                                                                          bool currentOpening) {
    // ScheduleNextVertex's steps with the points of vertices i to runEnd, at[0] onwards, read as
    // the grid points they are.
    TEdge* edge = key->Edge;
    const int32_t i = key->Index;
    const int32_t b = i + 1;
    const TGridPoint pi = at[0];
    const TGridPoint pb = at[1];
    if (pi.y >= pb.y && (pb.y != pi.y || pi.x >= pb.x)) {
        Push(NewVertexEvent(edge, b), key);
        return;
    }
    TSnapEvent* ev = nullptr;
    if (currentOpening) {
        // An opening as NewPixelEvent makes it, with the fields that differ set again: the
        // current event is no more, so that taking the next one does not free it.
        ev = Current_;
        Current_ = nullptr;
        ev->Point = pb;
        ev->Key = Saturate32(2 * int64_t(pb.y));
    } else {
        ev = NewPixelEvent(pb);
    }
    ev->Edge = edge;
    ev->Vertex = b;
    // PointRefAt's point of a run vertex is the chain point at[1], which is pb.
    ev->OnPixel = RunOpeningsOnPixel_;
    ev->BeforeEnd = RunOpeningsBeforeEnd_ && b < l;
    // The run point after b, in the chain when b + 1 <= runEnd (then also b + 1 <= l), on a
    // higher row: the marked opening's step goes up, and the row's look below ends at once.
    const bool nextAbove = b + 1 <= runEnd && at[2].y > pb.y;
    ev->StepsUp = RunOpeningsStepUp_ && nextAbove;
    if (currentOpening && OpeningTaken_ && Openings_->OrderedByPixel()) {
        // InsertOpening's step for the opening taken alone, with the top's entry sinking here.
        OpeningTaken_ = false;
        Openings_->ReplaceTopByPixel(ev, key);
    } else {
        Push(ev, key);
    }
    if (pi.y >= pb.y)
        return;
    const int32_t d = pb.y;
    // The loop's first step where it ends at once, as nearly always: the run point after b lies
    // above the row (i + 2 is b + 1, and d is pb.y).
    if (RowLookEndedEarly_ && nextAbove)
        return;
    const int32_t bx = pb.x;
    for (int32_t j = i + 2; j <= l; ++j) {
        if (j <= runEnd) {
            const TGridPoint pj = at[j - i];
            if (pj.y > d)
                break;
            if (j == l && !LeadsAtEnd(edge, 1))
                break;
            if (pj.y != d || bx >= pj.x)
                Push(NewPixelEvent(pj), nullptr);
            continue;
        }
        const TPointRef pj = GMSnapEventQueuePointOf(edge, j);
        if (FloorY(pj) > d)
            break;
        if (j == l && !LeadsAtEnd(edge, 1))
            break;
        if (CompareY(pj, d) != 0 || bx >= FloorX(pj))
            Push(NewPixelEvent(pj.IsGrid() ? pj.Grid() : FloorToGrid(pj.Exact())), nullptr);
    }
}

bool TSnapEventQueue::KindsFixedByHeap_ = true;
bool TSnapEventQueue::NextOpeningByEntries_ = true;

void TSnapEventQueue::SetNextOpeningByEntries(bool on) {
    NextOpeningByEntries_ = on;
}

void TSnapEventQueue::SetKindsFixedByHeap(bool on) {
    KindsFixedByHeap_ = on;
}

bool TSnapEventQueue::RunPointScheduling_ = true;
bool TSnapEventQueue::HeldQuietCloses_ = true;
bool TSnapEventQueue::RunOpeningsOnPixel_ = true;
bool TSnapEventQueue::RunOpeningsBeforeEnd_ = true;
bool TSnapEventQueue::RunOpeningsStepUp_ = true;

void TSnapEventQueue::SetRunOpeningsStepUp(bool on) {
    RunOpeningsStepUp_ = on;
}

void TSnapEventQueue::SetRunOpeningsBeforeEnd(bool on) {
    RunOpeningsBeforeEnd_ = on;
}

void TSnapEventQueue::SetRunOpeningsOnPixel(bool on) {
    RunOpeningsOnPixel_ = on;
}

void TSnapEventQueue::SetRunPointScheduling(bool on) {
    RunPointScheduling_ = on;
    UpdateQuietStepsFromTheStep();
}

[[gnu::always_inline]] inline void TSnapEventQueue::MakeCurrent(TSnapEvent* event) {
    if (Current_ != event)
        FreeEventInline(Current_);
    Current_ = event;
}

void TSnapEventQueue::MoveNextSeed() {
    TSnapHeapEntry* top = Seeds_->Top();
    if (!top)
        return;
    InsertOpening(top->Event, top->Data);
    LastSeed_ = top->Event->Point;
    HasLastSeed_ = true;
    Seeds_->PopTop();
}

[[gnu::always_inline]] inline void
TSnapEventQueue::TakeWithEqual(TSnapEventHeap& heap, TSnapHeapEntry* top, bool becomesCurrent) {
    // Both callers' heaps hold openings alone.
    const bool openings = KindsFixedByHeap_;
    TSnapEvent* first = top->Event;
    if (openings)
        ClassifyOpening(first, top->Data, becomesCurrent);
    else
        ClassifyAnyKind(first, top->Data);
    if (becomesCurrent)
        MakeCurrent(first);
    bool more = top->HasTie() && heap.TopHasEqualChild();
    // Only the openings' top becomes the current event.
    if (!more && becomesCurrent)
        OpeningTaken_ = true;
    else
        heap.PopTop();
    ++TakenTogether_;
    while (more) {
        top = heap.Top();
        if (!top)
            break;
        more = top->HasTie() && heap.TopHasEqualChild();
        TSnapEvent* ev = top->Event;
        TSegment2* data = top->Data;
        heap.PopTop();
        ++TakenTogether_;
        if (openings)
            ClassifyOpening(ev, data);
        else
            ClassifyAnyKind(ev, data);
        FreeEvent(ev);
    }
    if (!becomesCurrent)
        FreeEvent(first);
}

[[gnu::always_inline]] inline void TSnapEventQueue::TakeOpening(TSnapHeapEntry* top) {
    const TGridPoint pixel = top->Event->Point;
    TakenTogether_ = 0;
    TakeWithEqual(*Openings_, top, true);
    if (HasLastSeed_ && pixel.x == LastSeed_.x && pixel.y == LastSeed_.y) {
        TSnapHeapEntry* seed = Seeds_->Top();
        if (seed && Compare(*seed->Event, *Current_) == 0)
            TakeWithEqual(*Seeds_, seed, false);
        MoveNextSeed();
    }
    // The vertex events the openings queue are the list's until they are pushed, and a push that
    // fails frees its own: the ones after it are freed here, so that Clear, which frees what the
    // list holds, finds it empty.
    auto* next = ListC_.data();
    auto* const end = next + ListC_.size();
    try {
        for (; next != end; ++next)
            Push(next->first, next->second);
    } catch (...) {
        while (++next != end)
            FreeEvent(next->first);
        ListC_.clear();
        throw;
    }
    ListC_.clear();
}

bool TSnapEventQueue::Pop() {
    if (!Openings_)
        return false;
    SettleOpening();
    if (Openings_->Empty() && !Seeds_->Empty())
        MoveNextSeed();
    ListA_.clear();
    ListB_.clear();
    // Only an opening's steps fill the list, and they empty it again, whichever way the tops are
    // taken; a step failing before the list's events are pushed leaves them to Clear, after which
    // the queue is set up anew.
    assert(ListC_.empty());
    TSnapHeapEntry* opening = Openings_->Top();
    if (TSnapHeapEntry* even = Even_->Top()) {
        if (!opening || CurrentRow_ < opening->Event->Key ||
            Compare(*even->Event, *opening->Event) < 0) {
            TSnapEvent* ev = even->Event;
            Classify(ev, even->Data);
            MakeCurrent(ev);
            Even_->PopTop();
            return true;
        }
    }
    if (opening && opening->Event->Key == CurrentRow_) {
        TakeOpening(opening);
        return true;
    }
    if (HeldCount_ > 0 && Odd_->Empty()) {
        // Where the band step below would take the closings' top.
        TakeHeldClose();
        return true;
    }
    TSnapEventHeap* band =
        !Odd_->Empty() ? Odd_.get() : (!Closings_->Empty() ? Closings_.get() : nullptr);
    if (band) {
        TSnapHeapEntry* top = band->Top();
        TSnapEvent* ev = top->Event;
        if (band == Closings_.get() && KindsFixedByHeap_) {
            // Classify's step for the closings' one kind.
            assert(ev->Kind == TSnapEvent::kPixelClose);
            ListA_.reset(top->Data);
        } else {
            Classify(ev, top->Data);
        }
        MakeCurrent(ev);
        band->PopTop();
        CurrentRow_ = ev->Key;
        return true;
    }
    if (!opening)
        return false;
    CurrentRow_ = opening->Event->Key;
    TakeOpening(opening);
    return true;
}

void TSnapEventQueue::AppendStartingEdges(TEdge* first) {
    ListB_.push_back(first);
    TEdge* cur = first;
    for (;;) {
        TEdge* n = cur->Sides[1].Prev;
        if (!n || n == first || cur->Sides[1].PrevSide() != 0)
            break;
        ListB_.push_back(n);
        cur = n;
    }
}

[[gnu::always_inline]] inline void
TSnapEventQueue::ClassifyOpening(TSnapEvent* event, TSegment2* data, bool firstKey) {
    assert(event->Kind == TSnapEvent::kPixelOpen);
    if (event->Vertex < 0 || !event->Edge)
        return;
    if (!event->OnPixel) {
        const TPointRef v = GMSnapEventQueuePointOf(event->Edge, event->Vertex);
        const bool onPixel =
            v.IsGrid() && v.Grid().x == event->Point.x && v.Grid().y == event->Point.y;
        if (!onPixel) {
            TSnapEvent* vertex = NewVertexEvent(event->Edge, event->Vertex);
            ListC_.emplace_back(vertex, data);
            return;
        }
    }
    ClassifyVertex(event, data, firstKey);
}

[[gnu::always_inline]] inline void TSnapEventQueue::ClassifyVertex(TSnapEvent* event,
                                                                   TSegment2* data, bool firstKey) {
    TEdge* edge = event->Edge;
    if (!data) {
        AppendStartingEdges(edge);
        return;
    }
    assert(!firstKey || ListA_.empty());
    if (firstKey)
        ListA_.reset(data);
    else
        ListA_.push_back(data);
    // The edges of the graph swept do not change while it is swept: an opening's mark still
    // holds.
    assert(!event->BeforeEnd || event->Vertex < edge->LastIndex());
    if (event->BeforeEnd || event->Vertex != edge->LastIndex())
        return;
    ClassifyAtLastVertex(edge, data);
}

void TSnapEventQueue::ClassifyAtLastVertex(TEdge* edge, TSegment2* data) {
    TSegment2* neighbour = data;
    TEdge* cur = edge;
    for (;;) {
        TEdge* n = cur->Sides[0].Prev;
        const int s = cur->Sides[0].PrevSide();
        if (!n || n == edge)
            return;
        if (s == 0) {
            AppendStartingEdges(n);
            return;
        }
        neighbour = List_ && neighbour ? List_->RightOf(neighbour) : nullptr;
        ListA_.push_back(neighbour);
        cur = n;
    }
}

[[gnu::always_inline]] inline void TSnapEventQueue::Classify(TSnapEvent* event, TSegment2* data) {
    switch (event->Kind) {
    case TSnapEvent::kPixelOpen:
        ClassifyOpening(event, data);
        return;
    case TSnapEvent::kPixelClose:
        ListA_.push_back(data);
        return;
    case TSnapEvent::kVertex:
        ClassifyVertex(event, data);
        return;
    default:
        if (data) {
            data->PendingCrossing = nullptr;
            ListA_.push_back(data);
            if (TSegment2* right = List_ ? List_->RightOf(data) : nullptr)
                ListA_.push_back(right);
        }
        return;
    }
}

void TSnapEventQueue::ClassifyAnyKind(TSnapEvent* event, TSegment2* data) {
    Classify(event, data);
}

void TSnapEventQueue::DestroyHeap(std::unique_ptr<TSnapEventHeap>& heap) {
    if (!heap)
        return;
    while (TSnapHeapEntry* top = heap->Top()) {
        TSnapEvent* ev = top->Event;
        heap->PopTop();
        FreeEvent(ev);
    }
    heap.reset();
}

void TSnapEventQueue::Clear() {
    // The taken opening's event is the current one, freed once here.
    if (Openings_)
        SettleOpening();
    OpeningTaken_ = false;
    FreeEvent(Current_);
    Current_ = nullptr;
    HeldCount_ = 0;
    for (auto& [event, data] : ListC_)
        FreeEvent(event);
    ListC_.clear();
    DestroyHeap(Seeds_);
    DestroyHeap(Openings_);
    DestroyHeap(Even_);
    DestroyHeap(Odd_);
    DestroyHeap(Closings_);
    ListA_.clear();
    ListB_.clear();
    ExactPool_.ReleaseAll();
    EventPool_.ReleaseAll();
    List_ = nullptr;
    CurrentRow_ = kNoRow;
    HasLastSeed_ = false;
}

} // namespace GeoMapper
