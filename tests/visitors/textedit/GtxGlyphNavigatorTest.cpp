/*
 * Checks how a glyph table is walked by index and how a selection turns a pair of indexes into a
 * span of glyphs. Each test spells its table as a string, one letter per glyph, so a letter's
 * position in the string is the glyph's index. A GtxGlyphNavigator is built over that table and
 * asked for words, lines, counts or visible ends. The selection tests put a GtxSelection on top of
 * the navigator, because the span's last glyph is found by stepping back over the table. Every
 * test builds its own table, so no state passes from one to another.
 */
#include "visitors/textedit/GtxGlyphNavigator.h"

#include "tests/visitors/textedit/GlyphTableOfKinds.h"
#include "visitors/textedit/GtxSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<GtxGlyphNavigator::Line>;

// With nothing between start and end, the end glyph at index 1 is both the first content and the
// last index. It still makes no line, and the caret reads -1 until it is set.
TEST(GtxGlyphNavigatorTest, TextOfOnlyStartAndEnd) {
    GlyphTableOfKinds table("SE");
    GtxGlyphNavigator navigator(table.Glyphs());
    EXPECT_EQ(navigator.FirstContentIndex(), 1);
    EXPECT_EQ(navigator.LastIndex(), 1);
    EXPECT_TRUE(navigator.LinesInRange(0, 2).empty());
    EXPECT_EQ(navigator.LineCount(), 0);
    EXPECT_EQ(navigator.GetCaret(), -1);
}

// One walk per row: the table, the question, where it starts, and the answer.
struct WalkCase {
    const char* name;
    const char* kinds;
    // A plain function pointer lets one table hold walks with different methods and flags. The
    // wrappers below bind the direction or the mask, so that a row supplies just the index.
    int32_t (*walk)(const GtxGlyphNavigator&, int32_t);
    int32_t from;
    int32_t expected;
};

int32_t ContentForward(const GtxGlyphNavigator& n, int32_t i) {
    return n.NextContent(i, true);
}
int32_t ContentBackward(const GtxGlyphNavigator& n, int32_t i) {
    return n.NextContent(i, false);
}
int32_t WordStartForward(const GtxGlyphNavigator& n, int32_t i) {
    return n.NextWordStart(i, true);
}
int32_t WordStartBackward(const GtxGlyphNavigator& n, int32_t i) {
    return n.NextWordStart(i, false);
}
int32_t WordEndForward(const GtxGlyphNavigator& n, int32_t i) {
    return n.NextWordEnd(i, true);
}
int32_t WordEndBackward(const GtxGlyphNavigator& n, int32_t i) {
    return n.NextWordEnd(i, false);
}
// The search leaves out the glyph it starts from: backward from the first character at index 1 the
// answer is -1, not 1.
int32_t CharacterForward(const GtxGlyphNavigator& n, int32_t i) {
    return n.FindGlyph(GtxEditTextGlyphBase::kCharacter, i, true);
}
int32_t CharacterBackward(const GtxGlyphNavigator& n, int32_t i) {
    return n.FindGlyph(GtxEditTextGlyphBase::kCharacter, i, false);
}
// Here the row's number is the last index of the range, not a starting point; the first index is
// fixed at 1.
int32_t VisibleUpToFrom1(const GtxGlyphNavigator& n, int32_t last) {
    return n.LastVisibleInRange(1, last);
}
// A negative first index shows what comes back when the range holds nothing visible: first itself,
// here -1.
int32_t VisibleUpToFromMinus1(const GtxGlyphNavigator& n, int32_t last) {
    return n.LastVisibleInRange(-1, last);
}

// In "Sab_cdE" the start is 0, a is 1, the space is 3, c is 4 and the end is 6. A forward walk by
// content or word that finds nothing stops at the end glyph, while a backward one stops at the
// first content. Word ends are the index of the break after the word, not of its last letter: from
// a the answer is 3.
const WalkCase kWalks[] = {
    {"content forward from the end stays at the end", "Sab_cdE", ContentForward, 6, 6},
    {"content forward past the table is the end", "Sab_cdE", ContentForward, 40, 6},
    {"content backward from the start is the first content", "Sab_cdE", ContentBackward, 0, 1},
    {"content backward skips line breaks", "Sab|cdE", ContentBackward, 4, 2},
    {"content forward skips the start", "S|aE", ContentForward, 0, 2},
    {"word start forward from a is c", "Sab_cdE", WordStartForward, 1, 4},
    {"word start forward over a hyphen is c", "Sab-cdE", WordStartForward, 1, 4},
    {"word start forward over an empty space is c", "Sab.cdE", WordStartForward, 1, 4},
    {"word start backward from d is c", "Sab_cdE", WordStartBackward, 5, 4},
    {"word start backward from b is the first content", "Sab_cdE", WordStartBackward, 2, 1},
    {"word start forward in the last word is the end", "Sab_cdE", WordStartForward, 4, 6},
    {"word end forward from a is the space", "Sab_cdE", WordEndForward, 1, 3},
    {"word end forward skips a run of breaks", "Sa__b_E", WordEndForward, 2, 5},
    {"word end forward without a break is the end", "SabcE", WordEndForward, 1, 4},
    {"word end backward from d is the space", "Sab_cdE", WordEndBackward, 5, 3},
    {"a character forward from before the table", "Sab_cdE", CharacterForward, -9, 1},
    {"no character backward from the first", "Sab_cdE", CharacterBackward, 1, -1},
    {"last visible over spaces only is first", "S___E", VisibleUpToFrom1, 3, 1},
    {"last visible stops at the last character", "Sab__E", VisibleUpToFrom1, 4, 2},
    {"last visible clamps last into the table", "Sab__E", VisibleUpToFrom1, 99, 2},
    {"last visible of nothing with a negative first", "S__E", VisibleUpToFromMinus1, 2, -1},
};

TEST(GtxGlyphNavigatorTest, WalksByKind) {
    for (const WalkCase& c : kWalks) {
        // The row's name goes into the failure message, since the expectation below is the same
        // line for the whole table.
        SCOPED_TRACE(c.name);
        GlyphTableOfKinds table(c.kinds);
        GtxGlyphNavigator navigator(table.Glyphs());
        EXPECT_EQ(c.walk(navigator, c.from), c.expected);
    }
}

// The masks overlap and do not add up to the table's size. The hyphen is not counted as a
// character, and the line break is not among the three breaks, which are the space, the hyphen and
// the empty space. Content or end leaves out the start and the line break: 11 glyphs less 2 is 9.
TEST(GtxGlyphNavigatorTest, CountsGlyphsOfAMask) {
    GlyphTableOfKinds table("Sab_c-d.|eE");
    GtxGlyphNavigator navigator(table.Glyphs());
    EXPECT_EQ(navigator.CountGlyphs(GtxEditTextGlyphBase::kCharacter), 5);
    EXPECT_EQ(navigator.CountGlyphs(GtxEditTextGlyphBase::kBreaksMask), 3);
    EXPECT_EQ(navigator.CountGlyphs(GtxEditTextGlyphBase::kContentOrEndMask), 9);
    EXPECT_EQ(navigator.CountGlyphs(GtxEditTextGlyphBase::kLineBreak), 1);
}

// Three lines: "ab", "cd", "e" (indexes 1-2, 4-5, 7 and the end glyph 8).
constexpr const char kThreeLines[] = "Sab|cd|eE";

TEST(GtxGlyphNavigatorTest, LinesBetweenLineBreaks) {
    GlyphTableOfKinds table(kThreeLines);
    GtxGlyphNavigator navigator(table.Glyphs());
    // The start glyph answers with the first line, and the end glyph belongs to the last one, so
    // that line is 7 to 8 although it shows a single letter.
    struct {
        int32_t index;
        GtxGlyphNavigator::Line line;
    } const cases[] = {{0, {1, 2}}, {1, {1, 2}}, {2, {1, 2}}, {4, {4, 5}},
                       {5, {4, 5}}, {7, {7, 8}}, {8, {7, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(navigator.LineOf(c.index), c.line);
    }
    EXPECT_EQ(navigator.LineCount(), 3);
}

// Lines are cut to the range at both ends: 2 to 7 keeps just b of the first line, the whole second
// line, and e without the end glyph.
TEST(GtxGlyphNavigatorTest, LinesInRange) {
    GlyphTableOfKinds table(kThreeLines);
    GtxGlyphNavigator navigator(table.Glyphs());
    EXPECT_EQ(navigator.LinesInRange(2, 7), (Lines{{2, 2}, {4, 5}, {7, 7}}));
    EXPECT_EQ(navigator.LinesInRange(4, 5), (Lines{{4, 5}}));
    EXPECT_EQ(navigator.LinesInRange(1, 4), (Lines{{1, 2}, {4, 4}}));
    // The break between two lines belongs to neither: from it the range starts at the content
    // glyph before it.
    EXPECT_EQ(navigator.LinesInRange(3, 5), (Lines{{2, 2}, {4, 5}}));
    // Indexes outside the table are clamped, and the end glyph then counts as part of the last
    // line.
    EXPECT_EQ(navigator.LinesInRange(-5, 50), (Lines{{1, 2}, {4, 5}, {7, 8}}));
}

// The flag tells a real neighbour from the fallback. At the first or last line the method returns
// the glyph's own line, which a caller could not tell from a move without the flag.
TEST(GtxGlyphNavigatorTest, AdjacentLines) {
    GlyphTableOfKinds table(kThreeLines);
    GtxGlyphNavigator navigator(table.Glyphs());
    bool other = false;
    EXPECT_EQ(navigator.AdjacentLine(1, true, other), (GtxGlyphNavigator::Line{4, 5}));
    EXPECT_TRUE(other);
    EXPECT_EQ(navigator.AdjacentLine(5, false, other), (GtxGlyphNavigator::Line{1, 2}));
    EXPECT_TRUE(other);
    // The flag was left true by the call before, so the false below must have been written by this
    // one.
    EXPECT_EQ(navigator.AdjacentLine(7, true, other), (GtxGlyphNavigator::Line{7, 8}));
    EXPECT_FALSE(other);
    EXPECT_EQ(navigator.AdjacentLine(2, false, other), (GtxGlyphNavigator::Line{1, 2}));
    EXPECT_FALSE(other);
}

TEST(GtxGlyphNavigatorTest, CaretIsKept) {
    GlyphTableOfKinds table("SabE");
    GtxGlyphNavigator navigator(table.Glyphs());
    navigator.SetCaret(2);
    EXPECT_EQ(navigator.GetCaret(), 2);
}

// One selection range with the span expected of it; first and last are both inclusive glyph
// indexes.
struct SpanCase {
    GtxSelectionRange range;
    bool nonEmpty;
    int32_t first;
    int32_t last;
};

TEST(GtxSelectionTest, SpansOfRanges) {
    // S a b _ c d E: the content glyph before 5 is 4.
    GlyphTableOfKinds table("Sab_cdE");
    GtxGlyphNavigator navigator(table.Glyphs());
    GtxSelection selection(navigator);
    // The order of anchor and active does not matter, and the larger of the two is left out: 5 and
    // 2 give 2 to 4. When both are 3 the span is glyph 3 itself and does not count as empty. A
    // negative index at either end makes the range empty.
    const SpanCase cases[] = {
        {{5, 2, 1}, true, 2, 4},     {{2, 5, 1}, true, 2, 4},     {{3, 3, 0}, true, 3, 3},
        {{-1, 4, 1}, false, -1, -1}, {{4, -1, 0}, false, -1, -1}, {{1, 6, 1}, true, 1, 5},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "{" << c.range.mAnchor << ", " << c.range.mActive << ", "
                                        << c.range.mVisible << "}");
        // Starting from 7, which no row expects, shows that both outputs are written even when the
        // range is empty.
        int32_t first = 7;
        int32_t last = 7;
        EXPECT_EQ(selection.SpanOf(c.range, first, last), c.nonEmpty);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(GtxSelection::IsEmpty(c.range), !c.nonEmpty);
    }
}

TEST(GtxSelectionTest, SetAndCollapse) {
    GlyphTableOfKinds table("Sab_cdE");
    GtxGlyphNavigator navigator(table.Glyphs());
    GtxSelection selection(navigator);
    int32_t first = 0;
    int32_t last = 0;
    // A new selection has no span and is not visible.
    EXPECT_FALSE(selection.GetSpan(first, last));
    EXPECT_EQ(selection.GetRange().mVisible, 0);
    selection.Set(5, 2, 1);
    EXPECT_TRUE(selection.GetSpan(first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4);
    // Both ends land on 3, and the second argument replaces the visibility that was set to 1
    // above.
    selection.Collapse(3, 0);
    EXPECT_EQ(selection.GetRange().mAnchor, 3);
    EXPECT_EQ(selection.GetRange().mActive, 3);
    EXPECT_EQ(selection.GetRange().mVisible, 0);
}

} // namespace
