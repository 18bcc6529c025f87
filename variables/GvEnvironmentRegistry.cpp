#include "variables/GvEnvironmentRegistry.h"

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
    if (!gRegistry)
        return;
    for (int32_t i = gRegistry->Next(0); i >= 0; i = gRegistry->Next(i + 1))
        delete gRegistry->ValueAt(i);
    delete gRegistry;
    gRegistry = nullptr;
}

void RegisterPrototype(GvEnvironmentRegistry& registry, GAutoPtr<GvEnvironment> prototype) {
    GvEnvironment* object = prototype.Release();
    if (!object)
        return;
    GName id;
    try {
        id = object->GetEnvironmentType();
        if (GvEnvironment** existing = registry.Find(id)) {
            delete *existing;
            *existing = object;
            return;
        }
        registry.Set(id, object);
    } catch (...) {
        delete object;
        throw;
    }
}

GAutoPtr<GvEnvironment> CreateEnvironment(const GName& id) {
    if (!gRegistry)
        return GAutoPtr<GvEnvironment>();
    GvEnvironment* const* prototype = gRegistry->Find(id);
    if (!prototype || !*prototype)
        return GAutoPtr<GvEnvironment>();
    return (*prototype)->Clone();
}
