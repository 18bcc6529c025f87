/*
 * Narrows a source model to the rows whose nodes the filter tool accepts. The proxy attaches
 * itself to the tool on construction; a change of the tool arrives in Update, which passes it to
 * Changed, and Qt then runs filterAcceptsRow again. Searches by path are answered by the source
 * model and mapped back to this proxy.
 */
#include "ui/filemanagerviews/GfmvFileTreeModelFilter.h"

#include "filemanager/GfmtFilter.h"
#include "ui/filemanagerviews/GfmvFileTreeItem.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"

GfmvFileTreeModelFilter::GfmvFileTreeModelFilter(GfmtFilter* filter, QObject* parent,
                                                 bool skipSearch)
    : QSortFilterProxyModel(parent), mFilter(filter), mSkipSearch(skipSearch) {
    if (mFilter)
        mFilter->Attach(this, 0);
}

GfmvFileTreeModelFilter::~GfmvFileTreeModelFilter() {
    if (mFilter)
        mFilter->Detach(this);
}

bool GfmvFileTreeModelFilter::filterAcceptsRow(int sourceRow,
                                               const QModelIndex& sourceParent) const {
    if (!mFilter || !sourceModel())
        return true;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    // The flat list model gives its indexes the item pointer of the tree model's, so the cast also
    // holds when that list is the source.
    auto* item = static_cast<GfmvFileTreeItem*>(source.internalPointer());
    if (!item)
        return false;
    return mFilter->AcceptsNode(item->GetNode(), mSkipSearch);
}

QModelIndexList GfmvFileTreeModelFilter::match(const QModelIndex& start, int role,
                                               const QVariant& value, int hits,
                                               Qt::MatchFlags flags) const {
    if (role != GfmvFileTreeModel::kPathRole || !sourceModel())
        return QSortFilterProxyModel::match(start, role, value, hits, flags);
    QModelIndexList out;
    const QModelIndexList found =
        sourceModel()->match(mapToSource(start), role, value, hits, flags);
    // A hit whose row is filtered out maps to an invalid index and is left out.
    for (const QModelIndex& hit : found) {
        const QModelIndex mapped = mapFromSource(hit);
        if (mapped.isValid())
            out.append(mapped);
    }
    return out;
}

void GfmvFileTreeModelFilter::Update(GSubjectT<>* subject, int32_t) {
    Changed(subject);
}

void GfmvFileTreeModelFilter::Changed(GSubjectT<>*) {
    invalidateFilter();
}
