/*
 * Builds small CFF fonts in memory and checks the charset map that GFCFFCharsetMap derives from
 * them, then the bytes WriteCFFCharset produces. Raw charset bytes go into a top DICT entry, the
 * map's constructor parses that entry and sends its messages to a GFReport, and the tests query
 * the finished map and compare the texts. Since parsing happens on construction, a font has to be
 * complete before a map is made from it. Glyph 0 has SID 0 without being stored, so stored
 * charsets start at glyph 1.
 */
#include "fonts/formats/GFCFFCharsetMap.h"

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using FCFFCharsetMapBytes = std::vector<uint8_t>;

// Returns plain strings in report order, so comparing whole vectors catches a missing, extra or
// reordered message.
std::vector<std::string> FCFFCharsetMapTexts(const GTable<GLocalizedMessage>& messages) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < messages.GetCount(); ++i)
        out.push_back(fonttest::Utf8(messages[i].GetText()));
    return out;
}

// A font of n glyphs whose charset entry holds the bytes (no entry when absent).
void FCFFCharsetMapMakeFont(GFCFFFontSet& set, int32_t glyphs, const FCFFCharsetMapBytes* charset) {
    GTable<GBuffer> items;
    // 0x0E is the Type 2 endchar operator. The charset tests depend on how many charstrings there
    // are, since that number tells the map how many glyphs to cover.
    for (int32_t i = 0; i < glyphs; ++i)
        items.Append(GBuffer("\x0E"));
    GFCFFDict* top = new GFCFFDict;
    // The set keeps the DICT alive from here on, so the raw pointer stays usable for adding
    // entries.
    set.topDicts.AppendDict(GSmartPtr<GFCFFObject>(top));
    top->AddEntry(kCFFOpCharStrings, GSmartPtr<GFCFFObject>(new GFCFFIndex(items)),
                  CFFEntryKind::Offset);
    // Null and empty differ: null leaves the entry out and gives the default charset, while an
    // empty vector adds an entry without data, which is reported.
    if (charset) {
        GBuffer* bytes = new GBuffer(charset->data(), int32_t(charset->size()));
        top->AddEntry(kCFFOpCharset, GSmartPtr<GFCFFObject>(new GFCFFData(bytes)),
                      CFFEntryKind::Offset);
    }
}

TEST(GFCFFCharsetMapTest, FormatsPredefinedCharsetsAndTheirProblems) {
    // Format 1, first SID 0x0022 = 34 and 9 more after it: SIDs 34 to 43 for glyphs 1 to 10, hence
    // a font of 11 glyphs.
    const FCFFCharsetMapBytes range34 = {1, 0x00, 0x22, 0x09};
    const FCFFCharsetMapBytes range34More = {1, 0x00, 0x22, 0x09, 0x00};
    // A font of 4 glyphs needs three stored SIDs and this holds two, so the map ends after glyph 2
    // with a count of 3.
    const FCFFCharsetMapBytes format0Short = {0, 0, 5, 0, 6};
    // SID 5 occurs twice, and glyphs 1 and 3 both keep it.
    const FCFFCharsetMapBytes format0 = {0, 0, 5, 0, 6, 0, 5};
    // Format 2 has a two-byte remainder: first SID 0x0100 = 256 with 2 more gives 256 to 258.
    const FCFFCharsetMapBytes format2 = {2, 0x01, 0x00, 0x00, 0x02};
    const FCFFCharsetMapBytes format3 = {3, 0, 1};
    // A lone byte in the DICT number range selects a predefined charset: 0x8E is 142 - 139 = 3,
    // which does not exist, and 0x8C is 1, Expert.
    const FCFFCharsetMapBytes predefined3 = {0x8E};
    const FCFFCharsetMapBytes expert = {0x8C};
    const FCFFCharsetMapBytes empty = {};
    // Below the DICT number range, so it reads as a charset without content. That is an error,
    // whereas an entry with no bytes is a warning.
    const FCFFCharsetMapBytes oneByte = {0x01};
    const struct {
        const char* name;
        int32_t glyphs;
        const FCFFCharsetMapBytes* charset;
        std::vector<std::pair<int32_t, int32_t>> glyphToSid;
        // Glyphs the map covers, which can be fewer than the font has: 1 for the unsupported
        // format 3, where glyph 0 survives, and 0 when the charset is refused.
        int32_t count;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    } cases[] = {
        {"ISOAdobe by default", 100, nullptr, {{0, 0}, {99, 99}}, 100, {}, {}},
        {"too many glyphs for ISOAdobe",
         300,
         nullptr,
         {{0, -1}},
         0,
         {"predefined charset 0 has less then 300 entries"},
         {}},
        {"Expert", 5, &expert, {{2, 229}, {4, 231}}, 5, {}, {}},
        {"format 1", 11, &range34, {{1, 34}, {10, 43}, {11, -1}}, 11, {}, {}},
        {"format 1 with a byte more",
         11,
         &range34More,
         {{10, 43}},
         11,
         {},
         {"TopDictIndex/0/CharSet: garbadge data at end of object"}},
        {"format 0", 4, &format0, {{1, 5}, {3, 5}}, 4, {}, {}},
        {"format 0 one SID short",
         4,
         &format0Short,
         {{2, 6}, {3, -1}},
         3,
         {},
         {"TopDictIndex/0/CharSet: not enough data",
          "TopDictIndex/0/CharSet: wrong amount of elements in the charset"}},
        {"format 2", 4, &format2, {{1, 256}, {3, 258}}, 4, {}, {}},
        {"format 3",
         4,
         &format3,
         {{0, 0}},
         1,
         {},
         {"TopDictIndex/0/CharSet: format 3 is not supported",
          "TopDictIndex/0/CharSet: wrong amount of elements in the charset"}},
        {"predefined 3",
         4,
         &predefined3,
         {{0, -1}},
         0,
         {"TopDictIndex/0/CharSet: 3 is not a predefined charset"},
         {}},
        {"no bytes", 4, &empty, {}, 0, {}, {"TopDictIndex/0/CharSet: not enough data"}},
        {"one byte", 4, &oneByte, {}, 0, {"TopDictIndex/0/CharSet: not enough data"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GFCFFFontSet set;
        FCFFCharsetMapMakeFont(set, c.glyphs, c.charset);
        GFReport report;
        GFCFFCharsetMap map(set, 0, &report);
        EXPECT_EQ(map.GetCount(), c.count);
        for (const auto& pair : c.glyphToSid)
            EXPECT_EQ(map.GetSid(pair.first), pair.second) << pair.first;
        // A negative glyph gets the same -1 as one past the end.
        EXPECT_EQ(map.GetSid(-1), -1);
        EXPECT_EQ(FCFFCharsetMapTexts(report.GetErrors()), c.errors);
        EXPECT_EQ(FCFFCharsetMapTexts(report.GetWarnings()), c.warnings);
    }
}

// Three maps share one report while the font grows between them, so the errors pile up in
// construction order: no DICT, no CharStrings entry, then an entry of the wrong kind.
TEST(GFCFFCharsetMapTest, MissingFontOrCharStrings) {
    GFCFFFontSet set;
    GFReport report;
    GFCFFCharsetMap outside(set, 0, &report);
    GFCFFDict* top = new GFCFFDict;
    set.topDicts.AppendDict(GSmartPtr<GFCFFObject>(top));
    GFCFFCharsetMap noCharStrings(set, 0, &report);
    // CharStrings has to be a GFCFFIndex; plain data under that operator is reported as a corrupt
    // INDEX.
    top->AddEntry(kCFFOpCharStrings, GSmartPtr<GFCFFObject>(new GFCFFData), CFFEntryKind::Offset);
    GFCFFCharsetMap wrongKind(set, 0, &report);
    EXPECT_EQ(
        FCFFCharsetMapTexts(report.GetErrors()),
        (std::vector<std::string>{"TopDictIndex: index out of bounds", "charstrings not found",
                                  "TopDictIndex/0/CharStrings: corrupt INDEX"}));
    EXPECT_EQ(wrongKind.GetCount(), 0);
}

TEST(GFCFFCharsetMapTest, FindGlyphAnswersTheLowestGlyph) {
    // SIDs 7, 8, 7 for glyphs 1 to 3, so a search for 7 has two candidates and must stop at glyph
    // 1.
    const FCFFCharsetMapBytes charset = {0, 0, 7, 0, 8, 0, 7};
    GFCFFFontSet set;
    FCFFCharsetMapMakeFont(set, 4, &charset);
    GFCFFCharsetMap map(set, 0, nullptr);
    EXPECT_EQ(map.FindGlyph(7), 1);
    EXPECT_EQ(map.FindGlyph(8), 2);
    // SID 0 is found although the charset bytes do not hold it.
    EXPECT_EQ(map.FindGlyph(0), 0);
    EXPECT_EQ(map.FindGlyph(9), -1);
}

TEST(GFCFFCharsetMapTest, WritesTheShortestFormat) {
    auto sids = [](std::vector<int32_t> values) {
        GTable<int32_t> table;
        for (int32_t v : values)
            table.Append(v);
        return table;
    };
    // Puts SID 0 first for glyph 0, then count consecutive SIDs: run(34, 10) gives 11 values, 0
    // and 34 to 43.
    auto run = [](int32_t first, int32_t count) {
        std::vector<int32_t> values = {0};
        for (int32_t i = 0; i < count; ++i)
            values.push_back(first + i);
        return values;
    };
    std::vector<int32_t> long300 = run(1000, 300);
    // With no glyphs or glyph 0 alone the result is the single byte 0x8B, the DICT number 0 for
    // ISOAdobe. In the range formats the last field is the run length minus one: 0x012B = 299 for
    // 300 glyphs.
    const struct {
        const char* name;
        std::vector<int32_t> values;
        FCFFCharsetMapBytes bytes;
    } cases[] = {
        {"none", {}, {0x8B}},
        {"one", {0}, {0x8B}},
        {"range", run(34, 10), {0x01, 0x00, 0x22, 0x09}},
        // One glyph: format 0 (3 bytes) against 4 and 5.
        {"single", {0, 5}, {0x00, 0x00, 0x05}},
        // Two glyphs apart: format 0, 5 bytes, ties with nothing shorter.
        {"apart", {0, 5, 9}, {0x00, 0x00, 0x05, 0x00, 0x09}},
        // Two consecutive: format 0 is 5, format 1 is 4.
        {"pair", {0, 5, 6}, {0x01, 0x00, 0x05, 0x01}},
        // 300 consecutive: format 1 needs two ranges (7 bytes), format 2 one (5 bytes).
        {"long", long300, {0x02, 0x03, 0xE8, 0x01, 0x2B}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GBuffer out = WriteCFFCharset(sids(c.values));
        EXPECT_EQ(FCFFCharsetMapBytes(out.Data(), out.Data() + out.Length()), c.bytes);
    }
}

} // namespace
