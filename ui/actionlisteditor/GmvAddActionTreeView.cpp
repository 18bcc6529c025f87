/*
 * Shows the library of actions as a sorted, filtered tree or flat list and turns its selection
 * into action ids, on which the menu, the keys, the double click and the drag work. Rows come from
 * a source model through mFilter, and GetSelectedActionIDs reads the ids back from them. Changes
 * of favourites go to the shared tool and are followed by FavoritesChanged; adding to a list is
 * left to whoever listens to AddToAction. UpdateContextMenu follows changes of selection and
 * filter to keep the menu in step.
 */
#include "ui/actionlisteditor/GmvAddActionTreeView.h"

#include "actiontool/GmtActionTool.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvActionIDDrag.h"
#include "ui/actionlisteditor/GmvAddActionListModels.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"

#include <QAction>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <unordered_set>

namespace {

constexpr int32_t kGmvAddActionTreeViewAddToActionListText = 11020394;
constexpr int32_t kGmvAddActionTreeViewRemoveFromFavoritesText = 11020391;
constexpr int32_t kGmvAddActionTreeViewAddToFavoritesText = 11020390;

} // namespace

GmvAddActionTreeView::GmvAddActionTreeView(int32_t kindFilter, std::shared_ptr<GmtActionTool> tool,
                                           QWidget* parent, bool listMode)
    : QTreeView(parent), mTool(std::move(tool)), mListMode(listMode) {
    // The menu entries below take their labels from these texts, so registration has to come
    // before the first GetLocalizedQString call.
    GmvAddActionPanel::RegisterTexts();
    mFilter = new GmvAddActionListTreeFilter(this);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (mListMode) {
        mFilter->setSourceModel(new GmvAddActionListListModel(mTool, this));
        setIndentation(0);
        setDragDropMode(QAbstractItemView::DragOnly);
    } else {
        mFilter->setSourceModel(new GmvAddActionListTreeModel(mTool, this));
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
        viewport()->setAcceptDrops(true);
        setDragDropOverwriteMode(false);
    }
    setSortingEnabled(true);
    setModel(mFilter);
    // The header is hidden, so the user has no section to click and this call settles the order.
    sortByColumn(0, Qt::AscendingOrder);
    header()->hide();

    setContextMenuPolicy(Qt::ActionsContextMenu);
    mAddAction = new QAction(GetLocalizedQString(kGmvAddActionTreeViewAddToActionListText), this);
    mRemoveFavoriteAction = new QAction(GetLocalizedQString(kGmvAddActionTreeViewRemoveFromFavoritesText), this);
    mAddFavoriteAction = new QAction(GetLocalizedQString(kGmvAddActionTreeViewAddToFavoritesText), this);
    addAction(mAddAction);
    addAction(mRemoveFavoriteAction);
    addAction(mAddFavoriteAction);
    // A signal connected to a signal: the entry changes nothing here and only passes the request
    // on.
    connect(mAddAction, &QAction::triggered, this, &GmvAddActionTreeView::AddToAction);
    connect(mRemoveFavoriteAction, &QAction::triggered, this,
            &GmvAddActionTreeView::RemoveFromFavorites);
    connect(mAddFavoriteAction, &QAction::triggered, this, &GmvAddActionTreeView::AddToFavorites);

    // The kind goes in before the text, so the filtering that the text call sets off already
    // judges rows by both.
    mFilter->SetKindFlags(kindFilter);
    mFilter->setFilterFixedString(QString());
    UpdateContextMenu();

    expand(mFilter->index(2, 0));
    setDragEnabled(true);
    setDropIndicatorShown(true);

    // setModel gives the view a new selection model, so a connection made before it would stay on
    // the old one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GmvAddActionTreeView::UpdateContextMenu);
    connect(this, &QAbstractItemView::doubleClicked, this, &GmvAddActionTreeView::DoubleClicked);
}

GmvAddActionTreeView::~GmvAddActionTreeView() = default;

// Rows without an id read as 0 and drop out, and an id selected in two rows counts once: rows with
// 7, 0, 7, 3 give 7, 3.
void GmvAddActionTreeView::GetSelectedActionIDs(GTable<int32_t>& ids) const {
    ids.RemoveAll();
    const QModelIndexList indexes = selectedIndexes();
    // A select-all of the library runs through here on every selection change.
    std::unordered_set<int32_t> seen;
    for (const QModelIndex& index : indexes) {
        const int32_t id = index.data(Qt::UserRole).toInt();
        if (id > 0 && seen.insert(id).second)
            ids.Append(id);
    }
}

// Counts every entry of ids, repeats included. Callers compare the result with the number of ids,
// which works because GetSelectedActionIDs gives distinct ones.
int32_t GmvAddActionTreeView::CountFavorites(const GTable<int32_t>& ids) const {
    const GTable<int32_t>& favorites = mTool->GetFavorites();
    const std::unordered_set<int32_t> lookup(favorites.GetElements(),
                                             favorites.GetElements() + favorites.GetCount());
    int32_t count = 0;
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        count += lookup.count(ids[i]) != 0 ? 1 : 0;
    return count;
}

bool GmvAddActionTreeView::AreAllSelectedFavorites() const {
    GTable<int32_t> ids;
    GetSelectedActionIDs(ids);
    return CountFavorites(ids) == ids.GetCount();
}

void GmvAddActionTreeView::SetFilter(int32_t kindFilter, const QString& text) {
    mFilter->SetKindFlags(kindFilter);
    mFilter->setFilterFixedString(text);
    UpdateContextMenu();
}

// Everything is hidden first, then shown by case. With three actions selected, three favourites
// offer removal, none offers adding to favourites, and one or two offer neither; the entry for the
// action list shows in all three cases.
void GmvAddActionTreeView::UpdateContextMenu() {
    mAddAction->setVisible(false);
    mRemoveFavoriteAction->setVisible(false);
    mAddFavoriteAction->setVisible(false);
    GTable<int32_t> ids;
    GetSelectedActionIDs(ids);
    if (ids.GetCount() == 0)
        return;
    mAddAction->setVisible(true);
    const int32_t favorites = CountFavorites(ids);
    if (favorites == ids.GetCount())
        mRemoveFavoriteAction->setVisible(true);
    else if (favorites == 0)
        mAddFavoriteAction->setVisible(true);
}

void GmvAddActionTreeView::AddToFavorites() {
    GTable<int32_t> ids;
    // The ids are copied out before the loop, so it no longer depends on the selection while the
    // favourites change.
    GetSelectedActionIDs(ids);
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        mTool->AddFavorite(ids[i]);
    emit FavoritesChanged();
}

void GmvAddActionTreeView::RemoveFromFavorites() {
    GTable<int32_t> ids;
    GetSelectedActionIDs(ids);
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        mTool->RemoveFavorite(ids[i]);
    emit FavoritesChanged();
}

// A double click on a row without an id, such as a category, emits nothing. Return and Enter come
// through here as well.
void GmvAddActionTreeView::DoubleClicked() {
    GTable<int32_t> ids;
    GetSelectedActionIDs(ids);
    if (ids.GetCount() > 0)
        emit AddToAction();
}

void GmvAddActionTreeView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The keypad flag comes with Enter and is no modifier of the user's.
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            DoubleClicked();
        // Accepted with a modifier held too, so Ctrl+Return adds nothing and does not travel on to
        // a parent widget.
        event->accept();
        return;
    }
    // In list mode Delete falls through to the base class. In tree mode a selection that mixes
    // favourites with other actions is left alone, but the key still counts as handled.
    if (key == Qt::Key_Delete && !mListMode) {
        if (AreAllSelectedFavorites())
            RemoveFromFavorites();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

QMimeData* GmvAddActionTreeView::MakeDragData() const {
    GTable<int32_t> ids;
    GetSelectedActionIDs(ids);
    if (ids.GetCount() == 0)
        return nullptr;
    return MakeActionIDMimeData(ids);
}

void GmvAddActionTreeView::mouseMoveEvent(QMouseEvent* event) {
    // The base class is not called, so moving with the left button down starts a drag of the
    // selection instead of extending it.
    if (!(event->buttons() & Qt::LeftButton) || selectedIndexes().isEmpty())
        return;
    QMimeData* data = MakeDragData();
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Move is not offered, so no target can ask for the dragged rows to be removed. The call
    // returns only when the drag has ended.
    drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

void GmvAddActionTreeView::dragMoveEvent(QDragMoveEvent* event) {
    // The answer depends on the row under the pointer: it must carry the favourites flag, and
    // empty space below the last row has no valid index and refuses.
    const QModelIndex index = indexAt(event->pos());
    if (event->mimeData()->hasFormat(QLatin1String(kActionIDTableMimeType)) && index.isValid() &&
        (index.data(Qt::UserRole + 1).toInt() & GmtActionTool::kFavoriteActions) != 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void GmvAddActionTreeView::dropEvent(QDropEvent* event) {
    HandleDrop(event->source(), event);
}

void GmvAddActionTreeView::HandleDrop(const QObject* source, QDropEvent* event) {
    const Qt::DropAction action = event->proposedAction();
    // Copy and link are the two actions mouseMoveEvent offers. A drag from another widget or
    // program fails the source test and changes no favourites.
    if (source == this && (action == Qt::CopyAction || action == Qt::LinkAction)) {
        GTable<int32_t> ids;
        if (ReadActionIDs(*event->mimeData(), ids)) {
            for (int32_t i = 0; i < ids.GetCount(); ++i) {
                // Only an id a library row can carry names an action.
                if (ids[i] > 0)
                    mTool->AddFavorite(ids[i]);
            }
            emit FavoritesChanged();
        }
    }
    // Never accepted: the source must not take a completed drop for a move.
    event->ignore();
}
