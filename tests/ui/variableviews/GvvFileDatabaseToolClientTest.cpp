// The file manager's client of variable sets: one editor window per file, the refusal of files
// that are no variable set, the remove and not-of-kind texts, exporting unprotected sets, and the
// kind's folder and icons.
#include "ui/variableviews/GvvFileDatabaseToolClient.h"

#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIUserMessage.h"
#include "ui/variableviews/GvvVariableSetEditorWindow.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

namespace {

using vvtest::ConstantOperator;
using vvtest::PathOf;
using vvtest::Text;

// The digest is the first 64 characters of the output; the file name after it is cut off. The path
// is put in single quotes for the shell and so must not contain one. A failing command is recorded
// as a test failure, but the function still returns.
std::string GvvFileDatabaseToolClientSha256(const std::string& path) {
    int status = 0;
    const std::string out = vvtest::RunCommand("sha256sum '" + path + "'", &status);
    EXPECT_EQ(status, 0) << out;
    return out.substr(0, 64);
}

// Gives each test a client of its own, so the window counts start from zero.
class GvvFileDatabaseToolClientTest : public vvtest::VariableViewsTest {
protected:
    // The order matters: ending the client closes its remaining windows, the posted deletions are
    // then carried out, and only after that does the base class take down what it set up.
    void TearDown() override {
        mClient.reset();
        // deleteLater() needs an event loop to take effect and none runs here, so the pending
        // deletions are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vvtest::VariableViewsTest::TearDown();
    }
    // Writes a set with the single Number variable A under the given stem and returns the path of
    // the file.
    std::string PlainSet(const std::string& stem) {
        return Write(stem + ".ovs", vvtest::SetXml(stem, {{"A", "Number", "inline", 1,
                                                           ConstantOperator(1, "1", "Number")}}));
    }
    // Held by pointer so that a test can end the client early and look at what happens to its
    // windows.
    std::unique_ptr<GvvFileDatabaseToolClient> mClient =
        std::make_unique<GvvFileDatabaseToolClient>();
};

} // namespace

TEST_F(GvvFileDatabaseToolClientTest, OneWindowPerFile) {
    const std::string path = PlainSet("one");
    mClient->OpenForEdit(mSet.get(), PathOf(path), false);
    // A QPointer turns null when the widget is destroyed, which lets the test tell a closed window
    // from a deleted one.
    QPointer<QWidget> first = mClient->FindWindow(PathOf(path));
    ASSERT_FALSE(first.isNull());
    EXPECT_NE(qobject_cast<GvvVariableSetEditorWindow*>(first.data()), nullptr);
    // Opening the same path again must find the window already there: the count stays 1 and the
    // pointer is the same.
    mClient->OpenForEdit(mSet.get(), PathOf(path), false);
    EXPECT_EQ(mClient->GetWindowCount(), 1);
    EXPECT_EQ(mClient->FindWindow(PathOf(path)), first.data());
    // Rejecting takes the window off the client's list at once, while the object itself lives on
    // until the deferred deletion is sent.
    static_cast<QDialog*>(first.data())->reject();
    EXPECT_EQ(mClient->GetWindowCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // The path must be free again after the close, so this opens a new window and does not return
    // to the old one.
    mClient->OpenForEdit(mSet.get(), PathOf(path), false);
    EXPECT_EQ(mClient->GetWindowCount(), 1);
    // The client's end closes the windows it still has.
    QPointer<QWidget> second = mClient->FindWindow(PathOf(path));
    // No posted events are sent after this, so the client has to delete its windows directly and
    // not leave them to deleteLater().
    mClient.reset();
    EXPECT_TRUE(second.isNull());
}

TEST_F(GvvFileDatabaseToolClientTest, FilesThatAreNoVariableSetAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // All four carry the extension of a variable set, so the refusal has to come from the
    // contents: nothing at all, text that is not XML, the start and end of a PDF, and well-formed
    // XML with another root element.
    const Case cases[] = {
        {"empty.ovs", ""},
        {"text.ovs", "not xml at all"},
        {"profile.ovs", "%PDF-1.4\n%%EOF\n"},
        {"other.ovs", "<?xml version=\"1.0\"?><Profile/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, c.bytes);
        // A new script for each case, so the single request counted below belongs to this file.
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        mClient->OpenForEdit(mSet.get(), PathOf(path), false);
        // Asserted, not expected, because the next lines index the first request.
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Selected file is not valid"));
        EXPECT_EQ(messages->Requests()[0].text,
                  QStringLiteral("The selected file, %1, is not a Variable Set.")
                      .arg(QString::fromStdString(path)));
        // A refusal must not leave an empty editor window behind.
        EXPECT_EQ(mClient->GetWindowCount(), 0);
    }
}

TEST_F(GvvFileDatabaseToolClientTest, NotOfKindTextNamesNewerSets) {
    // Only the last argument sets this set apart from the plain ones; it is what makes the text
    // speak of a more recent application.
    const std::string path = Write(
        "newer.ovs",
        vvtest::SetXml("newer", {{"A", "Number", "inline", 1, ConstantOperator(1, "1", "Number")}},
                       "3"));
    GString text;
    GvvFileDatabaseToolClient::MakeNotOfKindText(PathOf(path), text);
    EXPECT_EQ(QStringFromGString(text),
              QStringLiteral("The selected Variable Set, %1, has been created with a more recent "
                             "application and cannot be used.")
                  .arg(QString::fromStdString(path)));
    // The same text object is used again, so the method has to replace the earlier message. It
    // does not judge whether a file is valid: given a usable set, it still words the general
    // refusal.
    GvvFileDatabaseToolClient::MakeNotOfKindText(PathOf(PlainSet("plain")), text);
    EXPECT_TRUE(QStringFromGString(text).endsWith(QStringLiteral("is not a Variable Set.")));
}

TEST_F(GvvFileDatabaseToolClientTest, RemoveTextsNameTheEntry) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // The name is quoted as it stands; an empty one is shown as 'Untitled', so the question never
    // has a pair of empty quotes.
    const Case cases[] = {
        {"Job", "Are you sure you want to remove the Variable Set 'Job'? It will be moved to the "
                "Recycle Bin or Trash while it might still be used by other Ostrivo tools or "
                "applications. If a favorite is associated with it, the favorite is deleted "
                "immediately."},
        {"", "Are you sure you want to remove the Variable Set 'Untitled'? It will be moved to the "
             "Recycle Bin or Trash while it might still be used by other Ostrivo tools or "
             "applications. If a favorite is associated with it, the favorite is deleted "
             "immediately."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GString title;
        GString text;
        // This test never writes x.ovs: the expected texts are built from the name, and the path
        // appears in none of them.
        GvvFileDatabaseToolClient::MakeRemoveTexts(Text(c.name), PathOf(mRoot + "/x.ovs"), title,
                                                   text);
        EXPECT_EQ(QStringFromGString(title), QStringLiteral("Remove Variable Set"));
        EXPECT_EQ(QStringFromGString(text), QString::fromUtf8(c.expected));
    }
}

TEST_F(GvvFileDatabaseToolClientTest, KindFolderIconsAndQuestion) {
    GPathName folder;
    mClient->GetDefaultFolder(nullptr, folder);
    EXPECT_EQ(folder, GPathName(51));
    QString readOnlyCategory, readOnlyFile, category, file;
    mClient->GetIconNames(nullptr, readOnlyCategory, readOnlyFile, category, file);
    // Comparing the four names as one list also catches two of them handed back in the wrong
    // order, which matters as all the parameters have the same type.
    EXPECT_EQ((QStringList{readOnlyCategory, readOnlyFile, category, file}),
              (QStringList{QStringLiteral("VarSet_ReadOnlyCategory"),
                           QStringLiteral("VarSet_ReadOnlyFile"), QStringLiteral("VarSet_Category"),
                           QStringLiteral("VarSet_File")}));
    GString text;
    // Called with an empty handle, so the wording must not depend on a file entry.
    mClient->GetReadOnlySaveQuestion(GSharedObject<GfmFileBase>(), text);
    EXPECT_TRUE(QStringFromGString(text).startsWith(QStringLiteral("Changes cannot be saved")));
}

TEST_F(GvvFileDatabaseToolClientTest, UnsupportedSettingsAskBeforeEditing) {
    std::string xml =
        vvtest::SetXml("later", {{"A", "Number", "inline", 1, ConstantOperator(1, "1", "Number")}});
    const std::string version = "<SourceVersion>1</SourceVersion>";
    // Raises the one version number in otherwise ordinary XML. The replace relies on the element
    // being there in exactly this spelling: if find() failed, std::string::replace would throw.
    xml.replace(xml.find(version), version.size(), "<SourceVersion>9</SourceVersion>");
    const std::string path = Write("later.ovs", xml);
    // No first: it opens nothing; Yes then opens the window.
    for (const uitest::Press answer : {uitest::Press::No, uitest::Press::Yes}) {
        SCOPED_TRACE(uitest::PressName(answer));
        // Renewed for each answer, so the second round again sees exactly one request.
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskYesNo", answer);
        mClient->OpenForEdit(mSet.get(), PathOf(path), false);
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Warning"));
        EXPECT_TRUE(messages->Requests()[0].text.startsWith(
            QStringLiteral("Some variables have settings not supported by this version")));
        // The count of 0 after No holds only because No is tried first; after Yes the window stays
        // open, and the client would still count it.
        EXPECT_EQ(mClient->GetWindowCount(), answer == uitest::Press::Yes ? 1 : 0);
    }
}

// The same question through the widget library's handler and its real buttons: No (answered 1)
// opens nothing and leaves the file byte for byte as it was; Yes (0) opens the editor.
TEST_F(GvvFileDatabaseToolClientTest, UnsupportedSettingsOpenOnlyOnTheRealYes) {
    // The real message box appears only through this handler, so it is installed unless one of its
    // kind is already in place.
    if (!dynamic_cast<GQUIUserMessage*>(GetUserMessageHandler()))
        SetUserMessageHandler(new GQUIUserMessage);
    std::string xml =
        vvtest::SetXml("later", {{"A", "Number", "inline", 1, ConstantOperator(1, "1", "Number")}});
    const std::string version = "<SourceVersion>1</SourceVersion>";
    xml.replace(xml.find(version), version.size(), "<SourceVersion>9</SourceVersion>");
    const std::string path = Write("later.ovs", xml);
    // Taken before the first opening, so it describes the file as the test wrote it.
    const std::string before = GvvFileDatabaseToolClientSha256(path);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        {
            // Set up before OpenForEdit(), since the message box is modal and the call does not
            // return until a button has been pressed.
            uitest::MessageBoxPress press(yes ? QMessageBox::Yes : QMessageBox::No);
            mClient->OpenForEdit(mSet.get(), PathOf(path), false);
            // Without this check, a missing question would go unnoticed in the No round, where no
            // window is expected either.
            EXPECT_TRUE(press.Ran());
            EXPECT_EQ(press.Title(), QStringLiteral("Warning"));
            EXPECT_TRUE(press.Text().startsWith(
                QStringLiteral("Some variables have settings not supported by this version")));
            EXPECT_EQ(press.Buttons(), QMessageBox::Yes | QMessageBox::No);
        }
        EXPECT_EQ(mClient->GetWindowCount(), yes ? 1 : 0);
        // The count and the lookup by path must agree: after No the path must not be registered
        // with the client.
        EXPECT_EQ(mClient->FindWindow(PathOf(path)) != nullptr, yes);
        if (!yes) {
            EXPECT_EQ(GvvFileDatabaseToolClientSha256(path), before) << "No must leave the file as it was";
        }
    }
}

TEST_F(GvvFileDatabaseToolClientTest, ExportingAnUnprotectedSetFollowsTheRememberedAnswer) {
    // The remembered answer is kept in the preferences, so a store has to exist before the policy
    // is set or read.
    uitest::UseMemoryPreferencesWhereMissing();
    const std::string plain = PlainSet("open");
    GSharedObject<GfmFileBase> entry = mSet->GetDatabase()->FindEntry(PathOf(plain), false);
    ASSERT_FALSE(entry.IsNull());
    // The stored value decides the course: 0 refuses without a dialog, 1 asks and 2 goes on
    // without asking. Ticking the box turns 1 into 2, while a plain OK leaves the 1, so the next
    // export asks again.
    struct Case {
        const char* name;
        int32_t stored;
        bool asks;
        bool tick;
        bool goesOn;
        int32_t storedAfter;
    };
    const Case cases[] = {
        {"refused without asking", 0, false, false, false, 0},
        {"asked, OK without the box", 1, true, false, true, 1},
        {"asked, OK with the box", 1, true, true, true, 2},
        {"remembered", 2, false, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for every case, so no row depends on what the one before it stored.
        SetExportWithoutPasswordPolicy(c.stored);
        bool goesOn = false;
        if (c.asks) {
            // The driver must exist before the call, because ConfirmUnprotected() waits in the
            // modal dialog until the callback accepts it.
            uitest::ModalDriver<GQUIPrefAlertDialogBase> driver(
                [&c](GQUIPrefAlertDialogBase* dialog) {
                    // The tick comes before accept(), since the answer has to be in the box by the
                    // time the dialog closes.
                    if (c.tick)
                        dialog->findChild<QCheckBox*>()->setChecked(true);
                    dialog->accept();
                });
            goesOn = mClient->ConfirmUnprotected(entry);
        } else {
            // Covers the stored values 0 and 2, where no dialog may appear.
            uitest::NoModalGuard guard;
            goesOn = mClient->ConfirmUnprotected(entry);
        }
        EXPECT_EQ(goesOn, c.goesOn);
        EXPECT_EQ(GetExportWithoutPasswordPolicy(), c.storedAfter);
    }
    // A locked set goes on without a question, whatever is stored.
    GSmartPtr<GvVariableSetEditorTool> tool = Open(PlainSet("closed"));
    // The password and the lock reach the file only through Commit(), and the entry looked up
    // below refers to that file. A result of 0 means the commit succeeded.
    tool->GetVariableSet().SetPassword(Text("pw"));
    tool->GetVariableSet().SetLocked(true);
    ASSERT_EQ(tool->Commit(), 0);
    // Lets go of the tool before the entry is looked up, so the check does not run beside this
    // open editor.
    tool = GSmartPtr<GvVariableSetEditorTool>();
    // With 0 stored an unprotected set is refused, as the first row above shows, so a true result
    // here can only come from the lock.
    SetExportWithoutPasswordPolicy(0);
    GSharedObject<GfmFileBase> locked =
        mSet->GetDatabase()->FindEntry(PathOf(mRoot + "/closed.ovs"), false);
    ASSERT_FALSE(locked.IsNull());
    uitest::NoModalGuard guard;
    EXPECT_TRUE(mClient->ConfirmUnprotected(locked));
    // Leaves the policy at asking, so the refusal set for the locked set does not remain in the
    // preferences.
    SetExportWithoutPasswordPolicy(1);
}
