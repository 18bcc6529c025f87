/*
 * Checks positions, spacing and metrics of the glyphs in an editable text without opening a
 * document: the items carry coordinates and font measures, but a null text object. Start and
 * character glyphs hold points of their own, while the end glyph and the empty space work theirs
 * out from neighbours in the text's glyph list. The tests therefore change one glyph and read
 * another, and the place of a glyph in that list decides the result. The list begins with the
 * start glyph and finishes with the end glyph, so gathered content begins at index 1.
 */
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextCharacterGlyph.h"
#include "visitors/textedit/GtxEditTextEmptySpaceGlyph.h"
#include "visitors/textedit/GtxEditTextEndGlyph.h"
#include "visitors/textedit/GtxEditTextLineBreakGlyph.h"
#include "visitors/textedit/GtxEditTextSpaceGlyph.h"
#include "visitors/textedit/GtxEditTextStartGlyph.h"
#include "visitors/textedit/GtxEditTextWordBreakGlyph.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using GlyphPoint = GPointBase<double>;

// An item without a text object: enough for the geometry and metrics of a glyph.
GtxTextInfo* GlyphItem(double x0, double x1, double size, double cap, double top = 8,
                       double bottom = -2) {
    // The third point repeats the end point, so a glyph made from this item has no spacing until a
    // test sets one. All items share the baseline y = 100, which makes a lost or swapped y visible
    // in the results.
    return new GtxTextInfo(nullptr, GMatrix(), GlyphPoint(x0, 100), GlyphPoint(x1, 100),
                           GlyphPoint(x1, 100), size, cap, top, bottom, 0, 0, 0, 1);
}

void ExpectGlyphPoint(const GlyphPoint& p, double x, double y) {
    EXPECT_DOUBLE_EQ(p.mX, x);
    EXPECT_DOUBLE_EQ(p.mY, y);
}

// The array order is part of the test: the expected kind starts at 1 and doubles with each entry,
// so the character must be 1, the word break 2, the space 4, and so on up to 64 for the line
// break. A new kind belongs at the place of its bit.
TEST(GtxEditTextGlyphsTest, KindsAreOneBitEach) {
    GtxTextInfoReport report(0);
    GtxEditText text(report, 0, GMatrix());
    const GlyphPoint p;
    std::unique_ptr<GtxEditTextGlyphBase> glyphs[] = {
        std::make_unique<GtxEditTextCharacterGlyph>(nullptr, p, p, 1, 1, 1, 0),
        std::make_unique<GtxEditTextWordBreakGlyph>(nullptr, p, p, 1, 1, 1, 0),
        std::make_unique<GtxEditTextSpaceGlyph>(nullptr, p, p, 1, 1, 1, 0),
        std::make_unique<GtxEditTextEmptySpaceGlyph>(*text.GetGlyph(0), p, p, text),
        std::make_unique<GtxEditTextStartGlyph>(text, p),
        std::make_unique<GtxEditTextEndGlyph>(text),
        std::make_unique<GtxEditTextLineBreakGlyph>(),
    };
    int32_t expected = 1;
    for (const auto& glyph : glyphs) {
        EXPECT_EQ(glyph->GetKind(), expected);
        expected <<= 1;
    }
}

TEST(GtxEditTextGlyphsTest, EmptyTextHasOnlyStartAndEnd) {
    GtxTextInfoReport report(0);
    GtxEditText text(report, 0, GMatrix());
    ASSERT_EQ(text.GetGlyphCount(), 2);
    GtxEditTextGlyphBase* start = text.GetGlyph(0);
    GtxEditTextGlyphBase* end = text.GetGlyph(1);
    EXPECT_EQ(start->GetKind(), GtxEditTextGlyphBase::kStart);
    EXPECT_EQ(end->GetKind(), GtxEditTextGlyphBase::kEnd);
    // The start glyph is a single point: the second argument (99, 99) is dropped, and the end
    // glyph below must not report it.
    start->SetPosition(GlyphPoint(3, 7), GlyphPoint(99, 99));
    // Preset to values that no right answer contains, so a GetPosition that wrote nothing would
    // fail.
    GlyphPoint a(-1, -1);
    GlyphPoint b(-1, -1);
    // With no content between them, the end glyph stands where the start glyph is, here (3, 7) for
    // both of its points.
    end->GetPosition(a, b);
    ExpectGlyphPoint(a, 3, 7);
    ExpectGlyphPoint(b, 3, 7);
    EXPECT_DOUBLE_EQ(end->GetFontSize(), 12.0);
    EXPECT_DOUBLE_EQ(end->GetTop(), 12.0);
    EXPECT_DOUBLE_EQ(end->GetBottom(), 0);
    EXPECT_DOUBLE_EQ(end->GetCapHeight(), 0);
    EXPECT_EQ(end->GetText(), nullptr);
    // In an empty text the caret is on the end glyph, index 1.
    EXPECT_EQ(text.GetNavigator().GetCaret(), 1);
    EXPECT_DOUBLE_EQ(text.GetFontSize(), 12.0);
}

// The default font size is 12 measured on the page, brought into the text's own units through the
// inverse of the page matrix. Only the length of the vertical direction matters: a scale of 4
// gives 12 / 4 = 3 whatever the horizontal scale, and translation has no effect. A matrix without
// an inverse leaves the 12 as it is.
TEST(GtxEditTextGlyphsTest, StartDefaultsArePageLengths) {
    struct {
        const char* name;
        GMatrix page;
        double size;
    } const cases[] = {
        {"identity", GMatrix(), 12.0},
        {"page scaled by 2 halves the default", GMatrix(2, 0, 0, 2, 10, 20), 6.0},
        {"vertical scale alone counts", GMatrix(5, 0, 0, 4, 0, 0), 3.0},
        {"a quarter turn keeps the length", GMatrix(0, 1, -1, 0, 0, 0), 12.0},
        {"a singular page inverts to the identity", GMatrix(0, 0, 0, 0, 0, 0), 12.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GtxTextInfoReport report(0);
        GtxEditText text(report, 0, c.page);
        // A tolerance is used because the size comes out of a matrix inversion.
        EXPECT_NEAR(text.GetGlyph(0)->GetFontSize(), c.size, 1e-12);
        EXPECT_NEAR(text.GetGlyph(0)->GetTop(), c.size, 1e-12);
        EXPECT_DOUBLE_EQ(text.GetGlyph(0)->GetCapHeight(), 0);
    }
}

TEST(GtxEditTextGlyphsTest, TranslateMovesOnlyGlyphsThatHoldPoints) {
    GtxTextInfoReport report(0);
    report.Append(GlyphItem(10, 16, 12, 8));
    // Type {9, 9} names no layout, so the glyphs stay as gathered: start, one character, end.
    GtxEditText text(report, 0, GMatrix(), GtxLayoutType{9, 9});
    ASSERT_EQ(text.GetGlyphCount(), 3);
    GtxEditTextGlyphBase* start = text.GetGlyph(0);
    GtxEditTextGlyphBase* character = text.GetGlyph(1);
    GtxEditTextGlyphBase* end = text.GetGlyph(2);
    start->Translate(3, 4);
    GlyphPoint a;
    GlyphPoint b;
    start->GetPosition(a, b);
    ExpectGlyphPoint(a, 3, 4);
    ExpectGlyphPoint(b, 3, 4);

    // Spacing does not change the character's own two points, which go from 10 and 16 to 12 and
    // 18. It shows up only in the end glyph's position below, 18 + 1 = 19.
    character->SetSpacing(GlyphPoint(1, 0));
    character->Translate(2, -1);
    character->GetPosition(a, b);
    ExpectGlyphPoint(a, 12, 99);
    ExpectGlyphPoint(b, 18, 99);

    // The end glyph holds no point: it stands after the last content glyph's advance.
    end->Translate(50, 50);
    end->GetPosition(a, b);
    ExpectGlyphPoint(a, 19, 99);
    ExpectGlyphPoint(b, 19, 99);
}

TEST(GtxEditTextGlyphsTest, LineBreakLeavesPointsAndHasNoMetrics) {
    GtxEditTextLineBreakGlyph glyph;
    // The points, and the spacing further down, are filled beforehand because a line break leaves
    // the caller's variables untouched. Code that asks a line break for its position must not
    // count on fresh values.
    GlyphPoint a(5, 6);
    GlyphPoint b(7, 8);
    glyph.SetPosition(GlyphPoint(1, 1), GlyphPoint(2, 2));
    glyph.Translate(1, 1);
    glyph.GetPosition(a, b);
    ExpectGlyphPoint(a, 5, 6);
    ExpectGlyphPoint(b, 7, 8);
    GlyphPoint spacing(9, 9);
    glyph.SetSpacing(GlyphPoint(1, 1));
    glyph.GetSpacing(spacing);
    ExpectGlyphPoint(spacing, 9, 9);
    // The setter has no effect: the size read next is still 0.
    glyph.SetFontSize(20);
    EXPECT_EQ(glyph.GetFontSize(), 0);
    EXPECT_EQ(glyph.GetCapHeight(), 0);
    EXPECT_EQ(glyph.GetTop(), 0);
    EXPECT_EQ(glyph.GetBottom(), 0);
    EXPECT_EQ(glyph.GetText(), nullptr);
    EXPECT_EQ(glyph.Rebind(nullptr), nullptr);
}

TEST(GtxEditTextGlyphsTest, CharacterTakesItsItemAndSetters) {
    // Each measure has a different value, so a constructor that mixed up two of them would be
    // noticed.
    GtxTextInfo item(nullptr, GMatrix(), GlyphPoint(1, 2), GlyphPoint(3, 4), GlyphPoint(3, 4), 11,
                     7, 9, -3, 0, 0, 0, 1);
    GtxEditTextCharacterGlyph glyph(item);
    GlyphPoint a;
    GlyphPoint b;
    glyph.GetPosition(a, b);
    ExpectGlyphPoint(a, 1, 2);
    ExpectGlyphPoint(b, 3, 4);
    GlyphPoint spacing(5, 5);
    glyph.GetSpacing(spacing);
    ExpectGlyphPoint(spacing, 0, 0);
    EXPECT_EQ(glyph.GetFontSize(), 11);
    EXPECT_EQ(glyph.GetCapHeight(), 7);
    EXPECT_EQ(glyph.GetTop(), 9);
    EXPECT_EQ(glyph.GetBottom(), -3);
    EXPECT_EQ(glyph.GetTextObject(), nullptr);
    EXPECT_EQ(glyph.GetText(), nullptr);
    // Size, top and bottom are set one by one.
    glyph.SetFontSize(14);
    glyph.SetTop(10);
    glyph.SetBottom(-4);
    EXPECT_EQ(glyph.GetFontSize(), 14);
    EXPECT_EQ(glyph.GetTop(), 10);
    EXPECT_EQ(glyph.GetBottom(), -4);
}

TEST(GtxEditTextGlyphsTest, EmptySpaceFillsItsGapAndBorrowsTheNextGlyph) {
    GtxTextInfoReport report(0);
    report.Append(GlyphItem(0, 6, 10, 6, 7, -2));
    report.Append(GlyphItem(16, 22, 14, 9, 11, -3));
    GtxEditText text(report, 0, GMatrix());
    GtxEditTextGlyphBase* first = text.GetGlyph(1);
    first->SetSpacing(GlyphPoint(1, 0));
    // The first point is the width of the space and the second the whole gap it fills, width
    // included. The reported spacing is the rest, 9 - 3 = 6.
    GtxEditTextEmptySpaceGlyph* space =
        new GtxEditTextEmptySpaceGlyph(*first, GlyphPoint(3, 0), GlyphPoint(9, 0), text);
    text.GetGlyphs().InsertAt(2, space);
    GlyphPoint a;
    GlyphPoint b;
    GlyphPoint spacing;
    space->GetPosition(a, b);
    space->GetSpacing(spacing);
    // The first character ends at 6 and has a spacing of 1, so the space begins at 7 and, being 3
    // wide, ends at 10.
    ExpectGlyphPoint(a, 7, 100);
    ExpectGlyphPoint(b, 10, 100);
    ExpectGlyphPoint(spacing, 6, 0);
    // The metrics come from what follows in the list, down to the second character (14, 9, 11,
    // -3), not from the first character that the space was built on.
    EXPECT_EQ(space->GetFontSize(), 14);
    EXPECT_EQ(space->GetCapHeight(), 9);
    EXPECT_EQ(space->GetTop(), 11);
    EXPECT_EQ(space->GetBottom(), -3);
}

TEST(GtxEditTextGlyphsTest, EmptySpaceBeforeTheEndForwardsThroughTheEnd) {
    GtxTextInfoReport report(0);
    report.Append(GlyphItem(0, 6, 10, 6, 7, -2));
    report.Append(GlyphItem(6, 12, 14, 9, 11, -3));
    GtxEditText text(report, 0, GMatrix());
    GtxEditTextEmptySpaceGlyph* space =
        new GtxEditTextEmptySpaceGlyph(*text.GetGlyph(2), GlyphPoint(3, 0), GlyphPoint(5, 0), text);
    // Index 3 held the end glyph, which this insertion pushes to 4. The space now has the end as
    // its next glyph.
    text.GetGlyphs().InsertAt(3, space);
    ASSERT_EQ(text.GetGlyph(4)->GetKind(), GtxEditTextGlyphBase::kEnd);
    // The end glyph answers for the last real glyph, the second character.
    EXPECT_EQ(space->GetFontSize(), 14);
    // For metrics the end glyph has to pass over empty spaces. If it asked the last glyph whatever
    // its kind, the space and the end would ask each other without finish.
    EXPECT_EQ(space->GetTop(), 11);
    EXPECT_EQ(space->GetBottom(), -3);
    EXPECT_EQ(space->GetCapHeight(), 9);
    // The end's position follows the empty space, the last content glyph.
    GlyphPoint a;
    GlyphPoint b;
    text.GetGlyph(4)->GetPosition(a, b);
    // For its position the end does count the empty space: the second character ends at 12, and
    // the gap of 5 (3 wide plus 2 spacing) leads to 17.
    ExpectGlyphPoint(a, 17, 100);
}

} // namespace
