#pragma once

// The queue's steps for the sweep's quiet pixels, inline for the sweep's loop, which takes them
// for nearly every quiet pixel (the next opening scheduled, the closing offered to be taken at
// once), as well as for the queue's own code. Included by those two alone.

#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMSegment2.h"
#include "graphics/planarmap/GMSnapEventQueue.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

namespace GeoMapper {

// The key of grid row y, 2y, held to the range of the keys.
inline int32_t GMSnapEventQueueRowKey(int32_t y) {
    return int32_t(std::clamp<int64_t>(2 * int64_t(y), std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// The key of the band from grid row y to y + 1, 2y + 1, held to the range of the keys.
inline int32_t GMSnapEventQueueBandKey(int32_t y) {
    return int32_t(std::clamp<int64_t>(2 * int64_t(y) + 1, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

[[gnu::always_inline]] inline void TSnapEventHeap::Put(TSnapHeapEntry* entry, uint32_t slot,
                                                       bool track) {
    Slots_[slot] = entry;
    if (track)
        entry->Position = (entry->Position & TSnapHeapEntry::kTie) | slot;
}

// The smaller of the children at child and child + 1 (the one at child when it has no sibling);
// equal siblings learn of their twins.
[[gnu::always_inline]] inline uint32_t TSnapEventHeap::SmallerChild(uint32_t child, bool byPixel) {
    if (child + 1 <= Count_) {
        const int32_t c = CompareWith(*Slots_[child], *Slots_[child + 1], byPixel);
        if (c > 0) {
            ++child;
        } else if (c == 0) {
            Slots_[child]->Position |= TSnapHeapEntry::kTie;
            Slots_[child + 1]->Position |= TSnapHeapEntry::kTie;
        }
    }
    return child;
}

[[gnu::always_inline]] inline TSnapHeapEntry*
TSnapEventHeap::ReplaceTopWith(TSnapEvent* event, TSegment2* data, bool track, bool byPixel) {
    TSnapHeapEntry* entry = Slots_[1];
    entry->Event = event;
    entry->Data = data;
    entry->Position = 1;
    if (byPixel)
        entry->Order = OrderOf(*event);
    // The smaller child goes up while it comes before the event; siblings and the child the event
    // stops above learn of their twins, as in Remove and Insert.
    uint32_t hole = 1;
    while (2 * hole <= Count_) {
        uint32_t child = 2 * hole;
        child = SmallerChild(child, byPixel);
        TSnapHeapEntry* smaller = Slots_[child];
        const int32_t c = CompareWith(*smaller, *entry, byPixel);
        if (c > 0)
            break;
        if (c == 0) {
            smaller->Position |= TSnapHeapEntry::kTie;
            entry->Position |= TSnapHeapEntry::kTie;
            break;
        }
        Put(smaller, hole, track);
        hole = child;
    }
    Put(entry, hole, track);
    return entry;
}

[[gnu::always_inline]] inline TSnapHeapEntry* TSnapEventHeap::ReplaceTopByPixel(TSnapEvent* event,
                                                                                TSegment2* data) {
    return ReplaceTopWith(event, data, false, true);
}

[[gnu::always_inline]] inline void
TSnapEventQueue::ScheduleNextQuietVertexInline(TSegment2* key, const TGridPoint* step) {
    assert(QuietStepsFromTheStep_ == (QuietVerticesFromTheStep_ && QuietVerticesDirect_ &&
                                      RunPointScheduling_ && RowLookEndedEarly_));
    if (!QuietStepsFromTheStep_) {
        ScheduleNextQuietVertex(key);
        return;
    }
    TEdge* edge = key->Edge;
    const int32_t i = key->Index;
    // The run points the chain holds, a prefix of 1..RunLength (PointRefAt's rule); the key's
    // edge and its run do not change while the key is in the sweep.
    int32_t runEnd = key->RunEnd;
    if (runEnd == 0) {
        runEnd = std::min(edge->RunLength(), edge->Chain->Count - edge->First);
        key->RunEnd = runEnd;
    }
    assert(Current_ && Current_->Kind == TSnapEvent::kPixelOpen);
    assert(i >= 1 && i + 1 <= runEnd && step == edge->Chain->Points + edge->First + i - 1);
    assert(runEnd == std::min(edge->RunLength(), edge->Chain->Count - edge->First));
    assert(step[1].y > step[0].y);
    const int32_t b = i + 1;
    const TGridPoint pb = step[1];
    // ScheduleNextRunVertex's steps for the current opening where the run point after b is in the
    // chain and above b's row: b rises from i, so its event is an opening; b + 1 <= runEnd, which
    // is at most the run length, so b is short of the edge's last index l (no test of the lead
    // at the end, and the opening is BeforeEnd); the run point after b is above the row, so the
    // opening StepsUp and the row's look ends at once.
    if (b + 1 > runEnd || step[2].y <= pb.y) {
        ScheduleNextQuietVertex(key);
        return;
    }
    TSnapEvent* ev = Current_;
    Current_ = nullptr;
    ev->Point = pb;
    ev->Key = GMSnapEventQueueRowKey(pb.y);
    ev->Edge = edge;
    ev->Vertex = b;
    ev->OnPixel = RunOpeningsOnPixel_;
    ev->BeforeEnd = RunOpeningsBeforeEnd_;
    ev->StepsUp = RunOpeningsStepUp_;
    if (OpeningTaken_ && Openings_->OrderedByPixel()) {
        OpeningTaken_ = false;
        Openings_->ReplaceTopByPixel(ev, key);
    } else {
        PushEvent(ev, key);
    }
}

[[gnu::always_inline]] inline bool TSnapEventQueue::TakeCloseNowOnRow(const TGridPoint& pixel,
                                                                      TSegment2* leftSide) {
    const int32_t key = GMSnapEventQueueBandKey(pixel.y);
    if (CurrentRow_ != key - 1)
        return false;
    const TSnapHeapEntry* opening = NextOpening();
    if (opening && opening->Event->Key <= CurrentRow_)
        return false;
    ListA_.reset(leftSide);
    ListB_.clear();
    CurrentRow_ = key;
    return true;
}

[[gnu::always_inline]] inline bool
TSnapEventQueue::TakeCloseNowFromSeedsInline(const TGridPoint& pixel, TSegment2* leftSide) {
    // TakeCloseNow has found the held closings, the closings and the on-row and band heaps
    // empty. Where no seed is to be moved, TakeCloseNowAnyQueue's checks of those heaps are
    // known to pass; a seed to move goes there, called last so that this path saves no
    // registers.
    if (!CloseNowChecksOnce_ || !ClosingsRefusedFirst_ || (OpeningsEmpty() && !Seeds_->Empty()))
        return TakeCloseNowAnyQueue(pixel, leftSide);
    assert(ClosingsEmpty() && Even_->Empty() && Odd_->Empty());
    return TakeCloseNowOnRow(pixel, leftSide);
}

[[gnu::always_inline]] inline bool TSnapEventQueue::TakeCloseNowInline(const TGridPoint& pixel,
                                                                       TSegment2* leftSide) {
    if (RefusesCloseNow())
        return false;
    return TakeCloseNowFromSeedsInline(pixel, leftSide);
}

} // namespace GeoMapper
