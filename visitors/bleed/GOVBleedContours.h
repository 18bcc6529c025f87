#pragma once

#include "core/geometry/GRectBase.h"

class GpgCompound;
template <typename T>
class GTable;

// Whether the compounds cross themselves or one another: their union holds another number of
// contours than they do together, or, where crossings cancel out in that count, one compound or
// pair crosses as FindContourCrossings finds.
bool ContoursCross(const GTable<GpgCompound*>& compounds);

// The boxes of the compounds that cross themselves (a compound whose self-union holds another
// number of contours) and of the overlaps of every two compounds, in order; both lists are
// emptied first. Boxes are in the compounds' own coordinates after their matrices.
void FindContourCrossings(const GTable<GpgCompound*>& compounds,
                          GTable<GRectBase<double>>& selfCrossings,
                          GTable<GRectBase<double>>& mutualCrossings);
