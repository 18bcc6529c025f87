#pragma once

// Boundary-path tests of the narrow-passage search.

#include "graphics/planarmap/GMEdge.h"

namespace GeoMapper {

class TGraphCell;

// Whether the boundary path from A (on eA; the tail of eA unless `exactA`) to B (on eB; its tail
// unless `exactB`) is at least `length` long. The walk follows the contour; should the contour not
// come back (a broken ring) it stops after a lap and answers false.
bool IsPathAtLeast(const TGraphCell* region, const TEdgeRef& eA, bool exactA, const TExactPoint& a,
                   const TEdgeRef& eB, bool exactB, const TExactPoint& b, double length);

} // namespace GeoMapper
