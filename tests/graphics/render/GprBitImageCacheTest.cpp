// The decoded bytes of 1-bit images kept per image resource, and 1-bit images reduced far below
// their samples, counted from those bytes and, with counting off, sampled one by one:
// make_bit_image_fixtures.py draws a soft mask, a stencil mask with an inverted decode and a soft
// mask whose data ends early, each several times, mirrored, turned, sheared and through a form.
// Both ways give the same pages byte for byte, in RGB and CMYK, at two resolutions.
#include "graphics/render/GprBitImageCache.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GAFilter.h"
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

TEST(GprBitImageCacheBytesTest, AResourceIsReadOnceAndItsBytesKept) {
    GODocument doc(true);
    GOColorSpaceResource* gray = GOObjectFactory::Instance()->GetDeviceGraySpace();
    // Two images of 20 x 3 samples (3 bytes a row).
    const GBuffer first("\x12\x34\x5f\xa0\x0b\xc1\xff\x00\x0f", 9);
    const GBuffer second("\x80\x01\x70\x07\xe0\x0e\x55\xaa\x55", 9);
    GTable<GAFilter> filters;
    GMemoryInStream firstIn(first);
    GOImage a(doc, {20, 3}, 1, firstIn, gray, filters, false);
    GMemoryInStream secondIn(second);
    GOImage b(doc, {20, 3}, 1, secondIn, gray, filters, false);
    // Another element over the first image's resource.
    GOImage again(a.GetImageResource());
    const auto bytesOf = [](const GBuffer& buffer, int32_t n) {
        const auto* data = reinterpret_cast<const uint8_t*>(buffer.Data());
        return std::vector<uint8_t>(data, data + n);
    };

    GSharedObject<GprBitImageCache> cache(new GprBitImageCache);
    const auto readA = GprBitImageCache::Bytes(cache.Get(), a, 9);
    EXPECT_EQ(*readA, bytesOf(first, 9));
    EXPECT_EQ(cache->GetMisses(), 1);
    EXPECT_EQ(cache->GetBytes(), 9);
    // The same resource through another element: the kept bytes, not read again.
    const auto keptA = GprBitImageCache::Bytes(cache.Get(), again, 9);
    EXPECT_EQ(keptA.get(), readA.get());
    EXPECT_EQ(cache->GetHits(), 1);
    // Another resource is its own entry.
    const auto readB = GprBitImageCache::Bytes(cache.Get(), b, 9);
    EXPECT_EQ(*readB, bytesOf(second, 9));
    EXPECT_EQ(cache->GetMisses(), 2);
    EXPECT_EQ(cache->GetBytes(), 18);
    EXPECT_EQ(GprBitImageCache::Bytes(cache.Get(), b, 9).get(), readB.get());
    EXPECT_EQ(cache->GetHits(), 2);
    // At most the length asked for, fewer where the data ends; without a cache, read each time.
    EXPECT_EQ(*GprBitImageCache::Bytes(cache.Get(), a, 4), bytesOf(first, 4));
    EXPECT_EQ(*GprBitImageCache::Bytes(nullptr, a, 100), bytesOf(first, 9));
    EXPECT_EQ(cache->GetBytes(), 18);
}

} // namespace gprbitimagecachetest
