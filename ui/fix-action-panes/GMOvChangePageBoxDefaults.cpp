/*
 * Turns a record of page box fallbacks into a tree and back. The constructor copies the record
 * from the visitor and hangs each box under the one it falls back to. After that the tree is the
 * working state: a change of the current item asks for one idle notification, and Receive then
 * builds a new record from the tree, hands it to the visitor and announces it. The box code kept
 * in each item links the two forms.
 */
#include "ui/fix-action-panes/GMOvChangePageBoxDefaults.h"

#include "model/GOPageBoxFallbacks.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/document/GOVChangePageBoxDefaults.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Shares its number with the base of the box texts. They do not collide, because box codes start
// at 1 and the media box therefore uses 5203501.
constexpr int32_t kPageBoxDefaultsTitleText = 5203500;
// The item of box code c shows text 5203500 + c: "Media", "Crop", "Art", "Trim", "Bleed".
constexpr int32_t kPageBoxDefaultsFirstBoxText = 5203500;
constexpr int32_t kPageBoxDefaultsMedia = 1;
constexpr int32_t kPageBoxDefaultsFirstFallingBack = 2;
constexpr int32_t kPageBoxDefaultsLastFallingBack = 5;
constexpr int kPageBoxDefaultsTreeSize = 200;

// Gives null for a null visitor as well as for one of another type, so callers must test the
// result.
GOVChangePageBoxDefaults* PageBoxDefaultsVisitor(GOVisitorBase* visitor) {
    return dynamic_cast<GOVChangePageBoxDefaults*>(visitor);
}

// The code is kept as item data because the visible text depends on the language.
int32_t PageBoxDefaultsCode(const QTreeWidgetItem* item) {
    return item->data(0, Qt::UserRole).toInt();
}

// Every child falls back to its parent's box.
void PageBoxDefaultsCollectParents(const QTreeWidgetItem* item, GOPageBoxFallbacks& defaults) {
    // With Trim under Crop under Media this records 2 falling back to 1, then 4 falling back to 2.
    // The topmost item gets no entry of its own.
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        defaults.SetDefault(PageBoxDefaultsCode(child), PageBoxDefaultsCode(item));
        PageBoxDefaultsCollectParents(child, defaults);
    }
}

} // namespace

GMOvChangePageBoxDefaults::GMOvChangePageBoxDefaults(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mTree = new QTreeWidget(this);
    mTree->setObjectName(QStringLiteral("PageBoxDefaults"));
    mTree->setHeaderHidden(true);
    mTree->setDragEnabled(true);
    mTree->setAcceptDrops(true);
    mTree->setDropIndicatorShown(true);
    mTree->setUniformRowHeights(true);
    mTree->setExpandsOnDoubleClick(true);
    mTree->setItemsExpandable(true);
    mTree->setDragDropMode(QAbstractItemView::InternalMove);
    mTree->setDragDropOverwriteMode(false);
    mTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTree->setSelectionMode(QAbstractItemView::SingleSelection);
    mTree->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Nothing may be dropped at the top level.
    QTreeWidgetItem* root = mTree->invisibleRootItem();
    root->setFlags(root->flags() & ~(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled));

    // Without a matching visitor the tree shows the fallbacks of a newly made record.
    GOPageBoxFallbacks defaults;
    if (const GOVChangePageBoxDefaults* owner = PageBoxDefaultsVisitor(visitor))
        defaults = owner->GetDefaults();
    BuildBoxTree(defaults);
    // Sorting goes by the visible text and only orders siblings. It has no effect on which box
    // falls back to which.
    mTree->sortItems(0, Qt::AscendingOrder);
    mTree->setFixedHeight(kPageBoxDefaultsTreeSize);
    mTree->setMaximumWidth(kPageBoxDefaultsTreeSize);
    mTree->expandAll();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(20);
    row->addWidget(mTree);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kPageBoxDefaultsTitleText), this));
    column->addSpacing(10);
    column->addLayout(row);
    column->addStretch(1);

    // Connected last, so that building and sorting the tree does not count as a change by the
    // user.
    connect(mTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem*, QTreeWidgetItem*) { CurrentItemChanged(); });
}

GMOvChangePageBoxDefaults::~GMOvChangePageBoxDefaults() = default;

QTreeWidgetItem* GMOvChangePageBoxDefaults::MakeItem(int32_t boxCode) const {
    auto* item = new QTreeWidgetItem;
    item->setText(0, GetLocalizedQString(kPageBoxDefaultsFirstBoxText + boxCode));
    item->setData(0, Qt::UserRole, boxCode);
    return item;
}

void GMOvChangePageBoxDefaults::BuildBoxTree(const GOPageBoxFallbacks& defaults) {
    QTreeWidgetItem* media = MakeItem(kPageBoxDefaultsMedia);
    // The media box can still take drops but cannot be dragged away. Receive relies on this when
    // it takes the first top-level item as the root of all fallbacks.
    media->setFlags(media->flags() & ~Qt::ItemIsDragEnabled);
    mTree->addTopLevelItem(media);
    AddBoxItems(media, defaults, 0);
}

// Boxes whose fallback never reaches the media box (a code outside 1 to 5, a cycle) are left out.
void GMOvChangePageBoxDefaults::AddBoxItems(QTreeWidgetItem* parent,
                                            const GOPageBoxFallbacks& defaults, int32_t depth) {
    // Each box has one fallback, so a chain down from the media box holds each box once.
    if (depth >= kPageBoxDefaultsLastFallingBack)
        return;
    const int32_t parentCode = PageBoxDefaultsCode(parent);
    for (int32_t code = kPageBoxDefaultsFirstFallingBack; code <= kPageBoxDefaultsLastFallingBack;
         ++code) {
        // Picks the direct children of this parent. If crop falls back to media (1), bleed to crop
        // (2) and trim to bleed (5), the calls nest as Media, Crop, Bleed, Trim.
        if (defaults.GetDefault(code) != parentCode)
            continue;
        QTreeWidgetItem* item = MakeItem(code);
        parent->addChild(item);
        AddBoxItems(item, defaults, depth + 1);
    }
}

void GMOvChangePageBoxDefaults::CurrentItemChanged() {
    // Removes only the highlight. The current item stays as it is, so this does not trigger the
    // handler again.
    mTree->clearSelection();
    // The drop that changed the current item is not finished yet: the tree is read once idle.
    if (!IsConnected(kIdleNotification))
        Connect(kIdleNotification);
}

void GMOvChangePageBoxDefaults::Receive(int32_t id, const GEmptyMessage&) {
    if (id != kIdleNotification)
        return;
    // Makes the wait a single shot: without this the tree would be read and the settings announced
    // again on every idle notification.
    Disconnect(kIdleNotification);
    mTree->sortItems(0, Qt::AscendingOrder);
    mTree->expandAll();
    // Starts from a new record rather than the visitor's, so a box that is not in the tree gets
    // the new record's value and not its earlier one.
    GOPageBoxFallbacks defaults;
    if (mTree->topLevelItemCount() > 0)
        PageBoxDefaultsCollectParents(mTree->topLevelItem(0), defaults);
    GOVChangePageBoxDefaults* owner = PageBoxDefaultsVisitor(GetVisitor());
    if (!owner)
        return;
    owner->SetDefaults(defaults);
    // The editor marks the list changed only on the pane's change notice.
    CommitVisitorSettings();
}
