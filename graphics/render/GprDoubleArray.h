#pragma once

#include <algorithm>
#include <cstdint>

// A growable array of doubles in pool storage: the planes of a raster and the row and pixel
// buffers of compositing. New elements are not initialised; every user fills them. Storage of
// kLargePageBlockMinimumBytes and more (a band's planes) is a block of its own the system backs
// with huge pages, its capacity the whole huge pages it holds; where the system gives no such
// block, and for smaller storage, it comes from the pool.
class GprDoubleArray {
public:
    static constexpr int32_t kInitialCapacity = 8;

    // For tests and measurements: large storage from the pool as well (off), or from blocks of
    // huge pages (on, the default). Storage taken keeps the way it was taken.
    static void SetLargePagesUsed(bool on);
    static bool GetLargePagesUsed();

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
    // The storage is a block of huge pages.
    bool HasLargePages() const { return mLargePages; }
    // The elements from the first on whose pages may be in memory: all the capacity of storage
    // taken, and after NoteReleasedBeyond(n) n, until the count goes past it again (then the
    // count, to the end of its last huge page in a block of them).
    int32_t GetHeldExtent() const { return mHeld; }
    // The pages of the storage past its first n elements went back to the system.
    void NoteReleasedBeyond(int32_t n) { mHeld = std::max(0, std::min(mHeld, n)); }
    double* GetElements() { return mElements; }
    const double* GetElements() const { return mElements; }
    double& operator[](int32_t i) { return mElements[i]; }
    double operator[](int32_t i) const { return mElements[i]; }

private:
    // Storage for at least `capacity` values, which it may raise to what the storage holds.
    static double* NewStorage(int32_t& capacity, bool& largePages);
    static void DeleteStorage(double* elements, int32_t capacity, bool largePages);

    double* mElements;
    int32_t mCount;
    int32_t mCapacity;
    int32_t mHeld;
    bool mLargePages;
};
