/*
 * Manages a group of database roots that lie side by side in the file database, together with
 * their cache files. mRoots and mCacheBases run parallel and must be changed together; a root
 * without a cache has an empty base. Display names and read-only flags are not held here but in
 * two shared registries, keyed by folder. A base is a path without suffix, from which CacheFileOf
 * derives the real file. User changes mark the tool modified, whereas AddDatabase does not, so
 * that loading can use it too.
 */
#include "filemanager/GfmtDatabases.h"

#include "core/files/GFileSystemIterator.h"
#include "core/streams/GException.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFileBaseFactoryClient.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmRenamedFiles.h"
#include "filemanager/GfmSortingInfo.h"

#include <string>
#include <vector>

namespace {

// Numbered cache names go up to this; a folder name shared by more roots gets no cache.
constexpr int32_t kMaxCacheNumber = 1000;
// Files, shortcuts and hidden entries; never folders.
constexpr int32_t kFilesOnly = 1 | 4 | 8;

bool InRange(int32_t index, int32_t count) {
    return index >= 0 && index < count;
}

// The paths are collected first, so that the caller can delete files without disturbing a running
// iteration.
std::vector<GPathName> FilesIn(const GPathName& folder) {
    std::vector<GPathName> files;
    const GFileSystemIterator end;
    for (GFileSystemIterator it(folder, kFilesOnly, 0); it.IsNotEqual(end); it.Next())
        files.push_back(it.GetCurrent());
    return files;
}

GPathName Joined(const GPathName& folder, const GString& name) {
    GPathName path(folder);
    path.AppendText(name);
    return path;
}

} // namespace

GfmtDatabases::GfmtDatabases(GfmFileDatabase* database, const FileTypeEntry* fileType,
                             const GPathName& cacheFolder)
    : mDatabase(database), mFileType(fileType), mCacheFolder(cacheFolder), mCacheSuffix("_all") {
    // A file type without a registered client keeps "_all".
    const GfmFileBaseFactoryClient* client = GfmFactoryClientRegistry::Instance().Find(fileType);
    if (client && client->UsesBareCacheSuffix())
        mCacheSuffix = GString("_");
}

GfmtDatabases::~GfmtDatabases() = default;

GPathName GfmtDatabases::GetRootPath(int32_t index) const {
    return InRange(index, mRoots.GetCount()) ? mRoots[index] : GPathName();
}

GPathName GfmtDatabases::GetCacheBase(int32_t index) const {
    return InRange(index, mCacheBases.GetCount()) ? mCacheBases[index] : GPathName();
}

void GfmtDatabases::GetLocation(int32_t index, GPathName& out) const {
    out = GetRootPath(index);
}

bool GfmtDatabases::FindDatabase(const GPathName& folder, int32_t& index) const {
    index = mRoots.IndexOf(folder);
    return index >= 0;
}

bool GfmtDatabases::HasDatabase(const GPathName& folder) const {
    return mRoots.IndexOf(folder) >= 0;
}

// An index out of range leaves out untouched.
void GfmtDatabases::GetDisplayName(int32_t index, GString& out) const {
    if (InRange(index, mRoots.GetCount()))
        GfmRenamedFiles::Instance().GetDisplayName(mRoots[index], out);
}

bool GfmtDatabases::IsReadOnly(int32_t index) const {
    return InRange(index, mRoots.GetCount()) &&
           GfmReadOnlyFiles::Instance().IsReadOnly(mRoots[index]);
}

// With the suffix "_all", the base "Additional/Maps" gives "Additional/Maps_all".
GPathName GfmtDatabases::CacheFileOf(const GPathName& base) const {
    if (base.IsEmpty())
        return GPathName();
    return Joined(base.GetParent(), base.GetFileName() + mCacheSuffix);
}

// A file named exactly like the base counts as owned too, so DeleteStaleCacheFiles keeps it,
// although DeleteCacheFiles would not remove it.
bool GfmtDatabases::IsCacheFileOf(const GPathName& path, const GPathName& base) const {
    if (base.IsEmpty())
        return false;
    if (path == base)
        return true;
    const GPathName cacheFile = CacheFileOf(base);
    return path == cacheFile || path == SortingInfoPathFor(cacheFile);
}

void GfmtDatabases::AddDatabase(int32_t index, const GPathName& folder, const GString& displayName,
                                bool readOnly, const GPathName& cacheBase) {
    // The index is clamped: with two roots, -1 becomes 0 and 7 becomes 2.
    const int32_t at = index < 0 ? 0 : (index > GetCount() ? GetCount() : index);
    GPathName base;
    GPathName file;
    // A given base is kept only if it lies in the cache folder. One from elsewhere loses its files
    // and a new one is reserved; without a cache folder the root gets none. If reserving fails,
    // base and file stay empty and the root is added without a cache.
    if (!mCacheFolder.IsEmpty()) {
        if (cacheBase.IsEmpty()) {
            ReserveCacheFile(folder, base, file);
        } else if (cacheBase.IsSameOrInside(mCacheFolder)) {
            base = cacheBase;
            file = CacheFileOf(cacheBase);
        } else {
            DeleteCacheFiles(cacheBase);
            ReserveCacheFile(folder, base, file);
        }
    } else if (!cacheBase.IsEmpty()) {
        DeleteCacheFiles(cacheBase);
    }
    // Flag and name are registered before the root is inserted, so a lookup during the insertion
    // already finds them.
    GfmReadOnlyFiles::Instance().SetReadOnly(folder, readOnly);
    GfmRenamedFiles::Instance().SetDisplayName(folder, displayName);
    mCacheBases.InsertAt(at, base);
    // The cache is the root's configuration file, written back as the database changes.
    mDatabase->InsertRoot(at + GetFirstRootIndex(), folder, mFileType, file, true);
    // This must follow InsertRoot. GetFirstRootIndex may look up the first of mRoots in the
    // database; a new folder already standing at 0 would not be found there, and the root would go
    // to the end instead of before its siblings.
    mRoots.InsertAt(at, folder);
}

void GfmtDatabases::InsertDatabase(int32_t index, const GPathName& folder) {
    AddDatabase(index, folder, folder.GetFileName(), false, GPathName());
    SetModified();
}

void GfmtDatabases::RemoveDatabase(int32_t index) {
    if (!InRange(index, GetCount()))
        return;
    const GPathName folder = mRoots[index];
    const GPathName base = mCacheBases[index];
    // The database writes the root's cache as it lets it go, so the files go afterwards.
    mDatabase->RemoveRoot(folder, mFileType);
    DeleteCacheFiles(base);
    mRoots.RemoveAt(index);
    mCacheBases.RemoveAt(index);
    SetModified();
}

void GfmtDatabases::SetLocation(int32_t index, const GPathName& folder) {
    if (!InRange(index, GetCount()) || mRoots[index] == folder)
        return;
    // Flag and name are fetched before the removal, since afterwards the index stands for another
    // root or none. The cache is not carried over: the empty base below asks for a new one.
    const bool readOnly = IsReadOnly(index);
    GString name;
    GetDisplayName(index, name);
    RemoveDatabase(index);
    AddDatabase(index, folder, name, readOnly, GPathName());
    SetModified();
}

void GfmtDatabases::SetDisplayName(int32_t index, const GString& name) {
    if (!InRange(index, GetCount()))
        return;
    GString current;
    GetDisplayName(index, current);
    // An equal name returns early, so the tool is not marked modified for nothing; SetReadOnly
    // does the same.
    if (current == name)
        return;
    GfmRenamedFiles::Instance().SetDisplayName(mRoots[index], name);
    SetModified();
}

void GfmtDatabases::SetReadOnly(int32_t index, bool readOnly) {
    if (!InRange(index, GetCount()) || IsReadOnly(index) == readOnly)
        return;
    GfmReadOnlyFiles::Instance().SetReadOnly(mRoots[index], readOnly);
    SetModified();
}

// Gives either both paths or two empty ones. For a folder "Maps" and the suffix "_all" it tries
// "Maps_all", "Maps2_all", "Maps3_all" and so on; if "Maps_all" is taken, base ends in "Maps2" and
// file in "Maps2_all". The first free name settles it: if its file cannot be created, no further
// number is tried.
void GfmtDatabases::ReserveCacheFile(const GPathName& folder, GPathName& base,
                                     GPathName& file) const {
    base.Clear();
    file.Clear();
    if (mCacheFolder.IsEmpty())
        return;
    try {
        const GString name = folder.GetFileName();
        // The first candidate carries no number; the next ones are numbered from 2.
        for (int32_t n = 1; n <= kMaxCacheNumber; ++n) {
            const GString candidateBase = n == 1 ? name : name + GString(std::to_string(n).c_str());
            const GPathName candidate = Joined(mCacheFolder, candidateBase + mCacheSuffix);
            if (candidate.IsFileNoThrow() || candidate.IsFolderNoThrow() || candidate.IsShortcut())
                continue;
            // Creating the file claims the name; one that appeared meanwhile is not taken over.
            if (candidate.CreateNewFile()) {
                base = Joined(mCacheFolder, candidateBase);
                file = candidate;
            }
            return;
        }
    } catch (const GException&) {
        base.Clear();
        file.Clear();
    }
}

void GfmtDatabases::DeleteCacheFiles(const GPathName& base) const {
    if (base.IsEmpty())
        return;
    // Only the cache file and its sorting information: the base itself may name anything when
    // it comes from stored settings, and another root's "<base>_x_all" is not ours to delete.
    const GPathName cacheFile = CacheFileOf(base);
    SortingInfoPathFor(cacheFile).DeleteFileNoThrow();
    cacheFile.DeleteFileNoThrow();
}

// The bases must include every cache worth keeping, as an empty list clears all files from the
// folder. With the base "Maps" and the suffix "_all", "Maps_all" and "Maps_all_SortingInfo" stay
// while "Old_all" goes. Empty bases own nothing.
void GfmtDatabases::DeleteStaleCacheFiles(const GTable<GPathName>& bases) const {
    if (mCacheFolder.IsEmpty())
        return;
    const std::vector<GPathName> files = FilesIn(mCacheFolder);
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        bool owned = false;
        for (int32_t i = 0; i < bases.GetCount() && !owned; ++i)
            owned = IsCacheFileOf(*it, bases[i]);
        if (!owned)
            it->DeleteFileNoThrow();
    }
}
