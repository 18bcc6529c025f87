/*
 * Manages shared ownership of a region implementation and forwards each query and operation to it,
 * answering for a null handle itself. Copies add a reference, moves pass it on, and the destructor
 * drops it. Set operations wrap the implementation's answer in a new handle, but with a null
 * operand they may return a copy that shares an operand's region.
 */
#include "graphics/raster/Ress.h"

#include "graphics/raster/RessImpl_Rect.h"

#include <utility>

namespace GraphicsTools {

Ress::Ress() : mImpl(nullptr) {}

Ress::Ress(Private::RessImpl* impl) : mImpl(impl) {}

Ress::Ress(const Ress& other) : mImpl(other.mImpl) {
    if (mImpl)
        mImpl->AddReference();
}

Ress::Ress(Ress&& other) noexcept : mImpl(other.mImpl) {
    // Without this both handles would release the one reference.
    other.mImpl = nullptr;
}

Ress& Ress::operator=(const Ress& other) {
    // The new reference is taken before the old one is dropped: self-assignment is safe.
    Private::RessImpl* previous = mImpl;
    if (other.mImpl)
        other.mImpl->AddReference();
    mImpl = other.mImpl;
    if (previous)
        previous->Release();
    return *this;
}

Ress& Ress::operator=(Ress&& other) noexcept {
    // A self-move would otherwise null the handle and drop its region.
    if (this != &other) {
        Private::RessImpl* previous = mImpl;
        mImpl = other.mImpl;
        other.mImpl = nullptr;
        if (previous)
            previous->Release();
    }
    return *this;
}

Ress::~Ress() {
    if (mImpl)
        mImpl->Release();
}

// The count is unchanged; the caller now has to release the reference.
Private::RessImpl* Ress::Release() {
    Private::RessImpl* impl = mImpl;
    mImpl = nullptr;
    return impl;
}

int32_t Ress::X0() const {
    return mImpl ? mImpl->X0() : 0;
}
int32_t Ress::Y0() const {
    return mImpl ? mImpl->Y0() : 0;
}
int32_t Ress::X1() const {
    return mImpl ? mImpl->X1() : 0;
}
int32_t Ress::Y1() const {
    return mImpl ? mImpl->Y1() : 0;
}

void Ress::Translate(int32_t dx, int32_t dy) {
    // Handles sharing this implementation see the move as well.
    if (mImpl)
        mImpl->Translate(dx, dy);
}

void Ress::CloseCracks() {
    if (mImpl)
        mImpl->CloseCracks();
}

bool Ress::Equals(const Ress& other) const {
    // Null equals only null, so a rectangle region made without pixels differs from it.
    if (!mImpl || !other.mImpl)
        return mImpl == other.mImpl;
    return mImpl->Equals(other.mImpl);
}

int32_t Ress::Complexity() const {
    return mImpl ? mImpl->Complexity() : 0;
}

void Ress::AppendRowSpans(int32_t y, std::vector<RessSpan>& runs) const {
    if (mImpl)
        mImpl->AppendRowSpans(y, runs);
}

bool Ress::Contains(int32_t x, int32_t y) const {
    return mImpl && mImpl->Contains(x, y);
}

int64_t Ress::Area() const {
    return mImpl ? mImpl->Area() : 0;
}

bool Ress::Intersects(const Ress& other) const {
    return mImpl && other.mImpl && mImpl->Intersects(other.mImpl);
}

Ress Ress::Intersect(const Ress& other) const {
    if (!mImpl || !other.mImpl)
        return Ress();
    return Ress(mImpl->Intersect(other.mImpl));
}

Ress Ress::Unite(const Ress& other) const {
    // The copy shares other's region, so it must not be translated in place while other is still
    // in use.
    if (!mImpl)
        return other;
    if (!other.mImpl)
        return *this;
    return Ress(mImpl->Unite(other.mImpl));
}

Ress Ress::Subtract(const Ress& other, bool dropLeadingRows) const {
    // Nothing to take away, so dropLeadingRows has no effect here either.
    if (!mImpl || !other.mImpl)
        return *this;
    return Ress(mImpl->Subtract(other.mImpl, dropLeadingRows));
}

Ress Ress::Xor(const Ress& other) const {
    if (!mImpl)
        return other;
    if (!other.mImpl)
        return *this;
    return Ress(mImpl->Xor(other.mImpl));
}

Ress MakeRectRegion(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // The handle takes over the new object's first reference, so none is added.
    return Ress(new Private::RessImpl_Rect(x0, y0, x1, y1));
}

} // namespace GraphicsTools
