#pragma once

// A monitor: a recursive lock with a condition that a holder waits on until another thread
// signals it.

#include "ZQTypes/zq_tobject.h"

#include <atomic>

class ZQ_TEvent : public ZQ_TObject {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    // Longer waits are cut to ten days.
    static constexpr ZQ_TUInt32 kLongestWait = 864000000;
    struct State;

    ZQ_TEvent();
    ZQ_TEvent(const ZQ_TEvent&) = delete;
    ZQ_TEvent& operator=(const ZQ_TEvent&) = delete;
    ~ZQ_TEvent() override;

    // The caller holds the lock, which is given up once while waiting and taken back. True when
    // signalled, false when the time ran out (0 gives the lock up and back and answers false).
    virtual bool Wait(ZQ_TUInt32 milliseconds);
    virtual void Wait();
    // Wakes one waiting thread; a signal nobody waits for is lost.
    virtual void Signal();
    virtual void Acquire() { Wait(); }
    virtual void Enter() { Wait(); }
    virtual void Release() { Signal(); }
    virtual void Leave() { Signal(); }
    virtual void Lock();
    virtual void Unlock();
    // Gives the lock up completely; answers how many times it was held.
    virtual ZQ_TUInt32 UnlockAll();
    // Takes the lock back until it is held count times.
    virtual void Relock(ZQ_TUInt32 count);
    ZQ_TUInt32 GetLockCount() const { return m_lockCount.load(); }

private:
    std::atomic<ZQ_TUInt32> m_lockCount{0};
    State* m_state;
};
