#pragma once

// Plain HTTP/1.1 requests to the local syncer tool: one at a time, the connection kept open
// between requests and closed after 30 s without use, up to three attempts per request (a
// time-out is never retried), an optional time-out per attempt. The asynchronous work runs on an
// input/output thread of the client's own; the requesting thread waits for its end.

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

class HttpClient {
public:
    using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
    using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

    static constexpr int kMaximumAttempts = 3;
    static constexpr int kDefaultSyncerPort = 28560;
    static constexpr std::chrono::milliseconds kIdleLimit{30000};

    // A negative port is replaced by the process-wide syncer port. Connects nothing.
    HttpClient(const std::string& host, int port);
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    // Cancels what runs and joins the input/output thread.
    ~HttpClient();

    // A time-out above 0 bounds each attempt's connect, write and read. Throws the last
    // attempt's boost::system::system_error, or std::runtime_error "Cancel is pending".
    HttpResponse Request(const HttpRequest& request, int timeoutMs);

    int GetPort() const { return m_port; }

    // "WJ_SYNCER_PORT" as a decimal number when set and not 0, else 28560; read once.
    static int SyncerPort();
    // The port a value of "WJ_SYNCER_PORT" gives (none: nullptr).
    static int ParseSyncerPort(const char* value);
    // Whether lines of the category at that level are written: its configured level (1 when
    // none is set) is at least the level and not 0.
    static bool IsLogEnabled(const std::string& category, int level);
    static void SetLogLevel(const std::string& category, int level);

    // Test seam: the idle time after which a kept connection is closed.
    void SetIdleLimit(std::chrono::milliseconds limit);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    int m_port;
};
