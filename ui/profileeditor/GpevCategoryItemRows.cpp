/*
 * Draws the category list's rows and fills, updates and acts on the item rows below each category.
 * Filling stores an item type number in each child row under Qt::UserRole; updating and
 * double-clicking read it back, so that number is the link between the list and the profile tool.
 * All three work on the restriction currently selected for the category, looked up afresh on each
 * call. A double-click first settles which existing checks the new one replaces or is blocked by,
 * then changes the profile through the tool.
 */
#include "ui/profileeditor/GpevCategoryItemRows.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"

#include <QPainter>
#include <QPolygon>
#include <QTreeView>
#include <QTreeWidgetItem>

namespace {

// A top-level row that is disabled does not count as a box and is painted and sized like a child
// row.
bool IsCategoryBox(const QModelIndex& index) {
    return !index.parent().isValid() && (index.flags() & Qt::ItemIsEnabled);
}

// Without a restrictions tool the category is treated as not restricted, so callers get a usable
// value in either case.
int32_t CurrentRestriction(GpetProfileEditorTool& tool, int32_t category) {
    GpetRestrictionsTool* restrictions = tool.GetRestrictionsTool();
    return restrictions ? restrictions->GetSelected(category)
                        : GpetRestrictionsTool::kNotRestricted;
}

// The name comes from an item made just for this question and dropped on return. It stays empty
// when the manager makes no item for the type.
GString TypeName(int32_t type) {
    GString name;
    if (std::unique_ptr<GpetProfileItem> item = GpetProfileItemManager::Instance().CreateItem(type))
        item->GetName(name);
    return name;
}

// A type is offered for adding once the pane that edits it is part of the program; the types
// edited by their category's pane have no row and are offered as made.
bool IsOffered(int32_t type) {
    const GpevItemPaneType* row = GpevItemPaneFactory::FindProfileItemPaneType(type);
    return !row || row->mCreate;
}

} // namespace

GpevEditorCategoryListDelegate::GpevEditorCategoryListDelegate(QTreeView* tree)
    : QItemDelegate(tree), mTree(tree) {}

GpevEditorCategoryListDelegate::~GpevEditorCategoryListDelegate() = default;

void GpevEditorCategoryListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    const int indentation = mTree->indentation();
    if (!IsCategoryBox(index)) {
        QStyleOptionViewItem shifted = option;
        // Child rows move left by half the tree's indentation, so they sit closer under their
        // category than Qt would place them.
        shifted.rect.setLeft(shifted.rect.left() - indentation / 2);
        QItemDelegate::paint(painter, shifted, index);
        return;
    }
    painter->save();
    QRect box = option.rect;
    // The box also covers the branch area left of the cell, where the triangle is drawn.
    box.setLeft(box.left() - indentation);
    const QPalette palette;
    painter->setPen(palette.color(QPalette::Current, QPalette::Window));
    // A row without a background brush gets an empty one, which leaves the box unfilled.
    const QVariant background = index.data(Qt::BackgroundRole);
    painter->setBrush(background.canConvert<QBrush>() ? background.value<QBrush>() : QBrush());
    painter->drawRects(&box, 1);
    // The triangle is centred in the indentation strip. Unfolded, it is 8 wide and 4 high and
    // points down; folded, it is 4 wide and 8 high and points right. With an indentation of 20 and
    // a height of 24, the unfolded one starts 6 from the left and 10 from the top.
    if (index.model()->hasChildren(index)) {
        const QColor dark = palette.color(QPalette::Current, QPalette::Dark);
        painter->setPen(dark);
        painter->setBrush(dark);
        const int height = option.rect.height();
        QPolygon triangle;
        if (mTree->isExpanded(index)) {
            const QPoint start(box.left() + (indentation - 8) / 2, box.top() + (height - 4) / 2);
            triangle << start << start + QPoint(4, 4) << start + QPoint(8, 0);
        } else {
            const QPoint start(box.left() + (indentation - 4) / 2, box.top() + (height - 8) / 2);
            triangle << start << start + QPoint(4, 4) << start + QPoint(0, 8);
        }
        painter->drawPolygon(triangle, Qt::OddEvenFill);
    }
    // Dark lines at the bottom and right and light ones at the left and top make the box look
    // raised.
    painter->setPen(palette.color(QPalette::Current, QPalette::Dark));
    painter->drawLine(box.bottomLeft(), box.bottomRight());
    painter->drawLine(box.bottomRight(), box.topRight());
    painter->setPen(palette.color(QPalette::Current, QPalette::Light));
    painter->drawLine(box.bottomLeft(), box.topLeft());
    painter->drawLine(box.topRight(), box.topLeft());
    painter->restore();
    // The cell's own content is painted last, over the box, and is kept off the top, right and
    // bottom border lines. The left edge needs no inset, because that border lies a full
    // indentation further left.
    QStyleOptionViewItem inner = option;
    inner.rect.adjust(0, 1, -1, -1);
    QItemDelegate::paint(painter, inner, index);
}

// The extra applies to both width and height: a base size of 100 by 16 becomes 110 by 26 for a
// category box and 104 by 20 for other rows.
QSize GpevEditorCategoryListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const {
    const int grow = IsCategoryBox(index) ? 10 : 4;
    return QItemDelegate::sizeHint(option, index) + QSize(grow, grow);
}

// Rows are appended to those already there, so a second call on the same row would list the types
// twice.
void FillCategoryItemRows(GpetProfileEditorTool& tool, QTreeWidgetItem* row, int32_t category) {
    const int32_t restriction = CurrentRestriction(tool, category);
    GpetItemList items;
    GpetProfileItemManager::Instance().CreateItemsOfCategory(category, items);
    for (const std::unique_ptr<GpetProfileItem>& item : items) {
        if (!IsOffered(item->GetID()))
            continue;
        auto* child = new QTreeWidgetItem;
        GString name;
        item->GetName(name);
        child->setText(0, QStringFromGString(name));
        child->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
        // The items made here are gone when the function returns; the type number is what the row
        // keeps of them.
        child->setData(0, Qt::UserRole, item->GetID());
        if (item->HasFix())
            child->setIcon(1, GetArtworkIcon(QStringLiteral("ProfileEditor_Fix.png")));
        // This must come after setFlags, which would enable the row again. Types that allow
        // several instances stay available even when the restriction already holds one.
        if (item->IsSingleInstance() && tool.HasItem(category, restriction, item->GetID()))
            child->setDisabled(true);
        const QString tip = GetLocalizedQStringWrapped(item->GetDescriptionID());
        if (!tip.isEmpty()) {
            // Set on both columns, so the tip appears over the name as well as over the fix icon.
            child->setToolTip(0, tip);
            child->setToolTip(1, tip);
        }
        row->addChild(child);
    }
}

void UpdateCategoryItemRows(GpetProfileEditorTool& tool, QTreeWidgetItem* row, int32_t category,
                            int32_t lockLevel, const QWidget* list) {
    const int32_t restriction = CurrentRestriction(tool, category);
    bool editable = true;
    // Categories 114 to 116 skip both the lock and the restriction test; their rows are disabled
    // just for single checks already in use. For the others, both tests must pass.
    if (category < 114 || category > 116) {
        GpetRestrictionsTool* restrictions = tool.GetRestrictionsTool();
        editable = MayEditUnderMask(lockLevel, list) &&
                   (!restrictions || restrictions->IsEnabled(category, restriction));
    }
    // A row does not record whether its type is limited to one instance, so the category's items
    // are made again to find out.
    GTable<int32_t> singles;
    GpetItemList items;
    GpetProfileItemManager::Instance().CreateItemsOfCategory(category, items);
    for (const std::unique_ptr<GpetProfileItem>& item : items) {
        if (item->IsSingleInstance())
            singles.Append(item->GetID());
    }
    for (int32_t i = 0; i < row->childCount(); ++i) {
        QTreeWidgetItem* child = row->child(i);
        const int32_t type = child->data(0, Qt::UserRole).toInt();
        const bool taken = singles.IndexOf(type) >= 0 && tool.HasItem(category, restriction, type);
        // Set in both directions, so a row becomes available again once its single check has left
        // the restriction or editing is allowed again.
        child->setDisabled(!editable || taken);
    }
}

bool ConfirmCoveredChecks(GpetProfileEditorTool& tool, int32_t type, int32_t category,
                          int32_t restriction, GTable<int32_t>& covered) {
    // The table is purely a result: old entries are dropped here, and it is emptied again when the
    // user declines. It holds types just when the answer is true and there is something to
    // replace.
    covered.RemoveAll();
    GTable<int32_t> candidates;
    tool.CoveredTypes(type, candidates);
    for (int32_t i = 0; i < candidates.GetCount(); ++i) {
        if (tool.HasItem(category, restriction, candidates[i]))
            covered.Append(candidates[i]);
    }
    // Nothing to replace means no question, and the caller goes on with an empty table.
    if (covered.GetCount() == 0)
        return true;
    GString names;
    for (int32_t i = 0; i < covered.GetCount(); ++i) {
        // Joins the names as in a sentence: two become A and B, three become A, B and C.
        if (i > 0)
            names += GString(i == covered.GetCount() - 1 ? " and " : ", ");
        GString name = TypeName(covered[i]);
        name.EscapeAndQuote();
        names += name;
    }
    // The names in %1 were quoted one by one above, so the text puts quotes around %2 alone.
    GString text(covered.GetCount() == 1
                     ? "Since the %1 check is covered by the \"%2\" check, the %1 check will be "
                       "removed from the preflight profile."
                     : "Since the %1 checks are covered by the \"%2\" check, they will be removed "
                       "from the preflight profile.");
    text.ReplaceArgs(names, TypeName(type));
    // Any answer other than 0 counts as declining.
    if (GetUserMessageHandler()->AskOkCancel(GString("Conflicting checks"), text) != 0) {
        covered.RemoveAll();
        return false;
    }
    return true;
}

// Stops at the first blocking check found, so the user sees one alert even if several rule the
// type out.
bool IsBlockedByUsedCheck(GpetProfileEditorTool& tool, int32_t type, int32_t category,
                          int32_t restriction) {
    GTable<int32_t> blocking;
    tool.CoveringTypes(type, blocking);
    for (int32_t i = 0; i < blocking.GetCount(); ++i) {
        if (!tool.HasItem(category, restriction, blocking[i]))
            continue;
        GString text("It is not possible to select the \"%1\" check because the \"%2\" check is "
                     "already used.");
        text.ReplaceArgs(TypeName(type), TypeName(blocking[i]));
        GetUserMessageHandler()->ShowError(GString("Conflicting checks"), text);
        return true;
    }
    return false;
}

// Here the row is the child row of an item type, not the category's row. Disabled rows are
// ignored, which keeps locked categories and single checks already in use from being added to.
void CategoryItemDoubleClicked(GpetProfileEditorTool& tool, QTreeWidgetItem* row,
                               int32_t category) {
    if (!row || row->isDisabled())
        return;
    const int32_t restriction = CurrentRestriction(tool, category);
    const int32_t type = row->data(0, Qt::UserRole).toInt();
    GTable<int32_t> covered;
    if (!ConfirmCoveredChecks(tool, type, category, restriction, covered))
        return;
    // Covered checks go to the tool together with the new type in one ReplaceItems call; a plain
    // add happens when nothing is covered and no used check blocks it. If the tool throws a
    // GException, its message is shown and the double-click ends there.
    try {
        if (covered.GetCount() > 0)
            tool.ReplaceItems(category, type, restriction, covered);
        else if (!IsBlockedByUsedCheck(tool, type, category, restriction))
            tool.AddItem(category, type, restriction);
    } catch (const GException& error) {
        GetUserMessageHandler()->ShowError(GString("Conflicting checks"), error.GetMessageText());
    }
}
