#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GRefCount.h"

#include <cstdint>

// The spot inks of one rendering and the channels the colorants of its Separation and DeviceN
// spaces paint. One map serves a whole rendering, shared by the colour contexts through its
// count. Spot ink i owns raster channel (process channel count + i).
class GprInkChannelMap : public GRefCount {
public:
    // A map without spot inks.
    GprInkChannelMap();
    ~GprInkChannelMap() override;

    int32_t GetSpotCount() const { return mZeroSpotValues.GetCount(); }
    // One 0.0 per spot ink.
    const GTable<double>& GetZeroSpotValues() const { return mZeroSpotValues; }

private:
    GTable<double> mZeroSpotValues;
};
