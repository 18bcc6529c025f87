// The colour-library, name-normalisation, alternate-space, process-to-spot and spot-colour
// panes over settings of another type than their actions publish: building the pane fails with
// the general error, and the factory shows the pane without options instead. The two case
// settings of the normalisation, which the pane reads itself, count as off instead.
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/check-action-panes/GMOvCheckSpotByPantoneLibrary.h"
#include "ui/fix-action-panes/GMOvChangeNormalizePantoneLibraryNames.h"
#include "ui/fix-action-panes/GMOvChangeProcessToSpot.h"
#include "ui/fix-action-panes/GMOvChangeRemapAllPantoneLibraryColors.h"
#include "ui/fix-action-panes/GMOvChangeRemapAltCS.h"
#include "ui/fix-action-panes/GMOvChangeRemapPantoneLibraryColors.h"
#include "ui/fix-action-panes/GMOvChangeSpotColor.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QRadioButton>

#include <functional>
#include <memory>
#include <string>

namespace gmovspotlibrarypanesmistypedtest {

class GMOvSpotLibraryPanesMistypedTest : public panetest::LandedPaneTest {};

using Maker = std::function<void(GOVisitorBase*)>;

template <class P>
Maker MakerOf() {
    return [](GOVisitorBase* visitor) { P pane(visitor, nullptr); };
}

// Without colour libraries, so that no pane writes a library of its own first.
TEST_F(GMOvSpotLibraryPanesMistypedTest, WrongTypesFailTheBuildAndTheFactoryShowsNoOptions) {
    const struct {
        int32_t id;
        const char* key;
        Maker make;
    } cases[] = {
        {4866, "PantoneLibraryDefinition", MakerOf<GMOvCheckSpotByPantoneLibrary>()},
        {4866, "IgnoreNonPantoneColorNames", MakerOf<GMOvCheckSpotByPantoneLibrary>()},
        {4866, "CheckAlternateColors", MakerOf<GMOvCheckSpotByPantoneLibrary>()},
        {4866, "CheckMustBe", MakerOf<GMOvCheckSpotByPantoneLibrary>()},
        {4870, "PantoneLibraryMatch", MakerOf<GMOvChangeRemapPantoneLibraryColors>()},
        {4875, "PantoneLibraryDefinition", MakerOf<GMOvChangeRemapAllPantoneLibraryColors>()},
        {4867, "NormalizeNormalizePMS", MakerOf<GMOvChangeNormalizePantoneLibraryNames>()},
        {4867, "NormalizeAddSuffix", MakerOf<GMOvChangeNormalizePantoneLibraryNames>()},
        {4867, "NormalizeSuffix", MakerOf<GMOvChangeNormalizePantoneLibraryNames>()},
        {4867, "NormalizeFixSpaces", MakerOf<GMOvChangeNormalizePantoneLibraryNames>()},
        {4867, "NormalizeAddSpaces", MakerOf<GMOvChangeNormalizePantoneLibraryNames>()},
        {4338, "UserMapping", MakerOf<GMOvChangeRemapAltCS>()},
        {4339, "Option", MakerOf<GMOvChangeProcessToSpot>()},
        {1042, "IfAlternateIsCMYKOrGray", MakerOf<GMOvChangeSpotColor>()},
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

TEST_F(GMOvSpotLibraryPanesMistypedTest, MistypedCaseSettingsCountAsOff) {
    const auto action = Create<GOVisitorBase>(4867);
    ASSERT_NE(action, nullptr);
    for (const char* key : {"NormalizeUppercase", "NormalizeUpperAndLowerCase"}) {
        SCOPED_TRACE(key);
        const auto visitor = boundwidgets::Mimic(*action);
        for (const char* other : {"NormalizeUppercase", "NormalizeUpperAndLowerCase"}) {
            if (std::string(other) == key)
                visitor->Declare(other, GString("x"));
            else
                visitor->Declare(other, false);
        }
        const auto pane = boundwidgets::Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeNormalizePantoneLibraryNames");
        EXPECT_FALSE(
            boundwidgets::Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("NormalizeCase"))
                ->isChecked());
        EXPECT_FALSE(
            boundwidgets::Find<QRadioButton>(pane.get(), QStringLiteral("NormalizeUppercaseOnly"))
                ->isEnabled());
    }
}

} // namespace gmovspotlibrarypanesmistypedtest
