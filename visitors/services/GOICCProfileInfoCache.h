#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSignal.h"
#include "core/memory/GNonCopyable.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"
#include "visitors/services/GOICCProfileInfo.h"

#include <cstdint>

class GAObjectImp;

namespace GOPDFXSupport {

// The facts of the ICC profiles embedded in open documents, by profile stream, so that each
// stream is parsed once however many checks look at it. A document's entries go when it begins
// to save or close (705): its stream objects may be replaced then. One instance per process,
// made at the visitor kit's start; main thread only.
class ICCProfileInfoCache : public GReceiver<GADoc>, private GNonCopyable {
public:
    static constexpr int32_t kSaveOrCloseSignal = 705;

    ICCProfileInfoCache();
    ~ICCProfileInfoCache() override;

    // The facts of the stream's profile, kept by the cache until the stream's document saves or
    // closes. A stream that holds no readable profile gives a record that is not valid.
    const ICCProfileInfo* Lookup(const GAStream& stream);
    int32_t GetCount() const { return mEntries.Count(); }
    void Clear();

    void Receive(int32_t id, const GADoc& doc) override;

private:
    struct Entry {
        // Holds the stream's object so that its address, the key, is not reused.
        GAStream mStream;
        ICCProfileInfo mInfo;
    };

    GDict<GAObjectImp*, Entry*> mEntries;
};

// The process-wide cache: null before CreateICCProfileInfoCache and after
// DestroyICCProfileInfoCache.
ICCProfileInfoCache* GetICCProfileInfoCache();
// Makes the cache unless there is one.
void CreateICCProfileInfoCache();
void DestroyICCProfileInfoCache();

} // namespace GOPDFXSupport
