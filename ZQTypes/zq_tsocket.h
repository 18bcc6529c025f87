#pragma once

// The foundation's TCP socket over IPv4, a byte stream; copies share one connection. Also the
// socket set that waits for readable members and the connected socket pair.

#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tobject.h"
#include "ZQTypes/zq_tstring.h"

class ZQ_TSocket : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    enum Mode : ZQ_TInt32 { Complete = 0, Partial = 1, NonBlocking = 2 };
    // Given to SetMode: no mode, it makes Close shut the connection down gracefully.
    static constexpr ZQ_TInt32 kGracefulClose = 3;
    static constexpr int kNoHandle = -1;

    struct Connection {
        int handle;
        ZQ_TInt32 refCount;
        bool isBound;
        ZQ_TInt32 mode;
        ZQ_TUInt32 peerAddress;
        ZQ_TUInt16 peerPort;
        bool gracefulClose;
    };

    // A new unconnected blocking socket with TCP_NODELAY and keep-alive.
    ZQ_TSocket();
    // Over an existing connection, taking over one reference.
    explicit ZQ_TSocket(Connection* connection);
    // Shares the other's connection and copies its pending output.
    ZQ_TSocket(const ZQ_TSocket& other);
    ZQ_TSocket& operator=(const ZQ_TSocket& other) { return Assign(other); }
    // Flushes (ignoring failures) and releases the connection.
    ~ZQ_TSocket() override;

    // The local host name (cached; "localhost" when it cannot be had in 79 bytes); the short
    // form ends before the first dot that is not the first character.
    static ZQ_TString GetHostName(bool shortForm = false);

    virtual ZQ_TSocket& Assign(const ZQ_TSocket& other);
    virtual ZQ_TSocket& Renew();
    virtual ZQ_TSocket& Bind(ZQ_TUInt16 port, bool reuse);
    virtual ZQ_TSocket& Listen(ZQ_TInt32 backlog);
    // False on failure, raising nothing. The address in host byte order.
    virtual bool Connect(ZQ_TUInt32 address, ZQ_TUInt16 port);
    // An empty name means "localhost".
    virtual bool Connect(const ZQ_TString& host, ZQ_TUInt16 port);
    // A new socket owned by the caller.
    virtual ZQ_TSocket* Accept();
    virtual ZQ_TUInt32 GetPeerAddress() const;
    virtual ZQ_TUInt16 GetPeerPort() const;
    virtual ZQ_TUInt32 Peek(void* destination, ZQ_TUInt32 count);
    virtual ZQ_TUInt32 Receive(void* destination, ZQ_TUInt32 count);
    virtual ZQ_TUInt32 Send(const void* source, ZQ_TUInt32 count);
    virtual ZQ_TInt32 GetMode() const;
    virtual ZQ_TInt32 SetMode(ZQ_TInt32 mode);
    virtual bool IsBuffered() const { return m_isBuffered; }
    virtual bool SetBuffered(bool flag);
    virtual ZQ_TInt32 GetReceiveTimeout() const;
    // Negative: no time-out; 0 becomes 1 ms. Answers the previous value, -1 when unreadable.
    virtual ZQ_TInt32 SetReceiveTimeout(ZQ_TInt32 milliseconds);
    virtual ZQ_TInt32 GetSendTimeout() const;
    virtual ZQ_TInt32 SetSendTimeout(ZQ_TInt32 milliseconds);
    virtual ZQ_TUInt32 GetLocalAddress() const;
    virtual ZQ_TUInt16 GetLocalPort() const;
    virtual bool HasData() const;
    virtual bool IsDisconnected();
    virtual bool SetKeepAlive(bool flag);

    bool Close() override;
    bool Flush() override;
    bool IsReadable() const override { return true; }
    bool IsWritable() const override { return true; }
    ZQ_TUInt32 Available() override;
    ZQ_TUInt32 Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override;
    ZQ_IStream& Read(void* buffer, ZQ_TUInt32 count) override;
    ZQ_TUInt8 Read() override;
    bool Skip(ZQ_TUInt32 count) override;
    ZQ_IStream& Write(const void* bytes, ZQ_TUInt32 count) override;
    ZQ_IStream& Write(ZQ_TUInt8 byte) override;

    int GetHandle() const { return m_connection == nullptr ? kNoHandle : m_connection->handle; }
    ZQ_TUInt32 GetPendingLength() const { return m_outLength; }
    ZQ_TUInt32 GetPendingCapacity() const { return m_outCapacity; }
    Connection* GetConnection() const { return m_connection; }
    // A new connection over a fresh platform socket; ZQ_ECouldNotCreateSocket.
    static Connection* CreateConnection();
    // Gives up one reference; the last closes the socket abortively.
    static void ReleaseConnection(Connection* connection);

protected:
    // Loops until minimum bytes came (Complete) or returns after the first chunk.
    ZQ_TUInt32 ReceiveAtLeast(void* destination, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum);
    // One platform receive or send; negative on failure with errno set (EAGAIN for a receive
    // time-out).
    virtual long ReceiveOnce(void* destination, ZQ_TUInt32 count, bool peek);
    virtual long SendOnce(const void* source, ZQ_TUInt32 count);
    // The message of a failed receive or send; empty gives the class name and the system error.
    virtual ZQ_TString FailureText() const { return ZQ_TString(); }
    // A time-out (ZQ_ESocketTimeOutException) or another read failure.
    [[noreturn]] void RaiseReceiveFailure(long result, ZQ_TUInt32 line) const;
    void SetPeer(ZQ_TUInt32 address, ZQ_TUInt16 port);

private:
    void CopyPendingFrom(const ZQ_TSocket& other);
    void DropPending();

    bool m_isBuffered = false;
    ZQ_TUInt8* m_outBuffer = nullptr;
    ZQ_TUInt32 m_outCapacity = 0;
    ZQ_TUInt32 m_outLength = 0;
    Connection* m_connection = nullptr;
};

class ZQ_TSocketSet : public ZQ_TObject {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    static constexpr ZQ_TUInt32 kMaximumMembers = 512;
    struct Sets;

    ZQ_TSocketSet();
    explicit ZQ_TSocketSet(const ZQ_TSocket& socket);
    ZQ_TSocketSet(const ZQ_TSocketSet& other);
    ZQ_TSocketSet& operator=(const ZQ_TSocketSet& other) { return Assign(other); }
    ~ZQ_TSocketSet() override;

    virtual ZQ_TSocketSet Union(const ZQ_TSocketSet& other) const;
    virtual ZQ_TSocketSet Union(const ZQ_TSocket& socket) const;
    virtual ZQ_TSocketSet Difference(const ZQ_TSocketSet& other) const;
    virtual ZQ_TSocketSet Difference(const ZQ_TSocket& socket) const;
    virtual ZQ_TSocketSet& Assign(const ZQ_TSocketSet& other);
    virtual ZQ_TSocketSet& Assign(const ZQ_TSocket& socket);
    // A member beyond 512 is silently not added.
    virtual ZQ_TSocketSet& Add(const ZQ_TSocketSet& other);
    virtual ZQ_TSocketSet& Add(const ZQ_TSocket& socket);
    virtual ZQ_TSocketSet& Remove(const ZQ_TSocketSet& other);
    virtual ZQ_TSocketSet& Remove(const ZQ_TSocket& socket);
    virtual ZQ_TSocketSet& ClearResults();
    // True when some member is readable or failed; negative waits without limit.
    virtual bool Wait(ZQ_TInt32 milliseconds);
    virtual bool IsReadable(const ZQ_TSocket& socket) const;
    virtual bool HasFailed(const ZQ_TSocket& socket) const;
    ZQ_TUInt32 GetCount() const;

private:
    Sets* m_sets;
};

class ZQ_TSocketPair : public ZQ_TObject {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    // Two connected sockets over 127.0.0.1; the accept gives up after 5 s
    // (ZQ_ENoConnectionForAccept).
    ZQ_TSocketPair();
    ZQ_TSocketPair(const ZQ_TSocketPair&) = delete;
    ZQ_TSocketPair& operator=(const ZQ_TSocketPair&) = delete;
    ~ZQ_TSocketPair() override;

    // 0 or below: the accepted end; above 0: the connecting end.
    virtual ZQ_TSocket& Get(ZQ_TInt32 index) const;

private:
    ZQ_TSocket* m_ends[2] = {nullptr, nullptr};
};
