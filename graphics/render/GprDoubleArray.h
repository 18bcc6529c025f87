#pragma once

#include <cstdint>

// A growable array of doubles in pool storage: the planes of a raster and the row and pixel
// buffers of compositing. New elements are not initialised; every user fills them.
class GprDoubleArray {
public:
    static constexpr int32_t kInitialCapacity = 8;

    GprDoubleArray();
    ~GprDoubleArray();
    GprDoubleArray(const GprDoubleArray&) = delete;
    GprDoubleArray& operator=(const GprDoubleArray&) = delete;

    // Grows the storage, when n exceeds the capacity, to the larger of twice the capacity and
    // n, keeping the elements held; then the count is n. A negative n, or one whose storage
    // cannot be counted in bytes, raises GMemoryException.
    void Resize(int32_t n);

    // Exchanges the elements, counts and storage of the two arrays.
    void Swap(GprDoubleArray& other);

    int32_t GetCount() const { return mCount; }
    int32_t GetCapacity() const { return mCapacity; }
    double* GetElements() { return mElements; }
    const double* GetElements() const { return mElements; }
    double& operator[](int32_t i) { return mElements[i]; }
    double operator[](int32_t i) const { return mElements[i]; }

private:
    double* mElements;
    int32_t mCount;
    int32_t mCapacity;
};
