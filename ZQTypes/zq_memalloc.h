#pragma once

// The foundation's memory functions: allocators that raise ZQ_EOutOfMemory instead of answering
// none, and the ring of temporaries that callers never free.

#include "ZQTypes/zq_types.h"

// Size 0 gives none; otherwise a new block, or ZQ_EOutOfMemory.
void* ZQ_Malloc(ZQ_TUInt64 size);
// A zero-filled block of count elements; none when either is 0. A product that does not fit the
// address space is out of memory too.
void* ZQ_Calloc(ZQ_TUInt64 count, ZQ_TUInt64 size);
// Size 0 frees the block and gives none; no block allocates. On failure the old block stays the
// caller's and ZQ_EOutOfMemory is raised.
void* ZQ_Realloc(void* block, ZQ_TUInt64 size);
void ZQ_Free(void* block);

// The ring of temporaries: a block handed out here stays valid until this many further
// temporaries have been handed out.
constexpr ZQ_TUInt32 kZQ_TempRingSize = 2048;
void* ZQ_TempAlloc(ZQ_TUInt64 size);
// Hands an object (deleted through its virtual destructor) or a plain block (freed) to the ring,
// which releases it kZQ_TempRingSize temporaries later. Answers what it was given.
void* ZQ_TempObject(void* item, bool isObject);
ZQ_IInterface* ZQ_TempObject(ZQ_IInterface* object);
