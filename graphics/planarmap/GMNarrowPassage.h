#pragma once

// Boundary-path tests of the narrow-passage search.

#include "graphics/planarmap/GMEdge.h"

#include <memory>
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
    // The ends' approximations where made (Approximate of each): the search tells most corners
    // from the ends by them before comparing exactly. Left invalid, the exact comparison decides.
    TApproximatePoint StartNear;
    TApproximatePoint EndNear;
};

// Boxes placed under the entries of a box tree made over other boxes (a search's segments under
// the tree a search before made), so that a query meeting a box meets the entry it is placed
// under: each entry takes a run of the boxes (First, Count) that its own box holds, and the few
// boxes placed under none (Extra) go with every query.
struct TNarrowPlacement {
    std::vector<uint32_t> First, Count;
    std::vector<uint32_t> Extra;

    // Places the boxes in walk order, from the entry whose box is the first's (else holds it),
    // the entries taken in their order once round at most. The entry at hand takes the boxes it
    // holds until they make up its own (a segment split in two makes up its box again) or one is
    // the next entry's box; else a box goes to the first entry of the next few whose box is its
    // own or holds it, to the first entry after whose box is its own, or to none. False where
    // more than a few go to none or to one entry: a query would meet them all, and a tree made
    // anew serves better.
    bool Place(const std::vector<ADT::TIntBoxBounds>& entries, const ADT::TIntBoxBounds* boxes,
               size_t n);

private:
    static constexpr uint32_t kMostPerEntry = 8;
    static constexpr size_t kMostExtra = 16;
    static constexpr size_t kLookAhead = 4;
};

// What the searches of a region's attempts, and of the pieces its cuts leave, keep from one to
// the next: the box tree made over the segments' boxes as they were then, and those boxes. A later
// search takes the tree where each of its segments' boxes lies within the box of the tree's entry
// it is placed under.
class TNarrowKeptTree;
class TNarrowKept {
public:
    TNarrowKept();
    ~TNarrowKept();
    TNarrowKept(const TNarrowKept&) = delete;
    TNarrowKept& operator=(const TNarrowKept&) = delete;
    TNarrowKeptTree* Tree() const { return Tree_.get(); }
    void Keep(std::unique_ptr<TNarrowKeptTree> tree);

private:
    std::unique_ptr<TNarrowKeptTree> Tree_;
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

// Box trees of the searches, counted per thread (for measurements): how many were made and how
// many searches took one kept from a search before; and over every query of a tree, the segments
// whose boxes meet the query's box and a digest of their walk positions in the order met, which
// kept trees and trees made anew give alike.
struct TNarrowTreeCounts {
    uint64_t Made = 0;
    uint64_t Kept = 0;
    uint64_t Met = 0;
    uint64_t MetDigest = 0;
};
TNarrowTreeCounts& NarrowTreeCounts();

// 1 with the first reflex corner whose nearest opposite point lies within d (squared distance at
// most d * d + 0.01) and, unless mode is 1, whose two boundary paths between the ends are both
// at least 20 times the gap or both shorter; else 0.
int32_t FindNarrowPassage(const TGraphCell* region, double d, int32_t mode,
                          const std::vector<TBridgeEnds>& bridges, TPassage& out,
                          TNarrowKept* kept = nullptr);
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
// Off: the search compares the corner with each failed bridge's ends exactly, rather than first
// by their approximations, which tell most of them apart (the general path the screened
// comparisons are checked against).
void SetNarrowBridgeEndsScreened(bool on);
// Off: each search of a region's attempts makes its box tree anew, rather than taking the tree
// the attempt before made where its boxes still hold the segments (the general path the kept
// tree is checked against).
void SetNarrowTreesKept(bool on);
// Off: the segment list written over the kept room takes the region walk's steps a point at a
// time, rather than the runs of chain points along each edge straight from the chain (the
// general path the runs are checked against); both give the same steps in the same order.
void SetNarrowWalkByRuns(bool on);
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
