#pragma once

#include "core/containers/GHashTable.h"

#include <cstdint>
#include <new>

// One slot of a GDict: key and value are constructed in place only while the slot is used.
template <class K, class V>
struct GDictSlot {
    using KeyType = K;

    alignas(K) unsigned char mKey[sizeof(K)];
    alignas(V) unsigned char mValue[sizeof(V)];
    uint32_t mMark;

    K& Key() { return *std::launder(reinterpret_cast<K*>(mKey)); }
    const K& Key() const { return *std::launder(reinterpret_cast<const K*>(mKey)); }
    V& Value() { return *std::launder(reinterpret_cast<V*>(mValue)); }
    const V& Value() const { return *std::launder(reinterpret_cast<const V*>(mValue)); }

    void Construct(const K& key, const V& value) {
        new (mKey) K(key);
        try {
            new (mValue) V(value);
        } catch (...) {
            Key().~K();
            throw;
        }
    }
    void CopyConstruct(const GDictSlot& other) { Construct(other.Key(), other.Value()); }
    void Destroy() {
        Key().~K();
        Value().~V();
    }
};

// Maps keys to values by open addressing over prime slot counts (see GHashTable). Keys and
// values are copied in and owned; a pointer value is just a value and is not deleted.
template <class K, class V>
class GDict : public GHashTable<GDictSlot<K, V>> {
    using Base = GHashTable<GDictSlot<K, V>>;

public:
    explicit GDict(int32_t sizeHint = 5) : Base(sizeHint) {}

    // Replaces the value of a present key; otherwise stores copies of both.
    void Set(const K& key, const V& value) {
        int32_t slot;
        const int32_t home = this->FindSlot(key, slot);
        if (home >= 0) {
            this->mSlots[slot].Value() = value;
            return;
        }
        InsertAt(~home, slot, key, value);
    }

    // Stores copies of both in the free slot that FindSlot gave for a key it did not find
    // (home is the complement of what it answered), sparing a second look-up; the dict must not
    // have changed since.
    void InsertAt(int32_t home, int32_t slot, const K& key, const V& value) {
        this->mSlots[slot].Construct(key, value);
        this->CommitInsertion(home, slot);
    }

    // The value stored under key, open to change in place, or null.
    V* Find(const K& key) {
        const int32_t slot = this->FindIndex(key);
        return slot >= 0 ? &this->mSlots[slot].Value() : nullptr;
    }
    const V* Find(const K& key) const {
        const int32_t slot = this->FindIndex(key);
        return slot >= 0 ? &this->mSlots[slot].Value() : nullptr;
    }

    V& ValueAt(int32_t index) { return this->mSlots[index].Value(); }
    const V& ValueAt(int32_t index) const { return this->mSlots[index].Value(); }
};
