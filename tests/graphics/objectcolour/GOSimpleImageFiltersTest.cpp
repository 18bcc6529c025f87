// The small image filters (crop, invert, brightness and contrast, curves, special spaces to
// CMYK, squared chroma) and the curve-channel names. Crops are checked against PIL's crop of
// the same image, the pixel formulas against numpy versions of them, and the rest against
// worked cases.

#include "graphics/objectcolour/GOColorCurveFilter.h"
#include "graphics/objectcolour/GOColorInvertingFilter.h"
#include "graphics/objectcolour/GOCurveChannelNames.h"
#include "graphics/objectcolour/GOImageCropFilter.h"
#include "graphics/objectcolour/GOSpecialCSToProcessCSFilter.h"
#include "graphics/objectcolour/GOSquareChromaConversionFilter.h"
#include "graphics/objectcolour/GOVImageBrightnessContrastFilter.h"
#include "tests/graphics/objectcolour/ImageFilterTestSupport.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosimpleimagefilterstest {

using namespace objectcolourtest;
using namespace imagefiltertest;

// Supplies the two inputs most tests here build on: an image whose samples tell their own
// position, and Separation or DeviceN spaces made from a list of colorant names.
class GOSimpleImageFiltersTest : public ObjectColourTest {
protected:
    // A 10 x 10 gray image whose pixel (x, y) is (10y + x) / 255.
    std::unique_ptr<GOImageFilter> Ramp(int32_t perCall = 0) {
        // Samples run row by row, so index 32 is pixel (2, 3), and multiplying a sample by 255
        // gives its index back. perCall is handed on to Pixels; the rewind test passes 4 to get
        // short upstream reads.
        std::vector<double> values;
        for (int i = 0; i < 100; ++i)
            values.push_back(i / 255.0);
        return Pixels(DeviceSpace("DeviceGray"), 1, values, 10, 10, perCall);
    }
    // Builds the array of family, colorant name or names, DeviceCMYK and tint function. A
    // Separation takes the first name alone and other families take the whole list, so names must
    // hold at least one entry.
    GOColorSpaceResource* SpecialSpace(const char* family,
                                       std::initializer_list<const char*> names) {
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name(family));
        if (std::string(family) == "Separation") {
            array.Append(Name(*names.begin()));
        } else {
            const GAArray list(mPdf, GAObjectImp::kCreateDirect);
            for (const char* n : names)
                list.Append(Name(n));
            array.Append(list);
        }
        array.Append(Name("DeviceCMYK"));
        // The tint program keeps the first colorant and returns it as black. With three names,
        // inputs 0.9 0.4 0.2 lose two values to the pops, leaving 0.9; three zeros are pushed and
        // the roll brings 0.9 to the top, giving 0 0 0 0.9.
        std::string program = "{";
        for (size_t i = 1; i < names.size(); ++i)
            program += " pop";
        program += " 0 0 0 4 -1 roll }";
        // The input count must equal the number of names and the four outputs must match
        // DeviceCMYK, the alternate space appended just before.
        array.Append(GOObjectFactory::CreateCalculatorFunction(mPdf, int32_t(names.size()), 4,
                                                               GBuffer(program.c_str()))
                         ->GetPDFObject());
        return Space(array);
    }
};

TEST_F(GOSimpleImageFiltersTest, CropsEqualPILsCrop) {
    struct Case {
        int left, top, right, bottom;
    };
    // Edges are inclusive, so {2, 3, 5, 4} is 4 x 2 pixels and {4, 9, 4, 9} is the single pixel
    // 94. The others cover the top left corner, the whole image, a strip along the right edge and
    // one full row.
    const Case cases[] = {{2, 3, 5, 4}, {0, 0, 3, 2}, {0, 0, 9, 9},
                          {7, 0, 9, 9}, {4, 9, 4, 9}, {0, 5, 9, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.left << ' ' << c.top << ' ' << c.right << ' ' << c.bottom);
        // PIL leaves out the right and bottom edges of a crop box, hence the + 1 on both. Its
        // image holds 10y + x as whole numbers, the ramp before division by 255.
        const std::vector<double> expected = PythonNumbers(
            "from PIL import Image; im = Image.new(\"L\", (10, 10)); "
            "im.putdata(list(range(100))); "
            "print(*im.crop((" +
            std::to_string(c.left) + "," + std::to_string(c.top) + "," +
            std::to_string(c.right + 1) + "," + std::to_string(c.bottom + 1) + ")).getdata())");
        // Without this, a case could pass by comparing one empty list with another.
        ASSERT_FALSE(expected.empty());
        // A batch of 100 covers any of these crops at once, 3 makes reads end in the middle of a
        // row or run across into the next, and 1 goes sample by sample. Each batch size gets a new
        // filter, since the one before has been read to its end.
        for (const int32_t batch : {100, 3, 1}) {
            GOImageCropFilter crop(Ramp(), {c.left, c.top, c.right, c.bottom});
            std::pair<int32_t, int32_t> size;
            crop.GetSize(size);
            EXPECT_EQ(size.first, c.right - c.left + 1);
            EXPECT_EQ(size.second, c.bottom - c.top + 1);
            // Rounding after the multiplication removes the floating-point error of the division
            // by 255, so the lists can be compared exactly.
            std::vector<double> got = ReadAll(crop, batch);
            for (double& v : got)
                v = std::round(v * 255);
            EXPECT_EQ(got, expected) << "batch " << batch;
        }
    }
}

TEST_F(GOSimpleImageFiltersTest, CropReadsTheSameAfterRewindAndFromShortUpstreamReads) {
    // Upstream pieces of 4 line up neither with the 10-pixel rows nor with columns 2 to 5, so the
    // crop has to keep its position across reads. The 8 samples run from pixel (2, 3), value 32,
    // to pixel (5, 4), value 45.
    GOImageCropFilter crop(Ramp(4), {2, 3, 5, 4});
    const std::vector<double> first = ReadAll(crop, 3);
    ASSERT_EQ(first.size(), 8u);
    EXPECT_DOUBLE_EQ(first[0], 32 / 255.0);
    EXPECT_DOUBLE_EQ(first[7], 45 / 255.0);
    // After Rewind the whole crop must come again from its first pixel; the other batch size shows
    // that the result doesn't depend on how it is read.
    crop.Rewind();
    EXPECT_EQ(ReadAll(crop, 100), first);
}

TEST_F(GOSimpleImageFiltersTest, UnboundedCropReportsINTMINSizeAndOutsideRectangleReadsNothing) {
    // A left edge of INT_MIN makes GetSize report INT_MIN for both sides instead of a difference;
    // 3 - INT_MIN + 1 would overflow an int.
    GOImageCropFilter unbounded(Ramp(), {INT_MIN, 0, 3, 3});
    std::pair<int32_t, int32_t> size;
    unbounded.GetSize(size);
    EXPECT_EQ(size, std::make_pair(INT_MIN, INT_MIN));
    // Rows 12 to 14 lie wholly below the last row, 9, so the stream ends without a sample.
    GOImageCropFilter below(Ramp(), {0, 12, 3, 14});
    EXPECT_TRUE(ReadAll(below).empty());
    // Edges far beyond the image are no error: reading stops where the image does, after its 100
    // pixels.
    GOImageCropFilter huge(Ramp(), {0, 0, INT_MAX, INT_MAX});
    EXPECT_EQ(ReadAll(huge).size(), 100u);
    // A crop chooses samples by their position, which a palette entry doesn't have, so it can't be
    // applied to the palette instead of the pixels.
    EXPECT_FALSE(huge.CanFilterPalette());
}

TEST_F(GOSimpleImageFiltersTest, InvertKeepsValuesInTheirRanges) {
    // Each component becomes 1 - v, held within 0 to 1. The out-of-range inputs show the limits:
    // 1.5 would give -0.5 and comes out as 0, and -1 would give 2 and comes out as 1.
    GOColorInvertingFilter cmyk(
        Pixels(DeviceSpace("DeviceCMYK"), 4, {0.2, 0, 1, 0.5, 1.5, -1, 0.25, 0}));
    const std::vector<double> got = ReadAll(cmyk);
    const std::vector<double> expected = {0.8, 1, 0, 0.5, 0, 1, 0.75, 1};
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-12) << i;
    // Lab ranges: L in 0..100, a and b in the space's range (-100..100 by default).
    GOColorInvertingFilter lab(Pixels(DeviceSpace("DeviceGray"), 1, {0.3}));
    EXPECT_NEAR(ReadAll(lab).at(0), 0.7, 1e-12);
    // Inversion depends on the colour value alone, so the palette of an indexed image can be
    // inverted in place of its pixels.
    EXPECT_TRUE(lab.CanFilterPalette());
    EXPECT_FALSE(lab.LeavesSamplesUnchanged());
}

TEST_F(GOSimpleImageFiltersTest, BrightnessAndContrastFollowTheFormulas) {
    struct Case {
        const char* space;
        double brightness, contrast, value, expected;
    };
    // Brightness 0.5 shifts by 50 / 255, upwards in RGB and downwards in CMYK, where less ink is
    // lighter. Contrast -1 flattens every value to 0.5; contrast 1 pushes 0.4 to 0 and 0.6 to 1,
    // while 0.5 is the fixed point.
    const Case cases[] = {
        {"DeviceRGB", 0.5, 0, 0.5, 0.5 + 50 / 255.0},  // 0.69608
        {"DeviceCMYK", 0.5, 0, 0.5, 0.5 - 50 / 255.0}, // 0.30392
        {"DeviceGray", 0, -1, 0.9, 0.5},
        {"DeviceGray", 0, -1, 0.1, 0.5},
        {"DeviceGray", 0, 1, 0.4, 0},
        {"DeviceGray", 0, 1, 0.6, 1},
        {"DeviceGray", 0, 1, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.space << ' ' << c.brightness << ' ' << c.contrast << ' ' << c.value);
        GOVImageBrightnessContrastFilter filter(c.brightness, c.contrast);
        GOColorSpaceResource* space = DeviceSpace(c.space);
        // The component count makes one full pixel of the space, with the same value in each
        // component.
        const int32_t n = std::string(c.space) == "DeviceCMYK"  ? 4
                          : std::string(c.space) == "DeviceRGB" ? 3
                                                                : 1;
        // This filter takes its upstream after construction, unlike the crop and invert filters,
        // so it must be set before anything is read.
        filter.SetUpstream(Pixels(space, n, std::vector<double>(size_t(n), c.value)));
        const std::vector<double> got = ReadAll(filter);
        ASSERT_EQ(got.size(), size_t(n));
        for (double v : got)
            EXPECT_NEAR(v, c.expected, 1e-6);
    }
    // Asked with no upstream set: zero brightness with zero contrast is enough to report unchanged
    // samples, and a small brightness is enough to end that.
    EXPECT_TRUE(GOVImageBrightnessContrastFilter(0, 0).LeavesSamplesUnchanged());
    EXPECT_FALSE(GOVImageBrightnessContrastFilter(0.1, 0).LeavesSamplesUnchanged());
}

TEST_F(GOSimpleImageFiltersTest, BrightnessAndContrastEqualANumpyModelOverAGrid) {
    // The same 21 steps as np.arange(21) / 20.0 in the model below, so got and expected pair up by
    // index.
    std::vector<double> values;
    for (int i = 0; i <= 20; ++i)
        values.push_back(i / 20.0);
    for (const double b : {-0.7, 0.0, 0.3})
        for (const double c : {-0.5, 0.0, 0.4, 1.0})
            for (const bool additive : {true, false}) {
                SCOPED_TRACE(testing::Message() << b << ' ' << c << ' ' << additive);
                // The order matters: contrast of zero or less comes before the brightness shift,
                // positive contrast after it, and clipping last. With b = 0.3 and c = 0.4, an
                // additive 0.5 becomes 0.61765 and then about 0.69608. The 1.0000001 keeps the
                // divisor above zero at contrast 1.
                const std::vector<double> expected = PythonNumbers(
                    "import numpy as np; v = np.arange(21) / 20.0; b = " + std::to_string(b) +
                    "; c = " + std::to_string(c) +
                    "; e = b * 100 / 255\n"
                    "v = v * (c + 1) - c * 0.5 if c <= 0 else v\n"
                    "v = v + e if " +
                    (additive ? "True" : "False") +
                    " else v - e\n"
                    "v = (v - 0.5) / (1.0000001 - c) + 0.5 if c > 0 else v\n"
                    "print(*np.clip(v, 0, 1))");
                ASSERT_EQ(expected.size(), values.size());
                GOVImageBrightnessContrastFilter filter(b, c);
                // CMYK needs a multiple of four samples, so it gets the first 20 values as five
                // pixels while gray gets all 21. That is why the loop below runs over got and not
                // over expected.
                filter.SetUpstream(Pixels(
                    DeviceSpace(additive ? "DeviceGray" : "DeviceCMYK"), additive ? 1 : 4,
                    additive ? values : std::vector<double>(values.begin(), values.begin() + 20)));
                const std::vector<double> got = ReadAll(filter);
                for (size_t i = 0; i < got.size(); ++i)
                    EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
            }
}

TEST_F(GOSimpleImageFiltersTest, BrightnessTakesTheProfilesFamilyAndPassesOtherSpaces) {
    // Neither brightness nor contrast applies to a Pattern space, so 0.3 must come back exactly,
    // even with both settings nonzero.
    GOVImageBrightnessContrastFilter pattern(0.5, 0.5);
    pattern.SetUpstream(Pixels(DeviceSpace("Pattern"), 1, {0.3}));
    EXPECT_EQ(ReadAll(pattern), std::vector<double>{0.3});
    GOVImageBrightnessContrastFilter filter(0.5, 0.5);
    // The space is known by its embedded profile and not by a device name. The expected value is
    // 0.19608 / 0.5000001 + 0.5, about 0.892, so the upper limit of 1 isn't reached.
    filter.SetUpstream(
        Pixels(Space(ICCBasedArray(ReadFileBytes(kRGBProfile), 3)), 3, {0.5, 0.5, 0.5}));
    // An ICCBased RGB space counts as RGB: brightness, then contrast.
    EXPECT_NEAR(ReadAll(filter).at(0),
                std::min(1.0, (0.5 + 50 / 255.0 - 0.5) / (1.0000001 - 0.5) + 0.5), 1e-6);
}

TEST_F(GOSimpleImageFiltersTest, LabImagesChangeInTheWorkingRGBSpace) {
    const GADict params(mPdf, GAObjectImp::kCreateDirect);
    // A Lab space in PDF must have a WhitePoint entry; the a and b ranges are left at their
    // defaults.
    params.Put("WhitePoint", Numbers({0.9642, 1, 0.82491}));
    const GAArray array(mPdf, GAObjectImp::kCreateDirect);
    array.Append(Name("Lab"));
    array.Append(params);
    GOVImageBrightnessContrastFilter lighter(0.5, 0);
    // Adding 50 / 255 straight to L would give only about 50.2, so the bound of 55 below tells a
    // change made in RGB from one made on the Lab numbers.
    lighter.SetUpstream(Pixels(Space(array), 3, {50, 10, -10}));
    const std::vector<double> got = ReadAll(lighter);
    ASSERT_EQ(got.size(), 3u);
    // Brighter in RGB is lighter in Lab.
    EXPECT_GT(got[0], 55);
    // The extra 0.01 leaves room for rounding in the conversion back to Lab.
    EXPECT_LE(got[0], 100.01);
}

TEST_F(GOSimpleImageFiltersTest, CurvesChangeOnlyTheComponentsThatHaveOne) {
    GOFunction* square =
        GOObjectFactory::CreateCalculatorFunction(mPdf, 1, 1, GBuffer("{ dup mul }"));
    // The table is shorter than the pixel: curve 0 squares cyan, so 0.5 becomes 0.25 and 0.2
    // becomes 0.04, and components without an entry pass through as they are.
    GTable<GFunction*> curves = {square};
    GOColorCurveFilter filter(curves);
    filter.SetUpstream(
        Pixels(DeviceSpace("DeviceCMYK"), 4, {0.5, 0.5, 0.5, 0.5, 0.2, 0.3, 0.4, 1}));
    const std::vector<double> got = ReadAll(filter);
    const std::vector<double> expected = {0.25, 0.5, 0.5, 0.5, 0.04, 0.3, 0.4, 1};
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
}

TEST_F(GOSimpleImageFiltersTest, ProcessColorantImagesBecomeCMYK) {
    // Colorants are placed by name: Black 0.9 goes to K, Cyan 0.2 to C, the None value 0.4 is
    // dropped, and M and Y are zero. The space's own tint function would give (0, 0, 0, 0.9), so
    // the 0.2 shows that it isn't used.
    GOColorSpaceResource* blackNoneCyan = SpecialSpace("DeviceN", {"Black", "None", "Cyan"});
    ASSERT_TRUE(IsProcessColorantSpace(blackNoneCyan));
    GOSpecialCSToProcessCSFilter filter(Pixels(blackNoneCyan, 3, {0.9, 0.4, 0.2}));
    EXPECT_EQ(filter.GetComponentCount(), 4);
    EXPECT_EQ(filter.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
    EXPECT_FALSE(filter.LeavesSamplesUnchanged());
    EXPECT_EQ(ReadAll(filter), (std::vector<double>{0.2, 0, 0, 0.9}));

    auto inOrder = Pixels(SpecialSpace("DeviceN", {"Cyan", "Magenta", "Yellow", "Black"}), 4,
                          {0.1, 0.2, 0.3, 0.4});
    // The upstream has to report unchanged samples before it is moved into the filter, as inOrder
    // is empty afterwards. With the colorants already in CMYK order, the filter can then report
    // the same.
    static_cast<ValuesFilter&>(*inOrder).mUnchanged = true;
    GOSpecialCSToProcessCSFilter identity(std::move(inOrder));
    EXPECT_TRUE(identity.LeavesSamplesUnchanged());

    // One colorant outside the process set is enough to rule a space out. DeviceCMYK is refused as
    // well, being a process space already and not a special one.
    EXPECT_FALSE(IsProcessColorantSpace(SpecialSpace("DeviceN", {"Cyan", "Orange"})));
    EXPECT_TRUE(IsProcessColorantSpace(SpecialSpace("Separation", {"Magenta"})));
    EXPECT_FALSE(IsProcessColorantSpace(DeviceSpace("DeviceCMYK")));
}

TEST_F(GOSimpleImageFiltersTest, SquareChromaOfLabPixels) {
    // The result is a² + b² with no root taken and L ignored: (50, 3, 4) gives 9 + 16 = 25, and a
    // gray pixel gives 0. The upstream has no colour space here, and the filter reports none
    // either.
    GOSquareChromaConversionFilter filter(Pixels(nullptr, 3, {50, 3, 4, 90, -1, 0, 10, 0, 0}));
    EXPECT_EQ(filter.GetComponentCount(), 1);
    EXPECT_EQ(filter.GetColorSpace(), nullptr);
    EXPECT_EQ(ReadAll(filter), (std::vector<double>{25, 1, 0}));
}

TEST_F(GOSimpleImageFiltersTest, CurveChannelNamesAndFamilies) {
    // Copies the names into a standard vector so that whole lists, including their order and
    // length, can be compared at once.
    auto names = [](GOColorSpaceResource* space, bool withNone) {
        GTable<GBuffer> out;
        GetCurveChannelNames(space, out, withNone);
        std::vector<std::string> list;
        for (int32_t i = 0; i < out.GetCount(); ++i)
            list.push_back(GBuffer::ToStdString(out[i]));
        return list;
    };
    using List = std::vector<std::string>;
    // A process colorant gets the BuiltIn- prefix even inside a Separation, while other colorants
    // get Spot-. None is left out unless the last argument asks for it.
    EXPECT_EQ(names(SpecialSpace("Separation", {"Cyan"}), false), List{"BuiltIn-Cyan"});
    EXPECT_EQ(names(SpecialSpace("DeviceN", {"Orange", "None"}), false), List{"Spot-Orange"});
    EXPECT_EQ(names(SpecialSpace("DeviceN", {"Orange", "None"}), true),
              (List{"Spot-Orange", "Spot-None"}));
    EXPECT_EQ(names(DeviceSpace("DeviceRGB"), false),
              (List{"BuiltIn-Red", "BuiltIn-Green", "BuiltIn-Blue"}));
    EXPECT_EQ(names(DeviceSpace("DeviceGray"), false), List{"BuiltIn-Gray"});
    EXPECT_EQ(names(ICCBased(kCMYKProfile, 4), false),
              (List{"BuiltIn-Cyan", "BuiltIn-Magenta", "BuiltIn-Yellow", "BuiltIn-Black"}));
    // This profile has three components, as RGB has, yet yields L, a and b: the names follow the
    // profile's colour space and not the component count.
    EXPECT_EQ(names(ICCBased(kLabProfile, 3), false),
              (List{"BuiltIn-L", "BuiltIn-a", "BuiltIn-b"}));
    EXPECT_TRUE(names(DeviceSpace("Pattern"), false).empty());

    struct Family {
        const char* name;
        int32_t family;
    };
    // The family is found from the name alone, and the prefix matters in both directions: bare
    // Cyan and Black share the family of Spot-Orange while BuiltIn-Cyan gives 0, and Orange
    // without its prefix gives 0 too.
    const Family families[] = {{"BuiltIn-Gray", 520}, {"BuiltIn-Red", 513}, {"BuiltIn-Blue", 513},
                               {"BuiltIn-L", 1028},   {"BuiltIn-b", 1028},  {"Spot-Orange", 64},
                               {"Cyan", 64},          {"Black", 64},        {"BuiltIn-Cyan", 0},
                               {"Orange", 0},         {"Spot", 0}};
    for (const Family& f : families)
        EXPECT_EQ(GetCurveChannelFamily(GBuffer(f.name)), f.family) << f.name;
}

} // namespace gosimpleimagefilterstest
