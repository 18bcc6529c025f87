// Raw bytes from the server after a websocket upgrade, fed to the listener's websocket set up as
// for the broker (its message limit, binary) over Beast's in-memory test stream; every message it
// reads goes through the piece assembler and is unpacked as the reader unpacks it. Reading ends
// with the bytes (end of stream) or a websocket failure, never a crash, a hang or memory beyond
// the limits.
#include "EventBroker/eb_websocketconnection.h"
#include "EventBroker/eb_websocketsetup.h"
#include "RIZAror/zqm_module.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_tdatastream.h"

#include <boost/asio/io_context.hpp>
#include <boost/beast/_experimental/test/stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace beast = boost::beast;
    namespace websocket = boost::beast::websocket;
    static const bool started = __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    if (!started) {
        std::fprintf(stderr, "EventFrames: the middleware did not start\n");
        std::abort();
    }
    if (size > 1 << 20) {
        return 0;
    }
    boost::asio::io_context io;
    websocket::stream<beast::test::stream> client(io);
    websocket::stream<beast::test::stream> server(io);
    client.next_layer().connect(server.next_layer());
    ConfigureEventWebSocket(client, "EventFrames", {"QuarrandHub-Session", "fuzz"});
    // The upgrade, answered by a server websocket over the other end.
    boost::system::error_code handshaken = boost::asio::error::would_block;
    boost::system::error_code accepted = boost::asio::error::would_block;
    client.async_handshake("localhost", WebSocketConnection::kPath,
                           [&](const boost::system::error_code& e) { handshaken = e; });
    server.async_accept([&](const boost::system::error_code& e) { accepted = e; });
    io.run();
    if (handshaken || accepted) {
        std::fprintf(stderr, "EventFrames: the scripted upgrade failed\n");
        std::abort();
    }
    // From here the server end writes the fuzzer's bytes as they are, then closes.
    client.next_layer().append(beast::string_view(reinterpret_cast<const char*>(data), size));
    server.next_layer().close();

    EventMessageAssembler assembler;
    assembler.SetReportFunction([](const char*) {});
    ZQ_TDataStream unpacker;
    beast::flat_buffer received;
    for (int messages = 0; messages <= static_cast<int>(size); ++messages) {
        received.clear();
        boost::system::error_code error;
        client.read(received, error);
        if (error) {
            break;
        }
        try {
            if (!assembler.Take(static_cast<const ZQ_TUInt8*>(received.data().data()),
                                received.size())) {
                continue;
            }
            unpacker.Attach(&assembler.EventStream());
            std::unique_ptr<ZQ_IPackable> event(unpacker.UnpackNewObject());
        } catch (const ZQ_EException&) {
        }
    }
    return 0;
}
