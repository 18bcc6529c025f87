// Load on the middleware server: 32 client threads make 10,000 calls in all on 127.0.0.1, half
// "GetServerVersion" and half a 1 KiB "Echo", each on its own kept-alive connection, bounded to
// 60 s. The clients are raw block clients (the hub's codec packed the requests once), the same
// for every case. Cases: the server processing requests on its I/O thread, the server processing
// them on its pool, and the baseline, a plain Boost.Asio server echoing each length-prefixed
// block to the same clients. Counters: calls per second, p50 and p99 of one call's latency.
#include "RIZAror/Private/Source/zqm_tserverimpl.h"
#include "RIZAror/zqm_module.h"
#include "RIZAror/zqm_tserver.h"
#include "tests/RIZAror/hub/HubCodec.h"

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kLoadClients = 32;
constexpr int kLoadCalls = 10000;
constexpr auto kLoadLimit = std::chrono::seconds(60);

// Builds the complete block, length head included, so a client thread only has to write these
// bytes. Only the echo request carries a P1 entry.
hub::Bytes LoadRequest(bool echo) {
    std::vector<std::pair<std::string, hub::Bytes>> entries;
    entries.emplace_back("M", hub::Writer().AnyString(echo ? "Echo" : "GetServerVersion").Get());
    if (echo) {
        // 490 units of text: the packed request is about 1 KiB.
        entries.emplace_back("P1", hub::Writer().AnyString(std::string(490, 'x')).Get());
    }
    return hub::Block(hub::Writer().Dict(entries).Get());
}

// The baseline: reads a length and a body, writes the same block back.
class EchoBlockServer {
public:
    // Port 0 lets the system pick a free port, which Port reports. The first accept is queued
    // before the thread starts, because run returns at once when the context has no work.
    EchoBlockServer() : m_acceptor(m_context, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
        Accept();
        m_thread = std::thread([this] { m_context.run(); });
    }
    // stop makes run return even with operations pending. The join must come before the members
    // are destroyed, since the thread uses the context until then.
    ~EchoBlockServer() {
        m_context.stop();
        m_thread.join();
    }
    std::uint16_t Port() const { return m_acceptor.local_endpoint().port(); }

private:
    // One connection, cycling through ReadLength, ReadBody and Write. Each pending operation holds
    // a shared pointer to the peer, so the peer lives as long as the cycle goes on. After an error
    // or a refused length no new operation starts, the last pointer goes and the socket closes.
    struct Peer : std::enable_shared_from_this<Peer> {
        explicit Peer(asio::io_context& context) : socket(context) {}
        tcp::socket socket;
        std::vector<std::uint8_t> block;
        void ReadLength() {
            // Shrinks the block to its head and keeps the capacity, so later blocks of similar
            // size need no allocation.
            block.resize(4);
            asio::async_read(
                socket, asio::buffer(block.data(), 4),
                [self = shared_from_this()](boost::system::error_code error, std::size_t) {
                    if (!error) {
                        self->ReadBody();
                    }
                });
        }
        void ReadBody() {
            const std::uint32_t length = (std::uint32_t(block[0]) << 24) |
                                         (std::uint32_t(block[1]) << 16) |
                                         (std::uint32_t(block[2]) << 8) | block[3];
            // Lengths from 1 to 20,971,520 bytes (20 MiB) are accepted. The test precedes the
            // resize, so a wrong head cannot ask for up to 4 GiB.
            if (length == 0 || length > 20971520) {
                return;
            }
            // Growing the vector preserves the four head bytes. Head and body thus lie together,
            // and Write can send the block back unchanged.
            block.resize(4 + length);
            asio::async_read(
                socket, asio::buffer(block.data() + 4, length),
                [self = shared_from_this()](boost::system::error_code error, std::size_t) {
                    if (!error) {
                        self->Write();
                    }
                });
        }
        void Write() {
            asio::async_write(
                socket, asio::buffer(block),
                [self = shared_from_this()](boost::system::error_code error, std::size_t) {
                    if (!error) {
                        self->ReadLength();
                    }
                });
        }
    };
    // The handler owns the peer until the connection arrives, and from then on the peer's own
    // operations do. Each completion queues the next accept, whether it succeeded or not, so the
    // context doesn't run out of work.
    void Accept() {
        auto peer = std::make_shared<Peer>(m_context);
        m_acceptor.async_accept(peer->socket, [this, peer](boost::system::error_code error) {
            if (!error) {
                peer->ReadLength();
            }
            Accept();
        });
    }
    // The acceptor is built on the context, so the context must be declared first; it is then also
    // destroyed after the acceptor.
    asio::io_context m_context;
    tcp::acceptor m_acceptor;
    std::thread m_thread;
};

// The clients: each connects (reading the greeting when there is one) and makes its share.
void RunLoad(benchmark::State& state, std::uint16_t port, bool greeting) {
    // Both requests are built once and only read by the threads, so they need no lock.
    const hub::Bytes requests[2] = {LoadRequest(false), LoadRequest(true)};
    std::vector<double> latencies;
    std::mutex latenciesMutex;
    std::atomic<int> done{0};
    // The clock starts before the threads do, so the total includes starting them and connecting,
    // while the latencies cover the calls alone.
    const auto started = Clock::now();
    const auto deadline = started + kLoadLimit;
    std::vector<std::thread> clients;
    for (int c = 0; c < kLoadClients; ++c) {
        // The index is copied because the loop goes on changing it. The other locals are taken by
        // reference, which holds because all threads are joined before the function returns.
        clients.emplace_back([&, c] {
            asio::io_context context;
            tcp::socket socket(context);
            socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
            socket.set_option(tcp::no_delay(true));
            std::vector<std::uint8_t> reply;
            const auto readBlock = [&] {
                std::uint8_t head[4];
                asio::read(socket, asio::buffer(head, 4));
                const std::uint32_t length = (std::uint32_t(head[0]) << 24) |
                                             (std::uint32_t(head[1]) << 16) |
                                             (std::uint32_t(head[2]) << 8) | head[3];
                reply.resize(length);
                asio::read(socket, asio::buffer(reply));
            };
            if (greeting) {
                // An unread greeting would be taken for the first reply, and every later reply
                // would be matched to the wrong call.
                readBlock();
            }
            std::vector<double> mine;
            // 10,000 calls among 32 clients are 312 each with 16 left over, so clients 0 to 15
            // make 313 and the others 312.
            const int share = kLoadCalls / kLoadClients + (c < kLoadCalls % kLoadClients ? 1 : 0);
            // The deadline is tested between calls only; a call already under way is not cut
            // short.
            for (int i = 0; i < share && Clock::now() < deadline; ++i) {
                // Even calls ask for the version and odd ones for the echo: a share of 313 has 157
                // and 156 of them.
                const hub::Bytes& request = requests[i % 2];
                const auto before = Clock::now();
                asio::write(socket, asio::buffer(request));
                readBlock();
                mine.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - before).count());
            }
            done += static_cast<int>(mine.size());
            // Each thread collects its own values and merges them once at the end, so the timed
            // calls never compete for this lock.
            std::lock_guard<std::mutex> lock(latenciesMutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::sort(latencies.begin(), latencies.end());
    // The index is capped at the last element, and an empty list gives 0. With 10,000 values the
    // median is taken at index 5,000 and the 99th percentile at index 9,900.
    const auto at = [&](double fraction) {
        return latencies.empty()
                   ? 0.0
                   : latencies[std::min(latencies.size() - 1,
                                        static_cast<std::size_t>(fraction * latencies.size()))];
    };
    // The benchmarks are registered with manual time, so the library takes this value as the
    // duration of the iteration.
    state.SetIterationTime(seconds);
    state.counters["calls"] = done.load();
    state.counters["calls_per_s"] = done.load() / seconds;
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

// The echo method and the choice of thread are both set before Start, so the first client already
// meets the final configuration. Only Echo is registered here; GetServerVersion is left to the
// server itself.
void StartLoadServer(ZQM_TServer& server, bool onPool) {
    __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    server.RegisterMethod(ZQ_TString("Echo"), [](const ZQ_TDict& request, ZQ_TAny& result) {
        result = request.Get("P1");
    });
    server.GetImpl().SetProcessOnPool(onPool);
    server.Start();
}

// A server whose text log does nothing. Close is called in this destructor because the override is
// still in effect here; once the base destructor runs, a virtual call to Log would reach the base
// version. The using declaration brings back the other overloads, which the override would hide.
class QuietServer : public ZQM_TServer {
public:
    ~QuietServer() override { GetImpl().Close(); }
    void Log(const char*) override {}
    using ZQM_TServer::Log;
};

void BM_ServerLoad_IOThread(benchmark::State& state) {
    QuietServer server;
    StartLoadServer(server, false);
    for (auto _ : state) {
        RunLoad(state, server.GetPort(), true);
    }
}

void BM_ServerLoad_Pool(benchmark::State& state) {
    QuietServer server;
    StartLoadServer(server, true);
    for (auto _ : state) {
        RunLoad(state, server.GetPort(), true);
    }
}

void BM_ServerLoad_PlainAsioEcho(benchmark::State& state) {
    EchoBlockServer server;
    for (auto _ : state) {
        // The plain server sends nothing until it has received a block, so a client waiting for a
        // greeting would never get past it.
        RunLoad(state, server.Port(), false);
    }
}

} // namespace

BENCHMARK(BM_ServerLoad_IOThread)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerLoad_Pool)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerLoad_PlainAsioEcho)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
