#include "graphics/render/GprColorConversion.h"

#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprRasterRow.h"
#include "model/GOException.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <cstring>
#include <vector>

namespace gprcolorconversiontest {

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using namespace objectcolourtest;

// transicc computes in floating point; the engine's transforms pass through 16-bit tables, whose
// steps show most in colours outside the CMYK gamut (not used here).
constexpr double kToolTolerance = 0.001;

class GprColorConversionTest : public ObjectColourTest {
protected:
    GSharedObject<GprInkChannelMap> InkMap(std::initializer_list<GOColorSpaceResource*> spaces) {
        GTable<GOColorSpaceResource*> table;
        for (GOColorSpaceResource* s : spaces)
            table.Append(s);
        return GSharedObject<GprInkChannelMap>(new GprInkChannelMap(table));
    }
    static GprPaintAttributes Attributes(bool managed, bool kOnly = false, int32_t intent = 3) {
        GprPaintAttributes attributes;
        attributes.SetColorManaged(managed);
        attributes.SetKOnly(kOnly);
        attributes.SetRenderingIntent(intent);
        return attributes;
    }
    static std::vector<double> Values(const GTable<double>& table) {
        return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
    }
    static void ExpectNear(const std::vector<double>& expected, const std::vector<double>& actual,
                           double tolerance) {
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(expected[i], actual[i], tolerance) << "channel " << i;
    }
    GprChannelValues ToChannels(std::initializer_list<double> components,
                                GOColorSpaceResource* space, const GprPaintAttributes& attributes,
                                const GprColorContext& context) {
        std::unique_ptr<GOColorNValue> value(NValue(components));
        GprChannelValues out;
        GprColorToChannels(*value, space, attributes, context, out);
        return out;
    }
};

// Process colours: on the raster's own space as they are; K-only colours on a gray or CMYK
// raster by the device formulas even under colour management; colours of other spaces through
// the profiles, as Little CMS converts them.
TEST_F(GprColorConversionTest, ProcessColoursReachTheChannels) {
    ManageColours();
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({orange}), nullptr);

    const GprChannelValues same = ToChannels({0.1, 0.2, 0.3, 0.4}, cmyk, Attributes(true), onCMYK);
    EXPECT_EQ(std::vector<double>({0.1, 0.2, 0.3, 0.4}), Values(same.mProcessValues));
    EXPECT_EQ(std::vector<double>({0.0}), Values(same.mSpotValues));

    // ISO 32000-1 10.3.4: a gray level g is no cyan, magenta or yellow and 1 - g black.
    EXPECT_EQ(kGprConvertUnmanaged, GprDecideConversion(gray, Attributes(true, true), onCMYK));
    const GprChannelValues kOnly = ToChannels({0.25}, gray, Attributes(true, true), onCMYK);
    ExpectNear({0, 0, 0, 0.75}, Values(kOnly.mProcessValues), 1e-12);

    const std::vector<std::vector<double>> colours = {{0.6, 0.5, 0.4}, {1, 1, 1}, {0.8, 0.7, 0.6}};
    const auto expected =
        Transicc(kRGBProfile, ToolSpace::kRGB, kCMYKProfile, ToolSpace::kCMYK, 1, false, colours);
    ASSERT_EQ(expected.size(), colours.size()) << "transicc";
    EXPECT_EQ(kGprConvertManaged, GprDecideConversion(rgb, Attributes(true), onCMYK));
    for (size_t i = 0; i < colours.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& c = colours[i];
        const GprChannelValues converted =
            ToChannels({c[0], c[1], c[2]}, rgb, Attributes(true), onCMYK);
        ExpectNear(expected[i], Values(converted.mProcessValues), kToolTolerance);
        EXPECT_EQ(std::vector<double>({0.0}), Values(converted.mSpotValues));
    }
}

// A Separation "Black" on an RGB raster is the CMYK colour (0, 0, 0, t) converted; a spot ink
// paints its own channel over paper white; "None" paints nothing; an Indexed colour over a
// spot Separation ends in the ink map.
TEST_F(GprColorConversionTest, SeparationsGoThroughTheInkMap) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* black = CMYKSpot("Black", 0, 0, 0, 1);
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOColorSpaceResource* none = CMYKSpot("None", 0, 0, 0, 1);
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({orange, black}), nullptr);

    const std::vector<std::vector<double>> tints = {{0, 0, 0, 0.3}, {0, 0, 0, 1}};
    const auto expected =
        Transicc(kCMYKProfile, ToolSpace::kCMYK, kRGBProfile, ToolSpace::kRGB, 1, false, tints);
    ASSERT_EQ(expected.size(), tints.size()) << "transicc";
    for (size_t i = 0; i < tints.size(); ++i) {
        SCOPED_TRACE(i);
        const GprChannelValues values = ToChannels({tints[i][3]}, black, Attributes(true), onRGB);
        ExpectNear(expected[i], Values(values.mProcessValues), kToolTolerance);
        EXPECT_EQ(std::vector<double>({0.0}), Values(values.mSpotValues));
    }

    const GprChannelValues spot = ToChannels({0.4}, orange, Attributes(true), onRGB);
    EXPECT_EQ(std::vector<double>({1, 1, 1}), Values(spot.mProcessValues));
    EXPECT_EQ(std::vector<double>({0.4}), Values(spot.mSpotValues));
    const GprChannelValues nothing = ToChannels({0.9}, none, Attributes(true), onRGB);
    EXPECT_EQ(std::vector<double>({1, 1, 1}), Values(nothing.mProcessValues));
    EXPECT_EQ(std::vector<double>({0.0}), Values(nothing.mSpotValues));

    // Palette entry 1 is a tint of 0x80 / 255.
    GOColorSpaceResource* indexed =
        GOObjectFactory::CreateIndexedSpace(mPdf, *orange, 1, GBuffer("\x00\x80", 2));
    const GprChannelValues viaPalette = ToChannels({1}, indexed, Attributes(true), onRGB);
    EXPECT_EQ(std::vector<double>({1, 1, 1}), Values(viaPalette.mProcessValues));
    ExpectNear({128.0 / 255}, Values(viaPalette.mSpotValues), 1e-12);
}

// Without a device link, a managed conversion needs both profiles: the missing one names its
// colour kind.
TEST_F(GprColorConversionTest, MissingProfilesRaiseTheirErrors) {
    ManageColours();
    SetNoWorkingProfile(GCICCProfile::kKindCMYK, false);
    SetNoWorkingProfile(GCICCProfile::kKindCMYK, true);
    const GprColorContext onCMYK(nullptr, false, DeviceSpace("DeviceCMYK"), InkMap({}), nullptr);
    try {
        GprMakeConversionRequest(DeviceSpace("DeviceRGB"), Attributes(true), onCMYK, true);
        FAIL() << "no error";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(kGONoCMYKProfile, e.GetErrorId());
    }
    // Unmanaged, the engine's formulas need none.
    EXPECT_NE(nullptr,
              GprMakeConversionRequest(DeviceSpace("DeviceRGB"), Attributes(false), onCMYK, false));
}

// A colour the profiles cannot convert for want of a working profile still paints: a page of it
// is not blank. Without colour management the device formulas convert it.
TEST_F(GprColorConversionTest, ColoursWithoutProfilesStillPaint) {
    ManageColours();
    for (const int32_t kind : {GCICCProfile::kKindRGB, GCICCProfile::kKindCMYK}) {
        SetNoWorkingProfile(kind, false);
        SetNoWorkingProfile(kind, true);
    }
    const GprColorContext onCMYK(nullptr, false, DeviceSpace("DeviceCMYK"), InkMap({}), nullptr);
    for (const bool managed : {false, true}) {
        SCOPED_TRACE(managed);
        std::vector<double> channels;
        try {
            channels = Values(
                ToChannels({1, 1, 0}, DeviceSpace("DeviceRGB"), Attributes(managed), onCMYK)
                    .mProcessValues);
        } catch (const GOSimpleException& e) {
            // A refusal is sound too: the page is not painted blank.
            EXPECT_TRUE(managed) << e.GetErrorId();
            continue;
        }
        ASSERT_EQ(channels.size(), 4u);
        EXPECT_GT(channels[2], 0.5) << "yellow";
    }
}

// A row of RGB pixels converted by the converter made for it, beside spot values that stay as
// they are; a row of the raster's own space needs no converter.
TEST_F(GprColorConversionTest, RowsConvertWithOneConverter) {
    ManageColours();
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GSharedObject<GprInkChannelMap> map = InkMap({CMYKSpot("Orange", 0, 0.5, 1, 0)});
    const GprColorContext onCMYK(nullptr, false, cmyk, map, nullptr);
    const GprColorContext rgbGroup(nullptr, false, rgb, map, &onCMYK);

    EXPECT_EQ(nullptr,
              GprMakeConverter(GprProcessSpace(cmyk), Attributes(true), onCMYK, false).Get());
    const std::vector<std::vector<double>> colours = {{0.6, 0.5, 0.4}, {0.5, 0.5, 0.5}};
    const auto expected =
        Transicc(kRGBProfile, ToolSpace::kRGB, kCMYKProfile, ToolSpace::kCMYK, 1, false, colours);
    ASSERT_EQ(expected.size(), colours.size()) << "transicc";

    GprRasterRow row(0, 2, rgbGroup);
    ASSERT_EQ(4, row.mStride);
    const double pixels[] = {0.6, 0.5, 0.4, 0.25, 0.5, 0.5, 0.5, 0.75};
    for (int32_t i = 0; i < 8; ++i)
        row.mValues[i] = pixels[i];
    GSmartPtr<GCConverter> converter =
        GprMakeConverter(GprProcessSpace(rgb), Attributes(true), onCMYK, false);
    ASSERT_NE(nullptr, converter.Get());
    GprConvertRow(row, Attributes(true), converter, onCMYK);
    EXPECT_EQ(nullptr, converter.Get());
    ASSERT_EQ(5, row.mStride);
    ASSERT_EQ(10, row.mValues.GetCount());
    EXPECT_EQ(cmyk, row.mProcessSpace.GetSpace());
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(expected[i],
                   {row.mValues[5 * i], row.mValues[5 * i + 1], row.mValues[5 * i + 2],
                    row.mValues[5 * i + 3]},
                   kToolTolerance);
        EXPECT_EQ(pixels[4 * i + 3], row.mValues[5 * i + 4]);
    }
}

// Rows converted straight into their own storage hold, to the bit, what one call of the same
// converter over the row's process values gives, with the spot values carried over: over a
// table of row layouts (with and without spot channels, managed and not, so also through a
// converter that offers no direct path), among them rows without spot channels onto a raster
// with them (whose spot channels they leave at 0) and rows with them onto a raster without (whose
// spot values they drop), the layouts mixed one after another.
TEST_F(GprColorConversionTest, RowsConvertAsOneConverterCallDoes) {
    ManageColours();
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    GSharedObject<GprInkChannelMap> noSpots = InkMap({});
    GSharedObject<GprInkChannelMap> twoSpots =
        InkMap({CMYKSpot("Orange", 0, 0.5, 1, 0), CMYKSpot("Green", 1, 0, 1, 0)});
    struct Case {
        const char* name;
        GOColorSpaceResource* source;
        GOColorSpaceResource* target;
        bool spots;
        bool managed;
        // The row's spot channels where they are not the raster's: none, or the raster's none.
        bool rowWithoutSpots = false;
        bool rasterWithoutSpots = false;
    };
    const Case cases[] = {
        {"RGB onto CMYK", rgb, cmyk, false, true},
        {"CMYK onto RGB", cmyk, rgb, false, true},
        {"gray onto CMYK", gray, cmyk, false, true},
        {"RGB onto gray", rgb, gray, false, true},
        {"RGB onto CMYK with spots", rgb, cmyk, true, true},
        {"CMYK onto RGB with spots", cmyk, rgb, true, true},
        {"RGB onto CMYK unmanaged", rgb, cmyk, false, false},
        {"CMYK onto RGB with spots unmanaged", cmyk, rgb, true, false},
        {"RGB without spots onto CMYK with spots", rgb, cmyk, true, true, true},
        {"RGB with spots onto CMYK without spots", rgb, cmyk, true, true, false, true},
        {"CMYK without spots onto RGB with spots unmanaged", cmyk, rgb, true, false, true},
        {"CMYK with spots onto RGB without spots unmanaged", cmyk, rgb, true, false, false, true},
    };
    constexpr int32_t kPixels = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSharedObject<GprInkChannelMap> map = c.spots ? twoSpots : noSpots;
        const GprColorContext page(nullptr, false, c.target, c.rasterWithoutSpots ? noSpots : map,
                                   nullptr);
        const GprColorContext group(nullptr, false, c.source, c.rowWithoutSpots ? noSpots : map,
                                    &page);
        GprRasterRow row(0, kPixels, group);
        const int32_t p = row.mProcessCount;
        const int32_t s = row.mSpotCount;
        ASSERT_EQ(c.spots && !c.rowWithoutSpots ? 2 : 0, s);
        // Runs of equal colours and single ones, every value in 0..1.
        GTable<double> process;
        std::vector<double> spots;
        for (int32_t i = 0; i < kPixels; ++i) {
            const int32_t colour = i % 97 < 40 ? i / 40 : i;
            for (int32_t k = 0; k < row.mStride; ++k) {
                const double v = double((colour * 37 + k * 11) % 101) / 100.0;
                row.mValues[i * row.mStride + k] = v;
                if (k < p)
                    process.Append(v);
                else
                    spots.push_back(v);
            }
        }
        GSmartPtr<GCConverter> converter =
            GprMakeConverter(GprProcessSpace(c.source), Attributes(c.managed), page, false);
        ASSERT_NE(nullptr, converter.Get());
        GTable<double> expected;
        converter->Convert(process, GCTransferTable(), nullptr, nullptr, expected);
        GprConvertRow(row, Attributes(c.managed), converter, page);
        const int32_t q = row.mProcessCount;
        const int32_t t = row.mSpotCount;
        ASSERT_EQ(c.spots && !c.rasterWithoutSpots ? 2 : 0, t);
        ASSERT_EQ(q + t, row.mStride);
        ASSERT_EQ(kPixels * q, expected.GetCount());
        ASSERT_EQ(kPixels * row.mStride, row.mValues.GetCount());
        int32_t wrong = 0;
        for (int32_t i = 0; i < kPixels; ++i) {
            for (int32_t k = 0; k < row.mStride; ++k) {
                const double want = k < q       ? expected[i * q + k]
                                    : k - q < s ? spots[size_t(i * s + k - q)]
                                                : 0.0;
                const double got = row.mValues[i * row.mStride + k];
                if (std::memcmp(&want, &got, sizeof(double)) != 0 && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << i << " channel " << k << ": " << got << " against "
                                  << want;
            }
        }
    }
}

// A row of a DeviceN space over Cyan and a spot ink: its process part in CMYK, its spot part
// on the spot channel.
TEST_F(GprColorConversionTest, SpecialRowsGoThroughTheInkMap) {
    Unmanaged();
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOColorSpaceResource* deviceN = DeviceN({"Cyan", "Orange"}, {});
    GSharedObject<GprInkChannelMap> map = InkMap({orange});
    const GprColorContext onCMYK(nullptr, false, cmyk, map, nullptr);
    const GprColorContext group(nullptr, false, deviceN, map, &onCMYK);
    GprRasterRow row(0, 2, group);
    ASSERT_EQ(3, row.mStride);
    const double pixels[] = {0.3, 0.7, 0, 1, 0.2, 0};
    for (int32_t i = 0; i < 6; ++i)
        row.mValues[i] = pixels[i];
    GSmartPtr<GCConverter> none;
    GprConvertRow(row, Attributes(false), none, onCMYK);
    ASSERT_EQ(5, row.mStride);
    EXPECT_EQ(cmyk, row.mProcessSpace.GetSpace());
    const double expected[] = {0.3, 0, 0, 0, 0.7, 1, 0, 0, 0, 0.2};
    ASSERT_EQ(10, row.mValues.GetCount());
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(expected[i], row.mValues[i]) << i;
}

// On the raster's own space a transfer function in the graphics state still runs, without
// colour management. Transfer functions take colour values in the additive sense (PostScript
// Language Reference, 7.3): an ink amount c becomes 1 - f(1 - c), here with f(x) = x / 2.
TEST_F(GprColorConversionTest, TransferFunctionsRunOnTheRastersOwnSpace) {
    ManageColours();
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    const GprColorContext onCMYK(nullptr, false, cmyk, InkMap({}), nullptr);
    GprPaintAttributes attributes = Attributes(true);
    GTable<GSharedObject<GOFunction>> transfer;
    transfer.Append(GSharedObject<GOFunction>(GOObjectFactory::CreateInterpolationFunction(
        mPdf, GTable<GOObjectFactory::Range>({{0, 0.5}}))));
    attributes.SetTransferFunctions(transfer);
    EXPECT_EQ(kGprConvertUnmanaged, GprDecideConversion(cmyk, attributes, onCMYK));
    const GprChannelValues values = ToChannels({0.2, 0.4, 0.6, 0.8}, cmyk, attributes, onCMYK);
    ExpectNear({0.6, 0.7, 0.8, 0.9}, Values(values.mProcessValues), 1e-12);
}

// A failing ICC engine is raised, unless the raster tolerates failures: then the engine's plain
// converter stands in. (The fixture's settings layer, popped at the end, installs the factory of
// the remaining layers again.)
TEST_F(GprColorConversionTest, ToleratedEngineFailuresFallBackToThePlainConverter) {
    ManageColours();
    const GprColorContext onCMYK(nullptr, false, DeviceSpace("DeviceCMYK"), InkMap({}), nullptr);
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    GCDefaultConverterFactory::SetConverterFactory(new GCUnavailableConverterFactory());
    try {
        GprMakeConverter(rgb, Attributes(true), onCMYK, false);
        ADD_FAILURE() << "no error";
    } catch (const GCException& e) {
        EXPECT_EQ(GCException::kEngineUnavailable, e.GetErrorId());
    }
    GSmartPtr<GCConverter> plain = GprMakeConverter(rgb, Attributes(true), onCMYK, true);
    ASSERT_NE(nullptr, plain.Get());
    // ISO 32000-1 10.3.5 with the whole common part taken as black (black generation and
    // undercolour removal the identity, as when a state gives none): c = 1 - r and so on, then
    // k = min(c, m, y) taken out of each.
    GTable<double> out;
    plain->Convert(GTable<double>({0.2, 0.5, 0.9}), GCTransferTable(), nullptr, nullptr, out);
    ASSERT_EQ(4, out.GetCount());
    const double expected[] = {0.7, 0.4, 0, 0.1};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(expected[i], out[i], 1e-9) << i;
    Settings().SetLayerEngineType(Settings().ResolveEngineType());
}

// A pixel of a non-isolated group keeps its colour where it is opaque or empty; with backdrop
// alpha 0.5 and group alpha 0.75 a channel moves by (C - C0) / 6.
TEST_F(GprColorConversionTest, RemoveBackdropUndoesTheBackdrop) {
    const GprColorContext context(nullptr, false, DeviceSpace("DeviceGray"), InkMap({}), nullptr);
    GprRasterRow group(0, 3, context);
    GprRasterRow backdrop(0, 3, context);
    const double groupAlpha[][2] = {{1, 0.75}, {1, 1}, {0, 1}};
    for (int32_t i = 0; i < 3; ++i) {
        group.mValues[i] = 0.8;
        group.mShapes[i] = groupAlpha[i][0];
        group.mOpacities[i] = groupAlpha[i][1];
        backdrop.mValues[i] = 0.2;
        backdrop.mShapes[i] = 1;
        backdrop.mOpacities[i] = 0.5;
    }
    GprRemoveBackdrop(group, backdrop);
    EXPECT_NEAR(0.8 + 0.6 / 6, group.mValues[0], 1e-15);
    EXPECT_EQ(0.8, group.mValues[1]);
    EXPECT_EQ(0.8, group.mValues[2]);
}

// The colour kinds of engine spaces.
TEST(GprEngineColorKindTest, EngineTypesGiveTheirKinds) {
    const int32_t cases[][2] = {{2, 2},  {10, 2}, {3, 3}, {11, 3}, {4, 4},   {12, 4},
                                {6, 15}, {7, 15}, {8, 8}, {13, 8}, {15, 15}, {9, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], GprEngineColorKind(c[0])) << c[0];
}

} // namespace gprcolorconversiontest
