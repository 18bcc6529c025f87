#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class GprRaster;
class GprScanlines;

// The rendered cells of one tiling-pattern fill, each kept with the device offset it was drawn
// at (GprTileIterator::CurrentOffset). A cell whose offset lies a whole number of pixels from a
// kept one's (within kPhaseTolerance of a pixel each way) shows the same pixels moved by them, so
// each phase of the cell grid is drawn once and then moved to every cell that has it. The kept
// rasters hold at most kValueBudget colour values and are at most kMaxEntries (a grid whose
// steps are no whole number of pixels has as many phases as cells, and each find walks the kept
// ones); past that, cells are drawn where they stand.
// Beside the rasters it keeps, as many again at most, the coverages of cells that no clipping
// cut, under the same offsets: a cell of a kept phase takes the kept coverage moved by the whole
// pixels between them rather than sweeping its outline again.
class GprTileCellCache {
public:
    static constexpr double kPhaseTolerance = 1e-9;
    static constexpr int64_t kValueBudget = int64_t(1) << 20;
    static constexpr int32_t kMaxEntries = 64;

    GprTileCellCache();
    ~GprTileCellCache();
    GprTileCellCache(const GprTileCellCache&) = delete;
    GprTileCellCache& operator=(const GprTileCellCache&) = delete;

    // A kept cell moved onto a cell at offset (x, y) whose pixels within bounds are wanted;
    // null when none is kept at that phase or the moved one misses part of bounds.
    GprRaster* Find(double x, double y, const GRectBase<int32_t>& bounds);
    // Keeps the cell drawn at offset (x, y) when the budget holds it (cell is then empty);
    // otherwise cell stays with the caller.
    void Keep(double x, double y, std::unique_ptr<GprRaster>& cell);

    // The whole pixels from b to a when a - b lies within kPhaseTolerance of a whole number
    // inside the pixel coordinates; false otherwise (NaN and infinities included).
    static bool WholePixelsApart(double a, double b, int32_t& pixels);
    // The whole pixels at or below a - b (the whole number a - b lies within kPhaseTolerance of,
    // where it does) when a - b lies inside the pixel coordinates; false otherwise (NaN and
    // infinities included). A stamped cell moves by them, as MuPDF places its tile at the
    // whole pixel its cell's origin falls in.
    static bool PixelsApartBelow(double a, double b, int32_t& pixels);

    // Whether the renders begun from now on move kept cells and pass over the cells beside
    // every span of the coverage (the default); without, every cell in range is found and drawn
    // onto what lies under it, the path the cache is compared against.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Whether a cell found in no kept one is drawn over all it can reach within the destination
    // when that is at most kWholeCellPixels pixels or twice what it paints (the default), so that
    // the cells of its phase that follow find it whichever part of them they paint, or only over
    // what it paints, as a reference for tests; the pixels are the same.
    static void SetWholeCells(bool whole);
    static bool DrawsWholeCells();
    static constexpr int64_t kWholeCellPixels = 16384;

    // The coverage kept for a cell at offset (x, y), read only, and the whole pixels dx, dy it
    // moves by to the cell; null when none is kept at that phase.
    const GSharedObject<GprScanlines>* FindTile(double x, double y, int32_t& dx, int32_t& dy) const;
    // Keeps the coverage of the cell at offset (x, y), one no clipping cut
    // (GprTileIterator::CurrentTileInside), while fewer than kMaxEntries are kept.
    void KeepTile(double x, double y, const GSharedObject<GprScanlines>& tile);

    // Whether the renders begun from now on move kept cell coverages (the default) or sweep
    // every cell's outline, as a reference for tests; the pixels are the same.
    static void SetTilesMoved(bool moved);
    static bool MovesTiles();

    // Whether the renders begun from now on draw the cell of column 0, row 0 of a grid whose
    // cells paint alone once and stamp it, with its coverage, onto every cell moved by the whole
    // pixels at or below the cell's offset (PixelsApartBelow; the default), as MuPDF repeats one
    // rendered tile: a cell then lies less than a pixel from its place, and the seams of cells
    // that meet are those of one rendering. Without, each phase of the grid is drawn at its own
    // offset, the way the stamped cells are compared against.
    static void SetCellsStamped(bool stamped);
    static bool StampsCells();
    // Whether the cell of column 0, row 0 is drawn as the stamp over its reach (x1 and y1
    // exclusive): a reach of pixels within kStampReach of the page's origin each way. The
    // rasteriser draws outlines within about 2^23 pixels, and the cells of a page lie at offsets
    // from such a cell that PixelsApartBelow takes; a grid that starts farther away has its cells
    // drawn at their phase. It depends on the grid alone, so every band of a page decides alike.
    static constexpr int32_t kStampReach = 1 << 22;
    static bool StampsAt(const GRectBase<int32_t>& reach);
    // Whether stamped cells of which no two paint a pixel both go to the destination a row at a
    // time, the pixels of all the cells on a row composited at once (the default), or cell by
    // cell through each cell's coverage, the way the other is compared against.
    static void SetStampRows(bool rows);
    static bool StampsRows();

    int32_t GetEntryCount() const { return int32_t(mEntries.size()); }
    int32_t GetTileCount() const { return int32_t(mTiles.size()); }
    int64_t GetHits() const { return mHits; }

private:
    struct Entry {
        double mX;
        double mY;
        // Where the raster stands now, in whole pixels from where it was drawn.
        int32_t mMovedX;
        int32_t mMovedY;
        std::unique_ptr<GprRaster> mCell;
    };
    struct Tile {
        double mX;
        double mY;
        GSharedObject<GprScanlines> mCoverage;
    };
    std::vector<Entry> mEntries;
    std::vector<Tile> mTiles;
    int64_t mValues = 0;
    int64_t mHits = 0;
};
