#include "WJSyncLib/HttpClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <cstdlib>
#include <exception>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr const char* kWJLogCategory = "HttpClient";

std::mutex& WJLogLock() {
    static std::mutex lock;
    return lock;
}

struct WJVerbosity {
    std::mutex lock;
    std::map<std::string, int> levels;
};

WJVerbosity& WJVerbosityTable() {
    static WJVerbosity table;
    return table;
}

void WJLog(int level, const std::string& text) {
    if (!HttpClient::IsLogEnabled(kWJLogCategory, level)) {
        return;
    }
    std::lock_guard<std::mutex> guard(WJLogLock());
    std::clog << "[" << kWJLogCategory << "] " << text << std::endl;
}

bool WJIsTimeOut(const boost::system::error_code& error) {
    return error == beast::error::timeout || error == asio::error::timed_out;
}

using WJPromise = std::shared_ptr<std::promise<HttpClient::HttpResponse>>;

} // namespace

struct HttpClient::Impl {
    std::string host;
    int port = 0;
    asio::io_context io;
    asio::steady_timer idle{io};
    tcp::resolver resolver{io};
    std::unique_ptr<beast::tcp_stream> stream = std::make_unique<beast::tcp_stream>(io);
    beast::flat_buffer received;
    std::optional<http::response_parser<http::string_body>> parser;
    HttpRequest request;
    std::mutex requestLock;
    std::thread thread;
    std::atomic<bool> cancel{false};
    std::chrono::milliseconds idleLimit = HttpClient::kIdleLimit;
    unsigned long completions = 0;

    void RunIOService() {
        try {
            completions = io.run();
            WJLog(10, "IOServiceThread has finished after processing " +
                          std::to_string(completions) + " async operations");
        } catch (const std::exception& failure) {
            WJLog(1, std::string("ERROR: Exception in service method :") + failure.what());
        }
    }

    // On the input/output thread from here on.
    void SetIdle(asio::steady_timer::time_point when) {
        idle.expires_at(when);
        idle.async_wait([this](const boost::system::error_code& error) { OnIdle(error); });
    }

    void OnIdle(const boost::system::error_code& error) {
        if (error || cancel) {
            return; // set anew or stopped
        }
        WJLog(10, "Closing idle connection");
        boost::system::error_code ignored;
        stream->socket().close(ignored);
        SetIdle(asio::steady_timer::time_point::max());
    }

    void ReplaceStream() {
        boost::system::error_code ignored;
        stream->socket().close(ignored);
        stream = std::make_unique<beast::tcp_stream>(io);
    }

    void Fail(const WJPromise& result, const boost::system::error_code& error, const char* label) {
        ReplaceStream();
        result->set_exception(std::make_exception_ptr(boost::system::system_error(error, label)));
    }

    void StartAttempt(int timeoutMs, const WJPromise& result) {
        received.consume(received.size());
        parser.emplace();
        if (timeoutMs > 0) {
            stream->expires_after(std::chrono::milliseconds(timeoutMs));
        } else {
            stream->expires_never();
        }
        if (stream->socket().is_open()) {
            Write(result);
            return;
        }
        resolver.async_resolve(host, std::to_string(port),
                               [this, result](const boost::system::error_code& error,
                                              const tcp::resolver::results_type& found) {
                                   if (error) {
                                       Fail(result, error, "on_resolve");
                                       return;
                                   }
                                   Connect(found, result);
                               });
    }

    void Connect(const tcp::resolver::results_type& found, const WJPromise& result) {
        stream->async_connect(
            found, [this, result](const boost::system::error_code& error, const tcp::endpoint&) {
                if (error) {
                    Fail(result, error, "on_connect");
                    return;
                }
                boost::system::error_code failure;
                stream->socket().set_option(tcp::no_delay(true), failure);
                if (failure) {
                    // Reported as this attempt's failure rather than ending the thread, which
                    // would leave the requester waiting for good.
                    Fail(result, failure, "set_option");
                    return;
                }
                Write(result);
            });
    }

    void Write(const WJPromise& result) {
        http::async_write(*stream, request,
                          [this, result](const boost::system::error_code& error, std::size_t) {
                              if (error) {
                                  Fail(result, error, "on_write");
                                  return;
                              }
                              Read(result);
                          });
    }

    void Read(const WJPromise& result) {
        http::async_read(*stream, received, *parser,
                         [this, result](const boost::system::error_code& error, std::size_t) {
                             if (error) {
                                 Fail(result, error, "on_read");
                                 return;
                             }
                             HttpResponse response = parser->release();
                             const bool keep = response.keep_alive() && !response.need_eof();
                             if (!keep) {
                                 // Closed, not only shut down: the next request connects anew
                                 // instead of failing once on the dead connection.
                                 boost::system::error_code ignored;
                                 stream->socket().shutdown(tcp::socket::shutdown_both, ignored);
                                 stream->socket().close(ignored);
                             }
                             result->set_value(std::move(response));
                         });
    }

    void Cancel() {
        try {
            if (stream) {
                WJLog(10, "Cancel");
                cancel = true;
                idle.cancel();
                resolver.cancel();
                boost::system::error_code ignored;
                stream->socket().close(ignored);
            }
        } catch (...) {
        }
    }
};

HttpClient::HttpClient(const std::string& host, int port)
    : m_impl(std::make_unique<Impl>()), m_port(port < 0 ? SyncerPort() : port) {
    m_impl->host = host;
    m_impl->port = m_port;
}

HttpClient::~HttpClient() {
    if (m_impl->thread.joinable()) {
        Impl* impl = m_impl.get();
        asio::post(impl->io, [impl] { impl->Cancel(); });
        impl->thread.join();
        // A request that was waiting leaves with its failure before the members go.
        std::lock_guard<std::mutex> guard(impl->requestLock);
        impl->cancel = false;
    }
}

void HttpClient::SetIdleLimit(std::chrono::milliseconds limit) {
    std::lock_guard<std::mutex> guard(m_impl->requestLock);
    m_impl->idleLimit = limit;
}

HttpClient::HttpResponse HttpClient::Request(const HttpRequest& request, int timeoutMs) {
    Impl* impl = m_impl.get();
    if (impl->cancel) {
        throw std::runtime_error("Cancel is pending");
    }
    std::lock_guard<std::mutex> guard(impl->requestLock);
    if (impl->thread.joinable()) {
        asio::post(impl->io, [impl] { impl->SetIdle(asio::steady_timer::time_point::max()); });
    } else {
        if (impl->io.stopped()) {
            impl->io.restart();
        }
        impl->SetIdle(asio::steady_timer::time_point::max());
        impl->thread = std::thread([impl] { impl->RunIOService(); });
    }
    impl->request = request;
    const std::string line = std::string(request.method_string()) + " " + impl->host + " " +
                             std::string(request.target());
    const auto idleAgain = [impl] {
        const auto when = asio::steady_timer::clock_type::now() + impl->idleLimit;
        asio::post(impl->io, [impl, when] { impl->SetIdle(when); });
    };
    for (int attempt = 1;; ++attempt) {
        WJLog(20, "Attempt:" + std::to_string(attempt) + " " + line);
        auto result = std::make_shared<std::promise<HttpResponse>>();
        std::future<HttpResponse> done = result->get_future();
        const auto start = std::chrono::steady_clock::now();
        asio::post(impl->io, [impl, timeoutMs, result] { impl->StartAttempt(timeoutMs, result); });
        try {
            HttpResponse response = done.get();
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            WJLog(10, line + " in " + std::to_string(spent.count()) + " ms");
            idleAgain();
            return response;
        } catch (const boost::system::system_error& failure) {
            if (WJIsTimeOut(failure.code())) {
                throw;
            }
            if (!impl->cancel && attempt < kMaximumAttempts) {
                WJLog(20, std::string("Http request failed:") + failure.what());
                continue;
            }
            if (!impl->cancel) {
                idleAgain();
            }
            throw;
        }
    }
}

int HttpClient::ParseSyncerPort(const char* value) {
    if (value == nullptr) {
        return kDefaultSyncerPort;
    }
    // Decimal digits only; anything else, 0 or a number past the port range is no port.
    long number = 0;
    const char* c = value;
    for (; *c >= '0' && *c <= '9' && number <= 65535; ++c) {
        number = number * 10 + (*c - '0');
    }
    if (c == value || *c != '\0' || number == 0 || number > 65535) {
        return kDefaultSyncerPort;
    }
    return static_cast<int>(number);
}

int HttpClient::SyncerPort() {
    static const int port = ParseSyncerPort(std::getenv("WJ_SYNCER_PORT"));
    return port;
}

bool HttpClient::IsLogEnabled(const std::string& category, int level) {
    WJVerbosity& table = WJVerbosityTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.levels.find(category);
    const int configured = found == table.levels.end() ? 1 : found->second;
    return configured != 0 && configured >= level;
}

void HttpClient::SetLogLevel(const std::string& category, int level) {
    WJVerbosity& table = WJVerbosityTable();
    std::lock_guard<std::mutex> guard(table.lock);
    table.levels[category] = level;
}
