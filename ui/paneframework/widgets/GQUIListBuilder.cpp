/*
 * Moves entries between a source and a destination list and reports the destination after each
 * change by the user. Buttons, double clicks and the Delete key lead to the same few methods,
 * which work on the current rows, refresh the buttons and then emit the whole destination. Filling
 * the lists from code reports nothing. The source must be filled before the destination, because
 * SetDestinationItems takes its entries out of the source, and a later SetSourceItems would bring
 * them back.
 */
#include "ui/paneframework/widgets/GQUIListBuilder.h"

#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cstdint>

namespace {

constexpr int32_t kAddTip = 11010140;
constexpr int32_t kRemoveTip = 11010141;
constexpr int32_t kSwapTip = 11010142;
constexpr int32_t kUpTip = 11010143;
constexpr int32_t kDownTip = 11010144;

QPushButton* CreateListBuilderButton(const char* name, const char* artwork, int32_t tipId,
                                     QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(GetArtworkIcon(QLatin1String(artwork)));
    button->setToolTip(GetLocalizedQStringWrapped(tipId));
    return button;
}

QListWidget* CreateListBuilderList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

GQUIListBuilder::GQUIListBuilder(QWidget* parent, const QString& sourceTitle,
                                 const QString& destinationTitle, bool orderable)
    : QWidget(parent) {
    mSourceList = CreateListBuilderList("SourceList", this);
    mDestinationList = CreateListBuilderList("DestinationList", this);
    mAddButton = CreateListBuilderButton("AddButton", "Gau_Right.png", kAddTip, this);
    mSwapButton = CreateListBuilderButton("SwapButton", "Gau_Swap.png", kSwapTip, this);
    mRemoveButton = CreateListBuilderButton("RemoveButton", "Gau_Left.png", kRemoveTip, this);
    mUpButton = CreateListBuilderButton("UpButton", "Gau_Up.png", kUpTip, this);
    mDownButton = CreateListBuilderButton("DownButton", "Gau_down.png", kDownTip, this);

    if (orderable) {
        mDestinationList->setDragEnabled(true);
        mDestinationList->viewport()->setAcceptDrops(true);
        mDestinationList->setDropIndicatorShown(true);
        mDestinationList->setDefaultDropAction(Qt::MoveAction);
        mDestinationList->setDragDropOverwriteMode(false);
        // Within itself only: an entry dropped from elsewhere would be a copy, and one dragged
        // out would leave the list unreported.
        mDestinationList->setDragDropMode(QAbstractItemView::InternalMove);
    } else {
        // Hidden rather than left out, so the layout and UpdateButtons can use both pointers
        // without a check.
        mUpButton->hide();
        mDownButton->hide();
    }

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setRowStretch(1, 1);
    grid->addWidget(new QLabel(sourceTitle, this), 0, 0);
    grid->addWidget(new QLabel(destinationTitle, this), 0, 2);
    grid->addWidget(mSourceList, 1, 0);
    grid->addWidget(mDestinationList, 1, 2);
    auto* across = new QVBoxLayout;
    across->addWidget(mAddButton);
    across->addWidget(mSwapButton);
    across->addWidget(mRemoveButton);
    across->addStretch();
    grid->addLayout(across, 1, 1);
    auto* order = new QHBoxLayout;
    order->addWidget(mUpButton);
    order->addWidget(mDownButton);
    order->addStretch();
    grid->addLayout(order, 2, 2);

    // The lambdas drop the arguments of the signals; the methods look up the current row
    // themselves.
    connect(mAddButton, &QPushButton::clicked, this, [this] { AddItem(); });
    connect(mSwapButton, &QPushButton::clicked, this, [this] { SwapItems(); });
    connect(mRemoveButton, &QPushButton::clicked, this, [this] { RemoveItem(); });
    connect(mUpButton, &QPushButton::clicked, this, [this] { MoveItem(-1); });
    connect(mDownButton, &QPushButton::clicked, this, [this] { MoveItem(1); });
    connect(mSourceList, &QListWidget::itemDoubleClicked, this, [this] { AddItem(); });
    connect(mDestinationList, &QListWidget::itemDoubleClicked, this, [this] { RemoveItem(); });
    connect(mSourceList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(mDestinationList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    // Reports a reordering by drag and drop. MoveItem takes an item out and inserts it again,
    // which the model signals as a removal and an insertion, so the buttons do not cause a second
    // report here.
    connect(mDestinationList->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        UpdateButtons();
        ReportDestination();
    });
    // Key presses go to the list that has the focus, so this widget has to watch them through a
    // filter.
    mDestinationList->installEventFilter(this);
    UpdateButtons();
}

GQUIListBuilder::~GQUIListBuilder() = default;

// Selects the first entry so that Add is usable at once. With an empty list no row is current and
// Add stays disabled.
void GQUIListBuilder::SetSourceItems(const QStringList& items) {
    mSourceList->clear();
    mSourceList->addItems(items);
    if (mSourceList->count() > 0)
        mSourceList->setCurrentRow(0);
    UpdateButtons();
}

// An entry belongs to one list at a time, so source entries with exactly the same text, case
// included, are removed, duplicates among them too. Destination texts that the source lacks are
// accepted as they are.
void GQUIListBuilder::SetDestinationItems(const QStringList& items) {
    mDestinationList->clear();
    mDestinationList->addItems(items);
    // Runs from the last row up, because taking a row shifts the ones below it and a forward loop
    // would skip entries.
    for (int row = mSourceList->count() - 1; row >= 0; --row) {
        // takeItem hands the item to the caller, so it has to be deleted here.
        if (items.contains(mSourceList->item(row)->text(), Qt::CaseSensitive))
            delete mSourceList->takeItem(row);
    }
    if (mDestinationList->count() > 0)
        mDestinationList->setCurrentRow(0);
    UpdateButtons();
}

// Delete counts only without modifiers, so Shift+Delete removes nothing here. The event is passed
// on to the base class and not swallowed, so the list still gets the key.
bool GQUIListBuilder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mDestinationList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
            RemoveItem();
    }
    return QWidget::eventFilter(watched, event);
}

// Derives the state of all five buttons from the current rows, where -1 means none. With three
// destination entries and row 0 current, Up is off and Down is on; with a single entry both are
// off.
void GQUIListBuilder::UpdateButtons() {
    const bool hasSource = mSourceList->currentRow() >= 0;
    const int row = mDestinationList->currentRow();
    const int count = mDestinationList->count();
    const bool hasDestination = row >= 0;
    mAddButton->setEnabled(hasSource);
    mRemoveButton->setEnabled(hasDestination);
    mSwapButton->setEnabled(hasSource && hasDestination);
    const bool orderable = count > 1 && hasDestination;
    mUpButton->setEnabled(orderable && row > 0);
    mDownButton->setEnabled(orderable && row < count - 1);
}

// Moves the item itself, not a copy of its text: takeItem releases it from one list and addItem
// gives it to the other. It goes to the end of the destination and becomes current, so Up can move
// it straight away.
void GQUIListBuilder::AddItem() {
    const int row = mSourceList->currentRow();
    if (row < 0)
        return;
    mDestinationList->addItem(mSourceList->takeItem(row));
    mDestinationList->setCurrentRow(mDestinationList->count() - 1);
    // Changes of the current row already refreshed the buttons during the move, but with counts
    // that were still changing; this call sees the final state.
    UpdateButtons();
    ReportDestination();
}

// The entry goes to the end of the source, not back to the place it once had. The row check
// matters for the Delete key, which arrives even when no row is current and the button is
// disabled.
void GQUIListBuilder::RemoveItem() {
    const int row = mDestinationList->currentRow();
    if (row < 0)
        return;
    mSourceList->addItem(mDestinationList->takeItem(row));
    mSourceList->setCurrentRow(mSourceList->count() - 1);
    UpdateButtons();
    ReportDestination();
}

// Each item takes the other's row. With source A, B at row 1 and destination C, D at row 0, the
// result is A, C and B, D. Both rows are read first, because taking an item makes the list choose
// another current row.
void GQUIListBuilder::SwapItems() {
    const int sourceRow = mSourceList->currentRow();
    const int destinationRow = mDestinationList->currentRow();
    if (sourceRow < 0 || destinationRow < 0)
        return;
    QListWidgetItem* fromSource = mSourceList->takeItem(sourceRow);
    QListWidgetItem* fromDestination = mDestinationList->takeItem(destinationRow);
    mSourceList->insertItem(sourceRow, fromDestination);
    mSourceList->setCurrentRow(sourceRow);
    mDestinationList->insertItem(destinationRow, fromSource);
    mDestinationList->setCurrentRow(destinationRow);
    UpdateButtons();
    ReportDestination();
}

// An offset of -1 moves up and 1 moves down; a target outside the list changes and reports
// nothing. The row needs its own check, since with no current row, -1 + 1 would give the valid
// target 0.
void GQUIListBuilder::MoveItem(int offset) {
    const int row = mDestinationList->currentRow();
    const int target = row + offset;
    if (row < 0 || target < 0 || target >= mDestinationList->count())
        return;
    QListWidgetItem* item = mDestinationList->takeItem(row);
    // The target is the final index, so it needs no correction for the removed row: moving A down
    // in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    mDestinationList->insertItem(target, item);
    mDestinationList->setCurrentRow(target);
    UpdateButtons();
    ReportDestination();
}

// Sends all texts in their present order rather than the difference, so a receiver can replace its
// copy; removing the last entry sends an empty list. Callers run it last, when lists and buttons
// are settled.
void GQUIListBuilder::ReportDestination() {
    QStringList items;
    for (int row = 0; row < mDestinationList->count(); ++row)
        items << mDestinationList->item(row)->text();
    emit ValueChanged(items);
}
