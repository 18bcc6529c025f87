/*
 * Works the colour-management pane as a user would, through its tabs, check boxes and popups, and
 * checks both what it shows and what it stores in the settings object behind it. The usual order
 * is settings, starting values, then the pane, which shows them when it is built; the settings are
 * declared first so that they outlive it. One style puts check boxes over profile settings, the
 * other popups over action-list settings. Values changed directly in the settings appear after a
 * scheduled update and an idle tick, or on a change of tab.
 */
#include "ui/GovColorManagementPane.h"

#include "actiontool/GmtCMMDataActionList.h"
#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/localization/GIdleTimeManager.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "profiles/items/GpetCMMDataProfile.h"
#include "tests/ui/IccPaneTestSupport.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/TryCompare.h"
#include "ui/GovColorManagementCategoryPane.h"
#include "ui/GovSelectICCProfilePane.h"
#include "visitors/services/GOCMMProfileChoice.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStringList>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace {

using icctest::FileDialogAnswer;
using icctest::IccPaneTest;
using Category = GovColorManagementCategoryPane;

// Stands for a separator row in the lists that the tests compare.
const QString kSeparator = QStringLiteral("-");
// This is the order of the rows, not of the stored codes: from top to bottom they store 0, 3, 4, 2
// and 1.
const QStringList kIntents = {"Object defined", "Relative colorimetric", "Absolute colorimetric",
                              "Saturation", "Perceptual"};
// The two extra rows move every intent down by two, so "Perceptual" goes from row 4 to row 6. It
// is built from kIntents, which therefore has to be defined above it.
const QStringList kIntentsWithDefault = QStringList{"(Default)", "-"} + kIntents;
// The rows store the engine codes 1, 3 and 2, in that order.
const QStringList kEngines = {"System CMM", "Little CMS", "Adobe CMM"};

// Lists a popup's rows from top to bottom, with separators made visible.
QStringList Entries(const QComboBox* popup) {
    QStringList out;
    for (int i = 0; i < popup->count(); ++i) {
        // Qt marks the separators of a combo box with this word in the accessible description.
        const bool separator =
            popup->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator";
        out << (separator ? kSeparator : popup->itemText(i));
    }
    return out;
}

// The user picks the entry with that text; a pick of the entry shown already is a pick of
// nothing, as in the toolkit.
void Choose(QComboBox* popup, const QString& text) {
    const int index = popup->findText(text, Qt::MatchExactly);
    // A failed assertion leaves only this helper; the calling test goes on with the popup
    // unchanged.
    ASSERT_GE(index, 0) << text.toStdString();
    popup->setCurrentIndex(index);
}

// The user picks the entry with that text among the popup's profile names, not among its listed
// profiles, where the same description may stand for another file.
void ChooseName(QComboBox* popup, const QString& text) {
    // Finds the first entry whose data is this tag. The search below starts there, so an equal
    // text further up is never picked.
    const int first = popup->findData(QStringLiteral("NameProfile"));
    ASSERT_GE(first, 0);
    for (int i = first; i < popup->count(); ++i) {
        if (popup->itemText(i) == text) {
            popup->setCurrentIndex(i);
            return;
        }
    }
    FAIL() << "no name " << text.toStdString();
}

// Sends the tick directly instead of waiting for the event loop, so that a test decides exactly
// when an update happens.
void SendIdleTick() {
    GSignal<GEmptyMessage>::Get(GIdleTimeManager::kIdleMessageId)->Send(GEmptyMessage());
}

// The receivers of the idle tick besides the core's idle-time manager, which comes and goes with
// its clients.
int32_t IdleReceivers() {
    const int32_t all =
        GSignal<GEmptyMessage>::Get(GIdleTimeManager::kIdleMessageId)->GetReceiverCount();
    // There may be no manager at all, so the pointer is checked before it is asked. With the
    // manager and one pane listening, the total of 2 gives 1.
    const GIdleTimeManager* manager = GetIdleTimeManager();
    const bool managerListens = manager && manager->IsConnected(GIdleTimeManager::kIdleMessageId);
    return all - (managerListens ? 1 : 0);
}

// The profile editor's pane and the colour-management action's pane.
enum Style { kCheckBoxes, kPopups };

// The class made here is also what a later cast back from the base type relies on.
std::unique_ptr<GotColorManagementDatabase> MakeSettings(Style style, bool allSame) {
    if (style == kCheckBoxes)
        return std::make_unique<GpetCMMDataProfile>(allSame);
    return std::make_unique<GmtCMMDataActionList>(allSame);
}

// The pane gets no parent widget, so the returned pointer is its only owner. The settings are
// passed by address and must live longer.
std::unique_ptr<GovColorManagementPane> MakePane(GotColorManagementDatabase& settings,
                                                 Style style) {
    return std::make_unique<GovColorManagementPane>(&settings, nullptr, style == kCheckBoxes, true,
                                                    true);
}

const char* StyleName(Style style) {
    return style == kCheckBoxes ? "check boxes" : "popups";
}

// Adds nothing to its base; it gives these tests a suite name of their own.
class ColorManagementPaneTest : public IccPaneTest {};

TEST_F(ColorManagementPaneTest, TabsAndControlsFollowTheStyle) {
    for (Style style : {kCheckBoxes, kPopups}) {
        SCOPED_TRACE(StyleName(style));
        auto settings = MakeSettings(style, false);
        auto pane = MakePane(*settings, style);
        ASSERT_EQ(2, pane->count());
        EXPECT_EQ(QStringLiteral("General"), pane->tabText(0));
        EXPECT_EQ(QStringLiteral("Images"), pane->tabText(1));
        Category* general = pane->GetGeneralPane();
        Category* images = pane->GetImagesPane();
        // The General tab has no such box, as it would apply its settings to itself.
        EXPECT_EQ(nullptr, general->GetApplyGeneralCheckBox());
        ASSERT_NE(nullptr, images->GetApplyGeneralCheckBox());
        EXPECT_EQ(QStringLiteral("Apply General color settings"),
                  images->GetApplyGeneralCheckBox()->text());
        // The getters of the other style's controls answer null, so a caller has to know the style
        // before using them.
        EXPECT_EQ(style == kCheckBoxes, general->GetEnableCheckBox() != nullptr);
        EXPECT_EQ(style == kPopups, general->GetEnablePopup() != nullptr);
        EXPECT_EQ(style == kCheckBoxes, general->GetSourceOverrideCheckBox() != nullptr);
        EXPECT_EQ(style == kPopups, general->GetTargetOverridePopup() != nullptr);
        // Profiles never offer "None"; action lists do.
        for (int32_t slot = 0; slot < Category::kSlotCount; ++slot)
            EXPECT_EQ(style == kPopups, general->GetProfilePopup(slot)->GetFlag()) << slot;
        // Every engine is available here, so none is marked unavailable.
        const QStringList engines =
            style == kCheckBoxes ? kEngines : QStringList{"(Default)", "-"} + kEngines;
        EXPECT_EQ(engines, Entries(general->GetEnginePopup()));
        ASSERT_NE(nullptr, general->GetBlackPointCheckBox());
        EXPECT_EQ(QStringLiteral("Use black point compensation"),
                  general->GetBlackPointCheckBox()->text());
    }
}

// Picks an intent by its text and checks the code that reaches the settings.
TEST_F(ColorManagementPaneTest, ChosenRenderingIntentsAreStoredByTheirCodes) {
    struct Case {
        Style style;
        int32_t enabled;
        const char* chosen;
        int32_t stored;
    };
    // The code must follow the text and not the row: "Perceptual" stores 1 from row 4 in state 1
    // and from row 6 in state 0, where "(Default)" and a separator come first.
    const std::vector<Case> cases = {
        {kCheckBoxes, 1, "Object defined", 0},
        {kCheckBoxes, 1, "Relative colorimetric", 3},
        {kCheckBoxes, 1, "Absolute colorimetric", 4},
        {kCheckBoxes, 1, "Saturation", 2},
        {kCheckBoxes, 1, "Perceptual", 1},
        {kPopups, 0, "(Default)", -2},
        {kPopups, 0, "Perceptual", 1},
        {kPopups, 0, "Relative colorimetric", 3},
        {kPopups, 1, "Perceptual", 1},
        {kPopups, 2, "Saturation", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(StyleName(c.style)) + ", state " + std::to_string(c.enabled) +
                     ", " + c.chosen);
        auto settings = MakeSettings(c.style, false);
        settings->GetGeneralData()->SetEnabledState(c.enabled);
        // Something else is shown first, so that the pick is a change.
        settings->GetGeneralData()->SetRenderingIntent(c.stored == 4 ? 2 : 4);
        // Built only now, so that the state and the intent set above are what it shows first.
        auto pane = MakePane(*settings, c.style);
        QComboBox* intents = pane->GetGeneralPane()->GetRenderingIntentPopup();
        EXPECT_EQ(c.enabled == 0 ? kIntentsWithDefault : kIntents, Entries(intents));
        // Attached after the pane is built, so that only the user's pick is counted.
        QSignalSpy changes(pane.get(), &GovColorManagementPane::ColorManagementChanged);
        Choose(intents, c.chosen);
        EXPECT_EQ(c.stored, settings->GetGeneralData()->GetRenderingIntent());
        // The popup still shows the pick after the pane has dealt with the change.
        EXPECT_EQ(QString::fromUtf8(c.chosen), intents->currentText());
        // One pick gives exactly one signal; refreshing the controls must not add another.
        EXPECT_EQ(1, changes.count());
    }
}

TEST_F(ColorManagementPaneTest, StoredRenderingIntentsAreShown) {
    struct Case {
        Style style;
        int32_t enabled;
        int32_t stored;
        const char* shown;
        // Building the pane can itself write to the settings, so the code expected afterwards is
        // listed separately.
        int32_t storedAfter;
    };
    // The codes -2 and -1 look alike but are treated differently: in state 1, -2 is shown as
    // "Object defined" and rewritten to 0, while -1 is shown the same way and stays -1.
    const std::vector<Case> cases = {
        {kPopups, 0, -2, "(Default)", -2},
        // Without "(Default)" on offer the default becomes "Object defined".
        {kPopups, 1, -2, "Object defined", 0},
        {kCheckBoxes, 2, -2, "Object defined", 0},
        {kPopups, 0, 3, "Relative colorimetric", 3},
        {kCheckBoxes, 1, 1, "Perceptual", 1},
        {kCheckBoxes, 1, 2, "Saturation", 2},
        {kCheckBoxes, 1, 4, "Absolute colorimetric", 4},
        {kCheckBoxes, 1, -1, "Object defined", -1},
        {kPopups, 0, -1, "(Default)", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(StyleName(c.style)) + ", state " + std::to_string(c.enabled) +
                     ", intent " + std::to_string(c.stored));
        auto settings = MakeSettings(c.style, false);
        settings->GetGeneralData()->SetEnabledState(c.enabled);
        settings->GetGeneralData()->SetRenderingIntent(c.stored);
        auto pane = MakePane(*settings, c.style);
        EXPECT_EQ(QString::fromUtf8(c.shown),
                  pane->GetGeneralPane()->GetRenderingIntentPopup()->currentText());
        EXPECT_EQ(c.storedAfter, settings->GetGeneralData()->GetRenderingIntent());
    }
}

// A profile's stored enabled state 0 shows the enable check box checked and "(Default)" in the
// intents; once the check box has written 1 or 2, the intents must be counted without it.
TEST_F(ColorManagementPaneTest, CheckBoxStyleDropsTheDefaultIntentOnceTheStateIsWritten) {
    auto settings = MakeSettings(kCheckBoxes, false);
    // Points into the settings object, so it sees what the pane writes without being fetched
    // again.
    GotColorManagementCategoryDatabase* general = settings->GetGeneralData();
    general->SetEnabledState(0);
    general->SetRenderingIntent(-2);
    auto pane = MakePane(*settings, kCheckBoxes);
    QCheckBox* enable = pane->GetGeneralPane()->GetEnableCheckBox();
    // The popup is refilled at each change of state, not replaced, so this pointer stays valid
    // through the whole test.
    QComboBox* intents = pane->GetGeneralPane()->GetRenderingIntentPopup();
    EXPECT_TRUE(enable->isChecked());
    EXPECT_EQ(kIntentsWithDefault, Entries(intents));
    EXPECT_EQ(QStringLiteral("(Default)"), intents->currentText());

    // State 0 is shown as checked, so the first click unchecks the box and writes 2, and the
    // second writes 1. No click leads back to 0.
    enable->click();
    EXPECT_EQ(2, general->GetEnabledState());
    EXPECT_EQ(kIntents, Entries(intents));
    enable->click();
    EXPECT_EQ(1, general->GetEnabledState());
    EXPECT_EQ(kIntents, Entries(intents));
    // The stored -2 has no row of its own any more, so it has become 0, the code of the first row.
    EXPECT_EQ(QStringLiteral("Object defined"), intents->currentText());
    EXPECT_EQ(0, general->GetRenderingIntent());

    struct Case {
        const char* chosen;
        int32_t stored;
    };
    // A row offset left over from the longer list would store wrong codes here. Each pick differs
    // from the one shown before it, starting from "Object defined", so each is a real change.
    for (const Case& c : {Case{"Perceptual", 1}, Case{"Object defined", 0},
                          Case{"Absolute colorimetric", 4}, Case{"Saturation", 2}}) {
        SCOPED_TRACE(c.chosen);
        Choose(intents, c.chosen);
        EXPECT_EQ(c.stored, general->GetRenderingIntent());
        EXPECT_EQ(QString::fromUtf8(c.chosen), intents->currentText());
    }
}

// Starts with everything left to the preference, then switches colour management on and checks
// that no control offers or stores the preference any longer.
TEST_F(ColorManagementPaneTest, LeavingUsePreferenceDropsItEverywhereAndForgetsBrowsedProfiles) {
    icctest::CopyFile(icctest::kDefaultGray, mFolder.Path("gray.icc"));
    icctest::CopyFile(icctest::kSRGB, mFolder.Path("rgb.icc"));
    icctest::CopyFile(icctest::kDefaultCMYK, mFolder.Path("cmyk.icc"));
    icctest::CopyFile(icctest::kLab, mFolder.Path("lab.icc"));
    // The order matters: slots come in pairs of source and target, and slot / 2 picks the file, so
    // slots 4 and 5 both take cmyk.icc.
    const char* const copies[] = {"gray.icc", "rgb.icc", "cmyk.icc", "lab.icc"};

    auto settings = MakeSettings(kPopups, false);
    GotColorManagementCategoryDatabase* general = settings->GetGeneralData();
    // Unlinked, so that the targets have settings of their own next to the sources.
    general->SetLinked(false);
    general->SetEnabledState(0);
    general->SetRenderingIntent(-2);
    general->SetSourceOverride(0);
    general->SetTargetOverride(0);
    auto pane = MakePane(*settings, kPopups);
    Category* category = pane->GetGeneralPane();
    const QStringList withPreference = {"Use preference", "Yes", "No"};
    EXPECT_EQ(withPreference, Entries(category->GetEnablePopup()));
    EXPECT_EQ(QStringLiteral("Use preference"), category->GetEnablePopup()->currentText());
    EXPECT_EQ(withPreference, Entries(category->GetSourceOverridePopup()));
    EXPECT_EQ(withPreference, Entries(category->GetTargetOverridePopup()));
    EXPECT_EQ(QStringLiteral("Use preference"), category->GetTargetOverridePopup()->currentText());
    EXPECT_EQ(kIntentsWithDefault, Entries(category->GetRenderingIntentPopup()));

    std::vector<int32_t> listed;
    for (int32_t slot = 0; slot < Category::kSlotCount; ++slot) {
        GovSelectICCProfilePane* popup = category->GetProfilePopup(slot);
        // Taken just before the profile is added; the popup has to return to this count at the
        // end.
        listed.push_back(popup->GetProfiles().GetCount());
        popup->SetProfile(GCICCProfileCache::Instance()->GetProfile(
                              GPathName(GString(mFolder.Path(copies[slot / 2]).c_str()))),
                          false);
        // One added profile makes the list two entries longer.
        EXPECT_EQ(listed.back() + 2, popup->GetProfiles().GetCount()) << slot;
    }

    // This single pick changes four stored values: the state becomes 1, both overrides go from 0
    // to 2, and the intent goes from -2 to 0.
    Choose(category->GetEnablePopup(), "Yes");
    EXPECT_EQ(1, general->GetEnabledState());
    const QStringList withoutPreference = {"Yes", "No"};
    EXPECT_EQ(withoutPreference, Entries(category->GetSourceOverridePopup()));
    EXPECT_EQ(withoutPreference, Entries(category->GetTargetOverridePopup()));
    // An override left to the preference turns into "No", not into "Yes", the first row that
    // remains.
    EXPECT_EQ(QStringLiteral("No"), category->GetSourceOverridePopup()->currentText());
    EXPECT_EQ(QStringLiteral("No"), category->GetTargetOverridePopup()->currentText());
    EXPECT_EQ(2, general->GetSourceOverride());
    EXPECT_EQ(2, general->GetTargetOverride());
    EXPECT_EQ(kIntents, Entries(category->GetRenderingIntentPopup()));
    EXPECT_EQ(QStringLiteral("Object defined"), category->GetRenderingIntentPopup()->currentText());
    EXPECT_EQ(0, general->GetRenderingIntent());
    // The added profiles are gone from every slot, source and target alike.
    for (int32_t slot = 0; slot < Category::kSlotCount; ++slot)
        EXPECT_EQ(listed[size_t(slot)], category->GetProfilePopup(slot)->GetProfiles().GetCount())
            << slot;
}

// The override codes are 0 for the preference, 1 for yes and 2 for no, whichever rows are on
// offer.
TEST_F(ColorManagementPaneTest, OverridePopupsStoreTheirCodes) {
    struct Case {
        int32_t enabled;
        bool source;
        const char* chosen;
        int32_t stored;
    };
    // With state 0 "Yes" is row 1, with state 1 it is row 0, and both store 1.
    const std::vector<Case> cases = {
        {0, true, "Use preference", 0},
        {0, true, "Yes", 1},
        {0, true, "No", 2},
        {0, false, "Yes", 1},
        {1, false, "Yes", 1},
        {1, false, "No", 2},
        {1, true, "Yes", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enabled) + (c.source ? " source " : " target ") + c.chosen);
        auto settings = MakeSettings(kPopups, false);
        GotColorManagementCategoryDatabase* general = settings->GetGeneralData();
        general->SetLinked(false);
        general->SetEnabledState(c.enabled);
        // Shown first: something other than the pick.
        const int32_t first = c.stored == 2 ? 1 : 2;
        // Both overrides start with the same value, so the pick is a change whichever popup the
        // case uses: 1 before a "No", 2 before anything else.
        general->SetSourceOverride(first);
        general->SetTargetOverride(first);
        auto pane = MakePane(*settings, kPopups);
        Category* category = pane->GetGeneralPane();
        Choose(c.source ? category->GetSourceOverridePopup() : category->GetTargetOverridePopup(),
               c.chosen);
        EXPECT_EQ(c.stored, c.source ? general->GetSourceOverride() : general->GetTargetOverride());
    }
}

// Checks which controls can be used for each mix of main switch and linked targets.
TEST_F(ColorManagementPaneTest, ControlsFollowTheSwitchAndTheOtherTargetChoice) {
    struct Case {
        int32_t enabled;
        bool linked;
        // The controls fall into two groups: sources need the switch on, targets also need to be
        // unlinked.
        bool sources;
        bool targets;
    };
    // Switching off wins over unlinking: with state 2 the targets are disabled although they are
    // not linked.
    const std::vector<Case> cases = {
        {1, true, true, false},
        {1, false, true, true},
        {2, false, false, false},
        // State 0 is "on" for the check box.
        {0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enabled) + (c.linked ? " linked" : " own targets"));
        auto settings = MakeSettings(kCheckBoxes, false);
        GotColorManagementCategoryDatabase* general = settings->GetGeneralData();
        general->SetEnabledState(c.enabled);
        general->SetLinked(c.linked);
        auto pane = MakePane(*settings, kCheckBoxes);
        Category* category = pane->GetGeneralPane();
        EXPECT_EQ(c.enabled != 2, category->GetEnableCheckBox()->isChecked());
        // The switch itself is never disabled here, or colour management could not be turned on
        // again.
        EXPECT_TRUE(category->GetEnableCheckBox()->isEnabled());
        // The box reads the flag the other way round: checked means not linked.
        EXPECT_EQ(!c.linked, category->GetUseOtherTargetCheckBox()->isChecked());
        // This box goes with the sources, because it must stay usable while the targets are
        // linked; it is what unlinks them.
        EXPECT_EQ(c.sources, category->GetUseOtherTargetCheckBox()->isEnabled());
        EXPECT_EQ(c.sources, category->GetRenderingIntentPopup()->isEnabled());
        EXPECT_EQ(c.sources, category->GetSourceOverrideCheckBox()->isEnabled());
        EXPECT_EQ(c.targets, category->GetTargetOverrideCheckBox()->isEnabled());
        // Even slots are sources and odd slots are targets.
        for (int32_t slot = 0; slot < Category::kSlotCount; ++slot)
            EXPECT_EQ(slot % 2 == 0 ? c.sources : c.targets,
                      category->GetProfilePopup(slot)->isEnabled())
                << slot;
    }
}

// The two tabs start with different intents, 1 and 3, so that the copy can be seen in both the
// stored value and the popup.
TEST_F(ColorManagementPaneTest, ApplyingGeneralSettingsCopiesThemAndLocksTheImagesTab) {
    auto settings = MakeSettings(kCheckBoxes, false);
    settings->GetGeneralData()->SetEnabledState(1);
    settings->GetGeneralData()->SetRenderingIntent(1);
    settings->GetImagesData()->SetEnabledState(1);
    settings->GetImagesData()->SetRenderingIntent(3);
    auto pane = MakePane(*settings, kCheckBoxes);
    Category* images = pane->GetImagesPane();
    QCheckBox* apply = images->GetApplyGeneralCheckBox();
    EXPECT_FALSE(apply->isChecked());
    EXPECT_TRUE(images->GetRenderingIntentPopup()->isEnabled());
    EXPECT_EQ(QStringLiteral("Relative colorimetric"),
              images->GetRenderingIntentPopup()->currentText());

    // The click overwrites the images' 3 with the general 1 and refreshes the tab at once.
    apply->click();
    EXPECT_TRUE(settings->IsAllObjectsSame());
    EXPECT_EQ(1, settings->GetImagesData()->GetRenderingIntent());
    EXPECT_EQ(QStringLiteral("Perceptual"), images->GetRenderingIntentPopup()->currentText());
    // The box stays usable on the locked tab, since it is also the way to unlock it.
    EXPECT_TRUE(apply->isEnabled());
    // The casts give the list one element type; check boxes and combo boxes mixed would not let it
    // be deduced.
    for (QWidget* control : {static_cast<QWidget*>(images->GetEnableCheckBox()),
                             static_cast<QWidget*>(images->GetUseOtherTargetCheckBox()),
                             static_cast<QWidget*>(images->GetSourceOverrideCheckBox()),
                             static_cast<QWidget*>(images->GetRenderingIntentPopup()),
                             static_cast<QWidget*>(images->GetEnginePopup())})
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    for (int32_t slot = 0; slot < Category::kSlotCount; ++slot)
        EXPECT_FALSE(images->GetProfilePopup(slot)->isEnabled()) << slot;
    // The General tab stays editable, and its changes reach the images.
    EXPECT_TRUE(pane->GetGeneralPane()->GetRenderingIntentPopup()->isEnabled());
    // While the settings are applied, each change on the General tab is copied to the images too,
    // here code 2.
    Choose(pane->GetGeneralPane()->GetRenderingIntentPopup(), "Saturation");
    EXPECT_EQ(2, settings->GetImagesData()->GetRenderingIntent());

    // The second click clears the flag and gives the controls back to the Images tab.
    apply->click();
    EXPECT_FALSE(settings->IsAllObjectsSame());
    EXPECT_TRUE(images->GetEnableCheckBox()->isEnabled());
    EXPECT_TRUE(images->GetRenderingIntentPopup()->isEnabled());
}

// Shows each stored engine, then picks another one and checks its code.
TEST_F(ColorManagementPaneTest, EngineChoiceIsShownAndStored) {
    struct Case {
        Style style;
        int32_t stored;
        const char* shown;
        int32_t storedAfter;
    };
    const std::vector<Case> cases = {
        {kCheckBoxes, 1, "System CMM", 1},
        {kCheckBoxes, 3, "Little CMS", 3},
        {kCheckBoxes, 2, "Adobe CMM", 2},
        // The check boxes' pane has no "(Default)": the first engine is stored.
        {kCheckBoxes, -1, "System CMM", 1},
        {kPopups, -1, "(Default)", -1},
        {kPopups, 2, "Adobe CMM", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(StyleName(c.style)) + " " + std::to_string(c.stored));
        auto settings = MakeSettings(c.style, false);
        settings->GetGeneralData()->SetEnabledState(1);
        // The engine belongs to the settings as a whole, unlike the intent, which each tab stores
        // for itself.
        settings->SetEngineType(c.stored);
        auto pane = MakePane(*settings, c.style);
        QComboBox* engines = pane->GetGeneralPane()->GetEnginePopup();
        EXPECT_EQ(QString::fromUtf8(c.shown), engines->currentText());
        // Building the pane may already have replaced the stored code, as it does for -1 with
        // check boxes.
        EXPECT_EQ(c.storedAfter, settings->GetEngineType());
        EXPECT_TRUE(engines->isEnabled());
        // Only the General tab chooses the engine.
        EXPECT_FALSE(pane->GetImagesPane()->GetEnginePopup()->isEnabled());
        // An engine other than the one shown is picked: Little CMS when 2 is stored, Adobe CMM
        // when 3 is.
        const QString other = c.storedAfter == 3 ? "Adobe CMM" : "Little CMS";
        Choose(engines, other);
        EXPECT_EQ(other == "Adobe CMM" ? 2 : 3, settings->GetEngineType());
    }
}

// A colour engine without the Adobe CMM, installed for one test; the platform's own comes back
// afterwards.
class EngineWithoutAdobeCMM : public GCColorManipulation {
public:
    // Answers with every code it supports. The table is emptied first because the caller's may
    // hold older entries, and 2, the code of the Adobe CMM, is left out.
    void GetAvailableEngineTypes(GTable<int32_t>& out) override {
        out.RemoveAll();
        for (int32_t type : {0, 1, 3, 4})
            out.Append(type);
    }
    // Adds no system profiles or links, so the profile popups do not depend on the machine while
    // this engine is installed.
    void CollectSystemColorProfiles(int32_t, GTable<ProfileHandle>&) override {}
    void CollectSystemDeviceLinks(int32_t, GTable<ProfileHandle>&) override {}
    void SetEngineType(int32_t) override {}
};

// Swaps the program-wide colour engine for the length of a scope.
class ScopedEngine {
public:
    // Takes an engine made with new and hands it on to SetInstance; no pointer to it is kept here.
    explicit ScopedEngine(GCColorManipulation* engine) {
        // Profiles are forgotten before each swap, so that none gathered under one engine is
        // offered under the next.
        GotSelectICCProfileMgr::Instance().ForgetProfiles();
        GCColorManipulation::SetInstance(engine);
    }
    ~ScopedEngine() {
        GotSelectICCProfileMgr::Instance().ForgetProfiles();
        // A fresh platform engine is installed; the earlier object is not put back.
        GCColorManipulation::SetInstance(new PCPosixColorManipulation);
    }
    // A copy would bring the platform engine back too early and then a second time.
    ScopedEngine(const ScopedEngine&) = delete;
    ScopedEngine& operator=(const ScopedEngine&) = delete;
};

TEST_F(ColorManagementPaneTest, AnEngineTheColourEngineLacksIsMarkedAndCanStillBeChosen) {
    // Declared before the panes, so it is destroyed after them and they never see the engine
    // change.
    ScopedEngine engine(new EngineWithoutAdobeCMM);
    for (Style style : {kCheckBoxes, kPopups}) {
        SCOPED_TRACE(StyleName(style));
        auto settings = MakeSettings(style, false);
        settings->GetGeneralData()->SetEnabledState(1);
        // Starts with another engine than the one picked below, so that the pick is a change.
        settings->SetEngineType(1);
        auto pane = MakePane(*settings, style);
        QComboBox* engines = pane->GetGeneralPane()->GetEnginePopup();
        // The mark is part of the entry's text, so the entry has to be looked up with it.
        QStringList expected = {"System CMM", "Little CMS", "Adobe CMM (unavailable)"};
        if (style == kPopups)
            expected = QStringList{"(Default)", "-"} + expected;
        EXPECT_EQ(expected, Entries(engines));
        Choose(engines, "Adobe CMM (unavailable)");
        // The mark changes only the text: the stored code is still 2, although the engine does not
        // support it.
        EXPECT_EQ(2, settings->GetEngineType());
    }
}

// The black point box can be used when colour management is on, the engine is not the system's,
// and at least one kind of object has an intent other than absolute colorimetric.
TEST_F(ColorManagementPaneTest, BlackPointCompensationNeedsAnEngineAndIntentThatUseIt) {
    struct Case {
        const char* name;
        int32_t engine;
        int32_t generalIntent;
        int32_t imagesIntent;
        bool allSame;
        int32_t enabled;
        bool available;
    };
    // With separate settings one absolute intent, code 4, is not enough to disable the box:
    // general 4 with images 0 leaves it usable. With the same settings for all objects the general
    // 4 alone decides, and the images' 0 does not help.
    const std::vector<Case> cases = {
        {"system CMM", 1, 0, 0, true, 1, false},
        {"Adobe CMM", 2, 0, 0, true, 1, true},
        {"Little CMS", 3, 1, 1, true, 1, true},
        {"absolute colorimetric for all objects", 3, 4, 0, true, 1, false},
        {"absolute for other objects only", 3, 4, 0, false, 1, true},
        {"absolute for images only", 2, 0, 4, false, 1, true},
        {"absolute for both", 2, 4, 4, false, 1, false},
        {"colour management off", 3, 0, 0, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = MakeSettings(kCheckBoxes, false);
        // The pane starts in a state where the box can be used, so a disabled box below must come
        // from the update.
        settings->GetGeneralData()->SetEnabledState(1);
        settings->SetEngineType(2);
        settings->SetBlackPointCompensation(false);
        auto pane = MakePane(*settings, kCheckBoxes);
        QCheckBox* blackPoint = pane->GetGeneralPane()->GetBlackPointCheckBox();
        ASSERT_TRUE(blackPoint->isEnabled());
        // The host replaces the settings wholesale; the pane shows them at the next idle tick.
        settings->SetEngineType(c.engine);
        settings->SetAllObjectsSame(c.allSame);
        settings->SetBlackPointCompensation(true);
        settings->GetGeneralData()->SetEnabledState(c.enabled);
        settings->GetGeneralData()->SetRenderingIntent(c.generalIntent);
        settings->GetImagesData()->SetRenderingIntent(c.imagesIntent);
        // This only makes a note of the request; the controls keep their old state until the tick.
        pane->ScheduleUpdate();
        SendIdleTick();
        EXPECT_FALSE(pane->IsUpdatePending());
        // A disabled box still shows the stored value, so nothing is lost when the engine or the
        // intent makes it unavailable.
        EXPECT_TRUE(blackPoint->isChecked());
        EXPECT_EQ(c.available, blackPoint->isEnabled());
        // Turns the engine code into its row: 1 is row 0, 3 is row 1 and 2 is row 2.
        EXPECT_EQ(kEngines[c.engine == 1   ? 0
                           : c.engine == 3 ? 1
                                           : 2],
                  pane->GetGeneralPane()->GetEnginePopup()->currentText());
        // The user's click is stored.
        if (c.available) {
            // The box is checked at this point, so one click clears it. A disabled box would
            // ignore the click.
            blackPoint->click();
            EXPECT_FALSE(settings->GetBlackPointCompensation());
        }
    }
}

// Follows a pane's link to the idle signal from the first request to its destruction.
TEST_F(ColorManagementPaneTest, ScheduledUpdatesWaitForTheIdleTickAndEndWithThePane) {
    // Other objects may listen as well, so the test compares with this count and not with zero.
    const int32_t receiversBefore = IdleReceivers();
    auto settings = MakeSettings(kCheckBoxes, false);
    settings->GetGeneralData()->SetEnabledState(1);
    settings->GetGeneralData()->SetRenderingIntent(0);
    auto pane = MakePane(*settings, kCheckBoxes);
    QComboBox* intents = pane->GetGeneralPane()->GetRenderingIntentPopup();
    // Building a pane does not connect it yet; the first request does.
    EXPECT_EQ(receiversBefore, IdleReceivers());

    settings->GetGeneralData()->SetRenderingIntent(1);
    // Two requests before one tick share a single connection and a single refresh.
    pane->ScheduleUpdate();
    pane->ScheduleUpdate();
    EXPECT_EQ(receiversBefore + 1, IdleReceivers());
    EXPECT_TRUE(pane->IsUpdatePending());
    // The new intent is already stored, but the popup shows the old one until the tick comes.
    EXPECT_EQ(QStringLiteral("Object defined"), intents->currentText());
    SendIdleTick();
    EXPECT_EQ(QStringLiteral("Perceptual"), intents->currentText());
    EXPECT_FALSE(pane->IsUpdatePending());

    // Without a new request a tick refreshes nothing.
    settings->GetGeneralData()->SetRenderingIntent(2);
    SendIdleTick();
    EXPECT_EQ(QStringLiteral("Perceptual"), intents->currentText());
    // The pane stays connected after its refresh, so a tick without a request still reaches it and
    // has to do nothing.
    EXPECT_EQ(receiversBefore + 1, IdleReceivers());

    // The running widget library sends the tick by itself.
    pane->ScheduleUpdate();
    UI_EXPECT_TRY_VERIFY(!pane->IsUpdatePending(), 3000);
    // The intent 2 that the last tick passed over shows up now that an update was asked for.
    EXPECT_EQ(QStringLiteral("Saturation"), intents->currentText());

    // The destructor has to disconnect, or the tick sent below would reach a pane that no longer
    // exists.
    pane.reset();
    EXPECT_EQ(receiversBefore, IdleReceivers());
    SendIdleTick();
}

// Changing tabs refreshes both tabs, and copies the general settings only when they apply to all
// objects.
TEST_F(ColorManagementPaneTest, SwitchingTabsTakesTheGeneralSettingsOverWhenApplied) {
    struct Case {
        bool allSame;
        int32_t imagesIntentAfter;
        const char* imagesShown;
    };
    // The general intent becomes 3 while the images have 1. Applied, the images take over 3; with
    // settings of their own they keep 1.
    for (const Case& c : {Case{true, 3, "Relative colorimetric"}, Case{false, 1, "Perceptual"}}) {
        SCOPED_TRACE(c.allSame ? "applied" : "own settings");
        auto settings = MakeSettings(kCheckBoxes, c.allSame);
        settings->GetGeneralData()->SetEnabledState(1);
        settings->GetImagesData()->SetEnabledState(1);
        settings->GetImagesData()->SetRenderingIntent(1);
        auto pane = MakePane(*settings, kCheckBoxes);
        // Changed behind the pane's back, as a host may do.
        settings->GetGeneralData()->SetRenderingIntent(3);
        // Created after the pane, so that it counts only the signal of the tab change.
        QSignalSpy changes(pane.get(), &GovColorManagementPane::ColorManagementChanged);
        pane->setCurrentIndex(1);
        // The signal comes once in both cases, even when nothing was copied.
        EXPECT_EQ(1, changes.count());
        EXPECT_EQ(c.imagesIntentAfter, settings->GetImagesData()->GetRenderingIntent());
        EXPECT_EQ(QString::fromUtf8(c.imagesShown),
                  pane->GetImagesPane()->GetRenderingIntentPopup()->currentText());
        // The General tab shows the new intent as well, without a scheduled update.
        EXPECT_EQ(QStringLiteral("Relative colorimetric"),
                  pane->GetGeneralPane()->GetRenderingIntentPopup()->currentText());
    }
}

// Opens the pane with a profile stored for the CMYK source and none for the target, then changes
// both through the popups.
TEST_F(ColorManagementPaneTest, ProfileSlotsShowTheStoredChoiceOrItsAbsence) {
    icctest::CopyFile(icctest::kDefaultCMYK, mFolder.Path("cmyk.icc"));
    // Held for the whole test, so that the profile stored at the end can be compared with this
    // very one.
    const GSharedObject<GCICCProfile> cmyk = GCICCProfileCache::Instance()->GetProfile(
        GPathName(GString(mFolder.Path("cmyk.icc").c_str())));
    for (Style style : {kCheckBoxes, kPopups}) {
        SCOPED_TRACE(StyleName(style));
        auto settings = MakeSettings(style, false);
        GotColorManagementCategoryDatabase* general = settings->GetGeneralData();
        general->SetEnabledState(1);
        // Unlinked, so that the target keeps its own choice and does not follow the source.
        general->SetLinked(false);
        general->SetProfile(cmyk, Category::kSlotCMYKSource);
        // The index -1 stands for no profile.
        general->SelectChoice(-1, Category::kSlotCMYKTarget);
        auto pane = MakePane(*settings, style);
        GovSelectICCProfilePane* source =
            pane->GetGeneralPane()->GetProfilePopup(Category::kSlotCMYKSource);
        GovSelectICCProfilePane* target =
            pane->GetGeneralPane()->GetProfilePopup(Category::kSlotCMYKTarget);
        // Mode 2 means that a profile is chosen, 0 that "None" is, and 3 that there is nothing the
        // popup can show.
        EXPECT_EQ(2, source->GetSelectionMode());
        EXPECT_EQ(QStringLiteral("Artifex CMYK SWOP Profile"), source->GetPopup()->currentText());
        if (style == kCheckBoxes) {
            // A profile has no "None": nothing usable is chosen and no entry is current.
            EXPECT_EQ(3, target->GetSelectionMode());
            EXPECT_EQ(-1, target->GetPopup()->currentIndex());
        } else {
            // Here the same stored -1 has an entry to stand for it, so the popup has a current
            // row.
            EXPECT_EQ(0, target->GetSelectionMode());
            EXPECT_EQ(QStringLiteral("None"), target->GetPopup()->currentText());
            // The user's "None" for the source is stored as no profile.
            Choose(source->GetPopup(), "None");
            EXPECT_EQ(-1, general->GetChoiceIndex(Category::kSlotCMYKSource));
            EXPECT_EQ(QStringLiteral("None"), source->GetPopup()->currentText());
        }
        // Choosing the stored name again for the target stores it there.
        ChooseName(target->GetPopup(), "Artifex CMYK SWOP Profile");
        GOCMMProfileChoice stored;
        // GetChoice is called on the concrete classes, so the pointer is cast back. The cast is
        // not checked at run time; it holds because MakeSettings picks the class by the same
        // style.
        if (style == kCheckBoxes)
            static_cast<GpetCMMCategoryDataProfile*>(general)->GetChoice(Category::kSlotCMYKTarget,
                                                                         stored);
        else
            static_cast<GmtCMMCategoryDataActionList*>(general)->GetChoice(
                Category::kSlotCMYKTarget, stored);
        // The name leads to the same profile object that the source was given at the start.
        EXPECT_TRUE(stored.GetProfile() == cmyk);
    }
}

// A new profile's colour-management settings edited in a window, as the profile editor hosts
// them, and a second pane over the same settings.
TEST_F(ColorManagementPaneTest, EndToEndOverANewProfilesSettings) {
    // A copy under a path of its own, so that the profile can only come from the file dialog's
    // answer.
    const std::string srgb = mFolder.Path("sRGB-copy.icc");
    icctest::CopyFile(icctest::kSRGB, srgb);
    // True makes all objects share the general settings, which the checks on the images rely on.
    // Declared before the window, the settings outlive the pane inside it.
    GpetCMMDataProfile settings(true);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The window is the parent and deletes the pane, so this pointer must not be deleted.
    auto* pane = new GovColorManagementPane(&settings, &window, true, true, true);
    layout->addWidget(pane);
    window.show();
    QSignalSpy changes(pane, &GovColorManagementPane::ColorManagementChanged);
    Category* general = pane->GetGeneralPane();

    // Colour management starts off in a new profile.
    EXPECT_FALSE(general->GetEnableCheckBox()->isChecked());
    EXPECT_FALSE(general->GetProfilePopup(Category::kSlotRGBSource)->isEnabled());
    // A single click switches colour management on, stores 1 and makes the source popup usable.
    general->GetEnableCheckBox()->click();
    EXPECT_EQ(1, settings.GetGeneralData()->GetEnabledState());
    EXPECT_TRUE(general->GetProfilePopup(Category::kSlotRGBSource)->isEnabled());

    GovSelectICCProfilePane* rgbSource = general->GetProfilePopup(Category::kSlotRGBSource);
    {
        uitest::ScopedScriptedUserMessage messages;
        // Has to be in place before the pick, because "Browse..." asks for the file while Choose
        // is still running.
        FileDialogAnswer answer(srgb);
        Choose(rgbSource->GetPopup(), "Browse...");
        // A profile of the right kind is accepted without a message.
        EXPECT_TRUE(messages->Requests().empty());
    }
    // The cache gives the same object for the same path, so this is the profile that the pane
    // stored.
    const GSharedObject<GCICCProfile> browsed =
        GCICCProfileCache::Instance()->GetProfile(GPathName(GString(srgb.c_str())));
    // "Browse..." does not stay the current entry; the popup moves on to the profile that was
    // found.
    EXPECT_EQ(QStringLiteral("sRGB"), rgbSource->GetPopup()->currentText());
    GOCMMProfileChoice stored;
    settings.GetGeneralData()->GetChoice(Category::kSlotRGBSource, stored);
    EXPECT_TRUE(stored.GetProfile() == browsed);
    // The target follows its source until another target is chosen.
    settings.GetGeneralData()->GetChoice(Category::kSlotRGBTarget, stored);
    EXPECT_TRUE(stored.GetProfile() == browsed);
    // Every other RGB popup lists the browsed profile; the others do not.
    for (Category* category : {general, pane->GetImagesPane()}) {
        // Checked on both tabs, since a profile browsed on one has to be on offer on the other.
        for (int32_t slot = 0; slot < Category::kSlotCount; ++slot) {
            const bool rgb = slot == Category::kSlotRGBSource || slot == Category::kSlotRGBTarget;
            EXPECT_EQ(rgb, category->GetProfilePopup(slot)->GetProfiles().IndexOf(browsed) >= 0)
                << slot;
        }
    }

    // A CMYK profile browsed for the RGB source is refused, and sRGB stays.
    {
        uitest::ScopedScriptedUserMessage messages;
        // The expected error is announced first, with the answer it gets, because it appears
        // during the pick.
        messages->Expect("ShowError", 0);
        FileDialogAnswer answer(icctest::kDefaultCMYK);
        Choose(rgbSource->GetPopup(), "Browse...");
        // An assertion, because the checks below read the first request and need it to exist.
        ASSERT_EQ(1u, messages->Requests().size());
        EXPECT_EQ(QStringLiteral("Error ICC profile"), messages->Requests()[0].title);
        EXPECT_EQ(
            QStringLiteral("Artifex CMYK SWOP Profile is a CMYK ICC profile which cannot be used"),
            messages->Requests()[0].text);
    }
    // After the refusal the popup goes back from "Browse..." to the earlier profile, and the
    // stored choice is unchanged.
    EXPECT_EQ(QStringLiteral("sRGB"), rgbSource->GetPopup()->currentText());
    settings.GetGeneralData()->GetChoice(Category::kSlotRGBSource, stored);
    EXPECT_TRUE(stored.GetProfile() == browsed);

    Choose(general->GetRenderingIntentPopup(), "Perceptual");
    EXPECT_EQ(1, settings.GetGeneralData()->GetRenderingIntent());
    // All objects alike: the images take the general settings over.
    EXPECT_EQ(1, settings.GetImagesData()->GetRenderingIntent());
    // Switching on, browsing and picking the intent give at least one signal each; the refused
    // profile is left open, so this is a lower limit.
    EXPECT_GE(changes.count(), 3);

    // Shares only the settings with the first pane, so whatever it shows must have been stored
    // there.
    GovColorManagementPane second(&settings, nullptr, true, true, true);
    Category* secondGeneral = second.GetGeneralPane();
    EXPECT_TRUE(secondGeneral->GetEnableCheckBox()->isChecked());
    EXPECT_EQ(QStringLiteral("sRGB"),
              secondGeneral->GetProfilePopup(Category::kSlotRGBSource)->GetPopup()->currentText());
    // No target was picked in the first pane, yet the linked target shows the source's profile
    // here too.
    EXPECT_EQ(QStringLiteral("sRGB"),
              secondGeneral->GetProfilePopup(Category::kSlotRGBTarget)->GetPopup()->currentText());
    EXPECT_EQ(QStringLiteral("Perceptual"),
              secondGeneral->GetRenderingIntentPopup()->currentText());
    EXPECT_EQ(QStringLiteral("Perceptual"),
              second.GetImagesPane()->GetRenderingIntentPopup()->currentText());
    // The flag passed when the settings were made is still set after all the changes.
    EXPECT_TRUE(second.GetImagesPane()->GetApplyGeneralCheckBox()->isChecked());
}

} // namespace
