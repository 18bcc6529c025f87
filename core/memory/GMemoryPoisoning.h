#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QZV_MEMORY_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZV_MEMORY_POISONING 1
#endif
#endif

#ifdef QZV_MEMORY_POISONING
#include <sanitizer/asan_interface.h>
#endif

// Under AddressSanitizer, marks size bytes from at, memory the program holds, as unaddressable:
// a read or write there stops the program until GUnpoisonMemory gives it back. Memory may be
// freed poisoned. The sanitizer keeps marks per 8 bytes, so a piece given back may give back the
// rest of its 8 bytes with it. Without the sanitizer, nothing.
inline void GPoisonMemory(const volatile void* at, size_t size) {
#ifdef QZV_MEMORY_POISONING
    ASAN_POISON_MEMORY_REGION(at, size);
#else
    (void)at;
    (void)size;
#endif
}

inline void GUnpoisonMemory(const volatile void* at, size_t size) {
#ifdef QZV_MEMORY_POISONING
    ASAN_UNPOISON_MEMORY_REGION(at, size);
#else
    (void)at;
    (void)size;
#endif
}
