// The standard font names and their aliases.
#include "model/resources/GOStandardFontNames.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "fonts/management/GFNormalizeFontName.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOStandardFontWidths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gostandardfontnamestest {

class GOStandardFontNamesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }

    static std::vector<std::string> Aliases(const GString& name) {
        GTable<GString> list;
        list.Append(GString("left over"));
        GetStandardFontAliases(name, list);
        std::vector<std::string> out;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            const GBuffer bytes = list[i].Encode(GAsciiEncodingGet());
            out.emplace_back(bytes.CStr(), static_cast<size_t>(bytes.Length()));
        }
        return out;
    }
    // "Grüße" in UTF-16.
    static GString NonAscii() {
        const uint16_t units[] = {'G', 'r', 0xFC, 0xDF, 'e', 0};
        return GString(units, GUnicodeEncodingGet(), false);
    }
};

TEST_F(GOStandardFontNamesTest, StandardNamesAfterNormalising) {
    const struct {
        const char* name;
        bool standard;
    } cases[] = {{"Helvetica-Bold", true},  {"helvetica bold", true}, {"Helvetica,Bold", true},
                 {"ZapfDingbats", true},    {"Symbol", true},         {"Courier-BoldOblique", true},
                 {"Arial", false},          {"TimesNewRoman", false}, {"", false},
                 {"Helvetica-Light", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsStandardFontName(GString(c.name)), c.standard);
    }
    EXPECT_FALSE(IsStandardFontName(NonAscii()));
}

TEST_F(GOStandardFontNamesTest, AliasesInTableOrder) {
    EXPECT_EQ(Aliases(GString("times roman")),
              (std::vector<std::string>{"TimesNewRoman", "TimesNewRomanPS", "TimesNewRomanPSMT",
                                        "NimbusRomanNo9L-Regular", "OstrivoSerif"}));
    EXPECT_EQ(Aliases(GString("Symbol")),
              (std::vector<std::string>{"StandardSymbolsL", "OstrivoSym"}));
    EXPECT_EQ(Aliases(GString("Helvetica-Oblique")),
              (std::vector<std::string>{"Helvetica-Italic", "Helvetica,Italic", "Arial-Italic",
                                        "Arial,Italic", "Arial-ItalicMT",
                                        "NimbusSansL-RegularItalic", "OstrivoSans-Oblique"}));
    EXPECT_EQ(Aliases(GString("ZAPF_DINGBATS")),
              (std::vector<std::string>{"ZapfDingbatsItcL", "OstrivoZapf"}));
    EXPECT_TRUE(Aliases(GString("Arial")).empty());
    EXPECT_TRUE(Aliases(NonAscii()).empty());
}

// Fourteen rows, each a standard name with at most eleven aliases; the table ends with a null row.
TEST_F(GOStandardFontNamesTest, TableShape) {
    int32_t rows = 0;
    int32_t aliases = 0;
    for (; StandardFontAliasTable[rows][0]; ++rows) {
        EXPECT_TRUE(IsStandardFontName(GString(StandardFontAliasTable[rows][0])));
        int32_t column = 1;
        while (column < 12 && StandardFontAliasTable[rows][column])
            ++column;
        ASSERT_LT(column, 12);
        aliases += column - 1;
    }
    EXPECT_EQ(rows, 14);
    EXPECT_EQ(aliases, 5 + 6 + 6 + 6 + 4 + 6 + 7 + 7 + 4 + 6 + 6 + 6 + 2 + 2);
}

// The font number of a standard font's name, which the text iterators ask for glyph by glyph:
// the number that the name compares to after NormalizeFontName, whether the name is of printable
// ASCII or holds other bytes.
TEST_F(GOStandardFontNamesTest, FontNumberOfTheNameAsItComparesAfterNormalising) {
    static const char* const kNames[] = {
        "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
        "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
        "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
        "Symbol",      "ZapfDingbats"};
    const auto afterNormalising = [](const GBuffer& name) {
        GBuffer wanted(name);
        NormalizeFontName(wanted);
        for (int32_t font = 0; font < kStandardFontCount; ++font) {
            GBuffer candidate(kNames[font]);
            NormalizeFontName(candidate);
            if (candidate == wanted)
                return font;
        }
        return -1;
    };
    const struct {
        std::string name;
        int32_t font;
    } kCases[] = {
        {"Courier", 0},
        {"Courier-BoldOblique", 3},
        {"Helvetica", 4},
        {"HELVETICA-BOLD", 5},
        {"helvetica_oblique", 6},
        {"Times-Roman", 8},
        {"Times Roman", 8},
        {"Times,Bold", 9},
        {"-Times--Italic-,", 10},
        {"Times-BoldItalic", 11},
        {"TimesNewRoman", -1},
        {"Symbol", 12},
        {"ZapfDingbats", 13},
        {"Zapf-Dingbats", 13},
        {"ABCDEF+Helvetica", -1},
        {"ABCDEF+Times-Bold", -1},
        {"Helvetica,Bold", 5},
        {"Courier Bold Oblique", 3},
        {"Times-Roman,Bold", -1},
        {"Zapf Dingbats", 13},
        {"Arial", -1},
        {"", -1},
        {"-", -1},
        {"Helvetica-BoldObliqueHelvetica-BoldObliqueHelvetica", -1},
        {"Courier------------------------------------------", 0},
        // Other bytes: a tab stays in the name, a byte beyond ASCII or a zero stands for no letter.
        {"Times\tRoman", -1},
        {"Helvetica\xe9", -1},
        {"Helvetica\xe9,Bold", -1},
        {"\xe9Symbol", -1},
        {std::string("Symbol\0", 7), -1},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.name);
        const GBuffer name(entry.name.data(), static_cast<int32_t>(entry.name.size()));
        EXPECT_EQ(GetStandardFontNumber(name), entry.font);
        EXPECT_EQ(GetStandardFontNumber(name), afterNormalising(name));
    }
}

} // namespace gostandardfontnamestest
