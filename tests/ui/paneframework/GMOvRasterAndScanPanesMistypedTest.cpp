// The rasterise, barcode-scan and find-image panes over settings of another type than their
// actions publish: building the pane fails with the general error, and the factory shows the
// pane without options instead.
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/check-action-panes/GMOvCheckFindImage.h"
#include "ui/check-action-panes/GMOvCheckScanBarcode.h"
#include "ui/fix-action-panes/GMOvChangeRasteriseSelection.h"
#include "ui/select-action-panes/GMOvUnknown.h"

#include <functional>
#include <memory>

namespace gmovrasterandscanpanesmistypedtest {

class GMOvRasterAndScanPanesMistypedTest : public panetest::LandedPaneTest {};

using Maker = std::function<void(GOVisitorBase*)>;

template <class P>
Maker MakerOf() {
    return [](GOVisitorBase* visitor) { P pane(visitor, nullptr); };
}

TEST_F(GMOvRasterAndScanPanesMistypedTest, WrongTypesFailTheBuildAndTheFactoryShowsNoOptions) {
    const struct {
        int32_t id;
        const char* key;
        Maker make;
    } cases[] = {
        {4883, "BlendToType", MakerOf<GMOvChangeRasteriseSelection>()},
        {4883, "BlendToAlternativeType", MakerOf<GMOvChangeRasteriseSelection>()},
        {4883, "InsertCopy", MakerOf<GMOvChangeRasteriseSelection>()},
        {4883, "ForceIntoSingleImage", MakerOf<GMOvChangeRasteriseSelection>()},
        {4884, "LogType", MakerOf<GMOvCheckScanBarcode>()},
        {4884, "TryHarder", MakerOf<GMOvCheckScanBarcode>()},
        {4899, "LogType", MakerOf<GMOvCheckFindImage>()},
        {4899, "AmountCompareOperator", MakerOf<GMOvCheckFindImage>()},
        {4899, "BetweenSize", MakerOf<GMOvCheckFindImage>()},
        {4899, "ThresholdOperator", MakerOf<GMOvCheckFindImage>()},
        {4899, "RestrictThreshold", MakerOf<GMOvCheckFindImage>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        const auto visitor = boundwidgets::Mimic(*action);
        visitor->Declare(c.key, GString("x"));
        int32_t errorId = 0;
        try {
            c.make(visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        const auto pane = boundwidgets::Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovrasterandscanpanesmistypedtest
