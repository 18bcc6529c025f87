/*
 * Holds the selected paths and answers questions about them by looking them up in the database at
 * each call. A change made through the public methods first tests whether there is anything to do,
 * then asks RequestChange, alters the list, sets the modified mark and sends kChanged. Changes in
 * the database arrive through Update in two steps: the first blocks edits and notes the old path,
 * the second lifts the block and adapts the list. The second step does not pass through
 * RequestChange, so observers then hear only kChanged.
 */
#include "filemanager/GfmtSelection.h"

#include "core/containers/GTreeChange.h"
#include "core/containers/GTreeNode.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmtMounting.h"

namespace {

// Below the selection's own observers: the views see a settled selection.
constexpr int32_t kDatabasePriority = -100;
// Deeper than real folder trees go.
constexpr int32_t kGfmtSelectionMaxDepth = 256;

// Visits a node before its children, so documents come out in tree order. The starting node has
// depth 0, and anything more than 256 levels below it is left out, which bounds the recursion.
void AppendDocuments(GTreeNode* node, GTable<GPathName>& out, int32_t depth) {
    if (!node || depth > kGfmtSelectionMaxDepth)
        return;
    const GfmFileBase* entry = EntryOfNode(node);
    if (entry && entry->GetEntryKind() != GfmFileBase::kCollection)
        out.Append(entry->GetPathName());
    for (int32_t i = 0; i < node->GetChildren().GetCount(); ++i)
        AppendDocuments(node->GetChildren()[i], out, depth + 1);
}

} // namespace

GfmtSelection::GfmtSelection(GfmFileDatabase* database, GfmtMounting* mounting)
    : mDatabase(database), mMounting(mounting), mDatabaseChanging(false) {}

GfmtSelection::~GfmtSelection() {
    // The database must outlive the selection, because it is used here to stop its notifications
    // from reaching a destroyed observer.
    if (mDatabase)
        mDatabase->Detach(this);
}

bool GfmtSelection::IsSelected(const GPathName& path) const {
    for (int32_t i = 0; i < mSelected.GetCount(); ++i) {
        if (mSelected[i] == path)
            return true;
    }
    return false;
}

// Call it last among the tests and change the list right after it returns true: observers have by
// then been told that a change is coming.
bool GfmtSelection::RequestChange() {
    if (mDatabaseChanging)
        return false;
    Notify(kWillChange);
    return true;
}

bool GfmtSelection::Add(const GPathName& path) {
    // The order matters: a path already selected is turned away before RequestChange can announce
    // a change that would not happen.
    if (IsSelected(path) || !RequestChange())
        return false;
    mSelected.Append(path);
    SetModified();
    Notify(kChanged);
    return true;
}

bool GfmtSelection::SelectPath(const GPathName& path) {
    if ((mSelected.GetCount() == 1 && mSelected[0] == path) || !RequestChange())
        return false;
    mSelected.RemoveAll();
    mSelected.Append(path);
    SetModified();
    Notify(kChanged);
    return true;
}

bool GfmtSelection::SetSelection(const GTable<GPathName>& paths, bool force) {
    // Lists are the same only with equal paths in equal order, so {a, b} and {b, a} differ. The
    // selection's own list may be passed in; with force it is then announced again without being
    // copied onto itself.
    bool same = &paths == &mSelected || paths.GetCount() == mSelected.GetCount();
    for (int32_t i = 0; same && &paths != &mSelected && i < paths.GetCount(); ++i)
        same = paths[i] == mSelected[i];
    if (same && !force)
        return false;
    if (!RequestChange())
        return false;
    if (&paths != &mSelected)
        mSelected = paths;
    SetModified();
    Notify(kChanged);
    return true;
}

bool GfmtSelection::Clear() {
    if (mSelected.GetCount() == 0 || !RequestChange())
        return false;
    mSelected.RemoveAll();
    SetModified();
    Notify(kChanged);
    return true;
}

bool GfmtSelection::GetSinglePath(GPathName& out) const {
    if (mSelected.GetCount() != 1)
        return false;
    out = mSelected[0];
    return true;
}

// Without expand the list is copied as it stands, including paths the database does not know, and
// no database is needed. With expand it is emptied first and stays empty without a database.
void GfmtSelection::GetSelection(GTable<GPathName>& out, bool expand) {
    if (!expand) {
        out = mSelected;
        return;
    }
    out.RemoveAll();
    if (!mDatabase)
        return;
    for (int32_t i = 0; i < mSelected.GetCount(); ++i) {
        bool inner = false;
        // Skips a path below another selected one, whose walk already covers it: with /a and /a/b
        // selected, only /a is expanded and the documents of /a/b appear once. Equal paths are
        // excepted, as they would otherwise rule each other out.
        for (int32_t j = 0; j < mSelected.GetCount() && !inner; ++j)
            inner =
                j != i && mSelected[i] != mSelected[j] && mSelected[i].IsSameOrInside(mSelected[j]);
        if (inner)
            continue;
        AppendDocuments(mDatabase->NodeForPath(mSelected[i], false), out, 0);
    }
}

// Paths not found in the database are left out, so the result can be shorter than the selection
// and its indexes need not match those of mSelected.
void GfmtSelection::GetSelectedIndexPaths(GTable<GTreePath>& out) {
    out.RemoveAll();
    if (!mDatabase)
        return;
    for (int32_t i = 0; i < mSelected.GetCount(); ++i) {
        GTreePath path;
        if (mDatabase->FindIndexPathOf(mSelected[i], path))
            out.Append(path);
    }
}

bool GfmtSelection::SelectedEntriesOfKind(GTable<GSharedObject<GfmFileBase>>& out, int32_t kind) {
    out.RemoveAll();
    GTable<GTreePath> paths;
    GetSelectedIndexPaths(paths);
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        // The database needs no test here: without one the list of index paths is empty and the
        // loop does not run.
        const GSharedObject<GfmFileBase> entry = mDatabase->GetEntryAt(paths[i], true);
        if (!entry.IsNull() && entry->GetEntryKind() == kind)
            out.Append(entry);
    }
    return out.GetCount() > 0;
}

bool GfmtSelection::GetSelectedCollections(GTable<GSharedObject<GfmFileBase>>& out) {
    return SelectedEntriesOfKind(out, GfmFileBase::kCollection);
}

bool GfmtSelection::GetSelectedFiles(GTable<GSharedObject<GfmFileBase>>& out) {
    return SelectedEntriesOfKind(out, GfmFileBase::kSingle);
}

bool GfmtSelection::GetSingleFile(GTreePath& out) {
    out.RemoveAll();
    GTreePath path;
    if (!mDatabase || mSelected.GetCount() != 1 || !mDatabase->FindIndexPathOf(mSelected[0], path))
        return false;
    const GfmFileBase* entry = EntryOfNode(mDatabase->NodeAt(path, true));
    if (!entry || entry->GetEntryKind() != GfmFileBase::kSingle)
        return false;
    // This is the position found for the selected path itself, even though the entry's kind was
    // judged on the node obtained with links followed.
    out = path;
    return true;
}

// The result counts only when true is returned; after a failure on a later path it can still hold
// the folder of an earlier one. With merge, /a/x and /a/y both stand for /a and succeed, as do /a
// and /a/x, while /a/x and /b/y fail.
bool GfmtSelection::GetSingleCollection(GTreePath& out, bool merge) {
    out.RemoveAll();
    if (!mDatabase || mSelected.GetCount() == 0 || (!merge && mSelected.GetCount() != 1))
        return false;
    const GfmFileBase* chosen = nullptr;
    for (int32_t i = 0; i < mSelected.GetCount(); ++i) {
        GTreePath path;
        if (!mDatabase->FindIndexPathOf(mSelected[i], path))
            return false;
        GTreeNode* node = mDatabase->NodeAt(path, true);
        const GfmFileBase* entry = EntryOfNode(node);
        // A document is replaced by its parent node, so the kind test and the comparison below
        // work on the folder.
        if (entry && entry->GetEntryKind() != GfmFileBase::kCollection && merge && node) {
            node = node->GetParent();
            entry = EntryOfNode(node);
        }
        if (!entry || entry->GetEntryKind() != GfmFileBase::kCollection)
            return false;
        if (chosen && chosen != entry)
            return false;
        chosen = entry;
        out.RemoveAll();
        // Taken from the node rather than from the path looked up above, because the node may by
        // now be the parent.
        node->GetIndexPath(out);
    }
    return chosen != nullptr;
}

bool GfmtSelection::GetSingleEntry(GSharedObject<GfmFileBase>& out, bool followLinks) {
    out = GSharedObject<GfmFileBase>();
    if (!mDatabase || mSelected.GetCount() != 1)
        return false;
    out = mDatabase->FindEntry(mSelected[0], followLinks);
    return !out.IsNull();
}

bool GfmtSelection::HasSelectedCollection() {
    if (!mDatabase)
        return false;
    for (int32_t i = 0; i < mSelected.GetCount(); ++i) {
        // Links are not followed, so a selected link is judged by its own kind and not by that of
        // its target.
        const GSharedObject<GfmFileBase> entry = mDatabase->FindEntry(mSelected[i], false);
        if (!entry.IsNull() && entry->GetEntryKind() == GfmFileBase::kCollection)
            return true;
    }
    return false;
}

bool GfmtSelection::HasReadOnlySelection() const {
    for (int32_t i = 0; i < mSelected.GetCount(); ++i) {
        if (GfmReadOnlyFiles::Instance().IsReadOnly(mSelected[i]))
            return true;
    }
    return false;
}

// Mount points count as roots too, since they stand in for a root as top-level rows.
bool GfmtSelection::HasRootSelection() const {
    for (int32_t i = 0; i < mSelected.GetCount(); ++i) {
        if ((mDatabase && mDatabase->IsRootFolder(mSelected[i])) ||
            (mMounting && mMounting->IsMountPoint(mSelected[i])))
            return true;
    }
    return false;
}

void GfmtSelection::Attach(GObserverT<>* observer, int32_t priority) {
    // The test keeps the selection from being attached to the database twice when more observers
    // come. Until the first one attaches here, database changes do not reach the list.
    if (mDatabase && mDatabase->GetObservers().IndexOf(this) < 0)
        mDatabase->Attach(this, kDatabasePriority);
    GSubjectT<>::Attach(observer, priority);
}

void GfmtSelection::Update(GSubjectT<>* subject, int32_t hint) {
    if (!mDatabase || subject != mDatabase)
        return;
    if (hint == GfmFileDatabase::kTreeWillChange) {
        mDatabaseChanging = true;
        const GTreeChange* change = mDatabase->GetPendingChange();
        // Cleared first, so a path noted for an earlier change cannot be taken for this one. For a
        // data change the entry's path is noted now, because after a rename the entry gives only
        // the new one.
        mPendingPath.Clear();
        if (change && change->mKind == GTreeChange::kDataChanged) {
            if (const GfmFileBase* entry = EntryOfNode(mDatabase->NodeAt(change->mToPath, false)))
                mPendingPath = entry->GetPathName();
        }
    } else if (hint == GfmFileDatabase::kTreeChanged) {
        // Lifted before the list is adapted, so observers told of the result can change the
        // selection again.
        mDatabaseChanging = false;
        ApplyDatabaseChange();
    }
}

void GfmtSelection::ApplyDatabaseChange() {
    const GTreeChange* change = mDatabase->GetPendingChange();
    // Copied and cleared up front, so the member is empty again whichever way the function ends.
    const GPathName pending = mPendingPath;
    mPendingPath.Clear();
    if (!change)
        return;
    switch (change->mKind) {
    case GTreeChange::kDataChanged: {
        const GfmFileBase* entry = EntryOfNode(mDatabase->NodeAt(change->mToPath, false));
        // An unchanged path means the entry was not renamed, so the selection stays as it is and
        // nothing is sent.
        if (!entry || pending.IsEmpty() || entry->GetPathName() == pending)
            return;
        for (int32_t i = 0; i < mSelected.GetCount(); ++i) {
            if (mSelected[i] == pending) {
                mSelected[i] = entry->GetPathName();
                SetModified();
                Notify(kChanged);
                return;
            }
        }
        return;
    }
    case GTreeChange::kMove: {
        const GfmFileBase* entry = EntryOfNode(mDatabase->NodeAt(change->mToPath, false));
        // The list stays as it is, but the entry's index path is a new one, so observers are told
        // to look again.
        if (entry && IsSelected(entry->GetPathName()))
            Notify(kChanged);
        return;
    }
    case GTreeChange::kRemove: {
        // The removed entry is taken from the change itself, as the tree no longer holds it at its
        // old position.
        const GfmFileBase* entry = EntryOfNode(change->mNode.Get());
        if (!entry)
            return;
        for (int32_t i = 0; i < mSelected.GetCount(); ++i) {
            if (mSelected[i] == entry->GetPathName()) {
                mSelected.RemoveAt(i);
                SetModified();
                Notify(kChanged);
                return;
            }
        }
        return;
    }
    // After a reset only the paths the database still finds are kept, in their old order.
    // Observers are told even if none was dropped, and the modified mark is not set, so a reset
    // alone causes no save.
    case GTreeChange::kReset: {
        GTable<GPathName> kept;
        for (int32_t i = 0; i < mSelected.GetCount(); ++i) {
            GTreePath path;
            if (mDatabase->FindIndexPathOf(mSelected[i], path))
                kept.Append(mSelected[i]);
        }
        mSelected = kept;
        Notify(kChanged);
        return;
    }
    default:
        return;
    }
}

void GfmtSelection::LoadState() {
    // Read straight into the list, without RequestChange or the modified mark, so a plain load is
    // not written back. Paths are not checked against the database here; missing ones stay until a
    // reset drops them.
    ReadPathList("Path", mSelected);
    Notify(kChanged);
}

void GfmtSelection::SaveState() {
    WritePathList("Path", mSelected);
}
