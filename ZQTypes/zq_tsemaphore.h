#pragma once

// A counting semaphore that starts free (count 1) and holds at most 65535.

#include "ZQTypes/zq_tobject.h"

class ZQ_TSemaphore : public ZQ_TObject {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    static constexpr ZQ_TUInt32 kMaximumCount = 0xFFFF;
    static constexpr ZQ_TUInt32 kNoTimeLimit = 0xFFFFFFFF;
    struct Holder;

    ZQ_TSemaphore();
    ZQ_TSemaphore(const ZQ_TSemaphore&) = delete;
    ZQ_TSemaphore& operator=(const ZQ_TSemaphore&) = delete;
    ~ZQ_TSemaphore() override;

    // True when taken within the time (kNoTimeLimit waits without limit); never raises.
    virtual bool Lock(ZQ_TUInt32 milliseconds);
    virtual void Lock();
    // ZQ_ECouldNotUnlockSemaphore beyond the maximum count.
    virtual void Unlock();
    virtual void Acquire() { Lock(); }
    virtual void Enter() { Lock(); }
    virtual void Release() { Unlock(); }
    virtual void Leave() { Unlock(); }

private:
    Holder* m_holder;
};
