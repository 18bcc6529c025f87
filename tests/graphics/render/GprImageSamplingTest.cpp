// The image sampling strategies and their row fillers: the footprint area that chooses the
// strategy, the cached footprints at sub-pixel phases, where point samples land, and how the
// averaging and dominant-sample modes fill the planes.
#include "core/geometry/GMatrix.h"
#include "graphics/render/GprFootprintCache.h"
#include "graphics/render/GprFootprintRasteriser.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprPixelSampler.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/graphics/render/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprimagesamplingtest {

using Bounds = GprRaster::Bounds;
using imagetestsupport::ValuesSource;

enum Strategy { kPoint, kCached, kExact };

class GprImageSamplingTest : public objectcolourtest::ObjectColourTest {
protected:
    std::unique_ptr<GprRaster> Gray(const Bounds& bounds) { return Raster("DeviceGray", bounds); }
    std::unique_ptr<GprRaster> Raster(const char* family, const Bounds& bounds) {
        auto raster = std::make_unique<GprRaster>(
            bounds, false, GprProcessSpace(DeviceSpace(family)),
            GSharedObject<GprInkChannelMap>(new GprInkChannelMap()), nullptr);
        // The image strategies draw onto zeroed colour, shape and opacity planes.
        std::fill_n(raster->GetColorPlane().GetElements(), raster->GetColorPlane().GetCount(), 0.0);
        return raster;
    }
    static void Draw(GprRaster& raster, Strategy strategy, int32_t w, int32_t h, int32_t perSample,
                     int32_t n, const GMatrix& m, bool key, std::vector<double> values,
                     int32_t mode) {
        ValuesSource source(std::move(values), perSample);
        switch (strategy) {
        case kPoint:
            raster.DrawImageByCentres(w, h, perSample, n, m, key, source, mode);
            break;
        case kCached:
            raster.DrawImageByCachedFootprints(w, h, perSample, n, m, key, source, mode);
            break;
        case kExact:
            raster.DrawImageByFootprints(w, h, perSample, n, m, key, source, mode);
            break;
        }
    }
    static double Color(const GprRaster& r, int32_t x, int32_t y, int32_t k = 0) {
        return r.GetColorPlane()[r.GetPixelIndex(x, y) * r.GetStride() + k];
    }
    static double Shape(const GprRaster& r, int32_t x, int32_t y) {
        return r.GetShapePlane()[r.GetPixelIndex(x, y)];
    }
    static double Opacity(const GprRaster& r, int32_t x, int32_t y) {
        return r.GetOpacityPlane()[r.GetPixelIndex(x, y)];
    }
};

TEST_F(GprImageSamplingTest, FootprintAreaChoosesTheStrategy) {
    struct Case {
        const char* name;
        double ux, uy, vx, vy;
        int64_t pixels;
        double area;
        GprSamplingStrategy strategy;
    };
    const Case cases[] = {
        // One sample per device pixel on a raster of more than 256 pixels.
        {"one to one", 1, 0, 0, 1, 400 * 400, 1, GprSamplingStrategy::kCachedFootprints},
        // P x A must exceed 256: exactly 256 pixels are drawn exactly.
        {"one to one, 256 pixels", 1, 0, 0, 1, 256, 1, GprSamplingStrategy::kExactFootprints},
        // 4 x 4 samples over 400 x 400 pixels.
        {"magnified 100 times", 100, 0, 0, 100, 400 * 400, 10000,
         GprSamplingStrategy::kExactFootprints},
        // 1000 x 1000 samples into 100 x 100 pixels.
        {"reduced 10 times", 0.1, 0, 0, 0.1, 100 * 100, 0.01, GprSamplingStrategy::kPoint},
        // Flipped rows (v pointing up) have the same area.
        {"flipped", 2, 0, 0, -2, 100 * 100, 4, GprSamplingStrategy::kCachedFootprints},
        // A quarter turn: u down, v to the left.
        {"rotated", 0, 3, -3, 0, 100 * 100, 9, GprSamplingStrategy::kCachedFootprints},
        // A degenerate matrix covers nothing.
        {"singular", 1, 1, 2, 2, 100 * 100, 0, GprSamplingStrategy::kPoint},
        // Far too large for the rasteriser's cells: |det| stands in.
        {"huge", 1e7, 0, 0, 1e7, 100, 1e14, GprSamplingStrategy::kExactFootprints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double area = GprFootprintRasteriser::FootprintArea(c.ux, c.uy, c.vx, c.vy);
        // The coverage bytes round the area to 1/255 of a pixel per row.
        EXPECT_NEAR(area, c.area, c.area * 0.01 + 0.002);
        EXPECT_EQ(GprRaster::ChooseImageStrategy(area, c.pixels), c.strategy);
    }
}

TEST_F(GprImageSamplingTest, CachedFootprintsHoldTheCoverageAtEachPhase) {
    GprFootprintCache cache(1, 0, 0, 1);
    struct Case {
        int32_t entry;
        std::vector<std::vector<int32_t>> rows; // y, x, coverage...
    };
    const Case cases[] = {
        // Phase (0, 0): one pixel wholly covered.
        {0, {{0, 0, 255}}},
        // Phase (8, 0): half of each of two pixels.
        {8, {{0, 0, 128, 128}}},
        // Phase (0, 8): half of each of two rows.
        {8 * 16, {{0, 0, 128}, {1, 0, 128}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const GprFootprintCache::Row* entry = cache.RowsBegin(c.entry);
        ASSERT_EQ(size_t(cache.RowsEnd(c.entry) - entry), c.rows.size());
        for (size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(entry[r].mY, c.rows[r][0]);
            EXPECT_EQ(entry[r].mX, c.rows[r][1]);
            ASSERT_EQ(entry[r].mLength, int32_t(c.rows[r].size()) - 2);
            for (int32_t i = 0; i < entry[r].mLength; ++i) {
                EXPECT_EQ(cache.Coverage(entry[r])[i], c.rows[r][size_t(i) + 2]) << i;
                // The weight is the coverage over 255, as the samplers apply it.
                EXPECT_EQ(cache.Weights(entry[r])[i], c.rows[r][size_t(i) + 2] / 255.0) << i;
            }
        }
    }
}

TEST_F(GprImageSamplingTest, CachedSamplesUseTheNearestSixteenth) {
    struct Case {
        double x, y;
        int32_t column, row, entry;
    };
    // Positions already carry the 1/32 bias.
    const Case cases[] = {
        {3.99, 0, 3, 0, 15},
        {4.0, 0, 4, 0, 0},
        {0.5, 2.5, 0, 2, 8 + 16 * 8},
        {-0.25, 0, -1, 0, 12},
        {7.0625, 1.125, 7, 1, 1 + 16 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        int32_t column = 0;
        int32_t row = 0;
        EXPECT_EQ(GprFootprintCache::EntryOf(c.x, c.y, column, row), c.entry);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(row, c.row);
    }
}

TEST_F(GprImageSamplingTest, PointFillersTruncateThePositionPlusAHalf) {
    struct Case {
        double x;
        int32_t column; // 99: no pixel
    };
    const Case cases[] = {
        {-0.7, 0}, {-1.7, -1}, {-1.6, -1}, {-0.4, 0},  {0.49, 0},   {0.5, 1},
        {2.4, 2},  {2.6, 99},  {-2.6, -2}, {-3.6, 99}, {1e300, 99}, {std::nan(""), 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        auto raster = Gray(Bounds(-2, 0, 3, 1));
        GprImageDrawTarget target;
        target.mColor = raster->GetColorPlane().GetElements();
        target.mShape = raster->GetShapePlane().GetElements();
        target.mOpacity = raster->GetOpacityPlane().GetElements();
        target.mStride = 1;
        target.mX0 = -2;
        target.mY0 = 0;
        target.mX1 = 3;
        target.mY1 = 1;
        target.mChannels = 1;
        target.mSamplesPerRow = 1;
        const double sample = 0.75;
        GOPixelArrayIt it;
        it.mCurrent = &sample;
        it.mEnd = &sample + 1;
        GprPixelSampler<GprSamplingStrategy::kPoint, 1, false> filler(target);
        filler(it, GPointBase<double>(c.x, 0.2));
        EXPECT_EQ(it.mCurrent, &sample + 1);
        for (int32_t x = -2; x < 3; ++x) {
            EXPECT_EQ(Opacity(*raster, x, 0), x == c.column ? 1 : 0) << x;
            EXPECT_EQ(Color(*raster, x, 0), x == c.column ? 0.75 : 0) << x;
        }
    }
}

TEST_F(GprImageSamplingTest, PointSamplesGoToThePixelHoldingTheirCentre) {
    // A 10 x 10 ramp (sample value = column / 10) reduced 10 times onto one pixel row from its
    // corner at x0: pixel X averages the samples whose centres lie in [X, X + 1).
    struct Case {
        double x0;
        std::vector<double> means; // of columns 0..2, -1 for none
    };
    const Case cases[] = {
        {0, {0.45, -1, -1}},
        {0.5, {0.2, 0.7, -1}}, // centres 0.55 .. 1.45: five in pixel 0, five in pixel 1
        {0.9, {0, 0.5, -1}},   // the first centre at 0.95, the others from 1.05
        {1.0, {-1, 0.45, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x0);
        std::vector<double> values;
        for (int32_t i = 0; i < 10; ++i)
            values.push_back(i / 10.0);
        auto raster = Gray(Bounds(0, 0, 3, 1));
        Draw(*raster, kPoint, 10, 1, 1, 1, GMatrix(0.1, 0, 0, 0.5, c.x0, 0), false, values, 1);
        for (int32_t x = 0; x < 3; ++x) {
            const double weight = Opacity(*raster, x, 0);
            if (c.means[size_t(x)] < 0) {
                EXPECT_EQ(weight, 0) << x;
                continue;
            }
            ASSERT_GT(weight, 0) << x;
            EXPECT_NEAR(Color(*raster, x, 0) / weight, c.means[size_t(x)], 1e-9) << x;
        }
    }
}

TEST_F(GprImageSamplingTest, PointSamplesOfOnePixelKeepTheFirstOrAddUp) {
    // Four samples of one row, all in pixel (0, 0), in each channel count's filler.
    for (const int32_t n : {1, 3, 4, 5}) {
        SCOPED_TRACE(n);
        const char* family = n == 1 ? "DeviceGray" : n == 3 ? "DeviceRGB" : "DeviceCMYK";
        std::vector<double> values;
        for (int32_t s = 0; s < 4; ++s)
            for (int32_t k = 0; k < n; ++k)
                values.push_back(0.1 * (s + 1) + 0.01 * k);
        const int32_t channels = std::min(n, 4);
        for (const int32_t mode : {0, 1}) {
            auto raster = Raster(family, Bounds(0, 0, 2, 2));
            // Five values a sample, four written: the generic filler with the key-less layout.
            Draw(*raster, kPoint, 4, 1, n, channels, GMatrix(0.1, 0, 0, 0.1, 0, 0), false, values,
                 mode);
            for (int32_t k = 0; k < channels; ++k) {
                const double first = 0.1 + 0.01 * k;
                const double sum = 1.0 + 0.04 * k;
                EXPECT_NEAR(Color(*raster, 0, 0, k), mode == 1 ? sum : first, 1e-12) << k;
            }
            EXPECT_EQ(Opacity(*raster, 0, 0), mode == 1 ? 4 : 1);
            EXPECT_EQ(Shape(*raster, 0, 0), mode == 1 ? 4 : 1);
            EXPECT_EQ(Opacity(*raster, 1, 0), 0);
        }
    }
}

TEST_F(GprImageSamplingTest, EqualFootprintCoverageKeepsTheEarlierSample) {
    // Two samples each covering half of pixel 0 (and of pixel 1 in the second row of the
    // table): the dominant-sample mode keeps the first; averaging weights both.
    for (const Strategy strategy : {kExact, kCached}) {
        SCOPED_TRACE(strategy);
        auto dominant = Gray(Bounds(0, 0, 2, 1));
        Draw(*dominant, strategy, 2, 1, 1, 1, GMatrix(0.5, 0, 0, 1, 0, 0), false, {0.2, 0.8}, 0);
        EXPECT_EQ(Color(*dominant, 0, 0), 0.2);
        EXPECT_NEAR(Opacity(*dominant, 0, 0), 128.0 / 255, 1e-12);
        EXPECT_EQ(Opacity(*dominant, 1, 0), 0);

        auto averaged = Gray(Bounds(0, 0, 2, 1));
        Draw(*averaged, strategy, 2, 1, 1, 1, GMatrix(0.5, 0, 0, 1, 0, 0), false, {0.2, 0.8}, 1);
        EXPECT_NEAR(Color(*averaged, 0, 0), (0.2 + 0.8) * 128 / 255, 1e-12);
        EXPECT_NEAR(Opacity(*averaged, 0, 0), 2 * 128.0 / 255, 1e-12);
    }
}

TEST_F(GprImageSamplingTest, MaskedSamplesAddWeightButNoShape) {
    // Sample 0 painted (key 1), sample 1 masked out (key 0), each over half of pixel 0.
    for (const Strategy strategy : {kPoint, kCached, kExact}) {
        SCOPED_TRACE(strategy);
        auto raster = Gray(Bounds(0, 0, 1, 1));
        const double step = strategy == kPoint ? 0.4 : 0.5;
        Draw(*raster, strategy, 2, 1, 2, 1, GMatrix(step, 0, 0, 1, 0, 0), true, {0.3, 1, 0.9, 0},
             1);
        const double w = strategy == kPoint ? 1 : 128.0 / 255;
        EXPECT_NEAR(Opacity(*raster, 0, 0), 2 * w, 1e-12);
        EXPECT_NEAR(Shape(*raster, 0, 0), w, 1e-12);
        EXPECT_NEAR(Color(*raster, 0, 0), (0.3 + 0.9) * w, 1e-12);
    }
}

TEST_F(GprImageSamplingTest, SamplesOutsideTheRasterChangeNothing) {
    struct Case {
        const char* name;
        GMatrix m;
    };
    // A 3 x 3 raster at (10, 10); footprints beside it, above, below and far away.
    const Case cases[] = {
        {"left", GMatrix(2, 0, 0, 2, 6, 10)},      {"right", GMatrix(2, 0, 0, 2, 13, 10)},
        {"above", GMatrix(2, 0, 0, 2, 10, 6)},     {"below", GMatrix(2, 0, 0, 2, 10, 13)},
        {"far", GMatrix(2, 0, 0, 2, 1e12, -1e12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Strategy strategy : {kPoint, kCached, kExact}) {
            auto raster = Gray(Bounds(10, 10, 13, 13));
            Draw(*raster, strategy, 2, 1, 1, 1, c.m, false, {0.5, 0.5}, 1);
            for (int32_t i = 0; i < raster->GetPixelCount(); ++i) {
                EXPECT_EQ(raster->GetOpacityPlane()[i], 0) << strategy << " " << i;
                EXPECT_EQ(raster->GetColorPlane()[i], 0) << strategy << " " << i;
            }
        }
    }
}

TEST_F(GprImageSamplingTest, RowsEndWhereTheDataEnds) {
    // Three rows of two samples announced, three samples delivered: row 1 stops after one.
    for (const Strategy strategy : {kPoint, kCached, kExact}) {
        SCOPED_TRACE(strategy);
        auto raster = Gray(Bounds(0, 0, 2, 3));
        Draw(*raster, strategy, 2, 3, 1, 1, GMatrix(1, 0, 0, 1, 0, 0), false, {0.1, 0.2, 0.3}, 1);
        EXPECT_NEAR(Color(*raster, 0, 0), 0.1, 1e-12);
        EXPECT_NEAR(Color(*raster, 1, 0), 0.2, 1e-12);
        EXPECT_NEAR(Color(*raster, 0, 1), 0.3, 1e-12);
        EXPECT_EQ(Opacity(*raster, 1, 1), 0);
        EXPECT_EQ(Opacity(*raster, 0, 2), 0);
    }
}

TEST_F(GprImageSamplingTest, ExactFootprintsOfRotatedSamplesCoverTheirArea) {
    // A 2 x 2 image of unit value turned by 30 degrees and magnified 10 times: the weights
    // (coverage sums) add up to the image's device area.
    const double a = 10 * std::cos(M_PI / 6);
    const double b = 10 * std::sin(M_PI / 6);
    for (const Strategy strategy : {kCached, kExact}) {
        SCOPED_TRACE(strategy);
        auto raster = Gray(Bounds(-20, -5, 40, 40));
        Draw(*raster, strategy, 2, 2, 1, 1, GMatrix(a, b, -b, a, 10.3, 0.7), false, {1, 1, 1, 1},
             1);
        double weight = 0;
        for (int32_t i = 0; i < raster->GetPixelCount(); ++i) {
            weight += raster->GetOpacityPlane()[i];
            EXPECT_DOUBLE_EQ(raster->GetColorPlane()[i], raster->GetOpacityPlane()[i]);
        }
        // Each sample's coverage bytes round per pixel: within a pixel per sample edge.
        EXPECT_NEAR(weight, 400, 4);
    }
}

TEST_F(GprImageSamplingTest, RowsPastTheRasterAreNotRead) {
    // One sample per row, 100 rows downwards (or upwards, rows flipped) over a raster of rows
    // 10 and 11: rows before it are read and passed over, reading stops once the rows are past.
    struct Case {
        const char* name;
        GMatrix m;
        double expected10;
        int maxReads;
    };
    // Down: rows 0 to 13 or so are read; up: rows 99 down to 8 or so.
    const Case cases[] = {
        {"down", GMatrix(1, 0, 0, 1, 0, 0), 0.10, 16},
        {"up", GMatrix(1, 0, 0, -1, 0, 100), 0.89, 94},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Strategy strategy : {kPoint, kCached, kExact}) {
            std::vector<double> values;
            for (int32_t i = 0; i < 100; ++i)
                values.push_back(i / 100.0);
            auto raster = Gray(Bounds(0, 10, 1, 12));
            ValuesSource source(values, 1);
            switch (strategy) {
            case kPoint:
                raster->DrawImageByCentres(1, 100, 1, 1, c.m, false, source, 1);
                break;
            case kCached:
                raster->DrawImageByCachedFootprints(1, 100, 1, 1, c.m, false, source, 1);
                break;
            case kExact:
                raster->DrawImageByFootprints(1, 100, 1, 1, c.m, false, source, 1);
                break;
            }
            EXPECT_NEAR(Color(*raster, 0, 10) / Opacity(*raster, 0, 10), c.expected10, 1e-9)
                << strategy;
            EXPECT_LE(source.mReads, c.maxReads) << strategy;
        }
    }
}

TEST_F(GprImageSamplingTest, RowsBesideTheRasterArePassedOverUndecoded) {
    // One sample per row, 100 rows over a raster of rows 10 and 11: rows within two pixels of it
    // (about 7 to 14 down, 85 to 92 up) are read, the rows before them skipped, none after them.
    struct Case {
        const char* name;
        GMatrix m;
        int skips;
    };
    const Case cases[] = {
        {"down", GMatrix(1, 0, 0, 1, 0, 0), 7},
        {"up", GMatrix(1, 0, 0, -1, 0, 100), 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Strategy strategy : {kPoint, kCached, kExact}) {
            SCOPED_TRACE(strategy);
            ValuesSource source(std::vector<double>(100, 0.5), 1);
            auto raster = Gray(Bounds(0, 10, 1, 12));
            switch (strategy) {
            case kPoint:
                raster->DrawImageByCentres(1, 100, 1, 1, c.m, false, source, 1);
                break;
            case kCached:
                raster->DrawImageByCachedFootprints(1, 100, 1, 1, c.m, false, source, 1);
                break;
            case kExact:
                raster->DrawImageByFootprints(1, 100, 1, 1, c.m, false, source, 1);
                break;
            }
            // Each strategy places the rows a fraction of a pixel apart: one row more or less.
            EXPECT_LE(source.mReads, 9);
            EXPECT_GE(source.mSkips, c.skips - 1);
            EXPECT_LE(source.mSkips, c.skips + 1);
            EXPECT_NEAR(Color(*raster, 0, 10) / Opacity(*raster, 0, 10), 0.5, 1e-12);
        }
    }
}

TEST_F(GprImageSamplingTest, PointSampleRunsGiveThePlanesOfOneSampleAtATime) {
    // Images reduced far below their samples (and one magnified, where every run holds one
    // sample), turned, sheared, flipped and reaching past the raster, drawn by runs and one
    // sample at a time: every value of every plane the same, bit for bit, in both modes.
    struct Case {
        const char* name;
        const char* family;
        int32_t w, h;
        int32_t perSample, n;
        bool key;
        bool bits; // 1-bit samples (0 or 1 in long runs), else 8-bit values over 255
        GMatrix m;
        Bounds bounds;
    };
    const double c30 = std::cos(M_PI / 6);
    const double s30 = std::sin(M_PI / 6);
    const Case cases[] = {
        {"1-bit mask reduced 40 times", "DeviceGray", 600, 80, 1, 1, false, true,
         GMatrix(0.025, 0, 0, 0.025, 3.3, 1.7), Bounds(0, 0, 20, 6)},
        {"1-bit mask reduced 237 times, flipped", "DeviceGray", 2400, 300, 1, 1, false, true,
         GMatrix(1 / 237.3, 0, 0, -1 / 237.3, 0.61, 2.2), Bounds(0, 0, 12, 3)},
        {"gray turned by 30 degrees", "DeviceGray", 300, 200, 1, 1, false, false,
         GMatrix(0.05 * c30, 0.05 * s30, -0.05 * s30, 0.05 * c30, 6.2, 0.4), Bounds(0, 0, 20, 16)},
        {"RGB reduced 23.7 times, turned", "DeviceRGB", 400, 240, 3, 3, false, false,
         GMatrix(c30 / 23.7, -s30 / 23.7, s30 / 23.7, c30 / 23.7, 4.1, 9.9), Bounds(0, 0, 24, 20)},
        {"CMYK sheared", "DeviceCMYK", 300, 160, 4, 4, false, false,
         GMatrix(0.04, 0, 0.013, 0.035, 1.45, 0.3), Bounds(0, 0, 16, 7)},
        {"two values, flipped in x", "DeviceRGB", 400, 100, 2, 2, false, false,
         GMatrix(-0.03, 0, 0, 0.03, 13.2, 0.1), Bounds(0, 0, 14, 4)},
        {"CMYK with a colour key, five values", "DeviceCMYK", 240, 120, 6, 4, true, false,
         GMatrix(0.031, 0.002, -0.001, 0.029, 0.2, 0.9), Bounds(0, 0, 9, 5)},
        {"reaching past the raster on every side", "DeviceGray", 500, 400, 1, 1, false, true,
         GMatrix(0.02, 0.004, -0.003, 0.02, -2.7, -1.9), Bounds(-1, -1, 4, 5)},
        // Every eighth centre exactly on a pixel edge, at negative, zero and positive
        // coordinates: truncation toward zero decides.
        {"centres on pixel edges", "DeviceGray", 64, 64, 1, 1, false, false,
         GMatrix(0.125, 0, 0, 0.125, -1.9375, -1.9375), Bounds(-2, -2, 6, 6)},
        {"rows longer than a read", "DeviceRGB", 10000, 3, 3, 3, false, false,
         GMatrix(0.0011, 0, 0, 0.6, 0.3, 0.2), Bounds(0, 0, 12, 2)},
        {"magnified: one sample a pixel", "DeviceRGB", 12, 9, 3, 3, false, false,
         GMatrix(1.7, 0.3, -0.2, 1.6, 0.5, 0.25), Bounds(0, 0, 20, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values;
        uint32_t state = 12345;
        for (int32_t y = 0; y < c.h; ++y) {
            for (int32_t x = 0; x < c.w; ++x) {
                for (int32_t k = 0; k < c.perSample; ++k) {
                    state = state * 1664525u + 1013904223u;
                    if (c.key && k == c.n)
                        values.push_back((state >> 28) < 3 ? 0.0 : 1.0);
                    else if (c.bits)
                        values.push_back(((x / 7 + y / 5) % 3 == 0) != ((state >> 29) == 0) ? 1.0
                                                                                            : 0.0);
                    else
                        values.push_back(double((state >> 24) % 256) / 255.0);
                }
            }
        }
        for (const int32_t mode : {0, 1}) {
            SCOPED_TRACE(mode);
            auto runs = Raster(c.family, c.bounds);
            auto each = Raster(c.family, c.bounds);
            ValuesSource runSource(values, c.perSample);
            ValuesSource eachSource(values, c.perSample);
            runs->DrawImageByCentres(c.w, c.h, c.perSample, c.n, c.m, c.key, runSource, mode);
            each->DrawImageByEachCentre(c.w, c.h, c.perSample, c.n, c.m, c.key, eachSource, mode);
            int32_t reached = 0;
            for (int32_t i = 0; i < each->GetPixelCount(); ++i) {
                reached += each->GetOpacityPlane()[i] > 0 ? 1 : 0;
                ASSERT_EQ(runs->GetOpacityPlane()[i], each->GetOpacityPlane()[i]) << i;
                ASSERT_EQ(runs->GetShapePlane()[i], each->GetShapePlane()[i]) << i;
                for (int32_t k = 0; k < each->GetStride(); ++k)
                    ASSERT_EQ(runs->GetColorPlane()[i * each->GetStride() + k],
                              each->GetColorPlane()[i * each->GetStride() + k])
                        << i << " " << k;
            }
            // The image reaches much of the raster, not a corner of it.
            EXPECT_GT(reached, each->GetPixelCount() / 4);
        }
    }
}

// Counts the samples decoded, those passed over apart.
class CountingSource : public ValuesSource {
public:
    using ValuesSource::ValuesSource;
    bool ReadPixels(GTable<double>& values, int32_t count) override {
        const bool read = ValuesSource::ReadPixels(values, count);
        mDecoded += values.GetCount();
        return read;
    }
    int64_t mDecoded = 0;
};

TEST_F(GprImageSamplingTest, SamplesBesideTheRasterPassedOverGiveThePlanesOfEverySample) {
    // Images over narrow rasters (a strip along a page's edge, a window into the middle), turned,
    // sheared, flipped, magnified and reduced, with rows longer than a read: drawn with the
    // samples beside the raster passed over and with every sample decoded, by each strategy in
    // both modes, every value of every plane the same, bit for bit.
    struct Case {
        const char* name;
        const char* family;
        int32_t w, h;
        int32_t perSample, n;
        bool key;
        GMatrix m;
        Bounds bounds;
        // Whether the raster sees a small part of each row that reaches it.
        bool narrow;
    };
    const double c30 = std::cos(M_PI / 6);
    const double s30 = std::sin(M_PI / 6);
    const Case cases[] = {
        {"vertical strip at the left", "DeviceGray", 400, 60, 1, 1, false,
         GMatrix(0.1, 0, 0, 0.5, 0.3, 0.2), Bounds(0, 0, 3, 30), true},
        {"vertical strip at the right, flipped in x", "DeviceRGB", 300, 50, 3, 3, false,
         GMatrix(-0.1, 0, 0, 0.5, 30.1, 0.4), Bounds(27, 0, 30, 25), true},
        {"window, turned by 30 degrees", "DeviceGray", 300, 300, 1, 1, false,
         GMatrix(0.1 * c30, 0.1 * s30, -0.1 * s30, 0.1 * c30, 15.2, 0.4), Bounds(10, 10, 14, 14),
         true},
        {"window, turned the other way and flipped", "DeviceCMYK", 200, 200, 4, 4, false,
         GMatrix(0.12 * c30, -0.12 * s30, -0.12 * s30, -0.12 * c30, 3.3, 30.7),
         Bounds(8, 12, 13, 15), true},
        {"window, sheared, with a colour key", "DeviceCMYK", 240, 120, 6, 4, true,
         GMatrix(0.1, 0, 0.05, 0.1, 0.45, 0.3), Bounds(11, 2, 14, 9), true},
        {"rows longer than a read", "DeviceRGB", 10000, 4, 3, 3, false,
         GMatrix(0.01, 0, 0, 0.7, 0.3, 0.2), Bounds(48, 0, 52, 3), true},
        {"magnified, a sample over pixels", "DeviceRGB", 40, 9, 3, 3, false,
         GMatrix(1.7, 0.3, -0.2, 1.6, 0.5, 0.25), Bounds(30, 8, 36, 14), true},
        {"upright rows running up", "DeviceGray", 500, 40, 1, 1, false,
         GMatrix(0, 0.2, 0.5, 0, 0.3, 0.1), Bounds(0, 40, 20, 44), true},
        {"covering the raster", "DeviceGray", 60, 60, 1, 1, false,
         GMatrix(0.34, 0, 0, 0.34, -0.2, -0.1), Bounds(0, 0, 20, 20), false},
    };
    struct Restore {
        ~Restore() { GprRaster::SetImageRowCulling(true); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values;
        uint32_t state = 4321;
        for (int64_t i = 0; i < int64_t(c.w) * c.h * c.perSample; ++i) {
            state = state * 1664525u + 1013904223u;
            values.push_back(c.key && i % c.perSample == c.n ? ((state >> 28) < 3 ? 0.0 : 1.0)
                                                             : double((state >> 24) % 256) / 255.0);
        }
        for (const Strategy strategy : {kPoint, kCached, kExact}) {
            for (const int32_t mode : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "strategy " << strategy << " mode " << mode);
                std::unique_ptr<GprRaster> rasters[2];
                int64_t decoded[2] = {0, 0};
                for (int culled = 0; culled < 2; ++culled) {
                    GprRaster::SetImageRowCulling(culled == 1);
                    rasters[culled] = Raster(c.family, c.bounds);
                    CountingSource source(values, c.perSample);
                    GprRaster& raster = *rasters[culled];
                    switch (strategy) {
                    case kPoint:
                        raster.DrawImageByCentres(c.w, c.h, c.perSample, c.n, c.m, c.key, source,
                                                  mode);
                        break;
                    case kCached:
                        raster.DrawImageByCachedFootprints(c.w, c.h, c.perSample, c.n, c.m, c.key,
                                                           source, mode);
                        break;
                    case kExact:
                        raster.DrawImageByFootprints(c.w, c.h, c.perSample, c.n, c.m, c.key, source,
                                                     mode);
                        break;
                    }
                    decoded[culled] = source.mDecoded;
                }
                const GprRaster& every = *rasters[0];
                const GprRaster& culled = *rasters[1];
                int32_t reached = 0;
                for (int32_t i = 0; i < every.GetPixelCount(); ++i) {
                    reached += every.GetOpacityPlane()[i] > 0 ? 1 : 0;
                    ASSERT_EQ(culled.GetOpacityPlane()[i], every.GetOpacityPlane()[i]) << i;
                    ASSERT_EQ(culled.GetShapePlane()[i], every.GetShapePlane()[i]) << i;
                    for (int32_t k = 0; k < every.GetStride(); ++k)
                        ASSERT_EQ(culled.GetColorPlane()[i * every.GetStride() + k],
                                  every.GetColorPlane()[i * every.GetStride() + k])
                            << i << " " << k;
                }
                // The image reaches much of the raster, not a corner of it.
                EXPECT_GT(reached, every.GetPixelCount() / 4);
                // A narrow raster decodes a small part of the samples it reaches.
                if (c.narrow)
                    EXPECT_LT(decoded[1] * 2, decoded[0]);
                else
                    EXPECT_EQ(decoded[1], decoded[0]);
            }
        }
    }
}

TEST_F(GprImageSamplingTest, BitImageCountsGiveThePlanesOfThePointSamples) {
    // 1-bit images without rotation drawn from their bytes by counting set bits, and their
    // samples drawn one by one by the point sampler in the averaging mode: every value of every
    // plane the same, bit for bit. Rows are padded to whole bytes with set and clear bits the
    // samples must not take.
    struct Case {
        const char* name;
        int32_t w, h;
        double zero, one;
        GMatrix m;
        Bounds bounds;
        int64_t length; // the bytes given, -1 for all of them
        int32_t repeat; // rows in a run of the same bytes (1: every row its own)
    };
    const Case cases[] = {
        {"mask reduced 40 times", 600, 80, 0, 1, GMatrix(0.025, 0, 0, 0.025, 3.3, 1.7),
         Bounds(0, 0, 20, 6), -1, 1},
        {"reduced 237 times, flipped", 2400, 300, 0, 1,
         GMatrix(1 / 237.3, 0, 0, -1 / 237.3, 0.61, 2.2), Bounds(0, 0, 12, 3), -1, 1},
        {"flipped in x, decode inverted", 603, 90, 1, 0, GMatrix(-0.03, 0, 0, 0.03, 13.2, 0.1),
         Bounds(0, 0, 19, 4), -1, 1},
        {"reaching past the raster on every side", 500, 400, 0, 1,
         GMatrix(0.02, 0, 0, 0.02, -2.7, -1.9), Bounds(-1, -1, 4, 5), -1, 1},
        // Every eighth centre exactly on a pixel edge, at negative, zero and positive
        // coordinates: truncation toward zero decides.
        {"centres on pixel edges", 64, 64, 0, 1, GMatrix(0.125, 0, 0, 0.125, -1.9375, -1.9375),
         Bounds(-2, -2, 6, 6), -1, 1},
        {"rows longer than a read, width not a multiple of 8", 9999, 5, 0, 1,
         GMatrix(0.0011, 0, 0, 0.6, 0.3, 0.2), Bounds(0, 0, 12, 3), -1, 1},
        {"data ending inside a row", 301, 120, 0, 1, GMatrix(0.05, 0, 0, 0.05, 0.4, 0.6),
         Bounds(0, 0, 16, 7), 38 * 77 + 13, 1},
        {"data ending at a row's end", 64, 64, 0, 1, GMatrix(0.1, 0, 0, 0.1, 0, 0),
         Bounds(0, 0, 7, 7), 8 * 40, 1},
        {"both values painted", 200, 50, 1, 1, GMatrix(0.04, 0, 0, -0.04, 0.2, 2.1),
         Bounds(0, 0, 9, 3), -1, 1},
        {"magnified: one sample a pixel", 13, 9, 0, 1, GMatrix(1.7, 0, 0, 1.6, 0.5, 0.25),
         Bounds(0, 0, 24, 16), -1, 1},
        // Runs of rows with the same bytes, across raster rows and to where the data ends.
        {"rows repeated 13 times", 600, 260, 0, 1, GMatrix(0.025, 0, 0, 0.025, 3.3, 1.7),
         Bounds(0, 0, 20, 8), -1, 13},
        {"rows repeated, flipped, data ending in a repeated row", 301, 300, 1, 0,
         GMatrix(0.05, 0, 0, -0.05, 0.4, 15.6), Bounds(0, 0, 16, 16), 38 * 200 + 20, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t rowBytes = (c.w + 7) / 8;
        std::vector<uint8_t> bytes(size_t(rowBytes * c.h));
        uint32_t state = 987654321u;
        for (int32_t y = 0; y < c.h; ++y) {
            if (y % c.repeat != 0) {
                std::copy_n(bytes.begin() + (y - 1) * rowBytes, rowBytes,
                            bytes.begin() + y * rowBytes);
                continue;
            }
            for (int64_t b = 0; b < rowBytes; ++b) {
                uint32_t byte = 0;
                for (int32_t bit = 0; bit < 8; ++bit) {
                    state = state * 1664525u + 1013904223u;
                    const int64_t x = 8 * b + bit;
                    // Long runs of one value with scattered exceptions; padding at random.
                    const bool set = x >= c.w ? (state >> 31) != 0
                                              : ((x / 11 + y / 7) % 3 == 0) != ((state >> 29) == 0);
                    byte = (byte << 1) | (set ? 1u : 0u);
                }
                bytes[size_t(y * rowBytes + b)] = uint8_t(byte);
            }
        }
        const int64_t length = c.length < 0 ? int64_t(bytes.size()) : c.length;
        // The samples as the filters give them: each row's first w bits, up to the last byte.
        std::vector<double> values;
        for (int32_t y = 0; y < c.h; ++y) {
            for (int64_t x = 0; x < c.w; ++x) {
                const int64_t at = y * rowBytes + x / 8;
                if (at >= length)
                    break;
                values.push_back((bytes[size_t(at)] >> (7 - x % 8)) & 1 ? c.one : c.zero);
            }
        }
        auto counted = Gray(c.bounds);
        auto sampled = Gray(c.bounds);
        ASSERT_TRUE(
            counted->DrawBitImageByCentres(c.w, c.h, bytes.data(), length, c.zero, c.one, c.m));
        ValuesSource source(values, 1);
        sampled->DrawImageByCentres(c.w, c.h, 1, 1, c.m, false, source, 1);
        int32_t reached = 0;
        for (int32_t i = 0; i < sampled->GetPixelCount(); ++i) {
            reached += sampled->GetOpacityPlane()[i] > 0 ? 1 : 0;
            ASSERT_EQ(counted->GetOpacityPlane()[i], sampled->GetOpacityPlane()[i]) << i;
            ASSERT_EQ(counted->GetShapePlane()[i], sampled->GetShapePlane()[i]) << i;
            ASSERT_EQ(counted->GetColorPlane()[i * sampled->GetStride()],
                      sampled->GetColorPlane()[i * sampled->GetStride()])
                << i;
        }
        // The image reaches much of the raster, not a corner of it.
        EXPECT_GT(reached, sampled->GetPixelCount() / 4);
    }
}

TEST_F(GprImageSamplingTest, BitImageCountsRefuseTurnedImagesAndOtherValues) {
    // A turned or sheared matrix, or values other than 0 and 1, are not counted: nothing drawn.
    const std::vector<uint8_t> bytes(64, 0xA5);
    struct Case {
        const char* name;
        double zero, one;
        GMatrix m;
    };
    const Case cases[] = {
        {"turned", 0, 1, GMatrix(0.1, 0.01, -0.01, 0.1, 0, 0)},
        {"sheared", 0, 1, GMatrix(0.1, 0, 0.02, 0.1, 0, 0)},
        {"a value of one half", 0.5, 1, GMatrix(0.1, 0, 0, 0.1, 0, 0)},
        {"a value of two", 0, 2, GMatrix(0.1, 0, 0, 0.1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto raster = Gray(Bounds(0, 0, 4, 4));
        EXPECT_FALSE(raster->DrawBitImageByCentres(32, 16, bytes.data(), int64_t(bytes.size()),
                                                   c.zero, c.one, c.m));
        for (int32_t i = 0; i < raster->GetPixelCount(); ++i)
            ASSERT_EQ(raster->GetOpacityPlane()[i], 0.0) << i;
    }
}

TEST_F(GprImageSamplingTest, UnwrittenRastersGetThePlanesOfRastersWrittenOut) {
    // A blank CMYK raster leaves its pixels unwritten, each standing for zeros: the strategies
    // write out only the columns the image reaches. Against the same drawing onto planes all
    // written out first, every pixel must match, the unwritten ones as written out afterwards.
    struct Case {
        const char* name;
        int32_t w, h;
        double scale, degrees, e, f;
        bool mirrored;
    };
    // The raster spans (-3, -2) ... (37, 31).
    const Case cases[] = {
        {"turned 15 degrees, magnified", 7, 5, 3.1, 15, 8.3, 2.2, false},
        {"turned 30 degrees, magnified", 7, 5, 3.1, 30, 12.7, 1.4, false},
        {"turned 45 degrees, mirrored", 9, 6, 2.3, 45, 17.1, 0.6, true},
        {"a quarter turn", 5, 8, 3.3, 90, 33.2, 3.1, false},
        {"a quarter turn the other way", 8, 5, 3.3, -90, 4.6, 29.9, false},
        {"turned 135 degrees", 6, 6, 2.9, 135, 24.4, 27.3, false},
        {"a half turn, mirrored", 6, 4, 4.1, 180, 30.5, 24.8, true},
        {"turned 200 degrees", 11, 3, 2.2, 200, 30.1, 20.2, false},
        {"reduced and turned", 90, 70, 0.3, 33, 12.2, 4.1, false},
        {"one sample, turned", 1, 1, 9.7, 61, 17.2, 5.5, false},
        {"one row, turned", 13, 1, 2.1, -24, 2.1, 18.9, false},
        {"cut by the raster on every side", 12, 10, 5.2, 23, 5.4, -14.6, false},
        {"beside the raster", 4, 4, 2, 10, 60, 5, false},
        {"far away", 4, 4, 2, 10, 4e7, -3e7, false},
    };
    const Bounds bounds(-3, -2, 37, 31);
    for (const Case& c : cases) {
        const double r = c.degrees * M_PI / 180;
        const double flip = c.mirrored ? -1 : 1;
        // u along a row, v down a column, in device pixels.
        const GMatrix m(c.scale * std::cos(r), c.scale * std::sin(r), -flip * c.scale * std::sin(r),
                        flip * c.scale * std::cos(r), c.e, c.f);
        std::vector<double> values(size_t(c.w) * size_t(c.h) * 4);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = double((i * 37 + i / 7) % 101) / 100;
        for (const Strategy strategy : {kPoint, kCached, kExact}) {
            for (const int32_t mode : {0, 1}) {
                SCOPED_TRACE(std::string(c.name) + ", strategy " + std::to_string(strategy) +
                             ", mode " + std::to_string(mode));
                auto written = Raster("DeviceCMYK", bounds);
                std::fill_n(written->GetShapePlane().GetElements(), written->GetPixelCount(), 0.0);
                std::fill_n(written->GetOpacityPlane().GetElements(), written->GetPixelCount(),
                            0.0);
                auto unwritten = std::make_unique<GprRaster>(
                    bounds, false, GprProcessSpace(DeviceSpace("DeviceCMYK")),
                    GSharedObject<GprInkChannelMap>(new GprInkChannelMap()), nullptr);
                ASSERT_TRUE(unwritten->HasUnwrittenPixels());
                Draw(*written, strategy, c.w, c.h, 4, 4, m, false, values, mode);
                Draw(*unwritten, strategy, c.w, c.h, 4, 4, m, false, values, mode);
                const GprDoubleArray& wc = written->GetColorPlane();
                const GprDoubleArray& uc = unwritten->GetColorPlane();
                ASSERT_EQ(wc.GetCount(), uc.GetCount());
                int32_t differing = 0;
                for (int32_t i = 0; i < wc.GetCount(); ++i)
                    differing += wc[i] != uc[i] ? 1 : 0;
                for (int32_t i = 0; i < written->GetPixelCount(); ++i) {
                    differing += written->GetShapePlane()[i] != unwritten->GetShapePlane()[i];
                    differing += written->GetOpacityPlane()[i] != unwritten->GetOpacityPlane()[i];
                }
                EXPECT_EQ(differing, 0);
            }
        }
    }
}

} // namespace gprimagesamplingtest
