#pragma once

#include "core/containers/GDict.h"
#include "filemanager/GfmtDatabases.h"

// The folders that come with the installation, shown before all other roots. It remembers the
// cache bases of built-in folders that are not roots at the moment, so that a folder added again
// finds its cache; the cache files of such folders go once the folder is gone.
class GfmtBuiltInDatabases : public GfmtDatabases {
public:
    // The caches live in the set's cache folder + "BuiltIn"; none without a set cache folder.
    GfmtBuiltInDatabases(GfmFileDatabase* database, const FileTypeEntry* fileType,
                         const GPathName& setCacheFolder);
    ~GfmtBuiltInDatabases() override;

    int32_t GetFirstRootIndex() const override { return 0; }
    // A remembered cache base of the folder takes the place of the given one.
    void AddDatabase(int32_t index, const GPathName& folder, const GString& displayName,
                     bool readOnly, const GPathName& cacheBase) override;
    // A writable per-user folder appended as a root named "Local", where editors save what they
    // cannot save in a read-only place; the tool is marked modified.
    void AddLocalDatabase(const GPathName& folder);

    const GDict<GPathName, GPathName>& GetKnownCaches() const { return mKnownCaches; }

protected:
    void LoadState() override;
    void SaveState() override;

private:
    GDict<GPathName, GPathName> mKnownCaches;
};
