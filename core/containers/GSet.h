#pragma once

#include "core/containers/GHashTable.h"

#include <cstdint>
#include <new>

// One slot of a GSet: the key is constructed in place only while the slot is used.
template <class K>
struct GSetSlot {
    using KeyType = K;

    alignas(K) unsigned char mKey[sizeof(K)];
    uint32_t mMark;

    K& Key() { return *std::launder(reinterpret_cast<K*>(mKey)); }
    const K& Key() const { return *std::launder(reinterpret_cast<const K*>(mKey)); }

    void CopyConstruct(const GSetSlot& other) { new (mKey) K(other.Key()); }
    void Destroy() { Key().~K(); }
};

// Holds distinct keys by open addressing over prime slot counts (see GHashTable). Keys are
// copied in and owned.
template <class K>
class GSet : public GHashTable<GSetSlot<K>> {
    using Base = GHashTable<GSetSlot<K>>;

public:
    explicit GSet(int32_t sizeHint = 5) : Base(sizeHint) {}

    // Stores a copy of the key unless it is present; says whether it was added.
    bool Add(const K& key) {
        int32_t slot;
        const int32_t home = this->FindSlot(key, slot);
        if (home >= 0)
            return false;
        new (this->mSlots[slot].mKey) K(key);
        this->CommitInsertion(~home, slot);
        return true;
    }

    bool Contains(const K& key) const { return this->FindIndex(key) >= 0; }

    // Adds each key of the other set that this one lacks, in the other's slot order, exactly as
    // Add does (growing at the same points); keys already held change nothing.
    void AddAll(const GSet& other) {
        if (&other == this)
            return;
        for (int32_t i = other.Next(0); i >= 0; i = other.Next(i + 1))
            Add(other.KeyAt(i));
    }
};
