/*
 * Pins down when a stream cache keeps an entry active, sets it aside as idle or drops it. Each
 * test plays the user: it passes a record and a stream to Add, then holds or releases its own
 * references and looks at the tables. Released streams are noticed at a later Add, not at the
 * moment of release, so the order of scope ends and Add calls decides what the assertions see.
 */
#include "fonts/management/GFCachePSMFDefault.h"

#include "core/memory/GSharedObject.h"
#include "fonts/management/GFFileInfoCached.h"
#include "fonts/management/GFParsedStream.h"
#include "fonts/management/GFParsedStreamImp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using InfoRef = GSharedObject<GFFileInfoCached>;

// Pairs the record that serves as key with its stream; when an Opened goes out of scope, the
// user's references to both go with it.
struct Opened {
    InfoRef record{new GFFileInfoCached()};
    GFParsedStream stream{new GFParsedStreamImp()};
};

TEST(GFCachePSMFDefaultTest, TwelveReleasedStreamsKeepTheTenMostRecentIdle) {
    GFCachePSMFDefault cache;
    EXPECT_EQ(cache.Find(InfoRef(new GFFileInfoCached()).Get()), nullptr);
    EXPECT_EQ(cache.GetClock(), 0u);

    std::vector<InfoRef> records;
    std::vector<GFParsedStreamImp*> imps;
    for (int i = 0; i < 12; ++i) {
        Opened opened;
        records.push_back(opened.record);
        imps.push_back(opened.stream.GetParsedStreamImp());
        cache.Add(opened.record.Get(), opened.stream);
        // The user lets go of its stream before the next one is opened.
    }
    // Eleven of the twelve were released before a later Add: ten stay idle and records[0], the
    // oldest, is dropped. The last was released after the final Add, so it still counts as active.
    EXPECT_EQ(cache.GetIdleCount(), 10);
    EXPECT_EQ(cache.GetActiveCount(), 1);
    EXPECT_TRUE(cache.IsActive(records[11].Get()));
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(cache.IsIdle(records[i].Get()));
    }
    EXPECT_EQ(cache.Find(records[0].Get()), nullptr);

    // An idle stream comes back without being opened again, and stays active.
    GFParsedStream* again = cache.Find(records[5].Get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetParsedStreamImp(), imps[5]);
    EXPECT_TRUE(cache.IsActive(records[5].Get()));
    EXPECT_FALSE(cache.IsIdle(records[5].Get()));
    EXPECT_NE(cache.Find(records[5].Get()), nullptr);
}

TEST(GFCachePSMFDefaultTest, AStreamInUseStaysActive) {
    GFCachePSMFDefault cache;
    Opened held;
    cache.Add(held.record.Get(), held.stream);
    for (int i = 0; i < 30; ++i) {
        Opened other;
        cache.Add(other.record.Get(), other.stream);
    }
    EXPECT_TRUE(cache.IsActive(held.record.Get()));
    EXPECT_EQ(cache.GetIdleCount(), 10);
    ASSERT_NE(cache.Find(held.record.Get()), nullptr);
    EXPECT_EQ(*cache.Find(held.record.Get()), held.stream);
}

TEST(GFCachePSMFDefaultTest, AddingAgainReplacesAndClearReleasesEverything) {
    GFCachePSMFDefault cache;
    Opened first;
    cache.Add(first.record.Get(), first.stream);
    const GFParsedStream replacement(new GFParsedStreamImp());
    cache.Add(first.record.Get(), replacement);
    EXPECT_EQ(*cache.Find(first.record.Get()), replacement);

    // Released by its user, the replaced stream would be set aside at the next Add; a new
    // stream for the same record then takes its place, and the record is in one table only.
    const GFParsedStream later(new GFParsedStreamImp());
    {
        const GFParsedStream third(new GFParsedStreamImp());
        cache.Add(first.record.Get(), third);
    }
    cache.Add(first.record.Get(), later);
    EXPECT_TRUE(cache.IsActive(first.record.Get()));
    EXPECT_FALSE(cache.IsIdle(first.record.Get()));

    const int32_t before = first.stream.GetImpRefCount();
    // The temporary record lives until the end of this statement, long enough for Add. The count
    // rises by one for the cache's reference, and Clear has to give exactly that one back.
    cache.Add(Opened().record.Get(), first.stream);
    EXPECT_EQ(first.stream.GetImpRefCount(), before + 1);
    cache.Clear();
    EXPECT_EQ(first.stream.GetImpRefCount(), before);
    EXPECT_EQ(first.record->GetRefCount(), 1);
    EXPECT_EQ(cache.Find(first.record.Get()), nullptr);
    EXPECT_EQ(cache.GetClock(), 0u);
}

} // namespace
