/*
 * Drives an EB_TListener against a hub and an event port that live in the test's own process, with
 * the tunnel switched off. The hub answers the listener's calls to "EventBroker" from replies
 * scripted beforehand, which name the event port to connect to; the test then sends frames there
 * or drops the connection. The outcome is read from two sides: the recorder holds events,
 * pseudo-events and log lines, and the hub holds the calls it received. Replies must be scripted
 * before the connect that uses them, and the recorder must outlive the listener, whose threads
 * write to it.
 */
#include "EventBroker/eb_tlistener.h"

#include "RIZAror/zqm_module.h"
#include "RIZAror/zqm_tclient.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tstring.h"
#include "ZQTypes/zq_ttime.h"
#include "tests/EventBroker/EBTestSupport.h"
#include "tests/RIZAror/hub/BrokerEventPort.h"
#include "tests/RIZAror/hub/TestHub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The listener reaches the hub's daemon on port 8088: these suites run in a network namespace of
// their own (tests/run-private-net).

namespace {

using namespace ebtest;
using hub::BrokerEventPort;
using hub::Bytes;
using hub::Reply;
using hub::TestHub;
using hub::Writer;

// The listeners are locals of the test bodies, so their threads have been stopped before the hub,
// the event port and the recorder declared here are destroyed.
class EB_TListenerPrivateNetTest : public ::testing::Test {
protected:
    EB_TListenerPrivateNetTest() {
        // The tunnel setting is static, shared by the whole process, so it is set here whatever an
        // earlier test left behind.
        ZQM_TClient::SetUseTunnel(false);
        m_hub = std::make_unique<TestHub>(hub::HubOptions());
        m_hub->AddServer("EventBroker");
        // A threshold inherited from the caller's environment could add warnings to the log, and
        // some tests compare the log as a whole.
        unsetenv("EB_LOG_LATE_EVENTS_SECONDS");
    }

    // One reply serves one connect. A test that expects a reconnect passes 2, or scripts the later
    // reply itself after the failures that are to come first.
    void ScriptBrokerPort(std::uint16_t port, int times = 1) {
        for (int i = 0; i < times; ++i) {
            m_hub->Script("EventBroker",
                          Reply::Value(Writer().AnyUInt16(port).Get(), "BrokerPort"));
        }
    }

    // The calls of one method, in the order in which the hub lists them. They are copies, so later
    // traffic does not change a result already taken.
    std::vector<hub::Request> BrokerCalls(const std::string& method) {
        std::vector<hub::Request> calls;
        for (const hub::Request& request : m_hub->RequestsTo("EventBroker")) {
            if (request.method == method) {
                calls.push_back(request);
            }
        }
        return calls;
    }

    std::unique_ptr<TestHub> m_hub;
    BrokerEventPort m_events;
    Recorder m_recorder;
};

// Follows one connection from the locate to the delivered events. Start returns after the
// connection, the identification and the filters are done, which is why the checks up to the first
// frame need no waiting.
TEST_F(EB_TListenerPrivateNetTest, EventsArriveInOrderAfterIdentificationAndFilters) {
    ScriptBrokerPort(m_events.Port());
    RecordingListener listener(m_recorder);
    listener.AddFilter(TypeFilter("ZIV"));
    listener.AddFilter(TypeFilter("ZIV")); // equal: kept once
    listener.Start(ZQ_TString("localhost"));
    ASSERT_EQ(m_events.Connections(), 1);
    // The id is the 36 characters the event port sends in its greeting; the listener must hand the
    // same text back in its later calls.
    EXPECT_STREQ(listener.GetListenerId().GetUTF8(), "0123456789abcdef0123456789abcdef0123");

    // The locate asks the daemon for the server "EventBroker" with locate number 1.
    bool located = false;
    for (const hub::Request& request : m_hub->RequestsTo("ZQMD")) {
        if (request.method == "LocateEx") {
            located = true;
            EXPECT_EQ(request.request.dict.at("P1").text, "EventBroker");
            EXPECT_EQ(request.request.dict.at("P2").unsignedValue, 1u);
        }
    }
    EXPECT_TRUE(located);
    // The whole list is compared, so an additional call fails the test as well. AddFilter appears
    // once although two equal filters were added.
    EXPECT_EQ(m_hub->Methods("EventBroker"),
              (std::vector<std::string>{"SetClientIdentification", "BrokerPort",
                                        "SetListenerIdentification", "AddFilter"}));
    // The port of the listener's own end of the event connection. The listener passes it as P2,
    // next to the id in P3, in both the identification and the filter calls.
    const std::uint16_t localPort = m_events.LatestPeerPort();
    // The dictionary is copied out with auto; a reference into the temporary vector would dangle
    // after this statement.
    const auto identification = BrokerCalls("SetListenerIdentification").at(0).request.dict;
    EXPECT_FALSE(identification.at("P1").text.empty());
    EXPECT_EQ(identification.at("P2").anyCode, 7); // unsigned 16-bit
    EXPECT_EQ(identification.at("P2").unsignedValue, localPort);
    EXPECT_EQ(identification.at("P3").text, "0123456789abcdef0123456789abcdef0123");
    const auto filter = BrokerCalls("AddFilter").at(0).request.dict;
    EXPECT_EQ(filter.at("P1").kind, hub::Item::Kind::kDict);
    EXPECT_EQ(filter.at("P1").dict.at("Type").text, "ZIV");
    EXPECT_EQ(filter.at("P2").unsignedValue, localPort);
    EXPECT_EQ(filter.at("P3").text, "0123456789abcdef0123456789abcdef0123");

    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(m_events.SendFrame(SeqEvent(n)));
    }
    ASSERT_TRUE(m_recorder.WaitForEntries(3));
    EXPECT_EQ(m_recorder.Entries(), (std::vector<std::string>{"Seq 1", "Seq 2", "Seq 3"}));

    // A new filter is sent at once; an equal one again is not.
    listener.AddFilter(TypeFilter("ZZZ"));
    listener.AddFilter(TypeFilter("ZIV"));
    listener.AddFilter(TypeFilter("ZZZ"));
    // Two calls in total: "ZIV" sent by Start and "ZZZ" sent by AddFilter on the open connection.
    // AddFilter returns after its call, so nothing is waited for.
    const auto filters = BrokerCalls("AddFilter");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[1].request.dict.at("P1").dict.at("Type").text, "ZZZ");
}

// When the broker does not know BrokerPort, the listener falls back to ServerPort and expects a
// greeting without an id. It then sends an empty P3 in the calls that would otherwise carry the
// id.
TEST_F(EB_TListenerPrivateNetTest, ABrokerNamingOnlyItsServerPortSendsNoId) {
    m_hub->Script("EventBroker",
                  Reply::Failure("ZQM_ENoSuchServerMethod", "BrokerPort", "BrokerPort"));
    m_hub->Script("EventBroker",
                  Reply::Value(Writer().AnyUInt16(m_events.Port()).Get(), "ServerPort"));
    // Just the two letters. If the listener still tried to read 36 characters of id, it would
    // consume the start of the first frame and "Seq 7" would not arrive.
    m_events.ScriptGreeting({'O', 'K'});
    RecordingListener listener(m_recorder);
    listener.AddFilter(TypeFilter("ZIV"));
    listener.Start(ZQ_TString("localhost"));
    EXPECT_TRUE(listener.GetListenerId().IsEmpty());
    EXPECT_EQ(m_hub->Methods("EventBroker"),
              (std::vector<std::string>{"SetClientIdentification", "BrokerPort", "ServerPort",
                                        "SetListenerIdentification", "AddFilter"}));
    EXPECT_EQ(BrokerCalls("SetListenerIdentification").at(0).request.dict.at("P3").text, "");
    EXPECT_EQ(BrokerCalls("AddFilter").at(0).request.dict.at("P3").text, "");
    // The first frame follows the greeting directly: no id was read from it.
    ASSERT_TRUE(m_events.SendFrame(SeqEvent(7)));
    ASSERT_TRUE(m_recorder.WaitForEntries(1));
    EXPECT_EQ(m_recorder.Entries().at(0), "Seq 7");
}

// The port may come in a narrower integer type than the usual one: 200 fits into a single byte.
TEST_F(EB_TListenerPrivateNetTest, AnEightBitPortIsAccepted) {
    BrokerEventPort lowPort(200);
    // The value is put together by hand: the tag, type code 6 and one byte. AnyUInt16 would write
    // the 16-bit type, whose code is 7.
    m_hub->Script(
        "EventBroker",
        Reply::Value(Writer().Byte(hub::tag::kAny).UInt8(6).UInt8(200).Get(), "BrokerPort"));
    RecordingListener listener(m_recorder);
    listener.Start(ZQ_TString("localhost"));
    EXPECT_EQ(lowPort.Connections(), 1);
    ASSERT_TRUE(lowPort.SendFrame(SeqEvent(1)));
    ASSERT_TRUE(m_recorder.WaitForEntries(1));
}

// A failure of the first connect reaches the caller as an exception, whether the connect is
// started by the constructor or by Start. No reconnect is tried in its place.
TEST_F(EB_TListenerPrivateNetTest, FailuresOfTheFirstConnectLeaveTheConstructor) {
    struct Case {
        const char* name;
        Bytes greeting;
        bool addFilterFails;
    };
    // An empty greeting makes the event port close without sending anything. The third case greets
    // properly, so that the connect gets as far as the AddFilter call.
    const Case cases[] = {
        {"greeting other than OK", {'N', 'O'}, false},
        {"connection closed before the greeting", {}, false},
        {"filter refused by the broker", BrokerEventPort::DefaultGreeting(std::string(36, 'x')),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptBrokerPort(m_events.Port());
        m_events.ScriptGreeting(c.greeting);
        if (c.addFilterFails) {
            m_hub->Script("EventBroker", Reply::Failure("ZQM_EException", "no", "AddFilter"));
        }
        ZQM_TClient::SetUseTunnel(false);
        try {
            // The filter has to be known before the connect, so this case builds the listener
            // unconnected and calls Start. The greeting cases can let the constructor connect.
            if (c.addFilterFails) {
                RecordingListener listener(m_recorder);
                listener.AddFilter(TypeFilter("ZIV"));
                listener.Start(ZQ_TString("localhost"));
            } else {
                EB_TListener listener(ZQ_TString("localhost"), true);
            }
            ADD_FAILURE() << "connected";
        } catch (const ZQ_ECouldNotReadFromSocket& failure) {
            // A socket read failure belongs to the two greeting cases. The refused filter must
            // arrive as a different ZQ_EException, taken by the next handler.
            EXPECT_FALSE(c.addFilterFails);
            if (!c.greeting.empty()) {
                // The line number is compared exactly, so the position the listener reports with
                // this failure is part of what the test fixes. With an empty greeting the position
                // is left unchecked.
                EXPECT_EQ(failure.GetLine(), 717u);
                EXPECT_NE(std::string(failure.GetFile().GetUTF8()).find("eb_tlistener"),
                          std::string::npos);
            }
        } catch (const ZQ_EException&) {
            EXPECT_TRUE(c.addFilterFails);
        }
    }
}

// A frame that cannot be decoded costs one log line and nothing else: the connection stays, and
// the next frame is read from the right place.
TEST_F(EB_TListenerPrivateNetTest, FramesThatHoldNoEventAreDroppedAndReadingGoesOn) {
    struct Case {
        const char* name;
        Bytes payload;
    };
    const Case cases[] = {
        {"length 0", {}},
        {"a string, not a dictionary", Writer().String("event").Get()},
        {"a truncated dictionary", Bytes{hub::tag::kDict, 0, 0, 0, 5}},
        {"an unknown tag", Bytes{0xF0, 1, 2, 3}},
    };
    ScriptBrokerPort(m_events.Port());
    RecordingListener listener(m_recorder);
    listener.Start(ZQ_TString("localhost"));
    // Runs on across the cases because the recorder does too: after case n the entries are exactly
    // "Seq 1" to "Seq n".
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int failures = m_recorder.CountLog("Failed to unmarshall event:");
        ASSERT_TRUE(m_events.SendFrame(c.payload));
        // The good event serves as a fence. Frames are handled in order, so once it has been
        // delivered the failure of the frame before it is already in the log, and no sleep is
        // needed.
        ASSERT_TRUE(m_events.SendFrame(SeqEvent(++n)));
        ASSERT_TRUE(m_recorder.WaitForEntries(static_cast<std::size_t>(n)));
        EXPECT_EQ(m_recorder.Entries().back(), "Seq " + std::to_string(n));
        EXPECT_EQ(m_recorder.CountLog("Failed to unmarshall event:"), failures + 1);
    }
    EXPECT_EQ(m_events.Connections(), 1);
    EXPECT_EQ(m_recorder.CountLog("Connection lost"), 0);
}

// The announced length alone must end the connection; a listener that waited for the payload would
// hang here, since none follows. The drop is then handled like any other, with a reconnect.
TEST_F(EB_TListenerPrivateNetTest, AFrameLongerThanAnyEventEndsTheConnectionAndReconnects) {
    // One reply for the first connect and one for the reconnect.
    ScriptBrokerPort(m_events.Port(), 2);
    RecordingListener listener(m_recorder);
    listener.Start(ZQ_TString("localhost"));
    // 64 MiB + 1, announced but never sent.
    ASSERT_TRUE(m_events.Send(Bytes{0x04, 0x00, 0x00, 0x01}));
    ASSERT_TRUE(m_recorder.WaitForEntries(4)); // drop, drop handler, up, up handler
    // The overridden hooks and the handlers both run, the hook first: "drop" comes from
    // OnConnectionDropped and "drop handler" from the function that was set.
    EXPECT_EQ(m_recorder.Entries(),
              (std::vector<std::string>{"drop", "drop handler", "up", "up handler"}));
    EXPECT_EQ(m_recorder.CountLog("Connection lost:"), 1);
    EXPECT_EQ(m_recorder.CountLog("Reconnected"), 1);
    EXPECT_EQ(m_events.Connections(), 2);
    ASSERT_TRUE(m_events.SendFrame(SeqEvent(9)));
    ASSERT_TRUE(m_recorder.WaitForEntries(5));
    EXPECT_EQ(m_recorder.Entries().back(), "Seq 9");
}

// Pseudo-events take their turn behind the events queued before them. The handler is held at the
// first event while the reader loses the connection and reconnects, so "drop" and "up" have to
// wait behind "Seq 1" to "Seq 3".
TEST_F(EB_TListenerPrivateNetTest, ADropComesAfterTheQueuedEventsAndTheRestoreAfterTheReconnect) {
    ScriptBrokerPort(m_events.Port());
    // The first reconnect attempt finds no broker port; the second one connects.
    m_hub->Script("EventBroker", Reply::Failure("ZQM_EException", "not yet", "BrokerPort"));
    ScriptBrokerPort(m_events.Port());
    // The gate is declared before the listener and therefore outlives it, as the handler refers to
    // it from the listener's thread.
    std::mutex gateMutex;
    std::condition_variable gateOpened;
    bool open = false;
    RecordingListener listener(m_recorder);
    // Replaces the handler that RecordingListener installed. Once open is true it stays so, and
    // the later events pass the wait at once.
    listener.SetEventHandler([&](ZQ_TDict& event) {
        std::unique_lock<std::mutex> lock(gateMutex);
        gateOpened.wait(lock, [&] { return open; });
        m_recorder.Add("Seq " + std::to_string(event.Get("Seq").ToInt32()));
    });
    listener.Start(ZQ_TString("localhost"));
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(m_events.SendFrame(SeqEvent(n)));
    }
    m_events.Drop();
    // The log is used for waiting because the entries cannot grow while the handler is held. That
    // both lines appear shows that reconnecting does not depend on the handler returning.
    ASSERT_TRUE(m_recorder.WaitForLog("Failed to connect:"));
    ASSERT_TRUE(m_recorder.WaitForLog("Reconnected"));
    {
        std::lock_guard<std::mutex> guard(gateMutex);
        open = true;
    }
    gateOpened.notify_all();
    // Seven entries: three events, then a hook and a handler for the drop and the same pair for
    // the restore.
    ASSERT_TRUE(m_recorder.WaitForEntries(7));
    EXPECT_EQ(m_recorder.Entries(), (std::vector<std::string>{"Seq 1", "Seq 2", "Seq 3", "drop",
                                                              "drop handler", "up", "up handler"}));
    EXPECT_EQ(m_events.Connections(), 2);
}

// The destructor must cut the reconnect loop short and must not announce a restore.
TEST_F(EB_TListenerPrivateNetTest, DestroyingDuringTheReconnectPauseEndsWithoutARestore) {
    ScriptBrokerPort(m_events.Port());
    // Several refusals are scripted so that further attempts before the destructor takes effect
    // fail as well.
    for (int i = 0; i < 5; ++i) {
        m_hub->Script("EventBroker", Reply::Failure("ZQM_EException", "not yet", "BrokerPort"));
    }
    {
        RecordingListener listener(m_recorder);
        listener.Start(ZQ_TString("localhost"));
        m_events.Drop();
        // Seeing the failed attempt ensures that the listener is destroyed while it is
        // reconnecting, not before it has noticed the drop.
        ASSERT_TRUE(m_recorder.WaitForLog("Failed to connect:"));
    }
    // Read after the listener is gone, so nothing can be added any more. Whether "drop" was still
    // delivered is left open; just "up" is ruled out.
    const std::vector<std::string> entries = m_recorder.Entries();
    for (const std::string& entry : entries) {
        EXPECT_NE(entry, "up");
    }
    EXPECT_EQ(m_recorder.CountLog("Reconnected"), 0);
    EXPECT_EQ(m_events.Connections(), 1);
}

// An exception from the owner's handler must not end the dispatching thread, and that includes one
// not derived from std::exception, such as the int thrown for event 2.
TEST_F(EB_TListenerPrivateNetTest, HandlerExceptionsAreSwallowed) {
    ScriptBrokerPort(m_events.Port());
    RecordingListener listener(m_recorder);
    listener.SetEventHandler([&](ZQ_TDict& event) {
        const int n = event.Get("Seq").ToInt32();
        m_recorder.Add("Seq " + std::to_string(n));
        if (n == 1) {
            throw std::runtime_error("handler failed");
        }
        if (n == 2) {
            throw 42;
        }
    });
    listener.Start(ZQ_TString("localhost"));
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(m_events.SendFrame(SeqEvent(n)));
    }
    ASSERT_TRUE(m_recorder.WaitForEntries(3));
    EXPECT_EQ(m_recorder.Entries(), (std::vector<std::string>{"Seq 1", "Seq 2", "Seq 3"}));
    // The exceptions leave no trace in the log either.
    EXPECT_EQ(m_recorder.LogLines().size(), 0u);
}

// Overflow of the event queue is final: the connection is closed, what was queued is still
// delivered, and neither a drop nor a restore is announced.
TEST_F(EB_TListenerPrivateNetTest, The999999thQueuedEventClosesTheConnectionForGood) {
    // The second reply would let a reconnect succeed, so the single connection counted at the end
    // shows that none was tried.
    ScriptBrokerPort(m_events.Port(), 2);
    std::mutex gateMutex;
    std::condition_variable gateOpened;
    bool open = false;
    // The counters are atomic because the listener's threads raise them while the test thread
    // reads them.
    std::atomic<int> events{0};
    std::atomic<int> pseudoEvents{0};
    std::atomic<int> slowDowns{0};
    std::atomic<int> overflows{0};
    EB_TListener listener(ZQ_TString(), false);
    listener.SetLogFunction([&](const ZQ_TString& line) {
        const std::string text = line.GetUTF8();
        // The comparison adds 1 for an exact match and 0 otherwise, so a changed wording shows up
        // as a wrong count.
        slowDowns += text == "High water reached(900000).  Slowing down reading of events";
        overflows += text == "EventBuffer overflow (1000000). Closing connection";
    });
    // The handler stalls on the first event until the test lets it go.
    std::condition_variable delivered;
    listener.SetEventHandler([&](ZQ_TDict&) {
        std::unique_lock<std::mutex> lock(gateMutex);
        gateOpened.wait(lock, [&] { return open; });
        if (++events == 1000000) {
            delivered.notify_all();
        }
    });
    listener.SetDropHandler([&] { ++pseudoEvents; });
    listener.SetRestoreHandler([&] { ++pseudoEvents; });
    // With a real pause, the nearly 100000 slow-downs expected below would add up to a very long
    // test.
    listener.SetSlowDownPause(0);
    listener.Start(ZQ_TString("localhost"));
    const Bytes frame = BrokerEventPort::Frame(SeqEvent(1));
    // The stalled handler holds the first event; the queue's 999999th is the 1000000th read, and
    // the frames after it are never read.
    const std::size_t total = frame.size() * 1000010;
    Bytes frames(total);
    std::memcpy(frames.data(), frame.data(), frame.size());
    // The frames written so far are copied behind themselves until all are there.
    for (std::size_t filled = frame.size(); filled < total;) {
        // The filled part doubles with each round, so 20 copies are enough for 1000010 frames.
        // Copying at most filled bytes keeps source and target apart, as memcpy requires.
        const std::size_t more = std::min(filled, total - filled);
        std::memcpy(frames.data() + filled, frames.data(), more);
        filled += more;
    }
    // Sending from a thread of its own leaves the test free to wait for the close. The result of
    // Send is ignored because the listener closes in the middle of it.
    std::thread sender([&] { m_events.Send(frames); });
    ASSERT_TRUE(m_events.WaitForClientClose(120000));
    sender.join();
    {
        std::lock_guard<std::mutex> guard(gateMutex);
        open = true;
    }
    gateOpened.notify_all();
    {
        std::unique_lock<std::mutex> lock(gateMutex);
        // The handler counts under the same mutex, so the last notification cannot slip in between
        // the check and the wait. A time-out shows in the count compared next.
        delivered.wait_for(lock, std::chrono::seconds(120),
                           [&] { return events.load() >= 1000000; });
    }
    // Every queued event reaches the owner, and no reconnect follows.
    EXPECT_EQ(events.load(), 1000000);
    EXPECT_EQ(overflows.load(), 1);
    // Each event read with more than 900000 queued, up to the limit, pauses the reader.
    EXPECT_EQ(slowDowns.load(), 999998 - 900000);
    // That something does not happen can be checked just by giving it time: a reconnect or
    // pseudo-event would have to show up within this pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(pseudoEvents.load(), 0);
    EXPECT_EQ(m_events.Connections(), 1);
}

// The "Finished" time is packed by the foundation: the threshold is what is under test here.
Bytes FinishedEvent(int n, int secondsAgo) {
    ZQ_TDict event;
    event.Set("Seq", ZQ_TAny(ZQ_TInt32(n)));
    const ZQ_TTime now;
    // The fraction is set to zero, so the event is up to a second older than secondsAgo. Counted
    // in whole seconds, it still has the intended age if it arrives promptly.
    event.Set("Finished", ZQ_TAny(ZQ_TTime(now.GetSeconds() - secondsAgo, 0)));
    ZQ_TMemoryStream buffer;
    buffer.SetGrowable(true);
    ZQ_TDataStream data(&buffer);
    data.PackObject(event);
    // Copies the packed bytes out, as the stream's buffer goes away with the function.
    return Bytes(buffer.GetBuffer(), buffer.GetBuffer() + buffer.GetSize());
}

// The age must exceed the setting: with "5" the event 5 s old passes silently and the one 6 s old
// is reported. Unset, "0" and text that is no number turn the reports off.
TEST_F(EB_TListenerPrivateNetTest, LateEventsAreReportedOnlyAboveTheThreshold) {
    struct Case {
        const char* setting;  // nullptr: unset
        int expectedWarnings; // per thread, for events 5 and 6 s old
    };
    const Case cases[] = {{nullptr, 0}, {"0", 0}, {"five", 0}, {"5", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting == nullptr ? "unset" : c.setting);
        // The variable is put in place before the listener of this case is created.
        if (c.setting == nullptr) {
            unsetenv("EB_LOG_LATE_EVENTS_SECONDS");
        } else {
            setenv("EB_LOG_LATE_EVENTS_SECONDS", c.setting, 1);
        }
        ScriptBrokerPort(m_events.Port());
        // A recorder for each case starts the counts at zero. It stands outside the inner block,
        // so the lines are counted after the listener and its threads have ended.
        Recorder recorder;
        {
            RecordingListener listener(recorder);
            listener.Start(ZQ_TString("localhost"));
            ASSERT_TRUE(m_events.SendFrame(FinishedEvent(1, 5)));
            ASSERT_TRUE(m_events.SendFrame(FinishedEvent(2, 6)));
            ASSERT_TRUE(recorder.WaitForEntries(2));
        }
        EXPECT_EQ(recorder.CountLog("WARNING: [EventReader] Finished event received 6 seconds"),
                  c.expectedWarnings);
        EXPECT_EQ(recorder.CountLog("WARNING: [EventDispatcher] Finished event received 6 "
                                    "seconds"),
                  c.expectedWarnings);
        // The reader and the dispatcher warn once each about the older event. A total of two also
        // proves that the event 5 s old caused no line.
        EXPECT_EQ(recorder.CountLog("WARNING:"), 2 * c.expectedWarnings);
    }
    unsetenv("EB_LOG_LATE_EVENTS_SECONDS");
}

// Events at intervals of about 20 ms keep the connection from looking silent. The loop lasts at
// least 800 ms, four heartbeat periods, so a heartbeat that ignored the traffic would have asked
// the broker.
TEST_F(EB_TListenerPrivateNetTest, TheHeartbeatStaysQuietWhileEventsArrive) {
    ScriptBrokerPort(m_events.Port());
    RecordingListener listener(m_recorder);
    listener.SetHeartbeatPeriod(200);
    listener.Start(ZQ_TString("localhost"));
    listener.EnableHeartbeat(true);
    for (int n = 1; n <= 40; ++n) {
        ASSERT_TRUE(m_events.SendFrame(SeqEvent(n)));
        ASSERT_TRUE(m_recorder.WaitForEntries(static_cast<std::size_t>(n)));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    listener.EnableHeartbeat(false);
    EXPECT_TRUE(BrokerCalls("IsKnownListener").empty());
}

// On a silent connection the heartbeat asks the broker whether it still knows the listener. The
// answer true keeps the connection; false makes the listener close its socket, which leads to the
// usual reconnect.
TEST_F(EB_TListenerPrivateNetTest, AnUnknownListenerOnASilentConnectionIsReconnected) {
    ScriptBrokerPort(m_events.Port(), 2);
    m_hub->Script("EventBroker", Reply::Value(Writer().AnyBool(true).Get(), "IsKnownListener"));
    m_hub->Script("EventBroker", Reply::Value(Writer().AnyBool(false).Get(), "IsKnownListener"));
    RecordingListener listener(m_recorder);
    listener.SetHeartbeatPeriod(100);
    listener.Start(ZQ_TString("localhost"));
    listener.EnableHeartbeat(true);
    ASSERT_TRUE(m_recorder.WaitForLog("Closing event broker socket since a network issue has been "
                                      "detected, connecting to localhost:"));
    ASSERT_TRUE(m_recorder.WaitForLog("Reconnected"));
    listener.EnableHeartbeat(false);
    const auto checks = BrokerCalls("IsKnownListener");
    // At least two, since the heartbeat may ask again between the reconnect and the moment it is
    // switched off.
    ASSERT_GE(checks.size(), 2u);
    EXPECT_EQ(checks[0].request.dict.at("P1").text, "0123456789abcdef0123456789abcdef0123");
    EXPECT_EQ(m_events.Connections(), 2);
}

// A jump of the clock is reason enough to close the socket: no IsKnownListener call may come
// before it.
TEST_F(EB_TListenerPrivateNetTest, AWakeUpFromSleepClosesTheSocketWithoutAskingTheBroker) {
    ScriptBrokerPort(m_events.Port(), 2);
    // Every reading of the clock lies just past the sleep detection after the one before, as
    // if the computer had slept between any two.
    std::atomic<ZQ_TInt64> readings{0};
    RecordingListener listener(m_recorder);
    listener.SetClockFunction([&] {
        // The step is one tick more than the detection limit, so two successive readings suffice
        // to look like a sleep. The counter is atomic because the clock is read from the
        // listener's threads.
        return 130000000000000000LL + readings++ * (EB_TListener::kSleepDetectionTicks + 1);
    });
    listener.SetHeartbeatPeriod(100);
    listener.Start(ZQ_TString("localhost"));
    listener.EnableHeartbeat(true);
    ASSERT_TRUE(m_recorder.WaitForLog("Closing event broker socket since a wake up from sleep has "
                                      "been detected, connecting to localhost:"));
    ASSERT_TRUE(m_recorder.WaitForLog("Reconnected"));
    listener.EnableHeartbeat(false);
    EXPECT_TRUE(BrokerCalls("IsKnownListener").empty());
}

} // namespace
