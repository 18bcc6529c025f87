#include "pdf/native/GAObjectCacheRegistry.h"

#include "pdf/objects/GAObjectCache.h"

namespace {

GAObjectCacheRegistry* sRegistry = nullptr;

} // namespace

GAObjectCacheRegistry::GAObjectCacheRegistry() : mInvalidDocuments(5), mCaches(5) {
    GReceiver<GADoc>::Connect(kSaveOrCloseSignal);
    GReceiver<GADoc>::Connect(kClosedSignal);
    GReceiver<GADocDidSaveMessage>::Connect(kDidSaveSignal);
}

GAObjectCacheRegistry::~GAObjectCacheRegistry() {
    for (int32_t i = mCaches.Next(0); i >= 0; i = mCaches.Next(i + 1))
        delete mCaches.ValueAt(i);
    mCaches.RemoveAll();
}

GAObjectCacheRegistry* GAObjectCacheRegistry::Get() {
    return sRegistry;
}

void GAObjectCacheRegistry::Create() {
    if (sRegistry)
        return;
    sRegistry = new GAObjectCacheRegistry;
    GAObjectCache::SetRegistryHook(&Hook);
}

void GAObjectCacheRegistry::Destroy() {
    GAObjectCache::SetRegistryHook(nullptr);
    delete sRegistry;
    sRegistry = nullptr;
}

bool GAObjectCacheRegistry::Hook(GAObjectCache* cache, bool enter) {
    if (!sRegistry)
        return true;
    if (!enter) {
        sRegistry->Unregister(cache);
        return true;
    }
    sRegistry->Register(cache);
    return sRegistry->IsDocumentValid(cache->GetDoc());
}

void GAObjectCacheRegistry::Register(GAObjectCache* cache) {
    GADocImp* doc = cache->GetDoc().IsValid() ? cache->GetDoc().GetDocImp() : nullptr;
    if (!doc)
        return;
    Entry** found = mCaches.Find(doc);
    Entry* entry = found ? *found : nullptr;
    if (!entry) {
        entry = new Entry{cache->GetDoc(), GSet<GAObjectCache*>(5)};
        mCaches.Set(doc, entry);
    }
    entry->mCaches.Add(cache);
}

void GAObjectCacheRegistry::Unregister(GAObjectCache* cache) {
    GADocImp* doc = cache->GetDoc().IsValid() ? cache->GetDoc().GetDocImp() : nullptr;
    if (!doc)
        return;
    Entry** found = mCaches.Find(doc);
    if (!found)
        return;
    Entry* entry = *found;
    entry->mCaches.Remove(cache);
    if (entry->mCaches.Count() == 0) {
        mCaches.Remove(doc);
        // Last: the entry's handle may hold the document's final reference.
        delete entry;
    }
}

bool GAObjectCacheRegistry::IsDocumentValid(const GADoc& doc) const {
    return !doc.IsValid() || !mInvalidDocuments.Contains(doc.GetDocImp());
}

int32_t GAObjectCacheRegistry::GetCacheCount(const GADoc& doc) const {
    if (!doc.IsValid())
        return 0;
    Entry* const* found = mCaches.Find(doc.GetDocImp());
    return found ? (*found)->mCaches.Count() : 0;
}

void GAObjectCacheRegistry::SetValidity(GADocImp* doc, bool valid) {
    Entry** found = mCaches.Find(doc);
    if (!found)
        return;
    // Copied first: a cache told may unregister itself (or others) meanwhile.
    GTable<GAObjectCache*> caches;
    const GSet<GAObjectCache*>& set = (*found)->mCaches;
    for (int32_t i = set.Next(0); i >= 0; i = set.Next(i + 1))
        caches.Append(set.KeyAt(i));
    const GADoc handle = (*found)->mDoc;
    for (int32_t i = 0; i < caches.GetCount(); ++i) {
        Entry** still = mCaches.Find(doc);
        if (still && (*still)->mCaches.Contains(caches[i]))
            caches[i]->SetValid(valid, handle);
    }
}

void GAObjectCacheRegistry::Forget(GADocImp* doc) {
    mInvalidDocuments.Remove(doc);
    Entry** found = mCaches.Find(doc);
    if (!found)
        return;
    Entry* entry = *found;
    mCaches.Remove(doc);
    delete entry;
}

void GAObjectCacheRegistry::Receive(int32_t id, const GADoc& doc) {
    if (!doc.IsValid())
        return;
    GADocImp* imp = doc.GetDocImp();
    if (id == kSaveOrCloseSignal) {
        mInvalidDocuments.Add(imp);
        SetValidity(imp, false);
    } else if (id == kClosedSignal) {
        Forget(imp);
    }
}

void GAObjectCacheRegistry::Receive(int32_t id, const GADocDidSaveMessage& message) {
    if (id != kDidSaveSignal || !message.mDoc.IsValid())
        return;
    GADocImp* imp = message.mDoc.GetDocImp();
    mInvalidDocuments.Remove(imp);
    SetValidity(imp, true);
}
