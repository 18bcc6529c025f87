/*
 * Drives the object cache registry through the signals it listens to and watches what a cache and
 * its document go through. A save-or-close signal makes the document's caches invalid, a did-save
 * message makes them valid again, and a closed signal drops the document's entry. The registry is
 * one instance shared by these tests, so the checks go by document, and each test that sends
 * signals makes documents of its own.
 */
#include "pdf/native/GAObjectCacheRegistry.h"

#include "core/containers/GSignal.h"
#include "pdf/native/GADocDidSaveMessage.h"
#include "pdf/objects/GAObjectCache.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class NoticeCache : public GAObjectCache {
public:
    explicit NoticeCache(const GADoc& doc) : GAObjectCache(doc) {}
    int32_t mNotices = 0;

protected:
    // Counts a change without regard to its direction, so turning invalid and then valid again
    // adds two.
    void ValidityChanged(bool) override { ++mNotices; }
};

void Send(int32_t id, const GADoc& doc) {
    GSignal<GADoc>::Get(id)->Send(doc);
}

void SendDidSave(const GADoc& doc) {
    GSignal<GADocDidSaveMessage>::Get(GAObjectCacheRegistry::kDidSaveSignal)
        ->Send(GADocDidSaveMessage{doc});
}

TEST(GAObjectCacheRegistryTest, RunsWithTheLayer) {
    ASSERT_NE(GAObjectCacheRegistry::Get(), nullptr);
}

TEST(GAObjectCacheRegistryTest, SaveInvalidatesUntilItEndsWell) {
    GATestDocument test;
    GATestDocument other;
    GAObjectCacheRegistry& registry = *GAObjectCacheRegistry::Get();
    NoticeCache cache(test.mDoc);
    NoticeCache bystander(other.mDoc);
    EXPECT_EQ(registry.GetCacheCount(test.mDoc), 1);
    ASSERT_TRUE(cache.IsValid());

    Send(GAObjectCacheRegistry::kSaveOrCloseSignal, test.mDoc);
    EXPECT_FALSE(cache.IsValid());
    EXPECT_TRUE(bystander.IsValid());
    // A failed save leaves the document invalid: a cache made now starts so.
    {
        NoticeCache late(test.mDoc);
        EXPECT_FALSE(late.IsValid());
        EXPECT_EQ(registry.GetCacheCount(test.mDoc), 2);
    }
    EXPECT_EQ(registry.GetCacheCount(test.mDoc), 1);

    SendDidSave(test.mDoc);
    EXPECT_TRUE(cache.IsValid());
    EXPECT_TRUE(registry.IsDocumentValid(test.mDoc));
    // One notice for turning invalid and one for turning valid; late was gone before the second.
    EXPECT_EQ(cache.mNotices, 2);
    EXPECT_EQ(bystander.mNotices, 0);
}

TEST(GAObjectCacheRegistryTest, CloseForgetsTheDocumentAndItsReference) {
    GATestDocument test;
    GAObjectCacheRegistry& registry = *GAObjectCacheRegistry::Get();
    auto cache = std::make_unique<NoticeCache>(test.mDoc);
    // Taken while both the cache and the registry's entry exist, as the later comparison needs a
    // count from before the close.
    const int32_t heldWithCache = test.mDoc->GetRefCount();
    Send(GAObjectCacheRegistry::kSaveOrCloseSignal, test.mDoc);
    Send(GAObjectCacheRegistry::kClosedSignal, test.mDoc);
    EXPECT_EQ(registry.GetCacheCount(test.mDoc), 0);
    EXPECT_TRUE(registry.IsDocumentValid(test.mDoc));
    // The registry's own reference went with the document's entry.
    EXPECT_LT(test.mDoc->GetRefCount(), heldWithCache);
    // The cache was not told, and leaving finds nothing to remove.
    EXPECT_FALSE(cache->IsValid());
    cache.reset();
    EXPECT_EQ(registry.GetCacheCount(test.mDoc), 0);
}

} // namespace
