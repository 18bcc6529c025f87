#pragma once

#include "filemanager/GfmAcquiredFile.h"

#include <memory>

// The working copy of a document whose file object is File, a GxfXmlPresetFile: the copy is
// made in the private temporary folder (an empty one for a new document) and the file object
// opens it. The file object goes before the working copy it is open on.
template <class File>
class GfmAcquiredFileT : public GfmAcquiredFile {
public:
    // A new document: an empty working file and a file object that reads nothing.
    GfmAcquiredFileT();
    // A copy of the file at source, read at once. Throws GException when no copy can be made.
    explicit GfmAcquiredFileT(const GPathName& source);
    ~GfmAcquiredFileT() override;

    bool IsValid() const { return mFile && mFile->IsValid(); }
    bool CanSave() const override { return IsValid(); }
    const GfmFile* GetFile() const override { return mFile.get(); }
    GfmFile* GetFile() override { return mFile.get(); }
    File* GetPresetFile() const { return mFile.get(); }

private:
    std::unique_ptr<File> mFile;
};
