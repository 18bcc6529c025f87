// The pane hook slots: nothing installs them, so every getter answers none, the callback checks
// false and the calls 0 with their out values left empty; and the widget rectangle conversion.
#include "visitors/services/GOVPaneHooks.h"

#include "visitors/services/GAreaSelectionHook.h"
#include "visitors/services/GAreaSelectionProvider.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GPageBoxHook.h"
#include "visitors/services/GPageBoxProvider.h"

#include <gtest/gtest.h>

#include <climits>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govpanehookstest {

TEST(GOVPaneHooksTest, NoHookIsInstalled) {
    EXPECT_EQ(GetSpotColorWidgetHook(), nullptr);
    EXPECT_EQ(GetAreaGrabHook(), nullptr);
    EXPECT_EQ(GetPickButtonHook(), nullptr);
    EXPECT_EQ(GetAreaSelectionHook(), nullptr);
    EXPECT_EQ(GetPageBoxHook(), nullptr);
    EXPECT_EQ(GetCurrentColorHook(), nullptr);
    EXPECT_FALSE(HasColorLookupCallback());
    EXPECT_FALSE(HasAltSpaceLookupCallback());
    for (int32_t mode : {0, 1, 3}) {
        std::unique_ptr<GOVLibraryColor> colour;
        EXPECT_EQ(CallColorLookupCallback(mode, colour), 0) << "mode " << mode;
        EXPECT_FALSE(colour);
    }
    std::vector<std::unique_ptr<GOVLibraryColor>> colours;
    EXPECT_EQ(CallAltSpaceLookupCallback(colours), 0);
    EXPECT_TRUE(colours.empty());
}

int32_t OfferNothing(std::vector<std::unique_ptr<GOVLibraryColor>>&) {
    return 2;
}

// A host's alternate-space picker is reached once installed, and gone when removed again.
TEST(GOVPaneHooksTest, AnInstalledAlternateSpacePickerIsCalledUntilRemoved) {
    EXPECT_EQ(InstallAltSpaceLookupCallback(&OfferNothing), nullptr);
    EXPECT_TRUE(HasAltSpaceLookupCallback());
    std::vector<std::unique_ptr<GOVLibraryColor>> colours;
    EXPECT_EQ(CallAltSpaceLookupCallback(colours), 2);
    EXPECT_EQ(InstallAltSpaceLookupCallback(nullptr), &OfferNothing);
    EXPECT_FALSE(HasAltSpaceLookupCallback());
    EXPECT_EQ(CallAltSpaceLookupCallback(colours), 0);
}

TEST(GOVPaneHooksTest, WidgetRectanglesBecomeRectanglesOfDoubles) {
    struct Case {
        GRectBase<int32_t> widget;
        GRectBase<double> expected;
    } cases[] = {
        {{0, 0, 99, 49}, {0, 0, 99, 49}},
        {{-5, 10, 20, 4}, {-5, 10, 20, 4}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         {double(INT_MIN), double(INT_MIN), double(INT_MAX), double(INT_MAX)}},
    };
    for (const Case& c : cases) {
        const GRectBase<double> rect = WidgetRectToRect(c.widget);
        EXPECT_EQ(rect.mX0, c.expected.mX0);
        EXPECT_EQ(rect.mY0, c.expected.mY0);
        EXPECT_EQ(rect.mX1, c.expected.mX1);
        EXPECT_EQ(rect.mY1, c.expected.mY1);
    }
}

// A host's hooks are borrowed: installing hands back the one replaced, and installing null
// empties the slot again.
TEST(GOVPaneHooksTest, InstallingReplacesAndReturnsThePreviousHook) {
    struct AreaHook : GAreaSelectionHook {
        GAutoPtr<GAreaSelectionProvider> CreateProvider() override {
            return GAutoPtr<GAreaSelectionProvider>();
        }
    };
    struct BoxHook : GPageBoxHook {
        GAutoPtr<GPageBoxProvider> CreateProvider() override {
            return GAutoPtr<GPageBoxProvider>();
        }
    };
    struct Source : GOVTextVariableSource {
        void ListVariables(GTable<GString>&) override {}
        void Evaluate(GString&) override {}
        void ParseVariable(const GString&, GString&, Options&) override {}
        void ComposeVariable(const GString&, const Options&, GString&) override {}
    };
    AreaHook area1, area2;
    BoxHook box;
    Source source;
    EXPECT_EQ(InstallAreaSelectionHook(&area1), nullptr);
    EXPECT_EQ(InstallAreaSelectionHook(&area2), &area1);
    EXPECT_EQ(GetAreaSelectionHook(), &area2);
    EXPECT_EQ(InstallPageBoxHook(&box), nullptr);
    EXPECT_EQ(GetPageBoxHook(), &box);
    EXPECT_EQ(InstallTextVariableSource(&source), nullptr);
    EXPECT_EQ(GetPickButtonHook(), &source);
    EXPECT_EQ(InstallAreaSelectionHook(nullptr), &area2);
    EXPECT_EQ(InstallPageBoxHook(nullptr), &box);
    EXPECT_EQ(InstallTextVariableSource(nullptr), &source);
    EXPECT_EQ(GetAreaSelectionHook(), nullptr);
    EXPECT_EQ(GetPageBoxHook(), nullptr);
    EXPECT_EQ(GetPickButtonHook(), nullptr);
}

} // namespace govpanehookstest
