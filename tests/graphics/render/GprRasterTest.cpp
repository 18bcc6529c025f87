#include "graphics/render/GprRaster.h"

#include "core/geometry/GFunction.h"
#include "core/memory/GAllocator.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprPixelColor.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRasterRow.h"
#include "graphics/render/GprRenderedImageByteStream.h"
#include "model/elements/GOCMYKValue.h"
#include "model/resources/GORGBValue.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/graphics/render/RasterPlanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprrastertest {

using Bounds = GprRaster::Bounds;

// 1 - x, the inverting transfer function of a soft mask.
class InvertingFunction : public GFunction {
public:
    void Evaluate(const GTable<double>& input, GTable<double>& output) override {
        output.Resize(1);
        output[0] = 1 - input[0];
    }
    int32_t GetInputCount() const override { return 1; }
    int32_t GetOutputCount() const override { return 1; }
    int32_t GetDomainSize() const override { return 2; }
    int32_t GetRangeSize() const override { return 0; }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return GTable<double>(); }

private:
    GTable<double> mDomain{0, 1};
};

// The colour, shape and opacity planes of raster appended to log.
void AppendPlanes(const GprRaster& raster, std::vector<double>& log) {
    for (const GprDoubleArray* plane :
         {&raster.GetColorPlane(), &raster.GetShapePlane(), &raster.GetOpacityPlane()})
        log.insert(log.end(), plane->GetElements(), plane->GetElements() + plane->GetCount());
}

// raster read as the source of a compositing, row by row over the bounds of onto, each row of
// onto first filled with fill at cover 100.
void CompositeOntoFill(const GprRaster& raster, const GprChannelValues& fill, GprRaster& onto) {
    const GprRaster::Bounds& bounds = onto.GetBounds();
    for (int32_t r = bounds.mY0; r < bounds.mY1; ++r) {
        onto.CompositeColorRow(bounds.mX0, bounds.mX1, r, fill, GprOpacityParameters(), nullptr,
                               100, GprBlendKernels::kNormal, GprPaintMask());
        onto.CompositeRasterRow(bounds.mX0, bounds.mX1, r, raster, GprPaintAttributes(),
                                GSmartPtr<GCConverter>(), GprOpacityParameters(), nullptr, 255,
                                GprBlendKernels::kNormal, GprPaintMask());
    }
}

class GprRasterTest : public objectcolourtest::ObjectColourTest {
protected:
    GSharedObject<GprInkChannelMap> InkMap() {
        return GSharedObject<GprInkChannelMap>(new GprInkChannelMap());
    }
    std::unique_ptr<GprRaster> Blank(const char* family, const Bounds& bounds) {
        return Blank(DeviceSpace(family), bounds);
    }
    std::unique_ptr<GprRaster> Blank(GOColorSpaceResource* space, const Bounds& bounds) {
        return std::make_unique<GprRaster>(bounds, false, GprProcessSpace(space), InkMap(),
                                           nullptr);
    }
    static std::vector<double> Colour(const GprRaster& raster, int32_t x, int32_t y) {
        const double* c =
            raster.GetColorPlane().GetElements() + raster.GetPixelIndex(x, y) * raster.GetStride();
        return std::vector<double>(c, c + raster.GetStride());
    }
    static void SetPixel(GprRaster& raster, int32_t x, int32_t y, std::vector<double> colour,
                         double shape, double opacity) {
        const int32_t i = raster.GetPixelIndex(x, y);
        for (size_t k = 0; k < colour.size(); ++k)
            raster.GetColorPlane()[i * raster.GetStride() + int32_t(k)] = colour[k];
        raster.GetShapePlane()[i] = shape;
        raster.GetOpacityPlane()[i] = opacity;
    }
    static GprChannelValues Channels(std::initializer_list<double> process) {
        GprChannelValues values;
        for (double v : process)
            values.mProcessValues.Append(v);
        return values;
    }
};

TEST_F(GprRasterTest, BlankRastersAreWhitePaperWithoutInk) {
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t channels;
        double blank;
    };
    const Case cases[] = {
        {"DeviceCMYK", DeviceSpace("DeviceCMYK"), 4, 0},
        {"DeviceRGB", DeviceSpace("DeviceRGB"), 3, 1},
        {"DeviceGray", DeviceSpace("DeviceGray"), 1, 1},
        {"ICCBased CMYK", ICCBased(objectcolourtest::kCMYKProfile, 4), 4, 0},
        {"ICCBased RGB", ICCBased(objectcolourtest::kRGBProfile, 3), 3, 1},
        {"Separation", CMYKSpot("Gold", 0, 0.2, 0.8, 0), 1, 0},
        {"DeviceN", DeviceN({"Gold", "Teal"}, {}, false), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto raster = Blank(c.space, Bounds(2, 3, 5, 5));
        ASSERT_EQ(raster->GetPixelCount(), 6);
        EXPECT_EQ(raster->GetStride(), c.channels);
        for (int32_t i = 0; i < raster->GetPixelCount() * c.channels; ++i)
            EXPECT_EQ(raster->GetColorPlane()[i], c.blank);
        for (int32_t i = 0; i < raster->GetPixelCount(); ++i) {
            EXPECT_EQ(raster->GetShapePlane()[i], 0);
            EXPECT_EQ(raster->GetOpacityPlane()[i], 0);
        }
        EXPECT_EQ(raster->GetBackdropShapePlane(), nullptr);
    }
}

TEST_F(GprRasterTest, AFlatColourFillsEveryPixelOpaquely) {
    const GORGBValue colour(0.1, 0.2, 0.3);
    GprRaster raster(Bounds(0, 0, 3, 2), false, colour, GprProcessSpace(DeviceSpace("DeviceRGB")),
                     InkMap(), nullptr);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(Colour(raster, x, y), (std::vector<double>{0.1, 0.2, 0.3}));
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(raster.GetShapePlane()[i], 1);
        EXPECT_EQ(raster.GetOpacityPlane()[i], 1);
    }
}

// Two spot inks, Gold and Teal, gathered from their Separation spaces.
class GprRasterSpotTest : public GprRasterTest {
protected:
    // A raster's process family and whether two spot inks come with it.
    struct SpotSpace {
        const char* family;
        bool spots;
    };
    // Gray, RGB, CMYK and RGB with two spots.
    static constexpr SpotSpace kSpotSpaces[] = {
        {"DeviceGray", false}, {"DeviceRGB", false}, {"DeviceCMYK", false}, {"DeviceRGB", true}};
    // A raster's process family and how many spot inks come with it, for strides 1 to 6.
    struct StrideSpace {
        const char* name;
        const char* family;
        int32_t spots;
    };
    static constexpr StrideSpace kStrideSpaces[] = {{"Gray", "DeviceGray", 0},
                                                    {"Gray with a spot", "DeviceGray", 1},
                                                    {"RGB", "DeviceRGB", 0},
                                                    {"CMYK", "DeviceCMYK", 0},
                                                    {"RGB with spots", "DeviceRGB", 2},
                                                    {"CMYK with spots", "DeviceCMYK", 2}};
    // The paint of four process values and two spot values that the spot tests paint with.
    static GprChannelValues PaintWithTwoSpots() {
        GprChannelValues paint = Channels({0.7, 0.05, 0.5, 0.25});
        paint.mSpotValues.Append(0.6);
        paint.mSpotValues.Append(0.3);
        return paint;
    }
    // The two paths' rasters equal to the bit, and the first row painted: most of its width
    // pixels of shape 1, so that the path compared was taken.
    static void ExpectBitEqualWithFirstRowMostlyOpaque(const GprRaster& off, const GprRaster& on,
                                                       int32_t width) {
        rasterplanes::ExpectPlanesBitEqual(off, on);
        const GprDoubleArray& shapes = on.GetShapePlane();
        EXPECT_GT(std::count(shapes.GetElements(), shapes.GetElements() + width, 1.0),
                  int64_t(width / 2));
    }
    // The rasters paint(on, raster) makes with the switch off and then on equal to the bit; the
    // switch is left on.
    template <class Paint>
    static void ExpectSwitchPaintsBitEqual(void (*setSwitch)(bool), const Paint& paint) {
        std::unique_ptr<GprRaster> rasters[2];
        for (const bool on : {false, true}) {
            setSwitch(on);
            paint(on, rasters[on ? 1 : 0]);
        }
        setSwitch(true);
        ASSERT_TRUE(rasters[0] && rasters[1]);
        rasterplanes::ExpectPlanesBitEqual(*rasters[0], *rasters[1]);
    }
    // A raster of its own ("isolated"), a knockout one, or a group over backdrop when there is one.
    static std::unique_ptr<GprRaster> RasterInContext(const char* context, const Bounds& bounds,
                                                      const GprProcessSpace& process,
                                                      const GSharedObject<GprInkChannelMap>& inks,
                                                      GprRaster* backdrop) {
        if (context[0] == 'i')
            return std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
        return std::make_unique<GprRaster>(
            bounds, false, GprColorContext(backdrop, !backdrop, process, inks, nullptr));
    }
    // A test that stops between the two paths leaves the tables on for the tests after it.
    void TearDown() override {
        GprRaster::SetCoverageOntoInitialTables(true);
        GprRaster::SetCoverageOntoInitialByPixel(true);
        GprRaster::SetCoverageOntoInitialCopies(true);
        GprRaster::SetCoverageOntoInitialPairs(true);
        GprRaster::SetRowSpanClaims(true);
        GprRaster::SetOpaqueRunCopies(true);
        GprRaster::SetOpaqueColorFills(true);
        GprRaster::SetOpaqueRunLanes(true);
        GprRaster::SetOpaqueRunEightLanes(true);
        GprRaster::SetAlikeRunScans(true);
        GprRaster::SetMaskRuns(true);
        GprRaster::SetSpansIntoHoles(true);
        GprRaster::SetOpaqueSpans(true);
        GprRaster::SetOpaqueSpansKeptBeside(true);
        GprRaster::SetFinishedRunLengths(true);
        GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
        GprRaster::SetOpaqueSpanBytes(true);
        GprRaster::SetStreamedSpanBytesLeft(true);
        GprRaster::SetOpaqueSpanSums(true);
        GprRaster::SetFourLaneBlends(true);
        GprRaster::SetMaskedBlendTails(true);
        GprRaster::SetBlendLowEndByPacking(true);
        GprRenderedImageByteStream::SetFourLaneByteConversion(true);
        GprRaster::SetClaimGapHoles(true);
        GprRaster::SetSharersFoundNearFirst(true);
        GprRaster::SetUnsharedSpansKept(true);
        GprRaster::SetCopiedOpaqueSpans(true);
        GprRaster::SetRowSetupShortcuts(true);
        GprRaster::SetSpansIntoOneHole(true);
        GprRaster::SetSpanRowTables(true);
        GprRaster::SetRepeatedPixelStores(true);
        GprRaster::SetClaimedOnesFourLanes(true);
        GprRaster::SetConvertedRowsIntoPlane(true);
        GprRasterTest::TearDown();
    }
    GSharedObject<GprInkChannelMap> SpotMap() {
        GTable<GOColorSpaceResource*> spaces;
        spaces.Append(CMYKSpot("Gold", 0, 0.2, 0.8, 0));
        spaces.Append(CMYKSpot("Teal", 0.8, 0, 0.3, 0));
        return GSharedObject<GprInkChannelMap>(new GprInkChannelMap(spaces));
    }
    // A map of count spot inks of their own names.
    GSharedObject<GprInkChannelMap> SpotMap(int32_t count) {
        GTable<GOColorSpaceResource*> spaces;
        for (int32_t k = 0; k < count; ++k)
            spaces.Append(CMYKSpot(("Ink " + std::to_string(k)).c_str(), 0.1, 0.2, 0.3, 0.01 * k));
        return GSharedObject<GprInkChannelMap>(new GprInkChannelMap(spaces));
    }
};

// Runs composited together onto a row that holds the initial pixel (each stride a loop of its
// own) give the pixels of each run composited alone onto it, to the bit: one to six channels,
// spot values given, missing or too many, coverage per column or constant, runs reaching past
// the bounds, empty or negative ones, and a shape factor that leaves the compositor's shortcut.
TEST_F(GprRasterSpotTest, ColourRunsOntoInitialPixelsGiveThePixelsOfEachRunAlone) {
    const uint8_t coverage[16] = {255, 128, 0, 64,  200, 255, 17,  255,
                                  90,  255, 1, 254, 3,   77,  255, 9};
    std::vector<GprChannelValues> colours = {
        Channels({0.1, 0.7, 0.3, 0.2}), Channels({0.9, 0.2, 0.4, 0.6}), Channels({0.5}),
        Channels({0, 1, 0.25, 1, 0.5}), Channels({0.6, 0.6, 0.6})};
    colours[0].mSpotValues.Append(0.4);
    colours[0].mSpotValues.Append(0.9);
    colours[1].mSpotValues.Append(0.25);
    colours[3].mSpotValues.Append(1);
    colours[3].mSpotValues.Append(0.5);
    colours[3].mSpotValues.Append(0.125);
    struct Space {
        const char* name;
        const char* family;
        bool spots;
        int32_t stride;
    };
    const Space spaces[] = {{"Gray", "DeviceGray", false, 1},
                            {"RGB", "DeviceRGB", false, 3},
                            {"CMYK", "DeviceCMYK", false, 4},
                            {"RGB with spots", "DeviceRGB", true, 5},
                            {"CMYK with spots", "DeviceCMYK", true, 6}};
    struct Case {
        const char* name;
        int32_t xFrom;
        std::vector<int32_t> lengths;
        const uint8_t* coverage;
        uint8_t constant;
        double shapeFactor;
    };
    const Case cases[] = {
        {"inside, with coverage", 1, {2, 3, 1, 1}, coverage, 0, 1},
        {"from left of the raster", -3, {4, 2, 3, 3}, coverage, 0, 1},
        {"past its right edge", 5, {3, 4}, nullptr, 200, 1},
        {"empty and negative runs", 0, {2, 0, 3, -1, 3}, coverage, 0, 1},
        {"one pixel runs, full constant coverage", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1}, nullptr, 255, 1},
        {"a shape factor above 1", 2, {1, 2, 3}, coverage, 0, 1.25},
    };
    for (const Space& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(space.name) + ": " + c.name);
            const Bounds bounds(0, 0, 9, 2);
            GprRaster together(bounds, false, process, inks, nullptr);
            GprRaster alone(bounds, false, process, inks, nullptr);
            ASSERT_EQ(together.GetStride(), space.stride);
            GprOpacityParameters parameters;
            parameters.mOpacityFactor = 0.75;
            parameters.mShapeFactor = c.shapeFactor;
            std::vector<const GprChannelValues*> pointers;
            int32_t x = c.xFrom;
            for (size_t r = 0; r < c.lengths.size(); ++r) {
                const GprChannelValues& colour = colours[r % colours.size()];
                pointers.push_back(&colour);
                const int32_t length = std::max(c.lengths[r], 0);
                alone.CompositeColorRow(x, x + length, 1, colour, parameters,
                                        c.coverage ? c.coverage + (x - c.xFrom) : nullptr,
                                        c.constant, GprBlendKernels::kNormal, GprPaintMask());
                x += length;
            }
            ASSERT_TRUE(together.HasUnwrittenPixels());
            together.CompositeColorRuns(c.xFrom, 1, c.lengths.data(), pointers.data(),
                                        int32_t(c.lengths.size()), parameters, c.coverage,
                                        c.constant, GprBlendKernels::kNormal, GprPaintMask());
            const GprDoubleArray& a = together.GetColorPlane();
            const GprDoubleArray& b = alone.GetColorPlane();
            ASSERT_EQ(a.GetCount(), b.GetCount());
            EXPECT_EQ(0,
                      std::memcmp(a.GetElements(), b.GetElements(), sizeof(double) * a.GetCount()));
            EXPECT_EQ(0, std::memcmp(together.GetShapePlane().GetElements(),
                                     alone.GetShapePlane().GetElements(), sizeof(double) * 18));
            EXPECT_EQ(0, std::memcmp(together.GetOpacityPlane().GetElements(),
                                     alone.GetOpacityPlane().GetElements(), sizeof(double) * 18));
            // Something was painted.
            EXPECT_NE(0, together.GetShapePlane()[9 + std::max(c.xFrom, 0) + 1]);
        }
    }
}

// Runs whose colours lie side by side, width values a run, give the pixels of the same runs as
// channel values of those process values and no spot values, to the bit: one to six channels,
// widths below, at and above the process count, onto the initial pixel and onto written pixels,
// under a blend mode, an opacity, a soft mask, coverage per column or constant, runs reaching
// past the bounds and empty or negative ones.
TEST_F(GprRasterSpotTest, PackedColourRunsGiveThePixelsOfTheirChannelValues) {
    const uint8_t coverage[16] = {255, 128, 0, 64,  200, 255, 17,  255,
                                  90,  255, 1, 254, 3,   77,  255, 9};
    struct Space {
        const char* name;
        const char* family;
        bool spots;
    };
    const Space spaces[] = {{"Gray", "DeviceGray", false},
                            {"RGB", "DeviceRGB", false},
                            {"CMYK", "DeviceCMYK", false},
                            {"RGB with spots", "DeviceRGB", true},
                            {"CMYK with spots", "DeviceCMYK", true}};
    enum class Onto { kInitial, kWritten, kSoftMask };
    struct Case {
        const char* name;
        Onto onto;
        int32_t blendMode;
        double opacity;
        int32_t xFrom;
        std::vector<int32_t> lengths;
        const uint8_t* coverage;
        uint8_t constant;
    };
    // clang-format off
    const Case cases[] = {
        {"onto the initial pixel, opaque", Onto::kInitial, GprBlendKernels::kNormal, 1, 0,
         {1, 1, 2, 1, 1, 3}, nullptr, 255},
        {"onto the initial pixel, with coverage", Onto::kInitial, GprBlendKernels::kNormal, 0.75,
         -2, {3, 2, 0, 4, -1, 3}, coverage, 0},
        {"onto the initial pixel, past the right edge", Onto::kInitial, GprBlendKernels::kNormal,
         1, 5, {2, 6}, nullptr, 200},
        {"runs of one pixel from left of the bounds", Onto::kInitial, GprBlendKernels::kNormal, 1,
         -2, {1, 1, 1, 1, 1, 1}, nullptr, 255},
        {"runs of one pixel past the right edge", Onto::kInitial, GprBlendKernels::kNormal, 1, 5,
         {1, 1, 1, 1, 1, 1}, nullptr, 255},
        {"runs of one pixel within the bounds", Onto::kInitial, GprBlendKernels::kNormal, 1, 1,
         {1, 1, 1, 1, 1}, nullptr, 255},
        {"runs of one pixel and longer from left of the bounds", Onto::kInitial,
         GprBlendKernels::kNormal, 1, -2, {1, 1, 1, 2, 0, 1}, nullptr, 255},
        {"runs of one pixel and longer past the right edge", Onto::kInitial,
         GprBlendKernels::kNormal, 1, 4, {1, 2, 1, 1, 1, -1}, nullptr, 255},
        {"a stretch of four one-pixel runs between longer ones", Onto::kInitial,
         GprBlendKernels::kNormal, 1, 0, {2, 1, 1, 1, 1, 3}, nullptr, 255},
        {"onto written pixels under Multiply", Onto::kWritten, GprBlendKernels::kMultiply, 0.75,
         1, {2, 3, 1, 1}, coverage, 0},
        {"onto written pixels, opaque", Onto::kWritten, GprBlendKernels::kNormal, 1, -1,
         {3, 1, 1, 4, 2}, nullptr, 255},
        {"under a soft mask", Onto::kSoftMask, GprBlendKernels::kNormal, 0.5, 0, {2, 2, 1, 4},
         coverage, 0},
    };
    // clang-format on
    const double values[] = {0.1,  0.7, 0.3,   0.2, 0.9, 0.05, 0.4,  0.6,  0.5,  0.15,
                             0.35, 1,   0.25,  0,   0.5, 0.6,  0.45, 0.8,  0.95, 0.3,
                             0.2,  0.1, 0.875, 0.4, 0.7, 0.65, 0.55, 0.05, 0.15, 0.25};
    for (const Space& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        for (const int32_t width : {1, 3, 4, 5}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(space.name) + ", width " + std::to_string(width) + ": " +
                             c.name);
                const Bounds bounds(0, 0, 9, 2);
                GprRaster packed(bounds, false, process, inks, nullptr);
                GprRaster objects(bounds, false, process, inks, nullptr);
                const int32_t stride = packed.GetStride();
                if (c.onto == Onto::kWritten) {
                    for (GprRaster* raster : {&packed, &objects})
                        for (int32_t x = 0; x < 9; ++x)
                            SetPixel(*raster, x, 1, std::vector<double>(stride, 0.05 * x + 0.1),
                                     0.5 + 0.05 * x, 0.75);
                }
                GprOpacityParameters parameters;
                parameters.mOpacityFactor = c.opacity;
                if (c.onto == Onto::kSoftMask) {
                    GprRaster* mask = Blank("DeviceGray", Bounds(1, 0, 7, 2)).release();
                    parameters.mSoftMask = GSmartPtr<GprRaster>(mask);
                    for (int32_t x = 1; x < 7; ++x)
                        for (int32_t y = 0; y < 2; ++y)
                            SetPixel(*mask, x, y, {0}, 0.25 + 0.1 * x, 0.9 - 0.1 * x);
                    parameters.mOutsideShape = 0.5;
                    parameters.mOutsideOpacity = 0.25;
                }
                const int32_t runs = int32_t(c.lengths.size());
                std::vector<GprChannelValues> colours(static_cast<size_t>(runs));
                std::vector<const GprChannelValues*> pointers;
                for (int32_t r = 0; r < runs; ++r) {
                    for (int32_t k = 0; k < width; ++k)
                        colours[size_t(r)].mProcessValues.Append(values[r * width + k]);
                    pointers.push_back(&colours[size_t(r)]);
                }
                ASSERT_LE(size_t(runs * width), sizeof values / sizeof values[0]);
                packed.CompositeColorRuns(c.xFrom, 1, c.lengths.data(), values, width, runs,
                                          parameters, c.coverage, c.constant, c.blendMode,
                                          GprPaintMask());
                objects.CompositeColorRuns(c.xFrom, 1, c.lengths.data(), pointers.data(), runs,
                                           parameters, c.coverage, c.constant, c.blendMode,
                                           GprPaintMask());
                // Both written out in full before they are compared.
                const GprDoubleArray& a = packed.GetColorPlane();
                const GprDoubleArray& b = objects.GetColorPlane();
                ASSERT_EQ(a.GetCount(), 18 * stride);
                ASSERT_EQ(b.GetCount(), 18 * stride);
                EXPECT_EQ(
                    0, std::memcmp(a.GetElements(), b.GetElements(), sizeof(double) * 18 * stride));
                EXPECT_EQ(0,
                          std::memcmp(packed.GetShapePlane().GetElements(),
                                      objects.GetShapePlane().GetElements(), sizeof(double) * 18));
                EXPECT_EQ(0, std::memcmp(packed.GetOpacityPlane().GetElements(),
                                         objects.GetOpacityPlane().GetElements(),
                                         sizeof(double) * 18));
                // Opaque runs in full coverage under Normal: each pixel takes its run's colour,
                // the process values beyond the width and the spot values 0.
                if (c.opacity == 1 && !c.coverage && c.constant == 255 &&
                    c.blendMode == GprBlendKernels::kNormal) {
                    const int32_t process = packed.GetProcessCount();
                    int32_t x = c.xFrom;
                    for (int32_t r = 0; r < runs; ++r) {
                        for (int32_t i = 0; i < c.lengths[size_t(r)]; ++i, ++x) {
                            if (x < 0 || x >= 9)
                                continue;
                            std::vector<double> expected(size_t(stride), 0.0);
                            for (int32_t k = 0; k < std::min(width, process); ++k)
                                expected[size_t(k)] = values[r * width + k];
                            EXPECT_EQ(expected, Colour(packed, x, 1)) << "column " << x;
                            EXPECT_DOUBLE_EQ(1, packed.GetShapePlane()[9 + x]);
                            EXPECT_DOUBLE_EQ(1, packed.GetOpacityPlane()[9 + x]);
                        }
                    }
                }
            }
        }
    }
}

TEST_F(GprRasterSpotTest, SpotChannelsFollowTheProcessChannelsWithoutInk) {
    const GSharedObject<GprInkChannelMap> inks = SpotMap();
    ASSERT_EQ(inks->GetSpotCount(), 2);
    const GORGBValue colour(0.1, 0.2, 0.3);
    GprRaster flat(Bounds(0, 0, 2, 1), false, colour, GprProcessSpace(DeviceSpace("DeviceRGB")),
                   inks, nullptr);
    EXPECT_EQ(flat.GetStride(), 5);
    EXPECT_EQ(Colour(flat, 1, 0), (std::vector<double>{0.1, 0.2, 0.3, 0, 0}));
    GprRaster blank(Bounds(0, 0, 2, 1), false, GprProcessSpace(DeviceSpace("DeviceRGB")), inks,
                    nullptr);
    EXPECT_EQ(Colour(blank, 0, 0), (std::vector<double>{1, 1, 1, 0, 0}));
}

TEST_F(GprRasterSpotTest, LargePlanesHoldTheirStartingValuesInEveryPixel) {
    // Planes far longer than one filling block, with strides that do not divide it.
    struct Case {
        const char* name;
        bool spots;
        bool flat;
        std::vector<double> pixel;
    };
    const std::vector<Case> cases = {
        {"flat RGB", false, true, {0.1, 0.2, 0.3}},
        {"flat RGB with two spots", true, true, {0.1, 0.2, 0.3, 0, 0}},
        {"blank RGB with two spots", true, false, {1, 1, 1, 0, 0}},
    };
    const GORGBValue colour(0.1, 0.2, 0.3);
    const Bounds bounds(3, 7, 3 + 701, 7 + 13);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GSharedObject<GprInkChannelMap> inks = c.spots ? SpotMap() : InkMap();
        const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
        const auto raster =
            c.flat ? std::make_unique<GprRaster>(bounds, false, colour, rgb, inks, nullptr)
                   : std::make_unique<GprRaster>(bounds, false, rgb, inks, nullptr);
        ASSERT_EQ(raster->GetStride(), int32_t(c.pixel.size()));
        const int32_t n = raster->GetPixelCount();
        ASSERT_EQ(n, 701 * 13);
        ASSERT_EQ(raster->GetColorPlane().GetCount(), n * raster->GetStride());
        int32_t wrong = 0;
        for (int32_t i = 0; i < n; ++i) {
            const double* v = raster->GetColorPlane().GetElements() + int64_t(i) * c.pixel.size();
            if (std::vector<double>(v, v + c.pixel.size()) != c.pixel ||
                raster->GetShapePlane()[i] != (c.flat ? 1 : 0) ||
                raster->GetOpacityPlane()[i] != (c.flat ? 1 : 0))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(GprRasterSpotTest, FlatteningLeavesThePaperUnderSpotInk) {
    GprRaster raster(Bounds(0, 0, 1, 1), false, GprProcessSpace(DeviceSpace("DeviceRGB")),
                     SpotMap(), nullptr);
    SetPixel(raster, 0, 0, {0, 0, 0, 0.8, 1}, 0.5, 0.5);
    raster.FlattenOnColor(GORGBValue(1, 1, 1));
    const std::vector<double> c = Colour(raster, 0, 0);
    const std::vector<double> expected{0.75, 0.75, 0.75, 0.2, 0.25};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(c[k], expected[k], 1e-15) << k;
}

// Flattening gives every pixel (1 - a) x paper + a x colour on the process channels and
// a x value on the spot channels, bit for bit: untouched and opaque pixels, signed zeros, NaN,
// partial alpha, on gray, RGB and CMYK without spots (the loops of fixed channel counts) and
// RGB with spots, on a white paper, one of +0 and one with -0.
TEST_F(GprRasterSpotTest, FlatteningGivesEveryPixelTheBlendBitForBit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Pixel {
        std::vector<double> colour; // five values, one per channel at most
        double shape;
        double opacity;
    };
    const std::vector<Pixel> pixels = {
        {{1, 1, 1, 0, 0}, 0, 0},           {{0, 0, 0, 0, 0}, 0, 0},
        {{1, 1, 1, 0.5, 0}, 0, 1},         {{0.2, -0.0, 0.3, 0, 0}, 1, 1},
        {{0.2, 0.0, 0.3, nan, 0.5}, 1, 1}, {{nan, 0.5, 0.5, 0, 0}, 1, 1},
        {{-0.0, -0.0, -0.0, 0, 0}, 0, 0},  {{0.25, 0.5, 0.75, 0.5, 0.25}, 0.5, 0.8},
        {{1, 1, 1, 0, 0}, -0.0, 1},        {{0.4, 0.6, 0.8, 0.1, 0.2}, 1, 0.999},
        {{1, 1, 1, -0.0, 0}, 0, 0},        {{0.1, 0.2, 0.3, 0.4, 0.5}, 0, 0.5},
    };
    struct Paper {
        const char* name;
        double b0, b1, b2, b3;
    };
    const Paper papers[] = {{"white", 1, 1, 1, 1}, {"+0", 0, 0, 0, 0}, {"-0", -0.0, 0.5, 1, 0.25}};
    struct Space {
        const char* name;
        const char* family;
        int32_t process;
        bool spots;
    };
    // The pixels' values on the channels in order: gray takes the first, CMYK the first four.
    const Space spaces[] = {{"gray", "DeviceGray", 1, false},
                            {"RGB", "DeviceRGB", 3, false},
                            {"RGB with spots", "DeviceRGB", 3, true},
                            {"CMYK", "DeviceCMYK", 4, false}};
    for (const Space& space : spaces) {
        for (const Paper& paper : papers) {
            SCOPED_TRACE(std::string(paper.name) + ", " + space.name);
            const int32_t n = int32_t(pixels.size());
            GprRaster raster(Bounds(0, 0, n, 1), false, GprProcessSpace(DeviceSpace(space.family)),
                             space.spots ? SpotMap() : InkMap(), nullptr);
            const int32_t stride = raster.GetStride();
            ASSERT_EQ(stride, space.process + (space.spots ? 2 : 0));
            for (int32_t x = 0; x < n; ++x) {
                const Pixel& p = pixels[size_t(x)];
                SetPixel(raster, x, 0,
                         std::vector<double>(p.colour.begin(), p.colour.begin() + stride), p.shape,
                         p.opacity);
            }
            if (space.process == 3)
                raster.FlattenOnColor(GORGBValue(paper.b0, paper.b1, paper.b2));
            else
                raster.FlattenOnColor(GOCMYKValue(paper.b0, paper.b1, paper.b2, paper.b3));
            const double b[4] = {paper.b0, paper.b1, paper.b2, paper.b3};
            for (int32_t x = 0; x < n; ++x) {
                SCOPED_TRACE(x);
                const Pixel& p = pixels[size_t(x)];
                const double a = p.shape * p.opacity;
                const std::vector<double> c = Colour(raster, x, 0);
                for (int32_t k = 0; k < stride; ++k) {
                    const double expected = k < space.process
                                                ? (1 - a) * b[k] + a * p.colour[size_t(k)]
                                                : a * p.colour[size_t(k)];
                    EXPECT_EQ(0, std::memcmp(&c[size_t(k)], &expected, sizeof(double)))
                        << "channel " << k << ": " << c[size_t(k)] << " for " << expected;
                }
                EXPECT_EQ(raster.GetShapePlane()[x], 1);
                EXPECT_EQ(raster.GetOpacityPlane()[x], 1);
            }
        }
    }
}

// Flattening in steps (the paper, the initial pixel, then the rows one by one or in ranges, in
// any order, ranges reaching past the bounds) gives every pixel the blend bit for bit, and the
// initial pixel and written columns of flattening at once: blank and flat rasters with rows written
// in part under coverage and at partial opacity, rows written whole and rows nothing reached, and
// the same written out whole; gray, RGB, RGB with spots and CMYK, over a paper with a signed zero.
TEST_F(GprRasterSpotTest, FlatteningRowByRowGivesEveryPixelTheBlend) {
    const Bounds bounds(-3, 0, 13, 6);
    struct Space {
        const char* name;
        const char* family;
        bool spots;
    };
    const Space spaces[] = {{"gray", "DeviceGray", false},
                            {"RGB", "DeviceRGB", false},
                            {"RGB with spots", "DeviceRGB", true},
                            {"CMYK", "DeviceCMYK", false}};
    // Row ranges of the steps, in the order given.
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> orders = {
        {{5, 6}, {4, 5}, {3, 4}, {2, 3}, {1, 2}, {0, 1}},
        {{-5, 2}, {2, 100}},
        {{2, 4}, {0, 1}, {5, 9}, {1, 2}, {4, 5}},
    };
    std::vector<uint8_t> coverage(32);
    for (size_t k = 0; k < coverage.size(); ++k)
        coverage[k] = k % 3 == 0 ? 255 : uint8_t((k * 41) % 256);
    for (const Space& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        const GOCMYKValue flatColour(0.1, 0.2, 0.3, 0.4);
        const GORGBValue rgbPaper(0.9, -0.0, 0.8);
        const GOCMYKValue cmykPaper(0.05, -0.0, 0.1, 0);
        const GOColorValue& paper =
            space.family[6] == 'R' ? static_cast<const GOColorValue&>(rgbPaper) : cmykPaper;
        for (const bool flat : {false, true}) {
            for (const bool whole : {false, true}) {
                for (size_t o = 0; o < orders.size(); ++o) {
                    SCOPED_TRACE(std::string(space.name) + (flat ? ", flat" : ", blank") +
                                 (whole ? ", written out" : "") + ", order " + std::to_string(o));
                    auto make = [&] {
                        auto r = flat ? std::make_unique<GprRaster>(bounds, false, flatColour,
                                                                    process, inks, nullptr)
                                      : std::make_unique<GprRaster>(bounds, false, process, inks,
                                                                    nullptr);
                        GprChannelValues paint = Channels({0.7, 0.0, 0.5, 0.25});
                        paint.mSpotValues.Append(0.6);
                        GprOpacityParameters half;
                        half.mOpacityFactor = 0.5;
                        r->CompositeColorRow(-1, 6, 1, paint, half, coverage.data(), 255,
                                             GprBlendKernels::kNormal, GprPaintMask());
                        r->CompositeColorRow(-3, 13, 2, paint, GprOpacityParameters(), nullptr, 255,
                                             GprBlendKernels::kNormal, GprPaintMask());
                        r->CompositeColorRow(4, 9, 4, paint, GprOpacityParameters(),
                                             coverage.data() + 5, 255, GprBlendKernels::kNormal,
                                             GprPaintMask());
                        if (whole)
                            r->WriteOutAll();
                        return r;
                    };
                    const std::unique_ptr<GprRaster> once = make();
                    const std::unique_ptr<GprRaster> steps = make();
                    // The pixels before flattening, every one written out.
                    const std::unique_ptr<GprRaster> before = make();
                    before->WriteOutAll();
                    once->FlattenOnColor(paper);
                    std::vector<double> paperValues;
                    steps->PaperValues(paper, paperValues);
                    steps->FlattenInitialPixel(paperValues.data());
                    for (const auto& range : orders[o])
                        steps->FlattenRows(range.first, range.second, paperValues.data());
                    ASSERT_EQ(once->HasUnwrittenPixels(), steps->HasUnwrittenPixels());
                    const int32_t stride = once->GetStride();
                    if (once->HasUnwrittenPixels())
                        EXPECT_EQ(0,
                                  std::memcmp(once->GetUnwrittenPixel(), steps->GetUnwrittenPixel(),
                                              sizeof(double) * size_t(stride + 2)));
                    for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                        int32_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
                        once->GetWrittenColumns(y, a0, a1);
                        steps->GetWrittenColumns(y, b0, b1);
                        EXPECT_EQ(a0, b0) << "row " << y;
                        EXPECT_EQ(a1, b1) << "row " << y;
                    }
                    // Every pixel (1 - a) x paper + a x colour on the process channels, a x
                    // value on the spot channels, shape and opacity 1.
                    const int32_t process = once->GetProcessCount();
                    int32_t differing = 0;
                    for (int32_t i = 0; i < before->GetPixelCount(); ++i) {
                        const double a = before->GetShapePlane()[i] * before->GetOpacityPlane()[i];
                        for (int32_t k = 0; k < stride; ++k) {
                            const double c = before->GetColorPlane()[i * stride + k];
                            const double expected =
                                k < process ? (1 - a) * paperValues[size_t(k)] + a * c : a * c;
                            const double got = steps->GetColorPlane()[i * stride + k];
                            differing += std::memcmp(&got, &expected, sizeof(double)) != 0;
                        }
                        differing += steps->GetShapePlane()[i] != 1;
                        differing += steps->GetOpacityPlane()[i] != 1;
                    }
                    EXPECT_EQ(differing, 0);
                }
            }
        }
    }
}

// A blank or flat raster writes its planes out only where operations reach. Every sequence of
// operations gives, bit for bit, the planes it gives on the same raster written out whole at
// once; row segments read on the way agree too. Sequences: spans that grow a row's written
// columns to the left, to the right, around a gap and to the whole width, coverage and masks,
// colour runs, sources whose unwritten pixels have shape 0 (passed over) or 1 (composited), the
// source deferred or written out, flattening, a factor-2 reduction; RGB (the three-channel
// flattening), RGB with two spots and CMYK.
TEST_F(GprRasterSpotTest, DeferredPixelsGiveThePlanesOfARasterWrittenOutAtOnce) {
    enum class Op {
        kFill,
        kAttenuate,
        kRuns,
        kBlankSource,
        kFlatSource,
        kFlatten,
        kSegment,
        kHalve
    };
    struct Step {
        Op op;
        int32_t y;
        int32_t x0;
        int32_t x1;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Bounds bounds(-3, 2, 13, 8); // 16 x 6
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"flattened only", {{Op::kFlatten, 0, 0, 0}}},
        {"one span, flattened",
         {{Op::kFill, 4, 2, 6}, {Op::kSegment, 4, 0, 8}, {Op::kFlatten, 0, 0, 0}}},
        {"spans growing left and right and across a gap",
         {{Op::kFill, 3, 4, 6},
          {Op::kFill, 3, 1, 2},
          {Op::kFill, 3, 9, 11},
          {Op::kAttenuate, 3, -10, 0},
          {Op::kFill, 3, 5, 12},
          {Op::kSegment, 3, -3, 13},
          {Op::kFlatten, 0, 0, 0}}},
        {"spans clipped at the bounds and whole rows",
         {{Op::kFill, 2, -20, 40},
          {Op::kFill, 7, 12, 30},
          {Op::kFill, 5, -30, -2},
          {Op::kFill, 1, 0, 5},
          {Op::kFill, 8, 0, 5},
          {Op::kRuns, 6, -5, 14},
          {Op::kFlatten, 0, 0, 0}}},
        {"every row whole",
         {{Op::kFill, 2, -3, 13},
          {Op::kFill, 3, -3, 13},
          {Op::kFill, 4, -3, 13},
          {Op::kFill, 5, -3, 13},
          {Op::kFill, 6, -3, 13},
          {Op::kFill, 7, -3, 13},
          {Op::kFlatten, 0, 0, 0}}},
        {"sources with shape 0 and 1",
         {{Op::kBlankSource, 4, -3, 13},
          {Op::kFlatSource, 5, 0, 4},
          {Op::kBlankSource, 6, 3, 9},
          {Op::kSegment, 6, -3, 13},
          {Op::kFlatten, 0, 0, 0}}},
        {"flattened twice with fills between",
         {{Op::kFlatten, 0, 0, 0}, {Op::kFill, 4, 0, 3}, {Op::kFlatten, 0, 0, 0}}},
        {"halved", {{Op::kFill, 4, 1, 7}, {Op::kRuns, 3, 2, 9}, {Op::kHalve, 0, 0, 0}}},
    };
    struct Space {
        const char* name;
        const char* family;
        bool spots;
    };
    const Space spaces[] = {{"RGB", "DeviceRGB", false},
                            {"RGB with spots", "DeviceRGB", true},
                            {"CMYK", "DeviceCMYK", false}};
    // Coverage for 128 columns from a span's start: full, none and partial bytes mixed.
    std::vector<uint8_t> coverageBytes(128);
    for (size_t k = 0; k < coverageBytes.size(); ++k)
        coverageBytes[k] = k % 5 == 0 ? 255 : uint8_t((k * 37) % 256);
    const uint8_t* coverage = coverageBytes.data();
    for (const Space& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        for (const bool flat : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(space.name) + (flat ? ", flat: " : ", blank: ") + c.name);
                const GORGBValue rgb(0.1, 0.2, 0.3);
                const GOCMYKValue cmyk(0.1, 0.2, 0.3, 0.4);
                const GOColorValue& colour =
                    space.family[6] == 'C' ? static_cast<const GOColorValue&>(cmyk) : rgb;
                auto make = [&] {
                    return flat
                               ? std::make_unique<GprRaster>(bounds, false, colour, process, inks,
                                                             nullptr)
                               : std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                };
                const std::unique_ptr<GprRaster> deferred = make();
                const std::unique_ptr<GprRaster> whole = make();
                ASSERT_TRUE(deferred->HasUnwrittenPixels());
                whole->WriteOutAll();
                ASSERT_FALSE(whole->HasUnwrittenPixels());
                GprChannelValues paint = PaintWithTwoSpots();
                GprChannelValues other = Channels({0.3, 0.9, 0.15, 0.0});
                GprOpacityParameters half;
                half.mOpacityFactor = 0.75;
                for (const bool onDeferred : {true, false}) {
                    GprRaster& r = onDeferred ? *deferred : *whole;
                    for (const Step& step : c.steps) {
                        switch (step.op) {
                        case Op::kFill:
                            r.CompositeColorRow(step.x0, step.x1, step.y, paint, half, coverage + 3,
                                                255, GprBlendKernels::kNormal, GprPaintMask());
                            break;
                        case Op::kAttenuate:
                            r.AttenuateShape(step.x0, step.x1, step.y, nullptr, 100);
                            break;
                        case Op::kRuns: {
                            const int32_t lengths[3] = {3, 2, 40};
                            const GprChannelValues* colours[3] = {&paint, &other, &paint};
                            r.CompositeColorRuns(step.x0, step.y, lengths, colours, 3,
                                                 GprOpacityParameters(), coverage, 255,
                                                 GprBlendKernels::kMultiply, GprPaintMask());
                            break;
                        }
                        case Op::kBlankSource:
                        case Op::kFlatSource: {
                            // The same source, deferred for the deferred raster, written out
                            // for the other.
                            const bool blankSource = step.op == Op::kBlankSource;
                            const Bounds sourceBounds(-1, 1, 11, 9);
                            auto source =
                                blankSource
                                    ? std::make_unique<GprRaster>(sourceBounds, false, process,
                                                                  inks, nullptr)
                                    : std::make_unique<GprRaster>(sourceBounds, false, colour,
                                                                  process, inks, nullptr);
                            source->CompositeColorRow(2, 5, step.y, other, GprOpacityParameters(),
                                                      nullptr, 255, GprBlendKernels::kNormal,
                                                      GprPaintMask());
                            source->CompositeColorRow(7, 8, step.y + 1, paint,
                                                      GprOpacityParameters(), nullptr, 200,
                                                      GprBlendKernels::kNormal, GprPaintMask());
                            if (!onDeferred)
                                source->WriteOutAll();
                            for (int32_t y = step.y - 1; y <= step.y + 2; ++y)
                                r.CompositeRasterRow(step.x0, step.x1, y, *source,
                                                     GprPaintAttributes(), GSmartPtr<GCConverter>(),
                                                     half, coverage, 255, GprBlendKernels::kNormal,
                                                     GprPaintMask());
                            break;
                        }
                        case Op::kFlatten:
                            if (space.family[6] == 'C')
                                r.FlattenOnColor(GOCMYKValue(0.05, 0, 0.1, 0));
                            else
                                r.FlattenOnColor(GORGBValue(0.9, 1, 0.8));
                            break;
                        case Op::kSegment:
                            break;
                        case Op::kHalve:
                            r.Downsample(2);
                            break;
                        }
                    }
                }
                // Row segments read from the deferred raster, before anything else writes it
                // out, against the whole one.
                for (const Step& step : c.steps) {
                    if (step.op != Op::kSegment)
                        continue;
                    GprRasterRow a(deferred->GetColorContext());
                    GprRasterRow b(whole->GetColorContext());
                    deferred->GetRowSegment(step.x0, step.x1, step.y, a);
                    whole->GetRowSegment(step.x0, step.x1, step.y, b);
                    ASSERT_EQ(a.mValues.GetCount(), b.mValues.GetCount());
                    EXPECT_EQ(0, std::memcmp(a.mValues.GetElements(), b.mValues.GetElements(),
                                             sizeof(double) * size_t(a.mValues.GetCount())));
                    EXPECT_EQ(0, std::memcmp(a.mShapes.GetElements(), b.mShapes.GetElements(),
                                             sizeof(double) * size_t(a.mShapes.GetCount())));
                    EXPECT_EQ(0, std::memcmp(a.mOpacities.GetElements(), b.mOpacities.GetElements(),
                                             sizeof(double) * size_t(a.mOpacities.GetCount())));
                }
                ASSERT_EQ(deferred->GetBounds().mX0, whole->GetBounds().mX0);
                ASSERT_EQ(deferred->GetBounds().mY1, whole->GetBounds().mY1);
                rasterplanes::ExpectPlanesBitEqual(*deferred, *whole);
                EXPECT_FALSE(deferred->HasUnwrittenPixels());
            }
        }
    }
}

// A source over pixels still holding a blank raster's initial pixel (shape 0) composites onto
// it without the pixel being written out first. Each source gives, bit for bit, what it gives on
// the same raster written out whole: fills opaque or not under full, partial and no coverage,
// under a soft mask, of opacity 0, of factors outside 0..1 and NaN, under Multiply; colour runs;
// rows of values with shapes 0, -0, partial, tiny and NaN, opacities 0 and partial, colours NaN
// and outside 0..1, under Normal, Screen and Hue; rows of a blank and of a flat raster. Each
// over a row written nowhere before, written in the middle, on the right or the left (the
// columns between written out), written whole, and one pixel; on gray, RGB with two spots and
// CMYK rasters, blank, blank knockout and flat.
TEST_F(GprRasterSpotTest, SourcesOntoUnwrittenPixelsGiveTheCompositorsResultBitForBit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    enum class Source { kFill, kRuns, kValues, kBlankRaster, kFlatRaster };
    struct Case {
        const char* name;
        Source source;
        double shapeFactor;
        double opacityFactor;
        bool coverage;
        bool softMask;
        int32_t blendMode;
        // The coverage bytes come in runs of one to seven equal bytes.
        bool coverageRuns = false;
    };
    const int32_t normal = GprBlendKernels::kNormal;
    const std::vector<Case> cases = {
        {"opaque fill", Source::kFill, 1, 1, false, false, normal},
        {"opaque fill under coverage", Source::kFill, 1, 1, true, false, normal},
        {"translucent fill under coverage", Source::kFill, 1, 0.35, true, false, normal},
        {"fill of opacity 0", Source::kFill, 1, 0, false, false, normal},
        {"fill under a soft mask", Source::kFill, 1, 0.8, true, true, normal},
        {"fill of shape factor 1.5", Source::kFill, 1.5, 1, true, false, normal},
        {"fill of opacity -0.5", Source::kFill, 1, -0.5, false, false, normal},
        {"fill of NaN opacity", Source::kFill, 1, nan, false, false, normal},
        {"fill of NaN shape", Source::kFill, nan, 1, true, false, normal},
        {"opaque fill under Multiply", Source::kFill, 1, 1, true, false,
         GprBlendKernels::kMultiply},
        {"opaque fill under coverage runs", Source::kFill, 1, 1, true, false, normal, true},
        {"translucent fill under coverage runs", Source::kFill, 1, 0.35, true, false, normal, true},
        {"fill of shape factor 1.5 under coverage runs", Source::kFill, 1.5, 1, true, false, normal,
         true},
        {"fill of NaN opacity under coverage runs", Source::kFill, 1, nan, true, false, normal,
         true},
        {"fill under Multiply and coverage runs", Source::kFill, 1, 0.8, true, false,
         GprBlendKernels::kMultiply, true},
        {"fill under a soft mask and coverage runs", Source::kFill, 1, 0.8, true, true, normal,
         true},
        {"opaque runs", Source::kRuns, 1, 1, false, false, normal},
        {"runs under coverage and Multiply", Source::kRuns, 1, 0.6, true, false,
         GprBlendKernels::kMultiply},
        {"runs under a soft mask", Source::kRuns, 1, 1, true, true, normal},
        {"values", Source::kValues, 1, 1, false, false, normal},
        {"values at half opacity under Screen", Source::kValues, 1, 0.5, false, false,
         GprBlendKernels::kScreen},
        {"values under Hue", Source::kValues, 1, 1, false, false, GprBlendKernels::kHue},
        {"values under a soft mask", Source::kValues, 0.9, 1, false, true, normal},
        {"rows of a blank raster", Source::kBlankRaster, 1, 1, true, false, normal},
        {"rows of a flat raster", Source::kFlatRaster, 1, 1, false, false, normal},
        {"rows of a flat raster under coverage and Multiply", Source::kFlatRaster, 1, 0.7, true,
         false, GprBlendKernels::kMultiply},
    };
    // Per row: the columns written before (none when from >= to) and the source's columns.
    struct Row {
        int32_t before0, before1, x0, x1;
    };
    const Row rows[] = {{0, 0, -3, 13}, {2, 5, -3, 13},   {9, 12, 0, 4},
                        {0, 3, 7, 13},  {-3, 13, -3, 13}, {0, 0, 5, 6}};
    const Bounds bounds(-3, 0, 13, 6);
    struct Space {
        const char* name;
        const char* family;
        bool spots;
    };
    const Space spaces[] = {{"gray", "DeviceGray", false},
                            {"RGB with spots", "DeviceRGB", true},
                            {"CMYK", "DeviceCMYK", false}};
    std::vector<uint8_t> coverageBytes(64);
    for (size_t k = 0; k < coverageBytes.size(); ++k)
        coverageBytes[k] = k % 4 == 0 ? 255 : k % 7 == 0 ? 0 : uint8_t((k * 53) % 256);
    // Runs of 1, 2, ... 7 equal bytes, full and empty coverage among them.
    std::vector<uint8_t> runBytes;
    for (int32_t run = 0; runBytes.size() < coverageBytes.size(); ++run)
        for (int32_t k = 0; k <= run % 7 && runBytes.size() < coverageBytes.size(); ++k)
            runBytes.push_back(run % 3 == 0 ? 255 : run % 5 == 0 ? 0 : uint8_t(run * 37));
    // The values' pattern per column: shapes, opacities and colour values.
    const double shapes[] = {1, 0, 0.5, nan, -0.0, 1, 0.999, 1e-300};
    const double opacities[] = {1, 0.3, 1, 1, 1, 0, 1, 0.5};
    const double values[] = {0.2, nan, 0.9, -0.25, 1.5, 0.0, 0.61, 0.33, 1, 0.07, 0.5};
    for (const Space& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        const GOCMYKValue flatColour(0.1, 0.2, 0.3, 0.4);
        for (const int32_t kind : {0, 1, 2}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(space.name) +
                             (kind == 0   ? ", blank: "
                              : kind == 1 ? ", blank knockout: "
                                          : ", flat: ") +
                             c.name);
                auto make = [&](const Bounds& b) -> std::unique_ptr<GprRaster> {
                    if (kind == 1)
                        return std::make_unique<GprRaster>(
                            b, false, GprColorContext(nullptr, true, process, inks, nullptr));
                    if (kind == 2)
                        return std::make_unique<GprRaster>(b, false, flatColour, process, inks,
                                                           nullptr);
                    return std::make_unique<GprRaster>(b, false, process, inks, nullptr);
                };
                const std::unique_ptr<GprRaster> deferred = make(bounds);
                const std::unique_ptr<GprRaster> whole = make(bounds);
                whole->WriteOutAll();
                const int32_t stride = whole->GetStride();
                GprChannelValues paint = Channels({0.7, 0.05, 0.5, 0.25});
                GprChannelValues other = Channels({0.3, 0.9, 0.15, 0.0});
                if (space.spots) {
                    paint.mSpotValues.Append(0.6);
                    paint.mSpotValues.Append(0.3);
                    other.mSpotValues.Append(0.1);
                }
                GprOpacityParameters parameters;
                parameters.mShapeFactor = c.shapeFactor;
                parameters.mOpacityFactor = c.opacityFactor;
                if (c.softMask) {
                    GprRaster* mask = Blank("DeviceGray", Bounds(-1, 0, 8, 6)).release();
                    parameters.mSoftMask = GSmartPtr<GprRaster>(mask);
                    for (int32_t y = 0; y < 6; ++y)
                        for (int32_t x = -1; x < 8; ++x)
                            SetPixel(*mask, x, y, {0}, (x + 2) % 3 == 0 ? 1 : 0.6,
                                     (x + y) % 4 == 0 ? 0 : 0.25 * ((x + y) % 4));
                    parameters.mOutsideShape = 1;
                    parameters.mOutsideOpacity = 0.4;
                }
                std::vector<double> rowColours(size_t(64) * size_t(stride));
                std::vector<double> rowShapes(64);
                std::vector<double> rowOpacities(64);
                for (size_t i = 0; i < 64; ++i) {
                    rowShapes[i] = shapes[i % 8];
                    rowOpacities[i] = opacities[i % 8];
                    for (int32_t k = 0; k < stride; ++k)
                        rowColours[i * size_t(stride) + size_t(k)] =
                            values[(i * 3 + size_t(k)) % 11];
                }
                std::unique_ptr<GprRaster> source;
                if (c.source == Source::kBlankRaster || c.source == Source::kFlatRaster) {
                    const Bounds sourceBounds(-5, -1, 15, 7);
                    source = c.source == Source::kBlankRaster
                                 ? std::make_unique<GprRaster>(sourceBounds, false, process, inks,
                                                               nullptr)
                                 : std::make_unique<GprRaster>(sourceBounds, false, flatColour,
                                                               process, inks, nullptr);
                    for (int32_t y = 0; y < 6; ++y) {
                        source->CompositeColorRow(-4, 3 + y, y, paint, GprOpacityParameters(),
                                                  nullptr, 255, normal, GprPaintMask());
                        source->CompositeColorRow(6, 14, y, other, GprOpacityParameters(),
                                                  coverageBytes.data() + y, 255, normal,
                                                  GprPaintMask());
                    }
                }
                const uint8_t* coverage =
                    c.coverage ? (c.coverageRuns ? runBytes.data() : coverageBytes.data())
                               : nullptr;
                for (GprRaster* r : {deferred.get(), whole.get()}) {
                    for (int32_t y = 0; y < 6; ++y) {
                        const Row& row = rows[y];
                        if (row.before0 < row.before1)
                            r->CompositeColorRow(row.before0, row.before1, y, other,
                                                 GprOpacityParameters(), nullptr, 200, normal,
                                                 GprPaintMask());
                        switch (c.source) {
                        case Source::kFill:
                            r->CompositeColorRow(row.x0, row.x1, y, paint, parameters, coverage,
                                                 255, c.blendMode, GprPaintMask());
                            break;
                        case Source::kRuns: {
                            const int32_t lengths[4] = {4, 1, 3, 30};
                            const GprChannelValues* colours[4] = {&paint, &other, &paint, &other};
                            r->CompositeColorRuns(row.x0, y, lengths, colours, 4, parameters,
                                                  coverage, 255, c.blendMode, GprPaintMask());
                            break;
                        }
                        case Source::kValues:
                            r->CompositeValuesRow(row.x0, row.x1, y, rowColours.data(),
                                                  rowShapes.data(), rowOpacities.data(), parameters,
                                                  c.blendMode, GprPaintMask());
                            break;
                        case Source::kBlankRaster:
                        case Source::kFlatRaster:
                            r->CompositeRasterRow(row.x0, row.x1, y, *source, GprPaintAttributes(),
                                                  GSmartPtr<GCConverter>(), parameters, coverage,
                                                  255, c.blendMode, GprPaintMask());
                            break;
                        }
                    }
                }
                rasterplanes::ExpectPlanesBitEqual(*deferred, *whole);
            }
        }
    }
}

// Coverage rows onto unwritten pixels through the per-byte tables give the pixels computed
// pixel by pixel, to the bit: every byte value, runs of equal bytes, rows one after the other
// under different factors (opaque, translucent, opacity 0, a shape factor above 1 and a NaN
// opacity that leave the shortcut for the compositor), on gray, RGB, CMYK and RGB with two spots
// (a loop per stride and the loop of any stride).
TEST_F(GprRasterSpotTest, CoverageRowsByTablesGiveThePixelsComputedPixelByPixel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Factors {
        double shape;
        double opacity;
        int32_t blendMode;
    };
    const Factors factors[] = {
        {1, 1, GprBlendKernels::kNormal},   {1, 0.35, GprBlendKernels::kNormal},
        {1, 0, GprBlendKernels::kNormal},   {1.5, 1, GprBlendKernels::kNormal},
        {1, nan, GprBlendKernels::kNormal}, {0.8, 0.6, GprBlendKernels::kMultiply},
        {1, 1, GprBlendKernels::kNormal}};
    struct Space {
        const char* name;
        const char* family;
        bool spots;
    };
    const Space spaces[] = {{"gray", "DeviceGray", false},
                            {"RGB", "DeviceRGB", false},
                            {"CMYK", "DeviceCMYK", false},
                            {"RGB with spots", "DeviceRGB", true}};
    // Every byte once in a scrambled order, then runs of one to nine equal bytes.
    std::vector<uint8_t> bytes;
    for (int32_t k = 0; k < 256; ++k)
        bytes.push_back(uint8_t((k * 97 + 13) % 256));
    for (int32_t run = 0; run < 40; ++run)
        for (int32_t k = 0; k <= run % 9; ++k)
            bytes.push_back(run % 4 == 0 ? 255 : run % 5 == 0 ? 0 : uint8_t(run * 59));
    const int32_t width = int32_t(bytes.size());
    const Bounds bounds(-2, 0, width - 2, 8);
    for (const Space& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        {
            SCOPED_TRACE(space.name);
            const auto paintRaster = [&](bool, std::unique_ptr<GprRaster>& r) {
                r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                ASSERT_TRUE(r->HasUnwrittenPixels());
                GprChannelValues paint = Channels({0.7, 0.05, 0.5, 0.25});
                if (space.spots) {
                    paint.mSpotValues.Append(0.6);
                    paint.mSpotValues.Append(0.3);
                }
                // Row y under factors y, each row's bytes shifted so that rows differ; the last
                // row is painted twice, the second time over pixels already written.
                for (int32_t y = 0; y < 8; ++y) {
                    const Factors& f = factors[size_t(y) % std::size(factors)];
                    GprOpacityParameters parameters;
                    parameters.mShapeFactor = f.shape;
                    parameters.mOpacityFactor = f.opacity;
                    const int32_t shift = (y * 11) % 7;
                    r->CompositeColorRow(-2 + shift, width - 2, y, paint, parameters, bytes.data(),
                                         255, f.blendMode, GprPaintMask());
                    if (y == 7)
                        r->CompositeColorRow(-2, width / 2, y, paint, parameters, bytes.data(), 255,
                                             f.blendMode, GprPaintMask());
                }
            };
            ExpectSwitchPaintsBitEqual(&GprRaster::SetCoverageOntoInitialTables, paintRaster);
        }
    }
}

// Coverage rows onto unwritten pixels pixel by pixel give the pixels of the loop over runs of
// equal bytes, to the bit: RGB and CMYK (the strides that go pixel by pixel) and RGB with spots
// (which keeps the runs), a paint within 0..1 and one outside it (whose bytes the compositor
// takes, a run at a time), rows of every byte, of runs of one to nine bytes and of long runs of 0
// and 255 as the columns between and inside glyphs give them, under factors that stay or change
// from row to row. Pixel by pixel, the colours copied as one block from the table of their
// origins give those chosen and copied value by value, to the bit, over the same rows, and the
// table's pixels give those worked out pixel by pixel without it, the paint outside 0..1 (NaN
// and -0 among its values) too. Strides
// of three and four made with spots (gray with two, RGB with one) go pixel by pixel too. The rows
// run over whole rasters and over rasters whose edges cut them inside runs (the coverage going
// on past the right edge); the last row's bytes end in a run the compositor takes, and the
// coverage is sized to its bytes, so that a run looked for past the row's end reads or writes
// out of bounds.
TEST_F(GprRasterSpotTest, CoverageRowsPixelByPixelGiveThePixelsOfTheRunLoop) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Space {
        const char* family;
        int32_t spots;
    };
    const Space spaces[] = {
        {"DeviceRGB", 0}, {"DeviceCMYK", 0}, {"DeviceRGB", 2}, {"DeviceGray", 2}, {"DeviceRGB", 1}};
    struct Paint {
        const char* name;
        double values[4];
    };
    const Paint paints[] = {{"within 0..1", {0.7, 0.05, 0.5, 0.25}},
                            {"outside 0..1", {1.5, -0.0, nan, -0.25}}};
    struct Factors {
        double shape;
        double opacity;
    };
    const Factors factors[] = {{1, 1},   {1, 1},   {1, 0.35}, {1, 0}, {1.5, 1},
                               {1, nan}, {0.6, 1}, {-0.0, 1}, {1, 1}, {1, nan}};
    const int32_t rows = int32_t(std::size(factors));
    std::vector<uint8_t> built;
    for (int32_t k = 0; k < 256; ++k)
        built.push_back(uint8_t((k * 151 + 7) % 256));
    for (int32_t run = 0; run < 30; ++run)
        built.insert(built.end(), size_t(run % 9 + 1), uint8_t(run % 3 == 0 ? 0 : run * 37));
    built.insert(built.end(), 21, 0);
    built.insert(built.end(), 13, 255);
    built.insert(built.end(), 9, 0);
    built.insert(built.end(), 11, 200);
    const std::vector<uint8_t> bytes(built.begin(), built.end());
    const int32_t width = int32_t(bytes.size());
    struct Edges {
        const char* name;
        int32_t x0;
        int32_t x1;
    };
    // The right edge cut inside the last run of 200, the left one inside the rows' first bytes.
    const Edges edges[] = {{"whole rows", 0, width}, {"rows cut inside runs", 3, width - 5}};
    struct Switch {
        const char* name;
        void (*set)(bool);
    };
    const Switch switches[] = {{"pixel by pixel", &GprRaster::SetCoverageOntoInitialByPixel},
                               {"copies as blocks", &GprRaster::SetCoverageOntoInitialCopies},
                               {"two a step", &GprRaster::SetCoverageOntoInitialPairs},
                               {"tables", &GprRaster::SetCoverageOntoInitialTables}};
    for (const Switch& compared : switches) {
        for (const Space& space : spaces) {
            for (const Paint& paint : paints) {
                for (const Edges& edge : edges) {
                    SCOPED_TRACE(std::string(compared.name) + ", " + space.family + " with " +
                                 std::to_string(space.spots) + " spots, " + paint.name + ", " +
                                 edge.name);
                    const auto paintRaster = [&](bool, std::unique_ptr<GprRaster>& r) {
                        const GSharedObject<GprInkChannelMap> inks = space.spots == 0 ? InkMap()
                                                                     : space.spots == 2
                                                                         ? SpotMap()
                                                                         : SpotMap(space.spots);
                        r = std::make_unique<GprRaster>(Bounds(edge.x0, 0, edge.x1, rows), false,
                                                        GprProcessSpace(DeviceSpace(space.family)),
                                                        inks, nullptr);
                        ASSERT_TRUE(r->HasUnwrittenPixels());
                        const double* v = paint.values;
                        GprChannelValues colour = Channels({v[0], v[1], v[2], v[3]});
                        const double spotValues[] = {0.6, -0.0};
                        for (int32_t k = 0; k < space.spots; ++k)
                            colour.mSpotValues.Append(spotValues[k]);
                        for (int32_t y = 0; y < rows; ++y) {
                            GprOpacityParameters parameters;
                            parameters.mShapeFactor = factors[size_t(y)].shape;
                            parameters.mOpacityFactor = factors[size_t(y)].opacity;
                            const int32_t shift = (y * 7) % 5;
                            r->CompositeColorRow(shift, width, y, colour, parameters,
                                                 bytes.data() + shift, 255,
                                                 GprBlendKernels::kNormal, GprPaintMask());
                        }
                    };
                    ExpectSwitchPaintsBitEqual(compared.set, paintRaster);
                }
            }
        }
    }
}

// Coverage rows painted onto several rasters in turn, as an inner render (a soft mask, a pattern
// cell) paints its own rows between two rows of the outer on the same thread, give the pixels
// computed pixel by pixel, to the bit: each raster its own stride and initial pixel, the rows
// under factors that change from row to row or stay (signed zeros, opacity 0, factors above 1,
// below 0 and NaN), a source of values outside 0..1, signed zeros and a NaN.
TEST_F(GprRasterSpotTest, CoverageRowsOntoRastersInTurnGiveThePixelsComputedPixelByPixel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Space {
        const char* family;
        bool spots;
    };
    const Space spaces[] = {
        {"DeviceGray", false}, {"DeviceCMYK", true}, {"DeviceRGB", false}, {"DeviceCMYK", false}};
    const int32_t rasterCount = int32_t(std::size(spaces));
    struct Factors {
        double shape;
        double opacity;
    };
    const Factors factors[] = {{1, 0.5}, {1, 0.5}, {-0.0, 1},   {0, 1},     {1, -0.0},
                               {1, 0},   {0.6, 1}, {1.25, 0.5}, {1, 1.5},   {1, -0.5},
                               {nan, 1}, {1, nan}, {nan, 1},    {0.3, 0.9}, {1, 1}};
    const int32_t rows = int32_t(std::size(factors));
    std::vector<uint8_t> bytes;
    for (int32_t k = 0; k < 256; ++k)
        bytes.push_back(uint8_t((k * 37 + 5) % 256));
    for (int32_t run = 0; run < 24; ++run)
        bytes.insert(bytes.end(), size_t(run % 6 + 1), uint8_t(run % 3 == 0 ? 255 : run * 41));
    const int32_t width = int32_t(bytes.size());
    const Bounds bounds(0, 0, width, rows);
    std::vector<std::unique_ptr<GprRaster>> rasters[2];
    for (const bool tables : {false, true}) {
        GprRaster::SetCoverageOntoInitialTables(tables);
        std::vector<std::unique_ptr<GprRaster>>& made = rasters[tables ? 1 : 0];
        for (const Space& space : spaces)
            made.push_back(std::make_unique<GprRaster>(
                bounds, false, GprProcessSpace(DeviceSpace(space.family)),
                space.spots ? SpotMap() : InkMap(), nullptr));
        GprChannelValues paint = Channels({1.5, -0.0, nan, -0.25});
        paint.mSpotValues.Append(2);
        paint.mSpotValues.Append(-0.0);
        // Row y of every raster in turn, the rasters' order turning with the row; then, on
        // row y of the first raster, a second row under the next row's factors.
        for (int32_t y = 0; y < rows; ++y) {
            for (int32_t n = 0; n < rasterCount; ++n) {
                const int32_t r = (n + y) % rasterCount;
                GprOpacityParameters parameters;
                parameters.mShapeFactor = factors[size_t(y)].shape;
                parameters.mOpacityFactor = factors[size_t(y)].opacity;
                const int32_t shift = (y * 5 + r * 3) % 11;
                made[size_t(r)]->CompositeColorRow(shift, width, y, paint, parameters, bytes.data(),
                                                   255, GprBlendKernels::kNormal, GprPaintMask());
            }
            GprOpacityParameters next;
            next.mShapeFactor = factors[size_t(y + 1) % size_t(rows)].shape;
            next.mOpacityFactor = factors[size_t(y + 1) % size_t(rows)].opacity;
            made[0]->CompositeColorRow(width / 2, width, y, paint, next, bytes.data() + 3, 255,
                                       GprBlendKernels::kNormal, GprPaintMask());
        }
    }
    GprRaster::SetCoverageOntoInitialTables(true);
    for (int32_t r = 0; r < rasterCount; ++r) {
        SCOPED_TRACE(r);
        const GprRaster& a = *rasters[0][size_t(r)];
        const GprRaster& b = *rasters[1][size_t(r)];
        rasterplanes::ExpectPlanesBitEqual(a, b);
    }
}

// Rows of source values onto unwritten pixels, runs of opaque pixels copied as blocks, give the
// pixels composited pixel by pixel, to the bit: opaque runs of every length between pixels of
// shape 0, partial and NaN shapes, opacities outside 0..1 and signed zeros; full factors and,
// leaving the copies alone, others and a soft mask; rows reaching over columns written before;
// gray, RGB, CMYK and RGB with two spots.
TEST_F(GprRasterSpotTest, OpaqueRunCopiesGiveThePixelsCompositedPixelByPixel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Opaque runs of 1 to 7 pixels, each after a pixel that is not opaque.
    const double notOpaque[][2] = {{0, 1},   {0.5, 1},  {1, 0.25}, {nan, 1},  {1, nan},
                                   {1, 1.5}, {-0.0, 1}, {1, -0.0}, {1.25, 1}, {1, 0}};
    std::vector<double> rowShapes;
    std::vector<double> rowOpacities;
    for (int32_t run = 0; run < 30; ++run) {
        const double* odd = notOpaque[size_t(run) % std::size(notOpaque)];
        rowShapes.push_back(odd[0]);
        rowOpacities.push_back(odd[1]);
        rowShapes.insert(rowShapes.end(), size_t(run % 7 + 1), 1.0);
        rowOpacities.insert(rowOpacities.end(), size_t(run % 7 + 1), 1.0);
    }
    const int32_t width = int32_t(rowShapes.size());
    struct Factors {
        double shape;
        double opacity;
        bool softMask;
    };
    const Factors factors[] = {{1, 1, false}, {1, 0.5, false}, {0.75, 1, false},
                               {1, 1, true},  {1, 1, false},   {1, 1, false}};
    const int32_t rows = int32_t(std::size(factors));
    const Bounds bounds(-3, 0, width - 3, rows);
    for (const SpotSpace& space : kSpotSpaces) {
        SCOPED_TRACE(std::string(space.family) + (space.spots ? " with spots" : ""));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        std::unique_ptr<GprRaster> rasters[2];
        for (const bool copies : {false, true}) {
            GprRaster::SetOpaqueRunCopies(copies);
            std::unique_ptr<GprRaster>& r = rasters[copies ? 1 : 0];
            r = std::make_unique<GprRaster>(
                bounds, false, GprProcessSpace(DeviceSpace(space.family)), inks, nullptr);
            ASSERT_TRUE(r->HasUnwrittenPixels());
            const int32_t stride = r->GetStride();
            std::vector<double> colours(size_t(width) * size_t(stride));
            for (size_t i = 0; i < colours.size(); ++i)
                colours[i] = i % 13 == 0 ? -0.0 : i % 17 == 0 ? 1.5 : double((i * 29) % 97) / 96;
            auto* mask =
                new GprRaster(Bounds(4, 0, width / 2, rows), false,
                              GprProcessSpace(DeviceSpace("DeviceGray")), InkMap(), nullptr);
            const GSmartPtr<GprRaster> softMask(mask);
            double* maskShapes = mask->GetShapePlane().GetElements();
            for (int32_t i = 0; i < mask->GetPixelCount(); ++i)
                maskShapes[i] = i % 3 == 0 ? 1 : 0.6;
            for (int32_t y = 0; y < rows; ++y) {
                const Factors& f = factors[size_t(y)];
                GprOpacityParameters parameters;
                parameters.mShapeFactor = f.shape;
                parameters.mOpacityFactor = f.opacity;
                if (f.softMask)
                    parameters.mSoftMask = softMask;
                // The next to last row has columns written before in its middle, the last one
                // at its start.
                if (y == rows - 2)
                    r->CompositeColorRow(20, 40, y, Channels({0.2, 0.4, 0.6, 0.8}),
                                         GprOpacityParameters(), nullptr, 255,
                                         GprBlendKernels::kNormal, GprPaintMask());
                const int32_t from = y == rows - 1 ? -3 : -3 + y % 4;
                if (y == rows - 1)
                    r->CompositeValuesRow(-3, 10, y, colours.data(), rowShapes.data(),
                                          rowOpacities.data(), parameters, GprBlendKernels::kNormal,
                                          GprPaintMask());
                const int32_t skip = from + 3;
                r->CompositeValuesRow(from, width - 3, y, colours.data() + skip * stride,
                                      rowShapes.data() + skip, rowOpacities.data() + skip,
                                      parameters, GprBlendKernels::kNormal, GprPaintMask());
            }
        }
        GprRaster::SetOpaqueRunCopies(true);
        rasterplanes::ExpectPlanesBitEqual(*rasters[0], *rasters[1]);
        // The rows painted: some pixels took the source's colour.
        const GprDoubleArray& shapes = rasters[1]->GetShapePlane();
        EXPECT_GT(std::count(shapes.GetElements(), shapes.GetElements() + shapes.GetCount(), 1.0),
                  int64_t(width));
    }
}

// Rows of a raster source through coverage bytes copy the opaque runs under bytes of 255 as
// blocks and give the pixels composited pixel by pixel, to the bit: runs cut by bytes below 255
// and by source pixels that are not opaque, under full factors and (composited pixel by pixel
// either way) under a partial opacity; RGB, and CMYK with two spots.
TEST_F(GprRasterSpotTest, OpaqueRunCopiesUnderCoverageBytesGiveThePixelsCompositedPixelByPixel) {
    std::vector<uint8_t> coverage(64);
    for (size_t k = 0; k < coverage.size(); ++k)
        coverage[k] = k % 9 == 4 ? uint8_t(254) : k % 7 == 0 ? 0 : k % 5 == 1 ? 128 : 255;
    const Bounds bounds(-2, 0, 40, 2);
    for (const bool spots : {false, true}) {
        SCOPED_TRACE(spots ? "CMYK with spots" : "RGB");
        const GprProcessSpace process(DeviceSpace(spots ? "DeviceCMYK" : "DeviceRGB"));
        const GSharedObject<GprInkChannelMap> inks = spots ? SpotMap() : InkMap();
        GprRaster source(Bounds(-4, 0, 44, 2), false, process, inks, nullptr);
        GprChannelValues paint = PaintWithTwoSpots();
        GprOpacityParameters partial;
        partial.mOpacityFactor = 0.5;
        for (int32_t y = 0; y < 2; ++y) {
            // Opaque source pixels but for three of a partial opacity.
            source.CompositeColorRow(-4, 10 + y, y, paint, GprOpacityParameters(), nullptr, 255,
                                     GprBlendKernels::kNormal, GprPaintMask());
            source.CompositeColorRow(10 + y, 13 + y, y, Channels({0.1, 0.9, 0.2, 0.4}), partial,
                                     nullptr, 255, GprBlendKernels::kNormal, GprPaintMask());
            source.CompositeColorRow(13 + y, 44, y, paint, GprOpacityParameters(), nullptr, 255,
                                     GprBlendKernels::kNormal, GprPaintMask());
        }
        const auto paintRaster = [&](bool, std::unique_ptr<GprRaster>& r) {
            r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
            r->CompositeRasterRow(-2, 40, 0, source, GprPaintAttributes(), GSmartPtr<GCConverter>(),
                                  GprOpacityParameters(), coverage.data(), 0,
                                  GprBlendKernels::kNormal, GprPaintMask());
            GprOpacityParameters lower;
            lower.mOpacityFactor = 0.75;
            r->CompositeRasterRow(-2, 40, 1, source, GprPaintAttributes(), GSmartPtr<GCConverter>(),
                                  lower, coverage.data() + 3, 0, GprBlendKernels::kNormal,
                                  GprPaintMask());
        };
        ExpectSwitchPaintsBitEqual(&GprRaster::SetOpaqueRunCopies, paintRaster);
    }
}

// Opaque runs of colours side by side copied onto the initial pixel with the runs' total and
// whether they are all one pixel long given by the caller give, to the bit, the pixels of the
// copy that adds the lengths again: runs all of one pixel, mixed with longer ones, with lengths
// of 0 and below, inside the row, over its left and right ends and wholly outside it; with the
// block copies on and off; gray, RGB, CMYK and RGB with two spots (which composites the runs).
TEST_F(GprRasterSpotTest, RunTotalsPassedOnGiveThePixelsOfTotalsAddedAgain) {
    struct RunRow {
        const char* what;
        int32_t xFrom;
        std::vector<int32_t> lengths;
    };
    const RunRow runRows[] = {{"ones inside", 3, std::vector<int32_t>(9, 1)},
                              {"ones over the left end", -6, std::vector<int32_t>(13, 1)},
                              {"ones over the right end", 30, std::vector<int32_t>(11, 1)},
                              {"mixed inside", 1, {1, 1, 3, 1, 0, 2, 1, 1, 1, 1, 5, 1}},
                              {"mixed over both ends", -4, {2, 1, 1, -3, 7, 1, 1, 9, 1, 12, 1, 4}},
                              {"ones then one long", 0, {1, 1, 1, 1, 1, 1, 1, 1, 26}},
                              {"outside", 45, {1, 3, 1}}};
    const int32_t rows = int32_t(std::size(runRows));
    const Bounds bounds(-2, 0, 36, rows);
    struct CopiesScope {
        ~CopiesScope() { GprRaster::SetOpaqueRunCopies(true); }
    } restore;
    for (const SpotSpace& space : kSpotSpaces) {
        SCOPED_TRACE(std::string(space.family) + (space.spots ? " with spots" : ""));
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        for (const bool copies : {true, false}) {
            SCOPED_TRACE(copies ? "block copies" : "run by run");
            GprRaster::SetOpaqueRunCopies(copies);
            const auto paintRaster = [&](bool, std::unique_ptr<GprRaster>& r) {
                r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                const int32_t width = r->GetStride();
                for (int32_t y = 0; y < rows; ++y) {
                    const RunRow& row = runRows[y];
                    const int32_t runs = int32_t(row.lengths.size());
                    std::vector<double> values(size_t(runs) * size_t(width));
                    for (size_t i = 0; i < values.size(); ++i)
                        values[i] = double((i * 31 + size_t(y) * 7) % 89) / 88;
                    r->CompositeColorRuns(row.xFrom, y, row.lengths.data(), values.data(), width,
                                          runs, GprOpacityParameters(), nullptr, 255,
                                          GprBlendKernels::kNormal, GprPaintMask());
                }
            };
            ExpectSwitchPaintsBitEqual(&GprRaster::SetRunTotalsPassedOn, paintRaster);
        }
    }
}

// Pixels repeated over runs from registers give the bits of the pixels copied by doubling blocks
// and filled value by value: runs of 2 to 37 pixels (shorter than, as long as and longer than a
// period of stores, whole periods and periods with values left over) of an opaque colour, of a
// colour under a constant coverage, of solid spans claimed at once and of source pixels of
// shape 0 onto the initial pixel; strides 1 to 6 (Gray, Gray with a spot, RGB, CMYK, RGB and
// CMYK with two spots), the last two taking the copies either way.
TEST_F(GprRasterSpotTest, PixelsRepeatedFromRegistersGiveThePixelsCopiedByBlocks) {
    const int32_t lengths[] = {2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 16, 17, 24, 25, 31, 37};
    const int32_t count = int32_t(std::size(lengths));
    const Bounds bounds(-3, 0, 45, 4 * count);
    GprChannelValues paint = PaintWithTwoSpots();
    GprOpacityParameters partial;
    partial.mOpacityFactor = 0.625;
    for (const StrideSpace& space : kStrideSpaces) {
        SCOPED_TRACE(space.name);
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap(space.spots) : InkMap();
        int32_t stride = 0;
        const auto paintRaster = [&](bool, std::unique_ptr<GprRaster>& r) {
            r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
            stride = r->GetStride();
            GprDoubleArray colour;
            r->ChannelsOnRaster(paint, colour);
            GprBlendKernels kernels(GprBlendKernels::kNormal, GprPaintMask(), r->GetProcessCount(),
                                    r->GetSpotCount());
            for (int32_t k = 0; k < count; ++k) {
                const int32_t n = lengths[k];
                const int32_t x = -3 + k % 4;
                const int32_t y = 4 * k;
                r->CompositeColorRow(x, x + n, y, paint, GprOpacityParameters(), nullptr, 255,
                                     GprBlendKernels::kNormal, GprPaintMask());
                r->CompositeColorRow(x + 1, x + 1 + n, y + 1, paint, partial, nullptr, 140,
                                     GprBlendKernels::kNormal, GprPaintMask());
                // Two solid spans apart, claimed at once, the second of full coverage.
                const GprRaster::ColorSpan spans[2] = {{x, x + n, nullptr, 200},
                                                       {x + n + 2, x + 2 * n + 2, nullptr, 255}};
                r->CompositeColorSpans(y + 2, spans, 2, colour, kernels, GprOpacityParameters());
                // Source pixels of shape 0 between opaque ones.
                std::vector<double> colours(size_t(n + 2) * size_t(stride), 0.375);
                std::vector<double> shapes(size_t(n + 2), 0.0);
                std::vector<double> opacities(size_t(n + 2), 1.0);
                shapes.front() = 1;
                shapes.back() = 1;
                r->CompositeValuesRow(x, x + n + 2, y + 3, colours.data(), shapes.data(),
                                      opacities.data(), GprOpacityParameters(),
                                      GprBlendKernels::kNormal, GprPaintMask());
            }
        };
        ExpectSwitchPaintsBitEqual(&GprRaster::SetRepeatedPixelStores, paintRaster);
        EXPECT_EQ(stride, (space.family[6] == 'G'   ? 1
                           : space.family[6] == 'R' ? 3
                                                    : 4) +
                              space.spots);
    }
}

// Opaque columns that keep no span take shape and opacity 1 stored four ones a register as filled
// plane by plane, and nothing past them: 1 to 3 columns (too few for one store) and 4 to 37
// columns, as many whole stores and one short of it, claimed or copied onto the initial pixel from
// their finished pixels, from the row's first column and up to its last, between rows painted
// before them with partial shape and opacity (a one stored before the row's first column or past
// its last lands in such a row: an unwritten column of the row would take the initial pixel when
// written out and hide it); in RGB and CMYK.
TEST_F(GprRasterSpotTest, ClaimedOnesFourLanesGiveTheOnesOfFillsPlaneByPlane) {
    const int32_t widths[] = {1, 2, 3, 4, 5, 7, 8, 15, 16, 17, 19, 31, 32, 33, 37};
    const Bounds bounds(-3, 0, 37, 3);
    const GprChannelValues below = Channels({0.2, 0.9, 0.15, 0.4});
    GprOpacityParameters partial;
    partial.mShapeFactor = 0.75;
    partial.mOpacityFactor = 0.625;
    for (const char* family : {"DeviceRGB", "DeviceCMYK"}) {
        const GprProcessSpace process(DeviceSpace(family));
        // The rows above and below, painted before the n opaque columns from column at on, the
        // way `copied` says.
        const auto paintRaster = [&](std::unique_ptr<GprRaster>& r, int32_t at, int32_t n,
                                     bool copied) {
            r = std::make_unique<GprRaster>(bounds, false, process, InkMap(), nullptr);
            for (const int32_t y : {0, 2})
                r->CompositeColorRow(bounds.mX0, bounds.mX1, y, below, partial, nullptr, 255,
                                     GprBlendKernels::kNormal, GprPaintMask());
            if (n == 0)
                return;
            const int32_t stride = r->GetStride();
            if (copied) {
                std::vector<double> colours(size_t(n) * size_t(stride));
                for (size_t k = 0; k < colours.size(); ++k)
                    colours[k] = double(k % 9) / 8;
                const std::vector<double> ones(size_t(n), 1.0);
                const std::vector<uint8_t> covers(size_t(n), 255);
                std::vector<double> finished(size_t(n) * size_t(r->FinishedStride()), -1.0);
                ASSERT_TRUE(r->FinishValuesOntoInitial(n, colours.data(), ones.data(), ones.data(),
                                                       covers.data(), GprOpacityParameters(),
                                                       GprBlendKernels::kNormal, finished.data()));
                const GprRaster::ValuePiece piece{
                    at,          at + n,        colours.data(), ones.data(),
                    ones.data(), covers.data(), finished.data()};
                r->CompositeValuePieces(1, &piece, 1, GprOpacityParameters(),
                                        GprBlendKernels::kNormal, GprPaintMask());
                return;
            }
            double* colours = r->OpaquePixelsOntoInitial(at, at + n, 1);
            ASSERT_NE(colours, nullptr);
            for (int32_t k = 0; k < n * stride; ++k)
                colours[k] = double(k % 9) / 8;
            r->ClaimOpaquePixels(at, at + n, 1);
        };
        std::unique_ptr<GprRaster> guards;
        paintRaster(guards, bounds.mX0, 0, false);
        ASSERT_TRUE(guards);
        for (const int32_t n : widths) {
            for (const bool atEnd : {false, true}) {
                for (const bool copied : {false, true}) {
                    SCOPED_TRACE(std::string(family) + ", " + std::to_string(n) + " columns " +
                                 (copied ? "copied " : "claimed ") +
                                 (atEnd ? "up to the last" : "from the first"));
                    const int32_t from = atEnd ? bounds.mX1 - n : bounds.mX0;
                    ExpectSwitchPaintsBitEqual(&GprRaster::SetClaimedOnesFourLanes,
                                               [&](bool, std::unique_ptr<GprRaster>& r) {
                                                   paintRaster(r, from, n, copied);
                                               });
                    std::unique_ptr<GprRaster> raster;
                    paintRaster(raster, from, n, copied);
                    ASSERT_TRUE(raster);
                    for (int32_t y = 0; y < 3; ++y)
                        for (int32_t x = bounds.mX0; x < bounds.mX1; ++x) {
                            SCOPED_TRACE("column " + std::to_string(x) + ", row " +
                                         std::to_string(y));
                            const int32_t i = raster->GetPixelIndex(x, y);
                            const bool opaque = y == 1 && x >= from && x < from + n;
                            EXPECT_EQ(raster->GetShapePlane()[i],
                                      opaque ? 1.0 : guards->GetShapePlane()[i]);
                            EXPECT_EQ(raster->GetOpacityPlane()[i],
                                      opaque ? 1.0 : guards->GetOpacityPlane()[i]);
                        }
                }
            }
        }
    }
}

// Pixels repeated from registers write their runs and nothing past them, as the copies do: each
// run of 2 to 17 or 37 pixels ends against a pixel painted before it (pixels not yet written
// take the initial pixel when written out, which would hide values stored past a run), over the
// kinds of runs repeated (an opaque colour, a constant coverage, a run of one coverage byte,
// solid spans claimed at once, source pixels of shape 0, a colour over pixels painted alike);
// and rasters one row wide end each kind of run at their last pixel, their planes fresh from
// the heap, so that a store past the run falls past the plane; strides 1 to 6.
TEST_F(GprRasterSpotTest, PixelsRepeatedFromRegistersStayWithinTheirRuns) {
    const int32_t lengths[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 37};
    const int32_t count = int32_t(std::size(lengths));
    constexpr int32_t kRowsPerRun = 6;
    GprChannelValues paint = PaintWithTwoSpots();
    GprChannelValues under = Channels({0.2, 0.9, 0.15, 0.4});
    under.mSpotValues.Append(0.1);
    under.mSpotValues.Append(0.8);
    GprChannelValues guard = Channels({0.95, 0.35, 0.8, 0.05});
    guard.mSpotValues.Append(0.45);
    guard.mSpotValues.Append(0.55);
    GprOpacityParameters partial;
    partial.mOpacityFactor = 0.625;
    const GprPaintMask none;
    const int32_t normal = GprBlendKernels::kNormal;
    // The run of kind `kind` and length n from column x on row y; the guards it ends against
    // where `guarded`.
    const auto paintRun = [&](GprRaster& r, int32_t kind, int32_t x, int32_t n, int32_t y,
                              bool guarded) {
        const auto guardAt = [&](int32_t column) {
            if (guarded)
                r.CompositeColorRow(column, column + 1, y, guard, GprOpacityParameters(), nullptr,
                                    255, normal, none);
        };
        GprDoubleArray colour;
        r.ChannelsOnRaster(paint, colour);
        GprBlendKernels kernels(GprBlendKernels::kNormal, GprPaintMask(), r.GetProcessCount(),
                                r.GetSpotCount());
        const std::vector<uint8_t> bytes(size_t(n), 90);
        std::vector<double> colours(size_t(n) * size_t(r.GetStride()), 0.375);
        std::vector<double> shapes(size_t(n), 0.0);
        std::vector<double> opacities(size_t(n), 1.0);
        shapes.front() = 1;
        switch (kind) {
        case 0:
            guardAt(x + n);
            r.CompositeColorRow(x, x + n, y, paint, GprOpacityParameters(), nullptr, 255, normal,
                                none);
            break;
        case 1:
            guardAt(x + n);
            r.CompositeColorRow(x, x + n, y, paint, partial, nullptr, 140, normal, none);
            break;
        case 2:
            guardAt(x + n);
            r.CompositeColorRow(x, x + n, y, paint, partial, bytes.data(), 0, normal, none);
            break;
        case 3: {
            // A solid span of partial coverage, then, a painted pixel apart, one of full
            // coverage ending the run; a run of two or three alone.
            const int32_t half = n < 4 ? n : n / 2;
            guardAt(x + half);
            guardAt(x + n);
            const GprRaster::ColorSpan spans[2] = {{x, x + half, nullptr, 200},
                                                   {x + half + 1, x + n, nullptr, 255}};
            r.CompositeColorSpans(y, spans, n < 4 ? 1 : 2, colour, kernels, GprOpacityParameters());
            break;
        }
        case 4:
            guardAt(x + n);
            r.CompositeValuesRow(x, x + n, y, colours.data(), shapes.data(), opacities.data(),
                                 GprOpacityParameters(), normal, none);
            break;
        default:
            guardAt(x + n);
            r.CompositeColorRow(x, x + n, y, under, GprOpacityParameters(), nullptr, 255, normal,
                                none);
            r.CompositeColorRow(x, x + n, y, paint, partial, nullptr, 140, normal, none);
            break;
        }
    };
    for (const StrideSpace& space : kStrideSpaces) {
        SCOPED_TRACE(space.name);
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap(space.spots) : InkMap();
        {
            SCOPED_TRACE("runs ending against painted pixels");
            const Bounds bounds(-3, 0, 45, kRowsPerRun * count);
            ExpectSwitchPaintsBitEqual(
                &GprRaster::SetRepeatedPixelStores, [&](bool, std::unique_ptr<GprRaster>& r) {
                    r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                    for (int32_t k = 0; k < count; ++k)
                        for (int32_t kind = 0; kind < kRowsPerRun; ++kind)
                            paintRun(*r, kind, -3 + k % 4, lengths[k], kRowsPerRun * k + kind,
                                     true);
                });
        }
        for (const int32_t n : lengths) {
            for (int32_t kind = 0; kind < kRowsPerRun; ++kind) {
                SCOPED_TRACE(testing::Message()
                             << "run of kind " << kind << " over the whole row of " << n);
                ExpectSwitchPaintsBitEqual(
                    &GprRaster::SetRepeatedPixelStores, [&](bool, std::unique_ptr<GprRaster>& r) {
                        GprRaster::ReleaseKeptPlanes();
                        r = std::make_unique<GprRaster>(Bounds(0, 0, n, 1), false, process, inks,
                                                        nullptr);
                        paintRun(*r, kind, 0, n, 0, false);
                    });
            }
        }
    }
}

// Rows of values through coverage bytes give the pixels a source raster holding those values
// gives through the same bytes, to the bit, where the rows run past the raster's left edge, its
// right edge or both and lie above or below it: the bytes of a row count from its first column
// wherever the raster cuts it; Normal and Multiply, with and without a soft mask, onto a blank
// and a flat raster; RGB, and CMYK with two spots.
TEST_F(GprRasterSpotTest, ValueRowsThroughCoverageBytesAtTheRastersEdgesGiveTheSourcesPixels) {
    std::vector<uint8_t> coverage(64);
    for (size_t k = 0; k < coverage.size(); ++k)
        coverage[k] = k % 7 == 0 ? 255 : k % 5 == 0 ? 0 : uint8_t((k * 41 + 3) % 256);
    const Bounds bounds(0, 0, 20, 4);
    struct Row {
        int32_t y;
        int32_t from;
        int32_t to;
    };
    const Row rows[] = {{0, -6, 12}, {1, 5, 27}, {2, -9, 30}, {3, 3, 17}, {-1, -4, 10}, {4, 0, 8}};
    for (const bool spots : {false, true}) {
        const GprProcessSpace process(DeviceSpace(spots ? "DeviceCMYK" : "DeviceRGB"));
        const GSharedObject<GprInkChannelMap> inks = spots ? SpotMap() : InkMap();
        GprRaster source(Bounds(-10, -1, 31, 5), false, process, inks, nullptr);
        GprChannelValues paint = PaintWithTwoSpots();
        GprOpacityParameters partial;
        partial.mOpacityFactor = 0.6;
        for (int32_t y = -1; y < 5; ++y) {
            source.CompositeColorRow(-10, 2 + 3 * y, y, paint, GprOpacityParameters(), nullptr, 255,
                                     GprBlendKernels::kNormal, GprPaintMask());
            source.CompositeColorRow(4 + y, 31, y, Channels({0.1, 0.9, 0.2, 0.4}), partial,
                                     coverage.data() + 5 + y, 255, GprBlendKernels::kNormal,
                                     GprPaintMask());
        }
        source.WriteOutAll();
        const int32_t stride = source.GetStride();
        const int32_t sourceWidth = source.GetBounds().Width();
        for (const int32_t mode : {GprBlendKernels::kNormal, GprBlendKernels::kMultiply}) {
            for (const bool masked : {false, true}) {
                for (const bool flat : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << (spots ? "CMYK with spots" : "RGB") << ", mode " << mode
                                 << (masked ? ", masked" : "") << (flat ? ", flat" : ", blank"));
                    GprOpacityParameters parameters;
                    parameters.mOpacityFactor = 0.8;
                    if (masked) {
                        auto* mask = new GprRaster(Bounds(2, 0, 18, 4), false,
                                                   GprProcessSpace(DeviceSpace("DeviceGray")),
                                                   InkMap(), nullptr);
                        parameters.mSoftMask = GSmartPtr<GprRaster>(mask);
                        double* maskShapes = mask->GetShapePlane().GetElements();
                        for (int32_t i = 0; i < mask->GetPixelCount(); ++i)
                            maskShapes[i] = i % 3 == 0 ? 1 : 0.45;
                        parameters.mOutsideShape = 1;
                        parameters.mOutsideOpacity = 0.3;
                    }
                    std::unique_ptr<GprRaster> rasters[2];
                    for (const bool values : {false, true}) {
                        std::unique_ptr<GprRaster>& r = rasters[values ? 1 : 0];
                        if (flat)
                            r = std::make_unique<GprRaster>(bounds, false,
                                                            GOCMYKValue(0.1, 0.2, 0.3, 0.4),
                                                            process, inks, nullptr);
                        else
                            r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                        for (const Row& row : rows) {
                            const uint8_t* bytes = coverage.data() + (row.to - row.from) % 9;
                            if (!values) {
                                r->CompositeRasterRow(row.from, row.to, row.y, source,
                                                      GprPaintAttributes(),
                                                      GSmartPtr<GCConverter>(), parameters, bytes,
                                                      0, mode, GprPaintMask());
                                continue;
                            }
                            const int64_t at = int64_t(row.y + 1) * sourceWidth + (row.from + 10);
                            r->CompositeValuesRow(row.from, row.to, row.y,
                                                  source.GetColorPlane().GetElements() +
                                                      at * stride,
                                                  source.GetShapePlane().GetElements() + at,
                                                  source.GetOpacityPlane().GetElements() + at,
                                                  bytes, parameters, mode, GprPaintMask());
                        }
                        r->WriteOutAll();
                    }
                    rasterplanes::ExpectPlanesBitEqual(*rasters[0], *rasters[1]);
                }
            }
        }
    }
}

// Opaque source pixels onto pixels written before take the source's channels, shape 1 and
// opacity 1 without the compositor and give the pixels composited pixel by pixel, to the bit:
// written pixels of shape and alpha 0 or 1 and of partial, NaN and infinite ones under opaque,
// partial and NaN sources, Normal under full factors and, leaving the copies alone, under a
// partial opacity or shape, through Multiply and through coverage bytes below 255 or a constant
// byte below it (of a source raster's rows); gray, RGB, CMYK and RGB with two spots; onto a raster
// of its own, a knockout one and a group over a backdrop of partial alpha (whose compositor
// weighs the source by the backdrop's alpha too).
TEST_F(GprRasterSpotTest, OpaqueSourcesOntoWrittenPixelsGiveThePixelsCompositedPixelByPixel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The written pixels: each (shape, opacity) painted onto the initial pixel first. 1 united
    // with 0.001 or 0.013 (a + b - ab) rounds to just below 1.
    const double written[][2] = {{1, 1},     {1, 0},   {1, 0.5},    {1, 0.001}, {1, 0.013},
                                 {0.001, 0}, {0.5, 1}, {0.25, 0.6}, {0, 1},     {1, 1e-300},
                                 {nan, 1},   {1, nan}, {1, inf},    {0.999, 1}};
    // The source pixels: mostly opaque.
    const double sources[][2] = {{1, 1},   {1, 1}, {1, 1},   {0.5, 1}, {1, 1},
                                 {1, 0.5}, {1, 1}, {nan, 1}, {1, 1}};
    const int32_t width = int32_t(std::size(written) * std::size(sources));
    std::vector<double> destinationShapes;
    std::vector<double> destinationOpacities;
    std::vector<double> sourceShapes;
    std::vector<double> sourceOpacities;
    for (const auto& w : written) {
        for (const auto& source : sources) {
            destinationShapes.push_back(w[0]);
            destinationOpacities.push_back(w[1]);
            sourceShapes.push_back(source[0]);
            sourceOpacities.push_back(source[1]);
        }
    }
    // Rows of source values, or rows of a raster of those values through coverage bytes (among
    // them 255 and bytes below it) or one constant byte below 255.
    enum Through { kValues, kBytes, kConstant };
    struct Row {
        double shape;
        double opacity;
        int32_t blendMode;
        Through through;
    };
    const Row rowCases[] = {
        {1, 1, GprBlendKernels::kNormal, kValues},   {1, 0.5, GprBlendKernels::kNormal, kValues},
        {1, 1, GprBlendKernels::kMultiply, kValues}, {0.5, 1, GprBlendKernels::kNormal, kValues},
        {1, 1, GprBlendKernels::kNormal, kBytes},    {1, 1, GprBlendKernels::kNormal, kConstant}};
    const int32_t rows = int32_t(std::size(rowCases));
    std::vector<uint8_t> bytes(static_cast<size_t>(width));
    for (size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = k % 3 == 0 ? uint8_t(255) : k % 3 == 1 ? uint8_t(128) : uint8_t(254);
    const char* const contexts[] = {"isolated", "knockout", "over a backdrop"};
    for (const SpotSpace& space : kSpotSpaces) {
        for (const char* context : contexts) {
            SCOPED_TRACE(std::string(space.family) + (space.spots ? " with spots, " : ", ") +
                         context);
            const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
            const GprProcessSpace process(DeviceSpace(space.family));
            const Bounds bounds(0, 0, width, rows);
            // The backdrop: a colour of partial alpha, another one per column.
            std::unique_ptr<GprRaster> backdrop;
            if (context[0] == 'o') {
                backdrop = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                const int32_t stride = backdrop->GetStride();
                std::vector<double> colour(size_t(width) * size_t(stride));
                std::vector<double> shapes(colour.size() / size_t(stride), 1.0);
                std::vector<double> opacities(shapes.size());
                for (int32_t x = 0; x < width; ++x) {
                    for (int32_t k = 0; k < stride; ++k)
                        colour[size_t(x * stride + k)] = double((x * 13 + k * 7) % 89) / 88;
                    opacities[size_t(x)] = 0.1 + double(x % 7) / 10;
                }
                for (int32_t y = 0; y < rows; ++y)
                    backdrop->CompositeValuesRow(0, width, y, colour.data(), shapes.data(),
                                                 opacities.data(), GprOpacityParameters(),
                                                 GprBlendKernels::kNormal, GprPaintMask());
            }
            // The source raster: the source values on every row.
            GprRaster source(bounds, false, process, inks, nullptr);
            const int32_t stride = source.GetStride();
            std::vector<double> under(size_t(width) * size_t(stride));
            std::vector<double> over(under.size());
            for (size_t i = 0; i < under.size(); ++i) {
                under[i] = double((i * 37) % 101) / 100;
                over[i] = double((i * 29) % 97) / 96;
            }
            for (int32_t y = 0; y < rows; ++y)
                source.CompositeValuesRow(0, width, y, over.data(), sourceShapes.data(),
                                          sourceOpacities.data(), GprOpacityParameters(),
                                          GprBlendKernels::kNormal, GprPaintMask());
            const auto paintRaster = [&](bool, std::unique_ptr<GprRaster>& r) {
                r = RasterInContext(context, bounds, process, inks, backdrop.get());
                for (int32_t y = 0; y < rows; ++y) {
                    const Row& row = rowCases[y];
                    r->CompositeValuesRow(0, width, y, under.data(), destinationShapes.data(),
                                          destinationOpacities.data(), GprOpacityParameters(),
                                          GprBlendKernels::kNormal, GprPaintMask());
                    GprOpacityParameters parameters;
                    parameters.mShapeFactor = row.shape;
                    parameters.mOpacityFactor = row.opacity;
                    if (row.through == kValues)
                        r->CompositeValuesRow(0, width, y, over.data(), sourceShapes.data(),
                                              sourceOpacities.data(), parameters, row.blendMode,
                                              GprPaintMask());
                    else
                        r->CompositeRasterRow(
                            0, width, y, source, GprPaintAttributes(), GSmartPtr<GCConverter>(),
                            parameters, row.through == kBytes ? bytes.data() : nullptr,
                            row.through == kBytes ? 0 : 128, row.blendMode, GprPaintMask());
                }
            };
            ExpectSwitchPaintsBitEqual(&GprRaster::SetOpaqueRunCopies, paintRaster);
        }
    }
}

// Runs of alike pixels found plane by plane, each plane of a row looked along once, are the runs
// found pixel by pixel, to the bit: written pixels and source rows whose planes (destination
// colour, shape and opacity, source colour, shape and opacity, coverage bytes) each change on a
// period of its own, now in one plane, now in several, by values apart by a bit (0 and -0, two
// NaNs) among them, source shapes of 0 passed over between them; rows of values in Normal and
// Multiply and constant colours through coverage bytes and under a constant byte, starting at
// each place of a 16-byte step, onto rasters of their own, knockout ones and groups over a
// backdrop, knockout or not; gray, RGB, CMYK and RGB with two spots.
TEST_F(GprRasterSpotTest, AlikeRunScansFindTheRunsFoundPixelByPixel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double otherNan = -std::numeric_limits<double>::quiet_NaN();
    const int32_t width = 160;
    const int32_t rows = 8;
    // Pixel x of a plane changing every period pixels, the period itself changing along the row
    // (runs of 1 to period + 3 pixels): the index of its run.
    const auto runOf = [](int32_t x, int32_t period) {
        int32_t run = 0;
        for (int32_t at = 0, length = 1; at + length <= x; at += length, ++run)
            length = run % (period + 3) + 1;
        return run;
    };
    // Values a run of a plane takes, in turn: some of them equal but for their bits.
    const double values[] = {0.25, 0.0, -0.0, 0.75, nan, otherNan, 1.0, 0.5, 0.125};
    const auto valueOf = [&](int32_t x, int32_t period, double scale) {
        const double v = values[size_t(runOf(x, period)) % std::size(values)];
        return std::isnan(v) || v == 0 ? v : v * scale;
    };
    std::vector<uint8_t> bytes(size_t(width) + 8);
    for (int32_t x = 0; x < int32_t(bytes.size()); ++x)
        bytes[size_t(x)] = uint8_t(runOf(x, 9) % 3 == 0 ? 255 : 40 + (runOf(x, 9) * 53) % 200);
    const char* contexts[] = {"isolated", "knockout", "over a backdrop",
                              "knockout over a backdrop"};
    for (const SpotSpace& space : kSpotSpaces) {
        for (const char* context : contexts) {
            SCOPED_TRACE(std::string(space.family) + (space.spots ? " with spots, " : ", ") +
                         context);
            const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
            const GprProcessSpace process(DeviceSpace(space.family));
            const Bounds bounds(0, 0, width, rows);
            std::unique_ptr<GprRaster> backdrop;
            const bool overBackdrop = std::string(context).find("over") != std::string::npos;
            if (overBackdrop) {
                backdrop = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                const int32_t stride = backdrop->GetStride();
                for (int32_t i = 0; i < width * rows; ++i) {
                    for (int32_t k = 0; k < stride; ++k)
                        backdrop->GetColorPlane()[i * stride + k] = valueOf(i % width, 6 + k, 0.9);
                    backdrop->GetShapePlane()[i] = 1;
                    backdrop->GetOpacityPlane()[i] = 0.5 + 0.25 * (runOf(i % width, 8) % 2);
                }
            }
            const int32_t stride =
                backdrop ? backdrop->GetStride()
                         : GprRaster(bounds, false, process, inks, nullptr).GetStride();
            // The source rows: colour channel k changing every 4 + k pixels, shape every 7 (0, -0
            // and NaN among them), opacity every 11 (in 0.2..1).
            std::vector<double> colours(size_t(width + 8) * size_t(stride));
            std::vector<double> shapes(size_t(width) + 8);
            std::vector<double> opacities(shapes.size());
            for (int32_t x = 0; x < int32_t(shapes.size()); ++x) {
                for (int32_t k = 0; k < stride; ++k)
                    colours[size_t(x * stride + k)] = valueOf(x, 4 + k, 0.8);
                shapes[size_t(x)] = valueOf(x, 7, 1);
                const double opacity = valueOf(x, 11, 1);
                opacities[size_t(x)] = std::isnan(opacity) ? 0.4 : 0.2 + 0.8 * opacity;
            }
            GprChannelValues paint;
            for (int32_t k = 0; k < stride; ++k)
                (k < stride - (space.spots ? 2 : 0) ? paint.mProcessValues : paint.mSpotValues)
                    .Append(0.3 + 0.1 * k);
            const auto paintRaster = [&](bool, std::unique_ptr<GprRaster>& r) {
                if (context[0] == 'k' && backdrop)
                    r = std::make_unique<GprRaster>(
                        bounds, false,
                        GprColorContext(backdrop.get(), true, process, inks, nullptr));
                else
                    r = RasterInContext(context, bounds, process, inks, backdrop.get());
                // The written pixels: colour channel k changing every 5 + k pixels, shape every
                // 6, opacity every 10.
                for (int32_t i = 0; i < width * rows; ++i) {
                    const int32_t x = i % width;
                    for (int32_t k = 0; k < stride; ++k)
                        r->GetColorPlane()[i * stride + k] = valueOf(x, 5 + k, 0.7);
                    r->GetShapePlane()[i] = 0.5 + 0.5 * (runOf(x, 6) % 2);
                    r->GetOpacityPlane()[i] = 0.25 + 0.25 * (runOf(x, 10) % 3);
                }
                for (int32_t y = 0; y < rows; ++y) {
                    const int32_t from = y % 4;
                    GprOpacityParameters parameters;
                    parameters.mOpacityFactor = 0.75;
                    if (y < 4)
                        r->CompositeValuesRow(from, width, y, colours.data() + from * stride,
                                              shapes.data() + from, opacities.data() + from,
                                              y < 2 ? nullptr : bytes.data() + from, parameters,
                                              y % 2 ? GprBlendKernels::kMultiply
                                                    : GprBlendKernels::kNormal,
                                              GprPaintMask());
                    else
                        r->CompositeColorRow(from, width, y, paint, parameters,
                                             y < 6 ? bytes.data() + from : nullptr, 255,
                                             y % 2 ? GprBlendKernels::kMultiply
                                                   : GprBlendKernels::kNormal,
                                             GprPaintMask());
                }
            };
            ExpectSwitchPaintsBitEqual(&GprRaster::SetAlikeRunScans, paintRaster);
        }
    }
}

// Constant colours under a soft mask onto unwritten pixels take the runs of columns alike in
// coverage and mask found plane by plane as found pixel by pixel, to the bit: masks whose shapes
// and opacities change on periods of their own (0 and -0, two NaNs among them), within the row,
// reaching past either end and outside it, with outside values alike with the mask's edge
// columns or not, through coverage bytes and under a constant byte, each row starting at a place
// of a 16-byte step; gray, RGB, CMYK and RGB with two spots.
TEST_F(GprRasterSpotTest, MaskedAlikeRunScansFindTheRunsFoundPixelByPixel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.5, 0.0, -0.0, 0.75, nan, -nan, 1.0, 0.25};
    // Value of a plane at column x, changing on runs of 1 to period + 2 columns.
    const auto valueAt = [&](int32_t x, int32_t period) {
        int32_t run = 0;
        for (int32_t at = 0, length = 1; at + length <= x; at += length, ++run)
            length = run % (period + 2) + 1;
        return values[size_t(run) % std::size(values)];
    };
    const int32_t width = 120;
    const int32_t rows = 6;
    std::vector<uint8_t> bytes(size_t(width) + 8);
    for (size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = (k / 5) % 3 == 0 ? uint8_t(255) : uint8_t(60 + (k / 7) * 11 % 190);
    const struct {
        const char* name;
        int32_t x0;
        int32_t x1;
        double outside;
    } masks[] = {
        {"within the row", 17, 90, 0.5},
        {"past both ends", -10, width + 10, 0.25},
        {"outside alike with its edges", 30, 100, 0.0},
        {"outside the row", width + 5, width + 40, 0.75},
    };
    for (const SpotSpace& space : kSpotSpaces) {
        for (const auto& m : masks) {
            SCOPED_TRACE(std::string(space.family) + (space.spots ? " with spots, " : ", ") +
                         m.name);
            const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
            const GprProcessSpace process(DeviceSpace(space.family));
            const Bounds bounds(0, 0, width, rows);
            auto* mask =
                new GprRaster(Bounds(m.x0, 0, m.x1, rows), false,
                              GprProcessSpace(DeviceSpace("DeviceGray")), InkMap(), nullptr);
            const GSmartPtr<GprRaster> softMask(mask);
            const int32_t maskWidth = m.x1 - m.x0;
            for (int32_t i = 0; i < mask->GetPixelCount(); ++i) {
                const int32_t x = i % maskWidth;
                const double shape = valueAt(x, 6);
                mask->GetShapePlane()[i] = std::isnan(shape) ? shape : 1 - shape;
                mask->GetOpacityPlane()[i] = valueAt(x, 9);
            }
            const auto paintRaster = [&](bool, std::unique_ptr<GprRaster>& r) {
                r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                GprChannelValues paint = Channels({0.3, 0.6, 0.1, 0.2});
                if (space.spots)
                    paint.mSpotValues.Append(0.7);
                for (int32_t y = 0; y < rows; ++y) {
                    GprOpacityParameters parameters;
                    parameters.mSoftMask = softMask;
                    parameters.mOutsideShape = m.outside;
                    parameters.mOutsideOpacity = 1 - m.outside;
                    parameters.mOpacityFactor = y % 3 == 2 ? 0.5 : 1;
                    const int32_t from = y % 4;
                    r->CompositeColorRow(from, width, y, paint, parameters,
                                         y < 3 ? bytes.data() + from : nullptr, 255,
                                         GprBlendKernels::kNormal, GprPaintMask());
                }
            };
            ExpectSwitchPaintsBitEqual(&GprRaster::SetAlikeRunScans, paintRaster);
        }
    }
}

// Runs of alike pixels found plane by plane end where one plane alone changes, as found pixel by
// pixel, to the bit: each plane a look takes (coverage byte; source colour, shape and opacity;
// destination colour, shape and opacity; the backdrop's shape and opacity and the backdrop
// raster's colour; the soft mask's shape and opacity) changing alone after runs of 1 to 7
// pixels, by a value far apart or by its lowest bit, its last channel alone for colours (a spot
// channel with spots), each row starting a pixel further on; rows of values and constant colours
// onto written pixels, groups over a backdrop, knockout or not, and constant colours under a
// soft mask onto unwritten pixels, the mask ending before the row and its rows alike across
// their ends; gray and RGB with two spots.
TEST_F(GprRasterSpotTest, AlikeRunScansEndWhereOnePlaneAloneChanges) {
    enum Plane {
        kCoverage,
        kSourceColor,
        kSourceShape,
        kSourceOpacity,
        kColor,
        kShape,
        kOpacity,
        kBackdropShape,
        kBackdropOpacity,
        kBackdropColor,
        kMaskShape,
        kMaskOpacity,
    };
    enum Context { kValues, kConstant, kOverBackdrop, kKnockoutOverBackdrop, kUnderMask };
    const struct {
        const char* name;
        Context context;
        Plane plane;
    } cases[] = {
        {"values, coverage", kValues, kCoverage},
        {"values, source colour", kValues, kSourceColor},
        {"values, source shape", kValues, kSourceShape},
        {"values, source opacity", kValues, kSourceOpacity},
        {"values, colour", kValues, kColor},
        {"values, shape", kValues, kShape},
        {"values, opacity", kValues, kOpacity},
        {"constant, coverage", kConstant, kCoverage},
        {"constant, colour", kConstant, kColor},
        {"constant, shape", kConstant, kShape},
        {"constant, opacity", kConstant, kOpacity},
        {"over a backdrop, coverage", kOverBackdrop, kCoverage},
        {"over a backdrop, backdrop shape", kOverBackdrop, kBackdropShape},
        {"over a backdrop, backdrop opacity", kOverBackdrop, kBackdropOpacity},
        {"knockout over a backdrop, colour", kKnockoutOverBackdrop, kColor},
        {"knockout over a backdrop, backdrop shape", kKnockoutOverBackdrop, kBackdropShape},
        {"knockout over a backdrop, backdrop opacity", kKnockoutOverBackdrop, kBackdropOpacity},
        {"knockout over a backdrop, backdrop colour", kKnockoutOverBackdrop, kBackdropColor},
        {"under a mask, coverage", kUnderMask, kCoverage},
        {"under a mask, mask shape", kUnderMask, kMaskShape},
        {"under a mask, mask opacity", kUnderMask, kMaskOpacity},
    };
    const int32_t width = 40;
    const int32_t rows = 4;
    // The columns where the changing plane takes its next value: runs of 1 to 7 pixels.
    const int32_t changes[] = {3, 4, 6, 9, 14, 16, 23, 24, 27, 33, 35};
    const auto runAt = [&](int32_t x) {
        return int32_t(std::upper_bound(std::begin(changes), std::end(changes), x) -
                       std::begin(changes));
    };
    // Its values in turn: far apart, then apart by the lowest bit.
    const double steps[] = {0.25, 0.75, std::nextafter(0.75, 1.0)};
    const uint8_t byteSteps[] = {128, 200, 201};
    // The mask's columns 5..29: six changes, so that its last column is alike with the first
    // column of its next row.
    const int32_t maskX0 = 5;
    const int32_t maskX1 = 30;
    for (const SpotSpace& space : {kSpotSpaces[0], kSpotSpaces[3]}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(space.family) + (space.spots ? " with spots, " : ", ") +
                         c.name);
            const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
            const GprProcessSpace process(DeviceSpace(space.family));
            const Bounds bounds(0, 0, width, rows);
            const int32_t stride = GprRaster(bounds, false, process, inks, nullptr).GetStride();
            // The value of a plane at column x: its own unless it is the changing one.
            const auto at = [&](Plane plane, int32_t x, double own) {
                return plane == c.plane ? steps[size_t(runAt(x)) % std::size(steps)] : own;
            };
            // The value of channel k of a colour plane: the last channel alone changes.
            const auto channelAt = [&](Plane plane, int32_t x, int32_t k, double own) {
                return k == stride - 1 ? at(plane, x, own) : own;
            };
            std::vector<uint8_t> bytes(static_cast<size_t>(width));
            std::vector<double> colours(size_t(width) * size_t(stride));
            std::vector<double> shapes(static_cast<size_t>(width));
            std::vector<double> opacities(static_cast<size_t>(width));
            for (int32_t x = 0; x < width; ++x) {
                bytes[size_t(x)] = c.plane == kCoverage
                                       ? byteSteps[size_t(runAt(x)) % std::size(byteSteps)]
                                       : uint8_t(230);
                for (int32_t k = 0; k < stride; ++k)
                    colours[size_t(x * stride + k)] = channelAt(kSourceColor, x, k, 0.3 + 0.1 * k);
                shapes[size_t(x)] = at(kSourceShape, x, 0.9);
                opacities[size_t(x)] = at(kSourceOpacity, x, 0.8);
            }
            std::unique_ptr<GprRaster> backdrop;
            if (c.context == kOverBackdrop || c.context == kKnockoutOverBackdrop) {
                backdrop = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                for (int32_t i = 0; i < width * rows; ++i) {
                    const int32_t x = i % width;
                    for (int32_t k = 0; k < stride; ++k)
                        backdrop->GetColorPlane()[i * stride + k] =
                            channelAt(kBackdropColor, x, k, 0.4);
                    backdrop->GetShapePlane()[i] = at(kBackdropShape, x, 0.85);
                    backdrop->GetOpacityPlane()[i] = at(kBackdropOpacity, x, 0.5);
                }
            }
            GSmartPtr<GprRaster> softMask;
            if (c.context == kUnderMask) {
                auto* mask =
                    new GprRaster(Bounds(maskX0, 0, maskX1, rows), false,
                                  GprProcessSpace(DeviceSpace("DeviceGray")), InkMap(), nullptr);
                softMask = GSmartPtr<GprRaster>(mask);
                for (int32_t i = 0; i < mask->GetPixelCount(); ++i) {
                    const int32_t column = i % (maskX1 - maskX0);
                    mask->GetShapePlane()[i] = at(kMaskShape, column, 0.9);
                    mask->GetOpacityPlane()[i] = at(kMaskOpacity, column, 0.7);
                }
            }
            GprChannelValues paint;
            for (int32_t k = 0; k < stride; ++k)
                (k < stride - (space.spots ? 2 : 0) ? paint.mProcessValues : paint.mSpotValues)
                    .Append(0.2 + 0.15 * k);
            const auto paintRaster = [&](bool, std::unique_ptr<GprRaster>& r) {
                r = backdrop
                        ? std::make_unique<GprRaster>(
                              bounds, false,
                              GprColorContext(backdrop.get(), c.context == kKnockoutOverBackdrop,
                                              process, inks, nullptr))
                        : std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                if (c.context != kUnderMask) {
                    for (int32_t i = 0; i < width * rows; ++i) {
                        const int32_t x = i % width;
                        for (int32_t k = 0; k < stride; ++k)
                            r->GetColorPlane()[i * stride + k] = channelAt(kColor, x, k, 0.6);
                        r->GetShapePlane()[i] = at(kShape, x, 0.7);
                        r->GetOpacityPlane()[i] = at(kOpacity, x, 0.6);
                    }
                }
                for (int32_t y = 0; y < rows; ++y) {
                    const int32_t from = y;
                    GprOpacityParameters parameters;
                    parameters.mOpacityFactor = 0.75;
                    parameters.mSoftMask = softMask;
                    parameters.mOutsideShape = 0.2;
                    parameters.mOutsideOpacity = 0.3;
                    if (c.context == kValues)
                        r->CompositeValuesRow(from, width, y, colours.data() + from * stride,
                                              shapes.data() + from, opacities.data() + from,
                                              bytes.data() + from, parameters,
                                              GprBlendKernels::kNormal, GprPaintMask());
                    else
                        r->CompositeColorRow(from, width, y, paint, parameters, bytes.data() + from,
                                             255, GprBlendKernels::kNormal, GprPaintMask());
                }
            };
            ExpectSwitchPaintsBitEqual(&GprRaster::SetAlikeRunScans, paintRaster);
        }
    }
}

// Rows of source values onto unwritten pixels find their opaque runs four pixels a step and
// write runs of shape 0 as one repeated initial pixel, and give the pixels found pixel by pixel,
// to the bit: opaque runs of 1 to 23 pixels ending at every place of a step, broken by pixels of
// shape 0, -0, NaN and partial shapes and opacities and by runs of 1 to 5 pixels of shape 0,
// rows starting at every column of a step, under full factors, a partial opacity and coverage
// bytes (a byte of 254 at every place of a step); gray, RGB, CMYK and RGB with two spots.
TEST_F(GprRasterSpotTest, OpaqueRunLanesGiveThePixelsFoundPixelByPixel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double breaks[][2] = {{0, 1},   {-0.0, 1}, {nan, 1}, {0.5, 1},
                                {1, 0.5}, {1, nan},  {1, 0},   {0.999, 1}};
    std::vector<double> rowShapes;
    std::vector<double> rowOpacities;
    for (int32_t run = 0; run < 45; ++run) {
        const size_t opaque = size_t((run * 5) % 23 + 1);
        rowShapes.insert(rowShapes.end(), opaque, 1.0);
        rowOpacities.insert(rowOpacities.end(), opaque, 1.0);
        const double* odd = breaks[size_t(run) % std::size(breaks)];
        // Every third break a run of shapes 0, one to five long.
        const size_t count = run % 3 == 0 ? size_t(run % 5 + 1) : 1;
        rowShapes.insert(rowShapes.end(), count, run % 3 == 0 ? 0.0 : odd[0]);
        rowOpacities.insert(rowOpacities.end(), count, odd[1]);
    }
    const int32_t width = int32_t(rowShapes.size());
    std::vector<uint8_t> bytes(size_t(width) + 8);
    for (size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = k % 13 == 0 ? uint8_t(254) : k % 29 == 3 ? uint8_t(0) : uint8_t(255);
    // Rows 0 to 3 start at columns 0 to 3 under full factors, row 4 under a partial opacity,
    // rows 5 to 8 through coverage bytes from four places.
    const int32_t rows = 9;
    const Bounds bounds(0, 0, width, rows);
    for (const SpotSpace& space : kSpotSpaces) {
        SCOPED_TRACE(std::string(space.family) + (space.spots ? " with spots" : ""));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        const GprProcessSpace process(DeviceSpace(space.family));
        GprRaster source(bounds, false, process, inks, nullptr);
        const int32_t stride = source.GetStride();
        std::vector<double> colours(size_t(width) * size_t(stride));
        for (size_t i = 0; i < colours.size(); ++i)
            colours[i] = i % 13 == 0 ? -0.0 : double((i * 29) % 97) / 96;
        for (int32_t y = 0; y < rows; ++y)
            source.CompositeValuesRow(0, width, y, colours.data(), rowShapes.data(),
                                      rowOpacities.data(), GprOpacityParameters(),
                                      GprBlendKernels::kNormal, GprPaintMask());
        std::unique_ptr<GprRaster> rasters[2];
        for (const bool lanes : {false, true}) {
            GprRaster::SetOpaqueRunLanes(lanes);
            std::unique_ptr<GprRaster>& r = rasters[lanes ? 1 : 0];
            r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
            ASSERT_TRUE(r->HasUnwrittenPixels());
            for (int32_t y = 0; y < rows; ++y) {
                GprOpacityParameters parameters;
                if (y == 4)
                    parameters.mOpacityFactor = 0.5;
                if (y < 5) {
                    const int32_t from = y % 4;
                    r->CompositeValuesRow(from, width, y, colours.data() + from * stride,
                                          rowShapes.data() + from, rowOpacities.data() + from,
                                          parameters, GprBlendKernels::kNormal, GprPaintMask());
                } else {
                    r->CompositeRasterRow(0, width, y, source, GprPaintAttributes(),
                                          GSmartPtr<GCConverter>(), parameters,
                                          bytes.data() + (y - 5), 0, GprBlendKernels::kNormal,
                                          GprPaintMask());
                }
            }
        }
        GprRaster::SetOpaqueRunLanes(true);
        ExpectBitEqualWithFirstRowMostlyOpaque(*rasters[0], *rasters[1], width);
    }
}

// Rows of source values onto unwritten pixels find their opaque runs eight pixels a step as
// four a step and pixel by pixel, to the bit: opaque runs of 1 to 41 pixels ending at every place
// of a step of eight, broken by pixels of shape 0, -0, NaN and partial shapes and opacities,
// rows starting at every column of a step, into the colour plane whole and through the general
// compositing of values (an opacity factor), and rows of one to nine and of 31 to 41 pixels
// (the shortest rows looked at eight a step); gray, RGB, CMYK and RGB with two spots.
TEST_F(GprRasterSpotTest, OpaqueRunEightLanesGiveTheRunsFoundFourAStep) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double breaks[][2] = {{0, 1},   {-0.0, 1}, {nan, 1}, {0.5, 1},
                                {1, 0.5}, {1, nan},  {1, 0},   {0.999, 1}};
    std::vector<double> rowShapes;
    std::vector<double> rowOpacities;
    for (int32_t run = 0; run < 60; ++run) {
        const size_t opaque = size_t((run * 7) % 41 + 1);
        rowShapes.insert(rowShapes.end(), opaque, 1.0);
        rowOpacities.insert(rowOpacities.end(), opaque, 1.0);
        const double* odd = breaks[size_t(run) % std::size(breaks)];
        rowShapes.push_back(odd[0]);
        rowOpacities.push_back(odd[1]);
    }
    const int32_t width = int32_t(rowShapes.size());
    // Rows 0 to 7 start at columns 0 to 7 under full factors, row 8 under a partial opacity,
    // rows 9 to 17 are one to nine pixels from column 3, all opaque, rows 18 to 28 are 31 to 41
    // pixels from column 5, a pixel of shape 0.5 at their last column but one.
    const int32_t rows = 29;
    const Bounds bounds(0, 0, width, rows);
    const std::vector<double> ones(16, 1.0);
    std::vector<double> longShapes(64, 1.0);
    for (const SpotSpace& space : kSpotSpaces) {
        SCOPED_TRACE(std::string(space.family) + (space.spots ? " with spots" : ""));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        const GprProcessSpace process(DeviceSpace(space.family));
        const int32_t stride = GprRaster(bounds, false, process, inks, nullptr).GetStride();
        std::vector<double> colours(size_t(width) * size_t(stride));
        for (size_t i = 0; i < colours.size(); ++i)
            colours[i] = i % 13 == 0 ? -0.0 : double((i * 29) % 97) / 96;
        struct Way {
            bool lanes;
            bool eight;
        };
        const Way ways[] = {{false, false}, {true, false}, {true, true}};
        std::unique_ptr<GprRaster> rasters[3];
        for (size_t w = 0; w < std::size(ways); ++w) {
            GprRaster::SetOpaqueRunLanes(ways[w].lanes);
            GprRaster::SetOpaqueRunEightLanes(ways[w].eight);
            std::unique_ptr<GprRaster>& r = rasters[w];
            r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
            ASSERT_TRUE(r->HasUnwrittenPixels());
            for (int32_t y = 0; y < rows; ++y) {
                GprOpacityParameters parameters;
                if (y == 8)
                    parameters.mOpacityFactor = 0.5;
                if (y < 9) {
                    const int32_t from = y % 8;
                    r->CompositeValuesRow(from, width, y, colours.data() + from * stride,
                                          rowShapes.data() + from, rowOpacities.data() + from,
                                          parameters, GprBlendKernels::kNormal, GprPaintMask());
                } else if (y < 18) {
                    r->CompositeValuesRow(3, 3 + (y - 8), y, colours.data(), ones.data(),
                                          ones.data(), parameters, GprBlendKernels::kNormal,
                                          GprPaintMask());
                } else {
                    const int32_t n = 31 + (y - 18);
                    std::fill(longShapes.begin(), longShapes.end(), 1.0);
                    longShapes[size_t(n - 2)] = 0.5;
                    const std::vector<double> longOpacities(size_t(n), 1.0);
                    r->CompositeValuesRow(5, 5 + n, y, colours.data(), longShapes.data(),
                                          longOpacities.data(), parameters,
                                          GprBlendKernels::kNormal, GprPaintMask());
                }
            }
            r->WriteOutAll();
        }
        GprRaster::SetOpaqueRunLanes(true);
        GprRaster::SetOpaqueRunEightLanes(true);
        ExpectBitEqualWithFirstRowMostlyOpaque(*rasters[0], *rasters[1], width);
        ExpectBitEqualWithFirstRowMostlyOpaque(*rasters[0], *rasters[2], width);
    }
}

// A constant colour onto pixels written before fills the runs of pixels of shape and alpha 0 or
// 1 under full factors and coverage with its channels, shape 1 and opacity 1 at once and gives
// the pixels composited pixel by pixel, to the bit: runs of one to three alike written pixels of
// shape and alpha 0 or 1 and of partial (a shape or alpha of 0.9 among them, whose union with 1
// is not 1), NaN and infinite ones, a colour of values outside 0..1
// and a signed zero, Normal under full factors and, leaving the fills alone, under a partial
// opacity or shape and through Multiply, under coverage bytes (255 and bytes below it) and a
// constant byte of 255 or below it; gray, RGB, CMYK and RGB with two spots; onto a raster of its
// own, a knockout one and a group over a backdrop.
TEST_F(GprRasterSpotTest, OpaqueColourFillsGiveThePixelsCompositedPixelByPixel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double written[][2] = {{1, 1},
                                 {0, 0},
                                 {1, 0},
                                 {0, 1},
                                 {1, 0.5},
                                 {0.5, 1},
                                 {0.25, 0.6},
                                 {nan, 1},
                                 {1, nan},
                                 {0, inf},
                                 {1, inf},
                                 {-0.0, 1},
                                 {1, -0.0},
                                 {0.999, 1},
                                 // The union of 0.9 and 1 is not 1 in doubles.
                                 {0.9, 1},
                                 {1, 0.9}};
    std::vector<double> destinationShapes;
    std::vector<double> destinationOpacities;
    for (size_t k = 0; k < 3 * std::size(written); ++k) {
        const double* w = written[k % std::size(written)];
        destinationShapes.insert(destinationShapes.end(), k % 3 + 1, w[0]);
        destinationOpacities.insert(destinationOpacities.end(), k % 3 + 1, w[1]);
    }
    const int32_t width = int32_t(destinationShapes.size());
    std::vector<uint8_t> bytes(static_cast<size_t>(width));
    for (size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = k % 11 < 6 ? uint8_t(255) : k % 11 == 7 ? uint8_t(254) : uint8_t(k * 23);
    struct Row {
        double shape;
        double opacity;
        int32_t blendMode;
        const uint8_t* coverage;
        uint8_t constant;
    };
    const Row rowCases[] = {{1, 1, GprBlendKernels::kNormal, nullptr, 255},
                            {1, 1, GprBlendKernels::kNormal, bytes.data(), 0},
                            {1, 1, GprBlendKernels::kNormal, nullptr, 254},
                            {1, 0.5, GprBlendKernels::kNormal, nullptr, 255},
                            {0.5, 1, GprBlendKernels::kNormal, bytes.data(), 0},
                            {1, 1, GprBlendKernels::kMultiply, nullptr, 255}};
    const int32_t rows = int32_t(std::size(rowCases));
    const char* const contexts[] = {"isolated", "knockout", "over a backdrop"};
    GprChannelValues paint = Channels({0.7, -0.0, 1.5, 0.25});
    paint.mSpotValues.Append(0.6);
    paint.mSpotValues.Append(-0.0);
    for (const SpotSpace& space : kSpotSpaces) {
        for (const char* context : contexts) {
            SCOPED_TRACE(std::string(space.family) + (space.spots ? " with spots, " : ", ") +
                         context);
            const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
            const GprProcessSpace process(DeviceSpace(space.family));
            const Bounds bounds(0, 0, width, rows);
            std::unique_ptr<GprRaster> backdrop;
            if (context[0] == 'o') {
                backdrop = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                for (int32_t y = 0; y < rows; ++y)
                    backdrop->CompositeColorRow(0, width, y, Channels({0.3, 0.6, 0.1, 0.2}),
                                                GprOpacityParameters(), bytes.data(), 0,
                                                GprBlendKernels::kNormal, GprPaintMask());
            }
            const int32_t stride = GprRaster(bounds, false, process, inks, nullptr).GetStride();
            std::vector<double> under(size_t(width) * size_t(stride));
            for (size_t i = 0; i < under.size(); ++i)
                under[i] = i % 19 == 5 ? nan : double((i * 37) % 101) / 100;
            std::unique_ptr<GprRaster> rasters[2];
            for (const bool fills : {false, true}) {
                GprRaster::SetOpaqueColorFills(fills);
                std::unique_ptr<GprRaster>& r = rasters[fills ? 1 : 0];
                r = RasterInContext(context, bounds, process, inks, backdrop.get());
                for (int32_t y = 0; y < rows; ++y) {
                    const Row& row = rowCases[y];
                    r->CompositeValuesRow(0, width, y, under.data(), destinationShapes.data(),
                                          destinationOpacities.data(), GprOpacityParameters(),
                                          GprBlendKernels::kNormal, GprPaintMask());
                    GprOpacityParameters parameters;
                    parameters.mShapeFactor = row.shape;
                    parameters.mOpacityFactor = row.opacity;
                    // Within the row: its first and last columns stay as they were written.
                    r->CompositeColorRow(1, width - 1, y, paint, parameters,
                                         row.coverage ? row.coverage + 1 : nullptr, row.constant,
                                         row.blendMode, GprPaintMask());
                }
            }
            GprRaster::SetOpaqueColorFills(true);
            ExpectBitEqualWithFirstRowMostlyOpaque(*rasters[0], *rasters[1], width);
        }
    }
}

// The spans of a row composited together give the pixels of each span composited alone, to the
// bit, with the same columns written: spans side by side or apart (the columns between them
// take the initial pixel), anti-aliased and solid, reaching past the bounds, after a written run
// to their left, to their right, overlapping them or inside them, out of order, under factors
// and on a raster whose rows are all written.
TEST_F(GprRasterSpotTest, RowSpansTogetherGiveThePixelsOfEachSpanAlone) {
    std::vector<uint8_t> covers(128);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = uint8_t((k * 73 + 29) % 256);
    const uint8_t* c = covers.data();
    struct Span {
        int32_t from;
        int32_t to;
        int32_t coversAt; // -1: a solid span of the constant byte
        uint8_t constant;
    };
    struct Case {
        const char* name;
        std::vector<Span> spans;
        int32_t writtenFrom; // columns painted before the spans (writtenFrom >= writtenTo: none)
        int32_t writtenTo;
        double shape;
        double opacity;
        bool whole; // every row written before
    };
    const Case cases[] = {
        {"side by side", {{3, 5, 0, 0}, {5, 12, -1, 255}, {12, 14, 5, 0}}, 0, 0, 1, 1, false},
        {"apart",
         {{2, 4, 7, 0}, {9, 10, -1, 90}, {15, 21, 11, 0}, {26, 27, -1, 255}},
         0,
         0,
         1,
         1,
         false},
        {"past the bounds", {{-6, 2, 20, 0}, {4, 8, -1, 255}, {30, 44, 3, 0}}, 0, 0, 1, 1, false},
        {"written run to the left", {{10, 12, 1, 0}, {14, 20, -1, 255}}, 1, 6, 1, 1, false},
        {"written run touching them", {{10, 12, 1, 0}, {14, 20, -1, 255}}, 4, 10, 1, 1, false},
        {"written run to the right", {{2, 4, 1, 0}, {6, 9, -1, 200}}, 20, 26, 1, 1, false},
        {"written run between them", {{2, 4, 1, 0}, {20, 23, 9, 0}}, 8, 14, 1, 1, false},
        {"written run over them", {{4, 8, 1, 0}, {9, 12, -1, 255}}, 2, 30, 1, 1, false},
        {"out of order", {{14, 18, 1, 0}, {3, 6, -1, 255}}, 0, 0, 1, 1, false},
        {"overlapping", {{3, 9, 1, 0}, {7, 12, -1, 128}}, 0, 0, 1, 1, false},
        {"under factors", {{1, 6, 2, 0}, {8, 11, -1, 255}, {13, 19, 31, 0}}, 0, 0, 0.7, 0.4, false},
        {"above one", {{1, 6, 2, 0}, {8, 11, -1, 255}}, 0, 0, 1.5, 1, false},
        {"rows all written", {{1, 6, 2, 0}, {8, 11, -1, 255}}, 0, 0, 1, 1, true},
    };
    const Bounds bounds(-2, 0, 30, 2);
    for (const char* family : {"DeviceRGB", "DeviceCMYK"}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(family) + ", " + k.name);
            std::unique_ptr<GprRaster> rasters[2];
            int32_t written[2][2] = {{0, 0}, {0, 0}};
            for (const bool together : {false, true}) {
                GprRaster::SetRowSpanClaims(together);
                std::unique_ptr<GprRaster>& r = rasters[together ? 1 : 0];
                r = std::make_unique<GprRaster>(bounds, false, GprProcessSpace(DeviceSpace(family)),
                                                SpotMap(), nullptr);
                const GprChannelValues before = Channels({0.2, 0.9, 0.4, 0.1});
                GprOpacityParameters half;
                half.mOpacityFactor = 0.5;
                if (k.whole)
                    for (int32_t y = 0; y < 2; ++y)
                        r->CompositeColorRow(-2, 30, y, before, half, nullptr, 255,
                                             GprBlendKernels::kNormal, GprPaintMask());
                if (k.writtenFrom < k.writtenTo)
                    r->CompositeColorRow(k.writtenFrom, k.writtenTo, 1, before, half, c + 40, 255,
                                         GprBlendKernels::kNormal, GprPaintMask());
                GprChannelValues paint = PaintWithTwoSpots();
                GprDoubleArray colour;
                r->ChannelsOnRaster(paint, colour);
                GprBlendKernels kernels(GprBlendKernels::kNormal, GprPaintMask(),
                                        r->GetProcessCount(), r->GetSpotCount());
                GprOpacityParameters parameters;
                parameters.mShapeFactor = k.shape;
                parameters.mOpacityFactor = k.opacity;
                std::vector<GprRaster::ColorSpan> spans;
                for (const Span& s : k.spans)
                    spans.push_back(
                        {s.from, s.to, s.coversAt < 0 ? nullptr : c + s.coversAt, s.constant});
                r->CompositeColorSpans(1, spans.data(), int32_t(spans.size()), colour, kernels,
                                       parameters);
                r->GetWrittenColumns(1, written[together ? 1 : 0][0], written[together ? 1 : 0][1]);
            }
            GprRaster::SetRowSpanClaims(true);
            EXPECT_EQ(written[0][0], written[1][0]);
            EXPECT_EQ(written[0][1], written[1][1]);
            const GprRaster& a = *rasters[0];
            const GprRaster& b = *rasters[1];
            rasterplanes::ExpectPlanesBitEqual(a, b);
        }
    }
}

// Spans composited one by one onto rows with holes give the pixels of the rows with their holes
// written out first, to the bit: rows whose spans, claimed together, left holes between them,
// then random spans alone inside holes, across them and their written neighbours, past the
// written columns and the bounds, covering a hole but for a few columns at either end (left
// unwritten or written out), solid and anti-aliased, under factors and a soft mask; RGB and
// CMYK with spot inks.
TEST_F(GprRasterSpotTest, SpansIntoHolesGiveThePixelsOfHolesWrittenOutFirst) {
    std::vector<uint8_t> covers(160);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 5 == 0 ? 255 : k % 11 == 0 ? 0 : uint8_t((k * 89 + 7) % 256);
    uint32_t seed = 4321;
    const auto next = [&](int32_t n) {
        seed = seed * 1103515245u + 12345u;
        return int32_t((seed >> 8) % uint32_t(n));
    };
    const Bounds bounds(-3, 0, 77, 2);
    for (const bool spots : {false, true}) {
        const GprProcessSpace process(DeviceSpace(spots ? "DeviceCMYK" : "DeviceRGB"));
        const GSharedObject<GprInkChannelMap> inks = spots ? SpotMap() : InkMap();
        for (int32_t trial = 0; trial < 300; ++trial) {
            SCOPED_TRACE(testing::Message()
                         << (spots ? "CMYK with spots" : "RGB") << ", trial " << trial);
            // Spans apart by 8 to 20 columns, claimed together: holes between them.
            std::vector<GprRaster::ColorSpan> apart;
            for (int32_t x = -3 + next(6); x < 70 && apart.size() < 5;) {
                const int32_t to = x + 1 + next(4);
                apart.push_back({x, to, next(2) ? covers.data() + next(100) : nullptr, 255});
                x = to + 8 + next(13);
            }
            struct Alone {
                int32_t from;
                int32_t to;
                int32_t coversAt;
                uint8_t constant;
                bool factors;
                bool masked;
            };
            std::vector<Alone> alone;
            for (int32_t k = 1 + next(4); k > 0; --k) {
                const int32_t from = -5 + next(80);
                alone.push_back({from, from + 1 + next(30), next(3) == 0 ? -1 : next(100),
                                 uint8_t(next(2) ? 255 : 128), next(4) == 0, next(5) == 0});
            }
            const auto paintRaster = [&](bool, std::unique_ptr<GprRaster>& r) {
                r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                auto* mask =
                    new GprRaster(Bounds(0, 0, 40, 2), false,
                                  GprProcessSpace(DeviceSpace("DeviceGray")), InkMap(), nullptr);
                const GSmartPtr<GprRaster> softMask(mask);
                double* maskShapes = mask->GetShapePlane().GetElements();
                for (int32_t i = 0; i < mask->GetPixelCount(); ++i)
                    maskShapes[i] = i % 3 == 0 ? 1 : 0.6;
                GprChannelValues paint = PaintWithTwoSpots();
                GprDoubleArray colour;
                r->ChannelsOnRaster(paint, colour);
                GprBlendKernels kernels(GprBlendKernels::kNormal, GprPaintMask(),
                                        r->GetProcessCount(), r->GetSpotCount());
                r->CompositeColorSpans(1, apart.data(), int32_t(apart.size()), colour, kernels,
                                       GprOpacityParameters());
                GprDoubleArray second;
                r->ChannelsOnRaster(Channels({0.1, 0.8, 0.3, 0.6}), second);
                for (const Alone& a : alone) {
                    GprOpacityParameters parameters;
                    if (a.factors) {
                        parameters.mShapeFactor = 0.8;
                        parameters.mOpacityFactor = 0.5;
                    }
                    if (a.masked) {
                        parameters.mSoftMask = softMask;
                        parameters.mOutsideShape = 1;
                        parameters.mOutsideOpacity = 0.4;
                    }
                    r->CompositeColorSpan(a.from, a.to, 1, second, kernels, parameters,
                                          a.coversAt < 0 ? nullptr : covers.data() + a.coversAt,
                                          a.constant);
                }
            };
            ExpectSwitchPaintsBitEqual(&GprRaster::SetSpansIntoHoles, paintRaster);
        }
    }
}

// Rows of random spans composited together give the pixels and written columns of each span
// alone, to the bit: spans in and out of order, overlapping, empty, touching and past the
// bounds, solid and anti-aliased, after a written run anywhere or onto a row sharing another
// row's values, on blank, knockout and flat rasters with and without spot inks, under a soft
// mask and Multiply.
TEST_F(GprRasterSpotTest, RandomRowSpansTogetherGiveThePixelsOfEachSpanAlone) {
    std::vector<uint8_t> covers(96);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 5 == 0 ? 255 : k % 11 == 0 ? 0 : uint8_t((k * 89 + 7) % 256);
    uint32_t seed = 12345;
    const auto next = [&](int32_t n) {
        seed = seed * 1103515245u + 12345u;
        return int32_t((seed >> 8) % uint32_t(n));
    };
    const Bounds bounds(-3, 0, 29, 3);
    const GOCMYKValue flatColour(0.1, 0.2, 0.3, 0.4);
    for (const bool spots : {false, true}) {
        const GprProcessSpace process(DeviceSpace(spots ? "DeviceCMYK" : "DeviceRGB"));
        const GSharedObject<GprInkChannelMap> inks = spots ? SpotMap() : InkMap();
        for (const int32_t kind : {0, 1, 2}) {
            for (int32_t trial = 0; trial < 300; ++trial) {
                struct Span {
                    int32_t from;
                    int32_t to;
                    int32_t coversAt;
                    uint8_t constant;
                };
                std::vector<Span> spans(size_t(1 + next(5)));
                int32_t x = -5 + next(8);
                for (Span& s : spans) {
                    // Mostly left to right, now and then back over or empty.
                    const int32_t step = next(6) == 0 ? -next(6) : next(4);
                    s.from = x + step;
                    s.to = s.from + (next(8) == 0 ? -next(2) : next(7));
                    x = s.to;
                    s.coversAt = next(3) == 0 ? -1 : next(40);
                    s.constant = next(2) ? uint8_t(255) : uint8_t(next(256));
                }
                const int32_t before = next(5); // 0 none, 1 written run, 2 shared row
                const int32_t w0 = -4 + next(34);
                const int32_t w1 = w0 + next(12);
                const bool masked = next(4) == 0;
                const int32_t mode =
                    next(4) == 0 ? GprBlendKernels::kMultiply : GprBlendKernels::kNormal;
                SCOPED_TRACE(testing::Message() << (spots ? "spots" : "RGB") << ", kind " << kind
                                                << ", trial " << trial);
                std::unique_ptr<GprRaster> rasters[2];
                int32_t written[2][2] = {{0, 0}, {0, 0}};
                for (const bool on : {false, true}) {
                    GprRaster::SetRowSpanClaims(on);
                    std::unique_ptr<GprRaster>& r = rasters[on ? 1 : 0];
                    if (kind == 1)
                        r = std::make_unique<GprRaster>(
                            bounds, false, GprColorContext(nullptr, true, process, inks, nullptr));
                    else if (kind == 2)
                        r = std::make_unique<GprRaster>(bounds, false, flatColour, process, inks,
                                                        nullptr);
                    else
                        r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                    const GprChannelValues other = Channels({0.2, 0.9, 0.4, 0.1});
                    GprOpacityParameters half;
                    half.mOpacityFactor = 0.5;
                    if (before == 1 && w0 < w1)
                        r->CompositeColorRow(w0, w1, 1, other, half, covers.data() + 50, 255,
                                             GprBlendKernels::kNormal, GprPaintMask());
                    if (before == 2 && w0 < w1) {
                        r->CompositeColorRow(w0, w1, 0, other, half, covers.data() + 50, 255,
                                             GprBlendKernels::kNormal, GprPaintMask());
                        int32_t m0 = 0;
                        int32_t m1 = 0;
                        r->GetWrittenColumns(0, m0, m1);
                        if (m0 < m1 && r->ColumnsTakeSourcesAlone(1, m0, m1))
                            r->ShareRowColumns(0, 1, m0, m1);
                    }
                    GprChannelValues paint = PaintWithTwoSpots();
                    GprDoubleArray colour;
                    r->ChannelsOnRaster(paint, colour);
                    GprBlendKernels kernels(mode, GprPaintMask(), r->GetProcessCount(),
                                            r->GetSpotCount());
                    GprOpacityParameters parameters;
                    parameters.mOpacityFactor = 0.8;
                    if (masked) {
                        GprRaster* mask = Blank("DeviceGray", Bounds(-1, 0, 20, 3)).release();
                        parameters.mSoftMask = GSmartPtr<GprRaster>(mask);
                        for (int32_t y = 0; y < 3; ++y)
                            for (int32_t m = -1; m < 20; ++m)
                                SetPixel(*mask, m, y, {0}, m % 3 == 0 ? 1 : 0.6,
                                         (m + y) % 4 == 0 ? 0 : 0.25 * ((m + y) % 4));
                        parameters.mOutsideShape = 1;
                        parameters.mOutsideOpacity = 0.4;
                    }
                    std::vector<GprRaster::ColorSpan> list;
                    for (const Span& s : spans)
                        list.push_back({s.from, s.to,
                                        s.coversAt < 0 ? nullptr : covers.data() + s.coversAt,
                                        s.constant});
                    r->CompositeColorSpans(1, list.data(), int32_t(list.size()), colour, kernels,
                                           parameters);
                    r->GetWrittenColumns(1, written[on ? 1 : 0][0], written[on ? 1 : 0][1]);
                    r->WriteOutAll();
                }
                GprRaster::SetRowSpanClaims(true);
                EXPECT_EQ(written[0][0], written[1][0]);
                EXPECT_EQ(written[0][1], written[1][1]);
                const GprRaster& a = *rasters[0];
                const GprRaster& b = *rasters[1];
                rasterplanes::ExpectPlanesBitEqual(a, b);
            }
        }
    }
}

// The planes of rasters gone are kept for the next ones: a raster of as many values takes the
// very storage back and holds its own starting values (blank, flat, a group over its backdrop),
// not what the gone raster held; a raster of less than a quarter of the values, or of more,
// does not take it; memory running low gives everything back.
TEST_F(GprRasterTest, PlanesOfRastersGoneServeTheNextRasters) {
    GprRaster::ReleaseKeptPlanes();
    // Colour, shape and opacity of 1 MiB and more each.
    const Bounds large(0, 0, 1024, 300);
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    auto paintAndDrop = [&] {
        GprRaster painted(large, false, rgb, InkMap(), nullptr);
        for (int32_t y = 0; y < 300; ++y)
            painted.CompositeColorRow(0, 1024, y, Channels({0.25, 0.5, 0.75}),
                                      GprOpacityParameters(), nullptr, 255,
                                      GprBlendKernels::kNormal, GprPaintMask());
        return painted.GetStoredColorValues();
    };
    for (const char* kind : {"blank", "flat", "group"}) {
        SCOPED_TRACE(kind);
        GprRaster::ReleaseKeptPlanes();
        const bool group = kind[0] == 'g';
        const std::unique_ptr<GprRaster> backdrop =
            group ? std::make_unique<GprRaster>(large, false, GORGBValue(0.1, 0.2, 0.3), rgb,
                                                InkMap(), nullptr)
                  : nullptr;
        auto make = [&] {
            if (group)
                return std::make_unique<GprRaster>(
                    large, false, GprColorContext(backdrop.get(), false, rgb, InkMap(), nullptr));
            if (kind[0] == 'f')
                return std::make_unique<GprRaster>(large, false, GORGBValue(0.9, 0.8, 0.7), rgb,
                                                   InkMap(), nullptr);
            return std::make_unique<GprRaster>(large, false, rgb, InkMap(), nullptr);
        };
        const double* storage = paintAndDrop();
        ASSERT_EQ(GprRaster::GetKeptPlaneCount(), 3);
        const std::unique_ptr<GprRaster> reused = make();
        EXPECT_EQ(reused->GetStoredColorValues(), storage);
        GprRaster::ReleaseKeptPlanes();
        const std::unique_ptr<GprRaster> fresh = make();
        const GprDoubleArray* planes[3][2] = {
            {&reused->GetColorPlane(), &fresh->GetColorPlane()},
            {&reused->GetShapePlane(), &fresh->GetShapePlane()},
            {&reused->GetOpacityPlane(), &fresh->GetOpacityPlane()}};
        for (int32_t p = 0; p < 3; ++p) {
            ASSERT_EQ(planes[p][0]->GetCount(), planes[p][1]->GetCount());
            EXPECT_EQ(0, std::memcmp(planes[p][0]->GetElements(), planes[p][1]->GetElements(),
                                     sizeof(double) * size_t(planes[p][0]->GetCount())))
                << p;
        }
    }
    GprRaster::ReleaseKeptPlanes();
    EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 0);

    // Gray: the three planes of a raster are of one size, and each of them may serve.
    const Bounds square(0, 0, 1024, 1024);
    const GprProcessSpace gray(DeviceSpace("DeviceGray"));
    struct Size {
        const char* name;
        Bounds bounds;
        bool takesKeptStorage;
    };
    const Size sizes[] = {{"as many values, another shape", Bounds(7, 3, 7 + 2048, 3 + 512), true},
                          {"a quarter of the values", Bounds(0, 0, 256, 1024), true},
                          {"less than a quarter", Bounds(0, 0, 255, 1024), false},
                          {"more values", Bounds(0, 0, 1025, 1024), false}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        std::vector<const double*> kept;
        {
            GprRaster gone(square, false, gray, InkMap(), nullptr);
            gone.WriteOutAll();
            kept = {gone.GetStoredColorValues(), gone.GetShapePlane().GetElements(),
                    gone.GetOpacityPlane().GetElements()};
        }
        ASSERT_EQ(GprRaster::GetKeptPlaneCount(), 3);
        {
            GprRaster next(size.bounds, false, gray, InkMap(), nullptr);
            const double* taken = next.GetStoredColorValues();
            EXPECT_EQ(std::find(kept.begin(), kept.end(), taken) != kept.end(),
                      size.takesKeptStorage);
        }
        GprRaster::ReleaseKeptPlanes();
    }
    paintAndDrop();
    EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 3);
    GSendLowMemoryNotification();
    EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 0);
}

// Planes under a megabyte (group, soft-mask and glyph rasters, the bands of small pages) are
// kept too, from 64 KiB on and within a bound of their own; a large plane that finds no kept
// storage gives back the large kept storage too small for it, never the small planes.
TEST_F(GprRasterTest, SmallPlanesAreKeptWithinABoundOfTheirOwn) {
    const GprProcessSpace gray(DeviceSpace("DeviceGray"));
    struct Size {
        const char* name;
        Bounds bounds;
        int32_t kept;
    };
    const Size sizes[] = {{"one value short of 64 KiB a plane", Bounds(0, 0, 8191, 1), 0},
                          {"64 KiB a plane", Bounds(0, 0, 8192, 1), 3},
                          {"64 KiB a plane in rows", Bounds(-3, 5, 61, 133), 3},
                          {"a quarter of a megabyte a plane", Bounds(0, 0, 256, 128), 3},
                          {"one value short of a megabyte a plane", Bounds(0, 0, 131071, 1), 3},
                          {"a megabyte a plane", Bounds(0, 0, 1024, 128), 3}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        GprRaster::ReleaseKeptPlanes();
        const double* storage = nullptr;
        {
            GprRaster gone(size.bounds, false, gray, InkMap(), nullptr);
            gone.WriteOutAll();
            storage = gone.GetStoredColorValues();
        }
        ASSERT_EQ(GprRaster::GetKeptPlaneCount(), size.kept);
        GprRaster next(size.bounds, false, gray, InkMap(), nullptr);
        next.WriteOutAll();
        const bool reused = next.GetStoredColorValues() == storage ||
                            next.GetShapePlane().GetElements() == storage ||
                            next.GetOpacityPlane().GetElements() == storage;
        // Storage given back to the allocator may come back at the same address, so only a
        // kept plane's reuse is told by its address; that none was kept is the count above.
        if (size.kept > 0)
            EXPECT_TRUE(reused);
        EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 0);
        // The reused storage holds what a fresh raster holds.
        GprRaster::ReleaseKeptPlanes();
        GprRaster fresh(size.bounds, false, gray, InkMap(), nullptr);
        fresh.WriteOutAll();
        const GprDoubleArray* planes[3][2] = {{&next.GetColorPlane(), &fresh.GetColorPlane()},
                                              {&next.GetShapePlane(), &fresh.GetShapePlane()},
                                              {&next.GetOpacityPlane(), &fresh.GetOpacityPlane()}};
        for (int32_t p = 0; p < 3; ++p) {
            ASSERT_EQ(planes[p][0]->GetCount(), planes[p][1]->GetCount());
            EXPECT_EQ(0, std::memcmp(planes[p][0]->GetElements(), planes[p][1]->GetElements(),
                                     sizeof(double) * size_t(planes[p][0]->GetCount())))
                << p;
        }
    }

    // Small planes stay when a large plane finds no storage; a large one too small goes.
    GprRaster::ReleaseKeptPlanes();
    const Bounds small(0, 0, 256, 128);
    const Bounds large(0, 0, 1024, 256);
    const Bounds larger(0, 0, 1024, 512);
    { GprRaster gone(small, false, gray, InkMap(), nullptr); }
    ASSERT_EQ(GprRaster::GetKeptPlaneCount(), 3);
    {
        GprRaster big(large, false, gray, InkMap(), nullptr);
        EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 3);
    }
    ASSERT_EQ(GprRaster::GetKeptPlaneCount(), 6);
    {
        GprRaster bigger(larger, false, gray, InkMap(), nullptr);
        EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 3);
    }
    EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 6);

    // The small planes' bound: 8 MiB. Planes of 960 KiB: eight of them.
    GprRaster::ReleaseKeptPlanes();
    {
        std::vector<std::unique_ptr<GprRaster>> rasters;
        for (int32_t i = 0; i < 4; ++i)
            rasters.push_back(std::make_unique<GprRaster>(Bounds(0, 0, 960, 128), false, gray,
                                                          InkMap(), nullptr));
    }
    EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 8);
    // Large planes are not held back by it, only by the count of kept planes (sixteen) and
    // the byte bound of all.
    { GprRaster gone(large, false, gray, InkMap(), nullptr); }
    EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 11);
    {
        std::vector<std::unique_ptr<GprRaster>> rasters;
        for (int32_t i = 0; i < 3; ++i)
            rasters.push_back(std::make_unique<GprRaster>(larger, false, gray, InkMap(), nullptr));
    }
    // The 2 MiB planes went when the first 4 MiB plane found no storage; of the nine 4 MiB
    // planes offered, eight fill the free places and the ninth takes a small one's.
    EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 16);
    GSendLowMemoryNotification();
    EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 0);
}

// The written columns of a row stay one run: spans on either side join up, with the columns
// between them; a row reached nowhere has none, and only the columns reached are written out.
TEST_F(GprRasterTest, WrittenColumnsGrowAsOneRunPerRow) {
    const auto raster = Blank("DeviceRGB", Bounds(0, 0, 20, 3));
    const GprChannelValues black = Channels({0, 0, 0});
    auto fill = [&](int32_t x0, int32_t x1, int32_t y) {
        raster->CompositeColorRow(x0, x1, y, black, GprOpacityParameters(), nullptr, 255,
                                  GprBlendKernels::kNormal, GprPaintMask());
    };
    auto columns = [&](int32_t y) {
        int32_t from = 0;
        int32_t to = 0;
        raster->GetWrittenColumns(y, from, to);
        return std::make_pair(from, to);
    };
    EXPECT_EQ(columns(1), std::make_pair(0, 0));
    fill(6, 8, 1);
    EXPECT_EQ(columns(1), std::make_pair(6, 8));
    fill(12, 14, 1);
    EXPECT_EQ(columns(1), std::make_pair(6, 14));
    fill(2, 3, 1);
    EXPECT_EQ(columns(1), std::make_pair(2, 14));
    fill(-5, 30, 2);
    EXPECT_EQ(columns(2), std::make_pair(0, 20));
    EXPECT_EQ(columns(0), std::make_pair(0, 0));
    ASSERT_TRUE(raster->HasUnwrittenPixels());
    const double* initial = raster->GetUnwrittenPixel();
    EXPECT_EQ(std::vector<double>(initial, initial + 5), (std::vector<double>{1, 1, 1, 0, 0}));
    // The read-out of the stored plane: written columns hold their values.
    const double* stored = raster->GetStoredColorValues();
    EXPECT_EQ(stored[raster->GetPixelIndex(7, 1) * 3], 0);
    EXPECT_EQ(stored[raster->GetPixelIndex(10, 1) * 3 + 1], 1);
    // Writing out the whole rows leaves nothing unwritten.
    fill(0, 20, 0);
    fill(0, 20, 1);
    EXPECT_FALSE(raster->HasUnwrittenPixels());
    EXPECT_EQ(raster->GetUnwrittenPixel(), nullptr);
    EXPECT_EQ(columns(0), std::make_pair(0, 20));
}

TEST_F(GprRasterSpotTest, AMatteCorrectionLeavesSpotChannelsAlone) {
    GprRaster image(Bounds(0, 0, 1, 1), false, GprProcessSpace(DeviceSpace("DeviceRGB")), SpotMap(),
                    nullptr);
    SetPixel(image, 0, 0, {0.6, 0.6, 0.6, 0.6, 0.6}, 1, 1);
    const auto mask = Blank("DeviceGray", Bounds(0, 0, 1, 1));
    SetPixel(*mask, 0, 0, {0.5}, 1, 1);
    const GTable<double> matte{0.5, 0.5, 0.5};
    image.ApplyImageSoftMask(*mask, false, &matte);
    const std::vector<double> c = Colour(image, 0, 0);
    const std::vector<double> expected{0.7, 0.7, 0.7, 0.6, 0.6};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(c[k], expected[k], 1e-15) << k;
}

TEST_F(GprRasterTest, GroupsStartFromTheirBackdropAndUniteTheBackdropsAlphas) {
    const auto page = Blank("DeviceRGB", Bounds(0, 0, 3, 3));
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            SetPixel(*page, x, y, {0.1 * x, 0.1 * y, 0.5}, 0.5, 0.5);
    const GprColorContext outerContext(page.get(), false, page->GetColorContext().GetProcessSpace(),
                                       page->GetInkChannelMap(), &page->GetColorContext());
    GprRaster outer(Bounds(1, 1, 3, 3), false, outerContext);
    ASSERT_NE(outer.GetBackdropShapePlane(), nullptr);
    EXPECT_EQ(Colour(outer, 2, 1), (std::vector<double>{0.2, 0.1, 0.5}));
    EXPECT_EQ(outer.GetShapePlane()[0], 0);
    EXPECT_EQ((*outer.GetBackdropShapePlane())[0], 0.5);
    EXPECT_EQ((*outer.GetBackdropOpacityPlane())[3], 0.5);

    for (int32_t i = 0; i < outer.GetPixelCount(); ++i) {
        outer.GetShapePlane()[i] = 0.5;
        outer.GetOpacityPlane()[i] = 0.5;
    }
    const GprColorContext innerContext(&outer, false, outer.GetColorContext().GetProcessSpace(),
                                       outer.GetInkChannelMap(), &outer.GetColorContext());
    GprRaster inner(Bounds(2, 2, 3, 3), false, innerContext);
    EXPECT_EQ(Colour(inner, 2, 2), (std::vector<double>{0.2, 0.2, 0.5}));
    EXPECT_EQ((*inner.GetBackdropShapePlane())[0], 0.75);
    EXPECT_EQ((*inner.GetBackdropOpacityPlane())[0], 0.75);

    // A group that does not fit in its backdrop would read past it.
    EXPECT_THROW(GprRaster(Bounds(0, 0, 3, 3), false, innerContext), GSimpleException);
}

TEST_F(GprRasterTest, DownsamplingTakesBlockMeansAndDividesTheBounds) {
    const auto raster = Blank("DeviceGray", Bounds(3, 6, 9, 9));
    for (int32_t i = 0; i < 18; ++i) {
        raster->GetColorPlane()[i] = i;
        raster->GetShapePlane()[i] = i % 6 < 3 ? 1 : 0;
        raster->GetOpacityPlane()[i] = 0.5;
    }
    raster->Downsample(3);
    EXPECT_EQ(raster->GetBounds().mX0, 1);
    EXPECT_EQ(raster->GetBounds().mY0, 2);
    EXPECT_EQ(raster->GetBounds().mX1, 3);
    EXPECT_EQ(raster->GetBounds().mY1, 3);
    // Pixels are found in the reduced rows.
    EXPECT_EQ(raster->GetWidth(), 2);
    EXPECT_EQ(raster->GetPixelIndex(2, 2), 1);
    ASSERT_EQ(raster->GetPixelCount(), 2);
    ASSERT_EQ(raster->GetColorPlane().GetCount(), 2);
    // Columns 0-2 of rows 0-2: (0+1+2 + 6+7+8 + 12+13+14) / 9 = 7; columns 3-5: 10.
    EXPECT_DOUBLE_EQ(raster->GetColorPlane()[0], 7);
    EXPECT_DOUBLE_EQ(raster->GetColorPlane()[1], 10);
    EXPECT_DOUBLE_EQ(raster->GetShapePlane()[0], 1);
    EXPECT_DOUBLE_EQ(raster->GetShapePlane()[1], 0);
    EXPECT_DOUBLE_EQ(raster->GetOpacityPlane()[1], 0.5);
}

TEST_F(GprRasterTest, ReadBacksAppendPixelsInIndexOrder) {
    const auto raster = Blank("DeviceRGB", Bounds(10, 20, 13, 22));
    EXPECT_EQ(raster->GetPixelIndex(10, 20), 0);
    EXPECT_EQ(raster->GetPixelIndex(12, 21), 5);
    SetPixel(*raster, 11, 20, {0.1, 0.2, 0.3}, 0.25, 0.75);
    SetPixel(*raster, 12, 20, {0.4, 0.5, 0.6}, 1, 0.5);
    GTable<double> table{9};
    raster->AppendShapeOpacity(4, 4, table);
    EXPECT_EQ(table.GetCount(), 1);
    raster->AppendShapeOpacity(1, 3, table);
    EXPECT_EQ(std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount()),
              (std::vector<double>{9, 0.25, 0.75, 1, 0.5}));
    GTable<double> colours;
    raster->AppendColorValues(1, 3, colours);
    EXPECT_EQ(
        std::vector<double>(colours.GetElements(), colours.GetElements() + colours.GetCount()),
        (std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));
}

TEST_F(GprRasterTest, AttenuatingShapeAlongASpan) {
    const uint8_t coverage[] = {0, 51, 102, 153, 204, 255, 255, 255};
    struct Case {
        const char* name;
        int32_t xa;
        int32_t xb;
        int32_t y;
        const uint8_t* coverage;
        uint8_t constant;
        std::vector<double> expected; // shapes of columns 2 to 5 of row 1
    };
    const Case cases[] = {
        {"full constant coverage clears", 2, 6, 1, nullptr, 255, {0, 0, 0, 0}},
        {"no coverage keeps", 2, 6, 1, nullptr, 0, {1, 1, 1, 1}},
        {"a span past x1 stops there", 4, 20, 1, nullptr, 255, {1, 1, 0, 0}},
        {"a span left of x0 reads from its own start", 0, 4, 1, coverage, 0, {0.6, 0.4, 1, 1}},
        {"a row outside changes nothing", 2, 6, 3, nullptr, 255, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GORGBValue white(1, 1, 1);
        GprRaster raster(Bounds(2, 0, 6, 3), false, white,
                         GprProcessSpace(DeviceSpace("DeviceRGB")), InkMap(), nullptr);
        raster.AttenuateShape(c.xa, c.xb, c.y, c.coverage, c.constant);
        for (int32_t x = 2; x < 6; ++x)
            EXPECT_NEAR(raster.GetShapePlane()[raster.GetPixelIndex(x, 1)], c.expected[x - 2],
                        1e-15)
                << x;
    }
}

TEST_F(GprRasterTest, FlatteningOntoWhite) {
    const auto raster = Blank("DeviceRGB", Bounds(0, 0, 2, 1));
    SetPixel(*raster, 0, 0, {0, 0.5, 1}, 0.5, 0.5);
    SetPixel(*raster, 1, 0, {0, 0, 0}, 0, 0);
    raster->FlattenOnColor(GORGBValue(1, 1, 1));
    EXPECT_EQ(Colour(*raster, 0, 0), (std::vector<double>{0.75, 0.875, 1}));
    EXPECT_EQ(Colour(*raster, 1, 0), (std::vector<double>{1, 1, 1}));
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(raster->GetShapePlane()[i], 1);
        EXPECT_EQ(raster->GetOpacityPlane()[i], 1);
    }
}

TEST_F(GprRasterTest, ExplicitMasksMaskOutWhereTheyAreOneAndWhereTheyDoNotReach) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double maskValue;
        double maskShape;
        double expected;
    };
    const Case cases[] = {
        {"mask value 1 masks out", 1, 1, 0},        {"mask value 0 keeps", 0, 1, 0.8},
        {"mask value 0.25", 0.25, 1, 0.6},          {"no mask shape masks out", 0, 0, 0},
        {"a NaN mask shape is not 0", 0, nan, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = Blank("DeviceRGB", Bounds(0, 0, 1, 1));
        SetPixel(*image, 0, 0, {0.5, 0.5, 0.5}, 0.8, 1);
        const auto mask = Blank("DeviceGray", Bounds(0, 0, 1, 1));
        SetPixel(*mask, 0, 0, {c.maskValue}, c.maskShape, 1);
        image->ApplyExplicitMask(*mask);
        EXPECT_NEAR(image->GetShapePlane()[0], c.expected, 1e-15);
    }
    const auto image = Blank("DeviceRGB", Bounds(0, 0, 2, 1));
    EXPECT_THROW(image->ApplyExplicitMask(*Blank("DeviceGray", Bounds(0, 0, 1, 1))),
                 GSimpleException);
}

TEST_F(GprRasterTest, ImageSoftMasksWithAndWithoutMatte) {
    struct Case {
        const char* name;
        double m;
        bool asShape;
        bool matte;
        std::vector<double> colour;
        std::vector<double> expected;
        double shape;
        double opacity;
    };
    // Matte (0.5, 0.5, 0.5): c becomes (c - 0.5) / m + 0.5, clamped.
    const Case cases[] = {
        {"no Matte: opacity takes the mask",
         0.5,
         false,
         false,
         {0.2, 0.4, 0.6},
         {0.2, 0.4, 0.6},
         1,
         0.5},
        {"no Matte: shape takes the mask",
         0.5,
         true,
         false,
         {0.2, 0.4, 0.6},
         {0.2, 0.4, 0.6},
         0.5,
         1},
        {"Matte un-premultiplies", 0.5, false, true, {0.6, 0.5, 0.4}, {0.7, 0.5, 0.3}, 1, 0.5},
        {"Matte clamps", 0.5, false, true, {0.9, 0.4, 0.1}, {1, 0.3, 0}, 1, 0.5},
        {"m = 0 keeps the colour", 0, false, true, {0.9, 0.4, 0.1}, {0.9, 0.4, 0.1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = Blank("DeviceRGB", Bounds(0, 0, 1, 1));
        SetPixel(*image, 0, 0, c.colour, 1, 1);
        const auto mask = Blank("DeviceGray", Bounds(0, 0, 1, 1));
        SetPixel(*mask, 0, 0, {c.m}, 1, 1);
        const GTable<double> matte{0.5, 0.5, 0.5};
        image->ApplyImageSoftMask(*mask, c.asShape, c.matte ? &matte : nullptr);
        const std::vector<double> colour = Colour(*image, 0, 0);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(colour[k], c.expected[k], 1e-15) << k;
        EXPECT_EQ(image->GetShapePlane()[0], c.shape);
        EXPECT_EQ(image->GetOpacityPlane()[0], c.opacity);
    }
}

TEST_F(GprRasterTest, AlphaSoftMasks) {
    InvertingFunction invert;
    struct Case {
        const char* name;
        GFunction* transfer;
        bool asShape;
        double shape;
        double opacity;
    };
    const Case cases[] = {
        {"into opacity", nullptr, false, 1, 0.2},
        {"into shape", nullptr, true, 0.2, 1},
        {"through the transfer function", &invert, false, 1, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto group = Blank("DeviceRGB", Bounds(0, 0, 1, 1));
        SetPixel(*group, 0, 0, {0.3, 0.3, 0.3}, 0.4, 0.5);
        group->MakeAlphaSoftMask(c.transfer, c.asShape);
        EXPECT_NEAR(group->GetShapePlane()[0], c.shape, 1e-15);
        EXPECT_NEAR(group->GetOpacityPlane()[0], c.opacity, 1e-15);
        EXPECT_EQ(Colour(*group, 0, 0), (std::vector<double>{0.3, 0.3, 0.3}));
    }
}

TEST_F(GprRasterTest, LuminositySoftMasks) {
    InvertingFunction invert;
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        std::vector<double> colour;
        double alpha;
        GTable<double> backdrop;
        GFunction* transfer;
        double luminosity;
    };
    const Case cases[] = {
        {"CMYK without ink", DeviceSpace("DeviceCMYK"), {0, 0, 0, 0}, 1, {0, 0, 0, 0}, nullptr, 1},
        {"CMYK full black", DeviceSpace("DeviceCMYK"), {0, 0, 0, 1}, 1, {0, 0, 0, 0}, nullptr, 0},
        {"CMYK cyan", DeviceSpace("DeviceCMYK"), {1, 0, 0, 0}, 1, {0, 0, 0, 0}, nullptr, 0.7},
        {"two channels give 0",
         DeviceN({"Gold", "Teal"}, {}, false),
         {0.5, 0.5},
         1,
         {0, 0},
         nullptr,
         0},
        {"RGB", DeviceSpace("DeviceRGB"), {1, 0.5, 0}, 1, {0, 0, 0}, nullptr, 0.595},
        {"gray", DeviceSpace("DeviceGray"), {0.25}, 1, {0}, nullptr, 0.25},
        {"no alpha takes the backdrop colour",
         DeviceSpace("DeviceRGB"),
         {0, 0, 0},
         0,
         {1, 0, 0},
         nullptr,
         0.3},
        {"half alpha over the backdrop", DeviceSpace("DeviceGray"), {0}, 0.5, {1}, nullptr, 0.5},
        {"through the transfer function", DeviceSpace("DeviceGray"), {0.25}, 1, {0}, &invert, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool asShape : {false, true}) {
            const auto group = Blank(c.space, Bounds(0, 0, 1, 1));
            SetPixel(*group, 0, 0, c.colour, 1, c.alpha);
            group->MakeLuminositySoftMask(c.transfer, c.backdrop, asShape);
            EXPECT_NEAR((asShape ? group->GetShapePlane() : group->GetOpacityPlane())[0],
                        c.luminosity, 1e-15);
            EXPECT_EQ((asShape ? group->GetOpacityPlane() : group->GetShapePlane())[0], 1);
        }
    }
}

TEST_F(GprRasterTest, AGroupWithABackdropKeepsItsValuesForLuminosity) {
    const auto page = Blank("DeviceGray", Bounds(0, 0, 1, 1));
    const GprColorContext context(page.get(), false, page->GetColorContext().GetProcessSpace(),
                                  page->GetInkChannelMap(), nullptr);
    GprRaster group(Bounds(0, 0, 1, 1), false, context);
    SetPixel(group, 0, 0, {0.25}, 1, 0);
    group.MakeLuminositySoftMask(nullptr, GTable<double>{1}, false);
    EXPECT_EQ(group.GetOpacityPlane()[0], 0.25);
}

// Every pixel of a mask raster gets the luminosity of its own colour and alpha: rasters of many
// pixels, with spot channels after the process ones, isolated (over the backdrop colour) and
// over a backdrop raster, against the luminosity of each pixel as GetPixelColor gives it.
TEST_F(GprRasterSpotTest, LuminositySoftMasksTakeEachPixelsOwnColour) {
    InvertingFunction invert;
    struct Case {
        const char* name;
        const char* family;
        bool spots;
        bool overBackdrop;
        GFunction* transfer;
        GTable<double> backdrop;
    };
    const Case cases[] = {
        {"gray", "DeviceGray", false, false, nullptr, {0.5}},
        {"RGB", "DeviceRGB", false, false, nullptr, {0.2, 0.4, 0.6}},
        {"RGB with two spots", "DeviceRGB", true, false, nullptr, {1, 1, 1}},
        {"RGB, a short backdrop colour", "DeviceRGB", false, false, nullptr, {0.9}},
        {"CMYK with two spots through a transfer",
         "DeviceCMYK",
         true,
         false,
         &invert,
         {0, 0.1, 0.2, 0.3}},
        {"CMYK over a backdrop raster", "DeviceCMYK", false, true, nullptr, {0, 0, 0, 0}},
        {"RGB with two spots over a backdrop raster", "DeviceRGB", true, true, &invert, {1, 1, 1}},
    };
    const Bounds bounds(-2, 3, 9, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GprProcessSpace space(DeviceSpace(c.family));
        const GSharedObject<GprInkChannelMap> inks = c.spots ? SpotMap() : InkMap();
        const GprRaster page(bounds, false, space, inks, nullptr);
        for (const bool asShape : {false, true}) {
            SCOPED_TRACE(asShape ? "into shape" : "into opacity");
            const std::unique_ptr<GprRaster> group =
                c.overBackdrop
                    ? std::make_unique<GprRaster>(bounds, false,
                                                  GprColorContext(const_cast<GprRaster*>(&page),
                                                                  false, space, inks, nullptr))
                    : std::make_unique<GprRaster>(bounds, false, space, inks, nullptr);
            group->WriteOutAll();
            const int32_t stride = group->GetStride();
            const int32_t process = space.GetComponentCount();
            ASSERT_EQ(stride, process + (c.spots ? 2 : 0));
            // Each pixel its own colour, shape and opacity (some of them 0), every row some
            // pixels left as they were.
            for (int32_t y = bounds.mY0; y < bounds.mY1; ++y)
                for (int32_t x = bounds.mX0 + (y % 2); x < bounds.mX1; ++x) {
                    const int32_t i = group->GetPixelIndex(x, y);
                    std::vector<double> colour;
                    for (int32_t k = 0; k < stride; ++k)
                        colour.push_back(double((i * 7 + k * 5) % 13) / 12.0);
                    SetPixel(*group, x, y, colour, double((i * 3) % 5) / 4.0,
                             double((i * 11) % 7) / 6.0);
                }
            std::vector<double> expected;
            GprPixelColor pixel;
            for (int32_t i = 0; i < group->GetPixelCount(); ++i) {
                group->GetPixelColor(i, pixel);
                std::vector<double> p(pixel.mProcessValues.GetElements(),
                                      pixel.mProcessValues.GetElements() + process);
                const double a = pixel.mAlpha;
                if (!c.overBackdrop)
                    for (int32_t k = 0; k < process; ++k) {
                        const double bc = k < c.backdrop.GetCount() ? c.backdrop[k] : 0;
                        p[size_t(k)] = (1 - a) * bc + a * p[size_t(k)];
                    }
                double l = 0;
                if (process == 1) {
                    l = p[0];
                } else if (process == 3) {
                    l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
                } else {
                    const double w = 1 - p[3];
                    l = w * (1 - p[0]) * 0.3 + w * (1 - p[1]) * 0.59 + w * (1 - p[2]) * 0.11;
                }
                expected.push_back(c.transfer ? 1 - l : l);
            }
            const std::vector<double> colours(group->GetColorPlane().GetElements(),
                                              group->GetColorPlane().GetElements() +
                                                  group->GetColorPlane().GetCount());
            group->MakeLuminositySoftMask(c.transfer, c.backdrop, asShape);
            const GprDoubleArray& mask =
                asShape ? group->GetShapePlane() : group->GetOpacityPlane();
            const GprDoubleArray& other =
                asShape ? group->GetOpacityPlane() : group->GetShapePlane();
            for (int32_t i = 0; i < group->GetPixelCount(); ++i) {
                EXPECT_EQ(mask[i], expected[size_t(i)]) << "pixel " << i;
                EXPECT_EQ(other[i], 1) << "pixel " << i;
            }
            // The colours stay as they were.
            EXPECT_EQ(0, std::memcmp(colours.data(), group->GetColorPlane().GetElements(),
                                     sizeof(double) * colours.size()));
        }
    }
}

// Mask values given to the pixels alike with one are the values made pixel by pixel, to the bit:
// rasters whose colour channels, shapes and opacities change on periods of their own (0 and -0,
// two NaNs among them), across rows, into shape and into opacity, alpha and luminosity masks,
// isolated over a backdrop colour and over a backdrop raster, with and without a transfer
// function; gray, RGB, CMYK and RGB with two spots.
TEST_F(GprRasterSpotTest, MaskRunsGiveTheValuesMadePixelByPixel) {
    InvertingFunction invert;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.5, 0.0, -0.0, 0.75, nan, -nan, 1.0, 0.25};
    // Value of a plane at pixel i, changing on runs of 1 to period + 2 pixels.
    const auto valueAt = [&](int32_t i, int32_t period) {
        int32_t run = 0;
        for (int32_t at = 0, length = 1; at + length <= i; at += length, ++run)
            length = run % (period + 2) + 1;
        return values[size_t(run) % std::size(values)];
    };
    const Bounds bounds(-3, 1, 37, 6);
    for (const SpotSpace& space : kSpotSpaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        const GprRaster page(bounds, false, process, inks, nullptr);
        for (const bool luminosity : {false, true}) {
            for (const bool overBackdrop : {false, true}) {
                for (GFunction* transfer :
                     {static_cast<GFunction*>(nullptr), static_cast<GFunction*>(&invert)}) {
                    for (const bool asShape : {false, true}) {
                        SCOPED_TRACE(std::string(space.family) +
                                     (space.spots ? " with spots" : "") +
                                     (luminosity ? ", luminosity" : ", alpha") +
                                     (overBackdrop ? ", over a backdrop" : "") +
                                     (transfer ? ", through a transfer" : "") +
                                     (asShape ? ", into shape" : ", into opacity"));
                        std::unique_ptr<GprRaster> masks[2];
                        for (const bool runs : {false, true}) {
                            GprRaster::SetMaskRuns(runs);
                            std::unique_ptr<GprRaster>& group = masks[runs ? 1 : 0];
                            group = overBackdrop
                                        ? std::make_unique<GprRaster>(
                                              bounds, false,
                                              GprColorContext(const_cast<GprRaster*>(&page), false,
                                                              process, inks, nullptr))
                                        : std::make_unique<GprRaster>(bounds, false, process, inks,
                                                                      nullptr);
                            const int32_t stride = group->GetStride();
                            for (int32_t i = 0; i < group->GetPixelCount(); ++i) {
                                for (int32_t k = 0; k < stride; ++k)
                                    group->GetColorPlane()[i * stride + k] = valueAt(i, 5 + 2 * k);
                                group->GetShapePlane()[i] = valueAt(i, 7);
                                group->GetOpacityPlane()[i] = valueAt(i, 4);
                            }
                            if (luminosity)
                                group->MakeLuminositySoftMask(transfer, GTable<double>{0.2, 0.9},
                                                              asShape);
                            else
                                group->MakeAlphaSoftMask(transfer, asShape);
                        }
                        GprRaster::SetMaskRuns(true);
                        rasterplanes::ExpectPlanesBitEqual(*masks[0], *masks[1]);
                    }
                }
            }
        }
    }
}

TEST_F(GprRasterTest, RowFillsClipToTheRasterAndApplyCoverageAndSoftMasks) {
    const uint8_t coverage[] = {255, 255, 255, 128, 0, 0};
    struct Case {
        const char* name;
        int32_t xFrom;
        int32_t xTo;
        int32_t y;
        const uint8_t* coverage;
        uint8_t constant;
        bool softMask;
        std::vector<double> gray; // columns 0 to 3 of row 0 afterwards
        std::vector<double> shape;
        std::vector<double> opacity;
    };
    const double half = 128.0 / 255;
    // Gray 0 painted over blank white with opacity 1.
    const Case cases[] = {
        {"a row at y1 changes nothing",
         0,
         4,
         2,
         nullptr,
         255,
         false,
         {1, 1, 1, 1},
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"a span ending at x0 changes nothing",
         -3,
         0,
         0,
         nullptr,
         255,
         false,
         {1, 1, 1, 1},
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"full coverage", 1, 3, 0, nullptr, 255, false, {1, 0, 0, 1}, {0, 1, 1, 0}, {0, 1, 1, 0}},
        {"no coverage", 0, 4, 0, nullptr, 0, false, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"coverage read from the span's start",
         -2,
         4,
         0,
         coverage,
         0,
         false,
         {0, 0, 1, 1},
         {1, half, 0, 0},
         {1, 1, 0, 0}},
        // The mask covers column 1 with opacity 0.5; outside it the outside opacity 0.25.
        {"a soft mask smaller than the object",
         0,
         3,
         0,
         nullptr,
         255,
         true,
         {0, 0, 0, 1},
         {1, 1, 1, 0},
         {0.25, 0.5, 0.25, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto raster = Blank("DeviceGray", Bounds(0, 0, 4, 2));
        GprOpacityParameters parameters;
        if (c.softMask) {
            GprRaster* mask = Blank("DeviceGray", Bounds(1, 0, 2, 1)).release();
            parameters.mSoftMask = GSmartPtr<GprRaster>(mask);
            SetPixel(*mask, 1, 0, {0}, 1, 0.5);
            parameters.mOutsideOpacity = 0.25;
        }
        raster->CompositeColorRow(c.xFrom, c.xTo, c.y, Channels({0}), parameters, c.coverage,
                                  c.constant, GprBlendKernels::kNormal, GprPaintMask());
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_NEAR(Colour(*raster, x, 0)[0], c.gray[x], 1e-15) << x;
            EXPECT_NEAR(raster->GetShapePlane()[x], c.shape[x], 1e-15) << x;
            EXPECT_NEAR(raster->GetOpacityPlane()[x], c.opacity[x], 1e-15) << x;
        }
    }
}

// A soft mask over some rows and columns of the raster, its values in runs of columns: every
// pixel of a fill or of a raster composited under it takes the mask's shape and opacity at its
// own column and row, and the outside values beyond the mask. Painted opaquely onto pixels of shape
// 0, the result's shape is the mask's shape and its opacity the mask's opacity.
TEST_F(GprRasterTest, SoftMasksGiveEachPixelTheMaskValuesOfItsOwnColumnAndRow) {
    const Bounds maskBounds(2, 1, 6, 4);
    auto inMask = [&](int32_t x, int32_t y) {
        return x >= maskBounds.mX0 && x < maskBounds.mX1 && y >= maskBounds.mY0 &&
               y < maskBounds.mY1;
    };
    // The shapes change every two columns, the opacities every three, on every row.
    auto maskShape = [](int32_t x, int32_t y) { return 0.5 + 0.05 * (x / 2) + 0.01 * y; };
    auto maskOpacity = [](int32_t x, int32_t y) { return 0.2 + 0.09 * (x / 3) + 0.15 * y; };
    enum class Paint { kFillOntoInitial, kFillOntoWritten, kRasterOntoInitial, kRasterOntoWritten };
    const struct {
        const char* name;
        Paint paint;
    } cases[] = {
        {"a fill onto unwritten pixels", Paint::kFillOntoInitial},
        {"a fill onto written pixels", Paint::kFillOntoWritten},
        {"a raster onto unwritten pixels", Paint::kRasterOntoInitial},
        {"a raster onto written pixels", Paint::kRasterOntoWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GprOpacityParameters parameters;
        GprRaster* mask = Blank("DeviceGray", maskBounds).release();
        parameters.mSoftMask = GSmartPtr<GprRaster>(mask);
        for (int32_t y = maskBounds.mY0; y < maskBounds.mY1; ++y)
            for (int32_t x = maskBounds.mX0; x < maskBounds.mX1; ++x)
                SetPixel(*mask, x, y, {0}, maskShape(x, y), maskOpacity(x, y));
        parameters.mOutsideShape = 0.75;
        parameters.mOutsideOpacity = 0.25;
        const auto raster = Blank("DeviceGray", Bounds(0, 0, 8, 5));
        if (c.paint == Paint::kFillOntoWritten || c.paint == Paint::kRasterOntoWritten)
            raster->GetShapePlane();
        if (c.paint == Paint::kFillOntoInitial || c.paint == Paint::kFillOntoWritten) {
            for (int32_t y = 0; y < 5; ++y)
                raster->CompositeColorRow(0, 8, y, Channels({0.3}), parameters, nullptr, 255,
                                          GprBlendKernels::kNormal, GprPaintMask());
        } else {
            const auto source = Blank("DeviceGray", Bounds(0, 0, 8, 5));
            for (int32_t y = 0; y < 5; ++y)
                for (int32_t x = 0; x < 8; ++x)
                    SetPixel(*source, x, y, {0.3}, 1, 1);
            raster->CompositeRaster(*source, GprPaintAttributes(), parameters,
                                    GprBlendKernels::kNormal, GprPaintMask());
        }
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
                const int32_t i = raster->GetPixelIndex(x, y);
                EXPECT_NEAR(Colour(*raster, x, y)[0], 0.3, 1e-15);
                EXPECT_NEAR(raster->GetShapePlane()[i], inMask(x, y) ? maskShape(x, y) : 0.75,
                            1e-15);
                EXPECT_NEAR(raster->GetOpacityPlane()[i], inMask(x, y) ? maskOpacity(x, y) : 0.25,
                            1e-15);
            }
    }
}

// Runs composited together give the pixels of each run composited alone, to the bit: runs
// that start left of the raster, end right of it, have no columns or a negative length, with
// coverage read from the first run's start, under a blend mode and an opacity.
TEST_F(GprRasterTest, ColourRunsGiveThePixelsOfEachRunAlone) {
    const uint8_t coverage[12] = {255, 128, 0, 64, 200, 255, 17, 255, 90, 255, 1, 254};
    const GprChannelValues colours[5] = {Channels({0.1, 0.7, 0.3}), Channels({0.9, 0.2, 0.4}),
                                         Channels({0.5, 0.5, 1.0 / 3}), Channels({0, 1, 0.25}),
                                         Channels({0.6, 0.6, 0.6})};
    struct Case {
        const char* name;
        int32_t xFrom;
        std::vector<int32_t> lengths;
        const uint8_t* coverage;
        uint8_t constant;
    };
    const Case cases[] = {
        {"inside, with coverage", 1, {2, 3, 1}, coverage, 0},
        {"from left of the raster", -3, {4, 2, 3, 3}, coverage, 0},
        {"past its right edge", 4, {3, 4}, nullptr, 200},
        {"empty and negative runs", 0, {2, 0, 3, -1, 3}, coverage, 0},
        {"full constant coverage", 0, {1, 1, 1, 1, 4}, nullptr, 255},
    };
    GprOpacityParameters parameters;
    parameters.mOpacityFactor = 0.75;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto together = Blank("DeviceRGB", Bounds(0, 0, 8, 1));
        const auto alone = Blank("DeviceRGB", Bounds(0, 0, 8, 1));
        for (const auto& raster : {together.get(), alone.get()})
            for (int32_t x = 0; x < 8; ++x)
                SetPixel(*raster, x, 0, {0.2 + 0.1 * x, 0.5, 0.8 - 0.1 * x}, 1, 0.5);
        std::vector<const GprChannelValues*> pointers;
        int32_t x = c.xFrom;
        for (size_t r = 0; r < c.lengths.size(); ++r) {
            pointers.push_back(&colours[r % 5]);
            const int32_t length = std::max(c.lengths[r], 0);
            alone->CompositeColorRow(x, x + length, 0, colours[r % 5], parameters,
                                     c.coverage ? c.coverage + (x - c.xFrom) : nullptr, c.constant,
                                     GprBlendKernels::kMultiply, GprPaintMask());
            x += length;
        }
        together->CompositeColorRuns(c.xFrom, 0, c.lengths.data(), pointers.data(),
                                     int32_t(c.lengths.size()), parameters, c.coverage, c.constant,
                                     GprBlendKernels::kMultiply, GprPaintMask());
        const GprDoubleArray& a = together->GetColorPlane();
        const GprDoubleArray& b = alone->GetColorPlane();
        ASSERT_EQ(a.GetCount(), b.GetCount());
        EXPECT_EQ(0, std::memcmp(a.GetElements(), b.GetElements(), sizeof(double) * a.GetCount()));
        EXPECT_EQ(0, std::memcmp(together->GetShapePlane().GetElements(),
                                 alone->GetShapePlane().GetElements(), sizeof(double) * 8));
        EXPECT_EQ(0, std::memcmp(together->GetOpacityPlane().GetElements(),
                                 alone->GetOpacityPlane().GetElements(), sizeof(double) * 8));
        // Something was painted.
        EXPECT_NE(0.5, together->GetOpacityPlane()[c.xFrom < 0 ? 0 : c.xFrom]);
    }
}

// A row composited in one call, where pixels that start out as their left neighbour take its
// result, against the same row composited a pixel per call, and against spans with the colour
// and kernels prepared once: bit for bit the same, over rows of equal, partly equal and
// different pixels, coverage that changes within the row, every group kind and several modes.
TEST_F(GprRasterTest, RowsOfEqualPixelsCompositeAsPixelByPixel) {
    static const uint8_t kRuns[12] = {255, 255, 255, 128, 128, 0, 0, 255, 64, 64, 64, 255};
    struct Row {
        const char* name;
        const char* space;
        std::vector<double> colour;
        int32_t mode;
        bool knockout;
        const uint8_t* coverage;
        uint8_t constant;
        double opacity;
        // Painted in a non-isolated group over a backdrop whose alpha changes along the row.
        bool nonIsolated = false;
    };
    const Row rows[] = {
        {"RGB Normal, full",
         "DeviceRGB",
         {0.2, 0.4, 0.6},
         GprBlendKernels::kNormal,
         false,
         nullptr,
         255,
         1},
        {"RGB Normal, half opacity",
         "DeviceRGB",
         {0.2, 0.4, 0.6},
         GprBlendKernels::kNormal,
         false,
         nullptr,
         255,
         0.5},
        {"RGB Multiply, constant coverage",
         "DeviceRGB",
         {0.3, 0.9, 0.1},
         GprBlendKernels::kMultiply,
         false,
         nullptr,
         100,
         0.8},
        {"RGB Difference, coverage runs",
         "DeviceRGB",
         {0.7, 0.1, 0.5},
         GprBlendKernels::kDifference,
         false,
         kRuns,
         0,
         1},
        {"RGB Luminosity, knockout",
         "DeviceRGB",
         {0.7, 0.1, 0.5},
         GprBlendKernels::kLuminosity,
         true,
         kRuns,
         0,
         0.6},
        {"CMYK Normal, coverage runs",
         "DeviceCMYK",
         {0.1, 0.2, 0.3, 0.4},
         GprBlendKernels::kNormal,
         false,
         kRuns,
         0,
         0.9},
        {"CMYK Screen, knockout",
         "DeviceCMYK",
         {0.5, 0, 1, 0.25},
         GprBlendKernels::kScreen,
         true,
         nullptr,
         255,
         0.7},
        {"Gray ColorBurn", "DeviceGray", {0.35}, GprBlendKernels::kColorBurn, false, kRuns, 0, 1},
        {"RGB Normal, non-isolated",
         "DeviceRGB",
         {0.2, 0.4, 0.6},
         GprBlendKernels::kNormal,
         false,
         nullptr,
         255,
         1,
         true},
        {"RGB Multiply, non-isolated, coverage runs",
         "DeviceRGB",
         {0.3, 0.9, 0.1},
         GprBlendKernels::kMultiply,
         false,
         kRuns,
         0,
         0.8,
         true},
        {"CMYK Normal, non-isolated, half opacity",
         "DeviceCMYK",
         {0.1, 0.2, 0.3, 0.4},
         GprBlendKernels::kNormal,
         false,
         nullptr,
         100,
         0.5,
         true},
        {"Gray Screen, non-isolated knockout",
         "DeviceGray",
         {0.35},
         GprBlendKernels::kScreen,
         true,
         kRuns,
         0,
         0.7,
         true},
    };
    // The backdrop alpha of the non-isolated groups: runs that end where no colour run does.
    const std::vector<double> groupShapes = {1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 0, 0, 1, 1};
    const std::vector<double> groupOpacities = {1, 1, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1, 0.25, 0.25};
    // The destination row before compositing: pixel x's colour index, shape and opacity.
    struct Backdrop {
        const char* name;
        std::vector<int32_t> colour;
        std::vector<double> shape;
        std::vector<double> opacity;
    };
    const std::vector<double> one(12, 1.0);
    const std::vector<double> none(12, 0.0);
    const Backdrop backdrops[] = {
        {"blank", std::vector<int32_t>(12, 0), none, none},
        {"uniform opaque", std::vector<int32_t>(12, 1), one, one},
        {"runs",
         {1, 1, 1, 2, 2, 2, 1, 1, 3, 3, 3, 3},
         one,
         {1, 1, 1, 0.5, 0.5, 0.5, 1, 1, 0.25, 0.25, 0.25, 0.25}},
        {"same colour, changing shape",
         std::vector<int32_t>(12, 2),
         {1, 1, 0.5, 0.5, 0, 0, 1, 0.75, 0.75, 0.75, 1, 1},
         one},
        {"every pixel different",
         {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3},
         {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 1, 1},
         one},
        // Colours that differ in the last channel alone (in gray and RGB they are the same).
        {"colours differing in the last channel", {0, 0, 4, 4, 4, 0, 4, 4, 0, 0, 0, 4}, one, one},
    };
    const std::vector<double> palette[] = {{0.9, 0.8, 0.7, 0.6},
                                           {0.25, 0.5, 0.75, 0.125},
                                           {1.0 / 3, 2.0 / 3, 0.1, 0.9},
                                           {0, 1, 0.5, 0.05},
                                           {0.9, 0.8, 0.7, 0.35}};
    for (const Row& row : rows) {
        for (const Backdrop& backdrop : backdrops) {
            SCOPED_TRACE(std::string(row.name) + " over " + backdrop.name);
            const auto page = Blank(row.space, Bounds(0, 0, 12, 1));
            for (int32_t x = 0; x < 12; ++x)
                SetPixel(*page, x, 0, std::vector<double>(size_t(page->GetStride()), 0.5),
                         groupShapes[size_t(x)], groupOpacities[size_t(x)]);
            const GprColorContext context(row.nonIsolated ? page.get() : nullptr, row.knockout,
                                          GprProcessSpace(DeviceSpace(row.space)), InkMap(),
                                          nullptr);
            GprRaster whole(Bounds(0, 0, 12, 1), false, context);
            GprRaster single(Bounds(0, 0, 12, 1), false, context);
            GprRaster spans(Bounds(0, 0, 12, 1), false, context);
            for (GprRaster* raster : {&whole, &single, &spans})
                for (int32_t x = 0; x < 12; ++x) {
                    const std::vector<double>& p = palette[backdrop.colour[size_t(x)]];
                    SetPixel(*raster, x, 0,
                             std::vector<double>(p.begin(), p.begin() + raster->GetStride()),
                             backdrop.shape[size_t(x)], backdrop.opacity[size_t(x)]);
                }
            GprChannelValues colour;
            for (double v : row.colour)
                colour.mProcessValues.Append(v);
            GprOpacityParameters parameters;
            parameters.mOpacityFactor = row.opacity;
            whole.CompositeColorRow(0, 12, 0, colour, parameters, row.coverage, row.constant,
                                    row.mode, GprPaintMask());
            for (int32_t x = 0; x < 12; ++x)
                single.CompositeColorRow(x, x + 1, 0, colour, parameters,
                                         row.coverage ? row.coverage + x : nullptr, row.constant,
                                         row.mode, GprPaintMask());
            GprDoubleArray source;
            spans.ChannelsOnRaster(colour, source);
            const GprPaintMask mask;
            GprBlendKernels kernels(row.mode, mask, spans.GetProcessCount(), spans.GetSpotCount());
            spans.CompositeColorSpan(0, 5, 0, source, kernels, parameters, row.coverage,
                                     row.constant);
            spans.CompositeColorSpan(5, 12, 0, source, kernels, parameters,
                                     row.coverage ? row.coverage + 5 : nullptr, row.constant);
            for (const GprRaster* raster : {&whole, &spans}) {
                EXPECT_EQ(0, std::memcmp(raster->GetColorPlane().GetElements(),
                                         single.GetColorPlane().GetElements(),
                                         sizeof(double) * size_t(12 * single.GetStride())));
                EXPECT_EQ(0,
                          std::memcmp(raster->GetShapePlane().GetElements(),
                                      single.GetShapePlane().GetElements(), sizeof(double) * 12));
                EXPECT_EQ(0,
                          std::memcmp(raster->GetOpacityPlane().GetElements(),
                                      single.GetOpacityPlane().GetElements(), sizeof(double) * 12));
            }
            // Something was painted.
            bool changed = false;
            for (int32_t x = 0; x < 12; ++x) {
                const std::vector<double>& p = palette[backdrop.colour[size_t(x)]];
                changed = changed || single.GetShapePlane()[x] != backdrop.shape[size_t(x)] ||
                          Colour(single, x, 0) !=
                              std::vector<double>(p.begin(), p.begin() + single.GetStride());
            }
            EXPECT_TRUE(changed);
        }
    }
}

TEST_F(GprRasterTest, RasterRowsSkipShapeZeroButNotNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const bool knockout : {false, true}) {
        SCOPED_TRACE(knockout ? "knockout" : "not knockout");
        const GprColorContext context(nullptr, knockout, GprProcessSpace(DeviceSpace("DeviceGray")),
                                      InkMap(), nullptr);
        GprRaster destination(Bounds(0, 0, 3, 1), false, context);
        for (int32_t x = 0; x < 3; ++x)
            SetPixel(destination, x, 0, {0.5}, 1, 1);
        GprRaster blank(Bounds(0, 0, 3, 1), false, context);
        GprRaster* source = &blank;
        SetPixel(*source, 0, 0, {0}, 0, 1);
        SetPixel(*source, 1, 0, {0}, nan, 1);
        SetPixel(*source, 2, 0, {0}, 1, 1);
        destination.CompositeRasterRow(0, 3, 0, *source, GprPaintAttributes(),
                                       GSmartPtr<GCConverter>(), GprOpacityParameters(), nullptr,
                                       255, GprBlendKernels::kNormal, GprPaintMask());
        EXPECT_EQ(Colour(destination, 0, 0)[0], 0.5);
        EXPECT_EQ(destination.GetShapePlane()[0], 1);
        EXPECT_TRUE(std::isnan(destination.GetShapePlane()[1]));
        EXPECT_EQ(Colour(destination, 2, 0)[0], 0);
    }
}

TEST_F(GprRasterTest, CompositingARasterTouchesOnlyTheOverlap) {
    const auto destination = Blank("DeviceRGB", Bounds(0, 0, 4, 4));
    const GORGBValue red(1, 0, 0);
    GprRaster source(Bounds(2, -1, 6, 2), false, red,
                     destination->GetColorContext().GetProcessSpace(),
                     destination->GetInkChannelMap(), nullptr);
    destination->CompositeRaster(source, GprPaintAttributes(), GprOpacityParameters(),
                                 GprBlendKernels::kNormal, GprPaintMask());
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const bool inside = x >= 2 && y < 2;
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_EQ(Colour(*destination, x, y),
                      inside ? (std::vector<double>{1, 0, 0}) : (std::vector<double>{1, 1, 1}));
            EXPECT_EQ(destination->GetShapePlane()[destination->GetPixelIndex(x, y)],
                      inside ? 1 : 0);
        }
}

// Painting into a non-isolated group and compositing the group onto its backdrop gives what
// painting straight onto the backdrop gives: the backdrop's share is taken out of the group.
TEST_F(GprRasterTest, ANonIsolatedGroupCompositesLikeItsObjects) {
    const auto page = Blank("DeviceGray", Bounds(0, 0, 1, 1));
    SetPixel(*page, 0, 0, {0.2}, 1, 0.5);
    const GprColorContext context(page.get(), false, page->GetColorContext().GetProcessSpace(),
                                  page->GetInkChannelMap(), &page->GetColorContext());
    GprRaster group(Bounds(0, 0, 1, 1), false, context);
    GprOpacityParameters half;
    half.mOpacityFactor = 0.5;
    group.CompositeColorRow(0, 1, 0, Channels({0.8}), half, nullptr, 255, GprBlendKernels::kNormal,
                            GprPaintMask());
    EXPECT_NEAR(Colour(group, 0, 0)[0], 0.6, 1e-15);
    EXPECT_NEAR(group.GetOpacityPlane()[0], 0.5, 1e-15);

    const auto direct = Blank("DeviceGray", Bounds(0, 0, 1, 1));
    SetPixel(*direct, 0, 0, {0.2}, 1, 0.5);
    direct->CompositeColorRow(0, 1, 0, Channels({0.8}), half, nullptr, 255,
                              GprBlendKernels::kNormal, GprPaintMask());

    page->CompositeRaster(group, GprPaintAttributes(), GprOpacityParameters(),
                          GprBlendKernels::kNormal, GprPaintMask());
    EXPECT_NEAR(Colour(*page, 0, 0)[0], Colour(*direct, 0, 0)[0], 1e-15);
    EXPECT_NEAR(Colour(*page, 0, 0)[0], 0.6, 1e-15);
    EXPECT_NEAR(page->GetOpacityPlane()[0], 0.75, 1e-15);
}

// The compositor follows the destination's group: knockout groups replace what their objects
// covered before, non-isolated knockout groups replace it with the initial backdrop's share.
TEST_F(GprRasterTest, TheCompositorFollowsTheGroup) {
    struct Case {
        const char* name;
        bool backdrop;
        bool knockout;
        double gray;
        double opacity;
    };
    // Two objects of gray 0.5 and 0, opacity 0.5 each, full shape, over backdrop gray 1 of
    // alpha 1 (or none).
    const Case cases[] = {
        {"isolated", false, false, 1.0 / 6, 0.75},
        {"isolated knockout", false, true, 0, 0.5},
        {"non-isolated", true, false, 0.375, 0.75},
        {"non-isolated knockout", true, true, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = Blank("DeviceGray", Bounds(0, 0, 1, 1));
        SetPixel(*page, 0, 0, {1}, 1, 1);
        const GprColorContext context(c.backdrop ? page.get() : nullptr, c.knockout,
                                      page->GetColorContext().GetProcessSpace(),
                                      page->GetInkChannelMap(), nullptr);
        GprRaster group(Bounds(0, 0, 1, 1), false, context);
        GprOpacityParameters half;
        half.mOpacityFactor = 0.5;
        group.CompositeColorRow(0, 1, 0, Channels({0.5}), half, nullptr, 255,
                                GprBlendKernels::kNormal, GprPaintMask());
        group.CompositeColorRow(0, 1, 0, Channels({0}), half, nullptr, 255,
                                GprBlendKernels::kNormal, GprPaintMask());
        EXPECT_NEAR(Colour(group, 0, 0)[0], c.gray, 1e-15);
        EXPECT_NEAR(group.GetOpacityPlane()[0], c.opacity, 1e-15);
    }
}

TEST_F(GprRasterTest, RemovingTheBackdropFromAGroupRow) {
    const GprColorContext context(nullptr, false, GprProcessSpace(DeviceSpace("DeviceGray")),
                                  InkMap(), nullptr);
    GprRasterRow group(0, 4, context);
    GprRasterRow backdrop(0, 4, context);
    // (group alpha, backdrop alpha): 0.75 over 0.5 moves C by (C - C0) / 6; alphas of 1 and 0
    // and a backdrop alpha of 0 leave it.
    const double groupAlpha[] = {0.75, 1, 0, 0.75};
    const double backdropAlpha[] = {0.5, 0.5, 0.5, 0};
    for (int32_t i = 0; i < 4; ++i) {
        group.mValues[i] = 0.8;
        group.mShapes[i] = 1;
        group.mOpacities[i] = groupAlpha[i];
        backdrop.mValues[i] = 0.2;
        backdrop.mShapes[i] = 1;
        backdrop.mOpacities[i] = backdropAlpha[i];
    }
    GprRemoveBackdrop(group, backdrop);
    EXPECT_NEAR(group.mValues[0], 0.8 + 0.6 / 6, 1e-15);
    EXPECT_EQ(group.mValues[1], 0.8);
    EXPECT_EQ(group.mValues[2], 0.8);
    EXPECT_EQ(group.mValues[3], 0.8);
}

} // namespace gprrastertest

namespace gprrastertest {

// An overprinting fill paints only the channels of its paint mask, whatever its blend mode.
TEST_F(GprRasterTest, AnOverprintingRowFillPaintsOnlyItsChannels) {
    const auto raster = Blank("DeviceCMYK", Bounds(0, 0, 1, 1));
    SetPixel(*raster, 0, 0, {0.1, 0.2, 0.3, 0.4}, 1, 1);
    GprPaintMask mask;
    mask.mOverprintMode = GprPaintMask::kOverprint;
    mask.mProcessMask = {1, 0, 0, 1};
    raster->CompositeColorRow(0, 1, 0, Channels({0.9, 0.9, 0.9, 0.9}), GprOpacityParameters(),
                              nullptr, 255, GprBlendKernels::kMultiply, mask);
    EXPECT_EQ(Colour(*raster, 0, 0), (std::vector<double>{0.9, 0.2, 0.3, 0.9}));
}

// Rows fetched into row buffers kept over many rows (of one source and of sources in other
// colour models, of other widths) give the pixels of rows fetched each into buffers of its own:
// conversions into another space and groups whose backdrop is taken out.
TEST_F(GprRasterTest, KeptRowBuffersGiveThePixelsOfRowsFetchedOnTheirOwn) {
    ManageColours();
    struct Case {
        const char* name;
        const char* source;      // the source's space
        const char* destination; // the destination's
        bool group;              // the source is a non-isolated group over the destination
    };
    const Case cases[] = {
        {"gray into RGB", "DeviceGray", "DeviceRGB", false},
        {"RGB into CMYK", "DeviceRGB", "DeviceCMYK", false},
        {"CMYK into gray", "DeviceCMYK", "DeviceGray", false},
        {"a group over an RGB page", "DeviceRGB", "DeviceRGB", true},
        {"a group over a CMYK page", "DeviceCMYK", "DeviceCMYK", true},
    };
    const Bounds bounds(1, 2, 10, 7);
    // Pixels that change along both axes, some of shape 0 and of partial opacity.
    auto fill = [&](GprRaster& raster, double offset) {
        for (int32_t y = bounds.mY0; y < bounds.mY1; ++y)
            for (int32_t x = bounds.mX0; x < bounds.mX1; ++x) {
                std::vector<double> colour(size_t(raster.GetStride()));
                for (size_t k = 0; k < colour.size(); ++k)
                    colour[k] = double((x * 7 + y * 3 + int32_t(k) * 5) % 11) / 10 + offset;
                SetPixel(raster, x, y, colour, (x + y) % 5 == 0 ? 0 : 1,
                         0.25 * double((x + 2 * y) % 4 + 1));
            }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Made {
            std::unique_ptr<GprRaster> page;
            std::unique_ptr<GprRaster> source;
            std::unique_ptr<GprRaster> other; // a gray source composited between the rows
        };
        auto make = [&] {
            Made m;
            m.page = Blank(c.destination, bounds);
            fill(*m.page, 0);
            if (c.group) {
                const GprColorContext context(
                    m.page.get(), false, m.page->GetColorContext().GetProcessSpace(),
                    m.page->GetInkChannelMap(), &m.page->GetColorContext());
                m.source = std::make_unique<GprRaster>(bounds, false, context);
                GprOpacityParameters part;
                part.mOpacityFactor = 0.6;
                GprChannelValues paint;
                for (int32_t k = 0; k < m.source->GetStride(); ++k)
                    paint.mProcessValues.Append(0.1 + 0.2 * k);
                for (int32_t y = bounds.mY0; y < bounds.mY1; ++y)
                    m.source->CompositeColorRow(bounds.mX0 + y % 3, bounds.mX1 - y % 2, y, paint,
                                                part, nullptr, 255, GprBlendKernels::kNormal,
                                                GprPaintMask());
            } else {
                m.source = Blank(c.source, bounds);
                fill(*m.source, 0);
            }
            m.other = Blank("DeviceGray", bounds);
            fill(*m.other, 0);
            return m;
        };
        GprPaintAttributes attributes;
        attributes.SetColorManaged(true);
        const uint8_t coverage[9] = {255, 128, 0, 255, 37, 255, 255, 201, 9};
        auto run = [&](bool kept) {
            Made m = make();
            const GSmartPtr<GCConverter> converter =
                GprMakeConverter(m.source->GetColorContext().GetProcessSpace(), attributes,
                                 m.page->GetColorContext(), false);
            const GSmartPtr<GCConverter> otherConverter =
                GprMakeConverter(m.other->GetColorContext().GetProcessSpace(), attributes,
                                 m.page->GetColorContext(), false);
            GprFetchedRows rows;
            GprOpacityParameters parameters;
            parameters.mOpacityFactor = 0.8;
            for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                // Spans of other widths row by row, with coverage from the span's start.
                const int32_t from = bounds.mX0 + y % 4;
                const int32_t to = bounds.mX1 - (y * 3) % 4;
                if (kept) {
                    m.page->CompositeRasterRow(from, to, y, *m.source, attributes, converter,
                                               parameters, coverage, 255, GprBlendKernels::kNormal,
                                               GprPaintMask(), rows);
                    if (!c.group)
                        m.page->CompositeRasterRow(bounds.mX0, from + 2, y, *m.other, attributes,
                                                   otherConverter, parameters, nullptr, 200,
                                                   GprBlendKernels::kMultiply, GprPaintMask(),
                                                   rows);
                } else {
                    m.page->CompositeRasterRow(from, to, y, *m.source, attributes, converter,
                                               parameters, coverage, 255, GprBlendKernels::kNormal,
                                               GprPaintMask());
                    if (!c.group)
                        m.page->CompositeRasterRow(bounds.mX0, from + 2, y, *m.other, attributes,
                                                   otherConverter, parameters, nullptr, 200,
                                                   GprBlendKernels::kMultiply, GprPaintMask());
                }
            }
            std::vector<double> planes;
            const GprDoubleArray& colour = m.page->GetColorPlane();
            planes.assign(colour.GetElements(), colour.GetElements() + colour.GetCount());
            for (int32_t i = 0; i < m.page->GetPixelCount(); ++i) {
                planes.push_back(m.page->GetShapePlane()[i]);
                planes.push_back(m.page->GetOpacityPlane()[i]);
            }
            return planes;
        };
        const std::vector<double> own = run(false);
        const std::vector<double> kept = run(true);
        ASSERT_EQ(own.size(), kept.size());
        EXPECT_EQ(0, std::memcmp(own.data(), kept.data(), own.size() * sizeof(double)));
        // The source paints: the page is not what it was.
        Made before = make();
        const GprDoubleArray& colour = before.page->GetColorPlane();
        EXPECT_NE(0, std::memcmp(own.data(), colour.GetElements(),
                                 size_t(colour.GetCount()) * sizeof(double)));
    }
}

// Source pixels of shape 0 at the ends of a row (the corners of a turned image) are neither
// fetched nor composited: the pixels are those of compositing the whole row fetched as it is,
// whatever the source's and the destination's colour models, a soft mask, pixels written before
// and sources still holding unwritten pixels of shape 0.
TEST_F(GprRasterTest, MarginsOfShapeZeroGiveThePixelsOfTheWholeRow) {
    ManageColours();
    struct Case {
        const char* name;
        const char* source;
        const char* destination;
        bool deferredSource; // the source holds unwritten pixels of shape 0 beside its fills
        bool paintedBefore;  // the destination holds a fill over part of its rows
        bool softMask;
    };
    const Case cases[] = {
        {"in the destination's space", "DeviceRGB", "DeviceRGB", false, false, false},
        {"gray into RGB over a fill", "DeviceGray", "DeviceRGB", false, true, false},
        {"RGB into CMYK under a soft mask", "DeviceRGB", "DeviceCMYK", false, false, true},
        {"a source with unwritten pixels", "DeviceRGB", "DeviceRGB", true, true, false},
        {"unwritten pixels into CMYK", "DeviceGray", "DeviceCMYK", true, false, true},
    };
    const Bounds bounds(0, 0, 12, 6);
    // Per row the shapes of the columns: margins of 0 at either end or both, none, a row of 0
    // only, a NaN at an end (not 0), zeros inside.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<double>> shapes = {
        {0, 0, 0, 1, 0.5, 1, 1, 0.25, 1, 0, 0, 0}, {1, 1, 0.5, 1, 1, 1, 1, 1, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},      {nan, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, nan},
        {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0},      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto makeSource = [&] {
            std::unique_ptr<GprRaster> source = Blank(c.source, bounds);
            if (c.deferredSource) {
                // Fills over columns 3..7 (row 2: none): the rest keeps the initial pixel.
                GprChannelValues paint;
                for (int32_t k = 0; k < source->GetStride(); ++k)
                    paint.mProcessValues.Append(0.3 + 0.2 * k);
                GprOpacityParameters part;
                part.mOpacityFactor = 0.7;
                for (int32_t y = 0; y < 6; ++y)
                    if (y != 2)
                        source->CompositeColorRow(3 + y % 2, 8, y, paint, part, nullptr, 255,
                                                  GprBlendKernels::kNormal, GprPaintMask());
                return source;
            }
            for (int32_t y = 0; y < 6; ++y)
                for (int32_t x = 0; x < 12; ++x) {
                    std::vector<double> colour(size_t(source->GetStride()));
                    for (size_t k = 0; k < colour.size(); ++k)
                        colour[k] = double((x * 5 + y + int32_t(k) * 3) % 7) / 6;
                    SetPixel(*source, x, y, colour, shapes[size_t(y)][size_t(x)],
                             0.2 * double((x + y) % 5 + 1));
                }
            return source;
        };
        auto makeDestination = [&] {
            std::unique_ptr<GprRaster> destination = Blank(c.destination, bounds);
            if (c.paintedBefore) {
                GprChannelValues fill;
                for (int32_t k = 0; k < destination->GetStride(); ++k)
                    fill.mProcessValues.Append(0.6 - 0.1 * k);
                for (int32_t y = 1; y < 5; ++y)
                    destination->CompositeColorRow(5, 10, y, fill, GprOpacityParameters(), nullptr,
                                                   255, GprBlendKernels::kNormal, GprPaintMask());
            }
            return destination;
        };
        GprOpacityParameters parameters;
        parameters.mOpacityFactor = 0.9;
        if (c.softMask) {
            GprRaster* mask = Blank("DeviceGray", Bounds(2, 1, 9, 5)).release();
            parameters.mSoftMask = GSmartPtr<GprRaster>(mask);
            for (int32_t y = 1; y < 5; ++y)
                for (int32_t x = 2; x < 9; ++x)
                    SetPixel(*mask, x, y, {0}, x % 2 ? 1 : 0.5, 0.25 * double((x + y) % 4 + 1));
            parameters.mOutsideShape = 1;
            parameters.mOutsideOpacity = 0.3;
        }
        GprPaintAttributes attributes;
        attributes.SetColorManaged(true);
        auto planes = [](const GprRaster& r) {
            std::vector<double> v;
            const GprDoubleArray& colour = r.GetColorPlane();
            v.assign(colour.GetElements(), colour.GetElements() + colour.GetCount());
            for (int32_t i = 0; i < r.GetPixelCount(); ++i) {
                v.push_back(r.GetShapePlane()[i]);
                v.push_back(r.GetOpacityPlane()[i]);
            }
            return v;
        };
        const std::unique_ptr<GprRaster> trimmedSource = makeSource();
        const std::unique_ptr<GprRaster> wholeSource = makeSource();
        const std::unique_ptr<GprRaster> trimmed = makeDestination();
        const std::unique_ptr<GprRaster> whole = makeDestination();
        const GSmartPtr<GCConverter> converter =
            GprMakeConverter(trimmedSource->GetColorContext().GetProcessSpace(), attributes,
                             trimmed->GetColorContext(), false);
        for (int32_t y = 0; y < 6; ++y) {
            trimmed->CompositeRasterRow(0, 12, y, *trimmedSource, attributes, converter, parameters,
                                        nullptr, 255, GprBlendKernels::kNormal, GprPaintMask());
            GprRasterRow row(wholeSource->GetColorContext());
            wholeSource->GetRowSegment(0, 12, y, row);
            whole->CompositeConvertedRow(y, row, attributes, converter, parameters,
                                         GprBlendKernels::kNormal, GprPaintMask());
        }
        const std::vector<double> a = planes(*trimmed);
        const std::vector<double> b = planes(*whole);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(double)));
        // The rows paint: the destination is not what it was.
        const std::vector<double> before = planes(*makeDestination());
        EXPECT_NE(0, std::memcmp(a.data(), before.data(), a.size() * sizeof(double)));
    }
}

// Bounds whose planes would hold more than 32-bit counts of values are refused with a memory
// exception before anything is allocated, also where the pixels times the channels pass 64 bits.
TEST_F(GprRasterTest, BoundsBeyondThePlanesCountsAreRefused) {
    const int32_t most = std::numeric_limits<int32_t>::max();
    const int32_t least = std::numeric_limits<int32_t>::min();
    const Bounds cases[] = {Bounds(0, 0, 65536, 65536), Bounds(0, 0, most, 2),
                            Bounds(least, least, most, most), Bounds(-most, 0, most, most)};
    for (const Bounds& bounds : cases) {
        SCOPED_TRACE(testing::Message()
                     << bounds.mX0 << " " << bounds.mY0 << " " << bounds.mX1 << " " << bounds.mY1);
        EXPECT_THROW(
            GprRaster(bounds, false, GprProcessSpace(DeviceSpace("DeviceRGB")), InkMap(), nullptr),
            GMemoryException);
    }
}

// A raster moved by whole pixels shows the same pixels at the moved places: the runs a row has
// written move with it, so the pixels still unwritten read the initial pixel and those painted
// keep their paint, however the moved raster is read. A raster over a backdrop stays put.
TEST_F(GprRasterTest, TranslateMovesThePixelsWithTheBounds) {
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GprChannelValues red = Channels({1, 0, 0});
    struct Case {
        const char* name;
        int32_t dx;
        int32_t dy;
    };
    const Case cases[] = {{"right and down", 7, 3}, {"left and up", -12, -5}, {"nowhere", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GprRaster> moved = Blank(rgb, Bounds(10, 20, 22, 26));
        std::unique_ptr<GprRaster> model =
            Blank(rgb, Bounds(10 + c.dx, 20 + c.dy, 22 + c.dx, 26 + c.dy));
        ASSERT_TRUE(moved->HasUnwrittenPixels());
        moved->CompositeColorRow(13, 17, 21, red, GprOpacityParameters(), nullptr, 255,
                                 GprBlendKernels::kNormal, GprPaintMask());
        moved->Translate(c.dx, c.dy);
        model->CompositeColorRow(13 + c.dx, 17 + c.dx, 21 + c.dy, red, GprOpacityParameters(),
                                 nullptr, 255, GprBlendKernels::kNormal, GprPaintMask());
        EXPECT_EQ(moved->GetBounds().mX0, 10 + c.dx);
        EXPECT_EQ(moved->GetBounds().mY1, 26 + c.dy);
        int32_t from = 0;
        int32_t to = 0;
        moved->GetWrittenColumns(21 + c.dy, from, to);
        EXPECT_EQ(from, 13 + c.dx);
        EXPECT_EQ(to, 17 + c.dx);
        // A second paint after the move lands where the moved raster says.
        for (GprRaster* r : {moved.get(), model.get()})
            r->CompositeColorRow(20 + c.dx, 22 + c.dx, 25 + c.dy, red, GprOpacityParameters(),
                                 nullptr, 128, GprBlendKernels::kNormal, GprPaintMask());
        const GprDoubleArray& a = moved->GetColorPlane();
        const GprDoubleArray& b = model->GetColorPlane();
        ASSERT_EQ(a.GetCount(), b.GetCount());
        EXPECT_EQ(0, std::memcmp(a.GetElements(), b.GetElements(), sizeof(double) * a.GetCount()));
        EXPECT_EQ(0, std::memcmp(moved->GetShapePlane().GetElements(),
                                 model->GetShapePlane().GetElements(),
                                 sizeof(double) * moved->GetPixelCount()));
        EXPECT_EQ(Colour(*moved, 14 + c.dx, 21 + c.dy), std::vector<double>({1, 0, 0}));
        EXPECT_EQ(Colour(*moved, 12 + c.dx, 21 + c.dy), std::vector<double>({1, 1, 1}));
    }
    const std::unique_ptr<GprRaster> backdrop = Blank(rgb, Bounds(0, 0, 8, 8));
    GprRaster group(
        Bounds(2, 2, 6, 6), false,
        GprColorContext(backdrop.get(), false, GprProcessSpace(rgb), InkMap(), nullptr));
    EXPECT_THROW(group.Translate(1, 0), GException);
    std::unique_ptr<GprRaster> far = Blank(rgb, Bounds(0, 0, 4, 4));
    EXPECT_THROW(far->Translate(std::numeric_limits<int32_t>::max() - 2, 0), GException);
    EXPECT_EQ(far->GetBounds().mX0, 0);
}

} // namespace gprrastertest

namespace gprrastertest {

// Rows that share the pixels of a composited row hold what rows copied from it hold, whatever
// is done after: read through the stored planes (as the read-out reads), painted over, beside
// or on the row they share, attenuated, flattened row by row in any order, or written out.
TEST_F(GprRasterTest, SharedRowsHoldThePixelsOfCopiedRows) {
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GprChannelValues blue = Channels({0.1, 0.2, 0.9});
    enum class Then {
        kNothing,
        kPaintOverShared,
        kPaintOverModel,
        kPaintBesideShared,
        kAttenuateShared,
        kFlattenDown,
        kFlattenUp,
        kFlattenSharedFirst,
        kWholeRows,
        kDownsample,
        kCompositedOnto
    };
    struct Case {
        const char* name;
        Then then;
    };
    const Case cases[] = {{"nothing", Then::kNothing},
                          {"paint over a shared row", Then::kPaintOverShared},
                          {"paint over the row shared", Then::kPaintOverModel},
                          {"paint beside a shared row", Then::kPaintBesideShared},
                          {"attenuate a shared row", Then::kAttenuateShared},
                          {"flatten downwards", Then::kFlattenDown},
                          {"flatten upwards", Then::kFlattenUp},
                          {"flatten a shared row first", Then::kFlattenSharedFirst},
                          {"every row made whole", Then::kWholeRows},
                          {"downsample", Then::kDownsample},
                          {"composited onto another raster", Then::kCompositedOnto}};
    const Bounds bounds(0, 0, 16, 8);
    const int32_t x0 = 3;
    const int32_t x1 = 12;
    const int32_t n = x1 - x0;
    // The model row's source pixels: opaque, translucent and of shape 0 among them.
    std::vector<double> colours(size_t(n) * 3);
    std::vector<double> shapes(static_cast<size_t>(n));
    std::vector<double> opacities(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t k = 0; k < 3; ++k)
            colours[size_t(i * 3 + k)] = double((i * 7 + k * 3) % 10) / 9;
        shapes[size_t(i)] = i % 4 == 1 ? 0.5 : i % 5 == 2 ? 0 : 1;
        opacities[size_t(i)] = i % 3 == 0 ? 0.75 : 1;
    }
    // Rows taking row 1's pixels; row 6 takes those of row 4, which takes them from row 1.
    const std::pair<int32_t, int32_t> takes[] = {{1, 2}, {1, 3}, {1, 4}, {4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GprRaster> copied = Blank(rgb, bounds);
        std::unique_ptr<GprRaster> shared = Blank(rgb, bounds);
        for (GprRaster* r : {copied.get(), shared.get()}) {
            r->CompositeValuesRow(x0, x1, 1, colours.data(), shapes.data(), opacities.data(),
                                  GprOpacityParameters(), GprBlendKernels::kNormal, GprPaintMask());
            for (const auto& [model, y] : takes) {
                ASSERT_TRUE(r->ColumnsTakeSourcesAlone(y, x0, x1));
                if (r == copied.get())
                    r->CopyRowColumns(model, y, x0, x1);
                else
                    r->ShareRowColumns(model, y, x0, x1);
            }
        }
        for (const auto& take : takes)
            EXPECT_EQ(shared->GetStoredRow(take.second), 1);
        const GORGBValue background(0.5, 1, 0.25);
        std::vector<int32_t> flattenOrder;
        if (c.then == Then::kFlattenDown || c.then == Then::kFlattenUp ||
            c.then == Then::kFlattenSharedFirst) {
            for (int32_t y = 0; y < 8; ++y)
                flattenOrder.push_back(c.then == Then::kFlattenUp ? 7 - y : y);
            if (c.then == Then::kFlattenSharedFirst)
                std::swap(flattenOrder[1], flattenOrder[3]);
        }
        for (GprRaster* r : {copied.get(), shared.get()}) {
            switch (c.then) {
            case Then::kPaintOverShared:
                r->CompositeColorRow(5, 9, 3, blue, GprOpacityParameters(), nullptr, 140,
                                     GprBlendKernels::kNormal, GprPaintMask());
                break;
            case Then::kPaintOverModel:
                r->CompositeColorRow(2, 7, 1, blue, GprOpacityParameters(), nullptr, 255,
                                     GprBlendKernels::kNormal, GprPaintMask());
                break;
            case Then::kPaintBesideShared:
                r->CompositeColorRow(12, 15, 2, blue, GprOpacityParameters(), nullptr, 255,
                                     GprBlendKernels::kNormal, GprPaintMask());
                break;
            case Then::kAttenuateShared:
                r->AttenuateShape(4, 8, 6, nullptr, 100);
                break;
            case Then::kWholeRows:
                for (int32_t y = 0; y < 8; ++y)
                    r->CompositeColorRow(0, 16, y, blue, GprOpacityParameters(), nullptr, 60,
                                         GprBlendKernels::kNormal, GprPaintMask());
                break;
            case Then::kDownsample:
                r->Downsample(2);
                break;
            default:
                break;
            }
            std::vector<double> paper;
            r->PaperValues(background, paper);
            for (const int32_t y : flattenOrder)
                r->FlattenRows(y, y + 1, paper.data());
            if (!flattenOrder.empty())
                r->FlattenInitialPixel(paper.data());
        }
        // Read as the source of a compositing, before anything else reads them.
        if (c.then == Then::kCompositedOnto) {
            std::unique_ptr<GprRaster> onto[2] = {Blank(rgb, bounds), Blank(rgb, bounds)};
            const GprRaster* sources[2] = {copied.get(), shared.get()};
            for (int32_t i = 0; i < 2; ++i)
                for (int32_t y = 0; y < 8; ++y) {
                    onto[i]->CompositeColorRow(0, 16, y, blue, GprOpacityParameters(), nullptr, 90,
                                               GprBlendKernels::kNormal, GprPaintMask());
                    onto[i]->CompositeRasterRow(0, 16, y, *sources[i], GprPaintAttributes(),
                                                GSmartPtr<GCConverter>(), GprOpacityParameters(),
                                                nullptr, 255, GprBlendKernels::kNormal,
                                                GprPaintMask());
                }
            const GprDoubleArray* ontoPlanes[3][2] = {
                {&onto[0]->GetColorPlane(), &onto[1]->GetColorPlane()},
                {&onto[0]->GetShapePlane(), &onto[1]->GetShapePlane()},
                {&onto[0]->GetOpacityPlane(), &onto[1]->GetOpacityPlane()}};
            for (const auto& pair : ontoPlanes) {
                ASSERT_EQ(pair[0]->GetCount(), pair[1]->GetCount());
                EXPECT_EQ(0, std::memcmp(pair[0]->GetElements(), pair[1]->GetElements(),
                                         sizeof(double) * size_t(pair[0]->GetCount())));
            }
        }
        // Through the stored planes, row by row, as the read-out takes them.
        const int32_t stride = copied->GetStride();
        const int32_t width = copied->GetWidth();
        for (int32_t y = copied->GetBounds().mY0; y < copied->GetBounds().mY1; ++y) {
            SCOPED_TRACE(y);
            int32_t a0 = 0;
            int32_t a1 = 0;
            int32_t b0 = 0;
            int32_t b1 = 0;
            copied->GetWrittenColumns(y, a0, a1);
            shared->GetWrittenColumns(y, b0, b1);
            ASSERT_EQ(a0, b0);
            ASSERT_EQ(a1, b1);
            if (a0 >= a1)
                continue;
            const double* expected =
                copied->GetStoredColorValues() + int64_t(copied->GetPixelIndex(a0, y)) * stride;
            const double* got =
                shared->GetStoredColorValues() +
                int64_t(shared->GetPixelIndex(a0, shared->GetStoredRow(y))) * stride;
            EXPECT_EQ(0, std::memcmp(expected, got, sizeof(double) * size_t(a1 - a0) * stride));
        }
        EXPECT_EQ(width, shared->GetWidth());
        // Every plane written out.
        const GprDoubleArray* planes[3][2] = {
            {&copied->GetColorPlane(), &shared->GetColorPlane()},
            {&copied->GetShapePlane(), &shared->GetShapePlane()},
            {&copied->GetOpacityPlane(), &shared->GetOpacityPlane()}};
        for (int32_t p = 0; p < 3; ++p) {
            SCOPED_TRACE(p == 0 ? "colour" : p == 1 ? "shape" : "opacity");
            ASSERT_EQ(planes[p][0]->GetCount(), planes[p][1]->GetCount());
            EXPECT_EQ(0, std::memcmp(planes[p][0]->GetElements(), planes[p][1]->GetElements(),
                                     sizeof(double) * size_t(planes[p][0]->GetCount())));
        }
        for (int32_t y = shared->GetBounds().mY0; y < shared->GetBounds().mY1; ++y)
            EXPECT_EQ(shared->GetStoredRow(y), y);
    }
}

// Rasters given, in a random order, rows of source pixels onto their initial pixels (opaque
// runs, translucent pixels and pixels of shape 0 among them), opaque and translucent runs of
// colours, fills, attenuations, copied and shared rows, flattened reads of parts of rows and
// reads of the planes: with the shape and opacity of opaque block copies kept in the rows'
// opaque spans (several a row), every value read, the planes,
// a compositing of the raster onto another and its flattening are those of block copies that
// store them, to the bit, in gray, RGB, CMYK and CMYK with two spot inks.
TEST_F(GprRasterSpotTest, OpaqueSpansGiveThePixelsOfStoredOnes) {
    struct Space {
        const char* name;
        const char* family;
        bool spots;
    };
    const Space spaces[] = {{"Gray", "DeviceGray", false},
                            {"RGB", "DeviceRGB", false},
                            {"CMYK", "DeviceCMYK", false},
                            {"CMYK with spots", "DeviceCMYK", true}};
    const Bounds bounds(-2, 1, 22, 9);
    const GprChannelValues fill = Channels({0.3, 0.6, 0.1, 0.8});
    // Spans in rasters of any size. The reads of flattened parts of rows take written columns
    // that hold no hole: the rows of source values write their gaps out.
    GprRaster::SetOpaqueSpanMinimum(0);
    GprRaster::SetClaimGapHoles(false);
    int64_t spanRows = 0;
    int64_t manySpans = 0;
    for (const Space& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::string(space.name) + ", seed " + std::to_string(seed));
            // Every value read, in order, with spans off and on.
            std::vector<double> logs[2];
            for (int32_t on = 0; on < 2; ++on) {
                GprRaster::SetOpaqueSpans(on != 0);
                std::vector<double>& log = logs[on];
                uint32_t state = seed * 2654435761u;
                const auto next = [&](uint32_t n) {
                    state = state * 1664525u + 1013904223u;
                    return (state >> 8) % n;
                };
                // The planes' storage holds other values than the ones a span stands for: the
                // storage of arrays gone is taken again.
                {
                    GprDoubleArray junk[4];
                    for (GprDoubleArray& a : junk) {
                        a.Resize(bounds.Width() * bounds.Height());
                        std::fill_n(a.GetElements(), a.GetCount(), 0.375);
                    }
                }
                GprRaster raster(bounds, false, process, inks, nullptr);
                const int32_t stride = raster.GetStride();
                const GOCMYKValue paperColour(0.1, 0, 0.2, 0);
                const GORGBValue paperRGB(1, 0.9, 0.8);
                std::vector<double> paper;
                if (stride >= 4)
                    raster.PaperValues(paperColour, paper);
                else
                    raster.PaperValues(paperRGB, paper);
                for (int32_t step = 0; step < 60; ++step) {
                    const int32_t y = bounds.mY0 + int32_t(next(uint32_t(bounds.Height())));
                    const int32_t x0 = bounds.mX0 - 3 + int32_t(next(26));
                    const int32_t x1 = x0 + 1 + int32_t(next(16));
                    const uint32_t op = next(12);
                    if (op < 6) {
                        const int32_t n = x1 - x0;
                        std::vector<double> colours(size_t(n) * size_t(stride));
                        std::vector<double> shapes(static_cast<size_t>(n));
                        std::vector<double> opacities(static_cast<size_t>(n));
                        for (double& v : colours)
                            v = double(next(9)) / 8;
                        for (int32_t i = 0; i < n; ++i) {
                            const uint32_t kind = next(10);
                            shapes[size_t(i)] = kind == 0 ? 0 : kind == 1 ? 0.5 : 1;
                            opacities[size_t(i)] = kind == 2 ? 0.75 : 1;
                        }
                        raster.CompositeValuesRow(x0, x1, y, colours.data(), shapes.data(),
                                                  opacities.data(), GprOpacityParameters(),
                                                  GprBlendKernels::kNormal, GprPaintMask());
                        const int32_t* spans = nullptr;
                        int32_t count = 0;
                        raster.GetOpaqueSpans(y, spans, count);
                        spanRows += count > 0 ? (on ? 1 : 1000000) : 0;
                        manySpans += count > 1 ? 1 : 0;
                    } else if (op == 6 && next(2)) {
                        raster.CompositeColorRow(x0, x1, y, fill, GprOpacityParameters(), nullptr,
                                                 next(2) ? 255 : 128, GprBlendKernels::kNormal,
                                                 GprPaintMask());
                    } else if (op == 6) {
                        // Runs of colours side by side, opaque or of one coverage byte.
                        std::vector<int32_t> lengths;
                        std::vector<double> values;
                        for (int32_t x = x0; x < x1;) {
                            const int32_t length = std::min(x1 - x, 1 + int32_t(next(4)));
                            lengths.push_back(length);
                            for (int32_t k = 0; k < stride; ++k)
                                values.push_back(double(next(9)) / 8);
                            x += length;
                        }
                        raster.CompositeColorRuns(x0, y, lengths.data(), values.data(), stride,
                                                  int32_t(lengths.size()), GprOpacityParameters(),
                                                  nullptr, next(3) ? 255 : 90,
                                                  GprBlendKernels::kNormal, GprPaintMask());
                        const int32_t* spans = nullptr;
                        int32_t count = 0;
                        raster.GetOpaqueSpans(y, spans, count);
                        spanRows += count > 0 ? (on ? 1 : 1000000) : 0;
                    } else if (op == 7) {
                        raster.AttenuateShape(std::max(x0, bounds.mX0), std::min(x1, bounds.mX1), y,
                                              nullptr, 60);
                    } else if (op == 8) {
                        const int32_t model = bounds.mY0 + int32_t(next(uint32_t(bounds.Height())));
                        int32_t m0 = 0;
                        int32_t m1 = 0;
                        raster.GetWrittenColumns(model, m0, m1);
                        if (model != y && m0 < m1 && raster.ColumnsTakeSourcesAlone(y, m0, m1)) {
                            if (next(2))
                                raster.ShareRowColumns(model, y, m0, m1);
                            else
                                raster.CopyRowColumns(model, y, m0, m1);
                        }
                    } else if (op < 11) {
                        int32_t w0 = 0;
                        int32_t w1 = 0;
                        raster.GetWrittenColumns(y, w0, w1);
                        const int32_t a = std::max(x0, w0);
                        const int32_t b = std::min(x1, w1);
                        if (a < b) {
                            std::vector<double> out(size_t(b - a) * size_t(stride));
                            raster.FlattenedRowValues(y, a, b, paper.data(), out.data());
                            log.insert(log.end(), out.begin(), out.end());
                        }
                    } else if (next(3) == 0) {
                        log.push_back(
                            raster
                                .GetShapePlane()[int32_t(next(uint32_t(raster.GetPixelCount())))]);
                    }
                }
                for (int32_t r = bounds.mY0; r < bounds.mY1; ++r) {
                    int32_t w0 = 0;
                    int32_t w1 = 0;
                    raster.GetWrittenColumns(r, w0, w1);
                    if (w0 < w1) {
                        std::vector<double> out(size_t(w1 - w0) * size_t(stride));
                        raster.FlattenedRowValues(r, w0, w1, paper.data(), out.data());
                        log.insert(log.end(), out.begin(), out.end());
                    }
                }
                GprRaster onto(bounds, false, process, inks, nullptr);
                CompositeOntoFill(raster, fill, onto);
                AppendPlanes(onto, log);
                AppendPlanes(raster, log);
                raster.FlattenRows(bounds.mY0, bounds.mY1, paper.data());
                const GprDoubleArray& flattened = raster.GetColorPlane();
                log.insert(log.end(), flattened.GetElements(),
                           flattened.GetElements() + flattened.GetCount());
            }
            ASSERT_EQ(logs[0].size(), logs[1].size());
            EXPECT_EQ(0,
                      std::memcmp(logs[0].data(), logs[1].data(), sizeof(double) * logs[0].size()));
        }
    }
    // The rows composited have spans (with spans on only) many times.
    EXPECT_GT(spanRows, 200);
    EXPECT_LT(spanRows, 1000000);
    EXPECT_GT(manySpans, 50);
    GprRaster::SetOpaqueSpans(true);
    GprRaster::SetClaimGapHoles(true);
    // A raster narrower than the span width, or (by default) with fewer values than the minimum,
    // stores the ones of its copies; one as wide and as large keeps a span.
    const struct {
        Bounds bounds;
        int64_t minimum;
        int32_t spans;
    } sizes[] = {{Bounds(0, 0, GprRaster::kOpaqueSpanWidth - 1, 2), 0, 0},
                 {Bounds(0, 0, GprRaster::kOpaqueSpanWidth, 2), 0, 1},
                 {Bounds(0, 0, 500, 400), int64_t(1) << 20, 0},
                 {Bounds(0, 0, 500, 420), int64_t(1) << 20, 1}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.bounds.Width() * size.bounds.Height());
        GprRaster::SetOpaqueSpanMinimum(size.minimum);
        GprRaster raster(size.bounds, false, GprProcessSpace(DeviceSpace("DeviceRGB")), InkMap(),
                         nullptr);
        const std::vector<double> colours(size_t(size.bounds.Width()) * 3, 0.5);
        const std::vector<double> ones(size_t(size.bounds.Width()), 1.0);
        raster.CompositeValuesRow(0, size.bounds.Width(), 1, colours.data(), ones.data(),
                                  ones.data(), GprOpacityParameters(), GprBlendKernels::kNormal,
                                  GprPaintMask());
        const int32_t* spans = nullptr;
        int32_t count = 0;
        raster.GetOpaqueSpans(1, spans, count);
        EXPECT_EQ(count, size.spans);
        EXPECT_EQ(raster.GetShapePlane()[raster.GetPixelIndex(3, 1)], 1);
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// Rows painted as shadings paint them, side by side: the channels of a stretch written into the
// initial pixels' plane (or, with spot channels, composited as opaque values onto them), its
// wholly covered pieces claimed and its edges under partial coverage composited as runs of a
// pixel each (in either order), among runs of colours (of separable and non-separable blend
// modes, some through a soft mask over part of the raster), fills and reads of flattened bytes
// that meet some of a row's spans and not others. With the spans beside the columns composited or
// claimed kept (on), every byte and value read, the planes of a compositing of the raster onto
// another and its flattening are those of rows whose spans are all stored first (off), to the
// bit, in gray, RGB, CMYK and RGB with two spots; rows keep several spans only when on.
TEST_F(GprRasterSpotTest, OpaqueSpansKeptBesideGiveThePixelsOfStoredOnes) {
    const Bounds bounds(-3, 0, 61, 7);
    const GprChannelValues fill = Channels({0.3, 0.6, 0.1, 0.8});
    const int32_t blendModes[] = {GprBlendKernels::kNormal, GprBlendKernels::kMultiply,
                                  GprBlendKernels::kDifference, GprBlendKernels::kLuminosity};
    // A gray soft mask over columns 10 ... 39, of a shape and opacity of its own per column.
    GSmartPtr<GprRaster> mask(Blank("DeviceGray", Bounds(10, 0, 40, 7)).release());
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 10; x < 40; ++x)
            SetPixel(*mask, x, y, {0}, 0.2 + 0.02 * x, 1 - 0.015 * x);
    GprRaster::SetOpaqueSpanMinimum(0);
    // Rows of several spans counted without spots and with them, off and on.
    int64_t keptSpans[2][2] = {{0, 0}, {0, 0}};
    // Rows that took another row's columns, sharing them and as a copy.
    int64_t takenRows[2] = {0, 0};
    for (const SpotSpace& space : kSpotSpaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::string(space.family) + (space.spots ? " with spots" : "") +
                         ", seed " + std::to_string(seed));
            std::vector<double> logs[2];
            for (int32_t on = 0; on < 2; ++on) {
                GprRaster::SetOpaqueSpansKeptBeside(on != 0);
                std::vector<double>& log = logs[on];
                uint32_t state = seed * 2654435761u;
                const auto next = [&](uint32_t n) {
                    state = state * 1664525u + 1013904223u;
                    return (state >> 8) % n;
                };
                GprRaster raster(bounds, false, process, inks, nullptr);
                const int32_t stride = raster.GetStride();
                std::vector<double> paper;
                if (raster.GetProcessCount() == 4)
                    raster.PaperValues(GOCMYKValue(0.1, 0, 0.2, 0), paper);
                else
                    raster.PaperValues(GORGBValue(1, 0.9, 0.8), paper);
                // Columns a..b-1 of row y read piece by piece between the row's holes, as the
                // read-out of a band does: a hole's columns hold whatever the planes held before
                // (the initial pixel is flattened once for them), so reading them would log
                // memory that no step wrote.
                const auto besideHoles = [&](int32_t y, int32_t a, int32_t b, const auto& read) {
                    const int32_t* holes = nullptr;
                    int32_t count = 0;
                    raster.GetRowHoles(y, holes, count);
                    int32_t x = a;
                    for (int32_t k = 0; k <= count; ++k) {
                        const int32_t to = std::min(b, k < count ? holes[2 * k] : b);
                        if (x < to)
                            read(x, to);
                        if (k < count)
                            x = std::max(x, holes[2 * k + 1]);
                    }
                };
                const auto runsOfAPixel = [&](int32_t from, int32_t to, int32_t y,
                                              const double* values, uint8_t cover) {
                    const std::vector<int32_t> units(size_t(to - from), 1);
                    raster.CompositeColorRuns(from, y, units.data(), values, stride, to - from,
                                              GprOpacityParameters(), nullptr, cover,
                                              GprBlendKernels::kNormal, GprPaintMask());
                };
                for (int32_t step = 0; step < 80; ++step) {
                    const int32_t y = bounds.mY0 + int32_t(next(uint32_t(bounds.Height())));
                    const int32_t x0 = bounds.mX0 - 2 + int32_t(next(60));
                    const int32_t x1 = x0 + 3 + int32_t(next(14));
                    const uint32_t op = next(10);
                    if (op < 5) {
                        // A stretch of a shading: written, its middle claimed, its edges
                        // composited before or after the claim.
                        const int32_t n = x1 - x0;
                        const int32_t left = int32_t(next(3)), right = int32_t(next(3));
                        std::vector<double> values(size_t(n) * size_t(stride));
                        for (double& value : values)
                            value = double(next(17)) / 16;
                        const uint8_t cover = uint8_t(40 + next(200));
                        const bool edgesFirst = next(4) == 0;
                        double* plane = nullptr;
                        if (!space.spots) {
                            plane = raster.OpaquePixelsOntoInitial(x0, x1, y);
                            if (!plane)
                                continue;
                            std::copy(values.begin(), values.end(), plane);
                        } else if (x0 < bounds.mX0 || x1 > bounds.mX1) {
                            continue;
                        }
                        if (edgesFirst && left > 0)
                            runsOfAPixel(x0, x0 + left, y, values.data(), cover);
                        if (plane) {
                            raster.ClaimOpaquePixels(x0 + left, x1 - right, y);
                        } else if (left < n - right) {
                            // Opaque values onto the initial pixel keep their columns as a span.
                            const std::vector<double> ones(size_t(n - left - right), 1.0);
                            raster.CompositeValuesRow(
                                x0 + left, x1 - right, y, values.data() + int64_t(left) * stride,
                                ones.data(), ones.data(), GprOpacityParameters(),
                                GprBlendKernels::kNormal, GprPaintMask());
                        }
                        if (!edgesFirst && left > 0)
                            runsOfAPixel(x0, x0 + left, y, values.data(), cover);
                        if (right > 0)
                            runsOfAPixel(x1 - right, x1, y,
                                         values.data() + int64_t(n - right) * stride, cover);
                        const int32_t* spans = nullptr;
                        int32_t count = 0;
                        raster.GetOpaqueSpans(y, spans, count);
                        keptSpans[space.spots ? 1 : 0][on] += count > 1 ? 1 : 0;
                    } else if (op == 5) {
                        std::vector<int32_t> lengths;
                        std::vector<double> values;
                        for (int32_t x = x0; x < x1;) {
                            const int32_t length = std::min(x1 - x, 1 + int32_t(next(4)));
                            lengths.push_back(length);
                            for (int32_t k = 0; k < stride; ++k)
                                values.push_back(double(next(9)) / 8);
                            x += length;
                        }
                        GprOpacityParameters parameters;
                        if (next(3) == 0) {
                            parameters.mSoftMask = mask;
                            parameters.mOutsideShape = 0.75;
                            parameters.mOutsideOpacity = 0.5;
                        }
                        const uint8_t cover = next(2) ? 255 : 90;
                        raster.CompositeColorRuns(x0, y, lengths.data(), values.data(), stride,
                                                  int32_t(lengths.size()), parameters, nullptr,
                                                  cover, blendModes[next(4)], GprPaintMask());
                    } else if (op == 6) {
                        raster.CompositeColorRow(x0, x1, y, fill, GprOpacityParameters(), nullptr,
                                                 next(2) ? 255 : 128, GprBlendKernels::kNormal,
                                                 GprPaintMask());
                    } else if (op == 9) {
                        // A row's written columns, or some of them, shared with another row or
                        // copied into it.
                        const int32_t model = bounds.mY0 + int32_t(next(uint32_t(bounds.Height())));
                        int32_t m0 = 0;
                        int32_t m1 = 0;
                        raster.GetWrittenColumns(model, m0, m1);
                        if (model == y || m0 >= m1)
                            continue;
                        const bool whole = next(2) == 0;
                        const int32_t a = whole ? m0 : m0 + int32_t(next(uint32_t(m1 - m0)));
                        const int32_t b = whole ? m1 : a + 1 + int32_t(next(uint32_t(m1 - a)));
                        if (!raster.ColumnsTakeSourcesAlone(y, a, b))
                            continue;
                        raster.ShareRowColumns(model, y, a, b);
                        ++takenRows[raster.GetStoredRow(y) == y ? 1 : 0];
                    } else {
                        int32_t w0 = 0;
                        int32_t w1 = 0;
                        raster.GetWrittenColumns(y, w0, w1);
                        besideHoles(
                            y, std::max(x0, w0), std::min(x1, w1), [&](int32_t a, int32_t b) {
                                std::vector<uint8_t> bytes(size_t(b - a) * size_t(stride));
                                raster.FlattenedRowBytes(y, a, b, paper.data(), bytes.data());
                                log.insert(log.end(), bytes.begin(), bytes.end());
                            });
                    }
                }
                for (int32_t r = bounds.mY0; r < bounds.mY1; ++r) {
                    int32_t w0 = 0;
                    int32_t w1 = 0;
                    raster.GetWrittenColumns(r, w0, w1);
                    besideHoles(r, w0, w1, [&](int32_t a, int32_t b) {
                        std::vector<uint8_t> bytes(size_t(b - a) * size_t(stride));
                        raster.FlattenedRowBytes(r, a, b, paper.data(), bytes.data());
                        log.insert(log.end(), bytes.begin(), bytes.end());
                        std::vector<double> out(size_t(b - a) * size_t(stride));
                        raster.FlattenedRowValues(r, a, b, paper.data(), out.data());
                        log.insert(log.end(), out.begin(), out.end());
                    });
                }
                GprRaster onto(bounds, false, process, inks, nullptr);
                CompositeOntoFill(raster, fill, onto);
                AppendPlanes(onto, log);
                raster.FlattenRows(bounds.mY0, bounds.mY1, paper.data());
                const GprDoubleArray& flattened = raster.GetColorPlane();
                log.insert(log.end(), flattened.GetElements(),
                           flattened.GetElements() + flattened.GetCount());
            }
            ASSERT_EQ(logs[0].size(), logs[1].size());
            EXPECT_EQ(0,
                      std::memcmp(logs[0].data(), logs[1].data(), sizeof(double) * logs[0].size()));
        }
    }
    // Rows of several spans come of spans kept beside the columns painted (with spots, opaque
    // values onto the initial pixel on either side of written columns make a few of their own).
    EXPECT_EQ(keptSpans[0][0], 0);
    EXPECT_GT(keptSpans[0][1], 100);
    EXPECT_GT(keptSpans[1][1], 50 + 4 * keptSpans[1][0]);
    EXPECT_GT(takenRows[0], 20);
    EXPECT_GT(takenRows[1], 20);
    GprRaster::SetOpaqueSpansKeptBeside(true);
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// Stretches of a shading written into the initial pixels' plane, their pieces of full covers
// claimed and those under partial covers (0 and 255 among them) composited from the colours where
// they lie: the planes, written columns and flattened bytes of the pieces' colours copied out and
// composited as runs of a pixel each, to the bit, among fills of the rows before and after (and
// spans claimed at once that leave holes between them), in gray, RGB, CMYK and DeviceN of two and
// five channels, with opaque spans kept and stored at once; and the same pieces claimed by one
// ClaimPixelPieces a stretch, to the bit as those claimed one by one.
TEST_F(GprRasterSpotTest, CoveredPixelsClaimedInPlaceGiveThePixelsOfRunsOfAPixel) {
    const Bounds bounds(-2, 0, 50, 24);
    const GprChannelValues fill = Channels({0.3, 0.6, 0.1, 0.8});
    // Rasters of one, two, three, four and five channels: strides the compositor has loops of
    // its own for and others.
    const std::pair<const char*, GOColorSpaceResource*> spaces[] = {
        {"DeviceGray", DeviceSpace("DeviceGray")},
        {"DeviceRGB", DeviceSpace("DeviceRGB")},
        {"DeviceCMYK", DeviceSpace("DeviceCMYK")},
        {"DeviceN of two", DeviceN({"Gold", "Teal"}, {}, false)},
        {"DeviceN of five", DeviceN({"Gold", "Teal", "Rose", "Jade", "Sand"}, {}, false)},
    };
    for (const int64_t spanMinimum : {int64_t(0), int64_t(1) << 20}) {
        GprRaster::SetOpaqueSpanMinimum(spanMinimum);
        for (const auto& [family, space] : spaces) {
            const GprProcessSpace process(space);
            for (uint32_t seed = 1; seed <= 30; ++seed) {
                SCOPED_TRACE(std::string(family) + ", seed " + std::to_string(seed) +
                             (spanMinimum == 0 ? ", spans kept" : ""));
                // Runs of a pixel each, pieces claimed in place one by one, and pieces claimed
                // at once by ClaimPixelPieces.
                std::unique_ptr<GprRaster> rasters[3];
                std::vector<uint8_t> bytes[3];
                int32_t inPlace = 0;
                for (int32_t on = 0; on < 3; ++on) {
                    uint32_t state = seed * 2654435761u;
                    const auto next = [&](uint32_t n) {
                        state = state * 1664525u + 1013904223u;
                        return (state >> 8) % n;
                    };
                    rasters[on] =
                        std::make_unique<GprRaster>(bounds, false, process, InkMap(), nullptr);
                    GprRaster& raster = *rasters[on];
                    const int32_t stride = raster.GetStride();
                    std::vector<double> paper;
                    if (stride == 4)
                        raster.PaperValues(GOCMYKValue(0.1, 0, 0.2, 0), paper);
                    else
                        raster.PaperValues(GORGBValue(1, 0.9, 0.8), paper);
                    GprDoubleArray spanColour;
                    raster.ChannelsOnRaster(fill, spanColour);
                    GprBlendKernels spanKernels(GprBlendKernels::kNormal, GprPaintMask(),
                                                raster.GetProcessCount(), raster.GetSpotCount());
                    for (int32_t step = 0; step < 100; ++step) {
                        const int32_t y = int32_t(next(uint32_t(bounds.Height())));
                        const int32_t x0 = bounds.mX0 + int32_t(next(40));
                        const int32_t x1 = std::min(bounds.mX1, x0 + 1 + int32_t(next(14)));
                        if (next(5) == 0) {
                            raster.CompositeColorRow(x0, x1, y, fill, GprOpacityParameters(),
                                                     nullptr, next(2) ? 255 : 100,
                                                     GprBlendKernels::kNormal, GprPaintMask());
                            // Now and then two spans of the next row claimed at once, the
                            // columns between them left a hole, for the stretches to meet.
                            if (step % 4 == 0 && x0 + 14 <= bounds.mX1) {
                                const GprRaster::ColorSpan apart[] = {
                                    {x0, x0 + 2, nullptr, 255}, {x0 + 12, x0 + 14, nullptr, 90}};
                                raster.CompositeColorSpans((y + 1) % bounds.Height(), apart, 2,
                                                           spanColour, spanKernels,
                                                           GprOpacityParameters());
                            }
                            continue;
                        }
                        const int32_t n = x1 - x0;
                        std::vector<double> values(size_t(n) * size_t(stride));
                        for (double& value : values)
                            value = double(next(33)) / 32;
                        // Covers of pieces one to three pixels long, now and then full ones.
                        std::vector<uint8_t> covers(static_cast<size_t>(n));
                        const uint8_t levels[] = {0, 1, 90, 128, 254, 255};
                        for (uint8_t& cover : covers)
                            cover = next(3) == 0 ? uint8_t(next(256)) : levels[next(6)];
                        double* plane = raster.OpaquePixelsOntoInitial(x0, x1, y);
                        if (!plane)
                            continue;
                        std::copy(values.begin(), values.end(), plane);
                        // The opaque pieces' columns for ClaimPixelPieces, those that meet joined.
                        std::vector<int32_t> whole;
                        for (int32_t a = 0; a < n;) {
                            const int32_t b = std::min(n, a + 1 + int32_t(next(3)));
                            const bool opaque = next(3) == 0;
                            if (on == 2) {
                                if (opaque && !whole.empty() && whole.back() == x0 + a)
                                    whole.back() = x0 + b;
                                else if (opaque)
                                    whole.insert(whole.end(), {x0 + a, x0 + b});
                            } else if (opaque) {
                                raster.ClaimOpaquePixels(x0 + a, x0 + b, y);
                            } else if (on) {
                                raster.ClaimCoveredPixels(x0 + a, x0 + b, y, covers.data() + a);
                                ++inPlace;
                            } else {
                                const std::vector<double> copied(plane + int64_t(a) * stride,
                                                                 plane + int64_t(b) * stride);
                                const std::vector<int32_t> units(size_t(b - a), 1);
                                raster.CompositeColorRuns(x0 + a, y, units.data(), copied.data(),
                                                          stride, b - a, GprOpacityParameters(),
                                                          covers.data() + a, 0,
                                                          GprBlendKernels::kNormal, GprPaintMask());
                            }
                            a = b;
                        }
                        if (on == 2)
                            raster.ClaimPixelPieces(x0, x1, y, covers.data(), whole.data(),
                                                    int32_t(whole.size() / 2));
                    }
                    for (int32_t r = bounds.mY0; r < bounds.mY1; ++r) {
                        int32_t w0 = 0;
                        int32_t w1 = 0;
                        raster.GetWrittenColumns(r, w0, w1);
                        bytes[on].push_back(uint8_t(w0 - bounds.mX0));
                        bytes[on].push_back(uint8_t(w1 - bounds.mX0));
                        if (w0 >= w1)
                            continue;
                        // The written columns flattened around the row's holes, which hold the
                        // initial pixel whatever lies in their planes.
                        const int32_t* holes = nullptr;
                        int32_t count = 0;
                        raster.GetRowHoles(r, holes, count);
                        bytes[on].push_back(uint8_t(count));
                        for (int32_t h = 0, a = w0; h <= count; ++h) {
                            const int32_t b = h < count ? holes[2 * h] : w1;
                            std::vector<uint8_t> row(size_t(b - a) * size_t(stride));
                            raster.FlattenedRowBytes(r, a, b, paper.data(), row.data());
                            bytes[on].insert(bytes[on].end(), row.begin(), row.end());
                            bytes[on].push_back(uint8_t(b - bounds.mX0));
                            if (h < count)
                                a = holes[2 * h + 1];
                        }
                    }
                    raster.WriteOutAll();
                }
                EXPECT_GT(inPlace, 15);
                rasterplanes::ExpectPlanesBitEqual(*rasters[0], *rasters[1]);
                EXPECT_EQ(bytes[0], bytes[1]);
                rasterplanes::ExpectPlanesBitEqual(*rasters[1], *rasters[2]);
                EXPECT_EQ(bytes[1], bytes[2]);
            }
        }
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// A row of four shading stretches side by side, each claimed between edges of a pixel under
// partial coverage, holds four spans; runs into the columns between them (meeting the spans on
// either side by no column, or by one) keep the spans they do not meet, and a fifth stretch finds
// no room for a span of its own. Every byte read of the row, and its planes, are those of rows
// whose spans are all stored first.
TEST_F(GprRasterSpotTest, OpaqueSpansKeptBesideHoldRowsOfFourSpans) {
    struct Case {
        const char* name;
        // Runs of a pixel each composited after the stretches: first column and count.
        std::vector<std::pair<int32_t, int32_t>> runs;
    };
    const Case cases[] = {
        {"between the spans, meeting none", {{9, 2}, {29, 2}, {19, 2}}},
        {"meeting the first and the last span by a column", {{8, 3}, {30, 2}}},
        {"beside the last span, then meeting it", {{39, 2}, {38, 1}}},
        {"at the row's first and last columns", {{0, 1}, {63, 1}, {49, 1}}},
    };
    GprRaster::SetOpaqueSpanMinimum(0);
    for (const char* family : {"DeviceGray", "DeviceRGB", "DeviceCMYK"}) {
        const GprProcessSpace process(DeviceSpace(family));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(family) + ": " + c.name);
            std::vector<uint8_t> bytes[2];
            int32_t spanCounts[2] = {0, 0};
            const auto paint = [&](bool on, std::unique_ptr<GprRaster>& raster) {
                // The planes under a span hold what their storage held before: a raster of
                // shapes of a half, gone just before, leaves them other than ones (those of the
                // rasters before would hide a span left unstored).
                {
                    GprRaster before(Bounds(0, 0, 64, 2), false, process, InkMap(), nullptr);
                    for (int32_t y = 0; y < 2; ++y)
                        before.CompositeColorRow(0, 64, y, Channels({0.5, 0.5, 0.5, 0.5}),
                                                 GprOpacityParameters(), nullptr, 128,
                                                 GprBlendKernels::kNormal, GprPaintMask());
                    before.GetShapePlane();
                }
                raster = std::make_unique<GprRaster>(Bounds(0, 0, 64, 2), false, process, InkMap(),
                                                     nullptr);
                const int32_t stride = raster->GetStride();
                const auto runsOfAPixel = [&](int32_t from, int32_t n, const double* values) {
                    const std::vector<int32_t> units(size_t(n), 1);
                    raster->CompositeColorRuns(from, 1, units.data(), values, stride, n,
                                               GprOpacityParameters(), nullptr, 100,
                                               GprBlendKernels::kNormal, GprPaintMask());
                };
                // Stretches [10 k, 10 k + 10), claimed within their edge columns.
                for (int32_t k = 0; k < 5; ++k) {
                    double* plane = raster->OpaquePixelsOntoInitial(10 * k, 10 * k + 10, 1);
                    ASSERT_NE(plane, nullptr);
                    for (int32_t i = 0; i < 10 * stride; ++i)
                        plane[i] = double((i * 7 + k * 3) % 17) / 16;
                    const std::vector<double> values(plane, plane + 10 * stride);
                    runsOfAPixel(10 * k, 1, values.data());
                    raster->ClaimOpaquePixels(10 * k + 1, 10 * k + 9, 1);
                    runsOfAPixel(10 * k + 9, 1, values.data() + 9 * stride);
                }
                const int32_t* spans = nullptr;
                raster->GetOpaqueSpans(1, spans, spanCounts[on ? 1 : 0]);
                for (const auto& [from, n] : c.runs) {
                    std::vector<double> values(size_t(n) * size_t(stride));
                    for (size_t i = 0; i < values.size(); ++i)
                        values[i] = double((i * 5 + size_t(from)) % 9) / 8;
                    runsOfAPixel(from, n, values.data());
                }
                std::vector<double> paper;
                raster->PaperValues(GORGBValue(1, 0.9, 0.8), paper);
                bytes[on ? 1 : 0].resize(size_t(64 * stride));
                raster->FlattenedRowBytes(1, 0, 64, paper.data(), bytes[on ? 1 : 0].data());
            };
            ExpectSwitchPaintsBitEqual(&GprRaster::SetOpaqueSpansKeptBeside, paint);
            EXPECT_EQ(bytes[0], bytes[1]);
            // The four spans are kept beside the runs between them only when on.
            EXPECT_EQ(spanCounts[1], 4);
            EXPECT_LE(spanCounts[0], 1);
        }
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// Rows of random values (NaN, infinities, zeros of either sign, values beyond 0 ... 1 and values
// on and off the byte boundaries among them) composited opaque, translucent and of shape 0, with
// opaque spans in the rows or the opaque pixels in the planes: FlattenedRowBytes gives every part
// of every row the bytes of the values FlattenedRowValues gives it, to the byte, in gray, RGB, CMYK
// and CMYK with two spot inks, on a finite paper and on papers with NaN and an infinity. Pixels
// of 5 and 7 values fill no chunk of flattened values whole, pixels of 192 values fill one
// each and pixels of more take the row's values at once.
TEST_F(GprRasterSpotTest, FlattenedRowBytesAreTheBytesOfFlattenedRowValues) {
    struct Space {
        const char* name;
        const char* family;
        bool spots;
        int32_t inks;
    };
    const Space spaces[] = {{"Gray", "DeviceGray", false, 0},
                            {"RGB", "DeviceRGB", false, 0},
                            {"CMYK", "DeviceCMYK", false, 0},
                            {"CMYK with spots", "DeviceCMYK", true, 0},
                            {"RGB with 2 inks", "DeviceRGB", false, 2},
                            {"CMYK with 3 inks", "DeviceCMYK", false, 3},
                            {"CMYK with 188 inks", "DeviceCMYK", false, 188},
                            {"CMYK with 189 inks", "DeviceCMYK", false, 189}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double values[4];
    } papers[] = {{"finite", {1, 0.9, -0.0, 0.25}},
                  {"NaN", {0.5, nan, 0.2, 0.1}},
                  {"infinite", {-inf, 0.3, 0.7, inf}}};
    const double specials[] = {nan,   inf, -inf,        -0.0,      0.0,         1.0,
                               -0.25, 1.5, 255.0 / 256, 1.0 / 256, 0.5 - 1e-17, 254.999999 / 256};
    const Bounds bounds(-3, 2, 300, 12);
    GprRaster::SetOpaqueSpanMinimum(0);
    int64_t opaqueParts = 0;
    for (const Space& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.inks > 0 ? SpotMap(space.inks)
                                                     : space.spots  ? SpotMap()
                                                                    : InkMap();
        for (const auto& paperCase : papers) {
            for (uint32_t seed = 1; seed <= (space.inks > 100 ? 2u : 8u); ++seed) {
                // Without spans the opaque pixels lie in the planes among the others, whole
                // stores of them in the runs mostly opaque.
                GprRaster::SetOpaqueSpans(seed % 2 == 0);
                SCOPED_TRACE(std::string(space.name) + ", " + paperCase.name + " paper, seed " +
                             std::to_string(seed));
                uint32_t state = seed * 2654435761u;
                const auto next = [&](uint32_t n) {
                    state = state * 1664525u + 1013904223u;
                    return (state >> 8) % n;
                };
                const auto value = [&] {
                    return next(4) == 0 ? specials[next(uint32_t(std::size(specials)))]
                                        : double(next(1u << 20)) / double(1u << 20);
                };
                GprRaster raster(bounds, false, process, inks, nullptr);
                const int32_t stride = raster.GetStride();
                if (space.inks > 0)
                    ASSERT_EQ(stride, raster.GetProcessCount() + space.inks);
                const std::vector<double> paper(paperCase.values,
                                                paperCase.values + raster.GetProcessCount());
                for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                    for (int32_t run = 0; run < 6; ++run) {
                        const int32_t x0 = bounds.mX0 + int32_t(next(uint32_t(bounds.Width())));
                        const int32_t x1 = std::min(bounds.mX1, x0 + 1 + int32_t(next(120)));
                        const int32_t n = x1 - x0;
                        const bool opaque = next(2) != 0;
                        const bool mostlyOpaque = next(2) != 0;
                        std::vector<double> colours(size_t(n) * size_t(stride));
                        std::vector<double> shapes(size_t(n), 1.0);
                        std::vector<double> opacities(size_t(n), 1.0);
                        for (double& v : colours)
                            v = value();
                        for (int32_t i = 0; !opaque && i < n; ++i) {
                            const uint32_t kind = next(mostlyOpaque ? 60 : 5);
                            shapes[size_t(i)] = kind == 0 ? 0 : kind == 1 ? value() : 1;
                            opacities[size_t(i)] = kind == 2 ? 0.75 : 1;
                        }
                        raster.CompositeValuesRow(x0, x1, y, colours.data(), shapes.data(),
                                                  opacities.data(), GprOpacityParameters(),
                                                  GprBlendKernels::kNormal, GprPaintMask());
                    }
                    const int32_t* spans = nullptr;
                    int32_t count = 0;
                    raster.GetOpaqueSpans(y, spans, count);
                    opaqueParts += count;
                    int32_t w0 = 0;
                    int32_t w1 = 0;
                    raster.GetWrittenColumns(y, w0, w1);
                    const int32_t* holes = nullptr;
                    int32_t holeCount = 0;
                    raster.GetRowHoles(y, holes, holeCount);
                    if (w0 >= w1 || holeCount > 0)
                        continue;
                    // The whole written row and parts of it that start and end anywhere.
                    for (int32_t part = 0; part < 8; ++part) {
                        int32_t a = w0;
                        int32_t b = w1;
                        if (part > 0) {
                            a = w0 + int32_t(next(uint32_t(w1 - w0)));
                            b = a + 1 + int32_t(next(uint32_t(w1 - a)));
                        }
                        SCOPED_TRACE("row " + std::to_string(y) + ", columns " + std::to_string(a) +
                                     " to " + std::to_string(b));
                        const size_t length = size_t(b - a) * size_t(stride);
                        std::vector<double> values(length);
                        raster.FlattenedRowValues(y, a, b, paper.data(), values.data());
                        std::vector<uint8_t> expected(length);
                        GprRenderedImageByteStream::ValuesToBytes(values.data(), int64_t(length),
                                                                  expected.data());
                        std::vector<uint8_t> got(length + 1, 0xA5);
                        raster.FlattenedRowBytes(y, a, b, paper.data(), got.data());
                        EXPECT_EQ(got[length], 0xA5) << "no byte beyond the columns";
                        got.pop_back();
                        EXPECT_EQ(got, expected);
                    }
                }
            }
        }
    }
    // The rows hold opaque spans to take straight from the planes.
    EXPECT_GT(opaqueParts, 200);
    GprRaster::SetOpaqueSpans(true);
}

// The bytes of row y's written columns around the row's holes (which hold the initial pixel
// unwritten), flattened onto the paper as the read-out of a band reads them, appended to log.
void AppendWrittenRowBytes(const GprRaster& raster, int32_t y, const double* paper,
                           std::vector<uint8_t>& log) {
    int32_t w0 = 0;
    int32_t w1 = 0;
    raster.GetWrittenColumns(y, w0, w1);
    const int32_t* holes = nullptr;
    int32_t holeCount = 0;
    raster.GetRowHoles(y, holes, holeCount);
    const auto piece = [&](int32_t a, int32_t b) {
        if (a >= b)
            return;
        const size_t at = log.size();
        log.resize(at + size_t(b - a) * size_t(raster.GetStride()));
        raster.FlattenedRowBytes(y, a, b, paper, log.data() + at);
    };
    int32_t x = w0;
    for (int32_t k = 0; k < holeCount; ++k) {
        piece(x, holes[2 * k]);
        x = holes[2 * k + 1];
    }
    piece(x, w1);
}

// Opaque spans read out from the bytes written beside the planes as the spans took their columns
// give the bytes of their values read out of the colour plane, to the byte: rasters made with span
// bytes off and on take the same random steps (rows of values copied opaque after the copy takes
// its span, packed runs of a pixel each whose span is taken before they are copied, pixels
// written in place and claimed as values cached or streamed past the caches, rows copied and
// shared from a model row, solid and covered spans of a row claimed at once, fills under partial
// coverage, translucent and opaque fills over the spans, moves of the raster) and read rows
// between them and at the end: the same bytes, in gray, RGB, CMYK and RGB with two spot inks,
// on a finite paper. Rows read between the steps are painted again after they were read.
TEST_F(GprRasterSpotTest, OpaqueSpanBytesReadOutAsTheSpansValues) {
    struct Space {
        const char* name;
        const char* family;
        int32_t inks;
    };
    const Space spaces[] = {{"Gray", "DeviceGray", 0},
                            {"RGB", "DeviceRGB", 0},
                            {"CMYK", "DeviceCMYK", 0},
                            {"RGB with 2 inks", "DeviceRGB", 2}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double specials[] = {nan, -0.0, 1.0, -0.25, 1.5, 255.0 / 256, 1.0 / 256};
    const double paperValues[4] = {1, 0.9, 0.0, 0.25};
    GprRaster::SetOpaqueSpanMinimum(0);
    int64_t spanReads = 0;
    for (const Space& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(std::string(space.name) + ", seed " + std::to_string(seed));
            std::vector<uint8_t> logs[2];
            for (const bool on : {false, true}) {
                GprRaster::SetOpaqueSpanBytes(on);
                GprRaster raster(Bounds(-3, 2, 200, 14), false, process,
                                 space.inks > 0 ? SpotMap(space.inks) : InkMap(), nullptr);
                GprRaster::SetOpaqueSpanBytes(true);
                std::vector<uint8_t>& log = logs[on ? 1 : 0];
                const int32_t stride = raster.GetStride();
                const std::vector<double> paper(paperValues,
                                                paperValues + raster.GetProcessCount());
                uint32_t state = seed * 2654435761u;
                const auto next = [&](uint32_t n) {
                    state = state * 1664525u + 1013904223u;
                    return (state >> 8) % n;
                };
                const auto value = [&] {
                    return next(6) == 0 ? specials[next(uint32_t(std::size(specials)))]
                                        : double(next(1u << 16)) / double(1u << 16);
                };
                // The written columns of row y around its holes, as the read-out of a band
                // reads them.
                const auto read = [&](int32_t y) {
                    AppendWrittenRowBytes(raster, y, paper.data(), log);
                    const int32_t* spans = nullptr;
                    int32_t count = 0;
                    raster.GetOpaqueSpans(y, spans, count);
                    spanReads += on ? count : 0;
                };
                for (int32_t step = 0; step < 160; ++step) {
                    const Bounds& b = raster.GetBounds();
                    const int32_t y = b.mY0 + int32_t(next(uint32_t(b.Height())));
                    const int32_t x0 = b.mX0 - 2 + int32_t(next(uint32_t(b.Width())));
                    const int32_t x1 = x0 + 1 + int32_t(next(90));
                    const int32_t n = x1 - x0;
                    std::vector<double> colours(size_t(n) * size_t(stride));
                    for (double& v : colours)
                        v = value();
                    const std::vector<double> ones(size_t(n), 1.0);
                    const uint32_t op = next(13);
                    if (op == 12) {
                        // Spans of a row apart, claimed at once: solid ones, of full coverage
                        // mostly, and covered ones, under factors of 1 or translucent.
                        GprChannelValues fill;
                        for (int32_t k = 0; k < raster.GetProcessCount(); ++k)
                            fill.mProcessValues.Append(value());
                        for (int32_t k = raster.GetProcessCount(); k < stride; ++k)
                            fill.mSpotValues.Append(value());
                        GprDoubleArray source;
                        raster.ChannelsOnRaster(fill, source);
                        GprBlendKernels kernels(GprBlendKernels::kNormal, GprPaintMask(),
                                                raster.GetProcessCount(), raster.GetSpotCount());
                        GprOpacityParameters factors;
                        if (next(4) == 0)
                            factors.mOpacityFactor = 0.5;
                        std::vector<uint8_t> covers(90, 0);
                        for (uint8_t& c : covers)
                            c = uint8_t(next(3) == 0 ? 255 : next(256));
                        GprRaster::ColorSpan spans[3];
                        int32_t count = 0;
                        for (int32_t x = x0; count < 3; ++count) {
                            const int32_t to = x + 1 + int32_t(next(40));
                            const uint8_t constant = uint8_t(next(3) == 0 ? next(256) : 255);
                            spans[count] = {x, to, next(4) == 0 ? covers.data() : nullptr,
                                            constant};
                            x = to + 1 + int32_t(next(12));
                        }
                        raster.CompositeColorSpans(y, spans, count, source, kernels, factors);
                    } else if (op < 2) {
                        raster.CompositeValuesRow(x0, x1, y, colours.data(), ones.data(),
                                                  ones.data(), GprOpacityParameters(),
                                                  GprBlendKernels::kNormal, GprPaintMask());
                    } else if (op < 4) {
                        const std::vector<int32_t> lengths(size_t(n), 1);
                        raster.CompositeColorRuns(x0, y, lengths.data(), colours.data(), stride, n,
                                                  GprOpacityParameters(), nullptr, 255,
                                                  GprBlendKernels::kNormal, GprPaintMask());
                    } else if (op == 4) {
                        double* plane = raster.OpaquePixelsOntoInitial(x0, x1, y);
                        if (plane) {
                            const int32_t from = std::max(x0, b.mX0);
                            const int32_t to = std::min(x1, b.mX1);
                            std::copy_n(colours.data(), size_t(to - from) * size_t(stride), plane);
                            // Claimed as cached values or as values streamed past the caches,
                            // whose spans leave their bytes to the read-out.
                            raster.ClaimOpaquePixels(from, to, y, (x0 & 1) != 0);
                        }
                    } else if (op == 5) {
                        int32_t m0 = 0;
                        int32_t m1 = 0;
                        int32_t w0 = 0;
                        int32_t w1 = 0;
                        const int32_t model = b.mY0 + int32_t(next(uint32_t(b.Height())));
                        raster.GetWrittenColumns(model, m0, m1);
                        raster.GetWrittenColumns(y, w0, w1);
                        if (model != y && m0 < m1 && w0 >= w1 &&
                            raster.ColumnsTakeSourcesAlone(y, m0, m1)) {
                            if (next(2) == 0)
                                raster.CopyRowColumns(model, y, m0, m1);
                            else
                                raster.ShareRowColumns(model, y, m0, m1);
                        }
                    } else if (op < 8) {
                        // A fill over the spans: under coverage bytes, translucent throughout
                        // or opaque.
                        std::vector<uint8_t> covers(static_cast<size_t>(n));
                        for (uint8_t& c : covers)
                            c = uint8_t(next(4) == 0 ? 255 : next(256));
                        GprChannelValues fill;
                        for (int32_t k = 0; k < raster.GetProcessCount(); ++k)
                            fill.mProcessValues.Append(value());
                        for (int32_t k = raster.GetProcessCount(); k < stride; ++k)
                            fill.mSpotValues.Append(value());
                        raster.CompositeColorRow(x0, x1, y, fill, GprOpacityParameters(),
                                                 op == 6 ? covers.data() : nullptr,
                                                 next(2) == 0 ? 128 : 255, GprBlendKernels::kNormal,
                                                 GprPaintMask());
                    } else if (op < 11) {
                        read(y);
                    } else if (next(8) == 0) {
                        raster.Translate(int32_t(next(5)) - 2, 0);
                    }
                }
                const Bounds& b = raster.GetBounds();
                for (int32_t y = b.mY0; y < b.mY1; ++y)
                    read(y);
            }
            ASSERT_EQ(logs[0].size(), logs[1].size());
            EXPECT_TRUE(logs[0] == logs[1]);
        }
    }
    // The rows read held spans to take from their bytes.
    EXPECT_GT(spanReads, 250);
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// The span bytes of steps the random walk above comes to seldom, each in a raster made with
// span bytes off and one with them on: the same bytes read out of every row. A model row of
// three opaque spans apart copied to an empty row (the copy takes the model's spans as spans of
// its own, each written once its colours are copied), and a raster moved left while the span its
// last row took at the right edge is still to be written (the move stores the spans: nothing of
// the old columns is written after it), then painted and read again.
TEST_F(GprRasterSpotTest, OpaqueSpanBytesOfCopiedSpansAndMovedRasters) {
    struct Case {
        const char* name;
        bool copy;
        int32_t dx;
    };
    const Case cases[] = {{"three spans copied", true, 0},
                          {"moved left with a span at the edge", false, -3},
                          {"moved right with a span at the edge", false, 2},
                          {"copied, then moved left", true, -3}};
    const GprProcessSpace process(DeviceSpace("DeviceRGB"));
    const double paper[3] = {1, 0.9, 0.25};
    GprRaster::SetOpaqueSpanMinimum(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> logs[2];
        int32_t spanRows = 0;
        for (const bool on : {false, true}) {
            GprRaster::SetOpaqueSpanBytes(on);
            GprRaster raster(Bounds(-3, 2, 200, 14), false, process, InkMap(), nullptr);
            GprRaster::SetOpaqueSpanBytes(true);
            // Opaque pixels of columns x0..x1-1 of row y but in the gaps [from, to), which take
            // sources of shape 0, of colours that differ from pixel to pixel.
            const auto paint = [&](int32_t y, int32_t x0, int32_t x1,
                                   std::vector<std::pair<int32_t, int32_t>> gaps) {
                const size_t n = size_t(x1 - x0);
                std::vector<double> colours(n * 3);
                for (size_t i = 0; i < colours.size(); ++i)
                    colours[i] = double((i * 37 + size_t(y) * 11) % 256) / 256 + 1.0 / 512;
                std::vector<double> shapes(n, 1.0);
                for (const auto& gap : gaps)
                    std::fill(shapes.begin() + (gap.first - x0), shapes.begin() + (gap.second - x0),
                              0.0);
                const std::vector<double> ones(n, 1.0);
                raster.CompositeValuesRow(x0, x1, y, colours.data(), shapes.data(), ones.data(),
                                          GprOpacityParameters(), GprBlendKernels::kNormal,
                                          GprPaintMask());
            };
            if (c.copy) {
                paint(5, 10, 70, {{25, 33}, {48, 56}});
                const int32_t* spans = nullptr;
                int32_t count = 0;
                raster.GetOpaqueSpans(5, spans, count);
                ASSERT_EQ(count, 3);
                raster.CopyRowColumns(5, 9, 10, 70);
                raster.GetOpaqueSpans(9, spans, count);
                ASSERT_EQ(count, 3);
            }
            // The last row's span reaches the right edge, its bytes still to be written.
            paint(13, 150, 200, {});
            if (c.dx != 0)
                raster.Translate(c.dx, 0);
            const Bounds& b = raster.GetBounds();
            paint(3, b.mX0 + 4, b.mX0 + 40, {});
            paint(13, b.mX0, b.mX0 + 20, {});
            for (int32_t y = b.mY0; y < b.mY1; ++y) {
                int32_t w0 = 0;
                int32_t w1 = 0;
                raster.GetWrittenColumns(y, w0, w1);
                if (w0 >= w1)
                    continue;
                const int32_t* spans = nullptr;
                int32_t count = 0;
                raster.GetOpaqueSpans(y, spans, count);
                spanRows += on && count > 0 ? 1 : 0;
                AppendWrittenRowBytes(raster, y, paper, logs[on ? 1 : 0]);
            }
        }
        ASSERT_EQ(logs[0].size(), logs[1].size());
        EXPECT_TRUE(logs[0] == logs[1]);
        // The rows read held spans to take from their bytes.
        EXPECT_GE(spanRows, 2);
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// Opaque pixels claimed with their colours streamed past the caches make spans that leave their
// bytes to the read-out, as do the spans they join, while the others keep theirs, through the
// steps that merge, store, copy and share spans: a raster with span bytes off, one whose every
// span takes its bytes at once and one that leaves the streamed spans' bytes read out the same
// bytes from every row, and the spans that have bytes are the ones each case names (every span
// has them when the streamed spans' bytes are not left).
TEST_F(GprRasterSpotTest, OpaqueSpanBytesLeftToTheReadOutByStreamedClaims) {
    enum Kind { kCached, kStreamed, kStreamedPieces, kValues, kTranslucent, kCopy, kShare };
    struct Step {
        Kind kind;
        int32_t y, from, to;
        int32_t model; // the row copied or shared
    };
    struct Expected {
        int32_t y, x;
        bool bytes; // the span holding column x has its bytes, streamed spans' bytes left
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {"a streamed claim alone", {{kStreamed, 1, 10, 40, 0}}, {{1, 20, false}}},
        {"a claim of cached values alone", {{kCached, 1, 10, 40, 0}}, {{1, 20, true}}},
        {"a span of cached values grown by streamed columns",
         {{kCached, 1, 10, 40, 0}, {kStreamed, 1, 40, 70, 0}},
         {{1, 20, false}, {1, 60, false}}},
        {"a streamed span grown by cached columns",
         {{kStreamed, 1, 10, 40, 0}, {kCached, 1, 40, 70, 0}},
         {{1, 20, false}, {1, 60, false}}},
        {"a row of values joining a streamed span from the left",
         {{kStreamed, 1, 40, 70, 0}, {kValues, 1, 10, 40, 0}},
         {{1, 20, false}, {1, 50, false}}},
        {"a streamed span between cached ones",
         {{kCached, 1, 5, 20, 0}, {kStreamed, 1, 30, 50, 0}, {kCached, 1, 60, 80, 0}},
         {{1, 10, true}, {1, 40, false}, {1, 70, true}}},
        {"the left span stored under translucent runs, the others kept",
         {{kCached, 1, 5, 20, 0},
          {kStreamed, 1, 30, 50, 0},
          {kCached, 1, 60, 80, 0},
          {kTranslucent, 1, 8, 14, 0}},
         {{1, 10, false}, {1, 40, false}, {1, 70, true}}},
        {"the middle span stored, the outer ones kept",
         {{kStreamed, 1, 5, 20, 0},
          {kCached, 1, 30, 50, 0},
          {kCached, 1, 60, 80, 0},
          {kTranslucent, 1, 35, 40, 0}},
         {{1, 10, false}, {1, 40, false}, {1, 70, true}}},
        {"a row of spans full, the last claim stored",
         {{kCached, 1, 0, 10, 0},
          {kStreamed, 1, 20, 30, 0},
          {kCached, 1, 40, 50, 0},
          {kStreamed, 1, 60, 70, 0},
          {kCached, 1, 80, 90, 0}},
         {{1, 5, true}, {1, 25, false}, {1, 45, true}, {1, 65, false}, {1, 85, false}}},
        {"a row of values left of every span, the spans moved right with their bytes",
         {{kStreamed, 1, 40, 50, 0}, {kCached, 1, 60, 80, 0}, {kValues, 1, 10, 20, 0}},
         {{1, 15, true}, {1, 45, false}, {1, 70, true}}},
        {"streamed pieces under covered edges",
         {{kCached, 2, 0, 8, 0}, {kStreamedPieces, 2, 10, 60, 0}},
         {{2, 4, true}, {2, 30, false}}},
        {"a streamed span's row copied",
         {{kStreamed, 1, 10, 40, 0}, {kCached, 1, 50, 80, 0}, {kCopy, 2, 10, 80, 1}},
         {{1, 20, false}, {2, 20, true}, {2, 60, true}}},
        {"a row sharing a streamed span's row",
         {{kStreamed, 1, 10, 40, 0}, {kCached, 1, 50, 80, 0}, {kShare, 3, 10, 80, 1}},
         {{3, 20, false}, {3, 60, true}}},
    };
    const GprProcessSpace process(DeviceSpace("DeviceRGB"));
    const double paper[3] = {1, 0.9, 0.25};
    const Bounds bounds(0, 0, 100, 4);
    GprRaster::SetOpaqueSpanMinimum(0);
    int32_t seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++seed;
        // Bytes off, bytes of every span at once, streamed spans' bytes left; the last two apart,
        // and the colours of each case its own, so that a span reading bytes never written
        // cannot find those of its columns that a raster before it wrote into the same storage.
        std::vector<uint8_t> logs[3];
        for (const int32_t way : {0, 2, 1}) {
            SCOPED_TRACE("way " + std::to_string(way));
            GprRaster::SetOpaqueSpanBytes(way != 0);
            GprRaster::SetStreamedSpanBytesLeft(way == 2);
            GprRaster raster(bounds, false, process, InkMap(), nullptr);
            GprRaster::SetOpaqueSpanBytes(true);
            const auto colours = [&](int32_t y, int32_t from, int32_t to) {
                std::vector<double> values;
                for (int32_t x = from; x < to; ++x)
                    for (int32_t k = 0; k < 3; ++k)
                        values.push_back(
                            (double((x * 37 + k * 101 + y * 53 + seed * 71) % 251) + 0.5) / 256);
                return values;
            };
            for (const Step& s : c.steps) {
                const std::vector<double> values = colours(s.y, s.from, s.to);
                if (s.kind == kCached || s.kind == kStreamed || s.kind == kStreamedPieces) {
                    double* plane = raster.OpaquePixelsOntoInitial(s.from, s.to, s.y);
                    ASSERT_NE(plane, nullptr);
                    std::copy(values.begin(), values.end(), plane);
                    if (s.kind == kStreamedPieces) {
                        // Three covered columns at either end, the middle whole.
                        std::vector<uint8_t> covers(size_t(s.to - s.from), 255);
                        const uint8_t edge[3] = {64, 128, 200};
                        std::copy_n(edge, 3, covers.begin());
                        std::copy_n(edge, 3, covers.end() - 3);
                        const int32_t whole[2] = {s.from + 3, s.to - 3};
                        raster.ClaimPixelPieces(s.from, s.to, s.y, covers.data(), whole, 1, false);
                    } else {
                        raster.ClaimOpaquePixels(s.from, s.to, s.y, s.kind == kCached);
                    }
                } else if (s.kind == kValues) {
                    const std::vector<double> ones(size_t(s.to - s.from), 1.0);
                    raster.CompositeValuesRow(s.from, s.to, s.y, values.data(), ones.data(),
                                              ones.data(), GprOpacityParameters(),
                                              GprBlendKernels::kNormal, GprPaintMask());
                } else if (s.kind == kTranslucent) {
                    // Runs of a pixel each store the spans they meet alone.
                    const std::vector<int32_t> lengths(size_t(s.to - s.from), 1);
                    GprOpacityParameters half;
                    half.mOpacityFactor = 0.5;
                    raster.CompositeColorRuns(s.from, s.y, lengths.data(), values.data(), 3,
                                              s.to - s.from, half, nullptr, 255,
                                              GprBlendKernels::kNormal, GprPaintMask());
                } else if (s.kind == kCopy) {
                    raster.CopyRowColumns(s.model, s.y, s.from, s.to);
                } else {
                    raster.ShareRowColumns(s.model, s.y, s.from, s.to);
                }
            }
            for (const Expected& e : c.expected) {
                SCOPED_TRACE("row " + std::to_string(e.y) + ", column " + std::to_string(e.x));
                const int32_t* spans = nullptr;
                int32_t count = 0;
                raster.GetOpaqueSpans(e.y, spans, count);
                bool inSpan = false;
                for (int32_t k = 0; k < count; ++k)
                    inSpan = inSpan || (e.x >= spans[2 * k] && e.x < spans[2 * k + 1]);
                // The named spans are spans, whichever way.
                EXPECT_TRUE(inSpan || !e.bytes);
                EXPECT_EQ(raster.OpaqueSpanHasBytes(e.y, e.x),
                          way == 2 ? e.bytes : way == 1 && inSpan);
            }
            for (int32_t y = bounds.mY0; y < bounds.mY1; ++y)
                AppendWrittenRowBytes(raster, y, paper, logs[way]);
        }
        GprRaster::SetStreamedSpanBytesLeft(true);
        ASSERT_FALSE(logs[0].empty());
        EXPECT_TRUE(logs[1] == logs[0]);
        EXPECT_TRUE(logs[2] == logs[0]);
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// Converted rows whose composite is a copy of their colours (all opaque, full factors, onto
// unwritten columns within the bounds, but for a few pixels at either end) converted straight
// into the colour plane give the pixels, written columns, opaque spans and the bytes of those
// spans that converting them into the row and copying it gives: rows of partly covered ends, of
// shape 0 margins, of an opaque pixel among the end's; rows that are not such copies (a pixel not
// opaque inside, ends too wide, under an opacity factor, over columns painted before, reaching
// past a side) take the copy's path either way.
// The rows come in RGB and gray into CMYK and RGB through managed and plain conversions, and in
// the raster's own space, with opaque spans kept and not, their bytes written and not.
TEST_F(GprRasterSpotTest, ConvertedRowsIntoThePlaneGiveTheCopiedPixelsAndSpans) {
    ManageColours();
    struct Case {
        const char* name;
        const char* source;
        const char* destination;
        bool managed;
        int32_t x0, x1;                               // the row's columns, of the bounds' 0..40
        std::vector<std::pair<int32_t, double>> weak; // columns and their shapes other than 1
        double opacity;                               // the opacity factor
        bool paintedBefore; // columns 2..8 of every row painted before the rows
        bool spans;
        bool spanBytes;
    };
    // clang-format off
    const Case cases[] = {
        {"RGB into CMYK, managed", "DeviceRGB", "DeviceCMYK", true, 3, 37, {}, 1, false, true, true},
        {"RGB into CMYK, the whole row", "DeviceRGB", "DeviceCMYK", true, 0, 40, {}, 1, false, true,
         false},
        {"RGB into CMYK, plain", "DeviceRGB", "DeviceCMYK", false, 3, 37, {}, 1, false, true, true},
        {"gray into RGB, managed", "DeviceGray", "DeviceRGB", true, 10, 30, {}, 1, false, false,
         true},
        {"CMYK in its own space", "DeviceCMYK", "DeviceCMYK", true, 5, 35, {}, 1, false, true, true},
        {"partly covered ends", "DeviceRGB", "DeviceCMYK", true, 3, 37, {{3, 0.5}, {36, 0.25}}, 1,
         false, true, true},
        {"margins of shape 0, an opaque pixel among them", "DeviceRGB", "DeviceCMYK", true, 2, 38,
         {{2, 0}, {3, 0}, {4, 0}, {5, 0.75}, {33, 0.5}, {35, 0}, {36, 0}, {37, 0.5}}, 1, false,
         true, true},
        {"partly covered ends, plain", "DeviceRGB", "DeviceCMYK", false, 3, 37,
         {{3, 0.5}, {4, 0}, {36, 0.25}}, 1, false, false, true},
        {"partly covered ends in its own space", "DeviceCMYK", "DeviceCMYK", true, 3, 37,
         {{3, 0.5}, {36, 0.25}}, 1, false, true, false},
        {"ends of eight pixels", "DeviceRGB", "DeviceCMYK", true, 0, 40,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0.5},
          {32, 0.5}, {33, 0}, {34, 0}, {35, 0}, {36, 0}, {37, 0}, {38, 0}, {39, 0}}, 1, false,
         true, true},
        {"an end of nine pixels", "DeviceRGB", "DeviceCMYK", true, 0, 40,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0.5}}, 1, false,
         true, true},
        {"right of columns painted before", "DeviceRGB", "DeviceCMYK", true, 20, 40, {{39, 0.5}},
         1, true, true, true},
        {"over columns painted before", "DeviceRGB", "DeviceCMYK", true, 4, 30, {}, 1, true, true,
         true},
        {"a pixel not opaque inside", "DeviceRGB", "DeviceCMYK", true, 3, 37, {{17, 0.5}}, 1,
         false, true, true},
        {"under an opacity factor", "DeviceRGB", "DeviceCMYK", true, 3, 37, {}, 0.5, false, true,
         true},
        {"past the left side", "DeviceRGB", "DeviceCMYK", true, -4, 20, {}, 1, false, true, true},
        {"past the right side", "DeviceRGB", "DeviceCMYK", true, 25, 44, {}, 1, false, true, true},
        {"one pixel at the left side", "DeviceRGB", "DeviceCMYK", true, 0, 1, {}, 1, false, true,
         true},
        {"one pixel at the right side", "DeviceGray", "DeviceRGB", true, 39, 40, {}, 1, false,
         true, true},
        {"one partly covered pixel", "DeviceRGB", "DeviceCMYK", true, 20, 21, {{20, 0.5}}, 1,
         false, true, true},
        {"three pixels, the middle one opaque", "DeviceRGB", "DeviceCMYK", true, 10, 13,
         {{10, 0.5}, {12, 0}}, 1, false, true, true},
        {"ends alone, of fewer than sixteen pixels", "DeviceRGB", "DeviceCMYK", true, 5, 17,
         {{5, 0}, {6, 0.5}, {7, 0.25}, {8, 0}, {9, 0.75}, {11, 0.5}, {12, 0}, {13, 0.5},
          {14, 0.25}, {15, 0}, {16, 0.5}}, 1, false, true, true},
        {"no pixel opaque", "DeviceRGB", "DeviceCMYK", true, 5, 9,
         {{5, 0.5}, {6, 0}, {7, 0.25}, {8, 0.75}}, 1, false, true, true},
        {"RGB into gray, the whole row", "DeviceRGB", "DeviceGray", true, 0, 40, {{0, 0.5}}, 1,
         false, true, true},
        {"gray in its own space, plain", "DeviceGray", "DeviceGray", false, 1, 39, {{38, 0}}, 1,
         false, true, true},
    };
    // clang-format on
    const Bounds bounds(0, 0, 40, 6);
    GprRaster::SetOpaqueSpanMinimum(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprPaintAttributes attributes;
        attributes.SetColorManaged(c.managed);
        const std::unique_ptr<GprRaster> source = Blank(c.source, bounds);
        std::unique_ptr<GprRaster> rasters[2];
        std::vector<int32_t> logs[2];
        std::vector<uint8_t> bytes[2];
        for (const bool on : {false, true}) {
            GprRaster::SetOpaqueSpans(c.spans);
            GprRaster::SetOpaqueSpanBytes(c.spanBytes);
            std::unique_ptr<GprRaster>& raster = rasters[on ? 1 : 0];
            raster = Blank(c.destination, bounds);
            GprRaster::SetOpaqueSpanBytes(true);
            if (c.paintedBefore) {
                GprChannelValues fill;
                for (int32_t k = 0; k < raster->GetStride(); ++k)
                    fill.mProcessValues.Append(0.6 - 0.1 * k);
                for (int32_t y = 0; y < 6; ++y)
                    raster->CompositeColorRow(2, 8, y, fill, GprOpacityParameters(), nullptr, 255,
                                              GprBlendKernels::kNormal, GprPaintMask());
            }
            GprRaster::SetConvertedRowsIntoPlane(on);
            GprOpacityParameters parameters;
            parameters.mOpacityFactor = c.opacity;
            const GSmartPtr<GCConverter> converter =
                GprMakeConverter(source->GetColorContext().GetProcessSpace(), attributes,
                                 raster->GetColorContext(), false);
            GprRasterRow row(source->GetColorContext());
            for (int32_t y = 0; y < 6; ++y) {
                row.Reset(c.x0, c.x1, source->GetColorContext());
                const int32_t n = c.x1 - c.x0;
                for (int32_t i = 0; i < n * row.mStride; ++i)
                    row.mValues[i] = double((i * 37 + y * 11) % 256) / 256 + 1.0 / 512;
                for (int32_t i = 0; i < n; ++i) {
                    row.mShapes[i] = 1;
                    row.mOpacities[i] = 1;
                }
                for (const auto& [x, shape] : c.weak)
                    row.mShapes[x - c.x0] = shape;
                raster->CompositeConvertedRow(y, row, attributes, converter, parameters,
                                              GprBlendKernels::kNormal, GprPaintMask());
            }
            GprRaster::SetConvertedRowsIntoPlane(true);
            GprRaster::SetOpaqueSpans(true);
            // The written columns and opaque spans of every row, and the bytes of the spans.
            const double paper[4] = {0.25, 0.5, 0.75, 1};
            for (int32_t y = 0; y < 6; ++y) {
                int32_t w0 = 0;
                int32_t w1 = 0;
                raster->GetWrittenColumns(y, w0, w1);
                const int32_t* spans = nullptr;
                int32_t count = 0;
                raster->GetOpaqueSpans(y, spans, count);
                std::vector<int32_t>& log = logs[on ? 1 : 0];
                log.insert(log.end(), {y, w0, w1, count});
                for (int32_t k = 0; k < count; ++k) {
                    log.insert(log.end(), {spans[2 * k], spans[2 * k + 1]});
                    std::vector<uint8_t>& out = bytes[on ? 1 : 0];
                    const size_t at = out.size();
                    out.resize(at + size_t(spans[2 * k + 1] - spans[2 * k]) *
                                        size_t(raster->GetStride()));
                    raster->FlattenedRowBytes(y, spans[2 * k], spans[2 * k + 1], paper,
                                              out.data() + at);
                }
            }
            raster->WriteOutAll();
        }
        EXPECT_EQ(logs[0], logs[1]);
        EXPECT_EQ(bytes[0], bytes[1]);
        rasterplanes::ExpectPlanesBitEqual(*rasters[0], *rasters[1]);
        // The rows paint: opaque spans were kept where they could be.
        if (c.spans && c.opacity == 1 && c.x1 - c.x0 > int32_t(c.weak.size()))
            EXPECT_FALSE(bytes[1].empty());
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// A row whose conversion leaves it in channels other than the raster's throws either way, and
// leaves the columns it would have taken holding the initial pixel: rows painted after it give
// the pixels, opaque spans and span bytes they give where it never came. The row comes onto
// unwritten columns, right of columns painted before (a gap between them) and at both sides.
namespace {

// Writes colours of 0.125 into the first half of the buffer it is given, then throws.
class ConverterThrowingHalfWay : public GCConverter {
public:
    void Convert(const GTable<double>&, const GCTransferTable&, GFunction*, GFunction*,
                 GTable<double>&) override {
        throw GSimpleException(GException::kGeneral);
    }
    bool ConvertColors(const double*, int32_t, int32_t count, const GCTransferTable&,
                       double* output, int32_t outComponents) override {
        if (count > 0)
            std::fill_n(output, int64_t(count / 2) * outComponents, 0.125);
        throw GSimpleException(GException::kGeneral);
    }
};

} // namespace

TEST_F(GprRasterSpotTest, ConvertedRowThatThrowsLeavesTheInitialPixel) {
    ManageColours();
    struct Case {
        const char* name;
        int32_t x0, x1;
        bool paintedBefore; // columns 2..5 painted before the row
        bool halfWritten;   // a converter that throws half way, rather than none
    };
    const Case cases[] = {
        {"onto unwritten columns", 3, 37, false, false},
        {"right of columns painted before", 20, 38, true, false},
        {"the whole row", 0, 40, false, false},
        {"half written, onto unwritten columns", 3, 37, false, true},
        {"half written, the whole row", 0, 40, false, true},
    };
    const Bounds bounds(0, 0, 40, 3);
    GprRaster::SetOpaqueSpanMinimum(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprPaintAttributes attributes;
        const std::unique_ptr<GprRaster> source = Blank("DeviceRGB", bounds);
        std::unique_ptr<GprRaster> rasters[2];
        std::vector<uint8_t> bytes[2];
        for (const bool on : {false, true}) {
            std::unique_ptr<GprRaster>& raster = rasters[on ? 1 : 0];
            raster = Blank("DeviceCMYK", bounds);
            GprChannelValues fill;
            for (int32_t k = 0; k < 4; ++k)
                fill.mProcessValues.Append(0.6 - 0.1 * k);
            if (c.paintedBefore)
                raster->CompositeColorRow(2, 5, 1, fill, GprOpacityParameters(), nullptr, 255,
                                          GprBlendKernels::kNormal, GprPaintMask());
            GprRaster::SetConvertedRowsIntoPlane(on);
            GprRasterRow row(source->GetColorContext());
            row.Reset(c.x0, c.x1, source->GetColorContext());
            const int32_t n = c.x1 - c.x0;
            for (int32_t i = 0; i < n * row.mStride; ++i)
                row.mValues[i] = double((i * 37) % 256) / 256;
            for (int32_t i = 0; i < n; ++i) {
                row.mShapes[i] = 1;
                row.mOpacities[i] = 1;
            }
            // No converter: the row stays in RGB, which the CMYK raster cannot take.
            GSmartPtr<GCConverter> converter;
            if (c.halfWritten)
                converter = GSmartPtr<GCConverter>(new ConverterThrowingHalfWay());
            EXPECT_ANY_THROW(
                raster->CompositeConvertedRow(1, row, attributes, converter, GprOpacityParameters(),
                                              GprBlendKernels::kNormal, GprPaintMask()));
            GprRaster::SetConvertedRowsIntoPlane(true);
            // The row's columns, and the rest of the row, take a colour of a third of their
            // coverage and an opaque run after it.
            raster->CompositeColorRow(0, 40, 1, fill, GprOpacityParameters(), nullptr, 85,
                                      GprBlendKernels::kNormal, GprPaintMask());
            raster->CompositeColorRow(10, 30, 1, fill, GprOpacityParameters(), nullptr, 255,
                                      GprBlendKernels::kNormal, GprPaintMask());
            const double paper[4] = {0.25, 0.5, 0.75, 1};
            bytes[on ? 1 : 0].resize(40 * 4);
            raster->FlattenedRowBytes(1, 0, 40, paper, bytes[on ? 1 : 0].data());
            const int32_t* spans = nullptr;
            int32_t count = 0;
            raster->GetOpaqueSpans(1, spans, count);
            for (int32_t k = 0; k < count; ++k)
                bytes[on ? 1 : 0].insert(bytes[on ? 1 : 0].end(),
                                         {uint8_t(spans[2 * k]), uint8_t(spans[2 * k + 1])});
            raster->WriteOutAll();
        }
        EXPECT_EQ(bytes[0], bytes[1]);
        rasterplanes::ExpectPlanesBitEqual(*rasters[0], *rasters[1]);
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// The read-out of rows into bytes four values a register gives the bytes it gives two values a
// register, to the byte, with the low end of its blends left to the packing or taken to 0 first:
// gray, RGB, CMYK and CMYK and RGB with spot inks, planes of colours with NaN, infinities, zeros
// of either sign, denormals, values on and beyond the byte boundaries and beyond the integers'
// range once scaled, shapes and opacities of 0, 1, -0, NaN, denormals and between, rows all
// opaque but for a pixel or two and rows with opaque spans composited over them, on a finite paper
// and on papers with NaN and infinities, parts of every length 0 ... 70 from offsets 0 ... 9 of
// the rows.
TEST_F(GprRasterSpotTest, FlattenedRowBytesAreTheSameFourValuesARegisterAsTwo) {
    if (!GprRaster::BlendsFourLanes() || !GprRenderedImageByteStream::ConvertsFourLanes())
        GTEST_SKIP() << "the processor has no four-lane registers";
    struct Space {
        const char* name;
        const char* family;
        int32_t inks;
    };
    const Space spaces[] = {{"Gray", "DeviceGray", 0},
                            {"RGB", "DeviceRGB", 0},
                            {"CMYK", "DeviceCMYK", 0},
                            {"RGB with 2 inks", "DeviceRGB", 2},
                            {"CMYK with 3 inks", "DeviceCMYK", 3}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double values[4];
    } papers[] = {{"finite", {1, 0.9, -0.0, 0.25}},
                  {"zero", {0, 0, 0, 0}},
                  {"NaN", {0.5, nan, 0.2, 0.1}},
                  {"infinite", {-inf, 0.3, 0.7, inf}}};
    const double colours[] = {
        nan,      inf,       -inf,        -0.0,      0.0,         1.0,
        -0.25,    1.5,       255.0 / 256, 1.0 / 256, 0.5 - 1e-17, std::nextafter(1.0 / 256, 0.0),
        4.9e-324, -4.9e-324, -3e7,        3e7,       -1.0 / 512};
    const double alphas[] = {0.0, 1.0, -0.0, nan, 0.5, 0.999, 1e-9, 4.9e-324, -1e-310};
    const Bounds bounds(-2, 0, 78, 8);
    GprRaster::SetOpaqueSpanMinimum(0);
    int64_t opaqueParts = 0;
    for (const Space& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks =
            space.inks > 0 ? SpotMap(space.inks) : InkMap();
        GprRaster raster(bounds, false, process, inks, nullptr);
        const int32_t stride = raster.GetStride();
        uint32_t state = 2654435761u * uint32_t(stride);
        const auto next = [&](uint32_t n) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % n;
        };
        const auto colour = [&] {
            return next(3) == 0 ? colours[next(uint32_t(std::size(colours)))]
                                : double(next(1u << 20)) / double(1u << 20);
        };
        // Every pixel of its own values, or runs composited side by side over the rows, whose
        // opaque ones keep their spans.
        GprRaster composited(bounds, false, process, inks, nullptr);
        for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
            int32_t x = bounds.mX0 + int32_t(next(8));
            for (int32_t run = 0; run < 3; ++run) {
                const int32_t n = std::min(bounds.mX1 - x, 1 + int32_t(next(30)));
                const bool opaque = run != 1;
                std::vector<double> values(size_t(n) * size_t(stride));
                for (double& v : values)
                    v = colour();
                std::vector<double> shapes(size_t(n), 1.0);
                std::vector<double> opacities(size_t(n), 1.0);
                for (int32_t i = 0; !opaque && i < n; ++i) {
                    shapes[size_t(i)] = alphas[next(uint32_t(std::size(alphas)))];
                    opacities[size_t(i)] = alphas[next(uint32_t(std::size(alphas)))];
                }
                composited.CompositeValuesRow(x, x + n, y, values.data(), shapes.data(),
                                              opacities.data(), GprOpacityParameters(),
                                              GprBlendKernels::kNormal, GprPaintMask());
                x += n;
            }
            const int32_t* spans = nullptr;
            int32_t count = 0;
            composited.GetOpaqueSpans(y, spans, count);
            opaqueParts += count;
        }
        double* c = raster.GetColorPlane().GetElements();
        double* shape = raster.GetShapePlane().GetElements();
        double* opacity = raster.GetOpacityPlane().GetElements();
        const int32_t width = bounds.Width();
        for (int32_t r = 0; r < bounds.Height(); ++r) {
            // Rows 0 and 1 are opaque but for a pixel or two, so that most stores blend none.
            for (int32_t x = 0; x < width; ++x) {
                const int64_t i = int64_t(r) * width + x;
                for (int32_t k = 0; k < stride; ++k)
                    c[i * stride + k] = colour();
                const bool opaque = r < 2 ? next(40) != 0 : next(3) == 0;
                shape[i] = opaque ? 1 : alphas[next(uint32_t(std::size(alphas)))];
                opacity[i] = opaque ? 1 : alphas[next(uint32_t(std::size(alphas)))];
            }
        }
        for (const auto& paperCase : papers) {
            const std::vector<double> paper(paperCase.values,
                                            paperCase.values + raster.GetProcessCount());
            const auto bytes = [&](const GprRaster& from, bool fourLanes, int32_t y, int32_t a,
                                   int32_t b, bool maskedTails = true,
                                   bool lowEndByPacking = true) {
                GprRaster::SetFourLaneBlends(fourLanes);
                GprRaster::SetMaskedBlendTails(maskedTails);
                GprRaster::SetBlendLowEndByPacking(lowEndByPacking);
                GprRenderedImageByteStream::SetFourLaneByteConversion(fourLanes);
                std::vector<uint8_t> out(size_t(b - a) * size_t(stride) + 1, 0xA5);
                from.FlattenedRowBytes(y, a, b, paper.data(), out.data());
                GprRaster::SetFourLaneBlends(true);
                GprRaster::SetMaskedBlendTails(true);
                GprRaster::SetBlendLowEndByPacking(true);
                GprRenderedImageByteStream::SetFourLaneByteConversion(true);
                return out;
            };
            for (const GprRaster* from : {&raster, &composited}) {
                for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                    int32_t w0 = bounds.mX0;
                    int32_t w1 = bounds.mX1;
                    from->GetWrittenColumns(y, w0, w1);
                    const int32_t* holes = nullptr;
                    int32_t holeCount = 0;
                    from->GetRowHoles(y, holes, holeCount);
                    ASSERT_EQ(holeCount, 0);
                    for (int32_t offset = 0; offset < 10; ++offset) {
                        for (int32_t length = 0; length <= 70; ++length) {
                            const int32_t a = w0 + offset;
                            const int32_t b = a + length;
                            if (b > w1)
                                break;
                            SCOPED_TRACE(std::string(space.name) + ", " + paperCase.name +
                                         " paper, " +
                                         (from == &raster ? "planes" : "composited runs") +
                                         ", row " + std::to_string(y) + ", columns " +
                                         std::to_string(a) + " to " + std::to_string(b));
                            const std::vector<uint8_t> four = bytes(*from, true, y, a, b);
                            EXPECT_EQ(four, bytes(*from, false, y, a, b));
                            EXPECT_EQ(four, bytes(*from, true, y, a, b, false))
                                << "the last pixels copied rather than loaded under masks";
                            EXPECT_EQ(four, bytes(*from, true, y, a, b, true, false))
                                << "the low end taken to 0 rather than left to the packing";
                            EXPECT_EQ(four.back(), 0xA5) << "no byte beyond the columns";
                        }
                    }
                }
            }
        }
    }
    // The rows hold opaque spans to take straight from the planes.
    EXPECT_GT(opaqueParts, 10);
}

// The read-out of a row's last columns four values a register reads no value, shape or opacity
// past the row's own: rows ending at the last element of planes of exactly their size (past which
// AddressSanitizer stops a read), read from every column of the last row to its end, so that the
// pixels after the last whole store, one to three of them among them, end where the planes do;
// the bytes those two values a register give and nothing stored past the columns.
TEST_F(GprRasterSpotTest, FlattenedRowBytesFourValuesARegisterReadNothingPastThePlanes) {
    if (!GprRaster::BlendsFourLanes() || !GprRenderedImageByteStream::ConvertsFourLanes())
        GTEST_SKIP() << "the processor has no four-lane registers";
    const struct {
        const char* name;
        const char* family;
    } spaces[] = {{"Gray", "DeviceGray"}, {"RGB", "DeviceRGB"}, {"CMYK", "DeviceCMYK"}};
    const double paper[] = {0.9, 0.25, 1.0, 0.5};
    // Widths a pixel or two past whole stores and their quads of values, and planes of more than
    // 256 values, which come straight from the heap at their size.
    for (const int32_t width : {37, 38, 39, 40}) {
        for (const auto& space : spaces) {
            SCOPED_TRACE(std::string(space.name) + ", width " + std::to_string(width));
            GprRaster::ReleaseKeptPlanes();
            const Bounds bounds(0, 0, width, 9);
            GprRaster raster(bounds, false, GprProcessSpace(DeviceSpace(space.family)), InkMap(),
                             nullptr);
            const int32_t stride = raster.GetStride();
            GprDoubleArray& colour = raster.GetColorPlane();
            GprDoubleArray& shape = raster.GetShapePlane();
            GprDoubleArray& opacity = raster.GetOpacityPlane();
            for (const GprDoubleArray* plane : {&colour, &shape, &opacity})
                ASSERT_EQ(plane->GetCapacity(), plane->GetCount()) << "a plane of its own size";
            uint32_t state = 977u * uint32_t(width + stride);
            const auto next = [&] {
                state = state * 1664525u + 1013904223u;
                return double((state >> 8) % 1024) / 1023.0;
            };
            for (int32_t i = 0; i < colour.GetCount(); ++i)
                colour[i] = next();
            for (int32_t i = 0; i < shape.GetCount(); ++i) {
                shape[i] = i % 5 == 0 ? 1.0 : next();
                opacity[i] = i % 5 == 0 ? 1.0 : next();
            }
            const int32_t y = bounds.mY1 - 1;
            for (int32_t a = bounds.mX0; a < bounds.mX1; ++a) {
                SCOPED_TRACE("columns " + std::to_string(a) + " to the end");
                const auto bytes = [&](bool fourLanes, bool maskedTails = true) {
                    GprRaster::SetFourLaneBlends(fourLanes);
                    GprRaster::SetMaskedBlendTails(maskedTails);
                    GprRenderedImageByteStream::SetFourLaneByteConversion(fourLanes);
                    std::vector<uint8_t> out(size_t(bounds.mX1 - a) * size_t(stride) + 1, 0xA5);
                    raster.FlattenedRowBytes(y, a, bounds.mX1, paper, out.data());
                    GprRaster::SetFourLaneBlends(true);
                    GprRaster::SetMaskedBlendTails(true);
                    GprRenderedImageByteStream::SetFourLaneByteConversion(true);
                    return out;
                };
                const std::vector<uint8_t> four = bytes(true);
                EXPECT_EQ(four, bytes(false));
                EXPECT_EQ(four, bytes(true, false))
                    << "the last pixels copied rather than loaded under masks";
                EXPECT_EQ(four.back(), 0xA5) << "no byte beyond the columns";
            }
        }
    }
}

// Row y of the raster as the read-out of a band flattened row by row takes it, stride values a
// pixel over the whole width: the written columns between the row's holes flattened
// (FlattenedRowValues), the holes and the unwritten columns the initial pixel flattened.
std::vector<double> ReadOutRow(const GprRaster& raster, int32_t y,
                               const std::vector<double>& paper) {
    const Bounds& b = raster.GetBounds();
    const int32_t stride = raster.GetStride();
    const int32_t process = raster.GetProcessCount();
    std::vector<double> row(size_t(b.Width()) * size_t(stride));
    std::vector<double> initial(static_cast<size_t>(stride));
    if (const double* pixel = raster.GetUnwrittenPixel()) {
        const double a = pixel[stride] * pixel[stride + 1];
        for (int32_t k = 0; k < stride; ++k)
            initial[size_t(k)] =
                k < process ? (1 - a) * paper[size_t(k)] + a * pixel[k] : a * pixel[k];
    }
    const auto initialOver = [&](int32_t from, int32_t to) {
        for (int32_t x = from; x < to; ++x)
            std::copy(initial.begin(), initial.end(), row.begin() + (x - b.mX0) * stride);
    };
    const auto flattened = [&](int32_t from, int32_t to) {
        if (from < to)
            raster.FlattenedRowValues(y, from, to, paper.data(),
                                      row.data() + (from - b.mX0) * stride);
    };
    int32_t w0 = b.mX0;
    int32_t w1 = b.mX1;
    if (raster.HasUnwrittenPixels())
        raster.GetWrittenColumns(y, w0, w1);
    if (w0 >= w1) {
        initialOver(b.mX0, b.mX1);
        return row;
    }
    initialOver(b.mX0, w0);
    initialOver(w1, b.mX1);
    const int32_t* holes = nullptr;
    int32_t count = 0;
    raster.GetRowHoles(y, holes, count);
    int32_t x = w0;
    for (int32_t k = 0; k < count; ++k) {
        EXPECT_LT(x, holes[2 * k]) << "holes apart and inside the written columns";
        flattened(x, holes[2 * k]);
        initialOver(holes[2 * k], holes[2 * k + 1]);
        x = holes[2 * k + 1];
    }
    EXPECT_LT(x, w1);
    flattened(x, w1);
    return row;
}

// Rasters given, in a random order, rows of source pixels apart from each other and beside the
// written ones (opaque runs, translucent pixels and pixels of shape 0 among them), rows copied
// and shared from others, fills and attenuations over them, and reads of whole rows as the
// read-out of a flattened band takes them: with the columns between the rows' pieces left holes
// and the copied columns keeping their model's opaque spans, every row read, the planes, a
// compositing of the raster onto another and its flattening are those of the pieces' gaps
// written out and the spans stored, to the bit, in gray, RGB, CMYK and CMYK with two spot inks.
TEST_F(GprRasterSpotTest, GapHolesAndCopiedSpansGiveThePixelsOfGapsWrittenOut) {
    struct Space {
        const char* name;
        const char* family;
        bool spots;
    };
    const Space spaces[] = {{"Gray", "DeviceGray", false},
                            {"RGB", "DeviceRGB", false},
                            {"CMYK", "DeviceCMYK", false},
                            {"CMYK with spots", "DeviceCMYK", true}};
    struct Shortcut {
        const char* name;
        void (*set)(bool);
    };
    const Shortcut shortcuts[] = {{"gap holes", GprRaster::SetClaimGapHoles},
                                  {"copied spans", GprRaster::SetCopiedOpaqueSpans}};
    const Bounds bounds(-2, 1, 70, 11);
    const GprChannelValues fill = Channels({0.3, 0.6, 0.1, 0.8});
    GprRaster::SetOpaqueSpanMinimum(0);
    for (const Shortcut& shortcut : shortcuts) {
        // How often the shortcut on left a hole or a copied span behind (it must, many times).
        int64_t holeRows = 0;
        int64_t copiedSpans = 0;
        for (const Space& space : spaces) {
            const GprProcessSpace process(DeviceSpace(space.family));
            const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
            for (uint32_t seed = 1; seed <= 30; ++seed) {
                SCOPED_TRACE(std::string(shortcut.name) + ", " + space.name + ", seed " +
                             std::to_string(seed));
                std::vector<double> logs[2];
                for (int32_t on = 0; on < 2; ++on) {
                    shortcut.set(on != 0);
                    std::vector<double>& log = logs[on];
                    uint32_t state = seed * 2654435761u;
                    const auto next = [&](uint32_t n) {
                        state = state * 1664525u + 1013904223u;
                        return (state >> 8) % n;
                    };
                    // Storage taken again holds other values than the initial pixel.
                    {
                        GprDoubleArray junk[4];
                        for (GprDoubleArray& a : junk) {
                            a.Resize(bounds.Width() * bounds.Height());
                            std::fill_n(a.GetElements(), a.GetCount(), 0.375);
                        }
                    }
                    GprRaster raster(bounds, false, process, inks, nullptr);
                    const int32_t stride = raster.GetStride();
                    std::vector<double> paper;
                    if (stride >= 4)
                        raster.PaperValues(GOCMYKValue(0.1, 0, 0.2, 0), paper);
                    else
                        raster.PaperValues(GORGBValue(1, 0.9, 0.8), paper);
                    for (int32_t step = 0; step < 80; ++step) {
                        const int32_t y = bounds.mY0 + int32_t(next(uint32_t(bounds.Height())));
                        const int32_t x0 = bounds.mX0 - 3 + int32_t(next(76));
                        const int32_t x1 = x0 + 1 + int32_t(next(20));
                        const uint32_t op = next(14);
                        if (op < 7) {
                            // Mostly opaque pieces, as images are.
                            const int32_t n = x1 - x0;
                            std::vector<double> colours(size_t(n) * size_t(stride));
                            std::vector<double> shapes(static_cast<size_t>(n));
                            std::vector<double> opacities(static_cast<size_t>(n));
                            for (double& v : colours)
                                v = double(next(9)) / 8;
                            for (int32_t i = 0; i < n; ++i) {
                                const uint32_t kind = next(16);
                                shapes[size_t(i)] = kind == 0 ? 0 : kind == 1 ? 0.5 : 1;
                                opacities[size_t(i)] = kind == 2 ? 0.75 : 1;
                            }
                            raster.CompositeValuesRow(x0, x1, y, colours.data(), shapes.data(),
                                                      opacities.data(), GprOpacityParameters(),
                                                      GprBlendKernels::kNormal, GprPaintMask());
                        } else if (op < 9) {
                            const int32_t model =
                                bounds.mY0 + int32_t(next(uint32_t(bounds.Height())));
                            int32_t m0 = 0;
                            int32_t m1 = 0;
                            raster.GetWrittenColumns(model, m0, m1);
                            // The model's columns whole (shared where they can be) or a part.
                            int32_t a = m0;
                            int32_t b = m1;
                            if (next(2) && m1 - m0 > 2) {
                                a = m0 + int32_t(next(uint32_t(m1 - m0 - 1)));
                                b = a + 1 + int32_t(next(uint32_t(m1 - a)));
                            }
                            if (model != y && a < b && raster.ColumnsTakeSourcesAlone(y, a, b)) {
                                if (next(2))
                                    raster.ShareRowColumns(model, y, a, b);
                                else
                                    raster.CopyRowColumns(model, y, a, b);
                                const int32_t* spans = nullptr;
                                int32_t count = 0;
                                raster.GetOpaqueSpans(y, spans, count);
                                for (int32_t k = 0; k < count && on; ++k)
                                    copiedSpans += spans[2 * k] < b && a < spans[2 * k + 1];
                            }
                        } else if (op == 9) {
                            raster.CompositeColorRow(x0, x1, y, fill, GprOpacityParameters(),
                                                     nullptr, next(2) ? 255 : 128,
                                                     GprBlendKernels::kNormal, GprPaintMask());
                        } else if (op == 10) {
                            raster.AttenuateShape(std::max(x0, bounds.mX0),
                                                  std::min(x1, bounds.mX1), y, nullptr, 60);
                        } else if (op < 13) {
                            const std::vector<double> row = ReadOutRow(raster, y, paper);
                            log.insert(log.end(), row.begin(), row.end());
                        } else if (next(4) == 0) {
                            log.push_back(raster.GetShapePlane()[int32_t(
                                next(uint32_t(raster.GetPixelCount())))]);
                        }
                        const int32_t* holes = nullptr;
                        int32_t count = 0;
                        raster.GetRowHoles(y, holes, count);
                        holeRows += on && count > 0 ? 1 : 0;
                    }
                    for (int32_t r = bounds.mY0; r < bounds.mY1; ++r) {
                        const std::vector<double> row = ReadOutRow(raster, r, paper);
                        log.insert(log.end(), row.begin(), row.end());
                    }
                    // Read as the source of a compositing, then written out and flattened.
                    GprRaster onto(bounds, false, process, inks, nullptr);
                    CompositeOntoFill(raster, fill, onto);
                    AppendPlanes(onto, log);
                    AppendPlanes(raster, log);
                    raster.FlattenRows(bounds.mY0, bounds.mY1, paper.data());
                    const GprDoubleArray& flattened = raster.GetColorPlane();
                    log.insert(log.end(), flattened.GetElements(),
                               flattened.GetElements() + flattened.GetCount());
                }
                ASSERT_EQ(logs[0].size(), logs[1].size());
                EXPECT_EQ(0, std::memcmp(logs[0].data(), logs[1].data(),
                                         sizeof(double) * logs[0].size()));
            }
        }
        shortcut.set(true);
        SCOPED_TRACE(shortcut.name);
        if (shortcut.set == GprRaster::SetClaimGapHoles)
            EXPECT_GT(holeRows, 500);
        else
            EXPECT_GT(copiedSpans, 100);
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// Random sequences of the row operations that meet in a row's columns (pieces of source values
// beside the written ones and apart, rows copied and shared, spans claimed at once, fills,
// attenuations, rows of other rasters composited through one set of kept row buffers with the
// blend mode, the paint mask and its overprint mode changing between rows, and reads of whole
// rows as a flattened band's read-out takes them) give, with the gaps left holes, copied spans
// kept and the row setup shortcuts taken, the pixels of every one of those off, to the bit: onto
// blank rasters and flat colours of distinct channel values (whose initial pixel every short
// fill writes), in gray, RGB, CMYK, CMYK with two spot inks and RGB with two (a stride without a
// loop of its own).
TEST_F(GprRasterSpotTest, RowShortcutsTogetherGiveThePixelsOfEveryShortcutOff) {
    struct Space {
        const char* name;
        const char* family;
        bool spots;
    };
    const Space spaces[] = {{"Gray", "DeviceGray", false},
                            {"RGB", "DeviceRGB", false},
                            {"CMYK", "DeviceCMYK", false},
                            {"CMYK with spots", "DeviceCMYK", true},
                            {"RGB with spots", "DeviceRGB", true}};
    const auto setShortcuts = [](bool on) {
        GprRaster::SetClaimGapHoles(on);
        GprRaster::SetCopiedOpaqueSpans(on);
        GprRaster::SetRowSetupShortcuts(on);
    };
    const Bounds bounds(-2, 1, 150, 9);
    const GprChannelValues fill = Channels({0.3, 0.6, 0.1, 0.8});
    GprPaintMask overprint;
    overprint.mOverprintMode = GprPaintMask::kOverprint;
    overprint.mProcessMask = {1, 0, 1, 0};
    overprint.mSpotMask = {0, 1};
    GprRaster::SetOpaqueSpanMinimum(0);
    int64_t holeRows = 0;
    for (const Space& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        const bool cmyk = std::string(space.family) == "DeviceCMYK";
        for (uint32_t seed = 1; seed <= 24; ++seed) {
            const bool flat = seed % 3 == 0;
            SCOPED_TRACE(std::string(space.name) + (flat ? ", flat colour" : ", blank") +
                         ", seed " + std::to_string(seed));
            std::vector<double> logs[2];
            for (int32_t on = 0; on < 2; ++on) {
                setShortcuts(on != 0);
                std::vector<double>& log = logs[on];
                uint32_t state = seed * 2654435761u;
                const auto next = [&](uint32_t n) {
                    state = state * 1664525u + 1013904223u;
                    return (state >> 8) % n;
                };
                // Storage taken again holds other values than the initial pixel.
                {
                    GprDoubleArray junk[4];
                    for (GprDoubleArray& a : junk) {
                        a.Resize(bounds.Width() * bounds.Height() * 6);
                        std::fill_n(a.GetElements(), a.GetCount(), 0.375);
                    }
                }
                const GORGBValue rgb(0.2, 0.55, 0.8);
                const GOCMYKValue cmykValue(0.15, 0.4, 0.65, 0.9);
                const GOColorValue& colour = cmyk ? static_cast<const GOColorValue&>(cmykValue)
                                                  : static_cast<const GOColorValue&>(rgb);
                std::unique_ptr<GprRaster> made =
                    flat
                        ? std::make_unique<GprRaster>(bounds, false, colour, process, inks, nullptr)
                        : std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                GprRaster& raster = *made;
                const int32_t stride = raster.GetStride();
                std::vector<double> paper;
                if (stride >= 4 && cmyk)
                    raster.PaperValues(GOCMYKValue(0.1, 0, 0.2, 0), paper);
                else
                    raster.PaperValues(GORGBValue(1, 0.9, 0.8), paper);
                // Sources: a flat colour written nowhere, and a blank raster of pieces apart
                // (gap holes between them) with rows sharing another's values.
                GprRaster flatSource(bounds, false, colour, process, inks, nullptr);
                GprRaster pieces(bounds, false, process, inks, nullptr);
                const auto piece = [&](GprRaster& onto, int32_t y, int32_t x0, int32_t x1) {
                    const int32_t n = x1 - x0;
                    std::vector<double> colours(size_t(n) * size_t(stride));
                    std::vector<double> shapes(static_cast<size_t>(n));
                    std::vector<double> opacities(static_cast<size_t>(n));
                    for (double& v : colours)
                        v = double(next(9)) / 8;
                    for (int32_t i = 0; i < n; ++i) {
                        const uint32_t kind = next(16);
                        shapes[size_t(i)] = kind == 0 ? 0 : kind == 1 ? 0.5 : 1;
                        opacities[size_t(i)] = kind == 2 ? 0.75 : 1;
                    }
                    onto.CompositeValuesRow(x0, x1, y, colours.data(), shapes.data(),
                                            opacities.data(), GprOpacityParameters(),
                                            GprBlendKernels::kNormal, GprPaintMask());
                };
                for (int32_t y = bounds.mY0; y < bounds.mY1; y += 2) {
                    piece(pieces, y, 40, 60);
                    piece(pieces, y, 5, 20);
                    piece(pieces, y, 90, 100 + int32_t(next(30)));
                    if (y + 1 < bounds.mY1 && next(2)) {
                        int32_t m0 = 0;
                        int32_t m1 = 0;
                        pieces.GetWrittenColumns(y, m0, m1);
                        pieces.ShareRowColumns(y, y + 1, m0, m1);
                    }
                }
                GprFetchedRows fetched;
                const GprPaintMask plain;
                GprPaintMask changing;
                for (int32_t step = 0; step < 120; ++step) {
                    const int32_t y = bounds.mY0 + int32_t(next(uint32_t(bounds.Height())));
                    const int32_t x0 = bounds.mX0 - 3 + int32_t(next(uint32_t(bounds.Width() + 6)));
                    const int32_t x1 = x0 + 1 + int32_t(next(next(3) ? 24 : 90));
                    const uint32_t op = next(16);
                    if (op < 5) {
                        piece(raster, y, x0, x1);
                    } else if (op < 7) {
                        const int32_t model = bounds.mY0 + int32_t(next(uint32_t(bounds.Height())));
                        int32_t m0 = 0;
                        int32_t m1 = 0;
                        raster.GetWrittenColumns(model, m0, m1);
                        int32_t a = m0;
                        int32_t b = m1;
                        if (next(2) && m1 - m0 > 2) {
                            a = m0 + int32_t(next(uint32_t(m1 - m0 - 1)));
                            b = a + 1 + int32_t(next(uint32_t(m1 - a)));
                        }
                        if (model != y && a < b && raster.HasUnwrittenPixels() &&
                            raster.ColumnsTakeSourcesAlone(y, a, b)) {
                            if (next(2))
                                raster.ShareRowColumns(model, y, a, b);
                            else
                                raster.CopyRowColumns(model, y, a, b);
                        }
                    } else if (op == 7) {
                        // Spans from left to right and apart, some with covers.
                        static const uint8_t covers[90] = {255, 128, 0, 255, 37, 201, 9, 64};
                        std::vector<GprRaster::ColorSpan> spans;
                        int32_t x = x0;
                        for (uint32_t k = 1 + next(4); k > 0 && x < bounds.mX1; --k) {
                            const int32_t to = x + 1 + int32_t(next(20));
                            spans.push_back({x, to, next(3) == 0 ? covers : nullptr,
                                             uint8_t(next(2) ? 255 : 150)});
                            x = to + 1 + int32_t(next(next(2) ? 8 : 70));
                        }
                        GprDoubleArray values;
                        raster.ChannelsOnRaster(fill, values);
                        GprBlendKernels kernels(GprBlendKernels::kNormal, GprPaintMask(),
                                                raster.GetProcessCount(), raster.GetSpotCount());
                        raster.CompositeColorSpans(y, spans.data(), int32_t(spans.size()), values,
                                                   kernels, GprOpacityParameters());
                    } else if (op == 8) {
                        raster.CompositeColorRow(x0, x1, y, fill, GprOpacityParameters(), nullptr,
                                                 next(2) ? 255 : 128, GprBlendKernels::kNormal,
                                                 GprPaintMask());
                    } else if (op < 11) {
                        // The blend mode and the paint mask (one object, its overprint mode
                        // changed in place among them) changing between rows of one compositing.
                        changing.mOverprintMode =
                            next(2) ? GprPaintMask::kNoOverprint : GprPaintMask::kOverprint;
                        changing.mProcessMask = {1, 0, 1, 0};
                        changing.mSpotMask = {0, 1};
                        const GprPaintMask* masks[] = {&plain, &overprint, &changing};
                        const GprPaintMask& mask = *masks[next(3)];
                        static const int32_t modes[] = {GprBlendKernels::kNormal,
                                                        GprBlendKernels::kMultiply,
                                                        GprBlendKernels::kScreen};
                        GprOpacityParameters parameters;
                        if (next(3) == 0)
                            parameters.mOpacityFactor = 0.6;
                        raster.CompositeRasterRow(x0, x1, y, next(2) ? flatSource : pieces,
                                                  GprPaintAttributes(), GSmartPtr<GCConverter>(),
                                                  parameters, nullptr, next(4) ? 255 : 170,
                                                  modes[next(3)], mask, fetched);
                    } else if (op == 11) {
                        raster.AttenuateShape(std::max(x0, bounds.mX0), std::min(x1, bounds.mX1), y,
                                              nullptr, 60);
                    } else if (op < 15) {
                        const std::vector<double> row = ReadOutRow(raster, y, paper);
                        log.insert(log.end(), row.begin(), row.end());
                    } else if (next(4) == 0) {
                        log.push_back(
                            raster
                                .GetShapePlane()[int32_t(next(uint32_t(raster.GetPixelCount())))]);
                    }
                    const int32_t* holes = nullptr;
                    int32_t count = 0;
                    raster.GetRowHoles(y, holes, count);
                    holeRows += on && count > 0 ? 1 : 0;
                }
                for (int32_t r = bounds.mY0; r < bounds.mY1; ++r) {
                    const std::vector<double> row = ReadOutRow(raster, r, paper);
                    log.insert(log.end(), row.begin(), row.end());
                }
                GprRaster onto(bounds, false, process, inks, nullptr);
                for (int32_t r = bounds.mY0; r < bounds.mY1; ++r)
                    onto.CompositeRasterRow(bounds.mX0, bounds.mX1, r, raster, GprPaintAttributes(),
                                            GSmartPtr<GCConverter>(), GprOpacityParameters(),
                                            nullptr, 255, GprBlendKernels::kNormal, GprPaintMask(),
                                            fetched);
                AppendPlanes(onto, log);
                AppendPlanes(raster, log);
            }
            setShortcuts(true);
            ASSERT_EQ(logs[0].size(), logs[1].size());
            size_t first = 0;
            while (first < logs[0].size() &&
                   std::memcmp(&logs[0][first], &logs[1][first], sizeof(double)) == 0)
                ++first;
            EXPECT_EQ(first, logs[0].size()) << "first value apart of " << logs[0].size();
        }
    }
    EXPECT_GT(holeRows, 300);
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// Pieces of a row placed left of its written columns, right of them and by turns, apart by gaps
// just short of a hole, of a hole's least width and wider, more of them than a row keeps holes
// for, and spans claimed at once right of them: the row keeps its holes from left to right and
// apart, as many as it has room for, and gives, read out, as the planes and flattened, the pixels
// of the gaps written out, to the bit, in RGB and CMYK with two spot inks.
TEST_F(GprRasterSpotTest, GapHolesLeftAndRightOfAPiecesRowKeepTheirOrderAndPixels) {
    enum Order { kLeftwards, kRightwards, kOutwards };
    const struct {
        const char* name;
        Order order;
        int32_t gap;
        int32_t pieces;
    } cases[] = {{"leftwards, short gaps", kLeftwards, GprRaster::kHoleMinimum - 1, 6},
                 {"leftwards, least gaps", kLeftwards, GprRaster::kHoleMinimum, 6},
                 {"leftwards, more than the holes", kLeftwards, 9, GprRaster::kHoles + 5},
                 {"rightwards, more than the holes", kRightwards, 11, GprRaster::kHoles + 5},
                 {"outwards, least gaps", kOutwards, GprRaster::kHoleMinimum, 9},
                 {"outwards, more than the holes", kOutwards, 10, GprRaster::kHoles + 6},
                 {"outwards, short gaps", kOutwards, 3, 9}};
    const struct {
        const char* name;
        const char* family;
        bool spots;
    } spaces[] = {{"RGB", "DeviceRGB", false}, {"CMYK with spots", "DeviceCMYK", true}};
    const int32_t pieceWidth = 5;
    const Bounds bounds(-3, 0, 600, 3);
    const GprChannelValues paint = Channels({0.7, 0.05, 0.5, 0.25});
    for (const auto& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(space.name) + ", " + c.name);
            std::vector<double> logs[2];
            int32_t holeCount = 0;
            for (int32_t on = 0; on < 2; ++on) {
                GprRaster::SetClaimGapHoles(on != 0);
                GprRaster raster(bounds, false, process, inks, nullptr);
                const int32_t stride = raster.GetStride();
                std::vector<double> paper;
                raster.PaperValues(GORGBValue(1, 0.9, 0.8), paper);
                const int32_t step = pieceWidth + c.gap;
                // Piece k's place from the row's middle (outwards: right, left, right, ...).
                const auto place = [&](int32_t k) {
                    const int32_t middle = 250;
                    switch (c.order) {
                    case kLeftwards:
                        return middle - k * step;
                    case kRightwards:
                        return middle - 200 + k * step;
                    default:
                        return middle + (k % 2 ? -1 : 1) * ((k + 1) / 2) * step;
                    }
                };
                for (int32_t k = 0; k < c.pieces; ++k) {
                    const int32_t x = place(k);
                    std::vector<double> colours(size_t(pieceWidth) * size_t(stride));
                    for (size_t i = 0; i < colours.size(); ++i)
                        colours[i] = double((size_t(k) * 7 + i) % 9) / 8;
                    const std::vector<double> shapes(size_t(pieceWidth), 1.0);
                    const std::vector<double> opacities = {1, 0.5, 1, 1, 0.25};
                    raster.CompositeValuesRow(x, x + pieceWidth, 1, colours.data(), shapes.data(),
                                              opacities.data(), GprOpacityParameters(),
                                              GprBlendKernels::kNormal, GprPaintMask());
                    const int32_t* holes = nullptr;
                    int32_t count = 0;
                    raster.GetRowHoles(1, holes, count);
                    int32_t w0 = 0;
                    int32_t w1 = 0;
                    raster.GetWrittenColumns(1, w0, w1);
                    ASSERT_LE(count, GprRaster::kHoles);
                    for (int32_t h = 0; h < count; ++h) {
                        EXPECT_GE(holes[2 * h + 1] - holes[2 * h], GprRaster::kHoleMinimum);
                        EXPECT_LT(h == 0 ? w0 : holes[2 * h - 1], holes[2 * h])
                            << "piece " << k << ", hole " << h;
                    }
                    if (count > 0)
                        EXPECT_LT(holes[2 * count - 1], w1) << "piece " << k;
                    holeCount = on ? count : holeCount;
                }
                // Spans claimed at once right of the pieces.
                int32_t w0 = 0;
                int32_t w1 = 0;
                raster.GetWrittenColumns(1, w0, w1);
                const GprRaster::ColorSpan spans[] = {
                    {w1 + c.gap, w1 + c.gap + 4, nullptr, 255},
                    {w1 + c.gap + 20, w1 + c.gap + 26, nullptr, 200}};
                GprDoubleArray colour;
                raster.ChannelsOnRaster(paint, colour);
                GprBlendKernels kernels(GprBlendKernels::kNormal, GprPaintMask(),
                                        raster.GetProcessCount(), raster.GetSpotCount());
                raster.CompositeColorSpans(1, spans, 2, colour, kernels, GprOpacityParameters());
                std::vector<double>& log = logs[on];
                const std::vector<double> row = ReadOutRow(raster, 1, paper);
                log.insert(log.end(), row.begin(), row.end());
                for (const GprDoubleArray* plane :
                     {&raster.GetColorPlane(), &raster.GetShapePlane(), &raster.GetOpacityPlane()})
                    log.insert(log.end(), plane->GetElements(),
                               plane->GetElements() + plane->GetCount());
                raster.FlattenRows(bounds.mY0, bounds.mY1, paper.data());
                log.insert(log.end(), raster.GetColorPlane().GetElements(),
                           raster.GetColorPlane().GetElements() +
                               raster.GetColorPlane().GetCount());
            }
            GprRaster::SetClaimGapHoles(true);
            ASSERT_EQ(logs[0].size(), logs[1].size());
            EXPECT_EQ(0,
                      std::memcmp(logs[0].data(), logs[1].data(), sizeof(double) * logs[0].size()));
            // Every gap wide enough a hole while there is room.
            const int32_t expected =
                c.gap >= GprRaster::kHoleMinimum ? std::min(c.pieces - 1, GprRaster::kHoles) : 0;
            EXPECT_EQ(expected, holeCount);
        }
    }
}

// Spans composited one by one onto rows whose spans, claimed together, left holes, more spans
// than the row keeps holes for, the first at the bounds' left edge or not and the last at the
// right edge or not: spans of one column and wider, each exactly a hole, a hole but for a column
// or for the least width of a hole at either end, inside a hole splitting it, across holes and
// past the bounds, in blend modes that read the backdrop, under factors and a soft mask. The rows
// keep their holes from left to right, apart, wide enough and inside the written columns, and
// give, read out as a band is, as the planes and flattened, the pixels of their holes written
// out first, to the bit; RGB and CMYK with spot inks.
TEST_F(GprRasterSpotTest, SpansIntoHolesKeepTheirHolesInOrderAndGiveTheReadOutOfHolesWrittenOut) {
    std::vector<uint8_t> covers(260);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 5 == 0 ? 255 : k % 11 == 0 ? 0 : uint8_t((k * 89 + 7) % 256);
    uint32_t seed = 97531;
    const auto next = [&](int32_t n) {
        seed = seed * 1103515245u + 12345u;
        return int32_t((seed >> 8) % uint32_t(n));
    };
    const int32_t modes[] = {GprBlendKernels::kNormal, GprBlendKernels::kMultiply,
                             GprBlendKernels::kDifference, GprBlendKernels::kLuminosity};
    const Bounds bounds(-3, 0, 260, 3);
    int32_t keptHoles = 0;
    for (const bool spots : {false, true}) {
        const GprProcessSpace process(DeviceSpace(spots ? "DeviceCMYK" : "DeviceRGB"));
        const GSharedObject<GprInkChannelMap> inks = spots ? SpotMap() : InkMap();
        for (int32_t trial = 0; trial < 150; ++trial) {
            SCOPED_TRACE(testing::Message()
                         << (spots ? "CMYK with spots" : "RGB") << ", trial " << trial);
            // Spans apart by 8 to 14 columns from the left edge or beside it to the right edge
            // or before it: holes between them, more than the row keeps.
            std::vector<GprRaster::ColorSpan> apart;
            for (int32_t x = bounds.mX0 + next(2) * next(4); x < bounds.mX1 - 1;) {
                const int32_t to = std::min(x + 1 + next(3), bounds.mX1 - next(2));
                apart.push_back({x, to, next(2) ? covers.data() + next(100) : nullptr, 255});
                x = to + GprRaster::kHoleMinimum + next(7);
            }
            ASSERT_GT(apart.size(), size_t(GprRaster::kHoles + 1));
            // The gaps between the claimed spans, where the holes lie.
            const auto gap = [&](int32_t& from, int32_t& to) {
                const size_t k = size_t(next(int32_t(apart.size()) - 1));
                from = apart[k].mTo;
                to = apart[k + 1].mFrom;
            };
            struct Alone {
                int32_t from;
                int32_t to;
                int32_t coversAt;
                uint8_t constant;
                int32_t mode;
                bool factors;
                bool masked;
            };
            std::vector<Alone> alone;
            for (int32_t k = 1 + next(5); k > 0; --k) {
                int32_t from = 0;
                int32_t to = 0;
                gap(from, to);
                switch (next(8)) {
                case 0: // A hole exactly.
                    break;
                case 1: // A hole but for a column at either end.
                    from += next(2);
                    to -= next(2);
                    break;
                case 2: // A hole but for the least width of a hole on one side.
                    if (next(2))
                        from = to - GprRaster::kHoleMinimum + 1 + next(3);
                    else
                        to = from + GprRaster::kHoleMinimum - 1 - next(3);
                    break;
                case 3: // One column inside a hole.
                    from += next(to - from);
                    to = from + 1;
                    break;
                case 4: // Inside a hole splitting it.
                    from += 1 + next(3);
                    to = from + 1 + next(3);
                    break;
                default: // Anywhere, across holes and past the bounds.
                    from = bounds.mX0 - 4 + next(bounds.Width() + 4);
                    to = from + 1 + next(60);
                    break;
                }
                if (from >= to)
                    to = from + 1;
                alone.push_back({from, to, next(3) == 0 ? -1 : next(200),
                                 uint8_t(next(2) ? 255 : 128), modes[next(4)], next(4) == 0,
                                 next(5) == 0});
            }
            std::vector<double> logs[2];
            for (const bool intoHoles : {false, true}) {
                GprRaster::SetSpansIntoHoles(intoHoles);
                GprRaster raster(bounds, false, process, inks, nullptr);
                std::vector<double> paper;
                raster.PaperValues(GORGBValue(1, 0.9, 0.8), paper);
                auto* mask =
                    new GprRaster(Bounds(0, 0, 90, 3), false,
                                  GprProcessSpace(DeviceSpace("DeviceGray")), InkMap(), nullptr);
                const GSmartPtr<GprRaster> softMask(mask);
                double* maskShapes = mask->GetShapePlane().GetElements();
                for (int32_t i = 0; i < mask->GetPixelCount(); ++i)
                    maskShapes[i] = i % 3 == 0 ? 1 : 0.6;
                GprChannelValues paint = PaintWithTwoSpots();
                GprDoubleArray colour;
                raster.ChannelsOnRaster(paint, colour);
                GprBlendKernels normal(GprBlendKernels::kNormal, GprPaintMask(),
                                       raster.GetProcessCount(), raster.GetSpotCount());
                raster.CompositeColorSpans(1, apart.data(), int32_t(apart.size()), colour, normal,
                                           GprOpacityParameters());
                GprDoubleArray second;
                raster.ChannelsOnRaster(Channels({0.1, 0.8, 0.3, 0.6}), second);
                for (const Alone& a : alone) {
                    GprOpacityParameters parameters;
                    if (a.factors) {
                        parameters.mShapeFactor = 0.8;
                        parameters.mOpacityFactor = 0.5;
                    }
                    if (a.masked) {
                        parameters.mSoftMask = softMask;
                        parameters.mOutsideShape = 1;
                        parameters.mOutsideOpacity = 0.4;
                    }
                    GprBlendKernels kernels(a.mode, GprPaintMask(), raster.GetProcessCount(),
                                            raster.GetSpotCount());
                    raster.CompositeColorSpan(a.from, a.to, 1, second, kernels, parameters,
                                              a.coversAt < 0 ? nullptr : covers.data() + a.coversAt,
                                              a.constant);
                    const int32_t* holes = nullptr;
                    int32_t count = 0;
                    raster.GetRowHoles(1, holes, count);
                    int32_t w0 = 0;
                    int32_t w1 = 0;
                    raster.GetWrittenColumns(1, w0, w1);
                    ASSERT_LE(count, GprRaster::kHoles);
                    for (int32_t h = 0; h < count; ++h) {
                        EXPECT_GE(holes[2 * h + 1] - holes[2 * h], GprRaster::kHoleMinimum);
                        EXPECT_LT(h == 0 ? w0 : holes[2 * h - 1], holes[2 * h]) << "hole " << h;
                    }
                    if (count > 0)
                        EXPECT_LT(holes[2 * count - 1], w1);
                    keptHoles += intoHoles ? count : 0;
                }
                std::vector<double>& log = logs[intoHoles ? 1 : 0];
                for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                    const std::vector<double> row = ReadOutRow(raster, y, paper);
                    log.insert(log.end(), row.begin(), row.end());
                }
                for (const GprDoubleArray* plane :
                     {&raster.GetColorPlane(), &raster.GetShapePlane(), &raster.GetOpacityPlane()})
                    log.insert(log.end(), plane->GetElements(),
                               plane->GetElements() + plane->GetCount());
                raster.FlattenRows(bounds.mY0, bounds.mY1, paper.data());
                log.insert(log.end(), raster.GetColorPlane().GetElements(),
                           raster.GetColorPlane().GetElements() +
                               raster.GetColorPlane().GetCount());
            }
            GprRaster::SetSpansIntoHoles(true);
            ASSERT_EQ(logs[0].size(), logs[1].size());
            EXPECT_EQ(0,
                      std::memcmp(logs[0].data(), logs[1].data(), sizeof(double) * logs[0].size()));
        }
    }
    // The spans left many holes holes.
    EXPECT_GT(keptHoles, 1000);
}

// Rows of spans that all lie in one hole of the row, claimed at once: the spans from the hole's
// left end, to its right end, filling it, apart by fewer columns than a hole and by more, solid
// (of byte 255 and of a partial byte) and of coverage bytes, empty spans among them, under shape
// and opacity factors, into the first hole and into later ones, after holes written out on other
// rows. Composited into the hole at once, and with one table of the bytes' results for all a
// row's spans (the row's first claim among them), every row read out, the raster flattened and
// the row's list of holes after each row of spans (the holes right of the spans kept) are those
// span by span gives, to the bit, and the row's holes stay in order.
TEST_F(GprRasterSpotTest, SpansIntoOneHoleAndRowTablesGiveTheReadOutOfSpansClaimedOneByOne) {
    std::vector<uint8_t> covers(300);
    for (size_t k = 0; k < covers.size(); ++k)
        covers[k] = k % 7 == 0 ? 255 : k % 13 == 0 ? 0 : uint8_t((k * 61 + 3) % 256);
    uint32_t seed = 24680;
    const auto next = [&](int32_t n) {
        seed = seed * 1103515245u + 12345u;
        return int32_t((seed >> 8) % uint32_t(n));
    };
    const Bounds bounds(-2, 0, 280, 3);
    int32_t intoLaterHoles = 0;
    const struct {
        const char* name;
        void (*set)(bool);
    } shortcuts[] = {{"into one hole", &GprRaster::SetSpansIntoOneHole},
                     {"row tables", &GprRaster::SetSpanRowTables}};
    for (const auto& shortcut : shortcuts)
        for (const bool spots : {false, true}) {
            const GprProcessSpace process(DeviceSpace(spots ? "DeviceCMYK" : "DeviceRGB"));
            const GSharedObject<GprInkChannelMap> inks = spots ? SpotMap() : InkMap();
            for (int32_t trial = 0; trial < 120; ++trial) {
                SCOPED_TRACE(testing::Message()
                             << shortcut.name << ", " << (spots ? "CMYK with spots" : "RGB")
                             << ", trial " << trial);
                // Narrow spans wide apart: holes of 20 to 40 columns between them.
                std::vector<GprRaster::ColorSpan> apart;
                for (int32_t x = bounds.mX0 + next(3); x < bounds.mX1 - 2;) {
                    const int32_t to = std::min(x + 1 + next(2), bounds.mX1);
                    const int32_t kind = next(4);
                    apart.push_back({x, to, kind == 0 ? covers.data() + next(250) : nullptr,
                                     uint8_t(kind == 1 ? 100 : 255)});
                    x = to + 20 + next(21);
                }
                ASSERT_GT(apart.size(), size_t(3));
                // Rows of spans inside the hole between two of the claimed spans.
                std::vector<std::vector<GprRaster::ColorSpan>> rows;
                for (int32_t r = 1 + next(4); r > 0; --r) {
                    const size_t k = size_t(next(int32_t(apart.size()) - 1));
                    const int32_t h0 = apart[k].mTo;
                    const int32_t h1 = apart[k + 1].mFrom;
                    std::vector<GprRaster::ColorSpan> spans;
                    int32_t x = h0 + (next(3) == 0 ? 0 : next(6));
                    while (x < h1) {
                        const int32_t to = std::min(x + 1 + next(5), h1);
                        const int32_t kind = next(4);
                        spans.push_back({x, to, kind == 0 ? covers.data() + next(250) : nullptr,
                                         uint8_t(kind == 1 ? 128 : 255)});
                        if (next(6) == 0)
                            spans.push_back({to, to, nullptr, 255});
                        x = to + (next(2) ? next(3) : GprRaster::kHoleMinimum + next(4));
                        if (next(4) == 0)
                            break;
                    }
                    // Now and then the last span reaches the hole's right end.
                    if (next(3) == 0)
                        spans.back().mTo = h1;
                    rows.push_back(spans);
                }
                std::vector<double> logs[2];
                for (const bool oneHole : {false, true}) {
                    shortcut.set(oneHole);
                    GprRaster raster(bounds, false, process, inks, nullptr);
                    std::vector<double> paper;
                    raster.PaperValues(GORGBValue(1, 0.9, 0.8), paper);
                    GprChannelValues paint = PaintWithTwoSpots();
                    GprDoubleArray colour;
                    raster.ChannelsOnRaster(paint, colour);
                    GprBlendKernels normal(GprBlendKernels::kNormal, GprPaintMask(),
                                           raster.GetProcessCount(), raster.GetSpotCount());
                    for (int32_t y = bounds.mY0; y < bounds.mY1; ++y)
                        raster.CompositeColorSpans(y, apart.data(), int32_t(apart.size()), colour,
                                                   normal, GprOpacityParameters());
                    GprDoubleArray second;
                    raster.ChannelsOnRaster(Channels({0.1, 0.8, 0.3, 0.6}), second);
                    std::vector<double>& log = logs[oneHole ? 1 : 0];
                    int32_t r = 0;
                    for (const std::vector<GprRaster::ColorSpan>& spans : rows) {
                        GprOpacityParameters parameters;
                        if (r++ % 2 == 1) {
                            parameters.mShapeFactor = 0.8;
                            parameters.mOpacityFactor = 0.5;
                        }
                        const int32_t* holes = nullptr;
                        int32_t count = 0;
                        raster.GetRowHoles(1, holes, count);
                        if (oneHole && count > 0 && holes[1] <= spans.front().mFrom)
                            ++intoLaterHoles;
                        raster.CompositeColorSpans(1, spans.data(), int32_t(spans.size()), second,
                                                   normal, parameters);
                        raster.GetRowHoles(1, holes, count);
                        int32_t w0 = 0;
                        int32_t w1 = 0;
                        raster.GetWrittenColumns(1, w0, w1);
                        ASSERT_LE(count, GprRaster::kHoles);
                        for (int32_t h = 0; h < count; ++h) {
                            EXPECT_GE(holes[2 * h + 1] - holes[2 * h], GprRaster::kHoleMinimum);
                            EXPECT_LT(h == 0 ? w0 : holes[2 * h - 1], holes[2 * h]) << "hole " << h;
                        }
                        if (count > 0)
                            EXPECT_LT(holes[2 * count - 1], w1);
                        // The row's holes, those right of the spans among them, as claiming
                        // the spans one by one leaves them: a hole lost from the list reads
                        // the same wherever its unwritten columns hold the initial pixel.
                        log.push_back(count);
                        log.insert(log.end(), holes, holes + 2 * count);
                    }
                    for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                        const std::vector<double> row = ReadOutRow(raster, y, paper);
                        log.insert(log.end(), row.begin(), row.end());
                    }
                    raster.FlattenRows(bounds.mY0, bounds.mY1, paper.data());
                    log.insert(log.end(), raster.GetColorPlane().GetElements(),
                               raster.GetColorPlane().GetElements() +
                                   raster.GetColorPlane().GetCount());
                }
                shortcut.set(true);
                ASSERT_EQ(logs[0].size(), logs[1].size());
                EXPECT_EQ(0, std::memcmp(logs[0].data(), logs[1].data(),
                                         sizeof(double) * logs[0].size()));
            }
        }
    // Many rows of spans went into holes right of the row's first.
    EXPECT_GT(intoLaterHoles, 100);
}

// Rows that share one row's values and rows with holes meeting: a row shared after its holes
// were made, pieces placed beside a row that shares another's values and beside a row others
// share, rows copied from a row with holes to either side of their own pieces, and rows sharing
// a row that shares another: the rows that share hold no holes of their own, and every row read
// out, the planes and the raster flattened give the pixels of the gaps written out, to the bit.
TEST_F(GprRasterSpotTest, GapHolesOfSharedRowsGiveThePixelsOfGapsWrittenOut) {
    struct Step {
        enum Kind { kPiece, kShare, kCopy } kind;
        int32_t y;
        int32_t from;
        int32_t to;
        int32_t model;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"shared after its holes were made",
         {{Step::kPiece, 1, 40, 60, 0},
          {Step::kPiece, 1, 100, 120, 0},
          {Step::kPiece, 1, 10, 20, 0},
          {Step::kShare, 2, 10, 120, 1},
          {Step::kShare, 3, 10, 120, 1}}},
        {"a piece beside a row that shares",
         {{Step::kPiece, 1, 40, 60, 0},
          {Step::kPiece, 1, 100, 120, 0},
          {Step::kShare, 2, 40, 120, 1},
          {Step::kPiece, 2, 5, 15, 0},
          {Step::kPiece, 2, 150, 170, 0}}},
        {"a piece beside a row others share",
         {{Step::kPiece, 1, 40, 60, 0},
          {Step::kShare, 2, 40, 60, 1},
          {Step::kShare, 3, 40, 60, 1},
          {Step::kPiece, 1, 5, 15, 0},
          {Step::kPiece, 1, 90, 110, 0},
          {Step::kPiece, 3, 80, 95, 0}}},
        {"rows copied from a row with holes beside their own pieces",
         {{Step::kPiece, 1, 20, 40, 0},
          {Step::kPiece, 1, 60, 80, 0},
          {Step::kPiece, 1, 130, 150, 0},
          {Step::kPiece, 2, 170, 190, 0},
          {Step::kCopy, 2, 20, 150, 1},
          {Step::kPiece, 3, 0, 8, 0},
          {Step::kCopy, 3, 60, 140, 1},
          {Step::kPiece, 2, -3, 5, 0}}},
        {"a row sharing a row that shares another",
         {{Step::kPiece, 1, 30, 50, 0},
          {Step::kPiece, 1, 70, 90, 0},
          {Step::kShare, 2, 30, 90, 1},
          {Step::kShare, 3, 30, 90, 2},
          {Step::kPiece, 1, 150, 160, 0},
          {Step::kPiece, 3, 0, 10, 0},
          {Step::kShare, 4, 30, 160, 1}}},
    };
    const struct {
        const char* name;
        const char* family;
        bool spots;
    } spaces[] = {{"Gray", "DeviceGray", false}, {"CMYK with spots", "DeviceCMYK", true}};
    const Bounds bounds(-3, 0, 200, 5);
    GprRaster::SetOpaqueSpanMinimum(0);
    for (const auto& space : spaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap() : InkMap();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(space.name) + ", " + c.name);
            std::vector<double> logs[2];
            for (int32_t on = 0; on < 2; ++on) {
                GprRaster::SetClaimGapHoles(on != 0);
                GprRaster raster(bounds, false, process, inks, nullptr);
                const int32_t stride = raster.GetStride();
                std::vector<double> paper;
                raster.PaperValues(GORGBValue(1, 0.9, 0.8), paper);
                for (size_t s = 0; s < c.steps.size(); ++s) {
                    const Step& step = c.steps[s];
                    if (step.kind == Step::kPiece) {
                        const int32_t n = step.to - step.from;
                        std::vector<double> colours(size_t(n) * size_t(stride));
                        for (size_t i = 0; i < colours.size(); ++i)
                            colours[i] = double((s * 5 + i) % 9) / 8;
                        std::vector<double> shapes(size_t(n), 1.0);
                        std::vector<double> opacities(size_t(n), 1.0);
                        shapes[size_t(n / 2)] = 0.5;
                        raster.CompositeValuesRow(step.from, step.to, step.y, colours.data(),
                                                  shapes.data(), opacities.data(),
                                                  GprOpacityParameters(), GprBlendKernels::kNormal,
                                                  GprPaintMask());
                    } else if (step.kind == Step::kShare) {
                        raster.ShareRowColumns(step.model, step.y, step.from, step.to);
                    } else {
                        raster.CopyRowColumns(step.model, step.y, step.from, step.to);
                    }
                    for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                        const int32_t* holes = nullptr;
                        int32_t count = 0;
                        raster.GetRowHoles(y, holes, count);
                        if (raster.IsRowShared(y) && raster.GetStoredRow(y) != y)
                            EXPECT_EQ(count, 0) << "step " << s << ", row " << y;
                        const std::vector<double> row = ReadOutRow(raster, y, paper);
                        logs[on].insert(logs[on].end(), row.begin(), row.end());
                    }
                }
                GprRaster onto(bounds, false, process, inks, nullptr);
                onto.CompositeRaster(raster, GprPaintAttributes(), GprOpacityParameters(),
                                     GprBlendKernels::kNormal, GprPaintMask());
                AppendPlanes(onto, logs[on]);
                AppendPlanes(raster, logs[on]);
                raster.FlattenRows(bounds.mY0, bounds.mY1, paper.data());
                logs[on].insert(logs[on].end(), raster.GetColorPlane().GetElements(),
                                raster.GetColorPlane().GetElements() +
                                    raster.GetColorPlane().GetCount());
            }
            GprRaster::SetClaimGapHoles(true);
            ASSERT_EQ(logs[0].size(), logs[1].size());
            EXPECT_EQ(0,
                      std::memcmp(logs[0].data(), logs[1].data(), sizeof(double) * logs[0].size()));
        }
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// A row whose values other rows share, written again, gives every row sharing it its values
// back wherever those rows lie: at the raster's first and last rows, on both sides of it, next to
// it and far from it, through a row that shares a shared row, and with one of them written
// first. Found walking out from the row or looking through every row, the rows read out, the
// planes and the raster flattened are the same to the bit, and no row is left sharing.
TEST_F(GprRasterSpotTest, RowsSharingAWrittenRowTakeItsValuesWhereverTheyLie) {
    struct Take {
        int32_t model;
        int32_t y;
    };
    const struct {
        const char* name;
        int32_t row;
        std::vector<Take> takes;
        int32_t writtenFirst; // a sharing row written before the row, -1 for none
    } cases[] = {
        {"the first row shared by the last", 0, {{0, 11}, {0, 6}}, -1},
        {"the last row shared by the first", 11, {{11, 0}, {11, 1}}, -1},
        {"shared on both sides, near and far", 5, {{5, 4}, {5, 6}, {5, 0}, {5, 11}}, -1},
        {"one of the rows written first", 5, {{5, 6}, {5, 7}, {5, 2}}, 6},
        {"through a row that shares it", 3, {{3, 8}, {8, 2}, {3, 10}}, -1},
    };
    const Bounds bounds(0, 0, 40, 12);
    const GprProcessSpace process(DeviceSpace("DeviceRGB"));
    const int32_t x0 = 5;
    const int32_t x1 = 30;
    GprRaster::SetOpaqueSpanMinimum(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> logs[2];
        for (int32_t on = 0; on < 2; ++on) {
            GprRaster::SetSharersFoundNearFirst(on != 0);
            GprRaster raster(bounds, false, process, InkMap(), nullptr);
            std::vector<double> paper;
            raster.PaperValues(GORGBValue(1, 0.9, 0.8), paper);
            const auto paint = [&](int32_t y, int32_t from, int32_t to, int32_t seed) {
                const int32_t n = to - from;
                std::vector<double> colours(size_t(n) * 3);
                for (size_t i = 0; i < colours.size(); ++i)
                    colours[i] = double((size_t(seed) * 5 + i) % 9) / 8;
                std::vector<double> shapes(size_t(n), 1.0);
                std::vector<double> opacities(size_t(n), 1.0);
                shapes[size_t(n / 2)] = 0.5;
                raster.CompositeValuesRow(from, to, y, colours.data(), shapes.data(),
                                          opacities.data(), GprOpacityParameters(),
                                          GprBlendKernels::kNormal, GprPaintMask());
            };
            paint(c.row, x0, x1, 1);
            for (const Take& t : c.takes)
                raster.ShareRowColumns(t.model, t.y, x0, x1);
            for (const Take& t : c.takes)
                ASSERT_EQ(raster.GetStoredRow(t.y), c.row);
            if (c.writtenFirst >= 0)
                paint(c.writtenFirst, 0, 12, 2);
            paint(c.row, 10, 40, 3);
            for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                EXPECT_FALSE(raster.IsRowShared(y)) << "row " << y;
                const std::vector<double> row = ReadOutRow(raster, y, paper);
                logs[on].insert(logs[on].end(), row.begin(), row.end());
            }
            AppendPlanes(raster, logs[on]);
            raster.FlattenRows(bounds.mY0, bounds.mY1, paper.data());
            logs[on].insert(logs[on].end(), raster.GetColorPlane().GetElements(),
                            raster.GetColorPlane().GetElements() +
                                raster.GetColorPlane().GetCount());
        }
        GprRaster::SetSharersFoundNearFirst(true);
        ASSERT_EQ(logs[0].size(), logs[1].size());
        EXPECT_EQ(0, std::memcmp(logs[0].data(), logs[1].data(), sizeof(double) * logs[0].size()));
        // The rows that shared the row hold its first values, not those written over it.
        const size_t width = size_t(bounds.Width()) * 3;
        const auto rowAt = [&](int32_t y) {
            return logs[1].begin() + ptrdiff_t(size_t(y) * width);
        };
        const int32_t reference = c.takes[0].y == c.writtenFirst ? c.takes[1].y : c.takes[0].y;
        EXPECT_FALSE(std::equal(rowAt(c.row), rowAt(c.row + 1), rowAt(reference)));
        for (const Take& t : c.takes) {
            if (t.y != c.writtenFirst)
                EXPECT_TRUE(std::equal(rowAt(t.y), rowAt(t.y + 1), rowAt(reference)))
                    << "row " << t.y;
        }
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// Rows that share a row's values and take them back when a row of them is written again give
// the bytes (read out as a band's read-out reads them), values and planes of rows whose planes
// are copied, keeping the opaque spans of that row as their own or storing them first: a row
// opaque throughout or split by a translucent pixel, written again beside its columns, over
// them, or through a row sharing it (beside the spans or over one of them), with opaque spans
// on or switched off before the write (the rows then take the spans' ones into their planes);
// in RGB, CMYK and CMYK with spot inks, in storage that holds other values. Kept, every row
// that took the values back has the spans of that row, and so does that row (a row written
// holding the spans its write leaves); stored, none.
TEST_F(GprRasterSpotTest, UnsharedRowsKeepingTheSpansGiveThePixelsOfCopiedPlanes) {
    struct Write {
        int32_t y;
        int32_t from;
        int32_t to;
    };
    const struct {
        const char* name;
        bool translucent; // a translucent pixel in the middle of the shared row
        Write write;
        bool spansOff;           // opaque spans switched off before the write
        int32_t writtenSpans[2]; // the spans of the row written afterwards, stored and kept
    } cases[] = {
        {"opaque, written again beside", false, {5, 32, 40}, false, {1, 2}},
        {"opaque, written again over", false, {5, 10, 40}, false, {1, 1}},
        {"split, written again beside", true, {5, 32, 40}, false, {1, 3}},
        {"split, written again over", true, {5, 0, 12}, false, {0, 0}},
        {"opaque, a sharing row written", false, {7, 31, 38}, false, {1, 2}},
        {"split, a sharing row written", true, {2, 0, 3}, false, {1, 3}},
        {"opaque, a sharing row written over its span", false, {7, 10, 20}, false, {0, 0}},
        {"split, a sharing row written over a span", true, {4, 20, 25}, false, {0, 0}},
        {"opaque, written again beside, spans off", false, {5, 32, 40}, true, {0, 1}},
        {"split, a sharing row written, spans off", true, {2, 0, 3}, true, {0, 0}},
    };
    const struct {
        const char* family;
        bool spots; // two spot inks after the process channels
    } families[] = {{"DeviceRGB", false}, {"DeviceCMYK", false}, {"DeviceCMYK", true}};
    const Bounds bounds(0, 0, 40, 10);
    const int32_t row = 5;
    const int32_t sharers[] = {2, 4, 6, 7, 9};
    const int32_t x0 = 4;
    const int32_t x1 = 30;
    GprRaster::SetOpaqueSpanMinimum(0);
    for (const auto& f : families) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f.family) + (f.spots ? " and spots, " : ", ") + c.name);
            std::vector<double> values[2];
            std::vector<uint8_t> bytes[2];
            for (int32_t on = 0; on < 2; ++on) {
                GprRaster::SetUnsharedSpansKept(on != 0);
                // Storage taken again holds other values than the initial pixel and the ones of
                // spans.
                {
                    GprDoubleArray junk[4];
                    for (GprDoubleArray& a : junk) {
                        a.Resize(bounds.Width() * bounds.Height() * 4);
                        std::fill_n(a.GetElements(), a.GetCount(), 0.375);
                    }
                }
                GprRaster raster(bounds, false, GprProcessSpace(DeviceSpace(f.family)),
                                 f.spots ? SpotMap() : InkMap(), nullptr);
                const int32_t stride = raster.GetStride();
                std::vector<double> paper;
                raster.PaperValues(GORGBValue(1, 0.9, 0.8), paper);
                const auto paint = [&](int32_t y, int32_t from, int32_t to, int32_t seed,
                                       bool translucent) {
                    const int32_t n = to - from;
                    std::vector<double> colours(size_t(n) * size_t(stride));
                    for (size_t i = 0; i < colours.size(); ++i)
                        colours[i] = double((size_t(seed) * 5 + i) % 9) / 8;
                    std::vector<double> shapes(size_t(n), 1.0);
                    std::vector<double> opacities(size_t(n), 1.0);
                    if (translucent)
                        shapes[size_t(n / 2)] = 0.5;
                    raster.CompositeValuesRow(from, to, y, colours.data(), shapes.data(),
                                              opacities.data(), GprOpacityParameters(),
                                              GprBlendKernels::kNormal, GprPaintMask());
                };
                paint(row, x0, x1, 1, c.translucent);
                const int32_t* spans = nullptr;
                int32_t modelSpans = 0;
                raster.GetOpaqueSpans(row, spans, modelSpans);
                ASSERT_EQ(modelSpans, c.translucent ? 2 : 1);
                for (const int32_t y : sharers)
                    raster.ShareRowColumns(row, y, x0, x1);
                for (const int32_t y : sharers)
                    ASSERT_EQ(raster.GetStoredRow(y), row) << "row " << y;
                GprRaster::SetOpaqueSpans(!c.spansOff);
                paint(c.write.y, c.write.from, c.write.to, 3, false);
                GprRaster::SetOpaqueSpans(true);
                // The row written again gives its values back to every row sharing them; a
                // sharing row written takes them back alone. The row that gave them keeps its
                // spans where they are kept, the rows that took them back have them where they
                // could take spans.
                const bool all = c.write.y == row;
                for (const int32_t y : sharers) {
                    const bool unshared = all || y == c.write.y;
                    EXPECT_EQ(raster.IsRowShared(y), !unshared) << "row " << y;
                }
                for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                    if (raster.IsRowShared(y) && y != row)
                        continue;
                    int32_t count = 0;
                    raster.GetOpaqueSpans(y, spans, count);
                    if (y == c.write.y)
                        EXPECT_EQ(count, c.writtenSpans[on]) << "row " << y;
                    else if (y == row)
                        EXPECT_EQ(count, on != 0 ? modelSpans : 0) << "row " << y;
                    else if (std::find(std::begin(sharers), std::end(sharers), y) !=
                             std::end(sharers))
                        EXPECT_EQ(count, on != 0 && !c.spansOff ? modelSpans : 0) << "row " << y;
                    else
                        EXPECT_EQ(count, 0) << "row " << y;
                }
                for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                    AppendWrittenRowBytes(raster, y, paper.data(), bytes[on]);
                    const std::vector<double> rowValues = ReadOutRow(raster, y, paper);
                    values[on].insert(values[on].end(), rowValues.begin(), rowValues.end());
                }
                AppendPlanes(raster, values[on]);
            }
            GprRaster::SetUnsharedSpansKept(true);
            EXPECT_TRUE(bytes[0] == bytes[1]);
            ASSERT_EQ(values[0].size(), values[1].size());
            EXPECT_EQ(0, std::memcmp(values[0].data(), values[1].data(),
                                     sizeof(double) * values[0].size()));
        }
    }
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

// Rows with opaque spans (between translucent pixels and pixels of shape 0) read flattened in
// parts of rows: an opaque span's values summed as one array give the values of the blend with
// shapes and opacities of 1, to the bit, for colour values of +0, -0, NaN, infinities and
// ordinary values, onto papers with a -0, an infinite and a NaN component, in gray, RGB, CMYK
// and CMYK with two spot inks (whose spans keep the blend).
TEST_F(GprRasterSpotTest, OpaqueSpanSumsGiveTheBlendOfUnitShapes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        const char* family;
        bool spots;
    } spaces[] = {{"Gray", "DeviceGray", false},
                  {"RGB", "DeviceRGB", false},
                  {"CMYK", "DeviceCMYK", false},
                  {"CMYK with spots", "DeviceCMYK", true}};
    const struct {
        const char* name;
        std::vector<double> paper;
    } papers[] = {{"ordinary", {0.9, 0.8, 0.7, 0.1}},
                  {"negative zero", {-0.0, 0.5, -0.0, 0.25}},
                  {"zero", {0.0, 0.0, 0.0, 0.0}},
                  {"infinite", {inf, 0.5, -inf, 0.5}},
                  {"NaN", {0.5, nan, 0.5, 0.5}}};
    const double specials[] = {0.0, -0.0, nan, inf, -inf, 0.25, 1.0};
    const Bounds bounds(-1, 0, 63, 3);
    GprRaster::SetOpaqueSpanMinimum(0);
    int64_t spanPixels = 0;
    for (const auto& space : spaces) {
        for (const auto& paper : papers) {
            SCOPED_TRACE(std::string(space.name) + ", paper " + paper.name);
            std::vector<double> logs[2];
            for (int32_t on = 0; on < 2; ++on) {
                GprRaster::SetOpaqueSpanSums(on != 0);
                GprRaster raster(bounds, false, GprProcessSpace(DeviceSpace(space.family)),
                                 space.spots ? SpotMap() : InkMap(), nullptr);
                const int32_t stride = raster.GetStride();
                const int32_t w = bounds.Width();
                for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                    std::vector<double> colours(size_t(w) * size_t(stride));
                    std::vector<double> shapes(size_t(w), 1.0);
                    std::vector<double> opacities(size_t(w), 1.0);
                    for (size_t i = 0; i < colours.size(); ++i)
                        colours[i] = specials[(i * 5 + size_t(y)) % 7];
                    // Two opaque spans between a translucent pixel and pixels of shape 0.
                    for (const int32_t x : {20, 21, 22})
                        shapes[size_t(x)] = 0;
                    opacities[size_t(40 + y)] = 0.5;
                    raster.CompositeValuesRow(
                        bounds.mX0, bounds.mX1, y, colours.data(), shapes.data(), opacities.data(),
                        GprOpacityParameters(), GprBlendKernels::kNormal, GprPaintMask());
                    const int32_t* spans = nullptr;
                    int32_t count = 0;
                    raster.GetOpaqueSpans(y, spans, count);
                    for (int32_t k = 0; k < count && on; ++k)
                        spanPixels += spans[2 * k + 1] - spans[2 * k];
                }
                std::vector<double> values(size_t(std::max(stride, 4)), 0.0);
                for (size_t k = 0; k < paper.paper.size() && k < values.size(); ++k)
                    values[k] = paper.paper[k];
                for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                    // The whole row, and parts that start and end inside the spans.
                    for (const auto& part : {std::make_pair(bounds.mX0, bounds.mX1),
                                             std::make_pair(3, 30), std::make_pair(25, 47)}) {
                        std::vector<double> out(size_t(part.second - part.first) * size_t(stride));
                        raster.FlattenedRowValues(y, part.first, part.second, values.data(),
                                                  out.data());
                        logs[on].insert(logs[on].end(), out.begin(), out.end());
                    }
                }
            }
            ASSERT_EQ(logs[0].size(), logs[1].size());
            EXPECT_EQ(0,
                      std::memcmp(logs[0].data(), logs[1].data(), sizeof(double) * logs[0].size()));
        }
    }
    GprRaster::SetOpaqueSpanSums(true);
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
    // The rows were read with opaque spans.
    EXPECT_GT(spanPixels, 1000);
}

// A raster whose rows keep opaque spans (several a row, between pixels of shape 0 and of
// partial opacity), used as a whole afterwards: moved and composited onto again, the backdrop
// of an isolated, a non-isolated and a knockout group, its shapes and opacities read out, and
// composited onto a raster of another colour space (its rows converted). Every value read is
// that of the raster whose copies store their ones, to the bit.
TEST_F(GprRasterSpotTest, OpaqueSpansGiveTheSameRasterMovedAsBackdropAndReadOut) {
    const Bounds bounds(-3, 2, 37, 8);
    const GprProcessSpace rgb(DeviceSpace("DeviceRGB"));
    const GprProcessSpace cmyk(DeviceSpace("DeviceCMYK"));
    GprRaster::SetOpaqueSpanMinimum(0);
    enum Use { kMoved, kIsolatedGroup, kNonIsolatedGroup, kKnockoutGroup, kReadOut, kConverted };
    const struct {
        const char* name;
        Use use;
    } uses[] = {{"moved", kMoved},
                {"isolated group", kIsolatedGroup},
                {"non-isolated group", kNonIsolatedGroup},
                {"knockout group", kKnockoutGroup},
                {"read out", kReadOut},
                {"converted", kConverted}};
    for (const auto& use : uses) {
        SCOPED_TRACE(use.name);
        std::vector<double> logs[2];
        int32_t spanRows = 0;
        for (int32_t on = 0; on < 2; ++on) {
            GprRaster::SetOpaqueSpans(on != 0);
            std::vector<double>& log = logs[on];
            // The planes' storage holds other values than the ones a span stands for.
            {
                GprDoubleArray junk[4];
                for (GprDoubleArray& a : junk) {
                    a.Resize(bounds.Width() * bounds.Height());
                    std::fill_n(a.GetElements(), a.GetCount(), 0.375);
                }
            }
            GprRaster raster(bounds, false, rgb, InkMap(), nullptr);
            const int32_t width = bounds.Width();
            for (int32_t y = bounds.mY0; y < bounds.mY1; ++y) {
                std::vector<double> colours(size_t(width) * 3);
                std::vector<double> shapes(size_t(width), 1.0);
                std::vector<double> opacities(size_t(width), 1.0);
                for (size_t i = 0; i < colours.size(); ++i)
                    colours[i] = double((i * 7 + size_t(y) * 3) % 9) / 8;
                for (int32_t x = 0; x < width; x += 9) {
                    shapes[size_t(x)] = 0;
                    opacities[size_t(std::min(x + 4, width - 1))] = 0.5;
                }
                raster.CompositeValuesRow(bounds.mX0 + 1, bounds.mX1 - (y % 3), y, colours.data(),
                                          shapes.data(), opacities.data(), GprOpacityParameters(),
                                          GprBlendKernels::kNormal, GprPaintMask());
                const int32_t* spans = nullptr;
                int32_t count = 0;
                raster.GetOpaqueSpans(y, spans, count);
                spanRows += count > 1 ? 1 : 0;
            }
            const auto logPlanes = [&](const GprRaster& r) {
                for (const GprDoubleArray* plane :
                     {&r.GetColorPlane(), &r.GetShapePlane(), &r.GetOpacityPlane()})
                    log.insert(log.end(), plane->GetElements(),
                               plane->GetElements() + plane->GetCount());
            };
            const GprChannelValues fill = Channels({0.2, 0.9, 0.4});
            GprOpacityParameters half;
            half.mOpacityFactor = 0.5;
            switch (use.use) {
            case kMoved: {
                raster.Translate(5, -2);
                const std::vector<double> paper{1, 0.9, 0.8};
                for (int32_t y = bounds.mY0 - 2; y < bounds.mY1 - 2; ++y) {
                    raster.CompositeColorRow(bounds.mX0 + 5, bounds.mX1 + 5, y, fill, half, nullptr,
                                             200, GprBlendKernels::kMultiply, GprPaintMask());
                    std::vector<double> out(size_t(width) * 3);
                    raster.FlattenedRowValues(y, bounds.mX0 + 5, bounds.mX1 + 5, paper.data(),
                                              out.data());
                    log.insert(log.end(), out.begin(), out.end());
                }
                logPlanes(raster);
                break;
            }
            case kIsolatedGroup:
            case kNonIsolatedGroup:
            case kKnockoutGroup: {
                const bool knockout = use.use == kKnockoutGroup;
                const GprColorContext context(use.use == kIsolatedGroup ? nullptr : &raster,
                                              knockout, rgb, raster.GetInkChannelMap(),
                                              &raster.GetColorContext());
                GprRaster group(Bounds(bounds.mX0 + 2, bounds.mY0, bounds.mX1 - 1, bounds.mY1),
                                false, context);
                for (int32_t y = bounds.mY0; y < bounds.mY1; ++y)
                    group.CompositeColorRow(bounds.mX0, bounds.mX1, y, fill, half, nullptr, 180,
                                            GprBlendKernels::kMultiply, GprPaintMask());
                if (const GprDoubleArray* shapes = group.GetBackdropShapePlane())
                    log.insert(log.end(), shapes->GetElements(),
                               shapes->GetElements() + shapes->GetCount());
                if (const GprDoubleArray* opacities = group.GetBackdropOpacityPlane())
                    log.insert(log.end(), opacities->GetElements(),
                               opacities->GetElements() + opacities->GetCount());
                logPlanes(group);
                break;
            }
            case kReadOut: {
                GTable<double> pairs;
                raster.AppendShapeOpacity(3, raster.GetPixelCount() - 5, pairs);
                for (int32_t i = 0; i < pairs.GetCount(); ++i)
                    log.push_back(pairs[i]);
                break;
            }
            case kConverted: {
                GprRaster onto(bounds, false, cmyk, InkMap(), nullptr);
                onto.CompositeRaster(raster, GprPaintAttributes(), GprOpacityParameters(),
                                     GprBlendKernels::kNormal, GprPaintMask());
                logPlanes(onto);
                break;
            }
            }
        }
        // Rows of several spans with spans on.
        EXPECT_GT(spanRows, 3);
        ASSERT_EQ(logs[0].size(), logs[1].size());
        EXPECT_FALSE(logs[0].empty());
        EXPECT_EQ(0, std::memcmp(logs[0].data(), logs[1].data(), sizeof(double) * logs[0].size()));
    }
}

// The pixels of runs and whether each is one pixel long, with the check of four lengths at a time
// and length by length, and the sum of four lengths at a time and length by length, against the
// sum of the lengths: runs of one pixel of every count around the four lengths a step, one run of
// another length at each place (in a step of four, in the lengths after the last step, first,
// last), runs of other lengths of every count around the step, lengths of 0 and below, and
// lengths whose sum passes the 32-bit range (in a step of four, and in the lengths after it).
TEST(GprRasterRunLengthsTest, TotalsAndUnitRunsAgreeWithTheSumOfTheLengths) {
    std::vector<std::pair<std::string, std::vector<int32_t>>> cases;
    cases.push_back({"no runs", {}});
    for (int32_t n = 1; n <= 13; ++n)
        cases.push_back({"ones x" + std::to_string(n), std::vector<int32_t>(size_t(n), 1)});
    for (const int32_t other : {2, 0, -1, -5, 7})
        for (const int32_t at : {0, 1, 3, 4, 7, 8, 10, 11})
            for (const int32_t n : {9, 12}) {
                if (at >= n)
                    continue;
                std::vector<int32_t> lengths(size_t(n), 1);
                lengths[size_t(at)] = other;
                cases.push_back({std::to_string(other) + " at " + std::to_string(at) + " of " +
                                     std::to_string(n),
                                 lengths});
            }
    for (int32_t n = 1; n <= 13; ++n) {
        std::vector<int32_t> lengths;
        for (int32_t i = 0; i < n; ++i)
            lengths.push_back(i % 3 == 0 ? 2 : (i % 3 == 1 ? 1 : 5 - i));
        cases.push_back({"other lengths x" + std::to_string(n), lengths});
    }
    cases.push_back({"mixed", {3, 1, 0, 1, -2, 1, 1, 1, 9, 1, 1}});
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    constexpr int32_t kSmallest = std::numeric_limits<int32_t>::min();
    cases.push_back({"past 32 bits", {kLargest, kLargest, 1, kLargest, 1, 1, 1, 1, kLargest}});
    cases.push_back({"past 32 bits in steps of four",
                     {1, 1, 1, 1, kLargest, kSmallest, kLargest, kLargest, kLargest, kLargest,
                      kSmallest, 2, kLargest}});
    struct LanesScope {
        ~LanesScope() {
            GprRaster::SetRunLengthLanes(true);
            GprRaster::SetRunLengthSums(true);
        }
    } restore;
    for (const auto& [name, lengths] : cases) {
        SCOPED_TRACE(name);
        int64_t sum = 0;
        bool ones = true;
        for (const int32_t length : lengths) {
            sum += length > 0 ? length : 0;
            ones = ones && length == 1;
        }
        for (const bool lanes : {true, false}) {
            for (const bool sums : {true, false}) {
                SCOPED_TRACE(lanes ? "checked four at a time" : "checked length by length");
                SCOPED_TRACE(sums ? "added four at a time" : "added length by length");
                GprRaster::SetRunLengthLanes(lanes);
                GprRaster::SetRunLengthSums(sums);
                bool unit = !ones;
                EXPECT_EQ(
                    sum, GprRaster::RunLengthsTotal(lengths.data(), int32_t(lengths.size()), unit));
                EXPECT_EQ(ones, unit);
            }
        }
    }
}

// The cells of a tiling composited row by row through one set of kept row buffers give, to the
// bit, the pixels of rows that each make their own kernels, write the initial pixel by doubling
// copies and ask per column whether it is written: gaps of 0 to 76 columns between the cells,
// cells written in part (unwritten sides of shape 0), written everywhere (sides of stored shape
// 0) and of rows sharing one row's values, cells wide enough to keep opaque spans, the blend mode
// and the paint mask changing from cell to cell, and cells over cells composited before, under
// coverage and factors.
TEST_F(GprRasterSpotTest, RowSetupShortcutsGiveThePixelsOfRowsSetUpOnTheirOwn) {
    GprPaintMask plain;
    GprPaintMask overprint;
    overprint.mOverprintMode = GprPaintMask::kOverprint;
    overprint.mProcessMask = {1, 0, 1, 0};
    overprint.mSpotMask = {0, 1};
    const int32_t rows = 6;
    const int32_t cellWidth = 18;
    const uint8_t coverage[cellWidth] = {255, 128, 0,   255, 37,  255, 255, 201, 9,
                                         255, 255, 255, 255, 255, 255, 255, 64,  255};
    const Bounds pageBounds(-2, 0, 500, rows);
    GprRaster::SetOpaqueSpanMinimum(0);
    for (const SpotSpace& f : kSpotSpaces) {
        SCOPED_TRACE(std::string(f.family) + (f.spots ? " with spots" : ""));
        const GSharedObject<GprInkChannelMap> inks = f.spots ? SpotMap() : InkMap();
        const GprProcessSpace space(DeviceSpace(f.family));
        std::unique_ptr<GprRaster> pages[2];
        for (const bool on : {false, true}) {
            GprRaster::SetRowSetupShortcuts(on);
            std::unique_ptr<GprRaster>& page = pages[on ? 1 : 0];
            page = std::make_unique<GprRaster>(pageBounds, false, space, inks, nullptr);
            const int32_t stride = page->GetStride();
            std::vector<double> colours(size_t(cellWidth) * size_t(stride));
            for (size_t i = 0; i < colours.size(); ++i)
                colours[i] = double((i * 37) % 101) / 100;
            const double shapes[cellWidth] = {0, 0.5, 1, 1, 1, 0.25, 1, 1, 1,
                                              1, 1,   1, 1, 1, 1,    1, 0, 0};
            const double opacities[cellWidth] = {1, 1, 1, 0.7, 1, 1, 1, 1, 1,
                                                 1, 1, 1, 1,   1, 1, 1, 1, 1};
            // A cell written in part: each row's written columns start and end elsewhere.
            GprRaster partial(Bounds(0, 0, cellWidth, rows), false, space, inks, nullptr);
            for (int32_t y = 0; y < rows; ++y) {
                const int32_t a = 1 + y % 3;
                partial.CompositeValuesRow(a, cellWidth - y % 2, y, colours.data() + a * stride,
                                           shapes + a, opacities + a, GprOpacityParameters(),
                                           GprBlendKernels::kNormal, GprPaintMask());
            }
            // A cell written everywhere, its sides of stored shape 0.
            GprRaster whole(Bounds(0, 0, cellWidth, rows), false, space, inks, nullptr);
            for (int32_t y = 0; y < rows; ++y) {
                whole.CompositeValuesRow(0, cellWidth, y, colours.data(), shapes, opacities,
                                         GprOpacityParameters(), GprBlendKernels::kNormal,
                                         GprPaintMask());
                whole.WriteOut(y, 0, cellWidth);
            }
            ASSERT_FALSE(whole.HasUnwrittenPixels());
            // A cell whose rows take the values of its first row.
            GprRaster shared(Bounds(0, 0, cellWidth, rows), false, space, inks, nullptr);
            shared.CompositeValuesRow(1, cellWidth - 1, 0, colours.data() + stride, shapes + 1,
                                      opacities + 1, GprOpacityParameters(),
                                      GprBlendKernels::kNormal, GprPaintMask());
            for (int32_t y = 1; y < rows; ++y)
                shared.ShareRowColumns(0, y, 1, cellWidth - 1);
            ASSERT_TRUE(shared.IsRowShared(rows - 1));
            GprPaintAttributes attributes;
            GprFetchedRows fetched;
            GprOpacityParameters faded;
            faded.mOpacityFactor = 0.6;
            // Two passes: the second lays cells over those of the first, five columns on.
            for (int32_t pass = 0; pass < 2; ++pass) {
                int32_t x = pageBounds.mX0 + pass * 5;
                for (int32_t k = 0; x < pageBounds.mX1; ++k) {
                    GprRaster& cell = (k + pass) % 3 == 2   ? whole
                                      : (k + pass) % 4 == 1 ? shared
                                                            : partial;
                    cell.Translate(x - cell.GetBounds().mX0, 0);
                    const int32_t blendMode =
                        k % 4 == 3 ? GprBlendKernels::kMultiply : GprBlendKernels::kNormal;
                    const GprPaintMask& mask = k % 5 == 4 ? overprint : plain;
                    const GprOpacityParameters parameters =
                        k % 6 == 5 ? faded : GprOpacityParameters();
                    for (int32_t y = 0; y < rows; ++y)
                        page->CompositeRasterRow(x, x + cellWidth, y, cell, attributes,
                                                 GSmartPtr<GCConverter>(), parameters,
                                                 k % 2 ? coverage : nullptr, k % 7 == 6 ? 180 : 255,
                                                 blendMode, mask, fetched);
                    // Gaps written pixel by pixel, and some of the doubling copies.
                    x += cellWidth + k % 13 + (k % 5 == 2 ? 40 + k % 3 * 12 : 0);
                }
            }
        }
        GprRaster::SetRowSetupShortcuts(true);
        rasterplanes::ExpectPlanesBitEqual(*pages[0], *pages[1]);
        // The cells painted: some pixels took their colour opaquely, and some gaps stayed blank.
        const GprDoubleArray& shapes = pages[1]->GetShapePlane();
        const int64_t ones =
            std::count(shapes.GetElements(), shapes.GetElements() + shapes.GetCount(), 1.0);
        const int64_t zeros =
            std::count(shapes.GetElements(), shapes.GetElements() + shapes.GetCount(), 0.0);
        EXPECT_GT(ones, int64_t(rows) * 20);
        EXPECT_GT(zeros, int64_t(rows) * 5);
    }
}

// The pages of a plane's storage past its values (the first of them rounded up to a page) that
// are in memory.
int64_t ResidentPagesPastValues(const GprDoubleArray& plane) {
    const long pageSize = sysconf(_SC_PAGESIZE);
    const uintptr_t page = uintptr_t(pageSize);
    const uintptr_t from =
        (reinterpret_cast<uintptr_t>(plane.GetElements() + plane.GetCount()) + page - 1) / page *
        page;
    const uintptr_t to =
        reinterpret_cast<uintptr_t>(plane.GetElements() + plane.GetCapacity()) / page * page;
    if (from >= to)
        return 0;
    std::vector<unsigned char> resident((to - from) / page);
    if (mincore(reinterpret_cast<void*>(from), to - from, resident.data()) != 0)
        return -1;
    return std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; });
}

// A plane taking the kept storage of a larger one, every page of it written, gives back the
// pages past its own values; the planes of its size after it find them given back and give back
// nothing again, while giving them back at every plane (the way before) gives back as often as
// planes come. Either way no page past a plane's values is in memory: the smaller rasters after
// a large one hold no more than their own.
TEST_F(GprRasterTest, KeptStorageGivesBackThePagesPastAPlaneOnce) {
    const Bounds large(0, 0, 1200, 1000);
    const Bounds small(0, 0, 1200, 800);
    int64_t repeatedReleases[2] = {0, 0};
    for (const bool heldOnly : {false, true}) {
        SCOPED_TRACE(heldOnly ? "held pages only" : "every page past the values");
        GprRaster::SetHeldPlanePagesReleasedOnly(heldOnly);
        GprRaster::ReleaseKeptPlanes();
        Blank("DeviceRGB", large)->WriteOutAll();
        for (int32_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const int64_t before = GprRaster::GetPlanePageReleases();
            const auto raster = Blank("DeviceRGB", small);
            if (k > 0)
                repeatedReleases[heldOnly ? 1 : 0] += GprRaster::GetPlanePageReleases() - before;
            else
                EXPECT_GT(GprRaster::GetPlanePageReleases(), before);
            const GprRaster& written = *raster;
            written.WriteOutAll();
            EXPECT_EQ(ResidentPagesPastValues(written.GetColorPlane()), 0);
            EXPECT_EQ(ResidentPagesPastValues(written.GetShapePlane()), 0);
            EXPECT_EQ(ResidentPagesPastValues(written.GetOpacityPlane()), 0);
        }
    }
    GprRaster::SetHeldPlanePagesReleasedOnly(true);
    GprRaster::ReleaseKeptPlanes();
    EXPECT_GT(repeatedReleases[0], 0);
    EXPECT_EQ(repeatedReleases[1], 0);
}

// Planes of sizes up and down taking the kept storage of the planes before, each written out
// whole: a plane no larger than the one before holds no page past its values in memory,
// whichever sizes came before (a plane larger than the one before writes pages past what that
// one held, which the next smaller one must give back), held pages only or every page past the
// values. (A plane larger than the one before may hold the rest of a huge page past its values,
// as fresh storage does.)
TEST_F(GprRasterTest, KeptStorageHoldsNoPagesPastAPlaneAfterPlanesOfOtherSizes) {
    const struct {
        const char* name;
        int32_t heights[5]; // rows of 1200 pixels, one raster after another; 0 ends
    } cases[] = {
        {"smaller, larger, smaller", {1000, 800, 950, 800, 0}},
        {"down by steps, back up", {1000, 900, 800, 900, 800}},
        {"larger than the first kept", {1000, 800, 1000, 700, 0}},
    };
    for (const bool heldOnly : {false, true}) {
        GprRaster::SetHeldPlanePagesReleasedOnly(heldOnly);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (heldOnly ? ", held pages only" : ", every page"));
            GprRaster::ReleaseKeptPlanes();
            for (int32_t k = 0; k < 5 && c.heights[k] > 0; ++k) {
                SCOPED_TRACE(k);
                const auto raster = Blank("DeviceRGB", Bounds(0, 0, 1200, c.heights[k]));
                const GprRaster& written = *raster;
                written.WriteOutAll();
                if (k == 0 || c.heights[k] > c.heights[k - 1])
                    continue;
                EXPECT_EQ(ResidentPagesPastValues(written.GetColorPlane()), 0);
                EXPECT_EQ(ResidentPagesPastValues(written.GetShapePlane()), 0);
                EXPECT_EQ(ResidentPagesPastValues(written.GetOpacityPlane()), 0);
            }
        }
    }
    GprRaster::SetHeldPlanePagesReleasedOnly(true);
    GprRaster::ReleaseKeptPlanes();
}

// Pieces of a row claimed onto the initial pixel give the same bits copied from the pixels
// FinishValuesOntoInitial composited once from their very sources as composited piece by piece:
// a source row of opaque pixels, pixels of shape 0, of partial shape and opacity and under
// partial and zero covers, as three pieces, the first hanging off the raster's left side and the
// last off its right side within an opaque run, onto a row written before (which takes each
// piece alone) and onto the initial pixel of the last row; the finished opaque runs ending where
// their counts say and where their pixels stop being opaque; under full and partial opacity, Normal
// and Multiply, for strides 1 to 6; with the row's opaque runs kept as opaque spans and stored, the
// last row's bytes read out before the planes are written out the same too. Onto a knockout
// raster nothing is finished.
TEST_F(GprRasterSpotTest, FinishedPiecesGiveThePixelsOfPiecesComposited) {
    constexpr int32_t kWidth = 12;
    const double shapes[kWidth] = {1, 1, 1, 0, 0, 0.5, 1, 1, 1, 1, 0.25, 1};
    const double opacities[kWidth] = {1, 1, 1, 1, 1, 1, 0.5, 1, 1, 1, 1, 1};
    const uint8_t covers[kWidth] = {255, 255, 255, 255, 90, 255, 255, 255, 0, 255, 200, 17};
    const int32_t starts[] = {-5, 9, 24};
    const Bounds bounds(-3, 0, 26, 2);
    const double paper[6] = {1, 0.9, 0.25, 0, 0.5, 0.75};
    for (const StrideSpace& space : kStrideSpaces) {
        const GprProcessSpace process(DeviceSpace(space.family));
        const GSharedObject<GprInkChannelMap> inks = space.spots ? SpotMap(space.spots) : InkMap();
        for (const bool spans : {false, true}) {
            GprRaster::SetOpaqueSpanMinimum(spans ? 0 : int64_t(1) << 20);
            for (const double factor : {1.0, 0.7}) {
                for (const int32_t mode : {GprBlendKernels::kNormal, GprBlendKernels::kMultiply}) {
                    SCOPED_TRACE(testing::Message()
                                 << space.name << ", opacity " << factor << ", mode " << mode
                                 << (spans ? ", opaque spans" : ""));
                    GprOpacityParameters parameters;
                    parameters.mOpacityFactor = factor;
                    std::unique_ptr<GprRaster> rasters[3];
                    // The last row's bytes read out before the planes are written out.
                    std::vector<uint8_t> bytes[3];
                    int32_t spanCount = 0;
                    for (const int32_t way : {0, 1, 2}) {
                        SCOPED_TRACE(way == 0   ? "composited"
                                     : way == 1 ? "finished, runs by their counts"
                                                : "finished, runs pixel by pixel");
                        const bool finished = way > 0;
                        GprRaster::SetFinishedRunLengths(way == 1);
                        auto& r = rasters[way];
                        r = std::make_unique<GprRaster>(bounds, false, process, inks, nullptr);
                        const int32_t stride = r->GetStride();
                        std::vector<double> colors(size_t(kWidth) * size_t(stride));
                        for (size_t k = 0; k < colors.size(); ++k)
                            colors[k] = double((k * 7 + 3) % 16) / 16;
                        std::vector<double> done(size_t(kWidth) * size_t(r->FinishedStride()),
                                                 -1.0);
                        if (finished) {
                            ASSERT_TRUE(r->FinishValuesOntoInitial(kWidth, colors.data(), shapes,
                                                                   opacities, covers, parameters,
                                                                   mode, done.data()));
                        }
                        r->CompositeColorRow(10, 14, 0, PaintWithTwoSpots(), GprOpacityParameters(),
                                             nullptr, 255, GprBlendKernels::kNormal,
                                             GprPaintMask());
                        std::vector<GprRaster::ValuePiece> pieces;
                        for (const int32_t start : starts)
                            pieces.push_back({start, start + kWidth, colors.data(), shapes,
                                              opacities, covers, finished ? done.data() : nullptr});
                        for (int32_t y = 0; y < 2; ++y)
                            r->CompositeValuePieces(y, pieces.data(), int32_t(pieces.size()),
                                                    parameters, mode, GprPaintMask());
                        const int32_t* rowSpans = nullptr;
                        r->GetOpaqueSpans(1, rowSpans, spanCount);
                        bytes[way].resize(size_t(bounds.Width()) * size_t(stride));
                        r->FlattenedRowBytes(1, bounds.mX0, bounds.mX1, paper, bytes[way].data());
                        r->WriteOutAll();
                        GprRaster::SetFinishedRunLengths(true);
                    }
                    rasterplanes::ExpectPlanesBitEqual(*rasters[0], *rasters[1]);
                    rasterplanes::ExpectPlanesBitEqual(*rasters[0], *rasters[2]);
                    EXPECT_EQ(bytes[0], bytes[1]);
                    EXPECT_EQ(bytes[0], bytes[2]);
                    // Under full opacity the last row's seven opaque runs are kept as spans where
                    // spans are kept, as many as a row keeps: those of the first piece and the
                    // first of the second.
                    EXPECT_EQ(spanCount, spans && factor == 1.0 ? 4 : 0);
                    // Row 1, the last, took the pieces at once: the columns of shape 1 under cover
                    // 255 within the bounds, 4 of the first piece, 6 of the second and 2 of the
                    // last, whose run would go on past the planes' end.
                    const GprDoubleArray& painted = rasters[1]->GetShapePlane();
                    EXPECT_EQ(std::count(painted.GetElements() + bounds.Width(),
                                         painted.GetElements() + 2 * bounds.Width(), 1.0),
                              12);
                }
            }
        }
        GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
        GprRaster knockout(bounds, false, GprColorContext(nullptr, true, process, inks, nullptr));
        std::vector<double> colors(size_t(kWidth) * size_t(knockout.GetStride()), 0.5);
        std::vector<double> done(size_t(kWidth) * size_t(knockout.FinishedStride()), -1.0);
        EXPECT_FALSE(knockout.FinishValuesOntoInitial(kWidth, colors.data(), shapes, opacities,
                                                      covers, GprOpacityParameters(),
                                                      GprBlendKernels::kNormal, done.data()))
            << space.name;
        EXPECT_EQ(std::count(done.begin(), done.end(), -1.0), std::ptrdiff_t(done.size()));
    }
}

// Image rows converted straight into the plane of a raster that leaves span colours, or image
// rows of its own values composited onto its blank pixels, mark their opaque spans and give them
// the bytes their colours in the plane give; other rows of values (as one row or as two pieces
// side by side) keep their colours in the plane, as image rows do with composited span colours
// left off, with the same bytes. Every reader of
// the colours under a marked span (the flattening into values, rows and pixels, the plane
// accessors, the downsampling, fills over the span in Normal and other blend modes, translucent or
// opaque, the bytes over a paper they do not flatten onto as they are, a reader of the span's first
// or last column alone) throws SpanColorsNeeded, also once a span taken in left of it is stored
// again; readers beside the span, rows copied or shared from the marked row (and a shared row
// taken back as its own as it is painted beside the span) read out the bytes the colours in the
// plane give.
TEST_F(GprRasterSpotTest, SpanColorsLeftGiveTheirBytesAndStopTheirReaders) {
    ManageColours();
    struct Restore {
        ~Restore() {
            GprRaster::SetSpanColorsLeft(true);
            GprRaster::SetCompositedSpanColorsLeft(true);
            GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
        }
    } restore;
    GprRaster::SetOpaqueSpanMinimum(0);
    // How image rows are written: converted into the plane, as an image's row of the raster's own
    // values, or as other values composited as one row or as two pieces.
    enum class Way { kConverted, kImageValues, kValuesRow, kValuePieces };
    Way way = Way::kConverted;
    const Bounds bounds(0, 0, 40, 4);
    const std::unique_ptr<GprRaster> source = Blank("DeviceRGB", bounds);
    GprPaintAttributes attributes;
    attributes.SetColorManaged(true);
    // An image row over columns from..to-1 of row y, a pixel at either end of half shape.
    const auto imageRow = [&](GprRaster& raster, int32_t y, int32_t from, int32_t to,
                              bool edges = true) {
        const GSmartPtr<GCConverter> converter =
            GprMakeConverter(source->GetColorContext().GetProcessSpace(), attributes,
                             raster.GetColorContext(), false);
        GprRasterRow row(source->GetColorContext());
        const int32_t n = to - from;
        row.Reset(from, to, source->GetColorContext());
        for (int32_t i = 0; i < n * row.mStride; ++i)
            row.mValues[i] = double((i * 37 + y * 11 + from) % 256) / 255;
        for (int32_t i = 0; i < n; ++i) {
            row.mShapes[i] = edges && (i == 0 || i == n - 1) ? 0.5 : 1;
            row.mOpacities[i] = 1;
        }
        if (way == Way::kConverted) {
            raster.CompositeConvertedRow(y, row, attributes, converter, GprOpacityParameters(),
                                         GprBlendKernels::kNormal, GprPaintMask());
            return;
        }
        const int32_t stride = raster.GetStride();
        std::vector<double> colors(size_t(n) * size_t(stride));
        for (size_t i = 0; i < colors.size(); ++i)
            colors[i] = double((int32_t(i) * 37 + y * 11 + from) % 256) / 255;
        const double* shapes = row.mShapes.GetElements();
        const double* opacities = row.mOpacities.GetElements();
        if (way == Way::kImageValues) {
            raster.CompositeImageValuesRow(from, to, y, colors.data(), shapes, opacities,
                                           GprOpacityParameters(), GprBlendKernels::kNormal,
                                           GprPaintMask());
            return;
        }
        if (way == Way::kValuesRow) {
            raster.CompositeValuesRow(from, to, y, colors.data(), shapes, opacities,
                                      GprOpacityParameters(), GprBlendKernels::kNormal,
                                      GprPaintMask());
            return;
        }
        const int32_t half = n / 2;
        const GprRaster::ValuePiece pieces[2] = {
            {from, from + half, colors.data(), shapes, opacities, nullptr},
            {from + half, to, colors.data() + int64_t(half) * stride, shapes + half,
             opacities + half, nullptr}};
        raster.CompositeValuePieces(y, pieces, 2, GprOpacityParameters(), GprBlendKernels::kNormal,
                                    GprPaintMask());
    };
    // Rows 0 and 1 take an image row over columns 4..35.
    const auto paint = [&](bool leave) {
        GprRaster::SetSpanColorsLeft(leave);
        std::unique_ptr<GprRaster> raster = Blank("DeviceCMYK", bounds);
        raster->LeaveSpanColors(true);
        for (int32_t y = 0; y < 2; ++y)
            imageRow(*raster, y, 4, 36);
        return raster;
    };
    const double paper[4] = {0, 0, 0, 0};
    const GprChannelValues fill = Channels({0.1, 0.6, 0.3, 0.05});
    GprOpacityParameters half;
    half.mOpacityFactor = 0.5;
    const auto fillRow = [&](GprRaster& r, int32_t from, int32_t to, int32_t y,
                             const GprOpacityParameters& parameters, int32_t blendMode) {
        r.CompositeColorRow(from, to, y, fill, parameters, nullptr, 255, blendMode, GprPaintMask());
    };
    // Runs of the fill's colour over columns from..to-1 of row y, in Normal.
    const auto runsRow = [&](GprRaster& r, int32_t from, int32_t to, int32_t y,
                             const GprOpacityParameters& parameters) {
        const int32_t lengths[1] = {to - from};
        const double values[4] = {0.1, 0.6, 0.3, 0.05};
        r.CompositeColorRuns(from, y, lengths, values, 4, 1, parameters, nullptr, 255,
                             GprBlendKernels::kNormal, GprPaintMask());
    };
    struct Reader {
        const char* name;
        std::function<void(GprRaster&)> read;
        bool throws;
    };
    const Reader readers[] = {
        {"flattened values",
         [&](GprRaster& r) {
             std::vector<double> out(40 * 4);
             r.FlattenedRowValues(1, 0, 40, paper, out.data());
         },
         true},
        {"flattened rows", [&](GprRaster& r) { r.FlattenRows(0, 4, paper); }, true},
        {"the colour plane", [&](GprRaster& r) { r.GetColorPlane(); }, true},
        {"colour values",
         [&](GprRaster& r) {
             GTable<double> table;
             r.AppendColorValues(0, r.GetPixelIndex(0, 2), table);
         },
         true},
        {"a pixel",
         [&](GprRaster& r) {
             GprPixelColor pixel;
             r.GetPixelColor(r.GetPixelIndex(20, 0), pixel);
         },
         true},
        {"downsampled", [&](GprRaster& r) { r.Downsample(2); }, true},
        {"a translucent fill over part of the span",
         [&](GprRaster& r) { fillRow(r, 10, 20, 0, half, GprBlendKernels::kNormal); }, true},
        {"an opaque fill over part of the span",
         [&](GprRaster& r) { fillRow(r, 10, 20, 1, GprOpacityParameters(), 0); }, true},
        {"a fill in Multiply over the span",
         [&](GprRaster& r) {
             fillRow(r, 0, 40, 0, GprOpacityParameters(), GprBlendKernels::kMultiply);
         },
         true},
        {"bytes over a paper of NaN",
         [&](GprRaster& r) {
             const double nan = std::numeric_limits<double>::quiet_NaN();
             const double nanPaper[4] = {nan, 0, 0, 0};
             std::vector<uint8_t> out(40 * 4);
             r.FlattenedRowBytes(0, 0, 40, nanPaper, out.data());
         },
         true},
        {"flattened values beside the span",
         [&](GprRaster& r) {
             std::vector<double> out(4 * 4);
             r.FlattenedRowValues(0, 0, 4, paper, out.data());
         },
         false},
        {"a translucent fill in another row",
         [&](GprRaster& r) { fillRow(r, 0, 40, 3, half, GprBlendKernels::kNormal); }, false},
        {"the row copied", [&](GprRaster& r) { r.CopyRowColumns(0, 2, 4, 36); }, false},
        {"the row shared", [&](GprRaster& r) { r.ShareRowColumns(0, 2, 4, 36); }, false},
        {"the row copied, then an image row beside the span",
         [&](GprRaster& r) {
             r.CopyRowColumns(0, 2, 4, 36);
             imageRow(r, 2, 37, 40);
         },
         false},
        {"the row shared, then an image row beside the span",
         [&](GprRaster& r) {
             r.ShareRowColumns(0, 2, 4, 36);
             imageRow(r, 2, 37, 40);
         },
         false},
        {"the row shared, then painted over the span",
         [&](GprRaster& r) {
             r.ShareRowColumns(0, 2, 4, 36);
             fillRow(r, 10, 20, 2, half, GprBlendKernels::kNormal);
         },
         true},
        {"an image row beside the span, in its row", [&](GprRaster& r) { imageRow(r, 0, 36, 40); },
         false},
        // The span holds columns 5..34: a reader of its first or last column alone meets it.
        {"flattened values of the span's first column",
         [&](GprRaster& r) {
             std::vector<double> out(4);
             r.FlattenedRowValues(0, 5, 6, paper, out.data());
         },
         true},
        {"flattened values of the span's last column",
         [&](GprRaster& r) {
             std::vector<double> out(4);
             r.FlattenedRowValues(0, 34, 35, paper, out.data());
         },
         true},
        {"flattened values right of the span",
         [&](GprRaster& r) {
             std::vector<double> out(5 * 4);
             r.FlattenedRowValues(0, 35, 40, paper, out.data());
         },
         false},
        // Opaque runs right beside an image row without edges grow its marked span.
        {"an image row without edges, opaque runs right beside it, then their values",
         [&](GprRaster& r) {
             imageRow(r, 3, 4, 20, false);
             runsRow(r, 20, 24, 3, GprOpacityParameters());
             std::vector<double> out(4 * 4);
             r.FlattenedRowValues(3, 20, 24, paper, out.data());
         },
         true},
        {"an image row without edges and opaque runs right beside it",
         [&](GprRaster& r) {
             imageRow(r, 3, 4, 20, false);
             runsRow(r, 20, 24, 3, GprOpacityParameters());
         },
         false},
        // A span of the row left of the marked one, taken in and then stored by runs over it,
        // leaves the marked span marked.
        {"opaque runs left of the span, then the span's values",
         [&](GprRaster& r) {
             runsRow(r, 0, 3, 0, GprOpacityParameters());
             std::vector<double> out(30 * 4);
             r.FlattenedRowValues(0, 5, 35, paper, out.data());
         },
         true},
        {"opaque runs left of the span, translucent ones over them, then the span's values",
         [&](GprRaster& r) {
             runsRow(r, 0, 3, 0, GprOpacityParameters());
             runsRow(r, 0, 3, 0, half);
             std::vector<double> out(30 * 4);
             r.FlattenedRowValues(0, 5, 35, paper, out.data());
         },
         true},
        {"opaque runs left of the span and translucent ones over them",
         [&](GprRaster& r) {
             runsRow(r, 0, 3, 0, GprOpacityParameters());
             runsRow(r, 0, 3, 0, half);
         },
         false},
    };
    // The rows of values composited other ways, and image rows with composited span colours
    // left off, keep their colours in the plane and give the bytes of the image rows leaving them.
    struct InPlane {
        Way way;
        bool compositedLeft;
    };
    for (const InPlane c : {InPlane{Way::kImageValues, false}, InPlane{Way::kValuesRow, true},
                            InPlane{Way::kValuePieces, true}}) {
        SCOPED_TRACE(c.way == Way::kImageValues ? "image values, composited colours kept"
                     : c.way == Way::kValuesRow ? "values composited"
                                                : "value pieces composited");
        GprRaster::SetCompositedSpanColorsLeft(c.compositedLeft);
        way = c.way;
        const std::unique_ptr<GprRaster> inPlane = paint(true);
        GprRaster::SetCompositedSpanColorsLeft(true);
        way = Way::kImageValues;
        const std::unique_ptr<GprRaster> left = paint(true);
        ASSERT_TRUE(left->HasSpanColorsLeft());
        EXPECT_FALSE(inPlane->HasSpanColorsLeft());
        EXPECT_TRUE(inPlane->OpaqueSpanHasBytes(0, 20));
        for (int32_t y = 0; y < 2; ++y) {
            std::vector<uint8_t> bytes[2];
            for (const bool on : {false, true}) {
                bytes[on ? 1 : 0].resize(40 * 4);
                (on ? *left : *inPlane)
                    .FlattenedRowBytes(y, 0, 40, paper, bytes[on ? 1 : 0].data());
            }
            EXPECT_EQ(bytes[0], bytes[1]) << y;
        }
    }
    for (const Way written : {Way::kConverted, Way::kImageValues}) {
        way = written;
        SCOPED_TRACE(written == Way::kConverted ? "converted into the plane"
                                                : "image values composited");
        for (const Reader& reader : readers) {
            SCOPED_TRACE(reader.name);
            const std::unique_ptr<GprRaster> left = paint(true);
            ASSERT_TRUE(left->HasSpanColorsLeft());
            EXPECT_TRUE(left->OpaqueSpanColorsLeft(0, 20));
            EXPECT_TRUE(left->OpaqueSpanHasBytes(0, 20));
            if (reader.throws) {
                EXPECT_THROW(reader.read(*left), GprRaster::SpanColorsNeeded);
                continue;
            }
            const std::unique_ptr<GprRaster> kept = paint(false);
            EXPECT_FALSE(kept->HasSpanColorsLeft());
            reader.read(*kept);
            reader.read(*left);
            // The written columns of every row, and their bytes but in holes (which hold the
            // initial pixel, as the unwritten columns do).
            for (int32_t y = 0; y < 4; ++y) {
                SCOPED_TRACE(y);
                std::vector<int32_t> columns[2];
                std::vector<uint8_t> bytes[2];
                for (const bool on : {false, true}) {
                    const GprRaster& r = on ? *left : *kept;
                    int32_t w0 = 0;
                    int32_t w1 = 0;
                    r.GetWrittenColumns(y, w0, w1);
                    const int32_t* holes = nullptr;
                    int32_t count = 0;
                    r.GetRowHoles(y, holes, count);
                    columns[on ? 1 : 0] = {w0, w1};
                    columns[on ? 1 : 0].insert(columns[on ? 1 : 0].end(), holes, holes + 2 * count);
                    int32_t x = w0;
                    for (int32_t k = 0; k <= count; ++k) {
                        const int32_t a = k < count ? holes[2 * k] : w1;
                        std::vector<uint8_t>& out = bytes[on ? 1 : 0];
                        const size_t at = out.size();
                        if (x < a) {
                            out.resize(at + size_t(a - x) * 4);
                            r.FlattenedRowBytes(y, x, a, paper, out.data() + at);
                        }
                        x = k < count ? holes[2 * k + 1] : w1;
                    }
                }
                EXPECT_EQ(columns[0], columns[1]);
                EXPECT_EQ(bytes[0], bytes[1]);
            }
            // The copied and shared rows read the marks of their model.
            if (std::string(reader.name).compare(0, 7, "the row") == 0)
                EXPECT_TRUE(left->OpaqueSpanColorsLeft(2, 20));
        }
    }
}

// Image rows of values composited onto a raster's blank pixels give the same bytes with the
// colours of their opaque runs left out of the plane as with them copied in: runs between pixels
// of shape 0, of half shape or of half opacity, more runs to a row than it keeps spans for,
// one-pixel runs at the raster's edges, rows about columns filled before, gray, RGB and CMYK
// rasters and one too narrow for spans; no row asks for the colours it or another left (which
// renders the band again).
TEST_F(GprRasterSpotTest, CompositedImageRowsGiveTheSameBytesEitherWay) {
    struct Restore {
        ~Restore() {
            GprRaster::SetCompositedSpanColorsLeft(true);
            GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
        }
    } restore;
    GprRaster::SetOpaqueSpanMinimum(0);
    // A row of an image from column from on, a pixel a letter: o opaque, 0 of shape 0, h of half
    // shape, t of half opacity.
    struct ImageRow {
        int32_t y;
        int32_t from;
        const char* pixels;
    };
    struct Case {
        const char* name;
        const char* family;
        int32_t width;
        std::vector<ImageRow> rows;
        // Columns [fillFrom, fillTo) of row 0 filled before the image rows.
        int32_t fillFrom;
        int32_t fillTo;
        // Whether some colours are left out of the plane.
        bool left;
    };
    const Case cases[] = {
        {"runs between pixels of shape 0, more than the spans of a row",
         "DeviceCMYK",
         40,
         {{0, 2, "oo0ooo0o0oooo0oo0ooooo0o"}, {1, 0, "0o0o0o0o0o0o0o0o0o0o"}},
         0,
         0,
         true},
        {"runs between pixels of half shape and half opacity",
         "DeviceRGB",
         40,
         {{0, 0, "hoooooooootooooohhoooooooooooootoooooooh"}, {2, 5, "ttoooooooooooooooooooooh"}},
         0,
         0,
         true},
        {"one-pixel runs at either edge",
         "DeviceRGB",
         40,
         {{0, 0, "o"}, {0, 39, "o"}, {1, 0, "o0"}, {1, 38, "0o"}, {2, 0, "oh"}},
         0,
         0,
         true},
        {"rows about columns filled before",
         "DeviceCMYK",
         40,
         {{0, 0, "oooooooooooooooooooooooooooooooooooooooo"}, {1, 8, "oooooooooooooooo"}},
         10,
         20,
         true},
        {"a gray raster", "DeviceGray", 40, {{0, 3, "0ooooooooooooooooooooooooooooh"}}, 0, 0, true},
        {"a raster too narrow for spans", "DeviceCMYK", 12, {{0, 0, "oooooooooooo"}}, 0, 0, false},
    };
    const double paper[4] = {0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes[2];
        for (const bool on : {false, true}) {
            GprRaster::SetCompositedSpanColorsLeft(on);
            const Bounds bounds(0, 0, c.width, 3);
            const std::unique_ptr<GprRaster> raster = Blank(c.family, bounds);
            raster->LeaveSpanColors(true);
            const int32_t stride = raster->GetStride();
            if (c.fillFrom < c.fillTo) {
                GprChannelValues fill;
                for (int32_t k = 0; k < stride; ++k)
                    fill.mProcessValues.Append(0.1 + 0.2 * k);
                raster->CompositeColorRow(c.fillFrom, c.fillTo, 0, fill, GprOpacityParameters(),
                                          nullptr, 255, GprBlendKernels::kNormal, GprPaintMask());
            }
            for (const ImageRow& row : c.rows) {
                const int32_t n = int32_t(std::strlen(row.pixels));
                std::vector<double> colors(size_t(n) * size_t(stride));
                for (size_t i = 0; i < colors.size(); ++i)
                    colors[i] = double((int32_t(i) * 37 + row.y * 11 + row.from) % 256) / 255;
                std::vector<double> shapes(size_t(n), 1);
                std::vector<double> opacities(size_t(n), 1);
                for (int32_t i = 0; i < n; ++i) {
                    const char p = row.pixels[i];
                    shapes[size_t(i)] = p == '0' ? 0 : p == 'h' ? 0.5 : 1;
                    opacities[size_t(i)] = p == 't' ? 0.5 : 1;
                }
                raster->CompositeImageValuesRow(
                    row.from, row.from + n, row.y, colors.data(), shapes.data(), opacities.data(),
                    GprOpacityParameters(), GprBlendKernels::kNormal, GprPaintMask());
            }
            EXPECT_EQ(raster->HasSpanColorsLeft(), on && c.left) << on;
            std::vector<uint8_t>& out = bytes[on ? 1 : 0];
            for (int32_t y = 0; y < 3; ++y) {
                const size_t at = out.size();
                out.resize(at + size_t(c.width) * size_t(stride));
                raster->FlattenedRowBytes(y, 0, c.width, paper, out.data() + at);
            }
        }
        EXPECT_EQ(bytes[0], bytes[1]);
    }
}

} // namespace gprrastertest
