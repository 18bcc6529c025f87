// The restrictions page and the restriction row of the category pages over a profile of the
// scratch database, with the action-list editors opened from them as the view manager opens
// them: restrictions listed, imported (names numbered, refused lists opened for correction),
// deleted with or without a question, edited and written back into the profile on save, new
// ones made from an accepted editor; the row's choices, switches and enabling.
#include "ui/profileeditor/GpevRestrictionsPane.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "core/files/GSpecialFolders.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtSelection.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvActionListEditorViewMgr.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "ui/profileeditor/GpevDropPane.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileeditor/GpevEmbeddedActionListFiles.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"
#include "ui/profileeditor/GpevProfilePaneRestriction.h"
#include "ui/profileeditor/GpevRestrictionEmbeddedActionListVerifier.h"
#include "ui/profileeditor/GpevRestrictionsPaneModel.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVOutputVisitors.h"
#include "visitors/output/GOVSelectLineWidth.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The number that picks, among the profile's embedded action lists, those that belong to
// restrictions.
constexpr int32_t kRestrictingLists = 2;
const QString kNewRestrictionTitle("New Restriction");
const QString kNotSelectOnly("The Restricting Action List contains more than just Select Actions.");

// Uses lstat(), which looks at the entry itself, so a symbolic link counts as existing even when
// its target is gone.
bool Exists(const GPathName& path) {
    struct stat st;
    return ::lstat(QStringFromGPathName(path).toLocal8Bit().constData(), &st) == 0;
}

// The action-list database over a scratch folder, filed with the file manager while it lives.
class ListDatabase {
public:
    // The set is registered by address, and that is why the class cannot be copied: a copy's
    // destructor would take away the registration while the original is still in use.
    explicit ListDatabase(const std::string& root) : mSet(FindFileType(5), 0, GBuffer()) {
        mSet.GetAdditionalDatabases()->InsertDatabase(0, pikepdffixtures::PathOf(root));
        GfmFileManagerSet::Register(FindFileType(5), &mSet);
    }
    // Clears the registration before the member is destroyed, so the file manager is not left with
    // a pointer to a dead set.
    ~ListDatabase() { GfmFileManagerSet::Register(FindFileType(5), nullptr); }
    ListDatabase(const ListDatabase&) = delete;
    ListDatabase& operator=(const ListDatabase&) = delete;

    GfmFileManagerSet& Set() { return mSet; }

private:
    GfmFileManagerSet mSet;
};

// Opens a fresh profile for each test and reaches it through mTool. The page is built only when
// Pane() is first called, so tests can prepare the profile beforehand or do without the page.
// Editors opened by the page are separate windows known to the view manager, which the fixture
// creates and destroys around each test.
class GpevRestrictionsPaneTest : public ProfileEditorTest {
protected:
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        // The kit registers the families installed before it starts.
        GOVInstallDocumentVisitors();
        GOVInstallOutputVisitors();
        ASSERT_TRUE(GmLibraryStartup(3, 0));
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        ASSERT_TRUE(GpetLibraryStartup());
        ASSERT_TRUE(GMOvModuleInit());
        RegisterProfileEditorTexts();
    }
    // Takes the libraries down in the reverse order of their start, so each one ends while those
    // it was started on are still there. The visitor families go last, as they were installed
    // before the kit.
    static void TearDownTestSuite() {
        GMOvModuleTerm();
        GpetLibraryShutdown();
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GmLibraryShutdown();
        GOVRemoveOutputVisitors();
        GOVRemoveDocumentVisitors();
    }
    // The view manager has to exist before a page can open an editor. The file's base name,
    // Restricted, turns up again in the folder name the export tests look for.
    void SetUp() override {
        ProfileEditorTest::SetUp();
        GmvActionListEditorViewMgr::Create();
        MakeProfile("Restricted.kfp", 4, 0);
        mTool = &Open("Restricted.kfp");
    }
    // The page goes first, as it still holds the tool and may have editors open. Then the view
    // manager goes, and the deferred deletions are delivered before the base class clears up what
    // the widgets were using.
    void TearDown() override {
        mPane.reset();
        GmvActionListEditorViewMgr::Destroy();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProfileEditorTest::TearDown();
    }

    GpetRestrictionsTool& Restrictions() { return *mTool->GetRestrictionsTool(); }
    GpetEmbeddedActionListsTool& Lists() {
        return *mTool->GetEmbeddedActionListsTool(kRestrictingLists);
    }
    // Builds the page on first use and returns the same one afterwards. After mPane.reset()
    // another call would build a new page, so tests that check the page's end do not call it
    // again.
    GpevRestrictionsPane& Pane() {
        if (!mPane)
            mPane = std::make_unique<GpevRestrictionsPane>(mTool, nullptr);
        return *mPane;
    }
    // A list file in the scratch folder: select-only lists can restrict, a change cannot.
    GPathName WriteList(const std::string& file, const char* name, bool selectOnly) {
        std::vector<GOVisitorBase*> actions;
        if (selectOnly)
            actions.push_back(new GOVSelectLineWidth(1, 1.0));
        else
            actions.push_back(new GOVChangeLineWidth(0.5));
        // The file name and the name stored in the list are independent, and imports go by the
        // stored one: b.kfp can hold a list called "Thin lines".
        windowtest::WriteListFile(mFolder.Native(file), name, "", actions);
        return mFolder.PathOf(file);
    }
    // A restriction with a select-only list of the name.
    int32_t AddRestriction(const char* name) {
        // The new restriction has no name of its own. It is never renamed here; the name its row
        // shows comes from the action list given to it.
        const int32_t id = Restrictions().Add();
        Restrictions().SetActionList(id, WriteList(std::string(name) + ".kfp", name, true), true);
        return id;
    }
    std::vector<QString> RowNames() {
        std::vector<QString> names;
        for (int row = 0; row < Pane().GetModel()->rowCount(); ++row)
            names.push_back(Pane().GetModel()->index(row, 0).data().toString());
        return names;
    }
    // Returns a set, so tests state which rows are selected and not the order in which the
    // selection model lists them.
    std::set<QString> SelectedNames() {
        std::set<QString> names;
        for (const QModelIndex& row : Pane().GetTable()->selectionModel()->selectedRows(0))
            names.insert(row.data().toString());
        return names;
    }
    void SelectRows(const std::vector<int>& rows) {
        QItemSelectionModel* selection = Pane().GetTable()->selectionModel();
        // Starts from nothing, so the rows passed are the whole selection afterwards and an empty
        // vector deselects everything. Whole rows are selected because selectedRows() reports only
        // rows selected in full.
        selection->clearSelection();
        for (const int row : rows)
            selection->select(Pane().GetModel()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Null means that no editor is open on that file; tests use this to see whether an editor has
    // closed.
    static GmvActionListEditorWindow* EditorOn(const GPathName& path) {
        return GmvActionListEditorViewMgr::Get()->FindWindow(path);
    }
    static GString NameOf(const GmtActionListEditorTool& tool) {
        GString name;
        tool.GetList().GetName(name);
        return name;
    }

    GpetProfileEditorTool* mTool = nullptr;
    std::unique_ptr<GpevRestrictionsPane> mPane;
};

TEST_F(GpevRestrictionsPaneTest, ButtonsFollowTheSelectedRows) {
    QZV_NEED_TOOLS("python3");
    struct Case {
        const char* name;
        std::vector<int> rows;
        bool exportOn, editOn, deleteOn, tabsOn;
    };
    // Edit needs exactly one row, while export, delete and creating tabs work on one or more.
    // Import and New do not depend on the selection and are checked outside the table.
    const Case cases[] = {
        {"no restriction selected", {}, false, false, false, false},
        {"one", {1}, true, true, true, true},
        {"two", {0, 2}, true, false, true, true},
    };
    EXPECT_EQ(Pane().GetModel()->rowCount(), 0) << "the built-in restriction has no row";
    EXPECT_FALSE(Pane().GetExportButton()->isEnabled());
    EXPECT_TRUE(Pane().GetImportButton()->isEnabled());
    EXPECT_TRUE(Pane().GetNewButton()->isEnabled());
    EXPECT_FALSE(Pane().GetEditButton()->isEnabled());
    EXPECT_FALSE(Pane().GetDeleteButton()->isEnabled());
    EXPECT_FALSE(Pane().GetCreateTabsButton()->isEnabled());
    // Made elsewhere, they appear here at once, each with its reuse check box.
    for (const char* name : {"Images", "Text", "Spots"})
        AddRestriction(name);
    EXPECT_EQ(RowNames(), (std::vector<QString>{"Images", "Text", "Spots"}));
    // The check boxes are widgets set on the cells of column 1, so rows that arrive after the page
    // was built must be given theirs too.
    for (int row = 0; row < 3; ++row)
        EXPECT_NE(Pane().GetTable()->indexWidget(Pane().GetModel()->index(row, 1)), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectRows(c.rows);
        EXPECT_EQ(Pane().GetExportButton()->isEnabled(), c.exportOn);
        EXPECT_TRUE(Pane().GetImportButton()->isEnabled());
        EXPECT_TRUE(Pane().GetNewButton()->isEnabled());
        EXPECT_EQ(Pane().GetEditButton()->isEnabled(), c.editOn);
        EXPECT_EQ(Pane().GetDeleteButton()->isEnabled(), c.deleteOn);
        EXPECT_EQ(Pane().GetCreateTabsButton()->isEnabled(), c.tabsOn);
    }
}

TEST_F(GpevRestrictionsPaneTest, DeletingAsksOnlyForRestrictionsInUse) {
    QZV_NEED_TOOLS("python3");
    struct Case {
        const char* name;
        bool used;
        bool byKey;
        bool asked;
        uitest::Press answer;
        bool removed;
    };
    using uitest::Press;
    // A question comes only for a restriction that some category uses. The answer given for the
    // unused cases plays no part, and button and Delete key are mixed so both ways in are covered.
    const Case cases[] = {
        {"unused: no question", false, false, false, Press::No, true},
        {"unused, Delete key", false, true, false, Press::No, true},
        {"used, answered No", true, false, true, Press::No, false},
        {"used, answered Yes", true, true, true, Press::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = AddRestriction("Images");
        if (c.used)
            Restrictions().AddToCategory(103, id);
        // The row is looked up by id, as the test works with the restriction and not with a fixed
        // place in the table.
        const int row = Pane().GetModel()->IndexOfRestriction(id, 0).row();
        SelectRows({row});
        uitest::ScopedScriptedUserMessage messages;
        // The answer must be scripted before the click or key press, because the question is asked
        // and answered while that call runs.
        if (c.asked)
            messages->Expect("AskYesNo", c.answer);
        if (c.byKey)
            QTest::keyClick(Pane().GetTable(), Qt::Key_Delete);
        else
            Pane().GetDeleteButton()->click();
        if (c.asked) {
            ASSERT_EQ(messages->Requests().size(), 1u);
            EXPECT_EQ(messages->Requests()[0].title, QString("Confirm delete of restriction"));
            EXPECT_EQ(messages->Requests()[0].text,
                      QString("Restriction \"Images\" is in use in one or more categories. Are "
                              "you sure you want to delete it?"));
        }
        GTable<int32_t> ids;
        Restrictions().GetAllIds(ids);
        // IndexOf() gives -1 for an absent id. With "used, answered No" the id is still found, so
        // the comparison is false and matches removed = false.
        EXPECT_EQ(ids.IndexOf(id) < 0, c.removed);
        GTable<int32_t> tabs;
        Restrictions().GetCategoryRestrictions(103, tabs);
        // The category keeps its entry only if there was one and the deletion was declined; a
        // confirmed deletion must clear the category as well.
        EXPECT_EQ(tabs.IndexOf(id) >= 0, c.used && !c.removed);
        // The restriction that survived the No is removed here, so the next round can use the name
        // Images again and the counts after the loop come to zero.
        if (!c.removed)
            Restrictions().Remove(id);
    }
    EXPECT_EQ(Pane().GetModel()->rowCount(), 0);
    EXPECT_EQ(Lists().GetNames().GetCount(), 0) << "a deleted restriction takes its list along";
}

TEST_F(GpevRestrictionsPaneTest, ImportNumbersTakenNamesAndOpensRefusedListsForCorrection) {
    QZV_NEED_TOOLS("python3");
    AddRestriction("Images");
    GTable<GPathName> files;
    // The four files cover four outcomes: a.kfp clashes with the existing Images and becomes
    // "Images (1)", b.kfp holds a change and is refused, c.kfp clashes with the built-in name and
    // becomes "Not restricted (1)", and d.kfp finds "Images (1)" taken by the first file and
    // becomes "Images (2)".
    files.Append(WriteList("a.kfp", "Images", true));
    files.Append(WriteList("b.kfp", "Thin lines", false));
    files.Append(WriteList("c.kfp", "Not restricted", true));
    files.Append(WriteList("d.kfp", "Images", true));
    uitest::ScopedScriptedUserMessage messages;
    // One error is scripted for the whole import: three of the four files are accepted without a
    // message.
    messages->Expect("ShowError", 0);
    Pane().ImportRestrictionFiles(files);

    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].title, kNewRestrictionTitle);
    EXPECT_EQ(messages->Requests()[0].text, kNotSelectOnly);
    EXPECT_EQ(RowNames(),
              (std::vector<QString>{"Images", "Images (1)", "Not restricted (1)", "Images (2)"}));
    // Only the rows just imported are selected; Images, which was there before, is not.
    EXPECT_EQ(SelectedNames(),
              (std::set<QString>{"Images (1)", "Not restricted (1)", "Images (2)"}));
    // One list from the set-up and three imported ones. The refused list has left nothing in the
    // profile.
    EXPECT_EQ(Lists().GetNames().GetCount(), 4);

    // The refused list is open in an editor on its copy, which stays while the editor is open;
    // the accepted copies are gone already.
    ASSERT_EQ(Pane().GetTemporaryFiles().GetCount(), 1);
    const GPathName refused = Pane().GetTemporaryFiles()[0];
    EXPECT_TRUE(Exists(refused));
    GmvActionListEditorWindow* editor = EditorOn(refused);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(NameOf(*editor->GetTool()), GString("Thin lines"));
    EXPECT_EQ(GmvActionListEditorViewMgr::Get()->GetEditorCount(), 1);
    // The import works on copies, so the chosen files must still exist, those of accepted lists as
    // well as that of the refused one.
    for (const GPathName& original : {files[0], files[1], files[2], files[3]})
        EXPECT_TRUE(Exists(original)) << QStringFromGPathName(original).toStdString();

    // Accepting the uncorrected list is refused: nothing is made from it.
    messages->Expect("ShowError", 0);
    editor->accept();
    ASSERT_EQ(messages->Requests().size(), 2u);
    EXPECT_EQ(messages->Requests()[1].text, kNotSelectOnly);
    EXPECT_EQ(Pane().GetModel()->rowCount(), 4);
    // A refused acceptance leaves the editor open, so the user can go on correcting the list.
    EXPECT_NE(EditorOn(refused), nullptr);

    // The page goes: its editor closes without taking anything back, and the copy goes.
    mPane.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GmvActionListEditorViewMgr::Get()->GetEditorCount(), 0);
    EXPECT_FALSE(Exists(refused));
    GTable<int32_t> ids;
    Restrictions().GetAllIds(ids);
    // The tool counts the built-in restriction too, so four rows mean five ids.
    EXPECT_EQ(ids.GetCount(), 5);
}

TEST_F(GpevRestrictionsPaneTest, ImportButtonTakesTheFilesChosenInTheDatabase) {
    QZV_NEED_TOOLS("python3");
    const std::string root = mFolder.Native("lists");
    ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
    GTable<GPathName> chosen;
    // Both files lie inside the folder that the database is opened on below, so the selection
    // window can offer them.
    chosen.Append(WriteList("lists/Spots.kfp", "Spots", true));
    chosen.Append(WriteList("lists/Hairlines.kfp", "Hairlines", true));
    ListDatabase database(root);
    GfmFileManagerSet& lists = database.Set();
    struct Case {
        const char* name;
        bool confirm;
        std::vector<QString> rows;
    };
    const Case cases[] = {
        {"cancelled", false, {}},
        {"confirmed", true, {"Hairlines", "Spots"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is made before the window opens and set again in each round, so the second
        // round does not rely on what the cancelled window left behind.
        ASSERT_TRUE(lists.GetSelection()->SetSelection(chosen, true));
        // The click on Import returns only after the modal window has closed. The driver is
        // therefore set up first and presses the button from inside that window.
        uitest::ModalDriver<GfmvSelectFileWindow> pick([&](GfmvSelectFileWindow* window) {
            window->GetButtonBox()
                ->button(c.confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        Pane().GetImportButton()->click();
        std::vector<QString> rows = RowNames();
        // Sorted because the order in which the chosen files are imported is not part of this
        // test; the expected names are written in sorted order.
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(SelectedNames(), std::set<QString>(c.rows.begin(), c.rows.end()));
    }
}

TEST_F(GpevRestrictionsPaneTest, CorrectedListBecomesARestrictionWhenItsEditorIsAccepted) {
    QZV_NEED_TOOLS("python3");
    GTable<GPathName> files;
    files.Append(WriteList("b.kfp", "Thin lines", false));
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    Pane().ImportRestrictionFiles(files);
    ASSERT_EQ(Pane().GetTemporaryFiles().GetCount(), 1);
    GmvActionListEditorWindow* editor = EditorOn(Pane().GetTemporaryFiles()[0]);
    ASSERT_NE(editor, nullptr);
    GmtActionListEditorTool& tool = *editor->GetTool();
    // Takes out the change at path {0}, the only action of the list. The select action put in its
    // place makes the list one that can restrict.
    tool.RemoveAction(GTreePath({0}));
    // The end location is asked for after the removal, as an earlier one would refer to the list
    // with its old action.
    ASSERT_TRUE(tool.InsertNewAction(GOVSelectLineWidth::kVisitorID, tool.GetEndLocation()));
    // Acceptance makes the restriction; the window itself goes with the deferred deletion, so the
    // editor count is checked only after the events are sent.
    editor->accept();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GmvActionListEditorViewMgr::Get()->GetEditorCount(), 0);
    EXPECT_EQ(RowNames(), std::vector<QString>{"Thin lines"});
    // The new row is selected just as a directly imported one would be, although it arrives later
    // and by way of the editor.
    EXPECT_EQ(SelectedNames(), std::set<QString>{"Thin lines"});
    ASSERT_EQ(Lists().GetNames().GetCount(), 1);
    EXPECT_EQ(Lists().GetNames()[0], GString("Thin lines"));
}

TEST_F(GpevRestrictionsPaneTest, NewRestrictionIsMadeOnlyFromAnAcceptedListWithAFreeName) {
    QZV_NEED_TOOLS("python3");
    AddRestriction("Images");
    Pane().GetNewButton()->click();
    ASSERT_EQ(Pane().GetTemporaryFiles().GetCount(), 1);
    const GPathName path = Pane().GetTemporaryFiles()[0];
    struct stat st;
    // Needs the real file mode, which the Exists() helper does not give. The working file must be
    // readable and writable by its owner alone, whatever the umask.
    ASSERT_EQ(::stat(QStringFromGPathName(path).toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    GmvActionListEditorWindow* editor = EditorOn(path);
    ASSERT_NE(editor, nullptr);
    GmtActionListEditorTool& tool = *editor->GetTool();
    EXPECT_EQ(NameOf(tool), GString("Untitled"));

    struct Refusal {
        const char* name;
        const char* listName;
        bool addSelect;
        QString message;
    };
    // The rounds build on one another in the same editor. The first fails for want of a select
    // action, the second adds one and fails on the blank name, and the last two keep that action,
    // so only their names can be the cause. Reordering them would change which message comes.
    const Refusal refusals[] = {
        {"no select action", "Spots", false,
         "The Restricting Action List must contain one or more Select Actions."},
        {"blank name", "  \t ", true, "The Action List name is empty. Please choose a name."},
        {"taken name", "Images", false,
         "The restriction name \"Images\" is already taken. Please choose a different "
         "restriction name."},
        {"the built-in name", "Not restricted", false,
         "The restriction name \"Not restricted\" is already taken. Please choose a different "
         "restriction name."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // The name is set on the list inside the editor's tool, and the check reads it from there
        // at acceptance.
        tool.GetList().SetName(GString(r.listName));
        if (r.addSelect) {
            ASSERT_TRUE(
                tool.InsertNewAction(GOVSelectLineWidth::kVisitorID, tool.GetEndLocation()));
        }
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        editor->accept();
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QString("Select Action List"));
        EXPECT_EQ(messages->Requests()[0].text, r.message);
        EXPECT_EQ(RowNames(), std::vector<QString>{"Images"});
        // Both no editor and a new editor would be wrong: the same window must stay open on the
        // same file, since the next round goes on with it.
        ASSERT_EQ(EditorOn(path), editor);
    }
    // The same editor that was refused four times is accepted once its name is free, so a refusal
    // leaves no lasting mark.
    tool.GetList().SetName(GString("Spots"));
    editor->accept();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(RowNames(), (std::vector<QString>{"Images", "Spots"}));
    EXPECT_EQ(SelectedNames(), std::set<QString>{"Spots"});
    // Index 0 is the list of Images; the new restriction's list is appended after it.
    EXPECT_EQ(Lists().GetNames()[1], GString("Spots"));
}

TEST_F(GpevRestrictionsPaneTest, NewWithoutAFileReportsAndOpensNothing) {
    QZV_NEED_TOOLS("python3");
    // No list file can be made where a plain file stands in the private folder's way.
    scratch::WriteFile(mFolder.Native("plain"), "in the way\n");
    // Points the private folder at a path below a plain file. No directory can exist there, so
    // making the working file fails, whichever user runs the test.
    RegisterSpecialFolder(-2, mFolder.PathOf("plain/private"));
    // The folder table is shared by the whole process. A destructor restores it, so that also
    // happens when a failed ASSERT leaves the test early.
    struct Restore {
        ~Restore() {
            ClearSpecialFolders();
            RegisterApplicationSpecialFolders();
        }
    } restore;
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    Pane().GetNewButton()->click();
    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].title, kNewRestrictionTitle);
    EXPECT_EQ(messages->Requests()[0].text, QString("Unique file or folder can't be created"));
    EXPECT_EQ(GmvActionListEditorViewMgr::Get()->GetEditorCount(), 0);
    // A failed start must leave nothing half made: no remembered file, no editor and no slot
    // waiting for one.
    EXPECT_EQ(Pane().GetTemporaryFiles().GetCount(), 0);
    EXPECT_EQ(Pane().GetNewRestrictionEditors().GetSlotCount(), 0);
}

TEST_F(GpevRestrictionsPaneTest, EditedListIsWrittenBackIntoTheProfileOnSave) {
    QZV_NEED_TOOLS("python3", "qpdf");
    const int32_t images = AddRestriction("Images");
    AddRestriction("Text");
    SelectRows({0});
    Pane().GetEditButton()->click();
    // Editors for existing restrictions are kept by their own manager with its own list of files,
    // apart from the page's files for new and refused lists.
    ASSERT_EQ(Pane().GetRestrictionEditors().GetTemporaryFiles().GetCount(), 1);
    const GPathName path = Pane().GetRestrictionEditors().GetTemporaryFiles()[0];
    GmvActionListEditorWindow* editor = EditorOn(path);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(NameOf(*editor->GetTool()), GString("Images"));
    // A second edit brings the same editor forward, on the same file.
    emit Pane().GetTable()->doubleClicked(Pane().GetModel()->index(0, 0));
    EXPECT_EQ(Pane().GetRestrictionEditors().GetTemporaryFiles().GetCount(), 1);
    EXPECT_EQ(GmvActionListEditorViewMgr::Get()->GetEditorCount(), 1);

    GmtActionListEditorTool& tool = *editor->GetTool();
    {
        // Another restriction's name is refused at acceptance.
        tool.GetList().SetName(GString("Text"));
        // The scripted messages are limited to this block, so the accepted edit further down runs
        // without a prepared answer.
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        editor->accept();
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].text,
                  QString("The restriction name \"Text\" is already taken. Please choose a "
                          "different restriction name."));
        EXPECT_EQ(RowNames(), (std::vector<QString>{"Images", "Text"}));
    }
    // The name is free now and an action is added as well, so the test can follow both changes
    // into the saved profile.
    tool.GetList().SetName(GString("Large images"));
    ASSERT_TRUE(tool.InsertNewAction(GOVSelectLineWidth::kVisitorID, tool.GetEndLocation()));
    editor->accept();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GmvActionListEditorViewMgr::Get()->GetEditorCount(), 0);
    EXPECT_EQ(RowNames(), (std::vector<QString>{"Large images", "Text"}));
    // Restrictions and lists are numbered separately. The restriction keeps its id through the
    // edit, and its list has to be looked up by index.
    const int32_t index = Restrictions().GetActionListIndex(images);
    EXPECT_EQ(Lists().GetNames()[index], GString("Large images"));

    // Saved and read again, the profile holds the edited list.
    ASSERT_TRUE(mTool->Save());
    // Starts at a value that is not success, so the check cannot pass on a status that was never
    // filled in.
    int status = -1;
    const std::string out = profilefixture::Shell(
        "qpdf --check " + profilefixture::Quote(mFolder.Native("Restricted.kfp")), &status);
    // qpdf --check ends with 0 only if it found neither errors nor warnings in the saved file.
    EXPECT_EQ(status, 0) << out;
    GpetProfileEditorTool& reopened = Open("Restricted.kfp");
    GpetRestrictionsTool& again = *reopened.GetRestrictionsTool();
    GTable<int32_t> ids;
    again.GetAllIds(ids);
    // The built-in restriction comes first, then Images and Text. That makes ids[1] the edited
    // one, and the count is asserted before it is used as an index.
    ASSERT_EQ(ids.GetCount(), 3);
    EXPECT_EQ(again.GetName(ids[1]), GString("Large images"));
    // The list is exported to a file of its own and read back, so the check covers the content
    // stored in the profile and not only its name.
    const GPathName exported = mFolder.PathOf("exported.kfp");
    reopened.GetEmbeddedActionListsTool(kRestrictingLists)
        ->Export(again.GetActionListIndex(ids[1]), exported);
    GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(exported));
    ASSERT_TRUE(acquired->IsValid());
    GmtActionListEditorTool read(acquired);
    EXPECT_EQ(editortest::Describe(read.GetRoot()).empty(), false);
    // Path {0} is the select action the list was written with and {1} is the one inserted in the
    // editor.
    EXPECT_NE(read.GetActionAt(GTreePath({1})), nullptr) << "the added select action was kept";
}

TEST_F(GpevRestrictionsPaneTest, EditorsCloseWhenTheirRestrictionGoesAndSlotsFollowNewOnes) {
    QZV_NEED_TOOLS("python3");
    const int32_t images = AddRestriction("Images");
    const int32_t text = AddRestriction("Text");
    Pane().GetRestrictionEditors().EditRestriction(images);
    Pane().GetRestrictionEditors().EditRestriction(text);
    // The files are listed in the order in which the editors were opened, so 0 belongs to Images
    // and 1 to Text.
    const GPathName imagesFile = Pane().GetRestrictionEditors().GetTemporaryFiles()[0];
    const GPathName textFile = Pane().GetRestrictionEditors().GetTemporaryFiles()[1];
    ASSERT_NE(EditorOn(imagesFile), nullptr);
    ASSERT_NE(EditorOn(textFile), nullptr);
    // Kept for comparing addresses after the slots have moved; it stays valid because the editor
    // on Text remains open.
    const GmtActionListEditorTool* textTool = EditorOn(textFile)->GetTool();

    // A restriction made meanwhile gets a slot at the end; the open editors keep theirs.
    const int32_t spots = AddRestriction("Spots");
    const GpetEmbeddedActionListEditorToolMgr& editors =
        Pane().GetRestrictionEditors().GetEditors();
    // There is one slot for each restriction, the built-in one included: 0 built-in, 1 Images, 2
    // Text, 3 Spots. Spots has no editor yet, so its slot is null.
    ASSERT_EQ(editors.GetSlotCount(), 4);
    EXPECT_EQ(editors.GetEditor(2), textTool);
    EXPECT_EQ(editors.GetEditor(3), nullptr);

    Restrictions().Remove(images);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(EditorOn(imagesFile), nullptr);
    EXPECT_NE(EditorOn(textFile), nullptr);
    // Without Images the slots are 0 built-in, 1 Text, 2 Spots. The editor of Text has to move
    // from slot 2 to slot 1 along with its restriction, or later edits would reach the wrong one.
    EXPECT_EQ(editors.GetSlotCount(), 3);
    EXPECT_EQ(editors.GetEditor(1), textTool);

    // A restriction without a list is edited on a new, untitled one, which it takes on save.
    const int32_t bare = Restrictions().Add();
    Pane().GetRestrictionEditors().EditRestriction(bare);
    // Index 2 and not 1: the file of the removed Images keeps its place in the list after its
    // editor has closed.
    const GPathName bareFile = Pane().GetRestrictionEditors().GetTemporaryFiles()[2];
    GmvActionListEditorWindow* editor = EditorOn(bareFile);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(NameOf(*editor->GetTool()), GString("Untitled"));
    ASSERT_TRUE(editor->GetTool()->InsertNewAction(GOVSelectLineWidth::kVisitorID,
                                                   editor->GetTool()->GetEndLocation()));
    editor->accept();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A restriction without a list has no valid index; zero or more shows that the accepted list
    // was stored and attached to it.
    EXPECT_GE(Restrictions().GetActionListIndex(bare), 0);
    EXPECT_EQ(Restrictions().GetName(bare), GString("Untitled"));
    static_cast<void>(spots);

    // The page goes: the other editor closes and every file it made goes.
    mPane.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GmvActionListEditorViewMgr::Get()->GetEditorCount(), 0);
    // The files of the closed, the still open and the accepted editor are all checked, so clearing
    // up does not depend on how an editor ended.
    for (const GPathName& file : {imagesFile, textFile, bareFile})
        EXPECT_FALSE(Exists(file)) << QStringFromGPathName(file).toStdString();
}

TEST_F(GpevRestrictionsPaneTest, CreateTabsGivesEveryRestrictableCategoryATab) {
    QZV_NEED_TOOLS("python3");
    const int32_t images = AddRestriction("Images");
    // One category has its tab already. The count in the loop below shows that it is not given a
    // second one.
    Restrictions().AddToCategory(105, images);
    SelectRows({0});
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowInformation", 0);
    Pane().GetCreateTabsButton()->click();
    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].title, QString("Restriction tabs added"));
    for (int32_t category = 101; category <= 113; ++category) {
        SCOPED_TRACE(category);
        GTable<int32_t> tabs;
        Restrictions().GetCategoryRestrictions(category, tabs);
        int count = 0;
        // Adds 1 for each match, so a doubled tab gives 2, which a search with IndexOf() would not
        // notice.
        for (int32_t i = 0; i < tabs.GetCount(); ++i)
            count += tabs[i] == images;
        EXPECT_EQ(count, 1);
        EXPECT_TRUE(Restrictions().IsEnabled(category, images));
    }
    // Category 100 cannot be restricted and lies just below the range from 101 to 113, so it must
    // be left alone.
    GTable<int32_t> untouched;
    Restrictions().GetCategoryRestrictions(100, untouched);
    EXPECT_EQ(untouched.IndexOf(images), -1);
}

TEST_F(GpevRestrictionsPaneTest, VerifierNamesAndFilesThatAreNoList) {
    QZV_NEED_TOOLS("python3");
    const int32_t images = AddRestriction("Images");
    AddRestriction("Text");
    struct Case {
        const char* name;
        bool editMode;
        const char* listName;
        int32_t expected;
    };
    // The result is 0 for a usable name, 1 for a blank one and 2 for a taken one. Blanks count
    // only when there is nothing else: "Text " with a trailing blank differs from "Text" and
    // passes.
    const Case cases[] = {
        {"new: free", false, "Spots", 0},
        {"new: blanks only", false, " \t\r\n", 1},
        {"new: empty", false, "", 1},
        {"new: taken", false, "Text", 2},
        {"new: built-in", false, "Not restricted", 2},
        {"new: taken but for blanks", false, "Text ", 0},
        {"edit: own name", true, "Images", 0},
        {"edit: other's name", true, "Text", 2},
        {"edit: free", true, "Large images", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GmAcquiredActionList copy;
        copy.GetActionList()->SetName(GString(c.listName));
        // With an id the verifier works for an existing restriction and leaves its own name out of
        // the comparison, so Images may keep its name; without one every existing name counts as
        // taken.
        const GpevRestrictionEmbeddedActionListVerifier verifier =
            c.editMode ? GpevRestrictionEmbeddedActionListVerifier(Restrictions(), images)
                       : GpevRestrictionEmbeddedActionListVerifier(Restrictions());
        EXPECT_EQ(verifier.CheckName(*copy.GetActionList()), c.expected);
    }
    scratch::WriteFile(mFolder.Native("text.kfp"), "not a list\n");
    // The check returns true when the file is refused and then fills in the message; false means
    // that the list can be used.
    GString message;
    EXPECT_TRUE(
        CheckRestrictingActionListFile(Restrictions(), mFolder.PathOf("text.kfp"), message));
    EXPECT_EQ(QStringFromGString(message),
              QString("The selected file, %1, is not valid")
                  .arg(QString::fromStdString(mFolder.Native("text.kfp"))));
    // Emptied so the second call does not start with the text of the first.
    message = GString();
    EXPECT_FALSE(
        CheckRestrictingActionListFile(Restrictions(), WriteList("s.kfp", "Spots", true), message));
}

TEST_F(GpevRestrictionsPaneTest, ExportReportsEachFailureAndOnlyRealSuccess) {
    QZV_NEED_TOOLS("python3");
    // Stands in for the local database: the folder is registered as the place exports go to, and
    // the file manager opened below is given the same folder.
    const std::string local = mFolder.Native("local");
    ASSERT_EQ(::mkdir(local.c_str(), 0755), 0);
    RegisterSpecialFolder(GpetRestrictionsTool::kLocalActionListsFolder,
                          pikepdffixtures::PathOf(local));
    GfmFileManagerSet lists(FindFileType(5), 0, GBuffer());
    lists.GetAdditionalDatabases()->InsertDatabase(0, pikepdffixtures::PathOf(local));
    GfmFileManagerSet::Register(FindFileType(5), &lists);
    // Filed only while the set lives, also when an assertion ends the test early.
    struct Unfile {
        ~Unfile() {
            GfmFileManagerSet::Register(FindFileType(5), nullptr);
            ClearSpecialFolders();
            RegisterApplicationSpecialFolders();
        }
    } unfile;
    AddRestriction("Images");
    AddRestriction("Text");
    // Both restrictions are selected, which is why the failing round reports twice and the
    // successful one writes two files.
    SelectRows({0, 1});
    struct Case {
        const char* name;
        bool hidden;
    };
    // The hidden round has to run first, as its expected count of zero files holds only while
    // nothing has been exported.
    for (const Case& c : {Case{"database hidden", true}, Case{"database shown", false}}) {
        SCOPED_TRACE(c.name);
        // The second argument is false in the round where the folder is hidden and true in the
        // round where it is shown.
        lists.GetFilter()->HideFolder(pikepdffixtures::PathOf(local), !c.hidden);
        uitest::ScopedScriptedUserMessage messages;
        // Failures are reported one for each restriction, success once for the whole selection.
        if (c.hidden) {
            messages->Expect("ShowError", 0);
            messages->Expect("ShowError", 0);
        } else {
            messages->Expect("ShowInformation", 0);
        }
        Pane().GetExportButton()->click();
        ASSERT_EQ(messages->Requests().size(), c.hidden ? 2u : 1u);
        for (const uitest::UserMessageRequest& request : messages->Requests()) {
            if (c.hidden) {
                EXPECT_EQ(request.title,
                          QString("Export restricting Action Lists to Action List database"));
                EXPECT_EQ(request.text, QString("Export failed because local Action List "
                                                "Database is not visible."));
            } else {
                EXPECT_EQ(request.title, QString("Export successful"));
                EXPECT_EQ(request.text, QString("The selected restrictions were exported to the "
                                                "local Action List Database."));
            }
        }
        // The export puts the files into a subfolder named after the profile, here Restricted.kfp
        // without its extension.
        const QDir collection(QString::fromStdString(local + "/Restrictions from Restricted"));
        EXPECT_EQ(collection.entryList(QDir::Files).size(), c.hidden ? 0 : 2);
        // What the success reports is there and reads back as an action list.
        for (const QString& file : collection.entryList(QDir::Files)) {
            SCOPED_TRACE(file.toStdString());
            GmActionListFile written(
                pikepdffixtures::PathOf(collection.filePath(file).toStdString()), false);
            EXPECT_TRUE(written.IsValid());
        }
    }
}

// An export that writes nothing says so and names the file it should have written; "Export
// successful" comes only when some file was written and reads back as an action list.
TEST_F(GpevRestrictionsPaneTest, AnExportThatWritesNothingNamesTheFileAndIsNoSuccess) {
    QZV_NEED_TOOLS("python3");
    const std::string local = mFolder.Native("local");
    ASSERT_EQ(::mkdir(local.c_str(), 0755), 0);
    RegisterSpecialFolder(GpetRestrictionsTool::kLocalActionListsFolder,
                          pikepdffixtures::PathOf(local));
    struct Unfile {
        ~Unfile() {
            GfmFileManagerSet::Register(FindFileType(5), nullptr);
            ClearSpecialFolders();
            RegisterApplicationSpecialFolders();
        }
    } unfile;
    const std::string collection = local + "/Restrictions from Restricted";
    const QString expectedTitle("Export restricting Action Lists to Action List database");
    // Builds the expected message with the full path of the file, made of the collection folder
    // and the restriction's name with the extension .oal.
    const auto failureText = [&](const std::string& file) {
        return QString("Export failed: %1 was not written as a readable Action List.")
            .arg(QString::fromStdString(collection + "/" + file));
    };
    // A restriction whose restricting list is gone: there is nothing to export.
    const int32_t bare = Restrictions().Add();
    // The name is set directly here, as there is no action list from which it could come.
    Restrictions().Rename(bare, GString("Bare"));
    AddRestriction("Images");

    // No action-list file manager at all: nothing can be written anywhere.
    SelectRows({0});
    // Confirms that row 0 is the restriction without a list, since the selections below go by row
    // number.
    ASSERT_EQ(RowNames()[0], QString("Bare"));
    {
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        Pane().GetExportButton()->click();
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, expectedTitle);
        EXPECT_EQ(messages->Requests()[0].text, failureText("Bare.oal"));
    }

    // From here on a file manager is there and shows the folder, so the missing list is the only
    // reason left for a failure.
    GfmFileManagerSet lists(FindFileType(5), 0, GBuffer());
    lists.GetAdditionalDatabases()->InsertDatabase(0, pikepdffixtures::PathOf(local));
    GfmFileManagerSet::Register(FindFileType(5), &lists);
    // Only the restriction without a list: one failure, no success.
    {
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        // Row 0 is still selected from the step before; exporting does not change the selection.
        Pane().GetExportButton()->click();
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, expectedTitle);
        EXPECT_EQ(messages->Requests()[0].text, failureText("Bare.oal"));
        EXPECT_TRUE(QDir(QString::fromStdString(collection)).entryList(QDir::Files).isEmpty());
    }
    // Both: the failure, then the success of the one that was written.
    SelectRows({0, 1});
    {
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        messages->Expect("ShowInformation", 0);
        Pane().GetExportButton()->click();
        // The messages come in this order: the failure of the single restriction while exporting,
        // then the closing report of success.
        ASSERT_EQ(messages->Requests().size(), 2u);
        EXPECT_EQ(messages->Requests()[0].text, failureText("Bare.oal"));
        EXPECT_EQ(messages->Requests()[1].title, QString("Export successful"));
        // The folder holds just the one written file, so the failed export has not left an empty
        // Bare.oal behind.
        EXPECT_EQ(QDir(QString::fromStdString(collection)).entryList(QDir::Files),
                  QStringList{QString("Images.oal")});
    }
}

TEST_F(GpevRestrictionsPaneTest, PageIsMadeAnewAndClosesItsEditorsWhenAnotherCategoryIsShown) {
    QZV_NEED_TOOLS("python3");
    AddRestriction("Images");
    ASSERT_TRUE(mTool->Save());
    // The fixture's tools are dropped and the window gets its own tool on the saved file. Neither
    // mTool nor Pane() is used after this line.
    mTools.clear();
    auto tool = std::make_unique<GpetProfileEditorTool>(mSet.get(),
                                                        mFolder.PathOf("Restricted.kfp"), false);
    GpevEditorWindow window(std::move(tool), nullptr, false, nullptr);
    QTreeWidget* categories = window.GetCategoryList()->GetTree();
    // Selecting the row in the category tree makes the window change its page, and the first of
    // the panes then shown is returned.
    auto show = [&](int32_t category) {
        categories->setCurrentItem(window.GetCategoryList()->FindCategoryRow(category));
        return window.GetPaneHolder()->GetCurrentPanes()[0];
    };
    // Held in a QPointer, since the page is expected to be destroyed once another category is
    // chosen.
    QPointer<QWidget> first = show(116);
    auto* page = qobject_cast<GpevRestrictionsPane*>(first.data());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetModel()->rowCount(), 1);
    page->GetNewButton()->click();
    ASSERT_EQ(page->GetTemporaryFiles().GetCount(), 1);
    const GPathName file = page->GetTemporaryFiles()[0];
    GmvActionListEditorWindow* editor = EditorOn(file);
    ASSERT_NE(editor, nullptr);
    // The list gets a free name and a select action, so it would be accepted as it stands. That it
    // makes no restriction is then due to the page going away and not to a refusal.
    editor->GetTool()->GetList().SetName(GString("Spots"));
    ASSERT_TRUE(editor->GetTool()->InsertNewAction(GOVSelectLineWidth::kVisitorID,
                                                   editor->GetTool()->GetEndLocation()));

    show(115);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the page is not kept";
    EXPECT_EQ(GmvActionListEditorViewMgr::Get()->GetEditorCount(), 0);
    EXPECT_FALSE(Exists(file));
    // Coming back builds a page anew from the tool, which still holds only the restriction that
    // was saved.
    auto* again = qobject_cast<GpevRestrictionsPane*>(show(116));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetModel()->rowCount(), 1) << "nothing was made from the closed editor";
    window.reject();
}

// --- The restriction row of a category tab

class GpevProfilePaneRestrictionTest : public GpevRestrictionsPaneTest {
protected:
    // A separator in a combo box has neither text nor data and is written as "----", so the
    // expected lists can show where it stands.
    static std::vector<QString> Entries(const QComboBox& box) {
        std::vector<QString> entries;
        for (int i = 0; i < box.count(); ++i)
            entries.push_back(box.itemData(i).isValid() || !box.itemText(i).isEmpty()
                                  ? box.itemText(i)
                                  : QString("----"));
        return entries;
    }
};

TEST_F(GpevProfilePaneRestrictionTest, CategoriesThatCannotBeRestrictedShowOnlyTheirSwitch) {
    QZV_NEED_TOOLS("python3");
    struct Case {
        int32_t category;
        bool restrictable;
        QString label;
        QString checkText;
        bool on;
    };
    // 100 and 114 lie on either side of the range that can be restricted, and 101 and 113 are its
    // ends. Both states of the switch are tried for each kind of category.
    const Case cases[] = {
        {100, false, "This category cannot be restricted", "Enable category", true},
        {114, false, "This category cannot be restricted", "Enable category", false},
        {101, true, "Restrict to:", "Enable checks without restriction", true},
        {113, true, "Restrict to:", "Enable checks without restriction", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // The state is stored before the row is built, so the box must take it from the tool. The
        // click afterwards tests the other direction.
        Restrictions().SetEnabled(c.category, -1, c.on);
        GpevProfilePaneRestriction row(mTool, c.category, -1, nullptr);
        EXPECT_EQ(row.GetLabel()->text(), c.label);
        EXPECT_EQ(row.GetChoice() != nullptr, c.restrictable);
        EXPECT_EQ(row.GetCheckBox()->text(), c.checkText);
        EXPECT_EQ(row.GetCheckBox()->isChecked(), c.on);
        row.GetCheckBox()->click();
        EXPECT_EQ(Restrictions().IsEnabled(c.category, -1), !c.on);
    }
}

TEST_F(GpevProfilePaneRestrictionTest, ChoicesListTheTabAndTheUnusedRestrictions) {
    QZV_NEED_TOOLS("python3");
    const int32_t a = AddRestriction("Images");
    const int32_t b = AddRestriction("Text");
    const int32_t c = AddRestriction("Spots");
    Restrictions().AddToCategory(103, a);
    Restrictions().AddToCategory(103, b);
    // Three rows for tabs of the same category live side by side, so a change made through one can
    // be seen in the others.
    GpevProfilePaneRestriction plain(mTool, 103, -1, nullptr);
    GpevProfilePaneRestriction first(mTool, 103, a, nullptr);
    GpevProfilePaneRestriction second(mTool, 103, b, nullptr);
    const QString import("Import restriction...");
    // Each row offers its own restriction first and then those without a tab in the category.
    // Images and Text have tabs and are therefore left out of each other's choices.
    EXPECT_EQ(Entries(*first.GetChoice()),
              (std::vector<QString>{"Images", "Spots", "----", import}));
    EXPECT_EQ(Entries(*second.GetChoice()),
              (std::vector<QString>{"Text", "Spots", "----", import}));
    EXPECT_EQ(Entries(*plain.GetChoice()),
              (std::vector<QString>{"Not restricted", "Spots", "----", import}));
    EXPECT_EQ(first.GetChoice()->currentIndex(), 0);
    EXPECT_EQ(first.GetCheckBox()->text(), QString("Enable checks of \"Images\""));

    // The first tab switched to Spots: Spots leaves the other tabs' choices, Images returns.
    first.GetChoice()->setCurrentIndex(1);
    // Index 1 was Spots. The row now stands for that restriction, and the category has exchanged
    // Images for it.
    EXPECT_EQ(first.GetRestriction(), c);
    GTable<int32_t> tabs;
    Restrictions().GetCategoryRestrictions(103, tabs);
    EXPECT_EQ(tabs.IndexOf(a), -1);
    EXPECT_GE(tabs.IndexOf(c), 0);
    // The chosen restriction moves to the front, so the current entry is again at index 0 and
    // Images is offered as an unused one.
    EXPECT_EQ(Entries(*first.GetChoice()),
              (std::vector<QString>{"Spots", "Images", "----", import}));
    EXPECT_EQ(Entries(*second.GetChoice()),
              (std::vector<QString>{"Text", "Images", "----", import}));
    EXPECT_EQ(first.GetCheckBox()->text(), QString("Enable checks of \"Spots\""));

    // A rename reaches every row.
    Restrictions().Rename(b, GString("Body text"));
    EXPECT_EQ(second.GetChoice()->itemText(0), QString("Body text"));
}

TEST_F(GpevProfilePaneRestrictionTest, CancelledImportLeavesTheTabAsItWas) {
    QZV_NEED_TOOLS("python3");
    GfmFileManagerSet lists(FindFileType(5), 0, GBuffer());
    lists.GetAdditionalDatabases()->InsertDatabase(0, Root());
    GfmFileManagerSet::Register(FindFileType(5), &lists);
    const int32_t a = AddRestriction("Images");
    Restrictions().AddToCategory(107, a);
    GpevProfilePaneRestriction row(mTool, 107, a, nullptr);
    {
        // The window opens while setCurrentIndex() runs, so the driver that closes it has to be in
        // place before that call.
        uitest::ModalDriver<GfmvSelectFileWindow> cancel(
            [](GfmvSelectFileWindow* window) { window->reject(); });
        // The import entry is the last one, after the separator. It is an action and not a
        // restriction, so choosing it must not leave it as the current entry.
        row.GetChoice()->setCurrentIndex(row.GetChoice()->count() - 1);
        EXPECT_TRUE(cancel.Ran());
    }
    EXPECT_EQ(row.GetRestriction(), a);
    EXPECT_EQ(row.GetChoice()->currentIndex(), 0);
    EXPECT_EQ(row.GetChoice()->currentText(), QString("Images"));
    GTable<int32_t> ids;
    Restrictions().GetAllIds(ids);
    // The built-in restriction and Images; the cancelled import has added none.
    EXPECT_EQ(ids.GetCount(), 2);
}

TEST_F(GpevProfilePaneRestrictionTest, ImportedListBecomesTheTabsRestriction) {
    QZV_NEED_TOOLS("python3");
    const std::string root = mFolder.Native("lists");
    ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
    const GPathName spots = WriteList("lists/Spots.kfp", "Spots", true);
    ListDatabase database(root);
    GfmFileManagerSet& lists = database.Set();
    GTable<GPathName> chosen;
    chosen.Append(spots);
    // The file is selected in the database beforehand, so the window needs only its OK button.
    ASSERT_TRUE(lists.GetSelection()->SetSelection(chosen, true));
    const int32_t a = AddRestriction("Images");
    Restrictions().AddToCategory(108, a);
    GpevProfilePaneRestriction row(mTool, 108, a, nullptr);
    QString title;
    {
        uitest::ModalDriver<GfmvSelectFileWindow> pick([&](GfmvSelectFileWindow* window) {
            // The title is copied while the window is open, as it is checked after the window has
            // closed.
            title = window->windowTitle();
            window->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        });
        row.GetChoice()->setCurrentIndex(row.GetChoice()->count() - 1);
    }
    EXPECT_EQ(title, QString("Import restricting Action Lists (Select actions only)"));
    GTable<int32_t> ids;
    Restrictions().GetAllIds(ids);
    // Built-in, Images and the imported one, in the order they were made, so ids[2] is the new
    // restriction. The count is asserted first to keep that index valid.
    ASSERT_EQ(ids.GetCount(), 3);
    const int32_t imported = ids[2];
    EXPECT_EQ(Restrictions().GetName(imported), GString("Spots"));
    EXPECT_EQ(row.GetRestriction(), imported);
    EXPECT_EQ(row.GetChoice()->currentText(), QString("Spots"));
    GTable<int32_t> tabs;
    Restrictions().GetCategoryRestrictions(108, tabs);
    // The import replaces the tab's restriction: Images leaves the category although it still
    // exists in the profile.
    EXPECT_EQ(tabs.IndexOf(a), -1);
    EXPECT_GE(tabs.IndexOf(imported), 0);
}

TEST_F(GpevProfilePaneRestrictionTest, SwitchAndVariableAreStoredForTheTab) {
    QZV_NEED_TOOLS("python3");
    const int32_t a = AddRestriction("Images");
    Restrictions().AddToCategory(104, a);
    GpevProfilePaneRestriction row(mTool, 104, a, nullptr);
    GpevProfilePaneRestriction other(mTool, 104, -1, nullptr);
    // Switched on through the tool, so the two tabs start alike and a switch that changed both
    // would be noticed below.
    Restrictions().SetEnabled(104, -1, true);
    ASSERT_TRUE(row.GetCheckBox()->isChecked());
    row.GetCheckBox()->click();
    EXPECT_FALSE(Restrictions().IsEnabled(104, a));
    EXPECT_TRUE(Restrictions().IsEnabled(104, -1)) << "the other tab keeps its switch";
    EXPECT_TRUE(other.GetCheckBox()->isChecked());
    // Changed elsewhere, the box follows.
    Restrictions().SetEnabled(104, a, true);
    EXPECT_TRUE(row.GetCheckBox()->isChecked());

    struct Case {
        const char* name;
        QString variable;
    };
    // The unbound case runs second on purpose: its empty name has to clear the variable that the
    // first case stored.
    for (const Case& c : {Case{"bound", "PrintRun"}, Case{"unbound", ""}}) {
        SCOPED_TRACE(c.name);
        row.SetEnabled(true);
        row.GetCheckBox()->SetVariable(c.variable);
        GString stored;
        Restrictions().GetEnablingVariable(104, a, stored);
        EXPECT_EQ(QStringFromGString(stored), c.variable);
    }
    // A tab bound to a variable opens in variable mode, showing the variable.
    row.GetCheckBox()->SetVariable("PrintRun");
    // A second row for the same tab is built from what the tool has stored, so it shows that the
    // binding outlasts the widget that made it.
    GpevProfilePaneRestriction reopened(mTool, 104, a, nullptr);
    EXPECT_TRUE(reopened.IsEnabled());
    EXPECT_EQ(reopened.GetCheckBox()->GetVariableId(), QString("PrintRun"));
}

TEST_F(GpevProfilePaneRestrictionTest, DropPaneStartsWithTheRowOfItsTab) {
    QZV_NEED_TOOLS("python3");
    const int32_t a = AddRestriction("Images");
    Restrictions().AddToCategory(106, a);
    GpevDropPane pane(mTool, 106, a, nullptr);
    ASSERT_NE(pane.GetRestrictionRow(), nullptr);
    EXPECT_EQ(pane.GetRestrictionRow()->GetRestriction(), a);
    EXPECT_TRUE(pane.GetItemsPage()->isEnabled());
    // Switching the tab's checks off disables the page with items and the empty page alike, so it
    // does not matter which of them is showing.
    pane.GetRestrictionRow()->GetCheckBox()->click();
    EXPECT_FALSE(pane.GetItemsPage()->isEnabled());
    EXPECT_FALSE(pane.GetEmptyPage()->isEnabled());
}

} // namespace
