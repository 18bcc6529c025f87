#pragma once

#include "core/containers/GDict.h"
#include "pdf/objects/GAHashingStrategy.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>

// Hashes to a maximum depth and remembers the hash of every indirect object and of every
// object hashed at the top, keyed by the object and the depth left, for the strategy's
// lifetime. Cached objects are held, so an address is never reused for another object.
class GACachingHashingStrategy : public GAHashingStrategy {
public:
    explicit GACachingHashingStrategy(int32_t maxDepth);
    ~GACachingHashingStrategy() override;

    uint32_t Hash(const GAObject& object) override;

private:
    struct Key {
        GAObject mObject;
        int32_t mDepth;

        uint32_t Hash() const;
        bool operator==(const Key& other) const {
            return mObject.GetImp() == other.mObject.GetImp() && mDepth == other.mDepth;
        }
    };

    int32_t mStartDepth;
    GDict<Key, uint32_t> mCache;
};
