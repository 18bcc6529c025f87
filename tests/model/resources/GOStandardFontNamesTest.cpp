// The standard font names and their aliases.
#include "model/resources/GOStandardFontNames.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GOLibraryStartup.h"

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

} // namespace gostandardfontnamestest
