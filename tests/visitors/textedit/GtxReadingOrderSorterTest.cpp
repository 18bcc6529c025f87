#include "visitors/textedit/GtxReadingOrderSorter.h"

#include "model/GOLibraryStartup.h"
#include "model/elements/GOText.h"
#include "tests/model/TextTestFonts.h"
#include "visitors/textedit/GtxTextLineRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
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
