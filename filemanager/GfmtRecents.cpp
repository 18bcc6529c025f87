#include "filemanager/GfmtRecents.h"

#include "filemanager/GfmtFavorites.h"

GfmtRecents::GfmtRecents(GfmFileDatabase* database, GfmtMounting* mounting, GfmtOrdering* ordering)
    : mDatabase(database), mMounting(mounting), mOrdering(ordering) {}

GfmtRecents::~GfmtRecents() = default;

bool GfmtRecents::IsWithinFolder(const GTreePath& path) {
    return IsWithinDatabaseFolder(mDatabase, mFolder, path);
}

bool GfmtRecents::IsInFolder(const GPathName& path) const {
    return HasFolder() && path.IsSameOrInside(mFolder);
}
