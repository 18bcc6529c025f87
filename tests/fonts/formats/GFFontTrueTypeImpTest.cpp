/*
 * Checks how TrueType fonts choose their character maps and answer for names, vertical forms and
 * vendors. Most questions go through the public handle; lookups by Unicode value go to the
 * implementation behind it. Small fixtures have a known glyph order, so their expected glyph
 * numbers are written out. Larger fonts are read by a fontTools script whose output is parsed back
 * and compared, so those expectations follow the font file in use.
 */
#include "fonts/formats/GFFontTrueTypeImp.h"

#include "core/files/GPathName.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFSfntNames.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontTrueType.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

GFFontTrueType OpenTrueType(const std::string& path) {
    return GFFontTrueType(GFParsedStream(GPathName(path.c_str())));
}

int32_t FFontTrueTypeImpFind(const GFFontTrueType& font, uint32_t unicode, int32_t variant) {
    // Values up to 0xFFFF are passed as two bytes and higher ones as four, so 0x41 takes two and
    // 0x1D400 takes four. A value without a glyph comes back as -1.
    return font.GetImp()->FindGlyphByUnicode(GShortString(unicode, unicode < 0x10000 ? 2 : 4),
                                             variant);
}

TEST(GFFontTrueTypeImpTest, CharMapsInTheirOrderOfTrust) {
    // Glyph 1 is the first glyph after .notdef in every fixture.
    const struct {
        // variant0 and variant1 are the glyphs expected when the lookup is made with variant 0 and
        // 1. In the font with the distrusted Macintosh subtable, 0x41 is absent for variant 0 and
        // found for variant 1, while 0x4E00 from the Unicode subtable is found by both.
        const char* name;
        const char* file;
        uint32_t unicode;
        int32_t variant0;
        int32_t variant1;
    } cases[] = {
        {"Windows subtable present: Macintosh unused", "mac_and_win.ttf", 0x41, 1, 1},
        {"only a Macintosh subtable: trusted", "mac_only.ttf", 0x42, 2, 2},
        {"Macintosh disagrees on 40 glyphs: secondary", "mac_untrusted.ttf", 0x41, -1, 1},
        {"Unicode subtable still primary", "mac_untrusted.ttf", 0x4E00, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GFFontTrueType font = OpenTrueType(fonttest::Fixture(c.file));
        EXPECT_EQ(FFontTrueTypeImpFind(font, c.unicode, 0), c.variant0);
        EXPECT_EQ(FFontTrueTypeImpFind(font, c.unicode, 1), c.variant1);
    }
}

TEST(GFFontTrueTypeImpTest, SymbolFontsGiveTheirBuiltInEncoding) {
    const GFFontTrueType symbol = OpenTrueType(fonttest::Fixture("symbol.ttf"));
    EXPECT_EQ(symbol.GetCharMapKind(), 2);
    GTable<int32_t> encoding;
    ASSERT_TRUE(symbol.GetBuiltInEncoding(encoding));
    ASSERT_EQ(encoding.GetCount(), 256);
    // Codes below 0x20 have no glyph in this fixture. From 0x20 on the glyph is code - 0x20 + 1,
    // as .notdef takes index 0: 0x20 gives 1 and 0xFF gives 224.
    EXPECT_EQ(encoding[0x1F], -1);
    EXPECT_EQ(encoding[0x20], 1);
    EXPECT_EQ(encoding[0xFF], 0xFF - 0x20 + 1);

    const GFFontTrueType both = OpenTrueType(fonttest::Fixture("symbol_unicode.ttf"));
    // A Unicode subtable changes the kind from 2 to 1, yet the built-in encoding must still be
    // available: 0x41 gives glyph 34.
    EXPECT_EQ(both.GetCharMapKind(), 1);
    ASSERT_TRUE(both.GetBuiltInEncoding(encoding));
    EXPECT_EQ(encoding[0x41], 0x41 - 0x20 + 1);

    const GFFontTrueType plain = OpenTrueType(fonttest::kDejaVuSans);
    EXPECT_EQ(plain.GetCharMapKind(), 1) << "DejaVu has a (1,0) and Unicode subtables";
}

TEST(GFFontTrueTypeImpTest, DejaVuAnswersAsFontToolsReadsIt) {
    // Each output line starts with a word that names the fact. Line breaks inside the notice are
    // printed as '|' so that it stays on one line, and codes without a glyph are printed as -1.
    const std::string facts = fonttest::Python(R"(
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
cmap = f.getBestCmap()
order = f.getGlyphOrder()
for code in [0x20, 0x41, 0x7A, 0xE9, 0x3A9, 0x416, 0x2126, 0x20AC, 0x1D400, 0x10FFFF]:
    print('cmap', code, f.getGlyphID(cmap[code]) if code in cmap else -1)
print('tables', len(f['cmap'].tables))
print('angle', f['post'].italicAngle)
name = f['name']
print('notice', name.getName(0, 3, 1, 0x409).toUnicode().replace('\n', '|'))
for r in name.names:
    if r.nameID in (4, 20) and (r.platformID, r.platEncID) in ((0, 3), (0, 4), (1, 0), (3, 1)):
        print('full', r.toUnicode())
)",
                                               fonttest::kDejaVuSans);
    const GFFontTrueType font = OpenTrueType(fonttest::kDejaVuSans);
    std::istringstream lines(facts);
    std::string word;
    GTable<GString> names;
    font.GetNames(names);
    std::vector<std::string> ourNames;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        ourNames.push_back(fonttest::Utf8(names[i]));
    // The extraction skips white space, so it picks up the next tag wherever the branch before it
    // stopped reading.
    while (lines >> word) {
        if (word == "cmap") {
            uint32_t code;
            int32_t glyph;
            lines >> code >> glyph;
            EXPECT_EQ(FFontTrueTypeImpFind(font, code, 0), glyph) << code;
        } else if (word == "tables") {
            int32_t count;
            lines >> count;
            EXPECT_EQ(font.GetCMapSubtableCount(), count);
        } else if (word == "angle") {
            double angle;
            lines >> angle;
            EXPECT_DOUBLE_EQ(font.GetItalicAngle(), angle);
        } else if (word == "notice") {
            std::string text;
            std::getline(lines, text);
            GString notice;
            ASSERT_TRUE(font.GetNotice(notice));
            std::string ours = fonttest::Utf8(notice);
            std::replace(ours.begin(), ours.end(), '\n', '|');
            // getline starts right after the tag and keeps the blank that separates them, so a
            // blank is put in front of our text; the full name below drops it with substr(1)
            // instead.
            EXPECT_EQ(" " + ours, text);
        } else if (word == "full") {
            std::string text;
            std::getline(lines, text);
            EXPECT_NE(std::find(ourNames.begin(), ourNames.end(), text.substr(1)), ourNames.end())
                << text;
        }
    }
    // The PostScript name, written without a space, leads the list and the full name follows it.
    EXPECT_EQ(ourNames.front(), "DejaVuSans");
    // Each full name once, though the font has it on three platforms.
    EXPECT_EQ(ourNames.size(), 2u);
    EXPECT_TRUE(font.HasCharMap(3, 1));
    // (3, 1) is the Windows Unicode subtable and (3, 0) the Windows symbol one.
    EXPECT_FALSE(font.HasCharMap(3, 0));
}

TEST(GFFontTrueTypeImpTest, VerticalFormsComeFromVrt2BeforeVert) {
    const GFFontTrueType font = OpenTrueType(fonttest::Fixture("vertical.ttf"));
    // Glyph order: .notdef A B Av Bv Bv2.
    EXPECT_TRUE(font.HasVerticalGlyphs(1));
    EXPECT_FALSE(font.HasVerticalGlyphs(0));
    // B is glyph 2. Its form under 'vrt2' is Bv2, glyph 5; an answer of 4 would mean that Bv had
    // been taken from 'vert'.
    EXPECT_EQ(font.GetVerticalGlyph(2, 1), 5);
    EXPECT_EQ(font.GetVerticalGlyph(1, 1), 1) << "'vert' is not read when 'vrt2' exists";
    // With 0 as the second argument the glyph comes back unchanged, although it has a vertical
    // form.
    EXPECT_EQ(font.GetVerticalGlyph(2, 0), 2);
    GShortString unicode;
    ASSERT_TRUE(font.GetImp()->GetGlyphUnicode(5, 0, unicode));
    EXPECT_EQ(unicode.Value(), 0x42u) << "the vertical form inherits its horizontal glyph's value";

    // IPA Gothic's 'vert' (it has no 'vrt2') as fontTools reads its single substitutions.
    const std::string pairs = fonttest::Python(R"(
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
gsub = f['GSUB'].table
recs = [r for r in gsub.FeatureList.FeatureRecord if r.FeatureTag == 'vrt2'] or \
       [r for r in gsub.FeatureList.FeatureRecord if r.FeatureTag == 'vert']
m = {}
for i in recs[0].Feature.LookupListIndex:
    lookup = gsub.LookupList.Lookup[i]
    if lookup.LookupType == 1:
        for st in lookup.SubTable:
            for a, b in st.mapping.items():
                m[f.getGlyphID(a)] = f.getGlyphID(b)
for a in sorted(m):
    print(a, m[a])
)",
                                               fonttest::kIPAGothic);
    const GFFontTrueType ipa = OpenTrueType(fonttest::kIPAGothic);
    std::istringstream lines(pairs);
    int32_t from, to, count = 0;
    while (lines >> from >> to) {
        EXPECT_EQ(ipa.GetVerticalGlyph(from, 1), to) << from;
        ++count;
    }
    // Without this, a script that printed nothing would let the loop above pass with no pair
    // compared.
    EXPECT_GT(count, 50);
}

TEST(GFFontTrueTypeImpTest, VendorIdsAreFoundWithoutRegardToCase) {
    // "ka" is registered in lower case; the fixture stores it as "ka" and two zero bytes, so the
    // font's id is upper-cased and space-filled before the lookup.
    EXPECT_STREQ(FindVendorName("KA  "), "kloeg architecture");
    EXPECT_EQ(FindVendorName("ZZZZ"), nullptr);
    const GFFontTrueType font = OpenTrueType(fonttest::Fixture("vendor_ka.ttf"));
    GString vendor;
    ASSERT_TRUE(font.GetVendorName(vendor));
    EXPECT_EQ(fonttest::Utf8(vendor), "kloeg architecture");
    // The preset text shows that a failed lookup leaves its output alone.
    GString none("untouched");
    EXPECT_FALSE(OpenTrueType(fonttest::kIPAGothic).GetVendorName(none));
    EXPECT_EQ(fonttest::Utf8(none), "untouched");
}

} // namespace
