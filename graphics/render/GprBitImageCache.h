#pragma once

#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class GOImageInterface;
class GOImageResource;

// The decoded bytes of 1-bit images (each row padded to a whole byte, as the filters give them),
// read once per render and kept for every later drawing of the same image resource: a mask
// reduced onto a few pixels and drawn many times would otherwise be inflated again at each
// drawing. Entries hold their resource, so that no other resource can take its address while
// it is kept; they hold at most kByteBudget bytes in all, and an image whose bytes do not fit is
// read at every drawing.
class GprBitImageCache : public GRefCount {
public:
    static constexpr int64_t kByteBudget = int64_t(64) << 20;

    GprBitImageCache();
    ~GprBitImageCache() override;
    GprBitImageCache(const GprBitImageCache&) = delete;
    GprBitImageCache& operator=(const GprBitImageCache&) = delete;

    // The image's decoded bytes, at most length of them and never more than kByteBudget (fewer
    // where the data ends early): the kept ones of its resource, else read now and kept when the
    // budget allows; null when the data is damaged (kept as such). The cache may be null; then
    // they are read every time.
    static std::shared_ptr<const std::vector<uint8_t>>
    Bytes(GprBitImageCache* cache, GOImageInterface& image, int64_t length);

    // Whether 1-bit images reduced by point sampling are counted from their bytes from now on
    // (the default); without, their samples are added up one by one, the path the counts are
    // compared against.
    static void SetCounting(bool counting);
    static bool IsCounting();

    int64_t GetBytes() const { return mBytes; }
    int64_t GetHits() const { return mHits; }
    int64_t GetMisses() const { return mMisses; }

private:
    struct Entry {
        GSharedObject<GOImageResource> mResource;
        int64_t mLength = 0;
        std::shared_ptr<const std::vector<uint8_t>> mBytes;
    };

    std::unordered_map<const GOImageResource*, Entry> mEntries;
    int64_t mBytes;
    int64_t mHits;
    int64_t mMisses;
};
