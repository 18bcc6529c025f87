#pragma once

// Boundary-path tests of the narrow-passage search.

#include "graphics/planarmap/GMEdge.h"

#include <vector>

namespace GeoMapper {

class TGraphCell;

// Whether the boundary path from A (on eA; the tail of eA unless `exactA`) to B (on eB; its tail
// unless `exactB`) is at least `length` long. The walk follows the contour; should the contour not
// come back (a broken ring) it stops after a lap and answers false.
bool IsPathAtLeast(const TGraphCell* region, const TEdgeRef& eA, bool exactA, const TExactPoint& a,
                   const TEdgeRef& eB, bool exactB, const TExactPoint& b, double length);

struct TBridgeEnds {
    TExactPoint Start;
    TExactPoint End;
};

// A reflex corner of a region and the nearest boundary point across from it.
struct TPassage {
    TEdgeRef Corner;
    TEdgeRef Opposite;
    bool OppositeExact = false;
    TExactPoint Point;
    int32_t CornerEnd = 0;
};

// Side tests against a corner's normal rays: how many ran in 64-bit integers and how many in
// big integers, counted per thread (for measurements).
struct TRaySideCounts {
    uint64_t Fast = 0;
    uint64_t Exact = 0;
};
TRaySideCounts& RaySideCounts();

// 1 with the first reflex corner whose nearest opposite point lies within d (squared distance at
// most d * d + 0.01) and, unless mode is 1, whose two boundary paths between the ends are both
// at least 20 times the gap or both shorter; else 0.
int32_t FindNarrowPassage(const TGraphCell* region, double d, int32_t mode,
                          const std::vector<TBridgeEnds>& bridges, TPassage& out);
// Off: FindNarrowPassage tells the turn at a corner of three grid points through the filtered
// orientation and Orientation, as at other corners (the general path the grid turns are checked
// against).
void SetNarrowGridTurns(bool on);
// Off: FindNarrowPassage searches across every reflex grid corner, also where the segments'
// boxes show that none but the corner's own two steps comes within the search box (the general
// path the box test is checked against).
void SetNarrowLoneCornerBoxes(bool on);
// Off: the search's segment list makes each segment in one record and copies it to the list,
// rather than making it in its place there (the general path the list is checked against).
void SetNarrowSegmentsInPlace(bool on);
// Off: FindNarrowPassage tells the turn at a corner where the step before lies on another edge
// through Orientation alone, rather than through its integer branch or its filter on the doubles
// the segment list holds (the general path those turns are checked against).
void SetNarrowCrossEdgeTurns(bool on);
// Off: the nearest search at a grid corner makes its rays and directions wherever another
// segment comes within the search box, also where the doubles show that every such segment lies
// farther than the bound (the general path the distance test is checked against).
void SetNarrowFarCornersPassed(bool on);
// Off: the lone-corner test counts the segment boxes that meet the corner's box rather than
// those that miss it (the general path the count of misses is checked against).
void SetNarrowMissesCounted(bool on);
// Off: every search's segment list and boxes take fresh room, rather than the room the thread's
// last search left (the general path the kept room is checked against).
void SetNarrowIndexBuffersKept(bool on);
// Off: a search's segment list made in place starts empty and makes each segment anew, rather
// than writing the segments over those the kept room still holds (the general path the
// overwriting is checked against).
void SetNarrowSegmentsOverwritten(bool on);
// Off: FindNarrowPassage takes every reflex corner through TEdgeRef::Tail of its step and finds
// the steps that end there by their ends, rather than taking the walk's tail of the step, which
// the step and the one before end at, where the step before lies along the same edge (the
// general path the walk's tails are checked against).
void SetNarrowCornersFromSteps(bool on);
// Off: the lone-corner test takes the boxes of the corner's own two steps off the count of those
// that meet the corner's box by testing them, rather than as meeting it, which they do, since
// both steps end at the corner (the general path the count is checked against).
void SetNarrowOwnStepsMeet(bool on);
// Off: the segment list written over the kept room takes each of the region walk's steps through
// its call, rather than inline (the general path the inline steps are checked against).
void SetNarrowWalkInline(bool on);
// The nearest boundary point inside the normal cone of the corner at e's tail, within the box of
// half-size a and below the bound, exactly.
bool FindNearestAcross(const TGraphCell* region, const TEdgeRef& e, int32_t a,
                       const TRational& bound, int32_t mode,
                       const std::vector<TBridgeEnds>& bridges, TEdgeRef& opposite, bool& exact,
                       TExactPoint& point, double& squared);
bool IsBridgeAdmissible(const TGraphCell* region, const TEdgeRef& eA, const TExactPoint& a,
                        const TEdgeRef& eB, const TExactPoint& b);
bool IsBridgeAdmissibleAt(const TGraphCell* region, const TEdgeRef& e, const TPointRef& a,
                          const TPointRef& b);
bool IsBridgeAdmissibleAtVertex(const TGraphCell* region, const TEdgeRef& e, const TPointRef& a,
                                const TPointRef& b);
bool IsBridgeAdmissibleInside(const TGraphCell* region, const TEdgeRef& e, const TPointRef& a,
                              const TPointRef& b);
// Whether a -> b meets the region's boundary anywhere but at a and b.
bool BridgeCrossesBoundary(const TGraphCell* region, const TExactPoint& a, const TExactPoint& b);

} // namespace GeoMapper
