#pragma once

#include "core/containers/GSignalBase.h"
#include "core/containers/GTable.h"
#include "core/containers/GTableIterator.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

template <class M>
class GReceiver;

// A publish-subscribe channel for messages of type M under one id. Sending calls every
// connected receiver at once, in connection order; receivers may connect, disconnect or destroy
// receivers (themselves included) from inside Receive without disturbing the pass.
template <class M>
class GSignal : public GSignalBase {
public:
    // The signal of that id, created and registered when absent.
    static GSignal* Get(int32_t id) {
        if (GSignalBase* found = Find(id, &kGMessageTypeToken<M>))
            return static_cast<GSignal*>(found);
        GSignal* signal = new GSignal(id);
        try {
            Register(signal);
        } catch (...) {
            delete signal;
            throw;
        }
        return signal;
    }

    void Send(const M& message) {
        CallEach(mReceivers, message);
        if (mLaterReceivers.GetCount() > 0)
            PostDelayed(new GDelayedMessage(message, this));
    }
    void DeliverDelayed(const M& message) { CallEach(mLaterReceivers, message); }
    void AddReceiver(GReceiver<M>* receiver) {
        if (mSlotsMapped || !SmallTablesScanned() || mReceivers.GetCount() >= kScannedTableLimit) {
            MapSlots();
            mSlots[receiver].push_back(mReceivers.GetCount());
        }
        mReceivers.Append(receiver);
    }
    void AddLaterReceiver(GReceiver<M>* receiver) { mLaterReceivers.Append(receiver); }
    // Removes the receiver's first connection; a running pass will not call it again. The slot
    // is emptied in constant time and the table compacted once half of it is empty and no pass
    // runs: a document closing its thousands of annotations disconnects each of them.
    void RemoveReceiver(GReceiver<M>* receiver) {
        if (!mSlotsMapped) {
            // The first slot holding the receiver is that of its first connection left.
            const int32_t count = mReceivers.GetCount();
            int32_t slot = 0;
            while (slot < count && mReceivers[slot] != receiver)
                ++slot;
            if (slot == count || !receiver)
                return;
            mReceivers[slot] = nullptr;
        } else {
            const auto found = mSlots.find(receiver);
            if (found == mSlots.end())
                return;
            mReceivers[found->second.front()] = nullptr;
            found->second.erase(found->second.begin());
            if (found->second.empty())
                mSlots.erase(found);
        }
        ++mEmptySlots;
        CompactWhenSparse();
    }
    int32_t GetReceiverCount() const { return mReceivers.GetCount() - mEmptySlots; }

private:
    class GDelayedMessage : public GDelayedMessageBase {
    public:
        GDelayedMessage(const M& message, GSignal* signal) : mMessage(message), mSignal(signal) {}
        void Deliver() override { mSignal->DeliverDelayed(mMessage); }

    private:
        M mMessage;
        GSignal* mSignal;
    };

    explicit GSignal(int32_t id) : GSignalBase(id, &kGMessageTypeToken<M>) {}

    void CallEach(GTable<GReceiver<M>*>& receivers, const M& message) {
        ++mPasses;
        try {
            GTableIterator it(receivers);
            while (it.Next()) {
                if (GReceiver<M>* receiver = receivers[it.GetIndex()])
                    receiver->Receive(GetId(), message);
            }
        } catch (...) {
            --mPasses;
            throw;
        }
        --mPasses;
        CompactWhenSparse();
    }
    // Drops the empty slots while no pass runs over the table (an iterator keeps its index).
    void CompactWhenSparse() {
        if (mPasses > 0 || mEmptySlots * 2 <= mReceivers.GetCount())
            return;
        if (!mSlotsMapped) {
            // In place, the storage kept for the next connections.
            const int32_t count = mReceivers.GetCount();
            int32_t kept = 0;
            for (int32_t i = 0; i < count; ++i) {
                if (GReceiver<M>* receiver = mReceivers[i])
                    mReceivers[kept++] = receiver;
            }
            mReceivers.Resize(kept);
            mEmptySlots = 0;
            return;
        }
        GTable<GReceiver<M>*> kept;
        mSlots.clear();
        const int32_t count = mReceivers.GetCount();
        for (int32_t i = 0; i < count; ++i) {
            if (GReceiver<M>* receiver = mReceivers[i]) {
                mSlots[receiver].push_back(kept.GetCount());
                kept.Append(receiver);
            }
        }
        mReceivers = kept;
        mEmptySlots = 0;
    }
    // The slots of the table's receivers, mapped from here on. The map is built aside and taken
    // whole, so a failed allocation leaves the table looked through as before.
    void MapSlots() {
        if (mSlotsMapped)
            return;
        // Not named "slots": Qt defines that word away in every file that includes its headers.
        std::unordered_map<GReceiver<M>*, std::vector<int32_t>> mapped;
        const int32_t count = mReceivers.GetCount();
        for (int32_t i = 0; i < count; ++i) {
            if (GReceiver<M>* receiver = mReceivers[i])
                mapped[receiver].push_back(i);
        }
        mSlots = std::move(mapped);
        mSlotsMapped = true;
    }
    GTable<GReceiver<M>*> mReceivers;
    // The slots of each receiver's connections in mReceivers, in connection order, once
    // mSlotsMapped; before, the table is looked through.
    std::unordered_map<GReceiver<M>*, std::vector<int32_t>> mSlots;
    bool mSlotsMapped = false;
    int32_t mEmptySlots = 0;
    int32_t mPasses = 0;
    GTable<GReceiver<M>*> mLaterReceivers;
};

// A subscriber to signals of message type M; destroying it disconnects it everywhere.
template <class M>
class GReceiver {
public:
    GReceiver() = default;
    GReceiver(const GReceiver&) = delete;
    GReceiver& operator=(const GReceiver&) = delete;

    virtual ~GReceiver() {
        const int32_t count = mIds.GetCount();
        for (int32_t i = 0; i < count; ++i)
            GSignal<M>::Get(mIds[i])->RemoveReceiver(this);
    }

    // id tells which of the receiver's connections fired.
    virtual void Receive(int32_t id, const M& message) = 0;

    // Connecting twice to one id makes Receive run twice per send.
    virtual void Connect(int32_t id) {
        mIds.Append(id);
        GSignal<M>::Get(id)->AddReceiver(this);
    }

    virtual void Disconnect(int32_t id) {
        const int32_t index = mIds.IndexOf(id);
        if (index >= 0)
            mIds.RemoveAt(index);
        GSignal<M>::Get(id)->RemoveReceiver(this);
    }

    bool IsConnected(int32_t id) const {
        for (int32_t i = 0; i < mIds.GetCount(); ++i) {
            if (mIds[i] == id)
                return true;
        }
        return false;
    }

private:
    GTable<int32_t> mIds;
};
