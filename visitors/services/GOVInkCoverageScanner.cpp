/*
 * Slides a window over rows of ink values and collects the places whose average coverage passes
 * the comparison. Initialisation pairs two readers of one source. A scan rewinds both, then goes
 * pixel by pixel for a 1 by 1 window, or band by band from column sums kept current with the rows
 * that enter and leave. Passing positions along a row become runs, runs become rectangles, and a
 * full search groups the rectangles into regions. Sums and scratch rows live in the object, so one
 * scanner does one scan at a time.
 */
#include "visitors/services/GOVInkCoverageScanner.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/streams/GException.h"
#include "core/text/GComparatorBase.h"
#include "graphics/render/GprRenderedImage.h"
#include "model/elements/GOImageInterface.h"
#include "visitors/services/GOVImageInksRowIteratorForGOImage.h"
#include "visitors/services/GOVImageInksRowIteratorForRenderedImage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
namespace inkcoveragescanner {

using Rect = GOVInkCoverageScanner::Rect;

// floor(100 v + 0.50001): the whole percentage a fraction compares as.
double WholePercent(double value) {
    // The result is a whole number held in a double, so equality tests on it are exact. 0.125
    // gives 13, and so does 0.12499999, which a running sum may leave in its place; 0.124 gives
    // 12.
    return std::floor(100.0 * value + 0.50001);
}

// Ends are exclusive but compared as closed, so pixel rectangles (0,0,1,1) and (1,1,2,2) touch at
// their corner and diagonal neighbours share a region.
bool Touches(const Rect& a, const Rect& b) {
    return a.mX0 <= b.mX1 && b.mX0 <= a.mX1 && a.mY0 <= b.mY1 && b.mY0 <= a.mY1;
}

bool IsAllZero(const Rect& r) {
    return r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0;
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect(std::min(a.mX0, b.mX0), std::min(a.mY0, b.mY0), std::max(a.mX1, b.mX1),
                std::max(a.mY1, b.mY1));
}

// The last rectangle of the region that touches the rectangle, or -1: hits come row by row, so
// the one found last is the one most likely to touch the next.
int32_t TouchingIndex(const GOVInkCoverageScanner::Region& region, const Rect& rect) {
    for (int32_t i = region.GetCount() - 1; i >= 0; --i)
        if (Touches(region[i], rect))
            return i;
    return -1;
}

} // namespace inkcoveragescanner
} // namespace

GOVInkCoverageScanner::GOVInkCoverageScanner() = default;

GOVInkCoverageScanner::~GOVInkCoverageScanner() = default;

// Each reader opens its own filter source, so the two can stand at different rows of the same
// image. The size comes from the reader, where a negative width or height has become 0.
void GOVInkCoverageScanner::InitForImage(GOImageInterface& image, int32_t comparison,
                                         double percent) {
    GOInkChannelSelection selection;
    bool additive = false;
    SelectImageInkChannels(image.GetColorSpace(), selection, additive);
    auto leading = std::make_unique<GOVImageInksRowIteratorForGOImage>(image, selection);
    auto trailing = std::make_unique<GOVImageInksRowIteratorForGOImage>(image, selection);
    const int32_t width = leading->RowLength();
    const int32_t height = leading->RowCount();
    Init(std::move(leading), std::move(trailing), width, height, comparison, percent, 0, false,
         additive);
}

// Additive is false here: the page's values are compared as ink amounts, without being turned
// round.
void GOVInkCoverageScanner::InitForRenderedImage(GprRenderedImage& image, int32_t comparison,
                                                 double percent, int32_t inkMode,
                                                 bool ignoreEmpty) {
    GOInkChannelSelection selection;
    SelectRenderedInkChannels(image, inkMode, selection);
    Init(std::make_unique<GOVImageInksRowIteratorForRenderedImage>(image, selection),
         std::make_unique<GOVImageInksRowIteratorForRenderedImage>(image, selection),
         image.GetWidth(), image.GetHeight(), comparison, percent, inkMode, ignoreEmpty, false);
}

void GOVInkCoverageScanner::Init(std::unique_ptr<GOVImageInksRowIterator> leading,
                                 std::unique_ptr<GOVImageInksRowIterator> trailing, int32_t width,
                                 int32_t height, int32_t comparison, double percent,
                                 int32_t inkMode, bool ignoreEmpty, bool additive) {
    mLeading = std::move(leading);
    mTrailing = std::move(trailing);
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    mThreshold = percent / 100.0;
    mComparison = comparison;
    // Rounded once for the whole scan, so a percentage of 12.4 is compared as 12 and 12.5 as 13.
    mRoundedThreshold = inkcoveragescanner::WholePercent(mThreshold);
    mInkMode = inkMode;
    mStopAtFirst = false;
    mIgnoreEmpty = ignoreEmpty;
    mAdditive = additive;
    // Asked of the reader's own selection, because the image reader sets the sum flag on its copy.
    mValuesPerPixel = mLeading ? mLeading->GetSelection().ValuesPerPixel() : 0;
}

// Points into the leading reader, so the pointer must not be kept past Release or another Init.
const GOInkChannelSelection* GOVInkCoverageScanner::GetSelection() const {
    return mLeading ? &mLeading->GetSelection() : nullptr;
}

// Scans after this find nothing until Init supplies new readers.
void GOVInkCoverageScanner::Release() {
    mLeading.reset();
    mTrailing.reset();
    mColumnSums.clear();
    mWindowSums.clear();
    mRow.RemoveAll();
}

bool GOVInkCoverageScanner::Passes(double value) const {
    // Additive values measure light, so they are turned into ink first: 0.2 becomes 0.8. This has
    // to precede the empty test, which looks for an absence of ink.
    if (mAdditive)
        value = 1.0 - value;
    if (mIgnoreEmpty && std::fabs(value) <= GComparisonTolerance::GetTolerance())
        return false;
    const double n = inkcoveragescanner::WholePercent(value);
    switch (mComparison) {
    case GComparatorBase::kLessThan:
        return n < mRoundedThreshold;
    case GComparatorBase::kLessThanOrEqual:
        return n <= mRoundedThreshold;
    case GComparatorBase::kEqual:
        return n == mRoundedThreshold;
    case GComparatorBase::kNotEqual:
        return n != mRoundedThreshold;
    case GComparatorBase::kGreaterThanOrEqual:
        return n >= mRoundedThreshold;
    case GComparatorBase::kGreaterThan:
        return n > mRoundedThreshold;
    default:
        return false;
    }
}

// The scan still finishes the row or band that holds the first hit; its rectangles are dropped and
// only their existence is reported.
bool GOVInkCoverageScanner::FindFirst(int32_t windowWidth, int32_t windowHeight) {
    mStopAtFirst = true;
    GTable<Rect> hits;
    return Scan(windowWidth, windowHeight, hits);
}

void GOVInkCoverageScanner::FindAll(int32_t windowWidth, int32_t windowHeight,
                                    GTable<Region>& regions) {
    regions.RemoveAll();
    mStopAtFirst = false;
    // Hits are gathered apart and grouped after the scan, so if a bad row throws, the caller's
    // regions stay empty.
    GTable<Rect> hits;
    if (Scan(windowWidth, windowHeight, hits))
        GroupHitRectangles(hits, regions);
}

bool GOVInkCoverageScanner::Scan(int32_t windowWidth, int32_t windowHeight, GTable<Rect>& hits) {
    const GOInkChannelSelection* selection = GetSelection();
    // Having nothing to scan is an ordinary false, unlike an unreadable row, which throws.
    if (!selection || !mTrailing || selection->mMode == GOInkChannelSelection::kNoChannel ||
        mValuesPerPixel <= 0 || mWidth <= 0 || mHeight <= 0)
        return false;
    // A size of 0 or less becomes 1, so a 0 by 0 window is the plain pixel scan.
    mWindowWidth = std::max(windowWidth, 1);
    mWindowHeight = std::max(windowHeight, 1);
    // Both return to the top, so the same scanner can scan again with another window size.
    mLeading->Rewind();
    mTrailing->Rewind();
    if (mWindowWidth == 1 && mWindowHeight == 1)
        ScanPixels(hits);
    else
        ScanWindows(hits);
    return hits.GetCount() > 0;
}

// The scans never ask for more rows than the height, so running out early is an error and not a
// normal end. The length check also protects the loops that index the row by width and values per
// pixel.
void GOVInkCoverageScanner::ReadRow(GOVImageInksRowIterator& iterator, GTable<double>& row) const {
    if (!iterator.NextRow(row) || row.GetCount() != int64_t(mWidth) * mValuesPerPixel)
        throw GSimpleException(kBadRow);
}

// Positions must come in ascending order: 3, 4, 5 and 9 give the runs 3 to 5 and 9 to 9.
void GOVInkCoverageScanner::AddToRuns(std::vector<Run>& runs, int32_t x) {
    if (!runs.empty() && runs.back().last + 1 == x)
        runs.back().last = x;
    else
        runs.push_back(Run{x, x});
}

// A run holds the left edges of windows, so its rectangle reaches a window's width past the last
// one: left edges 4 to 6 with a window 3 wide cover x from 4 up to 9, exclusive.
void GOVInkCoverageScanner::AddHitRectangles(const std::vector<Run>& runs, int32_t y,
                                             GTable<Rect>& hits) const {
    for (const Run& run : runs)
        hits.Append(Rect(run.first, y, run.last + mWindowWidth, y + mWindowHeight));
}

bool GOVInkCoverageScanner::ScanPixels(GTable<Rect>& hits) {
    std::vector<Run> runs;
    for (int32_t y = 0; y < mHeight; ++y) {
        ReadRow(*mLeading, mRow);
        const double* values = mRow.GetElements();
        runs.clear();
        for (int32_t x = 0; x < mWidth; ++x) {
            const double* pixel = values + int64_t(x) * mValuesPerPixel;
            bool passes = false;
            // One passing ink is enough for the pixel.
            for (int32_t c = 0; c < mValuesPerPixel && !passes; ++c)
                passes = Passes(pixel[c]);
            if (passes)
                AddToRuns(runs, x);
        }
        if (runs.empty())
            continue;
        AddHitRectangles(runs, y, hits);
        if (mStopAtFirst)
            return true;
    }
    return hits.GetCount() > 0;
}

bool GOVInkCoverageScanner::ScanWindows(GTable<Rect>& hits) {
    if (mHeight < mWindowHeight)
        return false;
    const size_t count = size_t(mWidth) * size_t(mValuesPerPixel);
    mColumnSums.assign(count, 0.0);
    double* sums = mColumnSums.data();
    // Only the leading reader moves while the first band is summed, which is what puts the
    // trailing one a window's height behind.
    for (int32_t y = 0; y < mWindowHeight; ++y) {
        ReadRow(*mLeading, mRow);
        const double* row = mRow.GetElements();
        for (size_t i = 0; i < count; ++i)
            sums[i] += row[i];
    }
    if (ScanBand(0, hits))
        return true;
    GTable<double> leaving;
    // With height 10 and a window 3 high, y runs from 3 to 9. At y = 3 row 3 enters, row 0 leaves
    // and the band's top is 1; the last top is 7.
    for (int32_t y = mWindowHeight; y < mHeight; ++y) {
        ReadRow(*mLeading, mRow);
        ReadRow(*mTrailing, leaving);
        const double* entering = mRow.GetElements();
        const double* left = leaving.GetElements();
        size_t i = 0;
        for (; i + 4 <= count; i += 4) {
            sums[i] += entering[i] - left[i];
            sums[i + 1] += entering[i + 1] - left[i + 1];
            sums[i + 2] += entering[i + 2] - left[i + 2];
            sums[i + 3] += entering[i + 3] - left[i + 3];
        }
        for (; i < count; ++i)
            sums[i] += entering[i] - left[i];
        if (ScanBand(y - mWindowHeight + 1, hits))
            return true;
    }
    return hits.GetCount() > 0;
}

bool GOVInkCoverageScanner::ScanBand(int32_t y, GTable<Rect>& hits) {
    std::vector<Run> runs;
    if (mValuesPerPixel == 1)
        ScanRowSums(runs);
    else
        ScanRowChannels(runs);
    if (runs.empty())
        return false;
    AddHitRectangles(runs, y, hits);
    return mStopAtFirst;
}

void GOVInkCoverageScanner::ScanRowSums(std::vector<Run>& runs) {
    const int32_t w = mWindowWidth;
    if (mWidth < w)
        return;
    const double* columns = mColumnSums.data();
    const double area = double(w) * double(mWindowHeight);
    double sum = 0;
    for (int32_t x = 0; x < w; ++x)
        sum += columns[x];
    for (int32_t x0 = 0;; ++x0) {
        if (Passes(sum / area))
            AddToRuns(runs, x0);
        // Tested before the slide, which would otherwise read a column past the end: 10 columns
        // and a window of 3 give left edges 0 to 7.
        if (x0 + w >= mWidth)
            break;
        sum += columns[x0 + w] - columns[x0];
    }
}

// The same slide as for single sums, with one running sum per ink. Column sums are interleaved, so
// ink c of column x sits at x * n + c.
void GOVInkCoverageScanner::ScanRowChannels(std::vector<Run>& runs) {
    const int32_t w = mWindowWidth;
    const int32_t n = mValuesPerPixel;
    if (mWidth < w)
        return;
    const double* columns = mColumnSums.data();
    const double area = double(w) * double(mWindowHeight);
    mWindowSums.assign(size_t(n), 0.0);
    double* sums = mWindowSums.data();
    for (int32_t x = 0; x < w; ++x)
        for (int32_t c = 0; c < n; ++c)
            sums[c] += columns[int64_t(x) * n + c];
    for (int32_t x0 = 0;; ++x0) {
        bool passes = false;
        for (int32_t c = 0; c < n && !passes; ++c)
            passes = Passes(sums[c] / area);
        if (passes)
            AddToRuns(runs, x0);
        if (x0 + w >= mWidth)
            break;
        const double* entering = columns + int64_t(x0 + w) * n;
        const double* leaving = columns + int64_t(x0) * n;
        for (int32_t c = 0; c < n; ++c)
            sums[c] += entering[c] - leaving[c];
    }
}

// Regions already in the table take part too, so their bounds are worked out first. The bounds
// list runs parallel to the regions and must change with them at every step. It rules out distant
// regions cheaply; where the bounds do touch, the rectangles themselves decide.
void GOVInkCoverageScanner::GroupHitRectangles(const GTable<Rect>& hits, GTable<Region>& regions) {
    using namespace inkcoveragescanner;
    std::vector<Rect> bounds;
    for (int32_t i = 0; i < regions.GetCount(); ++i) {
        Rect box = regions[i].GetCount() > 0 ? regions[i][0] : Rect();
        for (int32_t j = 1; j < regions[i].GetCount(); ++j)
            box = Union(box, regions[i][j]);
        bounds.push_back(box);
    }
    std::vector<int32_t> touching;
    for (int32_t h = 0; h < hits.GetCount(); ++h) {
        const Rect& rect = hits[h];
        touching.clear();
        int32_t firstIndex = -1;
        for (int32_t i = 0; i < regions.GetCount(); ++i) {
            if (!Touches(bounds[size_t(i)], rect))
                continue;
            const int32_t index = TouchingIndex(regions[i], rect);
            if (index < 0)
                continue;
            // Only the first touching region takes the hit, so only its rectangle index is needed
            // later.
            if (touching.empty())
                firstIndex = index;
            touching.push_back(i);
        }
        if (touching.empty()) {
            regions.Append(Region{rect});
            bounds.push_back(rect);
            continue;
        }
        const int32_t first = touching[0];
        Region& target = regions[first];
        Rect& near = target[firstIndex];
        // Stacked rectangles with the same left and right edges grow into one: (2,5,6,6) and
        // (2,6,6,7) become (2,5,6,7), which keeps tall areas to few entries. An all zero rectangle
        // counts as blank and is replaced.
        if (IsAllZero(near))
            near = rect;
        else if (near.mX0 == rect.mX0 && near.mX1 == rect.mX1)
            near = Rect(near.mX0, std::min(near.mY0, rect.mY0), near.mX1,
                        std::max(near.mY1, rect.mY1));
        else
            target.Append(rect);
        bounds[size_t(first)] = Union(bounds[size_t(first)], rect);
        // The hit bridges these regions, so their rectangles are copied into the first one before
        // any region is removed and the indexes shift.
        for (size_t k = 1; k < touching.size(); ++k) {
            const Region& other = regions[touching[k]];
            for (int32_t j = 0; j < other.GetCount(); ++j)
                regions[first].Append(other[j]);
            bounds[size_t(first)] = Union(bounds[size_t(first)], bounds[size_t(touching[k])]);
        }
        // Indexes were collected in ascending order, so removing from the back leaves the
        // remaining ones valid. Entry 0 is the surviving region and is not reached.
        for (size_t k = touching.size() - 1; k >= 1; --k) {
            regions.RemoveAt(touching[k]);
            bounds.erase(bounds.begin() + touching[k]);
        }
    }
}
