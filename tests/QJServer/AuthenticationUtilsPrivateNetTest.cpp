#include "QJServer/AuthenticationUtils.h"

#include "RIZAror/zqm_tclient.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_exceptions.h"
#include "tests/RIZAror/hub/TestHub.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// The authentication requests against the test hub's HTTPS endpoints on port 443: this suite runs
// in a network namespace of its own (tests/run-private-net) and trusts the test CA alone.

namespace {

using hub::Reply;

Reply AuthReply(const std::string& method, int status, const std::string& reason,
                const std::string& body, const std::string& contentType = "application/json") {
    Reply reply;
    reply.method = method;
    reply.status = status;
    reply.reason = reason;
    reply.body.assign(body.begin(), body.end());
    reply.contentType = contentType;
    return reply;
}

Reply RawAuthReply(const std::string& method, const std::string& bytes) {
    Reply reply = Reply::Raw(hub::Bytes(bytes.begin(), bytes.end()), method);
    return reply;
}

class AuthenticationUtilsPrivateNetTest : public ::testing::Test {
protected:
    void Serve(const char* certificate) {
        const std::string pki = hub::TestPkiDirectory();
        ASSERT_FALSE(pki.empty()) << "QZV_TEST_PKI is not set";
        hub::HubOptions options;
        options.tunnel = true;
        options.certificateFile = pki + "/" + certificate + ".pem";
        options.keyFile = pki + "/" + certificate + ".key";
        m_hub = std::make_unique<hub::TestHub>(options);
    }
    void SetUp() override {
        ZQM_TClient::SetUserAgent(ZQ_TString("QzvTest/1.0"));
        Serve("localhost");
    }
    void TearDown() override { ZQM_TClient::SetUserAgent(ZQ_TString()); }

    hub::Request OnlyRequest() const {
        const std::vector<hub::Request> requests = m_hub->RequestsTo("auth");
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? hub::Request() : requests.front();
    }

    static std::vector<std::string> Names(const hub::Request& request) {
        std::vector<std::string> names;
        for (const std::string& line : request.headLines) {
            names.push_back(line.substr(0, line.find(':')));
        }
        return names;
    }

    const ZQ_TString m_host{"localhost"};
    std::unique_ptr<hub::TestHub> m_hub;
};

TEST_F(AuthenticationUtilsPrivateNetTest, VersionAndMethodsAreReadAsJson) {
    m_hub->Script("auth", AuthReply("version.idp", 200, "OK", R"({"version":"22.1","build":7})"));
    m_hub->Script("auth",
                  AuthReply("auth-methods.idp", 200, "OK",
                            R"([{"type":"usr-pw"},{"signon-method":"oidc","name":"Corp"}])"));
    const ZQ_TDict version = AuthenticationUtils::GetVersion(20000, m_host);
    EXPECT_STREQ(version.Get("version").ToUTF8(), "22.1");
    EXPECT_EQ(version.Get("build").ToUInt32(), 7u);
    const ZQ_TArray methods = AuthenticationUtils::GetAuthMethods(30000, m_host);
    EXPECT_EQ(methods.GetCount(), 2);
    const std::vector<hub::Request> requests = m_hub->RequestsTo("auth");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].requestLine, "GET /wj/auth/version.idp HTTP/1.1");
    EXPECT_EQ(requests[1].requestLine, "GET /wj/auth/auth-methods.idp HTTP/1.1");
    EXPECT_EQ(requests[0].headLines,
              (std::vector<std::string>{"Host: localhost", "User-Agent: QzvTest/1.0"}));
}

TEST_F(AuthenticationUtilsPrivateNetTest, RepliesOfTheWrongKindOrNoJsonFail) {
    m_hub->Script("auth", AuthReply("version.idp", 200, "OK", "{}"));
    EXPECT_TRUE(AuthenticationUtils::GetVersion(20000, m_host).IsEmpty());
    m_hub->Script("auth", AuthReply("version.idp", 200, "OK", ""));
    EXPECT_THROW(AuthenticationUtils::GetVersion(20000, m_host), nlohmann::json::parse_error);
    m_hub->Script("auth", AuthReply("version.idp", 200, "OK", "[1]"));
    EXPECT_THROW(AuthenticationUtils::GetVersion(20000, m_host), ZQ_EIllegalCast);
    m_hub->Script("auth", AuthReply("auth-methods.idp", 200, "OK", "{}"));
    EXPECT_THROW(AuthenticationUtils::GetAuthMethods(30000, m_host), ZQ_EIllegalCast);
}

TEST_F(AuthenticationUtilsPrivateNetTest, StatusesOutsideSuccessNameCodeAndReason) {
    struct Case {
        const char* method;
        int status;
        const char* reason;   // sent
        const char* expected; // in the message
        ZQ_TUInt32 line;
    };
    const Case cases[] = {
        {"auth-methods.idp", 404, "Not Found", "Unexpected status code: 404\nNot Found", 239},
        {"version.idp", 500, "Broken", "Unexpected status code: 500\nBroken", 285},
        {"version.idp", 302, "Found", "Unexpected status code: 302\nFound", 285},
        {"login.idp", 403, "", "Unexpected status code: 403\nForbidden", 332},
        {"logout.idp", 199, "Odd", "Unexpected status code: 199\nOdd", 398},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + std::string(" ") + std::to_string(c.status));
        const std::string reason = c.reason;
        if (reason.empty()) {
            m_hub->Script("auth", RawAuthReply(c.method, "HTTP/1.1 " + std::to_string(c.status) +
                                                             " \r\nContent-Length: 0\r\n\r\n"));
        } else {
            Reply reply = AuthReply(c.method, c.status, c.reason, "{}");
            reply.body.clear();
            m_hub->Script("auth", reply);
        }
        try {
            const std::string method = c.method;
            if (method == "auth-methods.idp") {
                AuthenticationUtils::GetAuthMethods(30000, m_host);
            } else if (method == "version.idp") {
                AuthenticationUtils::GetVersion(20000, m_host);
            } else if (method == "login.idp") {
                AuthenticationUtils::Login(70000, m_host, ZQ_TString("u"), ZQ_TString("p"));
            } else {
                AuthenticationUtils::Logout(30000, m_host, ZQ_TString("s"));
            }
            ADD_FAILURE() << "no exception";
        } catch (const ZQ_EException& failure) {
            EXPECT_STREQ(failure.GetMessage().GetUTF8(), c.expected);
            EXPECT_EQ(failure.GetLine(), c.line);
        }
    }
}

TEST_F(AuthenticationUtilsPrivateNetTest, LoginPostsTheEncodedFormAndReadsTheSession) {
    m_hub->Script("auth", AuthReply("login.idp", 200, "OK", R"({"QJ-Session":"S-42"})"));
    const ZQ_TString session = AuthenticationUtils::Login(70000, m_host, ZQ_TString("a user@x.org"),
                                                          ZQ_TString("p&ss/1."));
    EXPECT_STREQ(session.GetUTF8(), "S-42");
    const hub::Request request = OnlyRequest();
    EXPECT_EQ(request.requestLine, "POST /wj/auth/login.idp HTTP/1.1");
    EXPECT_EQ(Names(request), (std::vector<std::string>{"Host", "User-Agent", "Content-Type",
                                                        "Accept", "Content-Length"}));
    EXPECT_EQ(request.headLines[2], "Content-Type: application/x-www-form-urlencoded");
    EXPECT_EQ(request.headLines[3], "Accept: application/json");
    const std::string body(request.payload.begin(), request.payload.end());
    EXPECT_EQ(body, "user=a%20user@x.org&pw=p%26ss/1.");
    EXPECT_EQ(request.headLines[4], "Content-Length: " + std::to_string(body.size()));

    m_hub->Script("auth", AuthReply("login.idp", 200, "OK", R"({"Error":"EXC-LOGINFAILED"})"));
    try {
        AuthenticationUtils::Login(70000, m_host, ZQ_TString("u"), ZQ_TString("secret-pw"));
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "EXC-LOGINFAILED");
    }
    m_hub->Script("auth", AuthReply("login.idp", 200, "OK", "plain-session", "text/plain"));
    EXPECT_STREQ(
        AuthenticationUtils::Login(70000, m_host, ZQ_TString("u"), ZQ_TString("p")).GetUTF8(),
        "plain-session");
}

TEST_F(AuthenticationUtilsPrivateNetTest, LogoutCarriesTheSessionHeader) {
    m_hub->Script("auth", AuthReply("logout.idp", 204, "No Content", ""));
    AuthenticationUtils::Logout(30000, m_host, ZQ_TString("S-42"));
    const hub::Request request = OnlyRequest();
    EXPECT_EQ(request.requestLine, "GET /wj/auth/logout.idp?ur=1 HTTP/1.1");
    EXPECT_EQ(request.headLines,
              (std::vector<std::string>{"Host: localhost", "User-Agent: QzvTest/1.0",
                                        "QuarrandHub-Session: S-42"}));
    // A session that would end the header line is refused before anything is sent.
    m_hub->ClearRequests();
    try {
        AuthenticationUtils::Logout(30000, m_host, ZQ_TString("S\r\nX-Evil: 1"));
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        EXPECT_EQ(std::string(failure.GetMessage().GetUTF8()).find("Evil"), std::string::npos);
    }
    EXPECT_TRUE(m_hub->RequestsTo("auth").empty());
}

TEST_F(AuthenticationUtilsPrivateNetTest, StartSessionReturnsTheBodyOrHttpException) {
    m_hub->Script("auth", AuthReply("startsession.idp", 200, "OK", "SESSION-TEXT", "text/plain"));
    EXPECT_STREQ(AuthenticationUtils::StartSession(30000, ZQ_TString("Agent/2"), m_host,
                                                   ZQ_TString("My IdP"), ZQ_TString("k-1"))
                     .GetUTF8(),
                 "SESSION-TEXT");
    const hub::Request request = OnlyRequest();
    EXPECT_EQ(request.requestLine, "GET /wj/auth/startsession.idp?state=My%20IdP,k-1,tnl HTTP/1.1");
    EXPECT_EQ(request.headLines,
              (std::vector<std::string>{"Host: localhost", "User-Agent: Agent/2"}));
    const struct {
        int status;
        const char* reason;
        const char* expected;
    } failures[] = {{401, "Unauthorized", "Unauthorized"}, {410, "", "Gone"}, {500, "X", "X"}};
    for (const auto& c : failures) {
        SCOPED_TRACE(c.status);
        const std::string reason = c.reason;
        if (reason.empty()) {
            m_hub->Script("auth",
                          RawAuthReply("startsession.idp", "HTTP/1.1 " + std::to_string(c.status) +
                                                               " \r\nContent-Length: 0\r\n\r\n"));
        } else {
            m_hub->Script("auth", AuthReply("startsession.idp", c.status, c.reason, ""));
        }
        try {
            AuthenticationUtils::StartSession(30000, ZQ_TString("A"), m_host, ZQ_TString(),
                                              ZQ_TString("k"));
            ADD_FAILURE() << "no exception";
        } catch (const HttpException& failure) {
            EXPECT_EQ(failure.GetStatus(), c.status);
            EXPECT_STREQ(failure.what(), c.expected);
        }
    }
}

TEST_F(AuthenticationUtilsPrivateNetTest, DeadlineCoversTheExchangeAndNegativeSetsNone) {
    Reply slow = AuthReply("version.idp", 200, "OK", "{}");
    slow.delayMs = 1500;
    m_hub->Script("auth", slow);
    try {
        AuthenticationUtils::GetVersion(300, m_host);
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "read");
        EXPECT_EQ(failure.GetLine(), 28u);
    }
    slow.delayMs = 600;
    m_hub->Script("auth", slow);
    EXPECT_TRUE(AuthenticationUtils::GetVersion(-1, m_host).IsEmpty());
}

TEST_F(AuthenticationUtilsPrivateNetTest, BrokenRepliesAndUnknownHostsNameTheStep) {
    struct Case {
        const char* raw;
        const char* step;
    };
    const Case cases[] = {
        {"garbage that is no status line\r\n\r\n", "read"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{}", "read"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n", "read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        Reply reply = RawAuthReply("version.idp", c.raw);
        reply.closeAfter = static_cast<long>(std::string(c.raw).size());
        m_hub->Script("auth", reply);
        try {
            AuthenticationUtils::GetVersion(5000, m_host);
            ADD_FAILURE() << "no exception";
        } catch (const ZQ_EException& failure) {
            EXPECT_STREQ(failure.GetMessage().GetUTF8(), c.step);
        }
    }
    try {
        AuthenticationUtils::GetVersion(5000, ZQ_TString("no-such-host.invalid"));
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "resolve");
    }
}

TEST_F(AuthenticationUtilsPrivateNetTest, UntrustedOrMisnamedCertificatesAreRefused) {
    for (const char* certificate : {"wronghost", "selfsigned"}) {
        SCOPED_TRACE(certificate);
        m_hub.reset();
        Serve(certificate);
        m_hub->Script("auth", AuthReply("version.idp", 200, "OK", "{}"));
        try {
            AuthenticationUtils::GetVersion(5000, m_host);
            ADD_FAILURE() << "no exception";
        } catch (const ZQ_EException& failure) {
            EXPECT_STREQ(failure.GetMessage().GetUTF8(), "handshake");
        }
        EXPECT_TRUE(m_hub->RequestsTo("auth").empty());
    }
}

TEST_F(AuthenticationUtilsPrivateNetTest, NothingListeningFailsTheConnect) {
    m_hub.reset();
    try {
        AuthenticationUtils::GetVersion(5000, m_host);
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "connect");
    }
}

} // namespace
