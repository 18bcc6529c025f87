#pragma once

// The first sweep's events: chain points and exact crossings in sweep order, the binary heaps that
// hold them and the queue that hands the sweep every event of one point at once.

#include "graphics/geometry/GMExactPoint.h"
#include "graphics/planarmap/GMRecordPool.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GeoMapper {

class TActiveList;
struct TActiveInfo;
struct TSegment;

namespace Input {
struct TChain;
}

struct TSweepEvent {
    TRecordPool* Pool = nullptr;
    // A chain's point number, or -1 for an exact point.
    int32_t Index = 0;
    union {
        const Input::TChain* Chain;
        TExactPoint* Exact;
    };
    // The point's y, for an exact point floored and saturated to 32 bits.
    int32_t Row = 0;

    TSweepEvent() : Chain(nullptr) {}
    // The sweep's current point: filled by each pop, exact points copied into `pool`.
    explicit TSweepEvent(TRecordPool* pool) : Pool(pool), Chain(nullptr) {}
    TSweepEvent(TRecordPool* pool, const Input::TChain* chain, int32_t index);
    TSweepEvent(TRecordPool* pool, const TExactPoint& point);
    ~TSweepEvent() { Release(); }
    TSweepEvent(const TSweepEvent&) = delete;
    TSweepEvent& operator=(const TSweepEvent&) = delete;

    bool IsExact() const { return Index < 0; }
    bool HasPoint() const { return IsExact() ? Exact != nullptr : Chain != nullptr; }
    const TGridPoint& Grid() const;
    TPointRef Point() const;
    // Gives an exact point back to the pool; the event then has no point. Inline: every event
    // popped and every point copied release one, nearly always a chain point.
    [[gnu::always_inline]] void Release() {
        if (IsExact() && Exact)
            FreeExact();
        Index = 0;
        Chain = nullptr;
    }
    // Copies the other event, an exact point into a new record of this event's pool.
    void CopyFrom(const TSweepEvent& other);
    // Becomes the chain's point, as CopyFrom of an event of it would make it.
    void SetChainPoint(const Input::TChain* chain, int32_t index);
    int32_t Compare(const TSweepEvent& other) const;
    TSegment* MakeSegment(TRecordPool& segmentPool) const;

private:
    void FreeExact();
};

// A heap cell; the top bit of Position tells that an equal event was met while the cell moved.
struct TSweepEventCell {
    static constexpr uint32_t kTie = 0x80000000u;

    TSweepEvent* Event = nullptr;
    TActiveInfo* Data = nullptr;
    uint32_t Position = 0;
    // The event's row, kept beside the heap's links: most comparisons end on it without a visit
    // to the event (it fills the record's padding).
    int32_t Row = 0;

    uint32_t Index() const { return Position & ~kTie; }
    bool HasTie() const { return (Position & kTie) != 0; }
};

// Binary min-heap of event cells, numbered from 1.
class TSweepEventHeap {
public:
    // Room for about `expected` events; cells from the heap's own pool (taken and given back
    // inline), which gives its blocks back when the heap goes.
    explicit TSweepEventHeap(int32_t expected);
    TSweepEventHeap(const TSweepEventHeap&) = delete;
    TSweepEventHeap& operator=(const TSweepEventHeap&) = delete;

    static uint64_t CellsPerBlock(int32_t expected);

    TSweepEventCell* Insert(TSweepEvent* event, TActiveInfo* data);
    TSweepEventCell* Top() const { return Count_ > 0 ? Cells_[1] : nullptr; }
    TSweepEventCell* At(uint32_t position) const { return Cells_.at(position); }
    // Takes the top cell off and gives it back to the allocator; the event stays the caller's.
    void PopTop();
    // PopTop and Insert in one: the top's cell takes the event and sinks to its place. The top
    // must come strictly before the event; its event stays the caller's. Inline
    // (GMSweepEventInline.h).
    inline TSweepEventCell* ReplaceTop(TSweepEvent* event, TActiveInfo* data);
    void Remove(TSweepEventCell* cell);
    // True when no other cell holds the top's event.
    bool IsLastAtPoint() const;

    uint32_t Count() const { return Count_; }
    bool Empty() const { return Count_ == 0; }
    size_t Slots() const { return Cells_.size(); }

private:
    uint32_t Count_ = 0;
    std::vector<TSweepEventCell*> Cells_;
    TRecordPool OwnCells_;

    TSweepEventCell* NewCell();
    void FreeCell(TSweepEventCell* cell);

    inline void Place(TSweepEventCell* cell, uint32_t position);
    inline void Lift(TSweepEventCell* cell, uint32_t from, uint32_t to);
    inline uint32_t SmallerChild(uint32_t child);
    uint32_t SiftHoleDown(uint32_t hole);
    void SiftUp(TSweepEventCell* cell, uint32_t hole);
    void Detach(uint32_t position);
};

class TSweepEventQueue {
public:
    static constexpr uint64_t kExactPointsPerBlock = 512;
    static constexpr uint64_t kEventsPerBlock = 1024;

    TSweepEventQueue();
    ~TSweepEventQueue();
    TSweepEventQueue(const TSweepEventQueue&) = delete;
    TSweepEventQueue& operator=(const TSweepEventQueue&) = delete;

    // The later-events heap's expected size for n chains.
    static int32_t LaterEventsFor(int32_t chains);

    void Setup(TActiveList* list, int32_t chains);
    TSweepEvent* NewEvent(const Input::TChain* chain, int32_t index);
    TSweepEvent* NewEvent(const TExactPoint& point);
    void DeleteEvent(TSweepEvent* event);
    TSweepEventCell* AddStart(const Input::TChain* chain);
    TSweepEventCell* AddLater(TSweepEvent* event, TActiveInfo* data);
    // Takes a scheduled event out again and frees it.
    void Cancel(TSweepEventCell* cell);

    // Where a chain point not yet queued stands against the queued events. kFirst: strictly
    // before all of them (were it queued, the next PopPoint would hand out that point alone).
    // kAfterTop: strictly after the later events' top, which is the next point's first event.
    // kAmong: anything else.
    enum class TPlace { kFirst, kAfterTop, kAmong };
    TPlace PlaceOf(const Input::TChain* chain, int32_t index) const;
    // Every event of the next sweep point: the entries they belong to (each once) and a key for
    // every chain starting there. False when nothing is left. `held`, when given, is a later
    // event of `heldData` that PlaceOf finds kAfterTop: it is queued in the cell of the point's
    // first event (TSweepEventHeap::ReplaceTop), as AddLater before the pop would queue it.
    bool PopPoint(TSweepEvent& current, TRecordPool& segmentPool,
                  std::vector<TActiveInfo*>& touched, std::vector<TSegment*>& newSegments,
                  TSweepEvent* held = nullptr, TActiveInfo* heldData = nullptr);
    // PopPoint with the chain's point `index` held, where PlaceOf would find it kAfterTop and the
    // later events' top, its next point's first event, is a chain point alone there and before
    // every start: the top's event record becomes the held point in the top's cell, with no event
    // made or freed and no second look at the heaps. False, with nothing changed, elsewhere.
    bool PopLoneTopInPlace(TSweepEvent& current, std::vector<TActiveInfo*>& touched,
                           const Input::TChain* chain, int32_t index, TActiveInfo* heldData);
    // The same with no touched list: Touched is the entry the pop would append to an empty list,
    // or null where it would append none (both in registers). Inline, for the sweep's loop
    // (GMSweepEventInline.h).
    struct TLoneTop {
        bool Taken;
        TActiveInfo* Touched;
    };
    inline TLoneTop PopLoneTopInPlace(TSweepEvent& current, const Input::TChain* chain,
                                      int32_t index, TActiveInfo* heldData);
    // What a run of PopLoneTopInPlace calls reads of the queue once: the later events' heap, null
    // where lone tops in place are off, and the first start, which stays while lone tops are
    // taken (a lone top comes strictly before every start, and nothing else pops a start in the
    // run). Inline (GMSweepEventInline.h).
    struct TLoneTopRun {
        TSweepEventHeap* Points = nullptr;
        const TSweepEventCell* FirstStart = nullptr;
    };
    inline TLoneTopRun BeginLoneTopRun() const;
    // PopLoneTopInPlace with what the run read once.
    inline TLoneTop PopLoneTopInPlace(const TLoneTopRun& run, TSweepEvent& current,
                                      const Input::TChain* chain, int32_t index,
                                      TActiveInfo* heldData);
    // Off: PopLoneTopInPlace always declines, and every held point goes through PopPoint (the
    // general path it is checked against).
    static void SetLoneTopsInPlace(bool on);
    // Frees the events still queued, then the heaps.
    void Clear();

    TSweepEventHeap* Starts() const { return Starts_.get(); }
    TSweepEventHeap* Points() const { return Points_.get(); }
    TRecordPool& ExactPool() { return ExactPool_; }
    TRecordPool& EventPool() { return EventPool_; }

private:
    std::unique_ptr<TSweepEventHeap> Starts_;
    std::unique_ptr<TSweepEventHeap> Points_;
    TActiveList* List_ = nullptr;
    TRecordPool ExactPool_;
    TRecordPool EventPool_;

    static bool LoneTopsInPlace_;

    void Drain(TSweepEventHeap* heap);
    inline bool TakeLoneTop(TSweepEvent& current, const Input::TChain* chain, int32_t index,
                            TActiveInfo* heldData, TActiveInfo*& entry);
    // TakeLoneTop's steps once lone tops in place are known to be on, `points` is the later
    // events' heap and `firstStart` the starts' top (null where none is left).
    static inline bool TakeLoneTopFrom(TSweepEventHeap& points, const TSweepEventCell* firstStart,
                                       TSweepEvent& current, const Input::TChain* chain,
                                       int32_t index, TActiveInfo* heldData, TActiveInfo*& entry);
};

} // namespace GeoMapper
