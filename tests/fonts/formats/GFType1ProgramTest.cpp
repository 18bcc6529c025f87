// The font dictionary entries read from a Type 1 program's clear text: StrokeWidth and the whole
// FontMatrix of the font dictionary itself, not those of inner dictionaries, strings or comments,
// and nothing after eexec.
#include "fonts/formats/GFType1Program.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Describe(const GFType1ProgramFacts& facts) {
    std::string out = facts.mHasStrokeWidth ? "stroke " + std::to_string(facts.mStrokeWidth)
                                            : std::string("no stroke");
    if (!facts.mHasFontMatrix)
        return out + ", no matrix";
    out += ", matrix";
    for (const double value : facts.mFontMatrix)
        out += " " + std::to_string(value);
    return out;
}

TEST(GFType1ProgramTest, FontDictionaryEntriesOfTheClearText) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"12 dict begin /PaintType 2 def /StrokeWidth 40 def\n"
         "/FontMatrix [0.001 0 0.0002 0.001 0.05 -0.02] readonly def currentdict end "
         "currentfile eexec",
         "stroke 40.000000, matrix 0.001000 0.000000 0.000200 0.001000 0.050000 -0.020000"},
        // Procedure brackets, a radix number and a real with an exponent.
        {"11 dict begin /StrokeWidth 16#1A def /FontMatrix {1e-3 0 0 .001 +1 2} def end",
         "stroke 26.000000, matrix 0.001000 0.000000 0.000000 0.001000 1.000000 2.000000"},
        // The inner dictionaries' entries, strings and comments are not the font's.
        {"10 dict begin /FontInfo 3 dict dup begin /StrokeWidth 5 def "
         "/FontMatrix [1 0 0 1 0 0] def end readonly def\n"
         "/Notice (a /StrokeWidth 7 def \\) (/FontMatrix [2 0 0 2 0 0]) ) def\n"
         "% /StrokeWidth 8 def\n<2F5374726F6B65> pop end",
         "no stroke, no matrix"},
        // The last definition counts; a matrix without six numbers is none.
        {"4 dict begin /StrokeWidth 3 def /StrokeWidth 4.5 def /FontMatrix [1 2 3 4 5] def end",
         "stroke 4.500000, no matrix"},
        {"4 dict begin /FontMatrix [1 0 0 1 0 0 0] def /StrokeWidth /x def end",
         "no stroke, no matrix"},
        // Before the font dictionary begins, and after eexec, nothing is read.
        {"/StrokeWidth 1 def 4 dict begin currentfile eexec /StrokeWidth 2 def",
         "no stroke, no matrix"},
        {"<< /StrokeWidth 9 >> 4 dict begin /FontMatrix [0.002 0 0 0.002 0 0] def",
         "no stroke, matrix 0.002000 0.000000 0.000000 0.002000 0.000000 0.000000"},
        {"", "no stroke, no matrix"},
        {"1 dict begin /FontMatrix [", "no stroke, no matrix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const GBuffer program(c.text);
        EXPECT_EQ(Describe(GFReadType1ProgramFacts(program, false)), c.expected);
    }
}

// The keys the scans look for (eexec in the clear text, /RunInt in the decrypted text) found
// where byte by byte finds them: at the start, at the very end, after near misses and bytes of
// every value, or not at all; the facts read are the same either way.
TEST(GFType1ProgramTest, KeysFoundByTheirFirstByteAsByteByByte) {
    std::string binary;
    for (int32_t k = 0; k < 512; ++k)
        binary += char((k * 37 + 11) % 256);
    const std::string texts[] = {
        "/RunInt /Other def",
        "/RunIntX /Other def /RunInt /CCRun def " + binary + "/RunInt /Other",
        binary + "/RunI /RunIn /RunInt",
        binary + "/RunInt /Sfnt",
        "/R/Ru/Run/RunInt/Other",
        binary,
        "",
        "4 dict begin /StrokeWidth 3 def end currentfile eexe eexec" + binary,
        "eexec",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        std::string findings[2];
        for (const bool byFirstByte : {false, true}) {
            GFSetType1KeysByFirstByte(byFirstByte);
            const GBuffer program(text.data(), int32_t(text.size()));
            const GFType1ProgramFacts facts = GFReadType1ProgramFacts(program, false);
            findings[byFirstByte ? 1 : 0] =
                std::to_string(GFHasForeignRunInt(bytes, int64_t(text.size()))) + " " +
                std::to_string(facts.mForeignRunInt) + " " + Describe(facts);
        }
        GFSetType1KeysByFirstByte(true);
        EXPECT_EQ(findings[1], findings[0]);
    }
    // A RunInt naming another procedure, and one naming CCRun, as the text's last bytes.
    EXPECT_TRUE(GFHasForeignRunInt(reinterpret_cast<const uint8_t*>("x /RunInt /A"), 12));
    EXPECT_FALSE(GFHasForeignRunInt(reinterpret_cast<const uint8_t*>("x /RunInt /CCRun"), 16));
}

} // namespace
