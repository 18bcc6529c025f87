#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "filemanager/GfmtToolBase.h"

#include <cstdint>

class GfmFileBase;
class GfmFileDatabase;
class GfmtMounting;

// The selected paths of a database's views, kept in step with the database: a renamed entry
// stays selected under its new path, a removed one leaves the selection. While the database is
// between its notifications 11 and 10 every change is refused. Observers hear 10 before and 0
// after a change.
class GfmtSelection : public GfmtToolBase, public GSubjectT<>, public GObserverT<> {
public:
    static constexpr int32_t kChanged = 0;
    static constexpr int32_t kWillChange = 10;

    GfmtSelection(GfmFileDatabase* database, GfmtMounting* mounting);
    ~GfmtSelection() override;

    // False while the database changes; else tells observers 10.
    bool RequestChange();
    bool Add(const GPathName& path);
    bool SelectPath(const GPathName& path);
    // The same list changes nothing and answers false unless forced.
    bool SetSelection(const GTable<GPathName>& paths, bool force);
    bool Clear();

    int32_t GetCount() const { return mSelected.GetCount(); }
    bool GetSinglePath(GPathName& out) const;
    // With expand: every document and link below the selected paths that lie in no other
    // selected path, depth first.
    void GetSelection(GTable<GPathName>& out, bool expand);
    void GetSelectedIndexPaths(GTable<GTreePath>& out);
    bool GetSelectedCollections(GTable<GSharedObject<GfmFileBase>>& out);
    bool GetSelectedFiles(GTable<GSharedObject<GfmFileBase>>& out);
    bool GetSingleFile(GTreePath& out);
    // With merge, a selected document stands for its folder: true when all stand for one folder.
    bool GetSingleCollection(GTreePath& out, bool merge);
    bool GetSingleEntry(GSharedObject<GfmFileBase>& out, bool followLinks);
    bool HasSelectedCollection();
    bool HasReadOnlySelection() const;
    bool HasRootSelection() const;
    bool IsSelected(const GPathName& path) const;

    // The first observer makes the selection follow the database.
    void Attach(GObserverT<>* observer, int32_t priority) override;
    void Update(GSubjectT<>* subject, int32_t hint) override;

protected:
    void LoadState() override;
    void SaveState() override;

private:
    void ApplyDatabaseChange();
    bool SelectedEntriesOfKind(GTable<GSharedObject<GfmFileBase>>& out, int32_t kind);

    GfmFileDatabase* mDatabase;
    GfmtMounting* mMounting;
    GTable<GPathName> mSelected;
    bool mDatabaseChanging;
    GPathName mPendingPath;
};
