/*
 * Answers whether a path or a tree position is a mount point, finds the mount point within a root,
 * and takes mount points out of the set. Positions are first turned into entries through the
 * database, so without one those queries answer false or null.
 */
#include "filemanager/GfmtMounting.h"

#include "core/containers/GTreeNode.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"

GfmtMounting::GfmtMounting(GfmFileDatabase* database)
    : mDatabase(database), mMountPoints(5), mIterating(0) {}

GfmtMounting::~GfmtMounting() = default;

bool GfmtMounting::IsMountPoint(const GPathName& path) const {
    return mMountPoints.Find(path) != nullptr;
}

bool GfmtMounting::IsMountPointAt(const GTreePath& path) const {
    if (!mDatabase || mMountPoints.Count() == 0)
        return false;
    const GfmFileBase* entry = EntryOfNode(mDatabase->NodeAt(path, false));
    return entry && IsMountPoint(entry->GetPathName());
}

GTreeNode* GfmtMounting::MountNodeForRoot(int32_t rootIndex) {
    if (!mDatabase || mMountPoints.Count() == 0)
        return nullptr;
    const GfmFileBase* root = EntryOfNode(mDatabase->GetTopLevelNode(rootIndex));
    if (!root)
        return nullptr;
    ++mIterating;
    GTreeNode* found = nullptr;
    // A mount point inside the root for which the database gives no node is passed over and the
    // search goes on.
    for (int32_t i = mMountPoints.Next(0); i >= 0 && !found; i = mMountPoints.Next(i + 1)) {
        const GPathName& point = mMountPoints.KeyAt(i);
        if (point.IsSameOrInside(root->GetPathName()))
            found = mDatabase->NodeForPath(point, false);
    }
    --mIterating;
    return found;
}

void GfmtMounting::Unmount(const GPathName& path) {
    if (!IsMountPoint(path))
        return;
    // Removed before the notification, so an observer that asks IsMountPoint already gets false.
    mMountPoints.Remove(path);
    Notify(kUnmounted, path);
}
