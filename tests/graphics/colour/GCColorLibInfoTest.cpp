#include "graphics/colour/GCColorLibInfo.h"

#include "core/encodings/GEncoding.h"

#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>

namespace {

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

using Block = GDict<GBuffer, GString>;

std::map<std::string, std::string> Entries(const Block& block) {
    std::map<std::string, std::string> entries;
    for (int32_t i = block.Next(0); i >= 0; i = block.Next(i + 1))
        entries[GBuffer::ToStdString(block.KeyAt(i))] = Utf8(block.ValueAt(i));
    return entries;
}

Block BlockOf(const std::map<std::string, std::string>& entries) {
    Block block;
    for (const auto& entry : entries)
        block.Set(GBuffer(entry.first.c_str()),
                  GString::FromStdString(entry.second, GUtf8EncodingGet()));
    return block;
}

// Number formatting must not follow the process locale: a German one writes "50,5".
class GermanNumbers {
public:
    GermanNumbers() : mSaved(std::setlocale(LC_ALL, nullptr)) {
        mActive = std::setlocale(LC_ALL, "de_DE.utf8") != nullptr;
    }
    ~GermanNumbers() { std::setlocale(LC_ALL, mSaved.c_str()); }
    bool IsActive() const { return mActive; }

private:
    std::string mSaved;
    bool mActive = false;
};

TEST(GCColorLibInfoTest, DefaultRecordIsTheNonExistingColor) {
    const GCColorLibInfo info;
    EXPECT_EQ(Utf8(info.GetName()), "Non Existing Color");
    EXPECT_EQ(info.GetLabL(), -1.0);
    EXPECT_EQ(info.GetLabA(), 0.0);
    EXPECT_EQ(info.GetLabB(), 0.0);
    for (int32_t value :
         {info.GetRed(), info.GetGreen(), info.GetBlue(), info.GetCyan(), info.GetMagenta(),
          info.GetYellow(), info.GetBlack(), info.GetOrange(), info.GetInkGreen()})
        EXPECT_EQ(value, -1);
    EXPECT_FALSE(info.IsCMYKDefined());
    EXPECT_FALSE(info.IsCMYKOGDefined());
    EXPECT_FALSE(info.IsLabDefined());
}

// Expected texts are Python's "%f" % value with trailing zeros and point removed.
TEST(GCColorLibInfoTest, RealsAreWrittenAsFixedSixDecimalsTrimmed) {
    GermanNumbers german;
    const struct {
        double value;
        const char* text;
    } kCases[] = {
        {50.0, "50"},  {-12.34, "-12.34"}, {0.1234567, "0.123457"}, {100.0, "100"}, {1e-7, "0"},
        {-1e-7, "-0"}, {-1.0, "-1"},       {1234567.0, "1234567"},  {0.5, "0.5"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8(GCColorLibInfo::FormatReal(c.value)), c.text);
    }
}

TEST(GCColorLibInfoTest, WriteInfoPutsTheSeventeenKeysAndReadInfoTakesThemBack) {
    GermanNumbers german;
    GCColorLibInfo info;
    info.SetName(
        GString::FromStdString("Guide 185 C \xE2\x80\x93 Gr\xC3\xBCn", GUtf8EncodingGet()));
    info.SetLabL(50.0);
    info.SetLabA(-12.34);
    info.SetLabB(7.5);
    info.SetRed(255);
    info.SetGreen(10);
    info.SetBlue(0);
    info.SetCyan(1);
    info.SetMagenta(2);
    info.SetYellow(3);
    info.SetBlack(4);
    info.SetOrange(5);
    info.SetInkGreen(6);
    info.SetCMYKDefined(true);
    info.SetLabDefined(true);

    Block block;
    info.WriteInfo(block);
    const std::map<std::string, std::string> expected = {
        {"Type", "Color Info"},
        {"Name", "Guide 185 C \xE2\x80\x93 Gr\xC3\xBCn"},
        {"L*", "50"},
        {"a*", "-12.34"},
        {"b*", "7.5"},
        {"Red (0-255)", "255"},
        {"Green (0-255)", "10"},
        {"Blue (0-255)", "0"},
        {"Cyan", "1"},
        {"Magenta", "2"},
        {"Yellow", "3"},
        {"Black", "4"},
        {"Orange", "5"},
        {"Green", "6"},
        {"CMYK Is Defined", "true"},
        {"CMYKOG Is Defined", "false"},
        {"L*a*b* Is Defined", "true"},
    };
    EXPECT_EQ(Entries(block), expected);

    GCColorLibInfo back;
    back.ReadInfo(block);
    Block again;
    back.WriteInfo(again);
    EXPECT_EQ(Entries(again), expected);
    EXPECT_EQ(back.GetGreen(), 10);
    EXPECT_EQ(back.GetInkGreen(), 6);
}

TEST(GCColorLibInfoTest, ReadInfoKeepsDefaultsForWhatTheBlockLacks) {
    const struct {
        const char* name;
        std::map<std::string, std::string> block;
        double labL, labA, labB;
        bool labDefined;
        int32_t red, cyan;
        bool cmykDefined;
    } kCases[] = {
        // Without "L*" there are no Lab values, whatever the other Lab keys say.
        {"no L*",
         {{"a*", "3"}, {"b*", "4"}, {"L*a*b* Is Defined", "true"}, {"Red (0-255)", "7"}},
         -1.0,
         0.0,
         0.0,
         false,
         7,
         -1,
         false},
        {"L* alone", {{"L*", "61.5"}}, 61.5, 0.0, 0.0, false, -1, -1, false},
        {"no integers or flags",
         {{"L*", "1"}, {"a*", "2"}, {"b*", "3"}},
         1.0,
         2.0,
         3.0,
         false,
         -1,
         -1,
         false},
        {"flags other than true",
         {{"CMYK Is Defined", "True"}, {"Cyan", "12"}},
         -1.0,
         0.0,
         0.0,
         false,
         -1,
         12,
         false},
        {"numbers with leading blanks and tails",
         {{"Red (0-255)", " 42px"}, {"L*", "9.25x"}},
         9.25,
         0.0,
         0.0,
         false,
         42,
         -1,
         false},
        {"empty block", {}, -1.0, 0.0, 0.0, false, -1, -1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GCColorLibInfo info;
        info.ReadInfo(BlockOf(c.block));
        EXPECT_EQ(Utf8(info.GetName()), "Non Existing Color");
        EXPECT_EQ(info.GetLabL(), c.labL);
        EXPECT_EQ(info.GetLabA(), c.labA);
        EXPECT_EQ(info.GetLabB(), c.labB);
        EXPECT_EQ(info.IsLabDefined(), c.labDefined);
        EXPECT_EQ(info.GetRed(), c.red);
        EXPECT_EQ(info.GetCyan(), c.cyan);
        EXPECT_EQ(info.IsCMYKDefined(), c.cmykDefined);
        EXPECT_EQ(info.GetBlack(), -1);
        EXPECT_FALSE(info.IsCMYKOGDefined());
    }
}

TEST(GCColorLibInfoTest, ReadingUnderAGermanLocaleTakesThePoint) {
    GermanNumbers german;
    if (!german.IsActive())
        GTEST_SKIP() << "no de_DE.utf8 locale";
    GCColorLibInfo info;
    info.ReadInfo(BlockOf({{"L*", "50.75"}, {"a*", "-0.5"}, {"b*", "1,5"}}));
    EXPECT_EQ(info.GetLabL(), 50.75);
    EXPECT_EQ(info.GetLabA(), -0.5);
    EXPECT_EQ(info.GetLabB(), 1.0);
}

} // namespace
