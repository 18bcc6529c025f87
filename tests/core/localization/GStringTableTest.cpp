#include "core/localization/GStringTable.h"

#include "LocalizationTestSupport.h"
#include "core/text/GBufferUtilities.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GStringTableTest = LocalizedTest;

std::string StringTableText(int32_t id) {
    return Utf8(GetLocalizedString(id));
}

TEST_F(GStringTableTest, NumbersEntriesWithoutIdOnFromThePreviousOne) {
    const GStringTableBuiltInEntry entries[] = {
        {-1, "zero"}, {-1, "one"}, {900010, "ten"}, {-1, "eleven"}};
    RegisterStringTable("Neutral", "WinAnsiEncoding", entries, 4, false);

    EXPECT_EQ(StringTableText(0), "zero");
    EXPECT_EQ(StringTableText(1), "one");
    EXPECT_EQ(StringTableText(900010), "ten");
    EXPECT_EQ(StringTableText(900011), "eleven");
}

TEST_F(GStringTableTest, FirstRegistrationOfAnIdWins) {
    const GStringTableBuiltInEntry first[] = {{900001, "first"}};
    const GStringTableBuiltInEntry second[] = {{900001, "second"}, {2450, "Not general"}};
    RegisterStringTable("enUS", "WinAnsiEncoding", first, 1, false);
    RegisterStringTable("enUS", "WinAnsiEncoding", second, 2, false);

    EXPECT_EQ(StringTableText(900001), "first");
    EXPECT_EQ(StringTableText(2450), "General Exception");
}

TEST_F(GStringTableTest, StoresTextsInTheTableEncodingWithPlatformLineEnds) {
    struct Case {
        const char* encoding;
        const char* text;
        bool hex;
        std::string expected;
    };
    const Case cases[] = {
        {"WinAnsiEncoding", "a\nb\rc\r\nd", false, "a\r\nb\r\nc\r\nd"},
        {"WinAnsiEncoding", "caf\xE9", false, "caf\xC3\xA9"},
        {"UTF8Encoding", "caf\xC3\xA9", false, "caf\xC3\xA9"},
        // Hexadecimal pairs; an escape byte before n or t stands for a line end or a tab.
        {"WinAnsiEncoding", "41425c6E43", true, "AB\r\nC"},
        {"WinAnsiEncoding", "415C7442", true, "A\tB"},
        {"WinAnsiEncoding", "41A56E", true, "A\r\n"},
        {"WinAnsiEncoding", "6E", true, "n"},
    };
    // Escaped line ends take the process's line end; the running system writes CR LF.
    bool savedCR = false;
    bool savedLF = false;
    GetLineEndStyle(savedCR, savedLF);
    SetLineEndStyle(true, true);
    int32_t id = 900100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GStringTableBuiltInEntry entry[] = {{id, c.text}};
        RegisterStringTable("enUS", c.encoding, entry, 1, c.hex);
        EXPECT_EQ(StringTableText(id), c.expected);
        ++id;
    }
    SetLineEndStyle(savedCR, savedLF);
}

TEST_F(GStringTableTest, LooksUpNeutralThenCurrentThenEnglish) {
    const GStringTableBuiltInEntry neutral[] = {{2450, "Neutral text"}};
    const GStringTableBuiltInEntry french[] = {{900200, "Texte"}};
    RegisterStringTable("Neutral", "WinAnsiEncoding", neutral, 1, false);
    RegisterStringTable("frFR", "WinAnsiEncoding", french, 1, false);

    EXPECT_EQ(StringTableText(2450), "Neutral text");
    EXPECT_EQ(Utf8(GetCurrentLanguage()), "enUS");
    EXPECT_EQ(StringTableText(900200), "") << "French is not current";

    GString out("stale");
    EXPECT_FALSE(LookupLocalizedString(900999, out));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_TRUE(LookupLocalizedString(2451, out));
    EXPECT_EQ(Utf8(out), "Out of memory");
}

TEST_F(GStringTableTest, LanguageLookupDoesNotFallBack) {
    const GStringTableBuiltInEntry french[] = {{900200, "Texte"}};
    RegisterStringTable("frFR", "WinAnsiEncoding", french, 1, false);

    GString out("stale");
    EXPECT_TRUE(GetLocalizedStringForLanguageInto(GString("frFR"), 900200, out));
    EXPECT_EQ(Utf8(out), "Texte");
    EXPECT_FALSE(GetLocalizedStringForLanguageInto(GString("frFR"), 2450, out));
    EXPECT_TRUE(out.IsEmpty());
    out = GString("stale");
    EXPECT_FALSE(GetLocalizedStringForLanguageInto(GString("deDE"), 2450, out));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(FindStringTable(GString("deDE")), nullptr);
}

TEST_F(GStringTableTest, TerminationForgetsEveryTable) {
    TerminateLocalization();
    EXPECT_TRUE(GetLocalizedString(2450).IsEmpty());
    EXPECT_EQ(FindStringTable(GString("enUS")), nullptr);
    EXPECT_TRUE(GetCurrentLanguage().IsEmpty());
    InitLocalization();
    EXPECT_TRUE(GetLocalizedString(2450).IsEmpty()) << "registrations do not survive";
}

} // namespace
