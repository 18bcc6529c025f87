#include "graphics/render/GprScanlineRowsAt.h"

#include "graphics/render/GprScanlines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> RowsAt(const GprScanlineRowsAt& rows, int32_t y) {
    const GprScanlineRowsAt::Rows at = rows.At(y);
    return std::vector<int32_t>(at.begin(), at.end());
}

} // namespace

// Rows come out at their device rows in the set's order, those outside y0 .. y1 - 1 left out,
// device rows without any empty.
TEST(GprScanlineRowsAt, RowsComeAtTheirDeviceRowsInTheSetsOrder) {
    GprScanlines lines(true);
    const std::vector<int32_t> ys = {3, 5, 5, 6, 9, 5, 2, 8};
    lines.SetRowCount(int32_t(ys.size()));
    for (size_t r = 0; r < ys.size(); ++r) {
        lines.GetRow(int32_t(r)).y = ys[r];
        lines.GetRow(int32_t(r)).line = nullptr;
    }
    const GprScanlineRowsAt rows(lines, 3, 9);
    EXPECT_EQ(RowsAt(rows, 3), (std::vector<int32_t>{0}));
    EXPECT_TRUE(rows.At(4).empty());
    EXPECT_EQ(RowsAt(rows, 5), (std::vector<int32_t>{1, 2, 5}));
    EXPECT_EQ(rows.At(5).size(), 3u);
    EXPECT_EQ(rows.At(5)[2], 5);
    EXPECT_EQ(RowsAt(rows, 6), (std::vector<int32_t>{3}));
    EXPECT_TRUE(rows.At(7).empty());
    EXPECT_EQ(RowsAt(rows, 8), (std::vector<int32_t>{7}));
}

// No device rows, or a set without rows, gives nothing to look up and nothing to fault on.
TEST(GprScanlineRowsAt, EmptyRangesAndSetsHoldNoRows) {
    GprScanlines lines(false);
    const GprScanlineRowsAt none(lines, 0, 4);
    for (int32_t y = 0; y < 4; ++y)
        EXPECT_TRUE(none.At(y).empty());
    lines.SetRowCount(2);
    lines.GetRow(0).y = 1;
    lines.GetRow(1).y = 2;
    const GprScanlineRowsAt reversed(lines, 5, 2);
    const GprScanlineRowsAt outside(lines, 3, 7);
    for (int32_t y = 3; y < 7; ++y)
        EXPECT_TRUE(outside.At(y).empty());
}
