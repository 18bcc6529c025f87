#include "core/containers/GSignal.h"
#include "core/containers/GEmptyMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test uses ids of its own: signals live for the whole process.
struct Recorder : GReceiver<GEmptyMessage> {
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void Receive(int32_t id, const GEmptyMessage&) override {
        log.push_back(name + "@" + std::to_string(id));
        if (onReceive)
            onReceive();
    }
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> onReceive;
};

void Send(int32_t id) {
    GSignal<GEmptyMessage>::Get(id)->Send(GEmptyMessage());
}

using Log = std::vector<std::string>;

TEST(GSignalTest, ReceiversAreCalledInConnectionOrderOnEverySend) {
    Log log;
    Recorder a(log, "A"), b(log, "B"), c(log, "C");
    a.Connect(1007);
    b.Connect(1007);
    c.Connect(1007);
    Send(1007);
    Send(1007);
    EXPECT_EQ(log, (Log{"A@1007", "B@1007", "C@1007", "A@1007", "B@1007", "C@1007"}));
}

TEST(GSignalTest, ChangesDuringASendFollowTheIteratorRules) {
    struct Case {
        const char* name;
        // What B does while it is being called; A, B and C are connected in that order.
        std::function<void(Recorder& a, Recorder& b, Recorder& c, Recorder& d)> duringB;
        Log expected;
    };
    const int32_t id = 1010;
    const Case cases[] = {
        {"B disconnects itself: C still called once",
         [](Recorder&, Recorder& b, Recorder&, Recorder&) { b.Disconnect(1010); },
         {"A@1010", "B@1010", "C@1010"}},
        {"B disconnects C: C not called",
         [](Recorder&, Recorder&, Recorder& c, Recorder&) { c.Disconnect(1010); },
         {"A@1010", "B@1010"}},
        {"B disconnects A, already called: C still called",
         [](Recorder& a, Recorder&, Recorder&, Recorder&) { a.Disconnect(1010); },
         {"A@1010", "B@1010", "C@1010"}},
        {"B connects D: D called later in the same pass",
         [](Recorder&, Recorder&, Recorder&, Recorder& d) { d.Connect(1010); },
         {"A@1010", "B@1010", "C@1010", "D@1010"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        Recorder ra(log, "A"), rb(log, "B"), rc(log, "C"), rd(log, "D");
        ra.Connect(id);
        rb.Connect(id);
        rc.Connect(id);
        rb.onReceive = [&] { c.duringB(ra, rb, rc, rd); };
        Send(id);
        EXPECT_EQ(log, c.expected);
    }
    EXPECT_EQ(GSignal<GEmptyMessage>::Get(id)->GetReceiverCount(), 0);
}

TEST(GSignalTest, ReceiverDestroyedInsideReceiveIsSafe) {
    Log log;
    Recorder a(log, "A");
    auto* b = new Recorder(log, "B");
    Recorder c(log, "C");
    a.Connect(1020);
    b->Connect(1020);
    c.Connect(1020);
    b->onReceive = [b] { delete b; };
    Send(1020);
    Send(1020);
    EXPECT_EQ(log, (Log{"A@1020", "B@1020", "C@1020", "A@1020", "C@1020"}));
}

TEST(GSignalTest, ConnectingTwiceCallsTwiceUntilOneDisconnect) {
    Log log;
    Recorder a(log, "A");
    a.Connect(1030);
    a.Connect(1030);
    Send(1030);
    EXPECT_EQ(log.size(), 2u);
    a.Disconnect(1030);
    EXPECT_TRUE(a.IsConnected(1030));
    Send(1030);
    EXPECT_EQ(log.size(), 3u);
}

TEST(GSignalTest, DestroyingAReceiverRemovesItFromEverySignal) {
    Log log;
    {
        Recorder a(log, "A");
        a.Connect(1043);
        a.Connect(1045);
    }
    EXPECT_EQ(GSignal<GEmptyMessage>::Get(1043)->GetReceiverCount(), 0);
    EXPECT_EQ(GSignal<GEmptyMessage>::Get(1045)->GetReceiverCount(), 0);
    Send(1043);
    Send(1045);
    EXPECT_TRUE(log.empty());
}

TEST(GSignalTest, DisconnectOfANeverConnectedIdOnlyCreatesTheSignal) {
    Log log;
    Recorder a(log, "A");
    EXPECT_EQ(GSignalBase::Find(1050, &kGMessageTypeToken<GEmptyMessage>), nullptr);
    a.Disconnect(1050);
    EXPECT_NE(GSignalBase::Find(1050, &kGMessageTypeToken<GEmptyMessage>), nullptr);
    EXPECT_FALSE(a.IsConnected(1050));
}

TEST(GSignalTest, OneIdWithTwoMessageTypesKeepsTwoSignals) {
    struct IntReceiver : GReceiver<int> {
        void Receive(int32_t, const int& value) override { received.push_back(value); }
        std::vector<int> received;
    };
    Log log;
    Recorder empty(log, "E");
    IntReceiver numbers;
    empty.Connect(1060);
    numbers.Connect(1060);
    GSignal<int>::Get(1060)->Send(42);
    Send(1060);
    EXPECT_EQ(numbers.received, std::vector<int>{42});
    EXPECT_EQ(log, Log{"E@1060"});
}

TEST(GSignalTest, ExceptionFromAReceiverReachesTheSenderAndLeavesTheSignalUsable) {
    Log log;
    Recorder a(log, "A"), b(log, "B");
    a.Connect(1070);
    b.Connect(1070);
    a.onReceive = [] { throw 7; };
    EXPECT_THROW(Send(1070), int);
    EXPECT_EQ(log, Log{"A@1070"});
    a.onReceive = nullptr;
    Send(1070);
    EXPECT_EQ(log, (Log{"A@1070", "A@1070", "B@1070"}));
}

TEST(GSignalTest, LaterReceiversAreServedThroughTheQueueAndDeleteAllDropsIt) {
    Log log;
    Recorder later(log, "L");
    GSignal<GEmptyMessage>::Get(1080)->AddLaterReceiver(&later);
    const int32_t before = GSignalBase::DelayedCount();
    Send(1080);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(GSignalBase::DelayedCount(), before + 1);

    GSignalBase::DeleteAll();
    EXPECT_FALSE(GSignalBase::HasDelayedQueue());
    EXPECT_TRUE(log.empty());
    GSignalBase::CreateDelayedQueue();
    EXPECT_TRUE(GSignalBase::HasDelayedQueue());

    // Sends after the teardown work on fresh signals without receivers.
    Send(1080);
    EXPECT_EQ(GSignal<GEmptyMessage>::Get(1080)->GetReceiverCount(), 0);
    EXPECT_EQ(GSignalBase::DelayedCount(), 0);
}

// Many receivers leaving in an order other than they came, some while a pass runs (which empties
// more than half of the table under the pass): the rest are called once each, in connection
// order, and counted.
TEST(GSignalTest, ManyReceiversLeavingInAnyOrderKeepTheOthersInOrder) {
    const int32_t id = 1090;
    Log log;
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (int i = 0; i < 1000; ++i) {
        recorders.push_back(std::make_unique<Recorder>(log, std::to_string(i)));
        recorders.back()->Connect(id);
    }
    // Every third from the back, then every third but one from the front.
    for (int i = 999; i >= 0; i -= 3)
        recorders[size_t(i)].reset();
    for (int i = 1; i < 1000; i += 3)
        recorders[size_t(i)].reset();
    EXPECT_EQ(GSignal<GEmptyMessage>::Get(id)->GetReceiverCount(), 333);
    Log expected;
    for (int i = 0; i < 1000; ++i) {
        if (recorders[size_t(i)])
            expected.push_back(std::to_string(i) + "@1090");
    }
    Send(id);
    EXPECT_EQ(log, expected);

    // The first receiver still there disconnects all but the last one while it is called.
    log.clear();
    Recorder* first = nullptr;
    Recorder* last = nullptr;
    for (auto& r : recorders) {
        if (r) {
            first = first ? first : r.get();
            last = r.get();
        }
    }
    first->onReceive = [&] {
        for (auto& r : recorders) {
            if (r && r.get() != first && r.get() != last)
                r.reset();
        }
    };
    Send(id);
    EXPECT_EQ(log, (Log{first->name + "@1090", last->name + "@1090"}));
    first->onReceive = nullptr;
    EXPECT_EQ(GSignal<GEmptyMessage>::Get(id)->GetReceiverCount(), 2);
    log.clear();
    last->Connect(id);
    Send(id);
    EXPECT_EQ(log, (Log{first->name + "@1090", last->name + "@1090", last->name + "@1090"}));
    recorders.clear();
    EXPECT_EQ(GSignal<GEmptyMessage>::Get(id)->GetReceiverCount(), 0);
}

// Connections, sends and disconnections on signals of ids from `base` on, the slots found the
// way `scanned` says (and the other way part of the time): what each send called, with the ids
// taken from base, and the receiver counts between.
Log SlotWaysScenario(int32_t base, bool scanned) {
    Log log;
    const auto note = [&](const std::string& what) { log.push_back(what); };
    const auto count = [&](int32_t id) {
        note("count " + std::to_string(GSignal<GEmptyMessage>::Get(id)->GetReceiverCount()));
    };
    GSignalBase::SetSmallTablesScanned(scanned);
    // A few receivers, one of them twice, leaving one connection at a time.
    {
        Log calls;
        Recorder a(calls, "A"), b(calls, "B"), c(calls, "C");
        a.Connect(base);
        b.Connect(base);
        a.Connect(base);
        c.Connect(base);
        Send(base);
        b.Disconnect(base);
        Send(base);
        a.Disconnect(base);
        Send(base);
        count(base);
        // C takes B's place and A leaves for good while C is called.
        b.Connect(base);
        c.onReceive = [&] { a.Disconnect(base); };
        Send(base);
        c.onReceive = nullptr;
        Send(base);
        count(base);
        log.insert(log.end(), calls.begin(), calls.end());
    }
    count(base);
    // Enough receivers to pass the most a looked-through table holds, leaving in another order
    // than they came, some while a pass runs, one of them deleting itself.
    {
        const int32_t id = base + 1;
        Log calls;
        std::vector<std::unique_ptr<Recorder>> recorders;
        for (int i = 0; i < 40; ++i) {
            recorders.push_back(std::make_unique<Recorder>(calls, std::to_string(i)));
            recorders.back()->Connect(id);
            if (i % 7 == 3)
                recorders.back()->Connect(id);
        }
        for (int i = 39; i >= 0; i -= 3)
            recorders[size_t(i)].reset();
        count(id);
        Send(id);
        recorders[1]->onReceive = [&] {
            for (int i = 20; i < 30; ++i)
                recorders[size_t(i)].reset();
        };
        Recorder* self = recorders[4].get();
        self->onReceive = [&] { recorders[4].reset(); };
        Send(id);
        recorders[1]->onReceive = nullptr;
        count(id);
        Send(id);
        for (int i = 0; i < 40; i += 2)
            recorders[size_t(i)].reset();
        count(id);
        Send(id);
        log.insert(log.end(), calls.begin(), calls.end());
    }
    count(base + 1);
    // Connections made one way and left the other, both ways round.
    {
        const int32_t id = base + 2;
        Log calls;
        std::vector<std::unique_ptr<Recorder>> recorders;
        for (int i = 0; i < 6; ++i) {
            recorders.push_back(std::make_unique<Recorder>(calls, std::to_string(i)));
            recorders.back()->Connect(id);
        }
        GSignalBase::SetSmallTablesScanned(!scanned);
        for (int i = 6; i < 24; ++i) {
            recorders.push_back(std::make_unique<Recorder>(calls, std::to_string(i)));
            recorders.back()->Connect(id);
        }
        for (int i = 0; i < 24; i += 4)
            recorders[size_t(i)]->Disconnect(id);
        Send(id);
        count(id);
        GSignalBase::SetSmallTablesScanned(scanned);
        for (int i = 1; i < 24; i += 2)
            recorders[size_t(i)].reset();
        Send(id);
        count(id);
        recorders.clear();
        count(id);
        log.insert(log.end(), calls.begin(), calls.end());
    }
    GSignalBase::SetSmallTablesScanned(true);
    // The ids relative to base, so that the two ways' logs compare.
    for (std::string& entry : log) {
        const size_t at = entry.find('@');
        if (at != std::string::npos)
            entry =
                entry.substr(0, at + 1) + std::to_string(std::stoi(entry.substr(at + 1)) - base);
    }
    return log;
}

// The slots of a signal's receivers found by looking through its table or through the map beside
// it: the same receivers called in the same order and counted alike, whichever way the
// connections were made and left.
TEST(GSignalTest, SlotsLookedThroughOrMappedCallAndCountAlike) {
    const Log scanned = SlotWaysScenario(1100, true);
    const Log mapped = SlotWaysScenario(1200, false);
    EXPECT_EQ(scanned, mapped);
    // The scenario's first part, called as the connections stand.
    const Log first(scanned.begin(), scanned.begin() + 16);
    EXPECT_EQ(first, (Log{"count 2", "count 2", "A@0", "B@0", "A@0", "C@0", "A@0", "A@0", "C@0",
                          "A@0", "C@0", "A@0", "C@0", "B@0", "C@0", "B@0"}));
    EXPECT_EQ(GSignal<GEmptyMessage>::Get(1100)->GetReceiverCount(), 0);
    EXPECT_EQ(GSignal<GEmptyMessage>::Get(1202)->GetReceiverCount(), 0);
}

// A receiver that leaves a signal's table drops only its own first connection: the slot of its
// later connection and every other receiver's stay, in order; the table compacted in place takes
// new connections after those left.
TEST(GSignalTest, ALookedThroughTableDropsTheFirstConnectionLeft) {
    const int32_t id = 1300;
    Log log;
    Recorder a(log, "A"), b(log, "B"), c(log, "C");
    a.Connect(id);
    b.Connect(id);
    a.Connect(id);
    a.Disconnect(id);
    Send(id);
    EXPECT_EQ(log, (Log{"B@1300", "A@1300"}));
    b.Disconnect(id);
    c.Connect(id);
    b.Connect(id);
    log.clear();
    Send(id);
    EXPECT_EQ(log, (Log{"A@1300", "C@1300", "B@1300"}));
    EXPECT_EQ(GSignal<GEmptyMessage>::Get(id)->GetReceiverCount(), 3);
}

} // namespace
