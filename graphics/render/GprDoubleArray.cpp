/*
 * Keeps a growable array of doubles in one block, taken from large pages when it is big enough and
 * they can be had, from the pool otherwise. Resize replaces the block when the count outgrows it,
 * and the destructor frees it. Capacity and the large page flag travel with the pointer, since
 * freeing needs both.
 */
#include "graphics/render/GprDoubleArray.h"

#include "core/memory/GAllocator.h"
#include "core/platform/GLargePageBlock.h"
#include "core/streams/GException.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Read only when storage is made: blocks already held are freed by their own flag, so switching
// this midway is harmless to them.
bool gLargePagesUsed = true;

} // namespace

void GprDoubleArray::SetLargePagesUsed(bool on) {
    gLargePagesUsed = on;
}

bool GprDoubleArray::GetLargePagesUsed() {
    return gLargePagesUsed;
}

// Raises capacity to what a large page block really holds; a null block falls through to the pool
// with capacity unchanged.
double* GprDoubleArray::NewStorage(int32_t& capacity, bool& largePages) {
    const size_t bytes = sizeof(double) * size_t(capacity);
    largePages = false;
    if (gLargePagesUsed && bytes >= kLargePageBlockMinimumBytes) {
        if (void* block = AllocateLargePageBlock(bytes)) {
            largePages = true;
            capacity =
                int32_t(std::min<size_t>(LargePageBlockBytes(bytes) / sizeof(double), INT32_MAX));
            return static_cast<double*>(block);
        }
    }
    return static_cast<double*>(GPoolNew(bytes));
}

void GprDoubleArray::DeleteStorage(double* elements, int32_t capacity, bool largePages) {
    if (largePages)
        FreeLargePageBlock(elements, sizeof(double) * size_t(capacity));
    else
        GPoolDelete(elements, sizeof(double) * size_t(capacity));
}

GprDoubleArray::GprDoubleArray()
    : mElements(nullptr), mCount(0), mCapacity(kInitialCapacity), mHeld(0), mLargePages(false) {
    mElements = NewStorage(mCapacity, mLargePages);
    // Set after NewStorage, which may have raised mCapacity.
    mHeld = mCapacity;
}

GprDoubleArray::~GprDoubleArray() {
    DeleteStorage(mElements, mCapacity, mLargePages);
}

// Shrinking keeps the storage, and values past the old count are not set here.
void GprDoubleArray::Resize(int32_t n) {
    if (n < 0)
        throw GMemoryException();
    if (n > mCapacity) {
        // At least doubles, in 64 bits so that it can't overflow: from 100, n = 101 gives 200 and
        // n = 500 gives 500.
        const int64_t capacity = std::max<int64_t>(2 * int64_t(mCapacity), n);
        int32_t newCapacity = int32_t(std::min<int64_t>(capacity, INT32_MAX));
        bool largePages = false;
        // Taken before the old block is freed, so a throw here leaves the array as it was.
        double* elements = NewStorage(newCapacity, largePages);
        if (mCount > 0)
            std::memcpy(elements, mElements, sizeof(double) * size_t(mCount));
        DeleteStorage(mElements, mCapacity, mLargePages);
        mElements = elements;
        mCapacity = newCapacity;
        mHeld = newCapacity;
        mLargePages = largePages;
    }
    mCount = n;
    if (n > mHeld) {
        // Values written past the pages given back fault in whole huge pages of a block of them
        // (it is aligned to them): the storage may hold the rest of the last one too.
        int64_t held = n;
        if (mLargePages) {
            const int64_t perPage = int64_t(kLargePageBytes / sizeof(double));
            // Rounds up to whole pages: at 1000 values a page, n = 2500 gives 3000, or mCapacity
            // if less.
            held = std::min<int64_t>((held + perPage - 1) / perPage * perPage, mCapacity);
        }
        mHeld = int32_t(held);
    }
}

void GprDoubleArray::Swap(GprDoubleArray& other) {
    std::swap(mElements, other.mElements);
    std::swap(mCount, other.mCount);
    std::swap(mCapacity, other.mCapacity);
    std::swap(mHeld, other.mHeld);
    std::swap(mLargePages, other.mLargePages);
}
