#pragma once

// The event broker's event port for the listener tests: plain TCP on 127.0.0.1 (an ephemeral
// port unless one is given), greeting each connection as scripted ("OK" and a 36-character id by
// default), then sending what the test hands it: length-prefixed frames or raw bytes. Tests drop connections
// and read back how many arrived. Its frames are packed by the hub's own codec.

#include "tests/RIZAror/hub/HubCodec.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hub {

class BrokerEventPort {
public:
    // Port 0: an ephemeral one.
    explicit BrokerEventPort(std::uint16_t port = 0);
    BrokerEventPort(const BrokerEventPort&) = delete;
    BrokerEventPort& operator=(const BrokerEventPort&) = delete;
    ~BrokerEventPort();

    std::uint16_t Port() const;
    // The greeting of the next connections, in order (an empty one closes the connection at
    // once); after them the default one.
    void ScriptGreeting(const Bytes& bytes);
    static Bytes DefaultGreeting(const std::string& id);

    // Waits up to the milliseconds for that many connections since the start.
    bool WaitForConnections(int count, int milliseconds) const;
    int Connections() const;
    // The peer (client) port of the latest connection.
    std::uint16_t LatestPeerPort() const;

    // Sends on the latest connection; false when there is none or it is gone.
    bool Send(const Bytes& bytes);
    // One frame: the 4-byte big-endian length and the payload.
    bool SendFrame(const Bytes& payload);
    static Bytes Frame(const Bytes& payload);
    // Closes the latest connection.
    void Drop();
    // Waits up to the milliseconds for the latest connection to be closed by the client.
    bool WaitForClientClose(int milliseconds);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace hub
