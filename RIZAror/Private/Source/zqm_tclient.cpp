#include "RIZAror/zqm_tclient.h"

#include "RIZAror/zqm_exceptions.h"
#include "RIZAror/zqm_rpctransport.h"
#include "RIZAror/zqm_tauthenticator.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tsocket.h"
#include "ZQTypes/zq_tsslsocket.h"
#include "ZQTypes/zq_tthread.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

constexpr const char* kZQMSourceTClient = "RIZAror/Private/Source/zqm_tclient";
constexpr ZQ_TUInt16 kZQMClientMajorVersion = 1;
constexpr ZQ_TUInt16 kZQMClientMinorVersion = 0;

// Set during start-up and sign-in, before clients are made and calls run.
struct ZQMProcessWide {
    bool tunnel = false;
    ZQ_TString userAgent;
    std::shared_ptr<ZQM_TAuthenticator> authenticator;
};

ZQMProcessWide& ZQMShared() {
    static ZQMProcessWide shared;
    return shared;
}

template <class E>
[[noreturn]] void ZQMClientRaise(const ZQ_TString& message, ZQ_TUInt32 line) {
    E exception(message);
    exception.SetOrigin(line, kZQMSourceTClient).Throw();
    __builtin_unreachable();
}

// The remembered receive time-out: 0 (none) is kept as -1, which sets none again.
ZQ_TInt32 ZQMRemembered(ZQ_TInt32 previous) {
    return previous == 0 ? -1 : previous;
}

std::string ZQMFileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ZQMExecutableName() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return std::string();
    }
    return ZQMFileNameOf(std::string(path, static_cast<std::size_t>(length)));
}

std::string ZQMSystemText() {
    utsname names{};
    if (uname(&names) != 0) {
        return std::string();
    }
    return std::string("Linux ") + names.release;
}

ZQ_TString ZQMComputeIdentification() {
    std::string program;
    std::ifstream commandLine("/proc/self/cmdline", std::ios::binary);
    if (commandLine) {
        std::getline(commandLine, program, '\0');
    }
    program = ZQMFileNameOf(program);
    if (program.empty()) {
        program = "unknown";
    }
    ZQ_TString identification;
    try {
        identification = ZQ_TString(program.c_str());
    } catch (const ZQ_EStringException&) {
        identification = ZQ_TString("unknown");
    }
    return identification + ZQ_TString::Format("-%ld", static_cast<long>(getpid()));
}

ZQ_TObject* ZQMClientFactory() {
    return new ZQM_TClient;
}

bool ZQMClientInitialize() {
    const ZQ_TString identification = ZQM_TClient::GetClientIdentification();
    return identification.GetUTF8() != nullptr;
}

bool ZQMIsPrivateAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const ZQ_TUInt32 ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return (ip >> 24) == 10 || (ip >> 20) == ((172u << 4) | 1u) ||
               (ip >> 16) == ((192u << 8) | 168u);
    }
    if (address->sa_family == AF_INET6) {
        const auto* bytes = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr.s6_addr;
        return bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0xC0;
    }
    return false;
}

} // namespace

// ---- construction and setup ----

ZQM_TClient::ZQM_TClient()
    : m_tunnel(ZQMShared().tunnel), m_idleLimit(m_tunnel ? kTunnelIdleLimit : 0),
      m_userAgent(ZQMShared().userAgent) {
    m_buffer.SetGrowable(true);
    m_data.Attach(&m_buffer);
    m_unzip.SetInflateLimit(kZQM_MaximumReplySize);
    if (m_tunnel) {
        m_socket = std::make_unique<ZQ_TSSLSocket>();
    } else {
        m_socket = std::make_unique<ZQ_TSocket>();
    }
}

ZQM_TClient::ZQM_TClient(const ZQ_TString& host, const ZQ_TString& serverName,
                         ZQ_TUInt16 locateNumber, ZQ_TInt32 locateFlag)
    : ZQM_TClient() {
    Connect(host, serverName, locateNumber, locateFlag);
}

ZQM_TClient::ZQM_TClient(const ZQ_TString& host, ZQ_TUInt16 port, ZQ_TInt32 connectRetries)
    : ZQM_TClient() {
    m_connectRetries = connectRetries;
    Connect(host, port);
}

ZQM_TClient::~ZQM_TClient() = default;

void ZQM_TClient::SetServer(const ZQ_TString& host, const ZQ_TString& serverName,
                            ZQ_TUInt16 locateNumber, ZQ_TInt32 locateFlag) {
    m_host = host;
    m_connectHost = host;
    m_serverName = serverName;
    m_locateNumber = locateNumber;
    m_port = 0;
    m_locateFlag = locateFlag;
}

void ZQM_TClient::SetHost(const ZQ_TString& host, ZQ_TUInt16 port) {
    m_host = host;
    m_connectHost = host;
    m_serverName = ZQ_TString();
    m_port = port;
    m_locateNumber = 0;
    m_locateFlag = 0;
}

std::shared_ptr<ZQM_TAuthenticator> ZQM_TClient::GetAuthenticator() const {
    return m_authenticator;
}

void ZQM_TClient::SetAuthenticator(std::shared_ptr<ZQM_TAuthenticator> authenticator) {
    m_authenticator = std::move(authenticator);
}

ZQM_TClient& ZQM_TClient::SetTimeout(ZQ_TInt32 milliseconds) {
    m_timeout = milliseconds;
    return *this;
}

ZQM_TClient& ZQM_TClient::Connect(const ZQ_TString& host, const ZQ_TString& serverName,
                                  ZQ_TUInt16 locateNumber, ZQ_TInt32 locateFlag) {
    SetServer(host, serverName, locateNumber, locateFlag);
    return Connect();
}

ZQM_TClient& ZQM_TClient::Connect(const ZQ_TString& host, ZQ_TUInt16 port) {
    SetHost(host, port);
    return Connect();
}

ZQ_TUInt32 ZQM_TClient::GetPeerAddress() const {
    return m_socket->GetPeerAddress();
}

ZQ_TInt32 ZQM_TClient::SetLocateFlag(ZQ_TInt32 flag) {
    const ZQ_TInt32 previous = m_locateFlag;
    m_locateFlag = flag;
    return previous;
}

ZQM_TClient& ZQM_TClient::Connect() {
    std::lock_guard<std::mutex> guard(m_lock);
    RunConnectSequence();
    return *this;
}

ZQM_TClient& ZQM_TClient::SetConnectRetries(ZQ_TInt32 retries) {
    m_connectRetries = retries;
    return *this;
}

ZQM_TClient& ZQM_TClient::SetConnectRetryPause(ZQ_TInt32 milliseconds) {
    m_connectRetryPause = milliseconds;
    return *this;
}

ZQM_TClient& ZQM_TClient::SetCallRetries(ZQ_TInt32 retries) {
    m_callRetries = retries;
    return *this;
}

void ZQM_TClient::SetSleepFunction(SleepFunction sleep) {
    m_sleep = std::move(sleep);
}

void ZQM_TClient::SetClockFunction(ClockFunction clock) {
    m_clock = std::move(clock);
}

void ZQM_TClient::Pause(ZQ_TInt32 milliseconds) const {
    if (m_sleep) {
        m_sleep(milliseconds);
    } else if (milliseconds > 0) {
        ZQ_TThread::Sleep(static_cast<ZQ_TUInt32>(milliseconds));
    }
}

ZQ_TInt64 ZQM_TClient::Now() const {
    if (m_clock) {
        return m_clock();
    }
    using Ticks = std::chrono::duration<ZQ_TInt64, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::shared_ptr<ZQM_TAuthenticator> ZQM_TClient::CurrentAuthenticator() const {
    return m_authenticator ? m_authenticator : ZQMShared().authenticator;
}

void ZQM_TClient::CloseSocket() {
    m_socket->Renew();
}

// ---- connecting ----

void ZQM_TClient::RunConnectSequence() {
    ZQ_TInt32 failures = 0;
    ZQ_TInt32 restarts = 0;
    for (;;) {
        ZQ_TString greetingName;
        try {
            greetingName = ConnectOnce();
        } catch (const ZQM_ETryAgain&) {
            if (++restarts >= kMaximumRestarts) {
                CloseSocket();
                throw;
            }
            Pause(m_connectRetryPause);
            continue;
        } catch (const ZQM_EServerStartFailed&) {
            CloseSocket();
            throw;
        } catch (const ZQM_EShutdownInProgress&) {
            CloseSocket();
            throw;
        } catch (const ZQM_EVersionConflict&) {
            CloseSocket();
            throw;
        } catch (const ZQ_EException&) {
            restarts = 0;
            if (++failures < m_connectRetries) {
                Pause(m_connectRetryPause);
                continue;
            }
            CloseSocket();
            throw;
        } catch (...) {
            CloseSocket();
            throw;
        }
        if (m_tunnel) {
            return;
        }
        if (m_serverName.IsEmpty() || m_serverName == greetingName) {
            SendIdentification();
            return;
        }
        // The daemon named a port where another server answers: ask it again.
        if (++restarts >= kMaximumRestarts) {
            CloseSocket();
            ZQMClientRaise<ZQM_EServerNotFound>(greetingName, __LINE__);
        }
        Pause(m_connectRetryPause);
    }
}

ZQ_TString ZQM_TClient::ConnectOnce() {
    CloseSocket();
    if (m_tunnel) {
        m_port = kTunnelPort;
        m_connectHost = m_host;
    } else if (!m_serverName.IsEmpty()) {
        const std::pair<ZQ_TString, ZQ_TUInt16> where =
            LocateServer(m_host, m_serverName, m_locateNumber, m_locateFlag);
        m_connectHost = where.first;
        m_port = where.second;
    } else {
        m_connectHost = m_host;
    }
    m_socket->Bind(0, true);
    // A failed connect shows as a failure of the handshake or of the greeting.
    m_socket->Connect(m_connectHost, m_port);
    const ZQ_TInt32 previous = ZQMRemembered(m_socket->SetReceiveTimeout(kConnectTimeout));
    if (m_tunnel) {
        try {
            static_cast<ZQ_TSSLSocket&>(*m_socket).Handshake();
        } catch (...) {
            m_socket->SetReceiveTimeout(previous);
            throw;
        }
        return ZQ_TString();
    }
    ZQ_TString name;
    try {
        ZQ_TUInt16 major = 0;
        ZQ_TUInt16 minor = 0;
        ReadGreeting(major, minor, name);
        if (major != kZQMClientMajorVersion) {
            ZQ_TDict versions;
            versions.Set("Server Version", ZQ_TAny(ZQ_TString::Format("%d.%d", major, minor)));
            versions.Set("Client Version",
                         ZQ_TAny(ZQ_TString::Format("%d.%d", kZQMClientMajorVersion,
                                                    kZQMClientMinorVersion)));
            ZQM_EVersionConflict conflict(ZQ_TString("Version Conflict"), ZQ_TAny(versions));
            conflict.SetOrigin(__LINE__, kZQMSourceTClient).Throw();
        }
    } catch (...) {
        m_socket->SetReceiveTimeout(previous);
        throw;
    }
    m_socket->SetReceiveTimeout(previous);
    return name;
}

void ZQM_TClient::ReadGreeting(ZQ_TUInt16& major, ZQ_TUInt16& minor, ZQ_TString& name) {
    ReadBlock(m_buffer, m_data, *m_socket);
    m_data.Unpack(major);
    m_data.Unpack(minor);
    m_data.UnpackObject(name);
}

void ZQM_TClient::SendIdentification() {
    ZQ_TDict request;
    request.Set("M", ZQ_TAny(ZQ_TString("SetClientIdentification")));
    request.Set("P1", ZQ_TAny(GetClientIdentification()));
    ZQ_TAny reply;
    try {
        // Sent once: a resend would connect again, and that connect would identify again.
        Exchange(m_timeout, request, reply, false);
    } catch (const ZQ_EException&) {
    }
}

bool ZQM_TClient::WaitForDisconnect(ZQ_TInt32 milliseconds) {
    // The peer's end of stream or an error, not data, ends a wait.
    const auto dropped = [this](ZQ_TInt32 wait) {
        const int handle = m_socket->GetHandle();
        if (handle == ZQ_TSocket::kNoHandle || m_socket->GetPeerPort() == 0) {
            return true;
        }
        pollfd watched{handle, POLLRDHUP, 0};
        int result;
        do {
            result = poll(&watched, 1, wait);
        } while (result < 0 && errno == EINTR);
        return result < 0 || (watched.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
    };
    if (milliseconds == 0) {
        return dropped(0);
    }
    if (milliseconds < 0) {
        while (!dropped(-1)) {
        }
        return true;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left < 1) {
            return false;
        }
        if (dropped(static_cast<ZQ_TInt32>(left))) {
            return true;
        }
    }
}

// ---- calls ----

void ZQM_TClient::Call(ZQ_TInt32 timeout, const ZQ_IPackable& request, ZQ_TAny& reply) {
    std::lock_guard<std::mutex> guard(m_lock);
    Exchange(timeout, request, reply);
}

void ZQM_TClient::Call(const ZQ_IPackable& request, ZQ_TAny& reply) {
    Call(m_timeout, request, reply);
}

namespace {

ZQ_TDict ZQMRequest(const ZQ_TString& method, std::initializer_list<const ZQ_TAny*> arguments) {
    ZQ_TDict request;
    request.Set("M", ZQ_TAny(method));
    int index = 1;
    for (const ZQ_TAny* argument : arguments) {
        request.Set(ZQ_TString::Format("P%d", index++).GetUTF8(), *argument);
    }
    return request;
}

} // namespace

ZQ_TAny ZQM_TClient::Call(const ZQ_TString& method, const ZQ_TAny& p1, const ZQ_TAny& p2,
                          const ZQ_TAny& p3, const ZQ_TAny& p4, const ZQ_TAny& p5) {
    return Call(ZQMRequest(method, {&p1, &p2, &p3, &p4, &p5}));
}

ZQ_TAny ZQM_TClient::Call(const ZQ_TString& method, const ZQ_TAny& p1, const ZQ_TAny& p2,
                          const ZQ_TAny& p3, const ZQ_TAny& p4) {
    return Call(ZQMRequest(method, {&p1, &p2, &p3, &p4}));
}

ZQ_TAny ZQM_TClient::Call(const ZQ_TString& method, const ZQ_TAny& p1, const ZQ_TAny& p2,
                          const ZQ_TAny& p3) {
    return Call(ZQMRequest(method, {&p1, &p2, &p3}));
}

ZQ_TAny ZQM_TClient::Call(const ZQ_TString& method, const ZQ_TAny& p1, const ZQ_TAny& p2) {
    return Call(ZQMRequest(method, {&p1, &p2}));
}

ZQ_TAny ZQM_TClient::Call(ZQ_TInt32 timeout, const ZQ_TString& method, const ZQ_TAny& p1) {
    return Call(timeout, ZQMRequest(method, {&p1}));
}

ZQ_TAny ZQM_TClient::Call(const ZQ_TString& method, const ZQ_TAny& p1) {
    return Call(ZQMRequest(method, {&p1}));
}

ZQ_TAny ZQM_TClient::Call(ZQ_TInt32 timeout, const ZQ_TString& method) {
    return Call(timeout, ZQMRequest(method, {}));
}

ZQ_TAny ZQM_TClient::Call(const ZQ_TString& method) {
    return Call(ZQMRequest(method, {}));
}

ZQ_TAny ZQM_TClient::Call(ZQ_TInt32 timeout, const ZQ_IPackable& request) {
    ZQ_TAny reply;
    Call(timeout, request, reply);
    return reply;
}

ZQ_TAny ZQM_TClient::Call(const ZQ_IPackable& request) {
    ZQ_TAny reply;
    Call(m_timeout, request, reply);
    return reply;
}

// ---- one exchange ----

void ZQM_TClient::Exchange(ZQ_TInt32 timeout, const ZQ_IPackable& request, ZQ_TAny& reply) {
    Exchange(timeout, request, reply, true);
}

void ZQM_TClient::SendAndReceive(ZQ_TInt32 timeout, const ZQ_IPackable& request) {
    if (m_tunnel) {
        WriteRpcRequest(m_buffer, m_data, *m_socket, request, m_host, m_serverName, timeout,
                        m_userAgent, CurrentAuthenticator());
        ReadRpcResponseBody(m_buffer, m_data, *m_socket);
    } else {
        WriteBlockRequest(m_buffer, m_data, *m_socket, request);
        ReadBlock(m_buffer, m_data, *m_socket);
    }
}

void ZQM_TClient::Exchange(ZQ_TInt32 timeout, const ZQ_IPackable& request, ZQ_TAny& reply,
                           bool resend) {
    const ZQ_TInt64 start = Now();
    const ZQ_TInt64 previousStart = m_lastCallTime;
    m_lastCallTime = start;
    if (m_idleLimit > 0 && previousStart != 0 && (start - previousStart) / 10000 > m_idleLimit) {
        CloseSocket();
    }
    if (m_socket->GetPeerPort() == 0) {
        RunConnectSequence();
    }
    const ZQ_TInt32 remembered = ZQMRemembered(m_socket->SetReceiveTimeout(timeout));
    bool ok = false;
    try {
        ZQ_TInt32 resent = 0;
        ZQ_TInt32 restarts = 0;
        bool reconnected = false;
        for (bool sent = false; !sent; reconnected = true) {
            try {
                // A reconnect made a new socket: the call's time-out applies to it too.
                if (reconnected) {
                    m_socket->SetReceiveTimeout(timeout);
                }
                SendAndReceive(timeout, request);
                sent = true;
            } catch (const ZQM_ETryAgain&) {
                if (!resend || ++restarts >= kMaximumRestarts) {
                    CloseSocket();
                    throw;
                }
                Pause(m_connectRetryPause);
                RunConnectSequence();
            } catch (const ZQ_ESocketTimeOutException&) {
                CloseSocket();
                throw;
            } catch (const ZQ_ESocketException&) {
                if (!resend || resent >= m_callRetries) {
                    CloseSocket();
                    throw;
                }
                ++resent;
                RunConnectSequence();
            } catch (const ZQ_EStreamException&) {
                if (!resend || resent >= m_callRetries) {
                    CloseSocket();
                    throw;
                }
                ++resent;
                RunConnectSequence();
            } catch (...) {
                // The rest of what the peer sent is unknown: the next call starts afresh.
                CloseSocket();
                throw;
            }
        }
        // The whole body is here: a body that does not decode is the peer's fault, not the
        // connection's, and is not sent for again.
        DecodeReplyBody(m_buffer, m_unzip, m_data, reply, ok);
    } catch (...) {
        m_socket->SetReceiveTimeout(remembered);
        throw;
    }
    m_socket->SetReceiveTimeout(remembered);
    if (!ok) {
        const auto* failure =
            static_cast<const ZQ_EException*>(ZQ_TObject::CastTo(&reply, "ZQ_EException"));
        failure->Throw();
    }
}

// ---- process-wide settings ----

void ZQM_TClient::SetUseTunnel(bool tunnel) {
    ZQMShared().tunnel = tunnel;
}

bool ZQM_TClient::GetUseTunnel() {
    return ZQMShared().tunnel;
}

void ZQM_TClient::SetUserAgent(const ZQ_TString& userAgent) {
    ZQMShared().userAgent = userAgent;
}

ZQ_TString ZQM_TClient::GetUserAgent() {
    return ZQMShared().userAgent;
}

ZQ_TString ZQM_TClient::MakeUserAgent(const ZQ_TString& product, const ZQ_TString& program) {
    ZQ_TString text = product.IsEmpty() ? ZQ_TString("TolvaQuarrandHub") : product;
    text += "/ZQ_PROG_GRANDOVE_V221.158 ";
    if (program.IsEmpty()) {
        try {
            text += ZQ_TString(ZQMExecutableName().c_str());
        } catch (const ZQ_EStringException&) {
        }
    } else {
        text += program;
    }
    text += "/";
    text += ZQ_TString(ZQMSystemText().c_str());
    return text;
}

ZQ_TString ZQM_TClient::GetClientIdentification() {
    static const ZQ_TString identification = ZQMComputeIdentification();
    return identification;
}

bool ZQM_TClient::IsPrivateNetworkHost(const ZQ_TString& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* results = nullptr;
    if (host.IsEmpty() || getaddrinfo(host.GetUTF8(), nullptr, &hints, &results) != 0) {
        return false;
    }
    bool isPrivate = false;
    for (const addrinfo* result = results; result != nullptr && !isPrivate;
         result = result->ai_next) {
        isPrivate = result->ai_addr != nullptr && ZQMIsPrivateAddress(result->ai_addr);
    }
    freeaddrinfo(results);
    return isPrivate;
}

void ZQM_TClient::SetDefaultAuthenticator(std::shared_ptr<ZQM_TAuthenticator> authenticator) {
    ZQMShared().authenticator = std::move(authenticator);
}

void ZQM_TClient::ResetDefaultAuthenticator() {
    ZQMShared().authenticator.reset();
}

std::shared_ptr<ZQM_TAuthenticator> ZQM_TClient::GetDefaultAuthenticator() {
    return ZQMShared().authenticator;
}

// ---- locating ----

std::pair<ZQ_TString, ZQ_TUInt16> ZQM_TClient::ParseLocation(const ZQ_TString& location) {
    const std::string text = location.GetUTF8();
    const std::size_t slashes = text.find("//");
    const std::string rest =
        slashes == std::string::npos ? std::string() : text.substr(slashes + 2);
    const std::size_t colon = rest.find(':');
    if (slashes == std::string::npos || colon == std::string::npos || colon == 0) {
        ZQMClientRaise<ZQM_EServerNotFound>(ZQ_TString("Invalid server location"), __LINE__);
    }
    const std::size_t slash = rest.find('/', colon + 1);
    const std::string digits =
        rest.substr(colon + 1, slash == std::string::npos ? std::string::npos : slash - colon - 1);
    long port = 0;
    std::size_t i = 0;
    while (i < digits.size() && digits[i] >= '0' && digits[i] <= '9' && port <= 65535) {
        port = port * 10 + (digits[i++] - '0');
    }
    if (port < 1 || port > 65535) {
        ZQMClientRaise<ZQM_EServerNotFound>(ZQ_TString("Invalid server location"), __LINE__);
    }
    return {ZQ_TString(rest.substr(0, colon).c_str()), static_cast<ZQ_TUInt16>(port)};
}

std::pair<ZQ_TString, ZQ_TUInt16> ZQM_TClient::LocateServer(const ZQ_TString& host,
                                                            const ZQ_TString& serverName,
                                                            ZQ_TUInt16 locateNumber,
                                                            ZQ_TInt32 locateFlag) {
    ZQM_TClient locator(host, kDaemonPort, 1);
    ZQ_TDict request;
    request.Set("M", ZQ_TAny(ZQ_TString("LocateEx")));
    request.Set("P1", ZQ_TAny(serverName));
    request.Set("P2", ZQ_TAny(locateNumber));
    request.Set("P3", ZQ_TAny(static_cast<ZQ_TUInt8>(locateFlag)));
    try {
        const ZQ_TAny reply = locator.Call(request);
        const auto* location =
            static_cast<const ZQ_TString*>(ZQ_TObject::CastTo(&reply, "ZQ_TString"));
        return ParseLocation(*location);
    } catch (const ZQM_ENoSuchServerMethod&) {
    }
    request.Set("M", ZQ_TAny(ZQ_TString("Locate")));
    const ZQ_TAny reply = locator.Call(request);
    return {host, reply.ToUInt16()};
}

// ---- the class record ----

ZQ_DEFINE_CLASS_RECORD(ZQM_TClient, ZQ_TObject, &ZQMClientFactory, &ZQMClientInitialize, nullptr)

void* ZQM_TClient::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQM_TClient")) {
        return const_cast<ZQM_TClient*>(this);
    }
    return ZQ_TObject::QueryInterface(name);
}
