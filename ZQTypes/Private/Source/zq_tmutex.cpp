#include "ZQTypes/zq_tmutex.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

struct ZQ_TMutex::Impl {
    std::mutex guard;
    std::condition_variable released;
    ZQ_TUInt32 count = 0;
    std::thread::id owner;
};

namespace {

ZQ_TObject* ZQTMutexFactory() {
    return new ZQ_TMutex;
}

} // namespace

ZQ_TMutex::ZQ_TMutex() : m_lock(new Impl) {}

ZQ_TMutex::~ZQ_TMutex() {
    delete m_lock;
}

ZQ_TMutex& ZQ_TMutex::Lock() {
    std::unique_lock<std::mutex> guard(m_lock->guard);
    const std::thread::id self = std::this_thread::get_id();
    if (m_lock->count != 0 && m_lock->owner == self) {
        if (m_lock->count == 0xFFFFFFFFU) {
            throw std::system_error(std::make_error_code(std::errc::device_or_resource_busy));
        }
        ++m_lock->count;
        return *this;
    }
    m_lock->released.wait(guard, [this] { return m_lock->count == 0; });
    m_lock->owner = self;
    m_lock->count = 1;
    return *this;
}

ZQ_TMutex& ZQ_TMutex::Unlock() {
    std::unique_lock<std::mutex> guard(m_lock->guard);
    if (m_lock->count == 0 || m_lock->owner != std::this_thread::get_id()) {
        // Only the holder unlocks: anything else would break the count of the real holder.
        throw std::system_error(std::make_error_code(std::errc::operation_not_permitted));
    }
    if (--m_lock->count == 0) {
        m_lock->owner = std::thread::id();
        guard.unlock();
        m_lock->released.notify_one();
    }
    return *this;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TMutex, ZQ_TObject, &ZQTMutexFactory, nullptr, nullptr)

void* ZQ_TMutex::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TMutex")) {
        return const_cast<ZQ_TMutex*>(this);
    }
    return ZQ_TObject::QueryInterface(name);
}
