#include "graphics/planarmap/GMRecordPool.h"

#include "graphics/geometry/ADTBlockMemory.h"

namespace GeoMapper {

TRecordPool::TRecordPool(uint64_t recordSize, uint64_t itemsPerBlock)
    : ItemsPerBlock_(itemsPerBlock == 0 ? 1 : itemsPerBlock),
      // A free record holds the link to the next, so it is at least one word.
      ItemWords_(recordSize == 0 ? 1 : (recordSize + 7) / 8), ItemBytes_(ItemWords_ * 8) {
    BlockBytes_ = ItemsPerBlock_ * ItemBytes_ + 8;
}

TRecordPool::~TRecordPool() {
    ReleaseAll();
}

void* TRecordPool::NewFromBlock() {
    void* block = ADT::AllocateBlock(BlockBytes_);
    if (!block)
        return nullptr;
    try {
        Blocks_.push_back(block);
    } catch (...) {
        ADT::FreeBlock(block, BlockBytes_);
        throw;
    }
    Capacity_ += ItemsPerBlock_;
    // A fresh block is handed out in address order as it is needed: threading it into the free
    // list first would write to every record (and fault in every page) twice.
    Fresh_ = static_cast<char*>(block);
    FreshEnd_ = Fresh_ + ItemsPerBlock_ * ItemBytes_;
    // Counted only once a record is handed out: a refused block leaves the figure as it was.
    BytesInUse_ += static_cast<int64_t>(ItemBytes_);
    void* record = Fresh_;
    Fresh_ += ItemBytes_;
    return record;
}

void TRecordPool::ReleaseAll() {
    for (void* block : Blocks_)
        ADT::FreeBlock(block, BlockBytes_);
    Blocks_.clear();
    FreeHead_ = nullptr;
    Fresh_ = FreshEnd_ = nullptr;
    Capacity_ = 0;
    BytesInUse_ = 0;
}

} // namespace GeoMapper
