/*
 * Builds editable texts from short reports of hand-placed line items and checks the glyph list
 * that results: its order between the start and end glyphs, the cached font size, the glyphs put
 * into wide gaps, hit testing and word breaks. Each report lives on the test's stack and is filled
 * before the text is built from it. The gap tests swap a character glyph for a space in the text's
 * own list before they call InsertGapGlyphs, since the neighbours decide where a gap goes.
 */
#include "visitors/textedit/GtxEditText.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"
#include "visitors/textedit/GtxEditTextSpaceGlyph.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxSelection.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"

#include <gtest/gtest.h>

namespace {

using EditPoint = GPointBase<double>;

// An item on the line y = 50 that runs from x0 to x1, with its end point passed twice. The descent
// is a quarter of the size, so size 12 gives -3. The tests hand the pointer to a report and do not
// delete it themselves.
GtxTextInfo* LineItem(double x0, double x1, double size, double cap) {
    return new GtxTextInfo(nullptr, GMatrix(), EditPoint(x0, 50), EditPoint(x1, 50),
                           EditPoint(x1, 50), size, cap, size, -size / 4, 0, 0, 0, 1);
}

TEST(GtxEditTextTest, GlyphsFollowTheReportBetweenStartAndEnd) {
    GtxTextInfoReport report(2);
    report.Append(LineItem(0, 5, 12, 8));
    report.Append(LineItem(5, 10, 12, 8));
    GtxEditText text(report, 0, GMatrix());
    // Two items make four glyphs: start at 0, the characters at 1 and 2, end at 3.
    ASSERT_EQ(text.GetGlyphCount(), 4);
    EXPECT_EQ(text.GetGlyph(0)->GetKind(), GtxEditTextGlyphBase::kStart);
    EXPECT_EQ(text.GetGlyph(1)->GetKind(), GtxEditTextGlyphBase::kCharacter);
    EXPECT_EQ(text.GetGlyph(3)->GetKind(), GtxEditTextGlyphBase::kEnd);
    EXPECT_EQ(text.GetReportMode(), 2u);
    // Index 0 is the start glyph, so a fresh caret and selection anchor stand at 1, before the
    // first character.
    EXPECT_EQ(text.GetNavigator().GetCaret(), 1);
    EXPECT_EQ(text.GetSelection().GetRange().mAnchor, 1);
    EXPECT_EQ(text.GetSelection().GetRange().mVisible, 0);
    EXPECT_EQ(text.IndexOfGlyph(text.GetGlyph(2)), 2);
    EXPECT_EQ(text.IndexOfGlyph(nullptr), -1);
    EditPoint caret;
    text.GetCaretPoint(2, caret);
    // The caret of index 2 is the left edge of the second item, x = 5.
    EXPECT_DOUBLE_EQ(caret.mX, 5);
}

// The 12 point items sum to 5 + 5 + 5 = 15 and the single 30 point item to 14, so 12 wins although
// the widest single item is the large one.
TEST(GtxEditTextTest, DominantSizeBySummedAdvance) {
    GtxTextInfoReport report(0);
    report.Append(LineItem(0, 5, 12, 8));
    report.Append(LineItem(5, 10, 12, 8));
    report.Append(LineItem(10, 15, 12, 8));
    report.Append(LineItem(15, 29, 30, 20));
    GtxEditText text(report, 0, GMatrix());
    EXPECT_DOUBLE_EQ(text.GetFontSize(), 12);
    // Cached until reset: a changed size is seen only afterwards.
    for (int32_t i = 1; i <= 3; ++i)
        text.GetGlyph(i)->SetFontSize(31);
    EXPECT_DOUBLE_EQ(text.GetFontSize(), 12);
    text.ResetFontSize();
    // Glyph 4 keeps size 30 with its advance of 14, so the 15 now set at 31 wins once the cache is
    // dropped.
    EXPECT_DOUBLE_EQ(text.GetFontSize(), 31);
}

TEST(GtxEditTextTest, WideGapsGetEmptySpaces) {
    // The limit is a third of the smaller cap height: with caps 6 and 9 it is 6 / 3 = 2, and a gap
    // of exactly 2 is still narrow. Four glyphs are start, two items and end; a fifth is the empty
    // space.
    struct {
        const char* name;
        bool firstIsSpace;
        double gap;
        int32_t glyphs;
    } const cases[] = {
        {"10 apart with caps 6 and 9 is wide", false, 10, 5},
        {"a space before the gap takes it as spacing", true, 10, 4},
        {"exactly a third of the smaller cap is narrow", false, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GtxTextInfoReport report(0);
        report.Append(LineItem(0, 4, 10, 6));
        report.Append(LineItem(4 + c.gap, 8 + c.gap, 14, 9));
        GtxEditText text(report, 0, GMatrix(), GtxLayoutType{9, 9});
        if (c.firstIsSpace) {
            // The list holds plain pointers, so the old glyph is kept aside, its slot overwritten
            // and the glyph deleted by hand. The space takes the same box, 0 to 4, which leaves
            // the gap after it unchanged.
            GtxEditTextGlyphBase* old = text.GetGlyph(1);
            text.GetGlyphs()[1] = new GtxEditTextSpaceGlyph(nullptr, EditPoint(0, 50),
                                                            EditPoint(4, 50), 10, 6, 10, -2);
            delete old;
        }
        text.InsertGapGlyphs();
        ASSERT_EQ(text.GetGlyphCount(), c.glyphs);
        // Starts at -1 so that an expected 0 can only come from GetSpacing having written it.
        EditPoint spacing(-1, -1);
        text.GetGlyph(1)->GetSpacing(spacing);
        if (c.glyphs == 5) {
            EXPECT_EQ(text.GetGlyph(2)->GetKind(), GtxEditTextGlyphBase::kEmptySpace);
            // The character before the gap gets no spacing, or the gap would count twice.
            EXPECT_DOUBLE_EQ(spacing.mX, 0);
            EditPoint a;
            EditPoint b;
            EditPoint rest;
            text.GetGlyph(2)->GetPosition(a, b);
            text.GetGlyph(2)->GetSpacing(rest);
            // No space was met: the empty space is zero wide and its spacing the whole gap.
            EXPECT_DOUBLE_EQ(a.mX, 4);
            EXPECT_DOUBLE_EQ(b.mX, 4);
            EXPECT_DOUBLE_EQ(rest.mX, c.gap);
        } else {
            EXPECT_DOUBLE_EQ(spacing.mX, c.gap);
        }
    }
}

TEST(GtxEditTextTest, EmptySpaceIsAsWideAsTheAverageSpace) {
    GtxTextInfoReport report(0);
    report.Append(LineItem(0, 3, 10, 6));
    report.Append(LineItem(3, 6, 10, 6));
    report.Append(LineItem(16, 20, 10, 6));
    GtxEditText text(report, 0, GMatrix(), GtxLayoutType{9, 9});
    GtxEditTextGlyphBase* old = text.GetGlyph(2);
    // The space spans 3 to 6 and the next item starts at 16, so it directly precedes the gap of
    // 10.
    text.GetGlyphs()[2] =
        new GtxEditTextSpaceGlyph(nullptr, EditPoint(3, 50), EditPoint(6, 50), 10, 6, 10, -2);
    delete old;
    text.InsertGapGlyphs();
    // The space before the wide gap takes it; no empty space.
    ASSERT_EQ(text.GetGlyphCount(), 5);

    GtxTextInfoReport second(0);
    second.Append(LineItem(0, 3, 10, 6));
    second.Append(LineItem(3, 6, 10, 6));
    second.Append(LineItem(6, 9, 10, 6));
    second.Append(LineItem(19, 22, 10, 6));
    GtxEditText other(second, 0, GMatrix(), GtxLayoutType{9, 9});
    old = other.GetGlyph(2);
    other.GetGlyphs()[2] =
        new GtxEditTextSpaceGlyph(nullptr, EditPoint(3, 50), EditPoint(6, 50), 10, 6, 10, -2);
    delete old;
    other.InsertGapGlyphs();
    // Here a character, 6 to 9, stands between the space and the gap from 9 to 19. The seven
    // glyphs are start, four items, the empty space at index 4 and end.
    ASSERT_EQ(other.GetGlyphCount(), 7);
    ASSERT_EQ(other.GetGlyph(4)->GetKind(), GtxEditTextGlyphBase::kEmptySpace);
    EditPoint a;
    EditPoint b;
    EditPoint rest;
    other.GetGlyph(4)->GetPosition(a, b);
    other.GetGlyph(4)->GetSpacing(rest);
    EXPECT_DOUBLE_EQ(a.mX, 9);
    // The one space met is 3 wide, so the empty space covers 9 to 12 and the remaining 19 - 12 = 7
    // becomes its spacing.
    EXPECT_DOUBLE_EQ(b.mX, 12);
    EXPECT_DOUBLE_EQ(rest.mX, 7);
}

TEST(GtxEditTextTest, NearestGlyph) {
    GtxTextInfoReport report(0);
    report.Append(LineItem(0, 5, 12, 8));
    report.Append(LineItem(5, 10, 12, 8));
    report.Append(LineItem(10, 15, 12, 8));
    GtxEditText text(report, 0, GMatrix());
    // The items have indices 1 to 3 and the end glyph 4; x = 6 lies in the second item, 5 to 10.
    EXPECT_EQ(text.FindNearestGlyph(0, 4, EditPoint(6, 50)), 2);
    // A point left of the text gives the first character, not the start glyph at 0.
    EXPECT_EQ(text.FindNearestGlyph(0, 4, EditPoint(-20, 50)), 1);
    // The end glyph counts, at the pen position after the text.
    EXPECT_EQ(text.FindNearestGlyph(0, 4, EditPoint(40, 50)), 4);
    // Outside the range: the first content glyph after first.
    EXPECT_EQ(text.FindNearestGlyph(5, 9, EditPoint(0, 0)), 4);
}

TEST(GtxEditTextTest, WordBreakCharacters) {
    struct {
        const char* text;
        bool wordBreak;
    } const cases[] = {
        {"-", true},
        {" ", true},
        {"!", true},
        {"\\", true},
        {"|", true},
        {"}", true},
        {"a", false},
        {"(", false},
        {"--", false},
        {"", false},
        {"\xE2\x80\x93", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Decoding as UTF-8 turns the three bytes of the en dash into one character, so that case
        // is refused for the character itself and not for its length, as "--" is.
        GString text(reinterpret_cast<const unsigned char*>(c.text), GUtf8EncodingGet(), false);
        EXPECT_EQ(GtxEditText::IsWordBreakCharacter(text), c.wordBreak);
    }
}

} // namespace
