/*
 * Keeps parse results under the stream's implementation pointer; lookups and additions go by that
 * pointer, while both removals ask the object held in an entry which document it belongs to.
 */
#include "model/native/GOParsedStreamCache.h"

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"

namespace {

bool ParsedStreamCacheBelongs(const GAObject& object, const GADoc& doc) {
    try {
        return object.GetDoc() == doc;
    } catch (const GAException&) {
        // An object that cannot name its document counts as foreign, so neither removal drops its
        // entry.
        return false;
    }
}

} // namespace

bool GOParsedStreamCache::Lookup(const GAObject& stream, GFParsedStream& out) {
    GFParsedStream* found = mEntries.Find(stream.GetImp());
    if (!found)
        return false;
    out = *found;
    return true;
}

void GOParsedStreamCache::Add(const GAObject& stream, const GFParsedStream& parsed) {
    mEntries.Add(stream.GetImp(), stream, parsed);
}

bool GOParsedStreamCache::RemoveDocument(const GADoc& doc) {
    using Entry = GFParsedStreamLRU<GAObjectImp*, GAObject>::Entry;
    return mEntries.RemoveIf(
        [&doc](const Entry& entry, bool) { return ParsedStreamCacheBelongs(entry.mHolder, doc); });
}

bool GOParsedStreamCache::PurgeUnused(const GADoc& doc) {
    using Entry = GFParsedStreamLRU<GAObjectImp*, GAObject>::Entry;
    return mEntries.RemoveIf([&doc](const Entry& entry, bool active) {
        if (!ParsedStreamCacheBelongs(entry.mHolder, doc))
            return false;
        // A count of 1 is the cache's own reference; an active entry at 2 or more is in use
        // elsewhere and stays.
        return !active || entry.mStream.GetImpRefCount() <= 1;
    });
}
