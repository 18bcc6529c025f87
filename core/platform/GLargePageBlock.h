#pragma once

#include <cstddef>
#include <cstdint>

// Blocks of storage large enough that the system may back them with huge pages: a block is
// mapped on its own, aligned to a huge page and advised to be backed by them, so that writing
// and reading it cold costs a fault and a translation per 2 MiB instead of per 4 KiB. Where the
// system refuses the mapping there is no block (the caller takes its usual heap); where it
// refuses the advice the block keeps ordinary pages.

constexpr size_t kLargePageBytes = size_t(2) << 20;
// Below this a block would waste too much of its last huge page.
constexpr size_t kLargePageBlockMinimumBytes = size_t(4) << 20;

// The bytes a block asked for `bytes` holds: rounded up to whole huge pages.
size_t LargePageBlockBytes(size_t bytes);
// A block of LargePageBlockBytes(bytes), aligned to kLargePageBytes; nullptr for fewer than
// kLargePageBlockMinimumBytes or when the system gives no mapping.
void* AllocateLargePageBlock(size_t bytes);
// Gives back a block of AllocateLargePageBlock, asked for with the same bytes.
void FreeLargePageBlock(void* block, size_t bytes);
// The blocks mapped and not yet given back.
int64_t GetLargePageBlockCount();
// For tests: the next n mappings fail as a system out of address space would.
void SetLargePageBlockFailures(int32_t n);
