#pragma once

#include "core/memory/GRefCount.h"

#include <cstdint>
#include <memory>
#include <vector>

class GprFootprintCache;

// The footprint caches made during a render, by their sample steps: images drawn with the same
// steps (thumbnails of one size turned alike, a picture drawn again) rasterise their 256
// footprints once. The caches are pure functions of the steps, so a kept one gives the very
// footprints a new one would. At most kMaxCaches are kept, holding at most kMaxBytes together;
// later steps make caches of their own.
class GprFootprintCacheSet : public GRefCount {
public:
    static constexpr int32_t kMaxCaches = 16;
    static constexpr size_t kMaxBytes = size_t(16) << 20;

    GprFootprintCacheSet();
    ~GprFootprintCacheSet() override;
    GprFootprintCacheSet(const GprFootprintCacheSet&) = delete;
    GprFootprintCacheSet& operator=(const GprFootprintCacheSet&) = delete;

    // The cache of the steps u along a row and v down a column: a kept one, else made now (and
    // kept while there is room). The set may be null; then it is made every time.
    static std::shared_ptr<const GprFootprintCache> Get(GprFootprintCacheSet* set, double ux,
                                                        double uy, double vx, double vy);

    int32_t GetCount() const { return int32_t(mEntries.size()); }
    int64_t GetHits() const { return mHits; }
    size_t GetBytes() const { return mBytes; }

private:
    struct Entry {
        double mSteps[4];
        std::shared_ptr<const GprFootprintCache> mCache;
    };

    std::vector<Entry> mEntries;
    int64_t mHits;
    size_t mBytes;
};
