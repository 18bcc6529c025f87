#pragma once

// The first sweep's ordered set of bundles cut by the sweep line, with its keys and entries.

#include "graphics/geometry/GMSweepPoint.h"
#include "graphics/planarmap/ADTAVLTree.h"
#include "graphics/planarmap/GMWindings.h"

#include <cstdint>
#include <vector>

namespace GeoMapper {

class TEdge;
class TEdgeVertex;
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
    // The least and greatest x of the segment's points, set with Index (SetIndex): the first
    // sweep tells neighbours whose columns lie apart by them, without a visit to the chain.
    int32_t Left = 0;
    const Input::TChain* Chain = nullptr;
    TSegment* Next = nullptr;
    int32_t Right = 0;

    // Index and the column range of the chain's points Index and Index + 1 (Chain set first).
    void SetIndex(int32_t index);
    // The column range of the two points from `start` on, which must be the segment's own.
    void SetColumns(const TGridPoint* start) {
        Left = start[0].x < start[1].x ? start[0].x : start[1].x;
        Right = start[0].x < start[1].x ? start[1].x : start[0].x;
    }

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

// A closed edge and the side of it that is still free at the vertex.
struct TClosedEdge {
    TEdge* Edge = nullptr;
    uint8_t Side = 0;
};

class TMultiFillPoolFactory;
struct TSweepEvent;

class TActiveList : public ADT::TAVLTree<TSegment, TActiveInfo> {
public:
    // Winding change of a face crossing a bundle from left to right; the other way is the
    // opposite. Chains run upward, and a face left of an upward forward chain lies inside it.
    static constexpr int32_t kLeftToRight = -1;

    TActiveList(TGraph* graph, TSweepPoint* sweepPoint, TRecordPool* cellPool)
        : Graph(graph), SweepPoint(sweepPoint), CellPool(cellPool) {}

    int32_t Compare(TSegment* a, TSegment* b) override;

    // The nodes strictly between l and r (null r: to the end) take the entries in order; surplus
    // nodes go, missing ones are made just before r.
    void ReplaceRange(TNode* l, TNode* r, TActiveInfo* const* entries, size_t count);

    // Closes the edges of the entries strictly between l and r at the sweep point and links them
    // around it; 0, 1 or 2 (more than one).
    int32_t CloseEdgesAt(TNode* l, TNode* r, const TSweepEvent& point, TClosedEdge& first,
                         TClosedEdge& last, std::vector<TClosedEdge>& closed);
    // Winding lists, fills and boundary bits of the faces between the new entries; the count of
    // inner entries, or of boundary entries when boundariesOnly.
    int32_t UpdateFaces(TNode* l, TNode* r, TMultiFillPoolFactory& factory, bool boundariesOnly);
    // Opens edges for the entries strictly between l and r. Where they start inside a segment,
    // they share one copy of the point: `shared` (an edge's vertex at the same point) when given.
    int32_t OpenEdgesAt(TNode* l, TNode* r, const TSweepEvent& point, TEdge*& first, TEdge*& last,
                        bool boundariesOnly, const TEdgeVertex* shared = nullptr);
    int32_t LinkOpenedEdges(TNode* l, TNode* r);

    TGraph* Graph;
    TSweepPoint* SweepPoint;
    TRecordPool* CellPool;

private:
    // OpenEdgesAt's scratch: the winding changes of a bundle's chains.
    std::vector<TPathWindings::TEntry> BundleWindings_;
};

const TGridPoint& ChainPoint(const Input::TChain* chain, int32_t index);

// Whether a chain point is the sweep point: the same point of the same chain, equal coordinates
// or, for an exact sweep point, exactly equal.
bool IsAtPoint(const TGridPoint& q, const TSweepEvent& point);
// The crossings of a bundle added to a winding list, in the given direction.
void CrossBundle(TWindingList& list, const TSegment* bundle, int32_t direction);

// A record from a pool that refuses a block is an allocation failure, not a null to test for.
void* NewRecord(TRecordPool& pool);

} // namespace GeoMapper
