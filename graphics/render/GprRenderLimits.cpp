/*
 * Keeps the running totals of one band's rendering and throws GprSimpleException when a total
 * would pass its bound, except mesh points, which only saturate. The constructor takes the live
 * raster values as a baseline and copies the two adjustable limits. BeginCells and EndCells
 * bracket a painted coverage and may nest; the depth they keep decides whether vertices and
 * samples count at all. CountDrawnCell has to run before a cell's images are read, since it
 * settles whether they are exempt.
 */
#include "graphics/render/GprRenderLimits.h"

#include "graphics/render/GprRaster.h"
#include "graphics/render/GprSimpleException.h"

#include <algorithm>
#include <limits>

namespace {

int64_t sCellSampleLimit = GprRenderLimits::kCellSampleLimit;
int64_t sMeshPointLimit = GprRenderLimits::kMeshPointLimit;

// The cells' budget of a band: a band of more pixels than fit the multiplication (none that a
// raster can hold) gets the largest budget.
int64_t CellWorkLimit(int64_t bandPixels) {
    // Bands of up to 2,048 pixels get the floor, as 2,048 * 512 is exactly 1 << 20.
    if (bandPixels <= 0)
        return GprRenderLimits::kCellWorkFloor;
    if (bandPixels > std::numeric_limits<int64_t>::max() / GprRenderLimits::kCellWorkPerBandPixel)
        return std::numeric_limits<int64_t>::max();
    return std::max(GprRenderLimits::kCellWorkFloor,
                    bandPixels * GprRenderLimits::kCellWorkPerBandPixel);
}

} // namespace

GprRenderLimits::GprRenderLimits(int64_t bandPixels)
    : mBaseline(GprRaster::GetLiveValueCount()), mCells(0), mCellWork(0),
      mCellWorkLimit(CellWorkLimit(bandPixels)), mCellVertices(0), mCellSamples(0),
      mCellSampleLimit(sCellSampleLimit), mKeptSamples(0), mMeshPoints(0),
      mMeshPointLimit(sMeshPointLimit), mDrawnCells(0), mCellScopes(0), mNesting(0) {}

GprRenderLimits::~GprRenderLimits() = default;

void GprRenderLimits::CheckLiveValues() const {
    if (GprRaster::GetLiveValueCount() - mBaseline > kLiveValueLimit)
        throw GprSimpleException(kPageTooComplex);
}

void GprRenderLimits::BeginCells() {
    // Only the cell count and the drawn-cell state restart here; work, vertices and samples add up
    // over the whole band.
    if (mCellScopes++ == 0) {
        mCells = 0;
        mDrawnCells = 0;
    }
}

void GprRenderLimits::EndCells() {
    if (mCellScopes > 0)
        --mCellScopes;
}

void GprRenderLimits::CountCell() {
    if (++mCells > kCellLimit)
        throw GprSimpleException(kPageTooComplex);
}

void GprRenderLimits::CountCellWork(int64_t paintedPixels) {
    // Compared with what is left, so that the sum never overflows.
    const int64_t pixels = std::clamp<int64_t>(paintedPixels, 0, mCellWorkLimit);
    // At the limit plus one the remainder is -2 after the overhead, so even a later cell of 0
    // pixels throws again.
    if (pixels > mCellWorkLimit - mCellWork - kCellOverhead) {
        mCellWork = mCellWorkLimit + 1;
        throw GprSimpleException(kPageTooComplex);
    }
    mCellWork += kCellOverhead + pixels;
}

void GprRenderLimits::CountPathVertices(int64_t vertices) {
    if (mCellScopes == 0 || vertices <= 0)
        return;
    if (vertices > kCellVertexLimit - mCellVertices) {
        mCellVertices = kCellVertexLimit + 1;
        throw GprSimpleException(kPageTooComplex);
    }
    mCellVertices += vertices;
}

void GprRenderLimits::CountDrawnCell() {
    // Stops at 2, because only none, first and later need telling apart. Cells of nested coverages
    // are left out by the depth of 1.
    if (mCellScopes == 1 && mDrawnCells < 2)
        ++mDrawnCells;
}

void GprRenderLimits::CountImageSamples(int64_t samples) {
    if (mCellScopes == 0 || samples <= 0 || (mCellScopes == 1 && mDrawnCells == 1))
        return;
    if (samples > mCellSampleLimit - mCellSamples) {
        mCellSamples = mCellSampleLimit + 1;
        throw GprSimpleException(kPageTooComplex);
    }
    mCellSamples += samples;
}

void GprRenderLimits::CountKeptSamples(int64_t samples) {
    if (!KeepsImageOf(samples)) {
        CountImageSamples(samples);
        return;
    }
    if (mCellScopes == 0 || samples <= 0 || (mCellScopes == 1 && mDrawnCells == 1))
        return;
    // With the default limit the bound is 1 << 31, or 512 draws of a 2,048 x 2,048 image.
    const int64_t limit = mCellSampleLimit > std::numeric_limits<int64_t>::max() / kKeptSampleFactor
                              ? std::numeric_limits<int64_t>::max()
                              : mCellSampleLimit * kKeptSampleFactor;
    if (samples > limit - mKeptSamples) {
        mKeptSamples = limit;
        throw GprSimpleException(kPageTooComplex);
    }
    mKeptSamples += samples;
}

bool GprRenderLimits::KeepsImageOf(int64_t samples) const {
    // By default up to 1 << 24 samples, so a 4,096 x 4,096 image is just kept.
    return samples <= mCellSampleLimit / kKeptImageShare;
}

bool GprRenderLimits::HasLiveRoomFor(int64_t values) const {
    return values <= kLiveValueLimit - (GprRaster::GetLiveValueCount() - mBaseline);
}

void GprRenderLimits::SetCellSampleLimit(int64_t limit) {
    sCellSampleLimit = std::max<int64_t>(limit, 0);
}

int64_t GprRenderLimits::GetCellSampleLimit() {
    return sCellSampleLimit;
}

void GprRenderLimits::CountMeshPoints(int64_t points) {
    // Clamping to what is left keeps the remainder from going negative.
    mMeshPoints += std::clamp<int64_t>(points, 0, GetMeshPointsLeft());
}

void GprRenderLimits::SetMeshPointLimit(int64_t limit) {
    sMeshPointLimit = std::max<int64_t>(limit, 0);
}

int64_t GprRenderLimits::GetMeshPointLimit() {
    return sMeshPointLimit;
}

void GprRenderLimits::EnterNested() {
    // Tested before the increment: a call that throws leaves the depth unchanged and must not be
    // matched by LeaveNested.
    if (mNesting >= kNestingLimit)
        throw GprSimpleException(kPageTooComplex);
    ++mNesting;
}
