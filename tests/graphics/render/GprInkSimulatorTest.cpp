// Output previews: spot inks over process colours mixed in relative XYZ as Little CMS's
// transicc gives the inks' alternate colours, paper where no ink is, and the preview streams
// over a rendered page with and without switched-off inks.
#include "graphics/render/GprInkSimulator.h"

#include "core/streams/GException.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/cmm/GZCMConverterFactory.h"
#include "graphics/render/GprFilteredOutputPreviewStream.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageByteStream.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "tests/graphics/render/InkTestSupport.h"
#include "tests/graphics/render/RenderFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprinksimulatortest {

using namespace objectcolourtest;
using inktestsupport::InkTest;

constexpr double kD50[3] = {0.9642, 1.0, 0.82491};

class GprInkSimulatorTest : public InkTest {
protected:
    // CMYK pixels with the spots Gold (0 .2 .8 .1 at full tint) and Silver (.1 .1 .1 .2).
    std::unique_ptr<GprInkSimulator> Simulator(GOColorSpaceResource* output) {
        GTable<GSharedObject<GOColorSpaceResource>> spots;
        spots.Append(GSharedObject<GOColorSpaceResource>(mGold));
        spots.Append(GSharedObject<GOColorSpaceResource>(mSilver));
        return std::make_unique<GprInkSimulator>(6, DeviceSpace("DeviceCMYK"), output,
                                                 GTable<int32_t>{0, 1, 2, 3}, GTable<int32_t>{4, 5},
                                                 spots, false);
    }
    void SetUp() override {
        InkTest::SetUp();
        if (IsSkipped())
            return;
        mGold = RampSpot("Gold", {0, 0, 0, 0}, {0, 0.2, 0.8, 0.1});
        mSilver = RampSpot("Silver", {0, 0, 0, 0}, {0.1, 0.1, 0.1, 0.2});
    }
    GOColorSpaceResource* mGold = nullptr;
    GOColorSpaceResource* mSilver = nullptr;
};

// The model: each inked CMYK colour (process part, spot alternates at their tints) to D50 XYZ by
// transicc, relative to the white, multiplied, and back into sRGB by transicc.
std::vector<double> ModelRGB(const std::vector<std::vector<double>>& inks) {
    const auto xyz =
        Transicc(kCMYKProfile, ToolSpace::kCMYK, "*XYZ", ToolSpace::kXYZ, 1, false, inks);
    if (xyz.size() != inks.size())
        return {};
    std::vector<double> mixed = {1, 1, 1};
    for (const auto& colour : xyz) {
        for (size_t c = 0; c < 3; ++c)
            mixed[c] *= std::min(std::max(colour[c] / kD50[c], 0.0), 1.999969482421875);
    }
    std::vector<std::vector<double>> d50 = {
        {mixed[0] * kD50[0], mixed[1] * kD50[1], mixed[2] * kD50[2]}};
    const auto rgb = Transicc("*XYZ", ToolSpace::kXYZ, kRGBProfile, ToolSpace::kRGB, 0, false, d50);
    return rgb.size() == 1 ? rgb[0] : std::vector<double>{};
}

TEST_F(GprInkSimulatorTest, InkedPixelsAsTheTransiccModelGives) {
    ManageColours();
    const std::unique_ptr<GprInkSimulator> simulator = Simulator(DeviceSpace("DeviceRGB"));
    EXPECT_TRUE(simulator->IsActive());
    struct Case {
        const char* name;
        std::vector<double> pixel;
        std::vector<std::vector<double>> inks; // the CMYK colours mixed; none for paper
    } const cases[] = {
        {"paper", {0, 0, 0, 0, 0, 0}, {}},
        {"gold solid", {0, 0, 0, 0, 1, 0}, {{0, 0.2, 0.8, 0.1}}},
        {"gold half", {0, 0, 0, 0, 0.5, 0}, {{0, 0.1, 0.4, 0.05}}},
        {"both half", {0, 0, 0, 0, 0.5, 0.5}, {{0, 0.1, 0.4, 0.05}, {0.05, 0.05, 0.05, 0.1}}},
        {"cyan and gold", {0.4, 0, 0, 0, 1, 0}, {{0.4, 0, 0, 0}, {0, 0.2, 0.8, 0.1}}},
        {"black and silver", {0, 0, 0, 0.5, 0, 1}, {{0, 0, 0, 0.5}, {0.1, 0.1, 0.1, 0.2}}},
    };
    GTable<double> pixels;
    for (const Case& c : cases) {
        for (double v : c.pixel)
            pixels.Append(v);
    }
    GTable<double> output;
    simulator->Convert(pixels, int32_t(std::size(cases)), output);
    ASSERT_EQ(output.GetCount(), 3 * int32_t(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::vector<double> expected =
            c.inks.empty() ? std::vector<double>{1, 1, 1} : ModelRGB(c.inks);
        ASSERT_EQ(expected.size(), 3u) << "transicc";
        for (int32_t k = 0; k < 3; ++k) {
            const int actual = GprRenderedImageByteStream::ValueToByte(output[int32_t(i) * 3 + k]);
            const int wanted = GprRenderedImageByteStream::ValueToByte(expected[k]);
            EXPECT_LE(std::abs(actual - wanted), 1) << "component " << k;
        }
    }
    // Two half tints overprinting are darker than either alone.
    auto sum = [&](int32_t pixel) {
        return output[pixel * 3] + output[pixel * 3 + 1] + output[pixel * 3 + 2];
    };
    EXPECT_LT(sum(3), sum(2));
}

TEST_F(GprInkSimulatorTest, ActivityAndPaper) {
    Unmanaged();
    // CMYK into CMYK without spots needs nothing: the channels are the output.
    GTable<GSharedObject<GOColorSpaceResource>> none;
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GprInkSimulator plain(4, cmyk, cmyk, GTable<int32_t>{0, 1, 2, 3}, GTable<int32_t>{}, none,
                          false);
    EXPECT_FALSE(plain.IsActive());
    GprInkSimulator reordered(4, cmyk, cmyk, GTable<int32_t>{1, 0, 2, 3}, GTable<int32_t>{}, none,
                              false);
    EXPECT_TRUE(reordered.IsActive());
    GTable<double> out;
    reordered.Convert(GTable<double>{0.1, 0.2, 0.3, 0.4}, 1, out);
    EXPECT_EQ(std::vector<double>(out.GetElements(), out.GetElements() + out.GetCount()),
              (std::vector<double>{0.2, 0.1, 0.3, 0.4}));
    // Paper in each output space is the colour that puts nothing on it, not its initial colour.
    struct Case {
        const char* space;
        std::vector<double> paper;
    } const cases[] = {{"DeviceRGB", {1, 1, 1}}, {"DeviceCMYK", {0, 0, 0, 0}}, {"DeviceGray", {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        const std::unique_ptr<GprInkSimulator> simulator = Simulator(DeviceSpace(c.space));
        GTable<double> output;
        simulator->Convert(GTable<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, output);
        std::vector<double> twice = c.paper;
        twice.insert(twice.end(), c.paper.begin(), c.paper.end());
        EXPECT_EQ(
            std::vector<double>(output.GetElements(), output.GetElements() + output.GetCount()),
            twice);
    }
}

TEST_F(GprInkSimulatorTest, ChannelsOutsideThePixelAreRefused) {
    GTable<GSharedObject<GOColorSpaceResource>> spots;
    spots.Append(GSharedObject<GOColorSpaceResource>(mGold));
    struct Case {
        const char* name;
        GTable<int32_t> process;
        GTable<int32_t> spot;
    } const cases[] = {
        {"process beyond", {0, 1, 2, 5}, {4}},
        {"negative process", {-1, 1, 2, 3}, {4}},
        {"spot beyond", {0, 1, 2, 3}, {5}},
        {"spot without space", {0, 1, 2, 3}, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(GprInkSimulator(5, DeviceSpace("DeviceCMYK"), DeviceSpace("DeviceRGB"),
                                     c.process, c.spot, spots, false),
                     GException);
    }
    const std::unique_ptr<GprInkSimulator> simulator = Simulator(DeviceSpace("DeviceRGB"));
    GTable<double> out;
    EXPECT_THROW(simulator->Convert(GTable<double>{0, 0, 0, 0, 0}, 1, out), GException);
    EXPECT_THROW(simulator->Convert(GTable<double>{}, -1, out), GException);
}

// Counts the colours handed to the converters the colour engine makes while it is installed.
class CountingConverter : public GCConverter {
public:
    CountingConverter(GSmartPtr<GCConverter> inner, int64_t& calls)
        : mInner(std::move(inner)), mCalls(calls) {}
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override {
        ++mCalls;
        mInner->Convert(input, transfer, undercolorRemoval, blackGeneration, output);
    }
    bool HasEffect(const GCTransferTable& transfer) override { return mInner->HasEffect(transfer); }

private:
    GSmartPtr<GCConverter> mInner;
    int64_t& mCalls;
};

class CountingFactory : public GCConverterFactory {
public:
    CountingFactory(int32_t engineType, int64_t& calls) : mInner(engineType), mCalls(calls) {}
    int32_t GetType() const override { return mInner.GetType(); }
    void CreateConverter(GSmartPtr<GCConverter>& out, const GCConversionRequest& request) override {
        GSmartPtr<GCConverter> inner;
        mInner.CreateConverter(inner, request);
        out = Wrap(inner);
    }
    void CreateICCConverter(GSmartPtr<GCConverter>& out,
                            const GCConversionRequest& request) override {
        GSmartPtr<GCConverter> inner;
        mInner.CreateICCConverter(inner, request);
        out = Wrap(inner);
    }

private:
    GSmartPtr<GCConverter> Wrap(const GSmartPtr<GCConverter>& inner) {
        return inner.Get() ? GSmartPtr<GCConverter>(new CountingConverter(inner, mCalls))
                           : GSmartPtr<GCConverter>();
    }
    GZCMConverterFactory mInner;
    int64_t& mCalls;
};

// Within one read a pixel equal to the one before it (every process and spot value exactly) takes
// that pixel's colour without converting again; a NaN never equals, and the cache ends with the
// read. The colours are those of each pixel converted in a read of its own.
TEST_F(GprInkSimulatorTest, EqualNeighboursAreConvertedOnce) {
    ManageColours();
    int64_t calls = 0;
    GCDefaultConverterFactory::SetConverterFactory(
        new CountingFactory(Settings().ResolveEngineType(), calls));
    const double nan = std::nan("");
    const std::vector<double> process = {0.1, 0.2, 0.3, 0.4, 0, 0};
    const std::vector<double> gold = {0, 0, 0, 0, 0.5, 0};
    const std::vector<double> cyanAndSilver = {0.4, 0, 0, 0, 0, 1};
    const std::vector<double> notANumber = {nan, 0, 0, 0, 0, 0};
    const std::vector<double> paper = {0, 0, 0, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<std::vector<double>> pixels;
        int32_t conversions; // pixels converted: one per run of equal neighbours
    } const cases[] = {
        {"a run of process colour", {process, process, process, process}, 1},
        {"a run of spot ink", {gold, gold, gold}, 1},
        {"runs broken and resumed", {process, process, gold, gold, process, cyanAndSilver}, 4},
        {"a spot on process colour", {cyanAndSilver, cyanAndSilver}, 1},
        {"NaN never equals", {notANumber, notANumber, notANumber}, 3},
        {"paper among colours", {paper, paper, process, paper}, 3},
    };
    const std::unique_ptr<GprInkSimulator> simulator = Simulator(DeviceSpace("DeviceRGB"));
    auto convert = [&](const std::vector<std::vector<double>>& pixels, GTable<double>& output) {
        GTable<double> values;
        for (const std::vector<double>& pixel : pixels) {
            for (double v : pixel)
                values.Append(v);
        }
        const int64_t before = calls;
        simulator->Convert(values, int32_t(pixels.size()), output);
        return calls - before;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pixel alone: what it costs and what it gives without a neighbour before it.
        int64_t expectedCalls = 0;
        std::vector<double> alone;
        int32_t runs = 0;
        for (size_t i = 0; i < c.pixels.size(); ++i) {
            GTable<double> one;
            const int64_t cost = convert({c.pixels[i]}, one);
            if (c.pixels[i] != paper) {
                EXPECT_GT(cost, 0) << "pixel " << i << " goes through a converter";
            }
            bool equalsPrevious = i > 0;
            for (size_t k = 0; equalsPrevious && k < c.pixels[i].size(); ++k)
                equalsPrevious = c.pixels[i][k] == c.pixels[i - 1][k];
            if (!equalsPrevious) {
                expectedCalls += cost;
                ++runs;
            }
            alone.insert(alone.end(), one.GetElements(), one.GetElements() + one.GetCount());
        }
        EXPECT_EQ(runs, c.conversions);
        GTable<double> together;
        EXPECT_EQ(convert(c.pixels, together), expectedCalls);
        ASSERT_EQ(size_t(together.GetCount()), alone.size());
        for (size_t i = 0; i < alone.size(); ++i) {
            if (std::isnan(alone[i]))
                EXPECT_TRUE(std::isnan(together[int32_t(i)])) << i;
            else
                EXPECT_EQ(together[int32_t(i)], alone[i]) << i;
        }
        // The cache ends with the read: the same pixels again cost as much again.
        GTable<double> again;
        EXPECT_EQ(convert(c.pixels, again), expectedCalls);
    }
    Settings().SetLayerEngineType(Settings().ResolveEngineType());
}

// Page 3 of the small fixtures: Gold at full tint on the left half, Silver at 0.5 on the right.
class GprOutputPreviewStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // The simulator multiplies spot inks in XYZ, which needs the XYZ profile.
        QZV_NEED(!objectcolourtest::ReadFileBytes(objectcolourtest::kXYZProfile).empty(),
                 objectcolourtest::kXYZProfile);
        GCColorManipulation::Instance()->SetXYZProfile(
            objectcolourtest::ProfileAt(objectcolourtest::kXYZProfile));
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_render_fixtures.py", mFolder));
        mDoc = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path("small.pdf")));
        mPage = mDoc->GetPage(2);
        renderfixtures::SelectAll(*mPage);
        GprRenderedImage::GuardHolder none;
        mImage = std::make_unique<GprRenderedImage>(mPage.Get(), renderfixtures::MediaBoxOf(*mPage),
                                                    GprResolutionSettings(72.0), 1, nullptr, none);
        mRGB = GOObjectFactory::Instance()->GetDeviceRGBSpace();
    }
    void TearDown() override {
        mImage.reset();
        mDoc.reset();
    }
    // Made before SetUp sets the XYZ profile, which it puts back once the test has ended.
    objectcolourtest::XYZProfileScope mXYZProfile;
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
    std::unique_ptr<GprRenderedImage> mImage;
    GOColorSpaceResource* mRGB = nullptr;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprOutputPreviewStreamTest, BytesAreTheSimulatedPixels) {
    GprRenderedImageOutputPreviewStream stream(mImage.get(), mRGB);
    ASSERT_EQ(stream.GetBytesPerPixel(), 3);
    const std::vector<uint8_t> bytes = renderfixtures::ReadAll(stream, 5);
    ASSERT_EQ(bytes.size(), 16u * 3);
    GTable<double> values;
    mImage->ReadColorValues(0, 16, values);
    ASSERT_EQ(values.GetCount(), 16 * 6);
    GTable<double> simulated;
    const_cast<GprInkSimulator&>(stream.GetSimulator()).Convert(values, 16, simulated);
    for (int32_t i = 0; i < 48; ++i)
        EXPECT_EQ(int(bytes[i]), int(GprRenderedImageByteStream::ValueToByte(simulated[i])))
            << "byte " << i;
    // Both halves carry ink: neither is paper.
    EXPECT_NE(bytes[0] & bytes[1] & bytes[2], 255);
    EXPECT_NE(bytes[3 * 3] & bytes[3 * 3 + 1] & bytes[3 * 3 + 2], 255);
    // A clone continues where its source is, with the same simulator.
    GprRenderedImageOutputPreviewStream second(mImage.get(), mRGB);
    GBuffer first;
    ASSERT_EQ(second.Read(first, 6), 6);
    std::unique_ptr<GInStream> clone(second.Clone());
    const std::vector<uint8_t> rest = renderfixtures::ReadAll(*clone, 7);
    EXPECT_EQ(rest, std::vector<uint8_t>(bytes.begin() + 6, bytes.end()));
}

TEST_F(GprOutputPreviewStreamTest, SwitchedOffInkShowsPaper) {
    // Channel 4 is Gold: the left half becomes paper, the right half keeps Silver.
    GprRenderedImageOutputPreviewStream full(mImage.get(), mRGB);
    const std::vector<uint8_t> all = renderfixtures::ReadAll(full, 9);
    GprFilteredOutputPreviewStream stream(mImage.get(), mRGB, GTable<int32_t>{4});
    const std::vector<uint8_t> bytes = renderfixtures::ReadAll(stream, 9);
    ASSERT_EQ(bytes.size(), 16u * 3);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            const int32_t at = (y * 4 + x) * 3;
            for (int32_t k = 0; k < 3; ++k) {
                if (x < 2)
                    EXPECT_EQ(int(bytes[at + k]), 255);
                else
                    EXPECT_EQ(bytes[at + k], all[at + k]);
            }
        }
    }
    for (int32_t bad : {-1, 6})
        EXPECT_THROW(GprFilteredOutputPreviewStream(mImage.get(), mRGB, GTable<int32_t>{bad}),
                     GException);
}

} // namespace gprinksimulatortest
