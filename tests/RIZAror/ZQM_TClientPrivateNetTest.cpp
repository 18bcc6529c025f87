/*
 * Drives a real client against a test hub on the fixed ports, first by locating named servers
 * through the daemon, then through the TLS tunnel. Both fixtures work the same way: the tunnel
 * mode is set first, clients are made afterwards, replies are scripted on the hub, and the
 * requests, connections and pauses it recorded are compared with exact counts. Those counts tell
 * the client's separate limits apart: connect attempts, restarts of the locating step, and resends
 * of a call. Sleeping goes to a recorder, so the retry tests check the pauses without waiting for
 * them.
 */
#include "RIZAror/zqm_tclient.h"

#include "RIZAror/zqm_exceptions.h"
#include "RIZAror/zqm_tsessionauthenticator.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tsocket.h"
#include "tests/RIZAror/ZQMTestSupport.h"
#include "tests/RIZAror/hub/TestHub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// These suites listen on the daemon's port 8088 and the tunnel's port 443: they run in a
// network namespace of their own (tests/run-private-net).

namespace {

using hub::Bytes;
using hub::Reply;
using hub::TestHub;

class ZQM_TClientLocatePrivateNetTest : public ::testing::Test {
protected:
    // The mode is set in the initializer list because a client takes it over when it is made;
    // changing it later does not reach an existing client.
    ZQM_TClientLocatePrivateNetTest() : m_direct(false) {
        m_hub = std::make_unique<TestHub>(hub::HubOptions());
        m_alphaPort = m_hub->AddServer("Alpha");
    }

    // connectRetries counts attempts, the first included: 1 means no second try, 5 means at most
    // four pauses. The client borrows its sleep function from m_pauses; it lives in the test body,
    // so it is gone before the fixture's members are.
    std::unique_ptr<ZQM_TClient> Client(const char* server, ZQ_TInt32 connectRetries = 5) {
        auto client = std::make_unique<ZQM_TClient>();
        client->SetSleepFunction(m_pauses.Function());
        client->SetConnectRetries(connectRetries);
        client->SetServer(ZQ_TString("localhost"), ZQ_TString(server), 0, 0);
        return client;
    }

    zqmtest::TunnelMode m_direct;
    std::unique_ptr<TestHub> m_hub;
    ZQ_TUInt16 m_alphaPort = 0;
    zqmtest::PauseRecorder m_pauses;
};

TEST_F(ZQM_TClientLocatePrivateNetTest, NamedServerIsLocatedThroughTheDaemon) {
    std::unique_ptr<ZQM_TClient> client = Client("Alpha");
    client->Connect();
    EXPECT_EQ(client->GetPort(), m_alphaPort);
    EXPECT_STREQ(client->Call(ZQ_TString("Ping")).ToUTF8(), "reply:Ping");
    const std::vector<hub::Request> located = m_hub->RequestsTo("ZQMD");
    ASSERT_EQ(located.size(), 2u);
    // The locator's own client identifies itself to the daemon first.
    EXPECT_EQ(located[0].method, "SetClientIdentification");
    EXPECT_EQ(located[1].method, "LocateEx");
    const auto& arguments = located[1].request.dict;
    EXPECT_EQ(arguments.at("P1").text, "Alpha");
    EXPECT_EQ(arguments.at("P2").anyCode, 7); // unsigned 16-bit
    EXPECT_EQ(arguments.at("P3").anyCode, 6); // unsigned 8-bit
    // Alpha gets an identification of its own, besides the one the locator sent to the daemon.
    EXPECT_EQ(m_hub->Methods("Alpha"),
              (std::vector<std::string>{"SetClientIdentification", "Ping"}));
    // The host constructor locates and connects at once.
    ZQM_TClient direct(ZQ_TString("localhost"), ZQ_TString("Alpha"));
    EXPECT_EQ(direct.GetPort(), m_alphaPort);
    EXPECT_STREQ(direct.GetServerName().GetUTF8(), "Alpha");
    EXPECT_STREQ(direct.Call(ZQ_TString("Ping")).ToUTF8(), "reply:Ping");
}

TEST_F(ZQM_TClientLocatePrivateNetTest, OlderDaemonIsAskedWithLocateAndTheHostIsKept) {
    // This exception class is what makes the client fall back from LocateEx to Locate. The daemon
    // sees one identification for both, so the fallback does not introduce itself again.
    m_hub->Script("ZQMD", Reply::Failure("ZQM_ENoSuchServerMethod", "LocateEx", "LocateEx"));
    std::unique_ptr<ZQM_TClient> client = Client("Alpha");
    client->Connect();
    EXPECT_EQ(client->GetPort(), m_alphaPort);
    EXPECT_EQ(m_hub->Methods("ZQMD"),
              (std::vector<std::string>{"SetClientIdentification", "LocateEx", "Locate"}));
    EXPECT_STREQ(client->GetHost().GetUTF8(), "localhost");
}

TEST_F(ZQM_TClientLocatePrivateNetTest, TryAgainRestartsAfterThePauseWithoutUsingAnAttempt) {
    m_hub->Script("ZQMD", Reply::Failure("ZQM_ETryAgain", "later", "LocateEx"));
    m_hub->Script("ZQMD", Reply::Failure("ZQM_ETryAgain", "later", "LocateEx"));
    // With a single attempt allowed, a restart that used it up would fail the connect at the first
    // "later". Instead LocateEx is asked three times, with 1000 ms before the second and the
    // third.
    std::unique_ptr<ZQM_TClient> client = Client("Alpha", 1);
    client->Connect();
    EXPECT_EQ(m_pauses.pauses, (std::vector<ZQ_TInt32>{1000, 1000}));
    EXPECT_STREQ(client->Call(ZQ_TString("Ping")).ToUTF8(), "reply:Ping");
}

TEST_F(ZQM_TClientLocatePrivateNetTest, EndlessTryAgainPassesOnAfterSixtyRestarts) {
    // More failures are scripted than the client will ask for, so the end comes from its own limit
    // and not from the script running out. Sixty requests give 59 pauses, as none follows the
    // last.
    for (int i = 0; i < 70; ++i) {
        m_hub->Script("ZQMD", Reply::Failure("ZQM_ETryAgain", "later", "LocateEx"));
    }
    std::unique_ptr<ZQM_TClient> client = Client("Alpha", 1);
    EXPECT_THROW(client->Connect(), ZQM_ETryAgain);
    const std::vector<std::string> methods = m_hub->Methods("ZQMD");
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "LocateEx"), 60);
    EXPECT_EQ(m_pauses.pauses.size(), 59u);
}

TEST_F(ZQM_TClientLocatePrivateNetTest, GreetingOfAnotherServerLocatesAgain) {
    // The name in the greeting is compared with the name asked for. The mismatch restarts at the
    // locating step like a "try again": two LocateEx, one pause, and the single attempt is still
    // unspent.
    m_hub->ScriptGreeting("Alpha", hub::GreetingBody(1, 3, "Beta"));
    std::unique_ptr<ZQM_TClient> client = Client("Alpha", 1);
    client->Connect();
    const std::vector<std::string> methods = m_hub->Methods("ZQMD");
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "LocateEx"), 2);
    EXPECT_EQ(m_pauses.pauses, std::vector<ZQ_TInt32>{1000});
    EXPECT_EQ(m_hub->Connections("Alpha"), 2);
    // Two connections but one identification: the name is checked before anything is sent, so the
    // connection greeted by Beta carried no request.
    EXPECT_EQ(m_hub->Methods("Alpha"), std::vector<std::string>{"SetClientIdentification"});
}

TEST_F(ZQM_TClientLocatePrivateNetTest, ServerAlwaysGreetingAsAnotherEndsAsNotFound) {
    // Registered as Gamma but greeting as Delta, so locating succeeds and the greeting is refused
    // every time.
    m_hub->AddServer("Gamma", "Delta");
    std::unique_ptr<ZQM_TClient> client = Client("Gamma");
    try {
        client->Connect();
        ADD_FAILURE() << "connected";
    } catch (const ZQM_EServerNotFound& failure) {
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "Delta");
    }
    // The limit of 60 covers the whole connect and is not multiplied by the five attempts, which
    // would give 300.
    EXPECT_EQ(m_hub->Connections("Gamma"), 60);
    EXPECT_EQ(client->GetSocket().GetPeerPort(), 0);
}

TEST_F(ZQM_TClientLocatePrivateNetTest, StartFailureAndUnknownServerEndTheConnect) {
    // A failed start is final: the connect ends at the first answer although five attempts are
    // allowed, hence no pause.
    m_hub->Script("ZQMD", Reply::Failure("ZQM_EServerStartFailed", "cannot start", "LocateEx"));
    std::unique_ptr<ZQM_TClient> client = Client("Alpha");
    EXPECT_THROW(client->Connect(), ZQM_EServerStartFailed);
    EXPECT_TRUE(m_pauses.pauses.empty());
    // An unknown server is a counted failure: five attempts, four pauses.
    std::unique_ptr<ZQM_TClient> unknown = Client("Nowhere");
    EXPECT_THROW(unknown->Connect(), ZQM_EServerNotFound);
    // Both clients share m_pauses. The four entries belong to the second one, since the first was
    // just seen to have recorded none.
    EXPECT_EQ(m_pauses.pauses, std::vector<ZQ_TInt32>(4, 1000));
}

TEST_F(ZQM_TClientLocatePrivateNetTest, DaemonAnswersItsOwnCalls) {
    ZQM_TClient daemon(ZQ_TString("localhost"), ZQM_TClient::kDaemonPort, 1);
    EXPECT_TRUE(daemon.Call(ZQ_TString("IsOperational")).ToBool());
    EXPECT_STREQ(daemon.Call(ZQ_TString("GetServerVersion")).ToUTF8(), "22.1.0");
    // The same class the locator relies on to recognise a daemon without LocateEx.
    EXPECT_THROW(daemon.Call(ZQ_TString("NoSuchThing")), ZQM_ENoSuchServerMethod);
}

// ---- the tunnel ----

class ZQM_TClientTunnelPrivateNetTest : public ::testing::Test {
protected:
    // The hub is not made here, because its certificate differs from test to test; StartHub has to
    // run before a client connects.
    ZQM_TClientTunnelPrivateNetTest() : m_tunnel(true) {}

    // Loads a pair by base name: "localhost" gives localhost.pem and localhost.key. The return
    // type has to stay void, as ASSERT_FALSE leaves the function with a plain return.
    void StartHub(const char* certificate) {
        const std::string pki = hub::TestPkiDirectory();
        ASSERT_FALSE(pki.empty()) << "QZV_TEST_PKI is not set";
        hub::HubOptions options;
        options.tunnel = true;
        options.certificateFile = pki + "/" + certificate + ".pem";
        options.keyFile = pki + "/" + certificate + ".key";
        m_hub = std::make_unique<TestHub>(options);
    }

    std::unique_ptr<ZQM_TClient> Client(const char* server) {
        auto client = std::make_unique<ZQM_TClient>();
        client->SetSleepFunction(m_pauses.Function());
        client->SetClockFunction(m_clock.Function());
        client->SetServer(ZQ_TString("localhost"), ZQ_TString(server), 0, 0);
        return client;
    }

    zqmtest::TunnelMode m_tunnel;
    std::unique_ptr<TestHub> m_hub;
    zqmtest::PauseRecorder m_pauses;
    zqmtest::ManualClock m_clock;
};

TEST_F(ZQM_TClientTunnelPrivateNetTest, BareRequestHasExactlyItsHeadLines) {
    StartHub("localhost");
    const ZQ_TString agent = ZQM_TClient::GetUserAgent();
    // The agent is process-wide and taken over when a client is made. It can therefore be put back
    // before the call, and the request still goes out without a User-Agent line.
    ZQM_TClient::SetUserAgent(ZQ_TString());
    std::unique_ptr<ZQM_TClient> client = Client("TunnelServer");
    ZQM_TClient::SetUserAgent(agent);
    EXPECT_STREQ(client->Call(ZQ_TString("Ping")).ToUTF8(), "reply:Ping");
    const std::vector<hub::Request> requests = m_hub->Requests();
    // One request in all: the tunnel sends no SetClientIdentification, and the server's name
    // travels in the request path.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].requestLine, "POST /wj/rpc/TunnelServer HTTP/1.1");
    EXPECT_EQ(
        requests[0].headLines,
        (std::vector<std::string>{"Host: localhost",
                                  "Content-Length: " + std::to_string(requests[0].payload.size()),
                                  "Content-Type: application/octet-stream", "Timeout: 120000"}));
    EXPECT_EQ(client->GetPort(), 443);
}

TEST_F(ZQM_TClientTunnelPrivateNetTest, AgentAndSessionLinesComeBeforeTheTimeOut) {
    StartHub("localhost");
    const ZQ_TString agent = ZQM_TClient::GetUserAgent();
    ZQM_TClient::SetUserAgent(ZQ_TString("TolvaQuarrandHub/ZQ_PROG_GRANDOVE_V221.158 t/Linux"));
    ZQM_TClient::SetDefaultAuthenticator(MakeSessionAuthenticator(ZQ_TString("default-session")));
    // An empty server name addresses the daemon, which shows as ZQMD in the path.
    std::unique_ptr<ZQM_TClient> client = Client("");
    ZQM_TClient::SetUserAgent(agent);
    EXPECT_TRUE(client->Call(5000, ZQ_TString("IsOperational")).ToBool());
    // An authenticator of the client's own takes precedence over the default one from here on,
    // without a new connection.
    client->SetAuthenticator(MakeSessionAuthenticator(ZQ_TString("own-session")));
    EXPECT_STREQ(client->Call(ZQ_TString("GetServerVersion")).ToUTF8(), "22.1.0");
    // The default is process-wide too; left in place, it would add a session line to the head that
    // other tests compare line by line.
    ZQM_TClient::ResetDefaultAuthenticator();
    const std::vector<hub::Request> requests = m_hub->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].requestLine, "POST /wj/rpc/ZQMD HTTP/1.1");
    EXPECT_EQ(
        requests[0].headLines,
        (std::vector<std::string>{"Host: localhost",
                                  "Content-Length: " + std::to_string(requests[0].payload.size()),
                                  "Content-Type: application/octet-stream",
                                  "User-Agent: TolvaQuarrandHub/ZQ_PROG_GRANDOVE_V221.158 t/Linux",
                                  "QuarrandHub-Session: default-session", "Timeout: 5000"}));
    EXPECT_EQ(requests[1].headLines.at(4), "QuarrandHub-Session: own-session");
    EXPECT_EQ(m_hub->Connections("tunnel"), 1);
}

TEST_F(ZQM_TClientTunnelPrivateNetTest, IdleLimitOpensANewConnectionOnlyPastIt) {
    StartHub("localhost");
    std::unique_ptr<ZQM_TClient> client = Client("QJServer");
    client->Call(ZQ_TString("Ping"));
    // The limit is 29000 ms and is itself still allowed: after exactly 29000 the connection is
    // reused, after 29001 it is replaced. Three calls remain three requests, so replacing it
    // resends nothing.
    m_clock.AdvanceMilliseconds(29000);
    client->Call(ZQ_TString("Ping"));
    EXPECT_EQ(m_hub->Connections("tunnel"), 1);
    m_clock.AdvanceMilliseconds(29001);
    client->Call(ZQ_TString("Ping"));
    EXPECT_EQ(m_hub->Connections("tunnel"), 2);
    EXPECT_EQ(m_hub->Requests().size(), 3u);
}

TEST_F(ZQM_TClientTunnelPrivateNetTest, StatusOutsideSuccessFailsWithTheBody) {
    StartHub("localhost");
    Reply busy;
    busy.method = "Ping";
    busy.status = 503;
    busy.reason = "Service Unavailable";
    busy.body = zqmtest::BytesOf("busy");
    m_hub->Script("QJServer", busy);
    std::unique_ptr<ZQM_TClient> client = Client("QJServer");
    try {
        client->Call(ZQ_TString("Ping"));
        ADD_FAILURE() << "no failure";
    } catch (const ZQ_EException& failure) {
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "Unexpected status code: 503\nbusy");
    }
    // An HTTP answer of any kind means the connection worked, so a 503 is reported and not sent
    // again.
    EXPECT_EQ(m_hub->Requests().size(), 1u);
}

TEST_F(ZQM_TClientTunnelPrivateNetTest,
       ServerFailureIsThrownWithoutResendAndBrokenConnectionsResend) {
    StartHub("localhost");
    m_hub->Script("QJServer", Reply::Failure("ZQM_EServerNotFound", "QJServer", "Ping"));
    std::unique_ptr<ZQM_TClient> client = Client("QJServer");
    EXPECT_THROW(client->Call(ZQ_TString("Ping")), ZQM_EServerNotFound);
    EXPECT_EQ(m_hub->Requests().size(), 1u);
    // Six cuts use up the first send and the five call retries; with fewer, the last resend would
    // be answered and the call would succeed.
    for (int i = 0; i < 6; ++i) {
        Reply cut;
        cut.method = "Cut";
        cut.closeWithoutAnswer = true;
        m_hub->Script("QJServer", cut);
    }
    EXPECT_THROW(client->Call(ZQ_TString("Cut")), ZQ_EException);
    const std::vector<std::string> methods = m_hub->Methods("QJServer");
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "Cut"), 6);
}

TEST_F(ZQM_TClientTunnelPrivateNetTest, CertificateIsAlwaysVerified) {
    for (const char* certificate : {"wronghost", "selfsigned"}) {
        SCOPED_TRACE(certificate);
        StartHub(certificate);
        std::unique_ptr<ZQM_TClient> client = Client("QJServer");
        client->SetConnectRetries(2);
        EXPECT_THROW(client->Connect(), ZQ_ESSLHandshakeException);
        // A failed handshake counts as an ordinary connect failure: two attempts, one pause. No
        // request reaches the hub, so nothing is sent ahead of the verification.
        EXPECT_EQ(m_pauses.pauses.size(), 1u);
        EXPECT_TRUE(m_hub->Requests().empty());
        m_pauses.pauses.clear();
        // Frees port 443 before the next round. StartHub builds the new hub before its assignment
        // destroys the old one, so without this both would want the port at once.
        m_hub.reset();
    }
}

} // namespace
