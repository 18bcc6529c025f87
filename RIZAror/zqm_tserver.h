#pragma once

// The answering side of the middleware: receives remote calls from middleware clients over TCP,
// hands each to a named server method and sends the result (or its failure) back on the same
// connection. A named server registers with the middleware daemon and obeys its commands.

#include "ZQTypes/zq_tobject.h"
#include "ZQTypes/zq_tstring.h"

#include <functional>
#include <memory>
#include <string>

class ZQ_TAny;
class ZQ_TDict;
class ZQM_TServerImpl;
class ZQM_TServerSocket;

class ZQM_TServer : public ZQ_TObject {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    // Reads the request's parameters, stores its answer in the result, fails by raising.
    using MethodHandler = std::function<void(const ZQ_TDict& request, ZQ_TAny& result)>;

    // Reads the configuration and registers the built-in methods; starts nothing.
    ZQM_TServer();
    ZQM_TServer(const ZQM_TServer&) = delete;
    ZQM_TServer& operator=(const ZQM_TServer&) = delete;
    ~ZQM_TServer() override;

    virtual void Shutdown();
    virtual void SetDebugLevel(ZQ_TInt32 level);
    virtual void Log(const std::string& text);
    virtual void Log(const ZQ_TString& text);
    // Every log line of the server goes through this one.
    virtual void Log(const char* text);
    // Serves the daemon link: false when nothing happened within the milliseconds (negative: no
    // limit), true otherwise.
    virtual bool WaitForDaemonCommand(ZQ_TInt32 milliseconds);
    virtual void HandleRequest(const ZQ_TDict& request, ZQ_TAny& result);
    // Called by nothing; kept for derived servers.
    virtual void Reserved() {}
    // A connection with this socket is being removed.
    virtual void ConnectionDropped(ZQM_TServerSocket& socket);
    // No connection waits for the reply of an asynchronous method.
    virtual bool IsIdle();

    // Binds the address (127.0.0.1 unless given) and port (0: any free one), listens, accepts
    // on an I/O thread and, for a name, registers with the daemon. ZQ_ECouldNotBindSocket when
    // the address cannot be bound.
    void Start(const ZQ_TString& serverName = ZQ_TString(), ZQ_TUInt16 port = 0,
               const std::string& address = "127.0.0.1");
    // The listening socket's local port.
    ZQ_TUInt16 GetPort() const;
    void RegisterMethod(const ZQ_TString& name, MethodHandler handler, bool asynchronous = false);

    ZQM_TServerImpl& GetImpl() const { return *m_impl; }

private:
    std::unique_ptr<ZQM_TServerImpl> m_impl;
};
