#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "visitors/services/GOInkChannelSelection.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOImageInterface;
class GOVImageInksRowIterator;
class GprRenderedImage;

// Finds the pixels, or the square or oblong windows of pixels, of an image or a rendered page
// whose ink coverage passes a comparison with a reference percentage. The coverage of a window
// is the average of its pixels; each counted ink is tested by itself or the sum of the inks is,
// as the channel selection says. Values compare as whole percentages: v OP t is decided on
// floor(100 v + 0.50001) OP floor(100 t + 0.50001). Windows slide one pixel at a time over the
// positions where they lie wholly inside the source, from running column sums: a leading reader
// adds each row, a trailing one, a window's height behind, takes it away again.
class GOVInkCoverageScanner {
public:
    using Rect = GRectBase<int32_t>;
    using Region = GTable<Rect>;
    // The exception raised when a row cannot be read or has the wrong length.
    enum : int32_t { kBadRow = 2453 };

    GOVInkCoverageScanner();
    ~GOVInkCoverageScanner();
    GOVInkCoverageScanner(const GOVInkCoverageScanner&) = delete;
    GOVInkCoverageScanner& operator=(const GOVInkCoverageScanner&) = delete;

    // The image's samples (which must outlive the scan), channels chosen by its colour space.
    void InitForImage(GOImageInterface& image, int32_t comparison, double percent);
    // The rendered page's channels chosen by the ink mode (GOInkMode).
    void InitForRenderedImage(GprRenderedImage& image, int32_t comparison, double percent,
                              int32_t inkMode, bool ignoreEmpty);
    // Any two readers of one source of width x height pixels, the scanner taking them over.
    void Init(std::unique_ptr<GOVImageInksRowIterator> leading,
              std::unique_ptr<GOVImageInksRowIterator> trailing, int32_t width, int32_t height,
              int32_t comparison, double percent, int32_t inkMode, bool ignoreEmpty, bool additive);

    // Whether any pixel (window 1 by 1) or window passes; stops at the first.
    bool FindFirst(int32_t windowWidth, int32_t windowHeight);
    // Every passing pixel or window, its rectangles (x1 and y1 exclusive) grouped into regions
    // of touching rectangles; the list is emptied first.
    void FindAll(int32_t windowWidth, int32_t windowHeight, GTable<Region>& regions);
    // Deletes the two readers.
    void Release();

    // Whether a value (a fraction) passes: not empty when empty values are ignored, and in the
    // comparison's relation to the threshold as whole percentages; lightness when additive.
    bool Passes(double value) const;

    // Adds each rectangle, in order, to the region holding a rectangle it overlaps or touches
    // (closed intervals); a rectangle touching several regions merges them into the first.
    static void GroupHitRectangles(const GTable<Rect>& hits, GTable<Region>& regions);

    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    double GetThreshold() const { return mThreshold; }
    int32_t GetInkMode() const { return mInkMode; }
    bool GetAdditive() const { return mAdditive; }
    bool GetIgnoreEmpty() const { return mIgnoreEmpty; }
    const GOInkChannelSelection* GetSelection() const;

private:
    struct Run {
        int32_t first;
        int32_t last;
    };

    bool Scan(int32_t windowWidth, int32_t windowHeight, GTable<Rect>& hits);
    bool ScanPixels(GTable<Rect>& hits);
    bool ScanWindows(GTable<Rect>& hits);
    // The band of window rows whose top row is y; true to stop.
    bool ScanBand(int32_t y, GTable<Rect>& hits);
    void ScanRowSums(std::vector<Run>& runs);
    void ScanRowChannels(std::vector<Run>& runs);
    void ReadRow(GOVImageInksRowIterator& iterator, GTable<double>& row) const;
    void AddHitRectangles(const std::vector<Run>& runs, int32_t y, GTable<Rect>& hits) const;
    static void AddToRuns(std::vector<Run>& runs, int32_t x);

    int32_t mWidth = 0;
    int32_t mHeight = 0;
    double mThreshold = 0;
    int32_t mComparison = 0;
    double mRoundedThreshold = 0;
    int32_t mInkMode = 0;
    bool mStopAtFirst = false;
    bool mIgnoreEmpty = false;
    int32_t mWindowWidth = 1;
    int32_t mWindowHeight = 1;
    bool mAdditive = false;
    int32_t mValuesPerPixel = 1;
    std::unique_ptr<GOVImageInksRowIterator> mLeading;
    std::unique_ptr<GOVImageInksRowIterator> mTrailing;
    std::vector<double> mColumnSums;
    std::vector<double> mWindowSums;
    GTable<double> mRow;
};
