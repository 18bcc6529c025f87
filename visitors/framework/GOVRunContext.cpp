/*
 * Creates the named store on the first request for either selections or clipboard, so both come
 * from one store and share its flag byte.
 */
#include "visitors/framework/GOVRunContext.h"

#include "model/content/GONamedClipboard.h"
#include "model/elements/GONamedSelections.h"
#include "model/elements/GONamedStore.h"

GOVRunContext::GOVRunContext() = default;

// Defined here because destroying the unique_ptr needs the complete GONamedStore.
GOVRunContext::~GOVRunContext() = default;

GSharedObject<GONamedSelections> GOVRunContext::GetNamedSelections() {
    if (!mStore)
        mStore = std::make_unique<GONamedStore>(mFlags);
    return mStore->GetNamedSelections();
}

GSharedObject<GONamedClipboard> GOVRunContext::GetNamedClipboard() {
    // A later SetFlags does not reach a store already made.
    if (!mStore)
        mStore = std::make_unique<GONamedStore>(mFlags);
    return mStore->GetNamedClipboard();
}
