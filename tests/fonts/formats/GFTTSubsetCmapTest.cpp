/*
 * Checks how code-to-glyph maps are turned into TrueType cmap subtables, and how a face's cmap is
 * cut down to the kept glyphs. Small hand-made maps go through ChooseCmapFormat or straight into
 * one of the format writers. The bytes written are checked in two ways: U16 and Segments pick out
 * big-endian fields, and FTTSubsetCmapReadBack has fontTools read the subtable and print it in the
 * text form that MapText makes from the input. The last two tests run BuildSubsetCmap on fixture
 * fonts with OnlyGlyphs as the list of kept glyphs.
 */
#include "fonts/formats/GFTTSubsetCmap.h"

#include "core/text/GBuffer.h"
#include "fonts/formats/GFTTSubsetInfo.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/formats/SubsetSupport.h"
#include "tests/fonts/formats/TTSubsetSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kScript = std::string(QZV_SOURCE_DIR) + "/tests/fonts/tt_subset_reference.py";

// Reads a big-endian 16-bit value with no bounds check, so callers first make sure that the table
// is long enough. Reading through uint8_t keeps bytes above 0x7F positive.
uint32_t U16(const GBuffer& bytes, int32_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.Data()) + at;
    return uint32_t(p[0]) << 8 | p[1];
}

// Gives the map in the form the script prints, upper-case hex code and decimal glyph: kAB becomes
// "41:36 42:37". An item needs at most 8 + 1 + 10 characters and the terminator, which fits in 32.
std::string MapText(const GFTTCmapMappings& mappings) {
    std::string text;
    char item[32];
    for (const GFTTCmapMapping& m : mappings) {
        std::snprintf(item, sizeof(item), "%X:%u", m.code, m.glyph);
        text += (text.empty() ? "" : " ") + std::string(item);
    }
    return text;
}

// fontTools' reading of one subtable: "format F language L" and "map code:glyph ...".
std::vector<std::string> FTTSubsetCmapReadBack(const GBuffer& subtable) {
    const std::string path = fonttest::ScratchPath("subtable.bin");
    fonttest::WriteWholeFile(path, GBuffer::ToStdString(subtable));
    std::istringstream lines(fonttest::Shell(std::string(fonttest::kPython) + " " + kScript +
                                             " subtable '" + path + "'"));
    std::vector<std::string> result;
    // A script that fails without printing leaves this list empty, so the caller's comparison
    // fails rather than passing unnoticed.
    for (std::string line; std::getline(lines, line);)
        result.push_back(line);
    return result;
}

// One format 4 segment. The glyph is (code + delta) modulo 65536, so a negative difference is held
// as its complement: for code 0x20 and glyph 3, 3 - 32 = -29 is stored as 65507.
struct FTTSubsetCmapSegment {
    uint32_t start;
    uint32_t end;
    uint32_t delta;
    bool operator==(const FTTSubsetCmapSegment& o) const {
        return start == o.start && end == o.end && delta == o.delta;
    }
};

// Format 4 keeps its segments as parallel arrays, and the count field holds twice their number.
// End codes start at byte 14, and a two-byte pad follows them, so start codes begin at 16 + 2 *
// count and deltas at 16 + 4 * count. With four segments these are bytes 24 and 32.
std::vector<FTTSubsetCmapSegment> Segments(const GBuffer& table) {
    const uint32_t count = U16(table, 6) / 2;
    std::vector<FTTSubsetCmapSegment> segments;
    for (uint32_t k = 0; k < count; ++k) {
        segments.push_back({U16(table, int32_t(16 + 2 * count + 2 * k)),
                            U16(table, int32_t(14 + 2 * k)),
                            U16(table, int32_t(16 + 4 * count + 2 * k))});
    }
    return segments;
}

// The shared maps are listed by rising code, the order in which runs of neighbouring codes can be
// found in one pass.
const GFTTCmapMappings kAB = {{0x41, 36}, {0x42, 37}};
const GFTTCmapMappings kADash = {{0x41, 36}, {0x2014, 300}};
const GFTTCmapMappings kSpaceADash = {{0x20, 3}, {0x41, 36}, {0x2014, 300}};
const GFTTCmapMappings kRunAndLarge = {{0x41, 36}, {0x42, 37}, {0x43, 38}, {0x44, 300}};

} // namespace

// Smallest means the lowest format number, not the fewest bytes: kAB takes 262 bytes in format 0
// but would need only 32 in format 4. Format 2 can't tell a one-byte code from a lead byte of the
// same value, so 0x20 beside 0x2014 forces format 4. Formats 0, 2 and 4 have 16-bit language
// fields, which 0x10000 overflows.
TEST(GFTTSubsetCmapTest, TheSmallestFormatThatHoldsTheMapIsChosen) {
    const struct {
        const char* name;
        uint32_t language;
        GFTTCmapMappings mappings;
        int32_t format;
    } cases[] = {
        {"one-byte codes, small glyphs", 0, kAB, 0},
        {"one- and two-byte codes without conflict", 0, kADash, 2},
        {"0x20 is both a code and a lead byte", 0, kSpaceADash, 4},
        {"one-byte codes with a glyph above 255", 0, kRunAndLarge, 2},
        {"two-byte codes only", 0, {{0x2014, 300}, {0x3042, 5}}, 4},
        {"a code above 0xFFFF", 0, {{0x41, 36}, {0x1F600, 7}}, 12},
        {"a language above 0xFFFF", 0x10000, kAB, 12},
        {"language 0xFFFF still fits", 0xFFFF, kAB, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseCmapFormat(c.language, c.mappings), c.format);
    }
}

TEST(GFTTSubsetCmapTest, FormatFourSegmentsFollowRunsOfCodesAndGlyphs) {
    const struct {
        const char* name;
        GFTTCmapMappings mappings;
        std::vector<FTTSubsetCmapSegment> segments;
        // searchRange, entrySelector, rangeShift
        uint32_t search[3];
    } cases[] = {
        {"space, A and em dash",
         kSpaceADash,
         {{0x20, 0x20, 65507}, {0x41, 0x41, 65507}, {0x2014, 0x2014, 57624}, {0xFFFF, 0xFFFF, 1}},
         {8, 2, 0}},
        {"a run and a large glyph",
         kRunAndLarge,
         {{0x41, 0x43, 65507}, {0x44, 0x44, 232}, {0xFFFF, 0xFFFF, 1}},
         {4, 1, 2}},
        {"a map ending at 0xFFFF needs no closing segment",
         {{0xFFFE, 10}, {0xFFFF, 11}},
         {{0xFFFE, 0xFFFF, 12}},
         {2, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer table;
        WriteCmapFormat4(0, c.mappings, table);
        // The fixed fields read below end before byte 16, so a shorter table has to stop the test
        // here.
        ASSERT_GE(table.Length(), 16);
        EXPECT_EQ(U16(table, 0), 4u);
        EXPECT_EQ(U16(table, 2), uint32_t(table.Length()));
        EXPECT_EQ(Segments(table), c.segments);
        // The search fields follow from the segment count. Three segments give searchRange 2 * 2 =
        // 4 from the largest power of two not above 3, entrySelector 1 as its logarithm, and
        // rangeShift 2 * 3 - 4 = 2.
        EXPECT_EQ(U16(table, 8), c.search[0]);
        EXPECT_EQ(U16(table, 10), c.search[1]);
        EXPECT_EQ(U16(table, 12), c.search[2]);
        // Readers take the last segment for the closing one, so a map ending at 0xFFFF is
        // not read back.
        if (c.segments.back().start == 0xFFFF) {
            EXPECT_EQ(
                FTTSubsetCmapReadBack(table),
                (std::vector<std::string>{"format 4 language 0", "map " + MapText(c.mappings)}));
        }
    }
}

TEST(GFTTSubsetCmapTest, EveryWriterIsReadBackByFontToolsAsTheSameMap) {
    GFTTCmapMappings many;
    // Codes three apart never form a run, so format 4 needs 300 segments of one code each besides
    // the closing one.
    for (uint32_t k = 0; k < 300; ++k)
        many.push_back({0x3000 + 3 * k, 1000 + k});
    const struct {
        const char* name;
        int32_t format;
        uint32_t language;
        GFTTCmapMappings mappings;
    } cases[] = {
        {"format 0", 0, 0, kAB},
        {"format 0 with a language", 0, 7, kAB},
        {"format 2, one- and two-byte codes", 2, 0, kADash},
        {"format 2, large one-byte glyphs", 2, 3, kRunAndLarge},
        {"format 2, several lead bytes", 2, 0, {{0x41, 1}, {0x8140, 2}, {0x8142, 3}, {0x9010, 4}}},
        {"format 4", 4, 0, kSpaceADash},
        {"format 4 with many segments", 4, 0, many},
        {"format 12", 12, 0x10000, {{0x41, 36}, {0x42, 37}, {0x1F600, 7}, {0x1F601, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer table;
        switch (c.format) {
        case 0:
            WriteCmapFormat0(c.language, c.mappings, table);
            // Format 0 has a fixed size: a 6-byte header and one glyph byte for each of the 256
            // codes.
            EXPECT_EQ(table.Length(), 262);
            break;
        case 2:
            WriteCmapFormat2(c.language, c.mappings, table);
            break;
        case 4:
            WriteCmapFormat4(c.language, c.mappings, table);
            break;
        default:
            WriteCmapFormat12(c.language, c.mappings, table);
            break;
        }
        EXPECT_EQ(FTTSubsetCmapReadBack(table),
                  (std::vector<std::string>{"format " + std::to_string(c.format) + " language " +
                                                std::to_string(c.language),
                                            "map " + MapText(c.mappings)}));
    }
}

TEST(GFTTSubsetCmapTest, AMapTooLongForSixteenBitLengthsIsWrittenInFormatTwelve) {
    // 9,000 separate codes need 9,001 segments of 8 bytes in format 4, and 126 lead bytes with
    // 256-entry subheaders in format 2: both pass 65,535 bytes.
    GFTTCmapMappings spread;
    // Steps of 7 in code and 2 in glyph prevent runs, and the last code, 256 + 7 * 8999 = 63249,
    // still fits in 16 bits.
    for (uint32_t k = 0; k < 9000; ++k)
        spread.push_back({0x100 + 7 * k, 2 * k + 1});
    GFTTCmapMappings mixed = {{0x41, 1}};
    // The second bytes 0x00 and 0xFF stretch the range of a lead byte over all 256 entries, though
    // only two are used. The glyph arrays alone take 126 * 512 = 64512 bytes; the 518-byte head
    // and 127 subheaders of 8 bytes bring the total past 65535.
    for (uint32_t lead = 0x81; lead < 0xFF; ++lead) {
        mixed.push_back({lead << 8, lead});
        mixed.push_back({lead << 8 | 0xFF, lead + 1});
    }
    // The chooser still answers 2 for this map, so the change to format 12 has to happen inside
    // the writer once the length is known.
    ASSERT_EQ(ChooseCmapFormat(0, mixed), 2);
    const struct {
        const char* name;
        void (*write)(uint32_t, const GFTTCmapMappings&, GBuffer&);
        const GFTTCmapMappings& mappings;
    } cases[] = {
        {"format 4", WriteCmapFormat4, spread},
        {"format 2", WriteCmapFormat2, mixed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer table;
        c.write(0, c.mappings, table);
        EXPECT_EQ(FTTSubsetCmapReadBack(table),
                  (std::vector<std::string>{"format 12 language 0", "map " + MapText(c.mappings)}));
    }
}

namespace {

// Keeps exactly the listed glyphs. Glyph 0 gets no special treatment and counts as kept only when
// it is in the list.
class OnlyGlyphs : public GFTTSubsetInfo {
public:
    explicit OnlyGlyphs(std::vector<int32_t> glyphs) : mGlyphs(std::move(glyphs)) {}
    bool IsGlyphIncluded(int32_t glyph) const override {
        return std::find(mGlyphs.begin(), mGlyphs.end(), glyph) != mGlyphs.end();
    }

private:
    std::vector<int32_t> mGlyphs;
};

} // namespace

TEST(GFTTSubsetCmapTest, SubsetTablesKeepOnlyMapsWithKeptCodesInFaceOrder) {
    // The (1, 0) map holds 'a' -> 1, the (3, 1) map 'A' -> 2.
    const struct {
        // The offsets follow from the sizes: two records end at 4 + 2 * 8 = 20, and a format 0
        // subtable of 262 bytes puts the second one at 282. With a single record the subtable
        // starts at 12.
        const char* name;
        std::vector<int32_t> glyphs;
        // platform, encoding, offset, format per record
        std::vector<std::vector<uint32_t>> records;
    } cases[] = {
        {"both maps", {1, 2}, {{1, 0, 20, 0}, {3, 1, 282, 0}}},
        {"only the second", {2}, {{3, 1, 12, 0}}},
        {"none", {0}, {}},
    };
    // Declared before the face so that it is destroyed after it; a FreeType face must not outlive
    // its library.
    subsettest::FreeType freeType;
    subsettest::Face face(freeType.Get(), ttsubsettest::Fixture("three_long.ttf"), 0);
    ASSERT_NE(face.Get(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer table;
        BuildSubsetCmap(face.Get(), OnlyGlyphs(c.glyphs), table);
        // When no map keeps a code, the result is an empty buffer, not a cmap header with zero
        // records.
        if (c.records.empty()) {
            EXPECT_EQ(table.Length(), 0);
            continue;
        }
        ASSERT_GE(table.Length(), 4);
        ASSERT_EQ(U16(table, 2), c.records.size());
        for (size_t k = 0; k < c.records.size(); ++k) {
            const int32_t at = int32_t(4 + 8 * k);
            const uint32_t offset = U16(table, at + 4) << 16 | U16(table, at + 6);
            EXPECT_EQ((std::vector<uint32_t>{U16(table, at), U16(table, at + 2), offset,
                                             U16(table, int32_t(offset))}),
                      c.records[k]);
        }
    }
}

TEST(GFTTSubsetCmapTest, AMapOverEveryCodeEndsItsWalk) {
    // A format 13 group maps all 2^32 codes to glyph 1; glyph 1 is not kept.
    subsettest::FreeType freeType;
    subsettest::Face face(freeType.Get(), ttsubsettest::Fixture("every_code.ttf"), 0);
    ASSERT_NE(face.Get(), nullptr);
    // With a single charmap, the walk over all codes can't be avoided by taking another map.
    ASSERT_EQ(face.Get()->num_charmaps, 1);
    GBuffer table;
    BuildSubsetCmap(face.Get(), OnlyGlyphs({0, 2}), table);
    EXPECT_EQ(table.Length(), 0);
}
