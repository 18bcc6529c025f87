#pragma once

// Events of the snap-rounding sweep: hot-pixel openings and closings, edge vertices and the
// crossings of edge segments with pixel sides, ordered by row band, then along the band. Five heaps
// keep openings, on-row events, in-band events and closings apart so that the next event is always
// found among at most three tops.

#include "graphics/geometry/GMExactPoint.h"
#include "graphics/planarmap/GMRecordPool.h"
#include "graphics/planarmap/GMSnapKeyList.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace GeoMapper {

class TActive2List;
class TEdge;
struct TSegment2;

struct TSnapEvent {
    static constexpr int32_t kExitRight = 1;
    static constexpr int32_t kEnterLeft = 2;
    static constexpr int32_t kPixelOpen = 3;
    static constexpr int32_t kVertex = 4;
    static constexpr int32_t kExitLeft = 5;
    static constexpr int32_t kEnterRight = 6;
    static constexpr int32_t kPixelClose = 7;

    // Where the exact point and direction go back when the event is freed.
    TRecordPool* Owner = nullptr;
    int32_t Kind = 0;
    // Openings and closings: the pixel's grid point.
    TGridPoint Point{0, 0};
    // The vertex's index in Edge, or -1.
    int32_t Vertex = -1;
    TEdge* Edge = nullptr;
    // Crossings: the crossing point and the triple (-dx, -dy, dx) of the crossing segment.
    TExactPoint* Exact = nullptr;
    TExactPoint* Direction = nullptr;
    int32_t Key = 0;
    // Crossings of a segment between grid points: the crossing point as Exact holds it, X / W and
    // Y / W in integers; W is 0 for other events (TSnapEventQueue::SetCrossingsInIntegers).
    int64_t GridX = 0;
    int64_t GridY = 0;
    int64_t GridW = 0;
    // The closing of a pixel kept for the result graph alone (see TMapBuilder::IsQuietOpening).
    bool Quiet = false;
    // An opening made from a run point of its edge: the vertex is the pixel's grid point, which
    // Classify then need not read again (TSnapEventQueue::SetRunOpeningsOnPixel).
    bool OnPixel = false;
    // An opening made from a run point of its edge that is not the edge's last vertex: Classify
    // then need not work the last index out (TSnapEventQueue::SetRunOpeningsBeforeEnd).
    bool BeforeEnd = false;
    // An opening made from a run point of its edge, not the edge's last vertex, where the chain
    // holds the run point after it and that lies on a higher row: the key's next step goes up
    // from the pixel's grid point, which TMapBuilder::IsQuietOpening then need not work out from
    // the edge's run again (TSnapEventQueue::SetRunOpeningsStepUp).
    bool StepsUp = false;

    bool IsCrossing() const {
        return Kind == kExitRight || Kind == kEnterLeft || Kind == kExitLeft || Kind == kEnterRight;
    }
    // The point that orders the event along its row band.
    TPointRef Position() const;
};

// A heap slot's occupant; the top bit of Position marks that an equal entry was met.
struct TSnapHeapEntry {
    static constexpr uint32_t kTie = 0x80000000u;

    TSnapEvent* Event = nullptr;
    TSegment2* Data = nullptr;
    uint32_t Position = 0;
    // The event's key and column as one number (OrderOf), which the heaps of pixel events
    // compare in their place (TSnapEventHeap::SetOrderedByPixel); unset in other heaps.
    uint64_t Order = 0;

    uint32_t Slot() const { return Position & ~kTie; }
    bool HasTie() const { return (Position & kTie) != 0; }
};

// Binary min-heap in snap event order, slots numbered from 1.
class TSnapEventHeap {
public:
    // Room for `capacity` entries before the slot vector grows; entries from an own pool.
    explicit TSnapEventHeap(int32_t capacity);
    // Entries in blocks of `entriesPerBlock`.
    TSnapEventHeap(int32_t capacity, uint64_t entriesPerBlock);
    ~TSnapEventHeap();
    TSnapEventHeap(const TSnapEventHeap&) = delete;
    TSnapEventHeap& operator=(const TSnapEventHeap&) = delete;

    static uint64_t EntriesPerBlock(int32_t capacity);

    TSnapHeapEntry* Insert(TSnapEvent* event, TSegment2* data);
    TSnapHeapEntry* Top() const { return Count_ > 0 ? Slots_[1] : nullptr; }
    TSnapHeapEntry* At(uint32_t slot) const { return slot <= Count_ ? Slots_[slot] : nullptr; }
    // False when empty. The event stays the caller's.
    bool PopTop();
    // PopTop and Insert in one: the top's entry takes the event and sinks from the root. The heap
    // must not be empty; the top's event stays the caller's.
    TSnapHeapEntry* ReplaceTop(TSnapEvent* event, TSegment2* data);
    // ReplaceTop of a heap that is OrderedByPixel, its steps taken inline: defined inline beside
    // the queue's steps (GMSnapEventQueueInline.h), which alone call it.
    inline TSnapHeapEntry* ReplaceTopByPixel(TSnapEvent* event, TSegment2* data);
    void Remove(TSnapHeapEntry* entry);
    // Whether a child of the top is equal to it.
    bool TopHasEqualChild() const;
    // On (taken while empty, by a heap that keeps no slots): the heap holds events whose order
    // is their key, then their pixel's column, and compares their entries' Order instead of the
    // events. Off (as made, and once slots are tracked): it compares the events.
    void SetOrderedByPixel(bool on) { ByPixel_ = on && !TracksSlots_; }
    bool OrderedByPixel() const { return ByPixel_; }
    // The key in the high half and the column in the low one, each with its sign bit flipped:
    // the numbers' order is that of (Key, Point.x) as signed pairs, and they are equal exactly
    // where both are.
    static uint64_t OrderOf(const TSnapEvent& event) {
        return (uint64_t(uint32_t(event.Key) ^ 0x80000000u) << 32) |
               uint64_t(uint32_t(event.Point.x) ^ 0x80000000u);
    }
    // -1, 0 or +1 as the heap orders a and b.
    inline int32_t CompareEntries(const TSnapHeapEntry& a, const TSnapHeapEntry& b) const;
    // Off: the entries' slots are not kept up to date, which saves a write to each entry moved;
    // Remove then looks for the entry through the heap, and the slot an entry holds means
    // nothing. On (as made): every entry knows its slot. Its tie mark is kept either way.
    void SetSlotsTracked(bool on);
    bool TracksSlots() const { return TracksSlots_; }
    // On: Insert into an empty heap and PopTop of a heap of one or two entries take their few
    // steps directly, without the general steps' set-up; most closings and crossings are alone
    // in their heap or nearly. Off: every insertion and pop goes through the general steps (the
    // path the direct ones are checked against).
    static void SetLoneEntriesDirect(bool on);

    uint32_t Count() const { return Count_; }
    bool Empty() const { return Count_ == 0; }
    size_t SlotCount() const { return Slots_.size(); }
    uint64_t BlockEntries() const { return BlockEntries_; }

private:
    uint32_t Count_ = 0;
    std::vector<TSnapHeapEntry*> Slots_;
    uint64_t BlockEntries_;
    TRecordPool Entries_;
    bool TracksSlots_ = true;
    bool ByPixel_ = false;
    static bool LoneEntriesDirect_;

    // Insert and PopTop through the general steps.
    TSnapHeapEntry* InsertAnywhere(TSnapEvent* event, TSegment2* data);
    bool PopTopAnywhere();

    void Put(TSnapHeapEntry* entry, uint32_t slot, bool track);
    // `byPixel`: the entries are given their Order and compared by it (SetOrderedByPixel).
    TSnapHeapEntry* InsertWith(TSnapEvent* event, TSegment2* data, bool track, bool byPixel);
    TSnapHeapEntry* ReplaceTopWith(TSnapEvent* event, TSegment2* data, bool track, bool byPixel);
    void RemoveAt(TSnapHeapEntry* entry, uint32_t hole, bool track, bool byPixel);
    uint32_t SmallerChild(uint32_t child, bool byPixel);
    static int32_t CompareWith(const TSnapHeapEntry& a, const TSnapHeapEntry& b, bool byPixel);
};

class TSnapEventQueue {
public:
    static constexpr uint64_t kExactValuesPerBlock = 512;
    static constexpr uint64_t kEventsPerBlock = 1024;
    static constexpr int32_t kNoRow = int32_t(0x80000000u);

    TSnapEventQueue();
    ~TSnapEventQueue();
    TSnapEventQueue(const TSnapEventQueue&) = delete;
    TSnapEventQueue& operator=(const TSnapEventQueue&) = delete;

    // Heap capacities at set-up for a graph of n edges.
    static int32_t SeedCapacity(int32_t edges);
    static int32_t OpeningCapacity(int32_t edges);
    static constexpr int32_t kSmallHeapCapacity = 3;

    // -1, 0 or +1: a is taken before b, together with it, after it. Events of different rows or
    // bands are ordered inline by their keys.
    static int32_t Compare(const TSnapEvent& a, const TSnapEvent& b) {
        if (a.Key != b.Key)
            return a.Key < b.Key ? -1 : 1;
        // Two openings of one row, the openings heap's every comparison: their pixels' columns
        // order them, as CompareWithinKey's steps for two grid points of one kind do.
        if (a.Kind == TSnapEvent::kPixelOpen && b.Kind == TSnapEvent::kPixelOpen &&
            OpeningsByColumn_)
            return a.Point.x < b.Point.x ? -1 : (a.Point.x > b.Point.x ? 1 : 0);
        return CompareWithinKey(a, b);
    }
    // Compare of two events with the same key.
    static int32_t CompareWithinKey(const TSnapEvent& a, const TSnapEvent& b);
    // Off: Compare orders openings of one row through CompareWithinKey as well (the general
    // path the inline order is checked against).
    static void SetOpeningsByColumn(bool on);
    // On: the seeds, openings and closings, which give up their top alone, keep no slots in
    // their entries (TSnapEventHeap::SetSlotsTracked); only the crossings' heaps, whose entries
    // are cancelled, do. Off: every heap keeps them (the general path this is checked against).
    // Taken at Setup.
    static void SetSlotsOnlyWhereCancelled(bool on);
    // 2y on a grid row, 2 floor(y) + 1 between rows.
    static int32_t KeyOf(const TPointRef& p);
    // Whether the edge schedules its vertex at the start (end 0) or last point (end 1).
    static bool LeadsAtEnd(const TEdge* edge, int end);
    // Off: LeadsAtEnd compares the two directions through TEdgeRef::CompareDirection always (the
    // general path the directions read straight from the edges' chains are checked against).
    static void SetLeadsByChainSlopes(bool on);

    void Setup(int32_t edgeCount, TActive2List* list);
    void SeedEdge(TEdge* edge);
    void ScheduleNextVertex(TSegment2* key);
    // ScheduleNextVertex for a key that has just passed a quiet pixel: the key's segment runs
    // between its edge's run points Index and Index + 1, both in the chain, and the current event
    // is the opening of that pixel, which nothing reads again (TMapBuilder::IsQuietOpening and
    // PassQuietVertex). The checks those facts answer are left out, and the next opening takes
    // the current event over instead of a new one; the current event is then none.
    void ScheduleNextQuietVertex(TSegment2* key);
    // The same where the caller hands on the chain points of the key's segment, `step`: the
    // pixel's grid point, which is the key's run point Index, and the run point after it, on a
    // higher row (TMapBuilder::IsQuietOpening). Where the chain holds one more run point after
    // those, on a higher row still, the next opening is made from the step and the key's run end
    // (TSegment2::RunEnd, worked out once) without the edge's last index; otherwise, as
    // ScheduleNextQuietVertex.
    void ScheduleNextQuietVertex(TSegment2* key, const TGridPoint* step);
    // Its steps, inline where GMSnapEventQueueInline.h is included.
    inline void ScheduleNextQuietVertexInline(TSegment2* key, const TGridPoint* step);
    // Off: ScheduleNextQuietVertex with a step is ScheduleNextQuietVertex without one (the general
    // path the step's scheduling is checked against).
    static void SetQuietVerticesFromTheStep(bool on);
    // Off: ScheduleNextQuietVertex is ScheduleNextVertex (the general path the quiet steps'
    // scheduling is checked against).
    static void SetQuietVerticesDirect(bool on);
    // Off: ScheduleNextVertex reads the points of run vertices through the edge's point access
    // as well (the general path the events are checked against).
    static void SetRunPointScheduling(bool on);
    // Off: openings scheduled from run points are not marked TSnapEvent::OnPixel, and Classify
    // reads each opening's vertex to tell whether it is the pixel's grid point (the general path
    // the marked openings are checked against).
    static void SetRunOpeningsOnPixel(bool on);
    // Off: openings scheduled from run points are not marked TSnapEvent::BeforeEnd, and Classify
    // reads the edge's last index for each (the general path the marked openings are checked
    // against).
    static void SetRunOpeningsBeforeEnd(bool on);
    // Off: openings scheduled from run points are not marked TSnapEvent::StepsUp, and the quiet
    // pixels' test reads each opening's step through the edge's run (the general path the marked
    // openings are checked against).
    static void SetRunOpeningsStepUp(bool on);
    // Off: a key's next run vertex above its segment's start looks for more openings of its row
    // through the loop's set-up also where the run point after it lies above the row (the general
    // path the early end is checked against).
    static void SetRowLookEndedEarly(bool on);
    // `grid`, when given, is the point in integers as TSegment2::TestPixelCrossing gives it.
    TSnapHeapEntry* PushCrossing(int32_t kind, TExactPoint* point, TExactPoint* direction,
                                 int32_t key, TSegment2* data, const int64_t* grid = nullptr);
    // PushCrossing's event, not queued: QueueCrossing queues it, TakeCrossingNow takes it at once.
    TSnapEvent* NewCrossing(int32_t kind, TExactPoint* point, TExactPoint* direction, int32_t key,
                            const int64_t* grid = nullptr);
    TSnapHeapEntry* QueueCrossing(TSnapEvent* event, TSegment2* data);
    // The crossing `event` of `data`, in a band, that would be the next event if queued now: no
    // event on the row or in a band is queued, and no opening of the current row (the seed moved
    // first where the openings are empty, as Pop would move it). Then Pop's steps for it are done
    // and true is returned; else nothing is queued and false (the seed stays moved: Pop, which
    // comes next, would have moved it).
    bool TakeCrossingNow(TSnapEvent* event, TSegment2* data);
    // Off: crossings keep no integer form, and two crossings of one row or band are ordered
    // through their exact points alone (the general path the integer order is checked against).
    static void SetCrossingsInIntegers(bool on);
    TSnapHeapEntry* PushPixelClose(const TGridPoint& pixel, TSegment2* leftSide);
    // The closing of a pixel kept for the result graph alone (TSnapEvent::Quiet). While the
    // closings are empty such closings are held in a few slots of their own, without events, and
    // Pop takes the first of them in the closings' order (row band, then column: pixels lie
    // inside the frame, so no two closings compare equal and any queue takes them in one order)
    // where it would take the closings' top, with an event of the queue's own; a closing that
    // finds no slot, and any PushPixelClose, first puts the held ones into the closings.
    void PushQuietClose(const TGridPoint& pixel, TSegment2* key);
    // Off: PushQuietClose queues every closing in the closings (the general path the held
    // closings are checked against).
    static void SetHeldQuietCloses(bool on);
    // The closing of a pixel at the current row that would be the next event, popped at once: no
    // event on the row, in the band or closing is queued, and the next opening lies in a later
    // row. Then Pop's steps for it are done (ListA holds `leftSide`, the band is the current row;
    // Current stays as it was, the opening or none where ScheduleNextQuietVertex took the opening
    // over) and true is returned; else nothing is queued and false.
    bool TakeCloseNow(const TGridPoint& pixel, TSegment2* leftSide) {
        if (RefusesCloseNow())
            return false;
        return TakeCloseNowFromSeeds(pixel, leftSide);
    }
    // Its steps, inline where GMSnapEventQueueInline.h is included.
    inline bool TakeCloseNowInline(const TGridPoint& pixel, TSegment2* leftSide);
    // Off: TakeCloseNow moves the seed before it looks at the queue (the general path the
    // closings refused first are checked against).
    static void SetClosingsRefusedFirst(bool on);
    // On (with SetClosingsRefusedFirst): a closing that TakeCloseNow has not refused, and that
    // finds a current opening or no seed to move, is taken or refused by its row and the next
    // opening alone: no closing, on-row or band event is queued, as the refusal has just found,
    // and nothing else changed since. Off: those heaps are looked at again (the general path the
    // checks made once are checked against).
    static void SetCloseNowChecksOnce(bool on);
    // On: the seeds, openings and closings, whose events Compare orders by key and then by the
    // pixel's column alone, are compared through the packed key and column in their heap
    // entries (TSnapEventHeap::SetOrderedByPixel). Off: through the events (the general path
    // the packed order is checked against). Taken at Setup, where these heaps keep no slots
    // (SetSlotsOnlyWhereCancelled); the seeds and openings take it only with SetOpeningsByColumn
    // on, which is what makes Compare order them so.
    static void SetPixelOrderInEntries(bool on);
    // On: the openings' and seeds' tops, which are openings all, and the closings' tops are
    // taken through the steps of their heap's one kind. Off: every top goes through the choice
    // by kind (the general path the fixed kinds are checked against). Either way the list of
    // vertex events an opening queues after it is empty again when its steps end.
    static void SetKindsFixedByHeap(bool on);
    bool Cancel(TSnapHeapEntry* entry);
    bool Pop();
    void Clear();

    TSnapEvent* NewPixelEvent(TEdge* edge, int32_t vertex);
    // The same with the vertex's point, read already.
    TSnapEvent* NewPixelEvent(TEdge* edge, int32_t vertex, const TPointRef& p);
    TSnapEvent* NewPixelEvent(const TGridPoint& pixel);
    TSnapEvent* NewVertexEvent(TEdge* edge, int32_t vertex);
    void FreeEvent(TSnapEvent* event);

    const TSnapEvent* Current() const { return Current_; }
    // How many equal events the current opening was taken together with, itself included.
    int32_t TakenTogether() const { return TakenTogether_; }
    const TSnapKeyList& ListA() const { return ListA_; }
    const std::vector<TEdge*>& ListB() const { return ListB_; }
    int32_t CurrentRow() const { return CurrentRow_; }
    TRecordPool& ExactPool() { return ExactPool_; }
    TRecordPool& EventPool() { return EventPool_; }
    TSnapEventHeap* SeedHeap() const { return Seeds_.get(); }
    // The openings, without the one taken last (SettleOpening).
    TSnapEventHeap* OpeningHeap() {
        SettleOpening();
        return Openings_.get();
    }
    // The opening to be taken next, as OpeningHeap()->Top() but leaving the heap as it is; null
    // when there is none.
    [[gnu::always_inline]] const TSnapHeapEntry* NextOpening() const {
        if (!Openings_)
            return nullptr;
        if (!OpeningTaken_)
            return Openings_->Top();
        // The top is the one taken: the next is its smaller child, the left one of equals, as
        // PopTop would raise it.
        const TSnapHeapEntry* a = Openings_->At(2);
        const TSnapHeapEntry* b = Openings_->At(3);
        if (!a || !b)
            return a;
        if (NextOpeningByEntries_ && Openings_->OrderedByPixel()) {
            // The heap's own order, the packed key and column, which gives Compare's answer
            // for openings.
            assert((a->Order <= b->Order) == (Compare(*a->Event, *b->Event) <= 0));
            return a->Order <= b->Order ? a : b;
        }
        return Compare(*a->Event, *b->Event) <= 0 ? a : b;
    }
    // Off: NextOpening compares the taken top's two children through their events also where
    // the openings compare the packed key and column in their entries (the general path the
    // entries' order is checked against).
    static void SetNextOpeningByEntries(bool on);
    TSnapEventHeap* EvenHeap() const { return Even_.get(); }
    TSnapEventHeap* OddHeap() const { return Odd_.get(); }
    TSnapEventHeap* ClosingHeap() const { return Closings_.get(); }

private:
    static bool OpeningsByColumn_;
    static bool SlotsOnlyWhereCancelled_;
    static bool RunPointScheduling_;
    static bool HeldQuietCloses_;
    static bool RunOpeningsOnPixel_;
    static bool CrossingsInIntegers_;
    static bool ClosingsRefusedFirst_;
    static bool RowLookEndedEarly_;
    static bool QuietVerticesDirect_;
    static bool QuietVerticesFromTheStep_;
    // The four switches that ScheduleNextQuietVertex with a step needs on, in one: kept by their
    // setters.
    static bool QuietStepsFromTheStep_;
    static void UpdateQuietStepsFromTheStep();
    static bool LeadsByChainSlopes_;
    static bool PixelOrderInEntries_;
    static bool RunOpeningsBeforeEnd_;
    static bool RunOpeningsStepUp_;
    static bool KindsFixedByHeap_;
    static bool NextOpeningByEntries_;
    static bool CloseNowChecksOnce_;
    // Most closings offered to TakeCloseNow find another closing, a crossing or an event on the
    // row queued: they are refused before the seed is moved, which the next Pop then moves as it
    // would have stood (a closing refused is queued, and Pop comes next).
    bool RefusesCloseNow() const {
        return ClosingsRefusedFirst_ &&
               (HeldCount_ > 0 || !Closings_->Empty() || !Even_->Empty() || !Odd_->Empty());
    }
    bool TakeCloseNowFromSeeds(const TGridPoint& pixel, TSegment2* leftSide);
    // Its steps, inline where GMSnapEventQueueInline.h is included.
    inline bool TakeCloseNowFromSeedsInline(const TGridPoint& pixel, TSegment2* leftSide);
    // TakeCloseNowFromSeeds through every check, the seed moved first where the openings are
    // empty.
    bool TakeCloseNowAnyQueue(const TGridPoint& pixel, TSegment2* leftSide);
    // Their last checks, the other heaps known empty: the closing's row follows the current one
    // and no opening of the current row is queued; then the closing is taken.
    bool TakeCloseNowOnRow(const TGridPoint& pixel, TSegment2* leftSide);
    // ScheduleNextVertex for a key between two run points: `at` holds the points of vertices
    // i = key->Index to runEnd, which the chain holds; l is the edge's last index. With
    // `currentOpening`, the current event, an opening, becomes the key's next opening if it
    // has one.
    void ScheduleNextRunVertex(TSegment2* key, const TGridPoint* at, int32_t runEnd, int32_t l,
                               bool currentOpening = false);
    TSnapEvent* Current_ = nullptr;
    TSnapKeyList ListA_;
    std::vector<TEdge*> ListB_;
    std::vector<std::pair<TSnapEvent*, TSegment2*>> ListC_;
    std::unique_ptr<TSnapEventHeap> Seeds_;
    std::unique_ptr<TSnapEventHeap> Openings_;
    std::unique_ptr<TSnapEventHeap> Even_;
    std::unique_ptr<TSnapEventHeap> Odd_;
    std::unique_ptr<TSnapEventHeap> Closings_;
    int32_t CurrentRow_ = kNoRow;
    int32_t TakenTogether_ = 0;
    TGridPoint LastSeed_{0, 0};
    bool HasLastSeed_ = false;
    TActive2List* List_ = nullptr;
    TRecordPool ExactPool_;
    TRecordPool EventPool_;
    // The opening taken last, alone at its pixel, is the current event but its entry still holds
    // the top of the openings: the next opening queued takes that entry (ReplaceTop) instead of a
    // removal and an insertion, and anything else that reads or changes the openings removes it
    // first (SettleOpening).
    bool OpeningTaken_ = false;
    // The held quiet closings (PushQuietClose), in no order; the closings are empty while any is
    // held. The event of the one taken last stays the current event until the next is taken,
    // and is never freed.
    struct THeldClose {
        TGridPoint Point{0, 0};
        TSegment2* Key = nullptr;
    };
    static constexpr int32_t kHeldCloses = 4;
    THeldClose HeldCloses_[kHeldCloses];
    int32_t HeldCount_ = 0;
    TSnapEvent HeldClose_;

    void SettleOpening() {
        if (OpeningTaken_) {
            OpeningTaken_ = false;
            Openings_->PopTop();
        }
    }
    bool OpeningsEmpty() const { return Openings_->Count() == (OpeningTaken_ ? 1u : 0u); }
    bool ClosingsEmpty() const { return HeldCount_ == 0 && Closings_->Empty(); }
    // The held closings into the closings, as PushPixelClose queues them.
    void QueueHeldCloses();
    void TakeHeldClose();
    TSnapHeapEntry* InsertOpening(TSnapEvent* event, TSegment2* data);
    TSnapEventHeap* HeapFor(const TSnapEvent& event) const;
    TSnapHeapEntry* Push(TSnapEvent* event, TSegment2* data);
    // Push, out of line for the inline steps.
    void PushEvent(TSnapEvent* event, TSegment2* data);
    void MoveNextSeed();
    void MakeCurrent(TSnapEvent* event);
    void FreeEventInline(TSnapEvent* event);
    // `top` is the heap's top, as the caller has read it.
    void TakeWithEqual(TSnapEventHeap& heap, TSnapHeapEntry* top, bool becomesCurrent);
    void TakeOpening(TSnapHeapEntry* top);
    void Classify(TSnapEvent* event, TSegment2* data);
    // Classify's steps for an opening, for a vertex or an opening at its vertex, and for an
    // edge's last vertex; Classify out of line.
    // `firstKey`: the key list is empty, and a key filed resets it.
    void ClassifyOpening(TSnapEvent* event, TSegment2* data, bool firstKey = false);
    void ClassifyVertex(TSnapEvent* event, TSegment2* data, bool firstKey = false);
    void ClassifyAtLastVertex(TEdge* edge, TSegment2* data);
    void ClassifyAnyKind(TSnapEvent* event, TSegment2* data);
    void AppendStartingEdges(TEdge* first);
    void DestroyHeap(std::unique_ptr<TSnapEventHeap>& heap);
};

inline int32_t TSnapEventHeap::CompareWith(const TSnapHeapEntry& a, const TSnapHeapEntry& b,
                                           bool byPixel) {
    if (byPixel)
        return a.Order < b.Order ? -1 : (a.Order > b.Order ? 1 : 0);
    return TSnapEventQueue::Compare(*a.Event, *b.Event);
}

inline int32_t TSnapEventHeap::CompareEntries(const TSnapHeapEntry& a,
                                              const TSnapHeapEntry& b) const {
    return CompareWith(a, b, ByPixel_);
}

} // namespace GeoMapper
