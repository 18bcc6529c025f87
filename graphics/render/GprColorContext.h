#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"

#include <cstdint>

class GOColorSpaceResource;
class GprRaster;

// The colour side of a raster (and of the object blender): its process space, the shared ink
// map of the rendering, the group relations compositing needs (the backdrop raster of a
// non-isolated group, the knockout flag) and the enclosing context.
class GprColorContext {
public:
    GprColorContext(GprRaster* backdrop, bool knockout, GOColorSpaceResource* space,
                    const GSharedObject<GprInkChannelMap>& inkMap,
                    const GprColorContext* enclosing);
    GprColorContext(GprRaster* backdrop, bool knockout, const GprProcessSpace& processSpace,
                    const GSharedObject<GprInkChannelMap>& inkMap,
                    const GprColorContext* enclosing);
    GprColorContext(const GprColorContext& other);
    GprColorContext& operator=(const GprColorContext& other);
    ~GprColorContext();

    // Replaces the process space and the ink map only.
    void AssignColorModel(const GprProcessSpace& processSpace,
                          const GSharedObject<GprInkChannelMap>& inkMap);

    GprRaster* GetBackdropRaster() const { return mBackdrop; }
    bool IsKnockout() const { return mKnockout != 0; }
    const GprProcessSpace& GetProcessSpace() const { return mProcessSpace; }
    const GSharedObject<GprInkChannelMap>& GetInkChannelMap() const { return mInkMap; }
    const GprColorContext* GetEnclosingContext() const { return mEnclosing; }
    // The spot-ink count of the ink map; 0 without one.
    int32_t GetSpotCount() const { return mInkMap.IsNull() ? 0 : mInkMap->GetSpotCount(); }

private:
    GprRaster* mBackdrop;
    uint8_t mKnockout;
    GprProcessSpace mProcessSpace;
    GSharedObject<GprInkChannelMap> mInkMap;
    const GprColorContext* mEnclosing;
};
