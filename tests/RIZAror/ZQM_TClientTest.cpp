/*
 * Tests the client in direct mode, where it connects straight to a server's port, checks the
 * greeting, identifies itself and exchanges size-prefixed blocks. Replies and greetings are queued
 * on the hub per server and used up in order; once none is left the hub answers normally, which is
 * how the tests show that a client recovers. A broken connection leads to a new connection and a
 * resend, while an answer that did arrive, a failure included, does not. The last tests need no
 * hub and check process-wide settings, defaults and the parsing of addresses.
 */
#include "RIZAror/zqm_tclient.h"

#include "RIZAror/zqm_exceptions.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tsocket.h"
#include "tests/RIZAror/ZQMTestSupport.h"
#include "tests/RIZAror/hub/TestHub.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using hub::Bytes;
using hub::Reply;
using hub::TestHub;

// Direct mode against a named server of the hub on an ephemeral port, reached by its port (no
// locator, which needs the daemon's fixed port).
class ZQM_TClientTest : public ::testing::Test {
protected:
    ZQM_TClientTest() : m_direct(false) {
        hub::HubOptions options;
        options.daemonPort = 0;
        m_hub = std::make_unique<TestHub>(options);
        m_port = m_hub->AddServer("Alpha");
    }

    // A client set up without connecting, its pauses recorded.
    std::unique_ptr<ZQM_TClient> Client() {
        auto client = std::make_unique<ZQM_TClient>();
        client->SetSleepFunction(m_pauses.Function());
        client->SetClockFunction(m_clock.Function());
        client->SetHost(ZQ_TString("127.0.0.1"), m_port);
        return client;
    }

    // Comes before the hub and the recorders so that direct mode is in force before they exist and
    // is given up after they are gone. The clients borrow functions from the two recorders, so
    // they have to stay locals of the test bodies.
    zqmtest::TunnelMode m_direct;
    std::unique_ptr<TestHub> m_hub;
    ZQ_TUInt16 m_port = 0;
    zqmtest::PauseRecorder m_pauses;
    zqmtest::ManualClock m_clock;
};

// Joins the command's output from pieces of up to 255 characters and strips the line ends, so
// "6.1.0\n" becomes "6.1.0". If the pipe cannot be opened, the result is an empty string.
std::string ClientTestCommandOutput(const char* command) {
    std::string output;
    FILE* pipe = popen(command, "r");
    char chunk[256];
    while (pipe != nullptr && fgets(chunk, sizeof(chunk), pipe) != nullptr) {
        output += chunk;
    }
    if (pipe != nullptr) {
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

TEST_F(ZQM_TClientTest, ConnectsWithoutLocatorIdentifiesItselfAndCalls) {
    std::unique_ptr<ZQM_TClient> client = Client();
    client->Connect();
    const ZQ_TAny reply = client->Call(ZQ_TString("Ping"));
    EXPECT_STREQ(reply.ToUTF8(), "reply:Ping");
    EXPECT_TRUE(m_hub->RequestsTo("ZQMD").empty());
    const std::vector<hub::Request> requests = m_hub->RequestsTo("Alpha");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "SetClientIdentification");
    // The client names itself by program and process id, for example "RIZAror_tests-4711".
    const std::string identification =
        "RIZAror_tests-" + std::to_string(static_cast<long>(getpid()));
    EXPECT_EQ(requests[0].request.dict.at("P1").text, identification);
    EXPECT_EQ(requests[1].method, "Ping");
    EXPECT_EQ(client->GetPeerAddress(), 0x7F000001u);
    EXPECT_EQ(client->GetPort(), m_port);
}

TEST_F(ZQM_TClientTest, FailedIdentificationIsSwallowedAndNotSentAgain) {
    Reply cut;
    cut.method = "SetClientIdentification";
    cut.closeWithoutAnswer = true;
    m_hub->Script("Alpha", cut);
    // The second cut is for the reconnect that the call makes further down.
    m_hub->Script("Alpha", cut);
    std::unique_ptr<ZQM_TClient> client = Client();
    client->Connect();
    EXPECT_EQ(m_hub->Methods("Alpha"), std::vector<std::string>{"SetClientIdentification"});
    EXPECT_EQ(m_hub->Connections("Alpha"), 1);
    // The next call connects again; that identification fails as well, so the call's first
    // send meets a closed connection and is sent again on a new one, identified this time.
    EXPECT_STREQ(client->Call(ZQ_TString("Ping")).ToUTF8(), "reply:Ping");
    // Two identifications were cut and the third was answered. Ping is listed once because its
    // first send went to a connection the server had already closed.
    EXPECT_EQ(m_hub->Methods("Alpha"),
              (std::vector<std::string>{"SetClientIdentification", "SetClientIdentification",
                                        "SetClientIdentification", "Ping"}));
}

TEST_F(ZQM_TClientTest, CallFormsSendTheMethodAndTheArgumentsGiven) {
    std::unique_ptr<ZQM_TClient> client = Client();
    const ZQ_TString m("Args");
    const ZQ_TAny a(static_cast<ZQ_TInt32>(1));
    const ZQ_TAny b(ZQ_TString("two"));
    const ZQ_TAny c(true);
    const ZQ_TAny d(static_cast<ZQ_TUInt16>(4));
    const ZQ_TAny e(2.5);
    // The order of these eight calls has to match expectedCounts. The forms with 5000 in front
    // take a time-out, which must not turn up among the arguments.
    client->Call(m);
    client->Call(5000, m);
    client->Call(m, a);
    client->Call(5000, m, a);
    client->Call(m, a, b);
    client->Call(m, a, b, c);
    client->Call(m, a, b, c, d);
    client->Call(m, a, b, c, d, e);
    const std::size_t expectedCounts[] = {0, 0, 1, 1, 2, 3, 4, 5};
    std::vector<hub::Request> calls;
    for (const hub::Request& request : m_hub->RequestsTo("Alpha")) {
        // Leaves out the identification that the first call sends when it connects.
        if (request.method == "Args") {
            calls.push_back(request);
        }
    }
    ASSERT_EQ(calls.size(), 8u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        // One entry more than the arguments, because the method's name travels in the same
        // dictionary under "M". Five arguments give a size of 6.
        EXPECT_EQ(calls[i].request.dict.size(), expectedCounts[i] + 1);
        EXPECT_EQ(calls[i].request.dict.at("M").kind, hub::Item::Kind::kString);
    }
    const hub::Item& last = calls[7].request;
    EXPECT_EQ(last.dict.at("P1").integer, 1);
    // The code shows that an argument keeps its C++ type on the way: the 32-bit 1 arrives as 4,
    // the unsigned 16-bit 4 as 7 and the double as 13.
    EXPECT_EQ(last.dict.at("P1").anyCode, 4);
    EXPECT_EQ(last.dict.at("P2").text, "two");
    EXPECT_EQ(last.dict.at("P3").unsignedValue, 1u);
    EXPECT_EQ(last.dict.at("P4").anyCode, 7);
    EXPECT_EQ(last.dict.at("P4").unsignedValue, 4u);
    EXPECT_EQ(last.dict.at("P5").anyCode, 13);
}

TEST_F(ZQM_TClientTest, GreetingOfAnotherMajorVersionIsAConflictNotRetriedAndLeavesNoConnection) {
    m_hub->ScriptGreeting("Alpha", hub::GreetingBody(2, 0, "Alpha"));
    // One greeting for Connect and one for the call after it; without the second, the call would
    // meet a normal greeting and succeed.
    m_hub->ScriptGreeting("Alpha", hub::GreetingBody(2, 0, "Alpha"));
    std::unique_ptr<ZQM_TClient> client = Client();
    try {
        client->Connect();
        ADD_FAILURE() << "connected";
    } catch (const ZQM_EVersionConflict& conflict) {
        EXPECT_STREQ(conflict.GetMessage().GetUTF8(), "Version Conflict");
        // The two versions travel in the exception's detail as a dictionary, apart from the
        // message, and are written as major.minor: 2 and 0 read "2.0".
        const auto* versions =
            static_cast<const ZQ_TDict*>(ZQ_TObject::CastTo(&conflict.GetDetail(), "ZQ_TDict"));
        EXPECT_STREQ(versions->Get("Server Version").ToUTF8(), "2.0");
        EXPECT_STREQ(versions->Get("Client Version").ToUTF8(), "1.0");
    }
    EXPECT_EQ(m_hub->Connections("Alpha"), 1);
    // Five attempts are allowed by default, yet a version conflict ends the connect at once.
    EXPECT_TRUE(m_pauses.pauses.empty());
    // The next call does not send on the conflicting connection: it connects and checks again.
    EXPECT_EQ(client->GetSocket().GetPeerPort(), 0);
    EXPECT_THROW(client->Call(ZQ_TString("Ping")), ZQM_EVersionConflict);
    EXPECT_EQ(m_hub->Connections("Alpha"), 2);
    // Not even an identification was sent: the version is checked before the client's first
    // request.
    EXPECT_TRUE(m_hub->RequestsTo("Alpha").empty());
}

TEST_F(ZQM_TClientTest, ConnectFailuresPauseBetweenAttemptsThenPassOn) {
    // The number of attempts against the pauses expected: none after the last attempt, so always
    // one fewer.
    const struct {
        ZQ_TInt32 retries;
        std::size_t pauses;
    } cases[] = {{1, 0}, {5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.retries);
        m_pauses.pauses.clear();
        // One empty greeting per attempt, so that no attempt gets a proper one.
        for (int i = 0; i < c.retries; ++i) {
            m_hub->ScriptRawGreeting("Alpha", Bytes());
        }
        std::unique_ptr<ZQM_TClient> client = Client();
        client->SetConnectRetries(c.retries);
        // The hub goes on counting through both cases. The second starts at 1 and ends at 6, which
        // makes its five attempts.
        const int before = m_hub->Connections("Alpha");
        EXPECT_THROW(client->Connect(), ZQ_ESocketException);
        EXPECT_EQ(m_hub->Connections("Alpha") - before, c.retries);
        EXPECT_EQ(m_pauses.pauses, std::vector<ZQ_TInt32>(c.pauses, 1000));
        // A broken greeting on the last attempt leaves no connection behind.
        EXPECT_EQ(client->GetSocket().GetPeerPort(), 0);
    }
}

TEST_F(ZQM_TClientTest, BrokenGreetingOnTheLastAttemptClosesTheConnection) {
    // A greeting whose version is a boolean: the connection stands, the greeting does not read.
    m_hub->ScriptRawGreeting("Alpha", hub::Block({hub::tag::kBool, 0x01, 0x00}));
    std::unique_ptr<ZQM_TClient> client = Client();
    client->SetConnectRetries(1);
    // The unpacking error itself reaches the caller, not a socket error put in its place.
    EXPECT_THROW(client->Connect(), ZQ_EWrongPackedType);
    EXPECT_EQ(client->GetSocket().GetPeerPort(), 0);
    // The next call connects and greets afresh.
    EXPECT_STREQ(client->Call(ZQ_TString("Ping")).ToUTF8(), "reply:Ping");
    EXPECT_EQ(m_hub->Connections("Alpha"), 2);
}

TEST_F(ZQM_TClientTest, ConnectionFailuresResendUpToTheCallRetries) {
    std::unique_ptr<ZQM_TClient> client = Client();
    client->Connect();
    // One send plus the five default call retries. Unlike the connect setting, this one does not
    // count the first try.
    for (int i = 0; i < 6; ++i) {
        Reply reply;
        reply.method = "Flaky";
        reply.closeWithoutAnswer = true;
        m_hub->Script("Alpha", reply);
    }
    EXPECT_THROW(client->Call(ZQ_TString("Flaky")), ZQ_EException);
    const std::vector<std::string> methods = m_hub->Methods("Alpha");
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "Flaky"), 6);
    // The first send uses the connection made by Connect and the five resends open one each: 1 + 5
    // = 6.
    EXPECT_EQ(m_hub->Connections("Alpha"), 6);
}

TEST_F(ZQM_TClientTest, ResendAfterABrokenConnectionSucceeds) {
    std::unique_ptr<ZQM_TClient> client = Client();
    Reply cut;
    cut.method = "Once";
    cut.body = hub::OkBody(hub::Writer().AnyString("lost").Get());
    // Six bytes are the four of the size and two of the body, so the client knows a reply has
    // begun but cannot finish it. The resend finds no script left and gets the normal answer, not
    // "lost".
    cut.closeAfter = 6;
    m_hub->Script("Alpha", cut);
    EXPECT_STREQ(client->Call(ZQ_TString("Once")).ToUTF8(), "reply:Once");
    const std::vector<std::string> methods = m_hub->Methods("Alpha");
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "Once"), 2);
}

TEST_F(ZQM_TClientTest, AReplyCutJustAfterItsLastByteEndsTheConnection) {
    std::unique_ptr<ZQM_TClient> client = Client();
    Reply whole;
    whole.method = "Once";
    whole.body = hub::OkBody(hub::Writer().AnyString("whole").Get());
    // closeAfter counts bytes on the wire, so it is taken from the framed block; the body's length
    // alone would cut off the end of the reply.
    whole.closeAfter = static_cast<long>(hub::Block(whole.body).size());
    m_hub->Script("Alpha", whole);
    EXPECT_STREQ(client->Call(ZQ_TString("Once")).ToUTF8(), "whole");
    // The closed connection shows on the next call, which is sent again on a new one.
    EXPECT_STREQ(client->Call(ZQ_TString("Ping")).ToUTF8(), "reply:Ping");
    EXPECT_EQ(m_hub->Connections("Alpha"), 2);
}

// The class name is used twice: it is sent in the scripted failure and then expected from
// GetClassName, which shows that the receiver rebuilds the very class and not a general one.
struct ServerFailureCase {
    const char* className;
    const char* message;
};

TEST_F(ZQM_TClientTest, ServerFailuresAreThrownAsTheirClassWithoutResending) {
    const ServerFailureCase cases[] = {{"ZQM_EServerNotFound", "no such server"},
                                       {"ZQM_EWrongConfiguration", "bad configuration"},
                                       {"ZQM_ETryAgain", "busy"},
                                       {"ZQ_EIllegalCast", "cast"}};
    std::unique_ptr<ZQM_TClient> client = Client();
    client->Connect();
    for (const ServerFailureCase& c : cases) {
        SCOPED_TRACE(c.className);
        // Drops the identification sent by Connect in the first round and the previous case's call
        // in the later ones, so that the list below is exactly one "Fails".
        m_hub->ClearRequests();
        m_hub->Script("Alpha", Reply::Failure(c.className, c.message, "Fails"));
        try {
            client->Call(ZQ_TString("Fails"));
            ADD_FAILURE() << "no failure";
        } catch (const ZQ_EException& failure) {
            EXPECT_STREQ(failure.GetClassName(), c.className);
            EXPECT_STREQ(failure.GetMessage().GetUTF8(), c.message);
        }
        EXPECT_EQ(m_hub->Methods("Alpha"), std::vector<std::string>{"Fails"});
    }
    // A server failure is a complete reply, so the connection stays in step and serves all four
    // cases.
    EXPECT_EQ(m_hub->Connections("Alpha"), 1);
}

TEST_F(ZQM_TClientTest, ReceiveTimeOutClosesTheConnectionAndPassesOn) {
    std::unique_ptr<ZQM_TClient> client = Client();
    Reply slow = Reply::Value(hub::Writer().AnyString("late").Get(), "Slow");
    // Far beyond the 200 ms allowed to the call, so that a slow machine does not blur the result.
    slow.delayMs = 1500;
    m_hub->Script("Alpha", slow);
    EXPECT_THROW(client->Call(200, ZQ_TString("Slow")), ZQ_ESocketTimeOutException);
    // The connection has to go: "late" may still arrive on it and would be read as the answer to
    // the next call.
    EXPECT_EQ(client->GetSocket().GetPeerPort(), 0);
    EXPECT_STREQ(client->Call(ZQ_TString("Ping")).ToUTF8(), "reply:Ping");
    EXPECT_EQ(m_hub->Connections("Alpha"), 2);
    const std::vector<std::string> methods = m_hub->Methods("Alpha");
    // A time-out is not resent, unlike a closed connection, since the server may still be working
    // on the call.
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "Slow"), 1);
}

TEST_F(ZQM_TClientTest, DirectConnectionIsKeptHoweverLongItWasIdle) {
    std::unique_ptr<ZQM_TClient> client = Client();
    // Zero stands for no limit, so even an hour on the clock keeps the connection. A tunnelled
    // client starts with 29000 ms instead.
    EXPECT_EQ(client->GetIdleLimit(), 0);
    client->Call(ZQ_TString("Ping"));
    m_clock.AdvanceMilliseconds(3600000);
    client->Call(ZQ_TString("Ping"));
    EXPECT_EQ(m_hub->Connections("Alpha"), 1);
}

// The raw bytes go out as they are, without the hub adding a size, so a case can lie about its
// length.
struct HostileReplyCase {
    const char* name;
    Bytes raw;
    const char* message; // none: only the class matters
};

TEST_F(ZQM_TClientTest, HostileRepliesFailCleanlyAndAreNotSentForAgain) {
    // These two carry a correct size, so they pass the size check and fail in the unpacking. The
    // second begins with false, the mark of a failure, but a string follows where the exception
    // belongs.
    Bytes notPacked = hub::Block(zqmtest::BytesOf("<html>502</html>"));
    Bytes wrongKind = hub::Block(hub::Writer().Bool(false).AnyString("not an exception").Get());
    const HostileReplyCase cases[] = {
        {"block over 64 MiB", Bytes{0x04, 0x00, 0x00, 0x01}, "Invalid response size:67108865"},
        {"block of 2^32-1", Bytes{0xFF, 0xFF, 0xFF, 0xFF}, "Invalid response size:4294967295"},
        {"not packed", notPacked, nullptr},
        {"failure that is no exception", wrongKind, nullptr},
    };
    std::unique_ptr<ZQM_TClient> client = Client();
    for (const HostileReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_hub->ClearRequests();
        m_hub->Script("Alpha", Reply::Raw(c.raw, "Hostile"));
        try {
            client->Call(ZQ_TString("Hostile"));
            ADD_FAILURE() << "no failure";
        } catch (const ZQ_EException& failure) {
            if (c.message != nullptr) {
                EXPECT_STREQ(failure.GetMessage().GetUTF8(), c.message);
            }
        }
        const std::vector<std::string> methods = m_hub->Methods("Alpha");
        // The hub did answer, so the call counts as done and is not repeated, however unreadable
        // the answer.
        EXPECT_EQ(std::count(methods.begin(), methods.end(), "Hostile"), 1);
        // The client works on afterwards.
        EXPECT_STREQ(client->Call(ZQ_TString("Ping")).ToUTF8(), "reply:Ping");
    }
}

TEST_F(ZQM_TClientTest, LegacyReplyFormsThroughTheServer) {
    const Bytes text = hub::Writer().AnyString("old").Get();
    std::unique_ptr<ZQM_TClient> client = Client();
    Reply plain;
    plain.method = "Old";
    plain.body = hub::LegacyBody("1", text);
    // Copied from plain to keep the method "Old"; without it the script would not be tied to that
    // call.
    Reply compressed = plain;
    compressed.body = hub::LegacyCompressedBody(text);
    Reply failed = plain;
    // In the old form the text "1" or "0" in front marks success or failure; with "0" the
    // exception that follows is thrown.
    failed.body = hub::LegacyBody(
        "0", hub::Writer()
                 .AnyException("ZQM_EShutdownInProgress",
                               hub::ExceptionBases("ZQM_EShutdownInProgress"), "stopping")
                 .Get());
    // Scripts are used in the order they are queued, so these three lines have to match the three
    // calls below.
    m_hub->Script("Alpha", plain);
    m_hub->Script("Alpha", compressed);
    m_hub->Script("Alpha", failed);
    EXPECT_STREQ(client->Call(ZQ_TString("Old")).ToUTF8(), "old");
    EXPECT_STREQ(client->Call(ZQ_TString("Old")).ToUTF8(), "old");
    EXPECT_THROW(client->Call(ZQ_TString("Old")), ZQM_EShutdownInProgress);
}

TEST_F(ZQM_TClientTest, WaitForDisconnectSeesTheServerGo) {
    std::unique_ptr<ZQM_TClient> client = Client();
    // A client that has not connected counts as disconnected and answers at once.
    EXPECT_TRUE(client->WaitForDisconnect(0));
    client->Connect();
    EXPECT_FALSE(client->WaitForDisconnect(0));
    EXPECT_FALSE(client->WaitForDisconnect(50));
    // Destroying the hub ends its connections. The 5000 ms that follow are an upper limit; the
    // wait returns as soon as the end is seen. m_hub is null from here on.
    m_hub.reset();
    EXPECT_TRUE(client->WaitForDisconnect(5000));
    // The negative wait comes last, when the server is already gone and there is a disconnect to
    // report.
    EXPECT_TRUE(client->WaitForDisconnect(-1));
}

TEST(ZQM_TClientSettingsTest, UserAgentNamesProductVersionProgramAndSystem) {
    const std::string system = "Linux " + ClientTestCommandOutput("uname -r");
    // Empty arguments stand for the default product and the running program's name. Given ones
    // replace just those two; the version and the system stay.
    EXPECT_EQ(std::string(ZQM_TClient::MakeUserAgent(ZQ_TString(), ZQ_TString()).GetUTF8()),
              "TolvaQuarrandHub/ZQ_PROG_GRANDOVE_V221.158 RIZAror_tests/" + system);
    EXPECT_EQ(
        std::string(ZQM_TClient::MakeUserAgent(ZQ_TString("Editor"), ZQ_TString("qzv")).GetUTF8()),
        "Editor/ZQ_PROG_GRANDOVE_V221.158 qzv/" + system);
}

TEST(ZQM_TClientSettingsTest, ProcessWideSettingsReachClientsMadeAfterwards) {
    const ZQ_TString agent = ZQM_TClient::GetUserAgent();
    ZQM_TClient::SetUserAgent(ZQ_TString("Agent/1"));
    {
        zqmtest::TunnelMode tunnel(true);
        ZQM_TClient tunnelled;
        EXPECT_TRUE(tunnelled.UsesTunnel());
        EXPECT_EQ(tunnelled.GetIdleLimit(), 29000);
        // Changes the process-wide setting while a client exists: that client keeps the mode it
        // was made with.
        ZQM_TClient::SetUseTunnel(false);
        EXPECT_TRUE(tunnelled.UsesTunnel());
    }
    ZQM_TClient direct;
    EXPECT_FALSE(direct.UsesTunnel());
    // Other tests count on these defaults: 5 connect attempts give four pauses of 1000 ms, and 5
    // call retries give six sends.
    EXPECT_EQ(direct.GetTimeout(), 120000);
    EXPECT_EQ(direct.GetConnectRetries(), 5);
    EXPECT_EQ(direct.GetConnectRetryPause(), 1000);
    EXPECT_EQ(direct.GetCallRetries(), 5);
    EXPECT_STREQ(ZQM_TClient::GetUserAgent().GetUTF8(), "Agent/1");
    ZQM_TClient::SetUserAgent(agent);
}

TEST(ZQM_TClientSettingsTest, PrivateNetworkHostsByAddress) {
    // The addresses sit on both sides of the borders: 172.16 and 172.31 are inside, 172.15 and
    // 172.32 just outside. An empty name and one that does not resolve give false and do not
    // throw.
    const struct {
        const char* host;
        bool isPrivate;
    } cases[] = {{"192.168.0.10", true},
                 {"10.1.2.3", true},
                 {"172.16.0.1", true},
                 {"172.31.255.254", true},
                 {"172.32.0.1", false},
                 {"172.15.255.1", false},
                 {"8.8.8.8", false},
                 {"192.169.0.1", false},
                 {"fec0::1", true},
                 {"fe80::1", false},
                 {"", false},
                 {"no-such-host.invalid", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(ZQM_TClient::IsPrivateNetworkHost(ZQ_TString(c.host)), c.isPrivate);
    }
}

TEST(ZQM_TClientSettingsTest, LocatorAnswersGiveHostAndPort) {
    const std::pair<ZQ_TString, ZQ_TUInt16> where =
        ZQM_TClient::ParseLocation(ZQ_TString("tcp://10.1.2.3:40123/x"));
    EXPECT_STREQ(where.first.GetUTF8(), "10.1.2.3");
    EXPECT_EQ(where.second, 40123);
    // The port ends at the first slash, so the ":9" further along the path is not taken for it.
    EXPECT_EQ(ZQM_TClient::ParseLocation(ZQ_TString("tcp://h:8/a//b:9")).second, 8);
    // In order: no scheme, no port, no host, port zero, a port above 65535, and a port that is no
    // number. 70000 must be refused and not wrapped to 4464 in 16 bits.
    for (const char* bad : {"10.1.2.3:40123", "tcp://10.1.2.3/x", "tcp://:1/x", "tcp://h:0/x",
                            "tcp://h:70000/x", "tcp://h:x/"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ZQM_TClient::ParseLocation(ZQ_TString(bad)), ZQM_EServerNotFound);
    }
}

} // namespace
