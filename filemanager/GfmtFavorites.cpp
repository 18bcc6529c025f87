/*
 * Tells whether an entry is the favourites folder or lies in it, either by index path through the
 * database tree or by file path alone. Without a folder the queries answer no before they touch
 * the database.
 */
#include "filemanager/GfmtFavorites.h"

#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmtMounting.h"

bool IsWithinDatabaseFolder(GfmFileDatabase* database, const GPathName& folder,
                            const GTreePath& path) {
    GTreePath folderPath;
    if (folder.IsEmpty() || !database || !database->FindIndexPathOf(folder, folderPath) ||
        folderPath.GetCount() > path.GetCount())
        return false;
    // The folder's index path must be a prefix: 0,2 matches 0,2 and 0,2,5 but not 0,3. The length
    // test above keeps the loop inside the given path.
    for (int32_t i = 0; i < folderPath.GetCount(); ++i) {
        if (folderPath[i] != path[i])
            return false;
    }
    return true;
}

GfmtFavorites::GfmtFavorites(GfmFileDatabase* database, GfmtMounting* mounting)
    : mDatabase(database), mMounting(mounting) {}

GfmtFavorites::~GfmtFavorites() {
    if (HasFolder() && mMounting)
        mMounting->Unmount(mFolder);
}

GTreeNode* GfmtFavorites::GetFolderNode() {
    if (!HasFolder() || !mDatabase)
        return nullptr;
    return mDatabase->NodeForPath(mFolder, false);
}

bool GfmtFavorites::IsFolderEntry(const GTreePath& path) {
    if (!HasFolder() || !mDatabase)
        return false;
    const GfmFileBase* entry = EntryOfNode(mDatabase->NodeAt(path, false));
    return entry && entry->GetPathName() == mFolder;
}

bool GfmtFavorites::IsWithinFolder(const GTreePath& path) {
    return IsWithinDatabaseFolder(mDatabase, mFolder, path);
}

bool GfmtFavorites::IsInFolder(const GPathName& path) const {
    return HasFolder() && path.IsSameOrInside(mFolder);
}
