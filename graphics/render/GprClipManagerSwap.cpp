/*
 * Replaces the blender's clip manager, ownership flag and band on construction and writes the
 * saved three back on destruction, so nested scopes must end in reverse order.
 */
#include "graphics/render/GprClipManagerSwap.h"

#include "graphics/render/GprClipManager.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprScanlines.h"

#include <memory>

GprClipManagerSwap::GprClipManagerSwap(GprObjectBlender& blender,
                                       const GSharedObject<GprScanlines>& coverage)
    : mBlender(blender), mPrevious(blender.mClipManager), mOwnedPrevious(blender.mOwnsClipManager),
      mPreviousBand(blender.mBand) {
    const GRectBase<int32_t> bounds = coverage->GetBounds();
    // Held by a unique_ptr until PushCoverage returns: an exception there frees the manager with
    // the blender still unchanged.
    auto manager = std::make_unique<GprClipManager>(blender.mDeviceMatrix, bounds, blender.mOptions,
                                                    blender.mAntiAliasing, blender.mLimits.Get());
    manager->PushCoverage(coverage);
    blender.mClipManager = manager.release();
    blender.mOwnsClipManager = true;
    blender.mBand = bounds;
}

GprClipManagerSwap::~GprClipManagerSwap() {
    // Deleting comes first, because restoring mPrevious overwrites the pointer to the temporary
    // manager.
    if (mBlender.mOwnsClipManager)
        delete mBlender.mClipManager;
    mBlender.mClipManager = mPrevious;
    mBlender.mOwnsClipManager = mOwnedPrevious;
    mBlender.mBand = mPreviousBand;
}
