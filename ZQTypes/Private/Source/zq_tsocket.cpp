#include "ZQTypes/zq_tsocket.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

ZQ_TObject* ZQTSocketFactory() {
    return new ZQ_TSocket;
}

void ZQTSocketSetOption(int handle, int level, int option, int value) {
    setsockopt(handle, level, option, &value, sizeof(value));
}

void ZQTSocketPrepare(int handle) {
    const int flags = fcntl(handle, F_GETFL);
    if (flags >= 0) {
        fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
    }
    ZQTSocketSetOption(handle, IPPROTO_TCP, TCP_NODELAY, 1);
    ZQTSocketSetOption(handle, SOL_SOCKET, SO_KEEPALIVE, 1);
}

int ZQTSocketAbortiveClose(int handle) {
    const linger off{1, 0};
    setsockopt(handle, SOL_SOCKET, SO_LINGER, &off, sizeof(off));
    return close(handle);
}

ZQ_TInt32 ZQTSocketReadTimeout(int handle, int option) {
    timeval value{};
    socklen_t length = sizeof(value);
    if (handle < 0 || getsockopt(handle, SOL_SOCKET, option, &value, &length) != 0) {
        return -1;
    }
    return static_cast<ZQ_TInt32>(value.tv_sec * 1000 + value.tv_usec / 1000);
}

ZQ_TInt32 ZQTSocketWriteTimeout(int handle, int option, ZQ_TInt32 milliseconds) {
    const ZQ_TInt32 previous = ZQTSocketReadTimeout(handle, option);
    const ZQ_TInt32 stored = milliseconds < 0 ? 0 : (milliseconds == 0 ? 1 : milliseconds);
    timeval value{};
    value.tv_sec = stored / 1000;
    value.tv_usec = (stored % 1000) * 1000;
    if (handle >= 0) {
        setsockopt(handle, SOL_SOCKET, option, &value, sizeof(value));
    }
    return previous;
}

} // namespace

ZQ_TSocket::Connection* ZQ_TSocket::CreateConnection() {
    const int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0) {
        ZQ_Raise<ZQ_ECouldNotCreateSocket>(kZQ_SourceTSocket, __LINE__);
    }
    ZQTSocketPrepare(handle);
    return new Connection{handle, 1, false, Complete, 0, 0, false};
}

void ZQ_TSocket::ReleaseConnection(Connection* connection) {
    if (connection == nullptr || --connection->refCount > 0) {
        return;
    }
    if (connection->handle != kNoHandle) {
        ZQTSocketAbortiveClose(connection->handle);
    }
    delete connection;
}

ZQ_TSocket::ZQ_TSocket() : m_connection(CreateConnection()) {}

ZQ_TSocket::ZQ_TSocket(Connection* connection) : m_connection(connection) {}

ZQ_TSocket::ZQ_TSocket(const ZQ_TSocket& other)
    : ZQ_IInterface(), ZQ_IStream(), ZQ_TObject(other), m_connection(other.m_connection) {
    ++m_connection->refCount;
    CopyPendingFrom(other);
}

ZQ_TSocket::~ZQ_TSocket() {
    try {
        Flush();
    } catch (const ZQ_EException&) {
        // The pending bytes are dropped.
    }
    DropPending();
    ReleaseConnection(m_connection);
}

void ZQ_TSocket::CopyPendingFrom(const ZQ_TSocket& other) {
    m_isBuffered = other.m_isBuffered;
    if (m_isBuffered && other.m_outBuffer != nullptr) {
        m_outBuffer = static_cast<ZQ_TUInt8*>(ZQ_Malloc(other.m_outCapacity));
        std::memcpy(m_outBuffer, other.m_outBuffer, other.m_outLength);
        m_outCapacity = other.m_outCapacity;
        m_outLength = other.m_outLength;
    }
}

void ZQ_TSocket::DropPending() {
    ZQ_Free(m_outBuffer);
    m_outBuffer = nullptr;
    m_outCapacity = 0;
    m_outLength = 0;
}

ZQ_TString ZQ_TSocket::GetHostName(bool shortForm) {
    static const ZQ_TString* cached = [] {
        char name[79] = {};
        const bool known = gethostname(name, sizeof(name)) == 0 && name[0] != 0 &&
                           std::memchr(name, 0, sizeof(name)) != nullptr;
        return new ZQ_TString(known ? name : "localhost");
    }();
    const char* text = cached->GetUTF8();
    const char* dot = text[0] == 0 ? nullptr : std::strchr(text + 1, '.');
    if (!shortForm || dot == nullptr) {
        return *cached;
    }
    return ZQ_TString(text, dot - text);
}

ZQ_TSocket& ZQ_TSocket::Assign(const ZQ_TSocket& other) {
    if (&other == this) {
        return *this;
    }
    Flush();
    DropPending();
    m_isBuffered = false;
    CopyPendingFrom(other);
    ++other.m_connection->refCount;
    ReleaseConnection(m_connection);
    m_connection = other.m_connection;
    return *this;
}

ZQ_TSocket& ZQ_TSocket::Renew() {
    Flush();
    DropPending();
    m_isBuffered = false;
    ReleaseConnection(m_connection);
    m_connection = nullptr;
    m_connection = CreateConnection();
    return *this;
}

ZQ_TSocket& ZQ_TSocket::Bind(ZQ_TUInt16 port, bool reuse) {
    const int handle = GetHandle();
    ZQTSocketSetOption(handle, SOL_SOCKET, SO_REUSEADDR, reuse ? 1 : 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ZQ_Raise<ZQ_ECouldNotBindSocket>(kZQ_SourceTSocket, __LINE__);
    }
    m_connection->isBound = true;
    return *this;
}

ZQ_TSocket& ZQ_TSocket::Listen(ZQ_TInt32 backlog) {
    if (m_connection == nullptr || !m_connection->isBound || listen(GetHandle(), backlog) != 0) {
        ZQ_Raise<ZQ_ECouldNotListenOnSocket>(kZQ_SourceTSocket, __LINE__);
    }
    return *this;
}

bool ZQ_TSocket::Connect(ZQ_TUInt32 address, ZQ_TUInt16 port) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = htonl(address);
    peer.sin_port = htons(port);
    int result;
    do {
        result = connect(GetHandle(), reinterpret_cast<sockaddr*>(&peer), sizeof(peer));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        return false;
    }
    m_connection->peerAddress = address;
    m_connection->peerPort = port;
    return true;
}

bool ZQ_TSocket::Connect(const ZQ_TString& host, ZQ_TUInt16 port) {
    const char* name = host.GetLength() == 0 ? "localhost" : host.GetUTF8();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) {
        return false;
    }
    const ZQ_TUInt32 address =
        ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return Connect(address, port);
}

ZQ_TSocket* ZQ_TSocket::Accept() {
    if (m_connection == nullptr || !m_connection->isBound) {
        ZQ_Raise<ZQ_ENoConnectionForAccept>(kZQ_SourceTSocket, __LINE__);
    }
    sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    int handle;
    do {
        handle = accept4(GetHandle(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        ZQ_Raise<ZQ_ENoConnectionForAccept>(kZQ_SourceTSocket, __LINE__);
    }
    ZQTSocketPrepare(handle);
    auto* connection = new Connection{handle, 1, false, Complete, ntohl(peer.sin_addr.s_addr),
                                      ntohs(peer.sin_port), false};
    return new ZQ_TSocket(connection);
}

ZQ_TUInt32 ZQ_TSocket::GetPeerAddress() const {
    return m_connection->peerAddress;
}

ZQ_TUInt16 ZQ_TSocket::GetPeerPort() const {
    return m_connection->peerPort;
}

long ZQ_TSocket::ReceiveOnce(void* destination, ZQ_TUInt32 count, bool peek) {
    long result;
    do {
        result = recv(GetHandle(), destination, count, peek ? MSG_PEEK : 0);
    } while (result < 0 && errno == EINTR);
    return result;
}

long ZQ_TSocket::SendOnce(const void* source, ZQ_TUInt32 count) {
    long result;
    do {
        result = send(GetHandle(), source, count, MSG_NOSIGNAL);
    } while (result < 0 && errno == EINTR);
    return result;
}

// A receive that ended without data: the receive time-out of a blocking socket, or a failure
// (the peer closing counts as one).
void ZQ_TSocket::RaiseReceiveFailure(long result, ZQ_TUInt32 line) const {
    const bool timedOut =
        result < 0 && m_connection->mode != NonBlocking && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (result == 0) {
        errno = 0;
    }
    const ZQ_TString text = FailureText();
    if (timedOut) {
        ZQ_Raise<ZQ_ESocketTimeOutException>(text, kZQ_SourceTSocket, line);
    }
    ZQ_Raise<ZQ_ECouldNotReadFromSocket>(text, kZQ_SourceTSocket, line);
}

void ZQ_TSocket::SetPeer(ZQ_TUInt32 address, ZQ_TUInt16 port) {
    m_connection->peerAddress = address;
    m_connection->peerPort = port;
}

ZQ_TUInt32 ZQ_TSocket::ReceiveAtLeast(void* destination, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    if (minimum == 0 || minimum > maximum) {
        return 0;
    }
    auto* at = static_cast<ZQ_TUInt8*>(destination);
    ZQ_TUInt32 total = 0;
    for (;;) {
        const long result = ReceiveOnce(at + total, maximum - total, false);
        if (result <= 0) {
            RaiseReceiveFailure(result, __LINE__);
        }
        total += static_cast<ZQ_TUInt32>(result);
        if (total >= minimum || m_connection->mode != Complete) {
            return total;
        }
    }
}

ZQ_TUInt32 ZQ_TSocket::Peek(void* destination, ZQ_TUInt32 count) {
    if (count == 0) {
        return 0;
    }
    const long result = ReceiveOnce(destination, count, true);
    if (result < 0) {
        RaiseReceiveFailure(result, __LINE__);
    }
    return static_cast<ZQ_TUInt32>(result);
}

ZQ_TUInt32 ZQ_TSocket::Receive(void* destination, ZQ_TUInt32 count) {
    return ReceiveAtLeast(destination, count, count);
}

ZQ_TUInt32 ZQ_TSocket::Send(const void* source, ZQ_TUInt32 count) {
    if (m_isBuffered) {
        const ZQ_TUInt64 needed = static_cast<ZQ_TUInt64>(m_outLength) + count;
        if (needed > 0xFFFFFFFFULL) {
            ZQ_Raise<ZQ_EOutOfMemory>(kZQ_SourceTSocket, __LINE__);
        }
        if (m_outCapacity < needed) {
            const ZQ_TUInt64 capacity = (needed + 1023) / 1024 * 1024;
            m_outBuffer = static_cast<ZQ_TUInt8*>(ZQ_Realloc(m_outBuffer, capacity));
            m_outCapacity = static_cast<ZQ_TUInt32>(capacity);
        }
        std::memcpy(m_outBuffer + m_outLength, source, count);
        m_outLength += count;
        return count;
    }
    if (count == 0) {
        return 0;
    }
    const long result = SendOnce(source, count);
    if (result < 0) {
        ZQ_Raise<ZQ_ECouldNotWriteToSocket>(FailureText(), kZQ_SourceTSocket, __LINE__);
    }
    return static_cast<ZQ_TUInt32>(result);
}

ZQ_TInt32 ZQ_TSocket::GetMode() const {
    return m_connection->mode;
}

ZQ_TInt32 ZQ_TSocket::SetMode(ZQ_TInt32 mode) {
    const ZQ_TInt32 previous = m_connection->mode;
    if (mode == kGracefulClose) {
        m_connection->gracefulClose = true;
        return previous;
    }
    m_connection->mode = mode;
    const int handle = GetHandle();
    const int flags = fcntl(handle, F_GETFL);
    if (flags >= 0) {
        fcntl(handle, F_SETFL, mode == NonBlocking ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
    }
    ZQTSocketSetOption(handle, IPPROTO_TCP, TCP_NODELAY, 1);
    return previous;
}

bool ZQ_TSocket::SetBuffered(bool flag) {
    const bool previous = m_isBuffered;
    if (flag != previous) {
        Flush();
        m_isBuffered = flag;
    }
    return previous;
}

ZQ_TInt32 ZQ_TSocket::GetReceiveTimeout() const {
    return ZQTSocketReadTimeout(GetHandle(), SO_RCVTIMEO);
}

ZQ_TInt32 ZQ_TSocket::SetReceiveTimeout(ZQ_TInt32 milliseconds) {
    return ZQTSocketWriteTimeout(GetHandle(), SO_RCVTIMEO, milliseconds);
}

ZQ_TInt32 ZQ_TSocket::GetSendTimeout() const {
    return ZQTSocketReadTimeout(GetHandle(), SO_SNDTIMEO);
}

ZQ_TInt32 ZQ_TSocket::SetSendTimeout(ZQ_TInt32 milliseconds) {
    return ZQTSocketWriteTimeout(GetHandle(), SO_SNDTIMEO, milliseconds);
}

ZQ_TUInt32 ZQ_TSocket::GetLocalAddress() const {
    sockaddr_in own{};
    socklen_t length = sizeof(own);
    if (getsockname(GetHandle(), reinterpret_cast<sockaddr*>(&own), &length) != 0) {
        return 0;
    }
    return ntohl(own.sin_addr.s_addr);
}

ZQ_TUInt16 ZQ_TSocket::GetLocalPort() const {
    sockaddr_in own{};
    socklen_t length = sizeof(own);
    if (getsockname(GetHandle(), reinterpret_cast<sockaddr*>(&own), &length) != 0) {
        return 0;
    }
    return ntohs(own.sin_port);
}

bool ZQ_TSocket::HasData() const {
    int ready = 0;
    return GetHandle() != kNoHandle && ioctl(GetHandle(), FIONREAD, &ready) == 0 && ready > 0;
}

bool ZQ_TSocket::IsDisconnected() {
    if (GetHandle() == kNoHandle) {
        return true;
    }
    pollfd watched{GetHandle(), POLLIN | POLLPRI, 0};
    const int result = poll(&watched, 1, 0);
    if (result < 0 || (watched.revents & (POLLERR | POLLNVAL)) != 0) {
        return true;
    }
    if ((watched.revents & (POLLIN | POLLHUP)) == 0) {
        return false;
    }
    if (m_connection->isBound) {
        return false;
    }
    char byte = 0;
    long peeked;
    do {
        peeked = recv(GetHandle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    } while (peeked < 0 && errno == EINTR);
    return peeked != 1;
}

bool ZQ_TSocket::SetKeepAlive(bool flag) {
    const int value = flag ? 1 : 0;
    return setsockopt(GetHandle(), SOL_SOCKET, SO_KEEPALIVE, &value, sizeof(value)) == 0;
}

bool ZQ_TSocket::Close() {
    if (m_connection == nullptr) {
        return false;
    }
    if (!m_connection->gracefulClose) {
        if (m_connection->handle != kNoHandle) {
            if (ZQTSocketAbortiveClose(m_connection->handle) != 0) {
                return false;
            }
            m_connection->handle = kNoHandle;
        }
        return true;
    }
    const int handle = m_connection->handle;
    if (handle == kNoHandle || shutdown(handle, SHUT_WR) != 0) {
        return false;
    }
    char scratch[256];
    while (recv(handle, scratch, sizeof(scratch), 0) > 0) {
    }
    if (ZQTSocketAbortiveClose(handle) != 0) {
        return false;
    }
    m_connection->handle = kNoHandle;
    return true;
}

bool ZQ_TSocket::Flush() {
    if (m_outLength == 0) {
        return true;
    }
    const long sent = SendOnce(m_outBuffer, m_outLength);
    if (sent < 0 || static_cast<ZQ_TUInt32>(sent) != m_outLength) {
        ZQ_Raise<ZQ_ECouldNotWriteToSocket>(kZQ_SourceTSocket, __LINE__);
    }
    m_outLength = 0;
    return true;
}

ZQ_TUInt32 ZQ_TSocket::Available() {
    int ready = 0;
    if (GetHandle() == kNoHandle || ioctl(GetHandle(), FIONREAD, &ready) != 0 || ready < 0) {
        return 0;
    }
    return static_cast<ZQ_TUInt32>(ready);
}

ZQ_TUInt32 ZQ_TSocket::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    const ZQ_TUInt32 total = ReceiveAtLeast(buffer, minimum, maximum);
    if (total < minimum) {
        ZQ_Raise<ZQ_ECouldNotReadFromSocket>(kZQ_SourceTSocket, __LINE__);
    }
    return total;
}

ZQ_IStream& ZQ_TSocket::Read(void* buffer, ZQ_TUInt32 count) {
    if (ReceiveAtLeast(buffer, count, count) != count) {
        ZQ_Raise<ZQ_ECouldNotReadFromSocket>(kZQ_SourceTSocket, __LINE__);
    }
    return *this;
}

ZQ_TUInt8 ZQ_TSocket::Read() {
    ZQ_TUInt8 byte = 0;
    if (ReceiveAtLeast(&byte, 1, 1) != 1) {
        ZQ_Raise<ZQ_ECouldNotReadFromSocket>(kZQ_SourceTSocket, __LINE__);
    }
    return byte;
}

bool ZQ_TSocket::Skip(ZQ_TUInt32 count) {
    ZQ_TUInt8 small[1008];
    ZQ_TUInt8* scratch = count <= sizeof(small) ? small : static_cast<ZQ_TUInt8*>(ZQ_Malloc(count));
    ZQ_TUInt32 total = 0;
    try {
        total = ReceiveAtLeast(scratch, count, count);
    } catch (...) {
        if (scratch != small) {
            ZQ_Free(scratch);
        }
        throw;
    }
    if (scratch != small) {
        ZQ_Free(scratch);
    }
    return total == count;
}

ZQ_IStream& ZQ_TSocket::Write(const void* bytes, ZQ_TUInt32 count) {
    if (Send(bytes, count) != count) {
        ZQ_Raise<ZQ_ECouldNotWriteToSocket>(kZQ_SourceTSocket, __LINE__);
    }
    return *this;
}

ZQ_IStream& ZQ_TSocket::Write(ZQ_TUInt8 byte) {
    return Write(&byte, 1);
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TSocket, ZQ_TObject, &ZQTSocketFactory, nullptr,
                       &ZQ_IStream::StaticClassInfo)

void* ZQ_TSocket::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TSocket")) {
        return const_cast<ZQ_TSocket*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}
