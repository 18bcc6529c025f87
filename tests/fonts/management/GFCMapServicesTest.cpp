/*
 * Tests how ToUnicode programs are written for simple and composite encodings, how predefined
 * CMaps are looked up, and how a CMap is chosen and set up for a composite font. Lookups mostly
 * run through a RecordingManager, which serves a test's own programs before the published files
 * and keeps the names asked for, while one test goes through a folder on disk. Programs for
 * glyph-name and Identity encodings are read back by pdfminer and compared with the text the
 * encoding gives for the same codes. Tests that depend on Python or poppler-data state that need
 * first.
 */
#include "fonts/management/GFCMapServices.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCMapCIDImp.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/fonts/management/EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace cmaptest;

namespace {

// The string carries its encoding along with its bytes, which the manager needs in order to read
// the text as characters.
GString Utf8Text(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

// The length is passed on, so the name needs no terminating zero.
std::string Utf8Of(const GBuffer& name) {
    return std::string(name.Data(), static_cast<size_t>(name.Length()));
}

// An empty handle gets a printable name, so that a lookup that finds nothing can stand in the
// expected tables like any other result.
std::string CMapName(const GFParsedStream& cmap) {
    if (cmap.IsEmpty())
        return "(none)";
    return fonttest::Utf8(GFCMap(cmap).GetImp()->GetName());
}

// The program of the encoding's ToUnicode CMap, as it was written.
std::string ToUnicodeProgram(const GFEncoding& encoding) {
    GFCMapUnicode cmap;
    // No ToUnicode CMap gives an empty string, which the tests for unwritten programs rely on.
    if (!encoding.GetToUnicodeCMap(cmap))
        return std::string();
    std::unique_ptr<GInStream> stream(cmap.GetImp()->OpenSource());
    std::string bytes;
    GBuffer chunk;
    // Read gives the number of bytes it got, and 0 or less ends the loop. The chunk's own length
    // is used because the last one is usually shorter than 4096.
    while (stream->Read(chunk, 4096) > 0)
        bytes.append(chunk.Data(), static_cast<size_t>(chunk.Length()));
    return bytes;
}

// A simple encoding whose only named codes are the given ones: without a font, the built-in
// base encoding names nothing.
GSharedObject<GFEncodingSimple> NamedCodes(const std::vector<std::pair<int, std::string>>& names) {
    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    encoding->SetBaseEncodingName(GBuffer("BuiltInEncoding"));
    // Codes must lie in 0 to 255: the cast would turn 256 into 0 and overwrite that code's name.
    for (const auto& entry : names)
        encoding->SetDifference(static_cast<uint8_t>(entry.first), GBuffer(entry.second.c_str()));
    return encoding;
}

// pdfminer's reading of ToUnicode programs: "code-hex value-hex" lines (UTF-16BE), by code.
std::string PdfminerPairs(const std::string& program, int codeBytes) {
    const std::string path = fonttest::ScratchPath("tounicode.cmap");
    fonttest::WriteWholeFile(path, program);
    // codeBytes sets the zero padding, so 0x41 prints as "41" for 1 and "0041" for 2. It must
    // match the length of the codes given to EncodingPairs, or the same pairs would compare as
    // different text. Sorting by code makes the order independent of the order in the program.
    return fonttest::Python("import sys\nfrom pdfminer.cmapdb import CMapParser, FileUnicodeMap\n"
                            "m = FileUnicodeMap()\nCMapParser(m, open(sys.argv[1], 'rb')).run()\n"
                            "n = int(sys.argv[2])\n"
                            "for code in sorted(m.cid2unichr):\n"
                            "    print('%0*X %s' % (2 * n, code, "
                            "m.cid2unichr[code].encode('utf-16-be').hex().upper()))",
                            path + " " + std::to_string(codeBytes));
}

// The same pairs from the encoding itself, code by code.
std::string EncodingPairs(GFEncoding& encoding, const std::vector<GShortString>& codes) {
    std::string pairs;
    for (const GShortString& code : codes) {
        GBuffer bytes;
        code.ToBuffer(bytes);
        GBuffer text;
        // Codes that fail to convert or have no text are passed over, because the generated
        // program has no entry for them either.
        if (encoding.ToUnicode(bytes, GUnicodeEncodingGet(), text) == kEncodingOk &&
            text.Length() > 0)
            pairs += enctest::Hex(code) + " " + enctest::UnitsHex(text) + "\n";
    }
    return pairs;
}

// Ascending order matters: PdfminerPairs sorts by code, and the two listings are compared as whole
// strings.
std::vector<GShortString> OneByteCodes() {
    std::vector<GShortString> codes;
    for (int code = 0; code < 256; ++code)
        codes.push_back(GShortString(static_cast<unsigned char>(code)));
    return codes;
}

// The program is compared character by character, line breaks included, so even a harmless change
// to its layout shows up here. The code space covers all one-byte codes although only three are
// mapped.
TEST(GFCMapServicesTest, WritesTheToUnicodeProgramOfThreeCodes) {
    GSharedObject<GFEncodingSimple> encoding = NamedCodes({{65, "A"}, {66, "B"}, {67, "C"}});
    ASSERT_TRUE(GenerateToUnicodeCMap(*encoding));
    EXPECT_EQ(ToUnicodeProgram(*encoding), "/CIDInit /ProcSet findresource begin\n"
                                           "12 dict begin\n"
                                           "begincmap\n"
                                           "CIDSystemInfo\n"
                                           "<< /Registry (Adobe)\n"
                                           "/Ordering (UCS) /Supplement 0 >> def\n"
                                           "/CMapName /Adobe-Identity-UCS def\n"
                                           "/CMapType 2 def\n"
                                           "1 begincodespacerange\n"
                                           "<00> <FF>\n"
                                           "endcodespacerange\n"
                                           "3 beginbfchar\n"
                                           "<41> <0041>\n"
                                           "<42> <0042>\n"
                                           "<43> <0043>\n"
                                           "endbfchar\n"
                                           "endcmap CMapName currentdict /CMap defineresource pop "
                                           "end end\n");
    // Nothing is written again once the encoding has a ToUnicode CMap.
    GFCMapUnicode first;
    encoding->GetToUnicodeCMap(first);
    // The call also returns true when a CMap was already there, so the result means "has one now",
    // not "has just written one". The equal handles below show that the first CMap stayed in
    // place.
    EXPECT_TRUE(GenerateToUnicodeCMap(*encoding));
    GFCMapUnicode second;
    encoding->GetToUnicodeCMap(second);
    EXPECT_TRUE(first == second);
}

TEST(GFCMapServicesTest, WritesBlocksOfAtMostAHundredPairs) {
    QZV_NEED_TOOLS(fonttest::kPython);
    struct Row {
        int pairs;
        std::vector<int> blocks;
    };
    // The counts sit on the edges of a block: 100 fills one exactly, 101 leaves a second block
    // with one pair, and 250 makes two full blocks and a rest of 50.
    const std::vector<Row> rows = {{100, {100}}, {101, {100, 1}}, {250, {100, 100, 50}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pairs);
        // Names of the glyph list for consecutive characters from U+0100 on.
        std::vector<std::pair<int, std::string>> names;
        // CodeToGlyphNames is called on the concrete class, so the shared encoding has to be cast
        // down first.
        auto* glyphList = dynamic_cast<GUnicodeEncoding*>(GUnicodeEncodingGet());
        ASSERT_NE(glyphList, nullptr);
        // Characters without a glyph name are skipped, so the code is the count of names so far
        // and not derived from the character. The codes therefore run from 0 without gaps and,
        // with 250 pairs at most, fit in one byte.
        for (int unit = 0x100; int(names.size()) < row.pairs && unit < 0x2000; ++unit) {
            GTable<GBuffer> unitNames;
            glyphList->CodeToGlyphNames(GShortString(unit), unitNames);
            if (unitNames.GetCount() > 0)
                names.push_back({int(names.size()), Utf8Of(unitNames[0])});
        }
        GSharedObject<GFEncodingSimple> encoding = NamedCodes(names);
        ASSERT_TRUE(GenerateToUnicodeCMap(*encoding));
        const std::string program = ToUnicodeProgram(*encoding);
        std::vector<int> blocks;
        std::istringstream lines(program);
        std::string line;
        while (std::getline(lines, line)) {
            // The searched text is 12 characters long and has to end the line; what stands before
            // it is the block's count, so "100 beginbfchar" gives 100.
            const size_t at = line.find(" beginbfchar");
            if (at != std::string::npos && at + 12 == line.size())
                blocks.push_back(std::stoi(line.substr(0, at)));
        }
        EXPECT_EQ(blocks, row.blocks);
        // The block counts alone would not show a pair lost or repeated at a block's edge;
        // comparing every pair does.
        EXPECT_EQ(PdfminerPairs(program, 1), EncodingPairs(*encoding, OneByteCodes()));
    }
}

TEST(GFCMapServicesTest, WritesTextOfTwoCharactersAsEightDigits) {
    QZV_NEED_TOOLS(fonttest::kPython);
    // The underscore in a glyph name joins components, so "T_h" stands for the two characters
    // U+0054 and U+0068 and its value becomes 00540068.
    GSharedObject<GFEncodingSimple> encoding = NamedCodes({{0x41, "T_h"}, {0x42, "B"}});
    ASSERT_TRUE(GenerateToUnicodeCMap(*encoding));
    const std::string program = ToUnicodeProgram(*encoding);
    // The newline in front ties the match to the start of a line and, with the next entry
    // following directly, fixes the order of the two.
    EXPECT_NE(program.find("\n<41> <00540068>\n<42> <0042>\n"), std::string::npos) << program;
    EXPECT_EQ(PdfminerPairs(program, 1), "41 00540068\n42 0042\n");
}

TEST(GFCMapServicesTest, WritesNothingWithoutText) {
    GSharedObject<GFEncodingSimple> encoding = NamedCodes({});
    // With no named code there is no text to write. The result is false and the encoding is left
    // without a CMap, not given one with no entries.
    EXPECT_FALSE(GenerateToUnicodeCMap(*encoding));
    EXPECT_FALSE(encoding->HasToUnicodeCMap());
}

TEST(GFCMapServicesTest, KeepsTheDefaultCandidates) {
    // The names carry no writing direction; "-H" or "-V" is added according to the mode when a
    // candidate is looked up.
    const GTable<GBuffer>& candidates = DefaultCMapCandidates();
    std::vector<std::string> names;
    for (int32_t i = 0; i < candidates.GetCount(); ++i)
        names.push_back(Utf8Of(candidates[i]));
    EXPECT_EQ(names, (std::vector<std::string>{"Identity", "UniJIS-UTF16", "UniGB-UTF16",
                                               "UniHojo-UTF16", "UniKS-UTF16", "UniCNS-UTF16"}));
    // Both calls must give the same object, so a caller may hold on to the reference.
    EXPECT_EQ(&candidates, &DefaultCMapCandidates());
}

TEST(GFCMapServicesTest, LooksThePredefinedCMapsUp) {
    QZV_NEED(!fonttest::PublishedCMapFiles().empty(), "the CMap files of poppler-data");
    // The asked names are compared in order, so a row fixes which CMaps are looked up as well as
    // which are found. "(none)" stands for a handle that stays empty.
    struct Row {
        const char* registry;
        const char* ordering;
        int32_t mode;
        std::vector<std::string> asked;
        const char* cidToUnicode;
        const char* unicodeToCID;
    };
    // poppler-data has no Adobe-Japan2-UCS2; a vertical CMap uses the horizontal one.
    const std::vector<Row> rows = {
        {"Adobe",
         "Japan2",
         1,
         {"Adobe-Japan2-UCS2", "UniHojo-UTF16-V", "UniHojo-UTF16-H"},
         "(none)",
         "UniHojo-UTF16-V"},
        {"Adobe",
         "Korea1",
         2,
         {"Adobe-Korea1-UCS2", "UniKS-UTF16-H"},
         "Adobe-Korea1-UCS2",
         "UniKS-UTF16-H"},
        {"Adobe",
         "Japan1",
         1,
         {"Adobe-Japan1-UCS2", "UniJIS-UTF16-V", "UniJIS-UTF16-H"},
         "Adobe-Japan1-UCS2",
         "UniJIS-UTF16-V"},
        {"Adobe", "GB1", 0, {"Adobe-GB1-UCS2", "UniGB-UTF16-H"}, "Adobe-GB1-UCS2", "UniGB-UTF16-H"},
        {"Adobe",
         "CNS1",
         0,
         {"Adobe-CNS1-UCS2", "UniCNS-UTF16-H"},
         "Adobe-CNS1-UCS2",
         "UniCNS-UTF16-H"},
        {"adobe", "Japan1", 0, {"adobe-Japan1-UCS2"}, "(none)", "(none)"},
        {"Adobe", "japan1", 0, {"Adobe-japan1-UCS2"}, "(none)", "(none)"},
        {"Adobe", "Identity", 0, {"Adobe-Identity-UCS2"}, "(none)", "(none)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.registry) + "-" + row.ordering);
        // A fresh manager for each row keeps the names asked for by one row out of the next.
        RecordingManager manager;
        GFCMapUnicode cidToUnicode;
        GFCMapCID unicodeToCID;
        manager.FindPredefinedCMaps(GBuffer(row.registry), GBuffer(row.ordering), 7, row.mode,
                                    cidToUnicode, unicodeToCID);
        // In the vertical rows "-H" follows "-V" because loading the vertical CMap asks for the
        // one it uses. Mode 2 asks for "-H", as mode 0 does. The names are case-sensitive: "adobe"
        // or "japan1" still yields a UCS2 name to try, but no Unicode CMap is asked for.
        EXPECT_EQ(manager.asked, row.asked);
        EXPECT_EQ(CMapName(cidToUnicode), row.cidToUnicode);
        EXPECT_EQ(CMapName(unicodeToCID), row.unicodeToCID);
    }
}

TEST(GFCMapServicesTest, AUnicodeCMapIsItsOwnUnicodeToCIDCMap) {
    QZV_NEED(!fonttest::PublishedCMapFiles().empty(), "the CMap files of poppler-data");
    RecordingManager manager;
    GFParsedStream found;
    ASSERT_TRUE(manager.FindCMapCID(GBuffer("UniJIS-UCS2-H"), found));
    const GFCMapCID cmap(found);
    GFCMapUnicode cidToUnicode;
    GFCMapCID unicodeToCID;
    manager.FindPredefinedCMapsFor(cmap, cidToUnicode, unicodeToCID);
    EXPECT_EQ(CMapName(cidToUnicode), "Adobe-Japan1-UCS2");
    // The codes of this CMap are already Unicode, so the handle passed in comes back and not a
    // UTF-16 CMap of the same collection.
    EXPECT_TRUE(unicodeToCID == cmap);
    // Lookups that fail on a broken file leave the handles as they were.
    manager.programs["Adobe-Japan1-UCS2"] = "%!PS broken";
    // The program added above hides the published file of that name. The handle starts out holding
    // a good CMap, so the check would notice if the failed lookup had emptied it.
    GFCMapUnicode kept = cidToUnicode;
    manager.FindPredefinedCMaps(GBuffer("Adobe"), GBuffer("Japan1"), 0, 0, kept, unicodeToCID);
    EXPECT_TRUE(kept == cidToUnicode);
}

TEST(GFCMapServicesTest, DecidesWhetherACMapEncodesAText) {
    QZV_NEED(!fonttest::PublishedCMapFiles().empty(), "the CMap files of poppler-data");
    struct Row {
        const char* cmap;
        const char* text;
        bool encodes;
    };
    // The same text is tried with CMaps of different collections, so a row turns on what the CMap
    // covers and not on whether the text is valid. Identity-H refuses even "A". The escaped bytes
    // are the UTF-8 form of U+1F600, which takes two UTF-16 units.
    const std::vector<Row> rows = {
        {"UniJIS-UCS2-H", "日本語", true},
        {"UniJIS-UCS2-H", "한국", false},
        {"90ms-RKSJ-H", "日本語", true},
        {"90ms-RKSJ-H", "한국", false},
        {"KSCms-UHC-H", "한국", true},
        {"Identity-H", "A", false},
        {"UniGB-UTF16-H", "\xF0\x9F\x98\x80", false},
        {"UniGB-UTF16-H", "中文", true},
    };
    // One manager serves all rows, since the names it records are not looked at here.
    RecordingManager manager;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.cmap) + " " + row.text);
        GFParsedStream found;
        ASSERT_TRUE(manager.FindCMapCID(GBuffer(row.cmap), found));
        EXPECT_EQ(manager.CanEncodeText(GFCMapCID(found), Utf8Text(row.text)), row.encodes);
    }
}

TEST(GFCMapServicesTest, EncodesTextOfACompositeFontThroughItsCIDs) {
    QZV_NEED(!fonttest::PublishedCMapFiles().empty(), "the CMap files of poppler-data");
    RecordingManager manager;
    GFParsedStream sjis;
    GFParsedStream ucs2;
    GFParsedStream korean;
    ASSERT_TRUE(manager.FindCMapCID(GBuffer("90ms-RKSJ-H"), sjis));
    ASSERT_TRUE(manager.FindCMapCID(GBuffer("UniJIS-UCS2-H"), ucs2));
    ASSERT_TRUE(manager.FindCMapCID(GBuffer("KSCms-UHC-H"), korean));
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    // The empty font leaves the encoding with just its CMap, so the answers below cannot depend on
    // glyphs.
    manager.SetupCompositeEncoding(GFFont(), false, GFCMapCID(sjis), *encoding);
    // 0x93FA 0x967B is "日本" in Shift-JIS.
    const GString shown(enctest::Bytes("93FA 967B"), encoding.Get(), true);
    EXPECT_TRUE(manager.CanEncodeText(GFCMapCID(sjis), shown));
    // This CMap uses other codes than the Shift-JIS one but belongs to the same collection, so the
    // same CIDs can be looked for in it.
    EXPECT_TRUE(manager.CanEncodeText(GFCMapCID(ucs2), shown));
    // 0x93 begins a two-byte code, so on its own it is cut short. Text that cannot be read in full
    // counts as not encodable.
    const GString broken(enctest::Bytes("93"), encoding.Get(), true);
    EXPECT_FALSE(manager.CanEncodeText(GFCMapCID(ucs2), broken));
    // Another collection goes through Unicode: Korea1 has the two Hanja, not the kana.
    EXPECT_TRUE(manager.CanEncodeText(GFCMapCID(korean), shown));
    // 0x8159 is U+3006, which Korean code pages lack (python3's cp949 codec refuses it).
    const GString closing(enctest::Bytes("8159"), encoding.Get(), true);
    EXPECT_TRUE(manager.CanEncodeText(GFCMapCID(ucs2), closing));
    EXPECT_FALSE(manager.CanEncodeText(GFCMapCID(korean), closing));
}

// The first face of a font file.
GFFont FCMapServicesFaceOf(const char* path) {
    const GSharedObject<GFFontImp> face = GFGetFontLoader().OpenFontFromFile(GPathName(path), 0);
    // A face that does not open becomes an empty handle, so callers have to assert that the font
    // is not empty before they use it.
    return face.IsNull() ? GFFont() : GFFont(face.Get());
}

TEST(GFCMapServicesTest, ChoosesTheCMapOfANewCompositeFont) {
    QZV_NEED(!fonttest::PublishedCMapFiles().empty(), "the CMap files of poppler-data");
    // An empty list does not mean that nothing is allowed: the rows that pass it still get names
    // such as UniJIS-UTF16-H, which come from the default candidates.
    const GTable<GBuffer> none;
    const GTable<GBuffer> noIdentity{GBuffer("UniJIS-UTF16"), GBuffer("UniGB-UTF16")};
    const GTable<GBuffer> japanese{GBuffer("UniKS-UTF16"), GBuffer("90ms-RKSJ"),
                                   GBuffer("UniJIS-UCS2")};
    // The chosen column holds either a CMap's name or, when the call raises, the exception's code
    // as decimal text.
    struct Row {
        const char* what;
        const char* font;
        bool identity;
        const char* text;
        int32_t mode;
        const GTable<GBuffer>* candidates;
        const char* chosen;
    };
    // Mode 1 gives the vertical CMap, modes 0 and 2 the horizontal one. The identity flag decides
    // for the TrueType fonts: without it IPAGothic gets a CMap that covers the text. The CFF font
    // that is not CID-keyed gets Identity even with the flag off. For the CID-keyed font a list
    // with only other collections ends in an error, not in a CMap whose CIDs would mean different
    // glyphs.
    const std::vector<Row> rows = {
        {"TrueType, Identity allowed", fonttest::kDejaVuSans, true, "日本", 0, &none, "Identity-H"},
        {"TrueType, Identity allowed, vertical", fonttest::kDejaVuSans, true, "日本", 1, &none,
         "Identity-V"},
        {"TrueType, a Japanese font", fonttest::kIPAGothic, false, "日本", 0, &none,
         "UniJIS-UTF16-H"},
        {"TrueType, mode 2 is horizontal", fonttest::kIPAGothic, false, "日本", 2, &none,
         "UniJIS-UTF16-H"},
        {"CFF, not CID-keyed", "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf", false, "A", 1,
         &none, "Identity-V"},
        {"CID-keyed, default list", fonttest::kNotoCJK, false, "日本", 0, &none, "Identity-H"},
        {"CID-keyed, other collections only", fonttest::kNotoCJK, false, "日本", 0, &noIdentity,
         "700040"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const GFFont font = FCMapServicesFaceOf(row.font);
        ASSERT_FALSE(font.IsEmpty()) << row.font;
        RecordingManager manager;
        GFCMapCID chosen;
        const int32_t code = ThrownFontCode([&] {
            manager.ChooseCMap(font, row.identity, Utf8Text(row.text), row.mode, *row.candidates,
                               chosen);
        });
        // The code is looked at first, because after an exception the handle says nothing about a
        // choice.
        EXPECT_EQ(code != 0 ? std::to_string(code) : CMapName(chosen), row.chosen);
    }
    RecordingManager manager;
    GFCMapCID chosen;
    // Identity is allowed here, which would suit any text, so the error can only come from the
    // empty font.
    EXPECT_EQ(
        ThrownFontCode([&] { manager.ChooseCMap(GFFont(), true, Utf8Text("A"), 0, none, chosen); }),
        GFException::kNoData);
}

// A CID-keyed program of a collection whose CMaps cannot encode the text still gets the first
// of them that was found, when the list has no Identity.
TEST(GFCMapServicesTest, ACIDKeyedProgramTakesItsFirstCollectionCMap) {
    const GFFont font = FCMapServicesFaceOf(fonttest::kNotoCJK);
    ASSERT_FALSE(font.IsEmpty());
    RecordingManager manager;
    // Both programs state Adobe-Identity, the collection of this font, but neither maps a
    // character of the text. They are registered with "-H" because the list gives bare names and
    // mode 0 adds the ending.
    manager.programs["First-H"] =
        CIDProgram("First-H", "1 begincidchar\n<41> 1\nendcidchar\n", "Adobe", "Identity");
    manager.programs["Second-H"] =
        CIDProgram("Second-H", "1 begincidchar\n<42> 1\nendcidchar\n", "Adobe", "Identity");
    // The first two entries have to be passed over: one is not found, the other belongs to
    // Adobe-Japan1. Of the two that match the collection, the earlier must win, so swapping them
    // would change the result.
    const GTable<GBuffer> list{GBuffer("Missing"), GBuffer("UniJIS-UTF16"), GBuffer("First"),
                               GBuffer("Second")};
    GFCMapCID chosen;
    manager.ChooseCMap(font, false, Utf8Text("日本"), 0, list, chosen);
    EXPECT_EQ(CMapName(chosen), "First-H");
}

TEST(GFCMapServicesTest, SetsCompositeEncodingsUp) {
    QZV_NEED_TOOLS(fonttest::kPython);
    QZV_NEED(!fonttest::PublishedCMapFiles().empty(), "the CMap files of poppler-data");
    // A row gives the font, whether an identity glyph map may be set and the CMap, then what the
    // encoding must hold afterwards. A null font stands for an empty handle.
    struct Row {
        const char* what;
        const char* font;
        bool identityMap;
        const char* cmap;
        const char* collection;
        bool toUnicode;
        const char* glyphMap; // "identity", "table" or "none"
    };
    // The flag matters only where the CMap and the font's glyph order agree: DejaVuSans with
    // Identity-H gets an identity map or none. With a CMap of another collection a TrueType font
    // needs a table from CIDs to glyphs. The CID-keyed font gets no map, and its own collection
    // replaces the Adobe-Japan1 of the CMap. Only the Identity rows gain a ToUnicode CMap.
    const std::vector<Row> rows = {
        {"Identity TrueType", fonttest::kDejaVuSans, true, "Identity-H", "Adobe-Identity", true,
         "identity"},
        {"Identity TrueType without the glyph map", fonttest::kDejaVuSans, false, "Identity-H",
         "Adobe-Identity", true, "none"},
        {"Unicode CMap of another collection", fonttest::kDejaVuSans, true, "Identity-UTF16-H",
         "Artifex-Unicode", false, "table"},
        {"Japanese TrueType", fonttest::kIPAGothic, true, "UniJIS-UTF16-H", "Adobe-Japan1", false,
         "table"},
        {"CID-keyed CFF states its own collection", fonttest::kNotoCJK, true, "UniJIS-UTF16-H",
         "Adobe-Identity", false, "none"},
        {"no font", nullptr, true, "UniJIS-UCS2-H", "Adobe-Japan1", false, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingManager manager;
        GFParsedStream found;
        ASSERT_TRUE(manager.FindCMapCID(GBuffer(row.cmap), found));
        const GFFont font = row.font ? FCMapServicesFaceOf(row.font) : GFFont();
        GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
        manager.SetupCompositeEncoding(font, row.identityMap, GFCMapCID(found), *encoding);
        GBuffer registry;
        GBuffer ordering;
        encoding->GetRegistry(registry);
        encoding->GetOrdering(ordering);
        EXPECT_EQ(Utf8Of(registry) + "-" + Utf8Of(ordering), row.collection);
        EXPECT_EQ(encoding->HasToUnicodeCMap(), row.toUnicode);
        EXPECT_EQ(encoding->HasFont(), row.font != nullptr);
        const GFCIDToGIDMap* map = encoding->GetCIDToGIDMap();
        // A null map and an identity map are different results, so the pointer is tested before
        // IsIdentity is called on it.
        EXPECT_EQ(!map                ? "none"
                  : map->IsIdentity() ? "identity"
                                      : "table",
                  std::string(row.glyphMap));
        // The remaining checks read the generated program, which the other rows do not have.
        if (!row.toUnicode)
            continue;
        // The generated program covers the CMap's code space and reads back, in pdfminer too,
        // to the text the encoding gives each code.
        const std::string program = ToUnicodeProgram(*encoding);
        EXPECT_NE(program.find("\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"),
                  std::string::npos);
        std::vector<GShortString> codes;
        // Under Identity-H the code, the CID and the glyph number are the same, so counting glyphs
        // lists every code that can show something. The codes are two bytes long, to match the
        // width passed to PdfminerPairs.
        const int32_t glyphs = font.GetGlyphCount();
        for (int32_t glyph = 0; glyph < glyphs; ++glyph)
            codes.push_back(GShortString(glyph));
        // The CMap is taken off so that the expected text comes from the font and not from the
        // program under test. The program has to be copied out before this, since it can no longer
        // be read from the encoding afterwards.
        encoding->RemoveToUnicodeCMap();
        const std::string expected = EncodingPairs(*encoding, codes);
        // Two empty listings would be equal as well, so the expected text must first show that it
        // holds a good number of pairs.
        EXPECT_GT(expected.size(), 1000u);
        EXPECT_EQ(PdfminerPairs(program, 2), expected);
    }
}

TEST(GFCMapServicesTest, PreparesAnEncodingForText) {
    QZV_NEED(!fonttest::PublishedCMapFiles().empty(), "the CMap files of poppler-data");
    RecordingManager manager;
    const GFFont font = FCMapServicesFaceOf(fonttest::kIPAGothic);
    ASSERT_FALSE(font.IsEmpty());
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    // This one call chooses the CMap and sets the encoding up with it, so the result is read from
    // the encoding and not from an output handle.
    manager.PrepareCompositeEncoding(font, false, Utf8Text("日本"), 1, *encoding);
    EXPECT_EQ(CMapName(encoding->GetCMap()), "UniJIS-UTF16-V");
    const GTable<GBuffer> korean{GBuffer("UniKS-UTF16")};
    manager.PrepareCompositeEncodingWithCandidates(font, false, Utf8Text("日本"), 0, korean,
                                                   *encoding);
    // The same encoding is prepared again and must give up its Japanese CMap. The Korean one is
    // acceptable for a Japanese font because it has both characters of the text.
    EXPECT_EQ(CMapName(encoding->GetCMap()), "UniKS-UTF16-H");
    EXPECT_EQ(encoding->GetCIDToGIDMap(), nullptr);
}

} // namespace

namespace {

// The application's way: a files manager over the resource folder of CMaps, here a scratch
// folder holding copies of the published Japanese and Identity CMaps.
TEST(GFCMapServicesTest, PreparesEncodingsThroughTheCMapResourceFolder) {
    QZV_NEED(!fonttest::PublishedCMapFiles().empty(), "the CMap files of poppler-data");
    scratch::ScratchFolder scratch;
    const std::string folder = scratch.Path("CMap");
    ::mkdir(folder.c_str(), 0700);
    // The horizontal CMap has to be copied along with the vertical one, which uses it; the manager
    // sees only this folder and could not resolve the chain otherwise.
    for (const char* name :
         {"Adobe-Japan1-UCS2", "UniJIS-UTF16-H", "UniJIS-UTF16-V", "Identity-H", "Identity-V"}) {
        const std::string source = PublishedPath(name);
        ASSERT_FALSE(source.empty()) << name;
        scratch::WriteFile(folder + "/" + name, scratch::ReadFile(source));
    }
    ::setenv("QZV_FOLDER_7", folder.c_str(), 1);
    // Folder paths are remembered, so the memory is cleared after the variable is set; otherwise
    // an earlier answer for folder 7 could still be in use.
    ClearSpecialFolders();
    auto files = std::make_unique<GFFileManager>();
    // The path must be worked out while the variable is still set, because it is removed before
    // the first lookup.
    files->AddFolder(GPathName(7));
    // The manager takes the file manager over, so the files pointer is empty from here on and
    // folders have to be added before this.
    GFParsedStreamManagerFiles manager(std::move(files));
    ::unsetenv("QZV_FOLDER_7");
    // Cleared a second time so that later tests in the same process do not get the scratch folder
    // as folder 7.
    ClearSpecialFolders();

    const GFFont japanese = FCMapServicesFaceOf(fonttest::kIPAGothic);
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    manager.PrepareCompositeEncoding(japanese, false, Utf8Text("日本"), 1, *encoding);
    EXPECT_EQ(CMapName(encoding->GetCMap()), "UniJIS-UTF16-V");
    GFCMapUnicode cidToUnicode;
    GFCMapCID unicodeToCID;
    manager.FindPredefinedCMapsFor(encoding->GetCMap(), cidToUnicode, unicodeToCID);
    EXPECT_EQ(CMapName(cidToUnicode), "Adobe-Japan1-UCS2");
    // The chosen CMap has Unicode codes, so it serves as its own Unicode-to-CID CMap, found
    // through files just as it is through the recording manager.
    EXPECT_TRUE(unicodeToCID == encoding->GetCMap());
    GBuffer text;
    // The new encoding must also be able to take the very text it was prepared for; only the
    // result code is checked, not the converted bytes.
    EXPECT_EQ(encoding->ConvertFrom(Utf8Text("日本").Bytes(), GUtf8EncodingGet(), text),
              kEncodingOk);

    const GFFont western = FCMapServicesFaceOf(fonttest::kDejaVuSans);
    // The encoding still holds the Japanese set-up at this point, so the checks below also show
    // that a second preparation replaces it.
    manager.PrepareCompositeEncoding(western, true, Utf8Text("Text"), 0, *encoding);
    EXPECT_EQ(CMapName(encoding->GetCMap()), "Identity-H");
    EXPECT_TRUE(encoding->HasToUnicodeCMap());
    // This has to stop the test when the map is null, since the next line calls through the
    // pointer.
    ASSERT_NE(encoding->GetCIDToGIDMap(), nullptr);
    EXPECT_TRUE(encoding->GetCIDToGIDMap()->IsIdentity());
}

} // namespace

namespace {

// A Unicode-coded CMap's codes are their own text: the program lists them in walk order under
// the CMap's code space, or is not written when the CMap has none.
TEST(GFCMapServicesTest, WritesTheProgramOfACompositeEncodingInWalkOrder) {
    // The higher code is written first on purpose: the program must list 0041 before 4E00, which
    // shows that it follows the walk and not the source.
    const std::string mappings = "2 begincidchar\n<4E00> 1200\n<0041> 34\nendcidchar\n";
    struct Row {
        const char* what;
        std::string space;
        bool written;
    };
    // The second row keeps both mappings and lacks only the ranges, so it is the missing code
    // space alone that stops the program from being written.
    const std::vector<Row> rows = {
        {"two-byte code space", "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n", true},
        {"no code space", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const GFCMapCID cmap =
            CIDCMap(CIDProgram("Test-UCS2-H", mappings, "Adobe", "Japan1", row.space));
        GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
        // The plain manager is enough, because the CMap is already parsed and there is no font.
        GFParsedStreamManager manager;
        manager.SetupCompositeEncoding(GFFont(), false, cmap, *encoding);
        // Setting the encoding up does not write a program for this CMap, so the call below is the
        // one that does it and its result can be tested.
        EXPECT_FALSE(encoding->HasToUnicodeCMap());
        EXPECT_EQ(GenerateToUnicodeCMap(*encoding), row.written);
        const std::string program = ToUnicodeProgram(*encoding);
        if (!row.written) {
            EXPECT_EQ(program, "");
            continue;
        }
        // The values repeat the codes: 0041 gives 0041, not its CID 34. Matching one unbroken
        // stretch from the type to "endcmap" also rules out further ranges or entries in between.
        EXPECT_NE(program.find("/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\n"
                               "endcodespacerange\n2 beginbfchar\n<0041> <0041>\n<4E00> <4E00>\n"
                               "endbfchar\nendcmap "),
                  std::string::npos)
            << program;
    }
}

} // namespace
