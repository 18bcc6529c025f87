#pragma once

// The allocation counters the model benchmarks share. The program's global operator new is
// replaced once, in ModelBenchAllocations.cpp, and counts every heap request; the pool's counts
// come from its own diagnostics.

#include <cstdint>

namespace modelbenchallocations {

// Heap requests made since the program started, and their bytes. The pool's 1 MiB chunks come
// from the heap too: they count as requests, but not as bytes (the pool's own count has them).
int64_t HeapAllocations();
int64_t HeapBytes();

// Blocks of the small-block pool handed out and not given back, over every size class, and
// their bytes.
int64_t PoolBlocksInUse();
int64_t PoolBytesInUse();

} // namespace modelbenchallocations
