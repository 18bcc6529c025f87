#pragma once

// The event broker's websocket endpoint for the listener's tunnel-mode tests: TLS (the test
// certificate) on 127.0.0.1, by default port 443, a websocket upgrade on any path, recorded with
// its head fields. Tests send scripted messages on the latest connection (whole, pieces,
// compressed, out of order), drop or close it, stay silent, and read back every upward message
// and ping. One input/output thread runs everything; Beast does the websocket.

#include "tests/RIZAror/hub/HubCodec.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hub {

struct Upgrade {
    std::string target;
    std::map<std::string, std::string> fields; // names in lower case
};

class BrokerWebSocket {
public:
    BrokerWebSocket(const std::string& certificateFile, const std::string& keyFile,
                    std::uint16_t port = 443);
    BrokerWebSocket(const BrokerWebSocket&) = delete;
    BrokerWebSocket& operator=(const BrokerWebSocket&) = delete;
    ~BrokerWebSocket();

    std::uint16_t Port() const;
    // Waits up to the milliseconds for that many accepted upgrades since the start.
    bool WaitForConnections(int count, int milliseconds) const;
    int Connections() const;
    std::vector<Upgrade> Upgrades() const;
    // Binary messages from the listener, in arrival order over all connections.
    std::vector<Bytes> Messages() const;
    bool WaitForMessages(std::size_t count, int milliseconds) const;
    int Pings() const;
    bool WaitForPings(int count, int milliseconds) const;

    // One binary message on the latest connection; returns once it is written.
    bool Send(const Bytes& message);
    // The messages one after the other on the latest connection; returns once all are written.
    bool SendAll(const std::vector<Bytes>& messages);
    // A websocket close with the code 1000.
    void CloseNormally();
    // The TCP connection closed without a websocket close.
    void Drop();

    // A message of the broker: the header byte (kind 0 whole, 1 first, 2 middle, 3 last; with
    // compressed bit 2 set; extra ORed in as it is) and the payload.
    static Bytes Message(int kind, bool compressed, const Bytes& payload, std::uint8_t extra = 0);
    // zlib's compress2 of the bytes (a zlib stream).
    static Bytes Zlib(const Bytes& bytes);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace hub
