/*
 * Checks a bitmap of single-bit pixels through small pictures written as text, where '#' is a set
 * pixel, so that a failed comparison shows the picture itself. One test draws a source over a
 * destination with each operator and at clipped positions; the other cuts, extends and measures
 * bitmaps.
 */
#include "pdf/filters/JBIG2Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string Row(const JBIG2Bitmap& bitmap, int32_t y) {
    std::string row;
    for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
        row += bitmap.GetPixel(x, y) ? '#' : '.';
    return row;
}

} // namespace

// A 12 x 1 destination ".##..##..##." (crossing a byte boundary) under a 5 x 1 source "#.#.#".
TEST(JBIG2BitmapTest, CombinesClippedWithEveryOperator) {
    // At x = 5 the source covers pixels 5 to 9, where the destination holds "##..#"; xnor sets
    // those that agree, 5, 8 and 9. At -3 only the source's last two pixels, ".#", land inside,
    // and they equal what was there, so the row looks untouched.
    const struct {
        const char* name;
        int32_t x;
        int op;
        const char* expected;
    } cases[] = {
        {"or", 5, JBIG2Bitmap::kOr, ".##..###.##."},
        {"and", 5, JBIG2Bitmap::kAnd, ".##..#...##."},
        {"xor", 5, JBIG2Bitmap::kXor, ".##...##..#."},
        {"xnor", 5, JBIG2Bitmap::kXnor, ".##..#..###."},
        {"replace", 5, JBIG2Bitmap::kReplace, ".##..#.#.##."},
        {"replace cut on the left", -3, JBIG2Bitmap::kReplace, ".##..##..##."},
        {"replace half cut on the left", -2, JBIG2Bitmap::kReplace, "#.#..##..##."},
        {"replace cut on the right", 9, JBIG2Bitmap::kReplace, ".##..##..#.#"},
        {"far outside", 100, JBIG2Bitmap::kReplace, ".##..##..##."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JBIG2Bitmap destination(0, 12, 1);
        for (int32_t x : {1, 2, 5, 6, 9, 10})
            destination.SetPixel(x, 0);
        JBIG2Bitmap source(0, 5, 1);
        for (int32_t x : {0, 2, 4})
            source.SetPixel(x, 0);
        destination.Combine(source, c.x, 0, c.op);
        EXPECT_EQ(Row(destination, 0), c.expected);
    }
}

TEST(JBIG2BitmapTest, SlicesAndGrows) {
    JBIG2Bitmap bitmap(0, 10, 2);
    bitmap.SetPixel(0, 0);
    bitmap.SetPixel(9, 1);
    // The slice starts at (8, 1), so pixel (9, 1) arrives at (1, 0). Its columns 2 and 3 and its
    // second row lie outside the bitmap and come out clear.
    auto slice = bitmap.Slice(8, 1, 4, 2);
    EXPECT_EQ(Row(*slice, 0), ".#..");
    EXPECT_EQ(Row(*slice, 1), "....");
    bitmap.Grow(4, 1);
    EXPECT_EQ(bitmap.GetHeight(), 4);
    EXPECT_EQ(Row(bitmap, 1), ".........#");
    EXPECT_EQ(Row(bitmap, 3), "##########");
    // A height below the present one leaves the bitmap's height as it is.
    bitmap.Grow(1, 0);
    EXPECT_EQ(bitmap.GetHeight(), 4);
    EXPECT_EQ(JBIG2Bitmap::ByteSize(-1, 5), -1);
    EXPECT_EQ(JBIG2Bitmap::ByteSize(0x7FFFFFFF, 2), -1);
    EXPECT_EQ(JBIG2Bitmap::ByteSize(9, 3), 6);
}
