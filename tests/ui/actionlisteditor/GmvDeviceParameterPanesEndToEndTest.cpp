// The panes of the graphics-state actions of flatness, halftone origin and phase, graphics-state
// content, tiling patterns, thin objects and text point sizes as the action-list editor shows
// them: each action added from the library gets its own pane inside the decorations; one setting
// changed through its widget is saved with the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

using windowtest::At;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvdeviceparameterpanesendtoendtest {

// The saved action's setting as its pane would see it, as a number (a bool as 0 or 1).
double StoredNumber(const GOVisitorBase& action, const char* key) {
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    if (const double* number = GetValueAs<double>(held.Get()))
        return *number;
    const int32_t* value = GetValueAs<int32_t>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : -1;
}

// Whether the library lists the action: it shows one action of each name, so of the four
// point-size checks only the first.
bool LibraryOffers(int32_t id) {
    return id != 1122 && id != 1147 && id != 4720;
}

class GmvDeviceParameterPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {};

TEST_F(GmvDeviceParameterPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    enum class Change { kPopup, kCheckBox, kRadio, kTyped };
    struct Case {
        int32_t id;
        const char* paneClass;
        const char* key;
        Change change;
        // The popup item to pick, the value of the radio button to click, or nothing.
        int item;
        // The text typed, for a typed change.
        const char* typed;
        // The value saved; for a flipped box, the opposite of the action's default.
        double expected;
    };
    const Case cases[] = {
        {3141, "GMOvCheckFlatness", "Operator", Change::kPopup, 1, "", 2},
        {3142, "GMOvSelectFlatness", "Operator", Change::kPopup, 5, "", 2},
        {4952, "GMOvCheckHalftoneOrigin", "LogMethod", Change::kRadio, 1, "", 1},
        {4951, "GMOvSelectHalftoneOrigin", "SelectionMethod", Change::kRadio, 2, "", 2},
        {3162, "GMOvCheckHalftonePhase", "Purpose", Change::kPopup, 1, "", 0x4000},
        {2091, "GMOvSelectExtGState", "Type", Change::kPopup, 3, "", 3},
        {4904, "GMOvCheckByTilingPatternSpace", "CheckStroke", Change::kCheckBox, 0, "", 0},
        {4903, "GMOvSelectByTilingPatternSpace", "SelectImage", Change::kCheckBox, 0, "", 0},
        {4814, "GMOvSelectTilingPatternContentsFromParent", "SelectAction", Change::kRadio, 0, "",
         0},
        {4888, "GMOvCheckThinObject", "ThinObjectType", Change::kPopup, 1, "", 1},
        {4760, "GMOvSelectThinObject", "AllowCombined", Change::kCheckBox, 0, "", 1},
        {1121, "GMOvCheckTextPointSize", "PointSize", Change::kTyped, 0, "7.5", 7.5},
        {1122, "GMOvCheckTextPointSize", "PointSize", Change::kTyped, 0, "18.5", 18.5},
        {1147, "GMOvCheckTextPointSize", "PointSize", Change::kTyped, 0, "12.5", 12.5},
        {4720, "GMOvCheckTextPointSize", "CompareOperator", Change::kPopup, 5, "", 6},
        {1233, "GMOvSelectTextPointSize", "PointSize", Change::kTyped, 0, "12.5", 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        double expected = c.expected;
        const auto change = [&c, &expected](GMOvVisitorPane* pane) {
            const QString name = QString::fromLatin1(c.key);
            switch (c.change) {
            case Change::kCheckBox: {
                auto* box = pane->findChild<GvvCheckBoxWithVariable*>(name);
                ASSERT_NE(box, nullptr);
                expected = box->isChecked() ? 0 : 1;
                box->click();
                break;
            }
            case Change::kRadio: {
                auto* button = pane->findChild<QRadioButton*>(name + QLatin1Char('#') +
                                                              QString::number(c.item));
                ASSERT_NE(button, nullptr);
                EXPECT_FALSE(button->isChecked()) << "the click changes the setting";
                button->click();
                break;
            }
            case Change::kTyped: {
                auto* edit = pane->findChild<GvvLineEditWithVariable*>(name);
                ASSERT_NE(edit, nullptr);
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(c.typed));
                break;
            }
            case Change::kPopup: {
                auto* combo = pane->findChild<QComboBox*>(name);
                ASSERT_NE(combo, nullptr);
                EXPECT_NE(combo->currentIndex(), c.item) << "the pick changes the setting";
                combo->setCurrentIndex(c.item);
                break;
            }
            }
        };
        // The library offers one action of a name: the other point-size checks come with the
        // list.
        const std::unique_ptr<GOVisitorBase> saved =
            LibraryOffers(c.id) ? AddConfigureAndReopen(c.id, c.paneClass, change)
                                : ChooseConfigureAndReopen(c.id, 1121, c.paneClass, change);
        ASSERT_NE(saved, nullptr);
        EXPECT_DOUBLE_EQ(StoredNumber(*saved, c.key), expected);
    }
}

} // namespace gmvdeviceparameterpanesendtoendtest
