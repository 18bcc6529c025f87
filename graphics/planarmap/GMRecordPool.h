#pragma once

#include <cstdint>
#include <vector>

namespace GeoMapper {

// Equal-sized records for the map computation, held by value inside their owner: the block
// arithmetic of the fixed-size allocator without its virtual operations.
class TRecordPool {
public:
    TRecordPool(uint64_t recordSize, uint64_t itemsPerBlock);
    ~TRecordPool();
    TRecordPool(const TRecordPool&) = delete;
    TRecordPool& operator=(const TRecordPool&) = delete;

    // A record, or null when the system refuses a block.
    void* New();
    // Gives a record back; it is the next one New hands out.
    void Delete(void* record);
    // Every block goes back; records still in use become invalid.
    void ReleaseAll();

    uint64_t BlockBytes() const { return BlockBytes_; }
    uint64_t Capacity() const { return Capacity_; }
    uint64_t BlockCount() const { return Blocks_.size(); }
    uint64_t ItemBytes() const { return ItemBytes_; }
    int64_t BytesInUse() const { return BytesInUse_; }

private:
    uint64_t BlockBytes_;
    void* FreeHead_ = nullptr;
    // The part of the newest block not yet handed out.
    char* Fresh_ = nullptr;
    char* FreshEnd_ = nullptr;
    uint64_t Capacity_ = 0;
    std::vector<void*> Blocks_;
    uint64_t ItemsPerBlock_;
    uint64_t ItemWords_;
    uint64_t ItemBytes_;
    int64_t BytesInUse_ = 0;
};

} // namespace GeoMapper
