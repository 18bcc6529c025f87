#include "RIZAror/zqm_threadpool.h"

#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace {

// The numeric id a worker is filed under.
ZQ_TUInt32 ZQMPoolThreadNumber(const std::thread::id& id) {
    return static_cast<ZQ_TUInt32>(std::hash<std::thread::id>()(id));
}

} // namespace

struct ThreadPool::State {
    State(ZQ_TUInt32 min, ZQ_TUInt32 max) : minimum(min), maximum(max) {}
    const ZQ_TUInt32 minimum;
    const ZQ_TUInt32 maximum;
    std::map<ZQ_TUInt32, std::thread> threads;
    std::deque<std::packaged_task<void()>> tasks;
    std::mutex mutex;
    std::condition_variable taskAvailable;
    std::condition_variable allDone;
    ZQ_TInt32 idleTimeout = 15;
    ZQ_TInt32 busy = 0;
    bool stopping = false;
    std::chrono::milliseconds minute{60000};
    // Moved by every change of the idle time-out, so waiting workers take the new deadline.
    ZQ_TUInt32 settingsGeneration = 0;
};

ThreadPool::ThreadPool(ZQ_TUInt32 minimum, ZQ_TUInt32 maximum)
    : m_minimum(minimum), m_maximum(maximum < minimum ? minimum : maximum),
      m_state(std::make_shared<State>(m_minimum, m_maximum)) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    for (ZQ_TUInt32 i = 0; i < m_minimum; ++i) {
        StartWorker(m_state);
    }
}

ThreadPool::~ThreadPool() {
    try {
        Stop(std::numeric_limits<ZQ_TInt32>::max());
    } catch (...) {
    }
}

void ThreadPool::StartWorker(const std::shared_ptr<State>& state) {
    std::thread worker([state] { WorkerLoop(state); });
    const ZQ_TUInt32 number = ZQMPoolThreadNumber(worker.get_id());
    state->threads.emplace(number, std::move(worker));
}

std::future<void> ThreadPool::Enqueue(Task task) {
    std::packaged_task<void()> wrapped(std::move(task));
    std::future<void> done = wrapped.get_future();
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_state->stopping) {
            throw std::runtime_error("enqueue on stopped ThreadPool");
        }
        m_state->tasks.push_back(std::move(wrapped));
        if (static_cast<ZQ_TUInt32>(m_state->busy) >= m_state->threads.size() &&
            m_state->threads.size() < m_maximum) {
            StartWorker(m_state);
        }
    }
    m_state->taskAvailable.notify_one();
    return done;
}

void ThreadPool::WorkerLoop(const std::shared_ptr<State>& state) {
    std::unique_lock<std::mutex> lock(state->mutex);
    for (;;) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point deadline = Clock::time_point::max();
        if (state->idleTimeout > 0) {
            const auto span = state->minute * state->idleTimeout;
            if (span < Clock::time_point::max() - Clock::now()) {
                deadline = Clock::now() + span;
            }
        }
        const ZQ_TUInt32 settings = state->settingsGeneration;
        bool idle = false;
        while (state->tasks.empty() && !state->stopping && settings == state->settingsGeneration) {
            if (Clock::now() >= deadline) {
                idle = true;
                break;
            }
            state->taskAvailable.wait_until(lock, deadline);
        }
        if (!state->tasks.empty()) {
            std::packaged_task<void()> task = std::move(state->tasks.front());
            state->tasks.pop_front();
            ++state->busy;
            lock.unlock();
            task();
            lock.lock();
            if (--state->busy == 0) {
                lock.unlock();
                state->allDone.notify_all();
                lock.lock();
            }
            continue;
        }
        if (state->stopping) {
            return;
        }
        if (idle && state->threads.size() > state->minimum) {
            const auto found = state->threads.find(ZQMPoolThreadNumber(std::this_thread::get_id()));
            if (found != state->threads.end()) {
                found->second.detach();
                state->threads.erase(found);
            }
            return;
        }
    }
}

void ThreadPool::Stop(ZQ_TInt32 seconds) {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_state->stopping) {
            return;
        }
        m_state->stopping = true;
    }
    m_state->taskAvailable.notify_all();
    bool finished;
    std::map<ZQ_TUInt32, std::thread> threads;
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        const auto done = [this] { return m_state->busy == 0 && m_state->tasks.empty(); };
        using Clock = std::chrono::steady_clock;
        const auto span = std::chrono::seconds(seconds < 0 ? 0 : seconds);
        if (span < std::chrono::duration_cast<std::chrono::seconds>(Clock::time_point::max() -
                                                                    Clock::now())) {
            finished = m_state->allDone.wait_for(lock, span, done);
        } else {
            m_state->allDone.wait(lock, done);
            finished = true;
        }
        threads.swap(m_state->threads);
    }
    for (auto& entry : threads) {
        if (finished && entry.second.get_id() == std::this_thread::get_id()) {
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
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->idleTimeout = minutes;
        ++m_state->settingsGeneration;
    }
    m_state->taskAvailable.notify_all();
}

ZQ_TInt32 ThreadPool::GetIdleTimeout() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->idleTimeout;
}

ZQ_TUInt32 ThreadPool::GetNumberThreads() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return static_cast<ZQ_TUInt32>(m_state->threads.size());
}

ZQ_TUInt32 ThreadPool::GetQueuedTasks() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return static_cast<ZQ_TUInt32>(m_state->tasks.size());
}

ZQ_TInt32 ThreadPool::GetBusy() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->busy;
}

void ThreadPool::SetMinuteLength(std::chrono::milliseconds length) {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->minute = length;
        ++m_state->settingsGeneration;
    }
    m_state->taskAvailable.notify_all();
}
