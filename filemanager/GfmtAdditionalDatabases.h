#pragma once

#include "filemanager/GfmtDatabases.h"

// The folders the user added as databases, shown after all other roots. Each keeps its display
// name and read-only flag in the tool's preferences.
class GfmtAdditionalDatabases : public GfmtDatabases {
public:
    // The caches live in the set's cache folder + "Additional"; none without a set cache folder.
    GfmtAdditionalDatabases(GfmFileDatabase* database, const FileTypeEntry* fileType,
                            const GPathName& setCacheFolder);
    ~GfmtAdditionalDatabases() override;

    // Without roots of its own, the database's root count; else the index of its first root.
    int32_t GetFirstRootIndex() const override;

protected:
    void LoadState() override;
    void SaveState() override;
};
