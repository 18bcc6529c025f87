#pragma once

// Edge chains of a map graph: maximal runs of edges joined at vertices where exactly two edge ends
// meet. Readers write a chain into a contour engine as one piece, from its representative edge,
// optionally with the input segment values that let an engine rebuild the input's curves from the
// map's straight pieces.

#include "graphics/geometry/GMExactPoint.h"
#include "graphics/planarmap/GMEdgeSource.h"

#include <cstdint>

namespace ADT {
class TVectorContourEngine;
}

namespace GeoMapper {

class TEdge;

// An edge followed along one of its sides (1: from its first point to its last).
struct TChainLink {
    TEdge* Edge = nullptr;
    int Side = 1;
};

// The edge after (e, s) when the vertex at the end of that walk joins exactly two edge ends; a
// null edge otherwise.
TChainLink NextInChain(const TChainLink& at);
// The edge before (e, s) when the vertex at the start of that walk joins exactly two edge ends.
TChainLink PrevInChain(const TChainLink& at);

// The value and direction flag of segment i of edge e walked along side d: the marks the curve
// export left at the edge's ends, the input chain's own value inside the edge, value 1 where the
// segment is not all input material and 0 where nothing is known.
TSourceValue BoundarySegmentValue(const TEdge& e, int32_t i, int d);

class TGraphEdgeChain {
public:
    TEdge* First = nullptr;
    TEdge* Last = nullptr;
    uint8_t FirstSide = 1;
    uint8_t LastSide = 1;
    // 1 when the chain is a ring.
    uint8_t Closed = 0;

    bool IsEmpty() const { return First == nullptr; }

    // The chain through the edge, empty unless the edge is its chain's representative, so that
    // callers visiting every edge write each chain once.
    static TGraphEdgeChain Find(TEdge* edge);

    // Writes the chain from its first edge (forward) or its last one: with begin the contour
    // flag (true for an open chain) and the move to its start, with end the closing call
    // (EndContour for an open chain, CloseContour for a ring). With values each line is preceded
    // by its segment's tag.
    void Emit(ADT::TVectorContourEngine& engine, bool forward, bool begin, bool end,
              bool withValues);

    // The walk that Emit with values makes, segment by segment.
    void StartWalk(bool forward);
    // The next segment of the walk; false after the chain's last one.
    bool Step(TGridPoint& start, TGridPoint& end, int32_t& value, bool& direction);

private:
    void EmitVertices(ADT::TVectorContourEngine& engine, bool forward, bool begin);

    TEdge* WalkEdge_ = nullptr;
    TEdge* WalkEnd_ = nullptr;
    int WalkSide_ = 1;
    int32_t WalkIndex_ = 0;
    int64_t WalkBudget_ = 0;
};

} // namespace GeoMapper
