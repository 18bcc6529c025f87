// The page of a profile's embedded action lists: lists added from files and refused when they do
// not suit their section, reordered, switched on and off directly or through variables, removed,
// and edited in the action-list editor through private copies that go back into the profile on
// every save.
#include "ui/profileeditor/GpevActionLists.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtModule.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GSpecialFolders.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/items/GpetEmbeddedActionListEditorToolMgr.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "ui/GQUIActionsMenu.h"
#include "ui/actionlisteditor/GmvActionListEditorViewMgr.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "ui/profileeditor/GpevAddActionListPane.h"
#include "ui/profileeditor/GpevAddActionListPaneModel.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"
#include "ui/profileeditor/GpevProfilePaneRestriction.h"
#include "ui/profileeditor/GpevTemporaryActionLists.h"
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVOutputVisitors.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The same two kinds go to the tool's constructor on a bare profile and to
// GetEmbeddedActionListsTool on the open one, so a list put in during setup is found again by
// later checks of that section.
constexpr int32_t kChangeLists = 0;
constexpr int32_t kCheckLists = 1;
// The restriction category that the page belongs to. Tests that need a category the page must
// ignore use 102 instead.
constexpr int32_t kActionListsCategory = 113;

// Both overloads give UTF-8, so names from the profile tools and texts from Qt compare with the
// same literals.
std::string GpevActionListsText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::string GpevActionListsText(const QString& text) {
    return text.toStdString();
}

// Writes a list of the visitors (taken over) into the file.
void WriteList(const GPathName& path, const char* name,
               const std::vector<GOVisitorBase*>& actions) {
    // The helper's assertions leave only the helper when they fail, as gtest's fatal checks return
    // from the function they stand in. The calling test goes on.
    GmAcquiredActionList copy;
    ASSERT_NE(copy.GetActionList(), nullptr);
    copy.GetActionList()->SetName(GString::FromStdString(name, GUtf8EncodingGet()));
    // The root lives on the stack and only gathers the actions in their order. It must outlive the
    // write below, which walks its children.
    GmtVisitorNode root;
    for (GOVisitorBase* action : actions)
        root.AppendChild(action);
    WriteVisitorTree(root, *copy.GetActionList());
    // The nodes are released only after they have been written into the list. Done earlier, there
    // would be nothing left to write.
    GmtVisitorNode::DeleteTree(root);
    // The list was made without a path, so it needs one before Commit has a file to write to.
    copy.SetSourcePath(path);
    ASSERT_TRUE(copy.Commit());
}

// Each test gets four action list files and one plain text file, opens a profile and builds the
// page over its tool. The checks then compare three things that must stay in step: the pane's
// table, the profile's own lists and the editors counted by the view manager. Nothing but OpenPage
// sets mTool and creates mPage, so the helpers that read the profile work only after it.
class GpevActionListsTest : public ProfileEditorTest {
protected:
    static void SetUpTestSuite() {
        // Preferences come first, so that the libraries started below already find the ones kept
        // in memory.
        uitest::UseMemoryPreferencesWhereMissing();
        // The kit registers the families installed before it starts.
        GOVInstallDocumentVisitors();
        GOVInstallOutputVisitors();
        ASSERT_TRUE(GmLibraryStartup(3, 0));
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        ASSERT_TRUE(GpetLibraryStartup());
        ASSERT_TRUE(GmtModuleInit());
        ASSERT_TRUE(GMOvModuleInit());
        RegisterProfileEditorTexts();
        GmvActionListEditorWindow::RegisterTexts();
    }
    // Largely the mirror of the setup: the two modules go first and the library started first goes
    // last. The visitor families are the exception, removed before the libraries although they
    // were installed ahead of them.
    static void TearDownTestSuite() {
        GMOvModuleTerm();
        GmtModuleTerm();
        GOVRemoveOutputVisitors();
        GOVRemoveDocumentVisitors();
        GpetLibraryShutdown();
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GmLibraryShutdown();
    }
    void SetUp() override {
        ProfileEditorTest::SetUp();
        // The manager is installed before any page exists, because the editors a page opens are
        // counted through it. mViews is a second pointer to the installed instance, which TearDown
        // ends through Destroy and not with delete.
        mViews = new GmvActionListEditorViewMgr();
        GmtActionListEditorViewMgr::SetInstance(mViews);
        mChange = mFolder.PathOf("change.kfp");
        // A section takes one sort of list only, so there are two files with a change and two with
        // a check. Tests tell them apart by list name; the numbers given to the visitors play no
        // part in the expectations.
        WriteList(mChange, "Thin lines", {new GOVChangeLineWidth(0.5)});
        mOtherChange = mFolder.PathOf("other.kfp");
        WriteList(mOtherChange, "Thick lines", {new GOVChangeLineWidth(2)});
        mCheck = mFolder.PathOf("check.kfp");
        WriteList(mCheck, "Page count", {new GOVCheckNumPages(4, 5)});
        mOtherCheck = mFolder.PathOf("check2.kfp");
        WriteList(mOtherCheck, "Other count", {new GOVCheckNumPages(4, 9)});
        // The file has the same extension as the real lists, so a refusal has to come from its
        // content.
        scratch::WriteFile(mFolder.Native("text.kfp"), "not an action list\n");
        mText = mFolder.PathOf("text.kfp");
    }
    void TearDown() override {
        // The page goes first, while the view manager and the profile tool it was built on still
        // exist. Objects given to deleteLater wait for an event loop that does not run here, so
        // their deletion is forced before the base class takes the profile down.
        mPage.reset();
        GmvActionListEditorViewMgr::Destroy();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProfileEditorTest::TearDown();
    }

    // The setup function works on the bare profile before it is opened, so the page meets those
    // lists when it is built. Without one the page starts with both sections empty.
    GpevActionLists& OpenPage(const std::function<void(GmProfile&)>& setup = nullptr) {
        // Enabling variables of embedded lists came with version 4.
        MakeProfile("lists.vpp", 4, 0, setup);
        mTool = &Open("lists.vpp");
        // The panes follow this switch. With the category off their buttons would be disabled, and
        // click() on a disabled button does nothing.
        mTool->GetRestrictionsTool()->SetEnabled(kActionListsCategory, -1, true);
        mPage = std::make_unique<GpevActionLists>(mTool, -1, nullptr);
        return *mPage;
    }
    // Reads the profile's side, not the table. Tests compare it with Rows to show that a change in
    // the pane really reached the profile.
    GpetEmbeddedActionListsTool& Lists(int32_t kind) const {
        return *mTool->GetEmbeddedActionListsTool(kind);
    }
    // The entries' names, joined.
    static std::string Names(GpetEmbeddedActionListsTool& lists) {
        // Two lists give "Thin lines|Thick lines" and an empty section gives "", so one comparison
        // covers count, order and names.
        std::string out;
        const GTable<GString>& names = lists.GetNames();
        for (int32_t i = 0; i < names.GetCount(); ++i)
            out += (i ? "|" : "") + GpevActionListsText(names[i]);
        return out;
    }
    // Column 1 holds the name; column 0 holds the on/off box. The format matches Names, so both
    // can be held against the same literal.
    static std::string Rows(const GpevAddActionListPane& pane) {
        std::string out;
        const GpevAddActionListPaneModel& model = *pane.GetModel();
        for (int row = 0; row < model.rowCount(); ++row)
            out += (row ? "|" : "") + GpevActionListsText(model.index(row, 1).data().toString());
        return out;
    }
    static void SelectRow(GpevAddActionListPane& pane, int row) {
        // With no rows the index is invalid, and setting it leaves the table without a current
        // row. The "no rows" case relies on this.
        pane.GetTable()->setCurrentIndex(pane.GetModel()->index(row, 1));
    }
    static std::string EnabledButtons(const GpevAddActionListPane& pane) {
        std::string out;
        // The order here fixes the order of words in the expected strings, such as "Up Import
        // Export Edit Remove Add". It need not be the order on screen.
        const std::pair<const char*, QToolButton*> buttons[] = {
            {"Up", pane.GetUpButton()},         {"Down", pane.GetDownButton()},
            {"Import", pane.GetImportButton()}, {"Export", pane.GetExportButton()},
            {"Edit", pane.GetEditButton()},     {"Remove", pane.GetRemoveButton()},
            {"Add", pane.GetAddButton()},
        };
        for (const auto& button : buttons)
            if (button.second->isEnabled())
                out += out.empty() ? button.first : std::string(" ") + button.first;
        return out;
    }
    static bool Enabled(GpetEmbeddedActionListsTool& lists, int32_t index) {
        return lists.GetEnabledFlags()[index];
    }
    static std::string Variable(GpetEmbeddedActionListsTool& lists, int32_t index) {
        // The name starts empty, so a list without an enabling variable compares equal to "".
        GString name;
        lists.GetEnablingVariable(index, name);
        return GpevActionListsText(name);
    }
    std::string ListName(const GPathName& path) {
        GmAcquiredActionList acquired(path);
        if (!acquired.GetActionList())
            return "<none>";
        GString name;
        acquired.GetActionList()->GetName(name);
        return GpevActionListsText(name);
    }

    GmvActionListEditorViewMgr* mViews = nullptr;
    // Null until OpenPage. The page is built on this tool, so it must be gone before the base
    // fixture's teardown.
    GpetProfileEditorTool* mTool = nullptr;
    std::unique_ptr<GpevActionLists> mPage;
    GPathName mChange;
    GPathName mOtherChange;
    GPathName mCheck;
    GPathName mOtherCheck;
    GPathName mText;
};

TEST_F(GpevActionListsTest, PageShowsBothSectionsOfItsRestriction) {
    QZV_NEED_TOOLS("python3");
    GpevActionLists& page = OpenPage([this](GmProfile& profile) {
        // Each temporary tool serves one call and writes straight into the profile. The second one
        // for the checks therefore appends behind the first, which gives "Page count|Other count".
        GpetEmbeddedActionListsTool(kChangeLists, profile).Append(mChange, -1);
        GpetEmbeddedActionListsTool(kCheckLists, profile).Append(mCheck, -1);
        GpetEmbeddedActionListsTool(kCheckLists, profile).Append(mOtherCheck, -1);
    });
    EXPECT_EQ(Rows(*page.GetChangesPane()), "Thin lines");
    EXPECT_EQ(Rows(*page.GetChecksPane()), "Page count|Other count");
    EXPECT_EQ(page.GetRestrictionRow()->GetCategory(), kActionListsCategory);
    // IsEnabled tells whether the page is in variable mode. None of the three lists has an
    // enabling variable, so it opens with the mode off.
    EXPECT_FALSE(page.IsEnabled());
    EXPECT_TRUE(page.IsPersistent());
    EXPECT_TRUE(page.Validate());
    // Only the first 50 characters are compared, which is why the expected text stops inside a
    // word.
    const std::string tip =
        GpevActionListsText(page.GetChangesPane()->GetTable()->toolTip()).substr(0, 50);
    EXPECT_EQ(tip, std::string("This option allows you to embed Action Lists in th"));
    // The hidden database export button never shows.
    EXPECT_TRUE(page.GetChangesPane()->GetExportDatabaseButton()->isHidden());
}

TEST_F(GpevActionListsTest, ButtonsFollowTheRowsAndTheCurrentRow) {
    QZV_NEED_TOOLS("python3");
    GpevActionLists& page = OpenPage();
    GpevAddActionListPane& pane = *page.GetChangesPane();
    struct Case {
        const char* name;
        int lists;
        int current;
        const char* enabled;
    };
    // The cases share one pane and rows are only ever added, so the row counts must not fall from
    // one case to the next.
    const Case cases[] = {
        {"no rows", 0, -1, "Import Add"},
        {"one row, current", 1, 0, "Import Export Edit Remove Add"},
        {"two rows, first current", 2, 0, "Down Import Export Edit Remove Add"},
        {"two rows, second current", 2, 1, "Up Import Export Edit Remove Add"},
        {"three rows, middle current", 3, 1, "Up Down Import Export Edit Remove Add"},
    };
    // The file is picked by the current row count: row 0 gets the first, row 1 the second and row
    // 2 the first again. A list may thus be embedded twice, and the second two-row case adds
    // nothing but only moves the current row.
    const GPathName files[] = {mChange, mOtherChange, mChange};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (pane.GetModel()->rowCount() < c.lists) {
            uitest::ScopedScriptedUserMessage quiet;
            pane.AddActionListFiles(GTable<GPathName>{files[pane.GetModel()->rowCount()]});
        }
        SelectRow(pane, c.current);
        EXPECT_EQ(EnabledButtons(pane), c.enabled);
    }
}

TEST_F(GpevActionListsTest, UnsuitableFilesAreRefusedOncePerReason) {
    QZV_NEED_TOOLS("python3");
    GpevActionLists& page = OpenPage();
    // This message contains the path, so it is put together at run time, while the other two are
    // fixed texts.
    const std::string notValid =
        "The selected file, " + GpevActionListsText(mText.GetString()) + ", is not valid";
    struct Case {
        const char* name;
        bool checks;
        std::vector<GPathName> files;
        std::vector<std::string> errors;
        const char* rows;
    };
    // Refused files do not stop the rest: of three files for the changes, the two check lists
    // share one error and the change list is still added. In the second case the text file comes
    // twice but is reported once, ahead of the change list, in the order the reasons first appear.
    // The checks are still empty after that, so the third case ends with one row.
    const Case cases[] = {
        {"two check lists and a change list into the changes",
         false,
         {mCheck, mOtherCheck, mChange},
         {"You cannot add Action Lists containing checks into the 'Changes' section."},
         "Thin lines"},
        {"no list, then a change list into the checks",
         true,
         {mText, mChange, mText},
         {notValid, "You cannot add Action Lists containing changes to the 'Checks' section."},
         ""},
        {"a check list into the checks", true, {mCheck}, {}, "Page count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpevAddActionListPane& pane = c.checks ? *page.GetChecksPane() : *page.GetChangesPane();
        GpetEmbeddedActionListsTool& lists = Lists(c.checks ? kCheckLists : kChangeLists);
        uitest::ScopedScriptedUserMessage messages;
        // One answer is lined up per expected error before the call, since the messages appear
        // while the files are being added.
        for (size_t i = 0; i < c.errors.size(); ++i)
            messages->Expect("ShowError", 0);
        GTable<GPathName> files;
        for (const GPathName& file : c.files)
            files.Append(file);
        pane.AddActionListFiles(files);
        ASSERT_EQ(messages->Requests().size(), c.errors.size());
        for (size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_EQ(GpevActionListsText(messages->Requests()[i].title), "Select Action List");
            EXPECT_EQ(GpevActionListsText(messages->Requests()[i].text), c.errors[i]);
        }
        // Table rows, embedded lists and editor slots are matched by index. A refused file must
        // leave no entry in any of the three, or later rows would reach the wrong list or editor.
        EXPECT_EQ(Rows(pane), c.rows);
        EXPECT_EQ(Names(lists), c.rows);
        EXPECT_EQ(pane.GetListEditors().GetSlotCount(), pane.GetModel()->rowCount());
    }
    // The added list is on, without variable, under the pane's restriction.
    GpetEmbeddedActionListsTool& changes = Lists(kChangeLists);
    EXPECT_TRUE(Enabled(changes, 0));
    EXPECT_EQ(Variable(changes, 0), "");
    // One index under restriction -1 also shows that the two refused check lists left nothing
    // behind in the profile.
    EXPECT_EQ(changes.IndicesOfRestriction(-1).GetCount(), 1);
}

TEST_F(GpevActionListsTest, RowsMoveSwitchAndGoTogetherWithTheLists) {
    QZV_NEED_TOOLS("python3");
    GpevActionLists& page = OpenPage([this](GmProfile& profile) {
        GpetEmbeddedActionListsTool lists(kChangeLists, profile);
        lists.Append(mChange, -1);
        lists.Append(mOtherChange, -1);
    });
    GpevAddActionListPane& pane = *page.GetChangesPane();
    GpetEmbeddedActionListsTool& lists = Lists(kChangeLists);

    // The current row travels with the list that was moved. Down takes "Thin lines" from row 0 to
    // row 1, so the click on Up acts on that same list and restores the first order without a new
    // selection.
    SelectRow(pane, 0);
    pane.GetDownButton()->click();
    EXPECT_EQ(Rows(pane), "Thick lines|Thin lines");
    EXPECT_EQ(Names(lists), "Thick lines|Thin lines");
    EXPECT_EQ(pane.GetTable()->currentIndex().row(), 1);
    pane.GetUpButton()->click();
    EXPECT_EQ(Names(lists), "Thin lines|Thick lines");
    EXPECT_EQ(pane.GetTable()->currentIndex().row(), 0);

    // Unchecking a row writes the flag; checking it again brings it back.
    const QModelIndex second = pane.GetModel()->index(1, 0);
    ASSERT_TRUE(pane.GetModel()->setData(second, false));
    EXPECT_FALSE(Enabled(lists, 1));
    EXPECT_TRUE(Enabled(lists, 0));
    ASSERT_TRUE(pane.GetModel()->setData(second, true));
    EXPECT_TRUE(Enabled(lists, 1));

    // A variable chosen in variable mode becomes the list's enabling variable.
    page.SetEnabled(true);
    // The type of the value decides its meaning: a bool sets the flag, a string sets the variable.
    // The flag was switched on again above and must stay on.
    ASSERT_TRUE(pane.GetModel()->setData(second, QString("UseThick")));
    EXPECT_EQ(Variable(lists, 1), "UseThick");
    EXPECT_TRUE(Enabled(lists, 1));

    // Removing row 0 moves the second list to index 0. Its variable has to move along, so
    // "UseThick" is now expected at 0 instead of 1.
    SelectRow(pane, 0);
    pane.GetRemoveButton()->click();
    EXPECT_EQ(Rows(pane), "Thick lines");
    EXPECT_EQ(Names(lists), "Thick lines");
    EXPECT_EQ(Variable(lists, 0), "UseThick");
    EXPECT_EQ(pane.GetListEditors().GetSlotCount(), 1);
    // One row is left, so a start of -1 and a range of 0 + 2 both fall outside. Such a call is
    // refused whole; not even the valid row 0 goes.
    EXPECT_FALSE(pane.GetModel()->removeRows(-1, 1));
    EXPECT_FALSE(pane.GetModel()->removeRows(0, 2));
    EXPECT_EQ(pane.GetModel()->rowCount(), 1);
}

TEST_F(GpevActionListsTest, VariableModeKeepsTheTablesVariablesAndOkWithoutItClearsThem) {
    QZV_NEED_TOOLS("python3");
    GpevActionLists& page = OpenPage([this](GmProfile& profile) {
        GpetEmbeddedActionListsTool checks(kCheckLists, profile);
        checks.Append(mCheck, -1);
        // Only the check list gets a variable. One such list in either section is enough to open
        // the whole page in variable mode.
        checks.SetEnablingVariable(0, GString("CheckPages"));
        GpetEmbeddedActionListsTool(kChangeLists, profile).Append(mChange, -1);
    });
    GpetEmbeddedActionListsTool& checks = Lists(kCheckLists);
    GpevAddActionListPane& pane = *page.GetChecksPane();
    // A list with an enabling variable opens the page in variable mode.
    ASSERT_TRUE(page.IsEnabled());
    EXPECT_TRUE(pane.GetModel()->IsVariableMode());
    QAction* toggle = page.GetToggleAction();
    ASSERT_TRUE(page.GetActionsMenu()->menu()->actions().contains(toggle));

    // Switching the mode off clears the variable in the profile but leaves it in the table. The
    // table's copy is what the next toggle writes back.
    toggle->trigger();
    EXPECT_FALSE(page.IsEnabled());
    EXPECT_EQ(Variable(checks, 0), "");
    EXPECT_EQ(GpevActionListsText(pane.GetModel()->GetVariable(0)), "CheckPages");
    toggle->trigger();
    EXPECT_TRUE(page.IsEnabled());
    EXPECT_EQ(Variable(checks, 0), "CheckPages");

    // OK in variable mode leaves the variables; without it they go, also from the table.
    page.Apply();
    EXPECT_EQ(Variable(checks, 0), "CheckPages");
    // Apply with the mode off makes the loss final: the table's copy goes too, so the last toggle
    // finds no name to restore.
    toggle->trigger();
    page.Apply();
    EXPECT_EQ(Variable(checks, 0), "");
    EXPECT_EQ(GpevActionListsText(pane.GetModel()->GetVariable(0)), "");
    toggle->trigger();
    EXPECT_EQ(Variable(checks, 0), "");
}

TEST_F(GpevActionListsTest, SwitchingTheTabsChecksOffDisablesOnlyThatTab) {
    QZV_NEED_TOOLS("python3");
    GpevActionLists& page = OpenPage();
    GpetRestrictionsTool& restrictions = *mTool->GetRestrictionsTool();
    // The state is read and then flipped, so the expectations are relative to it. Both panes and
    // the actions menu must follow the switch while the page stays open.
    const bool before = restrictions.IsEnabled(kActionListsCategory, -1);
    EXPECT_EQ(page.GetChangesPane()->isEnabled(), before);
    restrictions.SetEnabled(kActionListsCategory, -1, !before);
    EXPECT_EQ(page.GetChangesPane()->isEnabled(), !before);
    EXPECT_EQ(page.GetChecksPane()->isEnabled(), !before);
    EXPECT_EQ(page.GetActionsMenu()->isEnabled(), !before);
    // Another category's switch changes nothing here.
    restrictions.SetEnabled(102, -1, !restrictions.IsEnabled(102, -1));
    EXPECT_EQ(page.GetChangesPane()->isEnabled(), !before);
}

TEST_F(GpevActionListsTest, AnEditedListGoesBackIntoTheProfileOnEverySave) {
    QZV_NEED_TOOLS("python3");
    GpevActionLists& page = OpenPage([this](GmProfile& profile) {
        GpetEmbeddedActionListsTool(kChangeLists, profile).Append(mChange, -1);
    });
    GpevAddActionListPane& pane = *page.GetChangesPane();
    GpetEmbeddedActionListsTool& lists = Lists(kChangeLists);
    SelectRow(pane, 0);
    // Editing works on a private file written from the embedded list. The editor opens that file,
    // and each save is then carried back into the profile entry of the row.
    pane.GetEditButton()->click();
    ASSERT_EQ(mViews->GetEditorCount(), 1);
    ASSERT_EQ(pane.GetTemporaryFiles().GetCount(), 1);
    // Taken by value, because the path is needed again after the page and its table of temporary
    // files are gone.
    const GPathName copy = pane.GetTemporaryFiles()[0];
    struct stat info {};
    ASSERT_EQ(::stat(GpevActionListsText(copy.GetString()).c_str(), &info), 0);
    // The mask keeps the permission bits alone: only the owner may read or write the copy.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ListName(copy), "Thin lines");
    GmtActionListEditorTool* editor = pane.GetListEditors().GetEditor(0);
    ASSERT_NE(editor, nullptr);

    // Editing again brings the open editor forward without a second copy.
    emit pane.GetTable()->doubleClicked(pane.GetModel()->index(0, 1));
    EXPECT_EQ(mViews->GetEditorCount(), 1);
    EXPECT_EQ(pane.GetTemporaryFiles().GetCount(), 1);

    // A list that now holds a check is refused by the editor with the reason.
    ASSERT_TRUE(editor->InsertNewAction(GOVCheckNumPages::kVisitorID, editor->GetEndLocation()));
    GString why;
    // True means there is an objection and the text holds the reason; false, as further down,
    // means the list may be accepted.
    EXPECT_TRUE(editor->VerifyBeforeAccept(why));
    EXPECT_EQ(GpevActionListsText(why),
              "You cannot add Action Lists containing checks into the 'Changes' section.");
    // Saved anyway, the list is refused on its way back and the embedded one stays.
    editor->GetList().SetName(GString("With a check"));
    {
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        // Save succeeds, since writing the private copy works. The refusal comes in the step after
        // it, when the page checks the list before embedding it.
        ASSERT_TRUE(editor->Save());
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(GpevActionListsText(messages->Requests()[0].title), "Select Action List");
        EXPECT_EQ(GpevActionListsText(messages->Requests()[0].text),
                  "You cannot add Action Lists containing checks into the 'Changes' section.");
    }
    EXPECT_EQ(Names(lists), "Thin lines");
    EXPECT_EQ(Rows(pane), "Thin lines");
    // Takes out the check inserted above, so the list holds only changes again and the next save
    // can go through.
    editor->RemoveAction(GTreePath{1});
    EXPECT_FALSE(editor->VerifyBeforeAccept(why));

    // A saved rename renames the row and the embedded list.
    editor->GetList().SetName(GString("Renamed lines"));
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(Names(lists), "Renamed lines");
    EXPECT_EQ(Rows(pane), "Renamed lines");

    // Removing the row closes its editor without taking anything back.
    editor->GetList().SetName(GString("Never saved"));
    pane.GetRemoveButton()->click();
    // The closed editor is deleted later, so the pending deletions are run before the count is
    // read.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mViews->GetEditorCount(), 0);
    EXPECT_EQ(Names(lists), "");

    // The copy goes with the page.
    mPage.reset();
    EXPECT_NE(::stat(GpevActionListsText(copy.GetString()).c_str(), &info), 0);
}

TEST_F(GpevActionListsTest, ANewListIsEmbeddedOnEachSaveOfItsEditor) {
    QZV_NEED_TOOLS("python3");
    GpevActionLists& page = OpenPage();
    GpevAddActionListPane& pane = *page.GetChecksPane();
    // A new list has no row yet, so its editor is kept in the new-list slots and not among those
    // that run parallel to the rows.
    pane.GetAddButton()->click();
    ASSERT_EQ(mViews->GetEditorCount(), 1);
    ASSERT_EQ(pane.GetNewListEditors().GetSlotCount(), 1);
    GmtActionListEditorTool* editor = pane.GetNewListEditors().GetEditor(0);
    ASSERT_NE(editor, nullptr);
    GString name;
    editor->GetList().GetName(name);
    EXPECT_EQ(GpevActionListsText(name), "Untitled");
    // The check makes the list fit this section. A list with changes would be refused on its way
    // in.
    ASSERT_TRUE(editor->InsertNewAction(GOVCheckNumPages::kVisitorID, editor->GetEndLocation()));
    // Unlike an edited row, which is replaced, each save of a new-list editor appends another
    // entry. Two saves give "Untitled|Untitled" and two row slots.
    ASSERT_TRUE(editor->Save());
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(Names(Lists(kCheckLists)), "Untitled|Untitled");
    EXPECT_EQ(Rows(pane), "Untitled|Untitled");
    EXPECT_EQ(pane.GetListEditors().GetSlotCount(), 2);

    // A file handed in from elsewhere is edited but never deleted by the page.
    const GPathName outside = mFolder.PathOf("outside.kfp");
    WriteList(outside, "Outside", {new GOVCheckNumPages(4, 2)});
    pane.OpenNewActionListEditor(outside);
    EXPECT_EQ(mViews->GetEditorCount(), 2);
    // Index 0 is the file made for the Add button, which was clicked before the outside file came
    // in. It is read now because the table goes with the page.
    const GPathName made = pane.GetTemporaryFiles()[0];
    mPage.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mViews->GetEditorCount(), 0);
    struct stat info {};
    // Both editors are closed with the page, but only the file it made itself is deleted.
    EXPECT_EQ(::stat(mFolder.Native("outside.kfp").c_str(), &info), 0);
    EXPECT_NE(::stat(GpevActionListsText(made.GetString()).c_str(), &info), 0);
}

} // namespace

namespace {

// The export into the local database folder names the file after the list, with nothing a file
// system refuses, no control character, and no longer than a file name may be.
TEST_F(GpevActionListsTest, ExportToTheDatabaseFolderMakesASafeFileName) {
    QZV_NEED_TOOLS("python3", "qpdf");
    ::mkdir(mFolder.Native("local").c_str(), 0700);
    // The folder goes with the test: the next test of the binary finds the one it had.
    struct Redirect {
        // The member initialiser looks up the registered folder before the body replaces it. The
        // destructor puts it back even when a fatal check leaves the test early.
        explicit Redirect(const GPathName& folder) : mSaved(20) {
            RegisterSpecialFolder(20, folder);
        }
        ~Redirect() { RegisterSpecialFolder(20, mSaved); }
        GPathName mSaved;
    } redirect(mFolder.PathOf("local"));
    const std::string longName(300, 'x');
    struct Case {
        const char* name;
        std::string listName;
        std::string fileName;
    };
    // Each refused character becomes one underscore, while the space stays: the colon, slash and
    // star give "Lines_ a_b_c", and the eight characters after the c give eight underscores. The
    // long name is cut from 300 to 251 characters, which with the four of ".oal" makes 255, the
    // usual limit for a file name.
    const Case cases[] = {
        {"reserved and control characters", "Lines: a/b*c?\t|\"<>\\\x7f",
         "Lines_ a_b_c________.oal"},
        {"a name too long for a file", longName, std::string(251, 'x') + ".oal"},
    };
    GpevActionLists& page = OpenPage();
    GpevAddActionListPane& pane = *page.GetChangesPane();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GPathName file = mFolder.PathOf("named.kfp");
        WriteList(file, c.listName.c_str(), {new GOVChangeLineWidth(1)});
        pane.AddActionListFiles(GTable<GPathName>{file});
        // The export acts on the current row, and the list just added is the last one. Rows of
        // earlier cases stay in the table.
        SelectRow(pane, pane.GetModel()->rowCount() - 1);
        pane.ExportDataBaseButtonClicked();
        const std::string written = mFolder.Native("local/" + c.fileName);
        struct stat info {};
        ASSERT_EQ(::stat(written.c_str(), &info), 0) << written;
        int status = -1;
        const std::string check =
            profilefixture::Shell("qpdf --check " + profilefixture::Quote(written), &status);
        EXPECT_EQ(status, 0) << check;
        // Only the file name is altered. The list inside keeps its full name, with the reserved
        // characters or all 300 letters.
        EXPECT_EQ(ListName(mFolder.PathOf("local/" + c.fileName)), c.listName);
    }
}

TEST_F(GpevActionListsTest, ATabThatChangesItsRestrictionKeepsItsRows) {
    QZV_NEED_TOOLS("python3");
    GpevActionLists& page = OpenPage([this](GmProfile& profile) {
        GpetEmbeddedActionListsTool(kChangeLists, profile).Append(mChange, -1);
    });
    GpetRestrictionsTool& restrictions = *mTool->GetRestrictionsTool();
    const int32_t made = restrictions.Add();
    // Within this category restriction -1 gives way to the new one. Both panes must take over the
    // new id and the embedded list must be filed under it, or the rows would vanish from the page.
    restrictions.ReplaceInCategory(kActionListsCategory, -1, made);
    EXPECT_EQ(page.GetChangesPane()->GetRestriction(), made);
    EXPECT_EQ(page.GetChecksPane()->GetRestriction(), made);
    EXPECT_EQ(Rows(*page.GetChangesPane()), "Thin lines");
    EXPECT_EQ(Lists(kChangeLists).IndicesOfRestriction(made).GetCount(), 1);
    // Another category's change leaves the panes alone.
    const int32_t other = restrictions.Add();
    // The same replacement in category 102 leaves the panes on the restriction they already have.
    restrictions.ReplaceInCategory(102, -1, other);
    EXPECT_EQ(page.GetChangesPane()->GetRestriction(), made);
}

} // namespace

namespace {

// Without a file to hold the new list there is nothing an editor could save: the user is told,
// and no editor opens.
TEST_F(GpevActionListsTest, ANewListWithoutATemporaryFileIsReportedAndOpensNothing) {
    QZV_NEED_TOOLS("python3");
    GpevActionLists& page = OpenPage();
    GpevAddActionListPane& pane = *page.GetChecksPane();
    // Nothing can be created below a plain file, so pointing the folder at one makes the creation
    // of the new list's file fail. The saved folder returns when the test ends.
    struct Redirect {
        explicit Redirect(const GPathName& folder) : mSaved(-2) {
            RegisterSpecialFolder(-2, folder);
        }
        ~Redirect() { RegisterSpecialFolder(-2, mSaved); }
        GPathName mSaved;
    } redirect(mText); // a plain file where the folder should be
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    pane.GetAddButton()->click();
    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(GpevActionListsText(messages->Requests()[0].text),
              "Unique file or folder can't be created");
    // The failure must leave no trace: no editor, no slot waiting for one and no file path noted
    // for later deletion.
    EXPECT_EQ(mViews->GetEditorCount(), 0);
    EXPECT_EQ(pane.GetNewListEditors().GetSlotCount(), 0);
    EXPECT_EQ(pane.GetTemporaryFiles().GetCount(), 0);
}

} // namespace
