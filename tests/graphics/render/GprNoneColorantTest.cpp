// DeviceN colorants named None never mark the page: a CMYK rendering of a DeviceN
// [/Magenta /None] paints the magenta alone, a DeviceN of None colorants only paints nothing;
// the values are those of mutool draw -c cmyk (make_none_colorant_fixtures.py).
#include "graphics/render/GprRenderedImage.h"

#include "model/GODocument.h"
#include "tests/graphics/render/RenderFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gprnonecoloranttest {

class GprNoneColorantTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_none_colorant_fixtures.py", mFolder));
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprNoneColorantTest, NoneColorantsPaintNothingInCMYK) {
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("none.pdf")));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                           GprResolutionSettings(72.0), renderfixtures::PaperCMYK(), 1, nullptr,
                           none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels, -1);
    const std::vector<uint8_t> cmyk = renderfixtures::ReadAll(stream, image.GetWidth() * 4);
    ASSERT_EQ(cmyk.size(), size_t(144 * 144 * 4));
    struct Case {
        const char* name;
        int x;
        int y;
        uint8_t expected[4];
    };
    const Case cases[] = {
        {"[/Magenta /None]: magenta only", 40, 104, {0, 255, 0, 0}},
        {"[/None /None]: nothing", 104, 40, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t at = (size_t(c.y) * 144 + c.x) * 4;
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(cmyk[at + k], c.expected[k], 2) << "channel " << k;
    }
}

// In an RGB rendering over a red page a space of None colorants only never marks the page:
// the red stays, as pdftoppm draws it (mutool draw -c rgb paints the tint transform's white
// there, which ISO 32000-1 8.6.6.5 rules out).
TEST_F(GprNoneColorantTest, NoneColorantsPaintNothingInRGB) {
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("none-rgb.pdf")));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                           GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 1, nullptr,
                           none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    const std::vector<uint8_t> rgb = renderfixtures::ReadAll(stream, image.GetWidth() * 3);
    ASSERT_EQ(rgb.size(), size_t(144 * 144 * 3));
    struct Case {
        const char* name;
        int x;
        int y;
        uint8_t expected[3];
    };
    const Case cases[] = {
        {"[/None /None]: nothing", 104, 40, {255, 0, 0}},
        {"the page", 104, 104, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t at = (size_t(c.y) * 144 + c.x) * 3;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(rgb[at + k], c.expected[k], 2) << "channel " << k;
    }
}

} // namespace gprnonecoloranttest
