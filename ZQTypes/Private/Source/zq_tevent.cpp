#include "ZQTypes/zq_tevent.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

struct ZQ_TEvent::State {
    std::condition_variable_any condition;
    std::recursive_mutex lock;
};

namespace {

ZQ_TObject* ZQTEventFactory() {
    return new ZQ_TEvent;
}

} // namespace

ZQ_TEvent::ZQ_TEvent() : m_state(new State) {}

ZQ_TEvent::~ZQ_TEvent() {
    delete m_state;
}

bool ZQ_TEvent::Wait(ZQ_TUInt32 milliseconds) {
    if (milliseconds == 0) {
        m_state->lock.unlock();
        m_state->lock.lock();
        return false;
    }
    const ZQ_TUInt32 wait = milliseconds > kLongestWait ? kLongestWait : milliseconds;
    try {
        // A time-out answers false also for a clamped wait: nothing signalled.
        return m_state->condition.wait_for(m_state->lock, std::chrono::milliseconds(wait)) ==
               std::cv_status::no_timeout;
    } catch (const std::system_error&) {
        ZQ_Raise<ZQ_ECouldNotWaitOnEvent>(kZQ_SourceTEvent, __LINE__);
    }
}

void ZQ_TEvent::Wait() {
    try {
        m_state->condition.wait(m_state->lock);
    } catch (const std::system_error&) {
        ZQ_Raise<ZQ_ECouldNotWaitOnEvent>(kZQ_SourceTEvent, __LINE__);
    }
}

void ZQ_TEvent::Signal() {
    m_state->condition.notify_one();
}

void ZQ_TEvent::Lock() {
    try {
        m_state->lock.lock();
    } catch (const std::system_error&) {
        ZQ_Raise<ZQ_ECouldNotLockEvent>(kZQ_SourceTEvent, __LINE__);
    }
    ++m_lockCount;
}

void ZQ_TEvent::Unlock() {
    m_state->lock.unlock();
    --m_lockCount;
}

ZQ_TUInt32 ZQ_TEvent::UnlockAll() {
    const ZQ_TUInt32 count = m_lockCount.load();
    for (ZQ_TUInt32 left = count; left != 0; --left) {
        Unlock();
    }
    return count;
}

void ZQ_TEvent::Relock(ZQ_TUInt32 count) {
    if (count == 0) {
        return;
    }
    Lock();
    while (m_lockCount.load() < count) {
        Lock();
    }
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TEvent, ZQ_TObject, &ZQTEventFactory, nullptr, nullptr)

void* ZQ_TEvent::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TEvent")) {
        return const_cast<ZQ_TEvent*>(this);
    }
    return ZQ_TObject::QueryInterface(name);
}
