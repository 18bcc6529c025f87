#pragma once

// Removal of regions too small for the map's width bound: a small region takes the fill of the
// neighbour it shares most of its boundary with and merges into it.

#include <vector>

namespace GeoMapper {

class TEdge;
class TFill;
class TGraph;
class TGraphCell;
struct TMapOptions;

// True for a missing cell, a cell that is no region, and a region with no contour edge to walk.
bool HasNoWalkableBoundary(const TGraphCell* region);
// For a small region: the neighbour fill along most of its boundary, when that neighbour reaches
// within ceil(d) of every side of the region's box; else null.
TFill* DominantNeighbourFill(const TGraphCell* region, double d);
// For mode 1: the neighbour fill of the boundary run chosen from at most five runs of joinable
// edges, when the other fills along that run add up to no more than d; else null.
TFill* DominantRunFill(const TGraphCell* region, double d);
// Re-fills the finished region, and the pieces it is cut into, as the options ask; edges that go
// are appended to `removed` for the caller to destroy.
void EliminateSmallRegions(TGraph& graph, TGraphCell* region, const TMapOptions& options,
                           std::vector<TEdge*>* removed);

} // namespace GeoMapper
