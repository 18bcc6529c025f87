#include "profiles/veriform/GvwClientObserver.h"

#include "profiles/veriform/GvwClient.h"

GvwClientObserver::GvwClientObserver() = default;

GvwClientObserver::~GvwClientObserver() {
    GvwClient* const service = GetVeriformService();
    if (!service)
        return;
    for (int32_t i = mTypeIDs.GetCount() - 1; i >= 0; --i) {
        // A destructor must not throw: a service that fails to let go is not asked again.
        try {
            service->Unregister(this, mTypeIDs[i]);
        } catch (...) {
        }
    }
}

void GvwClientObserver::Register(const GvwEntryType& type) {
    GvwClient* const service = GetVeriformService();
    if (!service)
        return;
    service->Register(this, type);
    mTypeIDs.Append(type.mTypeID);
}
