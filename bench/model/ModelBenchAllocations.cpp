/*
 * Counts heap requests by replacing the global operator new, and works out the small-block pool's
 * use from its chunk and free-block counts. The heap counters only grow, because operator delete
 * leaves them alone, so a stretch of work is measured as the difference of two readings. The pool
 * figures are computed afresh on each call and can fall again.
 */
#include "bench/model/ModelBenchAllocations.h"

#include "core/memory/GAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> gHeapAllocations{0};
std::atomic<int64_t> gHeapBytes{0};

} // namespace

namespace modelbenchallocations {

int64_t HeapAllocations() {
    return gHeapAllocations.load();
}

int64_t HeapBytes() {
    return gHeapBytes.load();
}

int64_t PoolBlocksInUse() {
    const GAllocator& pool = GAllocator::Get();
    int64_t blocks = 0;
    for (uint64_t size = 8; size <= GAllocator::kSmallLimit; size += 8) {
        // The division drops a chunk's tail that is too short for a block: 1 MiB holds 43690
        // blocks of 24 bytes.
        const int64_t perChunk = int64_t(GAllocator::kChunkBytes / size);
        blocks += pool.ChunkCount(size) * perChunk - pool.FreeBlocksInChunks(size);
    }
    return blocks;
}

int64_t PoolBytesInUse() {
    const GAllocator& pool = GAllocator::Get();
    int64_t bytes = 0;
    for (uint64_t size = 8; size <= GAllocator::kSmallLimit; size += 8) {
        const int64_t perChunk = int64_t(GAllocator::kChunkBytes / size);
        bytes += (pool.ChunkCount(size) * perChunk - pool.FreeBlocksInChunks(size)) * int64_t(size);
    }
    return bytes;
}

} // namespace modelbenchallocations

// Every heap request of the program is counted; a pool chunk shows as one request.
void* operator new(size_t size) {
    ++gHeapAllocations;
    if (size != GAllocator::kChunkBytes)
        gHeapBytes += int64_t(size);
    // malloc may return null for zero bytes, which would look like a failure here, so one byte is
    // requested instead.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
