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
        // floor(20,971,520 / 60,000) = 349 rows.
        {"10,000 wide, 6 channels", 0, 10000, 5000, 6, {0, 0, 10000, 349}},
        {"second band", 349 * 10000LL + 17, 10000, 5000, 6, {0, 349, 10000, 698}},
        {"a band starts at the row asked for",
         4990 * 10000LL,
         10000,
         5000,
         6,
         {0, 4990, 10000, 5000}},
        {"small page in one band", 0, 1275, 1650, 4, {0, 0, 1275, 1650}},
        // floor(20,971,520 / 6) = 3,495,253 columns.
        {"a row of 4,000,000 pixels", 0, 4000000, 3, 6, {0, 0, 3495253, 1}},
        {"the rest of that row", 3495253, 4000000, 3, 6, {3495253, 0, 4000000, 1}},
        {"a piece starts at its pixel", 4000000LL + 10, 4000000, 3, 6, {10, 1, 3495263, 2}},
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

} // namespace gprrenderedimagegeometrytest
