#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/render/GprBlendKernels.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprDoubleArray.h"
#include "graphics/render/GprSamplingStrategy.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GCConverter;
class GFunction;
class GMatrix;
class GOColorValue;
class GOImageFilter;
class GOImageInterface;
class GprBitImageCache;
class GprFootprintCacheSet;
class GprRenderLimits;
class GprChannelValues;
class GprInkChannelMap;
class GprOpacityParameters;
class GprPaintAttributes;
class GprPaintMask;
class GprPixelColor;
class GprProcessSpace;
class GprRasterRow;
template <typename T>
class GTable;

// The pixel store of the rasteriser: one rectangle of device pixels (x1 and y1 exclusive, pixel
// (x0, y0) first, row by row) with, per pixel, the colour on the raster's channels (the process
// channels of its process space, then one per spot ink of its ink map), a shape and an opacity.
// Values are doubles in 0..1, not premultiplied; a pixel's alpha is shape x opacity.
// A blank or flat raster without a backdrop raster writes its planes out only where it is
// reached: in each row a run of columns holds values of its own, every other pixel is the
// initial pixel until an operation reaches it (compositing and masks write out what they touch,
// the plane accessors write out everything). Flattening and the read-out of rendered bands
// handle the initial pixels without writing them.
// A row's opaque spans: where opaque source pixels are copied onto its initial pixels, a row
// may keep a few runs of columns (kOpaqueSpans at most), within its written ones, whose shape
// and opacity are 1 without storing them in the shape and opacity planes. The flattening and
// the compositing of rows onto the initial pixel read and extend them; every other reader and
// writer of the planes (the plane accessors among them) stores their ones first.
// A span may be marked as well (SetSpanColorsLeft): its colours are in the bytes written beside
// the planes alone, and storing it, or reading its colours in any way but as those bytes, throws
// SpanColorsNeeded for the renderer to render the band again on a raster that keeps them.
// A plain class owned by its creator; the backdrop raster of its colour context must outlive it.
// The row buffers GprRaster::CompositeRasterRow fetches a source row into when it cannot read
// the row in place (a conversion, a backdrop to take out): kept over the rows of one compositing,
// they are made and sized once instead of once per row.
class GprFetchedRows {
public:
    GprFetchedRows();
    GprFetchedRows(const GprFetchedRows&) = delete;
    GprFetchedRows& operator=(const GprFetchedRows&) = delete;
    ~GprFetchedRows();

private:
    friend class GprRaster;
    std::unique_ptr<GprRasterRow> mRow;
    std::unique_ptr<GprRasterRow> mBackdropRow;
    // The kept kernels for the blend mode, paint mask and channel counts, made anew when a row
    // asks for others.
    GprBlendKernels& KernelsFor(int32_t blendMode, const GprPaintMask& paintMask,
                                int32_t processCount, int32_t spotCount);
    // The kernels of the rows composited before, made once for the blend mode, the paint mask
    // (its address and overprint mode, all the kernels' choice reads of it) and the channel
    // counts they were made for, while each row asks for the same.
    std::optional<GprBlendKernels> mKernels;
    int32_t mKernelBlendMode = 0;
    const GprPaintMask* mKernelPaintMask = nullptr;
    int32_t mKernelOverprintMode = 0;
};

class GprRaster {
public:
    using Bounds = GRectBase<int32_t>;

    // Blank: no ink on white paper (process channels 0 in subtractive spaces, 1 otherwise; spot
    // channels 0), shape 0, opacity 0.
    GprRaster(const Bounds& bounds, bool conversionTolerance, const GprProcessSpace& processSpace,
              const GSharedObject<GprInkChannelMap>& inkMap, const GprColorContext* enclosing);
    // Blank, in a copy of the context (a group raster over its backdrop raster).
    GprRaster(const Bounds& bounds, bool conversionTolerance, const GprColorContext& context);
    // Flat colour: every pixel the colour's components on the process channels, spot channels
    // 0, shape 1, opacity 1.
    GprRaster(const Bounds& bounds, bool conversionTolerance, const GOColorValue& color,
              const GprProcessSpace& processSpace, const GSharedObject<GprInkChannelMap>& inkMap,
              const GprColorContext* enclosing);
    // Image: the image resampled onto the bounds through the matrix from sample space (column,
    // row, row 0 at the top, a unit per sample) to device pixels. Mode 1 averages the samples
    // touching a pixel by coverage, any other mode keeps the sample covering it most. A colour
    // key (minimum, maximum of the raw samples per component) masks out, through the shape,
    // the samples inside its ranges; one with fewer pairs than the image has components is no
    // colour key. Where the image reaches, the opacity is 1; elsewhere the pixel stays blank
    // with shape and opacity 0. An image mask is drawn in DeviceGray, an Indexed image in its
    // base space.
    // A 1-bit image reduced by point sampling with averaging takes its decoded bytes from the
    // bit image cache when one is given; cached footprints come from the footprint cache set
    // when one is given. The samples read (a 1-bit image's kept bytes too) count towards the
    // limits when they are given (GprRenderLimits::CountImageSamples).
    GprRaster(const Bounds& bounds, const GMatrix& imageMatrix, GOImageInterface& image,
              int32_t mode, const GTable<int32_t>* colorKey,
              const GSharedObject<GprInkChannelMap>& inkMap, const GprColorContext* enclosing,
              bool conversionTolerance, GprBitImageCache* bitImages = nullptr,
              GprFootprintCacheSet* footprints = nullptr, GprRenderLimits* limits = nullptr);
    ~GprRaster();
    GprRaster(const GprRaster&) = delete;
    // Colour values held by all rasters alive in the process (the colour planes as made), so
    // that a rendering can bound what its nested groups, masks and cells hold at a time.
    static int64_t GetLiveValueCount() { return sLiveValueCount; }
    // The planes of rasters gone (of 64 KiB and more) are kept for the next rasters (a few,
    // within a byte bound), until memory runs low, the application idles or the rendering
    // module ends.
    static int32_t GetKeptPlaneCount();
    // Gives the kept planes back; the bytes they held.
    static int64_t ReleaseKeptPlanes();
    // A plane taking kept storage larger than it needs gives back the pages past its values
    // that the storage may hold (on, the default: those a plane before gave back stay given
    // back) or all the pages past its values, again at every plane (off); the same pages are
    // in memory either way. How many times pages were given back, for tests.
    static void SetHeldPlanePagesReleasedOnly(bool on);
    static int64_t GetPlanePageReleases();
    GprRaster& operator=(const GprRaster&) = delete;

    // Copies the colour of the context's backdrop raster over this raster's rectangle and builds
    // the backdrop shape and opacity planes (the unions over all enclosing backdrops); nothing
    // without a backdrop raster.
    void InitBackdrop();

    const Bounds& GetBounds() const { return mBounds; }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mBounds.Height(); }
    const GprColorContext& GetColorContext() const { return mColorContext; }
    bool GetConversionTolerance() const { return mConversionTolerance != 0; }
    int32_t GetProcessCount() const { return mProcessCount; }
    int32_t GetSpotCount() const { return mSpotCount; }
    int32_t GetStride() const { return mStride; }
    // The planes, every pixel written out.
    GprDoubleArray& GetColorPlane() {
        WriteOutAll();
        return mColor;
    }
    const GprDoubleArray& GetColorPlane() const {
        WriteOutAll();
        return mColor;
    }
    GprDoubleArray& GetShapePlane() {
        WriteOutAll();
        return mShape;
    }
    const GprDoubleArray& GetShapePlane() const {
        WriteOutAll();
        return mShape;
    }
    GprDoubleArray& GetOpacityPlane() {
        WriteOutAll();
        return mOpacity;
    }
    const GprDoubleArray& GetOpacityPlane() const {
        WriteOutAll();
        return mOpacity;
    }

    // Pixels not written out yet.
    bool HasUnwrittenPixels() const { return !mWrittenFrom.empty(); }
    // The initial pixel the unwritten pixels hold: the stride colour values, the shape and the
    // opacity; null when every pixel is written out.
    const double* GetUnwrittenPixel() const {
        return mWrittenFrom.empty() ? nullptr : mUnwrittenPixel.data();
    }
    // The columns [from, to) of row y (within the bounds) that hold their own values; every
    // other pixel of the row holds the initial pixel. from >= to when none does.
    void GetWrittenColumns(int32_t y, int32_t& from, int32_t& to) const;
    // The colour plane as it is stored, the unwritten pixels holding anything: for readers that
    // take the initial pixel where GetWrittenColumns and GetRowHoles say, and a row's written
    // columns in the row GetStoredRow gives.
    const double* GetStoredColorValues() const { return mColor.GetElements(); }
    // Writes out the initial pixel where columns xFrom..xTo-1 of row y (clipped to the bounds)
    // do not hold their own values yet.
    void WriteOut(int32_t y, int32_t xFrom, int32_t xTo) const {
        // Columns already written cost two comparisons, not a call: compositing asks for every
        // run of a row.
        if (mWrittenFrom.empty() || y < mBounds.mY0 || y >= mBounds.mY1)
            return;
        const size_t r = size_t(y - mBounds.mY0);
        if (mWrittenFrom[r] <= xFrom && xTo <= mWrittenTo[r] && !RowIsShared(r) && !RowHasHoles(r))
            return;
        WriteOutColumns(y, xFrom, xTo);
    }
    // The row whose stored planes hold row y's written columns: y itself, or the row whose
    // pixels ShareRowColumns gave it while neither is written again. Readers of the stored planes
    // (GetStoredColorValues) take row y's values there.
    int32_t GetStoredRow(int32_t y) const {
        if (mRowSource.empty() || y < mBounds.mY0 || y >= mBounds.mY1)
            return y;
        const int32_t source = mRowSource[size_t(y - mBounds.mY0)];
        return source < 0 ? y : mBounds.mY0 + source;
    }
    // Every pixel, and every opaque span stored.
    void WriteOutAll() const {
        FillHoles();
        if (!mWrittenFrom.empty())
            WriteOutEverything();
        StoreOpaqueSpans();
    }
    // A row's holes: where a row's spans are claimed at once (CompositeColorSpans), the wide
    // columns between them, and between the row's written columns and them, may stay unwritten
    // inside the written columns (kHoles per row at most, each kHoleMinimum columns or more)
    // instead of taking the initial pixel. They hold the initial pixel as the unwritten columns
    // do: the flattening of rows and the read-out of rendered bands (GetRowHoles) pass over
    // them, a row's spans composited one by one write its own out first, and every other
    // reader and writer of the planes (the plane accessors among them) writes them all out.
    static constexpr int32_t kHoles = 16;
    static constexpr int32_t kHoleMinimum = 8;
    // Whether CompositeColorSpans leaves holes (on, the default) or writes the initial pixel
    // into every column it claims (off); the same pixels either way.
    static void SetRowHoles(bool on);
    static bool LeavesRowHoles();
    // Whether the rows of source values (CompositeValuesRow, CompositeConvertedRow) and the rows
    // copied from another (CopyRowColumns, ShareRowColumns) leave the wide columns between a
    // row's written ones and the columns they claim apart from them a hole, as CompositeColorSpans
    // does, and write out only the holes of the rows they read (on, the default, with row holes
    // on), or write the initial pixel into those columns and every hole out first (off): the
    // columns between the images of a row then stay unwritten. The same pixels either way.
    static void SetClaimGapHoles(bool on);
    // Whether the columns CopyRowColumns copies take the model row's opaque spans over them as
    // spans of their own (on, the default), or the model's spans are stored and their ones
    // copied with the planes (off); the same pixels either way.
    static void SetCopiedOpaqueSpans(bool on);
    // The holes of row y: count pairs of columns [from, to) from left to right and apart, inside
    // the row's written columns, at holes (count 0 when the row has none).
    void GetRowHoles(int32_t y, const int32_t*& holes, int32_t& count) const {
        holes = nullptr;
        count = 0;
        if (mHoleCounts.empty() || y < mBounds.mY0 || y >= mBounds.mY1)
            return;
        const size_t r = size_t(y - mBounds.mY0);
        holes = mHoles.data() + r * 2 * kHoles;
        count = mHoleCounts[r];
    }
    static constexpr int32_t kOpaqueSpans = 4;
    static constexpr int32_t kOpaqueSpanWidth = 16;
    // Rasters whose planes hold fewer values than this keep no spans (the default 1 << 20, 8 MiB
    // of doubles: smaller planes stay in the caches, where storing the ones costs less than
    // keeping spans); for tests.
    static void SetOpaqueSpanMinimum(int64_t values);
    // The opaque spans of row y's stored planes (GetStoredRow): count pairs of columns [from, to)
    // from left to right and apart, at spans (count 0 when the row has none).
    void GetOpaqueSpans(int32_t y, const int32_t*& spans, int32_t& count) const;
    // Null without a backdrop raster.
    const GprDoubleArray* GetBackdropShapePlane() const { return mBackdropShape.get(); }
    const GprDoubleArray* GetBackdropOpacityPlane() const { return mBackdropOpacity.get(); }

    // (y - y0) * width + (x - x0); the point is not checked against the bounds.
    int32_t GetPixelIndex(int32_t x, int32_t y) const {
        return (y - mBounds.mY0) * GetWidth() + (x - mBounds.mX0);
    }
    int32_t GetPixelCount() const { return mShape.GetCount(); }
    // A new reference to the ink map (null without one).
    GSharedObject<GprInkChannelMap> GetInkChannelMap() const;
    // Appends (shape, opacity) of the pixel indices first to last - 1.
    void AppendShapeOpacity(int32_t first, int32_t last, GTable<double>& table) const;
    // Appends the stride colour values of the pixel indices first to last - 1.
    void AppendColorValues(int32_t first, int32_t last, GTable<double>& table) const;
    // Reduces the raster by an integer factor: each output value is the mean of a factor x
    // factor block; leftover columns and rows are dropped and the bounds are divided.
    void Downsample(int32_t factor);
    // Moves the raster by whole pixels: the same pixels, the bounds moved by (dx, dy). Only a
    // raster without a backdrop raster moves (its backdrop planes would no longer line up); a
    // move beyond the pixel coordinates fails too.
    void Translate(int32_t dx, int32_t dy);

    // Masks and flattening.
    // Multiplies the shape of row y's pixels in columns xa..xb-1 (within the bounds) by
    // 1 - c / 255, c from coverage[x - xa] or, without coverage, the constant byte.
    void AttenuateShape(int32_t xa, int32_t xb, int32_t y, const uint8_t* coverage,
                        uint8_t constantCoverage);
    // On a soft mask (MakeAlphaSoftMask, MakeLuminositySoftMask): moves the mask values of row
    // y's pixels in columns xa..xb-1 (within the bounds) the share c / 255 of the way to value,
    // c from coverage[x - xa] or, without coverage, the constant byte.
    void MixSoftMaskTowards(int32_t xa, int32_t xb, int32_t y, const uint8_t* coverage,
                            uint8_t constantCoverage, bool maskAsShape, double value);
    // Composites the raster onto an opaque background colour of its process space.
    void FlattenOnColor(const GOColorValue& background);
    // FlattenOnColor in steps, for a reader that takes the rows one after the other while they
    // are in the caches: the paper (the background's values on the process channels, missing
    // ones 0), then the initial pixel once and each row once, in any order, before anything
    // else reads or writes the raster. Every pixel ends as FlattenOnColor leaves it.
    void PaperValues(const GOColorValue& background, std::vector<double>& paper) const;
    // Rows y0..y1-1 (clipped to the bounds).
    void FlattenRows(int32_t y0, int32_t y1, const double* paper);
    void FlattenInitialPixel(const double* paper);
    // The colour values FlattenRows gives the written columns xFrom..xTo-1 of row y (within the
    // bounds and written out, none in a hole, from the planes GetStoredRow names), stride per pixel
    // into out; the raster stays as it is, the row as unflattened as it was.
    void FlattenedRowValues(int32_t y, int32_t xFrom, int32_t xTo, const double* paper,
                            double* out) const;
    // The bytes of those values (GprRenderedImageByteStream::ValueToByte's, stride per pixel) into
    // out, with no row of values between: the columns of opaque spans over a finite paper are
    // the bytes of their planes' values, the others of gray, RGB and CMYK without spot channels
    // are blended into bytes in vector registers, and the rest (and, two values a register, the
    // few pixels after the last whole store) are flattened a few at a time and converted.
    void FlattenedRowBytes(int32_t y, int32_t xFrom, int32_t xTo, const double* paper,
                           uint8_t* out) const;
    // Whether row y (within the bounds) takes its values from another row's planes or gives its
    // own to other rows (ShareRowColumns).
    bool IsRowShared(int32_t y) const { return RowIsShared(size_t(y - mBounds.mY0)); }
    // Whether a row whose values other rows share, written again, finds those rows walking out
    // from it on both sides until it has found them all (on, the default) or looks through
    // every row from the first (off); the same pixels either way.
    static void SetSharersFoundNearFirst(bool on);
    // Whether a row that shared another row's values and takes them back as its own takes the
    // opaque spans of that row over its columns as spans of its own, the shapes and opacities
    // between them copied (on, the default), or that row's spans are stored and all its shapes
    // and opacities copied (off); the same pixels either way.
    static void SetUnsharedSpansKept(bool on);
    // An image's stencil mask rendered over the same bounds: a mask value m turns shape into
    // (1 - m) x shape, and pixels the mask does not cover lose their shape.
    void ApplyExplicitMask(const GprRaster& mask);
    // An image's soft mask rendered over the same bounds: multiplies opacity (maskAsShape
    // false) or shape by the mask value and un-premultiplies a colour pre-blended with the
    // Matte colour (its components cover the leading process channels).
    void ApplyImageSoftMask(const GprRaster& mask, bool maskAsShape, const GTable<double>* matte);
    // A rendered soft-mask group into an alpha soft mask, in place.
    void MakeAlphaSoftMask(GFunction* transfer, bool maskAsShape);
    // A rendered luminosity soft-mask group into a soft mask, in place; backdropColor holds the
    // backdrop colour's process values (missing ones count as 0).
    void MakeLuminositySoftMask(GFunction* transfer, const GTable<double>& backdropColor,
                                bool maskAsShape);
    // Whether those two give the pixels after one that are alike with it bit for bit (colour,
    // shape and opacity) its mask value, found plane by plane (on, the default), or make every
    // pixel's (off); the same values either way.
    static void SetMaskRuns(bool on);
    void GetPixelColor(int32_t index, GprPixelColor& buffer) const;

    // Compositing.
    // A constant colour (already in this raster's channels) along columns xFrom..xTo-1 of row y.
    void CompositeColorRow(int32_t xFrom, int32_t xTo, int32_t y, const GprChannelValues& color,
                           const GprOpacityParameters& parameters, const uint8_t* coverage,
                           uint8_t constantCoverage, int32_t blendMode,
                           const GprPaintMask& paintMask);
    // The colour's values on this raster's channels (values it lacks count as 0) into source.
    void ChannelsOnRaster(const GprChannelValues& color, GprDoubleArray& source) const;
    // CompositeColorRow with the colour already on this raster's channels (ChannelsOnRaster) and
    // kernels made for this raster's channel counts, both kept over many rows.
    void CompositeColorSpan(int32_t xFrom, int32_t xTo, int32_t y, GprDoubleArray& sourceColor,
                            GprBlendKernels& kernels, const GprOpacityParameters& parameters,
                            const uint8_t* coverage, uint8_t constantCoverage);
    // A span of a coverage row: columns from..to-1 under covers (from column from on; null for
    // a solid span) or under the one byte of a solid span.
    struct ColorSpan {
        int32_t mFrom;
        int32_t mTo;
        const uint8_t* mCovers;
        uint8_t mConstant;
    };
    // CompositeColorSpan for each of the spans of row y in turn: the same pixels. Spans from left
    // to right and apart that lie right of the row's written columns (or in a row without any)
    // and composite onto the initial pixel are claimed at once, the columns between them taking
    // the initial pixel as the claim of each span alone would give it.
    void CompositeColorSpans(int32_t y, const ColorSpan* spans, int32_t count,
                             GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                             const GprOpacityParameters& parameters);
    // Whether CompositeColorSpans claims a row's spans at once (the default) or passes each to
    // CompositeColorSpan alone, the path it is compared against; the painters of coverages
    // (GprScanlinesCompositeRaster) take the side-by-side spans of a row together with it too.
    static void SetRowSpanClaims(bool on);
    static bool ClaimsRowSpans();
    // Whether a span composited alone onto a row with holes (CompositeColorSpan) composites its
    // columns in a hole onto the initial pixel and leaves the rest of the row's holes holes (on,
    // the default), or writes every hole of the row out first (off); the same pixels either way.
    static void SetSpansIntoHoles(bool on);
    // Whether the spans of a row that all lie in one of its holes (CompositeColorSpans) are
    // composited into it at once, the hole's columns around and between them staying holes where
    // they are wide enough (on, the default), or each span alone as CompositeColorSpan does (off);
    // the same pixels either way.
    static void SetSpansIntoOneHole(bool on);
    // Whether fills in a non-isolated knockout group without a soft mask take the results of
    // alike pixels run by run (CompositeColorPixelsNonIsolatedKnockout, the default) or are
    // composited pixel by pixel (CompositeColorPixels), as a reference for tests; the pixels are
    // the same.
    static void SetKnockoutPixelRuns(bool on);
    // Whether CompositeColorSpans can claim rows at once on this raster now: it claims them and
    // its sources composite onto its initial pixel; a raster that never can (a group with a
    // backdrop, knockout) takes its spans one by one from the start.
    bool TakesRowSpansTogether() const {
        return ClaimsRowSpans() && HasUnwrittenPixels() && SourcesOntoInitialPixel();
    }
    // Runs of constant colours along row y from column xFrom on, run r lengths[r] columns of
    // *colors[r]; coverage, when given, covers the runs from xFrom. The pixels CompositeColorRow
    // gives each run alone, composited with one set of kernels.
    void CompositeColorRuns(int32_t xFrom, int32_t y, const int32_t* lengths,
                            const GprChannelValues* const* colors, int32_t runs,
                            const GprOpacityParameters& parameters, const uint8_t* coverage,
                            uint8_t constantCoverage, int32_t blendMode,
                            const GprPaintMask& paintMask);
    // The same with the colours side by side: run r's process values are values[r * width] on
    // (those beyond width count as 0), its spot values 0, the pixels those of the colours as
    // GprChannelValues of width process values and no spot values.
    void CompositeColorRuns(int32_t xFrom, int32_t y, const int32_t* lengths, const double* values,
                            int32_t width, int32_t runs, const GprOpacityParameters& parameters,
                            const uint8_t* coverage, uint8_t constantCoverage, int32_t blendMode,
                            const GprPaintMask& paintMask);
    // Opaque pixels written straight into the colour plane: where CompositeColorRuns would copy
    // opaque runs of colours side by side (full factors and coverage, no soft mask, a value for
    // every channel) onto the initial pixels of columns xFrom..xTo-1 of row y (within the bounds,
    // none written yet, nor any after them, the row sharing no values), the colour of column
    // xFrom there, stride values a pixel; null where it would not. The caller writes the colours
    // of the columns it will claim (ClaimOpaquePixels) and may leave any of them unclaimed: they
    // stay unwritten.
    double* OpaquePixelsOntoInitial(int32_t xFrom, int32_t xTo, int32_t y);
    // Columns xFrom..xTo-1 of row y, whose colours the caller wrote where
    // OpaquePixelsOntoInitial said, take shape 1 and opacity 1 as CompositeColorRuns leaves
    // opaque runs: the pixels, written columns and opaque spans it leaves. Claimed from left to
    // right, with nothing else written in the row between OpaquePixelsOntoInitial and them but
    // the runs of CompositeColorRuns over the columns before them. valuesCached: the colours
    // are still in the processor's caches, so that the bytes of the span they make are written
    // at once (SetOpaqueSpanBytes); false where they were streamed past the caches, whose span
    // leaves its bytes to the read-out (SetStreamedSpanBytesLeft).
    void ClaimOpaquePixels(int32_t xFrom, int32_t xTo, int32_t y, bool valuesCached = true);
    // Columns xFrom..xTo-1 of row y, whose colours the caller wrote where
    // OpaquePixelsOntoInitial said, composited under the coverage bytes covers (from xFrom on)
    // at full factors in Normal mode, as CompositeColorRuns composites those colours as runs of a
    // pixel each: the pixels and written columns it leaves, the colours read where they lie.
    // Claimed as ClaimOpaquePixels claims its columns.
    void ClaimCoveredPixels(int32_t xFrom, int32_t xTo, int32_t y, const uint8_t* covers);
    // Columns xFrom..xTo-1 of row y claimed as ClaimOpaquePixels and ClaimCoveredPixels claim
    // the pieces they make, from left to right: the wholeCount pairs of columns [from, to) at
    // whole (in order, apart, within the columns) as opaque pixels, the columns between them
    // under the coverage bytes covers (from xFrom on); the same pixels, written columns and
    // opaque spans, the columns claimed once; valuesCached as ClaimOpaquePixels takes it.
    void ClaimPixelPieces(int32_t xFrom, int32_t xTo, int32_t y, const uint8_t* covers,
                          const int32_t* whole, int32_t wholeCount, bool valuesCached = true);
    // Row y of a source raster, brought into this raster's colour model by the converter (the
    // handle is released before the call returns, whatever happens).
    void CompositeRasterRow(int32_t xFrom, int32_t xTo, int32_t y, const GprRaster& source,
                            const GprPaintAttributes& attributes, GSmartPtr<GCConverter> converter,
                            const GprOpacityParameters& parameters, const uint8_t* coverage,
                            uint8_t constantCoverage, int32_t blendMode,
                            const GprPaintMask& paintMask);
    // The same, a row that is fetched taken into the buffers given (the pixels are the same).
    void CompositeRasterRow(int32_t xFrom, int32_t xTo, int32_t y, const GprRaster& source,
                            const GprPaintAttributes& attributes, GSmartPtr<GCConverter> converter,
                            const GprOpacityParameters& parameters, const uint8_t* coverage,
                            uint8_t constantCoverage, int32_t blendMode,
                            const GprPaintMask& paintMask, GprFetchedRows& rows);
    // Source pixels already on this raster's channels along columns xFrom..xTo-1 of row y:
    // colors (the stride per pixel), shapes and opacities from column xFrom on, composited as
    // CompositeRasterRow composites a row it reads in place (pixels of shape 0 are passed over).
    void CompositeValuesRow(int32_t xFrom, int32_t xTo, int32_t y, const double* colors,
                            const double* shapes, const double* opacities,
                            const GprOpacityParameters& parameters, int32_t blendMode,
                            const GprPaintMask& paintMask);
    // The same through coverage bytes, one a pixel from column xFrom on, as CompositeRasterRow
    // takes them.
    void CompositeValuesRow(int32_t xFrom, int32_t xTo, int32_t y, const double* colors,
                            const double* shapes, const double* opacities, const uint8_t* coverage,
                            const GprOpacityParameters& parameters, int32_t blendMode,
                            const GprPaintMask& paintMask);
    // CompositeValuesRow for a row of an image's pixels: where the raster leaves span colours,
    // its opaque runs onto the initial pixel may leave their colours out of the plane, as the
    // rows ConvertRowIntoPlane takes do (SetCompositedSpanColorsLeft); the same bytes.
    void CompositeImageValuesRow(int32_t xFrom, int32_t xTo, int32_t y, const double* colors,
                                 const double* shapes, const double* opacities,
                                 const GprOpacityParameters& parameters, int32_t blendMode,
                                 const GprPaintMask& paintMask);
    // Pieces of a row of source pixels already on this raster's channels: columns
    // mFrom..mTo-1 under their colours (the stride per pixel), shapes, opacities and coverage
    // bytes, each from column mFrom on.
    struct ValuePiece {
        int32_t mFrom;
        int32_t mTo;
        const double* mColors;
        const double* mShapes;
        const double* mOpacities;
        const uint8_t* mCovers;
        // Where given, FinishValuesOntoInitial's pixels of the piece's very sources and covers
        // (from column mFrom on, FinishedStride values a pixel), copied where the piece is
        // claimed onto the initial pixel rather than composited again: the same pixels.
        const double* mFinished = nullptr;
    };
    // Values a pixel of FinishValuesOntoInitial's pixels: the colour, shape, opacity and, where
    // the pixel is one of an opaque run, the count of the run's pixels from it on (0 elsewhere).
    int32_t FinishedStride() const { return mStride + 3; }
    // Whether a piece's finished opaque runs end where their first pixel's count says (on, the
    // default) or where the pixels stop being opaque, looked at one by one (off), the path the
    // other is tested against; the same runs.
    static void SetFinishedRunLengths(bool on);
    // Count source pixels already on this raster's channels (colours, the stride per pixel,
    // shapes, opacities and coverage bytes) composited onto the initial pixel as
    // CompositeValuePieces composites a piece there, into finished (FinishedStride values a
    // pixel), with the opaque runs it takes into a row's opaque spans marked. False, nothing
    // written, where the sources do not composite onto the initial pixel or under a soft mask.
    bool FinishValuesOntoInitial(int32_t count, const double* colors, const double* shapes,
                                 const double* opacities, const uint8_t* covers,
                                 const GprOpacityParameters& parameters, int32_t blendMode,
                                 double* finished) const;
    // CompositeValuesRow for each of the pieces of row y in turn: the same pixels. Pieces from
    // left to right and apart that lie right of the row's written columns (or in a row without
    // any) and composite onto the initial pixel are claimed at once, the columns between them
    // taking the initial pixel, with one set of kernels for all.
    void CompositeValuePieces(int32_t y, const ValuePiece* pieces, int32_t count,
                              const GprOpacityParameters& parameters, int32_t blendMode,
                              const GprPaintMask& paintMask);
    // A row of source pixels in a colour model of its own, columns row.mFirstX..mEndX-1 of row
    // y: brought into this raster's channels by the converter as CompositeRasterRow brings a
    // row it fetches (its colours, an image's, evaluated in batches where the converter offers
    // them), then composited as CompositeValuesRow composites (the row is converted in place;
    // the converter handle is released).
    void CompositeConvertedRow(int32_t y, GprRasterRow& row, const GprPaintAttributes& attributes,
                               GSmartPtr<GCConverter> converter,
                               const GprOpacityParameters& parameters, int32_t blendMode,
                               const GprPaintMask& paintMask);
    // Whether a converted row whose pixels are opaque but for a few at either end, under full
    // factors and no soft mask, onto columns within the bounds that all hold the initial pixel
    // unwritten (the composite a copy of its opaque run's colours) is converted straight into
    // the raster's colour plane (on, the default), or into the row and copied from it (off);
    // the same pixels and opaque spans.
    static void SetConvertedRowsIntoPlane(bool on);
    // Whether columns xFrom..xTo-1 of row y (clipped to the bounds; false when none is left)
    // all hold the initial pixel unwritten and a source composites onto them by taking its own
    // colour: the pixels CompositeValuesRow gives them without a soft mask then depend on the
    // source pixels alone.
    bool ColumnsTakeSourcesAlone(int32_t y, int32_t xFrom, int32_t xTo) const;
    // Columns xFrom..xTo-1 of row y (clipped to the bounds) take the pixels of the same columns
    // of row `model`: what compositing the very source pixels that made them gives, when
    // ColumnsTakeSourcesAlone held for both rows before. Throws when it does not hold for row y
    // now or when the model's columns are not written.
    void CopyRowColumns(int32_t model, int32_t y, int32_t xFrom, int32_t xTo);
    // CopyRowColumns without the copy where row y holds no written column yet and the model's
    // written columns are exactly those: row y's values stay in the model's planes
    // (GetStoredRow) until either row is written or read through anything but the flattening
    // and the stored planes, which first copy them over. Rows read or written any other way
    // hold the very values CopyRowColumns gives.
    void ShareRowColumns(int32_t model, int32_t y, int32_t xFrom, int32_t xTo);
    // Every row of the source over its whole width, with full coverage.
    void CompositeRaster(const GprRaster& source, const GprPaintAttributes& attributes,
                         const GprOpacityParameters& parameters, int32_t blendMode,
                         const GprPaintMask& paintMask);
    // Prepares the row for columns xFrom..xTo-1 in this raster's channels and copies the
    // segment of row y into it; the segment must lie inside the raster.
    void GetRowSegment(int32_t xFrom, int32_t xTo, int32_t y, GprRasterRow& row) const;

    // Image drawing: the image's w x h samples of valuesPerSample doubles each (n colour values,
    // then the key value when colorKey is set) read row by row from the source, placed by the
    // sample matrix (origin (e, f), u = (a, b) along a row, v = (c, d) down a column). In mode 1
    // the colour plane collects coverage-weighted sums, the shape plane the weighted key values
    // and the opacity plane the weights; otherwise a pixel takes the sample covering it most.
    // The image constructor chooses the strategy and normalises afterwards.
    // Point sampling: every sample lands on the pixel holding its centre (the filler adds half a
    // pixel to a position half a pixel before the centre and truncates toward zero).
    void DrawImageByCentres(int32_t w, int32_t h, int32_t valuesPerSample, int32_t n,
                            const GMatrix& sampleMatrix, bool colorKey, GOImageFilter& source,
                            int32_t mode);
    // The same one sample at a time, each applied to its pixel on its own: the pixels the
    // run-wise point sampling must reproduce.
    void DrawImageByEachCentre(int32_t w, int32_t h, int32_t valuesPerSample, int32_t n,
                               const GMatrix& sampleMatrix, bool colorKey, GOImageFilter& source,
                               int32_t mode);
    // Point sampling with averaging (mode 1) of a 1-bit image through a matrix without rotation
    // or skew, from the image's decoded bytes (length of them, each row padded to a whole byte;
    // the samples end where the bytes do): a clear bit stands for the value zero, a set one for
    // one, and each pixel counts the samples landing on it instead of adding them one by one.
    // With zero and one each 0 or 1, onto planes of whole numbers (as the image constructor's),
    // the planes are those DrawImageByCentres gives for the same samples. False, nothing drawn,
    // for any other matrix or values.
    bool DrawBitImageByCentres(int32_t w, int32_t h, const uint8_t* bytes, int64_t length,
                               double zero, double one, const GMatrix& sampleMatrix);
    // The footprints at 256 sub-pixel phases rasterised once, then stamped per sample.
    void DrawImageByCachedFootprints(int32_t w, int32_t h, int32_t valuesPerSample, int32_t n,
                                     const GMatrix& sampleMatrix, bool colorKey,
                                     GOImageFilter& source, int32_t mode);
    // Every sample's parallelogram rasterised where it lies.
    void DrawImageByFootprints(int32_t w, int32_t h, int32_t valuesPerSample, int32_t n,
                               const GMatrix& sampleMatrix, bool colorKey, GOImageFilter& source,
                               int32_t mode);
    // The strategy for a sample footprint of the device area on a raster of the pixel count.
    static GprSamplingStrategy ChooseImageStrategy(double footprintArea, int64_t pixelCount);
    // Whether an image of the sample matrix drawn onto a raster of the pixel count stamps cached
    // footprints.
    static bool StampsCachedFootprints(const GMatrix& sampleMatrix, int64_t pixelCount);
    // Whether coverage rows onto unwritten pixels (no soft mask) take each coverage byte's shape
    // and opacity from a table kept for the factors and the initial pixel, in a loop per stride
    // (on), or compute them pixel by pixel (off); the same pixels either way.
    static void SetCoverageOntoInitialTables(bool on);
    // Whether the spans of a row that CompositeColorSpans claims at once without a soft mask share
    // one preparation of that table, its solid spans taking their byte's result from it as well
    // (on, the default), or each span prepares it again and a solid span finds its result itself
    // (off); the same pixels either way.
    static void SetSpanRowTables(bool on);
    // Whether those table rows of three or four colour values a pixel go pixel by pixel (on) or
    // run of equal bytes by run (off), the path the other is tested against; the same pixels
    // either way.
    static void SetCoverageOntoInitialByPixel(bool on);
    // Whether those rows pixel by pixel copy a pixel's colour as one block from a table of its
    // two origins (on, the default) or choose between the two and copy value by value (off), the
    // path the other is tested against; the same pixels either way.
    static void SetCoverageOntoInitialCopies(bool on);
    // Whether those copied rows go two pixels a step while both pixels' colours are copies (on,
    // the default) or a pixel a step (off), the path the other is tested against; the same
    // pixels either way.
    static void SetCoverageOntoInitialPairs(bool on);
    // Whether a group over a backdrop raster takes its colour plane from the backdrop alone (on),
    // or fills it with the initial colour first as every other raster does (off), as a
    // reference for tests; the same pixels either way.
    static void SetBackdropColoursCopiedAlone(bool on);
    // Whether rows of source values onto written pixels of a raster without a backdrop raster,
    // not knockout and without a soft mask, give the pixels after one whose source and
    // destination are the same bit for bit under the same coverage its result (on), or
    // composite each pixel (off), as a reference for tests; the same pixels either way.
    static void SetWrittenRowRuns(bool on);
    // Whether those runs, and the runs of alike pixels a constant colour onto written pixels, or
    // under a soft mask onto unwritten ones, composites once, are found plane by plane, 16 bytes
    // of a plane a step, each plane of a row looked along once (on, the default), or pixel after
    // pixel from each run's first, every plane compared per pixel (off); the same runs.
    static void SetAlikeRunScans(bool on);
    // Whether rows of source values onto unwritten pixels under full factors and coverage (the
    // columns of byte 255 of coverage bytes), no soft mask, copy each run of opaque source pixels
    // as one block, opaque colour runs each stretch of their one-pixel runs, and Normal rows onto
    // written pixels of shape and alpha 0 or 1 take each opaque source pixel's channels (on), or
    // composite them pixel by pixel and run by run (off); the same pixels either way.
    static void SetOpaqueRunCopies(bool on);
    // Whether a constant Normal colour under full factors and coverage (the columns of byte 255
    // of coverage bytes), no soft mask, onto written pixels of shape and alpha 0 or 1 of a raster
    // without a backdrop raster, not knockout, fills each run of them with its channels, shape 1
    // and opacity 1 at once (on, the default), or composites them pixel by pixel (off); the same
    // pixels either way.
    static void SetOpaqueColorFills(bool on);
    // Whether those block copies find the end of a run of opaque source pixels four pixels a
    // step in vector registers and runs of source pixels of shape 0 among them write the initial
    // pixel once and repeat it (on, the default), or go pixel by pixel (off); the same pixels.
    static void SetOpaqueRunLanes(bool on);
    // Whether, with opaque run lanes, the end of a run of opaque source pixels without coverage
    // bytes (an image's row) is first looked for eight pixels a step in registers of four lanes
    // where the processor has AVX2 (on, the default), or four a step in two (off); the same runs.
    static void SetOpaqueRunEightLanes(bool on);
    // Whether a pixel repeated over a run (a solid span, a run of one colour, of the initial
    // pixel) of one to four colour values is stored from registers four values at a time where
    // the processor has AVX2 (on, the default), or copied by doubling blocks and filled value by
    // value (off); the same bits either way.
    static void SetRepeatedPixelStores(bool on);
    // Whether opaque columns that keep no span, claimed (SetClaimedColumnsOpaque) or copied onto
    // the initial pixel in blocks (CompositeRunsOf), take the ones of their shapes and opacities
    // four values a store, both planes in one loop, where the processor has AVX2 (on, the
    // default), or fill one plane after the other (off); the same planes either way.
    static void SetClaimedOnesFourLanes(bool on);
    // The pixels of runs of the lengths (a length below 0 counting as 0), and in unit whether
    // every run is one pixel long.
    static int64_t RunLengthsTotal(const int32_t* lengths, int32_t runs, bool& unit);
    // Whether RunLengthsTotal first checks for runs of one pixel each four lengths at a time,
    // their total then being their count (the default), or adds and checks every length; the
    // totals are the same.
    static void SetRunLengthLanes(bool on);
    // Whether RunLengthsTotal adds the lengths and checks them for one pixel four at a time (the
    // default) or length by length where they are not all one pixel long; the totals and the
    // answers are the same.
    static void SetRunLengthSums(bool on);
    // Whether the block copy of opaque runs onto the initial pixel takes the runs' total and
    // whether they are all one pixel long from CompositeRunsOf, which found them (the default), or
    // adds the lengths again; the same pixels either way.
    static void SetRunTotalsPassedOn(bool on);
    // Whether those block copies (and opaque runs of colours onto the initial pixel) leave the
    // shape and opacity of the copied columns unstored, in the row's opaque spans (on), or store
    // their ones in the planes (off); the same pixels either way.
    static void SetOpaqueSpans(bool on);
    // Whether runs composited or claimed in a row store only the row's opaque spans that meet
    // their columns, the others staying spans (on, the default: a row of several shadings side
    // by side, each with edges under partial coverage, keeps them all), or store all of the
    // row's spans first (off); the same pixels either way.
    static void SetOpaqueSpansKeptBeside(bool on);
    // Whether the image strategies pass over the samples of a row that lie beside the raster
    // undecoded (on) or decode and sample every sample of a row that reaches it (off); the same
    // pixels either way.
    static void SetImageRowCulling(bool on);
    // Whether a raster made from now on writes the bytes of its opaque spans' colours
    // (GprRenderedImageByteStream::ValuesToBytes's) beside the planes as its spans take columns,
    // while the values are fresh in the caches, so that FlattenedRowBytes copies the bytes of an
    // opaque span over a finite paper rather than reading its values out of the colour plane
    // (on, the default; but for the spans SetStreamedSpanBytesLeft leaves to the read-out), or
    // reads every span's values at the read-out (off); the same bytes either way. A span's bytes
    // go with it: the columns written again store or leave it first.
    static void SetOpaqueSpanBytes(bool on);
    // Whether the opaque pixels claimed with their colours streamed past the caches
    // (ClaimOpaquePixels' valuesCached false) make spans that leave their bytes to the read-out,
    // which reads those values out of memory once, as do the spans they join (on, the default),
    // or whether every span's bytes are written as it takes its columns, values read back from
    // memory first (off); the same bytes either way.
    static void SetStreamedSpanBytesLeft(bool on);
    // Whether the opaque span of row y that holds column x has its bytes written beside the
    // planes (false where no span of the row holds it or span bytes are off); for tests.
    bool OpaqueSpanHasBytes(int32_t y, int32_t x) const;
    // Whether a raster that leaves span colours (LeaveSpanColors) takes an opaque run of an image
    // row converted straight into its plane (SetConvertedRowsIntoPlane) into an opaque span with
    // the bytes of its colours alone, the colour plane under it left as it was (on, the default),
    // or writes the colours into the plane as well (off); the same bytes either way. Such a span
    // is marked: every reader of its colours but FlattenedRowBytes over a finite paper throws
    // SpanColorsNeeded, and its colours are never read from the plane. A row copied from a marked
    // one (CopyRowColumns) takes the marks and the bytes with the spans.
    static void SetSpanColorsLeft(bool on);
    static bool SpanColorsLeftOn();
    // Whether, with span colours left, the opaque runs of image rows of values composited onto
    // the initial pixel (CompositeImageValuesRow, and CompositeConvertedRow's rows that are not
    // converted into the plane) of a raster of process channels alone are taken into marked
    // spans too, the bytes of their colours written from the row and the plane under them left
    // as it was (on, the default), or are copied into the plane (off); the same bytes either
    // way. Other rows of values always copy theirs.
    static void SetCompositedSpanColorsLeft(bool on);
    // Thrown where the colour values under a marked opaque span are asked for: the raster's
    // renderer renders its band again on a raster that does not leave them. Not an exception of
    // the document: nothing else catches it.
    struct SpanColorsNeeded {};
    // Whether this raster may leave span colours (off for a new raster); a raster that has left
    // some keeps leaving them.
    void LeaveSpanColors(bool on) { mLeavesSpanColors = on; }
    // Whether an opaque span of the raster was ever marked.
    bool HasSpanColorsLeft() const { return mSpanColorsLeft; }
    // Whether the opaque span of row y that holds column x is marked; for tests.
    bool OpaqueSpanColorsLeft(int32_t y, int32_t x) const;
    // How many times a span was marked in the process; for tests.
    static int64_t GetSpanColorsLeftCount();
    // Whether FlattenedRowValues takes the pixels of an opaque span as one array of values, each
    // the paper's zero term plus the colour value (on), or blends them pixel by pixel with
    // shapes and opacities of 1 (off); the same values either way.
    static void SetOpaqueSpanSums(bool on);
    // Whether FlattenedRowBytes blends the pixels of whole stores four values a register where
    // the processor has AVX2 (on) or two (off, and wherever it lacks them); the same bytes
    // either way. BlendsFourLanes says which it takes.
    static void SetFourLaneBlends(bool on);
    // Whether those blends read the one to three pixels after a run's last quad by masked loads
    // (on) or copy them into arrays of zeros first (off); the same bytes either way.
    static void SetMaskedBlendTails(bool on);
    // Whether those blends leave the values below 0 (and NaN) to the packing of their integers
    // into bytes (on) or take their maximum with 0 first (off); the same bytes either way.
    static void SetBlendLowEndByPacking(bool on);
    static bool BlendsFourLanes();
    // Whether the rows of one compositing of a raster (CompositeRasterRow with kept row buffers)
    // keep their blend kernels from row to row, fewer than kShortInitialFill columns of the
    // initial pixel are written value by value rather than by doubling copies, and the inner
    // columns of a source row are found from its stored shapes alone where every column looked at
    // is written (on, the default), or each row makes its kernels, copies and asks per column
    // whether it is written (off); the same pixels either way.
    static void SetRowSetupShortcuts(bool on);

private:
    // Deferred: the planes are sized and every pixel is left unwritten, unless the raster has a
    // backdrop raster (whose colour it takes at once).
    void Construct(const double* processValues, int32_t valueCount, double initial, bool deferred);
    void WriteOutColumns(int32_t y, int32_t xFrom, int32_t xTo) const;
    // Writes the initial pixel into columns a..b-1 of row y (nothing when a >= b).
    void FillInitial(int32_t y, int32_t a, int32_t b) const {
        // Most claims leave nothing between the written columns and theirs: no call for them.
        if (a < b)
            FillInitialColumns(y, a, b);
    }
    void FillInitialColumns(int32_t y, int32_t a, int32_t b) const;
    // Fills of fewer columns than this are written value by value (SetRowSetupShortcuts).
    static constexpr int32_t kShortInitialFill = 64;
    static bool RowSetupShortcutsOn() { return sRowSetupShortcuts; }
    // Row r's written run grows to take columns [from, to).
    [[gnu::always_inline]] void MarkWritten(size_t r, int32_t from, int32_t to) const {
        int32_t& written0 = mWrittenFrom[r];
        int32_t& written1 = mWrittenTo[r];
        // A row already whole is counted once.
        if (written0 == mBounds.mX0 && written1 == mBounds.mX1)
            return;
        if (written0 >= written1) {
            written0 = from;
            written1 = to;
        } else {
            written0 = std::min(written0, from);
            written1 = std::max(written1, to);
        }
        if (written0 == mBounds.mX0 && written1 == mBounds.mX1 && ++mWholeRows == GetHeight())
            DropWrittenRuns();
    }
    // Every row is whole: the written runs go, and readers take every row from its own planes.
    void DropWrittenRuns() const;
    // Columns from..to-1 of row y (within the bounds, from < to) count as written from now on,
    // without being written: the caller writes every one of them outside [w0, w1), the columns
    // written before (w0 >= w1: none). The columns between those and the claimed ones are
    // written out.
    void ClaimColumns(int32_t y, int32_t from, int32_t to, int32_t& w0, int32_t& w1);
    // What the claims of columns xFrom..xTo-1 of row y do first, as CompositeRunsOf does before
    // it writes onto the initial pixel: the holes filled, the row's opaque spans meeting them
    // stored and the columns claimed; false, claiming nothing, where they are outside the rows or
    // none.
    bool BeginClaim(int32_t xFrom, int32_t xTo, int32_t y);
    // Claimed columns from..to-1 of row y (row r of the planes), whose colours are in place, of
    // shape 1 and opacity 1: an opaque span where the row keeps spans and has room (its bytes
    // as GrowOpaqueSpan takes valuesCached), else in the planes.
    void SetClaimedColumnsOpaque(size_t r, int32_t from, int32_t to, int32_t y,
                                 bool valuesCached = true);
    // ClaimCoveredPixels's compositing of the claimed columns under their covers.
    void CoveredPixelsInPlace(int32_t xFrom, int32_t xTo, int32_t y, const uint8_t* covers);
    // ClaimColumns for the rows of source values and copied rows: with claim gap holes on, the
    // columns between the written ones and the claimed ones stay a hole where they can be one,
    // and the row's holes are written out first where the claimed columns reach the written ones
    // (whose pixels the caller then reads).
    void ClaimColumnsLeavingGap(int32_t y, int32_t from, int32_t to, int32_t& w0, int32_t& w1);
    static bool ClaimGapHolesOn();
    void WriteOutEverything() const;
    bool RowHasHoles(size_t r) const { return !mHoleCounts.empty() && mHoleCounts[r] != 0; }
    // Writes the initial pixel into every hole; no row has any afterwards.
    void FillHoles() const {
        if (!mHoleRows.empty())
            FillEveryHole();
    }
    void FillEveryHole() const;
    // CompositeColorSpan's columns from..to-1 of row y (within the bounds) onto a row with holes
    // whose sources composite onto the initial pixel: the columns in holes take their result
    // from the initial pixel, the holes' columns left and right of the span stay holes where they
    // can (else they are written out), and the other columns are composited as CompositeColorFill
    // composites them.
    // CompositeColorSpans' spans, from left to right and apart within columns first..end-1, all
    // in one hole of row y: composited into it at once (true), or nothing done (false) where they
    // are not or the row's holes may not be changed.
    bool CompositeColorSpansIntoHole(int32_t y, const ColorSpan* spans, int32_t count,
                                     int32_t first, int32_t end, GprDoubleArray& sourceColor,
                                     GprBlendKernels& kernels,
                                     const GprOpacityParameters& parameters);
    // The spans' columns (within the bounds, unwritten) onto the initial pixel, between(a, b)
    // called for the columns a..b-1 between the first column and each span.
    template <class Between>
    void CompositeSpansOntoInitial(int32_t y, const ColorSpan* spans, int32_t count, int32_t first,
                                   GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                                   const GprOpacityParameters& parameters, const Between& between);
    void CompositeColorSpanIntoHoles(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                     GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                                     const GprOpacityParameters& parameters,
                                     const uint8_t* coverage, uint8_t constantCoverage);
    // Writes the initial pixel into row r's holes (r = y - y0); the row has none afterwards.
    void FillRowHoles(size_t r) const;
    // Columns from..to-1 of row r, written columns of the row, become a hole: true; false when
    // holes are off, the row has no room for another or the columns are too few.
    // Columns too few to be a hole, the most a row's spans leave between them, cost a compare,
    // not a call.
    bool AddHole(size_t r, int32_t from, int32_t to) const {
        return to - from >= kHoleMinimum && AddHoleColumns(r, from, to);
    }
    bool AddHoleColumns(size_t r, int32_t from, int32_t to) const;
    // AddHole for columns left of every hole of row r.
    bool AddHoleBefore(size_t r, int32_t from, int32_t to) const;
    // Writes out the holes of row r (r = y - y0) and of the row whose planes it reads.
    void FillStoredRowHoles(size_t r) const;
    // Stores the ones of every opaque span (of row r's stored planes, r = y - y0) in the shape
    // and opacity planes; the rows have none afterwards.
    void StoreOpaqueSpans() const {
        if (!mOpaqueRows.empty())
            StoreEveryOpaqueSpan();
    }
    void StoreEveryOpaqueSpan() const;
    static bool OpaqueSpansOn();
    static bool OpaqueSpansKeptBeside();
    static int64_t OpaqueSpanMinimum();
    void StoreOpaqueSpan(size_t r) const {
        // Rows without spans, nearly all of them, cost a comparison or two, not a call.
        if (!mOpaqueCounts.empty() && mOpaqueCounts[r] != 0)
            StoreRowOpaqueSpans(r);
    }
    void StoreRowOpaqueSpans(size_t r) const;
    // The bytes of the columns a span took last (row r, from, to) noted to be written: their
    // values are in place by the time anything else happens to the raster (a block copy grows a
    // span before it copies), so the columns noted before are written first.
    void NoteOpaqueSpanBytes(size_t r, int32_t from, int32_t to);
    // Writes the bytes of the columns noted, if any.
    void WriteOpaqueSpanBytes() const {
        if (mSpanBytesTo > mSpanBytesFrom)
            WriteNotedSpanBytes();
    }
    void WriteNotedSpanBytes() const;
    static bool OpaqueSpanBytesOn();
    const uint8_t* GetOpaqueSpanBytes() const {
        return reinterpret_cast<const uint8_t*>(mSpanBytes.GetElements());
    }
    // Row r's opaque spans that meet the columns from..to-1 stored, the others kept as spans
    // (all of them stored while SetOpaqueSpansKeptBeside is off).
    void StoreOpaqueSpansMeeting(size_t r, int32_t from, int32_t to) const;
    // Row r's opaque spans take the columns from..to-1 of a block copy onto its initial pixels
    // (the spans they join or meet grown, else a span of their own): true; false when the row
    // has no room for another span (their ones must be stored). valuesCached false (with
    // SetStreamedSpanBytesLeft on): the columns' values were streamed past the caches, and the
    // span they make or grow leaves its bytes to the read-out; a span that has bytes keeps them
    // only while every span it joins has them too.
    bool GrowOpaqueSpan(size_t r, int32_t from, int32_t to, bool valuesCached = true);
    // The colours, shapes and opacities of columns from..to-1 of row `source` copied into row r
    // (rows y - y0): with keepSpans the source's opaque spans over the columns become spans of
    // row r where it has room for them, the shapes and opacities between them copied; else the
    // source's spans are stored first and all the planes copied.
    void CopyColumnsOfRow(size_t r, size_t source, int32_t from, int32_t to, bool keepSpans);
    // Row r's spans (of its stored planes) whose bytes are written, a bit a span from the left.
    uint8_t OpaqueSpansWithBytes(size_t r) const {
        return mOpaqueSpanBytes.empty() ? 0 : mOpaqueSpanBytes[r];
    }
    // Row r's spans (of its stored planes) marked, their colours left out of the plane, a bit a
    // span from the left.
    uint8_t OpaqueSpansWithColorsLeft(size_t r) const {
        return mOpaqueSpanColorsLeft.empty() ? 0 : mOpaqueSpanColorsLeft[r];
    }
    // Row r's spans that meet the columns from..to-1 marked: throws SpanColorsNeeded.
    void NeedNoColorsLeft(size_t r, int32_t from, int32_t to) const;
    // GrowOpaqueSpan for columns whose bytes the caller writes (at their pixels' index into
    // mSpanBytes), their colours left out of the colour plane: the grown span marked. False,
    // nothing changed, where the span grown would not keep bytes or the row has no room.
    bool GrowSpanLeavingColors(size_t r, int32_t from, int32_t to);
    // Whether ConvertRowIntoPlane leaves the colours of its opaque runs out of the plane.
    bool LeavesSpanColorsNow() const;
    // Whether the opaque runs composited onto the initial pixel leave their colours out of the
    // plane (SetCompositedSpanColorsLeft).
    bool LeavesCompositedSpanColors() const;
    // CompositeConvertedRow's conversion straight into the colour plane where its composite is
    // a copy of the converted colours but for at most kIntoPlaneEdge pixels at either end,
    // composited from their colours kept aside (strides up to kIntoPlaneStride): true when the
    // row took it (and the converter).
    static constexpr int32_t kIntoPlaneEdge = 8;
    static constexpr int32_t kIntoPlaneStride = 4;
    bool ConvertRowIntoPlane(int32_t y, GprRasterRow& row, const GprPaintAttributes& attributes,
                             GSmartPtr<GCConverter>& converter,
                             const GprOpacityParameters& parameters, int32_t blendMode,
                             const GprPaintMask& paintMask);
    // A row of a raster, as the context of GrowOpaqueSpanOfRow.
    struct OpaqueSpanRow {
        GprRaster* raster;
        size_t row;
    };
    // GrowOpaqueSpan on the row a OpaqueSpanRow names: the form a block copy calls back.
    static bool GrowOpaqueSpanOfRow(void* context, int32_t from, int32_t to);
    // GrowSpanLeavingColors on the row a OpaqueSpanRow names, the bytes of the colours of its
    // columns (a pixel's values each, from column from on) written: the form a block copy calls
    // back.
    static bool LeaveSpanColorsOfRow(void* context, int32_t from, int32_t to, const double* colors);
    // Whether row r (y - y0) takes its values from another row's planes or gives its own to
    // other rows.
    bool RowIsShared(size_t r) const {
        return !mRowSource.empty() && (mRowSource[r] >= 0 || mRowSharers[r] > 0);
    }
    // Row r and the rows sharing its values hold their own values again.
    void UnshareRow(size_t r) const;
    // Every row holds its own values.
    void UnshareAll() const;
    // Writes out the pixel indices [first, last).
    void WriteOutIndices(int32_t first, int32_t last) const;
    void FillBlank();
    // Composites the source cursor onto the destination cursor, the pixel (x, y) of index i,
    // with the compositor the colour context's group relations call for.
    void CompositeAtCursors(GprBlendKernels& kernels, int32_t x, int32_t y, int32_t i);
    // The pixels of CompositeColorRow over from..to-1 (within the bounds and written out), the
    // source colour on the channels already, coverage covering from xFrom.
    void CompositeColorPixels(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                              GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                              const GprOpacityParameters& parameters, const uint8_t* coverage,
                              uint8_t constantCoverage);
    // The pixels of a fill (CompositeColorRow, CompositeColorSpan): without a soft mask through
    // CompositeColorPixelsIsolated (no backdrop raster), CompositeColorPixelsNonIsolated (a
    // backdrop raster, not knockout) or CompositeColorPixelsNonIsolatedKnockout (a backdrop
    // raster, knockout), else CompositeColorPixels. The
    // short runs of CompositeColorRuns go to CompositeColorPixels directly.
    void CompositeColorFill(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                            GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                            const GprOpacityParameters& parameters, const uint8_t* coverage,
                            uint8_t constantCoverage);
    // CompositeColorPixels without a soft mask and a backdrop raster: the pixels that start out
    // as the pixel before them under the same coverage take its result.
    void CompositeColorPixelsIsolated(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                      const GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                                      const GprOpacityParameters& parameters,
                                      const uint8_t* coverage, uint8_t constantCoverage);
    // The columns from..to-1 of CompositeColorPixelsIsolated under a source SetOpaqueColorFills
    // fills with: each run of pixels it fills takes the source's channels, shape 1 and opacity 1
    // at once, the stretches between them are composited by pixels(a, b).
    template <class Pixels>
    void FillOpaqueColorRuns(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                             const double* source, const uint8_t* coverage, Pixels pixels);
    // CompositeColorPixels without a soft mask in a non-isolated group that is not knockout:
    // the pixels that start out as the pixel before them, over the same backdrop alpha and
    // under the same coverage, take its result.
    void CompositeColorPixelsNonIsolated(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                         const GprDoubleArray& sourceColor,
                                         GprBlendKernels& kernels,
                                         const GprOpacityParameters& parameters,
                                         const uint8_t* coverage, uint8_t constantCoverage);
    // CompositeColorPixels without a soft mask in a non-isolated knockout group: the pixels that
    // start out as the pixel before them, over the same backdrop pixel (colour, shape and
    // opacity) and under the same coverage, take its result.
    void CompositeColorPixelsNonIsolatedKnockout(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                                 const GprDoubleArray& sourceColor,
                                                 GprBlendKernels& kernels,
                                                 const GprOpacityParameters& parameters,
                                                 const uint8_t* coverage, uint8_t constantCoverage);
    // Narrows columns [from, to) of row y (within the bounds) to those from the first to the
    // last pixel whose shape is not 0; from >= to when every one's is.
    void InnerColumnsOfShape(int32_t y, int32_t& from, int32_t& to) const;
    // Whether a source composites onto the initial pixel by taking its colour (no backdrop
    // raster, not knockout, initial shape 0 and a finite initial opacity).
    bool SourcesOntoInitialPixel() const;
    // The two CompositeColorRuns, over the runs' colours as Colours gives them.
    template <class Colours>
    void CompositeRunsOf(int32_t xFrom, int32_t y, const int32_t* lengths, const Colours& colours,
                         int32_t runs, const GprOpacityParameters& parameters,
                         const uint8_t* coverage, uint8_t constantCoverage, int32_t blendMode,
                         const GprPaintMask& paintMask);
    // The pixels of CompositeColorPixels over from..to-1, each holding the initial pixel
    // unwritten, written with their results.
    void CompositeColorOntoInitial(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                   const GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                                   const GprOpacityParameters& parameters, const uint8_t* coverage,
                                   uint8_t constantCoverage);
    // The pixel loop of CompositeRasterRow and CompositeValuesRow over columns from..to-1
    // (within the bounds), the source row starting at column from, coverage at xFrom. An image's
    // row may leave the colours of its opaque runs onto the initial pixel out of the plane
    // (LeavesCompositedSpanColors).
    void CompositeRowValues(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                            const double* rowColors, const double* rowShapes,
                            const double* rowOpacities, GprBlendKernels& kernels,
                            const GprOpacityParameters& parameters, const uint8_t* coverage,
                            uint8_t constantCoverage, bool imageRow = false);
    // CompositeValuesRow, an image's row (imageRow) or not.
    void CompositeValuesRowOf(int32_t xFrom, int32_t xTo, int32_t y, const double* colors,
                              const double* shapes, const double* opacities,
                              const uint8_t* coverage, const GprOpacityParameters& parameters,
                              int32_t blendMode, const GprPaintMask& paintMask, bool imageRow);
    // CompositeRowValues over pixels written out.
    void CompositeWrittenRowValues(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                   const double* rowColors, const double* rowShapes,
                                   const double* rowOpacities, GprBlendKernels& kernels,
                                   const GprOpacityParameters& parameters, const uint8_t* coverage,
                                   uint8_t constantCoverage);
    // The image constructor's work once the planes are made.
    void DrawImage(const GMatrix& imageMatrix, GOImageInterface& image, int32_t mode,
                   const GTable<int32_t>* colorKey, GprBitImageCache* bitImages,
                   GprFootprintCacheSet* footprints, GprRenderLimits* limits);
    // DrawBitImageByCentres for an image that can take it (1 bit per sample, one component, not
    // Indexed, values 0 and 1, no rotation or skew); false when it cannot.
    bool DrawBitImage(int32_t w, int32_t h, const GMatrix& sampleMatrix, GOImageInterface& image,
                      GprBitImageCache* bitImages, GprRenderLimits* limits);
    // The row loop of the image strategies.
    void DrawImageRows(GprSamplingStrategy strategy, int32_t w, int32_t h, int32_t valuesPerSample,
                       int32_t n, const GMatrix& sampleMatrix, bool colorKey, GOImageFilter& source,
                       int32_t mode, bool eachPoint = false,
                       GprFootprintCacheSet* footprints = nullptr);
    // On a raster that leaves its pixels unwritten: writes out, in every row, the columns an
    // image of w x h samples placed by the sample matrix can reach (its parallelogram with a
    // margin), so that the strategies write no pixel outside the written columns.
    void WriteOutImageReach(int32_t w, int32_t h, const GMatrix& sampleMatrix);
    // The margin in pixels around the parallelogram: footprints at the nearest sixteenth, the
    // rasteriser's rounding and the point samplers' truncation toward zero stay well inside it.
    static constexpr double kImageReachMargin = 2;
    // Corners farther away than this write out the whole raster.
    static constexpr double kImageReachLimit = 1 << 24;
    // Averaging: sums over weights, blank where no sample reached; dominant: opacity 1 where one
    // did. Unwritten pixels are finished as the unwritten pixel.
    void FinishImagePlanes(int32_t mode);
    // The process value of no ink on white paper: 0 in subtractive spaces, else 1.
    double BlankProcessValue() const;

    Bounds mBounds;
    // mBounds.Width(), kept as the bounds change: every pixel index is found through it.
    int32_t mWidth;
    GprColorContext mColorContext;
    uint8_t mConversionTolerance;
    GprDoubleArray mColor;
    int32_t mProcessCount;
    int32_t mSpotCount;
    int32_t mStride;
    GprDoubleArray mShape;
    GprDoubleArray mOpacity;
    std::unique_ptr<GprDoubleArray> mBackdropShape;
    std::unique_ptr<GprDoubleArray> mBackdropOpacity;
    GprPixelRef mSourceCursor;
    GprPixelRef mDestinationCursor;
    GprPixelRef mBackdropCursor;
    // This raster's share of the live count.
    int64_t mCountedValues;
    // Per row (y - y0), the columns [from, to) written out; both empty once every pixel is.
    mutable std::vector<int32_t> mWrittenFrom;
    mutable std::vector<int32_t> mWrittenTo;
    // Rows written out over their whole width.
    mutable int32_t mWholeRows = 0;
    // The initial pixel: stride colour values, shape, opacity.
    std::vector<double> mUnwrittenPixel;
    // Per row (y - y0), once a row is shared: the row (y - y0) whose planes hold its values,
    // -1 for its own; how many rows take their values from its planes; whether it is
    // flattened (kept while rows are shared, as a row and the rows sharing it are flattened
    // once).
    mutable std::vector<int32_t> mRowSource;
    mutable std::vector<int32_t> mRowSharers;
    mutable std::vector<uint8_t> mRowFlattened;
    mutable int32_t mSharedRows = 0;
    // Per row (y - y0) once a row has an opaque span: kOpaqueSpans pairs of columns [from, to)
    // and how many of them are spans; the rows that were given spans since the spans were last
    // stored.
    mutable std::vector<int32_t> mOpaqueSpans;
    mutable std::vector<uint8_t> mOpaqueCounts;
    // Per row (y - y0) with its spans, bit k set where span k (from the left) has its bytes in
    // mSpanBytes (SetStreamedSpanBytesLeft); a span's bit means nothing once the span is stored.
    mutable std::vector<uint8_t> mOpaqueSpanBytes;
    // Per row (y - y0) with its spans, bit k set where span k is marked: its colours are in
    // mSpanBytes alone (SetSpanColorsLeft).
    mutable std::vector<uint8_t> mOpaqueSpanColorsLeft;
    bool mLeavesSpanColors = false;
    mutable bool mSpanColorsLeft = false;
    // The colours of a converted row's opaque run, when they are left out of the plane.
    std::vector<double> mLeftColors;
    mutable std::vector<int32_t> mOpaqueRows;
    // With opaque span bytes, the bytes of the spans' pixels (the stride a pixel, at a pixel's
    // index) in a plane's storage, made with the first span; the columns last noted
    // (NoteOpaqueSpanBytes), none while from >= to.
    bool mSpanBytesOn = OpaqueSpanBytesOn();
    mutable GprDoubleArray mSpanBytes;
    mutable int32_t mSpanBytesRow = 0;
    mutable int32_t mSpanBytesFrom = 0;
    mutable int32_t mSpanBytesTo = 0;
    // Per row (y - y0) once a row has a hole: kHoles pairs of columns [from, to) and how many of
    // them are holes; the rows that were given holes since the holes were last written out.
    mutable std::vector<int32_t> mHoles;
    mutable std::vector<uint8_t> mHoleCounts;
    mutable std::vector<int32_t> mHoleRows;

    static int64_t sLiveValueCount;
    static bool sRowSetupShortcuts;
};
