/*
 * Serves requests below 256 bytes from free lists, one per exact size, and hands larger ones to
 * the global operator new and delete. A request that finds its list empty or absent goes through
 * Refill, which threads a whole block into items; Free pushes an item back on the list of the size
 * it is given. The Pooled_ bits say which entries of the per-size tables hold values, so they are
 * tested before a table is read. Blocks go back a whole pool at a time.
 */
#include "graphics/geometry/ADTSmallAllocator.h"

#include "graphics/geometry/ADTBlockMemory.h"

#include <cassert>
#include <iostream>
#include <locale>
#include <new>
#include <sstream>
#include <stdexcept>

namespace ADT {

TSmallAllocator::TSmallAllocator(uint64_t blockSize) {
    // Rounded up to whole words, so 1025 becomes 1032; with the floor of 1024 even the largest
    // pooled item, 256 bytes once rounded, fits four times in a block.
    uint64_t usable = (blockSize + 7) / 8 * 8;
    if (usable < 1024)
        usable = 1024;
    UsableBytes_ = usable;
    BlockBytes_ = usable + 8;
}

uint64_t TSmallAllocator::Checked(uint64_t size) {
    if (size >= kLargeRequest)
        throw std::out_of_range("small allocator size");
    return size;
}

uint64_t TSmallAllocator::ItemsPerBlock(uint64_t size) const {
    return Checked(size) == 0 ? 0 : UsableBytes_ / (8 * ItemWords(size));
}

TSmallAllocator::~TSmallAllocator() {
    ReleaseAll();
}

bool TSmallAllocator::Refill(uint64_t size) {
    void* block = AllocateBlock(BlockBytes_);
    if (!block)
        return false;
    // The size's table entries are uninitialized until now; the null block head ends the chain
    // that ReleasePool walks.
    if (!IsPooled(size)) {
        PooledSizes_[PooledCount_++] = uint8_t(size);
        Pooled_[size / 64] |= uint64_t(1) << (size % 64);
        BlockHeads_[size] = nullptr;
        TotalItems_[size] = 0;
    }
    const uint64_t items = ItemsPerBlock(size);
    TotalItems_[size] += items;
    // The word past the usable bytes links the size's blocks.
    SetNextFree(static_cast<char*>(block) + UsableBytes_, BlockHeads_[size]);
    BlockHeads_[size] = block;
    // Overwriting the head loses nothing, as Allocate refills a size just when it has no free
    // item.
    FreeHeads_[size] = ThreadBlock(block, 8 * ItemWords(size), items);
    return true;
}

uint64_t TSmallAllocator::BlockCount(uint64_t size) const {
    // Totals grow by whole blocks, so the division is exact; the zero test also keeps size 0 from
    // dividing by zero.
    const uint64_t total = TotalItems(size);
    return total == 0 ? 0 : total / ItemsPerBlock(size);
}

void* TSmallAllocator::Allocate(uint64_t size) {
    // No user asks for nothing; pool 0 does not exist.
    assert(size > 0);
    if (size == 0)
        return nullptr;
    InUseBytes_ += size;
    if (size >= kLargeRequest)
        return ::operator new(size);
    if ((!IsPooled(size) || !FreeHeads_[size]) && !Refill(size))
        return nullptr;
    void* item = FreeHeads_[size];
    FreeHeads_[size] = NextFree(item);
    return item;
}

void TSmallAllocator::Free(void* item, uint64_t size) {
    if (FreeDisabled_)
        return;
    InUseBytes_ -= size;
    if (size >= kLargeRequest) {
        ::operator delete(item);
        return;
    }
    // Only items this allocator handed out come back, and their size holds blocks.
    assert(IsPooled(size));
    if (!IsPooled(size))
        return;
    SetNextFree(item, FreeHeads_[size]);
    FreeHeads_[size] = item;
}

uint64_t TSmallAllocator::FreeItems(uint64_t size) const {
    uint64_t count = 0;
    if (!IsPooled(Checked(size)))
        return 0;
    for (void* item = FreeHeads_[size]; item; item = NextFree(item))
        ++count;
    return count;
}

void TSmallAllocator::ReleasePool(uint64_t size) {
    for (void* block = BlockHeads_[size]; block;) {
        // The link lies inside the block, so it is read before the block is freed.
        void* next = NextFree(static_cast<char*>(block) + UsableBytes_);
        FreeBlock(block, BlockBytes_);
        block = next;
    }
    Pooled_[size / 64] &= ~(uint64_t(1) << (size % 64));
}

// A size gives up its blocks together, and only when none of its items is in use: one live item
// keeps them all. The sizes that stay move down in place, which works because kept never passes i.
void TSmallAllocator::ReleaseFreeBlocks() {
    uint32_t kept = 0;
    for (uint32_t i = 0; i < PooledCount_; ++i) {
        const uint8_t n = PooledSizes_[i];
        if (FreeItems(n) == TotalItems_[n])
            ReleasePool(n);
        else
            PooledSizes_[kept++] = n;
    }
    PooledCount_ = kept;
}

void TSmallAllocator::DisableFree() {
    FreeDisabled_ = true;
}

void TSmallAllocator::ReleaseAll() {
    for (uint32_t i = 0; i < PooledCount_; ++i)
        ReleasePool(PooledSizes_[i]);
    PooledCount_ = 0;
    InUseBytes_ = 0;
}

void TSmallAllocator::PrintStatistics() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "Small Size Allocator Statistics:\n";
    uint64_t systemBytes = 0;
    for (uint64_t n = 1; n < kLargeRequest; ++n) {
        if (!IsPooled(n))
            continue;
        const uint64_t freeItems = FreeItems(n);
        const uint64_t totalBytes = BlockCount(n) * BlockBytes_;
        systemBytes += totalBytes;
        out << "item size: " << n << ", used: " << (TotalItems_[n] - freeItems)
            << ", free: " << freeItems << ", total bytes: " << totalBytes << '\n';
    }
    out << "bytes in use: " << InUseBytes_ << '\n';
    out << "system bytes allocated: " << systemBytes << '\n';
    std::cout << out.str() << std::flush;
}

} // namespace ADT
