/*
 * Drives the bleed and safe type zone panes through their widgets and checks what reaches the
 * profile item. Each test fills an item with its defaults, builds a pane on that item and a
 * fixture window, changes widgets, then reads the item's settings by number. Several tests build a
 * second pane on the same item, which shows that the state is read back from the settings. The
 * window decides whether fixes are allowed, so the same item can be tried under both conditions.
 */
#include "profiles/items/GpetCheckItemTexts.h"
#include "profiles/items/GpetPageBleed.h"
#include "profiles/items/GpetPageSafeTypeZone.h"
#include "profiles/items/standards/GpetStandardsRegistration.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/add-action-panes/GMOvDistancePictures.h"
#include "ui/profileitempanes/GpevPageMarginPanes.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedLayout>

#include <gtest/gtest.h>

namespace {

// Looks a setting up by number and reads it as T. If the setting is absent or GetValueAs gives
// null, the test is marked as failed with the key in the message, and T() is returned so that the
// caller's comparison still runs without touching a null pointer.
template <typename T>
T PageMarginPanesStored(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const T* value = stored ? GetValueAs<T>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "setting " << key;
    return value ? *value : T();
}

// Keeps the order of mLabels, because the tests compare the result as a whole list: the left or
// inner label has to come first and the bottom one last.
QStringList PageMarginPanesLabels(const GpevPageMarginGroup& group) {
    QStringList texts;
    for (QLabel* label : group.mLabels)
        texts << label->text();
    return texts;
}

// Mirroring renames just the horizontal pair; top and bottom read the same in both lists.
const QStringList kPageMarginPanesPlain = {"Left", "Right", "Top", "Bottom"};
const QStringList kPageMarginPanesMirrored = {"Inner", "Outer", "Top", "Bottom"};

// The items' texts as the profile library's start registers them, then the pane texts.
class PageMarginPanesTest : public ItemPaneTest {
protected:
    // This static function hides the one in ItemPaneTest, so the base set-up runs only because it
    // is called here by name.
    static void SetUpTestSuite() {
        RegisterCheckItemTexts();
        RegisterStandardsItemTexts();
        ItemPaneTest::SetUpTestSuite();
    }

    // The two windows differ in the third argument alone, which is the one that allows fixes. As
    // fixture members they outlive the panes, which are local to the test bodies and receive a
    // pointer to a window.
    ItemPaneWindow mWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, true, true};
    ItemPaneWindow mNoFixWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, false, true};
};

// The two margin groups have separate mirror settings, 6062 inside and 6068 beyond. After each
// click both the setting and the labels are checked, and the other group's labels must stay as
// they were.
TEST_F(PageMarginPanesTest, BleedMirrorRelabelsItsOwnGroup) {
    GpetPageBleed item;
    item.SetDefaults();
    GpevPageBleed pane(item, &mWindow);
    EXPECT_TRUE(pane.GetSection()->IsExpanded());
    EXPECT_EQ(PageMarginPanesLabels(pane.GetInsideGroup()), kPageMarginPanesPlain);
    EXPECT_EQ(pane.GetInsideGroup().mMirrorBox->text(), QString("Mirror horizontal margins"));
    pane.GetInsideGroup().mMirrorBox->setChecked(true);
    EXPECT_TRUE(PageMarginPanesStored<bool>(item, 6062));
    EXPECT_EQ(PageMarginPanesLabels(pane.GetInsideGroup()), kPageMarginPanesMirrored);
    EXPECT_EQ(PageMarginPanesLabels(pane.GetBeyondGroup()), kPageMarginPanesPlain);
    pane.GetBeyondGroup().mMirrorBox->setChecked(true);
    EXPECT_TRUE(PageMarginPanesStored<bool>(item, 6068));
    EXPECT_EQ(PageMarginPanesLabels(pane.GetBeyondGroup()), kPageMarginPanesMirrored);
    pane.GetInsideGroup().mMirrorBox->setChecked(false);
    EXPECT_EQ(PageMarginPanesLabels(pane.GetInsideGroup()), kPageMarginPanesPlain);

    // Built from a mirrored item, the labels start mirrored.
    GpevPageBleed rebuilt(item, &mWindow);
    // At this point 6062 is false and 6068 is true, so one rebuilt pane shows both label sets, and
    // a mix-up of the two settings would be noticed.
    EXPECT_EQ(PageMarginPanesLabels(rebuilt.GetInsideGroup()), kPageMarginPanesPlain);
    EXPECT_EQ(PageMarginPanesLabels(rebuilt.GetBeyondGroup()), kPageMarginPanesMirrored);
}

// The reference popup stores its index unchanged in 6063 and also decides which distance picture
// is on top and whether the label beside the beyond group is shown.
TEST_F(PageMarginPanesTest, BleedReferenceSwapsThePicture) {
    GpetPageBleed item;
    item.SetDefaults();
    GpevPageBleed pane(item, &mWindow);
    EXPECT_EQ(pane.GetReferencePopup()->itemText(0), QString("trim box"));
    EXPECT_EQ(pane.GetReferencePopup()->itemText(1), QString("bleed box"));
    // The rows go to 1 and back to 0, so the swap is tested in both directions. If the popup
    // already stands at 0, the first row emits no change and checks the pane as it was built.
    const struct {
        int index;
        bool labelShown;
        const char* picture;
    } cases[] = {{0, true, "GMOvDistanceBeyondTrimPane"},
                 {1, false, "GMOvDistanceToBleedPane"},
                 {0, true, "GMOvDistanceBeyondTrimPane"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        pane.GetReferencePopup()->setCurrentIndex(c.index);
        EXPECT_EQ(PageMarginPanesStored<int32_t>(item, 6063), c.index);
        // isHidden reports the widget's own hidden flag. isVisible would also depend on the
        // parents being shown, and this test never shows the pane.
        EXPECT_EQ(!pane.GetBeyondLabel()->isHidden(), c.labelShown);
        EXPECT_EQ(pane.GetBeyondLabel()->text(), QString("Bleed outside the trim box should be:"));
        EXPECT_STREQ(pane.GetPictureStack()->currentWidget()->metaObject()->className(), c.picture);
    }
    // The trim picture is not part of the swap: after the last switch there is still exactly one
    // in the check part.
    EXPECT_EQ(pane.GetCheckPart()->findChildren<GMOvDistanceToTrimPane*>().size(), 1);
}

// Writes through every kind of widget in the pane first and reads the item afterwards, so a widget
// that overwrote another one's setting would be caught.
TEST_F(PageMarginPanesTest, BleedBindsItsSettings) {
    GpetPageBleed item;
    item.SetDefaults();
    GpevPageBleed pane(item, &mWindow);
    // The eight values all differ, 1 to 4 inside and 10 to 13 beyond, so swapped rows or swapped
    // groups cannot pass.
    for (int row = 0; row < 4; ++row) {
        pane.GetInsideGroup().mFields[row]->setValue(1.0 + row);
        pane.GetBeyondGroup().mFields[row]->setValue(10.0 + row);
    }
    pane.GetSubpathsBox()->setChecked(true);
    pane.GetFixBox()->setChecked(true);
    pane.GetSection()->SetExpanded(false);
    // The margins lie in consecutive keys in row order: 6058 to 6061 inside and 6064 to 6067
    // beyond. For row 3 that means 4.0 in 6061 and 13.0 in 6067.
    for (int row = 0; row < 4; ++row) {
        EXPECT_DOUBLE_EQ(PageMarginPanesStored<double>(item, 6058 + row), 1.0 + row);
        EXPECT_DOUBLE_EQ(PageMarginPanesStored<double>(item, 6064 + row), 10.0 + row);
    }
    EXPECT_TRUE(PageMarginPanesStored<bool>(item, 6070));
    EXPECT_TRUE(PageMarginPanesStored<bool>(item, 6069));
    // 6038 holds whether the section is expanded, so it is false after the collapse above and the
    // rebuilt pane starts collapsed.
    EXPECT_FALSE(PageMarginPanesStored<bool>(item, 6038));
    GpevPageBleed rebuilt(item, &mWindow);
    EXPECT_FALSE(rebuilt.GetSection()->IsExpanded());
    EXPECT_DOUBLE_EQ(rebuilt.GetBeyondGroup().mFields[3]->value(), 13.0);
    EXPECT_EQ(rebuilt.GetSubpathsBox()->text(),
              QString("Treat subpaths of compound paths individually"));
}

// A window without fixes must disable the bleed fix box and leave the widgets that describe the
// check usable. The run with fixes allowed shows that the window makes the difference.
TEST_F(PageMarginPanesTest, FixesForbiddenDisableOnlyTheBleedFix) {
    for (const bool allowFixes : {true, false}) {
        SCOPED_TRACE(allowFixes);
        ItemPaneWindow& window = allowFixes ? mWindow : mNoFixWindow;
        GpetPageBleed bleed;
        bleed.SetDefaults();
        GpevPageBleed bleedPane(bleed, &window);
        EXPECT_EQ(bleedPane.GetFixBox()->isEnabled(), allowFixes);
        EXPECT_TRUE(bleedPane.GetReferencePopup()->isEnabled());
        EXPECT_TRUE(bleedPane.GetInsideGroup().mFields[0]->isEnabled());
        EXPECT_TRUE(bleedPane.GetSubpathsBox()->isEnabled());
        GpetPageSafeTypeZone zone;
        zone.SetDefaults();
        GpevPageSafeTypeZone zonePane(zone, &window);
        // The reduce box stays enabled in both windows, so it must not be tied to the window's
        // permission for fixes as the bleed fix box is.
        EXPECT_TRUE(zonePane.GetReduceBox()->isEnabled());
        EXPECT_TRUE(zonePane.GetMarginGroup().mFields[0]->isEnabled());
    }
}

TEST_F(PageMarginPanesTest, SafeTypeZoneBindsItsSettings) {
    GpetPageSafeTypeZone item;
    item.SetDefaults();
    GpevPageSafeTypeZone pane(item, &mWindow);
    // Stops the test if the list has another length, since the indexes used below, 4 for the art
    // box and 2 for the selection, rely on these five entries.
    ASSERT_EQ(pane.GetPageBoxPopup()->count(), 5);
    EXPECT_EQ(pane.GetPageBoxPopup()->itemText(4), QString("art box"));
    EXPECT_FALSE(pane.GetReduceBox()->isChecked());
    // The margins do not depend on the reduce box.
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(pane.GetMarginGroup().mFields[row]->isEnabled());
        // Stores 5, 10, 15 and 20 in 6046 to 6049. The setting is read straight after setValue, so
        // the field has to write at once and not when the pane closes.
        pane.GetMarginGroup().mFields[row]->setValue(5.0 * (row + 1));
        EXPECT_DOUBLE_EQ(PageMarginPanesStored<double>(item, 6046 + row), 5.0 * (row + 1));
    }
    pane.GetPageBoxPopup()->setCurrentIndex(2);
    pane.GetTextOnlyBox()->setChecked(true);
    pane.GetMarginGroup().mMirrorBox->setChecked(true);
    EXPECT_EQ(PageMarginPanesStored<int32_t>(item, 6044), 2);
    EXPECT_TRUE(PageMarginPanesStored<bool>(item, 6051));
    EXPECT_TRUE(PageMarginPanesStored<bool>(item, 6050));
    EXPECT_EQ(PageMarginPanesLabels(pane.GetMarginGroup()), kPageMarginPanesMirrored);
    pane.GetReduceBox()->setChecked(true);
    EXPECT_TRUE(PageMarginPanesStored<bool>(item, 6045));
    // Collapsing the section writes 6037, which the rebuilt pane reads to start collapsed.
    pane.GetSection()->SetExpanded(false);
    EXPECT_FALSE(PageMarginPanesStored<bool>(item, 6037));
    GpevPageSafeTypeZone rebuilt(item, &mWindow);
    EXPECT_EQ(PageMarginPanesLabels(rebuilt.GetMarginGroup()), kPageMarginPanesMirrored);
    EXPECT_EQ(rebuilt.GetPageBoxPopup()->currentIndex(), 2);
    EXPECT_FALSE(rebuilt.GetSection()->IsExpanded());
    EXPECT_FALSE(rebuilt.GetCheckPart()->toolTip().isEmpty());
}

} // namespace
