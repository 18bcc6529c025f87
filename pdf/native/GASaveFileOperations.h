#pragma once

#include <cstdint>
#include <memory>

class GOutStream;
class GPathName;

// The file work of a document save, one step per operation, so that a save can put its output
// next to the target and replace the target in one atomic step. Tests put a failing instance
// in place to see that a save broken at any step leaves the original file as it was.
class GASaveFileOperations {
public:
    virtual ~GASaveFileOperations();

    // The operations in effect: the installed ones, or the plain file system.
    static GASaveFileOperations& Get();
    // Installs borrowed operations (null restores the plain ones); answers the previous ones.
    static GASaveFileOperations* Install(GASaveFileOperations* operations);

    // A new empty file after the pattern (its last run of 'X' replaced by random letters and
    // digits), created exclusively with mode 0600 so that nobody else can have it open or read
    // it while it is written. A missing folder is created.
    virtual void CreateTempFile(const GPathName& pattern, GPathName& created);
    // Writes into the file from its end on.
    virtual std::unique_ptr<GOutStream> OpenForAppend(const GPathName& path);
    // Overwrites target's content with source's, in chunks of 102400 bytes.
    virtual void CopyContents(const GPathName& source, const GPathName& target);
    // Forces the file's content to the disk.
    virtual void SyncFile(const GPathName& path);
    // The file gets the mode bits of model, or, when model is missing, those a new file gets
    // under the process's file-creation mask.
    virtual void TakeMode(const GPathName& path, const GPathName& model);
    // Renames source over target in one step; both lie in the same folder.
    virtual void ReplaceFile(const GPathName& source, const GPathName& target);
    // Forces the folder's entries to the disk; a file system that refuses is not an error.
    virtual void SyncFolder(const GPathName& folder);
    // Another process holds an advisory lock on the file (flock or an open-file-description
    // lock), or it cannot be opened for reading.
    virtual bool IsInUse(const GPathName& path);
    // Never throws.
    virtual void DeleteQuietly(const GPathName& path);
};

// The file a path finally names, after at most 40 links: the rename that replaces a file must
// replace it, not a link to it. A longer chain, or a loop, throws ELOOP.
GPathName GAFollowLinks(const GPathName& path);
