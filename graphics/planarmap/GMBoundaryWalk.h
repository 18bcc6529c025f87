#pragma once

// Walks over the boundaries of a computed map: the points and segments of one cell's ring (each
// segment with the value that names the input curve it came from), the boundary iterators that
// meet every chain of edges once, and the envelope primitives that trace the outline of the union
// of the regions a selector accepts.

#include "graphics/geometry/ADTBoxTree.h"
#include "graphics/geometry/GMExactPoint.h"
#include "graphics/planarmap/GMRegionSelector.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ADT {
struct TTaggedIntPoint;
}

namespace GeoMapper {

class TEdge;
class TGraph;
class TGraphCell;
struct TMap;

// A map seen through a selector: the regions the selector accepts are the selection.
struct TSelectionView {
    const TMap* Map = nullptr;
    TRegionSelector* Selector = nullptr;

    TGraph* Graph() const;
};

// The value of segment i of edge e and its direction flag, walked along side 1 (forward) or side
// 0. Value 1 marks pieces that belong to no single input segment; value 0 a segment without one.
struct TSegmentValue {
    int32_t Value = 0;
    bool Direction = true;
};
TSegmentValue SegmentValue(const TEdge& e, int32_t i, bool forward);

// The only other edge at the vertex where side s of e ends (the next edge of side s, which is
// also the previous edge of the other side), with the side that continues the walk; null when
// more or fewer edge ends meet there.
TEdge* TwoEdgeSuccessor(const TEdge& e, int s, int& nextSide);
// Likewise at the vertex where side s of e begins.
TEdge* TwoEdgePredecessor(const TEdge& e, int s, int& prevSide);

// The points of a cell's boundary in walk order. Each edge gives its points in the direction of
// the walk except the first (the vertex shared with the previous edge); the very first edge gives
// its first point too when asked. Without keepLast the final point (on a closed ring the first
// point again) is held back.
class TBoundaryPointWalker {
public:
    TBoundaryPointWalker(const TGraphCell* cell, bool includeFirst, bool keepLast);
    bool Next(TPointRef& out);

private:
    bool Fetch(TPointRef& out);

    TEdge* StartEdge_ = nullptr;
    int StartSide_ = 1;
    bool Closed_ = false;
    TEdge* Edge_ = nullptr;
    int Side_ = 1;
    int32_t Index_ = 0;
    int32_t Remaining_ = 0;
    bool KeepLast_ = true;
    bool HasAhead_ = false;
    TPointRef Ahead_;
    int64_t Guard_ = 0;
};

// The segments of a cell's boundary in walk order with their values.
class TBoundarySegmentWalker {
public:
    explicit TBoundarySegmentWalker(const TGraphCell* cell);
    bool Next(TPointRef& start, TPointRef& end, int32_t& value, bool& direction);

    // Whether the segments between two run points of an edge, away from its ends and its marked
    // end values, are read straight from the edge's chain (the default), or every segment takes
    // the general reading, as a reference for tests; the segments and values are the same.
    static void SetInnerSegmentsFromChain(bool on);
    // The segments Next would give next, up to `room` of them, while they are inner segments of
    // the current edge read from its chain: each written as its tag and end, the walk moved past
    // them. Returns how many were written (none where the next segment is no such segment).
    size_t TakeInnerRun(ADT::TTaggedIntPoint* row, size_t room);

private:
    bool Enter(TEdge* e, int side);

    TEdge* StartEdge_ = nullptr;
    int StartSide_ = 1;
    TEdge* Edge_ = nullptr;
    int Side_ = 1;
    int32_t Segment_ = 0;
    int32_t Left_ = 0;
    int64_t Guard_ = 0;
    // The current edge's segments read from its chain: indices InnerLow_ to InnerHigh_ (none
    // when InnerLow_ > InnerHigh_), segment i from chain point i + ChainBase_, its value the
    // chain's entry there; the value's direction is the walk's, inverted where InnerFlip_ says.
    int32_t InnerLow_ = 1;
    int32_t InnerHigh_ = 0;
    int32_t ChainBase_ = 0;
    bool InnerFlip_ = false;
};

// A walker for the region's own boundary; none for a null reference or the outer region.
std::unique_ptr<TBoundarySegmentWalker> MakeBoundarySegmentWalker(TCellRef region);
// The next segment with its ends as grid points; false for a null walker and at the end.
bool NextBoundarySegment(TBoundarySegmentWalker* walker, TGridPoint& start, TGridPoint& end,
                         int32_t& value, bool& direction);
// The same with the segment's end alone, for a walk that knows its start (the end before).
bool NextBoundaryEnd(TBoundarySegmentWalker* walker, TGridPoint& end, int32_t& value,
                     bool& direction);

// A point as a grid point: exact points rounded (halves upwards), none as (0, 0).
TGridPoint GridOf(const TPointRef& p);

// Boundary iterators: each yields edge sides, one per chain of edges it meets.
class TBoundaryIteratorBase {
public:
    TBoundaryIteratorBase() = default;
    virtual ~TBoundaryIteratorBase();
    TBoundaryIteratorBase(const TBoundaryIteratorBase&) = delete;
    TBoundaryIteratorBase& operator=(const TBoundaryIteratorBase&) = delete;

    // The next representative edge along the same cell boundary.
    virtual bool NextAlong(TEdge* from, int fromSide, TEdge*& edge, int& side);
    virtual bool Next();
    // Next, and the edge and side it reached.
    bool NextEdge(TEdge*& edge, int& side);

    TEdge* CurrentEdge = nullptr;
    int CurrentSide = 1;
};

// One region's boundary: its outer ring (none for the outer region), then each hole's ring;
// only the sides of representative edges are yielded. Set up with a box instead, it yields the
// sides facing the region (or one of its hole contours) of every edge near the box, side 0 first.
class TRegionBoundaryIterator : public TBoundaryIteratorBase {
public:
    explicit TRegionBoundaryIterator(TGraphCell* region);
    TRegionBoundaryIterator(TGraphCell* region, TGraph& graph, const ADT::TIntBoxBounds& box);
    ~TRegionBoundaryIterator() override;
    bool Next() override;

private:
    bool StartRing(TGraphCell* cell);
    bool NextOfQuery();

    ADT::TBoxTree* Tree_ = nullptr;
    ADT::TBoxTree::TQueryHandle Query_ = nullptr;
    TEdge* Pending_ = nullptr;

    TGraphCell* Region_ = nullptr;
    TGraphCell* Ring_ = nullptr;
    TGraphCell* NextHole_ = nullptr;
    TEdge* RingStart_ = nullptr;
    int RingStartSide_ = 1;
    TEdge* Edge_ = nullptr;
    int Side_ = 1;
    bool Started_ = false;
    int64_t Guard_ = 0;
};

class TContourBoundaryIteratorBase : public TBoundaryIteratorBase {};

// Whether the region on side s of e is selected (a hole contour counting as its region) and the
// region on the other side is not.
bool IsEnvelopeSide(const TSelectionView& view, const TEdge* e, int s);
// The envelope edge after (from, fromSide) on its envelope contour; true when the step turned at
// a vertex, false when it only went on along the chain.
bool NextEnvelopeEdge(const TSelectionView& view, TEdge* from, int fromSide, TEdge*& edge,
                      int& side);
// Whether the selector accepts the map's outer region.
bool IsOutsideSelected(const TSelectionView& view);

// Every envelope edge of a view once: from the selector's seed region or seed regions when it
// names them, otherwise by a scan of the graph's edge list.
class TEnvelopeBoundaryIterator : public TBoundaryIteratorBase {
public:
    explicit TEnvelopeBoundaryIterator(const TSelectionView& view);
    bool NextAlong(TEdge* from, int fromSide, TEdge*& edge, int& side) override;
    bool Next() override;

private:
    bool NextOfRegions();

    TSelectionView View_;
    TEdge* Scan_ = nullptr;
    bool ScanMode_ = true;
    const TRegionSet* Seeds_ = nullptr;
    size_t SeedIndex_ = 0;
    std::unique_ptr<TRegionBoundaryIterator> Region_;
};

// The envelope edges of one envelope contour from its start edge and side.
class TEnvelopeContourBoundaryIterator : public TContourBoundaryIteratorBase {
public:
    TEnvelopeContourBoundaryIterator(const TSelectionView& view, TEdge* start, int startSide);
    bool NextAlong(TEdge* from, int fromSide, TEdge*& edge, int& side) override;
    bool Next() override;

private:
    TSelectionView View_;
    TEdge* Start_ = nullptr;
    int StartSide_ = 1;
    bool Begun_ = false;
    bool Done_ = false;
};

} // namespace GeoMapper
