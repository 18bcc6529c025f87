/*
 * Looks the four steps up among the kept caches and, when none matches, builds a new cache that is
 * kept only while the count and byte limits allow.
 */
#include "graphics/render/GprFootprintCacheSet.h"

#include "graphics/render/GprFootprintCache.h"

#include <cstring>

GprFootprintCacheSet::GprFootprintCacheSet() : mHits(0), mBytes(0) {}

GprFootprintCacheSet::~GprFootprintCacheSet() = default;

std::shared_ptr<const GprFootprintCache>
GprFootprintCacheSet::Get(GprFootprintCacheSet* set, double ux, double uy, double vx, double vy) {
    const double steps[4] = {ux, uy, vx, vy};
    if (set) {
        // The very bits: steps that differ in the last place rasterise differently.
        for (const Entry& entry : set->mEntries) {
            if (std::memcmp(entry.mSteps, steps, sizeof steps) == 0) {
                ++set->mHits;
                return entry.mCache;
            }
        }
    }
    auto cache = std::make_shared<const GprFootprintCache>(ux, uy, vx, vy);
    // mBytes never exceeds kMaxBytes, so the unsigned subtraction cannot wrap. A cache that does
    // not fit is still returned, owned by the caller alone.
    if (set && set->GetCount() < kMaxCaches && cache->GetBytes() <= kMaxBytes - set->mBytes) {
        set->mBytes += cache->GetBytes();
        Entry entry{{ux, uy, vx, vy}, cache};
        set->mEntries.push_back(std::move(entry));
    }
    return cache;
}
