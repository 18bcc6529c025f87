// Syncer requests per second on one kept-alive connection: the syncer client (its input/output
// thread, the hand-over to it and back) against a plain synchronous Beast client sending the
// same request to the same scripted server.
#include "WJSyncLib/HttpClient.h"
#include "tests/WJSyncLib/ScriptedSyncer.h"

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

namespace {

namespace http = boost::beast::http;

// Both benchmarks send this same request, built once before the loop. The 11 means HTTP/1.1, which
// keeps the connection open without a further header.
HttpClient::HttpRequest SyncerRequest() {
    HttpClient::HttpRequest request(http::verb::get, "/syncer/getCacheMap?publicWJHost=hub", 11);
    request.set(http::field::host, "localhost");
    request.set(http::field::user_agent, "bench");
    request.set("QuarrandHub-Session", "S-1");
    return request;
}

void BM_HttpClientKeptAlive(benchmark::State& state) {
    wjtest::ScriptedSyncer syncer;
    HttpClient client("127.0.0.1", syncer.Port());
    const HttpClient::HttpRequest request = SyncerRequest();
    for (auto _ : state) {
        // Handing the body size to DoNotOptimize keeps the compiler from discarding the result.
        benchmark::DoNotOptimize(client.Request(request, 5000).body().size());
    }
    state.SetItemsProcessed(state.iterations());
    // Shows whether the connection was really reused: 1 means that one connection served the whole
    // run.
    state.counters["connections"] = syncer.Accepts();
}
// Wall-clock time includes the waiting for the client's other thread, which the CPU time of this
// thread would miss.
BENCHMARK(BM_HttpClientKeptAlive)->UseRealTime();

void BM_PlainBeastKeptAlive(benchmark::State& state) {
    wjtest::ScriptedSyncer syncer;
    boost::asio::io_context io;
    boost::beast::tcp_stream stream(io);
    boost::asio::ip::tcp::resolver resolver(io);
    stream.connect(resolver.resolve("127.0.0.1", std::to_string(syncer.Port())));
    // Sends small requests at once instead of letting Nagle's algorithm delay them.
    stream.socket().set_option(boost::asio::ip::tcp::no_delay(true));
    const HttpClient::HttpRequest request = SyncerRequest();
    // Kept across calls, since bytes read past one response belong to the next.
    boost::beast::flat_buffer buffer;
    for (auto _ : state) {
        http::write(stream, request);
        http::response<http::string_body> response;
        http::read(stream, buffer, response);
        benchmark::DoNotOptimize(response.body().size());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["connections"] = syncer.Accepts();
}
BENCHMARK(BM_PlainBeastKeptAlive)->UseRealTime();

} // namespace
