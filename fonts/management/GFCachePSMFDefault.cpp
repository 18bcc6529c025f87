/*
 * Forwards the cache operations to one table keyed by record address, which is emptied on
 * destruction.
 */
#include "fonts/management/GFCachePSMFDefault.h"

GFCachePSMFDefault::GFCachePSMFDefault() = default;

GFCachePSMFDefault::~GFCachePSMFDefault() {
    Clear();
}

GFParsedStream* GFCachePSMFDefault::Find(GFFileInfoCached* record) {
    return mEntries.Find(record);
}

void GFCachePSMFDefault::Add(GFFileInfoCached* record, const GFParsedStream& stream) {
    // The record goes in twice: raw as the lookup key, and in a shared handle.
    mEntries.Add(record, GSharedObject<GFFileInfoCached>(record), stream);
}

void GFCachePSMFDefault::Clear() {
    mEntries.Clear();
}
