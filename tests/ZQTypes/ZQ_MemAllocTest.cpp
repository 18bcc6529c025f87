// Foundation allocation, the ring of temporaries, character classes and print indentation.

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_tstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <thread>

namespace {

// Exercises the allocators at their edges, the fixed ring of slots that owns temporaries, the case
// and class tables for characters, and the indentation kept for each thread. The ring's deletions
// are seen through an object whose destructor raises this counter, which the ring test sets to 0
// before use. Tests that allocate outside the ring free their blocks, and the indentation test
// returns to 0.
int zqMemAllocTestDeleted = 0;

class ZQMemAllocTestObject : public ZQ_TObject {
public:
    // Has to be reached through the virtual destructor of ZQ_TObject, since the ring knows nothing
    // of this class.
    ~ZQMemAllocTestObject() override { ++zqMemAllocTestDeleted; }
};

} // namespace

TEST(ZQ_MemAllocTest, AllocatorsAndTheirFailures) {
    EXPECT_EQ(ZQ_Malloc(0), nullptr);
    EXPECT_EQ(ZQ_Calloc(0, 8), nullptr);
    EXPECT_EQ(ZQ_Calloc(8, 0), nullptr);
    auto* zeroed = static_cast<unsigned char*>(ZQ_Calloc(4, 4));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(zeroed[i], 0);
    }
    // Marks the last of the 16 bytes, so that growing the block to 64 proves the whole old content
    // was carried over.
    zeroed[15] = 7;
    zeroed = static_cast<unsigned char*>(ZQ_Realloc(zeroed, 64));
    EXPECT_EQ(zeroed[15], 7);
    // Size 0 gives up the block and returns null, so zeroed must not be used or freed after this.
    EXPECT_EQ(ZQ_Realloc(zeroed, 0), nullptr);
    void* fresh = ZQ_Realloc(nullptr, 10);
    EXPECT_NE(fresh, nullptr);
    ZQ_Free(fresh);
    ZQ_Free(nullptr);
    const ZQ_TUInt64 huge = std::numeric_limits<ZQ_TUInt64>::max();
    EXPECT_THROW(ZQ_Malloc(huge), ZQ_EOutOfMemory);
    // The product is 2^65 - 4, which does not fit in 64 bits; it has to be refused and not wrapped
    // to a smaller size.
    EXPECT_THROW(ZQ_Calloc(huge / 2, 4), ZQ_EOutOfMemory);
    void* kept = ZQ_Malloc(8);
    EXPECT_THROW(ZQ_Realloc(kept, huge), ZQ_EOutOfMemory);
    // A Realloc that throws leaves the old block with the caller, who still has to free it.
    ZQ_Free(kept);
    try {
        ZQ_Malloc(huge);
    } catch (const ZQ_EOutOfMemory& e) {
        EXPECT_EQ(e.GetFile(), "ZQTypes/Private/Source/zq_memalloc");
    }
}

TEST(ZQ_MemAllocTest, TheRingReusesItsSlots) {
    void* first = ZQ_TempAlloc(32);
    std::memset(first, 1, 32);
    // Counts from 1 because the first block already took a slot; the loop uses up the rest of the
    // ring.
    for (ZQ_TUInt32 i = 1; i < kZQ_TempRingSize; ++i) {
        ZQ_TempAlloc(32);
    }
    // The 2049th temporary takes the first one's slot: its block, bytes kept.
    const auto* again = static_cast<const unsigned char*>(ZQ_TempAlloc(32));
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(again[i], 1);
    }
    zqMemAllocTestDeleted = 0;
    ZQ_TempObject(new ZQMemAllocTestObject);
    for (ZQ_TUInt32 i = 1; i < kZQ_TempRingSize; ++i) {
        // These fill the other slots, so the object is still alive when the loop ends.
        ZQ_TempAlloc(8);
    }
    EXPECT_EQ(zqMemAllocTestDeleted, 0);
    // The slot that held the object gives none for size 0 after deleting it once.
    EXPECT_EQ(ZQ_TempAlloc(0), nullptr);
    EXPECT_EQ(zqMemAllocTestDeleted, 1);
    // A full further turn passes over the object's old slot again, and a stale pointer left there
    // would raise the count to 2.
    for (ZQ_TUInt32 i = 0; i < kZQ_TempRingSize; ++i) {
        ZQ_TempAlloc(8);
    }
    EXPECT_EQ(zqMemAllocTestDeleted, 1);
}

TEST(ZQ_MemAllocTest, CharacterClassesAndCaseMappings) {
    // The tables do not follow Unicode throughout: U+0180 and U+FF41 have no upper case here, and
    // U+0130 goes down to U+0131, not to i.
    const struct {
        ZQ_TUniChar unit;
        ZQ_TUniChar upper;
        ZQ_TUniChar lower;
    } cases[] = {{0x00FF, 0x0178, 0x00FF}, {0x0178, 0x0178, 0x00FF}, {0x00DF, 0x00DF, 0x00DF},
                 {0x24B6, 0x24B6, 0x24D0}, {0x24D0, 0x24B6, 0x24D0}, {0x249C, 0x249C, 0x249C},
                 {0x0130, 0x0130, 0x0131}, {0x0131, 0x0130, 0x0131}, {0x03D2, 0x03D2, 0x03C5},
                 {0x0180, 0x0180, 0x0180}, {0x01A6, 0x01A6, 0x01A6}, {0x03B1, 0x0391, 0x03B1},
                 {0x0416, 0x0416, 0x0436}, {0x00B5, 0x00B5, 0x00B5}, {0x0101, 0x0100, 0x0101},
                 {0x2003, 0x2003, 0x2003}, {u'q', u'Q', u'q'},       {0xFF41, 0xFF41, 0xFF41}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZQ_ToUpper(c.unit), c.upper) << std::hex << int(c.unit);
        EXPECT_EQ(ZQ_ToLower(c.unit), c.lower) << std::hex << int(c.unit);
    }
    // The unit 0 counts as a space, while U+2003, the em space, does not.
    const struct {
        ZQ_TUniChar unit;
        bool space;
    } spaces[] = {{0, true}, {9, true}, {32, true}, {0xA0, true}, {0x2003, false}, {0x7F, false},
                  {u'a', false}};
    for (const auto& c : spaces) {
        EXPECT_EQ(ZQ_IsSpace(c.unit), c.space) << int(c.unit);
    }
    EXPECT_NE(ZQ_CharHasClass(u'7', kZQ_CharDigit), 0);
    EXPECT_NE(ZQ_CharHasClass(0x03D7, kZQ_CharPunctuation), 0);
    EXPECT_NE(ZQ_CharHasClass(0x03CF, kZQ_CharLower), 0);
    // The mask 0xFF asks for eight class bits at once, so 0 means that this letter has none of
    // them.
    EXPECT_EQ(ZQ_CharHasClass(0x017F, 0xFF), 0);
    EXPECT_NE(ZQ_CharHasClass(0x01C5, kZQ_CharUpper), 0);
}

TEST(ZQ_MemAllocTest, PrintIndentationPerThread) {
    EXPECT_EQ(ZQ_IPrintable::GetIndentation(), 0U);
    EXPECT_STREQ(ZQ_IPrintable::GetIndentText(), "");
    ZQ_IPrintable::Indent();
    ZQ_IPrintable::Indent();
    EXPECT_EQ(ZQ_IPrintable::GetIndentation(), 4U);
    // Two steps make 4 columns in this thread, but a new thread begins at 0.
    std::thread other([] { EXPECT_EQ(ZQ_IPrintable::GetIndentation(), 0U); });
    other.join();
    ZQ_IPrintable::Unindent();
    ZQ_IPrintable::Unindent();
    // One call more than there were Indents; the unsigned value must stay at 0 and not wrap.
    ZQ_IPrintable::Unindent();
    EXPECT_EQ(ZQ_IPrintable::GetIndentation(), 0U);
    for (int i = 0; i < 20; ++i) {
        ZQ_IPrintable::Indent();
    }
    EXPECT_EQ(std::string(ZQ_IPrintable::GetIndentText()), std::string(40, ' '));
    // Goes past 40 columns to show that the text keeps growing with the indentation.
    ZQ_IPrintable::Indent();
    EXPECT_EQ(std::string(ZQ_IPrintable::GetIndentText()), std::string(42, ' '));
    for (int i = 0; i < 21; ++i) {
        ZQ_IPrintable::Unindent();
    }
    EXPECT_EQ(ZQ_IPrintable::GetIndentation(), 0U);
}
