#pragma once

// A local fake of the workflow server for the middleware tests, on Boost.Asio and Beast with
// OpenSSL: the middleware daemon (plain TCP, by default port 8088), named middleware servers on
// ephemeral ports, and the tunnel ("POST /wj/rpc/<name>" over TLS, by default port 443). Tests
// script replies, delays and faults per method and read back every request as it arrived. It
// links nothing of the client's foundation: it packs and reads with its own codec.

#include "tests/RIZAror/hub/HubCodec.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hub {

// One answer. By default a reply body in a block (direct) or a 200 response (tunnel).
struct Reply {
    std::string method; // the requests it answers; empty: any but the identification
    Bytes body;         // the reply body
    int delayMs = 0;    // waited before anything is sent
    int status = 200;   // tunnel: status line and reason
    std::string reason = "OK";
    // tunnel: the Content-Type of the response (empty: none)
    std::string contentType = "application/octet-stream";
    bool raw = false; // send rawBytes as they are instead of a block or response
    Bytes rawBytes;
    long closeAfter = -1; // close after this many bytes of what would be sent
    bool closeWithoutAnswer = false;

    static Reply Value(const Bytes& any, const std::string& method = std::string());
    static Reply Failure(const std::string& className, const std::string& message,
                         const std::string& method = std::string());
    static Reply Raw(const Bytes& bytes, const std::string& method = std::string());
};

// What arrived: the packed request, its method and arguments, and in the tunnel the request
// line and head lines in their order.
struct Request {
    std::string endpoint; // "ZQMD" for the daemon, else the server's name
    bool tunnelled = false;
    std::string requestLine;
    std::vector<std::string> headLines;
    // The authentication service's requests ("/wj/auth/<name>", endpoint "auth", method the
    // name without the query) are not decoded: their body stays as it came.
    Bytes payload;
    std::string method;
    Item request;
    std::string decodeError;
};

struct HubOptions {
    std::uint16_t daemonPort = 8088; // 0: ephemeral
    std::uint16_t tunnelPort = 443;  // 0: ephemeral
    bool tunnel = false;             // serve the tunnel (needs the certificate files)
    std::string certificateFile;
    std::string keyFile;
    // Tunnel: websocket upgrades are relayed to this TLS port of 127.0.0.1 (0: answered 404).
    std::uint16_t webSocketPort = 0;
};

class TestHub {
public:
    explicit TestHub(const HubOptions& options);
    TestHub(const TestHub&) = delete;
    TestHub& operator=(const TestHub&) = delete;
    // Stops every listener and connection and joins their threads.
    ~TestHub();

    std::uint16_t DaemonPort() const;
    std::uint16_t TunnelPort() const;
    // A named server on an ephemeral port; its greeting names greetingName (empty: itself).
    std::uint16_t AddServer(const std::string& name, const std::string& greetingName = "");
    std::uint16_t ServerPort(const std::string& name) const;

    // Replies taken in order by the requests they match, before the defaults answer. The
    // daemon's are under "ZQMD".
    void Script(const std::string& endpoint, const Reply& reply);
    // Greetings of a direct endpoint taken in order by its next connections: a body, or a raw
    // byte string sent as it is (an empty one closes at once).
    void ScriptGreeting(const std::string& endpoint, const Bytes& body);
    void ScriptRawGreeting(const std::string& endpoint, const Bytes& bytes);
    // Writes the bytes as they are on the endpoint's latest connection, unasked (the daemon's
    // commands to a registered server); false when there is none or the write fails.
    bool Push(const std::string& endpoint, const Bytes& bytes);

    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& endpoint) const;
    std::vector<std::string> Methods(const std::string& endpoint) const;
    int Connections(const std::string& endpoint) const;
    void ClearRequests();
    // Waits up to the milliseconds for that many requests in all.
    bool WaitForRequests(std::size_t count, int milliseconds) const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// What the hub's "QJServer" answers a login with, and "TunnelServer" a session start, unless
// a test scripted another reply.
constexpr const char* kHubSessionId = "hub-session-1";
constexpr const char* kHubOneTimeCode = "hub-one-time-code";

// The directory of the test PKI (QZV_TEST_PKI), or empty when it is not set.
std::string TestPkiDirectory();

} // namespace hub
