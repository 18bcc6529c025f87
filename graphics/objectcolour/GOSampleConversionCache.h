#pragma once

#include "graphics/colour/GCConverter.h"

#include <cstdint>
#include <vector>

// Converts pixels through a converter's direct path, each distinct pixel once: the converted
// values of the pixels met before are kept and copied, only new pixels go through the
// converter (together, in one call a batch). For converters that evaluate every colour in full,
// whose time per colour is many times that of a copy: an image of 8-bit samples repeats its
// pixels. A pixel is the same when its doubles are the same to the bit, so what is written is
// what the converter writes for that pixel. The cache is bounded: once it holds kMaxEntries
// pixels it is emptied and fills again, as the next pixels come; when fewer than a quarter of
// kMaxEntries lookups found their pixel while it filled, the pixels hardly repeat and go straight
// through the converter (the cache is bypassed) for the next kBypassPixels pixels, after which
// the cache fills again and looks anew. It looks once before that as well: when it first holds
// kLookEntries pixels and fewer than one lookup in kLookShare of those found its pixel, the
// pixels are taken for ones that hardly repeat (random samples, noise) and bypass the cache at
// once, instead of filling it to the end at the cost of a lookup and a copy each. A lookup
// examines at most kMaxProbes slots: a pixel not found within them is not kept and goes through
// the converter with the batch's new pixels, so pixels chosen to share one slot cost no more than
// that a pixel.
class GOSampleConversionCache {
public:
    static constexpr int32_t kMaxComponents = 8;
    static constexpr int32_t kMaxEntries = 1 << 17;
    static constexpr int64_t kBypassPixels = int64_t(4) * kMaxEntries;
    static constexpr size_t kMaxProbes = 32;
    static constexpr int32_t kLookEntries = kMaxEntries / 8;
    static constexpr int32_t kLookShare = 64;

    // Whether the cache looks at its first kLookEntries pixels (on by default; off, it looks
    // only once full, as it once did).
    static void SetEarlyLook(bool on);
    static bool IsEarlyLook();

    // Whether pixels of these component counts are kept (1 to kMaxComponents each side).
    static bool Takes(int32_t inComponents, int32_t outComponents);

    GOSampleConversionCache(int32_t inComponents, int32_t outComponents);

    // count pixels of input into output (the caller's buffers, not overlapping) through the
    // converter's ConvertColors with the transfer functions; as ConvertColors, false (output
    // untouched for the pixels not yet written) when the converter offers no such path or fails.
    // The converter and the transfer functions must be the same on every call.
    bool Convert(GCConverter& converter, const GCTransferTable& transfer, const double* input,
                 int32_t count, double* output);

    // The pixels held now.
    int32_t GetEntryCount() const { return int32_t(mEntries); }
    // Whether the pixels go straight through the converter.
    bool IsBypassed() const { return mBypassed; }
    // The slots examined by lookups so far.
    int64_t GetProbeCount() const { return mProbes; }
    // The hash whose low bits choose a pixel's first slot, for pixels of the given component
    // count.
    static uint64_t HashOf(const double* pixel, int32_t components);

private:
    bool SameKey(const double* pixel, size_t entry) const;
    // The slot of the pixel: its entry's or the empty one where it goes; kNoSlot when neither
    // lies within kMaxProbes slots.
    static constexpr size_t kNoSlot = ~size_t(0);
    size_t SlotOf(const double* pixel, uint64_t hash);
    void Grow();
    void Clear();
    // Convert past the bypass: the cache's work, which may leave entries without their values
    // when it raises (Convert then empties the cache).
    bool ConvertKept(GCConverter& converter, const GCTransferTable& transfer, const double* input,
                     int32_t count, double* output);

    int32_t mIn;
    int32_t mOut;
    size_t mEntries = 0;
    // Lookups that found their pixel since the cache was last emptied.
    size_t mHits = 0;
    // Whether the look at the first kLookEntries pixels is made since the cache was last emptied.
    bool mLooked = false;
    bool mBypassed = false;
    // The pixels gone straight through since the cache was bypassed.
    int64_t mBypassedPixels = 0;
    int64_t mProbes = 0;
    // Entry index + 1 per slot, 0 for an empty slot; a power of two in size.
    std::vector<uint32_t> mSlots;
    std::vector<double> mKeys;
    std::vector<double> mValues;
    // The batch's pixels to convert and their converted values; per pixel of the batch its
    // entry, or -2 - its place among the pixels converted past a full cache.
    std::vector<double> mMissInput;
    std::vector<double> mMissOutput;
    std::vector<int64_t> mPlaces;
};
