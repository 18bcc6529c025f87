// The decoded bytes of 1-bit images kept per image resource, and 1-bit images reduced far below
// their samples, counted from those bytes and, with counting off, sampled one by one:
// make_bit_image_fixtures.py draws a soft mask, a stencil mask with an inverted decode and a soft
// mask whose data ends early, each several times, mirrored, turned, sheared and through a form.
// Both ways give the same pages byte for byte, in RGB and CMYK, at two resolutions. Images kept
// decoded for the tiling cells of a band (make_cell_image_fixtures.py): textures drawn again in
// every cell paint where their samples read again would end the band, the same bytes as read
// again; images over what may be kept, more images than the bytes kept hold, and one image drawn
// in thousands of cells still end it; the kept bytes never pass their limit.
#include "graphics/render/GprBitImageCache.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOImageFilterSource.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GAFilter.h"
#include "tests/TestTools.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The byte limit of the caches, the samples cells may read and keeping, each put back after a
// test.
struct KeptImageSettings {
    int64_t mByteLimit = GprBitImageCache::GetByteLimit();
    int64_t mSampleLimit = GprRenderLimits::GetCellSampleLimit();
    ~KeptImageSettings() {
        GprBitImageCache::SetByteLimit(mByteLimit);
        GprRenderLimits::SetCellSampleLimit(mSampleLimit);
        GprBitImageCache::SetKeeping(true);
    }
};

class GprCellImageKeepingTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_cell_image_fixtures.py", mFolder));
        mDoc =
            std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path("cell-images.pdf")));
    }
    void TearDown() override { mDoc.reset(); }

    struct Rendered {
        int32_t mError = 0;
        int32_t mBands = 0;
        std::vector<uint8_t> mBytes;
    };

    // The page (numbered from 0) at 72 dpi in CMYK over paper, anti-aliased, or the error that
    // ended its band.
    Rendered Render(int32_t page, bool keeping) {
        GprBitImageCache::SetKeeping(keeping);
        const GSharedObject<GOPage> p = mDoc->GetPage(page);
        renderfixtures::SelectAll(*p);
        Rendered rendered;
        try {
            GprRenderedImage::GuardHolder none;
            GprRenderedImage image(p.Get(), MediaBoxOf(*p), GprResolutionSettings(72.0),
                                   renderfixtures::PaperCMYK(), 1, nullptr, none);
            GprRenderedImageColorStream stream(&image,
                                               GprRenderedImageColorStream::kProcessChannels, -1);
            rendered.mBytes = ReadAll(stream, 4096);
            rendered.mBands = image.GetBandRenderCount();
        } catch (const GprSimpleException& e) {
            rendered.mError = e.GetErrorId();
        }
        GprBitImageCache::SetKeeping(true);
        return rendered;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    renderfixtures::GathererScope mGatherer;
    KeptImageSettings mSettings;
};

// The samples cells may read are lowered so that the small textures of the fixtures reach them
// as a texture of 2,048 x 2,048 samples tiled 64 times reaches the default: read again in every
// cell, each page ends its band; kept, it paints in one band, the bytes of the page read again
// under the default.
TEST_F(GprCellImageKeepingTest, TexturesKeptForTheCellsPaintAsReadAgain) {
    const struct {
        const char* name;
        int32_t page;
    } cases[] = {
        {"two images side by side in 64 cells in Multiply", 0},
        {"one image in 81 cells a fraction of a pixel apart, drawn straight", 1},
        {"a 1-bit image mask in 64 cells", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GprRenderLimits::SetCellSampleLimit(GprRenderLimits::kCellSampleLimit);
        const Rendered reference = Render(c.page, false);
        ASSERT_EQ(reference.mError, 0);
        EXPECT_EQ(Render(c.page, true).mBytes, reference.mBytes);
        GprRenderLimits::SetCellSampleLimit(int64_t(1) << 20);
        EXPECT_EQ(Render(c.page, false).mError, GprSimpleException::kPageTooComplex);
        const Rendered kept = Render(c.page, true);
        EXPECT_EQ(kept.mError, 0);
        EXPECT_EQ(kept.mBands, 1);
        EXPECT_EQ(kept.mBytes, reference.mBytes);
    }
}

TEST_F(GprCellImageKeepingTest, HostileCellImagesStillEndTheBand) {
    GprRenderLimits::SetCellSampleLimit(int64_t(1) << 20);
    const struct {
        const char* name;
        int32_t page;
        int64_t byteLimit;
        int32_t error;
    } cases[] = {
        {"an image of more samples than may be kept, in 64 cells", 3, GprBitImageCache::kByteBudget,
         GprSimpleException::kPageTooComplex},
        {"four images in 64 cells, two of them fit the kept bytes", 4, 131072,
         GprSimpleException::kPageTooComplex},
        {"four images in 64 cells, all of them kept", 4, GprBitImageCache::kByteBudget, 0},
        {"the same images with nothing kept", 4, 0, GprSimpleException::kPageTooComplex},
        {"one kept image drawn in 16,384 cells", 5, GprBitImageCache::kByteBudget,
         GprSimpleException::kPageTooComplex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GprBitImageCache::SetByteLimit(c.byteLimit);
        EXPECT_EQ(Render(c.page, true).mError, c.error);
    }
}

// Three images of 9 bytes under a limit of 20: the least recently used one is let go for the
// third, an image past the limit is never kept, and the bytes kept never pass it.
TEST(GprBitImageCacheBytesTest, TheKeptBytesStayUnderTheirLimitLeastRecentlyUsedLetGo) {
    KeptImageSettings settings;
    GprBitImageCache::SetByteLimit(20);
    GODocument doc(true);
    GOColorSpaceResource* gray = GOObjectFactory::Instance()->GetDeviceGraySpace();
    GTable<GAFilter> filters;
    const GBuffer nine("\x12\x34\x5f\xa0\x0b\xc1\xff\x00\x0f", 9);
    std::vector<std::unique_ptr<GOImage>> images;
    for (int32_t i = 0; i < 3; ++i) {
        GMemoryInStream in(nine);
        images.push_back(std::make_unique<GOImage>(doc, std::pair<int32_t, int32_t>(20, 3), 1, in,
                                                   gray, filters, false));
    }
    const GBuffer large(std::string(63, 'x').data(), 63);
    GMemoryInStream largeIn(large);
    GOImage tooLarge(doc, {168, 3}, 1, largeIn, gray, filters, false);

    GSharedObject<GprBitImageCache> cache(new GprBitImageCache);
    const auto read = [&](GOImageInterface& image, int64_t length) {
        bool kept = false;
        GprBitImageCache::Bytes(cache.Get(), image, length, &kept);
        EXPECT_LE(cache->GetBytes(), 20);
        return kept;
    };
    EXPECT_FALSE(read(*images[0], 9));
    EXPECT_FALSE(read(*images[1], 9));
    EXPECT_TRUE(read(*images[0], 9));
    // The third lets the second go, the one used least recently.
    EXPECT_FALSE(read(*images[2], 9));
    EXPECT_EQ(cache->GetEntryCount(), 2);
    EXPECT_TRUE(read(*images[0], 9));
    EXPECT_TRUE(read(*images[2], 9));
    EXPECT_FALSE(read(*images[1], 9));
    EXPECT_EQ(cache->GetEntryCount(), 2);
    // Past the limit: read every time, nothing let go for it.
    EXPECT_FALSE(read(tooLarge, 63));
    EXPECT_FALSE(read(tooLarge, 63));
    EXPECT_EQ(cache->GetEntryCount(), 2);
    EXPECT_EQ(cache->GetBytes(), 18);
}

// Inside cells a source over kept bytes gives the samples of the image's stream, counted as kept
// samples; the first reading counts as read, and outside cells nothing is kept.
TEST(GprBitImageCacheBytesTest, SourcesOverKeptBytesGiveTheStreamsSamples) {
    KeptImageSettings settings;
    GODocument doc(true);
    GOColorSpaceResource* gray = GOObjectFactory::Instance()->GetDeviceGraySpace();
    GTable<GAFilter> filters;
    // 4-bit samples: 6 x 3, 3 bytes a row.
    const GBuffer data("\x12\x34\x5f\xa0\x0b\xc1\xff\x00\x0f", 9);
    GMemoryInStream in(data);
    GOImage image(doc, {6, 3}, 4, in, gray, filters, false);
    const auto samplesOf = [](GOImageFilterSource& source) {
        GTable<double> values;
        std::vector<double> all;
        while (source.ReadPixels(values, 5))
            all.insert(all.end(), values.GetElements(), values.GetElements() + values.GetCount());
        return all;
    };
    GOImageFilterSource streamed(image, false);
    const std::vector<double> expected = samplesOf(streamed);
    ASSERT_EQ(expected.size(), 18u);

    GSharedObject<GprBitImageCache> cache(new GprBitImageCache);
    GSharedObject<GprRenderLimits> limits(new GprRenderLimits);
    // Outside cells: the stream, nothing kept.
    EXPECT_EQ(samplesOf(*GprBitImageCache::OpenSource(cache.Get(), image, limits.Get())), expected);
    EXPECT_EQ(cache->GetEntryCount(), 0);
    // Past the first cell, which counts nothing.
    limits->BeginCells();
    limits->CountDrawnCell();
    limits->CountDrawnCell();
    EXPECT_EQ(samplesOf(*GprBitImageCache::OpenSource(cache.Get(), image, limits.Get())), expected);
    EXPECT_EQ(cache->GetEntryCount(), 1);
    EXPECT_EQ(limits->GetCellSamples(), 18);
    EXPECT_EQ(limits->GetKeptSamples(), 0);
    for (int32_t again = 1; again <= 2; ++again) {
        SCOPED_TRACE(again);
        EXPECT_EQ(samplesOf(*GprBitImageCache::OpenSource(cache.Get(), image, limits.Get())),
                  expected);
        EXPECT_EQ(cache->GetHits(), again);
        EXPECT_EQ(limits->GetCellSamples(), 18);
        EXPECT_EQ(limits->GetKeptSamples(), 18 * again);
    }
    // With keeping off, the stream again, counted as read.
    GprBitImageCache::SetKeeping(false);
    EXPECT_EQ(samplesOf(*GprBitImageCache::OpenSource(cache.Get(), image, limits.Get())), expected);
    EXPECT_EQ(limits->GetCellSamples(), 36);
    limits->EndCells();
}

// What drawing an image in cells gave: the error that ended them, the drawings that failed on
// damaged data, the samples counted as read after the first drawing and in all, and the colour
// planes drawn.
struct CellDrawings {
    int32_t error = 0;
    int32_t failures = 0;
    int64_t firstSamples = 0;
    int64_t samples = 0;
    int64_t keptBytes = 0;
    std::vector<double> color;
};

// The image drawn onto the bounds through the matrix in that many cells past the first, keeping
// on or off, with a cache and limits of their own; during is called once the limits are made and
// its result lasts while the cells are drawn.
template <typename During>
CellDrawings DrawInCells(GOImageInterface& image, const GMatrix& matrix,
                         const GprRaster::Bounds& bounds, int32_t cells, bool keeping,
                         const During& during) {
    GprBitImageCache::SetKeeping(keeping);
    GSharedObject<GprBitImageCache> cache(new GprBitImageCache);
    GSharedObject<GprRenderLimits> limits(new GprRenderLimits);
    [[maybe_unused]] const auto held = during();
    limits->BeginCells();
    limits->CountDrawnCell();
    CellDrawings drawn;
    try {
        for (int32_t cell = 0; cell < cells; ++cell) {
            limits->CountDrawnCell();
            try {
                GprRaster raster(bounds, matrix, image, 1, nullptr,
                                 GSharedObject<GprInkChannelMap>(new GprInkChannelMap()), nullptr,
                                 false, cache.Get(), nullptr, limits.Get());
                const GprDoubleArray& color = raster.GetColorPlane();
                drawn.color.insert(drawn.color.end(), color.GetElements(),
                                   color.GetElements() + color.GetCount());
            } catch (const GprSimpleException&) {
                throw;
            } catch (const GException&) {
                ++drawn.failures;
            }
            if (cell == 0)
                drawn.firstSamples = limits->GetCellSamples();
        }
    } catch (const GprSimpleException& e) {
        drawn.error = e.GetErrorId();
    }
    drawn.samples = limits->GetCellSamples();
    drawn.keptBytes = cache->GetBytes();
    limits->EndCells();
    GprBitImageCache::SetKeeping(true);
    return drawn;
}

// An 8-bit gray image of 64 x 64 samples whose first rows (all of them without damage) are
// good, then a character ASCII85 refuses.
std::unique_ptr<GOImage> GrayImageOfRows(GODocument& doc, int32_t goodRows, bool damaged) {
    std::vector<uint8_t> rows(size_t(goodRows) * 64);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = uint8_t(0x5a ^ (i * 37));
    const std::string text = Ascii85(rows) + (damaged ? "x~>" : "~>");
    const GBuffer data(text.data(), int32_t(text.size()));
    GMemoryInStream in(data);
    GTable<GAFilter> filters;
    filters.Append(MakeASCII85Filter());
    return std::make_unique<GOImage>(doc, std::pair<int32_t, int32_t>(64, 64), 8, in,
                                     GOObjectFactory::Instance()->GetDeviceGraySpace(), filters,
                                     false);
}

// Rasters, made after the limits, that leave room for that many more live values.
std::vector<std::unique_ptr<GprRaster>> RastersLeavingRoomFor(int64_t room) {
    const GprProcessSpace gray(GOObjectFactory::Instance()->GetDeviceGraySpace());
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    std::vector<std::unique_ptr<GprRaster>> rasters;
    for (int64_t left = GprRenderLimits::kLiveValueLimit - room; left > 0;) {
        const int32_t width = int32_t(std::min<int64_t>(left, 5242880));
        rasters.push_back(std::make_unique<GprRaster>(GRectBase<int32_t>(0, 0, width, 1), false,
                                                      gray, inks, nullptr));
        left -= width;
    }
    return rasters;
}

// Images drawn in cells past the first whose bytes are never kept: one whose data goes bad at
// row 48 of 64, and one that would fit the kept bytes but not the live values the band's rasters
// leave. Every drawing after the first counts the samples its stream gives, as with keeping off
// (where a drawing that shows a few rows reads only those), so that such a texture in many cells
// does not end the band where read again it paints; the pixels and the failures are those of
// reading again.
TEST(GprBitImageCacheBytesTest, ImagesNeverKeptInCellsCountAndDrawAsTheirStreams) {
    KeptImageSettings settings;
    GprRenderLimits::SetCellSampleLimit(65536);
    GODocument doc(true);
    const std::unique_ptr<GOImage> damaged = GrayImageOfRows(doc, 48, true);
    const std::unique_ptr<GOImage> whole = GrayImageOfRows(doc, 64, false);
    const GMatrix matrix(0.1, 0, 0, 0.1, 0, 0);
    const auto nothing = [] { return 0; };
    // Rasters that leave room for fewer live values than the image's bytes stand for.
    const auto crowded = [] { return RastersLeavingRoomFor(100); };
    const struct {
        const char* name;
        GOImage* image;
        GprRaster::Bounds bounds;
        bool crowded;
    } cases[] = {
        {"damage below the rows shown", damaged.get(), GprRaster::Bounds(0, 0, 7, 2), false},
        {"damage among the rows shown", damaged.get(), GprRaster::Bounds(0, 0, 7, 6), false},
        {"no live room for the bytes, a few rows shown", whole.get(), GprRaster::Bounds(0, 0, 7, 2),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto draw = [&](bool keeping) {
            return c.crowded ? DrawInCells(*c.image, matrix, c.bounds, 20, keeping, crowded)
                             : DrawInCells(*c.image, matrix, c.bounds, 20, keeping, nothing);
        };
        const CellDrawings streamed = draw(false);
        ASSERT_EQ(streamed.error, 0);
        const CellDrawings kept = draw(true);
        EXPECT_EQ(kept.error, streamed.error);
        EXPECT_EQ(kept.failures, streamed.failures);
        EXPECT_EQ(kept.color, streamed.color);
        EXPECT_EQ(kept.keptBytes, 0);
        // The first drawing may read the image whole, at most all of its samples; the others
        // count what the stream gives them.
        EXPECT_LE(kept.firstSamples, 64 * 64);
        EXPECT_EQ(kept.samples - kept.firstSamples, streamed.samples - streamed.firstSamples);
    }
}

// Two images of 4,096 bytes each (512 live values) kept in cells beside rasters that leave room
// for some values: the kept bytes never stand for more values than that room, the least recently
// used let go for the newer, and with no room for one nothing is read whole or kept.
TEST(GprBitImageCacheBytesTest, TheKeptBytesStayWithinTheLiveRoomTheRastersLeave) {
    KeptImageSettings settings;
    GODocument doc(true);
    const std::unique_ptr<GOImage> first = GrayImageOfRows(doc, 64, false);
    const std::unique_ptr<GOImage> second = GrayImageOfRows(doc, 64, false);
    const struct {
        const char* name;
        int64_t room;
        int64_t entries;
        int64_t misses;
    } cases[] = {
        {"room for both", 2000, 2, 2},
        {"room for one, the first let go", 700, 1, 2},
        {"room for none", 300, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GSharedObject<GprBitImageCache> cache(new GprBitImageCache);
        GSharedObject<GprRenderLimits> limits(new GprRenderLimits);
        const std::vector<std::unique_ptr<GprRaster>> rasters = RastersLeavingRoomFor(c.room);
        limits->BeginCells();
        limits->CountDrawnCell();
        limits->CountDrawnCell();
        for (GOImage* image : {first.get(), second.get()}) {
            GTable<double> values;
            const std::unique_ptr<GOImageFilterSource> source =
                GprBitImageCache::OpenSource(cache.Get(), *image, limits.Get());
            EXPECT_TRUE(source->ReadPixels(values, 4096));
            EXPECT_LE((cache->GetBytes() + 7) / 8, c.room);
        }
        EXPECT_EQ(cache->GetEntryCount(), c.entries);
        EXPECT_EQ(cache->GetBytes(), 4096 * c.entries);
        EXPECT_EQ(cache->GetMisses(), c.misses);
        // The second is the one kept where only one fits.
        GprBitImageCache::OpenSource(cache.Get(), *second, limits.Get());
        EXPECT_EQ(cache->GetHits(), c.entries > 0 ? 1 : 0);
        limits->EndCells();
    }
}

// A source over kept bytes still gives them after their entry is let go for another image's
// (one whose data ends after 48 rows): the bytes last while a source reads them.
TEST(GprBitImageCacheBytesTest, ASourceOutlivesTheEntryItReadsFrom) {
    KeptImageSettings settings;
    GprBitImageCache::SetByteLimit(4096);
    GODocument doc(true);
    const std::unique_ptr<GOImage> first = GrayImageOfRows(doc, 64, false);
    const std::unique_ptr<GOImage> second = GrayImageOfRows(doc, 48, false);
    const auto samplesOf = [](GOImageFilterSource& source) {
        GTable<double> values;
        std::vector<double> all;
        while (source.ReadPixels(values, 1000))
            all.insert(all.end(), values.GetElements(), values.GetElements() + values.GetCount());
        return all;
    };
    GOImageFilterSource streamed(*first, false);
    const std::vector<double> expected = samplesOf(streamed);
    ASSERT_EQ(expected.size(), 4096u);
    GSharedObject<GprBitImageCache> cache(new GprBitImageCache);
    GSharedObject<GprRenderLimits> limits(new GprRenderLimits);
    limits->BeginCells();
    limits->CountDrawnCell();
    limits->CountDrawnCell();
    GprBitImageCache::OpenSource(cache.Get(), *first, limits.Get());
    const std::unique_ptr<GOImageFilterSource> kept =
        GprBitImageCache::OpenSource(cache.Get(), *first, limits.Get());
    ASSERT_EQ(cache->GetHits(), 1);
    GTable<double> values;
    ASSERT_TRUE(kept->ReadPixels(values, 10));
    std::vector<double> read(values.GetElements(), values.GetElements() + values.GetCount());
    // The second image's bytes take the first's place.
    samplesOf(*GprBitImageCache::OpenSource(cache.Get(), *second, limits.Get()));
    EXPECT_EQ(cache->GetEntryCount(), 1);
    const std::vector<double> rest = samplesOf(*kept);
    read.insert(read.end(), rest.begin(), rest.end());
    EXPECT_EQ(read, expected);
    limits->EndCells();
}

} // namespace gprbitimagecachetest
