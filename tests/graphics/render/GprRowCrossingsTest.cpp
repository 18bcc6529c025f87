// The bound on how far an outline's segments reach into each row of a clip: rows reached to the
// limit pass and one segment more is refused, whether the segments cross whole rows, parts of a
// row or rows all their own, are counted from the start or only once they reach far, lie
// outside the clip, cross a clip of grouped rows, or a clip so wide that the scan converter
// draws its lines again.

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
         [](GprRowCrossings& c, int64_t) { c.Add(-10 * kPixel, 70 * kPixel); }},
        {"segments upwards across every row", Rect(0, 0, 64, 64), whole,
         [](GprRowCrossings& c, int64_t) { c.Add(64 * kPixel, 0); }},
        {"rows of their own, in turn", Rect(0, 0, 64, 64), 64 * whole,
         [](GprRowCrossings& c, int64_t i) {
             const int32_t row = int32_t((i * 29) % 64);
             c.Add(row * kPixel, (row + 1) * kPixel);
         }},
        {"a quarter of one row", Rect(0, -8, 64, 8), 4 * GprRowCrossings::kMaxRowReach / kPixel,
         [](GprRowCrossings& c, int64_t) { c.Add(-3 * kPixel + 64, -3 * kPixel + 128); }},
        {"halves of two rows", Rect(0, 0, 64, 64), 2 * whole + 1,
         [](GprRowCrossings& c, int64_t) { c.Add(10 * kPixel + 128, 11 * kPixel + 128); }},
        {"a clip of grouped rows, crossed whole", Rect(0, -100000, 64, 100000), whole,
         [](GprRowCrossings& c, int64_t) { c.Add(-200000 * kPixel, 200000 * kPixel); }},
        {"a clip of grouped rows, rows of one group counting together", Rect(0, 0, 64, 300000),
         whole,
         [](GprRowCrossings& c, int64_t i) {
             const int32_t row = 1000 + int32_t(i % 4);
             c.Add(row * kPixel, (row + 1) * kPixel);
         }},
        {"a clip wide enough to draw lines in four layers", Rect(-32768, 0, 32768, 64),
         GprRowCrossings::kMaxRowReach / 4 / kPixel,
         [](GprRowCrossings& c, int64_t) { c.Add(0, 64 * kPixel); }},
        {"a clip the wrong way round", Rect(64, 64, 0, 0), whole,
         [](GprRowCrossings& c, int64_t) { c.Add(0, 64 * kPixel); }},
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

TEST(GprRowCrossingsTest, SegmentsOutsideTheRowsOrFlatCountForNothing) {
    GprRowCrossings crossings(Rect(0, 0, 64, 64));
    for (int32_t i = 0; i < 100000; ++i) {
        crossings.Add(70 * kPixel, 900 * kPixel);        // below the clip
        crossings.Add(-900 * kPixel, 0);                 // above it, ending on its top
        crossings.Add(30 * kPixel + 7, 30 * kPixel + 7); // flat
    }
    EXPECT_NO_THROW(crossings.Check());
}

} // namespace gprrowcrossingstest
