/*
 * Answers a Qt view's questions straight from the database's node tree and turns the database's
 * change notices into Qt's begin and end calls. An index carries a pointer to an item from a
 * per-node cache, so an item may be dropped only once its rows are being removed or the model is
 * being reset. A notice before a change opens the matching Qt bracket and records which one in
 * mPending; the notice after it closes that bracket. Index paths are counted from the tree's real
 * root, and a mounted root shortens the way from such a path to an index. Drops of table data act
 * on the database at once, while dropped outside files wait in a queue for the idle message.
 */
#include "ui/filemanagerviews/GfmvFileTreeModel.h"

#include "core/containers/GTreeChange.h"
#include "core/containers/GTreeNode.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileCollection.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmRenamedFiles.h"
#include "filemanager/GfmtFavorites.h"
#include "filemanager/GfmtMounting.h"
#include "filemanager/GfmtRecents.h"
#include "filemanager/GfmtSelection.h"
#include "ui/GQUIFileDrop.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClientImp.h"
#include "ui/filemanagerviews/GfmvFileTreeItem.h"
#include "ui/filemanagerviews/GfmvFileTreeItemRenderer.h"
#include "ui/filemanagerviews/GfmvModule.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeData>

#include <algorithm>

namespace {

// Copies the first steps of a path; a length of 0 gives an empty path. The caller keeps the length
// within the path's count, as nothing is checked here.
GTreePath Prefix(const GTreePath& path, int32_t length) {
    GTreePath out;
    for (int32_t i = 0; i < length; ++i)
        out.Append(path[i]);
    return out;
}

void ShowError(int32_t titleId, const GString& text) {
    GetUserMessageHandler()->ShowError(GetLocalizedString(titleId), text);
}

// Looks up a localized text and puts the argument, here a path or a name, into its placeholder.
GString TextWithArgument(int32_t id, const GString& argument) {
    GString text = GetLocalizedString(id);
    text.ReplaceArgs(argument);
    return text;
}

// A name without a "." after its first character is taken for a folder.
bool LooksLikeFolder(const GPathName& path) {
    // The search starts at the second character, so ".cache" still counts as a folder, while
    // "a.txt" does not. The disk is not asked, which keeps the test usable for paths that no
    // longer exist.
    return QStringFromGString(path.GetFileName()).indexOf('.', 1) < 0;
}

// Answers whether the file or folder exists and can be read. An exception on the way counts as
// "not readable", so callers that are already reporting an error need not handle another one.
bool IsReadableByUser(const GPathName& path) {
    try {
        if (!path.IsFileNoThrow() && !path.IsFolderNoThrow())
            return false;
        bool read = false;
        path.GetPermissions(8, &read, nullptr, nullptr);
        return read;
    } catch (...) {
        return false;
    }
}

} // namespace

// Builds the renderer before anything is attached, because PathSubjects hands out its pointer as
// one of the subjects to listen to.
GfmvFileTreeModel::GfmvFileTreeModel(const GfmvSetTools& tools, QObject* parent)
    : QAbstractItemModel(parent), mTools(tools), mRenderer(new GfmvFileTreeItemRenderer(tools)),
      mPending(kNone) {
    // Roots waiting to load are loaded now, before this model listens: a load announced from
    // inside one of the toolkit's questions would change the rows under its feet.
    mTools.mDatabase->EnsureLoaded();
    // The class has two observer bases, one for plain notices and one for notices with a path. The
    // cast picks the base that fits the subject.
    for (GSubjectT<>* subject : PlainSubjects())
        subject->Attach(static_cast<GObserverT<>*>(this), 0);
    for (GSubjectT<GPathName>* subject : PathSubjects())
        subject->Attach(static_cast<GObserverT<GPathName>*>(this), 0);
}

// Both subject lists are built again from the same tools, so they name the subjects the
// constructor attached to. The renderer has to live until it has been detached from, which is why
// it is reset only afterwards.
GfmvFileTreeModel::~GfmvFileTreeModel() {
    // Detached by hand, last first: the renderer goes before the observer bases would.
    const std::vector<GSubjectT<GPathName>*> pathSubjects = PathSubjects();
    for (auto it = pathSubjects.rbegin(); it != pathSubjects.rend(); ++it)
        (*it)->Detach(static_cast<GObserverT<GPathName>*>(this));
    const std::vector<GSubjectT<>*> plainSubjects = PlainSubjects();
    for (auto it = plainSubjects.rbegin(); it != plainSubjects.rend(); ++it)
        (*it)->Detach(static_cast<GObserverT<>*>(this));
    mItems.clear();
    mPendingImports.clear();
    mRenderer.reset();
    // The idle message is connected only while imports wait, so there may be nothing to
    // disconnect.
    if (IsConnected(kIdleMessage))
        Disconnect(kIdleMessage);
}

// Lists the subjects that send notices without a path. The favourites are optional and left out
// when the tools have none; the constructor and the destructor both rely on this list.
std::vector<GSubjectT<>*> GfmvFileTreeModel::PlainSubjects() const {
    std::vector<GSubjectT<>*> subjects{mTools.mDatabase};
    if (mTools.mFavorites)
        subjects.push_back(mTools.mFavorites);
    return subjects;
}

// Lists the subjects whose notices carry a path, with mounting only where the tools have it. The
// renderer must exist when this is called.
std::vector<GSubjectT<GPathName>*> GfmvFileTreeModel::PathSubjects() const {
    std::vector<GSubjectT<GPathName>*> subjects;
    if (mTools.mMounting)
        subjects.push_back(mTools.mMounting);
    subjects.push_back(mRenderer.get());
    subjects.push_back(&GfmReadOnlyFiles::Instance());
    subjects.push_back(&GfmRenamedFiles::Instance());
    return subjects;
}

// --- Items

GfmvFileTreeItem* GfmvFileTreeModel::ItemForNode(GTreeNode* node, bool topLevel) const {
    // One item is kept per node, so the same node gives the same pointer each time and indexes to
    // it compare equal. The topLevel argument counts only when the item is first made; a cached
    // item keeps the flag it got then.
    auto found = mItems.find(node);
    if (found != mItems.end())
        return found->second.get();
    // The map owns the item through a unique_ptr, so its address stays the same when the map
    // grows. Indexes hold that address.
    GfmvFileTreeItem* item = new GfmvFileTreeItem(node, topLevel);
    mItems.emplace(node, std::unique_ptr<GfmvFileTreeItem>(item));
    return item;
}

// Stands for the invisible root, which Qt addresses with an invalid index. It is not marked as top
// level, since that flag belongs to the rows right below it.
GfmvFileTreeItem* GfmvFileTreeModel::RootItem() const {
    return ItemForNode(mTools.mDatabase->GetRootNode(), false);
}

GfmvFileTreeItem* GfmvFileTreeModel::ItemForIndex(const QModelIndex& index) const {
    if (!index.isValid())
        return RootItem();
    // The pointer was stored by index() and is good only as long as the item is in mItems. An
    // index kept past a removal or a reset must not be used here.
    return static_cast<GfmvFileTreeItem*>(index.internalPointer());
}

// Finds the node shown in a top row. A root with a mounted node shows that deeper node in its
// place, so the number of rows stays the same; other rows show the root node's own children. A row
// past the end gives null.
GTreeNode* GfmvFileTreeModel::TopLevelNode(int row) const {
    GfmFileDatabase* database = mTools.mDatabase;
    if (mTools.mMounting && row < database->GetRootCount()) {
        if (GTreeNode* mounted = mTools.mMounting->MountNodeForRoot(row))
            return mounted;
    }
    const GTable<GTreeNode*>& children = database->GetRootNode()->GetChildren();
    return row >= 0 && row < children.GetCount() ? children[row] : nullptr;
}

// --- The toolkit's questions

QModelIndex GfmvFileTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0)
        return QModelIndex();
    GTreeNode* node = nullptr;
    if (!parent.isValid()) {
        node = TopLevelNode(row);
    } else {
        GTreeNode* parentNode = ItemForIndex(parent)->GetNode();
        const GTable<GTreeNode*>& children = parentNode->GetChildren();
        if (row < children.GetCount())
            node = children[row];
    }
    if (!node)
        return QModelIndex();
    // An invalid parent marks the new item as top level. parent() depends on this flag to know
    // where the shown tree ends.
    return createIndex(row, column, ItemForNode(node, !parent.isValid()));
}

QModelIndex GfmvFileTreeModel::parent(const QModelIndex& index) const {
    if (!index.isValid())
        return QModelIndex();
    GfmvFileTreeItem* item = ItemForIndex(index);
    // The flag is asked before the node's parent: a mounted node sits deeper in the database tree
    // and has a real parent there, which is not shown.
    if (item->IsTopLevel())
        return QModelIndex();
    return IndexForNode(item->GetNode()->GetParent());
}

int GfmvFileTreeModel::rowCount(const QModelIndex& parent) const {
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    GTreeNode* node = ItemForIndex(parent)->GetNode();
    return node ? node->GetChildren().GetCount() : 0;
}

int GfmvFileTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant GfmvFileTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    GfmvFileTreeItem* item = ItemForIndex(index);
    switch (role) {
    // The editor starts with the same name the row shows, and setData compares against that name
    // to notice an edit without a change.
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item->GetName();
    case Qt::DecorationRole: {
        const QIcon icon = mRenderer->GetIcon(*item);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case kPathRole:
        if (const GfmFileBase* entry = EntryOfNode(item->GetNode()))
            return QStringFromGPathName(entry->GetPathName());
        return QVariant();
    case Qt::ToolTipRole:
        // Documents of one inner name are told apart by their files.
        if (const GfmFileBase* entry = EntryOfNode(item->GetNode())) {
            if (entry->GetEntryKind() != GfmFileBase::kCollection)
                return QFileInfo(QStringFromGPathName(entry->GetPathName())).fileName();
        }
        return QVariant();
    default:
        return QVariant();
    }
}

// The area outside the rows takes drops as far as the flags go, but canDropMimeData still asks for
// a valid parent. Among the rows only collections accept drops.
Qt::ItemFlags GfmvFileTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags =
        Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    if (ItemForIndex(index)->GetEntryKind() == GfmFileBase::kCollection)
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

bool GfmvFileTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    GfmvFileTreeItem* item = ItemForIndex(index);
    const QString text = value.toString();
    // An edit that leaves the name as it was counts as done and never reaches the database, so it
    // cannot fail for lack of access.
    if (text == item->GetName())
        return true;
    const GString name = GStringFromQString(text, false);
    if (name.IsEmpty()) {
        ShowError(kGfmvRenameTitle, GetLocalizedString(kGfmvRenameEmptyText));
        return false;
    }
    GTreeNode* node = item->GetNode();
    GTreePath path;
    node->GetIndexPath(path);
    // The entry is held and its path taken before the rename is tried, so that the error text can
    // name the path the user started from. A node without an entry gives an empty path.
    const GSharedObject<GfmFileBase> entry(EntryOfNode(node));
    const GPathName entryPath = entry.IsNull() ? GPathName() : entry->GetPathName();
    // No dataChanged is sent from here; rows are refreshed by the notices the model listens to.
    if (!mTools.mDatabase->RenameEntry(path, name)) {
        ShowError(kGfmvRenameTitle, TextWithArgument(kGfmvAccessDeniedText, entryPath.GetString()));
        return false;
    }
    return true;
}

QModelIndexList GfmvFileTreeModel::match(const QModelIndex& start, int role, const QVariant& value,
                                         int hits, Qt::MatchFlags flags) const {
    // A path search for an exact match is answered by the database's own lookup instead of a walk
    // over the rows, which would make an item for each node visited. The start index and the hit
    // limit play no part, as a path gives at most one index. Other roles and flags use Qt's
    // search.
    if (role == kPathRole && (flags == Qt::MatchFlags() || flags == Qt::MatchRecursive)) {
        const QModelIndex found = IndexForPath(GPathNameFromQString(value.toString(), false));
        return found.isValid() ? QModelIndexList{found} : QModelIndexList();
    }
    return QAbstractItemModel::match(start, role, value, hits, flags);
}

// Narrows the actions by what is selected now, not by what is being dragged. A single entry in the
// favourites folder rules out links for the whole selection, and a single read-only entry rules
// out moves; copying always remains.
Qt::DropActions GfmvFileTreeModel::supportedDropActions() const {
    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    if (!mTools.mSelection)
        return actions;
    GTable<GPathName> selected;
    mTools.mSelection->GetSelection(selected, false);
    for (int32_t i = 0; i < selected.GetCount(); ++i) {
        if (mTools.mFavorites && mTools.mFavorites->IsInFolder(selected[i]))
            actions &= ~Qt::LinkAction;
        if (GfmReadOnlyFiles::Instance().IsReadOnly(selected[i]))
            actions &= ~Qt::MoveAction;
    }
    return actions;
}

// --- Mapping index paths

QModelIndex GfmvFileTreeModel::IndexForIndexPath(const GTreePath& path) const {
    if (path.GetCount() == 0)
        return QModelIndex();
    const int32_t root = path[0];
    int32_t from = 1;
    // Below a mounted root the shown tree starts at the mounted node, so the path must begin with
    // that node's path, and those steps are not walked again. With a node mounted at [2, 0, 1],
    // the path [2, 0, 1, 4] becomes row 2 and then its child 4. The paths [2, 0] and [2, 3, 1] lie
    // outside the shown part and give an invalid index.
    if (mTools.mMounting && root >= 0 && root < mTools.mDatabase->GetRootCount()) {
        if (GTreeNode* mounted = mTools.mMounting->MountNodeForRoot(root)) {
            GTreePath mountPath;
            mounted->GetIndexPath(mountPath);
            if (path.GetCount() < mountPath.GetCount())
                return QModelIndex();
            for (int32_t i = 0; i < mountPath.GetCount(); ++i) {
                if (path[i] != mountPath[i])
                    return QModelIndex();
            }
            from = mountPath.GetCount();
        }
    }
    // Paths can be stale (a view's, or one of a change not applied yet): every step is checked.
    if (root < 0 || root >= rowCount(QModelIndex()))
        return QModelIndex();
    QModelIndex result = index(root, 0, QModelIndex());
    for (int32_t i = from; i < path.GetCount() && result.isValid(); ++i) {
        if (path[i] < 0 || path[i] >= rowCount(result))
            return QModelIndex();
        result = index(path[i], 0, result);
    }
    return result;
}

QModelIndex GfmvFileTreeModel::IndexForNode(GTreeNode* node) const {
    // The root node has no parent and maps to the invalid index, which is also the answer for a
    // node that is not shown. Callers cannot tell the two apart.
    if (!node || !node->GetParent())
        return QModelIndex();
    GTreePath path;
    node->GetIndexPath(path);
    return IndexForIndexPath(path);
}

QModelIndex GfmvFileTreeModel::IndexForPath(const GPathName& path) const {
    GTreePath indexPath;
    if (path.IsEmpty() || !mTools.mDatabase->FindIndexPathOf(path, indexPath))
        return QModelIndex();
    return IndexForIndexPath(indexPath);
}

// Splits a path into the parent's index and the row below it: [0, 3, 2] gives the index of [0, 3]
// and row 2. A path of one step succeeds with an invalid parent, which means the root, so callers
// must go by the returned bool. The row is not checked against the row count, because an insertion
// may point just past the last row.
bool GfmvFileTreeModel::ParentAndRowForIndexPath(const GTreePath& path, QModelIndex& parent,
                                                 int& row) const {
    const int32_t count = path.GetCount();
    if (count == 0)
        return false;
    row = path[count - 1];
    if (count == 1) {
        parent = QModelIndex();
        return true;
    }
    parent = IndexForIndexPath(Prefix(path, count - 1));
    return parent.isValid();
}

// --- Following the database and the tools

void GfmvFileTreeModel::Update(GSubjectT<>* subject, int32_t hint) {
    DatabaseChanged(subject, hint);
}

void GfmvFileTreeModel::Update(GSubjectT<GPathName>* subject, int32_t hint, const GPathName& path) {
    PathChanged(subject, hint, path);
}

void GfmvFileTreeModel::DatabaseChanged(GSubjectT<>* subject, int32_t code) {
    if (subject == static_cast<GSubjectT<>*>(mTools.mDatabase)) {
        // Qt wants its begin call while the old rows still stand and its end call once the new
        // ones are there, hence the two notices for each change.
        if (code == GfmFileDatabase::kTreeWillChange)
            AnnounceChange();
        else if (code == GfmFileDatabase::kTreeChanged)
            CompleteChange();
    } else if (mTools.mFavorites && subject == static_cast<GSubjectT<>*>(mTools.mFavorites) &&
               code == 10) {
        // A plain notice does not say which entry is concerned, so the whole model is reset.
        ResetModel();
    }
}

// Opens the Qt bracket that fits the pending change, while the tree is still unchanged. When the
// place is not among the shown rows, mPending stays kNone and CompleteChange then closes nothing.
void GfmvFileTreeModel::AnnounceChange() {
    const GTreeChange* change = mTools.mDatabase->GetPendingChange();
    if (!change)
        return;
    QModelIndex parent, target;
    int row = 0, targetRow = 0;
    switch (change->mKind) {
    case GTreeChange::kDataChanged:
        mPending = kDataChange;
        break;
    case GTreeChange::kMove: {
        // Each end of a move may lie outside the shown part, for example above or beside a mounted
        // node. With only the source shown the move looks like a removal to the views, with only
        // the destination shown like an insertion.
        const bool source = ParentAndRowForIndexPath(change->mFromPath, parent, row);
        const bool destination = ParentAndRowForIndexPath(change->mToPath, target, targetRow);
        if (source && destination) {
            // Qt answers false for a move it does not accept, such as one into the moved row's own
            // subtree. endMoveRows must not follow then, so the state is set only on success.
            if (beginMoveRows(parent, row, row, target, targetRow))
                mPending = kMoving;
        } else if (source) {
            beginRemoveRows(parent, row, row);
            mPending = kRemoving;
        } else if (destination) {
            beginInsertRows(target, targetRow, targetRow);
            mPending = kInserting;
        }
        break;
    }
    case GTreeChange::kInsert:
        if (ParentAndRowForIndexPath(change->mToPath, parent, row)) {
            beginInsertRows(parent, row, row);
            mPending = kInserting;
        }
        break;
    case GTreeChange::kRemove:
        // A removal names its place in mToPath, just as an insertion does; mFromPath is read for
        // moves only.
        if (ParentAndRowForIndexPath(change->mToPath, parent, row)) {
            beginRemoveRows(parent, row, row);
            mPending = kRemoving;
        }
        break;
    case GTreeChange::kReset:
        beginResetModel();
        mPending = kResetting;
        break;
    default:
        break;
    }
}

// Closes the bracket that AnnounceChange opened. The state is taken and cleared first, so a change
// announced while the views react to the end call starts from kNone.
void GfmvFileTreeModel::CompleteChange() {
    const Pending pending = mPending;
    mPending = kNone;
    const GTreeChange* change = mTools.mDatabase->GetPendingChange();
    switch (pending) {
    case kDataChange:
        if (change)
            RefreshNode(FindNodeAt(mTools.mDatabase->GetTree().GetRoot(), change->mToPath), false);
        break;
    case kInserting:
        endInsertRows();
        break;
    case kRemoving:
        if (change) {
            // A move that left the shown part has its node still in the tree, at the new path.
            // After a true removal the node can no longer be found there and comes from the change
            // itself.
            GTreeNode* removed =
                change->mKind == GTreeChange::kMove
                    ? FindNodeAt(mTools.mDatabase->GetTree().GetRoot(), change->mToPath)
                    : change->mNode.Get();
            // The items go before endRemoveRows, so views that ask again during that call meet no
            // item of a removed node.
            ForgetSubtree(removed);
        }
        endRemoveRows();
        break;
    case kMoving:
        endMoveRows();
        break;
    case kResetting:
        // Between the two reset calls the old indexes are already void to the views, so the items
        // behind them can go.
        ForgetAllItems();
        endResetModel();
        break;
    case kNone:
        break;
    }
}

// Drops the items of a node and of everything below it. The children are reached through the node,
// so it must still be alive with its children attached. Nodes that never had an item are passed
// over.
void GfmvFileTreeModel::ForgetSubtree(GTreeNode* node) {
    if (!node)
        return;
    const GTable<GTreeNode*>& children = node->GetChildren();
    for (int32_t i = 0; i < children.GetCount(); ++i)
        ForgetSubtree(children[i]);
    mItems.erase(node);
}

void GfmvFileTreeModel::ForgetAllItems() {
    mItems.clear();
}

// Throws away all items and has the views ask for everything again, which costs them their
// indexes. It serves notices that arrive after the fact and do not describe which rows changed.
void GfmvFileTreeModel::ResetModel() {
    beginResetModel();
    ForgetAllItems();
    endResetModel();
}

void GfmvFileTreeModel::PathChanged(GSubjectT<GPathName>* subject, int32_t code,
                                    const GPathName& path) {
    if (subject == static_cast<GSubjectT<GPathName>*>(&GfmReadOnlyFiles::Instance())) {
        // A read-only change is passed down to everything below the path, whereas a change in the
        // renamed list touches just the one row. A path without a node in the database gives
        // nothing to refresh.
        if (code == GfmReadOnlyFiles::kChanged)
            RefreshNode(mTools.mDatabase->NodeForPath(path, false), true);
    } else if (subject == static_cast<GSubjectT<GPathName>*>(&GfmRenamedFiles::Instance())) {
        if (code == GfmRenamedFiles::kChanged)
            RefreshNode(mTools.mDatabase->NodeForPath(path, false), false);
    } else if (subject == static_cast<GSubjectT<GPathName>*>(mRenderer.get())) {
        if (code != 10)
            return;
        if (path.IsEmpty())
            ResetModel();
        else
            RefreshNode(mTools.mDatabase->NodeForPath(path, false), false);
    } else if (mTools.mMounting &&
               subject == static_cast<GSubjectT<GPathName>*>(mTools.mMounting)) {
        // Mounting decides which nodes stand in the top rows, so its notices reset the model
        // whatever their code.
        ResetModel();
    }
}

// Refreshes a row and, if asked, all rows below it. A null node is accepted, so callers can pass
// on the result of a failed lookup.
void GfmvFileTreeModel::RefreshNode(GTreeNode* node, bool recursive) {
    if (!node)
        return;
    auto found = mItems.find(node);
    if (found != mItems.end())
        found->second->Invalidate();
    const QModelIndex index = IndexForNode(node);
    if (index.isValid())
        emit dataChanged(index, index);
    // The walk goes on even when the node itself has no index: a node above a mounted one is not
    // shown, but nodes below it may be.
    if (!recursive)
        return;
    const GTable<GTreeNode*>& children = node->GetChildren();
    for (int32_t i = 0; i < children.GetCount(); ++i)
        RefreshNode(children[i], true);
}

// --- Drag and drop

QStringList GfmvFileTreeModel::mimeTypes() const {
    return {QString(kUriListMimeType), QString(kFileTableMimeType)};
}

// Collects the paths of the dragged rows, or answers null, which makes Qt start no drag. One unfit
// row refuses the whole drag: a top row, a row without an entry or one with an empty path.
QMimeData* GfmvFileTreeModel::mimeData(const QModelIndexList& indexes) const {
    GTable<GPathName> paths;
    for (const QModelIndex& index : indexes) {
        if (!index.isValid() || !index.parent().isValid())
            return nullptr;
        const GfmFileBase* entry = EntryOfNode(ItemForIndex(index)->GetNode());
        if (!entry || entry->GetPathName().IsEmpty())
            return nullptr;
        paths.Append(entry->GetPathName());
    }
    if (paths.GetCount() == 0)
        return nullptr;
    if (mTools.mFavorites && mTools.mFavorites->HasFolder()) {
        // The rows must lie all inside the favourites folder or all outside it. The first one sets
        // the side and the others are compared with it.
        const bool firstInside = mTools.mFavorites->IsInFolder(paths[0]);
        for (int32_t i = 1; i < paths.GetCount(); ++i) {
            if (mTools.mFavorites->IsInFolder(paths[i]) != firstInside)
                return nullptr;
        }
    }
    if (mTools.mRecents && mTools.mRecents->HasFolder()) {
        for (int32_t i = 0; i < paths.GetCount(); ++i) {
            if (mTools.mRecents->IsInFolder(paths[i]))
                return nullptr;
        }
    }
    // A folder dragged with a folder inside it would be moved twice.
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        if (!LooksLikeFolder(paths[i]))
            continue;
        for (int32_t j = 0; j < paths.GetCount(); ++j) {
            // Dragging the folders "Set" and "Set/Sub" together is refused. The same path listed
            // twice is not, and names with a dot after the first character are left out of the
            // comparison.
            if (i != j && paths[i] != paths[j] && LooksLikeFolder(paths[j]) &&
                paths[i].IsSameOrInside(paths[j]))
                return nullptr;
        }
    }
    return MakeFileTableMimeData(paths);
}

bool GfmvFileTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                        int column, const QModelIndex& parent) const {
    // Qt's own check covers the formats and the supported actions. The valid parent is required on
    // top, so nothing can be dropped beside the top rows.
    return QAbstractItemModel::canDropMimeData(data, action, row, column, parent) &&
           parent.isValid();
}

bool GfmvFileTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                     const QModelIndex& parent) {
    if (!data)
        return false;
    GTreeNode* parentNode = ItemForIndex(parent)->GetNode();
    if (!parentNode)
        return false;
    GTreePath target;
    parentNode->GetIndexPath(target);
    // Qt passes row -1 for a drop onto the parent itself, which puts the entries at its end. A
    // drop onto the folder [0, 2] with five children gives [0, 2, 5], and one before its row 1
    // gives [0, 2, 1].
    target.Append(row >= 0 ? int32_t(row) : parentNode->GetChildren().GetCount());
    // The table format is looked at first, so it wins when the data carries both.
    if (data->hasFormat(kFileTableMimeType))
        return DropFileTable(*data, action, target);
    if (!data->hasFormat(kUriListMimeType))
        return false;
    GTable<GPathName> paths;
    if (!ReadDroppedFiles(*data, paths))
        return false;
    // Without a parent the target has a single step, which is the place of a root. The added 0
    // leads to the first place inside it, so row 2 becomes [2, 0].
    if (!parent.isValid())
        target.Append(0);
    for (int32_t i = 0; i < paths.GetCount(); ++i)
        mPendingImports.push_back({target, paths[i]});
    // Connected once however many drops come before the message; later ones just join the queue.
    // The true returned below means the files are queued, not that they are imported.
    if (!IsConnected(kIdleMessage))
        Connect(kIdleMessage);
    return true;
}

bool GfmvFileTreeModel::DropFileTable(const QMimeData& data, Qt::DropAction action,
                                      const GTreePath& dropTarget) {
    GTable<GPathName> dropped;
    if (!ReadDroppedFiles(data, dropped))
        return false;
    GfmFileDatabase* database = mTools.mDatabase;
    GTable<GPathName> result = dropped;
    bool succeeded = true;
    GTreePath target = dropTarget;
    // Goes from last to first because the entries share one target: with each put in front of the
    // one before it, they end up in the order they were dragged.
    for (int32_t i = dropped.GetCount() - 1; i >= 0; --i) {
        const GPathName& source = dropped[i];
        GPathName made;
        bool done = false;
        switch (action) {
        case Qt::CopyAction:
            done = database->CopyEntry(source, target, made);
            break;
        case Qt::MoveAction: {
            GTreePath from;
            // The source is looked up afresh in each round, since earlier moves may have shifted
            // its place. A source the database does not know counts as failed.
            if (!database->FindIndexPathOf(source, from))
                break;
            done = database->MoveEntry(from, target, made);
            // The source's place was taken out before the target's: a later source in the same
            // folder goes one place further up.
            const int32_t depth = from.GetCount() - 1;
            if (done && depth >= 0 && depth < target.GetCount()) {
                bool prefix = true;
                for (int32_t k = 0; k < depth && prefix; ++k)
                    prefix = from[k] == target[k];
                // Taking out a source ahead of the target in the same folder shifts the target by
                // one. Moving [0, 1] to [0, 4] leaves [0, 3] for the next entry, while moving [0,
                // 6] there changes nothing. The shift may also hit a folder on the way: moving [0,
                // 1] into [0, 3, 2] leaves [0, 2, 2].
                if (prefix && from[depth] < target[depth])
                    --target[depth];
            }
            break;
        }
        case Qt::LinkAction:
            done = database->LinkEntry(target, source, made);
            break;
        default:
            break;
        }
        if (done) {
            result[i] = made;
        } else {
            // A failed entry keeps its old path in the selection, and the others are still
            // handled, but the drop as a whole answers false.
            result[i] = source;
            succeeded = false;
        }
    }
    if (mTools.mSelection)
        mTools.mSelection->SetSelection(result, true);
    return succeeded;
}

void GfmvFileTreeModel::Receive(int32_t id, const GEmptyMessage&) {
    if (id == kIdleMessage)
        RunPendingImports();
}

void GfmvFileTreeModel::RunPendingImports() {
    // Each connection serves one run; a later drop connects again.
    Disconnect(kIdleMessage);
    // Taken first: an import may show a dialog, whose event loop may deliver the message again.
    std::vector<GfmvPendingImport> imports;
    // A drop made while an import runs lands in the emptied list and waits for a later message, so
    // the loop below never sees its list change.
    imports.swap(mPendingImports);
    GTable<GPathName> remembered;
    if (mTools.mSelection) {
        // The old selection is kept aside so that it can come back if no import succeeds.
        mTools.mSelection->GetSelection(remembered, false);
        mTools.mSelection->Clear();
    }
    // The imported entries are selected in one change at the end: selecting each as it comes
    // would make the views re-select the whole growing list every time.
    GTable<GPathName> imported;
    for (const GfmvPendingImport& import : imports) {
        GPathName made;
        int32_t failure = 0;
        // A failure is reported at once and the loop goes on. Of three files with a bad second
        // one, the user gets one message and then finds the other two selected.
        if (mTools.mDatabase->ImportFile(import.mSource, import.mTarget, made, failure))
            imported.Append(made);
        else
            GfmvReportImportFailure(failure, import.mTarget, import.mSource, mTools);
    }
    if (!mTools.mSelection)
        return;
    if (imported.GetCount() > 0)
        mTools.mSelection->SetSelection(imported, false);
    else if (mTools.mSelection->GetCount() == 0 && remembered.GetCount() > 0)
        mTools.mSelection->SetSelection(remembered, false);
}

// --- Shared reports

bool GfmvCheckFileExists(const GfmvSetTools& tools, const GPathName& path) {
    // Empty and relative paths count as missing without a look at the disk; the order of the tests
    // sees to that.
    if (!path.IsEmpty() && !path.IsRelative() && (path.IsFileNoThrow() || path.IsFolderNoThrow()))
        return true;
    ShowError(kGfmvFileNotFoundTitle, TextWithArgument(kGfmvFileNotFoundText, path.GetBaseName()));
    tools.mDatabase->ResyncPath(path);
    return false;
}

void GfmvReportImportFailure(int32_t failure, const GTreePath& target, const GPathName& source,
                             const GfmvSetTools& tools) {
    switch (failure) {
    case GfmFileDatabase::kImportNotTaken: {
        // The last step of the target is a place inside a collection, so the steps before it lead
        // to the collection: [0, 2, 5] gives [0, 2]. The lower bound keeps an empty target at
        // length 0.
        const GTreePath parent = Prefix(target, std::max<int32_t>(target.GetCount() - 1, 0));
        const GSharedObject<GfmFileCollection> collection =
            tools.mDatabase->GetCollectionAt(parent);
        // With no collection at that place there is no kind to explain, and nothing is shown.
        if (collection.IsNull())
            return;
        GString text;
        // What a collection accepts depends on its file type, so the client for that type words
        // the message.
        if (GfmvFileDatabaseToolClientImp* client = GfmvFindToolClient(collection->GetFileType())) {
            client->GetNotOfKindText(GSharedObject<GfmFileBase>(collection.Get()), source, text);
        }
        ShowError(kGfmvNotValidTitle, text);
        return;
    }
    case GfmFileDatabase::kImportNotAllowed:
        // This failure kind does not say which side refused. If the source can be read, the target
        // is taken to be the side that cannot be written; otherwise the source is named as the one
        // without access.
        if (IsReadableByUser(source))
            ShowError(kGfmvImportTitle, GetLocalizedString(kGfmvImportNotWritableText));
        else
            ShowError(kGfmvImportTitle,
                      TextWithArgument(kGfmvAccessDeniedText, source.GetString()));
        return;
    case GfmFileDatabase::kImportNoFolder:
        ShowError(kGfmvImportTitle, GetLocalizedString(kGfmvImportOutsideText));
        return;
    default:
        return;
    }
}
