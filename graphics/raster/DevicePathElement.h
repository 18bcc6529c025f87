#pragma once

#include <cstdint>

namespace GraphicsTools {

// One element of a device path: op 0 move, 1 line, 2 curve point (three make one cubic that
// starts at the point before them), 3 close (carrying the start point of its subpath).
struct DevicePathElement {
    enum Op : int32_t { kMove = 0, kLine = 1, kCurvePoint = 2, kClose = 3 };
    int32_t op;
    double x;
    double y;
};

} // namespace GraphicsTools
