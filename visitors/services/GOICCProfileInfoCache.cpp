/*
 * Remembers the profile facts of each stream, so that a profile is read once and not at every
 * check. Lookup adds entries on demand, and the table owns them until Clear or the save-or-close
 * signal of their document deletes them. A single instance is shared through the create, get and
 * destroy functions, and the getter returns null outside that span.
 */
#include "visitors/services/GOICCProfileInfoCache.h"

#include "core/containers/GTable.h"
#include "core/streams/GInStream.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"

#include <memory>

namespace GOPDFXSupport {

namespace {

ICCProfileInfoCache* gCache = nullptr;

// The engine's profile of the stream's decoded data; empty without a profile cache.
GSharedObject<GCICCProfile> ProfileOfStream(const GAStream& stream) {
    GCICCProfileCache* profiles = GCICCProfileCache::Instance();
    if (!profiles)
        return GSharedObject<GCICCProfile>();
    std::unique_ptr<GInStream> data(stream.OpenData(true));
    return profiles->GetProfileFromStream(*data);
}

} // namespace

ICCProfileInfoCache::ICCProfileInfoCache() : mEntries(5) {
    Connect(kSaveOrCloseSignal);
}

ICCProfileInfoCache::~ICCProfileInfoCache() {
    Disconnect(kSaveOrCloseSignal);
    Clear();
}

// The pointer stays the cache's own and is good only until the entry is deleted, so callers should
// copy what they keep.
const ICCProfileInfo* ICCProfileInfoCache::Lookup(const GAStream& stream) {
    if (!stream.IsValid()) {
        static const ICCProfileInfo none;
        return &none;
    }
    if (Entry* const* found = mEntries.Find(stream.GetImp()))
        return &(*found)->mInfo;
    auto entry = std::make_unique<Entry>();
    entry->mStream = stream;
    // A stream that yields no profile is stored too, as a record that is not valid, and is not
    // read again.
    entry->mInfo.SetFromProfile(ProfileOfStream(stream));
    mEntries.Set(stream.GetImp(), entry.get());
    return &entry.release()->mInfo;
}

void ICCProfileInfoCache::Clear() {
    for (int32_t i = mEntries.Next(0); i >= 0; i = mEntries.Next(i + 1))
        delete mEntries.ValueAt(i);
    mEntries.RemoveAll();
}

void ICCProfileInfoCache::Receive(int32_t id, const GADoc& doc) {
    if (id != kSaveOrCloseSignal)
        return;
    // The keys are gathered first so that the table is not changed while it is being walked.
    GTable<GAObjectImp*> leaving;
    for (int32_t i = mEntries.Next(0); i >= 0; i = mEntries.Next(i + 1)) {
        if (mEntries.ValueAt(i)->mStream.GetDoc() == doc)
            leaving.Append(mEntries.KeyAt(i));
    }
    for (int32_t i = 0; i < leaving.GetCount(); ++i) {
        Entry** entry = mEntries.Find(leaving[i]);
        delete *entry;
        mEntries.Remove(leaving[i]);
    }
}

ICCProfileInfoCache* GetICCProfileInfoCache() {
    return gCache;
}

void CreateICCProfileInfoCache() {
    if (!gCache)
        gCache = new ICCProfileInfoCache();
}

void DestroyICCProfileInfoCache() {
    delete gCache;
    gCache = nullptr;
}

} // namespace GOPDFXSupport
