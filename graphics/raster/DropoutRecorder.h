#pragma once

#include "graphics/raster/FixedLine.h"

#include <cstdint>
#include <vector>

namespace GraphicsTools {
class ScanConverter;

namespace Private {
class ScanEdgeTable;

// What the dropout pass needs of a path's centre edges: the lines that are not steep and twice
// the path's signed area (its sign is the orientation), measured from a base y.
class DropoutRecorder {
public:
    // baseY: the path's smallest y truncated to a whole pixel, in fixed point.
    explicit DropoutRecorder(int64_t baseY);

    void Record(const FixedLine& line);
    const std::vector<FixedLine>& Lines() const { return mLines; }
    // The orientation, saturated to 64 bits.
    int64_t Orientation() const;

private:
    std::vector<FixedLine> mLines;
    __int128 mOrientation;
    int64_t mBaseY;
};

// AddCentreEdge, then the line recorded for the dropout pass.
int AddCentreEdgeRecorded(ScanEdgeTable& table, DropoutRecorder& recorder, const FixedLine& line);

// After ConvertCentresMinWidth: thin horizontal parts that no pixel centre fell into get one
// pixel per column, united into the converter's result.
void DropoutPass(ScanConverter& converter, const std::vector<FixedLine>& lines,
                 int64_t orientation);

} // namespace Private
} // namespace GraphicsTools
