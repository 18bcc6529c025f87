/*
 * Looks pixels up by their bits and reuses their converted values: mSlots is an open-addressed
 * table of entry numbers, while mKeys and mValues hold the entries' components flat, in the order
 * the entries were made. Convert sends a batch straight to the converter or to ConvertKept, which
 * places the pixels, converts the new ones together and then copies the values out. Between
 * batches both arrays cover the same mEntries entries; within a batch the values lag behind the
 * keys, so a failure empties the cache.
 */
#include "graphics/objectcolour/GOSampleConversionCache.h"

#include <algorithm>
#include <cstring>

namespace {

// A power of two, since slots are picked by masking with the size less one; Grow doubles it and so
// keeps it one.
constexpr size_t kFirstSlots = 1024;

bool gEarlyLook = true;

// Each step can be undone (a shift-xor, or a product with an odd number), so two different inputs
// give two different results.
uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
}

} // namespace

void GOSampleConversionCache::SetEarlyLook(bool on) {
    gEarlyLook = on;
}

bool GOSampleConversionCache::IsEarlyLook() {
    return gEarlyLook;
}

bool GOSampleConversionCache::Takes(int32_t inComponents, int32_t outComponents) {
    return inComponents >= 1 && inComponents <= kMaxComponents && outComponents >= 1 &&
           outComponents <= kMaxComponents;
}

// Counts out of range are clamped, not refused, and Convert steps through the caller's buffers by
// the clamped counts; ask Takes first.
GOSampleConversionCache::GOSampleConversionCache(int32_t inComponents, int32_t outComponents)
    : mIn(std::max(1, std::min(inComponents, kMaxComponents))),
      mOut(std::max(1, std::min(outComponents, kMaxComponents))), mSlots(kFirstSlots, 0) {}

uint64_t GOSampleConversionCache::HashOf(const double* pixel, int32_t components) {
    uint64_t hash = 0x9e3779b97f4a7c15ull;
    for (int32_t k = 0; k < components; ++k) {
        uint64_t bits;
        // The raw bits are hashed to agree with the memcmp in SameKey: 0.0 and -0.0 are two
        // pixels, and a NaN matches a NaN of the same bits.
        std::memcpy(&bits, pixel + k, sizeof bits);
        hash = Mix(hash ^ bits);
    }
    return hash;
}

bool GOSampleConversionCache::SameKey(const double* pixel, size_t entry) const {
    return std::memcmp(pixel, mKeys.data() + entry * size_t(mIn), size_t(mIn) * sizeof(double)) ==
           0;
}

size_t GOSampleConversionCache::SlotOf(const double* pixel, uint64_t hash) {
    const size_t mask = mSlots.size() - 1;
    size_t slot = size_t(hash) & mask;
    for (size_t probe = 0; probe < kMaxProbes; ++probe) {
        ++mProbes;
        // Entries are not removed singly, so the first empty slot proves the pixel absent. The
        // test for 0 comes first because 0 - 1 is no entry.
        if (mSlots[slot] == 0 || SameKey(pixel, mSlots[slot] - 1))
            return slot;
        slot = (slot + 1) & mask;
    }
    return kNoSlot;
}

// The keys are distinct, so they are placed without comparing. The walk has no probe limit: an
// entry landing beyond kMaxProbes is no longer found, and its pixel is then converted as an extra
// one.
void GOSampleConversionCache::Grow() {
    std::vector<uint32_t> slots(mSlots.size() * 2, 0);
    mSlots.swap(slots);
    const size_t mask = mSlots.size() - 1;
    for (size_t entry = 0; entry < mEntries; ++entry) {
        size_t slot = size_t(HashOf(mKeys.data() + entry * size_t(mIn), mIn)) & mask;
        while (mSlots[slot] != 0)
            slot = (slot + 1) & mask;
        mSlots[slot] = uint32_t(entry + 1);
    }
}

void GOSampleConversionCache::Clear() {
    mEntries = 0;
    mHits = 0;
    mLooked = false;
    std::fill(mSlots.begin(), mSlots.end(), 0u);
    mKeys.clear();
    mValues.clear();
}

bool GOSampleConversionCache::Convert(GCConverter& converter, const GCTransferTable& transfer,
                                      const double* input, int32_t count, double* output) {
    if (count <= 0)
        return converter.ConvertColors(nullptr, mIn, 0, transfer, nullptr, mOut);
    if (mBypassed) {
        mBypassedPixels += count;
        // Counted by whole batches: the batch that reaches the limit still goes straight through,
        // and the next one fills the cache.
        mBypassed = mBypassedPixels < kBypassPixels;
        return converter.ConvertColors(input, mIn, count, transfer, output, mOut);
    }
    try {
        return ConvertKept(converter, transfer, input, count, output);
    } catch (...) {
        // Whatever failed (the converter or an allocation), no entry may stay without its
        // values.
        Clear();
        throw;
    }
}

bool GOSampleConversionCache::ConvertKept(GCConverter& converter, const GCTransferTable& transfer,
                                          const double* input, int32_t count, double* output) {
    const size_t in = size_t(mIn);
    const size_t out = size_t(mOut);
    // Entries made by this batch wait for their values: their pixels are the first of the
    // pixels converted, in entry order.
    const size_t firstNew = mEntries;
    mPlaces.resize(size_t(count));
    for (int32_t p = 0; p < count; ++p) {
        const double* pixel = input + size_t(p) * in;
        const uint64_t hash = HashOf(pixel, mIn);
        size_t slot = SlotOf(pixel, hash);
        if (slot == kNoSlot) {
            mPlaces[size_t(p)] = -1;
            continue;
        }
        if (mSlots[slot] == 0) {
            // A new pixel: kept while there is room. A cache that fills within a batch keeps
            // no more of it and is emptied after it, never within it (the batch's entries wait
            // for their values).
            if (mEntries >= size_t(kMaxEntries)) {
                mPlaces[size_t(p)] = -1;
                continue;
            }
            // At most a quarter of the slots full: the runs of full slots stay far shorter than
            // the probe limit for pixels that are not chosen to collide.
            if ((mEntries + 1) * 4 > mSlots.size()) {
                Grow();
                // Growing moves the entries, so the slot found before no longer holds good.
                slot = SlotOf(pixel, hash);
                if (slot == kNoSlot) {
                    mPlaces[size_t(p)] = -1;
                    continue;
                }
            }
            mSlots[slot] = uint32_t(mEntries + 1);
            // The key is stored at once, so a repeat later in this batch finds the entry although
            // its values are not there yet.
            mKeys.insert(mKeys.end(), pixel, pixel + in);
            ++mEntries;
        } else {
            ++mHits;
        }
        mPlaces[size_t(p)] = int64_t(mSlots[slot] - 1);
    }
    const size_t made = mEntries - firstNew;
    mMissInput.assign(mKeys.begin() + std::ptrdiff_t(firstNew * in), mKeys.end());
    // Pixels past a full cache or past the probe limit go through the converter too, after the new
    // entries.
    size_t extra = 0;
    for (int32_t p = 0; p < count; ++p)
        if (mPlaces[size_t(p)] < 0) {
            const double* pixel = input + size_t(p) * in;
            mMissInput.insert(mMissInput.end(), pixel, pixel + in);
            // Extras count down from -2, apart from the -1 mark: the third gets -4, and the copy
            // below recovers its place as -2 - (-4) = 2.
            mPlaces[size_t(p)] = -2 - int64_t(extra++);
        }
    const size_t converted = made + extra;
    mMissOutput.resize(converted * out);
    const bool done =
        converted == 0 || converter.ConvertColors(mMissInput.data(), mIn, int32_t(converted),
                                                  transfer, mMissOutput.data(), mOut);
    if (!done) {
        Clear();
        return false;
    }
    // Just the new entries' values are kept; those of the extras are read from mMissOutput.
    mValues.insert(mValues.end(), mMissOutput.begin(),
                   mMissOutput.begin() + std::ptrdiff_t(made * out));
    for (int32_t p = 0; p < count; ++p) {
        const int64_t place = mPlaces[size_t(p)];
        const double* from = place >= 0 ? mValues.data() + size_t(place) * out
                                        : mMissOutput.data() + (made + size_t(-2 - place)) * out;
        std::copy(from, from + out, output + size_t(p) * out);
    }
    if (mEntries >= size_t(kMaxEntries)) {
        // Judged before Clear, which sets mHits back to 0 but leaves mBypassed alone.
        mBypassed = mHits < size_t(kMaxEntries) / 4;
        mBypassedPixels = 0;
        Clear();
    } else if (gEarlyLook && !mLooked && mEntries >= size_t(kLookEntries)) {
        mLooked = true;
        // At exactly 16384 entries, 255 hits lead to the bypass (255 * 64 = 16320) and 256 do not.
        if (mHits * size_t(kLookShare) < mEntries) {
            mBypassed = true;
            mBypassedPixels = 0;
            Clear();
        }
    }
    return true;
}
