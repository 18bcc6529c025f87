// The editor window from opening a file to committing it as the view manager does: the verifier
// and the lock question before accepting, the file qpdf reads afterwards, Cancel leaving the file
// alone, and a whole edit with the library, a pane, the move and group commands.
#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"

#include "actiontool/GmtActionListVerifier.h"
#include "core/memory/GConcreteValueImp.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/actionlisteditor/GmvActionIDDrag.h"
#include "ui/actionlisteditor/GmvAddActionListModels.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/actionlisteditor/GmvLockingPane.h"
#include "ui/add-action-panes/GMOvActionsMenuDecorator.h"
#include "ui/check-action-panes/GMOvCheckNumPages.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/select-action-panes/GMOvLoggedActionPane.h"
#include "ui/select-action-panes/GMOvTitledActionPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <string>

using windowtest::At;

namespace {

// The tree texts below show these ids as numbers: #1163 is the page-count check and #1010 the
// line-width change.
constexpr int32_t kPageCount = GOVCheckNumPages::kVisitorID;
constexpr int32_t kLineWidth = GOVChangeLineWidth::kVisitorID;

// sha256sum prints the digest, then the file name; the first 64 characters are the hex digest
// alone. A failed command is reported but does not end the test.
std::string Sha256(const std::string& path) {
    int status = 0;
    const std::string out = vvtest::RunCommand("sha256sum '" + path + "'", &status);
    EXPECT_EQ(status, 0) << out;
    return out.substr(0, 64);
}

// qpdf exits with a nonzero status for warnings as well as errors, so both fail here. Its error
// output is merged in so that the failure text shows the reason.
void ExpectQpdfCheckPasses(const std::string& path) {
    int status = 0;
    const std::string out = vvtest::RunCommand("qpdf --check '" + path + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
}

// The actions of a list file as text: a group by its children, a kit action by its id.
std::string ListTree(const std::string& path) {
    // Reads the file afresh from disk, so the text shows what was saved and not what an open
    // window holds. An unreadable file gives "<invalid>" before a tool is built on it.
    GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
    if (!acquired->IsValid())
        return "<invalid>";
    GmtActionListEditorTool tool(acquired);
    return windowtest::Describe(tool.GetRoot());
}

// Verify returns true to refuse, and the message is then shown to the user. The answer comes
// through a pointer to the test's own flag, so the test can change it after the tool has been
// given the verifier.
class RefusingVerifier : public GmtActionListVerifier {
public:
    explicit RefusingVerifier(bool* refuse) : mRefuse(refuse) {}
    bool Verify(GmActionList&, GString& message) override {
        message = GString("Not in this profile");
        return *mRefuse;
    }

private:
    // Not owned; the flag must outlive every Verify call.
    bool* mRefuse;
};

// Selects the library row of the action id in the view, as a click does.
bool SelectLibraryAction(GmvAddActionTreeView* view, int32_t id) {
    const QModelIndex index = uitest::FindLibraryAction(view, id);
    if (!index.isValid())
        return false;
    view->scrollTo(index);
    // The current index and the selection are separate in Qt. The current one is what the test
    // later passes to doubleClicked; ClearAndSelect then leaves this row as the whole selection.
    view->setCurrentIndex(index);
    view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    return true;
}

class GmvActionListEditorEndToEndTest : public windowtest::EditorWindowTest {
protected:
    // Writes a list with a single line-width change, so a freshly opened tree reads "#1010".
    std::string WriteLineWidthFix() {
        const std::string path = mFolder.Path("LineFix.oal");
        windowtest::WriteListFile(path, "Line fix", "Thin lines", {new GOVChangeLineWidth(0.5)});
        return path;
    }

    scratch::ScratchFolder mFolder;
};

TEST_F(GmvActionListEditorEndToEndTest, AcceptAsksTheVerifierThenCommits) {
    const std::string path = WriteLineWidthFix();
    OpenFile(path);
    // Shared with the verifier by address: setting it to false further down makes the same
    // verifier accept.
    bool refuse = true;
    GAutoPtr<GmtActionListVerifier> verifier(new RefusingVerifier(&refuse));
    Tool().SetVerifier(verifier);
    QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
    Select({At({0})});
    // The duplicate gives the later commit a visible change: "#1010" becomes "#1010 #1010".
    mWindow->GetDuplicateButton()->click();
    {
        // The scripted handler answers in place of a real message box, which would block the test
        // in its own event loop.
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Select Action List"));
        EXPECT_EQ(messages->Requests()[0].text, QStringLiteral("Not in this profile"));
    }
    // A refusal must leave the dialog unaccepted, so that the user can correct the list.
    EXPECT_EQ(accepted.count(), 0);

    refuse = false;
    mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(accepted.count(), 1);
    // Accepting the dialog does not write the file here; Commit is a separate call that must
    // follow it.
    EXPECT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
    ExpectQpdfCheckPasses(path);
    EXPECT_EQ(ListTree(path), "#1010 #1010");
}

TEST_F(GmvActionListEditorEndToEndTest, LockWithoutPasswordIsAskedAbout) {
    const std::string path = WriteLineWidthFix();
    OpenFile(path);
    // The locking pane belongs to the second page of the list, so that page is chosen before the
    // pane is asked for.
    mWindow->GetPageList()->setCurrentItem(mWindow->GetPageList()->topLevelItem(1));
    ASSERT_NE(mWindow->GetLockingPane(), nullptr);
    // Locked is chosen and no password is typed, which is the combination the question is about.
    mWindow->GetLockingPane()->GetLockedButton()->click();
    QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
    {
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskOkCancel", uitest::Press::Cancel);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Action List has no password"));
    }
    EXPECT_EQ(accepted.count(), 0) << "Cancel keeps the window open";
    {
        // A new scripted handler for the second click, because the first one was set up for
        // Cancel.
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskOkCancel", uitest::Press::Ok);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    }
    // The spy has watched both clicks, so a total of one shows that the acceptance came from the
    // second.
    EXPECT_EQ(accepted.count(), 1);
}

TEST_F(GmvActionListEditorEndToEndTest, CancelLeavesTheFileAlone) {
    const std::string path = WriteLineWidthFix();
    const std::string before = Sha256(path);
    OpenFile(path);
    QSignalSpy rejected(mWindow.get(), &QDialog::rejected);
    Select({At({0})});
    // Removing the sole action leaves an empty tree, so if Cancel saved anything, both the digest
    // and the tree text would differ.
    mWindow->GetRemoveButton()->click();
    ASSERT_EQ(Tree(), "");
    mWindow->GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(rejected.count(), 1);
    // The window is destroyed before the file is read, so a write during its closing would be
    // noticed too.
    mWindow.reset();
    EXPECT_EQ(Sha256(path), before);
    EXPECT_EQ(ListTree(path), "#1010");
}

// A drag from the library onto the tree inserts exactly what adding the same ids at the drop
// location does.
TEST_F(GmvActionListEditorEndToEndTest, LibraryDropEqualsAddingAtTheDropLocation) {
    const std::string path = WriteLineWidthFix();
    OpenFile(path);
    mWindow->show();
    // The drop point is computed from an item's rectangle, which needs a window that is shown and
    // laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
    // The drag events hold a bare pointer to this data, so it has to live until the drop has been
    // delivered.
    std::unique_ptr<QMimeData> data(MakeActionIDMimeData({kPageCount, kLineWidth}));
    QWidget* viewport = TreeView().viewport();
    const QPoint upper =
        TreeView().visualItemRect(TreeView().topLevelItem(0)).topLeft() + QPoint(20, 3);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // Enter, move and drop are sent in the order of a real drag, all to the viewport, whose
    // coordinates the position uses. The view prepares for the drop while handling the first two.
    QDragEnterEvent enter(upper, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(Qt::CopyAction);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(upper, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(Qt::CopyAction);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(upper), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::CopyAction);
    QApplication::sendEvent(viewport, &drop);
    // The event stays unaccepted even though the actions are inserted, so acceptance cannot be
    // used to tell whether the drop worked.
    EXPECT_FALSE(drop.isAccepted());
    // Kept as text because the window is about to be destroyed.
    const std::string dropped = Tree();
    const std::string selected = Selection();

    mWindow.reset();
    // Nothing was committed, so the file still holds its one action and the second insertion
    // starts from the same tree as the drop.
    OpenFile(path);
    emit TreeView().Message_InsertActions({kPageCount, kLineWidth}, At({0}));
    EXPECT_EQ(Tree(), dropped);
    EXPECT_EQ(Selection(), selected);
    // The order shows the place: the ids went in as 1163, 1010, so the leading #1010 is the
    // original and the new actions follow location (0).
    EXPECT_EQ(dropped, "#1010 #1163 #1010");
}

TEST_F(GmvActionListEditorEndToEndTest, PageCountCheckAddedConfiguredGroupedAndSaved) {
    const std::string path = WriteLineWidthFix();
    OpenFile(path);
    mWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
    ASSERT_EQ(Tree(), "#1010");

    // Double-click the page-count check in the library: it follows the (empty) selection, at the
    // end, and becomes the selection with its decorated pane.
    GmvAddActionPanel* panel = mWindow->GetAddActionPanel();
    GmvAddActionTreeView* library = panel->GetCurrentView();
    ASSERT_NE(library, nullptr);
    library->expandAll();
    ASSERT_TRUE(SelectLibraryAction(library, kPageCount));
    // The signal is emitted directly, with the index SelectLibraryAction made current, instead of
    // sending mouse events.
    emit library->doubleClicked(library->currentIndex());
    ASSERT_EQ(Tree(), "#1010 #1163");
    EXPECT_EQ(Selection(), "(1)");
    auto* pane = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
    ASSERT_NE(pane, nullptr);
    auto* check = qobject_cast<GMOvCheckNumPages*>(pane->GetVisitorPane());
    ASSERT_NE(check, nullptr);
    // Titled outermost, then the logging controls, then the actions menu around the pane.
    auto* titled = dynamic_cast<GMOvTitledActionPane*>(pane);
    ASSERT_NE(titled, nullptr);
    auto* logged = qobject_cast<GMOvLoggedActionPane*>(titled->GetContentPane());
    ASSERT_NE(logged, nullptr);
    auto* menu = qobject_cast<GMOvActionsMenuDecorator*>(logged->GetContentPane());
    ASSERT_NE(menu, nullptr);
    // GetVisitorPane reached through the three wrappers: the pane it gave is the same object as
    // the innermost content found by unwrapping them one at a time.
    EXPECT_EQ(menu->GetContentPane(), check);

    // "more than" 3.
    const int moreThan = check->GetComparison()->findText(QStringLiteral("more than"));
    // findText gives -1 when the text is absent, and setting that index would clear the choice, so
    // the test stops here instead.
    ASSERT_GE(moreThan, 0);
    check->GetComparison()->setCurrentIndex(moreThan);
    // A change in the pane refreshes the window without a new pane and keeps the selection.
    EXPECT_EQ(mWindow->GetCurrentActionPane(), pane);
    EXPECT_EQ(Selection(), "(1)");
    check->GetNumberField()->setFocus();
    // Selecting the old number first makes the typed digit replace it; otherwise 3 could be added
    // to the digits already there.
    check->GetNumberField()->selectAll();
    // No Enter follows, so the number is still being edited when Move Up is clicked. The value
    // read back at the end shows whether it was taken.
    QTest::keyClicks(check->GetNumberField(), QStringLiteral("3"));

    // Move Up, then Make Group of the check alone; the typed number is taken on the way.
    QWidget* oldPane = mWindow->GetCurrentActionPane();
    ASSERT_TRUE(mWindow->GetMoveUpButton()->isEnabled());
    mWindow->GetMoveUpButton()->click();
    EXPECT_EQ(Tree(), "#1163 #1010");
    EXPECT_EQ(Selection(), "(0)");
    // Unlike the change in the combo box, the move gives the window a new pane. The old pointer
    // serves for the comparison alone.
    EXPECT_NE(mWindow->GetCurrentActionPane(), oldPane);
    QAction* makeGroup = TreeView().GetMakeGroupAction();
    ASSERT_TRUE(makeGroup->isVisible());
    makeGroup->trigger();
    EXPECT_EQ(Tree(), "G[#1163] #1010");
    // The selection covers the new group at (0) and its member at (0,0).
    EXPECT_EQ(Selection(), "(0) (0,0)");

    QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
    mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(accepted.count(), 1);
    ASSERT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
    // The editor is closed before the saved file is checked and read again.
    mWindow.reset();

    ExpectQpdfCheckPasses(path);
    GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
    ASSERT_TRUE(acquired->IsValid());
    GmtActionListEditorTool reopened(acquired);
    EXPECT_EQ(windowtest::Describe(reopened.GetRoot()), "G[#1163] #1010");
    // Path (0,0) is the first child of the first root item, the check inside its group.
    const GOVisitorBase* saved = reopened.GetActionAt(At({0, 0}));
    ASSERT_NE(saved, nullptr);
    const int32_t* comparison =
        GetValueAs<int32_t>(saved->GetSetting(GBuffer("CompareOperator")).Get());
    const int32_t* pages = GetValueAs<int32_t>(saved->GetSetting(GBuffer("NumOfPages")).Get());
    ASSERT_NE(comparison, nullptr);
    ASSERT_NE(pages, nullptr);
    // The choice "more than" is saved as 6 and the typed "3" as the number 3, so both edits
    // survived the move, the grouping and the save.
    EXPECT_EQ(*comparison, 6);
    EXPECT_EQ(*pages, 3);
}

} // namespace
