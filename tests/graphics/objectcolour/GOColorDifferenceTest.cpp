// The colour difference of two Lab colours: CIE94 with the reference's graphic-arts weights,
// times the weight of blue hues. Expected values from python3-colormath's CIE94 times the blue
// weight (color_difference_cases.py prints them).
#include "graphics/objectcolour/GOColorDifference.h"

#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCObjectInfo.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "model/GOException.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolordifferencetest {

struct DifferenceCase {
    double mReference[3];
    double mSample[3];
    double mExpected;
};

TEST(GOColorDifferenceTest, MatchesCIE94TimesTheBlueWeight) {
    const double blueA = std::cos(275.0 * M_PI / 180.0) * 40.0;
    const double blueB = std::sin(275.0 * M_PI / 180.0) * 40.0;
    const DifferenceCase cases[] = {
        {{50, 0, 0}, {50, 0, 0}, 0.0},
        // A neutral reference: hue 2 pi, the weight 1 plus a negligible term.
        {{50, 0, 0}, {60, 3, -4}, 11.180412686114},
        {{40, 20, 30}, {45, 10, 35}, 8.81006510637465},
        // The same pair swapped: the reference decides the weights.
        {{45, 10, 35}, {40, 20, 30}, 8.79007720897055},
        // A reference at 275 degrees: the peak of the blue weight.
        {{30, blueA, blueB}, {32, 2, -30}, 9.54568788105848},
        {{70, -30, 10}, {65, -25, 20}, 9.08082406499973},
        {{20, 5, -60}, {25, 0, -50}, 14.4205960897439},
    };
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "reference " << c.mReference[0] << " " << c.mReference[1]
                                        << " " << c.mReference[2]);
        EXPECT_NEAR(ColorDifferenceOfLab(c.mReference[0], c.mReference[1], c.mReference[2],
                                         c.mSample[0], c.mSample[1], c.mSample[2]),
                    c.mExpected, 1e-9);
    }
}

TEST(GOColorDifferenceTest, PeakBlueWeight) {
    // Only lightness differs, so CIE94 is the lightness difference and the answer shows the
    // weight itself: 1 + 1 / (0.3 sqrt(2 pi)).
    const double a = std::cos(275.0 * M_PI / 180.0) * 10.0;
    const double b = std::sin(275.0 * M_PI / 180.0) * 10.0;
    EXPECT_NEAR(ColorDifferenceOfLab(50, a, b, 49, a, b), 1.0 + 1.0 / (0.3 * std::sqrt(2 * M_PI)),
                1e-9);
}

class GOSourceChromaTest : public objectcolourtest::ObjectColourTest {};

TEST_F(GOSourceChromaTest, NeutralGrayHasNoChromaAndDeviceColoursNeedTheirProfile) {
    Unmanaged();
    const GCDeviceGray gray;
    const GCSourceObjectInfo neutral(1, GTable<double>{0.5}, gray, GSharedObject<GCICCProfile>());
    EXPECT_NEAR(GetSourceChroma(neutral), 0.0, 1e-6);
    const GCDeviceRGB rgb;
    const GCSourceObjectInfo red(1, GTable<double>{1, 0, 0}, rgb, GSharedObject<GCICCProfile>());
    EXPECT_GT(GetSourceChroma(red), 100.0);
    ManageColours();
    try {
        GetSourceChroma(red);
        ADD_FAILURE() << "a managed device colour without its profile converted";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), kGONoRGBProfile);
    }
}

} // namespace gocolordifferencetest
