#pragma once

// Walks a Bezier segment in equal parameter steps by forward differences, with as many steps as
// the flatness tolerance needs; the last point is the segment's end exactly.

#include "graphics/geometry/ADTBezierSegment.h"

#include <cstdint>

namespace ADT {

class TSegmentFlattener {
public:
    void Init(const TBezierSegment& segment, double tolerance);
    // Delivers the next point and its parameter (either may be null); false when finished.
    bool Next(TDoublePoint* point, double* parameter);
    int32_t Steps() const { return m_steps; }

private:
    int32_t m_step = 0;
    int32_t m_steps = 1;
    TDoublePoint m_current;
    TDoublePoint m_d1;
    TDoublePoint m_d2;
    TDoublePoint m_d3;
    TDoublePoint m_end;
};

} // namespace ADT
