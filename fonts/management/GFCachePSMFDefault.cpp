#include "fonts/management/GFCachePSMFDefault.h"

#include "core/containers/GTable.h"

GFCachePSMFDefault::GFCachePSMFDefault() : mActive(5), mIdle(5), mClock(0) {}

GFCachePSMFDefault::~GFCachePSMFDefault() {
    Clear();
}

GFParsedStream* GFCachePSMFDefault::Find(GFFileInfoCached* record) {
    if (Entry* active = mActive.Find(record)) {
        active->mStamp = mClock++;
        return &active->mStream;
    }
    const Entry* idle = mIdle.Find(record);
    if (!idle)
        return nullptr;
    Entry revived = *idle;
    revived.mStamp = mClock++;
    mActive.Set(record, revived);
    mIdle.Remove(record);
    return &mActive.Find(record)->mStream;
}

void GFCachePSMFDefault::Add(GFFileInfoCached* record, const GFParsedStream& stream) {
    MoveUnheldToIdle();
    while (mIdle.Count() > kMaxIdle)
        DropOldestIdle();
    // A record lives in one table only: a new stream for a record whose old one was just set
    // aside replaces it.
    mIdle.Remove(record);
    mActive.Set(record, Entry{GSharedObject<GFFileInfoCached>(record), stream, mClock});
    ++mClock;
}

void GFCachePSMFDefault::MoveUnheldToIdle() {
    // Collected first, moved afterwards: the table is not changed while it is walked.
    GTable<GFFileInfoCached*> unheld;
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

void GFCachePSMFDefault::DropOldestIdle() {
    GFFileInfoCached* oldest = nullptr;
    uint32_t oldestAge = 0;
    for (int32_t i = mIdle.Next(0); i >= 0; i = mIdle.Next(i + 1)) {
        const uint32_t stamp = mIdle.ValueAt(i).mStamp;
        // Past a wrap of the clock the stamp is larger than the clock.
        const uint32_t age = mClock >= stamp ? mClock - stamp : mClock - stamp - 1;
        if (!oldest || age > oldestAge) {
            oldest = mIdle.KeyAt(i);
            oldestAge = age;
        }
    }
    if (oldest)
        mIdle.Remove(oldest);
}

void GFCachePSMFDefault::Clear() {
    mActive.RemoveAll();
    mIdle.RemoveAll();
    mClock = 0;
}
