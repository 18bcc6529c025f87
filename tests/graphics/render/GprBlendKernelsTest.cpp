/*
 * Checks the results of GprBlendKernels::Blend against hand-worked values and against a Python
 * model, and checks which kernels get installed. The blend value tests go through BlendOf, which
 * builds the kernels for one pixel and copies the result out, while the selection, overprint and
 * non-finite tests build GprBlendKernels directly so that they can set the paint mask and the
 * channel counts. In the buffers the process channels come first and the spot channels follow. The
 * model test runs an external script and reads one blend case from each line of its output.
 */
#include "graphics/render/GprBlendKernels.h"

#include "graphics/render/GprPaintMask.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprblendkernelstest {

// The positive values double as the process channel count handed to the kernels. kSpots is
// negative so that it can't be mistaken for a count, and BlendOf tests for it first.
enum Channels { kGray = 1, kRGB = 3, kCMYK = 4, kSpots = -5 };

// B for one pixel through the kernels chosen for the mode: process channels, or with kSpots
// five spot channels behind one gray process channel.
std::vector<double> BlendOf(int32_t mode, int channels, const std::vector<double>& b,
                            const std::vector<double>& s, const GprPaintMask& mask = {}) {
    // Spot results are read from behind a gray process channel, so a kernel that started at the
    // wrong offset would show up. Both b and s must bring five values here, to fill six with the
    // 0.5 in front.
    if (channels == kSpots) {
        GprBlendKernels kernels(mode, mask, 1, 5);
        std::vector<double> bb{0.5}, ss{0.5};
        bb.insert(bb.end(), b.begin(), b.end());
        ss.insert(ss.end(), s.begin(), s.end());
        const double* r = kernels.Blend(bb.data(), ss.data());
        // Skips the gray channel at index 0 and copies the five spots. The copy is made while
        // kernels still exists, so the caller needn't care where r points.
        return std::vector<double>(r + 1, r + 6);
    }
    GprBlendKernels kernels(mode, mask, channels, 0);
    const double* r = kernels.Blend(b.data(), s.data());
    return std::vector<double>(r, r + channels);
}

// One row of the table of worked results. b and s need one value per channel, or five for kSpots,
// and expected has the same length.
struct BlendCase {
    const char* name;
    int32_t mode;
    int channels;
    std::vector<double> b;
    std::vector<double> s;
    std::vector<double> expected;
};

// Expected values come from working the blend formulas by hand. CMYK and spot values are ink
// amounts, so the blend runs on their complements: Multiply of 0.2 and 0.5 gives 1 - 0.8 * 0.5 =
// 0.6. In the CMYK Luminosity row the complements have luminosities 0.819 and 0.5, so C becomes 1
// - (0.9 - 0.319) = 0.419, while K is the source's 0.9.
TEST(GprBlendKernelsTest, HandComputedBlendResults) {
    // Green and blue of the Luminosity row. Moving red from luminosity 0.3 to 0.6 gives (1.3, 0.3,
    // 0.3), and scaling about 0.6 to bring 1.3 down to 1 leaves 0.6 - 0.3 * 0.4 / 0.7 = 3/7.
    const double third = 3.0 / 7;
    const std::vector<double> spotB{0.2, 0.2, 0.2, 0.2, 0.2};
    const std::vector<double> spotS{0.5, 0.5, 0.5, 0.5, 0.5};
    // Rows pick out the branches of each formula. ColorDodge with 0.5 and 0.6 gives 0.5 / 0.4 =
    // 1.25, held to 1, and backdrop 0 with source 1 must give 0 although the divisor is 0 too. The
    // Saturation row stretches the backdrop to (0, 0.5, 1) with luminosity 0.405, shifts it to
    // 0.362, which takes red to -0.043, and scales about 0.362 until red is 0, leaving green at
    // 0.362 * 0.5 / 0.405 = 181/405.
    const BlendCase cases[] = {
        {"gray Normal", 0, kGray, {0.25}, {0.5}, {0.5}},
        {"gray Multiply", 1, kGray, {0.25}, {0.5}, {0.125}},
        {"gray Screen", 2, kGray, {0.25}, {0.5}, {0.625}},
        {"gray Overlay dark", 3, kGray, {0.25}, {0.5}, {0.25}},
        {"gray Overlay light", 3, kGray, {0.75}, {0.25}, {0.625}},
        {"gray Darken", 4, kGray, {0.25}, {0.5}, {0.25}},
        {"gray Lighten", 5, kGray, {0.25}, {0.5}, {0.5}},
        {"gray ColorDodge", 6, kGray, {0.25}, {0.5}, {0.5}},
        {"gray ColorDodge over 0", 6, kGray, {0}, {1}, {0}},
        {"gray ColorDodge saturates", 6, kGray, {0.5}, {0.6}, {1}},
        {"gray ColorBurn", 7, kGray, {0.5}, {0.8}, {0.375}},
        {"gray ColorBurn over 1", 7, kGray, {1}, {0}, {1}},
        {"gray ColorBurn to 0", 7, kGray, {0.25}, {0.5}, {0}},
        {"gray HardLight dark", 8, kGray, {0.25}, {0.5}, {0.25}},
        {"gray HardLight light", 8, kGray, {0.25}, {0.75}, {0.625}},
        {"gray SoftLight dark", 9, kGray, {0.25}, {0.25}, {0.15625}},
        {"gray SoftLight polynomial", 9, kGray, {0.25}, {0.75}, {0.375}},
        {"gray SoftLight root", 9, kGray, {0.64}, {1}, {0.8}},
        {"gray Difference", 10, kGray, {0.25}, {0.75}, {0.5}},
        {"gray Exclusion", 11, kGray, {0.25}, {0.5}, {0.5}},
        {"gray Hue is the source", 12, kGray, {0.25}, {0.5}, {0.5}},
        {"gray Saturation is the source", 13, kGray, {0.25}, {0.5}, {0.5}},
        {"gray Color is the source", 14, kGray, {0.25}, {0.5}, {0.5}},
        {"gray Luminosity is the source", 15, kGray, {0.25}, {0.5}, {0.5}},
        {"RGB Multiply", 1, kRGB, {0.5, 0.25, 1}, {0.5, 1, 0}, {0.25, 0.25, 0}},
        {"RGB Difference", 10, kRGB, {0.5, 0.25, 1}, {0.25, 1, 0}, {0.25, 0.75, 1}},
        {"RGB Luminosity clips", 15, kRGB, {1, 0, 0}, {0.6, 0.6, 0.6}, {1, third, third}},
        {"RGB Color clips", 14, kRGB, {0.5, 0.5, 0.5}, {1, 0, 0}, {1, 2.0 / 7, 2.0 / 7}},
        {"RGB Hue of a gray backdrop", 12, kRGB, {0.5, 0.5, 0.5}, {1, 0, 0}, {0.5, 0.5, 0.5}},
        {"RGB Saturation lifts the minimum",
         13,
         kRGB,
         {0.2, 0.4, 0.6},
         {1, 0, 0},
         {0, 181.0 / 405, 362.0 / 405}},
        {"CMYK Multiply on inks",
         1,
         kCMYK,
         {0.2, 0.2, 0.2, 0.2},
         {0.5, 0.5, 0.5, 0.5},
         {0.6, 0.6, 0.6, 0.6}},
        {"CMYK Screen on inks",
         2,
         kCMYK,
         {0.2, 0.2, 0.2, 0.2},
         {0.5, 0.5, 0.5, 0.5},
         {0.1, 0.1, 0.1, 0.1}},
        {"CMYK Darken takes more ink",
         4,
         kCMYK,
         {0.2, 0.6, 0, 1},
         {0.5, 0.5, 0.5, 0.5},
         {0.5, 0.6, 0.5, 1}},
        {"CMYK Lighten takes less ink",
         5,
         kCMYK,
         {0.2, 0.6, 0, 1},
         {0.5, 0.5, 0.5, 0.5},
         {0.2, 0.5, 0, 0.5}},
        {"CMYK Difference",
         10,
         kCMYK,
         {0.2, 0.2, 0.2, 0.2},
         {0.5, 0.5, 0.5, 0.5},
         {0.7, 0.7, 0.7, 0.7}},
        {"CMYK ColorDodge over full ink", 6, kCMYK, {1, 1, 1, 1}, {0, 0.3, 0.6, 1}, {1, 1, 1, 1}},
        {"CMYK ColorBurn over no ink", 7, kCMYK, {0, 0, 0, 0}, {0, 0.3, 0.6, 1}, {0, 0, 0, 0}},
        {"CMYK Luminosity takes the source K",
         15,
         kCMYK,
         {0.1, 0.2, 0.3, 0.4},
         {0.5, 0.5, 0.5, 0.9},
         {0.419, 0.519, 0.619, 0.9}},
        {"CMYK Hue keeps the backdrop K",
         12,
         kCMYK,
         {0.5, 0.5, 0.5, 0.4},
         {0, 1, 1, 0.9},
         {0.5, 0.5, 0.5, 0.4}},
        {"spots Multiply", 1, kSpots, spotB, spotS, {0.6, 0.6, 0.6, 0.6, 0.6}},
        {"spots Screen", 2, kSpots, spotB, spotS, {0.1, 0.1, 0.1, 0.1, 0.1}},
        {"spots Darken", 4, kSpots, {0.2, 0.9, 0.2, 0.9, 0.2}, spotS, {0.5, 0.9, 0.5, 0.9, 0.5}},
        {"spots Difference copies the source", 10, kSpots, spotB, spotS, spotS},
        {"spots Exclusion copies the source", 11, kSpots, spotB, spotS, spotS},
        {"spots Hue copies the source", 12, kSpots, spotB, spotS, spotS},
        {"spots Luminosity copies the source", 15, kSpots, spotB, spotS, spotS},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> r = BlendOf(c.mode, c.channels, c.b, c.s);
        // Stops before the loop, which indexes expected by the size of r.
        ASSERT_EQ(r.size(), c.expected.size());
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_NEAR(r[i], c.expected[i], 1e-12) << "channel " << i;
    }
}

// With overprint mode -1 the blend mode decides: 1 to 15 install kernels, while 0 and codes
// outside the range install none. Overprint mode 0 or 1 installs them even for Normal. In either
// case a process kernel also needs 1, 3 or 4 process channels, a limit that doesn't touch the spot
// kernel.
TEST(GprBlendKernelsTest, KernelsByModeOverprintAndChannelCount) {
    struct Case {
        const char* name;
        int32_t mode;
        int32_t overprint;
        int32_t process;
        bool processKernel;
        bool spotKernel;
    };
    const Case cases[] = {
        {"Normal installs nothing", 0, -1, 4, false, false},
        {"a code past 15 installs nothing", 16, -1, 3, false, false},
        {"a negative code installs nothing", -1, -1, 3, false, false},
        {"Multiply on RGB", 1, -1, 3, true, true},
        {"two process channels: no process kernel", 1, -1, 2, false, true},
        {"five process channels: no process kernel", 15, -1, 5, false, true},
        {"overprint on CMYK ignores Normal", 0, 0, 4, true, true},
        {"overprint on two channels", 3, 0, 2, false, true},
        {"overprint mode 1 on gray", 0, 1, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprPaintMask mask;
        mask.mOverprintMode = c.overprint;
        // Two spot channels are present in each row, so a missing spot kernel comes from the modes
        // and not from a lack of spots.
        GprBlendKernels kernels(c.mode, mask, c.process, 2);
        EXPECT_EQ(kernels.GetProcessKernel() != nullptr, c.processKernel);
        EXPECT_EQ(kernels.GetSpotKernel() != nullptr, c.spotKernel);
    }
}

TEST(GprBlendKernelsTest, OverprintSelectsZeroTestsOrKeepsTheBackdrop) {
    // Four process channels, then two spots.
    const std::vector<double> b{0.1, 0.2, 0.3, 0.4, 0.8, 0.9};
    // The zeros sit in channels 0 and 2, the ones the process mask {1, 0, 1, 0} names. That
    // separates the two overprint modes: channel 0 becomes 0 in mode 0, where the mask alone
    // decides, and stays 0.1 in mode 1, where a zero source keeps the backdrop.
    const std::vector<double> s{0, 0.5, 0, 0.7, 0.25, 0.35};
    struct Case {
        const char* name;
        int32_t mode;
        GTable<uint8_t> process;
        GTable<uint8_t> spots;
        int32_t blendMode;
        std::vector<double> expected;
    };
    // A channel beyond the end of its mask counts as not painted, so an empty spot mask leaves 0.8
    // and 0.9 in place. This holds for spots in mode 1 too, although their source values aren't
    // zero.
    const Case cases[] = {
        {"mode 0 paints the masked channels",
         0,
         {1, 0, 1, 0},
         {0, 1},
         0,
         {0, 0.2, 0, 0.4, 0.8, 0.35}},
        {"mode 0 ignores the blend mode", 0, {1, 0, 1, 0}, {0, 1}, 1, {0, 0.2, 0, 0.4, 0.8, 0.35}},
        {"mode 0 with short masks paints only what they name",
         0,
         {1},
         {},
         0,
         {0, 0.2, 0.3, 0.4, 0.8, 0.9}},
        {"mode 1: zero components keep the backdrop, spots keep theirs",
         1,
         {},
         {},
         0,
         {0.1, 0.5, 0.3, 0.7, 0.8, 0.9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprPaintMask mask;
        mask.mOverprintMode = c.mode;
        mask.mProcessMask = c.process;
        mask.mSpotMask = c.spots;
        GprBlendKernels kernels(c.blendMode, mask, 4, 2);
        const double* r = kernels.Blend(b.data(), s.data());
        // Overprint selects one of the two inputs without arithmetic, so the comparison is exact.
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(r[i], c.expected[i]) << "channel " << i;
    }
}

std::string ModelScript() {
    return std::string(QZV_SOURCE_DIR) + "/tests/graphics/render/transparency_model.py";
}

// Takes the next n words from the line, so successive calls must follow the order of the values in
// it. strtod accepts hexadecimal floats such as 0x1.8p-1 (0.75), which carry a double without
// rounding and which operator>> into a double doesn't read dependably. A word missing at the end
// of the line reads as 0.
std::vector<double> ReadHexes(std::istringstream& line, int n) {
    std::vector<double> values(n);
    for (double& v : values) {
        std::string word;
        line >> word;
        v = std::strtod(word.c_str(), nullptr);
    }
    return values;
}

// The blend functions of the standard, modelled in Python, over 16 x 2 x 400 random pairs.
TEST(GprBlendKernelsTest, EveryModeMatchesTheModelOfTheStandard) {
    std::string output;
    // The single quotes keep a source path with spaces in one shell argument. A nonzero return
    // ends the test before any output is parsed.
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 '" + ModelScript() + "' blend 1167 400",
                                       &output),
              0);
    std::istringstream lines(output);
    std::string text;
    int count = 0;
    while (std::getline(lines, text)) {
        std::istringstream line(text);
        int mode = 0;
        int family = 0;
        // family is both the number of values in each of the three groups that follow and the
        // process channel count given to BlendOf.
        line >> mode >> family;
        const std::vector<double> b = ReadHexes(line, family);
        const std::vector<double> s = ReadHexes(line, family);
        const std::vector<double> expected = ReadHexes(line, family);
        const std::vector<double> r = BlendOf(mode, family, b, s);
        for (int i = 0; i < family; ++i)
            ASSERT_NEAR(r[i], expected[i], 1e-12) << text << " channel " << i;
        ++count;
    }
    // Without this check, empty or shortened output from the script would pass, as the loop would
    // compare little or nothing.
    EXPECT_EQ(count, 16 * 2 * 400);
}

// NaN and infinities reach no undefined behaviour, whatever they give.
TEST(GprBlendKernelsTest, NaNAndInfinitiesPassEveryKernel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> odd{nan, inf, -inf, 0.5, nan, -inf, inf, 2};
    // Nothing is asserted about the results: the test passes by running to its end, and a
    // sanitizer build can report more.
    for (int32_t mode = 0; mode < 16; ++mode)
        for (int32_t process : {1, 3, 4})
            for (int32_t overprint : {-1, 0, 1}) {
                GprPaintMask mask;
                mask.mOverprintMode = overprint;
                // Four entries whatever the process count, so with 1 or 3 process channels the
                // mask is longer than the channels it covers.
                mask.mProcessMask = {1, 0, 1, 0};
                mask.mSpotMask = {1, 0, 1, 0};
                GprBlendKernels kernels(mode, mask, process, 4);
                std::vector<double> b(odd.begin(), odd.begin() + process + 4);
                // Reading the same list backwards pairs unlike values: with four process channels
                // NaN meets 2 and 0.5 meets NaN, while the infinities meet their own sign.
                std::vector<double> s(odd.rbegin(), odd.rbegin() + process + 4);
                kernels.Blend(b.data(), s.data());
                // Swapping the arguments puts each odd value on the other side too, since the
                // formulas treat backdrop and source differently.
                kernels.Blend(s.data(), b.data());
            }
}

} // namespace gprblendkernelstest
