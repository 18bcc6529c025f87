// The action-list editors' view manager: one window per file whatever name reaches it, the
// alerts and questions before a list may be edited, accepting writing the list back and
// rejecting leaving the file alone, and the closing of windows (debugging window included).
#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"

#include "actiontool/GmtDialogStates.h"
#include "tests/actiontool/ActionToolTestVisitors.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/GQUIUserMessage.h"
#include "ui/actionlisteditor/GmvActionListEditorViewMgr.h"
#include "ui/actionlisteditor/GmvDatabaseToolClient.h"
#include "ui/actionlisteditor/GmvMutatorLogonWindow.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Gives the 64 hex digits in front of the file name in the output of sha256sum. Equal digests are
// how these tests show that a file was left byte for byte as it was.
std::string GmvActionListEditorViewMgrSha256(const std::string& path) {
    int status = 0;
    const std::string out = vvtest::RunCommand("sha256sum '" + path + "'", &status);
    EXPECT_EQ(status, 0) << out;
    return out.substr(0, 64);
}

// Opens the file apart from any window of the manager, so the result reflects what is on disk.
std::string GmvActionListEditorViewMgrListTree(const std::string& path) {
    GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
    if (!acquired->IsValid())
        return "<invalid>";
    GmtActionListEditorTool tool(acquired);
    return windowtest::Describe(tool.GetRoot());
}

class ViewMgrTest : public windowtest::EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        // SetInstance makes this the manager behind the interface, and TearDown ends it through
        // Destroy. mManager is a plain pointer for the tests' use and must not be deleted by them.
        mManager = new GmvActionListEditorViewMgr();
        GmtActionListEditorViewMgr::SetInstance(mManager);
        mPath = mFolder.Path("list.kfp");
        windowtest::WriteListFile(mPath, "Lines", "Thin lines", {new GOVChangeLineWidth(0.5)});
    }
    void TearDown() override {
        // The order matters: the manager lets its windows go, the posted deletions then destroy
        // them, and only after that does the base fixture clean up. The deletions are sent by hand
        // because no event loop runs between tests.
        GmvActionListEditorViewMgr::Destroy();
        // The windows go with the next turn of the event loop.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorWindowTest::TearDown();
    }

    scratch::ScratchFolder mFolder;
    GmvActionListEditorViewMgr* mManager = nullptr;
    std::string mPath;
};

TEST_F(ViewMgrTest, EveryNameOfOneFileReachesItsOneWindow) {
    // The link gives the file a second name that a comparison of path text would not recognize.
    ASSERT_EQ(::symlink(mPath.c_str(), mFolder.Path("link.kfp").c_str()), 0);
    // The folder must exist for "sub/../list.kfp" to resolve, since the system looks up "sub"
    // before going back out of it.
    ASSERT_EQ(::mkdir(mFolder.Path("sub").c_str(), 0700), 0);
    const std::string names[] = {mPath, mFolder.Path("link.kfp"), mFolder.Path("sub/../list.kfp")};
    // Opened once before the loop, so every pass, the one with the plain name included, asks for a
    // file that already has a window.
    ASSERT_TRUE(mManager->OpenEditorOnFile(nullptr, vvtest::PathOf(mPath), 0));
    GmvActionListEditorWindow* first = mManager->FindWindow(vvtest::PathOf(mPath));
    ASSERT_NE(first, nullptr);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(mManager->OpenEditorOnFile(nullptr, vvtest::PathOf(name), 0));
        EXPECT_EQ(mManager->GetEditorCount(), 1);
        EXPECT_EQ(mManager->FindWindow(vvtest::PathOf(name)), first);
        EXPECT_TRUE(first->isVisible());
    }
    // The interface's open reaches the same window.
    GmtActionListEditorViewMgr::Instance()->OpenEditor(vvtest::PathOf(names[1]));
    EXPECT_EQ(mManager->GetEditorCount(), 1);
}

TEST_F(ViewMgrTest, AcceptWritesTheListBackAndRejectLeavesTheFileAlone) {
    const std::string before = GmvActionListEditorViewMgrSha256(mPath);
    const std::string original = GmvActionListEditorViewMgrListTree(mPath);
    struct Case {
        bool accept;
    };
    // Reject comes first: it must leave the file unchanged, so the accept pass starts from the
    // same list.
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.accept ? "accept" : "reject");
        ASSERT_TRUE(mManager->OpenEditorOnFile(nullptr, vvtest::PathOf(mPath), 0));
        GmvActionListEditorWindow* window = mManager->FindWindow(vvtest::PathOf(mPath));
        ASSERT_NE(window, nullptr);
        // Both passes make the same edit at the end of the list, so they differ only in how the
        // window is closed.
        ASSERT_TRUE(window->GetTool()->InsertNewAction(GOVCheckNumPages::kVisitorID,
                                                       window->GetTool()->GetEndLocation()));
        if (c.accept)
            window->accept();
        else
            window->reject();
        // The manager forgets the window at once, while the object lives on until the posted
        // deletion below. That is why its visibility can still be read here.
        EXPECT_EQ(mManager->GetEditorCount(), 0);
        EXPECT_EQ(mManager->FindWindow(vvtest::PathOf(mPath)), nullptr);
        EXPECT_FALSE(window->isVisible());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!c.accept) {
            EXPECT_EQ(GmvActionListEditorViewMgrSha256(mPath), before);
        }
    }
    EXPECT_NE(GmvActionListEditorViewMgrSha256(mPath), before);
    // Different bytes could come from rewriting alone; the different tree shows that the inserted
    // action was saved.
    EXPECT_NE(GmvActionListEditorViewMgrListTree(mPath), original);
    int status = 0;
    const std::string out = vvtest::RunCommand("qpdf --check '" + mPath + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
}

TEST_F(ViewMgrTest, FilesThatAreNoListEndInTheAlertAndOpenNothing) {
    scratch::WriteFile(mFolder.Path("empty.kfp"), "");
    scratch::WriteFile(mFolder.Path("text.kfp"), "not a list at all\n");
    std::string bytes;
    {
        std::ifstream in(mPath, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The first half of a real list starts like a valid file and then breaks off, which tests more
    // than a wrong beginning does.
    scratch::WriteFile(mFolder.Path("cut.kfp"), bytes.substr(0, bytes.size() / 2));
    const std::string paths[] = {mFolder.Path("empty.kfp"), mFolder.Path("text.kfp"),
                                 mFolder.Path("cut.kfp"), mFolder.Path("missing.kfp"), ""};
    // The list includes a file that does not exist and an empty path; both must end in the same
    // alert as damaged content.
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // A new handler for every path, so the count of one request applies to that path alone.
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        EXPECT_FALSE(mManager->OpenEditorOnFile(nullptr, vvtest::PathOf(path), 0));
        EXPECT_EQ(mManager->GetEditorCount(), 0);
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QString("Not an Ostrivo Action List"));
        EXPECT_EQ(messages->Requests()[0].text,
                  QString("There are problems reading the selected Action List. It cannot be "
                          "opened for edit."));
    }
}

TEST_F(ViewMgrTest, AListWithActionsThisProgramLacksIsOpenedOnlyAfterYes) {
    const std::string path = mFolder.Path("unknown.kfp");
    {
        // The extra action is known only inside this block. Once it ends, the file holds an action
        // the program has no class for.
        ScopedTestPrototypes extra({{91101, GOVisitorBase::kChange, "Gone"}});
        windowtest::WriteListFile(path, "Gone", "",
                                  {new GONamedTestVisitor(91101, GOVisitorBase::kChange, "Gone"),
                                   new GOVChangeLineWidth(1)});
    }
    // No is tried first because the window that Yes opens has to stay open for the save after the
    // loop.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskYesNo", yes ? uitest::Press::Yes : uitest::Press::No);
        EXPECT_EQ(mManager->OpenEditorOnFile(nullptr, vvtest::PathOf(path), 0), yes);
        EXPECT_EQ(mManager->GetEditorCount(), yes ? 1 : 0);
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QString("Action List Not Fully Recognized"));
        EXPECT_EQ(messages->Requests()[0].text,
                  QString("This Action List has been created with a more recent application.\n\n"
                          "Part of the Action List will be deleted. Are you sure you want to "
                          "edit this Action List?"));
    }
    // Agreeing lets the list be saved without what was not read.
    GmvActionListEditorWindow* window = mManager->FindWindow(vvtest::PathOf(path));
    ASSERT_NE(window, nullptr);
    window->accept();
    EXPECT_EQ(mManager->GetEditorCount(), 0);
    // Destroys the closed window before the same file is opened again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The record that was not read is gone: the list opens again without a question.
    uitest::ScopedScriptedUserMessage messages;
    // No answer is scripted here: the empty request list afterwards shows that nothing was asked.
    EXPECT_TRUE(mManager->OpenEditorOnFile(nullptr, vvtest::PathOf(path), 0));
    EXPECT_TRUE(messages->Requests().empty());
}

// The same question through the widget library's handler and its real buttons: No (which the
// handler answers 1) opens nothing and leaves the file byte for byte as it was, also after the
// save of a window that opened all the same; Yes (0) opens the list, and its save drops the
// action this program lacks.
TEST_F(ViewMgrTest, AListWithActionsThisProgramLacksOpensOnlyOnTheRealYes) {
    // The base fixture may have another handler in place. The real one is needed here, since its
    // return value for each button is part of what is tested.
    if (!dynamic_cast<GQUIUserMessage*>(GetUserMessageHandler()))
        SetUserMessageHandler(new GQUIUserMessage);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // Each answer gets its own file, so a save in one pass cannot affect the other.
        const std::string path = mFolder.Path(yes ? "unknown-yes.kfp" : "unknown-no.kfp");
        {
            // The action's class is registered only while the list is written.
            ScopedTestPrototypes extra({{91101, GOVisitorBase::kChange, "Gone"}});
            windowtest::WriteListFile(
                path, "Gone", "",
                {new GONamedTestVisitor(91101, GOVisitorBase::kChange, "Gone"),
                 new GOVChangeLineWidth(1)});
        }
        const std::string before = GmvActionListEditorViewMgrSha256(path);
        bool opened = false;
        {
            // Set up before the open call, because the message box runs its own event loop and
            // OpenEditorOnFile does not return until a button is pressed.
            uitest::MessageBoxPress press(yes ? QMessageBox::Yes : QMessageBox::No);
            opened = mManager->OpenEditorOnFile(nullptr, vvtest::PathOf(path), 0);
            EXPECT_TRUE(press.Ran());
            EXPECT_EQ(press.Title(), QString("Action List Not Fully Recognized"));
            EXPECT_EQ(press.Buttons(), QMessageBox::Yes | QMessageBox::No);
        }
        EXPECT_EQ(opened, yes);
        // Checked apart from the return value: a window could have opened even though the call
        // answered false.
        EXPECT_EQ(mManager->GetEditorCount(), yes ? 1 : 0);
        // The save attempt.
        if (GmvActionListEditorWindow* window = mManager->FindWindow(vvtest::PathOf(path)))
            window->accept();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(mManager->GetEditorCount(), 0);
        if (!yes) {
            EXPECT_EQ(GmvActionListEditorViewMgrSha256(path), before)
                << "No must leave the file as it was";
            continue;
        }
        EXPECT_NE(GmvActionListEditorViewMgrSha256(path), before);
        // Only the action this program knows is left: the list opens without a question.
        uitest::NoModalGuard guard;
        // A remaining question would need a modal box, which the guard watches for. The window
        // opened here is left for TearDown to close.
        EXPECT_TRUE(mManager->OpenEditorOnFile(nullptr, vvtest::PathOf(path), 0));
    }
}

TEST_F(ViewMgrTest, ALockedListWhoseLogonIsCancelledOpensNothingAndSaysNothing) {
    const std::string path = mFolder.Path("locked.kfp");
    // The last two arguments give the list its password and lock, so opening it for edit leads to
    // the logon window.
    windowtest::WriteListFile(path, "Locked", "", {new GOVChangeLineWidth(1)}, "secret", 1);
    uitest::ScopedScriptedUserMessage messages;
    // The driver has to wait before the open call, which stays blocked in the modal logon window
    // until that is rejected.
    uitest::ModalDriver<GmvMutatorLogonWindow> cancel(
        [](GmvMutatorLogonWindow* w) { w->reject(); });
    EXPECT_FALSE(mManager->OpenEditorOnFile(nullptr, vvtest::PathOf(path), 0));
    EXPECT_EQ(mManager->GetEditorCount(), 0);
    // Cancelling is the user's own choice, so the open fails without the alert that an unreadable
    // list gets.
    EXPECT_TRUE(messages->Requests().empty());
}

TEST_F(ViewMgrTest, ClosingTheDebuggingWindowClearsIt) {
    ASSERT_TRUE(mManager->OpenEditorOnFile(nullptr, vvtest::PathOf(mPath), 0));
    GmvActionListEditorWindow* window = mManager->FindWindow(vvtest::PathOf(mPath));
    mManager->SetDebuggingWindow(window);
    EXPECT_EQ(mManager->GetDebuggingWindow(), window);
    // Closing goes by path, as the interface does it, and not through the window itself.
    mManager->CloseEditor(vvtest::PathOf(mPath));
    // The manager must drop this pointer on closing, or it would keep referring to a window that
    // is about to be deleted.
    EXPECT_EQ(mManager->GetDebuggingWindow(), nullptr);
    EXPECT_EQ(mManager->GetEditorCount(), 0);
}

} // namespace

namespace {

// The export question for an unprotected list: a stored choice answers without a dialog, a
// protected list never asks, and OK with the box ticked is remembered.
TEST_F(ViewMgrTest, ExportOfAnUnprotectedListFollowsTheStoredChoice) {
    const std::string locked = mFolder.Path("locked.kfp");
    windowtest::WriteListFile(locked, "Locked", "", {new GOVChangeLineWidth(1)}, "secret", 1);
    GmtDialogStates& states = GmtDialogStates::Instance();
    struct Case {
        const char* what;
        std::string path;
        int32_t stored;
        bool expected;
    };
    const Case cases[] = {
        {"stored yes", mPath, GmtDialogStates::kYes, true},
        {"stored no", mPath, GmtDialogStates::kNo, false},
        {"protected, stored no", locked, GmtDialogStates::kNo, true},
    };
    // The third case sets the order of the checks: with "no" stored, an unprotected list is
    // refused but the protected one still exports, so the stored choice does not apply to it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        states.SetExportActionListWithoutPassword(c.stored);
        uitest::ScopedScriptedUserMessage messages;
        EXPECT_EQ(GmvDatabaseToolClient::ConfirmExport(vvtest::PathOf(c.path)), c.expected);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Answering from a stored choice must leave that choice as it was.
        EXPECT_EQ(states.GetExportActionListWithoutPassword(), c.stored);
    }

    // Without a stored answer the dialog has to appear, which the two passes above for the
    // unprotected list avoided.
    states.SetExportActionListWithoutPassword(GmtDialogStates::kAsk);
    // The driver is created before ConfirmExport because the dialog blocks that call. The box is
    // ticked before OK is clicked, since OK closes the dialog and its state is read then.
    uitest::ModalDriver<GQUIPrefAlertDialogBase> okTicked([](GQUIPrefAlertDialogBase* dialog) {
        dialog->findChild<QCheckBox*>()->setChecked(true);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(GmvDatabaseToolClient::ConfirmExport(vvtest::PathOf(mPath)));
    // The tick turns the OK into a stored "yes", so the next export of such a list would not ask.
    EXPECT_EQ(states.GetExportActionListWithoutPassword(), GmtDialogStates::kYes);
    // The states are one shared instance, so a "yes" left here would answer the question in later
    // tests.
    states.SetExportActionListWithoutPassword(GmtDialogStates::kAsk);
}

} // namespace
