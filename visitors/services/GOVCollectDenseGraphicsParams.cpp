/*
 * Estimates how densely path points are packed in an area, as a point count and a radius written
 * through two caller-supplied pointers. Entering a page starts a fresh grid, each visited path
 * adds its points to the cells, and leaving the page evaluates them. The evaluation looks for a
 * window of 5 by 5 cells without points and, while it finds one, merges the cells two by two and
 * tries again. Grid, cell size and row and column counts are shared by all these steps and have to
 * change together.
 */
#include "visitors/services/GOVCollectDenseGraphicsParams.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"

#include <cmath>
#include <limits>

namespace {

// Path kinds come with the contents they stand in and with the clipping objects.
constexpr int32_t kDenseGraphicsClipKinds = 47;
// Side of the search window in cells. The offsets 2 and 3 in SmallestWindowCount and the row test
// in Evaluate are derived from it, so they must be changed along with it.
constexpr int32_t kDenseGraphicsWindow = 5;

// The cell index of a quotient: its integer part, clamped into 0..last. A quotient that is no
// finite number (a zero-size or unbounded area) is clamped like the others, NaN to 0.
int32_t DenseGraphicsCellIndex(double quotient, int32_t last) {
    // The range is settled before the cast, because converting NaN or a value too large for the
    // integer is undefined.
    if (std::isnan(quotient) || quotient < 0)
        return 0;
    if (quotient >= static_cast<double>(last))
        return last;
    return static_cast<int32_t>(quotient);
}

bool DenseGraphicsAreaIsUnbounded(const GRectBase<double>& area) {
    return std::isinf(area.mX0) || std::isinf(area.mY0) || std::isinf(area.mX1) ||
           std::isinf(area.mY1);
}

} // namespace

// Keeps the two pointers without owning them, so their targets must live until the last page has
// been left. Either may be null; that result is then not written.
GOVCollectDenseGraphicsParams::GOVCollectDenseGraphicsParams(const GRectBase<double>& area,
                                                             int32_t* countOut, double* radiusOut)
    : mCountOut(countOut), mRadiusOut(radiusOut), mArea(area) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(kDenseGraphicsClipKinds));
}

GOVCollectDenseGraphicsParams::~GOVCollectDenseGraphicsParams() = default;

// The clone starts from the area and the same output pointers and does not take over the counts
// gathered so far.
GOVisitorBase* GOVCollectDenseGraphicsParams::Clone() const {
    return new GOVCollectDenseGraphicsParams(mArea, mCountOut, mRadiusOut);
}

int32_t GOVCollectDenseGraphicsParams::GetKind() const {
    return kInternal;
}

int32_t GOVCollectDenseGraphicsParams::ModificationFlags() const {
    return 0;
}

bool GOVCollectDenseGraphicsParams::Validate(GString&) const {
    return true;
}

int32_t GOVCollectDenseGraphicsParams::GetCategory() const {
    return 0;
}

bool GOVCollectDenseGraphicsParams::ModifiesDocument() const {
    return false;
}

// Nothing to store: area and outputs come from the constructor.
void GOVCollectDenseGraphicsParams::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCollectDenseGraphicsParams::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Each page starts over, so after several pages the outputs describe the last one left.
void GOVCollectDenseGraphicsParams::VisitPage(GOPage*) {
    StartGrid();
}

void GOVCollectDenseGraphicsParams::VisitPathBase(GOPathBase* pathBase) {
    if (pathBase != nullptr)
        CountPathPoints(*pathBase);
}

void GOVCollectDenseGraphicsParams::LeavePage(GOPage*) {
    Evaluate();
}

void GOVCollectDenseGraphicsParams::StartGrid() {
    mColumns = kStartCells;
    mRows = kStartCells;
    // With infinite cells each accepted point divides to 0 or NaN and lands in cell 0, 0, and the
    // radius comes out infinite.
    if (DenseGraphicsAreaIsUnbounded(mArea)) {
        mCellWidth = std::numeric_limits<double>::infinity();
        mCellHeight = std::numeric_limits<double>::infinity();
    } else {
        mCellWidth = (mArea.mX1 - mArea.mX0) / kStartCells;
        mCellHeight = (mArea.mY1 - mArea.mY0) / kStartCells;
    }
    mGrid.assign(kStartCells, std::vector<int32_t>(kStartCells, 0));
    mTotal = 0;
}

void GOVCollectDenseGraphicsParams::CountPathPoints(GOPathBase& pathBase) {
    // The path's own matrix comes first, then that of the surrounding content, to bring the points
    // into the coordinates of the area. The second is read from the context stack, so this must
    // run while the path is being visited.
    GMatrix matrix = pathBase.GetMatrix();
    matrix.Concat(GOContextStack::TopContentMatrix());
    GPointBase<double> c1, c2, end;
    const int32_t count = pathBase.GetSubPathCount();
    for (int32_t i = 0; i < count; ++i) {
        GOPathSegments segments = pathBase.GetSubPath(i)->GetSegments();
        segments.Transform(matrix);
        GOPathSegmentReader reader(segments);
        while (reader.Next()) {
            switch (reader.GetOpcode()) {
            case GOPathSegmentReader::kMoveTo:
            case GOPathSegmentReader::kLineTo:
                AddPoint(reader.GetPoint().mX, reader.GetPoint().mY);
                break;
            // A rectangle counts its four corners, as if it had been drawn with lines.
            case GOPathSegmentReader::kRect: {
                const GRectBase<double>& box = reader.GetRectBox();
                AddPoint(box.mX0, box.mY0);
                AddPoint(box.mX1, box.mY0);
                AddPoint(box.mX1, box.mY1);
                AddPoint(box.mX0, box.mY1);
                break;
            }
            // Control points count like end points even though the curve need not touch them:
            // three for a full curve, two for the short forms below.
            case GOPathSegmentReader::kCurveTo:
                reader.GetCurvePoints(c1, c2, end);
                AddPoint(c1.mX, c1.mY);
                AddPoint(c2.mX, c2.mY);
                AddPoint(end.mX, end.mY);
                break;
            case GOPathSegmentReader::kCurveToV:
            case GOPathSegmentReader::kCurveToY:
                reader.GetTwoPoints(c1, end);
                AddPoint(c1.mX, c1.mY);
                AddPoint(end.mX, end.mY);
                break;
            default:
                // A closepath adds no point; a stray byte has none.
                break;
            }
        }
    }
}

void GOVCollectDenseGraphicsParams::AddPoint(double x, double y) {
    // Edges belong to the area. The negated test also rejects NaN coordinates, and the empty check
    // ignores points that arrive before a grid exists.
    if (mGrid.empty() || !(mArea.mX0 <= x && x <= mArea.mX1 && mArea.mY0 <= y && y <= mArea.mY1))
        return;
    // With cells 10 wide from 100, x = 137 gives 3.7 and so column 3. A point on the far edge
    // gives the column count itself and is clamped into the last column.
    const int32_t column = DenseGraphicsCellIndex((x - mArea.mX0) / mCellWidth, mColumns - 1);
    const int32_t row = DenseGraphicsCellIndex((y - mArea.mY0) / mCellHeight, mRows - 1);
    int32_t& cell = mGrid.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    // Cell and total stop growing together, so neither can wrap around.
    if (cell < std::numeric_limits<int32_t>::max() &&
        mTotal < std::numeric_limits<int32_t>::max()) {
        ++cell;
        ++mTotal;
    }
}

// Positions outside the grid read as 0 instead of throwing.
int32_t GOVCollectDenseGraphicsParams::GetCell(int32_t row, int32_t column) const {
    if (row < 0 || column < 0 || row >= mRows || column >= mColumns ||
        static_cast<size_t>(row) >= mGrid.size())
        return 0;
    return mGrid[static_cast<size_t>(row)].at(static_cast<size_t>(column));
}

void GOVCollectDenseGraphicsParams::WriteOuts(bool atLeastOne) {
    // The window's side for a square cell of equal area: cells of 4 by 9 give 5 * 6 = 30.
    if (mRadiusOut != nullptr)
        *mRadiusOut = kDenseGraphicsWindow * std::sqrt(mCellWidth * mCellHeight);
    // 25 times the mean count of a cell, in 64 bits so that a crowded page cannot overflow.
    const int64_t cells = int64_t{mRows} * mColumns;
    // Multiplying before dividing keeps the precision: 300 points on 20 by 20 cells give 7500 /
    // 400 = 18, where dividing first would give 0.
    int64_t count =
        cells > 0 ? int64_t{kDenseGraphicsWindow * kDenseGraphicsWindow} * mTotal / cells : 0;
    // Lifts a mean that was cut to 0 up to 1.
    if (atLeastOne && count < 2)
        count = 1;
    if (mCountOut != nullptr)
        *mCountOut = static_cast<int32_t>(count);
}

// Here r is the middle row of a window but c its left column, so a 10 by 10 grid has 6 * 6
// positions. A grid too small for a window returns the largest value, which the caller takes as
// "no empty window".
int64_t GOVCollectDenseGraphicsParams::SmallestWindowCount() const {
    int64_t smallest = std::numeric_limits<int64_t>::max();
    for (int32_t r = 2; r <= mRows - 3; ++r) {
        for (int32_t c = 0; c <= mColumns - kDenseGraphicsWindow; ++c) {
            int64_t sum = 0;
            for (int32_t row = r - 2; row <= r + 2; ++row)
                for (int32_t column = c; column < c + kDenseGraphicsWindow; ++column)
                    sum += mGrid.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
            if (sum < smallest)
                smallest = sum;
        }
    }
    return smallest;
}

// The first write gives the plain mean for the starting grid. Later writes happen only after an
// empty window was found and before merging, so the final outputs describe the last grid that
// still had one, not the grid on which the search stopped.
void GOVCollectDenseGraphicsParams::Evaluate() {
    WriteOuts(false);
    for (;;) {
        // With four rows or fewer no window fits.
        if (mRows - 2 <= 2)
            return;
        if (SmallestWindowCount() > 0)
            return;
        WriteOuts(true);
        if (!Coarsen())
            return;
    }
}

bool GOVCollectDenseGraphicsParams::Coarsen() {
    // Ten is the smallest size that is halved, as it leaves 5, just enough for one window.
    if (mColumns <= 9 || mRows <= 9)
        return false;
    const int32_t rows = mRows / 2;
    const int32_t columns = mColumns / 2;
    // Pairs are taken from the last row and the right column: an odd row or column left over
    // is the first one.
    const int32_t rowOffset = mRows - 2 * rows;
    // With 25 columns there are 12 pairs and the offset is 1: merged column 0 takes columns 1 and
    // 2, the last one 23 and 24.
    const int32_t columnOffset = mColumns - 2 * columns;
    std::vector<std::vector<int32_t>> merged(static_cast<size_t>(rows),
                                             std::vector<int32_t>(static_cast<size_t>(columns), 0));
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            // Four full 32-bit cells can exceed the 32-bit range, so the sum is wider and is
            // clamped when stored.
            int64_t sum = 0;
            for (int32_t dr = 0; dr < 2; ++dr)
                for (int32_t dc = 0; dc < 2; ++dc)
                    sum += mGrid.at(static_cast<size_t>(rowOffset + 2 * r + dr))
                               .at(static_cast<size_t>(columnOffset + 2 * c + dc));
            merged[static_cast<size_t>(r)][static_cast<size_t>(c)] = static_cast<int32_t>(
                sum < std::numeric_limits<int32_t>::max() ? sum
                                                          : std::numeric_limits<int32_t>::max());
        }
    }
    // The counts must follow the swap at once, since the loops over the grid take their bounds
    // from them.
    mGrid.swap(merged);
    mRows = rows;
    mColumns = columns;
    // Doubling both sides doubles the radius of the next write. The total is unchanged, so with
    // 400 points the count goes from 25 on 20 by 20 cells to 100 on 10 by 10.
    mCellWidth *= 2;
    mCellHeight *= 2;
    return true;
}
