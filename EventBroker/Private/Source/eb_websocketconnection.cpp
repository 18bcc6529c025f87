/*
 * Carries event messages over a TLS websocket and offers them to callers as blocking calls. One
 * background thread runs the asynchronous operations; a caller posts its operation there and waits
 * on a promise, which turns an error into an exception on the caller's side. Connect starts that
 * thread and must come first, and Close ends it, after which Connect may be used again. Received
 * messages pass through an assembler that reads a one-byte header, joins split messages and unzips
 * where needed. The stream it hands out refers to buffers that the next read reuses.
 */
#include "EventBroker/eb_websocketconnection.h"

#include "EventBroker/eb_websocketsetup.h"
#include "RIZAror/zqm_tauthenticator.h"
#include "RIZAror/zqm_tclient.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstring>
#include <future>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

constexpr const char* kEBSourceWebSocket = "EventBroker/Private/Source/eb_tlistener";
// A close handshake that the peer does not answer in this time ends with the socket closed.
constexpr int kEBCloseWait = 1000;

[[noreturn]] void EBRaiseStreamEnd(ZQ_TUInt32 line) {
    ZQ_EStreamEndReached end;
    end.SetOrigin(line, kEBSourceWebSocket).Throw();
    // Throw does not return; this tells the compiler so, as [[noreturn]] demands.
    __builtin_unreachable();
}

using EBWebSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
using EBPromise = std::shared_ptr<std::promise<void>>;

// The caller waiting in Run gets this as an exception, with the label naming the step that failed.
// A promise takes one result, so the code that calls this must return right after.
void EBFail(const EBPromise& promise, const boost::system::error_code& error, const char* label) {
    promise->set_exception(std::make_exception_ptr(boost::system::system_error(error, label)));
}

bool EBIsAddress(const std::string& host) {
    boost::system::error_code error;
    asio::ip::make_address(host, error);
    return !error;
}

} // namespace

// FlatBufferStream

void* FlatBufferStream::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return ZQ_IInterface::QueryInterface(name);
    }
    return ZQ_IStream::QueryPart(this, name);
}

ZQ_TUInt32 FlatBufferStream::Available() {
    // The comparison keeps the unsigned subtraction from wrapping: position 12 in a length of 10
    // gives 0 and not 4294967294.
    return m_position >= GetLength() ? 0 : GetLength() - m_position;
}

// Reads as much as there is up to the maximum, but at least the minimum. With 5 bytes left, a
// request for 2 to 8 returns 5; one for 6 to 8 throws and leaves the position alone.
ZQ_TUInt32 FlatBufferStream::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    const ZQ_TUInt32 available = Available();
    if (available < minimum) {
        EBRaiseStreamEnd(__LINE__);
    }
    const ZQ_TUInt32 count = maximum < available ? maximum : available;
    if (count > 0) {
        std::memcpy(buffer, m_piece.data() + m_position, count);
    }
    m_position += count;
    return count;
}

// All or nothing: with too few bytes left it throws before anything is copied.
ZQ_IStream& FlatBufferStream::Read(void* buffer, ZQ_TUInt32 count) {
    if (Available() < count) {
        EBRaiseStreamEnd(__LINE__);
    }
    if (count > 0) {
        std::memcpy(buffer, m_piece.data() + m_position, count);
    }
    m_position += count;
    return *this;
}

ZQ_TUInt8 FlatBufferStream::Read() {
    if (Available() == 0) {
        EBRaiseStreamEnd(__LINE__);
    }
    return m_piece[m_position++];
}

// Unlike the reads, this reports too few bytes by returning false, and the position stays where it
// was.
bool FlatBufferStream::Skip(ZQ_TUInt32 count) {
    if (Available() < count) {
        return false;
    }
    m_position += count;
    return true;
}

// EventMessageAssembler

EventMessageAssembler::EventMessageAssembler()
    : m_report([](const char* line) { std::cout << line << std::endl; }) {}

void EventMessageAssembler::Report(const char* line) {
    if (m_report) {
        m_report(line);
    }
}

void EventMessageAssembler::Reset() {
    m_pieces.clear();
    m_heldBytes = 0;
    m_split = false;
    m_compressed = false;
}

// Returns true when a whole message is ready for EventStream. The low two header bits tell its
// kind: 0 whole, 1 first piece, 2 middle, 3 last; bit 0x04 means compressed. So 0x04 is a whole
// compressed message and 0x07 the last piece of a compressed one.
bool EventMessageAssembler::Take(const ZQ_TUInt8* message, std::size_t size) {
    static ZQ_TUInt8 noHeader[1] = {0};
    // The pieces of a message already handed out are let go with the next one.
    if (m_split) {
        Reset();
    }
    if (size == 0) {
        // Not even a header byte: an empty whole message, which holds no event.
        m_message.Attach(noHeader, 1, 1, nullptr);
        m_message.Seek(1);
        m_compressed = false;
        return true;
    }
    const ZQ_TUInt8 header = message[0];
    const std::size_t payload = size - 1;
    const bool compressed = (header & 0x04) != 0;
    switch (header & 0x03) {
    case 0:
        // Tested before the size is narrowed to 32 bits below.
        if (payload > kMaximumMessageSize) {
            ZQ_EException tooLong(ZQ_TString("Event message longer than allowed"));
            tooLong.SetOrigin(__LINE__, kEBSourceWebSocket).Throw();
        }
        // Pieces of an unfinished split message are dropped: the whole one comes on its own.
        m_pieces.clear();
        m_heldBytes = 0;
        // A whole message is not copied: the stream points into the caller's buffer, which must
        // stay unchanged until the event has been read.
        m_message.Attach(const_cast<ZQ_TUInt8*>(message), static_cast<ZQ_TUInt32>(size),
                         static_cast<ZQ_TUInt32>(size), nullptr);
        // Steps over the header byte.
        m_message.Seek(1);
        m_compressed = compressed;
        m_split = false;
        return true;
    case 1:
        // A new first piece replaces a message whose end never came.
        if (!m_pieces.empty()) {
            Report("chunked frame start received while waiting for a chunked frame end");
            m_pieces.clear();
            m_heldBytes = 0;
        }
        break;
    default:
        if (m_pieces.empty()) {
            // An orphan piece is dropped; reading goes on with the next message.
            Report((header & 0x03) == 2
                       ? "chunked frame middle received without receiving a chunked frame start"
                       : "chunked frame end received without receiving a chunked frame start");
            return false;
        }
        break;
    }
    // Counts the payloads of all pieces held so far, without their header bytes, so the limit
    // applies to the joined message and not just to single pieces.
    m_heldBytes += payload;
    if (m_heldBytes > kMaximumMessageSize) {
        // Drops the pieces before throwing, so the next message does not continue an oversized
        // one.
        Reset();
        ZQ_EException tooLong(ZQ_TString("Split event message longer than allowed"));
        tooLong.SetOrigin(__LINE__, kEBSourceWebSocket).Throw();
    }
    // Pieces are copied, unlike whole messages, because the caller's buffer is used again for the
    // next piece.
    m_pieces.push_back(
        std::make_shared<FlatBufferStream>(std::vector<ZQ_TUInt8>(message, message + size)));
    if ((header & 0x03) != 3) {
        return false;
    }
    // The compression bit of the last piece decides; that of earlier pieces has no effect.
    m_compressed = compressed;
    // The pieces must outlive this call, since EventStream reads from them; the next Take sees
    // this flag and lets them go.
    m_split = true;
    return true;
}

// The result refers to a member of the assembler and is good until the next Take or Reset.
ZQ_IStream& EventMessageAssembler::EventStream() {
    ZQ_IStream* stream = &m_message;
    if (m_split) {
        m_sequence.SetStreams(m_pieces);
        stream = &m_sequence;
    }
    if (!m_compressed) {
        return *stream;
    }
    m_unzip.Attach(stream);
    // The limit in Take counts bytes as received; this one bounds what they unzip to.
    m_unzip.SetInflateLimit(kMaximumMessageSize);
    return m_unzip;
}

// WebSocketConnection

struct WebSocketConnection::Impl {
    // Declared first and so destroyed last: the resolver and the stream below refer to it.
    asio::io_context io;
    // Keeps io.run() from returning while no operation is pending between two calls.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    // Handlers hold their own reference, so a stream that is replaced or reset lives on until its
    // last handler has run. It is used on the input/output thread, except in Close once that
    // thread has ended.
    std::shared_ptr<EBWebSocket> stream;
    tcp::resolver resolver{io};
    // Holds the latest message while the caller unpacks it; StartRead empties it.
    beast::flat_buffer received;
    EventMessageAssembler assembler;
    ZQ_TString userAgent;
    ZQ_TString programName;
    std::thread thread;
    // Held while the input/output thread is started or ended, never while waiting on it.
    std::mutex lifecycle;
    std::string host;

    void StartThread() {
        if (thread.joinable()) {
            return;
        }
        // A context whose run() has returned stays stopped until it is restarted, so without this
        // a Connect after Close would do nothing.
        io.restart();
        // Comes before the thread, since run() would return at once on finding no work.
        guard.emplace(io.get_executor());
        thread = std::thread([this] { io.run(); });
    }

    // Posts the operation to the input/output thread and waits for its result.
    template <class Operation> void Run(Operation operation, bool start) {
        // Shared because the operation and its completion handlers can outlast this frame's hold
        // on it. Run must not be called on the input/output thread, which would then wait for
        // itself.
        auto promise = std::make_shared<std::promise<void>>();
        std::future<void> done = promise->get_future();
        {
            // The lock covers both the test and the post, so Close cannot end the thread in
            // between and leave an operation that nobody runs.
            std::lock_guard<std::mutex> lock(lifecycle);
            if (start) {
                StartThread();
            } else if (!thread.joinable()) {
                throw boost::system::system_error(asio::error::not_connected, "on_read");
            }
            asio::post(io, [operation, promise] { operation(promise); });
        }
        // Waits without the lock, so that Close can get in and break off a pending read. A failure
        // is thrown here.
        done.get();
    }

    void StartConnect(const EBPromise& promise) {
        // A fresh stream for each attempt, as a closed TLS stream cannot be used again.
        stream = std::make_shared<EBWebSocket>(io, tls);
        // Pieces received over the former connection have no end coming on this one.
        assembler.Reset();
        auto ws = stream;
        resolver.async_resolve(host, WebSocketConnection::kService,
                               [this, ws, promise](const boost::system::error_code& error,
                                                   const tcp::resolver::results_type& found) {
                                   if (error) {
                                       EBFail(promise, error, "on_resolve");
                                       return;
                                   }
                                   OnResolve(ws, promise, found);
                               });
    }

    void OnResolve(const std::shared_ptr<EBWebSocket>& ws, const EBPromise& promise,
                   const tcp::resolver::results_type& found) {
        // One limit of 30 seconds covers trying the resolved addresses and the TLS handshake after
        // it, because it is not renewed in between.
        beast::get_lowest_layer(*ws).expires_after(std::chrono::seconds(30));
        beast::get_lowest_layer(*ws).async_connect(
            found, [this, ws, promise](const boost::system::error_code& error,
                                       const tcp::endpoint&) {
                if (error) {
                    EBFail(promise, error, "on_connect");
                    return;
                }
                OnConnect(ws, promise);
            });
    }

    void OnConnect(const std::shared_ptr<EBWebSocket>& ws, const EBPromise& promise) {
        SSL* ssl = ws->next_layer().native_handle();
        // The certificate must name the host: its DNS name, or the address given.
        const bool named = EBIsAddress(host)
                               ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl),
                                                               host.c_str()) == 1
                               : SSL_set1_host(ssl, host.c_str()) == 1 &&
                                     SSL_set_tlsext_host_name(ssl, host.c_str()) == 1;
        if (!named) {
            EBFail(promise, asio::error::invalid_argument, "on_ssl_handshake");
            return;
        }
        ws->next_layer().async_handshake(
            asio::ssl::stream_base::client,
            [this, ws, promise](const boost::system::error_code& error) {
                if (error) {
                    EBFail(promise, error, "on_ssl_handshake");
                    return;
                }
                OnTlsHandshake(ws, promise);
            });
    }

    void OnTlsHandshake(const std::shared_ptr<EBWebSocket>& ws, const EBPromise& promise) {
        // The websocket keeps its own time-outs from here on.
        beast::get_lowest_layer(*ws).expires_never();
        std::string agent = userAgent.IsEmpty() ? programName.GetUTF8() : userAgent.GetUTF8();
        std::pair<std::string, std::string> session;
        // Asked at each connect, so a reconnect sends the header that is current then. Without an
        // authenticator the pair stays empty.
        if (const auto authenticator = ZQM_TClient::GetDefaultAuthenticator()) {
            const std::pair<ZQ_TString, ZQ_TString> header = authenticator->GetHeader();
            session = {header.first.GetUTF8(), header.second.GetUTF8()};
        }
        // Comes before the handshake, as the agent and the session header can travel only in its
        // request.
        ConfigureEventWebSocket(*ws, agent, session);
        ws->async_handshake(host, WebSocketConnection::kPath,
                            [promise](const boost::system::error_code& error) {
                                if (error) {
                                    EBFail(promise, error, "on_ws_handshake");
                                    return;
                                }
                                promise->set_value();
                            });
    }

    void StartRead(const EBPromise& promise) {
        auto ws = stream;
        if (!ws) {
            EBFail(promise, asio::error::not_connected, "on_read");
            return;
        }
        // From here on the stream returned by the previous ReadMessage is no longer valid.
        received.clear();
        ws->async_read(received, [this, ws, promise](const boost::system::error_code& error,
                                                     std::size_t) {
            if (error) {
                EBFail(promise, error, "on_read");
                return;
            }
            bool ready = false;
            try {
                // A flat_buffer keeps its contents in one block, so a pointer and a size describe
                // the whole message.
                ready = assembler.Take(static_cast<const ZQ_TUInt8*>(received.data().data()),
                                       received.size());
            } catch (const ZQ_EException&) {
                // Turned into an error for the waiting caller: an exception leaving a handler
                // would pass through io.run() and end the process.
                EBFail(promise, websocket::error::message_too_big, "on_read");
                return;
            }
            if (ready) {
                promise->set_value();
            } else {
                // Goes on with the same promise, so the caller wakes up for a complete message and
                // not for a single piece.
                StartRead(promise);
            }
        });
    }

    // Runs on the input/output thread. It makes whatever is pending there finish, which lets
    // waiting callers go and the thread end.
    void StartClose() {
        auto ws = stream;
        resolver.cancel();
        if (!ws) {
            return;
        }
        // Not open means still connecting, or already closed or failed. Closing the socket makes a
        // pending step of the connection fail.
        if (!ws->is_open()) {
            boost::system::error_code ignored;
            beast::get_lowest_layer(*ws).socket().close(ignored);
            // A handshake that failed leaves the websocket's handshake timer running (up to 30 s),
            // which would hold the input/output thread until it expires: the stream goes now, and
            // its timer with it.
            stream.reset();
            return;
        }
        // Both handlers below hold the timer and the stream, so these live until the close is
        // over. Whichever comes first closes the socket: the peer's answer, which cancels the
        // timer, or the timer itself.
        auto timer = std::make_shared<asio::steady_timer>(io);
        timer->expires_after(std::chrono::milliseconds(kEBCloseWait));
        timer->async_wait([ws](const boost::system::error_code& error) {
            // A cancelled timer also calls this handler, but with an error, and then there is
            // nothing to do.
            if (!error) {
                boost::system::error_code ignored;
                beast::get_lowest_layer(*ws).socket().close(ignored);
            }
        });
        ws->async_close(websocket::close_code::normal,
                        [ws, timer](const boost::system::error_code&) {
                            timer->cancel();
                            boost::system::error_code ignored;
                            beast::get_lowest_layer(*ws).socket().close(ignored);
                        });
    }
};

WebSocketConnection::WebSocketConnection(const ZQ_TString& programName)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->userAgent = ZQM_TClient::GetUserAgent();
    m_impl->programName = programName;
    m_impl->tls.set_options(asio::ssl::context::default_workarounds |
                            asio::ssl::context::no_compression);
    m_impl->tls.set_default_verify_paths();
    // The server's certificate must lead to one of the system's trusted authorities; OnConnect
    // adds the name it has to carry.
    m_impl->tls.set_verify_mode(asio::ssl::verify_peer);
}

WebSocketConnection::~WebSocketConnection() {
    // The thread uses m_impl, so it has to end before that is destroyed.
    Close();
}

EventMessageAssembler& WebSocketConnection::Assembler() {
    return m_impl->assembler;
}

// Returns when the websocket handshake is done and throws if any step fails. The thread keeps
// running after a failure, and the next Connect uses it again.
void WebSocketConnection::Connect(const std::string& host) {
    m_impl->host = host;
    Impl* impl = m_impl.get();
    m_impl->Run([impl](const EBPromise& promise) { impl->StartConnect(promise); }, true);
}

ZQ_IStream& WebSocketConnection::ReadMessage() {
    Impl* impl = m_impl.get();
    m_impl->Run([impl](const EBPromise& promise) { impl->StartRead(promise); }, false);
    // Runs on the caller's thread, which can use the assembler because the read has finished.
    // Calls have to come one at a time, and the message must be unpacked before the next.
    return m_impl->assembler.EventStream();
}

void WebSocketConnection::Send(const ZQ_TDict& dictionary) {
    ZQ_TMemoryStream packed;
    packed.SetGrowable(true);
    ZQ_TDataStream data(&packed);
    data.PackObject(dictionary);
    // The write goes on after this block has been posted, so the bytes move into shared storage
    // that the handler keeps alive until it completes.
    auto bytes = std::make_shared<std::vector<ZQ_TUInt8>>(packed.GetBuffer(),
                                                          packed.GetBuffer() + packed.GetSize());
    Impl* impl = m_impl.get();
    m_impl->Run(
        [impl, bytes](const EBPromise& promise) {
            auto ws = impl->stream;
            if (!ws) {
                EBFail(promise, asio::error::not_connected, "on_write");
                return;
            }
            ws->binary(true);
            // A websocket takes one write at a time. Each Send waits for its own, and callers on
            // different threads have to take turns.
            ws->async_write(asio::buffer(*bytes),
                            [ws, bytes, promise](const boost::system::error_code& error,
                                                 std::size_t) {
                                if (error) {
                                    EBFail(promise, error, "on_write");
                                    return;
                                }
                                promise->set_value();
                            });
        },
        false);
}

// Returns once the ping has been sent; it does not wait for the peer's answer.
void WebSocketConnection::Ping() {
    Impl* impl = m_impl.get();
    m_impl->Run(
        [impl](const EBPromise& promise) {
            auto ws = impl->stream;
            if (!ws) {
                EBFail(promise, asio::error::not_connected, "on_ping");
                return;
            }
            ws->async_ping({}, [ws, promise](const boost::system::error_code& error) {
                if (error) {
                    EBFail(promise, error, "on_ping");
                    return;
                }
                promise->set_value();
            });
        },
        false);
}

void WebSocketConnection::Close() {
    // Held through the join, so a Run that arrives meanwhile finds the thread gone and throws,
    // unless it is a Connect, which starts a new one.
    std::lock_guard<std::mutex> lock(m_impl->lifecycle);
    if (!m_impl->thread.joinable()) {
        return;
    }
    Impl* impl = m_impl.get();
    // Posted before the guard is released, since the thread could otherwise run out of work and
    // end without closing the connection.
    asio::post(m_impl->io, [impl] { impl->StartClose(); });
    // Lets io.run() return as soon as the close and the pending handlers are done, which is what
    // the join waits for.
    m_impl->guard.reset();
    m_impl->thread.join();
    m_impl->stream.reset();
}
