#pragma once

// The client end of the middleware: one connection to one named server of the workflow server
// host, one remote call at a time under the client's lock. Calls go directly over TCP (the
// middleware daemon on port 8088 says where a named server listens) or, in tunnel mode, as one
// HTTPS POST each over a kept-alive TLS connection to port 443.

#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tstring.h"
#include "ZQTypes/zq_tzipstream.h"

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

class ZQM_TAuthenticator;
class ZQ_TSocket;

class ZQM_TClient : public ZQ_TObject {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    static constexpr ZQ_TUInt16 kDaemonPort = 8088;
    static constexpr ZQ_TUInt16 kTunnelPort = 443;
    static constexpr ZQ_TInt32 kDefaultConnectRetries = 5;
    static constexpr ZQ_TInt32 kDefaultConnectRetryPause = 1000;
    static constexpr ZQ_TInt32 kDefaultCallRetries = 5;
    static constexpr ZQ_TInt32 kDefaultTimeout = 120000;
    static constexpr ZQ_TInt32 kConnectTimeout = 30000;
    static constexpr ZQ_TInt64 kTunnelIdleLimit = 29000;
    // Restarts that use no attempt (a server asking to try again, a greeting naming another
    // server) in a row before the last failure is passed on.
    static constexpr ZQ_TInt32 kMaximumRestarts = 60;

    // Waits the milliseconds given; the connect and restart pauses go through it.
    using SleepFunction = std::function<void(ZQ_TInt32)>;
    // The system time in 100-ns ticks; the idle limit is measured with it.
    using ClockFunction = std::function<ZQ_TInt64()>;

    // No connect; a setup operation must follow before the first call.
    ZQM_TClient();
    // Connects at once to the named server (empty: the daemon itself) on the host.
    ZQM_TClient(const ZQ_TString& host, const ZQ_TString& serverName, ZQ_TUInt16 locateNumber = 0,
                ZQ_TInt32 locateFlag = 0);
    // Connects at once to the port of the host, trying connectRetries times.
    ZQM_TClient(const ZQ_TString& host, ZQ_TUInt16 port, ZQ_TInt32 connectRetries);
    ZQM_TClient(const ZQM_TClient&) = delete;
    ZQM_TClient& operator=(const ZQM_TClient&) = delete;
    ~ZQM_TClient() override;

    void SetServer(const ZQ_TString& host, const ZQ_TString& serverName, ZQ_TUInt16 locateNumber,
                   ZQ_TInt32 locateFlag);
    void SetHost(const ZQ_TString& host, ZQ_TUInt16 port);

    virtual bool UsesTunnel() const { return m_tunnel; }
    virtual std::shared_ptr<ZQM_TAuthenticator> GetAuthenticator() const;
    virtual void SetAuthenticator(std::shared_ptr<ZQM_TAuthenticator> authenticator);
    virtual ZQ_TInt32 GetTimeout() const { return m_timeout; }
    virtual ZQM_TClient& SetTimeout(ZQ_TInt32 milliseconds);
    virtual ZQM_TClient& Connect(const ZQ_TString& host, const ZQ_TString& serverName,
                                 ZQ_TUInt16 locateNumber, ZQ_TInt32 locateFlag);
    virtual ZQM_TClient& Connect(const ZQ_TString& host, ZQ_TUInt16 port);
    virtual ZQ_TString GetHost() const { return m_host; }
    // The IPv4 address of the connected peer, in host order.
    virtual ZQ_TUInt32 GetPeerAddress() const;
    virtual ZQ_TString GetServerName() const { return m_serverName; }
    virtual ZQ_TUInt16 GetLocateNumber() const { return m_locateNumber; }
    virtual ZQ_TUInt16 GetPort() const { return m_port; }
    virtual ZQ_TInt32 GetLocateFlag() const { return m_locateFlag; }
    // Answers the previous value.
    virtual ZQ_TInt32 SetLocateFlag(ZQ_TInt32 flag);
    // Runs the connect sequence under the lock.
    virtual ZQM_TClient& Connect();
    virtual ZQ_TSocket& GetSocket() const { return *m_socket; }
    // 0: whether the connection has dropped now; negative: waits until it drops; positive:
    // waits up to that long.
    virtual bool WaitForDisconnect(ZQ_TInt32 milliseconds);
    virtual ZQ_TInt32 GetConnectRetries() const { return m_connectRetries; }
    virtual ZQM_TClient& SetConnectRetries(ZQ_TInt32 retries);
    virtual ZQ_TInt32 GetConnectRetryPause() const { return m_connectRetryPause; }
    virtual ZQM_TClient& SetConnectRetryPause(ZQ_TInt32 milliseconds);
    virtual ZQ_TInt32 GetCallRetries() const { return m_callRetries; }
    virtual ZQM_TClient& SetCallRetries(ZQ_TInt32 retries);

    // One remote call; a failure the server reports is thrown as its own class.
    virtual void Call(ZQ_TInt32 timeout, const ZQ_IPackable& request, ZQ_TAny& reply);
    virtual void Call(const ZQ_IPackable& request, ZQ_TAny& reply);
    virtual ZQ_TAny Call(const ZQ_TString& method, const ZQ_TAny& p1, const ZQ_TAny& p2,
                         const ZQ_TAny& p3, const ZQ_TAny& p4, const ZQ_TAny& p5);
    virtual ZQ_TAny Call(const ZQ_TString& method, const ZQ_TAny& p1, const ZQ_TAny& p2,
                         const ZQ_TAny& p3, const ZQ_TAny& p4);
    virtual ZQ_TAny Call(const ZQ_TString& method, const ZQ_TAny& p1, const ZQ_TAny& p2,
                         const ZQ_TAny& p3);
    virtual ZQ_TAny Call(const ZQ_TString& method, const ZQ_TAny& p1, const ZQ_TAny& p2);
    virtual ZQ_TAny Call(ZQ_TInt32 timeout, const ZQ_TString& method, const ZQ_TAny& p1);
    virtual ZQ_TAny Call(const ZQ_TString& method, const ZQ_TAny& p1);
    virtual ZQ_TAny Call(ZQ_TInt32 timeout, const ZQ_TString& method);
    virtual ZQ_TAny Call(const ZQ_TString& method);
    virtual ZQ_TAny Call(ZQ_TInt32 timeout, const ZQ_IPackable& request);
    virtual ZQ_TAny Call(const ZQ_IPackable& request);

    // One call on this client with its lock held: connects when needed, sends, resends after
    // stream and socket failures, throws a server's failure as its own class.
    void Exchange(ZQ_TInt32 timeout, const ZQ_IPackable& request, ZQ_TAny& reply);

    // Test seams; by default the thread sleeps and the system clock is read.
    void SetSleepFunction(SleepFunction sleep);
    void SetClockFunction(ClockFunction clock);
    ZQ_TInt64 GetIdleLimit() const { return m_idleLimit; }

    static void SetUseTunnel(bool tunnel);
    static bool GetUseTunnel();
    static void SetUserAgent(const ZQ_TString& userAgent);
    static ZQ_TString GetUserAgent();
    // Product (or "TolvaQuarrandHub"), "/ZQ_PROG_GRANDOVE_V221.158 ", program (or the running
    // executable's file name), "/" and the system ("Linux " and the kernel release).
    static ZQ_TString MakeUserAgent(const ZQ_TString& product, const ZQ_TString& program);
    // The program's name as started (or "unknown"), "-" and the process id; computed once.
    static ZQ_TString GetClientIdentification();
    // Whether the host resolves to an address of a private IPv4 range or IPv6 site-local.
    static bool IsPrivateNetworkHost(const ZQ_TString& host);
    static void SetDefaultAuthenticator(std::shared_ptr<ZQM_TAuthenticator> authenticator);
    static void ResetDefaultAuthenticator();
    static std::shared_ptr<ZQM_TAuthenticator> GetDefaultAuthenticator();
    // Asks the daemon on port 8088 of the host where the server listens: host and port.
    static std::pair<ZQ_TString, ZQ_TUInt16> LocateServer(const ZQ_TString& host,
                                                          const ZQ_TString& serverName,
                                                          ZQ_TUInt16 locateNumber,
                                                          ZQ_TInt32 locateFlag);
    // The host and port of a locator's "scheme//host:port/rest" answer.
    static std::pair<ZQ_TString, ZQ_TUInt16> ParseLocation(const ZQ_TString& location);

private:
    void RunConnectSequence();
    ZQ_TString ConnectOnce();
    void ReadGreeting(ZQ_TUInt16& major, ZQ_TUInt16& minor, ZQ_TString& name);
    void SendIdentification();
    void SendAndReceive(ZQ_TInt32 timeout, const ZQ_IPackable& request);
    void Exchange(ZQ_TInt32 timeout, const ZQ_IPackable& request, ZQ_TAny& reply, bool resend);
    void CloseSocket();
    void Pause(ZQ_TInt32 milliseconds) const;
    ZQ_TInt64 Now() const;
    std::shared_ptr<ZQM_TAuthenticator> CurrentAuthenticator() const;

    ZQ_TInt32 m_connectRetries = kDefaultConnectRetries;
    ZQ_TInt32 m_connectRetryPause = kDefaultConnectRetryPause;
    ZQ_TInt32 m_callRetries = kDefaultCallRetries;
    ZQ_TInt32 m_timeout = kDefaultTimeout;
    ZQ_TMemoryStream m_buffer;
    ZQ_TZipStream m_unzip;
    ZQ_TDataStream m_data;
    bool m_tunnel;
    std::unique_ptr<ZQ_TSocket> m_socket;
    ZQ_TString m_host;
    ZQ_TString m_connectHost;
    ZQ_TString m_serverName;
    ZQ_TUInt16 m_locateNumber = 0;
    ZQ_TUInt16 m_port = 0;
    ZQ_TInt32 m_locateFlag = 0;
    std::mutex m_lock;
    ZQ_TInt64 m_idleLimit;
    ZQ_TInt64 m_lastCallTime = 0;
    ZQ_TString m_userAgent;
    std::shared_ptr<ZQM_TAuthenticator> m_authenticator;
    SleepFunction m_sleep;
    ClockFunction m_clock;
};
