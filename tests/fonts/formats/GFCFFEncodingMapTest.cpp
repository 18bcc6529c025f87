/*
 * Checks how an Encoding entry becomes a code-to-glyph table, how WriteCFFEncoding turns glyph
 * codes back into bytes, and which String INDEX items GFCFFStringUsage marks as used. Fonts come
 * from MakeFont, and a case adds its own DICT entries before the object under test is constructed,
 * because the constructors read the font and fill the report. The string tests join three parts: a
 * charstring tracker says which glyphs are kept, a charset map gives their SIDs, and the usage
 * object combines these with the SIDs found in the DICTs.
 */
#include "fonts/formats/GFCFFEncodingMap.h"

#include "fonts/formats/GFCFFCharStringTracker.h"
#include "fonts/formats/GFCFFCharsetMap.h"
#include "fonts/formats/GFCFFStringUsage.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/formats/CharStringFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cstest;

namespace {

std::vector<std::string> FCFFEncodingMapTexts(const GTable<GLocalizedMessage>& messages) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < messages.GetCount(); ++i)
        out.push_back(fonttest::Utf8(messages[i].GetText()));
    return out;
}

// A font of 40 glyphs with the ISOAdobe charset (glyph g has SID g) and the Encoding entry.
std::unique_ptr<GFCFFFontSet> FontWithEncoding(const Bytes* encoding, CFFEntryKind kind) {
    FontSpec spec;
    spec.glyphCount = 40;
    std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
    // Without an entry the font falls back to the Standard encoding. The kind matters when there
    // is one: Operands for a predefined number, Offset for an encoding table.
    if (encoding)
        set->topDicts.GetDict(0)->AddEntry(kCFFOpEncoding, Data(*encoding), kind);
    return set;
}

TEST(GFCFFEncodingMapTest, PredefinedAndCustomEncodings) {
    // One-byte DICT numbers: 0x8D is 141 - 139 = 2, which names no predefined encoding, and 0x8C
    // is 1, Expert.
    const Bytes operand2 = {0x8D};
    const Bytes expert = {0x8C};
    // Format 0 with two codes: 0x41 goes to glyph 1 and 0x42 to glyph 2, as the list starts after
    // glyph 0.
    const Bytes format0 = {0x00, 0x02, 0x41, 0x42};
    // The high bit of the format byte announces a supplement after the table. Its one entry pairs
    // code 0x43 = 67 with SID 0x0022 = 34, and the ISOAdobe charset turns that SID into glyph 34.
    const Bytes supplemented = {0x80, 0x02, 0x41, 0x42, 0x01, 0x43, 0x00, 0x22};
    // One range starting at code 0x20 with 2 more: codes 32 to 34 for glyphs 1 to 3.
    const Bytes format1 = {0x01, 0x01, 0x20, 0x02};
    // Promises three codes but holds two. Those two are kept and the shortage is a warning.
    const Bytes cutTable = {0x00, 0x03, 0x41, 0x42};
    // Two supplement entries are promised, but the second stops after its code 0x44. The table and
    // the first entry still count.
    const Bytes cutSupplement = {0x80, 0x01, 0x41, 0x02, 0x43, 0x00, 0x22, 0x44};
    const Bytes format2 = {0x02, 0x00};
    const Bytes empty = {};
    const struct {
        const char* name;
        const Bytes* encoding;
        CFFEntryKind kind;
        // Pairs of code and expected glyph, where -1 marks a code the predefined encoding leaves
        // unassigned. In Standard, code 65 has SID 34, which is glyph 34 in this font.
        std::vector<std::pair<int32_t, int32_t>> codeToGlyph;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    } cases[] = {
        {"Standard by default",
         nullptr,
         CFFEntryKind::Operands,
         {{65, 34}, {32, 1}, {1, -1}},
         {},
         {}},
        {"operand 2",
         &operand2,
         CFFEntryKind::Operands,
         {},
         {"TopDictIndex/0/Encoding: not a predefined encoding"},
         {}},
        {"Expert", &expert, CFFEntryKind::Operands, {{32, 1}, {65, -1}}, {}, {}},
        {"format 0", &format0, CFFEntryKind::Offset, {{0, 0}, {65, 1}, {66, 2}}, {}, {}},
        {"format 0 with a supplement",
         &supplemented,
         CFFEntryKind::Offset,
         {{65, 1}, {66, 2}, {67, 34}},
         {},
         {}},
        {"format 1", &format1, CFFEntryKind::Offset, {{32, 1}, {33, 2}, {34, 3}}, {}, {}},
        {"table cut short",
         &cutTable,
         CFFEntryKind::Offset,
         {{65, 1}, {66, 2}},
         {},
         {"TopDictIndex/0/Encoding: not enough data"}},
        {"supplement cut short",
         &cutSupplement,
         CFFEntryKind::Offset,
         {{65, 1}, {67, 34}},
         {},
         {"TopDictIndex/0/Encoding: not enough data"}},
        {"format 2",
         &format2,
         CFFEntryKind::Offset,
         {},
         {"TopDictIndex/0/Encoding: corrupt encoding format"},
         {}},
        {"no bytes",
         &empty,
         CFFEntryKind::Offset,
         {},
         {"TopDictIndex/0/Encoding: no data found"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GFCFFFontSet> set = FontWithEncoding(c.encoding, c.kind);
        GFReport report;
        GFCFFEncodingMap map(*set, 0, &report);
        EXPECT_EQ(FCFFEncodingMapTexts(report.GetErrors()), c.errors);
        EXPECT_EQ(FCFFEncodingMapTexts(report.GetWarnings()), c.warnings);
        for (const auto& [code, glyph] : c.codeToGlyph) {
            SCOPED_TRACE(code);
            // Guards the indexing below, since a refused encoding leaves the table empty.
            ASSERT_LT(code, map.GetCodeToGlyph().GetCount());
            EXPECT_EQ(map.GetCodeToGlyph()[code], glyph);
            // The reverse lookup is checked for real glyphs other than 0; -1 stands for no glyph
            // and has no code to return.
            if (glyph > 0) {
                uint8_t back = 0;
                EXPECT_TRUE(map.GetCode(glyph, back));
                EXPECT_EQ(back, code);
            }
        }
        // An error empties the table, while the cases with just a warning keep what was read.
        if (!c.errors.empty()) {
            EXPECT_EQ(map.GetCodeToGlyph().GetCount(), 0);
        }
    }

    std::unique_ptr<GFCFFFontSet> set = FontWithEncoding(nullptr, CFFEntryKind::Operands);
    GFReport report;
    // Index 1 is past the set's one font. The map can still be queried and finds no code.
    GFCFFEncodingMap outside(*set, 1, &report);
    EXPECT_EQ(FCFFEncodingMapTexts(report.GetErrors())[0], "TopDictIndex: index out of bounds");
    uint8_t code = 0;
    EXPECT_FALSE(outside.GetCode(1, code));
}

std::string FCFFEncodingMapHex(const GBuffer& bytes) {
    std::string out;
    char cell[4];
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        // Going through uint8_t keeps a byte such as 0x80 at two digits, which with the terminator
        // fit in cell; a sign-extended value would be cut off.
        snprintf(cell, sizeof cell, "%02X", unsigned(uint8_t(bytes.Data()[i])));
        out += out.empty() ? "" : " ";
        out += cell;
    }
    return out;
}

TEST(GFCFFEncodingMapTest, WriteEncoding) {
    // Maps a glyph to its code and SID. The SID matters for glyphs above 255, which are written as
    // supplement entries.
    GDict<int32_t, CFFEncodingEntry> glyphs;
    // Old content must not survive: the writer replaces the buffer instead of appending to it.
    GBuffer out("junk");
    WriteCFFEncoding(glyphs, out);
    EXPECT_EQ(FCFFEncodingMapHex(out), "8B");
    // Glyph 0 has no place in the table, so an entry for it alone still gives 0x8B, the number 0
    // for Standard.
    glyphs.Set(0, CFFEncodingEntry{0, 0});
    WriteCFFEncoding(glyphs, out);
    EXPECT_EQ(FCFFEncodingMapHex(out), "8B");
    glyphs.Set(3, CFFEncodingEntry{0x41, 34});
    WriteCFFEncoding(glyphs, out);
    // Format 0 lists codes by position, so reaching glyph 3 takes three codes, with 0 for glyphs 1
    // and 2, which have none.
    EXPECT_EQ(FCFFEncodingMapHex(out), "00 03 00 00 41");

    GDict<int32_t, CFFEncodingEntry> high;
    high.Set(1, CFFEncodingEntry{0x20, 1});
    high.Set(300, CFFEncodingEntry{0x41, 0x1234});
    WriteCFFEncoding(high, out);
    // A glyph above 255 fills the table up to its limit: 2 header bytes, 255 codes, the supplement
    // count and 3 bytes for its one entry, 261 in all. The count therefore sits at 2 + 255 = 257.
    ASSERT_EQ(out.Length(), 2 + 255 + 1 + 3);
    EXPECT_EQ(FCFFEncodingMapHex(GBuffer(out.Data(), 3)), "80 FF 20");
    EXPECT_EQ(FCFFEncodingMapHex(GBuffer(out.Data() + 257, 4)), "01 41 12 34");

    // The count is one byte: only the first 255 glyphs above 255 get a supplement entry.
    GDict<int32_t, CFFEncodingEntry> many;
    // The code wraps to one byte, so glyph 256 gets code 0 and SID 0x0100, the "00 01 00" expected
    // as the first supplement entry.
    for (int32_t glyph = 256; glyph < 256 + 300; ++glyph)
        many.Set(glyph, CFFEncodingEntry{uint8_t(glyph), glyph});
    WriteCFFEncoding(many, out);
    ASSERT_EQ(out.Length(), 2 + 255 + 1 + 3 * 255);
    EXPECT_EQ(uint8_t(out.Data()[257]), 255);
    EXPECT_EQ(FCFFEncodingMapHex(GBuffer(out.Data() + 258, 3)), "00 01 00");

    // What is written reads back through the model.
    std::unique_ptr<GFCFFFontSet> set = FontWithEncoding(nullptr, CFFEntryKind::Operands);
    // Glyphs 2 and 5 leave gaps at 1, 3 and 4, which are written as code 0 and must not disturb
    // the codes of the other two.
    GDict<int32_t, CFFEncodingEntry> small;
    small.Set(2, CFFEncodingEntry{0x61, 2});
    small.Set(5, CFFEncodingEntry{0x62, 5});
    WriteCFFEncoding(small, out);
    const Bytes written(out.Data(), out.Data() + out.Length());
    set->topDicts.GetDict(0)->AddEntry(kCFFOpEncoding, Data(written), CFFEntryKind::Offset);
    GFReport report;
    GFCFFEncodingMap map(*set, 0, &report);
    uint8_t code = 0;
    EXPECT_TRUE(map.GetCode(5, code));
    EXPECT_EQ(code, 0x62);
    EXPECT_TRUE(map.GetCode(2, code));
    EXPECT_EQ(code, 0x61);
}

// The 391 standard strings take SIDs 0 to 390, so SID 391 (0x0187) is item 0 of the String INDEX
// and 392 (0x0188) is item 1. Byte 28 introduces a two-byte number and byte 29 a four-byte one.
TEST(GFCFFStringUsageTest, DictStringsAndKeptGlyphNames) {
    const struct {
        const char* name;
        // A two-byte operator 12 n is stored as 3072 + n, so ROS is 3072 + 30. Its first two
        // operands are SIDs and the third is a plain number.
        uint16_t op;
        Bytes value;
        // Item positions in the String INDEX, not SIDs. A wrong operand count still marks the SIDs
        // that could be read: one for FullName with two numbers, one for ROS with one.
        std::vector<int32_t> used;
        std::vector<std::string> warnings;
    } cases[] = {
        {"FullName", 2, {28, 0x01, 0x87}, {0}, {}},
        {"FullName with two numbers",
         2,
         {28, 0x01, 0x87, 28, 0x01, 0x88},
         {0},
         {"TopDictIndex/0/FullName: wrong operand count"}},
        {"FullName with a byte after it",
         2,
         {28, 0x01, 0x87, 0xFF},
         {0},
         {"TopDictIndex/0/FullName: garbadge data after number(s)"}},
        {"ROS", 3072 + 30, {28, 0x01, 0x87, 28, 0x01, 0x88, 0x8B}, {0, 1}, {}},
        {"ROS with one number",
         3072 + 30,
         {28, 0x01, 0x87},
         {0},
         {"TopDictIndex/0/ROS: wrong operand count"}},
        {"a standard string", 3072 + 38, {28, 0x00, 0x22}, {}, {}},
        {"a SID past any String INDEX", 0, {29, 0x7F, 0, 0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontSpec spec;
        spec.glyphCount = 3;
        std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
        set->topDicts.GetDict(0)->AddEntry(c.op, Data(c.value), CFFEntryKind::Operands);
        // Nothing is tracked and no charset is passed below, so any item marked here comes from
        // the DICT entry.
        GFCFFCharStringTracker tracker(set.get());
        GFReport report;
        GFCFFStringUsage usage(*set, tracker, nullptr, &report);
        std::vector<int32_t> used;
        for (int32_t k = 0; k < 10; ++k) {
            if (usage.IsUsed(k))
                used.push_back(k);
        }
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(FCFFEncodingMapTexts(report.GetWarnings()), c.warnings);
    }

    // A Private DICT's strings count, an empty entry and one holding no data are reported, and
    // the kept glyphs' names are marked.
    FontSpec spec;
    spec.glyphCount = 3;
    std::unique_ptr<GFCFFFontSet> set = MakeFont(spec);
    GFCFFDict* top = set->topDicts.GetDict(0);
    top->AddEntry(1, GSmartPtr<GFCFFObject>(), CFFEntryKind::Operands);
    // An INDEX where a number is expected: the entry exists but yields no SID, a different message
    // from the null value above.
    top->AddEntry(4, GSmartPtr<GFCFFObject>(new GFCFFIndex), CFFEntryKind::Offset);
    static_cast<GFCFFDict*>(top->FindValue(kCFFOpPrivate))
        ->AddEntry(3, Data({28, 0x01, 0x88}), CFFEntryKind::Operands);
    // Charset format 0: glyphs 1 and 2 are SIDs 400 and 401.
    top->AddEntry(kCFFOpCharset, Data({0, 0x01, 0x90, 0x01, 0x91}), CFFEntryKind::Offset);
    GFCFFCharStringTracker tracker(set.get());
    GFReport report;
    // Glyph 2 has to be tracked before the usage object is built, because that is when kept glyphs
    // are turned into strings.
    EXPECT_TRUE(tracker.TrackGlyph(2, &report));
    GFCFFCharsetMap charset(*set, 0, &report);
    GFCFFStringUsage usage(*set, tracker, &charset, &report);
    // Glyph 2 has SID 401, and 401 - 391 = 10. Glyph 1 would mark item 9 but is not tracked.
    EXPECT_TRUE(usage.IsUsed(10));
    EXPECT_FALSE(usage.IsUsed(9));
    // Item 1 comes from SID 392 in the Private DICT.
    EXPECT_TRUE(usage.IsUsed(1));
    // Positions outside the String INDEX answer false, on either side.
    EXPECT_FALSE(usage.IsUsed(-1));
    EXPECT_FALSE(usage.IsUsed(100000));
    EXPECT_EQ(FCFFEncodingMapTexts(report.GetWarnings()),
              (std::vector<std::string>{"TopDictIndex/0/Notice: key is present but data is missing",
                                        "TopDictIndex/0/Weight: does not contain SID(s)"}));
}

} // namespace
