/*
 * Wraps the C heap so that a failed request raises ZQ_EOutOfMemory instead of returning null, and
 * a zero size gives null without an error. On top of it sits a ring of temporary blocks and
 * objects shared by the whole process. Each ring call takes the next slot and releases what that
 * slot held, so a temporary result lives until the ring has come round again.
 */
#include "ZQTypes/zq_memalloc.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"

#include <cstdlib>
#include <mutex>

namespace {

// No heap can hand out more than this; larger requests fail at once instead of reaching the
// runtime's allocator.
constexpr ZQ_TUInt64 kZQMemAllocLargest = ZQ_TUInt64(1) << 46;

[[noreturn]] void ZQMemAllocOutOfMemory() {
    ZQ_Raise<ZQ_EOutOfMemory>(kZQ_SourceMemAlloc, 0);
}

struct ZQMemAllocRing {
    void* slots[kZQ_TempRingSize];
    bool isObject[kZQ_TempRingSize];
    ZQ_TUInt32 next;
};

ZQMemAllocRing zqMemAllocRing;

std::mutex& ZQMemAllocLock() {
    static std::mutex lock;
    return lock;
}

// Holds the ring's lock once the classes have been initialised (other threads may exist then).
class ZQMemAllocGuard {
public:
    // The choice is stored because HasInitialized may change while the guard lives; the destructor
    // must unlock exactly when the constructor locked.
    ZQMemAllocGuard() : m_locked(ZQ_ClassRegistry::HasInitialized()) {
        if (m_locked) {
            ZQMemAllocLock().lock();
        }
    }
    ~ZQMemAllocGuard() {
        if (m_locked) {
            ZQMemAllocLock().unlock();
        }
    }
    ZQMemAllocGuard(const ZQMemAllocGuard&) = delete;
    ZQMemAllocGuard& operator=(const ZQMemAllocGuard&) = delete;

private:
    bool m_locked;
};

void ZQMemAllocEmpty(ZQ_TUInt32 slot) {
    void* item = zqMemAllocRing.slots[slot];
    const bool isObject = zqMemAllocRing.isObject[slot];
    // The slot is cleared before the release, so it does not point at freed memory while a
    // destructor runs.
    zqMemAllocRing.slots[slot] = nullptr;
    zqMemAllocRing.isObject[slot] = false;
    if (isObject) {
        delete static_cast<ZQ_IInterface*>(item);
    } else {
        std::free(item);
    }
}

} // namespace

void* ZQ_Malloc(ZQ_TUInt64 size) {
    if (size == 0) {
        return nullptr;
    }
    void* block = size > kZQMemAllocLargest ? nullptr : std::malloc(size);
    if (block == nullptr) {
        ZQMemAllocOutOfMemory();
    }
    return block;
}

void* ZQ_Calloc(ZQ_TUInt64 count, ZQ_TUInt64 size) {
    if (count == 0 || size == 0) {
        return nullptr;
    }
    // Dividing avoids overflow in count * size: with size 16 the largest count is 2^42.
    if (count > kZQMemAllocLargest / size) {
        ZQMemAllocOutOfMemory();
    }
    void* block = std::calloc(count, size);
    if (block == nullptr) {
        ZQMemAllocOutOfMemory();
    }
    return block;
}

void* ZQ_Realloc(void* block, ZQ_TUInt64 size) {
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    if (block == nullptr) {
        return ZQ_Malloc(size);
    }
    void* resized = size > kZQMemAllocLargest ? nullptr : std::realloc(block, size);
    // On failure realloc leaves the old block valid, and the caller still owns it.
    if (resized == nullptr) {
        ZQMemAllocOutOfMemory();
    }
    return resized;
}

void ZQ_Free(void* block) {
    std::free(block);
}

void* ZQ_TempAlloc(ZQ_TUInt64 size) {
    ZQMemAllocGuard guard;
    const ZQ_TUInt32 slot = zqMemAllocRing.next;
    void* block = nullptr;
    if (zqMemAllocRing.isObject[slot]) {
        // An object cannot be passed to realloc, so a new block is made first; if that raises, the
        // slot keeps its object.
        block = ZQ_Malloc(size);
        ZQMemAllocEmpty(slot);
    } else if (size == 0) {
        ZQMemAllocEmpty(slot);
    } else {
        block = ZQ_Realloc(zqMemAllocRing.slots[slot], size);
    }
    zqMemAllocRing.slots[slot] = block;
    zqMemAllocRing.isObject[slot] = false;
    zqMemAllocRing.next = (slot + 1) % kZQ_TempRingSize;
    return block;
}

void* ZQ_TempObject(void* item, bool isObject) {
    ZQMemAllocGuard guard;
    const ZQ_TUInt32 slot = zqMemAllocRing.next;
    // The item must not already sit in this slot, or it would be released here.
    ZQMemAllocEmpty(slot);
    zqMemAllocRing.slots[slot] = item;
    zqMemAllocRing.isObject[slot] = isObject;
    zqMemAllocRing.next = (slot + 1) % kZQ_TempRingSize;
    return item;
}

ZQ_IInterface* ZQ_TempObject(ZQ_IInterface* object) {
    return static_cast<ZQ_IInterface*>(ZQ_TempObject(static_cast<void*>(object), true));
}
