#pragma once

#include "pdf/objects/GADoc.h"

// Base of caches of values derived from a document's objects. The cache is told when its values
// stop being trustworthy (the document announced a save or close) and when they are again.
// The registry that sends those notices belongs to the file-backed storage; until it is there a
// cache starts valid.
class GAObjectCache {
public:
    // Enters (enter true) or removes a cache; on entering it answers the cache's first validity.
    using RegistryHook = bool (*)(GAObjectCache* cache, bool enter);
    static void SetRegistryHook(RegistryHook hook);

    explicit GAObjectCache(const GADoc& doc);
    virtual ~GAObjectCache();

    GAObjectCache(const GAObjectCache&) = delete;
    GAObjectCache& operator=(const GAObjectCache&) = delete;

    // Notifies only a change of the flag.
    void SetValid(bool valid, const GADoc& doc);
    bool IsValid() const { return mValid; }
    const GADoc& GetDoc() const { return mDoc; }

protected:
    virtual void ValidityChanged(bool valid) = 0;

private:
    bool mValid;
    GADoc mDoc;
};
