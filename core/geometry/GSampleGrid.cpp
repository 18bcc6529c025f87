#include "core/geometry/GSampleGrid.h"

#include "core/streams/GException.h"

namespace {

// "Invalid value passed a parameter".
constexpr int32_t kGSampleGridInvalidParameter = 40017;

} // namespace

GSampleGrid::GSampleGrid(const GTable<double>& ranges, const GTable<int32_t>& counts)
    : mDimensionCount(ranges.GetCount() / 2), mStarted(false), mExhausted(false) {
    // A count below 1 would make a step of a division by zero or less and an odometer that
    // never turns over.
    if (counts.GetCount() < mDimensionCount)
        throw GSimpleException(kGSampleGridInvalidParameter);
    for (int32_t i = 0; i < mDimensionCount; ++i) {
        if (counts[i] < 1)
            throw GSimpleException(kGSampleGridInvalidParameter);
        mCounts.Append(counts[i]);
    }
    Init(ranges);
}

GSampleGrid::GSampleGrid(const GTable<double>& ranges, int32_t count)
    : mDimensionCount(ranges.GetCount() / 2), mStarted(false), mExhausted(false) {
    if (count < 1)
        throw GSimpleException(kGSampleGridInvalidParameter);
    for (int32_t i = 0; i < mDimensionCount; ++i)
        mCounts.Append(count);
    Init(ranges);
}

void GSampleGrid::Init(const GTable<double>& ranges) {
    mMinimum.Reserve(mDimensionCount);
    mMaximum.Reserve(mDimensionCount);
    mStep.Reserve(mDimensionCount);
    for (int32_t i = 0; i < mDimensionCount; ++i) {
        const double minimum = ranges[2 * i];
        const double maximum = ranges[2 * i + 1];
        mMinimum.Append(minimum);
        mMaximum.Append(maximum);
        // A single sample is the maximum itself; no step is taken.
        mStep.Append(mCounts[i] > 1 ? (maximum - minimum) / (mCounts[i] - 1) : 0.0);
    }
}

bool GSampleGrid::NextGridPoint(GTable<double>& point) {
    if (mExhausted)
        return false;
    if (!mStarted) {
        mStarted = true;
        for (int32_t i = 0; i < mDimensionCount; ++i)
            mIndices.Append(0);
    } else {
        int32_t dimension = 0;
        for (; dimension < mDimensionCount; ++dimension) {
            if (++mIndices[dimension] < static_cast<uint32_t>(mCounts[dimension]))
                break;
            mIndices[dimension] = 0;
        }
        if (dimension == mDimensionCount) {
            mExhausted = true;
            return false;
        }
    }
    point.RemoveAll();
    point.Reserve(mDimensionCount);
    for (int32_t i = 0; i < mDimensionCount; ++i) {
        const uint32_t index = mIndices[i];
        point.Append(index + 1 == static_cast<uint32_t>(mCounts[i])
                         ? mMaximum[i]
                         : mMinimum[i] + index * mStep[i]);
    }
    return true;
}
