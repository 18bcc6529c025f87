#include "graphics/render/GprRenderLimits.h"

#include "graphics/render/GprRaster.h"
#include "graphics/render/GprSimpleException.h"

GprRenderLimits::GprRenderLimits()
    : mBaseline(GprRaster::GetLiveValueCount()), mCells(0), mCellScopes(0), mNesting(0) {}

GprRenderLimits::~GprRenderLimits() = default;

void GprRenderLimits::CheckLiveValues() const {
    if (GprRaster::GetLiveValueCount() - mBaseline > kLiveValueLimit)
        throw GprSimpleException(kPageTooComplex);
}

void GprRenderLimits::BeginCells() {
    if (mCellScopes++ == 0)
        mCells = 0;
}

void GprRenderLimits::EndCells() {
    if (mCellScopes > 0)
        --mCellScopes;
}

void GprRenderLimits::CountCell() {
    if (++mCells > kCellLimit)
        throw GprSimpleException(kPageTooComplex);
}

void GprRenderLimits::EnterNested() {
    if (mNesting >= kNestingLimit)
        throw GprSimpleException(kPageTooComplex);
    ++mNesting;
}
