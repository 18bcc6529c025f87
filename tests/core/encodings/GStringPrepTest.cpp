#include "core/encodings/GStringPrep.h"

#include "core/encodings/tables/GEncodingTables.h"
#include "core/text/GBuffer.h"
#include "tests/core/TestText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct PrepCase {
    const char* name;
    std::vector<uint16_t> text;
    bool accepted;
    std::vector<uint16_t> prepared;
};

std::vector<uint16_t> StringPrepAscii(const char* text) {
    return std::vector<uint16_t>(text, text + std::char_traits<char>::length(text));
}

const PrepCase kStringPrepCases[] = {
    // The examples of RFC 4013, section 3.
    {"soft hyphen mapped to nothing", {0x49, 0xAD, 0x58}, true, {0x49, 0x58}},
    {"plain text unchanged", StringPrepAscii("user"), true, StringPrepAscii("user")},
    {"case preserved", StringPrepAscii("USER"), true, StringPrepAscii("USER")},
    {"control character prohibited", {0x07}, false, {}},
    {"right-to-left first but not last", {0x627, 0x31}, false, {}},
    {"feminine ordinal", {0xAA}, true, StringPrepAscii("a")},
    {"roman numeral nine", {0x2168}, true, StringPrepAscii("IX")},
    {"full-width forms folded", {0xFF21, 0xFF42}, true, StringPrepAscii("Ab")},
    // Mapping.
    {"no-break space", {0x61, 0xA0, 0x62}, true, {0x61, 0x20, 0x62}},
    {"zero-width space is a space first", {0x61, 0x200B, 0x62}, true, {0x61, 0x20, 0x62}},
    {"ideographic space", {0x3000}, true, {0x20}},
    {"only mapped to nothing", {0xAD, 0xFEFF, 0xFE0F}, true, {}},
    // Prohibited output.
    {"private use", {0x61, 0xE000}, false, {}},
    {"left-to-right mark", {0x61, 0x200E}, false, {}},
    {"surrogate pair", {0x61, 0xD83D, 0xDE00}, false, {}},
    {"lone surrogate", {0xDC00}, false, {}},
    {"non-character", {0xFFFF}, false, {}},
    // The bidirectional rule.
    {"right-to-left alone", {0x627}, true, {0x627}},
    {"right-to-left at both ends", {0x627, 0x31, 0x628}, true, {0x627, 0x31, 0x628}},
    {"right-to-left and left-to-right", {0x5D0, 0x61, 0x5D0}, false, {}},
    {"left-to-right then right-to-left", {0x61, 0x5D0}, false, {}},
    // Unassigned code points pass unless refused.
    {"unassigned passes", {0x221}, true, {0x221}},
};

TEST(GStringPrepTest, PreparesOrRefusesAsSASLprep) {
    for (const PrepCase& c : kStringPrepCases) {
        SCOPED_TRACE(c.name);
        GBuffer out("keep");
        EXPECT_EQ(SASLPrep(Utf16(c.text), out, false), c.accepted);
        if (c.accepted)
            EXPECT_EQ(Units(out), c.prepared);
        else
            EXPECT_EQ(Name(out), "keep");
    }
}

TEST(GStringPrepTest, UnassignedCodePointsAreRefusedOnlyWhenAsked) {
    for (uint16_t unit : {0x0221, 0x0890, 0x4DC0}) {
        SCOPED_TRACE(unit);
        GBuffer out;
        EXPECT_TRUE(SASLPrep(Utf16({0x61, unit}), out, false));
        GBuffer untouched("keep");
        EXPECT_FALSE(SASLPrep(Utf16({0x61, unit}), untouched, true));
        EXPECT_EQ(Name(untouched), "keep");
    }
    GBuffer out;
    EXPECT_TRUE(SASLPrep(Utf16(StringPrepAscii("assigned")), out, true));
}

TEST(GStringPrepTest, EmptyAndMalformedTexts) {
    GBuffer out("keep");
    EXPECT_TRUE(SASLPrep(GBuffer(), out, true));
    EXPECT_EQ(Name(out), "keep");

    // An odd number of bytes is not UTF-16.
    EXPECT_FALSE(SASLPrep(GBuffer("abc", 3), out, false));
    EXPECT_EQ(Name(out), "keep");
    EXPECT_FALSE(SASLPrep(GBuffer("a", 1), out, false));
    EXPECT_EQ(Units(SASLPrepMap(GBuffer("a\0b", 3))), StringPrepAscii("a"));

    // Text read from outside need not be aligned for 16-bit access.
    GBuffer shifted("x");
    shifted += Utf16({0x49, 0xAD, 0x58});
    GBuffer unaligned;
    unaligned.AssignBorrowed(shifted.Data() + 1, 6);
    EXPECT_TRUE(SASLPrep(unaligned, out, false));
    EXPECT_EQ(Units(out), (std::vector<uint16_t>{0x49, 0x58}));
}

TEST(GStringPrepTest, MapAndBidiCheckWorkAlone) {
    EXPECT_EQ(Units(SASLPrepMap(Utf16({0x200B, 0x41, 0x2060, 0x1680, 0x42}))),
              (std::vector<uint16_t>{0x20, 0x41, 0x20, 0x42}));
    EXPECT_TRUE(SASLPrepMap(GBuffer()).IsEmpty());

    struct BidiCase {
        std::vector<uint16_t> text;
        bool ok;
    };
    const BidiCase cases[] = {
        {{}, true},
        {StringPrepAscii("abc"), true},
        {{0x627, 0x31}, false},
        {{0x31, 0x627}, false},
        {{0x627, 0x628}, true},
        {{0x627, 0x61, 0x628}, false},
        {{0x31, 0x32}, true},
        {{0x61, 0x200F}, false}, // display-changing
    };
    for (const BidiCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(SASLPrepBidiOK(Utf16(c.text)), c.ok);
    }
}

int64_t Members(const GUnitRun* runs, int32_t count) {
    int64_t members = 0;
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_LE(runs[i].mFirst, runs[i].mLast);
        if (i > 0) {
            EXPECT_GT(runs[i].mFirst, runs[i - 1].mLast + 1) << "runs " << i - 1 << " and " << i;
        }
        members += runs[i].mLast - runs[i].mFirst + 1;
    }
    return members;
}

// The sizes of RFC 3454's tables within the Basic Multilingual Plane.
TEST(GStringPrepTest, TablesHoldTheStandardsMembers) {
    EXPECT_EQ(Members(kStringPrepNonAsciiSpaces, kStringPrepNonAsciiSpaceRunCount), 17);
    EXPECT_EQ(Members(kStringPrepMappedToNothing, kStringPrepMappedToNothingRunCount), 27);
    EXPECT_EQ(Members(kStringPrepProhibited, kStringPrepProhibitedRunCount), 8608);
    EXPECT_EQ(Members(kStringPrepDisplayChanging, kStringPrepDisplayChangingRunCount), 15);
    EXPECT_EQ(Members(kStringPrepRightToLeft, kStringPrepRightToLeftRunCount), 1044);
    EXPECT_EQ(Members(kStringPrepLeftToRight, kStringPrepLeftToRightRunCount), 54138);
    EXPECT_EQ(Members(kStringPrepUnassigned, kStringPrepUnassignedRunCount), 6777);

    // Refilling leaves the same answers.
    InitStringPrepTables();
    GBuffer out;
    EXPECT_TRUE(SASLPrep(Utf16({0x49, 0xAD, 0x58}), out, true));
    EXPECT_EQ(Units(out), (std::vector<uint16_t>{0x49, 0x58}));
    EXPECT_FALSE(SASLPrep(Utf16({0x07}), out, true));
}

} // namespace
