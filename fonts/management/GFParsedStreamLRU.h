#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "fonts/management/GFParsedStream.h"

#include <cstdint>

// The active and idle parts of a cache of parsed streams, over any key that identifies where a
// stream came from. An entry is active while someone besides the cache holds its stream; the
// next Add sets the others aside as idle and keeps only the kMaxIdle most recently used of
// those. Stamps come from a counter that may wrap: an entry stamped after the wrap is the
// newer one.
//
// Holder keeps the key's object alive as long as its entry (a counted handle of the key).
template <class Key, class Holder>
class GFParsedStreamLRU {
public:
    static constexpr int32_t kMaxIdle = 10;

    struct Entry {
        Holder mHolder;
        GFParsedStream mStream;
        uint32_t mStamp;
    };

    GFParsedStreamLRU() : mActive(5), mIdle(5), mClock(0) {}

    // The stream under the key, made active and stamped now; null when there is none. Valid
    // until the next change of the cache.
    GFParsedStream* Find(const Key& key) {
        if (Entry* active = mActive.Find(key)) {
            active->mStamp = mClock++;
            return &active->mStream;
        }
        const Entry* idle = mIdle.Find(key);
        if (!idle)
            return nullptr;
        Entry revived = *idle;
        revived.mStamp = mClock++;
        mActive.Set(key, revived);
        mIdle.Remove(key);
        return &mActive.Find(key)->mStream;
    }

    void Add(const Key& key, const Holder& holder, const GFParsedStream& stream) {
        MoveUnheldToIdle();
        while (mIdle.Count() > kMaxIdle)
            DropOldestIdle();
        // A key lives in one part only: a new stream for a key whose old one was just set
        // aside replaces it.
        mIdle.Remove(key);
        mActive.Set(key, Entry{holder, stream, mClock});
        ++mClock;
    }

    // Removes the entries of both parts for which drop(entry, active) is true; true when any
    // went.
    template <class Predicate>
    bool RemoveIf(Predicate drop) {
        const bool active = RemoveFrom(mActive, drop, true);
        const bool idle = RemoveFrom(mIdle, drop, false);
        return active || idle;
    }

    void Clear() {
        mActive.RemoveAll();
        mIdle.RemoveAll();
        mClock = 0;
    }

    bool IsActive(const Key& key) const { return mActive.Find(key) != nullptr; }
    bool IsIdle(const Key& key) const { return mIdle.Find(key) != nullptr; }
    int32_t GetActiveCount() const { return mActive.Count(); }
    int32_t GetIdleCount() const { return mIdle.Count(); }
    uint32_t GetClock() const { return mClock; }
    // Lets tests reach the counter's wrap without four billion uses.
    void SetClock(uint32_t clock) { mClock = clock; }

private:
    using Table = GDict<Key, Entry>;

    void MoveUnheldToIdle() {
        // Collected first, moved afterwards: the table is not changed while it is walked.
        GTable<Key> unheld;
        for (int32_t i = mActive.Next(0); i >= 0; i = mActive.Next(i + 1)) {
            if (mActive.ValueAt(i).mStream.GetImpRefCount() == 1)
                unheld.Append(mActive.KeyAt(i));
        }
        for (int32_t i = unheld.GetCount() - 1; i >= 0; --i) {
            const Entry entry = *mActive.Find(unheld[i]);
            mActive.Remove(unheld[i]);
            mIdle.Set(unheld[i], entry);
        }
    }

    void DropOldestIdle() {
        bool found = false;
        Key oldest{};
        uint32_t oldestAge = 0;
        for (int32_t i = mIdle.Next(0); i >= 0; i = mIdle.Next(i + 1)) {
            const uint32_t stamp = mIdle.ValueAt(i).mStamp;
            // Past a wrap of the clock the stamp is larger than the clock.
            const uint32_t age = mClock >= stamp ? mClock - stamp : mClock - stamp - 1;
            if (!found || age > oldestAge) {
                oldest = mIdle.KeyAt(i);
                oldestAge = age;
                found = true;
            }
        }
        if (found)
            mIdle.Remove(oldest);
    }

    template <class Predicate>
    static bool RemoveFrom(Table& table, Predicate& drop, bool active) {
        GTable<Key> doomed;
        for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1)) {
            if (drop(table.ValueAt(i), active))
                doomed.Append(table.KeyAt(i));
        }
        for (int32_t i = 0; i < doomed.GetCount(); ++i)
            table.Remove(doomed[i]);
        return doomed.GetCount() > 0;
    }

    Table mActive;
    Table mIdle;
    uint32_t mClock;
};
