/*
 * Receives events from a broker over a plain socket or, in tunnel mode, a websocket, and hands
 * them to the owner's handlers. A reader thread turns incoming messages into dictionaries and puts
 * them in a queue; a dispatcher thread takes them out and calls the handlers, so a slow handler
 * does not hold up reading directly. A lost connection and its return pass through the same queue
 * as marked dictionaries, which keeps them in order with the events. An optional heartbeat thread
 * tests a quiet connection and shuts a dead socket, after which the reader's failed read leads to
 * the reconnect. connectionLock covers connecting, the filters and the heartbeat's checks;
 * queueLock covers the queue and its count.
 */
#include "EventBroker/eb_tlistener.h"

#include "EventBroker/eb_websocketconnection.h"

#include "RIZAror/zqm_exceptions.h"
#include "RIZAror/zqm_tclient.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tarray.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tsocket.h"
#include "ZQTypes/zq_ttime.h"

#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kEBSource = "EventBroker/Private/Source/eb_tlistener";
// Reported as the origin line of a bad greeting where other throws use __LINE__, so this number
// stays the same when the code moves.
constexpr ZQ_TInt32 kGreetingLine = 717;
// These two keys mark the dictionaries that stand for a lost and a restored connection.
// DispatchEvent tests for them first, so a broker event holding either key would be taken for such
// a notice.
constexpr const char* kDropKey = "__ConDrop__";
constexpr const char* kUpKey = "__ConUp__";

ZQ_TInt64 SystemTicks() {
    // 100-ns ticks since 1601, as the middleware's clock counts them.
    using namespace std::chrono;
    const auto since1970 =
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // Microseconds times 10 are 100-ns units, and the constant is the distance from 1601 to 1970.
    // The start of 1970 thus gives 116444736000000000, and one second later gives 10000000 more.
    return since1970 * 10 + 116444736000000000LL;
}

std::string TextOf(const ZQ_IPrintable& printable) {
    std::ostringstream out;
    printable.Print(out);
    return out.str();
}

// The printed form of the exception in flight, or empty for one that is not a standard one.
bool DescribeCurrentException(std::string& text) {
    try {
        // Throws the exception being handled once more to sort it by type. This works only inside
        // a catch block: with no exception in flight a bare throw ends the process.
        throw;
    } catch (const ZQ_EException& failure) {
        text = TextOf(failure);
        return true;
    } catch (const std::exception& failure) {
        text = failure.what();
        return true;
    } catch (...) {
        return false;
    }
}

// The value is just a filler, since DispatchEvent looks at the presence of the key.
ZQ_TDict PseudoEvent(const char* key) {
    ZQ_TDict event;
    event.Set(key, ZQ_TAny(ZQ_TBool(true)));
    return event;
}

// An unset variable gives -1 and an unusable one 0; CheckLateEvent treats both as off. "30" gives
// 30, "30s" also gives 30 because text after the digits is ignored, and "abc" or "-5" gives 0.
ZQ_TInt32 LateThresholdFromEnvironment() {
    const char* value = std::getenv("EB_LOG_LATE_EVENTS_SECONDS");
    if (value == nullptr) {
        return -1;
    }
    // Text that is not a number counts as 0, which switches the warning off.
    char* end = nullptr;
    const long seconds = std::strtol(value, &end, 10);
    if (end == value || seconds < 0 || seconds > 0x7fffffffL) {
        return 0;
    }
    return static_cast<ZQ_TInt32>(seconds);
}

ZQ_TString ProgramNameOfProcess() {
    // The kernel separates the arguments with zero bytes, so the text up to the first one is the
    // program as it was started. "/usr/bin/tool", a zero byte and "-v" give "tool"; an empty
    // command line gives the process id instead.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string first = line.substr(0, line.find('\0'));
    if (first.empty()) {
        return ZQ_TString::Format("%d", static_cast<int>(getpid()));
    }
    const std::size_t slash = first.find_last_of('/');
    return ZQ_TString(slash == std::string::npos ? first.c_str() : first.c_str() + slash + 1);
}

void RaiseBadGreeting() {
    ZQ_ECouldNotReadFromSocket failure;
    failure.SetOrigin(kGreetingLine, kEBSource).Throw();
}

} // namespace

// State shared by the reader, the dispatcher, the heartbeat and the callers of EB_TListener. The
// threads capture this object's address, so it must stay in place and outlive them.
struct EB_TListener::ListenerImpl {
    explicit ListenerImpl(EB_TListener* owner)
        : tunnel(ZQM_TClient::GetUseTunnel()), owner(owner),
          lateThreshold(LateThresholdFromEnvironment()), programName(ProgramNameOfProcess()),
          processId(static_cast<ZQ_TInt32>(getpid())) {
        // Frames differ in length, so the buffer must be able to grow when ReadFrame sets its
        // size.
        frameBuffer.SetGrowable(true);
        unpacker.Attach(&frameBuffer);
        if (tunnel) {
            websocket = std::make_unique<WebSocketConnection>(programName);
        }
    }

    ~ListenerImpl() {
        // The threads must be joined before the members go: they use them until their last step,
        // and destroying a std::thread that is still joinable ends the process.
        Stop();
        SwitchHeartbeat(false);
    }

    void Start(const ZQ_TString& newHost);
    void Stop();
    void Connect();
    void ConnectDirect();
    void SendFilters();
    void ReadFrame();
    void ReadEvents();
    bool EnqueueEvent();
    void Enqueue(ZQ_TDict&& event, ZQ_TUInt64& count);
    void DispatchEvents();
    void DispatchEvent(ZQ_TDict& event);
    bool Reconnect();
    void SwitchHeartbeat(bool on);
    void RunHeartbeat();
    void CheckConnection();
    bool IsKnownListener();
    void CheckLateEvent(const ZQ_TDict& event, const char* threadName);
    void HandleOverflow();
    void CloseConnection();
    void Log(const ZQ_TString& message);
    void Log(const std::string& message) { Log(ZQ_TString(message.c_str())); }
    ZQ_TInt64 Now() const { return clock ? clock() : SystemTicks(); }

    std::thread reader;
    std::thread dispatcher;
    std::condition_variable queueSignal;
    // True from the start, so Stop does nothing on a listener that was never started and AddFilter
    // merely records its filter.
    std::atomic<bool> stopping{true};
    // Held through a whole connection attempt and through a heartbeat check, so AddFilter and
    // GetListenerId may block for as long as those take.
    std::mutex connectionLock;
    std::mutex queueLock;
    ZQM_TClient client;
    // The 36 characters the broker sends after its greeting; empty in tunnel mode and with a
    // server that knows only ServerPort.
    ZQ_TString listenerId;
    ZQ_TString host;
    ZQ_TSocket socket;
    std::vector<ZQ_TDict> filters;
    std::deque<ZQ_TDict> queue;
    // Number of entries in the queue, changed together with it under queueLock.
    ZQ_TUInt64 count = 0;
    bool tunnel;
    EB_TListener* owner;
    // Set by the heartbeat when a period begins and cleared by the reader when a message arrives.
    // Still true at the end of the period, it means that nothing came in.
    std::atomic<bool> idle{false};
    bool heartbeatOn = false;
    std::thread heartbeat;
    std::atomic<bool> heartbeatStop{false};
    std::condition_variable heartbeatSignal;
    // Clock reading of the heartbeat's last step. A gap of kSleepDetectionTicks or more since then
    // is taken as the machine having slept.
    std::atomic<ZQ_TInt64> lastCheck{0};
    ZQ_TInt32 lateThreshold;
    ZQ_TString programName;
    ZQ_TInt32 processId;
    ZQ_TMemoryStream frameBuffer;
    ZQ_TDataStream unpacker;
    // Tunnel mode only.
    std::unique_ptr<WebSocketConnection> websocket;

    ClockFunction clock;
    LogFunction logSink;
    ZQ_TInt32 heartbeatPeriod = kHeartbeatPeriod;
    ZQ_TInt32 slowDownPause = kSlowDownPause;
};

void EB_TListener::ListenerImpl::Start(const ZQ_TString& newHost) {
    host = newHost;
    if (host.IsEmpty()) {
        if (const char* server = std::getenv("ZQ_SERVER")) {
            host = ZQ_TString(server);
        }
    }
    if (!tunnel) {
        // ConnectDirect asks this client for the broker's port, so it has to be connected before
        // Connect runs. The tunnel does without it.
        client.Connect(host, ZQ_TString("EventBroker"), 1, 0);
    }
    // Lets Start be called again: the old threads have to be joined before new ones are assigned,
    // because assigning over a joinable std::thread ends the process.
    Stop();
    // Must come before the threads are created, or their loops would end at once.
    stopping.store(false);
    {
        std::lock_guard<std::mutex> guard(queueLock);
        // Events left over from an earlier run are not delivered in the new one.
        queue.clear();
        count = 0;
    }
    // The first connection is made on the caller's thread, so its failure is thrown to the caller.
    // Later losses are retried by the reader in Reconnect.
    Connect();
    reader = std::thread([this] { ReadEvents(); });
    dispatcher = std::thread([this] { DispatchEvents(); });
}

void EB_TListener::ListenerImpl::Stop() {
    // The exchange lets one caller through to the joins; a second call returns at once. Stop must
    // not run on the reader or the dispatcher, thus not from a handler, as a thread cannot join
    // itself.
    if (stopping.exchange(true)) {
        return;
    }
    if (reader.joinable()) {
        // The reader may be blocked in a read that looks at no flag. Closing makes that read fail,
        // and the reader then sees that stopping is set.
        CloseConnection();
        { std::lock_guard<std::mutex> guard(queueLock); }
        // Ends a reconnect pause at once.
        queueSignal.notify_all();
        reader.join();
    }
    if (dispatcher.joinable()) {
        {
            // Taken so that a dispatcher between its test and its wait cannot miss the wake-up.
            std::lock_guard<std::mutex> guard(queueLock);
        }
        queueSignal.notify_all();
        dispatcher.join();
    }
}

// Wakes the reader, and drops errors because the connection is being given up anyway. It takes no
// lock itself: CheckConnection calls it with connectionLock already held.
void EB_TListener::ListenerImpl::CloseConnection() {
    if (tunnel) {
        try {
            websocket->Close();
        } catch (...) {
        }
        return;
    }
    try {
        // Shutting down wakes a read pending on another thread; closing alone need not.
        const int handle = socket.GetHandle();
        if (handle != ZQ_TSocket::kNoHandle) {
            ::shutdown(handle, SHUT_RDWR);
        }
    } catch (...) {
    }
}

void EB_TListener::ListenerImpl::Connect() {
    // Keeps AddFilter out until the connection stands and the known filters have been sent, so a
    // filter added meanwhile is not lost between the two.
    std::lock_guard<std::mutex> guard(connectionLock);
    if (!tunnel) {
        ConnectDirect();
        return;
    }
    websocket->Connect(host.GetUTF8());
    if (!filters.empty()) {
        SendFilters();
    }
}

// Sends the complete list each time, also when AddFilter has added just one. The caller holds
// connectionLock, which keeps the list still and the sends apart.
void EB_TListener::ListenerImpl::SendFilters() {
    ZQ_TArray all;
    for (const ZQ_TDict& filter : filters) {
        all.Append(ZQ_TAny(filter));
    }
    ZQ_TDict request;
    request.Set("M", ZQ_TAny(ZQ_TString("SetFilters")));
    request.Set("P1", ZQ_TAny(all));
    websocket->Send(request);
}

void EB_TListener::ListenerImpl::ConnectDirect() {
    if (host.IsEmpty()) {
        if (const char* server = std::getenv("ZQ_SERVER")) {
            host = ZQ_TString(server);
        }
    }
    ZQ_TAny port;
    bool readId = true;
    try {
        port = client.Call(ZQ_TString("BrokerPort"));
    } catch (const ZQM_ENoSuchServerMethod&) {
        // A server without BrokerPort is asked for ServerPort instead. It sends no listener id
        // after the greeting, so waiting for one would block.
        port = client.Call(ZQ_TString("ServerPort"));
        readId = false;
    }
    // The reply can carry an 8-bit or a 16-bit number, and its tag picks the matching conversion:
    // 200 sent as 8 bits goes through ToUInt8, while 8000 does not fit there and goes through
    // ToUInt16.
    const ZQ_TUInt16 brokerPort =
        port.GetTag() == ZQ_TAny(ZQ_TUInt8(0)).GetTag() ? port.ToUInt8() : port.ToUInt16();
    socket.Renew();
    socket.Bind(0, false);
    socket.Connect(host, brokerPort);
    ZQ_TUInt8 greeting[2];
    socket.Read(greeting, 2);
    if (greeting[0] != 'O' || greeting[1] != 'K') {
        RaiseBadGreeting();
    }
    if (readId) {
        // The id arrives without a terminator, which is why its length is passed along with it.
        char id[36];
        socket.Read(id, sizeof id);
        listenerId = ZQ_TString(id, sizeof id);
    } else {
        listenerId = ZQ_TString();
    }
    // The local port and the listener id together tell the server which connection a filter
    // belongs to. Both can change with a new connection, so they are read anew here.
    const ZQ_TUInt16 localPort = socket.GetLocalPort();
    // The connection can do without this identification, so a failure is passed over. A failure in
    // AddFilter below does leave this method and counts as a failed connection.
    try {
        client.Call(ZQ_TString("SetListenerIdentification"), ZQ_TAny(programName),
                    ZQ_TAny(localPort), ZQ_TAny(listenerId));
    } catch (...) {
    }
    // The filters go out again for each new connection, since they were registered under the port
    // and id of the former one.
    for (const ZQ_TDict& filter : filters) {
        client.Call(ZQ_TString("AddFilter"), ZQ_TAny(filter), ZQ_TAny(localPort),
                    ZQ_TAny(listenerId));
    }
}

void EB_TListener::ListenerImpl::ReadFrame() {
    ZQ_TUInt8 prefix[4];
    socket.Read(prefix, 4);
    // The length comes with its highest byte first: 00 00 01 02 is 258. The casts keep the shift
    // by 24 out of the sign bit of an int.
    const ZQ_TUInt32 length = (static_cast<ZQ_TUInt32>(prefix[0]) << 24) |
                              (static_cast<ZQ_TUInt32>(prefix[1]) << 16) |
                              (static_cast<ZQ_TUInt32>(prefix[2]) << 8) | prefix[3];
    if (length > kMaximumFrameSize) {
        // A length beyond any event ends the connection as a failed read does.
        ZQ_ECouldNotReadFromSocket tooLong(
            ZQ_TString::Format("Event frame of %u bytes is longer than allowed", length));
        tooLong.SetOrigin(__LINE__, kEBSource).Throw();
    }
    // Clears what the previous frame left, so that a shorter or empty frame does not end in old
    // bytes.
    frameBuffer.SetSize(0);
    frameBuffer.Seek(0);
    if (length > 0) {
        frameBuffer.SetSize(length);
        socket.Read(frameBuffer.GetBuffer(), length);
    }
    unpacker.Attach(&frameBuffer);
    unpacker.Seek(0);
}

// What is thrown while reading counts as a lost connection. An event that arrives whole but cannot
// be unpacked is dealt with in EnqueueEvent and leaves the connection up.
void EB_TListener::ListenerImpl::ReadEvents() {
    // No process priority classes here: the reader is never raised, the dispatcher never
    // boosted.
    bool running = true;
    while (running && !stopping.load()) {
        try {
            if (tunnel) {
                // The stream belongs to the websocket connection and is good until the next
                // ReadMessage, so the event is unpacked before the loop comes round.
                unpacker.Attach(&websocket->ReadMessage());
            } else {
                ReadFrame();
            }
            // Cleared before unpacking: even an unreadable event shows that the connection is
            // alive.
            idle.store(false);
            running = EnqueueEvent();
        } catch (...) {
            // Stop closes the connection to wake this thread, so a failure at that point is
            // expected and is neither logged nor followed by a reconnect.
            if (stopping.load()) {
                break;
            }
            std::string text;
            if (DescribeCurrentException(text)) {
                Log("Connection lost:" + text);
            } else {
                Log(std::string("Connection lost due to unhandled exception"));
            }
            running = Reconnect();
        }
    }
}

// False after an overflow: reading ends for good.
bool EB_TListener::ListenerImpl::EnqueueEvent() {
    ZQ_TUInt64 n = 0;
    try {
        std::unique_ptr<ZQ_IPackable> object(unpacker.UnpackNewObject());
        // CastTo gives a pointer into the object, which the unique_ptr still owns. The
        // dictionary's contents are moved into the queue before the object is destroyed.
        auto* dict =
            object == nullptr ? nullptr : static_cast<ZQ_TDict*>(object->CastTo("ZQ_TDict"));
        if (dict == nullptr) {
            ZQ_EIllegalCast notADict(ZQ_TString("The event is not a dictionary"));
            notADict.SetOrigin(__LINE__, kEBSource).Throw();
        }
        CheckLateEvent(*dict, "EventReader");
        Enqueue(std::move(*dict), n);
    } catch (...) {
        std::string text;
        if (DescribeCurrentException(text)) {
            Log("Failed to unmarshall event:" + text);
        } else {
            Log(std::string("Unhandled exception while unmarshalling an event broker event"));
        }
        // The event is skipped and reading goes on. Its message has been read completely, so the
        // next read starts at a message boundary.
        return true;
    }
    // n is the queue's length just after this event was added; it stays 0 if the event never got
    // that far.
    if (n > kOverflowLimit) {
        HandleOverflow();
        return false;
    }
    if (n > kSlowDownMark) {
        Log(ZQ_TString::Format("High water reached(%u).  Slowing down reading of events",
                               static_cast<unsigned>(kSlowDownMark)));
        // A wait of no length would still sleep for the timer's slack.
        if (slowDownPause > 0) {
            // Gives the dispatcher time to catch up, with the lock released during the wait. The
            // reader is the thread that adds entries, so no new entry cuts the pause short, but
            // Stop does. While the queue stays above the mark, each further event pauses again.
            std::unique_lock<std::mutex> lock(queueLock);
            queueSignal.wait_for(lock, std::chrono::milliseconds(slowDownPause));
        }
    }
    return true;
}

void EB_TListener::ListenerImpl::Enqueue(ZQ_TDict&& event, ZQ_TUInt64& n) {
    {
        std::lock_guard<std::mutex> guard(queueLock);
        queue.push_back(std::move(event));
        n = ++count;
    }
    // One wake-up is enough: the reader, which also waits on this signal at times, is itself the
    // caller, so the dispatcher is the one waiting. It is sent after the lock is released, so the
    // dispatcher does not wake just to block on it.
    queueSignal.notify_one();
}

void EB_TListener::ListenerImpl::DispatchEvents() {
    try {
        while (!stopping.load()) {
            ZQ_TDict event;
            {
                std::unique_lock<std::mutex> lock(queueLock);
                queueSignal.wait(lock, [this] { return stopping.load() || !queue.empty(); });
                // Stopping takes precedence over a filled queue: entries still waiting are not
                // delivered.
                if (stopping.load()) {
                    return;
                }
                // Moved out under the lock and handled after it is released, so the reader can add
                // events while a handler runs.
                event = std::move(queue.front());
                queue.pop_front();
                --count;
            }
            CheckLateEvent(event, "EventDispatcher");
            DispatchEvent(event);
        }
    } catch (...) {
        // DispatchEvent keeps the handlers' exceptions to itself, so what arrives here comes from
        // the loop's own steps, such as the late-event check, and ends the thread.
        std::string text;
        if (DescribeCurrentException(text)) {
            Log("FATAL: Event dispatcher thread stopped:" + text);
        } else {
            Log(std::string("FATAL: Event dispatcher thread stopped due to unhandled exception"));
        }
    }
}

// The owner's method and the handler set from outside are called in separate try blocks, so an
// exception in the first does not keep the second from being called. Handler exceptions are
// dropped there; the outer catch sees failures of the tests around them.
void EB_TListener::ListenerImpl::DispatchEvent(ZQ_TDict& event) {
    try {
        if (event.HasKey(kDropKey)) {
            try {
                owner->OnConnectionDropped();
            } catch (...) {
            }
            try {
                if (owner->m_dropHandler) {
                    owner->m_dropHandler();
                }
            } catch (...) {
            }
        } else if (event.HasKey(kUpKey)) {
            try {
                owner->OnConnectionRestored();
            } catch (...) {
            }
            try {
                if (owner->m_restoreHandler) {
                    owner->m_restoreHandler();
                }
            } catch (...) {
            }
        } else {
            try {
                if (owner->m_eventHandler) {
                    owner->m_eventHandler(event);
                }
            } catch (...) {
            }
        }
    } catch (...) {
        std::string text;
        if (DescribeCurrentException(text)) {
            Log("ERROR: failed to dispatch event:" + text + "\n" + TextOf(event));
        } else {
            Log("ERROR: unhandled exception while dispatching event\n" + TextOf(event));
        }
    }
}

bool EB_TListener::ListenerImpl::Reconnect() {
    ZQ_TUInt64 n = 0;
    // Queued before the first attempt, so the handlers learn of the loss after the events received
    // earlier and before those of the next connection.
    Enqueue(PseudoEvent(kDropKey), n);
    bool connected = false;
    while (!stopping.load()) {
        try {
            Connect();
            connected = true;
            break;
        } catch (...) {
            std::string text;
            if (DescribeCurrentException(text)) {
                Log("Failed to connect:" + text);
            } else {
                Log(std::string("Failed to connect"));
            }
        }
        // The first attempt comes without delay, and this pause follows each failed one. The test
        // on stopping lets Stop end it early while ordinary wake-ups do not.
        std::unique_lock<std::mutex> lock(queueLock);
        queueSignal.wait_for(lock, std::chrono::milliseconds(kReconnectPause),
                             [this] { return stopping.load(); });
    }
    if (!connected) {
        return false;
    }
    Log(std::string("Reconnected"));
    Enqueue(PseudoEvent(kUpKey), n);
    // The two notices count towards the limit like events, so the queue can pass it here too.
    if (n > kOverflowLimit) {
        HandleOverflow();
        return false;
    }
    return true;
}

// Runs on the reader thread, so no read is pending and the socket can be closed outright. Reading
// stays ended until Start is called again, while the dispatcher still delivers what is queued.
void EB_TListener::ListenerImpl::HandleOverflow() {
    Log(ZQ_TString::Format("EventBuffer overflow (%u). Closing connection", 1000000u));
    try {
        if (tunnel) {
            websocket->Close();
        } else {
            socket.Close();
        }
    } catch (...) {
    }
}

void EB_TListener::ListenerImpl::SwitchHeartbeat(bool on) {
    // Repeating the current setting does nothing, so a running heartbeat thread is not assigned
    // over. The flag has no lock; calls have to come one at a time.
    if (on == heartbeatOn) {
        return;
    }
    heartbeatOn = on;
    if (on) {
        heartbeatStop.store(false);
        heartbeat = std::thread([this] { RunHeartbeat(); });
        return;
    }
    heartbeatStop.store(true);
    { std::lock_guard<std::mutex> guard(connectionLock); }
    // Passing through connectionLock beforehand means the heartbeat is either already waiting or
    // will see the stop flag before it waits. It also means that switching off can take as long as
    // a check in progress.
    heartbeatSignal.notify_all();
    if (heartbeat.joinable()) {
        heartbeat.join();
    }
}

void EB_TListener::ListenerImpl::RunHeartbeat() {
    try {
        lastCheck.store(Now());
        while (!heartbeatStop.load()) {
            // Held for the round but released during the wait, so a check never overlaps a
            // connection attempt by the reader.
            std::unique_lock<std::mutex> lock(connectionLock);
            idle.store(true);
            heartbeatSignal.wait_for(lock, std::chrono::milliseconds(heartbeatPeriod),
                                     [this] { return heartbeatStop.load(); });
            if (heartbeatStop.load()) {
                return;
            }
            if (idle.load()) {
                if (tunnel) {
                    try {
                        websocket->Ping();
                    } catch (...) {
                        Log(std::string("SendPing failed"));
                    }
                } else {
                    CheckConnection();
                }
            }
            const ZQ_TInt64 now = Now();
            // After a long gap the old value is kept on purpose. If events were arriving and the
            // check was skipped in this round, the next quiet round still sees the gap and closes
            // the connection.
            if (now - lastCheck.load() < kSleepDetectionTicks) {
                lastCheck.store(now);
            }
        }
    } catch (...) {
        std::string text;
        if (DescribeCurrentException(text)) {
            Log("Exception in heartbeat monitor:" + text);
        } else {
            Log(std::string("Unhandled exception in heartbeat monitor"));
        }
    }
}

// Called with connectionLock held. It just shuts the connection; connecting again is left to the
// reader, whose pending read fails as a result.
void EB_TListener::ListenerImpl::CheckConnection() {
    if (socket.GetPeerPort() == 0) {
        return;
    }
    try {
        const ZQ_TInt64 t = Now();
        const ZQ_TInt64 previous = lastCheck.exchange(t);
        const ZQ_TString where = host + ZQ_TString::Format(":%u", socket.GetLocalPort()) +
                                 ZQ_TString(" from ") + programName;
        // After a short gap the server is asked whether it still knows this listener. After a long
        // one the connection is closed without asking.
        if (t - previous < kSleepDetectionTicks) {
            if (IsKnownListener()) {
                return;
            }
            Log(ZQ_TString("Closing event broker socket since a network issue has been detected, "
                           "connecting to ") +
                where);
        } else {
            Log(ZQ_TString("Closing event broker socket since a wake up from sleep has been "
                           "detected, connecting to ") +
                where);
        }
        CloseConnection();
    } catch (const ZQ_EException& failure) {
        Log("Failed to close eventbroker socket:" + TextOf(failure));
    }
}

bool EB_TListener::ListenerImpl::IsKnownListener() {
    // Measured again right before the call, so a sleep that falls between the caller's test and
    // this one is noticed as well.
    const ZQ_TInt64 previous = lastCheck.exchange(Now());
    if (Now() - previous >= kSleepDetectionTicks) {
        return false;
    }
    try {
        const ZQ_TAny reply =
            client.Call(kBrokerCheckTimeout, ZQ_TString("IsKnownListener"), ZQ_TAny(listenerId));
        const bool known = reply.ToBool();
        // Restarts the measurement once the reply is in, so time spent waiting for it is not taken
        // for sleep.
        lastCheck.store(Now());
        return known;
    } catch (const ZQ_EException& failure) {
        Log("IsKnownListener failed:" + TextOf(failure));
    } catch (...) {
        Log(std::string("Unhandleld exceptioin in IsKnownListener"));
    }
    // A call that fails or runs out of time counts as not known, and the caller then closes the
    // connection.
    return false;
}

// Runs once when an event is read and once when it is dispatched. The thread name in the warning
// thus tells a delay on the way here from one in the queue.
void EB_TListener::ListenerImpl::CheckLateEvent(const ZQ_TDict& event, const char* threadName) {
    if (lateThreshold <= 0 || !event.HasKey("Finished")) {
        return;
    }
    const ZQ_TAny& value = event.Get("Finished");
    // Gives null when the value is not a time; such an event is passed over silently.
    const auto* finished = static_cast<const ZQ_TTime*>(ZQ_TObject::CastTo(&value, "ZQ_TTime"));
    if (finished == nullptr) {
        return;
    }
    const ZQ_TInt64 seconds = (ZQ_TTime() - *finished).GetSeconds();
    // With a threshold of 30, an event 30 seconds old passes and one of 31 seconds is logged.
    if (seconds > lateThreshold) {
        Log(ZQ_TString::Format("WARNING: [%s] Finished event received %lld seconds after finish "
                               "time!",
                               threadName, static_cast<long long>(seconds)) +
            ZQ_TString("\n") + ZQ_TString(TextOf(event).c_str()));
    }
}

void EB_TListener::ListenerImpl::Log(const ZQ_TString& message) {
    // A sink replaces standard output and gets the bare message without the prefix. It is called
    // from several threads, so it must cope with calls at the same time.
    if (logSink) {
        logSink(message);
        return;
    }
    const ZQ_TTime now;
    const ZQ_TString line =
        programName +
        ZQ_TString::Format("[%d] EB_TListener [%ld] ", static_cast<int>(processId),
                           static_cast<long>(syscall(SYS_gettid))) +
        now.FormatLocal("%d %b %H:%M:%S") +
        ZQ_TString::Format(".%03u - ", static_cast<unsigned>(now.GetMicrosecond() / 1000)) +
        message;
    std::cout << line.GetUTF8() << std::endl;
}

// With start false the host is not kept and has to be given to Start. If starting fails, the
// exception leaves the constructor and m_impl is destroyed with it.
EB_TListener::EB_TListener(const ZQ_TString& host, bool start)
    : m_impl(std::make_unique<ListenerImpl>(this)) {
    if (start) {
        m_impl->Start(host);
    }
}

EB_TListener::~EB_TListener() {
    // Done before the other members are destroyed, because the dispatcher uses the handlers until
    // it is joined.
    m_impl.reset();
}

void EB_TListener::Start(const ZQ_TString& host) {
    m_impl->Start(host);
}

// A filter equal to a known one is ignored. Before Start it is only stored, and Connect sends it
// later.
void EB_TListener::AddFilter(const ZQ_TDict& filter) {
    std::lock_guard<std::mutex> guard(m_impl->connectionLock);
    for (const ZQ_TDict& known : m_impl->filters) {
        if (known == filter) {
            return;
        }
    }
    // Stored before it is sent: if sending throws, the filter stays in the list and goes out with
    // the next connection.
    m_impl->filters.push_back(filter);
    if (m_impl->stopping.load()) {
        return;
    }
    if (m_impl->tunnel) {
        m_impl->SendFilters();
        return;
    }
    m_impl->client.Call(ZQ_TString("AddFilter"), ZQ_TAny(filter),
                        ZQ_TAny(m_impl->socket.GetLocalPort()), ZQ_TAny(m_impl->listenerId));
}

// The three handler setters take no lock, while the dispatcher reads the handlers as it works, so
// they are to be set while no events are being dispatched.
void EB_TListener::SetEventHandler(EventHandler handler) {
    m_eventHandler = std::move(handler);
}

void EB_TListener::SetDropHandler(ConnectionHandler handler) {
    m_dropHandler = std::move(handler);
}

void EB_TListener::SetRestoreHandler(ConnectionHandler handler) {
    m_restoreHandler = std::move(handler);
}

void EB_TListener::EnableHeartbeat(bool on) {
    m_impl->SwitchHeartbeat(on);
}

ZQ_TString EB_TListener::GetListenerId() const {
    // ConnectDirect rewrites the id on each reconnect, so it is copied under the lock.
    std::lock_guard<std::mutex> guard(m_impl->connectionLock);
    return m_impl->listenerId;
}

// This clock serves the heartbeat's sleep detection; log lines and the late-event check keep using
// the real time. Set it before the heartbeat is switched on.
void EB_TListener::SetClockFunction(ClockFunction clock) {
    m_impl->clock = std::move(clock);
}

void EB_TListener::SetLogFunction(LogFunction log) {
    m_impl->logSink = std::move(log);
}

void EB_TListener::SetHeartbeatPeriod(ZQ_TInt32 milliseconds) {
    m_impl->heartbeatPeriod = milliseconds;
}

// A value of 0 or less leaves out the pause above the high-water mark; the log line is still
// written.
void EB_TListener::SetSlowDownPause(ZQ_TInt32 milliseconds) {
    m_impl->slowDownPause = milliseconds;
}
