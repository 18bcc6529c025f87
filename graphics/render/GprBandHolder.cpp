/*
 * Pairs a raster pointer with an ownership flag, which alone decides whether the holder deletes
 * it.
 */
#include "graphics/render/GprBandHolder.h"

#include "graphics/render/GprRaster.h"

GprBandHolder::~GprBandHolder() {
    // After Release, or a move that took ownership, the flag is false and nothing is deleted.
    if (mOwned)
        delete mRaster;
}

void GprBandHolder::MoveFrom(GprBandHolder& other) {
    if (mOwned && mRaster != other.mRaster)
        delete mRaster;
    mRaster = other.mRaster;
    mOwned = other.mOwned;
    if (mOwned)
        other.mOwned = false;
}

void GprBandHolder::Reset(GprRaster* raster) {
    if (mOwned && mRaster != raster)
        delete mRaster;
    mRaster = raster;
    mOwned = true;
}

GprRaster* GprBandHolder::Release() {
    mOwned = false;
    return mRaster;
}
