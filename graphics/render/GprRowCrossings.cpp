#include "graphics/render/GprRowCrossings.h"

#include "graphics/render/GprSimpleException.h"

#include <algorithm>

namespace {

// The sub-pixel coordinates the scan converter's clip box saturates to.
constexpr int64_t kClipBoxLimit = (int64_t(1) << 30) - 1;
// A line whose ends lie this many sub-pixels apart or more is drawn whole and again in halves.
constexpr int64_t kRedrawnLineWidth = int64_t(16384) << 8;

int64_t ClampSubpixel(int64_t v) {
    return std::min(kClipBoxLimit, std::max(-kClipBoxLimit, v));
}

int64_t FloorRow(int64_t y) {
    return y >= 0 ? y / 256 : -((255 - y) / 256);
}

} // namespace

GprRowCrossings::GprRowCrossings(const GRectBase<int32_t>& clip) {
    // The scan converter takes a clip box the wrong way round as its normalised one.
    mTop = ClampSubpixel(int64_t(std::min(clip.mY0, clip.mY1)) * 256);
    mBottom = ClampSubpixel(int64_t(std::max(clip.mY0, clip.mY1)) * 256);
    const int64_t left = ClampSubpixel(int64_t(std::min(clip.mX0, clip.mX1)) * 256);
    const int64_t right = ClampSubpixel(int64_t(std::max(clip.mX0, clip.mX1)) * 256);
    // Clipped lines are no wider than the clip; each halving of one at least kRedrawnLineWidth
    // wide draws it once more.
    int64_t layers = 1;
    for (int64_t width = right - left; width >= kRedrawnLineWidth; width /= 2)
        ++layers;
    mLimit = kMaxRowReach / layers;
    mFirstRow = FloorRow(mTop);
    const int64_t rows = FloorRow(mBottom) - mFirstRow + 1;
    while ((rows >> mShift) >= kMaxCountedRows)
        ++mShift;
    mGroups = (rows >> mShift) + 1;
}

void GprRowCrossings::Add(int32_t y1, int32_t y2) {
    const int64_t ya = std::max<int64_t>(std::min(y1, y2), mTop);
    const int64_t yb = std::min<int64_t>(std::max(y1, y2), mBottom);
    if (ya >= yb)
        return;
    mTotal += yb - ya;
    if (!mReach.empty()) {
        CountRows(ya, yb);
        return;
    }
    mPending.emplace_back(int32_t(ya), int32_t(yb));
    if (mTotal <= mLimit)
        return;
    // Reached further than any row may be in all: from now on the rows are counted.
    mReach.assign(size_t(mGroups + 1), 0);
    for (const auto& segment : mPending)
        CountRows(segment.first, segment.second);
    mPending.clear();
    mPending.shrink_to_fit();
}

void GprRowCrossings::AddToGroups(int64_t first, int64_t last, int64_t reach) {
    mReach[size_t(first)] += reach;
    mReach[size_t(last + 1)] -= reach;
}

void GprRowCrossings::CountRows(int64_t ya, int64_t yb) {
    // A segment reaches no row further than 256 or than its height: a group takes that much
    // of each segment in it, at most what the segment crosses of the group's rows.
    const int64_t groupFirst = (FloorRow(ya) - mFirstRow) >> mShift;
    const int64_t groupLast = (FloorRow(yb - 1) - mFirstRow) >> mShift;
    if (groupFirst == groupLast) {
        AddToGroups(groupFirst, groupFirst, std::min<int64_t>(256, yb - ya));
        return;
    }
    const int64_t firstEnd = (mFirstRow + ((groupFirst + 1) << mShift)) * 256;
    const int64_t lastStart = (mFirstRow + (groupLast << mShift)) * 256;
    AddToGroups(groupFirst, groupFirst, std::min<int64_t>(256, firstEnd - ya));
    AddToGroups(groupLast, groupLast, std::min<int64_t>(256, yb - lastStart));
    if (groupLast - groupFirst > 1)
        AddToGroups(groupFirst + 1, groupLast - 1, 256);
}

void GprRowCrossings::Check() const {
    if (mTotal <= mLimit)
        return;
    int64_t reach = 0;
    for (int64_t group = 0; group < mGroups; ++group) {
        reach += mReach[size_t(group)];
        if (reach > mLimit)
            throw GprSimpleException(GprSimpleException::kPageTooComplex);
    }
}
