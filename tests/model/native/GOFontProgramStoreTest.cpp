// The store of font programs by their bytes: entries met only by the same bytes, the least
// recently used going first past the count or the bytes, programs too large left out, parses
// made from the bytes taken, and the low-memory message.
#include "model/native/GOFontProgramStore.h"

#include "core/memory/GAllocator.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFParsedStream.h"
#include "model/GOLibraryStartup.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gofontprogramstoretest {

GBuffer Bytes(const std::string& text) {
    return GBuffer(text.data(), int32_t(text.size()));
}

// A parse of the bytes (of no known format: a parse of its own all the same).
GFParsedStream ParseOf(const GBuffer& bytes) {
    GMemoryInStream stream(new GBuffer(bytes));
    return GFParsedStream(stream);
}

class GOFontProgramStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOFontProgramStoreTest, OnlyTheSameBytesMeetAnEntry) {
    GOFontProgramStore store;
    // Of one length, apart in one byte at either end or in the middle, and a prefix.
    const GBuffer first = Bytes(std::string(100, 'a') + "b" + std::string(100, 'a'));
    const std::string others[] = {"b" + std::string(200, 'a'), std::string(200, 'a') + "b",
                                  std::string(201, 'a'), std::string(100, 'a'), ""};
    const GFParsedStream parsed = ParseOf(first);
    ASSERT_FALSE(parsed.IsEmpty());
    store.Keep(first, parsed);
    GFParsedStream found;
    ASSERT_TRUE(store.Find(Bytes(std::string(100, 'a') + "b" + std::string(100, 'a')), found));
    EXPECT_EQ(found, parsed);
    for (const std::string& other : others) {
        SCOPED_TRACE(other.size());
        GFParsedStream none;
        EXPECT_FALSE(store.Find(Bytes(other), none));
        EXPECT_TRUE(none.IsEmpty());
    }
    // Kept again, the first parse stays.
    store.Keep(first, ParseOf(first));
    ASSERT_TRUE(store.Find(first, found));
    EXPECT_EQ(found, parsed);
    EXPECT_EQ(store.GetCount(), 1);
    EXPECT_EQ(store.GetBytes(), first.Length() * GOFontProgramStore::kCopiesHeld);
}

// An empty font file is a program of its own, met by empty bytes only.
TEST_F(GOFontProgramStoreTest, EmptyBytesMeetTheEmptyProgram) {
    GOFontProgramStore store;
    const GBuffer empty;
    const GFParsedStream parsed = ParseOf(empty);
    store.Keep(empty, parsed);
    GFParsedStream found;
    ASSERT_TRUE(store.Find(GBuffer(), found));
    EXPECT_EQ(found, parsed);
    EXPECT_FALSE(store.Find(Bytes("x"), found));
    EXPECT_EQ(store.GetBytes(), 0);
}

TEST_F(GOFontProgramStoreTest, TheLeastRecentlyUsedGoPastTheCountOrTheBytes) {
    struct Case {
        const char* name;
        int32_t mostPrograms;
        int64_t mostBytes;
    };
    // Four programs of 10 bytes, then one more: over three programs, or over 70 bytes (each
    // entry counted as two copies of its bytes).
    const Case cases[] = {{"by count", 3, 1000}, {"by bytes", 100, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOFontProgramStore store(c.mostPrograms, c.mostBytes);
        GBuffer bytes[4];
        GFParsedStream parsed[4];
        for (int32_t k = 0; k < 3; ++k) {
            bytes[k] = Bytes(std::string(10, char('a' + k)));
            parsed[k] = ParseOf(bytes[k]);
            store.Keep(bytes[k], parsed[k]);
        }
        // The first used again: the second is the least recently used.
        GFParsedStream found;
        ASSERT_TRUE(store.Find(bytes[0], found));
        bytes[3] = Bytes(std::string(10, 'd'));
        parsed[3] = ParseOf(bytes[3]);
        store.Keep(bytes[3], parsed[3]);
        EXPECT_EQ(store.GetCount(), 3);
        EXPECT_EQ(store.GetBytes(), 60);
        EXPECT_FALSE(store.Find(bytes[1], found));
        for (const int32_t k : {0, 2, 3}) {
            ASSERT_TRUE(store.Find(bytes[k], found)) << k;
            EXPECT_EQ(found, parsed[k]) << k;
        }
        // A parse held elsewhere outlives its entry.
        EXPECT_FALSE(parsed[1].IsEmpty());
        EXPECT_GE(parsed[1].GetImpRefCount(), 1);
    }
}

TEST_F(GOFontProgramStoreTest, ProgramsLargerThanTheStoreAreNotKept) {
    // Room for programs of 16 bytes, counted twice.
    GOFontProgramStore store(10, 32);
    ASSERT_EQ(store.GetMostProgramBytes(), 16);
    const GBuffer small = Bytes("0123456789");
    store.Keep(small, ParseOf(small));
    const GBuffer large = Bytes(std::string(17, 'x'));
    store.Keep(large, ParseOf(large));
    GFParsedStream found;
    EXPECT_FALSE(store.Find(large, found));
    EXPECT_TRUE(store.Find(small, found));
    EXPECT_EQ(store.GetBytes(), small.Length() * 2);
}

// A parse made through the store takes the bytes (no copy of the store's own) and is kept under
// them only where the store can keep it; an entry counts the bytes and the loader's copy.
TEST_F(GOFontProgramStoreTest, ParseTakesTheBytesAndKeepsOnlyWhatTheStoreCan) {
    GOFontProgramStore store(10, 40);
    ASSERT_EQ(store.GetMostProgramBytes(), 20);
    GBuffer small = Bytes(std::string(10, 's'));
    const GFParsedStream smallParse = store.Parse(std::move(small));
    EXPECT_FALSE(smallParse.IsEmpty());
    EXPECT_EQ(small.Length(), 0);
    EXPECT_EQ(store.GetCount(), 1);
    EXPECT_EQ(store.GetBytes(), 20);
    GFParsedStream found;
    ASSERT_TRUE(store.Find(Bytes(std::string(10, 's')), found));
    EXPECT_EQ(found, smallParse);
    // Above the bound: parsed all the same, not kept, the entries untouched.
    const GFParsedStream largeParse = store.Parse(Bytes(std::string(21, 'l')));
    EXPECT_FALSE(largeParse.IsEmpty());
    EXPECT_FALSE(largeParse == smallParse);
    EXPECT_FALSE(store.Find(Bytes(std::string(21, 'l')), found));
    EXPECT_EQ(store.GetCount(), 1);
    EXPECT_EQ(store.GetBytes(), 20);
    // At the bound: kept, the least recently used going for its room.
    const GFParsedStream fullParse = store.Parse(Bytes(std::string(20, 'f')));
    EXPECT_EQ(store.GetCount(), 1);
    EXPECT_EQ(store.GetBytes(), 40);
    ASSERT_TRUE(store.Find(Bytes(std::string(20, 'f')), found));
    EXPECT_EQ(found, fullParse);
    EXPECT_FALSE(store.Find(Bytes(std::string(10, 's')), found));
    // The parse outlives its entry, and the bytes it was made from with it.
    EXPECT_GE(smallParse.GetImpRefCount(), 1);
}

TEST_F(GOFontProgramStoreTest, TheLowMemoryMessageLetsEveryEntryGo) {
    GOFontProgramStore store;
    for (const char* text : {"one program", "another program"})
        store.Keep(Bytes(text), ParseOf(Bytes(text)));
    ASSERT_EQ(store.GetCount(), 2);
    GSendLowMemoryNotification();
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_EQ(store.GetBytes(), 0);
    GFParsedStream found;
    EXPECT_FALSE(store.Find(Bytes("one program"), found));
}

} // namespace gofontprogramstoretest
