// The operator rewriting of Type 1 charstrings: what reaches EmitOperator for each case of the
// side bearing, offset, split-curve and othersubr rules.
#include "fonts/formats/GFCFFCharStringConvertor.h"
#include "core/geometry/GComparisonTolerance.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/formats/CharStringFonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Names only the operators the expected lists spell out. Any other code comes back as its decimal
// number, so an unexpected operator still shows up readably in a failed comparison.
std::string EmittedName(uint16_t code) {
    switch (code) {
    case 4:
        return "vmoveto";
    case 5:
        return "rlineto";
    case 6:
        return "hlineto";
    case 7:
        return "vlineto";
    case 8:
        return "rrcurveto";
    case 21:
        return "rmoveto";
    case 22:
        return "hmoveto";
    case 30:
        return "vhcurveto";
    case 31:
        return "hvcurveto";
    case 1:
        return "hstem";
    case 3072 + 16:
        return "callothersubr";
    default:
        return std::to_string(code);
    }
}

// %g drops trailing zeros, so a whole operand such as 50.0 is recorded as "50" and matches the
// expected text.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Stands at the end of the conversion: the base class interprets and rewrites the glyph, and each
// operator it sends out becomes one line, such as "rmoveto 50 100".
class Recorder : public GFCFFCharStringConvertor {
public:
    explicit Recorder(const GFCFFFontSet* set) : GFCFFCharStringConvertor(set) {}

    // The operands are read from mState during the call, lowest first, and turned into text at
    // once, so later changes to the stack cannot alter a recorded line.
    void EmitOperator(uint16_t code) override {
        std::string line = EmittedName(code);
        for (int32_t i = 0; i < mState.GetOperandCount(); ++i)
            line += " " + Number(mState.operandValues[i]);
        emitted.push_back(line);
    }

    // Grows across ProcessGlyph calls, as nothing here clears it; the tests therefore use a new
    // Recorder for each glyph.
    std::vector<std::string> emitted;
};

// Operators the shared charstring writer has no name for.
std::string Expand(std::string text) {
    // The name becomes the raw bytes 12 33, which Charstring copies as they are; left as a word it
    // would reach std::stoi and throw. The loop ends because the replacement does not contain the
    // name.
    const std::string name = "setcurrentpoint";
    for (size_t at; (at = text.find(name)) != std::string::npos;)
        text.replace(at, name.size(), "#0c #21");
    return text;
}

// The expected list holds only what reaches EmitOperator; hsbw, sbw and endchar do not appear in
// it.
struct Case {
    const char* name;
    const char* glyph;
    std::vector<std::string> expected;
};

// The side bearing waits as an offset until the first path operator, is added there and is then
// used up. With offset (50, 20), "100 hmoveto" needs both axes and becomes "rmoveto 150 20". With
// (0, 4), "20 10 30 hlineto" gives "rlineto 20 4" for its first segment and "vlineto 10 30" for
// the rest, which now starts vertically. In the setcurrentpoint case the point goes from (10, 0)
// to (40, 30), so the offset is (30, 30) and "5 0 rlineto" becomes "rlineto 35 30".
TEST(GFCFFCharStringConvertorTest, RewritesPathOperatorsAgainstTheSideBearing) {
    const Case cases[] = {
        {"hsbw then rmoveto", "50 600 hsbw 0 100 rmoveto endchar", {"rmoveto 50 100"}},
        {"hsbw then hmoveto", "50 600 hsbw 100 hmoveto endchar", {"hmoveto 150"}},
        {"sbw then hmoveto", "50 20 600 0 sbw 100 hmoveto endchar", {"rmoveto 150 20"}},
        {"hsbw then vmoveto", "10 600 hsbw 30 vmoveto endchar", {"rmoveto 10 30"}},
        {"zero side bearing vmoveto", "0 600 hsbw 30 vmoveto endchar", {"vmoveto 30"}},
        {"offset used once",
         "10 600 hsbw 5 hlineto 6 vlineto endchar",
         {"hlineto 15", "vlineto 6"}},
        {"hlineto with a vertical offset",
         "0 4 600 0 sbw 20 10 30 hlineto endchar",
         {"rlineto 20 4", "vlineto 10 30"}},
        {"vlineto with a horizontal offset",
         "7 600 hsbw 20 10 vlineto endchar",
         {"rlineto 7 20", "hlineto 10"}},
        {"hvcurveto split",
         "1 2 600 0 sbw 10 20 30 40 hvcurveto endchar",
         {"rrcurveto 11 2 20 30 0 40"}},
        {"hvcurveto split with its last value",
         "1 2 600 0 sbw 10 20 30 40 50 hvcurveto endchar",
         {"rrcurveto 11 2 20 30 50 40"}},
        {"vhcurveto of two curves split",
         "1 2 600 0 sbw 10 20 30 40 50 60 70 80 vhcurveto endchar",
         {"rrcurveto 1 12 20 30 40 0", "rrcurveto 50 0 60 70 0 80"}},
        {"hvcurveto without vertical offset",
         "5 600 hsbw 10 20 30 40 hvcurveto endchar",
         {"hvcurveto 15 20 30 40"}},
        {"stems keep the offset",
         "5 600 hsbw 10 20 hstem 0 0 rmoveto endchar",
         {"hstem 10 20", "rmoveto 5 0"}},
        {"closepath and subroutines vanish",
         "0 600 hsbw 0 callsubr closepath endchar",
         {"rlineto 10 0"}},
        {"setcurrentpoint moves the offset",
         "0 600 hsbw 10 0 rmoveto 40 30 setcurrentpoint 5 0 rlineto endchar",
         {"rmoveto 10 0", "rlineto 35 30"}},
        {"othersubr 0 is kept",
         "0 600 hsbw 7 8 9 3 0 callothersubr endchar",
         {"callothersubr 7 8 9 3 0"}},
        {"othersubr 1 is kept", "0 600 hsbw 0 1 callothersubr endchar", {"callothersubr 0 1"}},
        {"othersubr 3 is kept", "0 600 hsbw 5 1 3 callothersubr endchar", {"callothersubr 5 1 3"}},
        {"othersubr 12 is kept", "0 600 hsbw 0 12 callothersubr endchar", {"callothersubr 0 12"}},
        {"othersubr 13 is kept", "0 600 hsbw 0 13 callothersubr endchar", {"callothersubr 0 13"}},
        {"othersubr 4 is dropped", "0 600 hsbw 0 4 callothersubr endchar", {}},
        {"othersubr 19 is dropped", "0 600 hsbw 0 19 callothersubr endchar", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cstest::FontSpec spec;
        // Type 1 subroutine numbers carry no bias, so "0 callsubr" in a case reaches the single
        // subroutine below.
        spec.charstringType = 1;
        spec.glyphs = {cstest::Charstring(Expand(c.glyph))};
        // Its line is the only output of the closepath case, which shows that the call is followed
        // and its content written in place.
        spec.localSubrs = {cstest::Charstring("10 0 rlineto return")};
        auto set = cstest::MakeFont(spec);
        Recorder recorder(set.get());
        GFReport report;
        EXPECT_TRUE(recorder.ProcessGlyph(0, &report));
        EXPECT_FALSE(report.HasErrors());
        EXPECT_EQ(recorder.emitted, c.expected);
    }
}

TEST(GFCFFCharStringConvertorTest, AccentedCharacterPlacesBothComponents) {
    // Without a charset glyph i carries SID i: glyph 34 is "A", glyph 125 is "acute".
    cstest::FontSpec spec;
    spec.charstringType = 1;
    spec.glyphCount = 126;
    // Fills the list before the three glyphs under test are set. Without it MakeFont would pad
    // with bare endchars, which lack the hsbw that opens a Type 1 glyph.
    spec.glyphs.resize(126, cstest::Charstring("0 500 hsbw endchar"));
    // The seac operands are asb 0, adx 200, ady 300 and the StandardEncoding codes 65 for "A" and
    // 194 for "acute".
    spec.glyphs[0] = cstest::Charstring("20 600 hsbw 0 200 300 65 194 seac");
    spec.glyphs[34] = cstest::Charstring("30 500 hsbw 0 0 rmoveto 10 0 rlineto endchar");
    spec.glyphs[125] = cstest::Charstring("40 300 hsbw 0 0 rmoveto 0 10 rlineto endchar");
    auto set = cstest::MakeFont(spec);
    Recorder recorder(set.get());
    GFReport report;
    ASSERT_TRUE(recorder.ProcessGlyph(0, &report));
    // The base at the glyph's origin with its own side bearing; the accent's origin moved by
    // (adx - asb + 20, ady), then its own side bearing added.
    const std::vector<std::string> expected = {"rmoveto 30 0", "rlineto 10 0", "rmoveto 220 300",
                                               "rlineto 0 10"};
    // The accent's move is relative to where the base ended. The base stops at (30 + 10, 0) = (40,
    // 0); the accent starts at x = 200 - 0 + 20 + 40 = 260 and y = 300, so the step is (220, 300).
    EXPECT_EQ(recorder.emitted, expected);
    double x = 0;
    double y = 0;
    // The width has to be the accented glyph's own 600, not the 500 or 300 that the components set
    // in their hsbw.
    ASSERT_TRUE(recorder.GetWidth(x, y));
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 0);
}

// "0 0 div" leaves a fourth operand that is not a number. The vertical offset 2 forces hvcurveto
// to be split, and that step must refuse the operand.
TEST(GFCFFCharStringConvertorTest, SplitCurveWithoutNumbersIsCorrupt) {
    cstest::FontSpec spec;
    spec.charstringType = 1;
    spec.glyphs = {cstest::Charstring("1 2 600 0 sbw 10 20 30 0 0 div hvcurveto endchar")};
    auto set = cstest::MakeFont(spec);
    Recorder recorder(set.get());
    GFReport report;
    EXPECT_FALSE(recorder.ProcessGlyph(0, &report));
    // Fatal on a mismatch, because the next check indexes the first error.
    ASSERT_EQ(report.GetErrors().GetCount(), 1);
    EXPECT_NE(fonttest::Utf8(report.GetErrors()[0].GetText()).find("corrupt char string"),
              std::string::npos);
    // The failure has to come before anything is emitted, so no half-written curve is left behind.
    EXPECT_TRUE(recorder.emitted.empty());
}

} // namespace
