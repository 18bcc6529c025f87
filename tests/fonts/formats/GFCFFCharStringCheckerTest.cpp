/*
 * Runs one-glyph fonts through GFCFFCharStringChecker2 and pins down which operator sequences draw
 * a warning, which pass silently and which stop the run. Check builds a new font set, checker and
 * report for each charstring, so nothing carries over from one case to the next. It hands back the
 * warnings in report order and, separately, the checker's own result, because a warning alone must
 * not make the run fail. The last test covers the operator names that such messages show.
 */
#include "fonts/formats/GFCFFCharStringChecker2.h"

#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/formats/CharStringFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cstest;

namespace {

std::vector<std::string> Texts(const GTable<GLocalizedMessage>& messages) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < messages.GetCount(); ++i)
        out.push_back(fonttest::Utf8(messages[i].GetText()));
    return out;
}

// The checker's warnings for one glyph, without the position prefix.
std::vector<std::string> Check(const std::string& charstring, bool& ok) {
    FontSpec spec;
    spec.glyphs = {Charstring(charstring)};
    // Four subroutines give a Type 2 bias of 107, so "-107 callsubr" in a case reaches the first
    // one, a bare return.
    spec.localSubrs = Returns(4);
    std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
    GFCFFCharStringChecker2 checker(set.get());
    GFReport report;
    ok = checker.ProcessAllGlyphs(&report);
    std::vector<std::string> out;
    for (const std::string& text : Texts(report.GetWarnings())) {
        // Cuts after the first ": " only, so a later colon in the message survives; a text without
        // that separator is kept whole.
        const size_t colon = text.find(": ");
        out.push_back(colon == std::string::npos ? text : text.substr(colon + 2));
    }
    return out;
}

// Each case lists its complete warnings in order, so an extra, missing or swapped one fails. An
// odd operand count is how a width shows: in "100 0 10 hstemhm" the 100 is the width and 0 10 the
// stem. The late width case has three operands before an rmoveto that follows a line, where a
// width is no longer allowed. Operands left in front of hintmask count as vertical stems, which is
// why "20 10 hintmask" gets the same warning as a written stem operator.
TEST(GFCFFCharStringCheckerTest, OperatorOrder) {
    const struct {
        const char* name;
        std::string charstring;
        std::vector<std::string> warnings;
    } cases[] = {
        {"width, stems, mask, move, line",
         "100 0 10 hstemhm hintmask #80 10 20 rmoveto 5 5 "
         "rlineto endchar",
         {}},
        {"hstem after a line",
         "10 20 rlineto 0 10 hstem endchar",
         {"operator (hstem) is not valid after subpath"}},
        {"two moves", "1 1 rmoveto 2 2 rmoveto endchar", {"multiple moves in between subpaths"}},
        {"a mask between moves", "0 10 hstemhm 1 1 rmoveto hintmask #80 1 1 rmoveto endchar", {}},
        {"cntrmask after hintmask",
         "0 10 hstemhm hintmask #80 cntrmask #80 endchar",
         {"operator (cntrmask) is not valid after hintmask"}},
        {"hintmask after cntrmask", "0 10 hstemhm cntrmask #80 hintmask #80 endchar", {}},
        {"vstem before hstem",
         "0 10 vstem 0 10 hstem endchar",
         {"operator (hstem) is not valid after vstem"}},
        {"hstemhm after hstem",
         "0 10 hstem 20 10 hstemhm endchar",
         {"...stemhm cannot be used after ...stem"}},
        {"hstem after hstemhm",
         "0 10 hstemhm 20 10 hstem endchar",
         {"...stem cannot be used after ...stemhm"}},
        {"implicit vstem after hstemhm",
         "0 10 hstemhm 20 10 hintmask #c0 endchar",
         {"...stem cannot be used after ...stemhm"}},
        {"mask with hstem only",
         "0 10 hstem hintmask #80 endchar",
         {"...mask cannot be used without ...stemhm"}},
        {"stems the checker does not count",
         "1 2 3 4 5 6 hstem3 hintmask #e0 endchar",
         {"Type 1 charstring only operator (hstem3) used",
          "...mask cannot be used without ...stemhm", "...mask data length does not match"}},
        {"closepath",
         "1 1 rmoveto closepath endchar",
         {"Type 1 charstring only operator (closepath) used"}},
        {"calls, hints and arithmetic leave the state",
         "1 1 rmoveto -107 callsubr dotsection 1 "
         "2 add drop 1 1 rlineto endchar",
         {}},
        {"width then hstem", "50 0 10 hstem endchar", {}},
        {"late width", "5 hlineto 100 10 20 rmoveto endchar", {"width can only be at start"}},
        {"endchar starts over", "1 1 rlineto endchar 0 10 hstem endchar", {}},
        {"drawing without a move", "1 1 rlineto endchar", {}},
        {"flex is a path operator", "1 1 rmoveto 1 2 3 4 5 6 7 8 9 10 11 12 50 flex endchar", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        EXPECT_EQ(Check(c.charstring, ok), c.warnings);
        // Holds for the cases with warnings too: an odd operator order is reported but does not
        // fail the glyph.
        EXPECT_TRUE(ok);
    }
}

TEST(GFCFFCharStringCheckerTest, InterpreterErrorsStillStop) {
    // Starts as true so that the false expected below can only come from the checker.
    bool ok = true;
    // Byte 2 is no operator in either charstring format. The run has to fail on it, while the
    // valid move before it leaves the warnings empty.
    EXPECT_TRUE(Check("1 1 rmoveto #02", ok).empty());
    EXPECT_FALSE(ok);
}

// Codes without a name come out as "operator" and the decimal code, with two-byte operators
// counted from 3072: 12 8 is 3080 and gives "operator3080".
TEST(GFCFFCharStringCheckerTest, OperatorNames) {
    const struct {
        uint16_t code;
        const char* name;
    } cases[] = {{1, "hstem"},           {31, "hvcurveto"},        {3072, "dotsection"},
                 {3080, "operator3080"}, {2, "operator2"},         {3088, "callothersubr"},
                 {3109, "flex1"},        {3105, "setcurrentpoint"}};
    for (const auto& c : cases) {
        GBuffer name;
        GetCharStringOperatorName(c.code, name);
        // Built from pointer and length, so the comparison does not need a terminating zero and
        // would notice surplus bytes.
        EXPECT_EQ(std::string(name.Data(), size_t(name.Length())), c.name);
    }
}

} // namespace
