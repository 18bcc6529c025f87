/*
 * Shows the files of the database as a flat, filtered list and turns keys, double clicks and drags
 * into file commands. The models form a chain from the tree through the flat list to the filter,
 * with a selection model on top tied to the selection tool. showEvent builds the chain and
 * hideEvent drops it, so the other methods must allow for a list without one. Indexes cross the
 * chain one model at a time, in either direction.
 */
#include "ui/filemanagerviews/GfmvFileTreeView_List.h"

#include "core/containers/GTable.h"
#include "core/containers/GTreeNode.h"
#include "core/containers/GTreePath.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmtSelection.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIFileDrop.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileTreeItem.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvFileTreeModelFilter.h"
#include "ui/filemanagerviews/GfmvFileTreeModelList.h"
#include "ui/filemanagerviews/GfmvFileTreeModelSelection.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/filemanagerviews/GfmvViewHooks.h"

#include <QDrag>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

GfmvFileTreeView_List::GfmvFileTreeView_List(QWidget* parent, GfmvFileTreeModel* model,
                                             int32_t flags)
    : QListView(parent), GfmvFileDatabaseToolClient(model->GetTools().mSet, flags, this),
      mModel(model), mList(nullptr), mOwnsList(false), mFilter(nullptr), mEmptyModel(nullptr) {
    GfmvInstallViewHooks();
    setSelectionMode((GetFlags() & GfmvFileDatabaseToolClient::kMultipleSelection) != 0
                         ? ExtendedSelection
                         : SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setDropIndicatorShown(false);
    setDefaultDropAction(Qt::CopyAction);
    setDragDropOverwriteMode(false);
    setDragDropMode(DragOnly);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    // Kept so that DropModelChain can put the view back into the state it had before the first
    // chain.
    mEmptyModel = QListView::model();
    Connect(kGfmvStartRenameSignal);
}

GfmvFileTreeView_List::~GfmvFileTreeView_List() {
    Disconnect(kGfmvStartRenameSignal);
    DropModelChain();
}

void GfmvFileTreeView_List::BuildModelChain() {
    const GfmvSetTools& tools = mModel->GetTools();
    mList = new GfmvFileTreeModelList(nullptr);
    mOwnsList = true;
    mList->setSourceModel(mModel);
    mFilter = new GfmvFileTreeModelFilter(tools.mFilter, this, false);
    mFilter->setDynamicSortFilter(true);
    mFilter->setSourceModel(mList);
    setModel(mFilter);
    // setModel installs a selection model of its own, so ours is set after it. Its parent is the
    // filter, which means it is deleted, and leaves the tool, together with the filter.
    setSelectionModel(new GfmvFileTreeModelSelection(mFilter, tools.mSelection, mFilter));
    connect(this, &QAbstractItemView::doubleClicked, this, &GfmvFileTreeView_List::DoubleClicked);
}

void GfmvFileTreeView_List::DropModelChain() {
    if (!mList)
        return;
    // Without this the next BuildModelChain would connect doubleClicked a second time, and one
    // double click would run the slot twice.
    disconnect(this, nullptr, this, nullptr);
    // The view lets go of the filter before it is deleted, and the filter goes before the list it
    // reads from.
    setModel(mEmptyModel);
    delete mFilter;
    mFilter = nullptr;
    if (mOwnsList)
        delete mList;
    mList = nullptr;
    mOwnsList = false;
}

void GfmvFileTreeView_List::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    if (!mList)
        BuildModelChain();
}

void GfmvFileTreeView_List::hideEvent(QHideEvent* event) {
    // A spontaneous hide comes from the window system, as when the window is minimized; the chain
    // is kept for it.
    if (!event->spontaneous())
        DropModelChain();
    QListView::hideEvent(event);
}

void GfmvFileTreeView_List::keyPressEvent(QKeyEvent* event) {
    // While an item is being edited or dragged, the keys go to the base class, so Return or Delete
    // does not start a file command then.
    if (state() == NoState && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if ((GetFlags() & GfmvFileDatabaseToolClient::kEdit) != 0) {
                OpenForEdit(false);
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
    QListView::keyPressEvent(event);
}

void GfmvFileTreeView_List::DoubleClicked() {
    GTreePath file;
    if (mModel->GetTools().mSelection->GetSingleFile(file))
        emit FileDoubleClicked();
    // Both can happen on one double click: the signal for a single selected file, and the edit
    // command if the flags hold it.
    if ((GetFlags() & GfmvFileDatabaseToolClient::kEdit) != 0)
        OpenForEdit(false);
}

bool GfmvFileTreeView_List::CanDragSelection() {
    GfmtSelection* selection = mModel->GetTools().mSelection;
    if (selection->GetCount() == 0)
        return false;
    if (!mFilter)
        return true;
    GTable<GPathName> paths;
    selection->GetSelection(paths, false);
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        const QModelIndex index =
            FindModelIndexOfPath(*mFilter, paths[i], GfmvFileTreeModel::kPathRole);
        // A selected path without a row in the filtered list does not prevent the drag. Only a
        // shown item whose node has no entry does.
        if (!index.isValid())
            continue;
        // The index belongs to the filter, so it is mapped to the list and then to the tree model,
        // whose indexes carry the item.
        auto* item = static_cast<GfmvFileTreeItem*>(
            mList->mapToSource(mFilter->mapToSource(index)).internalPointer());
        if (!item || !EntryOfNode(item->GetNode()))
            return false;
    }
    return true;
}

void GfmvFileTreeView_List::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) != 0 && CanDragSelection()) {
        GTable<GPathName> paths;
        mModel->GetTools().mSelection->GetSelection(paths, true);
        auto* drag = new QDrag(this);
        drag->setMimeData(MakeFileTableMimeData(paths));
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    }
    QListView::mouseMoveEvent(event);
}

void GfmvFileTreeView_List::Receive(int32_t, const GPathName& path) {
    // The chain is built and dropped as a whole, so a list that is set means mFilter is set too.
    if (!isVisible() || !mList)
        return;
    GTreePath indexPath;
    if (!mModel->GetTools().mDatabase->FindIndexPathOf(path, indexPath))
        return;
    const QModelIndex index =
        mFilter->mapFromSource(mList->mapFromSource(mModel->IndexForIndexPath(indexPath)));
    scrollTo(index);
    // The edit triggers are switched off in the constructor, but a direct call of edit() opens the
    // editor regardless of them.
    edit(index);
}
