/*
 * Shows an action list as a tree of rows addressed by GTreePath, and turns menu choices, the
 * Delete key, double-clicks and drops into signals instead of edits. RebuildTree fills the rows
 * from the tool's display tree. After that, a selection change or a group opening or closing leads
 * to UpdateItemImages, which works out each row's icons from the tool, the breakpoint set and the
 * debug pointer. mDebugging decides the column count, which menu entries show and whether editing
 * is allowed, so it has to be set before the header, menu and images are refreshed. Breakpoints
 * and the debug pointer are kept as locations, not items, so they outlive the items that a rebuild
 * deletes.
 */
#include "ui/actionlisteditor/GmvActionListTreeView.h"

#include "actiontool/GmtActionListDebugger.h"
#include "actiontool/GmtActionListDisplayNode.h"
#include "actiontool/GmtActionListEditorTool.h"
#include "core/text/GString.h"
#include "ui/GQUIFileDrop.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/actionlisteditor/GmvActionIDDrag.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QAction>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// An action whose GetID() returns this value is treated as a group by IsGroupAt and
// DoubleClickedOnItem.
constexpr int32_t kGmvActionListTreeViewGroupID = 4724;
// 37 is 1 + 4 + 32: selectable, drag enabled and enabled. The group flags below add 8, drop
// enabled, and GetDropLocation tests that bit to tell whether a drop may go into the row.
const Qt::ItemFlags kActionFlags = Qt::ItemFlags(QFlag(37));
const Qt::ItemFlags kGroupFlags = Qt::ItemFlags(QFlag(45));
constexpr int kTextColumnWidth = 180;
// With two image columns this keeps the same total as the normal layout: 158 + 22 + 22 = 180 + 22
// = 202.
constexpr int kDebuggingTextColumnWidth = 158;
constexpr int kImageColumnWidth = 22;

const char* const kBlankImage = "Actions_Blank.png";
const char* const kPointerImage = "Actions_DebugPointer.png";
const char* const kBreakpointImage = "Actions_DebugBreakpoint.png";

bool GmvActionListTreeViewSameLocation(const GTreePath& a, const GTreePath& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Whether a is b's proper prefix: b lies inside the group at a.
bool IsInside(const GTreePath& b, const GTreePath& a) {
    // Equal paths are rejected too, so a group does not count as inside itself.
    if (b.GetCount() <= a.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Compares everything but the last index: {2,0} and {2,3} are siblings, and so are {1} and {4} at
// the top level. Empty paths have no parent and give false.
bool SameParent(const GTreePath& a, const GTreePath& b) {
    if (a.GetCount() != b.GetCount() || a.GetCount() == 0)
        return false;
    for (int32_t i = 0; i + 1 < a.GetCount(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

} // namespace

// Uses the same ordering as the sort in GetSelectedLocations, so breakpoints reach the debugger in
// the order in which selections are listed.
bool GmvActionListTreeView::LocationLess::operator()(const GTreePath& a, const GTreePath& b) const {
    return CompareLocations(a, b);
}

GmvActionListTreeView::GmvActionListTreeView(QWidget* parent, GmtActionListEditorTool* tool)
    : QTreeWidget(parent), mTool(tool) {
    SetupHeader();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(true);
    // Every row has the same height: the view need not measure each one.
    setUniformRowHeights(true);
    // No horizontal scrolling is needed, because resizeEvent fits the columns to the viewport
    // width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDefaultDropAction(Qt::MoveAction);
    setDragDropOverwriteMode(false);
    // Has to run before the selection signal is connected: SelectionChanged leads to
    // UpdateContextMenu, which dereferences every menu action.
    BuildContextMenu();
    updateGeometry();
    setMinimumWidth(kMinimumWidth);
    connect(this, &QTreeWidget::itemSelectionChanged, this,
            &GmvActionListTreeView::SelectionChanged);
    connect(this, &QTreeWidget::itemCollapsed, this,
            &GmvActionListTreeView::ActionTreeCollapsingChanged);
    connect(this, &QTreeWidget::itemExpanded, this,
            &GmvActionListTreeView::ActionTreeCollapsingChanged);
    connect(this, &QTreeWidget::itemClicked, this, &GmvActionListTreeView::ClickedOnItem);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            &GmvActionListTreeView::DoubleClickedOnItem);
}

GmvActionListTreeView::~GmvActionListTreeView() = default;

// Called by the constructor and again on each SetDebugging, because the breakpoint column exists
// only while debugging. The tree takes ownership of the new header item and deletes the one it
// replaces.
void GmvActionListTreeView::SetupHeader() {
    setColumnCount(mDebugging ? 3 : 2);
    auto* header = new QTreeWidgetItem;
    header->setText(0, QStringLiteral("Actions"));
    header->setSizeHint(0, QSize(18, 22));
    header->setSizeHint(1, QSize(18, 22));
    if (mDebugging) {
        header->setSizeHint(2, QSize(18, 22));
        header->setIcon(2, GetArtworkIcon(QStringLiteral("Actions_Debug_Header.png")));
        header->setToolTip(2, QStringLiteral("Breakpoints"));
    }
    setHeaderItem(header);
    setColumnWidth(0, mDebugging ? kDebuggingTextColumnWidth : kTextColumnWidth);
    setColumnWidth(1, kImageColumnWidth);
    if (mDebugging)
        setColumnWidth(2, kImageColumnWidth);
    QHeaderView* view = this->header();
    // The text column takes up the slack instead of the last one, so the image columns keep their
    // 22 pixels. The resize modes can only be set on sections that exist, which is why the column
    // count comes first.
    view->setStretchLastSection(false);
    view->setSectionResizeMode(0, QHeaderView::Stretch);
    view->setSectionResizeMode(1, QHeaderView::Fixed);
    if (mDebugging)
        view->setSectionResizeMode(2, QHeaderView::Fixed);
}

void GmvActionListTreeView::BuildContextMenu() {
    // With this policy Qt builds the menu from the widget's own actions, in the order in which
    // they were added, so the order of the make and separator calls below is the order on screen.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto make = [this](const char* text) {
        auto* action = new QAction(QString::fromLatin1(text), this);
        addAction(action);
        return action;
    };
    auto separator = [this]() {
        auto* action = new QAction(this);
        action->setSeparator(true);
        addAction(action);
        return action;
    };
    mDuplicate = make("Duplicate");
    mRemove = make("Remove");
    mSeparator1 = separator();
    mMoveUp = make("Move Up");
    mMoveDown = make("Move Down");
    mSeparator2 = separator();
    mMakeGroup = make("Make Group");
    mUngroup = make("Ungroup");
    mImport = make("Import Action List...");
    mToggleBreakpoint = make("Toggle breakpoint");
    mRemoveBreakpoints = make("Remove all breakpoints");
    // The editing entries are wired signal to signal, so triggering one only forwards a request.
    // The two breakpoint entries go to slots here, because the view itself owns the breakpoint
    // set.
    connect(mDuplicate, &QAction::triggered, this,
            &GmvActionListTreeView::Message_DuplicateActions);
    connect(mRemove, &QAction::triggered, this, &GmvActionListTreeView::Message_RemoveActions);
    connect(mMoveUp, &QAction::triggered, this, &GmvActionListTreeView::Message_MoveUpActions);
    connect(mMoveDown, &QAction::triggered, this, &GmvActionListTreeView::Message_MoveDownActions);
    connect(mMakeGroup, &QAction::triggered, this, &GmvActionListTreeView::Message_MakeGroup);
    connect(mUngroup, &QAction::triggered, this, &GmvActionListTreeView::Message_UnGroup);
    connect(mImport, &QAction::triggered, this, &GmvActionListTreeView::Message_ImportActionList);
    connect(mToggleBreakpoint, &QAction::triggered, this,
            &GmvActionListTreeView::ToggleBreakpoints);
    connect(mRemoveBreakpoints, &QAction::triggered, this,
            &GmvActionListTreeView::RemoveAllBreakpoints);
    // Sets the first visibility of the entries; all action pointers must be assigned by now.
    UpdateContextMenu();
}

void GmvActionListTreeView::RebuildTree() {
    // Without the blocker, expanding items during the fill would run ActionTreeCollapsingChanged
    // and write states back into the tool that is being read. It also keeps SelectionChanged from
    // running, so operand marks, breakpoint icons and menu entries stay as they are until a later
    // selection change or an explicit update.
    const QSignalBlocker blocker(this);
    clear();
    GmtActionListDisplayNode root;
    mTool->FillDisplayTree(root);
    AddItems(nullptr, root);
}

// Adds one item for each child of node and recurses into groups; a null parent means the top
// level. The node passed in gets no item itself, so RebuildTree can hand over the root directly.
void GmvActionListTreeView::AddItems(QTreeWidgetItem* parent,
                                     const GmtActionListDisplayNode& node) {
    const GTable<GmtActionListDisplayNode*>& children = node.GetChildren();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const GmtActionListDisplayNode& child = *children[i];
        auto* item = new QTreeWidgetItem;
        item->setSizeHint(0, QSize(18, 16));
        item->setSizeHint(1, QSize(18, 16));
        item->setSizeHint(2, QSize(22, 16));
        // Outside debugging the text column carries no icon at all. While debugging, a blank one
        // reserves the space, so the text does not shift when the pointer arrives.
        if (mDebugging)
            SetItemImage(item, 0, kBlankImage);
        const QString text = QStringFromGString(child.mText);
        item->setText(0, text);
        item->setToolTip(0, text);
        item->setFlags(kActionFlags);
        // Most rows carry no operand mark; set before the item joins the tree, it costs nothing.
        SetItemImage(item, 1, kBlankImage);
        if (parent)
            parent->addChild(item);
        else
            addTopLevelItem(item);
        if (child.mGroup) {
            item->setFlags(kGroupFlags);
            AddItems(item, child);
            // Expansion takes effect only on an item that already belongs to a tree, so this has
            // to come after the item was added above.
            item->setExpanded(child.mExpanded != 0);
        }
    }
}

// Gives the item's column the named artwork, or removes the icon when image is null. The name kept
// under kImageNameRole tells whether anything would change.
void GmvActionListTreeView::SetItemImage(QTreeWidgetItem* item, int column, const char* image) {
    // Every change of an item in the tree makes the view measure rows again: only real changes
    // are made.
    const QVariant current = item->data(column, kImageNameRole);
    if (!image) {
        if (!current.isValid())
            return;
        item->setIcon(column, QIcon());
        item->setData(column, kImageNameRole, QVariant());
        return;
    }
    // The map is keyed by the pointer, not by the text, so callers must pass strings that live as
    // long as the view, such as literals. Two literals with equal text may take two entries, which
    // is harmless because the test below compares the names as text.
    auto cached = mIcons.find(image);
    if (cached == mIcons.end()) {
        const QString name = QString::fromLatin1(image);
        cached = mIcons.emplace(image, std::make_pair(GetArtworkIcon(name), name)).first;
    }
    if (current.isValid() && current.toString() == cached->second.second)
        return;
    item->setIcon(column, cached->second.first);
    item->setData(column, kImageNameRole, cached->second.second);
}

GTreePath GmvActionListTreeView::LocationOf(const QTreeWidgetItem* item) const {
    GTreePath location;
    GetTreeItemPath(this, item, location);
    return location;
}

// The reverse of LocationOf. Callers test for null, since a location may no longer match a row.
QTreeWidgetItem* GmvActionListTreeView::ItemAt(const GTreePath& location) const {
    return FindTreeItemByPath(location, this);
}

// Asks the tool rather than the item's flags; a location without an action counts as no group.
bool GmvActionListTreeView::IsGroupAt(const GTreePath& location) const {
    const GOVisitorBase* visitor = mTool->GetActionAt(location);
    return visitor && visitor->GetID() == kGmvActionListTreeViewGroupID;
}

// Replaces the selection while holding back the selection signal until the last location in the
// table, so that menu and images are recomputed once rather than for each row. Locations without
// an item are skipped. An empty table clears the selection with signals on, so the slots still
// run.
void GmvActionListTreeView::SelectLocations(const GTable<GTreePath>& locations) {
    if (locations.GetCount() == 0) {
        clearSelection();
        return;
    }
    {
        const QSignalBlocker blocker(this);
        clearSelection();
    }
    bool first = true;
    for (int32_t i = 0; i < locations.GetCount(); ++i) {
        QTreeWidgetItem* item = ItemAt(locations[i]);
        if (!item)
            continue;
        const bool last = i == locations.GetCount() - 1;
        if (first) {
            const QSignalBlocker blocker(this);
            // NoUpdate moves only the keyboard focus to the first item found; the selection is
            // left to the setSelected calls.
            setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
            first = false;
        }
        if (last) {
            item->setSelected(true);
        } else {
            const QSignalBlocker blocker(this);
            item->setSelected(true);
        }
        // Scrolling to an item also opens its collapsed parents, so a selected member of a closed
        // group becomes visible.
        scrollToItem(item, QAbstractItemView::EnsureVisible);
    }
}

void GmvActionListTreeView::GetSelectedLocations(GTable<GTreePath>& out) const {
    out.RemoveAll();
    std::vector<GTreePath> locations;
    const QList<QTreeWidgetItem*> items = selectedItems();
    for (const QTreeWidgetItem* item : items)
        locations.push_back(LocationOf(item));
    // selectedItems promises no tree order. The Can... methods and the drop signals rely on this
    // sort, for instance when they take selection[0] as the topmost row.
    std::sort(locations.begin(), locations.end(), CompareLocations);
    for (size_t i = 0; i < locations.size(); ++i) {
        if (i > 0 && GmvActionListTreeViewSameLocation(locations[i], locations[i - 1]))
            continue;
        out.Append(locations[i]);
    }
}

void GmvActionListTreeView::SetEditable(bool editable) {
    mEditable = editable;
    UpdateContextMenu();
}

bool GmvActionListTreeView::IsEditable() const {
    return mEditable && !mDebugging;
}

// The flag is set first because the header, menu and image updates below all read it. The pointer
// is dropped on entering and on leaving, while the breakpoints are kept and handed to the debugger
// on entering. SetupHeader comes before UpdateItemImages so that the third column exists when its
// icons are set.
void GmvActionListTreeView::SetDebugging(bool on) {
    mDebugging = on;
    mDebugPointer.RemoveAll();
    if (on)
        GiveBreakpointsToDebugger();
    setDragEnabled(!on);
    SetupHeader();
    UpdateContextMenu();
    UpdateItemImages();
    setMinimumWidth(on ? kDebuggingMinimumWidth : kMinimumWidth);
}

// Moves the pointer icon by touching just the old and the new row. The old row has to be blanked
// before mDebugPointer is overwritten, as it is found through that location. An empty path means
// no pointer.
void GmvActionListTreeView::SetDebugPointer(const GTreePath& location) {
    if (mDebugPointer.GetCount() > 0) {
        if (QTreeWidgetItem* item = ItemAt(mDebugPointer))
            SetItemImage(item, 0, kBlankImage);
    }
    mDebugPointer = location;
    if (mDebugPointer.GetCount() > 0) {
        if (QTreeWidgetItem* item = ItemAt(mDebugPointer))
            SetItemImage(item, 0, kPointerImage);
    }
}

const char* GmvActionListTreeView::GetOperandMarkImage(const GTreePath& location,
                                                       const GTreePath& selected) {
    static const char* const kImages[] = {
        "Actions_Blank.png",
        "Actions_PurpleRound.png",
        "Actions_PurpleBottom.png",
        "Actions_Purple.png",
        "Actions_PurpleTop.png",
        "Actions_GreenRound.png",
        "Actions_GreenBottom.png",
        "Actions_Green.png",
        "Actions_GreenTop.png",
        "Actions_GreenAllPurpleTop.png",
        "Actions_GreenBottomPurpleAll.png",
        "Actions_GreenBottomPurpleTop.png",
        "Actions_GreenTopPurpleBottom.png",
    };
    // The mark is an index into the table above, so the table's order must match the values
    // GetOperandMark returns. A mark of 3 gives "Actions_Purple.png"; anything outside 0 to 12
    // falls back to the blank image.
    const int32_t mark = mTool->GetOperandMark(selected, location);
    if (mark < 0 || mark >= int32_t(sizeof(kImages) / sizeof(kImages[0])))
        return kImages[0];
    return kImages[mark];
}

const char* GmvActionListTreeView::GetBreakpointImage(const GTreePath& location) const {
    return mDebugging && mBreakpoints.count(location) ? kBreakpointImage : kBlankImage;
}

// Decides for one row whether it shows the pointer. If the tool reports the pointer's own location
// as expanded, only that row does. Otherwise the pointer moves up to the nearest enclosing group
// that is reported as expanded.
const char* GmvActionListTreeView::GetDebugPointerImage(const GTreePath& location) const {
    if (mDebugPointer.GetCount() == 0)
        return kBlankImage;
    if (mTool->IsLocationExpanded(mDebugPointer))
        return GmvActionListTreeViewSameLocation(location, mDebugPointer) ? kPointerImage : kBlankImage;
    // Only groups that enclose the pointer can stand in for it, so other rows are turned away
    // before the walk.
    if (!IsInside(mDebugPointer, location))
        return kBlankImage;
    GTreePath shown(mDebugPointer);
    // Example: the pointer is {1,0,2} and the tool reports {1,0} as not expanded but {1} as
    // expanded. The loop drops 2, then 0, stops at {1}, and that group's row shows the pointer. If
    // the path runs empty, no row matches.
    while (shown.GetCount() > 0) {
        shown.RemoveLast();
        if (shown.GetCount() == 0 || mTool->IsLocationExpanded(shown))
            break;
    }
    return GmvActionListTreeViewSameLocation(location, shown) ? kPointerImage : kBlankImage;
}

void GmvActionListTreeView::UpdateItemImages() {
    const QSignalBlocker blocker(this);
    GTreePath selected;
    const QList<QTreeWidgetItem*> items = selectedItems();
    // Operand marks relate to one selected action. With none or several selected, the tool is
    // asked with an empty path.
    if (items.size() == 1)
        selected = LocationOf(items.front());
    ForEachItem([&](QTreeWidgetItem* item, const GTreePath& location) {
        SetItemImage(item, 1, GetOperandMarkImage(location, selected));
        if (mDebugging) {
            SetItemImage(item, 2, GetBreakpointImage(location));
            SetItemImage(item, 0, GetDebugPointerImage(location));
        } else {
            SetItemImage(item, 0, nullptr);
        }
    });
}

void GmvActionListTreeView::UpdateBreakpointImages() {
    const QSignalBlocker blocker(this);
    ForEachItem([&](QTreeWidgetItem* item, const GTreePath& location) {
        SetItemImage(item, 2, GetBreakpointImage(location));
    });
}

// Walks the items in display order, keeping the location on the way: asking each item for its
// place would search its siblings every time.
void GmvActionListTreeView::ForEachItem(
    const std::function<void(QTreeWidgetItem*, const GTreePath&)>& visit) {
    GTreePath location;
    // A std::function is used because the lambda has to call itself.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* parent) {
        const int count = parent->childCount();
        // Adds one index for this level, rewrites it for each child and removes it at the end. If
        // item 1 of three is a group of two, the visits are {0}, {1}, {1,0}, {1,1}, {2}. The
        // visitor gets a reference to this one path, so it must copy a location it wants to keep,
        // and it must not add or remove items, since the count is read once per level.
        location.Append(0);
        for (int i = 0; i < count; ++i) {
            location[location.GetCount() - 1] = i;
            QTreeWidgetItem* item = parent->child(i);
            visit(item, location);
            if (item->childCount() > 0)
                walk(item);
        }
        location.RemoveLast();
    };
    walk(invisibleRootItem());
}

// Passes the whole set, not the change. Without a debugger the set simply stays here and is
// offered again at the next breakpoint change or when debugging is switched on.
void GmvActionListTreeView::GiveBreakpointsToDebugger() const {
    GmtActionListDebugger* debugger = GetActionListDebugger();
    if (!debugger)
        return;
    GTable<GTreePath> breakpoints;
    for (const GTreePath& location : mBreakpoints)
        breakpoints.Append(location);
    debugger->SetBreakpoints(breakpoints);
}

// The common last step of each breakpoint edit, so debugger, icons and the "Remove all
// breakpoints" entry follow the same set.
void GmvActionListTreeView::BreakpointsChanged() {
    GiveBreakpointsToDebugger();
    UpdateBreakpointImages();
    UpdateContextMenu();
}

// Does not look at mEditable; UpdateContextMenu and keyPressEvent check IsEditable as well. The
// other Can... methods call this first, which guarantees that selection[0] exists.
bool GmvActionListTreeView::CanRemove() const {
    return !selectedItems().isEmpty() && !mDebugging;
}

// True for a run of neighbouring siblings: {2,0}, {2,1}, {2,2} passes, {2,0}, {2,2} has a gap, and
// {1}, {1,0} fails because the depths differ. A single row passes and an empty selection does not.
bool GmvActionListTreeView::IsContiguousSelection() const {
    GTable<GTreePath> selection;
    GetSelectedLocations(selection);
    if (selection.GetCount() == 0)
        return false;
    for (int32_t i = 1; i < selection.GetCount(); ++i) {
        const GTreePath& previous = selection[i - 1];
        const GTreePath& current = selection[i];
        if (!SameParent(current, selection[0]) || !SameParent(current, previous))
            return false;
        if (current[current.GetCount() - 1] != previous[previous.GetCount() - 1] + 1)
            return false;
    }
    return true;
}

bool GmvActionListTreeView::CanMoveUp() const {
    if (!CanRemove())
        return false;
    GTable<GTreePath> selection;
    GetSelectedLocations(selection);
    const GTreePath& first = selection[0];
    // Index 0 means first among its siblings, so {3,0} cannot move up even though rows stand above
    // its group.
    return first[first.GetCount() - 1] != 0 && IsContiguousSelection();
}

bool GmvActionListTreeView::CanMoveDown() const {
    if (!CanRemove())
        return false;
    GTable<GTreePath> selection;
    GetSelectedLocations(selection);
    const QTreeWidgetItem* item = ItemAt(selection[selection.GetCount() - 1]);
    if (!item)
        return false;
    const QTreeWidgetItem* parent = item->parent();
    // A top-level item has a null parent, so its position comes from the tree itself. The casts
    // only satisfy Qt's non-const parameters; nothing is changed.
    const bool isLast =
        parent
            ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(item)) == parent->childCount() - 1
            : indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) == topLevelItemCount() - 1;
    return !isLast && IsContiguousSelection();
}

// Allows a single selected group, or a group selected together with all its direct members. This
// relies on the sort placing the group ahead of its members.
bool GmvActionListTreeView::CanUngroup() const {
    if (!CanRemove())
        return false;
    GTable<GTreePath> selection;
    GetSelectedLocations(selection);
    const GTreePath& group = selection[0];
    if (!IsGroupAt(group))
        return false;
    if (selection.GetCount() == 1)
        return true;
    int32_t directChildren = 0;
    for (int32_t i = 1; i < selection.GetCount(); ++i) {
        if (!IsInside(selection[i], group))
            return false;
        // Deeper rows may be selected too but are not counted. For a group {1} with three members,
        // selecting {1}, {1,0}, {1,1}, {1,2} counts 3 and passes; without {1,1} it counts 2 and
        // fails.
        if (selection[i].GetCount() == group.GetCount() + 1)
            ++directChildren;
    }
    const QTreeWidgetItem* item = ItemAt(group);
    return item && directChildren == item->childCount();
}

QTreeWidgetItem* GmvActionListTreeView::GetItemByNumber(int n) const {
    // The iterator also visits members of collapsed groups, so they take up numbers. For n = 3 it
    // advances twice; past the end it yields null.
    QTreeWidgetItemIterator it(const_cast<GmvActionListTreeView*>(this));
    for (int i = 1; *it && i < n; ++i)
        ++it;
    return *it;
}

// Hides entries that do not apply instead of greying them out. IsEditable is false while
// debugging, so the editing entries and the breakpoint entries are not shown together.
void GmvActionListTreeView::UpdateContextMenu() {
    const bool editable = IsEditable();
    const bool canRemove = editable && CanRemove();
    const bool up = editable && CanMoveUp();
    const bool down = editable && CanMoveDown();
    mDuplicate->setVisible(canRemove);
    mRemove->setVisible(canRemove);
    mSeparator1->setVisible(canRemove);
    mMoveUp->setVisible(up);
    mMoveDown->setVisible(down);
    // Shown only if a move entry is visible, so that two separators do not end up next to each
    // other.
    mSeparator2->setVisible(canRemove && (up || down));
    mMakeGroup->setVisible(editable && IsContiguousSelection());
    mUngroup->setVisible(editable && CanUngroup());
    mImport->setVisible(editable);
    mToggleBreakpoint->setVisible(mDebugging);
    mRemoveBreakpoints->setVisible(mDebugging && !mBreakpoints.empty());
}

void GmvActionListTreeView::SelectionChanged() {
    UpdateContextMenu();
    UpdateItemImages();
}

void GmvActionListTreeView::ActionTreeCollapsingChanged(QTreeWidgetItem* inItem) {
    const GTreePath location = LocationOf(inItem);
    // The tool has to learn the new state before the images are updated, because
    // GetDebugPointerImage asks it which locations are expanded.
    if (location.GetCount() > 0)
        mTool->SetGroupExpanded(location, inItem->isExpanded());
    UpdateItemImages();
}

void GmvActionListTreeView::ClickedOnItem(QTreeWidgetItem* inItem, int inColumn) {
    if (!mDebugging || inColumn != 2 || !inItem)
        return;
    const GTreePath location = LocationOf(inItem);
    // erase returns the number of entries removed, so 0 means there was no breakpoint and one is
    // set.
    if (!mBreakpoints.erase(location))
        mBreakpoints.insert(location);
    BreakpointsChanged();
}

void GmvActionListTreeView::ToggleBreakpoints() {
    GTable<GTreePath> selection;
    GetSelectedLocations(selection);
    // Each row flips on its own: with a breakpoint on {0} but none on {1}, toggling both leaves
    // only {1}.
    for (int32_t i = 0; i < selection.GetCount(); ++i) {
        if (!mBreakpoints.erase(selection[i]))
            mBreakpoints.insert(selection[i]);
    }
    BreakpointsChanged();
}

void GmvActionListTreeView::RemoveAllBreakpoints() {
    mBreakpoints.clear();
    BreakpointsChanged();
}

void GmvActionListTreeView::DoubleClickedOnItem(QTreeWidgetItem* inItem, int inColumn) {
    // In the breakpoint column clicks toggle, so a double-click there must not open the action as
    // well. Groups are left out below, since the tree expands and collapses them on a
    // double-click.
    if (inColumn == 2 || !inItem)
        return;
    const GTreePath location = LocationOf(inItem);
    const GOVisitorBase* visitor = mTool->GetActionAt(location);
    if (visitor && visitor->GetID() != kGmvActionListTreeViewGroupID)
        emit Message_DoubleClickedAction(location);
}

void GmvActionListTreeView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        if (IsEditable() && CanRemove())
            emit Message_RemoveActions();
        // The key is consumed even when nothing can be removed, so it reaches neither the base
        // class nor a parent widget.
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void GmvActionListTreeView::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    const int width = event->size().width();
    // The text column gets what the image columns leave: a width of 202 gives 202 - 22 = 180, and
    // 224 while debugging gives 224 - 44 = 180.
    setColumnWidth(0, width - (mDebugging ? 2 * kImageColumnWidth : kImageColumnWidth));
    setColumnWidth(1, kImageColumnWidth);
    if (mDebugging)
        setColumnWidth(2, kImageColumnWidth);
}

QStringList GmvActionListTreeView::mimeTypes() const {
    return {QLatin1String(kUriListMimeType), QLatin1String(kActionIDTableMimeType),
            QLatin1String(kFileTableMimeType)};
}

Qt::DropActions GmvActionListTreeView::supportedDropActions() const {
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

GTreePath GmvActionListTreeView::GetDropLocation(const QPoint& position) const {
    QTreeWidgetItem* item = itemAt(position);
    if (!item) {
        // Below the last row, the drop appends at the top level: with four top-level items the
        // location is {4}.
        GTreePath end;
        end.Append(topLevelItemCount());
        return end;
    }
    GTreePath location = LocationOf(item);
    // Dropping onto a group inserts as its first member. The indicator position is state the view
    // keeps from the latest drag movement; it is not derived from the position argument.
    if ((item->flags() & Qt::ItemIsDropEnabled) && dropIndicatorPosition() == OnItem) {
        location.Append(0);
        return location;
    }
    const QRect rect = visualItemRect(item);
    // The lower half of a row means "after it". For a row at y = 100 with height 16, bottom() is
    // 115, so the lower half begins at 107.
    if (position.y() >= rect.bottom() - rect.height() / 2) {
        QTreeWidgetItem* below = itemBelow(item);
        // Under an expanded group the next row is its first member, which has another parent. The
        // index is then raised by one, so the drop lands after the whole group and not inside it.
        if (below && below->parent() == item->parent())
            return LocationOf(below);
        location[location.GetCount() - 1] += 1;
    }
    return location;
}

// Tries the kinds of drop in a fixed order: the view's own rows, then action IDs, then files. For
// its own drag the data is not read; the current selection names the sources. The target is given
// in positions as they are before any source row is moved.
void GmvActionListTreeView::HandleDrop(const QMimeData& data, Qt::DropAction action, bool fromSelf,
                                       const QPoint& position) {
    if (fromSelf) {
        if (action != Qt::CopyAction && action != Qt::MoveAction)
            return;
        GTable<GTreePath> selection;
        GetSelectedLocations(selection);
        const GTreePath target = GetDropLocation(position);
        if (action == Qt::CopyAction)
            emit Message_CopyActions(selection, target);
        else
            emit Message_MoveActions(selection, target);
        return;
    }
    // Action IDs are taken only for copy or link. With any other action the data goes on to the
    // file test below.
    if ((action == Qt::CopyAction || action == Qt::LinkAction) &&
        data.hasFormat(QLatin1String(kActionIDTableMimeType))) {
        // A payload that does not read still asks for the insertion, of nothing.
        GTable<int32_t> ids;
        ReadActionIDs(data, ids);
        emit Message_InsertActions(ids, GetDropLocation(position));
        return;
    }
    if (data.hasFormat(QLatin1String(kUriListMimeType)) ||
        data.hasFormat(QLatin1String(kFileTableMimeType))) {
        GTable<GPathName> paths;
        // Unlike the action IDs above, files that cannot be read or an empty list emit nothing.
        if (ReadDroppedFiles(data, paths) && paths.GetCount() > 0)
            emit Message_ImportActions(paths, GetDropLocation(position));
    }
}

void GmvActionListTreeView::dropEvent(QDropEvent* event) {
    if (const QMimeData* data = event->mimeData())
        HandleDrop(*data, event->proposedAction(), event->source() == this, event->pos());
    // Never accepted: the toolkit must not remove the items of an internal move itself, the
    // window rebuilds the tree from the tool.
    event->setAccepted(false);
    // The base class's dropEvent is not called, so the drag has to be ended here: autoscrolling
    // stops, the view leaves its dragging state, and the repaint removes the drop indicator.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}
