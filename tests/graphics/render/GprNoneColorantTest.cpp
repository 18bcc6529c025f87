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

} // namespace gprnonecoloranttest
