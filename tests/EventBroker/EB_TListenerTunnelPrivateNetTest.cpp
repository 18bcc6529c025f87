/*
 * Drives an EB_TListener in tunnel mode against a broker websocket that lives in the test process
 * on port 443. The fixture switches the process-wide client settings to the tunnel and starts the
 * broker; a test then starts a listener, sends messages down the websocket and reads the results
 * from the recorder, while filters and pings going up are read from the broker. Connections and
 * upward messages are recorded on the broker's side at its own pace, so they are waited for before
 * they are read. The listener must be gone before the recorder it writes to.
 */
#include "EventBroker/eb_tlistener.h"

#include "RIZAror/zqm_tclient.h"
#include "RIZAror/zqm_tsessionauthenticator.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tstring.h"
#include "tests/EventBroker/EBTestSupport.h"
#include "tests/RIZAror/hub/BrokerWebSocket.h"
#include "tests/RIZAror/hub/TestHub.h"
#include "tests/TestRegex.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// The listener in tunnel mode against the hub's broker websocket on port 443, with the test
// certificate for "localhost" (QZV_TEST_PKI, its CA the only trusted one): these suites run in a
// network namespace of their own (tests/run-private-net).

namespace {

using namespace ebtest;
using hub::BrokerWebSocket;

constexpr const char* kTunnelAgent = "TolvaQuarrandHub/ZQ_PROG_GRANDOVE_V221.158 t/Linux";

// Messages of the broker: kind (0 whole, 1 first, 2 middle, 3 last), compressed, payload.
Bytes Whole(const Bytes& event) {
    return BrokerWebSocket::Message(0, false, event);
}

// The event's bytes cut into that many pieces of about equal size.
std::vector<Bytes> Cut(const Bytes& bytes, std::size_t count) {
    std::vector<Bytes> pieces;
    // The step is rounded up: 10 bytes in 3 pieces give a step of 4 and pieces of 4, 4 and 2.
    // Short input can give fewer pieces than asked for, as 4 bytes in 3 give 2 and 2, and empty
    // input gives none.
    const std::size_t step = (bytes.size() + count - 1) / count;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        pieces.emplace_back(bytes.begin() + static_cast<long>(at),
                            bytes.begin() + static_cast<long>(std::min(bytes.size(), at + step)));
    }
    return pieces;
}

// A split message: first, middles and last; compressedFlags gives bit 2 of each piece.
std::vector<Bytes> Split(const Bytes& payload, std::size_t count,
                         const std::vector<bool>& compressedFlags) {
    const std::vector<Bytes> pieces = Cut(payload, count);
    std::vector<Bytes> messages;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The kinds follow the number of pieces actually cut. A single piece would be marked as a
        // first one with no last to follow, so the payload must yield at least two.
        const int kind = i == 0 ? 1 : i + 1 == pieces.size() ? 3 : 2;
        // The flags need an entry for each piece; at throws if there are too few.
        messages.push_back(BrokerWebSocket::Message(kind, compressedFlags.at(i), pieces[i]));
    }
    return messages;
}

// Keeps the client's process-wide settings and puts them back afterwards, so that tests in the
// same program that use no tunnel are not affected.
class EB_TListenerTunnelPrivateNetTest : public ::testing::Test {
protected:
    EB_TListenerTunnelPrivateNetTest() {
        m_previousTunnel = ZQM_TClient::GetUseTunnel();
        m_previousAgent = ZQM_TClient::GetUserAgent();
        ZQM_TClient::SetUseTunnel(true);
        ZQM_TClient::SetUserAgent(ZQ_TString(kTunnelAgent));
        const std::string pki = hub::TestPkiDirectory();
        if (pki.empty()) {
            // Thrown because a fatal assertion of GoogleTest returns from its function with a
            // value, which a constructor cannot do. The framework reports the exception as a
            // failure of the test.
            throw std::runtime_error("QZV_TEST_PKI is not set");
        }
        m_broker =
            std::make_unique<BrokerWebSocket>(pki + "/localhost.pem", pki + "/localhost.key");
    }
    ~EB_TListenerTunnelPrivateNetTest() override {
        // Some tests set a session authenticator; resetting it here means that they need not do so
        // themselves.
        ZQM_TClient::ResetDefaultAuthenticator();
        ZQM_TClient::SetUserAgent(m_previousAgent);
        ZQM_TClient::SetUseTunnel(m_previousTunnel);
    }

    // The filters of the listener's upward message n, as {"M", "P1"} decoded by the hub.
    std::vector<std::string> FilterTypes(std::size_t n) {
        // The message must have arrived already, otherwise at throws; callers wait with
        // WaitForMessages(n + 1) first.
        const hub::Item request = hub::DecodeObject(m_broker->Messages().at(n));
        // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
        EXPECT_EQ(request.dict.at("M").text, "SetFilters");
        std::vector<std::string> types;
        for (const hub::Item& filter : request.dict.at("P1").list) {
            types.push_back(filter.dict.at("Type").text);
        }
        return types;
    }

    // Stops at the first message that cannot be sent, so a later piece is not sent without the one
    // before it.
    bool SendAll(const std::vector<Bytes>& messages) {
        for (const Bytes& message : messages) {
            if (!m_broker->Send(message)) {
                return false;
            }
        }
        return true;
    }

    bool m_previousTunnel = false;
    ZQ_TString m_previousAgent;
    std::unique_ptr<BrokerWebSocket> m_broker;
    Recorder m_recorder;
};

// In tunnel mode the filters travel as one SetFilters message holding the complete list, unlike
// the one AddFilter call per filter on the plain connection. Agent and session go along as fields
// of the upgrade request.
TEST_F(EB_TListenerTunnelPrivateNetTest, TheUpgradeNamesAgentAndSessionAndTheFiltersGoUpAsOne) {
    ZQM_TClient::SetDefaultAuthenticator(MakeSessionAuthenticator(ZQ_TString("event-session")));
    RecordingListener listener(m_recorder);
    listener.AddFilter(TypeFilter("ZIV"));
    listener.AddFilter(TypeFilter("ZIV"));
    listener.Start(ZQ_TString("localhost"));
    ASSERT_TRUE(m_broker->WaitForConnections(1, kWait));
    const hub::Upgrade upgrade = m_broker->Upgrades().at(0);
    EXPECT_EQ(upgrade.target, "/wj/eventbrokerevents");
    EXPECT_EQ(upgrade.fields.at("host"), "localhost");
    EXPECT_EQ(upgrade.fields.at("user-agent"), kTunnelAgent);
    EXPECT_EQ(upgrade.fields.at("quarrandhub-session"), "event-session");
    ASSERT_TRUE(m_broker->WaitForMessages(1, kWait));
    EXPECT_EQ(FilterTypes(0), (std::vector<std::string>{"ZIV"}));

    // A new filter sends the whole list; an equal one sends nothing.
    listener.AddFilter(TypeFilter("ZZZ"));
    listener.AddFilter(TypeFilter("ZIV"));
    ASSERT_TRUE(m_broker->WaitForMessages(2, kWait));
    // Message 1 repeats "ZIV": the listener sends its current list, not just the addition.
    EXPECT_EQ(FilterTypes(1), (std::vector<std::string>{"ZIV", "ZZZ"}));
    ASSERT_TRUE(m_broker->Send(Whole(SeqEvent(1))));
    ASSERT_TRUE(m_recorder.WaitForEntries(1));
    EXPECT_EQ(m_broker->Messages().size(), 2u);
}

// With an empty agent the listener puts the program's name into the field, so this test depends on
// the name of the test executable.
TEST_F(EB_TListenerTunnelPrivateNetTest, WithoutAUserAgentTheProgramNameStandsIn) {
    ZQM_TClient::SetUserAgent(ZQ_TString());
    RecordingListener listener(m_recorder);
    listener.Start(ZQ_TString("localhost"));
    // The hub records the upgrade on its own thread, maybe after Start has returned.
    ASSERT_TRUE(m_broker->WaitForConnections(1, kWait));
    const hub::Upgrade upgrade = m_broker->Upgrades().at(0);
    EXPECT_EQ(upgrade.fields.at("user-agent"), "EventBroker_tests");
    // No authenticator was set, so the field must be missing altogether, not present and empty.
    EXPECT_EQ(upgrade.fields.count("quarrandhub-session"), 0u);
    // No filters: nothing goes up.
    ASSERT_TRUE(m_broker->Send(Whole(SeqEvent(1))));
    ASSERT_TRUE(m_recorder.WaitForEntries(1));
    EXPECT_TRUE(m_broker->Messages().empty());
}

// An empty host makes the listener take its server from ZQ_SERVER.
TEST_F(EB_TListenerTunnelPrivateNetTest, AnEmptyHostTakesTheServerOfTheEnvironment) {
    const char* previous = std::getenv("ZQ_SERVER");
    // The value is copied before setenv runs, because the pointer from getenv need not stay valid
    // after the variable is changed.
    const std::string saved = previous == nullptr ? std::string() : previous;
    setenv("ZQ_SERVER", "localhost", 1);
    {
        RecordingListener listener(m_recorder);
        listener.Start(ZQ_TString());
        // The hub counts the connection on its own thread, maybe after Start has returned.
        EXPECT_TRUE(m_broker->WaitForConnections(1, kWait));
        // Without a connection there is no upgrade to look at, and at(0) would throw past the
        // restoring code.
        if (m_broker->Connections() == 1) {
            EXPECT_EQ(m_broker->Upgrades().at(0).fields.at("host"), "localhost");
            EXPECT_TRUE(m_broker->Send(Whole(SeqEvent(1))));
            EXPECT_TRUE(m_recorder.WaitForEntries(1));
        }
    }
    // Restored whatever happened above, for the tests after this one.
    if (previous == nullptr) {
        unsetenv("ZQ_SERVER");
    } else {
        setenv("ZQ_SERVER", saved.c_str(), 1);
    }
}

// Without a log function the lines go to standard output: program name, process id, the class,
// the id of the thread that logs, the local time to the millisecond, the message.
TEST_F(EB_TListenerTunnelPrivateNetTest, LogLinesNameProgramProcessThreadAndTime) {
    // Day and month as the log line prints them, for example "05 Mar".
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%d %b", &local);
        return std::string(text);
    };
    // The date is taken before and after the run, and either may match, so a run across midnight
    // does not fail.
    const std::string before = today();
    std::atomic<int> events{0};
    // The capture starts before the listener exists and is taken after its threads have ended, so
    // no line of theirs is missed.
    StdoutCapture capture;
    {
        EB_TListener listener(ZQ_TString(), false);
        listener.SetEventHandler([&](ZQ_TDict&) { ++events; });
        listener.Start(ZQ_TString("localhost"));
        // A header byte alone holds no event: its failure is logged before the next event is
        // queued.
        ASSERT_TRUE(m_broker->Send(Bytes{0}));
        ASSERT_TRUE(m_broker->Send(Whole(SeqEvent(1))));
        // Polls in steps of 10 ms for up to kWait milliseconds; the count is asserted after the
        // block, once the capture has been taken.
        for (int waited = 0; events.load() == 0 && waited < kWait; waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    const std::string printed = capture.Take();
    const std::string after = today();
    ASSERT_EQ(events.load(), 1);
    // Group 1 is the process id, group 2 the thread id and group 3 the date. The time and the
    // start of the message are matched by form, and what follows the colon is left free.
    const testregex::Regex line(R"(^EventBroker_tests\[(\d+)\] EB_TListener \[(\d+)\] )"
                                R"((\d\d [A-Z][a-z][a-z]) \d\d:\d\d:\d\d\.\d\d\d - )"
                                R"(Failed to unmarshall event:)");
    testregex::Match found;
    ASSERT_TRUE(line.Search(printed, &found)) << printed;
    EXPECT_EQ(found[1], std::to_string(getpid()));
    // The reader thread logs, not the test's.
    EXPECT_NE(found[2], std::to_string(syscall(SYS_gettid)));
    EXPECT_TRUE(found[3] == before || found[3] == after) << found[3];
}

// Covers how messages are put together from the header byte: the low two bits are the kind, bit 2
// marks compression and the remaining bits are ignored. Events must come out whole and in order,
// and misplaced pieces must be reported and discarded.
TEST_F(EB_TListenerTunnelPrivateNetTest, MessagesWholeSplitAndCompressed) {
    const Bytes seven = SeqEvent(7);
    const Bytes zipped = BrokerWebSocket::Zlib(seven);
    const Bytes eight = SeqEvent(8);
    struct Case {
        const char* name;
        std::vector<Bytes> messages; // then the whole event 99 follows
        std::vector<std::string> expected;
        const char* report; // a line on standard output, or none
    };
    // For a split message the last piece decides about compression: zipped data flagged on the
    // last piece is inflated, and plain data flagged on the earlier pieces is not. 0xF8 sets bits
    // 3 to 7 together; 0xA8 and 0x50 set different ones of them on the two pieces. The order of
    // the cases matters: the orphan middle piece follows the unfinished split, so its report also
    // shows that the whole message had discarded that split.
    std::vector<Case> cases = {
        {"whole", {Whole(seven)}, {"Seq 7"}, nullptr},
        {"whole, compressed", {BrokerWebSocket::Message(0, true, zipped)}, {"Seq 7"}, nullptr},
        {"three pieces", Split(seven, 3, {false, false, false}), {"Seq 7"}, nullptr},
        {"two pieces", Split(seven, 2, {false, false}), {"Seq 7"}, nullptr},
        {"compressed pieces, bit 2 on the last only",
         Split(zipped, 3, {false, false, true}),
         {"Seq 7"},
         nullptr},
        {"bit 2 on the earlier pieces but not the last",
         Split(seven, 3, {true, true, false}),
         {"Seq 7"},
         nullptr},
        {"header bits 3-7 set",
         {BrokerWebSocket::Message(0, false, seven, 0xF8)},
         {"Seq 7"},
         nullptr},
        {"pieces with bits 3-7 set",
         {BrokerWebSocket::Message(1, false, Cut(seven, 2)[0], 0xA8),
          BrokerWebSocket::Message(3, false, Cut(seven, 2)[1], 0x50)},
         {"Seq 7"},
         nullptr},
        {"a second first piece starts over",
         {BrokerWebSocket::Message(1, false, Cut(eight, 2)[0]), Split(seven, 2, {false, false})[0],
          Split(seven, 2, {false, false})[1]},
         {"Seq 7"},
         "chunked frame start received while waiting for a chunked frame end"},
        {"a whole message after an unfinished split",
         {BrokerWebSocket::Message(1, false, Cut(eight, 2)[0]), Whole(seven)},
         {"Seq 7"},
         nullptr},
        {"an orphan middle piece",
         {BrokerWebSocket::Message(2, false, Cut(eight, 2)[1]), Whole(seven)},
         {"Seq 7"},
         "chunked frame middle received without receiving a chunked frame start"},
        {"an orphan last piece",
         {BrokerWebSocket::Message(3, false, Cut(eight, 2)[1]), Whole(seven)},
         {"Seq 7"},
         "chunked frame end received without receiving a chunked frame start"},
    };
    // One listener and one connection serve the whole table, so state left over from one case
    // would spoil the next.
    RecordingListener listener(m_recorder);
    listener.Start(ZQ_TString("localhost"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder runs on across the cases; entries up to this count belong to earlier ones
        // and are cut off below.
        const std::size_t before = m_recorder.Entries().size();
        StdoutCapture capture;
        ASSERT_TRUE(SendAll(c.messages));
        // Event 99 marks the end of the case. Messages are handled in order, so when it is
        // delivered the reports on the messages before it have been printed.
        ASSERT_TRUE(m_broker->Send(Whole(SeqEvent(99))));
        ASSERT_TRUE(m_recorder.WaitForEntries(before + c.expected.size() + 1));
        const std::string printed = capture.Take();
        std::vector<std::string> entries = m_recorder.Entries();
        entries.erase(entries.begin(), entries.begin() + static_cast<long>(before));
        std::vector<std::string> expected = c.expected;
        expected.push_back("Seq 99");
        EXPECT_EQ(entries, expected);
        // The output is compared as a whole, so a case without a report must print nothing. The
        // listener's own log lines go to the recorder and do not mix in.
        EXPECT_EQ(printed, c.report == nullptr ? std::string() : std::string(c.report) + "\n");
    }
    // Misplaced pieces are not counted as events that failed to decode; they leave no such line in
    // the log.
    EXPECT_EQ(m_recorder.CountLog("Failed to unmarshall"), 0);
    EXPECT_EQ(m_broker->Connections(), 1);
}

// The counterpart of the same test on the plain connection: a message without a usable event costs
// one log line, and the connection and the events after it are unaffected.
TEST_F(EB_TListenerTunnelPrivateNetTest, MessagesThatHoldNoEventAreDroppedAndReadingGoesOn) {
    // 65 MiB of zeros, as zlib data of a few dozen KiB: inflating stops at the limit.
    const Bytes bomb = BrokerWebSocket::Zlib(Bytes(65u * 1024u * 1024u, 0));
    struct Case {
        const char* name;
        Bytes message;
    };
    const Case cases[] = {
        {"an empty message", Bytes{}},
        {"a header byte alone", Bytes{0}},
        {"a string, not a dictionary", Whole(Writer().String("event").Get())},
        {"compressed bytes that are not zlib data", BrokerWebSocket::Message(0, true, {1, 2, 3})},
        {"an event inflating beyond 64 MiB", BrokerWebSocket::Message(0, true, bomb)},
    };
    RecordingListener listener(m_recorder);
    listener.Start(ZQ_TString("localhost"));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int failures = m_recorder.CountLog("Failed to unmarshall event:");
        ASSERT_TRUE(m_broker->Send(c.message));
        ASSERT_TRUE(m_broker->Send(Whole(SeqEvent(++n))));
        ASSERT_TRUE(m_recorder.WaitForEntries(static_cast<std::size_t>(n)));
        EXPECT_EQ(m_recorder.Entries().back(), "Seq " + std::to_string(n));
        // The good event sent behind the message has arrived, so the failure must be in the log by
        // now, exactly once.
        EXPECT_EQ(m_recorder.CountLog("Failed to unmarshall event:"), failures + 1);
    }
    EXPECT_EQ(m_broker->Connections(), 1);
}

// The size limit applies to the event as put together, not to a single message. Passing it ends
// the connection, and the listener then reconnects as after a drop.
TEST_F(EB_TListenerTunnelPrivateNetTest, AMessageLongerThanAnyEventEndsTheConnection) {
    RecordingListener listener(m_recorder);
    listener.Start(ZQ_TString("localhost"));
    // Two pieces of 40 MiB: each is allowed alone, together they pass 64 MiB.
    const Bytes half(40u * 1024u * 1024u, 0);
    ASSERT_TRUE(m_broker->Send(BrokerWebSocket::Message(1, false, half)));
    // The result is not checked, because the listener may close the connection while these bytes
    // are still being sent.
    m_broker->Send(BrokerWebSocket::Message(3, false, half));
    ASSERT_TRUE(m_recorder.WaitForEntries(4));
    EXPECT_EQ(m_recorder.Entries(),
              (std::vector<std::string>{"drop", "drop handler", "up", "up handler"}));
    // The text after the colon names the step that failed, here the reading of a message.
    EXPECT_EQ(m_recorder.CountLog("Connection lost:on_read"), 1);
    ASSERT_TRUE(m_broker->WaitForConnections(2, kWait));
    ASSERT_TRUE(m_broker->Send(Whole(SeqEvent(5))));
    ASSERT_TRUE(m_recorder.WaitForEntries(5));
    EXPECT_EQ(m_recorder.Entries().back(), "Seq 5");
}

// An abrupt end of the TCP connection and an orderly websocket close must look the same to the
// owner: queued events first, then drop and restore. The new connection knows nothing of the old
// one's filters, so they go up again.
TEST_F(EB_TListenerTunnelPrivateNetTest, DropsAndClosesReconnectAndSendTheFiltersAgain) {
    struct Case {
        const char* name;
        bool normalClose;
    };
    const Case cases[] = {{"TCP dropped", false}, {"closed with 1000", true}};
    RecordingListener listener(m_recorder);
    listener.AddFilter(TypeFilter("ZIV"));
    listener.Start(ZQ_TString("localhost"));
    // The listener is shared by both cases, so this count goes from 1 to 3.
    int connections = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = m_recorder.Entries().size();
        ASSERT_TRUE(m_broker->Send(Whole(SeqEvent(1))));
        ASSERT_TRUE(m_broker->Send(Whole(SeqEvent(2))));
        if (c.normalClose) {
            m_broker->CloseNormally();
        } else {
            m_broker->Drop();
        }
        ASSERT_TRUE(m_broker->WaitForConnections(++connections, kWait));
        // Two events and the four entries of a drop and a restore.
        ASSERT_TRUE(m_recorder.WaitForEntries(before + 6));
        std::vector<std::string> entries = m_recorder.Entries();
        entries.erase(entries.begin(), entries.begin() + static_cast<long>(before));
        EXPECT_EQ(entries, (std::vector<std::string>{"Seq 1", "Seq 2", "drop", "drop handler", "up",
                                                     "up handler"}));
        // Each connection sends its filters in one message, so the number of messages equals the
        // number of connections, and the newest has the index connections - 1.
        ASSERT_TRUE(m_broker->WaitForMessages(static_cast<std::size_t>(connections), kWait));
        EXPECT_EQ(FilterTypes(static_cast<std::size_t>(connections) - 1),
                  (std::vector<std::string>{"ZIV"}));
    }
    EXPECT_EQ(m_recorder.CountLog("Reconnected"), 2);
}

// In tunnel mode the heartbeat sends websocket pings, and just when nothing has arrived for a
// while. The busy part lasts at least 600 ms, three periods, with gaps of about 20 ms.
TEST_F(EB_TListenerTunnelPrivateNetTest, ASilentConnectionIsPingedAndABusyOneIsNot) {
    RecordingListener listener(m_recorder);
    listener.SetHeartbeatPeriod(200);
    listener.Start(ZQ_TString("localhost"));
    listener.EnableHeartbeat(true);
    for (int n = 1; n <= 30; ++n) {
        ASSERT_TRUE(m_broker->Send(Whole(SeqEvent(n))));
        ASSERT_TRUE(m_recorder.WaitForEntries(static_cast<std::size_t>(n)));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(m_broker->Pings(), 0);
    // Silence: the heartbeat pings, and the connection stays.
    ASSERT_TRUE(m_broker->WaitForPings(2, kWait));
    listener.EnableHeartbeat(false);
    EXPECT_EQ(m_broker->Connections(), 1);
    EXPECT_EQ(m_recorder.CountLog("SendPing failed"), 0);
}

// The text of the exception begins with the step that failed, which tells a name that does not
// resolve from a closed port, a bad certificate or a server that speaks no websocket.
TEST_F(EB_TListenerTunnelPrivateNetTest, FailuresOfTheFirstConnectNameTheirStep) {
    const std::string pki = hub::TestPkiDirectory();
    struct Case {
        const char* name;
        const char* host;
        const char* certificate; // of the broker; nullptr: none listening
        const char* label;
    };
    // Names under .invalid are reserved and do not resolve. The last two brokers do listen, but
    // the handshake fails: one certificate is for another host, the other is not signed by the
    // trusted CA.
    const Case cases[] = {
        {"unknown host", "no-such-host.invalid", "localhost", "on_resolve"},
        {"nothing listening", "localhost", nullptr, "on_connect"},
        {"certificate of another host", "localhost", "wronghost", "on_ssl_handshake"},
        {"self-signed certificate", "localhost", "selfsigned", "on_ssl_handshake"},
    };
    // Frees port 443 for the brokers of the single cases and leaves nothing listening in the case
    // that needs it so.
    m_broker.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round of the loop, so the port is free again before the next broker is
        // started.
        std::unique_ptr<BrokerWebSocket> broker;
        if (c.certificate != nullptr) {
            broker = std::make_unique<BrokerWebSocket>(pki + "/" + c.certificate + ".pem",
                                                       pki + "/" + c.certificate + ".key");
        }
        try {
            EB_TListener listener{ZQ_TString(c.host), true};
            ADD_FAILURE() << "connected";
        } catch (const std::exception& failure) {
            // rfind with position 0 looks at the beginning of the text alone, so the result 0
            // means that it starts with the label.
            EXPECT_EQ(std::string(failure.what()).rfind(c.label, 0), 0u) << failure.what();
        }
    }
    // A server on 443 that is no websocket: the middleware's tunnel.
    hub::HubOptions options;
    options.tunnel = true;
    options.certificateFile = pki + "/localhost.pem";
    options.keyFile = pki + "/localhost.key";
    hub::TestHub tunnel(options);
    // A steady clock, since a change of the system time must not affect the measured wait.
    const auto start = std::chrono::steady_clock::now();
    try {
        EB_TListener listener{ZQ_TString("localhost"), true};
        ADD_FAILURE() << "connected";
    } catch (const std::exception& failure) {
        EXPECT_EQ(std::string(failure.what()).rfind("on_ws_handshake", 0), 0u) << failure.what();
    }
    // The declined upgrade is the answer: the failure comes without waiting out the websocket's
    // handshake time-out of 30 s.
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // Half the time-out leaves room for a slow machine and still tells a prompt answer from one
    // that was waited out.
    EXPECT_LT(waited.count(), 15000) << "ms until the failure";
}

// The tunnel's version of the same test on the plain connection: the destructor must end the
// reconnecting without a restore being reported.
TEST_F(EB_TListenerTunnelPrivateNetTest, DestroyingDuringTheReconnectPauseEndsWithoutARestore) {
    {
        RecordingListener listener(m_recorder);
        listener.Start(ZQ_TString("localhost"));
        m_broker.reset(); // gone: every reconnect fails
        // Once this line is there, the listener has noticed the drop and failed at least once, so
        // it is destroyed in the middle of its attempts.
        ASSERT_TRUE(m_recorder.WaitForLog("Failed to connect:on_connect"));
    }
    // Checked after the block, when the listener's threads can add nothing more.
    EXPECT_EQ(m_recorder.CountLog("Reconnected"), 0);
    for (const std::string& entry : m_recorder.Entries()) {
        EXPECT_NE(entry, "up");
    }
}

} // namespace
