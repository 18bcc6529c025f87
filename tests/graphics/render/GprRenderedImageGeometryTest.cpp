// Pixel sizes, base matrices and band rectangles of rendered images.
#include "graphics/render/GprRenderedImage.h"

#include "core/geometry/GPointBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprrenderedimagegeometrytest {

using Box = GRectBase<double>;

TEST(GprRenderedImageGeometryTest, PixelSizeOfBoxes) {
    struct Case {
        const char* name;
        Box box;
        GprResolutionSettings settings;
        int32_t width;
        int32_t height;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"letter at 72 dpi", Box(0, 0, 612, 792), GprResolutionSettings(72.0), 612, 792},
        {"letter at 150 dpi", Box(0, 0, 612, 792), GprResolutionSettings(150.0), 1275, 1650},
        {"0.2 points wide", Box(0, 0, 0.2, 10), GprResolutionSettings(72.0), 1, 10},
        {"0.5 rounds up", Box(0, 0, 10.5, 10.49), GprResolutionSettings(72.0), 11, 10},
        {"shifted box", Box(100, 200, 712, 992), GprResolutionSettings(72.0), 612, 792},
        {"fixed size", Box(10, 20, 210, 120), GprResolutionSettings(100, 50), 100, 50},
        {"unbounded box", Box(0, 0, inf, 10), GprResolutionSettings(72.0), 1, 10},
        {"resolution 0", Box(0, 0, 612, 792), GprResolutionSettings(0.0), 1, 1},
        {"huge box saturates", Box(0, 0, 1e15, 1), GprResolutionSettings(72.0),
         std::numeric_limits<int32_t>::max(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t width = 0;
        int32_t height = 0;
        GprRenderedImage::PixelSize(c.box, c.settings, width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST(GprRenderedImageGeometryTest, BaseMatrixPutsTheTopLeftCornerAtTheOrigin) {
    struct Case {
        const char* name;
        Box box;
        GprResolutionSettings settings;
        GPointBase<double> user;
        GPointBase<double> pixel;
    };
    const Case cases[] = {
        {"fixed, top left",
         Box(10, 20, 210, 120),
         GprResolutionSettings(100, 50),
         {10, 120},
         {0, 0}},
        {"fixed, bottom right",
         Box(10, 20, 210, 120),
         GprResolutionSettings(100, 50),
         {210, 20},
         {100, 50}},
        {"150 dpi", Box(0, 0, 612, 792), GprResolutionSettings(150.0), {72, 792 - 72}, {150, 150}},
        {"72 dpi shifted",
         Box(100, 200, 712, 992),
         GprResolutionSettings(72.0),
         {100, 200},
         {0, 792}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GMatrix m = GprRenderedImage::BaseMatrix(c.box, c.settings);
        EXPECT_NEAR(m.mA * c.user.mX + m.mC * c.user.mY + m.mE, c.pixel.mX, 1e-9);
        EXPECT_NEAR(m.mB * c.user.mX + m.mD * c.user.mY + m.mF, c.pixel.mY, 1e-9);
    }
}

TEST(GprRenderedImageGeometryTest, BandsKeepToTheValueBudget) {
    struct Case {
        const char* name;
        int64_t pixel;
        int32_t width;
        int32_t height;
        int32_t channels;
        GRectBase<int32_t> band;
    };
    const Case cases[] = {
        // At most floor(20,971,520 / 60,000) = 349 rows: 5,000 rows in ceil(5,000 / 349) = 15
        // bands of ceil(5,000 / 15) = 334 rows.
        {"10,000 wide, 6 channels", 0, 10000, 5000, 6, {0, 0, 10000, 334}},
        // 4,666 rows left: 14 bands of 334.
        {"second band", 334 * 10000LL + 17, 10000, 5000, 6, {0, 334, 10000, 668}},
        {"a band starts at the row asked for",
         4990 * 10000LL,
         10000,
         5000,
         6,
         {0, 4990, 10000, 5000}},
        {"rows in whole bands", 0, 10000, 3 * 349, 6, {0, 0, 10000, 349}},
        {"a row more than a band: two halves", 0, 10000, 350, 6, {0, 0, 10000, 175}},
        // At most floor(20,971,520 / 11,751) = 1,784 rows: 2,625 rows in two bands, 1,313 and
        // 1,312 rows, not 1,784 and 841.
        {"1880 x 1260 pt at 150 dpi in RGB", 0, 3917, 2625, 3, {0, 0, 3917, 1313}},
        {"its second band", 1313 * 3917LL, 3917, 2625, 3, {0, 1313, 3917, 2625}},
        {"small page in one band", 0, 1275, 1650, 4, {0, 0, 1275, 1650}},
        // At most floor(20,971,520 / 6) = 3,495,253 columns: two pieces of 2,000,000.
        {"a row of 4,000,000 pixels", 0, 4000000, 3, 6, {0, 0, 2000000, 1}},
        {"the rest of that row", 2000000, 4000000, 3, 6, {2000000, 0, 4000000, 1}},
        // 3,999,990 columns left: two pieces of 1,999,995.
        {"a piece starts at its pixel", 4000000LL + 10, 4000000, 3, 6, {10, 1, 2000005, 2}},
        {"exactly the budget per row", 0, 5242880, 2, 4, {0, 0, 5242880, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GRectBase<int32_t> band =
            GprRenderedImage::BandRectangle(c.pixel, c.width, c.height, c.channels);
        EXPECT_EQ(band.mX0, c.band.mX0);
        EXPECT_EQ(band.mY0, c.band.mY0);
        EXPECT_EQ(band.mX1, c.band.mX1);
        EXPECT_EQ(band.mY1, c.band.mY1);
    }
}

// Reading a page from its first pixel to its last, band after band: the bands cover it without
// gaps or overlaps, each within the budget and no taller (or wider) than the budget allows, as
// few as the budget allows, and of even sizes (each band is the size of the one before it or one
// row or column smaller).
TEST(GprRenderedImageGeometryTest, BandsOfAPageAreFewAndEven) {
    struct Case {
        const char* name;
        int32_t width;
        int32_t height;
        int32_t channels;
    };
    const Case cases[] = {
        {"letter at 150 dpi, RGB", 1275, 1650, 3},
        {"1880 x 1260 pt at 150 dpi, CMYK", 3917, 2625, 4},
        {"A0 at 300 dpi, CMYK", 9933, 14043, 4},
        {"A0 at 600 dpi, CMYK and two inks", 19866, 28087, 6},
        {"one row per band", 20971520 / 3, 7, 3},
        {"a prime number of rows", 8191, 7919, 5},
        {"rows of 4,000,000 pixels", 4000000, 3, 6},
        {"rows of 50,000,001 pixels, one channel", 50000001, 2, 1},
    };
    const int64_t budget = GprRenderedImage::kBandValueBudget;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t width = c.width;
        const bool wholeRows = width * c.channels <= budget;
        const int64_t most = wholeRows ? budget / (width * c.channels) : budget / c.channels;
        const int64_t extent = wholeRows ? c.height : width;
        const int64_t expectedBands = (extent + most - 1) / most;
        int64_t pixel = 0;
        int64_t previous = 0;
        int64_t bands = 0;
        while (pixel < width * c.height) {
            const GRectBase<int32_t> band =
                GprRenderedImage::BandRectangle(pixel, c.width, c.height, c.channels);
            ASSERT_EQ(int64_t(band.mY0) * width + band.mX0, pixel);
            ASSERT_GT(band.mX1, band.mX0);
            ASSERT_GT(band.mY1, band.mY0);
            ASSERT_LE(band.mX1, c.width);
            ASSERT_LE(band.mY1, c.height);
            ASSERT_LE(int64_t(band.Width()) * band.Height() * c.channels, budget);
            if (wholeRows) {
                ASSERT_EQ(band.mX0, 0);
                ASSERT_EQ(band.mX1, c.width);
            } else {
                ASSERT_EQ(band.Height(), 1);
            }
            const int64_t size = wholeRows ? band.Height() : band.Width();
            ASSERT_LE(size, most);
            if (previous > 0) {
                ASSERT_LE(size, previous);
                ASSERT_GE(size, previous - 1);
            }
            // The pieces of a row restart at its next row.
            previous = wholeRows || band.mX1 < c.width ? size : 0;
            pixel = wholeRows ? int64_t(band.mY1) * width : int64_t(band.mY0) * width + band.mX1;
            ++bands;
        }
        EXPECT_EQ(pixel, width * c.height);
        EXPECT_EQ(bands, wholeRows ? expectedBands : expectedBands * c.height);
    }
}

} // namespace gprrenderedimagegeometrytest
