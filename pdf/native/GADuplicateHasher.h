#pragma once

#include "core/containers/GTable.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

// The running content hash of one indirect object, for finding objects with equal text. A
// reference does not hash its target: it is listed, so that targets are compared by identity
// once their own hashes are known.
class GADuplicateHasher {
public:
    explicit GADuplicateHasher(uint32_t seed = 0) : mSeed(seed) {}

    void Mix(uint32_t h) { mSeed ^= h + 0x9E3779B9u + (mSeed << 6) + (mSeed >> 2); }
    void AddReference(const GAObjectId& id) { mReferences.Append(id); }

    uint32_t GetSeed() const { return mSeed; }
    const GTable<GAObjectId>& GetReferences() const { return mReferences; }

private:
    uint32_t mSeed;
    GTable<GAObjectId> mReferences;
};
