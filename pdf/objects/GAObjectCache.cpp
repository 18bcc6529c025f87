#include "pdf/objects/GAObjectCache.h"

namespace {

GAObjectCache::RegistryHook sRegistryHook = nullptr;

} // namespace

void GAObjectCache::SetRegistryHook(RegistryHook hook) {
    sRegistryHook = hook;
}

GAObjectCache::GAObjectCache(const GADoc& doc) : mValid(true), mDoc(doc) {
    if (sRegistryHook)
        mValid = sRegistryHook(this, true);
}

GAObjectCache::~GAObjectCache() {
    if (sRegistryHook)
        sRegistryHook(this, false);
}

void GAObjectCache::SetValid(bool valid, const GADoc&) {
    if (valid == mValid)
        return;
    mValid = valid;
    ValidityChanged(valid);
}
