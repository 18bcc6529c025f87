/*
 * Builds recognition lines from small sets of text items and checks what a line derives from them:
 * item order, extent, box, angle, first word width, dominant font size and font name. LineItems
 * owns the items and gives the line a table of plain pointers, so it is declared before the line
 * and outlives it. The geometry tests use items without text objects. Tests that weigh sizes or
 * font names by character count need real texts, which the fixture creates between library startup
 * and shutdown.
 */
#include "visitors/textedit/GtxTextRecognitionLine.h"

#include "model/GOLibraryStartup.h"
#include "model/elements/GOText.h"
#include "tests/model/TextTestFonts.h"
#include "visitors/textedit/GtxTextInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using LinePoint = GPointBase<double>;

// Items without text objects: the line then measures the items' baselines.
struct LineItems {
    // Owns the items on the heap, so the pointers copied into the table stay valid when this
    // vector grows.
    std::vector<std::unique_ptr<GtxTextInfo>> owned;
    GTable<GtxTextInfo*> table;

    // Lets a test name only what matters to it: the top is the font size and the bottom minus a
    // quarter of it. The angle is stored as given and not derived from start and end, so a turned
    // item must be given both consistently.
    GtxTextInfo* Add(LinePoint start, LinePoint end, double size, double cap, double angle = 0,
                     LinePoint firstSpace = LinePoint(1e300, 0), GOTextBase* text = nullptr) {
        // 1e300 marks an argument left out, and the exact comparison works because the default is
        // the same literal. A first space at the item's end then stands for an item without a
        // space.
        if (firstSpace.mX == 1e300)
            firstSpace = end;
        owned.push_back(std::make_unique<GtxTextInfo>(text, GMatrix(), start, end, firstSpace, size,
                                                      cap, size, -size / 4, 0, 0, angle, 1));
        table.Append(owned.back().get());
        return owned.back().get();
    }
};

TEST(GtxTextRecognitionLineTest, OneItem) {
    LineItems items;
    GtxTextInfo* item = items.Add(LinePoint(10, 20), LinePoint(40, 20), 12, 8);
    GtxTextRecognitionLine line(items.table, 1);
    EXPECT_EQ(line.GetItemCount(), 1);
    EXPECT_EQ(line.GetFirstItem(), item);
    EXPECT_EQ(line.GetMode(), 1);
    LinePoint start;
    LinePoint end;
    line.GetRotatedStartEnd(start, end);
    EXPECT_DOUBLE_EQ(start.mX, 10);
    EXPECT_DOUBLE_EQ(start.mY, 20);
    EXPECT_DOUBLE_EQ(end.mX, 40);
    double left = 0;
    double right = 0;
    line.GetExtent(left, right);
    EXPECT_DOUBLE_EQ(left, 10);
    EXPECT_DOUBLE_EQ(right, 40);
    EXPECT_FALSE(line.IsZeroWidth());
    GRectBase<double> box;
    line.GetBox(box);
    // The box reaches from the baseline at 20 up to 20 + 12 = 32; the part of the item below the
    // baseline, here -3, is not counted.
    EXPECT_DOUBLE_EQ(box.mY0, 20);
    EXPECT_DOUBLE_EQ(box.mY1, 32);
    EXPECT_DOUBLE_EQ(line.GetDominantFontSize(), 12);
    EXPECT_DOUBLE_EQ(line.GetMinCapHeight(), 8);
    EXPECT_DOUBLE_EQ(line.GetMaxFontSize(), 12);
    // These two are the values a new line reports before anything has set them.
    EXPECT_EQ(line.GetParagraphState(), 0);
    EXPECT_EQ(line.GetAlignment(), -1);
}

TEST(GtxTextRecognitionLineTest, ItemsAreSortedAlongTheBaseline) {
    LineItems items;
    // Added out of order, and with the largest size on a and the smallest cap height on b, so
    // neither result can come from simply reading the first or last item.
    GtxTextInfo* c = items.Add(LinePoint(50, 0), LinePoint(60, 0), 10, 7);
    GtxTextInfo* a = items.Add(LinePoint(0, 0), LinePoint(20, 0), 14, 9);
    GtxTextInfo* b = items.Add(LinePoint(25, 0), LinePoint(45, 0), 10, 6);
    GtxTextRecognitionLine line(items.table, 1);
    ASSERT_EQ(line.GetItemCount(), 3);
    EXPECT_EQ(line.GetItem(0), a);
    EXPECT_EQ(line.GetItem(1), b);
    EXPECT_EQ(line.GetItem(2), c);
    EXPECT_DOUBLE_EQ(line.GetMaxFontSize(), 14);
    EXPECT_DOUBLE_EQ(line.GetMinCapHeight(), 6);
    GRectBase<double> box;
    line.GetStartEndBox(box);
    EXPECT_DOUBLE_EQ(box.mX0, 0);
    EXPECT_DOUBLE_EQ(box.mX1, 60);
    // The height follows the largest font size on the line, 14, from the baseline at 0.
    EXPECT_DOUBLE_EQ(box.mY1, 14);
    // The sort hands its angle over only for its own length.
    EXPECT_EQ(GtxTextRecognitionLine::GetCurrentSortAngle(), 0);
}

TEST(GtxTextRecognitionLineTest, VerticalLineIsMeasuredInItsFrame) {
    const double up = M_PI / 2;
    LineItems items;
    // The upper item is added first. In the line's frame, turned back by a quarter turn, a page
    // point (x, y) becomes (y, -x): the line's start (100, 0) becomes (0, -100) and its end (100,
    // 50) has x 50.
    items.Add(LinePoint(100, 30), LinePoint(100, 50), 10, 7, up);
    items.Add(LinePoint(100, 0), LinePoint(100, 25), 10, 7, up);
    GtxTextRecognitionLine line(items.table, 1);
    EXPECT_DOUBLE_EQ(line.GetAngle(), up);
    LinePoint start;
    LinePoint end;
    line.GetRotatedStartEnd(start, end);
    // Compared with a tolerance because the cosine of M_PI / 2 is not exactly 0 in doubles.
    EXPECT_NEAR(start.mX, 0, 1e-12);
    EXPECT_NEAR(start.mY, -100, 1e-12);
    EXPECT_NEAR(end.mX, 50, 1e-12);
    double left = 0;
    double right = 0;
    line.GetExtent(left, right);
    EXPECT_NEAR(left, 0, 1e-12);
    EXPECT_NEAR(right, 50, 1e-12);
    EXPECT_EQ(GtxTextRecognitionLine::GetCurrentSortAngle(), 0);
}

TEST(GtxTextRecognitionLineTest, ItemsWithoutWidthMakeAZeroWidthLine) {
    LineItems items;
    items.Add(LinePoint(5, 5), LinePoint(5, 5), 10, 7);
    items.Add(LinePoint(5, 5), LinePoint(5, 5), 10, 7);
    GtxTextRecognitionLine line(items.table, 0);
    EXPECT_TRUE(line.IsZeroWidth());
}

TEST(GtxTextRecognitionLineTest, ReferenceAngleWithinTheToleranceKeepsEverything) {
    LineItems items;
    // Both items start at x 0 and differ only in y, so a quarter turn alone decides their order.
    GtxTextInfo* first = items.Add(LinePoint(0, 0), LinePoint(10, 0), 10, 7);
    GtxTextInfo* second = items.Add(LinePoint(0, 20), LinePoint(10, 20), 10, 7);
    GtxTextRecognitionLine line(items.table, 1);
    double left = 0;
    double right = 0;
    line.GetExtent(left, right);
    // A change this small is ignored: the angle stays exactly 0 and the extent is bit for bit the
    // same.
    line.SetReferenceAngle(1e-6);
    EXPECT_EQ(line.GetAngle(), 0);
    double keptLeft = 0;
    double keptRight = 0;
    line.GetExtent(keptLeft, keptRight);
    EXPECT_EQ(keptLeft, left);
    EXPECT_EQ(keptRight, right);

    // A quarter turn re-sorts by the rotated start x (the page y) and measures again.
    line.SetReferenceAngle(M_PI / 2);
    EXPECT_EQ(line.GetItem(0), first);
    EXPECT_EQ(line.GetItem(1), second);
    // Turned the other way, a start's x becomes minus its page y, so the second item goes from 20
    // to -20 and sorts ahead of the first, at 0.
    line.SetReferenceAngle(-M_PI / 2);
    EXPECT_EQ(line.GetItem(0), second);
    EXPECT_EQ(line.GetItem(1), first);
    LinePoint start;
    LinePoint end;
    line.GetRotatedStartEnd(start, end);
    EXPECT_NEAR(start.mX, -20, 1e-12);
}

// The word runs from the line's start to the first space or the first wide gap, whichever comes
// first. With a next cap height of 8 the limit is 4: a gap from 10 to 14.01 ends the word at 10,
// while one from 10 to 14 is still within it, and the word goes on to 25.
TEST(GtxTextRecognitionLineTest, FirstWordWidth) {
    struct {
        const char* name;
        std::vector<std::vector<double>> items; // start x, end x, first space x, cap height
        double expected;
    } const cases[] = {
        {"a space inside the first item ends the word there",
         {{0, 30, 12, 8}, {30, 50, 50, 8}},
         12},
        {"adjacent items without space form one word", {{0, 10, 10, 8}, {10, 25, 25, 8}}, 25},
        {"a space in the second item ends the word there", {{0, 10, 10, 8}, {10, 25, 18, 8}}, 18},
        {"a gap over half the next cap height ends the word",
         {{0, 10, 10, 8}, {14.01, 25, 25, 8}},
         10},
        {"a gap of exactly half the cap height does not", {{0, 10, 10, 8}, {14, 25, 25, 8}}, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineItems items;
        for (const auto& v : c.items)
            items.Add(LinePoint(v[0], 0), LinePoint(v[1], 0), 10, v[3], 0, LinePoint(v[2], 0));
        GtxTextRecognitionLine line(items.table, 1);
        EXPECT_NEAR(line.GetFirstWordWidth(), c.expected, 1e-12);
    }
}

// The mean comes from the angles stored in the items, (0.1 + 0.3) / 2; their starts and ends lie
// flat and play no part.
TEST(GtxTextRecognitionLineTest, MeanItemAngle) {
    LineItems items;
    items.Add(LinePoint(0, 0), LinePoint(1, 0), 10, 7, 0.1);
    items.Add(LinePoint(1, 0), LinePoint(2, 0), 10, 7, 0.3);
    EXPECT_DOUBLE_EQ(GtxTextRecognitionLine::MeanItemAngle(items.table), 0.2);
}

// A stand-in font with a name of its own.
class NamedFont : public texttestfonts::StandInSimpleFont {
public:
    explicit NamedFont(const char* name) : mName(name) {}
    // Gives the same name whatever flag is passed.
    bool GetFontNameBytes(GBuffer& out, bool) override {
        out = GBuffer(mName.c_str());
        return false;
    }

private:
    std::string mName;
};

class GtxTextRecognitionLineTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    // Texts go before the fonts they use, and both before the library shuts down. Clearing them
    // here matters because the fixture's members are destroyed only after TearDown. A test's own
    // line and items are locals of the test body and are gone by then.
    void TearDown() override {
        mTexts.clear();
        mFonts.clear();
        GOLibraryShutdown();
    }
    // A call makes a new font, so two texts named Alpha share a name but not a font object. The
    // text stays owned by mTexts; the returned pointer is good until TearDown.
    GOText* Text(const char* codes, const char* fontName = "Alpha") {
        GSharedObject<NamedFont> font(new NamedFont(fontName));
        mFonts.push_back(font);
        auto text = std::make_unique<GOText>();
        text->SetFontResource(font.Get());
        // The same for these texts; the sizes compared in the dominant size test are those given
        // to the items.
        text->SetFontSize(10);
        text->AppendSegment(GBuffer(codes), GMatrix());
        mTexts.push_back(std::move(text));
        return mTexts.back().get();
    }

    std::vector<GSharedObject<NamedFont>> mFonts;
    std::vector<std::unique_ptr<GOText>> mTexts;
};

// Sizes are weighed by characters. In the first case 12.02 has 4, but 12.0 and 12.004 are grouped
// and have 2 + 3 = 5, so the group wins and reports 12.0, its first size. In the second, 12.02 is
// too far from 12.0 and wins alone with 3 against 2.
TEST_F(GtxTextRecognitionLineTextTest, DominantSizeGroupsSizesWithinAHundredth) {
    struct {
        const char* name;
        std::vector<std::pair<double, const char*>> items; // size, codes
        double expected;
    } const cases[] = {
        {"12.004 joins 12.0", {{12.02, "abcd"}, {12.0, "ab"}, {12.004, "abc"}}, 12.0},
        {"12.02 does not join 12.0", {{12.0, "ab"}, {12.02, "abc"}}, 12.02},
        {"ties keep the first group", {{9.0, "ab"}, {11.0, "ab"}}, 9.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineItems items;
        // Items are placed end to end, 10 wide, so sorting keeps the order of the case; the ties
        // depend on which item is first.
        double x = 0;
        for (const auto& entry : c.items) {
            items.Add(LinePoint(x, 0), LinePoint(x + 10, 0), entry.first, 7, 0,
                      LinePoint(x + 10, 0), Text(entry.second));
            x += 10;
        }
        GtxTextRecognitionLine line(items.table, 1);
        EXPECT_DOUBLE_EQ(line.GetDominantFontSize(), c.expected);
    }
}

// Counts are added up by name, not by item or font object: Alpha has 2 + 2 = 4 from two separate
// fonts and beats Beta's 3, the largest single item.
TEST_F(GtxTextRecognitionLineTextTest, FontNameByCharacterCount) {
    struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> items; // font, codes
        const char* expected;
    } const cases[] = {
        {"summed over items", {{"Alpha", "ab"}, {"Beta", "abc"}, {"Alpha", "ab"}}, "Alpha"},
        {"the larger count", {{"Alpha", "ab"}, {"Beta", "abc"}}, "Beta"},
        {"ties keep the first name", {{"Beta", "ab"}, {"Alpha", "ab"}}, "Beta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineItems items;
        double x = 0;
        for (const auto& entry : c.items) {
            items.Add(LinePoint(x, 0), LinePoint(x + 10, 0), 10, 7, 0, LinePoint(x + 10, 0),
                      Text(entry.second, entry.first));
            x += 10;
        }
        GtxTextRecognitionLine line(items.table, 1);
        GBuffer name;
        line.GetFontName(name);
        // Built from data and length, so the comparison covers exactly the bytes of the name.
        EXPECT_EQ(std::string(name.Data(), name.Length()), c.expected);
    }
}

} // namespace
