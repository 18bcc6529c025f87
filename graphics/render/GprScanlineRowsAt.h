#pragma once

#include <cstdint>
#include <vector>

class GprScanlines;

// The rows of a scanline set at each device row of y0 to y1 - 1, each device row's in the set's
// order: one list of row numbers and each device row's start in it, made in two passes over the
// set (rather than a list of its own for every device row).
class GprScanlineRowsAt {
public:
    GprScanlineRowsAt(const GprScanlines& lines, int32_t y0, int32_t y1);

    // The row numbers at device row y (y0 <= y < y1).
    struct Rows {
        const int32_t* first;
        const int32_t* last;
        const int32_t* begin() const { return first; }
        const int32_t* end() const { return last; }
        size_t size() const { return size_t(last - first); }
        bool empty() const { return first == last; }
        int32_t operator[](size_t k) const { return first[k]; }
    };
    Rows At(int32_t y) const {
        const size_t i = size_t(y - mY0);
        return Rows{mRows.data() + mStarts[i], mRows.data() + mStarts[i + 1]};
    }

private:
    int32_t mY0;
    // Per device row, where its row numbers start in mRows; one more at the end.
    std::vector<int32_t> mStarts;
    std::vector<int32_t> mRows;
};
