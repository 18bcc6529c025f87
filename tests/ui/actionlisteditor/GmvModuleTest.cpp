// The two editors' counted module starts and the file-manager clients they file: what a second
// start and a first end leave in place, and the texts, folders and icons the clients give the
// views for action lists and profiles.
#include "ui/actionlisteditor/GmvModule.h"
#include "actiontool/GmtVariableEngine.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "tests/ui/MemoryPreferences.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvActionListEditorViewMgr.h"
#include "ui/actionlisteditor/GmvDatabaseToolClient.h"
#include "ui/actionlisteditor/GmvVariablesOverviewWindow.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/profileeditor/GpevDBClient.h"
#include "ui/profileeditor/GpevModule.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/output/GOVOutputVisitors.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

namespace {

// These codes go to FindFileType, and the file type it returns is the key for looking up a filed
// client. The folder and icon test passes the profile kind to both clients, so a kind does not
// stand for one client.
constexpr int32_t kProfileKind = 2;
constexpr int32_t kActionListKind = 5;

// The start counts outlive a single test, so each test here ends as many starts as it made. A test
// that left one open would break the zero count the next one relies on. The two visitor families
// are installed for the whole suite and removed in reverse order.
class ModuleTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        GOVInstallDocumentVisitors();
        GOVInstallOutputVisitors();
    }
    static void TearDownTestSuite() {
        GOVRemoveOutputVisitors();
        GOVRemoveDocumentVisitors();
    }
};

// What one start or end may change, taken at one moment. The fields are compared one by one, so a
// failure tells which of the three went wrong.
struct Started {
    int32_t actionListStarts;
    int32_t profileStarts;
    bool manager;
};

// The values are listed in the order of the fields of Started; the two counts have the same type,
// so swapping them would still compile.
Started Observe() {
    return {GmvGetModuleStartCount(), GpevGetModuleStartCount(),
            GmtActionListEditorViewMgr::Instance() != nullptr};
}

TEST_F(ModuleTest, TwoStartsAndOneEndStopNothing) {
    // The expected counts in the steps below are absolute numbers, so the test has to begin with
    // nothing started.
    ASSERT_EQ(GmvGetModuleStartCount(), 0);
    ASSERT_TRUE(GmvModuleInit());
    // The pointer is kept so that the first end can be shown to leave this very manager in place,
    // not merely some manager.
    GmtActionListEditorViewMgr* manager = GmtActionListEditorViewMgr::Instance();
    ASSERT_NE(manager, nullptr);
    // The action-list editor starts the profile editor beneath it, once.
    EXPECT_EQ(GpevGetModuleStartCount(), 1);
    // The cast checks the client's type as well as its presence: a null lookup result stays null
    // through dynamic_cast and fails the same expectation.
    EXPECT_NE(
        dynamic_cast<GmvDatabaseToolClient*>(GfmvFindToolClient(FindFileType(kActionListKind))),
        nullptr);
    EXPECT_NE(dynamic_cast<GpevDBClient*>(GfmvFindToolClient(FindFileType(kProfileKind))), nullptr);
    EXPECT_NE(
        dynamic_cast<GmvVariablesOverviewWindow::tCallbacks*>(GmtVariableEngine::GetCallbacks()),
        nullptr);

    // One call and the state expected right after it. The rows build on each other and cannot be
    // reordered.
    struct Step {
        const char* what;
        bool start;
        Started expected;
    };
    // The start above has already brought the count to 1, so the action-list count runs 2, 1, 0,
    // 0, 1, 0. The profile count stays at 1 while the other is 2, because a repeated start is not
    // passed down. The end without a start must leave 0, not -1, or the following start would not
    // reach 1.
    const Step steps[] = {
        {"second start", true, {2, 1, true}}, {"first end", false, {1, 1, true}},
        {"last end", false, {0, 0, false}},   {"end without a start", false, {0, 0, false}},
        {"start again", true, {1, 1, true}},  {"end again", false, {0, 0, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.start) {
            ASSERT_TRUE(GmvModuleInit());
        } else {
            GmvModuleExit();
        }
        const Started now = Observe();
        EXPECT_EQ(now.actionListStarts, step.expected.actionListStarts);
        EXPECT_EQ(now.profileStarts, step.expected.profileStarts);
        EXPECT_EQ(now.manager, step.expected.manager);
        // Only this step can compare pointers: after the last end there is no manager, and a later
        // start may make a different one.
        if (std::string(step.what) == "first end") {
            EXPECT_EQ(GmtActionListEditorViewMgr::Instance(), manager);
        }
    }
    // The variable callbacks stay installed after the end.
    EXPECT_NE(GmtVariableEngine::GetCallbacks(), nullptr);
    // Ending the module leaves the callbacks installed, so the test takes them out itself and
    // later tests do not inherit them.
    GmtVariableEngine::SetCallbacks(std::unique_ptr<GmtVariableEngine::tCallbacks>());
}

// Two starts and one end leave 1, and the client must still be filed then. The second end gives 0,
// and a third must stay at 0 instead of going negative.
TEST_F(ModuleTest, TheProfileEditorsStartIsCountedOnItsOwn) {
    ASSERT_TRUE(GpevModuleInit());
    ASSERT_TRUE(GpevModuleInit());
    GpevModuleExit();
    EXPECT_EQ(GpevGetModuleStartCount(), 1);
    EXPECT_NE(GfmvFindToolClient(FindFileType(kProfileKind)), nullptr);
    GpevModuleExit();
    EXPECT_EQ(GpevGetModuleStartCount(), 0);
    GpevModuleExit();
    EXPECT_EQ(GpevGetModuleStartCount(), 0);
}

// Turns the texts into QString, so that they compare directly with the expected literals.
QString Q(const GString& text) {
    return QStringFromGString(text);
}

TEST_F(ModuleTest, StartRegistersTheEditorsTextTables) {
    ASSERT_TRUE(GmvModuleInit());
    // Each row pairs a text id with its exact wording; the traced id tells which entry is absent
    // or different.
    const struct {
        int32_t id;
        const char* text;
    } cases[] = {
        {11022000, "Untitled"},
        {11020394, "Add to Action List"},
        {200149, "Double-click items from \"CHECK ON:\""},
        {205017, "Action Lists"},
        {210000, "New Ostrivo Preflight Profile"},
        {210004, "Please select an Ostrivo Preflight Profile"},
        {496532, "Add the selected Actions to your Favorites"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Q(GetLocalizedString(c.id)), QString::fromUtf8(c.text));
    }
    // The end comes before the last lookup on purpose, since that lookup has to work with the
    // module stopped.
    GmvModuleExit();
    // The tables stay after the end.
    EXPECT_EQ(Q(GetLocalizedString(210000)), QString("New Ostrivo Preflight Profile"));
}

TEST(DatabaseToolClientTest, RemoveTextsNameTheEntryOrUntitled) {
    // The flag picks which client's static function makes the texts. Title and text are whole
    // strings, so a change in the surrounding wording fails as well.
    struct Case {
        bool profile;
        const char* name;
        const char* title;
        const char* text;
    };
    // An empty name has to appear as 'Untitled' for both kinds. The name "Print 100%" shows that a
    // percent sign reaches the text literally and is not taken for a placeholder.
    const Case cases[] = {
        {false, "Fix lines", "Remove Action List",
         "Are you sure you want to remove the Action List 'Fix lines'? It will be moved to the "
         "Recycle Bin or Trash while it might still be used by other Ostrivo tools or "
         "applications. If a favorite is associated with it, the favorite is deleted "
         "immediately."},
        {false, "", "Remove Action List",
         "Are you sure you want to remove the Action List 'Untitled'? It will be moved to the "
         "Recycle Bin or Trash while it might still be used by other Ostrivo tools or "
         "applications. If a favorite is associated with it, the favorite is deleted "
         "immediately."},
        {true, "", "Remove Preflight Profile",
         "Are you sure you want to remove the Preflight Profile 'Untitled'? It will be moved to "
         "the Recycle Bin or Trash while it might still be used by other Ostrivo tools or "
         "applications. If a favorite is associated with it, the favorite is deleted "
         "immediately."},
        {true, "Print 100%", "Remove Preflight Profile",
         "Are you sure you want to remove the Preflight Profile 'Print 100%'? It will be moved "
         "to the Recycle Bin or Trash while it might still be used by other Ostrivo tools or "
         "applications. If a favorite is associated with it, the favorite is deleted "
         "immediately."},
    };
    // Every row passes the same path, so differences between the texts can come only from the name
    // and the client.
    const GPathName local(GString("/tmp/entry.kfp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both strings are new for each row, so a call that left one unset could not pass on the
        // text of the row before.
        GString title;
        GString text;
        if (c.profile)
            GpevDBClient::MakeRemoveTexts(GString(c.name), local, title, text);
        else
            GmvDatabaseToolClient::MakeRemoveTexts(GString(c.name), local, title, text);
        EXPECT_EQ(Q(title), QString::fromUtf8(c.title));
        EXPECT_EQ(Q(text), QString::fromUtf8(c.text));
    }
}

TEST(DatabaseToolClientTest, FoldersAndIconsFollowTheKind) {
    GmvDatabaseToolClient lists;
    GpevDBClient profiles;
    // The icons stand in the order of GetIconNames' output arguments: read-only category,
    // read-only entry, category, entry.
    struct Case {
        GfmvFileDatabaseToolClientImp* client;
        int32_t kind;
        int32_t folder;
        const char* icons[4];
    };
    // The action-list client is asked about both kinds and answers folder 20 for one and 18 for
    // the other. The profile client gives 18 and the same icons for profiles, so the answer
    // depends on the file type passed in.
    const Case cases[] = {
        {&lists,
         kActionListKind,
         20,
         {"LumPdfUI_ReadOnlyActionListCategory", "LumPdfUI_ReadOnlyActionList",
          "LumPdfUI_ActionListCategory", "LumPdfUI_ActionList"}},
        {&lists,
         kProfileKind,
         18,
         {"LumPdfUI_ReadOnlyProfileCategory", "LumPdfUI_ReadOnlyProfile",
          "LumPdfUI_ProfileCategory", "LumPdfUI_Profile"}},
        {&profiles,
         kProfileKind,
         18,
         {"LumPdfUI_ReadOnlyProfileCategory", "LumPdfUI_ReadOnlyProfile",
          "LumPdfUI_ProfileCategory", "LumPdfUI_Profile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icons[3]);
        GPathName folder;
        c.client->GetDefaultFolder(FindFileType(c.kind), folder);
        // The expected folder is a path built from the folder number, so the comparison is between
        // two paths.
        EXPECT_EQ(folder, GPathName(c.folder));
        QString names[4];
        c.client->GetIconNames(FindFileType(c.kind), names[0], names[1], names[2], names[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(names[i], QString(c.icons[i]));
    }
}

TEST(DatabaseToolClientTest, NotOfKindAndReadOnlyTexts) {
    // One string serves both calls. The second must replace the first text, since appending to it
    // would fail the last comparison.
    GString text;
    GpevDBClient::MakeNotOfKindText(GPathName(GString("/data/a b.kfp")), text);
    EXPECT_EQ(Q(text), QString("The selected file, /data/a b.kfp, is not a Preflight Profile."));
    GpevDBClient::MakeReadOnlySaveQuestion(text);
    EXPECT_EQ(Q(text), QString("Changes cannot be saved in a read-only location. Do you want to "
                               "save the Preflight Profile in the \"Local\" category instead?"));
}

} // namespace
