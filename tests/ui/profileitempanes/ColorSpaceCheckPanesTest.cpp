/*
 * Builds the panes of the colour checks through the item-pane factory and holds them against a
 * table of class names, texts and setting keys. Data is followed both ways: a setting stored
 * before the pane is built must show in its widgets, and a click must arrive in the same item's
 * settings. The editor libraries are started once for the whole suite, while each test makes its
 * own items and panes. Two tests also carry scratch ICC profiles from the choosers of the default
 * colour space pane into the item. The last test needs no pane and reads long settings straight
 * from an item.
 */
#include "graphics/colour/GCICCProfileCache.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/IccPaneTestSupport.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIExpandCollapseButton.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileitempanes/GpevColorSpaceCheckPanes.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QMetaObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The fix text has two uses: it is the expected label and the means of finding the box. Where it
// is null the fix part must be empty and fixKey is not read.
struct ColorSpaceCheckPaneCase {
    int32_t type;
    const char* pane;
    const char* check;
    const char* fix; // null: no fix
    int32_t fixKey;
};

// Texts and keys as the check items' panes are described to the user.
const ColorSpaceCheckPaneCase kColorSpaceCheckPanes[] = {
    {55, "GpevColorCalGray", "Calibrated gray is used", "Convert to CMYK", 11009},
    {54, "GpevColorCalRGB", "Calibrated RGB is used", "Convert to CMYK", 11004},
    {53, "GpevColorLab", "Lab color is used", "Convert to CMYK", 11005},
    {64, "GpevColorICCBased", "ICC based color is used", "Convert to CMYK", 11006},
    {51, "GpevColorImpureGray", "RGB gray or impure CMYK gray is used", "Replace with real gray",
     11007},
    {52, "GpevColorImpureBlack", "RGB black or impure CMYK black is used",
     "Replace with real black", 11008},
    {63, "GpevColorNChannel", "NChannel color space is used", "Convert to DeviceN", 11063},
    {67, "GpevColorICCDefaultColorSpaces", "Default color spaces are used",
     "Remove default color spaces", 11073},
    {136, "GpevColorICCTaggedImage", "Image is ICC tagged", "Remove ICC profile", 11092},
    {135, "GpevColorICCTaggedText", "Text or line art is ICC tagged", "Remove ICC profile", 11091},
    {72, "GpevColorNonCalibratedColorUsed",
     "Colors other than calibrated gray or calibrated RGB are used",
     "Convert all colors to calibrated gray and RGB", 11085},
    {71, "GpevColorNonGrayOrRGBUsed", "Colors other than gray or RGB are used",
     "Convert all colors to gray and RGB", 11086},
    // The check items' own texts of 201527 and 201513 are kept.
    {62, "GpevSpotColorAlternate", "Alternate color space of spot color is not CMYK",
     "Convert alternate color space to CMYK", 11060},
    {56, "GpevColorIndexed", "Indexed color is used", nullptr, 0},
    {68, "GpevColorPatternShading", "Pattern or shading is used", nullptr, 0},
    {61, "GpevSpotColorAmbiguous", "Spot color names are ambiguous", nullptr, 0},
    {74, "GpevColorICCXImage", "Image is not tagged with", "Tag images with target ICC profile",
     11090},
    {73, "GpevColorICCXText", "Text or line art is not ICC tagged with",
     "Tag text or line art with target ICC profile", 11089},
    {50, "GpevColorRGB", "RGB color is used", "Convert to CMYK", 11003},
    {8, "GpevDefaultColorSpace", "Default color spaces do not conform to PDF/X-3:2002 requirements",
     "Set color spaces", 30041},
};

// The search goes through all levels below the part and includes hidden widgets, so a match proves
// that a widget exists, not that the user can see it.
template <typename Widget>
std::vector<Widget*> ColorSpaceWidgetsIn(QWidget* part) {
    const QList<Widget*> found = part->findChildren<Widget*>();
    return std::vector<Widget*>(found.begin(), found.end());
}

// The whole label text has to be equal; a label that merely contains the text does not count.
bool ColorSpaceShowsText(QWidget* part, const QString& text) {
    for (QLabel* label : ColorSpaceWidgetsIn<QLabel>(part))
        if (label->text() == text)
            return true;
    return false;
}

// Gives null when no box has this text, so callers assert the result before they use it. With two
// equal texts the first one found would win.
GvvCheckBoxWithVariable* ColorSpaceBoxNamed(QWidget* part, const QString& text) {
    for (auto* box : ColorSpaceWidgetsIn<GvvCheckBoxWithVariable>(part))
        if (box->text() == text)
            return box;
    return nullptr;
}

// The window is a fixture member and the panes are locals of the tests, so each pane is destroyed
// before the window it was built for.
class ColorSpaceCheckPanesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { profileeditortest::StartEditorLibraries(); }
    static void TearDownTestSuite() { profileeditortest::StopEditorLibraries(); }

    // An ASSERT cannot be used in a function that returns a value, so a null item is reported here
    // and still handed back to the caller.
    std::unique_ptr<GpetProfileItem> Item(int32_t type) {
        auto item = GpetProfileItemManager::Instance().CreateItem(type);
        EXPECT_NE(item, nullptr) << type;
        return item;
    }
    // The pane works on the caller's item and not on a copy, which is how the tests see a click in
    // the item's settings. The item must therefore outlive the pane, and declaring it first
    // ensures that.
    std::unique_ptr<GpevProfileItemPane> Pane(GpetProfileItem& item, QWidget& window) {
        return std::unique_ptr<GpevProfileItemPane>(
            GpevItemPaneFactory::Instance().CreateProfileItemPane(&item, nullptr, &window));
    }

    // The third argument says whether fixes are allowed; tests that need them forbidden make a
    // window of their own.
    ItemPaneWindow mWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, true, true};
};

// Each row goes through three stages: the texts of a new pane, one click on its fix, and a second
// pane that must show the stored result.
TEST_F(ColorSpaceCheckPanesTest, EveryPaneShowsItsTextsAndWritesItsFix) {
    for (const ColorSpaceCheckPaneCase& c : kColorSpaceCheckPanes) {
        SCOPED_TRACE(c.pane);
        auto item = Item(c.type);
        ASSERT_NE(item, nullptr);
        auto pane = Pane(*item, mWindow);
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), c.pane);
        EXPECT_FALSE(pane->GetCheckPart()->toolTip().isEmpty());
        // The RGB pane keeps its text inside a section that folds, so the text is looked for in
        // that section, and there must be exactly one such section.
        if (c.type == 50) {
            auto sections = ColorSpaceWidgetsIn<GQUIExpandCollapseWidget>(pane->GetCheckPart());
            ASSERT_EQ(sections.size(), 1u);
            EXPECT_TRUE(ColorSpaceShowsText(sections[0], c.check));
        } else {
            EXPECT_TRUE(ColorSpaceShowsText(pane->GetCheckPart(), c.check));
        }
        // Without a fix there is no box to find or click, so the row ends after checking that the
        // fix part has neither widgets nor a tooltip.
        if (!c.fix) {
            EXPECT_TRUE(pane->GetFixPart()->findChildren<QWidget*>().isEmpty());
            EXPECT_TRUE(pane->GetFixPart()->toolTip().isEmpty());
            continue;
        }
        EXPECT_FALSE(pane->GetFixPart()->toolTip().isEmpty());
        GvvCheckBoxWithVariable* fix = ColorSpaceBoxNamed(pane->GetFixPart(), c.fix);
        ASSERT_NE(fix, nullptr);
        EXPECT_FALSE(fix->isChecked()) << "the item's default";
        EXPECT_FALSE(ReadBoolSetting(*item, c.fixKey));
        // The spy is attached just before the click, so it counts that click alone. One click must
        // announce one change, not several.
        QSignalSpy changed(pane.get(), SIGNAL(ProfileItemChanged()));
        fix->click();
        EXPECT_TRUE(ReadBoolSetting(*item, c.fixKey));
        EXPECT_EQ(changed.count(), 1);
        // With the first pane gone the item is the only carrier of the change, so a checked box in
        // the rebuilt pane can only come from the stored setting.
        pane.reset();
        auto rebuilt = Pane(*item, mWindow);
        GvvCheckBoxWithVariable* shown = ColorSpaceBoxNamed(rebuilt->GetFixPart(), c.fix);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isChecked());
    }
}

TEST_F(ColorSpaceCheckPanesTest, FixesForbiddenDisableEveryFixWidget) {
    ItemPaneWindow forbidding(GpevItemPaneWindow::kProfileEditorWindow, 1, false, true);
    for (const ColorSpaceCheckPaneCase& c : kColorSpaceCheckPanes) {
        if (!c.fix)
            continue;
        SCOPED_TRACE(c.pane);
        // Both values are tried because a fix that is stored as on could enable the widgets that
        // depend on it, even though the window forbids fixes.
        for (const bool on : {false, true}) {
            auto item = Item(c.type);
            item->SetSetting(c.fixKey, MakeSettingValue<bool>(on));
            auto pane = Pane(*item, forbidding);
            const auto widgets = pane->GetFixPart()->findChildren<QWidget*>();
            ASSERT_FALSE(widgets.isEmpty());
            for (QWidget* widget : widgets) {
                // Only labels, buttons and profile choosers have to be disabled. Other widgets,
                // such as plain containers, are passed over.
                if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                    qobject_cast<GovSelectICCProfilePane*>(widget)) {
                    EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
                }
            }
        }
    }
}

TEST_F(ColorSpaceCheckPanesTest, TagComparisonPopups) {
    struct Case {
        int32_t type;
        int32_t key;
    };
    for (const Case& c : {Case{74, 11088}, Case{73, 11087}}) {
        SCOPED_TRACE(c.type);
        auto item = Item(c.type);
        EXPECT_EQ(ReadLongSetting(*item, c.key), 0) << "the item's default";
        // The default is 0, which a popup might show without reading the setting at all. Storing 1
        // makes the selected second entry prove that the value was read.
        item->SetSetting(c.key, MakeSettingValue<int32_t>(1));
        auto pane = Pane(*item, mWindow);
        const auto popups = ColorSpaceWidgetsIn<QComboBox>(pane->GetCheckPart());
        ASSERT_EQ(popups.size(), 1u);
        ASSERT_EQ(popups[0]->count(), 2);
        EXPECT_EQ(popups[0]->itemText(0), QString("any ICC profile"));
        EXPECT_EQ(popups[0]->itemText(1), QString("target ICC profile"));
        EXPECT_EQ(popups[0]->currentIndex(), 1);
        popups[0]->setCurrentIndex(0);
        const auto* stored = item->GetSetting(c.key);
        ASSERT_NE(stored, nullptr);
        // The popup's index has to be stored as an int32_t. Asserting the typed pointer first
        // keeps the next line from dereferencing null.
        ASSERT_NE(GetValueAs<int32_t>(stored->Get()), nullptr) << "a long";
        EXPECT_EQ(*GetValueAs<int32_t>(stored->Get()), 0);
    }
}

TEST_F(ColorSpaceCheckPanesTest, RGBSectionAndOption) {
    auto item = Item(50);
    EXPECT_TRUE(ReadBoolSetting(*item, 11011)) << "the item's default";
    EXPECT_FALSE(ReadBoolSetting(*item, 11015));
    // The section's open state is itself a setting, 11011. It starts out true, so it is turned off
    // first to let the button's click show up as a change back to true.
    item->SetSetting(11011, MakeSettingValue<bool>(false));
    auto pane = Pane(*item, mWindow);
    auto sections = ColorSpaceWidgetsIn<GQUIExpandCollapseWidget>(pane->GetCheckPart());
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_FALSE(sections[0]->IsExpanded());
    sections[0]->GetButton()->click();
    EXPECT_TRUE(ReadBoolSetting(*item, 11011));
    GvvCheckBoxWithVariable* option =
        ColorSpaceBoxNamed(pane->GetCheckPart(), "ICC based RGB is used");
    ASSERT_NE(option, nullptr);
    option->click();
    EXPECT_TRUE(ReadBoolSetting(*item, 11015));
    // The option belongs to the check part, so switching it on must leave the fix setting 11003
    // off.
    EXPECT_FALSE(ReadBoolSetting(*item, 11003));
}

// The choosers and their labels are usable only while fixes are allowed and the fix box is on. The
// row "forbidden, on" shows that a stored true is not enough: with fixes forbidden they stay
// disabled.
TEST_F(ColorSpaceCheckPanesTest, DefaultColorSpaceChoosersFollowTheFixBox) {
    struct Case {
        const char* name;
        bool allowFixes;
        bool fixOn;
        bool clickFix;
        bool enabled;
    };
    const Case cases[] = {
        {"allowed, off", true, false, false, false},
        {"allowed, off, then checked", true, false, true, true},
        {"allowed, on", true, true, false, true},
        {"forbidden, on", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemPaneWindow window(GpevItemPaneWindow::kProfileEditorWindow, 1, c.allowFixes, true);
        auto item = Item(8);
        item->SetSetting(30041, MakeSettingValue<bool>(c.fixOn));
        auto pane = Pane(*item, window);
        auto* colors = qobject_cast<GpevDefaultColorSpace*>(pane.get());
        ASSERT_NE(colors, nullptr);
        // This click comes after the pane is built, so it tests that the choosers follow the box
        // live and not just the value read at the start.
        if (c.clickFix)
            colors->GetFixBox()->click();
        for (QWidget* chooser :
             {colors->GetGrayChooser(), colors->GetRGBChooser(), colors->GetCMYKChooser()})
            EXPECT_EQ(chooser->isEnabled(), c.enabled);
        for (const char* text : {"Gray:", "RGB:", "CMYK:"}) {
            // Without this flag a pane that had no such label would pass, because the loop would
            // then compare nothing.
            bool found = false;
            for (QLabel* label : ColorSpaceWidgetsIn<QLabel>(pane->GetFixPart())) {
                if (label->text() == text) {
                    found = true;
                    EXPECT_EQ(label->isEnabled(), c.enabled) << text;
                }
            }
            EXPECT_TRUE(found) << text;
        }
    }
}

// Returns the path of the new profile. The flag selects gray; the callers pass false for the RGB
// profiles.
std::string ColorSpaceScratchProfile(const scratch::ScratchFolder& folder, bool gray,
                                     const char* description) {
    return icctest::MakeScratchProfile(folder, gray, description);
}

GSharedObject<GCICCProfile> ColorSpaceProfile(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(GPathName(GString(path.c_str())));
}

// The name comes back through an out parameter that starts empty. The tests read an empty result
// as "no profile stored under this key".
std::string ColorSpaceStoredProfileName(const GpetProfileItem& item, int32_t key) {
    GString name;
    item.GetICCProfileName(key, name);
    return QStringFromGString(name).toStdString();
}

TEST_F(ColorSpaceCheckPanesTest, DefaultColorSpaceStoresTheChosenProfiles) {
    scratch::ScratchFolder folder;
    const std::string gray = ColorSpaceScratchProfile(folder, true, "Scratch Gray 22");
    const std::string rgb = ColorSpaceScratchProfile(folder, false, "Scratch RGB 6504");
    const std::string cmyk = folder.Path("cmyk.icc");
    // The CMYK profile is copied into the scratch folder, so its path, like the other two, belongs
    // to this test and can be compared exactly further down.
    icctest::CopyFile(icctest::kDefaultCMYK, cmyk);

    auto item = Item(8);
    item->SetSetting(30041, MakeSettingValue<bool>(true));
    // Taken before the pane exists, so that a pane which writes to the item while it is being
    // built is noticed.
    const std::string before = ColorSpaceStoredProfileName(*item, 30042);
    auto pane = Pane(*item, mWindow);
    auto* colors = qobject_cast<GpevDefaultColorSpace*>(pane.get());
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(ColorSpaceStoredProfileName(*item, 30042), before) << "showing writes nothing";

    QSignalSpy changed(pane.get(), SIGNAL(ProfileItemChanged()));
    const std::pair<GovSelectICCProfilePane*, std::string> chosen[] = {
        {colors->GetGrayChooser(), gray},
        {colors->GetRGBChooser(), rgb},
        {colors->GetCMYKChooser(), cmyk}};
    // SetProfile changes the chooser from code, and valueChanged is then raised by name to play
    // the user's part. The count of 3 after the loop holds only if each chooser causes a single
    // change notice.
    for (const auto& [chooser, path] : chosen) {
        chooser->SetProfile(ColorSpaceProfile(path), true);
        ASSERT_EQ(chooser->GetSelectionMode(), GovSelectICCProfilePane::kModeProfile) << path;
        QMetaObject::invokeMethod(chooser, "valueChanged");
    }
    EXPECT_EQ(changed.count(), 3);
    const struct {
        int32_t key;
        std::string path;
    } stored[] = {{30042, gray}, {30043, rgb}, {30044, cmyk}};
    for (const auto& s : stored) {
        SCOPED_TRACE(s.key);
        // The stored name is compared with the description read from the file. The path is checked
        // as well, since two different files could carry the same description.
        EXPECT_EQ(ColorSpaceStoredProfileName(*item, s.key),
                  icctest::ExifField(s.path, "ProfileDescription"));
        GpetProfileItem::ProfileHandle profile;
        ASSERT_TRUE(item->GetICCProfileObject(s.key, profile));
        EXPECT_EQ(QStringFromGString(profile->GetPathName().GetString()).toStdString(), s.path);
    }
    // Comparing with a literal text makes sure the field reader gives real content; otherwise two
    // empty strings could have matched in the loop above.
    EXPECT_EQ(icctest::ExifField(gray, "ProfileDescription"), "Scratch Gray 22");

    // "None" in one chooser clears that profile only.
    colors->GetRGBChooser()->SetFlag(true);
    colors->GetRGBChooser()->SetSelectionMode(GovSelectICCProfilePane::kModeNone);
    QMetaObject::invokeMethod(colors->GetRGBChooser(), "valueChanged");
    EXPECT_EQ(ColorSpaceStoredProfileName(*item, 30043), "");
    // Clearing has to remove both the name and the profile object, and the gray profile must still
    // be there afterwards.
    GpetProfileItem::ProfileHandle none;
    EXPECT_FALSE(item->GetICCProfileObject(30043, none));
    EXPECT_EQ(ColorSpaceStoredProfileName(*item, 30042), "Scratch Gray 22");
}

// Only the chooser that changed may write its profile. If the pane stored all three on each
// change, the gray chooser, which has no usable profile to give, would wipe out what the item
// holds.
TEST_F(ColorSpaceCheckPanesTest, AMissingProfileStaysWhenAnotherChooserChanges) {
    scratch::ScratchFolder folder;
    const std::string rgb = ColorSpaceScratchProfile(folder, false, "Chosen RGB");
    auto item = Item(8);
    item->SetSetting(30041, MakeSettingValue<bool>(true));
    auto pane = Pane(*item, mWindow);
    auto* colors = qobject_cast<GpevDefaultColorSpace*>(pane.get());
    ASSERT_NE(colors, nullptr);
    // The gray chooser shows a stored profile that is not usable here.
    colors->GetGrayChooser()->SetSelectionMode(GovSelectICCProfilePane::kModeMissing);
    const std::string grayBefore = ColorSpaceStoredProfileName(*item, 30042);
    const std::string cmykBefore = ColorSpaceStoredProfileName(*item, 30044);
    colors->GetRGBChooser()->SetProfile(ColorSpaceProfile(rgb), true);
    QMetaObject::invokeMethod(colors->GetRGBChooser(), "valueChanged");
    EXPECT_EQ(ColorSpaceStoredProfileName(*item, 30043), "Chosen RGB");
    EXPECT_EQ(ColorSpaceStoredProfileName(*item, 30044), cmykBefore);
    EXPECT_EQ(ColorSpaceStoredProfileName(*item, 30042), grayBefore);
    GpetProfileItem::ProfileHandle kept;
    // The gray profile object must be available exactly when a name was stored before, so the test
    // holds whether or not the item starts with a gray profile.
    EXPECT_EQ(item->GetICCProfileObject(30042, kept), !grayBefore.empty());
}

// A long setting reads as 0 when the id holds another type, as 778 does with its bool, or holds
// nothing, as 779. A stored 0, as in 9410, gives the same answer, so callers cannot tell these
// cases apart by the result.
TEST(ColorManagementLongSetting, AnswersTheLongOfAnId) {
    GpetColorManagement item;
    item.SetDefaults();
    item.SetSetting(9410, MakeSettingValue<int32_t>(0));
    item.SetSetting(777, MakeSettingValue<int32_t>(42));
    item.SetSetting(778, MakeSettingValue<bool>(true));
    const struct {
        int32_t id;
        int32_t expected;
    } cases[] = {{9410, 0}, {777, 42}, {778, 0}, {779, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(item.GetLongSetting(c.id), c.expected) << c.id;
}

} // namespace
