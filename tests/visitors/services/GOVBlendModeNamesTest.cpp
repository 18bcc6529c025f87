// The blend-mode names of the transparency fix's pane and their shown texts, both ways.
#include "visitors/services/GOVBlendModeNames.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govblendmodenamestest {

std::string BlendModeTextOf(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::string BlendModeNameOf(const GBuffer& name) {
    return std::string(reinterpret_cast<const char*>(name.Data()), size_t(name.Length()));
}

struct ShownText {
    const char* name;
    int32_t message;
    const char* text;
};

// The English texts of the pane's list.
const ShownText kShownTexts[] = {
    {"Compatible", 492276, "Compatible"},
    {"Normal", 492260, "Normal"},
    {"Multiply", 492261, "Multiply"},
    {"Screen", 492262, "Screen"},
    {"Difference", 492263, "Difference"},
    {"Darken", 492264, "Darken"},
    {"Lighten", 492265, "Lighten"},
    {"ColorDodge", 492266, "Colordodge"},
    {"ColorBurn", 492267, "Colorburn"},
    {"Exclusion", 492268, "Exclusion"},
    {"HardLight", 492269, "Hardlight"},
    {"Overlay", 492270, "Overlay"},
    {"SoftLight", 492271, "Softlight"},
    {"Luminosity", 492272, "Luminosity"},
    {"Hue", 492273, "Hue"},
    {"Saturation", 492274, "Saturation"},
    {"Color", 492275, "Color"},
};

class GOVBlendModeNamesTest : public ::testing::Test {
protected:
    // The tables take the texts current at their first use.
    static void SetUpTestSuite() {
        static GStringTableBuiltInEntry entries[sizeof kShownTexts / sizeof kShownTexts[0]];
        int32_t count = 0;
        for (const ShownText& shown : kShownTexts)
            entries[count++] = {shown.message, shown.text};
        RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", entries, count, false);
    }
};

TEST_F(GOVBlendModeNamesTest, ListsTheSixteenModesInThePanesOrder) {
    const char* const expected[] = {"Normal",    "Multiply",   "Screen",     "Overlay",
                                    "Darken",    "Lighten",    "ColorDodge", "ColorBurn",
                                    "HardLight", "SoftLight",  "Difference", "Exclusion",
                                    "Hue",       "Saturation", "Color",      "Luminosity"};
    const GTable<GBuffer>& names = GetBlendModeNames();
    ASSERT_EQ(names.GetCount(), 16);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(BlendModeNameOf(names[i]), expected[i]) << "place " << i;
    EXPECT_EQ(&names, &GetBlendModeNames());
}

TEST_F(GOVBlendModeNamesTest, ShowsEachNameAsItsMessageAndReadsItBack) {
    for (const ShownText& shown : kShownTexts) {
        SCOPED_TRACE(shown.name);
        const GString text = BlendModeDisplayName(GBuffer(shown.name));
        EXPECT_EQ(BlendModeTextOf(text), shown.text);
        EXPECT_EQ(BlendModeTextOf(text), BlendModeTextOf(GetLocalizedString(shown.message)));
        EXPECT_EQ(BlendModeNameOf(BlendModeFromDisplayName(text)), shown.name);
    }
}

TEST_F(GOVBlendModeNamesTest, FallsBackToTheNameAndToNormal) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // A name no mode has shows as itself (PDFDocEncoding byte 0x80 is a bullet); the match is
    // exact in case.
    const Case names[] = {
        {"Plus", "Plus"}, {"colordodge", "colordodge"}, {"", ""}, {"A\x80", "A\xE2\x80\xA2"}};
    for (const Case& c : names)
        EXPECT_EQ(BlendModeTextOf(BlendModeDisplayName(GBuffer(c.name))), c.shown) << c.name;

    const char* const texts[] = {"", "ColorDodge", "colordodge", "Normal ", "Plus"};
    for (const char* text : texts)
        EXPECT_EQ(BlendModeNameOf(BlendModeFromDisplayName(GString(text))), "Normal")
            << '"' << text << '"';
}

} // namespace govblendmodenamestest
