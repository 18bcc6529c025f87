#include "filemanager/GfmtRecents.h"

#include "filemanager/GfmtFavorites.h"

// The folder takes nothing from the mount points or the ordering (it assigns no documents).
GfmtRecents::GfmtRecents(GfmFileDatabase* database, GfmtMounting*, GfmtOrdering*)
    : mDatabase(database) {}

GfmtRecents::~GfmtRecents() = default;

bool GfmtRecents::IsWithinFolder(const GTreePath& path) {
    return IsWithinDatabaseFolder(mDatabase, mFolder, path);
}

bool GfmtRecents::IsInFolder(const GPathName& path) const {
    return HasFolder() && path.IsSameOrInside(mFolder);
}
