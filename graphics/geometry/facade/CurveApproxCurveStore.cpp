#include "graphics/geometry/facade/CurveApproxCurveStore.h"

#include "graphics/geometry/ADTBlockMemory.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace CurveApprox {

using ADT::TDoublePoint;

// An append-only list of pages of fixed-size items; an item's index counts every slot of the
// pages before it, also the slots a run left empty at the end of a page. Pages hold a power of
// two of items, so that a slot's page and place are a shift and a mask: the input engine adds a
// step for every point it flattens.
class TCurveStore::Pool {
public:
    using Initialise = void (*)(void* slot);

    Pool(size_t itemBytes, uint32_t perPage, uint64_t capacity, Initialise initialise)
        : ItemBytes_(itemBytes), PerPage_(perPage), PageShift_(ShiftOf(perPage)),
          Capacity_(capacity), Initialise_(initialise) {}
    ~Pool() {
        for (unsigned char* page : Pages_)
            ADT::FreeBlock(page, ItemBytes_ * PerPage_);
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // The first slot of count slots on one page, or null (too many, pool full, no memory).
    void* Append(uint32_t count, uint32_t& index) {
        // One item behind the newest on its page, as the input engine adds a step for every
        // point: the page is there and has room.
        if (count == 1 && (Used_ & (PerPage_ - 1)) != 0 && Used_ < Capacity_) {
            unsigned char* slot = Slot(Used_);
            Initialise_(slot);
            index = uint32_t(Used_++);
            return slot;
        }
        if (count == 0 || count > PerPage_)
            return nullptr;
        // A run never crosses a page: the rest of a page too short for it stays empty.
        uint64_t start = Used_;
        const uint64_t inPage = start & (PerPage_ - 1);
        if (inPage != 0 && inPage + count > PerPage_)
            start += PerPage_ - inPage;
        if (start + count > Capacity_)
            return nullptr;
        if (!HasPage(start >> PageShift_))
            return nullptr;
        TakeSlots(start + count);
        index = uint32_t(start);
        return At(index);
    }

    // The first of up to count slots taken behind the newest item, as many as its page and the
    // capacity leave room for (on a fresh page when the newest page is full): the slots that
    // count appends of one slot would take first, left for the caller to make. Null, with none
    // taken, when the pool refuses.
    void* AppendUpTo(uint32_t count, uint32_t& index, uint32_t& taken) {
        taken = 0;
        if (count == 0 || Used_ >= Capacity_)
            return nullptr;
        const uint64_t inPage = Used_ & (PerPage_ - 1);
        const uint64_t room = std::min<uint64_t>(PerPage_ - inPage, Capacity_ - Used_);
        const uint32_t n = uint32_t(std::min<uint64_t>(count, room));
        if (!HasPage(Used_ >> PageShift_))
            return nullptr;
        // Made by the caller, every one of them.
        index = uint32_t(Used_);
        Used_ += n;
        taken = n;
        return Slot(index);
    }

    // Whether newest is the newest item and count more slots follow it on its page.
    bool HasRoomBehind(const void* newest, uint32_t count) const {
        if (Used_ == 0 || newest != At(uint32_t(Used_ - 1)))
            return false;
        const uint64_t inPage = Used_ & (PerPage_ - 1);
        return inPage != 0 && inPage + count <= PerPage_ && Used_ + count <= Capacity_;
    }

    // Whether count more slots follow the newest item on its page; when they do they are taken.
    bool Extend(const void* newest, uint32_t count) {
        if (!HasRoomBehind(newest, count))
            return false;
        TakeSlots(Used_ + count);
        return true;
    }

    // As Extend, the slots taken as byte copies of count items at source rather than made empty
    // (for items that may be copied so, as points are).
    bool ExtendFrom(const void* newest, uint32_t count, const void* source) {
        if (!HasRoomBehind(newest, count))
            return false;
        std::memmove(Slot(Used_), source, size_t(count) * ItemBytes_);
        Used_ += count;
        return true;
    }

    void* At(uint32_t index) const {
        if (index >= Used_)
            return nullptr;
        return Slot(index);
    }
    uint64_t Used() const { return Used_; }
    // The used slots after (forward) or before the used slot index on its page.
    uint64_t NeighboursOnPage(uint64_t index, bool forward) const {
        const uint64_t inPage = index & (PerPage_ - 1);
        return forward ? std::min<uint64_t>(PerPage_ - 1 - inPage, Used_ - 1 - index) : inPage;
    }

private:
    // Pages allocated up to and with the page; false when memory runs out.
    bool HasPage(uint64_t page) {
        while (Pages_.size() <= page) {
            unsigned char* fresh =
                static_cast<unsigned char*>(ADT::AllocateBlock(ItemBytes_ * PerPage_));
            if (!fresh)
                return false;
            Pages_.push_back(fresh);
        }
        return true;
    }
    // Slots are made when they are first taken (the empty rest of a page as well), not when
    // their page is allocated: most stores fill a small part of their first pages.
    void TakeSlots(uint64_t used) {
        for (uint64_t i = Used_; i < used; ++i)
            Initialise_(Slot(i));
        Used_ = used;
    }
    unsigned char* Slot(uint64_t i) const {
        return Pages_[i >> PageShift_] + size_t(i & (PerPage_ - 1)) * ItemBytes_;
    }
    static uint32_t ShiftOf(uint32_t perPage) {
        uint32_t shift = 0;
        while ((uint32_t(1) << shift) < perPage)
            ++shift;
        assert((uint32_t(1) << shift) == perPage);
        return shift;
    }

    size_t ItemBytes_;
    uint32_t PerPage_;
    uint32_t PageShift_;
    uint64_t Capacity_;
    Initialise Initialise_;
    std::vector<unsigned char*> Pages_;
    uint64_t Used_ = 0;
};

struct TCurveStore::Pools {
    Pool Points, Headers, Steps, Splits, TagLists, References;
};

namespace {

constexpr bool CurveStoreIsPowerOfTwo(uint32_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}
static_assert(CurveStoreIsPowerOfTwo(TCurveStore::PointsPerPage) &&
                  CurveStoreIsPowerOfTwo(TCurveStore::HeadersPerPage) &&
                  CurveStoreIsPowerOfTwo(TCurveStore::StepsPerPage) &&
                  CurveStoreIsPowerOfTwo(TCurveStore::SplitsPerPage) &&
                  CurveStoreIsPowerOfTwo(TCurveStore::TagListsPerPage) &&
                  CurveStoreIsPowerOfTwo(TCurveStore::ReferencesPerPage),
              "curve store pages hold a power of two of items");

bool sChainedPointsCopiedIn = true;

template <typename T>
void CurveStoreInitialise(void* slot) {
    new (slot) T();
}

} // namespace

void TCurveStore::SetChainedPointsCopiedIn(bool on) {
    sChainedPointsCopiedIn = on;
}

TTagReference TTagReference::Copy(bool keepDirection) const {
    TTagReference copy;
    copy.Kind = Kind;
    copy.Direction = keepDirection ? Direction : uint8_t(Direction ? 0 : 1);
    copy.Item = Kind >= TagLine && Kind <= TagList ? Item : nullptr;
    return copy;
}

TCurveStore::TCurveStore(double scale, double tolerance, bool flip, bool tagging)
    : Scale_(scale), Tolerance_(tolerance), Flip_(flip), Tagging_(tagging) {
    if (!tagging)
        return;
    const auto range = [](uint32_t first, uint32_t last) { return uint64_t(last) - first + 1; };
    // Pools without ids are bounded by memory alone.
    const uint64_t unbounded = ~uint64_t(0);
    Pools_.reset(new Pools{
        {sizeof(TDoublePoint), PointsPerPage, range(FirstPointId, LastPointId),
         CurveStoreInitialise<TDoublePoint>},
        {sizeof(TCurveHeader), HeadersPerPage, unbounded, CurveStoreInitialise<TCurveHeader>},
        {sizeof(TCurveStep), StepsPerPage, range(FirstStepId, LastStepId),
         CurveStoreInitialise<TCurveStep>},
        {sizeof(TSplit), SplitsPerPage, range(FirstSplitId, LastSplitId),
         CurveStoreInitialise<TSplit>},
        {sizeof(TTagList), TagListsPerPage, range(FirstTagListId, LastTagListId),
         CurveStoreInitialise<TTagList>},
        {sizeof(TTagReference), ReferencesPerPage, unbounded,
         CurveStoreInitialise<TTagReference>}});
    Points_ = &Pools_->Points;
    Headers_ = &Pools_->Headers;
    Steps_ = &Pools_->Steps;
    Splits_ = &Pools_->Splits;
    TagLists_ = &Pools_->TagLists;
    References_ = &Pools_->References;
}

TCurveStore::~TCurveStore() = default;

TStored<TDoublePoint> TCurveStore::AddPointRun(uint32_t count, const TDoublePoint* points,
                                               bool forward) {
    TStored<TDoublePoint> stored;
    if (!Points_ || !points)
        return stored;
    uint32_t index = 0;
    auto* run = static_cast<TDoublePoint*>(Points_->Append(count, index));
    if (!run)
        return stored;
    for (uint32_t i = 0; i < count; ++i)
        run[i] = points[forward ? i : count - 1 - i];
    stored.Item = run;
    stored.Id = FirstPointId + index;
    return stored;
}

TStored<TDoublePoint> TCurveStore::ChainPoints(uint32_t count, const TDoublePoint* points,
                                               const TDoublePoint* last) {
    static_assert(std::is_trivially_copyable<TDoublePoint>::value, "points are copied as bytes");
    TStored<TDoublePoint> stored;
    if (!Points_ || !points || !last || count == 0)
        return stored;
    auto* run = const_cast<TDoublePoint*>(last);
    if (sChainedPointsCopiedIn) {
        if (!Points_->ExtendFrom(last, count, points))
            return stored;
    } else {
        if (!Points_->Extend(last, count))
            return stored;
        for (uint32_t i = 0; i < count; ++i)
            run[1 + i] = points[i];
    }
    stored.Item = run;
    stored.Id = FirstPointId + uint32_t(Points_->Used() - count - 1);
    return stored;
}

TStored<TDoublePoint> TCurveStore::AddPoint(const TDoublePoint& point) {
    return AddPointRun(1, &point, true);
}

TCurveHeader* TCurveStore::AddCurveHeader(const TCurveHeader& header) {
    uint32_t index = 0;
    auto* item = Headers_ ? static_cast<TCurveHeader*>(Headers_->Append(1, index)) : nullptr;
    if (item)
        *item = header;
    return item;
}

TStored<TCurveStep> TCurveStore::AddStep(const TCurveHeader* header, uint32_t step) {
    TStored<TCurveStep> stored;
    uint32_t index = 0;
    auto* item = Steps_ ? static_cast<TCurveStep*>(Steps_->Append(1, index)) : nullptr;
    if (!item)
        return stored;
    item->Header = header;
    item->Step = step;
    stored.Item = item;
    stored.Id = FirstStepId + index;
    return stored;
}

uint32_t TCurveStore::AddSteps(const TCurveHeader* header, uint32_t first, uint32_t count,
                               TStored<TCurveStep>& stored) {
    stored = TStored<TCurveStep>();
    uint32_t index = 0, taken = 0;
    auto* run =
        Steps_ ? static_cast<TCurveStep*>(Steps_->AppendUpTo(count, index, taken)) : nullptr;
    if (!run)
        return 0;
    for (uint32_t i = 0; i < taken; ++i) {
        TCurveStep* step = new (run + i) TCurveStep();
        step->Header = header;
        step->Step = first + i;
    }
    stored.Item = run;
    stored.Id = FirstStepId + index;
    return taken;
}

TStored<TSplit> TCurveStore::AddSplit(const TSplit& split) {
    TStored<TSplit> stored;
    uint32_t index = 0;
    auto* item = Splits_ ? static_cast<TSplit*>(Splits_->Append(1, index)) : nullptr;
    if (!item)
        return stored;
    *item = split;
    stored.Item = item;
    stored.Id = FirstSplitId + index;
    return stored;
}

TStored<TTagList> TCurveStore::AddTagList(const TTagReference* references, uint32_t count) {
    TStored<TTagList> stored;
    uint32_t index = 0;
    auto* item = TagLists_ ? static_cast<TTagList*>(TagLists_->Append(1, index)) : nullptr;
    if (!item)
        return stored;
    item->References = references;
    item->Count = count;
    stored.Item = item;
    stored.Id = FirstTagListId + index;
    return stored;
}

TTagReference* TCurveStore::AddReference(const TTagReference& reference) {
    return AddReferences(1, &reference, true);
}

TTagReference* TCurveStore::AddReferences(uint32_t count, const TTagReference* references,
                                          bool forward) {
    if (!References_ || !references)
        return nullptr;
    uint32_t index = 0;
    auto* run = static_cast<TTagReference*>(References_->Append(count, index));
    if (!run)
        return nullptr;
    for (uint32_t i = 0; i < count; ++i)
        run[i] = references[forward ? i : count - 1 - i];
    return run;
}

int32_t TCurveStore::Classify(uint32_t id) const {
    if (!Tagging_)
        return TagUntagged;
    if (id == 1)
        return TagReserved;
    if (id >= FirstPointId && id <= LastPointId)
        return TagLine;
    if (id >= FirstStepId && id <= LastStepId)
        return TagCurveStep;
    if (id >= FirstSplitId && id <= LastSplitId)
        return TagSplit;
    if (id >= FirstTagListId && id <= LastTagListId)
        return TagList;
    return TagUntagged;
}

const TDoublePoint* TCurveStore::LookupPoint(uint32_t id) const {
    if (Classify(id) != TagLine)
        return nullptr;
    return static_cast<const TDoublePoint*>(Points_->At(id - FirstPointId));
}

const TCurveStep* TCurveStore::LookupStep(uint32_t id) const {
    if (Classify(id) != TagCurveStep)
        return nullptr;
    return static_cast<const TCurveStep*>(Steps_->At(id - FirstStepId));
}

const TSplit* TCurveStore::LookupSplit(uint32_t id) const {
    if (Classify(id) != TagSplit)
        return nullptr;
    return static_cast<const TSplit*>(Splits_->At(id - FirstSplitId));
}

const TTagList* TCurveStore::LookupTagList(uint32_t id) const {
    if (Classify(id) != TagList)
        return nullptr;
    return static_cast<const TTagList*>(TagLists_->At(id - FirstTagListId));
}

TTagReference TCurveStore::ResolveTag(uint32_t id, uint8_t direction) const {
    TTagReference reference;
    reference.Direction = direction;
    const int32_t kind = Classify(id);
    const void* item = nullptr;
    switch (kind) {
    case TagLine:
        item = LookupPoint(id);
        break;
    case TagCurveStep:
        item = LookupStep(id);
        break;
    case TagSplit:
        item = LookupSplit(id);
        break;
    case TagList:
        item = LookupTagList(id);
        break;
    default:
        reference.Kind = kind;
        return reference;
    }
    if (item) {
        reference.Kind = kind;
        reference.Item = item;
    }
    return reference;
}

uint32_t TCurveStore::NeighbourSteps(uint32_t nearId, bool forward) const {
    // Slots of a page lie side by side, sizeof(TCurveStep) apart; beyond the page ResolveTag
    // finds the next page's slots.
    return uint32_t(Steps_->NeighboursOnPage(uint64_t(nearId) - FirstStepId, forward));
}

const TDoublePoint* TCurveStore::SourceEnd(const TTagReference& reference, int32_t which) const {
    return SourceEndAt(reference, which, 0);
}

const TDoublePoint* TCurveStore::SourceEndAt(const TTagReference& reference, int32_t which,
                                             int32_t depth) const {
    // Splits and tag lists name other references; a chain this deep is not one the engines make.
    if (!reference.Item || depth > 64 || (which != 0 && which != 1))
        return nullptr;
    // The end in the source's own direction.
    const int32_t end = reference.Direction ? which : 1 - which;
    switch (reference.Kind) {
    case TagLine: {
        const auto* start = static_cast<const TDoublePoint*>(reference.Item);
        return end == 0 ? start : start + 1;
    }
    case TagCurveStep: {
        const auto* step = static_cast<const TCurveStep*>(reference.Item);
        const TCurveHeader* header = step->Header;
        if (!header || !header->Points)
            return nullptr;
        if (end == 0)
            return step->Step <= 1 ? &header->Points[0] : nullptr;
        return step->Step == header->Steps ? &header->Points[3] : nullptr;
    }
    case TagSplit: {
        const auto* split = static_cast<const TSplit*>(reference.Item);
        const TDoublePoint* own = end == 0 ? split->Start : split->End;
        if (own || !split->Base)
            return own;
        return SourceEndAt(split->Base->Copy(reference.Direction != 0), which, depth + 1);
    }
    case TagList: {
        const auto* list = static_cast<const TTagList*>(reference.Item);
        if (!list->References || list->Count == 0)
            return nullptr;
        const TTagReference& piece =
            end == 0 ? list->References[0] : list->References[list->Count - 1];
        return SourceEndAt(piece.Copy(reference.Direction != 0), which, depth + 1);
    }
    default:
        return nullptr;
    }
}

} // namespace CurveApprox
