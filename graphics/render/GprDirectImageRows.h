#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/render/GprImageColumnWeights.h"
#include "graphics/render/GprScanlineRowsAt.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GCConverter;
class GMatrix;
class GOImageFilter;
class GprColorContext;
class GprOpacityParameters;
class GprPaintAttributes;
class GprPaintMask;
class GprRaster;
class GprRasterRow;
class GprScanlines;

// An image placed without rotation or skew, resampled row by row straight onto a raster: each
// device pixel takes the mean of the samples over it, weighted by the area each one covers of
// it, and the shape of the image's visible outline (1 less the coverage of the outline's box
// outside it, as the image raster attenuates its shape). Sample rows are read once, in order;
// a device row is composited as soon as no later sample row reaches it, so only the rows one
// sample row spans are held.
//
// A magnified image covers most device rows with one sample row alone: their sums are that
// row's sums taken once, so their pixels (the division by the weights and the conversion into
// the raster's channels) are the same row after row. With shared rows such a row is finished
// and converted once per sample row and its pixels are composited into each device row it
// covers, only the outline's attenuation made per device row; without, every device row is
// summed, finished and converted on its own. Both give the very same pixels.
//
// Where such a row goes onto pixels of the destination that still hold its initial pixel (a
// blank band) without a soft mask, the composited pixels too are the same for every device row
// of the sample row with the same outside spans: with copied rows the first of them is
// composited and the others take its pixels (GprRaster::ShareRowColumns: they share its planes
// until either row is written again); without, each is composited.
//
// An image narrower in samples than the columns it covers, reduced down its rows, would pay a
// spread over all its columns for every sample row: a tall image a sample wide would cost its
// rows times the columns. The whole sample rows that lie inside one device row are pooled
// instead, their samples summed weighted by their heights, and their mean is spread once.
class GprDirectImageRows {
public:
    using Bounds = GRectBase<int32_t>;

    // The image's w x h samples of n colour values placed by the sample matrix (b = c = 0, a and
    // d finite and not 0) over the bounds; outside holds the outline's box less what is visible.
    // The samples arrive in the colour model of the image context, the rows are brought into
    // the destination's by the converter. Every reference must outlive the rows.
    GprDirectImageRows(const GMatrix& samples, const Bounds& bounds, int32_t w, int32_t h,
                       int32_t n, const GprScanlines& outside, const GprColorContext& imageContext,
                       GprRaster& destination, const GprPaintAttributes& attributes,
                       const GSmartPtr<GCConverter>& converter,
                       const GprOpacityParameters& parameters, const GprPaintMask& paintMask,
                       bool shareRows = true, bool copyRows = true);
    GprDirectImageRows(const GprDirectImageRows&) = delete;
    GprDirectImageRows& operator=(const GprDirectImageRows&) = delete;
    ~GprDirectImageRows();

    // Reads the samples, valuesPerSample doubles each (the first n the colour), and composites
    // every device row they reach. The weights of the row's columns, whose making costs the
    // samples of a row, are made once the first sample row has arrived whole (or its first
    // kMaxValuesReadAhead values): false, nothing composited, when the data ends sooner (the
    // image raster then paints what arrived).
    bool Run(GOImageFilter& source, int32_t valuesPerSample);
    // The device rows that copied a composited row of their sample row.
    int32_t GetCopiedRowCount() const { return mCopiedRows; }
    // Whether pixels of weight 1 take their sums as they are (on) or divide them by the weight
    // like every other pixel (off); the same pixels either way.
    static void SetUnitWeightCopies(bool on);
    // Whether, with unit weight copies, a run of pixels of weight 1 whose stride is the colour's
    // takes its sums as one block (on) or pixel by pixel (off); the same pixels either way.
    static void SetUnitWeightRuns(bool on);
    // Whether, with unit weight runs, the end of a run is found four weights at a time in
    // vector registers (on) or weight by weight (off); the same runs either way.
    static void SetWideRunEnds(bool on);
    // Whether the colour sums of a pixel are divided by its weight two channels at a time (on)
    // or one at a time (off); the same pixels either way.
    static void SetPairedQuotients(bool on);
    // Whether, with paired quotients, two pixels side by side of one or three colour sums that
    // both divide take the quotients of their last channel from one vector division, a lane
    // each (on), or each pixel divides its own (off); the same pixels either way.
    static void SetPixelPairQuotients(bool on);
    // Whether the sums of a device row finished are kept for a later row, which takes its first
    // sums into them as they are (on), or every row is made anew and cleared (off); the same
    // pixels either way.
    static void SetReusedRows(bool on);
    // Whether the device rows finished on their own (not sharing a sample row's pixels) are
    // made in one row of pixels kept throughout (on) or each in a row of its own (off); the
    // same pixels either way.
    static void SetReusedPixelRows(bool on);
    // Whether a sample row read in one piece sets the sums of the columns it covers, the row
    // of sums not cleared first (on), or every row's sums are cleared and its samples added
    // (off); the same pixels either way.
    static void SetWholeRowSpreads(bool on);
    // Whether, with unit weight copies, the pixels of a row shared by device rows are finished
    // in the sample row's sums, which the row then takes as its colours (on, where the pixels
    // have the sums' layout and the image covers every column), or are finished into a row of
    // their own (off); the same pixels either way.
    static void SetSharedSumsInPlace(bool on);
    // Whether the shapes of a row shared by device rows are kept in its row of pixels alone, a
    // device row with outside spans attenuating them there and giving the columns it attenuated
    // their shapes back once it is composited (on), or are kept in a copy of their own too, which
    // each such device row copies to attenuate (off); the same pixels either way.
    static void SetSharedShapesInPlace(bool on);
    // Whether, with unit weight copies, the pixels of a device row finished on its own are
    // finished in its sums, which the row of pixels then takes as its colours (on, where the
    // pixels have the sums' layout), or are finished into the row of pixels (off); the same
    // pixels either way.
    static void SetOwnRowsInPlace(bool on);
    // Whether the sums of a sample row are weighted into the device rows it reaches four
    // values a vector register where the processor has AVX (on) or one at a time as the compiler
    // makes of them (off); the same sums either way.
    static void SetFourLaneRowSums(bool on);
    // Whether sample rows narrower than the columns they cover that lie inside one device row
    // are pooled, their mean spread along the row once (on), or each is spread over the
    // columns and weighted into the device row on its own (off); the same pixels but for the
    // rounding of the sums. A tall image reduced down its rows costs its samples on, its
    // sample rows times the columns off.
    static void SetPooledNarrowRows(bool on);
    // Whether, with pixel pair quotients, the sums of pixels of three colours that divide are
    // divided four pixels at a time, twelve sums in three vector divisions, where the processor
    // has AVX2 (on), or two pixels at a time (off); the same pixels either way.
    static void SetFourLaneQuotients(bool on);
    // Whether, with paired quotients, the four colour sums of a pixel that divides are divided
    // in one vector division where the processor has AVX (on), or two at a time (off); the same
    // pixels either way.
    static void SetFourChannelQuotients(bool on);
    // The most values of a first row held before its columns' weights are made, 32 MB of them.
    static constexpr int64_t kMaxValuesReadAhead = int64_t(1) << 22;
    // The values of the first row Run held before making its columns' weights.
    int64_t GetMostValuesReadAhead() const { return mMostValuesReadAhead; }
    // The rows spread over the columns and weighted into device rows, pooled or not.
    int64_t GetSpreadRowCount() const { return mSpreadRows; }

private:
    struct DeviceRow;
    struct SharedRow;
    // Sample rows inside one device row, summed sample by sample, each weighted by its height.
    struct Pool {
        std::vector<double> sums;
        int32_t rows = 0;
        int32_t y = 0;
        double top = 0, bottom = 0, height = 0;
        void Clear(size_t count);
        void Add(const double* samples, int32_t valuesPerSample, int32_t n, int32_t w, int32_t row,
                 double rowTop, double rowBottom);
    };
    void SpreadPool();
    // The next piece of samples: the first row's, read ahead, as they arrived, then the source's.
    bool ReadSamples(GOImageFilter& source, GTable<double>& values, int32_t count);
    bool SpreadOnItsOwn(GOImageFilter& source, GTable<double>& values, int32_t valuesPerSample,
                        bool touches, double top, double bottom, bool readFirst, bool read,
                        int32_t got);

    void SpreadAlongRow(const double* samples, int32_t valuesPerSample, int32_t first,
                        int32_t count);
    void AddToDeviceRows(double top, double bottom);
    static void AddWeighted(double wy, const double* from, size_t count, double* to);
    static void AssignWeighted(double wy, const double* from, size_t count, double* to);
    // A row for sums: a kept one (cleared false, its sums to be assigned) or a new one of 0s.
    std::unique_ptr<DeviceRow> TakeRow(bool& cleared);
    void GiveBackRow(std::unique_ptr<DeviceRow> row);
    // The pixels of a row of sums: colour, shape and opacity as the image raster holds them.
    void FinishPixels(const DeviceRow& sums, GprRasterRow& pixels) const;
    void Finish(int32_t y);
    void FinishShared(int32_t y, SharedRow& shared);
    void FinishSharedInPlace(SharedRow& shared);
    bool SameOutside(int32_t y, int32_t z) const;
    void SaveOutside(int32_t y);
    void AttenuateOutside(int32_t y);
    void Attenuate(int32_t xa, int32_t xb, const uint8_t* coverage, uint8_t constantCoverage);

    const Bounds mBounds;
    const int32_t mW;
    const int32_t mH;
    const int32_t mN;
    const int32_t mWidth;
    const double mD;
    const double mF;
    const GprScanlines& mOutside;
    const GprColorContext& mImageContext;
    GprRaster& mDestination;
    const GprPaintAttributes& mAttributes;
    const GSmartPtr<GCConverter>& mConverter;
    const GprOpacityParameters& mParameters;
    const GprPaintMask& mPaintMask;
    const bool mShareRows;
    const bool mCopyRows;
    int32_t mCopiedRows = 0;
    int64_t mSpreadRows = 0;
    int64_t mMostValuesReadAhead = 0;
    Pool mPool;
    // The sample matrix's placement along the rows, for the columns' weights.
    const double mA;
    const double mE;
    // Made by Run once the first sample row has arrived.
    std::unique_ptr<const GprImageColumnWeights> mColumnWeights;
    // The pieces of the first sample row read ahead, not yet taken, in reverse order.
    std::vector<GTable<double>> mReadAhead;
    // Per row of the bounds: its sums while sample rows reach it, or the shared row it takes.
    std::vector<std::unique_ptr<DeviceRow>> mOpen;
    // Rows finished, kept for later ones: no more than were open at once.
    std::vector<std::unique_ptr<DeviceRow>> mSpareRows;
    // The row of pixels the rows finished on their own are made in (with reused pixel rows).
    std::unique_ptr<GprRasterRow> mPixels;
    std::vector<std::shared_ptr<SharedRow>> mShared;
    // Per row of the bounds, the outside rows at it.
    GprScanlineRowsAt mOutsideRows;
    // The sums of the sample row being read.
    std::unique_ptr<DeviceRow> mRowSums;
    // The shapes of the row being finished.
    std::vector<double> mSharedShapes;
    // The columns of the shared row's shapes attenuated in place and their shapes before.
    std::vector<std::pair<int32_t, double>> mSavedShapes;
    double* mShapes = nullptr;
};
