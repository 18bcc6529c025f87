/*
 * Drives HttpClient over loopback and judges it from two sides: what the scripted server accepted
 * and read, and what the client wrote to the log stream. The accept count shows whether a
 * connection was reused, the request count shows how many attempts went out, and scripted replies
 * provoke timeouts, closings and parse failures. Replies are queued before the request they are
 * meant for, as an empty queue yields the plain "ok" answer. The port and log level tests need no
 * server.
 */
#include "WJSyncLib/HttpClient.h"

#include "tests/WJSyncLib/ScriptedSyncer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/error.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The syncer client against a small scripted HTTP server on an ephemeral port of the loopback
// interface: it counts the connections it accepts and answers each request with the next
// scripted reply.

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

using wjtest::ScriptedAnswer;
using wjtest::ScriptedSyncer;

// The version 11 is Beast's form of HTTP/1.1, where connections persist unless a side says
// otherwise; the reuse tests build on that.
HttpClient::HttpRequest Get(const std::string& target) {
    HttpClient::HttpRequest request(http::verb::get, target, 11);
    request.set(http::field::host, "localhost");
    return request;
}

// Sets the client's verbosity for the fixture's life and gathers the log stream.
class CapturedLog {
public:
    // Swapping the buffer of std::clog returns the earlier one, kept for the destructor. m_text is
    // declared before m_previous, so its buffer already exists when this initializer hands it
    // over.
    explicit CapturedLog(int level) : m_previous(std::clog.rdbuf(m_text.rdbuf())) {
        HttpClient::SetLogLevel("HttpClient", level);
    }
    // The stream must get its old buffer back before m_text is destroyed, or std::clog would point
    // at freed memory. In the tests the client is declared after the log, so it is gone before
    // this runs.
    ~CapturedLog() {
        std::clog.rdbuf(m_previous);
        HttpClient::SetLogLevel("HttpClient", 1);
    }
    std::string Text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    std::streambuf* m_previous;
};

// Text that is not wholly a positive number in range falls back to 28560: "28600x" fails for its
// tail, "0" and "-5" for their value, and the 14-digit number for its size. 65535, the highest TCP
// port, is still accepted.
TEST(HttpClientTest, SyncerPortFromTheEnvironmentValue) {
    const struct {
        const char* value;
        int port;
    } cases[] = {{nullptr, 28560},  {"0", 28560}, {"abc", 28560}, {"28600", 28600},
                 {"28600x", 28560}, {"", 28560},  {"-5", 28560},  {"99999999999999", 28560},
                 {"65535", 65535}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
        EXPECT_EQ(HttpClient::ParseSyncerPort(c.value), c.port);
    }
    // Read once: a later change of the variable is not seen.
    const int first = HttpClient::SyncerPort();
    // The new value has to differ from the port already read, or the next check would pass even if
    // the variable were read again.
    setenv("WJ_SYNCER_PORT", first == 28601 ? "28602" : "28601", 1);
    EXPECT_EQ(HttpClient::SyncerPort(), first);
    // A port of -1 asks the constructor for the syncer port, which still is the one read first.
    EXPECT_EQ(HttpClient("localhost", -1).GetPort(), first);
    unsetenv("WJ_SYNCER_PORT");
}

TEST(HttpClientTest, LogLevelsByCategory) {
    // A category without a level of its own lets level 1 through and holds back level 10.
    EXPECT_TRUE(HttpClient::IsLogEnabled("Other", 1));
    EXPECT_FALSE(HttpClient::IsLogEnabled("Other", 10));
    // Level 0 silences a category entirely, level 0 messages included. Above that the limit is
    // inclusive: at 20, a message of 20 passes and one of 21 does not.
    HttpClient::SetLogLevel("Other", 0);
    EXPECT_FALSE(HttpClient::IsLogEnabled("Other", 0));
    HttpClient::SetLogLevel("Other", 20);
    EXPECT_TRUE(HttpClient::IsLogEnabled("Other", 20));
    EXPECT_FALSE(HttpClient::IsLogEnabled("Other", 21));
}

TEST(HttpClientTest, TwoRequestsShareOneConnectionAndTheIdleLimitClosesIt) {
    ScriptedSyncer syncer;
    CapturedLog log(20);
    HttpClient client("127.0.0.1", syncer.Port());
    EXPECT_EQ(client.Request(Get("/syncer/getCacheMap"), 5000).body(), "ok");
    EXPECT_EQ(client.Request(Get("/syncer/syncResource?x=1"), 5000).body(), "ok");
    EXPECT_EQ(syncer.Accepts(), 1);
    const std::vector<std::string> requests = syncer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // rfind with start 0 can match at the front alone, so this is a prefix test that leaves later
    // header fields open.
    EXPECT_EQ(requests[0].rfind("GET /syncer/getCacheMap HTTP/1.1\r\nHost: localhost\r\n", 0), 0u);

    // The request for /a still travels on the first connection. Once that has been idle for 50 ms
    // the client closes it, so /b needs a second one, which makes the final accept count 2.
    client.SetIdleLimit(std::chrono::milliseconds(50));
    client.Request(Get("/a"), 5000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The closing happens in the background, so the log is polled, with a five second deadline to
    // keep a failure from hanging the test.
    while (log.Text().find("Closing idle connection") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(log.Text().find("[HttpClient] Closing idle connection\n"), std::string::npos);
    client.Request(Get("/b"), 5000);
    EXPECT_EQ(syncer.Accepts(), 2);
    EXPECT_NE(log.Text().find("[HttpClient] Attempt:1 GET 127.0.0.1 /syncer/getCacheMap\n"),
              std::string::npos);
    EXPECT_NE(log.Text().find("GET 127.0.0.1 /b in "), std::string::npos);
}

TEST(HttpClientTest, RefusedConnectionsAreTriedThreeTimes) {
    int port = 0;
    {
        // The server lives just long enough to be given a free port. After its destruction nothing
        // listens there, so connecting is refused at once instead of timing out.
        ScriptedSyncer closed;
        port = closed.Port();
    }
    CapturedLog log(20);
    HttpClient client("127.0.0.1", port);
    try {
        client.Request(Get("/syncer/getCacheMap"), 2000);
        ADD_FAILURE() << "no exception";
    } catch (const boost::system::system_error& failure) {
        EXPECT_EQ(failure.code(), boost::asio::error::connection_refused);
        // The exception text must begin with the step that failed, here the connect.
        EXPECT_EQ(std::string(failure.what()).rfind("on_connect", 0), 0u) << failure.what();
    }
    const std::string text = log.Text();
    EXPECT_NE(text.find("Attempt:3 "), std::string::npos);
    EXPECT_EQ(text.find("Attempt:4 "), std::string::npos);
    // Three attempts give two of these lines, as the last failure reaches the caller as an
    // exception. Searching on from at + 1 keeps a hit from being counted twice.
    std::size_t retries = 0;
    for (std::size_t at = text.find("Http request failed:"); at != std::string::npos;
         at = text.find("Http request failed:", at + 1)) {
        ++retries;
    }
    EXPECT_EQ(retries, 2u);
}

TEST(HttpClientTest, SilentSyncerTimesOutOnceWithoutRetry) {
    ScriptedSyncer syncer;
    // The silent answer makes the server read the request and send nothing, so the 300 ms limit is
    // what ends the wait.
    syncer.Script({"", true});
    HttpClient client("127.0.0.1", syncer.Port());
    const auto start = std::chrono::steady_clock::now();
    try {
        client.Request(Get("/syncer/getCacheMap"), 300);
        ADD_FAILURE() << "no exception";
    } catch (const boost::system::system_error& failure) {
        EXPECT_EQ(failure.code(), boost::beast::error::timeout);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // One request at the server proves that a timeout, unlike a refused connection or a broken
    // reply, is not tried again.
    EXPECT_EQ(syncer.Requests().size(), 1u);
    // The next request starts on a fresh connection.
    EXPECT_EQ(client.Request(Get("/again"), 5000).body(), "ok");
    EXPECT_EQ(syncer.Accepts(), 2);
}

TEST(HttpClientTest, ClosingReplyIsNotReusedAndBrokenRepliesAreRetried) {
    ScriptedSyncer syncer;
    // The server shuts its side after a reply holding "Connection: close", so the client has to
    // connect anew for /two.
    syncer.Script({"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 3\r\n\r\nbye"});
    HttpClient client("127.0.0.1", syncer.Port());
    EXPECT_EQ(client.Request(Get("/one"), 5000).body(), "bye");
    EXPECT_EQ(client.Request(Get("/two"), 5000).body(), "ok");
    EXPECT_EQ(syncer.Accepts(), 2);
    EXPECT_EQ(syncer.Requests().size(), 2u);

    // A head past the parser's limit and a garbled status line fail the attempt, and the next
    // attempt answers.
    syncer.Script({"HTTP/1.1 200 OK\r\nX-Long: " + std::string(9000, 'a') + "\r\n\r\n"});
    syncer.Script({"NOT HTTP\r\n\r\n"});
    EXPECT_EQ(client.Request(Get("/three"), 5000).body(), "ok");
    // Two requests came before; /three adds three more: the oversized head, the garbled line, and
    // the default "ok" once the script is empty.
    EXPECT_EQ(syncer.Requests().size(), 5u);
}

TEST(HttpClientTest, DestructionEndsAWaitingRequest) {
    auto syncer = std::make_unique<ScriptedSyncer>();
    syncer->Script({"", true});
    auto client = std::make_unique<HttpClient>("127.0.0.1", syncer->Port());
    // The request runs on its own thread because it blocks until the main thread destroys the
    // client.
    std::thread requester([&] { EXPECT_THROW(client->Request(Get("/wait"), 0), std::exception); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until the server has read the request, so that the client is destroyed while a reply
    // is pending and not before anything was sent.
    while (syncer->Requests().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(syncer->Requests().size(), 1u);
    client.reset();
    requester.join();
}

} // namespace
