#pragma once

#include "graphics/geometry/ADTAllocator.h"

#include <vector>

namespace ADT {

// One item size, one free list threaded through the free items themselves. Blocks come back to
// the system only all at once.
class TFixedSizeAllocator : public TAllocator {
public:
    TFixedSizeAllocator(uint64_t itemSize, uint64_t itemsPerBlock);
    ~TFixedSizeAllocator() override;
    TFixedSizeAllocator(const TFixedSizeAllocator&) = delete;
    TFixedSizeAllocator& operator=(const TFixedSizeAllocator&) = delete;

    void* Allocate(uint64_t size) override;
    void Free(void* item, uint64_t size) override;
    void ReleaseFreeBlocks() override;
    void PrintStatistics() override;
    void ReleaseAll() override;

    uint64_t ItemBytes() const { return ItemBytes_; }
    uint64_t ItemsPerBlock() const { return ItemsPerBlock_; }
    uint64_t BlockBytes() const { return BlockBytes_; }
    uint64_t InUseBytes() const { return InUseBytes_; }
    uint64_t TotalItems() const { return TotalItems_; }
    uint64_t BlockCount() const { return Blocks_.size(); }
    uint64_t FreeItems() const;

private:
    bool Refill();

    uint64_t InUseBytes_ = 0;
    uint64_t BlockBytes_;
    void* FreeHead_ = nullptr;
    uint64_t TotalItems_ = 0;
    std::vector<void*> Blocks_;
    uint64_t ItemsPerBlock_;
    uint64_t ItemWords_;
    uint64_t ItemBytes_;
};

} // namespace ADT
