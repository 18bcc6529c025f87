#include "visitors/textedit/GtxJustifiedParagraphLayout.h"
#include "tests/visitors/textedit/LineOfGlyphs.h"
#include "visitors/textedit/GtxEditTextLayout.h"
#include "visitors/textedit/GtxReflowRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using JustifiedTestPoint = GPointBase<double>;
using JustifiedPlaces = std::vector<std::pair<double, double>>;

constexpr GtxLayoutType kJustifiedParagraph{1, 3};

GtxJustifiedParagraphLayout& JustifiedOf(GtxEditText& text) {
    return *static_cast<GtxJustifiedParagraphLayout*>(text.GetLayout());
}

// Moves the frame's right edge to x along the baseline (turned by a quarter turn or not), then
// lays out.
void JustifyToWidth(GtxEditText& text, double x, double angle = 0) {
    GtxJustifiedParagraphLayout& layout = JustifiedOf(text);
    const double by = x - layout.GetBox().mX1;
    layout.MoveFrameEdge(text, GtxEditTextLayout::kRightEdge,
                         angle == 90 ? JustifiedTestPoint(0, by) : JustifiedTestPoint(by, 0));
    GtxReflowRecord record;
    layout.Layout(text, record);
}

TEST(GtxJustifiedParagraphLayoutTest, LinesStretchedBetweenTheEdges) {
    struct Case {
        const char* name;
        std::vector<LineOfGlyphs::Glyph> glyphs;
        double width;
        std::string kinds;
        JustifiedPlaces places;
    };
    const Case cases[] = {
        // "ab cd" stretched to 25 (factor 20/18); the last line fits at its natural spacing.
        {"two lines, the last one natural",
         {{'a', 0, 5},
          {'b', 5, 10},
          {'_', 10, 13},
          {'c', 13, 18},
          {'d', 18, 23},
          {'_', 23, 26},
          {'e', 26, 31},
          {'f', 31, 36}},
         25,
         "xx_xx_|xx",
         {{0, 50},
          {5.556, 50},
          {11.111, 50},
          {14.444, 50},
          {20, 50},
          {25.556, 50},
          {0, 39},
          {5, 39}}},
        // "cdefgh" is 30 wide: too long for the last line at natural spacing, it is squeezed
        // (factor 0.8) like any other line.
        {"a last line too long is squeezed",
         {{'a', 0, 5},
          {'b', 5, 10},
          {'_', 10, 13},
          {'c', 13, 18},
          {'d', 18, 23},
          {'e', 23, 28},
          {'f', 28, 33},
          {'g', 33, 38},
          {'h', 38, 43}},
         25,
         "xx_|xxxxxx",
         {{0, 50}, {20, 50}, {40, 50}, {0, 39}, {4, 39}, {8, 39}, {12, 39}, {16, 39}, {20, 39}}},
        // Every word is wider than 3 on its own: one word a line, every advance 0.
        {"words wider than the frame",
         {{'a', 0, 5},
          {'b', 5, 10},
          {'_', 10, 13},
          {'c', 13, 18},
          {'d', 18, 23},
          {'_', 23, 26},
          {'e', 26, 31},
          {'f', 31, 36}},
         3,
         "xx_|xx_|xx",
         {{0, 50}, {0, 50}, {0, 50}, {0, 39}, {0, 39}, {0, 39}, {0, 28}, {0, 28}}},
        // Widths 0.5 and spacings 1.5 (ratio 3): breaking after "ab" and after "ab c" score
        // exactly the same (ratios 5 and 1), and the shorter line wins.
        {"a tie goes to the shorter line",
         {{'a', 0, 0.5},
          {'b', 2, 2.5},
          {'_', 4, 4.5},
          {'c', 6, 6.5},
          {'_', 8, 8.5},
          {'d', 10, 10.5}},
         3.5,
         "xx_|x_x",
         {{0, 50}, {3, 50}, {6, 50}, {0, 39}, {1.5, 39}, {3, 39}}},
    };
    for (const Case& c : cases) {
        for (double angle : {0.0, 90.0}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(angle);
            LineOfGlyphs line(c.glyphs, kJustifiedParagraph, angle);
            JustifyToWidth(line.Text(), c.width, angle);
            EXPECT_EQ(line.Kinds(), c.kinds);
            EXPECT_EQ(line.Places(), c.places);
        }
    }
}

TEST(GtxJustifiedParagraphLayoutTest, AShortSingleLineKeepsItsNaturalSpacing) {
    // Spacings 1, 0 and 0.5 (the last glyph takes the average) on widths 2, 6 and 2: the
    // overall ratio is 0.25, so the natural spacings are 0.5, 1.5 and 0.5 and the line 12 long.
    LineOfGlyphs line({{'a', 0, 2}, {'b', 3, 9}, {'c', 9, 11}}, kJustifiedParagraph);
    GtxJustifiedParagraphLayout& layout = JustifiedOf(line.Text());
    EXPECT_DOUBLE_EQ(layout.GetOverallSpacingRatio().mX, 0.25);
    ASSERT_EQ(layout.GetLineStretchFactors().size(), 1u);
    EXPECT_DOUBLE_EQ(layout.GetLineStretchFactors()[0].mX, 1);
    JustifyToWidth(line.Text(), 20);
    EXPECT_EQ(line.Places(), (JustifiedPlaces{{0, 50}, {2.5, 50}, {10, 50}}));
    // The factor from the spacings it had to the natural length: (12 - 2) / 9.
    ASSERT_EQ(layout.GetLineStretchFactors().size(), 1u);
    EXPECT_NEAR(layout.GetLineStretchFactors()[0].mX, 10.0 / 9, 1e-12);
    // A second layout takes the stretch back out first and lands in the same places.
    GtxReflowRecord record;
    layout.Layout(line.Text(), record);
    EXPECT_EQ(line.Places(), (JustifiedPlaces{{0, 50}, {2.5, 50}, {10, 50}}));
    EXPECT_EQ(record.GetGlyphCount(), 0);
}

TEST(GtxJustifiedParagraphLayoutTest, TheRightEdgeMovesOnlyTheRightEnds) {
    const std::vector<LineOfGlyphs::Glyph> glyphs = {{'a', 0, 5},   {'b', 5, 10},  {'_', 10, 13},
                                                     {'c', 13, 18}, {'d', 18, 23}, {'_', 23, 26},
                                                     {'e', 26, 31}, {'f', 31, 36}};
    LineOfGlyphs line(glyphs, kJustifiedParagraph);
    GtxEditText& text = line.Text();
    JustifyToWidth(text, 25);
    GtxJustifiedParagraphLayout& layout = JustifiedOf(text);
    const auto lefts = layout.GetLeftEnds();
    const auto rights = layout.GetRightEnds();
    ASSERT_EQ(rights.size(), 2u);
    layout.MoveFrameEdge(text, GtxEditTextLayout::kRightEdge, JustifiedTestPoint(5, 0));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(layout.GetLeftEnds()[i].mX, lefts[i].mX);
        EXPECT_NEAR(layout.GetRightEnds()[i].mX, rights[i].mX + 5, 1e-12);
    }
    GtxReflowRecord record;
    layout.Layout(text, record);
    // "ab cd" now fills 30: d ends on the new edge.
    GPointBase<double> start;
    GPointBase<double> end;
    text.GetGlyph(5)->GetPosition(start, end);
    EXPECT_NEAR(end.mX, 30, 1e-9);
    EXPECT_EQ(line.Kinds(), "xx_xx_|xx");
}

TEST(GtxJustifiedParagraphLayoutTest, SpacingsFollowTheFrameOnly) {
    LineOfGlyphs line({{'a', 0, 5}, {'_', 5, 8}, {'b', 8, 13}}, kJustifiedParagraph);
    GtxEditText& text = line.Text();
    const JustifiedPlaces before = line.Places();
    JustifiedTestPoint word;
    text.GetLayout()->GetWordSpacing(word);
    GtxReflowRecord record;
    text.GetLayout()->SetWordSpacing(text, 9, record);
    text.GetLayout()->SetCharacterSpacing(text, 9, record);
    JustifiedTestPoint after;
    text.GetLayout()->GetWordSpacing(after);
    EXPECT_EQ(after.mX, word.mX);
    EXPECT_EQ(line.Places(), before);
    EXPECT_EQ(record.GetGlyphCount(), 0);
    // A typed glyph gets its width times its line's ratio.
    std::unique_ptr<GtxEditTextGlyphBase> typed(line.NewGlyph('x', 0, 10));
    JustifiedTestPoint spacing(7, 7);
    text.GetLayout()->GetDefaultSpacing(text, typed.get(), 1, spacing);
    EXPECT_EQ(spacing.mX, 0);
}

} // namespace
