#pragma once

// The middleware server's workers: at least a minimum number of threads, one more (up to a
// maximum) for each task queued while every worker is busy, and surplus workers retiring after
// an idle time-out.

#include "ZQTypes/zq_types.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>

class ThreadPool {
public:
    using Task = std::function<void()>;

    // Starts `minimum` workers. The idle time-out is 15 minutes until set.
    ThreadPool(ZQ_TUInt32 minimum, ZQ_TUInt32 maximum);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    // Stop with no practical time limit.
    ~ThreadPool();

    // Queues the task; its result or failure goes to the handle. std::runtime_error
    // "enqueue on stopped ThreadPool" once stopping.
    std::future<void> Enqueue(Task task);
    // No new tasks; waits up to the seconds given for the queue to run empty and every task to
    // end, then joins the workers (or detaches them when time ran out). A second call returns.
    void Stop(ZQ_TInt32 seconds);

    void SetIdleTimeout(ZQ_TInt32 minutes);
    ZQ_TInt32 GetIdleTimeout() const;
    ZQ_TUInt32 GetMinimumThreads() const { return m_minimum; }
    ZQ_TUInt32 GetMaximumThreads() const { return m_maximum; }
    ZQ_TUInt32 GetNumberThreads() const;
    ZQ_TUInt32 GetQueuedTasks() const;
    ZQ_TInt32 GetBusy() const;

    // Test seam: the length of one idle time-out minute (60 s unless set).
    void SetMinuteLength(std::chrono::milliseconds length);

private:
    // Shared with the workers, so that a worker detached by a timed-out Stop may outlive the pool.
    struct State;
    static void StartWorker(const std::shared_ptr<State>& state);
    static void WorkerLoop(const std::shared_ptr<State>& state);

    const ZQ_TUInt32 m_minimum;
    const ZQ_TUInt32 m_maximum;
    std::shared_ptr<State> m_state;
};
