// The text base carried by a text element: run editing, parameters, outline, baseline, rendered
// sizes, character count and the glyph hit test, over stand-in fonts.
#include "model/elements/GOTextBase.h"

#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingSimple.h"
#include "model/GOContextStack.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextState.h"
#include "tests/model/TextTestFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotextbasetest {

using Point = GPointBase<double>;
using texttestfonts::StandInSimpleFont;

// Counts the notifications its text base sends.
class CountingText : public GOText {
public:
    using GOText::GOText;
    void NotifyChanged() override { ++mNotified; }
    int32_t mNotified = 0;
};

std::vector<std::string> Segments(const GOTextBase& text) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < text.GetSegmentCount(); ++i) {
        GBuffer codes;
        text.CopySegmentCodes(i, codes);
        out.emplace_back(codes.IsEmpty() ? std::string()
                                         : std::string(codes.Data(), codes.Length()));
    }
    return out;
}

std::vector<double> Displacements(const GOTextBase& text) {
    std::vector<double> out;
    for (int32_t i = 0; i <= text.GetSegmentCount(); ++i)
        out.push_back(text.GetDisplacement(i));
    return out;
}

void ExpectQuad(const GQuad& quad, const std::vector<Point>& corners) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(quad.mPoints[i].mX, corners[i].mX, 1e-9);
        EXPECT_NEAR(quad.mPoints[i].mY, corners[i].mY, 1e-9);
    }
}

class GOTextBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mFont = new StandInSimpleFont;
    }
    void TearDown() override {
        mFont = nullptr;
        GOLibraryShutdown();
    }
    // Font size 10 in the stand-in font: glyphs 5 wide and 7 tall.
    void Prepare(GOText& text, const char* codes, const GMatrix& matrix = GMatrix()) {
        text.SetFontResource(mFont.Get());
        text.SetFontSize(10);
        text.AppendSegment(GBuffer(codes), matrix);
    }

    GSharedObject<StandInSimpleFont> mFont;
};

TEST_F(GOTextBaseTest, AnEmptyTextHasOneDisplacementNoGlyphAndAPointOutline) {
    GOText text;
    text.SetTextMatrix(GMatrix(1, 0, 0, 1, 3, 4));
    text.SetMatrix(GMatrix(2, 0, 0, 2, 10, 0));
    EXPECT_EQ(text.GetSegmentCount(), 0);
    EXPECT_EQ(Displacements(text), std::vector<double>{0});
    EXPECT_EQ(text.GetCharCount(), 0);
    Point start;
    Point end;
    EXPECT_FALSE(text.GetBaseline(start, end));
    GQuad quad;
    text.GetQuad(quad, 0);
    EXPECT_TRUE(quad.mValid);
    ExpectQuad(quad, {{16, 8}, {16, 8}, {16, 8}, {16, 8}});
}

TEST_F(GOTextBaseTest, AppendingSetsTheTextMatrixOnlyOnAnEmptyRun) {
    const GMatrix m(2, 0, 0, 2, 7, 8);
    CountingText viaText;
    viaText.SetTextMatrix(m);
    viaText.AppendText(GBuffer("A"), 0);
    EXPECT_FALSE(viaText.GetTextMatrix().IsNotNearlyEqual(GMatrix()));
    viaText.AppendText(GBuffer("B"), -30);
    EXPECT_EQ(Segments(viaText), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Displacements(viaText), (std::vector<double>{0, -30, 0}));

    CountingText viaSegment;
    viaSegment.AppendSegment(GBuffer("A"), m);
    viaSegment.AppendSegment(GBuffer("B"), GMatrix(5, 0, 0, 5, 0, 0));
    EXPECT_FALSE(viaSegment.GetTextMatrix().IsNotNearlyEqual(m));
    EXPECT_EQ(viaSegment.mNotified, 2);
}

TEST_F(GOTextBaseTest, InsertingADisplacementCutsOrAddsAtTheEnds) {
    struct Case {
        int32_t offset;
        std::vector<std::string> segments;
        std::vector<double> displacements;
    };
    const Case cases[] = {
        {2, {"AB", "CDE"}, {0, 50, 0}}, {0, {"ABCDE"}, {50, 0}}, {-3, {"ABCDE"}, {50, 0}},
        {5, {"ABCDE"}, {0, 50}},        {9, {"ABCDE"}, {0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        GOText text;
        Prepare(text, "ABCDE");
        EXPECT_EQ(text.GetCharCount(), 5);
        GQuad quad;
        text.GetQuad(quad, 0);
        text.InsertDisplacement(0, c.offset, 50);
        EXPECT_EQ(Segments(text), c.segments);
        EXPECT_EQ(Displacements(text), c.displacements);
        // The cut keeps the glyphs, but both caches were cleared.
        EXPECT_FALSE(text.GetCachedOutline().mValid);
        EXPECT_EQ(text.GetCharCount(), 5);
    }
}

TEST_F(GOTextBaseTest, SegmentAccessGrowsTheRunAndDisplacementsStayInside) {
    GOText text;
    Prepare(text, "A");
    EXPECT_TRUE(text.GetSegmentCodes(3).IsEmpty());
    EXPECT_EQ(Segments(text), (std::vector<std::string>{"A", "", "", ""}));
    EXPECT_EQ(Displacements(text).size(), 5u);
    text.SetSegmentCodes(5, GBuffer("Z"));
    EXPECT_EQ(text.GetSegmentCount(), 6);
    GBuffer out("junk");
    text.CopySegmentCodes(17, out);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(text.GetDisplacement(99), 0);
    text.SetDisplacement(99, 5);
    EXPECT_EQ(text.GetDisplacement(99), 0);
    GBuffer all;
    text.GetAllCodes(all);
    EXPECT_EQ(std::string(all.Data(), all.Length()), "AZ");
}

TEST_F(GOTextBaseTest, RemovingASegmentNeitherClearsNorNotifies) {
    CountingText text;
    Prepare(text, "AB");
    text.AppendText(GBuffer("C"), -10);
    GQuad quad;
    text.GetQuad(quad, 0);
    const int32_t notified = text.mNotified;
    text.RemoveSegment(0);
    EXPECT_EQ(Segments(text), std::vector<std::string>{"C"});
    EXPECT_EQ(Displacements(text), (std::vector<double>{-10, 0}));
    EXPECT_TRUE(text.GetCachedOutline().mValid);
    EXPECT_EQ(text.mNotified, notified);
}

TEST_F(GOTextBaseTest, RelativeSpacingsAreInUnitsOfTheFontSize) {
    GOText text;
    text.SetFontSize(12);
    text.SetRelativeCharSpacing(0.1);
    text.SetRelativeWordSpacing(0.25);
    EXPECT_DOUBLE_EQ(text.GetCharSpacing(), 1.2);
    EXPECT_DOUBLE_EQ(text.GetRelativeCharSpacing(), 0.1);
    EXPECT_DOUBLE_EQ(text.GetWordSpacing(), 3);
    EXPECT_DOUBLE_EQ(text.GetRelativeWordSpacing(), 0.25);
    // A setter gave the text a part of its own: the default state keeps its spacing.
    GOText other;
    EXPECT_EQ(other.GetCharSpacing(), 0);
}

TEST_F(GOTextBaseTest, ScaledFontSizeScalesTheTextMatrixAndRefusesZero) {
    struct Case {
        const char* name;
        double fontSize;
        GMatrix element;
        double target;
        double before;
        double after;
        double a;
    };
    const Case cases[] = {
        {"identity", 12, GMatrix(), 24, 12, 24, 2},
        {"element scaled", 12, GMatrix(0.5, 0, 0, 0.5, 0, 0), 24, 6, 24, 4},
        // Nothing can be scaled into a size from size 0: the text stays as it was.
        {"font size 0", 0, GMatrix(), 24, 0, 0, 1},
        {"flat matrix", 12, GMatrix(1, 0, 0, 0, 0, 0), 24, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingText text;
        text.SetFontSize(c.fontSize);
        text.SetMatrix(c.element);
        EXPECT_DOUBLE_EQ(text.GetScaledFontSize(), c.before);
        const int32_t notified = text.mNotified;
        text.SetScaledFontSize(c.target);
        EXPECT_DOUBLE_EQ(text.GetScaledFontSize(), c.after);
        EXPECT_DOUBLE_EQ(text.GetTextMatrix().mA, c.a);
        EXPECT_TRUE(std::isfinite(text.GetTextMatrix().mD));
        EXPECT_EQ(text.mNotified > notified, c.a != 1);
    }
}

TEST_F(GOTextBaseTest, TheOutlineUnitesGlyphBoxesAndSkipsAllZeroOnes) {
    struct Case {
        const char* name;
        GRectBase<double> fontBox;
        double widthOfB;
        std::vector<Point> corners;
    };
    // "A", a displacement of one em, then "B": A at 0, B at 15.
    const Case cases[] = {
        {"both boxes", {0, 0, 1000, 700}, 500, {{0, 0}, {20, 0}, {20, 7}, {0, 7}}},
        {"tall font box", {-100, -200, 600, 900}, 500, {{0, -2}, {20, -2}, {20, 9}, {0, 9}}},
        // A flat font box and a width of 0 leave B a box of zeros: it is skipped, while A's
        // flat box is kept.
        {"zero box", {0, 0, 0, 0}, 0, {{0, 0}, {5, 0}, {5, 0}, {0, 0}}},
        // A negative width spans leftwards from the origin.
        {"negative width", {0, 0, 1000, 700}, -300, {{0, 0}, {15, 0}, {15, 7}, {0, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mFont->mFontBox = c.fontBox;
        mFont->mWidths['B'] = c.widthOfB;
        GOText text;
        Prepare(text, "A");
        text.AppendText(GBuffer("B"), -1000);
        GQuad quad;
        text.GetQuad(quad, 0);
        ExpectQuad(quad, c.corners);
    }
}

TEST_F(GOTextBaseTest, ARotatedTextHasARotatedOutlineAndModesMapIt) {
    GOText text;
    Prepare(text, "AA", GMatrix(0, 1, -1, 0, 100, 0));
    text.SetMatrix(GMatrix(1, 0, 0, 1, 0, 50));
    GQuad quad;
    text.GetQuad(quad, 0);
    // The text box (0, 0)-(10, 7) turned a quarter and moved, corner for corner.
    ExpectQuad(quad, {{100, 50}, {100, 60}, {93, 60}, {93, 50}});
    GRectBase<double> box;
    text.GetBoundingRect(box, 0);
    EXPECT_NEAR(box.mX0, 93, 1e-9);
    EXPECT_NEAR(box.mY1, 60, 1e-9);
    const GOContextStack::Token token = GOContextStack::PushMatrix(GMatrix(2, 0, 0, 2, 0, 0));
    text.GetQuad(quad, 1);
    GOContextStack::Pop(token);
    ExpectQuad(quad, {{200, 100}, {200, 120}, {186, 120}, {186, 100}});
}

TEST_F(GOTextBaseTest, TheBaselineRunsFromTheFirstOriginPastTheLastAdvance) {
    GOText text;
    Prepare(text, "AB", GMatrix(1, 0, 0, 1, 10, 20));
    text.AppendText(GBuffer("C"), -100);
    text.SetMatrix(GMatrix(2, 0, 0, 2, 0, 0));
    Point start;
    Point end;
    ASSERT_TRUE(text.GetBaseline(start, end));
    EXPECT_NEAR(start.mX, 20, 1e-9);
    EXPECT_NEAR(start.mY, 40, 1e-9);
    // 10 + 5 + 5 + 1 + 5 in text space, doubled.
    EXPECT_NEAR(end.mX, 52, 1e-9);
    EXPECT_NEAR(end.mY, 40, 1e-9);
}

TEST_F(GOTextBaseTest, TheCharacterCountIsCachedUntilCodesOrFontChange) {
    struct Case {
        const char* name;
        void (*edit)(GOText&, GOFontResource*);
        int32_t count;
    };
    const Case cases[] = {
        {"size does not count", [](GOText& t, GOFontResource*) { t.SetFontSize(3); }, 3},
        {"matrix does not count", [](GOText& t, GOFontResource*) { t.SetTextMatrix(GMatrix()); },
         3},
        {"codes", [](GOText& t, GOFontResource*) { t.AppendText(GBuffer("DE"), 0); }, 5},
        {"segment codes", [](GOText& t, GOFontResource*) { t.SetSegmentCodes(0, GBuffer("Q")); },
         1},
        {"font", [](GOText& t, GOFontResource* f) { t.SetFontResource(f); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOText text;
        Prepare(text, "ABC");
        EXPECT_EQ(text.GetCharCount(), 3);
        c.edit(text, mFont.Get());
        EXPECT_EQ(text.GetCharCount(), c.count);
    }
}

TEST_F(GOTextBaseTest, BoxHitTestFindsInsideCrossingAndMissingQuads) {
    struct Case {
        const char* name;
        GQuad quad;
        bool hit;
    };
    const auto rect = [](double x0, double y0, double x1, double y1) {
        return GQuad(Point(x0, y0), Point(x1, y0), Point(x1, y1), Point(x0, y1));
    };
    const Case cases[] = {
        {"around", rect(-1, -1, 20, 20), true},
        {"inside a glyph", rect(1, 1, 2, 2), true},
        {"crossing an edge", rect(4, -5, 6, 20), true},
        {"between the lines", rect(-5, 8, 20, 9), false},
        {"left of it", rect(-10, 0, -1, 7), false},
        // A thin diagonal quad across the box whose corners all lie outside it.
        {"diagonal", GQuad(Point(-1, 3), Point(3, -1), Point(3.5, -0.5), Point(-0.5, 3.5)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOText text;
        Prepare(text, "AB");
        EXPECT_EQ(text.GOTextBase::IntersectsQuad(c.quad, false), c.hit);
        EXPECT_EQ(text.IntersectsQuad(c.quad), c.hit);
    }
}

TEST_F(GOTextBaseTest, UnicodeTextComesThroughTheFontsEncoding) {
    GOText text;
    Prepare(text, "Hi!");
    GString out("untouched");
    // Without an encoding there is no Unicode, and the output stays.
    EXPECT_FALSE(text.GetUnicodeText(out));
    EXPECT_EQ(out, GString("untouched"));
    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    encoding->SetBaseEncodingName(GBuffer("WinAnsiEncoding"));
    mFont->mEncoding = encoding.Get();
    ASSERT_TRUE(text.GetUnicodeText(out));
    EXPECT_EQ(out, GString("Hi!"));
}

TEST_F(GOTextBaseTest, VerticalOnlyForType0FontsWritingDownwards) {
    GOText text;
    EXPECT_FALSE(text.IsVertical());
    Prepare(text, "A");
    EXPECT_FALSE(text.IsVertical());
}

TEST_F(GOTextBaseTest, RenderedCapHeightFollowsSizeAndMatrices) {
    GOText text;
    Prepare(text, "A", GMatrix(0, 2, -2, 0, 0, 0));
    text.SetMatrix(GMatrix(1.5, 0, 0, 1.5, 9, 9));
    // 700 units at size 10 is 7, scaled by 2 and by 1.5.
    EXPECT_NEAR(text.GetRenderedCapHeight(), 21, 1e-9);
}

// A font whose metrics fail for one code, as a damaged font program does part way.
class FailingOnXFont : public StandInSimpleFont {
public:
    void GetCodeMetrics(const GShortString& code, double& a, double& b) override {
        if (!code.IsEmpty() && code.Data()[0] == 'X')
            throw GOSimpleException(kFailedCodeMetrics);
        StandInSimpleFont::GetCodeMetrics(code, a, b);
    }
    static constexpr int32_t kFailedCodeMetrics = 1121015;
};

// The count of a text whose glyphs fail to read part way is never answered: the second call
// fails as the first did instead of giving the glyphs read before the failure.
TEST_F(GOTextBaseTest, ACountThatFailsPartWayIsNotKept) {
    GSharedObject<FailingOnXFont> font(new FailingOnXFont);
    GOText text;
    text.SetFontResource(font.Get());
    text.SetFontSize(10);
    text.AppendSegment(GBuffer("ABXCD"), GMatrix());
    EXPECT_ANY_THROW(text.GetCharCount());
    EXPECT_ANY_THROW(text.GetCharCount());
}

} // namespace gotextbasetest
