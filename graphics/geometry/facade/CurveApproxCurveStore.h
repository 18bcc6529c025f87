#pragma once

// The store shared by the curve input, intersection and output engines of one set operation: the
// exact source points, cubics and flattening steps, and the splits and tag lists made where the
// overlap map cuts edges, all named by 32-bit tags that the overlap map carries through its
// sweep. Items are appended to pools of fixed-size pages, never move and are released with the
// store.

#include "graphics/geometry/ADTContourEngine.h"

#include <cstdint>
#include <memory>

namespace CurveApprox {

// The kinds of a tag reference.
enum : int32_t {
    TagLine = 0,
    TagCurveStep = 1,
    TagSplit = 2,
    TagList = 3,
    TagUntagged = 16,
    TagReserved = 17,
};

struct TCurveHeader {
    // The cubic's start, two controls and end in the points pool.
    const ADT::TDoublePoint* Points = nullptr;
    uint32_t Steps = 0;
};

struct TCurveStep {
    const TCurveHeader* Header = nullptr;
    // 1 to the header's Steps: step i covers the parameters [(i - 1) / n, i / n].
    uint32_t Step = 0;
};

// The decoded form of a tag. Direction 1: the edge runs along its source; 0: against it.
struct TTagReference {
    int32_t Kind = TagUntagged;
    uint8_t Direction = 1;
    const void* Item = nullptr;

    // A copy that keeps (true) or inverts the direction; only kinds 0 to 3 keep their item.
    TTagReference Copy(bool keepDirection) const;
};

// Part of an edge between two resolved points.
struct TSplit {
    const TTagReference* Base = nullptr;
    const ADT::TDoublePoint* Start = nullptr;
    const ADT::TDoublePoint* End = nullptr;
    // -1 when absent.
    double StartParameter = -1;
    double EndParameter = 0;
    uint8_t Flag = 0;
};

struct TTagList {
    const TTagReference* References = nullptr;
    uint32_t Count = 0;
};

// An appended item and its id (0 and no item when the pool refused).
template <typename T>
struct TStored {
    T* Item = nullptr;
    uint32_t Id = 0;
};

class TCurveStore {
public:
    static constexpr uint32_t PointsPerPage = 8192;
    static constexpr uint32_t HeadersPerPage = 4096;
    static constexpr uint32_t StepsPerPage = 8192;
    static constexpr uint32_t SplitsPerPage = 256;
    static constexpr uint32_t TagListsPerPage = 256;
    static constexpr uint32_t ReferencesPerPage = 256;

    static constexpr uint32_t FirstPointId = 2, LastPointId = 0x5FFFFFFF;
    static constexpr uint32_t FirstStepId = 0x60000000, LastStepId = 0xBFFFFFFF;
    static constexpr uint32_t FirstSplitId = 0xC0000000, LastSplitId = 0xDFFFFFFF;
    static constexpr uint32_t FirstTagListId = 0xE0000000, LastTagListId = 0xFFFFFFFE;

    // Without tagging no pool is made, every append refuses and every id is untagged.
    TCurveStore(double scale, double tolerance, bool flip, bool tagging);
    ~TCurveStore();
    TCurveStore(const TCurveStore&) = delete;
    TCurveStore& operator=(const TCurveStore&) = delete;

    double Scale() const { return Scale_; }
    double Tolerance() const { return Tolerance_; }
    bool Flip() const { return Flip_; }
    bool Tagging() const { return Tagging_; }
    // The tolerance of pieces cut out of a source cubic, in user units.
    double SubCurveTolerance() const { return (Tolerance_ + 1) * 2 / Scale_; }

    // At most PointsPerPage points, kept on one page (in reverse order when forward is clear).
    TStored<ADT::TDoublePoint> AddPointRun(uint32_t count, const ADT::TDoublePoint* points,
                                           bool forward);
    // Appends the points right behind last when last is the newest point and its page has room
    // for all of them; returns last and its id, or nothing when it appended nothing.
    TStored<ADT::TDoublePoint> ChainPoints(uint32_t count, const ADT::TDoublePoint* points,
                                           const ADT::TDoublePoint* last);
    // Off: the points ChainPoints appends are made empty and then assigned one by one, rather
    // than copied into their slots at once (the general path the copy is checked against).
    static void SetChainedPointsCopiedIn(bool on);
    TStored<ADT::TDoublePoint> AddPoint(const ADT::TDoublePoint& point);
    TCurveHeader* AddCurveHeader(const TCurveHeader& header);
    TStored<TCurveStep> AddStep(const TCurveHeader* header, uint32_t step);
    // Steps first, first + 1, ... of the header, as many of count as the newest page holds (all
    // of them as a rule), with the ids and items count calls of AddStep would give, consecutive:
    // the number appended, and the first in `stored`; 0 when the pool refused.
    uint32_t AddSteps(const TCurveHeader* header, uint32_t first, uint32_t count,
                      TStored<TCurveStep>& stored);
    TStored<TSplit> AddSplit(const TSplit& split);
    TStored<TTagList> AddTagList(const TTagReference* references, uint32_t count);
    TTagReference* AddReference(const TTagReference& reference);
    // At most ReferencesPerPage references, kept on one page.
    TTagReference* AddReferences(uint32_t count, const TTagReference* references, bool forward);

    // 0 point, 1 step, 2 split, 3 tag list, 17 the reserved id 1, 16 anything else.
    int32_t Classify(uint32_t id) const;
    const ADT::TDoublePoint* LookupPoint(uint32_t id) const;
    const TCurveStep* LookupStep(uint32_t id) const;
    const TSplit* LookupSplit(uint32_t id) const;
    const TTagList* LookupTagList(uint32_t id) const;
    // An id that names no stored item resolves as untagged.
    TTagReference ResolveTag(uint32_t id, uint8_t direction) const;
    // How many used slots follow (forward) or precede the step of nearId on its page: for the
    // ids nearId + 1, nearId + 2, ... (nearId - 1, ...) up to that many, ResolveTag gives the
    // step items next to nearId's item, near + 1, near + 2, ... (near - 1, ...).
    uint32_t NeighbourSteps(uint32_t nearId, bool forward) const;

    // The exact source point at the start (which 0) or end (1) of the edge, counted in the edge's
    // own direction; null where that end is no source point.
    const ADT::TDoublePoint* SourceEnd(const TTagReference& reference, int32_t which) const;

private:
    class Pool;
    const ADT::TDoublePoint* SourceEndAt(const TTagReference& reference, int32_t which,
                                         int32_t depth) const;

    double Scale_;
    double Tolerance_;
    bool Flip_;
    bool Tagging_;
    // The six pools live in one record, made with the store when it tags: one allocation for a
    // store (one per operation) instead of one per pool. The pointers borrow from it.
    struct Pools;
    std::unique_ptr<Pools> Pools_;
    Pool *Points_ = nullptr, *Headers_ = nullptr, *Steps_ = nullptr, *Splits_ = nullptr,
         *TagLists_ = nullptr, *References_ = nullptr;
};

} // namespace CurveApprox
