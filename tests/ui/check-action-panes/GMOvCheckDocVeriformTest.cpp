// The Veriform document check pane over the real check and over a test visitor: what it shows
// of the stored switches and profile, the profile popup's items and the files they stand for,
// Browse through the profile database or the system dialog, and the errors for files that hold
// no profile the check can compare against.
#include "ui/check-action-panes/GMOvCheckDocVeriform.h"

#include "core/files/GFileTypeTable.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmModule.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "filemanager/GfmtSelection.h"
#include "pdf/objects/GAScratchDoc.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/veriform/GvfCheckDocVeriform.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <sys/stat.h>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace {

using SavedProfile = std::shared_ptr<GmProfile>;

// ProfileDatabase registers under this type, and the system dialog test looks up the same type to
// make sure nothing is registered. Both must use one number, or that lookup would say nothing
// about the databases of the other tests.
constexpr int32_t kProfileFileType = 2;
// WriteProfileUsingVariables writes this as the tag ID of its list item, so the record carrying
// the variable binding belongs to a definite kind of action.
constexpr int32_t kMOvCheckDocVeriformSelectAll = 1215;
// Takes the place of a separator's own text in the string lists that Items returns and the tests
// expect.
const char* const kMOvCheckDocVeriformSeparator = "--";

// Converts the name to a QString so that expectations can compare it directly with popup texts and
// QStringLiteral values.
QString NameOf(const GmProfile& profile) {
    GString name;
    profile.GetName(name);
    return QStringFromGString(name);
}

// The popup's items, a separator as "--".
QStringList Items(const QComboBox* popup) {
    // A separator is an item of its own and takes up an index. With "No Preflight Profile", "--",
    // "Press" the profile therefore sits at index 2, which is why the tests select 2 and not 1.
    QStringList items;
    for (int i = 0; i < popup->count(); ++i) {
        // QComboBox offers no query for separators; insertSeparator marks its item by storing the
        // text "separator" under the accessible description role, and that mark is read here.
        const bool separator =
            popup->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator";
        items << (separator ? QString::fromLatin1(kMOvCheckDocVeriformSeparator) : popup->itemText(i));
    }
    return items;
}

// The profile lives in the shared scratch document and has no file behind it. It is returned as
// the shared pointer type that the "SavedProfile" key holds, so it can go to SetSavedProfile or
// straight into DeclareKeys.
SavedProfile InMemoryProfile(const char* name) {
    auto profile = std::make_shared<GmProfile>(GetSharedScratchDoc());
    profile->SetName(GString(name));
    return profile;
}

// The stored profile's name, or "none".
QString StoredProfileName(const GOVisitorBase& visitor) {
    // Reads the published setting, not the check's own member. Tests that also call
    // GetSavedProfile thereby see that the setting and the member agree.
    const SavedProfile saved = SettingOf<SavedProfile>(visitor, "SavedProfile");
    return saved ? NameOf(*saved) : QStringLiteral("none");
}

// The profile database over a scratch folder, filed with the file manager while it lives.
class ProfileDatabase {
public:
    // The set is built for the same file type under which it is registered, and the folder is
    // inserted first, so whoever finds the set finds the database in it. Register receives the
    // address of the member, so this object has to outlive every Browse that uses it.
    explicit ProfileDatabase(const std::string& root)
        : mSet(FindFileType(kProfileFileType), 0, GBuffer()) {
        mSet.GetAdditionalDatabases()->InsertDatabase(
            0, GPathNameFromQString(QString::fromStdString(root), true));
        GfmFileManagerSet::Register(FindFileType(kProfileFileType), &mSet);
    }
    // Registering null takes the set out again before mSet is destroyed. Without it a later lookup
    // would reach a dead object, and the test that expects no database would fail.
    ~ProfileDatabase() { GfmFileManagerSet::Register(FindFileType(kProfileFileType), nullptr); }
    // A copy's destructor would unregister the file type while the first object is still in use,
    // hence no copies.
    ProfileDatabase(const ProfileDatabase&) = delete;
    ProfileDatabase& operator=(const ProfileDatabase&) = delete;

    // BrowseInDatabase needs the set to preselect a file before the window opens.
    GfmFileManagerSet& Set() { return mSet; }

private:
    GfmFileManagerSet mSet;
};

// Adds the two file manager modules to the suite's set-up and gives each test a scratch folder
// with a "profiles" folder in it. The helpers write profile files there, drive the two kinds of
// Browse dialog and declare the check's keys on a test visitor.
class GMOvCheckDocVeriformTest : public panetest::LandedPaneTest {
protected:
    // The modules are started after the base suite, the views module last; TearDownTestSuite
    // undoes this in the opposite order.
    static void SetUpTestSuite() {
        LandedPaneTest::SetUpTestSuite();
        GfmModuleInit();
        GfmvModuleInit();
    }
    static void TearDownTestSuite() {
        GfmvModuleExit();
        GfmModuleExit();
        LandedPaneTest::TearDownTestSuite();
    }
    // The scratch folder starts without this subfolder, and WriteProfile and WriteJunk both write
    // into it, so it has to exist before a test body runs.
    void SetUp() override { ::mkdir(mFolder.Path("profiles").c_str(), 0755); }

    std::string Root() const { return mFolder.Path("profiles"); }
    // Turns a bare file name into a path inside "profiles"; it creates nothing, so it can also
    // name a file written by WriteJunk.
    GPathName PathOf(const std::string& file) const {
        return GPathNameFromQString(QString::fromStdString(mFolder.Path("profiles/" + file)), true);
    }

    // A saved profile file of that name.
    GPathName WriteProfile(const std::string& file, const char* name) const {
        // This function returns a value, so it uses EXPECT: googletest's ASSERT macros only
        // compile in functions returning void. A failed save marks the test as failed, but the
        // path is still returned and the test runs on.
        GmProfileFile profile(PathOf(file), true);
        EXPECT_TRUE(profile.IsValid());
        profile.GetProfile()->SetName(GString(name));
        EXPECT_TRUE(profile.Save());
        return PathOf(file);
    }

    // A saved profile whose restricting action list binds a setting to a variable.
    GPathName WriteProfileUsingVariables(const std::string& file) const {
        // The action list lies beside the "profiles" folder, not in it, so the profile database
        // does not have it in its folder. For "bound.vpp" the list is "bound.vpp.oal".
        const GPathName listPath =
            GPathNameFromQString(QString::fromStdString(mFolder.Path(file + ".oal")), true);
        {
            // The inner block ends the list file's life once it is saved, before the profile below
            // takes the list in by its path.
            GmActionListFile list(listPath, true);
            GmActionList& actions = *list.GetActionList();
            actions.SetName(GString("bound"));
            actions.AppendItem();
            GOTaggedRecord record(false, false);
            // ItemCount() - 1 addresses the item just appended, whatever the list held before.
            actions.GetItemRecord(actions.ItemCount() - 1, record);
            record.WriteLong(GOTaggedRecord::kTagID, kMOvCheckDocVeriformSelectAll);
            GOVariableBindings bindings;
            const GString variable("Customer");
            // Binds the setting named "1" to the variable "Customer". One binding of this kind is
            // enough for the pane to refuse the profile with its message about variable names.
            bindings.Rebind(GName("1"), &variable);
            // The bindings are written as an object of the list's own document, since the record
            // that refers to them is part of that document.
            record.Set(GOTaggedRecord::kTagVariableBindings,
                       bindings.Write(actions.GetDict().GetDoc()));
            EXPECT_TRUE(list.Save());
        }
        GmProfileFile profile(PathOf(file), true);
        EXPECT_TRUE(profile.IsValid());
        profile.GetProfile()->SetName(GString("Bound"));
        // The list is handed over by path, so it must already be saved at this point.
        profile.GetProfile()->AppendEmbeddedList(2, -1, listPath);
        EXPECT_TRUE(profile.Save());
        return PathOf(file);
    }

    void WriteJunk(const std::string& file) const {
        // Used on a name that already holds a profile, this replaces the file's contents.
        // ReopenedFileThatBecameUnusableIsReported relies on that to spoil a file after it was
        // picked.
        scratch::WriteFile(mFolder.Path("profiles/" + file), "no PDF file, no profile\n");
    }

    // Browse in the profile database with the file preselected, confirmed with OK.
    static void BrowseInDatabase(GMOvCheckDocVeriform& pane, ProfileDatabase& database,
                                 const GPathName& file) {
        // The window offers what is selected in the set, so the file is selected there before
        // Browse is clicked. A failing ASSERT leaves only this helper, not the calling test.
        GTable<GPathName> chosen;
        chosen.Append(file);
        ASSERT_TRUE(database.Set().GetSelection()->SetSelection(chosen, true));
        // The driver has to exist before the click: the click runs the modal window and returns
        // only when that window is closed, so nothing after it could still press OK.
        uitest::ModalDriver<GfmvSelectFileWindow> pick([](GfmvSelectFileWindow* window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Browse..."));
            window->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
            // Should OK have been refused, the window must not stay open.
            QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection);
        });
        pane.GetBrowseButton()->click();
    }

    // Browse in the system's open dialog, which takes any file.
    static void BrowseOnDisk(GMOvCheckDocVeriform& pane, const GPathName& file,
                             QString* title = nullptr) {
        // The file is captured by value, the title by pointer. The title is filled in while the
        // click below is still running, so the caller can read it as soon as this helper returns.
        uitest::ModalDriver<QFileDialog> pick([file, title](QFileDialog* dialog) {
            if (title)
                *title = dialog->windowTitle();
            dialog->selectFile(QStringFromGPathName(file));
            // Queued, so the dialog is accepted from its own event loop after this callback has
            // returned and the selected file has been entered.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        pane.GetBrowseButton()->click();
    }

    // A test visitor with the check's keys.
    static void DeclareKeys(PaneTestVisitor& visitor, bool hasOldProfile,
                            const SavedProfile& saved) {
        // The value types matter as much as the keys: three kinds are used here, bool, the shared
        // profile pointer and int32_t. KeysOfAnotherTypeStopTheBuild calls this first and then
        // declares one key again with a different type.
        visitor.Declare("ProfileCheckOn", true);
        visitor.Declare("PreflightCheckOn", true);
        visitor.Declare("PreflightSelected", true);
        visitor.Declare("SavedProfile", saved);
        visitor.Declare("HasOldProfile", hasOldProfile);
        visitor.Declare("HistoryTrellmarkOn", false);
        visitor.Declare("HistoryStatusIndex", int32_t(0));
    }

    // googletest makes a new fixture object for each test, so every test has its own folder object
    // and names such as "first.vpp" can be used in several tests.
    scratch::ScratchFolder mFolder;
};

TEST_F(GMOvCheckDocVeriformTest, BuildShowsTheChecksDefaults) {
    const auto visitor = Create<GvfCheckDocVeriform>(GvfCheckDocVeriform::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvCheckDocVeriform pane(visitor.get(), nullptr);
    // Each check box carries its key as object name, so the key in the table both finds the widget
    // and says which setting it shows.
    const struct {
        const char* key;
        const char* text;
        bool checked;
    } switches[] = {
        {"ProfileCheckOn", "Veriform Preflight Profile must be", true},
        {"PreflightCheckOn", "Veriform PDF document must be", true},
        {"HistoryTrellmarkOn", "Following Veriform PDF sessions must be valid", false},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.key);
        auto* box = pane.findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(s.key));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(s.text));
        EXPECT_EQ(box->isChecked(), s.checked);
    }
    // The popup is found by its key as well; comparing it with the getter's result proves that the
    // getter returns the widget bound to that key.
    EXPECT_EQ(pane.findChild<QComboBox*>(QStringLiteral("SavedProfile")), pane.GetProfilePopup());
    EXPECT_EQ(Items(pane.GetProfilePopup()), QStringList{"No Preflight Profile"});
    EXPECT_EQ(pane.GetProfilePopup()->currentIndex(), 0);
    EXPECT_EQ(pane.GetBrowseButton()->text(), QStringLiteral("Browse..."));
    EXPECT_TRUE(pane.GetProfileLine()->isEnabled());
    EXPECT_EQ(pane.GetPreflightedButton()->text(), QStringLiteral("Preflighted"));
    EXPECT_EQ(pane.GetWithoutErrorsButton()->text(), QStringLiteral("Preflighted without errors"));
    // The right-hand choice is the default, which corresponds to "PreflightSelected" being false.
    EXPECT_TRUE(pane.GetWithoutErrorsButton()->isChecked());
    EXPECT_TRUE(pane.GetPreflightedButton()->isEnabled());
    const QComboBox* history = pane.findChild<QComboBox*>(QStringLiteral("HistoryStatusIndex"));
    ASSERT_EQ(history, pane.GetHistoryPopup());
    EXPECT_EQ(Items(history), (QStringList{"All saved sessions", "Last saved session"}));
    EXPECT_EQ(history->currentIndex(), 0);
    // Disabled because the history switch is off by default, whereas the profile line and the
    // radio buttons are enabled because their switches are on.
    EXPECT_FALSE(history->isEnabled());
    EXPECT_EQ(pane.HandlerCount(), 3);
}

// What the popup offers for the stored profile; building writes nothing.
TEST_F(GMOvCheckDocVeriformTest, PopupFollowsTheStoredProfile) {
    // "HasOldProfile" decides whether anything follows the first item, and the profile decides
    // what. Flag off with "Press" stored gives one item; flag on with "Press" gives three and
    // selects index 2; flag on without a profile gives the separator alone and leaves index 0
    // selected.
    const struct {
        const char* name;
        bool hasOldProfile;
        const char* profileName; // null: no profile stored
        QStringList items;
        int current;
    } cases[] = {
        {"no old profile", false, "Press", {"No Preflight Profile"}, 0},
        {"old profile", true, "Press", {"No Preflight Profile", kMOvCheckDocVeriformSeparator, "Press"}, 2},
        {"unnamed profile", true, "", {"No Preflight Profile", kMOvCheckDocVeriformSeparator, "untitled"}, 2},
        {"flag without profile", true, nullptr, {"No Preflight Profile", kMOvCheckDocVeriformSeparator}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaneTestVisitor visitor(GvfCheckDocVeriform::kVisitorID);
        DeclareKeys(visitor, c.hasOldProfile,
                    c.profileName ? InMemoryProfile(c.profileName) : SavedProfile());
        // Reset after the declarations so that only writes made while the pane is being built are
        // counted.
        visitor.mWriteCount = 0;
        GMOvCheckDocVeriform pane(&visitor, nullptr);
        EXPECT_EQ(Items(pane.GetProfilePopup()), c.items);
        EXPECT_EQ(pane.GetProfilePopup()->currentIndex(), c.current);
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
}

TEST_F(GMOvCheckDocVeriformTest, KeysOfAnotherTypeStopTheBuild) {
    // Each key gets a type other than the one DeclareKeys gave it: the two bool keys become a
    // number, the number becomes a text.
    const struct {
        const char* key;
        bool useLong; // else a text
    } cases[] = {
        {"PreflightSelected", true}, {"HasOldProfile", true}, {"HistoryStatusIndex", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PaneTestVisitor visitor(GvfCheckDocVeriform::kVisitorID);
        DeclareKeys(visitor, false, SavedProfile());
        if (c.useLong)
            visitor.Declare(c.key, int32_t(1));
        else
            visitor.Declare(c.key, GString("1"));
        // The constructor itself throws. The factory call below shows what a user gets instead:
        // the exception does not leave the factory, and the pane for unknown actions is returned.
        EXPECT_THROW(GMOvCheckDocVeriform(&visitor, nullptr), GSimpleException);
        // The window is declared after the visitor, so it is destroyed first, along with any pane
        // it is the parent of; the visitor is still alive at that moment.
        QWidget window;
        GMOvActionPane* pane = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        EXPECT_NE(qobject_cast<GMOvUnknown*>(pane), nullptr);
    }
}

TEST_F(GMOvCheckDocVeriformTest, SwitchesEnableTheirLinesWithoutWriting) {
    const auto visitor = Create<GvfCheckDocVeriform>(GvfCheckDocVeriform::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // The default is "without errors"; starting from the other choice makes an accidental reset to
    // the default visible.
    visitor->SetPreflightSelected(true);
    GMOvCheckDocVeriform pane(visitor.get(), nullptr);
    ASSERT_TRUE(pane.GetPreflightedButton()->isChecked());
    // Keeps a reference to the value object itself. The comparison after the switch is one of
    // identity, so even writing an equal value would be noticed, and the held reference prevents a
    // new object from turning up at the old address.
    const GSharedObject<GValueImp> before = visitor->GetSetting(GBuffer("PreflightSelected"));

    pane.GetPreflightSwitch()->setChecked(false);
    EXPECT_FALSE(pane.GetPreflightedButton()->isEnabled());
    EXPECT_FALSE(pane.GetWithoutErrorsButton()->isEnabled());
    EXPECT_FALSE(visitor->IsPreflightCheckOn());
    EXPECT_EQ(visitor->GetSetting(GBuffer("PreflightSelected")).Get(), before.Get())
        << "the preflight state was not written";
    pane.GetPreflightSwitch()->setChecked(true);
    EXPECT_TRUE(pane.GetWithoutErrorsButton()->isEnabled());

    pane.GetProfileSwitch()->setChecked(false);
    EXPECT_FALSE(pane.GetProfileLine()->isEnabled());
    EXPECT_FALSE(visitor->IsProfileCheckOn());

    // This switch starts off, so it is tested in the direction opposite to the other two.
    pane.GetHistorySwitch()->setChecked(true);
    EXPECT_TRUE(pane.GetHistoryPopup()->isEnabled());
    EXPECT_TRUE(visitor->IsHistoryCheckOn());
}

TEST_F(GMOvCheckDocVeriformTest, RadioButtonsAndHistoryPopupWriteTheirKeys) {
    const auto visitor = Create<GvfCheckDocVeriform>(GvfCheckDocVeriform::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // Begins with the first radio button checked, so that the first click below really changes the
    // choice; clicking a radio button that is already checked toggles nothing.
    visitor->SetPreflightSelected(true);
    visitor->SetHistoryCheckOn(true);
    {
        GMOvCheckDocVeriform pane(visitor.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        pane.GetWithoutErrorsButton()->click();
        EXPECT_FALSE(SettingOf<bool>(*visitor, "PreflightSelected"));
        EXPECT_FALSE(visitor->IsPreflightedSelected());
        pane.GetPreflightedButton()->click();
        EXPECT_TRUE(visitor->IsPreflightedSelected());
        pane.GetWithoutErrorsButton()->click();
        pane.GetHistoryPopup()->setCurrentIndex(1);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "HistoryStatusIndex"), 1);
        EXPECT_EQ(visitor->GetHistoryMode(), GvfCheckDocVeriform::kLastSession);
        // Three radio clicks and one history choice. A radio click toggles two buttons, one off
        // and one on, and must still be announced once.
        EXPECT_EQ(changed.count(), 4);
    }
    // The first pane is gone by now, so what this one shows can only come from the visitor.
    GMOvCheckDocVeriform rebuilt(visitor.get(), nullptr);
    EXPECT_TRUE(rebuilt.GetWithoutErrorsButton()->isChecked());
    EXPECT_EQ(rebuilt.GetHistoryPopup()->currentIndex(), 1);

    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->IsPreflightedSelected());
    EXPECT_TRUE(read->IsHistoryCheckOn());
    EXPECT_EQ(read->GetHistoryMode(), GvfCheckDocVeriform::kLastSession);
    // The two switches that were not touched must survive storing unchanged too.
    EXPECT_EQ(read->IsProfileCheckOn(), visitor->IsProfileCheckOn());
    EXPECT_EQ(read->IsPreflightCheckOn(), visitor->IsPreflightCheckOn());
}

TEST_F(GMOvCheckDocVeriformTest, NoPreflightProfileClearsBothKeys) {
    const auto visitor = Create<GvfCheckDocVeriform>(GvfCheckDocVeriform::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    visitor->SetSavedProfile(InMemoryProfile("Press"));
    GMOvCheckDocVeriform pane(visitor.get(), nullptr);
    // The setter stored the profile and made "HasOldProfile" true as well; otherwise there would
    // be no item at index 2.
    ASSERT_EQ(pane.GetProfilePopup()->currentIndex(), 2);
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    // Clears the settings but removes no item, so index 2 can be chosen again further down.
    pane.GetProfilePopup()->setCurrentIndex(0);
    EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("none"));
    EXPECT_FALSE(SettingOf<bool>(*visitor, "HasOldProfile"));
    EXPECT_EQ(visitor->GetSavedProfile(), nullptr);
    EXPECT_FALSE(visitor->HasOldProfile());
    // Two keys are written for this choice, yet it is announced as one change.
    EXPECT_EQ(changed.count(), 1);

    // The saved profile's item stores a copy of it again.
    pane.GetProfilePopup()->setCurrentIndex(2);
    EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("Press"));
    EXPECT_TRUE(visitor->HasOldProfile());
}

// Items after the separator: the saved profile, when there is one, then the picked files.
TEST_F(GMOvCheckDocVeriformTest, PickedFilesFollowTheSavedProfile) {
    // File names and profile names differ on purpose: the popup lists "First", the name inside the
    // profile, not "first.vpp".
    const GPathName first = WriteProfile("first.vpp", "First");
    const GPathName second = WriteProfile("second.vpp", "Second");
    ProfileDatabase database(Root());
    // Index 0 is "No Preflight Profile" and index 1 the separator. With a saved profile at 2 the
    // picked files start at 3, so "Second" is at 4; without one they start at 2 and "Second" is at
    // 3.
    const struct {
        const char* name;
        bool saved;
        QStringList items;
        int firstItem;
    } cases[] = {
        {"with a saved profile",
         true,
         {"No Preflight Profile", kMOvCheckDocVeriformSeparator, "Press", "First", "Second"},
         3},
        {"without", false, {"No Preflight Profile", kMOvCheckDocVeriformSeparator, "First", "Second"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Create<GvfCheckDocVeriform>(GvfCheckDocVeriform::kVisitorID);
        ASSERT_NE(visitor, nullptr);
        if (c.saved)
            visitor->SetSavedProfile(InMemoryProfile("Press"));
        GMOvCheckDocVeriform pane(visitor.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        BrowseInDatabase(pane, database, first);
        EXPECT_EQ(pane.GetProfilePopup()->currentIndex(), c.firstItem);
        EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("First"));
        BrowseInDatabase(pane, database, second);
        EXPECT_EQ(Items(pane.GetProfilePopup()), c.items);
        EXPECT_EQ(pane.GetProfilePopup()->currentIndex(), c.firstItem + 1);
        EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("Second"));
        // The pane selects the new item itself after a pick. If that selection were handled like a
        // user's choice, the count here would be 4.
        EXPECT_EQ(changed.count(), 2) << "each pick is committed once, selecting it is silent";

        // Going back and forth checks that each index still leads to its own file, with the offset
        // that a saved profile adds.
        pane.GetProfilePopup()->setCurrentIndex(c.firstItem);
        EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("First"));
        EXPECT_TRUE(visitor->HasOldProfile());
        pane.GetProfilePopup()->setCurrentIndex(c.firstItem + 1);
        EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("Second"));
        ASSERT_NE(visitor->GetSavedProfile(), nullptr);
        EXPECT_EQ(NameOf(*visitor->GetSavedProfile()), QStringLiteral("Second"));

        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->GetSavedProfile(), nullptr);
        EXPECT_EQ(NameOf(*read->GetSavedProfile()), QStringLiteral("Second"));
        EXPECT_TRUE(read->HasOldProfile());
    }
}

// Files that hold no profile to compare against, picked on disk: the error, and no profile in
// the visitor; the popup keeps what it showed.
TEST_F(GMOvCheckDocVeriformTest, BrowseRefusesFilesWithoutAUsableProfile) {
    // No ProfileDatabase is made in this test, so Browse opens the system dialog, and that lets
    // the unsuitable files through to the pane's own examination.
    WriteJunk("junk.vpp");
    const GPathName bound = WriteProfileUsingVariables("bound.vpp");
    const struct {
        const char* name;
        GPathName file;
        const char* title;
        const char* text;
    } cases[] = {
        {"no profile", PathOf("junk.vpp"), "Invalid Preflight Profile",
         "No valid Preflight Profile was found"},
        {"variable names", bound, "Cannot use this Preflight Profile",
         "This Preflight Profile contains Variable Names. It cannot be used for Veriform "
         "Preflight Profile Compare."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Create<GvfCheckDocVeriform>(GvfCheckDocVeriform::kVisitorID);
        ASSERT_NE(visitor, nullptr);
        // A profile is stored beforehand, so the expectations below show that the failed pick
        // removed it.
        visitor->SetSavedProfile(InMemoryProfile("Press"));
        GMOvCheckDocVeriform pane(visitor.get(), nullptr);
        {
            uitest::ScopedScriptedUserMessage messages;
            messages->Expect("ShowError", 0);
            BrowseOnDisk(pane, c.file);
            // Must be an ASSERT, since the next lines index the first request.
            ASSERT_EQ(messages->Requests().size(), 1u);
            EXPECT_EQ(messages->Requests()[0].title, QString::fromUtf8(c.title));
            EXPECT_EQ(messages->Requests()[0].text, QString::fromUtf8(c.text));
        }
        EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("none"));
        EXPECT_FALSE(SettingOf<bool>(*visitor, "HasOldProfile"));
        EXPECT_EQ(visitor->GetSavedProfile(), nullptr);
        EXPECT_EQ(Items(pane.GetProfilePopup()),
                  (QStringList{"No Preflight Profile", kMOvCheckDocVeriformSeparator, "Press"}));
        EXPECT_EQ(pane.GetProfilePopup()->currentIndex(), 2);
    }
}

TEST_F(GMOvCheckDocVeriformTest, CancelledBrowseChangesNothing) {
    // With a database registered, Browse opens the file manager's window, the kind the driver
    // below waits for.
    ProfileDatabase database(Root());
    const auto visitor = Create<GvfCheckDocVeriform>(GvfCheckDocVeriform::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    visitor->SetSavedProfile(InMemoryProfile("Press"));
    GMOvCheckDocVeriform pane(visitor.get(), nullptr);
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    {
        uitest::ModalDriver<GfmvSelectFileWindow> cancel(
            [](GfmvSelectFileWindow* window) { window->reject(); });
        pane.GetBrowseButton()->click();
    }
    // The spy was set up before the click, so zero means that cancelling wrote nothing, not even
    // the value already stored.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("Press"));
    EXPECT_EQ(pane.GetProfilePopup()->count(), 3);
}

// Without a profile database Browse asks the system's open dialog.
TEST_F(GMOvCheckDocVeriformTest, BrowseWithoutADatabaseUsesTheSystemDialog) {
    // A precondition, not a result: a set left registered by an earlier test would bring up the
    // other window, and the driver for the system dialog would not get its dialog.
    ASSERT_EQ(GfmFileManagerSet::Find(FindFileType(kProfileFileType)), nullptr);
    const GPathName file = WriteProfile("system.vpp", "From disk");
    const auto visitor = Create<GvfCheckDocVeriform>(GvfCheckDocVeriform::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvCheckDocVeriform pane(visitor.get(), nullptr);
    QString title;
    BrowseOnDisk(pane, file, &title);
    EXPECT_EQ(title, QStringLiteral("Browse..."));
    EXPECT_EQ(Items(pane.GetProfilePopup()),
              (QStringList{"No Preflight Profile", kMOvCheckDocVeriformSeparator, "From disk"}));
    EXPECT_EQ(pane.GetProfilePopup()->currentIndex(), 2);
    EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("From disk"));
}

// A picked file that no longer holds a usable profile is reported as Browse reports it, and the
// check no longer compares against the profile chosen before.
TEST_F(GMOvCheckDocVeriformTest, ReopenedFileThatBecameUnusableIsReported) {
    const GPathName first = WriteProfile("first.vpp", "First");
    const GPathName second = WriteProfile("second.vpp", "Second");
    ProfileDatabase database(Root());
    const auto visitor = Create<GvfCheckDocVeriform>(GvfCheckDocVeriform::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvCheckDocVeriform pane(visitor.get(), nullptr);
    BrowseInDatabase(pane, database, first);
    // Picking the second file moves the selection away from "First". Choosing index 2 later is
    // then a real change of index, without which the popup would send no signal and the file would
    // not be opened again.
    BrowseInDatabase(pane, database, second);
    ASSERT_EQ(StoredProfileName(*visitor), QStringLiteral("Second"));
    WriteJunk("first.vpp");

    // Created after the two picks, so their changes are not included in the count.
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    {
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        // No profile was saved in this visitor, so "First" is at index 2 and "Second" at 3.
        pane.GetProfilePopup()->setCurrentIndex(2);
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Invalid Preflight Profile"));
    }
    EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("none"));
    EXPECT_FALSE(visitor->HasOldProfile());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(pane.GetProfilePopup()->currentIndex(), 2);
}

// A profile without a name is no choice: it gets no item, and the files picked after it keep
// standing for their own items.
TEST_F(GMOvCheckDocVeriformTest, UnnamedProfileIsNotKeptAmongThePickedFiles) {
    const GPathName unnamed = WriteProfile("unnamed.vpp", "");
    const GPathName named = WriteProfile("named.vpp", "Named");
    const GPathName other = WriteProfile("other.vpp", "Other");
    ProfileDatabase database(Root());
    const auto visitor = Create<GvfCheckDocVeriform>(GvfCheckDocVeriform::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvCheckDocVeriform pane(visitor.get(), nullptr);
    BrowseInDatabase(pane, database, unnamed);
    // Not even the separator was added, so the refused pick leaves the popup exactly as it was
    // built.
    EXPECT_EQ(Items(pane.GetProfilePopup()), QStringList{"No Preflight Profile"});
    EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("none"));
    EXPECT_FALSE(visitor->HasOldProfile());

    BrowseInDatabase(pane, database, named);
    BrowseInDatabase(pane, database, other);
    EXPECT_EQ(Items(pane.GetProfilePopup()),
              (QStringList{"No Preflight Profile", kMOvCheckDocVeriformSeparator, "Named", "Other"}));
    // Had the unnamed file been remembered without getting an item, the files would be shifted by
    // one against the items, and index 2 would open the unnamed profile instead of "Named".
    pane.GetProfilePopup()->setCurrentIndex(2);
    EXPECT_EQ(StoredProfileName(*visitor), QStringLiteral("Named"));
}

} // namespace
