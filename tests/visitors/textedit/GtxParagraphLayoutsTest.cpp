/*
 * Tests how paragraph layouts find lines in placed glyphs, measure their frame, move the caret and
 * wrap and align the text again. LineOfGlyphs builds a text from glyph positions and a layout
 * type; a test then changes the frame or the glyphs, runs a layout where needed and reads the
 * result back through Kinds and Places. In Kinds, x is a letter, _ a space, . an empty space
 * filling a gap and | a line break. Moving a frame edge does not wrap the lines: that takes a call
 * of Layout afterwards.
 */
#include "core/geometry/GQuad.h"
#include "tests/visitors/textedit/LineOfGlyphs.h"
#include "visitors/textedit/GtxAlignedParagraphLayout.h"
#include "visitors/textedit/GtxEditTextLayout.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxLeftAlignParagraphLayout.h"
#include "visitors/textedit/GtxReflowRecord.h"
#include "visitors/textedit/GtxTextParagraphLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using ParagraphPoint = GPointBase<double>;
using Places = std::vector<std::pair<double, double>>;

// The three types share the first number; the second one picks the alignment.
constexpr GtxLayoutType kLeftParagraph{1, 0};
constexpr GtxLayoutType kCentredParagraph{1, 1};
constexpr GtxLayoutType kRightParagraph{1, 2};

// "ab cd ef" on one baseline: characters 5 wide, spaces 3 wide, touching; f ends at 36.
const std::vector<LineOfGlyphs::Glyph> kThreeWords = {{'a', 0, 5},   {'b', 5, 10},  {'_', 10, 13},
                                                      {'c', 13, 18}, {'d', 18, 23}, {'_', 23, 26},
                                                      {'e', 26, 31}, {'f', 31, 36}};

// The static_cast checks nothing, so the text must have been built with one of the three paragraph
// types above.
GtxTextParagraphLayout& ParagraphOf(GtxEditText& text) {
    return *static_cast<GtxTextParagraphLayout*>(text.GetLayout());
}

// Moves the frame's right edge to x along the baseline (turned by the angle) and lays the text
// out.
void LayOutToWidth(GtxEditText& text, double x, double angle = 0) {
    // The box is measured along the text's own baseline, but MoveFrameEdge takes an offset on the
    // page, so the distance is turned by the angle first. From 36 to 25 the distance is -11: the
    // offset is (-11, 0) at 0 degrees and (0, -11) at 90.
    GtxTextParagraphLayout& layout = ParagraphOf(text);
    const double by = x - layout.GetBox().mX1;
    const double t = angle * 3.14159265358979323846 / 180;
    layout.MoveFrameEdge(text, GtxEditTextLayout::kRightEdge,
                         ParagraphPoint(by * std::cos(t), by * std::sin(t)));
    GtxReflowRecord record;
    layout.Layout(text, record);
}

TEST(GtxParagraphLayoutsTest, LinesFoundInThePositions) {
    struct Case {
        const char* name;
        std::vector<LineOfGlyphs::Glyph> glyphs;
        std::string kinds;
    };
    // A break needs both a start behind the predecessor's end and another baseline. A glyph
    // without a fourth number stands on baseline 50, so 50.005 still counts as the same line,
    // while 40 does not. In the last case b starts at 6, ahead of a's end at 5, and so gets a gap
    // but no break.
    const Case cases[] = {
        {"second baseline starting left of the first line's end",
         {{'a', 0, 5}, {'b', 5, 10}, {'c', 0, 5, 36}, {'d', 5, 10, 36}},
         "xx.|xx"},
        {"behind its predecessor on nearly the same baseline",
         {{'a', 0, 5}, {'b', 3, 8, 50.005}},
         "xx"},
        {"behind its predecessor on another baseline", {{'a', 0, 5}, {'b', 3, 8, 40}}, "x.|x"},
        {"ahead of its predecessor on another baseline", {{'a', 0, 5}, {'b', 6, 8, 40}}, "x.x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines are found in the table's order, without sorting first. A jump to another
        // baseline is a wide gap: an empty space fills it before the lines are found.
        LineOfGlyphs line(c.glyphs, GtxLayoutType{9, 9});
        // The layout under test stands beside the text and is not the one the text owns.
        GtxLeftAlignParagraphLayout layout(0);
        layout.DetectLines(line.Text(), true);
        EXPECT_EQ(line.Kinds(), c.kinds);
    }
}

TEST(GtxParagraphLayoutsTest, LineAdvanceAndFrameFromTheGlyphs) {
    struct Case {
        const char* name;
        std::vector<LineOfGlyphs::Glyph> glyphs;
        double angle;
        int32_t lines;
        double advance;
    };
    // Each line starts behind the end of the one above it.
    const std::vector<LineOfGlyphs::Glyph> kThreeLines = {
        {'a', 0, 5}, {'b', 5, 10}, {'c', 0, 5, 36}, {'d', 5, 10, 36}, {'e', 0, 5, 22}};
    // A single line has no neighbour to measure, so the advance comes from the font size: 1.1 * 10
    // = 11 down. Three lines on 50, 36 and 22 give their real distance of 14.
    const Case cases[] = {
        {"one line: 1.1 font sizes down", {{'a', 0, 5}, {'b', 5, 10}}, 0, 1, -11},
        {"three lines 14 apart", kThreeLines, 0, 3, -14},
        {"three lines 14 apart, turned", kThreeLines, 90, 3, -14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineOfGlyphs line(c.glyphs, kLeftParagraph, c.angle);
        GtxTextParagraphLayout& layout = ParagraphOf(line.Text());
        const ParagraphPoint advance = layout.GetLineAdvance();
        // The advance is split into its parts along and across the baseline, so the turned text
        // must give the same numbers as the level one.
        EXPECT_NEAR(line.Along(advance), 0, 1e-9);
        EXPECT_NEAR(line.Up(advance), c.advance, 1e-9);
        // The box runs from the lowest bottom to the highest top, the start glyph's default 12
        // included.
        EXPECT_NEAR(layout.GetBox().mX0, 0, 1e-9);
        // The top is 50 + 12 = 62. The bottom lies 2 below the last baseline: 48 for one line, 50
        // - 28 - 2 = 20 for three.
        EXPECT_NEAR(layout.GetBox().mY1, 62, 1e-9);
        EXPECT_NEAR(layout.GetBox().mY0, 50 + (c.lines - 1) * c.advance - 2, 1e-9);
    }
}

TEST(GtxParagraphLayoutsTest, AnEmptyTextGetsTenFontSizesOfFrame) {
    // Without glyphs the default size 12 counts, so the frame is 10 * 12 = 120 wide, and it starts
    // at 0 whatever the alignment.
    for (const GtxLayoutType& type : {kLeftParagraph, kCentredParagraph, kRightParagraph}) {
        LineOfGlyphs line({}, type);
        const GQuad frame = line.Text().GetLayout()->GetFrame(0);
        ASSERT_TRUE(frame.mValid);
        // Points 0 and 2 are opposite corners, lower left and upper right, so these two describe
        // the whole level frame.
        EXPECT_NEAR(frame.mPoints[0].mX, 0, 1e-9);
        EXPECT_NEAR(frame.mPoints[0].mY, -4, 1e-9);
        EXPECT_NEAR(frame.mPoints[2].mX, 120, 1e-9);
        EXPECT_NEAR(frame.mPoints[2].mY, 12, 1e-9);
        // The argument widens the frame on every side: with 2 the left goes from 0 to -2 and the
        // top from 12 to 14.
        const GQuad grown = line.Text().GetLayout()->GetFrame(2);
        EXPECT_NEAR(grown.mPoints[0].mX, -2, 1e-9);
        EXPECT_NEAR(grown.mPoints[2].mY, 14, 1e-9);
    }
}

TEST(GtxParagraphLayoutsTest, CaretUpAndDownBetweenLines) {
    // S a b . | c d E: a at 1, b 2, the gap to the next line 3, break 4, c 5, d 6.
    LineOfGlyphs line({{'a', 0, 5}, {'b', 5, 10}, {'c', 0, 5, 36}, {'d', 5, 10, 36}},
                      kLeftParagraph);
    GtxEditText& text = line.Text();
    ASSERT_EQ(line.Kinds(), "xx.|xx");
    GtxEditTextLayout& layout = *text.GetLayout();
    struct Case {
        int32_t index;
        int32_t direction;
        int32_t expected;
    };
    // Up and down keep the place along the line: b and d both span 5 to 10, so 2 goes down to 6.
    // On the first line up stays put, as does down on the last. Forward from the gap at 3 skips
    // the break at 4 and lands on c.
    const Case cases[] = {
        {2, GtxEditTextLayout::kDown, 6},    {5, GtxEditTextLayout::kUp, 1},
        {1, GtxEditTextLayout::kUp, 1},      {6, GtxEditTextLayout::kDown, 6},
        {3, GtxEditTextLayout::kForward, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.direction);
        EXPECT_EQ(layout.MoveCaret(text, c.index, c.direction, GtxEditTextLayout::kByGlyph),
                  c.expected);
    }
}

TEST(GtxParagraphLayoutsTest, FrameEdgesAndMoves) {
    LineOfGlyphs line(kThreeWords, kLeftParagraph);
    GtxEditText& text = line.Text();
    GtxTextParagraphLayout& layout = ParagraphOf(text);
    const GtxTextParagraphLayout::Box before = layout.GetBox();
    // Edge 2 moves neither side, although the offset is 7.
    layout.MoveFrameEdge(text, 2, ParagraphPoint(7, 0));
    EXPECT_EQ(layout.GetBox().mX0, before.mX0);
    EXPECT_EQ(layout.GetBox().mX1, before.mX1);
    // Only the part along the baseline counts for a side edge: the left side moves by 2 and the 9
    // is dropped. The check of the top further down would show it otherwise.
    layout.MoveFrameEdge(text, GtxEditTextLayout::kLeftEdge, ParagraphPoint(2, 9));
    EXPECT_NEAR(layout.GetBox().mX0, before.mX0 + 2, 1e-9);
    // The glyphs wait for the next layout.
    EXPECT_EQ(line.Places().front(), std::make_pair(0.0, 50.0));

    GtxReflowRecord record;
    // Unlike an edge move, moving the whole frame shifts the glyphs at once and records all 8,
    // spaces included. They move by (3, -4) only; the edge's earlier 2 is not in their positions,
    // but it is in the origin.
    layout.MoveFrame(text, ParagraphPoint(3, -4), record);
    EXPECT_NEAR(layout.GetBox().mY1, before.mY1 - 4, 1e-9);
    EXPECT_EQ(line.Places().front(), std::make_pair(3.0, 46.0));
    EXPECT_EQ(record.GetGlyphCount(), 8);
    EXPECT_NEAR(layout.GetOrigin().mX, 2 + 3, 1e-9);
}

TEST(GtxParagraphLayoutsTest, GreedyLinesOfTheFrameWidth) {
    struct Case {
        const char* name;
        double width;
        std::string kinds;
    };
    // At 35 the f, ending at 36, no longer fits and takes its whole word along. At 8 a and b need
    // 10 and are split, while b and its space stay together. At 3 even one glyph of 5 is too wide,
    // yet each line still takes one, so wrapping always gets ahead.
    const Case cases[] = {
        {"all fit, the last word ending at the edge", 36, "xx_xx_xx"},
        {"the last word to the next line", 35, "xx_xx_|xx"},
        {"a word ending at the edge fits, its space hangs", 23, "xx_xx_|xx"},
        {"words wider than the frame split between glyphs", 8, "x|x_|x|x_|x|x"},
        {"a glyph wider than the frame alone on its line", 3, "x|x_|x|x_|x|x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineOfGlyphs line(kThreeWords, kLeftParagraph);
        LayOutToWidth(line.Text(), c.width);
        EXPECT_EQ(line.Kinds(), c.kinds);
    }
}

TEST(GtxParagraphLayoutsTest, AlignedLinesKeepTheirAnchors) {
    struct Case {
        const char* name;
        GtxLayoutType type;
        Places places;
    };
    // The second baseline is 50 - 11 = 39. A trailing space does not count for the alignment, so
    // the first line is 23 wide and the second 10. Centred on 12.5 they start at 12.5 - 11.5 = 1
    // and 12.5 - 5 = 7.5; ending at 25 they start at 2 and 15.
    const Case cases[] = {
        {"left",
         kLeftParagraph,
         {{0, 50}, {5, 50}, {10, 50}, {13, 50}, {18, 50}, {23, 50}, {0, 39}, {5, 39}}},
        // The anchor followed half the edge's move to the frame's middle, 12.5: both lines
        // centre on it.
        {"centred",
         kCentredParagraph,
         {{1, 50}, {6, 50}, {11, 50}, {14, 50}, {19, 50}, {24, 50}, {7.5, 39}, {12.5, 39}}},
        // Both lines end at the frame's right edge; the space after d hangs beyond it.
        {"right",
         kRightParagraph,
         {{2, 50}, {7, 50}, {12, 50}, {15, 50}, {20, 50}, {25, 50}, {15, 39}, {20, 39}}},
    };
    for (const Case& c : cases) {
        // Along the text's own baseline, whichever way it runs on the page.
        for (double angle : {0.0, 90.0, 30.0}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(angle);
            LineOfGlyphs line(kThreeWords, c.type, angle);
            LayOutToWidth(line.Text(), 25, angle);
            EXPECT_EQ(line.Kinds(), "xx_xx_|xx");
            // Places are given along and across the text's baseline, so one table of expected
            // values serves all three angles.
            EXPECT_EQ(line.Places(), c.places);
            auto& layout = static_cast<GtxAlignedParagraphLayout&>(*line.Text().GetLayout());
            EXPECT_EQ(layout.GetAnchors().size(), 2u);
            // The frame's bottom followed the new line.
            EXPECT_NEAR(layout.GetBox().mY0, 39 - 2, 1e-9);
        }
    }
}

TEST(GtxParagraphLayoutsTest, ALineLessDropsItsAnchorAndRaisesTheFrame) {
    LineOfGlyphs line(kThreeWords, kLeftParagraph);
    GtxEditText& text = line.Text();
    LayOutToWidth(text, 25);
    ASSERT_EQ(line.Kinds(), "xx_xx_|xx");
    // e and f go (indexes 8 and 9 behind the line break).
    for (int32_t i = 0; i < 2; ++i) {
        // The glyph is deleted while the table still gives access to it, then its entry is
        // removed. That moves f from 9 to 8, so the same index is right both times.
        delete text.GetGlyph(8);
        text.GetGlyphs().RemoveAt(8);
    }
    GtxReflowRecord record;
    text.GetLayout()->Layout(text, record);
    EXPECT_EQ(line.Kinds(), "xx_xx_");
    auto& layout = static_cast<GtxAlignedParagraphLayout&>(*text.GetLayout());
    // The emptied line takes its break and its anchor with it, and the bottom rises from 37 to 48.
    // The glyphs left over already stand where they belong, so none is recorded.
    EXPECT_EQ(layout.GetAnchors().size(), 1u);
    EXPECT_NEAR(layout.GetBox().mY0, 50 - 2, 1e-9);
    EXPECT_EQ(record.GetGlyphCount(), 0);
}

TEST(GtxParagraphLayoutsTest, FrameEdgesMoveTheAnchorsOfTheirAlignment) {
    struct Case {
        const char* name;
        GtxLayoutType type;
        int32_t edge;
        double shift;
    };
    // The edge moves by 4 in each case. An anchor follows the edge it is aligned to in full,
    // ignores the opposite one and, when centred, takes half of either: 4 / 2 = 2.
    const Case cases[] = {
        {"left edge of a left paragraph", kLeftParagraph, GtxEditTextLayout::kLeftEdge, 4},
        {"right edge of a left paragraph", kLeftParagraph, GtxEditTextLayout::kRightEdge, 0},
        {"left edge of a right paragraph", kRightParagraph, GtxEditTextLayout::kLeftEdge, 0},
        {"right edge of a right paragraph", kRightParagraph, GtxEditTextLayout::kRightEdge, 4},
        {"left edge of a centred paragraph", kCentredParagraph, GtxEditTextLayout::kLeftEdge, 2},
        {"right edge of a centred paragraph", kCentredParagraph, GtxEditTextLayout::kRightEdge, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineOfGlyphs line(kThreeWords, c.type);
        GtxEditText& text = line.Text();
        auto& layout = static_cast<GtxAlignedParagraphLayout&>(*text.GetLayout());
        const double before = layout.GetAnchors().at(0).mX;
        const double origin = layout.GetOrigin().mX;
        // No layout follows: the edge move alone must shift the anchors, and the origin goes along
        // with the first of them.
        layout.MoveFrameEdge(text, c.edge, ParagraphPoint(4, 0));
        EXPECT_NEAR(layout.GetAnchors().at(0).mX, before + c.shift, 1e-9);
        EXPECT_NEAR(layout.GetOrigin().mX, origin + c.shift, 1e-9);
    }
}

TEST(GtxParagraphLayoutsTest, WordSpacingWithoutSpacesMovesNothing) {
    LineOfGlyphs line({{'a', 0, 5}, {'b', 5, 10}, {'c', 0, 5, 36}}, kLeftParagraph);
    GtxEditText& text = line.Text();
    const Places before = line.Places();
    GtxReflowRecord record;
    // The value is kept even though no space is there to widen. It reads back as an offset along
    // the level baseline, (6, 0), while the places stay the same and nothing is recorded.
    text.GetLayout()->SetWordSpacing(text, 6, record);
    ParagraphPoint word;
    text.GetLayout()->GetWordSpacing(word);
    EXPECT_EQ(word.mX, 6);
    EXPECT_EQ(word.mY, 0);
    EXPECT_EQ(line.Places(), before);
    EXPECT_EQ(record.GetGlyphCount(), 0);
}

} // namespace
