#include "graphics/render/GprScanlineRowsAt.h"

#include "graphics/render/GprScanlines.h"

GprScanlineRowsAt::GprScanlineRowsAt(const GprScanlines& lines, int32_t y0, int32_t y1)
    : mY0(y0), mStarts(size_t(y1 > y0 ? int64_t(y1) - y0 : 0) + 1, 0) {
    const int32_t count = lines.GetRowCount();
    const size_t height = mStarts.size() - 1;
    // The rows at each device row counted one place on, then summed into starts.
    for (int32_t r = 0; r < count; ++r) {
        const int32_t y = lines.GetRow(r).y;
        if (y >= y0 && y < y1)
            ++mStarts[size_t(y - y0) + 1];
    }
    for (size_t i = 0; i < height; ++i)
        mStarts[i + 1] += mStarts[i];
    mRows.resize(size_t(mStarts[height]));
    // Each row put at its device row's next place, in the set's order.
    std::vector<int32_t> next(mStarts.begin(), mStarts.end() - 1);
    for (int32_t r = 0; r < count; ++r) {
        const int32_t y = lines.GetRow(r).y;
        if (y >= y0 && y < y1)
            mRows[size_t(next[size_t(y - y0)]++)] = r;
    }
}
