/*
 * Shows the categories of a profile editor tool as a tree and keeps tree and tool in step both
 * ways. BuildTree creates the top-level rows once, each with its category number in the user data
 * of column 0; mCategoryRows remembers those that are refreshed later. Changes of the tool, its
 * restrictions or the editor security arrive through the observer methods and lead to RefreshRow,
 * which updates the child rows and the shading. Selections and double clicks go the other way,
 * into the tool. Detach cuts these ties and clears mTool, after which refreshes and clicks do
 * nothing.
 */
#include "ui/profileitempanes/GpevEditorCategoryList.h"

#include "profiles/items/GpetProfileEditorTool.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvEditorSecurity.h"
#include "ui/profileeditor/GpevCategoryItemRows.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int32_t kGpevEditorCategoryListActionListsCategory = 113;

bool IsSetupCategory(int32_t category) {
    return category >= 114 && category <= 116;
}

// 0 stands for no category: a null row, a heading, or a spacer, which has no data at all.
int32_t RowCategory(const QTreeWidgetItem* row) {
    return row ? row->data(0, Qt::UserRole).toInt() : 0;
}

// Whether an enabled restriction of the category holds one of its items.
bool HasActiveItems(GpetProfileEditorTool& tool, int32_t category) {
    GpetRestrictionsTool* restrictions = tool.GetRestrictionsTool();
    GTable<int32_t> ids;
    // Without a restrictions tool the category is searched as a single unrestricted group, and the
    // enabled test in the loop is skipped.
    if (restrictions)
        restrictions->GetCategoryRestrictions(category, ids);
    else
        ids.Append(GpetRestrictionsTool::kNotRestricted);
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        if (restrictions && !restrictions->IsEnabled(category, ids[i]))
            continue;
        GTable<GpetProfileItem*> items;
        tool.ItemsOfRestriction(category, ids[i], items);
        if (items.GetCount() > 0)
            return true;
    }
    return false;
}

} // namespace

TreeWidgetWithMinimumSize::TreeWidgetWithMinimumSize(QWidget* parent) : QTreeWidget(parent) {}

QSize TreeWidgetWithMinimumSize::sizeHint() const {
    return minimumSize();
}

void TreeWidgetWithMinimumSize::keyPressEvent(QKeyEvent* event) {
    // The base class moves through the visible rows, so without folding first, Down on an open
    // category would land on its first child instead of the next category. On a child row the
    // index has a valid parent, nothing is folded, and the keys walk through the children.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && currentIndex().isValid() &&
        !currentIndex().parent().isValid())
        collapseAll();
    QTreeWidget::keyPressEvent(event);
}

GpevEditorCategoryList::GpevEditorCategoryList(GpetProfileEditorTool* tool, int32_t lockMask,
                                               QWidget* parent)
    : QWidget(parent), mTool(tool), mLockMask(lockMask) {
    mTree = new TreeWidgetWithMinimumSize(this);
    mTree->setSelectionMode(QAbstractItemView::SingleSelection);
    mTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTree->setHeaderHidden(true);
    mTree->setExpandsOnDoubleClick(false);
    mTree->setColumnCount(2);
    mTree->header()->setStretchLastSection(false);
    mTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    mTree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    QPalette palette = mTree->palette();
    palette.setBrush(QPalette::All, QPalette::Base, Qt::transparent);
    mTree->setPalette(palette);
    mTree->setItemDelegate(new GpevEditorCategoryListDelegate(mTree));
    BuildTree();
    // Measures the top-level rows, so it has to follow BuildTree. The size hint of the tree is its
    // minimum size, so this also sets the hint.
    mTree->setMinimumWidth(PreferredWidth());
    // Row 0 is the heading and row 1 the first setup category, 115. The signals are connected
    // further down, so this selection does not change the tool's current category.
    if (QTreeWidgetItem* general = mTree->topLevelItem(1))
        mTree->setCurrentItem(general);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTree, 1);
    connect(mTree, &QTreeWidget::itemSelectionChanged, this,
            &GpevEditorCategoryList::CategorySelectionChanged);
    connect(mTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row, int) { CategoryDoubleClicked(row); });
    connect(mTree, &QTreeView::expanded, this, &GpevEditorCategoryList::CategoryExpanded);
    if (mTool) {
        // The class has two observer bases; the cast names the one meant for subjects without a
        // notification type.
        mTool->Attach(static_cast<GObserverT<>*>(this), 0);
        // Kept so that Detach later leaves the very object that was attached to, without asking
        // the tool again.
        mObservedRestrictions = mTool->GetRestrictionsTool();
        if (mObservedRestrictions)
            mObservedRestrictions->Attach(this, 0);
    }
    GMOvEditorSecurity::Instance().Attach(static_cast<GObserverT<>*>(this), 0);
    RefreshCategories();
}

GpevEditorCategoryList::~GpevEditorCategoryList() {
    Detach();
}

// The tool and the observed restrictions must still be alive here. An owner that destroys them
// earlier than this widget calls this first; the destructor's second call then finds both pointers
// null and skips them.
void GpevEditorCategoryList::Detach() {
    GMOvEditorSecurity::Instance().Detach(static_cast<GObserverT<>*>(this));
    if (mObservedRestrictions) {
        mObservedRestrictions->Detach(this);
        mObservedRestrictions = nullptr;
    }
    if (mTool)
        mTool->Detach(static_cast<GObserverT<>*>(this));
    mTool = nullptr;
}

void GpevEditorCategoryList::AddHeading(int32_t textID) {
    auto* row = new QTreeWidgetItem;
    row->setText(0, GetLocalizedQString(textID));
    row->setData(0, Qt::UserRole, 0);
    row->setFlags(Qt::NoItemFlags);
    // A row without ItemIsEnabled would by default be drawn in the disabled text colour; the
    // explicit brush keeps the heading in the normal one.
    row->setForeground(0, palette().brush(QPalette::Current, QPalette::Text));
    mTree->addTopLevelItem(row);
}

void GpevEditorCategoryList::AddSpacer() {
    auto* row = new QTreeWidgetItem;
    row->setFlags(Qt::NoItemFlags);
    mTree->addTopLevelItem(row);
}

// These rows do not go into mCategoryRows, so refreshes pass them by and they keep the shading set
// here.
void GpevEditorCategoryList::AddSetupCategory(int32_t textID, int32_t category) {
    auto* row = new QTreeWidgetItem;
    row->setText(0, GetLocalizedQString(textID));
    row->setData(0, Qt::UserRole, category);
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    row->setBackground(0, palette().brush(QPalette::Button));
    mTree->addTopLevelItem(row);
}

void GpevEditorCategoryList::AddCategoryItem(int32_t textID, int32_t category) {
    auto* row = new QTreeWidgetItem;
    row->setText(0, GetLocalizedQString(textID));
    row->setData(0, Qt::UserRole, category);
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Without a tool the category has no child rows.
    if (mTool)
        FillCategoryItemRows(*mTool, row, category);
    mTree->addTopLevelItem(row);
    // The tree owns the row and this table only borrows it, so rows must not be deleted from the
    // tree while they are listed here.
    mCategoryRows.Append(row);
}

// Other methods depend on the order of the rows: the constructor selects row 1 and
// SelectLastCategory takes the last one.
void GpevEditorCategoryList::BuildTree() {
    AddHeading(205001);
    AddSetupCategory(205019, 115);
    AddSetupCategory(205002, 114);
    AddSetupCategory(206000, 116);
    AddSpacer();
    AddHeading(205003);
    // The text ids run parallel to the categories: 100 gets 205004, 105 gets 205009 and 112 gets
    // 205016.
    for (int32_t category = 100; category <= 112; ++category)
        AddCategoryItem(205004 + (category - 100), category);
    AddSpacer();
    AddHeading(205018);
    AddCategoryItem(205017, kGpevEditorCategoryListActionListsCategory);
    // Has to follow the call that appended the action lists row. RefreshRow leaves the background
    // of this category alone, so it is set once here.
    mCategoryRows[mCategoryRows.GetCount() - 1]->setBackground(0,
                                                               palette().brush(QPalette::Button));
    RefreshCategories();
}

// Counts only the first column of the top-level rows; child rows and the second column add
// nothing. With a widest text of 140, a scroll bar of 16 and an indentation of 20 the result is
// 176.
int32_t GpevEditorCategoryList::PreferredWidth() const {
    const QFontMetrics metrics(mTree->font());
    int32_t widest = 0;
    for (int32_t i = 0; i < mTree->topLevelItemCount(); ++i)
        widest =
            std::max<int32_t>(widest, metrics.horizontalAdvance(mTree->topLevelItem(i)->text(0)));
    return widest + mTree->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + mTree->indentation();
}

void GpevEditorCategoryList::SelectLastCategory() {
    const int32_t count = mTree->topLevelItemCount();
    if (count > 0)
        mTree->setCurrentItem(mTree->topLevelItem(count - 1));
}

QTreeWidgetItem* GpevEditorCategoryList::FindCategoryRow(int32_t category) const {
    for (int32_t i = 0; i < mTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = mTree->topLevelItem(i);
        // The test of the flags keeps headings and spacers out, which would otherwise match a
        // search for category 0.
        if (row->flags() != Qt::NoItemFlags && RowCategory(row) == category)
            return row;
    }
    return nullptr;
}

// Uses mTool without a test; the callers have made sure it is not null.
void GpevEditorCategoryList::RefreshRow(QTreeWidgetItem* row) {
    const int32_t category = RowCategory(row);
    UpdateCategoryItemRows(*mTool, row, category, mLockMask, this);
    // Button shading marks a category with at least one item in an enabled restriction, Midlight
    // one without.
    if (category != kGpevEditorCategoryListActionListsCategory)
        row->setBackground(0,
                           palette().brush(HasActiveItems(*mTool, category) ? QPalette::Button
                                                                            : QPalette::Midlight));
}

void GpevEditorCategoryList::RefreshCategories() {
    if (!mTool)
        return;
    for (int32_t i = 0; i < mCategoryRows.GetCount(); ++i)
        RefreshRow(mCategoryRows[i]);
}

void GpevEditorCategoryList::RefreshCategory(int32_t category) {
    if (!mTool)
        return;
    for (int32_t i = 0; i < mCategoryRows.GetCount(); ++i) {
        if (RowCategory(mCategoryRows[i]) == category)
            RefreshRow(mCategoryRows[i]);
    }
}

// The hint is compared only when the subject is the tool, so an equal number from the editor
// security still refreshes the rows.
void GpevEditorCategoryList::Update(GSubjectT<>* subject, int32_t hint) {
    // The category change is the holder's; every other change of the tool can change which
    // checks may still be added and which categories hold active items.
    if (mTool && subject == static_cast<GSubjectT<>*>(mTool) &&
        hint == GpetProfileEditorTool::kCategoryChanged)
        return;
    RefreshCategories();
}

// There is no hint to judge the change by, so all category rows are refreshed.
void GpevEditorCategoryList::Changed(GSubjectT<>*) {
    RefreshCategories();
}

void GpevEditorCategoryList::Update(GSubjectT<GpetRestrictionsToolNotification>*, int32_t,
                                    const GpetRestrictionsToolNotification& note) {
    // These notes concern one category, so only its row is refreshed; other kinds are ignored.
    if (note.mKind == GpetRestrictionsTool::kEnabledChanged ||
        note.mKind == GpetRestrictionsTool::kSelected)
        RefreshCategory(note.mCategory);
}

void GpevEditorCategoryList::CategorySelectionChanged() {
    QTreeWidgetItem* current = mTree->currentItem();
    if (!current)
        return;
    if (!current->parent() && mTree->selectionModel()->selectedIndexes().count() == 1)
        mTree->expandItem(current);
    // A child row stands for the category of its parent. A 0 leaves the tool's current category as
    // it was.
    QTreeWidgetItem* top = current->parent() ? current->parent() : current;
    const int32_t category = RowCategory(top);
    if (mTool && category != 0)
        mTool->SetCurrentCategory(category);
}

void GpevEditorCategoryList::CategoryExpanded(const QModelIndex& index) {
    // Opening a second category closes the one before it. Collapsing does not emit expanded, so
    // this slot is not entered again by it. The first time mExpanded is invalid and there is
    // nothing to close.
    if (index != QModelIndex(mExpanded)) {
        if (mExpanded.isValid())
            mTree->collapse(mExpanded);
        mExpanded = index;
    }
    // Makes the opened category current even if it was unfolded without being selected, which
    // leads on to CategorySelectionChanged.
    mTree->setCurrentIndex(index);
}

void GpevEditorCategoryList::CategoryDoubleClicked(QTreeWidgetItem* row) {
    if (!row || !mTool || !(row->flags() & Qt::ItemIsEnabled) || row->isDisabled())
        return;
    // A child row is an item type and is handled with its parent's category; it never reaches the
    // switch below.
    if (QTreeWidgetItem* parent = row->parent()) {
        CategoryItemDoubleClicked(*mTool, row, RowCategory(parent));
        mTree->clearSelection();
        return;
    }
    const int32_t category = RowCategory(row);
    // Setup categories have no checks to switch.
    if (category == 0 || IsSetupCategory(category))
        return;
    GpetRestrictionsTool* restrictions = mTool->GetRestrictionsTool();
    if (!restrictions)
        return;
    const int32_t current = restrictions->GetSelected(category);
    // Inverts the state of the restriction selected in this category; its other restrictions keep
    // theirs.
    restrictions->SetEnabled(category, current, !restrictions->IsEnabled(category, current));
}
