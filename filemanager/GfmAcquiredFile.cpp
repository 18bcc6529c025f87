#include "filemanager/GfmAcquiredFile.h"

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "filemanager/GfmFile.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "pdf/native/GASaveFileOperations.h"

#include <cstdint>

namespace {

constexpr int32_t kPrivateTempFolder = -2;
constexpr int32_t kUniqueNameFailed = 40063;
// More copies than anybody keeps beside one document; past it the commit gives up.
constexpr int32_t kMaxNumberedCopies = 10000;

// The new content is written beside the target, so that the final rename stays in one folder.
GPathName CommitPattern(const GPathName& target) {
    GString name = target.GetBaseName();
    name.ReplaceChar(0, u'.', u'_');
    name += GString("_SavingDoc_XXXXX");
    GPathName pattern = target.GetParent();
    pattern.AppendText(name);
    return pattern;
}

// Deletes a file the commit made unless the commit got as far as handing it over.
class CommitFileGuard {
public:
    CommitFileGuard(GASaveFileOperations& operations, const GPathName& path)
        : mOperations(operations), mPath(path) {}
    ~CommitFileGuard() { mOperations.DeleteQuietly(mPath); }
    CommitFileGuard(const CommitFileGuard&) = delete;
    CommitFileGuard& operator=(const CommitFileGuard&) = delete;
    void Release() { mPath.Clear(); }

private:
    GASaveFileOperations& mOperations;
    GPathName mPath;
};

// The working copy replaces target in one rename once it is complete and on the disk; target
// keeps its mode bits (a new one gets those of any new file).
void InstallCopy(const GPathName& copy, const GPathName& target) {
    GASaveFileOperations& operations = GASaveFileOperations::Get();
    GPathName temporary;
    operations.CreateTempFile(CommitPattern(target), temporary);
    CommitFileGuard guard(operations, temporary);
    operations.CopyContents(copy, temporary);
    operations.SyncFile(temporary);
    operations.TakeMode(temporary, target);
    operations.ReplaceFile(temporary, target);
    guard.Release();
    try {
        operations.SyncFolder(target.GetParent());
    } catch (const GException&) {
        // The file is in place; only the moment its entry reaches the disk is uncertain.
    }
}

// Creates the first free name of target, target itself or numbered after it, and answers it.
// Creating the name is what claims it, so a file that appears meanwhile is never overwritten.
GPathName ClaimFreeName(GPathName target) {
    GString baseName = target.GetBaseName();
    for (int32_t i = 0; i < kMaxNumberedCopies; ++i) {
        if (target.CreateNewFile())
            return target;
        baseName.NextNumbered(0);
        target.SetBaseName(baseName);
    }
    throw GSimpleException(kUniqueNameFailed);
}

} // namespace

GfmAcquiredFile::GfmAcquiredFile() {
    CreateWorkingCopy();
}

GfmAcquiredFile::GfmAcquiredFile(const GPathName& source) : mSourcePath(source) {
    CreateWorkingCopy();
    try {
        if (mSourcePath.IsFileNoThrow())
            mSourcePath.CopyFile(mWorkingPath, true, true);
        mWorkingPath.SetWritable(true);
    } catch (...) {
        mWorkingPath.DeleteFileNoThrow();
        throw;
    }
}

GfmAcquiredFile::~GfmAcquiredFile() {
    if (mWorkingPath.IsFileNoThrow())
        mWorkingPath.DeleteFileNoThrow();
}

void GfmAcquiredFile::CreateWorkingCopy() {
    // The private folder (0700) and an exclusively created 0600 file: nobody else can read the
    // copy or put a file or link in its place.
    const GPathName pattern(GPathName(kPrivateTempFolder),
                            GPathName("tmpAcquiredFile_XXXXXXX.tmp"));
    pattern.CreateUniqueFile(mWorkingPath);
}

bool GfmAcquiredFile::SaveHeldFile() {
    GfmFile* file = GetFile();
    return file != nullptr && file->Save();
}

bool GfmAcquiredFile::Commit() {
    if (mSourcePath.IsEmpty() || GfmReadOnlyFiles::Instance().IsReadOnly(mSourcePath))
        return false;
    try {
        const GPathName target = GAFollowLinks(mSourcePath);
        // Copying over a file the user may not write failed; the rename must not get round it.
        if (target.IsFileNoThrow() && !target.IsWritable())
            return false;
        if (!SaveHeldFile())
            return false;
        InstallCopy(mWorkingPath, target);
        return true;
    } catch (const GException&) {
        return false;
    }
}

bool GfmAcquiredFile::CommitAsNew() {
    if (mSourcePath.IsEmpty() || GfmReadOnlyFiles::Instance().IsReadOnly(mSourcePath))
        return false;
    try {
        if (!SaveHeldFile())
            return false;
        const GPathName target = ClaimFreeName(mSourcePath);
        CommitFileGuard claimed(GASaveFileOperations::Get(), target);
        InstallCopy(mWorkingPath, target);
        claimed.Release();
        mSourcePath = target;
        return true;
    } catch (const GException&) {
        return false;
    }
}

GfmFileProperties* GfmAcquiredFile::GetObject() {
    GfmFile* file = GetFile();
    return file ? file->GetProperties() : nullptr;
}
