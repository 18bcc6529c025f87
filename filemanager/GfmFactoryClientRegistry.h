#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GAutoPtr.h"

class FileTypeEntry;
class GPathName;
class GfmAcquiredFile;
class GfmFileBaseFactoryClient;

// The factory client of each document kind, filed under the kind's file-type entry (compared by
// identity) and owned here until the process ends. User-interface thread only.
class GfmFactoryClientRegistry {
public:
    // Made on first use; deleted with its clients at exit.
    static GfmFactoryClientRegistry& Instance();

    GfmFactoryClientRegistry(const GfmFactoryClientRegistry&) = delete;
    GfmFactoryClientRegistry& operator=(const GfmFactoryClientRegistry&) = delete;
    ~GfmFactoryClientRegistry();

    // The client of the kind, or null.
    GfmFileBaseFactoryClient* Find(const FileTypeEntry* type) const;
    // Files the client under the kind. With replace, a client filed there before is deleted;
    // without, the earlier client stays and the new one is deleted, so that no client is ever
    // lost unowned.
    void Register(const FileTypeEntry* type, GAutoPtr<GfmFileBaseFactoryClient> client,
                  bool replace);
    // The kind's client acquires the document; out is left empty when the kind has no client.
    void AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                     const FileTypeEntry* type) const;

private:
    GfmFactoryClientRegistry() = default;

    GDict<const FileTypeEntry*, GfmFileBaseFactoryClient*> mClients{5};
};
