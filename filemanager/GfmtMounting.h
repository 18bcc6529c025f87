#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"
#include "filemanager/GfmtToolBase.h"

#include <cstdint>

class GTreeNode;
class GfmFileDatabase;

// Folders of a database shown as top-level rows in place of their root. Nothing in this program
// mounts a folder, so the set stays empty; removing a mount point tells observers 11 with it.
class GfmtMounting : public GfmtToolBase, public GSubjectT<GPathName> {
public:
    static constexpr int32_t kUnmounted = 11;

    explicit GfmtMounting(GfmFileDatabase* database);
    ~GfmtMounting() override;

    bool IsMountPoint(const GPathName& path) const;
    // The entry at the index path (links not followed) is a mount point.
    bool IsMountPointAt(const GTreePath& path) const;
    // The node of the first mount point within the root's folder, or null.
    GTreeNode* MountNodeForRoot(int32_t rootIndex);
    void Unmount(const GPathName& path);

private:
    GfmFileDatabase* mDatabase;
    GDict<GPathName, uint8_t> mMountPoints;
    int32_t mIterating;
};
