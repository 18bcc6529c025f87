#include "core/memory/GAllocator.h"
#include "core/streams/GException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

// Stands in for a new handler the application installed before the pool: the pool chains to it
// when memory runs out. It fails (throws std::bad_alloc) unless a test tells it to succeed.
int gPreviousHandlerCalls = 0;
bool gPreviousHandlerSucceeds = false;

void PreviousNewHandler() {
    ++gPreviousHandlerCalls;
    if (!gPreviousHandlerSucceeds)
        throw std::bad_alloc();
}

// Installed during static initialisation, before anything creates the pool; false when the pool
// already existed, in which case the pool has no previous handler to chain to. It is initialised
// first of all the program's static objects, as a static string or buffer of any test in the
// suite (another file of its unity batch, or a file linked before it) makes the pool.
struct PreviousHandlerInstaller {
    bool chained = false;
    PreviousHandlerInstaller() {
        if (std::get_new_handler() == &GAllocator::OnOutOfMemory)
            return;
        std::set_new_handler(&PreviousNewHandler);
        chained = true;
    }
};
const PreviousHandlerInstaller gPreviousHandlerInstaller __attribute__((init_priority(101)));
const bool& gPreviousHandlerChained = gPreviousHandlerInstaller.chained;

// Every test starts from a pool without free memory so that counts are exact.
class GAllocatorTest : public ::testing::Test {
protected:
    void SetUp() override { GAllocator::Get().ReleaseFree(-1); }
    void TearDown() override {
        GAllocator::InjectHeapFailures(0);
        gPreviousHandlerSucceeds = false;
        GAllocator::Get().ReleaseFree(-1);
    }
    GAllocator& pool = GAllocator::Get();

    // A size class whose chunks hold none of the process-wide objects (tables that live in the
    // pool for the whole run), so that a full release frees every chunk of it.
    uint64_t UnusedSizeClass() const {
        uint64_t size = 8;
        while (size < 128 && pool.ChunkCount(size) != 0)
            size += 8;
        return size;
    }
};

TEST_F(GAllocatorTest, SizesRoundToTheirClassOrList) {
    struct Case {
        uint64_t request;
        uint64_t rounded;
    };
    const Case cases[] = {{1, 8}, {8, 8}, {9, 16}, {128, 128}, {129, 136}, {2048, 2048}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(GAllocator::RoundUp(c.request), c.rounded);
    }
}

TEST_F(GAllocatorTest, ChunkOf24ByteClassServes43690Blocks) {
    // Blocks taken by other code may already sit in the class, so fill the partly used chunks
    // first and count how many blocks one fresh chunk serves.
    std::vector<void*> blocks;
    const int32_t before = pool.ChunkCount(24);
    const int32_t spare = pool.FreeBlocksInChunks(24);
    for (int32_t i = 0; i < spare; ++i)
        blocks.push_back(pool.Allocate(24));
    ASSERT_EQ(pool.ChunkCount(24), before);

    for (int32_t i = 0; i < 43690; ++i)
        blocks.push_back(pool.Allocate(24));
    EXPECT_EQ(pool.ChunkCount(24), before + 1);
    EXPECT_EQ(pool.FreeBlocksInChunks(24), 0);

    // The next block needs a second chunk, which serves from its lowest address.
    void* next = pool.Allocate(24);
    EXPECT_EQ(pool.ChunkCount(24), before + 2);
    blocks.push_back(next);
    void* after = pool.Allocate(24);
    EXPECT_EQ(static_cast<char*>(after) - static_cast<char*>(next), 24);
    blocks.push_back(after);

    for (void* b : blocks)
        pool.Free(b, 24);
    EXPECT_EQ(pool.ReleaseFree(-1) % GAllocator::kChunkBytes, 0u);
}

TEST_F(GAllocatorTest, FreedMediumBlockServesAnyRequestOfItsSize) {
    void* block = pool.Allocate(129);
    pool.Free(block, 136);
    EXPECT_EQ(pool.MediumFreeCount(136), 1);
    EXPECT_EQ(pool.Allocate(135), block);
    EXPECT_EQ(pool.MediumFreeCount(136), 0);
    pool.Free(block, 129);

    void* large = pool.Allocate(2049);
    pool.Free(large, 2049);
    EXPECT_EQ(pool.MediumFreeCount(2048), 0);
}

TEST_F(GAllocatorTest, FreeOfNullIsIgnored) {
    const int32_t counter = pool.FreeCounter();
    pool.Free(nullptr, 16);
    EXPECT_EQ(pool.FreeCounter(), counter);
}

TEST_F(GAllocatorTest, PartialReleaseTakesLargestMediumBlocksAndLeavesChunks) {
    // A size class whose chunks hold none of the process-wide objects (the encodings' tables
    // live in the pool for the whole run), so that the full release below frees every chunk.
    const uint64_t smallSize = UnusedSizeClass();
    ASSERT_EQ(pool.ChunkCount(smallSize), 0);
    std::vector<void*> small;
    for (int i = 0; i < 10; ++i)
        small.push_back(pool.Allocate(smallSize));
    for (void* b : small)
        pool.Free(b, smallSize);
    const int32_t chunks = pool.ChunkCount(smallSize);
    ASSERT_GE(chunks, 1);

    std::vector<void*> medium;
    for (int i = 0; i < 3; ++i)
        medium.push_back(pool.Allocate(1000));
    for (int i = 0; i < 2; ++i)
        medium.push_back(pool.Allocate(2000));
    for (void* b : medium)
        pool.Free(b, b == medium[0] || b == medium[1] || b == medium[2] ? 1000 : 2000);

    // Two 2000-byte blocks first, then one 1000-byte block (rounded to 1000).
    EXPECT_EQ(pool.ReleaseFree(3), 2000u + 2000u + 1000u);
    EXPECT_EQ(pool.MediumFreeCount(1000), 2);
    EXPECT_EQ(pool.ChunkCount(smallSize), chunks);

    // A full release frees the rest and every chunk with nothing in use.
    const uint64_t released = pool.ReleaseFree(-1);
    EXPECT_GE(released, 2000u + GAllocator::kChunkBytes);
}

TEST_F(GAllocatorTest, AFreshChunkServesGivenBackBlocksBeforeUntouchedOnes) {
    const uint64_t size = UnusedSizeClass();
    char* first = static_cast<char*>(pool.Allocate(size));
    char* second = static_cast<char*>(pool.Allocate(size));
    EXPECT_EQ(second - first, static_cast<ptrdiff_t>(size));
    pool.Free(first, size);
    EXPECT_EQ(pool.FreeBlocksInChunks(size), int32_t(GAllocator::kChunkBytes / size) - 1);
    EXPECT_EQ(pool.Allocate(size), first) << "the block given back comes first";
    EXPECT_EQ(pool.Allocate(size), second + size) << "then the chunk goes on in address order";
    pool.Free(first, size);
    pool.Free(second, size);
    pool.Free(second + size, size);
    EXPECT_EQ(pool.FreeBlocksInChunks(size), int32_t(GAllocator::kChunkBytes / size));
}

TEST_F(GAllocatorTest, ChunkWithABlockInUseIsKept) {
    void* held = pool.Allocate(40);
    pool.ReleaseFree(-1);
    EXPECT_GE(pool.ChunkCount(40), 1);
    pool.Free(held, 40);
}

TEST_F(GAllocatorTest, HeapFailureWithNobodyReleasingThrowsMemoryException) {
    EXPECT_TRUE(pool.HoldsEmergencyReserve());
    GAllocator::InjectHeapFailures(1);
    EXPECT_THROW(pool.Allocate(4096), GMemoryException);
    // The reserve went back to the heap to give the rest of the program room.
    EXPECT_FALSE(pool.HoldsEmergencyReserve());

    // std::bad_alloc handlers catch it too.
    GAllocator::InjectHeapFailures(1);
    EXPECT_THROW(pool.Allocate(4096), std::bad_alloc);
}

TEST_F(GAllocatorTest, TenMillionAndFirstFreeReleasesEverything) {
    // A free medium block and an empty chunk witness the release. Blocks that live for the
    // whole run (the foundation's) may keep chunks of the class in use, so the witness is a
    // chunk of the test's own, filled and emptied again.
    const int32_t chunksInUse = pool.ChunkCount(72);
    std::vector<void*> blocks;
    while (pool.ChunkCount(72) == chunksInUse)
        blocks.push_back(pool.Allocate(72));
    for (void* block : blocks)
        pool.Free(block, 72);
    ASSERT_EQ(pool.ChunkCount(72), chunksInUse + 1);
    pool.Free(pool.Allocate(1024), 1024);
    ASSERT_EQ(pool.MediumFreeCount(1024), 1);

    const int32_t toThreshold = GAllocator::kAutoReleaseInterval - pool.FreeCounter();
    for (int32_t i = 0; i < toThreshold; ++i)
        pool.Free(pool.Allocate(16), 16);
    EXPECT_EQ(pool.FreeCounter(), GAllocator::kAutoReleaseInterval);
    EXPECT_EQ(pool.MediumFreeCount(1024), 1);
    EXPECT_EQ(pool.ChunkCount(72), chunksInUse + 1);

    pool.Free(pool.Allocate(16), 16);
    EXPECT_EQ(pool.FreeCounter(), 0);
    EXPECT_EQ(pool.MediumFreeCount(1024), 0);
    EXPECT_EQ(pool.ChunkCount(72), chunksInUse);
}

TEST_F(GAllocatorTest, HeapFailureInsideTheHandlerThrowsAtOnce) {
    ASSERT_TRUE(gPreviousHandlerChained) << "the pool was created during static initialisation";
    // First failure: the handler hands back the reserve and the previous handler reports
    // success, so the handler goes on to take a new reserve. That request fails too (second
    // failure) and re-enters the handler, which must throw instead of running again.
    gPreviousHandlerSucceeds = true;
    gPreviousHandlerCalls = 0;
    GAllocator::InjectHeapFailures(2);
    EXPECT_THROW(pool.Allocate(4096), GMemoryException);
    EXPECT_EQ(gPreviousHandlerCalls, 1);
    EXPECT_FALSE(pool.HoldsEmergencyReserve());

    // The handler depth was restored on the way out: the next failure is handled in full and
    // the retried request succeeds with a new reserve in place.
    GAllocator::InjectHeapFailures(1);
    void* block = pool.Allocate(4096);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(gPreviousHandlerCalls, 2);
    EXPECT_TRUE(pool.HoldsEmergencyReserve());
    pool.Free(block, 4096);
}

} // namespace

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"

namespace {

// Stands for the caches of the program that drop what they can when memory runs out.
struct LowMemoryReceiver : GReceiver<GEmptyMessage> {
    explicit LowMemoryReceiver(bool releases) : releases(releases) {
        Connect(GAllocator::kLowMemoryMessageId);
    }
    void Receive(int32_t id, const GEmptyMessage&) override {
        received.push_back(id);
        if (releases)
            GAllocator::Get().SetMemoryReleased(true);
    }
    bool releases;
    std::vector<int32_t> received;
};

TEST_F(GAllocatorTest, HeapFailureSendsLowMemoryNotificationThenThrows) {
    LowMemoryReceiver receiver(false);
    GAllocator::InjectHeapFailures(1);
    EXPECT_THROW(pool.Allocate(4096), GMemoryException);
    EXPECT_EQ(receiver.received, std::vector<int32_t>{GAllocator::kLowMemoryMessageId});
}

TEST_F(GAllocatorTest, HeapFailureIsRetriedWhenAReceiverReleasedMemory) {
    LowMemoryReceiver receiver(true);
    GAllocator::InjectHeapFailures(1);
    void* block = pool.Allocate(4096);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(receiver.received.size(), 1u);
    // The handler took a fresh emergency reserve before the retry.
    EXPECT_TRUE(pool.HoldsEmergencyReserve());
    pool.Free(block, 4096);
}

TEST_F(GAllocatorTest, FreedLargeBlocksWaitForARequestOfTheirExactSize) {
    const uint64_t mib = 1048576;
    void* two = pool.Allocate(2 * mib);
    std::memset(two, 7, 2 * mib);
    pool.Free(two, 2 * mib);
    EXPECT_EQ(pool.LargeFreeCount(), 1);

    // Another size is not served by it; the same size is.
    void* three = pool.Allocate(3 * mib);
    EXPECT_NE(three, two);
    EXPECT_EQ(pool.LargeFreeCount(), 1);
    EXPECT_EQ(pool.Allocate(2 * mib), two);
    EXPECT_EQ(pool.LargeFreeCount(), 0);

    // Below the minimum a block goes straight back to the heap.
    void* below = pool.Allocate(GAllocator::kLargeKeptMinimum - 8);
    pool.Free(below, GAllocator::kLargeKeptMinimum - 8);
    EXPECT_EQ(pool.LargeFreeCount(), 0);

    // A partial release takes the largest kept block first; a full one takes them all.
    pool.Free(two, 2 * mib);
    pool.Free(three, 3 * mib);
    ASSERT_EQ(pool.LargeFreeCount(), 2);
    EXPECT_EQ(pool.ReleaseFree(1), 3 * mib);
    EXPECT_EQ(pool.LargeFreeCount(), 1);
    EXPECT_GE(pool.ReleaseFree(-1), 2 * mib);
    EXPECT_EQ(pool.LargeFreeCount(), 0);
}

TEST_F(GAllocatorTest, KeptLargeBlocksAreBoundedInNumberAndBytes) {
    const uint64_t mib = 1048576;
    // One more block than are kept: the oldest goes back to the heap, the newest is served first.
    std::vector<void*> blocks;
    for (int32_t i = 0; i <= GAllocator::kLargeKeptBlocks; ++i)
        blocks.push_back(pool.Allocate(mib));
    for (void* b : blocks)
        pool.Free(b, mib);
    EXPECT_EQ(pool.LargeFreeCount(), GAllocator::kLargeKeptBlocks);
    EXPECT_EQ(pool.Allocate(mib), blocks.back());
    pool.Free(blocks.back(), mib);
    pool.ReleaseFree(-1);

    // Blocks whose sum passes the byte bound: the older one is released to make room.
    const uint64_t big = GAllocator::kLargeKeptBytes / 2 + mib;
    void* first = pool.Allocate(big);
    void* second = pool.Allocate(big);
    pool.Free(first, big);
    pool.Free(second, big);
    EXPECT_EQ(pool.LargeFreeCount(), 1);
    EXPECT_EQ(pool.Allocate(big), second);
    pool.Free(second, big);
    pool.ReleaseFree(-1);

    // A block past the byte bound on its own is never kept.
    const uint64_t huge = GAllocator::kLargeKeptBytes + 8;
    pool.Free(pool.Allocate(huge), huge);
    EXPECT_EQ(pool.LargeFreeCount(), 0);
}

} // namespace
