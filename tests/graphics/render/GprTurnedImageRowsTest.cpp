// The rows of an image turned by any angle or skewed, stamped with cached footprints and
// composited onto a blank raster row by row: every pixel must take the colour of the image
// raster's sums over its weights, shape 1, and no pixel the samples miss may change; the sums
// never hold more rows than the bounds have, nor fewer than are open at once.
#include "graphics/render/GprTurnedImageRows.h"

#include "core/geometry/GMatrix.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprFootprintCache.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRasterRow.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "tests/graphics/render/ImageTestSupport.h"
#include "tests/graphics/render/InkTestSupport.h"
#include "tests/graphics/render/RasterPlanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprturnedimagerowstest {

using Bounds = GprRaster::Bounds;
using imagetestsupport::RowGlyphs;
using imagetestsupport::ValuesSource;

// The destinations: process spaces of 1, 3 and 4 channels, and of 1 and 4 with spot channels
// beside them (rows of 2 and 6 channels, of which the samples colour the first 1 and 4).
struct Destination {
    const char* name;
    const char* space;
    int32_t spots;
};

const Destination kDestinations[] = {
    {"DeviceGray", "DeviceGray", 0},
    {"DeviceRGB", "DeviceRGB", 0},
    {"DeviceCMYK", "DeviceCMYK", 0},
    {"DeviceGray and a spot", "DeviceGray", 1},
    {"DeviceCMYK and two spots", "DeviceCMYK", 2},
};

class Lcg;
struct RandomTurn;

class GprTurnedImageRowsTest : public inktestsupport::InkTest {
protected:
    // A random turned image of trial's channels (see RandomTurn).
    RandomTurn MakeRandomTurn(Lcg& random, int32_t trial);
    void TearDown() override {
        GprRaster::SetRowHoles(true);
        GprTurnedImageRows::SetRowByRowStamps(true);
        GprTurnedImageRows::SetRunsInBlocks(true);
        GprTurnedImageRows::SetUnmaskedBlocks(true);
        GprTurnedImageRows::SetNarrowRuns(true);
        GprTurnedImageRows::SetFourColourBlocks(true);
        inktestsupport::InkTest::TearDown();
    }
    // A raster of the destination over the bounds, blank.
    std::unique_ptr<GprRaster> RasterOf(const Destination& d, const Bounds& bounds) {
        GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
        if (d.spots == 1)
            inks = InkMap({RampSpot("Gold", {0, 0, 0, 0}, {0, 0.2, 0.8, 0})});
        else if (d.spots == 2)
            inks = InkMap({RampSpot("Gold", {0, 0, 0, 0}, {0, 0.2, 0.8, 0}),
                           RampSpot("Teal", {0, 0, 0, 0}, {0.9, 0, 0.3, 0})});
        EXPECT_EQ(inks->GetSpotCount(), d.spots);
        return std::make_unique<GprRaster>(bounds, false, GprProcessSpace(DeviceSpace(d.space)),
                                           inks, nullptr);
    }
};

struct Case {
    const char* name;
    int32_t w, h;
    // A sample steps (a, b) along a row and (c, d) down a column from (e, f).
    double a, b, c, d, e, f;
    Bounds bounds;
};

const double r7 = 7 * M_PI / 180;
const double r45 = M_PI / 4;
const double r160 = 160 * M_PI / 180;
const Case kCases[] = {
    // A sample row spans far fewer rows than the bounds: the slots are reused.
    {"shallow, tall bounds", 60, 50, 2 * std::cos(r7), 2 * std::sin(r7), -1.5 * std::sin(r7),
     1.5 * std::cos(r7), 20.3, 2.7, Bounds(3, 1, 150, 120)},
    // A sample row spans more rows than the bounds have: every row has a slot of its own,
    // and no more slots than rows.
    {"steep, short bounds", 40, 30, 1.4 * std::cos(r45), 1.4 * std::sin(r45), -1.2 * std::sin(r45),
     1.2 * std::cos(r45), 40.1, -10.4, Bounds(0, 5, 90, 55)},
    // Rows moving upward.
    {"upward", 50, 40, 1.6 * std::cos(r160), 1.6 * std::sin(r160), -1.3 * std::sin(r160),
     1.3 * std::cos(r160), 110.6, 70.2, Bounds(2, 4, 120, 100)},
    // Rows that do not move down at all, and rows of a skewed image.
    {"flat columns", 30, 25, 1.5, 0.4, 1.1, 0.0, 10.2, 20.9, Bounds(0, 18, 100, 40)},
    {"skewed, mirrored", 40, 30, -1.3, 0.2, 0.7, 1.4, 70.5, 3.3, Bounds(1, 2, 80, 80)},
    // An image a sample wide and one a sample high: every stamp of a row is the row's first
    // and last, its slots' columns cleared from nothing.
    {"a sample wide", 1, 40, 3 * std::cos(r7), 3 * std::sin(r7), -1.5 * std::sin(r7),
     1.5 * std::cos(r7), 20.3, 2.7, Bounds(10, 1, 26, 64)},
    {"a sample high", 40, 1, 1.5 * std::cos(r7), 1.5 * std::sin(r7), -3 * std::sin(r7),
     3 * std::cos(r7), 2.3, 10.2, Bounds(1, 8, 64, 24)},
    // Samples on both sides of 0 in x and y, inside bounds that reach below 0: the floors of
    // negative positions.
    {"across the origin", 40, 30, 1.3 * std::cos(r7), 1.3 * std::sin(r7), -1.1 * std::sin(r7),
     1.1 * std::cos(r7), -20.7, -6.3, Bounds(-24, -9, 40, 40)},
    // Every sample on a whole pixel (the corner moved by 1/32 lands on -20, -8, the steps are
    // whole), on either side of 0, past the left and the bottom of bounds whose every row has a
    // slot of its own: the floor of a whole position is the position itself.
    {"on whole pixels", 20, 12, 2, 1, -1, 2, -20 - 1.0 / 32, -8 - 1.0 / 32,
     Bounds(-30, -12, 30, 25)},
    // The first sample a hair above and left of the origin (the corner moved by 1/32 lands on
    // -2^-57): its fractions round up to 1, the last phase.
    {"a hair before the origin", 20, 12, 2, 1, -1, 2, -(1.0 / 32 + 0x1p-57), -(1.0 / 32 + 0x1p-57),
     Bounds(-14, -2, 42, 48)},
    // Bounds across x = 2^30, where samples are too far away to be placed and are left out, as
    // the image raster leaves them out: each row's samples past it are skipped midway through
    // a row and midway through the samples whose entries are found together, those on the near
    // side still stamped, some of their footprints reaching past it; rows running away from the
    // bound, and mirrored rows running towards it, their first samples skipped.
    {"across the far-away bound", 40, 30, 1.3 * std::cos(r7), 1.3 * std::sin(r7),
     -1.1 * std::sin(r7), 1.1 * std::cos(r7), 0x1p30 - 20.7, 2.7,
     Bounds(0x40000000 - 24, 1, 0x40000000 + 40, 40)},
    {"towards the far-away bound, mirrored", 40, 30, -1.3 * std::cos(r7), 1.3 * std::sin(r7),
     1.1 * std::sin(r7), 1.1 * std::cos(r7), 0x1p30 + 20.7, 2.7,
     Bounds(0x40000000 - 40, 1, 0x40000000 + 24, 40)},
    // Bounds across y = 2^30, the rows moving down past it: the samples of the last rows, below
    // it, left out.
    {"down across the far-away bound", 40, 30, 1.3 * std::cos(r7), 1.3 * std::sin(r7),
     -1.1 * std::sin(r7), 1.1 * std::cos(r7), 20.3, 0x1p30 - 36.7,
     Bounds(1, 0x40000000 - 40, 64, 0x40000000 + 8)},
};

std::vector<double> SamplesOf(const Case& c, int32_t n) {
    std::vector<double> samples(size_t(c.w) * size_t(c.h) * size_t(n));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = double((i * 37 + i / 7) % 101) / 100;
    return samples;
}

// Reads no more than a few samples at a time, as a source may: a row of samples then arrives
// in pieces, each piece going on from where the last one ended.
class FewAtATimeSource : public ValuesSource {
public:
    FewAtATimeSource(std::vector<double> values, int32_t valuesPerSample, int32_t most)
        : ValuesSource(std::move(values), valuesPerSample), mMost(most) {}
    bool ReadPixels(GTable<double>& values, int32_t count) override {
        return ValuesSource::ReadPixels(values, std::min(count, mMost));
    }

private:
    int32_t mMost;
};

// Gives a few samples more than asked while it has them, as a source may: a row of samples
// wider than the samples read at once then takes more samples than it has.
class MoreThanAskedSource : public ValuesSource {
public:
    MoreThanAskedSource(std::vector<double> values, int32_t valuesPerSample, int32_t more)
        : ValuesSource(std::move(values), valuesPerSample), mMore(more) {}
    bool ReadPixels(GTable<double>& values, int32_t count) override {
        return ValuesSource::ReadPixels(values, count + mMore);
    }

private:
    int32_t mMore;
};

// Turned rows of the case's samples and footprints over its bounds, for an image of w x h
// samples of n components in the space (the destination's process space when none, else
// converted to the destination's), unclipped and plainly painted onto the destination: the rows
// held with what they borrow.
class PlainTurnedRows {
public:
    PlainTurnedRows(const Case& c, int32_t w, int32_t h, int32_t n, GprRaster& destination,
                    GOColorSpaceResource* space = nullptr)
        : mImageContext(
              nullptr, false,
              space ? GprProcessSpace(space) : destination.GetColorContext().GetProcessSpace(),
              destination.GetColorContext().GetInkChannelMap(), &destination.GetColorContext()),
          mCache(c.a, c.b, c.c, c.d),
          mConverter(space ? GprMakeConverter(mImageContext.GetProcessSpace(), mAttributes,
                                              destination.GetColorContext(), false)
                           : GSmartPtr<GCConverter>()),
          mRows(GMatrix(c.a, c.b, c.c, c.d, c.e, c.f), c.bounds, w, h, n, mCache, mOutside,
                mImageContext, destination, mAttributes, mConverter, mParameters, mPaintMask) {}

    GprTurnedImageRows& Rows() { return mRows; }

private:
    const GprColorContext mImageContext;
    const GprFootprintCache mCache;
    const GprScanlines mOutside{true};
    const GprPaintAttributes mAttributes;
    const GSmartPtr<GCConverter> mConverter;
    const GprOpacityParameters mParameters;
    const GprPaintMask mPaintMask;
    GprTurnedImageRows mRows;
};

// The case's image drawn by turned rows onto the blank destination from the source, its samples
// in the space (the destination's process space when none) converted to the destination's.
void PaintRowsFrom(const Case& c, GprRaster& destination, GOImageFilter& source, int32_t n,
                   int32_t* slots = nullptr, GOColorSpaceResource* space = nullptr) {
    PlainTurnedRows plain(c, c.w, c.h, n, destination, space);
    GprTurnedImageRows& rows = plain.Rows();
    ASSERT_NO_THROW(rows.Run(source, n));
    EXPECT_LE(rows.GetSlotCount(), c.bounds.Height());
    EXPECT_GE(rows.GetSlotCount(), rows.GetMostOpenRows());
    EXPECT_GT(rows.GetMostOpenRows(), 0);
    if (slots)
        *slots = rows.GetSlotCount();
}

// The case's image in the space drawn by turned rows onto the blank destination, its samples
// read at most readsOf at a time (0 for as many as asked).
void PaintRows(const Case& c, GprRaster& destination, const std::vector<double>& samples, int32_t n,
               int32_t readsOf = 0, int32_t* slots = nullptr) {
    FewAtATimeSource source(samples, n, readsOf > 0 ? readsOf : INT32_MAX);
    PaintRowsFrom(c, destination, source, n, slots);
}

bool SameBits(const GprDoubleArray& a, const GprDoubleArray& b) {
    return a.GetCount() == b.GetCount() && std::memcmp(a.GetElements(), b.GetElements(),
                                                       sizeof(double) * size_t(a.GetCount())) == 0;
}

TEST_F(GprTurnedImageRowsTest, RowsGiveTheImageRasterSumsOverTheirWeights) {
    for (const bool rowByRow : {false, true}) {
        GprTurnedImageRows::SetRowByRowStamps(rowByRow);
        for (const Case& c : kCases) {
            for (const Destination& d : kDestinations) {
                SCOPED_TRACE(std::string(c.name) + " in " + d.name +
                             (rowByRow ? ", row by row" : ", rows held open"));
                const std::unique_ptr<GprRaster> painted = RasterOf(d, c.bounds);
                GprRaster& destination = *painted;
                const int32_t n = GprProcessSpace(DeviceSpace(d.space)).GetComponentCount();
                const std::vector<double> samples = SamplesOf(c, n);

                // The image raster's sums: colour times weight and the weights.
                const std::unique_ptr<GprRaster> summed = RasterOf(d, c.bounds);
                GprRaster& sums = *summed;
                std::fill_n(sums.GetColorPlane().GetElements(), sums.GetColorPlane().GetCount(),
                            0.0);
                const GMatrix m(c.a, c.b, c.c, c.d, c.e, c.f);
                ValuesSource reference(samples, n);
                sums.DrawImageByCachedFootprints(c.w, c.h, n, n, m, false, reference, 1);

                PaintRows(c, destination, samples, n);

                const int32_t stride = destination.GetStride();
                ASSERT_EQ(stride, sums.GetStride());
                int32_t reached = 0;
                int32_t worse = 0;
                for (int32_t i = 0; i < destination.GetPixelCount(); ++i) {
                    const double weight = sums.GetOpacityPlane()[i];
                    const double shape = destination.GetShapePlane()[i];
                    if (weight == 0) {
                        worse += shape != 0 ? 1 : 0;
                        continue;
                    }
                    ++reached;
                    worse += std::fabs(shape - 1) > 1e-12 ? 1 : 0;
                    for (int32_t k = 0; k < n; ++k) {
                        const double expected =
                            sums.GetColorPlane()[int64_t(i) * stride + k] / weight;
                        const double got = destination.GetColorPlane()[int64_t(i) * stride + k];
                        worse += std::fabs(got - expected) > 1e-9 ? 1 : 0;
                    }
                }
                EXPECT_EQ(worse, 0);
                EXPECT_GT(reached, destination.GetPixelCount() / 8);
            }
        }
    }
}

// Each of the rows' shortcuts off against all of them on: the weight sums beside the colour sums
// or in a plane of their own, the quotients two channels at a time or one at a time, footprints
// inside the bounds stamped whole or clipped like the others, rows finished in one row of pixels
// or each in its own, packed sums stamped two to a register or one at a time, entries found by
// truncation or by the cache, slots cleared when first opened or all up front, slots cleared as
// far as their stamps reach or over the width of the bounds when first opened, the last channel of
// two pixels side by side divided in one vector division or each pixel's on its own, the entries
// of a batch of samples found before they are stamped or each as it is stamped, packed sums
// stamped four to a register or two, the entries and the rows reached of samples placed row by
// row found four to a register or one at a time, the runs of footprint rows made from each row
// shuffled or field by field and walked to their end or counted, the sums of three colours of
// four pixels divided in three divisions or a pixel a division, the runs added in blocks of
// four pixels or pixel by pixel, the pixels of a block past its run adding the products of
// the zeros after it or products masked off, and the sums of four colours added in blocks and
// divided in one division or pixel by pixel and two at a time. The very same pixels, bit for bit,
// where slots are reused, rows are clipped by the bounds, rows move up, samples lie on either side
// of 0, on whole pixels and a hair before them, and rows carry spot channels beside the colours.
TEST_F(GprTurnedImageRowsTest, ShortcutsGiveThePixelsOfTheLongWay) {
    struct Shortcut {
        const char* name;
        void (*set)(bool);
    };
    const Shortcut shortcuts[] = {
        {"packed sums", GprTurnedImageRows::SetPackedSums},
        {"paired quotients", GprTurnedImageRows::SetPairedQuotients},
        {"interior stamps", GprTurnedImageRows::SetInteriorStamps},
        {"reused pixel rows", GprTurnedImageRows::SetReusedPixelRows},
        {"wide stamps", GprTurnedImageRows::SetWideStamps},
        {"inline entries", GprTurnedImageRows::SetInlineEntries},
        {"lazy slots", GprTurnedImageRows::SetLazySlots},
        {"column clears", GprTurnedImageRows::SetColumnClears},
        {"pixel pair quotients", GprTurnedImageRows::SetPixelPairQuotients},
        {"batched entries", GprTurnedImageRows::SetBatchedEntries},
        {"four-lane stamps", GprTurnedImageRows::SetFourLaneStamps},
        {"four-lane quotients", GprTurnedImageRows::SetFourLaneQuotients},
        {"row by row stamps", GprTurnedImageRows::SetRowByRowStamps},
        {"four-lane entries", GprTurnedImageRows::SetFourLaneEntries},
        {"shuffled items", GprTurnedImageRows::SetShuffledItems},
        {"runs to their end", GprTurnedImageRows::SetRunsToTheirEnd},
        {"twelve quotients", GprTurnedImageRows::SetTwelveQuotients},
        {"four-lane reaches", GprTurnedImageRows::SetFourLaneReaches},
        {"runs in blocks", GprTurnedImageRows::SetRunsInBlocks},
        {"unmasked blocks", GprTurnedImageRows::SetUnmaskedBlocks},
        {"four colour blocks", GprTurnedImageRows::SetFourColourBlocks},
    };
    for (const Shortcut& shortcut : shortcuts) {
        const bool itself = shortcut.set == GprTurnedImageRows::SetRowByRowStamps;
        for (const bool rowByRow : {false, true}) {
            if (itself && rowByRow)
                continue;
            for (const Case& c : kCases) {
                for (const Destination& d : kDestinations) {
                    SCOPED_TRACE(std::string(shortcut.name) + ": " + c.name + " in " + d.name +
                                 (itself     ? ""
                                  : rowByRow ? ", row by row"
                                             : ", rows held open"));
                    const int32_t n = GprProcessSpace(DeviceSpace(d.space)).GetComponentCount();
                    const std::vector<double> samples = SamplesOf(c, n);
                    const std::unique_ptr<GprRaster> longWayRaster = RasterOf(d, c.bounds);
                    const std::unique_ptr<GprRaster> shortcutsRaster = RasterOf(d, c.bounds);
                    GprRaster& longWay = *longWayRaster;
                    GprRaster& shortcuts = *shortcutsRaster;
                    GprTurnedImageRows::SetRowByRowStamps(rowByRow);
                    int32_t slots = 0;
                    shortcut.set(false);
                    PaintRows(c, longWay, samples, n);
                    shortcut.set(true);
                    PaintRows(c, shortcuts, samples, n, 0, &slots);
                    // Row by row, the sums hold the one row being stamped.
                    if (itself || rowByRow)
                        EXPECT_EQ(slots, 1);
                    longWay.WriteOutAll();
                    shortcuts.WriteOutAll();
                    EXPECT_TRUE(SameBits(longWay.GetColorPlane(), shortcuts.GetColorPlane()));
                    EXPECT_TRUE(SameBits(longWay.GetShapePlane(), shortcuts.GetShapePlane()));
                    EXPECT_TRUE(SameBits(longWay.GetOpacityPlane(), shortcuts.GetOpacityPlane()));
                    // The image paints something.
                    const GprDoubleArray& shapes = shortcuts.GetShapePlane();
                    EXPECT_TRUE(std::any_of(shapes.GetElements(),
                                            shapes.GetElements() + shapes.GetCount(),
                                            [](double v) { return v > 0; }));
                }
            }
        }
    }
    GprTurnedImageRows::SetRowByRowStamps(true);
}

// Row by row, an image's samples and the footprint rows they reach are held at once: an image
// of a few thousand samples is stamped row by row into one row of sums, one of millions keeps
// to the rows held open, its slots those a sample row spans, and so does an image of the largest
// sizes a file may give (its samples times its footprints' rows beyond 64 bits), without first
// holding room for its samples.
TEST_F(GprTurnedImageRowsTest, OnlyImagesSmallEnoughToHoldAreStampedRowByRow) {
    struct Size {
        int32_t w, h;
        bool rowByRow;
    };
    const Size sizes[] = {{60, 50, true},
                          {400, 300, true},
                          {2000, 1500, false},
                          {INT32_MAX, 1, false},
                          {1, INT32_MAX, false},
                          {INT32_MAX, INT32_MAX, false},
                          {INT32_MAX, INT32_MAX / 3, false}};
    const Case& c = kCases[0];
    const Destination& d = kDestinations[1];
    const std::unique_ptr<GprRaster> raster = RasterOf(d, c.bounds);
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        PlainTurnedRows plain(c, size.w, size.h, 3, *raster);
        if (size.rowByRow)
            EXPECT_EQ(plain.Rows().GetSlotCount(), 1);
        else
            EXPECT_GT(plain.Rows().GetSlotCount(), 1);
    }
}

// Row by row stamps hold an image at the most footprint rows or the most bytes, whichever it
// reaches first: gray, RGB and CMYK images up to the most rows, whatever their footprints, and
// images of many colorants (more the fewer rows their footprints have) only as many samples as
// the bytes allow; one sample more keeps to the rows held open.
TEST_F(GprTurnedImageRowsTest, RowByRowStampsHoldImagesUpToTheirBoundInRowsAndBytes) {
    const Case& wide = kCases[0];
    Case small = wide;
    small.a /= 4;
    small.b /= 4;
    small.c /= 4;
    small.d /= 4;
    struct Bound {
        const Case* c;
        int32_t n;
        bool rowsBound;
    };
    const Bound bounds[] = {{&wide, 1, true},   {&wide, 3, true},   {&wide, 4, true},
                            {&wide, 16, true},  {&wide, 32, false}, {&small, 1, true},
                            {&small, 4, true},  {&small, 11, true}, {&small, 12, false},
                            {&small, 32, false}};
    const Destination& d = kDestinations[1];
    for (const Bound& bound : bounds) {
        const Case& c = *bound.c;
        const std::unique_ptr<GprRaster> raster = RasterOf(d, c.bounds);
        const GprFootprintCache cache(c.a, c.b, c.c, c.d);
        int64_t most = 1;
        for (int32_t entry = 0; entry < GprFootprintCache::kEntries; ++entry)
            most = std::max<int64_t>(most, cache.RowsEnd(entry) - cache.RowsBegin(entry));
        const int64_t byRows = GprTurnedImageRows::kRowByRowMostRows / most;
        const int64_t byBytes = GprTurnedImageRows::kRowByRowMostBytes /
                                (GprTurnedImageRows::RowByRowSampleBytes(bound.n) +
                                 most * GprTurnedImageRows::kRowByRowRowBytes);
        const std::string name = std::string(&c == &wide ? "wide" : "small") + " samples (" +
                                 std::to_string(most) + " footprint rows), " +
                                 std::to_string(bound.n) + " channels";
        EXPECT_EQ(byRows <= byBytes, bound.rowsBound) << name;
        const int32_t held = int32_t(std::min(byRows, byBytes));
        for (const int32_t w : {held, held + 1}) {
            SCOPED_TRACE(name + ", " + std::to_string(w) + " x 1");
            PlainTurnedRows plain(c, w, 1, bound.n, *raster);
            if (w == held)
                EXPECT_EQ(plain.Rows().GetSlotCount(), 1);
            else
                EXPECT_GT(plain.Rows().GetSlotCount(), 1);
        }
    }
}

// Rows whose samples arrive a few at a time, in pieces shorter than a row, than the samples
// whose entries are found together or a little longer: each piece goes on from the position the
// last one ended at, the very same pixels, bit for bit, as rows read whole.
TEST_F(GprTurnedImageRowsTest, RowsReadInPiecesGiveThePixelsOfRowsReadWhole) {
    for (const bool rowByRow : {false, true}) {
        GprTurnedImageRows::SetRowByRowStamps(rowByRow);
        for (const int32_t readsOf : {1, 7, 33}) {
            for (const Case& c : kCases) {
                for (const Destination& d : kDestinations) {
                    SCOPED_TRACE(std::to_string(readsOf) + " at a time: " + c.name + " in " +
                                 d.name + (rowByRow ? ", row by row" : ", rows held open"));
                    const int32_t n = GprProcessSpace(DeviceSpace(d.space)).GetComponentCount();
                    const std::vector<double> samples = SamplesOf(c, n);
                    const std::unique_ptr<GprRaster> wholeRaster = RasterOf(d, c.bounds);
                    const std::unique_ptr<GprRaster> piecesRaster = RasterOf(d, c.bounds);
                    PaintRows(c, *wholeRaster, samples, n);
                    PaintRows(c, *piecesRaster, samples, n, readsOf);
                    wholeRaster->WriteOutAll();
                    piecesRaster->WriteOutAll();
                    rasterplanes::ExpectPlanesBitEqual(*wholeRaster, *piecesRaster);
                }
            }
        }
    }
}

// Row by row and held open, the very same pixels, bit for bit, of images whose samples take sums
// of no fixed channel count (DeviceN images of two and five colorants, converted onto gray, RGB
// and CMYK with spots), and of a row wider than the samples read at once from a source that
// gives a few samples more than asked, so that the image places more samples than it has.
TEST_F(GprTurnedImageRowsTest, RowByRowStampsGiveThePixelsOfRowsHeldOpenForAnySamples) {
    const Case wide = {"wider than a read",
                       5000,
                       12,
                       0.2 * std::cos(r7),
                       0.2 * std::sin(r7),
                       -0.3 * std::sin(r7),
                       0.3 * std::cos(r7),
                       3.3,
                       1.7,
                       Bounds(0, 0, 1000, 128)};
    struct Image {
        const char* name;
        const Case& c;
        int32_t colorants;
        int32_t more;
    };
    const Image images[] = {
        {"two colorants", kCases[0], 2, 0},      {"two colorants, skewed", kCases[4], 2, 0},
        {"five colorants", kCases[2], 5, 0},     {"five colorants, a sample high", kCases[6], 5, 0},
        {"more samples than asked", wide, 0, 3}, {"five colorants, more than asked", wide, 5, 3},
    };
    const Destination* destinations[] = {&kDestinations[0], &kDestinations[1], &kDestinations[4]};
    for (const Image& image : images) {
        for (const Destination* d : destinations) {
            SCOPED_TRACE(std::string(image.name) + " in " + d->name);
            GOColorSpaceResource* space = nullptr;
            if (image.colorants == 2)
                space = DeviceNWith({"Orange", "Green"}, "{ 0.5 mul exch 0.3 mul 0 0 }");
            else if (image.colorants == 5)
                space = DeviceNWith({"Orange", "Green", "Violet", "Gold", "Teal"},
                                    "{ add add 0.3 mul 3 1 roll add 0.5 mul exch 0 0 }");
            const int32_t n =
                GprProcessSpace(space ? space : DeviceSpace(d->space)).GetComponentCount();
            ASSERT_EQ(n, space ? image.colorants : n);
            const Case& c = image.c;
            std::vector<double> samples(size_t(c.w + image.more) * size_t(c.h) * size_t(n));
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = double((i * 37 + i / 7) % 101) / 100;
            std::unique_ptr<GprRaster> results[2];
            for (const bool rowByRow : {false, true}) {
                GprTurnedImageRows::SetRowByRowStamps(rowByRow);
                std::unique_ptr<GprRaster>& r = results[rowByRow ? 1 : 0];
                r = RasterOf(*d, c.bounds);
                MoreThanAskedSource source(samples, n, image.more);
                int32_t slots = 0;
                PaintRowsFrom(c, *r, source, n, &slots, space);
                EXPECT_EQ(slots == 1, rowByRow);
                r->WriteOutAll();
            }
            GprTurnedImageRows::SetRowByRowStamps(true);
            rasterplanes::ExpectPlanesBitEqual(*results[0], *results[1]);
            const GprDoubleArray& shapes = results[1]->GetShapePlane();
            EXPECT_GT(std::count_if(shapes.GetElements(), shapes.GetElements() + shapes.GetCount(),
                                    [](double v) { return v > 0; }),
                      200);
        }
    }
}

// An image painted band by band, each band's rows drawn by rows of its own over the band's
// bounds (the rows above the middle one, the middle one alone, those below it), gives the very
// same pixels, bit for bit, as the image painted over the whole bounds at once: each band takes
// the stamps of its own rows alone, row by row and held open, however its sample rows move.
TEST_F(GprTurnedImageRowsTest, BandsGiveThePixelsOfTheWholeBounds) {
    for (const bool rowByRow : {false, true}) {
        GprTurnedImageRows::SetRowByRowStamps(rowByRow);
        for (const Case& c : kCases) {
            for (const Destination* d : {&kDestinations[1], &kDestinations[4]}) {
                SCOPED_TRACE(std::string(c.name) + " in " + d->name +
                             (rowByRow ? ", row by row" : ", rows held open"));
                const int32_t n = GprProcessSpace(DeviceSpace(d->space)).GetComponentCount();
                const std::vector<double> samples = SamplesOf(c, n);
                const std::unique_ptr<GprRaster> whole = RasterOf(*d, c.bounds);
                const std::unique_ptr<GprRaster> banded = RasterOf(*d, c.bounds);
                PaintRows(c, *whole, samples, n);
                const int32_t y0 = c.bounds.mY0;
                const int32_t y1 = c.bounds.mY1;
                const int32_t middle = y0 + (y1 - y0) / 2;
                const int32_t cuts[] = {y0, middle, middle + 1, y1};
                for (size_t b = 0; b + 1 < std::size(cuts); ++b) {
                    if (cuts[b] >= cuts[b + 1])
                        continue;
                    Case band = c;
                    band.bounds = Bounds(c.bounds.mX0, cuts[b], c.bounds.mX1, cuts[b + 1]);
                    PaintRows(band, *banded, samples, n);
                }
                whole->WriteOutAll();
                banded->WriteOutAll();
                rasterplanes::ExpectPlanesBitEqual(*whole, *banded);
            }
        }
    }
}

// Glyphs painted along rows of the bounds, wide columns apart (left as the rows' holes), and the
// turned rows over them: the pixels of the glyphs' rows written out, to the bit, in every
// destination, the rows' pixels composited over the holes' columns rather than under the initial
// pixel written out later.
TEST_F(GprTurnedImageRowsTest, RowsOverRowHolesGiveThePixelsOfTheirColumnsWrittenOut) {
    const Case& c = kCases[0];
    const RowGlyphs glyphs({20, 40, 90, 120}, 10, c.bounds.mX0, c.bounds.mX1);
    for (const bool rowByRow : {false, true}) {
        GprTurnedImageRows::SetRowByRowStamps(rowByRow);
        for (const Destination& d : kDestinations) {
            SCOPED_TRACE(std::string(d.name) + (rowByRow ? ", row by row" : ", rows held open"));
            const int32_t n = GprProcessSpace(DeviceSpace(d.space)).GetComponentCount();
            const std::vector<double> samples = SamplesOf(c, n);
            const std::vector<double> values = {0.3, 0.6, 0.2, 0.1};
            std::unique_ptr<GprRaster> results[2];
            for (const bool holes : {false, true}) {
                GprRaster::SetRowHoles(holes);
                std::unique_ptr<GprRaster>& r = results[holes ? 1 : 0];
                r = RasterOf(d, c.bounds);
                const GOColorSpec colour(
                    DeviceSpace(d.space),
                    std::make_unique<GOColorNValue>(GTable<double>(values.data(), n)));
                glyphs.Paint(colour, *r);
                const int32_t* at = nullptr;
                int32_t count = 0;
                r->GetRowHoles(12, at, count);
                EXPECT_EQ(count, holes ? 3 : 0);
                PaintRows(c, *r, samples, n);
                r->WriteOutAll();
            }
            GprRaster::SetRowHoles(true);
            rasterplanes::ExpectPlanesBitEqual(*results[0], *results[1]);
        }
    }
}

// A few random numbers that are the same on every platform.
class Lcg {
public:
    explicit Lcg(uint64_t seed) : mState(seed) {}
    // In [0, 1).
    double Next() {
        mState = mState * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(mState >> 11) * 0x1p-53;
    }
    double In(double from, double to) { return from + (to - from) * Next(); }
    int32_t Below(int32_t n) { return int32_t(Next() * n); }

private:
    uint64_t mState;
};

// The channels of a random turned image: a destination, and colorants of a DeviceN space
// converted to it (0 for the destination's own process space).
struct Channels {
    const char* name;
    const Destination& d;
    int32_t colorants;
};

const Channels kRandomChannels[] = {{"gray", kDestinations[0], 0},
                                    {"RGB", kDestinations[1], 0},
                                    {"CMYK", kDestinations[2], 0},
                                    {"two colorants onto RGB", kDestinations[1], 2},
                                    {"five colorants onto CMYK", kDestinations[2], 5}};

// An image of trial's channels turned by a random angle, enlarged and skewed by random amounts
// (runs of one pixel to many blocks), of odd sizes down to a single sample, over bounds around
// it or, every third trial, through it, with samples of either sign and zeros and, without a
// conversion, huge ones and infinities too.
struct RandomTurn {
    Case c;
    const Channels* ch;
    GOColorSpaceResource* space;
    int32_t n;
    std::vector<double> samples;
    bool through;
    double angle, along, down;

    // The case as a trace names it.
    std::string Name(int32_t trial) const {
        return "trial " + std::to_string(trial) + ": " + ch->name + ", " + std::to_string(c.w) +
               " x " + std::to_string(c.h) + ", angle " + std::to_string(angle) + ", steps " +
               std::to_string(along) + " and " + std::to_string(down) +
               (through ? ", bounds through it" : "");
    }
};

RandomTurn GprTurnedImageRowsTest::MakeRandomTurn(Lcg& random, int32_t trial) {
    const int32_t sizes[] = {1, 2, 3, 7, 13, 31};
    const double angle = random.In(0, 2 * M_PI);
    const double along = random.In(0.7, 6);
    const double down = random.In(0.7, 6);
    const double skew = random.In(-0.6, 0.6);
    Case c{"random",
           sizes[random.Below(6)],
           sizes[random.Below(6)],
           along * std::cos(angle),
           along * std::sin(angle),
           -down * std::sin(angle) + skew * along * std::cos(angle),
           down * std::cos(angle) + skew * along * std::sin(angle),
           random.In(-30, 30),
           random.In(-30, 30),
           Bounds()};
    // The box of the image's corners and two pixels more, or its middle part only.
    const double xs[4] = {c.e, c.e + c.w * c.a, c.e + c.h * c.c, c.e + c.w * c.a + c.h * c.c};
    const double ys[4] = {c.f, c.f + c.w * c.b, c.f + c.h * c.d, c.f + c.w * c.b + c.h * c.d};
    int32_t x0 = int32_t(std::floor(*std::min_element(xs, xs + 4))) - 2;
    int32_t x1 = int32_t(std::ceil(*std::max_element(xs, xs + 4))) + 2;
    int32_t y0 = int32_t(std::floor(*std::min_element(ys, ys + 4))) - 2;
    int32_t y1 = int32_t(std::ceil(*std::max_element(ys, ys + 4))) + 2;
    const bool through = trial % 3 == 2 && x1 - x0 > 8 && y1 - y0 > 8;
    if (through) {
        const int32_t cutX = (x1 - x0) / 4;
        const int32_t cutY = (y1 - y0) / 4;
        x0 += cutX;
        x1 -= cutX;
        y0 += cutY;
        y1 -= cutY;
    }
    c.bounds = Bounds(x0, y0, x1, y1);
    const Channels& ch = kRandomChannels[size_t(trial) % std::size(kRandomChannels)];
    GOColorSpaceResource* space = nullptr;
    if (ch.colorants == 2)
        space = DeviceNWith({"Orange", "Green"}, "{ 0.5 mul exch 0.3 mul 0 0 }");
    else if (ch.colorants == 5)
        space = DeviceNWith({"Orange", "Green", "Violet", "Gold", "Teal"},
                            "{ add add 0.3 mul 3 1 roll add 0.5 mul exch 0 0 }");
    const int32_t n = GprProcessSpace(space ? space : DeviceSpace(ch.d.space)).GetComponentCount();
    // Samples of either sign and zeros; without a conversion, huge ones and infinities too.
    std::vector<double> samples(size_t(c.w) * size_t(c.h) * size_t(n));
    for (double& v : samples) {
        const int32_t kind = random.Below(16);
        v = kind == 0 ? 0.0 : random.In(-1.5, 2.5);
        if (!space && kind == 1)
            v = 1e300;
        else if (!space && kind == 2 && trial % 4 == 1)
            v = -INFINITY;
    }
    return RandomTurn{c, &ch, space, n, std::move(samples), through, angle, along, down};
}

// Runs of footprint rows added in blocks of four pixels, the pixels of a block past its run
// adding products masked off or the products of the zeros after the run, against runs added
// pixel by pixel to their end: the very same pixels, bit for bit, for images turned by random
// angles and enlarged and skewed by random amounts (runs of one pixel to many blocks), of odd
// sizes down to a single sample, of one, three and four channels and of two and five colorants,
// with samples of either sign, zeros, huge ones and infinities (a block's pixels past its run must
// add nothing even then, when a zero weight times an infinity is not a number), row by row and
// held open, over bounds around the image and bounds through it (runs ending on the last column,
// their blocks reaching past the row).
TEST_F(GprTurnedImageRowsTest, RunsInBlocksGiveThePixelsOfRunsToTheirEnd) {
    Lcg random(20270104);
    int32_t rowByRowCases = 0;
    for (int32_t trial = 0; trial < 48; ++trial) {
        const RandomTurn turn = MakeRandomTurn(random, trial);
        const Case& c = turn.c;
        const Channels& ch = *turn.ch;
        GOColorSpaceResource* space = turn.space;
        const int32_t n = turn.n;
        const std::vector<double>& samples = turn.samples;
        for (const bool rowByRow : {false, true}) {
            SCOPED_TRACE(turn.Name(trial) + (rowByRow ? ", row by row" : ", rows held open"));
            GprTurnedImageRows::SetRowByRowStamps(rowByRow);
            // To the end, in blocks masked, in blocks unmasked where the colours allow.
            std::unique_ptr<GprRaster> results[3];
            for (int32_t way = 0; way < 3; ++way) {
                GprTurnedImageRows::SetRunsInBlocks(way > 0);
                GprTurnedImageRows::SetUnmaskedBlocks(way == 2);
                std::unique_ptr<GprRaster>& r = results[way];
                r = RasterOf(ch.d, c.bounds);
                ValuesSource source(samples, n);
                PlainTurnedRows plain(c, c.w, c.h, n, *r, space);
                ASSERT_NO_THROW(plain.Rows().Run(source, n));
                if (rowByRow && way == 2 && plain.Rows().GetSlotCount() == 1)
                    ++rowByRowCases;
                r->WriteOutAll();
            }
            for (int32_t way = 1; way < 3; ++way) {
                SCOPED_TRACE(way == 1 ? "masked blocks" : "unmasked blocks");
                rasterplanes::ExpectPlanesBitEqual(*results[0], *results[way]);
            }
        }
    }
    GprTurnedImageRows::SetRowByRowStamps(true);
    GprTurnedImageRows::SetRunsInBlocks(true);
    GprTurnedImageRows::SetUnmaskedBlocks(true);
    // The images were stamped row by row when asked.
    EXPECT_EQ(rowByRowCases, 48);
}

// An image whose colours are all finite but one value of one sample, an infinity: wherever the
// colours' values lie when they are looked over eight at a time, among the eight or among the
// few left over, the blocks past the runs stay masked. The image is mirrored, so that the pixels
// just past each sample's runs are those of the sample before it on the same row, read when the
// row is finished: a block there adding a zero weight times the infinity, not a number, would
// show. The very same pixels, bit for bit, as runs added to their end.
TEST_F(GprTurnedImageRowsTest, AnInfiniteValueAnywhereKeepsTheBlocksPastTheRunsMasked) {
    struct Infinite {
        const char* name;
        const Destination& d;
        int32_t w, h;
        // The sample (in the order given) and its value that is infinite.
        int32_t sample, value;
        double infinity;
    };
    const Infinite cases[] = {
        {"gray, 3 x 1, the last of 6 values", kDestinations[0], 3, 1, 2, 0, INFINITY},
        {"gray, 5 x 2, the last of 20 values", kDestinations[0], 5, 2, 9, 0, -INFINITY},
        {"gray, 5 x 2, one of the last 4 of 20 values", kDestinations[0], 5, 2, 8, 0, INFINITY},
        {"gray, 7 x 1, among the first 8 values", kDestinations[0], 7, 1, 1, 0, -INFINITY},
        {"gray, 4 x 2, the last of 16 values", kDestinations[0], 4, 2, 7, 0, INFINITY},
        {"RGB, 3 x 1, blue of the last of 12 values", kDestinations[1], 3, 1, 2, 2, INFINITY},
        {"RGB, 3 x 3, red of the last of 36 values", kDestinations[1], 3, 3, 8, 0, -INFINITY},
        {"RGB, 3 x 2, green among 24 values", kDestinations[1], 3, 2, 4, 1, INFINITY},
        {"RGB, 4 x 1, blue of the last of 16 values", kDestinations[1], 4, 1, 3, 2, -INFINITY},
        {"CMYK, 3 x 1, black of the last of 15 values", kDestinations[2], 3, 1, 2, 3, INFINITY},
        {"CMYK, 3 x 2, cyan among 30 values", kDestinations[2], 3, 2, 4, 0, -INFINITY},
        {"CMYK, 1 x 1, magenta of the only 5 values", kDestinations[2], 1, 1, 0, 1, INFINITY},
    };
    for (const Infinite& inf : cases) {
        SCOPED_TRACE(inf.name);
        // Runs of two or three pixels, their last blocks reaching one or two pixels past them.
        const Case c{inf.name, inf.w, inf.h, -1.75, 0, 0, 1.75, 30.3, 2.6, Bounds(10, 0, 40, 12)};
        const int32_t n = GprProcessSpace(DeviceSpace(inf.d.space)).GetComponentCount();
        std::vector<double> samples = SamplesOf(c, n);
        samples[size_t(inf.sample) * size_t(n) + size_t(inf.value)] = inf.infinity;
        // To the end, in blocks masked, in blocks unmasked where the colours allow.
        std::unique_ptr<GprRaster> results[3];
        for (int32_t way = 0; way < 3; ++way) {
            GprTurnedImageRows::SetRunsInBlocks(way > 0);
            GprTurnedImageRows::SetUnmaskedBlocks(way == 2);
            results[way] = RasterOf(inf.d, c.bounds);
            ValuesSource source(samples, n);
            PlainTurnedRows plain(c, c.w, c.h, n, *results[way]);
            EXPECT_EQ(plain.Rows().GetSlotCount(), 1);
            ASSERT_NO_THROW(plain.Rows().Run(source, n));
            results[way]->WriteOutAll();
        }
        for (int32_t way = 1; way < 3; ++way) {
            SCOPED_TRACE(way == 1 ? "masked blocks" : "unmasked blocks");
            rasterplanes::ExpectPlanesBitEqual(*results[0], *results[way]);
        }
    }
}

// Runs of footprint rows stamped row by row held a word each, against four words each: the very
// same pixels, bit for bit, for random turned images (as above: odd sizes down to a single
// sample, one, three and four channels and two and five colorants, infinities, bounds through
// the image cutting runs on either side), their runs added to their end, in blocks masked and in
// blocks unmasked; and for images over bounds wider than a word's column reaches, on either side
// of that column and across it, whose runs are held in four words.
TEST_F(GprTurnedImageRowsTest, NarrowRunsGiveThePixelsOfFourWordRuns) {
    const auto expectSamePixels = [&](const Case& c, const Destination& d, int32_t n,
                                      const std::vector<double>& samples,
                                      GOColorSpaceResource* space) {
        const char* const ways[] = {"to their end", "in blocks masked", "in blocks unmasked"};
        for (int32_t way = 0; way < 3; ++way) {
            SCOPED_TRACE(ways[way]);
            GprTurnedImageRows::SetRunsInBlocks(way > 0);
            GprTurnedImageRows::SetUnmaskedBlocks(way == 2);
            std::unique_ptr<GprRaster> results[2];
            for (const bool narrow : {false, true}) {
                GprTurnedImageRows::SetNarrowRuns(narrow);
                std::unique_ptr<GprRaster>& r = results[narrow ? 1 : 0];
                r = RasterOf(d, c.bounds);
                ValuesSource source(samples, n);
                PlainTurnedRows plain(c, c.w, c.h, n, *r, space);
                ASSERT_NO_THROW(plain.Rows().Run(source, n));
                EXPECT_EQ(plain.Rows().GetSlotCount(), 1) << "stamped row by row";
                r->WriteOutAll();
            }
            rasterplanes::ExpectPlanesBitEqual(*results[0], *results[1]);
        }
    };
    Lcg random(20270105);
    for (int32_t trial = 0; trial < 30; ++trial) {
        const RandomTurn turn = MakeRandomTurn(random, trial);
        SCOPED_TRACE(turn.Name(trial));
        expectSamePixels(turn.c, turn.ch->d, turn.n, turn.samples, turn.space);
    }
    // Bounds of 65,600 columns and images turned by 7 degrees near their right end: wholly left
    // of column 65,536, across it, wholly right of it.
    struct Wide {
        const char* name;
        double e;
    };
    const Wide wide[] = {{"left of column 65,536", 65460.3},
                         {"across column 65,536", 65516.3},
                         {"right of column 65,536", 65545.3}};
    for (const Wide& at : wide) {
        SCOPED_TRACE(at.name);
        const Case c{at.name,
                     9,
                     5,
                     2.6 * std::cos(r7),
                     2.6 * std::sin(r7),
                     -2.6 * std::sin(r7),
                     2.6 * std::cos(r7),
                     at.e,
                     2.7,
                     Bounds(0, 0, 65600, 24)};
        for (const int32_t d : {0, 1}) {
            SCOPED_TRACE(kDestinations[d].name);
            const int32_t n =
                GprProcessSpace(DeviceSpace(kDestinations[d].space)).GetComponentCount();
            expectSamePixels(c, kDestinations[d], n, SamplesOf(c, n), nullptr);
        }
    }
    // Runs at the edges of what a word holds: bounds of 65,535 columns, the widest held in a
    // word, with an image past column 32,768 (columns read as signed would turn negative) and one
    // cut by the last column; and footprints of 18 pixels a side, whose 256 entries' weights
    // number more than a word's first weight reaches, over bounds around the image and through it;
    // and footprints of 135 pixels by half a pixel, runs of more than 128 pixels (a length read
    // short of its 8 bits cut) whose weights a word still reaches.
    const double s18 = 18 * std::sin(r7);
    const double c18 = 18 * std::cos(r7);
    const Case edges[] = {
        {"65,535 columns, past column 32,768", 9, 5, 2.6 * std::cos(r7), 2.6 * std::sin(r7),
         -2.6 * std::sin(r7), 2.6 * std::cos(r7), 40000.3, 2.7, Bounds(0, 0, 65535, 24)},
        {"65,535 columns, cut by the last", 9, 5, 2.6 * std::cos(r7), 2.6 * std::sin(r7),
         -2.6 * std::sin(r7), 2.6 * std::cos(r7), 65521.3, 2.7, Bounds(0, 0, 65535, 24)},
        {"many weights, around the image", 4, 3, c18, s18, -s18, c18, 10.3, 6.7,
         Bounds(0, 0, 100, 90)},
        {"many weights, through the image", 4, 3, c18, s18, -s18, c18, 10.3, 6.7,
         Bounds(25, 20, 60, 50)},
        {"long runs, around the image", 3, 4, 135, 0.02, 0.3, 0.5, 4.3, 1.2, Bounds(0, 0, 420, 6)},
        {"long runs, through the image", 3, 4, 135, 0.02, 0.3, 0.5, 4.3, 1.2,
         Bounds(50, 0, 300, 6)},
    };
    for (const Case& c : edges) {
        SCOPED_TRACE(c.name);
        for (const int32_t d : {0, 2}) {
            SCOPED_TRACE(kDestinations[d].name);
            const int32_t n =
                GprProcessSpace(DeviceSpace(kDestinations[d].space)).GetComponentCount();
            expectSamePixels(c, kDestinations[d], n, SamplesOf(c, n), nullptr);
        }
    }
}

} // namespace gprturnedimagerowstest
