#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"

class GprClipManager;
class GprObjectBlender;
class GprScanlines;

// Gives a blender, for the time of the scope, a clip manager of its own over the coverage's
// bounds with the coverage as its current clip; the blender's previous manager comes back and
// the temporary one is deleted however the scope is left.
class GprClipManagerSwap {
public:
    GprClipManagerSwap(GprObjectBlender& blender, const GSharedObject<GprScanlines>& coverage);
    ~GprClipManagerSwap();
    GprClipManagerSwap(const GprClipManagerSwap&) = delete;
    GprClipManagerSwap& operator=(const GprClipManagerSwap&) = delete;

private:
    GprObjectBlender& mBlender;
    GprClipManager* mPrevious;
    bool mOwnedPrevious;
    GRectBase<int32_t> mPreviousBand;
};
