#pragma once

// A cursor along a contour of a map graph: one segment at a time, across linked edges, with a lap
// counter so that a walk knows when it is back where it started.

#include "graphics/planarmap/GMEdge.h"

#include <cstdint>

namespace GeoMapper {

struct TCycleWalker {
    TEdge* StartEdge = nullptr;
    bool StartForward = true;
    TEdgeRef Current;
    int32_t Lowest = 1;
    int32_t Highest = 0;
    int64_t Lap = 0;

    void Start(const TEdgeRef& start, int64_t lap);
    void StartAt(const TEdgeRef& start, int64_t lap, const TEdgeRef& current, int64_t steps);
    void Next();
    void Previous();
    bool Equals(const TCycleWalker& other) const;

private:
    void SetBounds();
};

} // namespace GeoMapper
