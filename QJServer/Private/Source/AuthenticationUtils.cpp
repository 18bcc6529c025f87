#include "QJServer/AuthenticationUtils.h"

#include "RIZAror/zqm_tclient.h"
#include "RIZAror/zqm_tsessionauthenticator.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_turl.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr const char* kQJSourceAuthenticationUtils = "QJServer/Private/Source/AuthenticationUtils";
constexpr ZQ_TUInt32 kQJFailLine = 28;
constexpr ZQ_TUInt32 kQJMethodsStatusLine = 239;
constexpr ZQ_TUInt32 kQJVersionStatusLine = 285;
constexpr ZQ_TUInt32 kQJLoginStatusLine = 332;
constexpr ZQ_TUInt32 kQJLoginErrorLine = 346;
constexpr ZQ_TUInt32 kQJLogoutStatusLine = 398;
constexpr ZQ_TUInt32 kQJHeaderValueLine = 420;

using QJResponse = http::response<http::string_body>;

[[noreturn]] void QJRaise(const ZQ_TString& message, ZQ_TUInt32 line,
                          const ZQ_TAny& detail = ZQ_TAny()) {
    ZQ_EException exception(message, detail);
    exception.SetOrigin(line, kQJSourceAuthenticationUtils).Throw();
    __builtin_unreachable();
}

[[noreturn]] void QJFail(const boost::system::error_code& error, const char* step) {
    QJRaise(ZQ_TString(step), kQJFailLine, ZQ_TAny(ZQ_TString(error.message().c_str())));
}

// A value that becomes a header line must not end that line or start another; the value is
// never named, as it may be a session.
void QJCheckHeaderValue(const std::string& value, const char* header) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            QJRaise(ZQ_TString("Illegal character in the header ") + ZQ_TString(header),
                    kQJHeaderValueLine);
        }
    }
}

bool QJIsAddress(const std::string& host) {
    boost::system::error_code error;
    asio::ip::make_address(host, error);
    return !error;
}

// Runs the private loop until it has nothing left to do; an operation whose handler never ran
// counts as aborted.
void QJRunUntil(asio::io_context& io, const bool& done, boost::system::error_code& error) {
    io.restart();
    io.run();
    if (!done) {
        error = asio::error::operation_aborted;
    }
}

// One request and its complete response on a TLS connection of its own; nothing is retried.
QJResponse QJExchange(ZQ_TInt32 timeout, const std::string& host,
                      http::request<http::string_body>& request) {
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_compression);
    tls.set_default_verify_paths();
    tls.set_verify_mode(asio::ssl::verify_peer);
    tls.set_verify_callback(asio::ssl::host_name_verification(host));

    asio::io_context io;
    beast::ssl_stream<beast::tcp_stream> stream(io, tls);
    boost::system::error_code error;

    tcp::resolver resolver(io);
    const tcp::resolver::results_type found = resolver.resolve(host, "https", error);
    if (error) {
        QJFail(error, "resolve");
    }
    if (timeout >= 0) {
        beast::get_lowest_layer(stream).expires_after(std::chrono::milliseconds(timeout));
    }
    bool done = false;
    beast::get_lowest_layer(stream).async_connect(
        found, [&](const boost::system::error_code& failure, const tcp::endpoint&) {
            error = failure;
            done = true;
        });
    QJRunUntil(io, done, error);
    if (error) {
        QJFail(error, "connect");
    }
    if (!QJIsAddress(host) && SSL_set_tlsext_host_name(stream.native_handle(), host.c_str()) != 1) {
        QJFail(asio::error::invalid_argument, "handshake");
    }
    done = false;
    stream.async_handshake(asio::ssl::stream_base::client,
                           [&](const boost::system::error_code& failure) {
                               error = failure;
                               done = true;
                           });
    QJRunUntil(io, done, error);
    if (error) {
        QJFail(error, "handshake");
    }
    done = false;
    http::async_write(stream, request, [&](const boost::system::error_code& failure, std::size_t) {
        error = failure;
        done = true;
    });
    QJRunUntil(io, done, error);
    if (error) {
        QJFail(error, "write");
    }
    // Beast's default limits bound the head and the body a hostile server can send.
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    done = false;
    http::async_read(stream, buffer, parser,
                     [&](const boost::system::error_code& failure, std::size_t) {
                         error = failure;
                         done = true;
                     });
    QJRunUntil(io, done, error);
    if (error) {
        QJFail(error, "read");
    }
    // Closed without a TLS close-notify.
    beast::get_lowest_layer(stream).close();
    return parser.release();
}

http::request<http::string_body> QJRequest(http::verb verb, const std::string& target,
                                           const std::string& host, const std::string& userAgent) {
    QJCheckHeaderValue(host, "Host");
    QJCheckHeaderValue(userAgent, "User-Agent");
    http::request<http::string_body> request(verb, target, 11);
    request.set(http::field::host, host);
    request.set(http::field::user_agent, userAgent);
    return request;
}

std::string QJReason(const QJResponse& response) {
    const beast::string_view reason = response.reason();
    if (!reason.empty()) {
        return std::string(reason);
    }
    return std::string(http::obsolete_reason(response.result()));
}

bool QJSucceeded(const QJResponse& response) {
    const unsigned status = response.result_int();
    return status >= 200 && status <= 299;
}

void QJCheckStatus(const QJResponse& response, ZQ_TUInt32 line) {
    if (QJSucceeded(response)) {
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%u", response.result_int());
    const std::string message =
        std::string("Unexpected status code: ") + text + "\n" + QJReason(response);
    QJRaise(ZQ_TString(message.c_str(), static_cast<ZQ_TInt64>(message.size())), line);
}

std::string QJUtf8(const ZQ_TString& text) {
    const char* bytes = text.GetUTF8();
    return bytes == nullptr ? std::string() : std::string(bytes);
}

ZQ_TString QJText(const std::string& bytes) {
    return ZQ_TString(bytes.data(), static_cast<ZQ_TInt64>(bytes.size()));
}

ZQ_TAny QJJsonToAny(const nlohmann::json& value, int depth) {
    if (depth > kJsonToAnyMaximumDepth) {
        QJRaise(ZQ_TString("JSON value nested too deeply"), __LINE__);
    }
    switch (value.type()) {
    case nlohmann::json::value_t::object: {
        ZQ_TDict dict;
        for (auto it = value.begin(); it != value.end(); ++it) {
            dict.Set(QJText(it.key()), QJJsonToAny(it.value(), depth + 1));
        }
        return ZQ_TAny(std::move(dict));
    }
    case nlohmann::json::value_t::array: {
        ZQ_TArray array;
        if (!value.empty()) {
            array.SetCount(static_cast<ZQ_TUInt32>(value.size()));
        }
        ZQ_TInt32 index = 0;
        for (const nlohmann::json& element : value) {
            array.GetAt(array.GetLow() + index) = QJJsonToAny(element, depth + 1);
            ++index;
        }
        return ZQ_TAny(std::move(array));
    }
    case nlohmann::json::value_t::string:
        return ZQ_TAny(QJText(value.get_ref<const std::string&>()));
    case nlohmann::json::value_t::boolean:
        return ZQ_TAny(static_cast<ZQ_TBool>(value.get<bool>()));
    case nlohmann::json::value_t::number_integer: {
        // The low 32 bits, read as signed.
        const auto low = static_cast<std::uint32_t>(value.get<std::int64_t>());
        return ZQ_TAny(static_cast<ZQ_TInt32>(low));
    }
    case nlohmann::json::value_t::number_unsigned:
        return ZQ_TAny(static_cast<ZQ_TUInt32>(value.get<std::uint64_t>()));
    case nlohmann::json::value_t::number_float: {
        const double number = value.get<double>();
        // Rounding past the float range gives an infinity, as the IEEE conversion would.
        constexpr double kLargest = std::numeric_limits<ZQ_TFloat>::max();
        if (std::isfinite(number) && std::fabs(number) > kLargest) {
            const ZQ_TFloat infinity = std::numeric_limits<ZQ_TFloat>::infinity();
            return ZQ_TAny(number > 0 ? infinity : -infinity);
        }
        return ZQ_TAny(static_cast<ZQ_TFloat>(number));
    }
    default:
        return ZQ_TAny();
    }
}

ZQ_TAny QJParse(const std::string& body) {
    return JsonToAny(nlohmann::json::parse(body));
}

template <class T>
T QJTake(const ZQ_TAny& value, const char* className) {
    return *static_cast<const T*>(ZQ_IInterface::CastChecked(&value, className));
}

// A GET of the target whose reply is JSON of the class named.
template <class T>
T QJGetJson(ZQ_TInt32 timeout, const ZQ_TString& host, const char* target, ZQ_TUInt32 statusLine,
            const char* className) {
    const std::string name = QJUtf8(host);
    auto request = QJRequest(http::verb::get, target, name, QJUtf8(ZQM_TClient::GetUserAgent()));
    const QJResponse response = QJExchange(timeout, name, request);
    QJCheckStatus(response, statusLine);
    return QJTake<T>(QJParse(response.body()), className);
}

} // namespace

ZQ_TAny JsonToAny(const nlohmann::json& value) {
    return QJJsonToAny(value, 0);
}

std::string UrlEncodeComponent(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= 'a' && byte <= 'z') || byte == '-' || byte == '.' ||
                          byte == ':' || byte == '@' || byte == '_' || byte == '~';
        if (kept) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

namespace AuthenticationUtils {

std::string LoginBody(const ZQ_TString& userName, const ZQ_TString& password) {
    return "user=" + QJUtf8(ZQ_TURL::EncodePath(userName)) +
           "&pw=" + QJUtf8(ZQ_TURL::EncodePath(password));
}

std::string StartSessionTarget(const ZQ_TString& methodName, const ZQ_TString& key) {
    const std::string name =
        methodName.IsEmpty() ? std::string() : QJUtf8(ZQ_TURL::EncodePath(methodName));
    return "/wj/auth/startsession.idp?state=" + name + "," + QJUtf8(key) + ",tnl";
}

ZQ_TString ReadLoginReply(const std::string& contentType, const std::string& body) {
    if (contentType != "application/json") {
        return QJText(body);
    }
    const ZQ_TDict reply = QJTake<ZQ_TDict>(QJParse(body), "ZQ_TDict");
    if (const ZQ_TAny* error = reply.Find("Error")) {
        QJRaise(QJTake<ZQ_TString>(*error, "ZQ_TString"), kQJLoginErrorLine);
    }
    if (const ZQ_TAny* session = reply.Find("QJ-Session")) {
        return QJTake<ZQ_TString>(*session, "ZQ_TString");
    }
    return ZQ_TString();
}

ZQ_TDict GetVersion(ZQ_TInt32 timeout, const ZQ_TString& host) {
    return QJGetJson<ZQ_TDict>(timeout, host, "/wj/auth/version.idp", kQJVersionStatusLine,
                               "ZQ_TDict");
}

ZQ_TArray GetAuthMethods(ZQ_TInt32 timeout, const ZQ_TString& host) {
    return QJGetJson<ZQ_TArray>(timeout, host, "/wj/auth/auth-methods.idp", kQJMethodsStatusLine,
                                "ZQ_TArray");
}

ZQ_TString Login(ZQ_TInt32 timeout, const ZQ_TString& host, const ZQ_TString& userName,
                 const ZQ_TString& password) {
    const std::string name = QJUtf8(host);
    auto request = QJRequest(http::verb::post, "/wj/auth/login.idp", name,
                             QJUtf8(ZQM_TClient::GetUserAgent()));
    request.set(http::field::content_type, "application/x-www-form-urlencoded");
    request.set(http::field::accept, "application/json");
    request.body() = LoginBody(userName, password);
    request.prepare_payload();
    const QJResponse response = QJExchange(timeout, name, request);
    QJCheckStatus(response, kQJLoginStatusLine);
    const auto type = response.find(http::field::content_type);
    const std::string contentType =
        type == response.end() ? std::string() : std::string(type->value());
    return ReadLoginReply(contentType, response.body());
}

void Logout(ZQ_TInt32 timeout, const ZQ_TString& host, const ZQ_TString& sessionId) {
    const std::string name = QJUtf8(host);
    auto request = QJRequest(http::verb::get, "/wj/auth/logout.idp?ur=1", name,
                             QJUtf8(ZQM_TClient::GetUserAgent()));
    const std::string session = QJUtf8(sessionId);
    QJCheckHeaderValue(session, ZQM_TSessionAuthenticator::kHeaderName);
    request.set(ZQM_TSessionAuthenticator::kHeaderName, session);
    const QJResponse response = QJExchange(timeout, name, request);
    QJCheckStatus(response, kQJLogoutStatusLine);
}

ZQ_TString StartSession(ZQ_TInt32 timeout, const ZQ_TString& userAgent, const ZQ_TString& host,
                        const ZQ_TString& methodName, const ZQ_TString& key) {
    const std::string name = QJUtf8(host);
    const std::string target = StartSessionTarget(methodName, key);
    // The key is written as given: it must not end the request line.
    if (target.find(' ') != std::string::npos) {
        QJRaise(ZQ_TString("Illegal character in the target"), kQJHeaderValueLine);
    }
    QJCheckHeaderValue(target, "target");
    auto request = QJRequest(http::verb::get, target, name, QJUtf8(userAgent));
    const QJResponse response = QJExchange(timeout, name, request);
    if (!QJSucceeded(response)) {
        throw HttpException(static_cast<int>(response.result_int()), QJReason(response));
    }
    return QJText(response.body());
}

} // namespace AuthenticationUtils
