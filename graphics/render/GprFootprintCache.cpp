#include "graphics/render/GprFootprintCache.h"

#include "graphics/render/GprFootprintRasteriser.h"

#include <algorithm>
#include <cmath>

GprFootprintCache::GprFootprintCache(double ux, double uy, double vx, double vy)
    : mEntries(size_t(kEntries)) {
    GprFootprintRasteriser rasteriser;
    for (int32_t i = 0; i < kPhases; ++i) {
        for (int32_t j = 0; j < kPhases; ++j) {
            const double px = double(i) / kPhases;
            const double py = double(j) / kPhases;
            const double x[4] = {px, px + ux, px + ux + vx, px + vx};
            const double y[4] = {py, py + uy, py + uy + vy, py + vy};
            const int32_t rows = rasteriser.Rasterise(x, y);
            std::vector<GprFootprintRow>& entry = mEntries[size_t(i + kPhases * j)];
            entry.reserve(size_t(rows));
            for (int32_t r = 0; r < rows; ++r) {
                const GprFootprintRow& row = rasteriser.GetRow(r);
                GprFootprintRow copy;
                copy.mY = row.mY;
                copy.mX = row.mX;
                copy.mLength = row.mLength;
                copy.mCoverage.assign(row.mCoverage.begin(), row.mCoverage.begin() + row.mLength);
                entry.push_back(std::move(copy));
            }
        }
    }
}
