#include "tests/RIZAror/hub/BrokerEventPort.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <poll.h>
#include <sys/socket.h>

#include <chrono>

namespace hub {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

struct BrokerEventPort::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread acceptThread;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<Bytes> greetings;
    std::vector<std::shared_ptr<tcp::socket>> sockets;
    bool stopping = false;

    void AcceptLoop() {
        for (;;) {
            auto socket = std::make_shared<tcp::socket>(io);
            boost::system::error_code error;
            acceptor.accept(*socket, error);
            std::unique_lock<std::mutex> lock(mutex);
            if (stopping || error) {
                return;
            }
            Bytes greeting = DefaultGreeting("0123456789abcdef0123456789abcdef0123");
            if (!greetings.empty()) {
                greeting = greetings.front();
                greetings.pop_front();
            }
            if (greeting.empty()) {
                // An empty greeting closes the connection at once.
                socket->shutdown(tcp::socket::shutdown_both, error);
                socket->close(error);
            } else {
                asio::write(*socket, asio::buffer(greeting), error);
            }
            sockets.push_back(socket);
            changed.notify_all();
        }
    }
};

BrokerEventPort::BrokerEventPort(std::uint16_t port) : m_impl(std::make_unique<Impl>()) {
    const tcp::endpoint where(asio::ip::make_address("127.0.0.1"), port);
    m_impl->acceptor.open(where.protocol());
    m_impl->acceptor.bind(where);
    m_impl->acceptor.listen();
    m_impl->acceptThread = std::thread([this] { m_impl->AcceptLoop(); });
}

BrokerEventPort::~BrokerEventPort() {
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        m_impl->stopping = true;
        for (auto& socket : m_impl->sockets) {
            boost::system::error_code ignored;
            socket->shutdown(tcp::socket::shutdown_both, ignored);
            socket->close(ignored);
        }
    }
    boost::system::error_code ignored;
    // Wakes the blocked accept.
    ::shutdown(m_impl->acceptor.native_handle(), SHUT_RDWR);
    m_impl->acceptThread.join();
    m_impl->acceptor.close(ignored);
}

std::uint16_t BrokerEventPort::Port() const {
    return m_impl->acceptor.local_endpoint().port();
}

void BrokerEventPort::ScriptGreeting(const Bytes& bytes) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->greetings.push_back(bytes);
}

Bytes BrokerEventPort::DefaultGreeting(const std::string& id) {
    Bytes bytes{'O', 'K'};
    bytes.insert(bytes.end(), id.begin(), id.end());
    return bytes;
}

bool BrokerEventPort::WaitForConnections(int count, int milliseconds) const {
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    return m_impl->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] {
        return static_cast<int>(m_impl->sockets.size()) >= count;
    });
}

int BrokerEventPort::Connections() const {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return static_cast<int>(m_impl->sockets.size());
}

std::uint16_t BrokerEventPort::LatestPeerPort() const {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    if (m_impl->sockets.empty()) {
        return 0;
    }
    boost::system::error_code error;
    const tcp::endpoint peer = m_impl->sockets.back()->remote_endpoint(error);
    return error ? 0 : peer.port();
}

bool BrokerEventPort::Send(const Bytes& bytes) {
    std::shared_ptr<tcp::socket> socket;
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        if (m_impl->sockets.empty()) {
            return false;
        }
        socket = m_impl->sockets.back();
    }
    boost::system::error_code error;
    asio::write(*socket, asio::buffer(bytes), error);
    return !error;
}

Bytes BrokerEventPort::Frame(const Bytes& payload) {
    const auto length = static_cast<std::uint32_t>(payload.size());
    Bytes bytes{static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

bool BrokerEventPort::SendFrame(const Bytes& payload) {
    return Send(Frame(payload));
}

void BrokerEventPort::Drop() {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    if (!m_impl->sockets.empty()) {
        boost::system::error_code ignored;
        m_impl->sockets.back()->shutdown(tcp::socket::shutdown_both, ignored);
        m_impl->sockets.back()->close(ignored);
    }
}

bool BrokerEventPort::WaitForClientClose(int milliseconds) {
    std::shared_ptr<tcp::socket> socket;
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        if (m_impl->sockets.empty()) {
            return false;
        }
        socket = m_impl->sockets.back();
    }
    // The client never sends on this connection: a readable socket means its end closed.
    pollfd watch{socket->native_handle(), POLLIN, 0};
    if (::poll(&watch, 1, milliseconds) <= 0) {
        return false;
    }
    char byte = 0;
    return ::recv(socket->native_handle(), &byte, 1, MSG_PEEK) <= 0;
}

} // namespace hub
