// The row sampler of images placed without rotation or skew: the device rows one sample row
// covers alone share its finished and converted pixels, every other row is summed on its own;
// the pixels must be those of summing, finishing and converting every device row on its own.
#include "graphics/render/GprDirectImageRows.h"
#include "graphics/render/GprChannelValues.h"

#include "core/geometry/GMatrix.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRasterRow.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/graphics/render/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprdirectimagerowstest {

using Bounds = GprRaster::Bounds;
using imagetestsupport::RowGlyphs;
using imagetestsupport::ValuesSource;

// Counts the runs it converts, handing them to the converter it wraps.
class CountingConverter : public GCConverter {
public:
    explicit CountingConverter(GSmartPtr<GCConverter> inner) : mInner(std::move(inner)) {}
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override {
        ++mRuns;
        mInner->Convert(input, transfer, undercolorRemoval, blackGeneration, output);
    }
    bool HasEffect(const GCTransferTable& transfer) override { return mInner->HasEffect(transfer); }
    bool ConvertColors(const double* input, int32_t inComponents, int32_t count,
                       const GCTransferTable& transfer, double* output,
                       int32_t outComponents) override {
        const bool done =
            mInner->ConvertColors(input, inComponents, count, transfer, output, outComponents);
        mRuns += done && count > 0 ? 1 : 0;
        return done;
    }

    int32_t mRuns = 0;

private:
    GSmartPtr<GCConverter> mInner;
};

struct Case {
    const char* name;
    int32_t w, h;
    const char* source; // the samples' space
    const char* target; // the raster's
    // Sample (i, j) spans x from e + a i to e + a (i + 1), y from f + d j to f + d (j + 1).
    double a, d, e, f;
    // The clip in device space; none when x0 >= x1.
    double clipX0, clipY0, clipX1, clipY1;
    bool paintedUnder; // the raster holds a flat colour under the image
    double alpha;
};

// Magnified, reduced, mirrored, clipped and converted placements, images a sample wide or high.
const Case kSamplingCases[] = {
    {"magnified 4 on pixel edges", 6, 5, "DeviceRGB", "DeviceRGB", 4, 4, 7, 8, 0, 0, 0, 0, false,
     1},
    {"magnified 4.37 x 4.61 at fractions into CMYK", 7, 5, "DeviceRGB", "DeviceCMYK", 4.37, 4.61,
     5.3, 6.7, 0, 0, 0, 0, false, 1},
    {"magnified 15 x 12.5, gray into RGB", 2, 2, "DeviceGray", "DeviceRGB", 15, 12.5, 6.5, 5.25, 0,
     0, 0, 0, false, 1},
    {"mirrored and upside down", 9, 9, "DeviceRGB", "DeviceCMYK", -3.3, -2.7, 38.2, 32.9, 0, 0, 0,
     0, false, 1},
    {"upside down, gray into CMYK", 5, 4, "DeviceGray", "DeviceCMYK", 6.2, -7.3, 8.1, 34.6, 0, 0, 0,
     0, false, 1},
    {"clip edges at fractions", 8, 6, "DeviceRGB", "DeviceCMYK", 5.1, 4.9, 4.2, 5.6, 9.3, 8.6, 37.7,
     29.2, false, 1},
    {"clip edges, upside down", 8, 6, "DeviceCMYK", "DeviceRGB", 5.1, -4.9, 4.2, 35.6, 12.5, 7.25,
     30.75, 25.5, false, 1},
    {"past the band on every side", 6, 6, "DeviceRGB", "DeviceRGB", 9.3, 7.9, -7.6, -5.4, 0, 0, 0,
     0, false, 1},
    {"one to one on pixel edges", 30, 20, "DeviceRGB", "DeviceCMYK", 1, 1, 8, 9, 0, 0, 0, 0, false,
     1},
    {"one to one at half pixels", 30, 20, "DeviceRGB", "DeviceCMYK", 1, 1, 8.5, 9.5, 0, 0, 0, 0,
     false, 1},
    {"reduced 2.5 times", 90, 70, "DeviceRGB", "DeviceCMYK", 0.4, 0.4, 6.3, 7.1, 0, 0, 0, 0, false,
     1},
    // Sample rows of 0.625 pixels, one or two device rows each, of four values.
    {"reduced 1.6 times, CMYK", 61, 45, "DeviceCMYK", "DeviceRGB", 0.625, 0.625, 4.2, 3.9, 0, 0, 0,
     0, false, 1},
    {"magnified down the rows only", 80, 9, "DeviceRGB", "DeviceCMYK", 0.5, 3.3, 5.2, 6.1, 0, 0, 0,
     0, false, 1},
    {"magnified along the rows only", 9, 80, "DeviceRGB", "DeviceCMYK", 4.3, 0.35, 5.2, 6.1, 0, 0,
     0, 0, false, 1},
    {"magnified along the rows only, CMYK, upside down", 7, 50, "DeviceCMYK", "DeviceCMYK", 5.7,
     -0.55, 4.9, 33.2, 0, 0, 0, 0, false, 1},
    {"rows 1.5 pixels high", 20, 18, "DeviceGray", "DeviceRGB", 1.5, 1.5, 6.2, 5.1, 0, 0, 0, 0,
     false, 1},
    {"CMYK over paint at half alpha", 5, 6, "DeviceCMYK", "DeviceRGB", 7.7, 5.3, 4.4, 5.9, 0, 0, 0,
     0, true, 0.5},
    {"odd sizes over paint into CMYK", 7, 3, "DeviceGray", "DeviceCMYK", 5.1, 9.3, 5.5, 6.4, 0, 0,
     0, 0, true, 1},
    {"in the raster's own space", 5, 4, "DeviceCMYK", "DeviceCMYK", 8.1, 7.7, 4.6, 5.2, 10.5, 9.5,
     33.3, 30.1, true, 0.75},
    // In the raster's own space, so that runs of weight 1 are taken as blocks, ending at columns
    // the image covers in part: the run of 4.2 from 5.3 ends in the fourth weight of a step of
    // four.
    {"magnified 4.2 x 4.61 at fractions, RGB", 7, 5, "DeviceRGB", "DeviceRGB", 4.2, 4.61, 5.3, 6.7,
     0, 0, 0, 0, false, 1},
    {"magnified 3.1 x 2.9, gray, mirrored", 9, 7, "DeviceGray", "DeviceGray", -3.1, 2.9, 35.45, 6.2,
     0, 0, 0, 0, false, 1},
    {"magnified 5.6 x 6.3 at fractions, clipped", 6, 4, "DeviceCMYK", "DeviceCMYK", 5.6, 6.3, 4.8,
     6.15, 8.5, 7.5, 36.5, 28.5, false, 1},
    // A sample wide and a sample high, each row read in one piece.
    {"a sample wide, mirrored", 1, 6, "DeviceRGB", "DeviceCMYK", -7.3, 4.6, 30.4, 6.2, 0, 0, 0, 0,
     false, 1},
    {"a sample high, upside down", 9, 1, "DeviceGray", "DeviceRGB", 3.7, -6.4, 5.6, 20.3, 0, 0, 0,
     0, false, 1},
    // Rows of more samples than one read takes, each read in pieces onto sums cleared first, some
    // device rows shared.
    {"5000 samples a row, reduced along it, magnified down", 5000, 6, "DeviceRGB", "DeviceCMYK",
     0.0081, 4.3, 5.2, 6.1, 0, 0, 0, 0, false, 1},
    {"4500 samples a row, mirrored, upside down, gray", 4500, 9, "DeviceGray", "DeviceGray",
     -0.0087, -2.6, 44.6, 30.3, 0, 0, 0, 0, false, 1},
};

class GprDirectImageRowsTest : public objectcolourtest::ObjectColourTest {
protected:
    // The band the rows are composited onto; its origin is not the page's.
    static constexpr int32_t kX0 = 3, kY0 = 4, kX1 = 47, kY1 = 38;

    struct Result {
        std::vector<double> colors, shapes, opacities;
        int32_t conversions = -1; // -1: no conversion
        int32_t copied = 0;
        int64_t spreadRows = 0;
    };

    // How the rows are made and what the band holds before the image.
    struct Way {
        bool shareRows = true;
        bool copyRows = true;
        // A flat fill over columns x0..x1-1 of rows y0..y1-1 first; none when x0 >= x1.
        int32_t fillX0 = 0, fillY0 = 0, fillX1 = 0, fillY1 = 0;
        bool softMask = false;
        // Glyphs along rows 12..16 first, columns 10..13, 22..25 and 34..37: wide columns apart,
        // which the rows keep as holes.
        bool glyphs = false;
        // Samples the source lacks at its end: its last row comes short, or whole rows lack.
        int32_t missing = 0;
        // The most samples a read of the source gives (0: as many as asked for).
        int32_t mostPerRead = 0;
    };

    Result Paint(const Case& c, bool shareRows) {
        Way way;
        way.shareRows = shareRows;
        return Paint(c, way);
    }

    Result Paint(const Case& c, const Way& way) {
        GOColorSpaceResource* target = DeviceSpace(c.target);
        GOColorSpaceResource* source = DeviceSpace(c.source);
        const Bounds band(kX0, kY0, kX1, kY1);
        const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
        std::unique_ptr<GprRaster> raster;
        if (c.paintedUnder) {
            std::vector<double> under(size_t(GprProcessSpace(target).GetComponentCount()), 0.3);
            under[0] = 0.8;
            const GOColorNValue color(GTable<double>(under.data(), int32_t(under.size())));
            raster = std::make_unique<GprRaster>(band, false, color, GprProcessSpace(target), inks,
                                                 nullptr);
        } else {
            raster =
                std::make_unique<GprRaster>(band, false, GprProcessSpace(target), inks, nullptr);
        }
        const GprColorContext imageContext(nullptr, false, GprProcessSpace(source),
                                           raster->GetColorContext().GetInkChannelMap(),
                                           &raster->GetColorContext());
        const int32_t n = imageContext.GetProcessSpace().GetComponentCount();

        // The image's outline, the part the clip leaves and the outline's box less that part,
        // as the object blender places an image.
        const double xa = std::min(c.e, c.e + c.a * c.w), xb = std::max(c.e, c.e + c.a * c.w);
        const double ya = std::min(c.f, c.f + c.d * c.h), yb = std::max(c.f, c.f + c.d * c.h);
        GprScanlines outline(true);
        GprTransformedRectToScanlines(GRectBase<double>(xa, ya, xb, yb), GMatrix(), band, outline);
        GprScanlines clipped(true);
        const bool clip = c.clipX0 < c.clipX1;
        if (clip) {
            GprScanlines clipArea(true);
            GprTransformedRectToScanlines(GRectBase<double>(c.clipX0, c.clipY0, c.clipX1, c.clipY1),
                                          GMatrix(), band, clipArea);
            GprScanlines::Intersect(outline, clipArea, clipped);
        }
        const GprScanlines& visible = clip ? clipped : outline;
        const Bounds bounds = visible.GetBounds();
        EXPECT_TRUE(bounds.mX1 > bounds.mX0 && bounds.mY1 > bounds.mY0);
        GprScanlines outlineBox(true);
        GprRectToScanlines(outline.GetBounds(), band, outlineBox);
        GprScanlines outside(true);
        GprScanlines::Subtract(outlineBox, visible, outside);

        GprPaintAttributes attributes;
        attributes.SetColorManaged(true);
        GSmartPtr<GCConverter> made = GprMakeConverter(imageContext.GetProcessSpace(), attributes,
                                                       raster->GetColorContext(), false);
        CountingConverter* counting = nullptr;
        GSmartPtr<GCConverter> converter;
        if (made.Get()) {
            counting = new CountingConverter(made);
            converter = GSmartPtr<GCConverter>(counting);
        }
        GprOpacityParameters parameters;
        parameters.mOpacityFactor = c.alpha;
        const GprPaintMask paintMask;
        if (way.softMask) {
            // Shape and opacity that change along both axes, and the outside values past it.
            auto* mask = new GprRaster(Bounds(kX0 + 5, kY0 + 3, kX1 - 4, kY1 - 2), false,
                                       GprProcessSpace(DeviceSpace("DeviceGray")), inks, nullptr);
            parameters.mSoftMask = GSmartPtr<GprRaster>(mask);
            double* maskShapes = mask->GetShapePlane().GetElements();
            double* maskOpacities = mask->GetOpacityPlane().GetElements();
            for (int32_t i = 0; i < mask->GetPixelCount(); ++i) {
                maskShapes[i] = i % 3 == 0 ? 1 : 0.6;
                maskOpacities[i] = 0.2 * double(i % 5 + 1);
            }
            parameters.mOutsideShape = 1;
            parameters.mOutsideOpacity = 0.4;
        }
        if (way.fillX0 < way.fillX1) {
            GprChannelValues fill;
            for (int32_t k = 0; k < raster->GetStride(); ++k)
                fill.mProcessValues.Append(0.25 + 0.125 * k);
            GprOpacityParameters opaque;
            for (int32_t y = way.fillY0; y < way.fillY1; ++y)
                raster->CompositeColorRow(way.fillX0, way.fillX1, y, fill, opaque, nullptr, 255, 0,
                                          paintMask);
        }

        if (way.glyphs) {
            const RowGlyphs glyphs({10, 22, 34}, 12, kX0, kX1);
            std::vector<double> ink(size_t(raster->GetStride()), 0.2);
            ink[0] = 0.7;
            const GOColorSpec colour(target, std::make_unique<GOColorNValue>(
                                                 GTable<double>(ink.data(), int32_t(ink.size()))));
            glyphs.Paint(colour, *raster);
            const int32_t* at = nullptr;
            int32_t count = 0;
            raster->GetRowHoles(14, at, count);
            // A band painted under holds no initial pixel to leave.
            EXPECT_EQ(count, GprRaster::LeavesRowHoles() && !c.paintedUnder ? 2 : 0);
        }

        // Smooth colours with steps, 0 and 1 among them.
        std::vector<double> samples(size_t(c.w) * size_t(c.h) * size_t(n));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = i % 11 == 0 ? double(i % 2) : double((i * 37 + i / 5) % 101) / 100;
        samples.resize(samples.size() - std::min(samples.size(), size_t(way.missing) * size_t(n)));
        ValuesSource values(samples, n);
        values.mMostPerRead = way.mostPerRead;
        GprDirectImageRows rows(GMatrix(c.a, 0, 0, c.d, c.e, c.f), bounds, c.w, c.h, n, outside,
                                imageContext, *raster, attributes, converter, parameters, paintMask,
                                way.shareRows, way.copyRows);
        rows.Run(values, n);

        Result result;
        const GprDoubleArray& color = raster->GetColorPlane();
        const GprDoubleArray& shape = raster->GetShapePlane();
        const GprDoubleArray& opacity = raster->GetOpacityPlane();
        result.colors.assign(color.GetElements(), color.GetElements() + color.GetCount());
        result.shapes.assign(shape.GetElements(), shape.GetElements() + shape.GetCount());
        result.opacities.assign(opacity.GetElements(), opacity.GetElements() + opacity.GetCount());
        result.conversions = counting ? counting->mRuns : -1;
        result.copied = rows.GetCopiedRowCount();
        result.spreadRows = rows.GetSpreadRowCount();
        return result;
    }

    static bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
    }
};

TEST_F(GprDirectImageRowsTest, SharedRowsGiveThePixelsOfRowsSummedOnTheirOwn) {
    ManageColours();
    for (const Case& c : kSamplingCases) {
        SCOPED_TRACE(c.name);
        const Result general = Paint(c, false);
        const Result shared = Paint(c, true);
        EXPECT_TRUE(SameBits(general.colors, shared.colors));
        EXPECT_TRUE(SameBits(general.shapes, shared.shapes));
        EXPECT_TRUE(SameBits(general.opacities, shared.opacities));
        // The image paints (over a blank raster: some shape).
        if (!c.paintedUnder) {
            EXPECT_TRUE(std::any_of(general.shapes.begin(), general.shapes.end(),
                                    [](double s) { return s > 0; }));
        }
        // Each device row the image reaches is converted on its own the general way; shared,
        // magnified rows are converted once per sample row.
        const bool converted = std::string(c.source) != c.target;
        EXPECT_EQ(converted, general.conversions > 0);
        if (converted && std::abs(c.d) > 2) {
            EXPECT_LT(shared.conversions, general.conversions);
        } else {
            EXPECT_LE(shared.conversions, general.conversions);
        }
    }
}

TEST_F(GprDirectImageRowsTest, CopiedRowsGiveThePixelsOfRowsCompositedOnTheirOwn) {
    ManageColours();
    struct CopyCase {
        Case image;
        Way way;
        bool copies; // some device row copies another's pixels
    };
    Way blank;
    Way filled; // rows 10..19 painted over columns 12..29, the rest of the band blank
    filled.fillX0 = 12;
    filled.fillY0 = 10;
    filled.fillX1 = 30;
    filled.fillY1 = 20;
    Way masked;
    masked.softMask = true;
    const CopyCase cases[] = {
        {{"magnified 6.25 x 5.5 on a blank band", 6, 5, "DeviceRGB", "DeviceRGB", 6.25, 5.5, 5.5,
          6.5, 0, 0, 0, 0, false, 1},
         blank,
         true},
        {{"magnified into CMYK at half alpha", 7, 5, "DeviceRGB", "DeviceCMYK", 4.37, 4.61, 5.3,
          6.7, 0, 0, 0, 0, false, 0.5},
         blank,
         true},
        {{"upside down, gray into RGB", 5, 4, "DeviceGray", "DeviceRGB", 6.2, -7.3, 8.1, 34.6, 0, 0,
          0, 0, false, 1},
         blank,
         true},
        {{"clip edges at fractions", 8, 6, "DeviceRGB", "DeviceCMYK", 5.1, 4.9, 4.2, 5.6, 9.3, 8.6,
          37.7, 29.2, false, 1},
         blank,
         true},
        {{"past the band on every side", 6, 6, "DeviceRGB", "DeviceRGB", 9.3, 7.9, -7.6, -5.4, 0, 0,
          0, 0, false, 1},
         blank,
         true},
        {{"over a fill reaching part of the rows", 6, 5, "DeviceRGB", "DeviceRGB", 6.25, 5.5, 5.5,
          6.5, 0, 0, 0, 0, false, 0.75},
         filled,
         true},
        {{"over a fill, clip edges, into CMYK", 8, 6, "DeviceGray", "DeviceCMYK", 5.1, 4.9, 4.2,
          5.6, 9.3, 8.6, 37.7, 29.2, false, 1},
         filled,
         true},
        {{"under a soft mask", 6, 5, "DeviceRGB", "DeviceRGB", 6.25, 5.5, 5.5, 6.5, 0, 0, 0, 0,
          false, 1},
         masked,
         false},
        {{"over a band painted all over", 6, 5, "DeviceRGB", "DeviceCMYK", 6.25, 5.5, 5.5, 6.5, 0,
          0, 0, 0, true, 1},
         blank,
         false},
        {{"one to one: no row is shared", 30, 20, "DeviceRGB", "DeviceRGB", 1, 1, 8, 9, 0, 0, 0, 0,
          false, 1},
         blank,
         false},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.image.name);
        Way general = c.way;
        general.shareRows = false;
        general.copyRows = false;
        Way composited = c.way;
        composited.copyRows = false;
        const Result each = Paint(c.image, general);
        const Result shared = Paint(c.image, composited);
        const Result copied = Paint(c.image, c.way);
        for (const Result* r : {&shared, &copied}) {
            EXPECT_TRUE(SameBits(each.colors, r->colors));
            EXPECT_TRUE(SameBits(each.shapes, r->shapes));
            EXPECT_TRUE(SameBits(each.opacities, r->opacities));
        }
        EXPECT_EQ(0, each.copied);
        EXPECT_EQ(0, shared.copied);
        EXPECT_EQ(c.copies, copied.copied > 0) << copied.copied;
        // The image paints something.
        EXPECT_TRUE(
            std::any_of(each.shapes.begin(), each.shapes.end(), [](double v) { return v > 0; }));
    }
}

// Glyphs whose rows keep holes painted before the image: the pixels of the holes' columns
// written out, to the bit, with rows shared and copied and not, the image's rows composited over
// the holes' columns rather than under the initial pixel written out later.
TEST_F(GprDirectImageRowsTest, RowsOverRowHolesGiveThePixelsOfTheirColumnsWrittenOut) {
    ManageColours();
    for (const Case& c : kSamplingCases) {
        SCOPED_TRACE(c.name);
        for (const bool shareRows : {false, true}) {
            Way way;
            way.shareRows = shareRows;
            way.copyRows = shareRows;
            way.glyphs = true;
            GprRaster::SetRowHoles(false);
            const Result written = Paint(c, way);
            GprRaster::SetRowHoles(true);
            const Result holes = Paint(c, way);
            EXPECT_TRUE(SameBits(written.colors, holes.colors)) << shareRows;
            EXPECT_TRUE(SameBits(written.shapes, holes.shapes)) << shareRows;
            EXPECT_TRUE(SameBits(written.opacities, holes.opacities)) << shareRows;
        }
    }
}

// Each of the rows' shortcuts off against all of them on, with rows shared and not: sums of
// weight 1 taken as they are or divided, runs of them taken as blocks or pixel by pixel, quotients
// two channels at a time or one at a time, the sums of finished rows kept for later ones or every
// row made anew, the pixels of rows finished on their own in one row or each in its own, columns
// inside one sample added directly or through the walk over their samples, rows read in one piece
// setting their sums or cleared first, the ends of runs of weight 1 found four weights at a time
// or one by one, the runs of columns inside one sample set at once or column by column, the
// pixels of shared rows finished in the sample row's sums or into a row of their own, the last
// channel of two pixels side by side divided at once or each pixel's on its own, the pixels of
// rows finished on their own finished in their sums or into the row of pixels, the sums of a
// sample row weighted into the device rows four a register or one at a time, a whole row's
// columns summed in registers or through the row, from their kept samples and weights or
// working the weights out. The very same pixels, for the whole image and for one whose last row
// comes short.
TEST_F(GprDirectImageRowsTest, ShortcutsGiveThePixelsOfTheLongWay) {
    ManageColours();
    struct Shortcut {
        const char* name;
        void (*set)(bool);
    };
    const Shortcut shortcuts[] = {
        {"unit weight copies", GprDirectImageRows::SetUnitWeightCopies},
        {"unit weight runs", GprDirectImageRows::SetUnitWeightRuns},
        {"paired quotients", GprDirectImageRows::SetPairedQuotients},
        {"reused rows", GprDirectImageRows::SetReusedRows},
        {"reused pixel rows", GprDirectImageRows::SetReusedPixelRows},
        {"single sample columns", GprImageColumnWeights::SetSingleSampleColumns},
        {"whole row spreads", GprDirectImageRows::SetWholeRowSpreads},
        {"wide run ends", GprDirectImageRows::SetWideRunEnds},
        {"sample column runs", GprImageColumnWeights::SetSampleColumnRuns},
        {"shared sums in place", GprDirectImageRows::SetSharedSumsInPlace},
        {"pixel pair quotients", GprDirectImageRows::SetPixelPairQuotients},
        {"own rows in place", GprDirectImageRows::SetOwnRowsInPlace},
        {"four-lane row sums", GprDirectImageRows::SetFourLaneRowSums},
        {"four-lane quotients", GprDirectImageRows::SetFourLaneQuotients},
        {"four-channel quotients", GprDirectImageRows::SetFourChannelQuotients},
        {"row columns in registers", GprImageColumnWeights::SetRowColumnsInRegisters},
        {"row column taps", GprImageColumnWeights::SetRowColumnTaps},
        {"wide run stores", GprImageColumnWeights::SetWideRunStores},
        {"tap column loop", GprImageColumnWeights::SetTapColumnLoop},
        {"four-lane taps", GprImageColumnWeights::SetFourLaneTaps},
        {"four-lane runs", GprImageColumnWeights::SetFourLaneRuns},
        {"shared shapes in place", GprDirectImageRows::SetSharedShapesInPlace},
        {"consecutive taps", GprImageColumnWeights::SetConsecutiveTaps},
        {"block runs of three", GprImageColumnWeights::SetBlockRunsOfThree},
    };
    for (const Shortcut& shortcut : shortcuts) {
        for (const Case& c : kSamplingCases) {
            SCOPED_TRACE(std::string(shortcut.name) + ": " + c.name);
            for (const bool shareRows : {false, true}) {
                // The whole image, and its last row come short by half its samples and one, so
                // that the columns past its end weigh nothing beside columns that divide.
                for (const int32_t missing : {0, c.w / 2 + 1}) {
                    SCOPED_TRACE("samples missing: " + std::to_string(missing));
                    Way way;
                    way.shareRows = shareRows;
                    way.missing = missing;
                    shortcut.set(false);
                    const Result longWay = Paint(c, way);
                    shortcut.set(true);
                    const Result shortcuts = Paint(c, way);
                    EXPECT_TRUE(SameBits(longWay.colors, shortcuts.colors)) << shareRows;
                    EXPECT_TRUE(SameBits(longWay.shapes, shortcuts.shapes)) << shareRows;
                    EXPECT_TRUE(SameBits(longWay.opacities, shortcuts.opacities)) << shareRows;
                }
            }
        }
    }
}

// A source that gives fewer samples a read than asked for: the rows take the pieces where they
// fall along the row, the first row's (read before its columns are weighed) as the later
// rows', so that the pixels are those of whole reads. Pieces of 1000 and 777 samples of rows
// of 4500 and 5000, the first row ending within a piece and on its boundary.
TEST_F(GprDirectImageRowsTest, RowsReadInSmallerPiecesGiveThePixelsOfWholeReads) {
    ManageColours();
    for (const Case& c : kSamplingCases) {
        if (c.w <= 1000)
            continue;
        SCOPED_TRACE(c.name);
        for (const int32_t missing : {0, c.w / 2 + 1}) {
            Way way;
            way.missing = missing;
            const Result whole = Paint(c, way);
            for (const int32_t most : {1000, 777}) {
                SCOPED_TRACE("samples a read: " + std::to_string(most) +
                             ", missing: " + std::to_string(missing));
                way.mostPerRead = most;
                const Result pieces = Paint(c, way);
                EXPECT_TRUE(SameBits(whole.colors, pieces.colors));
                EXPECT_TRUE(SameBits(whole.shapes, pieces.shapes));
                EXPECT_TRUE(SameBits(whole.opacities, pieces.opacities));
            }
        }
    }
}

// Images a few samples wide over many columns, reduced down their rows: the sample rows inside
// one device row are pooled, so that a device row costs one spread over its columns, not one
// for each of its thousands of sample rows; the pixels are those of spreading every sample row
// on its own, but for the rounding of the sums. Rows that straddle two device rows, and the
// rows of an image whose samples end early (a row come short, rows missing), are spread on
// their own.
TEST_F(GprDirectImageRowsTest, NarrowRowsReducedDownThePageArePooledPerDeviceRow) {
    ManageColours();
    struct PoolCase {
        Case c;
        int32_t missing;
    };
    const PoolCase cases[] = {
        {{"a sample wide, 4096 rows over 29", 1, 4096, "DeviceRGB", "DeviceCMYK", 40, 0.007, 4.2,
          5.3, 0, 0, 0, 0, false, 1},
         0},
        {{"2 samples, 3000 rows, mirrored, upside down", 2, 3000, "DeviceGray", "DeviceGray", -19.5,
          -0.0095, 44.1, 33.6, 0, 0, 0, 0, false, 1},
         0},
        {{"3 samples, clipped, over paint at half alpha", 3, 2000, "DeviceCMYK", "DeviceRGB", 12.7,
          0.013, 3.4, 4.6, 9.3, 8.6, 37.7, 29.2, true, 0.5},
         0},
        {{"a sample wide, rows of 0.3, some across two device rows", 1, 90, "DeviceRGB",
          "DeviceRGB", 30, 0.3, 6.1, 7.05, 0, 0, 0, 0, false, 1},
         0},
        {{"5 samples, the last row short", 5, 1200, "DeviceRGB", "DeviceCMYK", 7.7, 0.02, 5.1, 6.3,
          0, 0, 0, 0, false, 1},
         2},
        {{"4 samples, 600 rows missing", 4, 2400, "DeviceGray", "DeviceCMYK", 9.1, -0.011, 6.4,
          32.9, 0, 0, 0, 0, false, 1},
         2400},
    };
    for (const PoolCase& pc : cases) {
        const Case& c = pc.c;
        SCOPED_TRACE(c.name);
        const int32_t deviceRows = int32_t(std::ceil(std::abs(c.d) * c.h)) + 1;
        Way way;
        way.missing = pc.missing;
        for (const bool shareRows : {false, true}) {
            way.shareRows = shareRows;
            GprDirectImageRows::SetPooledNarrowRows(false);
            const Result apart = Paint(c, way);
            GprDirectImageRows::SetPooledNarrowRows(true);
            const Result pooled = Paint(c, way);
            // Every row the band holds is spread apart; pooled, a device row takes a pool and
            // the rows across its edges.
            EXPECT_GT(apart.spreadRows, 3 * deviceRows) << shareRows;
            EXPECT_LE(pooled.spreadRows, 3 * deviceRows) << shareRows;
            ASSERT_EQ(apart.colors.size(), pooled.colors.size());
            double worst = 0;
            for (size_t i = 0; i < apart.colors.size(); ++i)
                worst = std::max(worst, std::abs(apart.colors[i] - pooled.colors[i]));
            EXPECT_LT(worst, 1e-9) << shareRows;
            EXPECT_TRUE(SameBits(apart.shapes, pooled.shapes)) << shareRows;
            EXPECT_TRUE(SameBits(apart.opacities, pooled.opacities)) << shareRows;
            EXPECT_TRUE(std::any_of(pooled.shapes.begin(), pooled.shapes.end(),
                                    [](double v) { return v > 0; }));
        }
    }
}

TEST_F(GprDirectImageRowsTest, FirstRowThatComesShortIsRefusedBeforeItsColumnsAreWeighed) {
    struct ShortCase {
        const char* name;
        int32_t w, h;
        double a, d;
        int32_t samplesGiven;
        bool painted;
    };
    // The columns' weights of a row walk its samples: 2^31 - 1 of them reduced onto some twenty
    // columns took minutes before the three samples of data were found short.
    const ShortCase cases[] = {
        {"2^31 - 1 samples square, three of data", INT32_MAX, INT32_MAX, 20.0 / INT32_MAX,
         30.0 / INT32_MAX, 3, false},
        {"two pieces a row, the data ending in the second", 5000, 40, 0.008, 0.7, 4999, false},
        {"one piece a row, the data ending inside it", 300, 40, 0.1, 0.7, 299, false},
        {"the first row whole, the rows after it missing", 5000, 40, 0.008, 0.7, 5000, true},
        // Longer than the values held before the weights are made: those that came after are
        // spread as they arrive, the row short.
        {"a row longer than is held, the data ending past it", 1 << 21, 40, 1e-5, 0.7, 1500000,
         true},
    };
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds band(kX0, kY0, kX1, kY1);
        GprRaster raster(band, false, GprProcessSpace(rgb), inks, nullptr);
        const GprRaster blank(band, false, GprProcessSpace(rgb), inks, nullptr);
        const GprColorContext imageContext(nullptr, false, GprProcessSpace(rgb),
                                           raster.GetColorContext().GetInkChannelMap(),
                                           &raster.GetColorContext());
        const Bounds bounds(kX0 + 2, kY0 + 1, kX0 + 22, kY0 + 29);
        GprScanlines outside(true);
        GprPaintAttributes attributes;
        const GSmartPtr<GCConverter> converter;
        const GprOpacityParameters parameters;
        const GprPaintMask paintMask;
        std::vector<double> samples(size_t(c.samplesGiven) * 3);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = double(i % 7) / 6;
        ValuesSource source(samples, 3);
        GprDirectImageRows rows(GMatrix(c.a, 0, 0, c.d, kX0 + 2, kY0 + 1), bounds, c.w, c.h, 3,
                                outside, imageContext, raster, attributes, converter, parameters,
                                paintMask);
        EXPECT_EQ(rows.Run(source, 3), c.painted);
        // The pieces of the data and the read that found it ended; no more of the first row
        // held than the bound and one piece.
        EXPECT_LE(source.mReads, (c.samplesGiven + 4095) / 4096 + 1);
        EXPECT_LE(rows.GetMostValuesReadAhead(),
                  GprDirectImageRows::kMaxValuesReadAhead + 3 * 4096);
        EXPECT_GE(rows.GetMostValuesReadAhead(),
                  std::min<int64_t>(3 * int64_t(c.samplesGiven),
                                    GprDirectImageRows::kMaxValuesReadAhead));
        const auto same = [](const GprDoubleArray& x, const GprDoubleArray& y) {
            return x.GetCount() == y.GetCount() &&
                   std::memcmp(x.GetElements(), y.GetElements(),
                               size_t(x.GetCount()) * sizeof(double)) == 0;
        };
        const bool untouched = same(raster.GetColorPlane(), blank.GetColorPlane()) &&
                               same(raster.GetShapePlane(), blank.GetShapePlane()) &&
                               same(raster.GetOpacityPlane(), blank.GetOpacityPlane());
        EXPECT_EQ(untouched, !c.painted);
    }
}

} // namespace gprdirectimagerowstest
