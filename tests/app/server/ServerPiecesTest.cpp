// The server session's pieces that need no server: the order of the libraries' initialisations,
// the syncer message's link, which broker events count as changed named values, and the updater
// that merges bursts of them.
#include "app/KeyLoomsListener.h"
#include "app/ModuleInitialization.h"
#include "app/ServerSession.h"
#include "app/Updater.h"

#include "QJServer/qj_module.h"
#include "RIZAror/zqm_module.h"
#include "WJAuthQt/WJAuthQt.h"
#include "WJSyncLib/WJSyncer.h"
#include "ZQTypes/zq_initialization.h"
#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tstring.h"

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

// Exercises pieces of the server session in-process, with tables of inputs and small callbacks in
// place of a server. The module functions append their numbers to gCalls, so the order and the
// stopping point of RunModuleInitializations can be read afterwards. Event builds the dictionaries
// that KeyLoomsListener::Classify judges. RunCounter is what an Updater calls from its own thread
// while the test's thread holds, releases and waits for it; one mutex and one condition variable
// join the two sides.
std::vector<int> gCalls;
bool gFailSecond = false;

bool FirstModule() {
    gCalls.push_back(1);
    return true;
}
bool SecondModule() {
    // Recorded before the result is returned, so a failing module still appears in gCalls.
    gCalls.push_back(2);
    return !gFailSecond;
}
bool ThirdModule() {
    gCalls.push_back(3);
    return true;
}

TEST(ServerModulesTest, TheFiveLibrariesStartInTheirOrder) {
    int count = 0;
    const ModuleInitFunction* functions = ServerModuleInitializations(count);
    const std::vector<ModuleInitFunction> expected = {
        &__ZQ_INITIALIZATION_FUNCTION_zqtypes__, &__ZQ_INITIALIZATION_FUNCTION_RIZAror__,
        &__ZQ_INITIALIZATION_FUNCTION_wjsynclib__, &__ZQ_INITIALIZATION_FUNCTION_WJAuthQt__,
        &__ZQ_INITIALIZATION_FUNCTION_qjserver_c__};
    ASSERT_EQ(count, 5);
    EXPECT_EQ(std::vector<ModuleInitFunction>(functions, functions + count), expected);
    EXPECT_TRUE(__ZQ_INITIALIZATION_FUNCTION_VarluneProfileEditor__());
    EXPECT_TRUE(__ZQ_INITIALIZATION_FUNCTION_VarluneProfileEditor__());
}

TEST(ServerModulesTest, TheFirstFailureStopsTheRest) {
    const ModuleInitFunction functions[] = {&FirstModule, &SecondModule, &ThirdModule};
    struct Case {
        bool failSecond;
        bool result;
        std::vector<int> calls;
    };
    const Case cases[] = {{false, true, {1, 2, 3}}, {true, false, {1, 2}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.failSecond ? "second fails" : "all succeed");
        // Without this the second case would also see the first one's calls: 1, 2, 3, 1, 2.
        gCalls.clear();
        gFailSecond = test.failSecond;
        EXPECT_EQ(RunModuleInitializations(functions, 3), test.result);
        EXPECT_EQ(gCalls, test.calls);
    }
}

TEST(SyncerMessageTest, TheServerNameCannotLeaveTheLinkOrTheText) {
    struct Case {
        const char* server;
        const char* anchor;
    };
    // The name stands twice in each anchor and is encoded differently: percent-encoded in the
    // link, HTML-escaped in the text. A quote becomes %27 in the link, where it would otherwise
    // close the attribute, but stays a quote in the text. The colon before a port is kept in both.
    const Case cases[] = {
        {"localhost", "<a href='https://localhost/workspaces/#/downloads?tab=tools'>"
                      "https://localhost/workspaces/#/downloads?tab=tools</a>"},
        {"hub.example:8443", "<a href='https://hub.example:8443/workspaces/#/downloads?tab=tools'>"
                             "https://hub.example:8443/workspaces/#/downloads?tab=tools</a>"},
        {"x'><b>&y", "<a href='https://x%27%3E%3Cb%3E%26y/workspaces/#/downloads?tab=tools'>"
                     "https://x'&gt;&lt;b&gt;&amp;y/workspaces/#/downloads?tab=tools</a>"},
        {"a b/c", "<a href='https://a%20b%2Fc/workspaces/#/downloads?tab=tools'>"
                  "https://a b/c/workspaces/#/downloads?tab=tools</a>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.server);
        EXPECT_EQ(SyncerDownloadsAnchor(QString::fromUtf8(test.server)).toStdString(), test.anchor);
    }
}

// A null key or action leaves the entry out, which is a different input from an empty string.
ZQ_TDict Event(const char* key, const char* action) {
    ZQ_TDict event;
    event.Set("Type", ZQ_TAny(ZQ_TString("ZIV")));
    if (key)
        event.Set("Key", ZQ_TAny(ZQ_TString(key)));
    if (action)
        event.Set("Action", ZQ_TAny(ZQ_TString(action)));
    return event;
}

TEST(KeyLoomsEventTest, KeysAndActionsGiveKindsAndNames) {
    struct Case {
        const char* key;
        const char* action;
        bool counts;
        int32_t kind;
        const char* name;
    };
    // The name is a slash and whatever follows the last slash of the key, so Resources/tname_a/b
    // gives /b. The prefix must stand at the very start with its underscore, and actions are
    // matched with their case: setat does not count.
    const Case cases[] = {
        {"Resources/tname_Client", "BranchAt", true, 1, "/tname_Client"},
        {"Resources/tname_Client", "SetAt", true, 2, "/tname_Client"},
        {"Resources/tname_Client", "Delete", true, 4, "/tname_Client"},
        {"Resources/tname_", "SetAt", true, 2, "/tname_"},
        {"Resources/tname_a/b", "SetAt", true, 2, "/b"},
        {"Resources/tname_Client", "Rename", false, 0, ""},
        {"Resources/tname_Client", "setat", false, 0, ""},
        {"Resources/x", "SetAt", false, 0, ""},
        {"Resources/tnameClient", "SetAt", false, 0, ""},
        {"Other/Resources/tname_Client", "SetAt", false, 0, ""},
        {"Resources/tname_Client", nullptr, false, 0, ""},
        {nullptr, "SetAt", false, 0, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.key ? test.key : "(no key)") + " " +
                     (test.action ? test.action : "(no action)"));
        int32_t kind = 0;
        QString name;
        EXPECT_EQ(KeyLoomsListener::Classify(Event(test.key, test.action), kind, name),
                  test.counts);
        // For events that do not count, the 0 and the empty name in the table are fillers and are
        // not compared.
        if (test.counts) {
            EXPECT_EQ(kind, test.kind);
            EXPECT_EQ(name.toStdString(), test.name);
        }
    }
}

TEST(KeyLoomsEventTest, ValuesOfAnotherKindCountAsNoMatch) {
    ZQ_TDict numberKey;
    numberKey.Set("Key", ZQ_TAny(ZQ_TInt32(7)));
    numberKey.Set("Action", ZQ_TAny(ZQ_TString("SetAt")));
    ZQ_TDict numberAction;
    numberAction.Set("Key", ZQ_TAny(ZQ_TString("Resources/tname_Client")));
    numberAction.Set("Action", ZQ_TAny(ZQ_TBool(true)));
    for (const ZQ_TDict* event : {&numberKey, &numberAction}) {
        int32_t kind = 0;
        QString name;
        EXPECT_FALSE(KeyLoomsListener::Classify(*event, kind, name));
    }
}

// Counts the updater's runs; a run may be held until the test lets it go.
class RunCounter {
public:
    // Called on the updater's thread. The start is counted before the hold, so WaitForStarted can
    // see a run that is still blocked; the wait gives up the mutex, which lets Hold and the other
    // methods in meanwhile.
    void Run() {
        std::unique_lock<std::mutex> lock(mMutex);
        ++mStarted;
        mChanged.notify_all();
        mChanged.wait(lock, [this] { return !mHold; });
        ++mFinished;
        mChanged.notify_all();
    }
    void Hold(bool hold) {
        std::lock_guard<std::mutex> lock(mMutex);
        mHold = hold;
        // Wakes a held Run; without it a run that is already waiting would not notice the release.
        mChanged.notify_all();
    }
    bool WaitForStarted(int count) {
        std::unique_lock<std::mutex> lock(mMutex);
        return mChanged.wait_for(lock, std::chrono::seconds(10), [&] { return mStarted >= count; });
    }
    bool WaitForFinished(int count) {
        std::unique_lock<std::mutex> lock(mMutex);
        return mChanged.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return mFinished >= count; });
    }
    int Started() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mStarted;
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    int mStarted = 0;
    int mFinished = 0;
    bool mHold = false;
};

TEST(UpdaterTest, ABurstOfRequestsIsServedByOneRun) {
    // Declared before the updater and so destroyed after it, because the callback refers to it.
    RunCounter counter;
    Updater updater([&] { counter.Run(); }, std::chrono::milliseconds(100));
    for (int i = 0; i < 5; ++i)
        updater.Request();
    ASSERT_TRUE(counter.WaitForFinished(1));
    // A second run would have started within its delay.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(counter.Started(), 1);
}

TEST(UpdaterTest, RequestsDuringARunCauseExactlyOneMore) {
    RunCounter counter;
    // Held before the first request, so that the three later requests certainly arrive while the
    // first run is still going.
    counter.Hold(true);
    Updater updater([&] { counter.Run(); }, std::chrono::milliseconds(50));
    updater.Request();
    ASSERT_TRUE(counter.WaitForStarted(1));
    for (int i = 0; i < 3; ++i)
        updater.Request();
    counter.Hold(false);
    ASSERT_TRUE(counter.WaitForFinished(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // One held run plus one for the three requests; a third would have started within the 150 ms,
    // three times the delay.
    EXPECT_EQ(counter.Started(), 2);
}

TEST(UpdaterTest, NoRequestNoRunAndTheStopWakesTheWaitAndTheDelay) {
    std::atomic<int> runs{0};
    {
        // Its thread has had no request when the block ends, so the destructor has to end it
        // without one.
        Updater idle([&] { ++runs; });
    }
    const auto start = std::chrono::steady_clock::now();
    {
        // The destructor must cut the thirty-second delay short, and runs staying 0 shows that the
        // pending request is dropped.
        Updater delaying([&] { ++runs; }, std::chrono::seconds(30));
        delaying.Request();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(runs, 0);
}

TEST(UpdaterTest, AnExceptionEndsTheThreadAndLaterRequestsOnlyMark) {
    std::atomic<int> runs{0};
    Updater updater(
        [&] {
            ++runs;
            // An exception that left a thread's function would end the whole program, so the
            // updater has to catch it and let its thread finish.
            throw std::runtime_error("no server");
        },
        std::chrono::milliseconds(10));
    updater.Request();
    for (int i = 0; i < 500 && updater.IsRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(updater.IsRunning());
    updater.Request();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(runs, 1);

    // With no callable to run, the first request has to end the thread in the same way.
    Updater empty(Updater::Callable(), std::chrono::milliseconds(10));
    empty.Request();
    for (int i = 0; i < 500 && empty.IsRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(empty.IsRunning());
}

} // namespace
