/*
 * Carries a selection between a Qt view and the selection tool as paths. A change in the view runs
 * through SelectionChanged to the tool; a change of the tool arrives in Update and is shown by
 * ApplyToolSelection. mUpdating is shared by both directions and keeps one from setting off the
 * other.
 */
#include "ui/filemanagerviews/GfmvFileTreeModelSelection.h"

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "filemanager/GfmtSelection.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"

GfmvFileTreeModelSelection::GfmvFileTreeModelSelection(QAbstractItemModel* model,
                                                       GfmtSelection* selection, QObject* parent)
    : QItemSelectionModel(model, parent), mSelection(selection), mUpdating(true) {
    // The tool's selection is shown first and then handed back, so paths without a row in this
    // model are not among those given to the tool. mUpdating must be false by then, or
    // SelectionChanged would return at once.
    ApplyToolSelection();
    mUpdating = false;
    SelectionChanged();
    mSelection->Attach(this, 0);
    connect(this, &QItemSelectionModel::selectionChanged, this,
            &GfmvFileTreeModelSelection::SelectionChanged);
}

GfmvFileTreeModelSelection::~GfmvFileTreeModelSelection() {
    mSelection->Detach(this);
}

void GfmvFileTreeModelSelection::SelectionChanged() {
    if (mUpdating)
        return;
    mUpdating = true;
    GTable<GPathName> paths;
    for (const QModelIndex& index : selectedIndexes()) {
        GPathName path;
        if (PathOfModelIndex(index, GfmvFileTreeModel::kPathRole, path))
            paths.Append(path);
    }
    if (!mSelection->SetSelection(paths, false))
        ApplyToolSelection();
    mUpdating = false;
}

void GfmvFileTreeModelSelection::Update(GSubjectT<>*, int32_t) {
    if (mUpdating)
        return;
    mUpdating = true;
    ApplyToolSelection();
    mUpdating = false;
}

void GfmvFileTreeModelSelection::ApplyToolSelection() {
    // Clearing and selecting emit selectionChanged step by step, so a caller sets mUpdating first;
    // otherwise a half-built selection would go to the tool.
    clearSelection();
    QAbstractItemModel* shown = const_cast<QAbstractItemModel*>(model());
    if (!shown)
        return;
    GTable<GPathName> paths;
    mSelection->GetSelection(paths, false);
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        const QModelIndex index =
            FindModelIndexOfPath(*shown, paths[i], GfmvFileTreeModel::kPathRole);
        if (index.isValid())
            select(index, QItemSelectionModel::Select);
    }
}
