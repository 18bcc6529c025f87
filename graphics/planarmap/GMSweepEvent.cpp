/*
 * Keeps the points a sweep has yet to visit, ordered by row and then along the row, and hands them
 * out one place at a time. Chain starts wait in one heap and later events, such as crossings, in
 * another; PopPoint compares the two tops and gathers what lies at the smaller point. Setup must
 * come before anything is added, since it makes the heaps. The queue owns an event from its adding
 * until it is popped or cancelled, while the cell that files it belongs to the heap.
 */
#include "graphics/planarmap/GMSweepEvent.h"

#include "graphics/geometry/GMPredicateCounts.h"
#include "graphics/planarmap/GMActiveList.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMSweepEventInline.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace GeoMapper {

namespace {

TExactPoint* NewExactPoint(TRecordPool* pool, const TExactPoint& p) {
    return new (NewRecord(*pool)) TExactPoint(p);
}

} // namespace

// Row caches the point's row so that comparisons can be settled without reading the chain;
// whatever changes the point must set Row too.
TSweepEvent::TSweepEvent(TRecordPool* pool, const Input::TChain* chain, int32_t index)
    : Pool(pool), Index(index), Chain(chain), Row(ChainPoint(chain, index).y) {}

// Index -1 marks an exact event, which owns its own copy of the point in Pool. Row is the floor: y
// = 7/2 is filed under row 3.
TSweepEvent::TSweepEvent(TRecordPool* pool, const TExactPoint& point)
    : Pool(pool), Index(-1), Exact(NewExactPoint(pool, point)), Row(FloorToGrid(point).y) {}

const TGridPoint& TSweepEvent::Grid() const {
    return ChainPoint(Chain, Index);
}

TPointRef TSweepEvent::Point() const {
    if (IsExact())
        return TPointRef(*Exact);
    return TPointRef(Grid());
}

void TSweepEvent::FreeExact() {
    Exact->~TExactPoint();
    Pool->Delete(Exact);
}

void TSweepEvent::CopyFrom(const TSweepEvent& other) {
    // Without this test, Release would free the very point that is to be copied.
    if (&other == this)
        return;
    Release();
    Row = other.Row;
    if (other.IsExact()) {
        // The copy is made in this event's own pool, so the two events never share a record and
        // either can go first.
        Exact = other.Exact ? NewExactPoint(Pool, *other.Exact) : nullptr;
        Index = -1;
    } else {
        Chain = other.Chain;
        Index = other.Index;
    }
}

void TSweepEvent::SetChainPoint(const Input::TChain* chain, int32_t index) {
    Release();
    Chain = chain;
    Index = index;
    Row = ChainPoint(chain, index).y;
}

// Different rows settle the order even for exact points, since floors that differ order the values
// too. Equal rows do not: y = 3 and y = 7/2 both have row 3, so once an exact point is involved
// the full comparison decides.
int32_t TSweepEvent::Compare(const TSweepEvent& other) const {
    if (Row != other.Row) {
        CountPredicate(TPredicateCounts::kEventOrder, true);
        return Row < other.Row ? -1 : 1;
    }
    if (!IsExact() && !other.IsExact()) {
        CountPredicate(TPredicateCounts::kEventOrder, true);
        const TGridPoint& a = Grid();
        const TGridPoint& b = other.Grid();
        if (a.y != b.y)
            return a.y < b.y ? -1 : 1;
        if (a.x != b.x)
            return a.x < b.x ? -1 : 1;
        return 0;
    }
    return CompareSweepOrder(Point(), other.Point());
}

TSegment* TSweepEvent::MakeSegment(TRecordPool& segmentPool) const {
    if (IsExact())
        return nullptr;
    auto* s = new (NewRecord(segmentPool)) TSegment;
    s->Chain = Chain;
    s->SetIndex(Index);
    s->Next = nullptr;
    return s;
}

uint64_t TSweepEventHeap::CellsPerBlock(int32_t expected) {
    return static_cast<uint64_t>(std::clamp(std::max(expected, 1), 32, 16192));
}

// The heap is numbered from 1, with the children of n at 2n and 2n + 1, so slot 0 stays unused.
TSweepEventHeap::TSweepEventHeap(int32_t expected)
    : Cells_(static_cast<size_t>(std::max(expected, 1)) + 2, nullptr),
      OwnCells_(sizeof(TSweepEventCell), CellsPerBlock(expected)) {}

TSweepEventCell* TSweepEventHeap::NewCell() {
    void* storage = OwnCells_.New();
    if (!storage)
        throw std::bad_alloc();
    return new (storage) TSweepEventCell;
}

void TSweepEventHeap::FreeCell(TSweepEventCell* cell) {
    OwnCells_.Delete(cell);
}

TSweepEventCell* TSweepEventHeap::Insert(TSweepEvent* event, TActiveInfo* data) {
    // Both steps that can throw, this growth and NewCell, come before Count_ changes, so a failed
    // insert leaves the heap as it was and the caller still holds the event.
    if (Count_ + 2 >= Cells_.size())
        Cells_.resize(2 * size_t(Count_) + 2, nullptr);
    TSweepEventCell* cell = NewCell();
    cell->Event = event;
    cell->Data = data;
    cell->Row = event->Row;
    const uint32_t leaf = ++Count_;

    // The path from the root to the new leaf has depth + 1 positions; the one at step k is
    // leaf >> (depth - k). Find the first step whose cell is greater than the new event.
    const int32_t depth = 31 - __builtin_clz(leaf); // leaf >= 1
    // Cells along the path never decrease from root to leaf, so the place can be found by halving.
    // For leaf 13 the depth is 3 and the path is 1, 3, 6, 13.
    int32_t lo = 0;
    int32_t hi = depth; // the leaf itself is empty and counts as greater
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        TSweepEventCell* other = Cells_[leaf >> (depth - mid)];
        const int32_t c = SweepEventOrder::CompareCells(*other, *cell);
        if (c == 0) {
            other->Position |= TSweepEventCell::kTie;
            cell->Position |= TSweepEventCell::kTie;
            // The new cell goes right below its equal, which keeps the heap order.
            lo = hi = mid + 1;
            break;
        }
        if (c > 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    // An equal cell right above the place must know of its twin, so IsLastAtPoint can trust the
    // tie bits.
    if (lo > 0 && !cell->HasTie()) {
        TSweepEventCell* above = Cells_[leaf >> (depth - lo + 1)];
        if (SweepEventOrder::CompareCells(*above, *cell) == 0) {
            above->Position |= TSweepEventCell::kTie;
            cell->Position |= TSweepEventCell::kTie;
        }
    }
    // Moves cells down starting at the leaf, so each one lands in a slot already vacated. With
    // leaf 13 and lo = 1, the cell at 6 goes to 13, the one at 3 goes to 6, and the new cell takes
    // 3.
    for (int32_t k = depth; k > lo; --k)
        Place(Cells_[leaf >> (depth - k + 1)], leaf >> (depth - k));
    Place(cell, leaf >> (depth - lo));
    return cell;
}

// Pulls the smaller child up at each level until the hole is at a leaf, without looking at the
// cell that will fill it. Detach then lets SiftUp find that cell's place from below, which saves a
// comparison per level on the way down.
uint32_t TSweepEventHeap::SiftHoleDown(uint32_t hole) {
    for (;;) {
        uint32_t child = 2 * hole;
        if (child > Count_)
            return hole;
        child = SmallerChild(child);
        Place(Cells_[child], hole);
        hole = child;
    }
}

// The climb may pass the position where the hole first was: after a removal from the middle, the
// filling cell can come from another branch and be smaller than the removed cell's parent.
void TSweepEventHeap::SiftUp(TSweepEventCell* cell, uint32_t hole) {
    while (hole > 1) {
        TSweepEventCell* parent = Cells_[hole / 2];
        const int32_t c = SweepEventOrder::CompareCells(*parent, *cell);
        if (c == 0) {
            parent->Position |= TSweepEventCell::kTie;
            cell->Position |= TSweepEventCell::kTie;
            break;
        }
        if (c < 0)
            break;
        Place(parent, hole);
        hole /= 2;
    }
    Place(cell, hole);
}

void TSweepEventHeap::Detach(uint32_t position) {
    TSweepEventCell* removed = Cells_[position];
    TSweepEventCell* last = Cells_[Count_];
    Cells_[Count_] = nullptr;
    // The count drops before the sinking, so that the emptied last slot is not taken for a child.
    --Count_;
    if (removed != last)
        SiftUp(last, SiftHoleDown(position));
    // Only the cell is freed; its event is left to the caller, who must have read it beforehand.
    FreeCell(removed);
}

void TSweepEventHeap::PopTop() {
    if (Count_ > 0)
        Detach(1);
}

void TSweepEventHeap::Remove(TSweepEventCell* cell) {
    Detach(cell->Index());
}

// Needs a heap that is not empty. A cell equal to the top has only equal cells above it, so one of
// the top's two children must be equal as well, and looking at those is enough. A set tie bit may
// outlive its twin, hence the comparisons.
bool TSweepEventHeap::IsLastAtPoint() const {
    const TSweepEventCell* top = Cells_[1];
    if (!top->HasTie() || Count_ == 1)
        return true;
    if (SweepEventOrder::CompareCells(*top, *Cells_[2]) == 0)
        return false;
    return !(Count_ >= 3 && SweepEventOrder::CompareCells(*top, *Cells_[3]) == 0);
}

TSweepEventQueue::TSweepEventQueue()
    : ExactPool_(sizeof(TExactPoint), kExactPointsPerBlock),
      EventPool_(sizeof(TSweepEvent), kEventsPerBlock) {}

TSweepEventQueue::~TSweepEventQueue() {
    Clear();
}

// An estimate for sizing only, since the heap grows when needed: 100 chains give 200, 10000 give 2
// * 100 + 512 = 712.
int32_t TSweepEventQueue::LaterEventsFor(int32_t chains) {
    const int64_t twice = 2 * int64_t(std::max(chains, 0));
    if (twice < 512)
        return static_cast<int32_t>(twice);
    return 2 * static_cast<int32_t>(std::sqrt(static_cast<double>(chains))) + 512;
}

void TSweepEventQueue::Setup(TActiveList* list, int32_t chains) {
    Clear();
    Starts_ = std::make_unique<TSweepEventHeap>(chains);
    Points_ = std::make_unique<TSweepEventHeap>(LaterEventsFor(chains));
    List_ = list;
}

TSweepEvent* TSweepEventQueue::NewEvent(const Input::TChain* chain, int32_t index) {
    return new (NewRecord(EventPool_)) TSweepEvent(&ExactPool_, chain, index);
}

TSweepEvent* TSweepEventQueue::NewEvent(const TExactPoint& point) {
    void* storage = NewRecord(EventPool_);
    // The constructor copies the point into another pool and may throw. No event exists then, so
    // just the storage is returned.
    try {
        return new (storage) TSweepEvent(&ExactPool_, point);
    } catch (...) {
        EventPool_.Delete(storage);
        throw;
    }
}

void TSweepEventQueue::DeleteEvent(TSweepEvent* event) {
    event->~TSweepEvent();
    EventPool_.Delete(event);
}

TSweepEventCell* TSweepEventQueue::AddStart(const Input::TChain* chain) {
    TSweepEvent* event = NewEvent(chain, 0);
    try {
        return Starts_->Insert(event, nullptr);
    } catch (...) {
        DeleteEvent(event);
        throw;
    }
}

// Takes over the event even when it fails: on an exception it is already deleted, and the caller
// must not free it again.
TSweepEventCell* TSweepEventQueue::AddLater(TSweepEvent* event, TActiveInfo* data) {
    try {
        return Points_->Insert(event, data);
    } catch (...) {
        DeleteEvent(event);
        throw;
    }
}

// Works on cells of the later events only. The cell is gone afterwards, so pointers kept to it
// must be dropped.
void TSweepEventQueue::Cancel(TSweepEventCell* cell) {
    TSweepEvent* event = cell->Event;
    Points_->Remove(cell);
    DeleteEvent(event);
}

// Tells where a chain point would fall against both heap tops. With the later top at (5, 2) and
// the first start at (1, 4), the point (0, 1) is kFirst, (0, 3) is kAfterTop and (5, 2) itself is
// kAmong. kAfterTop speaks of the top alone; other queued events may still come before the point.
TSweepEventQueue::TPlace TSweepEventQueue::PlaceOf(const Input::TChain* chain,
                                                   int32_t index) const {
    const TGridPoint& p = ChainPoint(chain, index);
    // The order of a queued cell against the point: -1 before it, 0 the same point, 1 after it.
    const auto order = [&p](const TSweepEventCell* cell) {
        if (cell->Row != p.y)
            return cell->Row < p.y ? -1 : 1;
        const TSweepEvent& e = *cell->Event;
        // The point is passed first here, so the sign is turned to give the cell's order against
        // it.
        if (e.IsExact())
            return -CompareSweepOrder(TPointRef(p), e.Point());
        const TGridPoint& q = e.Grid();
        if (q.y != p.y)
            return q.y < p.y ? -1 : 1;
        return q.x < p.x ? -1 : q.x > p.x ? 1 : 0;
    };
    const TSweepEventCell* top = Points_ ? Points_->Top() : nullptr;
    const TSweepEventCell* start = Starts_ ? Starts_->Top() : nullptr;
    // An empty heap counts as lying after the point, which also keeps the kAfterTop test from
    // reading a null top.
    const int32_t toTop = top ? order(top) : 1;
    if (toTop > 0 && (!start || order(start) > 0))
        return TPlace::kFirst;
    if (toTop < 0 && (!start || SweepEventOrder::CompareCells(*start, *top) >= 0))
        return TPlace::kAfterTop;
    return TPlace::kAmong;
}

namespace {

// The flag keeps an entry from being listed twice when several events at one point belong to it.
[[gnu::always_inline]] inline void Touch(std::vector<TActiveInfo*>& touched, TActiveInfo* entry) {
    if (!entry || (entry->Flags & TActiveInfo::kTouched) != 0)
        return;
    entry->Flags |= TActiveInfo::kTouched;
    touched.push_back(entry);
}

// The entries a popped later event belongs to.
[[gnu::always_inline]] inline void TouchCell(std::vector<TActiveInfo*>& touched,
                                             TSweepEventCell* cell) {
    TActiveInfo* entry = cell->Data;
    if (!entry)
        return;
    // The cell's address tells a pending crossing from the entry's other events. The link is
    // cleared because the cell is about to be freed.
    if (entry->PendingCrossing == cell) {
        // A crossing belongs to the entry and to its right neighbour.
        entry->PendingCrossing = nullptr;
        Touch(touched, entry);
        if (entry->Node && entry->Node->Next)
            Touch(touched, entry->Node->Next->Value_);
    } else {
        Touch(touched, entry);
    }
}

} // namespace

bool TSweepEventQueue::LoneTopsInPlace_ = true;

void TSweepEventQueue::SetLoneTopsInPlace(bool on) {
    LoneTopsInPlace_ = on;
}

// Flattened: every far segment of the sweep comes this way, and the heap's sinking, the cells'
// comparisons and the touched list's push are worth no calls of their own here.
__attribute__((flatten)) bool
TSweepEventQueue::PopLoneTopInPlace(TSweepEvent& current, std::vector<TActiveInfo*>& touched,
                                    const Input::TChain* chain, int32_t index,
                                    TActiveInfo* heldData) {
    TActiveInfo* entry = nullptr;
    const bool taken = TakeLoneTop(current, chain, index, heldData, entry);
    // A single event brings at most one entry, so the flag is tested but need not be set.
    if (taken && entry && (entry->Flags & TActiveInfo::kTouched) == 0)
        touched.push_back(entry);
    return taken;
}

// Pops every event at the smallest point, leaving that point in current, and returns false when
// both heaps are empty. A held event enters the heap only in exchange for a popped later event,
// and it must lie after that event's point.
__attribute__((flatten)) bool TSweepEventQueue::PopPoint(TSweepEvent& current,
                                                         TRecordPool& segmentPool,
                                                         std::vector<TActiveInfo*>& touched,
                                                         std::vector<TSegment*>& newSegments,
                                                         TSweepEvent* held, TActiveInfo* heldData) {
    const bool haveStarts = Starts_ && !Starts_->Empty();
    const bool havePoints = Points_ && !Points_->Empty();
    if (!haveStarts && !havePoints)
        return false;
    // Negative means only starts are at the point, positive only later events, and zero both.
    int32_t c = -1;
    if (haveStarts && havePoints)
        c = SweepEventOrder::CompareCells(*Starts_->Top(), *Points_->Top());
    else if (havePoints)
        c = 1;
    const size_t firstTouched = touched.size();
    if (c >= 0) {
        bool first = true;
        for (;;) {
            TSweepEventCell* cell = Points_->Top();
            // Must be asked before the top is replaced or popped, as it compares the top with its
            // children.
            const bool last = Points_->IsLastAtPoint();
            TouchCell(touched, cell);
            TSweepEvent* event = cell->Event;
            if (first)
                current.CopyFrom(*event);
            first = false;
            if (held) {
                Points_->ReplaceTop(held, heldData);
                held = nullptr;
            } else {
                Points_->PopTop();
            }
            DeleteEvent(event);
            if (last || Points_->Empty())
                break;
        }
        // Only the entries added by this call are cleared; those the caller had listed before keep
        // their flags.
        for (size_t i = firstTouched; i < touched.size(); ++i)
            touched[i]->Flags &= ~TActiveInfo::kTouched;
        if (c > 0)
            return true;
    }
    // When later events were popped too, current is copied again here and ends as the start's
    // chain vertex, at the same place.
    bool first = true;
    for (;;) {
        TSweepEventCell* cell = Starts_->Top();
        const bool last = Starts_->IsLastAtPoint();
        TSweepEvent* event = cell->Event;
        if (TSegment* s = event->MakeSegment(segmentPool))
            newSegments.push_back(s);
        if (first)
            current.CopyFrom(*event);
        first = false;
        Starts_->PopTop();
        DeleteEvent(event);
        if (last || Starts_->Empty())
            break;
    }
    return true;
}

void TSweepEventQueue::Drain(TSweepEventHeap* heap) {
    if (!heap)
        return;
    while (!heap->Empty()) {
        // PopTop frees the cell, so the event is read first.
        TSweepEvent* event = heap->Top()->Event;
        heap->PopTop();
        DeleteEvent(event);
    }
}

// Events go back to the queue's pools before the heaps that list them are dropped. Afterwards
// PopPoint returns false until Setup makes new heaps.
void TSweepEventQueue::Clear() {
    Drain(Starts_.get());
    Drain(Points_.get());
    Starts_.reset();
    Points_.reset();
}

} // namespace GeoMapper
