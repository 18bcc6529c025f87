// The panes of the page-content transforms, the page-box scaling, the object order, the ProcSet
// fix and the rendering-parameter change as the action-list editor shows them: each action added
// from the library (or, for an action the library lists under another of its name, stored in a
// list and chosen there) gets its own pane; one setting changed through its widget is saved with
// the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "model/GOPageBoxTypeValue.h"
#include "pdf/objects/GAWriteProcSetValue.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/editing/GOVEditingVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvpagetransformpanesendtoendtest {

using windowtest::PaneChild;

// The saved action's setting as a number: a bool as 0 or 1, a page box or ProcSet option as its
// code.
double TransformStoredNumber(const GOVisitorBase& action, const char* key) {
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    if (const auto* box = GetValueAs<GOPage::PageBoxType>(held.Get()))
        return *box;
    if (const auto* option = GetValueAs<GADocParams::WriteProcSet>(held.Get()))
        return *option;
    if (const double* real = GetValueAs<double>(held.Get()))
        return *real;
    const int32_t* value = GetValueAs<int32_t>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : -99999;
}

std::function<void(GMOvVisitorPane*)> TransformPick(const char* name, int item) {
    return [name, item](GMOvVisitorPane* pane) {
        auto* combo = PaneChild<QComboBox>(pane, name);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(combo->currentIndex(), item) << "the pick changes the setting";
        combo->setCurrentIndex(item);
    };
}

std::function<void(GMOvVisitorPane*)> TransformClick(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (auto* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

std::function<void(GMOvVisitorPane*)> TransformType(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromLatin1(text));
    };
}

std::function<void(GMOvVisitorPane*)> TransformLength(const char* name, double points) {
    return [name, points](GMOvVisitorPane* pane) {
        if (auto* box = PaneChild<GvvUnitSpinBoxWithVariable>(pane, name))
            box->setValue(points);
    };
}

class GmvPageTransformPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        GOVInstallEditingVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveEditingVisitors();
    }
};

TEST_F(GmvPageTransformPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    const struct {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        const char* key;
        double saved;
    } cases[] = {
        {1056, "GMOvChangeMovePageContents", TransformLength("TransformX", 36), "TransformX", 36},
        {1049, "GMOvChangeMovePageContToCenter", TransformPick("PageBoxType", 3), "PageBoxType", 4},
        // Each corner's pane writes the pair's code; the id stays.
        {1050, "GMOvChangeMovePageContToCrn", TransformPick("HorizontalSide", 0), "OperationType",
         5},
        {1051, "GMOvChangeMovePageContToCrn", TransformPick("VerticalSide", 1), "OperationType", 4},
        {1052, "GMOvChangeMovePageContToCrn", TransformPick("VerticalSide", 0), "OperationType", 3},
        {1053, "GMOvChangeMovePageContToCrn", TransformPick("HorizontalSide", 1), "OperationType",
         2},
        {1054, "GMOvChangeShrinkToFit", TransformLength("BottomMargin", 18), "BottomMargin", 18},
        {2017, "GMOvChangeShrinkToFit", TransformClick("UseVisibleObjects"), "UseVisibleObjects",
         0},
        {2018, "GMOvChangeScaleXY", TransformType("TransformY", "-250.5"), "TransformY", -250.5},
        {2068, "GMOvChangeRotPageCont", TransformPick("ReferenceCorner", 4), "ReferenceCorner", 4},
        {2067, "GMOvChangeFlipPageContents", TransformClick("OperationType#1"), "OperationType",
         11},
        {4702, "GMOvChangeTransformPageBox", TransformPick("PageBoxType", 1), "PageBoxType", 5},
        {1113, "GMOvChangeLayering", TransformPick("LayeringAction", 3), "LayeringAction", 3},
        {4918, "GMOvChangeProcSet", TransformPick("WriteProcSet", 3), "WriteProcSet", 2},
        // Without a selection source only the part is chosen.
        {2073, "GMOvChangeExtGState", TransformPick("Type", 2), "Type", 2},
    };
    // The library offers one row of the four corner moves, which share their name.
    int32_t cornerRow = 0;
    for (int32_t id : {1050, 1051, 1052, 1053})
        if (cornerRow == 0 && LibraryOffers(id))
            cornerRow = id;
    ASSERT_NE(cornerRow, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const bool corner = c.id >= 1050 && c.id <= 1053;
        const std::unique_ptr<GOVisitorBase> saved =
            !corner || c.id == cornerRow
                ? AddConfigureAndReopen(c.id, c.paneClass, c.change)
                : ChooseConfigureAndReopen(c.id, cornerRow, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        EXPECT_DOUBLE_EQ(TransformStoredNumber(*saved, c.key), c.saved);
    }
}

} // namespace gmvpagetransformpanesendtoendtest
