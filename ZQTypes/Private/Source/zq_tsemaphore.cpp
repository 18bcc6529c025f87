#include "ZQTypes/zq_tsemaphore.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

struct ZQ_TSemaphore::Holder {
    std::mutex guard;
    std::condition_variable available;
    ZQ_TUInt32 count = 1;
};

namespace {

ZQ_TObject* ZQTSemaphoreFactory() {
    return new ZQ_TSemaphore;
}

} // namespace

ZQ_TSemaphore::ZQ_TSemaphore() : m_holder(new Holder) {}

ZQ_TSemaphore::~ZQ_TSemaphore() {
    delete m_holder;
}

bool ZQ_TSemaphore::Lock(ZQ_TUInt32 milliseconds) {
    std::unique_lock<std::mutex> guard(m_holder->guard);
    const auto ready = [this] { return m_holder->count != 0; };
    if (milliseconds == kNoTimeLimit) {
        m_holder->available.wait(guard, ready);
    } else if (!m_holder->available.wait_for(guard, std::chrono::milliseconds(milliseconds),
                                             ready)) {
        return false;
    }
    --m_holder->count;
    return true;
}

void ZQ_TSemaphore::Lock() {
    if (!Lock(kNoTimeLimit)) {
        ZQ_Raise<ZQ_ECouldNotLockSemaphore>(kZQ_SourceTSemaphore, __LINE__);
    }
}

void ZQ_TSemaphore::Unlock() {
    {
        std::lock_guard<std::mutex> guard(m_holder->guard);
        if (m_holder->count < kMaximumCount) {
            ++m_holder->count;
            m_holder->available.notify_one();
            return;
        }
    }
    errno = EOVERFLOW;
    ZQ_Raise<ZQ_ECouldNotUnlockSemaphore>(kZQ_SourceTSemaphore, __LINE__);
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TSemaphore, ZQ_TObject, &ZQTSemaphoreFactory, nullptr, nullptr)

void* ZQ_TSemaphore::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TSemaphore")) {
        return const_cast<ZQ_TSemaphore*>(this);
    }
    return ZQ_TObject::QueryInterface(name);
}
