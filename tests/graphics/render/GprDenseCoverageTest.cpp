#include "graphics/render/GprDenseCoverage.h"

#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers keep to a namespace of their own, so the files built with it in one unit
// never meet its names.
namespace gprdensecoveragetest {

// One span of a row: solid of the byte, or of the covers given.
struct Piece {
    int32_t x;
    std::vector<uint8_t> covers;
    int32_t solidLength;
    uint8_t solid;
};

GSharedObject<GprScanlines> Coverage(int32_t y0, const std::vector<std::vector<Piece>>& rows) {
    GSharedObject<GprScanlines> set(new GprScanlines(true));
    set->SetRowCount(int32_t(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        GprScanlineRow& row = set->GetRow(int32_t(r));
        row.y = y0 + int32_t(r);
        row.line->Reset(-16, 64);
        row.line->SetY(row.y);
        auto* line = static_cast<GprScanlineAA*>(row.line);
        for (const Piece& p : rows[r]) {
            if (p.covers.empty())
                line->AddSpan(p.x, p.solidLength, p.solid);
            else
                line->AddCovers(p.x, int32_t(p.covers.size()), p.covers.data());
        }
    }
    set->UpdateBounds();
    return set;
}

// What each row of the runs should hold: y, first column, covers as they are and under a full
// clip.
struct Expected {
    int32_t y;
    int32_t x;
    std::vector<uint8_t> covers;
    std::vector<uint8_t> underFullClip;
};

// Rows become one run each from the first span's start to the last span's end: covers copied,
// solid spans spread over their columns, 0 between spans; rows without spans are left out;
// partial solid covers take SolidCoverUnderFullClip in the second runs and full ones stay 255,
// and a set whose solid spans are all full gives the same runs both ways.
TEST(GprDenseCoverageTest, RowsBecomeRunsOfTheirCovers) {
    const uint8_t half = GprScanlines::SolidCoverUnderFullClip(128);
    ASSERT_NE(half, 128);
    struct Case {
        const char* name;
        int32_t y0;
        std::vector<std::vector<Piece>> rows;
        std::vector<Expected> expected;
    };
    const std::vector<Case> cases = {
        {"covers and a full solid span apart",
         3,
         {{{0, {10, 20}, 0, 0}, {4, {}, 2, 255}}},
         {{3, 0, {10, 20, 0, 0, 255, 255}, {10, 20, 0, 0, 255, 255}}}},
        {"a partial solid span, a row without spans between rows",
         -2,
         {{{-3, {}, 3, 128}, {1, {7}, 0, 0}}, {}, {{5, {1, 2, 3}, 0, 0}}},
         {{-2, -3, {128, 128, 128, 0, 7}, {half, half, half, 0, 7}}, {0, 5, {1, 2, 3}, {1, 2, 3}}}},
        {"touching spans",
         0,
         {{{2, {}, 2, 255}, {4, {9, 8}, 0, 0}}},
         {{0, 2, {255, 255, 9, 8}, {255, 255, 9, 8}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GSharedObject<GprScanlines> set = Coverage(c.y0, c.rows);
        const GprDenseCoverage dense(set);
        EXPECT_EQ(dense.GetSource(), set.Get());
        ASSERT_EQ(dense.GetRowCount(), int32_t(c.expected.size()));
        for (int32_t r = 0; r < dense.GetRowCount(); ++r) {
            SCOPED_TRACE(r);
            const GprDenseCoverage::Row& row = dense.GetRow(r);
            const Expected& e = c.expected[size_t(r)];
            EXPECT_EQ(row.mY, e.y);
            EXPECT_EQ(row.mX, e.x);
            ASSERT_EQ(row.mLength, int32_t(e.covers.size()));
            EXPECT_EQ(set->GetRow(row.mSourceRow).y, e.y);
            const uint8_t* plain = dense.GetCovers(row, false);
            const uint8_t* clipped = dense.GetCovers(row, true);
            EXPECT_EQ(std::vector<uint8_t>(plain, plain + row.mLength), e.covers);
            EXPECT_EQ(std::vector<uint8_t>(clipped, clipped + row.mLength), e.underFullClip);
        }
        EXPECT_GT(dense.GetBytes(), 0);
    }
    // A binary set has no runs.
    GSharedObject<GprScanlines> binary(new GprScanlines(false));
    EXPECT_EQ(GprDenseCoverage(binary).GetRowCount(), 0);
}

// Rows meeting told from the runs are those GprScanlines::RowsMeet tells from the sets: pairs of
// glyph-like sets (rows without spans first, between and last, two rows of one y, solid spans
// and covers, gaps inside rows) moved by offsets that bring them apart, side by side, touching
// at one column and overlapping, above and below one another.
TEST(GprDenseCoverageTest, RowsMeetAsTheSetsRowsMeet) {
    uint32_t seed = 12345;
    auto next = [&seed](int32_t n) {
        seed = seed * 1103515245u + 12345u;
        return int32_t((seed >> 16) % uint32_t(n));
    };
    auto randomSet = [&]() {
        std::vector<std::vector<Piece>> rows(size_t(1 + next(6)));
        for (auto& row : rows) {
            if (next(4) == 0)
                continue;
            int32_t x = next(8) - 4;
            for (int32_t s = 0, spans = 1 + next(3); s < spans; ++s) {
                if (next(2) == 0)
                    row.push_back({x, {}, 1 + next(3), uint8_t(next(2) ? 255 : 100)});
                else
                    row.push_back({x, std::vector<uint8_t>(size_t(1 + next(3)), 77), 0, 0});
                x += int32_t(row.back().covers.empty() ? row.back().solidLength
                                                       : int32_t(row.back().covers.size())) +
                     next(4);
            }
        }
        GSharedObject<GprScanlines> set = Coverage(next(3), rows);
        // Two rows of one y now and then.
        if (set->GetRowCount() > 1 && next(3) == 0)
            set->GetRow(1).y = set->GetRow(0).y;
        return set;
    };
    int32_t meeting = 0;
    int32_t apart = 0;
    for (int32_t pair = 0; pair < 400; ++pair) {
        const GSharedObject<GprScanlines> a = randomSet();
        const GSharedObject<GprScanlines> b = randomSet();
        const GprDenseCoverage runsA(a);
        const GprDenseCoverage runsB(b);
        const int32_t adx = next(5) - 2, ady = next(3) - 1, bdx = next(21) - 10, bdy = next(5) - 2;
        SCOPED_TRACE(testing::Message() << "pair " << pair << " moved " << adx << ", " << ady
                                        << " and " << bdx << ", " << bdy);
        const bool sets = GprScanlines::RowsMeet(*a, *b, adx, ady, bdx, bdy);
        EXPECT_EQ(GprDenseCoverage::RowsMeet(runsA, runsB, adx, ady, bdx, bdy), sets);
        (sets ? meeting : apart) += 1;
    }
    // Both answers come up often.
    EXPECT_GT(meeting, 50);
    EXPECT_GT(apart, 50);
}

} // namespace gprdensecoveragetest
