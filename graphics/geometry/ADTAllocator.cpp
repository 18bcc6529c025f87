/*
 * Gives the allocator's optional hooks empty defaults; derived pools must supply Allocate and
 * Free.
 */
#include "graphics/geometry/ADTAllocator.h"

namespace ADT {

TAllocator::~TAllocator() = default;
void TAllocator::ReleaseFreeBlocks() {}
void TAllocator::DisableFree() {}
void TAllocator::PrintStatistics() {}
void TAllocator::ReleaseAll() {}

} // namespace ADT
