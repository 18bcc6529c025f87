#pragma once

#include <cstdint>

namespace GraphicsTools {
namespace Private {

struct FixedLine;

// The five callbacks a path walker drives, each taking the sink first; non-zero is success.
// AddCurve gets the start and first control point, then the second control point and the end,
// the callback its chords go to, and the flatness in 1/4096 pixel.
struct EdgeSinkTable {
    using LineCallback = int (*)(void* sink, const FixedLine& line);

    int (*beginSubpath)(void* sink);
    LineCallback addLine;
    int (*addCurve)(void* sink, const FixedLine& first, const FixedLine& second,
                    LineCallback curveLine, const int32_t* flatness);
    LineCallback curveLine;
    LineCallback closeSubpath;
};

} // namespace Private
} // namespace GraphicsTools
