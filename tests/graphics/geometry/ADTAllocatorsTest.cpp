/*
 * Checks two pool allocators and the block memory under them through counters, addresses and
 * printed statistics. The fixed-size allocator serves one item size, while the small allocator
 * keeps a pool for each request size below 256 and sends larger requests to the heap. Pools take
 * whole blocks on demand and hand freed items out again, and the release calls give blocks back.
 * Expected numbers follow from rounding item sizes up to multiples of 8 and adding 8 bytes to each
 * block. Out-of-memory cases swap the block source, which is shared by all allocators, so it has
 * to be put back before a test goes on to allocate normally.
 */
#include "graphics/geometry/ADTBlockMemory.h"
#include "graphics/geometry/ADTFixedSizeAllocator.h"
#include "graphics/geometry/ADTSmallAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ADT;

namespace {

// Captures what a call writes to std::cout.
template <class F>
std::string CaptureCout(F&& f) {
    std::ostringstream captured;
    std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
    f();
    // Restored before captured goes out of scope, since std::cout would otherwise keep a pointer
    // to a destroyed buffer.
    std::cout.rdbuf(previous);
    return captured.str();
}

// Stands in as a block source that has no memory to give; null is how a source reports failure.
void* RefuseBlock(std::size_t) {
    return nullptr;
}

// Makes every block request fail while it lives.
struct RefusedBlocks {
    // SetBlockSource returns the source it replaces, so the destructor can put back exactly what
    // was there. The effect ends with the enclosing braces, which is why the tests open an inner
    // scope around it.
    RefusedBlocks() : previous(SetBlockSource(&RefuseBlock)) {}
    ~RefusedBlocks() { SetBlockSource(previous); }
    TBlockSource previous;
};

// Integer form of a pointer, so that the distance between two items can be computed; void pointers
// cannot be subtracted.
uintptr_t Address(void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

} // namespace

// Item sizes round up to a multiple of 8, and a block is its items plus 8 bytes: 9 becomes 16, and
// 256 x 16 + 8 = 4104. A request for 0 items per block is raised to 1, giving 16 + 8 = 24.
TEST(FixedSizeAllocator, BlockArithmetic) {
    struct Case {
        uint64_t itemSize, itemsPerBlock, itemBytes, items, blockBytes;
    } cases[] = {
        {1, 256, 8, 256, 2056}, {8, 256, 8, 256, 2056}, {9, 256, 16, 256, 4104},
        {40, 10, 40, 10, 408},  {48, 3, 48, 3, 152},    {72, 256, 72, 256, 18440},
        {80, 1, 80, 1, 88},     {255, 4, 256, 4, 1032}, {256, 4, 256, 4, 1032},
        {16, 0, 16, 1, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.itemSize) + " x " + std::to_string(c.itemsPerBlock));
        TFixedSizeAllocator a(c.itemSize, c.itemsPerBlock);
        EXPECT_EQ(a.ItemBytes(), c.itemBytes);
        EXPECT_EQ(a.ItemsPerBlock(), c.items);
        EXPECT_EQ(a.BlockBytes(), c.blockBytes);
        void* first = a.Allocate(c.itemSize);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(a.TotalItems(), c.items);
        EXPECT_EQ(a.BlockCount(), 1u);
        // Use is counted in requested bytes, not rounded ones: a 1-byte item occupies 8 bytes but
        // adds 1 here.
        EXPECT_EQ(a.InUseBytes(), c.itemSize);
    }
}

TEST(FixedSizeAllocator, FreshBlockAscendsAndFreedItemsComeBackLastInFirstOut) {
    TFixedSizeAllocator a(24, 4);
    std::vector<void*> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(a.Allocate(24));
    // Neighbours lie exactly one item apart, as the 8 extra bytes belong to the block and not to
    // each item.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(Address(items[i]) - Address(items[i - 1]), 24u);
    EXPECT_EQ(a.BlockCount(), 1u);
    void* fifth = a.Allocate(24); // a second block
    EXPECT_EQ(a.BlockCount(), 2u);
    EXPECT_EQ(a.TotalItems(), 8u);
    a.Free(items[1], 24);
    a.Free(items[3], 24);
    // The second block still has three untouched items, yet the most recently freed item is served
    // first, even though it lies in the older block.
    EXPECT_EQ(a.Allocate(24), items[3]);
    EXPECT_EQ(a.Allocate(24), items[1]);
    EXPECT_EQ(a.InUseBytes(), 5u * 24u);
    (void)fifth;
}

TEST(FixedSizeAllocator, ReleaseFreeBlocksOnlyWhenEverythingIsFree) {
    TFixedSizeAllocator a(16, 2);
    void* p = a.Allocate(16);
    void* q = a.Allocate(16);
    void* r = a.Allocate(16);
    a.Free(p, 16);
    a.Free(q, 16);
    // p and q fill the first block and r sits in the second. The first block is entirely free
    // here, but one used item anywhere keeps both blocks.
    a.ReleaseFreeBlocks();
    EXPECT_EQ(a.BlockCount(), 2u);
    EXPECT_EQ(a.TotalItems(), 4u);
    EXPECT_EQ(a.InUseBytes(), 16u);
    a.Free(r, 16);
    a.ReleaseFreeBlocks();
    EXPECT_EQ(a.BlockCount(), 0u);
    EXPECT_EQ(a.TotalItems(), 0u);
    EXPECT_EQ(a.InUseBytes(), 0u);
    EXPECT_EQ(a.FreeItems(), 0u);
    // Usable again afterwards.
    EXPECT_NE(a.Allocate(16), nullptr);
    EXPECT_EQ(a.TotalItems(), 2u);
}

TEST(FixedSizeAllocator, ReleaseAllAndDisableFree) {
    TFixedSizeAllocator a(32, 8);
    a.Allocate(32);
    a.Allocate(32);
    a.DisableFree(); // no effect on this allocator
    void* p = a.Allocate(32);
    a.Free(p, 32);
    // Three items were taken and one freed, leaving 2 x 32 bytes; the free still counted after
    // DisableFree.
    EXPECT_EQ(a.InUseBytes(), 64u);
    // Unlike ReleaseFreeBlocks, this drops blocks whose items are still in use, so pointers handed
    // out earlier must not be used afterwards.
    a.ReleaseAll();
    EXPECT_EQ(a.BlockCount(), 0u);
    EXPECT_EQ(a.InUseBytes(), 0u);
    EXPECT_EQ(a.TotalItems(), 0u);
}

TEST(FixedSizeAllocator, RefusedBlockGivesNull) {
    TFixedSizeAllocator a(8, 4);
    {
        RefusedBlocks refuse;
        EXPECT_EQ(a.Allocate(8), nullptr);
        // A failed request must leave the counters untouched, so that the next one can start
        // cleanly with a first block.
        EXPECT_EQ(a.BlockCount(), 0u);
        EXPECT_EQ(a.TotalItems(), 0u);
    }
    EXPECT_NE(a.Allocate(8), nullptr);
    EXPECT_EQ(a.BlockCount(), 1u);
}

TEST(FixedSizeAllocator, StatisticsText) {
    TFixedSizeAllocator a(20, 10);
    EXPECT_EQ(
        CaptureCout([&] { a.PrintStatistics(); }),
        "Fixed Size Allocator Statistics:\nitem size: 24, used: 0, free: 0, total bytes: 0\n");
    // Thirteen items overflow the first block of 10 and bring in a second. The text shows the
    // rounded item size, 24, rather than the 20 requested.
    std::vector<void*> items;
    for (int i = 0; i < 13; ++i)
        items.push_back(a.Allocate(20));
    a.Free(items[0], 20);
    // 2 blocks of 24 x 10 + 8 bytes; 12 of 20 items used.
    EXPECT_EQ(CaptureCout([&] { a.PrintStatistics(); }),
              "Fixed Size Allocator Statistics:\nitem size: 24, used: 12, free: 8, total bytes: "
              "496\n");
}

TEST(SmallAllocator, BlockArithmetic) {
    struct Case {
        // Block sizes below 1024 are raised to 1024, and larger ones round up to a multiple of 8
        // before the 8 extra bytes are added: 1030 becomes 1032, then 1040.
        uint64_t blockSize, blockBytes;
    } blocks[] = {{0, 1032}, {500, 1032}, {1024, 1032}, {1030, 1040}, {4096, 4104}};
    for (const Case& c : blocks) {
        SCOPED_TRACE(c.blockSize);
        EXPECT_EQ(TSmallAllocator(c.blockSize).BlockBytes(), c.blockBytes);
    }
    TSmallAllocator a(1024);
    struct Items {
        // The count is 1024 divided by the rounded size, with the remainder unused: 41 rounds to
        // 48, and 1024 / 48 gives 21.
        uint64_t size, perBlock;
    } items[] = {{1, 128}, {8, 128}, {9, 64},  {40, 25}, {41, 21},
                 {48, 21}, {72, 14}, {80, 12}, {200, 5}, {255, 4}};
    for (const Items& c : items) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(a.ItemsPerBlock(c.size), c.perBlock);
    }
}

// Sizes 41 and 48 both occupy 48 bytes, but they share no items: the freed 41-byte item goes back
// only to a request for 41.
TEST(SmallAllocator, EveryRequestSizeHasItsOwnPool) {
    TSmallAllocator a(1024);
    void* p41 = a.Allocate(41);
    void* p48 = a.Allocate(48);
    EXPECT_EQ(a.BlockCount(41), 1u);
    EXPECT_EQ(a.BlockCount(48), 1u);
    EXPECT_EQ(a.TotalItems(41), 21u);
    a.Free(p41, 41);
    EXPECT_EQ(a.FreeItems(41), 21u);
    EXPECT_EQ(a.FreeItems(48), 20u);
    void* next48 = a.Allocate(48);
    EXPECT_NE(next48, p41);
    EXPECT_EQ(Address(next48), Address(p48) + 48);
    EXPECT_EQ(a.Allocate(41), p41);
}

TEST(SmallAllocator, SizesWithoutBlocksReadAsEmpty) {
    TSmallAllocator a(1024);
    void* p16 = a.Allocate(16);
    // The sizes include both neighbours of 16 and the end of the pooled range, 255. From 256 on,
    // the queries throw instead of reading as zero.
    for (const uint64_t size : {1, 15, 17, 64, 65, 128, 255}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(a.TotalItems(size), 0u);
        EXPECT_EQ(a.FreeItems(size), 0u);
        EXPECT_EQ(a.BlockCount(size), 0u);
    }
    EXPECT_EQ(a.TotalItems(16), 64u);
    EXPECT_EQ(a.FreeItems(16), 63u);
    EXPECT_THROW(a.TotalItems(256), std::out_of_range);
    EXPECT_THROW(a.FreeItems(256), std::out_of_range);
    EXPECT_THROW(a.BlockCount(256), std::out_of_range);
    // A size whose blocks were all given back starts again from nothing.
    a.Free(p16, 16);
    a.ReleaseFreeBlocks();
    EXPECT_EQ(a.TotalItems(16), 0u);
    EXPECT_EQ(a.FreeItems(16), 0u);
    void* again = a.Allocate(16);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(a.TotalItems(16), 64u);
    EXPECT_EQ(a.FreeItems(16), 63u);
}

TEST(SmallAllocator, EmptyRequestIsAProgrammingError) {
    TSmallAllocator a(1024);
    // With assertions on, the call must die with this text. In a build with NDEBUG, the macro just
    // runs the statement and expects no death.
    EXPECT_DEBUG_DEATH(a.Allocate(0), "size > 0");
}

TEST(SmallAllocator, LargeRequestsComeFromTheHeap) {
    TSmallAllocator a(1024);
    void* pooled = a.Allocate(255);
    void* large = a.Allocate(256);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(a.BlockCount(255), 1u);
    EXPECT_EQ(a.TotalItems(255), 4u);
    // Large requests count towards the bytes in use, 255 + 256 = 511, though they belong to no
    // pool.
    EXPECT_EQ(a.InUseBytes(), 511u);
    a.Free(large, 256);
    a.Free(pooled, 255);
    EXPECT_EQ(a.InUseBytes(), 0u);
    {
        // A refused block makes a pooled request fail; a large one does not use blocks.
        RefusedBlocks refuse;
        EXPECT_EQ(a.Allocate(17), nullptr);
        void* big = a.Allocate(300);
        EXPECT_NE(big, nullptr);
        a.Free(big, 300);
    }
    // Once blocks come again, the refused size is pooled as any other.
    EXPECT_NE(a.Allocate(17), nullptr);
    EXPECT_EQ(a.BlockCount(17), 1u);
}

TEST(SmallAllocator, DisableFreeIsOneWayAndCoversLargeRequests) {
    TSmallAllocator a(1024);
    void* small = a.Allocate(16);
    void* large = a.Allocate(1000);
    a.DisableFree();
    EXPECT_TRUE(a.FreeDisabled());
    a.Free(small, 16);
    a.Free(large, 1000);
    // Both frees were ignored, so 16 + 1000 bytes still count as used and the pool of 16 keeps 63
    // of its 64 items free.
    EXPECT_EQ(a.InUseBytes(), 1016u);
    EXPECT_EQ(a.FreeItems(16), 63u);
    // The large item is now the caller's leak by design; give it back for the leak checker.
    ::operator delete(large);
}

TEST(SmallAllocator, ReleaseFreeBlocksPerSizeAndReleaseAll) {
    TSmallAllocator a(1024);
    void* p8 = a.Allocate(8);
    void* p24 = a.Allocate(24);
    a.Allocate(100);
    a.Free(p8, 8);
    a.Free(p24, 24);
    // Release is decided pool by pool: sizes 8 and 24 are idle and lose their blocks, while the
    // item of 100 keeps its own.
    a.ReleaseFreeBlocks();
    EXPECT_EQ(a.BlockCount(8), 0u);
    EXPECT_EQ(a.BlockCount(24), 0u);
    EXPECT_EQ(a.BlockCount(100), 1u);
    EXPECT_EQ(a.InUseBytes(), 100u); // unchanged by the partial release
    // A size released on its own and used again is released with the rest.
    EXPECT_NE(a.Allocate(8), nullptr);
    EXPECT_EQ(a.BlockCount(8), 1u);
    a.ReleaseAll();
    EXPECT_EQ(a.BlockCount(8), 0u);
    EXPECT_EQ(a.BlockCount(100), 0u);
    EXPECT_EQ(a.InUseBytes(), 0u);
    EXPECT_NE(a.Allocate(100), nullptr);
}

TEST(SmallAllocator, EverySizePooledAtOnceIsReleasedSizeBySize) {
    // All 255 pooled sizes hold blocks at once, the pools are released with every third size in
    // use, then all: every size must be listed once and the list kept in step with the pools.
    TSmallAllocator a(1024);
    std::vector<void*> items(256, nullptr);
    for (uint64_t size = 1; size < TSmallAllocator::kLargeRequest; ++size)
        items[size] = a.Allocate(size);
    for (uint64_t size = 1; size < TSmallAllocator::kLargeRequest; ++size) {
        ASSERT_NE(items[size], nullptr) << size;
        EXPECT_EQ(a.BlockCount(size), 1u) << size;
        if (size % 3 != 0)
            a.Free(items[size], size);
    }
    a.ReleaseFreeBlocks();
    for (uint64_t size = 1; size < TSmallAllocator::kLargeRequest; ++size)
        EXPECT_EQ(a.BlockCount(size), size % 3 == 0 ? 1u : 0u) << size;
    // The sizes released come back as new pools beside the kept ones.
    for (uint64_t size = 1; size < TSmallAllocator::kLargeRequest; size += 2)
        EXPECT_NE(a.Allocate(size), nullptr) << size;
    // Kept sizes are multiples of 3 and revived ones are odd. A size that is both, such as 9, now
    // has two items but still one block, because even the largest pooled size fits 4 items in a
    // block.
    for (uint64_t size = 1; size < TSmallAllocator::kLargeRequest; ++size)
        EXPECT_EQ(a.BlockCount(size), size % 3 == 0 || size % 2 == 1 ? 1u : 0u) << size;
    a.ReleaseAll();
    for (uint64_t size = 1; size < TSmallAllocator::kLargeRequest; ++size)
        EXPECT_EQ(a.BlockCount(size), 0u) << size;
    EXPECT_EQ(a.InUseBytes(), 0u);
    EXPECT_NE(a.Allocate(255), nullptr);
    EXPECT_EQ(a.BlockCount(255), 1u);
}

TEST(SmallAllocator, StatisticsText) {
    TSmallAllocator a(1024);
    EXPECT_EQ(CaptureCout([&] { a.PrintStatistics(); }),
              "Small Size Allocator Statistics:\nbytes in use: 0\nsystem bytes allocated: 0\n");
    for (int i = 0; i < 130; ++i)
        a.Allocate(3);
    a.Allocate(40);
    void* gone = a.Allocate(40);
    a.Free(gone, 40);
    void* large = a.Allocate(300);
    // 130 items of size 3 need two blocks of 128, leaving 256 - 130 = 126 free. Bytes in use are
    // 390 + 40 + 300 = 730, while the system bytes count only the three pool blocks, 3 x 1032 =
    // 3096. Pools are listed under the requested size, not the rounded one.
    EXPECT_EQ(CaptureCout([&] { a.PrintStatistics(); }),
              "Small Size Allocator Statistics:\n"
              "item size: 3, used: 130, free: 126, total bytes: 2064\n"
              "item size: 40, used: 1, free: 24, total bytes: 1032\n"
              "bytes in use: 730\n"
              "system bytes allocated: 3096\n");
    a.Free(large, 300);
}

TEST(BlockMemory, SizedFreesComeBackForTheSameSizeUnlessTheSourceIsReplaced) {
    constexpr std::size_t kBytes = 12345;
    void* first = AllocateBlock(kBytes);
    void* second = AllocateBlock(kBytes);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    FreeBlock(first, kBytes);
    FreeBlock(second, kBytes);
    {
        // A replaced source is asked even while blocks of the size wait.
        RefusedBlocks refused;
        EXPECT_EQ(AllocateBlock(kBytes), nullptr);
    }
    // Another size gets a block of its own; the newest kept block comes back first.
    void* other = AllocateBlock(kBytes + 8);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_NE(other, second);
    // Both blocks are still waiting after the refusal, so replacing the source for a while does
    // not discard them.
    EXPECT_EQ(AllocateBlock(kBytes), second);
    EXPECT_EQ(AllocateBlock(kBytes), first);
    FreeBlock(other);
    FreeBlock(first);
    FreeBlock(second);
    // Freeing null is allowed and must do nothing.
    FreeBlock(nullptr, kBytes);
}
