#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"
#include "filemanager/GfmtToolBase.h"

class GfmFileDatabase;
class GfmtMounting;
class GfmtOrdering;

// The folder of recently used documents of a database. This program assigns none, so every
// query answers "none".
class GfmtRecents : public GfmtToolBase, public GSubjectT<> {
public:
    GfmtRecents(GfmFileDatabase* database, GfmtMounting* mounting, GfmtOrdering* ordering);
    ~GfmtRecents() override;

    bool HasFolder() const { return !mFolder.IsEmpty(); }
    // Empty when there is none.
    const GPathName& GetFolder() const { return mFolder; }
    bool IsWithinFolder(const GTreePath& path);
    bool IsInFolder(const GPathName& path) const;

private:
    GfmFileDatabase* mDatabase;
    GPathName mFolder;
};
