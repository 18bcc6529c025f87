/*
 * Runs the proxy against a hub that each fixture creates, and checks both what the proxy returns
 * and what reached the hub. A test queues the replies it needs with Script before the call that
 * uses them; where it scripts nothing, the hub's default answers apply. The proxy is then called,
 * and the recorded requests show which calls were made, in what order and with which arguments.
 * Waits go to recorders, so the lengths asked for can be compared as numbers. The two fixtures
 * differ in transport: one turns tunnel mode off and adds the servers by name, the other starts
 * the hub with a certificate and turns tunnel mode on.
 */
#include "QJServer/A_TProxy.h"

#include "QJServer/qj_module.h"
#include "RIZAror/zqm_exceptions.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_exceptions.h"
#include "tests/QJServer/QJTestSupport.h"
#include "tests/RIZAror/ZQMTestSupport.h"
#include "tests/RIZAror/hub/TestHub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The proxy against the test hub: the daemon on 8088 and the servers "QJServer" and
// "TunnelServer" (direct mode), or the hub's HTTPS endpoints and tunnel on 443. This suite runs
// in a network namespace of its own (tests/run-private-net).

namespace {

using hub::Bytes;
using hub::Reply;
using hub::Writer;

// Body of a login answer holding the session and the user in one dictionary. The session text goes
// in exactly as given, line breaks included, which the test of refused sessions relies on.
Bytes SessionReply(const std::string& session) {
    return Writer()
        .Byte(hub::tag::kAny)
        .UInt8(18)
        .Dict({{"session.id", Writer().AnyString(session).Get()},
               {"user", qjtest::AnyUser(qjtest::UserFields())}})
        .Get();
}

// Fixture for direct mode. The members are destroyed in reverse order, so the proxy goes first,
// while the recorders and the hub it uses still exist; keep m_proxy last.
class A_TProxyPrivateNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so no test
        // meets a null m_hub or m_proxy.
        ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_qjserver_c__());
        m_hub = std::make_unique<hub::TestHub>(hub::HubOptions());
        m_hub->AddServer("QJServer");
        m_hub->AddServer("TunnelServer");
        m_proxy = MakeProxy();
    }

    // Sleeps and waits get separate recorders, so a test can compare the sign-on waits without
    // other pauses mixed in. The functions write back into the fixture's recorders, so the proxy
    // must not outlive the fixture.
    std::unique_ptr<A_TProxy> MakeProxy() {
        auto proxy = std::make_unique<A_TProxy>();
        proxy->SetServer(ZQ_TString("localhost"), ZQ_TString("QJServer"), 0, 0);
        proxy->SetSleepFunction(m_pauses.Function());
        proxy->SetWaitFunction(m_waits.Function());
        return proxy;
    }

    // Leaves out the client identification calls, so that counts and indices in the tests refer
    // only to the calls under test. Returns copies in the order the hub lists them.
    std::vector<hub::Request> Calls(const std::string& server) const {
        std::vector<hub::Request> calls;
        for (const hub::Request& request : m_hub->RequestsTo(server)) {
            if (request.method != "SetClientIdentification") {
                calls.push_back(request);
            }
        }
        return calls;
    }

    // Declared first, so the mode is set before the hub and the proxy exist and is given up after
    // both are gone.
    zqmtest::TunnelMode m_direct{false};
    std::unique_ptr<hub::TestHub> m_hub;
    zqmtest::PauseRecorder m_pauses;
    zqmtest::PauseRecorder m_waits;
    std::unique_ptr<A_TProxy> m_proxy;
};

TEST_F(A_TProxyPrivateNetTest, WithoutSessionLogoutAndTouchSendNothing) {
    EXPECT_FALSE(m_proxy->Logout(30000));
    try {
        m_proxy->Touch();
        // Reached only if Touch returns normally. The try block is used instead of EXPECT_THROW
        // because the exception's message and line are checked too.
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "EXC-NOSESSION");
        // The line is part of what is expected, so a change to the number the exception reports
        // must be matched here.
        EXPECT_EQ(failure.GetLine(), 165u);
    }
    // Looks at the unfiltered list, so even a client identification call would fail the test.
    EXPECT_TRUE(m_hub->Requests().empty());
}

TEST_F(A_TProxyPrivateNetTest, PasswordLoginTouchAndLogoutInDirectMode) {
    // The hub's sign-in server answers by default: the session and a user of version 2.
    const ZQ_TDict result = m_proxy->Login(ZQ_TString("ann"), ZQ_TString("pw-secret"));
    EXPECT_STREQ(result.Get("session.id").ToUTF8(), hub::kHubSessionId);
    EXPECT_STREQ(m_proxy->GetSessionId().GetUTF8(), hub::kHubSessionId);
    // The pointer is taken from the value held in result, which therefore has to stay alive while
    // user is read.
    const auto* user =
        static_cast<const A_TUser*>(ZQ_IInterface::CastChecked(&result.Get("user"), "A_TUser"));
    EXPECT_STREQ(user->GetDisplayName().GetUTF8(), "Ann Example");
    EXPECT_STREQ(user->GetLanguage().GetUTF8(), "de");
    try {
        // A second login is refused while a session is held. The count of three calls below shows
        // that it sent no login to the server.
        m_proxy->Login(ZQ_TString("ann"), ZQ_TString("pw-secret"));
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "EXC-ALREADYLOGGEDIN");
        EXPECT_EQ(failure.GetLine(), 54u);
    }
    m_proxy->Touch();
    EXPECT_TRUE(m_proxy->Logout(30000));
    EXPECT_TRUE(m_proxy->GetSessionId().IsEmpty());
    const std::vector<hub::Request> calls = Calls("QJServer");
    // ASSERT rather than EXPECT, since the lines below index into the list.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "qj.login");
    EXPECT_EQ(calls[0].request.dict.at("P1").text, "ann");
    EXPECT_EQ(calls[0].request.dict.at("P2").text, "pw-secret");
    EXPECT_EQ(calls[1].method, "qj.touch");
    EXPECT_EQ(calls[1].request.dict.at("P1").text, hub::kHubSessionId);
    EXPECT_EQ(calls[2].method, "qj.logout");
    EXPECT_EQ(calls[2].request.dict.at("P1").text, hub::kHubSessionId);
    EXPECT_EQ(calls[2].request.dict.at("P2").kind, hub::Item::Kind::kBool);
}

TEST_F(A_TProxyPrivateNetTest, LoginWithoutReplyFailsAndLogoutEmptiesTheSessionOnFailure) {
    // A null answer to the login counts as a failed login: the exception carries the user name as
    // its detail, and no session is kept, so the next login can go ahead.
    m_hub->Script("QJServer", Reply::Value(Writer().AnyNull().Get(), "qj.login"));
    try {
        m_proxy->Login(ZQ_TString("ann"), ZQ_TString("pw-secret"));
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "EXC-LOGINFAILED");
        EXPECT_STREQ(failure.GetDetail().ToUTF8(), "ann");
    }
    EXPECT_TRUE(m_proxy->GetSessionId().IsEmpty());
    m_hub->Script("QJServer", Reply::Value(SessionReply("S-2"), "qj.login"));
    m_proxy->Login(ZQ_TString("ann"), ZQ_TString("pw"));
    // The logout throws, yet the session is emptied all the same.
    m_hub->Script("QJServer", Reply::Failure("ZQM_EException", "gone", "qj.logout"));
    EXPECT_THROW(m_proxy->Logout(30000), ZQ_EException);
    EXPECT_TRUE(m_proxy->GetSessionId().IsEmpty());
}

TEST_F(A_TProxyPrivateNetTest, SessionThatWouldEndAHeaderLineIsRefused) {
    // In tunnel mode the session travels in a header line. With this value the line would end
    // after "S" and "X-Evil: 1" would become a header of its own.
    m_hub->Script("QJServer", Reply::Value(SessionReply("S\r\nX-Evil: 1"), "qj.login"));
    try {
        m_proxy->Login(ZQ_TString("ann"), ZQ_TString("pw"));
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        // The message must not repeat the refused text.
        EXPECT_EQ(std::string(failure.GetMessage().GetUTF8()).find("Evil"), std::string::npos);
    }
    EXPECT_TRUE(m_proxy->GetSessionId().IsEmpty());
}

TEST_F(A_TProxyPrivateNetTest, SignOnCancelledAtOnceAnswersEmptyAfterTheFirstWait) {
    int asked = 0;
    const ZQ_TDict result = m_proxy->LoginIdp(ZQ_TString("key-1"), ZQ_TString("Corp"), [&] {
        ++asked;
        return true;
    });
    EXPECT_TRUE(result.IsEmpty());
    // One wait of 1000, one question to the callback and no request at the hub: cancelling is
    // looked at after the wait and before anything is asked of the hub.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m_waits.pauses, (std::vector<ZQ_TInt32>{1000}));
    EXPECT_TRUE(m_hub->Requests().empty());
}

TEST_F(A_TProxyPrivateNetTest, SignOnThroughTheStartSessionServerInDirectMode) {
    // The first pass asks over HTTPS, where nothing listens here; then the middleware, whose
    // session-start and sign-in servers answer by default.
    testing::internal::CaptureStdout();
    const ZQ_TDict result =
        m_proxy->LoginIdp(ZQ_TString("key-1"), ZQ_TString("Corp"), [] { return false; });
    // The failed HTTPS pass is reported; no session appears in the output.
    const std::string printed = testing::internal::GetCapturedStdout();
    // The capture is ended before the checks, and the text is added to a failure so that it can
    // still be seen.
    EXPECT_NE(printed.find("connect"), std::string::npos) << printed;
    EXPECT_EQ(printed.find(hub::kHubSessionId), std::string::npos) << printed;
    EXPECT_STREQ(result.Get("session.id").ToUTF8(), hub::kHubSessionId);
    EXPECT_STREQ(m_proxy->GetSessionId().GetUTF8(), hub::kHubSessionId);
    // One wait comes before each pass: 1000 before the HTTPS attempt, 2000 before the one through
    // the middleware.
    EXPECT_EQ(m_waits.pauses, (std::vector<ZQ_TInt32>{1000, 2000}));
    const std::vector<hub::Request> starts = Calls("TunnelServer");
    ASSERT_EQ(starts.size(), 1u);
    // The order is turned round: LoginIdp takes the key first, the request carries "Corp" first.
    EXPECT_EQ(starts[0].request.dict.at("P1").text, "Corp");
    EXPECT_EQ(starts[0].request.dict.at("P2").text, "key-1");
    const std::vector<hub::Request> logins = Calls("QJServer");
    ASSERT_EQ(logins.size(), 1u); // the user came with the reply
    EXPECT_EQ(logins[0].method, "qj.loginidp");
    // The code answered by the session-start server is handed on to the sign-in server, which
    // gives the session.
    EXPECT_EQ(logins[0].request.dict.at("P1").text, hub::kHubOneTimeCode);
    EXPECT_EQ(logins[0].request.dict.at("P2").text, "tnl");
    EXPECT_EQ(logins[0].request.dict.at("P4").text, "Corp");
}

TEST_F(A_TProxyPrivateNetTest, ConsumedCodeAndTimeLimitEndTheSignOn) {
    m_hub->Script("TunnelServer", Reply::Value(Writer().AnyString("").Get(), "startSession"));
    const ZQ_TDict consumed =
        m_proxy->LoginIdp(ZQ_TString("key-1"), ZQ_TString("Corp"), [] { return false; });
    // This outcome is returned as a dictionary with status and err, not thrown, and leaves no
    // session behind.
    EXPECT_EQ(consumed.Get("status").ToInt32(), 410);
    EXPECT_STREQ(consumed.Get("err").ToUTF8(), "CODE_ALREADY_CONSUMED");
    EXPECT_TRUE(m_proxy->GetSessionId().IsEmpty());

    // Each look at the clock moves it 100 s: the second pass is past the limit.
    ZQ_TInt64 now = 0;
    // One step is 1,000,000,000 units, so the looks give 1,000,000,000, then 2,000,000,000 and so
    // on. The clock is set only after the first case, which must not run into the limit. It refers
    // to the local now and must not be called once this test has ended.
    m_proxy->SetSignOnClock([&] { return now += 100LL * 1000 * 10000; });
    EXPECT_THROW(m_proxy->LoginIdp(ZQ_TString("key-1"), ZQ_TString("Corp"), [] { return false; }),
                 ZQ_ESocketTimeOutException);
}

// The HTTPS side: the hub's authentication endpoints and tunnel on 443, trusting the test CA.
class A_TProxyTunnelPrivateNetTest : public ::testing::Test {
protected:
    // The options must be complete before the hub is built from them. Without the certificate
    // directory the test stops here with a message.
    void SetUp() override {
        ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_qjserver_c__());
        const std::string pki = hub::TestPkiDirectory();
        ASSERT_FALSE(pki.empty()) << "QZV_TEST_PKI is not set";
        hub::HubOptions options;
        options.tunnel = true;
        options.certificateFile = pki + "/localhost.pem";
        options.keyFile = pki + "/localhost.key";
        m_hub = std::make_unique<hub::TestHub>(options);
        m_proxy = std::make_unique<A_TProxy>();
        m_proxy->SetServer(ZQ_TString("localhost"), ZQ_TString("QJServer"), 0, 0);
        m_proxy->SetWaitFunction(m_waits.Function());
    }

    // Builds an HTTP reply for one endpoint. The reason is "OK" for 200 and "Gone" for every other
    // status, so a 500 built here says "Gone" as well.
    static Reply Auth(const std::string& method, int status, const std::string& body,
                      const std::string& type = "application/json") {
        Reply reply;
        reply.method = method;
        reply.status = status;
        reply.reason = status == 200 ? "OK" : "Gone";
        reply.body.assign(body.begin(), body.end());
        reply.contentType = type;
        return reply;
    }

    zqmtest::TunnelMode m_tunnel{true};
    std::unique_ptr<hub::TestHub> m_hub;
    zqmtest::PauseRecorder m_waits;
    std::unique_ptr<A_TProxy> m_proxy;
};

TEST_F(A_TProxyTunnelPrivateNetTest, LoginOverHttpsThenTheUserWithTheSessionHeader) {
    // The user comes from the hub's sign-in server, in version 1.
    m_hub->Script("auth", Auth("login.idp", 200, R"({"QJ-Session":"S-7"})"));
    const ZQ_TDict result = m_proxy->Login(ZQ_TString("ann"), ZQ_TString("pw-secret"));
    EXPECT_STREQ(result.Get("session.id").ToUTF8(), "S-7");
    const auto* user =
        static_cast<const A_TUser*>(ZQ_IInterface::CastChecked(&result.Get("user"), "A_TUser"));
    EXPECT_STREQ(user->GetEMail().GetUTF8(), "ann@example.org");
    const std::vector<hub::Request> users = m_hub->RequestsTo("QJServer");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].method, "qj.getuser");
    EXPECT_EQ(users[0].request.dict.at("P1").text, "S-7");
    bool carried = false;
    for (const std::string& line : users[0].headLines) {
        // Stays true once a line has matched; the whole header line is compared, not just the
        // session.
        carried = carried || line == "QuarrandHub-Session: S-7";
    }
    EXPECT_TRUE(carried);

    m_hub->Script("auth", Auth("logout.idp", 200, ""));
    EXPECT_TRUE(m_proxy->Logout(30000));
    const std::vector<hub::Request> auth = m_hub->RequestsTo("auth");
    // The first entry is the login, the second the logout.
    ASSERT_EQ(auth.size(), 2u);
    EXPECT_EQ(auth[1].requestLine, "GET /wj/auth/logout.idp?ur=1 HTTP/1.1");
}

TEST_F(A_TProxyTunnelPrivateNetTest, SignOnStatusesEndTheLoopOrGiveTheSession) {
    m_hub->Script("auth", Auth("startsession.idp", 410, ""));
    const ZQ_TDict gone =
        m_proxy->LoginIdp(ZQ_TString("key-1"), ZQ_TString("Corp"), [] { return false; });
    EXPECT_EQ(gone.Get("status").ToInt32(), 410);
    // The body is empty; the text expected here is the reason set by Auth.
    EXPECT_STREQ(gone.Get("err").ToUTF8(), "Gone");

    // A 500 does not end the sign-on as 410 does: the loop asks again and gets the next scripted
    // reply. That one is plain text whose whole body is the session, where the login above had
    // JSON.
    m_hub->Script("auth", Auth("startsession.idp", 500, ""));
    m_hub->Script("auth", Auth("startsession.idp", 200, "S-8", "text/plain"));
    const ZQ_TDict signedOn =
        m_proxy->LoginIdp(ZQ_TString("key-1"), ZQ_TString("Corp"), [] { return false; });
    EXPECT_STREQ(signedOn.Get("session.id").ToUTF8(), "S-8");
    EXPECT_STREQ(m_proxy->GetSessionId().GetUTF8(), "S-8");
    const std::vector<hub::Request> auth = m_hub->RequestsTo("auth");
    // One request from the first sign-on and two from the second, the 500 and then the 200.
    ASSERT_EQ(auth.size(), 3u);
    EXPECT_EQ(auth[2].requestLine, "GET /wj/auth/startsession.idp?state=Corp,key-1,tnl HTTP/1.1");
}

} // namespace
