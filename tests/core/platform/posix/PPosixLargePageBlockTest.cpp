#include "core/platform/GLargePageBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(PPosixLargePageBlockTest, BlocksOfTheMinimumAndMoreAreWholeAlignedHugePages) {
    struct Case {
        size_t bytes;
        size_t held;
    };
    const Case cases[] = {
        {kLargePageBlockMinimumBytes, kLargePageBlockMinimumBytes},
        {kLargePageBlockMinimumBytes + 1, kLargePageBlockMinimumBytes + kLargePageBytes},
        {size_t(9) << 20, size_t(10) << 20},
        {size_t(64) << 20, size_t(64) << 20},
    };
    const int64_t before = GetLargePageBlockCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(LargePageBlockBytes(c.bytes), c.held);
        void* block = AllocateLargePageBlock(c.bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kLargePageBytes, 0u);
        EXPECT_EQ(GetLargePageBlockCount(), before + 1);
        // Every byte the block holds can be written and read back: first, last, each page.
        unsigned char* bytes = static_cast<unsigned char*>(block);
        for (size_t at = 0; at < c.held; at += 4096)
            bytes[at] = static_cast<unsigned char>(at >> 12);
        bytes[c.held - 1] = 0x5a;
        for (size_t at = 0; at < c.held; at += 4096)
            ASSERT_EQ(bytes[at], static_cast<unsigned char>(at >> 12)) << at;
        EXPECT_EQ(bytes[c.held - 1], 0x5a);
        FreeLargePageBlock(block, c.bytes);
        EXPECT_EQ(GetLargePageBlockCount(), before);
    }
}

TEST(PPosixLargePageBlockTest, SmallerRequestsGetNoBlock) {
    const size_t sizes[] = {0, 1, kLargePageBytes, kLargePageBlockMinimumBytes - 1};
    const int64_t before = GetLargePageBlockCount();
    for (size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(AllocateLargePageBlock(bytes), nullptr);
        EXPECT_EQ(GetLargePageBlockCount(), before);
    }
    FreeLargePageBlock(nullptr, kLargePageBlockMinimumBytes);
    EXPECT_EQ(GetLargePageBlockCount(), before);
}

TEST(PPosixLargePageBlockTest, AFailedMappingGivesNoBlockAndTheNextOneSucceeds) {
    const int64_t before = GetLargePageBlockCount();
    SetLargePageBlockFailures(1);
    EXPECT_EQ(AllocateLargePageBlock(kLargePageBlockMinimumBytes), nullptr);
    EXPECT_EQ(GetLargePageBlockCount(), before);
    void* block = AllocateLargePageBlock(kLargePageBlockMinimumBytes);
    ASSERT_NE(block, nullptr);
    FreeLargePageBlock(block, kLargePageBlockMinimumBytes);
    EXPECT_EQ(GetLargePageBlockCount(), before);
}

TEST(PPosixLargePageBlockTest, AGivenBackBlockLeavesItsNeighboursMapped) {
    // Two blocks side by side: giving one back must unmap its own pages only.
    void* first = AllocateLargePageBlock(kLargePageBlockMinimumBytes + 1);
    void* second = AllocateLargePageBlock(kLargePageBlockMinimumBytes + 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const size_t held = LargePageBlockBytes(kLargePageBlockMinimumBytes + 1);
    std::memset(second, 7, held);
    FreeLargePageBlock(first, kLargePageBlockMinimumBytes + 1);
    const unsigned char* bytes = static_cast<const unsigned char*>(second);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[held - 1], 7);
    FreeLargePageBlock(second, kLargePageBlockMinimumBytes + 1);
}

} // namespace
