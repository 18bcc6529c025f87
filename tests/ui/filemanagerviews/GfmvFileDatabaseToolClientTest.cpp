// The views' command executor over a set on a scratch folder: which commands each selection
// allows, and the questions the commands ask before they change the database.
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"

#include "core/containers/GSignal.h"
#include "core/localization/GStringTable.h"
#include "core/settings/GPreferences.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmFileSingle.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "filemanager/GfmtPreferences.h"
#include "filemanager/GfmtSelection.h"
#include "tests/TestTools.h"
#include "tests/filemanager/GfmTestDocuments.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClientImp.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/filemanagerviews/GfmvShowPropertiesDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace gfmtest;
using Cmd = GfmvFileDatabaseToolClient;

namespace {

// Stands in for an editor module: records what it was asked to open, gives a default folder
// and remove texts that name the entry.
class RecordingToolClient : public GfmvFileDatabaseToolClientImp {
public:
    // Paths and flags are recorded in step: the flag at an index belongs to the path at the same
    // index. Nothing is really opened, so the tests count the files that reached this call.
    void OpenForEdit(GfmFileManagerSet*, const GPathName& path, bool open) override {
        mOpened.push_back(path);
        mOpenFlags.push_back(open);
    }
    // The entry's name goes into the question so that a test can tell which entry was asked about;
    // for a1 the text is "Remove a1?".
    void GetRemoveTexts(const GSharedObject<GfmFileBase>& entry, GString& title,
                        GString& text) override {
        GString name;
        entry->GetName(name);
        title = Text("Remove preset");
        text = Text("Remove " + Utf8(name) + "?");
    }
    void GetNotOfKindText(const GSharedObject<GfmFileBase>&, const GPathName&,
                          GString& text) override {
        text = Text("not a test document");
    }
    // Answers yes without showing a message, so the questions a test counts are the client's own.
    bool ConfirmUnprotected(const GSharedObject<GfmFileBase>&) override { return true; }
    void GetReadOnlySaveQuestion(const GSharedObject<GfmFileBase>&, GString& text) override {
        text = Text("Save in Local instead?");
    }
    // Gives the same folder for every type entry. Tests change mDefaultFolder to steer the
    // commands, and an empty path stands for having no default folder.
    void GetDefaultFolder(const FileTypeEntry*, GPathName& folder) override {
        folder = mDefaultFolder;
    }
    void GetIconNames(const FileTypeEntry*, QString&, QString&, QString&, QString&) override {}
    void EntryChanged(GfmFileProperties*) override {}

    GPathName mDefaultFolder;
    std::vector<GPathName> mOpened;
    std::vector<bool> mOpenFlags;
};

// The group and keys under which the "don't ask again" answers are kept. TearDown deletes them at
// user level, so a key missing from this list could carry an answer from one test into the next.
const GBuffer kDialogStates("FileManagerTools_ControlPanelDialogStates");
const char* const kDialogStateKeys[] = {"EditLotsOfFilesWarning", "RemoveFromFavoritesWarning",
                                        "UseLocalInstead"};

// root/A (a1..a6), root/B (b1), root/Local (l1), root/c; other/ holds a folder for new databases.
class GfmvFileDatabaseToolClientTest : public ::testing::Test {
protected:
    // The order matters: preferences are replaced before the module starts, and the whole folder
    // tree is written before the set loads its database, since the database lists what it finds on
    // disk. Files written later by a test need ResyncRootsContaining before they are listed.
    void SetUp() override {
        gfmtest::Client();
        uitest::UseMemoryPreferencesWhereMissing();
        GfmvModuleInit();
        mTool = new RecordingToolClient;
        GfmvRegisterToolClient(TestKind(), mTool);
        mRoot = mFolder.Path("root");
        // The empty name comes first and makes the root itself; mkdir creates no missing parents,
        // so the subfolders would fail without it.
        for (const char* folder : {"", "/A", "/B", "/Local"})
            ::mkdir((mRoot + folder).c_str(), 0755);
        // Six files are one more than may be opened without a question, so selecting the whole
        // folder asks and selecting five of its files does not.
        for (int i = 1; i <= 6; ++i)
            WriteDocument(mRoot + "/A/a" + std::to_string(i) + ".tdoc", "a" + std::to_string(i));
        WriteDocument(mRoot + "/B/b1.tdoc", "b1");
        WriteDocument(mRoot + "/Local/l1.tdoc", "l1");
        WriteDocument(mRoot + "/c.tdoc", "c");
        ::mkdir(mFolder.Path("other").c_str(), 0755);
        ::mkdir(mFolder.Path("other/extra").c_str(), 0755);
        WriteDocument(mFolder.Path("other/extra/x1.tdoc"), "x1");
        mSet.reset(new GfmFileManagerSet(TestKind(), 0, GBuffer()));
        mSet->GetDatabase()->AddRoot(P(""), TestKind(), GPathName(), false);
        mSet->GetDatabase()->EnsureLoaded();
        mTool->mDefaultFolder = P("/Local");
        // The client is given a plain pointer to the set, so the set has to outlive it. TearDown
        // resets the two in that order.
        mClient.reset(new Cmd(mSet.get(), Cmd::kAllCommands, nullptr));
    }
    void TearDown() override {
        // The read-only list is a single instance shared by all tests. Clearing the folder here
        // covers a test that set it and then left early through a failed assertion.
        GfmReadOnlyFiles::Instance().SetReadOnly(P("/B"), false);
        mClient.reset();
        mSet.reset();
        for (const char* key : kDialogStateKeys)
            RemovePreferenceAtLevel(kPrefLevelUser, kDialogStates, GBuffer(key));
        // The preferences object is shared as well. Deleting it after the stored keys are gone
        // keeps an answer it may still hold from reaching the next test.
        GfmtPreferences::DeleteInstance();
        GfmvModuleExit();
    }

    // Paths in the tests are relative to the root and begin with a slash; an empty string gives
    // the root itself.
    GPathName P(const std::string& relative) { return Path(mRoot + relative); }
    // Asks the file system and not the database, so an entry that was merely dropped from the list
    // still counts as existing.
    bool Exists(const std::string& relative) {
        struct stat info;
        return ::stat((mRoot + relative).c_str(), &info) == 0;
    }
    // Replaces the selection. A leading "@" is cut off and the rest is taken relative to the
    // scratch folder: "@other/extra" becomes other/extra beside the root, while "/A" is root/A. An
    // empty list just clears the selection. A failed assertion in here ends this helper, not the
    // test that called it.
    void Select(const std::vector<std::string>& relative) {
        GTable<GPathName> paths;
        for (const std::string& r : relative)
            paths.Append(r.rfind("@", 0) == 0 ? Path(mFolder.Path(r.substr(1))) : P(r));
        GfmtSelection* selection = mSet->GetSelection();
        selection->Clear();
        if (paths.GetCount() > 0) {
            ASSERT_TRUE(selection->SetSelection(paths, true));
        }
    }
    // Lists the names the database holds directly under a folder, in tree order. A folder without
    // a node gives an empty list, the same as a folder with no children.
    std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> out;
        GTreeNode* node = mSet->GetDatabase()->NodeForPath(P(folder), false);
        for (int32_t i = 0; node && i < node->GetChildren().GetCount(); ++i) {
            GString name;
            EntryOfNode(node->GetChildren()[i])->GetName(name);
            out.push_back(Utf8(name));
        }
        return out;
    }
    // Cuts the root off by its length without comparing it, so this suits selections below the
    // root only: root/A/a2.tdoc becomes "/A/a2.tdoc".
    std::vector<std::string> SelectedPaths() {
        GTable<GPathName> paths;
        mSet->GetSelection()->GetSelection(paths, false);
        std::vector<std::string> out;
        for (int32_t i = 0; i < paths.GetCount(); ++i)
            out.push_back(Utf8(paths[i].GetString()).substr(mRoot.size()));
        return out;
    }

    // Members are destroyed in reverse order, so even without TearDown the client would go before
    // the set, and the set before the folder its files are in.
    scratch::ScratchFolder mFolder;
    std::string mRoot;
    RecordingToolClient* mTool = nullptr;
    std::unique_ptr<GfmFileManagerSet> mSet;
    std::unique_ptr<Cmd> mClient;
};

// Copies the path into a vector, which compares by value and which gtest can print number by
// number when an expectation fails.
std::vector<int32_t> Indexes(const GTreePath& path) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < path.GetCount(); ++i)
        out.push_back(path[i]);
    return out;
}

std::string GfmvFileDatabaseToolClientText(const QString& text) {
    return text.toStdString();
}

// Sets the check box before pressing the button, because the click ends the dialog. setChecked
// puts the box into the given state whatever it was, so false also clears a box that starts
// ticked. A dialog without a check box is simply answered.
void TickAndPress(GQUIPrefAlertDialogBase* dialog, bool tick, bool accept) {
    if (QCheckBox* box = dialog->findChild<QCheckBox*>())
        box->setChecked(tick);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
}

} // namespace

// This test runs without the fixture, so it starts and ends the module itself. The commands are
// written as numbers on purpose: with the named constants, a command whose bit had moved would
// still find its own text and pass.
TEST(GfmvFileDatabaseToolClientTexts, CommandsCarryTheirMenuTexts) {
    GfmvModuleInit();
    const struct {
        int32_t command;
        const char* text;
    } cases[] = {
        {0x1, "Edit..."},
        {0x2, "Rename"},
        {0x4, "Show Properties..."},
        {0x8, "Add to Favorites"},
        {0x10, "Move Up"},
        {0x20, "Move Down"},
        {0x40, "Duplicate"},
        {0x80, "New..."},
        {0x100, "New From..."},
        {0x200, "New From Selected"},
        {0x400, "New from File..."},
        {0x800, "New Group..."},
        {0x1000, "New Database..."},
        {0x2000, "Remove..."},
        {0x4000, "Import..."},
        {0x8000, "Import Group..."},
        {0x10000, "Export..."},
        {0x20000, "Export Group..."},
        {0x40000, "Refresh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(std::string(c.text),
                  GfmvFileDatabaseToolClientText(GetLocalizedQString(Cmd::TextIdOf(c.command))));
    }
    // 0x80000 is the first bit above the last command and 0x3 is Edit and Rename together. Neither
    // is a single command, so the lookup gives 0 instead of choosing one of the two.
    EXPECT_EQ(0, Cmd::TextIdOf(0x80000));
    EXPECT_EQ(0, Cmd::TextIdOf(0x3));
    GfmvModuleExit();
}

TEST_F(GfmvFileDatabaseToolClientTest, EnableRulesFollowTheSelection) {
    // "@" names a folder outside the database, added as an additional database by the case.
    const int32_t tested[] = {Cmd::kEdit,        Cmd::kRename,  Cmd::kShowProperties,
                              Cmd::kDuplicate,   Cmd::kNew,     Cmd::kNewFromSelected,
                              Cmd::kNewDatabase, Cmd::kRemove,  Cmd::kExport,
                              Cmd::kExportGroup, Cmd::kRefresh, Cmd::kImport};
    // One letter per command keeps the table readable. New and Import share a letter because they
    // are enabled together in every case below; a case that parts them would need two letters.
    const int32_t E = Cmd::kEdit, R = Cmd::kRename, S = Cmd::kShowProperties, D = Cmd::kDuplicate,
                  N = Cmd::kNew | Cmd::kImport, F = Cmd::kNewFromSelected, B = Cmd::kNewDatabase,
                  X = Cmd::kRemove, O = Cmd::kExport, G = Cmd::kExportGroup, H = Cmd::kRefresh;
    // The rows with and without a default folder show where a new entry could go. One writable
    // file keeps New without a default folder, since the entry can go beside it, but loses New
    // Database. A read-only file then loses New, Duplicate and New From Selected as well. Rename
    // and Remove are off in all read-only rows, while Edit and Export stay on for a read-only
    // file.
    const struct {
        const char* name;
        std::vector<std::string> selection;
        bool defaultFolder;
        bool readOnlyB;
        bool additional;
        int32_t enabled;
    } cases[] = {
        {"nothing", {}, true, false, false, N | B},
        {"nothing, no default folder", {}, false, false, false, 0},
        {"one file", {"/c.tdoc"}, true, false, false, E | R | S | D | N | F | B | X | O | H},
        {"one file, no default folder",
         {"/c.tdoc"},
         false,
         false,
         false,
         E | R | S | D | N | F | X | O | H},
        {"one group", {"/A"}, true, false, false, R | D | N | B | X | G | H},
        {"two files", {"/c.tdoc", "/A/a1.tdoc"}, true, false, false, E | D | N | B | X | O | H},
        {"two files, no default folder",
         {"/c.tdoc", "/A/a1.tdoc"},
         false,
         false,
         false,
         E | D | X | O | H},
        {"file and group", {"/c.tdoc", "/A"}, true, false, false, N | B | X | O | G | H},
        {"built-in root", {""}, true, false, false, N | B | G | H},
        {"read-only file", {"/B/b1.tdoc"}, true, true, false, E | S | D | N | F | B | O | H},
        {"read-only file, no default folder", {"/B/b1.tdoc"}, false, true, false, E | S | O | H},
        {"read-only group, no default folder", {"/B"}, false, true, false, G | H},
        {"additional database", {"@other/extra"}, true, false, true, S | N | B | X | G | H},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mTool->mDefaultFolder = c.defaultFolder ? P("/Local") : GPathName();
        // Set in every case, also to false, so the flag of a read-only row does not stay on for
        // the rows after it.
        GfmReadOnlyFiles::Instance().SetReadOnly(P("/B"), c.readOnlyB);
        GfmtAdditionalDatabases* additional = mSet->GetAdditionalDatabases();
        // The additional database has to be there before the selection is made, because Select
        // asserts that the set accepts the path.
        if (c.additional)
            additional->InsertDatabase(0, Path(mFolder.Path("other/extra")));
        Select(c.selection);
        for (int32_t command : tested) {
            SCOPED_TRACE(
                GfmvFileDatabaseToolClientText(GetLocalizedQString(Cmd::TextIdOf(command))));
            // Each command is one bit of the mask. With nothing selected the mask is New, Import
            // and New Database, so New must be enabled and Edit must not.
            EXPECT_EQ((c.enabled & command) != 0, mClient->IsCommandEnabled(command));
        }
        // The selection goes before the database it may point into. The list shrinks with each
        // removal, so taking index 0 until it is empty removes them all.
        mSet->GetSelection()->Clear();
        while (additional->GetCount() > 0)
            additional->RemoveDatabase(0);
    }
}

TEST_F(GfmvFileDatabaseToolClientTest, OpeningMoreThanFiveFilesAsksOnce) {
    // A folder counts as the files in it: "/A" alone stands for six files and so passes the limit
    // of five. A remembered yes or no replaces the question, and then opens all six or none of
    // them.
    const struct {
        const char* name;
        std::vector<std::string> selection;
        int32_t remembered;
        bool asked;
        bool accept;
        bool tick;
        size_t opened;
        const char* stored; // the remembered state afterwards, null when unset
    } cases[] = {
        {"five files",
         {"/A/a1.tdoc", "/A/a2.tdoc", "/A/a3.tdoc", "/A/a4.tdoc", "/A/a5.tdoc"},
         GfmtPreferences::kAsk,
         false,
         false,
         false,
         5,
         nullptr},
        {"six files, OK",
         {"/A/a1.tdoc", "/A/a2.tdoc", "/A/a3.tdoc", "/A/a4.tdoc", "/A/a5.tdoc", "/A/a6.tdoc"},
         GfmtPreferences::kAsk,
         true,
         true,
         false,
         6,
         nullptr},
        {"group of six, Cancel", {"/A"}, GfmtPreferences::kAsk, true, false, false, 0, nullptr},
        {"group of six, OK and remember",
         {"/A"},
         GfmtPreferences::kAsk,
         true,
         true,
         true,
         6,
         "true"},
        {"group of six, remembered yes",
         {"/A"},
         GfmtPreferences::kYes,
         false,
         false,
         false,
         6,
         "true"},
        {"group of six, remembered no",
         {"/A"},
         GfmtPreferences::kNo,
         false,
         false,
         false,
         0,
         "false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer left by the previous row is deleted first, and only then is this row's own
        // put in. For kAsk nothing is stored, which is the state of a user who was never asked.
        RemovePreferenceAtLevel(kPrefLevelUser, kDialogStates, GBuffer("EditLotsOfFilesWarning"));
        if (c.remembered != GfmtPreferences::kAsk)
            GfmtPreferences::Instance().SetEditLotsOfFilesWarning(c.remembered);
        mTool->mOpened.clear();
        mTool->mOpenFlags.clear();
        Select(c.selection);
        QString title, text;
        // The driver has to exist before the command runs: the dialog is modal, so ContextCommand
        // does not return until something presses a button.
        if (c.asked) {
            uitest::ModalDriver<GQUIPrefAlertDialogBase> driver(
                [&](GQUIPrefAlertDialogBase* dialog) {
                    title = dialog->windowTitle();
                    // The question is the label that has text; labels without any, such as one
                    // holding just an icon, are passed over. Title and text are copied here
                    // because the dialog is not available after the command.
                    for (QLabel* label : dialog->findChildren<QLabel*>()) {
                        if (!label->text().isEmpty())
                            text = label->text();
                    }
                    TickAndPress(dialog, c.tick, c.accept);
                });
            mClient->ContextCommand(Cmd::kEdit);
            EXPECT_EQ("Open for edit", GfmvFileDatabaseToolClientText(title));
            EXPECT_EQ("You're about to open 6 files for edit, are you sure?",
                      GfmvFileDatabaseToolClientText(text));
        } else {
            // These rows expect no dialog, and no driver is there to answer one, so the guard
            // stands in its place.
            uitest::NoModalGuard guard;
            mClient->ContextCommand(Cmd::kEdit);
        }
        // Stops on a mismatch, so that front() below is never called on an empty list.
        ASSERT_EQ(c.opened, mTool->mOpened.size());
        if (c.opened > 0) {
            EXPECT_EQ(P("/A/a1.tdoc"), mTool->mOpened.front());
            EXPECT_FALSE(mTool->mOpenFlags.front()) << "Edit opens with the open flag off";
        }
        // Only a ticked box stores an answer. "Six files, OK" without the tick must leave the
        // preference unset or at "ask", so the question comes again the next time.
        const std::string stored =
            Utf8(FindPreferenceValue(kDialogStates, GBuffer("EditLotsOfFilesWarning")));
        if (c.stored)
            EXPECT_EQ(std::string(c.stored), stored);
        else
            EXPECT_TRUE(stored.empty() || stored == "ask") << stored;
    }
}

TEST_F(GfmvFileDatabaseToolClientTest, RemovingOneFileAsksYesOrNo) {
    // The "no" row has to come first: it leaves a1 in place for the "yes" row, which removes it.
    const struct {
        const char* name;
        uitest::Press answer;
        bool removed;
    } cases[] = {{"no", uitest::Press::No, false}, {"yes", uitest::Press::Yes, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select({"/A/a1.tdoc"});
        // A new script per row, so the request count below covers this row's questions alone.
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskYesNo", c.answer);
        mClient->ContextCommand(Cmd::kRemove);
        ASSERT_EQ(1u, messages->Requests().size());
        EXPECT_EQ("Remove preset", GfmvFileDatabaseToolClientText(messages->Requests()[0].title));
        EXPECT_EQ("Remove a1?", GfmvFileDatabaseToolClientText(messages->Requests()[0].text));
        // Looks on disk: after "no" the file must still be there, and after "yes" it must be gone
        // from the folder and not just from the list.
        EXPECT_EQ(!c.removed, Exists("/A/a1.tdoc"));
        if (c.removed) {
            EXPECT_EQ((std::vector<std::string>{"/A/a2.tdoc"}), SelectedPaths())
                << "the next sibling takes the selection";
        }
    }
}

TEST_F(GfmvFileDatabaseToolClientTest, RemovingThreeFilesOffersYesToAll) {
    // Both rows show a single dialog for three files. Declining the first one ends the whole
    // removal, so nothing is removed and no further file is asked about. Ticking "Yes to All" and
    // accepting removes all three. The declining row runs first because the other one uses up its
    // files.
    const struct {
        const char* name;
        bool tick;
        bool accept;
        int dialogs;
        std::vector<std::string> left;
    } cases[] = {
        {"No", false, false, 1, {"a1", "a2", "a3", "a4", "a5", "a6"}},
        {"Yes to All", true, true, 1, {"a4", "a5", "a6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select({"/A/a1.tdoc", "/A/a2.tdoc", "/A/a3.tdoc"});
        int shown = 0;
        QString box;
        uitest::ModalDriver<GQUIPrefAlertDialogBase> driver([&](GQUIPrefAlertDialogBase* dialog) {
            ++shown;
            // The text is read while the dialog is open and checked after the command. The box is
            // used without a null check, so a dialog without one would crash here.
            box = dialog->findChild<QCheckBox*>()->text();
            TickAndPress(dialog, c.tick, c.accept);
        });
        mClient->ContextCommand(Cmd::kRemove);
        EXPECT_EQ(c.dialogs, shown);
        EXPECT_EQ("Yes to All", GfmvFileDatabaseToolClientText(box));
        EXPECT_EQ(c.left, Names("/A"));
    }
}

TEST_F(GfmvFileDatabaseToolClientTest,
       RemovingAGroupAsksOnceAndAnAdditionalDatabaseKeepsItsFolder) {
    const GPathName extra = Path(mFolder.Path("other/extra"));
    mSet->GetAdditionalDatabases()->InsertDatabase(0, extra);
    // The order of the selection is the order of the questions: the database first, then the
    // group.
    Select({"@other/extra", "/B"});
    ASSERT_TRUE(mClient->CanRemove());
    uitest::ScopedScriptedUserMessage messages;
    // Two answers for two selected items. Folder B still holds b1, but the file gets no question
    // of its own, so a third request would mean that the group's contents were asked about one by
    // one.
    messages->Expect("AskYesNo", uitest::Press::Yes);
    messages->Expect("AskYesNo", uitest::Press::Yes);
    mClient->ContextCommand(Cmd::kRemove);
    ASSERT_EQ(2u, messages->Requests().size());
    EXPECT_EQ("Remove database", GfmvFileDatabaseToolClientText(messages->Requests()[0].title));
    EXPECT_EQ("Original database on disk will not be affected; OK to remove database from the "
              "list?",
              GfmvFileDatabaseToolClientText(messages->Requests()[0].text));
    EXPECT_EQ("Remove Category", GfmvFileDatabaseToolClientText(messages->Requests()[1].title));
    // The two removals differ: the additional database leaves the list while its folder stays,
    // whereas the group inside the root is deleted from disk.
    EXPECT_EQ(0, mSet->GetAdditionalDatabases()->GetCount());
    EXPECT_TRUE(extra.IsFolderNoThrow()) << "the database's folder stays on disk";
    EXPECT_FALSE(Exists("/B"));
}

TEST_F(GfmvFileDatabaseToolClientTest, AddingADatabaseRefusesExistingAndEnclosingFolders) {
    // The message names the database that is already there, not the folder that was refused. In
    // the second case the scratch folder is offered, and the root inside it is what the text must
    // mention.
    const std::string enclosing = "This folder could not be added as a database because " +
                                  Utf8(P("").GetString()) + " already exists as a database.";
    const struct {
        const char* name;
        std::string folder;
        std::string error; // empty: added
    } cases[] = {
        {"a root itself", mRoot,
         "This folder could not be added as a database because it already exists."},
        {"a folder holding a root", mFolder.Path(""), enclosing},
        {"a new folder", mFolder.Path("other/extra"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew for each case, so a refusal is checked as "unchanged" and a success as "one
        // more", whatever the earlier cases did.
        const int32_t before = mSet->GetAdditionalDatabases()->GetCount();
        uitest::ScopedScriptedUserMessage messages;
        // An error is scripted only where one is expected; the new folder has to be added without
        // a message.
        if (!c.error.empty())
            messages->Expect("ShowError", 0);
        mClient->AddDatabase(Path(c.folder));
        if (!c.error.empty()) {
            ASSERT_EQ(1u, messages->Requests().size());
            EXPECT_EQ("Select new database location",
                      GfmvFileDatabaseToolClientText(messages->Requests()[0].title));
            EXPECT_EQ(c.error, GfmvFileDatabaseToolClientText(messages->Requests()[0].text));
            EXPECT_EQ(before, mSet->GetAdditionalDatabases()->GetCount());
        } else {
            EXPECT_EQ(before + 1, mSet->GetAdditionalDatabases()->GetCount());
            EXPECT_TRUE(mSet->GetSelection()->IsSelected(Path(c.folder)));
        }
    }
}

TEST_F(GfmvFileDatabaseToolClientTest, NewItemsGoNextToTheSelection) {
    // The expected positions are built from the index paths the database gives, so the test does
    // not depend on where A, B and Local stand under the root.
    GTreePath a2, b, local;
    ASSERT_TRUE(mSet->GetDatabase()->FindIndexPathOf(P("/A/a2.tdoc"), a2));
    ASSERT_TRUE(mSet->GetDatabase()->FindIndexPathOf(P("/B"), b));
    ASSERT_TRUE(mSet->GetDatabase()->FindIndexPathOf(P("/Local"), local));
    // Takes the path by value, so the originals stay as they are. With append it goes one level
    // down: B has one child at index 0, so appending 1 means the place after b1. Without append it
    // moves along the same level: a path ending in 1 then ends in 2, right behind the file.
    const auto plus = [](GTreePath path, int32_t last, bool append) {
        if (append)
            path.Append(last);
        else
            path[path.GetCount() - 1] += last;
        return path;
    };
    const struct {
        const char* name;
        std::vector<std::string> selection;
        GTreePath position;
    } cases[] = {
        {"right after a file", {"/A/a2.tdoc"}, plus(a2, 1, false)},
        {"at the end of a group", {"/B"}, plus(b, 1, true)},
        {"nothing selected: the end of the default folder", {}, plus(local, 1, true)},
        {"two selected: the end of the default folder", {"/A/a1.tdoc", "/B"}, plus(local, 1, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.selection);
        GTreePath position;
        GPathName single;
        // One selected path is the anchor for the new item. With none or with several there is no
        // single anchor, and the default folder is asked instead.
        if (mSet->GetSelection()->GetSinglePath(single))
            ASSERT_TRUE(mClient->GetInsertPosition(single, position, false));
        else
            ASSERT_TRUE(mClient->GetDefaultFolderPosition(position));
        EXPECT_EQ(Indexes(c.position), Indexes(position));
    }
}

TEST_F(GfmvFileDatabaseToolClientTest, NewGroupsAreMadeSelectedAndRenamed) {
    // The expected names are in sorted order. std::sort compares bytes, so the capital U of
    // "Untitled" comes before the small letters of "b1" and "l1". Each row uses another folder, so
    // neither new group meets the name of the other.
    const struct {
        const char* name;
        std::vector<std::string> selection;
        const char* folder;
        std::vector<std::string> names;
    } cases[] = {
        {"a group selected", {"/B"}, "/B", {"Untitled", "b1"}},
        {"nothing selected: the default folder", {}, "/Local", {"Untitled", "l1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct Recorder : GReceiver<GPathName> {
            void Receive(int32_t, const GPathName& path) override { renamed.push_back(path); }
            std::vector<GPathName> renamed;
        } recorder;
        // Connected before the command, because the signal is sent while it runs, and disconnected
        // after it, because the recorder lives for just one round of the loop.
        recorder.Connect(kGfmvStartRenameSignal);
        Select(c.selection);
        mClient->ContextCommand(Cmd::kNewGroup);
        recorder.Disconnect(kGfmvStartRenameSignal);
        std::vector<std::string> names = Names(c.folder);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(c.names, names);
        const GPathName made = P(std::string(c.folder) + "/Untitled");
        EXPECT_TRUE(made.IsFolderNoThrow());
        // The new group must be the whole selection, and the rename must be asked for exactly once
        // and for that same path; a second signal would make the recorded list longer.
        EXPECT_EQ((std::vector<std::string>{std::string(c.folder) + "/Untitled"}), SelectedPaths());
        EXPECT_EQ(std::vector<GPathName>{made}, recorder.renamed);
    }
}

TEST_F(GfmvFileDatabaseToolClientTest, RefreshAndRenamePostTheirSignals) {
    // One receiver listens to both signals, so it keeps the id with each path to tell them apart.
    struct Recorder : GReceiver<GPathName> {
        void Receive(int32_t id, const GPathName& path) override { received.push_back({id, path}); }
        std::vector<std::pair<int32_t, GPathName>> received;
    } recorder;
    recorder.Connect(kGfmvPathRefreshedSignal);
    recorder.Connect(kGfmvStartRenameSignal);
    Select({"/c.tdoc"});
    mClient->ContextCommand(Cmd::kRefresh);
    mClient->ContextCommand(Cmd::kRename);
    // The ids are written as numbers to pin their values: 1701 for the refresh and 1702 for the
    // rename. Comparing the whole list also checks the order and that each command sent one
    // signal.
    const std::vector<std::pair<int32_t, GPathName>> expected = {{1701, P("/c.tdoc")},
                                                                 {1702, P("/c.tdoc")}};
    EXPECT_EQ(expected, recorder.received);
    recorder.Disconnect(kGfmvPathRefreshedSignal);
    recorder.Disconnect(kGfmvStartRenameSignal);
}

TEST_F(GfmvFileDatabaseToolClientTest, PathAfterRemovalIsTheNextFreeSibling) {
    // With a1 and a4 selected the answer is a5, although a2 and a3 stay as well: the search starts
    // behind the last selected entry and goes back to earlier ones only when nothing follows. With
    // a5 and a6 selected nothing follows, so it is a4.
    const struct {
        const char* name;
        std::vector<std::string> selection;
        std::string after;
    } cases[] = {
        {"a next sibling", {"/A/a3.tdoc"}, "/A/a4.tdoc"},
        {"the last of several: the next after the last",
         {"/A/a1.tdoc", "/A/a4.tdoc"},
         "/A/a5.tdoc"},
        {"the last child: an earlier free one", {"/A/a5.tdoc", "/A/a6.tdoc"}, "/A/a4.tdoc"},
        {"the only child: its folder", {"/B/b1.tdoc"}, "/B"},
        {"nothing", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.selection);
        GPathName after;
        // This only works out the path. Nothing is removed, so the rows don't affect one another
        // and all six files are there for each.
        mSet->FindPathAfterRemoval(after);
        EXPECT_EQ(c.after.empty() ? GPathName() : P(c.after), after);
    }
}

// A damaged document is listed; opening it says why it cannot be opened and reaches no editor.
TEST_F(GfmvFileDatabaseToolClientTest, OpeningADamagedDocumentSaysWhyAndOpensNoEditor) {
    // In this test format the first line marks the document as damaged and the second gives the
    // reason, which has to appear at the end of the error text.
    scratch::WriteFile(mRoot + "/A/cut.tdoc", "TDMG\nthe file ends early");
    // The file was written after the set had loaded, so the database must look at the disk again
    // before the entry can be found and selected.
    mSet->GetDatabase()->ResyncRootsContaining(P(""));
    ASSERT_FALSE(mSet->GetDatabase()->FindFile(P("/A/cut.tdoc")).IsNull());
    mTool->mOpened.clear();
    Select({"/A/cut.tdoc"});
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    mClient->ContextCommand(Cmd::kEdit);
    ASSERT_EQ(1u, messages->Requests().size());
    EXPECT_EQ("Selected file is not valid",
              GfmvFileDatabaseToolClientText(messages->Requests()[0].title));
    EXPECT_EQ("The file 'cut.tdoc' is damaged and cannot be opened: the file ends early",
              GfmvFileDatabaseToolClientText(messages->Requests()[0].text));
    EXPECT_TRUE(mTool->mOpened.empty());

    // The same path now gets a sound document. After another resync it must open, which shows that
    // the earlier damage is not remembered for the path. No further message is scripted for this
    // part.
    scratch::WriteFile(mRoot + "/A/cut.tdoc", "TDOC\ncut\n");
    mSet->GetDatabase()->ResyncRootsContaining(P(""));
    Select({"/A/cut.tdoc"});
    mClient->ContextCommand(Cmd::kEdit);
    ASSERT_EQ(1u, mTool->mOpened.size()) << "mended, it opens";
}

// Show Properties on a document shows its name, its file and whether it is read-only; a folder
// that is no database has no properties to show.
TEST_F(GfmvFileDatabaseToolClientTest, ShowPropertiesOfADocumentNamesItsFile) {
    const struct {
        const char* name;
        std::string selected;
        bool readOnlyB;
        std::string displayName;
    } cases[] = {
        {"a document", "/A/a2.tdoc", false, "a2"},
        {"a read-only document", "/B/b1.tdoc", true, "b1"},
        {"a damaged document", "/A/cut.tdoc", false, "cut"},
    };
    // The damaged file contains nothing but its mark and the reason, so the display name "cut"
    // expected for it has to come from the file name.
    scratch::WriteFile(mRoot + "/A/cut.tdoc", "TDMG\nthe file ends early");
    mSet->GetDatabase()->ResyncRootsContaining(P(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GfmReadOnlyFiles::Instance().SetReadOnly(P("/B"), c.readOnlyB);
        Select({c.selected});
        ASSERT_TRUE(mClient->IsCommandEnabled(Cmd::kShowProperties));
        QStringList texts;
        // These start with the opposite of what is expected. If the handler never ran or never
        // read the widgets, the checks after the command would fail instead of passing on the
        // starting values.
        bool readOnly = !c.readOnlyB;
        bool okEnabled = true;
        int runs = 0;
        uitest::ModalDriver<GfmvShowPropertiesDialog> driver([&](GfmvShowPropertiesDialog* d) {
            ++runs;
            // All line edits are collected and searched, so the test does not care how many the
            // dialog has or in which order they stand.
            for (QLineEdit* edit : d->findChildren<QLineEdit*>())
                texts << edit->text();
            readOnly = d->findChild<QCheckBox*>()->isChecked();
            auto* buttons = d->findChild<QDialogButtonBox*>();
            okEnabled = buttons->button(QDialogButtonBox::Ok)->isEnabled();
            // Cancel closes the dialog, since the OK button is expected to be disabled and a click
            // on a disabled button does nothing.
            buttons->button(QDialogButtonBox::Cancel)->click();
        });
        mClient->ContextCommand(Cmd::kShowProperties);
        EXPECT_EQ(1, runs);
        EXPECT_TRUE(texts.contains(QString::fromStdString(c.displayName)))
            << GfmvFileDatabaseToolClientText(texts.join("|"));
        EXPECT_TRUE(texts.contains(QStringFromGPathName(P(c.selected))))
            << GfmvFileDatabaseToolClientText(texts.join("|"));
        EXPECT_EQ(c.readOnlyB, readOnly);
        EXPECT_FALSE(okEnabled) << "nothing of a document is changed here";
    }
    // A plain folder inside the root has the command off, in contrast to the additional database
    // in the enable rules, which is a folder too but has it on.
    Select({"/A"});
    EXPECT_FALSE(mClient->IsCommandEnabled(Cmd::kShowProperties));
}
