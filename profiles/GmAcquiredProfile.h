#pragma once

#include "filemanager/GfmAcquiredFile.h"

#include <memory>

class GmProfile;
class GmProfileFile;

// A profile file edited in a working copy: changes reach the source only through Commit or
// CommitAsNew.
class GmAcquiredProfile : public GfmAcquiredFile {
public:
    // A new profile, created in the working copy.
    GmAcquiredProfile();
    // The working copy of the file at source, opened for editing.
    explicit GmAcquiredProfile(const GPathName& source);
    ~GmAcquiredProfile() override;

    bool IsValid() const;
    bool CanSave() const override { return true; }
    const GfmFile* GetFile() const override;
    GfmFile* GetFile() override;
    const GmProfile* GetProfile() const;
    GmProfile* GetProfile();

private:
    std::unique_ptr<GmProfileFile> mFile;
};
