/*
 * Maps each document object to its preflight data, creating it on request and dropping it when the
 * close of the document begins. The entry owns the data and also holds a document handle. One
 * instance is installed process-wide through SetInstance, which owns it.
 */
#include "profiles/veriform/GvfPreflightDataMgr.h"

#include "profiles/veriform/GvfPreflightData.h"

#include <memory>

namespace {

GvfPreflightDataMgr* gInstance = nullptr;

} // namespace

GvfPreflightDataMgr::GvfPreflightDataMgr() : mData(5) {
    Connect(kCloseBeginsSignal);
    Connect(kClosedSignal);
}

GvfPreflightDataMgr::~GvfPreflightDataMgr() {
    Disconnect(kCloseBeginsSignal);
    Disconnect(kClosedSignal);
    for (int32_t i = mData.Next(0); i >= 0; i = mData.Next(i + 1)) {
        Entry* const entry = mData.ValueAt(i);
        // The data goes before the entry, whose document handle keeps the document referenced
        // until then.
        delete entry->mData;
        delete entry;
    }
    mData.RemoveAll();
}

GvfPreflightDataMgr* GvfPreflightDataMgr::Instance() {
    return gInstance;
}

void GvfPreflightDataMgr::SetInstance(GvfPreflightDataMgr* manager) {
    // Setting the installed manager again must do nothing, or it would be deleted while still
    // installed.
    if (manager == gInstance)
        return;
    GvfPreflightDataMgr* const previous = gInstance;
    // Switched before the deletion, so that Instance never answers a manager that is being
    // destroyed.
    gInstance = manager;
    delete previous;
}

GvfPreflightData* GvfPreflightDataMgr::GetData(const GADoc& doc) {
    GADocImp* const key = doc.GetDocImp();
    if (!key)
        return nullptr;
    if (Entry* const* found = mData.Find(key))
        return (*found)->mData;
    auto data = std::make_unique<GvfPreflightData>(doc);
    // Both objects stay in smart pointers until the dictionary holds the entry, so an exception on
    // the way leaks neither.
    auto entry = std::make_unique<Entry>(Entry{doc, data.get()});
    mData.Set(key, entry.get());
    entry.release();
    return data.release();
}

GvfPreflightData* GvfPreflightDataMgr::FindData(const GADoc& doc) const {
    GADocImp* const key = doc.GetDocImp();
    if (!key)
        return nullptr;
    Entry* const* found = mData.Find(key);
    return found ? (*found)->mData : nullptr;
}

void GvfPreflightDataMgr::Receive(int32_t id, const GADoc& doc) {
    // After the close there is nothing left to drop.
    if (id != kCloseBeginsSignal)
        return;
    GADocImp* const key = doc.GetDocImp();
    Entry* const* found = key ? mData.Find(key) : nullptr;
    if (!found)
        return;
    // The entry outlives its removal from the dictionary: the data is deleted first, and the
    // document reference is released when the function returns.
    std::unique_ptr<Entry> entry(*found);
    mData.Remove(key);
    delete entry->mData;
}
