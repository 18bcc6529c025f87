/*
 * Rasterises the parallelogram of u and v once per sub-pixel phase and appends the rows of all
 * entries to shared tables. Each row records where its coverage starts, and mEntryRows where each
 * entry's rows start, so that finding them later is index arithmetic alone.
 */
#include "graphics/render/GprFootprintCache.h"

#include "core/streams/GException.h"
#include "graphics/render/GprFootprintRasteriser.h"

#include <algorithm>
#include <climits>
#include <cmath>

GprFootprintCache::GprFootprintCache(double ux, double uy, double vx, double vy)
    : mEntryRows(size_t(kEntries) + 1, 0) {
    GprFootprintRasteriser rasteriser;
    // Entry px + 16 * py: rows of every entry in entry order.
    for (int32_t entry = 0; entry < kEntries; ++entry) {
        // Entry 37, for example, has px = 5/16 and py = 2/16.
        const double px = double(entry % kPhases) / kPhases;
        const double py = double(entry / kPhases) / kPhases;
        const double x[4] = {px, px + ux, px + ux + vx, px + vx};
        const double y[4] = {py, py + uy, py + uy + vy, py + vy};
        const int32_t rows = rasteriser.Rasterise(x, y);
        mEntryRows[size_t(entry)] = int32_t(mRows.size());
        for (int32_t r = 0; r < rows; ++r) {
            const GprFootprintRow& row = rasteriser.GetRow(r);
            // The tables are indexed by 32-bit offsets.
            if (mCoverage.size() + size_t(row.mLength) + size_t(kZerosAfterRow) > size_t(INT32_MAX))
                throw GSimpleException(GException::kGeneral);
            mRows.push_back({row.mY, row.mX, row.mLength, int32_t(mCoverage.size())});
            for (int32_t i = 0; i < row.mLength; ++i) {
                const uint8_t c = row.mCoverage[size_t(i)];
                mCoverage.push_back(c);
                mWeights.push_back(c / 255.0);
            }
            // Both tables get the same padding, since one mFirst indexes the two of them.
            mCoverage.insert(mCoverage.end(), size_t(kZerosAfterRow), 0);
            mWeights.insert(mWeights.end(), size_t(kZerosAfterRow), 0.0);
        }
    }
    // The extra index lets RowsEnd find the end of entry 255 as it does for the others.
    mEntryRows[size_t(kEntries)] = int32_t(mRows.size());
    // The tables grew by doubling; a kept cache holds only what it uses.
    mRows.shrink_to_fit();
    mCoverage.shrink_to_fit();
    mWeights.shrink_to_fit();
}
