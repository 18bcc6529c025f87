/*
 * Checks the page size panes: their widgets' settings, the fix text that spells the size, the
 * anchor codes, and which widgets are shown or enabled. Tests either write settings before
 * building a pane, to see what it shows, or change widgets and read the settings back, often with
 * a second pane built on the same item. Lengths are stored in points, while the fix text uses the
 * default unit, which lives outside the panes. The fixture therefore saves that unit before each
 * test and restores it afterwards.
 */
#include "core/localization/GLengthUnits.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "profiles/items/GpetCheckItemTexts.h"
#include "profiles/items/GpetDefaultColorSpaceAndPageItems.h"
#include "profiles/items/GpetPageSizeItems.h"
#include "profiles/items/standards/GpetStandardsRegistration.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUINinePointControl.h"
#include "ui/profileitempanes/GpevPageSizePanes.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOVariableBindings.h"

#include <QComboBox>
#include <QLabel>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A null result fails the test but does not end it: the caller goes on with T(), so a later
// expectation of 0 or false may hold while the test is still reported as failed under the
// setting's number.
template <typename T>
T PageSizePanesStored(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const T* value = stored ? GetValueAs<T>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "setting " << key;
    return value ? *value : T();
}

// Writes to the item directly, past any pane. The tests call it before they build the pane, so
// that the pane reads the value during construction.
template <typename T>
void PageSizePanesStore(GpetProfileItem& item, int32_t key, const T& value) {
    item.SetSetting(key, MakeSettingValue<T>(value));
}

// The control keeps two points, one for the reference and one for the object. The panes are
// expected to hold them equal, so a difference is reported and one of them is enough as the
// result.
int32_t PageSizePanesPoint(const GQUINinePointControl* control) {
    int32_t reference = 0;
    int32_t object = 0;
    control->GetValue(reference, object);
    EXPECT_EQ(reference, object);
    return reference;
}

// The user drops the marker on a point: the control then announces its new value.
void PageSizePanesChoose(GQUINinePointControl* control, int32_t point) {
    control->SetValue(point, point);
    // The signal is found by its name at run time, so renaming it would still compile and the pane
    // would simply not hear of the choice. Within one thread the call is direct: connected slots
    // have finished when it returns.
    QMetaObject::invokeMethod(control, "ValueChanged");
}

// The items' texts as the profile library's start registers them, then the pane texts; lengths
// in a unit the test chooses.
class PageSizePanesTest : public ItemPaneTest {
protected:
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        RegisterUnitStrings();
        RegisterCheckItemTexts();
        RegisterStandardsItemTexts();
        ItemPaneTest::SetUpTestSuite();
    }
    // Tests change the default unit, which would otherwise carry over into the next one. TearDown
    // also runs after a failed ASSERT, so the restore does not depend on the test reaching its
    // end.
    void SetUp() override { mUnit = GetDefaultUnit(); }
    void TearDown() override { SetDefaultUnit(mUnit); }

    int32_t mUnit = 0;
    ItemPaneWindow mWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, true, true};
    ItemPaneWindow mNoFixWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, false, true};
};

// The same stored size is spelled in three units: 4 gives millimetres, 2 inches and 0 points. The
// expected texts include the space at the end.
TEST_F(PageSizePanesTest, FixTextSpellsTheSizeInTheUsersUnit) {
    SetDefaultUnit(4);
    GpetPageSize item;
    item.SetDefaults();
    // An A4 page in points: 595.276 / 72 * 25.4 is 210.00014, shown with four decimals as
    // 210.0001mm, and 841.89 becomes 297.0001mm in the same way.
    PageSizePanesStore<double>(item, 6012, 595.276);
    PageSizePanesStore<double>(item, 6013, 841.89);
    GpevPageSize pane(item, &mWindow);
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Set page size to 210.0001mm by 297.0001mm "));
    // The unit changes elsewhere: the pane hears of it.
    SetDefaultUnit(2);
    // No call goes to the pane between the change of unit and this check. Inches get five
    // decimals: 595.276 / 72 is 8.26772.
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Set page size to 8.26772in by 11.69292in "));
    SetDefaultUnit(0);
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Set page size to 595.2760pt by 841.8900pt "))
        << "a point is shorter than an inch: 4 decimals";
}

// The fix text must be spelled anew after an edited size as well as after a variable is set, and a
// variable's name takes the place of the number.
TEST_F(PageSizePanesTest, FixTextFollowsSizesAndVariables) {
    SetDefaultUnit(2);
    GpetPageSize item;
    item.SetDefaults();
    const GString other("Other");
    // Binds a variable to 6072, which is the tolerance and not one of the sizes. The fix text must
    // ignore it and still spell both sizes as numbers.
    GName key;
    key.Assign(GBuffer("6072"));
    item.GetVariableBindings().Rebind(key, &other);
    GpevPageSize pane(item, &mWindow);
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Set page size to 0.00000in by 0.00000in "));
    // The field takes points and the text shows inches: 144 / 72 is 2.00000in. The height below
    // works alike, with 36 / 72 giving 0.50000in.
    pane.GetWidthField()->setValue(144.0);
    EXPECT_DOUBLE_EQ(PageSizePanesStored<double>(item, 6012), 144.0);
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Set page size to 2.00000in by 0.00000in "));
    GvvLineEditWithVariable* width = pane.GetWidthField()->GetLineEditWithVariable();
    width->SetVariable("PaperWidth");
    // The expected texts below are built from this name. With an empty name, a text that left the
    // width out would match them.
    ASSERT_FALSE(width->GetVariableDisplayName().isEmpty());
    EXPECT_EQ(pane.GetFixBox()->text(),
              "Set page size to " + width->GetVariableDisplayName() + " by 0.00000in ");
    pane.GetHeightField()->setValue(36.0);
    // Editing the height spells the whole text again, and the width must still appear as its
    // variable and not fall back to 2.00000in.
    EXPECT_EQ(pane.GetFixBox()->text(),
              "Set page size to " + width->GetVariableDisplayName() + " by 0.50000in ");
}

TEST_F(PageSizePanesTest, PageSizeBindsItsSettings) {
    GpetPageSize item;
    item.SetDefaults();
    GpevPageSize pane(item, &mWindow);
    // These are the item's defaults as the pane shows them, before anything is changed: tolerance
    // 5, orientation ignored, placement 1 and the anchor at the bottom left.
    EXPECT_DOUBLE_EQ(pane.GetToleranceField()->value(), 5.0);
    EXPECT_TRUE(pane.GetOrientationBox()->isChecked());
    EXPECT_EQ(pane.GetOrientationBox()->text(), QString("Ignore page orientation"));
    EXPECT_EQ(pane.GetPlacementPopup()->currentIndex(), 1);
    EXPECT_EQ(pane.GetPlacementPopup()->itemText(0), QString("shrink to fit"));
    EXPECT_EQ(PageSizePanesPoint(pane.GetAnchorControl()), GQUINinePointControl::kBottomLeft);
    EXPECT_FALSE(pane.GetAnchorControl()->isHidden());

    pane.GetToleranceField()->setValue(2.5);
    pane.GetOrientationBox()->setChecked(false);
    pane.GetFixBox()->setChecked(true);
    EXPECT_TRUE(pane.GetAnchorControl()->isEnabled());
    // The anchor is chosen while it is still shown, because placement 0 in the next step hides it.
    // Its code 3 must remain in 6029 all the same.
    PageSizePanesChoose(pane.GetAnchorControl(), GQUINinePointControl::kTopRight);
    pane.GetPlacementPopup()->setCurrentIndex(0);
    EXPECT_TRUE(pane.GetAnchorControl()->isHidden()) << "shrinking needs no anchor";
    EXPECT_DOUBLE_EQ(PageSizePanesStored<double>(item, 6072), 2.5);
    EXPECT_FALSE(PageSizePanesStored<bool>(item, 6073));
    EXPECT_TRUE(PageSizePanesStored<bool>(item, 6018));
    EXPECT_EQ(PageSizePanesStored<int32_t>(item, 6029), 3);
    EXPECT_EQ(PageSizePanesStored<int32_t>(item, 6032), 0);

    GpevPageSize rebuilt(item, &mWindow);
    // Although hidden, the anchor of the rebuilt pane stands at the top right, so choosing another
    // placement later brings the earlier choice back into view.
    EXPECT_EQ(PageSizePanesPoint(rebuilt.GetAnchorControl()), GQUINinePointControl::kTopRight);
    EXPECT_TRUE(rebuilt.GetAnchorControl()->isHidden());
    EXPECT_DOUBLE_EQ(rebuilt.GetToleranceField()->value(), 2.5);
}

// The settings hold anchor codes of their own, not the control's point values. The first table
// checks the way from code to point, the second the way from point to code.
TEST_F(PageSizePanesTest, AnchorCodesAndPoints) {
    // Codes 0 to 4 stand for the four corners and the centre. 7 has no point and is shown at the
    // bottom left, but the item must keep the 7, since building a pane may not change the profile.
    const struct {
        int32_t stored;
        int32_t shown;
    } shownCases[] = {
        {0, GQUINinePointControl::kBottomLeft}, {1, GQUINinePointControl::kBottomRight},
        {2, GQUINinePointControl::kTopLeft},    {3, GQUINinePointControl::kTopRight},
        {4, GQUINinePointControl::kCentre},     {7, GQUINinePointControl::kBottomLeft}};
    for (const auto& c : shownCases) {
        SCOPED_TRACE(c.stored);
        GpetPageSize item;
        item.SetDefaults();
        PageSizePanesStore<int32_t>(item, 6029, c.stored);
        GpevPageSize pane(item, &mWindow);
        EXPECT_EQ(PageSizePanesPoint(pane.GetAnchorControl()), c.shown);
        EXPECT_EQ(PageSizePanesStored<int32_t>(item, 6029), c.stored) << "building writes nothing";
    }
    // Points without a code of their own, such as top centre and middle right, are written as 0,
    // the code for the bottom left. The codes are the same here as in the page size item, though
    // the key is 6023.
    const struct {
        int32_t point;
        int32_t written;
    } writtenCases[] = {{GQUINinePointControl::kBottomRight, 1},
                        {GQUINinePointControl::kTopLeft, 2},
                        {GQUINinePointControl::kCentre, 4},
                        {GQUINinePointControl::kTopCentre, 0},
                        {GQUINinePointControl::kMiddleRight, 0}};
    for (const auto& c : writtenCases) {
        SCOPED_TRACE(c.point);
        GpetDifferentPageSize item;
        item.SetDefaults();
        // Stored ahead of the pane, so that the pane is built with its fix already switched on.
        PageSizePanesStore<bool>(item, 6018, true);
        GpevDifferentPageSize pane(item, &mWindow);
        PageSizePanesChoose(pane.GetAnchorControl(), c.point);
        EXPECT_EQ(PageSizePanesStored<int32_t>(item, 6023), c.written);
    }
}

// Goes through four panes in both windows. Widgets that belong to the fix follow the window's
// permission, and those that describe the check stay enabled.
TEST_F(PageSizePanesTest, FixesForbiddenDisableTheFixWidgets) {
    for (const bool allowFixes : {true, false}) {
        SCOPED_TRACE(allowFixes);
        ItemPaneWindow& window = allowFixes ? mWindow : mNoFixWindow;
        GpetPageSize size;
        size.SetDefaults();
        GpevPageSize sizePane(size, &window);
        // The fix is switched on so that an unchecked box cannot be the reason for a disabled
        // option. setChecked works on a disabled box too, so the window without fixes gets the
        // same treatment.
        sizePane.GetFixBox()->setChecked(true);
        // The casts give the list one element type; a range over a braced list of different
        // pointer types would not compile.
        for (QWidget* widget : {static_cast<QWidget*>(sizePane.GetFixBox()),
                                static_cast<QWidget*>(sizePane.GetPlacementPopup()),
                                static_cast<QWidget*>(sizePane.GetAnchorControl())})
            EXPECT_EQ(widget->isEnabled(), allowFixes) << widget->metaObject()->className();
        EXPECT_TRUE(sizePane.GetWidthField()->isEnabled());

        GpetDifferentPageSize different;
        different.SetDefaults();
        GpevDifferentPageSize differentPane(different, &window);
        differentPane.GetFixBox()->setChecked(true);
        // In this pane the width field belongs to the fix, as the size to scale to, so it is
        // disabled along with it. In the page size pane above, the width is part of the check and
        // stays enabled.
        for (QWidget* widget : {static_cast<QWidget*>(differentPane.GetFixBox()),
                                static_cast<QWidget*>(differentPane.GetSizePopup()),
                                static_cast<QWidget*>(differentPane.GetWidthField()),
                                static_cast<QWidget*>(differentPane.GetByLabel()),
                                static_cast<QWidget*>(differentPane.GetAnchorControl())})
            EXPECT_EQ(widget->isEnabled(), allowFixes) << widget->metaObject()->className();

        GpetDifferentPageOrientations orientations;
        orientations.SetDefaults();
        GpevDifferentPageOrientations orientationsPane(orientations, &window);
        orientationsPane.GetFixBox()->setChecked(true);
        EXPECT_EQ(orientationsPane.GetFixBox()->isEnabled(), allowFixes);
        EXPECT_EQ(orientationsPane.GetOrientationPopup()->isEnabled(), allowFixes);
        EXPECT_EQ(orientationsPane.GetOrientationPopup()->currentIndex(), 2);
        EXPECT_EQ(orientationsPane.GetOrientationPopup()->itemText(2),
                  QString("the most prevalent orientation"));

        GpetPageSizeFitToRows rows;
        rows.SetDefaults();
        GpevPageSizeFitToRows rowsPane(rows, &window);
        // This fix box is left unchecked, as its own enabled state is all that is looked at and
        // must not depend on being checked.
        EXPECT_EQ(rowsPane.GetFixBox()->isEnabled(), allowFixes);
        EXPECT_TRUE(rowsPane.GetSizeField()->isEnabled());
    }
}

// The width, the height and the label between them appear together, for the entry "custom size" at
// index 2 and for no other.
TEST_F(PageSizePanesTest, DifferentSizesShowTheCustomSizeOnlyForIt) {
    GpetDifferentPageSize item;
    item.SetDefaults();
    GpevDifferentPageSize pane(item, &mWindow);
    QComboBox* size = pane.GetSizePopup();
    ASSERT_EQ(size->count(), 3);
    EXPECT_EQ(size->itemText(2), QString("custom size"));
    // Here the anchor starts at the centre, unlike the page size item, which starts at the bottom
    // left.
    EXPECT_EQ(PageSizePanesPoint(pane.GetAnchorControl()), GQUINinePointControl::kCentre);
    // Index 2 comes between the other two, so the fields have to appear and then disappear again.
    const struct {
        int index;
        bool custom;
    } cases[] = {{0, false}, {2, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        size->setCurrentIndex(c.index);
        EXPECT_EQ(PageSizePanesStored<int32_t>(item, 6020), c.index);
        EXPECT_EQ(!pane.GetWidthField()->isHidden(), c.custom);
        EXPECT_EQ(!pane.GetByLabel()->isHidden(), c.custom);
        EXPECT_EQ(!pane.GetHeightField()->isHidden(), c.custom);
    }
    pane.GetPlacementPopup()->setCurrentIndex(0);
    EXPECT_TRUE(pane.GetAnchorControl()->isHidden());
    EXPECT_EQ(PageSizePanesStored<int32_t>(item, 6024), 0);
    pane.GetFixBox()->setChecked(true);
    // The loop above ended at index 1, so the custom size is chosen again before the fields are
    // filled. The rebuilt pane must then show them, with the anchor hidden by placement 0.
    size->setCurrentIndex(2);
    pane.GetWidthField()->setValue(300.0);
    pane.GetHeightField()->setValue(400.0);
    EXPECT_DOUBLE_EQ(PageSizePanesStored<double>(item, 6021), 300.0);
    EXPECT_DOUBLE_EQ(PageSizePanesStored<double>(item, 6022), 400.0);
    GpevDifferentPageSize rebuilt(item, &mWindow);
    EXPECT_FALSE(rebuilt.GetWidthField()->isHidden());
    EXPECT_TRUE(rebuilt.GetAnchorControl()->isHidden());
}

// The column and row panes share the base GpevPageSizeFitPane and differ in texts and keys, so one
// body tests both from a table. A key taken from the wrong pane shows up as a missing or unchanged
// setting.
TEST_F(PageSizePanesTest, FitPanesBindTheirGrid) {
    const struct {
        int32_t type;
        const char* title;
        const char* fix;
        int32_t size;
        int32_t spacing;
        int32_t section;
        int32_t fixKey;
    } cases[] = {{39, "Page width is not a multiple of columns", "Scale page width to fit columns",
                  6014, 6015, 6036, 6030},
                 {40, "Page height is not a multiple of rows", "Scale page height to fit rows",
                  6016, 6017, 6035, 6031}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Declared ahead of the panes, which are built on it, so that it is destroyed after them
        // at the end of each round.
        std::unique_ptr<GpetProfileItem> item;
        if (c.type == 39)
            item = std::make_unique<GpetPageSizeFitToColumns>();
        else
            item = std::make_unique<GpetPageSizeFitToRows>();
        item->SetDefaults();
        // Builds the pane that fits the item, and is called twice on the same item. The return
        // type has to be spelled out, because the two branches return different pointer types.
        auto make = [&]() -> std::unique_ptr<GpevPageSizeFitPane> {
            if (c.type == 39)
                return std::make_unique<GpevPageSizeFitToColumns>(*item, &mWindow);
            return std::make_unique<GpevPageSizeFitToRows>(*item, &mWindow);
        };
        auto pane = make();
        EXPECT_TRUE(pane->GetSection()->IsExpanded());
        EXPECT_EQ(pane->GetFixBox()->text(), QString(c.fix));
        bool titled = false;
        // The title is looked for among all labels below the section, so the test does not depend
        // on where the section places it.
        for (auto* label : pane->GetSection()->findChildren<QLabel*>())
            titled = titled || label->text() == c.title;
        EXPECT_TRUE(titled);
        pane->GetSizeField()->setValue(100.0);
        pane->GetSpacingField()->setValue(12.0);
        pane->GetFixBox()->setChecked(true);
        pane->GetSection()->SetExpanded(false);
        EXPECT_DOUBLE_EQ(PageSizePanesStored<double>(*item, c.size), 100.0);
        EXPECT_DOUBLE_EQ(PageSizePanesStored<double>(*item, c.spacing), 12.0);
        EXPECT_TRUE(PageSizePanesStored<bool>(*item, c.fixKey));
        EXPECT_FALSE(PageSizePanesStored<bool>(*item, c.section));
        // The new pane is built before the assignment destroys the old one, so for a moment both
        // exist on the same item. What the new one shows comes from the settings written above.
        pane = make();
        EXPECT_FALSE(pane->GetSection()->IsExpanded());
        EXPECT_DOUBLE_EQ(pane->GetSpacingField()->value(), 12.0);
    }
}

} // namespace
