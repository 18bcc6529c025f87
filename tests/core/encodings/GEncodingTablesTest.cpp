#include "core/encodings/tables/GEncodingTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::map<std::string, char16_t> GlyphNameLookup() {
    std::map<std::string, char16_t> lookup;
    for (int32_t i = 0; i < kGlyphNameRowCount; ++i)
        lookup.emplace(kGlyphNameRows[i].mName, kGlyphNameRows[i].mUnit);
    return lookup;
}

bool IsNumberedDingbatName(const std::string& name) {
    if (name.size() < 2 || name[0] != 'a')
        return false;
    const std::string rest = name.substr(1);
    char* end = nullptr;
    const long value = std::strtol(rest.c_str(), &end, 10);
    return *end == '\0' && std::to_string(value) == rest;
}

// A dingbat number ranks after any other name; otherwise the shorter name wins and ties keep the
// name that came first.
bool RanksBefore(const std::string& name, const std::string& existing) {
    const bool nameIsDingbat = IsNumberedDingbatName(name);
    if (nameIsDingbat != IsNumberedDingbatName(existing))
        return !nameIsDingbat;
    return name.size() < existing.size();
}

// The name dictionaries as the encodings build them from the rows, in row order.
struct GlyphNameDictionaries {
    std::map<char16_t, std::string> single;
    std::map<char16_t, std::vector<std::string>> several;

    GlyphNameDictionaries() {
        for (int32_t i = 0; i < kGlyphNameRowCount; ++i) {
            const std::string name = kGlyphNameRows[i].mName;
            const char16_t unit = kGlyphNameRows[i].mUnit;
            auto one = single.find(unit);
            auto many = several.find(unit);
            if (one != single.end()) {
                const std::string existing = one->second;
                single.erase(one);
                several[unit] = RanksBefore(name, existing)
                                    ? std::vector<std::string>{name, existing}
                                    : std::vector<std::string>{existing, name};
            } else if (many != several.end()) {
                std::vector<std::string>& names = many->second;
                if (RanksBefore(name, names.front()))
                    names.insert(names.begin(), name);
                else
                    names.push_back(name);
            } else {
                single.emplace(unit, name);
            }
        }
    }

    std::vector<std::string> NamesOf(char16_t unit) const {
        auto one = single.find(unit);
        if (one != single.end())
            return {one->second};
        auto many = several.find(unit);
        return many != several.end() ? many->second : std::vector<std::string>{};
    }
};

TEST(GEncodingTablesTest, GlyphNameListHasTheAdobeRowsThenTheDingbatPairs) {
    ASSERT_EQ(kGlyphNameRowCount, 4574);
    EXPECT_STREQ(kGlyphNameRows[0].mName, "A");
    EXPECT_EQ(kGlyphNameRows[0].mUnit, 0x0041);
    EXPECT_STREQ(kGlyphNameRows[kAdobeGlyphRowCount - 1].mName, "zukatakana");
    EXPECT_EQ(kGlyphNameRows[kAdobeGlyphRowCount - 1].mUnit, 0x30BA);
    for (int32_t i = 1; i < kAdobeGlyphRowCount; ++i)
        ASSERT_LT(std::string(kGlyphNameRows[i - 1].mName), kGlyphNameRows[i].mName) << i;

    int32_t namesWithSpaces = 0;
    std::set<std::string> dingbatNames;
    for (int32_t i = kAdobeGlyphRowCount; i < kGlyphNameRowCount; i += 2) {
        const GGlyphNameRow& character = kGlyphNameRows[i];
        const GGlyphNameRow& glyph = kGlyphNameRows[i + 1];
        SCOPED_TRACE(glyph.mName);
        EXPECT_EQ(character.mUnit, glyph.mUnit);
        EXPECT_FALSE(IsNumberedDingbatName(character.mName));
        EXPECT_TRUE(IsNumberedDingbatName(glyph.mName));
        dingbatNames.insert(glyph.mName);
        if (std::string(character.mName).find(' ') != std::string::npos)
            ++namesWithSpaces;
    }
    EXPECT_EQ(namesWithSpaces, 182);
    EXPECT_EQ(dingbatNames.size(), 187u);
    EXPECT_STREQ(kGlyphNameRows[kAdobeGlyphRowCount].mName, "UPPER BLADE SCISSORS");
    EXPECT_STREQ(kGlyphNameRows[kGlyphNameRowCount - 1].mName, "a191");
}

TEST(GEncodingTablesTest, GlyphNamesGiveTheirUnits) {
    const std::map<std::string, char16_t> lookup = GlyphNameLookup();
    EXPECT_EQ(lookup.size(), static_cast<size_t>(kGlyphNameRowCount)) << "a name appears twice";
    const struct {
        const char* name;
        char16_t unit;
    } cases[] = {
        {"A", 0x0041},     {"Aacute", 0x00C1},   {"Aacutesmall", 0xF7E1}, {"zerooldstyle", 0xF730},
        {"Ohm", 0x2126},   {"Omega", 0x2126},    {"Omegagreek", 0x03A9},  {"ffi", 0xFB03},
        {"union", 0x222A}, {"a1", 0x2701},       {"a2", 0x2702},          {"a202", 0x2703},
        {"a191", 0x27BE},  {"AIRPLANE", 0x2708}, {"SPARKLE", 0x2747},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto found = lookup.find(c.name);
        ASSERT_NE(found, lookup.end());
        EXPECT_EQ(found->second, c.unit);
    }
    // Names of several code points are left out of the list.
    EXPECT_EQ(lookup.count("dalethatafpatah"), 0u);
}

TEST(GEncodingTablesTest, NameDictionariesSplitAndRankAsExpected) {
    const GlyphNameDictionaries dictionaries;
    EXPECT_EQ(dictionaries.single.size(), 3276u);
    EXPECT_EQ(dictionaries.several.size(), 555u);

    using Names = std::vector<std::string>;
    const struct {
        char16_t unit;
        Names names;
    } cases[] = {
        {0x0041, {"A"}},
        {0x00A0, {"nbspace", "nonbreakingspace"}},
        {0x0020, {"space", "spacehackarabic"}},
        {0x2126, {"Ohm", "Omega"}},
        {0x2206, {"Delta", "increment"}},
        {0x2701, {"UPPER BLADE SCISSORS", "a1"}},
        {0x2605, {"blackstar", "BLACK STAR", "a35"}},
        {0x4E00, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<int>(c.unit));
        EXPECT_EQ(dictionaries.NamesOf(c.unit), c.names);
    }
    const Names qamats = dictionaries.NamesOf(0x05B8);
    ASSERT_FALSE(qamats.empty());
    EXPECT_EQ(qamats.front(), "qamats");
}

TEST(GEncodingTablesTest, CompatibilityPairsCoverRadicalsJamoAndTheListedForms) {
    ASSERT_EQ(kCompatibilityPairCount, 365);
    std::map<char16_t, char16_t> pairs;
    for (int32_t i = 0; i < kCompatibilityPairCount; ++i)
        pairs.emplace(kCompatibilityPairs[i].mUnit, kCompatibilityPairs[i].mSubstitute);
    EXPECT_EQ(pairs.size(), static_cast<size_t>(kCompatibilityPairCount)) << "a unit twice";
    for (char16_t unit = 0x2F00; unit <= 0x2FD5; ++unit)
        EXPECT_EQ(pairs.count(unit), 1u) << std::hex << static_cast<int>(unit);
    for (char16_t unit = 0x3131; unit <= 0x318E; ++unit)
        EXPECT_EQ(pairs.count(unit), 1u) << std::hex << static_cast<int>(unit);

    const struct {
        char16_t unit;
        char16_t substitute;
    } cases[] = {
        {0x2F00, 0x4E00}, {0x2FD5, 0x9FA0}, {0x3131, 0x1100}, {0x318E, 0x11A1},
        {0x00B5, 0x03BC}, {0x2002, 0x0020}, {0x216F, 0x004D}, {0xFE4F, 0x005F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<int>(c.unit));
        ASSERT_EQ(pairs.count(c.unit), 1u);
        EXPECT_EQ(pairs.at(c.unit), c.substitute);
    }
    EXPECT_EQ(pairs.count(0x0041), 0u);
    EXPECT_EQ(kCompatibilityPairs[kCompatibilityPairCount - 1].mUnit, 0x00A0);
}

TEST(GEncodingTablesTest, LatinCharacterSetGivesEachCodeOnce) {
    ASSERT_EQ(kLatinCharRowCount, 231);
    const GLatinCharRow& hyphen = kLatinCharRows[kLatinCharRowCount - 2];
    const GLatinCharRow& space = kLatinCharRows[kLatinCharRowCount - 1];
    EXPECT_STREQ(hyphen.mName, "hyphen");
    EXPECT_EQ(hyphen.mWinAnsi, 0xAD);
    EXPECT_STREQ(space.mName, "space");
    EXPECT_EQ(space.mMacRoman, 0xCA);
    EXPECT_EQ(space.mWinAnsi, 0xA0);

    std::map<std::string, const GLatinCharRow*> byName;
    std::set<int> codes[4];
    for (int32_t i = 0; i < kLatinCharRowCount; ++i) {
        const GLatinCharRow& row = kLatinCharRows[i];
        SCOPED_TRACE(row.mName);
        if (i < kLatinCharRowCount - 2) {
            EXPECT_TRUE(byName.emplace(row.mName, &row).second) << "name twice";
        }
        const uint8_t columns[4] = {row.mStandard, row.mMacRoman, row.mWinAnsi, row.mPDFDoc};
        for (int column = 0; column < 4; ++column) {
            if (columns[column] != 0) {
                EXPECT_TRUE(codes[column].insert(columns[column]).second) << "code twice";
            }
        }
    }
    const struct {
        const char* name;
        uint8_t standard, macRoman, winAnsi, pdfDoc;
    } cases[] = {
        {"fraction", 0xA4, 0xDA, 0x00, 0x87},  {"quoteright", 0x27, 0xD5, 0x92, 0x90},
        {"quoteleft", 0x60, 0xD4, 0x91, 0x8F}, {"minus", 0x00, 0x00, 0x00, 0x8A},
        {"bullet", 0xB7, 0xA5, 0x95, 0x80},    {"Euro", 0x00, 0x00, 0x80, 0xA0},
        {"currency", 0xA8, 0xDB, 0xA4, 0xA4},  {"breve", 0xC6, 0xF9, 0x00, 0x18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(byName.count(c.name), 1u);
        const GLatinCharRow& row = *byName.at(c.name);
        EXPECT_EQ(row.mStandard, c.standard);
        EXPECT_EQ(row.mMacRoman, c.macRoman);
        EXPECT_EQ(row.mWinAnsi, c.winAnsi);
        EXPECT_EQ(row.mPDFDoc, c.pdfDoc);
    }
}

TEST(GEncodingTablesTest, MacExpertNamesAreSortedAndAllHaveUnits) {
    ASSERT_EQ(kMacExpertRowCount, 165);
    const std::map<std::string, char16_t> lookup = GlyphNameLookup();
    std::set<int> codes;
    for (int32_t i = 0; i < kMacExpertRowCount; ++i) {
        const GExpertCharRow& row = kMacExpertRows[i];
        SCOPED_TRACE(row.mName);
        if (i > 0) {
            EXPECT_LT(std::string(kMacExpertRows[i - 1].mName), row.mName);
        }
        EXPECT_TRUE(codes.insert(row.mCode).second) << "code twice";
        EXPECT_EQ(lookup.count(row.mName), 1u) << "no unit in the glyph-name list";
    }
    EXPECT_STREQ(kMacExpertRows[0].mName, "AEsmall");
    EXPECT_EQ(lookup.at("Aacutesmall"), 0xF7E1);
}

struct UnicodeTable {
    const char* name;
    const char16_t* values;
    uint8_t GLatinCharRow::*column;
};

const UnicodeTable kUnicodeTables[] = {
    {"PDFDocEncoding", kPDFDocEncodingUnicode, &GLatinCharRow::mPDFDoc},
    {"WinAnsiEncoding", kWinAnsiEncodingUnicode, &GLatinCharRow::mWinAnsi},
    {"MacRomanEncoding", kMacRomanEncodingUnicode, &GLatinCharRow::mMacRoman},
};

TEST(GEncodingTablesTest, SingleByteUnicodeValuesKeepTheirPeculiarities) {
    const struct {
        const char16_t* table;
        uint8_t code;
        char16_t unit;
    } cases[] = {
        {kPDFDocEncodingUnicode, 0x09, 0x0009},   {kPDFDocEncodingUnicode, 0x17, 0x0000},
        {kPDFDocEncodingUnicode, 0x18, 0x02D8},   {kPDFDocEncodingUnicode, 0x7F, 0x0000},
        {kPDFDocEncodingUnicode, 0x87, 0x2044},   {kPDFDocEncodingUnicode, 0x8A, 0x2212},
        {kPDFDocEncodingUnicode, 0x9F, 0x0000},   {kPDFDocEncodingUnicode, 0xA0, 0x20AC},
        {kPDFDocEncodingUnicode, 0xAD, 0x0000},   {kWinAnsiEncodingUnicode, 0x01, 0x0000},
        {kWinAnsiEncodingUnicode, 0x0D, 0x000D},  {kWinAnsiEncodingUnicode, 0x7F, 0x2022},
        {kWinAnsiEncodingUnicode, 0x80, 0x20AC},  {kWinAnsiEncodingUnicode, 0x81, 0x2022},
        {kWinAnsiEncodingUnicode, 0x95, 0x2022},  {kWinAnsiEncodingUnicode, 0x9D, 0x2022},
        {kWinAnsiEncodingUnicode, 0xA0, 0x0020},  {kWinAnsiEncodingUnicode, 0xAD, 0x002D},
        {kMacRomanEncodingUnicode, 0x00, 0x0000}, {kMacRomanEncodingUnicode, 0x01, 0x0001},
        {kMacRomanEncodingUnicode, 0x7F, 0x007F}, {kMacRomanEncodingUnicode, 0xAD, 0x0000},
        {kMacRomanEncodingUnicode, 0xCA, 0x0020}, {kMacRomanEncodingUnicode, 0xDB, 0x00A4},
        {kMacRomanEncodingUnicode, 0xF0, 0x0000}, {kMacRomanEncodingUnicode, 0xFF, 0x02C7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << static_cast<int>(c.code));
        EXPECT_EQ(c.table[c.code], c.unit);
    }
}

// PDF text strings written here are read by every other PDF reader through the PDFDocEncoding
// table of ISO 32000-1 Annex D, so all 256 rows must be exactly that table: Latin-1 apart from
// the rows below, with the undefined codes carrying no value.
TEST(GEncodingTablesTest, PDFDocEncodingIsThePublishedTable) {
    const struct {
        uint8_t code;
        char16_t unit;
    } differentFromLatin1[] = {
        {0x18, 0x02D8}, // BREVE
        {0x19, 0x02C7}, // CARON
        {0x1A, 0x02C6}, // MODIFIER LETTER CIRCUMFLEX ACCENT
        {0x1B, 0x02D9}, // DOT ABOVE
        {0x1C, 0x02DD}, // DOUBLE ACUTE ACCENT
        {0x1D, 0x02DB}, // OGONEK
        {0x1E, 0x02DA}, // RING ABOVE
        {0x1F, 0x02DC}, // SMALL TILDE
        {0x80, 0x2022}, // BULLET
        {0x81, 0x2020}, // DAGGER
        {0x82, 0x2021}, // DOUBLE DAGGER
        {0x83, 0x2026}, // HORIZONTAL ELLIPSIS
        {0x84, 0x2014}, // EM DASH
        {0x85, 0x2013}, // EN DASH
        {0x86, 0x0192}, // LATIN SMALL LETTER F WITH HOOK
        {0x87, 0x2044}, // FRACTION SLASH
        {0x88, 0x2039}, // SINGLE LEFT-POINTING ANGLE QUOTATION MARK
        {0x89, 0x203A}, // SINGLE RIGHT-POINTING ANGLE QUOTATION MARK
        {0x8A, 0x2212}, // MINUS SIGN
        {0x8B, 0x2030}, // PER MILLE SIGN
        {0x8C, 0x201E}, // DOUBLE LOW-9 QUOTATION MARK
        {0x8D, 0x201C}, // LEFT DOUBLE QUOTATION MARK
        {0x8E, 0x201D}, // RIGHT DOUBLE QUOTATION MARK
        {0x8F, 0x2018}, // LEFT SINGLE QUOTATION MARK
        {0x90, 0x2019}, // RIGHT SINGLE QUOTATION MARK
        {0x91, 0x201A}, // SINGLE LOW-9 QUOTATION MARK
        {0x92, 0x2122}, // TRADE MARK SIGN
        {0x93, 0xFB01}, // LATIN SMALL LIGATURE FI
        {0x94, 0xFB02}, // LATIN SMALL LIGATURE FL
        {0x95, 0x0141}, // LATIN CAPITAL LETTER L WITH STROKE
        {0x96, 0x0152}, // LATIN CAPITAL LIGATURE OE
        {0x97, 0x0160}, // LATIN CAPITAL LETTER S WITH CARON
        {0x98, 0x0178}, // LATIN CAPITAL LETTER Y WITH DIAERESIS
        {0x99, 0x017D}, // LATIN CAPITAL LETTER Z WITH CARON
        {0x9A, 0x0131}, // LATIN SMALL LETTER DOTLESS I
        {0x9B, 0x0142}, // LATIN SMALL LETTER L WITH STROKE
        {0x9C, 0x0153}, // LATIN SMALL LIGATURE OE
        {0x9D, 0x0161}, // LATIN SMALL LETTER S WITH CARON
        {0x9E, 0x017E}, // LATIN SMALL LETTER Z WITH CARON
        {0xA0, 0x20AC}, // EURO SIGN
    };
    char16_t expected[kSingleByteCodeCount];
    for (int code = 0; code < kSingleByteCodeCount; ++code)
        expected[code] = char16_t(code);
    for (const auto& row : differentFromLatin1)
        expected[row.code] = row.unit;
    for (int code = 0x00; code <= 0x17; ++code)
        if (code != 0x09 && code != 0x0A && code != 0x0D)
            expected[code] = 0;
    expected[0x7F] = expected[0x9F] = expected[0xAD] = 0;

    for (int code = 0; code < kSingleByteCodeCount; ++code) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << code);
        EXPECT_EQ(int(kPDFDocEncodingUnicode[code]), int(expected[code]));
    }
}

// The Unicode tables and the Latin character set come from different sources; every named code
// must read as its glyph name's unit.
TEST(GEncodingTablesTest, SingleByteUnicodeValuesAgreeWithTheLatinGlyphNames) {
    const std::map<std::string, char16_t> lookup = GlyphNameLookup();
    for (const UnicodeTable& table : kUnicodeTables) {
        SCOPED_TRACE(table.name);
        for (int32_t i = 0; i < kLatinCharRowCount; ++i) {
            const GLatinCharRow& row = kLatinCharRows[i];
            const uint8_t code = row.*table.column;
            if (code == 0)
                continue;
            SCOPED_TRACE(row.mName);
            EXPECT_EQ(table.values[code], lookup.at(row.mName));
        }
    }
}

// The lowest code wins when two codes share a unit, so these decide what text is encoded as.
TEST(GEncodingTablesTest, LowestCodeOfSharedUnitsIsTheIntendedOne) {
    const auto lowestCode = [](const char16_t* table, char16_t unit) {
        for (int code = 0; code < kSingleByteCodeCount; ++code)
            if (table[code] == unit)
                return code;
        return -1;
    };
    EXPECT_EQ(lowestCode(kPDFDocEncodingUnicode, 0x00F7), 0xF7);
    EXPECT_EQ(lowestCode(kPDFDocEncodingUnicode, 0x002D), 0x2D);
    EXPECT_EQ(lowestCode(kPDFDocEncodingUnicode, 0x2044), 0x87);
    EXPECT_EQ(lowestCode(kPDFDocEncodingUnicode, 0x2212), 0x8A);
    EXPECT_EQ(lowestCode(kWinAnsiEncodingUnicode, 0x0020), 0x20);
    EXPECT_EQ(lowestCode(kWinAnsiEncodingUnicode, 0x00A0), -1);
    EXPECT_EQ(lowestCode(kMacRomanEncodingUnicode, 0x20AC), -1);
}

} // namespace
