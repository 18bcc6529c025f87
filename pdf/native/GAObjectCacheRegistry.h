#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "core/containers/GSignal.h"
#include "pdf/native/GADocDidSaveMessage.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>

class GADocImp;
class GAObjectCache;

// Tells the caches derived from a document's objects whether those objects can be trusted: not
// from the moment a save or close of the document begins (705), again once a save ended well
// (706); a close (708) forgets the document. One registry exists while the layer runs.
class GAObjectCacheRegistry : private GReceiver<GADoc>, private GReceiver<GADocDidSaveMessage> {
public:
    static constexpr int32_t kSaveOrCloseSignal = 705;
    static constexpr int32_t kDidSaveSignal = 706;
    static constexpr int32_t kClosedSignal = 708;

    GAObjectCacheRegistry();
    ~GAObjectCacheRegistry() override;

    // The running registry, null while the layer is down.
    static GAObjectCacheRegistry* Get();
    // Makes the registry and connects it to GAObjectCache; Destroy undoes it.
    static void Create();
    static void Destroy();

    void Register(GAObjectCache* cache);
    void Unregister(GAObjectCache* cache);
    bool IsDocumentValid(const GADoc& doc) const;
    int32_t GetCacheCount(const GADoc& doc) const;

private:
    struct Entry {
        GADoc mDoc;
        GSet<GAObjectCache*> mCaches;
    };

    void Receive(int32_t id, const GADoc& doc) override;
    void Receive(int32_t id, const GADocDidSaveMessage& message) override;
    void SetValidity(GADocImp* doc, bool valid);
    void Forget(GADocImp* doc);
    static bool Hook(GAObjectCache* cache, bool enter);

    GSet<GADocImp*> mInvalidDocuments;
    GDict<GADocImp*, Entry*> mCaches;
};
