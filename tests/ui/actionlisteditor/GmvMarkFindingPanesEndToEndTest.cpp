// The actions that find printer's marks, and the registration marks and separation names added, as
// the action-list editor shows them: each action added from the library gets its own pane; one
// change through a widget is saved and found again.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/marks/GOVMarksVisitors.h"

#include <QComboBox>

#include <functional>
#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvmarkfindingpanesendtoendtest {

struct MarkFindingCase {
    int32_t id;
    const char* paneClass;
    std::function<void(GMOvVisitorPane*)> change;
    std::function<void(const GOVisitorBase&)> check;
};

std::function<void(GMOvVisitorPane*)> Toggle(const char* key) {
    return [key](GMOvVisitorPane* pane) {
        auto* box = windowtest::PaneChild<GvvCheckBoxWithVariable>(pane, key);
        ASSERT_NE(box, nullptr) << key;
        box->click();
    };
}

std::function<void(GMOvVisitorPane*)> Length(const char* key, double points) {
    return [key, points](GMOvVisitorPane* pane) {
        auto* field = windowtest::PaneChild<GvvUnitSpinBoxWithVariable>(pane, key);
        ASSERT_NE(field, nullptr) << key;
        field->setValue(points);
    };
}

std::function<void(const GOVisitorBase&)> Flag(const char* key, bool wanted) {
    return [key, wanted](const GOVisitorBase& saved) {
        EXPECT_EQ(windowtest::StoredSetting<bool>(saved, key), wanted) << key;
    };
}

std::function<void(const GOVisitorBase&)> Points(const char* key, double wanted) {
    return [key, wanted](const GOVisitorBase& saved) {
        EXPECT_NEAR(windowtest::StoredSetting<double>(saved, key), wanted, 1e-9) << key;
    };
}

std::vector<MarkFindingCase> MarkFindingCases() {
    return {
        {4509, "GMOvSelectCropMarks", Length("Deviation", 1.5), Points("Deviation", 1.5)},
        {4512, "GMOvCheckCropMarks", Toggle("DetectExtraColor"), Flag("DetectExtraColor", true)},
        {4511, "GMOvChangeSetBoxFromMarks", Length("Deviation", 50), Points("Deviation", 50)},
        {4704, "GMOvSelectRegistrationMarks", Toggle("DetectExtraColor"),
         Flag("DetectExtraColor", true)},
        {4705, "GMOvSelectColorBars", Length("MaxPatchSize", 33), Points("MaxPatchSize", 33)},
        {4711, "GMOvChangeAddRegistrationMarks",
         [](GMOvVisitorPane* pane) {
             auto* style = windowtest::PaneChild<QComboBox>(pane, "MarkStyle");
             ASSERT_NE(style, nullptr);
             ASSERT_EQ(style->currentIndex(), 0);
             style->setCurrentIndex(1);
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(windowtest::StoredSetting<int32_t>(saved, "MarkStyle"), 1);
         }},
        {4808, "GMOvAddSeparationNames",
         [](GMOvVisitorPane* pane) {
             auto* rotation = windowtest::PaneChild<QComboBox>(pane, "Rotation");
             ASSERT_NE(rotation, nullptr);
             ASSERT_NE(rotation->currentIndex(), 3);
             rotation->setCurrentIndex(3);
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(windowtest::StoredSetting<int32_t>(saved, "Rotation"), 270);
         }},
        {4820, "GMOvAddColorBar", Toggle("ExcludeZero"), Flag("ExcludeZero", false)},
    };
}

class GmvMarkFindingPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
protected:
    static void SetUpTestSuite() {
        GOVInstallMarksVisitors();
        LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveMarksVisitors();
    }
};

TEST_F(GmvMarkFindingPanesEndToEndTest, AddedFromTheLibraryConfiguredSavedAndFoundAgain) {
    for (const MarkFindingCase& c : MarkFindingCases()) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        c.check(*saved);
    }
}

} // namespace gmvmarkfindingpanesendtoendtest
