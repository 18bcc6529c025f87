// Threads, the recursive mutex, the semaphore and the event, with bounded waits.

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tevent.h"
#include "ZQTypes/zq_tmutex.h"
#include "ZQTypes/zq_tsemaphore.h"
#include "ZQTypes/zq_tthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using ZQThreadTestClock = std::chrono::steady_clock;

ZQ_TInt32 ZQThreadTestReturnSeven(void*) {
    return 7;
}

// The exception leaves the work function. The thread object has to catch it, since one that leaves
// a thread's entry function ends the whole process.
ZQ_TInt32 ZQThreadTestThrow(void*) {
    throw std::runtime_error("work failed");
}

// Waits until the semaphore given as argument is free, at most 5 s, then answers 1.
ZQ_TInt32 ZQThreadTestWaitForRelease(void* argument) {
    // A successful Lock takes the semaphore and doesn't give it back, so the tests need one Unlock
    // for each waiting work. The limit keeps a failing test from hanging.
    return static_cast<ZQ_TSemaphore*>(argument)->Lock(5000) ? 1 : 0;
}

// Polls instead of joining, so a thread that never ends makes the test fail after 5 s rather than
// block it. The state is read once more after the loop, because the work may end just at the
// deadline.
bool ZQThreadTestSettles(const ZQ_TThread& thread) {
    const auto deadline = ZQThreadTestClock::now() + std::chrono::seconds(5);
    while (thread.IsRunning() && ZQThreadTestClock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !thread.IsRunning();
}

} // namespace

// A new thread object is its own runnable: with nothing set, its own Run ends normally with code
// 0. A function takes the place of that, and clearing the runnable leaves no work, which counts as
// failed. An exception also ends as failed, with code 0.
TEST(ZQ_TThreadTest, WorkEndsInItsStateAndExitCode) {
    struct Case {
        const char* name;
        ZQ_TThreadFunction function;
        bool clearRunnable;
        bool finished;
        ZQ_TInt32 exitCode;
    };
    const Case cases[] = {
        {"function returning 7", &ZQThreadTestReturnSeven, false, true, 7},
        {"function throwing", &ZQThreadTestThrow, false, false, 0},
        {"own Run", nullptr, false, true, 0},
        {"no work at all", nullptr, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The typed null selects the constructor with a parent and gives none. The default
        // constructor would make the object a child of the current thread.
        ZQ_TThread thread(static_cast<ZQ_TThread*>(nullptr));
        EXPECT_FALSE(thread.IsRunning());
        thread.Join(); // never started: at once
        if (c.function != nullptr) {
            thread.SetFunction(c.function);
        } else if (c.clearRunnable) {
            thread.SetRunnable(nullptr);
        }
        thread.Start();
        // Checked before Join, which has no time limit.
        ASSERT_TRUE(ZQThreadTestSettles(thread));
        thread.Join();
        EXPECT_EQ(thread.HasFinished(), c.finished);
        EXPECT_EQ(thread.HasFailed(), !c.finished);
        EXPECT_EQ(thread.GetExitCode(), c.exitCode);
        thread.Join(); // finished: at once
    }
}

TEST(ZQ_TThreadTest, JoinWaitsForTheWorkAndJoinChildrenForEveryChild) {
    ZQ_TSemaphore gate;
    // A semaphore starts with one free place. Taking it makes both works wait until the test
    // releases them.
    ASSERT_TRUE(gate.Lock(0));
    ZQ_TThread parent(static_cast<ZQ_TThread*>(nullptr));
    // Declared after the parent, so the children are destroyed before it.
    ZQ_TThread first(&parent);
    ZQ_TThread second(&parent);
    first.SetFunction(&ZQThreadTestWaitForRelease, &gate).Start();
    second.SetFunction(&ZQThreadTestWaitForRelease, &gate).Start();
    EXPECT_TRUE(first.IsRunning());
    // Gives the works time to run through if the gate didn't hold them. A shorter wait would
    // weaken the test but not make it fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(first.IsRunning() && second.IsRunning());
    gate.Unlock();
    gate.Unlock();
    // The states below are read without polling, so JoinChildren must not return before both works
    // have ended. Exit code 1 shows that each got the semaphore and didn't run into its 5 s limit.
    parent.JoinChildren();
    EXPECT_TRUE(first.HasFinished());
    EXPECT_TRUE(second.HasFinished());
    EXPECT_EQ(first.GetExitCode(), 1);
    EXPECT_EQ(second.GetExitCode(), 1);
}

TEST(ZQ_TThreadTest, StartingTwiceRaisesUntilTerminated) {
    ZQ_TThread thread(static_cast<ZQ_TThread*>(nullptr));
    thread.SetFunction(&ZQThreadTestReturnSeven).Start();
    EXPECT_THROW(thread.Start(), ZQ_EThreadAlreadyStarted);
    EXPECT_THROW(thread.SetFunction(&ZQThreadTestReturnSeven), ZQ_EThreadAlreadyStarted);
    EXPECT_THROW(thread.SetRunnable(nullptr), ZQ_EThreadAlreadyStarted);
    ASSERT_TRUE(ZQThreadTestSettles(thread));
    // The end of the work alone doesn't make the object startable again, only Terminate does.
    // Until then its function and runnable are locked as well.
    EXPECT_THROW(thread.Start(), ZQ_EThreadAlreadyStarted);
    thread.Terminate();
    thread.SetFunction(&ZQThreadTestThrow);
    thread.Start();
    ASSERT_TRUE(ZQThreadTestSettles(thread));
    // The first function would have finished with 7, so the failure proves that the new one ran.
    EXPECT_TRUE(thread.HasFailed());
}

TEST(ZQ_TThreadTest, TerminatingOrDestroyingARunningThreadCutsItLoose) {
    // Outlives the loose works, which still use it after the test.
    static ZQ_TSemaphore gate;
    ASSERT_TRUE(gate.Lock(0));
    {
        ZQ_TThread thread(static_cast<ZQ_TThread*>(nullptr));
        thread.SetFunction(&ZQThreadTestWaitForRelease, &gate).Start();
        // Only the object lets go: it reports failure at once, while the work goes on waiting at
        // the gate on its own thread.
        thread.Terminate();
        EXPECT_TRUE(thread.HasFailed());
        EXPECT_FALSE(thread.IsRunning());
        thread.Join(); // no longer bound to the work: at once
        thread.SetFunction(&ZQThreadTestReturnSeven).Start();
        ASSERT_TRUE(ZQThreadTestSettles(thread));
        // The code belongs to the new work. The loose one ends later with 1, which must not reach
        // this object any more.
        EXPECT_EQ(thread.GetExitCode(), 7);
        auto* running = new ZQ_TThread(static_cast<ZQ_TThread*>(nullptr));
        running->SetFunction(&ZQThreadTestWaitForRelease, &gate).Start();
        delete running; // its work still waits on the gate
    }
    // One Unlock for the terminated work and one for that of the deleted object. Without them both
    // would wait out their 5 s.
    gate.Unlock();
    gate.Unlock();
    // Both loose works end on their own; the gate is taken by them, then free again.
    ZQ_TThread::Sleep(50);
}

// Values are cut toward zero to -100, -66, -33, 0, 33, 66 or 100, so -99 gives -66 and 65 gives
// 33. Of a larger number the low 8 bits are taken as signed: 0x17F is 127 and gives 100, 0x180 is
// -128 and gives -100. The thread is never started, so the priority can be set and read without
// one running.
TEST(ZQ_TThreadTest, PrioritiesMapOntoTheFiveLevels) {
    const struct {
        ZQ_TInt32 set;
        ZQ_TInt8 get;
    } cases[] = {
        {-128, -100}, {-100, -100}, {-99, -66}, {-66, -66}, {-65, -33}, {-33, -33}, {-32, 0},
        {0, 0},       {32, 0},      {33, 33},   {65, 33},   {66, 66},   {99, 66},   {100, 100},
        {127, 100},   {0x17F, 100}, {0x180, -100}, // only the low 8 bits count
    };
    ZQ_TThread thread(static_cast<ZQ_TThread*>(nullptr));
    EXPECT_EQ(thread.GetPriority(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(thread.SetPriority(c.set).GetPriority(), c.get);
    }
}

TEST(ZQ_TThreadTest, DestroyingAParentHandsItsChildrenOnInOrder) {
    ZQ_TThread root(static_cast<ZQ_TThread*>(nullptr));
    ZQ_TThread sibling(&root);
    auto* middle = new ZQ_TThread(&root);
    // The two children live on the stack and outlast their parent, so a parent must not delete its
    // children.
    ZQ_TThread a(middle);
    ZQ_TThread b(middle);
    ASSERT_EQ(root.GetChildCount(), 2U);
    // Its children move up to the grandparent in their own order, behind the sibling that was
    // there already. Both sides must be updated, the list of the root and the parent pointer of
    // the child.
    delete middle;
    ASSERT_EQ(root.GetChildCount(), 3U);
    EXPECT_EQ(root.GetChild(0), &sibling);
    EXPECT_EQ(root.GetChild(1), &a);
    EXPECT_EQ(root.GetChild(2), &b);
    EXPECT_EQ(a.GetParent(), &root);

    auto* orphanParent = new ZQ_TThread(static_cast<ZQ_TThread*>(nullptr));
    ZQ_TThread orphan(orphanParent);
    delete orphanParent;
    // With no grandparent the pointer is cleared, otherwise it would lead to the deleted object.
    EXPECT_EQ(orphan.GetParent(), nullptr);
}

TEST(ZQ_TThreadTest, CurrentAdoptsForeignThreadsAndAnswersStartedOnes) {
    ZQ_TThread* main = ZQ_TThread::Current();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ZQ_TThread::Current(), main);
    EXPECT_TRUE(main->IsRunning());
    EXPECT_EQ(main->GetParent(), nullptr);

    ZQ_TThread* foreign = nullptr;
    ZQ_TThread* foreignAgain = nullptr;
    // A thread started without the library gets an object at its first call of Current, and the
    // same one again at the second. After the join the pointers are only compared and not
    // followed, as that thread has ended.
    std::thread other([&] {
        foreign = ZQ_TThread::Current();
        foreignAgain = ZQ_TThread::Current();
    });
    other.join();
    EXPECT_NE(foreign, nullptr);
    EXPECT_NE(foreign, main);
    EXPECT_EQ(foreign, foreignAgain);

    // A thread object made on a thread becomes the child of that thread's object.
    ZQ_TThread child;
    EXPECT_EQ(child.GetParent(), main);

    // Static because the lambda must not capture anything if it is to convert to a plain function
    // pointer. Atomic because it is written on one thread and read on another.
    static std::atomic<ZQ_TThread*> seen{nullptr};
    ZQ_TThread started(static_cast<ZQ_TThread*>(nullptr));
    started.SetFunction([](void*) -> ZQ_TInt32 {
        seen = ZQ_TThread::Current();
        return 0;
    });
    started.Start();
    ASSERT_TRUE(ZQThreadTestSettles(started));
    EXPECT_EQ(seen.load(), &started);
}

// Indent adds 2, and the value is kept as a property of the current thread's object under the name
// used below. The start value is remembered and used as the base, since other tests on this thread
// may have changed it.
TEST(ZQ_TThreadTest, PrintIndentationIsAPropertyOfEachThread) {
    const ZQ_TUInt32 before = ZQ_IPrintable::GetIndentation();
    ZQ_IPrintable::Indent();
    ZQ_IPrintable::Indent();
    EXPECT_EQ(ZQ_IPrintable::GetIndentation(), before + 4);
    const ZQ_TAny& stored = ZQ_TThread::Current()->GetProperty(u"ZQ_IPrintable_Indentation");
    EXPECT_EQ(stored.GetTag(), ZQ_TAny::kUInt32);
    EXPECT_EQ(stored.ToUInt32(), before + 4);

    // 99 can't come from the calls under test, so a value that was never written would be noticed.
    ZQ_TUInt32 otherStart = 99;
    ZQ_TUInt32 otherAfter = 99;
    std::thread other([&] {
        otherStart = ZQ_IPrintable::GetIndentation();
        // The later 2 proves the lower limit: if the unsigned value wrapped below 0, the following
        // Indent would bring it back to 0.
        ZQ_IPrintable::Unindent(); // never below 0
        ZQ_IPrintable::Indent();
        otherAfter = ZQ_IPrintable::GetIndentation();
    });
    other.join();
    EXPECT_EQ(otherStart, 0U);
    EXPECT_EQ(otherAfter, 2U);
    EXPECT_EQ(ZQ_IPrintable::GetIndentation(), before + 4);

    // A value of another type counts as 0.
    ZQ_TThread::Current()->SetProperty("ZQ_IPrintable_Indentation", ZQ_TAny("deep"));
    EXPECT_EQ(ZQ_IPrintable::GetIndentation(), 0U);
    // The non-const GetProperty gives a reference, through which the text is replaced by the old
    // number so that later tests on this thread start as before.
    ZQ_TThread::Current()->GetProperty(u"ZQ_IPrintable_Indentation") = before;
}

TEST(ZQ_TThreadTest, SleepWaitsAtLeastTheTime) {
    for (ZQ_TUInt32 ms : {0U, 1U, 30U}) {
        SCOPED_TRACE(ms);
        const auto start = ZQThreadTestClock::now();
        ZQ_TThread::Sleep(ms);
        // Only the lower bound is tested. The system may wake a thread later, so an upper one
        // would fail at times.
        EXPECT_GE(ZQThreadTestClock::now() - start, std::chrono::milliseconds(ms));
    }
}

// Lock can be repeated by the thread that holds the mutex, and each Lock needs its own Unlock. The
// other thread blocks in its guard until the count is back to 0.
TEST(ZQ_TMutexTest, HeldThreeTimesItIsFreeOnlyAfterTheThirdUnlock) {
    ZQ_TMutex mutex;
    mutex.Lock().Lock().Lock();
    std::atomic<bool> taken{false};
    std::thread other([&] {
        ZQ_TMutexLock hold(mutex);
        taken = true;
    });
    mutex.Unlock().Unlock();
    // Time for the other thread to take the mutex wrongly after the second Unlock.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(taken.load());
    mutex.Unlock();
    other.join();
    EXPECT_TRUE(taken.load());
}

TEST(ZQ_TMutexTest, AGuardReleasesWhenAnExceptionLeavesItsScope) {
    // The mutex is created through its class info and owned by this pointer. The cast result is
    // only a second view of the same object and must not be deleted.
    std::unique_ptr<ZQ_TObject> made(ZQ_TMutex::StaticClassInfo()->CreateInstance());
    auto* mutex = static_cast<ZQ_TMutex*>(made->CastTo("ZQ_TMutex"));
    ASSERT_NE(mutex, nullptr);
    // The guard is destroyed while the exception travels to the handler, so the mutex is free
    // again before the handler runs. The exception must be caught inside the lambda, since it may
    // not leave a thread.
    const auto throwUnderLock = [mutex] {
        try {
            ZQ_TMutexLock hold(*mutex);
            throw std::runtime_error("inside");
        } catch (const std::runtime_error&) {
        }
    };
    std::thread first(throwUnderLock);
    std::thread second(throwUnderLock);
    first.join();
    second.join();
    std::atomic<bool> taken{false};
    // Another thread has to try: a holder could lock the recursive mutex again and prove nothing.
    // If a guard had failed to release, one of the joins would never return.
    std::thread third([&] {
        ZQ_TMutexLock hold(*mutex);
        taken = true;
    });
    third.join();
    EXPECT_TRUE(taken.load());
    // Only the holder unlocks.
    EXPECT_THROW(mutex->Unlock(), std::system_error);
}

TEST(ZQ_TSemaphoreTest, StartsFreeAndHoldsAtMost65535) {
    ZQ_TSemaphore semaphore;
    // The single starting place is taken here, so the next attempt fails at once with a limit of 0
    // and only after the full time with 50.
    EXPECT_TRUE(semaphore.Lock(0));
    EXPECT_FALSE(semaphore.Lock(0));
    const auto start = ZQThreadTestClock::now();
    EXPECT_FALSE(semaphore.Lock(50));
    EXPECT_GE(ZQThreadTestClock::now() - start, std::chrono::milliseconds(50));
    semaphore.Release();
    EXPECT_TRUE(semaphore.Lock(0));
    // The count is 0 at this point, so exactly the maximum number of unlocks fits and the next one
    // raises. Taking one place makes room for one more.
    for (ZQ_TUInt32 i = 0; i < ZQ_TSemaphore::kMaximumCount; ++i) {
        semaphore.Unlock();
    }
    EXPECT_THROW(semaphore.Unlock(), ZQ_ECouldNotUnlockSemaphore);
    EXPECT_TRUE(semaphore.Lock(0));
    semaphore.Unlock(); // room again
}

TEST(ZQ_TSemaphoreTest, AnUnlockOnAnotherThreadWakesTheWaiter) {
    ZQ_TSemaphore semaphore;
    semaphore.Acquire();
    // Unlike a mutex, a semaphore may be released by a thread that never took it. The delay lets
    // the main thread wait first, but the result is the same if it comes later, because the
    // release is counted.
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        semaphore.Leave();
    });
    EXPECT_TRUE(semaphore.Lock(5000));
    other.join();
}

TEST(ZQ_TEventTest, TimedWaitsAnswerWhetherSignalled) {
    ZQ_TEvent event;
    event.Signal(); // nobody waits: lost
    // The lock is held around the waits. Wait gives it up while waiting and takes it back before
    // it returns, also after a timeout, so the count is 1 again below.
    event.Lock();
    auto start = ZQThreadTestClock::now();
    EXPECT_FALSE(event.Wait(100));
    EXPECT_GE(ZQThreadTestClock::now() - start, std::chrono::milliseconds(100));
    EXPECT_FALSE(event.Wait(0));
    EXPECT_EQ(event.GetLockCount(), 1U);

    std::atomic<bool> stop{false};
    // Signals repeatedly, because one sent while nobody waits is lost. It gets the lock only while
    // the main thread is inside Wait.
    std::thread signaller([&] {
        while (!stop.load()) {
            event.Lock();
            event.Signal();
            event.Unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // Longer than ten days is cut to ten days; a signal still answers true.
    EXPECT_TRUE(event.Wait(0xFFFFFFFFU));
    EXPECT_TRUE(event.Wait(5000));
    // The order matters: the signaller may be blocked in Lock, so the lock has to be released
    // before the join, or both threads would wait for each other.
    stop = true;
    event.Unlock();
    signaller.join();
    EXPECT_EQ(event.GetLockCount(), 0U);
}

TEST(ZQ_TEventTest, UnlockAllAndRelockKeepTheDepth) {
    ZQ_TEvent event;
    event.Lock();
    event.Lock();
    event.Lock();
    // Gives up the whole depth in one step and returns it, so that the same number can be handed
    // to Relock later. The other thread then shows that the lock is really free.
    EXPECT_EQ(event.UnlockAll(), 3U);
    EXPECT_EQ(event.GetLockCount(), 0U);
    std::atomic<bool> taken{false};
    std::thread other([&] {
        event.Lock();
        taken = true;
        event.Unlock();
    });
    other.join();
    EXPECT_TRUE(taken.load());
    event.Relock(3);
    EXPECT_EQ(event.GetLockCount(), 3U);
    // A depth of 0 takes nothing, so the count stays 3. The last UnlockAll confirms this and
    // leaves the event free before it is destroyed.
    event.Relock(0);
    EXPECT_EQ(event.UnlockAll(), 3U);
}
