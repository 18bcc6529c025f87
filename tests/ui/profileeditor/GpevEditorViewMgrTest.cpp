// The profile editors' view manager: one window per profile file whatever name reaches it, the
// alerts and questions before a profile may be edited (the upgrade of older versions, newer
// profiles, restricted PDF-standard checks), accepting writing the profile back and
// rejecting or closing everything leaving the file alone; each question once more through the
// widget library's handler with its real Yes and No buttons.
#include "ui/profileeditor/GpevEditorViewMgr.h"

#include "actiontool/GmtDialogStates.h"
#include "core/localization/GUserMessage.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "tests/profiles/LegacyProfileFixture.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIUserMessage.h"
#include "ui/profileeditor/GpevDBClient.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"

#include <QApplication>

#include <unistd.h>

#include <map>
#include <sstream>
#include <string>

namespace {

// Opens profiles through the shared view manager and checks which questions appear, whether a
// window results and whether the file on disk changes. Most tests script the answers in advance
// and compare the recorded requests; the class further down presses the buttons of the real
// message boxes instead. File changes are judged by comparing digests taken before and after.
// Windows are deleted through posted events, so the tests deliver those events explicitly after
// closing a window. One test leaves windows aside and checks the confirmation asked before
// exporting.
constexpr int32_t kPDFStandardsCategory = 100;

// Title of the alert for a file that is no profile and also for a version 1 profile whose upgrade
// was agreed to but cannot be done.
const QString kNotOstrivo("Not an Ostrivo Preflight Profile");
const QString kCannotOpen("There are problems reading the selected Preflight Profile. It cannot "
                          "be opened for edit.");

// The manager is a single instance for the whole process, so a window left open by one test would
// still be counted in the next. The teardown therefore closes them.
class GpevEditorViewMgrTest : public profileeditortest::EditorLibrariesTest {
protected:
    // A static function of this name hides an inherited one, so the libraries have to be started
    // here too. The in-memory preferences are put in place before that.
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        profileeditortest::StartEditorLibraries();
    }
    void TearDown() override {
        Manager().CloseAllEditors();
        // No event loop runs in a test body, so deletions posted while closing would stay pending.
        // They are delivered here, before the fixture takes away the profile set and folder the
        // windows were opened with.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProfileEditorTest::TearDown();
    }

    static GpevEditorViewMgr& Manager() { return GpevEditorViewMgr::Instance(); }
    // This hides the base fixture's Open, which yields the editor tool without a window. Tests
    // that want that one write ProfileEditorTest::Open.
    bool Open(const std::string& name) {
        return Manager().OpenEditor(mSet.get(), mFolder.PathOf(name), 0);
    }
    // Null means that no editor is open for the file, which the tests use to confirm that a
    // refused opening left no window behind.
    GpevEditorWindow* Window(const std::string& name) {
        return Manager().FindWindow(mFolder.PathOf(name));
    }
};

TEST_F(GpevEditorViewMgrTest, EveryNameOfOneProfileReachesItsOneWindow) {
    MakeProfile("Print.kfp", 4, 0);
    // The link gives the same file a second name. Comparing window pointers below shows that the
    // existing window is returned and not an equal new one.
    ASSERT_EQ(::symlink(mFolder.Native("Print.kfp").c_str(), mFolder.Native("Link.kfp").c_str()),
              0);
    ASSERT_TRUE(Open("Print.kfp"));
    GpevEditorWindow* first = Window("Print.kfp");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // Changed on disk since: the open window is still the one shown.
    MakeProfile("Print.kfp", 4, 0);
    for (const char* name : {"Print.kfp", "Link.kfp"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Open(name));
        EXPECT_EQ(Manager().GetEditorCount(), 1);
        EXPECT_EQ(Window(name), first);
    }
}

// An empty file, a file with no more than a PDF header line and a missing file must look the same
// to the user: one alert, no window, and no question before it.
TEST_F(GpevEditorViewMgrTest, FilesThatAreNoProfileEndInOneAlert) {
    scratch::WriteFile(mFolder.Native("empty.kfp"), "");
    scratch::WriteFile(mFolder.Native("text.kfp"), "%PDF-1.4\nnot really\n");
    for (const char* name : {"empty.kfp", "text.kfp", "missing.kfp"}) {
        SCOPED_TRACE(name);
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        EXPECT_FALSE(Open(name));
        EXPECT_EQ(Manager().GetEditorCount(), 0);
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, kNotOstrivo);
        EXPECT_EQ(messages->Requests()[0].text, kCannotOpen);
    }
}

// The messages are scripted before Open, because they are answered while it runs. The windows of
// successful cases stay open, one per file, and are looked up again after the loop.
TEST_F(GpevEditorViewMgrTest, VersionsDecideTheQuestionsBeforeEditing) {
    struct Case {
        const char* name;
        int32_t major;
        int32_t minor;
        // What the user is asked first (empty: nothing) and answers.
        const char* question;
        // Has no effect in rows with an empty question, since nothing is scripted for them.
        uitest::Press answer;
        bool opened;
        // The alert that follows, if any.
        bool alert;
    };
    using uitest::Press;
    // What counts as newer is decided against 4.0 with the minor number included: 4.1 is
    // questioned although its major version is current, while 3.2 opens without a question.
    const Case cases[] = {
        {"current.kfp", 4, 0, "", Press::Yes, true, false},
        {"three.kfp", 3, 2, "", Press::Yes, true, false},
        // Older formats are offered the upgrade: version 2 converts, version 1 cannot.
        {"two.kfp", 2, 0, "Upgrade Preflight Profile", Press::Yes, true, false},
        {"two-no.kfp", 2, 0, "Upgrade Preflight Profile", Press::No, false, false},
        {"one.kfp", 1, 0, "Upgrade Preflight Profile", Press::Yes, false, true},
        {"one-no.kfp", 1, 0, "Upgrade Preflight Profile", Press::No, false, false},
        {"newer-no.kfp", 5, 0, "Preflight Profile not fully recognized", Press::No, false, false},
        {"newer-yes.kfp", 4, 1, "Preflight Profile not fully recognized", Press::Yes, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeProfile(c.name, c.major, c.minor);
        uitest::ScopedScriptedUserMessage messages;
        if (*c.question)
            messages->Expect("AskYesNo", c.answer);
        if (c.alert)
            messages->Expect("ShowError", 0);
        EXPECT_EQ(Open(c.name), c.opened);
        EXPECT_EQ(Window(c.name) != nullptr, c.opened);
        // Walks the recorded messages in order. For one.kfp the question is at 0 and the alert at
        // 1, so the total must be 2; for current.kfp it must be 0. Any further message makes the
        // last comparison fail.
        size_t next = 0;
        if (*c.question) {
            ASSERT_GT(messages->Requests().size(), next);
            EXPECT_EQ(messages->Requests()[next].title, QString(c.question));
            ++next;
        }
        if (c.alert) {
            ASSERT_GT(messages->Requests().size(), next);
            EXPECT_EQ(messages->Requests()[next].title, kNotOstrivo);
            ++next;
        }
        EXPECT_EQ(messages->Requests().size(), next);
    }
    // The upgraded profile is edited as version 3.0.
    GpevEditorWindow* upgraded = Window("two.kfp");
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded->GetTool()->GetProfile()->GetMajorVersion(), 3);
    // Agreeing to edit a newer profile makes it a current one.
    GpevEditorWindow* window = Window("newer-yes.kfp");
    ASSERT_NE(window, nullptr);
    int32_t major = 0;
    int32_t minor = 0;
    // The file was made as 4.1, so 4.0 here shows that the opened profile's version was changed
    // and not just accepted. The zeros set before the call cannot pass for the expected major
    // version.
    window->GetTool()->GetProfile()->GetVersion(major, minor);
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 0);
}

// The profile carries restriction 7 in the category. Answering No must stop the opening
// altogether, instead of opening the profile with the restriction in place.
TEST_F(GpevEditorViewMgrTest, RestrictedPDFStandardChecksAreRemovedOnlyOnYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const std::string name = yes ? "yes.kfp" : "no.kfp";
        MakeProfile(name, 4, 0,
                    [](GmProfile& profile) { profile.AddRestriction(kPDFStandardsCategory, 7); });
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskYesNo", yes ? uitest::Press::Yes : uitest::Press::No);
        EXPECT_EQ(Open(name), yes);
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title,
                  QString("Restricted PDF Standards category detected"));
        if (!yes)
            continue;
        ASSERT_NE(Window(name), nullptr);
        GmProfile& profile = *Window(name)->GetTool()->GetProfile();
        GTable<int32_t> ids;
        profile.GetRestrictionIDs(kPDFStandardsCategory, ids);
        // Both an empty list and one holding nothing but -1 pass; the 7 that was put in must be
        // gone.
        for (int32_t i = 0; i < ids.GetCount(); ++i)
            EXPECT_EQ(ids[i], -1);
    }
}

// A version-2 file written by pikepdf: No leaves no window and no alert, Yes edits the upgraded
// working copy; the file changes only when the window is accepted, and then reads back (with
// pikepdf) as version 3.0 with the imported items.
TEST_F(GpevEditorViewMgrTest, VersionTwoFilesUpgradeOnTheWorkingCopyUntilAccepted) {
    QZV_NEED_TOOLS("python3", "qpdf");
    std::string failure;
    ASSERT_TRUE(legacyprofile::Make(mFolder.Native("legacy.kfp"),
                                    R"({"settings": {"1025": "1", "28015": "1", "28205": "1",
                                        "2000": "1", "1034": "0"}})",
                                    &failure))
        << failure;
    // This digest is the reference for the whole test: after No, after Yes with the window open,
    // and after rejecting, the file must still match it.
    const std::string before = Digest("legacy.kfp");
    // No has to come first. The Yes pass leaves its window open for the checks below, and opening
    // the file again would then reach that window without asking.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskYesNo", yes ? uitest::Press::Yes : uitest::Press::No);
        EXPECT_EQ(Open("legacy.kfp"), yes);
        ASSERT_EQ(messages->Requests().size(), 1u) << "no alert after the question";
        EXPECT_EQ(messages->Requests()[0].title, QString("Upgrade Preflight Profile"));
        EXPECT_EQ(Window("legacy.kfp") != nullptr, yes);
        EXPECT_EQ(Digest("legacy.kfp"), before);
    }
    GpevEditorWindow* window = Window("legacy.kfp");
    ASSERT_NE(window, nullptr);
    GmProfile& profile = *window->GetTool()->GetProfile();
    EXPECT_EQ(profile.GetMajorVersion(), 3);
    // The upgrade has already happened in the open window, although the digest just showed the
    // file unchanged. The check settings of the old file have become one item in category 111.
    EXPECT_TRUE(profile.IsCategoryOn(111));
    EXPECT_EQ(GAArray(profile.GetCategoryItems(111, false)).GetCount(), 1);
    // Rejecting discards the upgraded profile. The file remains at version 2, which is why the
    // next opening must ask the question again.
    window->reject();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Digest("legacy.kfp"), before);

    // Upgraded again and accepted: written back.
    {
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskYesNo", uitest::Press::Yes);
        ASSERT_TRUE(Open("legacy.kfp"));
    }
    // The earlier pointer belongs to a window that has been deleted, so the new window is looked
    // up.
    window = Window("legacy.kfp");
    ASSERT_NE(window, nullptr);
    window->accept();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(Digest("legacy.kfp"), before);
    ExpectQpdfCheckPasses("legacy.kfp");
    std::map<std::string, std::string> read;
    std::istringstream lines(
        profilefixture::Shell(std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/profiles/items/upgrade_probe.py read " +
                              profilefixture::Quote(mFolder.Native("legacy.kfp"))));
    std::string line;
    while (std::getline(lines, line)) {
        // The probe prints a key, a tab and a value per line, so that read["types.111"] becomes
        // "[139]". Lines without a tab are skipped, and a key that was not printed reads as an
        // empty string.
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            read[line.substr(0, tab)] = line.substr(tab + 1);
    }
    // Categories 114 and 115 come with the upgrade besides 111, each with a single item, as the
    // type lists below show.
    EXPECT_EQ(read["data"], "[\"111\", \"114\", \"115\"]");
    EXPECT_EQ(read["types.111"], "[139]");
    EXPECT_EQ(read["types.114"], "[140]");
    EXPECT_EQ(read["types.115"], "[141]");
    EXPECT_EQ(read["record.111.0.3"], "[\"bool\", true]");
    EXPECT_EQ(read["record.115.0.2000"], "[\"bool\", false]");
    // The version is compared with a tolerance because it is read back as a decimal number.
    EXPECT_NEAR(std::stod(read["version"]), 3.0, 0.001);
}

// Every family switched on and one legacy check of each item present, upgraded in the editor and
// accepted: the file holds version 3.0, every category, per category the imported types in
// the item manager's order, the Info entries of the newer format, and it reads back in full.
TEST_F(GpevEditorViewMgrTest, EveryFamilyUpgradedThroughTheEditorReadsBackInFull) {
    QZV_NEED_TOOLS("python3", "qpdf");
    // Item type -> its legacy check (one instance each); the general and colour management
    // items import whatever the settings hold.
    const std::map<int32_t, const char*> checks = {
        {6, "31018"},   {121, "28000"}, {13, "3011"},   {100, "23000"}, {70, "15000"},
        {92, "19000"},  {137, "25000"}, {48, "40200"},  {114, "24000"}, {120, "24005"},
        {118, "24003"}, {49, "11004"},  {110, "22009"}, {119, "33003"}, {43, "8003"},
        {44, "8009"},   {124, "31012"}, {125, "31017"}, {126, "29000"}, {127, "29001"},
        {128, "29002"}, {129, "29003"}, {130, "29004"}, {131, "29005"}, {46, "38020"},
        {34, "6000"},   {38, "7003"},   {40, "7009"},   {39, "7006"},   {45, "8011"},
        {2, "31002"},   {14, "3014"},   {4, "31013"},   {9, "3000"},    {3, "31003"},
        {35, "38050"},  {17, "3018"},   {75, "16000"},  {76, "16002"},  {77, "16004"},
        {93, "16006"},  {94, "16015"},  {78, "16014"},  {79, "16008"},  {80, "16011"},
        {41, "34003"},  {19, "5005"},   {23, "5013"},   {25, "5017"},   {26, "5019"},
        {18, "5000"},   {60, "12005"},  {61, "12016"},  {62, "12017"},  {104, "22000"},
        {105, "22008"}, {106, "22005"}, {81, "17000"},  {82, "17001"},  {83, "17002"},
        {84, "17003"},  {5, "31014"},
    };
    // Builds the JSON members for keys 1000 to 1035. Just the first goes without a leading comma;
    // since the text is not empty after this loop, the next one can put a comma before each of its
    // entries.
    std::string settings;
    for (int32_t key = 1000; key <= 1035; ++key)
        settings += (settings.empty() ? "\"" : ", \"") + std::to_string(key) + "\": \"1\"";
    for (const auto& check : checks)
        settings += std::string(", \"") + check.second + "\": \"1\"";
    std::string failure;
    // The two Info entries are there for the checks further down: the Creator value must return
    // under Description, and neither old name may remain.
    ASSERT_TRUE(legacyprofile::Make(mFolder.Native("every.kfp"),
                                    "{\"settings\": {" + settings +
                                        "}, \"info\": {\"Creator\": \"The press\", "
                                        "\"Password\": \"secret\"}}",
                                    &failure))
        << failure;
    {
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskYesNo", uitest::Press::Yes);
        ASSERT_TRUE(Open("every.kfp"));
        // A second request would be an alert, meaning that part of the upgrade had failed in sight
        // of the user.
        ASSERT_EQ(messages->Requests().size(), 1u);
    }
    GpevEditorWindow* window = Window("every.kfp");
    ASSERT_NE(window, nullptr);
    window->accept();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExpectQpdfCheckPasses("every.kfp");

    std::map<std::string, std::string> read;
    std::istringstream lines(
        profilefixture::Shell(std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/profiles/items/upgrade_probe.py read " +
                              profilefixture::Quote(mFolder.Native("every.kfp"))));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            read[line.substr(0, tab)] = line.substr(tab + 1);
    }
    EXPECT_NEAR(std::stod(read["version"]), 3.0, 0.001);
    // Category 113 is expected in the file although it is left out of the comparison of types
    // below.
    EXPECT_EQ(read["data"], "[\"100\", \"101\", \"102\", \"103\", \"104\", \"105\", \"106\", "
                            "\"107\", \"108\", \"109\", \"110\", \"111\", \"112\", \"113\", "
                            "\"114\", \"115\"]");
    const std::string info = read["info"];
    EXPECT_NE(info.find("\"Description\": [\"string\", \"The press\"]"), std::string::npos) << info;
    for (const char* gone : {"\"Creator\"", "\"Password\"", "\"LastChanged2\""})
        EXPECT_EQ(info.find(gone), std::string::npos) << gone << " in " << info;
    size_t seen = 0;
    // The expected list is made from the item manager's own items for the category, keeping those
    // that had a legacy check. If the manager gives A, B, C and B had none, the file must hold A
    // and C in that order. The order of the map plays no part.
    for (int32_t category = 100; category <= 115; ++category) {
        if (category == 113)
            continue;
        SCOPED_TRACE(category);
        GpetItemList items;
        GpetProfileItemManager::Instance().CreateItemsOfCategory(category, items);
        std::string expected;
        for (const auto& item : items) {
            const int32_t type = item->GetID();
            // Types 140 and 141 have no entry in the map because they are imported without a check
            // of their own. They are also the 2 added to the total below.
            if (checks.count(type) == 0 && type != 140 && type != 141)
                continue;
            expected += (expected.empty() ? "" : ", ") + std::to_string(type);
            ++seen;
        }
        EXPECT_EQ(read["types." + std::to_string(category)], "[" + expected + "]");
    }
    // A type from the map that the manager places in none of the visited categories would not be
    // missed by the comparisons above, but it lowers this total.
    EXPECT_EQ(seen, checks.size() + 2) << "every item type lies in one of the categories";

    // pikepdf has shown what the file contains; this asks the program's own reader whether it
    // accepts the result.
    GmProfileFile reopened(mFolder.PathOf("every.kfp"), false);
    ASSERT_TRUE(reopened.IsValid());
    EXPECT_TRUE(IsReadable(*reopened.GetProfile(), true, false));
}

TEST_F(GpevEditorViewMgrTest, AcceptWritesBackRejectAndCloseAllLeaveTheFile) {
    struct Case {
        const char* how;
        bool writes;
    };
    // Accept comes last on purpose of the checks after the loop, which read the author from the
    // file this pass leaves behind.
    const Case cases[] = {{"reject", false}, {"close all", false}, {"accept", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MakeProfile("Print.kfp", 4, 0);
        const std::string before = Digest("Print.kfp");
        ASSERT_TRUE(Open("Print.kfp"));
        GpevEditorWindow* window = Window("Print.kfp");
        ASSERT_NE(window, nullptr);
        // The edit gives accept something to write, and gives reject and close all something to
        // lose. Without it an unchanged digest would say little.
        window->GetTool()->SetAuthor(GString("Someone else"));
        const std::string how = c.how;
        if (how == "accept")
            window->accept();
        else if (how == "reject")
            window->reject();
        else
            Manager().CloseAllEditors();
        // The manager must drop the window from its count at once, before the posted deletion has
        // been delivered.
        EXPECT_EQ(Manager().GetEditorCount(), 0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Digest("Print.kfp") != before, c.writes);
    }
    ExpectQpdfCheckPasses("Print.kfp");
    GString author;
    // The base fixture's Open reads the file again without a window, so the author comes from disk
    // and not from the closed editor.
    ProfileEditorTest::Open("Print.kfp").GetProfile()->GetAuthor(author);
    EXPECT_EQ(QStringFromGString(author), QString("Someone else"));
}

} // namespace

namespace {

// Exporting: a protected profile never asks; an unprotected one follows the stored choice
// without a dialog when there is one.
TEST_F(GpevEditorViewMgrTest, ExportOfAnUnprotectedProfileFollowsTheStoredChoice) {
    // The two profiles differ in the password and lock mode that the second one is given.
    MakeProfile("open.kfp", 4, 0);
    MakeProfile("locked.kfp", 4, 0, [](GmProfile& profile) {
        profile.SetPassword(GBuffer("secret", 6));
        profile.SetLockMode(1);
    });
    GmtDialogStates& states = GmtDialogStates::Instance();
    struct Case {
        const char* name;
        int32_t stored;
        bool expected;
    };
    // The last row is the telling one: with No stored, the locked profile may still be exported,
    // so the stored choice applies to unprotected profiles only.
    const Case cases[] = {
        {"open.kfp", GmtDialogStates::kYes, true},
        {"open.kfp", GmtDialogStates::kNo, false},
        {"locked.kfp", GmtDialogStates::kNo, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
        states.SetExportProfileWithoutPassword(c.stored);
        // Nothing is scripted, because none of these cases may ask. The checks below also make
        // sure that no dialog is left up and that the stored choice is not altered.
        uitest::ScopedScriptedUserMessage messages;
        EXPECT_EQ(GpevDBClient::ConfirmExport(mFolder.PathOf(c.name)), c.expected);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(states.GetExportProfileWithoutPassword(), c.stored);
    }
    // The dialog states are shared by the whole process, so a stored answer left here would
    // silence the question in later tests.
    states.SetExportProfileWithoutPassword(GmtDialogStates::kAsk);
}

} // namespace

namespace {

// The questions through the widget library's own handler, answered with its real buttons: Yes
// (which the handler answers 0) goes on, No leaves the profile file byte for byte as it was, also
// after the save that follows when a window opened all the same.
class GpevEditorViewMgrButtonsTest : public GpevEditorViewMgrTest {
protected:
    // The buttons exist only with the widget library's handler, so it is installed if another one
    // is in place. An existing one is kept.
    void SetUp() override {
        GpevEditorViewMgrTest::SetUp();
        if (!dynamic_cast<GQUIUserMessage*>(GetUserMessageHandler()))
            SetUserMessageHandler(new GQUIUserMessage);
    }

    // A profile holding a check record of an item type that has no class in this test binary,
    // so that the editor tool cannot read it.
    void MakeProfileWithUnreadRecord(const std::string& name) {
        MakeProfile(name, 4, 0, [](GmProfile& profile) {
            // The dictionary is created in the profile's own document, since it becomes an element
            // of an array there. The record gets an ID and nothing else, and that ID is what makes
            // it unreadable.
            const GADoc doc = profile.GetDict().GetDoc();
            const GADict dict(doc, GAObjectImp::kCreateDirect);
            GOTaggedRecord(dict, false, false).WriteLong(GOTaggedRecord::kTagID, kUnknownItemType);
            GAObject items = profile.GetCategoryItems(101, true);
            GAArray(items).Append(dict);
            // The array is set again after the append, so the record belongs to the category even
            // if the array was newly created for it.
            profile.SetCategoryItems(101, items);
        });
    }

    // Accepts the profile's window if one opened: the save a user would do next.
    void SaveIfOpen(const std::string& name) {
        // After No there is no window and nothing is accepted. The digest comparisons that follow
        // then show that the attempt to open wrote nothing either.
        if (GpevEditorWindow* window = Window(name))
            window->accept();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Has to stay a number without an item class. If a class took it, the tests that expect one
    // skipped record would fail at their first assertion.
    static constexpr int32_t kUnknownItemType = 99047;
};

TEST_F(GpevEditorViewMgrButtonsTest, AnUnreadRecordIsDroppedOnlyAfterTheRealYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const std::string name = yes ? "unread-yes.kfp" : "unread-no.kfp";
        MakeProfileWithUnreadRecord(name);
        // Confirms the starting point without a window: the tool skips exactly the record planted
        // above. Otherwise a missing question could not be told from a readable profile.
        ASSERT_EQ(ProfileEditorTest::Open(name).GetSkippedRecordCount(), 1);
        const std::string before = Digest(name);
        bool opened = false;
        {
            // The presser must exist before Open, which does not return until the box is answered.
            // Its block ends before the window is accepted, so it belongs to this one box.
            uitest::MessageBoxPress press(yes ? QMessageBox::Yes : QMessageBox::No);
            opened = Open(name);
            EXPECT_TRUE(press.Ran());
            EXPECT_EQ(press.Title(), QString("Preflight Profile not fully recognized"));
            EXPECT_EQ(press.Buttons(), QMessageBox::Yes | QMessageBox::No);
        }
        EXPECT_EQ(opened, yes);
        EXPECT_EQ(Window(name) != nullptr, yes);
        SaveIfOpen(name);
        EXPECT_EQ(Manager().GetEditorCount(), 0);
        // The skipped count tells what became of the record: after No it is still 1 because the
        // record is still in the file, after Yes and saving it is 0 because the record was
        // dropped.
        if (!yes) {
            EXPECT_EQ(Digest(name), before) << "No must leave the file as it was";
            EXPECT_EQ(ProfileEditorTest::Open(name).GetSkippedRecordCount(), 1);
        } else {
            EXPECT_NE(Digest(name), before);
            ExpectQpdfCheckPasses(name);
            EXPECT_EQ(ProfileEditorTest::Open(name).GetSkippedRecordCount(), 0);
        }
    }
}

TEST_F(GpevEditorViewMgrButtonsTest, RestrictedPDFStandardChecksGoOnlyAfterTheRealYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const std::string name = yes ? "restricted-yes.kfp" : "restricted-no.kfp";
        MakeProfile(name, 4, 0,
                    [](GmProfile& profile) { profile.AddRestriction(kPDFStandardsCategory, 7); });
        const std::string before = Digest(name);
        bool opened = false;
        {
            uitest::MessageBoxPress press(yes ? QMessageBox::Yes : QMessageBox::No);
            opened = Open(name);
            EXPECT_EQ(press.Title(), QString("Restricted PDF Standards category detected"));
        }
        EXPECT_EQ(opened, yes);
        if (yes) {
            ASSERT_NE(Window(name), nullptr);
            GTable<int32_t> ids;
            Window(name)->GetTool()->GetProfile()->GetRestrictionIDs(kPDFStandardsCategory, ids);
            for (int32_t i = 0; i < ids.GetCount(); ++i)
                EXPECT_EQ(ids[i], -1);
        }
        SaveIfOpen(name);
        // Accepting the window after Yes writes the profile without the restriction, so the digest
        // must differ. After No no window exists and it must be equal.
        EXPECT_EQ(Digest(name) == before, !yes);
    }
}

// Works on the tool alone, without a window, to test the question asked before saving. The author
// is changed so that there is something to save.
TEST_F(GpevEditorViewMgrButtonsTest, SavingOverAnUnreadRecordGoesOnlyAfterTheRealYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const std::string name = yes ? "save-yes.kfp" : "save-no.kfp";
        MakeProfileWithUnreadRecord(name);
        const std::string before = Digest(name);
        GpetProfileEditorTool& tool = ProfileEditorTest::Open(name);
        ASSERT_EQ(tool.GetSkippedRecordCount(), 1);
        tool.SetAuthor(GString("Someone else"));
        bool agreed = false;
        {
            uitest::MessageBoxPress press(yes ? QMessageBox::Yes : QMessageBox::No);
            // The answer has to be kept in the tool as well as returned: Save below takes no
            // argument and yet must succeed after Yes and be refused after No.
            agreed = GpevEditorViewMgr::ConfirmDroppingRecords(tool);
            EXPECT_EQ(press.Title(), QString("Preflight Profile not fully recognized"));
            EXPECT_TRUE(press.Text().contains(QString("Do you want to save it anyway?")));
        }
        EXPECT_EQ(agreed, yes);
        // The save attempt: refused without consent, so the file stays as it was.
        bool saved = false;
        // A refusal may show as false or as a GException; both count as not saved.
        try {
            saved = tool.Save();
        } catch (const GException&) {
            saved = false;
        }
        EXPECT_EQ(saved, yes);
        EXPECT_EQ(Digest(name) == before, !yes);
    }
}

} // namespace
