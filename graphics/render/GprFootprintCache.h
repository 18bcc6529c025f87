#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The anti-aliased footprints of one image sample at the 256 sub-pixel phases: entry
// px + 16 * py holds the footprint whose corner sits px/16 and py/16 of a pixel into its pixel,
// as rows in increasing y relative to that pixel. Built once per image, then stamped at every
// sample position instead of rasterising each sample. The rows of all entries lie in one table
// and their coverages in another, beside them as weights (coverage / 255): stamping a sample
// walks contiguous memory and looks nothing up per pixel.
class GprFootprintCache {
public:
    static constexpr int32_t kPhases = 16;
    static constexpr int32_t kEntries = kPhases * kPhases;

    // One row of an entry: its run of mLength coverages from column mX on row mY (both relative
    // to the pixel holding the corner), the first at mFirst of the coverage and weight tables.
    struct Row {
        int32_t mY;
        int32_t mX;
        int32_t mLength;
        int32_t mFirst;
    };

    // The sample steps u along a row and v down a column.
    GprFootprintCache(double ux, double uy, double vx, double vy);

    // The rows of an entry: from RowsBegin to RowsEnd.
    const Row* RowsBegin(int32_t entry) const { return mRows.data() + mEntryRows[size_t(entry)]; }
    const Row* RowsEnd(int32_t entry) const { return mRows.data() + mEntryRows[size_t(entry) + 1]; }
    // A row's coverage bytes (0 ... 255) and the same as weights, byte / 255. Each row's are
    // followed by kZerosAfterRow zeros, so that a row may be read a vector at a time past its
    // end, the coverage there none.
    const uint8_t* Coverage(const Row& row) const { return mCoverage.data() + row.mFirst; }
    const double* Weights(const Row& row) const { return mWeights.data() + row.mFirst; }
    static constexpr int32_t kZerosAfterRow = 3;

    // The entry of a sample whose corner (already moved by 1/32 towards the nearest sixteenth)
    // lies at (x, y), with the pixel column and row holding it. The position must be finite and
    // within the integer range.
    // The bytes the tables hold.
    size_t GetBytes() const {
        return mRows.capacity() * sizeof(Row) + mEntryRows.capacity() * sizeof(int32_t) +
               mCoverage.capacity() + mWeights.capacity() * sizeof(double);
    }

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
    std::vector<Row> mRows;
    // Per entry, the index of its first row; one more at the end.
    std::vector<int32_t> mEntryRows;
    std::vector<uint8_t> mCoverage;
    std::vector<double> mWeights;
};
