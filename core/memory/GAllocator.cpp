#include "core/memory/GAllocator.h"

#include "core/memory/GMemoryPoisoning.h"
#include "core/streams/GException.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

// Free pool blocks are poisoned (GPoisonMemory) so that a use after free inside the pool is still
// caught.

// A chunk's free blocks are those on its free list plus those from the carve cursor up, which
// have never been handed out. Carving them one at a time, rather than threading all of them into
// the list when the chunk is made, leaves the chunk's pages untouched until they are used: a
// process that needs a few blocks of each class does not pay for writing 16 MiB.
struct GAllocatorChunk {
    char* memory;
    void* freeList;
    char* carveCursor;
    uint64_t blockSize;
    int32_t freeCount;
    int32_t blockCount;
    GAllocatorChunk* next;

    bool Contains(const void* block) const {
        const char* p = static_cast<const char*>(block);
        return p >= memory && p < memory + GAllocator::kChunkBytes;
    }
};

struct GAllocatorSizeClass {
    uint64_t blockSize;
    GAllocatorChunk* chunks;
    GAllocatorChunk* allocCursor;
    GAllocatorChunk* releaseCursor;
};

GAllocator* GAllocator::sInstance = nullptr;

namespace {

void* gEmergencyReserve = nullptr;
std::new_handler gPreviousNewHandler = nullptr;
int32_t gHandlerDepth = 1;
int32_t gInjectedHeapFailures = 0;

// Freed large blocks kept for a request of their exact size, oldest first.
struct GAllocatorKeptLargeBlock {
    void* block;
    uint64_t size;
};
GAllocatorKeptLargeBlock gKeptLarge[GAllocator::kLargeKeptBlocks];
int32_t gKeptLargeCount = 0;
uint64_t gKeptLargeBytes = 0;

// The heap under the pool: the global operator new[], with its new-handler retry loop, plus
// the failures a test asked for.
void* HeapNew(uint64_t size) {
    while (gInjectedHeapFailures > 0) {
        --gInjectedHeapFailures;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
    return ::operator new[](static_cast<size_t>(size));
}

void HeapDelete(void* block) {
    ::operator delete[](block);
}

void* TakeKeptLargeBlock(uint64_t size) {
    for (int32_t i = gKeptLargeCount - 1; i >= 0; --i) {
        if (gKeptLarge[i].size != size)
            continue;
        void* block = gKeptLarge[i].block;
        for (int32_t j = i + 1; j < gKeptLargeCount; ++j)
            gKeptLarge[j - 1] = gKeptLarge[j];
        --gKeptLargeCount;
        gKeptLargeBytes -= size;
        GUnpoisonMemory(block, size);
        return block;
    }
    return nullptr;
}

// Gives the oldest kept large block back to the heap; its size, or 0 when none is kept.
uint64_t ReleaseOldestKeptLargeBlock() {
    if (gKeptLargeCount == 0)
        return 0;
    const GAllocatorKeptLargeBlock oldest = gKeptLarge[0];
    for (int32_t j = 1; j < gKeptLargeCount; ++j)
        gKeptLarge[j - 1] = gKeptLarge[j];
    --gKeptLargeCount;
    gKeptLargeBytes -= oldest.size;
    GUnpoisonMemory(oldest.block, oldest.size);
    HeapDelete(oldest.block);
    return oldest.size;
}

// Keeps a freed large block, making room by releasing the oldest ones; a block beyond the
// byte bound on its own goes straight back to the heap.
void KeepLargeBlock(void* block, uint64_t size) {
    if (size > GAllocator::kLargeKeptBytes) {
        HeapDelete(block);
        return;
    }
    while (gKeptLargeCount == GAllocator::kLargeKeptBlocks ||
           gKeptLargeBytes + size > GAllocator::kLargeKeptBytes)
        ReleaseOldestKeptLargeBlock();
    GPoisonMemory(block, size);
    gKeptLarge[gKeptLargeCount++] = {block, size};
    gKeptLargeBytes += size;
}

inline void* NextOf(void* block) {
    void* next;
    std::memcpy(&next, block, sizeof next);
    return next;
}

inline void SetNext(void* block, void* next) {
    std::memcpy(block, &next, sizeof next);
}

class HandlerDepthGuard {
public:
    HandlerDepthGuard() { --gHandlerDepth; }
    ~HandlerDepthGuard() { ++gHandlerDepth; }
    HandlerDepthGuard(const HandlerDepthGuard&) = delete;
    HandlerDepthGuard& operator=(const HandlerDepthGuard&) = delete;
};

} // namespace

void GAllocator::CreateInstance() {
    sInstance = new GAllocator;
}

GAllocator::GAllocator() : mMemoryReleased(false), mFreeCounter(0) {
    std::memset(mSizeClasses, 0, sizeof mSizeClasses);
    std::memset(mMediumFree, 0, sizeof mMediumFree);
    for (uint64_t size = 8; size <= kSmallLimit; size += 8)
        mSizeClasses[size] = new GAllocatorSizeClass{size, nullptr, nullptr, nullptr};
    gEmergencyReserve = HeapNew(kEmergencyReserveBytes);
    gPreviousNewHandler = std::set_new_handler(&GAllocator::OnOutOfMemory);
}

GAllocatorChunk* GAllocator::NewChunk(uint64_t blockSize) {
    GAllocatorChunk* chunk = new GAllocatorChunk;
    try {
        chunk->memory = static_cast<char*>(HeapNew(kChunkBytes));
    } catch (...) {
        delete chunk;
        throw;
    }
    const int32_t blocks = static_cast<int32_t>(kChunkBytes / blockSize);
    chunk->blockSize = blockSize;
    chunk->blockCount = blocks;
    chunk->freeCount = blocks;
    chunk->next = nullptr;
    chunk->freeList = nullptr;
    chunk->carveCursor = chunk->memory;
    GPoisonMemory(chunk->memory, kChunkBytes);
    return chunk;
}

void* GAllocator::AllocateSmall(GAllocatorSizeClass& sizeClass) {
    GAllocatorChunk* chunk = sizeClass.allocCursor;
    if (!chunk || chunk->freeCount == 0) {
        chunk = sizeClass.chunks;
        while (chunk && chunk->freeCount == 0)
            chunk = chunk->next;
        if (!chunk) {
            chunk = NewChunk(sizeClass.blockSize);
            chunk->next = sizeClass.chunks;
            sizeClass.chunks = chunk;
        }
        sizeClass.allocCursor = chunk;
    }
    // Blocks given back are served first; fresh ones are carved in ascending address order.
    void* block = chunk->freeList;
    if (block) {
        GUnpoisonMemory(block, sizeClass.blockSize);
        chunk->freeList = NextOf(block);
    } else {
        block = chunk->carveCursor;
        chunk->carveCursor += sizeClass.blockSize;
        GUnpoisonMemory(block, sizeClass.blockSize);
    }
    --chunk->freeCount;
    return block;
}

void* GAllocator::Allocate(uint64_t size) {
    if (size <= kSmallLimit)
        return AllocateSmall(*mSizeClasses[RoundUp(size)]);
    if (size <= kMediumLimit) {
        const uint64_t rounded = RoundUp(size);
        void* block = mMediumFree[rounded];
        if (block) {
            GUnpoisonMemory(block, rounded);
            mMediumFree[rounded] = NextOf(block);
            return block;
        }
        return HeapNew(rounded);
    }
    if (size >= kLargeKeptMinimum) {
        if (void* block = TakeKeptLargeBlock(size))
            return block;
    }
    return HeapNew(size);
}

void GAllocator::FreeSmall(GAllocatorSizeClass& sizeClass, void* block) {
    GAllocatorChunk* chunk = sizeClass.releaseCursor;
    if (!chunk || !chunk->Contains(block)) {
        chunk = sizeClass.chunks;
        while (chunk && !chunk->Contains(block))
            chunk = chunk->next;
        sizeClass.releaseCursor = chunk;
    }
    // A block that no chunk holds, or a wrong size, is a programming error; stopping here beats
    // corrupting another chunk's list.
    if (!chunk)
        std::abort();
    SetNext(block, chunk->freeList);
    GPoisonMemory(block, sizeClass.blockSize);
    chunk->freeList = block;
    ++chunk->freeCount;
}

void GAllocator::Free(void* block, uint64_t size) {
    if (!block)
        return;
    if (size <= kSmallLimit) {
        FreeSmall(*mSizeClasses[RoundUp(size)], block);
    } else if (size <= kMediumLimit) {
        const uint64_t rounded = RoundUp(size);
        SetNext(block, mMediumFree[rounded]);
        // The link stays readable: these blocks are heap blocks, and the leak checker must see
        // that the list still reaches them.
        GPoisonMemory(static_cast<char*>(block) + sizeof(void*), rounded - sizeof(void*));
        mMediumFree[rounded] = block;
    } else if (size >= kLargeKeptMinimum) {
        KeepLargeBlock(block, size);
    } else {
        HeapDelete(block);
    }
    if (++mFreeCounter > kAutoReleaseInterval) {
        mFreeCounter = 0;
        ReleaseFree(-1);
    }
}

uint64_t GAllocator::ReleaseFree(int32_t n) {
    uint64_t total = 0;
    int32_t remaining = n;
    // The kept large blocks first, largest first.
    while (gKeptLargeCount > 0) {
        int32_t largest = 0;
        for (int32_t i = 1; i < gKeptLargeCount; ++i)
            if (gKeptLarge[i].size > gKeptLarge[largest].size)
                largest = i;
        std::swap(gKeptLarge[0], gKeptLarge[largest]);
        total += ReleaseOldestKeptLargeBlock();
        if (n != -1 && --remaining == 0)
            return total;
    }
    for (uint64_t size = kMediumLimit; size > kSmallLimit; size -= 8) {
        while (void* block = mMediumFree[size]) {
            GUnpoisonMemory(block, size);
            mMediumFree[size] = NextOf(block);
            HeapDelete(block);
            total += size;
            if (n != -1 && --remaining == 0)
                return total;
        }
    }
    for (uint64_t size = 8; size <= kSmallLimit; size += 8) {
        GAllocatorSizeClass& sizeClass = *mSizeClasses[size];
        GAllocatorChunk** link = &sizeClass.chunks;
        while (GAllocatorChunk* chunk = *link) {
            if (chunk->freeCount != chunk->blockCount) {
                link = &chunk->next;
                continue;
            }
            *link = chunk->next;
            GUnpoisonMemory(chunk->memory, kChunkBytes);
            HeapDelete(chunk->memory);
            delete chunk;
            total += kChunkBytes;
            sizeClass.allocCursor = nullptr;
            sizeClass.releaseCursor = nullptr;
        }
    }
    return total;
}

void GAllocator::OnOutOfMemory() {
    HandlerDepthGuard depth;
    if (gHandlerDepth < 0)
        throw GMemoryException();

    GAllocator& pool = Get();
    if (gEmergencyReserve) {
        HeapDelete(gEmergencyReserve);
        gEmergencyReserve = nullptr;
    }
    pool.mMemoryReleased = false;
    GSendLowMemoryNotification();
    pool.ReleaseFree(-1);

    bool previousSucceeded = false;
    if (gPreviousNewHandler) {
        try {
            gPreviousNewHandler();
            previousSucceeded = true;
        } catch (const std::bad_alloc&) {
        }
    }
    if (!pool.mMemoryReleased && !previousSucceeded)
        throw GMemoryException();

    gEmergencyReserve = HeapNew(kEmergencyReserveBytes);
}

int32_t GAllocator::ChunkCount(uint64_t size) const {
    int32_t count = 0;
    for (const GAllocatorChunk* c = mSizeClasses[RoundUp(size)]->chunks; c; c = c->next)
        ++count;
    return count;
}

int32_t GAllocator::FreeBlocksInChunks(uint64_t size) const {
    int32_t count = 0;
    for (const GAllocatorChunk* c = mSizeClasses[RoundUp(size)]->chunks; c; c = c->next)
        count += c->freeCount;
    return count;
}

int32_t GAllocator::MediumFreeCount(uint64_t size) const {
    int32_t count = 0;
    for (void* block = mMediumFree[RoundUp(size)]; block; block = NextOf(block))
        ++count;
    return count;
}

int32_t GAllocator::LargeFreeCount() const {
    return gKeptLargeCount;
}

bool GAllocator::HoldsEmergencyReserve() const {
    return gEmergencyReserve != nullptr;
}

void GAllocator::InjectHeapFailures(int32_t n) {
    gInjectedHeapFailures = n;
}

void* GPoolNew(size_t size) {
    return GAllocator::Get().Allocate(size);
}

void GPoolDelete(void* block, size_t size) {
    GAllocator::Get().Free(block, size);
}
