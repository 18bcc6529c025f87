#pragma once

#include <cstdint>

namespace GraphicsTools {
namespace Private {

struct RasterCubic;
struct RasterSegment;

// The floating-point walker's five callbacks (device doubles), each taking the sink first;
// non-zero is success. AddCurve gets the cubic, the callback its chords go to and the flatness
// in device pixels.
struct FloatSinkTable {
    using LineCallback = int (*)(void* sink, const RasterSegment& line);

    int (*beginSubpath)(void* sink);
    LineCallback addLine;
    int (*addCurve)(void* sink, const RasterCubic& curve, LineCallback curveLine, double flatness);
    LineCallback curveLine;
    LineCallback closeSubpath;
};

} // namespace Private
} // namespace GraphicsTools
