/*
 * Walks, row by row, the grid of pattern cells that may touch a coverage, and gives each cell's
 * outline, matrix, device offset and reach. The constructor maps the coverage's bounds back into
 * pattern space and derives the column and row ranges from them, throwing when these are not
 * finite or hold too many cells. It stops one column before the first cell, so Next must have
 * returned true before a Current method is called; the Origin methods need no Next.
 */
#include "graphics/render/GprTileIterator.h"

#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprSimpleException.h"
#include "model/elements/GOTilingColorSpace.h"

#include <cmath>

namespace {

// More cells than this for one coverage would nest that many renderings of the cell content:
// such a page is too complex to render.
constexpr int64_t kMaxTileCells = int64_t(1) << 20;

// Casting a double outside the int32_t range is undefined, hence the clamp. NaN passes both tests
// and has to be ruled out beforehand.
int32_t ClampToInt32(double v) {
    if (v <= double(INT32_MIN))
        return INT32_MIN;
    if (v >= double(INT32_MAX))
        return INT32_MAX;
    return int32_t(v);
}

} // namespace

// The ends come in either order, as a negative step swaps them. 0.2 and 2.5 give 0 and 3, cells 0
// to 2; the margin keeps a cell that rounding would lose at an edge.
void GprTileIterator::CellRange(double u, double v, int32_t& lo, int32_t& end) {
    if (u < v) {
        lo = ClampToInt32(std::floor(u - 0.001));
        end = ClampToInt32(std::ceil(v + 0.001));
    } else {
        lo = ClampToInt32(std::floor(v - 0.001));
        end = ClampToInt32(std::ceil(u + 0.001));
    }
}

GprTileIterator::GprTileIterator(GOTilingColorSpace* pattern, const GprScanlines& coverage,
                                 const GMatrix& baseMatrix)
    : mPattern(pattern), mBase(baseMatrix), mI0(0), mI1(0), mJ0(0), mJ1(0), mColumn(0), mRow(0),
      mXStep(0), mYStep(0) {
    const GRectBase<int32_t>& bounds = coverage.GetBounds();
    // Returning here leaves all ranges zero, so Next answers false at once.
    if (!pattern || coverage.GetRowCount() == 0 ||
        (bounds.mX0 == 0 && bounds.mY0 == 0 && bounds.mX1 == 0 && bounds.mY1 == 0))
        return;
    mClip = bounds;
    pattern->GetMatrix(mPatternMatrix);
    pattern->GetBBox(mCellBox);
    mXStep = pattern->GetXStep();
    mYStep = pattern->GetYStep();
    GMatrix toDevice = mBase;
    toDevice.PreConcat(mPatternMatrix);
    GMatrix toPattern;
    toDevice.Inverted(toPattern);
    GRectBase<double> r(bounds.mX0, bounds.mY0, bounds.mX1, bounds.mY1);
    r.Transform(toPattern);
    // A box from 0 to 10 with step 10 and bounds from 25 to 42 give 1.5 and 4.2, so columns 1 to
    // 4; column 1 is only margin.
    const double values[4] = {(r.mX0 - mCellBox.mX1) / mXStep, (r.mX1 - mCellBox.mX0) / mXStep,
                              (r.mY0 - mCellBox.mY1) / mYStep, (r.mY1 - mCellBox.mY0) / mYStep};
    // A step of 0 ends up here as an infinity or NaN.
    for (double value : values) {
        if (!std::isfinite(value))
            throw GprSimpleException(GprSimpleException::kPageTooComplex);
    }
    CellRange(values[0], values[1], mI0, mI1);
    CellRange(values[2], values[3], mJ0, mJ1);
    if (GetCellCount() > kMaxTileCells)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    mRow = mJ0;
    mColumn = mI0 - 1;
}

GprTileIterator::~GprTileIterator() = default;

int64_t GprTileIterator::GetCellCount() const {
    return (int64_t(mI1) - int64_t(mI0)) * (int64_t(mJ1) - int64_t(mJ0));
}

bool GprTileIterator::Next() {
    // Keeps further calls after the last cell false, and covers an empty grid.
    if (mRow == mJ1)
        return false;
    ++mColumn;
    if (mColumn >= mI1) {
        mColumn = mI0;
        ++mRow;
    }
    return mRow != mJ1;
}

void GprTileIterator::CurrentTile(GprScanlines& out, GMatrix& matrix) const {
    // Taken from the index rather than summed step by step, so rounding does not build up across
    // the grid.
    const double dx = double(mColumn) * mXStep;
    const double dy = double(mRow) * mYStep;
    const GRectBase<double> cell(mCellBox.mX0 + dx, mCellBox.mY0 + dy, mCellBox.mX1 + dx,
                                 mCellBox.mY1 + dy);
    GMatrix toDevice = mBase;
    toDevice.PreConcat(mPatternMatrix);
    GprTransformedRectToScanlines(cell, toDevice, mClip, out);
    CurrentMatrix(matrix);
}

void GprTileIterator::CurrentMatrix(GMatrix& matrix) const {
    const double dx = double(mColumn) * mXStep;
    const double dy = double(mRow) * mYStep;
    // The inverse of the pattern matrix, the cell's translation, then the pattern matrix.
    GMatrix inverse;
    // The shift is in pattern units but the result applies after the pattern matrix: with a
    // pattern matrix that scales by 2, a dx of 10 becomes a move by 20.
    mPatternMatrix.Inverted(inverse);
    matrix = mPatternMatrix;
    matrix.PreConcat(GMatrix(1, 0, 0, 1, dx, dy));
    matrix.PreConcat(inverse);
}

// The reach carries a pixel of margin, so a cell that just touches the clip's edge counts as cut.
bool GprTileIterator::CurrentTileInside() const {
    GRectBase<int32_t> reach;
    return CurrentReach(reach) && reach.mX0 >= mClip.mX0 && reach.mY0 >= mClip.mY0 &&
           reach.mX1 <= mClip.mX1 && reach.mY1 <= mClip.mY1;
}

void GprTileIterator::CurrentOffset(double& x, double& y) const {
    const double dx = double(mColumn) * mXStep;
    const double dy = double(mRow) * mYStep;
    GMatrix toDevice = mBase;
    toDevice.PreConcat(mPatternMatrix);
    // The translation is left out, since this is the distance from the cell of column 0, row 0,
    // not a position.
    x = toDevice.mA * dx + toDevice.mC * dy;
    y = toDevice.mB * dx + toDevice.mD * dy;
}

bool GprTileIterator::CurrentReach(GRectBase<int32_t>& out) const {
    return ReachOf(double(mColumn) * mXStep, double(mRow) * mYStep, out);
}

bool GprTileIterator::OriginReach(GRectBase<int32_t>& out) const {
    return ReachOf(0, 0, out);
}

// Clipped to the cell's own reach instead of the coverage's bounds, so the outline does not depend
// on what is being painted.
void GprTileIterator::OriginTile(GprScanlines& out) const {
    GRectBase<int32_t> reach;
    if (!OriginReach(reach))
        reach = GRectBase<int32_t>();
    GMatrix toDevice = mBase;
    toDevice.PreConcat(mPatternMatrix);
    GprTransformedRectToScanlines(mCellBox, toDevice, reach, out);
}

bool GprTileIterator::ReachOf(double dx, double dy, GRectBase<int32_t>& out) const {
    GRectBase<double> cell(mCellBox.mX0 + dx, mCellBox.mY0 + dy, mCellBox.mX1 + dx,
                           mCellBox.mY1 + dy);
    GMatrix toDevice = mBase;
    toDevice.PreConcat(mPatternMatrix);
    cell.Transform(toDevice);
    if (!std::isfinite(cell.mX0) || !std::isfinite(cell.mY0) || !std::isfinite(cell.mX1) ||
        !std::isfinite(cell.mY1))
        return false;
    // A cell from 3.2 to 7.5 reaches from 2 to 9.
    out = GRectBase<int32_t>(
        ClampToInt32(std::floor(cell.mX0) - 1), ClampToInt32(std::floor(cell.mY0) - 1),
        ClampToInt32(std::ceil(cell.mX1) + 1), ClampToInt32(std::ceil(cell.mY1) + 1));
    return true;
}
