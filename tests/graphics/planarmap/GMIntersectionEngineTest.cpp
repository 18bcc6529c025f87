/*
 * Checks the intersection engine's tables, its default answer and its rounding of vertices, the
 * initial state of chain samples, and the matching of two tracks by a shared value on opposite
 * sides. The engine tests build a sample list, send it through an entry point, then read the
 * answer back from the same records. A recording subclass catches the grid point that an exact
 * vertex turns into on its way to the virtual call. The matching tests use tracks that own their
 * arrays, and compare each result with hand-computed numbers or with sentinels that must survive a
 * refusal.
 */
#include "graphics/planarmap/GMIntersectionEngine.h"

#include "graphics/planarmap/GMChainSample.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using GeoMapper::MatchTracks;
using GeoMapper::TChainSample;
using GeoMapper::TChainSampleList;
using GeoMapper::TExactPoint;
using GeoMapper::TGridPoint;
using GeoMapper::TIntersectionEngine;

// Remembers what reached the vertex entry point, and answers as the base engine does.
struct MIntersectionEngineTRecordingEngine : TIntersectionEngine {
    // Zero sizes give an engine without tables; the answer checked through this recorder does not
    // depend on them.
    MIntersectionEngineTRecordingEngine() : TIntersectionEngine(0, 0) {}
    bool ProcessChainAt(TChainSample* list, const TGridPoint* point) override {
        ++Calls;
        HadPoint = point != nullptr;
        // The point is copied during the call, because a rounded point may live only as long as
        // the call that passes it. On null the sentinel stays and HadPoint alone tells the two
        // cases apart.
        if (point)
            Point = *point;
        List = list;
        // The qualified name bypasses virtual dispatch; a plain call would re-enter this override
        // without end.
        return TIntersectionEngine::ProcessChainAt(list, point);
    }
    int Calls = 0;
    bool HadPoint = false;
    // The sentinel differs from every expected coordinate in the table, so a point that was never
    // stored cannot pass as a match.
    TGridPoint Point{-999, -999};
    TChainSample* List = nullptr;
};

TEST(IntersectionEngine, TablesExistOnlyForPositiveSizesThatFit) {
    struct Case {
        const char* name;
        // For 0x80000000 by 0x80000000 there are 2^62 cells; at four bytes per id that is 2^64
        // bytes, which wraps to 0 in 64-bit arithmetic. A size check made after the multiplication
        // would therefore accept it.
        uint32_t rows, columns;
        bool tables;
    };
    const Case cases[] = {
        {"both zero", 0, 0, false},
        {"zero rows", 0, 5, false},
        {"zero columns", 4, 0, false},
        {"curve engine's size", 4, 5, true},
        {"single cell", 1, 1, true},
        {"id table beyond any address space", 0x80000000u, 0x80000000u, false},
        {"largest sizes", 0xFFFFFFFFu, 0xFFFFFFFFu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIntersectionEngine engine(c.rows, c.columns);
        // A refused size must also read back as zero rows and columns, so that a loop bounded by
        // them never touches the null tables.
        if (!c.tables) {
            EXPECT_EQ(engine.IdTable, nullptr);
            EXPECT_EQ(engine.FlagTable, nullptr);
            EXPECT_EQ(engine.RowFlags, nullptr);
            EXPECT_EQ(engine.Rows, 0u);
            EXPECT_EQ(engine.Columns, 0u);
            continue;
        }
        // These assertions end the test on null, before the loops below write through the
        // pointers.
        ASSERT_NE(engine.IdTable, nullptr);
        ASSERT_NE(engine.FlagTable, nullptr);
        ASSERT_NE(engine.RowFlags, nullptr);
        EXPECT_EQ(engine.Rows, c.rows);
        EXPECT_EQ(engine.Columns, c.columns);
        // Every cell is usable: the sanitizer catches a table sized too small.
        const uint64_t cells = uint64_t(c.rows) * c.columns;
        for (uint64_t i = 0; i < cells; ++i) {
            engine.IdTable[i] = int32_t(i);
            engine.FlagTable[i] = uint8_t(i);
        }
        for (uint32_t i = 0; i < c.rows; ++i)
            engine.RowFlags[i] = 1;
        // Reading the last id after the other tables were filled shows that those writes did not
        // run over it.
        EXPECT_EQ(engine.IdTable[cells - 1], int32_t(cells - 1));
    }
}

TEST(IntersectionEngine, BaseAnswerKeepsEveryChainAtItsCurrentIndex) {
    TChainSampleList samples(3);
    // The indexes differ between records, and 0 and 4 also differ from the fresh index 2, so an
    // answer taken from a default or from a neighbouring record is noticed.
    const int32_t currents[] = {2, 0, 4};
    for (int32_t i = 0; i < 3; ++i) {
        TChainSample& r = samples.At(i);
        r.CurrentIndex = currents[i];
        // The answer fields start with values the engine must replace: -7 equals no current index,
        // 9 is not the expected count 0, and Keep is cleared.
        r.AnswerIndex = -7;
        r.AnswerCount = 9;
        r.Keep = 0;
    }
    TIntersectionEngine engine(4, 5);
    EXPECT_TRUE(engine.ProcessChain(samples.First()));
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(samples.At(i).AnswerIndex, currents[i]);
        EXPECT_EQ(samples.At(i).AnswerCount, 0);
        EXPECT_EQ(samples.At(i).Keep, 1);
    }
    // An empty list is answered too; every entry point ends in the same answer.
    EXPECT_TRUE(engine.ProcessChain(nullptr));
    // Keep is already 1 from the first call. Clearing it on one record makes the next check depend
    // on the new call alone; the same is done before the call with two null points.
    samples.At(1).Keep = 0;
    const TGridPoint p{3, 4};
    EXPECT_TRUE(engine.ProcessChainAt(samples.First(), &p));
    EXPECT_EQ(samples.At(1).Keep, 1);
    samples.At(2).Keep = 0;
    EXPECT_TRUE(engine.ProcessChainRef(samples.First(), nullptr, nullptr));
    EXPECT_EQ(samples.At(2).Keep, 1);
}

// Coordinates round to the nearest integer with halves going up, that is floor(v + 0.5) after
// dividing by the weight. So (7, -7, 2) is (3.5, -3.5) and gives (4, -3), not the (4, -4) of
// rounding away from zero. A negative weight must give the same result, which fails if the half is
// added without regard to the divisor's sign.
TEST(IntersectionEngine, ExactVertexReachesTheEngineRoundedToTheGrid) {
    struct Case {
        const char* name;
        // The flags decide whether a pointer or null is passed; a default point could not express
        // absence, since (0, 0) is a valid vertex.
        bool grid;
        TGridPoint gridPoint;
        bool exact;
        TExactPoint exactPoint;
        bool expectPoint;
        TGridPoint expected;
    };
    const Case cases[] = {
        {"halves go up on both axes", false, {}, true, TExactPoint(7, -7, 2), true, {4, -3}},
        {"negative weight, same point", false, {}, true, TExactPoint(-7, 7, -2), true, {4, -3}},
        {"positive halves", false, {}, true, TExactPoint(5, 5, 2), true, {3, 3}},
        {"below a half rounds down", false, {}, true, TExactPoint(1, -1, 3), true, {0, 0}},
        {"above a half rounds up", false, {}, true, TExactPoint(2, -2, 3), true, {1, -1}},
        {"grid point alone", true, {10, -20}, false, {}, true, {10, -20}},
        {"grid point wins over exact", true, {1, 2}, true, TExactPoint(7, -7, 2), true, {1, 2}},
        {"no point (link edge)", false, {}, false, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MIntersectionEngineTRecordingEngine engine;
        TChainSampleList samples(2);
        EXPECT_TRUE(engine.ProcessChainRef(samples.First(), c.grid ? &c.gridPoint : nullptr,
                                           c.exact ? &c.exactPoint : nullptr));
        // Exactly one call: the vertex is forwarded once, also when both points are given or
        // neither is.
        EXPECT_EQ(engine.Calls, 1);
        EXPECT_EQ(engine.List, samples.First());
        // Stops the case on a mismatch, since the coordinates mean something only when a point
        // arrived.
        ASSERT_EQ(engine.HadPoint, c.expectPoint);
        if (c.expectPoint) {
            EXPECT_EQ(engine.Point.x, c.expected.x);
            EXPECT_EQ(engine.Point.y, c.expected.y);
        }
        // Looks at the second record to show that the answer went along the list and not just to
        // its head.
        EXPECT_EQ(samples.At(1).Keep, 1);
    }
}

TEST(ChainSample, FreshRecordsDescribeAnEndAtItsSegmentsFarPoint) {
    // Lists the list holds itself and larger ones on the heap.
    for (const int32_t count : {3, TChainSampleList::kInlineRecords, 5, 9}) {
        SCOPED_TRACE(count);
        TChainSampleList samples(count);
        ASSERT_EQ(samples.Count(), count);
        int linked = 0;
        // Walks by Next instead of by index, so a missing link, or a chain that ends too early,
        // shows up as a wrong count.
        for (TChainSample* r = samples.First(); r; r = r->Next)
            ++linked;
        EXPECT_EQ(linked, count);
        for (int32_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            const TChainSample& r = samples.At(i);
            EXPECT_EQ(r.Size, 5);
            // With five entries, indexes 0 to 4, the current index starts in the middle and the
            // low and high limits span the whole array.
            EXPECT_EQ(r.CurrentIndex, 2);
            EXPECT_EQ(r.HighIndex, 4);
            EXPECT_EQ(r.LowIndex, 0);
            EXPECT_EQ(r.HighParam, 1.0);
            EXPECT_EQ(r.LowParam, 0.0);
            EXPECT_EQ(r.AnswerCount, 0);
            EXPECT_EQ(r.AnswerIndex, 0);
            EXPECT_EQ(r.Keep, 0);
            EXPECT_EQ(r.InSegment, nullptr);
            EXPECT_EQ(r.OutSegment, nullptr);
            ASSERT_NE(r.Values, nullptr);
            ASSERT_NE(r.Sides, nullptr);
            for (int32_t k = 0; k < 5; ++k) {
                EXPECT_EQ(r.Values[k], 0);
                EXPECT_EQ(r.Sides[k], 0);
            }
            // The arrays of different records do not overlap.
            if (i > 0) {
                // Neighbouring records sit exactly five entries apart, so each array of the list
                // is one contiguous block. Changing the entries per record means changing this
                // stride too.
                EXPECT_EQ(r.Values, samples.At(i - 1).Values + 5);
                EXPECT_EQ(r.Sides, samples.At(i - 1).Sides + 5);
            }
            for (int32_t s = 0; s < 2; ++s) {
                const GeoMapper::TGridSegment& g = samples.SegmentsOf(i)[s];
                EXPECT_EQ(g.x0, 0);
                EXPECT_EQ(g.y0, 0);
                EXPECT_EQ(g.dx, 1);
                EXPECT_EQ(g.dy, 1);
            }
        }
        // Every entry and segment can be written (the sanitizer watches the ends).
        for (int32_t i = 0; i < count; ++i) {
            // Index 4 is the last entry of each record. Values get a different number per record
            // and are read back only after all writes, so records sharing storage would show the
            // later number.
            samples.At(i).Values[4] = i + 1;
            samples.At(i).Sides[4] = 1;
            samples.SegmentsOf(i)[1] = GeoMapper::TGridSegment{i, i, 2, 2};
        }
        for (int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(samples.At(i).Values[4], i + 1);
            EXPECT_EQ(samples.SegmentsOf(i)[1].x0, i);
            // The first segment must keep its initial direction although the second one was
            // overwritten with 2.
            EXPECT_EQ(samples.SegmentsOf(i)[0].dx, 1);
        }
    }
    // An empty list has no head, which matches the null list that the engine accepts.
    TChainSampleList none(0);
    EXPECT_EQ(none.First(), nullptr);
}

// A track with the given values and side bytes; its arrays hold exactly Size entries (the first
// five given, the rest 0), so a read past them is caught by the sanitizer.
struct TTrack {
    std::vector<int32_t> Values;
    std::vector<uint8_t> Sides;
    // Holds raw pointers into the two vectors above, so it is usable only while this track lives
    // and the vectors keep their storage.
    TChainSample Sample;

    TTrack(std::array<int32_t, 5> values, std::array<uint8_t, 5> sides, int32_t low,
           int32_t current, int32_t high, double lowParam, double currentParam, double highParam,
           int32_t size = 5)
        : Values(size_t(size), 0), Sides(size_t(size), 0) {
        // Both bounds matter: a size below five drops the surplus inputs, and a larger one, such
        // as 7, leaves the remaining entries 0.
        for (size_t i = 0; i < 5 && i < Values.size(); ++i) {
            Values[i] = values[i];
            Sides[i] = sides[i];
        }
        Sample.Size = size;
        Sample.LowIndex = low;
        Sample.CurrentIndex = current;
        Sample.HighIndex = high;
        Sample.LowParam = lowParam;
        Sample.CurrentParam = currentParam;
        Sample.HighParam = highParam;
        Bind();
    }
    // Copying Sample brings along pointers into the source's vectors; Bind then redirects them to
    // this track's own copies. A memberwise copy would read freed memory once the source is gone.
    // Assignment is deleted, as its default form would have the same problem.
    TTrack(const TTrack& o) : Values(o.Values), Sides(o.Sides), Sample(o.Sample) { Bind(); }
    TTrack& operator=(const TTrack&) = delete;
    void Bind() {
        Sample.Values = Values.data();
        Sample.Sides = Sides.data();
    }
};

// Indexes count samples of the first track, and a parameter is the fraction past its index. The
// fields follow the order of the result pointers, which keeps the long calls below easy to check.
struct TMatch {
    int32_t partner, start, end, middle;
    double middleParam;
    int32_t low;
    double lowParam;
    int32_t high;
    double highParam;
};

// The second track is read in reverse: its current sample lies on the partner, at parameter 1 -
// CurrentParam, and its high limit falls below the partner while its low limit falls above. The
// window is the overlap of this reversed range with the first track's own limits.
TEST(MatchTracks, PartnerWindowAndMiddle) {
    const std::array<uint8_t, 5> zeros{0, 0, 0, 0, 0};
    const std::array<uint8_t, 5> ones{1, 1, 1, 1, 1};
    struct Case {
        const char* name;
        TTrack r;
        // Example with partner 4 and the other track at low 0, current 2, high 6: the reversed
        // range runs from 4 - (6 - 2) = 0 to 4 + (2 - 0) = 6, and the first track's high limit
        // cuts it to 0..4.
        TTrack o;
        bool found;
        // The middle is the average of the current position and the partner's. For current 1 and
        // partner 4 at 0.5 each, the index sum 5 halves to 2 with a remainder of 1, which adds 0.5
        // to the mean parameter 0.5: index 2, parameter 1.0. When bounds coincide, lows 0.125 and
        // 1 - 0.75 = 0.25 give the larger, 0.25.
        TMatch m;
    };
    // Expected values worked out by hand from the matching rules.
    const Case cases[] = {
        {"partner two above the current sample",
         TTrack({5, 5, 5, 5, 9}, zeros, 0, 2, 4, 0.0, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0),
         true,
         {4, 2, 4, 3, 0.5, 2, 0.0, 4, 1.0}},
        {"partner three above the current sample",
         TTrack({5, 5, 5, 5, 9}, zeros, 0, 1, 4, 0.0, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 6, 0.0, 0.5, 1.0, 7),
         true,
         {4, 0, 4, 2, 1.0, 0, 0.0, 4, 1.0}},
        {"partner at the current sample",
         TTrack({5, 5, 9, 5, 5}, zeros, 0, 2, 4, 0.0, 0.25, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0),
         true,
         {2, 0, 4, 2, 0.375, 0, 0.0, 4, 1.0}},
        {"partner below, found after the upward search",
         TTrack({5, 9, 5, 5, 5}, zeros, 0, 3, 4, 0.0, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0),
         true,
         {1, 0, 3, 2, 0.5, 0, 0.0, 3, 1.0}},
        {"partner at the low end within its parameter",
         TTrack({9, 5, 5, 5, 5}, zeros, 0, 2, 4, 0.25, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0),
         true,
         {0, 0, 2, 1, 0.5, 0, 0.25, 2, 1.0}},
        {"the nearer of two partners above wins",
         TTrack({5, 5, 5, 9, 9}, zeros, 0, 2, 4, 0.0, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0),
         true,
         {3, 1, 4, 2, 1.0, 1, 0.0, 4, 1.0}},
        {"equal window bounds take the tighter parameter",
         TTrack({5, 5, 9, 5, 5}, zeros, 0, 2, 4, 0.125, 0.25, 0.875),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.25, 0.5, 0.75),
         true,
         {2, 0, 4, 2, 0.375, 0, 0.25, 4, 0.75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No expected index or parameter is negative, so a result that was not written is noticed.
        TMatch got{-1, -1, -1, -1, -1.0, -1, -1.0, -1, -1.0};
        ASSERT_EQ(MatchTracks(c.r.Sample, c.o.Sample, &got.partner, &got.start, &got.end,
                              &got.middle, &got.middleParam, &got.low, &got.lowParam, &got.high,
                              &got.highParam),
                  c.found);
        EXPECT_EQ(got.partner, c.m.partner);
        EXPECT_EQ(got.start, c.m.start);
        EXPECT_EQ(got.end, c.m.end);
        EXPECT_EQ(got.middle, c.m.middle);
        EXPECT_DOUBLE_EQ(got.middleParam, c.m.middleParam);
        EXPECT_EQ(got.low, c.m.low);
        EXPECT_DOUBLE_EQ(got.lowParam, c.m.lowParam);
        EXPECT_EQ(got.high, c.m.high);
        EXPECT_DOUBLE_EQ(got.highParam, c.m.highParam);
        // Without result pointers the answer is the same.
        EXPECT_EQ(MatchTracks(c.r.Sample, c.o.Sample, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr),
                  c.found);
    }
}

// The refusals cover a current value of 0, which never matches, a partner only on the same side or
// outside the range, a partner past an end's parameter, a current sample outside the window, and
// indexes beyond the arrays.
TEST(MatchTracks, NoPartnerLeavesEveryResultUntouched) {
    const std::array<uint8_t, 5> zeros{0, 0, 0, 0, 0};
    const std::array<uint8_t, 5> ones{1, 1, 1, 1, 1};
    struct Case {
        const char* name;
        // Limits compare by index first and by parameter on a tie. A partner at low index 0 with
        // LowParam 0.75 is refused because the other's reversed parameter, 1 - 0.5 = 0.5, lies
        // before it; with LowParam 0.25 the same partner is accepted in the test above.
        TTrack r;
        // The window can refuse a partner that was found: with partner 4 and two samples between
        // the other's current and high, the window starts at 4 - 2 = 2, so a current index of 1
        // lies below it.
        TTrack o;
    };
    const Case cases[] = {
        {"other's current value is 0", TTrack({9, 9, 9, 9, 9}, zeros, 0, 2, 4, 0.0, 0.5, 1.0),
         TTrack({9, 9, 0, 9, 9}, ones, 0, 2, 4, 0.0, 0.5, 1.0)},
        {"reference's current value is 0", TTrack({9, 9, 0, 9, 9}, zeros, 0, 2, 4, 0.0, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0)},
        {"value only on the same side", TTrack({5, 5, 5, 9, 5}, ones, 0, 2, 4, 0.0, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0)},
        {"value outside the searched range", TTrack({5, 5, 5, 5, 9}, zeros, 0, 2, 3, 0.0, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0)},
        {"partner at the low end beyond the other's rest",
         TTrack({9, 5, 5, 5, 5}, zeros, 0, 2, 4, 0.75, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0)},
        {"partner at the high end beyond its parameter",
         TTrack({5, 5, 5, 5, 9}, zeros, 0, 2, 4, 0.0, 0.5, 0.5),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.25, 1.0)},
        {"current sample below the window", TTrack({5, 5, 5, 5, 9}, zeros, 0, 1, 4, 0.0, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0)},
        {"current sample at the window's low index before its parameter",
         TTrack({5, 5, 5, 5, 9}, zeros, 0, 2, 4, 0.0, 0.25, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 0.5)},
        {"current sample above the window", TTrack({9, 5, 5, 5, 5}, zeros, 0, 3, 4, 0.0, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0)},
        {"current sample at the window's high index beyond its parameter",
         TTrack({5, 9, 5, 5, 5}, zeros, 0, 3, 4, 0.0, 0.75, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.5, 0.5, 1.0)},
        {"current index outside the arrays", TTrack({9, 9, 9, 9, 9}, zeros, 0, 7, 9, 0.0, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0)},
        {"search range reaching past the arrays",
         TTrack({5, 5, 5, 5, 5}, zeros, -3, 2, 40, 0.0, 0.5, 1.0),
         TTrack({0, 0, 9, 0, 0}, ones, 0, 2, 4, 0.0, 0.5, 1.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMatch got{-1, -1, -1, -1, -1.0, -1, -1.0, -1, -1.0};
        EXPECT_FALSE(MatchTracks(c.r.Sample, c.o.Sample, &got.partner, &got.start, &got.end,
                                 &got.middle, &got.middleParam, &got.low, &got.lowParam, &got.high,
                                 &got.highParam));
        // All nine results are checked, because a refusal can come after a partner was found, when
        // values might already have been stored.
        EXPECT_EQ(got.partner, -1);
        EXPECT_EQ(got.start, -1);
        EXPECT_EQ(got.end, -1);
        EXPECT_EQ(got.middle, -1);
        EXPECT_EQ(got.middleParam, -1.0);
        EXPECT_EQ(got.low, -1);
        EXPECT_EQ(got.lowParam, -1.0);
        EXPECT_EQ(got.high, -1);
        EXPECT_EQ(got.highParam, -1.0);
    }
}

} // namespace
