#include "pdf/objects/GACachingHashingStrategy.h"

#include <cstdint>

GACachingHashingStrategy::GACachingHashingStrategy(int32_t maxDepth)
    : GAHashingStrategy(maxDepth), mStartDepth(maxDepth), mCache(5) {}

GACachingHashingStrategy::~GACachingHashingStrategy() = default;

uint32_t GACachingHashingStrategy::Key::Hash() const {
    const uintptr_t address = reinterpret_cast<uintptr_t>(mObject.GetImp());
    return static_cast<uint32_t>(address >> 3) ^ static_cast<uint32_t>(mDepth) * 0x9E3779B1u;
}

uint32_t GACachingHashingStrategy::Hash(const GAObject& object) {
    // Direct children are hashed where they are met: they have no identity of their own to
    // cache under beyond their container's.
    if (mRemainingDepth != mStartDepth && object->IsDirect())
        return object->Hash(*this);
    Key key{object, mRemainingDepth};
    if (const uint32_t* cached = mCache.Find(key))
        return *cached;
    const uint32_t hash = object->Hash(*this);
    mCache.Set(key, hash);
    return hash;
}
