#include "RIZAror/zqm_threadpool.h"

#include <limits>
#include <stdexcept>
#include <system_error>

namespace {

// The numeric id a worker is filed under.
ZQ_TUInt32 ZQMPoolThreadNumber(const std::thread::id& id) {
    return static_cast<ZQ_TUInt32>(std::hash<std::thread::id>()(id));
}

} // namespace

ThreadPool::ThreadPool(ZQ_TUInt32 minimum, ZQ_TUInt32 maximum)
    : m_minimum(minimum), m_maximum(maximum < minimum ? minimum : maximum) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (ZQ_TUInt32 i = 0; i < m_minimum; ++i) {
        StartWorker();
    }
}

ThreadPool::~ThreadPool() {
    Stop(std::numeric_limits<ZQ_TInt32>::max());
}

void ThreadPool::StartWorker() {
    std::thread worker([this] { WorkerLoop(); });
    const ZQ_TUInt32 number = ZQMPoolThreadNumber(worker.get_id());
    m_threads.emplace(number, std::move(worker));
}

std::future<void> ThreadPool::Enqueue(Task task) {
    std::packaged_task<void()> wrapped(std::move(task));
    std::future<void> done = wrapped.get_future();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) {
            throw std::runtime_error("enqueue on stopped ThreadPool");
        }
        m_tasks.push_back(std::move(wrapped));
        if (static_cast<ZQ_TUInt32>(m_busy) >= m_threads.size() && m_threads.size() < m_maximum) {
            StartWorker();
        }
    }
    m_taskAvailable.notify_one();
    return done;
}

void ThreadPool::WorkerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point deadline = Clock::time_point::max();
        if (m_idleTimeout > 0) {
            const auto span = m_minute * m_idleTimeout;
            if (span < Clock::time_point::max() - Clock::now()) {
                deadline = Clock::now() + span;
            }
        }
        const ZQ_TUInt32 settings = m_settingsGeneration;
        bool idle = false;
        while (m_tasks.empty() && !m_stopping && settings == m_settingsGeneration) {
            if (Clock::now() >= deadline) {
                idle = true;
                break;
            }
            m_taskAvailable.wait_until(lock, deadline);
        }
        if (!m_tasks.empty()) {
            std::packaged_task<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            ++m_busy;
            lock.unlock();
            task();
            lock.lock();
            if (--m_busy == 0) {
                lock.unlock();
                m_allDone.notify_all();
                lock.lock();
            }
            continue;
        }
        if (m_stopping) {
            return;
        }
        if (idle && m_threads.size() > m_minimum) {
            const auto found = m_threads.find(ZQMPoolThreadNumber(std::this_thread::get_id()));
            if (found != m_threads.end()) {
                found->second.detach();
                m_threads.erase(found);
            }
            return;
        }
    }
}

void ThreadPool::Stop(ZQ_TInt32 seconds) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) {
            return;
        }
        m_stopping = true;
    }
    m_taskAvailable.notify_all();
    bool finished;
    std::map<ZQ_TUInt32, std::thread> threads;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto done = [this] { return m_busy == 0 && m_tasks.empty(); };
        using Clock = std::chrono::steady_clock;
        const auto span = std::chrono::seconds(seconds < 0 ? 0 : seconds);
        if (span < std::chrono::duration_cast<std::chrono::seconds>(Clock::time_point::max() -
                                                                    Clock::now())) {
            finished = m_allDone.wait_for(lock, span, done);
        } else {
            m_allDone.wait(lock, done);
            finished = true;
        }
        threads.swap(m_threads);
    }
    for (auto& entry : threads) {
        if (entry.second.get_id() == std::this_thread::get_id()) {
            throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
        }
        if (finished) {
            entry.second.join();
        } else {
            entry.second.detach();
        }
    }
}

void ThreadPool::SetIdleTimeout(ZQ_TInt32 minutes) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_idleTimeout = minutes;
        ++m_settingsGeneration;
    }
    m_taskAvailable.notify_all();
}

ZQ_TInt32 ThreadPool::GetIdleTimeout() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_idleTimeout;
}

ZQ_TUInt32 ThreadPool::GetNumberThreads() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<ZQ_TUInt32>(m_threads.size());
}

ZQ_TUInt32 ThreadPool::GetQueuedTasks() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<ZQ_TUInt32>(m_tasks.size());
}

ZQ_TInt32 ThreadPool::GetBusy() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_busy;
}

void ThreadPool::SetMinuteLength(std::chrono::milliseconds length) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_minute = length;
        ++m_settingsGeneration;
    }
    m_taskAvailable.notify_all();
}
