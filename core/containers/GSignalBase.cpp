#include "core/containers/GSignalBase.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"

namespace {

struct GSignalKey {
    int32_t id;
    const void* messageType;

    // Signals of one id share a home slot whatever their message type.
    uint32_t Hash() const { return static_cast<uint32_t>(id); }
    bool operator==(const GSignalKey& other) const {
        return id == other.id && messageType == other.messageType;
    }
};

using GSignalRegistry = GDict<GSignalKey, GSignalBase*>;
using GDelayedQueue = GTable<GDelayedMessageBase*>;

GSignalRegistry& Registry() {
    // Never destroyed: receivers that die during static destruction still look signals up.
    static GSignalRegistry* registry = new GSignalRegistry(5);
    return *registry;
}

GDelayedQueue*& DelayedQueue() {
    static GDelayedQueue* queue = new GDelayedQueue;
    return queue;
}

// Both exist from static initialisation on, like the signals that register during it.
const bool gSignalGlobalsCreated = (Registry(), DelayedQueue(), true);

} // namespace

bool GSignalBase::sSmallTablesScanned = true;

void GSignalBase::SetSmallTablesScanned(bool on) {
    sSmallTablesScanned = on;
}

GSignalBase::~GSignalBase() = default;
GDelayedMessageBase::~GDelayedMessageBase() = default;

GSignalBase* GSignalBase::Find(int32_t id, const void* messageType) {
    GSignalBase** found = Registry().Find(GSignalKey{id, messageType});
    return found ? *found : nullptr;
}

void GSignalBase::Register(GSignalBase* signal) {
    Registry().Set(GSignalKey{signal->mId, signal->mMessageType}, signal);
}

void GSignalBase::CreateDelayedQueue() {
    if (!DelayedQueue())
        DelayedQueue() = new GDelayedQueue;
}

bool GSignalBase::HasDelayedQueue() {
    return DelayedQueue() != nullptr;
}

int32_t GSignalBase::DelayedCount() {
    return DelayedQueue() ? DelayedQueue()->GetCount() : 0;
}

void GSignalBase::PostDelayed(GDelayedMessageBase* message) {
    if (DelayedQueue())
        DelayedQueue()->Append(message);
    else
        delete message;
}

void GSignalBase::DeleteAll() {
    (void)gSignalGlobalsCreated;
    if (GDelayedQueue* queue = DelayedQueue()) {
        DelayedQueue() = nullptr;
        queue->DeleteAll();
        delete queue;
    }
    GSignalRegistry& registry = Registry();
    for (int32_t i = registry.Next(0); i >= 0; i = registry.Next(i + 1)) {
        delete registry.ValueAt(i);
        registry.ValueAt(i) = nullptr;
    }
    registry.RemoveAll();
}
