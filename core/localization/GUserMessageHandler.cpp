#include "core/localization/GUserMessageHandler.h"

#include <memory>

namespace {

GUserMessageHandler* gGUserMessageHandlerUserMessageHandler = nullptr;

} // namespace

GUserMessageHandler::WorkItem::~WorkItem() = default;

GUserMessageHandler::~GUserMessageHandler() {
    std::lock_guard<std::mutex> guard(mLock);
    mQueue.DeleteAll();
}

void GUserMessageHandler::Receive(int32_t id, const GEmptyMessage&) {
    if (id != kWorkMessageId)
        return;
    std::unique_lock<std::mutex> lock(mLock);
    while (mQueue.GetCount() > 0) {
        std::unique_ptr<WorkItem> item(mQueue[0]);
        mQueue.RemoveAt(0);
        lock.unlock();
        item->Run();
        item.reset();
        lock.lock();
    }
    Disconnect(kWorkMessageId);
}

void GUserMessageHandler::AddWorkItem(WorkItem* item) {
    std::unique_ptr<WorkItem> owned(item);
    std::lock_guard<std::mutex> guard(mLock);
    mQueue.Append(owned.get());
    owned.release();
    if (!IsConnected(kWorkMessageId))
        Connect(kWorkMessageId);
}

int32_t GUserMessageHandler::GetQueuedCount() {
    std::lock_guard<std::mutex> guard(mLock);
    return mQueue.GetCount();
}

void GUserMessageHandlerCreate() {
    GUserMessageHandler* handler = new GUserMessageHandler;
    delete gGUserMessageHandlerUserMessageHandler;
    gGUserMessageHandlerUserMessageHandler = handler;
}

void GUserMessageHandlerDestroy() {
    GUserMessageHandler* handler = gGUserMessageHandlerUserMessageHandler;
    gGUserMessageHandlerUserMessageHandler = nullptr;
    delete handler;
}

GUserMessageHandler* GUserMessageHandlerGet() {
    return gGUserMessageHandlerUserMessageHandler;
}
