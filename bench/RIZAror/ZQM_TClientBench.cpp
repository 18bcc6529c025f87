// Remote calls of 1 KiB on one kept-alive connection, tunnelled and direct, against the test hub:
// the middleware client against a plain Beast HTTPS client and a plain Asio client that send the
// same bytes to the same hub. Each run makes 10,000 calls and reports calls per second and the
// 99th percentile of one call's latency. The tunnel listens on port 443: run the program in a
// network namespace of its own (tests/run-private-net) with QZV_TEST_PKI naming the folder
// tests/RIZAror/make-test-pki wrote and SSL_CERT_FILE its ca.pem.
#include "RIZAror/zqm_module.h"
#include "RIZAror/zqm_tclient.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "tests/RIZAror/hub/TestHub.h"

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// One benchmark iteration consists of this many calls, made one after another.
constexpr int kClientBenchCalls = 10000;

// All four benchmarks start from this dictionary. The middleware client gets it as it is for every
// call, while the two plain clients pack it once in advance.
ZQ_TDict ClientBenchRequest() {
    ZQ_TDict request;
    request.Set("M", ZQ_TAny(ZQ_TString("Echo")));
    // 495 units of text: with the keys and heads the packed request is 1 KiB.
    request.Set("P1", ZQ_TAny(ZQ_TString(std::string(495, 'x').c_str())));
    return request;
}

// Copies the packed bytes out of the stream, so the result stays valid after the local stream is
// gone.
hub::Bytes ClientBenchPacked(const ZQ_TDict& request) {
    ZQ_TMemoryStream memory;
    memory.SetGrowable(true);
    ZQ_TDataStream data(&memory);
    data.PackObject(request);
    return hub::Bytes(memory.GetBuffer(), memory.GetBuffer() + memory.GetSize());
}

// Tunnel mode builds the certificate and key paths from the key folder, so its callers first check
// that the folder is known. The caller owns the hub and declares it before its client, which makes
// the hub the last to be destroyed.
std::unique_ptr<hub::TestHub> ClientBenchHub(bool tunnel) {
    __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    hub::HubOptions options;
    options.daemonPort = 0;
    if (tunnel) {
        const std::string pki = hub::TestPkiDirectory();
        options.tunnel = true;
        options.certificateFile = pki + "/localhost.pem";
        options.keyFile = pki + "/localhost.key";
    }
    auto server = std::make_unique<hub::TestHub>(options);
    server->AddServer("Bench");
    return server;
}

// Runs the calls, timing each, and reports the rate and the 99th percentile.
template <class Call>
void ClientBenchMeasure(benchmark::State& state, Call call) {
    std::vector<double> latencies;
    // Reserving up front keeps reallocation out of the timed calls; clear keeps the capacity for a
    // further iteration.
    latencies.reserve(kClientBenchCalls);
    double total = 0;
    for (auto _ : state) {
        // Each iteration starts afresh, so with more than one the reported figures would describe
        // the last one only.
        latencies.clear();
        const Clock::time_point begin = Clock::now();
        for (int i = 0; i < kClientBenchCalls; ++i) {
            const Clock::time_point start = Clock::now();
            call();
            latencies.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        total = std::chrono::duration<double>(Clock::now() - begin).count();
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["calls_per_s"] = kClientBenchCalls / total;
    // The multiplication comes first, since 99 / 100 is 0 in integers. With 10,000 sorted values
    // the index is 9,900, so 99 per cent of the calls rank before the reported one.
    state.counters["p99_us"] = latencies[latencies.size() * 99 / 100];
}

void BM_TunnelledCalls_Middleware(benchmark::State& state) {
    if (hub::TestPkiDirectory().empty()) {
        state.SkipWithError("QZV_TEST_PKI is not set");
        return;
    }
    std::unique_ptr<hub::TestHub> server = ClientBenchHub(true);
    // The static switch is on only while this client is constructed; clients created later in the
    // process find it off.
    ZQM_TClient::SetUseTunnel(true);
    ZQM_TClient client;
    ZQM_TClient::SetUseTunnel(false);
    client.SetServer(ZQ_TString("localhost"), ZQ_TString("Bench"), 0, 0);
    const ZQ_TDict request = ClientBenchRequest();
    ZQ_TAny reply;
    ClientBenchMeasure(state, [&] { client.Call(request, reply); });
}

void BM_TunnelledCalls_Beast(benchmark::State& state) {
    if (hub::TestPkiDirectory().empty()) {
        state.SkipWithError("QZV_TEST_PKI is not set");
        return;
    }
    std::unique_ptr<hub::TestHub> server = ClientBenchHub(true);
    // Packed once outside the measurement, so the calls below time only the HTTP exchange.
    const hub::Bytes body = ClientBenchPacked(ClientBenchRequest());
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.set_default_verify_paths();
    tls.set_verify_mode(asio::ssl::verify_peer);
    asio::ssl::stream<tcp::socket> stream(io, tls);
    // Ties the certificate to this host name in addition to the chain check. It has to be set
    // before the handshake, which performs the verification.
    SSL_set1_host(stream.native_handle(), "localhost");
    tcp::resolver resolver(io);
    asio::connect(stream.next_layer(), resolver.resolve("localhost", "443"));
    // Without this, Nagle's algorithm could hold back a small write until earlier data is
    // acknowledged, which would distort the latency of a single call.
    stream.next_layer().set_option(tcp::no_delay(true));
    stream.handshake(asio::ssl::stream_base::client);
    // One buffer serves all calls, because a read may take in bytes beyond the current response
    // and these belong to the next one.
    boost::beast::flat_buffer buffer;
    // The 11 stands for HTTP/1.1, where a connection stays open by default; all the calls rely on
    // that.
    http::request<http::vector_body<std::uint8_t>> post{http::verb::post, "/wj/rpc/Bench", 11};
    post.set(http::field::host, "localhost");
    post.set(http::field::content_type, "application/octet-stream");
    post.set("Timeout", "120000");
    post.body() = body;
    // Sets the Content-Length from the body, so it must follow the assignment of the body.
    post.prepare_payload();
    ClientBenchMeasure(state, [&] {
        http::write(stream, post);
        // A new response for each call keeps fields and body of the previous one from mixing in.
        http::response<http::vector_body<std::uint8_t>> response;
        http::read(stream, buffer, response);
    });
}

// Direct mode uses no certificates, so there is no check of the key folder here.
void BM_DirectCalls_Middleware(benchmark::State& state) {
    std::unique_ptr<hub::TestHub> server = ClientBenchHub(false);
    ZQM_TClient client;
    client.SetHost(ZQ_TString("127.0.0.1"), server->ServerPort("Bench"));
    const ZQ_TDict request = ClientBenchRequest();
    ZQ_TAny reply;
    ClientBenchMeasure(state, [&] { client.Call(request, reply); });
}

void BM_DirectCalls_Asio(benchmark::State& state) {
    std::unique_ptr<hub::TestHub> server = ClientBenchHub(false);
    const hub::Bytes block = hub::Block(ClientBenchPacked(ClientBenchRequest()));
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server->ServerPort("Bench")));
    socket.set_option(tcp::no_delay(true));
    std::uint8_t prefix[4];
    // The greeting, as the middleware reads it once per connection.
    asio::read(socket, asio::buffer(prefix, 4));
    // Only the last two bytes of the greeting's head are taken as its length, while replies use
    // all four: a head ending in 1, 2 means 258 bytes. The greeting has to be read before the
    // first call, or it would be taken for a reply.
    std::vector<std::uint8_t> reply((std::size_t{prefix[2]} << 8) | prefix[3]);
    asio::read(socket, asio::buffer(reply));
    ClientBenchMeasure(state, [&] {
        asio::write(socket, asio::buffer(block));
        asio::read(socket, asio::buffer(prefix, 4));
        // Each byte is widened before the shift; a byte of 128 or more moved up by 24 bits would
        // not fit a 32-bit int.
        reply.resize((std::size_t{prefix[0]} << 24) | (std::size_t{prefix[1]} << 16) |
                     (std::size_t{prefix[2]} << 8) | prefix[3]);
        asio::read(socket, asio::buffer(reply));
    });
}

// A single iteration is enough for each benchmark, as it already contains 10,000 calls; the time
// shown is for all of them together.
BENCHMARK(BM_TunnelledCalls_Middleware)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TunnelledCalls_Beast)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectCalls_Middleware)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectCalls_Asio)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
