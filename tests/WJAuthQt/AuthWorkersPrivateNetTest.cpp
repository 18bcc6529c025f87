/*
 * Runs three worker threads against a scripted test hub and checks the signals they emit, the
 * codes those carry, what reaches the log and what the hub was asked. The tests share one pattern:
 * script the hub's replies, make a proxy in tunnel or direct mode, build the worker, attach the
 * signal spies, start the worker and wait for it to end. Replies and spies have to be in place
 * before the start, since the thread may ask and emit at once. QSignalSpy records directly in the
 * emitting thread, so the counts are complete after wait() without an event loop.
 */
#include "WJAuthQt/RetrieveAuthenticationMethodsWorker.h"
#include "WJAuthQt/ValidatePasswordWorker.h"
#include "WJAuthQt/ValidateSSOWorker.h"

#include "QJServer/A_TProxy.h"
#include "tests/QJServer/QJTestSupport.h"
#include "tests/RIZAror/ZQMTestSupport.h"
#include "tests/WJAuthQt/UrlCatcher.h"
#include "tests/WJAuthQt/WJAuthQtTestSupport.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The three workers against the test hub: the methods and the sign-ons over its HTTPS side
// (tunnel mode), the password sign-in through the middleware (direct mode). This suite runs in
// a network namespace of its own (tests/run-private-net).

namespace {

using hub::Reply;
using hub::Writer;
using wjtest::Auth;

// In milliseconds, as QThread::wait takes it. It is a ceiling for a worker that hangs, not an
// expected duration; wait() returns as soon as the thread ends.
constexpr unsigned long kRunLimit = 60000;

// Builds the successful answer to "qj.login": a dictionary with the session's id and its user. The
// id given here is what emitSessionID is expected to carry, so "S-1" in the reply comes out as
// "S-1" in the signal.
hub::Bytes SessionReply(const std::string& session) {
    return Writer()
        .Byte(hub::tag::kAny)
        .UInt8(18)
        .Dict({{"session.id", Writer().AnyString(session).Get()},
               {"user", qjtest::AnyUser(qjtest::UserFields())}})
        .Get();
}

// rfind with position 0 can match at the start of the line alone, which makes it a prefix test.
// For "User-Agent: WJAuthQt" the name has 10 characters, the colon and blank add 2, and the value
// from position 12 is "WJAuthQt". The name is compared with its case, the first match wins, and a
// missing header gives the same empty string as an empty one.
std::string HeadLine(const hub::Request& request, const std::string& name) {
    for (const std::string& line : request.headLines) {
        if (line.rfind(name + ": ", 0) == 0) {
            return line.substr(name.size() + 2);
        }
    }
    return std::string();
}

// GoogleTest builds a new fixture for each test, so scripted replies and recorded requests don't
// carry over from one test to the next. The proxies are locals of the test bodies and are
// therefore gone before the recorders and the hub are destroyed.
class AuthWorkersPrivateNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hub = wjtest::MakeHub();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_hub
        // without checking it again.
        ASSERT_NE(m_hub, nullptr);
    }

    // A proxy of the mode given (the flag is read when a client is made).
    std::unique_ptr<A_TProxy> MakeProxy(bool tunnel) {
        // This object has to exist before the proxy is made and stays alive until the function
        // returns, so the mode covers construction and setup alike.
        zqmtest::TunnelMode mode(tunnel);
        auto proxy = std::make_unique<A_TProxy>();
        proxy->SetServer(ZQ_TString("localhost"), ZQ_TString("QJServer"), 0, 0);
        // The proxy's pauses and waits go through the fixture's recorders. A test can put its own
        // function in place afterwards, as the cancel test does to act at the moment of waiting.
        proxy->SetSleepFunction(m_pauses.Function());
        proxy->SetWaitFunction(m_waits.Function());
        return proxy;
    }

    // Describes a sign-on as the hub would offer it. The query is a template that the worker fills
    // in: {idp} becomes the method's name, {id} a fresh key and {mod} the mode. A new map is
    // returned on each call, so a caller may alter its copy.
    static QMap<QString, QVariant> SignOn(const QString& name, const QString& query) {
        return {{"prot", "https"},
                {"path", "/wj/auth/authreq.idp"},
                {"query", query},
                {"meth", "GET"},
                {"name", name}};
    }

    std::unique_ptr<hub::TestHub> m_hub;
    zqmtest::PauseRecorder m_pauses;
    zqmtest::PauseRecorder m_waits;
};

// Text values are kept, and those of a directly nested dictionary are lifted to the top. In the
// first case "type" and the nested "name" survive, the numbers "n" and "k" are dropped, and "deep"
// is lost because it lies a second level down.
TEST_F(AuthWorkersPrivateNetTest, MethodsAreFlattenedOneLevel) {
    struct Case {
        const char* name;
        std::string json;
        // When this is set, the expected list is not looked at.
        bool fails;
        WJAuthQt::AuthMethodList expected;
    };
    // An empty array is a valid answer and gives an empty list, while an element of the wrong kind
    // or a document that isn't an array fails the whole retrieval.
    const std::vector<Case> cases = {
        {"text and nested text, number left out",
         R"([{"type":"usr-pw","n":5,"attrs":{"name":"Corp","deep":{"x":"y"},"k":1}}])",
         false,
         {{{"type", "usr-pw"}, {"name", "Corp"}}}},
        {"two methods in order",
         R"([{"type":"usr-pw"},{"signon-method":"oidc","name":"Okta","path":"/p"}])",
         false,
         {{{"type", "usr-pw"}}, {{"signon-method", "oidc"}, {"name", "Okta"}, {"path", "/p"}}}},
        {"UTF-8 decoded", R"([{"name":"Zürich"}])", false, {{{"name", "Zürich"}}}},
        {"empty array", "[]", false, {}},
        {"element not a dictionary", R"(["usr-pw"])", true, {}},
        {"not an array", R"({"type":"usr-pw"})", true, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_hub->Script("auth", Auth("auth-methods.idp", 200, test.json));
        auto proxy = MakeProxy(true);
        WJAuthQt::RetrieveAuthenticationMethodsWorker worker(proxy.get(), "localhost");
        QSignalSpy methods(&worker,
                           &WJAuthQt::RetrieveAuthenticationMethodsWorker::emitAuthMethods);
        QSignalSpy failures(&worker, &WJAuthQt::RetrieveAuthenticationMethodsWorker::emitFailure);
        wjtest::LogCapture log;
        worker.start();
        ASSERT_TRUE(worker.wait(kRunLimit));
        // Exactly one of the two signals must come; the sum catches both silence and a worker that
        // reports twice.
        ASSERT_EQ(methods.count() + failures.count(), 1);
        if (test.fails) {
            EXPECT_EQ(failures.count(), 1);
            EXPECT_EQ(log.Count("critical Failed to retrieve authentication methods :"), 1)
                << log.Joined().toStdString();
        } else {
            ASSERT_EQ(methods.count(), 1);
            EXPECT_EQ(methods.at(0).at(0).value<WJAuthQt::AuthMethodList>(), test.expected);
        }
    }
}

// An HTTP 503 has to end in one failure signal, and the thread must still finish in the ordinary
// way.
TEST_F(AuthWorkersPrivateNetTest, UnreachableServerFailsTheMethods) {
    m_hub->Script("auth", Auth("auth-methods.idp", 503, "{}"));
    auto proxy = MakeProxy(true);
    WJAuthQt::RetrieveAuthenticationMethodsWorker worker(proxy.get(), "localhost");
    QSignalSpy failures(&worker, &WJAuthQt::RetrieveAuthenticationMethodsWorker::emitFailure);
    QSignalSpy finished(&worker, &QThread::finished);
    worker.start();
    ASSERT_TRUE(worker.wait(kRunLimit));
    EXPECT_EQ(failures.count(), 1);
    EXPECT_EQ(finished.count(), 1);
}

// The code is searched for in the message text, so words after it do no harm. With two codes in
// one message LoginFailed wins although it stands second, which shows that the order of the checks
// decides and not the position. EXC-NEEDTOBEMEMBEROF has no mapping for passwords and becomes
// FatalError, unlike in the sign-on.
TEST_F(AuthWorkersPrivateNetTest, PasswordRefusalsMapToCodes) {
    struct Case {
        const char* message;
        WJAuthQt::SignInError code;
        // Known refusals are ordinary outcomes and leave no critical line; what falls through to
        // FatalError is logged.
        bool logged;
    };
    const std::vector<Case> cases = {
        {"EXC-LOGINFAILED", WJAuthQt::LoginFailed, false},
        {"EXC-LOGINNOTALLOWED", WJAuthQt::LoginNotAllowed, false},
        {"EXC-MAXSESSIONSREACHED and then some more text", WJAuthQt::MaxSessionsReached, false},
        {"EXC-LOGINNOTALLOWED EXC-LOGINFAILED", WJAuthQt::LoginFailed, false},
        {"EXC-NEEDTOBEMEMBEROF", WJAuthQt::FatalError, true},
        {"the database is gone", WJAuthQt::FatalError, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        m_hub->Script("QJServer", Reply::Failure("ZQM_EException", test.message, "qj.login"));
        auto proxy = MakeProxy(false);
        WJAuthQt::ValidatePasswordWorker worker(proxy.get(), "ann", "pw-secret");
        QSignalSpy sessions(&worker, &WJAuthQt::ValidatePasswordWorker::emitSessionID);
        QSignalSpy failures(&worker, &WJAuthQt::ValidatePasswordWorker::emitFailure);
        wjtest::LogCapture log;
        worker.start();
        ASSERT_TRUE(worker.wait(kRunLimit));
        EXPECT_EQ(sessions.count(), 0);
        ASSERT_EQ(failures.count(), 1);
        EXPECT_EQ(failures.at(0).at(0).value<WJAuthQt::SignInError>(), test.code);
        EXPECT_EQ(log.Count("critical Login failed:"), test.logged ? 1 : 0)
            << log.Joined().toStdString();
        EXPECT_FALSE(log.Joined().contains("pw-secret"));
    }
}

// A finished QThread can be started again, so one worker serves several attempts. The setters are
// called between the runs, while no thread is reading the values.
TEST_F(AuthWorkersPrivateNetTest, PasswordSignInGivesTheSessionAndReusesTheWorker) {
    auto proxy = MakeProxy(false);
    WJAuthQt::ValidatePasswordWorker worker(proxy.get(), "bob", "wrong");
    QSignalSpy sessions(&worker, &WJAuthQt::ValidatePasswordWorker::emitSessionID);
    QSignalSpy failures(&worker, &WJAuthQt::ValidatePasswordWorker::emitFailure);
    m_hub->Script("QJServer", Reply::Failure("ZQM_EException", "EXC-LOGINFAILED", "qj.login"));
    worker.start();
    ASSERT_TRUE(worker.wait(kRunLimit));
    ASSERT_EQ(failures.count(), 1);

    m_hub->Script("QJServer", Reply::Value(SessionReply("S-1"), "qj.login"));
    worker.setUserName("ann");
    worker.setPassword("pw-secret");
    // Created after the first run, so the lines counted below belong to the second one.
    wjtest::LogCapture log;
    worker.start();
    ASSERT_TRUE(worker.wait(kRunLimit));
    ASSERT_EQ(sessions.count(), 1);
    EXPECT_EQ(sessions.at(0).at(0).toString(), "S-1");
    // Still the one failure of the first run: the spy lives across both, and success must not add
    // to it.
    EXPECT_EQ(failures.count(), 1);
    EXPECT_EQ(log.Count("info Signed in to localhost as ann"), 1) << log.Joined().toStdString();
    EXPECT_FALSE(log.Joined().contains("pw-secret"));
    EXPECT_FALSE(log.Joined().contains("S-1"));
    const std::vector<hub::Request> logins = m_hub->RequestsTo("QJServer");
    // The last request is the one examined, so a lower bound is enough here. Its P1 and P2 must
    // carry the new name and password, not those of the first run.
    ASSERT_GE(logins.size(), 2u);
    EXPECT_EQ(logins.back().request.dict.at("P1").text, "ann");
    EXPECT_EQ(logins.back().request.dict.at("P2").text, "pw-secret");
}

// Follows the sign-on from end to end: the first request yields the provider's address, the
// browser is sent there, the second request yields the session, and the user is then fetched from
// "QJServer".
TEST_F(AuthWorkersPrivateNetTest, SignOnAsksOverHttpsOpensTheProviderAndTakesTheSession) {
    wjtest::UrlCatcher browser;
    // The two replies for "auth" are used in the order they are scripted, so the address has to
    // come before the session.
    m_hub->Script("auth", Auth("authreq.idp", 200, "https://idp.example/login?x=1", "text/plain"));
    m_hub->Script("auth", Auth("startsession.idp", 200, "S-8", "text/plain"));
    m_hub->Script("QJServer", Reply::Value(qjtest::AnyUser(qjtest::UserFields()), "qj.getuser"));
    auto proxy = MakeProxy(true);
    WJAuthQt::ValidateSSOWorker worker(proxy.get(), "localhost",
                                       SignOn("Corp", "a={idp}&b={id}&c={mod}"));
    QSignalSpy sessions(&worker, &WJAuthQt::ValidateSSOWorker::emitSessionID);
    QSignalSpy failures(&worker, &WJAuthQt::ValidateSSOWorker::emitFailure);
    wjtest::LogCapture log;
    worker.start();
    ASSERT_TRUE(worker.wait(kRunLimit));
    EXPECT_EQ(failures.count(), 0) << log.Joined().toStdString();
    ASSERT_EQ(sessions.count(), 1);
    EXPECT_EQ(sessions.at(0).at(0).toString(), "S-8");

    const std::vector<hub::Request> auth = m_hub->RequestsTo("auth");
    ASSERT_EQ(auth.size(), 2u);
    // With the template above, {idp} turns into Corp and {mod} into tnl. The key changes with each
    // run, so the pattern fixes just its form, groups of 8, 4, 4, 4 and 12 lower-case hex digits,
    // and captures it for the comparison with the second request.
    const QRegularExpression line(
        "^GET /wj/auth/authreq\\.idp\\?a=Corp&b=([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-"
        "[0-9a-f]{12})&c=tnl HTTP/1\\.1$");
    const QRegularExpressionMatch match = line.match(QString::fromStdString(auth[0].requestLine));
    ASSERT_TRUE(match.hasMatch()) << auth[0].requestLine;
    EXPECT_EQ(HeadLine(auth[0], "User-Agent"), "WJAuthQt");
    // The same key goes to the session start.
    EXPECT_EQ(auth[1].requestLine, "GET /wj/auth/startsession.idp?state=Corp," +
                                       match.captured(1).toStdString() + ",tnl HTTP/1.1");
    const std::vector<QUrl> opened = browser.Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("https://idp.example/login?x=1"));
    EXPECT_EQ(log.Count("debug authRequest:"), 1);
    // The session id must stay out of the log, even though the request itself is logged at debug
    // level.
    EXPECT_FALSE(log.Joined().contains("S-8"));
}

// The cases are ordered by how far the sign-on gets. The request and browser counts show where it
// stopped, which the error code alone can't tell, since five of the seven cases end in FatalError.
TEST_F(AuthWorkersPrivateNetTest, SignOnFailuresMapToCodes) {
    struct Case {
        const char* name;
        QMap<QString, QVariant> method;
        std::vector<Reply> auth;
        std::vector<Reply> server; // of "QJServer"
        WJAuthQt::SignInError code;
        // Null means the opposite demand: no critical line at all, as for the refusals that have a
        // code of their own.
        const char* logged; // a line that must be there
        std::size_t authRequests;
        std::size_t opened;
        const char* detail = nullptr; // held by the log
    };
    // Both helpers take the map by value, so the shared method stays complete for the cases that
    // follow.
    auto without = [](QMap<QString, QVariant> method, const QString& key) {
        method.remove(key);
        return method;
    };
    auto with = [](QMap<QString, QVariant> method, const QString& key, const QString& value) {
        method.insert(key, value);
        return method;
    };
    const QMap<QString, QVariant> method = SignOn("Corp", "i={id}");
    const Reply address = Auth("authreq.idp", 200, "https://idp.example/", "text/plain");
    const Reply started = Auth("startsession.idp", 200, "S-8", "text/plain");
    const std::vector<Case> cases = {
        {"without prot the address is http, refused",
         without(method, "prot"),
         {},
         {},
         WJAuthQt::FatalError,
         "critical Failed to login:",
         0,
         0},
        {"prot other than https refused",
         with(method, "prot", "http"),
         {},
         {},
         WJAuthQt::FatalError,
         "critical Failed to login:",
         0,
         0},
        {"reply error",
         method,
         {Auth("authreq.idp", 500, "", "text/plain")},
         {},
         WJAuthQt::FatalError,
         "info HTTP GET: reply error:",
         1,
         0},
        {"provider address not https",
         method,
         {Auth("authreq.idp", 200, "http://idp.example/", "text/plain")},
         {},
         WJAuthQt::FatalError,
         "critical Failed to login:",
         1,
         0},
        {"code already consumed",
         method,
         {address, Auth("startsession.idp", 410, "")},
         {},
         WJAuthQt::FatalError,
         "critical Failed to login:",
         2,
         1,
         "Unexpected status code : 410"},
        {"membership missing",
         method,
         {address, started},
         {Reply::Failure("ZQM_EException", "EXC-NEEDTOBEMEMBEROF", "qj.getuser")},
         WJAuthQt::NeedToBeMemberOf,
         nullptr,
         2,
         1},
        {"sessions used up",
         method,
         {address, started},
         {Reply::Failure("ZQM_EException", "EXC-MAXSESSIONSREACHED", "qj.getuser")},
         WJAuthQt::MaxSessionsReached,
         nullptr,
         2,
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The hub serves all cases of the loop. Without clearing, the requests would add up, and
        // the last case would find 0+0+1+1+2+2+2 = 8 where 2 are expected.
        m_hub->ClearRequests();
        for (const Reply& reply : test.auth) {
            m_hub->Script("auth", reply);
        }
        for (const Reply& reply : test.server) {
            m_hub->Script("QJServer", reply);
        }
        // A new catcher for each case, so the number of opened addresses starts from zero.
        wjtest::UrlCatcher browser;
        auto proxy = MakeProxy(true);
        WJAuthQt::ValidateSSOWorker worker(proxy.get(), "localhost", test.method);
        QSignalSpy sessions(&worker, &WJAuthQt::ValidateSSOWorker::emitSessionID);
        QSignalSpy failures(&worker, &WJAuthQt::ValidateSSOWorker::emitFailure);
        wjtest::LogCapture log;
        worker.start();
        ASSERT_TRUE(worker.wait(kRunLimit));
        EXPECT_EQ(sessions.count(), 0);
        ASSERT_EQ(failures.count(), 1) << log.Joined().toStdString();
        EXPECT_EQ(failures.at(0).at(0).value<WJAuthQt::SignInError>(), test.code);
        if (test.logged != nullptr) {
            EXPECT_EQ(log.Count(test.logged), 1) << log.Joined().toStdString();
            // The detail is checked inside the branch for logged lines, so a case that sets it
            // must also set the line to look for.
            if (test.detail != nullptr) {
                EXPECT_TRUE(log.Joined().contains(test.detail)) << log.Joined().toStdString();
                EXPECT_TRUE(log.Joined().contains("raised at line 258"));
            }
        } else {
            EXPECT_EQ(log.Count("critical"), 0) << log.Joined().toStdString();
        }
        EXPECT_EQ(m_hub->RequestsTo("auth").size(), test.authRequests);
        EXPECT_EQ(browser.Opened().size(), test.opened);
        EXPECT_FALSE(log.Joined().contains("S-8"));
    }
}

// A timeout and a cancel both end the worker without a session or a failure. A listener that waits
// for one of those two signals would wait forever; finished is what still arrives.
TEST_F(AuthWorkersPrivateNetTest, SilentServerOrCancelEndsTheSignOnWithoutASignal) {
    wjtest::UrlCatcher browser;
    auto proxy = MakeProxy(true);
    {
        SCOPED_TRACE("the address request times out");
        Reply slow = Auth("authreq.idp", 200, "https://idp.example/", "text/plain");
        // The reply is held back for 5000 ms and the worker allows 300, so the timeout comes first
        // by a wide margin.
        slow.delayMs = 5000;
        m_hub->Script("auth", slow);
        WJAuthQt::ValidateSSOWorker worker(proxy.get(), "localhost", SignOn("Corp", "i={id}"));
        worker.setAuthRequestTimeout(300);
        QSignalSpy sessions(&worker, &WJAuthQt::ValidateSSOWorker::emitSessionID);
        QSignalSpy failures(&worker, &WJAuthQt::ValidateSSOWorker::emitFailure);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        ASSERT_TRUE(worker.wait(kRunLimit));
        EXPECT_EQ(sessions.count() + failures.count(), 0);
        EXPECT_EQ(finished.count(), 1);
        EXPECT_TRUE(browser.Opened().empty());
    }
    {
        SCOPED_TRACE("cancelled while waiting for the session");
        m_hub->Script("auth", Auth("authreq.idp", 200, "https://idp.example/", "text/plain"));
        WJAuthQt::ValidateSSOWorker worker(proxy.get(), "localhost", SignOn("Corp", "i={id}"));
        // Cancels from within the wait itself, which hits the moment between opening the browser
        // and asking for the session without depending on a timer. It is set after the worker is
        // built because the function refers to it.
        proxy->SetWaitFunction([&worker](ZQ_TInt32) { worker.cancel(); });
        QSignalSpy sessions(&worker, &WJAuthQt::ValidateSSOWorker::emitSessionID);
        QSignalSpy failures(&worker, &WJAuthQt::ValidateSSOWorker::emitFailure);
        worker.start();
        ASSERT_TRUE(worker.wait(kRunLimit));
        EXPECT_EQ(sessions.count() + failures.count(), 0);
        // The catcher is shared with the block above, where nothing was opened, so the one address
        // belongs to this sign-on. It shows that the cancel didn't come too early.
        EXPECT_EQ(browser.Opened().size(), 1u);
        // No session start was asked for.
        for (const hub::Request& request : m_hub->RequestsTo("auth")) {
            EXPECT_NE(request.method, "startsession.idp");
        }
    }
}

} // namespace

namespace {

// Written into an HTTP header, this id would end its line after "S-9" and turn "X-Evil: 1" into a
// header of its own. The worker has to refuse it with FatalError even though the hub reported a
// successful login.
TEST_F(AuthWorkersPrivateNetTest, SessionThatWouldEndAHeaderLineFailsUnseen) {
    m_hub->Script("QJServer", Reply::Value(SessionReply("S-9\r\nX-Evil: 1"), "qj.login"));
    auto proxy = MakeProxy(false);
    WJAuthQt::ValidatePasswordWorker worker(proxy.get(), "ann", "pw-secret");
    QSignalSpy sessions(&worker, &WJAuthQt::ValidatePasswordWorker::emitSessionID);
    QSignalSpy failures(&worker, &WJAuthQt::ValidatePasswordWorker::emitFailure);
    wjtest::LogCapture log;
    worker.start();
    ASSERT_TRUE(worker.wait(kRunLimit));
    EXPECT_EQ(sessions.count(), 0);
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.at(0).at(0).value<WJAuthQt::SignInError>(), WJAuthQt::FatalError);
    EXPECT_EQ(log.Count("critical Login failed:"), 1);
    // The refused value must not be repeated in the log either; the critical line tells of the
    // failure without showing the id.
    EXPECT_FALSE(log.Joined().contains("Evil")) << log.Joined().toStdString();
    EXPECT_FALSE(log.Joined().contains("pw-secret"));
}

} // namespace
