#include "visitors/textedit/GtxReadingOrderSorter.h"

#include "model/GOLibraryStartup.h"
#include "model/elements/GOText.h"
#include "tests/model/TextTestFonts.h"
#include "visitors/textedit/GtxTextLineRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Texts of two glyphs in the stand-in font at size 10: each 10 wide, 7 tall, cap height 7, so
// that the grid is 0.7.
class GtxReadingOrderSorterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mFont = new texttestfonts::StandInSimpleFont;
    }
    void TearDown() override {
        mRecords.RemoveAll();
        mTexts.clear();
        mFont = nullptr;
        GOLibraryShutdown();
    }

    // A record of one text per position, named for the test's messages.
    void Record(const char* name, const std::vector<std::pair<double, double>>& positions) {
        auto* record = new GtxTextLineRecord;
        for (const auto& p : positions) {
            auto text = std::make_unique<GOText>();
            text->SetFontResource(mFont.Get());
            text->SetFontSize(10);
            text->AppendSegment(GBuffer("ab"), GMatrix(1, 0, 0, 1, p.first, p.second));
            GtxTextRecordItem item;
            item.mText = text.get();
            record->mItems.Append(item);
            mTexts.push_back(std::move(text));
        }
        mNames[record] = name;
        mRecords.Append(GSmartPtr<GtxTextLineRecord>(record));
    }

    std::string Order() const {
        std::string out;
        for (int32_t i = 0; i < mRecords.GetCount(); ++i)
            out += (i ? " " : "") + mNames.at(mRecords[i].Get());
        return out;
    }

    GSharedObject<texttestfonts::StandInSimpleFont> mFont;
    std::vector<std::unique_ptr<GOText>> mTexts;
    std::map<const GtxTextLineRecord*, std::string> mNames;
    GtxReadingOrderSorter::RecordTable mRecords;
};

TEST_F(GtxReadingOrderSorterTest, SideBySideIsReadLeftToRight) {
    Record("right", {{50, 100}});
    Record("left", {{0, 100}});
    GtxReadingOrderSorter sorter(mRecords);
    EXPECT_NEAR(sorter.GetGrid(), 0.7, 1e-12);
    sorter.Sort();
    EXPECT_EQ(Order(), "left right");
}

TEST_F(GtxReadingOrderSorterTest, StackedIsReadTopToBottom) {
    Record("lower", {{0, 80}});
    Record("upper", {{0, 100}});
    GtxReadingOrderSorter sorter(mRecords);
    sorter.Sort();
    EXPECT_EQ(Order(), "upper lower");
}

TEST_F(GtxReadingOrderSorterTest, TwoColumnsUnderAHeading) {
    Record("right", {{100, 100}, {100, 90}, {100, 80}});
    Record("heading", {{0, 120}, {60, 120}, {100, 120}});
    Record("left", {{0, 100}, {0, 90}, {0, 80}});
    GtxReadingOrderSorter sorter(mRecords);
    sorter.Sort();
    EXPECT_EQ(Order(), "heading left right");
}

TEST_F(GtxReadingOrderSorterTest, StartsEqualAfterSnappingAreOrderedByX) {
    // Overlapping boxes: neither rows nor columns split them. 100 and 100.2 both snap to 100.1.
    Record("higher", {{5, 100.2}});
    Record("lower", {{0, 100}});
    GtxReadingOrderSorter sorter(mRecords);
    sorter.Sort();
    EXPECT_EQ(Order(), "lower higher");
    ASSERT_EQ(sorter.GetNodes().size(), 2u);
    EXPECT_NEAR(sorter.GetNodes()[0].mStart.mY, 100.1, 1e-9);
}

TEST_F(GtxReadingOrderSorterTest, StartsApartAreOrderedByHeight) {
    Record("lower", {{0, 99}});
    Record("higher", {{5, 100.2}});
    GtxReadingOrderSorter sorter(mRecords);
    sorter.Sort();
    EXPECT_EQ(Order(), "higher lower");
}

// A spiral of bars, each cut off the rest in turn: a bar across the top, then a bar down the
// left of what is under it, and so on inwards. The bands nest as deep as there are bars, and the
// bars read in the order they were laid.
TEST_F(GtxReadingOrderSorterTest, BandsNestedAsDeepAsTheRecordsReadInOrder) {
    const int kBars = 400;
    double left = 0;
    const double right = 10000;
    const double bottom = 0;
    double top = 5000;
    std::string expected;
    for (int i = 0; i < kBars; ++i) {
        const std::string name = "b" + std::to_string(i);
        if (i % 2 == 0) {
            Record(name.c_str(), {{left, top - 7}, {right - 20, top - 7}});
            top -= 17;
        } else {
            Record(name.c_str(), {{left, bottom}, {left, top - 7}});
            left += 30;
        }
        expected += (i ? " " : "") + name;
    }
    // Laid last to first, so that the order is the sorter's doing.
    for (int32_t i = 0, j = mRecords.GetCount() - 1; i < j; ++i, --j)
        std::swap(mRecords[i], mRecords[j]);
    GtxReadingOrderSorter sorter(mRecords);
    sorter.Sort();
    EXPECT_EQ(Order(), expected);
}

TEST(GtxReadingOrderSorterEdgeTest, NothingOrNoCapHeight) {
    GtxReadingOrderSorter::RecordTable records;
    GtxReadingOrderSorter empty(records);
    empty.Sort();
    EXPECT_EQ(records.GetCount(), 0);

    // Records without texts have no cap height: the grid is 0 and nothing is snapped.
    records.Append(GSmartPtr<GtxTextLineRecord>(new GtxTextLineRecord));
    records.Append(GSmartPtr<GtxTextLineRecord>(new GtxTextLineRecord));
    GtxReadingOrderSorter sorter(records);
    EXPECT_EQ(sorter.GetGrid(), 0);
    sorter.Sort();
    EXPECT_EQ(records.GetCount(), 2);
}

} // namespace
