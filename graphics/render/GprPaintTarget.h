#pragma once

#include "core/geometry/GRectBase.h"

#include <cstdint>

class GprRaster;

// Where one painted object is composited: straight onto the destination, or, for an object
// that overprints with a blend mode other than Normal, into an intermediate raster over the
// object's bounds that Finish composites onto the destination with the blend mode. Overprint
// then decides which channels the object changes before the blend mode mixes them.
class GprPaintTarget {
public:
    GprPaintTarget(const GRectBase<int32_t>& bounds, int32_t blendMode, bool overprint,
                   bool conversionTolerance, GprRaster& destination);
    // Deletes an intermediate raster that Finish did not take.
    ~GprPaintTarget();
    GprPaintTarget(const GprPaintTarget&) = delete;
    GprPaintTarget& operator=(const GprPaintTarget&) = delete;

    // The raster to composite onto: the intermediate one when there is one.
    GprRaster& GetRaster() const;
    // The blend mode to composite with: Normal on an intermediate raster.
    int32_t GetBlendMode() const;
    bool HasIntermediate() const { return mIntermediate != nullptr; }
    // Composites the intermediate raster, if any, onto the destination and drops it.
    void Finish();

private:
    bool mOwnsIntermediate;
    GprRaster* mIntermediate;
    GprRaster* mDestination;
    int32_t mBlendMode;
};
