// Type 1 and CID-keyed Type 1 fonts written as text (t1asm) or by a script, converted to CFF:
// the DICT entries, strings, Encoding, charset and FDSelect as fontTools reads them, outlines
// as FreeType draws them, and the problems of broken CIDFont data.
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCIDFontReader.h"
#include "fonts/formats/GFReportException.h"
#include "fonts/management/GFException.h"
#include "tests/fonts/formats/CharStringFonts.h"
#include "tests/fonts/formats/Type1TestSupport.h"

#include FT_CID_H

namespace {

// Makes the fixture folder on first use and returns the same path afterwards, since the lambda
// initialises a static. The script's error output is merged into its normal output so that a
// failure message can show it, and "made" is echoed only if the script succeeded. After a failure
// the path is still returned, and opening a fixture then fails in the test that wanted it.
const std::string& Fixtures() {
    static const std::string folder = [] {
        const std::string path = fonttest::ScratchPath("type1-fixtures");
        fonttest::Shell("mkdir -p '" + path + "'");
        const std::string output =
            fonttest::Shell(std::string(fonttest::kPython) +
                            " " QZV_SOURCE_DIR "/tests/fonts/make_type1_fixtures.py '" + path +
                            "' 2>&1 && echo made");
        EXPECT_NE(output.find("made"), std::string::npos) << output;
        return path;
    }();
    return folder;
}

std::string FixturePath(const std::string& name) {
    return Fixtures() + "/" + name;
}

// Keeps the original face beside its conversion so that a test can compare the two. The face is
// declared first and is therefore destroyed last, after the set made from it.
struct FType1ToCFFConverted {
    t1test::Face face;
    GFReport report;
    std::unique_ptr<GFCFFFontSet> set;
    std::string cff;
    std::string cffPath;
};

// Converts one fixture and writes the result both to a string, for FreeType, and to a scratch
// file, for fontTools. The converter is gone when this returns, so the set has to stand without
// it. When opening or converting fails, set stays null and cff and cffPath stay empty; tests have
// to check set before using them.
std::unique_ptr<FType1ToCFFConverted> Convert(const std::string& name, bool toType2 = true,
                                              bool check = true) {
    auto out = std::make_unique<FType1ToCFFConverted>();
    // EXPECT is used because googletest's ASSERT macros return without a value and can't be used
    // in a function that returns one.
    EXPECT_TRUE(out->face.OpenFile(FixturePath(name))) << name;
    if (!out->face.Get())
        return out;
    GFType1ToCFF converter(out->face.Get());
    out->set = converter.Convert(&out->report, toType2, check);
    if (out->set) {
        out->cff = t1test::WriteCFF(*out->set);
        out->cffPath = fonttest::ScratchPath(name + ".cff");
        fonttest::WriteWholeFile(out->cffPath, out->cff);
    }
    return out;
}

// Gives the raw operand bytes of a DICT entry as hex. In a DICT a single byte from 0x20 to 0xF6
// stands for its value minus 139, so "8B" is 0, "8C" is 1 and "31" is -90. A missing operator and
// a value that isn't plain data both give "none".
std::string EntryHex(const GFCFFDict& dict, uint16_t op) {
    const GFCFFObject* value = dict.FindValue(op);
    if (!value || value->GetKind() != CFFObjectKind::Data)
        return "none";
    const GBuffer& bytes = static_cast<const GFCFFData*>(value)->GetBuffer();
    std::string out;
    // Room for a space, two digits and the terminator, the longest form written below.
    char hex[4];
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        std::snprintf(hex, sizeof hex, i ? " %02X" : "%02X", uint8_t(bytes.Data()[i]));
        out += hex;
    }
    return out;
}

// fontTools' view of a written CFF program: one line per fact the snippet prints.
std::string FontTools(const std::string& path, const std::string& body) {
    // The body runs after this preamble at the top level, so its lines start without indentation
    // and can use s, top and raw. The raw dictionary holds only entries present in the program,
    // while attributes of top also supply defaults, which lets a snippet tell a default left out
    // from one written.
    return fonttest::Python(R"(
import sys
from fontTools.cffLib import CFFFontSet
s = CFFFontSet()
s.decompile(open(sys.argv[1], 'rb'), None)
top = s[s.fontNames[0]]
raw = top.rawDict
)" + body,
                            path);
}

// Besides the outlines this requires an empty report, so a conversion that draws correctly but
// warns still fails.
TEST(GFType1ToCFFTest, RichFontDrawsAsItsType1Original) {
    auto font = Convert("Rich.pfb");
    ASSERT_TRUE(font->set) << t1test::Messages(font->report);
    EXPECT_EQ(font->report.GetErrors().GetCount() + font->report.GetWarnings().GetCount(), 0)
        << t1test::Messages(font->report);
    t1test::Face converted;
    ASSERT_TRUE(converted.OpenMemory(font->cff));
    EXPECT_EQ(t1test::CompareOutlines(font->face.Get(), converted.Get()), "");
}

TEST(GFType1ToCFFTest, Type1TopAndPrivateEntries) {
    auto font = Convert("Rich.pfb");
    ASSERT_TRUE(font->set) << t1test::Messages(font->report);
    // The first loop prints values and the second only whether an entry was written. The False
    // lines expected below mean that a value equal to the CFF default takes no space in the DICT;
    // CharstringType is among them because 2 is the default. Private is printed in the same two
    // ways. The BlueScale expected is 3276 / 65536, the nearest lower 16.16 step to 0.05.
    const std::string facts = FontTools(font->cffPath, R"(
print(s.fontNames)
for key in ['version', 'Notice', 'FullName', 'FamilyName', 'Weight', 'UniqueID', 'FontBBox',
            'PostScript']:
    print(key, getattr(top, key))
for key in ['FontMatrix', 'UnderlinePosition', 'UnderlineThickness', 'Encoding', 'ItalicAngle',
            'isFixedPitch', 'CharstringType', 'PaintType', 'StrokeWidth']:
    print(key, key in raw)
p = top.Private.rawDict
for key in ['BlueValues', 'OtherBlues', 'BlueScale', 'BlueShift', 'StdHW', 'StdVW', 'StemSnapH',
            'ForceBold']:
    print(key, p.get(key))
for key in ['BlueFuzz', 'ExpansionFactor', 'Subrs', 'LanguageGroup', 'StemSnapV']:
    print(key, key in p)
print(s.strings.strings)
print(top.charset)
)");
    // The custom strings in order of first use: FontInfo texts (a text used twice once), then
    // the FSType text; "001.000" and glyph names such as "Semibold" are standard strings.
    EXPECT_EQ(facts, R"(['Fixture-Rich']
version 001.000
Notice Fixture notice
FullName Fixture Sans
FamilyName Fixture Sans
Weight Semibold
UniqueID 4000123
FontBBox [0, -200, 1000, 800]
PostScript /FSType 4 def
FontMatrix False
UnderlinePosition False
UnderlineThickness False
Encoding False
ItalicAngle False
isFixedPitch False
CharstringType False
PaintType False
StrokeWidth False
BlueValues [-10, 0, 500, 510, 700, 710]
OtherBlues [-250, -240]
BlueScale 0.04998779296875
BlueShift 9
StdHW 50
StdVW 60
StemSnapH [50, 60]
ForceBold 1
BlueFuzz False
ExpansionFactor False
Subrs False
LanguageGroup False
StemSnapV False
['Fixture notice', 'Fixture Sans', '/FSType 4 def']
['.notdef', 'space', 'A', 'acute', 'Aacute', 'B', 'C', 'D', 'E', 'F', 'Semibold', 'eacute']
)");
}

TEST(GFType1ToCFFTest, StrokedFontKeepsItsStrokeWidthAndTranslatedMatrix) {
    auto font = Convert("Stroked.pfb");
    ASSERT_TRUE(font->set) << t1test::Messages(font->report);
    EXPECT_EQ(font->report.GetErrors().GetCount() + font->report.GetWarnings().GetCount(), 0)
        << t1test::Messages(font->report);
    // fontTools reads the three entries from the Type 1 original and from the conversion.
    const std::string facts =
        fonttest::Python(R"(
import sys
from fontTools.cffLib import CFFFontSet
from fontTools.t1Lib import T1Font
t1 = T1Font(sys.argv[1])
t1.parse()
s = CFFFontSet()
s.decompile(open(sys.argv[2], 'rb'), None)
top = s[s.fontNames[0]]
for key in ['PaintType', 'StrokeWidth', 'FontMatrix']:
    print(key, t1[key] == getattr(top, key), t1[key])
)",
                         "'" + FixturePath("Stroked.pfb") + "' '" + font->cffPath + "'");
    // The script prints True only if fontTools reads equal values from both programs; the values
    // after it guard against both being wrong in the same way.
    EXPECT_EQ(facts, "PaintType True 2\nStrokeWidth True 12.5\n"
                     "FontMatrix True [0.0008, 0, 0.0002, 0.0008, 0.05, -0.0205]\n");
    // FreeType draws both with the matrix, translation included (62 units right, 26 down).
    t1test::Face converted;
    ASSERT_TRUE(converted.OpenMemory(font->cff));
    EXPECT_EQ(t1test::CompareOutlines(font->face.Get(), converted.Get()), "");
    t1test::Outline glyphA;
    // The glyph is looked up by name, so the check doesn't depend on the order of glyphs in the
    // conversion.
    ASSERT_TRUE(
        t1test::LoadOutline(converted.Get(), FT_Get_Name_Index(converted.Get(), "A"), glyphA));
    ASSERT_FALSE(glyphA.points.empty());
    // "A" starts at (30, 0) in its charstring: 0.074 and -0.0205 em, whole units of 1/1250 em.
    EXPECT_EQ(glyphA.points[0].x, 30 + 62);
    // The vertical shift is -0.0205 * 1250 = -25.625 units, which rounds to -26.
    EXPECT_EQ(glyphA.points[0].y, -26);
}

// The stroked font's StrokeWidth and FontMatrix are read from its program however FreeType
// holds it: as the PFB file, and as the program without segment headers (as a document embeds
// it), from a file and from memory, which is read in place: the entries of the PFB's conversion
// every way.
TEST(GFType1ToCFFTest, StrokeWidthAndMatrixAreReadWhereverTheProgramIsHeld) {
    // Two-byte DICT operators start with 12 and are numbered here as 12 * 256 plus the second
    // byte: 3072 + 8 is StrokeWidth and 3072 + 7 is FontMatrix.
    const uint16_t strokeWidth = 3072 + 8;
    const uint16_t fontMatrix = 3072 + 7;
    auto pfb = Convert("Stroked.pfb");
    ASSERT_TRUE(pfb->set) << t1test::Messages(pfb->report);
    const GFCFFDict& reference = *pfb->set->topDicts.GetDict(0);
    // EntryHex returns "none" for a missing entry, so without these two checks the comparisons
    // below would pass if both conversions lacked it.
    ASSERT_NE(EntryHex(reference, strokeWidth), "none");
    ASSERT_NE(EntryHex(reference, fontMatrix), "none");
    // The program: the bytes of the PFB's text and binary segments, one after the other.
    const std::string segments = fonttest::ReadWholeFile(FixturePath("Stroked.pfb"));
    std::string program;
    // A PFB segment has a 6-byte header: 0x80, a type and a length. Types 1 and 2 carry text and
    // binary data; the end marker has type 3 and stops the loop, as do fewer than six remaining
    // bytes.
    for (size_t at = 0; at + 6 <= segments.size() && uint8_t(segments[at]) == 0x80 &&
                        (segments[at + 1] == 1 || segments[at + 1] == 2);) {
        size_t length = 0;
        // The length is little-endian, so the loop starts at its last byte. The bytes 10 02 00 00
        // in hex give 0x210, or 528.
        for (int32_t k = 3; k >= 0; --k)
            length = length * 256 + uint8_t(segments[at + 2 + size_t(k)]);
        // A length that runs past the file has to stop the test here; append would quietly take
        // fewer bytes.
        ASSERT_LE(at + 6 + length, segments.size());
        program.append(segments, at + 6, length);
        at += 6 + length;
    }
    // Without segment headers the program has to begin with the usual Type 1 comment, which shows
    // that the first header was cut off at the right place.
    ASSERT_EQ(program.compare(0, 2, "%!"), 0);
    const std::string path = fonttest::ScratchPath("Stroked-program.pfa");
    fonttest::WriteWholeFile(path, program);
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "from a file");
        t1test::Face face;
        // The string is declared outside the loop, so it outlives the face that reads from it in
        // place.
        ASSERT_TRUE(inMemory ? face.OpenMemory(program) : face.OpenFile(path));
        GFReport report;
        GFType1ToCFF converter(face.Get());
        const std::unique_ptr<GFCFFFontSet> set = converter.Convert(&report, true, true);
        ASSERT_TRUE(set) << t1test::Messages(report);
        const GFCFFDict& top = *set->topDicts.GetDict(0);
        EXPECT_EQ(EntryHex(top, strokeWidth), EntryHex(reference, strokeWidth));
        EXPECT_EQ(EntryHex(top, fontMatrix), EntryHex(reference, fontMatrix));
    }
}

// The third coefficient expected is the slant times the scale, 0.3 * 0.0008 = 0.00024. Rounding to
// eight places hides the small remainder of the 16.16 slant. StrokeWidth has to be absent, as this
// font defines none that differs from the default.
TEST(GFType1ToCFFTest, MatrixFreeTypeDrawsWithIsKeptWhenTheDictionarysOwnDiffers) {
    // FreeType draws this font with a matrix that is not the font dictionary's: the conversion
    // keeps FreeType's (slant 0.3, without translation), coefficients in their places.
    auto font = Convert("InnerMatrix.pfb");
    ASSERT_TRUE(font->set) << t1test::Messages(font->report);
    t1test::Face converted;
    ASSERT_TRUE(converted.OpenMemory(font->cff));
    EXPECT_EQ(t1test::CompareOutlines(font->face.Get(), converted.Get()), "");
    // FreeType holds the slant in 16.16.
    EXPECT_EQ(FontTools(font->cffPath,
                        "print([round(v, 8) for v in raw['FontMatrix']], 'StrokeWidth' in raw)\n"),
              "[0.0008, 0, 0.00024, 0.0008, 0, 0] False\n");
}

TEST(GFType1ToCFFTest, Type1CharstringsStayWithoutConversion) {
    auto font = Convert("Rich.pfb", false, false);
    ASSERT_TRUE(font->set) << t1test::Messages(font->report);
    const GFCFFDict& top = *font->set->topDicts.GetDict(0);
    // Operator 12 6 is CharstringType, and "8C" is 1. The default is 2, so a program that keeps
    // Type 1 charstrings has to say so.
    EXPECT_EQ(EntryHex(top, 3072 + 6), "8C");
    // FindValue gives a null pointer for a missing operator, and the cast keeps it null, so the
    // check below catches a missing Private DICT.
    const auto* priv = static_cast<const GFCFFDict*>(top.FindValue(kCFFOpPrivate));
    ASSERT_TRUE(priv);
    const auto* subrs = static_cast<const GFCFFIndex*>(priv->FindValue(kCFFOpSubrs));
    ASSERT_TRUE(subrs);
    // The subroutines are kept too: charstrings that weren't converted still call them by number.
    EXPECT_EQ(subrs->GetCount(), 6);
    // The charstrings as fontTools decrypts them, lenIV bytes removed.
    const std::string expected = fonttest::Python(R"(
import sys
from fontTools.t1Lib import T1Font
f = T1Font(sys.argv[1])
f.parse()
for name in ['.notdef', 'A', 'D']:
    cs = f['CharStrings'][name]
    cs.compile()
    print(cs.bytecode.hex())
print(f['Private']['Subrs'][4].bytecode.hex() if f['Private']['Subrs'][4].bytecode else '')
)",
                                                  FixturePath("Rich.pfb"));
    const auto* charStrings = static_cast<const GFCFFIndex*>(top.FindValue(kCFFOpCharStrings));
    ASSERT_TRUE(charStrings);
    std::string actual;
    // In this font's charset, glyphs 0, 2 and 7 are .notdef, A and D, the names the script prints,
    // in the same order.
    for (int32_t glyph : {0, 2, 7}) {
        GBuffer item;
        charStrings->GetItem(glyph, item);
        for (int32_t i = 0; i < item.Length(); ++i) {
            char hex[3];
            // Lower-case digits match what Python's hex() prints.
            std::snprintf(hex, sizeof hex, "%02x", uint8_t(item.Data()[i]));
            actual += hex;
        }
        actual += "\n";
    }
    EXPECT_EQ(expected.substr(0, actual.size()), actual);
}

// A font with only .notdef shows which entries shrink to a predefined number and which are left
// out altogether.
TEST(GFType1ToCFFTest, DefaultsAndPredefinedForms) {
    auto font = Convert("NotdefOnly.pfa");
    ASSERT_TRUE(font->set) << t1test::Messages(font->report);
    const GFCFFDict& top = *font->set->topDicts.GetDict(0);
    // One glyph: the predefined charset 0, one CharStrings item.
    EXPECT_EQ(EntryHex(top, kCFFOpCharset), "8B");
    // An operand here means that the 0 is the number of a predefined charset, not an offset to a
    // charset table that would have to be written.
    EXPECT_EQ(top.GetEntryKind(top.FindOperator(kCFFOpCharset)), CFFEntryKind::Operands);
    const auto* charStrings = static_cast<const GFCFFIndex*>(top.FindValue(kCFFOpCharStrings));
    ASSERT_TRUE(charStrings);
    EXPECT_EQ(charStrings->GetCount(), 1);
    // The value is 1, the number of the predefined Expert encoding.
    EXPECT_EQ(EntryHex(top, kCFFOpEncoding), "8C");
    // Operator 5 is FontBBox, which is left out when it equals the default of four zeros.
    EXPECT_EQ(EntryHex(top, 5), "none");
    // Operator 12 21 is PostScript, the entry that carries the FSType text in the Rich font; here
    // there is no such text.
    EXPECT_EQ(EntryHex(top, 3072 + 21), "none");
    // Operator 12 3 is UnderlinePosition. The byte 0x31 is 49, and 49 - 139 = -90, which differs
    // from the default of -100 and so has to be written.
    EXPECT_EQ(EntryHex(top, 3072 + 3), "31");
    const std::string facts = FontTools(font->cffPath, R"(
print(raw.get('FontMatrix'))
)");
    // A scale of 0.002 means 500 units per em. It isn't the default 0.001, so the matrix has to be
    // in the DICT.
    EXPECT_EQ(facts, "[0.002, 0, 0, 0.002, 0, 0]\n");
}

TEST(GFType1ToCFFTest, EncodingsFromTheFontsCharmaps) {
    {
        // Codes 65 and 97 reach one glyph: the lower code is kept.
        auto font = Convert("Custom.pfb");
        ASSERT_TRUE(font->set) << t1test::Messages(font->report);
        // Code 97 reads as .notdef, so the second code isn't added as a supplement to the
        // encoding.
        EXPECT_EQ(FontTools(font->cffPath, "e = top.Encoding\nprint(e[65], e[66], e[97])\n"),
                  "A B .notdef\n");
    }
    {
        // An array that names no glyph is the Standard encoding, as one operand.
        auto font = Convert("NotdefEncoding.pfb");
        ASSERT_TRUE(font->set) << t1test::Messages(font->report);
        const GFCFFDict& top = *font->set->topDicts.GetDict(0);
        // The value is 0, the number of the predefined Standard encoding; the check after it makes
        // sure that it isn't taken for an offset.
        EXPECT_EQ(EntryHex(top, kCFFOpEncoding), "8B");
        EXPECT_EQ(top.GetEntryKind(top.FindOperator(kCFFOpEncoding)), CFFEntryKind::Operands);
    }
    {
        auto font = Convert("Latin1.pfb");
        ASSERT_TRUE(font->set) << t1test::Messages(font->report);
        // Code 233 is eacute in Latin-1 but not in the Standard encoding, so this glyph shows that
        // the font's own encoding was carried over.
        EXPECT_EQ(FontTools(font->cffPath, "e = top.Encoding\nprint(e[65], e[233])\n"),
                  "A eacute\n");
    }
}

TEST(GFType1ToCFFTest, CIDFontBecomesCIDKeyedCFF) {
    auto font = Convert("TestCID.cid");
    ASSERT_TRUE(font->set) << t1test::Messages(font->report);
    EXPECT_EQ(font->report.GetErrors().GetCount() + font->report.GetWarnings().GetCount(), 0)
        << t1test::Messages(font->report);
    // The first key is printed by itself because CFF requires ROS to be the first operator of a
    // CID-keyed Top DICT. The length of Subrs is read only if the entry exists, since the second
    // font DICT has none.
    const std::string facts = FontTools(font->cffPath, R"(
print(list(raw.keys())[0])
print(top.ROS, top.FontName, top.CIDFontVersion, top.XUID, top.Notice, top.FullName)
print(top.charset)
print(top.FDSelect.gidArray)
for fd in top.FDArray:
    p = fd.Private.rawDict
    print(p.get('StdHW'), 'Subrs' in p, len(fd.Private.Subrs) if 'Subrs' in p else 0,
          'FontMatrix' in fd.rawDict, 'FontName' in fd.rawDict)
cs = top.CharStrings['cid00002']
cs.decompile()
print(cs.program)
)");
    EXPECT_EQ(facts, R"(ROS
('Adobe', 'Identity', 0) TestCID-Regular 1.5 [1, 11, 9273828] Fixture CID notice Fixture CID
['.notdef', 'cid00001', 'cid00002', 'cid00004']
[0, 0, 0, 1]
50 True 2 False False
51 False 0 False False
['endchar']
)");
    // Every kept CID draws as the CIDFont's glyph of that CID (FreeType loads the glyphs of a
    // CID-keyed CFF program by CID).
    t1test::Face converted;
    ASSERT_TRUE(converted.OpenMemory(font->cff));
    // CID 3 has no glyph and is dropped, so glyph index and CID part ways at the end: glyph 3 is
    // CID 4. FDSelect is indexed by glyph, and its last value, 1, therefore belongs to CID 4.
    const FT_UInt cids[] = {0, 1, 2, 4};
    for (FT_UInt glyph = 0; glyph < 4; ++glyph) {
        FT_UInt cid = 0;
        // FreeType functions return 0 on success; after an error the CID would still be 0 and the
        // comparison below would mislead.
        ASSERT_EQ(FT_Get_CID_From_Glyph_Index(converted.Get(), glyph, &cid), 0);
        EXPECT_EQ(cid, cids[glyph]);
        SCOPED_TRACE(cid);
        t1test::Outline expected;
        t1test::Outline actual;
        ASSERT_TRUE(t1test::LoadOutline(font->face.Get(), cid, expected));
        ASSERT_TRUE(t1test::LoadOutline(converted.Get(), cid, actual));
        EXPECT_EQ(actual.contours, expected.contours);
        EXPECT_EQ(actual.points.size(), expected.points.size());
        // The size check above doesn't stop the test, so the loop is bounded by both outlines and
        // can't read past the shorter one.
        for (size_t i = 0; i < expected.points.size() && i < actual.points.size(); ++i) {
            // One unit of difference is allowed for coordinates and advance, as the two charstring
            // forms are scaled and rounded on separate paths.
            EXPECT_NEAR(actual.points[i].x, expected.points[i].x, 1);
            EXPECT_NEAR(actual.points[i].y, expected.points[i].y, 1);
        }
        EXPECT_NEAR(actual.advance, expected.advance, 1);
    }
}

// Neither the conversion to Type 2 nor the check is asked for, so the subroutine bytes can be
// compared as they were stored. Both files have to give the same bytes, without anything in front
// of them.
TEST(GFType1ToCFFTest, CIDSubroutinesLoseTheirLenIVBytes) {
    const struct {
        const char* file;
        const char* subr;
    } cases[] = {
        {"TestCID.cid", "300 0 rlineto 0 300 rlineto return"},
        {"PlainCharstrings.cid", "300 0 rlineto 0 300 rlineto return"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto font = Convert(c.file, false, false);
        ASSERT_TRUE(font->set) << t1test::Messages(font->report);
        const GFCFFDict& top = *font->set->topDicts.GetDict(0);
        const auto* fdArray = static_cast<const GFCFFDictIndex*>(top.FindValue(kCFFOpFDArray));
        ASSERT_TRUE(fdArray);
        // In a CID-keyed font the subroutines belong to a font DICT, so the way leads from FDArray
        // through its first DICT to Private and then to Subrs.
        const auto* priv =
            static_cast<const GFCFFDict*>(fdArray->GetDict(0)->FindValue(kCFFOpPrivate));
        ASSERT_TRUE(priv);
        const auto* subrs = static_cast<const GFCFFIndex*>(priv->FindValue(kCFFOpSubrs));
        ASSERT_TRUE(subrs);
        GBuffer item;
        // Item 1 is the second subroutine, as the index counts from 0.
        subrs->GetItem(1, item);
        const cstest::Bytes expected = cstest::Charstring(c.subr);
        EXPECT_EQ(GBuffer::ToStdString(item), std::string(expected.begin(), expected.end()));
    }
}

TEST(GFType1ToCFFTest, BrokenCIDDataIsReported) {
    const char* const files[] = {"HugeCount.cid", "BadEntry.cid", "ShortGlyph.cid",
                                 "ShortSubr.cid"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // Read directly: FreeType may refuse some of these before any conversion.
        const std::string bytes = fonttest::ReadWholeFile(FixturePath(file));
        GFCIDFontProgram program;
        std::string reason;
        const bool read = GFCIDFontReader::Read(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                int64_t(bytes.size()), program, reason);
        // Only these two files have to be refused by the reader itself. For the other two the
        // result isn't checked here, and the conversion below has to report the problem.
        if (std::string(file) == "HugeCount.cid" || std::string(file) == "ShortSubr.cid") {
            EXPECT_FALSE(read);
        }
        t1test::Face face;
        // A face that FreeType refuses can't reach the converter, so for that file the direct read
        // above is the whole test.
        if (!face.OpenFile(FixturePath(file)))
            continue;
        GFType1ToCFF converter(face.Get());
        GFReport report;
        // With an ordinary report, a failure comes back as a null set and leaves its reason in the
        // messages.
        EXPECT_FALSE(converter.Convert(&report, true, false));
        EXPECT_NE(t1test::Messages(report).find("could not read CID data"), std::string::npos)
            << t1test::Messages(report);
    }
    // Cut anywhere before its data, a program has no data section to read; without glyph
    // offsets, or with more CIDs than a CFF font holds, it has no glyphs to give.
    const std::string whole = fonttest::ReadWholeFile(FixturePath("TestCID.cid"));
    const std::pair<const char*, const char*> edits[] = {
        {"/GDBytes 4 def", "/GDBytes 0 def"},
        {"/CIDCount 5 def", "/CIDCount 70000 def"},
        {"/FDBytes 1 def", "/FDBytes 5 def"},
    };
    for (const auto& [from, to] : edits) {
        SCOPED_TRACE(to);
        std::string edited = whole;
        // Without this check, a changed fixture would make replace throw on a missing text instead
        // of failing with the name of the edit.
        ASSERT_NE(edited.find(from), std::string::npos);
        edited.replace(edited.find(from), std::string(from).size(), to);
        GFCIDFontProgram program;
        std::string reason;
        EXPECT_FALSE(GFCIDFontReader::Read(reinterpret_cast<const uint8_t*>(edited.data()),
                                           int64_t(edited.size()), program, reason));
    }
    // The three lengths are an empty program, one cut inside its first bytes, and one that ends
    // just before the word StartData, with its whole clear text in place.
    for (size_t cut : {size_t(0), size_t(10), whole.find("StartData")}) {
        GFCIDFontProgram program;
        std::string reason;
        EXPECT_FALSE(GFCIDFontReader::Read(reinterpret_cast<const uint8_t*>(whole.data()),
                                           int64_t(cut), program, reason));
    }
}

TEST(GFType1ToCFFTest, ExceptionSinkEndsAtTheFirstProblem) {
    t1test::Face face;
    ASSERT_TRUE(face.OpenFile(FixturePath("BadEntry.cid")));
    GFType1ToCFF converter(face.Get());
    GFReportException sink;
    // This sink throws when a problem is reported, so the exception passes out of Convert instead
    // of a null set coming back.
    EXPECT_THROW(converter.Convert(&sink, true, false), GFException);
    // The error was recorded before the throw, and a count of one shows that the conversion went
    // no further.
    EXPECT_EQ(sink.GetErrors().GetCount(), 1);
}

} // namespace

namespace {

TEST(GFType1ToCFFTest, MultipleMasterFontIsDrawnAtItsCurrentInstance) {
    // The blend of glyph "A" starts it at 100 + 0.25 * 200 only with the face's two weights.
    auto font = Convert("TwoMasters.pfb");
    ASSERT_TRUE(font->set) << t1test::Messages(font->report);
    EXPECT_EQ(font->report.GetErrors().GetCount() + font->report.GetWarnings().GetCount(), 0)
        << t1test::Messages(font->report);
    t1test::Face converted;
    ASSERT_TRUE(converted.OpenMemory(font->cff));
    EXPECT_EQ(t1test::CompareOutlines(font->face.Get(), converted.Get()), "");
    t1test::Outline outline;
    // Glyph 1 is "A". Its base value is 100 and the second master adds 200 at weight 0.25, so the
    // first point is at 100 + 50 = 150.
    ASSERT_TRUE(t1test::LoadOutline(converted.Get(), 1, outline));
    ASSERT_FALSE(outline.points.empty());
    EXPECT_EQ(outline.points[0].x, 150);
}

} // namespace

namespace {

TEST(GFType1ToCFFTest, FontManagementEntryConvertsOnlyMultipleMastersToType2) {
    // The same font is used in both cases, so the result depends on the flag and not on what the
    // font holds. Without the flag CharstringType is written as 1; with it the charstrings are
    // Type 2, the default, and the entry is left out.
    const struct {
        bool multipleMaster;
        const char* charstringType;
    } cases[] = {{false, "8C"}, {true, "none"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multipleMaster);
        t1test::Face face;
        ASSERT_TRUE(face.OpenFile(FixturePath("Rich.pfb")));
        GFReport report;
        std::unique_ptr<GFCFFFontSet> set =
            ConvertType1ToCFF(face.Get(), c.multipleMaster, true, &report);
        ASSERT_TRUE(set) << t1test::Messages(report);
        EXPECT_EQ(EntryHex(*set->topDicts.GetDict(0), 3072 + 6), c.charstringType);
    }
}

} // namespace
