#pragma once

#include "graphics/render/GprFootprintRow.h"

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
    static int32_t EntryOf(double x, double y, int32_t& column, int32_t& row);

private:
    std::vector<std::vector<GprFootprintRow>> mEntries;
};
