#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"
#include "filemanager/GfmtToolBase.h"

class GTreeNode;
class GfmFileDatabase;
class GfmtMounting;

// The favourites folder of a database, where "Add to Favorites" puts its links. This program
// assigns none, so every query answers "none".
class GfmtFavorites : public GfmtToolBase, public GSubjectT<> {
public:
    GfmtFavorites(GfmFileDatabase* database, GfmtMounting* mounting);
    // A favourites folder that was mounted is unmounted.
    ~GfmtFavorites() override;

    bool HasFolder() const { return !mFolder.IsEmpty(); }
    // Empty when there is none.
    const GPathName& GetFolder() const { return mFolder; }
    GTreeNode* GetFolderNode();
    // The entry at the index path (links not followed) is the favourites folder itself.
    bool IsFolderEntry(const GTreePath& path);
    // The index path lies in the favourites folder's node or is that node.
    bool IsWithinFolder(const GTreePath& path);
    bool IsInFolder(const GPathName& path) const;

private:
    GfmFileDatabase* mDatabase;
    GfmtMounting* mMounting;
    GPathName mFolder;
};

// Whether the folder is set, held by the database and its index path begins the given one.
bool IsWithinDatabaseFolder(GfmFileDatabase* database, const GPathName& folder,
                            const GTreePath& path);
