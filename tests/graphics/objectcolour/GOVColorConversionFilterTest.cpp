// The colour-conversion image filter: samples converted through the colour engine as transicc
// converts them with the same profiles and intent, tints of spot targets, the intent and
// profile rules, and the filters put in front of special spaces.

#include "graphics/objectcolour/GOVColorConversionFilter.h"

#include "core/memory/GAutoPtr.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCDeviceConverters.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GOSampleConversionCache.h"
#include "graphics/objectcolour/GOSpecialCSToAltCSFilter.h"
#include "graphics/objectcolour/GOSpecialCSToProcessCSFilter.h"
#include "model/GOException.h"
#include "tests/graphics/objectcolour/ImageFilterTestSupport.h"
#include "tests/graphics/objectcolour/ImageObjectTestSupport.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcolorconversionfiltertest {

using namespace objectcolourtest;
using namespace imagefiltertest;
using namespace imageobjecttest;

// One 8-bit sample step, plus what the engine's 16-bit transforms differ from transicc's floating
// point over a table-based CMYK profile (up to 0.004, see the convertor function's tests).
constexpr double kSampleTolerance = 1.0 + 0.004 * 255;

uint64_t BitsOfDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Pixels of the components in runs of 1 to 700 equal colours, as in flat areas of images.
std::vector<double> RunsOfColours(int32_t pixels, int32_t components, std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int32_t> runLength(1, 700);
    std::vector<double> values;
    while (values.size() < size_t(pixels) * size_t(components)) {
        std::vector<double> colour(static_cast<size_t>(components));
        for (double& v : colour)
            v = unit(random);
        for (int32_t n = runLength(random); n > 0; --n)
            values.insert(values.end(), colour.begin(), colour.end());
    }
    values.resize(size_t(pixels) * size_t(components));
    return values;
}

// The failures of read against expected, to the bit, the first five of them told.
void ExpectSameBits(const std::vector<double>& read, const std::vector<double>& expected) {
    ASSERT_EQ(expected.size(), read.size());
    size_t wrong = 0;
    for (size_t i = 0; i < read.size(); ++i)
        if (BitsOfDouble(read[i]) != BitsOfDouble(expected[i]) && wrong++ < 5)
            ADD_FAILURE() << "value " << i << ": " << read[i] << " against " << expected[i];
    EXPECT_EQ(wrong, 0u);
}

// A conversion between two device spaces, managed, relative colorimetric.
struct DevicePair {
    const char* source;
    int32_t components;
    const char* target;
    int32_t targetComponents;
};

class GOVColorConversionFilterTest : public ObjectColourTest {
protected:
    // All the values through one call of the filter's converter.
    std::vector<double> OneConverterCall(const DevicePair& pair, const std::vector<double>& values,
                                         bool fullPrecision = false) {
        GAutoPtr<GCColorSpace> source = MakeEngineColorSpace(DeviceSpace(pair.source));
        GAutoPtr<GCColorSpace> target = MakeEngineColorSpace(DeviceSpace(pair.target));
        EXPECT_TRUE(source.Get() && target.Get());
        if (!source.Get() || !target.Get())
            return {};
        GOFilterConversion conversion;
        conversion.mUseICC = true;
        conversion.mIntent = 3;
        conversion.mFullPrecision = fullPrecision;
        GSmartPtr<GCConverter> converter;
        MakeFilterConverter(converter, *source, *target, conversion);
        EXPECT_NE(nullptr, converter.Get());
        if (converter.IsNull())
            return {};
        const GTable<double> all(values.data(), int32_t(values.size()));
        GTable<double> converted;
        converter->Convert(all, GCTransferTable(), nullptr, nullptr, converted);
        return ToVector(converted);
    }
    // The filter's values read in batches, the upstream handing out perCall pixels at a time
    // (0: as many as asked).
    std::vector<double> ReadThroughFilter(const DevicePair& pair, const std::vector<double>& values,
                                          int32_t batch, int32_t perCall,
                                          bool fullPrecision = false) {
        std::unique_ptr<GOImage> image = GrayImage();
        GOVColorConversionFilter filter(nullptr, *image, *DeviceSpace(pair.target));
        filter.SetFullPrecision(fullPrecision);
        filter.SetUpstream(
            Pixels(DeviceSpace(pair.source), pair.components, values, 0, 1, perCall));
        return ReadAll(filter, batch);
    }
    std::unique_ptr<GOImage> GrayImage() {
        return MakeImage(*mDocument, 1, 1, 8, DeviceSpace("DeviceGray"), {128});
    }
    GOColorSpaceResource* LabSpace() {
        const GADict params(mPdf, GAObjectImp::kCreateDirect);
        params.Put("WhitePoint", Numbers({0.9642, 1, 0.82491}));
        params.Put("Range", Numbers({-128, 127, -128, 127}));
        const GAArray array(mPdf, GAObjectImp::kCreateDirect);
        array.Append(Name("Lab"));
        array.Append(params);
        return Space(array);
    }
};

TEST_F(GOVColorConversionFilterTest, RGBImagesConvertToCMYKAsTransiccDoes) {
    ManageColours();
    std::vector<uint8_t> samples;
    std::vector<std::vector<double>> colours;
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 85)
            for (int b = 0; b <= 255; b += 127) {
                samples.insert(samples.end(), {uint8_t(r), uint8_t(g), uint8_t(b)});
                colours.push_back({r / 255.0, g / 255.0, b / 255.0});
            }
    const int32_t pixels = int32_t(colours.size());
    for (const auto& intent :
         std::vector<std::pair<const char*, int>>{{"RelativeColorimetric", 1}, {"Perceptual", 0}}) {
        SCOPED_TRACE(intent.first);
        std::unique_ptr<GOImage> image =
            MakeImage(*mDocument, pixels, 1, 8, DeviceSpace("DeviceRGB"), samples);
        image->SetRenderingIntent(GBuffer(intent.first));
        auto filter =
            std::make_unique<GOVColorConversionFilter>(nullptr, *image, *DeviceSpace("DeviceCMYK"));
        ASSERT_TRUE(image->ApplyFilter(std::move(filter)));
        EXPECT_EQ(image->GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
        const std::vector<uint8_t> converted = DecodedSamples(*image);
        ASSERT_EQ(converted.size(), size_t(4 * pixels));
        const auto expected = Transicc(kRGBProfile, ToolSpace::kRGB, kCMYKProfile, ToolSpace::kCMYK,
                                       intent.second, false, colours);
        ASSERT_EQ(expected.size(), colours.size()) << "transicc";
        for (int32_t p = 0; p < pixels; ++p)
            for (int32_t k = 0; k < 4; ++k)
                EXPECT_NEAR(converted[size_t(4 * p + k)], expected[size_t(p)][size_t(k)] * 255,
                            kSampleTolerance)
                    << "pixel " << p << " component " << k;
    }
}

TEST_F(GOVColorConversionFilterTest, SpotTargetsGetTintsFromGrayOrLightness) {
    Unmanaged();
    std::unique_ptr<GOImage> image = GrayImage();
    GOColorSpaceResource* spot = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOVColorConversionFilter gray(Pixels(DeviceSpace("DeviceGray"), 1, {0.25, 1, 0}), *image,
                                  *spot);
    EXPECT_TRUE(gray.IsSpotTarget());
    EXPECT_FALSE(gray.LeavesSamplesUnchanged());
    EXPECT_EQ(gray.GetComponentCount(), 1);
    const std::vector<double> tints = ReadAll(gray);
    ASSERT_EQ(tints.size(), 3u);
    EXPECT_NEAR(tints[0], 0.75, 1e-9);
    EXPECT_NEAR(tints[1], 0, 1e-9);
    EXPECT_NEAR(tints[2], 1, 1e-9);

    // A spot whose full tint has L* 40, judged in Lab.
    GOColorSpaceResource* lab = LabSpace();
    GOColorSpaceResource* dark = LabSpot("Dark", 40, 0, 0);
    GOVColorConversionFilter byLightness(Pixels(lab, 3, {100, 0, 0, 70, 0, 0, 40, 0, 0, 20, 0, 0}),
                                         *image, *dark, GSharedObject<GOColorSpaceResource>(lab));
    EXPECT_NEAR(byLightness.GetSolidLightness(), 40, 1e-6);
    const std::vector<double> fromL = ReadAll(byLightness);
    const std::vector<double> expected = {0, 0.5, 1, 1};
    ASSERT_EQ(fromL.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(fromL[i], expected[i], 1e-6) << i;

    // A spot as light as paper gives no tint at all.
    GOColorSpaceResource* white = LabSpot("White", 100, 0, 0);
    GOVColorConversionFilter none(Pixels(lab, 3, {50, 0, 0}), *image, *white,
                                  GSharedObject<GOColorSpaceResource>(lab));
    EXPECT_EQ(ReadAll(none), std::vector<double>{0});
}

TEST_F(GOVColorConversionFilterTest, IntentComesFromTheSettingsElseTheImage) {
    Unmanaged();
    std::unique_ptr<GOImage> image = GrayImage();
    struct Case {
        const char* name;
        int32_t intent;
    };
    const Case cases[] = {{"Saturation", 2},
                          {"AbsoluteColorimetric", 4},
                          {"Perceptual", 1},
                          {"RelativeColorimetric", 3},
                          {"Unknown", 3}};
    for (const Case& c : cases) {
        image->SetRenderingIntent(GBuffer(c.name));
        GOVColorConversionFilter filter(nullptr, *image, *DeviceSpace("DeviceRGB"));
        EXPECT_EQ(filter.GetIntent(), c.intent) << c.name;
    }
    Settings().SetRenderingIntent(1, false);
    image->SetRenderingIntent(GBuffer("Saturation"));
    EXPECT_EQ(GOVColorConversionFilter(nullptr, *image, *DeviceSpace("DeviceRGB")).GetIntent(), 1);
}

TEST_F(GOVColorConversionFilterTest, MissingProfilesRaiseTheirKindsError) {
    ManageColours();
    std::unique_ptr<GOImage> image = GrayImage();
    SetNoWorkingProfile(GCICCProfile::kKindCMYK, false);
    try {
        GOVColorConversionFilter filter(Pixels(DeviceSpace("DeviceRGB"), 3, {0, 0, 0}), *image,
                                        *DeviceSpace("DeviceCMYK"));
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1121013);
    }
    // Attaching the upstream later raises the same.
    GOVColorConversionFilter later(nullptr, *image, *DeviceSpace("DeviceCMYK"));
    try {
        later.SetUpstream(Pixels(DeviceSpace("DeviceRGB"), 3, {0, 0, 0}));
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1121013);
    }
    SetNoWorkingProfile(GCICCProfile::kKindRGB, true);
    try {
        GOVColorConversionFilter filter(Pixels(DeviceSpace("DeviceRGB"), 3, {0, 0, 0}), *image,
                                        *DeviceSpace("DeviceGray"));
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1121012);
    }
}

TEST_F(GOVColorConversionFilterTest, SpecialImagesPassAProcessOrAlternateFilterFirst) {
    Unmanaged();
    std::unique_ptr<GOImage> image = GrayImage();
    GOColorSpaceResource* cyanBlack = DeviceN({"Cyan", "Black"}, {}, false);
    GOVColorConversionFilter process(Pixels(cyanBlack, 2, {0.5, 0.25}), *image,
                                     *DeviceSpace("DeviceCMYK"));
    EXPECT_NE(dynamic_cast<GOSpecialCSToProcessCSFilter*>(process.GetUpstream()), nullptr);
    const std::vector<double> cmyk = ReadAll(process);
    ASSERT_EQ(cmyk.size(), 4u);
    EXPECT_NEAR(cmyk[0], 0.5, 1e-9);
    EXPECT_NEAR(cmyk[3], 0.25, 1e-9);

    GOColorSpaceResource* spot = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOVColorConversionFilter alternate(Pixels(spot, 1, {1}), *image, *DeviceSpace("DeviceCMYK"));
    EXPECT_NE(dynamic_cast<GOSpecialCSToAltCSFilter*>(alternate.GetUpstream()), nullptr);
    const std::vector<double> orange = ReadAll(alternate);
    ASSERT_EQ(orange.size(), 4u);
    EXPECT_NEAR(orange[1], 0.5, 1e-6);
    EXPECT_NEAR(orange[2], 1, 1e-6);
}

TEST_F(GOVColorConversionFilterTest, AConverterWithoutEffectLeavesTheSamples) {
    Unmanaged();
    std::unique_ptr<GOImage> image = GrayImage();
    auto source = Pixels(DeviceSpace("DeviceRGB"), 3, {0.1, 0.2, 0.3});
    static_cast<ValuesFilter&>(*source).mUnchanged = true;
    GOVColorConversionFilter same(std::move(source), *image, *DeviceSpace("DeviceRGB"));
    EXPECT_TRUE(same.LeavesSamplesUnchanged());
    GOVColorConversionFilter other(Pixels(DeviceSpace("DeviceRGB"), 3, {0.1, 0.2, 0.3}), *image,
                                   *DeviceSpace("DeviceGray"));
    EXPECT_FALSE(other.LeavesSamplesUnchanged());
    const std::unique_ptr<GOImageFilter> copy = other.Clone();
    EXPECT_EQ(ReadAll(*copy), ReadAll(other));
}

// The filter converts in chunks straight into the batch it hands out; what it hands out is, to
// the bit, what one call of the same converter over all the pixels gives, whatever the batch
// size and however few pixels the upstream hands out per call. Colours repeat in runs, as in
// flat areas of images, across the chunk boundaries too.
TEST_F(GOVColorConversionFilterTest, ChunkedConversionEqualsOneConverterCall) {
    ManageColours();
    const DevicePair cases[] = {{"DeviceRGB", 3, "DeviceCMYK", 4},
                                {"DeviceCMYK", 4, "DeviceRGB", 3},
                                {"DeviceGray", 1, "DeviceCMYK", 4},
                                {"DeviceRGB", 3, "DeviceGray", 1},
                                {"DeviceCMYK", 4, "DeviceCMYK", 4}};
    constexpr int32_t kPixels = 10000;
    std::mt19937 random(11);
    for (const DevicePair& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " to " + c.target);
        const std::vector<double> values = RunsOfColours(kPixels, c.components, random);
        const std::vector<double> expected = OneConverterCall(c, values);
        ASSERT_EQ(expected.size(), size_t(kPixels) * size_t(c.targetComponents));

        for (const int32_t batch : {1, 4095, 4097, 9000, kPixels}) {
            for (const int32_t perCall : {0, 1000}) {
                SCOPED_TRACE("batch " + std::to_string(batch) + ", per call " +
                             std::to_string(perCall));
                ExpectSameBits(ReadThroughFilter(c, values, batch, perCall), expected);
            }
        }
    }
}

// Gray samples through the filter without colour management, whose device converters write
// them straight into the batch, against the same converters through their tables
// (GCGrayConverter::SetDirectColors(false)): the same values to the bit, samples beyond 0 ... 1
// included, whatever the batch and however few pixels the upstream hands out per call, with and
// without full precision (which keeps each distinct sample's values).
TEST_F(GOVColorConversionFilterTest, UnmanagedGraySamplesDirectlyAsThroughTheTables) {
    Unmanaged();
    struct DirectScope {
        ~DirectScope() { GCGrayConverter::SetDirectColors(true); }
    } restore;
    const DevicePair cases[] = {{"DeviceGray", 1, "DeviceGray", 1},
                                {"DeviceGray", 1, "DeviceRGB", 3},
                                {"DeviceGray", 1, "DeviceCMYK", 4}};
    constexpr int32_t kPixels = 10000;
    std::mt19937 random(14);
    std::vector<double> values = RunsOfColours(kPixels, 1, random);
    values[0] = -0.25;
    values[kPixels / 2] = 1.5;
    values[kPixels - 1] = 1.0;
    for (const DevicePair& c : cases)
        for (const bool fullPrecision : {false, true})
            for (const int32_t batch : {4097, kPixels})
                for (const int32_t perCall : {0, 1000}) {
                    SCOPED_TRACE(std::string(c.target) + (fullPrecision ? ", full precision" : "") +
                                 ", batch " + std::to_string(batch) + ", per call " +
                                 std::to_string(perCall));
                    GCGrayConverter::SetDirectColors(false);
                    const std::vector<double> tables =
                        ReadThroughFilter(c, values, batch, perCall, fullPrecision);
                    GCGrayConverter::SetDirectColors(true);
                    const std::vector<double> direct =
                        ReadThroughFilter(c, values, batch, perCall, fullPrecision);
                    ASSERT_EQ(tables.size(), size_t(kPixels) * size_t(c.targetComponents));
                    ExpectSameBits(direct, tables);
                }
}

// Batches too large for the caches are written to memory past them: the same values, to the
// bit, as one converter call, for batches just at and above that size, a last batch of any
// length, and an upstream handing out uneven parts of a batch.
TEST_F(GOVColorConversionFilterTest, BatchesPastTheCachesEqualOneConverterCall) {
    ManageColours();
    const DevicePair cases[] = {{"DeviceRGB", 3, "DeviceCMYK", 4},
                                {"DeviceCMYK", 4, "DeviceRGB", 3},
                                {"DeviceGray", 1, "DeviceCMYK", 4}};
    std::mt19937 random(12);
    for (const DevicePair& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " to " + c.target);
        const int32_t pastCaches = int32_t(GOVColorConversionFilter::kPastCachesBatchBytes /
                                           (int64_t(c.targetComponents) * 8));
        const int32_t pixels = pastCaches + 4999;
        const std::vector<double> values = RunsOfColours(pixels, c.components, random);
        const std::vector<double> expected = OneConverterCall(c, values);
        ASSERT_EQ(expected.size(), size_t(pixels) * size_t(c.targetComponents));
        for (const int32_t batch : {pastCaches, pastCaches + 1, pixels}) {
            for (const int32_t perCall : {0, 4093}) {
                SCOPED_TRACE("batch " + std::to_string(batch) + ", per call " +
                             std::to_string(perCall));
                ExpectSameBits(ReadThroughFilter(c, values, batch, perCall), expected);
            }
        }
    }
}

// Pixels of 8-bit samples, a third of them dark, each drawn from a palette of the given size, in
// runs of 1 to the longest run: an image that repeats its pixels as photographs and drawings do.
std::vector<double> PalettePixels(int32_t pixels, int32_t components, int32_t palette,
                                  int32_t longestRun, std::mt19937& random) {
    std::uniform_int_distribution<int32_t> sample(0, 255);
    std::vector<std::vector<double>> colours(static_cast<size_t>(palette));
    for (size_t i = 0; i < colours.size(); ++i)
        for (int32_t k = 0; k < components; ++k)
            colours[i].push_back((i % 3 == 0 ? sample(random) / 4 : sample(random)) / 255.0);
    std::uniform_int_distribution<size_t> pick(0, colours.size() - 1);
    std::uniform_int_distribution<int32_t> runLength(1, longestRun);
    std::vector<double> values;
    while (values.size() < size_t(pixels) * size_t(components)) {
        const std::vector<double>& colour = colours[pick(random)];
        for (int32_t n = runLength(random); n > 0; --n)
            values.insert(values.end(), colour.begin(), colour.end());
    }
    values.resize(size_t(pixels) * size_t(components));
    return values;
}

// Full precision converts each distinct pixel once and copies it for its repeats: the values,
// to the bit, of one converter call of full precision over all the pixels, whatever the
// batches; and, between two profiles, they are not those of the faster grid (the flag reaches
// the engine). Palettes
// of a few colours, of more than a batch, of more than the kept pixels that repeat (the cache
// empties and fills again), and of random pixels that hardly repeat (the cache is bypassed).
TEST_F(GOVColorConversionFilterTest, FullPrecisionEqualsOneFullPrecisionConverterCall) {
    ManageColours();
    struct Case {
        DevicePair pair;
        int32_t pixels;
        int32_t palette;
        int32_t longestRun;
    };
    constexpr int32_t kKept = GOSampleConversionCache::kMaxEntries;
    const Case cases[] = {
        {{"DeviceRGB", 3, "DeviceCMYK", 4}, 20000, 50, 40},
        {{"DeviceRGB", 3, "DeviceCMYK", 4}, 20000, 6000, 40},
        {{"DeviceCMYK", 4, "DeviceRGB", 3}, 20000, 6000, 40},
        {{"DeviceGray", 1, "DeviceCMYK", 4}, 5000, 256, 40},
        {{"DeviceCMYK", 4, "DeviceCMYK", 4}, 20000, 6000, 40},
        {{"DeviceRGB", 3, "DeviceCMYK", 4}, 2 * kKept, kKept + 120000, 1},
        {{"DeviceRGB", 3, "DeviceCMYK", 4}, 2 * kKept, 4 * kKept, 1},
    };
    std::mt19937 random(13);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pair.source) + " to " + c.pair.target + ", palette " +
                     std::to_string(c.palette));
        const std::vector<double> values =
            PalettePixels(c.pixels, c.pair.components, c.palette, c.longestRun, random);
        const std::vector<double> expected = OneConverterCall(c.pair, values, true);
        ASSERT_EQ(expected.size(), size_t(c.pixels) * size_t(c.pair.targetComponents));
        for (const int32_t batch : {4095, 9000, c.pixels}) {
            for (const int32_t perCall : {0, 1000}) {
                SCOPED_TRACE("batch " + std::to_string(batch) + ", per call " +
                             std::to_string(perCall));
                ExpectSameBits(ReadThroughFilter(c.pair, values, batch, perCall, true), expected);
            }
        }
        // Between one profile and itself the two ways agree.
        if (c.palette > 1000 && std::string(c.pair.source) != c.pair.target) {
            EXPECT_NE(OneConverterCall(c.pair, values, false), expected);
        }
    }
}

// Asked for after the upstream, full precision still decides the converter.
TEST_F(GOVColorConversionFilterTest, FullPrecisionSetAfterTheUpstreamMakesTheConverterAgain) {
    ManageColours();
    const DevicePair pair{"DeviceRGB", 3, "DeviceCMYK", 4};
    std::mt19937 random(29);
    const std::vector<double> values = PalettePixels(20000, pair.components, 6000, 40, random);
    const std::vector<double> expected = OneConverterCall(pair, values, true);
    ASSERT_NE(OneConverterCall(pair, values, false), expected);
    std::unique_ptr<GOImage> image = GrayImage();
    GOVColorConversionFilter filter(nullptr, *image, *DeviceSpace(pair.target));
    filter.SetUpstream(Pixels(DeviceSpace(pair.source), pair.components, values, 0, 1, 0));
    filter.SetFullPrecision(true);
    ExpectSameBits(ReadAll(filter, 9000), expected);
}

} // namespace govcolorconversionfiltertest
