#include "graphics/geometry/ADTBlockMemory.h"

#include <cstdlib>

namespace ADT {

namespace {
void* HeapBlock(std::size_t bytes) {
    return std::malloc(bytes);
}
TBlockSource gSource = &HeapBlock;
} // namespace

void* AllocateBlock(std::size_t bytes) {
    return gSource(bytes);
}

void FreeBlock(void* block) {
    std::free(block);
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
    for (std::size_t k = 0; k + 1 < count; ++k)
        SetNextFree(base + k * itemBytes, base + (k + 1) * itemBytes);
    SetNextFree(base + (count - 1) * itemBytes, nullptr);
    return block;
}

} // namespace ADT
