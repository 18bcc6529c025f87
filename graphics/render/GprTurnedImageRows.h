#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/render/GprScanlineRowsAt.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class GCConverter;
class GMatrix;
class GOImageFilter;
class GprColorContext;
class GprFootprintCache;
class GprOpacityParameters;
class GprPaintAttributes;
class GprPaintMask;
class GprRaster;
class GprRasterRow;
class GprScanlines;

// An image turned by any angle (or skewed) and enlarged enough that the image raster stamps the
// cached footprints of its samples, drawn straight onto a raster row by row instead: the samples
// are stamped in the order the image raster stamps them, each footprint row into the sums of the
// device row it lies on, so every pixel takes the very sums the image raster gives it. A device
// row is finished (divided by its weights, its shape attenuated outside the visible outline) and
// composited as soon as no later sample row can reach it, so only the rows one sample row spans
// are held, and only the columns its samples reach are written, never the corners of the
// image's box. An image whose samples are few enough to hold is placed whole first and then
// stamped device row by device row into one row of sums, each row taking the same stamps in the
// same order. The pixels are those of the image raster composited.
class GprTurnedImageRows {
public:
    using Bounds = GRectBase<int32_t>;

    // The image's w x h samples of n colour values placed by the sample matrix over the bounds,
    // their footprints those of the cache (made for the matrix's steps); outside holds the
    // outline's box less what is visible. The samples arrive in the colour model of the image
    // context, the rows are brought into the destination's by the converter. Every reference
    // must outlive the rows.
    GprTurnedImageRows(const GMatrix& samples, const Bounds& bounds, int32_t w, int32_t h,
                       int32_t n, const GprFootprintCache& cache, const GprScanlines& outside,
                       const GprColorContext& imageContext, GprRaster& destination,
                       const GprPaintAttributes& attributes,
                       const GSmartPtr<GCConverter>& converter,
                       const GprOpacityParameters& parameters, const GprPaintMask& paintMask);
    GprTurnedImageRows(const GprTurnedImageRows&) = delete;
    GprTurnedImageRows& operator=(const GprTurnedImageRows&) = delete;
    ~GprTurnedImageRows();

    // Reads the samples, valuesPerSample doubles each (the first n the colour), and composites
    // every device row they reach.
    void Run(GOImageFilter& source, int32_t valuesPerSample);
    // The most device rows that were open at once.
    int32_t GetMostOpenRows() const { return mMostOpen; }
    // The device rows the sums have room for.
    int32_t GetSlotCount() const { return mSlotCount; }
    // Whether each pixel's weight sum lies beside its colour sums, stamped with them as one more
    // channel of colour 1 (on), or in a plane of its own (off); the same pixels either way.
    static void SetPackedSums(bool on);
    // Whether the colour sums of a pixel are divided by its weight two channels at a time (on)
    // or one at a time (off); the same pixels either way.
    static void SetPairedQuotients(bool on);
    // Whether the footprints lying wholly inside the bounds are stamped without clipping each
    // of their rows (on) or clipped like the others (off); the same pixels either way.
    static void SetInteriorStamps(bool on);
    // Whether the rows finished are made in one row of pixels kept throughout (on) or each in
    // a row of its own (off); the same pixels either way.
    static void SetReusedPixelRows(bool on);
    // Whether packed sums of one or three colours are stamped two sums to a vector register
    // (on) or one at a time (off); the same pixels either way.
    static void SetWideStamps(bool on);
    // Whether a sample's footprint entry, column and row are found by truncation (on) or by the
    // cache's EntryOf (off); the same entries either way.
    static void SetInlineEntries(bool on);
    // Whether a slot's sums are cleared when the slot is first opened (on) or every slot's when
    // the rows are made (off); the same pixels either way.
    static void SetLazySlots(bool on);
    // Whether a slot's sums are cleared, with lazy slots, column by column as far as its stamps
    // reach (on), the columns a finished row read going back cleared, or over the whole width of
    // the bounds when the slot is first opened (off); the same pixels either way.
    static void SetColumnClears(bool on);
    // Whether, with paired quotients, packed sums of one or three colours of two pixels side by
    // side that both weigh something divide their last channel in one vector division, a lane
    // each (on), or each pixel divides its own (off); the same pixels either way.
    static void SetPixelPairQuotients(bool on);
    // Whether the footprint entries, columns and rows of a batch of samples are found before
    // any of them is stamped (on) or each as its sample is stamped (off); the same entries
    // either way.
    static void SetBatchedEntries(bool on);
    // Whether, with wide stamps, packed sums of one or three colours are stamped four sums to a
    // vector register where the processor has such registers (on) or two (off); the same pixels
    // either way.
    static void SetFourLaneStamps(bool on);
    // Whether, with pixel pair quotients, packed sums of one or three colours are divided four
    // quotients a vector division where the processor has AVX (on: a pixel's three sums and its
    // weight, or four pixels' sums of one colour), or two (off); the same pixels either way.
    static void SetFourLaneQuotients(bool on);
    // Whether the samples of an image small enough to hold are placed first and the footprint
    // rows reaching each device row then stamped, in the order the image raster stamps them,
    // into one row of sums that is finished at once (on), or each sample's footprint stamped
    // into the device rows it reaches, held open until no later sample row reaches them (off);
    // the same pixels either way.
    static void SetRowByRowStamps(bool on);
    // Whether, with inline entries, row by row stamps find the footprint entries, columns and rows
    // of the samples they place four to a vector register where the processor has AVX (on) or
    // one at a time (off); the same entries either way.
    static void SetFourLaneEntries(bool on);
    // Whether row by row stamps make the run of a footprint row lying within the columns of the
    // bounds from the footprint row taken whole and shuffled in a vector register (on) or field by
    // field (off); the same runs either way.
    static void SetShuffledItems(bool on);
    // Whether, with four-lane stamps, row by row stamps walk the run of each footprint row to the
    // end of its weights (on) or count its steps (off); the same pixels either way.
    static void SetRunsToTheirEnd(bool on);
    // Whether, with four-lane quotients, packed sums of three colours of four pixels side by side
    // that all weigh something are divided in three vector divisions, their twelve colour sums
    // over their weights (on), or a pixel a division, its weight over itself beside them (off);
    // the same pixels either way.
    static void SetTwelveQuotients(bool on);
    // Whether, with four-lane entries, the rows of the bounds each sample's footprint reaches are
    // found four to a vector register too (on) or one at a time (off); the same rows either way.
    static void SetFourLaneReaches(bool on);
    // Whether, with four-lane stamps, row by row stamps of one or three colours add each footprint
    // row's run in blocks of four pixels, those past the run adding nothing, a pixel a register
    // (on), or pixel by pixel to the run's end (off); the same pixels either way.
    static void SetRunsInBlocks(bool on);
    // Whether, with runs in blocks, the pixels of a block past its run add the products of the
    // zero weights after the run where every colour of the image is finite (on), or products
    // masked off (off); the same pixels either way.
    static void SetUnmaskedBlocks(bool on);
    // Whether row by row stamps hold the run of a footprint row in one 64-bit word, its column,
    // first weight, length and sample packed, where the bounds, the cache's weights and the
    // samples are few enough for its fields (on), or in four 32-bit words (off); the same runs
    // either way.
    static void SetNarrowRuns(bool on);
    // Whether, with four-lane stamps and runs in blocks, row by row stamps of four colours add
    // each footprint row's run in blocks of four pixels too, a pixel's four colour sums a register
    // and its weight beside them, and packed sums of four colours are divided in one vector
    // division, where the processor has AVX (on), or pixel by pixel to the run's end and two sums
    // a division (off); the same pixels either way.
    static void SetFourColourBlocks(bool on);
    // The most footprint rows of the samples row by row stamps hold, with the samples' colours
    // and places, and the bytes they take: per sample of n channels, its place and its colour
    // packed with the weight's 1; per footprint row, its run. The most bytes held are those the
    // most rows take for a CMYK image whose footprints have a row each, so that an image of many
    // colorants holds no more. A larger image keeps its device rows open as its sample rows reach
    // them.
    static constexpr int64_t kRowByRowMostRows = int64_t(1) << 19;
    static constexpr int64_t kRowByRowPlaceBytes = 5 * int64_t(sizeof(int32_t));
    static constexpr int64_t RowByRowSampleBytes(int32_t n) {
        return kRowByRowPlaceBytes + (int64_t(n) + 1) * int64_t(sizeof(double));
    }
    static constexpr int64_t kRowByRowRowBytes = 4 * int64_t(sizeof(int32_t));
    static constexpr int64_t kRowByRowMostBytes =
        kRowByRowMostRows *
        (kRowByRowPlaceBytes + (4 + 1) * int64_t(sizeof(double)) + kRowByRowRowBytes);

private:
    static constexpr int32_t kNoRow = INT32_MIN;

    template <int32_t N, bool Packed, bool FourLanes = false>
    void StampRow(const double* samples, int32_t valuesPerSample, int32_t count, double& x,
                  double& y);
    template <int32_t N>
    void StampRowFourLanes(const double* samples, int32_t valuesPerSample, int32_t count, double& x,
                           double& y);
    void StampRow(const double* samples, int32_t valuesPerSample, int32_t count, double& x,
                  double& y);
    // Finishes the rows that sample rows from the one at the start on can no longer reach.
    void FinishRowsBefore(double startX, double startY);
    void Finish(int32_t y);
    // The pixels of columns from..to-1 (of the bounds) of a row of sums, the sums read cleared.
    GprRasterRow& DivideRow(double* values, double* weights, int32_t from, int32_t to,
                            std::unique_ptr<GprRasterRow>& own);
    // Row by row stamps: the samples of a read placed (their entries, columns and rows found as
    // StampRow finds them) and kept with their colours, then every device row stamped and
    // finished.
    void PlaceRow(const double* samples, int32_t valuesPerSample, int32_t count, double& x,
                  double& y);
    void StampRowByRow();
    // Blocks: 0 for runs to their end, 1 in blocks masked, 2 in blocks unmasked. Narrow, the
    // runs from items to end are 64-bit words, else four 32-bit words each.
    template <int32_t N, bool Narrow, bool FourLanes = false, bool ToTheEnd = false,
              int32_t Blocks = 0>
    void StampDeviceRow(const void* items, const void* end, int32_t& from, int32_t& to);
    template <int32_t N, bool Narrow, bool ToTheEnd>
    void StampDeviceRowFourLanes(const void* items, const void* end, int32_t& from, int32_t& to);
    template <int32_t N, bool Narrow, bool Masked>
    void StampDeviceRowInBlocks(const void* items, const void* end, int32_t& from, int32_t& to);
    template <bool Narrow>
    void StampDeviceRowRuns(const void* items, const void* end, int32_t& from, int32_t& to);
    void AttenuateOutside(int32_t y, int32_t x0, int32_t x1, double* shapes) const;

    const Bounds mBounds;
    const int32_t mW;
    const int32_t mH;
    const int32_t mN;
    const int32_t mWidth;
    const double mUx, mUy, mVx, mVy, mE, mF;
    const GprFootprintCache& mCache;
    const GprScanlines& mOutside;
    const GprColorContext& mImageContext;
    GprRaster& mDestination;
    const GprPaintAttributes& mAttributes;
    const GSmartPtr<GCConverter>& mConverter;
    const GprOpacityParameters& mParameters;
    const GprPaintMask& mPaintMask;
    // The open device rows in slots, row y in slot (y - top of the bounds) & mSlotMask (no more
    // slots than the bounds have rows): the row a slot holds (kNoRow for none), the columns (of
    // the bounds) stamped, from..to-1, and per pixel of the slot n weighted sums of colour and
    // the sum of the weights: with packed sums the weight sum follows the n colour sums of its
    // pixel in mValues (mWeights null), else it is in mWeights.
    int32_t mSlotMask = 0;
    int32_t mSlotCount = 0;
    const bool mPacked;
    const bool mLazySlots;
    const bool mColumnClears;
    std::vector<int32_t> mSlotRows;
    std::vector<int32_t> mSlotFrom;
    std::vector<int32_t> mSlotTo;
    std::unique_ptr<double[]> mValues;
    std::unique_ptr<double[]> mWeights;
    // With lazy slots, per slot whether its sums were cleared yet (a slot finished goes back
    // cleared).
    std::vector<uint8_t> mSlotCleared;
    // With column clears, per slot the columns [from, to) whose sums are cleared (none while
    // from >= to): the stamps since the slot was last finished lie within them.
    std::vector<int32_t> mClearedFrom;
    std::vector<int32_t> mClearedTo;
    // Rows of the bounds before this one (rows moving down) or after it (up) are finished.
    int32_t mFinished;
    int32_t mOpenCount = 0;
    int32_t mMostOpen = 0;
    // Per row of the bounds, the outside rows at it.
    GprScanlineRowsAt mOutsideRows;
    // Per entry of the cache, the rows and columns its footprint reaches from the pixel of the
    // corner: rows top..bottom, columns left..right-1 (an entry without rows reaches nothing,
    // and lies inside any bounds). Empty without interior stamps.
    struct EntryReach {
        int64_t top = INT32_MAX;
        int64_t bottom = INT32_MIN;
        int64_t left = INT32_MAX;
        int64_t right = INT32_MIN;
    };
    std::vector<EntryReach> mReach;
    // The row of pixels every row finished is made in (with reused pixel rows).
    std::unique_ptr<GprRasterRow> mPixels;
    // Row by row stamps (when every entry's footprint rows lie on consecutive device rows and
    // the samples are few enough to hold): per sample placed, in the order stamped, its entry,
    // column and row (and, once all are placed, the rows of the bounds its footprint reaches,
    // first..end-1), and its colour packed with the weight's 1 (n + 1 values), the first
    // mPlacedCount of mPlacedRoom; the one row of sums, packed, cleared but for the stamps of the
    // row being stamped.
    struct PlacedSample {
        int32_t entry;
        int32_t column;
        int32_t row;
        int32_t first;
        int32_t end;
    };
    static_assert(int64_t(sizeof(PlacedSample)) == kRowByRowPlaceBytes);
    const bool mRowByRow;
    // Whether the runs of row by row stamps of one or three colours are added in blocks (read by
    // the four-lane stamps alone).
    [[maybe_unused]] const bool mRunsInBlocks;
    // Whether the pixels of the blocks past their runs add unmasked products (found when the
    // rows are stamped).
    [[maybe_unused]] bool mUnmaskedBlocks = false;
    size_t mPlacedCount = 0;
    size_t mPlacedRoom = 0;
    std::unique_ptr<PlacedSample[]> mPlaced;
    std::unique_ptr<double[]> mPlacedColours;
    // Per entry, the row of its first footprint row and its count of rows; per row of the
    // bounds, the samples placed whose footprints start on it less those that end before it.
    std::vector<int32_t> mEntryTops;
    std::vector<int32_t> mEntryRowCounts;
    std::vector<int32_t> mReachChanges;
    std::unique_ptr<double[]> mRowSums;
};
