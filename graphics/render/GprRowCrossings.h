#pragma once

#include "core/geometry/GRectBase.h"

#include <cstdint>
#include <utility>
#include <vector>

// How far the segments of an outline reach into each row of the clip, for the scan converter's
// integer sums. Each segment adds to the cells of a row at most 512 times the height it crosses
// in that row (sub-pixel units) and to the row's cover (its winding times 256) that height; the
// sweep forms (cover << 9) - area in 32 bits. A row the segments cross to no more than
// kMaxRowReach in all, times the layers in which the scan converter draws lines of 16384 pixels
// and more again, keeps every sum inside 32 bits. The rows are counted only once the segments
// reach further than that in all; clips of more than kMaxCountedRows rows are counted in groups
// of rows, each segment counting in a group as far as it reaches the group's row it reaches
// furthest.
class GprRowCrossings {
public:
    static constexpr int64_t kMaxRowReach = (int64_t(1) << 21) - 1;
    static constexpr int64_t kMaxCountedRows = int64_t(1) << 16;

    explicit GprRowCrossings(const GRectBase<int32_t>& clip);

    // A segment from sub-pixel row coordinate y1 to y2; the part outside the clip's rows
    // counts for nothing, as the scan converter drops it.
    void Add(int32_t y1, int32_t y2);
    // Throws GprSimpleException::kPageTooComplex when a row is reached further than its sums
    // hold.
    void Check() const;

private:
    void CountRows(int64_t ya, int64_t yb);
    // Adds reach to the groups first to last (group indices), as a difference.
    void AddToGroups(int64_t first, int64_t last, int64_t reach);

    int64_t mTop = 0;    // sub-pixel y of the clip's first row
    int64_t mBottom = 0; // sub-pixel y of the clip's end
    int64_t mFirstRow = 0;
    int64_t mGroups = 0;
    int32_t mShift = 0; // rows of a group: 2^mShift
    int64_t mLimit = 0; // kMaxRowReach over the scan converter's layers
    int64_t mTotal = 0;
    std::vector<std::pair<int32_t, int32_t>> mPending; // segments before the rows are counted
    std::vector<int64_t> mReach; // per group, as differences: how far its rows are reached
};
