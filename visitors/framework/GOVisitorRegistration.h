#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GOVisitorBase;

// One group of visitor prototypes: constructing it runs its register function, whose creators
// hand each prototype to Register; the ids registered meanwhile are the group's. Destroying it
// removes and deletes them again. Registrations may nest: one constructed inside another's
// register function keeps its own ids.
class GOVisitorRegistration {
public:
    using Function = void (*)(GOVisitorRegistration& registration);

    // The previous current registration is current again afterwards, also when the register
    // function throws.
    GOVisitorRegistration(Function registerFunction, Function unregisterFunction);
    ~GOVisitorRegistration();
    GOVisitorRegistration(const GOVisitorRegistration&) = delete;
    GOVisitorRegistration& operator=(const GOVisitorRegistration&) = delete;

    // Removes and deletes the prototypes of this registration's ids, in registration order, then
    // forgets the ids and calls the unregister function.
    void Unregister();
    const GTable<int32_t>& GetIDs() const { return mIDs; }

private:
    friend void Register(GOVisitorBase* prototype);

    Function mRegister;
    Function mUnregister;
    GTable<int32_t> mIDs;
};

// Takes ownership of a fully constructed prototype and files it under its GetID. Only while a
// registration's register function runs; an id that is already registered is refused: the
// prototype is deleted and std::logic_error is thrown, as it is outside a registration.
void Register(GOVisitorBase* prototype);
// A clone of the prototype of the id (the caller owns it), or null when the id is not
// registered.
GOVisitorBase* CreateVisitor(int32_t id);
// The kind of the id's prototype (GOVisitorBase::GetKind), or -1 when the id is not registered.
int32_t GetRegisteredVisitorKind(int32_t id);
// The registration whose register function runs, or null.
GOVisitorRegistration* GetCurrentRegistration();
