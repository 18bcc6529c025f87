/*
 * Lays out single lines of glyphs under four alignments and compares where the glyphs end up, what
 * spacings they hold and which moves were recorded. LineOfGlyphs builds the text, sets up the
 * layout over it and turns page points back into distances along the baseline, so one set of
 * expected numbers serves several angles. The glyph table keeps a start glyph at index 0 and an
 * end glyph last, so the first letter is glyph 1. Tests of edits change the table or a glyph
 * directly, then call Layout with a fresh GtxReflowRecord, which afterwards tells which glyphs
 * moved and how far.
 */
#include "core/geometry/GQuad.h"
#include "tests/visitors/textedit/LineOfGlyphs.h"
#include "visitors/textedit/GtxAlignedLineLayout.h"
#include "visitors/textedit/GtxEditTextLayout.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxJustifiedLineLayout.h"
#include "visitors/textedit/GtxLayoutFactory.h"
#include "visitors/textedit/GtxReflowRecord.h"
#include "visitors/textedit/GtxTranslateCommand.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using LineLayoutPoint = GPointBase<double>;

// The second number selects the alignment and the first stays 0; the loops below build the same
// pairs from 0 to 3.
constexpr GtxLayoutType kLeft{0, 0};
constexpr GtxLayoutType kCentred{0, 1};
constexpr GtxLayoutType kRight{0, 2};
constexpr GtxLayoutType kJustified{0, 3};

// Three touching characters of width 5 from 0: "abc".
const std::vector<LineOfGlyphs::Glyph> kAbc = {{'a', 0, 5}, {'b', 5, 10}, {'c', 10, 15}};

// The sum of the translations recorded for the glyph along the baseline, and how many.
double RecordedShift(GtxReflowRecord& record, GtxEditTextGlyphBase* glyph, int32_t& commands) {
    // Set before the early return, so a glyph without a list reports 0 commands as well as shift
    // 0.
    commands = 0;
    const GtxReflowRecord::CommandList* list = record.Find(glyph);
    if (!list)
        return 0;
    double shift = 0;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        // The cast is unchecked: use this only where the layout records nothing but translations.
        // Only mDx is summed, so the result is the shift along the baseline for a line at angle 0
        // and not for a turned one.
        auto* move = static_cast<GtxTranslateCommand*>((*list)[i]);
        shift += move->mDx;
        ++commands;
    }
    return shift;
}

// Takes a table index, so 1 is the first letter. The glyph is freed while its index still finds
// it, and then its slot is removed. No layout is run here; the caller does that next.
void Delete(GtxEditText& text, int32_t index) {
    delete text.GetGlyph(index);
    text.GetGlyphs().RemoveAt(index);
}

TEST(GtxTextLineLayoutTest, TheFactoryMakesOneLineLayoutPerAlignment) {
    for (int32_t alignment = 0; alignment < 4; ++alignment) {
        SCOPED_TRACE(alignment);
        LineOfGlyphs line(kAbc, GtxLayoutType{0, alignment}, 30);
        GtxEditTextLayout* layout = line.Text().GetLayout();
        ASSERT_NE(layout, nullptr);
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        EXPECT_EQ(layout->GetLayoutType(), (GtxLayoutType{0, alignment}));
        EXPECT_EQ(layout->GetAngle(), 30);
        // Clone hands over a new layout that the caller must free, hence the unique_ptr.
        std::unique_ptr<GtxEditTextLayout> copy(layout->Clone());
        EXPECT_EQ(copy->GetLayoutType(), layout->GetLayoutType());
    }
}

TEST(GtxTextLineLayoutTest, SetupSortsAlongTheBaselineAndMeasuresSpacings) {
    // Given out of order, with gaps of 1 after a and 2 after the space and after b.
    const double angles[] = {0, 90, 37};
    for (double angle : angles) {
        SCOPED_TRACE(angle);
        // The gaps in sorted order are 5 to 6 after a, 10 to 12 after the space and 17 to 19 after
        // b; c comes last and has nothing after it.
        LineOfGlyphs line({{'c', 19, 24}, {'a', 0, 5}, {'_', 6, 10}, {'b', 12, 17}}, kLeft, angle);
        // Starts rounds to thousandths, which is what lets whole vectors be compared exactly at 37
        // degrees.
        EXPECT_EQ(line.Starts(), (std::vector<double>{0, 6, 12, 19}));
        LineLayoutPoint character;
        LineLayoutPoint word;
        line.Text().GetLayout()->GetCharacterSpacing(character);
        line.Text().GetLayout()->GetWordSpacing(word);
        // a's 1 and b's 2 are characters; the space's 2 a word.
        EXPECT_NEAR(line.Along(character), 1.5, 1e-9);
        EXPECT_NEAR(line.Along(word), 2, 1e-9);
        // The last glyph's own spacing is the average of its kind, not what followed it.
        LineLayoutPoint last;
        // After sorting, glyph 4 is c, although it was given first. It takes the character
        // average, 1.5, not the word average of 2.
        line.Text().GetGlyph(4)->GetSpacing(last);
        EXPECT_NEAR(last.mX, character.mX, 1e-9);
        EXPECT_NEAR(last.mY, character.mY, 1e-9);
        // Index 5 is the end glyph, behind the start glyph and four others; asking there still
        // gives the frame of the line.
        const GQuad frame = line.Text().GetLayout()->GetFrame(5);
        ASSERT_TRUE(frame.mValid);
        EXPECT_NEAR(line.Along(frame.mPoints[0]), 0, 1e-9);
        // The frame ends where the last glyph does.
        EXPECT_NEAR(line.Along(frame.mPoints[1]), 24, 1e-9);
    }
}

TEST(GtxTextLineLayoutTest, TheCurrentLayoutTypeAgainChangesNothing) {
    LineOfGlyphs line(kAbc, kRight);
    GtxEditText& text = line.Text();
    GtxEditTextLayout* layout = text.GetLayout();
    // Puts a out of place behind the layout's back. Its start is still -7 after the same type is
    // set again, so no glyph was laid out anew, and the equal pointer shows that the layout object
    // was kept too.
    text.GetGlyph(1)->Translate(-7, 0);
    text.SetLayoutType(kRight);
    EXPECT_EQ(text.GetLayout(), layout);
    EXPECT_EQ(line.Starts(), (std::vector<double>{-7, 5, 10}));
    text.SetLayoutType(kLeft);
    EXPECT_EQ(text.GetLayout()->GetLayoutType(), kLeft);
}

TEST(GtxTextLineLayoutTest, OneGlyphTakesTheDefaultSpacing) {
    for (int32_t alignment = 0; alignment < 4; ++alignment) {
        SCOPED_TRACE(alignment);
        // The pair 9, 9 names no layout, so nothing has touched the glyph's spacing before the
        // real type is set below.
        LineOfGlyphs line({{'a', 0, 5}}, GtxLayoutType{9, 9});
        // A leftover spacing that the set-up must overwrite: with a single glyph there is no gap
        // to measure, so the default of 0 applies.
        line.Text().GetGlyph(1)->SetSpacing(LineLayoutPoint(3, 0));
        line.Text().SetLayoutType(GtxLayoutType{0, alignment});
        // Starts at 7, 7 so that a getter that writes nothing cannot pass for one that returns 0.
        LineLayoutPoint spacing(7, 7);
        line.Text().GetGlyph(1)->GetSpacing(spacing);
        EXPECT_EQ(spacing.mX, 0);
        EXPECT_EQ(spacing.mY, 0);
        LineLayoutPoint character(7, 7);
        line.Text().GetLayout()->GetCharacterSpacing(character);
        EXPECT_EQ(character.mX, 0);
        EXPECT_EQ(character.mY, 0);
    }
}

// The line abc runs from 0 to 15, so the anchors are 0 for left, 15 for right and 7.5 for centred.
// Typing d makes it 20 wide: right-aligned it starts at 15 - 20 = -5, centred at 7.5 - 10 = -2.5.
// Deleting a leaves a width of 10, which centred starts at 7.5 - 5 = 2.5; b stood at 5 and so
// moves by -2.5.
TEST(GtxTextLineLayoutTest, EditsRelaidByTheAlignedLayouts) {
    struct Case {
        const char* name;
        GtxLayoutType type;
        // Glyph index to delete (0 for none), or a glyph to append before the end glyph.
        int32_t deleteAt;
        bool typeAtEnd;
        // Listed for the glyphs as they stand after the edit, so with a deleted the first entry
        // belongs to b.
        std::vector<double> starts;
        // Shift recorded for each glyph after the edit; commands only where it is not 0.
        std::vector<double> shifts;
    };
    const Case cases[] = {
        {"left, first glyph deleted: the rest follow the anchor",
         kLeft,
         1,
         false,
         {0, 5},
         {-5, -5}},
        {"left, last glyph deleted: nothing moves", kLeft, 3, false, {0, 5}, {0, 0}},
        {"left, typed at the end: nothing before it moves",
         kLeft,
         0,
         true,
         {0, 5, 10, 15},
         {0, 0, 0, 0}},
        {"right, typed at the end: its end on the anchor",
         kRight,
         0,
         true,
         {-5, 0, 5, 10},
         {-5, -5, -5, -5}},
        {"right, first glyph deleted: nothing moves", kRight, 1, false, {5, 10}, {0, 0}},
        {"centred, first glyph deleted: the rest centre on 7.5",
         kCentred,
         1,
         false,
         {2.5, 7.5},
         {-2.5, -2.5}},
        {"centred, typed at the end",
         kCentred,
         0,
         true,
         {-2.5, 2.5, 7.5, 12.5},
         {-2.5, -2.5, -2.5, -2.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineOfGlyphs line(kAbc, c.type);
        GtxEditText& text = line.Text();
        if (c.deleteAt > 0)
            Delete(text, c.deleteAt);
        if (c.typeAtEnd)
            text.GetGlyphs().InsertAt(text.GetGlyphCount() - 1, line.NewGlyph('d', 15, 20));
        // Created after the edit and passed only to Layout, so it holds the moves of this one run.
        GtxReflowRecord record;
        text.GetLayout()->Layout(text, record);
        EXPECT_EQ(line.Starts(), c.starts);
        for (size_t i = 0; i < c.shifts.size(); ++i) {
            SCOPED_TRACE(i);
            int32_t commands = 0;
            // The vector counts from 0 while letters start at table index 1, hence the + 1.
            EXPECT_NEAR(RecordedShift(record, text.GetGlyph(static_cast<int32_t>(i) + 1), commands),
                        c.shifts[i], 1e-9);
            // A sum of 0 could also come from moves that cancel out; the count shows that an
            // unmoved glyph gets no command whatever.
            if (c.shifts[i] == 0) {
                EXPECT_EQ(commands, 0);
            }
        }
    }
}

TEST(GtxTextLineLayoutTest, CentredSingleGlyphReturnsToItsMiddle) {
    // At 90 degrees the baseline runs along the page's y axis, so the glyph reaches from y 0 to y
    // 10 and its middle is at 5.
    LineOfGlyphs line({{'a', 0, 10}}, kCentred, 90);
    GtxEditText& text = line.Text();
    // Slides the glyph 20 along the baseline, to 20..30. Layout must bring the middle from 25 back
    // to 5, a move of -20 that shows up in mDy; RecordedShift, which reads mDx, would miss it.
    text.GetGlyph(1)->Translate(0, 20);
    GtxReflowRecord record;
    text.GetLayout()->Layout(text, record);
    EXPECT_EQ(line.Starts(), (std::vector<double>{0}));
    const GtxReflowRecord::CommandList* list = record.Find(text.GetGlyph(1));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_NEAR(static_cast<GtxTranslateCommand*>((*list)[0])->mDy, -20, 1e-9);
}

// Spacing is added to a glyph's width to give its advance: 5 + 2 = 7 puts the starts at 0, 7 and
// 14. An advance never drops below 0, so -8 on width 5 is cut to -5; the glyphs then pile up at 0
// and the reported average is -5, not the -8 asked for.
TEST(GtxTextLineLayoutTest, SpacingChangesOfTheAlignedLayouts) {
    struct Case {
        const char* name;
        bool word;
        double amount;
        std::vector<double> starts;
        // What the getter for the changed kind reports afterwards, measured along the baseline.
        double average;
    };
    const Case cases[] = {
        {"character spacing 2", false, 2, {0, 7, 14}, 2},
        {"character spacing beyond minus the width: no advance", false, -8, {0, 0, 0}, -5},
        {"word spacing without spaces: only the average", true, 4, {0, 5, 10}, 4},
    };
    // The turned lines, among them one running backwards and one sloping down, show that the
    // amount is applied along the baseline and not along the page's x axis.
    for (double angle : {0.0, 90.0, 180.0, -30.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(angle);
            LineOfGlyphs line(kAbc, kLeft, angle);
            GtxEditText& text = line.Text();
            GtxReflowRecord record;
            if (c.word)
                text.GetLayout()->SetWordSpacing(text, c.amount, record);
            else
                text.GetLayout()->SetCharacterSpacing(text, c.amount, record);
            EXPECT_EQ(line.Starts(), c.starts);
            LineLayoutPoint average;
            if (c.word)
                text.GetLayout()->GetWordSpacing(average);
            else
                text.GetLayout()->GetCharacterSpacing(average);
            EXPECT_NEAR(line.Along(average), c.average, 1e-9);
            // With no space in the line, the new word spacing is remembered as the average, but no
            // glyph moves and so none is recorded.
            if (c.word) {
                EXPECT_EQ(record.GetGlyphCount(), 0);
            }
        }
    }
}

TEST(GtxTextLineLayoutTest, WordSpacingKeepsEachSpacesDifference) {
    // Spaces with spacings 1 and 3 (average 2): word spacing 4 gives them 3 and 5.
    LineOfGlyphs line({{'a', 0, 5}, {'_', 5, 8}, {'b', 9, 14}, {'_', 14, 17}, {'c', 20, 25}},
                      kLeft);
    GtxEditText& text = line.Text();
    GtxReflowRecord record;
    // Going from an average of 2 to 4 adds 2 to both spaces. The first space ends at 8, so b
    // starts at 8 + 3 = 11 and ends at 16; the second runs from 16 to 19, so c starts at 19 + 5 =
    // 24.
    text.GetLayout()->SetWordSpacing(text, 4, record);
    EXPECT_EQ(line.Starts(), (std::vector<double>{0, 5, 11, 16, 24}));
    LineLayoutPoint word;
    text.GetLayout()->GetWordSpacing(word);
    EXPECT_DOUBLE_EQ(word.mX, 4);
}

// The line keeps its extent of 0 to 15, and the advances before the last glyph are scaled by one
// factor to fill it. With b deleted, c must start at 15 - 5 = 10, so a's advance of 5 is doubled
// and its spacing becomes 10 - 5 = 5; c's spacing follows the same factor. A last glyph 30 wide
// leaves no room, so the factor is 0 and a spacing becomes minus the glyph's width.
TEST(GtxTextLineLayoutTest, JustifiedLinesStretchBetweenTheirEnds) {
    struct Case {
        const char* name;
        std::vector<LineOfGlyphs::Glyph> glyphs;
        // After set-up: delete this glyph (0 for none), then widen the last glyph to this end
        // (0 for none).
        int32_t deleteAt;
        double lastEnd;
        std::vector<double> starts;
        std::vector<double> spacings;
    };
    const Case cases[] = {
        {"b deleted: a's advance doubles", kAbc, 2, 0, {0, 10}, {5, 5}},
        {"nothing changed", kAbc, 0, 0, {0, 5, 10}, {0, 0, 0}},
        {"the last glyph wider than the line: every advance 0",
         kAbc,
         0,
         40,
         {0, 0, 0},
         {-5, -5, -30}},
        {"one glyph: nothing to stretch, factor 1", {{'a', 0, 5}}, 0, 0, {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineOfGlyphs line(c.glyphs, kJustified);
        GtxEditText& text = line.Text();
        if (c.deleteAt > 0)
            Delete(text, c.deleteAt);
        if (c.lastEnd > 0) {
            // The table's last entry is the end glyph, so the last letter is at count - 2.
            GtxEditTextGlyphBase* last = text.GetGlyph(text.GetGlyphCount() - 2);
            LineLayoutPoint start;
            LineLayoutPoint end;
            last->GetPosition(start, end);
            // Only the end moves: c keeps its start at 10 and grows from width 5 to 30.
            last->SetPosition(start, line.At(c.lastEnd));
        }
        GtxReflowRecord record;
        text.GetLayout()->Layout(text, record);
        EXPECT_EQ(line.Starts(), c.starts);
        for (size_t i = 0; i < c.spacings.size(); ++i) {
            LineLayoutPoint spacing;
            text.GetGlyph(static_cast<int32_t>(i) + 1)->GetSpacing(spacing);
            EXPECT_NEAR(spacing.mX, c.spacings[i], 1e-9) << i;
        }
    }
}

TEST(GtxTextLineLayoutTest, JustifiedDefaultSpacingFollowsTheRatioOfTheKind) {
    // a and b have spacing 1 on width 5 (ratio 0.2; c's spacing is that average), the space 2 on
    // width 4 (ratio 0.5).
    LineOfGlyphs line({{'a', 0, 5}, {'_', 6, 10}, {'b', 12, 17}, {'c', 18, 23}}, kJustified);
    GtxEditText& text = line.Text();
    GtxEditTextLayout& layout = *text.GetLayout();
    // These two glyphs are never put into the table, so the test owns and frees them.
    std::unique_ptr<GtxEditTextGlyphBase> typed(line.NewGlyph('d', 0, 10));
    std::unique_ptr<GtxEditTextGlyphBase> space(line.NewGlyph('_', 0, 10));
    LineLayoutPoint spacing;
    // The ratio of spacing to width is scaled by the new glyph's own width: 10 wide gives 2 for a
    // character and 5 for a space.
    layout.GetDefaultSpacing(text, typed.get(), 2, spacing);
    EXPECT_NEAR(spacing.mX, 10 * 0.2, 1e-9);
    layout.GetDefaultSpacing(text, space.get(), 2, spacing);
    EXPECT_NEAR(spacing.mX, 10 * 0.5, 1e-9);
    // The start glyph gets no spacing.
    layout.GetDefaultSpacing(text, text.GetGlyph(0), 0, spacing);
    EXPECT_EQ(spacing.mX, 0);
    // Setting spacings changes nothing.
    GtxReflowRecord record;
    layout.SetCharacterSpacing(text, 9, record);
    layout.SetWordSpacing(text, 9, record);
    EXPECT_EQ(line.Starts(), (std::vector<double>{0, 6, 12, 18}));
    EXPECT_EQ(record.GetGlyphCount(), 0);
}

// A caret index is a glyph index: moving back over the whole text stops at 1, just after the start
// glyph, and moving forward stops at 6, the end glyph. Up and down leave the index alone on a
// single line, whatever the unit.
TEST(GtxTextLineLayoutTest, CaretMovesOnOneLine) {
    // S a b _ c d E: indexes 0..6.
    LineOfGlyphs line({{'a', 0, 5}, {'b', 5, 10}, {'_', 10, 13}, {'c', 13, 18}, {'d', 18, 23}},
                      kLeft);
    GtxEditText& text = line.Text();
    GtxEditTextLayout& layout = *text.GetLayout();
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    struct Case {
        int32_t index;
        int32_t direction;
        int32_t unit;
        int32_t expected;
    };
    const Case cases[] = {
        {2, GtxEditTextLayout::kBackward, GtxEditTextLayout::kByGlyph, 1},
        {2, GtxEditTextLayout::kForward, GtxEditTextLayout::kByGlyph, 3},
        {5, GtxEditTextLayout::kBackward, GtxEditTextLayout::kByWord,
         navigator.NextWordStart(5, false)},
        {1, GtxEditTextLayout::kForward, GtxEditTextLayout::kByWord,
         navigator.NextWordEnd(1, true)},
        {4, GtxEditTextLayout::kBackward, GtxEditTextLayout::kWholeText, 1},
        {2, GtxEditTextLayout::kForward, GtxEditTextLayout::kWholeText, 6},
        {4, GtxEditTextLayout::kUp, GtxEditTextLayout::kByGlyph, 4},
        {4, GtxEditTextLayout::kDown, GtxEditTextLayout::kWholeText, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.direction << " " << c.unit);
        EXPECT_EQ(layout.MoveCaret(text, c.index, c.direction, c.unit), c.expected);
    }
    // The by-word cases above take their expected values from the navigator, so these two checks
    // pin the numbers themselves: back from d to the start of its word at c, and forward from a to
    // the space after b.
    EXPECT_EQ(navigator.NextWordStart(5, false), 4);
    EXPECT_EQ(navigator.NextWordEnd(1, true), 3);
}

TEST(GtxTextLineLayoutTest, LineLayoutsIgnoreFrameMoves) {
    LineOfGlyphs line(kAbc, kLeft);
    GtxEditText& text = line.Text();
    // Held by value, so the calls below cannot change what is compared at the end.
    const GQuad before = text.GetLayout()->GetFrame(0);
    GtxReflowRecord record;
    text.GetLayout()->MoveFrame(text, LineLayoutPoint(10, 10), record);
    text.GetLayout()->MoveFrameEdge(text, GtxEditTextLayout::kRightEdge, LineLayoutPoint(10, 0));
    EXPECT_EQ(line.Starts(), (std::vector<double>{0, 5, 10}));
    EXPECT_EQ(record.GetGlyphCount(), 0);
    EXPECT_EQ(text.GetLayout()->GetFrame(0).mPoints[2].mX, before.mPoints[2].mX);
}

} // namespace
