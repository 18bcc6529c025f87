#pragma once

#include "fonts/management/GFParsedStreamLRU.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>

class GADoc;
class GAObjectImp;

// Parsed font programs or CMaps by the PDF stream they were parsed from (its identity, never
// its value), so that every font resource of one stream shares one parse. Streams that
// somebody else still holds are never dropped; of those only this cache holds, the ten used
// last are kept.
class GOParsedStreamCache {
public:
    GOParsedStreamCache() = default;
    GOParsedStreamCache(const GOParsedStreamCache&) = delete;
    GOParsedStreamCache& operator=(const GOParsedStreamCache&) = delete;

    bool Lookup(const GAObject& stream, GFParsedStream& out);
    // An entry already present under the stream is replaced.
    void Add(const GAObject& stream, const GFParsedStream& parsed);
    // Both true when any entry went.
    bool RemoveDocument(const GADoc& doc);
    // The document's idle entries, and its active ones nobody else holds.
    bool PurgeUnused(const GADoc& doc);
    void Clear() { mEntries.Clear(); }

    bool IsActive(const GAObject& stream) const { return mEntries.IsActive(stream.GetImp()); }
    bool IsIdle(const GAObject& stream) const { return mEntries.IsIdle(stream.GetImp()); }
    int32_t GetActiveCount() const { return mEntries.GetActiveCount(); }
    int32_t GetIdleCount() const { return mEntries.GetIdleCount(); }
    uint32_t GetClock() const { return mEntries.GetClock(); }
    void SetClock(uint32_t clock) { mEntries.SetClock(clock); }

private:
    GFParsedStreamLRU<GAObjectImp*, GAObject> mEntries;
};
