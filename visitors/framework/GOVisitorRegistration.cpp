/*
 * Keeps one process-wide table of visitor prototypes by id and hands out clones of them.
 * Constructing a registration makes it current while its register function runs; Register files
 * each prototype in the table and notes its id with the current registration. Unregister walks
 * those ids to delete the prototypes again, so it removes only what its own group added.
 */
#include "visitors/framework/GOVisitorRegistration.h"

#include "core/containers/GDict.h"
#include "visitors/framework/GOVisitorBase.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int32_t kRegistrySlots = 7;

// Id to prototype; the registry owns the prototypes.
GDict<int32_t, GOVisitorBase*>& Registry() {
    // Built on first use, so a registration constructed during static initialisation of another
    // source file still finds a working table.
    static GDict<int32_t, GOVisitorBase*> registry(kRegistrySlots);
    return registry;
}

GOVisitorRegistration* gCurrentRegistration = nullptr;

// Restoring the previous pointer in the destructor covers both a nested registration and a
// register function that throws.
class CurrentRegistrationScope {
public:
    explicit CurrentRegistrationScope(GOVisitorRegistration* registration)
        : mPrevious(gCurrentRegistration) {
        gCurrentRegistration = registration;
    }
    ~CurrentRegistrationScope() { gCurrentRegistration = mPrevious; }
    CurrentRegistrationScope(const CurrentRegistrationScope&) = delete;
    CurrentRegistrationScope& operator=(const CurrentRegistrationScope&) = delete;

private:
    GOVisitorRegistration* mPrevious;
};

} // namespace

GOVisitorRegistration::GOVisitorRegistration(Function registerFunction, Function unregisterFunction)
    : mRegister(registerFunction), mUnregister(unregisterFunction) {
    const CurrentRegistrationScope scope(this);
    if (mRegister)
        mRegister(*this);
}

GOVisitorRegistration::~GOVisitorRegistration() {
    Unregister();
}

void GOVisitorRegistration::Unregister() {
    GDict<int32_t, GOVisitorBase*>& registry = Registry();
    for (int32_t i = 0; i < mIDs.GetCount(); ++i) {
        GOVisitorBase** found = registry.Find(mIDs[i]);
        if (!found)
            continue;
        // The pointer is copied out first because found points into the entry that Remove drops.
        GOVisitorBase* prototype = *found;
        registry.Remove(mIDs[i]);
        delete prototype;
    }
    // With the list empty, the destructor finds no prototype left to delete after an explicit
    // Unregister.
    mIDs.RemoveAll();
    if (mUnregister)
        mUnregister(*this);
}

void Register(GOVisitorBase* prototype) {
    // Owned from the first line, so each throw below deletes the prototype; release hands it to
    // the table only after the checks have passed.
    std::unique_ptr<GOVisitorBase> owned(prototype);
    if (!owned)
        throw std::logic_error("a null visitor prototype cannot be registered");
    const int32_t id = owned->GetID();
    // A prototype outside a registration would never be removed, and a second one under an id
    // would leave the first one without an owner, or delete it twice.
    if (!gCurrentRegistration)
        throw std::logic_error("visitor " + std::to_string(id) +
                               " registered outside a "
                               "registration");
    GDict<int32_t, GOVisitorBase*>& registry = Registry();
    if (registry.Find(id))
        throw std::logic_error("visitor id " + std::to_string(id) + " is already registered");
    gCurrentRegistration->mIDs.Append(id);
    registry.Set(id, owned.release());
}

GOVisitorBase* CreateVisitor(int32_t id) {
    GOVisitorBase* const* found = Registry().Find(id);
    return found ? (*found)->Clone() : nullptr;
}

// Asks the prototype itself, without cloning it; -1 cannot be confused with the kind codes, which
// run from 1 to 9.
int32_t GetRegisteredVisitorKind(int32_t id) {
    GOVisitorBase* const* found = Registry().Find(id);
    return found ? (*found)->GetKind() : -1;
}

GOVisitorRegistration* GetCurrentRegistration() {
    return gCurrentRegistration;
}
