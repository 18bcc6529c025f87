/*
 * Flattens a tree model into rows by walking it depth first and keeping two tables: the source
 * index of each row, and the row of each item pointer. Both are filled by EnsureMapping when a row
 * is first asked for and emptied by ClearMapping after the source changes its structure. Resets
 * and row changes of the source become a reset here, while a layout change keeps persistent
 * indexes alive by carrying them over through the source. Each change comes as a pair of signals,
 * and the two flags tell the second half what the first one did.
 */
#include "ui/filemanagerviews/GfmvFileTreeModelList.h"

#include "core/containers/GTreeNode.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "ui/filemanagerviews/GfmvFileTreeItem.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"

namespace {

bool IsCollection(const QModelIndex& sourceIndex) {
    auto* item = static_cast<GfmvFileTreeItem*>(sourceIndex.internalPointer());
    return item && item->GetEntryKind() == GfmFileBase::kCollection;
}

} // namespace

GfmvFileTreeModelList::GfmvFileTreeModelList(QObject* parent)
    : QAbstractProxyModel(parent), mMappingValid(false), mChangeInProgress(false),
      mLayoutChangePending(false) {}

GfmvFileTreeModelList::~GfmvFileTreeModelList() = default;

void GfmvFileTreeModelList::setSourceModel(QAbstractItemModel* model) {
    beginResetModel();
    // The old model has to be disconnected before the base call, since sourceModel() returns the
    // new one afterwards. Otherwise the old model's signals would still clear the mapping and
    // reset this list.
    if (QAbstractItemModel* old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(model);
    ClearMapping();
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this,
                &GfmvFileTreeModelList::SourceDataChanged);
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                &GfmvFileTreeModelList::SourceHeaderDataChanged);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                &GfmvFileTreeModelList::SourceLayoutAboutToBeChanged);
        connect(model, &QAbstractItemModel::layoutChanged, this,
                &GfmvFileTreeModelList::SourceLayoutChanged);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                &GfmvFileTreeModelList::SourceModelAboutToReset);
        connect(model, &QAbstractItemModel::modelReset, this,
                &GfmvFileTreeModelList::SourceModelReset);
        // Which list rows a change of the tree touches is known only once the mapping is built
        // again (a folder's rows are its files', which the announcement does not name), so the
        // list announces every structural change as a reset: the one announcement that is
        // right whatever rows the change holds.
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                &GfmvFileTreeModelList::SourceRowsAboutToChange);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &GfmvFileTreeModelList::SourceRowsAboutToChange);
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                &GfmvFileTreeModelList::SourceRowsAboutToChange);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                &GfmvFileTreeModelList::SourceRowsChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                &GfmvFileTreeModelList::SourceRowsChanged);
        connect(model, &QAbstractItemModel::rowsMoved, this,
                &GfmvFileTreeModelList::SourceRowsChanged);
    }
    endResetModel();
}

void GfmvFileTreeModelList::ClearMapping() {
    mMappingValid = false;
    mRows.clear();
    mSourceToRow.clear();
}

void GfmvFileTreeModelList::EnsureMapping() const {
    if (mMappingValid || !sourceModel())
        return;
    // The tables are mutable because Qt asks for rows through const methods. With no source the
    // method returns early and the list stays empty.
    mRows.clear();
    mSourceToRow.clear();
    BuildMapping(QModelIndex());
    mMappingValid = true;
}

void GfmvFileTreeModelList::BuildMapping(const QModelIndex& sourceParent) const {
    QAbstractItemModel* source = sourceModel();
    const int count = source->rowCount(sourceParent);
    for (int row = 0; row < count; ++row) {
        const QModelIndex child = source->index(row, 0, sourceParent);
        if (!child.isValid())
            continue;
        // A folder gives its place to its contents and gets no entry in either table. For a folder
        // holding x and y, followed by a file z, the rows are x = 0, y = 1, z = 2, and the folder
        // itself maps to an invalid index.
        if (IsCollection(child)) {
            BuildMapping(child);
            continue;
        }
        // The size before the append is the row the child is about to get, so the insert must come
        // first; the other way round each row would be one too high.
        mSourceToRow.insert(child.internalPointer(), mRows.size());
        mRows.append(child);
    }
}

QModelIndex GfmvFileTreeModelList::index(int row, int column, const QModelIndex&) const {
    EnsureMapping();
    if (row < 0 || row >= mRows.size() || column != 0)
        return QModelIndex();
    // The item pointer goes into the proxy index as well, so code that casts internalPointer() to
    // an item works on this list as it does on the tree.
    return createIndex(row, column, mRows[row].internalPointer());
}

QModelIndex GfmvFileTreeModelList::parent(const QModelIndex&) const {
    return QModelIndex();
}

int GfmvFileTreeModelList::rowCount(const QModelIndex& parent) const {
    // No row has children, so the count is asked for only at the invalid root index. This is what
    // makes the model flat for Qt.
    if (parent.isValid())
        return 0;
    EnsureMapping();
    return mRows.size();
}

int GfmvFileTreeModelList::columnCount(const QModelIndex&) const {
    return 1;
}

QModelIndex GfmvFileTreeModelList::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid())
        return QModelIndex();
    EnsureMapping();
    // A proxy index kept from before a change may point past the end of a list that has since
    // become shorter.
    if (proxyIndex.row() >= mRows.size())
        return QModelIndex();
    return mRows[proxyIndex.row()];
}

QModelIndex GfmvFileTreeModelList::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid())
        return QModelIndex();
    EnsureMapping();
    // The lookup goes by pointer alone, so an index of some other model is turned away first, even
    // if it carries the same item.
    if (sourceIndex.model() != sourceModel())
        return QModelIndex();
    auto found = mSourceToRow.constFind(sourceIndex.internalPointer());
    if (found == mSourceToRow.constEnd())
        return QModelIndex();
    return index(found.value(), 0);
}

QModelIndexList GfmvFileTreeModelList::match(const QModelIndex& start, int role,
                                             const QVariant& value, int hits,
                                             Qt::MatchFlags flags) const {
    if (role != GfmvFileTreeModel::kPathRole || !sourceModel())
        return QAbstractProxyModel::match(start, role, value, hits, flags);
    QModelIndexList out;
    const QModelIndexList found =
        sourceModel()->match(mapToSource(start), role, value, hits, flags);
    // Folders can match a path too, but they have no row here, so their hits drop out.
    for (const QModelIndex& hit : found) {
        const QModelIndex mapped = mapFromSource(hit);
        if (mapped.isValid())
            out.append(mapped);
    }
    return out;
}

void GfmvFileTreeModelList::SourceDataChanged(const QModelIndex& inSourceTopLeft,
                                              const QModelIndex& inSourceBottomRight) {
    const QModelIndex topLeft = mapFromSource(inSourceTopLeft);
    const QModelIndex bottomRight = mapFromSource(inSourceBottomRight);
    // A folder has no row of its own here.
    if (topLeft.isValid() && bottomRight.isValid() && topLeft.row() <= bottomRight.row())
        emit dataChanged(topLeft, bottomRight);
}

void GfmvFileTreeModelList::SourceHeaderDataChanged(Qt::Orientation inOrientation, int inFirst,
                                                    int inLast) {
    emit headerDataChanged(inOrientation, inFirst, inLast);
}

void GfmvFileTreeModelList::SourceModelAboutToReset() {
    mChangeInProgress = true;
    beginResetModel();
}

void GfmvFileTreeModelList::SourceModelReset() {
    mChangeInProgress = false;
    // The mapping is cleared before endResetModel because views ask for rows as soon as the reset
    // ends. Anything mapped while the source was changing is thrown away here too.
    ClearMapping();
    endResetModel();
}

void GfmvFileTreeModelList::SourceRowsAboutToChange() {
    mChangeInProgress = true;
    beginResetModel();
}

void GfmvFileTreeModelList::SourceRowsChanged() {
    mChangeInProgress = false;
    ClearMapping();
    endResetModel();
}

void GfmvFileTreeModelList::SourceLayoutAboutToBeChanged() {
    // A layout change announced in the middle of a reset is already covered by that reset.
    // mLayoutChangePending then stays false, which makes SourceLayoutChanged ignore the matching
    // second signal.
    if (mChangeInProgress)
        return;
    mChangeInProgress = true;
    mLayoutChangePending = true;
    emit layoutAboutToBeChanged();
    // The list is taken after the signal because views and selection models may create persistent
    // indexes in answer to it. The source indexes must be looked up now, while the mapping still
    // describes the old order.
    mSavedProxyIndexes = persistentIndexList();
    mSavedSourceIndexes.clear();
    for (const QModelIndex& proxy : mSavedProxyIndexes)
        mSavedSourceIndexes.append(QPersistentModelIndex(mapToSource(proxy)));
}

void GfmvFileTreeModelList::SourceLayoutChanged() {
    if (!mLayoutChangePending)
        return;
    mLayoutChangePending = false;
    mChangeInProgress = false;
    ClearMapping();
    QModelIndexList moved;
    // The persistent source indexes have followed their items, and the first mapFromSource builds
    // the mapping anew in the new order. A file that went from row 0 to row 2 thus has its saved
    // proxy index 0 replaced by 2. Both lists must keep the same order, as
    // changePersistentIndexList pairs them by position.
    for (const QPersistentModelIndex& source : mSavedSourceIndexes)
        moved.append(mapFromSource(source));
    changePersistentIndexList(mSavedProxyIndexes, moved);
    mSavedProxyIndexes.clear();
    mSavedSourceIndexes.clear();
    emit layoutChanged();
}
