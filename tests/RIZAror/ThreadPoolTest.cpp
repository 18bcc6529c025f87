#include "RIZAror/zqm_threadpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Tasks block on the gate until it opens; the test waits (bounded) for counts to arrive.
class Gate {
public:
    void Open() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    void Pass() {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
        --m_waiting;
        ++m_passed;
        m_changed.notify_all();
    }
    bool WaitForWaiting(int count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_waiting >= count; });
    }
    bool WaitForPassed(int count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_passed >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiting = 0;
    int m_passed = 0;
};

template <typename Condition>
bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

TEST(ThreadPoolTest, GrowsOneWorkerPerTaskQueuedWhileAllAreBusyUpToTheMaximum) {
    ThreadPool pool(1, 4);
    EXPECT_EQ(pool.GetNumberThreads(), 1u);
    Gate gate;
    struct Step {
        int task;
        ZQ_TUInt32 workers;
        ZQ_TUInt32 queued;
    };
    // Each task is queued after the previous one has started.
    const Step steps[] = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 4, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE("task " + std::to_string(step.task));
        pool.Enqueue([&gate] { gate.Pass(); });
        if (step.queued == 0) {
            ASSERT_TRUE(gate.WaitForWaiting(step.task));
        }
        EXPECT_EQ(pool.GetNumberThreads(), step.workers);
        EXPECT_EQ(pool.GetQueuedTasks(), step.queued);
    }
    EXPECT_EQ(pool.GetBusy(), 4);
    gate.Open();
    ASSERT_TRUE(gate.WaitForPassed(5));
    EXPECT_EQ(pool.GetNumberThreads(), 4u);
}

TEST(ThreadPoolTest, SurplusWorkersRetireAfterTheIdleTimeOutButNeverBelowTheMinimum) {
    ThreadPool pool(2, 4);
    Gate gate;
    for (int i = 0; i < 4; ++i) {
        pool.Enqueue([&gate] { gate.Pass(); });
        ASSERT_TRUE(gate.WaitForWaiting(i + 1));
    }
    EXPECT_EQ(pool.GetNumberThreads(), 4u);
    gate.Open();
    ASSERT_TRUE(gate.WaitForPassed(4));
    ASSERT_TRUE(Eventually([&] { return pool.GetBusy() == 0; }));
    // Still 4 with the 15-minute time-out; a one-minute time-out of 1 ms lets two retire.
    EXPECT_EQ(pool.GetNumberThreads(), 4u);
    pool.SetMinuteLength(1ms);
    pool.SetIdleTimeout(1);
    EXPECT_TRUE(Eventually([&] { return pool.GetNumberThreads() == 2u; }));
    std::this_thread::sleep_for(20ms); // twenty more time-outs: nobody else retires
    EXPECT_EQ(pool.GetNumberThreads(), 2u);
    // The pool still works with the workers left.
    std::atomic<int> ran{0};
    pool.Enqueue([&ran] { ++ran; }).wait();
    EXPECT_EQ(ran, 1);
}

TEST(ThreadPoolTest, StopFinishesTheQueueThenRejectsAndReturnsAtOnceTheSecondTime) {
    ThreadPool pool(1, 1);
    Gate gate;
    std::atomic<int> ran{0};
    pool.Enqueue([&gate, &ran] {
        gate.Pass();
        ++ran;
    });
    ASSERT_TRUE(gate.WaitForWaiting(1));
    for (int i = 0; i < 3; ++i) {
        pool.Enqueue([&ran] { ++ran; });
    }
    std::thread stopper([&pool] { pool.Stop(60); });
    // Stopping: new work is refused while the queued tasks still wait for the worker.
    ASSERT_TRUE(Eventually([&] {
        try {
            pool.Enqueue([] {});
            return false;
        } catch (const std::runtime_error& error) {
            return std::string(error.what()) == "enqueue on stopped ThreadPool";
        }
    }));
    gate.Open();
    stopper.join();
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(pool.GetNumberThreads(), 0u);
    pool.Stop(60);
    EXPECT_THROW(pool.Enqueue([] {}), std::runtime_error);
}

TEST(ThreadPoolTest, TaskFailuresGoToTheirHandleAndTheWorkerGoesOn) {
    ThreadPool pool(1, 1);
    auto failed = pool.Enqueue([] { throw std::logic_error("task failed"); });
    EXPECT_THROW(failed.get(), std::logic_error);
    std::atomic<int> ran{0};
    pool.Enqueue([&ran] { ++ran; }).wait();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(pool.GetNumberThreads(), 1u);
}

// A worker still busy when a timed-out Stop detaches it finishes its task after the pool is gone.
TEST(ThreadPoolTest, StopThatTimesOutDetachesBusyWorkersWhichOutliveThePool) {
    auto gate = std::make_shared<Gate>();
    {
        ThreadPool pool(1, 1);
        pool.Enqueue([gate] { gate->Pass(); });
        ASSERT_TRUE(gate->WaitForWaiting(1));
        pool.Stop(0);
        EXPECT_EQ(pool.GetNumberThreads(), 0u);
    }
    gate->Open();
    EXPECT_TRUE(gate->WaitForPassed(1));
}

} // namespace
