#pragma once

#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"

class GfmFile;
class GfmFileProperties;

// The working copy of a database document: the document is copied into the program's private
// temporary folder, edited there, and written back only by a commit. Each document kind derives
// its own acquired file, which opens the copy and holds the document. The working copy is
// private to the user (a 0600 file in the 0700 folder) and deleted with the object.
class GfmAcquiredFile : public GNonCopyable {
public:
    // A new document without a place yet; SetSourcePath gives it one before Commit.
    GfmAcquiredFile();
    // A copy of the file at source, or an empty copy when there is none yet. Throws GException
    // (40063 when no free name is left); no working file stays behind then.
    explicit GfmAcquiredFile(const GPathName& source);
    virtual ~GfmAcquiredFile();

    // Whether the held document can be written in its own format.
    virtual bool CanSave() const = 0;
    // Saves the held document into the working copy and puts it in place of the source in one
    // step: a failure at any point leaves the source as it was. False for a source without a
    // path, one under a read-only path or one the user may not write, and on failure.
    virtual bool Commit();
    // Saves the held document beside the source, never over an existing file: a taken name is
    // numbered ("Name (2).ext", "Name (3).ext", ...). The new file becomes the source. False as
    // for Commit.
    virtual bool CommitAsNew();
    virtual const GfmFile* GetFile() const = 0;
    virtual GfmFile* GetFile() = 0;

    void SetSourcePath(const GPathName& path) { mSourcePath = path; }
    const GPathName& GetSourcePath() const { return mSourcePath; }
    const GPathName& GetWorkingPath() const { return mWorkingPath; }
    // The held document's properties; null without a document.
    GfmFileProperties* GetObject();

private:
    void CreateWorkingCopy();
    bool SaveHeldFile();

    GPathName mSourcePath;
    GPathName mWorkingPath;
};
