// The bound on how far an outline's segments reach into each row of a clip: rows reached to the
// limit pass and one segment more is refused, whether the segments cross whole rows, parts of a
// row or rows all their own, are counted from the start or only once they reach far, lie
// outside the clip, cross a clip of grouped rows, or a clip so wide that the scan converter
// draws its lines again; rows reached further pass when their edges' winding and the height in
// each column stay small.

#include "graphics/render/GprRowCrossings.h"

#include "graphics/render/GprSimpleException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace gprrowcrossingstest {

using Rect = GRectBase<int32_t>;

constexpr int32_t kPixel = 256;

TEST(GprRowCrossingsTest, RowsReachedToTheLimitPassAndOneSegmentMoreIsRefused) {
    const int64_t whole = GprRowCrossings::kMaxRowReach / kPixel; // 8191 whole crossings
    const struct {
        const char* name;
        Rect clip;
        int64_t count; // segments that still pass; one more is refused
        std::function<void(GprRowCrossings&, int64_t)> add;
    } kCases[] = {
        {"segments across every row", Rect(0, 0, 64, 64), whole,
         [](GprRowCrossings& c, int64_t) { c.Add(0, -10 * kPixel, 0, 70 * kPixel); }},
        {"segments upwards across every row", Rect(0, 0, 64, 64), whole,
         [](GprRowCrossings& c, int64_t) { c.Add(0, 64 * kPixel, 0, 0); }},
        {"rows of their own, in turn", Rect(0, 0, 64, 64), 64 * whole,
         [](GprRowCrossings& c, int64_t i) {
             const int32_t row = int32_t((i * 29) % 64);
             c.Add(0, row * kPixel, 0, (row + 1) * kPixel);
         }},
        {"a quarter of one row", Rect(0, -8, 64, 8), 4 * GprRowCrossings::kMaxRowReach / kPixel,
         [](GprRowCrossings& c, int64_t) { c.Add(0, -3 * kPixel + 64, 0, -3 * kPixel + 128); }},
        {"halves of two rows", Rect(0, 0, 64, 64), 2 * whole + 1,
         [](GprRowCrossings& c, int64_t) { c.Add(0, 10 * kPixel + 128, 0, 11 * kPixel + 128); }},
        {"a clip of grouped rows, crossed whole", Rect(0, -100000, 64, 100000), whole,
         [](GprRowCrossings& c, int64_t) { c.Add(0, -200000 * kPixel, 0, 200000 * kPixel); }},
        {"a clip of grouped rows, one row of a group crossed", Rect(0, 0, 64, 300000), whole,
         [](GprRowCrossings& c, int64_t) { c.Add(0, 1001 * kPixel, 0, 1002 * kPixel); }},
        {"a clip of grouped rows, the rows of one group in turn", Rect(0, 0, 64, 300000),
         4 * whole,
         [](GprRowCrossings& c, int64_t i) {
             const int32_t row = 1000 + int32_t(i % 4);
             c.Add(0, row * kPixel, 0, (row + 1) * kPixel);
         }},
        // Rows of 8 a group: the rows between the first and the last of the group are reached
        // furthest.
        {"a clip of grouped rows, crossed from half a row to half a row five rows below",
         Rect(0, 0, 64, 300000), whole,
         [](GprRowCrossings& c, int64_t) {
             c.Add(0, 1001 * kPixel + 128, 0, 1006 * kPixel + 128);
         }},
        {"a clip of grouped rows, halves of the rows of one group in turn",
         Rect(0, 0, 64, 300000), 4 * (2 * whole + 1),
         [](GprRowCrossings& c, int64_t i) {
             const int32_t row = 1000 + int32_t(i % 4);
             c.Add(0, row * kPixel + 64, 0, row * kPixel + 192);
         }},
        {"a clip of grouped rows, half rows across a group's border", Rect(0, 0, 64, 300000),
         2 * whole + 1,
         [](GprRowCrossings& c, int64_t) { c.Add(0, 1023 * kPixel + 128, 0, 1024 * kPixel + 128); }},
        {"a clip wide enough to draw lines in four layers", Rect(-32768, 0, 32768, 64),
         GprRowCrossings::kMaxRowReach / 4 / kPixel,
         [](GprRowCrossings& c, int64_t) {
             c.Add(-32768 * kPixel, 0, 32768 * kPixel, 64 * kPixel);
         }},
        {"a clip the wrong way round", Rect(64, 64, 0, 0), whole,
         [](GprRowCrossings& c, int64_t) { c.Add(0, 0, 0, 64 * kPixel); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GprRowCrossings crossings(c.clip);
        for (int64_t i = 0; i < c.count; ++i)
            c.add(crossings, i);
        EXPECT_NO_THROW(crossings.Check());
        c.add(crossings, c.count);
        try {
            crossings.Check();
            ADD_FAILURE() << "not refused";
        } catch (const GprSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 16002);
        }
    }
}

// Rows reached further than the limit are looked at closer: edges side by side crossing them
// one way and back keep the sweep's sums small and pass, however many; the same edges all one
// way (their winding grows), all in one column, drawn again by the scan converter or more than
// are kept are refused, in a clip of rows counted one by one or of grouped rows.
TEST(GprRowCrossingsTest, RowsReachedFurtherPassOnlyWhenTheirSumsStaySmall) {
    const int32_t pairs = 20000; // 40,000 whole crossings of each row, 5 times the limit
    const struct {
        const char* name;
        Rect clip;
        int32_t count;
        std::function<void(GprRowCrossings&, int32_t)> add;
        bool passes;
    } kCases[] = {
        {"one way and back, side by side", Rect(0, 0, 64, 64), pairs,
         [](GprRowCrossings& c, int32_t i) {
             const int32_t x = i * 3 / 4 * kPixel / 1000;
             c.Add(x, -kPixel, x, 65 * kPixel);
             c.Add(x + 1, 65 * kPixel, x + 1, -kPixel);
         },
         true},
        {"one way and back, slanting across the clip", Rect(0, 0, 64, 64), pairs,
         [](GprRowCrossings& c, int32_t i) {
             const int32_t x = i * kPixel / 1000;
             c.Add(x, 0, x + 40 * kPixel, 64 * kPixel);
             c.Add(x + 40 * kPixel + 2, 64 * kPixel, x + 2, 0);
         },
         true},
        {"one way, side by side", Rect(0, 0, 64, 64), pairs,
         [](GprRowCrossings& c, int32_t i) {
             const int32_t x = i * 3 / 4 * kPixel / 1000;
             c.Add(x, -kPixel, x, 65 * kPixel);
             c.Add(x + 1, -kPixel, x + 1, 65 * kPixel);
         },
         false},
        {"one way and back in one column", Rect(0, 0, 64, 64), pairs,
         [](GprRowCrossings& c, int32_t) {
             c.Add(5 * kPixel, -kPixel, 5 * kPixel + 9, 65 * kPixel);
             c.Add(5 * kPixel + 9, 65 * kPixel, 5 * kPixel, -kPixel);
         },
         false},
        // In a clip wide enough for lines to be drawn in three layers.
        {"one way and back in one column, upright", Rect(-20000, 0, 20000, 64), 2500,
         [](GprRowCrossings& c, int32_t) {
             c.Add(0, 0, 0, 64 * kPixel);
             c.Add(0, 64 * kPixel, 0, 0);
         },
         true},
        // Lines 33,000 pixels wide, drawn three times: the winding right of 6,000 of them is
        // 3 x 6,000 x 256, past 2^22.
        {"one way, side by side, drawn again", Rect(-20000, 0, 20000, 64), 3000,
         [](GprRowCrossings& c, int32_t i) {
             for (const int32_t x : {2 * i, 2 * i + 1}) {
                 const int32_t left = -20000 * kPixel + x * 300;
                 c.Add(left, 0, left + 33000 * kPixel, 64 * kPixel);
             }
         },
         false},
        {"one way and back, in a clip of grouped rows", Rect(0, 0, 64, 300000), pairs,
         [](GprRowCrossings& c, int32_t i) {
             const int32_t x = i * 3 / 4 * kPixel / 1000;
             c.Add(x, 0, x, 64 * kPixel);
             c.Add(x + 1, 64 * kPixel, x + 1, 0);
         },
         true},
        {"one way, side by side, in a clip of grouped rows", Rect(0, 0, 64, 300000), pairs,
         [](GprRowCrossings& c, int32_t i) {
             const int32_t x = i * 3 / 4 * kPixel / 1000;
             c.Add(x, 200000 * kPixel, x, 200064 * kPixel);
             c.Add(x + 1, 200000 * kPixel, x + 1, 200064 * kPixel);
         },
         false},
        // Segments one way crossing 200 rows each, starting a row lower each time: no row is
        // reached far as the first or the last of a segment, those between are.
        {"one way, staggered down a clip of grouped rows", Rect(0, -1000, 64, 200000), pairs,
         [](GprRowCrossings& c, int32_t i) {
             const int32_t x = i * 3 / 4 * kPixel / 1000;
             const int32_t top = (i % 97) * kPixel;
             c.Add(x, top, x, top + 200 * kPixel);
             c.Add(x + 1, top, x + 1, top + 200 * kPixel);
         },
         false},
        // Segments one way and back crossing 200 rows each, starting a row lower each time: the
        // grouped rows (4 a group) they reach furthest are in the middle, past the limit, and so
        // are the rows themselves, all looked at closer.
        {"one way and back, staggered down a clip of grouped rows", Rect(0, -1000, 64, 200000),
         pairs,
         [](GprRowCrossings& c, int32_t i) {
             const int32_t x = i * 3 / 4 * kPixel / 1000;
             const int32_t top = (i % 97) * kPixel;
             c.Add(x, top, x, top + 200 * kPixel);
             c.Add(x + 1, top + 200 * kPixel, x + 1, top);
         },
         true},
        {"one way and back, as many as are kept", Rect(0, 0, 4096, 64),
         int32_t(GprRowCrossings::kMaxKeptSegments / 2),
         [](GprRowCrossings& c, int32_t i) {
             const int32_t x = i % 4000 * kPixel;
             c.Add(x, 0, x, kPixel);
             c.Add(x + 1, kPixel, x + 1, 0);
         },
         true},
        {"one way and back, more than are kept", Rect(0, 0, 4096, 64),
         int32_t(GprRowCrossings::kMaxKeptSegments / 2) + 1,
         [](GprRowCrossings& c, int32_t i) {
             const int32_t x = i % 4000 * kPixel;
             c.Add(x, 0, x, kPixel);
             c.Add(x + 1, kPixel, x + 1, 0);
         },
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GprRowCrossings crossings(c.clip);
        for (int32_t i = 0; i < c.count; ++i)
            c.add(crossings, i);
        bool refused = false;
        try {
            crossings.Check();
        } catch (const GprSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 16002);
            refused = true;
        }
        EXPECT_EQ(refused, !c.passes);
    }
}

TEST(GprRowCrossingsTest, SegmentsOutsideTheRowsOrFlatCountForNothing) {
    GprRowCrossings crossings(Rect(0, 0, 64, 64));
    for (int32_t i = 0; i < 100000; ++i) {
        crossings.Add(0, 70 * kPixel, 0, 900 * kPixel);        // below the clip
        crossings.Add(0, -900 * kPixel, 0, 0);                 // above it, ending on its top
        crossings.Add(0, 30 * kPixel + 7, 0, 30 * kPixel + 7); // flat
    }
    EXPECT_NO_THROW(crossings.Check());
}

} // namespace gprrowcrossingstest
