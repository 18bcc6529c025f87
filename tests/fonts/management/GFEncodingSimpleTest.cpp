/*
 * Checks how a one-byte font encoding turns codes into glyph names, glyph indexes and Unicode
 * text, and back again. Expected values come from fontTools and Python's codecs where possible, so
 * the encoding is measured against an independent reader. Small helpers condense each lookup to a
 * string or a number, with "" , "-" or -1 standing for no answer. Many tests ask, change the
 * encoding and ask again, because answers kept from earlier lookups have to follow every change of
 * differences, base encoding, font or ToUnicode CMap.
 */
#include "fonts/management/GFEncodingSimple.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GName.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFontUseRegistry.h"
#include "fonts/management/GFParsedStreamImp.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/management/EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using enctest::Bytes;
using enctest::Code;
using enctest::Hex;
using enctest::UnitsHex;

// Glyph indexes of glyph names in a TrueType font as fontTools reads its glyph order.
std::map<std::string, int32_t> FontToolsGlyphIds(const std::string& font,
                                                 const std::string& names) {
    // The font path is quoted as one argument, while the names are passed unquoted: "A B" reaches
    // the script as two arguments and gives two lines of name and index. A name containing a blank
    // would be split.
    std::istringstream lines(fonttest::Python(R"(
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
for name in sys.argv[2:]:
    print(name, f.getGlyphID(name))
)",
                                              "'" + font + "' " + names));
    std::map<std::string, int32_t> ids;
    std::string name;
    int32_t id;
    // Reading stops at the first pair that does not parse, so a script without output gives an
    // empty map. Callers use at(), which then throws instead of supplying glyph 0.
    while (lines >> name >> id)
        ids[name] = id;
    return ids;
}

// With the default empty font, SetFont is not called at all, so the encoding answers from its
// names alone and HasFont stays false.
GSharedObject<GFEncodingSimple> Encoding(const char* baseName, const GFFont& font = GFFont()) {
    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    encoding->SetBaseEncodingName(GBuffer(baseName));
    if (!font.IsEmpty())
        encoding->SetFont(font);
    return encoding;
}

// Gives "-" when the code has no glyph name, which keeps a failed lookup apart from one that
// succeeds with an empty name.
std::string NameOf(GFEncodingSimple& encoding, const char* code) {
    GBuffer name;
    return encoding.CodeToGlyphName(Code(code), name) ? GBuffer::ToStdString(name) : "-";
}

// The result of GlyphNameToCode is ignored: a name without a code shows up as "", which relies on
// the lookup leaving the fresh code empty when it fails.
std::string CodeOf(GFEncodingSimple& encoding, const char* name) {
    GShortString code;
    encoding.GlyphNameToCode(GBuffer(name), code);
    return Hex(code);
}

// The return value decides, so whatever a failed lookup may have written into glyph is discarded
// and -1 is reported.
int32_t GlyphOf(GFEncodingSimple& encoding, const char* code) {
    int32_t glyph = -1;
    return encoding.CodeToGlyphIndex(Code(code), glyph) ? glyph : -1;
}

TEST(GFEncodingSimpleTest, NewAndClearedEncodingsAreWinAnsiInModeTwo) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    const auto ids = FontToolsGlyphIds(fonttest::kDejaVuSans, "A B");
    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    // The first round sees a newly built encoding, the second the same object after Clear. Both
    // must pass the same assertions, so Clear has to undo everything the first round did,
    // including setting the font.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new" : "cleared");
        EXPECT_EQ(GBuffer::ToStdString(encoding->GetBaseEncodingName()), "WinAnsiEncoding");
        EXPECT_EQ(encoding->GetGlyphLookupMode(), 2);
        EXPECT_FALSE(encoding->HasDifferences());
        EXPECT_FALSE(encoding->HasToUnicodeCMap());
        EXPECT_FALSE(encoding->HasFont());
        encoding->SetFont(font);
        EXPECT_EQ(GlyphOf(*encoding, "41"), ids.at("A"));
        EXPECT_EQ(GlyphOf(*encoding, "42"), ids.at("B"));

        // Each of these calls moves a property checked at the top of the loop away from its
        // default. A property that Clear forgot would fail the second round; the difference at 41,
        // for example, would make code 41 show B instead of A.
        encoding->SetDifference(0x41, GBuffer("B"));
        encoding->SetGlyphLookupMode(0);
        encoding->SetBaseEncodingName(GBuffer("MacRomanEncoding"));
        encoding->SetToUnicodeCMap(enctest::ToUnicodeCMap({"<00> <FF>"}, {"<41> <0042>"}));
        encoding->Clear();
    }
    EXPECT_EQ(GBuffer::ToStdString(encoding->GetName()), "GFEncodingSimple");
    EXPECT_TRUE(encoding->HasName(GBuffer("GFEncodingSimple")));
}

TEST(GFEncodingSimpleTest, DifferencesTakeTheirCodesFromTheBaseEncoding) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    const auto ids = FontToolsGlyphIds(fonttest::kDejaVuSans, "A B");
    GSharedObject<GFEncodingSimple> encoding = Encoding("WinAnsiEncoding", font);
    encoding->SetDifference(0x41, GBuffer("B"));
    ASSERT_TRUE(encoding->HasDifferences());
    ASSERT_NE(encoding->FindDifference(0x41), nullptr);
    EXPECT_EQ(GBuffer::ToStdString(*encoding->FindDifference(0x41)), "B");
    EXPECT_EQ(encoding->FindDifference(0x42), nullptr);

    struct Case {
        const char* name;
        const char* code;
    };
    // B is found at its difference, not at its base code 42; A's base code carries another name.
    const Case cases[] = {{"B", "41"}, {"A", ""}, {"C", "43"}, {"nosuchglyph", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeOf(*encoding, c.name), c.code);
    }
    EXPECT_EQ(NameOf(*encoding, "41"), "B");
    // Two codes now lead to the same glyph: 41 through its difference and 42 through WinAnsi.
    // Going from code to glyph both work, although the name B leads back to 41 alone.
    EXPECT_EQ(GlyphOf(*encoding, "41"), ids.at("B"));
    EXPECT_EQ(GlyphOf(*encoding, "42"), ids.at("B"));
    GBuffer declared;
    EXPECT_TRUE(encoding->GetDeclaredGlyphName(Code("41"), declared));
    EXPECT_EQ(GBuffer::ToStdString(declared), "B");
    uint8_t byte = 0;
    EXPECT_TRUE(encoding->GlyphNameToByte(GBuffer("B"), byte));
    EXPECT_EQ(byte, 0x41);

    // This was the sole difference, so the table becomes empty and WinAnsi's A answers at 41
    // again. The lookups made above must not survive in a cache, or 41 would still give B.
    encoding->RemoveDifference(0x41);
    EXPECT_FALSE(encoding->HasDifferences());
    EXPECT_EQ(CodeOf(*encoding, "A"), "41");
    EXPECT_EQ(GlyphOf(*encoding, "41"), ids.at("A"));
}

// Differences set together give what setting them one by one gives: the names and codes of every
// code, a code given twice taking its later name, and lookups answered before the differences
// (kept in the caches) answered anew after them.
TEST(GFEncodingSimpleTest, DifferencesSetTogetherGiveWhatTheyGiveOneByOne) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    // The entries cover a code given twice (41 becomes B, then C), a name moved to another code (A
    // to 42), a name WinAnsi already has at that code (Euro at 80) and a name the font lacks (at
    // 20).
    const std::vector<std::pair<uint8_t, GBuffer>> entries = {{0x41, GBuffer("B")},
                                                              {0x42, GBuffer("A")},
                                                              {0x80, GBuffer("Euro")},
                                                              {0x41, GBuffer("C")},
                                                              {0x20, GBuffer("nosuchglyph")}};
    const char* codes[] = {"20", "41", "42", "43", "80"};
    const char* names[] = {"A", "B", "C", "Euro", "space", "nosuchglyph"};
    GSharedObject<GFEncodingSimple> encodings[2] = {Encoding("WinAnsiEncoding", font),
                                                    Encoding("WinAnsiEncoding", font)};
    for (GSharedObject<GFEncodingSimple>& encoding : encodings) {
        // Answered before: the caches hold these.
        for (const char* code : codes)
            GlyphOf(*encoding, code);
        for (const char* name : names)
            CodeOf(*encoding, name);
    }
    // The first encoding takes the entries singly, in list order, and serves as the reference for
    // the second. The order matters because of the repeated 41.
    for (const std::pair<uint8_t, GBuffer>& entry : entries)
        encodings[0]->SetDifference(entry.first, entry.second);
    encodings[1]->SetDifferences(entries);
    ASSERT_TRUE(encodings[1]->HasDifferences());
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(NameOf(*encodings[1], code), NameOf(*encodings[0], code));
        EXPECT_EQ(GlyphOf(*encodings[1], code), GlyphOf(*encodings[0], code));
    }
    // Comparing the two encodings would not notice both being wrong in the same way; this fixed
    // value shows that the later entry for 41 won.
    EXPECT_EQ(NameOf(*encodings[1], "41"), "C");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CodeOf(*encodings[1], name), CodeOf(*encodings[0], name));
    }
    // The list held two entries for 41. One removal must have the same effect on both encodings,
    // so the earlier B must not reappear in the one filled in a single call.
    encodings[0]->RemoveDifference(0x41);
    encodings[1]->RemoveDifference(0x41);
    EXPECT_EQ(NameOf(*encodings[1], "41"), NameOf(*encodings[0], "41"));
    EXPECT_EQ(encodings[1]->HasDifferences(), encodings[0]->HasDifferences());
}

TEST(GFEncodingSimpleTest, TheLowestCodeOfAGlyphAnswers) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    const int32_t space = FontToolsGlyphIds(fonttest::kDejaVuSans, "space").at("space");
    GSharedObject<GFEncodingSimple> encoding = Encoding("WinAnsiEncoding", font);
    encoding->SetDifference(0xA0, GBuffer("space"));
    GShortString code;
    ASSERT_TRUE(encoding->GlyphIndexToCode(space, code));
    EXPECT_EQ(Hex(code), "20");
    GTable<GShortString> codes;
    // The list of codes has its own order, here A0 before 20, so its first element is not the code
    // that GlyphIndexToCode gives. A caller wanting the lowest code should use the single lookup.
    ASSERT_TRUE(encoding->GlyphIndexToCodes(space, codes));
    ASSERT_EQ(codes.GetCount(), 2);
    EXPECT_EQ(Hex(codes[0]), "A0");
    EXPECT_EQ(Hex(codes[1]), "20");
    EXPECT_FALSE(encoding->GlyphIndexToCode(-1, code));
    EXPECT_FALSE(encoding->GlyphIndexToCodes(-1, codes));

    // The map is rebuilt after a change, not patched.
    encoding->SetDifference(0x10, GBuffer("space"));
    // Code 10 lies below 20, so the answer has to move. A map kept from the lookup above would
    // still say 20.
    ASSERT_TRUE(encoding->GlyphIndexToCode(space, code));
    EXPECT_EQ(Hex(code), "10");
}

TEST(GFEncodingSimpleTest, AnUnknownBaseEncodingLeavesCodesWithoutGlyphs) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    GSharedObject<GFEncodingSimple> encoding = Encoding("NoSuchEncoding", font);
    EXPECT_EQ(NameOf(*encoding, "41"), "-");
    EXPECT_EQ(GlyphOf(*encoding, "41"), -1);
    GFGlyph glyph;
    GFGlyph notdef;
    font.GetGlyph(notdef, 0);
    // The two ways to ask differ here: CodeToGlyphIndex fails for 41, while TryGetGlyph succeeds
    // and hands out glyph 0. Success therefore does not mean that the code has a glyph of its own;
    // GetCodeStatus tells that.
    EXPECT_TRUE(encoding->TryGetGlyph(Code("41"), glyph));
    EXPECT_EQ(glyph, notdef);
    EXPECT_EQ(encoding->GetCodeStatus(Code("41")), GFEncoding::kGlyphMissing);
    EXPECT_EQ(encoding->GetGlyphByCode(0x41), notdef);

    // A name the font lacks: no glyph either; a glyph the font has: present.
    encoding->SetDifference(0x41, GBuffer("nosuchglyph"));
    EXPECT_EQ(encoding->GetCodeStatus(Code("41")), GFEncoding::kGlyphMissing);
    encoding->SetDifference(0x42, GBuffer("B"));
    EXPECT_EQ(encoding->GetCodeStatus(Code("42")), GFEncoding::kGlyphPresent);
    // A difference that names .notdef itself counts as present. Missing means that no glyph was
    // found for the code, not that the glyph shown is .notdef.
    encoding->SetDifference(0x43, GBuffer(".notdef"));
    EXPECT_EQ(encoding->GetCodeStatus(Code("43")), GFEncoding::kGlyphPresent);
}

TEST(GFEncodingSimpleTest, SubstituteCodes) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint8_t, const char*>> differences;
        const char* substitute;
        GEncodingResult flags;
        const char* converted;
    };
    // The source is WinAnsi, the text "AB": B has no code in any of the targets.
    const Case cases[] = {
        {"question",
         {{0x41, "A"}, {0x01, "question"}, {0x02, ".notdef"}},
         "01",
         kEncodingUnmapped,
         "4101"},
        {".notdef only", {{0x41, "A"}, {0x02, ".notdef"}}, "02", kEncodingUnmapped, "4102"},
        {"neither", {{0x41, "A"}}, "", kEncodingFailed, "41"},
    };
    GSharedObject<GFEncodingSimple> source = Encoding("WinAnsiEncoding");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This base name supplies no codes, so the differences listed in the case are the target's
        // whole repertoire. With WinAnsi as base, B would convert to 42 and no substitute would be
        // needed.
        GSharedObject<GFEncodingSimple> target = Encoding("NoEncoding");
        for (const auto& difference : c.differences)
            target->SetDifference(difference.first, GBuffer(difference.second));
        GShortString code;
        // An empty expected string stands for no substitute: its first character is the
        // terminating zero, so the call is expected to return false.
        EXPECT_EQ(target->GetSubstituteCode(code), *c.substitute != 0);
        EXPECT_EQ(Hex(code), c.substitute);
        GBuffer out;
        // A converts to 41 in each case. B then takes the substitute, giving 4101 or 4102 with the
        // unmapped flag; without a substitute it is dropped, leaving 41 and the failed flag.
        EXPECT_EQ(target->ConvertFrom(Bytes("41 42"), source.Get(), out), c.flags);
        EXPECT_EQ(Hex(out), c.converted);
    }
    // WinAnsi has a question mark.
    GShortString code;
    EXPECT_TRUE(source->GetSubstituteCode(code));
    EXPECT_EQ(Hex(code), "3F");
}

TEST(GFEncodingSimpleTest, BaseEncodingsDecodeAsPythonsCodecs) {
    struct Case {
        const char* base;
        const char* codec;
        // Codes where the PDF's table and the code page part: DEL, which the table leaves
        // out; the no-break space and the soft hyphen, which the table names "space" and
        // "hyphen"; in MacRoman the mathematical signs, Delta, Omega, pi, the lozenge and the
        // Apple logo, which the table leaves out, and DB, "currency" in the table and the Euro
        // in Python's later code page.
        std::vector<int> differ;
    };
    const Case cases[] = {
        {"WinAnsiEncoding", "cp1252", {0x7F, 0xA0, 0xAD}},
        {"MacRomanEncoding",
         "mac_roman",
         {0x7F, 0xAD, 0xB0, 0xB2, 0xB3, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBD, 0xC3, 0xC5, 0xC6, 0xCA,
          0xD7, 0xDB, 0xF0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // Prints one line for each byte from 20 to FF, with the byte and its UTF-16 value in hex.
        // Bytes the codec leaves undefined get "-" as their value, so each line keeps two fields
        // and the paired reads below stay in step.
        std::istringstream lines(fonttest::Python(R"(
import sys
for b in range(0x20, 0x100):
    try:
        u = bytes([b]).decode(sys.argv[1], errors='strict')
        print('%02X %s' % (b, u.encode('utf-16-be').hex().upper()))
    except UnicodeDecodeError:
        print('%02X -' % b)
)",
                                                  c.codec));
        GSharedObject<GFEncodingSimple> encoding = Encoding(c.base);
        std::string code;
        std::string value;
        int compared = 0;
        while (lines >> code >> value) {
            const int byte = std::stoi(code, nullptr, 16);
            GBuffer text;
            const bool found = encoding->CodeToUnicode(Code(code), text);
            if (value == "-")
                continue;
            // The exceptions are asserted too, not just skipped: a listed code that agrees with
            // the codec fails the test, so the list cannot hold more codes than it needs.
            if (std::find(c.differ.begin(), c.differ.end(), byte) != c.differ.end()) {
                EXPECT_NE(UnitsHex(text), value) << code;
                continue;
            }
            ++compared;
            EXPECT_TRUE(found) << code;
            EXPECT_EQ(UnitsHex(text), value) << code;
            GBuffer back;
            // The way back is checked for success alone; the code placed in back is not compared.
            EXPECT_TRUE(
                encoding->UnicodeToCode(static_cast<uint16_t>(std::stoi(value, nullptr, 16)), back))
                << code;
        }
        // Guards against a script that printed too little. Of the 224 codes, WinAnsi compares 216
        // (five undefined in cp1252, three listed as differing) and MacRoman 206 (eighteen
        // listed), so 200 leaves little slack.
        EXPECT_GT(compared, 200);
    }
}

TEST(GFEncodingSimpleTest, TheFontsBuiltInEncodingAsFontToolsReadsIt) {
    // A bare CFF font program: its encoding is the font's own code table.
    const std::string path = fonttest::Fixture("cff1000.cff");
    // The position of a name in the charset is its glyph index in a CFF font. Names the font does
    // not contain are left out, since a standard encoding lists many glyphs that a small font
    // lacks.
    std::istringstream lines(fonttest::Python(R"(
import sys
from fontTools.cffLib import CFFFontSet
from fontTools.encodings.StandardEncoding import StandardEncoding
cff = CFFFontSet()
with open(sys.argv[1], 'rb') as f:
    cff.decompile(f, None)
    top = cff.topDictIndex[0]
    names = StandardEncoding if top.Encoding == 'StandardEncoding' else top.Encoding
    charset = top.charset
    for code, name in enumerate(names):
        if name in charset and name != '.notdef':
            print('%02X %s %d' % (code, name, charset.index(name)))
)",
                                              path));
    const GFFont font = enctest::FontFile(path.c_str());
    // Makes sure that the file was parsed as a bare CFF program, as the built-in encoding checked
    // below is the one fontTools reads from the CFF data.
    ASSERT_TRUE(font.GetParsedStreamImp()->IsKindOf(GName("FontCFF")));
    GSharedObject<GFEncodingSimple> encoding = Encoding("BuiltInEncoding", font);
    std::string code;
    std::string name;
    int32_t glyph = -1;
    std::vector<std::string> codes;
    while (lines >> code >> name >> glyph) {
        SCOPED_TRACE(code);
        codes.push_back(code);
        EXPECT_EQ(NameOf(*encoding, code.c_str()), name);
        EXPECT_EQ(GlyphOf(*encoding, code.c_str()), glyph);
        EXPECT_EQ(CodeOf(*encoding, name.c_str()), code);
        // Only the PDF's own names are declared.
        GBuffer declared;
        EXPECT_FALSE(encoding->GetDeclaredGlyphName(Code(code), declared));
    }
    // Pins the two codes the fixture encodes. It also fails if the script printed nothing, in
    // which case the loop above would have checked nothing.
    EXPECT_EQ(codes, (std::vector<std::string>{"41", "49"}));
    EXPECT_EQ(NameOf(*encoding, "42"), "-");
    EXPECT_EQ(GlyphOf(*encoding, "42"), -1);

    // Without the font there is no built-in encoding.
    encoding->RemoveFont();
    EXPECT_EQ(NameOf(*encoding, "41"), "-");
}

TEST(GFEncodingSimpleTest, GlyphsByCodeAndByName) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    const int32_t a = FontToolsGlyphIds(fonttest::kDejaVuSans, "A").at("A");
    GSharedObject<GFEncodingSimple> encoding = Encoding("WinAnsiEncoding", font);
    GFGlyph expected;
    font.GetGlyph(expected, a);
    // Just the low byte of the integer counts: 0x141 gives the glyph of 0x41.
    EXPECT_EQ(encoding->GetGlyphByCode(0x141), expected);
    GFGlyph glyph;
    EXPECT_TRUE(encoding->TryGetGlyphByCode(0x41, glyph));
    EXPECT_EQ(glyph, expected);
    EXPECT_EQ(encoding->GetGlyphByName(GBuffer("A")), expected);
    EXPECT_FALSE(encoding->TryGetGlyphByName(GBuffer("nosuchglyph"), glyph));
    // For an unknown name the Get form throws where the Try form returns false.
    EXPECT_THROW(encoding->GetGlyphByName(GBuffer("nosuchglyph")), GFException);
    GBuffer name;
    EXPECT_TRUE(encoding->CodeToGlyphNameByInt(0x41, name));
    EXPECT_EQ(GBuffer::ToStdString(name), "A");

    GSharedObject<GFEncodingSimple> fontless = Encoding("WinAnsiEncoding");
    // WinAnsi still names the code A, but there is no font to take a glyph from. This differs from
    // a missing glyph in a present font, where the same call returns glyph 0 and does not throw.
    EXPECT_THROW(fontless->GetGlyphByCode(0x41), GFException);
    EXPECT_FALSE(fontless->TryGetGlyphByCode(0x41, glyph));
}

TEST(GFEncodingSimpleTest, AGlyphEncodingSelectsTheGlyphs) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    const auto ids = FontToolsGlyphIds(fonttest::kDejaVuSans, "A C");
    GSharedObject<GFEncodingSimple> glyphs = Encoding("WinAnsiEncoding");
    glyphs->SetDifference(0x41, GBuffer("C"));
    GSharedObject<GFEncodingSimple> encoding = Encoding("WinAnsiEncoding");
    // The glyph encoding is attached before the font is set, and SetFont on the outer encoding
    // then reaches it as well, as the HasFont check shows.
    encoding->SetGlyphEncoding(glyphs.Get());
    encoding->SetFont(font);
    EXPECT_TRUE(glyphs->HasFont());
    EXPECT_EQ(GlyphOf(*encoding, "41"), ids.at("C"));
    // The two encodings divide the work for code 41: the glyph C and the declared name come from
    // the attached one, while CodeToGlyphName still answers A from the outer encoding's own
    // WinAnsi base.
    EXPECT_EQ(NameOf(*encoding, "41"), "A");
    GBuffer declared;
    EXPECT_TRUE(encoding->GetDeclaredGlyphName(Code("41"), declared));
    EXPECT_EQ(GBuffer::ToStdString(declared), "C");
    GShortString code;
    // The reverse map must be built from the attached encoding too; by the outer names alone,
    // glyph C would answer with 43.
    EXPECT_TRUE(encoding->GlyphIndexToCode(ids.at("C"), code));
    EXPECT_EQ(Hex(code), "41");

    // Null detaches the glyph encoding. The font stays set, so code 41 goes back to the glyph of
    // the outer encoding's own name A.
    encoding->SetGlyphEncoding(nullptr);
    EXPECT_EQ(GlyphOf(*encoding, "41"), ids.at("A"));
}

TEST(GFEncodingSimpleTest, ClonesShareNothingThatChanges) {
    GSharedObject<GFEncodingSimple> encoding = Encoding("MacRomanEncoding");
    encoding->SetDifference(0x41, GBuffer("B"));
    encoding->SetGlyphLookupMode(1);
    GSharedObject<GFEncoding> clone = encoding->Clone();
    // The cast is unchecked and relies on Clone returning an object of the same class.
    auto* copy = static_cast<GFEncodingSimple*>(clone.Get());
    // The original changes only after the clone was taken. If the two shared one table of
    // differences, the copy would now say C.
    encoding->SetDifference(0x41, GBuffer("C"));
    EXPECT_EQ(NameOf(*copy, "41"), "B");
    EXPECT_EQ(GBuffer::ToStdString(copy->GetBaseEncodingName()), "MacRomanEncoding");
    EXPECT_EQ(copy->GetGlyphLookupMode(), 1);
    // Shows that the base table itself works in the copy and not merely its stored name: in
    // WinAnsi, DB is Ucircumflex.
    EXPECT_EQ(NameOf(*copy, "DB"), "currency");
}

TEST(GFEncodingSimpleTest, ConversionOverTheSameFontGoesByGlyphNames) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    GSharedObject<GFEncodingSimple> source = Encoding("WinAnsiEncoding", font);
    GSharedObject<GFEncodingSimple> target = Encoding("MacRomanEncoding", font);
    target->SetDifference(0x01, GBuffer("eacute"));
    GBuffer out;
    // e acute is 8E in MacRoman, but the difference at 01 comes first.
    EXPECT_EQ(target->ConvertFrom(Bytes("41 E9 85"), source.Get(), out), kEncodingOk);
    // Traced by name: 41 is A and stays 41, E9 is eacute and goes to the difference at 01, 85 is
    // ellipsis, which MacRoman has at C9.
    EXPECT_EQ(Hex(out), "4101C9");
    // MacRoman has no Euro: the question mark stands in.
    EXPECT_EQ(target->ConvertFrom(Bytes("80 41"), source.Get(), out), kEncodingUnmapped);
    // A substituted character lowers the result to unmapped, but the rest of the text is still
    // converted: 80 becomes 3F and 41 stays 41.
    EXPECT_EQ(Hex(out), "3F41");
}

} // namespace

namespace {

// Checks the conversion result inside the helper, so one call covers both the flags and the text.
// The bytes are added to the failure message because several calls in a test differ in little
// else.
std::string TextOf(GFEncoding& encoding, const char* bytes, GEncodingResult expected) {
    GBuffer text;
    EXPECT_EQ(encoding.ToUnicode(Bytes(bytes), GUnicodeEncodingGet(), text), expected) << bytes;
    return UnitsHex(text);
}

TEST(GFEncodingSimpleTest, ConversionToUnicodeFollowsEveryChange) {
    GSharedObject<GFEncodingSimple> encoding = Encoding("WinAnsiEncoding");
    EXPECT_EQ(TextOf(*encoding, "41 41", kEncodingOk), "00410041");
    encoding->SetDifference(0x41, GBuffer("B"));
    EXPECT_EQ(TextOf(*encoding, "41", kEncodingOk), "0042");
    encoding->SetToUnicodeCMap(enctest::ToUnicodeCMap({"<00> <FF>"}, {"<41> <00660069>"}));
    // The CMap wins over the difference at 41 and gives two units, 0066 0069, for one code. It has
    // no entry for 42, which falls back to its glyph name B.
    EXPECT_EQ(TextOf(*encoding, "41 42", kEncodingOk), "006600690042");
    encoding->RemoveToUnicodeCMap();
    EXPECT_EQ(TextOf(*encoding, "41", kEncodingOk), "0042");
    encoding->RemoveDifference(0x41);
    encoding->SetBaseEncodingName(GBuffer("NoEncoding"));
    // With the CMap, the difference and a usable base all gone, 41 has no character. U+003F stands
    // in and the result is unmapped.
    EXPECT_EQ(TextOf(*encoding, "41", kEncodingUnmapped), "003F");
    encoding->Clear();
    EXPECT_EQ(TextOf(*encoding, "E9", kEncodingOk), "00E9");

    // A glyph name the glyph list does not know: the font's own map tells, unless the font is
    // under a character check.
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    encoding->SetDifference(0x41, GBuffer("stem"));
    EXPECT_EQ(TextOf(*encoding, "41", kEncodingUnmapped), "003F");
    encoding->SetFont(font);
    EXPECT_EQ(TextOf(*encoding, "41", kEncodingOk), "EF19");
    // The encoding itself is not touched here, yet its answer must change, so text remembered from
    // the previous call may not be reused. The returned key has to go back to Remove; while the
    // font stays registered, its own map is not consulted for this name.
    const GFParsedStreamImp* key = GFFontUseRegistry::Add(font);
    EXPECT_EQ(TextOf(*encoding, "41", kEncodingUnmapped), "003F");
    GFFontUseRegistry::Remove(key);
    EXPECT_EQ(TextOf(*encoding, "41", kEncodingOk), "EF19");
}

// Name, character and substitute questions are answered from what earlier questions found:
// after every change the answers are those of an encoding built with the same changes and never
// asked before.
TEST(GFEncodingSimpleTest, NameCharacterAndSubstituteAnswersFollowEveryChange) {
    using Step = std::function<void(GFEncodingSimple&)>;
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    struct Case {
        const char* change;
        Step step;
        const char* alpha;      // the code of the glyph name alpha
        const char* character;  // UnicodeToCode of U+03B1, "-" in front when not found
        const char* substitute; // "-" when there is none
    };
    // The rows build on one another. With alpha at both C1 and 80, the lower code 80 answers;
    // removing 80 brings C1 back. Renaming 3F to B takes away the question mark, so there is no
    // substitute until 01 is named question. That outlasts the change to MacRoman, because the
    // differences stay in force until Clear.
    const Case cases[] = {
        {"WinAnsi", [](GFEncodingSimple&) {}, "", "-3F", "3F"},
        {"alpha at C1", [](GFEncodingSimple& e) { e.SetDifference(0xC1, GBuffer("alpha")); }, "C1",
         "C1", "3F"},
        {"alpha also at 80", [](GFEncodingSimple& e) { e.SetDifference(0x80, GBuffer("alpha")); },
         "80", "80", "3F"},
        {"question renamed", [](GFEncodingSimple& e) { e.SetDifference(0x3F, GBuffer("B")); }, "80",
         "80", "-"},
        {"question at 01", [](GFEncodingSimple& e) { e.SetDifference(0x01, GBuffer("question")); },
         "80", "80", "01"},
        {"80 back", [](GFEncodingSimple& e) { e.RemoveDifference(0x80); }, "C1", "C1", "01"},
        {"a font", [&font](GFEncodingSimple& e) { e.SetFont(font); }, "C1", "C1", "01"},
        {"C1 back", [](GFEncodingSimple& e) { e.RemoveDifference(0xC1); }, "", "-01", "01"},
        {"a ToUnicode CMap",
         [](GFEncodingSimple& e) {
             e.SetToUnicodeCMap(enctest::ToUnicodeCMap({"<00> <FF>"}, {"<41> <03B1>"}));
         },
         nullptr, nullptr, "01"},
        {"no ToUnicode CMap", [](GFEncodingSimple& e) { e.RemoveToUnicodeCMap(); }, "", "-01",
         "01"},
        {"MacRoman",
         [](GFEncodingSimple& e) { e.SetBaseEncodingName(GBuffer("MacRomanEncoding")); }, "", "-01",
         "01"},
        {"cleared", [](GFEncodingSimple& e) { e.Clear(); }, "", "-3F", "3F"},
    };
    // A character without a code still yields bytes, namely the substitute. Hence "-3F" for U+03B1
    // while the question mark sits at 3F, and "-01" once it has moved to 01; the sign separates
    // these from a real match.
    const auto answers = [](GFEncodingSimple& e) {
        GBuffer bytes;
        const bool found = e.UnicodeToCode(0x03B1, bytes);
        GShortString substitute;
        const bool hasSubstitute = e.GetSubstituteCode(substitute);
        return std::vector<std::string>{CodeOf(e, "alpha"),
                                        (found ? "" : "-") + enctest::Hex(bytes),
                                        hasSubstitute ? Hex(substitute) : "-"};
    };
    GSharedObject<GFEncodingSimple> asked = Encoding("WinAnsiEncoding");
    // Holds pointers into the cases array, which outlives the loop, so the steps can be replayed
    // without copying them.
    std::vector<const Step*> steps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.step(*asked);
        steps.push_back(&c.step);
        // Takes all steps up to this row in order but is asked nothing in between, so its answers
        // cannot stem from earlier lookups. A difference from the encoding asked after each step
        // points to a remembered answer that a change failed to drop.
        GSharedObject<GFEncodingSimple> fresh = Encoding("WinAnsiEncoding");
        for (const Step* step : steps)
            (*step)(*fresh);
        const std::vector<std::string> now = answers(*asked);
        EXPECT_EQ(now, answers(*fresh));
        // Asked twice, the same answers.
        EXPECT_EQ(answers(*asked), now);
        // The ToUnicode row has null here, so its name and character answers are compared with the
        // fresh encoding alone. The check also keeps the null pointers from being compared with
        // strings.
        if (c.alpha) {
            EXPECT_EQ(now[0], c.alpha);
            EXPECT_EQ(now[1], c.character);
        }
        EXPECT_EQ(now[2], c.substitute);
    }
}

} // namespace
