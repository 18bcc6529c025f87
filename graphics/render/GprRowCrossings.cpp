#include "graphics/render/GprRowCrossings.h"

#include "graphics/render/GprSimpleException.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The sub-pixel coordinates the scan converter's clip box saturates to.
constexpr int64_t kClipBoxLimit = (int64_t(1) << 30) - 1;
// A line whose ends lie this many sub-pixels apart or more is drawn whole and again in halves.
constexpr int64_t kRedrawnLineWidth = int64_t(16384) << 8;
// The most that a column's winding and twice its segments' height may come to: 512 times it
// stays inside 32 bits.
constexpr int64_t kMaxColumnSum = int64_t(INT32_MAX) / 512;

int64_t ClampSubpixel(int64_t v) {
    return std::min(kClipBoxLimit, std::max(-kClipBoxLimit, v));
}

// The cell (row or column) of a sub-pixel coordinate.
int64_t FloorCell(int64_t v) {
    return v >= 0 ? v / 256 : -((255 - v) / 256);
}

} // namespace

GprRowCrossings::GprRowCrossings(const GRectBase<int32_t>& clip) {
    // The scan converter takes a clip box the wrong way round as its normalised one.
    mTop = ClampSubpixel(int64_t(std::min(clip.mY0, clip.mY1)) * 256);
    mBottom = ClampSubpixel(int64_t(std::max(clip.mY0, clip.mY1)) * 256);
    mLeft = ClampSubpixel(int64_t(std::min(clip.mX0, clip.mX1)) * 256);
    mRight = ClampSubpixel(int64_t(std::max(clip.mX0, clip.mX1)) * 256);
    // Clipped lines are no wider than the clip; each halving of one at least kRedrawnLineWidth
    // wide draws it once more.
    int64_t layers = 1;
    for (int64_t width = mRight - mLeft; width >= kRedrawnLineWidth; width /= 2)
        ++layers;
    mLimit = kMaxRowReach / layers;
    mFirstRow = FloorCell(mTop);
    const int64_t rows = FloorCell(mBottom) - mFirstRow + 1;
    while ((rows >> mShift) >= kMaxCountedRows)
        ++mShift;
    mGroups = (rows >> mShift) + 1;
}

void GprRowCrossings::Add(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int64_t ya = std::max<int64_t>(std::min(y1, y2), mTop);
    const int64_t yb = std::min<int64_t>(std::max(y1, y2), mBottom);
    if (ya >= yb)
        return;
    mTotal += yb - ya;
    if (mKeptAll) {
        if (mKept.size() < kMaxKeptSegments) {
            mKept.push_back({x1, y1, x2, y2});
        } else {
            mKeptAll = false;
            mKept.clear();
            mKept.shrink_to_fit();
        }
    }
    if (!mReach.empty()) {
        CountRows(ya, yb);
        return;
    }
    if (mTotal <= mLimit)
        return;
    // Reached further than any row may be in all: from now on the rows are counted. Segments
    // reaching no further than the limit in all are fewer than the segments kept.
    mReach.assign(size_t(mGroups + 1), 0);
    for (const Segment& segment : mKept) {
        CountRows(std::max<int64_t>(std::min(segment.y1, segment.y2), mTop),
                  std::min<int64_t>(std::max(segment.y1, segment.y2), mBottom));
    }
}

void GprRowCrossings::AddToGroups(int64_t first, int64_t last, int64_t reach) {
    mReach[size_t(first)] += reach;
    mReach[size_t(last + 1)] -= reach;
}

void GprRowCrossings::CountRows(int64_t ya, int64_t yb) {
    // A segment reaches no row further than 256 or than its height: a group takes that much
    // of each segment in it, at most what the segment crosses of the group's rows.
    const int64_t groupFirst = (FloorCell(ya) - mFirstRow) >> mShift;
    const int64_t groupLast = (FloorCell(yb - 1) - mFirstRow) >> mShift;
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

int64_t GprRowCrossings::LayersOf(const Segment& segment) const {
    const int64_t x1 = std::min(mRight, std::max(mLeft, int64_t(segment.x1)));
    const int64_t x2 = std::min(mRight, std::max(mLeft, int64_t(segment.x2)));
    // The larger half of a line drawn again is half its width rounded up.
    int64_t layers = 1;
    for (int64_t width = std::abs(x2 - x1); width >= kRedrawnLineWidth; width = (width + 1) / 2)
        ++layers;
    return layers;
}

void GprRowCrossings::AddRowSteps(const Segment& segment, int64_t row,
                                  std::vector<ColumnStep>& steps) const {
    const int64_t rowTop = (mFirstRow + row) * 256;
    const int64_t ya = std::max<int64_t>(std::max(rowTop, mTop), std::min(segment.y1, segment.y2));
    const int64_t yb =
        std::min<int64_t>(std::min(rowTop + 256, mBottom), std::max(segment.y1, segment.y2));
    if (ya >= yb)
        return;
    // Where the segment runs in the row, to a sub-pixel or so: a column more either side. The
    // clip takes what lies beside it onto its sides.
    const int64_t x1 = segment.x1;
    const int64_t y1 = segment.y1;
    const int64_t dx = int64_t(segment.x2) - x1;
    const int64_t dy = int64_t(segment.y2) - y1;
    const int64_t xa = x1 + (ya - y1) * dx / dy;
    const int64_t xb = x1 + (yb - y1) * dx / dy;
    const int64_t leftColumn = FloorCell(mLeft);
    const int64_t rightColumn = FloorCell(mRight);
    const int64_t first =
        std::max(leftColumn, std::min(rightColumn, FloorCell(std::min(xa, xb)) - 1));
    const int64_t last =
        std::max(leftColumn, std::min(rightColumn, FloorCell(std::max(xa, xb)) + 1));
    const int64_t layers = LayersOf(segment);
    const int64_t height = yb - ya;
    const int64_t reach = layers * height;
    steps.push_back({int32_t(first), int32_t(reach), 0});
    // A line drawn again may add to the winding more than its height: it counts as reaching
    // every column right of it.
    if (layers == 1)
        steps.push_back({int32_t(last + 1), int32_t(-reach), int32_t(dy > 0 ? height : -height)});
}

bool GprRowCrossings::RowsReachedFurther(std::vector<int64_t>& rows) const {
    std::vector<int64_t> groups; // those reached further than the limit, in order
    int64_t reach = 0;
    for (int64_t group = 0; group < mGroups; ++group) {
        reach += mReach[size_t(group)];
        if (reach > mLimit)
            groups.push_back(group);
    }
    if (mShift == 0) {
        rows = std::move(groups);
        return true;
    }
    // A group counts each segment as far as it reaches the group's row it reaches furthest: its
    // rows are counted one by one, as differences, from the segments crossing them.
    const int64_t rowsPerGroup = int64_t(1) << mShift;
    if (int64_t(groups.size()) * rowsPerGroup > kMaxCountedRows)
        return false;
    std::vector<int64_t> rowReach(groups.size() * size_t(rowsPerGroup + 1), 0);
    int64_t pieces = 0;
    for (const Segment& s : mKept) {
        const int64_t ya = std::max<int64_t>(std::min(s.y1, s.y2), mTop);
        const int64_t yb = std::min<int64_t>(std::max(s.y1, s.y2), mBottom);
        if (ya >= yb)
            continue;
        const int64_t rowFirst = FloorCell(ya) - mFirstRow;
        const int64_t rowLast = FloorCell(yb - 1) - mFirstRow;
        auto group = std::lower_bound(groups.begin(), groups.end(), rowFirst >> mShift);
        for (; group != groups.end() && *group <= (rowLast >> mShift); ++group) {
            if (++pieces > kMaxLookedAtPieces)
                return false;
            int64_t* local = rowReach.data() + (group - groups.begin()) * (rowsPerGroup + 1);
            const int64_t start = *group << mShift;
            const int64_t first = std::max(rowFirst, start);
            const int64_t last = std::min(rowLast, start + rowsPerGroup - 1);
            // A row takes of the segment what it crosses of the row.
            const auto add = [&](int64_t row, int64_t amount) {
                local[row - start] += amount;
                local[row - start + 1] -= amount;
            };
            if (first == last) {
                const int64_t rowTop = (mFirstRow + first) * 256;
                add(first, std::min(yb, rowTop + 256) - std::max(ya, rowTop));
                continue;
            }
            const int64_t firstTop = (mFirstRow + first) * 256;
            const int64_t lastTop = (mFirstRow + last) * 256;
            add(first, firstTop + 256 - std::max(ya, firstTop));
            add(last, std::min(yb, lastTop + 256) - lastTop);
            if (last - first > 1) {
                local[first + 1 - start] += 256;
                local[last - start] -= 256;
            }
        }
    }
    rows.clear();
    for (size_t g = 0; g < groups.size(); ++g) {
        const int64_t* local = rowReach.data() + g * size_t(rowsPerGroup + 1);
        int64_t rowTotal = 0;
        for (int64_t k = 0; k < rowsPerGroup; ++k) {
            rowTotal += local[k];
            if (rowTotal > mLimit)
                rows.push_back((groups[g] << mShift) + k);
        }
    }
    return true;
}

bool GprRowCrossings::RowsHoldTheirSums() const {
    if (!mKeptAll)
        return false;
    std::vector<int64_t> rows; // those reached further than the limit, in order
    if (!RowsReachedFurther(rows))
        return false;
    // The segments in the order of the first row they reach.
    std::vector<std::pair<int64_t, size_t>> order;
    order.reserve(mKept.size());
    for (size_t i = 0; i < mKept.size(); ++i) {
        const Segment& s = mKept[i];
        const int64_t ya = std::max<int64_t>(std::min(s.y1, s.y2), mTop);
        order.emplace_back(FloorCell(ya) - mFirstRow, i);
    }
    std::sort(order.begin(), order.end());
    std::vector<size_t> active;
    std::vector<ColumnStep> steps;
    size_t next = 0;
    int64_t pieces = 0;
    for (const int64_t row : rows) {
        while (next < order.size() && order[next].first <= row)
            active.push_back(order[next++].second);
        // Segments that end above the row leave it.
        const int64_t rowTop = (mFirstRow + row) * 256;
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](size_t i) {
                                        const Segment& s = mKept[i];
                                        return std::max(s.y1, s.y2) <= rowTop;
                                    }),
                     active.end());
        pieces += int64_t(active.size());
        if (pieces > kMaxLookedAtPieces)
            return false;
        steps.clear();
        for (const size_t i : active)
            AddRowSteps(mKept[i], row, steps);
        std::sort(steps.begin(), steps.end(),
                  [](const ColumnStep& a, const ColumnStep& b) { return a.column < b.column; });
        int64_t columnReach = 0;
        int64_t winding = 0;
        for (size_t i = 0; i < steps.size();) {
            const int32_t column = steps[i].column;
            for (; i < steps.size() && steps[i].column == column; ++i) {
                columnReach += steps[i].reach;
                winding += steps[i].winding;
            }
            if (std::abs(winding) + 2 * columnReach > kMaxColumnSum)
                return false;
        }
    }
    return true;
}

void GprRowCrossings::Check() const {
    if (mTotal <= mLimit)
        return;
    int64_t reach = 0;
    for (int64_t group = 0; group < mGroups; ++group) {
        reach += mReach[size_t(group)];
        if (reach > mLimit) {
            if (RowsHoldTheirSums())
                return;
            throw GprSimpleException(GprSimpleException::kPageTooComplex);
        }
    }
}
