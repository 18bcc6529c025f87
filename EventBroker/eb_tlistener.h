#pragma once

// The client end of the workflow server's event broker: connects to the broker of one host,
// registers filters, reads every matching event (a packed dictionary) on a reader thread into a
// queue and hands the events, in arrival order, to the owner on a dispatcher thread. A dropped
// connection is reported with the pseudo-events "__ConDrop__" and "__ConUp__" and repaired
// without limit; an optional heartbeat forces a reconnect on a dead connection or after a
// suspend.

#include "ZQTypes/zq_tstring.h"

#include <functional>
#include <memory>

class ZQ_TDict;

class EB_TListener {
public:
    using EventHandler = std::function<void(ZQ_TDict&)>;
    using ConnectionHandler = std::function<void()>;
    // The system time in 100-ns ticks.
    using ClockFunction = std::function<ZQ_TInt64()>;
    // Receives each log line without its line end (instead of standard output).
    using LogFunction = std::function<void(const ZQ_TString&)>;

    static constexpr ZQ_TUInt64 kOverflowLimit = 999998;
    static constexpr ZQ_TUInt64 kSlowDownMark = 900000;
    static constexpr ZQ_TInt32 kSlowDownPause = 100;
    static constexpr ZQ_TInt32 kReconnectPause = 1500;
    static constexpr ZQ_TInt32 kHeartbeatPeriod = 10000;
    static constexpr ZQ_TInt64 kSleepDetectionTicks = 600010000;
    static constexpr ZQ_TInt32 kBrokerCheckTimeout = 120000;
    // The longest event frame read from the broker.
    static constexpr ZQ_TUInt32 kMaximumFrameSize = 64u * 1024u * 1024u;

    // An empty host takes ZQ_SERVER. With start, connects at once; a failed first connect
    // leaves the constructor.
    EB_TListener(const ZQ_TString& host, bool start);
    EB_TListener(const EB_TListener&) = delete;
    EB_TListener& operator=(const EB_TListener&) = delete;
    virtual ~EB_TListener();

    // Called on the dispatcher thread for "__ConDrop__" and "__ConUp__".
    virtual void OnConnectionDropped() {}
    virtual void OnConnectionRestored() {}

    // Starts a stopped listener (the constructor's start flag false).
    void Start(const ZQ_TString& host);
    // An equal filter is not added or sent twice; a failure of the sending leaves the call and
    // the filter is sent again by every later connect.
    void AddFilter(const ZQ_TDict& filter);
    void SetEventHandler(EventHandler handler);
    void SetDropHandler(ConnectionHandler handler);
    void SetRestoreHandler(ConnectionHandler handler);
    void EnableHeartbeat(bool on);
    // The 36-character id the broker gave the connection (empty before, or with a broker that
    // names only its "ServerPort").
    ZQ_TString GetListenerId() const;

    // Test seams, set before Start: the clock of the heartbeat, the log sink, the heartbeat's
    // wait and the reader's pause above the slow-down mark.
    void SetClockFunction(ClockFunction clock);
    void SetLogFunction(LogFunction log);
    void SetHeartbeatPeriod(ZQ_TInt32 milliseconds);
    void SetSlowDownPause(ZQ_TInt32 milliseconds);

    struct ListenerImpl;

private:
    friend struct ListenerImpl;
    // The handlers outlive the implementation, whose threads call them.
    EventHandler m_eventHandler;
    ConnectionHandler m_dropHandler;
    ConnectionHandler m_restoreHandler;
    std::unique_ptr<ListenerImpl> m_impl;
};
