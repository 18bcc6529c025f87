// Bytes from a client as they would arrive on a server connection: split into blocks by their
// length fields, checked against the limits, unpacked and dispatched by the server's own cycle
// over one end of a local socket pair. The outcome is replies and, at the end of the bytes or at a
// bad block, a closed connection: never a crash, a hang or memory beyond the request limit.
#include "RIZAror/Private/Source/zqm_tserverimpl.h"
#include "RIZAror/zqm_module.h"
#include "RIZAror/zqm_tserver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The server logs every closed connection; the fuzzer's output stays readable without them.
class QuietServer : public ZQM_TServer {
public:
    ~QuietServer() override { GetImpl().Close(); }
    void Log(const char*) override {}
    using ZQM_TServer::Log;
};

QuietServer& FuzzServer() {
    static QuietServer* server = [] {
        if (!__ZQ_INITIALIZATION_FUNCTION_RIZAror__()) {
            std::fprintf(stderr, "ServerBlocks: the middleware did not start\n");
            std::abort();
        }
        auto* made = new QuietServer();
        made->RegisterMethod(ZQ_TString("Echo"), [](const ZQ_TDict& request, ZQ_TAny& result) {
            result = request.Get("P1");
        });
        made->RegisterMethod(
            ZQ_TString("Later"),
            [](const ZQ_TDict& request, ZQ_TAny& result) { result = request.Get("P1"); }, true);
        made->Start();
        return made;
    }();
    return *server;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuietServer& server = FuzzServer();
    if (size > 1 << 20) {
        return 0;
    }
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        std::abort();
    }
    ZQM_TServerImpl& impl = server.GetImpl();
    auto connection = std::make_shared<ZQM_TConnection>(impl.GetContext());
    connection->socket.assign(boost::asio::ip::tcp::v4(), ends[0]);
    impl.AddConnection(connection);
    connection.reset();
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    // Write the bytes while reading what comes back, then read to the end: the server must close.
    size_t written = 0;
    bool halfClosed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    uint8_t sink[65536];
    for (;;) {
        if (written == size && !halfClosed) {
            shutdown(ends[1], SHUT_WR);
            halfClosed = true;
        }
        pollfd watched{ends[1], static_cast<short>(POLLIN | (halfClosed ? 0 : POLLOUT)), 0};
        poll(&watched, 1, 100);
        if ((watched.revents & POLLOUT) != 0 && !halfClosed) {
            const ssize_t sent = send(ends[1], data + written, size - written, MSG_NOSIGNAL);
            if (sent > 0) {
                written += static_cast<size_t>(sent);
            } else if (sent < 0 && errno != EAGAIN) {
                written = size; // the server closed early, at a bad block
            }
        }
        if ((watched.revents & (POLLIN | POLLHUP)) != 0) {
            const ssize_t got = recv(ends[1], sink, sizeof(sink), 0);
            if (got == 0 || (got < 0 && errno != EAGAIN)) {
                break;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "ServerBlocks: the connection was never closed\n");
            std::abort();
        }
    }
    close(ends[1]);
    return 0;
}
