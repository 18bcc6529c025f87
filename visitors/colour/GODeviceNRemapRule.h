#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOColorSpaceResource.h"

#include <cstdint>

// What becomes of one colorant in a DeviceN remap.
struct GODeviceNRemapRule {
    enum Kind : int32_t {
        kKeep = 0,
        // To the colorant called name in the same space.
        kRename = 1,
        // To the first colorant of space (a Separation space).
        kToSpace = 2,
        // To a new spot called name with the CMYK alternate of the four numbers.
        kToNewSpot = 3,
        // To the four process colorants.
        kToProcess = 4,
        kDrop = 5,
    };

    int32_t kind = kKeep;
    GSharedObject<GOColorSpaceResource> space;
    GBuffer name;
    // C, M, Y, K of kToNewSpot (0..1); -1 for the other kinds.
    double cmyk[4] = {-1.0, -1.0, -1.0, -1.0};
};
