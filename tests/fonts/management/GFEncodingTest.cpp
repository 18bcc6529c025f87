/*
 * Drives the one-byte, composite and Unicode font encodings through their conversions between
 * bytes, Unicode, glyph names and glyph indexes, and compares the answers with fixed values or
 * with glyph indexes that fontTools reads from the same font. Small builders produce encodings
 * without a font or ToUnicode CMap, and each test then adds the one it needs. The ToUnicode tests
 * come first, then spaces, missing fonts, the font registry and the glyph iterator, and at the end
 * conversions from one encoding to another. A conversion reports through its return value and
 * through its output buffer, so the tests mostly check both.
 */
#include "fonts/management/GFEncoding.h"

#include "core/encodings/GEncoding.h"
#include "fonts/formats/GFEncodingUnicode.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFontUseRegistry.h"
#include "fonts/management/GFGlyphIdIterator.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/management/EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using enctest::Bytes;
using enctest::Code;
using enctest::Hex;
using enctest::ToUnicodeCMap;
using enctest::UnitsHex;
using enctest::Utf16;

// Glyph indexes of characters in a font, as fontTools reads its best cmap: one line per
// character given (hex), "-" when the font has none.
std::vector<std::string> FEncodingFontToolsGlyphs(const std::string& font,
                                                  const std::string& units) {
    // The font path is quoted but the units are not: the script needs each unit as an argument of
    // its own, since int(u, 16) cannot read "0041 0042" as one number.
    std::istringstream lines(fonttest::Python(R"(
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
cmap = f.getBestCmap()
for u in sys.argv[2:]:
    g = cmap.get(int(u, 16))
    print('-' if g is None else f.getGlyphID(g))
)",
                                              "'" + font + "' " + units));
    std::vector<std::string> glyphs;
    for (std::string line; std::getline(lines, line);)
        glyphs.push_back(line);
    return glyphs;
}

// Starts without a font and without a ToUnicode CMap, so a code's meaning comes from the named
// base encoding alone until a test adds more.
GSharedObject<GFEncodingSimple> Simple(const char* baseName) {
    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    encoding->SetBaseEncodingName(GBuffer(baseName));
    return encoding;
}

// Identity-H reads two bytes per code and uses the value itself as the CID, so "0041" is one code
// and an odd byte count cannot be cut evenly.
GSharedObject<GFEncodingComposite> IdentityComposite() {
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    encoding->SetCMap(enctest::PublishedCMap("Identity-H"));
    encoding->SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    return encoding;
}

// Turns a thrown GFException into its code so that it can be compared in one line. 0 means that
// nothing was thrown; exceptions of other types pass through.
template <typename Action>
int32_t FEncodingFontCodeOf(Action action) {
    try {
        action();
    } catch (const GFException& e) {
        return e.GetCode();
    }
    return 0;
}

// The argument true asks the lenient question, which each of these CMaps passes; false asks the
// strict one, which depends on the code ranges. The conversions below must follow the strict
// answer.
TEST(GFEncodingTest, ToUnicodeCMapCountsOnlyWhenItsRangesAreTheEncodings) {
    struct Case {
        const char* name;
        std::vector<std::string> ranges;
        bool usable;
    };
    const Case cases[] = {
        {"the encoding's one-byte range", {"<00> <FF>"}, true},
        {"no ranges at all", {}, true},
        {"a two-byte range", {"<0000> <FFFF>"}, false},
        {"a narrower one-byte range", {"<20> <7E>"}, false},
        {"the encoding's range and a foreign one", {"<00> <FF>", "<0000> <FFFF>"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // NoEncoding: code 41 means nothing by itself, so every answer comes from the CMap.
        GSharedObject<GFEncodingSimple> encoding = Simple("NoEncoding");
        encoding->SetToUnicodeCMap(ToUnicodeCMap(c.ranges, {"<41> <00E9>"}));
        EXPECT_TRUE(encoding->IsToUnicodeUsable(true));
        EXPECT_EQ(encoding->IsToUnicodeUsable(false), c.usable);

        // A failed conversion still writes text: code 41 becomes 003F, the question mark, while
        // the return value is false. The glyph name and the reverse conversions leave their
        // outputs empty instead.
        GBuffer text;
        EXPECT_EQ(encoding->CodeToUnicode(Code("41"), text), c.usable);
        EXPECT_EQ(UnitsHex(text), c.usable ? "00E9" : "003F");
        GBuffer name;
        EXPECT_EQ(encoding->CodeToGlyphName(Code("41"), name), c.usable);
        EXPECT_EQ(GBuffer::ToStdString(name), c.usable ? "eacute" : "");
        GBuffer bytes;
        EXPECT_EQ(encoding->UnicodeToCode(0x00E9, bytes), c.usable);
        EXPECT_EQ(Hex(bytes), c.usable ? "41" : "");
        // Only the output is compared here: an empty code stands for a name that was not found.
        GShortString code;
        encoding->GlyphNameToCode(GBuffer("eacute"), code);
        EXPECT_EQ(Hex(code), c.usable ? "41" : "");
    }
}

// The same encoding object is kept through the changes, so an answer remembered from an earlier
// CMap would show up as a wrong result.
TEST(GFEncodingTest, EveryChangeOfACMapTestsTheToUnicodeCMapAgain) {
    GSharedObject<GFEncodingSimple> simple = Simple("NoEncoding");
    simple->SetToUnicodeCMap(ToUnicodeCMap({"<0000> <FFFF>"}, {"<41> <00E9>"}));
    EXPECT_FALSE(simple->IsToUnicodeUsable(false));
    simple->SetToUnicodeCMap(ToUnicodeCMap({"<00> <FF>"}, {"<41> <00E9>"}));
    EXPECT_TRUE(simple->IsToUnicodeUsable(false));
    // With the CMap gone even the lenient question is answered with false, unlike for a CMap that
    // merely has foreign ranges.
    simple->RemoveToUnicodeCMap();
    EXPECT_FALSE(simple->IsToUnicodeUsable(true));
    EXPECT_FALSE(simple->IsToUnicodeUsable(false));

    // Judged against the empty fallback CMap, which has no ranges; then against Identity-H.
    GSharedObject<GFEncodingComposite> composite(new GFEncodingComposite);
    // The ToUnicode CMap is set before the encoding's own CMap on purpose. In the opposite order
    // the test would not show that SetCMap judges an existing ToUnicode CMap afresh.
    composite->SetToUnicodeCMap(ToUnicodeCMap({"<0000> <FFFF>"}, {"<0041> <00E9>"}));
    EXPECT_FALSE(composite->IsToUnicodeUsable(false));
    composite->SetCMap(enctest::PublishedCMap("Identity-H"));
    EXPECT_TRUE(composite->IsToUnicodeUsable(false));
}

TEST(GFEncodingTest, ToUnicodeFlagsAndOutput) {
    struct Case {
        const char* name;
        GSharedObject<GFEncoding> encoding;
        const char* bytes;
        GEncodingResult flags;
        const char* text;
    };
    // The odd string "0041 00" holds one whole code and one stray byte. The expected text is
    // empty, so the whole code in front of the failure yields no output either.
    const Case cases[] = {
        {"all codes mapped", GSharedObject<GFEncoding>(Simple("WinAnsiEncoding").Get()), "41 42",
         kEncodingOk, "00410042"},
        {"a code without Unicode", GSharedObject<GFEncoding>(Simple("NoEncoding").Get()), "41",
         kEncodingUnmapped, "003F"},
        {"an odd trailing byte", GSharedObject<GFEncoding>(IdentityComposite().Get()), "0041 00",
         kEncodingFailed, ""},
        {"no bytes", GSharedObject<GFEncoding>(IdentityComposite().Get()), "", kEncodingOk, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer starts with content so that a conversion that appends, or returns without
        // clearing it, fails the comparison, above all in the two cases that expect empty text.
        GBuffer text("left over");
        EXPECT_EQ(c.encoding->ToUnicode(Bytes(c.bytes), GUnicodeEncodingGet(), text), c.flags);
        EXPECT_EQ(UnitsHex(text), c.text);
    }
}

TEST(GFEncodingTest, ConvertingFromItselfCopiesTheBytes) {
    // The handles are typed to the base class so that one loop can run over all three kinds.
    GSharedObject<GFEncoding> encodings[] = {
        GSharedObject<GFEncoding>(Simple("NoEncoding").Get()),
        GSharedObject<GFEncoding>(IdentityComposite().Get()),
        GSharedObject<GFEncoding>(new GFEncodingUnicode(0)),
    };
    for (const GSharedObject<GFEncoding>& encoding : encodings) {
        SCOPED_TRACE(GBuffer::ToStdString(encoding->GetName()));
        GBuffer out;
        // Bytes that none of them could convert code by code.
        EXPECT_EQ(encoding->ConvertFrom(Bytes("00 FF 41"), encoding.Get(), out), kEncodingOk);
        // Three bytes are an odd length for Identity-H, which ToUnicode rejects, yet here they
        // come back unchanged with kEncodingOk because source and target are the same object.
        EXPECT_EQ(Hex(out), "00FF41");
    }
}

TEST(GFEncodingTest, SpaceCodes) {
    struct Case {
        const char* code;
        const char* unicode;
        int32_t answer;
    };
    // Neighbouring values pin the edges: 000D counts as a space and 000E does not, 200B does and
    // 200C does not. Code 03 maps to two units, "fi", and so gets an answer of its own rather than
    // a plain no.
    const Case cases[] = {
        {"01", "<00A0>", GFEncoding::kSpace},
        {"02", "<0041>", GFEncoding::kNotSpace},
        {"03", "<00660069>", GFEncoding::kNoSingleUnit},
        {"04", "<3000>", GFEncoding::kSpace},
        {"05", "<0009>", GFEncoding::kSpace},
        {"06", "<000D>", GFEncoding::kSpace},
        {"07", "<000E>", GFEncoding::kNotSpace},
        {"08", "<2000>", GFEncoding::kSpace},
        {"09", "<200B>", GFEncoding::kSpace},
        {"0A", "<200C>", GFEncoding::kNotSpace},
        {"0B", "<202F>", GFEncoding::kSpace},
        {"0C", "<2028>", GFEncoding::kNotSpace},
        {"0D", "<0020>", GFEncoding::kSpace},
        {"0E", "<FEFF>", GFEncoding::kNotSpace},
    };
    // Each row becomes one mapping line, for example "<01> <00A0>", and all of them go into a
    // single CMap.
    std::vector<std::string> mappings;
    for (const Case& c : cases)
        mappings.push_back(std::string("<") + c.code + "> " + c.unicode);
    GSharedObject<GFEncodingSimple> encoding = Simple("NoEncoding");
    // The range must be the full <00> <FF>. A narrower one would make the CMap unusable under the
    // strict rule, and NoEncoding offers no other Unicode for these codes.
    encoding->SetToUnicodeCMap(ToUnicodeCMap({"<00> <FF>"}, mappings));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(encoding->IsSpaceCode(Code(c.code)), c.answer);
    }
    // Without any Unicode the conversion replaces the code: not one unit of its own.
    EXPECT_EQ(encoding->IsSpaceCode(Code("7F")), GFEncoding::kNoSingleUnit);
}

TEST(GFEncodingTest, WithoutAFontThereIsNoGlyph) {
    GSharedObject<GFEncoding> encodings[] = {
        GSharedObject<GFEncoding>(Simple("WinAnsiEncoding").Get()),
        GSharedObject<GFEncoding>(IdentityComposite().Get()),
        GSharedObject<GFEncoding>(new GFEncodingUnicode(0)),
    };
    for (const GSharedObject<GFEncoding>& encoding : encodings) {
        SCOPED_TRACE(GBuffer::ToStdString(encoding->GetName()));
        // The code has to fit the encoding's width: one byte for the simple encoding, two for the
        // others. GetName gives the class name, which is why it can select the width here.
        const GShortString code =
            Code(encoding->GetName() == GBuffer("GFEncodingSimple") ? "41" : "0041");
        // GetGlyph and GetFont report the missing font by throwing, each with its own code, while
        // TryGetGlyph and CopyFont return false.
        EXPECT_EQ(FEncodingFontCodeOf([&] { encoding->GetGlyph(code); }),
                  GFException::kGlyphNotFound);
        EXPECT_EQ(FEncodingFontCodeOf([&] { encoding->GetFont(); }), GFException::kFontNotFound);
        GFGlyph glyph;
        EXPECT_FALSE(encoding->TryGetGlyph(code, glyph));
        EXPECT_TRUE(glyph.IsEmpty());
        GFFont font;
        EXPECT_FALSE(encoding->CopyFont(font));
        // Without a font the status is unknown, not missing; kGlyphMissing is the answer when a
        // font is set but has no glyph for the code.
        EXPECT_EQ(encoding->GetCodeStatus(code), GFEncoding::kGlyphUnknown);
        // HasName accepts the name of the base class as well, but not the name of the base
        // encoding the object was set up with.
        EXPECT_TRUE(encoding->HasName(GBuffer("GFEncoding")));
        EXPECT_FALSE(encoding->HasName(GBuffer("WinAnsiEncoding")));
    }
}

TEST(GFEncodingTest, RegisteredFontsAnswerNoUnicodeOfTheirOwn) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    const std::string glyphOfA = FEncodingFontToolsGlyphs(fonttest::kDejaVuSans, "0041").at(0);
    // Starts at -1, which is no glyph index, so a lookup that leaves the variable untouched cannot
    // pass.
    int32_t glyph = -1;
    ASSERT_TRUE(font.FindGlyphForUnicode(Code("0041"), 0, glyph));
    EXPECT_EQ(std::to_string(glyph), glyphOfA);

    // The returned pointer is the key that Remove takes, and adding the same font again gives the
    // same key.
    const GFParsedStreamImp* key = GFFontUseRegistry::Add(font);
    EXPECT_EQ(GFFontUseRegistry::Add(font), key);
    EXPECT_TRUE(GFFontUseRegistry::Contains(font.GetParsedStreamImp()));
    GShortString unicode;
    // While the font is registered, both directions are shut: no Unicode for the glyph of "A", and
    // -1 for the character that was found just before.
    EXPECT_FALSE(font.GetImp()->GetGlyphUnicode(std::stoi(glyphOfA), 0, unicode));
    EXPECT_EQ(font.GetImp()->FindGlyphByUnicode(Code("0041"), 0), -1);

    // No count: one Remove takes out a font that was added twice.
    GFFontUseRegistry::Remove(key);
    EXPECT_FALSE(GFFontUseRegistry::Contains(font.GetParsedStreamImp()));
    EXPECT_EQ(font.GetImp()->FindGlyphByUnicode(Code("0041"), 0), std::stoi(glyphOfA));
    // Removing a key that is no longer registered must do no harm, and an empty font gets no key
    // at all.
    GFFontUseRegistry::Remove(key);
    EXPECT_EQ(GFFontUseRegistry::Add(GFFont()), nullptr);
}

TEST(GFEncodingTest, GlyphIdIteratorWalksCodesWithTheirGlyphs) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    const std::vector<std::string> expected =
        FEncodingFontToolsGlyphs(fonttest::kDejaVuSans, "0041 0042 0020");
    GSharedObject<GFEncodingSimple> simple = Simple("WinAnsiEncoding");
    simple->SetFont(font);
    GTable<GShortString> codes;
    {
        // In WinAnsi the bytes 41 42 20 stand for U+0041, U+0042 and U+0020, the same characters
        // in the same order as those given to fontTools.
        GFGlyphIdIterator it(codes, Bytes("41 42 20"), *simple);
        EXPECT_FALSE(it.HasFailed());
        std::vector<std::string> glyphs;
        while (it.Next())
            glyphs.push_back(std::to_string(it.GetGlyphIndex()));
        EXPECT_EQ(glyphs, expected);
        // Once the end is reached, Next keeps answering false.
        EXPECT_FALSE(it.Next());
    }
    // The iterator works on the caller's table and leaves it empty when its scope ends. The count
    // of 2 further down relies on this, because the table is used again.
    EXPECT_EQ(codes.GetCount(), 0);

    // A failed split keeps the codes found before the failure.
    GSharedObject<GFEncodingComposite> composite = IdentityComposite();
    GFGlyphIdIterator it(codes, Bytes("0024 0025 00"), *composite);
    // The split happens on construction, so the failure is known before the first Next. Five bytes
    // give the codes 0024 and 0025, and the last byte is left over.
    EXPECT_TRUE(it.HasFailed());
    ASSERT_EQ(codes.GetCount(), 2);
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(Hex(it.GetCode()), "0024");
    // No font: no glyph.
    EXPECT_EQ(it.GetGlyphIndex(), 0);
}

TEST(GFEncodingTest, UnicodeToCodeTriesAnUnusableToUnicodeCMapOnlyWhenAllowed) {
    // The fixture names its glyphs A to Z only: WinAnsi's code 61 ("a") selects no glyph.
    GSharedObject<GFEncodingSimple> encoding = Simple("WinAnsiEncoding");
    encoding->SetFont(enctest::FontFile(fonttest::Fixture("mac_only.ttf").c_str()));
    // The second range is foreign to a one-byte encoding, so the strict test rejects the CMap. Its
    // mapping still offers code 41 for U+0061, in competition with WinAnsi's 61.
    encoding->SetToUnicodeCMap(ToUnicodeCMap({"<00> <FF>", "<0000> <FFFF>"}, {"<41> <0061>"}));
    ASSERT_FALSE(encoding->IsToUnicodeUsable(false));
    ASSERT_EQ(encoding->GetCodeStatus(Code("61")), GFEncoding::kGlyphMissing);
    ASSERT_EQ(encoding->GetCodeStatus(Code("41")), GFEncoding::kGlyphPresent);

    GBuffer bytes;
    // Under the strict setting the base encoding decides: the answer is 61 although the font has
    // no glyph for it.
    EXPECT_TRUE(encoding->UnicodeToCode(0x0061, bytes));
    EXPECT_EQ(Hex(bytes), "61");
    // SetStrictToUnicode returns the previous setting, so true here shows that strict is the
    // default. With the CMap allowed, U+0061 gives 41, whose glyph the font does have.
    EXPECT_TRUE(encoding->SetStrictToUnicode(false));
    EXPECT_TRUE(encoding->UnicodeToCode(0x0061, bytes));
    EXPECT_EQ(Hex(bytes), "41");
    EXPECT_FALSE(encoding->SetStrictToUnicode(true));
    // A character the encoding cannot reach gives the substitute, the code of "question".
    EXPECT_FALSE(encoding->UnicodeToCode(0x4E00, bytes));
    EXPECT_EQ(Hex(bytes), "3F");
}

TEST(GFEncodingTest, ConversionBetweenKinds) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    const std::vector<std::string> glyphs =
        FEncodingFontToolsGlyphs(fonttest::kDejaVuSans, "0041 00E9");
    // Writes a decimal glyph index as a two-byte code in hex, for example "36" as "0024". Indexes
    // up to 65535 need four digits, so the buffer has room for them and the terminator.
    auto twoBytes = [](const std::string& glyph) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", std::stoi(glyph));
        return std::string(hex);
    };

    // Over the same font program the glyphs decide: Identity codes are the glyph indexes.
    GSharedObject<GFEncodingSimple> simple = Simple("WinAnsiEncoding");
    simple->SetFont(font);
    GSharedObject<GFEncodingComposite> composite = IdentityComposite();
    composite->SetFont(font);
    GBuffer out;
    // Each byte goes from its WinAnsi character to a glyph of the font, and the glyph index is
    // then written as the Identity code. The way back must restore 41E9.
    EXPECT_EQ(composite->ConvertFrom(Bytes("41 E9"), simple.Get(), out), kEncodingOk);
    EXPECT_EQ(Hex(out), twoBytes(glyphs[0]) + twoBytes(glyphs[1]));
    GBuffer back;
    EXPECT_EQ(simple->ConvertFrom(out, composite.Get(), back), kEncodingOk);
    EXPECT_EQ(Hex(back), "41E9");

    // Without a shared font the text goes through Unicode.
    GSharedObject<GFEncodingComposite> unicodeCoded(new GFEncodingComposite);
    // Codes of this CMap are UCS-2 values, so the expected bytes can be read directly as the
    // characters U+0041 and U+00E9.
    unicodeCoded->SetCMap(enctest::PublishedCMap("Adobe-Japan1/UniJIS-UCS2-H"));
    EXPECT_EQ(unicodeCoded->ConvertFrom(Bytes("41 E9"), GWinAnsiEncodingGet(), out), kEncodingOk);
    EXPECT_EQ(Hex(out), "004100E9");
    // A character WinAnsi cannot hold becomes its substitute.
    EXPECT_EQ(GSharedObject<GFEncoding>(Simple("WinAnsiEncoding").Get())
                  ->ConvertFrom(Bytes("4E00 0041"), unicodeCoded.Get(), out),
              kEncodingUnmapped);
    EXPECT_EQ(Hex(out), "3F41");
    // A string the source cannot cut fails without output.
    EXPECT_EQ(simple->ConvertFrom(Bytes("0041 00"), unicodeCoded.Get(), out), kEncodingFailed);
    EXPECT_EQ(Hex(out), "");
}

} // namespace
