#pragma once

// Edge chains of a map graph: maximal runs of edges joined at vertices where exactly two edge ends
// meet. Readers write a chain into a contour engine as one piece, from its representative edge,
// optionally with the input segment values that let an engine rebuild the input's curves from the
// map's straight pieces.

#include "graphics/geometry/GMExactPoint.h"

#include <cstdint>

namespace ADT {
class TVectorContourEngine;
}

namespace GeoMapper {

class TEdge;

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
