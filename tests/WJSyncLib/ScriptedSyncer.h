/*
 * Serves scripted HTTP replies with blocking calls: one thread accepts, and each accepted
 * connection gets a worker that reads a request head, records it and sends the next answer. The
 * script is one queue for all connections, so answers go out in the order requests arrive,
 * whichever connection carries them. One mutex guards the script, the requests and the lists of
 * sockets and workers, while the stop flag and accept count are atomics. Destruction first ends
 * the accepting, then the connections.
 */
#pragma once

// A small scripted HTTP server on the loopback interface for the syncer tests: it counts the
// connections it accepts and answers each request with the next scripted reply (by default a
// 200 with the body "ok").

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wjtest {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// With silent set, bytes is ignored and the connection stays open, which is how a test provokes a
// timeout.
struct ScriptedAnswer {
    std::string bytes;   // the whole response
    bool silent = false; // read the request, never answer
};

class ScriptedSyncer {
public:
    // Port 0 lets the system choose a free port, which Port reads back from the acceptor; a fixed
    // port fails the constructor if it is taken.
    explicit ScriptedSyncer(unsigned short port = 0)
        : m_acceptor(m_io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), port)) {
        // The thread starts in the body, when every member is initialized. Members declared after
        // m_thread, such as m_stopping and m_lock, would not exist yet if it started in the
        // initializer list.
        m_thread = std::thread([this] { AcceptLoop(); });
    }
    ~ScriptedSyncer() {
        // The flag must be set before the wake-up connection, or the loop would treat that as a
        // client and block in accept again.
        m_stopping = true;
        boost::system::error_code ignored;
        {
            // A connection of our own wakes the accept.
            tcp::socket wake(m_io);
            wake.connect(m_acceptor.local_endpoint(), ignored);
        }
        // Once the accept thread has ended, no socket or worker can be added to the lists walked
        // below.
        m_thread.join();
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto& socket : m_sockets) {
            // A worker blocked in a read returns with an error once its socket is shut down;
            // without this its join would wait for the client to hang up.
            socket->shutdown(tcp::socket::shutdown_both, ignored);
        }
        for (std::thread& worker : m_workers) {
            worker.join();
        }
    }
    int Port() const { return m_acceptor.local_endpoint().port(); }
    int Accepts() const { return m_accepts; }
    // Answers queue up, and each is used once.
    void Script(const ScriptedAnswer& answer) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_script.push_back(answer);
    }
    std::vector<std::string> Requests() const {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_requests;
    }

private:
    void AcceptLoop() {
        for (;;) {
            auto socket = std::make_shared<tcp::socket>(m_io);
            boost::system::error_code error;
            m_acceptor.accept(*socket, error);
            // Tested before counting, so the destructor's own connection does not show up in
            // Accepts.
            if (m_stopping) {
                return;
            }
            if (error) {
                continue;
            }
            ++m_accepts;
            std::lock_guard<std::mutex> guard(m_lock);
            // The list shares ownership with the worker, so the destructor can still shut a socket
            // down after its worker has returned.
            m_sockets.push_back(socket);
            m_workers.emplace_back([this, socket] { Serve(*socket); });
        }
    }
    void Serve(tcp::socket& socket) {
        asio::streambuf buffer;
        for (;;) {
            boost::system::error_code error;
            // The result counts the bytes through the blank line, but the buffer may already hold
            // more. Just the head is copied and consumed, and the rest stays for the next round.
            // Bodies are not read, which suits GET requests.
            const std::size_t head = asio::read_until(socket, buffer, "\r\n\r\n", error);
            if (error) {
                return;
            }
            std::string request(asio::buffers_begin(buffer.data()),
                                asio::buffers_begin(buffer.data()) + head);
            buffer.consume(head);
            ScriptedAnswer answer{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"};
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_requests.push_back(request);
                if (!m_script.empty()) {
                    answer = m_script.front();
                    m_script.pop_front();
                }
            }
            if (answer.silent) {
                // Goes back to reading, so the worker leaves when the client closes or the
                // destructor shuts the socket down.
                continue;
            }
            asio::write(socket, asio::buffer(answer.bytes), error);
            // The scripted text itself decides about closing: the search is literal, so the header
            // must be spelled exactly this way.
            if (error || answer.bytes.find("Connection: close") != std::string::npos) {
                socket.shutdown(tcp::socket::shutdown_both, error);
                return;
            }
        }
    }

    // Declared first and so destroyed last, as the acceptor and sockets refer to it. It is never
    // run, since the calls here are synchronous.
    asio::io_context m_io;
    tcp::acceptor m_acceptor;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_accepts{0};
    mutable std::mutex m_lock;
    std::deque<ScriptedAnswer> m_script;
    std::vector<std::string> m_requests;
    std::vector<std::shared_ptr<tcp::socket>> m_sockets;
    std::vector<std::thread> m_workers;
};

} // namespace wjtest
