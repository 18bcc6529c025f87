/*
 * Finds a kept cell raster or coverage that lies whole pixels from the wanted offset, and holds
 * the process-wide switches for how tiles are painted. Find and FindTile walk the entries in the
 * order they were kept and take the first that fits. Keep and KeepTile append and evict nothing,
 * so a full cache simply stops taking more. A raster is moved in place, while a coverage is
 * returned unmoved together with its shift.
 */
#include "graphics/render/GprTileCellCache.h"

#include "graphics/render/GprRaster.h"
#include "graphics/render/GprScanlines.h"

#include <atomic>
#include <cmath>

namespace {

std::atomic<bool> gTileCellsMoved{true};
std::atomic<bool> gWholeCells{true};
std::atomic<bool> gTilesMoved{true};
std::atomic<bool> gCellsStamped{true};
std::atomic<bool> gStampRows{true};

// Pixel coordinates stay well inside 32 bits; offsets beyond never match.
constexpr double kMaxCellPixels = 1073741824.0;

} // namespace

GprTileCellCache::GprTileCellCache() = default;

GprTileCellCache::~GprTileCellCache() = default;

bool GprTileCellCache::WholePixelsApart(double a, double b, int32_t& pixels) {
    const double d = a - b;
    // Written as a negated comparison so that NaN fails too; the bound also keeps the cast to
    // int32_t in range.
    if (!(std::fabs(d) < kMaxCellPixels))
        return false;
    const double whole = std::round(d);
    if (!(std::fabs(d - whole) <= kPhaseTolerance))
        return false;
    pixels = int32_t(whole);
    return true;
}

bool GprTileCellCache::PixelsApartBelow(double a, double b, int32_t& pixels) {
    const double d = a - b;
    if (!(std::fabs(d) < kMaxCellPixels))
        return false;
    // An offset within the phase tolerance of a whole number is that number, whichever side
    // of it the arithmetic left it.
    const double whole = std::round(d);
    // 2.7 gives 2 and -0.3 gives -1, while 2.9999999999 gives 3, where floor alone would give 2.
    pixels = int32_t(std::fabs(d - whole) <= kPhaseTolerance ? whole : std::floor(d));
    return true;
}

// The cache still owns the raster returned, and a later Find may move that same one, so finish
// with it before asking again.
GprRaster* GprTileCellCache::Find(double x, double y, const GRectBase<int32_t>& bounds) {
    for (Entry& entry : mEntries) {
        int32_t dx = 0;
        int32_t dy = 0;
        if (!WholePixelsApart(x, entry.mX, dx) || !WholePixelsApart(y, entry.mY, dy))
            continue;
        // These bounds are where the raster stands now, while dx counts from where it was drawn,
        // so the earlier move is taken out first. A cell drawn at 0 and moved by 10 stands at 10;
        // for dx 25 it would start at 10 - 10 + 25 = 25 and is translated by 15.
        const GRectBase<int32_t>& drawn = entry.mCell->GetBounds();
        // The bounds the raster would have moved onto the cell, in 64 bits.
        const int64_t x0 = int64_t(drawn.mX0) - entry.mMovedX + dx;
        const int64_t y0 = int64_t(drawn.mY0) - entry.mMovedY + dy;
        const int64_t x1 = int64_t(drawn.mX1) - entry.mMovedX + dx;
        const int64_t y1 = int64_t(drawn.mY1) - entry.mMovedY + dy;
        if (x0 > bounds.mX0 || y0 > bounds.mY0 || x1 < bounds.mX1 || y1 < bounds.mY1)
            continue;
        entry.mCell->Translate(dx - entry.mMovedX, dy - entry.mMovedY);
        entry.mMovedX = dx;
        entry.mMovedY = dy;
        ++mHits;
        return entry.mCell.get();
    }
    return nullptr;
}

void GprTileCellCache::Keep(double x, double y, std::unique_ptr<GprRaster>& cell) {
    if (!cell || cell->GetColorContext().GetBackdropRaster() || !std::isfinite(x) ||
        !std::isfinite(y))
        return;
    // Counted in 64 bits, as the product of pixels and values per pixel could pass 32.
    const int64_t values = int64_t(cell->GetPixelCount()) * (int64_t(cell->GetStride()) + 2);
    if (mValues + values > kValueBudget || int32_t(mEntries.size()) >= kMaxEntries)
        return;
    mValues += values;
    mEntries.push_back(Entry{x, y, 0, 0, std::move(cell)});
}

const GSharedObject<GprScanlines>* GprTileCellCache::FindTile(double x, double y, int32_t& dx,
                                                              int32_t& dy) const {
    // The pointer holds until the next KeepTile, which may reallocate the list. When null is
    // returned, dx may still have been written by an entry that matched in x alone.
    for (const Tile& tile : mTiles)
        if (WholePixelsApart(x, tile.mX, dx) && WholePixelsApart(y, tile.mY, dy))
            return &tile.mCoverage;
    return nullptr;
}

void GprTileCellCache::KeepTile(double x, double y, const GSharedObject<GprScanlines>& tile) {
    if (tile.IsNull() || !std::isfinite(x) || !std::isfinite(y) ||
        int32_t(mTiles.size()) >= kMaxEntries)
        return;
    mTiles.push_back(Tile{x, y, tile});
}

void GprTileCellCache::SetTilesMoved(bool moved) {
    gTilesMoved.store(moved);
}

bool GprTileCellCache::MovesTiles() {
    return gTilesMoved.load();
}

void GprTileCellCache::SetCellsStamped(bool stamped) {
    gCellsStamped.store(stamped);
}

bool GprTileCellCache::StampsCells() {
    return gCellsStamped.load();
}

bool GprTileCellCache::StampsAt(const GRectBase<int32_t>& reach) {
    return reach.mX0 < reach.mX1 && reach.mY0 < reach.mY1 && reach.mX0 >= -kStampReach &&
           reach.mY0 >= -kStampReach && reach.mX1 <= kStampReach && reach.mY1 <= kStampReach;
}

void GprTileCellCache::SetStampRows(bool rows) {
    gStampRows.store(rows);
}

bool GprTileCellCache::StampsRows() {
    return gStampRows.load();
}

void GprTileCellCache::SetEnabled(bool enabled) {
    gTileCellsMoved.store(enabled);
}

bool GprTileCellCache::IsEnabled() {
    return gTileCellsMoved.load();
}

void GprTileCellCache::SetWholeCells(bool whole) {
    gWholeCells.store(whole);
}

bool GprTileCellCache::DrawsWholeCells() {
    return gWholeCells.load();
}
