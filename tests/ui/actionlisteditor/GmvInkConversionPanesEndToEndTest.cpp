// The panes of the shading-to-solid and missing-colorant fixes and of the ink filter of
// normalized documents as the action-list editor shows them: each action added from the library
// gets its own pane; one setting changed through its widget is saved with the list and found
// again when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/ink/GOVInkAttributeValue.h"
#include "visitors/ink/GOVInkVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvinkconversionpanesendtoendtest {

using windowtest::PaneChild;

// The saved action's setting as text: a bool as "true" or "false", a number or attribute as its
// code, bytes quoted.
std::string InkStoredText(const GOVisitorBase& action, const char* key) {
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? "true" : "false";
    if (const auto* attribute =
            GetValueAs<GOVSelectSpotColorFromTolvaNormalizedPDFXMP::tInkAttribute>(held.Get()))
        return std::to_string(int(*attribute));
    if (const int32_t* value = GetValueAs<int32_t>(held.Get()))
        return std::to_string(*value);
    if (const GBuffer* bytes = GetValueAs<GBuffer>(held.Get()))
        return "'" + GBuffer::ToStdString(*bytes) + "'";
    return "?";
}

std::function<void(GMOvVisitorPane*)> InkClick(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        auto* button = PaneChild<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    };
}

class GmvInkConversionPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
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

TEST_F(GmvInkConversionPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    const auto attribute = [](GMOvVisitorPane* pane) {
        auto* popup = PaneChild<QComboBox>(pane, "AttributeFilterValue");
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->currentIndex(), 1);
        popup->setCurrentIndex(1);
    };
    const auto customMethod = [](GMOvVisitorPane* pane) {
        auto* method = PaneChild<GMOvMutatorComboBoxWithCustomValue>(pane, "MethodFilterValue");
        ASSERT_NE(method, nullptr);
        method->GetComboBox()->setCurrentIndex(11);
        method->GetLineEdit()->setText(QStringLiteral("digital"));
    };
    const struct {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        const char* key;
        const char* saved;
    } cases[] = {
        {4792, "GMOvChangeConvertShadingToSolid", InkClick("State#1"), "State", "1"},
        {4833, "GMOvChangeFixMissingColorants", InkClick("CreateSeparationFromDeviceNSpace"),
         "CreateSeparationFromDeviceNSpace", "true"},
        {4846, "GMOvSelectSpotColorFromTolvaNormalizedPDFXMP", InkClick("FilterByBook"),
         "FilterByBook", "true"},
        {4846, "GMOvSelectSpotColorFromTolvaNormalizedPDFXMP", attribute, "AttributeFilterValue",
         "1"},
        {4846, "GMOvSelectSpotColorFromTolvaNormalizedPDFXMP", customMethod, "MethodFilterValue",
         "'digital'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        EXPECT_EQ(InkStoredText(*saved, c.key), c.saved);
    }
}

} // namespace gmvinkconversionpanesendtoendtest
