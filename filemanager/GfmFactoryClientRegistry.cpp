/*
 * Keeps one client for each file-type entry, found by comparing pointers. Register takes over the
 * client it is given: the client either ends up in the dictionary or is deleted. Find and
 * AcquireFile only borrow it.
 */
#include "filemanager/GfmFactoryClientRegistry.h"

#include "filemanager/GfmAcquiredFile.h"
#include "filemanager/GfmFileBaseFactoryClient.h"

GfmFactoryClientRegistry& GfmFactoryClientRegistry::Instance() {
    static GfmFactoryClientRegistry registry;
    return registry;
}

GfmFactoryClientRegistry::~GfmFactoryClientRegistry() {
    // Next gives the first used slot at or after its argument, and a negative value once there is
    // none.
    for (int32_t i = mClients.Next(0); i >= 0; i = mClients.Next(i + 1))
        delete mClients.ValueAt(i);
}

GfmFileBaseFactoryClient* GfmFactoryClientRegistry::Find(const FileTypeEntry* type) const {
    GfmFileBaseFactoryClient* const* client = mClients.Find(type);
    return client ? *client : nullptr;
}

void GfmFactoryClientRegistry::Register(const FileTypeEntry* type,
                                        GAutoPtr<GfmFileBaseFactoryClient> client, bool replace) {
    if (client.Get() == nullptr)
        return;
    if (GfmFileBaseFactoryClient* const* filed = mClients.Find(type)) {
        // Filing the same client again must not delete it. The dictionary already owns it, so the
        // second owner lets go.
        if (*filed == client.Get()) {
            client.Release();
            return;
        }
        if (!replace)
            return;
        GfmFileBaseFactoryClient* older = *filed;
        // Taken out before it is deleted, so the dictionary never holds a dangling pointer.
        mClients.Remove(type);
        delete older;
    }
    mClients.Set(type, client.Get());
    client.Release();
}

void GfmFactoryClientRegistry::AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                                           const FileTypeEntry* type) const {
    out.Reset();
    if (GfmFileBaseFactoryClient* client = Find(type))
        client->AcquireFile(out, path, type);
}
