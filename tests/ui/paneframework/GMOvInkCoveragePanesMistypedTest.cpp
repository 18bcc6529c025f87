// The ink-coverage, page-box difference and page-coverage select panes over settings of another
// type than their actions publish: building the pane fails with the general error, and the
// factory shows the pane without options instead. The solids-and-tints pane binds only a number
// field, which shows any value it can and raises nothing.
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/check-action-panes/GMOvCheckCMYKInkCoverage.h"
#include "ui/check-action-panes/GMOvCheckDiffPageBoxes.h"
#include "ui/check-action-panes/GMOvCheckForSolidsAndTints.h"
#include "ui/check-action-panes/GMOvCheckInkCoverage.h"
#include "ui/select-action-panes/GMOvSelectCMYKInkCoverage.h"
#include "ui/select-action-panes/GMOvSelectPageByGraySurface.h"
#include "ui/select-action-panes/GMOvSelectPageByNonBlackInkCoverage.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace gmovinkcoveragepanesmistypedtest {

// Every pane here is built against a visitor that mimics a real registered action, so the fixture
// has to provide the action registry through Create as well as the widgets.
class GMOvInkCoveragePanesMistypedTest : public panetest::LandedPaneTest {};

using Maker = std::function<void(GOVisitorBase*)>;

// Hides the pane class behind one signature so that a single table can hold a row for each class.
// The pane is a parentless local, destroyed as soon as it is built, because only what its
// constructor throws matters.
template <class P>
Maker MakerOf() {
    // Calling the constructor directly bypasses the factory, which would turn the exception into a
    // text pane before the test could see its error id.
    return [](GOVisitorBase* visitor) { P pane(visitor, nullptr); };
}

// The object coverage checks answer for the keys of the select they own.
const std::initializer_list<const char*> kSelectKeys = {
    "ReferenceCoverage", "CompareOperator", "SelectWholeImage", "WindowWidth", "WindowHeight"};

// Each row is tried twice on the same visitor, first by constructor and then through the factory,
// so both results come from the same wrong setting.
TEST_F(GMOvInkCoveragePanesMistypedTest, WrongTypesFailTheBuildAndTheFactoryShowsNoOptions) {
    const struct {
        int32_t id;
        const char* key;
        bool asLong; // a long where another type belongs, else text
        Maker make;
    } cases[] = {
        {1152, "CompareOperator", false, MakerOf<GMOvCheckCMYKInkCoverage>()},
        {1153, "SelectWholeImage", false, MakerOf<GMOvCheckCMYKInkCoverage>()},
        {4721, "WindowWidth", true, MakerOf<GMOvCheckCMYKInkCoverage>()},
        {4334, "CompareOperator", false, MakerOf<GMOvSelectCMYKInkCoverage>()},
        {4334, "SelectWholeImage", true, MakerOf<GMOvSelectCMYKInkCoverage>()},
        {4334, "WindowWidth", false, MakerOf<GMOvSelectCMYKInkCoverage>()},
        {4731, "CompareOperator", false, MakerOf<GMOvCheckInkCoverage>()},
        {4731, "PageBoxType", false, MakerOf<GMOvCheckInkCoverage>()},
        {4731, "WindowSide", true, MakerOf<GMOvCheckInkCoverage>()},
        {4731, "InkCoverageOption", false, MakerOf<GMOvCheckInkCoverage>()},
        {4731, "IgnoreModeCheckBox", true, MakerOf<GMOvCheckInkCoverage>()},
        {1203, "PageBoxType1", false, MakerOf<GMOvCheckDiffPageBoxes>()},
        {1204, "PageBoxType2", false, MakerOf<GMOvCheckDiffPageBoxes>()},
        {1203, "WidthDifference", true, MakerOf<GMOvCheckDiffPageBoxes>()},
        {1204, "HeightDifference", false, MakerOf<GMOvCheckDiffPageBoxes>()},
        {4837, "PageBoxType", true, MakerOf<GMOvSelectPageByNonBlackInkCoverage>()},
        {4837, "WindowSide", false, MakerOf<GMOvSelectPageByNonBlackInkCoverage>()},
        // The comparison and the box are enumerations: a plain long does not do.
        {4838, "CompareOperator", true, MakerOf<GMOvSelectPageByGraySurface>()},
        {4838, "PageBoxType", true, MakerOf<GMOvSelectPageByGraySurface>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        // The extra keys are passed for every row, including actions that are not object coverage
        // checks, which keeps the table free of a column for them.
        const auto visitor = boundwidgets::Mimic(*action, kSelectKeys);
        // The wrong type must be declared after the mimicked settings, so that it replaces the
        // good value. For 4721 the visitor then holds the long 3 under WindowWidth, while 1152
        // holds the text "x" under CompareOperator.
        if (c.asLong)
            visitor->Declare(c.key, int32_t(3));
        else
            visitor->Declare(c.key, GString("x"));
        // Starting at 0 makes a constructor that throws nothing fail the comparison with 2450.
        int32_t errorId = 0;
        try {
            c.make(visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        // This check does not end the test, so the factory half of the row still runs when the
        // error id differs.
        EXPECT_EQ(errorId, 2450);
        const auto pane = boundwidgets::Build(visitor.get());
        // The cast gives null both for a missing pane and for a pane of another class, so the
        // assertion below must come before the label is read.
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

TEST_F(GMOvInkCoveragePanesMistypedTest, TheThresholdFieldShowsWhatItCanAndRaisesNothing) {
    const auto action = Create<GOVisitorBase>(4930);
    ASSERT_NE(action, nullptr);
    const auto visitor = boundwidgets::Mimic(*action);
    // A truth value stands where the field expects a number. It is a value the field has no text
    // for, but unlike the rows above it must not stop the build.
    visitor->Declare("SolidnessThreshold", true);
    const auto pane = boundwidgets::Build(visitor.get());
    auto* built = qobject_cast<GMOvCheckForSolidsAndTints*>(pane.get());
    // Finding the concrete class proves that the factory did not fall back to its text pane.
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->GetThresholdField()->text().isEmpty());
    // The field is empty while the setting still holds true, so any write during the build would
    // replace the stored value.
    EXPECT_EQ(visitor->mWriteCount, 0);
}

} // namespace gmovinkcoveragepanesmistypedtest
