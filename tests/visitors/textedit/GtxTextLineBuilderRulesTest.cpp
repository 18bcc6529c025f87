/*
 * Feeds hand-placed items to the line builder and checks the lines, blank lines and records that
 * come out, with no document or page behind them. The items go into a report, a builder is made
 * over it, and Run must come before lines or records are read. Results are traced back to their
 * items in two ways: lines by the address of the item, records by the x offset of its matrix.
 */
#include "visitors/textedit/GtxTextLineBuilder.h"

#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"
#include "visitors/textedit/GtxTextLineRecord.h"
#include "visitors/textedit/GtxTextRecognitionLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// An item without a text object, cap height 8 unless given: the builder reads only its
// geometry. The matrix's x offset is the item's index, which tells the items apart in the
// records.
struct RuleItem {
    double x0, y0, x1, y1;
    // In radians, and independent of the two points: nothing here derives one from the other.
    double angle = 0;
    int32_t selected = 1;
    double cap = 8;
};

// The matrix offset is a double, so the index is converted to compare like with like.
double Tag(int32_t i) {
    return i;
}

// The end point is passed twice, and a turned item must state points and angle that fit together:
// 0.6 to 1.0 over 8 units goes with 0.05 radians.
void Fill(GtxTextInfoReport& report, const std::vector<RuleItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const RuleItem& r = items[i];
        report.Append(new GtxTextInfo(
            nullptr, GMatrix(1, 0, 0, 1, static_cast<double>(i), 0), GPointBase<double>(r.x0, r.y0),
            GPointBase<double>(r.x1, r.y1), GPointBase<double>(r.x1, r.y1), 10, r.cap, 8, -2, 0, 0,
            r.angle, r.selected));
    }
}

// The line of each item, as indexes of items per line in line order.
std::vector<std::vector<int32_t>> LinesOf(const GtxTextLineBuilder& builder,
                                          const GtxTextInfoReport& report) {
    std::vector<std::vector<int32_t>> out;
    for (int32_t l = 0; l < builder.GetLines().GetCount(); ++l) {
        out.emplace_back();
        GtxTextRecognitionLine* line = builder.GetLines()[l];
        for (int32_t i = 0; i < line->GetItemCount(); ++i) {
            for (int32_t k = 0; k < report.GetCount(); ++k) {
                // Compared by address, since the texts are null and geometry may repeat. An item
                // not in the report would leave its line short and fail the comparison.
                if (report.GetItem(k) == line->GetItem(i))
                    out.back().push_back(k);
            }
        }
    }
    return out;
}

using ItemLines = std::vector<std::vector<int32_t>>;

// With cap height 8 the baseline limit is 2 and the gap limit 12. Baselines 100 and 102 group,
// while 104 is 4 from the first and stays out. A gap from 10 to 22 cuts, one to 21.9 does not.
// With cap heights 20 and 8 the limit is still 12; taking the larger would give 30 and keep one
// line.
TEST(GtxTextLineBuilderRulesTest, GroupingAndCutting) {
    struct {
        const char* name;
        std::vector<RuleItem> items;
        ItemLines expected;
    } const cases[] = {
        {"baselines exactly a quarter cap height apart group; a third text near the second "
         "but far from the first does not",
         {{0, 100, 10, 100}, {10, 102, 20, 102}, {20, 104, 30, 104}},
         {{0, 1}, {2}}},
        {"a gap of 1.5 cap heights cuts", {{0, 0, 10, 0}, {22, 0, 30, 0}}, {{0}, {1}}},
        {"a gap a little smaller keeps one line", {{0, 0, 10, 0}, {21.9, 0, 30, 0}}, {{0, 1}}},
        {"the smaller cap height decides the gap",
         {{0, 0, 10, 0, 0, 1, 20}, {22, 0, 30, 0, 0, 1, 8}},
         {{0}, {1}}},
        {"items are ordered along the baseline",
         {{20, 0, 30, 0}, {0, 0, 10, 0}, {10, 0, 20, 0}},
         {{1, 2, 0}}},
        {"0 and 90 degrees are separate; 0.05 radians joins the 0 group",
         {{0, 0, 10, 0}, {100, 100, 100, 120, M_PI / 2}, {12, 0.6, 20, 1.0, 0.05}},
         {{0, 2}, {1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GtxTextInfoReport report(0);
        Fill(report, c.items);
        GtxTextLineBuilder builder(&report, 0);
        builder.Run();
        EXPECT_EQ(LinesOf(builder, report), c.expected);
    }
}

TEST(GtxTextLineBuilderRulesTest, LinesWithoutWidthAreSetAside) {
    GtxTextInfoReport report(0);
    // The last two items start where they end, so their lines have no width; only the third is
    // unselected.
    Fill(report, {{0, 0, 10, 0}, {5, 50, 5, 50}, {7, 80, 7, 80, 0, 0}});
    GtxTextLineBuilder builder(&report, 0);
    builder.Run();
    ASSERT_EQ(builder.GetLines().GetCount(), 1);
    ASSERT_EQ(builder.GetBlankLines().GetCount(), 2);
    // Moved from the last line to the first: in reverse order.
    EXPECT_EQ(builder.GetBlankLines()[0]->GetFirstItem(), report.GetItem(2));
    GtxTextLineBuilder::RecordTable records;
    builder.ExtractRecords(records);
    ASSERT_EQ(records.GetCount(), 1);
    EXPECT_EQ(records[0]->mItems[0].mMatrix.mE, Tag(0));
    // Adds to the table without emptying it, so it has to follow ExtractRecords, which starts
    // afresh.
    builder.AddBlankLineRecords(records);
    // Only the blank line with a selected item.
    ASSERT_EQ(records.GetCount(), 2);
    EXPECT_EQ(records[1]->mItems[0].mMatrix.mE, Tag(1));
}

// One selected item is enough to bring its whole line into the record, unselected neighbours
// included; the line at y 50 has none and gives no record.
TEST(GtxTextLineBuilderRulesTest, OnlyLinesWithASelectedItemGiveRecords) {
    GtxTextInfoReport report(0);
    Fill(report, {{0, 100, 10, 100, 0, 0}, {10, 100, 20, 100, 0, 1}, {0, 50, 10, 50, 0, 0}});
    GtxTextLineBuilder builder(&report, 0);
    builder.Run();
    GtxTextLineBuilder::RecordTable records;
    builder.ExtractRecords(records);
    ASSERT_EQ(records.GetCount(), 1);
    ASSERT_EQ(records[0]->mItems.GetCount(), 2);
    EXPECT_EQ(records[0]->mItems[0].mMatrix.mE, Tag(0));
    EXPECT_EQ(records[0]->mItems[1].mMatrix.mE, Tag(1));
    EXPECT_EQ(records[0]->mAlignment, 0);
    // A second extraction starts from an empty table.
    builder.ExtractRecords(records);
    EXPECT_EQ(records.GetCount(), 1);
}

TEST(GtxTextLineBuilderRulesTest, AnEmptyReportGivesNothing) {
    GtxTextInfoReport report(0);
    GtxTextLineBuilder builder(&report, 1);
    builder.Run();
    GtxTextLineBuilder::RecordTable records;
    builder.ExtractRecords(records);
    EXPECT_EQ(builder.GetLines().GetCount(), 0);
    EXPECT_EQ(records.GetCount(), 0);
}

// Passes when every call returns; no result is checked, as none is defined for such input.
TEST(GtxTextLineBuilderRulesTest, HostilePositionsDoNotBreakTheBuilder) {
    const double nan = std::nan("");
    const double huge = 1e308;
    GtxTextInfoReport report(0);
    // NaN makes every ordering comparison false, the span from 1e308 to -1e308 overflows to
    // infinity, and a cap height of 0 brings limits scaled by it down to 0.
    Fill(report, {{nan, 0, 10, 0},
                  {0, nan, 10, nan},
                  {huge, huge, -huge, huge},
                  {0, 0, 10, 0, nan},
                  {5, 0, 15, 0, 0, 1, 0},
                  {1e300, 1e300, 1e301, 1e300, 0, 1, 1e300}});
    // Mode 0 works by lines, 1 also builds blocks. Both builders use the same report in turn, so
    // the first must leave its items intact.
    for (int32_t mode : {0, 1}) {
        GtxTextLineBuilder builder(&report, mode);
        builder.Run();
        GtxTextLineBuilder::RecordTable records;
        builder.ExtractRecords(records);
        builder.AddBlankLineRecords(records);
    }
}

} // namespace
