// The panes of the overprint-mode, halftone-origin, black-point compensation and blend-mode
// removal fixes and of the black-point compensation, process-colorant and black-and-white selects
// as the action-list editor shows them: each action added from the library gets its own pane; one
// setting changed through its widget is saved with the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/localization/GTriState.h"
#include "ui/paneframework/widgets/GMOvHTOValuePane.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/ink/GOVBlackAndWhiteMethodValue.h"
#include "visitors/ink/GOVInkVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>
#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvpressparameterpanesendtoendtest {

using windowtest::PaneChild;

// The saved action's setting as a number: a bool as 0 or 1, a three-state or method as its code.
double PressStoredNumber(const GOVisitorBase& action, const char* key) {
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    if (const GTriState* state = GetValueAs<GTriState>(held.Get()))
        return int(*state);
    if (const auto* method = GetValueAs<GOVSelectBlackAndWhiteObjects::tMethod>(held.Get()))
        return int(*method);
    if (const double* real = GetValueAs<double>(held.Get()))
        return *real;
    const int32_t* value = GetValueAs<int32_t>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : -99999;
}

std::function<void(GMOvVisitorPane*)> PressPick(const char* name, int item) {
    return [name, item](GMOvVisitorPane* pane) {
        auto* combo = PaneChild<QComboBox>(pane, name);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(combo->currentIndex(), item) << "the pick changes the setting";
        combo->setCurrentIndex(item);
    };
}

std::function<void(GMOvVisitorPane*)> PressClick(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (auto* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

class GmvPressParameterPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        GOVInstallInkVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveInkVisitors();
    }
};

TEST_F(GmvPressParameterPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    const auto halftoneX = [](GMOvVisitorPane* pane) {
        auto* origin = PaneChild<GMOvHTOValuePane>(pane, "HTOValue");
        ASSERT_NE(origin, nullptr);
        origin->GetXBox()->setValue(36);
    };
    const struct {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        // nullptr: the action has no setting.
        const char* key;
        double saved;
    } cases[] = {
        {3232, "GMOvChangeOPM", PressClick("State#1"), "State", 1},
        {4949, "GMOvChangeHalftoneOrigin", halftoneX, "HTOX", 36},
        {4972, "GMOvChangeBlackPointCompensation", PressPick("UseBlackPointCompensation", 1),
         "UseBlackPointCompensation", 0},
        {4954, "GMOvSelectBlackPointCompensation", PressClick("AnyBlackPointCompensation#1"),
         "AnyBlackPointCompensation", 0},
        {4935, "GMOvChangeRemoveBlendModes", [](GMOvVisitorPane*) {}, nullptr, 0},
        {4912, "GMOvSelectProcessColorant", PressClick("Magenta"), "Magenta", 0},
        {4879, "GMOvSelectBlackAndWhiteObjects", PressPick("Method", 0), "Method", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        if (c.key) {
            EXPECT_DOUBLE_EQ(PressStoredNumber(*saved, c.key), c.saved);
        }
    }
}

} // namespace gmvpressparameterpanesendtoendtest
