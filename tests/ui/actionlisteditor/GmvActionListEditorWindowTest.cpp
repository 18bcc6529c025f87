// The action-list editor window: its pages and panes, the enabling of its buttons, its commands,
// the status row, the partial lock and the import of other lists.
#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"

#include "actiontool/GmtActionTool.h"
#include "core/files/GFileTypeTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "filemanager/GfmtSelection.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/UITestEnvironment.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvGeneralActionPane.h"
#include "ui/actionlisteditor/GmvLockingPane.h"
#include "ui/actionlisteditor/GmvMutatorLogonWindow.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/select-action-panes/GMOvTitledActionPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVCosmeticGroup.h"
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <stdexcept>

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using editortest::kA;
using editortest::kB;
using editortest::kC;
using editortest::kD;
using editortest::kE;
using windowtest::At;

namespace {

// Id of an action that fails validation in the lists built here: {kA, kOr, kB} is reported invalid
// at position 2, and a partially locked list that holds it is described as not correctly
// configured.
constexpr int32_t kOr = 1216;

// The tests drive mWindow through its widgets or by emitting the tree view's messages, then
// compare plain strings. Tree() writes a group as G[...], and Selection() writes 0-based paths, so
// "(1) (1,0)" is the second top-level item and its first child. Buttons() and PaneTitle() add the
// same kind of text for the edit buttons and for the pane on the right.
class GmvActionListEditorWindowTest : public windowtest::EditorWindowTest {
protected:
    // Names the enabled edit buttons in the fixed order of the table, separated by one space, for
    // example "Duplicate Remove Down". No enabled button gives an empty string. The order does not
    // depend on the window, so a test can compare the whole text at once.
    std::string Buttons() const {
        std::string out;
        const std::pair<const char*, QToolButton*> buttons[] = {
            {"Duplicate", mWindow->GetDuplicateButton()},
            {"Remove", mWindow->GetRemoveButton()},
            {"Up", mWindow->GetMoveUpButton()},
            {"Down", mWindow->GetMoveDownButton()},
        };
        for (const auto& button : buttons) {
            if (button.second->isEnabled())
                out += (out.empty() ? "" : " ") + std::string(button.first);
        }
        return out;
    }
    // The title of the group box of a decorated pane, or the placeholder's text.
    QString PaneTitle() const {
        // findChild searches the whole subtree, so the group box has to be tried first: a label
        // inside a decorated pane would otherwise be taken for the placeholder's text. A pane with
        // neither gives a null string, which contains none of the expected titles.
        const QWidget* pane = mWindow->GetPaneHolder()->GetPane();
        if (const auto* box = pane->findChild<QGroupBox*>())
            return box->title();
        if (const auto* label = pane->findChild<QLabel*>())
            return label->text();
        return QString();
    }
};

TEST_F(GmvActionListEditorWindowTest, OpensOnTheGeneralPage) {
    Open({kA, kB});
    // The start is compared and not the whole title, because the part behind the dash depends on
    // the list.
    EXPECT_TRUE(mWindow->windowTitle().startsWith(QStringLiteral("Ostrivo Action List Editor - ")))
        << mWindow->windowTitle().toStdString();
    EXPECT_FALSE(mWindow->isModal());
    QTreeWidget* pages = mWindow->GetPageList();
    ASSERT_EQ(pages->topLevelItemCount(), 2);
    EXPECT_EQ(pages->headerItem()->text(0), QStringLiteral("Properties"));
    EXPECT_EQ(pages->topLevelItem(0)->text(0), QStringLiteral("General Information"));
    EXPECT_EQ(pages->topLevelItem(1)->text(0), QStringLiteral("Locking Information"));
    EXPECT_EQ(pages->currentItem(), pages->topLevelItem(0));
    ASSERT_NE(mWindow->GetGeneralBox(), nullptr);
    EXPECT_EQ(mWindow->GetPaneHolder()->GetPane(), mWindow->GetGeneralBox());
    EXPECT_EQ(mWindow->GetGeneralBox()->title(), QStringLiteral("General Information:"));
    // The general page is current and no action is selected, so there is nothing an edit button
    // could work on.
    EXPECT_EQ(Buttons(), "");
    EXPECT_GE(mWindow->GetPaneHolder()->minimumSizeHint().width(), 480);
    EXPECT_EQ(TreeView().TopLevelItemCount(), 2);
    // No recorder and no debugger: the button stack only holds the edit buttons.
    EXPECT_EQ(mWindow->GetButtonStack()->count(), 1);
    EXPECT_EQ(mWindow->GetShowHideActionsButton()->text(), QStringLiteral(">>"));
    EXPECT_EQ(mWindow->GetShowHideActionsButton()->toolTip(), QStringLiteral("Hide Actions"));
    // A valid list shows no status image and no text.
    EXPECT_TRUE(mWindow->IsListValid());
    EXPECT_TRUE(mWindow->GetStatusLabel()->text().isEmpty());
    EXPECT_EQ(mWindow->GetImageStack()->currentIndex(), 0);
    EXPECT_TRUE(mWindow->GetStatusImage()->isHidden());
}

TEST_F(GmvActionListEditorWindowTest, TakesOverTheToolAndReleasesIt) {
    GAutoPtr<GmtActionListEditorTool> tool(new GmtActionListEditorTool());
    // The raw pointer is taken before OpenTool, because the auto pointer no longer owns the tool
    // afterwards. It is the reference for checking that the window works on this very tool.
    GmtActionListEditorTool* raw = tool.Get();
    ASSERT_TRUE(raw->InsertNewAction(kA, raw->GetEndLocation()));
    OpenTool(tool);
    EXPECT_FALSE(tool.IsOwner());
    EXPECT_EQ(mWindow->GetTool(), raw);
    // An action is selected first so that its pane is up when the list is released. The release
    // then has to clear the tool, the pane and the tree, not just an idle window.
    Select({At({0})});
    mWindow->ReleaseList();
    EXPECT_EQ(mWindow->GetTool(), nullptr);
    EXPECT_EQ(mWindow->GetCurrentActionPane(), nullptr);
    EXPECT_EQ(TreeView().TopLevelItemCount(), 0);
    // Releasing twice and deleting afterwards are harmless.
    mWindow->ReleaseList();
    mWindow.reset();
}

TEST_F(GmvActionListEditorWindowTest, SelectionChoosesThePaneAndTheButtons) {
    Open({kA, kB, kC});
    struct Case {
        const char* name;
        GTable<GTreePath> selection;
        const char* buttons;
        const char* title;
    };
    // Up needs an item above the selection and Down one below it, and a selection counts as
    // movable when it has no gap. In "A B C" the run (0) (1) can go down but not up, while (0) and
    // (2) can go neither way. Duplicate and Remove need at least one action and accept gaps.
    const Case cases[] = {
        {"first", {At({0})}, "Duplicate Remove Down", "Attributes for A:"},
        {"last", {At({2})}, "Duplicate Remove Up", "Attributes for C:"},
        {"two", {At({0}), At({1})}, "Duplicate Remove Down", "Multiple actions selected"},
        {"apart", {At({0}), At({2})}, "Duplicate Remove", "Multiple actions selected"},
        {"none", {}, "", "No actions selected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.selection);
        EXPECT_EQ(Buttons(), c.buttons);
        EXPECT_TRUE(PaneTitle().contains(QString::fromLatin1(c.title)))
            << PaneTitle().toStdString();
        // The page list and the tree share one pane, so choosing in the tree takes the selection
        // from the page list. That holds for the empty selection too, which shows the placeholder
        // and not a page.
        EXPECT_TRUE(mWindow->GetPageList()->selectedItems().isEmpty());
    }
    // The one action's pane is titled, logged and has the actions menu, the decorations of an
    // editor pane.
    Select({At({1})});
    auto* pane = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
    ASSERT_NE(pane, nullptr);
    // Pointers are compared: the pane has to edit the action in the tool's own list, as edits to a
    // copy would not reach the list.
    EXPECT_EQ(pane->GetVisitor(), Tool().GetActionAt(At({1})));

    // Choosing the locking page clears the tree's selection and disables the edit buttons.
    mWindow->GetPageList()->setCurrentItem(mWindow->GetPageList()->topLevelItem(1));
    EXPECT_EQ(Selection(), "");
    EXPECT_EQ(Buttons(), "");
    ASSERT_NE(mWindow->GetLockingBox(), nullptr);
    EXPECT_EQ(mWindow->GetPaneHolder()->GetPane(), mWindow->GetLockingBox());
    EXPECT_EQ(mWindow->GetLockingBox()->title(), QStringLiteral("Locking Information:"));
    EXPECT_EQ(mWindow->GetCurrentActionPane(), nullptr);
    // Back to an action and to the general page: the boxes live on.
    QGroupBox* locking = mWindow->GetLockingBox();
    Select({At({0})});
    mWindow->GetPageList()->setCurrentItem(mWindow->GetPageList()->topLevelItem(0));
    EXPECT_EQ(mWindow->GetPaneHolder()->GetPane(), mWindow->GetGeneralBox());
    // The pointer is the one read before the action was shown, so the locking page is kept while
    // other panes take its place and is not built again.
    EXPECT_EQ(mWindow->GetLockingBox(), locking);
}

// Each command on "A B C D E" (0-based locations): the tree afterwards and what is selected.
TEST_F(GmvActionListEditorWindowTest, CommandsChangeTheTreeAndSelectTheResult) {
    struct Case {
        const char* name;
        GTable<GTreePath> selection;
        std::function<void(GmvActionListEditorWindow&)> command;
        const char* tree;
        const char* selected;
    };
    // Takes the getter, not the button, because the window of a case does not exist yet when the
    // table is built. The enabled state is asserted since click() on a disabled button does
    // nothing, which would show up merely as a wrong tree. The assertion leaves only the lambda;
    // the case still goes on to compare the tree.
    auto click = [](QToolButton* (GmvActionListEditorWindow::*button)() const) {
        return [button](GmvActionListEditorWindow& w) {
            QToolButton* b = (w.*button)();
            ASSERT_TRUE(b->isEnabled());
            b->click();
        };
    };
    // The same for an entry of the tree's context menu, which is triggered without opening the
    // menu. Its visibility follows from the selection, so Select has to come before the command.
    auto menu = [](QAction* (GmvActionListTreeView::*entry)() const) {
        return [entry](GmvActionListEditorWindow& w) {
            QAction* action = (w.GetTreeView()->*entry)();
            ASSERT_TRUE(action->isVisible());
            action->trigger();
        };
    };
    // The selected paths are those after the command. Duplicating (1) and (2) puts the copies
    // behind the run, at (3) and (4). Removing (1) and (2) selects D, which has moved up to (1);
    // removing (3) and (4) leaves nothing behind the gap, so the new last item (2) is selected. A
    // group takes the place of its first member: grouping (0) and (2) pulls C forward into the
    // group at (0), in front of B.
    const Case cases[] = {
        {"duplicate a run",
         {At({1}), At({2})},
         click(&GmvActionListEditorWindow::GetDuplicateButton),
         "A B C B C D E",
         "(3) (4)"},
        {"move a run up",
         {At({1}), At({2})},
         click(&GmvActionListEditorWindow::GetMoveUpButton),
         "B C A D E",
         "(0) (1)"},
        {"move a run down",
         {At({1}), At({2})},
         click(&GmvActionListEditorWindow::GetMoveDownButton),
         "A D B C E",
         "(2) (3)"},
        {"move the last up from the menu",
         {At({4})},
         menu(&GmvActionListTreeView::GetMoveUpAction),
         "A B C E D",
         "(3)"},
        {"remove two in the middle",
         {At({1}), At({2})},
         click(&GmvActionListEditorWindow::GetRemoveButton),
         "A D E",
         "(1)"},
        {"remove the last two",
         {At({3}), At({4})},
         click(&GmvActionListEditorWindow::GetRemoveButton),
         "A B C",
         "(2)"},
        {"remove from the menu",
         {At({0})},
         menu(&GmvActionListTreeView::GetRemoveAction),
         "B C D E",
         "(0)"},
        {"group a run",
         {At({1}), At({2})},
         menu(&GmvActionListTreeView::GetMakeGroupAction),
         "A G[B C] D E",
         "(1) (1,0) (1,1)"},
        {"group apart",
         {At({0}), At({2})},
         [](GmvActionListEditorWindow& w) { emit w.GetTreeView()->Message_MakeGroup(); },
         "G[A C] B D E",
         "(0) (0,0) (0,1)"},
        {"drop a copy",
         {At({0}), At({1})},
         [](GmvActionListEditorWindow& w) {
             // (5) is one past the last of the five items, so the copies are appended and the
             // originals stay where they are.
             emit w.GetTreeView()->Message_CopyActions({At({0}), At({1})}, At({5}));
         },
         "A B C D E A B",
         "(5) (6)"},
        {"drop a move",
         {At({0})},
         [](GmvActionListEditorWindow& w) {
             // The target counts in the list before the move: (3) is the gap in front of D. Once A
             // is taken out that gap has become (2), which is where A lands and what is selected.
             emit w.GetTreeView()->Message_MoveActions({At({0})}, At({3}));
         },
         "B C A D E",
         "(2)"},
        {"drop without sources",
         {At({0})},
         [](GmvActionListEditorWindow& w) {
             // Without sources neither the list nor the selection may change, even though the
             // target is a valid one.
             emit w.GetTreeView()->Message_MoveActions({}, At({3}));
         },
         "A B C D E",
         "(0)"},
    };
    // Commands change the list, so each case starts from a new window on the same five actions,
    // and that window is destroyed before the next one opens.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({kA, kB, kC, kD, kE});
        Select(c.selection);
        c.command(*mWindow);
        EXPECT_EQ(Tree(), c.tree);
        EXPECT_EQ(Selection(), c.selected);
        mWindow.reset();
    }
}

TEST_F(GmvActionListEditorWindowTest, MovingDownMakesTheLastOfTheRunCurrent) {
    Open({kA, kB, kC, kD, kE});
    Select({At({1}), At({2})});
    mWindow->GetMoveDownButton()->click();
    // The current item is separate from the selection in a tree widget. The run lands on (2) and
    // (3), and the last of it has to be current.
    EXPECT_EQ(TreeView().currentItem(), TreeView().topLevelItem(3));
    EXPECT_TRUE(PaneTitle().contains(QStringLiteral("Multiple actions selected")));
}

TEST_F(GmvActionListEditorWindowTest, RemovalsSelectTheRightNeighbour) {
    // Removing a group's only child selects the group.
    Open({kA, kB, kC});
    // Both arguments are locations and both ends belong to the group: (1, 1) wraps B alone, while
    // (1, 3) would wrap three items.
    Group(1, 1);
    ASSERT_EQ(Tree(), "A G[B] C");
    TreeView().expandAll();
    Select({At({1, 0})});
    mWindow->GetRemoveButton()->click();
    EXPECT_EQ(Tree(), "A G[] C");
    // The emptied group is not removed along with its last child, so it is there to be selected in
    // the child's place.
    EXPECT_EQ(Selection(), "(1)");
    EXPECT_TRUE(PaneTitle().contains(QStringLiteral("Attributes for")));

    // Removing everything shows the general page.
    Select({At({0}), At({1}), At({2})});
    mWindow->GetRemoveButton()->click();
    EXPECT_EQ(Tree(), "");
    EXPECT_EQ(mWindow->GetPaneHolder()->GetPane(), mWindow->GetGeneralBox());
    EXPECT_EQ(Buttons(), "");
}

TEST_F(GmvActionListEditorWindowTest, UngroupSelectsTheFormerChildren) {
    Open({kA, kB, kC, kD, kE});
    Group(1, 3);
    ASSERT_EQ(Tree(), "A G[B C D] E");
    TreeView().expandAll();
    Select({At({1})});
    QAction* ungroup = TreeView().GetUngroupAction();
    ASSERT_TRUE(ungroup->isVisible());
    ungroup->trigger();
    EXPECT_EQ(Tree(), "A B C D E");
    // The children take over the group's place in their old order: B stands at (1), where the
    // group was, and E moves from (2) to (4).
    EXPECT_EQ(Selection(), "(1) (2) (3)");
}

TEST_F(GmvActionListEditorWindowTest, LibraryIdsGoBehindTheSelectionAndBecomeRecent) {
    Open({kA, kB, kC});
    Group(1, 2);
    TreeView().expandAll();
    // A drop's target is used as it is; the tool puts the ids there last first.
    emit TreeView().Message_InsertActions({kD, kE}, At({2}));
    EXPECT_EQ(Tree(), "A G[B C] E D");
    // Both ids go in at the same location: D is put at (2), then E is put at (2) and pushes D to
    // (3). The selection covers both new actions, and the group in front of them is untouched.
    EXPECT_EQ(Selection(), "(2) (3)");
    // An empty id table, and a target the list no longer has, change nothing.
    emit TreeView().Message_InsertActions({}, At({0}));
    // (9) lies far behind the last item, and in the next line (1,5) lies behind the end of a group
    // that has two children. Such a target is ignored and not moved to the nearest valid place.
    emit TreeView().Message_InsertActions({kA}, At({9}));
    emit TreeView().Message_InsertActions({kA}, At({1, 5}));
    // (0,0) would be a child of A, which is not a group and cannot take one.
    emit TreeView().Message_CopyActions({At({0})}, At({0, 0}));
    // (1,1) lies inside the group that is to be moved, so the move would put the group into
    // itself.
    emit TreeView().Message_MoveActions({At({1})}, At({1, 1}));
    EXPECT_EQ(Tree(), "A G[B C] E D");

    // With an action inside the group selected, right behind it; the first id of the table
    // becomes the most recent action of the library.
    Select({At({1, 0})});
    // Again each id goes in at the same place: E lands at (1,1), then D lands there and pushes E
    // to (1,2), which gives B D E C inside the group.
    emit TreeView().Message_InsertActions({kE, kD}, At({1, 1}));
    EXPECT_EQ(Tree(), "A G[B D E C] E D");
    EXPECT_EQ(Selection(), "(1,1) (1,2)");
    // A tool created here sees the ids that the window recorded, so the recent actions are not
    // kept in the window's own list tool.
    GmtActionTool library;
    GTable<int32_t> recents;
    library.CategoryActionIDs(GmtActionTool::kRecentActions, recents);
    // More than two entries are allowed, since earlier insertions count as recent too. The
    // assertion also guards the two index accesses below.
    ASSERT_GE(recents.GetCount(), 2);
    // The newest entry stands at the end of the table. Of {kE, kD} the first id has to be the
    // newest, so kE comes last with kD right before it.
    EXPECT_EQ(recents[recents.GetCount() - 1], kE);
    EXPECT_EQ(recents[recents.GetCount() - 2], kD);
}

TEST_F(GmvActionListEditorWindowTest, InvalidListShowsTheFirstFailingAction) {
    Open({kA, kOr, kB});
    EXPECT_FALSE(mWindow->IsListValid());
    EXPECT_FALSE(mWindow->GetStatusImage()->isHidden());
    EXPECT_EQ(mWindow->GetStatusImageName(), QStringLiteral("AL_NotOke.png"));
    GString message;
    int32_t position = 0;
    // The tool is asked directly for the message and the position, so the label is compared with
    // what validation reports and the test does not fix its wording.
    ASSERT_FALSE(Tool().ValidateActions(message, position));
    EXPECT_EQ(mWindow->GetStatusLabel()->text(), QStringFromGString(message));
    EXPECT_FALSE(mWindow->GetStatusLabel()->text().isEmpty());
    EXPECT_EQ(mWindow->GetImageStack()->currentIndex(), 0);

    mWindow->GetStatusImage()->click();
    // Positions from the validation start at 1 and tree items at 0: kOr is the second action, so
    // position 2 is item 1. Clicking the status image makes that item current.
    EXPECT_EQ(TreeView().currentItem(), TreeView().topLevelItem(position - 1));
    EXPECT_EQ(position, 2);

    // Removing the failing action makes the list valid again.
    Select({At({1})});
    mWindow->GetRemoveButton()->click();
    EXPECT_TRUE(mWindow->IsListValid());
    EXPECT_TRUE(mWindow->GetStatusImage()->isHidden());
    EXPECT_TRUE(mWindow->GetStatusLabel()->text().isEmpty());
}

TEST_F(GmvActionListEditorWindowTest, DisclosureKeepsTheRightEdge) {
    Open({kA});
    mWindow->show();
    // The sizes compared below count only once the window is on the screen and its layout has been
    // applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
    QPushButton* button = mWindow->GetShowHideActionsButton();
    ASSERT_FALSE(mWindow->GetAddActionPanel()->isHidden());
    const int right = mWindow->geometry().right();
    const int panel = mWindow->GetAddActionPanel()->width();
    button->click();
    EXPECT_TRUE(mWindow->GetAddActionPanel()->isHidden());
    EXPECT_EQ(button->text(), QStringLiteral("<<"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Show Actions"));
    // The right edge is held, so a change of width has to show at the left edge. Without that, the
    // button under the pointer would move away with each click.
    EXPECT_EQ(mWindow->geometry().right(), right);
    button->click();
    EXPECT_FALSE(mWindow->GetAddActionPanel()->isHidden());
    EXPECT_EQ(button->text(), QStringLiteral(">>"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Hide Actions"));
    EXPECT_EQ(mWindow->geometry().right(), right);
    // Showing the panel again has to restore its former width; otherwise the window would change a
    // little with each round of hiding and showing.
    EXPECT_EQ(mWindow->GetAddActionPanel()->width(), panel);

    // A double-click on an action hides the right column, a second one shows it again.
    emit TreeView().Message_DoubleClickedAction(At({0}));
    EXPECT_TRUE(mWindow->GetRightColumn()->isHidden());
    emit TreeView().Message_DoubleClickedAction(At({0}));
    EXPECT_FALSE(mWindow->GetRightColumn()->isHidden());
}

// The geometry the window class keeps excludes the library: leaving narrows the window by the
// library's width with its right edge kept, down to the width its other parts need (a window the
// screen held narrower than all its parts keeps that); Escape leaves like Cancel.
TEST_F(GmvActionListEditorWindowTest, LeavingDropsTheLibraryFromTheGeometry) {
    // Both buttons have to leave the same geometry behind. The list is not changed here, so Cancel
    // closes the window without asking.
    const QDialogButtonBox::StandardButton buttons[] = {QDialogButtonBox::Cancel,
                                                        QDialogButtonBox::Ok};
    for (QDialogButtonBox::StandardButton button : buttons) {
        SCOPED_TRACE(button == QDialogButtonBox::Ok ? "OK" : "Cancel");
        Open({kA, kB});
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
        ASSERT_FALSE(mWindow->GetAddActionPanel()->isHidden());
        // The width that leaving takes off. It is read before the click, together with the
        // position and the width, because closing changes the geometry.
        const int remembered = mWindow->GetRememberedPanelWidth();
        ASSERT_GT(remembered, 0);
        const QPoint position = mWindow->pos();
        const int width = mWindow->width();
        QSignalSpy finished(mWindow.get(), &QDialog::finished);
        mWindow->GetButtonBox()->button(button)->click();
        EXPECT_EQ(finished.count(), 1);
        // A window 1000 wide with a remembered width of 300 and a minimum of 600 ends 700 wide,
        // and its left edge moves 300 to the right. With a minimum of 800 it stops at 800 and
        // moves by 200, so the right edge stays in place in both cases.
        const int kept = std::max(width - remembered, mWindow->minimumWidth());
        EXPECT_EQ(mWindow->width(), kept);
        EXPECT_EQ(mWindow->pos(), position + QPoint(width - kept, 0));
        // Excludes the case in which the minimum width swallows the whole reduction and the checks
        // above would hold for an unchanged window.
        EXPECT_LT(mWindow->width(), width);
        mWindow.reset();
    }

    Open({kA});
    mWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
    QSignalSpy rejected(mWindow.get(), &QDialog::rejected);
    QTest::keyClick(mWindow.get(), Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
}

TEST_F(GmvActionListEditorWindowTest, PartiallyLockedListNeedsItsPassword) {
    scratch::ScratchFolder folder;
    const std::string path = folder.Path("Locked.oal");
    // The last two arguments are the password and the lock mode. Mode 2 is the partial lock: the
    // list opens and can be looked at, but not changed until the password is given.
    windowtest::WriteListFile(path, "Locked", "", {new GONamedTestVisitor(kA, 0, "A")}, "secret",
                              2);
    OpenFile(path);
    ASSERT_EQ(Tool().GetList().GetLockMode(), 2);
    EXPECT_FALSE(mWindow->MayEdit());
    EXPECT_EQ(mWindow->GetImageStack()->currentIndex(), 1);
    EXPECT_EQ(mWindow->GetStatusLabel()->text(),
              QStringLiteral("Partially locked Action List. Press the lock icon to unlock and "
                             "make changes."));
    // An item view receives drops on its viewport, so the flag is read there and not on the view
    // itself.
    EXPECT_FALSE(TreeView().viewport()->acceptDrops());
    EXPECT_FALSE(mWindow->GetAddActionPanel()->isEnabled());
    // Selecting still works under the lock, but no edit button follows the selection, and the
    // import entry stays hidden as well.
    Select({At({0})});
    EXPECT_EQ(Buttons(), "");
    EXPECT_FALSE(TreeView().GetImportAction()->isVisible());

    // A wrong password, then Cancel: nothing changes.
    {
        // The driver has to exist before the lock image is clicked: the logon window is modal, so
        // the click returns only after the lambda has closed it.
        uitest::ModalDriver<GmvMutatorLogonWindow> driver([](GmvMutatorLogonWindow* w) {
            w->GetPasswordField()->setText(QStringLiteral("wrong"));
            w->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
            // A wrong password keeps the logon window open for another try. Without the Cancel
            // that follows, the click on the lock image would not return.
            EXPECT_TRUE(w->isVisible());
            w->GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
        });
        mWindow->GetLockImage()->click();
    }
    EXPECT_FALSE(mWindow->MayEdit());

    // The right one unlocks everything at once.
    {
        uitest::ModalDriver<GmvMutatorLogonWindow> driver([](GmvMutatorLogonWindow* w) {
            w->GetPasswordField()->setText(QStringLiteral("secret"));
            w->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        });
        mWindow->GetLockImage()->click();
    }
    EXPECT_TRUE(mWindow->MayEdit());
    EXPECT_EQ(mWindow->GetImageStack()->currentIndex(), 0);
    EXPECT_TRUE(mWindow->GetStatusLabel()->text().isEmpty());
    EXPECT_TRUE(TreeView().viewport()->acceptDrops());
    EXPECT_TRUE(mWindow->GetAddActionPanel()->isEnabled());
    Select({At({0})});
    // The list holds a single action, so Up and Down stay disabled even without the lock.
    EXPECT_EQ(Buttons(), "Duplicate Remove");
}

TEST_F(GmvActionListEditorWindowTest, InvalidPartiallyLockedListSaysSo) {
    scratch::ScratchFolder folder;
    const std::string path = folder.Path("Locked.oal");
    windowtest::WriteListFile(
        path, "Locked", "", {new GONamedTestVisitor(kA, 0, "A"), CreateVisitor(kOr)}, "secret", 2);
    OpenFile(path);
    EXPECT_FALSE(mWindow->IsListValid());
    // The text about the lock goes before the message of the failing action: the user has to
    // unlock first, so the fault is only hinted at in the parentheses.
    EXPECT_EQ(mWindow->GetStatusLabel()->text(),
              QStringLiteral("Partially locked Action List. Press the lock icon (Action List is "
                             "not correctly configured) to unlock and make changes."));
}

// --- Import

class GmvActionListEditorImportTest : public GmvActionListEditorWindowTest {
protected:
    // Writes a list file into the test's folder and returns its path. Without a password and a
    // lock mode the list is unlocked, so importing it asks for nothing.
    std::string Write(const char* file, const char* name, const char* description,
                      std::vector<GOVisitorBase*> visitors, const char* password = nullptr,
                      int32_t lockMode = 0) {
        const std::string path = mFolder.Path(file);
        windowtest::WriteListFile(path, name, description, visitors, password, lockMode);
        return path;
    }
    static GTable<GPathName> Paths(std::initializer_list<std::string> paths) {
        GTable<GPathName> out;
        for (const std::string& path : paths)
            out.Append(vvtest::PathOf(path));
        return out;
    }
    static std::string GroupText(const GOVisitorBase* group, const char* key) {
        // The value is held in a local because the text is read through a plain pointer into it,
        // which has to stay valid until the copy is returned.
        const GSharedObject<GValueImp> value =
            group->GetSetting(GBuffer(key, int32_t(strlen(key))));
        const GString* text = GetValueAs<GString>(value.Get());
        return text ? editortest::Text(*text) : std::string("<none>");
    }

    // Belongs to the fixture and not to Write, so the folder lasts as long as the test that opens
    // the returned paths.
    scratch::ScratchFolder mFolder;
};

TEST_F(GmvActionListEditorImportTest, EachListBecomesANamedGroup) {
    const std::string one =
        Write("One.oal", "First list", "Fixes lines",
              {new GONamedTestVisitor(kC, 0, "C"), new GONamedTestVisitor(kD, 0, "D"),
               new GONamedTestVisitor(kE, 0, "E")});
    const std::string two =
        Write("Two.oal", "Second list", "", {new GONamedTestVisitor(kE, 0, "E")});
    Open({kA, kB, kC});
    // After (1): the first group at (2), the second at (3).
    Select({At({1})});
    emit TreeView().Message_ImportActions(Paths({one, two}), At({2}));
    EXPECT_EQ(Tree(), "A B G[C D E] G[E] C");
    // Each imported group is selected together with its children. The two groups push C from (2)
    // to (4).
    EXPECT_EQ(Selection(), "(2) (2,0) (2,1) (2,2) (3) (3,0)");
    const GOVisitorBase* first = Tool().GetActionAt(At({2}));
    ASSERT_NE(first, nullptr);
    // The name and the description stored in the file become the group's settings "Name" and
    // "Comment".
    EXPECT_EQ(GroupText(first, "Name"), "First list");
    EXPECT_EQ(GroupText(first, "Comment"), "Fixes lines");
    EXPECT_EQ(GroupText(Tool().GetActionAt(At({3})), "Name"), "Second list");
    EXPECT_EQ(TreeView().topLevelItem(2)->text(0).toStdString().find("First list") !=
                  std::string::npos,
              true);
}

TEST_F(GmvActionListEditorImportTest, FailuresAreGatheredInOneMessage) {
    const std::string locked =
        Write("Locked.oal", "Locked", "", {new GONamedTestVisitor(kC, 0, "C")}, "secret", 1);
    const std::string empty = Write("Empty.oal", "Empty", "", {});
    const std::string garbage = mFolder.Path("Garbage.oal");
    scratch::WriteFile(garbage, "%PDF-1.4\nnot an action list\n");
    const std::string missing = mFolder.Path("Missing.oal");
    const QString lockedLine =
        QStringLiteral("Action List '%1' is partially or completely locked and no valid password "
                       "was given.")
            .arg(QString::fromStdString(locked));
    const QString garbageLine = QStringLiteral("The file '%1' is not a valid Action List.")
                                    .arg(QString::fromStdString(garbage));
    const QString missingLine = QStringLiteral("The file '%1' is not a valid Action List.")
                                    .arg(QString::fromStdString(missing));
    // Builds a driver that refuses the password. The caller keeps the returned pointer in its
    // block, because the driver has to be alive while the emit opens the logon window.
    auto cancelPassword = [] {
        return std::make_unique<uitest::ModalDriver<GmvMutatorLogonWindow>>(
            [](GmvMutatorLogonWindow* w) { w->reject(); });
    };
    // All blocks share this window. The first three must leave the tree at "A", so the import that
    // succeeds has to come last.
    Open({kA});

    {
        SCOPED_TRACE("only a refused password: no message");
        uitest::ScopedScriptedUserMessage messages;
        auto driver = cancelPassword();
        emit TreeView().Message_ImportActions(Paths({locked}), At({1}));
        EXPECT_EQ(Tree(), "A");
    }
    {
        SCOPED_TRACE("a list without actions adds and says nothing");
        uitest::ScopedScriptedUserMessage messages;
        emit TreeView().Message_ImportActions(Paths({empty}), At({1}));
        EXPECT_EQ(Tree(), "A");
    }
    {
        SCOPED_TRACE("refused and unusable: every line, in order");
        uitest::ScopedScriptedUserMessage messages;
        // Three files fail, but one message is expected for all of them.
        messages->Expect("ShowError", 0);
        auto driver = cancelPassword();
        emit TreeView().Message_ImportActions(Paths({locked, garbage, missing}), At({1}));
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title,
                  QStringLiteral("The Action Lists could not be imported."));
        // The lines follow the order of the paths, and each ends with a line break, the last one
        // too. The refused list has its line here because other files failed as well; refused on
        // its own, as in the first block, it gives no message.
        EXPECT_EQ(messages->Requests()[0].text,
                  lockedLine + "\n" + garbageLine + "\n" + missingLine + "\n");
        EXPECT_EQ(Tree(), "A");
    }
    {
        SCOPED_TRACE("the right password imports");
        uitest::ModalDriver<GmvMutatorLogonWindow> driver([](GmvMutatorLogonWindow* w) {
            w->GetPasswordField()->setText(QStringLiteral("secret"));
            w->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        });
        // (0) is the place in front of A, so the new group comes first and A moves to (1).
        emit TreeView().Message_ImportActions(Paths({locked}), At({0}));
        EXPECT_EQ(Tree(), "G[C] A");
    }
}

// "Import Action List..." chooses the lists in the action-list database, several at once, and
// imports them behind the selection.
TEST_F(GmvActionListEditorImportTest, ChosenListsAreImportedBehindTheSelection) {
    const std::string root = mFolder.Path("Lists");
    ::mkdir(root.c_str(), 0755);
    const std::string one = root + "/One.oal";
    const std::string two = root + "/Two.oal";
    windowtest::WriteListFile(one, "First list", "", {new GONamedTestVisitor(kC, 0, "C")});
    windowtest::WriteListFile(two, "Second list", "", {new GONamedTestVisitor(kD, 0, "D")});
    GfmFileManagerSet set(FindFileType(5), 0, GBuffer());
    // The folder is added as a database so that the selection window has the two lists to offer.
    // It has to exist with its files before the selection is set below.
    set.GetAdditionalDatabases()->InsertDatabase(0, vvtest::PathOf(root));
    GfmFileManagerSet::Register(FindFileType(5), &set);
    GTable<GPathName> both;
    both.Append(vvtest::PathOf(one));
    both.Append(vvtest::PathOf(two));
    // Both files are selected beforehand, so the driver only has to press OK when the window
    // opens.
    ASSERT_TRUE(set.GetSelection()->SetSelection(both, true));

    Open({kA, kB});
    Select({At({0})});
    QString title;
    bool multiple = false;
    {
        // The title and the selection mode are copied out while the window is open and compared
        // later, since the window is closed by the time trigger() returns.
        uitest::ModalDriver<GfmvSelectFileWindow> driver([&](GfmvSelectFileWindow* w) {
            title = w->windowTitle();
            multiple = w->GetTreeView()->GetTreeView()->selectionMode() ==
                       QAbstractItemView::ExtendedSelection;
            w->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        });
        QAction* import = TreeView().GetImportAction();
        ASSERT_TRUE(import->isVisible());
        import->trigger();
    }
    EXPECT_EQ(title, QStringLiteral("Select Action List"));
    EXPECT_TRUE(multiple);
    // The selection is (0), so the lists go to (1) and (2), in the order in which they were
    // chosen, and B moves to (3).
    EXPECT_EQ(Tree(), "A G[C] G[D] B");
    EXPECT_EQ(Selection(), "(1) (1,0) (2) (2,0)");

    // Cancel imports nothing.
    {
        uitest::ModalDriver<GfmvSelectFileWindow> driver([](GfmvSelectFileWindow* w) {
            w->GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
        });
        // The library panel's message leads to the same selection window as the menu entry, so the
        // same kind of driver can answer it.
        emit mWindow->GetAddActionPanel()->Message_AddActionList();
    }
    EXPECT_EQ(Tree(), "A G[C] G[D] B");
}

} // namespace

// Leaving by Cancel or Escape after a change asks before the change is dropped: No keeps the
// window and the change, Yes closes it. Looking at actions or pages is no change.
TEST_F(GmvActionListEditorWindowTest, LeavingWithChangesAsksBeforeDiscardingThem) {
    struct Case {
        const char* name;
        std::function<void()> act;
        bool asks;
        bool byEscape;
    };
    const Case cases[] = {
        {"actions and pages looked at",
         [this] {
             // Selecting an action and switching pages puts other panes up and fills their fields,
             // which must not be taken for an edit.
             Select({At({1})});
             mWindow->GetPageList()->setCurrentItem(mWindow->GetPageList()->topLevelItem(1));
             mWindow->GetPageList()->setCurrentItem(mWindow->GetPageList()->topLevelItem(0));
         },
         false, false},
        {"an action removed",
         [this] {
             Select({At({0})});
             mWindow->GetRemoveButton()->click();
         },
         true, false},
        {"the name typed",
         [this] {
             // One typed character has to count as a change at once, without the focus leaving the
             // field.
             uitest::TypeText(mWindow->GetGeneralPane()->GetNameField(), QStringLiteral("x"));
         },
         true, false},
        {"an action removed, left by Escape",
         [this] {
             Select({At({2})});
             mWindow->GetRemoveButton()->click();
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({kA, kB, kC});
        mWindow->show();
        c.act();
        // Taken after the change, so comparing with it later shows that No keeps the changed list
        // and does not bring back the old one.
        const std::string tree = Tree();
        // Both ways out have to end in the same question. The lambda is called twice when the case
        // asks: once answered with No, once with Yes.
        const auto leave = [&] {
            if (c.byEscape)
                QTest::keyClick(mWindow.get(), Qt::Key_Escape);
            else
                mWindow->GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
        };
        EXPECT_EQ(mWindow->HasUnsavedChanges(), c.asks);
        if (c.asks) {
            {
                // The block ends this script before the one for Yes begins, so the count of
                // requests covers only the first attempt to leave.
                uitest::ScopedScriptedUserMessage messages;
                messages->Expect("AskYesNo", uitest::Press::No);
                leave();
                ASSERT_EQ(1u, messages->Requests().size());
                EXPECT_EQ(QString("Discard Changes"), messages->Requests()[0].title);
            }
            EXPECT_TRUE(mWindow->isVisible()) << "No keeps the window";
            EXPECT_EQ(Tree(), tree) << "and the change";
            uitest::ScopedScriptedUserMessage messages;
            messages->Expect("AskYesNo", uitest::Press::Yes);
            leave();
        } else {
            // No question is scripted here, and the empty request list shows that the window
            // closed without asking.
            uitest::ScopedScriptedUserMessage messages;
            leave();
            EXPECT_TRUE(messages->Requests().empty());
        }
        EXPECT_FALSE(mWindow->isVisible());
        mWindow.reset();
    }
}

namespace {

// The list's name stands in the title as soon as it is typed.
TEST_F(GmvActionListEditorWindowTest, TheTitleFollowsTheTypedName) {
    Open({kA});
    mWindow->show();
    // Cleared first so that the title ends in exactly the typed text, whatever name the list had.
    mWindow->GetGeneralPane()->GetNameField()->clear();
    uitest::TypeText(mWindow->GetGeneralPane()->GetNameField(), QStringLiteral("Trim check"));
    EXPECT_EQ(mWindow->windowTitle(), QStringLiteral("Ostrivo Action List Editor - Trim check"));
}

// However wide a pane, the window stays within the screen's available width with OK and Cancel
// inside it; the pane column scrolls. The offscreen screen is 800 pixels wide.
TEST_F(GmvActionListEditorWindowTest, TheWindowStaysWithinTheScreen) {
    Open({kA, kB});
    mWindow->show();
    const int available = mWindow->screen()->availableGeometry().width();
    // On a wide screen the width checks below would say little, so the test stops here instead of
    // passing without meaning.
    ASSERT_LE(available, 1024) << "the test needs a small screen";
    // On a screen 800 pixels wide the pane asks for 2400, which the window could not follow
    // without leaving the screen.
    mWindow->GetGeneralPane()->setMinimumWidth(3 * available);
    // Leaving the general page and coming back puts the widened pane into the column again, so the
    // window has to cope with its new minimum width.
    mWindow->GetPageList()->setCurrentItem(mWindow->GetPageList()->topLevelItem(1));
    mWindow->GetPageList()->setCurrentItem(mWindow->GetPageList()->topLevelItem(0));
    // Layout changes are posted as events. They have to be handled before the sizes are read.
    QCoreApplication::processEvents();
    EXPECT_LE(mWindow->minimumWidth(), available);
    EXPECT_LE(mWindow->width(), available);
    for (QDialogButtonBox::StandardButton which :
         {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        QPushButton* button = mWindow->GetButtonBox()->button(which);
        // The button's rectangle is in its own coordinates, so its right edge is mapped to the
        // window before it is compared with the window's width.
        const QPoint right = button->mapTo(mWindow.get(), button->rect().topRight());
        EXPECT_LE(right.x(), mWindow->width()) << button->text().toStdString();
    }
    // The pane keeps its width inside the column, which scrolls.
    EXPECT_GE(mWindow->GetPaneHolder()->width(), 3 * available);
}

// A long action name is cut in the pane's title, which then tells it whole in its tool tip.
TEST_F(GmvActionListEditorWindowTest, LongTitlesAreCutWithTheWholeInTheToolTip) {
    struct Case {
        const char* name;
        QString title;
        bool cut;
    };
    const Case cases[] = {
        {"a short title", QStringLiteral("Attributes for Page count"), false},
        {"a long title", QStringLiteral("Attributes for ") + QString(200, QLatin1Char('W')), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the pane so that it is destroyed after it. In the other order the parent
        // would delete its child, which lives on the stack.
        QWidget parent;
        GMOvTitledActionPane pane(&parent, GStringFromQString(c.title, false));
        auto* box = pane.findChild<QGroupBox*>();
        ASSERT_NE(box, nullptr);
        // The shown title differs from the given one exactly when it was cut. For a short title
        // the tool tip has to stay empty, as it would just repeat the title.
        EXPECT_EQ(box->title() != c.title, c.cut);
        EXPECT_EQ(box->toolTip(), c.cut ? c.title : QString());
        // Measured in the box's own font, because the limit is a width of 400 pixels and not a
        // number of characters.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()), 400);
        if (c.cut) {
            // U+2026 is the single ellipsis character, not three dots.
            EXPECT_TRUE(box->title().endsWith(QChar(0x2026))) << box->title().toStdString();
        }
    }
}

// A handler of the window that fails is reported through the event guard as an unexpected
// error with its text; the window stays open on its list, and the file is not touched.
TEST_F(GmvActionListEditorWindowTest, AFailingHandlerIsReportedAndTheListStaysAsItWas) {
    scratch::ScratchFolder folder;
    const std::string path = folder.Path("Guarded.oal");
    // A fatal failure inside the helper would return from the helper alone. The wrapper stops the
    // test too, so it does not go on with a file that was not written.
    ASSERT_NO_FATAL_FAILURE(windowtest::WriteListFile(
        path, "Guarded", "",
        {new GONamedTestVisitor(kA, 0, "A"), new GONamedTestVisitor(kB, 0, "B")}));
    const std::string before = scratch::ReadFile(path);
    OpenFile(path);
    mWindow->show();
    // The guard and the scripted message have to be in place before events are processed, because
    // the exception is thrown from there.
    uitest::ScopedEventGuard guard;
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    // The timer does not run the handler here but from the event loop, so the exception goes
    // through event handling, where the guard can catch it. Thrown directly, it would end the test
    // instead.
    QTimer::singleShot(0, mWindow.get(), [] { throw std::runtime_error("the handler fails"); });
    QCoreApplication::processEvents();
    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Unexpected Error"));
    // Only the start is compared, so further text may follow the reason.
    EXPECT_TRUE(messages->Requests()[0].text.startsWith(
        QStringLiteral("The command could not be completed: the handler fails")));
    EXPECT_TRUE(mWindow->isVisible());
    EXPECT_EQ(Tree(), "A B");
    // The window goes on answering the user.
    Select({At({0})});
    mWindow->GetRemoveButton()->click();
    EXPECT_EQ(Tree(), "B");
    // Removing an action changes the list in the window only. Nothing was saved, so the file has
    // to match what was read before it was opened.
    EXPECT_EQ(scratch::ReadFile(path), before);
}

} // namespace
