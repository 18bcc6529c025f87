/*
 * Chooses the raster that an object is composited onto and, when overprint meets a blend mode
 * other than 0, puts an intermediate raster in between. Callers paint with GetRaster and
 * GetBlendMode, then call Finish, which applies the real blend mode once.
 */
#include "graphics/render/GprPaintTarget.h"

#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprRaster.h"

GprPaintTarget::GprPaintTarget(const GRectBase<int32_t>& bounds, int32_t blendMode, bool overprint,
                               bool conversionTolerance, GprRaster& destination)
    : mOwnsIntermediate(false), mIntermediate(nullptr), mDestination(&destination),
      mBlendMode(blendMode) {
    if (!overprint || blendMode == 0)
        return;
    const GprColorContext& enclosing = destination.GetColorContext();
    const GprColorContext context(&destination, false, enclosing.GetProcessSpace(),
                                  enclosing.GetInkChannelMap(), &enclosing);
    mIntermediate = new GprRaster(bounds, conversionTolerance, context);
    mOwnsIntermediate = true;
}

// An intermediate raster still held here is deleted without being composited, so an object
// abandoned before Finish leaves the destination unchanged.
GprPaintTarget::~GprPaintTarget() {
    if (mOwnsIntermediate)
        delete mIntermediate;
}

GprRaster& GprPaintTarget::GetRaster() const {
    return mIntermediate ? *mIntermediate : *mDestination;
}

int32_t GprPaintTarget::GetBlendMode() const {
    return mIntermediate ? 0 : mBlendMode;
}

void GprPaintTarget::Finish() {
    if (!mIntermediate)
        return;
    // Default attributes, opacity and mask are passed because overprint was already settled on the
    // intermediate raster. If this throws, the destructor still frees that raster.
    mDestination->CompositeRaster(*mIntermediate, GprPaintAttributes(), GprOpacityParameters(),
                                  mBlendMode, GprPaintMask());
    if (mOwnsIntermediate)
        delete mIntermediate;
    // Clearing the pointer makes a second Finish do nothing.
    mIntermediate = nullptr;
    mOwnsIntermediate = false;
}
