/*
 * Runs a TCP server that answers packed request dictionaries with packed results. Start binds the
 * port and launches one I/O thread; an accepted connection is greeted, then cycles through reading
 * a length, reading a block, running a method and writing the reply from the same buffer. A method
 * runs on the I/O thread, on the pool or on a detached thread, and asyncMark says that the reply
 * is owed by a worker. A named server also registers with a daemon, whose commands
 * WaitForDaemonCommand carries out. Close stops the I/O thread and waits for the workers before
 * the shared state goes away.
 */
#include "RIZAror/Private/Source/zqm_tserverimpl.h"

#include "RIZAror/zqm_exceptions.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tcxxstream.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tlist.h"
#include "ZQTypes/zq_ttime.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const char kZQMSourceServer[] = "zqm_tserverimpl.cpp";

// Milliseconds of the steady clock: good for measuring how long ago something happened, as setting
// the system time does not move it, but not a time of day.
ZQ_TInt64 ZQMServerTicks() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Stamps the exception with this source and the caller's line, then throws it. Callers put no
// return after the call and rely on it not coming back.
void ZQMServerRaise(ZQ_EException&& exception, ZQ_TUInt32 line) {
    exception.SetOrigin(line, kZQMSourceServer).Throw();
}

// The failure reply of a method that threw: a middleware exception as it is, any other wrapped
// with its text where it has one, the wrapping marked as made at the caller's line.
ZQ_TAny ZQMServerFailureReply(std::exception_ptr failure, ZQ_TUInt32 line) {
    try {
        std::rethrow_exception(failure);
    } catch (const ZQ_EException& exception) {
        return ZQ_TAny(exception);
    } catch (const std::exception& exception) {
        ZQ_EException wrapped(ZQ_TString("Failed to handle request"),
                              ZQ_TAny(ZQ_TString(exception.what())));
        wrapped.SetOrigin(line, kZQMSourceServer);
        return ZQ_TAny(wrapped);
    } catch (...) {
        ZQ_EException wrapped(ZQ_TString("Unhandled exception while handling request"));
        wrapped.SetOrigin(line, kZQMSourceServer);
        return ZQ_TAny(wrapped);
    }
}

// A decimal setting: true with its value when set and all digits (an optional sign first).
bool ZQMServerReadNumber(const char* name, long long& value) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return false;
    }
    // Looks past an optional sign so that the digit count and the digit check see digits alone; a
    // lone "-" is refused by the next test.
    const char* digits = text;
    if (*digits == '-' || *digits == '+') {
        ++digits;
    }
    if (*digits == '\0') {
        return false;
    }
    for (const char* c = digits; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            return false;
        }
    }
    if (std::strlen(digits) > 12) {
        // Far beyond any level or count: kept out of the conversion rather than wrapped.
        value = (*text == '-') ? -1 : 999999999999LL;
        return true;
    }
    value = std::strtoll(text, nullptr, 10);
    return true;
}

// A value that replaces its default only when it is not lower.
ZQ_TUInt32 ZQMServerReadAtLeast(const char* name, ZQ_TUInt32 fallback) {
    long long value = 0;
    // Unset, malformed and too low settings end alike in the default. With a default of 20, "8"
    // gives 20 and "64" gives 64; a value above 32 bits is held at 0xFFFFFFFF instead of being cut
    // to its low bits.
    if (!ZQMServerReadNumber(name, value) || value < static_cast<long long>(fallback)) {
        return fallback;
    }
    return value > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<ZQ_TUInt32>(value);
}

std::string ZQMServerPrinted(const ZQ_EException& exception) {
    std::ostringstream out;
    exception.Print(out);
    return out.str();
}

// What the log shows of a request: the method and which keys it holds, each parameter only by
// its class (a number by its type), so that a password sent as a parameter never reaches the
// log. Never fails: it is written from the handlers of failures.
std::string ZQMServerDescribeRequest(const ZQ_TDict& request) {
    try {
        std::string text = "{ M = ";
        const ZQ_TAny* method = request.Find("M");
        const auto* name = method == nullptr
                               ? nullptr
                               : static_cast<const ZQ_TString*>(method->CastValue("ZQ_TString"));
        text += name == nullptr ? std::string("?") : "\"" + std::string(name->GetUTF8()) + "\"";
        // Parameters are numbered from P1 without gaps, so the first absent key ends the list: a
        // request with P1 and P3 shows P1 alone.
        for (int i = 1; i <= 99; ++i) {
            const std::string key = "P" + std::to_string(i);
            const ZQ_TAny* value = request.Find(key.c_str());
            if (value == nullptr) {
                break;
            }
            const ZQ_TClassInfo* record = value->GetClassInfo();
            text += ", " + key + " : ";
            text += record != nullptr && record->name != nullptr ? record->name : "?";
        }
        if (request.HasKey("PZIPPED")) {
            text += ", PZIPPED";
        }
        return text + " }";
    } catch (...) {
        return "!#*@$";
    }
}

ZQ_TUInt32 ZQMServerHardwareThreads() {
    // The standard library may answer 0 when it cannot tell. Counting that as 1 keeps the default
    // pool maximum, five times this number, above zero.
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : count;
}

} // namespace

// ---- the connection and its handle ----

ZQM_TConnection::ZQM_TConnection(boost::asio::io_context& ioContext)
    : context(ioContext), socket(ioContext) {
    // The stream works on the connection's own buffer, so request and reply share the same memory:
    // a request has to be unpacked before its reply is packed. The buffer grows to hold replies of
    // a size not known beforehand.
    buffer.SetGrowable(true);
    data.Attach(&buffer);
    lastActivity = ZQMServerTicks();
}

PackableConnectionHandle::PackableConnectionHandle(ZQM_TConnectionRef connection)
    : m_connection(std::move(connection)) {}

PackableConnectionHandle& PackableConnectionHandle::Assign(ZQM_TConnectionRef&& connection) {
    m_connection = std::move(connection);
    connection.reset();
    return *this;
}

PackableConnectionHandle& PackableConnectionHandle::Assign(const ZQM_TConnectionRef& connection) {
    m_connection = connection;
    return *this;
}

PackableConnectionHandle& PackableConnectionHandle::Assign(PackableConnectionHandle&& other) {
    // Without this test, assigning a handle to itself would reset the very connection it should
    // keep.
    if (&other != this) {
        m_connection = std::move(other.m_connection);
        other.m_connection.reset();
    }
    return *this;
}

PackableConnectionHandle& PackableConnectionHandle::Assign(const PackableConnectionHandle& other) {
    m_connection = other.m_connection;
    return *this;
}

// A handle refers to a live connection in this process, which has no meaning as bytes. It travels
// inside the request dictionary to the method, and packing that entry raises.
void PackableConnectionHandle::Pack(ZQ_IPacking&) const {
    ZQMServerRaise(ZQ_EException(ZQ_TString("PackableSharedPointer cannot be packed")), __LINE__);
}

void PackableConnectionHandle::Unpack(ZQ_IUnpacking&) {
    ZQMServerRaise(ZQ_EException(ZQ_TString("PackableSharedPointer cannot be unpacked")), __LINE__);
}

// The copy shares the connection and keeps it alive as well; compare Duplicate, which takes it
// away from this handle.
ZQ_IPackable* PackableConnectionHandle::Clone() const {
    return new PackableConnectionHandle(m_connection);
}

// Two handles are equal when they hold the same connection object, and two empty handles are equal
// too. Null or an object of another class gives false.
bool PackableConnectionHandle::IsEqual(const ZQ_IPackable* other) const {
    const auto* handle = other == nullptr ? nullptr
                                          : static_cast<const PackableConnectionHandle*>(
                                                other->QueryInterface("PackableConnectionHandle"));
    return handle != nullptr && handle->m_connection == m_connection;
}

// Moves the connection into the new handle and leaves this one empty. From then on
// MarkAsyncRequest and SendAsyncReply raise for a request that still holds the emptied handle.
ZQ_IPackable* PackableConnectionHandle::Duplicate() {
    auto* taken = new PackableConnectionHandle(std::move(m_connection));
    m_connection.reset();
    return taken;
}

namespace {
ZQ_TObject* ZQMHandleFactory() {
    return new PackableConnectionHandle();
}
} // namespace

ZQ_DEFINE_CLASS_RECORD(PackableConnectionHandle, ZQ_TObject, &ZQMHandleFactory, nullptr,
                       &ZQ_IPackable::StaticClassInfo)

void* PackableConnectionHandle::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "PackableConnectionHandle")) {
        return const_cast<PackableConnectionHandle*>(this);
    }
    if (void* part = ZQ_IPackable::QueryPart(this, name)) {
        return part;
    }
    return ZQ_TObject::QueryInterface(name);
}

// ---- construction, configuration, methods ----

ZQM_TServerImpl::ZQM_TServerImpl(ZQM_TServer& owner)
    : m_acceptor(m_context), m_maxThreads(5 * ZQMServerHardwareThreads()), m_owner(owner),
      m_exit([](int code) { std::exit(code); }) {
    // The owner is still building its m_impl while this constructor runs, so nothing called from
    // here may log or dispatch through m_owner.
    m_lastActivity = ZQMServerTicks();
    ReadConfiguration();
    RegisterBuiltInMethods();
}

void ZQM_TServerImpl::ReadConfiguration() {
    long long level = 0;
    // The environment can raise the debug level above its default but not lower it. The field is
    // written directly because SetDebugLevel would log through the owner, which has no
    // implementation to log with yet.
    if (ZQMServerReadNumber("ZQM_TSERVER_DEBUG", level) && level >= m_debugLevel) {
        m_debugLevel = level > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<ZQ_TInt32>(level);
    }
    if (const char* host = std::getenv("ZQ_ZQMD")) {
        m_daemonHost = ZQ_TString(host);
    } else {
        // Without ZQ_ZQMD the daemon is looked for on this machine, under its host name or, when
        // that is empty, as localhost.
        m_daemonHost = ZQ_TSocket::GetHostName();
        if (m_daemonHost.GetLength() == 0) {
            m_daemonHost = ZQ_TString("localhost");
        }
    }
    const char* usePool = std::getenv("ZQM_TSERVER_USE_THREADPOOL");
    // Just the exact text "FALSE" turns the pool off; unset, "false" or "0" leave it on.
    m_useThreadPool = usePool == nullptr || std::strcmp(usePool, "FALSE") != 0;
    if (m_useThreadPool) {
        CreateThreadPool();
    }
}

void ZQM_TServerImpl::CreateThreadPool() {
    m_minThreads = ZQMServerReadAtLeast("ZQM_TSERVER_MIN_THREADS", 1);
    m_maxThreads = ZQMServerReadAtLeast("ZQM_TSERVER_MAX_THREADS", 5 * ZQMServerHardwareThreads());
    m_idleThreadTimeout = ZQMServerReadAtLeast("ZQM_TSERVER_IDLE_THREAD_TIMEOUT", 15);
    // The two limits are read apart and can cross: a minimum of 50 with a default maximum of 20
    // would ask for an impossible range, so the maximum is lifted to 50.
    if (m_maxThreads < m_minThreads) {
        m_maxThreads = m_minThreads;
    }
    auto pool = std::make_unique<ThreadPool>(m_minThreads, m_maxThreads);
    // The new pool is in place before a former one is destroyed, so m_threadPool does not point at
    // a pool that is being torn down.
    m_threadPool.swap(pool);
    pool.reset();
    // The timeout was read as unsigned while the pool takes a signed number; values above the
    // signed maximum are held there rather than turning negative.
    m_threadPool->SetIdleTimeout(m_idleThreadTimeout > 0x7FFFFFFF
                                     ? 0x7FFFFFFF
                                     : static_cast<ZQ_TInt32>(m_idleThreadTimeout));
}

// These methods are registered as synchronous, so HandleRequest runs them in the calling thread
// and their result is ready on return. Those that capture this depend on Close ending the threads
// that could still run them.
void ZQM_TServerImpl::RegisterBuiltInMethods() {
    RegisterMethod(
        ZQ_TString("SetDebugLevel"),
        [this](const ZQ_TDict& request, ZQ_TAny& result) {
            // Goes through the owner rather than straight to this object's own SetDebugLevel, the
            // same way as the daemon's DEBUGLEVEL command.
            m_owner.SetDebugLevel(request.Get("P1").ToInt32());
            result = ZQ_TBool(true);
        },
        false);
    RegisterMethod(
        ZQ_TString("GetServerVersion"),
        [this](const ZQ_TDict&, ZQ_TAny& result) { result.Assign(m_version); }, false);
    RegisterMethod(
        ZQ_TString("GetVersionLabel"),
        [](const ZQ_TDict&, ZQ_TAny& result) { result.Assign(ZQ_TString("22.07")); }, false);
    RegisterMethod(
        ZQ_TString("GetBuildNumber"),
        [this](const ZQ_TDict&, ZQ_TAny& result) { result.Assign(m_buildNumber); }, false);
    RegisterMethod(
        ZQ_TString("GetZQMDebugInfo"),
        [this](const ZQ_TDict&, ZQ_TAny& result) {
            ZQ_TDict info;
            info.Set("UseThreadPool", ZQ_TAny(ZQ_TBool(m_useThreadPool)));
            // Without a pool the reply holds UseThreadPool alone, so a client has to expect the
            // other keys to be absent.
            if (ThreadPool* pool = m_threadPool.get()) {
                info.Set("MinThreads", ZQ_TAny(pool->GetMinimumThreads()));
                info.Set("MaxThreads", ZQ_TAny(pool->GetMaximumThreads()));
                info.Set("NumberThreads", ZQ_TAny(pool->GetNumberThreads()));
                info.Set("Tasks", ZQ_TAny(pool->GetQueuedTasks()));
                info.Set("ActiveThreads", ZQ_TAny(pool->GetBusy()));
                info.Set("IdleTimeoutMinutes", ZQ_TAny(pool->GetIdleTimeout()));
            }
            result.Assign(std::move(info));
        },
        false);
    RegisterMethod(
        ZQ_TString("GetClients"),
        [this](const ZQ_TDict& request, ZQ_TAny& result) {
            const ZQ_TAny* resolve = request.Find("P1");
            ZQ_TList clients;
            // A failure part way, such as a P1 that does not convert to a boolean, is not
            // reported: the client gets the addresses gathered so far, possibly none.
            try {
                const bool names = resolve != nullptr && resolve->ToBool();
                // The connection list changes on the I/O thread and on pool threads, so the lock
                // is held for the whole walk.
                ZQ_TMutexLock lock(m_mutex);
                for (const ZQM_TConnectionRef& connection : m_connections) {
                    if (connection->socket.is_open()) {
                        clients.Append(ZQ_TAny(GetPeerURL(*connection, names).ToString()));
                    }
                }
            } catch (...) {
            }
            result.Assign(std::move(clients));
        },
        false);
    RegisterMethod(
        ZQ_TString("GetNumberConnections"),
        [this](const ZQ_TDict&, ZQ_TAny& result) {
            ZQ_TMutexLock lock(m_mutex);
            result = static_cast<ZQ_TUInt32>(m_connections.size());
        },
        false);
}

void ZQM_TServerImpl::RegisterMethod(const ZQ_TString& name, MethodHandler handler,
                                     bool asynchronous) {
    // Registration may happen while requests are being served, hence the lock. A name that is
    // already there gets the new handler and flag, so built-in methods can be replaced too.
    std::lock_guard<std::mutex> lock(m_methodsMutex);
    MethodEntry& entry = m_methods[name];
    entry.handler = std::move(handler);
    entry.asynchronous = asynchronous;
}

std::list<ZQ_TString> ZQM_TServerImpl::GetMethodNames() {
    std::lock_guard<std::mutex> lock(m_methodsMutex);
    std::list<ZQ_TString> names;
    for (const auto& entry : m_methods) {
        names.push_back(entry.first);
    }
    return names;
}

void ZQM_TServerImpl::SetDefaultHandler(MethodHandler handler) {
    // The handler for names not in the table. An empty one means none: such requests then fail
    // with ZQM_ENoSuchServerMethod.
    std::lock_guard<std::mutex> lock(m_methodsMutex);
    m_defaultHandler = std::move(handler);
}

void ZQM_TServerImpl::HandleRequest(const ZQ_TDict& request, ZQ_TAny& result) {
    // The cast raises when M is not a string, and ProcessRequest turns that into a failure reply.
    const ZQ_TString name = *static_cast<const ZQ_TString*>(
        ZQ_IInterface::CastChecked(&request.Get("M"), "ZQ_TString"));
    MethodEntry entry;
    bool found = false;
    MethodHandler fallback;
    {
        // The entry is copied under the lock and run after it is released. A handler may thus
        // register methods itself, which would deadlock on this non-recursive mutex, and a slow
        // one does not hold up other lookups.
        std::lock_guard<std::mutex> lock(m_methodsMutex);
        const auto it = m_methods.find(name);
        if (it != m_methods.end()) {
            entry = it->second;
            found = true;
        } else {
            fallback = m_defaultHandler;
        }
    }
    if (!found) {
        if (!fallback) {
            ZQMServerRaise(ZQM_ENoSuchServerMethod(name), __LINE__);
        }
        fallback(request, result);
        return;
    }
    if (entry.asynchronous) {
        // The worker gets its own copy of the request, since the caller's dictionary is gone once
        // the caller returns. The result stays untouched here; the mark set by SubmitRequest tells
        // ProcessRequest not to send it.
        SubmitRequest(entry.handler, std::make_shared<ZQ_TDict>(request));
        return;
    }
    entry.handler(request, result);
}

void ZQM_TServerImpl::SetDebugLevel(ZQ_TInt32 level) {
    // The exchange stores the level and yields the former one in a single step, so setting the
    // same level again logs nothing.
    if (m_debugLevel.exchange(level) != level) {
        m_owner.Log(("Changed debug level to " + std::to_string(level)).c_str());
    }
}

ZQ_TString ZQM_TServerImpl::GetServerName() const {
    return m_serverName.GetLength() == 0 ? ZQ_TString("ZQMD") : m_serverName;
}

void ZQM_TServerImpl::Log(const char* text) {
    std::string line = GetServerName().GetUTF8();
    // Numbers above 1 are shown, so that several registered servers of one name can be told apart,
    // as in "Name#2[1234] 05 Mar 10:20:30.042 - text".
    if (m_registrationNumber > 1) {
        line += "#" + std::to_string(m_registrationNumber);
    }
    line += "[" + std::to_string(static_cast<long>(syscall(SYS_gettid))) + "] ";
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    // Splits the microseconds into whole seconds and the rest: 1700000000123456 becomes 1700000000
    // and 123456, and the rest divided by 1000 prints as ".123".
    const ZQ_TTime time(static_cast<ZQ_TUInt64>(micros / 1000000),
                        static_cast<ZQ_TUInt32>(micros % 1000000));
    line += time.FormatLocal("%d %b %H:%M:%S").GetUTF8();
    char milliseconds[16];
    std::snprintf(milliseconds, sizeof(milliseconds), ".%03u",
                  static_cast<unsigned>(time.GetMicrosecond() / 1000));
    line += milliseconds;
    line += " - ";
    if (text != nullptr) {
        line += text;
    }
    line += '\n';
    // The whole line goes out in one call, so lines of different threads do not mix; the flush
    // makes it visible even if the process ends abruptly afterwards.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void ZQM_TServerImpl::LogObject(ZQ_TInt32 level, const char* text, const ZQ_IInterface& object) {
    if (m_debugLevel < level) {
        return;
    }
    m_owner.Log(text);
    std::string printed;
    try {
        // Dictionaries are caught before the general printing, which would write out their
        // parameter values.
        if (const auto* request = static_cast<const ZQ_TDict*>(object.QueryInterface("ZQ_TDict"))) {
            printed = ZQMServerDescribeRequest(*request);
        } else {
            const auto* readable =
                static_cast<const ZQ_IHumanReadable*>(object.QueryInterface("ZQ_IHumanReadable"));
            if (readable == nullptr) {
                // Caught just below, where it ends in the same placeholder as a failure while
                // printing, so logging an object does not disturb the caller.
                throw std::runtime_error("not printable");
            }
            std::ostringstream out;
            ZQ_TCxxStream cxx(out);
            ZQ_THumanReadableStream human(&cxx);
            human.WriteObject(*readable);
            cxx.Flush();
            printed = out.str();
        }
        printed += '\n';
    } catch (...) {
        printed = "!#*@$\n";
    }
    std::fwrite(printed.data(), 1, printed.size(), stdout);
    std::fflush(stdout);
}

bool ZQM_TServerImpl::IsIdle() {
    // A set mark means a reply is still being worked out by a worker or written; DoReadBlockSize
    // clears it once the reply is out. A request handled directly on the I/O thread is not marked
    // and does not count here.
    ZQ_TMutexLock lock(m_mutex);
    for (const ZQM_TConnectionRef& connection : m_connections) {
        if (connection->asyncMark) {
            return false;
        }
    }
    return true;
}

std::list<ZQM_TConnectionRef> ZQM_TServerImpl::GetConnections() {
    // Returns a copy made under the lock. The caller can walk it without the lock, and its
    // references keep the connections alive even if they are removed meanwhile.
    ZQ_TMutexLock lock(m_mutex);
    return m_connections;
}

void ZQM_TServerImpl::Shutdown() {
    if (m_debugLevel >= 5) {
        m_owner.Log("Asked to shut down, dropping connection with ZQMD");
    }
    // Held across the two calls below, which lock m_mutex again, so this mutex has to be one its
    // holder can take repeatedly.
    ZQ_TMutexLock lock(m_mutex);
    // Set before anything is torn down: Guarded then ignores the completions that the teardown
    // causes, and StartWrite sends its last replies without the I/O thread.
    m_shuttingDown = true;
    try {
        DisconnectFromDaemon();
        StopAccepting();
        // Makes the I/O thread leave run. The thread is not joined here but in StopNetwork, so
        // Shutdown can be called from a request handler.
        m_context.stop();
    } catch (const ZQ_EException& exception) {
        m_owner.Log(("WARNING: exception during shutdown:" + ZQMServerPrinted(exception)).c_str());
    } catch (const std::exception& exception) {
        m_owner.Log(
            (std::string("WARNING: exception during shutdown:") + exception.what()).c_str());
    } catch (...) {
        if (m_debugLevel >= 0) {
            m_owner.Log("WARNING: unhandled exception during shutdown");
        }
    }
}

void ZQM_TServerImpl::StopAccepting() {
    if (m_debugLevel >= 5) {
        m_owner.Log("No longer accepting connections");
    }
    ZQ_TMutexLock lock(m_mutex);
    // Set before the cancel, so that the handler of the cancelled accept finds the flag and does
    // not start another accept.
    m_noLongerAccepting = true;
    // Reached for a server that was never started or could not bind. Close expects this and
    // carries on.
    if (!m_acceptor.is_open()) {
        throw boost::system::system_error(boost::asio::error::bad_descriptor, "cancel");
    }
    boost::system::error_code error;
    m_acceptor.cancel(error);
    if (error) {
        throw boost::system::system_error(error, "cancel");
    }
}

void ZQM_TServerImpl::StopNetwork() {
    m_context.stop();
    if (m_ioThread.joinable()) {
        // A thread cannot join itself. When the closing runs inside a handler on the I/O thread,
        // the thread is let go and ends once that handler returns.
        if (m_ioThread.get_id() == std::this_thread::get_id()) {
            m_ioThread.detach();
        } else {
            m_ioThread.join();
        }
    }
}

ZQM_TServerImpl::~ZQM_TServerImpl() {
    Close();
}

void ZQM_TServerImpl::Close() {
    // The owner's destructor calls Close and this object's destructor calls it again; the exchange
    // lets the first call do the work and the others return.
    if (m_closed.exchange(true)) {
        return;
    }
    // Each step has its own try, so a server without an open port still drops its daemon link and
    // stops its threads.
    try {
        StopAccepting();
    } catch (...) {
    }
    try {
        DisconnectFromDaemon();
    } catch (...) {
    }
    // The I/O thread ends before the state its handlers use goes away.
    StopNetwork();
    try {
        std::list<ZQM_TConnectionRef> closing;
        {
            ZQ_TMutexLock lock(m_mutex);
            if (m_debugLevel >= 5) {
                m_owner.Log("Closing all connections");
            }
            // The list is emptied under the lock, but the references are dropped when closing goes
            // out of scope, after the lock is released. Connections still held by a worker live on
            // until it is done.
            closing.swap(m_connections);
        }
    } catch (...) {
    }
    {
        std::lock_guard<std::mutex> lock(m_methodsMutex);
        m_methods.clear();
    }
    m_threadPool.reset();
    std::unique_lock<std::mutex> lock(m_detachedMutex);
    // Detached threads cannot be joined, yet they use this object. The count they share with
    // SubmitRequest has to reach zero before the members may be destroyed.
    m_detachedDone.wait(lock, [this] { return m_detachedRunning == 0; });
}

// ---- start ----

void ZQM_TServerImpl::Start(const ZQ_TString& serverName, ZQ_TUInt16 port,
                            const std::string& address) {
    namespace ip = boost::asio::ip;
    {
        ZQ_TMutexLock lock(m_mutex);
        boost::system::error_code error;
        // Takes a numeric address, not a host name: "localhost" gives an error here and is
        // reported as a failed bind.
        const ip::address where = ip::make_address(address, error);
        if (!error) {
            const ip::tcp::endpoint endpoint(where, port);
            m_acceptor.open(endpoint.protocol(), error);
            if (!error) {
                // Lets a restarted server take its port again while connections of the former run
                // are still in their closing wait.
                m_acceptor.set_option(ip::tcp::acceptor::reuse_address(true), error);
                m_acceptor.bind(endpoint, error);
            }
            if (!error) {
                m_acceptor.listen(boost::asio::socket_base::max_listen_connections, error);
            }
        }
        if (error) {
            boost::system::error_code ignored;
            // Closed again before raising, so that a later Start finds the acceptor unopened and
            // can try another port.
            m_acceptor.close(ignored);
            ZQMServerRaise(
                ZQ_ECouldNotBindSocket(ZQ_TString(("Could not bind " + address + ":" +
                                                   std::to_string(port) + ": " + error.message())
                                                      .c_str())),
                __LINE__);
        }
        // Set before the first accept is started, because the greeting in AddConnection sends the
        // name.
        m_serverName = serverName;
        StartAccept();
    }
    // Started after StartAccept has queued work: with nothing to wait for, run would return at
    // once and the thread would end.
    m_ioThread = std::thread([this] {
        for (;;) {
            try {
                // An exception that escapes a handler leaves run. It is logged and run is entered
                // again, so one failing handler does not end the service; a normal return means
                // the context was stopped or ran out of work.
                m_context.run();
                return;
            } catch (const std::exception& exception) {
                m_owner.Log(
                    (std::string("Exception on the I/O thread: ") + exception.what()).c_str());
            }
        }
    });
    // An empty name means a stand-alone server that clients reach directly, with no daemon
    // involved. Registration comes after the bind, as it sends the port that was actually
    // obtained.
    if (serverName.GetLength() != 0) {
        ZQ_TMutexLock lock(m_mutex);
        m_daemonClient.Connect(m_daemonHost, ZQM_TClient::kDaemonPort);
        m_daemonSockets.Add(m_daemonClient.GetSocket());
        Register();
    }
}

ZQ_TUInt16 ZQM_TServerImpl::GetPort() const {
    boost::system::error_code error;
    // Asks the socket rather than remembering the argument of Start: with port 0 the system picks
    // a free port, and this is where it becomes known.
    const auto endpoint = m_acceptor.local_endpoint(error);
    if (error) {
        throw boost::system::system_error(error, "local_endpoint");
    }
    return endpoint.port();
}

void ZQM_TServerImpl::StartAccept() {
    // One accept waits at a time, each with a connection object prepared for it. The handler holds
    // the reference that keeps the socket alive until the client arrives.
    auto connection = std::make_shared<ZQM_TConnection>(m_context);
    m_acceptor.async_accept(connection->socket,
                            [this, connection](const boost::system::error_code& error) {
                                {
                                    ZQ_TMutexLock lock(m_mutex);
                                    if (m_noLongerAccepting || m_shuttingDown) {
                                        return;
                                    }
                                }
                                if (!error) {
                                    AddConnection(connection);
                                }
                                // Other errors, such as a client that went away before it was
                                // accepted, concern one attempt, so the next accept is started all
                                // the same. An aborted accept means the acceptor is being stopped.
                                if (error != boost::asio::error::operation_aborted) {
                                    ZQ_TMutexLock lock(m_mutex);
                                    if (m_acceptor.is_open()) {
                                        StartAccept();
                                    }
                                }
                            });
}

void ZQM_TServerImpl::AddConnection(ZQM_TConnectionRef connection) {
    {
        ZQ_TMutexLock lock(m_mutex);
        m_connections.push_back(connection);
    }
    // The greeting a directly connecting client reads first: major 1, minor 0, our name.
    connection->buffer.SetSize(4);
    // The first four bytes are left free for the length, which FinishBlock fills in when the size
    // is known.
    connection->data.Seek(4);
    connection->data.Pack(static_cast<ZQ_TUInt16>(1));
    connection->data.Pack(static_cast<ZQ_TUInt16>(0));
    connection->data.PackObject(GetServerName());
    FinishBlock(connection);
    // The server speaks first. The end of this write leads to DoReadBlockSize, so the greeting
    // enters the same cycle as a reply and no separate first read is needed.
    StartWrite(connection);
}

// ---- the block cycle ----

template <typename Step>
void ZQM_TServerImpl::Guarded(const ZQM_TConnectionRef& connection, int line, Step step) {
    // Wraps the completion handlers of the block cycle: a step reports trouble by throwing, and
    // the connection is closed with the reason logged. During shutdown the step is skipped
    // altogether, as cancelled operations are then expected.
    if (m_shuttingDown) {
        return;
    }
    const boost::system::error_code none;
    try {
        step();
    } catch (const boost::system::system_error& failure) {
        // Network errors pass their code on, so that CloseConnection can log a client that just
        // hung up less loudly than a real failure.
        CloseConnection(connection, failure.what(), true, failure.code(), line, kZQMSourceServer);
    } catch (const ZQ_EException& failure) {
        CloseConnection(connection, ZQMServerPrinted(failure), false, none, line, kZQMSourceServer);
    } catch (const std::exception& failure) {
        CloseConnection(connection, failure.what(), false, none, line, kZQMSourceServer);
    } catch (...) {
        CloseConnection(connection, "Unhandled exception", false, none, line, kZQMSourceServer);
    }
}

void ZQM_TServerImpl::DoReadBlockSize(const ZQM_TConnectionRef& connection,
                                      const boost::system::error_code& error, std::size_t) {
    // Runs when a write has ended, not when a read has, so the error is that of the reply or
    // greeting; a client that did not get it is not listened to any longer.
    if (error) {
        throw boost::system::system_error(error, "DoReadBlockSize");
    }
    connection->buffer.SetSize(4);
    // The reply is out, so the request is finished and the connection counts as idle until the
    // next block arrives. Clearing the mark earlier would let IsIdle report true with a reply
    // still under way.
    connection->asyncMark = false;
    // The handler keeps a reference to the connection, so buffer and socket outlive the read even
    // if the connection leaves the list meanwhile.
    boost::asio::async_read(
        connection->socket, boost::asio::buffer(connection->buffer.GetBuffer(), 4),
        [this, connection](const boost::system::error_code& readError, std::size_t transferred) {
            Guarded(connection, __LINE__, [&] { DoReadBlock(connection, readError, transferred); });
        });
}

void ZQM_TServerImpl::DoReadBlock(const ZQM_TConnectionRef& connection,
                                  const boost::system::error_code& error, std::size_t transferred) {
    if (error) {
        throw boost::system::system_error(error, "DoReadBlock");
    }
    if (transferred < 4) {
        ZQMServerRaise(
            ZQ_EException(ZQ_TString::Format("Insufficient number of bytes transferred: %d < 4",
                                             static_cast<int>(transferred))),
            __LINE__);
    }
    const ZQ_TUInt8* bytes = connection->buffer.GetBuffer();
    // The length comes most significant byte first: 00 00 01 2C gives 256 + 44 = 300. The casts
    // come before the shifts, since a first byte of 0x80 or more would overflow a signed int.
    const ZQ_TUInt32 length = (static_cast<ZQ_TUInt32>(bytes[0]) << 24) |
                              (static_cast<ZQ_TUInt32>(bytes[1]) << 16) |
                              (static_cast<ZQ_TUInt32>(bytes[2]) << 8) | bytes[3];
    // Checked before the buffer is resized, so a length sent by the client cannot make the server
    // reserve more than the maximum.
    if (length > kMaximumRequestSize) {
        // Shown as unsigned: a length of 2^31 or more is no negative size.
        ZQMServerRaise(
            ZQ_EException(ZQ_TString::Format("Request size %u exceeds maximum request size %d",
                                             length, static_cast<int>(kMaximumRequestSize))),
            __LINE__);
    }
    if (length == 0) {
        ZQMServerRaise(ZQ_EException(ZQ_TString::Format("Invalid request size:%d", 0)), __LINE__);
    }
    // From here the buffer holds the body alone, without its length. Its address is asked for
    // after the resize, as growing may move the memory.
    connection->buffer.SetSize(length);
    boost::asio::async_read(
        connection->socket, boost::asio::buffer(connection->buffer.GetBuffer(), length),
        [this, connection](const boost::system::error_code& readError, std::size_t) {
            Guarded(connection, __LINE__, [&] { DoProcessBlock(connection, readError); });
        });
}

void ZQM_TServerImpl::Touch(ZQM_TConnection* connection) {
    const ZQ_TInt64 now = ZQMServerTicks();
    // The server's own time moves with any traffic, the connection's just with its own. Daemon
    // commands pass null, having no client connection.
    m_lastActivity = now;
    if (connection != nullptr) {
        connection->lastActivity = now;
    }
}

void ZQM_TServerImpl::DoProcessBlock(const ZQM_TConnectionRef& connection,
                                     const boost::system::error_code& error) {
    if (error) {
        throw boost::system::system_error(error, "DoProcessBlock");
    }
    if (m_debugLevel >= 10) {
        m_owner.Log(("Processing incoming rpc for " +
                     std::string(GetPeerURL(*connection, false).ToString().GetUTF8()))
                        .c_str());
    }
    Touch(connection.get());
    // The stream still stands where the last reply was packed; the request is unpacked from the
    // start of the block.
    connection->data.Seek(0);
    if (m_processOnPool && m_threadPool) {
        // Marked before the task is queued, because a pool thread may run it at once and
        // SendAsyncReply refuses an unmarked connection.
        connection->asyncMark = true;
        try {
            m_threadPool->Enqueue([this, connection] { ProcessRequestOnPool(connection); });
        } catch (...) {
            // The task will not run, so the mark is taken back; the exception goes on to Guarded,
            // which closes the connection.
            connection->asyncMark = false;
            throw;
        }
        return;
    }
    connection->asyncMark = false;
    ProcessRequest(connection);
}

void ZQM_TServerImpl::ReplyFailure(const ZQM_TConnectionRef& connection,
                                   std::exception_ptr failure) {
    SendReply(connection, false, ZQMServerFailureReply(failure, __LINE__));
}

void ZQM_TServerImpl::ProcessRequest(const ZQM_TConnectionRef& connection) {
    ZQ_TDict request;
    // Outside the try below on purpose: a block that does not unpack is not answered but reaches
    // Guarded, which closes the connection, as its contents cannot be relied on.
    connection->data.UnpackObject(request);
    // Gives methods the way back to the connection. MarkAsyncRequest and SendAsyncReply look it up
    // under this key, also long after this call has returned.
    request.Set("ZQM_ASYNC", ZQ_TAny(PackableConnectionHandle(connection)));
    request.Set("ZQM_CLIENT_URL", ZQ_TAny(GetPeerURL(*connection, false)));
    ZQ_TAny result;
    std::exception_ptr failure;
    try {
        if (m_shuttingDown) {
            ZQMServerRaise(
                ZQ_ESocketException(ZQ_TString("Exiting, try again!"), ZQ_TAny(GetServerName())),
                __LINE__);
        }
        const ZQ_TAny& method = request.Get("M");
        const auto* name = static_cast<const ZQ_TString*>(method.CastValue("ZQ_TString"));
        // Handled here because it changes the connection itself. The name then appears in the peer
        // URL of log lines and GetClients; a P1 that is no string is answered with false rather
        // than an exception.
        if (name != nullptr && *name == ZQ_TString("SetClientIdentification")) {
            try {
                connection->clientIdentification = *static_cast<const ZQ_TString*>(
                    ZQ_IInterface::CastChecked(&request.Get("P1"), "ZQ_TString"));
                result = ZQ_TBool(true);
            } catch (...) {
                result = ZQ_TBool(false);
            }
        } else {
            m_owner.HandleRequest(request, result);
        }
        // A set mark means SubmitRequest handed the request to a worker. The buffer is then the
        // worker's to fill, and writing here would send a second reply.
        if (!connection->asyncMark) {
            const ZQ_TAny* zipped = request.Find("PZIPPED");
            if (zipped != nullptr && zipped->ToBool()) {
                CompressBlock(connection, result);
            } else {
                // Still inside the try: a result that does not pack throws before anything is
                // sent, and the failure reply below starts the block afresh.
                SendReply(connection, true, result);
            }
        }
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    // SubmitRequest clears the mark when it could not start the work, so that failure is answered
    // here.
    if (!connection->asyncMark) {
        ReplyFailure(connection, failure);
    }
}

void ZQM_TServerImpl::LogPoolFailure(const ZQM_TConnectionRef& connection,
                                     std::exception_ptr failure) {
    const std::string peer = GetPeerURL(*connection, false).ToString().GetUTF8();
    try {
        // Rethrown to sort it by type: a client that went away gets one short line, while other
        // exceptions are logged with the peer and, where possible, their full text.
        std::rethrow_exception(failure);
    } catch (const ZQM_EConnectionDropped&) {
        m_owner.Log("Could not respond to async request: client no longer connected");
    } catch (const ZQ_EException& exception) {
        m_owner.Log(("Processing request on behalf of " + peer +
                     " terminated due to following exception\n" + ZQMServerPrinted(exception))
                        .c_str());
    } catch (...) {
        m_owner.Log(
            ("Processing request on behalf of " + peer + " terminated due to unhandled exception")
                .c_str());
    }
}

void ZQM_TServerImpl::ProcessRequestOnPool(const ZQM_TConnectionRef& connection) {
    ZQ_TDict request;
    try {
        // Unlike in ProcessRequest there is no Guarded around a pool task, so a request that does
        // not unpack has to be logged and its connection closed right here.
        connection->data.UnpackObject(request);
        request.Set("ZQM_ASYNC", ZQ_TAny(PackableConnectionHandle(connection)));
        request.Set("ZQM_CLIENT_URL", ZQ_TAny(GetPeerURL(*connection, false)));
    } catch (...) {
        LogPoolFailure(connection, std::current_exception());
        // The connection cannot go on with a request it could not read.
        boost::system::error_code ignored;
        connection->socket.close(ignored);
        RemoveConnection(connection);
        return;
    }
    ZQ_TAny result;
    bool succeeded = false;
    std::exception_ptr failure;
    try {
        const auto* name = static_cast<const ZQ_TString*>(
            ZQ_IInterface::CastChecked(&request.Get("M"), "ZQ_TString"));
        if (*name == ZQ_TString("SetClientIdentification")) {
            try {
                connection->clientIdentification = *static_cast<const ZQ_TString*>(
                    ZQ_IInterface::CastChecked(&request.Get("P1"), "ZQ_TString"));
                result = ZQ_TBool(true);
            } catch (...) {
                result = ZQ_TBool(false);
            }
        } else {
            MethodHandler handler;
            {
                // The handler is looked up and called directly, not through HandleRequest: this is
                // already a worker thread, so a method registered as asynchronous is not submitted
                // a second time. The copy lets it run without the lock.
                std::lock_guard<std::mutex> lock(m_methodsMutex);
                const auto it = m_methods.find(*name);
                handler = it != m_methods.end() ? it->second.handler : m_defaultHandler;
            }
            if (!handler) {
                ZQMServerRaise(ZQM_ENoSuchServerMethod(*name), __LINE__);
            }
            handler(request, result);
        }
        succeeded = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Replying has its own try, so that a reply that fails is not taken for a method that failed.
    // Method failures arrive here as succeeded being false with the exception kept aside.
    try {
        if (succeeded) {
            SendAsyncReply(request, true, result);
        } else {
            SendAsyncReply(request, false, ZQMServerFailureReply(failure, __LINE__));
        }
    } catch (const ZQ_EException& exception) {
        LogPoolFailure(connection, std::current_exception());
        ReplyFailedReply(request, exception);
    } catch (...) {
        LogPoolFailure(connection, std::current_exception());
    }
}

void ZQM_TServerImpl::ReplyFailedReply(const ZQ_TDict& request, const ZQ_EException& exception) {
    // A reply that could not be built (a result that does not pack, a PZIPPED that is no
    // boolean) is answered as a failure: otherwise the connection, still marked, would never
    // read again and its client would wait for ever.
    if (exception.QueryInterface("ZQM_EConnectionDropped") != nullptr ||
        exception.QueryInterface("ZQM_ENotAnAsyncRequest") != nullptr) {
        // With the client gone or the request no longer marked, there is nobody left to answer.
        return;
    }
    try {
        // SendAsyncReply looks at PZIPPED just for successes, so a value there that broke the
        // first attempt is not evaluated again.
        SendAsyncReply(request, false, ZQ_TAny(exception));
    } catch (...) {
    }
}

void ZQM_TServerImpl::FinishBlock(const ZQM_TConnectionRef& connection) {
    // The length leaves out its own four bytes: a buffer of 304 bytes is announced as 300, stored
    // as 00 00 01 2C. The buffer must already hold at least the four reserved bytes, or the
    // subtraction would wrap.
    const ZQ_TUInt32 length = connection->buffer.GetSize() - 4;
    ZQ_TUInt8* bytes = connection->buffer.GetBuffer();
    bytes[0] = static_cast<ZQ_TUInt8>(length >> 24);
    bytes[1] = static_cast<ZQ_TUInt8>(length >> 16);
    bytes[2] = static_cast<ZQ_TUInt8>(length >> 8);
    bytes[3] = static_cast<ZQ_TUInt8>(length);
}

void ZQM_TServerImpl::StartWrite(const ZQM_TConnectionRef& connection) {
    if (m_shuttingDown) {
        boost::system::error_code error;
        // The context is stopped or about to be, so an asynchronous write might never complete.
        // The calling thread sends the whole block itself, and no further read follows.
        boost::asio::write(
            connection->socket,
            boost::asio::buffer(connection->buffer.GetBuffer(), connection->buffer.GetSize()),
            error);
        if (error) {
            throw boost::system::system_error(error, "write");
        }
    } else {
        // Started on the I/O thread: replies of asynchronous methods come from other threads.
        boost::asio::dispatch(m_context, [this, connection] {
            // The dispatch runs this at once when already on the I/O thread and queues it
            // otherwise. The next read starts when the write is complete, so the shared buffer
            // serves one operation at a time and must not be touched in between.
            boost::asio::async_write(
                connection->socket,
                boost::asio::buffer(connection->buffer.GetBuffer(), connection->buffer.GetSize()),
                [this, connection](const boost::system::error_code& error,
                                   std::size_t transferred) {
                    Guarded(connection, __LINE__,
                            [&] { DoReadBlockSize(connection, error, transferred); });
                });
        });
    }
    Touch(connection.get());
}

void ZQM_TServerImpl::SendReply(const ZQM_TConnectionRef& connection, bool success,
                                const ZQ_TAny& value) {
    // Cutting the buffer back to the length field drops the request, or the part of a reply that
    // failed to pack. The block is then the length, the success flag and the packed value or
    // exception.
    connection->buffer.SetSize(4);
    connection->data.Seek(4);
    connection->data.Pack(static_cast<ZQ_TBool>(success));
    connection->data.PackObject(value);
    FinishBlock(connection);
    StartWrite(connection);
}

void ZQM_TServerImpl::CompressBlock(const ZQM_TConnectionRef& connection, const ZQ_TAny& result) {
    ZQ_TMemoryStream packed;
    packed.SetGrowable(true);
    {
        ZQ_TDataStream packer;
        packer.Attach(&packed);
        // Packed into a stream of its own first, since the compressor needs the whole input apart
        // from the buffer it writes to.
        packer.PackObject(result);
    }
    connection->buffer.SetSize(4);
    connection->data.Seek(4);
    // A compressed reply begins with this packed string where SendReply puts its success flag; the
    // compressed bytes follow it directly.
    connection->data.PackObject(ZQ_TString("11"));
    const auto started = std::chrono::steady_clock::now();
    z_stream zip{};
    // Default level, the deflate method and a window of 31, which in zlib means the full 15-bit
    // window plus 16 for a gzip header and trailer.
    const int status = deflateInit2_(&zip, -1, 8, 31, 8, 0, ZLIB_VERSION, sizeof(z_stream));
    if (status != Z_OK) {
        // Nothing has been sent at this point, so the caller can still answer with a failure in
        // the same buffer.
        ZQMServerRaise(ZQ_EException(ZQ_TString::Format("ZLIB error:%d", status)), __LINE__);
    }
    zip.next_in = packed.GetBuffer();
    zip.avail_in = packed.GetSize();
    ZQ_TUInt8 piece[8192];
    // A full piece means that more output may be waiting. For 20000 compressed bytes the passes
    // give 8192, 8192 and 3616, and the last leaves room in the piece, which ends the loop.
    do {
        zip.next_out = piece;
        zip.avail_out = sizeof(piece);
        deflate(&zip, Z_FINISH);
        const ZQ_TUInt32 produced = sizeof(piece) - zip.avail_out;
        const ZQ_TUInt32 at = connection->buffer.GetSize();
        connection->buffer.SetSize(at + produced);
        // The buffer's address is fetched again after the resize, as growing may have moved it;
        // the old size is where the new piece goes.
        std::memcpy(connection->buffer.GetBuffer() + at, piece, produced);
    } while (zip.avail_out == 0);
    deflateEnd(&zip);
    if (m_debugLevel >= 5) {
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - started)
                               .count();
        m_owner.Log(ZQ_TString::Format("Compress time:%d", static_cast<int>(spent)).GetUTF8());
    }
    FinishBlock(connection);
    StartWrite(connection);
}

void ZQM_TServerImpl::CloseConnection(const ZQM_TConnectionRef& connection,
                                      const std::string& failure, bool networkError,
                                      const boost::system::error_code& error, int line,
                                      const char* file) {
    const std::string peer = GetPeerURL(*connection, false).ToString().GetUTF8();
    if (networkError) {
        // The usual ways for a client to leave or for an operation to be cancelled. They are
        // logged from debug level 1, other network errors already from level 0.
        const bool quiet = error == boost::asio::error::eof ||
                           error == boost::asio::error::connection_reset ||
                           error == boost::asio::error::operation_aborted;
        if (m_debugLevel >= (quiet ? 1 : 0)) {
            m_owner.Log(("Closing connection to " + peer + " : " + failure + " on line " +
                         std::to_string(line) + " of file " + file)
                            .c_str());
        }
    } else {
        // Failures that did not come from the network, such as an invalid length or a request that
        // does not unpack, are logged at any debug level.
        m_owner.Log(("Closing connection to " + peer + " : " + failure + " on line " +
                     std::to_string(line) + "  of file " + file)
                        .c_str());
    }
    RemoveConnection(connection);
}

void ZQM_TServerImpl::RemoveConnection(const ZQM_TConnectionRef& connection) {
    try {
        // The owner is told while the socket object still exists and before the connection leaves
        // the list, without m_mutex held. What it throws is logged and swallowed, so the removal
        // below happens regardless.
        m_owner.ConnectionDropped(connection->socket);
    } catch (const ZQ_EException& exception) {
        m_owner.Log(("ConnectionDropped failed (" +
                     std::string(GetPeerURL(*connection, false).ToString().GetUTF8()) + ")" +
                     ZQMServerPrinted(exception))
                        .c_str());
    } catch (...) {
        m_owner.Log(("ConnectionDropped failed (" +
                     std::string(GetPeerURL(*connection, false).ToString().GetUTF8()) + ")")
                        .c_str());
    }
    ZQ_TMutexLock lock(m_mutex);
    // Compares references, so removing a connection that is no longer listed does nothing. The
    // socket closes when the last reference goes, which may be one held by a handler or a worker.
    m_connections.remove(connection);
}

ZQ_TURL ZQM_TServerImpl::GetPeerURL(const ZQM_TConnection& connection, bool resolveNames) {
    std::string host;
    ZQ_TUInt32 port = 0;
    try {
        boost::system::error_code error;
        // A socket without a peer, such as one already disconnected, gives an error rather than an
        // exception. The URL then has an empty host and port 0, so log lines can be built for
        // dropped connections too.
        const auto peer = connection.socket.remote_endpoint(error);
        if (!error) {
            port = peer.port();
            if (resolveNames) {
                boost::asio::ip::tcp::resolver resolver(m_context);
                // A blocking lookup, done just when names are asked for; an address without a name
                // falls back to its numeric form.
                const auto found = resolver.resolve(peer, error);
                host = (!error && !found.empty()) ? found.begin()->host_name()
                                                  : peer.address().to_string();
            } else {
                host = peer.address().to_string();
            }
        }
    } catch (...) {
    }
    return ZQ_TURL(ZQ_TString("tcp"), ZQ_TString(host.c_str()), connection.clientIdentification,
                   ZQ_TString(), port);
}

// ---- asynchronous methods ----

void ZQM_TServerImpl::MarkAsyncRequest(const ZQ_TDict& request) {
    const auto* handle = static_cast<const PackableConnectionHandle*>(
        ZQ_IInterface::CastChecked(&request.Get("ZQM_ASYNC"), "PackableConnectionHandle"));
    // The handle is empty when its connection was moved out with Duplicate. With no connection to
    // answer on, the method cannot run asynchronously.
    if (!handle->Get()) {
        ZQMServerRaise(ZQM_EAsyncHandlingNotPossible(), __LINE__);
    }
    handle->Get()->asyncMark = true;
}

void ZQM_TServerImpl::SubmitRequest(const MethodHandler& handler,
                                    std::shared_ptr<ZQ_TDict> request) {
    // Marked before any thread can see the request: a fast worker would otherwise find the
    // connection unmarked and have its reply refused.
    MarkAsyncRequest(*request);
    try {
        if (!m_useThreadPool || !m_threadPool) {
            {
                std::lock_guard<std::mutex> lock(m_detachedMutex);
                // Counted before the thread exists, so that Close cannot see zero and finish while
                // the thread is just starting.
                ++m_detachedRunning;
            }
            try {
                // Handler and request are captured by value; the copied handler and the shared
                // request outlast the caller, which returns as soon as the thread is started.
                std::thread([this, handler, request] {
                    RunAsyncRequest(handler, request);
                    std::lock_guard<std::mutex> lock(m_detachedMutex);
                    if (--m_detachedRunning == 0) {
                        // Notified with the mutex still held: Close cannot wake up and let the
                        // condition variable be destroyed during this call.
                        m_detachedDone.notify_all();
                    }
                }).detach();
            } catch (...) {
                std::lock_guard<std::mutex> lock(m_detachedMutex);
                // The thread was not created and will not count itself down; without this Close
                // would wait for ever.
                --m_detachedRunning;
                throw;
            }
        } else {
            m_threadPool->Enqueue([this, handler, request] { RunAsyncRequest(handler, request); });
        }
    } catch (const std::exception& exception) {
        m_owner.Log(
            (std::string("Exception in ZQM_TServerImpl::SubmitRequest: ") + exception.what())
                .c_str());
        // Nobody would answer the marked connection: it is unmarked so the failure is replied.
        const auto* handle = static_cast<const PackableConnectionHandle*>(
            request->Get("ZQM_ASYNC").CastValue("PackableConnectionHandle"));
        if (handle != nullptr && handle->Get()) {
            handle->Get()->asyncMark = false;
        }
        // Travels back through HandleRequest to ProcessRequest, which sends it to the client as
        // the failure.
        ZQMServerRaise(ZQM_EAsyncHandlingNotPossible(ZQ_TString(exception.what())), __LINE__);
    }
}

void ZQM_TServerImpl::RunAsyncRequest(const MethodHandler& handler,
                                      const std::shared_ptr<ZQ_TDict>& request) {
    try {
        ZQ_TAny result;
        bool done = false;
        // The inner try tells a failing method from a failing reply. Its exception is sent as the
        // answer and done stays false, so the success reply is not sent on top of it.
        try {
            handler(*request, result);
            done = true;
        } catch (const ZQ_EException& exception) {
            SendAsyncException(*request, exception);
        }
        if (done) {
            SendAsyncReply(*request, true, result);
        }
    } catch (const ZQM_EConnectionDropped&) {
        m_owner.Log("Could not respond to async request: client no longer connected");
    } catch (const ZQ_EException& exception) {
        m_owner.Log(("The dispatch thread was terminated due to following exception\n" +
                     ZQMServerPrinted(exception) + "\nwhile handling the request " +
                     ZQMServerDescribeRequest(*request))
                        .c_str());
        // Gets here when a reply could not be built or sent; the client is told so instead of
        // being left waiting.
        ReplyFailedReply(*request, exception);
    } catch (...) {
        m_owner.Log(("The dispatch thread terminated due to an unknown exception while handling "
                     "the request \n" +
                     ZQMServerDescribeRequest(*request))
                        .c_str());
    }
}

void ZQM_TServerImpl::SendAsyncReply(const ZQ_TDict& request, bool success, const ZQ_TAny& value) {
    const auto* handle = static_cast<const PackableConnectionHandle*>(
        ZQ_IInterface::CastChecked(&request.Get("ZQM_ASYNC"), "PackableConnectionHandle"));
    // A reference of its own, so the connection lives through the packing even if it is removed
    // from the list meanwhile.
    const ZQM_TConnectionRef connection = handle->Get();
    if (!connection) {
        ZQMServerRaise(ZQM_EConnectionDropped(), __LINE__);
    }
    // The mark is missing when the request was never handed to a worker or its reply has already
    // been written. Sending then would overwrite the buffer that the next read is using.
    if (!connection->asyncMark) {
        ZQMServerRaise(ZQM_ENotAnAsyncRequest(), __LINE__);
    }
    const ZQ_TAny* zipped = request.Find("PZIPPED");
    // Failures go out uncompressed even when the client asked for PZIPPED.
    if (success && zipped != nullptr && zipped->ToBool()) {
        CompressBlock(connection, value);
    } else {
        SendReply(connection, success, value);
    }
}

void ZQM_TServerImpl::SendAsyncException(const ZQ_TDict& request, const ZQ_EException& exception) {
    SendAsyncReply(request, false, ZQ_TAny(exception));
}

// ---- the daemon link ----

void ZQM_TServerImpl::SetExitFunction(std::function<void(int)> exitFunction) {
    // Replaces what FORCEQUIT runs; the constructor's choice is std::exit, which ends the whole
    // process.
    m_exit = std::move(exitFunction);
}

void ZQM_TServerImpl::Register() {
    const ZQ_TUInt16 port = GetPort();
    const ZQ_TUInt32 pid = static_cast<ZQ_TUInt32>(getpid());
    try {
        // Sends the current registration number and keeps the one the daemon answers with, so that
        // a reconnect presents the number held before.
        ZQ_TAny number = m_daemonClient.Call(
            ZQ_TString("RegisterEx"), ZQ_TAny(ZQ_TSocket::GetHostName()), ZQ_TAny(m_serverName),
            ZQ_TAny(port), ZQ_TAny(m_registrationNumber), ZQ_TAny(pid));
        m_registrationNumber = number.ToUInt16();
        return;
    } catch (const ZQM_ENoSuchServerMethod&) {
    }
    // A daemon that does not know RegisterEx is asked again with the older form, which carries no
    // host name. Other errors are not caught here and reach the caller.
    ZQ_TAny number =
        m_daemonClient.Call(ZQ_TString("Register"), ZQ_TAny(m_serverName), ZQ_TAny(port),
                            ZQ_TAny(m_registrationNumber), ZQ_TAny(pid));
    m_registrationNumber = number.ToUInt16();
}

bool ZQM_TServerImpl::WaitForDaemonCommand(ZQ_TInt32 milliseconds) {
    m_daemonSockets.ClearResults();
    // False means that nothing happened within the time; true means the wait ended with something
    // to look at, not that a command was carried out.
    if (!m_daemonSockets.Wait(milliseconds)) {
        return false;
    }
    // An unnamed server has no daemon link, and one that is shutting down must not reconnect, so
    // both leave before the socket is read.
    if (m_serverName.GetLength() == 0 || m_shuttingDown) {
        return true;
    }
    bool rebuild = false;
    ZQ_TSocket& socket = m_daemonClient.GetSocket();
    if (m_daemonSockets.IsReadable(socket)) {
        try {
            Touch(nullptr);
            ZQ_TDataStream commands;
            commands.Attach(&socket);
            ZQ_TString command;
            // The command name comes first and its arguments, if it has any, follow in the same
            // stream; DEBUGLEVEL is followed by a 32-bit level.
            commands.UnpackObject(command);
            m_owner.Log(ZQ_TString::Format("Server %s received %s", m_serverName.GetUTF8(),
                                           command.GetUTF8())
                            .GetUTF8());
            if (command == ZQ_TString("SHUTDOWN")) {
                m_owner.Shutdown();
            } else if (command == ZQ_TString("FORCEQUIT")) {
                m_exit(2);
            } else if (command == ZQ_TString("DEBUGLEVEL")) {
                ZQ_TInt32 level = 0;
                commands.Unpack(level);
                m_owner.SetDebugLevel(level);
            } else if (command == ZQ_TString("THREADDUMP")) {
            } else {
                LogObject(1, "Unrecognized command from ZQMD: ", command);
                // How many argument bytes follow an unknown command cannot be told, so the place
                // of the next command is lost and a new connection is the way to get back in step.
                rebuild = true;
            }
        } catch (...) {
            // A closed link also shows up as readable, and unpacking from it then fails; that too
            // leads to a reconnect.
            rebuild = true;
        }
    }
    if (!rebuild && !m_daemonSockets.HasFailed(socket)) {
        return true;
    }
    m_owner.Log("Problem with the connection to ZQMD, disconnecting and reconnecting");
    ZQ_TMutexLock lock(m_mutex);
    // The old socket leaves the set before it is closed and the new one joins after connecting, so
    // the set does not wait on a closed one. Register follows because the daemon has to learn of
    // this server on the new link.
    m_daemonSockets.Remove(m_daemonClient.GetSocket());
    m_daemonClient.GetSocket().Close();
    m_daemonClient.Connect(m_daemonHost, ZQM_TClient::kDaemonPort);
    m_daemonSockets.Add(m_daemonClient.GetSocket());
    Register();
    return true;
}

void ZQM_TServerImpl::DisconnectFromDaemon() {
    // A server without a name did not connect to the daemon, so there is nothing to close.
    if (m_serverName.GetLength() == 0) {
        return;
    }
    if (m_debugLevel >= 5) {
        m_owner.Log("Disconnecting from ZQMD");
    }
    ZQ_TMutexLock lock(m_mutex);
    m_daemonClient.GetSocket().Close();
}
