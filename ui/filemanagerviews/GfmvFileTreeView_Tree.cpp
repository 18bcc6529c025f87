/*
 * Shows a database as a tree through a sorting filter proxy over the model, and turns keys, double
 * clicks and drags into commands on the database's tools. Reveals, renames and drops find their
 * row or entry by path, since the view works with proxy indexes. UpdateDropAction alone decides
 * whether a drop is allowed and as which action; the enter, move and drop events all ask it. The
 * view also observes the database, to carry its open folders over a sort, and listens for the
 * rename signal. The constructor makes both ties and the destructor undoes them.
 */
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"

#include "core/containers/GTreeNode.h"
#include "core/memory/GSharedObject.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmFolderSynchronizer.h"
#include "filemanager/GfmtFavorites.h"
#include "filemanager/GfmtRecents.h"
#include "filemanager/GfmtSelection.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvFileTreeModelFilter.h"
#include "ui/filemanagerviews/GfmvFileTreeModelSelection.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/filemanagerviews/GfmvViewHooks.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

#include <utility>
#include <vector>

// The base class is set up before mModel, so its tools come from the model parameter. The
// destructor reads mModel again, so the model has to outlive the view.
GfmvFileTreeView_Tree::GfmvFileTreeView_Tree(QWidget* parent, GfmvFileTreeModel* model,
                                             int32_t flags)
    : QTreeView(parent), GfmvFileDatabaseToolClient(model->GetTools().mSet, flags, this),
      mModel(model), mFilter(nullptr) {
    GfmvInstallViewHooks();
    const GfmvSetTools& tools = mModel->GetTools();
    setSelectionMode((GetFlags() & GfmvFileDatabaseToolClient::kMultipleSelection) != 0
                         ? ExtendedSelection
                         : SingleSelection);
    header()->hide();
    // No click or key starts an editor by itself; the explicit edit() in Receive still works under
    // NoEditTriggers.
    setEditTriggers(NoEditTriggers);

    mFilter = new GfmvFileTreeModelFilter(tools.mFilter, this, true);
    mFilter->setDynamicSortFilter(true);
    mFilter->setSourceModel(mModel);
    setModel(mFilter);
    // setModel installs a selection model of its own, so this one has to be set afterwards, and on
    // the same proxy the view shows.
    setSelectionModel(new GfmvFileTreeModelSelection(mFilter, tools.mSelection, this));

    // Either bit turns on both dragging and dropping; UpdateDropAction tests kDropFromOutside
    // again before it takes files from elsewhere.
    if ((GetFlags() &
         (GfmvFileTreeView_Tree::kDragAndDrop | GfmvFileTreeView_Tree::kDropFromOutside)) != 0) {
        setDragEnabled(true);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDefaultDropAction(Qt::MoveAction);
        setDragDropOverwriteMode(false);
        setDragDropMode(DragDrop);
        setSelectionBehavior(SelectRows);
        setAutoScroll(true);
    }

    tools.mDatabase->Attach(static_cast<GObserverT<>*>(this), 0);
    connect(this, &QAbstractItemView::doubleClicked, this, &GfmvFileTreeView_Tree::DoubleClicked);
    Connect(kGfmvStartRenameSignal);
}

GfmvFileTreeView_Tree::~GfmvFileTreeView_Tree() {
    Disconnect(kGfmvStartRenameSignal);
    mModel->GetTools().mDatabase->Detach(static_cast<GObserverT<>*>(this));
}

bool GfmvFileTreeView_Tree::RevealPath(const GPathName& path) {
    const QModelIndex index = FindModelIndexOfPath(*model(), path, GfmvFileTreeModel::kPathRole);
    if (!index.isValid())
        return false;
    expand(index);
    scrollTo(index);
    // The climb ends at the top of the tree, whose index is invalid.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        expand(up);
    return true;
}

void GfmvFileTreeView_Tree::CollectExpandedPaths(const QModelIndex& parent,
                                                 GTable<GString>& paths) const {
    // Parents before their children, in tree order; a stack rather than recursion, since the
    // depth comes from the folders on disk.
    const QAbstractItemModel* shown = model();
    // Each stack item is a folder and the next row to look at in it. With A open, B open inside A,
    // and C closed, the result is A, then B; C is passed over.
    std::vector<std::pair<QModelIndex, int>> stack{{parent, 0}};
    while (!stack.empty()) {
        const QModelIndex folder = stack.back().first;
        const int row = stack.back().second;
        if (row >= shown->rowCount(folder)) {
            stack.pop_back();
            continue;
        }
        // Advanced before the child is pushed, so the walk resumes at the next row once the
        // child's rows are done.
        ++stack.back().second;
        const QModelIndex index = shown->index(row, 0, folder);
        // A closed row is not entered, so folders still marked open beneath it are not recorded.
        if (!index.isValid() || !isExpanded(index))
            continue;
        paths.Append(
            GStringFromQString(index.data(GfmvFileTreeModel::kPathRole).toString(), false));
        stack.emplace_back(index, 0);
    }
}

void GfmvFileTreeView_Tree::CollectExpandedPaths(GTable<GString>& paths) const {
    paths.RemoveAll();
    CollectExpandedPaths(QModelIndex(), paths);
}

// Closes everything first, so that just the listed folders end up open. A path that is no longer
// shown is skipped.
void GfmvFileTreeView_Tree::RestoreExpandedPaths(const GTable<GString>& paths) {
    collapseAll();
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        const QModelIndex index =
            FindModelIndexOfPath(*model(), GPathName(paths[i]), GfmvFileTreeModel::kPathRole);
        if (index.isValid())
            expand(index);
    }
}

// A single selected collection is handled only when its entry is broken, by showing its
// properties. For an intact one the result is false, which lets keyPressEvent hand Return on to
// the tree. Any other selection goes to the edit command, if the flags allow it.
bool GfmvFileTreeView_Tree::OpenSelection() {
    const GfmvSetTools& tools = mModel->GetTools();
    GTreePath collection;
    if (tools.mSelection->GetSingleCollection(collection, false)) {
        if (!CanShowProperties())
            return false;
        const GfmFileBase* entry = EntryOfNode(tools.mDatabase->NodeAt(collection, true));
        if (!entry || !entry->IsBroken())
            return false;
        ShowProperties();
        return true;
    }
    if ((GetFlags() & GfmvFileDatabaseToolClient::kEdit) == 0)
        return false;
    OpenForEdit(false);
    return true;
}

// The signal goes out before anything is opened and does not depend on the edit flag, so a view
// without kEdit still reports a double click on a single file.
void GfmvFileTreeView_Tree::DoubleClicked() {
    GTreePath file;
    if (mModel->GetTools().mSelection->GetSingleFile(file))
        emit FileDoubleClicked();
    OpenSelection();
}

void GfmvFileTreeView_Tree::keyPressEvent(QKeyEvent* event) {
    // While a name editor is open the state is EditingState, and Return or Delete must not act on
    // the selected entry then. Combinations with Shift or Ctrl also go to the base class.
    if (state() == NoState && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (OpenSelection()) {
                event->accept();
                return;
            }
            break;
        case Qt::Key_Delete:
            if ((GetFlags() & GfmvFileDatabaseToolClient::kRemove) != 0 && CanRemove()) {
                Remove();
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(event);
}

// The paths are saved before the sort and used after it, because model indexes need not survive
// the reordering. Emptying them afterwards keeps a later kSortingChanged without its first half
// from restoring an old state.
void GfmvFileTreeView_Tree::Update(GSubjectT<>* subject, int32_t hint) {
    if (subject != static_cast<GSubjectT<>*>(mModel->GetTools().mDatabase))
        return;
    if (hint == GfmFileDatabase::kSortingWillChange) {
        CollectExpandedPaths(mSavedPaths);
    } else if (hint == GfmFileDatabase::kSortingChanged && mSavedPaths.GetCount() > 0) {
        RestoreExpandedPaths(mSavedPaths);
        mSavedPaths.RemoveAll();
    }
}

// The id is not looked at, since the constructor connects the rename signal alone. A hidden view
// ignores it, so no editor opens out of sight.
void GfmvFileTreeView_Tree::Receive(int32_t, const GPathName& path) {
    if (!isVisible())
        return;
    const QModelIndex index = FindModelIndexOfPath(*model(), path, GfmvFileTreeModel::kPathRole);
    if (!index.isValid())
        return;
    scrollTo(index);
    edit(index);
}

// One unsuitable entry refuses the whole selection. Each must be a single file outside the
// favorites with no link there yet, which prevents a second favorite for the same file. An empty
// selection would pass; UpdateDropAction turns that away earlier.
bool GfmvFileTreeView_Tree::CanLinkToFavorites(const GTable<GTreePath>& selected) {
    const GfmvSetTools& tools = mModel->GetTools();
    if (!tools.mFavorites || !tools.mFavorites->HasFolder())
        return false;
    for (int32_t i = selected.GetCount() - 1; i >= 0; --i) {
        if (tools.mFavorites->IsWithinFolder(selected[i]))
            return false;
        const GSharedObject<GfmFileBase> entry = tools.mDatabase->GetEntryAt(selected[i], false);
        if (entry.IsNull() || entry->GetEntryKind() != GfmFileBase::kSingle)
            return false;
        GfmLinkIterator links(*tools.mDatabase, *entry, false);
        while (links.Next()) {
            if (tools.mFavorites->IsWithinFolder(links.GetLinkPath()))
                return false;
        }
    }
    return true;
}

// Starts from refusal, so each early return leaves the event unaccepted. The return value tells
// the callers whether a permitted action has been set.
bool GfmvFileTreeView_Tree::UpdateDropAction(QDropEvent* event) {
    event->setAccepted(false);
    const QModelIndex target = indexAt(event->pos());
    if (!target.isValid())
        return false;
    const GfmvSetTools& tools = mModel->GetTools();
    GPathName targetPath;
    GTreePath targetIndexPath;
    // The proxy can filter and reorder rows, so the target's position in the database is looked up
    // from its path.
    if (!PathOfModelIndex(target, GfmvFileTreeModel::kPathRole, targetPath) ||
        !tools.mDatabase->FindIndexPathOf(targetPath, targetIndexPath))
        return false;
    if (tools.mRecents && tools.mRecents->HasFolder() &&
        tools.mRecents->IsWithinFolder(targetIndexPath))
        return false;
    if (tools.mDatabase->IsReadOnlyAt(targetIndexPath))
        return false;

    if (event->source() == this) {
        GTable<GTreePath> selected;
        tools.mSelection->GetSelectedIndexPaths(selected);
        if (selected.GetCount() == 0)
            return false;
        const bool targetInFavorites =
            tools.mFavorites && tools.mFavorites->IsWithinFolder(targetIndexPath);
        // Favorites can only be moved among the favorites. Other entries dropped there become
        // links, and anywhere else they follow the action the drag proposes.
        if (tools.mFavorites && tools.mFavorites->IsWithinFolder(selected[0])) {
            if (!targetInFavorites)
                return false;
            event->setDropAction(Qt::MoveAction);
        } else if (tools.mFavorites &&
                   (tools.mFavorites->IsFolderEntry(targetIndexPath) || targetInFavorites)) {
            if (!CanLinkToFavorites(selected))
                return false;
            event->setDropAction(Qt::LinkAction);
        } else {
            if (event->proposedAction() == Qt::IgnoreAction && event->possibleActions() == 0)
                return false;
            const Qt::DropAction proposed = event->proposedAction();
            // Links are made only in the favorites; elsewhere a proposed link becomes a move.
            event->setDropAction(proposed == Qt::LinkAction ? Qt::MoveAction : proposed);
        }
        event->accept();
        return true;
    }
    if ((GetFlags() & GfmvFileTreeView_Tree::kDropFromOutside) == 0 || !event->mimeData() ||
        !event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        return false;
    // Files from outside are always copied, so the drag's source keeps its own.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

// Accepted even over a forbidden row: the toolkit sends move events only after an accepted enter,
// and the pointer may still reach a valid row. DraggingState is what lets the drop indicator be
// painted.
void GfmvFileTreeView_Tree::dragEnterEvent(QDragEnterEvent* event) {
    setState(UpdateDropAction(event) ? DraggingState : NoState);
    event->accept();
}

void GfmvFileTreeView_Tree::dragMoveEvent(QDragMoveEvent* event) {
    if (UpdateDropAction(event)) {
        setState(DraggingState);
        // Kept because the base class may change the event's action, for instance from the link
        // chosen for a favorite.
        const Qt::DropAction action = event->dropAction();
        QTreeView::dragMoveEvent(event);
        // The toolkit's handling draws the indicator but decides acceptance on its own rules.
        event->setDropAction(action);
        event->accept();
    } else {
        setState(NoState);
        event->ignore();
    }
}

void GfmvFileTreeView_Tree::dropEvent(QDropEvent* event) {
    if (UpdateDropAction(event)) {
        // Cleared so that the event ends up accepted only if the base class delivers the data to
        // the model.
        event->setAccepted(false);
        QTreeView::dropEvent(event);
    } else {
        // The base class resets the state after a drop; it is not called here, so that is done by
        // hand.
        setState(NoState);
    }
}
