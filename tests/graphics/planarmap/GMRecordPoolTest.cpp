#include "graphics/planarmap/GMRecordPool.h"

#include "graphics/geometry/ADTBlockMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using GeoMapper::TRecordPool;

namespace {
void* MRecordPoolRefuseBlock(std::size_t) {
    return nullptr;
}
uintptr_t Address(void* p) {
    return reinterpret_cast<uintptr_t>(p);
}
int sMRecordPoolBlocksAsked = 0;
void* MRecordPoolCountAndRefuseBlock(std::size_t) {
    ++sMRecordPoolBlocksAsked;
    return nullptr;
}
} // namespace

TEST(RecordPool, BlockArithmetic) {
    struct Case {
        uint64_t size, perBlock, itemBytes, blockBytes;
    } cases[] = {{1, 256, 8, 2056},  {8, 16, 8, 136}, {9, 16, 16, 264},
                 {40, 32, 40, 1288}, {72, 1, 72, 80}, {20, 0, 24, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TRecordPool pool(c.size, c.perBlock);
        EXPECT_EQ(pool.ItemBytes(), c.itemBytes);
        EXPECT_EQ(pool.BlockBytes(), c.blockBytes);
        EXPECT_EQ(pool.BytesInUse(), 0);
        EXPECT_EQ(pool.BlockCount(), 0u);
    }
}

TEST(RecordPool, AscendingFromAFreshBlockAndLastInFirstOut) {
    TRecordPool pool(16, 3);
    void* a = pool.New();
    void* b = pool.New();
    void* c = pool.New();
    EXPECT_EQ(Address(b), Address(a) + 16);
    EXPECT_EQ(Address(c), Address(b) + 16);
    EXPECT_EQ(pool.Capacity(), 3u);
    void* d = pool.New();
    EXPECT_EQ(pool.Capacity(), 6u);
    EXPECT_EQ(pool.BlockCount(), 2u);
    EXPECT_EQ(pool.BytesInUse(), 64);
    pool.Delete(d);
    EXPECT_EQ(pool.New(), d);
    pool.Delete(a);
    pool.Delete(c);
    EXPECT_EQ(pool.New(), c);
    EXPECT_EQ(pool.New(), a);
    EXPECT_EQ(pool.BytesInUse(), 64);
    pool.ReleaseAll();
    EXPECT_EQ(pool.BytesInUse(), 0);
    EXPECT_EQ(pool.Capacity(), 0u);
    EXPECT_EQ(pool.BlockCount(), 0u);
    EXPECT_NE(pool.New(), nullptr);
}

TEST(RecordPool, RefusedBlockGivesNull) {
    TRecordPool pool(32, 4);
    ADT::TBlockSource previous = ADT::SetBlockSource(&MRecordPoolRefuseBlock);
    void* refused = pool.New();
    ADT::SetBlockSource(previous);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(pool.Capacity(), 0u);
    EXPECT_EQ(pool.BytesInUse(), 0);
    EXPECT_NE(pool.New(), nullptr);
    EXPECT_EQ(pool.Capacity(), 4u);
    EXPECT_EQ(pool.BytesInUse(), 32);
}

TEST(RecordPool, RecordsFilledToTheirLastByteAcrossManyBlocksAllGoBack) {
    // Every record is written to its last byte, so a block's link to the next lying inside its
    // records is overwritten; the pool is emptied and filled again, so blocks lost or given back
    // twice on the way are caught by the leak and address checkers.
    struct Case {
        uint64_t size, perBlock, records;
    } cases[] = {{8, 1, 40}, {16, 3, 100}, {24, 7, 7}, {0, 5, 26}, {40, 64, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        SCOPED_TRACE(c.perBlock);
        TRecordPool pool(c.size, c.perBlock);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            std::vector<unsigned char*> records;
            for (uint64_t i = 0; i < c.records; ++i) {
                auto* r = static_cast<unsigned char*>(pool.New());
                ASSERT_NE(r, nullptr);
                std::memset(r, int(i & 0xff), pool.ItemBytes());
                records.push_back(r);
            }
            const uint64_t blocks = (c.records + c.perBlock - 1) / c.perBlock;
            EXPECT_EQ(pool.BlockCount(), blocks);
            EXPECT_EQ(pool.Capacity(), blocks * c.perBlock);
            EXPECT_EQ(pool.BytesInUse(), int64_t(c.records * pool.ItemBytes()));
            for (uint64_t i = 0; i < c.records; ++i)
                for (uint64_t k = 0; k < pool.ItemBytes(); ++k)
                    ASSERT_EQ(records[i][k], (unsigned char)(i & 0xff)) << "record " << i;
            pool.ReleaseAll();
            EXPECT_EQ(pool.BlockCount(), 0u);
            EXPECT_EQ(pool.Capacity(), 0u);
            EXPECT_EQ(pool.BytesInUse(), 0);
        }
    }
}

// NewAtHand hands out what New would without a new block, in New's order and counted alike, and
// gives null where New would need a block, without asking for one.
TEST(RecordPool, RecordsAtHandAreNewsWithoutANewBlock) {
    TRecordPool pool(16, 3);
    ADT::TBlockSource previous = ADT::SetBlockSource(&MRecordPoolCountAndRefuseBlock);
    sMRecordPoolBlocksAsked = 0;
    EXPECT_EQ(pool.NewAtHand(), nullptr);
    EXPECT_EQ(sMRecordPoolBlocksAsked, 0);
    EXPECT_EQ(pool.BlockCount(), 0u);
    EXPECT_EQ(pool.BytesInUse(), 0);
    ADT::SetBlockSource(previous);

    void* a = pool.New();
    ASSERT_NE(a, nullptr);
    void* b = pool.NewAtHand();
    void* c = pool.NewAtHand();
    EXPECT_EQ(Address(b), Address(a) + 16);
    EXPECT_EQ(Address(c), Address(b) + 16);
    EXPECT_EQ(pool.BytesInUse(), 48);

    // The block is used up: null, no block asked for, nothing counted.
    previous = ADT::SetBlockSource(&MRecordPoolCountAndRefuseBlock);
    EXPECT_EQ(pool.NewAtHand(), nullptr);
    EXPECT_EQ(sMRecordPoolBlocksAsked, 0);
    ADT::SetBlockSource(previous);
    EXPECT_EQ(pool.BlockCount(), 1u);
    EXPECT_EQ(pool.BytesInUse(), 48);

    // Records given back come again last in, first out, as New gives them.
    pool.Delete(a);
    pool.Delete(c);
    EXPECT_EQ(pool.BytesInUse(), 16);
    EXPECT_EQ(pool.NewAtHand(), c);
    EXPECT_EQ(pool.NewAtHand(), a);
    EXPECT_EQ(pool.BytesInUse(), 48);
    EXPECT_EQ(pool.NewAtHand(), nullptr);
    EXPECT_EQ(pool.BlockCount(), 1u);
}
