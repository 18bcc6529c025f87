// The panes of the selection move, rotation and flip, the page-box move, the page rotation, the
// whole-page scaling and the split in half as the action-list editor shows them: each action
// added from the library gets its own pane; one setting changed through its widget is saved with
// the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "model/GOPageBoxTypeValue.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/geometry/GOVGeometryVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>
#include <memory>

namespace gmvselectionandpagetransformpanesendtoendtest {

using windowtest::PaneChild;

// The saved action's setting as a number: a bool as 0 or 1, a page box as its code.
double SelectionTransformStoredNumber(const GOVisitorBase& action, const char* key) {
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    if (const auto* box = GetValueAs<GOPage::PageBoxType>(held.Get()))
        return *box;
    if (const double* real = GetValueAs<double>(held.Get()))
        return *real;
    const int32_t* value = GetValueAs<int32_t>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : -99999;
}

std::function<void(GMOvVisitorPane*)> SelectionTransformPick(const char* name, int item) {
    return [name, item](GMOvVisitorPane* pane) {
        auto* combo = PaneChild<QComboBox>(pane, name);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(combo->currentIndex(), item) << "the pick changes the setting";
        combo->setCurrentIndex(item);
    };
}

std::function<void(GMOvVisitorPane*)> SelectionTransformClick(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        auto* button = PaneChild<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

std::function<void(GMOvVisitorPane*)> SelectionTransformLength(const char* name, double points) {
    return [name, points](GMOvVisitorPane* pane) {
        auto* box = PaneChild<GvvUnitSpinBoxWithVariable>(pane, name);
        ASSERT_NE(box, nullptr);
        box->setValue(points);
    };
}

class GmvSelectionAndPageTransformPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        GOVInstallGeometryVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveGeometryVisitors();
    }
};

TEST_F(GmvSelectionAndPageTransformPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    const struct {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        const char* key;
        double saved;
    } cases[] = {
        // Trim, crop, media, bleed, art: item 3 is the bleed box.
        {4308, "GMOvChangeMove", SelectionTransformPick("SourceBox", 3), "SourceBox", 5},
        {4729, "GMOvChangeMovePageBox", SelectionTransformClick("MoveType#2"), "MoveType", 2},
        {4729, "GMOvChangeMovePageBox", SelectionTransformLength("XTranslation", 10),
         "XTranslation", 10},
        {4309, "GMOvChangeRotateSelection", SelectionTransformPick("SourceBox", 5), "SourceBox", 6},
        {4897, "GMOvChangeFlipSelection", SelectionTransformClick("FlipHorizontally#1"),
         "FlipHorizontally", 0},
        {4340, "GMOvChangePageRotation", SelectionTransformPick("Rotate", 3), "Rotate", 180},
        {4303, "GMOvChangeScaleEntirePage", SelectionTransformLength("TargetPageWidth", 200),
         "TargetPageWidth", 200},
        {4303, "GMOvChangeScaleEntirePage", SelectionTransformPick("HeightScaleMode", 2),
         "HeightScaleMode", 2},
        // Media, bleed, trim, crop, art: item 0 is the media box.
        {4789, "GMOvChangeSplitPagesInHalf", SelectionTransformPick("PageBoxType", 0),
         "PageBoxType", 1},
        {4789, "GMOvChangeSplitPagesInHalf", SelectionTransformPick("SplitDirection", 2),
         "SplitDirection", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        ASSERT_TRUE(LibraryOffers(c.id));
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        EXPECT_DOUBLE_EQ(SelectionTransformStoredNumber(*saved, c.key), c.saved);
    }
}

} // namespace gmvselectionandpagetransformpanesendtoendtest
