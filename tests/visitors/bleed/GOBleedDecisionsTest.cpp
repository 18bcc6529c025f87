// The per-page decision record of the add-bleed run: codes per element and side, side
// decisions, the overlap and the owned entries.
#include "visitors/bleed/GOBleedDecisions.h"

#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/elements/GOGraphicsState.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace gobleeddecisionstest {

const GOObject* Element(int i) {
    static int anchors[4];
    return reinterpret_cast<const GOObject*>(&anchors[i]);
}

GOBleedDecisions Make(bool onlyMirror, const GRectBase<double>& inner = {20, 20, 620, 820}) {
    return GOBleedDecisions(true, true, true, true, inner, {11, 11, 629, 829}, onlyMirror, false,
                            false, false, false);
}

TEST(BleedDecisionsTest, SideFlagsComeLeftRightTopBottomAndAreStoredBySide) {
    const GRectBase<double> r(0, 0, 10, 10);
    const GOBleedDecisions onlyRight(false, true, false, false, r, r, false, false, false, false,
                                     false);
    EXPECT_FALSE(onlyRight.IsBleedSide(GOBleedDecisions::kLeft));
    EXPECT_FALSE(onlyRight.IsBleedSide(GOBleedDecisions::kBottom));
    EXPECT_TRUE(onlyRight.IsBleedSide(GOBleedDecisions::kRight));
    EXPECT_FALSE(onlyRight.IsBleedSide(GOBleedDecisions::kTop));
    const GOBleedDecisions topAndBottom(false, false, true, true, r, r, true, true, true, true,
                                        true);
    EXPECT_FALSE(topAndBottom.IsBleedSide(GOBleedDecisions::kLeft));
    EXPECT_TRUE(topAndBottom.IsBleedSide(GOBleedDecisions::kBottom));
    EXPECT_FALSE(topAndBottom.IsBleedSide(GOBleedDecisions::kRight));
    EXPECT_TRUE(topAndBottom.IsBleedSide(GOBleedDecisions::kTop));
    EXPECT_FALSE(topAndBottom.IsBleedSide(4));
    EXPECT_TRUE(topAndBottom.OnlyMirror() && topAndBottom.Corners() &&
                topAndBottom.AllowMirrorText() && topAndBottom.AllowFillWhenMirroring() &&
                topAndBottom.KeepOKObjectsInBleedArea());
}

TEST(BleedDecisionsTest, CodesAndSideDecisions) {
    struct Step {
        int element;
        int32_t side;
        int32_t code;
        int32_t sideDecisionAfter;
    };
    struct Case {
        const char* what;
        bool onlyMirror;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"5 raises the decision to 5", false, {{0, 0, 5, 5}}},
        {"only mirroring: 5 makes it 7, a later 4 leaves 7", true, {{0, 0, 5, 7}, {1, 0, 4, 7}}},
        {"only mirroring: 6 makes it 7 too", true, {{0, 1, 6, 7}}},
        {"a lower code replaces the element's but not the side's",
         false,
         {{0, 2, 6, 6}, {0, 2, 3, 6}}},
        {"sides are apart", false, {{0, 3, 4, 4}, {0, 0, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOBleedDecisions decisions = Make(c.onlyMirror);
        for (const Step& step : c.steps) {
            decisions.SetCode(Element(step.element), step.side, step.code);
            EXPECT_EQ(decisions.GetCode(Element(step.element), step.side), step.code);
            EXPECT_EQ(decisions.GetSideDecision(step.side), step.sideDecisionAfter);
        }
    }
}

TEST(BleedDecisionsTest, AnElementWithoutCodesCountsAsOne) {
    GOBleedDecisions decisions = Make(false);
    decisions.SetCode(Element(0), 2, 5);
    for (int32_t side = 0; side < 4; ++side)
        EXPECT_EQ(decisions.GetCode(Element(1), side), 1) << side;
    EXPECT_TRUE(decisions.HasCodeOnAnySide(Element(1), 1));
    for (int32_t code : {0, 2, 3, 4, 5, 6, 7})
        EXPECT_FALSE(decisions.HasCodeOnAnySide(Element(1), code)) << code;
    // The other sides of a recorded element still count as 1.
    EXPECT_TRUE(decisions.HasCodeOnAnySide(Element(0), 5));
    EXPECT_TRUE(decisions.HasCodeOnAnySide(Element(0), 1));
    EXPECT_FALSE(decisions.HasCodeOnAnySide(Element(0), 2));
    // Sides outside 0 to 3 change nothing and answer 1.
    decisions.SetCode(Element(1), 4, 7);
    decisions.SetCode(Element(1), -1, 7);
    EXPECT_EQ(decisions.GetCode(Element(1), 4), 1);
    EXPECT_FALSE(decisions.NeedsMirror());
}

TEST(BleedDecisionsTest, ExtensionAndMirrorNeeds) {
    struct Case {
        const char* what;
        std::vector<int32_t> sideCodes;
        bool extension;
        bool mirror;
    };
    const Case cases[] = {
        {"all four mirrored", {7, 7, 7, 7}, false, true},
        {"6 on one side, 7 on another", {6, 7, 0, 0}, true, true},
        {"5 alone", {0, 0, 5, 0}, true, false},
        {"0 to 4", {0, 1, 2, 4}, false, false},
        {"3 everywhere", {3, 3, 3, 3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOBleedDecisions decisions = Make(false);
        for (int32_t side = 0; side < 4; ++side)
            decisions.SetCode(Element(0), side, c.sideCodes[static_cast<size_t>(side)]);
        EXPECT_EQ(decisions.NeedsExtension(), c.extension);
        EXPECT_EQ(decisions.NeedsMirror(), c.mirror);
    }
}

TEST(BleedDecisionsTest, OverlapIsAThousandthOfTheInnerWidthAtMostATenth) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        GRectBase<double> inner;
        double overlap;
    };
    const Case cases[] = {
        {{0, 0, 50, 10}, 0.05},    {{10, 0, 110, 10}, 0.1}, {{0, 0, 400, 10}, 0.1},
        {{-inf, 0, 100, 10}, 0.1}, {{0, 0, 50, inf}, 0.1},  {{0, -inf, 50, 10}, 0.1},
        {{0, 0, 20, 10}, 0.02},
    };
    for (const Case& c : cases) {
        const GOBleedDecisions decisions = Make(false, c.inner);
        EXPECT_DOUBLE_EQ(decisions.GetOverlap(), c.overlap)
            << c.inner.mX0 << " " << c.inner.mY0 << " " << c.inner.mX1 << " " << c.inner.mY1;
    }
}

class BleedDecisionEntriesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOVLibraryStartup()); }
    void TearDown() override { GOVLibraryShutdown(); }

    static std::unique_ptr<GpgCompound> Square(double size) {
        GOPathSegments segments;
        segments.AddRect(GRectBase<double>(0, 0, size, size));
        return std::unique_ptr<GpgCompound>(
            GpgCompound::CreateFromSegments(segments, GOGraphicsState()).Release());
    }
};

TEST_F(BleedDecisionEntriesTest, ASecondEntryReplacesTheFirst) {
    GOBleedDecisions decisions = Make(false);
    EXPECT_EQ(decisions.FindEntry(Element(0)), nullptr);
    decisions.SetEntry(Element(0), Square(10));
    decisions.SetEntry(Element(0), Square(30));
    const GpgCompound* entry = decisions.FindEntry(Element(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_NEAR(entry->GetBounds().mX1, 30, 1e-6);
    EXPECT_EQ(decisions.FindEntry(Element(1)), nullptr);
}

} // namespace gobleeddecisionstest
