#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GAutoPtr.h"

#include <cstdint>
#include <vector>

class GpgCompound;
template <typename T>
class GTable;

// Whether the compounds cross themselves or one another: their union holds another number of
// contours than they do together, or, where crossings cancel out in that count, one compound or
// pair crosses as FindContourCrossings finds.
// Compounds whose contours keep clear of one another and of themselves, and compounds that surely
// overlap (ContoursSurelyOverlapNearEdges), are settled without a union; the answer is
// ContoursCrossByUnions's.
bool ContoursCross(const GTable<GpgCompound*>& compounds);
// ContoursCross, and for each compound in order what IsClearRing tells of it (from the rings the
// crossing test builds anyway).
bool ContoursCross(const GTable<GpgCompound*>& compounds, std::vector<bool>& clearRings);
// The same rule from the unions and overlaps alone.
bool ContoursCrossByUnions(const GTable<GpgCompound*>& compounds);
// Whether the compounds (matrices identity, straight-edged closed contours within the grid) have
// boundaries at least 64 compound units from one another, each contour from its own other edges
// too, and no contour inside another: then no union or overlap can join or split them. False
// whenever that cannot be told so cheaply.
bool ContoursClear(const GTable<GpgCompound*>& compounds);
// Whether two of the compounds that keep clear of themselves (as ContoursClear tells of each
// alone) surely share area: a contour of one lies inside a contour of the other, their edges
// apart, or an edge of one crosses an edge of the other steeply, far from their ends and from
// every other edge of both. False whenever that cannot be told so cheaply.
bool ContoursSurelyOverlap(const GTable<GpgCompound*>& compounds);
// ContoursSurelyOverlap, or two such compounds share area where their edges come near one
// another: the middle of the common box of a contour of each lies inside both, 64 compound units
// or more from all their edges (a duplicated contour, a contour inside another along shared
// edges, corners lapping over one another). Touching alone tells nothing. False whenever that
// cannot be told so cheaply.
bool ContoursSurelyOverlapNearEdges(const GTable<GpgCompound*>& compounds);

// Whether the compound is one contour that ContoursClear passes on its own: its offsets need not
// normalise it first.
bool IsClearRing(const GpgCompound* compound);
// GpgCompound::Offset of the compound; a clear ring (as IsClearRing tells) is offset directly by
// GpgCompound::OffsetClearRing, to the same result.
GAutoPtr<GpgCompound> OffsetContour(const GpgCompound& compound, bool clearRing, double distance,
                                    int32_t join, double miterLimit);

// The boxes of the compounds that cross themselves (a compound whose self-union holds another
// number of contours) and of the overlaps of every two compounds, in order; both lists are
// emptied first. Boxes are in the compounds' own coordinates after their matrices.
void FindContourCrossings(const GTable<GpgCompound*>& compounds,
                          GTable<GRectBase<double>>& selfCrossings,
                          GTable<GRectBase<double>>& mutualCrossings);
