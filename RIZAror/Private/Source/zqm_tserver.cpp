/*
 * Gives callers a server object that forwards its work to an implementation object it owns. The
 * implementation keeps a reference back and calls this object to log, dispatch requests, shut down
 * and report dropped connections, so control passes through both in turn.
 */
#include "RIZAror/zqm_tserver.h"

#include "RIZAror/Private/Source/zqm_tserverimpl.h"

ZQM_TServer::ZQM_TServer() : m_impl(std::make_unique<ZQM_TServerImpl>(*this)) {}

ZQM_TServer::~ZQM_TServer() {
    // Close comes first, while m_impl is still set: the threads it waits for may log or dispatch
    // through this object, and reset empties the pointer before it deletes.
    m_impl->Close();
    m_impl.reset();
}

void ZQM_TServer::Shutdown() {
    m_impl->Shutdown();
}

void ZQM_TServer::SetDebugLevel(ZQ_TInt32 level) {
    m_impl->SetDebugLevel(level);
}

void ZQM_TServer::Log(const std::string& text) {
    Log(text.c_str());
}

void ZQM_TServer::Log(const ZQ_TString& text) {
    Log(text.GetUTF8());
}

void ZQM_TServer::Log(const char* text) {
    m_impl->Log(text);
}

bool ZQM_TServer::WaitForDaemonCommand(ZQ_TInt32 milliseconds) {
    return m_impl->WaitForDaemonCommand(milliseconds);
}

void ZQM_TServer::HandleRequest(const ZQ_TDict& request, ZQ_TAny& result) {
    m_impl->HandleRequest(request, result);
}

void ZQM_TServer::ConnectionDropped(ZQM_TServerSocket&) {}

bool ZQM_TServer::IsIdle() {
    return m_impl->IsIdle();
}

void ZQM_TServer::Start(const ZQ_TString& serverName, ZQ_TUInt16 port, const std::string& address) {
    m_impl->Start(serverName, port, address);
}

ZQ_TUInt16 ZQM_TServer::GetPort() const {
    return m_impl->GetPort();
}

void ZQM_TServer::RegisterMethod(const ZQ_TString& name, MethodHandler handler, bool asynchronous) {
    m_impl->RegisterMethod(name, std::move(handler), asynchronous);
}

namespace {
ZQ_TObject* ZQMServerFactory() {
    return new ZQM_TServer();
}
} // namespace

ZQ_DEFINE_CLASS_RECORD(ZQM_TServer, ZQ_TObject, &ZQMServerFactory, nullptr)

void* ZQM_TServer::QueryInterface(const char* name) const {
    // A null name asks for the class record, not for a part of the object.
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQM_TServer")) {
        return const_cast<ZQM_TServer*>(this);
    }
    return ZQ_TObject::QueryInterface(name);
}
