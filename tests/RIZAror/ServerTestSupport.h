#pragma once

// What the server tests share: a server that records its log lines, a raw block peer on a
// plain POSIX socket and scoped settings.

#include "RIZAror/Private/Source/zqm_tserverimpl.h"
#include "RIZAror/zqm_tserver.h"
#include "tests/RIZAror/hub/HubCodec.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zqmtest {

// Sets (or, with no value, removes) a variable of the environment for the scope's life.
class ScopedSetting {
public:
    ScopedSetting(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedSetting() {
        if (m_old) {
            setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Keeps every log line's text; a hook may act on a line (on the thread that logs it).
class RecordingServer : public ZQM_TServer {
public:
    ~RecordingServer() override { GetImpl().Close(); }
    void Log(const char* text) override {
        const std::string line = text == nullptr ? std::string() : std::string(text);
        std::function<void(const std::string&)> hook;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
            hook = m_hook;
        }
        m_changed.notify_all();
        if (hook) {
            hook(line);
        }
    }
    using ZQM_TServer::Log;

    void SetHook(std::function<void(const std::string&)> hook) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hook = std::move(hook);
    }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // Waits (at most 10 s) for a line starting with the text.
    bool WaitForLine(const std::string& start) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] {
            for (const std::string& line : m_lines) {
                if (line.compare(0, start.size(), start) == 0) {
                    return true;
                }
            }
            return false;
        });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
    std::function<void(const std::string&)> m_hook;
};

// A client written against the block table alone: 4-byte big-endian length, then the body.
class RawPeer {
public:
    explicit RawPeer(std::uint16_t port) {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd < 0 ||
            connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            throw std::runtime_error("cannot connect");
        }
        timeval wait{10, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    }
    ~RawPeer() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    std::uint16_t LocalPort() const {
        sockaddr_in address{};
        socklen_t size = sizeof(address);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }
    void Send(const hub::Bytes& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t sent = send(m_fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (sent <= 0) {
                throw std::runtime_error("send failed");
            }
            at += static_cast<std::size_t>(sent);
        }
    }
    void SendBlock(const hub::Bytes& body) { Send(hub::Block(body)); }
    // One block's body; throws when the peer closes or nothing comes within 10 s.
    hub::Bytes ReadBlock() {
        const hub::Bytes head = ReadExactly(4);
        const std::uint32_t length = (std::uint32_t(head[0]) << 24) |
                                     (std::uint32_t(head[1]) << 16) |
                                     (std::uint32_t(head[2]) << 8) | head[3];
        return ReadExactly(length);
    }
    hub::Bytes ReadExactly(std::size_t count) {
        hub::Bytes bytes(count);
        std::size_t at = 0;
        while (at < count) {
            const ssize_t got = recv(m_fd, bytes.data() + at, count - at, 0);
            if (got <= 0) {
                throw std::runtime_error(got == 0 ? "closed" : "receive failed");
            }
            at += static_cast<std::size_t>(got);
        }
        return bytes;
    }
    // Whether the server closed the connection (end of stream within 10 s, nothing before).
    bool SeesClose() {
        std::uint8_t byte;
        return recv(m_fd, &byte, 1, 0) == 0;
    }
    // Whether bytes are waiting within the milliseconds.
    bool HasData(int milliseconds) {
        pollfd watched{m_fd, POLLIN, 0};
        return poll(&watched, 1, milliseconds) > 0;
    }

private:
    int m_fd = -1;
};

// A request dict of a method and string parameters, packed by the hub's own codec.
inline hub::Bytes Request(const std::string& method, const std::vector<hub::Bytes>& parameters = {},
                          bool zipped = false) {
    std::vector<std::pair<std::string, hub::Bytes>> entries;
    entries.emplace_back("M", hub::Writer().AnyString(method).Get());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        entries.emplace_back("P" + std::to_string(i + 1), parameters[i]);
    }
    if (zipped) {
        entries.emplace_back("PZIPPED", hub::Writer().AnyBool(true).Get());
    }
    return hub::Writer().Dict(entries).Get();
}

// A plain reply body: the ok flag (tag 9, one byte) and the decoded any.
struct PlainReply {
    bool ok = false;
    hub::Item value;
};

inline PlainReply DecodePlainReply(const hub::Bytes& body) {
    if (body.size() < 2 || body[0] != hub::tag::kBool) {
        throw std::runtime_error("no plain reply");
    }
    PlainReply reply;
    reply.ok = body[1] != 0;
    reply.value = hub::DecodeObject(hub::Bytes(body.begin() + 2, body.end()));
    return reply;
}

} // namespace zqmtest
