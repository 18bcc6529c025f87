/*
 * Keeps the reference count and half-open bounding box that region classes build on; a new object
 * starts with one reference, which belongs to its creator.
 */
#include "graphics/raster/RessImpl.h"

namespace GraphicsTools {
namespace Private {

RessImpl::RessImpl() : mReferences(1), mX0(0), mY0(0), mX1(0), mY1(0) {}

RessImpl::RessImpl(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    : mReferences(1), mX0(x0), mY0(y0), mX1(x1), mY1(y1) {}

RessImpl::~RessImpl() = default;

void RessImpl::Release() {
    // The count drops before the test, so the call that takes it from 1 to 0 deletes the object.
    if (--mReferences <= 0)
        delete this;
}

bool RessImpl::BoxOverlaps(const RessImpl* other) const {
    return mX0 < other->mX1 && other->mX0 < mX1 && mY0 < other->mY1 && other->mY0 < mY1;
}

RessImpl* RessImpl::Shared() const {
    RessImpl* self = const_cast<RessImpl*>(this);
    self->AddReference();
    return self;
}

void RessImpl::SetBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    mX0 = x0;
    mY0 = y0;
    mX1 = x1;
    mY1 = y1;
}

void RessImpl::MoveBox(int32_t dx, int32_t dy) {
    mX0 += dx;
    mX1 += dx;
    mY0 += dy;
    mY1 += dy;
}

} // namespace Private
} // namespace GraphicsTools
