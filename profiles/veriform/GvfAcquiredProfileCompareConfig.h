#pragma once

#include "filemanager/GfmAcquiredFile.h"

#include <memory>

class GvfProfileCompareConfigFile;

// A profile-compare configuration edited in a working copy: changes reach the source only
// through Commit or CommitAsNew.
class GvfAcquiredProfileCompareConfig : public GfmAcquiredFile {
public:
    // A new configuration in the working copy.
    GvfAcquiredProfileCompareConfig();
    // The working copy of the file at source, opened for reading.
    explicit GvfAcquiredProfileCompareConfig(const GPathName& source);
    ~GvfAcquiredProfileCompareConfig() override;

    bool IsValid() const;
    bool CanSave() const override { return true; }
    const GfmFile* GetFile() const override;
    GfmFile* GetFile() override;
    GvfProfileCompareConfigFile* GetConfigFile() { return mFile.get(); }
    const GvfProfileCompareConfigFile* GetConfigFile() const { return mFile.get(); }

private:
    std::unique_ptr<GvfProfileCompareConfigFile> mFile;
};
