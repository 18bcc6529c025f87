#pragma once

// The steps of the first sweep's event heap and queue that every point the sweep passes plainly
// takes: the lone top's pop and the heap's sinking, inline for the sweep's own loop
// (TMapBuilder::FirstSweep) as well as for the queue's code. Included by those two and the
// heap's tests alone.

#include "graphics/geometry/GMPredicateCounts.h"
#include "graphics/planarmap/GMActiveList.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMSweepEvent.h"

#include <cassert>

namespace GeoMapper {

namespace SweepEventOrder {

// The order of two chain points of one row, as TSweepEvent::Compare gives it.
inline int32_t CompareColumns(const TSweepEvent& a, const TSweepEvent& b) {
    CountPredicate(TPredicateCounts::kEventOrder, true);
    const int32_t ax = a.Chain->Points[a.Index].x;
    const int32_t bx = b.Chain->Points[b.Index].x;
    return ax < bx ? -1 : ax > bx ? 1 : 0;
}

// Events of one row that are not both chain points, rare: out of line, so that the flattened
// pops do not carry the exact comparison in their sinking loops.
[[gnu::noinline]] inline int32_t CompareEventsOfOneRow(const TSweepEvent& a, const TSweepEvent& b) {
    return a.Compare(b);
}

// The order of two cells, as TSweepEvent::Compare gives it for their events. Not forced inline:
// most comparisons end on the rows the cells keep, and the compiler inlines that part alone where
// a caller's loop would spill for the rest.
inline int32_t CompareCells(const TSweepEventCell& a, const TSweepEventCell& b) {
    if (a.Row != b.Row) {
        CountPredicate(TPredicateCounts::kEventOrder, true);
        return a.Row < b.Row ? -1 : 1;
    }
    // Chain points of one row, the common tie, are ordered here without the call.
    if (!a.Event->IsExact() && !b.Event->IsExact())
        return CompareColumns(*a.Event, *b.Event);
    return CompareEventsOfOneRow(*a.Event, *b.Event);
}

} // namespace SweepEventOrder

[[gnu::always_inline]] inline void TSweepEventHeap::Place(TSweepEventCell* cell,
                                                          uint32_t position) {
    Cells_[position] = cell;
    cell->Position = (cell->Position & TSweepEventCell::kTie) | position;
}

// Place for a cell that moves up from `from`, where its position says it is: the position goes
// down by the distance, which keeps its tie bit.
[[gnu::always_inline]] inline void TSweepEventHeap::Lift(TSweepEventCell* cell, uint32_t from,
                                                         uint32_t to) {
    assert(cell->Index() == from && to < from);
    Cells_[to] = cell;
    cell->Position -= from - to;
}

// The smaller of the children at child and child + 1 (the one at child when it has no sibling);
// equal siblings learn of their twins.
[[gnu::always_inline]] inline uint32_t TSweepEventHeap::SmallerChild(uint32_t child) {
    if (child + 1 <= Count_) {
        TSweepEventCell* a = Cells_[child];
        TSweepEventCell* b = Cells_[child + 1];
        const int32_t c = SweepEventOrder::CompareCells(*a, *b);
        if (c == 0) {
            a->Position |= TSweepEventCell::kTie;
            b->Position |= TSweepEventCell::kTie;
        } else if (c > 0) {
            ++child;
        }
    }
    return child;
}

[[gnu::always_inline]] inline TSweepEventCell* TSweepEventHeap::ReplaceTop(TSweepEvent* event,
                                                                           TActiveInfo* data) {
    TSweepEventCell* cell = Cells_[1];
    cell->Event = event;
    cell->Data = data;
    // The event's row, kept for the comparisons below: the cells' moves store to the heap's
    // records, after which the compiler would read the cell's row again at every level.
    const int32_t row = event->Row;
    cell->Row = row;
    cell->Position = 0;
    // The smaller child goes up while it comes before the event; siblings and the child the event
    // stops above learn of their twins as in SiftHoleDown and Insert. The cell above the event's
    // place comes strictly before it.
    uint32_t hole = 1;
    for (;;) {
        uint32_t child = 2 * hole;
        if (child > Count_)
            break;
        child = SmallerChild(child);
        TSweepEventCell* smaller = Cells_[child];
        int32_t c;
        if (smaller->Row != row) {
            CountPredicate(TPredicateCounts::kEventOrder, true);
            c = smaller->Row < row ? -1 : 1;
        } else {
            c = SweepEventOrder::CompareCells(*smaller, *cell);
        }
        if (c == 0) {
            smaller->Position |= TSweepEventCell::kTie;
            cell->Position |= TSweepEventCell::kTie;
            break;
        }
        if (c > 0)
            break;
        Lift(smaller, child, hole);
        hole = child;
    }
    Place(cell, hole);
    return cell;
}

// PopLoneTopInPlace's steps; `entry` becomes the top's entry, for the caller to touch.
[[gnu::always_inline]] inline bool
TSweepEventQueue::TakeLoneTop(TSweepEvent& current, const Input::TChain* chain, int32_t index,
                              TActiveInfo* heldData, TActiveInfo*& entry) {
    if (!LoneTopsInPlace_ || !Points_)
        return false;
    const TSweepEventCell* firstStart = Starts_ ? Starts_->Top() : nullptr;
    return TakeLoneTopFrom(*Points_, firstStart, current, chain, index, heldData, entry);
}

[[gnu::always_inline]] inline bool
TSweepEventQueue::TakeLoneTopFrom(TSweepEventHeap& points, const TSweepEventCell* firstStart,
                                  TSweepEvent& current, const Input::TChain* chain, int32_t index,
                                  TActiveInfo* heldData, TActiveInfo*& entry) {
    if (points.Empty())
        return false;
    TSweepEventCell* top = points.Top();
    TSweepEvent* event = top->Event;
    if (event->IsExact())
        return false;
    // PlaceOf would find the held point kAfterTop (the top strictly before it, no start before
    // the top), and PopPoint take this one event and no start: the top alone at its point and
    // every start strictly after it. A chain point's row is its y.
    const TGridPoint& p = chain->Points[index];
    const TGridPoint& q = event->Chain->Points[event->Index];
    if (top->Row > p.y || (top->Row == p.y && q.x >= p.x))
        return false;
    if (top->HasTie() && !points.IsLastAtPoint())
        return false;
    if (firstStart && SweepEventOrder::CompareCells(*firstStart, *top) <= 0)
        return false;
    // The top's entry is touched alone (its flag never set, as the pop sets and clears it); a
    // chain point's cell is no entry's pending crossing.
    TActiveInfo* const data = top->Data;
    if (data && data->PendingCrossing == top)
        return false;
    entry = data;
    // current.CopyFrom(*event), and the record goes on as the held point, as SetChainPoint on
    // a new event of it would make it.
    // Release's clearing of a chain point would be overwritten at once: only an exact point
    // needs it, to give its record back.
    if (current.IsExact())
        current.Release();
    current.Row = top->Row;
    current.Chain = event->Chain;
    current.Index = event->Index;
    event->Chain = chain;
    event->Index = index;
    event->Row = p.y;
    points.ReplaceTop(event, heldData);
    return true;
}

[[gnu::always_inline]] inline TSweepEventQueue::TLoneTop
TSweepEventQueue::PopLoneTopInPlace(TSweepEvent& current, const Input::TChain* chain, int32_t index,
                                    TActiveInfo* heldData) {
    TActiveInfo* entry = nullptr;
    const bool taken = TakeLoneTop(current, chain, index, heldData, entry);
    return {taken, taken && entry && (entry->Flags & TActiveInfo::kTouched) == 0 ? entry : nullptr};
}

[[gnu::always_inline]] inline TSweepEventQueue::TLoneTopRun
TSweepEventQueue::BeginLoneTopRun() const {
    TLoneTopRun run;
    if (!LoneTopsInPlace_ || !Points_)
        return run;
    run.Points = Points_.get();
    run.FirstStart = Starts_ ? Starts_->Top() : nullptr;
    return run;
}

[[gnu::always_inline]] inline TSweepEventQueue::TLoneTop
TSweepEventQueue::PopLoneTopInPlace(const TLoneTopRun& run, TSweepEvent& current,
                                    const Input::TChain* chain, int32_t index,
                                    TActiveInfo* heldData) {
    // The first start read at the run's beginning is still the starts' top.
    assert(run.FirstStart == (Starts_ ? Starts_->Top() : nullptr) || !run.Points);
    TActiveInfo* entry = nullptr;
    const bool taken = run.Points && TakeLoneTopFrom(*run.Points, run.FirstStart, current, chain,
                                                     index, heldData, entry);
    return {taken, taken && entry && (entry->Flags & TActiveInfo::kTouched) == 0 ? entry : nullptr};
}

} // namespace GeoMapper
