#include "graphics/render/GprDoubleArray.h"

#include "core/memory/GAllocator.h"
#include "core/streams/GException.h"

#include <algorithm>
#include <cstring>
#include <utility>

GprDoubleArray::GprDoubleArray() : mElements(nullptr), mCount(0), mCapacity(kInitialCapacity) {
    mElements = static_cast<double*>(GPoolNew(sizeof(double) * kInitialCapacity));
}

GprDoubleArray::~GprDoubleArray() {
    GPoolDelete(mElements, sizeof(double) * size_t(mCapacity));
}

void GprDoubleArray::Resize(int32_t n) {
    if (n < 0)
        throw GMemoryException();
    if (n > mCapacity) {
        const int64_t capacity = std::max<int64_t>(2 * int64_t(mCapacity), n);
        const int32_t newCapacity = int32_t(std::min<int64_t>(capacity, INT32_MAX));
        double* elements = static_cast<double*>(GPoolNew(sizeof(double) * size_t(newCapacity)));
        if (mCount > 0)
            std::memcpy(elements, mElements, sizeof(double) * size_t(mCount));
        GPoolDelete(mElements, sizeof(double) * size_t(mCapacity));
        mElements = elements;
        mCapacity = newCapacity;
    }
    mCount = n;
}

void GprDoubleArray::Swap(GprDoubleArray& other) {
    std::swap(mElements, other.mElements);
    std::swap(mCount, other.mCount);
    std::swap(mCapacity, other.mCapacity);
}
