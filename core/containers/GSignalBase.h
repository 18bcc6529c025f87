#pragma once

#include <cstdint>

class GDelayedMessageBase;

// The identity of a message type, for telling apart signals that share an id.
template <class M>
inline constexpr char kGMessageTypeToken = 0;

// Base of every signal: one signal object per (id, message type) for the whole process, kept in
// a registry that owns it, created on first use and deleted at core termination.
//
// Signals are keyed by message type as well as by id: an id used with two message types gets two
// independent signals instead of one signal cast to the wrong type.
class GSignalBase {
public:
    virtual ~GSignalBase();

    int32_t GetId() const { return mId; }

    // The registered signal, or null.
    static GSignalBase* Find(int32_t id, const void* messageType);
    static void Register(GSignalBase* signal);

    static void CreateDelayedQueue();
    static bool HasDelayedQueue();
    static int32_t DelayedCount();
    // Takes the message; without a queue the message is dropped.
    static void PostDelayed(GDelayedMessageBase* message);

    // Deletes every queued message (undelivered) and the queue, then every signal.
    static void DeleteAll();

    // Whether a signal of few connections finds a receiver's slot by looking through its table
    // (on, the default) rather than through a map of slots kept beside it: a document connects
    // and disconnects a score of receivers, each of them alone on its signal, and the map costs
    // allocations at every connection. Either way the same slot leaves.
    static void SetSmallTablesScanned(bool on);
    static bool SmallTablesScanned() { return sSmallTablesScanned; }

protected:
    GSignalBase(int32_t id, const void* messageType) : mId(id), mMessageType(messageType) {}

    // The most connections a table holds while its slots are found by looking through it.
    static constexpr int32_t kScannedTableLimit = 16;

private:
    GSignalBase(const GSignalBase&) = delete;
    GSignalBase& operator=(const GSignalBase&) = delete;

    int32_t mId;
    const void* mMessageType;
    static bool sSmallTablesScanned;
};

class GDelayedMessageBase {
public:
    virtual ~GDelayedMessageBase();
    virtual void Deliver() = 0;
};
