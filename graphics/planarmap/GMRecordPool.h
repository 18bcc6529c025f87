#pragma once

#include "graphics/geometry/ADTBlockMemory.h"

#include <cstdint>

namespace GeoMapper {

// Equal-sized records for the map computation, held by value inside their owner: the block
// arithmetic of the fixed-size allocator without its virtual operations.
class TRecordPool {
public:
    TRecordPool(uint64_t recordSize, uint64_t itemsPerBlock);
    ~TRecordPool();
    TRecordPool(const TRecordPool&) = delete;
    TRecordPool& operator=(const TRecordPool&) = delete;

    // A record, or null when the system refuses a block. Inline: the sweeps take one for nearly
    // every point and event.
    void* New() {
        if (FreeHead_) {
            BytesInUse_ += static_cast<int64_t>(ItemBytes_);
            void* record = FreeHead_;
            FreeHead_ = ADT::NextFree(record);
            return record;
        }
        if (Fresh_ == FreshEnd_)
            return NewFromBlock();
        BytesInUse_ += static_cast<int64_t>(ItemBytes_);
        void* record = Fresh_;
        Fresh_ += ItemBytes_;
        return record;
    }
    // New's record where the pool has one without a new block, else null; never allocates. New
    // keeps its own copy of these steps: written through this, its inline callers in the sweeps
    // grew (+0.12 % instructions in a union).
    void* NewAtHand() {
        if (FreeHead_) {
            BytesInUse_ += static_cast<int64_t>(ItemBytes_);
            void* record = FreeHead_;
            FreeHead_ = ADT::NextFree(record);
            return record;
        }
        if (Fresh_ == FreshEnd_)
            return nullptr;
        BytesInUse_ += static_cast<int64_t>(ItemBytes_);
        void* record = Fresh_;
        Fresh_ += ItemBytes_;
        return record;
    }
    // Gives a record back; it is the next one New hands out.
    void Delete(void* record) {
        BytesInUse_ -= static_cast<int64_t>(ItemBytes_);
        ADT::SetNextFree(record, FreeHead_);
        FreeHead_ = record;
    }
    // Every block goes back; records still in use become invalid.
    void ReleaseAll();

    uint64_t BlockBytes() const { return BlockBytes_; }
    uint64_t Capacity() const { return Capacity_; }
    uint64_t BlockCount() const { return BlockCount_; }
    uint64_t ItemBytes() const { return ItemBytes_; }
    int64_t BytesInUse() const { return BytesInUse_; }

private:
    // New once the newest block is used up: a fresh block, its first record handed out. Kept out
    // of line, so that the sweeps' inline New stays the short path it is.
    [[gnu::noinline]] void* NewFromBlock();
    // The word past a block's records that links it to the next block.
    void* LinkOf(void* block) const;

    uint64_t BlockBytes_;
    void* FreeHead_ = nullptr;
    // The part of the newest block not yet handed out.
    char* Fresh_ = nullptr;
    char* FreshEnd_ = nullptr;
    uint64_t Capacity_ = 0;
    // The blocks in the order they came, each linked to the next through its last word (past its
    // records), so a pool that needs one block or a few allocates nothing besides them.
    void* FirstBlock_ = nullptr;
    void* LastBlock_ = nullptr;
    uint64_t BlockCount_ = 0;
    uint64_t ItemsPerBlock_;
    uint64_t ItemWords_;
    uint64_t ItemBytes_;
    int64_t BytesInUse_ = 0;
};

} // namespace GeoMapper
