#include "graphics/geometry/ADTFixedSizeAllocator.h"

#include "graphics/geometry/ADTBlockMemory.h"

#include <iostream>
#include <locale>
#include <sstream>

namespace ADT {

TFixedSizeAllocator::TFixedSizeAllocator(uint64_t itemSize, uint64_t itemsPerBlock)
    : ItemsPerBlock_(itemsPerBlock == 0 ? 1 : itemsPerBlock), ItemWords_((itemSize + 7) / 8),
      ItemBytes_((itemSize + 7) / 8 * 8) {
    // A free item holds the next one's address, so it needs one word even for a 0-byte size.
    if (ItemBytes_ == 0) {
        ItemWords_ = 1;
        ItemBytes_ = 8;
    }
    BlockBytes_ = ItemBytes_ * ItemsPerBlock_ + 8;
}

TFixedSizeAllocator::~TFixedSizeAllocator() {
    ReleaseAll();
}

bool TFixedSizeAllocator::Refill() {
    void* block = AllocateBlock(BlockBytes_);
    if (!block)
        return false;
    TotalItems_ += ItemsPerBlock_;
    Blocks_.push_back(block);
    FreeHead_ = ThreadBlock(block, ItemBytes_, ItemsPerBlock_);
    return true;
}

void* TFixedSizeAllocator::Allocate(uint64_t size) {
    InUseBytes_ += size;
    if (!FreeHead_ && !Refill())
        return nullptr;
    void* item = FreeHead_;
    FreeHead_ = NextFree(item);
    return item;
}

void TFixedSizeAllocator::Free(void* item, uint64_t size) {
    InUseBytes_ -= size;
    SetNextFree(item, FreeHead_);
    FreeHead_ = item;
}

uint64_t TFixedSizeAllocator::FreeItems() const {
    uint64_t count = 0;
    for (void* item = FreeHead_; item; item = NextFree(item))
        ++count;
    return count;
}

void TFixedSizeAllocator::ReleaseFreeBlocks() {
    if (FreeItems() == TotalItems_)
        ReleaseAll();
}

void TFixedSizeAllocator::ReleaseAll() {
    for (void* block : Blocks_)
        FreeBlock(block, BlockBytes_);
    Blocks_.clear();
    FreeHead_ = nullptr;
    TotalItems_ = 0;
    InUseBytes_ = 0;
}

void TFixedSizeAllocator::PrintStatistics() {
    const uint64_t freeItems = FreeItems();
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "Fixed Size Allocator Statistics:\n"
        << "item size: " << ItemBytes_ << ", used: " << (TotalItems_ - freeItems)
        << ", free: " << freeItems << ", total bytes: " << (Blocks_.size() * BlockBytes_) << '\n';
    std::cout << out.str() << std::flush;
}

} // namespace ADT
