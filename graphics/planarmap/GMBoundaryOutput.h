#pragma once

// Writing map boundaries into contour engines: the contours of one region, and the envelopes (the
// outlines of the union of the regions a selector accepts), oriented so that the selected regions
// have positive winding.

#include "graphics/planarmap/GMBoundaryWalk.h"

namespace ADT {
class TVectorContourEngine;
}

namespace GeoMapper {

class TGraphEdgeChain;

// Where the chain starts (atStart) or ends, walked from its first edge; false for an empty chain
// or an edge without that point.
bool TerminalPoint(const TGraphEdgeChain& chain, bool atStart, TGridPoint& out);

// A point of an edge and the direction in which a walk passes it (true along side 1).
struct TChainPosition {
    TEdge* Edge = nullptr;
    int32_t Index = 0;
    bool Forward = true;
};
// The first point beyond the chain's end (atEnd) or before its start on the boundary the chain
// follows; a null edge where that boundary has no link.
TChainPosition NeighbourVertex(const TGraphEdgeChain& chain, bool atEnd);

// One closed contour of the cell's boundary, every segment tagged with its value; for the outer
// region, which has no boundary of its own, only the closing call.
void OutputCellBoundary(const TGraphCell* cell, ADT::TVectorContourEngine& engine);
// Off: OutputCellBoundary hands every segment over in a TaggedLineTo call of its own, rather
// than rows of segments in TaggedLinesTo calls (the general path the rows are checked against).
void SetBoundaryRowsBatched(bool on);
// Off: the rows of OutputCellBoundary take the segments an edge's chain gives one by one through
// the walk, rather than a run of them copied from the chain at once (the general path the runs
// are checked against).
void SetBoundaryInnerRunsCopied(bool on);
// Off: the row of OutputCellBoundary is an array of edges set to their defaults for every
// contour, rather than raw storage whose slots are made as they are written (the general path
// the raw row is checked against).
void SetBoundaryRowsUnset(bool on);
// The region's outer boundary (none for the outer region), then each hole contour in list order.
void OutputRegionContours(TCellRef region, ADT::TVectorContourEngine& engine);
// Every envelope contour of the view, each closed once; with values every segment is preceded
// by its tag.
void OutputEnvelopes(const TSelectionView& view, ADT::TVectorContourEngine& engine,
                     bool withValues);

} // namespace GeoMapper
