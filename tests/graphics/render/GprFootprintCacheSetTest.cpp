// The footprint caches of a render by their sample steps: the same steps, to the bit, take the
// kept cache; any other steps get footprints of their own; a full set or none still gives every
// drawing the footprints of its steps.
#include "graphics/render/GprFootprintCacheSet.h"

#include "graphics/render/GprFootprintCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprfootprintcachesettest {

// Whether two caches hold the same rows and coverages at every phase.
bool SameFootprints(const GprFootprintCache& a, const GprFootprintCache& b) {
    for (int32_t e = 0; e < GprFootprintCache::kEntries; ++e) {
        const GprFootprintCache::Row* ra = a.RowsBegin(e);
        const GprFootprintCache::Row* rb = b.RowsBegin(e);
        if (a.RowsEnd(e) - ra != b.RowsEnd(e) - rb)
            return false;
        for (; ra != a.RowsEnd(e); ++ra, ++rb) {
            if (ra->mY != rb->mY || ra->mX != rb->mX || ra->mLength != rb->mLength)
                return false;
            for (int32_t i = 0; i < ra->mLength; ++i)
                if (a.Coverage(*ra)[i] != b.Coverage(*rb)[i] ||
                    a.Weights(*ra)[i] != b.Weights(*rb)[i])
                    return false;
        }
    }
    return true;
}

TEST(GprFootprintCacheSetTest, KeepsACacheForTheVerySameSteps) {
    // Turned by 30 degrees and magnified, as a turned thumbnail's samples are.
    const double ux = 2.25, uy = 1.3, vx = -0.975, vy = 1.6875;
    struct Case {
        const char* name;
        double ux, uy, vx, vy;
        bool kept; // the first cache is given again
    };
    const Case cases[] = {
        {"the same steps", ux, uy, vx, vy, true},
        {"u along x one place up", std::nextafter(ux, 10.0), uy, vx, vy, false},
        {"v along y one place down", ux, uy, vx, std::nextafter(vy, 0.0), false},
        {"u and v exchanged", vx, vy, ux, uy, false},
        {"mirrored", -ux, uy, vx, vy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprFootprintCacheSet set;
        const auto a = GprFootprintCacheSet::Get(&set, ux, uy, vx, vy);
        const auto b = GprFootprintCacheSet::Get(&set, c.ux, c.uy, c.vx, c.vy);
        EXPECT_EQ(a == b, c.kept);
        EXPECT_EQ(set.GetHits(), c.kept ? 1 : 0);
        // Whatever the set gives, the footprints are those of the steps asked for.
        const GprFootprintCache fresh(c.ux, c.uy, c.vx, c.vy);
        EXPECT_TRUE(SameFootprints(*b, fresh));
    }
}

TEST(GprFootprintCacheSetTest, MakesCachesOfTheirOwnPastTheLimitAndWithoutASet) {
    GprFootprintCacheSet set;
    // One set of steps more than the set keeps.
    for (int32_t i = 0; i <= GprFootprintCacheSet::kMaxCaches; ++i) {
        const double s = 1.5 + 0.25 * i;
        const auto cache = GprFootprintCacheSet::Get(&set, s, 0.5, -0.5, s);
        EXPECT_TRUE(SameFootprints(*cache, GprFootprintCache(s, 0.5, -0.5, s))) << i;
    }
    EXPECT_EQ(set.GetCount(), GprFootprintCacheSet::kMaxCaches);
    // The kept ones are found again, the last one is made again.
    const double kept = 1.5;
    const double past = 1.5 + 0.25 * GprFootprintCacheSet::kMaxCaches;
    EXPECT_EQ(GprFootprintCacheSet::Get(&set, kept, 0.5, -0.5, kept),
              GprFootprintCacheSet::Get(&set, kept, 0.5, -0.5, kept));
    EXPECT_NE(GprFootprintCacheSet::Get(&set, past, 0.5, -0.5, past),
              GprFootprintCacheSet::Get(&set, past, 0.5, -0.5, past));
    // Without a set every call makes its own.
    const auto a = GprFootprintCacheSet::Get(nullptr, 3, 1, -1, 3);
    const auto b = GprFootprintCacheSet::Get(nullptr, 3, 1, -1, 3);
    EXPECT_NE(a, b);
    EXPECT_TRUE(SameFootprints(*a, *b));
}

TEST(GprFootprintCacheSetTest, KeepsNoMoreThanItsBytes) {
    // Long thin footprints (a sliver of an image stretched along a row) hold megabytes each.
    GprFootprintCacheSet set;
    size_t held = 0;
    int32_t made = 0;
    for (; made < GprFootprintCacheSet::kMaxCaches; ++made) {
        const double s = 700 + made;
        const auto cache = GprFootprintCacheSet::Get(&set, s, s, 0.17, -0.17);
        if (set.GetCount() == made)
            break; // not kept
        held += cache->GetBytes();
        EXPECT_EQ(set.GetBytes(), held);
    }
    EXPECT_LT(made, GprFootprintCacheSet::kMaxCaches);
    EXPECT_GT(made, 0);
    EXPECT_LE(set.GetBytes(), GprFootprintCacheSet::kMaxBytes);
    // One not kept is still made for its caller, and made again at the next call.
    const double s = 700 + made;
    EXPECT_NE(GprFootprintCacheSet::Get(&set, s, s, 0.17, -0.17),
              GprFootprintCacheSet::Get(&set, s, s, 0.17, -0.17));
}

} // namespace gprfootprintcachesettest
