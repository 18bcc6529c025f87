/*
 * Hands out raw memory blocks and keeps those freed with their size in a per-thread list, to serve
 * later requests of exactly that size without the heap. The source of new blocks is shared by all
 * threads and replaceable, but every block ends in std::free, so a source must return memory that
 * std::free accepts.
 */
#include "graphics/geometry/ADTBlockMemory.h"

#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace ADT {

namespace {
void* HeapBlock(std::size_t bytes) {
    return std::malloc(bytes);
}
TBlockSource gSource = &HeapBlock;

constexpr std::size_t kMaxKeptBytes = std::size_t(8) << 20;

// Pools that outlive the thread's kept blocks (statics destroyed after them) free directly.
thread_local bool tKeptGone = false;

// Blocks of this thread waiting for a request of their size, newest last.
struct KeptBlocks {
    std::vector<std::pair<std::size_t, void*>> blocks;
    std::size_t bytes = 0;

    KeptBlocks() = default;
    KeptBlocks(const KeptBlocks&) = delete;
    KeptBlocks& operator=(const KeptBlocks&) = delete;
    ~KeptBlocks() {
        for (const auto& block : blocks)
            std::free(block.second);
        tKeptGone = true;
    }
};
thread_local KeptBlocks tKept;
} // namespace

void* AllocateBlock(std::size_t bytes) {
    // A replaced source sees every request.
    if (gSource == &HeapBlock && !tKeptGone) {
        std::vector<std::pair<std::size_t, void*>>& kept = tKept.blocks;
        for (std::size_t i = kept.size(); i-- > 0;) {
            if (kept[i].first != bytes)
                continue;
            void* block = kept[i].second;
            // The last entry fills the gap, which avoids shifting the rest but disturbs their
            // order.
            kept[i] = kept.back();
            kept.pop_back();
            tKept.bytes -= bytes;
            return block;
        }
    }
    return gSource(bytes);
}

void FreeBlock(void* block) {
    std::free(block);
}

void FreeBlock(void* block, std::size_t bytes) {
    if (!block)
        return;
    // tKeptGone is tested first because tKept must not be touched once destroyed. With 7 MiB kept,
    // a 2 MiB block exceeds the 8 MiB limit and is freed.
    if (tKeptGone || tKept.bytes + bytes > kMaxKeptBytes) {
        std::free(block);
        return;
    }
    try {
        tKept.blocks.emplace_back(bytes, block);
    } catch (const std::bad_alloc&) {
        std::free(block);
        return;
    }
    // Counted only after the entry is stored, so a failed insertion leaves the total right.
    tKept.bytes += bytes;
}

TBlockSource SetBlockSource(TBlockSource source) {
    TBlockSource previous = gSource;
    gSource = source ? source : &HeapBlock;
    return previous;
}

} // namespace ADT

namespace ADT {

void* ThreadBlock(void* block, std::size_t itemBytes, std::size_t count) {
    char* base = static_cast<char*>(block);
    // Links the items in address order; count must be at least 1. Three items of 16 bytes link
    // offset 0 to 16, 16 to 32, and 32 to null.
    for (std::size_t k = 0; k + 1 < count; ++k)
        SetNextFree(base + k * itemBytes, base + (k + 1) * itemBytes);
    SetNextFree(base + (count - 1) * itemBytes, nullptr);
    return block;
}

} // namespace ADT
