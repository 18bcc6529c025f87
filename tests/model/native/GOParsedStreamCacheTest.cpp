// Parsed streams kept per PDF stream object: active while held elsewhere, ten idle at most.
#include "model/native/GOParsedStreamCache.h"

#include "core/streams/GMemoryInStream.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "tests/model/FontResourceTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goparsedstreamcachetest {

class GOParsedStreamCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mOther = std::make_unique<GODocument>(true);
    }
    void TearDown() override {
        mDocument.reset();
        mOther.reset();
        GOLibraryShutdown();
    }

    // A stream object of the document and a parsed stream (unreadable data give one of kind
    // Unknown, which is enough to be counted).
    GAObject NewKey(const GADoc& doc) const {
        return fontresourcetest::Stream(doc, GBuffer("not a font"));
    }
    static GFParsedStream NewParsed() {
        const GBuffer bytes("not a font");
        GMemoryInStream data(bytes);
        return GFParsedStream(data);
    }

    std::unique_ptr<GODocument> mDocument;
    std::unique_ptr<GODocument> mOther;
};

TEST_F(GOParsedStreamCacheTest, TwelveReleasedStreamsEvictOnlyTheFirst) {
    GOParsedStreamCache cache;
    std::vector<GAObject> keys;
    for (int i = 0; i < 12; ++i) {
        keys.push_back(NewKey(mDocument->GetPDFDoc()));
        cache.Add(keys.back(), NewParsed());
    }
    GFParsedStream out;
    EXPECT_FALSE(cache.IsActive(keys[0]) || cache.IsIdle(keys[0]));
    for (int i = 1; i < 11; ++i)
        EXPECT_TRUE(cache.IsIdle(keys[static_cast<size_t>(i)])) << i;
    EXPECT_TRUE(cache.IsActive(keys[11]));
    EXPECT_EQ(cache.GetIdleCount(), 10);
    EXPECT_FALSE(cache.Lookup(keys[0], out));
}

TEST_F(GOParsedStreamCacheTest, AnIdleHitSurvivesTheNextEviction) {
    GOParsedStreamCache cache;
    std::vector<GAObject> keys;
    for (int i = 0; i < 12; ++i) {
        keys.push_back(NewKey(mDocument->GetPDFDoc()));
        cache.Add(keys.back(), NewParsed());
    }
    {
        GFParsedStream revived;
        ASSERT_TRUE(cache.Lookup(keys[1], revived));
        EXPECT_TRUE(cache.IsActive(keys[1]));
    }
    keys.push_back(NewKey(mDocument->GetPDFDoc()));
    cache.Add(keys.back(), NewParsed());
    // Key 2 was the oldest idle one; key 1 is younger for its lookup.
    EXPECT_TRUE(cache.IsIdle(keys[1]));
    EXPECT_FALSE(cache.IsIdle(keys[2]) || cache.IsActive(keys[2]));
}

TEST_F(GOParsedStreamCacheTest, AHeldStreamNeverLeaves) {
    GOParsedStreamCache cache;
    const GAObject held = NewKey(mDocument->GetPDFDoc());
    const GFParsedStream program = NewParsed();
    cache.Add(held, program);
    for (int i = 0; i < 30; ++i)
        cache.Add(NewKey(mDocument->GetPDFDoc()), NewParsed());
    EXPECT_TRUE(cache.IsActive(held));
    GFParsedStream out;
    ASSERT_TRUE(cache.Lookup(held, out));
    EXPECT_TRUE(out == program);
}

// After the counter wraps, the entries stamped before it are the old ones.
TEST_F(GOParsedStreamCacheTest, AWrappedCounterKeepsTheOrder) {
    GOParsedStreamCache cache;
    cache.SetClock(0xFFFFFFFAu);
    std::vector<GAObject> keys;
    for (int i = 0; i < 12; ++i) {
        keys.push_back(NewKey(mDocument->GetPDFDoc()));
        cache.Add(keys.back(), NewParsed());
    }
    EXPECT_LT(cache.GetClock(), 12u);
    EXPECT_FALSE(cache.IsIdle(keys[0]) || cache.IsActive(keys[0]));
    for (int i = 1; i < 11; ++i)
        EXPECT_TRUE(cache.IsIdle(keys[static_cast<size_t>(i)])) << i;
}

TEST_F(GOParsedStreamCacheTest, RemoveDocumentAndPurgeUnused) {
    GOParsedStreamCache cache;
    const GAObject mine = NewKey(mDocument->GetPDFDoc());
    const GAObject minePlain = NewKey(mDocument->GetPDFDoc());
    const GAObject theirs = NewKey(mOther->GetPDFDoc());
    const GFParsedStream held = NewParsed();
    cache.Add(mine, held);
    cache.Add(minePlain, NewParsed());
    cache.Add(theirs, NewParsed());
    // The held stream stays through a purge; the one only the cache holds goes.
    EXPECT_TRUE(cache.PurgeUnused(mDocument->GetPDFDoc()));
    EXPECT_TRUE(cache.IsActive(mine));
    EXPECT_FALSE(cache.IsActive(minePlain) || cache.IsIdle(minePlain));
    EXPECT_FALSE(cache.PurgeUnused(mDocument->GetPDFDoc()));
    EXPECT_TRUE(cache.RemoveDocument(mDocument->GetPDFDoc()));
    EXPECT_FALSE(cache.IsActive(mine));
    EXPECT_TRUE(cache.IsActive(theirs) || cache.IsIdle(theirs));
    EXPECT_FALSE(cache.RemoveDocument(mDocument->GetPDFDoc()));
}

} // namespace goparsedstreamcachetest
