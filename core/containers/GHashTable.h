#pragma once

#include "core/containers/GHashTraits.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Slot count for a table meant to hold n keys below the 3/4 load limit: the first listed prime
// above 4n/3 (doubling the largest one beyond the list). Throws GSimpleException
// kBufferTooLong when the count would not fit 32 bits.
int32_t GDictSlotCount(int64_t n);

// Slot arrays come from the pool with every byte, and hence every mark, cleared. These stay out
// of the template so that each key and value type does not carry its own copy.
void* GHashSlotsNew(int32_t slotCount, size_t slotSize);
// No parameter is called "slots": widget code includes this header after Qt, which defines it.
void GHashSlotsDelete(void* slotArray, int32_t slotCount, size_t slotSize);

// The open-addressing engine shared by GDict and GSet. Each slot's mark holds a used bit and the
// home count: how many stored keys hash to that slot, wherever they lie. A search stops once it
// has met that many keys of its home, so a key can be removed in place without tombstones and
// without moving its neighbours.
//
// Keys and values are moved bitwise when the table grows: they must not point into themselves.
template <class Slot>
class GHashTable {
public:
    using Key = typename Slot::KeyType;
    using Traits = GHashTraits<Key>;

    static constexpr uint32_t kUsedBit = 0x80000000u;
    static constexpr uint32_t kHomeCountMask = 0x7fffffffu;

    int32_t Count() const { return mCount; }
    int32_t SlotCount() const { return mSlotCount; }

    // Returns the home slot of the key when it is present (slot = where it lies), otherwise the
    // complement of the home slot (slot = where it would be inserted).
    int32_t FindSlot(const Key& key, int32_t& slot) const;

    // The slot holding the key, or -1.
    int32_t FindIndex(const Key& key) const;

    bool Remove(const Key& key);
    void RemoveAll();

    // Iteration by slot index: for (i = Next(0); i >= 0; i = Next(i + 1)). The order follows the
    // hashes and the insertion history; an insertion while iterating may move every key.
    int32_t Next(int32_t index) const;
    bool IsUsed(int32_t index) const { return (mSlots[index].mMark & kUsedBit) != 0; }
    const Key& KeyAt(int32_t index) const { return mSlots[index].Key(); }

    // Verifies every home count, the key count and that every key is found where it lies.
    // Costly; meant for tests.
    bool CheckInvariants() const;

protected:
    explicit GHashTable(int32_t sizeHint);
    GHashTable(const GHashTable& other);
    GHashTable& operator=(const GHashTable& other);
    ~GHashTable();

    // Takes a key (and value) just constructed in slot into the books and grows the table when
    // it reached its load limit. home is the key's home slot.
    void CommitInsertion(int32_t home, int32_t slot);

    Slot* mSlots;
    int32_t mSlotCount;
    int32_t mCount;

private:
    static_assert(alignof(Slot) <= 8, "pool blocks are 8-byte aligned");

    int32_t HomeOf(const Key& key) const {
        return static_cast<int32_t>(Traits::Hash(key) % static_cast<uint32_t>(mSlotCount));
    }
    int32_t Step(int32_t pos) const { return pos + 1 == mSlotCount ? 0 : pos + 1; }
    int32_t FirstFreeFrom(int32_t pos) const;
    int32_t LoadLimit() const { return static_cast<int32_t>(int64_t(mSlotCount) * 3 / 4); }
    void Rehash();
    static Slot* CopySlots(const Slot* source, int32_t slotCount);
    static void DestroyKeys(Slot* slotArray, int32_t slotCount);
};

template <class Slot>
GHashTable<Slot>::GHashTable(int32_t sizeHint)
    : mSlots(nullptr), mSlotCount(GDictSlotCount(sizeHint)), mCount(0) {
    mSlots = static_cast<Slot*>(GHashSlotsNew(mSlotCount, sizeof(Slot)));
}

template <class Slot>
GHashTable<Slot>::GHashTable(const GHashTable& other)
    : mSlots(CopySlots(other.mSlots, other.mSlotCount)), mSlotCount(other.mSlotCount),
      mCount(other.mCount) {}

template <class Slot>
GHashTable<Slot>& GHashTable<Slot>::operator=(const GHashTable& other) {
    if (this != &other) {
        // The copy is complete before anything of ours is destroyed, so a failing key copy
        // leaves this table as it was.
        Slot* copy = CopySlots(other.mSlots, other.mSlotCount);
        DestroyKeys(mSlots, mSlotCount);
        GHashSlotsDelete(mSlots, mSlotCount, sizeof(Slot));
        mSlots = copy;
        mSlotCount = other.mSlotCount;
        mCount = other.mCount;
    }
    return *this;
}

template <class Slot>
GHashTable<Slot>::~GHashTable() {
    DestroyKeys(mSlots, mSlotCount);
    GHashSlotsDelete(mSlots, mSlotCount, sizeof(Slot));
}

template <class Slot>
int32_t GHashTable<Slot>::FindSlot(const Key& key, int32_t& slot) const {
    const int32_t home = HomeOf(key);
    uint32_t remaining = mSlots[home].mMark & kHomeCountMask;
    int32_t candidate = -1;
    int32_t pos = home;
    // Keys of other homes are stepped over; the walk ends when every key of this home was met,
    // and in any case after one lap.
    for (int32_t steps = 0; steps < mSlotCount; ++steps) {
        const Slot& s = mSlots[pos];
        if (s.mMark & kUsedBit) {
            if (remaining == 0)
                break;
            if (Traits::Equal(s.Key(), key)) {
                slot = pos;
                return home;
            }
            if (HomeOf(s.Key()) == home && --remaining == 0)
                break;
        } else if (candidate < 0) {
            candidate = pos;
            if (remaining == 0)
                break;
        }
        pos = Step(pos);
    }
    // The insertion slot is the first free one from the home, which may lie past the last key of
    // this home.
    slot = candidate >= 0 ? candidate : FirstFreeFrom(pos);
    return ~home;
}

template <class Slot>
int32_t GHashTable<Slot>::FindIndex(const Key& key) const {
    const int32_t home = HomeOf(key);
    uint32_t remaining = mSlots[home].mMark & kHomeCountMask;
    int32_t pos = home;
    for (int32_t steps = 0; remaining > 0 && steps < mSlotCount; ++steps) {
        const Slot& s = mSlots[pos];
        if (s.mMark & kUsedBit) {
            if (Traits::Equal(s.Key(), key))
                return pos;
            if (HomeOf(s.Key()) == home)
                --remaining;
        }
        pos = Step(pos);
    }
    return -1;
}

template <class Slot>
int32_t GHashTable<Slot>::FirstFreeFrom(int32_t pos) const {
    // The load limit keeps a quarter of the slots free, so one lap always finds one.
    for (int32_t steps = 0; steps < mSlotCount; ++steps) {
        if (!(mSlots[pos].mMark & kUsedBit))
            return pos;
        pos = Step(pos);
    }
    std::abort();
}

template <class Slot>
void GHashTable<Slot>::CommitInsertion(int32_t home, int32_t slot) {
    mSlots[slot].mMark |= kUsedBit;
    ++mSlots[home].mMark;
    if (++mCount >= LoadLimit())
        Rehash();
}

template <class Slot>
bool GHashTable<Slot>::Remove(const Key& key) {
    const int32_t slot = FindIndex(key);
    if (slot < 0)
        return false;
    // The home must be taken before the key is gone.
    const int32_t home = HomeOf(mSlots[slot].Key());
    mSlots[slot].Destroy();
    mSlots[slot].mMark &= ~kUsedBit;
    --mSlots[home].mMark;
    --mCount;
    return true;
}

template <class Slot>
void GHashTable<Slot>::RemoveAll() {
    DestroyKeys(mSlots, mSlotCount);
    for (int32_t i = 0; i < mSlotCount; ++i)
        mSlots[i].mMark = 0;
    mCount = 0;
}

template <class Slot>
int32_t GHashTable<Slot>::Next(int32_t index) const {
    for (int32_t i = index < 0 ? 0 : index; i < mSlotCount; ++i) {
        if (mSlots[i].mMark & kUsedBit)
            return i;
    }
    return -1;
}

template <class Slot>
void GHashTable<Slot>::Rehash() {
    const int32_t newSlotCount = GDictSlotCount(int64_t(mSlotCount) * 2);
    Slot* fresh = static_cast<Slot*>(GHashSlotsNew(newSlotCount, sizeof(Slot)));
    Slot* old = mSlots;
    const int32_t oldSlotCount = mSlotCount;
    mSlots = fresh;
    mSlotCount = newSlotCount;
    mCount = 0;
    // The keys are distinct, so each one simply takes the first free slot from its new home.
    for (int32_t i = 0; i < oldSlotCount; ++i) {
        if (!(old[i].mMark & kUsedBit))
            continue;
        const int32_t home = HomeOf(old[i].Key());
        const int32_t slot = FirstFreeFrom(home);
        const uint32_t mark = fresh[slot].mMark;
        std::memcpy(static_cast<void*>(&fresh[slot]), static_cast<const void*>(&old[i]),
                    sizeof(Slot));
        fresh[slot].mMark = mark | kUsedBit;
        ++fresh[home].mMark;
        ++mCount;
    }
    GHashSlotsDelete(old, oldSlotCount, sizeof(Slot));
}

template <class Slot>
Slot* GHashTable<Slot>::CopySlots(const Slot* source, int32_t slotCount) {
    Slot* copy = static_cast<Slot*>(GHashSlotsNew(slotCount, sizeof(Slot)));
    try {
        for (int32_t i = 0; i < slotCount; ++i) {
            if (source[i].mMark & kUsedBit)
                copy[i].CopyConstruct(source[i]);
            copy[i].mMark = source[i].mMark;
        }
    } catch (...) {
        DestroyKeys(copy, slotCount);
        GHashSlotsDelete(copy, slotCount, sizeof(Slot));
        throw;
    }
    return copy;
}

template <class Slot>
void GHashTable<Slot>::DestroyKeys(Slot* slotArray, int32_t slotCount) {
    for (int32_t i = 0; i < slotCount; ++i) {
        if (slotArray[i].mMark & kUsedBit) {
            slotArray[i].Destroy();
            slotArray[i].mMark &= ~kUsedBit;
        }
    }
}

template <class Slot>
bool GHashTable<Slot>::CheckInvariants() const {
    if (mCount >= LoadLimit())
        return false;
    int32_t used = 0;
    for (int32_t i = 0; i < mSlotCount; ++i) {
        if (!(mSlots[i].mMark & kUsedBit))
            continue;
        ++used;
        // Found where it lies: reachable within its home's run, and stored only once.
        if (FindIndex(mSlots[i].Key()) != i)
            return false;
    }
    if (used != mCount)
        return false;
    // Count the keys of every home afresh and compare with the stored home counts.
    uint32_t* keysOfHome = static_cast<uint32_t*>(GHashSlotsNew(mSlotCount, sizeof(uint32_t)));
    for (int32_t i = 0; i < mSlotCount; ++i) {
        if (mSlots[i].mMark & kUsedBit)
            ++keysOfHome[HomeOf(mSlots[i].Key())];
    }
    bool matches = true;
    for (int32_t h = 0; h < mSlotCount; ++h)
        matches = matches && keysOfHome[h] == (mSlots[h].mMark & kHomeCountMask);
    GHashSlotsDelete(keysOfHome, mSlotCount, sizeof(uint32_t));
    return matches;
}
