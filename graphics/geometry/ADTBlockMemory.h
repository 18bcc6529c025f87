#pragma once

#include <cstddef>

namespace ADT {

// Every block the pools obtain goes through these two functions. Under Linux overcommit the C
// heap hardly ever refuses a block, so the source can be replaced (tests make it refuse) to
// exercise the null results that callers must handle.
using TBlockSource = void* (*)(std::size_t bytes);

void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block);
// The same for a block of a known size, which this thread may keep (a few megabytes at most) for
// its next request of that size while blocks come from the C heap: pools are built and dropped
// per operation, and a heap that hands their memory back to the system makes the next pool
// fault in every page again.
void FreeBlock(void* block, std::size_t bytes);

// Installs a new source (null restores the C heap) and returns the previous one.
TBlockSource SetBlockSource(TBlockSource source);

} // namespace ADT

namespace ADT {

// Cuts a fresh block into `count` items of `itemBytes` each, every item holding the address of
// the next in its first word (the last holds null), so items come out in ascending order.
// Returns the first item.
void* ThreadBlock(void* block, std::size_t itemBytes, std::size_t count);

// The next free item stored in a free item's first word.
inline void* NextFree(void* item) {
    return *static_cast<void**>(item);
}
inline void SetNextFree(void* item, void* next) {
    *static_cast<void**>(item) = next;
}

} // namespace ADT
