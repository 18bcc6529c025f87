#pragma once

#include <cstddef>
#include <cstdint>

struct GAllocatorChunk;
struct GAllocatorSizeClass;

// The process-wide small-block pool. Blocks carry no header: the caller gives the size back on
// Free. Up to 128 bytes come from 1 MiB chunks in 16 size classes; 129 to 2048 bytes come from
// the heap but wait in a free list per size once freed; larger blocks go straight to the heap,
// except that the last few freed blocks of 1 MiB and more (up to 256 MiB in all) wait for a
// request of exactly their size: rasters made again and again at one size (a band, an image at
// one scale) then reuse pages already mapped instead of faulting in fresh zeroed pages.
// Single-threaded by design, like everything built on it.
class GAllocator {
public:
    static constexpr uint64_t kSmallLimit = 128;
    static constexpr uint64_t kMediumLimit = 2048;
    static constexpr uint64_t kChunkBytes = 1048576;
    static constexpr uint64_t kEmergencyReserveBytes = 10485760;
    static constexpr int32_t kAutoReleaseInterval = 10000000;
    static constexpr int32_t kLowMemoryMessageId = 102;
    static constexpr uint64_t kLargeKeptMinimum = 1048576;
    static constexpr int32_t kLargeKeptBlocks = 8;
    static constexpr uint64_t kLargeKeptBytes = 268435456;

    static GAllocator& Get() {
        if (!sInstance)
            CreateInstance();
        return *sInstance;
    }

    void* Allocate(uint64_t size);
    void Free(void* block, uint64_t size);

    // Hands free memory back to the heap: up to n kept large or medium blocks (largest first),
    // or with n == -1 every kept block and then every chunk without a block in use.
    uint64_t ReleaseFree(int32_t n);
    uint64_t TrimIdle() { return ReleaseFree(1000); }

    void SetMemoryReleased(bool released) { mMemoryReleased = released; }
    bool IsMemoryReleased() const { return mMemoryReleased; }

    // Installed as the runtime's new handler; the runtime retries the failed request when it
    // returns.
    static void OnOutOfMemory();

    static constexpr uint64_t RoundUp(uint64_t size) { return (size + 7) & ~uint64_t(7); }

    // Diagnostics, used by tests and the memory statistics.
    int32_t ChunkCount(uint64_t size) const;
    int32_t FreeBlocksInChunks(uint64_t size) const;
    int32_t MediumFreeCount(uint64_t size) const;
    int32_t LargeFreeCount() const;
    int32_t FreeCounter() const { return mFreeCounter; }
    bool HoldsEmergencyReserve() const;

    // Makes the next n heap requests of the pool fail as if the heap were exhausted, each going
    // through the installed new handler like a real failure. For tests of the low-memory path.
    static void InjectHeapFailures(int32_t n);

private:
    GAllocator();
    GAllocator(const GAllocator&) = delete;
    GAllocator& operator=(const GAllocator&) = delete;

    static void CreateInstance();
    void* AllocateSmall(GAllocatorSizeClass& sizeClass);
    void FreeSmall(GAllocatorSizeClass& sizeClass, void* block);
    static GAllocatorChunk* NewChunk(uint64_t blockSize);

    static GAllocator* sInstance;

    GAllocatorSizeClass* mSizeClasses[kSmallLimit + 1];
    void* mMediumFree[kMediumLimit + 1];
    bool mMemoryReleased;
    int32_t mFreeCounter;
};

void* GPoolNew(size_t size);
void GPoolDelete(void* block, size_t size);

// Base for classes whose instances live in the pool; deletion must go through the class that
// was allocated, so that the size the compiler passes back is the allocation size.
class GFastAllocatable {
public:
    static void* operator new(size_t size) { return GPoolNew(size); }
    static void operator delete(void* block, size_t size) { GPoolDelete(block, size); }
};

// Sends the low-memory notification to the rest of the program (receivers drop caches and call
// SetMemoryReleased). Lives with the signals.
void GSendLowMemoryNotification();
