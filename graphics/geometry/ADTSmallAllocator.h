#pragma once

#include "graphics/geometry/ADTAllocator.h"

#include <array>

namespace ADT {

// One pool per request size from 1 to 255 bytes (sizes never share items, even where they round
// to the same item size); 256 bytes and more come from the general heap.
class TSmallAllocator : public TAllocator {
public:
    static constexpr uint64_t kLargeRequest = 256;

    explicit TSmallAllocator(uint64_t blockSize);
    ~TSmallAllocator() override;
    TSmallAllocator(const TSmallAllocator&) = delete;
    TSmallAllocator& operator=(const TSmallAllocator&) = delete;

    void* Allocate(uint64_t size) override;
    void Free(void* item, uint64_t size) override;
    void ReleaseFreeBlocks() override;
    void DisableFree() override;
    void PrintStatistics() override;
    void ReleaseAll() override;

    uint64_t BlockBytes() const { return BlockBytes_; }
    uint64_t InUseBytes() const { return InUseBytes_; }
    bool FreeDisabled() const { return FreeDisabled_; }
    // Throws std::out_of_range for a size the pools do not serve.
    uint64_t ItemsPerBlock(uint64_t size) const;
    uint64_t TotalItems(uint64_t size) const {
        return IsPooled(Checked(size)) ? TotalItems_[size] : 0;
    }
    uint64_t BlockCount(uint64_t size) const;
    uint64_t FreeItems(uint64_t size) const;

private:
    // Words per item: computed where needed, so that making an allocator (one per map input and
    // fill pool) costs no table of every size.
    static uint64_t ItemWords(uint64_t size) { return (size + 7) / 8; }
    // Throws std::out_of_range for a size beyond the pools' tables.
    static uint64_t Checked(uint64_t size);
    bool IsPooled(uint64_t size) const { return (Pooled_[size / 64] >> (size % 64)) & 1; }
    bool Refill(uint64_t size);
    void ReleasePool(uint64_t size);

    uint64_t InUseBytes_ = 0;
    bool FreeDisabled_ = false;
    uint64_t UsableBytes_;
    uint64_t BlockBytes_;
    // The sizes whose pools hold blocks, a bit each. The three tables below hold values only for
    // those sizes: a size takes its entries when its first block comes, so that making an
    // allocator (three per map) clears 32 bytes instead of three tables of every size.
    std::array<uint64_t, kLargeRequest / 64> Pooled_{};
    std::array<void*, kLargeRequest> FreeHeads_;
    std::array<uint64_t, kLargeRequest> TotalItems_;
    // Each size's blocks, linked through the word past a block's usable bytes.
    std::array<void*, kLargeRequest> BlockHeads_;
    // The sizes whose pools hold blocks: releasing walks those, not every size (an allocator
    // lives for one map input or fill pool, which use a handful of sizes). Each size is listed
    // once, so the table holds them all without growing; only the first PooledCount_ are set.
    std::array<uint8_t, kLargeRequest> PooledSizes_;
    uint32_t PooledCount_ = 0;
};

} // namespace ADT
