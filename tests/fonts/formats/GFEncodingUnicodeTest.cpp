/*
 * Exercises an encoding whose codes are two-byte UTF-16 units, first without a font and then with
 * one. Codes are big-endian while text buffers hold units in machine order, so the checks use Hex
 * for the bytes of a code and UnitsHex for the units of a text. Glyphs are reached by two routes,
 * through the font's own Unicode map or, once a CID CMap is set, through CIDs. The constructor's
 * argument is the writing mode, which decides whether vertical forms replace the glyphs.
 */
#include "fonts/formats/GFEncodingUnicode.h"

#include "core/encodings/GEncoding.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/management/EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using enctest::Bytes;
using enctest::Code;
using enctest::Hex;
using enctest::UnitsHex;
using enctest::Utf16;

// fontTools' glyph index of a character in the font's best cmap, -1 when none.
int32_t FontToolsGlyph(const char* font, const char* unit) {
    // The character is passed as hex digits and parsed in base 16; std::stoi stops at the newline
    // that print adds.
    return std::stoi(fonttest::Python(R"(
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
g = f.getBestCmap().get(int(sys.argv[2], 16))
print(-1 if g is None else f.getGlyphID(g))
)",
                                      std::string("'") + font + "' " + unit));
}

TEST(GFEncodingUnicodeTest, CodesAreBigEndianUnitsOfMachineOrderText) {
    GSharedObject<GFEncodingUnicode> encoding(new GFEncodingUnicode(0));
    GTable<GShortString> codes;
    EXPECT_TRUE(encoding->SplitCodes(Utf16("0041 0042"), codes));
    ASSERT_EQ(codes.GetCount(), 2);
    EXPECT_EQ(Hex(codes[0]), "0041");
    EXPECT_EQ(Hex(codes[1]), "0042");
    GBuffer bytes;
    encoding->AppendCode(Code("0041"), bytes);
    // A little-endian machine stores the code 00 41 as the bytes 41 00. Comparing with Utf16
    // output keeps the check valid for either byte order.
    EXPECT_EQ(Hex(bytes), Hex(Utf16("0041")));
    EXPECT_EQ(UnitsHex(bytes), "0041");

    GTable<GCodeRange> ranges;
    // The list starts with a one-byte range that must be gone afterwards: the call replaces the
    // contents and doesn't add to them.
    ranges.Append(GCodeRange(0, 0xFF, 1));
    encoding->GetCodeSpaceRanges(ranges);
    ASSERT_EQ(ranges.GetCount(), 1);
    EXPECT_TRUE(ranges[0] == GCodeRange(0x0000, 0xFFFF, 2));

    GBuffer text;
    EXPECT_EQ(encoding->ToUnicode(Utf16("0041 4E00"), GUnicodeEncodingGet(), text), kEncodingOk);
    EXPECT_EQ(UnitsHex(text), "00414E00");
    // Each source byte becomes one unit, so 41 E9 gives 0041 00E9. The buffer still holds the
    // previous result, which must not show up in this one.
    EXPECT_EQ(encoding->ConvertFrom(Bytes("41 E9"), GWinAnsiEncodingGet(), text), kEncodingOk);
    EXPECT_EQ(UnitsHex(text), "004100E9");
    GShortString substitute;
    EXPECT_TRUE(encoding->GetSubstituteCode(substitute));
    EXPECT_EQ(Hex(substitute), "003F");
    EXPECT_EQ(GBuffer::ToStdString(encoding->GetName()), "GFEncodingUnicode");
    EXPECT_TRUE(encoding->HasName(GBuffer("GFEncoding")));
    // The ideographic space U+3000 counts as a space too, not just U+0020.
    EXPECT_EQ(encoding->IsSpaceCode(Code("3000")), GFEncoding::kSpace);
    EXPECT_EQ(encoding->IsSpaceCode(Code("0041")), GFEncoding::kNotSpace);

    GBuffer name;
    EXPECT_TRUE(encoding->CodeToGlyphName(Code("00E9"), name));
    EXPECT_EQ(GBuffer::ToStdString(name), "eacute");
    GShortString code;
    encoding->GlyphNameToCode(GBuffer("eacute"), code);
    EXPECT_EQ(Hex(code), "00E9");
    GBuffer back;
    EXPECT_TRUE(encoding->UnicodeToCode(0x4E00, back));
    EXPECT_EQ(UnitsHex(back), "4E00");
}

TEST(GFEncodingUnicodeTest, GlyphsThroughTheFontsUnicodeMap) {
    GSharedObject<GFEncodingUnicode> encoding(new GFEncodingUnicode(0));
    // This has to be asked before SetFont: with no font the encoding can't tell a present glyph
    // from a missing one.
    EXPECT_EQ(encoding->GetCodeStatus(Code("0041")), GFEncoding::kGlyphUnknown);
    encoding->SetFont(enctest::FontFile(fonttest::kDejaVuSans));
    struct Case {
        const char* unit;
        int32_t status;
    };
    const Case cases[] = {
        {"0041", GFEncoding::kGlyphPresent},
        {"00E9", GFEncoding::kGlyphPresent},
        {"4E00", GFEncoding::kGlyphMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // The glyph index comes from fontTools and the status from the table, so a font file with
        // different coverage fails on one of the two.
        const int32_t expected = FontToolsGlyph(fonttest::kDejaVuSans, c.unit);
        int32_t glyph = -1;
        EXPECT_EQ(encoding->CodeToGlyphIndex(Code(c.unit), glyph), expected >= 0);
        if (expected >= 0) {
            EXPECT_EQ(glyph, expected);
            GShortString code;
            // The way back gives a single code, so a character added here should not share its
            // glyph with another one, or a different code could come back.
            EXPECT_TRUE(encoding->GlyphIndexToCode(expected, code));
            EXPECT_EQ(Hex(code), c.unit);
        }
        EXPECT_EQ(encoding->GetCodeStatus(Code(c.unit)), c.status);
    }
    GSharedObject<GFEncoding> clone = encoding->Clone();
    EXPECT_TRUE(clone->HasFont());
    EXPECT_EQ(clone->GetWritingMode(), 0);
}

TEST(GFEncodingUnicodeTest, GlyphsThroughACIDCMap) {
    const std::string path = fonttest::Fixture("vertical.ttf");
    const std::string order = fonttest::Python("import sys\nfrom fontTools.ttLib import TTFont\n"
                                               "print(*TTFont(sys.argv[1]).getGlyphOrder())",
                                               "'" + path + "'");
    // This order fixes the indices used below: .notdef 0, A 1, B 2, Av 3, Bv 4, Bv2 5. If the
    // fixture changes, the test stops here and not at a puzzling number later.
    ASSERT_EQ(order, ".notdef A B Av Bv Bv2\n");
    // Identity: the code's value is the CID and the CID the glyph; in vertical writing the
    // font's vertical form takes its place, from vrt2 alone when the font has one (A has none
    // there, only in vert).
    GSharedObject<GFEncodingUnicode> vertical(new GFEncodingUnicode(1));
    vertical->SetFont(enctest::FontFile(path.c_str()));
    vertical->SetCIDCMap(enctest::PublishedCMap("Identity-H"));
    int32_t glyph = -1;
    // Code 0002 is CID 2, the glyph B, and its vrt2 form Bv2 is glyph 5; the answer 4 would mean
    // that the vert form Bv was taken.
    EXPECT_TRUE(vertical->CodeToGlyphIndex(Code("0002"), glyph));
    EXPECT_EQ(glyph, 5);
    EXPECT_TRUE(vertical->CodeToGlyphIndex(Code("0001"), glyph));
    EXPECT_EQ(glyph, 1);
    // The last glyph is 5, so CID 6 has nothing to point to.
    EXPECT_FALSE(vertical->CodeToGlyphIndex(Code("0006"), glyph));
    EXPECT_EQ(vertical->GetWritingMode(), 1);

    GSharedObject<GFEncodingUnicode> horizontal(new GFEncodingUnicode(0));
    horizontal->SetFont(enctest::FontFile(path.c_str()));
    horizontal->SetCIDCMap(enctest::PublishedCMap("Identity-H"));
    // The same font, map and code in horizontal writing: B stays glyph 2, with no vertical form in
    // its place.
    EXPECT_TRUE(horizontal->CodeToGlyphIndex(Code("0002"), glyph));
    EXPECT_EQ(glyph, 2);
    GShortString code;
    EXPECT_TRUE(horizontal->GlyphIndexToCode(4, code));
    EXPECT_EQ(Hex(code), "0004");
}

} // namespace
