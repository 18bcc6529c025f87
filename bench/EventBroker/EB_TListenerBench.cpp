// 100,000 events, small dictionaries (every tenth compressed in tunnel mode), from the test hub's
// broker through EB_TListener to a counting handler, in both modes, against plain readers of the
// same bytes from the same hub: a plain Beast websocket client over TLS that inflates the
// compressed messages with zlib, and a plain Asio reader of the direct-mode frames. Events per
// second. The hub listens on ports 443 and 8088: run the program in a network namespace of its
// own (tests/run-private-net) with QZV_TEST_PKI naming the folder tests/RIZAror/make-test-pki
// wrote and SSL_CERT_FILE its ca.pem.
#include "EventBroker/eb_tlistener.h"
#include "RIZAror/zqm_module.h"
#include "RIZAror/zqm_tclient.h"
#include "ZQTypes/zq_tdict.h"
#include "tests/RIZAror/hub/BrokerEventPort.h"
#include "tests/RIZAror/hub/BrokerWebSocket.h"
#include "tests/RIZAror/hub/TestHub.h"

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;

// Both the senders and the waiting side use this number: each iteration sends this many events and
// ends when as many have been counted.
constexpr int kListenerBenchEvents = 100000;

// Number and path vary with n, so the events differ: n = 7 gives Seq 7 and the path "/jobs/7.pdf".
hub::Bytes ListenerBenchEvent(int n) {
    using hub::Writer;
    return Writer()
        .Dict({{"Seq", Writer().AnyInt32(n).Get()},
               {"Type", Writer().AnyString("ZIV").Get()},
               {"Path", Writer().AnyString("/jobs/" + std::to_string(n) + ".pdf").Get()}})
        .Get();
}

// Encoded on the first call and kept for the whole process. The tunnel benchmarks call this before
// their loops, so encoding and compression stay out of the measured time.
const std::vector<hub::Bytes>& ListenerBenchMessages() {
    static const std::vector<hub::Bytes> messages = [] {
        std::vector<hub::Bytes> all;
        for (int n = 0; n < kListenerBenchEvents; ++n) {
            const hub::Bytes event = ListenerBenchEvent(n);
            // Events 0, 10, 20 and so on up to 99,990 are compressed, which makes 10,000 of the
            // 100,000.
            all.push_back(n % 10 == 0 ? hub::BrokerWebSocket::Message(
                                            0, true, hub::BrokerWebSocket::Zlib(event))
                                      : hub::BrokerWebSocket::Message(0, false, event));
        }
        return all;
    }();
    return messages;
}

// Joins all frames into one block, so a single Send carries the whole load. Nothing is compressed
// here.
const hub::Bytes& ListenerBenchFrames() {
    static const hub::Bytes frames = [] {
        hub::Bytes all;
        for (int n = 0; n < kListenerBenchEvents; ++n) {
            const hub::Bytes frame = hub::BrokerEventPort::Frame(ListenerBenchEvent(n));
            all.insert(all.end(), frame.begin(), frame.end());
        }
        return all;
    }();
    return frames;
}

// Creates the broker on first use and shares it between the two tunnel benchmarks until the
// process ends. When the key folder is unknown it marks the benchmark as skipped and returns null,
// and the caller must then return before its loop.
hub::BrokerWebSocket* ListenerBenchBroker(benchmark::State& state) {
    static std::unique_ptr<hub::BrokerWebSocket> broker;
    if (!broker) {
        const std::string pki = hub::TestPkiDirectory();
        if (pki.empty()) {
            state.SkipWithError("QZV_TEST_PKI is not set");
            return nullptr;
        }
        broker =
            std::make_unique<hub::BrokerWebSocket>(pki + "/localhost.pem", pki + "/localhost.key");
    }
    return broker.get();
}

// Counts events in the listener's handler and lets the benchmark thread sleep until the last one
// has arrived.
class ListenerBenchCounter {
public:
    void Add() {
        // Only the increment that reaches the full count takes the mutex; the other 99,999 cost
        // one atomic operation each.
        if (++m_count == kListenerBenchEvents) {
            // The count changes outside the mutex. Locking before the notification means the
            // waiter either has not tested its condition yet, and will see the full count, or is
            // already asleep and gets the wake-up. Without the lock the signal could fall between
            // its test and its sleep.
            std::lock_guard<std::mutex> guard(m_mutex);
            m_changed.notify_all();
        }
    }
    void WaitForAll() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_count.load() >= kListenerBenchEvents; });
    }

private:
    std::atomic<int> m_count{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

void BM_ListenerTunnel(benchmark::State& state) {
    __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    hub::BrokerWebSocket* broker = ListenerBenchBroker(state);
    if (broker == nullptr) {
        return;
    }
    const std::vector<hub::Bytes>& messages = ListenerBenchMessages();
    // This switch is static and so applies to the whole process; it is turned off again after the
    // loop so that it doesn't carry over into later benchmarks.
    ZQM_TClient::SetUseTunnel(true);
    for (auto _ : state) {
        // The handler keeps a reference to the counter, so the counter is declared first and is
        // destroyed after the listener.
        ListenerBenchCounter counter;
        // The broker is shared and may have counted connections before, so the wait compares
        // against the number read just before this listener starts.
        const int before = broker->Connections();
        EB_TListener listener(ZQ_TString("localhost"), false);
        listener.SetLogFunction([](const ZQ_TString&) {});
        listener.SetEventHandler([&](ZQ_TDict&) { counter.Add(); });
        listener.Start(ZQ_TString("localhost"));
        broker->WaitForConnections(before + 1, 10000);
        broker->SendAll(messages);
        counter.WaitForAll();
    }
    ZQM_TClient::SetUseTunnel(false);
    // Three iterations give 300,000 items, which the library divides by the elapsed time to report
    // events per second.
    state.SetItemsProcessed(state.iterations() * kListenerBenchEvents);
}

// The same messages read by a plain Beast client: a message is counted once read, a compressed
// one once inflated.
void BM_PlainBeastReader(benchmark::State& state) {
    hub::BrokerWebSocket* broker = ListenerBenchBroker(state);
    if (broker == nullptr) {
        return;
    }
    const std::vector<hub::Bytes>& messages = ListenerBenchMessages();
    for (auto _ : state) {
        asio::io_context io;
        asio::ssl::context tls(asio::ssl::context::tls_client);
        // OpenSSL's default paths honour SSL_CERT_FILE, which is how the test authority becomes
        // known here.
        tls.set_default_verify_paths();
        tls.set_verify_mode(asio::ssl::verify_peer);
        websocket::stream<beast::ssl_stream<tcp::socket>> ws(io, tls);
        // verify_peer alone checks the certificate chain; this adds the check of the host name. It
        // and the server name sent in the next call must both be set before the TLS handshake.
        SSL_set1_host(ws.next_layer().native_handle(), "localhost");
        SSL_set_tlsext_host_name(ws.next_layer().native_handle(), "localhost");
        tcp::resolver resolver(io);
        const int before = broker->Connections();
        // Each layer needs the one below it: first the TCP connection, then TLS, then the
        // websocket upgrade. All of this lies inside the loop and is part of the measured time, as
        // the listener's start is in the other benchmark.
        asio::connect(beast::get_lowest_layer(ws), resolver.resolve("localhost", "443"));
        ws.next_layer().handshake(asio::ssl::stream_base::client);
        ws.handshake("localhost", "/wj/eventbrokerevents");
        broker->WaitForConnections(before + 1, 10000);
        // Sending runs on a thread of its own while this one reads. On a single thread nobody
        // would read during SendAll, and full socket buffers could stall it.
        std::thread sender([&] { broker->SendAll(messages); });
        beast::flat_buffer buffer;
        std::vector<unsigned char> inflated(4096);
        int count = 0;
        while (count < kListenerBenchEvents) {
            // read appends to the buffer, so without clearing it data[0] would remain the first
            // byte of the first message.
            buffer.clear();
            ws.read(buffer);
            const auto* data = static_cast<const unsigned char*>(buffer.data().data());
            // The first byte holds flags. Bit value 4 marks a compressed message, whose zlib data
            // starts at the second byte.
            if ((data[0] & 4) != 0) {
                // uncompress takes the capacity in this variable and overwrites it with the
                // inflated length, so it is set again for each message.
                uLongf size = static_cast<uLongf>(inflated.size());
                uncompress(inflated.data(), &size, data + 1, static_cast<uLong>(buffer.size() - 1));
                benchmark::DoNotOptimize(size);
            }
            ++count;
        }
        sender.join();
        // With an error code passed in, a failing close is reported there instead of being thrown
        // out of the benchmark.
        boost::system::error_code ignored;
        ws.close(websocket::close_code::normal, ignored);
    }
    state.SetItemsProcessed(state.iterations() * kListenerBenchEvents);
}

void BM_ListenerDirect(benchmark::State& state) {
    __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    ZQM_TClient::SetUseTunnel(false);
    hub::TestHub hub{hub::HubOptions()};
    hub.AddServer("EventBroker");
    hub::BrokerEventPort events;
    const hub::Bytes& frames = ListenerBenchFrames();
    for (auto _ : state) {
        // The scripted reply names the port on which events listens. It is set up in each
        // iteration before Start, so that it is in place when the listener asks.
        hub.Script("EventBroker",
                   hub::Reply::Value(hub::Writer().AnyUInt16(events.Port()).Get(), "BrokerPort"));
        ListenerBenchCounter counter;
        const int before = events.Connections();
        EB_TListener listener(ZQ_TString("localhost"), false);
        listener.SetLogFunction([](const ZQ_TString&) {});
        listener.SetEventHandler([&](ZQ_TDict&) { counter.Add(); });
        listener.Start(ZQ_TString("localhost"));
        events.WaitForConnections(before + 1, 10000);
        // The frames go out from a second thread while this one waits for the count; the join
        // makes sure that Send has returned before the next iteration uses the same port object.
        std::thread sender([&] { events.Send(frames); });
        counter.WaitForAll();
        sender.join();
    }
    state.SetItemsProcessed(state.iterations() * kListenerBenchEvents);
}

// The same frames read by a plain Asio client: the greeting, then length and payload.
void BM_PlainAsioFrameReader(benchmark::State& state) {
    hub::BrokerEventPort events;
    const hub::Bytes& frames = ListenerBenchFrames();
    for (auto _ : state) {
        asio::io_context io;
        tcp::socket socket(io);
        const int before = events.Connections();
        socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), events.Port()));
        events.WaitForConnections(before + 1, 10000);
        std::thread sender([&] { events.Send(frames); });
        // The greeting has a fixed length of 38 bytes. Exactly that many must be consumed, or the
        // first length prefix would be read from the wrong place.
        unsigned char greeting[38];
        asio::read(socket, asio::buffer(greeting));
        std::vector<unsigned char> payload;
        for (int count = 0; count < kListenerBenchEvents; ++count) {
            unsigned char prefix[4];
            asio::read(socket, asio::buffer(prefix));
            // The length is big-endian: the bytes 0, 0, 1, 2 give 258.
            const std::size_t length = (std::size_t(prefix[0]) << 24) |
                                       (std::size_t(prefix[1]) << 16) |
                                       (std::size_t(prefix[2]) << 8) | prefix[3];
            // The vector keeps its capacity between frames, so it allocates only when a longer
            // frame than before arrives.
            payload.resize(length);
            asio::read(socket, asio::buffer(payload));
            benchmark::DoNotOptimize(payload.data());
        }
        sender.join();
    }
    state.SetItemsProcessed(state.iterations() * kListenerBenchEvents);
}

} // namespace

// Wall-clock time is used for all four, since much of the work happens on other threads and the
// CPU time of the benchmark thread would leave it out.
BENCHMARK(BM_ListenerTunnel)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainBeastReader)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ListenerDirect)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainAsioFrameReader)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
