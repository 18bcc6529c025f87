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
//
// A row reached further is looked at closer before it is refused: the sweep's cover at a column
// is the signed height of the segments wholly left of it (the winding) and part of the height of
// those reaching the column, and a column's cells sum no more than 512 times the height of the
// segments reaching it. Edges crossing a row one way and back (a hatch of thin rectangles,
// contour lines) keep that small however many they are. This closer look takes the segments
// kept from the start, up to kMaxKeptSegments, and rows counted one by one: in a clip of grouped
// rows, the rows of the groups reached further, up to kMaxCountedRows of them.
class GprRowCrossings {
public:
    static constexpr int64_t kMaxRowReach = (int64_t(1) << 21) - 1;
    static constexpr int64_t kMaxCountedRows = int64_t(1) << 16;
    static constexpr size_t kMaxKeptSegments = size_t(1) << 21;
    // Segments in rows looked at closely, over all such rows; more are refused unlooked at.
    static constexpr int64_t kMaxLookedAtPieces = int64_t(1) << 25;

    explicit GprRowCrossings(const GRectBase<int32_t>& clip);

    // A segment from sub-pixel point (x1, y1) to (x2, y2), as the rasterizer is given it; the
    // part outside the clip's rows counts for nothing, as the scan converter drops it.
    void Add(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Throws GprSimpleException::kPageTooComplex when a row is reached further than its sums
    // hold.
    void Check() const;

private:
    struct Segment {
        int32_t x1;
        int32_t y1;
        int32_t x2;
        int32_t y2;
    };
    // A column where the bound on a row's sums changes: by reach to the segments reaching
    // columns from here on and by winding to those wholly left of it.
    struct ColumnStep {
        int32_t column;
        int32_t reach;
        int32_t winding;
    };

    void CountRows(int64_t ya, int64_t yb);
    // Adds reach to the groups first to last (group indices), as a difference.
    void AddToGroups(int64_t first, int64_t last, int64_t reach);
    // Whether rows counted past the limit all keep their sums inside 32 bits.
    bool RowsHoldTheirSums() const;
    // The rows (from the clip's first) reached further than the limit, in order: in a clip of
    // grouped rows, those of the groups so reached counted one by one. False when those groups
    // hold more than kMaxCountedRows rows or counting them takes more than kMaxLookedAtPieces
    // pieces of segments in groups.
    bool RowsReachedFurther(std::vector<int64_t>& rows) const;
    void AddRowSteps(const Segment& segment, int64_t row, std::vector<ColumnStep>& steps) const;
    // Lines drawn again by the scan converter: how many times the segment is drawn.
    int64_t LayersOf(const Segment& segment) const;

    int64_t mTop = 0;    // sub-pixel y of the clip's first row
    int64_t mBottom = 0; // sub-pixel y of the clip's end
    int64_t mLeft = 0;   // sub-pixel x of the clip's sides
    int64_t mRight = 0;
    int64_t mFirstRow = 0;
    int64_t mGroups = 0;
    int32_t mShift = 0; // rows of a group: 2^mShift
    int64_t mLimit = 0; // kMaxRowReach over the scan converter's layers
    int64_t mTotal = 0;
    bool mKeptAll = true;        // mKept holds every segment reaching the clip's rows
    std::vector<Segment> mKept;  // the segments, for the rows' count and their closer look
    std::vector<int64_t> mReach; // per group, as differences: how far its rows are reached
};
