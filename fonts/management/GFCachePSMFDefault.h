#pragma once

#include "core/memory/GSharedObject.h"
#include "fonts/management/GFCachePSMF.h"
#include "fonts/management/GFFileInfoCached.h"
#include "fonts/management/GFParsedStream.h"
#include "fonts/management/GFParsedStreamLRU.h"

#include <cstdint>

// Keeps every stream that someone else still holds, and the ten most recently used streams
// that only the cache holds; a stream nobody holds is moved aside at the next Add, and the
// least recently used of those goes when there are more than ten.
class GFCachePSMFDefault : public GFCachePSMF {
public:
    static constexpr int32_t kMaxIdle = 10;

    GFCachePSMFDefault();
    ~GFCachePSMFDefault() override;

    GFParsedStream* Find(GFFileInfoCached* record) override;
    void Add(GFFileInfoCached* record, const GFParsedStream& stream) override;
    void Clear() override;

    bool IsActive(GFFileInfoCached* record) const { return mEntries.IsActive(record); }
    bool IsIdle(GFFileInfoCached* record) const { return mEntries.IsIdle(record); }
    int32_t GetActiveCount() const { return mEntries.GetActiveCount(); }
    int32_t GetIdleCount() const { return mEntries.GetIdleCount(); }
    uint32_t GetClock() const { return mEntries.GetClock(); }

private:
    GFParsedStreamLRU<GFFileInfoCached*, GSharedObject<GFFileInfoCached>> mEntries;
};
