/*
 * Makes the selections and the clipboard on first request and keeps a handle to each, so later
 * calls return the same object and callers can hold it beyond the store.
 */
#include "model/elements/GONamedStore.h"

#include "model/content/GONamedClipboard.h"
#include "model/elements/GONamedSelections.h"

GONamedStore::GONamedStore(int32_t registryOption) : mRegistryOption(registryOption) {}

GONamedStore::~GONamedStore() = default;

GSharedObject<GONamedSelections> GONamedStore::GetNamedSelections() {
    if (!mSelections.Get())
        mSelections = new GONamedSelections(mRegistryOption);
    return mSelections;
}

GSharedObject<GONamedClipboard> GONamedStore::GetNamedClipboard() {
    if (!mClipboard.Get())
        mClipboard = new GONamedClipboard(mRegistryOption != 0);
    return mClipboard;
}
