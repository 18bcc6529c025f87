/*
 * Checks the four group compositors and the mixers of GprBlendKernels one pixel at a time, against
 * exact values, fractions worked out by hand and the output of a Python model. A compositor reads
 * the source through a GprPixelRef and updates the result's colour, shape and opacity in place, so
 * a result carries a group's state from one object to the next. Alpha is shape times opacity
 * throughout. The non-isolated compositors also need the group's backdrop: its alpha as a number,
 * or the whole initial pixel for knockout, while the result starts with the backdrop's colour at
 * shape and opacity 0.
 */
#include "graphics/render/GprBlendKernels.h"

#include "graphics/render/GprPaintMask.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprcompositingtest {

// One pixel's values, addressed as the compositors address them.
struct Pixel {
    // Process channels come first, then the spot channels; the length must be the sum of the two
    // counts given to the kernels.
    std::vector<double> color;
    double shape;
    double opacity;
    // The reference points into this pixel, so it holds only while the pixel lives and its colour
    // vector is not resized.
    GprPixelRef Ref() { return {color.data(), &shape, &opacity}; }
};

TEST(GprCompositingTest, ATransparentSourceLeavesTheColourButNotTheAlpha) {
    GprPaintMask mask;
    // The last two arguments count process and spot channels: 3 + 1 matches the four colour values
    // below.
    GprBlendKernels kernels(GprBlendKernels::kMultiply, mask, 3, 1);
    Pixel source{{0.9, 0.8, 0.7, 0.6}, 1, 0};
    Pixel result{{0.1, 0.2, 0.3, 0.4}, 0.5, 0.5};
    kernels.CompositeIsolated(source.Ref(), result.Ref());
    EXPECT_EQ(result.color, (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
    EXPECT_EQ(result.shape, 1);
    // The group's alpha stays 0.5 x 0.5 = 0.25 while its shape grows to Union(1, 0.5) = 1, so the
    // opacity becomes 0.25 / 1.
    EXPECT_EQ(result.opacity, 0.25);

    // A fresh pixel is needed, as the first call has already changed result.
    Pixel again{{0.1, 0.2, 0.3, 0.4}, 0.5, 0.5};
    kernels.CompositeNonIsolated(0.5, source.Ref(), again.Ref());
    EXPECT_EQ(again.color, (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
    EXPECT_EQ(again.shape, 1);
}

// Shape 1 leaves a weight of 1 - 1 = 0 for what was painted before, and the source brings no
// alpha. The colour then has no alpha to be divided by, and is expected as zeros, not as NaN or
// the old values.
TEST(GprCompositingTest, FullShapeWithoutOpacityClearsAnIsolatedKnockoutPixel) {
    GprPaintMask mask;
    GprBlendKernels kernels(GprBlendKernels::kNormal, mask, 4, 2);
    Pixel source{{0.9, 0.8, 0.7, 0.6, 0.5, 0.4}, 1, 0};
    Pixel result{{0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, 1, 1};
    kernels.CompositeIsolatedKnockout(source.Ref(), result.Ref());
    EXPECT_EQ(result.shape, 1);
    EXPECT_EQ(result.opacity, 0);
    EXPECT_EQ(result.color, std::vector<double>(6, 0.0));
}

TEST(GprCompositingTest, AnOpaqueNormalSourceIsCopiedBitForBit) {
    GprPaintMask mask;
    GprBlendKernels kernels(GprBlendKernels::kNormal, mask, 3, 2);
    // Values with no exact binary form, and a tiny one, would show a rounding in the last bit if
    // the colour went through weights instead of being copied.
    const std::vector<double> colour{0.1 + 0.2, 1.0 / 3, 0.7, 2.0 / 3, 1e-300};
    Pixel source{colour, 1, 1};
    Pixel result{{0.5, 0.5, 0.5, 0.5, 0.5}, 0.3, 0.6};
    kernels.CompositeIsolated(source.Ref(), result.Ref());
    EXPECT_EQ(std::memcmp(result.color.data(), colour.data(), sizeof(double) * 5), 0);
    EXPECT_EQ(result.shape, 1);
    EXPECT_EQ(result.opacity, 1);
}

TEST(GprCompositingTest, OverAnOpaqueBackdropAnOpaqueSourceGivesTheBlendResult) {
    GprPaintMask mask;
    GprBlendKernels kernels(GprBlendKernels::kMultiply, mask, 1, 1);
    Pixel source{{0.5, 0.5}, 1, 1};
    // Nothing is painted in the group yet, so the colour 0.4 is the backdrop's and the 1 passed
    // below is its alpha.
    Pixel result{{0.4, 0.4}, 0, 0};
    kernels.CompositeNonIsolated(1, source.Ref(), result.Ref());
    // Multiply: gray 0.4 x 0.5, spot ink 0.4 + 0.5 - 0.2.
    EXPECT_DOUBLE_EQ(result.color[0], 0.2);
    EXPECT_DOUBLE_EQ(result.color[1], 0.7);
}

TEST(GprCompositingTest, HandComputedPixels) {
    struct Case {
        const char* name;
        int32_t mode;
        int variant; // 0 isolated, 1 non-isolated, 2 isolated knockout, 3 non-isolated knockout
        Pixel source;
        Pixel result;
        // Only variant 3 reads this; the other cases fill it with zeros.
        Pixel initial;
        Pixel expected;
    };
    const Case cases[] = {
        // as 0.5 over an opaque 0.2: c = 0.5, d = 0.5, B = 0.1: 0.5 x 0.2 + 0.5 x 0.1.
        {"isolated Multiply", 1, 0, {{0.5}, 1, 0.5}, {{0.2}, 1, 1}, {{0}, 0, 0}, {{0.15}, 1, 1}},
        // as 0.5 over nothing: c = 1, d = 0: the source.
        {"isolated Multiply over nothing",
         1,
         0,
         {{0.5}, 1, 0.5},
         {{1}, 0, 0},
         {{0}, 0, 0},
         {{0.5}, 1, 0.5}},
        // a0 0.5: c = 0.5 / Union(0.5, 0.5) = 2/3, d = c x 0.5 = 1/3, B = 0.3 x 0.5.
        {"non-isolated Multiply",
         1,
         1,
         {{0.5}, 1, 0.5},
         {{0.3}, 0, 0},
         {{0}, 0, 0},
         {{0.3 / 3 + 0.5 / 3 + 0.15 / 3}, 1, 0.5}},
        // shape 0.5 knocks out half of an opaque 0.2: ar = 0.5 + 0.5 = 1.
        {"isolated knockout", 0, 2, {{0.8}, 0.5, 1}, {{0.2}, 1, 1}, {{0}, 0, 0}, {{0.5}, 1, 1}},
        // fs 1, qs 0.5 over C0 0.4 with a0 0.5, nothing painted yet: m = Union(0.5, 0.5)
        // = 0.75; weights 0, 0.25/0.75, 0.25/0.75, 0.25/0.75 on Cb, Cs, C0, B (= Cs, Normal).
        {"non-isolated knockout",
         0,
         3,
         {{0.7}, 1, 0.5},
         {{0.4}, 0, 0},
         {{0.4}, 1, 0.5},
         {{(0.7 + 0.4 + 0.7) / 3}, 1, 0.5}},
    };
    for (const Case& c0 : cases) {
        SCOPED_TRACE(c0.name);
        // Ref() hands out pointers to write through, so it needs a copy of the const case.
        Case c = c0;
        GprPaintMask mask;
        GprBlendKernels kernels(c.mode, mask, 1, 0);
        switch (c.variant) {
        case 0:
            kernels.CompositeIsolated(c.source.Ref(), c.result.Ref());
            break;
        case 1:
            // The backdrop alpha is fixed here, so each case of variant 1 must be worked out with
            // a0 = 0.5.
            kernels.CompositeNonIsolated(0.5, c.source.Ref(), c.result.Ref());
            break;
        case 2:
            kernels.CompositeIsolatedKnockout(c.source.Ref(), c.result.Ref());
            break;
        default:
            kernels.CompositeNonIsolatedKnockout(c.initial.Ref(), c.source.Ref(), c.result.Ref());
            break;
        }
        EXPECT_NEAR(c.result.color[0], c.expected.color[0], 1e-15);
        EXPECT_NEAR(c.result.shape, c.expected.shape, 1e-15);
        EXPECT_NEAR(c.result.opacity, c.expected.opacity, 1e-15);
    }
}

TEST(GprCompositingTest, MixersClampAndCopy) {
    GprPaintMask mask;
    GprBlendKernels kernels(GprBlendKernels::kNormal, mask, 3, 2);
    const double r[5] = {1, 1, 0, 0, 1};
    const double s[5] = {1, 1.5, -0.5, 1.25, 0.5};
    double out[5];
    kernels.Mix2(0, r, 1, s, out); // the copy: unclamped
    EXPECT_EQ(out[1], 1.5);
    EXPECT_EQ(out[2], -0.5);
    kernels.Mix2(0.5, r, 0.5, s, out);
    // Sums are clamped to 0..1: 0.5 + 0.75 gives 1 and 0 - 0.25 gives 0. The factors are binary
    // fractions, so the comparison can be exact.
    EXPECT_EQ((std::vector<double>(out, out + 5)), (std::vector<double>{1, 1, 0, 0.625, 0.75}));
    kernels.Mix3(0.5, r, 0.25, s, 0.5, s, out);
    // The weights add up to 1.25 here; channel 3 is 0.75 x 1.25 = 0.9375, channel 0 is 1.25
    // clamped to 1.
    EXPECT_EQ((std::vector<double>(out, out + 5)), (std::vector<double>{1, 1, 0, 0.9375, 0.875}));
    kernels.Mix4(0.25, r, 0.25, s, 0.25, r, 0.25, s, out);
    EXPECT_EQ((std::vector<double>(out, out + 5)), (std::vector<double>{1, 1, 0, 0.625, 0.75}));
}

TEST(GprCompositingTest, ProcessSpacesWithoutKernelsBlendEveryChannelAsNormal) {
    GprPaintMask mask;
    GprBlendKernels kernels(GprBlendKernels::kMultiply, mask, 5, 2);
    Pixel source{{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, 1, 0.5};
    Pixel result{{1, 1, 1, 1, 1, 0.2, 0.2}, 1, 1};
    kernels.CompositeIsolated(source.Ref(), result.Ref());
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(result.color[i], 0.75) << i;
    // The spots tell Normal from Multiply: Normal gives 0.5 x 0.2 + 0.5 x 0.5 = 0.35, where
    // Multiply on a spot ink would blend to 0.2 + 0.5 - 0.1 = 0.6 and end at 0.4.
    EXPECT_DOUBLE_EQ(result.color[5], 0.35);
    EXPECT_DOUBLE_EQ(result.color[6], 0.35);
}

std::vector<double> ReadHexes(std::istringstream& line, int n) {
    std::vector<double> values(n);
    for (double& v : values) {
        std::string word;
        line >> word;
        // strtod also takes hexadecimal floats, which carry a double without rounding and which
        // stream extraction does not read dependably. A word missing from the line reads as 0.
        v = std::strtod(word.c_str(), nullptr);
    }
    return values;
}

// Random pixel histories of isolated, non-isolated and knockout groups on RGB plus two spot
// channels, against a Python model of the standard's group compositing.
TEST(GprCompositingTest, GroupsMatchTheModelOfTheStandard) {
    std::string output;
    const std::string script =
        std::string(QZV_SOURCE_DIR) + "/tests/graphics/render/transparency_model.py";
    ASSERT_EQ(
        shellcommand::RunCommand("/usr/bin/python3 '" + script + "' groups 2167 3000", &output), 0);
    std::istringstream lines(output);
    std::string text;
    bool isolated = false;
    bool knockout = false;
    // The group's state outlives a line: a group line sets it, and the object lines after it
    // composite into the same result until the next group line.
    Pixel initial;
    Pixel result;
    int objects = 0;
    while (std::getline(lines, text)) {
        std::istringstream line(text);
        std::string kind;
        line >> kind;
        if (kind == "group") {
            int iso = 0;
            int ko = 0;
            line >> iso >> ko;
            isolated = iso != 0;
            knockout = ko != 0;
            const std::vector<double> v = ReadHexes(line, 7);
            initial = {std::vector<double>(v.begin() + 2, v.end()), v[0], v[1]};
            // The result takes the backdrop's colour but no shape or opacity, as nothing is
            // painted yet.
            result = {initial.color, 0, 0};
            continue;
        }
        int mode = 0;
        line >> mode;
        // Values 0 to 6 are the source's shape, opacity and five colours; 7 to 13 are the group's
        // shape, alpha and five colours expected after this object.
        const std::vector<double> v = ReadHexes(line, 14);
        Pixel source{std::vector<double>(v.begin() + 2, v.begin() + 7), v[0], v[1]};
        GprPaintMask mask;
        GprBlendKernels kernels(mode, mask, 3, 2);
        const double alpha0 = initial.shape * initial.opacity;
        if (isolated && knockout)
            kernels.CompositeIsolatedKnockout(source.Ref(), result.Ref());
        else if (isolated)
            kernels.CompositeIsolated(source.Ref(), result.Ref());
        else if (knockout)
            kernels.CompositeNonIsolatedKnockout(initial.Ref(), source.Ref(), result.Ref());
        else
            kernels.CompositeNonIsolated(alpha0, source.Ref(), result.Ref());
        const double fg = v[7];
        const double ag = v[8];
        ASSERT_NEAR(result.shape, fg, 1e-12) << text;
        // The model gives alpha, the pixel keeps opacity, so the product is compared; this also
        // holds at shape 0, where the quotient has no meaning.
        ASSERT_NEAR(result.shape * result.opacity, ag, 1e-12) << text;
        // Union of the group's alpha and the backdrop's. Near 0 the colour is undefined or swamped
        // by rounding, so it is not compared.
        const double total = ag + alpha0 - ag * alpha0;
        if (total > 1e-9) {
            for (int i = 0; i < 5; ++i)
                ASSERT_NEAR(result.color[i], v[9 + i], 1e-12) << text << " channel " << i;
        }
        ++objects;
    }
    // Without this, output holding no object lines would pass with nothing compared.
    EXPECT_GT(objects, 3000);
}

// No values are expected: the test passes when each of the 16 modes gets through all 36 pairs of
// odd values in the four compositors.
TEST(GprCompositingTest, NaNAndInfinitiesPassEveryCompositor) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double odd[] = {nan, inf, -inf, 0, 1, 0.5};
    for (int32_t mode = 0; mode < 16; ++mode)
        for (double a : odd)
            for (double b : odd) {
                GprPaintMask mask;
                GprBlendKernels kernels(mode, mask, 3, 1);
                for (int variant = 0; variant < 4; ++variant) {
                    // The pixels are rebuilt for each variant, since a compositor writes to its
                    // result. Alternating a and b puts both values into colours, shape and
                    // opacity.
                    Pixel source{{a, b, a, b}, a, b};
                    Pixel result{{b, a, b, a}, b, a};
                    Pixel initial{{a, a, b, b}, b, b};
                    if (variant == 0)
                        kernels.CompositeIsolated(source.Ref(), result.Ref());
                    else if (variant == 1)
                        kernels.CompositeNonIsolated(a, source.Ref(), result.Ref());
                    else if (variant == 2)
                        kernels.CompositeIsolatedKnockout(source.Ref(), result.Ref());
                    else
                        kernels.CompositeNonIsolatedKnockout(initial.Ref(), source.Ref(),
                                                             result.Ref());
                }
            }
}

} // namespace gprcompositingtest
