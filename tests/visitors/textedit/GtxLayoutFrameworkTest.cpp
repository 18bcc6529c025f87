/*
 * Tests what the layout classes share: sorting glyphs through a context, the comparison tolerance
 * during a layout, the factory's answer to unknown pairs, and what a text does when it has no
 * layout. ByStartLayout is a minimal layout that compares glyphs by x and records what it sees, so
 * sorting and tolerance can be checked without real line breaking. PositionedGlyphs supplies
 * tables with chosen x positions for the sorting tests. The later tests build a GtxEditText from a
 * report and mostly pass a layout type that yields no layout, so its own behaviour shows.
 */
#include "visitors/textedit/GtxEditTextLayout.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "model/elements/GOText.h"
#include "tests/visitors/textedit/GlyphTableOfKinds.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextCharacterGlyph.h"
#include "visitors/textedit/GtxGlyphSortContext.h"
#include "visitors/textedit/GtxLayoutFactory.h"
#include "visitors/textedit/GtxReflowRecord.h"
#include "visitors/textedit/GtxSelectionRange.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"
#include "visitors/textedit/RestoreComparisonTolerance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using LayoutPoint = GPointBase<double>;

// Orders glyphs by the x of their starts; its Layout runs under the layout tolerance, notes
// what it saw and throws when asked to.
class ByStartLayout : public GtxEditTextLayout {
public:
    // A copy takes the comparison count, the throw flag and the tolerances seen along with it.
    GtxEditTextLayout* Clone() const override { return new ByStartLayout(*this); }
    GtxLayoutType GetLayoutType() const override { return GtxLayoutType(); }
    // The context must know the layout before it sorts, because it asks that layout for the order;
    // a context without one leaves the glyphs as they are.
    void Setup(GtxEditText&, bool, GtxGlyphSortContext& context, const GQuad*) override {
        context.SetLayout(this);
        context.SortGlyphs();
    }
    // The comparison is strict, as a sort needs: two glyphs at the same x must give false both
    // ways. The count lets a test prove that no comparison took place.
    bool IsBefore(GtxEditTextGlyphBase* a, GtxEditTextGlyphBase* b) const override {
        ++mComparisons;
        return StartX(a) < StartX(b);
    }
    // The spacing getters leave the caller's point untouched, so a caller reads back whatever it
    // passed in.
    void GetDefaultSpacing(GtxEditText&, GtxEditTextGlyphBase*, int32_t,
                           LayoutPoint&) const override {}
    void GetCharacterSpacing(LayoutPoint&) const override {}
    void GetWordSpacing(LayoutPoint&) const override {}
    void SetCharacterSpacing(GtxEditText&, double, GtxReflowRecord&) override {}
    void SetWordSpacing(GtxEditText&, double, GtxReflowRecord&) override {}
    void Layout(GtxEditText&, GtxReflowRecord&) override {
        // This must be a named local: it holds the layout tolerance until the function is left,
        // whether by return or by the throw below. An unnamed temporary would restore the old
        // values before they are read on the next lines.
        const RestoreComparisonTolerance tolerance;
        mSeenTolerance = GComparisonTolerance::GetTolerance();
        mSeenRelative = GComparisonTolerance::GetRelative();
        if (mThrow)
            throw std::runtime_error("layout failed");
    }
    int32_t MoveCaret(GtxEditText&, int32_t index, int32_t, int32_t) override { return index; }
    double GetAngle() const override { return 0; }
    GQuad GetFrame(double) const override { return GQuad(); }
    void MoveFrameEdge(GtxEditText&, int32_t, const LayoutPoint&) override {}
    void MoveFrame(GtxEditText&, const LayoutPoint&, GtxReflowRecord&) override {}

    // GetPosition hands out both ends, of which just the start is used here. Static, so that
    // PositionedGlyphs can read positions the same way as the comparison does.
    static double StartX(GtxEditTextGlyphBase* glyph) {
        LayoutPoint start;
        LayoutPoint end;
        glyph->GetPosition(start, end);
        return start.mX;
    }

    // Mutable because IsBefore is const and still has to count.
    mutable int32_t mComparisons = 0;
    bool mThrow = false;
    // Both start at values the layout tolerance does not have, 0 against 0.01 and true against
    // false, so a Layout that never ran cannot pass the test.
    double mSeenTolerance = 0;
    bool mSeenRelative = true;
};

// A text item on the baseline y = 50 from x0 to x1. The tests below count on its font size of 12
// and on its reach from 3 below the baseline to 12 above it.
GtxTextInfo Item(double x0, double x1) {
    return GtxTextInfo(nullptr, GMatrix(), LayoutPoint(x0, 50), LayoutPoint(x1, 50),
                       LayoutPoint(x1, 50), 12, 8, 12, -3, 0, 0, 0, 1);
}

// Start, one character glyph per start x, end.
class PositionedGlyphs {
public:
    // The value at position i of the list becomes glyph i + 1, since the start glyph takes index
    // 0. Each character is 5 wide.
    explicit PositionedGlyphs(const std::vector<double>& xs) {
        mGlyphs.Append(new KindOnlyGlyph(GtxEditTextGlyphBase::kStart));
        for (double x : xs)
            mGlyphs.Append(new GtxEditTextCharacterGlyph(Item(x, x + 5)));
        mGlyphs.Append(new KindOnlyGlyph(GtxEditTextGlyphBase::kEnd));
    }
    // The table holds plain pointers, so the glyphs are deleted here. Copying is forbidden below
    // because two copies would delete the same glyphs twice.
    ~PositionedGlyphs() { mGlyphs.DeleteAll(); }
    PositionedGlyphs(const PositionedGlyphs&) = delete;
    PositionedGlyphs& operator=(const PositionedGlyphs&) = delete;

    std::vector<double> InnerXs() {
        std::vector<double> xs;
        // Written as i + 1 < count to leave out the end glyph; with just start and end the loop
        // does not run and the result is empty.
        for (int32_t i = 1; i + 1 < mGlyphs.GetCount(); ++i)
            xs.push_back(ByStartLayout::StartX(mGlyphs[i]));
        return xs;
    }

    GTable<GtxEditTextGlyphBase*> mGlyphs;
};

// The sort works in place on the table it is given. Keeping the order wins over having a layout:
// 30, 20, 10 stays as it is in the second case.
TEST(GtxLayoutFrameworkTest, SortContextOrdersOnlyTheGlyphsBetweenStartAndEnd) {
    struct Case {
        const char* name;
        std::vector<double> xs;
        bool keepOrder;
        bool withLayout;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"sorted by the layout", {30, 10, 20}, false, true, {10, 20, 30}},
        {"order kept though it runs backwards", {30, 20, 10}, true, true, {30, 20, 10}},
        {"no layout to ask", {30, 10}, false, false, {30, 10}},
        {"a single glyph between", {7}, false, true, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PositionedGlyphs glyphs(c.xs);
        // The pointers are taken before sorting, so the checks below show that the very same
        // objects are still at both ends, not merely glyphs of the same kind.
        GtxEditTextGlyphBase* start = glyphs.mGlyphs[0];
        GtxEditTextGlyphBase* end = glyphs.mGlyphs[glyphs.mGlyphs.GetCount() - 1];
        ByStartLayout layout;
        GtxGlyphSortContext context(c.withLayout ? &layout : nullptr, glyphs.mGlyphs, c.keepOrder);
        context.SortGlyphs();
        EXPECT_EQ(glyphs.InnerXs(), c.expected);
        EXPECT_EQ(glyphs.mGlyphs[0], start);
        EXPECT_EQ(glyphs.mGlyphs[glyphs.mGlyphs.GetCount() - 1], end);
    }
}

// Start and end have no place among the sorted glyphs, so with nothing between them the layout
// must not be asked at all.
TEST(GtxLayoutFrameworkTest, OnlyStartAndEndAreNeverCompared) {
    PositionedGlyphs glyphs({});
    ByStartLayout layout;
    GtxGlyphSortContext context(&layout, glyphs.mGlyphs, false);
    context.SortGlyphs();
    EXPECT_EQ(layout.mComparisons, 0);
    EXPECT_EQ(glyphs.mGlyphs.GetCount(), 2);
}

TEST(GtxLayoutFrameworkTest, EqualStartsAreNeitherBeforeTheOther) {
    PositionedGlyphs glyphs({10, 10});
    ByStartLayout layout;
    EXPECT_FALSE(layout.IsBefore(glyphs.mGlyphs[1], glyphs.mGlyphs[2]));
    EXPECT_FALSE(layout.IsBefore(glyphs.mGlyphs[2], glyphs.mGlyphs[1]));
}

TEST(GtxLayoutFrameworkTest, ToleranceIsTheLayoutsWhileItRunsAndRestoredOnEveryExit) {
    // The tolerance is global to the process, so it is saved here and put back at the end to keep
    // other tests unaffected.
    const double savedTolerance = GComparisonTolerance::GetTolerance();
    const bool savedRelative = GComparisonTolerance::GetRelative();
    // Values unlike the layout's own 0.01 and absolute comparison, so that a missing restore would
    // show.
    GComparisonTolerance::SetTolerance(1e-5);
    GComparisonTolerance::SetRelative(true);
    GtxTextInfoReport report(0);
    GtxEditText text(report, 0, GMatrix());
    GtxReflowRecord record;
    // The same four checks follow a normal return and an exception, because unwinding has to
    // restore the tolerance too.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "throws" : "returns");
        ByStartLayout layout;
        layout.mThrow = fails;
        if (fails)
            EXPECT_THROW(layout.Layout(text, record), std::runtime_error);
        else
            layout.Layout(text, record);
        EXPECT_EQ(layout.mSeenTolerance, 0.01);
        EXPECT_FALSE(layout.mSeenRelative);
        EXPECT_EQ(GComparisonTolerance::GetTolerance(), 1e-5);
        EXPECT_TRUE(GComparisonTolerance::GetRelative());
    }
    GComparisonTolerance::SetTolerance(savedTolerance);
    GComparisonTolerance::SetRelative(savedRelative);
}

TEST(GtxLayoutFrameworkTest, PairsOutsideTheTableMakeNoLayout) {
    GtxTextInfoReport report(0);
    GtxEditText text(report, 0, GMatrix());
    // One alignment too many for family 1, whose {1, 3} is the justified paragraph, then a family
    // without a layout, then a negative number in each place. The factory answers null for them
    // instead of failing.
    const GtxLayoutType pairs[] = {{1, 4}, {2, 0}, {-1, 0}, {0, -1}};
    for (const GtxLayoutType& pair : pairs) {
        SCOPED_TRACE(testing::Message() << pair.mFamily << "," << pair.mAlignment);
        std::unique_ptr<GtxEditTextLayout> layout(
            GtxLayoutFactory::GetInstance().CreateLayout(text, pair, 0));
        EXPECT_EQ(layout, nullptr);
    }
    // Runs after the loop, when the layouts it was asked for are already gone.
    GtxLayoutFactory::DestroyInstance();
}

TEST(GtxLayoutFrameworkTest, LineQuadsSpanTheLineAtTheHeightOfTheWholeText) {
    struct Case {
        double angle;
        // The text's up direction.
        LayoutPoint up;
    };
    // The items lie along x whatever the angle; the angle changes just the direction in which the
    // height is measured. At 90 degrees up is (-1, 0), so a bottom of -3 moves a point to x + 3
    // and a top of 12 moves it to x - 12.
    const Case cases[] = {{0, {0, 1}}, {90, {-1, 0}}, {180, {0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        GtxTextInfoReport report(0);
        report.Append(new GtxTextInfo(Item(0, 5)));
        report.Append(new GtxTextInfo(Item(5, 10)));
        GtxEditText text(report, c.angle, GMatrix(), GtxLayoutType{9, 9});
        EXPECT_EQ(text.GetLayout(), nullptr);
        EXPECT_EQ(text.GetAngle(), c.angle);
        // Glyph 0 is the start glyph, whose own height also counts towards the text's. If it stays
        // within -3 and 12, the quad at angle 0 runs from (0, 47) to (10, 62).
        const double top = std::max(12.0, text.GetGlyph(0)->GetTop());
        const double bottom = std::min(-3.0, text.GetGlyph(0)->GetBottom());
        GTable<GQuad> quads;
        // Glyph 3 is the end and is not part of the span, so the quad covers the two items from x
        // = 0 to 10. Its corners come as bottom start, bottom end, top end, top start.
        text.GetLineQuads(GtxSelectionRange{1, 3, 1}, quads);
        ASSERT_EQ(quads.GetCount(), 1);
        const LayoutPoint expected[4] = {{0 + bottom * c.up.mX, 50 + bottom * c.up.mY},
                                         {10 + bottom * c.up.mX, 50 + bottom * c.up.mY},
                                         {10 + top * c.up.mX, 50 + top * c.up.mY},
                                         {0 + top * c.up.mX, 50 + top * c.up.mY}};
        EXPECT_EQ(quads[0].mValid, 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(quads[0].mPoints[i].mX, expected[i].mX, 1e-12) << i;
            EXPECT_NEAR(quads[0].mPoints[i].mY, expected[i].mY, 1e-12) << i;
        }
        // Emptied first, so that the count below is due to the second call alone. The indexes are
        // the same and just the visible flag differs.
        quads.RemoveAll();
        text.GetLineQuads(GtxSelectionRange{1, 3, 0}, quads);
        EXPECT_EQ(quads.GetCount(), 0) << "a caret has no highlight";
    }
}

// A range from the start glyph to the end glyph holds no content, so even a visible selection
// gives no quad.
TEST(GtxLayoutFrameworkTest, EmptyTextHasNoLineQuads) {
    GtxTextInfoReport report(0);
    GtxEditText text(report, 0, GMatrix());
    GTable<GQuad> quads;
    text.GetLineQuads(GtxSelectionRange{0, 1, 1}, quads);
    EXPECT_EQ(quads.GetCount(), 0);
}

TEST(GtxLayoutFrameworkTest, NewLayoutTypeDropsEmptySpacesAndTheCachedSize) {
    GtxTextInfoReport report(0);
    report.Append(new GtxTextInfo(Item(0, 5)));
    report.Append(new GtxTextInfo(Item(15, 20)));
    GtxEditText text(report, 0, GMatrix(), GtxLayoutType{9, 9});
    // The items end at 5 and begin again at 15. The gap becomes a glyph of its own, which makes
    // five with the start, the two characters and the end.
    text.InsertGapGlyphs();
    ASSERT_EQ(text.GetGlyphCount(), 5) << "the 10-unit gap gets an empty space";
    EXPECT_EQ(text.GetFontSize(), 12);
    // Another pair without a layout class: a layout's set-up would fill the gap again.
    text.SetLayoutType(GtxLayoutType{2, 0});
    ASSERT_EQ(text.GetGlyphCount(), 4);
    // The two glyphs left between start and end are the characters, so it was the gap's glyph that
    // went.
    for (int32_t i = 1; i < 3; ++i)
        EXPECT_EQ(text.GetGlyph(i)->GetKind(), GtxEditTextGlyphBase::kCharacter);
    EXPECT_EQ(text.GetCharacterSpacingLength(), 0) << "no layout to ask";
    EXPECT_EQ(text.GetWordSpacingExcess(), 0);
}

TEST(GtxLayoutFrameworkTest, NewTextsTurnToTheTextsDirection) {
    struct Case {
        double angle;
        int32_t reportMode;
        GMatrix element;
        // The direction of the text's baseline on the page afterwards, in degrees.
        double direction;
    };
    // Report mode 2 adds a quarter turn to the text's angle, so 30 gives 120. The third element
    // already points along 0 degrees and has a scale and an offset that must survive. The last one
    // is drawn at 90 degrees and has to end at 180, so the result does not depend on how the
    // element was turned before.
    const Case cases[] = {
        {90, 0, GMatrix(), 90},
        {30, 2, GMatrix(), 120},
        {0, 0, GMatrix(2, 0, 0, 2, 5, 7), 0},
        {180, 0, GMatrix(0, 1, -1, 0, 0, 0), 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " mode " << c.reportMode);
        GtxTextInfoReport report(c.reportMode);
        const GtxEditText text(report, c.angle, GMatrix());
        GOText added;
        added.SetMatrix(c.element);
        text.OrientNewText(added);
        const GMatrix m = added.GetMatrix();
        // The direction is that of the matrix's x axis, (mA, mB), turned from radians into
        // degrees; scale does not affect it.
        EXPECT_NEAR(std::atan2(m.mB, m.mA) * 57.29577951308232, c.direction, 1e-9);
        // True just for the scaled element, where atan2(0, 2) is exactly 0. The checks inside are
        // exact as well, because the matrix must be left alone and not turned by zero and rounded.
        if (c.direction == std::atan2(c.element.mB, c.element.mA) * 57.29577951308232) {
            EXPECT_EQ(m.mA, c.element.mA) << "a text already in the direction stays as it is";
            EXPECT_EQ(m.mE, c.element.mE);
        }
    }
}

} // namespace
