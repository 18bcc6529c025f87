// The decoded bytes of 1-bit images kept per image resource, and 1-bit images reduced far below
// their samples, counted from those bytes and, with counting off, sampled one by one:
// make_bit_image_fixtures.py draws a soft mask, a stencil mask with an inverted decode and a soft
// mask whose data ends early, each several times, mirrored, turned, sheared and through a form.
// Both ways give the same pages byte for byte, in RGB and CMYK, at two resolutions.
#include "graphics/render/GprBitImageCache.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprRaster.h"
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

// The bytes of an ASCII85 stream: groups of four bytes (the count a multiple of four).
std::string Ascii85(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        uint32_t v = (uint32_t(bytes[i]) << 24) | (uint32_t(bytes[i + 1]) << 16) |
                     (uint32_t(bytes[i + 2]) << 8) | bytes[i + 3];
        char digits[5];
        for (int k = 4; k >= 0; --k) {
            digits[k] = char('!' + v % 85);
            v /= 85;
        }
        text.append(digits, 5);
    }
    return text;
}

// An image whose data goes bad below the rows a drawing shows is drawn as the sampler draws it
// (which reads only the rows it shows), counted or not, kept or not; where the damage lies
// among the rows shown, both ways fail alike.
TEST(GprBitImageCacheBytesTest, DamageBelowTheShownRowsLeavesTheImageDrawn) {
    GODocument doc(true);
    GOColorSpaceResource* gray = GOObjectFactory::Instance()->GetDeviceGraySpace();
    // 64 x 64 samples, 8 bytes a row: rows 0 to 47 good, then a character ASCII85 refuses.
    std::vector<uint8_t> rows(48 * 8);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = uint8_t(0x5a ^ (i * 37));
    const std::string text = Ascii85(rows) + "x~>";
    const GBuffer data(text.data(), int32_t(text.size()));
    GMemoryInStream in(data);
    GTable<GAFilter> filters;
    filters.Append(MakeASCII85Filter());
    GOImage image(doc, {64, 64}, 1, in, gray, filters, false);
    const GMatrix matrix(0.1, 0, 0, 0.1, 0, 0);
    struct Drawn {
        bool failed = false;
        std::vector<double> opacity;
    };
    const auto draw = [&](const GprRaster::Bounds& bounds, bool counting, GprBitImageCache* cache) {
        GprBitImageCache::SetCounting(counting);
        Drawn drawn;
        try {
            GprRaster raster(bounds, matrix, image, 1, nullptr,
                             GSharedObject<GprInkChannelMap>(new GprInkChannelMap()), nullptr,
                             false, cache);
            const double* opacity = raster.GetOpacityPlane().GetElements();
            drawn.opacity.assign(opacity, opacity + raster.GetPixelCount());
        } catch (const GException&) {
            drawn.failed = true;
        }
        GprBitImageCache::SetCounting(true);
        return drawn;
    };
    // Two rows of pixels take the image's first 20 rows; six take all of it.
    for (const GprRaster::Bounds& bounds :
         {GprRaster::Bounds(0, 0, 7, 2), GprRaster::Bounds(0, 0, 7, 6)}) {
        const Drawn sampled = draw(bounds, false, nullptr);
        GSharedObject<GprBitImageCache> cache(new GprBitImageCache);
        for (GprBitImageCache* kept :
             {static_cast<GprBitImageCache*>(nullptr), cache.Get(), cache.Get()}) {
            const Drawn counted = draw(bounds, true, kept);
            EXPECT_EQ(counted.failed, sampled.failed);
            EXPECT_EQ(counted.opacity, sampled.opacity);
        }
    }
    EXPECT_FALSE(draw(GprRaster::Bounds(0, 0, 7, 2), true, nullptr).failed);
    EXPECT_TRUE(draw(GprRaster::Bounds(0, 0, 7, 6), false, nullptr).failed);
}

} // namespace gprbitimagecachetest
