#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// One background thread that runs its callable on request. Each pass first waits the merge delay
// (1 s), so that a burst of requests is served by one run; a request that arrives while the
// callable runs causes exactly one more pass. An exception escaping a pass ends the thread, and
// later requests only set the flag.
class Updater {
public:
    using Callable = std::function<void()>;
    static constexpr std::chrono::milliseconds kMergeDelay{1000};

    explicit Updater(Callable callable, std::chrono::milliseconds mergeDelay = kMergeDelay);
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;
    // Stops the thread (waking it from its wait or its delay) and joins it.
    ~Updater();

    void Request();
    // Whether the thread still takes requests (false after an exception ended it).
    bool IsRunning() const;

private:
    void Run();
    // Waits the merge delay; false when the stop flag was set meanwhile.
    bool Delay(std::unique_lock<std::mutex>& lock);

    Callable mCallable;
    const std::chrono::milliseconds mMergeDelay;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    bool mRequested = false;
    bool mStop = false;
    bool mEnded = false;
    std::thread mThread;
};
