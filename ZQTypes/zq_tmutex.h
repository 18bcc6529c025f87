#pragma once

// The foundation's recursive lock and its scope guard.

#include "ZQTypes/zq_tobject.h"

class ZQ_TMutex : public ZQ_TObject {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    struct Impl;

    ZQ_TMutex();
    ZQ_TMutex(const ZQ_TMutex&) = delete;
    ZQ_TMutex& operator=(const ZQ_TMutex&) = delete;
    // The mutex must be free.
    ~ZQ_TMutex() override;

    // Blocks until the calling thread holds the lock; a holder may lock again.
    ZQ_TMutex& Lock();
    // Gives up one level of holding; only the holder unlocks.
    ZQ_TMutex& Unlock();

private:
    Impl* m_lock;
};

class ZQ_TMutexLock {
public:
    explicit ZQ_TMutexLock(ZQ_TMutex& mutex) : m_mutex(&mutex) { m_mutex->Lock(); }
    ZQ_TMutexLock(const ZQ_TMutexLock&) = delete;
    ZQ_TMutexLock& operator=(const ZQ_TMutexLock&) = delete;
    ~ZQ_TMutexLock() { m_mutex->Unlock(); }

private:
    ZQ_TMutex* m_mutex;
};
