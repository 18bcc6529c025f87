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

} // namespace
