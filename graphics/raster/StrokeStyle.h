#pragma once

#include <cstdint>
#include <vector>

namespace GraphicsTools {

// The parameters of a stroke request: shared and read-only while painting.
struct StrokeStyle {
    enum Cap : int16_t { kButtCap = 0, kRoundCap = 1, kSquareCap = 2 };
    enum Join : int16_t { kMiterJoin = 0, kRoundJoin = 1, kBevelJoin = 2 };

    // User space to device space: x' = a x + c y + e, y' = b x + d y + f.
    double matrix[6] = {1, 0, 0, 1, 0, 0};
    double resolutionX = 72;
    double resolutionY = 72;
    // Half the line width in user units.
    float halfWidth = 0.5f;
    int16_t cap = kButtCap;
    int16_t join = kMiterJoin;
    float miterLimit = 10;
    float dashPhase = 0;
    // Dash lengths in user units; empty strokes solid.
    std::vector<double> dashArray;
    uint8_t strokeAdjust = 0;
};

} // namespace GraphicsTools
