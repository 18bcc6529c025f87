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

int32_t GprFootprintCache::EntryOf(double x, double y, int32_t& column, int32_t& row) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    column = int32_t(fx);
    row = int32_t(fy);
    // The fractions are below 1, so the phases stay below 16 but for rounding at the top.
    const int32_t px = std::min<int32_t>(kPhases - 1, int32_t((x - fx) * kPhases));
    const int32_t py = std::min<int32_t>(kPhases - 1, int32_t((y - fy) * kPhases));
    return px + kPhases * py;
}
