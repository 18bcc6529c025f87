#pragma once

// The state and the work of a middleware server: its network context, connections and their
// block cycle, the method table, the worker pool, asynchronous methods and the daemon link.

#include "RIZAror/zqm_tclient.h"
#include "RIZAror/zqm_threadpool.h"
#include "RIZAror/zqm_tserver.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tmutex.h"
#include "ZQTypes/zq_tsocket.h"
#include "ZQTypes/zq_turl.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <condition_variable>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class ZQ_EException;

class ZQM_TServerSocket : public boost::asio::ip::tcp::socket {
public:
    using boost::asio::ip::tcp::socket::socket;
};

// One client's connection: a strict cycle of reading one request block, processing it and
// writing one reply block.
class ZQM_TConnection {
public:
    explicit ZQM_TConnection(boost::asio::io_context& context);
    ZQM_TConnection(const ZQM_TConnection&) = delete;
    ZQM_TConnection& operator=(const ZQM_TConnection&) = delete;

    boost::asio::io_context& context;
    ZQM_TServerSocket socket;
    // Set while the reply to the current request will be sent from another thread.
    std::atomic<bool> asyncMark{false};
    ZQ_TString clientIdentification;
    ZQ_TMemoryStream buffer;
    ZQ_TDataStream data;
    std::atomic<ZQ_TInt64> lastActivity{0};
};

using ZQM_TConnectionRef = std::shared_ptr<ZQM_TConnection>;

// The request's reference to its connection; never crosses the wire.
class PackableConnectionHandle : public ZQ_TObject, public virtual ZQ_IPackable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    PackableConnectionHandle() = default;
    explicit PackableConnectionHandle(ZQM_TConnectionRef connection);
    PackableConnectionHandle(const PackableConnectionHandle& other) = default;
    ~PackableConnectionHandle() override = default;

    virtual ZQM_TConnectionRef& Get() { return m_connection; }
    virtual const ZQM_TConnectionRef& Get() const { return m_connection; }
    virtual PackableConnectionHandle& Assign(ZQM_TConnectionRef&& connection);
    virtual PackableConnectionHandle& Assign(const ZQM_TConnectionRef& connection);
    virtual PackableConnectionHandle& Assign(PackableConnectionHandle&& other);
    virtual PackableConnectionHandle& Assign(const PackableConnectionHandle& other);

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    bool IsEqual(const ZQ_IPackable* other) const override;
    ZQ_IPackable* Duplicate() override;

private:
    ZQM_TConnectionRef m_connection;
};

class ZQM_TServerImpl {
public:
    using MethodHandler = ZQM_TServer::MethodHandler;
    struct MethodEntry {
        MethodHandler handler;
        bool asynchronous = false;
    };

    static constexpr ZQ_TUInt32 kMaximumRequestSize = 20971520;

    explicit ZQM_TServerImpl(ZQM_TServer& owner);
    ZQM_TServerImpl(const ZQM_TServerImpl&) = delete;
    ZQM_TServerImpl& operator=(const ZQM_TServerImpl&) = delete;
    ~ZQM_TServerImpl();
    // The destruction's work, while the owner is still whole: stops accepting, leaves the
    // daemon, ends the I/O thread, drops the connections, stops the pool and waits for methods
    // running on threads of their own. A derived server calls it first in its destructor, so
    // nothing calls its overrides while it is being destroyed. Once only.
    void Close();

    // ---- configuration, methods, dispatch, log ----
    void RegisterMethod(const ZQ_TString& name, MethodHandler handler, bool asynchronous);
    void HandleRequest(const ZQ_TDict& request, ZQ_TAny& result);
    void SetDebugLevel(ZQ_TInt32 level);
    ZQ_TInt32 GetDebugLevel() const { return m_debugLevel; }
    void Log(const char* text);
    // The text, then the object in the human-readable form, when the level lets it through.
    void LogObject(ZQ_TInt32 level, const char* text, const ZQ_IInterface& object);
    void Shutdown();
    void StopAccepting();
    bool IsIdle();
    ZQ_TString GetServerName() const;
    bool IsShuttingDown() const { return m_shuttingDown; }
    bool UsesThreadPool() const { return m_useThreadPool; }
    ThreadPool* GetThreadPool() const { return m_threadPool.get(); }
    ZQ_TUInt32 GetMinThreads() const { return m_minThreads; }
    ZQ_TUInt32 GetMaxThreads() const { return m_maxThreads; }
    ZQ_TUInt32 GetIdleThreadTimeout() const { return m_idleThreadTimeout; }
    const ZQ_TString& GetDaemonHost() const { return m_daemonHost; }
    ZQ_TUInt16 GetRegistrationNumber() const { return m_registrationNumber; }
    void SetDefaultHandler(MethodHandler handler);
    void SetProcessOnPool(bool onPool) { m_processOnPool = onPool; }
    ZQ_TMutex& GetMutex() { return m_mutex; }
    std::list<ZQM_TConnectionRef> GetConnections();
    // Method names in table order.
    std::list<ZQ_TString> GetMethodNames();

    // ---- start (bind, listen, accept, greet, first registration) ----
    void Start(const ZQ_TString& serverName, ZQ_TUInt16 port, const std::string& address);
    ZQ_TUInt16 GetPort() const;

    // ---- connections and blocks ----
    void DoReadBlockSize(const ZQM_TConnectionRef& connection,
                         const boost::system::error_code& error, std::size_t transferred);
    void DoReadBlock(const ZQM_TConnectionRef& connection, const boost::system::error_code& error,
                     std::size_t transferred);
    void DoProcessBlock(const ZQM_TConnectionRef& connection,
                        const boost::system::error_code& error);
    void ProcessRequest(const ZQM_TConnectionRef& connection);
    void ProcessRequestOnPool(const ZQM_TConnectionRef& connection);
    void SendReply(const ZQM_TConnectionRef& connection, bool success, const ZQ_TAny& value);
    void CompressBlock(const ZQM_TConnectionRef& connection, const ZQ_TAny& result);
    void CloseConnection(const ZQM_TConnectionRef& connection, const std::string& failure,
                         bool networkError, const boost::system::error_code& error, int line,
                         const char* file);
    void RemoveConnection(const ZQM_TConnectionRef& connection);
    ZQ_TURL GetPeerURL(const ZQM_TConnection& connection, bool resolveNames);
    boost::asio::io_context& GetContext() { return m_context; }
    // Adds a connected socket to the list and greets it; its block cycle follows.
    void AddConnection(ZQM_TConnectionRef connection);

    // ---- asynchronous methods ----
    void SubmitRequest(const MethodHandler& handler, std::shared_ptr<ZQ_TDict> request);
    void MarkAsyncRequest(const ZQ_TDict& request);
    void RunAsyncRequest(const MethodHandler& handler, const std::shared_ptr<ZQ_TDict>& request);
    void SendAsyncReply(const ZQ_TDict& request, bool success, const ZQ_TAny& value);
    void SendAsyncException(const ZQ_TDict& request, const ZQ_EException& exception);

    // ---- daemon link ----
    bool WaitForDaemonCommand(ZQ_TInt32 milliseconds);
    void DisconnectFromDaemon();
    ZQM_TClient& GetDaemonClient() { return m_daemonClient; }
    // Test seam: how "FORCEQUIT" ends the process (std::exit by default).
    void SetExitFunction(std::function<void(int)> exitFunction);

private:
    template <typename Step>
    void Guarded(const ZQM_TConnectionRef& connection, int line, Step step);
    void ReadConfiguration();
    void CreateThreadPool();
    void RegisterBuiltInMethods();
    void StartAccept();
    void StartWrite(const ZQM_TConnectionRef& connection);
    void FinishBlock(const ZQM_TConnectionRef& connection);
    void ReplyFailure(const ZQM_TConnectionRef& connection, std::exception_ptr failure);
    void Register();
    void Touch(ZQM_TConnection* connection);
    void ReplyFailedReply(const ZQ_TDict& request, const ZQ_EException& exception);
    void LogPoolFailure(const ZQM_TConnectionRef& connection, std::exception_ptr failure);
    void StopNetwork();

    boost::asio::io_context m_context;
    boost::asio::ip::tcp::acceptor m_acceptor;
    std::atomic<ZQ_TInt64> m_lastActivity{0};
    std::list<ZQM_TConnectionRef> m_connections;
    ZQ_TMutex m_mutex;
    MethodHandler m_defaultHandler;
    std::atomic<ZQ_TInt32> m_debugLevel{0};
    std::atomic<bool> m_shuttingDown{false};
    ZQ_TString m_serverName;
    ZQ_TUInt16 m_registrationNumber = 0;
    ZQ_TSocketSet m_daemonSockets;
    ZQM_TClient m_daemonClient;
    ZQ_TString m_buildNumber{"158"};
    ZQ_TString m_version{"22.1.0"};
    ZQ_TString m_daemonHost;
    bool m_noLongerAccepting = false;
    bool m_useThreadPool = true;
    std::unique_ptr<ThreadPool> m_threadPool;
    ZQ_TUInt32 m_minThreads = 1;
    ZQ_TUInt32 m_maxThreads = 5;
    ZQ_TUInt32 m_idleThreadTimeout = 15;
    std::map<ZQ_TString, MethodEntry> m_methods;
    std::mutex m_methodsMutex;
    std::atomic<bool> m_processOnPool{false};
    ZQM_TServer& m_owner;

    std::thread m_ioThread;
    std::atomic<bool> m_closed{false};
    std::function<void(int)> m_exit;
    // Asynchronous methods running on threads of their own; the destructor waits for them.
    std::mutex m_detachedMutex;
    std::condition_variable m_detachedDone;
    int m_detachedRunning = 0;
};
