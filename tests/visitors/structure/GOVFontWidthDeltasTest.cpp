// The width compensation of a text moving to another font: width-delta maps of simple fonts
// (Type 3 widths scaled by the font matrix) and composite fonts, and the displacements they
// become in a glyph run.
#include "visitors/structure/GOVFontWidthDeltas.h"

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOText.h"
#include "model/elements/GOType0FontResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/TextTestFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontwidthdeltastest {

using texttestfonts::StandInSimpleFont;

class StandInType3Font : public StandInSimpleFont {
public:
    int32_t GetFontType() const override { return 2; }
};

// A segment without codes stays in the list as an empty string, so the result has one entry per
// segment.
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

// A text has one displacement more than it has segments: entry i stands before segment i and the
// last one after the final segment, hence the inclusive bound. The single segment BBA thus gives
// two values, {0, 100}.
std::vector<double> Displacements(const GOTextBase& text) {
    std::vector<double> out;
    for (int32_t i = 0; i <= text.GetSegmentCount(); ++i)
        out.push_back(text.GetDisplacement(i));
    return out;
}

// Null when the map has no entry for the code, which is how the tests tell an unchanged width from
// a recorded one.
const double* DeltaOf(const GOVWidthDeltaMap& map, const char* code) {
    return map.Find(GShortString(GBuffer(code)));
}

class GOVFontWidthDeltasTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no font or document is made
    // without the library.
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

// The delta is the second font's width less the first's. For A the second case gives 600 * 0.002 *
// 1000 - 500 = 700, and the third 450 - 500 = -50, negative because the new font is narrower.
TEST_F(GOVFontWidthDeltasTest, SimpleFontsGiveOneEntryPerDifferingCodeScaledForType3) {
    struct Case {
        const char* name;
        bool firstType3;
        bool secondType3;
        double secondMatrixA;
        double widthA;
        double expected;
    };
    // Both fonts are 500 wide everywhere but for the second's A; a Type 3 width is scaled by
    // its matrix times 1000.
    const Case cases[] = {
        {"plain", false, false, 0.001, 600, 100},
        {"second Type 3 at 0.002", false, true, 0.002, 600, 700},
        {"first Type 3 at 0.001", true, false, 0.001, 450, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSharedObject<StandInSimpleFont> first(c.firstType3 ? new StandInType3Font
                                                            : new StandInSimpleFont);
        GSharedObject<StandInSimpleFont> second(c.secondType3 ? new StandInType3Font
                                                              : new StandInSimpleFont);
        second->mMatrix[0] = c.secondMatrixA;
        second->mWidths['A'] = c.widthA;
        GOVWidthDeltaMap map;
        // An entry left from earlier use: with A found below, a count of 1 shows that the
        // comparison drops what the map held.
        map.Set(GShortString(GBuffer("Z")), 9);
        CompareSimpleFontWidths(map, *first, *second);
        EXPECT_EQ(map.Count(), 1);
        const double* delta = DeltaOf(map, "A");
        ASSERT_NE(delta, nullptr);
        EXPECT_DOUBLE_EQ(*delta, c.expected);
    }
}

TEST_F(GOVFontWidthDeltasTest, NearlyEqualWidthsAreTheSame) {
    GSharedObject<StandInSimpleFont> first(new StandInSimpleFont);
    GSharedObject<StandInSimpleFont> second(new StandInSimpleFont);
    // 0.00001 apart counts as equal and 0.001 as different, so the tolerance lies between the two.
    second->mWidths['A'] = 500.00001;
    second->mWidths['B'] = 500.001;
    GOVWidthDeltaMap map;
    CompareSimpleFontWidths(map, *first, *second);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(DeltaOf(map, "A"), nullptr);
    EXPECT_NE(DeltaOf(map, "B"), nullptr);
}

// The text is cut after a glyph whose width changed, as a displacement stands between segments:
// AAB becomes A, A, B with 100 after each A. In BBA the changed glyph comes last, so its 100 goes
// into the closing displacement and the segment stays whole.
TEST_F(GOVFontWidthDeltasTest, DifferencesBecomeDisplacementsAfterTheirGlyphs) {
    struct Case {
        const char* codes;
        std::vector<std::string> segments;
        std::vector<double> displacements;
    };
    // A is 100 wider in the new font, C 40 narrower; B is unchanged.
    const Case cases[] = {
        {"AAB", {"A", "A", "B"}, {0, 100, 100, 0}},
        {"BBA", {"BBA"}, {0, 100}},
        {"ACB", {"A", "C", "B"}, {0, 100, -40, 0}},
        {"BB", {"BB"}, {0, 0}},
    };
    GOVWidthDeltaMap map;
    map.Set(GShortString(GBuffer("A")), 100);
    map.Set(GShortString(GBuffer("C")), -40);
    // A zero delta must act like no entry: BB stays in one segment although B is in the map.
    map.Set(GShortString(GBuffer("B")), 0);
    GSharedObject<StandInSimpleFont> font(new StandInSimpleFont);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        GOText text;
        text.SetFontResource(font.Get());
        // The font size does not enter the result: a delta of 100 is a displacement of 100 at size
        // 10.
        text.SetFontSize(10);
        text.AppendSegment(GBuffer(c.codes), GMatrix());
        ApplyWidthDeltas(map, text);
        EXPECT_EQ(Segments(text), c.segments);
        EXPECT_EQ(Displacements(text), c.displacements);
    }
}

// Composite fonts over an embedded one-byte CMap made in a document; the second differs only
// for CID 65 (code A).
class GOVType0WidthDeltasTest : public GOVFontWidthDeltasTest {
protected:
    // The W array reads [65 [width65 700]]: CID 65 gets width65, CID 66 gets 700, and the other
    // CIDs fall back to the DW of 1000. Two fonts made with different arguments therefore differ
    // in one width only.
    GADict MakeType0Font(GODocument& doc, double width65) {
        const GADoc pdf = doc.GetPDFDoc();
        auto name = [&](const char* v) {
            return GAName(pdf, GBuffer(v), GAObjectImp::kCreateDirect);
        };
        auto number = [&](double v) { return GANumber(pdf, v, GAObjectImp::kCreateDirect); };
        GAArray widths(pdf, GAObjectImp::kCreateDirect);
        GAArray run(pdf, GAObjectImp::kCreateDirect);
        run.Append(number(width65));
        run.Append(number(700));
        widths.Append(number(65));
        widths.Append(run);
        GADict cidFont(pdf, GAObjectImp::kCreateIndirect);
        cidFont.Put("Type", name("Font"));
        cidFont.Put("Subtype", name("CIDFontType2"));
        cidFont.Put("BaseFont", name("Stand-In"));
        cidFont.Put("W", widths);
        cidFont.Put("DW", number(1000));
        GAArray descendants(pdf, GAObjectImp::kCreateDirect);
        descendants.Append(cidFont);
        GADict font(pdf, GAObjectImp::kCreateIndirect);
        font.Put("Type", name("Font"));
        font.Put("Subtype", name("Type0"));
        font.Put("BaseFont", name("Stand-In"));
        // One-byte codes 00-7F to CIDs 0-127.
        const char* cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (Test) /Supplement 0 >> def\n"
            "/CMapName /Test-H def\n/CMapType 1 def\n/WMode 0 def\n"
            "1 begincodespacerange\n<00> <7F>\nendcodespacerange\n"
            "1 begincidrange\n<00> <7F> 0\nendcidrange\n"
            "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        const GADict streamDict(pdf, GAObjectImp::kCreateDirect);
        streamDict.Put("Type", name("CMap"));
        font.Put("Encoding", GAStream(pdf, streamDict, GBuffer(cmap), false, GTable<GAFilter>()));
        font.Put("DescendantFonts", descendants);
        return font;
    }
};

// The widths of A are 600 and 650, so the delta is 650 - 600 = 50 with no matrix involved. B has
// 700 in both fonts and the remaining codes 1000, which keeps them out of the map.
TEST_F(GOVType0WidthDeltasTest, CompositeFontsCompareEveryCodeOfTheCMapUnscaled) {
    GODocument doc(true);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    auto* first =
        dynamic_cast<GOType0FontResource*>(factory->GetFontResource(MakeType0Font(doc, 600)));
    auto* second =
        dynamic_cast<GOType0FontResource*>(factory->GetFontResource(MakeType0Font(doc, 650)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    GOVWidthDeltaMap map;
    CompareType0FontWidths(map, *first, *second);
    EXPECT_EQ(map.Count(), 1);
    const double* delta = DeltaOf(map, "A");
    ASSERT_NE(delta, nullptr);
    EXPECT_DOUBLE_EQ(*delta, 50);
    // A font compared with itself has no differences, and the entry for A from the first
    // comparison must go too.
    CompareType0FontWidths(map, *first, *first);
    EXPECT_EQ(map.Count(), 0);
}

} // namespace govfontwidthdeltastest
