/*
 * Checks how moves of glyphs become commands in a reflow record, and the small geometry helpers
 * that measure words. MoveGlyphTo shifts the glyph at once and, for a character, also adds a
 * translate command under that glyph in the record. AddCommand fills the same record directly,
 * without a move. No document is opened: the glyphs come from items with a null text object on the
 * baseline y = 0.
 */
#include "core/geometry/GComparisonTolerance.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"
#include "visitors/textedit/GtxLayoutType.h"
#include "visitors/textedit/GtxReflowRecord.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"
#include "visitors/textedit/GtxTranslateCommand.h"

#include <gtest/gtest.h>

namespace {

using MovePoint = GPointBase<double>;

GtxTextInfo* MoveItem(double x0, double x1) {
    return new GtxTextInfo(nullptr, GMatrix(), MovePoint(x0, 0), MovePoint(x1, 0), MovePoint(x1, 0),
                           10, 7, 10, -2, 0, 0, 0, 1);
}

TEST(GtxEditTextMovesTest, MovesRecordTranslateCommandsForCharactersOnly) {
    GtxTextInfoReport report(0);
    report.Append(MoveItem(0, 5));
    GtxEditText text(report, 0, GMatrix());
    GtxReflowRecord record;
    GtxEditTextGlyphBase* start = text.GetGlyph(0);
    GtxEditTextGlyphBase* character = text.GetGlyph(1);

    // The distance is taken between the two points passed in, not from the glyph's own position,
    // which is (0, 0) here. A difference of 0.00001 is within the tolerance, so nothing moves and
    // no command list is created.
    EXPECT_FALSE(text.MoveGlyphTo(character, record, MovePoint(1, 1), MovePoint(1.00001, 1)));
    EXPECT_EQ(record.Find(character), nullptr);

    EXPECT_TRUE(text.MoveGlyphTo(character, record, MovePoint(0, 0), MovePoint(2, 3)));
    // The second move starts where the first ended. Its command holds just the step (0, 1), and
    // the two commands stay separate in the order they were made.
    EXPECT_TRUE(text.MoveGlyphTo(character, record, MovePoint(2, 3), MovePoint(2, 4)));
    const GtxReflowRecord::CommandList* list = record.Find(character);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ((*list)[0]->GetCommandKind(), 0);
    EXPECT_EQ(static_cast<GtxTranslateCommand*>((*list)[0])->mDx, 2);
    EXPECT_EQ(static_cast<GtxTranslateCommand*>((*list)[0])->mDy, 3);
    EXPECT_EQ(static_cast<GtxTranslateCommand*>((*list)[1])->mDy, 1);
    MovePoint a;
    MovePoint b;
    character->GetPosition(a, b);
    EXPECT_EQ(a.mX, 2);
    EXPECT_EQ(a.mY, 4);

    // The start glyph moves, but nothing on the page follows it.
    EXPECT_TRUE(text.MoveGlyphTo(start, record, MovePoint(0, 0), MovePoint(5, 0)));
    EXPECT_EQ(record.Find(start), nullptr);
    start->GetPosition(a, b);
    EXPECT_EQ(a.mX, 5);
    // One glyph, the character, although it has two commands and the start glyph moved as well.
    EXPECT_EQ(record.GetGlyphCount(), 1);
}

TEST(GtxEditTextMovesTest, LayoutToleranceDecidesWhatCountsAsAMove) {
    GtxTextInfoReport report(0);
    report.Append(MoveItem(0, 5));
    GtxEditText text(report, 0, GMatrix());
    GtxReflowRecord record;
    // The tolerance is shared by the whole process, so it is put back at the end. The checks in
    // between are EXPECTs, which carry on after a failure; an ASSERT would return early and leave
    // 0.01 in force for later tests.
    const double previous = GComparisonTolerance::GetTolerance();
    GComparisonTolerance::SetTolerance(0.01);
    EXPECT_FALSE(text.MoveGlyphTo(text.GetGlyph(1), record, MovePoint(0, 0), MovePoint(0.009, 0)));
    EXPECT_TRUE(text.MoveGlyphTo(text.GetGlyph(1), record, MovePoint(0, 0), MovePoint(0.011, 0)));
    GComparisonTolerance::SetTolerance(previous);
}

TEST(GtxEditTextMovesTest, AddedCommandsBelongToTheRecord) {
    GtxTextInfoReport report(0);
    report.Append(MoveItem(0, 5));
    report.Append(MoveItem(5, 9));
    GtxEditText text(report, 0, GMatrix());
    GtxReflowRecord record;
    GtxEditText::AddCommand(record, text.GetGlyph(1), new GtxTranslateCommand(1, 0));
    GtxEditText::AddCommand(record, text.GetGlyph(2), new GtxTranslateCommand(0, 1));
    // Glyph 1 already has a list, so this command is appended to it: two glyphs, with two commands
    // on the first.
    GtxEditText::AddCommand(record, text.GetGlyph(1), new GtxTranslateCommand(2, 0));
    EXPECT_EQ(record.GetGlyphCount(), 2);
    EXPECT_EQ(record.Find(text.GetGlyph(1))->GetCount(), 2);
    // The record deletes the lists and commands (the leak check sees to it).
}

TEST(GtxEditTextMovesTest, WordSpans) {
    // a(0-5) b(5-9) space(9-12) then c: spacings 1, 0.5, 2 on a, b and the space.
    GtxTextInfoReport report(0);
    report.Append(MoveItem(0, 5));
    report.Append(MoveItem(5, 9));
    report.Append(MoveItem(9, 12));
    report.Append(MoveItem(20, 24));
    GtxEditText text(report, 0, GMatrix());
    text.GetGlyph(1)->SetSpacing(MovePoint(1, 0));
    text.GetGlyph(2)->SetSpacing(MovePoint(0.5, 0));
    text.GetGlyph(3)->SetSpacing(MovePoint(2, 0));
    GtxWordSpan span;
    // The indices are the first glyph, the last visible one and the last one, here the trailing
    // space.
    text.MakeWordSpan(span, 1, 2, 3, GMatrix());
    // The width runs from the start of a to the end of b, with a's spacing but not b's: 10. The
    // advance goes on over b's spacing, the space and the space's spacing to 15.5.
    EXPECT_DOUBLE_EQ(span.mWidth, 5 + 1 + 4);
    EXPECT_DOUBLE_EQ(span.mAdvance, 10 + 0.5 + 3 + 2);
    EXPECT_EQ(span.mFirst, 1);
    EXPECT_EQ(span.mLastVisible, 2);
    EXPECT_EQ(span.mLast, 3);
    // In a frame turned a quarter the other way the baseline component is the page's -y.
    text.MakeWordSpan(span, 1, 2, 3, GMatrix(0, -1, 1, 0, 0, 0));
    // The frame maps the page vector (10, 0) to (0, -10), so its baseline component is 0. The
    // width vector itself stays in page coordinates.
    EXPECT_DOUBLE_EQ(span.mWidth, 0);
    EXPECT_DOUBLE_EQ(span.mWidthVector.mX, 10);
}

TEST(GtxEditTextMovesTest, GeometryHelpers) {
    const GMatrix identity;
    // Under the identity only x counts, so the y of 9 or -9 plays no part. Both limits are strict:
    // exactly -1 or 0 is not below.
    EXPECT_TRUE(GtxEditText::ProjectsBelowMinusOne(-1.5, 9, identity));
    EXPECT_FALSE(GtxEditText::ProjectsBelowMinusOne(-1, 9, identity));
    EXPECT_TRUE(GtxEditText::ProjectsBelowZero(-0.1, 9, identity));
    EXPECT_FALSE(GtxEditText::ProjectsBelowZero(0, -9, identity));
    double rx = 7;
    double ry = 7;
    GtxEditText::ComponentRatios(MovePoint(2, 0), MovePoint(3, 5), rx, ry);
    EXPECT_EQ(rx, 1.5);
    // The first vector has y = 0, and the ratio 5 / 0 is reported as 0 instead of infinity.
    // Presetting 7 proves that the value was written.
    EXPECT_EQ(ry, 0);
    GtxTextInfoReport report(0);
    report.Append(MoveItem(0, 4));
    GtxEditText text(report, 0, GMatrix());
    // The glyph is 4 wide and 0 high: 2 / 4 = 0.5, and again 0 where the division has no divisor.
    GtxEditText::WidthRatios(*text.GetGlyph(1), MovePoint(2, 1), rx, ry);
    EXPECT_EQ(rx, 0.5);
    EXPECT_EQ(ry, 0);
}

TEST(GtxLayoutTypeTest, FamiliesAndAlignments) {
    struct {
        GtxLayoutType type;
        bool names;
    } const cases[] = {{{0, 0}, true},  {{0, 3}, true},  {{1, 2}, true},
                       {{2, 0}, false}, {{1, 4}, false}, {{-1, 1}, false}};
    // The failing cases each step out in one member: family 2, alignment 4, family -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type.mFamily << "/" << c.type.mAlignment);
        EXPECT_EQ(c.type.NamesLayout(), c.names);
    }
    // The extra parentheses are needed, because the preprocessor would split the macro arguments
    // at the comma inside the braces.
    EXPECT_EQ((GtxLayoutType{1, 2}), (GtxLayoutType{1, 2}));
    EXPECT_NE((GtxLayoutType{1, 2}), (GtxLayoutType{0, 2}));
}

} // namespace
