/*
 * Delivers a rectangular window of an upstream image that is read strictly in order. mColumn and
 * mRow hold the upstream position of the next pixel. SkipToWindow advances it into the window by
 * reading and dropping the pixels between, and ReadPixels then takes no more than the rest of that
 * row. The skips depend on the upstream's width, so SetUpstream records it before any reading, and
 * Rewind resets the upstream and the position together.
 */
#include "graphics/objectcolour/GOImageCropFilter.h"

#include <algorithm>

namespace {

// Pixels discarded per upstream read, so that skipping a long stretch needs no table of its size.
constexpr int64_t kCropDiscardBatch = 65536;

} // namespace

GOImageCropFilter::GOImageCropFilter(std::unique_ptr<GOImageFilter> upstream, const Rect& rect)
    : GOImageChainingFilter(nullptr), mRect(rect) {
    // The base starts without an upstream so that SetUpstream can derive the size and row skip
    // from mRect, which is already set here.
    if (upstream)
        SetUpstream(std::move(upstream));
}

GOImageCropFilter::GOImageCropFilter(const GOImageCropFilter& other)
    : GOImageChainingFilter(other), mRect(other.mRect), mWidth(other.mWidth),
      mHeight(other.mHeight), mColumn(other.mColumn), mRow(other.mRow), mRowSkip(other.mRowSkip) {}

GOImageCropFilter::~GOImageCropFilter() = default;

std::unique_ptr<GOImageFilter> GOImageCropFilter::Clone() {
    return std::make_unique<GOImageCropFilter>(*this);
}

bool GOImageCropFilter::IsUnbounded() const {
    return mRect.mLeft == INT_MIN || mRect.mTop == INT_MIN || mRect.mRight == INT_MAX ||
           mRect.mBottom == INT_MAX;
}

void GOImageCropFilter::GetSize(std::pair<int32_t, int32_t>& size) {
    if (IsUnbounded()) {
        size = {INT_MIN, INT_MIN};
        return;
    }
    // Both bounds are inclusive, hence the 1: left 10 and right 19 give 10. The 64-bit difference
    // cannot overflow for distant bounds.
    const int64_t width = int64_t(mRect.mRight) - mRect.mLeft + 1;
    const int64_t height = int64_t(mRect.mBottom) - mRect.mTop + 1;
    size = {int32_t(std::clamp<int64_t>(width, INT_MIN, INT_MAX)),
            int32_t(std::clamp<int64_t>(height, INT_MIN, INT_MAX))};
}

void GOImageCropFilter::SetUpstream(std::unique_ptr<GOImageFilter> upstream) {
    if (upstream && upstream.get() != GetUpstream()) {
        std::pair<int32_t, int32_t> size(0, 0);
        upstream->GetSize(size);
        mWidth = size.first;
        mHeight = size.second;
        // For a width of 100, left 10 and right 19 this is 90: 80 pixels after the window and 10
        // before it in the next row.
        mRowSkip = int64_t(mRect.mLeft) + mWidth - mRect.mRight - 1;
    }
    GOImageChainingFilter::SetUpstream(std::move(upstream));
}

bool GOImageCropFilter::Discard(int64_t pixels) {
    while (pixels > 0) {
        const int32_t batch = int32_t(std::min(pixels, kCropDiscardBatch));
        if (!Upstream().ReadPixels(mScratch, batch))
            return false;
        const int32_t components = std::max<int32_t>(1, Upstream().GetComponentCount());
        const int64_t got = mScratch.GetCount() / components;
        // A short read is followed by another for the remainder, but a read of nothing must end
        // the loop or it would never finish.
        if (got <= 0)
            return false;
        pixels -= got;
    }
    return true;
}

bool GOImageCropFilter::SkipToWindow() {
    if (mRow > mRect.mBottom)
        return false;
    int64_t skip = 0;
    int64_t column = mColumn;
    int64_t row = mRow;
    if (row < mRect.mTop) {
        // Whole rows before the rectangle; a negative top never gets here.
        while (row < mRect.mTop) {
            if (mWidth <= 0 || !Discard(mWidth))
                return false;
            ++row;
        }
        column = mRect.mLeft;
        skip = mRect.mLeft;
    } else if (column == 0 && row == 0 && mRect.mTop == 0) {
        column = mRect.mLeft;
        skip = mRect.mLeft;
    }
    // The previous row is used up, so the skip crosses to the left edge of the next one.
    if (column > mRect.mRight) {
        skip += mRowSkip;
        column = mRect.mLeft;
        ++row;
    }
    // Stored before the bounds test, so once the row has passed the bottom, later calls stop at
    // the first check.
    mColumn = column;
    mRow = row;
    if (column < mRect.mLeft || column > mRect.mRight || row < mRect.mTop || row > mRect.mBottom)
        return false;
    if (skip >= 1 && !Discard(skip))
        return false;
    return true;
}

bool GOImageCropFilter::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    int64_t left = count;
    while (left > 0) {
        if (!SkipToWindow())
            break;
        // Keeps one upstream read inside the window's row: with right 19 and column 15, at most 5
        // pixels.
        const int64_t inRow = int64_t(mRect.mRight) - mColumn + 1;
        const int32_t m = int32_t(std::min(left, inRow));
        if (!Upstream().ReadPixels(mScratch, m))
            break;
        const int32_t components = std::max<int32_t>(1, Upstream().GetComponentCount());
        const int32_t got = mScratch.GetCount() / components;
        if (got <= 0)
            break;
        mColumn += got;
        values.AppendArray(&mScratch[0], got * components);
        left -= got;
        // A short upstream read ends the call with the pixels gathered so far, which still counts
        // as success.
        if (got < m)
            break;
    }
    return values.GetCount() > 0;
}

void GOImageCropFilter::Rewind() {
    Upstream().Rewind();
    mColumn = 0;
    mRow = 0;
}
