/*
 * Starts a thread that sleeps on a condition variable until Request sets a flag or the destructor
 * sets the stop flag. One mutex guards all three flags, and one condition carries both signals.
 * The callable runs with the mutex released, so Request and IsRunning need not wait for it to
 * finish.
 */
#include "app/Updater.h"

#include <iostream>
#include <stdexcept>
#include <utility>

Updater::Updater(Callable callable, std::chrono::milliseconds mergeDelay)
    : mCallable(std::move(callable)), mMergeDelay(mergeDelay) {
    // The flags, the mutex and the condition are ready before the thread starts.
    mThread = std::thread([this] { Run(); });
}

Updater::~Updater() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    // Run locks mMutex once more on its way out, so joining while holding it would deadlock.
    if (mThread.joinable())
        mThread.join();
    mCallable = nullptr;
}

void Updater::Request() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mRequested = true;
    }
    mWake.notify_one();
}

bool Updater::IsRunning() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return !mEnded;
}

bool Updater::Delay(std::unique_lock<std::mutex>& lock) {
    const auto until = std::chrono::steady_clock::now() + mMergeDelay;
    // A notification from Request leaves the predicate false, so waiting resumes until the same
    // deadline: further requests never lengthen the delay.
    return !mWake.wait_until(lock, until, [this] { return mStop; });
}

void Updater::Run() {
    for (;;) {
        try {
            std::unique_lock<std::mutex> lock(mMutex);
            mWake.wait(lock, [this] { return mRequested || mStop; });
            if (mStop || !Delay(lock))
                break;
            // Cleared after the delay and before the call, so a request made during the call is
            // kept for the next pass.
            mRequested = false;
            lock.unlock();
            if (!mCallable)
                throw std::logic_error("the updater has nothing to call");
            mCallable();
        } catch (const std::exception& error) {
            std::cerr << "updater stopped: " << error.what() << std::endl;
            break;
        } catch (...) {
            std::cerr << "updater stopped" << std::endl;
            break;
        }
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mStop = true;
    mEnded = true;
}
