/*
 * Tests the output intent pane, GpevOutputIntent, which shows a check part and a fix part over one
 * item. An item comes from the item manager, gets settings stored, and is handed to the factory
 * with a window that allows or forbids fixes. The tests then drive the child widgets, found by
 * object name or by setting number, and watch the stored settings, the widgets that hide or change
 * their text, and the signals and alerts raised. A changed version or profile reaches the item at
 * once, while a chosen condition waits for Apply.
 */
#include "core/localization/GStringTable.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/IccPaneTestSupport.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileitempanes/GpevOutputIntent.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QMetaObject>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr char kOutputIntentPaneRegistry[] = "http://www.color.org";

// Setting numbers used by name. Widgets bound to a setting carry its number as their object name,
// so these constants also find the widgets through Bound. The condition texts are written as bare
// numbers in the tests: 30045 to 30047 hold the check's identifier, registry and condition, 30005
// to 30007 the same three for the fix.
enum : int32_t {
    kOutputIntentPaneVersion = 30056,
    kOutputIntentPaneCheckProfile = 30048,
    kOutputIntentPaneProfileChoice = 30049,
    kOutputIntentPaneCheckCondition = 30050,
    kOutputIntentPaneConditionChoice = 30051,
    kOutputIntentPaneProfile = 30052,
    kOutputIntentPaneURLs = 30057,
    kOutputIntentPaneFixProfile = 30004,
    kOutputIntentPaneFixCondition = 30002,
};

QString OutputIntentPaneText(const GpetProfileItem& item, int32_t key) {
    return QStringFromGString(ReadTextSetting(item, key));
}

QString OutputIntentPaneProfileName(const GpetProfileItem& item) {
    GString name;
    item.GetICCProfileName(kOutputIntentPaneProfile, name);
    return QStringFromGString(name);
}

GSharedObject<GCICCProfile> OutputIntentPaneProfile(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(GPathName(GString(path.c_str())));
}

class OutputIntentPaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { profileeditortest::StartEditorLibraries(); }
    static void TearDownTestSuite() {
        GotSelectICCProfileMgr::Instance().ForgetProfiles();
        profileeditortest::StopEditorLibraries();
    }

    // The item comes with defaults, among them a stored profile and a table row for the fix
    // condition, and several tests count on this. EXPECT is used because ASSERT cannot return from
    // a function with a return value.
    std::unique_ptr<GpetProfileItem> Item() {
        auto item = GpetProfileItemManager::Instance().CreateItem(7);
        EXPECT_NE(item, nullptr);
        return item;
    }
    // The factory returns the base type, so the cast checks that this item gets a
    // GpevOutputIntent. On a wrong type the pane is deleted here, since no owner would be left for
    // it, and the caller receives an empty pointer and must assert on it.
    std::unique_ptr<GpevOutputIntent> Pane(GpetProfileItem& item, QWidget& window) {
        GpevProfileItemPane* pane =
            GpevItemPaneFactory::Instance().CreateProfileItemPane(&item, nullptr, &window);
        auto* intent = qobject_cast<GpevOutputIntent*>(pane);
        EXPECT_NE(intent, nullptr);
        if (!intent)
            delete pane;
        return std::unique_ptr<GpevOutputIntent>(intent);
    }
    // Looks in the check part first and in the fix part only if nothing was found there, so a name
    // used in both would give the check's widget. Returns null when neither part has it.
    template <typename T>
    static T* Find(const GpevProfileItemPane& pane, const char* name) {
        T* found = pane.GetCheckPart()->findChild<T*>(name);
        return found ? found : pane.GetFixPart()->findChild<T*>(name);
    }
    // The number's text is a temporary byte array. It lives until the end of the full expression,
    // which covers the call to Find, so the pointer stays valid there.
    template <typename T>
    static T* Bound(const GpevProfileItemPane& pane, int32_t id) {
        return Find<T>(pane, QString::number(id).toUtf8().constData());
    }
    // A text literal picks this overload over the template below, because a plain function wins
    // when both match equally. That makes it a GString setting instead of a stored pointer.
    static void Store(GpetProfileItem& item, int32_t id, const char* text) {
        item.SetSetting(id, MakeSettingValue<GString>(GString(text)));
    }
    template <typename T>
    static void Store(GpetProfileItem& item, int32_t id, T value) {
        item.SetSetting(id, MakeSettingValue<T>(value));
    }

    ItemPaneWindow mWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, true, true};
    // Differs from mWindow in the third argument alone, which forbids fixes.
    ItemPaneWindow mNoFixes{GpevItemPaneWindow::kProfileEditorWindow, 1, false, true};
};

// Both lists are in natural order, "FOGRA9" before "FOGRA11"; a stored table row is selected with
// its description and rewritten unchanged on OK.
TEST_F(OutputIntentPaneTest, ListsInNaturalOrderWithTheStoredRow) {
    auto item = Item();
    // The settings go in before the pane is built, because building is when the lists look up
    // their selected row.
    Store(*item, 30045, "OF-COM-PO-P3-F60");
    Store(*item, 30046, kOutputIntentPaneRegistry);
    Store(*item, 30005, "FOGRA39");
    Store(*item, 30006, kOutputIntentPaneRegistry);
    auto pane = Pane(*item, mWindow);
    ASSERT_NE(pane, nullptr);
    // mEntry is the row in the unsorted table, used for the description: FOGRA39 is row 56, so its
    // text is 500300 + 56 = 500356. Check and fix hold different rows, so lists that were mixed up
    // would be noticed.
    const struct {
        const char* mList;
        const char* mDescription;
        const char* mSelected;
        int32_t mEntry;
    } lists[] = {
        {GpevOutputIntent::kCheckConditionsName, GpevOutputIntent::kCheckDescriptionName,
         "OF-COM-PO-P3-F60", 3},
        {GpevOutputIntent::kFixConditionsName, GpevOutputIntent::kFixDescriptionName, "FOGRA39",
         56},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.mList);
        auto* popup = Find<QComboBox>(*pane, list.mList);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->count(), 85);
        QStringList first;
        for (int i = 0; i < 6; ++i)
            first << popup->itemText(i);
        EXPECT_EQ(first, QStringList({"CGATS TR 001", "CGATS TR 002", "CGATS TR 003",
                                      "CGATS TR 005", "CGATS TR 006", "CGATS21-2 CRPC1"}));
        EXPECT_LT(popup->findText("FOGRA9"), popup->findText("FOGRA11"));
        EXPECT_EQ(popup->currentText(), QString(list.mSelected));
        EXPECT_EQ(Find<GQUITextEdit>(*pane, list.mDescription)->toPlainText(),
                  GetLocalizedQString(500300 + list.mEntry));
    }
    Store(*item, 30047, "changed");
    Store(*item, 30007, "changed");
    pane->Apply();
    EXPECT_EQ(OutputIntentPaneText(*item, 30045), QString("OF-COM-PO-P3-F60"));
    EXPECT_EQ(OutputIntentPaneText(*item, 30046), QString(kOutputIntentPaneRegistry));
    EXPECT_EQ(OutputIntentPaneText(*item, 30047), QString("CMYK"));
    EXPECT_EQ(OutputIntentPaneText(*item, 30005), QString("FOGRA39"));
    EXPECT_EQ(OutputIntentPaneText(*item, 30007), QString("CMYK"));
}

// A stored condition the table does not hold heads the list above its separator; it stays on OK
// until a table row is chosen, and choosing one is written only on OK.
TEST_F(OutputIntentPaneTest, CustomConditionAboveItsSeparator) {
    auto item = Item();
    Store(*item, 30045, "House press 2024");
    Store(*item, 30046, kOutputIntentPaneRegistry);
    Store(*item, 30047, "Press");
    auto pane = Pane(*item, mWindow);
    ASSERT_NE(pane, nullptr);
    auto* popup = Find<QComboBox>(*pane, GpevOutputIntent::kCheckConditionsName);
    auto* description = Find<GQUITextEdit>(*pane, GpevOutputIntent::kCheckDescriptionName);
    ASSERT_EQ(popup->count(), 87);
    EXPECT_EQ(popup->itemText(0), QString("House press 2024"));
    EXPECT_EQ(popup->itemText(1), QString());
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_TRUE(description->toPlainText().isEmpty());
    // The fix list holds the default row: no custom entry there.
    EXPECT_EQ(Find<QComboBox>(*pane, GpevOutputIntent::kFixConditionsName)->count(), 85);
    pane->Apply();
    EXPECT_EQ(OutputIntentPaneText(*item, 30045), QString("House press 2024"));
    EXPECT_EQ(OutputIntentPaneText(*item, 30047), QString("Press"));
    // Index 2 is the first table row, after the custom entry and the separator. It is CGATS TR
    // 001, row 0 of the table, hence text 500300.
    popup->setCurrentIndex(2);
    EXPECT_EQ(description->toPlainText(), GetLocalizedQString(500300));
    EXPECT_EQ(OutputIntentPaneText(*item, 30045), QString("House press 2024"))
        << "written only on OK";
    pane->Apply();
    EXPECT_EQ(OutputIntentPaneText(*item, 30045), QString("CGATS TR 001"));
    EXPECT_EQ(OutputIntentPaneText(*item, 30046), QString(kOutputIntentPaneRegistry));
    EXPECT_EQ(OutputIntentPaneText(*item, 30047), QString("CMYK"));
}

// The version decides the fix part (none for PDF/X-6 and PDF/X-6p), the URL paths (PDF/X-4p
// unless the profile is removed) and the choosers' colour kinds (CMYK alone for PDF/X-1a).
TEST_F(OutputIntentPaneTest, VersionDecidesFixPartURLPathsAndChooserKinds) {
    // One pane is stepped through the versions, so a row also tests the change from the one before
    // it. Version 4 comes again after 6 and 7 to see that the hidden fix part returns.
    const struct {
        int mVersion;
        bool mFixPart;
        bool mURLPaths;
        bool mCMYKOnly;
    } cases[] = {{0, true, false, true},   {1, true, false, false},  {2, true, false, true},
                 {3, true, false, false},  {4, true, false, false},  {5, true, true, false},
                 {6, false, false, false}, {7, false, false, false}, {4, true, false, false}};
    auto item = Item();
    auto pane = Pane(*item, mWindow);
    ASSERT_NE(pane, nullptr);
    auto* version = Bound<QComboBox>(*pane, kOutputIntentPaneVersion);
    ASSERT_NE(version, nullptr);
    ASSERT_EQ(version->count(), 8);
    EXPECT_EQ(version->itemText(7), QString("PDF/X-6p"));
    auto* urls = Find<QWidget>(*pane, GpevOutputIntent::kURLPathsName);
    ASSERT_NE(urls, nullptr);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mVersion);
        version->setCurrentIndex(test.mVersion);
        EXPECT_EQ(ReadLongSetting(*item, kOutputIntentPaneVersion), test.mVersion);
        // isHidden tells whether a widget itself was hidden. isVisible would not do, as it also
        // needs the parent chain on screen and the test does not show the pane.
        EXPECT_EQ(!pane->GetFixPart()->isHidden(), test.mFixPart);
        EXPECT_EQ(!urls->isHidden(), test.mURLPaths);
        // Both choosers must follow the version, even for 6 and 7, where the fix part is hidden.
        for (const char* name :
             {GpevOutputIntent::kCheckChooserName, GpevOutputIntent::kFixChooserName}) {
            auto* chooser = Find<GovSelectICCProfilePane>(*pane, name);
            ASSERT_NE(chooser, nullptr);
            bool offersRGB = false;
            bool offersGray = false;
            const auto& profiles = chooser->GetProfiles();
            for (int32_t i = 0; i < profiles.GetCount(); ++i) {
                // Colour kinds 3 and 2 stand for RGB and gray here. Null entries are skipped
                // before they are dereferenced.
                offersRGB |= !profiles[i].IsNull() && profiles[i]->GetColorKind() == 3;
                offersGray |= !profiles[i].IsNull() && profiles[i]->GetColorKind() == 2;
            }
            EXPECT_EQ(offersRGB, !test.mCMYKOnly) << name;
            EXPECT_EQ(offersGray, !test.mCMYKOnly) << name;
        }
    }
    // Removing the profile hides the URL paths of PDF/X-4p.
    version->setCurrentIndex(5);
    // Ticking the box leaves the paths shown. It takes the second choice, removing the profile, to
    // hide them.
    Bound<GvvCheckBoxWithVariable>(*pane, kOutputIntentPaneCheckProfile)->setChecked(true);
    EXPECT_FALSE(urls->isHidden());
    Bound<QComboBox>(*pane, kOutputIntentPaneProfileChoice)->setCurrentIndex(1);
    EXPECT_TRUE(urls->isHidden());
    // A version stored behind the pane's back is shown again by Refresh.
    Store<int32_t>(*item, kOutputIntentPaneVersion, 6);
    // The version goes from 5 to 6, which also has to hide the fix part, so Refresh must redo the
    // dependent state and not the popup alone.
    pane->Refresh();
    EXPECT_EQ(version->currentIndex(), 6);
    EXPECT_TRUE(pane->GetFixPart()->isHidden());
}

// The fix texts repeat the check's choices, and the fix's own choosers hide while they do.
TEST_F(OutputIntentPaneTest, FixTextsRepeatTheCheck) {
    auto item = Item();
    Store(*item, 30045, "FOGRA39");
    Store(*item, 30046, kOutputIntentPaneRegistry);
    auto pane = Pane(*item, mWindow);
    ASSERT_NE(pane, nullptr);
    auto* profileBox = Bound<GvvCheckBoxWithVariable>(*pane, kOutputIntentPaneCheckProfile);
    auto* profileChoice = Bound<QComboBox>(*pane, kOutputIntentPaneProfileChoice);
    auto* conditionBox = Bound<GvvCheckBoxWithVariable>(*pane, kOutputIntentPaneCheckCondition);
    auto* conditionChoice = Bound<QComboBox>(*pane, kOutputIntentPaneConditionChoice);
    auto* fixProfile = Bound<GvvCheckBoxWithVariable>(*pane, kOutputIntentPaneFixProfile);
    auto* fixCondition = Bound<GvvCheckBoxWithVariable>(*pane, kOutputIntentPaneFixCondition);
    auto* checkChooser = Find<GovSelectICCProfilePane>(*pane, GpevOutputIntent::kCheckChooserName);
    auto* fixChooser = Find<GovSelectICCProfilePane>(*pane, GpevOutputIntent::kFixChooserName);
    auto* checkList = Find<QComboBox>(*pane, GpevOutputIntent::kCheckConditionsName);
    auto* fixList = Find<QComboBox>(*pane, GpevOutputIntent::kFixConditionsName);
    auto* fixDescription = Find<GQUITextEdit>(*pane, GpevOutputIntent::kFixDescriptionName);
    ASSERT_TRUE(profileBox && profileChoice && conditionBox && conditionChoice && fixProfile &&
                fixCondition && checkChooser && fixChooser && checkList && fixList &&
                fixDescription);

    // Text 202943 is the fix's own wording, shown while the check is off. In this state the fix
    // uses its own chooser, so that one is visible.
    EXPECT_EQ(fixProfile->text(), GetLocalizedQString(202943));
    EXPECT_FALSE(fixChooser->isHidden());
    profileBox->setChecked(true);
    GString name;
    item->GetICCProfileName(kOutputIntentPaneProfile, name);
    // The selected profile is dereferenced below, so the chooser must really have one selected.
    ASSERT_EQ(checkChooser->GetSelectionMode(), GovSelectICCProfilePane::kModeProfile);
    // Text 202941 has a %1 for the profile's name. The expected text is built from the profile in
    // the check's chooser, and the separate test for %1 catches a replacement that did nothing on
    // both sides.
    GString expected = GetLocalizedString(202941);
    expected.ReplaceArgs(checkChooser->GetSelectedProfile()->GetName());
    EXPECT_EQ(fixProfile->text(), QStringFromGString(expected));
    EXPECT_FALSE(fixProfile->text().contains("%1"));
    EXPECT_TRUE(fixChooser->isHidden());
    EXPECT_FALSE(checkChooser->isHidden());
    // Choice 1 removes the profile, so the text is 202942 and the check needs no chooser either.
    profileChoice->setCurrentIndex(1);
    EXPECT_EQ(fixProfile->text(), GetLocalizedQString(202942));
    EXPECT_TRUE(checkChooser->isHidden());
    profileChoice->setCurrentIndex(0);
    profileBox->setChecked(false);
    EXPECT_EQ(fixProfile->text(), GetLocalizedQString(202943));
    EXPECT_FALSE(fixChooser->isHidden());

    EXPECT_EQ(fixCondition->text(), GetLocalizedQString(202946));
    EXPECT_FALSE(fixList->isHidden());
    // The condition half works as the profile half does: with the box on, the fix names the
    // check's condition and hides its own list and description.
    conditionBox->setChecked(true);
    EXPECT_EQ(fixCondition->text(), QString("Set standard ICC characterization to FOGRA39"));
    EXPECT_TRUE(fixList->isHidden());
    EXPECT_TRUE(fixDescription->isHidden());
    checkList->setCurrentIndex(checkList->findText("FOGRA40"));
    EXPECT_EQ(fixCondition->text(), QString("Set standard ICC characterization to FOGRA40"));
    conditionChoice->setCurrentIndex(1);
    EXPECT_EQ(fixCondition->text(), GetLocalizedQString(202945));
    EXPECT_TRUE(checkList->isHidden());
    // The choice is still at 1 here. Unticking the box alone brings back the fix's own text and
    // widgets, so the box outranks the choice.
    conditionBox->setChecked(false);
    EXPECT_EQ(fixCondition->text(), GetLocalizedQString(202946));
    EXPECT_FALSE(fixList->isHidden());
    EXPECT_FALSE(fixDescription->isHidden());
}

// Building the pane writes nothing, a missing stored profile among them; an untouched pane keeps
// the profile's name and URL on OK.
TEST_F(OutputIntentPaneTest, BuildingAndOKWriteNothingUntouched) {
    struct Case {
        const char* mName;
        bool mMissing;
    };
    for (const Case& test : {Case{"stored profile", false}, Case{"missing profile", true}}) {
        SCOPED_TRACE(test.mName);
        auto item = Item();
        if (test.mMissing)
            item->SetICCProfileSetting(kOutputIntentPaneProfile, GpetProfileItem::ProfileHandle(),
                                       GString());
        GpetProfileItem::ProfileHandle stored;
        item->GetICCProfileObject(kOutputIntentPaneProfile, stored);
        // Confirms the starting point: a new item holds a profile by default, and the missing case
        // has really emptied it.
        ASSERT_EQ(stored.IsNull(), test.mMissing);
        // A name of our own and a URL the profile's file does not give.
        if (!test.mMissing)
            item->SetICCProfileSetting(kOutputIntentPaneProfile, stored, GString("Press sheet"));
        Store(*item, kOutputIntentPaneURLs, "file:///press/sheet.icc\nhttp://example.com/p.icc");
        Store<int32_t>(*item, kOutputIntentPaneVersion, 5);
        // Set up before the pane is built, so that an alert raised while building is recorded as
        // well as one from Apply.
        uitest::ScopedScriptedUserMessage messages;
        auto pane = Pane(*item, mWindow);
        ASSERT_NE(pane, nullptr);
        pane->Apply();
        EXPECT_TRUE(messages->Requests().empty()) << "no alert";
        EXPECT_EQ(OutputIntentPaneProfileName(*item), test.mMissing ? QString() : "Press sheet");
        GpetProfileItem::ProfileHandle after;
        item->GetICCProfileObject(kOutputIntentPaneProfile, after);
        EXPECT_TRUE(after == stored);
        EXPECT_EQ(OutputIntentPaneText(*item, kOutputIntentPaneURLs),
                  QString("file:///press/sheet.icc\nhttp://example.com/p.icc"));
        EXPECT_EQ(Find<GQUITextEdit>(*pane, GpevOutputIntent::kURLPathsBoxName)->toPlainText(),
                  QString("file:///press/sheet.icc\nhttp://example.com/p.icc"));
    }
}

// A profile chosen in either chooser is stored at once with its file's URL, shown in the other
// chooser and noted as the user's edit; an unusable one raises the alert and keeps the stored one.
TEST_F(OutputIntentPaneTest, ChosenProfilesAreStoredAtOnce) {
    QZV_NEED_TOOLS("exiftool");
    scratch::ScratchFolder folder;
    const std::string rgb = icctest::MakeScratchProfile(folder, false, "Press RGB 6504");
    // The space in the file name matters: the expected URL must carry it as %20.
    const std::string cmyk = folder.Path("press cmyk.icc");
    icctest::CopyFile(icctest::kDefaultCMYK, cmyk);
    auto item = Item();
    Store<int32_t>(*item, kOutputIntentPaneVersion, 5);
    auto pane = Pane(*item, mWindow);
    ASSERT_NE(pane, nullptr);
    auto* checkChooser = Find<GovSelectICCProfilePane>(*pane, GpevOutputIntent::kCheckChooserName);
    auto* fixChooser = Find<GovSelectICCProfilePane>(*pane, GpevOutputIntent::kFixChooserName);
    auto* urls = Find<GQUITextEdit>(*pane, GpevOutputIntent::kURLPathsBoxName);
    QSignalSpy changed(pane.get(), SIGNAL(ProfileItemChanged()));
    // The fix chooser gets the RGB profile first and the check chooser the CMYK one afterwards, so
    // both choices change the stored profile. mPath refers to the local strings above, which
    // outlive the loop.
    const struct {
        GovSelectICCProfilePane* mChooser;
        GovSelectICCProfilePane* mOther;
        const std::string& mPath;
    } choices[] = {{fixChooser, checkChooser, rgb}, {checkChooser, fixChooser, cmyk}};
    int expectedSignals = 0;
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.mPath);
        const GSharedObject<GCICCProfile> profile = OutputIntentPaneProfile(choice.mPath);
        ASSERT_FALSE(profile.IsNull());
        choice.mChooser->SetProfile(profile, true);
        ASSERT_EQ(choice.mChooser->GetSelectionMode(), GovSelectICCProfilePane::kModeProfile);
        // Raised through the meta object to play the user's choice. Exactly one ProfileItemChanged
        // must follow, and the settings are read back without an Apply.
        QMetaObject::invokeMethod(choice.mChooser, "valueChanged");
        EXPECT_EQ(changed.count(), ++expectedSignals);
        EXPECT_EQ(OutputIntentPaneProfileName(*item).toStdString(),
                  icctest::ExifField(choice.mPath, "ProfileDescription"));
        const QString url =
            QString("file://") + QString::fromStdString(choice.mPath).replace(" ", "%20");
        EXPECT_EQ(OutputIntentPaneText(*item, kOutputIntentPaneURLs), url);
        EXPECT_EQ(urls->toPlainText(), url);
        if (choice.mChooser == fixChooser) {
            EXPECT_TRUE(choice.mOther->GetSelectedProfile() == profile);
        }
    }
    // Makes sure the description was really written into the scratch profile; two empty names
    // would have matched above.
    EXPECT_EQ(icctest::ExifField(rgb, "ProfileDescription"), "Press RGB 6504");

    // A damaged profile file is unusable: the alert, and the stored profile stays.
    const std::string damaged = folder.Path("damaged.icc");
    icctest::WriteBytes(damaged, std::vector<char>(300, 'x'));
    const GSharedObject<GCICCProfile> unusable = OutputIntentPaneProfile(damaged);
    // The cache gives an object even for a file of 300 bytes 'x'. So a null test does not reveal a
    // bad profile; the missing colour kind does.
    ASSERT_FALSE(unusable.IsNull());
    ASSERT_FALSE(unusable->HasColorKind());
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    checkChooser->SelectProfile(unusable);
    QMetaObject::invokeMethod(checkChooser, "valueChanged");
    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].text,
              QString("The selected ICC profile does not exist on the system."));
    // The CMYK profile came last in the loop, so it is the one that must remain. No further signal
    // is expected, because a refused choice is no edit.
    EXPECT_EQ(OutputIntentPaneProfileName(*item).toStdString(),
              icctest::ExifField(cmyk, "ProfileDescription"));
    EXPECT_EQ(changed.count(), expectedSignals);
}

// Without fixing the fix widgets stay disabled whatever their check boxes show.
TEST_F(OutputIntentPaneTest, FixesForbiddenDisableTheFixPart) {
    auto item = Item();
    // Both fix boxes are stored as ticked and version 5 shows the URL paths, so the fix widgets
    // are enabled where fixes are allowed. Only then does a disabled widget point to the window as
    // the cause.
    Store<bool>(*item, kOutputIntentPaneFixProfile, true);
    Store<bool>(*item, kOutputIntentPaneFixCondition, true);
    Store<int32_t>(*item, kOutputIntentPaneVersion, 5);
    for (ItemPaneWindow* window : {&mWindow, &mNoFixes}) {
        const bool allowed = window == &mWindow;
        SCOPED_TRACE(allowed);
        auto pane = Pane(*item, *window);
        ASSERT_NE(pane, nullptr);
        QWidget* fixWidgets[] = {Bound<QWidget>(*pane, kOutputIntentPaneFixProfile),
                                 Bound<QWidget>(*pane, kOutputIntentPaneFixCondition),
                                 Find<QWidget>(*pane, GpevOutputIntent::kFixChooserName),
                                 Find<QWidget>(*pane, GpevOutputIntent::kURLPathsBoxName),
                                 Find<QWidget>(*pane, GpevOutputIntent::kFixConditionsName),
                                 Find<QWidget>(*pane, GpevOutputIntent::kFixDescriptionName)};
        for (QWidget* widget : fixWidgets) {
            ASSERT_NE(widget, nullptr);
            // isEnabled is also false when a parent is disabled, so this holds no matter at which
            // level the pane switches the widgets off.
            EXPECT_EQ(widget->isEnabled(), allowed) << widget->objectName().toStdString();
        }
        EXPECT_TRUE(Bound<QWidget>(*pane, kOutputIntentPaneVersion)->isEnabled());
    }
}

} // namespace
