// Converting an image's colours: stencil fill colours, samples, colour-key ranges recomputed by
// the rule in Python, the soft mask's Matte, the DeviceN routes, XYZ blends of DeviceN images
// against a transicc model, and the saved file checked by qpdf.

#include "graphics/objectcolour/GOImageColorConversion.h"

#include "core/text/GName.h"
#include "graphics/objectcolour/GODeviceNRoutes.h"
#include "graphics/objectcolour/GODeviceNXYZBlendFilter.h"
#include "graphics/objectcolour/GOImageFilterChain.h"
#include "model/GOException.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/objectcolour/ImageFilterTestSupport.h"
#include "tests/graphics/objectcolour/ImageObjectTestSupport.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimagecolorconversiontest {

using namespace objectcolourtest;
using namespace imagefiltertest;
using namespace imageobjecttest;
using GOColorSupport::Private::GODeviceNXYZBlendFilter;

// White point of the Lab target spaces and the value for unprinted paper in the blend models,
// which divide each colour's XYZ by it. It must be the same in both places, or an empty tint would
// not come out as white.
constexpr double kWhite[3] = {0.9642, 1.0, 0.82491};

class GOImageColorConversionTest : public ObjectColourTest {
protected:
    // The value made by NValue goes straight into a unique_ptr, which hands its ownership on to
    // the colour; callers have nothing to free.
    GOColorSpec Colour(GOColorSpaceResource* space, std::initializer_list<double> values) {
        return GOColorSpec(space, std::unique_ptr<GOColorNValue>(NValue(values)));
    }
    GSharedObject<GOColorSpaceResource> Target(const char* name) {
        return GSharedObject<GOColorSpaceResource>(DeviceSpace(name));
    }
    // The colour-key range the rule gives for an RGB key converted to gray, reckoned by Python
    // with the device formula 0.3 r + 0.59 g + 0.11 b: the key's ends through the default decode
    // to colours, their grays back into samples of the same depth, truncated toward zero.
    static std::vector<double> GrayKeyModel(const std::vector<int32_t>& key, int bits) {
        // The list is written with a comma after each number, the last included, which Python
        // accepts.
        std::string list = "[";
        for (int32_t v : key)
            list += std::to_string(v) + ",";
        list += "]";
        // The even places of the key are the lower ends of r, g and b, the odd ones the upper
        // ends. For the 16-bit key the ends are 0.59 * 200 = 118 and 300 + 590 + 550 = 1440.
        // Dividing by x and multiplying again cancels except for rounding, but the truncation can
        // turn a tiny rounding error into a whole step, so the model keeps these operations.
        return PythonNumbers(
            "import math; x = 2 ** " + std::to_string(bits) + " - 1; k = " + list +
            "\n"
            "gray = lambda r, g, b: 0.3 * (r / x) + 0.59 * (g / x) + 0.11 * (b / x)\n"
            "a = gray(k[0], k[2], k[4]) * x; c = gray(k[1], k[3], k[5]) * x\n"
            "print(math.trunc(min(a, c)), math.trunc(max(a, c)))");
    }
};

TEST_F(GOImageColorConversionTest, StencilMasksChangeTheirFillColourOnly) {
    Unmanaged();
    std::unique_ptr<GOImage> mask =
        MakeImage(*mDocument, 8, 1, 1, DeviceSpace("DeviceGray"), {0xA5});
    // From here the gray image is a stencil: its byte 0xA5 is eight one-bit marks, 10100101, that
    // say where to paint and carry no colour. That is why the samples must come out unchanged
    // while the fill colour is converted.
    mask->SetImageMask(true);
    mask->SetStencilColor(Colour(DeviceSpace("DeviceRGB"), {1, 0, 0}));
    // The calculator function with an empty body returns its input. It changes no colour, yet the
    // conversion is expected to remove it, so the count read at the end must be 0.
    GTable<GSharedObject<GOFunction>> transfer;
    transfer.Append(GSharedObject<GOFunction>(
        GOObjectFactory::CreateCalculatorFunction(mPdf, 1, 1, GBuffer("{ }"))));
    mask->SetTransferFunctions(transfer);
    ASSERT_TRUE(ConvertColorSpaceResource(*mask, *DeviceSpace("DeviceCMYK")));
    EXPECT_EQ(mask->GetStencilColor().GetColorSpace()->GetType(),
              GOColorSpaceResource::kDeviceCMYK);
    // Red goes through the device formula as 1 - r, 1 - g, 1 - b, which is 0, 1, 1 for cyan,
    // magenta and yellow.
    const std::vector<double> cmyk = ComponentsOf(mask->GetStencilColor());
    ASSERT_EQ(cmyk.size(), 4u);
    EXPECT_NEAR(cmyk[0], 0, 1e-9);
    EXPECT_NEAR(cmyk[1], 1, 1e-9);
    EXPECT_NEAR(cmyk[2], 1, 1e-9);
    EXPECT_EQ(DecodedSamples(*mask), std::vector<uint8_t>{0xA5});
    GTable<GSharedObject<GOFunction>> after;
    mask->GetTransferFunctions(after);
    EXPECT_EQ(after.GetCount(), 0);
}

TEST_F(GOImageColorConversionTest, ColourKeyRangesFollowTheConvertedSamples) {
    Unmanaged();
    struct Case {
        const char* name;
        int bits;
        std::vector<uint8_t> samples;
        std::vector<int32_t> key;
    };
    // The second key has different ends for each component, so the weights of the gray formula
    // matter; with the equal ends of the first key a plain average would give the same range.
    const Case cases[] = {
        {"8-bit", 8, {0, 0, 0, 200, 100, 50}, {0, 10, 0, 10, 0, 10}},
        {"16-bit", 16, {0, 0, 0, 0, 0, 0}, {0, 1000, 200, 1000, 0, 5000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Six bytes fill the image at either depth: two pixels of three one-byte samples, or one
        // pixel of three two-byte samples.
        std::unique_ptr<GOImage> image = MakeImage(*mDocument, c.bits == 8 ? 2 : 1, 1, c.bits,
                                                   DeviceSpace("DeviceRGB"), c.samples);
        image->SetColorKeyMask(GTable<int32_t>(c.key.data(), int32_t(c.key.size())));
        ASSERT_TRUE(ConvertColorSpaceResource(*image, *DeviceSpace("DeviceGray")));
        GTable<int32_t> key;
        image->GetColorKeyMask(key);
        // The depth is read after the conversion, since the key found in the image counts in
        // samples of the converted image.
        const std::vector<double> expected = GrayKeyModel(c.key, image->GetBitsPerComponent());
        // Three pairs for RGB become one pair for gray, because a colour key has one range for
        // each component of the image's space.
        ASSERT_EQ(expected.size(), 2u);
        ASSERT_EQ(key.GetCount(), 2);
        EXPECT_EQ(key[0], expected[0]);
        EXPECT_EQ(key[1], expected[1]);
    }
}

// A colour key for RGB needs six numbers. With four, the conversion still succeeds and converts
// the samples, but leaves the key exactly as it was instead of computing a range from incomplete
// ends.
TEST_F(GOImageColorConversionTest, AShortColourKeyIsNoColourKey) {
    Unmanaged();
    std::unique_ptr<GOImage> image =
        MakeImage(*mDocument, 1, 1, 8, DeviceSpace("DeviceRGB"), {9, 9, 9});
    image->SetColorKeyMask(GTable<int32_t>{0, 10, 0, 10});
    ASSERT_TRUE(ConvertColorSpaceResource(*image, *DeviceSpace("DeviceGray")));
    GTable<int32_t> key;
    image->GetColorKeyMask(key);
    EXPECT_EQ(ToVector(key), (std::vector<int32_t>{0, 10, 0, 10}));
    // The weights 0.3, 0.59 and 0.11 add up to 1, so the neutral pixel 9, 9, 9 keeps its value as
    // gray.
    EXPECT_EQ(DecodedSamples(*image), std::vector<uint8_t>{9});
}

TEST_F(GOImageColorConversionTest, MatteTakesTheTargetsComponentsAndTheFilePassesQpdf) {
    Unmanaged();
    std::unique_ptr<GOImage> image =
        MakeImage(*mDocument, 2, 1, 8, DeviceSpace("DeviceRGB"), {255, 0, 0, 0, 0, 255});
    std::unique_ptr<GOImage> alpha =
        MakeImage(*mDocument, 2, 1, 8, DeviceSpace("DeviceGray"), {255, 128});
    // The soft mask is set before the matte because the matte is stored in the mask's own
    // dictionary, where the script below reads it as SMask.Matte. The matte's components are given
    // in the space of the image and not of the mask, so a conversion of the image has to convert
    // them as well.
    image->SetSoftMask(alpha->GetImageResource());
    ASSERT_TRUE(image->SetMatteColor(Colour(image->GetColorSpace(), {1, 1, 1})));
    ASSERT_TRUE(ConvertColorSpaceResource(*image, *DeviceSpace("DeviceCMYK")));
    GOColorSpec matte;
    image->GetMatteColor(matte);
    // White has three components of 1 in RGB but four of 0 in CMYK, so a matte that was copied
    // over instead of converted would fail both in its count and in its values.
    const std::vector<double> values = ComponentsOf(matte);
    ASSERT_EQ(values.size(), 4u);
    for (double v : values)
        EXPECT_NEAR(v, 0, 1e-9);
    // Two pixels of four components at 8 bits.
    EXPECT_EQ(DecodedSamples(*image).size(), 8u);

    // Saved under the page's resources, the file is sound for qpdf.
    QZV_NEED_TOOLS("qpdf");
    // The image has to be reachable from the page: the script looks it up there by the name Im0
    // after the file is opened again.
    const GADict resources(mPdf, GAObjectImp::kCreateDirect);
    const GADict xobjects(mPdf, GAObjectImp::kCreateDirect);
    xobjects.Put("Im0", image->GetImageResource()->GetPDFObject());
    resources.Put("XObject", xobjects);
    mPage->GetPageDict().Put("Resources", resources);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("converted.pdf");
    const GADocSaveParams params(pikepdffixtures::PathOf(file), 0, 0, 0);
    mDocument->Save(&params);
    std::string output;
    // qpdf exits with 0 only when it has neither errors nor warnings to report, so a file that it
    // merely repairs while reading fails here too.
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    output.clear();
    // The script stands between single quotes for the shell and for that reason contains none
    // itself.
    ASSERT_EQ(
        shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                     " -c 'import pikepdf, sys; p = pikepdf.open(sys.argv[1]); "
                                     "im = p.pages[0].Resources.XObject.Im0; "
                                     "print(im.ColorSpace, [float(v) for v in im.SMask.Matte], "
                                     "list(im.read_bytes()))' '" +
                                     file + "' 2>&1",
                                 &output),
        0)
        << output;
    // Red is 0, 255, 255, 0 and blue 255, 255, 0, 0 in CMYK. The matte is read from the saved
    // file, which shows that the converted numbers reached the dictionary and not just the object
    // in memory.
    EXPECT_EQ(output, "/DeviceCMYK [0.0, 0.0, 0.0, 0.0] [0, 255, 255, 0, 255, 255, 0, 0]\n");
}

TEST_F(GOImageColorConversionTest, InlineImagesConvertTheirSamplesOnly) {
    Unmanaged();
    GOInlineImage image(mPdf);
    const GADict& dict = image.GetDictionary();
    // Inline images use the short keys and names of the PDF format: W, H, BPC and CS, with RGB for
    // DeviceRGB.
    dict.Put(GName("W"), Number(2));
    dict.Put(GName("H"), Number(1));
    dict.Put(GName("BPC"), Number(8));
    dict.Put(GName("CS"), Name("RGB"));
    // The first pixel gives 60 + 59 + 5.5 = 124.5 and lands on a half, so the expected 125 tells
    // rounding up from truncation. The second gives 0.11 * 255 = 28.05, hence 28.
    const uint8_t bytes[6] = {200, 100, 50, 0, 0, 255};
    const GBuffer samples(bytes, 6);
    GMemoryInStream data(samples);
    GTable<GAFilter> filters;
    // The filter table is empty, so the six bytes are the samples themselves: a 2 by 1 image of
    // three components at 8 bits.
    image.SetData(data, filters, {2, 1}, 3, 8, false, false);
    ASSERT_TRUE(ConvertColorSpaceResource(image, *DeviceSpace("DeviceGray")));
    EXPECT_EQ(image.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    // 0.3 r + 0.59 g + 0.11 b, halves rounded up.
    EXPECT_EQ(DecodedSamples(image), (std::vector<uint8_t>{125, 28}));
}

TEST_F(GOImageColorConversionTest, RoutesOfDeviceNSpaces) {
    // The mixing route blends in XYZ, which needs the working profiles.
    ManageColours();
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOColorSpaceResource* green = CMYKSpot("Green", 1, 0, 1, 0);
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        GODeviceNRoute route;
    };
    // None is ignored when colorants are counted. One spot left over takes the single route and
    // needs its entry in Colorants. Several colorants are mixed if each spot has an entry; a
    // process colorant such as Cyan does without one, but process colorants alone give no route. A
    // space with All among its names gives none either.
    const Case cases[] = {
        {"None Orange", DeviceN({"None", "Orange"}, {{"Orange", orange}}),
         GODeviceNRoute::kSingleColorant},
        {"None Orange, no Colorants", DeviceN({"None", "Orange"}, {}, false),
         GODeviceNRoute::kNone},
        {"Orange Green", DeviceN({"Orange", "Green"}, {{"Orange", orange}, {"Green", green}}),
         GODeviceNRoute::kMixing},
        {"Orange Green, Orange only", DeviceN({"Orange", "Green"}, {{"Orange", orange}}),
         GODeviceNRoute::kNone},
        {"Cyan Orange", DeviceN({"Cyan", "Orange"}, {{"Orange", orange}}), GODeviceNRoute::kMixing},
        {"Cyan Magenta", DeviceN({"Cyan", "Magenta"}, {{"Orange", orange}}), GODeviceNRoute::kNone},
        {"All Orange", DeviceN({"All", "Orange"}, {{"Orange", orange}}), GODeviceNRoute::kNone},
        {"None only", DeviceN({"None"}, {{"Orange", orange}}), GODeviceNRoute::kNone},
    };
    // The DeviceN space is handed to the route functions as an argument, so one small gray image
    // can serve all the rows.
    std::unique_ptr<GOImage> image = MakeImage(*mDocument, 1, 1, 8, DeviceSpace("DeviceGray"), {0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as null in each row, since the pointer must be set for the single route and stay
        // null for the others.
        GOColorSpaceResource* single = nullptr;
        try {
            EXPECT_EQ(ChooseDeviceNRoute(*c.space, &single), c.route);
            EXPECT_EQ(single != nullptr, c.route == GODeviceNRoute::kSingleColorant);
            std::unique_ptr<GOImageChainingFilter> filter;
            // The filter and the function below follow the same choice of route: both stay null
            // when there is none, and the caller has to be ready for that.
            MakeDeviceNRouteFilter(filter, *image, *c.space, *DeviceSpace("DeviceCMYK"));
            EXPECT_EQ(filter != nullptr, c.route != GODeviceNRoute::kNone);
            // The single route is a chain of filters, while mixing is done by one blend filter;
            // the dynamic type shows which of them was built.
            if (c.route == GODeviceNRoute::kSingleColorant) {
                EXPECT_NE(dynamic_cast<GOImageFilterChain*>(filter.get()), nullptr);
            }
            if (c.route == GODeviceNRoute::kMixing) {
                EXPECT_NE(dynamic_cast<GODeviceNXYZBlendFilter*>(filter.get()), nullptr);
            }
            std::unique_ptr<GFunction> function;
            MakeDeviceNRouteFunction(function, *c.space, *DeviceSpace("DeviceCMYK"), 3, false,
                                     GTable<GSharedObject<GOFunction>>(), nullptr, nullptr);
            EXPECT_EQ(function != nullptr, c.route != GODeviceNRoute::kNone);
        } catch (const GException& e) {
            // Catching the exception inside the loop reports its id under the name of the row and
            // lets the remaining rows run.
            ADD_FAILURE() << e.GetErrorId();
        }
    }
}

TEST_F(GOImageColorConversionTest, ASingleSpotDeviceNImageConvertsThroughItsSeparation) {
    Unmanaged();
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOColorSpaceResource* space = DeviceN({"None", "Orange"}, {{"Orange", orange}});
    // The samples are pairs of None and Orange: 77 and 255, then 200 and 0. The None values are
    // not zero, so using them by mistake would change the result. The expected 128 is 0.5 * 255 =
    // 127.5 rounded up.
    std::unique_ptr<GOImage> image = MakeImage(*mDocument, 2, 1, 8, space, {77, 255, 200, 0});
    ASSERT_TRUE(ConvertColorSpaceResource(*image, *DeviceSpace("DeviceCMYK")));
    // Orange at 1 is (0, 0.5, 1, 0); at 0 paper white; the None channel is ignored.
    EXPECT_EQ(DecodedSamples(*image), (std::vector<uint8_t>{0, 128, 255, 0, 0, 0, 0, 0}));
}

TEST_F(GOImageColorConversionTest, DeviceNImagesBlendInXYZAsTheTransiccModelDoes) {
    ManageColours();
    GOColorSpaceResource* a = LabSpot("SpotA", 60, 50, 20);
    GOColorSpaceResource* b = LabSpot("SpotB", 70, -40, 30);
    GOColorSpaceResource* space = DeviceN({"SpotA", "SpotB"}, {{"SpotA", a}, {"SpotB", b}});
    const GADict params(mPdf, GAObjectImp::kCreateDirect);
    // The a* and b* range is wider than the default of -100 to 100 and holds the spots' own values
    // with room to spare, so the mixed colours are not cut off at its ends.
    params.Put("WhitePoint", Numbers({kWhite[0], kWhite[1], kWhite[2]}));
    params.Put("Range", Numbers({-128, 127, -128, 127}));
    const GAArray labArray(mPdf, GAObjectImp::kCreateDirect);
    labArray.Append(Name("Lab"));
    labArray.Append(params);
    GOColorSpaceResource* lab = Space(labArray);
    // The tints cover bare paper, one full ink beside an empty one, two partial inks and two full
    // ones. The first has to give the white itself, where each ink's factor is 1.
    const std::vector<std::vector<double>> tints = {{0, 0}, {1, 0}, {0.5, 0.8}, {1, 1}};
    std::vector<double> values;
    for (const auto& t : tints)
        values.insert(values.end(), t.begin(), t.end());
    // The values are flat, two tints for each pixel in the order of the space's colorants; the
    // filter gives back three Lab components for each pixel.
    GODeviceNXYZBlendFilter filter(Pixels(space, 2, values), *lab);
    const std::vector<double> got = ReadAll(filter);
    ASSERT_EQ(got.size(), 3 * tints.size());
    for (size_t p = 0; p < tints.size(); ++p) {
        SCOPED_TRACE(p);
        // A tint moves in a straight line from paper white, Lab 100, 0, 0, to the spot's full
        // colour. SpotA at 0.5 is 80, 25, 10 and SpotB at 0.8 is 76, -32, 24.
        std::vector<std::vector<double>> labs = {
            {100 + tints[p][0] * (60 - 100), tints[p][0] * 50, tints[p][0] * 20},
            {100 + tints[p][1] * (70 - 100), tints[p][1] * -40, tints[p][1] * 30}};
        const auto xyz = Transicc("*Lab", ToolSpace::kLab, "*XYZ", ToolSpace::kXYZ, 1, false, labs);
        ASSERT_EQ(xyz.size(), 2u);
        // The inks are laid over each other like filters: the mix starts as the white, and each
        // ink multiplies it by its own XYZ relative to that white. Two inks that each let through
        // half of Y leave 1 * 0.5 * 0.5 = 0.25. The order of the inks makes no difference.
        std::vector<double> mix = {kWhite[0], kWhite[1], kWhite[2]};
        for (const auto& v : xyz)
            for (size_t i = 0; i < 3; ++i)
                mix[i] *= v[i] / kWhite[i];
        const auto expected =
            Transicc("*XYZ", ToolSpace::kXYZ, "*Lab", ToolSpace::kLab, 1, false, {mix});
        ASSERT_EQ(expected.size(), 1u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(got[3 * p + i], expected[0][i], 0.2) << i;
    }
}

TEST_F(GOImageColorConversionTest, TheFlatBlenderMixesAsTheTransiccModelDoes) {
    ManageColours();
    GOColorSpaceResource* a = LabSpot("SpotA", 60, 50, 20);
    // SpotA brings its colour in Colorants. Black has no entry there; as a process colorant it is
    // modelled below through the CMYK profile. None takes up a place among the inputs but adds no
    // colour.
    GOColorSpaceResource* space = DeviceN({"SpotA", "None", "Black"}, {{"SpotA", a}});
    const GADict params(mPdf, GAObjectImp::kCreateDirect);
    params.Put("WhitePoint", Numbers({kWhite[0], kWhite[1], kWhite[2]}));
    params.Put("Range", Numbers({-128, 127, -128, 127}));
    const GAArray labArray(mPdf, GAObjectImp::kCreateDirect);
    labArray.Append(Name("Lab"));
    labArray.Append(params);
    GOColorSpaceResource* lab = Space(labArray);
    std::unique_ptr<GFunction> function;
    // The mixing route again, this time as a function that converts one colour at a time, where
    // the test before ran the filter over an image's pixels.
    MakeDeviceNRouteFunction(function, *space, *lab, 3, false, GTable<GSharedObject<GOFunction>>(),
                             nullptr, nullptr);
    ASSERT_NE(function, nullptr);
    struct Case {
        double spot, none, black;
    };
    // None has a value in three of the cases but never enters the model. In the first case it is
    // 0.9 with no ink at all, and the result must still be white.
    for (const Case& c : {Case{0, 0.9, 0}, Case{0.5, 0.3, 0}, Case{0.5, 0, 0.4}, Case{1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.spot << ' ' << c.none << ' ' << c.black);
        GTable<double> out;
        // The inputs follow the order of the names in the space: SpotA, None, Black.
        function->Evaluate(GTable<double>{c.spot, c.none, c.black}, out);
        ASSERT_EQ(out.GetCount(), 3);
        std::vector<double> mix = {kWhite[0], kWhite[1], kWhite[2]};
        const auto spotXYZ = Transicc("*Lab", ToolSpace::kLab, "*XYZ", ToolSpace::kXYZ, 1, false,
                                      {{100 + c.spot * (60 - 100), c.spot * 50, c.spot * 20}});
        ASSERT_EQ(spotXYZ.size(), 1u);
        for (size_t i = 0; i < 3; ++i)
            mix[i] *= spotXYZ[0][i] / kWhite[i];
        // An empty black leaves the mix as it is, so the factor is 1 without asking the tool.
        if (c.black != 0) {
            // The ink is black alone in the CMYK profile, with the tint as the fourth component
            // and the other three at 0.
            const auto blackXYZ = Transicc(kCMYKProfile, ToolSpace::kCMYK, "*XYZ", ToolSpace::kXYZ,
                                           1, false, {{0, 0, 0, c.black}});
            ASSERT_EQ(blackXYZ.size(), 1u);
            for (size_t i = 0; i < 3; ++i)
                mix[i] *= blackXYZ[0][i] / kWhite[i];
        }
        const auto expected =
            Transicc("*XYZ", ToolSpace::kXYZ, "*Lab", ToolSpace::kLab, 1, false, {mix});
        ASSERT_EQ(expected.size(), 1u);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], expected[0][size_t(i)], 0.2) << i;
    }
}

TEST_F(GOImageColorConversionTest, MissingProfilesOfTheBlendRaise) {
    ManageColours();
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOColorSpaceResource* space = DeviceN({"Cyan", "Orange"}, {{"Orange", orange}});
    // Cyan gets its colour from the CMYK working profile, so that profile is taken away for both
    // values of the flag before the filter is made.
    SetNoWorkingProfile(GCICCProfile::kKindCMYK, true);
    SetNoWorkingProfile(GCICCProfile::kKindCMYK, false);
    try {
        // The error is expected from the constructor, before a pixel is read. The line after it is
        // reached only if nothing was thrown.
        GODeviceNXYZBlendFilter filter(Pixels(space, 2, {0, 0}), *DeviceSpace("DeviceRGB"));
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1121013);
    }
}

// Images written by pikepdf, converted, saved and read back by pikepdf, whose script reckons
// what the conversion rules give from the fixture's own samples.
TEST(GOImageColorConversionFixtures, FixtureImagesConvertAndSaveSound) {
    QZV_NEED_TOOLS("qpdf");
    std::unique_ptr<scratch::ScratchFolder> folder;
    // A fatal failure inside the helper ends only the helper. The macro ends the test as well,
    // which would otherwise go on to use a folder that was never set.
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/graphics/objectcolour/make_image_conversion_fixtures.py", folder));
    const std::string original = folder->Path("images.pdf");
    auto document = std::make_unique<GODocument>(pikepdffixtures::PathOf(original));
    // This test has no fixture class to prepare the document, so it makes its own document the
    // current one and keeps the token to undo that at the end.
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(document.get());
    // The colour settings are shared by the whole process. The changes go on a layer of their own,
    // and PopLayer takes them back for the tests that follow.
    GCColorManipulation::Instance()->PushLayer();
    for (const bool general : {true, false})
        GCColorManipulation::Instance()->SetCMMMode(GCColorSettingsLayer::kModeOff, general);
    GSharedObject<GOPage> page = document->GetPage(0);
    const GADict xobjects =
        page->GetPageDict().GetDict(GName("Resources")).GetDict(GName("XObject"));
    const GADoc pdf = document->GetPDFDoc();
    auto device = [&](const char* name) {
        return GOObjectFactory::Instance()->GetColorSpaceResource(
            GAName(pdf, GBuffer(name), GAObjectImp::kCreateDirect), false);
    };
    const std::pair<const char*, const char*> conversions[] = {{"Key", "DeviceGray"},
                                                               {"Matte", "DeviceGray"},
                                                               {"Gray16", "DeviceRGB"},
                                                               {"Short", "DeviceGray"}};
    for (const auto& conversion : conversions) {
        SCOPED_TRACE(conversion.first);
        GName key;
        key.Assign(GBuffer(conversion.first));
        // The cast gives null for an XObject that is not an image, and the check stops the test
        // before the element is built on it.
        auto* resource = dynamic_cast<GOImageResource*>(
            GOObjectFactory::Instance()->GetXObjectResource(xobjects.Get(key)));
        ASSERT_NE(resource, nullptr);
        GOImage image(resource);
        EXPECT_TRUE(ConvertColorSpaceResource(image, *device(conversion.second)));
        // The element converted its own copy of the dictionary: the page takes that.
        xobjects.Put(key, image.GetImageResource()->GetPDFObject());
    }
    const std::string saved = folder->Path("saved.pdf");
    const GADocSaveParams params(pikepdffixtures::PathOf(saved), 0, 0, 0);
    // The file is written after all four images have been put back under their names, while the
    // document is still the current one.
    document->Save(&params);
    GCColorManipulation::Instance()->PopLayer();
    // The order matters: the page handle is let go first, then the document leaves the context
    // stack, and only then is it destroyed. Otherwise a handle or the stack would outlive the
    // document it belongs to.
    page = GSharedObject<GOPage>();
    GOContextStack::Pop(token);
    document.reset();
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0) << output;
    output.clear();
    // The script that wrote the fixtures now runs in its check mode and compares the saved file
    // with the original, so the expected samples do not come from the code under test.
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR "/tests/graphics/objectcolour/"
                                           "make_image_conversion_fixtures.py check '" +
                                           original + "' '" + saved + "' 2>&1",
                                       &output),
              0)
        << output;
    std::istringstream lines(output);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a test for the prefix.
        EXPECT_EQ(line.rfind("same ", 0), 0u) << line;
    }
    // One line is expected for each of the four conversions. Without the count, a script that
    // printed nothing would pass, because the loop would have nothing to compare.
    EXPECT_EQ(count, 4) << output;
}

} // namespace goimagecolorconversiontest
