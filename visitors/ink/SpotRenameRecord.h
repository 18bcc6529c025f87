#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

// What became of one colorant when a spot-library fix handled its colour space.
struct SpotRenameRecord {
    enum Kind : int32_t {
        // Renamed or remapped to the new name.
        kReplaced = 0,
        // No library colour for it; the new name is empty.
        kNoReplacement = 1,
        // The new name is already a colorant of the DeviceN space.
        kNameExists = 2,
    };

    int32_t kind = kReplaced;
    GBuffer oldName;
    GBuffer newName;

    bool operator==(const SpotRenameRecord& other) const {
        return kind == other.kind && oldName == other.oldName && newName == other.newName;
    }
};
