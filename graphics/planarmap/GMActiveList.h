#pragma once

// The first sweep's ordered set of bundles cut by the sweep line, with its keys and entries.

#include "graphics/geometry/GMSweepPoint.h"
#include "graphics/planarmap/ADTAVLTree.h"

#include <cstdint>

namespace GeoMapper {

class TEdge;
class TFill;
class TGraph;
class TRecordPool;
class TWindingList;
struct TSweepEventCell;

namespace Input {
struct TChain;
}

// One chain segment (points Index and Index + 1 of its chain); a key also stands for the bundle of
// collinear overlapping segments linked through Next.
struct TSegment {
    int32_t Index = 0;
    const Input::TChain* Chain = nullptr;
    TSegment* Next = nullptr;

    TGridSegment Grid() const;
    const TGridPoint& Start() const;
    const TGridPoint& End() const;
    bool IsParallel(const TSegment& other) const;
    // Leaving one point: ordered by dx/dy, a horizontal one after every other.
    int32_t CompareDirection(const TSegment& other) const;
};

class TActiveList;

struct TActiveInfo {
    static constexpr uint32_t kTouched = 1;
    static constexpr uint32_t kBoundary = 2;
    static constexpr uint32_t kSentinel = 4;

    using TNode = ADT::TAVLTree<TSegment, TActiveInfo>::TNode;

    TRecordPool* Pool = nullptr;
    TNode* Node = nullptr;
    TSweepEventCell* PendingCrossing = nullptr;
    TSegment* Bundle = nullptr;
    const TGridPoint* Top = nullptr;
    TEdge* Edge = nullptr;
    TWindingList* Windings = nullptr;
    TFill* Fill = nullptr;
    uint32_t Flags = 0;

    void Init(TRecordPool* pool, bool sentinel);
    bool IsSentinel() const { return (Flags & kSentinel) != 0; }
    bool IsBoundary() const { return (Flags & kBoundary) != 0; }
    void ReleaseWindings();
    // Hands the list over when it is long for the counter, else answers a copy.
    TWindingList* TakeWindings(int32_t& counter);
    bool RemoveFromBundle(TSegment* segment);
};

class TActiveList : public ADT::TAVLTree<TSegment, TActiveInfo> {
public:
    TActiveList(TGraph* graph, TSweepPoint* sweepPoint, TRecordPool* cellPool)
        : Graph(graph), SweepPoint(sweepPoint), CellPool(cellPool) {}

    int32_t Compare(TSegment* a, TSegment* b) override;

    // The nodes strictly between l and r (null r: to the end) take the entries in order; surplus
    // nodes go, missing ones are made just before r.
    void ReplaceRange(TNode* l, TNode* r, TActiveInfo* const* entries, size_t count);

    TGraph* Graph;
    TSweepPoint* SweepPoint;
    TRecordPool* CellPool;
};

// Chain points are stored as the contour protocol's integer points, whose layout is the grid
// point's.
const TGridPoint& ChainPoint(const Input::TChain* chain, int32_t index);

// A record from a pool that refuses a block is an allocation failure, not a null to test for.
void* NewRecord(TRecordPool& pool);

} // namespace GeoMapper
