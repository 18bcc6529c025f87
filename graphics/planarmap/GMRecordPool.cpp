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

void* TRecordPool::LinkOf(void* block) const {
    return static_cast<char*>(block) + ItemsPerBlock_ * ItemBytes_;
}

void* TRecordPool::NewFromBlock() {
    void* block = ADT::AllocateBlock(BlockBytes_);
    if (!block)
        return nullptr;
    ADT::SetNextFree(LinkOf(block), nullptr);
    if (LastBlock_)
        ADT::SetNextFree(LinkOf(LastBlock_), block);
    else
        FirstBlock_ = block;
    LastBlock_ = block;
    ++BlockCount_;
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
    for (void* block = FirstBlock_; block;) {
        void* next = ADT::NextFree(LinkOf(block));
        ADT::FreeBlock(block, BlockBytes_);
        block = next;
    }
    FirstBlock_ = LastBlock_ = nullptr;
    BlockCount_ = 0;
    FreeHead_ = nullptr;
    Fresh_ = FreshEnd_ = nullptr;
    Capacity_ = 0;
    BytesInUse_ = 0;
}

} // namespace GeoMapper
