#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"

#include <cstdint>
#include <memory>

class GFFileManager;
class GFParsedStreamManager;

// The process-wide stack of parsed-stream managers through which fonts and CMaps are found by
// name, and the file managers registered with it. Started and ended as a counted module; with
// nothing pushed, lookups go to a default manager that finds nothing.
class GFFontSourceRegistry {
public:
    // The first start makes the registry; later ones only count.
    static void Start();
    // The last end releases the registry with every manager it holds.
    static void End();
    // Null before the start and after the last end.
    static GFFontSourceRegistry* Instance();

    // The newest manager pushed, or the default one.
    GSmartPtr<GFParsedStreamManager> GetParsedStreamManager() const;
    // A number that changes whenever the manager GetParsedStreamManager gives may change (a
    // registry made, a manager pushed or popped), so that what was found through one manager is
    // not taken for another's made at the same address.
    static uint64_t GetChangeCount();
    // Registers the file manager (taken over) and pushes a manager answering from it: alone
    // when standAlone is set or nothing was pushed before, else in front of the current one.
    void PushFileManager(std::unique_ptr<GFFileManager> manager, bool standAlone);
    // Drops the newest manager and the file manager registered last; nothing when none.
    void Pop();

    // Given no sources.
    GFFileManager& GetDefaultFileManager() const { return *mDefaultFileManager; }
    const GTable<GFFileManager*>& GetFileManagers() const { return mFileManagers; }

private:
    GFFontSourceRegistry();
    ~GFFontSourceRegistry();
    GFFontSourceRegistry(const GFFontSourceRegistry&) = delete;
    GFFontSourceRegistry& operator=(const GFFontSourceRegistry&) = delete;

    std::unique_ptr<GFFileManager> mDefaultFileManager;
    GSmartPtr<GFParsedStreamManager> mDefaultManager;
    GTable<GSmartPtr<GFParsedStreamManager>> mStack; // the top is the last
    // Owned by the file-based managers on the stack.
    GTable<GFFileManager*> mFileManagers;
};
