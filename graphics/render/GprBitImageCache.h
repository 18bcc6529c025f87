#pragma once

#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class GOImageFilterSource;
class GOImageInterface;
class GOImageResource;
class GprRenderLimits;

// The decoded bytes of images (each row padded to a whole byte, as the filters give them), read
// once per band and kept for later drawings of the same image resource: 1-bit images wherever
// they are drawn (a mask reduced onto a few pixels and drawn many times would otherwise be
// inflated again at each drawing), other images while the band's tiling cells are drawn (a
// texture drawn again in every cell would otherwise be decoded again in each). What is kept is
// the data as its filters give it: the decode array, colour key, palette, colour conversion,
// masks and resampling of each drawing apply to it afterwards, so that the resource and the
// length read key it exactly. Entries hold their resource, so that no other resource can take
// its address while it is kept; they hold at most the byte limit in all (and only while the
// band's rasters leave room for them among its live values), the least recently used let go
// first; an image whose bytes do not fit is read at every drawing.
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
    // they are read every time. kept, when given, tells whether they were the kept ones.
    static std::shared_ptr<const std::vector<uint8_t>>
    Bytes(GprBitImageCache* cache, GOImageInterface& image, int64_t length, bool* kept = nullptr);

    // The source a drawing reads the image's samples from (with the read option off), its reads
    // counted by the limits (GprRenderLimits::CountImageSamples). Inside cells, for an image
    // resource the limits let keep (GprRenderLimits::KeepsImageOf) whose bytes fit the byte
    // limit and the live values the band's rasters leave: over its kept bytes, counted as kept
    // samples (GprRenderLimits::CountKeptSamples), else over its bytes read whole now, counted
    // as they are read, and kept where they fit. Otherwise, while keeping is off and for data
    // found damaged, over the image's data stream. cache and limits may be null.
    static std::unique_ptr<GOImageFilterSource>
    OpenSource(GprBitImageCache* cache, GOImageInterface& image, GprRenderLimits* limits);

    // Whether 1-bit images reduced by point sampling are counted from their bytes from now on
    // (the default); without, their samples are added up one by one, the path the counts are
    // compared against.
    static void SetCounting(bool counting);
    static bool IsCounting();
    // Whether images other than those counted from their bytes are kept for the cells from now
    // on (the default), and kept 1-bit bytes count as kept samples; without, every drawing reads
    // the image's data stream and kept 1-bit bytes count as read, the path the kept drawings
    // are compared against.
    static void SetKeeping(bool keeping);
    static bool IsKeeping();
    // The most bytes caches made from now on keep in all: kByteBudget unless a test lowers it.
    static void SetByteLimit(int64_t limit);
    static int64_t GetByteLimit();

    int64_t GetBytes() const { return mBytes; }
    int64_t GetHits() const { return mHits; }
    int64_t GetMisses() const { return mMisses; }
    int64_t GetEntryCount() const { return int64_t(mEntries.size()); }

private:
    struct Entry {
        GSharedObject<GOImageResource> mResource;
        int64_t mLength = 0;
        std::shared_ptr<const std::vector<uint8_t>> mBytes;
        // The entry's place in the order of use.
        std::list<const GOImageResource*>::iterator mUse;
    };

    // The entry of the resource read to that length, made the most recently used; null when
    // there is none. An entry without bytes is an image whose data was found damaged.
    const Entry* Find(const GOImageResource* resource, int64_t length);
    // Keeps the bytes (null for damaged data) for a resource without an entry, letting the least
    // recently used entries go until they fit the byte limit and the live values the limits leave
    // room for; keeps nothing where they never would.
    void Keep(GOImageResource* resource, int64_t length,
              const std::shared_ptr<const std::vector<uint8_t>>& bytes, GprRenderLimits* limits);
    void LetGoLeastRecentlyUsed();

    std::unordered_map<const GOImageResource*, Entry> mEntries;
    // Most recently used first.
    std::list<const GOImageResource*> mUses;
    int64_t mByteLimit;
    int64_t mBytes;
    int64_t mHits;
    int64_t mMisses;
};
