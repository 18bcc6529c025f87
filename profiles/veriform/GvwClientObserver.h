#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"

struct GvwEntryType;
class GvwEvent;

// The base of every object that listens to the Veriform workflow service. It remembers the entry
// types it registered for, so that destroying it always unregisters it again and the service
// never keeps a pointer to a destroyed observer.
class GvwClientObserver : private GNonCopyable {
public:
    GvwClientObserver();
    // Unregisters from every registered type, the last registered first.
    virtual ~GvwClientObserver();

    // The service's events about entries of the registered types.
    virtual void Notify(const GvwEvent& event) = 0;

    // Registers with the installed service and remembers the type id. Without a service nothing
    // is registered and nothing remembered.
    void Register(const GvwEntryType& type);

    const GTable<GBuffer>& GetRegisteredTypes() const { return mTypeIDs; }

private:
    GTable<GBuffer> mTypeIDs;
};
