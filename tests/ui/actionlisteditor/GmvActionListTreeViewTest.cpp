// The action tree of the editor window: its items, the enabling of its menu, the Delete key,
// double-clicks, debugging mode and the drops it turns into request signals.
#include "ui/actionlisteditor/GmvActionListTreeView.h"

#include "tests/actiontool/EditorToolTestFixture.h"
#include "ui/GQUIFileDrop.h"
#include "ui/actionlisteditor/GmvActionIDDrag.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <limits>
#include <string>
#include <vector>
using editortest::Describe;
using editortest::kA;
using editortest::kB;
using editortest::kC;
using editortest::kD;
using editortest::kE;
using editortest::kF;

namespace {

// The UTF-16LE bytes of a text, mark first, as a drag source stores a string table.
QByteArray Utf16Payload(const QString& text) {
    // The length is passed explicitly, so the array holds exactly the two mark bytes FF FE.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        // The low byte goes first to match the mark: '1' (0x0031) becomes 31 00. The big-endian
        // case further down swaps these two appends.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Joins the ids with single spaces and gives an empty string for an empty table. An insert request
// without ids therefore reads "insert  at (0)", with two spaces.
std::string Ids(const GTable<int32_t>& ids) {
    std::string out;
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        out += (i > 0 ? " " : "") + std::to_string(ids[i]);
    return out;
}

// Fixture for a view on the base fixture's tool. Tests change the tool through helpers such as
// Append and Group and then call RebuildTree, because the view's items are made from the tool's
// tree.
class GmvActionListTreeViewTest : public editortest::EditorToolTest {
protected:
    // The base set-up has to run first, because the view is handed the tool's pointer when it is
    // constructed.
    void SetUp() override {
        EditorToolTest::SetUp();
        mWindow = std::make_unique<QWidget>();
        // The window is the view's parent and deletes it, so mView stays a plain pointer and must
        // not be deleted here.
        mView = new GmvActionListTreeView(mWindow.get(), mTool.get());
        mView->resize(300, 400);
    }
    void TearDown() override {
        // Destroys the view along with its window before the base fixture is torn down, so the
        // view is gone before the tool it points to can be released.
        mWindow.reset();
        EditorToolTest::TearDown();
    }

    // (0) A, (1) B, (2) G[(2,0) C, (2,1) D, (2,2) E], (3) F.
    void BuildSample() {
        // Group(2, 3) wraps three entries starting at index 2, which are C, D and E; F moves up
        // from index 5 to 3. Expanding everything afterwards makes the members' rows visible.
        Append({kA, kB, kC, kD, kE, kF});
        Group(2, 3);
        ASSERT_EQ(Tree(), "A B G[C D E] F");
        mView->RebuildTree();
        mView->expandAll();
    }

    // Replaces the selection by the items at these paths; an empty table clears it.
    void Select(const GTable<GTreePath>& locations) { mView->SelectLocations(locations); }

    // Writes the visible menu entries as one line, in the order of the list below and with "|" for
    // each separator. A first top-level action gives "Duplicate Remove | Down | Group Import", so
    // a single comparison covers both the entries shown and those hidden.
    std::string VisibleEntries() const {
        const std::vector<std::pair<const char*, QAction*>> entries = {
            {"Duplicate", mView->GetDuplicateAction()},
            {"Remove", mView->GetRemoveAction()},
            {"|", mView->GetFirstSeparator()},
            {"Up", mView->GetMoveUpAction()},
            {"Down", mView->GetMoveDownAction()},
            {"|", mView->GetSecondSeparator()},
            {"Group", mView->GetMakeGroupAction()},
            {"Ungroup", mView->GetUngroupAction()},
            {"Import", mView->GetImportAction()},
            {"Toggle", mView->GetToggleBreakpointAction()},
            {"RemoveAll", mView->GetRemoveBreakpointsAction()},
        };
        // Both separators print the same sign, so where one "|" is left, the text does not tell
        // which of the two it is.
        std::string out;
        for (const auto& entry : entries) {
            if (entry.second->isVisible())
                out += (out.empty() ? "" : " ") + std::string(entry.first);
        }
        return out;
    }

    std::unique_ptr<QWidget> mWindow;
    GmvActionListTreeView* mView = nullptr;
};

TEST_F(GmvActionListTreeViewTest, ItemsFollowTheToolsTree) {
    BuildSample();
    ASSERT_EQ(mView->TopLevelItemCount(), 4);
    EXPECT_EQ(mView->columnCount(), 2);
    EXPECT_EQ(mView->minimumWidth(), 202);
    EXPECT_EQ(mView->headerItem()->text(0), QStringLiteral("Actions"));
    QTreeWidgetItem* group = mView->topLevelItem(2);
    // 37 is 1 + 4 + 32 in Qt's item flags: selectable, drag enabled and enabled. The group's 45
    // adds 8, drop enabled, so a plain action cannot take a drop onto itself while a group can.
    EXPECT_EQ(int(mView->topLevelItem(0)->flags()), 37);
    EXPECT_EQ(int(group->flags()), 45);
    ASSERT_EQ(group->childCount(), 3);
    EXPECT_EQ(int(group->child(1)->flags()), 37);
    EXPECT_EQ(group->child(1)->text(0), QStringLiteral("D"));
    EXPECT_EQ(group->child(1)->toolTip(0), QStringLiteral("D"));

    // A group collapsed in the tree is told to the tool and comes back collapsed.
    group->setExpanded(false);
    // The tool is asked about the path of the first member, (2,0), and not about the group's own
    // path (2).
    EXPECT_FALSE(mTool->IsLocationExpanded(editortest::At({2, 0})));
    // Rebuilding makes the items anew, so the group is fetched again by index from here on instead
    // of through the pointer taken above. Its collapsed state can come back because the tool has
    // kept it.
    mView->RebuildTree();
    EXPECT_FALSE(mView->topLevelItem(2)->isExpanded());
    mView->topLevelItem(2)->setExpanded(true);
    EXPECT_TRUE(mTool->IsLocationExpanded(editortest::At({2, 0})));
}

TEST_F(GmvActionListTreeViewTest, ContextMenuFollowsTheSelection) {
    BuildSample();
    struct Case {
        const char* name;
        GTable<GTreePath> selection;
        const char* visible;
    };
    // Import needs no selection, and Duplicate and Remove need any selection at all. Moving and
    // grouping need adjacent siblings, and Up or Down drops out at the matching end of their
    // parent: (2,0) has no Up although B and A stand above the group. Ungroup needs one group,
    // alone or with all its members; with only some of them, as in (2) and (2,0), it is hidden.
    // Both separators show only where a move entry stands between them.
    const Case cases[] = {
        {"nothing", {}, "Import"},
        {"first top-level", {editortest::At({0})}, "Duplicate Remove | Down | Group Import"},
        {"last top-level", {editortest::At({3})}, "Duplicate Remove | Up | Group Import"},
        {"run in the middle",
         {editortest::At({1}), editortest::At({2})},
         "Duplicate Remove | Up Down | Group Import"},
        {"first child of a group",
         {editortest::At({2, 0})},
         "Duplicate Remove | Down | Group Import"},
        {"last child of a group", {editortest::At({2, 2})}, "Duplicate Remove | Up | Group Import"},
        {"non-adjacent siblings",
         {editortest::At({0}), editortest::At({3})},
         "Duplicate Remove | Import"},
        {"different parents",
         {editortest::At({1}), editortest::At({2, 0})},
         "Duplicate Remove | Import"},
        {"a group alone",
         {editortest::At({2})},
         "Duplicate Remove | Up Down | Group Ungroup Import"},
        {"group with all its children",
         {editortest::At({2}), editortest::At({2, 0}), editortest::At({2, 1}),
          editortest::At({2, 2})},
         "Duplicate Remove | Ungroup Import"},
        {"group with some of its children",
         {editortest::At({2}), editortest::At({2, 0})},
         "Duplicate Remove | Import"},
        {"an action that is no group",
         {editortest::At({1}), editortest::At({2, 0})},
         "Duplicate Remove | Import"},
    };
    for (const Case& c : cases) {
        // Names the failing case, since the cases share the expectations below.
        SCOPED_TRACE(c.name);
        Select(c.selection);
        EXPECT_EQ(VisibleEntries(), c.visible);
        EXPECT_EQ(mView->CanRemove(), c.selection.GetCount() > 0);
    }

    // Not editable: nothing can be changed, importing included.
    Select({editortest::At({1})});
    // Changes the mode but not the selection: once editing is back on, the entries for (1) return
    // without a new Select.
    mView->SetEditable(false);
    EXPECT_EQ(VisibleEntries(), "");
    EXPECT_FALSE(mView->IsEditable());
    mView->SetEditable(true);
    EXPECT_EQ(VisibleEntries(), "Duplicate Remove | Up Down | Group Import");
}

TEST_F(GmvActionListTreeViewTest, TwoSiblingGroupsCannotBeUngrouped) {
    Append({kA, kB});
    // The first call turns "A B" into "G[A] B". B keeps index 1, because one entry was replaced by
    // one group, so the second call can address it there.
    Group(0, 1);
    Group(1, 1);
    ASSERT_EQ(Tree(), "G[A] G[B]");
    mView->RebuildTree();
    mView->expandAll();
    Select({editortest::At({0}), editortest::At({1})});
    EXPECT_FALSE(mView->CanUngroup());
    // (0,0) is the group's sole member, so this selection counts as one group with all its
    // members.
    Select({editortest::At({0}), editortest::At({0, 0})});
    EXPECT_TRUE(mView->CanUngroup());
}

// Works on a tool to which nothing was added. Each query has to answer false or null instead of
// relying on a first item.
TEST_F(GmvActionListTreeViewTest, EmptyListOffersOnlyImport) {
    mView->RebuildTree();
    EXPECT_EQ(mView->TopLevelItemCount(), 0);
    EXPECT_FALSE(mView->CanRemove());
    EXPECT_FALSE(mView->CanMoveUp());
    EXPECT_FALSE(mView->CanMoveDown());
    EXPECT_FALSE(mView->IsContiguousSelection());
    EXPECT_FALSE(mView->CanUngroup());
    // Number 1 is the first item wherever there is one, so null here comes from the empty list and
    // not from a number out of range.
    EXPECT_EQ(mView->GetItemByNumber(1), nullptr);
    EXPECT_EQ(VisibleEntries(), "Import");
}

TEST_F(GmvActionListTreeViewTest, ItemByNumberCountsInDisplayOrder) {
    BuildSample();
    // Collapsed groups still count their members.
    mView->topLevelItem(2)->setExpanded(false);
    // Numbers start at 1 and run through the tree depth first: A 1, B 2, G 3, C 4, D 5, E 6, F 7.
    // Numbers below 1 are raised to the first item, while 8, past the end, gives null.
    const std::pair<int, const char*> cases[] = {{-3, "A"}, {0, "A"}, {1, "A"}, {3, "G"},
                                                 {4, "C"},  {6, "E"}, {7, "F"}, {8, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        QTreeWidgetItem* item = mView->GetItemByNumber(c.first);
        // A null name in the table means that no item is expected; the loop must move on before
        // the item is dereferenced below.
        if (!c.second) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        const QString text = item->text(0);
        // The group is recognised by its item and not by its label, since "G" is just the sign
        // this table uses for it.
        if (std::string(c.second) == "G")
            EXPECT_EQ(item, mView->topLevelItem(2));
        else
            EXPECT_EQ(text, QString::fromLatin1(c.second));
    }
}

TEST_F(GmvActionListTreeViewTest, SelectingLocationsSignalsOnceAndSortsTheResult) {
    BuildSample();
    // The spy is attached after the sample is built, so it counts nothing but the selection below.
    QSignalSpy changed(mView, &QTreeWidget::itemSelectionChanged);
    // A location without an item is skipped; the first one becomes current.
    Select({editortest::At({3}), editortest::At({9}), editortest::At({2, 1}), editortest::At({0})});
    // Four paths, three of them with items, give one signal: listeners see the finished selection
    // and not each step towards it.
    EXPECT_EQ(changed.count(), 1);
    // The current item follows the order of the request, in which (3) comes first, while the
    // locations read back below are in tree order.
    EXPECT_EQ(mView->currentItem(), mView->topLevelItem(3));
    GTable<GTreePath> selected;
    mView->GetSelectedLocations(selected);
    EXPECT_EQ(Describe(selected), "(0) (2,1) (3)");

    Select({});
    // The table still holds three paths from the call above, so a count of 0 shows that the call
    // replaces its content and does not append.
    mView->GetSelectedLocations(selected);
    EXPECT_EQ(selected.GetCount(), 0);
}

// Both kinds of input end in signals. The test looks at the requests alone; carrying them out is
// left to whoever is connected.
TEST_F(GmvActionListTreeViewTest, DeleteKeyAndDoubleClickRequests) {
    BuildSample();
    QSignalSpy removes(mView, &GmvActionListTreeView::Message_RemoveActions);
    std::vector<std::string> doubleClicked;
    QObject::connect(mView, &GmvActionListTreeView::Message_DoubleClickedAction,
                     [&](const GTreePath& location) {
                         doubleClicked.push_back(Describe(GTable<GTreePath>{location}));
                     });

    // The key goes through the same conditions as the Remove entry: something must be selected and
    // the view must be editable.
    QTest::keyClick(mView, Qt::Key_Delete);
    EXPECT_EQ(removes.count(), 0) << "nothing selected";
    Select({editortest::At({1})});
    QTest::keyClick(mView, Qt::Key_Delete);
    EXPECT_EQ(removes.count(), 1);
    mView->SetEditable(false);
    QTest::keyClick(mView, Qt::Key_Delete);
    EXPECT_EQ(removes.count(), 1) << "not editable";

    // The view is still not editable here, and double-clicks are reported all the same. The group
    // gives no request, nor does column 2, the breakpoint column of debugging mode; columns 0 and
    // 1 of an action both do. Four signals thus leave (2,1) and (3).
    emit mView->itemDoubleClicked(mView->topLevelItem(2), 0);
    emit mView->itemDoubleClicked(mView->topLevelItem(2)->child(1), 0);
    emit mView->itemDoubleClicked(mView->topLevelItem(3), 2);
    emit mView->itemDoubleClicked(mView->topLevelItem(3), 1);
    EXPECT_EQ(doubleClicked, (std::vector<std::string>{"(2,1)", "(3)"}));
}

TEST_F(GmvActionListTreeViewTest, OperandMarkImagesComeFromTheTool) {
    using editortest::kSelect;
    using editortest::kSelectAll;
    Append({kSelect, kSelect, kSelectAll, kA});
    mView->RebuildTree();
    // Marks are relative to the selected action, so a selection has to exist before the images are
    // read.
    Select({editortest::At({3})});
    for (int i = 0; i < mView->TopLevelItemCount(); ++i) {
        SCOPED_TRACE(i);
        // The mark belongs to a pair of paths, the selected action first and the row second. The
        // expected picture is worked out from the tool again for each row, which keeps the test
        // free of fixed marks.
        const int32_t mark = mTool->GetOperandMark(editortest::At({3}), editortest::At({i}));
        const QString expected =
            QStringLiteral("Actions_%1.png")
                .arg(QString::fromLatin1(GmtActionListEditorTool::MarkPictureName(mark)));
        // The mark's picture is stored in column 1. Column 0 has no picture data outside debugging
        // mode, not even an empty name.
        EXPECT_EQ(mView->topLevelItem(i)->data(1, GmvActionListTreeView::kImageNameRole).toString(),
                  expected);
        EXPECT_FALSE(
            mView->topLevelItem(i)->data(0, GmvActionListTreeView::kImageNameRole).isValid());
    }
    // The select-all operator feeds the change behind it: some row carries a mark.
    int marked = 0;
    // Guards the loop above, which would also pass if each row were blank: at least one row must
    // carry another picture.
    for (int i = 0; i < mView->TopLevelItemCount(); ++i)
        marked += mView->topLevelItem(i)->data(1, GmvActionListTreeView::kImageNameRole) !=
                  QStringLiteral("Actions_Blank.png");
    EXPECT_GT(marked, 0);
}

TEST_F(GmvActionListTreeViewTest, DebuggingModeShowsBreakpointsAndThePointer) {
    BuildSample();
    // Debugging adds a third column for breakpoints, widens the minimum from 202 to 224 and turns
    // dragging off. The view also stops being editable, so CanRemove is false even with two rows
    // selected.
    mView->SetDebugging(true);
    EXPECT_EQ(mView->columnCount(), 3);
    EXPECT_EQ(mView->minimumWidth(), 224);
    EXPECT_FALSE(mView->dragEnabled());
    Select({editortest::At({0}), editortest::At({1})});
    EXPECT_EQ(VisibleEntries(), "Toggle");
    EXPECT_FALSE(mView->IsEditable());
    EXPECT_FALSE(mView->CanRemove());

    // A breakpoint shows as a picture name in column 2, so the tests read the item's data instead
    // of looking at painted pixels.
    auto breakpoint = [&](QTreeWidgetItem* item) {
        return item->data(2, GmvActionListTreeView::kImageNameRole).toString() ==
               QStringLiteral("Actions_DebugBreakpoint.png");
    };
    // A click in the breakpoint column sets one; toggling a mixed selection swaps both.
    emit mView->itemClicked(mView->topLevelItem(0), 2);
    EXPECT_TRUE(breakpoint(mView->topLevelItem(0)));
    // The entry for removing all breakpoints appears as soon as one exists. The emitted click has
    // not touched the selection, so (0) and (1) are still selected for the toggle that follows.
    EXPECT_EQ(VisibleEntries(), "Toggle RemoveAll");
    // Each selected row flips by itself: (0) goes from set to clear and (1) from clear to set. The
    // rows are not brought to a common state.
    mView->GetToggleBreakpointAction()->trigger();
    EXPECT_FALSE(breakpoint(mView->topLevelItem(0)));
    EXPECT_TRUE(breakpoint(mView->topLevelItem(1)));
    mView->GetRemoveBreakpointsAction()->trigger();
    EXPECT_FALSE(breakpoint(mView->topLevelItem(1)));
    EXPECT_EQ(VisibleEntries(), "Toggle");

    // Inside a collapsed group the pointer stands on the group; opening it moves it down.
    mView->topLevelItem(2)->setExpanded(false);
    // (2,1) is D, whose row is hidden while the group is collapsed. The images are refreshed
    // explicitly after the pointer is set; the expansion further down moves the picture without
    // such a call.
    mView->SetDebugPointer(editortest::At({2, 1}));
    mView->UpdateItemImages();
    auto pointer = [&](QTreeWidgetItem* item) {
        return item->data(0, GmvActionListTreeView::kImageNameRole).toString() ==
               QStringLiteral("Actions_DebugPointer.png");
    };
    EXPECT_TRUE(pointer(mView->topLevelItem(2)));
    EXPECT_FALSE(pointer(mView->topLevelItem(2)->child(1)));
    mView->topLevelItem(2)->setExpanded(true);
    EXPECT_FALSE(pointer(mView->topLevelItem(2)));
    EXPECT_TRUE(pointer(mView->topLevelItem(2)->child(1)));

    // Leaving the mode undoes all of it: the column, the width, the ban on dragging and the
    // pointer's picture in column 0.
    mView->SetDebugging(false);
    EXPECT_EQ(mView->columnCount(), 2);
    EXPECT_EQ(mView->minimumWidth(), 202);
    EXPECT_TRUE(mView->dragEnabled());
    EXPECT_FALSE(pointer(mView->topLevelItem(2)->child(1)));
}

// --- Drops

class GmvActionListTreeViewDropTest : public GmvActionListTreeViewTest {
protected:
    // Turns each of the four request signals into a line of text in mEmitted, so a test can
    // compare kind, sources and target at once. The window is shown last and waited for, because
    // the drop tests take their positions from the laid-out rows.
    void SetUp() override {
        GmvActionListTreeViewTest::SetUp();
        QObject::connect(mView, &GmvActionListTreeView::Message_InsertActions,
                         [this](const GTable<int32_t>& ids, const GTreePath& target) {
                             mEmitted.push_back("insert " + Ids(ids) + " at " +
                                                Describe(GTable<GTreePath>{target}));
                         });
        QObject::connect(mView, &GmvActionListTreeView::Message_ImportActions,
                         [this](const GTable<GPathName>& paths, const GTreePath& target) {
                             std::string text = "import";
                             for (int32_t i = 0; i < paths.GetCount(); ++i)
                                 text += " " + editortest::Text(paths[i].GetString());
                             mEmitted.push_back(text + " at " +
                                                Describe(GTable<GTreePath>{target}));
                         });
        QObject::connect(mView, &GmvActionListTreeView::Message_CopyActions,
                         [this](const GTable<GTreePath>& sources, const GTreePath& target) {
                             mEmitted.push_back("copy " + Describe(sources) + " to " +
                                                Describe(GTable<GTreePath>{target}));
                         });
        QObject::connect(mView, &GmvActionListTreeView::Message_MoveActions,
                         [this](const GTable<GTreePath>& sources, const GTreePath& target) {
                             mEmitted.push_back("move " + Describe(sources) + " to " +
                                                Describe(GTable<GTreePath>{target}));
                         });
        mWindow->resize(320, 420);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
    }

    // (0) A, (1) G[(1,0) B, (1,1) C], (2) D, expanded.
    void BuildDropSample() {
        // Group(1, 2) wraps B and C; D moves from index 3 to 2.
        Append({kA, kB, kC, kD});
        Group(1, 2);
        ASSERT_EQ(Tree(), "A G[B C] D");
        mView->RebuildTree();
        mView->expandAll();
    }

    // The toolkit's whole drag over the viewport: enter, move (which sets the indicator), drop.
    // Answers whether the drop event came back accepted.
    bool Drop(const QMimeData& data, Qt::DropAction action, const QPoint& position) {
        // Drag events of a scroll area are delivered to its viewport, and the positions from
        // visualItemRect are in viewport coordinates too.
        QWidget* viewport = mView->viewport();
        // All three actions are offered, so setDropAction alone decides which one the view sees.
        // It has to be repeated for each event, as every event is a new object.
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(position, actions, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setDropAction(action);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(position, actions, &data, Qt::LeftButton, Qt::NoModifier);
        move.setDropAction(action);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(QPointF(position), actions, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(action);
        // sendEvent returns after the event has been handled, so the resulting request is already
        // in mEmitted when this function answers.
        QApplication::sendEvent(viewport, &drop);
        return drop.isAccepted();
    }

    // Stores the table text under the action-id type and nothing else, as a drag from the library
    // would arrive without files or plain text.
    static std::unique_ptr<QMimeData> IdData(const QString& table) {
        auto data = std::make_unique<QMimeData>();
        data->setData(QLatin1String(kActionIDTableMimeType), Utf16Payload(table));
        return data;
    }

    // A point close to the row's top edge, which means in front of the item. Lower is its
    // counterpart at the bottom edge and means behind it; Middle means on the item itself.
    QPoint Upper(QTreeWidgetItem* item) const {
        return mView->visualItemRect(item).topLeft() + QPoint(20, 3);
    }
    QPoint Lower(QTreeWidgetItem* item) const {
        return mView->visualItemRect(item).bottomLeft() + QPoint(20, -1);
    }
    QPoint Middle(QTreeWidgetItem* item) const { return mView->visualItemRect(item).center(); }

    // Requests in the order they arrive. Tests that drop more than once clear it before each drop.
    std::vector<std::string> mEmitted;
};

TEST_F(GmvActionListTreeViewDropTest, LibraryDropsLandAtTheDropLocation) {
    BuildDropSample();
    QTreeWidgetItem* a = mView->topLevelItem(0);
    QTreeWidgetItem* group = mView->topLevelItem(1);
    QTreeWidgetItem* c = group->child(1);
    QTreeWidgetItem* d = mView->topLevelItem(2);
    // Far enough below the last row to hit the empty part of the view, which stands for the end of
    // the top level.
    const QPoint belowAll(40, mView->visualItemRect(d).bottom() + 40);
    // The targets are insert positions, so an index may be one past the last entry: (1,2) is
    // behind C within the group, and (3) is behind D at the top level. The middle of the group's
    // row means its first member position, (1,0).
    const std::vector<std::pair<QPoint, const char*>> cases = {
        {Upper(a), "(0)"},
        // The item below A is the group, a sibling: insert in front of it.
        {Lower(a), "(1)"},
        {Middle(group), "(1,0)"},
        // Below an open group's row the next row is its first member: behind the whole group.
        {Lower(group), "(2)"},
        {Lower(c), "(1,2)"},
        {Upper(c), "(1,1)"},
        {Lower(d), "(3)"},
        {belowAll, "(3)"},
    };
    const auto data = IdData(QStringLiteral("#BEGINTABLE\r\n\"1044\"\r\n#ENDTABLE\r\n"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        mEmitted.clear();
        // A false answer is the normal result and no sign of failure; whether the drop worked
        // shows in mEmitted.
        EXPECT_FALSE(Drop(*data, Qt::CopyAction, c.first)) << "drops are never accepted";
        EXPECT_EQ(mEmitted, std::vector<std::string>{std::string("insert 1044 at ") + c.second});
    }
}

TEST_F(GmvActionListTreeViewDropTest, DropOnAnEmptyViewTargetsTheStart) {
    mView->RebuildTree();
    const auto data =
        IdData(QStringLiteral("#BEGINTABLE\r\n\"1044\"\r\n\"1163\"\r\n#ENDTABLE\r\n"));
    // A link drag of ids inserts just as a copy does. With no row under the pointer and no
    // entries, the end of the list is also its start, (0).
    Drop(*data, Qt::LinkAction, QPoint(30, 30));
    EXPECT_EQ(mEmitted, std::vector<std::string>{"insert 1044 1163 at (0)"});
}

TEST_F(GmvActionListTreeViewDropTest, SourceAndActionChooseTheRequest) {
    BuildDropSample();
    const QPoint end(40, mView->visualItemRect(mView->topLevelItem(2)).bottom() + 40);
    const auto ids = IdData(QStringLiteral("#BEGINTABLE\r\n\"1044\"\r\n#ENDTABLE\r\n"));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/one.oal")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/two.oal"))});
    QMimeData both;
    both.setData(QLatin1String(kActionIDTableMimeType),
                 ids->data(QLatin1String(kActionIDTableMimeType)));
    both.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/three.oal"))});
    // The text looks like an id but lacks the action-id type, so it is ignored unless the drag
    // comes from the view itself.
    QMimeData nothing;
    nothing.setText(QStringLiteral("1044"));

    // Selected in reverse on purpose: the view's own drags name their sources from the selection,
    // in tree order, as "(0) (2)".
    mView->SelectLocations({editortest::At({2}), editortest::At({0})});
    struct Case {
        const char* name;
        const QMimeData* data;
        Qt::DropAction action;
        bool fromSelf;
        std::vector<std::string> emitted;
    };
    // A drag from the view itself looks at the selection and the action, not at the data: copy and
    // move ask for the same, link for nothing. From elsewhere, ids count for copy and link but not
    // for move; files are taken where no ids were, whatever the case's action, so the moved mixed
    // drag falls through to its file.
    const Case cases[] = {
        {"own copy", &nothing, Qt::CopyAction, true, {"copy (0) (2) to (3)"}},
        {"own move", &nothing, Qt::MoveAction, true, {"move (0) (2) to (3)"}},
        {"own link", &nothing, Qt::LinkAction, true, {}},
        {"library move is no id drop", ids.get(), Qt::MoveAction, false, {}},
        {"library link", ids.get(), Qt::LinkAction, false, {"insert 1044 at (3)"}},
        {"files", &files, Qt::MoveAction, false, {"import /tmp/one.oal /tmp/two.oal at (3)"}},
        {"ids win over files when copied", &both, Qt::CopyAction, false, {"insert 1044 at (3)"}},
        {"files of a moved mixed drag",
         &both,
         Qt::MoveAction,
         false,
         {"import /tmp/three.oal at (3)"}},
        {"plain text", &nothing, Qt::CopyAction, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mEmitted.clear();
        // Called directly, because the sent events have no drag source and could not stand for the
        // view's own drags.
        mView->HandleDrop(*c.data, c.action, c.fromSelf, end);
        EXPECT_EQ(mEmitted, c.emitted);
    }

    // A file table from the file-manager views is read before the URI list.
    GTable<GPathName> paths;
    paths.Append(GPathName(GString("/data/lists/Fix.oal")));
    std::unique_ptr<QMimeData> table(MakeFileTableMimeData(paths));
    table->setUrls({QUrl::fromLocalFile(QStringLiteral("/elsewhere.oal"))});
    mEmitted.clear();
    // The data carries both kinds of file list, and a single import with the table's path shows
    // that the URI list is left out entirely and not added.
    Drop(*table, Qt::CopyAction, end);
    EXPECT_EQ(mEmitted, std::vector<std::string>{"import /data/lists/Fix.oal at (3)"});
}

// Malformed and unusual action-id payloads never fail the drop: the tree asks for what can be
// read of them, nothing included.
TEST_F(GmvActionListTreeViewDropTest, MalformedActionIdPayloadsAreReadLeniently) {
    mView->RebuildTree();
    const QString begin = QStringLiteral("#BEGINTABLE\r\n");
    const QString end = QStringLiteral("#ENDTABLE\r\n");
    struct Case {
        const char* name;
        QByteArray payload;
        const char* ids;
    };
    // The same text with its mark and each pair of bytes swapped; the reader must take the byte
    // order from the mark.
    QByteArray bigEndian("\xFE\xFF", 2);
    for (QChar c : begin + QStringLiteral("\"1044\"\r\n") + end) {
        bigEndian.append(char(c.unicode() >> 8));
        bigEndian.append(char(c.unicode() & 0xFF));
    }
    // 13 header characters, two entries of 8 and 11 for the trailer make 40 characters, so 80
    // bytes and 82 with the mark. Taking off 3 leaves an odd 79.
    const QByteArray whole = Utf16Payload(begin + QStringLiteral("\"1044\"\r\n\"2012\"\r\n") + end);
    // A valid table with padding behind it, so the size alone can be the cause when nothing is
    // read: no part of an oversized payload is used.
    QByteArray huge = whole;
    huge.append(QByteArray(kMaxDropPayloadBytes, ' '));
    // The header is required, the trailer is not. Reading stops at the first blank or unclosed
    // entry and keeps the ids before it. An entry counts as far as its digits go, so "12 13" is 12
    // and "abc" is 0, and values beyond 32 bits stop at the limits. The cut at 36 bytes leaves the
    // mark and 17 characters, ending inside the first entry after "104, so no id is read.
    const Case cases[] = {
        {"empty", QByteArray(), ""},
        {"only the mark", QByteArray("\xFF\xFE", 2), ""},
        {"two ids", whole, "1044 2012"},
        {"big-endian mark", bigEndian, "1044"},
        {"no table header", Utf16Payload(QStringLiteral("\"1044\"\r\n") + end), ""},
        {"other first word", Utf16Payload(QStringLiteral("#BEGIN\r\n\"1044\"\r\n") + end), ""},
        {"no trailer", Utf16Payload(begin + QStringLiteral("\"1044\"\r\n")), "1044"},
        {"unclosed quote ends the table",
         Utf16Payload(begin + QStringLiteral("\"7\"\r\n\"1044\r\n") + end), "7"},
        {"blank line ends the entries",
         Utf16Payload(begin + QStringLiteral("\"7\"\r\n\r\n\"8\"\r\n") + end), "7"},
        {"text after the quote is skipped",
         Utf16Payload(begin + QStringLiteral("\"7\" junk\r\n\"8\"\r\n") + end), "7 8"},
        {"lone line ends", Utf16Payload(QStringLiteral("#BEGINTABLE\n\"7\"\r\"8\"\n#ENDTABLE\n")),
         "7 8"},
        {"numbers read as far as they go",
         Utf16Payload(begin +
                      QStringLiteral("\"abc\"\r\n\"  -5x\"\r\n\"+7\"\r\n\"12 13\"\r\n\"\"\r\n") +
                      end),
         "0 -5 7 12 0"},
        {"huge numbers stop at the 32-bit limits",
         Utf16Payload(begin + QStringLiteral("\"99999999999\"\r\n\"-99999999999\"\r\n") + end),
         "2147483647 -2147483648"},
        {"odd byte count is no UTF-16 text", whole.left(whole.size() - 3), ""},
        {"truncated inside an entry", whole.left(36), ""},
        {"zeros", QByteArray(64, '\0'), ""},
        {"beyond the size limit", huge, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setData(QLatin1String(kActionIDTableMimeType), c.payload);
        mEmitted.clear();
        mView->HandleDrop(data, Qt::CopyAction, false, QPoint(30, 30));
        // The request is sent even when no id could be read. The presence of the type decides, not
        // its content, so receivers must cope with an empty table.
        EXPECT_EQ(mEmitted, std::vector<std::string>{"insert " + std::string(c.ids) + " at (0)"});
    }

    // What the library's drag writes is what the tree reads.
    std::unique_ptr<QMimeData> library(MakeActionIDMimeData({1163, 1044, 1163}));
    mEmitted.clear();
    Drop(*library, Qt::CopyAction, QPoint(30, 30));
    // 1163 was passed twice and comes back once, at its first place; the order is otherwise kept
    // and not sorted.
    EXPECT_EQ(mEmitted, std::vector<std::string>{"insert 1163 1044 at (0)"});
}

} // namespace
