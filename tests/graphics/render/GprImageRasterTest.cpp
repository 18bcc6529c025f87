// The image form of the raster: images made as XObjects with the object layer, resampled by
// the strategy their footprint calls for, with the planes normalised afterwards; colour keys,
// image masks, Indexed images and hostile sizes and matrices.
#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprRaster.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GAString.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/content/ResourceImageStandIn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprimagerastertest {

using Bounds = GprRaster::Bounds;
using resourceimagestandin::ResourceImage;

class GprImageRasterTest : public objectcolourtest::ObjectColourTest {
protected:
    // An image XObject of 8-bit samples (1-bit for a mask) with the entries given.
    ResourceImage& Image(int32_t w, int32_t h, const std::string& samples, const GAObject& space,
                         int32_t bits = 8, bool mask = false) {
        const GADict dict(mPdf, GAObjectImp::kCreateDirect);
        dict.Put("Type", Name("XObject"));
        dict.Put("Subtype", Name("Image"));
        dict.Put("Width", Number(w));
        dict.Put("Height", Number(h));
        dict.Put("BitsPerComponent", Number(bits));
        if (mask)
            dict.Put("ImageMask", GABool(mPdf, true, GAObjectImp::kCreateDirect));
        else
            dict.Put("ColorSpace", space);
        const GAStream stream(mPdf, dict, objectcolourtest::BufferOf(samples), false,
                              GTable<GAFilter>());
        auto* resource =
            dynamic_cast<GOImageResource*>(GOObjectFactory::Instance()->GetXObjectResource(stream));
        EXPECT_NE(resource, nullptr);
        mImages.push_back(std::make_unique<ResourceImage>(*resource));
        return *mImages.back();
    }
    ResourceImage& GrayImage(int32_t w, int32_t h, const std::vector<int>& samples) {
        return Image(w, h, Bytes(samples), Name("DeviceGray"));
    }
    static std::string Bytes(const std::vector<int>& samples) {
        std::string bytes;
        for (int s : samples)
            bytes.push_back(char(s));
        return bytes;
    }
    static GSharedObject<GprInkChannelMap> InkMap() {
        return GSharedObject<GprInkChannelMap>(new GprInkChannelMap());
    }
    static std::unique_ptr<GprRaster> Draw(const Bounds& bounds, const GMatrix& m,
                                           GOImageInterface& image, int32_t mode,
                                           const GTable<int32_t>* key = nullptr) {
        return std::make_unique<GprRaster>(bounds, m, image, mode, key, InkMap(), nullptr, false);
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

    std::vector<std::unique_ptr<ResourceImage>> mImages;
};

TEST_F(GprImageRasterTest, EachStrategyReproducesAnAxisAlignedImage) {
    // A 20 x 20 gradient at one sample per pixel (cached footprints on 400 pixels), on 16 x 16
    // pixels of it (256 pixels: exact), magnified 4 times (exact) and at a half-pixel offset
    // (every pixel the mean of two samples).
    std::vector<int> samples;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            samples.push_back(x * 12 + y);
    struct Case {
        const char* name;
        Bounds bounds;
        double scale, dx;
    };
    const Case cases[] = {
        {"cached", Bounds(0, 0, 20, 20), 1, 0},
        {"exact", Bounds(2, 2, 18, 18), 1, 0},
        {"magnified", Bounds(0, 0, 80, 80), 4, 0},
        {"offset", Bounds(1, 0, 20, 20), 1, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int32_t mode : {0, 1}) {
            ResourceImage& image = GrayImage(20, 20, samples);
            auto r = Draw(c.bounds, GMatrix(c.scale, 0, 0, c.scale, c.dx, 0), image, mode);
            ASSERT_EQ(r->GetStride(), 1);
            for (int32_t y = c.bounds.mY0; y < c.bounds.mY1; ++y) {
                for (int32_t x = c.bounds.mX0; x < c.bounds.mX1; ++x) {
                    const int sx = int(x / c.scale);
                    const int sy = int(y / c.scale);
                    const size_t at = size_t(sy * 20 + sx);
                    double expected = samples[at] / 255.0;
                    // Half-pixel offset: pixel x holds halves of samples x - 1 and x; equal
                    // halves leave the earlier one in the dominant-sample mode.
                    if (c.dx != 0)
                        expected = mode == 1 ? (samples[at] + samples[at - 1]) / 2.0 / 255.0
                                             : samples[at - 1] / 255.0;
                    ASSERT_NEAR(Color(*r, x, y), expected, 1e-3) << x << "," << y << " " << mode;
                    ASSERT_EQ(Shape(*r, x, y), 1) << x << "," << y;
                    ASSERT_EQ(Opacity(*r, x, y), 1) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(GprImageRasterTest, PixelsNoSampleReachesStayBlank) {
    // A 2 x 2 image over the left half of a 4 x 2 raster, in gray (blank 1) and CMYK (blank 0).
    struct Case {
        const char* family;
        int32_t n;
        double blank;
    };
    const Case cases[] = {{"DeviceGray", 1, 1}, {"DeviceCMYK", 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        for (const int32_t mode : {0, 1}) {
            ResourceImage& image =
                Image(2, 2, std::string(size_t(4 * c.n), char(51)), Name(c.family));
            auto r = Draw(Bounds(0, 0, 4, 2), GMatrix(1, 0, 0, 1, 0, 0), image, mode);
            for (int32_t k = 0; k < c.n; ++k) {
                EXPECT_NEAR(Color(*r, 1, 1, k), 0.2, 1e-12);
                EXPECT_EQ(Color(*r, 3, 1, k), mode == 1 ? c.blank : 0) << mode;
            }
            EXPECT_EQ(Shape(*r, 3, 1), 0);
            EXPECT_EQ(Opacity(*r, 3, 1), 0);
            EXPECT_EQ(Opacity(*r, 1, 1), 1);
        }
    }
}

TEST_F(GprImageRasterTest, ColourKeysMaskThroughTheShape) {
    // A 2 x 1 RGB image, samples (10, 20, 30) and (200, 20, 30).
    const std::string samples = Bytes({10, 20, 30, 200, 20, 30});
    struct Case {
        const char* name;
        std::vector<int32_t> key;
        double shape0, shape1;
    };
    const Case cases[] = {
        {"every sample inside", {0, 255, 20, 20, 0, 40}, 0, 0},
        {"first inside", {10, 10, 0, 255, 0, 255}, 0, 1},
        {"none inside", {11, 199, 0, 255, 0, 255}, 1, 1},
        // Two pairs for three components: no colour key at all.
        {"too short", {0, 255, 0, 255}, 1, 1},
        {"empty", {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<int32_t> key;
        for (int32_t v : c.key)
            key.Append(v);
        ResourceImage& image = Image(2, 1, samples, Name("DeviceRGB"));
        // Magnified 4 times onto 8 x 4 pixels: exact footprints.
        auto r = Draw(Bounds(0, 0, 8, 4), GMatrix(4, 0, 0, 4, 0, 0), image, 1, &key);
        ASSERT_EQ(r->GetStride(), 3);
        EXPECT_EQ(Shape(*r, 1, 1), c.shape0);
        EXPECT_EQ(Shape(*r, 6, 1), c.shape1);
        EXPECT_EQ(Opacity(*r, 1, 1), 1);
        EXPECT_EQ(Opacity(*r, 6, 1), 1);
        EXPECT_NEAR(Color(*r, 6, 1, 0), 200 / 255.0, 1e-12);
    }
    // Averaging over a pixel half painted, half masked: shape 1/2.
    GTable<int32_t> firstInside;
    for (int32_t v : {10, 10, 0, 255, 0, 255})
        firstInside.Append(v);
    ResourceImage& image = Image(2, 1, samples, Name("DeviceRGB"));
    auto r = Draw(Bounds(0, 0, 1, 1), GMatrix(0.5, 0, 0, 1, 0, 0), image, 1, &firstInside);
    EXPECT_NEAR(Shape(*r, 0, 0), 0.5, 1e-12);
    EXPECT_NEAR(Color(*r, 0, 0, 0), (10 + 200) / 2.0 / 255, 1e-12);
}

TEST_F(GprImageRasterTest, MasksDrawInGrayAndIndexedImagesInTheirBase) {
    // An image mask of 8 x 1 one-bit samples 10110000: DeviceGray, one channel, the decoded
    // sample (0 paints) as its value.
    ResourceImage& mask = Image(8, 1, Bytes({0xB0}), GAObject(), 1, true);
    auto m = Draw(Bounds(0, 0, 8, 1), GMatrix(1, 0, 0, 1, 0, 0), mask, 0);
    ASSERT_EQ(m->GetStride(), 1);
    const double bits[] = {1, 0, 1, 1, 0, 0, 0, 0};
    for (int32_t x = 0; x < 8; ++x)
        EXPECT_EQ(Color(*m, x, 0), bits[x]) << x;

    // [/Indexed /DeviceRGB 1 <FF0000 0000FF>] with samples 1 0: blue then red in RGB.
    const GAArray indexed(mPdf, GAObjectImp::kCreateDirect);
    indexed.Append(Name("Indexed"));
    indexed.Append(Name("DeviceRGB"));
    indexed.Append(Number(1));
    indexed.Append(GAString(mPdf, objectcolourtest::BufferOf(Bytes({255, 0, 0, 0, 0, 255})),
                            GAObjectImp::kCreateDirect));
    ResourceImage& image = Image(2, 1, Bytes({1, 0}), indexed);
    auto r = Draw(Bounds(0, 0, 2, 1), GMatrix(1, 0, 0, 1, 0, 0), image, 1);
    ASSERT_EQ(r->GetStride(), 3);
    const double expected[2][3] = {{0, 0, 1}, {1, 0, 0}};
    for (int32_t x = 0; x < 2; ++x)
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_NEAR(Color(*r, x, 0, k), expected[x][k], 1e-12) << x << " " << k;
}

TEST_F(GprImageRasterTest, HostileSizesAndMatricesEndCleanly) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        int32_t w, h;
        GMatrix m;
        bool throws;
    };
    // Four samples of data whatever the size claims.
    const Case cases[] = {
        {"width beyond the data", 1 << 30, 1 << 30, GMatrix(1, 0, 0, 1, 0, 0), false},
        {"huge footprint", 2, 2, GMatrix(1e200, 0, 0, 1e200, -1e100, 0), false},
        {"long thin footprint", 2, 2, GMatrix(1e6, 0, 0, 1e-4, -10, 1), false},
        {"far away", 2, 2, GMatrix(1, 0, 0, 1, 1e300, 1e300), false},
        {"infinite", 2, 2, GMatrix(inf, 0, 0, 1, 0, 0), true},
        {"not a number", 2, 2, GMatrix(1, nan, 0, 1, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceImage& image = GrayImage(c.w, c.h, {10, 20, 30, 40});
        if (c.throws) {
            EXPECT_THROW(Draw(Bounds(0, 0, 16, 16), c.m, image, 1), GException);
            continue;
        }
        std::unique_ptr<GprRaster> r;
        ASSERT_NO_THROW(r = Draw(Bounds(0, 0, 16, 16), c.m, image, 1));
        for (int32_t i = 0; i < r->GetPixelCount(); ++i)
            ASSERT_TRUE(r->GetOpacityPlane()[i] == 0 || r->GetOpacityPlane()[i] == 1) << i;
    }
}

} // namespace gprimagerastertest
