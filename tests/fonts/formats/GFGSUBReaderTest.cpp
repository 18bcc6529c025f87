/*
 * Builds small 'GSUB' tables byte by byte, runs them through ReadVerticalSubstitutions and
 * compares the glyph pairs that come out. The helpers nest from the inside out: a coverage goes
 * into a substitution subtable, subtables into a Lookup, and Table joins lookups and features.
 * Each offset is computed from the sizes of the parts before it, so a part must be appended in the
 * same order in which it was counted.
 */
#include "fonts/formats/GFGSUBReader.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Builds a 'GSUB' table: one feature record per (tag, lookup indices), and the lookups given as
// (type, subtables) with subtables in their byte form. Offsets are laid out in order.
struct Lookup {
    uint16_t type;
    std::vector<std::vector<uint8_t>> subtables;
};

// The high byte goes first, as OpenType stores its numbers. Anything above 16 bits is cut off, so
// the tables must stay small enough for their offsets to fit.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// A glyph's place in the list is its coverage index: {3, 4} gives glyph 3 index 0 and glyph 4
// index 1. The order given is kept, without sorting.
std::vector<uint8_t> Coverage1(const std::vector<uint16_t>& glyphs) {
    std::vector<uint8_t> out;
    Put16(out, 1);
    Put16(out, uint32_t(glyphs.size()));
    for (uint16_t g : glyphs)
        Put16(out, g);
    return out;
}

// Writes one range record, in which the index grows along with the glyph: (20, 22, 3) gives glyph
// 20 index 3, 21 index 4 and 22 index 5.
std::vector<uint8_t> Coverage2(uint16_t start, uint16_t end, uint16_t index) {
    std::vector<uint8_t> out;
    Put16(out, 2);
    Put16(out, 1);
    Put16(out, start);
    Put16(out, end);
    Put16(out, index);
    return out;
}

// The coverage starts at 6, right after three 16-bit fields. The delta is added modulo 65536, so
// 0xFFFE acts as -2 and turns glyph 10 into 8 and glyph 1 into 65535.
std::vector<uint8_t> Single1(const std::vector<uint8_t>& coverage, uint16_t delta) {
    std::vector<uint8_t> out;
    Put16(out, 1);
    Put16(out, 6);
    Put16(out, delta);
    out.insert(out.end(), coverage.begin(), coverage.end());
    return out;
}

std::vector<uint8_t> Single2(const std::vector<uint8_t>& coverage,
                             const std::vector<uint16_t>& substitutes) {
    std::vector<uint8_t> out;
    Put16(out, 2);
    // The coverage comes after the substitutes, so its offset depends on their number: six of them
    // put it at 6 + 12 = 18.
    Put16(out, uint32_t(6 + 2 * substitutes.size()));
    Put16(out, uint32_t(substitutes.size()));
    for (uint16_t s : substitutes)
        Put16(out, s);
    out.insert(out.end(), coverage.begin(), coverage.end());
    return out;
}

std::vector<uint8_t>
Table(const std::vector<std::pair<const char*, std::vector<uint16_t>>>& features,
      const std::vector<Lookup>& lookups) {
    std::vector<uint8_t> featureList;
    Put16(featureList, uint32_t(features.size()));
    std::vector<uint8_t> featureTables;
    // Feature offsets count from the start of the feature list. The count takes 2 bytes and each
    // record 6, a tag of 4 and an offset of 2, so with two features the first feature table is at
    // 14.
    const uint32_t featureTablesStart = 2 + 6 * uint32_t(features.size());
    for (const auto& f : features) {
        for (int i = 0; i < 4; ++i)
            featureList.push_back(uint8_t(f.first[i]));
        Put16(featureList, featureTablesStart + uint32_t(featureTables.size()));
        Put16(featureTables, 0);
        Put16(featureTables, uint32_t(f.second.size()));
        for (uint16_t index : f.second)
            Put16(featureTables, index);
    }
    featureList.insert(featureList.end(), featureTables.begin(), featureTables.end());

    std::vector<uint8_t> lookupList;
    Put16(lookupList, uint32_t(lookups.size()));
    std::vector<uint8_t> bodies;
    const uint32_t bodiesStart = 2 + 2 * uint32_t(lookups.size());
    for (const Lookup& lookup : lookups) {
        Put16(lookupList, bodiesStart + uint32_t(bodies.size()));
        std::vector<uint8_t> body;
        Put16(body, lookup.type);
        Put16(body, 0);
        Put16(body, uint32_t(lookup.subtables.size()));
        // Subtable offsets count from the start of their own lookup, not of the list: 6 bytes of
        // fixed fields and 2 per offset put a single subtable at 8.
        uint32_t at = 6 + 2 * uint32_t(lookup.subtables.size());
        for (const auto& sub : lookup.subtables) {
            Put16(body, at);
            at += uint32_t(sub.size());
        }
        for (const auto& sub : lookup.subtables)
            body.insert(body.end(), sub.begin(), sub.end());
        bodies.insert(bodies.end(), body.begin(), body.end());
    }
    lookupList.insert(lookupList.end(), bodies.begin(), bodies.end());

    std::vector<uint8_t> table;
    Put16(table, 1);
    Put16(table, 0);
    // The script list offset names the same place as the feature list, since no script list is
    // written; the tests rely on features being found by tag alone.
    Put16(table, 10);
    Put16(table, 10);
    Put16(table, uint32_t(10 + featureList.size()));
    table.insert(table.end(), featureList.begin(), featureList.end());
    table.insert(table.end(), lookupList.begin(), lookupList.end());
    return table;
}

std::map<int32_t, int32_t> FGSUBReaderRead(const std::vector<uint8_t>& table) {
    GDict<int32_t, int32_t> dict;
    ReadVerticalSubstitutions(table.data(), uint32_t(table.size()), dict);
    std::map<int32_t, int32_t> out;
    // Next gives the entry at or after the index passed in, or a negative number when none is
    // left; hence the i + 1. The std::map sorts by glyph, so the dictionary's own order doesn't
    // matter to the comparison.
    for (int32_t i = dict.Next(0); i >= 0; i = dict.Next(i + 1))
        out[dict.KeyAt(i)] = dict.ValueAt(i);
    return out;
}

using Map = std::map<int32_t, int32_t>;

TEST(GFGSUBReaderTest, SingleSubstitutionsOfTheVerticalFeature) {
    // Both lookups cover glyph 5, one making it 6 and the other 7; the feature lists them in that
    // order, so 7 is expected.
    const std::vector<uint8_t> lastWins = Table(
        {{"vert", {0, 1}}}, {{1, {Single1(Coverage1({5}), 1)}}, {1, {Single1(Coverage1({5}), 2)}}});
    const struct {
        const char* name;
        std::vector<uint8_t> table;
        Map expected;
    } cases[] = {
        {"format 1, negative delta",
         Table({{"vert", {0}}}, {{1, {Single1(Coverage1({10, 1}), 0xFFFE)}}}),
         {{10, 8}, {1, 65535}}},
        {"format 2 over a range",
         Table({{"vert", {0}}}, {{1, {Single2(Coverage2(20, 22, 3), {0, 0, 0, 30, 31, 32})}}}),
         {{20, 30}, {21, 31}, {22, 32}}},
        {"vrt2 wins over vert",
         Table({{"vert", {0}}, {"vrt2", {1}}},
               {{1, {Single1(Coverage1({4}), 1)}}, {1, {Single1(Coverage1({4}), 2)}}}),
         {{4, 6}}},
        {"first vert record only",
         Table({{"vert", {0}}, {"vert", {1}}},
               {{1, {Single1(Coverage1({4}), 1)}}, {1, {Single1(Coverage1({7}), 1)}}}),
         {{4, 5}}},
        {"other lookup types give nothing",
         Table({{"vert", {0}}}, {{7, {Single1(Coverage1({4}), 1)}}}),
         {}},
        {"last substitution of a glyph wins", lastWins, {{5, 7}}},
        {"range ending at 65535",
         Table({{"vert", {0}}}, {{1, {Single1(Coverage2(65534, 65535, 0), 1)}}}),
         {{65534, 65535}, {65535, 0}}},
        {"lookup index beyond the list is skipped",
         Table({{"vert", {9, 0}}}, {{1, {Single1(Coverage1({3}), 1)}}}),
         {{3, 4}}},
        {"coverage index beyond the substitutes is skipped",
         Table({{"vert", {0}}}, {{1, {Single2(Coverage1({3, 4}), {9})}}}),
         {{3, 9}}},
        {"no vertical feature", Table({{"liga", {0}}}, {{1, {Single1(Coverage1({3}), 1)}}}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FGSUBReaderRead(c.table), c.expected);
    }
}

TEST(GFGSUBReaderTest, DamagedTablesKeepWhatWasReadBefore) {
    std::vector<uint8_t> table = Table({{"vert", {0, 1}}}, {{1, {Single1(Coverage1({5}), 1)}},
                                                            {1, {Single1(Coverage1({8, 9}), 1)}}});
    // Cut inside the second lookup's coverage.
    std::vector<uint8_t> cut(table.begin(), table.end() - 3);
    // The last coverage holds glyphs 8 and 9 in its final four bytes. Dropping three leaves half
    // of glyph 8, so neither can be read and just the pair of the first lookup remains.
    EXPECT_EQ(FGSUBReaderRead(cut), (Map{{5, 6}}));
    // The results are not compared here. The loop runs the reader at each length from 0 to one
    // byte short of the whole table, over a vector that holds just that prefix.
    for (size_t length = 0; length < table.size(); ++length) {
        std::vector<uint8_t> prefix(table.begin(), table.begin() + long(length));
        FGSUBReaderRead(prefix);
    }
    EXPECT_EQ(FGSUBReaderRead({}), Map{});
}

} // namespace
