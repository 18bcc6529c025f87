/*
 * Creates the single prototype table, fills it and clones from it. A repeated create call keeps
 * the existing table and its prototypes, and a request made while there is no table gets an empty
 * pointer.
 */
#include "variables/GvEnvironmentRegistry.h"

#include "variables/GvPrototypeTable.h"

namespace {

GvEnvironmentRegistry* gRegistry = nullptr;

} // namespace

void CreateEnvironmentRegistry() {
    if (!gRegistry)
        gRegistry = new GvEnvironmentRegistry(5);
}

GvEnvironmentRegistry* GetEnvironmentRegistry() {
    return gRegistry;
}

void DestroyEnvironmentRegistry() {
    DeletePrototypeTable(gRegistry);
}

void RegisterPrototype(GvEnvironmentRegistry& registry, GAutoPtr<GvEnvironment> prototype) {
    GvEnvironment* object = prototype.Release();
    if (!object)
        return;
    GName id;
    // Release has already taken the object from its smart pointer, so a throw here would leak it
    // without the delete.
    try {
        id = object->GetEnvironmentType();
    } catch (...) {
        delete object;
        throw;
    }
    PutPrototype(registry, id, object);
}

GAutoPtr<GvEnvironment> CreateEnvironment(const GName& id) {
    if (!gRegistry)
        return GAutoPtr<GvEnvironment>();
    GvEnvironment* const* prototype = gRegistry->Find(id);
    if (!prototype || !*prototype)
        return GAutoPtr<GvEnvironment>();
    return (*prototype)->Clone();
}
