#pragma once

#include "graphics/render/GprFootprintRow.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The anti-aliased footprints of one image sample at the 256 sub-pixel phases: entry
// px + 16 * py holds the footprint whose corner sits px/16 and py/16 of a pixel into its pixel,
// as rows in increasing y relative to that pixel. Built once per image, then stamped at every
// sample position instead of rasterising each sample.
class GprFootprintCache {
public:
    static constexpr int32_t kPhases = 16;
    static constexpr int32_t kEntries = kPhases * kPhases;

    // The sample steps u along a row and v down a column.
    GprFootprintCache(double ux, double uy, double vx, double vy);

    const std::vector<GprFootprintRow>& GetEntry(int32_t entry) const {
        return mEntries[size_t(entry)];
    }
    // The entry of a sample whose corner (already moved by 1/32 towards the nearest sixteenth)
    // lies at (x, y), with the pixel column and row holding it. The position must be finite and
    // within the integer range.
    static int32_t EntryOf(double x, double y, int32_t& column, int32_t& row) {
        const double fx = std::floor(x);
        const double fy = std::floor(y);
        column = int32_t(fx);
        row = int32_t(fy);
        // The fractions are below 1, so the phases stay below 16 but for rounding at the top.
        const int32_t px = std::min<int32_t>(kPhases - 1, int32_t((x - fx) * kPhases));
        const int32_t py = std::min<int32_t>(kPhases - 1, int32_t((y - fy) * kPhases));
        return px + kPhases * py;
    }

private:
    std::vector<std::vector<GprFootprintRow>> mEntries;
};
