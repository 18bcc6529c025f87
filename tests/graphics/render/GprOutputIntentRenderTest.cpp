// A CMYK rendering of a file with an output intent: when the colour settings let the output
// intent's profile take precedence on the destination side, RGB colours reach the raster's CMYK
// channels through the intent's profile, otherwise through the working CMYK profile. The expected
// values are transicc's (make_output_intent_render_fixtures.py writes the pages). Rendering a
// file again, opened anew (as a page set opens each page's file), makes no engine link again: the
// links of the profiles it converts with are kept for the process, the intent's embedded profile
// found again by its bytes, and the pixels are the same bytes.
#include "graphics/render/GprRenderedImage.h"

#include "graphics/colour/cmm/GZCMConverterFactory.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "model/GODocument.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/graphics/render/RenderFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gproutputintentrendertest {

using namespace objectcolourtest;

const std::string kIntentProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

class GprOutputIntentRenderTest : public ObjectColourTest {
protected:
    void SetUp() override {
        ObjectColourTest::SetUp();
        if (!mDocument)
            return;
        QZV_NEED(!ReadFileBytes(kIntentProfile).empty(), kIntentProfile);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_output_intent_render_fixtures.py", mFolder));
        // The rendering walks the file's own pages: nothing of the test's page is to be seen.
        PopPage();
        ManageColours();
    }
    void TearDown() override {
        mFolder.reset();
        ObjectColourTest::TearDown();
    }

    // The CMYK values (0..1) of the pixels at the centres of the page's two squares.
    std::vector<std::vector<double>> RenderSquares(const std::string& file) {
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(file)));
        const GSharedObject<GOPage> page = doc.GetPage(0);
        renderfixtures::SelectAll(*page);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                               GprResolutionSettings(72.0), renderfixtures::PaperCMYK(), 1,
                               nullptr, none);
        EXPECT_EQ(24, image.GetWidth());
        EXPECT_EQ(24, image.GetHeight());
        std::vector<std::vector<double>> out;
        for (const int64_t x : {6, 18}) {
            GTable<double> values;
            const int64_t pixel = 12 * 24 + x;
            image.ReadColorValues(pixel, pixel + 1, values);
            out.emplace_back(values.GetElements(), values.GetElements() + values.GetCount());
        }
        EXPECT_TRUE(image.GetOmissions().empty());
        return out;
    }

    // Every process value of the page's CMYK render, the file opened anew.
    std::vector<uint8_t> RenderBytes(const std::string& file) {
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(file)));
        const GSharedObject<GOPage> page = doc.GetPage(0);
        renderfixtures::SelectAll(*page);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                               GprResolutionSettings(72.0), renderfixtures::PaperCMYK(), 1,
                               nullptr, none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels,
                                           -1);
        return renderfixtures::ReadAll(stream, 4096);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprOutputIntentRenderTest, IntentProfileTakesPrecedenceWhenTheSettingsSaySo) {
    const std::vector<std::vector<double>> colours = {{0.6, 0.5, 0.4}, {0, 0, 1}};
    const auto viaIntent =
        Transicc(kRGBProfile, ToolSpace::kRGB, kIntentProfile, ToolSpace::kCMYK, 1, false, colours);
    const auto viaWorking =
        Transicc(kRGBProfile, ToolSpace::kRGB, kCMYKProfile, ToolSpace::kCMYK, 1, false, colours);
    ASSERT_EQ(colours.size(), viaIntent.size()) << "transicc";
    ASSERT_EQ(colours.size(), viaWorking.size()) << "transicc";
    // The two profiles must tell the cases apart.
    ASSERT_GT(std::abs(viaIntent[0][3] - viaWorking[0][3]), 0.2);

    struct Case {
        const char* name;
        const char* file;
        int32_t targetPolicy;
        const std::vector<std::vector<double>>& expected;
    } const cases[] = {
        {"PDF/X, intent first", "pdfx.pdf", 1, viaIntent},
        {"PDF/X, working profile first", "pdfx.pdf", 2, viaWorking},
        {"PDF/X, RGB page group, intent first", "pdfx_rgb_group.pdf", 1, viaIntent},
        {"PDF/X, RGB page group, working profile first", "pdfx_rgb_group.pdf", 2, viaWorking},
        {"PDF/X, RGB image, intent first", "pdfx_image.pdf", 1, viaIntent},
        {"PDF/X, RGB image, working profile first", "pdfx_image.pdf", 2, viaWorking},
        {"PDF/A, intent first", "pdfa.pdf", 1, viaIntent},
        {"PDF/A, working profile first", "pdfa.pdf", 2, viaWorking},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().PushLayer();
        for (const bool general : {true, false})
            Settings().SetOverrideTarget(c.targetPolicy, general);
        const auto rendered = RenderSquares(c.file);
        Settings().PopLayer();
        ASSERT_EQ(c.expected.size(), rendered.size());
        for (size_t i = 0; i < rendered.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(4u, rendered[i].size());
            // The engine's transforms pass through 16-bit tables; transicc computes in floating
            // point.
            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(c.expected[i][k], rendered[i][k], 0.004) << "channel " << k;
        }
    }
}

TEST_F(GprOutputIntentRenderTest, ARenderOfTheFileOpenedAgainKeepsItsLinksAndItsBytes) {
    struct Case {
        const char* name;
        const char* file;
        int32_t targetPolicy;
    } const cases[] = {
        {"fills, intent's embedded profile", "pdfx.pdf", 1},
        {"fills, working profiles", "pdfx.pdf", 2},
        {"RGB page group, intent's embedded profile", "pdfx_rgb_group.pdf", 1},
        {"RGB image, intent's embedded profile", "pdfx_image.pdf", 1},
        {"RGB image, working profiles", "pdfx_image.pdf", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().PushLayer();
        for (const bool general : {true, false})
            Settings().SetOverrideTarget(c.targetPolicy, general);
        // From no links, so that the first render makes those of the case.
        GCConverterFactory* factory = GCDefaultConverterFactory::Instance();
        ASSERT_NE(factory, nullptr);
        factory->ReleaseCaches();
        const int64_t before = GZCMConverterFactory::GetWorldsMade();
        const std::vector<uint8_t> first = RenderBytes(c.file);
        const int64_t afterFirst = GZCMConverterFactory::GetWorldsMade();
        const std::vector<uint8_t> second = RenderBytes(c.file);
        const int64_t afterSecond = GZCMConverterFactory::GetWorldsMade();
        Settings().PopLayer();
        // The page converts RGB into CMYK through the engine.
        EXPECT_GT(afterFirst, before);
        EXPECT_EQ(afterSecond, afterFirst) << "links made again by the second render";
        ASSERT_EQ(first.size(), size_t(24 * 24 * 4));
        EXPECT_EQ(first, second);
        // The squares are inked: a render without the conversion would leave paper.
        EXPECT_GT(std::count_if(first.begin(), first.end(), [](uint8_t v) { return v != 0; }),
                  24 * 24 / 2);
    }
}

} // namespace gproutputintentrendertest
