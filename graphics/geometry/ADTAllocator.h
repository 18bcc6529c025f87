#pragma once

#include <cstdint>

namespace ADT {

// The pools the geometry engines and the planar map take their records from. Items are raw
// storage; the allocators construct nothing. No locks: one owner, one thread.
class TAllocator {
public:
    virtual ~TAllocator();
    // Storage for one item of `size` bytes, or null when the system refuses a block.
    virtual void* Allocate(uint64_t size) = 0;
    // `size` must be the one given to Allocate.
    virtual void Free(void* item, uint64_t size) = 0;
    virtual void ReleaseFreeBlocks();
    // Fast teardown: later Free calls do nothing.
    virtual void DisableFree();
    virtual void PrintStatistics();
    // Every block goes back, whatever is still in use.
    virtual void ReleaseAll();
};

} // namespace ADT
