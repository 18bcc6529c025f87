#include "tests/RIZAror/hub/BrokerWebSocket.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace hub {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;

namespace {

using HubWebSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

struct BrokerWebSocket::Impl {
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor acceptor{io};
    std::thread thread;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<std::shared_ptr<HubWebSocket>> sockets;
    std::vector<Upgrade> upgrades;
    std::vector<Bytes> messages;
    int pings = 0;

    void Accept() {
        acceptor.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
            if (error) {
                return;
            }
            auto ws = std::make_shared<HubWebSocket>(std::move(socket), tls);
            ws->next_layer().async_handshake(
                asio::ssl::stream_base::server, [this, ws](const boost::system::error_code& e) {
                    if (!e) {
                        ReadUpgrade(ws);
                    }
                });
            Accept();
        });
    }

    void ReadUpgrade(const std::shared_ptr<HubWebSocket>& ws) {
        auto buffer = std::make_shared<beast::flat_buffer>();
        auto request = std::make_shared<http::request<http::string_body>>();
        http::async_read(ws->next_layer(), *buffer, *request,
                         [this, ws, buffer, request](const boost::system::error_code& e,
                                                     std::size_t) {
                             if (e || !websocket::is_upgrade(*request)) {
                                 return;
                             }
                             Upgrade upgrade;
                             upgrade.target = std::string(request->target());
                             for (const auto& field : *request) {
                                 upgrade.fields[LowerCase(std::string(field.name_string()))] =
                                     std::string(field.value());
                             }
                             ws->control_callback([this](websocket::frame_type kind,
                                                         beast::string_view) {
                                 if (kind == websocket::frame_type::ping) {
                                     std::lock_guard<std::mutex> guard(mutex);
                                     ++pings;
                                     changed.notify_all();
                                 }
                             });
                             ws->read_message_max(0);
                             ws->async_accept(*request, [this, ws, upgrade](
                                                            const boost::system::error_code& a) {
                                 if (a) {
                                     return;
                                 }
                                 {
                                     std::lock_guard<std::mutex> guard(mutex);
                                     upgrades.push_back(upgrade);
                                     sockets.push_back(ws);
                                     changed.notify_all();
                                 }
                                 ws->binary(true);
                                 Read(ws, std::make_shared<beast::flat_buffer>());
                             });
                         });
    }

    void Read(const std::shared_ptr<HubWebSocket>& ws,
              const std::shared_ptr<beast::flat_buffer>& buffer) {
        ws->async_read(*buffer, [this, ws, buffer](const boost::system::error_code& e,
                                                   std::size_t) {
            if (e) {
                return;
            }
            const auto* data = static_cast<const std::uint8_t*>(buffer->data().data());
            {
                std::lock_guard<std::mutex> guard(mutex);
                messages.emplace_back(data, data + buffer->size());
                changed.notify_all();
            }
            buffer->clear();
            Read(ws, buffer);
        });
    }

    // The newest connection. The client may see the server's upgrade answer before the accept
    // handler here has stored the socket, so a first connection is waited for a while.
    std::shared_ptr<HubWebSocket> Latest() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [this] { return !sockets.empty(); });
        return sockets.empty() ? nullptr : sockets.back();
    }

    template <class Predicate> bool WaitFor(int milliseconds, Predicate predicate) const {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(milliseconds), predicate);
    }
};

BrokerWebSocket::BrokerWebSocket(const std::string& certificateFile, const std::string& keyFile,
                                 std::uint16_t port)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->tls.use_certificate_chain_file(certificateFile);
    m_impl->tls.use_private_key_file(keyFile, asio::ssl::context::pem);
    const tcp::endpoint where(asio::ip::make_address("127.0.0.1"), port);
    m_impl->acceptor.open(where.protocol());
    m_impl->acceptor.set_option(tcp::acceptor::reuse_address(true));
    m_impl->acceptor.bind(where);
    m_impl->acceptor.listen();
    m_impl->Accept();
    m_impl->thread = std::thread([this] { m_impl->io.run(); });
}

BrokerWebSocket::~BrokerWebSocket() {
    m_impl->io.stop();
    m_impl->thread.join();
}

std::uint16_t BrokerWebSocket::Port() const {
    return m_impl->acceptor.local_endpoint().port();
}

bool BrokerWebSocket::WaitForConnections(int count, int milliseconds) const {
    return m_impl->WaitFor(milliseconds,
                           [&] { return static_cast<int>(m_impl->sockets.size()) >= count; });
}

int BrokerWebSocket::Connections() const {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return static_cast<int>(m_impl->sockets.size());
}

std::vector<Upgrade> BrokerWebSocket::Upgrades() const {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->upgrades;
}

std::vector<Bytes> BrokerWebSocket::Messages() const {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->messages;
}

bool BrokerWebSocket::WaitForMessages(std::size_t count, int milliseconds) const {
    return m_impl->WaitFor(milliseconds, [&] { return m_impl->messages.size() >= count; });
}

int BrokerWebSocket::Pings() const {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->pings;
}

bool BrokerWebSocket::WaitForPings(int count, int milliseconds) const {
    return m_impl->WaitFor(milliseconds, [&] { return m_impl->pings >= count; });
}

bool BrokerWebSocket::Send(const Bytes& message) {
    auto ws = m_impl->Latest();
    if (!ws) {
        return false;
    }
    auto done = std::make_shared<std::promise<bool>>();
    auto result = done->get_future();
    auto bytes = std::make_shared<Bytes>(message);
    asio::post(m_impl->io, [ws, bytes, done] {
        ws->async_write(asio::buffer(*bytes),
                        [bytes, done](const boost::system::error_code& e, std::size_t) {
                            done->set_value(!e);
                        });
    });
    return result.get();
}

namespace {

void WriteFrom(const std::shared_ptr<HubWebSocket>& ws,
               const std::shared_ptr<std::vector<Bytes>>& messages, std::size_t next,
               const std::shared_ptr<std::promise<bool>>& done) {
    if (next == messages->size()) {
        done->set_value(true);
        return;
    }
    ws->async_write(asio::buffer((*messages)[next]),
                    [ws, messages, next, done](const boost::system::error_code& e, std::size_t) {
                        if (e) {
                            done->set_value(false);
                            return;
                        }
                        WriteFrom(ws, messages, next + 1, done);
                    });
}

} // namespace

bool BrokerWebSocket::SendAll(const std::vector<Bytes>& messages) {
    auto ws = m_impl->Latest();
    if (!ws) {
        return false;
    }
    auto done = std::make_shared<std::promise<bool>>();
    auto result = done->get_future();
    auto all = std::make_shared<std::vector<Bytes>>(messages);
    asio::post(m_impl->io, [ws, all, done] { WriteFrom(ws, all, 0, done); });
    return result.get();
}

void BrokerWebSocket::CloseNormally() {
    auto ws = m_impl->Latest();
    if (!ws) {
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    auto result = done->get_future();
    asio::post(m_impl->io, [ws, done] {
        ws->async_close(websocket::close_code::normal,
                        [done](const boost::system::error_code&) { done->set_value(); });
    });
    result.wait();
}

void BrokerWebSocket::Drop() {
    auto ws = m_impl->Latest();
    if (!ws) {
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    auto result = done->get_future();
    asio::post(m_impl->io, [ws, done] {
        boost::system::error_code ignored;
        beast::get_lowest_layer(*ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(*ws).socket().close(ignored);
        done->set_value();
    });
    result.wait();
}

Bytes BrokerWebSocket::Message(int kind, bool compressed, const Bytes& payload,
                               std::uint8_t extra) {
    Bytes message{static_cast<std::uint8_t>((kind & 3) | (compressed ? 4 : 0) | extra)};
    message.insert(message.end(), payload.begin(), payload.end());
    return message;
}

Bytes BrokerWebSocket::Zlib(const Bytes& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9) != Z_OK) {
        throw std::runtime_error("compress2 failed");
    }
    out.resize(size);
    return out;
}

} // namespace hub
