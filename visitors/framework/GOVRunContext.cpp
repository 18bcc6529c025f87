#include "visitors/framework/GOVRunContext.h"

#include "model/GONamedSelections.h"
#include "model/GONamedStore.h"

GOVRunContext::GOVRunContext() = default;

GOVRunContext::~GOVRunContext() = default;

GSharedObject<GONamedSelections> GOVRunContext::GetNamedSelections() {
    if (!mStore)
        mStore = std::make_unique<GONamedStore>(mFlags);
    return mStore->GetNamedSelections();
}
