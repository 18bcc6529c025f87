// The profile editors' view manager: one window per profile file whatever name reaches it, the
// alerts and questions before a profile may be edited (versions the editor does not convert,
// newer profiles, restricted PDF-standard checks), accepting writing the profile back and
// rejecting or closing everything leaving the file alone.
#include "ui/profileeditor/GpevEditorViewMgr.h"

#include "actiontool/GmtDialogStates.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "ui/GQUIStringConversion.h"
#include "ui/profileeditor/GpevDBClient.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"

#include <QApplication>

#include <unistd.h>

#include <string>

namespace {

constexpr int32_t kPDFStandardsCategory = 100;

const QString kNotOstrivo("Not an Ostrivo Preflight Profile");
const QString kCannotOpen("There are problems reading the selected Preflight Profile. It cannot "
                          "be opened for edit.");

class GpevEditorViewMgrTest : public profileeditortest::EditorLibrariesTest {
protected:
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        profileeditortest::StartEditorLibraries();
    }
    void TearDown() override {
        Manager().CloseAllEditors();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProfileEditorTest::TearDown();
    }

    static GpevEditorViewMgr& Manager() { return GpevEditorViewMgr::Instance(); }
    bool Open(const std::string& name) {
        return Manager().OpenEditor(mSet.get(), mFolder.PathOf(name), 0);
    }
    GpevEditorWindow* Window(const std::string& name) {
        return Manager().FindWindow(mFolder.PathOf(name));
    }
};

TEST_F(GpevEditorViewMgrTest, EveryNameOfOneProfileReachesItsOneWindow) {
    MakeProfile("Print.kfp", 4, 0);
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

TEST_F(GpevEditorViewMgrTest, VersionsDecideTheQuestionsBeforeEditing) {
    struct Case {
        const char* name;
        int32_t major;
        int32_t minor;
        // What the user is asked first (empty: nothing) and answers.
        const char* question;
        int32_t answer;
        bool opened;
        // The alert that follows, if any.
        bool alert;
    };
    const Case cases[] = {
        {"current.kfp", 4, 0, "", 0, true, false},
        {"three.kfp", 3, 2, "", 0, true, false},
        // Formats before 3 are not converted: the profile is reported unreadable, never
        // offered an upgrade.
        {"two.kfp", 2, 0, "", 0, false, true},
        {"one.kfp", 1, 0, "", 0, false, true},
        {"newer-no.kfp", 5, 0, "Preflight Profile not fully recognized", 0, false, false},
        {"newer-yes.kfp", 4, 1, "Preflight Profile not fully recognized", 1, true, false},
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
    // Agreeing to edit a newer profile makes it a current one.
    GpevEditorWindow* window = Window("newer-yes.kfp");
    ASSERT_NE(window, nullptr);
    int32_t major = 0;
    int32_t minor = 0;
    window->GetTool()->GetProfile()->GetVersion(major, minor);
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 0);
}

TEST_F(GpevEditorViewMgrTest, RestrictedPDFStandardChecksAreRemovedOnlyOnYes) {
    for (int32_t answer : {0, 1}) {
        SCOPED_TRACE(answer);
        const std::string name = answer ? "yes.kfp" : "no.kfp";
        MakeProfile(name, 4, 0,
                    [](GmProfile& profile) { profile.AddRestriction(kPDFStandardsCategory, 7); });
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("AskYesNo", answer);
        EXPECT_EQ(Open(name), answer != 0);
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title,
                  QString("Restricted PDF Standards category detected"));
        if (!answer)
            continue;
        GmProfile& profile = *Window(name)->GetTool()->GetProfile();
        GTable<int32_t> ids;
        profile.GetRestrictionIDs(kPDFStandardsCategory, ids);
        for (int32_t i = 0; i < ids.GetCount(); ++i)
            EXPECT_EQ(ids[i], -1);
    }
}

TEST_F(GpevEditorViewMgrTest, AcceptWritesBackRejectAndCloseAllLeaveTheFile) {
    struct Case {
        const char* how;
        bool writes;
    };
    const Case cases[] = {{"reject", false}, {"close all", false}, {"accept", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MakeProfile("Print.kfp", 4, 0);
        const std::string before = Digest("Print.kfp");
        ASSERT_TRUE(Open("Print.kfp"));
        GpevEditorWindow* window = Window("Print.kfp");
        ASSERT_NE(window, nullptr);
        window->GetTool()->SetAuthor(GString("Someone else"));
        const std::string how = c.how;
        if (how == "accept")
            window->accept();
        else if (how == "reject")
            window->reject();
        else
            Manager().CloseAllEditors();
        EXPECT_EQ(Manager().GetEditorCount(), 0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Digest("Print.kfp") != before, c.writes);
    }
    ExpectQpdfCheckPasses("Print.kfp");
    GString author;
    ProfileEditorTest::Open("Print.kfp").GetProfile()->GetAuthor(author);
    EXPECT_EQ(QStringFromGString(author), QString("Someone else"));
}

} // namespace

namespace {

// Exporting: a protected profile never asks; an unprotected one follows the stored choice
// without a dialog when there is one.
TEST_F(GpevEditorViewMgrTest, ExportOfAnUnprotectedProfileFollowsTheStoredChoice) {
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
    const Case cases[] = {
        {"open.kfp", GmtDialogStates::kYes, true},
        {"open.kfp", GmtDialogStates::kNo, false},
        {"locked.kfp", GmtDialogStates::kNo, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
        states.SetExportProfileWithoutPassword(c.stored);
        uitest::ScopedScriptedUserMessage messages;
        EXPECT_EQ(GpevDBClient::ConfirmExport(mFolder.PathOf(c.name)), c.expected);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(states.GetExportProfileWithoutPassword(), c.stored);
    }
    states.SetExportProfileWithoutPassword(GmtDialogStates::kAsk);
}

} // namespace
