#pragma once

#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class FileTypeEntry;
class GPathName;
class GfmFileDatabase;
class GfmtAdditionalDatabases;
class GfmtBuiltInDatabases;
class GfmtFavorites;
class GfmtFilter;
class GfmtImageManager;
class GfmtMounting;
class GfmtOrdering;
class GfmtRecents;
class GfmtSelection;

// The database of one document kind with the nine tools that views and editors use on it, filed
// under the kind so that any window can find it. A set created with a name whose preference
// module exists is persistent: its tools read their state from the preference groups named
// after the set when it is made and write what changed when it is destroyed, and its databases
// tools keep cache files in "Caches"/"FileManager"/<name> of the application-data folder. Only
// the first set of a name is persistent; copies never are. User-interface thread only.
class GfmFileManagerSet {
public:
    // moduleId is the preference level the state is kept at; an empty name keeps nothing.
    GfmFileManagerSet(const FileTypeEntry* fileKind, int32_t moduleId, const GBuffer& name);
    // Shares the database and every tool of the other set, unnamed.
    GfmFileManagerSet(const GfmFileManagerSet& other);
    GfmFileManagerSet& operator=(const GfmFileManagerSet&) = delete;
    ~GfmFileManagerSet();

    // Files the set under the kind, in place of (not deleting) a set filed before.
    static void Register(const FileTypeEntry* fileKind, GfmFileManagerSet* set);
    static GfmFileManagerSet* Find(const FileTypeEntry* fileKind);

    // False for a set that keeps no state.
    bool GetPreferenceKey(int32_t& moduleId, GBuffer& name) const;
    const FileTypeEntry* GetFileKind() const { return mFileKind; }

    GfmFileDatabase* GetDatabase() const { return mDatabase.Get(); }
    GfmtAdditionalDatabases* GetAdditionalDatabases() const { return mAdditional.Get(); }
    GfmtBuiltInDatabases* GetBuiltInDatabases() const { return mBuiltIn.Get(); }
    GfmtFavorites* GetFavorites() const { return mFavorites.Get(); }
    GfmtFilter* GetFilter() const { return mFilter.Get(); }
    GfmtImageManager* GetImageManager() const { return mImageManager.Get(); }
    GfmtMounting* GetMounting() const { return mMounting.Get(); }
    GfmtOrdering* GetOrdering() const { return mOrdering.Get(); }
    GfmtRecents* GetRecents() const { return mRecents.Get(); }
    GfmtSelection* GetSelection() const { return mSelection.Get(); }

    // A window with its own view of a shared set replaces these tools in its copy only.
    void SetFilter(const GSmartPtr<GfmtFilter>& filter);
    void SetOrdering(const GSmartPtr<GfmtOrdering>& ordering);
    void SetSelection(const GSmartPtr<GfmtSelection>& selection);

    // Where the selection goes once the selected entries are removed: the next sibling of the
    // last selected entry, else the nearest earlier sibling that is not selected, else its
    // folder. Empty when there is no such place.
    void FindPathAfterRemoval(GPathName& out) const;

    // Writes the state of the tools that changed into their preference groups (a named set
    // does it when deleted too); a set without a name writes nothing.
    void SaveTools();

private:
    void CreateTools(int32_t moduleId, const GBuffer& name, const GPathName& baseFolder);
    void LoadTools();

    GSmartPtr<GfmFileDatabase> mDatabase;
    GSmartPtr<GfmtAdditionalDatabases> mAdditional;
    GSmartPtr<GfmtBuiltInDatabases> mBuiltIn;
    GSmartPtr<GfmtFavorites> mFavorites;
    GSmartPtr<GfmtFilter> mFilter;
    GSmartPtr<GfmtImageManager> mImageManager;
    GSmartPtr<GfmtMounting> mMounting;
    GSmartPtr<GfmtOrdering> mOrdering;
    GSmartPtr<GfmtRecents> mRecents;
    GSmartPtr<GfmtSelection> mSelection;
    const FileTypeEntry* mFileKind;
    int32_t mModuleId;
    // Empty unless the set keeps state under it.
    GBuffer mName;
};
