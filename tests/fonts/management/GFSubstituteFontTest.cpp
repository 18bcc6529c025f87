#include "fonts/management/GFSubstituteFont.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFFont.h"
#include "tests/TestTools.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GFSubstituteFontTest, RequestsTakeTheFamilyAndStyleFromNameAndDescriptor) {
    // Style can come from the name or from the numbers: "Qzv-Regular" with weight 700 and angle
    // -12 is still expected to be bold and italic. An ending counts only after a separator, so
    // "Minion-It" is italic and "Hermit" is not.
    const struct {
        const char* name;
        int32_t flags;
        double weight;
        double angle;
        const char* family;
        bool bold;
        bool italic;
        bool fixed;
        bool serif;
    } cases[] = {
        {"ABCDEF+Foo-BoldItalic", 32, 0, 0, "Foo", true, true, false, false},
        {"ArialMT", 32, 0, 0, "Arial", false, false, false, false},
        {"Arial,Bold", 32, 0, 0, "Arial", true, false, false, false},
        {"TimesNewRomanPS-BoldItalicMT", 34, 0, 0, "TimesNewRomanPS", true, true, false, true},
        {"Minion-It", 34, 0, 0, "Minion", false, true, false, true},
        {"Hermit", 32, 0, 0, "Hermit", false, false, false, false},
        {"QzvTypewriter", 33, 0, 0, "QzvTypewriter", false, false, true, false},
        {"Qzv-Regular", 32, 700, -12, "Qzv", true, true, false, false},
        {"Qzv", 32 | 0x40000, 0, 0, "Qzv", true, false, false, false},
        {"Qzv", 32 | 64, 0, 0, "Qzv", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GFSubstituteRequest request =
            GFMakeSubstituteRequest(GString(c.name), c.flags, c.weight, c.angle);
        EXPECT_EQ(GString::ToStdString(request.mFamily, GUtf8EncodingGet()), c.family);
        EXPECT_EQ(request.mBold, c.bold);
        EXPECT_EQ(request.mItalic, c.italic);
        EXPECT_EQ(request.mFixedPitch, c.fixed);
        EXPECT_EQ(request.mSerif, c.serif);
    }
}

// The stand-in is the font fontconfig itself names first for the family and style.
TEST(GFSubstituteFontTest, TheStandInIsWhatFontconfigMatches) {
    QZV_NEED_TOOLS("fc-match");
    const struct {
        const char* name;
        int32_t flags;
        const char* pattern;
    } cases[] = {
        {"LiberationSerif-Bold", 34, "LiberationSerif:bold"},
        {"DejaVuSans-Oblique", 32, "DejaVuSans:italic"},
        {"QzvTypewriter", 33, "QzvTypewriter:spacing=mono"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected;
        // The pattern is put in single quotes for the shell, and a failed command stops the test
        // before its output is used.
        ASSERT_EQ(shellcommand::RunCommand(std::string("fc-match -f '%{postscriptname}' '") +
                                               c.pattern + "'",
                                           &expected),
                  0);
        GFFont font;
        // Weight and angle are 0 here, so the style has to come from the name and the flags.
        ASSERT_TRUE(
            GFFindSubstituteFont(GFMakeSubstituteRequest(GString(c.name), c.flags, 0, 0), font));
        GBuffer name;
        font.GetPostScriptName(name);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.Data()), size_t(name.Length())),
                  expected);
    }
}

} // namespace
