/*
 * Checks a composite font encoding along the chain from code bytes through the CID to the glyph or
 * the Unicode text, and back again. Most tests build an encoding from a published CMap and a
 * character collection, often with a font, and then override one link, such as the CID-to-GID map
 * or the ToUnicode CMap, to see which source wins. Expected values come from hand-made tables or
 * from outside tools run as scripts, mainly fontTools, so the library is not measured against
 * itself. Glyphs and CIDs that cannot be found are folded to -1 to make both sides comparable.
 */
#include "fonts/management/GFEncodingComposite.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFException.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/management/EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using enctest::Bytes;
using enctest::Code;
using enctest::Hex;
using enctest::PublishedCMap;
using enctest::PublishedUnicodeCMap;
using enctest::ToUnicodeCMap;
using enctest::UnitsHex;

// Runs a fontTools snippet over a font (argv[1]) and answers its printed words.
std::vector<std::string> FEncodingCompositeFontTools(const std::string& code,
                                                     const std::string& font,
                                                     const std::string& args = "") {
    // The font becomes sys.argv[1] and args follow from sys.argv[2] on. The output is split at
    // white space, so a snippet must not print a value that contains a space.
    std::istringstream words(fonttest::Python("import sys\nfrom fontTools.ttLib import TTFont, "
                                              "TTCollection\n" +
                                                  code,
                                              "'" + font + "' " + args));
    std::vector<std::string> list;
    for (std::string word; words >> word;)
        list.push_back(word);
    return list;
}

int32_t GlyphCount(const std::string& font) {
    // Glyph indexes run from 0 to this count less one, so the tests use the count itself as the
    // first index that must fail. If the script prints nothing, at(0) throws instead of reading
    // past an empty list.
    return std::stoi(
        FEncodingCompositeFontTools("print(len(TTFont(sys.argv[1]).getGlyphOrder()))", font).at(0));
}

// The glyph fontTools finds for a character (hex) in the font's best cmap; -1 when none.
int32_t FEncodingCompositeFontToolsGlyph(const std::string& font, const std::string& unit) {
    return std::stoi(FEncodingCompositeFontTools(
                         "f = TTFont(sys.argv[1])\ng = f.getBestCmap().get(int(sys.argv[2], "
                         "16))\nprint(-1 if g is None else f.getGlyphID(g))",
                         font, unit)
                         .at(0));
}

// Gives four digits for values from 0 to FFFF, for example 36 becomes "0024", which is the form of
// a two-byte code under Identity-H as well as of a table entry.
std::string Hex4(int32_t value) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", value);
    return hex;
}

GSharedObject<GFEncodingComposite> Composite(const char* cmap, const char* registry,
                                             const char* ordering, const GFFont& font = GFFont()) {
    // The supplement is fixed at 0, and an empty font leaves the encoding without one, so lookups
    // then have just the CMaps to go by.
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    encoding->SetCMap(PublishedCMap(cmap));
    encoding->SetSystemInfo(GBuffer(registry), GBuffer(ordering), 0);
    if (!font.IsEmpty())
        encoding->SetFont(font);
    return encoding;
}

// Folds a failed lookup into -1, the value the fontTools helper also gives for a missing glyph.
// Glyph 0 stays distinct from a failure, which the table tests rely on.
int32_t GlyphOfCID(GFEncodingComposite& encoding, int32_t cid) {
    int32_t glyph = -1;
    return encoding.CIDToGlyphIndex(cid, glyph) ? glyph : -1;
}

// Keeps the pairs in the order WalkCIDToGID reports them, so a test can check the sequence as well
// as the content.
class PairCollector : public GFEncodingComposite::CIDGIDProcessor {
public:
    void Process(int32_t cid, int32_t glyph) override { pairs.emplace_back(cid, glyph); }
    std::vector<std::pair<int32_t, int32_t>> pairs;
};

// Answers 0 when the action ends without throwing. Other exception types are not caught here and
// reach the test framework.
int32_t FontCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const GFException& e) {
        return e.GetCode();
    }
    return 0;
}

TEST(GFEncodingCompositeTest, ANewEncodingHoldsTheEmptyFallbackUntilCleared) {
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    EXPECT_TRUE(encoding->UsesEmptyFallbackCMap());
    EXPECT_TRUE(encoding->HasEmptyFallbackSystemInfo());
    EXPECT_EQ(encoding->GetSupplement(), 0);
    // The fallback knows neither two-byte nor one-byte codes, and it cannot cut a string into
    // codes either, which is why SplitCodes fails below.
    EXPECT_EQ(encoding->GetCodeStatus(Code("0041")), GFEncoding::kGlyphUnknown);
    EXPECT_EQ(encoding->GetCodeStatus(Code("41")), GFEncoding::kGlyphUnknown);
    GTable<GShortString> codes;
    EXPECT_FALSE(encoding->SplitCodes(Bytes("41"), codes));
    EXPECT_EQ(GBuffer::ToStdString(encoding->GetName()), "GFEncodingComposite");
    EXPECT_TRUE(encoding->HasName(GBuffer("GFEncoding")));

    // A real CMap and collection end it.
    encoding->SetCMap(PublishedCMap("Identity-H"));
    EXPECT_FALSE(encoding->UsesEmptyFallbackCMap());
    EXPECT_TRUE(encoding->HasEmptyFallbackSystemInfo());
    encoding->SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    EXPECT_FALSE(encoding->HasEmptyFallbackSystemInfo());

    // Clear does not go back to the fallback state of a new encoding: the supplement becomes -1,
    // not 0, and questions that need a CMap throw kNoData. The substitute code and the writing
    // mode still have answers without one.
    encoding->Clear();
    EXPECT_EQ(encoding->GetSupplement(), -1);
    EXPECT_FALSE(encoding->HasEmptyFallbackSystemInfo());
    EXPECT_EQ(FontCodeOf([&] { encoding->UsesEmptyFallbackCMap(); }), GFException::kNoData);
    EXPECT_EQ(FontCodeOf([&] { encoding->SplitCodes(Bytes("0041"), codes); }),
              GFException::kNoData);
    GShortString substitute;
    EXPECT_TRUE(encoding->GetSubstituteCode(substitute));
    EXPECT_EQ(Hex(substitute), "0000");
    EXPECT_EQ(encoding->GetWritingMode(), 0);
}

TEST(GFEncodingCompositeTest, IdentityTrueTypeFontWithoutAMap) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    const int32_t count = GlyphCount(fonttest::kDejaVuSans);
    GSharedObject<GFEncodingComposite> encoding =
        Composite("Identity-H", "Adobe", "Identity", font);
    EXPECT_EQ(GlyphOfCID(*encoding, 5), 5);
    // The last valid CID and the first invalid one are tested side by side, because without a map
    // the CID is taken as the glyph index and the glyph count is the limit.
    EXPECT_EQ(GlyphOfCID(*encoding, count - 1), count - 1);
    EXPECT_EQ(GlyphOfCID(*encoding, count), -1);
    EXPECT_EQ(GlyphOfCID(*encoding, -1), -1);
    EXPECT_EQ(encoding->GetCodeStatus(Code("0005")), GFEncoding::kGlyphPresent);
    EXPECT_EQ(encoding->GetCodeStatus(Code(Hex4(count))), GFEncoding::kGlyphMissing);

    encoding->BuildCIDToGIDMap(false);
    ASSERT_NE(encoding->GetCIDToGIDMap(), nullptr);
    EXPECT_TRUE(encoding->GetCIDToGIDMap()->IsIdentity());
    // An identity map has no table to hand out, so the stream is null. The unique_ptr takes
    // ownership in case one does come back.
    EXPECT_EQ(std::unique_ptr<GInStream>(encoding->GetCIDToGIDMap()->OpenDataStream()), nullptr);
    PairCollector identity;
    encoding->WalkCIDToGID(identity);
    // The walk leaves out CID 0: a font of 100 glyphs would give the 99 pairs (1, 1) to (99, 99).
    ASSERT_EQ(identity.pairs.size(), size_t(count - 1));
    EXPECT_EQ(identity.pairs.front(), std::make_pair(1, 1));
    EXPECT_EQ(identity.pairs.back(), std::make_pair(count - 1, count - 1));

    GSharedObject<GFEncodingComposite> tabled = Composite("Identity-H", "Adobe", "Identity", font);
    tabled->BuildCIDToGIDMap(true);
    const GFCIDToGIDMap* map = tabled->GetCIDToGIDMap();
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(map->IsIdentity());
    // The table covers all 65536 CIDs with two bytes each, 131072 in total, however few glyphs the
    // font has.
    ASSERT_EQ(map->GetData().Length(), 131072);
    const auto* data = reinterpret_cast<const unsigned char*>(map->GetData().Data());
    int32_t wrong = 0;
    for (int32_t n = 0; n < 65536; ++n) {
        // Entries are stored high byte first at offset 2 * n. CID 0 and the CIDs from the glyph
        // count upward must hold 0. Mismatches are counted so that a broken table gives one
        // failure and not thousands.
        const int32_t entry = (data[2 * n] << 8) | data[2 * n + 1];
        if (entry != (n >= 1 && n < count ? n : 0))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    // A second build keeps the map.
    tabled->BuildCIDToGIDMap(false);
    // Compares addresses: asking for an identity map afterwards must not replace the table that is
    // already there.
    EXPECT_EQ(tabled->GetCIDToGIDMap(), map);
}

TEST(GFEncodingCompositeTest, AToUnicodeCMapLeadsAnIdentityFontToItsGlyphs) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    const int32_t a = FEncodingCompositeFontToolsGlyph(fonttest::kDejaVuSans, "0041");
    ASSERT_EQ(FEncodingCompositeFontToolsGlyph(fonttest::kDejaVuSans, "4E00"), -1);
    GSharedObject<GFEncodingComposite> encoding =
        Composite("Identity-H", "Adobe", "Identity", font);
    // The code range takes two-byte codes. CID 5 is given a character the font lacks, CID 6 is
    // given "A", and CID 7 has no entry, so the three lookups below take three different paths.
    encoding->SetToUnicodeCMap(
        ToUnicodeCMap({"<0000> <FFFF>"}, {"<0005> <4E00>", "<0006> <0041>"}));
    // The font lacks the text of CID 5: the CID stays the glyph.
    EXPECT_EQ(GlyphOfCID(*encoding, 5), 5);
    EXPECT_EQ(GlyphOfCID(*encoding, 6), a);
    EXPECT_EQ(GlyphOfCID(*encoding, 7), 7);
    encoding->BuildCIDToGIDMap(true);
    // CID 5 starts at byte 2 * 5 = 10, and six bytes hold the entries of CIDs 5, 6 and 7. The
    // built table must agree with the single lookups above.
    GBuffer entries = encoding->GetCIDToGIDMap()->GetData().Mid(10, 6);
    EXPECT_EQ(Hex(entries), "0005" + Hex4(a) + "0007");
}

TEST(GFEncodingCompositeTest, ATableMapOfTenBytes) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    GSharedObject<GFEncodingComposite> encoding =
        Composite("Identity-H", "Adobe", "Identity", font);
    // Read in pairs, the entries are CID 0 to glyph 0, 1 to 3, 2 to 0, 3 to 7 and 4 to 0x24. Ten
    // bytes end after CID 4, so CID 5 has no entry and fails, while CID 0 succeeds with glyph 0.
    const GBuffer table = Bytes("0000 0003 0000 0007 0024");
    GMemoryInStream stream(table);
    auto map = std::make_unique<GFCIDToGIDMap>();
    map->CreateFromStream(stream);
    encoding->SetCIDToGIDMap(std::move(map));
    struct Case {
        int32_t cid;
        int32_t glyph;
    };
    const Case cases[] = {{4, 0x24}, {3, 7}, {1, 3}, {0, 0}, {5, -1}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cid);
        EXPECT_EQ(GlyphOfCID(*encoding, c.cid), c.glyph);
    }
    PairCollector pairs;
    encoding->WalkCIDToGID(pairs);
    // CIDs 0 and 2 are absent because their entries hold glyph 0, which the walk does not report.
    EXPECT_EQ(pairs.pairs, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {3, 7}, {4, 0x24}}));
    int32_t cid = -1;
    EXPECT_TRUE(encoding->GlyphIndexToCID(7, cid));
    EXPECT_EQ(cid, 3);
    // Glyph 0 stands at CIDs 0 and 2, and the reverse search answers with the lower one. Glyph 5
    // is nowhere in the table, so the search fails.
    EXPECT_TRUE(encoding->GlyphIndexToCID(0, cid));
    EXPECT_EQ(cid, 0);
    EXPECT_FALSE(encoding->GlyphIndexToCID(5, cid));
    GShortString code;
    // The way back has two steps: the table leads from glyph 0x24 to CID 4, and Identity-H writes
    // CID 4 as the two bytes 0004.
    EXPECT_TRUE(encoding->GlyphIndexToCode(0x24, code));
    EXPECT_EQ(Hex(code), "0004");

    // Copies own their map.
    GSharedObject<GFEncoding> clone = encoding->Clone();
    // Dropping the map from the source after cloning shows that the copy does not depend on it.
    encoding->SetCIDToGIDMap(nullptr);
    auto* copy = static_cast<GFEncodingComposite*>(clone.Get());
    ASSERT_NE(copy->GetCIDToGIDMap(), nullptr);
    EXPECT_EQ(Hex(copy->GetCIDToGIDMap()->GetData()), Hex(table));
}

TEST(GFEncodingCompositeTest, CIDToGIDMapRecords) {
    // A stream longer than every CID can address is cut where the addressable entries end.
    GBuffer huge;
    huge.SetLength(200000);
    std::memset(huge.WritableCStr(), 0xAB, 200000);
    GMemoryInStream stream(huge);
    GFCIDToGIDMap map;
    map.CreateFromStream(stream);
    EXPECT_FALSE(map.IsIdentity());
    EXPECT_EQ(map.GetData().Length(), 131072);
    int32_t glyph = -1;
    // CID 65535 reads the last pair, bytes 131070 and 131071. CID 65536 would need bytes beyond
    // the cut and must fail, even though the source stream was longer.
    EXPECT_TRUE(map.CIDToGlyph(65535, glyph));
    EXPECT_EQ(glyph, 0xABAB);
    EXPECT_FALSE(map.CIDToGlyph(65536, glyph));

    const GBuffer table = Bytes("0001 0002 0001");
    GMemoryInStream small(table);
    // Loading again replaces the former table completely: the stream opened from the map now
    // yields six bytes although 100 are asked for.
    map.CreateFromStream(small);
    std::unique_ptr<GInStream> data(map.OpenDataStream());
    ASSERT_NE(data, nullptr);
    GBuffer read;
    EXPECT_EQ(data->Read(read, 100), 6);
    EXPECT_EQ(Hex(read), "000100020001");
    int32_t cid = -1;
    // Glyph 1 stands at CIDs 0 and 2; the first one counts.
    EXPECT_TRUE(map.GlyphToCID(1, cid));
    EXPECT_EQ(cid, 0);
    EXPECT_FALSE(map.GlyphToCID(3, cid));

    // Switching to identity discards the three-entry table, so glyph 1234 now leads to CID 1234
    // although that table never held it.
    map.CreateIdentity();
    EXPECT_TRUE(map.IsIdentity());
    EXPECT_TRUE(map.GlyphToCID(1234, cid));
    EXPECT_EQ(cid, 1234);
}

TEST(GFEncodingCompositeTest, UnicodeCodedCMaps) {
    GSharedObject<GFEncodingComposite> encoding =
        Composite("Adobe-Japan1/UniJIS-UCS2-H", "Adobe", "Japan1");
    GShortString code;
    // With a Unicode-coded CMap the substitute is the question mark, 003F, where the cleared
    // encoding above gave 0000.
    EXPECT_TRUE(encoding->GetSubstituteCode(code));
    EXPECT_EQ(Hex(code), "003F");
    // Codes are UTF-16 units: text ends at a zero unit, not at the zero high byte of "A".
    const GBuffer text = Bytes("0041 0042 3042 0000 0043");
    EXPECT_EQ(encoding->TextLength(text.Data()), GUnicodeEncodingGet()->TextLength(text.Data()));
    EXPECT_NE(encoding->TextLength(text.Data()), 0);
    GSharedObject<GFEncodingComposite> bytewise = Composite("Identity-H", "Adobe", "Identity");
    // Identity-H is not treated as Unicode-coded, so the scan goes byte by byte and the leading 00
    // of "0041" already ends the text at length 0.
    EXPECT_EQ(bytewise->TextLength(text.Data()), 0);

    GBuffer unicode;
    EXPECT_EQ(encoding->ToUnicode(Bytes("3042 65E5 0041"), GUnicodeEncodingGet(), unicode),
              kEncodingOk);
    EXPECT_EQ(UnitsHex(unicode), "304265E50041");
    EXPECT_EQ(encoding->IsSpaceCode(Code("3000")), GFEncoding::kSpace);
    GBuffer bytes;
    EXPECT_TRUE(encoding->UnicodeToCode(0x65E5, bytes));
    EXPECT_EQ(Hex(bytes), "65E5");
}

TEST(GFEncodingCompositeTest, ConversionWithinACollection) {
    // Looked up once and given to both encodings, so that they share one CMap object. The plain
    // copy tested below depends on that.
    const GFCMapCID rksj = PublishedCMap("Adobe-Japan1/90ms-RKSJ-H");
    GSharedObject<GFEncodingComposite> first(new GFEncodingComposite);
    GSharedObject<GFEncodingComposite> second(new GFEncodingComposite);
    for (GFEncodingComposite* encoding : {first.Get(), second.Get()}) {
        encoding->SetCMap(rksj);
        encoding->SetSystemInfo(GBuffer("Adobe"), GBuffer("Japan1"), 6);
    }
    GBuffer out;
    // The same CMap object: even bytes it cannot cut are copied unchanged.
    EXPECT_EQ(second->ConvertFrom(Bytes("93FA 81"), first.Get(), out), kEncodingOk);
    EXPECT_EQ(Hex(out), "93FA81");

    // Another CMap of the collection: code by code through the CIDs.
    GSharedObject<GFEncodingComposite> unicodeCoded =
        Composite("Adobe-Japan1/UniJIS-UCS2-H", "Adobe", "Japan1");
    // Each code is cut by the source's CMap, turned into a CID and written with the target's CMap:
    // 93FA becomes 65E5, 967B becomes 672C and 82A0 becomes 3042.
    EXPECT_EQ(unicodeCoded->ConvertFrom(Bytes("93FA 967B 82A0"), first.Get(), out), kEncodingOk);
    EXPECT_EQ(Hex(out), "65E5672C3042");
    // Here the source must really be cut, and 81 is a lead byte with nothing after it, so the same
    // kind of input that was copied above now fails.
    EXPECT_EQ(unicodeCoded->ConvertFrom(Bytes("93FA 81"), first.Get(), out), kEncodingFailed);
}

// Reads a Shift-JIS text through 90ms-RKSJ-H and the collection's Adobe-Japan1-UCS2 and compares
// with pdfminer and Python's cp932 codec.
class ShiftJISTest : public ::testing::Test {
protected:
    struct Row {
        std::string code;
        int32_t cid;
        std::string ucs2;
        std::string cp932;
    };

    static std::vector<Row> Reference(const std::string& utf8) {
        // The text is handed to the script as hex digits, which keeps quotes, the backslash and
        // non-ASCII bytes away from the shell.
        std::string hex;
        for (unsigned char c : utf8)
            hex += Hex(&c, 1);
        std::istringstream lines(
            fonttest::Shell(std::string(fonttest::kPython) +
                            " " QZV_SOURCE_DIR "/tests/fonts/encoding_reference.py " + hex));
        std::vector<Row> rows;
        Row row;
        std::string cid;
        // Each row consists of four words: the code, the CID, the collection's text and the code
        // page's text. A dash marks a CID that is not known and becomes -1.
        while (lines >> row.code >> cid >> row.ucs2 >> row.cp932) {
            row.cid = cid == "-" ? -1 : std::stoi(cid);
            // The hex digits are brought to upper case because the tests compare them as strings
            // with what Hex and UnitsHex return.
            for (std::string* value : {&row.code, &row.ucs2, &row.cp932})
                for (char& c : *value)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            rows.push_back(row);
        }
        return rows;
    }

    static GSharedObject<GFEncodingComposite>
    Encoding(const GFFont& font = GFFont(), const GFCMapCID& unicodeToCID = GFCMapCID()) {
        // By default unicodeToCID is empty. Codes can then be turned into text and glyphs, but the
        // way from Unicode back to a code is closed, which the TrueType test below checks.
        GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
        encoding->SetCMap(PublishedCMap("Adobe-Japan1/90ms-RKSJ-H"));
        encoding->SetSystemInfo(PublishedUnicodeCMap("Adobe-Japan1/Adobe-Japan1-UCS2"),
                                unicodeToCID, GBuffer("Adobe"), GBuffer("Japan1"), 6);
        if (!font.IsEmpty())
            encoding->SetFont(font);
        return encoding;
    }

    // The space and the backslash have to stay in the text: they supply the codes 20 and 5C, the
    // two cases where the collection and the code page are expected to differ.
    const std::string mText = "Ab\\ \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86"
                              "\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\xE3\x80\x81\xEF\xBC\xA1\xEF\xBC"
                              "\x91\xEF\xBD\xB6\xEF\xBE\x80\xE2\x91\xA0";
};

TEST_F(ShiftJISTest, CIDsAsPdfminerAndTextAsCp932) {
    const std::vector<Row> rows = Reference(mText);
    // Guards against a script that prints little or nothing, since the loop below would then pass
    // without checking much.
    ASSERT_GT(rows.size(), 15u);
    GSharedObject<GFEncodingComposite> encoding = Encoding();
    GBuffer all;
    std::string expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        const GShortString code = Code(row.code);
        // Codes and expected text are gathered row by row, so that converting the whole string
        // afterwards must give the same as the single codes joined, with one-byte and two-byte
        // codes mixed.
        all += code;
        expected += row.ucs2;
        int32_t cid = -1;
        ASSERT_NE(row.cid, -1);
        EXPECT_TRUE(encoding->CodeToCID(code, cid));
        EXPECT_EQ(cid, row.cid);
        GBuffer text;
        EXPECT_TRUE(encoding->CodeToUnicode(code, text));
        EXPECT_EQ(UnitsHex(text), row.ucs2);
        // The collection gives the space its proportional form and 5C the yen sign, where the
        // code page keeps ASCII.
        if (row.code == "20" || row.code == "5C")
            EXPECT_NE(row.ucs2, row.cp932);
        else
            EXPECT_EQ(row.ucs2, row.cp932);
        // Going back, it is enough that some code is found for the CID; which one it is stays
        // unchecked.
        GShortString back;
        EXPECT_TRUE(encoding->CIDToCode(cid, back));
        GBuffer viaCID;
        // The text is reached once from the code and once from the CID, and both ways must agree.
        EXPECT_TRUE(encoding->CIDToUnicode(cid, viaCID));
        EXPECT_EQ(UnitsHex(viaCID), row.ucs2);
    }
    GBuffer text;
    EXPECT_EQ(encoding->ToUnicode(all, GUnicodeEncodingGet(), text), kEncodingOk);
    EXPECT_EQ(UnitsHex(text), expected);
    EXPECT_EQ(encoding->IsSpaceCode(Code("20")), GFEncoding::kSpace);
    // A lead byte without its trail byte cannot be cut.
    EXPECT_EQ(encoding->ToUnicode(Bytes("41 93"), GUnicodeEncodingGet(), text), kEncodingFailed);
}

TEST_F(ShiftJISTest, ATrueTypeFontIsReachedThroughTheCollectionsUnicode) {
    const GFFont font = enctest::FontFile(fonttest::kIPAGothic);
    GSharedObject<GFEncodingComposite> encoding = Encoding(font);
    // The way back needs the collection's Unicode CMap.
    GSharedObject<GFEncodingComposite> both =
        Encoding(font, PublishedCMap("Adobe-Japan1/UniJIS-UCS2-H"));
    for (const Row& row : Reference(mText)) {
        SCOPED_TRACE(row.code);
        const int32_t expected = FEncodingCompositeFontToolsGlyph(fonttest::kIPAGothic, row.ucs2);
        int32_t glyph = -1;
        const bool found = encoding->CodeToGlyphIndex(Code(row.code), glyph);
        // A character the font lacks is -1 on both sides, so the row still checks that the lookup
        // fails when it should.
        EXPECT_EQ(found ? glyph : -1, expected);
        GShortString code;
        EXPECT_FALSE(encoding->GlyphIndexToCode(expected, code));
        // Two-byte codes: the Unicode CMap's CID of the character is the one the code maps to
        // (the one-byte codes map to the proportional forms, which it does not give).
        if (expected > 0 && row.code.size() == 4) {
            // Reached only for a glyph above 0 and a code of four hex digits, that is, two bytes.
            // The glyph must lead back to exactly the code the row began with.
            EXPECT_TRUE(both->GlyphIndexToCode(expected, code));
            EXPECT_EQ(Hex(code), row.code);
        }
    }
}

TEST(GFEncodingCompositeTest, ACFFFontTakesTheCIDForTheGlyph) {
    // Index 0 picks the first face of the collection, the same one the fontTools snippet below
    // opens as fonts[0]; the glyph numbers are comparable only for the same face.
    const GSharedObject<GFFontImp> face =
        GFGetFontLoader().OpenFontFromFile(GPathName(fonttest::kNotoCJK), 0);
    ASSERT_FALSE(face.IsNull());
    const GFFont font(face.Get());
    // The glyph count, the glyph of U+4E00 and every character mapped to that glyph.
    const std::vector<std::string> facts = FEncodingCompositeFontTools(
        "f = TTCollection(sys.argv[1]).fonts[0]\ncmap = f.getBestCmap()\n"
        "print(len(f.getGlyphOrder()), f.getGlyphID(cmap[0x4E00]), *['%04X' % u for u in "
        "sorted(cmap) if cmap[u] == cmap[0x4E00]])",
        fonttest::kNotoCJK);
    // The words are the glyph count, the glyph of U+4E00 and then at least U+4E00 itself, so fewer
    // than three means that the script failed.
    ASSERT_GE(facts.size(), 3u);
    const int32_t count = std::stoi(facts.at(0));
    const int32_t one = std::stoi(facts.at(1));
    const std::vector<std::string> sharing(facts.begin() + 2, facts.end());
    GSharedObject<GFEncodingComposite> encoding =
        Composite("Identity-H", "Adobe", "Identity", font);
    // CIDs are checked against the glyph count, as with the TrueType font: 100 is inside, and the
    // count itself is one past the end.
    EXPECT_EQ(GlyphOfCID(*encoding, 100), 100);
    EXPECT_EQ(GlyphOfCID(*encoding, count), -1);
    // The font's own map answers; U+4E00 shares its glyph with the Kangxi radical, and the
    // ideograph is what the text means.
    EXPECT_NE(std::find(sharing.begin(), sharing.end(), "2F00"), sharing.end());
    GBuffer text;
    EXPECT_TRUE(encoding->CodeToUnicode(Code(Hex4(one)), text));
    EXPECT_EQ(UnitsHex(text), "4E00");
    GBuffer bytes;
    EXPECT_TRUE(encoding->UnicodeToCode(0x4E00, bytes));
    EXPECT_EQ(Hex(bytes), Hex4(one));
    int32_t cid = -1;
    // Without a table the reverse lookup is the identity too, so the glyph number comes back as
    // the CID.
    EXPECT_TRUE(encoding->GlyphIndexToCID(one, cid));
    EXPECT_EQ(cid, one);
    GFGlyph glyph = encoding->GetGlyphForCID(one);
    EXPECT_TRUE(glyph.IsLoaded());
}

TEST(GFEncodingCompositeTest, GlyphNamesAnswerOnlyWithCodesFound) {
    const GFFont font = enctest::FontFile(fonttest::kDejaVuSans);
    const int32_t a = FEncodingCompositeFontToolsGlyph(fonttest::kDejaVuSans, "0041");
    GSharedObject<GFEncodingComposite> encoding =
        Composite("Identity-H", "Adobe", "Identity", font);
    struct Case {
        const char* name;
        std::string code;
    };
    const Case cases[] = {
        {"A", Hex4(a)},
        // The font has no glyph for the character: no code, never the substitute 0000.
        {"uni4E00", ""},
        {"nosuchname", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GShortString code;
        // The result is judged by the code alone: it starts out empty and must still be empty when
        // the name leads nowhere.
        encoding->GlyphNameToCode(GBuffer(c.name), code);
        EXPECT_EQ(Hex(code), c.code);
    }
    GBuffer name;
    EXPECT_TRUE(encoding->CodeToGlyphName(Code(Hex4(a)), name));
    EXPECT_EQ(GBuffer::ToStdString(name), "A");
    GBuffer bytes;
    // Unlike the lookup by name, this one does write the substitute 0000 when it fails. Callers
    // have to look at the returned flag, since the bytes alone look like a real code.
    EXPECT_FALSE(encoding->UnicodeToCode(0x4E00, bytes));
    EXPECT_EQ(Hex(bytes), "0000");

    GSharedObject<GFEncodingComposite> fontless(new GFEncodingComposite);
    // Without a font there is no glyph to load, and the call reports this by throwing and not by
    // returning an empty glyph.
    EXPECT_EQ(FontCodeOf([&] { fontless->GetGlyphForCID(1); }), GFException::kGlyphNotFound);
}

TEST(GFEncodingCompositeTest, VerticalWritingTakesTheVerticalForms) {
    const std::string path = fonttest::Fixture("vertical.ttf");
    const GFFont font = enctest::FontFile(path.c_str());
    const std::vector<std::string> order =
        FEncodingCompositeFontTools("print(*TTFont(sys.argv[1]).getGlyphOrder())", path);
    // The position in fontTools' glyph order is the glyph index. An unknown name gives the length
    // of the list, which is no valid index, so a misspelled name makes the comparison fail.
    const auto index = [&](const char* name) {
        return static_cast<int32_t>(std::find(order.begin(), order.end(), name) - order.begin());
    };
    // Identity-V holds nothing but its writing mode and the CMap it uses.
    GFCMapCID vertical = PublishedCMap("Identity-V");
    vertical.SetUseCMap(PublishedCMap("Identity-H"));
    GSharedObject<GFEncodingComposite> encoding =
        Composite("Identity-H", "Adobe", "Identity", font);
    // Replaces the Identity-H that Composite had set; the font and the collection stay. From here
    // on the writing mode is 1, and glyph lookups go through the vertical forms.
    encoding->SetCMap(vertical);
    EXPECT_EQ(encoding->GetWritingMode(), 1);
    encoding->SetToUnicodeCMap(ToUnicodeCMap({"<0000> <FFFF>"}, {"<0009> <0042>"}));
    // vrt2 replaces vert where the font has it.
    EXPECT_EQ(GlyphOfCID(*encoding, 9), index("Bv2"));

    // The same font and ToUnicode entry with horizontal writing: CID 9 still means "B" but gets
    // its plain glyph, which shows that the writing mode makes the difference.
    GSharedObject<GFEncodingComposite> horizontal =
        Composite("Identity-H", "Adobe", "Identity", font);
    horizontal->SetToUnicodeCMap(ToUnicodeCMap({"<0000> <FFFF>"}, {"<0009> <0042>"}));
    EXPECT_EQ(GlyphOfCID(*horizontal, 9), index("B"));
}

} // namespace

namespace {

TEST(GFEncodingCompositeTest, EveryCharacterOfAFontSurvivesTheRoundTrip) {
    // fontTools' best cmap of DejaVu Sans, BMP only: each character, the units of its composed
    // (NFC) form, which conversion into a font encoding writes, and their glyph indexes.
    std::istringstream lines(fonttest::Python(R"(
import sys, unicodedata
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
cmap = f.getBestCmap()
for u in sorted(cmap):
    if u >= 0x10000 or 0xD800 <= u < 0xE000:
        continue
    nfc = [ord(c) for c in unicodedata.normalize('NFC', chr(u))]
    if all(c in cmap for c in nfc):
        print('%04X %s %s' % (u, ''.join('%04X' % c for c in nfc),
                              ''.join('%04X' % f.getGlyphID(cmap[c]) for c in nfc)))
    print('G %04X %04X' % (u, f.getGlyphID(cmap[u])))
)",
                                              fonttest::kDejaVuSans));
    struct Character {
        std::string unit;
        std::string composed;
        std::string glyphs;
    };
    std::map<std::string, std::string> glyphOf;
    std::vector<Character> characters;
    // Each line has three words. A first word "G" marks a line that gives one character's glyph;
    // it cannot be mistaken for a character, whose first word has at least four hex digits.
    for (std::string first, second, third; lines >> first >> second >> third;) {
        if (first == "G")
            glyphOf[second] = third;
        else
            characters.push_back({first, second, third});
    }
    ASSERT_GT(characters.size(), 3000u);

    GSharedObject<GFEncodingComposite> encoding =
        Composite("Identity-H", "Adobe", "Identity", enctest::FontFile(fonttest::kDejaVuSans));
    int32_t lost = 0;
    for (const Character& c : characters) {
        GBuffer codes;
        GBuffer text;
        const GEncodingResult in =
            encoding->ConvertFrom(enctest::Utf16(c.unit), GUnicodeEncodingGet(), codes);
        const GEncodingResult out = encoding->ToUnicode(codes, GUnicodeEncodingGet(), text);
        // Characters sharing a glyph come back as the one the font's reverse map prefers.
        const std::string back = UnitsHex(text);
        std::string backGlyphs;
        // Cuts the text into units of four digits and looks up the glyph of each. An unknown unit
        // adds "?", which no expected glyph string contains, so it always counts as a mismatch.
        // Testing with count first keeps the lookup from inserting empty entries.
        for (size_t i = 0; i + 4 <= back.size(); i += 4)
            backGlyphs += glyphOf.count(back.substr(i, 4)) ? glyphOf[back.substr(i, 4)] : "?";
        // With Identity-H and no map, the code is the glyph index, so the codes are compared
        // directly with fontTools' glyphs. The returned text is compared by glyph, not by
        // character, because two characters may share one.
        if (in != kEncodingOk || out != kEncodingOk || Hex(codes) != c.glyphs ||
            backGlyphs != c.glyphs) {
            ADD_FAILURE() << c.unit << " (" << c.composed << ") came back as " << back
                          << " through " << Hex(codes);
            // Ends the loop at the eleventh failure, so that a general fault does not flood the
            // log with thousands of lines.
            if (++lost > 10)
                break;
        }
    }
}

} // namespace

namespace {

TEST(GFEncodingCompositeTest, ConversionToUnicodeFollowsTheCMaps) {
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    encoding->SetCMap(PublishedCMap("Adobe-Japan1/90ms-RKSJ-H"));
    encoding->SetSystemInfo(PublishedUnicodeCMap("Adobe-Japan1/Adobe-Japan1-UCS2"), GFCMapCID(),
                            GBuffer("Adobe"), GBuffer("Japan1"), 6);
    GBuffer text;
    // The CMap decides the length of each code: 93FA takes two bytes, 41 takes one, and the next
    // 93FA is still cut in the right place.
    EXPECT_EQ(encoding->ToUnicode(Bytes("93FA 41 93FA"), GUnicodeEncodingGet(), text), kEncodingOk);
    EXPECT_EQ(UnitsHex(text), "65E5004165E5");

    // Identity-H cuts bytes in pairs, each the CID itself (0CD4 is the CID of 93FA above); an
    // odd byte at the end forms no code.
    encoding->SetCMap(PublishedCMap("Identity-H"));
    EXPECT_EQ(encoding->ToUnicode(Bytes("0CD4 0CD4"), GUnicodeEncodingGet(), text), kEncodingOk);
    GBuffer expected;
    EXPECT_TRUE(encoding->CIDToUnicode(0x0CD4, expected));
    EXPECT_EQ(UnitsHex(text), UnitsHex(expected) + UnitsHex(expected));
    // A failed cut leaves the output empty, even though the first pair was complete and had a
    // text.
    EXPECT_EQ(encoding->ToUnicode(Bytes("0CD4 0C"), GUnicodeEncodingGet(), text), kEncodingFailed);
    EXPECT_EQ(UnitsHex(text), "");

    // Without the collection's CMaps and without a font nothing is known.
    encoding->SetSystemInfo(GBuffer("Adobe"), GBuffer("Japan1"), 6);
    // Unmapped differs from failed: the code could be cut but has no known text, so a question
    // mark, 003F, takes its place in the output.
    EXPECT_EQ(encoding->ToUnicode(Bytes("0CD4"), GUnicodeEncodingGet(), text), kEncodingUnmapped);
    EXPECT_EQ(UnitsHex(text), "003F");
    // A usable ToUnicode CMap comes first.
    encoding->SetToUnicodeCMap(ToUnicodeCMap({"<0000> <FFFF>"}, {"<0CD4> <00410042>"}));
    EXPECT_EQ(encoding->ToUnicode(Bytes("0CD4"), GUnicodeEncodingGet(), text), kEncodingOk);
    EXPECT_EQ(UnitsHex(text), "00410042");
}

} // namespace
