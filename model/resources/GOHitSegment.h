#pragma once

#include "core/geometry/GPointBase.h"

#include <cstdint>

// One piece of a hit-test polygon: a straight edge, or a curve kept whole far from the area
// a hit test looks at.
struct GOHitSegment {
    enum : uint8_t {
        kNearLine = 0, // a line near the search area, every flattened curve piece and stroker piece
        kFarLine = 1,  // a line whose box misses the search area
        kFarCurve = 2, // a curve whose control box misses the search area, kept whole
    };

    GPointBase<double> mStart;
    GPointBase<double> mEnd;
    GPointBase<double> mControl1;
    GPointBase<double> mControl2;
    uint8_t mKind = kNearLine;
    // Meaningful on a polygon's first segment: 1 when the polygon is closed.
    uint8_t mClosed = 0;
    // The running number of the path segment that made this piece; -1 for stroker pieces.
    int32_t mSourceIndex = -1;
};
