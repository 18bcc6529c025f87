/*
 * Finds the paths on a page whose nodes crowd together by counting nodes in a grid and judging
 * windows of 5 by 5 cells. VisitPage sizes the grid and scales the threshold, VisitPathBase sorts
 * nodes into cells through AddNode, and LeavePage judges the windows and updates the dense set.
 * The calls have to come in that order, since the later two rely on the validity flag, cell sizes
 * and emptied grid that VisitPage leaves. The dense set belongs to the caller, must outlive the
 * visitor and is changed in LeavePage alone.
 */
#include "visitors/geometry/GOVCollectDenseGraphics.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace collectdensegraphics {

// Columns and rows stay within 31 bits, so that a cell's row and column make one 64-bit key.
const double kMaxCells = 2147483647.0;
// Cells divides the window by a literal 5 and the threshold formula multiplies by 5 * 5; both mean
// this number, so they have to change together.
const int64_t kWindowCells = 5;

// Neither number may be negative, or the column's upper bits would run into the row. Row 2, column
// 3 gives 0x200000003, which LeavePage takes apart again with a shift and a mask.
uint64_t Key(int64_t row, int64_t column) {
    return (uint64_t(row) << 32) | uint64_t(column);
}

// An extent of 595 with a window of 100 gives 29.75, so 29 cells of about 20.5. An extent of 50
// gives 2.5, which is raised to 5 so that one whole window still fits the grid.
int64_t Cells(double extent, double window) {
    const double cells = std::floor(extent / (window / 5));
    return int64_t(std::max(5.0, std::min(cells, kMaxCells)));
}

} // namespace collectdensegraphics

// The cells that hold nodes, by row and column: the path of each node in the cell.
struct GOVCollectDenseGraphics::Grid {
    // A path is listed once for each of its nodes in the cell, so the size of a list is the cell's
    // node count.
    std::unordered_map<uint64_t, std::vector<const GOContentObject*>> cells;
};

GOVCollectDenseGraphics::GOVCollectDenseGraphics(int32_t threshold, double windowSize,
                                                 GOVDenseSet& dense)
    : mThreshold(threshold), mWindowSize(windowSize), mDense(dense), mValid(false), mX0(0), mY0(0),
      mX1(0), mY1(0), mColumns(0), mRows(0), mCellWidth(0), mCellHeight(0), mThresholdCount(0),
      mGrid(new Grid) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOClippingObject::kKind));
}

GOVCollectDenseGraphics::~GOVCollectDenseGraphics() = default;

GOProcessingStrategy& GOVCollectDenseGraphics::GetProcessingStrategy() {
    return mStrategy;
}

GExceptionHandler& GOVCollectDenseGraphics::GetExceptionHandler() {
    return mHandler;
}

void GOVCollectDenseGraphics::VisitPage(GOPage* page) {
    mGrid->cells.clear();
    const GRectBase<double> box = page->GetBox(GOPage::kMediaBox, false, 0);
    mX0 = box.mX0;
    mY0 = box.mY0;
    mX1 = box.mX1;
    mY1 = box.mY1;
    const double width = mX1 - mX0;
    const double height = mY1 - mY0;
    // Cells needs finite extents and a positive window for its division and its conversion to
    // integers. While this is false, VisitPathBase and LeavePage return at once.
    mValid = std::isfinite(width) && std::isfinite(height) && mWindowSize > 0 &&
             std::isfinite(mWindowSize);
    if (!mValid) {
        mColumns = mRows = 0;
        return;
    }
    mColumns = collectdensegraphics::Cells(width, mWindowSize);
    mRows = collectdensegraphics::Cells(height, mWindowSize);
    mCellWidth = width / double(mColumns);
    mCellHeight = height / double(mRows);
    // The threshold is meant for the area of the nominal window, which five by five cells seldom
    // match exactly. A box of 595 by 842 with window 100 has 29 by 42 cells, so the cells cover
    // about 102.6 by 100.2 and a threshold of 100 becomes 102.
    mThresholdCount = std::floor(double(mThreshold) *
                                 (mCellHeight * 5 * 5 * mCellWidth / (mWindowSize * mWindowSize)));
}

void GOVCollectDenseGraphics::AddNode(const GOContentObject* path, double x, double y) {
    // The test is negated so that NaN, which fails these comparisons, is turned away as well.
    if (!(x >= mX0 && x <= mX1 && y >= mY0 && y <= mY1))
        return;
    // Within the box the quotients are at most the counts; a cell of width 0 gives column 0.
    const double columnAt = mCellWidth > 0 ? (x - mX0) / mCellWidth : 0;
    const double rowAt = mCellHeight > 0 ? (y - mY0) / mCellHeight : 0;
    // A node on the right edge gives a quotient equal to the column count and goes into the last
    // column. The cap at 4e18 keeps the conversion to int64_t defined.
    const int64_t column =
        std::min(mColumns - 1, std::max<int64_t>(0, int64_t(std::min(columnAt, 4e18))));
    const int64_t row = std::min(mRows - 1, std::max<int64_t>(0, int64_t(std::min(rowAt, 4e18))));
    mGrid->cells[collectdensegraphics::Key(row, column)].push_back(path);
}

void GOVCollectDenseGraphics::VisitPathBase(GOPathBase* pathBase) {
    if (!mValid)
        return;
    const GOContentObject* owner = pathBase->GetOwnerElement();
    GMatrix matrix = pathBase->GetMatrix();
    matrix.Concat(GOContextStack::TopContentMatrix());
    for (int32_t i = 0; i < pathBase->GetSubPathCount(); ++i) {
        GOPathSegments segments = pathBase->GetSubPath(i)->GetSegments();
        segments.Transform(matrix);
        GOPathSegmentReader reader(segments);
        GPointBase<double> c1, c2, end;
        while (reader.Next()) {
            switch (reader.GetOpcode()) {
            case GOPathSegmentReader::kMoveTo:
            case GOPathSegmentReader::kLineTo:
                AddNode(owner, reader.GetPoint().mX, reader.GetPoint().mY);
                break;
            case GOPathSegmentReader::kRect: {
                const GRectBase<double>& r = reader.GetRectBox();
                AddNode(owner, r.mX0, r.mY0);
                AddNode(owner, r.mX1, r.mY0);
                AddNode(owner, r.mX1, r.mY1);
                AddNode(owner, r.mX0, r.mY1);
                break;
            }
            case GOPathSegmentReader::kCurveTo:
                reader.GetCurvePoints(c1, c2, end);
                AddNode(owner, c1.mX, c1.mY);
                AddNode(owner, c2.mX, c2.mY);
                AddNode(owner, end.mX, end.mY);
                break;
            case GOPathSegmentReader::kCurveToV:
            case GOPathSegmentReader::kCurveToY:
                reader.GetTwoPoints(c1, end);
                AddNode(owner, c1.mX, c1.mY);
                AddNode(owner, end.mX, end.mY);
                break;
            default:
                break;
            }
        }
    }
}

void GOVCollectDenseGraphics::LeavePage(GOPage*) {
    if (!mValid || mGrid->cells.empty())
        return;
    const int64_t window = collectdensegraphics::kWindowCells;
    // The nodes of every window over a cell that holds some, by its top-left cell.
    std::unordered_map<uint64_t, int64_t> windows;
    windows.reserve(mGrid->cells.size() * 4);
    for (const auto& cell : mGrid->cells) {
        const int64_t row = int64_t(cell.first >> 32);
        const int64_t column = int64_t(cell.first & 0xffffffffu);
        const int64_t nodes = int64_t(cell.second.size());
        // A window starting at i covers rows i to i + 4, so those over this cell start between row
        // - 4 and row, as far as they fit the grid. With 29 columns, column 7 lies in windows
        // starting at 3 to 7, and column 28 in the one starting at 24.
        for (int64_t i = std::max<int64_t>(0, row - window + 1); i <= std::min(row, mRows - window);
             ++i)
            for (int64_t j = std::max<int64_t>(0, column - window + 1);
                 j <= std::min(column, mColumns - window); ++j)
                windows[collectdensegraphics::Key(i, j)] += nodes;
    }
    // A cell is marked when a window over it reaches the count.
    std::vector<bool> marked;
    std::vector<const std::vector<const GOContentObject*>*> lists;
    for (const auto& cell : mGrid->cells) {
        const int64_t row = int64_t(cell.first >> 32);
        const int64_t column = int64_t(cell.first & 0xffffffffu);
        bool dense = false;
        // The ranges are the same as above, so the keys looked up exist already and the map does
        // not grow.
        for (int64_t i = std::max<int64_t>(0, row - window + 1);
             !dense && i <= std::min(row, mRows - window); ++i)
            for (int64_t j = std::max<int64_t>(0, column - window + 1);
                 !dense && j <= std::min(column, mColumns - window); ++j)
                dense = double(windows[collectdensegraphics::Key(i, j)]) >= mThresholdCount;
        marked.push_back(dense);
        lists.push_back(&cell.second);
    }
    // All inserting comes before the erasing. A path with nodes in both marked and unmarked cells
    // must end up outside the set, and in mixed order a later marked cell could bring it back.
    for (size_t k = 0; k < lists.size(); ++k)
        if (marked[k])
            mDense.insert(lists[k]->begin(), lists[k]->end());
    for (size_t k = 0; k < lists.size(); ++k)
        if (!marked[k])
            for (const GOContentObject* path : *lists[k])
                mDense.erase(path);
}
