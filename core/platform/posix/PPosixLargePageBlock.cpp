#include "core/platform/GLargePageBlock.h"

#include <atomic>
#include <cstdint>
#include <sys/mman.h>

namespace {

std::atomic<int64_t> gLargePageBlocks{0};
std::atomic<int32_t> gLargePageBlockFailures{0};

bool TakeInjectedFailure() {
    int32_t n = gLargePageBlockFailures.load();
    while (n > 0)
        if (gLargePageBlockFailures.compare_exchange_weak(n, n - 1))
            return true;
    return false;
}

} // namespace

size_t LargePageBlockBytes(size_t bytes) {
    return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

void* AllocateLargePageBlock(size_t bytes) {
    if (bytes < kLargePageBlockMinimumBytes || bytes > SIZE_MAX - 2 * kLargePageBytes)
        return nullptr;
    if (TakeInjectedFailure())
        return nullptr;
    const size_t size = LargePageBlockBytes(bytes);
    // One huge page more than the block, so that an aligned block lies inside; the unaligned
    // head and the tail go back at once.
    const size_t mapped = size + kLargePageBytes;
    void* mapping =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(mapping);
    const uintptr_t aligned = (begin + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    if (aligned > begin)
        munmap(mapping, aligned - begin);
    const uintptr_t end = begin + mapped;
    if (end > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Refused where transparent huge pages are off or not built in: ordinary pages then.
    madvise(block, size, MADV_HUGEPAGE);
#endif
    ++gLargePageBlocks;
    return block;
}

void FreeLargePageBlock(void* block, size_t bytes) {
    if (!block)
        return;
    munmap(block, LargePageBlockBytes(bytes));
    --gLargePageBlocks;
}

int64_t GetLargePageBlockCount() {
    return gLargePageBlocks.load();
}

void SetLargePageBlockFailures(int32_t n) {
    gLargePageBlockFailures.store(n);
}
