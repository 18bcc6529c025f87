// The baseline walk kept up to date while a text grows at its end: after every appended entry it
// answers what the glyph-by-glyph definition of the baseline answers over the whole text, to the
// last bit, for simple and composite fonts, written across and down.
#include "model/elements/GOTextBaselineWalk.h"

#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/elements/GOTextState.h"
#include "model/elements/GOType0FontResource.h"
#include "model/native/GOCompositeTextIteratorImp.h"
#include "model/resources/GOType3FontResource.h"
#include "pdf/objects/GADict.h"
#include "tests/model/FontResourceTestObjects.h"
#include "tests/model/TextTestFonts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotextbaselinewalktest {

using fontresourcetest::Number;
using fontresourcetest::Numbers;
using fontresourcetest::Type0Font;
using texttestfonts::CIDCMapProgram;
using texttestfonts::StandInSimpleFont;
using Point = GPointBase<double>;

GBuffer Bytes(const std::vector<int>& values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return GBuffer(s.data(), static_cast<int32_t>(s.size()));
}

Point Map(const GMatrix& m, double x, double y) {
    return Point(m.mA * x + m.mC * y + m.mE, m.mB * x + m.mD * y + m.mF);
}

// The baseline as defined, walked over every glyph of the text: across, from the font-matrix
// image of the first glyph's origin to that of the last glyph's origin plus its width; down,
// from the first mapped glyph's vertical origin to the last glyph's origin moved by its vertical
// advance, or back to the start when the last glyph has no CID; each through its glyph matrix,
// then the carrier's matrix.
bool DefinedBaseline(const GOTextBase& text, Point& start, Point& end) {
    GMatrix fontMatrix;
    if (GOFontResource* font = text.GetFontResource()) {
        double m[6] = {1, 0, 0, 1, 0, 0};
        font->GetFontMatrix(m);
        fontMatrix = GMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
    }
    GOTextIterator it = text.CreateTextIterator();
    auto* composite =
        text.IsVertical() ? dynamic_cast<GOCompositeTextIteratorImp*>(&it.GetImp()) : nullptr;
    auto* type0 = dynamic_cast<GOType0FontResource*>(text.GetFontResource());
    const bool down = composite != nullptr && type0 != nullptr;
    bool any = false;
    bool haveStart = false;
    bool lastHasCID = false;
    Point first;
    Point last;
    GMatrix firstMatrix;
    GMatrix lastMatrix;
    while (it.Next()) {
        if (down) {
            lastHasCID = composite->HasCID();
            if (!lastHasCID) {
                last = Point();
                lastMatrix = it.GetGlyphMatrix();
                if (!haveStart) {
                    first = last;
                    firstMatrix = lastMatrix;
                }
                any = true;
                continue;
            }
            double w1y = 0;
            double vx = 0;
            double vy = 0;
            type0->GetVerticalMetrics(composite->GetCID(), w1y, vx, vy);
            if (!haveStart) {
                first = Map(fontMatrix, vx, vy);
                firstMatrix = it.GetGlyphMatrix();
                haveStart = true;
            }
            last = Map(fontMatrix, vx, vy + w1y);
            lastMatrix = it.GetGlyphMatrix();
        } else {
            const Point origin = Map(fontMatrix, 0, 0);
            if (!any) {
                first = origin;
                firstMatrix = it.GetGlyphMatrix();
            }
            last = Point(origin.mX + it.GetGlyphWidth(), origin.mY);
            lastMatrix = it.GetGlyphMatrix();
        }
        any = true;
    }
    if (!any)
        return false;
    if (down && !lastHasCID && haveStart) {
        last = first;
        lastMatrix = firstMatrix;
    }
    start = Map(text.GetMatrix(), Map(firstMatrix, first.mX, first.mY).mX,
                Map(firstMatrix, first.mX, first.mY).mY);
    end = Map(text.GetMatrix(), Map(lastMatrix, last.mX, last.mY).mX,
              Map(lastMatrix, last.mX, last.mY).mY);
    return true;
}

struct Append {
    std::vector<int> codes;
    double displacement;
};

enum class FontKind { kSimple, kType3, kType0Across, kType0Down };

struct Case {
    const char* name;
    FontKind font;
    double charSpacing;
    double wordSpacing;
    double scaling;
    double rise;
    // The text's first entry (none when empty) and its start matrix.
    std::vector<int> first;
    GMatrix start;
    GMatrix carrier;
    std::vector<Append> appends;
};

class GOTextBaselineWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
        mSimple = new StandInSimpleFont;
        // Widths that differ from glyph to glyph, so that an advance taken twice or left out
        // moves the end.
        for (int code = 0; code < 128; ++code)
            mSimple->mWidths[static_cast<size_t>(code)] = 300 + 7 * code;
    }
    void TearDown() override {
        mSimple = nullptr;
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // DW 500, CID 3 width 1000; W2 gives CID 3 w1y -900 at (400, 800), DW2 [880 -1000]. One-byte
    // codes 00-7F and two-byte codes 8000-FFFF; 20-2F map to no CID.
    GSharedObject<GOType0FontResource> Type0(int32_t writingMode) {
        const Type0Font f(mDoc, "F", "CIDFontType0");
        f.font.Put("Encoding",
                   fontresourcetest::Stream(
                       mDoc, CIDCMapProgram({"<00> <7F>", "<8000> <FFFF>"},
                                            {"<00> <1F> 0", "<30> <7F> 48", "<8000> <FFFF> 32768"},
                                            writingMode)));
        f.descendant.Put("DW", Number(mDoc, 500));
        const GAArray w(mDoc, GAObjectImp::kCreateDirect);
        w.Append(Number(mDoc, 3));
        w.Append(Numbers(mDoc, {1000}));
        f.descendant.Put("W", w);
        const GAArray w2(mDoc, GAObjectImp::kCreateDirect);
        for (double v : {3, 3, -900, 400, 800})
            w2.Append(Number(mDoc, v));
        f.descendant.Put("W2", w2);
        f.descriptor.Put("FontBBox", Numbers(mDoc, {-100, -200, 900, 800}));
        return GSharedObject<GOType0FontResource>(dynamic_cast<GOType0FontResource*>(
            GOObjectFactory::Instance()->GetFontResource(f.font)));
    }

    // Glyph space 500 units to the text space unit across, 1000 up, slanted and moved off the
    // origin, so that the origin and the advances go through every term of the font matrix;
    // codes 'a' to 'e' with widths 200 to 600 and glyph procedures that draw boxes.
    GSharedObject<GOFontResource> Type3() {
        GADict font(mDoc, GAObjectImp::kCreateIndirect);
        font.Put("Type", fontresourcetest::Name(mDoc, "Font"));
        font.Put("Subtype", fontresourcetest::Name(mDoc, "Type3"));
        font.Put("FontMatrix", Numbers(mDoc, {0.002, 0.0003, 0.0004, 0.001, 0.05, -0.02}));
        font.Put("FontBBox", Numbers(mDoc, {0, 0, 600, 700}));
        font.Put("FirstChar", Number(mDoc, 'a'));
        font.Put("LastChar", Number(mDoc, 'e'));
        font.Put("Widths", Numbers(mDoc, {200, 300, 400, 500, 600}));
        const GADict encoding(mDoc, GAObjectImp::kCreateDirect);
        encoding.Put("Type", fontresourcetest::Name(mDoc, "Encoding"));
        const GAArray differences(mDoc, GAObjectImp::kCreateDirect);
        differences.Append(Number(mDoc, 'a'));
        const GADict procs(mDoc, GAObjectImp::kCreateDirect);
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            differences.Append(fontresourcetest::Name(mDoc, name));
            procs.Put(name, fontresourcetest::Stream(
                                mDoc, GBuffer("500 0 0 0 400 600 d1 0 0 400 600 re f")));
        }
        encoding.Put("Differences", differences);
        font.Put("Encoding", encoding);
        font.Put("CharProcs", procs);
        return GSharedObject<GOFontResource>(
            dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(font)));
    }

    void SetUpText(GOText& text, GOFontResource* font, const Case& c) {
        text.SetFontResource(font);
        text.SetFontSize(10);
        GOTextState* state = text.GetTextState();
        state->SetCharSpacing(c.charSpacing);
        state->SetWordSpacing(c.wordSpacing);
        state->SetHorizontalScaling(c.scaling);
        state->SetTextRise(c.rise);
        if (!c.first.empty())
            text.AppendSegment(Bytes(c.first), c.start);
        text.SetMatrix(c.carrier);
    }

    void ExpectAsDefined(const GOTextBaselineWalk& walk, const GOText& text) {
        Point start;
        Point end;
        Point definedStart;
        Point definedEnd;
        const bool defined = DefinedBaseline(text, definedStart, definedEnd);
        ASSERT_EQ(walk.GetBaseline(start, end), defined);
        Point fresh;
        Point freshEnd;
        ASSERT_EQ(text.GetBaseline(fresh, freshEnd), defined);
        if (!defined)
            return;
        // Bit for bit: the joins compare these points with a tolerance of their own.
        EXPECT_EQ(start.mX, definedStart.mX);
        EXPECT_EQ(start.mY, definedStart.mY);
        EXPECT_EQ(end.mX, definedEnd.mX);
        EXPECT_EQ(end.mY, definedEnd.mY);
        EXPECT_EQ(fresh.mX, definedStart.mX);
        EXPECT_EQ(fresh.mY, definedStart.mY);
        EXPECT_EQ(freshEnd.mX, definedEnd.mX);
        EXPECT_EQ(freshEnd.mY, definedEnd.mY);
    }

    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
    GSharedObject<StandInSimpleFont> mSimple;
};

TEST_F(GOTextBaselineWalkTest, ExtendingAfterEachAppendAnswersAsTheWholeWalk) {
    const GMatrix shifted(1, 0, 0, 1, 10, 20);
    const GMatrix turned(0.8, 0.6, -0.6, 0.8, 3.25, -7.5);
    const Case cases[] = {
        {"simple, spacings and scaling, a word space, positions both ways",
         FontKind::kSimple,
         1.5,
         3,
         0.75,
         2,
         {'A', 'B'},
         shifted,
         GMatrix(2, 0, 0, 2, 0, 0),
         {{{'C'}, -100}, {{' '}, 0}, {{'D', 'E'}, 250.5}, {{'F'}, -0.125}}},
        {"simple, started empty",
         FontKind::kSimple,
         0.25,
         0,
         1,
         0,
         {},
         GMatrix(),
         turned,
         {{{'x'}, -40}, {{'y'}, 0}, {{'z'}, 1000}}},
        {"simple, empty entries between glyphs",
         FontKind::kSimple,
         0,
         2,
         1.1,
         0,
         {'a'},
         turned,
         GMatrix(),
         {{{}, -300}, {{}, 17}, {{'b'}, 5}, {{}, 60}, {{'c', ' '}, -9}, {{'d'}, 0}}},
        {"Type 3, a font matrix with every term set",
         FontKind::kType3,
         0.75,
         2,
         1.25,
         -1,
         {'a', 'e'},
         turned,
         shifted,
         {{{'b'}, 80}, {{' ', 'c'}, -15.5}, {{}, 3}, {{'d', 'a'}, 0}}},
        {"composite across, codes of one and two bytes",
         FontKind::kType0Across,
         0.5,
         1,
         0.9,
         1,
         {0x03, 0x81, 0x02},
         shifted,
         turned,
         {{{0x41}, -120}, {{0x90, 0x00, 0x03}, 33}, {{0xF0}, 0}, {{0x04}, 7}}},
        {"composite down, the last glyph without CID",
         FontKind::kType0Down,
         1,
         0,
         0.5,
         2,
         {0x03},
         shifted,
         GMatrix(2, 0, 0, 2, 0, 0),
         {{{0x04}, 100}, {{0x22}, -50}, {{0x05}, 0}, {{0x23, 0x24}, 12}}},
        {"composite down, a first glyph without CID",
         FontKind::kType0Down,
         0,
         0,
         1,
         0,
         {0x22},
         turned,
         shifted,
         {{{0x22}, 10}, {{0x03}, -200}, {{0x04, 0x05}, 0}}},
    };
    const GSharedObject<GOType0FontResource> across = Type0(0);
    const GSharedObject<GOType0FontResource> down = Type0(1);
    const GSharedObject<GOFontResource> type3 = Type3();
    ASSERT_NE(dynamic_cast<GOType3FontResource*>(type3.Get()), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOFontResource* font = mSimple.Get();
        if (c.font == FontKind::kType3)
            font = type3.Get();
        else if (c.font == FontKind::kType0Across)
            font = across.Get();
        else if (c.font == FontKind::kType0Down)
            font = down.Get();
        ASSERT_NE(font, nullptr);
        GOText text;
        SetUpText(text, font, c);
        ASSERT_EQ(text.IsVertical(), c.font == FontKind::kType0Down);
        GOTextBaselineWalk walk(text);
        ExpectAsDefined(walk, text);
        for (size_t i = 0; i < c.appends.size(); ++i) {
            SCOPED_TRACE("after append " + std::to_string(i));
            text.AppendText(Bytes(c.appends[i].codes), c.appends[i].displacement);
            walk.Extend();
            EXPECT_EQ(walk.GetWalkedEntryCount(), text.GetSegmentCount());
            ExpectAsDefined(walk, text);
        }
        // Nothing appended since: extending again changes nothing.
        walk.Extend();
        ExpectAsDefined(walk, text);
    }
}

TEST_F(GOTextBaselineWalkTest, TheExtendedEndLiesWhereTheAdvancesAndPositionsPutIt) {
    // Font size 10, widths 300 + 7 x code: "A" (65) 7.55, "B" 7.62, "C" 7.69 wide; character
    // spacing 1 and scaling 0.5 halve each advance with its spacing.
    StandInSimpleFont* font = mSimple.Get();
    GOText text;
    text.SetFontResource(font);
    text.SetFontSize(10);
    text.GetTextState()->SetCharSpacing(1);
    text.GetTextState()->SetHorizontalScaling(0.5);
    text.AppendSegment(GBuffer("A"), GMatrix(1, 0, 0, 1, 100, 50));
    GOTextBaselineWalk walk(text);
    // The position -200 moves 2 x 0.5 to the right before "B"; the position 100 one half back
    // before "C".
    text.AppendText(GBuffer("B"), -200);
    walk.Extend();
    text.AppendText(GBuffer("C"), 100);
    walk.Extend();
    Point start;
    Point end;
    ASSERT_TRUE(walk.GetBaseline(start, end));
    EXPECT_NEAR(start.mX, 100, 1e-9);
    EXPECT_NEAR(start.mY, 50, 1e-9);
    // Origins: A 100, B 100 + (7.55 + 1) x 0.5 + 1 = 105.275, C 105.275 + (7.62 + 1) x 0.5 - 0.5
    // = 109.085; the end C's width on, scaled: 109.085 + 7.69 x 0.5.
    EXPECT_NEAR(end.mX, 109.085 + 3.845, 1e-9);
    EXPECT_NEAR(end.mY, 50, 1e-9);
}

TEST_F(GOTextBaselineWalkTest, ATextWithoutEntriesStartsWhereItsFirstAppendPutsIt) {
    // The text matrix of a text without entries gives way to the one its first entry brings.
    GOText text;
    text.SetFontResource(mSimple.Get());
    text.SetFontSize(10);
    text.SetTextMatrix(GMatrix(1, 0, 0, 1, 100, 50));
    GOTextBaselineWalk walk(text);
    text.AppendText(GBuffer("A"), 0);
    walk.Extend();
    ExpectAsDefined(walk, text);
    text.AppendText(GBuffer("B"), -50);
    walk.Extend();
    ExpectAsDefined(walk, text);
}

} // namespace gotextbaselinewalktest
