// Both text iterators over stand-in fonts: matrix movement, advances, spacing, displacements,
// code splitting, vertical writing and glyph fetches.
#include "model/native/GOTextIteratorImp.h"

#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/elements/GOTextState.h"
#include "model/elements/GOType0FontResource.h"
#include "model/native/GOCompositeTextIteratorImp.h"
#include "model/native/GOSimpleTextIteratorImp.h"
#include "tests/model/FontResourceTestObjects.h"
#include "tests/model/TextTestFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotextiteratorimptest {

using fontresourcetest::Number;
using fontresourcetest::Numbers;
using fontresourcetest::Type0Font;
using texttestfonts::CIDCMapProgram;
using texttestfonts::CountingEncoding;
using texttestfonts::StandInSimpleFont;

// Each value becomes one byte, so 0x81 or 0xF0 arrives as that code byte. The length is passed
// explicitly, which keeps a zero byte from ending the buffer early.
GBuffer Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return GBuffer(s.data(), static_cast<int32_t>(s.size()));
}

// The tests fill this by position, as in {10, 0, 3, 1, 0}, so a reordered field would silently
// change their numbers. With the defaults a 500-unit glyph advances 500 / 1000 * 10 = 5.
struct Spacing {
    double size = 10;
    double charSpacing = 0;
    double wordSpacing = 0;
    double scaling = 1;
    double rise = 0;
};

// The scaling is handed on as a factor, not as a percentage: 0.5 sets glyphs at half their width.
void SetUpText(GOText& text, GOFontResource* font, const Spacing& s) {
    text.SetFontResource(font);
    text.SetFontSize(s.size);
    GOTextState* state = text.GetTextState();
    state->SetCharSpacing(s.charSpacing);
    state->SetWordSpacing(s.wordSpacing);
    state->SetHorizontalScaling(s.scaling);
    state->SetTextRise(s.rise);
}

// The e entry of the text matrix at every glyph, then once Next has answered false.
std::vector<double> Origins(const GOText& text) {
    std::vector<double> out;
    GOTextIterator it = text.CreateTextIterator();
    while (it.Next())
        out.push_back(it.GetTextMatrix().mE);
    // This last value is where the pen stops after the final advance, so the result has one
    // element more than the text has glyphs, and a text without glyphs gives exactly one.
    out.push_back(it.GetTextMatrix().mE);
    return out;
}

class GOTextIteratorImpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
    }
    // Teardown runs against the order of SetUp: the handle lets go of the PDF document first, then
    // its owner is destroyed, and the library shuts down last, when nothing of the fixture uses it
    // any longer.
    void TearDown() override {
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // Widths 500 (DW), CID 3 width 1000; W2 gives CID 3 w1y -900 at (400, 800); DW2 [880 -1000].
    GSharedObject<GOType0FontResource> Type0(const GBuffer& cmap) {
        // The font is built as PDF objects and read back through the factory, so widths and
        // vertical metrics come from the parsed dictionaries. DW2 is left out on purpose of the
        // defaults: CIDs without a W2 entry then use 880 and -1000.
        const Type0Font f(mDoc, "F", "CIDFontType0");
        f.font.Put("Encoding", fontresourcetest::Stream(mDoc, cmap));
        f.descendant.Put("DW", Number(mDoc, 500));
        const GAArray w(mDoc, GAObjectImp::kCreateDirect);
        // This is the list form of W: a first CID, then an array of widths for it and its
        // successors. Here only CID 3 gets a width.
        w.Append(Number(mDoc, 3));
        w.Append(Numbers(mDoc, {1000}));
        f.descendant.Put("W", w);
        const GAArray w2(mDoc, GAObjectImp::kCreateDirect);
        // This is the range form of W2: first CID, last CID, w1y, then the x and y of the position
        // vector.
        for (double v : {3, 3, -900, 400, 800})
            w2.Append(Number(mDoc, v));
        f.descendant.Put("W2", w2);
        f.descriptor.Put("FontBBox", Numbers(mDoc, {-100, -200, 900, 800}));
        return GSharedObject<GOType0FontResource>(dynamic_cast<GOType0FontResource*>(
            GOObjectFactory::Instance()->GetFontResource(f.font)));
    }
    // One-byte codes 00-7F and two-byte codes 8000-FFFF, each mapped to its own value as CID.
    GBuffer MixedCMap(int32_t mode) {
        // Mode 0 gives horizontal writing and 1 vertical. The second range starts at CID 32768,
        // which is 0x8000, so a two-byte code such as 0x8102 keeps its own value as CID.
        return CIDCMapProgram({"<00> <7F>", "<8000> <FFFF>"},
                              {"<00> <7F> 0", "<8000> <FFFF> 32768"}, mode);
    }

    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

TEST_F(GOTextIteratorImpTest, TwoEntriesWithATJDisplacementPlaceEachGlyph) {
    GSharedObject<StandInSimpleFont> font(new StandInSimpleFont);
    GOText text;
    SetUpText(text, font.Get(), Spacing());
    text.AppendSegment(GBuffer("AB"), GMatrix());
    // The number belongs in front of the string it comes with, in thousandths of the font size,
    // and is subtracted: -250 at size 10 moves C forward by 2.5.
    text.AppendText(GBuffer("C"), -250);
    // A is at 0 and B at 5; C follows at 5 + 5 + 2.5 = 12.5, and its own advance ends the text at
    // 17.5.
    EXPECT_EQ(Origins(text), (std::vector<double>{0, 5, 12.5, 17.5}));
    GOTextIterator it = text.CreateTextIterator();
    ASSERT_TRUE(it.Next());
    // The glyph width is in text space for size 1, so 500 units read as 0.5 whatever the font size
    // is.
    EXPECT_DOUBLE_EQ(it.GetGlyphWidth(), 0.5);
    ASSERT_TRUE(it.Next());
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(it.GetSegmentIndex(), 1);
    EXPECT_EQ(it.GetDisplacementBefore(), -250);
    EXPECT_FALSE(it.Next());
    // Once false, always false, and the matrix stays.
    EXPECT_FALSE(it.Next());
    EXPECT_DOUBLE_EQ(it.GetTextMatrix().mE, 17.5);
}

TEST_F(GOTextIteratorImpTest, AdvancesFollowSizeSpacingScalingAndTheStartMatrix) {
    struct Case {
        const char* name;
        Spacing spacing;
        GMatrix start;
        std::vector<double> origins;
    };
    const std::vector<Case> cases = {
        // (10 * 0.5 + 1) per glyph.
        {"character spacing", {10, 1, 0, 1, 0}, GMatrix(), {0, 6, 12, 18}},
        // Word spacing only after the space (code 32).
        {"word spacing", {10, 0, 3, 1, 0}, GMatrix(), {0, 5, 13, 18}},
        // Everything scaled by Th = 0.5.
        {"scaling", {10, 1, 3, 0.5, 0}, GMatrix(), {0, 3, 7.5, 10.5}},
        // The advance goes along the start matrix's x axis, scaled by it.
        {"scaled start", {10, 0, 0, 1, 0}, GMatrix(2, 0, 0, 2, 100, 0), {100, 110, 120, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSharedObject<StandInSimpleFont> font(new StandInSimpleFont);
        GOText text;
        SetUpText(text, font.Get(), c.spacing);
        text.AppendSegment(GBuffer("A B"), c.start);
        // In the scaling case A advances (5 + 1) * 0.5 = 3 and the space (5 + 1 + 3) * 0.5 = 4.5,
        // which puts B at 7.5. In the scaled start each advance of 5 becomes 10, counted from 100.
        EXPECT_EQ(Origins(text), c.origins);
    }
}

TEST_F(GOTextIteratorImpTest, PositionsWithinToleranceMoveNothing) {
    struct Case {
        double position;
        bool unmoved;
        double e;
    };
    // The unmoved pen is at 5 after A. A position of 0.5 takes off 0.5 / 1000 * 10 = 0.005, and
    // -100 adds 1.
    const Case cases[] = {
        {0.0, true, 5}, {1e-6, true, 5}, {-1e-6, true, 5}, {0.5, false, 4.995}, {-100, false, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        GSharedObject<StandInSimpleFont> font(new StandInSimpleFont);
        GOText text;
        SetUpText(text, font.Get(), Spacing());
        text.AppendSegment(GBuffer("A"), GMatrix());
        text.AppendText(GBuffer("B"), c.position);
        GOTextIterator it = text.CreateTextIterator();
        ASSERT_TRUE(it.Next());
        ASSERT_TRUE(it.Next());
        // The bound is tight enough to show that a tiny position is skipped and not merely small:
        // applying 1e-6 would shift the pen by 1e-8, far more than 1e-12.
        EXPECT_NEAR(it.GetTextMatrix().mE, c.e, 1e-12);
        // True means the current position was too near zero to move the matrix. The matrix is
        // compared before this direct call, so nothing the call does to it can affect that check.
        EXPECT_EQ(it.GetImp().ApplyAdjustment(), c.unmoved);
    }
}

TEST_F(GOTextIteratorImpTest, EmptyEntriesYieldNoGlyphButMoveTheMatrix) {
    GSharedObject<StandInSimpleFont> font(new StandInSimpleFont);
    GOText text;
    SetUpText(text, font.Get(), Spacing());
    for (int i = 0; i < 3; ++i)
        text.AppendSegment(GBuffer(), GMatrix());
    // Displacements are indexed by position, and a run has one position more than entries: three
    // entries take indexes 0 to 3, each of the first three standing before the entry of the same
    // index.
    text.SetDisplacement(0, -100);
    text.SetDisplacement(1, -200);
    text.SetDisplacement(2, 50);
    text.SetDisplacement(3, -999); // after the last entry: never applied
    GOTextIterator it = text.CreateTextIterator();
    // One call walks through all three entries looking for a glyph, and applies the position
    // before each of them on the way.
    EXPECT_FALSE(it.Next());
    // (100 + 200 - 50) / 1000 * 10
    EXPECT_DOUBLE_EQ(it.GetTextMatrix().mE, 2.5);
    // An empty run has no glyph either.
    GOText empty;
    SetUpText(empty, font.Get(), Spacing());
    EXPECT_EQ(Origins(empty), std::vector<double>{0});
}

TEST_F(GOTextIteratorImpTest, GlyphMatrixIsSizeTimesTextMatrixWithoutFontMatrix) {
    GSharedObject<StandInSimpleFont> font(new StandInSimpleFont);
    GOText text;
    // Size 12 at scaling 0.5 gives the 6 across and 12 up of the left-hand matrix below; the rise
    // of 3 is its last entry.
    SetUpText(text, font.Get(), {12, 0, 0, 0.5, 3});
    text.AppendSegment(GBuffer("A"), GMatrix(0, 1, -1, 0, 50, 60));
    GOTextIterator it = text.CreateTextIterator();
    ASSERT_TRUE(it.Next());
    // [6 0 0 12 0 3] x [0 1 -1 0 50 60]
    const GMatrix expected(0, 6, -12, 0, 47, 60);
    // The start matrix turns the text by 90 degrees, so the rise of 3 points to negative x and 50
    // becomes 47, while y stays 60.
    EXPECT_FALSE(it.GetGlyphMatrix().IsNotNearlyEqual(expected));
}

TEST_F(GOTextIteratorImpTest, OutlinesAreFetchedOnlyWhenTheCodeChanges) {
    GSharedObject<StandInSimpleFont> font(new StandInSimpleFont);
    GSharedObject<CountingEncoding> encoding(new CountingEncoding);
    font->mEncoding = encoding.Get();
    GOText text;
    SetUpText(text, font.Get(), Spacing());
    // The codes come as A A B, then B A from the second entry, so one repeat lies within an entry
    // and one across the border between two.
    text.AppendSegment(GBuffer("AAB"), GMatrix());
    text.AppendText(GBuffer("BA"), 0);
    GOTextIterator it = text.CreateTextIterator();
    // Loading a glyph's box may ask for the glyph too: only the outline requests count.
    std::vector<int32_t> fetches;
    int32_t outlineFetches = 0;
    while (it.Next()) {
        const int32_t before = encoding->mFetches;
        EXPECT_EQ(it.GetGlyphOutline(), nullptr);
        // The second request for the same glyph must not reach the encoding again, even though the
        // first one answered null.
        EXPECT_EQ(it.GetGlyphOutline(), nullptr);
        outlineFetches += encoding->mFetches - before;
        fetches.push_back(outlineFetches);
    }
    // The total grows at the first A, the first B and the last A. Returning to A fetches again
    // because B came between, while the B that opens the second entry reuses the outline.
    EXPECT_EQ(fetches, (std::vector<int32_t>{1, 1, 2, 2, 3}));
}

TEST_F(GOTextIteratorImpTest, CompositeCodesSplitAlongTheCodeSpace) {
    GSharedObject<GOType0FontResource> font = Type0(MixedCMap(0));
    GOText text;
    SetUpText(text, font.Get(), Spacing());
    // 0x03 and 0x41 lie in the one-byte range. 0x81 does not, so it takes 0x02 with it as the code
    // 0x8102, and the offsets run 0, 1, 3.
    text.AppendSegment(Bytes({0x03, 0x81, 0x02, 0x41}), GMatrix());
    GOTextIterator it = text.CreateTextIterator();
    // The cast to a reference throws if the text did not pick the composite iterator, so a wrong
    // choice fails here and not in the checks that follow.
    auto& imp = dynamic_cast<GOCompositeTextIteratorImp&>(it.GetImp());
    const struct {
        int32_t offset;
        int32_t cid;
        double e;
    } expected[] = {{0, 3, 0}, {1, 0x8102, 10}, {3, 0x41, 15}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.offset);
        ASSERT_TRUE(it.Next());
        EXPECT_EQ(it.GetCodeOffset(), e.offset);
        EXPECT_EQ(imp.GetCID(), e.cid);
        EXPECT_DOUBLE_EQ(it.GetTextMatrix().mE, e.e);
    }
    GBuffer code;
    // The code is that of the glyph last reached, the single byte 0x41.
    it.GetCode(code);
    EXPECT_EQ(code.Length(), 1);
    EXPECT_FALSE(it.Next());
    EXPECT_DOUBLE_EQ(it.GetTextMatrix().mE, 20);
    EXPECT_FALSE(imp.HasInvalidCodes());
}

TEST_F(GOTextIteratorImpTest, WordSpacingOnlyForTheOneByteSpace) {
    struct Case {
        const char* name;
        bool composite;
        GBuffer codes;
        std::vector<double> origins;
    };
    // The last case reads 0x80 0x20 as one two-byte code. Its final byte equals a space, yet it
    // advances by a plain 5; with word spacing it would be 8.
    const std::vector<Case> cases = {
        {"simple space", false, Bytes({32, 65}), {0, 8, 13}},
        {"composite one-byte space", true, Bytes({32, 65}), {0, 8, 13}},
        {"composite two-byte code ending in 32", true, Bytes({0x80, 32, 65}), {0, 5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSharedObject<GOFontResource> font;
        if (c.composite)
            font = Type0(MixedCMap(0)).Get();
        else
            font = new StandInSimpleFont;
        GOText text;
        SetUpText(text, font.Get(), {10, 0, 3, 1, 0});
        text.AppendSegment(c.codes, GMatrix());
        EXPECT_EQ(Origins(text), c.origins);
    }
}

TEST_F(GOTextIteratorImpTest, InvalidBytesSetAStickyFlagAndUnmappedCodesGiveCIDZero) {
    // Only one-byte codes 00-7F exist; 20-2F map nowhere.
    GSharedObject<GOType0FontResource> font =
        Type0(CIDCMapProgram({"<00> <7F>"}, {"<00> <1F> 0", "<30> <7F> 48"}, 0));
    GOText text;
    SetUpText(text, font.Get(), Spacing());
    text.AppendSegment(Bytes({0x41, 0xF0}), GMatrix());
    text.AppendSegment(Bytes({0x22}), GMatrix());
    GOTextIterator it = text.CreateTextIterator();
    auto& imp = dynamic_cast<GOCompositeTextIteratorImp&>(it.GetImp());
    EXPECT_FALSE(imp.HasInvalidCodes());
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(imp.GetCID(), 0x41);
    // The first glyph is the valid 0x41, yet the flag is already set: the bad 0xF0 behind it is
    // noticed as soon as the entry is entered, not when its place is reached.
    EXPECT_TRUE(imp.HasInvalidCodes());
    // Glyphs from later entries keep coming; the flag stays set.
    while (it.Next() && it.GetSegmentIndex() != 1) {
    }
    // The loop above also stops when the glyphs run out, so this makes sure that the second entry
    // was really reached.
    ASSERT_EQ(it.GetSegmentIndex(), 1);
    // 0x22 is a valid code that no CID range covers. It still yields a glyph, with CID 0, and
    // HasCID reports that no mapping was found.
    EXPECT_EQ(imp.GetCID(), 0);
    EXPECT_FALSE(imp.HasCID());
    EXPECT_TRUE(imp.HasInvalidCodes());
}

TEST_F(GOTextIteratorImpTest, AnEntryCutIntoNoCodeIsPassedLikeAnEmptyOne) {
    GSharedObject<GOType0FontResource> font =
        Type0(CIDCMapProgram({"<00> <7F>"}, {"<00> <7F> 0"}, 0));
    GOText text;
    SetUpText(text, font.Get(), Spacing());
    text.AppendSegment(Bytes({0x41}), GMatrix());
    text.AppendText(Bytes({0xF0, 0xF1}), -100); // no code at all
    text.AppendText(Bytes({0x42}), -200);
    // A at 0, then 5 + 1 (first position) + 2 (second) for B.
    EXPECT_EQ(Origins(text), (std::vector<double>{0, 8, 13}));
    // Characters are counted as codes, not bytes: four bytes are stored, but 0xF0 and 0xF1 form no
    // code.
    EXPECT_EQ(text.GetCharCount(), 2);
}

TEST_F(GOTextIteratorImpTest, VerticalWritingMovesDownWithoutScalingAndOffsetsTheGlyph) {
    GSharedObject<GOType0FontResource> font = Type0(MixedCMap(1));
    GOText text;
    SetUpText(text, font.Get(), {10, 1, 0, 0.5, 2});
    text.AppendSegment(Bytes({0x03, 0x04}), GMatrix());
    text.AppendText(Bytes({0x05}), 100);
    GOTextIterator it = text.CreateTextIterator();
    ASSERT_TRUE(it.Next());
    // CID 3: position vector (400, 800) from W2.
    const GMatrix first = it.GetGlyphMatrix();
    // The glyph is moved back by its position vector. Only the x part takes the scaling, giving
    // -2; the y part gives -8, raised by the rise of 2 to -6.
    EXPECT_NEAR(first.mE, -0.4 * 10 * 0.5, 1e-12);
    EXPECT_NEAR(first.mF, -0.8 * 10 + 2, 1e-12);
    EXPECT_NEAR(first.mA, 5, 1e-12);
    ASSERT_TRUE(it.Next());
    // w1y -900 of CID 3: 10 * -0.9 + 1, no Th.
    EXPECT_NEAR(it.GetTextMatrix().mF, -8, 1e-12);
    EXPECT_NEAR(it.GetTextMatrix().mE, 0, 1e-12);
    // CID 4 has no W2 entry: (500 / 2, 880) and w1y -1000.
    const GMatrix second = it.GetGlyphMatrix();
    EXPECT_NEAR(second.mE, -0.25 * 5, 1e-12);
    // The pen is at -8, the default vector takes off 0.88 * 10 = 8.8 and the rise adds 2, which
    // makes -14.8.
    EXPECT_NEAR(second.mF, -8 - 8.8 + 2, 1e-12);
    ASSERT_TRUE(it.Next());
    // -8 + (-10 + 1), then the TJ 100 moves down by 1.
    EXPECT_NEAR(it.GetTextMatrix().mF, -18, 1e-12);
    EXPECT_NEAR(it.GetTextMatrix().mE, 0, 1e-12);
}

TEST_F(GOTextIteratorImpTest, AVerticalBaselineRunsDownPastTheLastAdvance) {
    GSharedObject<GOType0FontResource> font = Type0(MixedCMap(1));
    GOText text;
    SetUpText(text, font.Get(), Spacing());
    text.AppendSegment(Bytes({0x03, 0x04}), GMatrix(1, 0, 0, 1, 50, 100));
    // This matrix applies on top of the start matrix, so the pen position (50, 100) ends up at
    // (100, 200).
    text.SetMatrix(GMatrix(2, 0, 0, 2, 0, 0));
    EXPECT_TRUE(text.IsVertical());
    GPointBase<double> start;
    GPointBase<double> end;
    ASSERT_TRUE(text.GetBaseline(start, end));
    // The first glyph's vertical origin is the pen position; the second glyph (CID 4, w1y -1000)
    // starts 9 below it (w1y -900 of CID 3 at size 10) and ends 10 further down.
    EXPECT_NEAR(start.mX, 100, 1e-9);
    EXPECT_NEAR(start.mY, 200, 1e-9);
    EXPECT_NEAR(end.mX, 100, 1e-9);
    // The end lies past the last glyph's advance, not at its origin: 100 - 9 - 10 = 81 in text
    // coordinates, doubled to 162.
    EXPECT_NEAR(end.mY, 2 * (100 - 9 - 10), 1e-9);
}

} // namespace gotextiteratorimptest
