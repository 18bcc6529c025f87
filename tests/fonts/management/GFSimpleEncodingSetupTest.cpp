/*
 * Checks how a simple encoding is set up in three ways: from the entries of a font dictionary,
 * from an opened font program, and from a text that the font has to show. The setup functions take
 * the encoding as their last argument and fill it in place, so the tests create one, pass it in
 * and read back its base encoding name, inner glyph encoding, lookup mode, differences and font.
 * For the dictionary the expected values stand in a table. For the text-driven cases Python's
 * codecs and fontTools confirm which characters and glyph names belong to which encoding.
 */
#include "fonts/management/GFSimpleEncodingSetup.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "tests/TestTools.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/fonts/management/EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace cmaptest;

namespace {

constexpr const char* kC059 = "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf";

// Builds the string from pointer and length, so the bytes need no terminating zero.
std::string FSimpleEncodingSetupText(const GBuffer& bytes) {
    return std::string(bytes.Data(), static_cast<size_t>(bytes.Length()));
}

// Opens face 0 of the file. A file that cannot be opened gives an empty font instead of an error,
// which is why the tests assert that the font is not empty before they use it.
GFFont FSimpleEncodingSetupFaceOf(const char* path) {
    const GSharedObject<GFFontImp> face = GFGetFontLoader().OpenFontFromFile(GPathName(path), 0);
    return face.IsNull() ? GFFont() : GFFont(face.Get());
}

GString FSimpleEncodingSetupUtf8Text(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

// Joins the piece to itself the given number of times; zero or a negative count gives an empty
// string.
std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// One row of the dictionary table: the fields from fontName to differences are the input of
// SetupSimpleEncoding, and the last three are what must be read back. An empty base means that the
// dictionary names no encoding.
struct DictionaryCase {
    const char* what;
    const char* fontName;
    bool trueType;
    bool symbolMapOnly;
    bool symbolic;
    bool nonsymbolic;
    bool embedded;
    const char* base;
    // Adds a valid difference for code 65 to the input and is also the expected answer of
    // HasDifferences.
    bool differences;
    const char* expectedBase;
    const char* glyphEncodingBase; // "-" when none is kept
    // The expected lookup mode, which the inner glyph encoding must share when there is one.
    int32_t mode;
};

TEST(GFSimpleEncodingSetupTest, FillsTheEncodingFromTheFontDictionary) {
    // Rows that differ in one input show what that input decides. For the symbolic TrueType font
    // with MacRomanEncoding, the inner encoding is WinAnsiEncoding with mode 2. Setting
    // symbolMapOnly turns the inner one into BuiltInEncoding and leaves the mode at 2, while
    // clearing embedded keeps WinAnsiEncoding and gives mode 0.
    const std::vector<DictionaryCase> cases = {
        {"Type 1, no base, symbolic", "F", false, false, true, false, true, "", false,
         "BuiltInEncoding", "-", 2},
        // StandardEncoding is not among the names kept, so it turns into the built-in encoding.
        {"Type 1, no base", "F", false, false, false, true, true, "", false, "BuiltInEncoding",
         "-", 2},
        {"Type 1, MacExpert", "F", false, false, false, true, true, "MacExpertEncoding", true,
         "MacExpertEncoding", "-", 2},
        {"Type 1, another name", "F", false, false, false, true, true, "StandardEncoding", false,
         "BuiltInEncoding", "-", 2},
        {"TrueType, nothing stated", "F", true, false, false, false, false, "", false,
         "BuiltInEncoding", "-", 2},
        {"TrueType Symbol, not symbolic", "Symbol", true, false, false, true, true,
         "StandardEncoding", false, "StandardEncoding", "-", 1},
        {"TrueType Symbol, symbolic", "Symbol", true, false, true, true, true, "WinAnsiEncoding",
         false, "WinAnsiEncoding", "-", 0},
        {"TrueType, MacExpert", "Arial", true, false, false, true, false, "MacExpertEncoding",
         false, "NoEncoding", "-", 0},
        {"TrueType, unknown name, embedded", "Arial", true, false, false, true, true, "Foo", false,
         "StandardEncoding", "-", 2},
        {"symbolic TrueType, MacRoman", "X", true, false, true, false, true, "MacRomanEncoding",
         false, "MacRomanEncoding", "WinAnsiEncoding", 2},
        {"symbolic TrueType, MacRoman, symbol map only", "X", true, true, true, false, true,
         "MacRomanEncoding", false, "MacRomanEncoding", "BuiltInEncoding", 2},
        {"symbolic TrueType, MacRoman, not embedded", "X", true, false, true, false, false,
         "MacRomanEncoding", false, "MacRomanEncoding", "WinAnsiEncoding", 0},
        {"symbolic TrueType with differences", "X", true, false, true, false, false,
         "StandardEncoding", true, "WinAnsiEncoding", "WinAnsiEncoding", 0},
        {"symbolic TrueType, another name", "X", true, false, true, true, false, "StandardEncoding",
         false, "BuiltInEncoding", "-", 2},
        {"symbolic TrueType, nothing stated", "X", true, false, true, false, true, "", false,
         "BuiltInEncoding", "-", 2},
    };
    for (const DictionaryCase& row : cases) {
        SCOPED_TRACE(row.what);
        GFDifferences differences;
        if (row.differences)
            differences.Set(65, GBuffer("Aring"));
        // Code 300 does not fit in one byte, so setup has to drop it. In rows without differences
        // it is the only entry passed in, and HasDifferences must still be false.
        differences.Set(300, GBuffer("ignored"));
        GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
        // Left over from before the setup call. Setup must replace the old differences and not
        // merge into them, so code 66 has to be gone afterwards.
        encoding->SetDifference(66, GBuffer("stale"));
        // Code 0x41 maps to U+00C5, the character of the glyph name Aring that some rows set at
        // the same code, 65.
        const GFCMapUnicode toUnicode = enctest::ToUnicodeCMap({"<00> <FF>"}, {"<41> <00C5>"});
        SetupSimpleEncoding(GBuffer(row.fontName), row.trueType, row.symbolMapOnly, row.symbolic,
                            row.nonsymbolic, row.embedded, GBuffer(row.base), differences,
                            toUnicode, *encoding);
        EXPECT_EQ(FSimpleEncodingSetupText(encoding->GetBaseEncodingName()), row.expectedBase);
        const GFEncodingSimple* glyphs = encoding->GetGlyphEncoding();
        // A missing inner encoding is turned into "-", so that one comparison covers both its
        // absence and its name.
        EXPECT_EQ(glyphs ? FSimpleEncodingSetupText(glyphs->GetBaseEncodingName()) : "-",
                  row.glyphEncodingBase);
        EXPECT_EQ(encoding->GetGlyphLookupMode(), row.mode);
        if (glyphs) {
            EXPECT_EQ(glyphs->GetGlyphLookupMode(), row.mode);
        }
        EXPECT_EQ(encoding->HasDifferences(), row.differences);
        EXPECT_EQ(encoding->FindDifference(66), nullptr);
        EXPECT_TRUE(encoding->HasToUnicodeCMap());
    }
}

TEST(GFSimpleEncodingSetupTest, TakesNameKindAndMapsFromTheProgram) {
    // fontTools lists DejaVu Sans's character maps as (0,3) (0,4) (1,0) (3,1) (3,10): an Apple
    // Roman map beside Unicode ones.
    const GFFont font = FSimpleEncodingSetupFaceOf(fonttest::kDejaVuSans);
    ASSERT_FALSE(font.IsEmpty());
    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    // No font name, TrueType flag or symbol map flag is passed, so these have to come from the
    // font itself. The inner WinAnsiEncoding expected below is the table's result for an embedded
    // symbolic TrueType font with MacRomanEncoding that has more than a symbol map.
    SetupSimpleEncodingForProgram(font, true, false, true, GBuffer("MacRomanEncoding"),
                                  GFDifferences(), GFCMapUnicode(), *encoding);
    EXPECT_TRUE(encoding->HasFont());
    // Must stop the test on failure, because the lines below use the pointer.
    ASSERT_NE(encoding->GetGlyphEncoding(), nullptr);
    EXPECT_EQ(FSimpleEncodingSetupText(encoding->GetGlyphEncoding()->GetBaseEncodingName()),
              "WinAnsiEncoding");
    // The font has to reach the inner encoding as well as the outer one.
    EXPECT_TRUE(encoding->GetGlyphEncoding()->HasFont());

    GSharedObject<GFEncodingSimple> without(new GFEncodingSimple);
    // Same input as the table row "TrueType Symbol, not symbolic", so the same mode 1 is expected.
    // With no program at hand, the encoding must end up without a font.
    SetupSimpleEncodingWithoutProgram(GBuffer("Symbol"), true, false, true, true,
                                      GBuffer("StandardEncoding"), GFDifferences(), GFCMapUnicode(),
                                      *without);
    EXPECT_EQ(without->GetGlyphLookupMode(), 1);
    EXPECT_FALSE(without->HasFont());
}

TEST(GFSimpleEncodingSetupTest, ChoosesTheBaseEncodingOfATrueTypeFontByTheText) {
    QZV_NEED_TOOLS(fonttest::kPython);
    // Python's codecs say which encodings hold the characters: "Š" only cp1252, "ı" only
    // mac_roman, "A" both.
    EXPECT_EQ(fonttest::Python("import sys\nfor c in '\\u0160\\u0131A':\n"
                               "    r = []\n"
                               "    for e in ('cp1252', 'mac_roman'):\n"
                               "        try:\n"
                               "            c.encode(e); r.append(e)\n"
                               "        except UnicodeError:\n"
                               "            pass\n"
                               "    print(' '.join(r))"),
              "cp1252\nmac_roman\ncp1252 mac_roman\n");
    struct Row {
        const char* what;
        const char* font;
        // Permits the built-in encoding but does not force it: the font with an Apple Roman map
        // gets it, while the one with only Unicode maps is still decided by its text.
        bool builtIn;
        std::string text;
        const char* base;
    };
    // IPAGothic has Unicode maps only (fontTools: (0,3) (3,1) (3,10)): character-map kind 0.
    const std::vector<Row> rows = {
        {"built-in allowed, Apple Roman map", fonttest::kDejaVuSans, true, "A", "BuiltInEncoding"},
        {"built-in allowed, Unicode maps only", fonttest::kIPAGothic, true,
         Repeated("\xC5\xA0", 60), "WinAnsiEncoding"},
        {"MacRoman holds more", fonttest::kIPAGothic, false, Repeated("\xC4\xB1", 60),
         "MacRomanEncoding"},
        {"a tie keeps WinAnsi", fonttest::kIPAGothic, false, Repeated("A", 60), "WinAnsiEncoding"},
    };
    // The byte pairs in the rows are UTF-8. Sixty times U+0160 fits only WinAnsi and sixty times
    // U+0131 fits only MacRoman, so each text picks its encoding. Sixty times "A" fits both
    // equally, and WinAnsi wins the tie.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const GFFont font = FSimpleEncodingSetupFaceOf(row.font);
        ASSERT_FALSE(font.IsEmpty());
        GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
        BuildSimpleEncodingForText(font, row.builtIn, FSimpleEncodingSetupUtf8Text(row.text),
                                   *encoding);
        EXPECT_EQ(FSimpleEncodingSetupText(encoding->GetBaseEncodingName()), row.base);
        // For these fonts the text only selects a base encoding; no single codes are reassigned.
        EXPECT_FALSE(encoding->HasDifferences());
    }
    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    // An empty font must be refused with an exception, even though the built-in encoding is
    // permitted and the text is simple.
    EXPECT_EQ(ThrownFontCode([&] {
                  BuildSimpleEncodingForText(GFFont(), true, FSimpleEncodingSetupUtf8Text("A"),
                                             *encoding);
              }),
              GFException::kNoData);
}

// A CFF program of more glyph names than free codes: the names WinAnsi codes keep their codes,
// the names the text needs get free ones, and the fixed names stay where they are.
TEST(GFSimpleEncodingSetupTest, AssignsGlyphNamesOfOtherPrograms) {
    QZV_NEED_TOOLS(fonttest::kPython);
    const GFFont font = FSimpleEncodingSetupFaceOf(kC059);
    ASSERT_FALSE(font.IsEmpty());
    // fontTools: the program's glyph names, and those of them that cp1252 characters have in
    // the Adobe glyph list.
    std::istringstream facts(fonttest::Python(
        "import sys\nfrom fontTools.ttLib import TTFont\nfrom fontTools import agl\n"
        "names = TTFont(sys.argv[1]).getGlyphOrder()\n"
        "win = set()\n"
        "for code in range(256):\n"
        "    try:\n"
        "        ch = bytes([code]).decode('cp1252')\n"
        "    except UnicodeError:\n"
        "        continue\n"
        "    if ord(ch) in agl.UV2AGL: win.add(agl.UV2AGL[ord(ch)])\n"
        "print(len(names))\n"
        "print(' '.join(n for n in names if n in win))",
        kC059));
    // The output is read in the order it was printed: first the glyph count, then the names up to
    // the end.
    int glyphCount = 0;
    facts >> glyphCount;
    // The font needs more names than there are codes, or the closing check for 256 different names
    // could not hold.
    ASSERT_GT(glyphCount, 300);
    std::set<std::string> winAnsiNames;
    for (std::string name; facts >> name;)
        winAnsiNames.insert(name);
    // Guards against an empty or short list from Python, with which the loop over these names
    // would pass while checking little or nothing.
    ASSERT_GT(winAnsiNames.size(), 150u);

    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    // "Ł" is Lslash, which WinAnsi lacks.
    BuildSimpleEncodingForText(font, true, FSimpleEncodingSetupUtf8Text("\xC5\x81"), *encoding);
    EXPECT_EQ(FSimpleEncodingSetupText(encoding->GetBaseEncodingName()), "WinAnsiEncoding");
    // A set counts a name once however many codes lead to it. A size of 256 therefore proves that
    // every code has a name and that no two codes share one.
    std::set<std::string> reached;
    for (int code = 0; code < 256; ++code) {
        GBuffer name;
        // Asks for the name through the encoding, so it does not matter whether it comes from the
        // base encoding or from a difference. A code without a name adds nothing to the set.
        if (encoding->CodeToGlyphName(GShortString(static_cast<unsigned char>(code)), name))
            reached.insert(FSimpleEncodingSetupText(name));
    }
    for (const std::string& name : winAnsiNames)
        EXPECT_EQ(reached.count(name), 1u) << name;
    // WinAnsi has no code for this name, so it can only be here because the text asked for it and
    // it was given a free code.
    EXPECT_EQ(reached.count("Lslash"), 1u);
    GBuffer name;
    // The set does not tell which code a name came from, so the two fixed places, 0 and 32, are
    // checked one by one.
    ASSERT_TRUE(encoding->CodeToGlyphName(GShortString(static_cast<unsigned char>(0)), name));
    EXPECT_EQ(FSimpleEncodingSetupText(name), ".notdef");
    ASSERT_TRUE(encoding->CodeToGlyphName(GShortString(static_cast<unsigned char>(32)), name));
    EXPECT_EQ(FSimpleEncodingSetupText(name), "space");
    // Every code names a glyph: there are more names than codes.
    EXPECT_EQ(reached.size(), 256u);
}

} // namespace
