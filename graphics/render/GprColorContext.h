#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"

#include <cstdint>
#include <memory>

class GCICCProfile;
class GOColorSpaceResource;
class GprRaster;

// The colour side of a raster (and of the object blender): its process space, the shared ink
// map of the rendering, the group relations compositing needs (the backdrop raster of a
// non-isolated group, the knockout flag) and the enclosing context, with the caches that answer
// which ICC profile stands for a colour space and by which calibrated space a device space is
// replaced.
//
// The caches are keyed by the identity of colour spaces and hold a reference on every key, so
// that a space freed while the context lives cannot leave its address, reused by another
// space, with the first one's answer. A copy starts caches of its own; assignment empties them.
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

    // Whether colours of the space are already colours of the process space: the very space, or
    // a space of the same component count and the same ICC profile (never an Indexed, special or
    // Lab space other than the process space itself).
    bool IsRasterSpace(GOColorSpaceResource* space) const;
    // The ICC profile that stands for the space as a destination: an ICCBased space's own; for a
    // device space that of the first enclosing CIE-based process space of its component count,
    // else the colour settings' choice for the space on the page being rendered (its output
    // intent's profile, PDF/X or PDF/A, where the settings put it first). Null for none.
    GSharedObject<GCICCProfile> GetProfileOfSpace(GOColorSpaceResource* space) const;
    // The calibrated space a device space is painted as: the first enclosing CIE-based process
    // space of its component count, else an ICCBased space of its profile, else itself. Other
    // spaces are their own replacement.
    GSharedObject<GOColorSpaceResource> GetReplacementSpace(GOColorSpaceResource* space) const;

    // Entry counts of the two caches, for tests.
    int32_t GetProfileCacheCount() const;
    int32_t GetReplacementCacheCount() const;

private:
    struct Caches;

    // The process space of this or the first enclosing context that is CIE-based with the
    // component count; null when there is none.
    GOColorSpaceResource* FindCIEBasedProcessSpace(int32_t componentCount) const;

    GprRaster* mBackdrop;
    uint8_t mKnockout;
    GprProcessSpace mProcessSpace;
    GSharedObject<GprInkChannelMap> mInkMap;
    const GprColorContext* mEnclosing;
    std::unique_ptr<Caches> mCaches;
};
