#pragma once

// The map graphs: the graph the first sweep builds (exact vertices) and the result graph of the
// second sweep (grid vertices). Edge sides are linked into rings, one ring per boundary; a cell is
// either a region (with its fill and its list of hole contours) or one hole contour of a region.

#include "graphics/geometry/ADTBoxTree.h"
#include "graphics/geometry/GMSweepPoint.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMRecordPool.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GeoMapper {

class TFill;
class TGraphEdgeChain;

namespace Input {
class TChainData;
}

// A face of a map graph: a region (Kind 1 open, 3 closed) or a hole contour (Kind 2 open, 4
// closed) of a region.
class TGraphCell {
public:
    static constexpr uint8_t kOuter = 1;
    // A record kept outside its graph's cell pool for a while (a hot pixel's, see
    // TActive2List::PassAloneLeftward): never given back to the pool.
    static constexpr uint8_t kOutsidePool = 2;

    uint8_t Kind = 0;
    // Boundary reference: side Side of Edge faces this cell.
    TEdge* Edge = nullptr;
    uint8_t Side = 0;
    uint8_t CellFlags = 0;
    // Region: its place in its graph's region set (TGraphRegionSet::kNoSlot outside one).
    uint32_t RegionSlot = UINT32_MAX;
    // Region: its graph; hole contour: its region.
    void* Owner = nullptr;
    TGraphCell* FirstHole = nullptr; // region
    TGraphCell* LastHole = nullptr;  // region: the end of the FirstHole list
    TGraphCell* NextHole = nullptr;  // hole contour
    TGraphCell* PrevHole = nullptr;  // hole contour
    TFill* Fill = nullptr;           // region

    bool IsRegion() const { return Kind == 1 || Kind == 3; }
    bool IsHole() const { return Kind == 2 || Kind == 4; }
    bool IsClosed() const { return Kind == 3 || Kind == 4; }
    bool IsOuter() const { return (CellFlags & kOuter) != 0; }
    TGraph* OwnerGraph() const { return static_cast<TGraph*>(Owner); }
    TGraphCell* OwnerRegion() const { return static_cast<TGraphCell*>(Owner); }
    // The region itself, or the region of a hole contour.
    TGraphCell* Region() { return IsRegion() ? this : OwnerRegion(); }
    TFill* RegionFill() { return Region() ? Region()->Fill : nullptr; }

    // False for an open cell; else {least x, greatest x, least y, greatest y} of its ring.
    bool BoundingBox(ADT::TIntBoxBounds& box) const;
    // +1 inside, -1 outside, 0 on the boundary (crossing count of the ray towards smaller x).
    int32_t Contains(const TPointRef& q) const;
    // Moves the holes of region r that lie inside the new region n (except skip) to n.
    static void AdoptHoles(TGraphCell* r, TGraphCell* n, TGraphCell* skip);

    // The extreme boundary points of a convex region without holes, top, bottom, right and left,
    // each with two ends: where an edge is the extreme, its smaller and greater end along the
    // other coordinate (the same point otherwise). Refs[i] is the boundary step whose head is
    // Points[i]. The points live in the graph's edges and stay valid until the graph changes.
    struct TExtremes {
        enum { kTop = 0, kBottom = 2, kRight = 4, kLeft = 6 };
        TPointRef Points[8];
        TEdgeRef Refs[8];
    };
    // False for a hole contour, a region with holes and a region that is not convex.
    bool FindExtremes(TExtremes& out) const;
};

// The regions of a graph, in no particular order: a flat list in which every region records its
// slot, so adding, taking out and membership cost a step each, without hashing or a node per
// region. Taking out moves the last region into the freed slot.
class TGraphRegionSet {
public:
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    using const_iterator = std::vector<TGraphCell*>::const_iterator;
    using iterator = const_iterator;

    explicit TGraphRegionSet(size_t slots = 0) { Cells_.reserve(slots); }

    // False when the region is already in the set.
    [[gnu::always_inline]] bool insert(TGraphCell* c) {
        if (count(c))
            return false;
        c->RegionSlot = uint32_t(Cells_.size());
        Cells_.push_back(c);
        return true;
    }
    // The number of regions taken out (0 or 1).
    size_t erase(TGraphCell* c) {
        if (!count(c))
            return 0;
        TGraphCell* last = Cells_.back();
        Cells_[c->RegionSlot] = last;
        last->RegionSlot = c->RegionSlot;
        Cells_.pop_back();
        c->RegionSlot = kNoSlot;
        return 1;
    }
    // `by` takes the slot of `held`, which leaves the set; false (nothing done) where `held` is
    // not in the set or `by` is.
    bool replace(TGraphCell* held, TGraphCell* by) {
        if (!count(held) || count(by))
            return false;
        by->RegionSlot = held->RegionSlot;
        Cells_[held->RegionSlot] = by;
        held->RegionSlot = kNoSlot;
        return true;
    }
    size_t count(const TGraphCell* c) const {
        return c && c->RegionSlot < Cells_.size() && Cells_[c->RegionSlot] == c ? 1 : 0;
    }
    size_t size() const { return Cells_.size(); }
    bool empty() const { return Cells_.empty(); }
    // The regions keep their stale slots: membership also checks the slot's holder.
    void clear() { Cells_.clear(); }
    const_iterator begin() const { return Cells_.begin(); }
    const_iterator end() const { return Cells_.end(); }
    TGraphCell* const* data() const { return Cells_.data(); }
    // Slots held without growing, and regions per slot (always one): the terms a hashed set
    // reports its room in.
    size_t bucket_count() const { return Cells_.capacity(); }
    float max_load_factor() const { return 1.0f; }

private:
    std::vector<TGraphCell*> Cells_;
};

// The edges of a graph: a doubly linked list (newest first), their pool and, on demand, a box
// tree of the complete ones.
class TGraphEdgeList {
public:
    static constexpr uint64_t kEdgesPerBlock = 512;
    static constexpr uint64_t kVerticesPerBlock = 512;

    TGraphEdgeList();
    // Destroys every edge on the list.
    ~TGraphEdgeList();
    TGraphEdgeList(const TGraphEdgeList&) = delete;
    TGraphEdgeList& operator=(const TGraphEdgeList&) = delete;

    int32_t ModCount = 0;
    TEdge* FirstEdge = nullptr;
    TRecordPool EdgePool;
    // The exact vertices of the edges (first graph).
    TRecordPool VertexPool;
    std::unique_ptr<ADT::TBoxTree> BoxTree;

    // Raw storage for one edge; throws std::bad_alloc when no block can be had.
    void* AllocateEdge();
    // A new open edge at the head of the list.
    TEdge* NewEdge(const TExactPoint* start, const Input::TChain* chain, int32_t first,
                   int32_t edgeClass);
    // Destroys an edge of this list and gives its record back.
    void DestroyEdge(TEdge* edge);
    // Makes the box tree and files every complete edge in it.
    void BuildBoxTree();
};

class TGraph {
public:
    using TCell = TGraphCell;
    using TEdgeList = TGraphEdgeList;
    using TEdgeChain = TGraphEdgeChain;

    enum class TKind { FirstSweep, Result };
    static constexpr uint64_t kCellsPerBlock = 256;
    static constexpr int32_t kFrame = 536870911;

    // The frame square with its outer region, open at the top until CloseFrame.
    TGraph(const Input::TChainData& chains, TFill* outerFill, TKind kind,
           std::unique_ptr<TEdgeList> edges = nullptr);
    ~TGraph();
    TGraph(const TGraph&) = delete;
    TGraph& operator=(const TGraph&) = delete;

    TRecordPool CellPool;
    TEdge LeftFrame;
    TEdge RightFrame;
    int32_t LeftFrameSegment = 1;
    int32_t RightFrameSegment = 2;
    std::unique_ptr<TEdgeList> Edges;
    TCell* Outer = nullptr;
    TGraphRegionSet Regions;
    // The first sweep's position (first graph only).
    std::unique_ptr<TSweepPoint> SweepPoint;

    // Cells.
    // kind 1 region, -1 hole contour (of n, or n's region); owner given for the outer region.
    // Throws std::bad_alloc when the pool cannot grow.
    TCell* NewCell(TEdge* e, int a, int kind, TCell* n, TGraph* owner);
    void FreeCell(TCell* c);
    // A pool cell with the record of one kept outside the pool (kOutsidePool), in its place in
    // its graph's region set; the record outside is left out of the set.
    TCell* AdoptCell(TCell& outside);
    static void DetachCell(TCell* c);
    static void MoveHoles(TCell* r, TCell* s);
    // Puts the hole list first..last (owned by r already) in front of r's holes.
    static void PrependHoles(TCell* r, TCell* first, TCell* last);
    // Sets cell c on (e, a) and every side reached by next links; returns the last side visited.
    static void AssignRing(TEdge* e, int a, TCell* c, TEdge** lastEdge = nullptr,
                           int* lastSide = nullptr);
    // Makes (f, b) follow (e, a); kind 1 region, -1 hole contour, 0 none. Returns the joined
    // ring's cell. Where two cells meet it carries the first one's meaning; in the first graph the
    // record may be the second one's (the one with the longer stretch), and the other is freed.
    static TCell* LinkSides(TEdge* e, int a, TEdge* f, int b, TGraph& graph, int kind, TCell* n);
    // LinkSides' own steps, taken inline at a caller that includes GMGraphRings.h, where they
    // are defined.
    static TCell* LinkSidesInline(TEdge* e, int a, TEdge* f, int b, TGraph& graph, int kind,
                                  TCell* n);
    static void MergeHoleCells(TCell* r, TCell* s);

    // The links of a removed edge as they were: next and prev of side 0, next and prev of side 1.
    struct TRemovedLinks {
        TEdge* Edge[4] = {nullptr, nullptr, nullptr, nullptr};
        int Side[4] = {0, 0, 0, 0};
    };
    // Where the cells of e's two sides merge, the one that gives way is relabelled and freed;
    // anyRecordStays (for callers that hold no cell across the call) lets the record with the
    // longer stretch stay instead, with the other one's meaning, so that a long ring meeting many
    // short ones is not walked again at every removal.
    // shorterRegionGivesWay (for callers that hold no cell across the call but through a check
    // that it is still live) lets the closed region with the shorter stretch give way where two
    // of them merge, each with its own meaning.
    static bool RemoveEdge(TEdge* e, TGraph& graph, TRemovedLinks* links = nullptr,
                           bool anyRecordStays = false, bool shorterRegionGivesWay = false);
    // Whether a removal with anyRecordStays or shorterRegionGivesWay settles a closed hole
    // contour's ring cut in two at the cost of the shorter ring (the default), or walks both rings
    // whole, as a reference for tests; the map is the same.
    static void SetShortHoleSplits(bool shortSplits);
    static void ChooseOuterRing(TEdge* a, int as, TEdge* b, int bs, TEdge*& outer, int& outerSide,
                                TEdge*& inner, int& innerSide);
    static TEdge* LowestTurn(TEdge* e, int a);

    // Frame.
    void CloseFrame();
    void FinishFirstSweep() { CloseFrame(); }

    // Narrow-region edits.
    bool Refill(TCell* c, TFill* fill, double d, std::vector<TEdge*>* removed);
    // Off: a refill makes the windings that an edge between equal fills passes on to the sides
    // after it for every such edge, also where the next such edge follows at once and no side
    // takes them, rather than only where some side lies between the two (the general path
    // checked against).
    static void SetRefillWindingsOnlyBetween(bool on);
    TEdge* NewBridgeEdge(const TExactPoint& p, const TExactPoint& q, TEdge* a, int as, TEdge* b,
                         int bs, TEdgeRef& outP, TEdgeRef& outQ);
    TEdge* InsertBridge(const TExactPoint& p, const TExactPoint& q, TEdgeRef rp,
                        const TExactPoint* ep, TEdgeRef rq, const TExactPoint* eq, TEdgeRef& outP,
                        TEdgeRef& outQ);
    // (b, bs) given or null (a side with a next link and a cell), likewise (a, as).
    static bool JoinBridge(TEdge* p, TEdge* a, int as, TEdge* b, int bs, TGraph& graph);
    static TEdge* LowestRingEdge(TEdge* e, int s, bool fallback);
    static bool RingTurnsClockwise(TEdge* e, int s);

    // Coincident edges leaving one vertex.
    struct TMergeResults {
        TEdge* Edge[4] = {nullptr, nullptr, nullptr, nullptr};
        int Side[4] = {0, 0, 0, 0};
    };
    // keepShared: the shared edge stays even with one fill on both sides (for callers whose rings
    // are still open, which remove such edges once every ring is closed).
    int32_t MergeCoincidentEdges(int32_t mode, TEdge*& a, int& as, TEdge*& b, int& bs,
                                 TMergeResults* results, bool keepShared = false);
    // endA / endB: the last shared point index on each edge, -1 when the whole edge is shared;
    // vertexA / vertexB: where the shared stretch ends inside a segment of that edge, or null.
    bool JoinCommonPart(TEdge*& a, int& as, TEdge*& b, int& bs, int32_t endA,
                        const TPointRef* vertexA, int32_t endB, const TPointRef* vertexB,
                        TMergeResults* results, bool keepShared = false);

private:
    static bool sShortHoleSplits;
    struct TSpliceEnds {
        TEdge* N0;
        int N0Side;
        TEdge* P0;
        int P0Side;
        TEdge* N1;
        int N1Side;
        TEdge* P1;
        int P1Side;
    };
    static void SettleSplicedCells(TEdge* e, TGraph& graph, TCell* c0, TCell* c1,
                                   const TSpliceEnds& ends, bool anyRecordStays,
                                   bool shorterRegionGivesWay);
    // The ring of closed region c, cut in two by a removal, as the rings through (a, as) and
    // (b, bs): the enclosing one stays c's, the other becomes a hole, at the cost of the shorter
    // ring. False (nothing changed) where they are one ring or the test is undecided.
    static bool SplitClosedRegionRing(TGraph& graph, TCell* c, TEdge* a, int as, TEdge* b, int bs);
    // The ring of closed hole contour c, cut in two by a removal, as the rings through (a, as)
    // and (b, bs): (b, bs)'s stays c's, (a, as)'s becomes a new hole contour in front of the
    // region's holes, at the cost of the shorter ring; where (a, as)'s is the longer, the records
    // change places instead (for callers that hold no hole contour across the removal). False
    // (nothing changed) where they are one ring or either is open.
    static bool SplitClosedHoleRing(TGraph& graph, TCell* c, TEdge* a, int as, TEdge* b, int bs);
    // The rest of LinkSides, out of line so that the links which only set a cell on a side take
    // none of their registers: a new cell for a ring that had none, and one cell for the joined
    // ring where the two had distinct cells.
    [[gnu::noinline]] static TCell* NewRingCell(TEdge* e, int a, TEdge* f, int b, TGraph& graph,
                                                int kind, TCell* n);
    [[gnu::noinline]] static TCell* JoinRingCells(TEdge* e, int a, TEdge* f, int b, TGraph& graph,
                                                  int kind);
    // Whether the stretch of cell r that ends at (e, a), with r's holes, is shorter than the
    // stretch that starts at (f, b), with the holes of s where s is given.
    static bool FirstStretchShorter(TEdge* e, int a, TEdge* f, int b, const TCell* r,
                                    const TCell* s);
    // Cell s takes r's place and contents; r's stretch ends at (e, a). r is left unlinked.
    static void TakeOverCell(TCell* s, TCell* r, TEdge* e, int a, TGraph& graph);
    // s takes r's fields, its place in a hole list or the region set, its holes and the outer
    // mark; the sides are left as they are.
    static void TakeOverRecord(TCell* s, TCell* r, TGraph& graph);
    // After a splice: whether the sides of y met from (yNext, forward) and (yPrev, back), with
    // y's holes, are fewer than those of x met likewise (with x's holes where xHoles is given).
    static bool SecondStretchShorter(TEdge* xNext, int xNextSide, TEdge* xPrev, int xPrevSide,
                                     const TCell* xHoles, const TCell* x, TEdge* yNext,
                                     int yNextSide, TEdge* yPrev, int yPrevSide, const TCell* y);
    // Gives cell `to` to the sides of cell `from` met from (e, s) along next or prev links.
    static void RelabelStretch(TEdge* e, int s, TCell* from, TCell* to, bool forward);
    void InitFrameEdge(TEdge& edge, const Input::TChain* chain);
};

} // namespace GeoMapper
