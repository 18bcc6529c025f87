#pragma once

// Removal of regions too small for the map's width bound: a small region takes the fill of the
// neighbour it shares most of its boundary with and merges into it.

#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMNarrowPassage.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace GeoMapper {

class TFill;
class TGraph;
class TGraphCell;
struct TMapOptions;

// One piece of a narrow strip cut off by the strip walk.
struct TStripPiece {
    TGraphCell* Cell = nullptr;
    // The neighbour fills across the two sides, and the boundary lengths walked along them.
    TFill* FillA = nullptr;
    TFill* FillB = nullptr;
    double LengthA = 0;
    double LengthB = 0;
    // The greatest width met along the piece.
    double Width = 0;
};

// True for a missing cell, a cell that is no region, and a region with no contour edge to walk.
bool HasNoWalkableBoundary(const TGraphCell* region);
// For a small region: the neighbour fill along most of its boundary, when that neighbour reaches
// within ceil(d) of every side of the region's box; else null.
TFill* DominantNeighbourFill(const TGraphCell* region, double d);
// For mode 1: the neighbour fill of the boundary run chosen from at most five runs of joinable
// edges, when the other fills along that run add up to no more than d; else null.
TFill* DominantRunFill(const TGraphCell* region, double d);
// Walks both sides of a strip in parallel: side A backward from the head of `a`, side B forward
// from the tail of `b`, while the strip stays at most t wide. Where it widens after a long
// enough stretch (or, with a piece list, where a neighbour fill changes) the strip is cut by a
// bridge. 0: nothing cut; 1: cut, `cutEnd` walks the last bridge with the rest of the region on
// its left; 2: the two sides met in a tip. `hit` tells that a side reached the `stop` edge, which
// ends the walk. Pieces go to `pieces`, or their cells to `cells`.
int32_t WalkStrip(TGraph& graph, const TEdgeRef& a, const TEdgeRef& b, double t, const TEdge* stop,
                  bool& hit, TEdgeRef& cutEnd, std::vector<TStripPiece>* pieces,
                  std::vector<TGraphCell*>* cells, double width);
// Cuts a strip off from its start between the tails of `a` and `b` and gives it the fill it shares
// the longer boundary with; the region beyond the cut goes on the stack. True when anything was
// cut.
bool CollapseStrip(TGraph& graph, const TEdgeRef& a, const TEdgeRef& b, double t,
                   std::vector<TGraphCell*>& stack, std::vector<TEdge*>* removed, double width);
// A convex region thinner than t in some direction collapses from its ends or corners.
bool CollapseThinRegion(TGraph& graph, TGraphCell* region, double t,
                        std::vector<TGraphCell*>& stack, std::vector<TEdge*>* removed);
// Inserts the bridge p - q (each end: a boundary step and the exact point inside it, or null for
// the step's head) and walks the strips on its sides. Without a cell list the pieces take their
// longer neighbour's fill at once; with one they are listed. False, with the bridge taken out
// again, when neither side was cut or ended in a tip.
bool CutAtBridge(TGraph& graph, const TExactPoint& p, const TExactPoint& q, double t,
                 const TEdgeRef& a, const TExactPoint* exactA, const TEdgeRef& b,
                 const TExactPoint* exactB, std::vector<TGraphCell*>& stack,
                 std::vector<TGraphCell*>* cells, std::vector<TEdge*>* removed);
// The bridges that failed to cut each region. A caller that eliminates several regions of one
// graph shares the lists, so that a region met again does not retry the cuts that failed before.
using TFailedBridges = std::unordered_map<const TGraphCell*, std::vector<TBridgeEnds>>;

// Re-fills the finished region, and the pieces it is cut into, as the options ask; edges that go
// are appended to `removed` for the caller to destroy. The boundary steps that the passage
// searches walk are added to `walked`, which a caller eliminating several regions of one graph
// shares: once the sum passes a fixed bound, no further region is cut.
void EliminateSmallRegions(TGraph& graph, TGraphCell* region, const TMapOptions& options,
                           std::vector<TEdge*>* removed, TFailedBridges* failed = nullptr,
                           size_t* walked = nullptr);
// Whether a convex region's perimeter test is answered from the bounds of its perimeter where
// every perimeter between them answers alike (the default), or the perimeter is always
// measured, as a reference for tests; the answers are the same.
void SetSmallRegionPerimeterBounds(bool on);
// Off: a strip walk makes a side's parameter range again for every foot taken on it, rather than
// once for all the feet before the walk moves on (the general path the kept ranges are checked
// against).
void SetStripRangesKept(bool on);
// Off: a strip walk projects onto a side's step with ProjectionParameter for every foot, rather
// than with the step's differences made once while the walk stays on it (the general path the
// kept projections are checked against).
void SetStripProjectionsKept(bool on);
// Off: a region's cuts at narrow passages make its list of failed bridges in the shared lists
// before the first search, rather than once a bridge fails (most regions never have one); both
// give the same cuts.
void SetFailedBridgesListedOnFailure(bool on);
// Off: each elimination takes fresh room for its stack of regions to settle and its list of
// pieces to refill, rather than the room the thread's last elimination left; both give the same
// fills.
void SetSmallRegionStacksKept(bool on);

} // namespace GeoMapper
