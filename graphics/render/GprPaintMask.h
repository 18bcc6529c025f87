#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

// For one painting operation: whether it overprints and which channels it paints.
class GprPaintMask {
public:
    enum : int32_t {
        kNoOverprint = -1,   // knocks out every channel
        kOverprint = 0,      // paints only the channels of the masks
        kOverprintMode1 = 1, // zero components do not paint
    };

    GprPaintMask() : mOverprintMode(kNoOverprint) {}

    int32_t mOverprintMode;
    // One byte per process channel of the raster, 1 = painted; empty unless the mode is 0.
    GTable<uint8_t> mProcessMask;
    // One byte per spot ink, 1 = painted; empty unless the mode is 0.
    GTable<uint8_t> mSpotMask;
};
