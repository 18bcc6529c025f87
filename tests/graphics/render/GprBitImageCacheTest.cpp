// 1-bit images reduced far below their samples, counted from their decoded bytes (kept once per
// render) and, with counting off, sampled one by one: make_bit_image_fixtures.py draws a soft
// mask, a stencil mask with an inverted decode and a soft mask whose data ends early, each several
// times, mirrored, turned, sheared and through a form. Both ways give the same pages byte for
// byte, in RGB and CMYK, at two resolutions.
#include "graphics/render/GprBitImageCache.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "tests/TestTools.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprbitimagecachetest {

using renderfixtures::MediaBoxOf;
using renderfixtures::ReadAll;

class GprBitImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_bit_image_fixtures.py", mFolder));
    }
    void TearDown() override { GprBitImageCache::SetCounting(true); }

    // The page's bytes at the resolution over white paper, in DeviceRGB or DeviceCMYK.
    static std::vector<uint8_t> Render(GODocument& doc, int32_t page, bool cmyk, double dpi) {
        const GSharedObject<GOPage> p = doc.GetPage(page);
        renderfixtures::SelectAll(*p);
        GOObjectFactory* factory = GOObjectFactory::Instance();
        const GOColorSpec white =
            cmyk ? renderfixtures::PaperCMYK()
                 : GOColorSpec(factory->GetDeviceRGBSpace(),
                               std::make_unique<GOColorNValue>(GTable<double>({1.0, 1.0, 1.0})));
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(p.Get(), MediaBoxOf(*p), GprResolutionSettings(dpi), white, 1,
                               nullptr, none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels,
                                           -1);
        return ReadAll(stream, 4096);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprBitImageCacheTest, CountedBitImagesGiveThePagesOfTheSampledOnes) {
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("bit-images.pdf")));
    const char* pages[] = {"soft mask", "stencil mask", "soft mask ending early"};
    for (int32_t page = 0; page < 3; ++page) {
        for (const bool cmyk : {false, true}) {
            for (const double dpi : {72.0, 150.0}) {
                SCOPED_TRACE(std::string(pages[page]) + (cmyk ? " in CMYK" : " in RGB") + " at " +
                             std::to_string(int(dpi)) + " dpi");
                GprBitImageCache::SetCounting(true);
                const std::vector<uint8_t> counted = Render(doc, page, cmyk, dpi);
                GprBitImageCache::SetCounting(false);
                const std::vector<uint8_t> sampled = Render(doc, page, cmyk, dpi);
                ASSERT_EQ(counted.size(), sampled.size());
                ASSERT_FALSE(counted.empty());
                size_t differing = 0;
                size_t painted = 0;
                for (size_t i = 0; i < counted.size(); ++i) {
                    differing += counted[i] != sampled[i] ? 1 : 0;
                    painted += sampled[i] != (cmyk ? 0 : 255) ? 1 : 0;
                }
                EXPECT_EQ(differing, 0u);
                // The images cover a good part of the page.
                EXPECT_GT(painted, counted.size() / 20);
            }
        }
    }
}

} // namespace gprbitimagecachetest
