#include "tests/RIZAror/hub/TestHub.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <openssl/ssl.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <sys/socket.h>
#include <thread>

namespace hub {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

constexpr std::size_t kHubMaximumPayload = 64u * 1024 * 1024;

Reply Reply::Value(const Bytes& any, const std::string& method) {
    Reply reply;
    reply.method = method;
    reply.body = OkBody(any);
    return reply;
}

Reply Reply::Failure(const std::string& className, const std::string& message,
                     const std::string& method) {
    Reply reply;
    reply.method = method;
    reply.body = FailureBody(className, message);
    return reply;
}

Reply Reply::Raw(const Bytes& bytes, const std::string& method) {
    Reply reply;
    reply.method = method;
    reply.raw = true;
    reply.rawBytes = bytes;
    return reply;
}

struct HubEndpoint {
    std::string name;
    std::string greetingName;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::uint16_t port = 0;
    std::thread acceptThread;
    std::deque<Reply> scripted;
    std::deque<std::pair<bool, Bytes>> greetings; // raw?, bytes
    int connections = 0;
    std::weak_ptr<tcp::socket> newest; // the latest connection, which Push writes on
};

struct TestHub::Impl {
    HubOptions options;
    asio::io_context io;
    std::unique_ptr<asio::ssl::context> tls;
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    // Signalled when the hub stops: ends the delays of replies at once.
    std::condition_variable stopped;
    std::map<std::string, std::unique_ptr<HubEndpoint>> endpoints;
    HubEndpoint tunnel;
    std::vector<Request> requests;
    std::vector<int> handles;
    std::vector<std::thread> workers;
    bool stopping = false;

    HubEndpoint* Find(const std::string& name) {
        auto found = endpoints.find(name);
        return found == endpoints.end() ? nullptr : found->second.get();
    }

    void Listen(HubEndpoint& endpoint, std::uint16_t port) {
        endpoint.acceptor = std::make_unique<tcp::acceptor>(io);
        const tcp::endpoint where(asio::ip::make_address("127.0.0.1"), port);
        endpoint.acceptor->open(where.protocol());
        endpoint.acceptor->set_option(tcp::acceptor::reuse_address(true));
        endpoint.acceptor->bind(where);
        endpoint.acceptor->listen();
        endpoint.port = endpoint.acceptor->local_endpoint().port();
    }

    void Start(HubEndpoint& endpoint, bool tunnelled) {
        endpoint.acceptThread = std::thread([this, &endpoint, tunnelled] {
            for (;;) {
                auto socket = std::make_shared<tcp::socket>(io);
                boost::system::error_code failure;
                endpoint.acceptor->accept(*socket, failure);
                std::lock_guard<std::mutex> guard(mutex);
                if (stopping) {
                    return;
                }
                if (failure) {
                    continue;
                }
                ++endpoint.connections;
                endpoint.newest = socket;
                handles.push_back(socket->native_handle());
                workers.emplace_back([this, &endpoint, socket, tunnelled] {
                    try {
                        if (tunnelled) {
                            ServeTunnel(socket);
                        } else {
                            ServeDirect(endpoint, socket);
                        }
                    } catch (const std::exception&) {
                        // A connection the peer or a scripted fault ended.
                    }
                });
            }
        });
    }

    // The scripted reply the request takes, else the default answer.
    Reply Answer(const std::string& endpointName, const Request& request) {
        {
            std::lock_guard<std::mutex> guard(mutex);
            HubEndpoint* endpoint = Find(endpointName);
            if (endpoint != nullptr) {
                for (auto it = endpoint->scripted.begin(); it != endpoint->scripted.end(); ++it) {
                    const bool matches = it->method.empty()
                                             ? request.method != "SetClientIdentification"
                                             : it->method == request.method;
                    if (matches) {
                        Reply reply = *it;
                        endpoint->scripted.erase(it);
                        return reply;
                    }
                }
            }
        }
        return DefaultAnswer(endpointName, request);
    }

    // The scripted reply of the authentication request, else 404.
    Reply AnswerAuth(const Request& request) {
        std::lock_guard<std::mutex> guard(mutex);
        HubEndpoint* endpoint = Find("auth");
        if (endpoint != nullptr) {
            for (auto it = endpoint->scripted.begin(); it != endpoint->scripted.end(); ++it) {
                if (it->method.empty() || it->method == request.method) {
                    Reply reply = *it;
                    endpoint->scripted.erase(it);
                    return reply;
                }
            }
        }
        Reply missing;
        missing.status = 404;
        missing.reason = "Not Found";
        return missing;
    }

    // The sign-in server's and the session-start server's answers: a login gives the session
    // and the user in version 2 with a later field, the user alone comes in version 1.
    static Bytes SignInAnswer(const std::string& endpointName, const std::string& method) {
        if (endpointName == "TunnelServer") {
            return method == "startSession" ? Writer().AnyString(kHubOneTimeCode).Get() : Bytes();
        }
        if (method == "qj.login" || method == "qj.loginidp") {
            return Writer()
                .Byte(tag::kAny)
                .UInt8(18)
                .Dict({{"session.id", Writer().AnyString(kHubSessionId).Get()},
                       {"user", AnyUserObject(HubUser(), 2, true)}})
                .Get();
        }
        if (method == "qj.getuser") {
            return AnyUserObject(HubUser(), 1);
        }
        if (method == "qj.touch" || method == "qj.logout") {
            return Writer().AnyBool(true).Get();
        }
        return Bytes();
    }

    Reply DefaultAnswer(const std::string& endpointName, const Request& request) {
        if (!request.decodeError.empty()) {
            return Reply::Failure("ZQM_EIllegalArgument", request.decodeError);
        }
        const std::string& method = request.method;
        if (method == "SetClientIdentification") {
            return Reply::Value(Writer().AnyNull().Get());
        }
        if (endpointName == "QJServer" || endpointName == "TunnelServer") {
            const Bytes signInAnswer = SignInAnswer(endpointName, method);
            if (!signInAnswer.empty()) {
                return Reply::Value(signInAnswer);
            }
        }
        if (endpointName != "ZQMD") {
            return Reply::Value(Writer().AnyString("reply:" + method).Get());
        }
        if (method == "IsOperational") {
            return Reply::Value(Writer().AnyBool(true).Get());
        }
        if (method == "GetServerVersion") {
            return Reply::Value(Writer().AnyString("22.1.0").Get());
        }
        if (method == "LocateEx" || method == "Locate") {
            const auto p1 = request.request.dict.find("P1");
            const std::string name = p1 == request.request.dict.end() ? "" : p1->second.text;
            std::uint16_t port = 0;
            {
                std::lock_guard<std::mutex> guard(mutex);
                HubEndpoint* server = name == "ZQMD" ? nullptr : Find(name);
                port = server == nullptr ? 0 : server->port;
            }
            if (port == 0) {
                return Reply::Failure("ZQM_EServerNotFound", name);
            }
            if (method == "Locate") {
                return Reply::Value(Writer().AnyUInt16(port).Get());
            }
            return Reply::Value(
                Writer().AnyString("tcp://127.0.0.1:" + std::to_string(port) + "/" + name).Get());
        }
        return Reply::Failure("ZQM_ENoSuchServerMethod", method);
    }

    void Record(Request& request, bool decode = true) {
        try {
            if (decode) {
                request.request = DecodeObject(request.payload);
                const auto m = request.request.dict.find("M");
                if (request.request.kind != Item::Kind::kDict || m == request.request.dict.end()) {
                    request.decodeError = "request without method";
                } else {
                    request.method = m->second.text;
                }
            }
        } catch (const DecodeError& error) {
            request.decodeError = error.what();
        }
        std::lock_guard<std::mutex> guard(mutex);
        requests.push_back(request);
        arrived.notify_all();
    }

    // Waits the reply's delay; false when the hub stops first, which ends the wait at once.
    bool WaitDelay(const Reply& reply) {
        if (reply.delayMs <= 0) {
            return true;
        }
        std::unique_lock<std::mutex> lock(mutex);
        return !stopped.wait_for(lock, std::chrono::milliseconds(reply.delayMs),
                                 [this] { return stopping; });
    }

    template <class Stream>
    void Send(Stream& stream, const Reply& reply, const Bytes& bytes) {
        if (!WaitDelay(reply)) {
            throw std::runtime_error("stopped during the delay");
        }
        if (reply.closeWithoutAnswer) {
            throw std::runtime_error("closed without answer");
        }
        std::size_t count = bytes.size();
        if (reply.closeAfter >= 0 && static_cast<std::size_t>(reply.closeAfter) < count) {
            count = static_cast<std::size_t>(reply.closeAfter);
        }
        asio::write(stream, asio::buffer(bytes.data(), count));
        // Leaving closes the connection, also when the cut falls just after the last byte.
        if (reply.closeAfter >= 0 && count == static_cast<std::size_t>(reply.closeAfter)) {
            throw std::runtime_error("closed after a part");
        }
    }

    void ServeDirect(HubEndpoint& endpoint, const std::shared_ptr<tcp::socket>& socket) {
        std::pair<bool, Bytes> greeting{false, Bytes()};
        bool scripted = false;
        {
            std::lock_guard<std::mutex> guard(mutex);
            if (!endpoint.greetings.empty()) {
                greeting = endpoint.greetings.front();
                endpoint.greetings.pop_front();
                scripted = true;
            }
        }
        if (!scripted) {
            const std::string name =
                endpoint.greetingName.empty() ? endpoint.name : endpoint.greetingName;
            greeting = {false, GreetingBody(1, 0, name)};
        }
        if (greeting.first && greeting.second.empty()) {
            return;
        }
        const Bytes sent = greeting.first ? greeting.second : Block(greeting.second);
        asio::write(*socket, asio::buffer(sent));
        for (;;) {
            std::uint8_t prefix[4];
            asio::read(*socket, asio::buffer(prefix, 4));
            const std::size_t length = (std::size_t{prefix[0]} << 24) |
                                       (std::size_t{prefix[1]} << 16) |
                                       (std::size_t{prefix[2]} << 8) | prefix[3];
            if (length > kHubMaximumPayload) {
                return;
            }
            Request request;
            request.endpoint = endpoint.name;
            request.payload.resize(length);
            asio::read(*socket, asio::buffer(request.payload));
            Record(request);
            const Reply reply = Answer(endpoint.name, request);
            Send(*socket, reply, reply.raw ? reply.rawBytes : Block(reply.body));
        }
    }

    // Hands a websocket upgrade of the tunnel, and everything after it both ways, to the TLS
    // endpoint on webSocketPort, so that one port serves the calls and the broker's websocket as
    // the server's does. One thread moves the bytes: a TLS stream is never used by two at once.
    template <class Message>
    void RelayUpgrade(asio::ssl::stream<tcp::socket&>& client, tcp::socket& clientSocket,
                      boost::beast::flat_buffer& buffer, const Message& message) {
        asio::ssl::context upstreamTls(asio::ssl::context::tls_client);
        upstreamTls.set_verify_mode(asio::ssl::verify_none);
        // Without TLS 1.3 no session ticket arrives after the handshake, so a readable socket
        // always brings data to pass on.
        upstreamTls.set_options(asio::ssl::context::no_tlsv1_3);
        tcp::socket upstreamSocket(io);
        upstreamSocket.connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), options.webSocketPort));
        {
            std::lock_guard<std::mutex> guard(mutex);
            handles.push_back(upstreamSocket.native_handle());
        }
        asio::ssl::stream<tcp::socket&> upstream(upstreamSocket, upstreamTls);
        upstream.handshake(asio::ssl::stream_base::client);
        std::ostringstream head;
        head << message;
        const std::string text = head.str();
        asio::write(upstream, asio::buffer(text));
        if (buffer.size() != 0) {
            asio::write(upstream, buffer.data());
            buffer.consume(buffer.size());
        }
        std::vector<std::uint8_t> chunk(16384);
        const auto pass = [&chunk](auto& from, auto& to) {
            boost::system::error_code failure;
            const std::size_t count = from.read_some(asio::buffer(chunk), failure);
            if (failure) {
                return false;
            }
            asio::write(to, asio::buffer(chunk.data(), count), failure);
            return !failure;
        };
        for (;;) {
            bool fromClient = SSL_pending(client.native_handle()) > 0;
            bool fromUpstream = SSL_pending(upstream.native_handle()) > 0;
            if (!fromClient && !fromUpstream) {
                pollfd ends[2] = {{clientSocket.native_handle(), POLLIN, 0},
                                  {upstreamSocket.native_handle(), POLLIN, 0}};
                if (::poll(ends, 2, 200) < 0) {
                    return;
                }
                {
                    std::lock_guard<std::mutex> guard(mutex);
                    if (stopping) {
                        return;
                    }
                }
                fromClient = ends[0].revents != 0;
                fromUpstream = ends[1].revents != 0;
            }
            if (fromClient && !pass(client, upstream)) {
                return;
            }
            if (fromUpstream && !pass(upstream, client)) {
                return;
            }
        }
    }

    void ServeTunnel(const std::shared_ptr<tcp::socket>& socket) {
        asio::ssl::stream<tcp::socket&> stream(*socket, *tls);
        stream.handshake(asio::ssl::stream_base::server);
        boost::beast::flat_buffer buffer;
        for (;;) {
            http::request_parser<http::vector_body<std::uint8_t>> parser;
            parser.body_limit(kHubMaximumPayload);
            http::read(stream, buffer, parser);
            const auto& message = parser.get();
            if (options.webSocketPort != 0 && boost::beast::websocket::is_upgrade(message)) {
                RelayUpgrade(stream, *socket, buffer, message);
                return;
            }
            Request request;
            request.tunnelled = true;
            request.requestLine = std::string(message.method_string()) + " " +
                                  std::string(message.target()) + " HTTP/" +
                                  std::to_string(message.version() / 10) + "." +
                                  std::to_string(message.version() % 10);
            for (const auto& field : message) {
                request.headLines.push_back(std::string(field.name_string()) + ": " +
                                            std::string(field.value()));
            }
            const std::string target(message.target());
            const std::string prefix = "/wj/rpc/";
            const std::string authPrefix = "/wj/auth/";
            const bool auth = target.rfind(authPrefix, 0) == 0;
            request.endpoint = auth                           ? "auth"
                               : target.rfind(prefix, 0) == 0 ? target.substr(prefix.size())
                                                              : "";
            request.payload = message.body();
            if (auth) {
                const std::size_t query = target.find('?');
                request.method = target.substr(authPrefix.size(), query == std::string::npos
                                                                      ? std::string::npos
                                                                      : query - authPrefix.size());
            }
            Record(request, !auth);
            Reply reply;
            if (auth) {
                reply = AnswerAuth(request);
            } else if (request.endpoint.empty() || message.method() != http::verb::post) {
                reply.status = 404;
                reply.reason = "Not Found";
            } else {
                reply = Answer(request.endpoint, request);
            }
            Bytes bytes = reply.rawBytes;
            if (!reply.raw) {
                http::response<http::vector_body<std::uint8_t>> response;
                response.version(11);
                response.result(static_cast<unsigned>(reply.status));
                response.reason(reply.reason);
                if (!reply.contentType.empty()) {
                    response.set(http::field::content_type, reply.contentType);
                }
                response.body() = reply.body;
                response.prepare_payload();
                std::ostringstream text;
                text << response;
                const std::string serialized = text.str();
                bytes.assign(serialized.begin(), serialized.end());
            }
            Send(stream, reply, bytes);
        }
    }
};

TestHub::TestHub(const HubOptions& options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = options;
    auto daemon = std::make_unique<HubEndpoint>();
    daemon->name = "ZQMD";
    m_impl->Listen(*daemon, options.daemonPort);
    m_impl->Start(*daemon, false);
    m_impl->endpoints["ZQMD"] = std::move(daemon);
    if (options.tunnel) {
        m_impl->tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
        m_impl->tls->use_certificate_chain_file(options.certificateFile);
        m_impl->tls->use_private_key_file(options.keyFile, asio::ssl::context::pem);
        m_impl->tunnel.name = "tunnel";
        m_impl->Listen(m_impl->tunnel, options.tunnelPort);
        m_impl->Start(m_impl->tunnel, true);
    }
}

TestHub::~TestHub() {
    std::vector<HubEndpoint*> listeners;
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        m_impl->stopping = true;
        m_impl->stopped.notify_all();
        for (auto& entry : m_impl->endpoints) {
            // Endpoints only scripted for never listened.
            if (entry.second->acceptThread.joinable()) {
                listeners.push_back(entry.second.get());
            }
        }
        for (int handle : m_impl->handles) {
            ::shutdown(handle, SHUT_RDWR);
        }
    }
    if (m_impl->tunnel.acceptor) {
        listeners.push_back(&m_impl->tunnel);
    }
    // A connection of our own wakes each accept, which then sees the stop.
    for (HubEndpoint* listener : listeners) {
        boost::system::error_code ignored;
        tcp::socket waker(m_impl->io);
        waker.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), listener->port), ignored);
        listener->acceptThread.join();
    }
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        for (int handle : m_impl->handles) {
            ::shutdown(handle, SHUT_RDWR);
        }
        workers.swap(m_impl->workers);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

std::uint16_t TestHub::DaemonPort() const {
    return m_impl->endpoints.at("ZQMD")->port;
}

std::uint16_t TestHub::TunnelPort() const {
    return m_impl->tunnel.port;
}

std::uint16_t TestHub::AddServer(const std::string& name, const std::string& greetingName) {
    auto server = std::make_unique<HubEndpoint>();
    server->name = name;
    server->greetingName = greetingName;
    m_impl->Listen(*server, 0);
    HubEndpoint& added = *server;
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        m_impl->endpoints[name] = std::move(server);
    }
    m_impl->Start(added, false);
    return added.port;
}

std::uint16_t TestHub::ServerPort(const std::string& name) const {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    HubEndpoint* server = m_impl->Find(name);
    return server == nullptr ? 0 : server->port;
}

void TestHub::Script(const std::string& endpoint, const Reply& reply) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    HubEndpoint* found = m_impl->Find(endpoint);
    if (found == nullptr) {
        auto placeholder = std::make_unique<HubEndpoint>();
        placeholder->name = endpoint;
        found = placeholder.get();
        m_impl->endpoints[endpoint] = std::move(placeholder);
    }
    found->scripted.push_back(reply);
}

bool TestHub::Push(const std::string& endpoint, const Bytes& bytes) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    HubEndpoint* found = m_impl->Find(endpoint);
    const std::shared_ptr<tcp::socket> socket = found == nullptr ? nullptr : found->newest.lock();
    if (!socket) {
        return false;
    }
    // Written beside the connection's reader, which only reads while no request is answered.
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count =
            ::send(socket->native_handle(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

void TestHub::ScriptGreeting(const std::string& endpoint, const Bytes& body) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->Find(endpoint)->greetings.emplace_back(false, body);
}

void TestHub::ScriptRawGreeting(const std::string& endpoint, const Bytes& bytes) {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->Find(endpoint)->greetings.emplace_back(true, bytes);
}

std::vector<Request> TestHub::Requests() const {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->requests;
}

std::vector<Request> TestHub::RequestsTo(const std::string& endpoint) const {
    std::vector<Request> matching;
    for (const Request& request : Requests()) {
        if (request.endpoint == endpoint) {
            matching.push_back(request);
        }
    }
    return matching;
}

std::vector<std::string> TestHub::Methods(const std::string& endpoint) const {
    std::vector<std::string> methods;
    for (const Request& request : RequestsTo(endpoint)) {
        methods.push_back(request.method);
    }
    return methods;
}

int TestHub::Connections(const std::string& endpoint) const {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    if (endpoint == "tunnel") {
        return m_impl->tunnel.connections;
    }
    HubEndpoint* found = m_impl->Find(endpoint);
    return found == nullptr ? 0 : found->connections;
}

void TestHub::ClearRequests() {
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->requests.clear();
}

bool TestHub::WaitForRequests(std::size_t count, int milliseconds) const {
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    return m_impl->arrived.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                    [&] { return m_impl->requests.size() >= count; });
}

std::string TestPkiDirectory() {
    const char* directory = std::getenv("QZV_TEST_PKI");
    return directory == nullptr ? std::string() : std::string(directory);
}

} // namespace hub
