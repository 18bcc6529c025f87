#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>

class GOTilingColorSpace;
class GprScanlines;

// The cells of a tiling pattern that can touch a coverage, row by row and each row from left to
// right, with each cell's coverage on the band and the matrix its content is drawn with.
class GprTileIterator {
public:
    // The base matrix is the space the pattern's /Matrix is given in (the blender's content
    // matrix followed by its device matrix).
    GprTileIterator(GOTilingColorSpace* pattern, const GprScanlines& coverage,
                    const GMatrix& baseMatrix);
    ~GprTileIterator();

    // Advances to the next cell; false once all have been visited. Called before the first.
    bool Next();
    // The current cell's coverage (of out's flavour), clipped to the coverage's bounds, and the
    // matrix to draw its content with.
    void CurrentTile(GprScanlines& out, GMatrix& matrix) const;
    // The matrix CurrentTile gives, without the coverage.
    void CurrentMatrix(GMatrix& matrix) const;
    // Whether the current cell's reach (CurrentReach) lies inside the coverage's bounds: its
    // coverage is then the outline's own, which no clipping cuts, and that of a cell a whole
    // number of pixels away from another such cell is the other's moved by those pixels.
    bool CurrentTileInside() const;
    // Where the current cell lies in device pixels from the cell of column 0, row 0: its content
    // is that cell's content moved by (x, y).
    void CurrentOffset(double& x, double& y) const;
    // The pixels the current cell's coverage can reach, a pixel to spare each way and not
    // clipped (x1 and y1 exclusive); false, out untouched, when its corners are not finite.
    bool CurrentReach(GRectBase<int32_t>& out) const;
    // The reach of the cell of column 0, row 0, as CurrentReach gives it, and that cell's whole
    // coverage (of out's flavour) clipped to its reach alone, not to the coverage's bounds: the
    // cell whose rendering is stamped onto the others when cells are moved to whole pixels.
    bool OriginReach(GRectBase<int32_t>& out) const;
    void OriginTile(GprScanlines& out) const;

    int32_t GetFirstColumn() const { return mI0; }
    int32_t GetColumnEnd() const { return mI1; }
    int32_t GetFirstRow() const { return mJ0; }
    int32_t GetRowEnd() const { return mJ1; }
    int32_t GetColumn() const { return mColumn; }
    int32_t GetRow() const { return mRow; }
    // The number of cells, as a 64-bit count.
    int64_t GetCellCount() const;

    // lo = floor(min(u, v) - 0.001), end = ceil(max(u, v) + 0.001), clamped to 32 bits.
    static void CellRange(double u, double v, int32_t& lo, int32_t& end);

private:
    // The reach of the cell moved by (dx, dy) in pattern space from the cell of column 0, row 0.
    bool ReachOf(double dx, double dy, GRectBase<int32_t>& out) const;

    GSharedObject<GOTilingColorSpace> mPattern;
    GMatrix mBase;
    int32_t mI0;
    int32_t mI1;
    int32_t mJ0;
    int32_t mJ1;
    int32_t mColumn;
    int32_t mRow;
    GRectBase<int32_t> mClip;
    // The pattern's /Matrix, /BBox and steps, read once.
    GMatrix mPatternMatrix;
    GRectBase<double> mCellBox;
    double mXStep;
    double mYStep;
};
