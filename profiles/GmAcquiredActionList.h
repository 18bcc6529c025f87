#pragma once

#include "filemanager/GfmAcquiredFile.h"

#include <memory>

class GmActionList;
class GmActionListFile;

// An action-list file edited in a working copy: changes reach the source only through Commit
// or CommitAsNew.
class GmAcquiredActionList : public GfmAcquiredFile {
public:
    // A new action list, created in the working copy.
    GmAcquiredActionList();
    // The working copy of the file at source, opened for editing.
    explicit GmAcquiredActionList(const GPathName& source);
    ~GmAcquiredActionList() override;

    bool IsValid() const;
    bool CanSave() const override { return true; }
    const GfmFile* GetFile() const override;
    GfmFile* GetFile() override;
    GmActionList* GetActionList();
    const GmActionList* GetActionList() const;

private:
    std::unique_ptr<GmActionListFile> mFile;
};
