#pragma once

#include "core/memory/GSharedObject.h"
#include "model/resources/GOColorSpaceResource.h"

#include <cstdint>

// The process colour space of a raster or a row: the space, counted, and whether it is a gray
// or CMYK space (DeviceGray, CalGray, DeviceCMYK, or ICCBased with one or four components).
class GprProcessSpace {
public:
    GprProcessSpace() : mGrayOrCMYK(false) {}
    explicit GprProcessSpace(GOColorSpaceResource* space);

    GOColorSpaceResource* GetSpace() const { return mSpace.Get(); }
    bool IsGrayOrCMYK() const { return mGrayOrCMYK; }
    // DeviceCMYK, or ICCBased with four components.
    bool IsCMYK() const;
    // The component count of the space; 0 without one.
    int32_t GetComponentCount() const;

    bool operator==(const GprProcessSpace& other) const {
        return mSpace == other.mSpace && mGrayOrCMYK == other.mGrayOrCMYK;
    }
    bool operator!=(const GprProcessSpace& other) const { return !(*this == other); }

private:
    GSharedObject<GOColorSpaceResource> mSpace;
    bool mGrayOrCMYK;
};
